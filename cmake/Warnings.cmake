# Compiler settings every target of our own links, so warnings and Qt's strictness switches live in one
# place: cx5183_build_settings. Warnings stay at zero; CX5183_WERROR (on in CI) makes any warning fail
# the build. Qt's headers come in as system headers through its imported targets and stay quiet.
option(CX5183_WERROR "Treat every compiler warning as an error" OFF)

add_library(cx5183_build_settings INTERFACE)

if(MSVC)
    target_compile_options(cx5183_build_settings INTERFACE /W4 $<$<BOOL:${CX5183_WERROR}>:/WX>)
else()
    target_compile_options(cx5183_build_settings INTERFACE
        -Wall -Wextra -Wshadow -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -Wpedantic
        -Wcast-qual
        $<$<BOOL:${CX5183_WERROR}>:-Werror>)
endif()

# Qt 6.5 renamed the switch that removes deprecated API; 6.4 (Debian 12) knows only the old name.
if(Qt6_VERSION VERSION_LESS 6.5)
    set(CX_QT_DEPRECATED_SWITCH QT_DISABLE_DEPRECATED_BEFORE=0x060400)
else()
    set(CX_QT_DEPRECATED_SWITCH QT_DISABLE_DEPRECATED_UP_TO=0x060400)
endif()

# Text turns into QString only where the code says which encoding it is in.
target_compile_definitions(cx5183_build_settings INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    ${CX_QT_DEPRECATED_SWITCH})
