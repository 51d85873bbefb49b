#!/usr/bin/env bash
# Writes the commissioning report of the sample configuration and of the largest one in English,
# Italian and German as PDF files in OUT_DIR, and every page of each as a PNG picture (pdftoppm from
# poppler-utils), for a reviewer to look at the pages as a reader would.
#
# Usage: bash tools/report-pages.sh OUT_DIR [RESOLUTION]
#   RESOLUTION of the pictures in dots per inch, 60 by default.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: bash tools/report-pages.sh OUT_DIR [RESOLUTION]" >&2
    exit 2
fi
out="$(mkdir -p "$1" && cd "$1" && pwd)"
resolution="${2:-60}"
build="${BUILD_DIR:-$root/build}"
cmake --build "$build" -j2 --target cx5183-cli cx5183-report cx5183_languages cx5183-largest-configuration \
    >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$root/docs/sample/Substation_A" "$work/sample"
"$build/tools/cx5183-largest-configuration" "$work/largest"
for configuration in sample largest; do
    "$build/bin/cx5183-cli" compile "$work/$configuration" >/dev/null
    for language in English Italiano Deutsch; do
        pdf="$out/$configuration-$language.pdf"
        "$build/bin/cx5183-cli" report "$work/$configuration" -o "$pdf" --language "$language" \
            --device-address 192.168.2.205 >/dev/null
        pdftoppm -r "$resolution" -png "$pdf" "$out/$configuration-$language"
    done
done
echo "Report pages in $out"
