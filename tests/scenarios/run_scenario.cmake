# Runs one scenario: cmake -DEXE=... -DSCRIPT=... -DDATA=... -P run_scenario.cmake
# The data folder is emptied first, so each run starts as a first launch would.
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
set(seed 1)
file(READ "${SCRIPT}" head LIMIT 200)
if(head MATCHES "^#![ \t]*seed[ \t]+([0-9]+)")
  set(seed "${CMAKE_MATCH_1}")
endif()
# The publisher's site is a refused local address: no request leaves the machine.
execute_process(
  COMMAND "${EXE}" --headless --script "${SCRIPT}" --data-dir "${DATA}"
          --setting publisher.site_root_override=http://127.0.0.1:1/ --seed "${seed}"
  RESULT_VARIABLE rc)
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "${SCRIPT} (seed ${seed}) ended with exit code ${rc}")
endif()
