#!/usr/bin/env bash
# Builds every test a second time with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/
# (CMake option CX5183_SANITIZERS), compiled by Clang, and runs them; any sanitizer report fails the run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
cx_install_missing "${CX_PACKAGES[@]}" "${CX_FUZZ_PACKAGES[@]}"
root="$CX_ROOT"
# Clang compiles the instrumented code in about half the processor time GCC takes (a window test: 13 s
# against 35), and its sanitizers are the reference ones. A folder that another compiler configured
# starts again.
compiler=clang++-14
if [ -f "$root/build-asan/CMakeCache.txt" ] &&
    ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=.*/$compiler" "$root/build-asan/CMakeCache.txt"; then
    rm -rf "$root/build-asan"
fi
# The benchmarks are not run here, so they are not built either.
# A report names file and line, which is all it needs of the debug information.
cx_configure "$root/build-asan" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=Debug -DCX5183_SANITIZERS=ON -DCX5183_BENCHMARKS=OFF \
    -DCX5183_LINE_TABLES=ON
cmake --build "$root/build-asan" -j "$(nproc)"
# Leaks inside third-party libraries (fontconfig, Qt's platform plugins) are listed in the suppressions
# file; a leak in our own code is never suppressed.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cd "$root/build-asan"
ctest --output-on-failure -j "$(nproc)"
