#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source file of src/ (and the headers of src/
# they include), one file per core. Any finding fails the run. Its compile commands come from a folder of
# its own, build-tidy/, configured without precompiled headers (clang cannot read GCC's) and never built:
# src/ includes no generated file but common/program_info.h, which configuring writes.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
cx_install_missing "${CX_PACKAGES[@]}" "${CX_CHECK_PACKAGES[@]}"
cx_configure "$CX_ROOT/build-tidy" -DCX5183_PCH=OFF -DCX5183_UNITY=OFF -DCX5183_CCACHE=OFF -DBUILD_TESTING=OFF \
    -DCX5183_BENCHMARKS=OFF
cd "$CX_ROOT"
# clang-tidy counts the warnings it suppresses in Qt's headers on standard error; only findings matter.
status=0
find "$CX_ROOT/src" -name '*.cpp' -print0 | sort -z |
    xargs -0 -n 1 -P "$(nproc)" clang-tidy -p "$CX_ROOT/build-tidy" --quiet --warnings-as-errors='*' \
        --header-filter="^$CX_ROOT/src/" 2> >(grep -v ' warnings\? \(and [0-9]* errors\? \)\?generated\.$' >&2) ||
    status=$?
if [ "$status" -ne 0 ]; then
    echo "tidy: clang-tidy has findings (above)" >&2
    exit 1
fi
echo "tidy: no findings"
