# What keeps the build quick: ccache when installed, precompiled headers for the Qt and standard headers
# nearly every file includes, and, for builds from a clean folder, unity builds. None is needed; each can
# be switched off.

find_program(CX_CCACHE_EXE ccache)
option(CX5183_CCACHE "Compile through ccache when it is installed" ON)
if(CX5183_CCACHE AND CX_CCACHE_EXE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    # The cache lives in the user's ccache folder, so a fresh clone on the same machine finds it. The
    # sloppiness lets ccache cache files compiled with a precompiled header; the depend mode takes the
    # headers from the compiler's dependency file instead of running the preprocessor once more on a miss.
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_DEPEND=true
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CX_CCACHE_EXE})
endif()

# clang-tidy reads the compile commands, which must not name a precompiled header (tools/tidy.sh
# configures its own folder without them). The fuzz targets are built by clang, which refuses a
# precompiled header made with other -D switches, as the reuse across targets below would hand it.
option(CX5183_PCH "Precompile the Qt and standard headers nearly every file includes" ON)
if(CX5183_FUZZ)
    set(CX5183_PCH OFF)
endif()

# One header set per kind of target. A precompiled header is only taken by a file compiled with the same
# switches, so each set is compiled once in one owner target and reused by the targets of its kind: the
# logic libraries, the window libraries, the tests without windows and the tests with them (Qt compiles
# executables position-independent too).
set(CX_PCH_LOGIC <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QString>
                 <QStringList> <QStringView> <QTextStream> <algorithm> <array> <cstdint> <functional>
                 <memory> <optional> <utility> <vector>)
set(CX_PCH_UI ${CX_PCH_LOGIC} <QApplication> <QCheckBox> <QComboBox> <QDialog> <QHBoxLayout> <QLabel>
              <QLineEdit> <QPushButton> <QTableView> <QVBoxLayout> <QWidget>)
# The tests take QtTest's headers too (tests/CMakeLists.txt gives them one value of the folder macros
# those headers read) and are compiled without optimisation, so they have sets of their own.
set(CX_PCH_TEST_LOGIC ${CX_PCH_LOGIC} <QTemporaryDir> <QTest>)
set(CX_PCH_TEST_UI ${CX_PCH_UI} <QTemporaryDir> <QTest>)

# cx_use_precompiled_headers(TARGET [KIND]): KIND is LOGIC, UI, TEST_LOGIC or TEST_UI, by default LOGIC
# or UI as the target's name tells.
# The first target of a kind owns its set.
function(cx_use_precompiled_headers target)
    if(NOT CX5183_PCH)
        return()
    endif()
    if(ARGC GREATER 1)
        set(kind ${ARGV1})
    elseif(target MATCHES "_ui$")
        set(kind UI)
    else()
        set(kind LOGIC)
    endif()
    get_property(owner GLOBAL PROPERTY CX_PCH_OWNER_${kind})
    if(owner)
        target_precompile_headers(${target} REUSE_FROM ${owner})
    else()
        target_precompile_headers(${target} PRIVATE ${CX_PCH_${kind}})
        set_property(GLOBAL PROPERTY CX_PCH_OWNER_${kind} ${target})
    endif()
endfunction()

# A build from a clean folder (CI, the sanitizer build) is quicker when a library's files are compiled a
# few at a time as one file: the headers they share are read once per batch, and Qt's generated moc file
# joins a batch too. A change to one file then recompiles its whole batch, so a developer's build keeps
# one file per compile. Files of one library must not define the same name in their anonymous
# namespaces.
option(CX5183_UNITY "Compile each target's files in batches, for builds from a clean folder" OFF)
if(CX5183_UNITY)
    set(CMAKE_UNITY_BUILD ON)
    set(CX5183_UNITY_BATCH_SIZE 12 CACHE STRING "Files per unity batch (0: a target's files in one batch)")
    set(CMAKE_UNITY_BUILD_BATCH_SIZE ${CX5183_UNITY_BATCH_SIZE})
endif()

# Debug information of line tables only (-g1): a stack trace, a sanitizer's report and a profile still
# name file and line, and a file compiles in about three quarters of the time into a seventh of the
# object (RelWithDebInfo, settings/ui/pargen_window.cpp). Variables and types in a debugger need the
# full -g, so it is for builds nobody steps through: CI's and the sanitizer build's.
option(CX5183_LINE_TABLES "Debug information of line tables only (-g1)" OFF)
if(CX5183_LINE_TABLES AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-g1>)
endif()

# Linking takes a third of the time GNU ld takes with lld, half with gold (a test with windows, 1.8 s
# against 0.5 and 1.0), and the build links some eighty programs. Either is taken when the compiler can
# use it; without them the default linker links as before.
option(CX5183_FAST_LINKER "Link with lld, or gold, when the compiler can use it" ON)
if(CX5183_FAST_LINKER AND NOT WIN32 AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    include(CheckLinkerFlag)
    foreach(linker lld gold)
        check_linker_flag(CXX -fuse-ld=${linker} CX_LINKER_${linker})
        if(CX_LINKER_${linker})
            add_link_options(-fuse-ld=${linker})
            break()
        endif()
    endforeach()
endif()
