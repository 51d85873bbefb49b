#!/usr/bin/env bash
# Builds the benchmarks in build/ and runs them all: the compiler (in process and cx5183-cli compile as
# a whole process), the comparison of two configurations, the start-up of the program against a
# minimal Qt Widgets program, and the editors opening and saving the largest configuration, and the
# assessment of a configuration's TLS material, and the commissioning report. Prints one table.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
cx_install_missing "${CX_PACKAGES[@]}"
root="$CX_ROOT"
cx_configure "$root/build" -DCX5183_BENCHMARKS=ON
cmake --build "$root/build" -j "$(nproc)" --target cx5183-bench cx5183-diff-bench cx5183-gui-bench cx5183-tls-bench \
    cx5183-report-bench
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$root/build/bench/cx5183-bench" --benchmark_format=csv >"$out/compile.csv" 2>/dev/null
"$root/build/bench/cx5183-diff-bench" --benchmark_format=csv >"$out/diff.csv" 2>/dev/null
QT_QPA_PLATFORM=offscreen "$root/build/bench/cx5183-gui-bench" --benchmark_format=csv >"$out/gui.csv" 2>/dev/null
"$root/build/bench/cx5183-tls-bench" --benchmark_format=csv >"$out/tls.csv" 2>/dev/null
"$root/build/bench/cx5183-report-bench" --benchmark_format=csv >"$out/report.csv" 2>/dev/null
# One row per benchmark: its time per iteration and its counters.
awk -F, '
    /^name,/ { for (i = 1; i <= NF; i++) { column[i] = $i; gsub(/"/, "", column[i]) }; next }
    /^"/ {
        gsub(/"/, "", $1)
        extra = ""
        for (i = 11; i <= NF; i++)
            if ($i != "") extra = extra sprintf(" %s=%.4g", column[i], $i)
        if ($9 == "true") extra = " FAILED: " $10
        printf "%-48s %10.3f %-3s%s\n", $1, $3, $5, extra
    }
    BEGIN { printf "%-48s %10s %-3s %s\n", "benchmark", "time", "", "counters"; }
' "$out/compile.csv" "$out/diff.csv" "$out/gui.csv" "$out/tls.csv" "$out/report.csv"
