#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source file of src/ (and the headers of src/
# they include). Any finding fails the run.
#   bash tools/tidy.sh            every file, in the unity batches of build-tidy/
#   bash tools/tidy.sh FILE...    these files, one at a time, with the commands of build-tidy-files/
#
# Most of clang-tidy's time goes into matching its checks against every declaration of Qt's headers,
# once per compile, whatever the header filter says (a file that includes QtWidgets takes about nine
# seconds, three of them parsing). So the whole run checks each library's files together, in the
# unity batches CMake writes when configuring: the same findings, with Qt's headers matched once per
# batch instead of once per file. A batch includes its files as .cpp files, which the check
# bugprone-suspicious-include would report on every line of the batch; the source check below takes
# its place. The folders are configured without precompiled headers (clang cannot read GCC's) and
# never built: src/ includes no generated file but common/program_info.h, which configuring writes.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
cx_install_missing "${CX_PACKAGES[@]}" "${CX_CHECK_PACKAGES[@]}"
cd "$CX_ROOT"
settings=(-DCX5183_PCH=OFF -DCX5183_CCACHE=OFF -DBUILD_TESTING=OFF -DCX5183_BENCHMARKS=OFF)

if [ $# -gt 0 ]; then
    build="$CX_ROOT/build-tidy-files"
    cx_configure "$build" "${settings[@]}" -DCX5183_UNITY=OFF
    files=("$@")
    extra=()
else
    build="$CX_ROOT/build-tidy"
    cx_configure "$build" "${settings[@]}" -DCX5183_UNITY=ON -DCX5183_UNITY_BATCH_SIZE=12
    # The batches that hold a file of src/; Qt's generated files and the tools' own programs are not
    # ours to check here.
    mapfile -t files < <(grep -o '"file": "[^"]*"' "$build/compile_commands.json" | sed 's/^"file": "//; s/"$//' |
        grep -v -e '_autogen/' -e '/\.rcc/' -e '_link_check\.dir/' | sort -u |
        while read -r file; do
            if [[ "$file" == */Unity/* ]]; then
                grep -q "^#include \"$CX_ROOT/src/" "$file" && echo "$file"
            elif [[ "$file" == "$CX_ROOT/src/"* ]]; then
                echo "$file"
            fi
        done)
    extra=(--checks=-bugprone-suspicious-include)
    if grep -rnE '^\s*#\s*include\s*[<"][^">]*\.(cpp|cc|cxx)[">]' src >&2; then
        echo "tidy: a source file includes another source file (above)" >&2
        exit 1
    fi
fi

# clang-tidy counts the warnings it suppresses in Qt's headers on standard error; only findings matter.
status=0
printf '%s\0' "${files[@]}" |
    xargs -0 -n 1 -P "$(nproc)" clang-tidy -p "$build" --config-file="$CX_ROOT/.clang-tidy" --quiet \
        --warnings-as-errors='*' --header-filter="^$CX_ROOT/src/" "${extra[@]}" \
        2> >(grep -v ' warnings\? \(and [0-9]* errors\? \)\?generated\.$' >&2) ||
    status=$?
if [ "$status" -ne 0 ]; then
    echo "tidy: clang-tidy has findings (above)" >&2
    exit 1
fi
echo "tidy: no findings in ${#files[@]} compiles"
