#!/usr/bin/env bash
# Renders every window (and every page of the software options) in English, Italian and German to PNG
# files in OUT_DIR, on the offscreen platform, for a reviewer to look at side by side.
#
# Usage: bash tools/screenshots.sh OUT_DIR [SCALE [SAMPLE_DIR]]
#   SCALE is the display scale, 1 (the default) for 100 %, 1.5 for 150 %...
#   SAMPLE_DIR is a configuration folder whose project files the windows show (docs/sample/...).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ $# -lt 1 ] || [ $# -gt 3 ]; then
    echo "usage: bash tools/screenshots.sh OUT_DIR [SCALE [SAMPLE_DIR]]" >&2
    exit 2
fi
out="$(mkdir -p "$1" && cd "$1" && pwd)"
scale="${2:-1}"
sample=()
[ $# -eq 3 ] && sample=("$(cd "$3" && pwd)")
build="${BUILD_DIR:-$root/build}"
cmake --build "$build" --target cx5183-screenshots -j2 >/dev/null
# A large screen, so that every window shows at the size it was designed with.
QT_QPA_PLATFORM="offscreen:configfile=$root/tests/data/screens/desktop_1920x1080.json" \
    QT_SCALE_FACTOR="$scale" QT_LOGGING_RULES="qt.qpa.*=false" \
    "$build/tools/cx5183-screenshots" "$out" "${sample[@]}"
echo "Screenshots in $out"
