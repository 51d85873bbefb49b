#!/bin/sh
# Enters the CX5183 Configurator of this folder in the desktop's application menu (for this user only):
# writes ~/.local/share/applications/CX5183.desktop with this folder's paths and installs the icon.
# Run it again after moving the folder; remove that file to take the entry out of the menu.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# The path goes into the entry's Exec key in double quotes; characters that would need escaping
# there (and in sed below) are refused rather than guessed at.
case "$here" in
*[\"\`\$\\\|\&]* | *'
'*)
    echo "The folder's path holds a character a desktop entry cannot take: $here" >&2
    echo "Move the folder to a path without \" \` \$ \\ | & or line breaks and run this again." >&2
    exit 1
    ;;
esac
data=${XDG_DATA_HOME:-$HOME/.local/share}
mkdir -p "$data/applications" "$data/icons/hicolor/256x256/apps" "$data/icons/hicolor/scalable/apps"
cp "$here/cx5183.png" "$data/icons/hicolor/256x256/apps/cx5183.png"
cp "$here/cx5183.svg" "$data/icons/hicolor/scalable/apps/cx5183.svg"
sed -e "s|^Exec=.*|Exec=\"$here/CX5183\"|" -e "s|^TryExec=.*|TryExec=$here/CX5183|" \
    "$here/CX5183.desktop" > "$data/applications/CX5183.desktop"
echo "Entered in the menu: $data/applications/CX5183.desktop"
