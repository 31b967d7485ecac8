# Where the game's content goes. The build tree is laid out like an installed tree: every
# executable sits one folder below the root (bin/ once installed; app/, tests/, bench/ in the
# build) and the content in <root>/share/waveshooter, so the program finds it relative to its
# own file in both, and the checkout's path is compiled into nothing but the tests.
include(GNUInstallDirs)
set(WS_CONTENT_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/waveshooter)
file(RELATIVE_PATH WS_CONTENT_FROM_BIN /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${WS_CONTENT_INSTALL_DIR})
# The build tree's content folder: the checkout's content/ copied, and the generated pictures
# and sounds in its generated/ folder.
set(WS_BUILD_CONTENT_DIR ${PROJECT_BINARY_DIR}/${WS_CONTENT_INSTALL_DIR})
