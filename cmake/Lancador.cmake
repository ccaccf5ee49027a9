# Where the game's executable is installed. On Unix the game itself goes in
# a private directory, and games/ holds a launcher that starts it in the
# data directory (the game reads Cartas under its working directory), so
# that `paciencia` typed in a terminal works from any directory. Elsewhere
# the executable goes in games/ as it is.

set(PACIENCIA_INSTALA_PRIVADOS ${CMAKE_INSTALL_LIBEXECDIR}/${PACIENCIA_ID} CACHE STRING
    "Directory of the game's own executable, which the launcher starts, under the install prefix")

if(NOT UNIX)
    set(PACIENCIA_DESTINO_DO_JOGO ${PACIENCIA_INSTALA_JOGOS})
    install(TARGETS paciencia RUNTIME DESTINATION ${PACIENCIA_DESTINO_DO_JOGO})
    return()
endif()
set(PACIENCIA_DESTINO_DO_JOGO ${PACIENCIA_INSTALA_PRIVADOS})
install(TARGETS paciencia RUNTIME DESTINATION ${PACIENCIA_DESTINO_DO_JOGO})

# The launcher finds both from its own directory, so that the installed
# tree works wherever it lands (any --prefix, or the package unpacked under
# a scratch root as its tests do).
foreach(diretorio PACIENCIA_INSTALA_JOGOS PACIENCIA_INSTALA_DADOS PACIENCIA_INSTALA_PRIVADOS)
    if(IS_ABSOLUTE "${${diretorio}}")
        message(FATAL_ERROR "${diretorio} must be relative to the install prefix, not ${${diretorio}}")
    endif()
endforeach()
file(RELATIVE_PATH PACIENCIA_LANCADOR_DADOS /raiz/${PACIENCIA_INSTALA_JOGOS} /raiz/${PACIENCIA_INSTALA_DADOS})
file(RELATIVE_PATH PACIENCIA_LANCADOR_JOGO /raiz/${PACIENCIA_INSTALA_JOGOS}
    /raiz/${PACIENCIA_INSTALA_PRIVADOS}/paciencia${CMAKE_EXECUTABLE_SUFFIX})
set(lancador ${PROJECT_BINARY_DIR}/lancador/paciencia)
configure_file(${PROJECT_SOURCE_DIR}/data/paciencia.sh.in ${lancador} @ONLY)
install(PROGRAMS ${lancador} DESTINATION ${PACIENCIA_INSTALA_JOGOS})
