# cmake --install BUILD --prefix P: the game in P/bin, its content in P/share/waveshooter (found
# from the executable, as in the build tree), a desktop entry and the generated icon where
# desktops look for them. The installed game needs nothing from the checkout or the build tree.
install(TARGETS waveshooter RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${WS_BUILD_CONTENT_DIR}/ DESTINATION ${WS_CONTENT_INSTALL_DIR})
install(FILES ${WS_BUILD_CONTENT_DIR}/generated/pictures/waveshooter.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
# The entry names the executable by its full path, known only at install time.
install(CODE "
  set(WS_DESKTOP_IN \"${PROJECT_SOURCE_DIR}/app/waveshooter.desktop.in\")
  set(WS_DESKTOP_OUT \"${PROJECT_BINARY_DIR}/waveshooter.desktop\")
  set(WS_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(WS_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/install_desktop.cmake\")")
