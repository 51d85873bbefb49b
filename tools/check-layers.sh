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

# One pass over every include of ours: the file's layer (by its folder) decides what it may name. A
# test's helper (a file of tests/, such as tests/cli/cli_runner.h) is no layer and may be included by
# any test, and a test also drives its subject as the program does: through the app layer (the
# workspace, the main window) and, after an update, the updater stand-in. Logic never includes a window
# (a ui/ folder): everything in src/ outside ui/ folders, the tool and the stand-in, and the fuzz targets.
allowed_table() {
    local who
    for who in "${!below[@]}"; do echo "$who ${below[$who]}"; done
}
mapfile -t files < <(find src bench fuzz tests -path tests/data -prune -o \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.h.in' \) -print)
violations="$(grep -HnE '^[[:space:]]*#[[:space:]]*include [<"][a-z]+/' "${files[@]}" |
    awk -v layers="$layers" -v table="$(allowed_table)" -v helpers="$(find tests -type f | sed 's|^tests/||')" '
    BEGIN {
        split(layers, l, " "); for (i in l) ours[l[i]] = 1
        n = split(table, rows, "\n")
        for (i = 1; i <= n; i++) { split(rows[i], w, " "); known[w[1]] = 1; for (j = 2; j in w; j++) may[w[1] " " w[j]] = 1 }
        split(helpers, h, "\n"); for (i in h) helper[h[i]] = 1
    }
    {
        file = $0; sub(/:.*/, "", file)
        included = $0; sub(/^[^#]*#[[:space:]]*include[[:space:]]*[<"]/, "", included); sub(/[">].*/, "", included)
        layer = included; sub(/\/.*/, "", layer)
        parts = split(file, part, "/")
        test = part[1] == "tests"
        if (test && parts == 2) next
        who = part[1] == "src" ? (parts == 2 ? "main" : part[2]) : test ? part[2] : part[1]
        if (!(who in known)) { print file ": no layer for its folder"; next }
        logic = part[1] == "fuzz" || (part[1] == "src" && file !~ /\/ui\// && who != "cli" && who != "standin" && who != "main")
        if (logic && included ~ /^[a-z]+\/ui\//) { print; next }
        if (!(layer in ours)) next
        if (test && ((included in helper) || layer == "app" || layer == "standin")) next
        if (!((who " " layer) in may)) print
    }')"
if [ -n "$violations" ]; then
    echo "$violations" >&2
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
