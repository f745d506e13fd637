# The WebAssembly build with the window: Qt for WebAssembly as built by
# scripts/web_qt.sh (static, kept in the user's cache) over Debian's
# emscripten, and Debian's Qt tools of the same version in /usr for moc, uic
# and rcc.

# Asked at every configure (unless given), so a tree follows a new build of
# Qt for WebAssembly instead of keeping an old one.
if(NOT JOSEPHUS_WEB_QT)
  execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../scripts/web_qt.sh --print-prefix
                  OUTPUT_VARIABLE JOSEPHUS_WEB_QT OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
if(NOT EXISTS ${JOSEPHUS_WEB_QT}/.complete)
  message(FATAL_ERROR "No Qt for WebAssembly in ${JOSEPHUS_WEB_QT}: run scripts/web_qt.sh first")
endif()

# Qt asks emscripten's version through an SDK folder; scripts/web_qt.sh made
# one that leads to Debian's emscripten.
set(ENV{EMSDK} ${JOSEPHUS_WEB_QT}/emsdk)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
# Qt's own toolchain file, which loads emscripten's after it.
include(${JOSEPHUS_WEB_QT}/lib/cmake/Qt6/qt.toolchain.cmake)
# Debian's Qt makes a static program link no plugin unless asked (its
# QT_SKIP_AUTO_PLUGIN_INCLUSION defaults to ON); without the wasm platform
# plugin the page stops at start.
set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF)
