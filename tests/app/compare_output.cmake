# Runs the executable RUNS times, each time in a fresh data folder and from a working directory
# of its own, and compares each run's standard output byte for byte with EXPECTED:
#   cmake -DEXE=... "-DARGS=a^b^c" -DEXPECTED=file -DWORK=dir [-DRUNS=2] -P compare_output.cmake
# ARGS are separated by ^; --data-dir is added. The run must exit 0.
# With WS_UPDATE_EXPECTED=1 in the environment the first run's output is written to EXPECTED
# instead (for a change of play made on purpose).
if(NOT DEFINED RUNS)
  set(RUNS 2)
endif()
string(REPLACE "^" ";" args "${ARGS}")
# No request leaves the machine: the publisher's site is a refused local address.
list(INSERT args 0 --setting publisher.site_root_override=http://127.0.0.1:1/)
file(REMOVE_RECURSE "${WORK}")

set(failed FALSE)
foreach(run RANGE 1 ${RUNS})
  set(dir "${WORK}/run${run}")
  file(MAKE_DIRECTORY "${dir}")
  execute_process(COMMAND "${EXE}" ${args} --data-dir "${dir}/data"
                  WORKING_DIRECTORY "${dir}" RESULT_VARIABLE rc
                  OUTPUT_FILE "${dir}/stdout.txt" ERROR_FILE "${dir}/stderr.txt" TIMEOUT 120)
  if(NOT rc STREQUAL "0")
    file(READ "${dir}/stderr.txt" err)
    message(FATAL_ERROR "run ${run} exited with ${rc}:\n${err}")
  endif()
  if(run EQUAL 1 AND "$ENV{WS_UPDATE_EXPECTED}" STREQUAL "1")
    file(COPY_FILE "${dir}/stdout.txt" "${EXPECTED}")
    message("updated ${EXPECTED}; commit it with the reason play changed")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${EXPECTED}" "${dir}/stdout.txt" RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    execute_process(COMMAND diff -u --label "${EXPECTED}" --label "run ${run}" "${EXPECTED}" "${dir}/stdout.txt"
                    OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
    # A plain message keeps the diff as it is (an error message would be re-wrapped).
    message("run ${run} printed something else than expected (- expected, + printed):\n${difference}")
    set(failed TRUE)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "The printed result differs from the expected file.\n"
    "If play changed on purpose, update the expected file with\n"
    "  WS_UPDATE_EXPECTED=1 ctest --preset release -R '^cli[.]autoplay'\n"
    "and give the reason in the commit.")
endif()
