# The Windows packages: for a teacher, the installer (NSIS), which puts the
# program and its licence in one folder of the user's programs, a Start-menu
# entry under the program's Bulgarian name and an uninstaller that removes
# them again; for a school's network, the same for every user of the machine
# as an MSI (windows_msi.cmake). Both are signed when a distributor gives a
# certificate (windows_signing.cmake).

install(TARGETS josephus RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

# The Start-menu name is the desktop entry's Bulgarian name (window/).
set(josephus_menu_name "${JOSEPHUS_MENU_NAME}")

# The uninstaller's Start-menu entry, in the program's language as well.
set(CPACK_JOSEPHUS_UNINSTALL_SHORTCUT "Деинсталиране на ${josephus_menu_name}")

set(CPACK_GENERATOR NSIS External)
set(CPACK_PACKAGE_FILE_NAME ${JOSEPHUS_PROGRAM}-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Josephus)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Josephus)
set(CPACK_PACKAGE_EXECUTABLES ${JOSEPHUS_PROGRAM} "${josephus_menu_name}")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_PACKAGE_NAME "${josephus_menu_name}")
set(CPACK_NSIS_DISPLAY_NAME "${josephus_menu_name}")
set(CPACK_NSIS_INSTALLED_ICON_NAME ${JOSEPHUS_PROGRAM}.exe)
# The installer's icon in every size Explorer shows (the program file keeps
# the design's one 32 x 32 image).
set(CPACK_NSIS_MUI_ICON ${JOSEPHUS_ICO_SIZES})
set(CPACK_NSIS_MUI_UNIICON ${CPACK_NSIS_MUI_ICON})
set(CPACK_NSIS_URL_INFO_ABOUT "https://${JOSEPHUS_MAKER_ADDRESS}")
# The installer's script is the project's own (nsis/NSIS.template.in): for
# the user alone, 64-bit, read as UTF-8 since it carries Bulgarian.
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_SOURCE_DIR}/nsis)
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS -INPUTCHARSET UTF8)

# The version records of the installer and Uninstall.exe.
math(EXPR josephus_major "${PROJECT_VERSION_MAJOR}")
math(EXPR josephus_minor "${PROJECT_VERSION_MINOR}")
set(CPACK_JOSEPHUS_VERSION_QUAD ${josephus_major}.${josephus_minor}.0.0)
set(CPACK_JOSEPHUS_COPYRIGHT_BG "${JOSEPHUS_COPYRIGHT_BG}")
set(CPACK_JOSEPHUS_COPYRIGHT_EN "${JOSEPHUS_COPYRIGHT_EN}")

# Signing, when cpack is given a certificate (windows_signing.cmake): each
# package's copy of the program before it is packed, then each package.
set(CPACK_JOSEPHUS_CMAKE ${CMAKE_COMMAND})
set(CPACK_JOSEPHUS_SIGN_SCRIPT ${CMAKE_CURRENT_BINARY_DIR}/sign.cmake)
configure_file(sign.cmake.in ${CPACK_JOSEPHUS_SIGN_SCRIPT} @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/windows_signing.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/windows_sign_program.cmake)

include(windows_msi.cmake)
