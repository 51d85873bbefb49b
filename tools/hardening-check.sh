#!/usr/bin/env bash
# Fails unless every ELF file named is hardened as cmake/Hardening.cmake builds it: full RELRO (a
# GNU_RELRO segment and every symbol bound at start, BIND_NOW) and stack canaries (a call of
# __stack_chk_fail). With --compile-commands FILE it also fails unless every compile of src/ in that
# compile_commands.json asks for canaries, control-flow protection, checked C library calls and checked
# format strings.
#   bash tools/hardening-check.sh [--compile-commands FILE] ELF_FILE...
set -euo pipefail

failed=0
fault() {
    echo "hardening-check: $*" >&2
    failed=1
}

commands=""
if [ "${1:-}" = --compile-commands ]; then
    commands="$2"
    shift 2
fi

for file in "$@"; do
    dynamic=$(readelf -d -W "$file")
    grep -qE 'BIND_NOW|FLAGS_1.*\bNOW\b' <<<"$dynamic" || fault "$file: not bound at start (no BIND_NOW)"
    # Read whole first: grep -q would end the pipe early, and pipefail would count that as a failure.
    segments=$(readelf -l -W "$file")
    symbols=$(readelf --dyn-syms -W "$file")
    grep -q GNU_RELRO <<<"$segments" || fault "$file: no read-only relocations (no GNU_RELRO)"
    grep -q '__stack_chk_fail' <<<"$symbols" || fault "$file: no stack protector"
done

if [ -n "$commands" ]; then
    # One compile a line: the file's path, then its command.
    compiles=$(python3 -c '
import json, sys
for entry in json.load(open(sys.argv[1])):
    print(entry["file"], entry.get("command", " ".join(entry.get("arguments", []))))
' "$commands" | grep -E '^[^ ]*/src/[^ ]*\.cpp ' || true)
    [ -n "$compiles" ] || fault "$commands: no compile of src/"
    for flag in -fstack-protector-strong -fcf-protection -D_FORTIFY_SOURCE= -Wformat=2; do
        missing=$(grep -vF -- " $flag" <<<"$compiles" | cut -d' ' -f1 || true)
        [ -z "$missing" ] || fault "compiled without $flag: $(head -3 <<<"$missing" | tr '\n' ' ')"
    done
fi

[ "$failed" -eq 0 ] || exit 1
echo "hardening-check: $# binaries with full RELRO and stack protector${commands:+, every compile of src/ hardened}"
