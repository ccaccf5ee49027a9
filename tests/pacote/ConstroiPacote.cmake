# Builds the Debian package of the build tree ARVORE with cpack into the
# scratch directory SAIDA, and checks that exactly the one expected .deb
# came out.
file(REMOVE_RECURSE ${SAIDA})
execute_process(COMMAND ${CPACK} --config ${ARVORE}/CPackConfig.cmake -G DEB -B ${SAIDA}
    RESULT_VARIABLE resultado OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "cpack failed (${resultado}):\n${saida}")
endif()
file(GLOB pacotes ${SAIDA}/*.deb)
if(NOT pacotes STREQUAL "${SAIDA}/${ARQUIVO}")
    message(FATAL_ERROR "cpack made '${pacotes}', not ${SAIDA}/${ARQUIVO}")
endif()
message(STATUS "built ${pacotes}")
