#!/usr/bin/env bash
# Renders the pictures the README shows into docs/screenshots/: the windows of the sample configuration
# docs/sample/Substation_A at 100 %, as the program built in build/ draws them. Run it after a change
# to a window, a text or a picture, and commit what changed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$root/tools/screenshots.sh" "$work" 1 "$root/docs/sample/Substation_A" >/dev/null
out="$root/docs/screenshots"
mkdir -p "$out"
while read -r rendered picture; do
    cp "$work/$rendered.png" "$out/$picture.png"
done <<'LIST'
English_FMorvexFirmWare main-window
English_FParGen communication-settings
English_FIEC61850_Variables variables-editor
English_FBoot update-dialog
Italiano_FParGen communication-settings-italiano
LIST
echo "README pictures in $out"
