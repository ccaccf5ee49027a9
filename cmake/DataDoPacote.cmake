# Run by cpack once the files are staged, before it writes the package:
# every timestamp in the archives is SOURCE_DATE_EPOCH, which this takes
# from the last commit when the caller has not set it, so that two builds
# of one commit give the same bytes.
if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    return()
endif()
execute_process(COMMAND "${CPACK_PACIENCIA_GIT}" -C "${CPACK_PACIENCIA_FONTE}" log -1 --format=%ct
    RESULT_VARIABLE resultado OUTPUT_VARIABLE epoca ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
if(resultado EQUAL 0 AND epoca MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${epoca})
else()
    message(WARNING "${CPACK_PACIENCIA_FONTE} is not a git checkout: the package's timestamps "
        "are the time it is written (set SOURCE_DATE_EPOCH to choose them)")
endif()
