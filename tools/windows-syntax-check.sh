#!/usr/bin/env bash
# Compiles, for syntax and warnings only, every source file with code for Windows alone, with Debian's
# MinGW-w64 cross-compiler against the Windows headers. No Qt for Windows exists here, so this machine's
# Qt headers stand in (their own warnings silenced): the check finds errors in our Windows code and in
# its use of the Windows API, not whether it links or runs.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
cx_install_missing "${CX_PACKAGES[@]}" "${CX_WINDOWS_CHECK_PACKAGES[@]}"
cx_configure "$CX_ROOT/build" # writes the generated headers

qt=$(qmake6 -query QT_INSTALL_HEADERS 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)
includes=(-isystem "$qt")
for module in QtCore QtGui QtWidgets QtNetwork; do
    includes+=(-isystem "$qt/$module")
done
includes+=(-I "$CX_ROOT/src" -I "$CX_ROOT/build/generated")

mapfile -t files < <(cd "$CX_ROOT" && grep -rlE 'Q_OS_WIN|_WIN32' src --include='*.cpp' | sort)
failed=0
for file in "${files[@]}"; do
    if x86_64-w64-mingw32-g++-posix -std=c++20 -fsyntax-only -DUNICODE -D_UNICODE -Wall -Wextra -Werror \
        "${includes[@]}" "$CX_ROOT/$file"; then
        echo "windows-syntax-check: $file"
    else
        failed=1
    fi
done
[ ${#files[@]} -gt 0 ] || { echo "windows-syntax-check: no Windows code found" >&2; exit 1; }
exit $failed
