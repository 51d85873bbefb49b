#!/usr/bin/env bash
# Checks that every C++ file of src/, tests/, bench/ and fuzz/ is formatted as .clang-format says and
# shows where it is not; to format them: cmake --build build --target format.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
cx_install_missing "${CX_CHECK_PACKAGES[@]}"
cd "$CX_ROOT"
if ! find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
    xargs -0 clang-format --dry-run --Werror; then
    echo "format-check: files above differ from .clang-format" >&2
    exit 1
fi
echo "format-check: every file is formatted"
