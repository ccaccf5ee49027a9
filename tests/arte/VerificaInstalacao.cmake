# Installs the build tree ARVORE into the scratch prefix PREFIXO and checks
# that the game, its images, icons and desktop files land where a desktop
# looks for them.
file(REMOVE_RECURSE ${PREFIXO})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${ARVORE} --prefix ${PREFIXO}
    RESULT_VARIABLE resultado OUTPUT_QUIET)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${resultado}")
endif()

set(dados ${PREFIXO}/${DATADIR})
set(esperados ${PREFIXO}/${BINDIR}/paciencia
    ${dados}/paciencia/Cartas/winner.bmp
    ${dados}/paciencia/Cartas/J14.bmp
    ${dados}/paciencia/Cartas/J15.bmp
    ${dados}/applications/${ID}.desktop
    ${dados}/metainfo/${ID_APPSTREAM}.metainfo.xml)
foreach(letra E P C O)
    foreach(n RANGE 1 13)
        list(APPEND esperados ${dados}/paciencia/Cartas/${letra}${n}.bmp)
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

file(GLOB cartas ${dados}/paciencia/Cartas/*)
list(LENGTH cartas quantas)
if(NOT quantas EQUAL 55)
    message(FATAL_ERROR "${quantas} files in the installed Cartas, not 55")
endif()

# The entry must start the game where the configured prefix puts its images.
file(STRINGS ${dados}/applications/${ID}.desktop caminho REGEX "^Path=")
if(NOT caminho STREQUAL "Path=${DADOS_CONFIGURADOS}")
    message(FATAL_ERROR "the desktop entry's ${caminho} is not the installed data directory")
endif()
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${dados}/applications/${ID}.desktop
    RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "the installed desktop entry does not validate")
endif()
message(STATUS "installed ${quantas} images, the icons and the desktop files under ${PREFIXO}")
