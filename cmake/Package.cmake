# The package is the program folder itself: the program keeps its settings, configurations and languages
# beside the executable, so it ships as a folder to unpack wherever the user may write. `cmake --install`
# lays it out; `cmake --build build --target package` makes a .tar.gz (Linux) or .zip (Windows) of it.
#
#   CX5183  cx5183-cli  Ethernet_Update      the programs (.exe on Windows; the Qt libraries beside
#                                            them on Windows, the system's on Linux)
#   cx5183-openssl  cx5183-network           the modules the programs load at their first use (.so,
#   cx5183-report                            .dll on Windows): TLS reading, update check, the report
#   LANGUAGE/                                the shipped language files and flags
#   MASTER/README.txt                        where the maker's firmware file goes
#   README.txt                               for the user
#   CX5183.desktop  cx5183.png  cx5183.svg   desktop entry and icon (Linux), and
#   install-desktop-entry.sh                 the script that enters them in the desktop's menu

set(CX_PACKAGE_SOURCE ${CMAKE_SOURCE_DIR}/resources/package)
set(CX_ICON_SVG ${CMAKE_SOURCE_DIR}/resources/pictures/cx5183.svg)
set(CX_ICON_DIR ${CMAKE_BINARY_DIR}/icon)

# The icon files for the desktop and for Windows, rendered from the same drawing as the window icon.
add_executable(cx5183-render-icon ${CMAKE_SOURCE_DIR}/tools/render_icon.cpp)
target_link_libraries(cx5183-render-icon PRIVATE Qt6::Gui Qt6::Svg cx5183_build_settings)
set_target_properties(cx5183-render-icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_custom_command(
    OUTPUT ${CX_ICON_DIR}/cx5183.png ${CX_ICON_DIR}/cx5183.ico
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CX_ICON_DIR}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:cx5183-render-icon> ${CX_ICON_SVG} ${CX_ICON_DIR}/cx5183.png ${CX_ICON_DIR}/cx5183.ico
    DEPENDS cx5183-render-icon ${CX_ICON_SVG}
    COMMENT "Rendering the program icon"
    VERBATIM)
add_custom_target(cx5183_icon ALL DEPENDS ${CX_ICON_DIR}/cx5183.png ${CX_ICON_DIR}/cx5183.ico)

if(WIN32)
    # Explorer's icon and the version on the file's property page.
    # 1.001 is major 1, minor 1 as numbers.
    set(CX_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
    configure_file(${CX_PACKAGE_SOURCE}/cx5183.rc.in ${CMAKE_BINARY_DIR}/generated/cx5183.rc @ONLY)
    target_sources(CX5183 PRIVATE ${CMAKE_BINARY_DIR}/generated/cx5183.rc)
    set_source_files_properties(${CMAKE_BINARY_DIR}/generated/cx5183.rc PROPERTIES
                                OBJECT_DEPENDS ${CX_ICON_DIR}/cx5183.ico)
    add_dependencies(CX5183 cx5183_icon)
endif()

install(TARGETS CX5183 cx5183-cli Ethernet_Update RUNTIME DESTINATION .)
get_property(CX_MODULES GLOBAL PROPERTY CX_MODULES)
install(TARGETS ${CX_MODULES} LIBRARY DESTINATION .)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/languages/ DESTINATION LANGUAGE
        FILES_MATCHING PATTERN "*.lng" PATTERN "*.bmp")
install(FILES ${CX_PACKAGE_SOURCE}/MASTER-README.txt DESTINATION MASTER RENAME README.txt)
install(FILES ${CX_PACKAGE_SOURCE}/README.txt DESTINATION .)
if(WIN32)
    # The libraries the programs load, beside them: the DLLs of imported targets (pugixml when it is
    # one), then windeployqt for Qt's libraries, plugins, the compiler's run-time and Qt's own
    # translations (translations/qt_<language>.qm, which the Configurator loads for the chosen language).
    # The programs sit at the folder's top, not in bin/, so windeployqt is told where.
    install(FILES $<TARGET_RUNTIME_DLLS:CX5183> $<TARGET_RUNTIME_DLLS:cx5183-cli> DESTINATION .)
    foreach(module ${CX_MODULES})
        install(FILES $<TARGET_RUNTIME_DLLS:${module}> DESTINATION .)
    endforeach()
    get_target_property(CX_QMAKE Qt6::qmake IMPORTED_LOCATION)
    get_filename_component(CX_QT_BIN_DIR "${CX_QMAKE}" DIRECTORY)
    find_program(CX_WINDEPLOYQT windeployqt HINTS "${CX_QT_BIN_DIR}" REQUIRED)
    install(CODE "
        foreach(program CX5183.exe cx5183-cli.exe Ethernet_Update.exe cx5183-network.dll cx5183-report.dll)
            execute_process(COMMAND \"${CX_WINDEPLOYQT}\" --dir \"\${CMAKE_INSTALL_PREFIX}\"
                                    \"\${CMAKE_INSTALL_PREFIX}/\${program}\" COMMAND_ERROR_IS_FATAL ANY)
        endforeach()")
else()
    install(FILES ${CX_PACKAGE_SOURCE}/CX5183.desktop ${CX_ICON_DIR}/cx5183.png DESTINATION .)
    install(FILES ${CX_ICON_SVG} DESTINATION .)
    install(PROGRAMS ${CX_PACKAGE_SOURCE}/install-desktop-entry.sh DESTINATION .)
endif()

set(CPACK_PACKAGE_NAME CX5183)
set(CPACK_PACKAGE_VENDOR "Calvane")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configurator of the CX5183 IEC61850 Server / Modbus TCP Slave converter")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME "CX5183-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
# One folder in the archive, named like it, that the user unpacks and runs from.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# Debugging symbols stay in the build; the user gets the programs alone.
set(CPACK_STRIP_FILES ON)
if(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR TGZ)
endif()
include(CPack)
