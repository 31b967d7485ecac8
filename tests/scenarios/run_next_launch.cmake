# Runs a script as the next launch on another scenario's data folder (not emptied):
# cmake -DEXE=... -DSCRIPT=... -DDATA=... -P run_next_launch.cmake
# The publisher's site is a refused local address: no request leaves the machine.
execute_process(
  COMMAND "${EXE}" --headless --script "${SCRIPT}" --data-dir "${DATA}"
          --setting publisher.site_root_override=http://127.0.0.1:1/ --seed 1
  RESULT_VARIABLE rc)
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "${SCRIPT} ended with exit code ${rc}")
endif()
