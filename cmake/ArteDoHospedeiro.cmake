# The artwork of a cross build. The generator runs on the host (it links
# cairo), so a cross build takes the images and icons from a host build tree,
# PACIENCIA_ARVORE_HOSPEDEIRA: it builds that tree's art first, copies its
# Cartas beside this tree's executables, and reads its icons where they are.
set(PACIENCIA_ARVORE_HOSPEDEIRA ${PROJECT_SOURCE_DIR}/build CACHE PATH
    "The host build tree (configured, e.g. with cmake --preset default) whose images and icons this build takes")
get_filename_component(hospedeira ${PACIENCIA_ARVORE_HOSPEDEIRA} ABSOLUTE BASE_DIR ${PROJECT_BINARY_DIR})
if(NOT EXISTS ${hospedeira}/CMakeCache.txt)
    message(FATAL_ERROR "The cross build takes its images from a host build tree, and ${hospedeira} is none: "
        "configure it first (cmake --preset default), or name another with -DPACIENCIA_ARVORE_HOSPEDEIRA=DIR")
endif()
load_cache(${hospedeira} READ_WITH_PREFIX HOSPEDEIRA_
    PACIENCIA_CARTAS_GERADAS PACIENCIA_ICONES_GERADOS PACIENCIA_LADOS_DO_ICONE)
if(NOT HOSPEDEIRA_PACIENCIA_CARTAS_GERADAS OR NOT HOSPEDEIRA_PACIENCIA_ICONES_GERADOS)
    message(FATAL_ERROR "The host build tree ${hospedeira} draws no artwork (is PACIENCIA_ARTE off there?)")
endif()

set(PACIENCIA_CARTAS_GERADAS ${PROJECT_BINARY_DIR}/Cartas CACHE INTERNAL "Card images, copied from the host build")
set(PACIENCIA_ICONES_GERADOS ${HOSPEDEIRA_PACIENCIA_ICONES_GERADOS} CACHE INTERNAL "Icons of the host build")
set(PACIENCIA_LADOS_DO_ICONE ${HOSPEDEIRA_PACIENCIA_LADOS_DO_ICONE} CACHE INTERNAL "Icon sizes")

# The host's generator reruns only when its sources changed; the copy is of
# a few hundred kilobytes and is made on every build.
add_custom_target(paciencia_cartas ALL
    COMMAND ${CMAKE_COMMAND} --build ${hospedeira} --target paciencia_cartas
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${HOSPEDEIRA_PACIENCIA_CARTAS_GERADAS} ${PACIENCIA_CARTAS_GERADAS}
    BYPRODUCTS ${PACIENCIA_ICONES_GERADOS}/paciencia.ico ${PACIENCIA_ICONES_GERADOS}/IconeDaJanela.cpp
    COMMENT "Taking the cards, the banner and the icon from the host build ${hospedeira}"
    VERBATIM)
add_dependencies(paciencia paciencia_cartas)
set_source_files_properties(${PACIENCIA_ICONES_GERADOS}/IconeDaJanela.cpp PROPERTIES GENERATED TRUE)
target_sources(paciencia_interface PRIVATE ${PACIENCIA_ICONES_GERADOS}/IconeDaJanela.cpp)
add_dependencies(paciencia_interface paciencia_cartas)
