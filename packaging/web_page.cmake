# The window for web browsers: the page and its JavaScript (with the
# WebAssembly inside), static files for any web server or a folder, and a
# zip of them for a school's server.

# The page's title is the window's caption, read from the program's texts.
file(READ ${PROJECT_SOURCE_DIR}/model/texts.h texts)
if(NOT texts MATCHES "kCaptionTitle = \"([^\"]+)\"")
  message(FATAL_ERROR "No window caption in model/texts.h")
endif()
set(JOSEPHUS_PAGE_TITLE "${JOSEPHUS_MAKER_ADDRESS} ${CMAKE_MATCH_1}")
# The function Qt's loader calls to start the program (Qt's name for it).
set(JOSEPHUS_ENTRY ${JOSEPHUS_PROGRAM}_entry)
# Beside the program, so that its build folder serves as it is.
set(page_dir ${PROJECT_BINARY_DIR}/window)
configure_file(web/index.html.in ${page_dir}/index.html @ONLY)

install(FILES ${page_dir}/index.html ${page_dir}/${JOSEPHUS_PROGRAM}.js ${page_dir}/qtloader.js
              ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION .)

set(CPACK_GENERATOR ZIP)
# No symbols to strip from a page's files.
set(CPACK_STRIP_FILES OFF)
set(CPACK_PACKAGE_FILE_NAME ${JOSEPHUS_PROGRAM}-${PROJECT_VERSION}-web)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
