# The MSI for a school's network (cpack's External generator, which puts
# the files in place and runs windows_msi_pack.cmake): the same program and
# licence for every user of the machine under Program Files, a Start-menu
# entry in Bulgarian, built with msitools' wixl. A later version replaces an
# earlier one through the upgrade code, which stays the same for ever.
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/windows_msi_pack.cmake)
set(CPACK_JOSEPHUS_MSI_UPGRADE_CODE 93694B52-ADD9-4AF3-99C8-53791335BE94)
set(CPACK_JOSEPHUS_MSI_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/josephus.wxs.in)
set(CPACK_JOSEPHUS_MSI_SUMMARY ${CMAKE_CURRENT_SOURCE_DIR}/msi_summary.py)
set(CPACK_JOSEPHUS_ICO_SIZES ${JOSEPHUS_ICO_SIZES})
set(CPACK_JOSEPHUS_PROGRAM ${JOSEPHUS_PROGRAM})
