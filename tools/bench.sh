#!/usr/bin/env bash
# Builds the benchmarks in build/ and runs them all: the compiler (in process, and cx5183-cli compile as
# a whole process, also against a minimal Qt Core program), the comparison of two configurations, the
# start-up of the program against minimal Qt Widgets programs (an empty window, a line of text), the
# editors opening and saving the largest configuration, the assessment of a configuration's TLS
# material, and the commissioning report. Prints one table, with the goals of the comparisons.
# With --once every benchmark runs for a moment only: CI does so, so that none can stop running to its
# end unnoticed; the figures of such a run mean nothing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
cx_install_missing "${CX_PACKAGES[@]}" "${CX_BENCH_PACKAGES[@]}"
root="$CX_ROOT"
flags=()
if [ "${1:-}" = "--once" ]; then
    flags+=(--benchmark_min_time=0.001)
elif [ $# -gt 0 ]; then
    echo "usage: bash tools/bench.sh [--once]" >&2
    exit 2
fi
cx_configure "$root/build" -DCX5183_BENCHMARKS=ON
cmake --build "$root/build" -j "$(nproc)" --target cx5183-bench cx5183-diff-bench cx5183-gui-bench cx5183-tls-bench \
    cx5183-report-bench
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# JSON, not CSV: the benchmarks of one program report different counters, which the CSV writer refuses.
for bench in cx5183-bench cx5183-diff-bench cx5183-gui-bench cx5183-tls-bench cx5183-report-bench; do
    if ! QT_QPA_PLATFORM=offscreen "$root/build/bench/$bench" --benchmark_format=json "${flags[@]}" \
        >"$out/$bench.json" 2>"$out/$bench.err"; then
        cat "$out/$bench.err" >&2
        echo "bench: $bench did not run to its end" >&2
        exit 1
    fi
done
python3 "$root/tools/bench_table.py" "$out"/*.json
