# The Windows executables: the game a GUI program (no console window), and
# nothing of the compiler's as a DLL (libgcc, libstdc++ and winpthread are
# linked in), so they run on any Windows as they are.
add_library(paciencia_windows INTERFACE)
add_library(paciencia::windows ALIAS paciencia_windows)
target_link_options(paciencia_windows INTERFACE -static -static-libgcc -static-libstdc++)
target_link_libraries(paciencia PRIVATE paciencia_windows)
set_target_properties(paciencia PROPERTIES WIN32_EXECUTABLE ON)
foreach(ferramenta paciencia-resolve paciencia-dica)
    if(TARGET ${ferramenta})
        target_link_libraries(${ferramenta} PRIVATE paciencia_windows)
    endif()
endforeach()
