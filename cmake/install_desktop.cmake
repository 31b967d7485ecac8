# Run by cmake --install (cmake/install.cmake sets WS_DESKTOP_IN, WS_DESKTOP_OUT, WS_BINDIR and
# WS_DATADIR): writes the desktop entry with the installed executable's full path, so the prefix
# need not be on PATH, and installs it into <prefix>/<datadir>/applications.
set(exe "${CMAKE_INSTALL_PREFIX}/${WS_BINDIR}/waveshooter")
# Exec holds the path as one quoted argument: \ " ` and $ are escaped with a backslash, and each
# backslash is written twice more because the whole value is an escaped string.
string(REPLACE "\\" "\\\\\\\\" exe "${exe}")
foreach(c "\"" "`" "$")
  string(REPLACE "${c}" "\\\\${c}" exe "${exe}")
endforeach()
set(WS_DESKTOP_EXEC "\"${exe}\"")
configure_file("${WS_DESKTOP_IN}" "${WS_DESKTOP_OUT}" @ONLY)
file(INSTALL "${WS_DESKTOP_OUT}" DESTINATION "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${WS_DATADIR}/applications")
