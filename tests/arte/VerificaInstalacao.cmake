# Installs the build tree ARVORE into the scratch prefix PREFIXO and checks
# that the game (in its private directory, behind the launcher in games/),
# its images, icons, manual pages and desktop files land where a desktop
# looks for them, and that the desktop entry names this prefix (not the
# configured one).
file(REMOVE_RECURSE ${PREFIXO})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${ARVORE} --prefix ${PREFIXO}
    RESULT_VARIABLE resultado OUTPUT_QUIET)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${resultado}")
endif()

set(dados ${PREFIXO}/${DATADIR})
set(cartas ${PREFIXO}/${DADOS_DO_JOGO}/Cartas)
set(lancador ${PREFIXO}/${JOGOS}/paciencia)
set(esperados ${lancador}
    ${PREFIXO}/${PRIVADOS}/paciencia
    ${cartas}/winner.bmp
    ${cartas}/J14.bmp
    ${cartas}/J15.bmp
    ${dados}/applications/${ID}.desktop
    ${dados}/metainfo/${ID_APPSTREAM}.metainfo.xml
    ${dados}/doc/${ID}/copyright
    ${dados}/doc/${ID}/changelog.gz
    ${PREFIXO}/${MANDIR}/man6/paciencia.6.gz)
if(COM_RESOLVEDOR)
    list(APPEND esperados ${PREFIXO}/${JOGOS}/paciencia-resolve ${PREFIXO}/${MANDIR}/man6/paciencia-resolve.6.gz)
endif()
foreach(letra E P C O)
    foreach(n RANGE 1 13)
        list(APPEND esperados ${cartas}/${letra}${n}.bmp)
    endforeach()
endforeach()
foreach(lado ${LADOS})
    list(APPEND esperados ${dados}/icons/hicolor/${lado}x${lado}/apps/${ID}.png)
endforeach()
foreach(arquivo ${esperados})
    if(NOT EXISTS ${arquivo})
        message(FATAL_ERROR "not installed: ${arquivo}")
    endif()
endforeach()

file(GLOB imagens ${cartas}/*)
list(LENGTH imagens quantas)
if(NOT quantas EQUAL 55)
    message(FATAL_ERROR "${quantas} files in the installed Cartas, not 55")
endif()

# The launcher is a shell script anyone may run.
execute_process(COMMAND test -x ${lancador} RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "the launcher ${lancador} is not executable")
endif()
file(STRINGS ${lancador} linhas)
list(GET linhas 0 primeira)
if(NOT primeira STREQUAL "#!/bin/sh")
    message(FATAL_ERROR "the launcher starts with '${primeira}', not #!/bin/sh")
endif()

# The entry must start this install's launcher, and leave the working
# directory to it; its actions (the hint) start programs of this install.
set(entrada ${dados}/applications/${ID}.desktop)
file(STRINGS ${entrada} comandos REGEX "^Exec=")
list(POP_FRONT comandos achado)
if(NOT achado STREQUAL "Exec=${lancador}")
    message(FATAL_ERROR "the installed desktop entry says '${achado}', not 'Exec=${lancador}'")
endif()
foreach(acao IN LISTS comandos)
    string(REGEX REPLACE "^Exec=" "" programa "${acao}")
    execute_process(COMMAND test -x "${programa}" RESULT_VARIABLE resultado)
    if(NOT resultado EQUAL 0)
        message(FATAL_ERROR "the installed desktop entry's action says '${acao}', not a program of this install")
    endif()
endforeach()
file(STRINGS ${entrada} achado REGEX "^Path=")
if(achado)
    message(FATAL_ERROR "the installed desktop entry says '${achado}'; the launcher chooses the directory")
endif()
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${entrada} RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "the installed desktop entry does not validate")
endif()
message(STATUS "installed ${quantas} images, the icons, manual pages and desktop files under ${PREFIXO}")
