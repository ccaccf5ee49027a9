# Applies the patches named in PATCHES (a ;-list) to the Allegro source in
# the working directory, each once: one already applied (a tree patched
# before this list grew) is left as it is.
#   cmake -DPATCH=patch -DPATCHES=a.patch;b.patch -P Remenda.cmake
foreach(remendo ${PATCHES})
    execute_process(COMMAND ${PATCH} -p1 -R --dry-run -s -f -i ${remendo}
        RESULT_VARIABLE desfeito OUTPUT_QUIET ERROR_QUIET)
    if(desfeito EQUAL 0)
        message(STATUS "already applied: ${remendo}")
        continue()
    endif()
    execute_process(COMMAND ${PATCH} -p1 -N -i ${remendo} RESULT_VARIABLE estado)
    if(NOT estado EQUAL 0)
        message(FATAL_ERROR "the patch ${remendo} does not apply to Allegro's source")
    endif()
endforeach()
