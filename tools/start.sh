#!/usr/bin/env bash
# Builds the Configurator and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
cx_install_missing "${CX_PACKAGES[@]}"
cx_build
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: to start the Configurator on a virtual one run  xvfb-run -a bash tools/start.sh  (Debian package xvfb)."
    exit 1
fi
exec "$root/build/bin/CX5183"
