# Installs the Debian packages a command needs, only those that are missing.
# Usage: source tools/deps.sh; vesko_install_packages pkg...
vesko_install_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    if printf '%s\n' "${missing[@]}" | grep -q ':i386$\|^wine32$'; then
        $sudo dpkg --add-architecture i386
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building and running the show needs.
VESKO_BUILD_PACKAGES=(cmake make g++ pkg-config libsdl2-dev libsdl2-mixer-dev libjack-jackd2-dev libgl-dev
    libglu1-mesa-dev libgl1-mesa-dri lame imagemagick fonts-dejavu-core)
# What the tests and tools need on top.
VESKO_TEST_PACKAGES=(googletest libgtest-dev xvfb xauth xdotool x11-utils ffmpeg libstb-dev libbenchmark-dev
    clang libclang-rt-14-dev g++-mingw-w64-i686 wine wine32 zip openbox inotify-tools)
