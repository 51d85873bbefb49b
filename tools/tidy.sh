#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source file of src/ (and the headers of src/
# they include), two files at a time, with the compile commands of build/. Any finding fails the run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
cx_install_missing "${CX_PACKAGES[@]}" "${CX_CHECK_PACKAGES[@]}"
cx_configure "$CX_ROOT/build"
cd "$CX_ROOT"
# clang-tidy counts the warnings it suppresses in Qt's headers on standard error; only findings matter.
status=0
find "$CX_ROOT/src" -name '*.cpp' -print0 | sort -z |
    xargs -0 -n 1 -P 2 clang-tidy -p "$CX_ROOT/build" --quiet --warnings-as-errors='*' \
        --header-filter="^$CX_ROOT/src/" 2> >(grep -v ' warnings\? \(and [0-9]* errors\? \)\?generated\.$' >&2) ||
    status=$?
if [ "$status" -ne 0 ]; then
    echo "tidy: clang-tidy has findings (above)" >&2
    exit 1
fi
echo "tidy: no findings"
