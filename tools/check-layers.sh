#!/usr/bin/env bash
# Fails when a file includes a layer above its own. The layers, lowest first:
#   common <- lang <- tls <- settings, tables <- compiler <- update <- app <- cli, main
# settings and tables sit side by side and do not include each other. A file also never includes a
# window (a ui/ folder) from a file outside one.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../src"
declare -A above=(
    [common]="lang tls settings tables compiler update app cli standin"
    [lang]="tls settings tables compiler update app cli standin"
    [tls]="settings tables compiler update app cli standin"
    [settings]="tables compiler update app cli standin"
    [tables]="settings compiler update app cli standin"
    [compiler]="update app cli standin"
    [update]="app cli standin"
    [app]="cli standin"
)
found=0
for layer in "${!above[@]}"; do
    for upper in ${above[$layer]}; do
        if grep -rn "#include \"$upper/" "$layer"; then found=1; fi
    done
done
# Logic at the top of a folder stays free of widgets.
for layer in common lang tls settings tables compiler update app; do
    if grep -n '#include "[a-z]*/ui/' $(find "$layer" -maxdepth 1 -name '*.cpp' -o -maxdepth 1 -name '*.h'); then
        found=1
    fi
done
if [ "$found" -ne 0 ]; then
    echo "These includes run up the layers or pull windows into logic; pass plain values down instead." >&2
    exit 1
fi
echo "Layers: no include runs upward."
