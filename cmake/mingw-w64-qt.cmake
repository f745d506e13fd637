# The MinGW-w64 cross build with the window: Qt for Windows as built by
# scripts/windows_qt.sh (static, kept in the user's cache), and Debian's Qt
# tools of the same version in /usr for moc, uic and rcc.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

# Asked at every configure (unless given), so a tree follows a new build of
# Qt for Windows (another Qt, other options) instead of keeping an old one.
if(NOT JOSEPHUS_WINDOWS_QT)
  execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../scripts/windows_qt.sh --print-prefix
                  OUTPUT_VARIABLE JOSEPHUS_WINDOWS_QT OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
# A tree configured against another Qt for Windows forgets what it found in
# that one (Qt6_DIR and the rest under its prefix), so that find_package
# looks again.
if(DEFINED CACHE{Qt6_DIR})
  cmake_path(GET Qt6_DIR PARENT_PATH old_prefix) # lib/cmake
  cmake_path(GET old_prefix PARENT_PATH old_prefix) # lib
  cmake_path(GET old_prefix PARENT_PATH old_prefix)
  if(NOT old_prefix STREQUAL JOSEPHUS_WINDOWS_QT)
    get_property(cached DIRECTORY PROPERTY CACHE_VARIABLES)
    foreach(name IN LISTS cached)
      get_property(value CACHE ${name} PROPERTY VALUE)
      string(FIND "${value}" "${old_prefix}/" at)
      if(at EQUAL 0)
        unset(${name} CACHE)
      endif()
    endforeach()
  endif()
endif()
if(NOT EXISTS ${JOSEPHUS_WINDOWS_QT}/.complete)
  message(FATAL_ERROR "No Qt for Windows in ${JOSEPHUS_WINDOWS_QT}: run scripts/windows_qt.sh first")
endif()

list(APPEND CMAKE_FIND_ROOT_PATH ${JOSEPHUS_WINDOWS_QT})
list(APPEND CMAKE_PREFIX_PATH ${JOSEPHUS_WINDOWS_QT})
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
# Debian's Qt makes a static program link no plugin unless asked (its
# QT_SKIP_AUTO_PLUGIN_INCLUSION defaults to ON); the program needs the
# windows platform and the image plugins it uses linked in.
set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF)
