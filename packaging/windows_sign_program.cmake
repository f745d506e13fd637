# Run by cpack once the files are in place and before they are packed
# (CPACK_PRE_BUILD_SCRIPTS): with a distributor's certificate, the program
# that goes into the package is signed.
if(CPACK_JOSEPHUS_SIGNING)
  file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.exe")
  foreach(program IN LISTS programs)
    execute_process(COMMAND "${CPACK_JOSEPHUS_CMAKE}" "-DJOSEPHUS_FILE=${program}" -P "${CPACK_JOSEPHUS_SIGN_SCRIPT}"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "cannot sign ${program}")
    endif()
  endforeach()
endif()
