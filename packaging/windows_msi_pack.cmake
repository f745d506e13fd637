# Run by cpack's External generator with the files in place: writes the
# MSI's source (josephus.wxs.in), builds it with wixl, gives it the times and
# a package code of its sources so that one commit makes one MSI to the byte,
# and signs it when a distributor gave a certificate (windows_signing.cmake).
find_program(josephus_wixl wixl)
find_program(josephus_python python3)
find_program(josephus_touch touch)
if(NOT josephus_wixl OR NOT josephus_python OR NOT josephus_touch)
  message(FATAL_ERROR "the MSI needs wixl, touch and python3 with libmsi (apt-get install wixl gir1.2-libmsi-1.0)")
endif()

set(stage "${CPACK_TEMPORARY_DIRECTORY}")
set(msi "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi")
set(upgrade_code ${CPACK_JOSEPHUS_MSI_UPGRADE_CODE})
# Windows Installer counts versions as major.minor.build; "1.00" is 1.0.
set(version ${CPACK_PACKAGE_VERSION})

# Codes of the product's version and of its parts, the same on every build:
# a new version is a new product (so it replaces the old one), while each
# part keeps its code from version to version.
string(UUID product_code NAMESPACE ${upgrade_code} NAME "product ${version}" TYPE SHA1 UPPER)
foreach(part IN ITEMS program licence menu)
  string(UUID ${part}_code NAMESPACE ${upgrade_code} NAME "component ${part}" TYPE SHA1 UPPER)
endforeach()

set(wxs "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.wxs")
configure_file(${CPACK_JOSEPHUS_MSI_SOURCE} ${wxs} @ONLY)

# The cabinet inside keeps each file's time: the sources' commit's.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  file(GLOB_RECURSE staged "${stage}/*")
  execute_process(COMMAND ${josephus_touch} -d "@$ENV{SOURCE_DATE_EPOCH}" ${staged}
                  COMMAND_ERROR_IS_FATAL ANY)
  set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
  string(TIMESTAMP epoch "%s" UTC)
endif()

file(REMOVE "${msi}")
# The texts are Bulgarian: written in its code page, 1251 (see msi_summary.py).
set(ENV{WINDOWS_LANGUAGE} bg)
# The cabinet keeps its files' times as the clock on the wall shows them:
# the same everywhere in UTC.
set(ENV{TZ} UTC)
execute_process(COMMAND ${josephus_wixl} --arch x64 -o "${msi}" "${wxs}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "wixl could not build ${msi}")
endif()

# wixl draws a new package code and takes the clock's time: both come from
# the sources instead (the package code from what the package holds).
# The source names the build's folders, which are no part of the package.
file(READ "${wxs}" source)
string(REPLACE "${stage}" "" source "${source}")
string(REPLACE "${CPACK_JOSEPHUS_ICO_SIZES}" "" source "${source}")
string(SHA256 contents "${source}")
foreach(file IN ITEMS "${stage}/${CPACK_JOSEPHUS_PROGRAM}.exe" "${stage}/LICENSE.txt" ${CPACK_JOSEPHUS_ICO_SIZES})
  file(SHA256 "${file}" digest)
  string(APPEND contents " ${digest}")
endforeach()
string(UUID package_code NAMESPACE ${upgrade_code} NAME "package ${contents}" TYPE SHA1 UPPER)
execute_process(COMMAND ${josephus_python} ${CPACK_JOSEPHUS_MSI_SUMMARY} "${msi}" "{${package_code}}" ${epoch}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not set the summary of ${msi}")
endif()

if(CPACK_JOSEPHUS_SIGNING)
  execute_process(COMMAND "${CPACK_JOSEPHUS_CMAKE}" "-DJOSEPHUS_FILE=${msi}" -P "${CPACK_JOSEPHUS_SIGN_SCRIPT}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot sign ${msi}")
  endif()
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES "${msi}")
