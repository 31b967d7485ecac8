# A GL older than 3.3 (Mesa told to offer 3.0): the game says so on one line and carries on
# headless. cmake -DXVFB_RUN=... -DEXE=... -DSCRIPT=... -DDATA=... -P old_gl.cmake
set(ENV{MESA_GL_VERSION_OVERRIDE} 3.0)
file(REMOVE_RECURSE "${DATA}")
execute_process(
  COMMAND "${XVFB_RUN}" -a "${EXE}" --script "${SCRIPT}" --data-dir "${DATA}" --seed 1
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "exit code ${rc}:\n${err}")
endif()
if(NOT err MATCHES "waveshooter: no OpenGL 3.3 core context[^\n]*\nwaveshooter: running the script headless")
  message(FATAL_ERROR "no clear message about the old GL:\n${err}")
endif()
