# Runs the executable and checks its exit code and output:
#   cmake -DEXE=... "-DARGS=a^b^c" -DRC=2 "-DOUTPUT=regex" [-DABSENT=regex] [-DFRESH=dir]
#         [-DEXPECT_FILE=path] -P run_checked.cmake
# ARGS are separated by ^. OUTPUT must match stdout and stderr together, ABSENT must not.
if(DEFINED FRESH)
  file(REMOVE_RECURSE "${FRESH}")
endif()
string(REPLACE "^" ";" args "${ARGS}")
# Games that run point the publisher's site at a refused local address: no request leaves the machine.
list(FIND args --headless headless)
if(headless GREATER -1)
  list(INSERT args 0 --setting publisher.site_root_override=http://127.0.0.1:1/)
endif()
execute_process(COMMAND "${EXE}" ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
message("${out}${err}")
if(NOT rc STREQUAL "${RC}")
  message(FATAL_ERROR "expected exit code ${RC}, got ${rc}")
endif()
if(NOT "${out}${err}" MATCHES "${OUTPUT}")
  message(FATAL_ERROR "output does not match: ${OUTPUT}")
endif()
if(DEFINED ABSENT AND "${out}${err}" MATCHES "${ABSENT}")
  message(FATAL_ERROR "output should not match: ${ABSENT}")
endif()
if(DEFINED EXPECT_FILE AND NOT EXISTS "${EXPECT_FILE}")
  message(FATAL_ERROR "expected ${EXPECT_FILE} to exist")
endif()
