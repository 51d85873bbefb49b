#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a bounded time (default 60
# seconds each), starting from a seed corpus of real files. A finding stops the run with the crashing
# input left in build-fuzz/findings/; keep it under tests/data/fuzz_regressions/ with a test.
#   bash tools/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
cx_install_missing "${CX_PACKAGES[@]}" "${CX_FUZZ_PACKAGES[@]}"
root="$CX_ROOT"
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_lang_file fuzz_settings_file fuzz_pargen_file fuzz_variables_file
                                     fuzz_variables_csv fuzz_certificates_file fuzz_compile)
build="$root/build-fuzz"
cx_configure "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCX5183_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

# Seeds: the fixtures of the tests and the shipped language files, by the reader they are meant for.
data="$root/tests/data"
seeds_of() {
    case "$1" in
        fuzz_lang_file) find "$root/resources/languages" "$data/bad_input" -name '*.lng' ;;
        fuzz_settings_file) find "$data" -iname '*morvex*.xml' ;;
        fuzz_pargen_file) find "$data" -iname '*pargen*.xml' ;;
        fuzz_variables_file) find "$data" -iname '*variables*.xml' ;;
        fuzz_variables_csv) find "$data" -iname '*.csv' ;;
        fuzz_certificates_file) find "$data" -iname '*cert*.xml' ;;
    esac
}
# Fills the seed corpus of target $1.
seed_corpus() {
    local target="$1" corpus="$build/corpus/$1"
    mkdir -p "$corpus"
    if [ "$target" = fuzz_compile ]; then
        # One seed per configuration folder: its three files joined by the separator the target splits at.
        for dir in "$data"/compiler/*/; do
            seed="$corpus/seed_$(basename "$dir")"
            { cat "$dir/ParGen.xml" 2>/dev/null || true; printf '\0\0\0'
              cat "$dir/IEC61850_Variables.xml" 2>/dev/null || true; printf '\0\0\0'
              cat "$dir/TLS_Known_Cert.xml" 2>/dev/null || true; } > "$seed"
        done
    else
        seeds_of "$target" | while read -r file; do
            relative="${file#"$root"/}"
            cp "$file" "$corpus/seed_${relative//\//_}"
        done
    fi
}

# Runs target $1 for the given time; its summary goes to its log, a failing input to findings/ under
# the target's name.
fuzz_one() {
    local target="$1"
    seed_corpus "$target"
    { echo "== $target: ${seconds} s"
      "$build/bin/$target" -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=4096 \
          -print_final_stats=1 -artifact_prefix="$build/findings/$target-" "$build/corpus/$target" 2>&1 |
          grep -E 'stat::number_of_executed_units|ERROR|SUMMARY|Test unit written' || true
    } > "$build/logs/$target.log"
}

# A target keeps one core busy, so as many run at once as there are cores.
rm -rf "$build/findings" "$build/logs"
mkdir -p "$build/findings" "$build/logs"
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do
        wait -n
    done
    fuzz_one "$target" &
done
wait
failed=0
for target in "${targets[@]}"; do
    cat "$build/logs/$target.log"
    if ls "$build/findings/$target"-* >/dev/null 2>&1; then
        echo "fuzz: $target found a failing input, kept in $build/findings" >&2
        failed=1
    fi
done
exit "$failed"
