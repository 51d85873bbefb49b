# The hardening every target of our own gets through cx5183_build_settings: stack canaries, control-flow
# protection, checked calls of the C library in optimised code, format strings checked, and on ELF a
# relocation table made read-only before main with every symbol bound at start (full RELRO). The
# sanitizer and fuzz builds instrument the same things their own way and stay without it, and MinGW's
# linker knows no -z. tools/package-check.sh checks the packaged binaries for it.
include(CheckCXXCompilerFlag)
option(CX5183_HARDENING "Harden the binaries (off only to measure what it costs)" ON)

if(CX5183_HARDENING AND NOT MSVC AND NOT CX5183_SANITIZERS AND NOT CX5183_FUZZ)
    target_compile_options(cx5183_build_settings INTERFACE -fstack-protector-strong -Wformat=2)
    check_cxx_compiler_flag(-fcf-protection CX_HAS_CF_PROTECTION)
    if(CX_HAS_CF_PROTECTION)
        target_compile_options(cx5183_build_settings INTERFACE -fcf-protection)
    endif()

    # Level 3 also checks the sizes the compiler learns only at run time (GCC 12, Clang 16). The C
    # library checks only optimised code and warns without optimisation, so a target compiled without
    # it (the tests: CX_UNOPTIMISED) and a debug build go without.
    if((CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
       OR (CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 16))
        set(CX_FORTIFY_LEVEL 3)
    else()
        set(CX_FORTIFY_LEVEL 2)
    endif()
    set(CX_OPTIMISED "$<AND:$<NOT:$<CONFIG:Debug>>,$<NOT:$<BOOL:$<TARGET_PROPERTY:CX_UNOPTIMISED>>>>")
    target_compile_options(cx5183_build_settings INTERFACE
        "$<${CX_OPTIMISED}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=${CX_FORTIFY_LEVEL}>")

    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        target_link_options(cx5183_build_settings INTERFACE -Wl,-z,relro,-z,now)
    endif()
endif()
