# Debian packages the Configurator needs to build, run and test, and the helpers that configure and
# build it; sourced by the scripts in tools/.
CX_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins
    libpugixml-dev libcsv-dev libssl-dev libbenchmark-dev
    libgl-dev fonts-dejavu-core qt6-translations-l10n
    poppler-utils
    ccache lld
)
# What the packaged program needs on a user's Debian machine (README.txt of the package names them).
CX_RUNTIME_PACKAGES=(libqt6widgets6 libqt6network6 libpugixml1v5 libcsv3 libssl3 fonts-dejavu-core qt6-translations-l10n)
# The package check (tools/package-check.sh): a virtual display, the desktop entry's validator, and
# readelf and python3 for the hardening check.
CX_PACKAGE_CHECK_PACKAGES=(xvfb xauth desktop-file-utils binutils python3)
# The syntax check of the Windows code (tools/windows-syntax-check.sh): the MinGW-w64 cross-compiler.
CX_WINDOWS_CHECK_PACKAGES=(g++-mingw-w64-x86-64-posix)
# The fuzz targets (tools/fuzz.sh): clang 14 and its libFuzzer runtime.
CX_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
# The benchmarks' table (tools/bench.sh).
CX_BENCH_PACKAGES=(python3)
# The source checks (tools/tidy.sh, tools/format-check.sh).
CX_CHECK_PACKAGES=(clang-tidy clang-format)

CX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Installs whatever of the given packages is missing; quick when nothing is.
cx_install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing Debian packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures the build folder $1 with the CMake settings that follow (-DNAME=VALUE): all of them the
# first time, later those of our own options (CX5183_*) that its cache holds otherwise, so a changed
# option takes effect in a folder that is already there. CX5183_WERROR=ON in the environment (as CI
# sets it) joins the settings and makes every compiler warning an error; CX5183_UNITY=ON (CI too)
# compiles in unity batches, which suits a build from a clean folder, and CX5183_LINE_TABLES=ON (CI too)
# keeps line tables only of the debug information, and CX5183_CCACHE=OFF (CI too) compiles without
# ccache. A setting the caller gives wins over the environment's.
cx_configure() {
    local dir="$1"
    shift
    local settings=("$@")
    local name
    for name in CX5183_WERROR CX5183_UNITY CX5183_LINE_TABLES CX5183_CCACHE; do
        [[ -n "${!name:-}" && " ${settings[*]} " != *" -D$name="* ]] && settings+=("-D$name=${!name}")
    done
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$CX_ROOT" -B "$dir" -G Ninja "${settings[@]}"
        return
    fi
    local changed=()
    local setting
    for setting in "${settings[@]}"; do
        case "$setting" in
            -DCX5183_*=*)
                name="${setting#-D}"
                name="${name%%=*}"
                grep -qix "$name:[a-z]*=${setting#*=}" "$dir/CMakeCache.txt" || changed+=("$setting")
                ;;
        esac
    done
    if [ ${#changed[@]} -gt 0 ]; then
        cmake -S "$CX_ROOT" -B "$dir" "${changed[@]}"
    fi
}

# Configures (see cx_configure) and builds the tree in build/.
cx_build() {
    cx_configure "$CX_ROOT/build"
    cmake --build "$CX_ROOT/build" -j "$(nproc)"
}
