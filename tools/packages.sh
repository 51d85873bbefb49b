# Debian packages the Configurator needs to build, run and test; sourced by start.sh and test.sh.
CX_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins
    libpugixml-dev libbenchmark-dev
    libgl-dev fonts-dejavu-core
)
# The fuzz targets (tools/fuzz.sh): clang 14 and its libFuzzer runtime.
CX_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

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

# Configures (once) and builds the tree in build/.
cx_build() {
    local root
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    if [ ! -f "$root/build/build.ninja" ]; then
        cmake -S "$root" -B "$root/build" -G Ninja
    fi
    cmake --build "$root/build" -j "$(nproc)"
}
