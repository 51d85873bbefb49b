#!/usr/bin/env bash
# Builds every test a second time with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/
# and runs them; any sanitizer report fails the run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
cx_install_missing "${CX_PACKAGES[@]}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
if [ ! -f "$root/build-asan/build.ninja" ]; then
    cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
fi
cmake --build "$root/build-asan" -j "$(nproc)"
# Leaks inside third-party libraries (fontconfig, Qt's platform plugins) are listed in the suppressions
# file; a leak in our own code is never suppressed.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cd "$root/build-asan"
ctest --output-on-failure -j "$(nproc)"
