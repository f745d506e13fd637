# The Windows installer (NSIS): the program and its licence in one folder of
# the user's programs, a Start-menu entry under the program's Bulgarian name
# and an uninstaller that removes them again.

install(TARGETS josephus RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

# The Start-menu name is the desktop entry's Bulgarian name, kept in one place.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/josephus.desktop.in josephus_menu_name REGEX "^Name\\[bg\\]="
     ENCODING UTF-8)
string(REGEX REPLACE "^Name\\[bg\\]=" "" josephus_menu_name "${josephus_menu_name}")

# The uninstaller's Start-menu entry, in the program's language as well.
set(CPACK_JOSEPHUS_UNINSTALL_SHORTCUT "Деинсталиране на ${josephus_menu_name}")

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_FILE_NAME ${JOSEPHUS_PROGRAM}-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Josephus)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Josephus)
set(CPACK_PACKAGE_EXECUTABLES ${JOSEPHUS_PROGRAM} "${josephus_menu_name}")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_PACKAGE_NAME "${josephus_menu_name}")
set(CPACK_NSIS_DISPLAY_NAME "${josephus_menu_name}")
set(CPACK_NSIS_INSTALLED_ICON_NAME ${JOSEPHUS_PROGRAM}.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/window/${JOSEPHUS_PROGRAM}.ico)
set(CPACK_NSIS_MUI_UNIICON ${CPACK_NSIS_MUI_ICON})
set(CPACK_NSIS_URL_INFO_ABOUT "https://${JOSEPHUS_MAKER_ADDRESS}")
# The installer's script is the project's own (nsis/NSIS.template.in): for
# the user alone, 64-bit, read as UTF-8 since it carries Bulgarian.
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_SOURCE_DIR}/nsis)
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS -INPUTCHARSET UTF8)
