# AppStream's validator on the generated file: it must pass as it is, or,
# while the project has no homepage (PAGINA empty, cmake/Metadados.cmake),
# pass once that lack alone is allowed. Validators from AppStream 1.0 on warn
# of a missing homepage (url-homepage-missing, the one issue they let a
# component turn down); older ones know no such issue and pass the file as
# it is.
#   cmake -DAPPSTREAMCLI=... -DARQUIVO=... -DPAGINA=... -P ValidaMetainfo.cmake
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --explain ${ARQUIVO}
    RESULT_VARIABLE resultado OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
message("${saida}")
if(resultado EQUAL 0)
    return()
endif()
if(PAGINA STREQUAL "" AND saida MATCHES "url-homepage-missing")
    execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --explain
            --override=url-homepage-missing=info ${ARQUIVO}
        RESULT_VARIABLE resultado OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
    message("With the missing homepage allowed (the project has none yet):\n${saida}")
    if(resultado EQUAL 0)
        return()
    endif()
endif()
message(FATAL_ERROR "${ARQUIVO} is not valid AppStream metadata")
