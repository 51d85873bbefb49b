# One static library per layer and per layer's windows (see ARCHITECTURE.md):
#   common <- lang <- tls <- settings, tables <- compiler <- update <- app <- cli, main
# A library links only the layers below it; a ui library links its own logic library and the ui
# libraries below it. A static library links whatever it calls only when an executable is linked, so a
# call up the layers would go unnoticed: every build links each layer library once more as a shared
# library of its own (build/layer_check/), with -z defs, against nothing but what it declares. A symbol
# it needs from a layer above is then undefined and the build fails. Only linking: the objects are those
# of the ordinary build (Qt's targets make them position-independent). cx5183_layer_check builds just
# these links.

add_custom_target(cx5183_layer_check)
set(CX_LAYER_CHECK_SOURCE ${CMAKE_BINARY_DIR}/layer_check/layer_check.cpp)
file(WRITE ${CX_LAYER_CHECK_SOURCE}.in "// Nothing: the library around it is what is checked.\n")
configure_file(${CX_LAYER_CHECK_SOURCE}.in ${CX_LAYER_CHECK_SOURCE} COPYONLY)

# cx_add_layer(TARGET LINKS <libraries below and third-party ones> [PRIVATE_LINKS ...] SOURCES ...)
function(cx_add_layer target)
    cmake_parse_arguments(ARG "" "" "LINKS;PRIVATE_LINKS;SOURCES" ${ARGN})
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS} cx5183_build_settings)
    cx_use_precompiled_headers(${target})
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CX5183_FUZZ AND NOT CX5183_SANITIZERS)
        add_library(${target}_link_check SHARED ${CX_LAYER_CHECK_SOURCE})
        target_link_libraries(${target}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
        target_link_options(${target}_link_check PRIVATE -Wl,-z,defs)
        set_target_properties(${target}_link_check PROPERTIES AUTOMOC OFF
            LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layer_check)
        add_dependencies(cx5183_layer_check ${target}_link_check)
    endif()
endfunction()

# cx_add_module(TARGET LINKS <libraries> SOURCES ...): a module of the program (common/program_module.h),
# a shared library loaded at its first use from the folder of the running executable. It lands in the
# program folder (build/bin) and, for the tests, benchmarks and tools that run from their own folders,
# beside them too. The libraries it links statically stay its own: their symbols are not exported, so
# they never stand in for the program's copies or the other way round.
set(CX_MODULE_FOLDERS ${CMAKE_BINARY_DIR}/tests ${CMAKE_BINARY_DIR}/bench ${CMAKE_BINARY_DIR}/tools)
function(cx_add_module target)
    cmake_parse_arguments(ARG "" "" "LINKS;SOURCES" ${ARGN})
    add_library(${target} MODULE ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LINKS} cx5183_build_settings)
    set_target_properties(${target} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL)
        if(NOT CX5183_FUZZ AND NOT CX5183_SANITIZERS)
            target_link_options(${target} PRIVATE -Wl,-z,defs)
        endif()
    endif()
    foreach(folder ${CX_MODULE_FOLDERS})
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${folder}
            VERBATIM)
    endforeach()
    set_property(GLOBAL APPEND PROPERTY CX_MODULES ${target})
endfunction()
