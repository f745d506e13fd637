# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE). Every time stamp
# in the package is the last commit's time, so the same commit packs into the
# same bytes in any folder at any hour. A SOURCE_DATE_EPOCH set by the caller
# wins; outside a Git checkout the package keeps the build's own times.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  find_program(josephus_git git)
  if(josephus_git)
    execute_process(COMMAND ${josephus_git} -C "${CPACK_JOSEPHUS_SOURCE_DIR}" log -1 --format=%ct
                    OUTPUT_VARIABLE josephus_commit_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                    RESULT_VARIABLE josephus_git_status)
    if(josephus_git_status EQUAL 0 AND josephus_commit_time MATCHES "^[0-9]+$")
      set(ENV{SOURCE_DATE_EPOCH} ${josephus_commit_time})
    endif()
  endif()
endif()
