# Allegro 4.4's original source tarball for a build that makes Allegro
# itself (Windows, the web): fetched and checked at configure time by
# Obtem.cmake into the build tree. Sets `arquivo` (the tarball's name),
# `aqui` (this folder, with the patches) and `fonte` (where the tarball lies);
# `para` names the build in the message when it cannot be had.
set(arquivo allegro4.4_4.4.3.1.orig.tar.gz)
set(aqui ${CMAKE_CURRENT_LIST_DIR})
file(STRINGS ${aqui}/${arquivo}.sha256 linha LIMIT_COUNT 1)
string(REGEX MATCH "^[0-9a-f]+" soma "${linha}")
set(fonte ${CMAKE_BINARY_DIR}/allegro/fonte)
execute_process(COMMAND ${CMAKE_COMMAND} -DDIRETORIO=${fonte} -DARQUIVO=${arquivo} -DSHA256=${soma}
        -P ${aqui}/Obtem.cmake
    RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
    message(FATAL_ERROR "Allegro's source for the ${para} build could not be had (see above)")
endif()
