# Run by cpack once it has written the .deb: cpack gives the ar archive's
# three members the mode of the files it wrote them from, so the umask it
# ran under shows (rw-rw-r-- under 002). This sets each to rw-r--r--, as
# dpkg-deb writes them, so that the package's bytes do not depend on the
# umask. An ar member's 60-byte header holds its mode in the 8 characters
# from byte 40 and its size in the 10 from byte 48.
foreach(pacote ${CPACK_PACKAGE_FILES})
    if(NOT pacote MATCHES "\\.deb$")
        continue()
    endif()
    file(READ ${pacote} assinatura LIMIT 8)
    if(NOT assinatura STREQUAL "!<arch>\n")
        message(FATAL_ERROR "${pacote} is not an ar archive")
    endif()
    file(SIZE ${pacote} tamanho)
    set(cabecalho 8)
    while(cabecalho LESS tamanho)
        math(EXPR campo "${cabecalho} + 48")
        file(READ ${pacote} membro OFFSET ${campo} LIMIT 10)
        string(STRIP "${membro}" membro)
        if(NOT membro MATCHES "^[0-9]+$")
            message(FATAL_ERROR "${pacote}: no member size at byte ${campo}")
        endif()
        math(EXPR modo "${cabecalho} + 40")
        execute_process(
            COMMAND sh -c "printf '100644  ' | dd of=\"$0\" bs=1 seek=$1 conv=notrunc status=none" ${pacote} ${modo}
            RESULT_VARIABLE resultado)
        if(NOT resultado EQUAL 0)
            message(FATAL_ERROR "${pacote}: cannot set the mode of the member at byte ${cabecalho}")
        endif()
        math(EXPR cabecalho "${cabecalho} + 60 + ${membro} + ${membro} % 2")
    endwhile()
endforeach()
