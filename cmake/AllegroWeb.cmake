# Allegro 4.4 for the browser, which no distribution packages: built once
# per build tree as a static library from the same checked tarball the
# Windows build uses, with the project's own port (allegro-web/) in place
# of a system's drivers, and offered as the target paciencia::allegro.
# Allegro's own CMake is not used: under emscripten it takes the Unix path
# (threads, src/unix). Its file lists are: the core and the C blitters.
set(porte ${PROJECT_SOURCE_DIR}/allegro-web)
set(para web)
include(${CMAKE_CURRENT_LIST_DIR}/allegro/Fonte.cmake)

# Unpacked and patched once: the mark names the tarball's checksum and the
# patches', so a new one of any unpacks again.
find_program(PACIENCIA_PATCH patch REQUIRED)
# The platform's name in alconfig.h, and rest() calling the port's sleep
# directly.
set(remendos ${porte}/plataforma-web.patch ${porte}/descanso-direto.patch)
set(soma_do_remendo "")
foreach(r ${remendos})
    file(SHA256 ${r} s)
    string(APPEND soma_do_remendo " ${s}")
endforeach()
set(raiz ${CMAKE_BINARY_DIR}/allegro/web)
set(allegro ${raiz}/allegro-4.4.3.1)
set(marca ${raiz}/pronto)
set(conteudo "${soma} ${soma_do_remendo}")
if(EXISTS ${marca})
    file(READ ${marca} lido)
endif()
if(NOT EXISTS ${marca} OR NOT lido STREQUAL conteudo)
    file(REMOVE_RECURSE ${raiz})
    file(MAKE_DIRECTORY ${raiz})
    file(ARCHIVE_EXTRACT INPUT ${fonte}/${arquivo} DESTINATION ${raiz})
    execute_process(COMMAND ${CMAKE_COMMAND} -DPATCH=${PACIENCIA_PATCH} "-DPATCHES=${remendos}"
            -P ${aqui}/Remenda.cmake
        WORKING_DIRECTORY ${allegro}
        RESULT_VARIABLE estado)
    if(NOT estado EQUAL 0)
        message(FATAL_ERROR "Allegro's source for the web build could not be patched (see above)")
    endif()
    file(WRITE ${marca} "${conteudo}")
endif()

include(${allegro}/cmake/FileList.cmake)
set(fontes_allegro "")
foreach(f ${ALLEGRO_SRC_FILES} ${ALLEGRO_SRC_C_FILES})
    list(APPEND fontes_allegro ${allegro}/${f})
endforeach()
add_library(paciencia_allegro_web STATIC
    ${fontes_allegro}
    ${porte}/sistema.c
    ${porte}/tela.c
    ${porte}/entrada.c
    ${porte}/relogio.c
    ${porte}/arquivos.c)
# The port's headers first: its alplatf.h is the one Allegro's build
# would have generated.
target_include_directories(paciencia_allegro_web SYSTEM BEFORE PUBLIC ${porte}/include ${allegro}/include)
target_compile_definitions(paciencia_allegro_web PRIVATE ALLEGRO_SRC)
# Allegro's code, not the project's: its warnings are its own.
target_compile_options(paciencia_allegro_web PRIVATE -w)
# The port's wait for input sleeps in JavaScript (relogio.c): the link
# must know it may unwind.
target_link_options(paciencia_allegro_web INTERFACE -sASYNCIFY_IMPORTS=dorme_ate_entrada)
add_library(paciencia::allegro ALIAS paciencia_allegro_web)
