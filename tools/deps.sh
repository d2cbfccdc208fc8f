# The Debian packages the two commands and the benchmarks use, and their installer.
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

# Building and running the show, and making its data: ImageMagick draws the pictures' text with
# DejaVu Sans (plain and bold in fonts-dejavu-core, bold oblique in fonts-dejavu-extra), lame
# encodes the music; stb_truetype (libstb-dev) rasterises DejaVu Sans into the program for the
# message boxes it draws itself where the X server has no fonts for SDL's.
VESKO_BUILD_PACKAGES=(cmake make g++ pkg-config libsdl2-dev libsdl2-mixer-dev libjack-jackd2-dev libgl-dev
    libglu1-mesa-dev libgl1-mesa-dri lame imagemagick fonts-dejavu-core fonts-dejavu-extra libstb-dev)

# The video of the show when there is no display: vesko-capture writes PNGs with stb and
# hands the frames to ffmpeg.
VESKO_CAPTURE_PACKAGES=(ffmpeg libstb-dev)

# Every test on top: GoogleTest and Google Benchmark; Xvfb, xauth, xdotool, xwininfo/xprop
# (x11-utils), openbox and inotifywait for the program under X; ffmpeg/ffprobe for the video;
# clang and its sanitizer runtime for the fuzzer; the mingw-w64 cross compiler (with its objdump),
# zip and unzip for the Windows archive; Wine with the 32-bit GL libraries it draws through
# (only recommended by wine32, so never installed by --no-install-recommends) and the 32-bit ALSA
# plugins (PulseAudio, for the page's tests, hooks the system's ALSA configuration with a module
# of its own: without the 32-bit one Wine's ALSA reads no configuration and opens no device,
# not even the null device the Wine tests play into); mmdebstrap for
# the new Debian roots the Linux archive and the Debian package are tried in, and mount (not in a
# minimal Debian) to give them /proc; dpkg-dev (dpkg-shlibdeps) to make the Debian package and
# lintian to check it; icoutils (wrestool) to read the Windows program's icon and version.
VESKO_TEST_PACKAGES=("${VESKO_CAPTURE_PACKAGES[@]}" googletest libgtest-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils openbox inotify-tools
    clang libclang-rt-14-dev g++-mingw-w64-i686 zip unzip
    wine wine32 libgl1:i386 libgl1-mesa-dri:i386 libasound2-plugins:i386 mmdebstrap mount
    dpkg-dev lintian icoutils)

# The web page: Emscripten builds it; its tests play it in the three engines Debian has: Chromium
# (headless), Firefox ESR and WebKitGTK's MiniBrowser (from libwebkit2gtk-4.1-0, driven through
# webkit2gtk-driver), those two under Xvfb with a PulseAudio sink that plays into nothing. Their
# npm packages come from the npm registry (tools/configure.sh), through npm: Debian's, unless a
# Node.js from elsewhere brought its own (Debian's npm cannot go beside that one).
VESKO_WEB_PACKAGES=(emscripten chromium firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0 pulseaudio xvfb)
vesko_web_packages() {
    local packages=("${VESKO_WEB_PACKAGES[@]}")
    command -v npm >/dev/null || packages+=(npm)
    printf '%s\n' "${packages[@]}"
}

# The benchmark scripts (bench/show/*.sh) on top of the build: Xvfb, Python for their summaries,
# procps (free), GNU time, valgrind's callgrind, perf and apitrace's glretrace.
VESKO_BENCH_PACKAGES=(xvfb xauth python3 procps time valgrind linux-perf apitrace)
