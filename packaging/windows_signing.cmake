# Read by cpack before it packs a Windows package (CPACK_PROJECT_CONFIG_FILE):
# the time stamps (source_date.cmake), and whether to sign. A distributor
# who has a code-signing certificate signs the program, the installer, its
# Uninstall.exe and the MSI by naming it when packing:
#   JOSEPHUS_SIGNING_CERTIFICATE    the certificate and its chain (PEM or DER)
#   JOSEPHUS_SIGNING_KEY            its private key
#   JOSEPHUS_SIGNING_PASSWORD_FILE  the key's password, if it has one
# Without them nothing is signed.
include(${CPACK_JOSEPHUS_SOURCE_DIR}/packaging/source_date.cmake)
set(CPACK_JOSEPHUS_SIGNING 0)
if(NOT "$ENV{JOSEPHUS_SIGNING_CERTIFICATE}$ENV{JOSEPHUS_SIGNING_KEY}" STREQUAL "")
  foreach(file IN ITEMS "$ENV{JOSEPHUS_SIGNING_CERTIFICATE}" "$ENV{JOSEPHUS_SIGNING_KEY}")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "signing needs both JOSEPHUS_SIGNING_CERTIFICATE and JOSEPHUS_SIGNING_KEY; "
                          "no file \"${file}\"")
    endif()
  endforeach()
  set(CPACK_JOSEPHUS_SIGNING 1)
endif()
