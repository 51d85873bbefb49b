#!/usr/bin/env bash
# Builds the package and checks it as a user would meet it: the archive holds the program folder and
# nothing of the build (no test, benchmark or probe), the desktop entry is valid, and the folder,
# unpacked somewhere new, is hardened (tools/hardening-check.sh), answers --version, finds its modules
# (the TLS reading, the report) and starts on a virtual display, creating its folders there.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
cx_install_missing "${CX_PACKAGES[@]}" "${CX_PACKAGE_CHECK_PACKAGES[@]}"
cx_build
cmake --build "$CX_ROOT/build" --target package

version=$(sed -n 's/^project(CX5183 VERSION \([0-9.]*\).*/\1/p' "$CX_ROOT/CMakeLists.txt")
name="CX5183-$version-Linux-$(uname -m)"
archive="$CX_ROOT/build/package/$name.tar.gz"
[ -f "$archive" ] || { echo "package-check: no archive $archive" >&2; exit 1; }

expected="$name/CX5183
$name/CX5183.desktop
$name/Ethernet_Update
$name/LANGUAGE/
$name/LANGUAGE/DefaultFlag.bmp
$name/LANGUAGE/Deutsch.bmp
$name/LANGUAGE/Deutsch.lng
$name/LANGUAGE/English.bmp
$name/LANGUAGE/English.lng
$name/LANGUAGE/Italiano.bmp
$name/LANGUAGE/Italiano.lng
$name/MASTER/
$name/MASTER/README.txt
$name/README.txt
$name/cx5183-cli
$name/cx5183-network.so
$name/cx5183-openssl.so
$name/cx5183-report.so
$name/cx5183.png
$name/cx5183.svg
$name/install-desktop-entry.sh"
listed=$(tar -tzf "$archive" | sort)
if [ "$listed" != "$(sort <<<"$expected")" ]; then
    echo "package-check: the archive holds other files than expected:" >&2
    diff <(sort <<<"$expected") <(echo "$listed") >&2 || true
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tar -xzf "$archive" -C "$work"
folder="$work/$name"

desktop-file-validate "$folder/CX5183.desktop"

# Every program and module as shipped: full RELRO and stack canaries, and every compile hardened.
bash "$CX_ROOT/tools/hardening-check.sh" --compile-commands "$CX_ROOT/build/compile_commands.json" \
    "$folder/CX5183" "$folder/cx5183-cli" "$folder/Ethernet_Update" "$folder"/cx5183-*.so

answer=$("$folder/cx5183-cli" --version)
[ "$answer" = "CX5183 $version" ] || { echo "package-check: --version says '$answer'" >&2; exit 1; }

# The modules beside the programs: the check judges the known certificates through cx5183-openssl, the
# report is written through cx5183-report.
checked=$("$folder/cx5183-cli" check "$CX_ROOT/tests/data/compiler/worked_example" || true)
if ! grep -q "TLS_Known_Cert.xml: warning: row 1" <<<"$checked" || grep -q "cannot be checked" <<<"$checked"; then
    echo "package-check: cx5183-cli check did not judge the certificates:" >&2
    echo "$checked" >&2
    exit 1
fi
"$folder/cx5183-cli" report "$CX_ROOT/docs/sample/Substation_A" -o "$work/report.pdf" >/dev/null
[ -s "$work/report.pdf" ] || { echo "package-check: cx5183-cli report wrote no PDF" >&2; exit 1; }

# The program runs until it is closed; a few seconds on a virtual display show it starts and makes its
# folders beside itself. Killed by timeout (status 124) is the expected end.
status=0
timeout -k 5 10 xvfb-run -a "$folder/CX5183" >"$work/start.log" 2>&1 || status=$?
if [ "$status" -ne 124 ]; then
    echo "package-check: CX5183 ended with status $status before it was closed:" >&2
    cat "$work/start.log" >&2
    exit 1
fi
[ -d "$folder/PROJECTS" ] || { echo "package-check: CX5183 did not create PROJECTS" >&2; exit 1; }
echo "package-check: $name.tar.gz holds the program folder, which starts and answers --version $version"
