# Allegro 4.4 for Windows, which no distribution packages: built once per
# build tree as a static library from Debian's original source tarball
# (checked against the SHA-256 kept beside this file), with the patches
# beside this file, and offered as the target paciencia::allegro.
include(ExternalProject)

set(para Windows)
include(${CMAKE_CURRENT_LIST_DIR}/allegro/Fonte.cmake)

find_program(PACIENCIA_PATCH patch REQUIRED)
set(instalado ${CMAKE_BINARY_DIR}/allegro/instalado)
set(biblioteca ${instalado}/lib/liballeg.a)
ExternalProject_Add(allegro_windows
    URL ${fonte}/${arquivo}
    URL_HASH SHA256=${soma}
    PREFIX ${CMAKE_BINARY_DIR}/allegro
    INSTALL_DIR ${instalado}
    # The standard DirectInput devices (Wine has no others), and a window
    # thread that never waits for a lock the program's thread holds nor for
    # a message while the input events wait.
    PATCH_COMMAND ${CMAKE_COMMAND} -DPATCH=${PACIENCIA_PATCH}
        "-DPATCHES=${aqui}/directinput.patch$<SEMICOLON>${aqui}/impasse-da-janela.patch$<SEMICOLON>${aqui}/mensagens-da-janela.patch"
        -P ${aqui}/Remenda.cmake
    CMAKE_ARGS
        -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
        -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
        -DSHARED=OFF
        -DWANT_EXAMPLES=OFF -DWANT_TOOLS=OFF -DWANT_TESTS=OFF -DWANT_DOCS=OFF
        -DWANT_ALLEGROGL=OFF -DWANT_LOADPNG=OFF -DWANT_LOGG=OFF -DWANT_JPGALLEG=OFF
    BUILD_BYPRODUCTS ${biblioteca}
    # One line a step in the build's output, the whole log on failure.
    LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON LOG_OUTPUT_ON_FAILURE ON)

# The headers' directory must exist when the target is defined.
file(MAKE_DIRECTORY ${instalado}/include)
add_library(paciencia_allegro_windows STATIC IMPORTED GLOBAL)
set_target_properties(paciencia_allegro_windows PROPERTIES IMPORTED_LOCATION ${biblioteca})
target_include_directories(paciencia_allegro_windows INTERFACE ${instalado}/include)
target_compile_definitions(paciencia_allegro_windows INTERFACE ALLEGRO_STATICLINK)
# What the static library itself calls in Windows: DirectX and the system.
target_link_libraries(paciencia_allegro_windows INTERFACE ddraw dinput dsound dxguid winmm ole32 gdi32)
add_dependencies(paciencia_allegro_windows allegro_windows)
add_library(paciencia::allegro ALIAS paciencia_allegro_windows)
