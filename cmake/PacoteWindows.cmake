# The Windows packages, `cpack --preset windows`: a ZIP of the game's folder
# (the game, the solver, the hint's program, Cartas, the licence and a short
# read-me) and an NSIS installer of the same files under Program Files, with
# Start-menu entries for the game and its hint, and an uninstaller.

# The licence and the read-me with Windows line ends, for Notepad; the
# read-me starts with a byte-order mark (in its template), so that old
# Notepad reads it as UTF-8, and gives the rules as the player's guide
# (docs/jogar.md) gives them, taken from it below its title.
set(dir_pacote ${PROJECT_BINARY_DIR}/pacote-windows)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${dir_pacote}/LICENSE.txt NEWLINE_STYLE CRLF)
set(guia ${PROJECT_SOURCE_DIR}/docs/jogar.md)
file(READ ${guia} PACIENCIA_COMO_JOGAR)
string(FIND "${PACIENCIA_COMO_JOGAR}" "\n" fim_do_titulo)
if(NOT PACIENCIA_COMO_JOGAR MATCHES "^# " OR fim_do_titulo EQUAL -1)
    message(FATAL_ERROR "${guia} does not start with its title")
endif()
math(EXPR fim_do_titulo "${fim_do_titulo} + 1")
string(SUBSTRING "${PACIENCIA_COMO_JOGAR}" ${fim_do_titulo} -1 PACIENCIA_COMO_JOGAR)
string(STRIP "${PACIENCIA_COMO_JOGAR}" PACIENCIA_COMO_JOGAR)
# NEWLINE_STYLE ends the template's lines, not those inside a value.
string(REPLACE "\n" "\r\n" PACIENCIA_COMO_JOGAR "${PACIENCIA_COMO_JOGAR}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${guia})
configure_file(${PROJECT_SOURCE_DIR}/data/README-windows.txt.in ${dir_pacote}/README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${dir_pacote}/LICENSE.txt ${dir_pacote}/README.txt DESTINATION .)

set(CPACK_PACKAGE_NAME ${PACIENCIA_ID})
set(CPACK_PACKAGE_VENDOR "${PACIENCIA_AUTORES}")
set(CPACK_PACKAGE_VERSION ${PACIENCIA_VERSAO})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PACIENCIA_RESUMO}")
set(CPACK_PACKAGE_FILE_NAME ${PACIENCIA_ID}-${PACIENCIA_VERSAO}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${PACIENCIA_NOME}")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "${PACIENCIA_NOME}")
set(CPACK_RESOURCE_FILE_LICENSE ${dir_pacote}/LICENSE.txt)
# The ZIP holds the game's folder itself, named as the package.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)

# NSIS: a 64-bit installer, as the game is (which also lets a Wine without
# its 32-bit half run it), in Unicode (the game's name is not ASCII), for
# 64-bit Program Files, with the game's icon on the installer, the
# uninstaller and the entry in the list of installed programs.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME "${PACIENCIA_NOME}")
set(CPACK_NSIS_DISPLAY_NAME "${PACIENCIA_NOME}")
set(CPACK_NSIS_MUI_ICON ${PACIENCIA_ICONES_GERADOS}/paciencia.ico)
set(CPACK_NSIS_MUI_UNIICON ${PACIENCIA_ICONES_GERADOS}/paciencia.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME ${PACIENCIA_ID}.exe)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The Start-menu entries start the game, and its hint (paciencia-dica, a
# message box on the open game), in the game's own folder, where Cartas is:
# a shortcut's working directory is the output path when it is made, so it is
# set to the folder first (installing Cartas left it in Cartas).
set(entrada_da_dica "${PACIENCIA_NOME} — hint")
set(CPACK_NSIS_CREATE_ICONS_EXTRA "
  SetOutPath \"$INSTDIR\"
  CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\${PACIENCIA_NOME}.lnk\" \"$INSTDIR\\${PACIENCIA_ID}.exe\" \"\" \"$INSTDIR\\${PACIENCIA_ID}.exe\" 0
  CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\${entrada_da_dica}.lnk\" \"$INSTDIR\\paciencia-dica.exe\" \"\" \"$INSTDIR\\${PACIENCIA_ID}.exe\" 0")
# By then the uninstaller has deleted the game's key under the vendor's,
# which it would leave behind empty.
set(CPACK_NSIS_DELETE_ICONS_EXTRA "
  Delete \"$SMPROGRAMS\\$MUI_TEMP\\${PACIENCIA_NOME}.lnk\"
  Delete \"$SMPROGRAMS\\$MUI_TEMP\\${entrada_da_dica}.lnk\"
  DeleteRegKey /ifempty SHCTX \"Software\\${CPACK_PACKAGE_VENDOR}\"")

# The NSIS lines above reach the installer script as written.
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
