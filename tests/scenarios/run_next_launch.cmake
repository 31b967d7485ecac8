# Runs a script as the next launch on another scenario's data folder (not emptied):
# cmake -DEXE=... -DSCRIPT=... -DDATA=... -P run_next_launch.cmake
execute_process(
  COMMAND "${EXE}" --headless --script "${SCRIPT}" --data-dir "${DATA}" --seed 1
  RESULT_VARIABLE rc)
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "${SCRIPT} ended with exit code ${rc}")
endif()
