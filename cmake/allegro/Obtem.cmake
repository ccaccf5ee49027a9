# Fetches Allegro 4.4's original source tarball with apt-get (Debian's source
# package, through a deb-src entry) into DIRETORIO, unless a copy with the
# checksum kept in the tree is already there, and checks it.
#   cmake -DDIRETORIO=dir -DARQUIVO=name -DSHA256=hex -P Obtem.cmake
foreach(v DIRETORIO ARQUIVO SHA256)
    if(NOT DEFINED ${v})
        message(FATAL_ERROR "Obtem.cmake needs -D${v}=...")
    endif()
endforeach()
set(tarball ${DIRETORIO}/${ARQUIVO})

# Whether the tarball is there with the expected checksum.
function(confere saida)
    set(${saida} FALSE PARENT_SCOPE)
    if(EXISTS ${tarball})
        file(SHA256 ${tarball} soma)
        if(soma STREQUAL SHA256)
            set(${saida} TRUE PARENT_SCOPE)
        endif()
    endif()
endfunction()

confere(pronto)
if(pronto)
    return()
endif()
file(REMOVE ${tarball})
file(MAKE_DIRECTORY ${DIRETORIO})
find_program(APT_GET apt-get)
if(NOT APT_GET)
    message(FATAL_ERROR "cannot fetch ${ARQUIVO}: no apt-get here; put the file in ${DIRETORIO} by hand")
endif()
message(STATUS "Fetching Allegro's source: apt-get source --download-only allegro4.4")
# The command also asks for the Debian patch tarball, which the archive may
# no longer hold; only the original tarball is needed, so its status is not
# the verdict: the checksum below is.
execute_process(COMMAND ${APT_GET} source --download-only allegro4.4
    WORKING_DIRECTORY ${DIRETORIO}
    RESULT_VARIABLE estado
    OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
if(NOT EXISTS ${tarball})
    message(FATAL_ERROR "cannot fetch ${ARQUIVO} with apt-get source (status ${estado}); "
        "does apt have a deb-src entry? scripts/instala adds one.\n${saida}")
endif()
confere(pronto)
if(NOT pronto)
    file(SHA256 ${tarball} soma)
    file(RENAME ${tarball} ${tarball}.recusado)
    message(FATAL_ERROR "${ARQUIVO} fetched with the wrong SHA-256: ${soma}, expected ${SHA256}; "
        "kept as ${tarball}.recusado")
endif()
