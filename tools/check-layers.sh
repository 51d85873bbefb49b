#!/usr/bin/env bash
# Fails when a file includes a layer above its own, or when a layer's library calls into a layer above.
# The layers, lowest first:
#   common <- lang <- tls <- settings, tables <- compiler <- update <- app <- cli, main
# settings and tables sit side by side and do not include each other; the updater stand-in (standin)
# sits on update. A file also never includes a window (a ui/ folder) from logic outside one.
# The rules cover src/, the tests (see below), the benchmarks and the fuzz targets, and both "..." and
# <...> includes of our headers. Then, with a build in build/, every layer library is linked
# on its own against only the layers below it (cmake/Layers.cmake), so a call upward fails to link.
#   bash tools/check-layers.sh [--includes-only]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

layers="common lang tls settings tables compiler update app cli standin"
declare -A below=(
    [common]="common"
    [lang]="common lang"
    [tls]="common lang tls"
    [settings]="common lang tls settings"
    [tables]="common lang tls tables"
    [compiler]="common lang tls settings tables compiler"
    [update]="common lang tls settings tables compiler update"
    [app]="common lang tls settings tables compiler update app"
    [standin]="common lang tls settings tables compiler update standin"
    [cli]="common lang tls settings tables compiler update app cli"
    [main]="common lang tls settings tables compiler update app"
    [bench]="common lang tls settings tables compiler update app"
    [fuzz]="common lang tls settings tables compiler update app"
    # tests/support: what the tests of every layer share (the answering prompts, the failing device)
    [support]="common"
)

found=0
# check WHO FILE... : every include of ours in FILE names a layer WHO may use. A test's helper (a file
# of tests/, such as tests/cli/cli_runner.h) is no layer and may be included by any test.
check() {
    local who="$1"
    shift
    local allowed="${below[$who]} ${extra:-}"
    local file line included layer
    for file in "$@"; do
        while IFS= read -r line; do
            included="${line#*include }"
            included="${included:1}"
            included="${included%%[\">]*}"
            layer="${included%%/*}"
            [ -n "${helpers:-}" ] && [ -f "tests/$included" ] && continue
            if [[ " $allowed " != *" $layer "* ]]; then
                echo "$file:$line" >&2
                found=1
            fi
        done < <(grep -nE "#include [<\"]($(tr ' ' '|' <<<"$layers"))/" "$file" || true)
    done
}
# no_windows FILE... : logic never includes a window.
no_windows() {
    if grep -nE '#include [<"][a-z]+/ui/' "$@" >&2; then found=1; fi
}

sources() { find "$@" -name '*.cpp' -o -name '*.h' -o -name '*.h.in'; }
for layer in common lang tls settings tables compiler update app cli standin; do
    mapfile -t files < <(sources "src/$layer")
    check "$layer" "${files[@]}"
    mapfile -t logic < <(find "src/$layer" -path "src/$layer/ui" -prune -o -path src/app/report -prune -o \
        -path src/cli -prune -o -path src/standin -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
    [ ${#logic[@]} -gt 0 ] && no_windows "${logic[@]}"
done
mapfile -t report < <(sources src/app/report)
no_windows "${report[@]}"
check main src/main.cpp
mapfile -t files < <(sources bench)
check bench "${files[@]}"
mapfile -t files < <(sources fuzz)
check fuzz "${files[@]}"
no_windows "${files[@]}"
# A test also drives its subject as the program does: through the app layer (the workspace, the main
# window) and, after an update, the updater stand-in. It never includes a layer beside its own or one
# between its own and app.
for folder in tests/*/; do
    layer="$(basename "$folder")"
    [ "$layer" = data ] && continue
    [ -n "${below[$layer]:-}" ] || { echo "check-layers: no layer for $folder" >&2; exit 1; }
    mapfile -t files < <(sources "$folder")
    extra="app standin" helpers=1 check "$layer" "${files[@]}"
done
if [ "$found" -ne 0 ]; then
    echo "These includes run up the layers or pull windows into logic; pass plain values down instead." >&2
    exit 1
fi
echo "Layers: no include runs upward."

[ "${1:-}" = --includes-only ] && exit 0
source "$root/tools/packages.sh"
cx_install_missing "${CX_PACKAGES[@]}"
cx_configure "$root/build"
cmake --build "$root/build" -j "$(nproc)" --target cx5183_layer_check
echo "Layers: every layer library links with only the layers below it."
