#!/usr/bin/env bash
# Builds the Configurator and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
cx_install_missing "${CX_PACKAGES[@]}"
cx_build
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root/build"
ctest --output-on-failure -j "$(nproc)"
