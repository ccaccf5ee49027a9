# The Debian package: manual pages, the copyright and changelog files
# Debian wants under share/doc, and CPack's settings for `cpack --preset deb`.

# Manual pages are installed compressed, as Debian does it; -n keeps the
# name and time out of the gzip header, so a rebuild gives the same bytes.
find_program(PACIENCIA_GZIP gzip DOC "gzip, for the manual pages and the changelog" REQUIRED)

# gzip -9n of a source file into the build tree, made by the target
# paciencia_pacote_arquivos; the compressed path lands in `saida`.
function(paciencia_comprime origem destino saida)
    add_custom_command(OUTPUT ${destino}
        COMMAND ${PACIENCIA_GZIP} -9n -c ${origem} > ${destino}
        DEPENDS ${origem}
        COMMENT "Compressing ${destino}"
        VERBATIM)
    set(${saida} ${destino} PARENT_SCOPE)
endfunction()

set(PACIENCIA_DIR_PACOTE ${PROJECT_BINARY_DIR}/pacote)
file(MAKE_DIRECTORY ${PACIENCIA_DIR_PACOTE})
set(comprimidos "")
set(paginas paciencia.6)
if(PACIENCIA_RESOLVEDOR)
    list(APPEND paginas paciencia-resolve.6 paciencia-dica.6)
endif()
foreach(pagina ${paginas})
    paciencia_comprime(${PROJECT_SOURCE_DIR}/man/${pagina} ${PACIENCIA_DIR_PACOTE}/${pagina}.gz gerado)
    list(APPEND comprimidos ${gerado})
    install(FILES ${gerado} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()

# The copyright file in Debian's machine-readable form, with the licence
# terms of LICENSE (from "Permission" on; the copyright line has its own
# field) as its paragraph: blank lines become " .", every line is indented
# by one space.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licenca)
string(FIND "${licenca}" "Permission is hereby granted" inicio)
if(inicio LESS 0)
    message(FATAL_ERROR "LICENSE does not hold the MIT terms the copyright file quotes")
endif()
string(SUBSTRING "${licenca}" ${inicio} -1 licenca)
string(REGEX REPLACE "\n+$" "" licenca "${licenca}")
string(REGEX REPLACE "\n\n" "\n.\n" licenca "${licenca}")
string(REGEX REPLACE "\n" "\n " licenca "${licenca}")
set(PACIENCIA_LICENCA_TEXTO " ${licenca}")
set(PACIENCIA_COPYRIGHT_GERADO ${PACIENCIA_DIR_PACOTE}/copyright CACHE INTERNAL
    "Generated Debian copyright file")
configure_file(${PROJECT_SOURCE_DIR}/data/copyright.in ${PACIENCIA_COPYRIGHT_GERADO} @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)

# A native package keeps its changelog as changelog.gz.
paciencia_comprime(${PROJECT_SOURCE_DIR}/data/changelog ${PACIENCIA_DIR_PACOTE}/changelog.gz gerado)
list(APPEND comprimidos ${gerado})
add_custom_target(paciencia_pacote_arquivos ALL DEPENDS ${comprimidos})

set(documentos ${CMAKE_INSTALL_DATADIR}/doc/${PACIENCIA_ID})
install(FILES ${PACIENCIA_COPYRIGHT_GERADO} ${gerado} DESTINATION ${documentos})

# Debian wants the extended description in lines of at most 80 columns:
# wrap the one-paragraph description at 72. Its own semicolons are kept
# out of the way of CMake's list separator meanwhile.
function(paciencia_quebra_linhas texto largura saida)
    string(ASCII 1 marca)  # one byte, so that it counts as the semicolon does
    string(REPLACE ";" "${marca}" texto "${texto}")
    string(REGEX REPLACE "[ \t\n]+" ";" palavras "${texto}")
    set(linhas "")
    set(linha "")
    foreach(palavra ${palavras})
        string(LENGTH "${linha} ${palavra}" tamanho)
        if(linha STREQUAL "")
            set(linha "${palavra}")
        elseif(tamanho GREATER largura)
            string(APPEND linhas "${linha}\n")
            set(linha "${palavra}")
        else()
            string(APPEND linha " ${palavra}")
        endif()
    endforeach()
    string(REPLACE "${marca}" ";" linhas "${linhas}${linha}")
    set(${saida} "${linhas}" PARENT_SCOPE)
endfunction()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PACIENCIA_ID})
set(CPACK_PACKAGE_VERSION ${PACIENCIA_VERSAO})
set(CPACK_PACKAGE_VENDOR "${PACIENCIA_AUTORES}")
set(CPACK_PACKAGE_CONTACT "${PACIENCIA_MANTENEDOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PACIENCIA_RESUMO}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# The summary is the synopsis line, the description the text below it.
paciencia_quebra_linhas("${PACIENCIA_DESCRICAO}" 72 CPACK_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PACIENCIA_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# No Homepage: field while the project has no homepage.
if(PACIENCIA_PAGINA)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PACIENCIA_PAGINA}")
endif()
# Depends: comes from the binaries, through dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# What dh_strip does beyond strip: the stripped executables also lose
# .comment (the compiler's version string), which lintian points at. The
# executables are installed by the rules above this one.
set(executaveis ${PACIENCIA_DESTINO_DO_JOGO}/$<TARGET_FILE_NAME:paciencia>)
if(PACIENCIA_RESOLVEDOR)
    list(APPEND executaveis ${PACIENCIA_INSTALA_JOGOS}/$<TARGET_FILE_NAME:paciencia-resolve>
         ${PACIENCIA_INSTALA_JOGOS}/$<TARGET_FILE_NAME:paciencia-dica>)
endif()
if(UNIX AND CMAKE_OBJCOPY)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            foreach(executavel ${executaveis})
                execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${executavel}\" RESULT_VARIABLE resultado)
                if(NOT resultado EQUAL 0)
                    message(FATAL_ERROR \"objcopy could not strip .comment from \${executavel}\")
                endif()
            endforeach()
        endif()")
endif()
# The package's directories are 755 whatever the umask of whoever builds it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The archives' timestamps: SOURCE_DATE_EPOCH, from the last commit unless
# the caller sets it.
find_package(Git QUIET)
set(CPACK_PACIENCIA_GIT "${GIT_EXECUTABLE}")
set(CPACK_PACIENCIA_FONTE "${PROJECT_SOURCE_DIR}")
list(APPEND CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DataDoPacote.cmake)
# The ar members' modes, which cpack takes from its umask, made 644.
list(APPEND CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/ModosDoPacote.cmake)
# Install into a staging DESTDIR with the real prefix, so that what the
# install writes from its prefix (the desktop entry's paths) says /usr.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
# Only the project's own install rules, and no source package.
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
