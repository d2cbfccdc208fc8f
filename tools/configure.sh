# How ./play and ./test configure their build folders, in one place so that a folder one of
# them configured is reconfigured in full by the other: every option either command relies on
# is set here, whatever an earlier run left in the folder's cache.
# Usage: source tools/configure.sh; vesko_configure_play build

VESKO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# vesko_configure_linux DIR TESTS SANITIZE: the Linux build, with every option set. With tests,
# a part that cannot be built stops the configuration instead of quietly taking its tests away.
vesko_configure_linux() {
    cmake -S "$VESKO_ROOT" -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESKO_TESTS="$2" -DVESKO_SANITIZE="$3" \
        -DVESKO_REQUIRE_ALL="$2"
}

# ./play: the show and the tools that make its data, no tests (it installs no test framework);
# vesko-capture is built where stb is installed.
vesko_configure_play() { vesko_configure_linux "$1" OFF OFF; }
# ./test: everything, tests included; then the same with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer.
vesko_configure_test() { vesko_configure_linux "$1" ON OFF; }
vesko_configure_sanitize() { vesko_configure_linux "$1" ON ON; }

# vesko_configure_win32 DIR HOST_BUILD_DIR: the 32-bit Windows cross build with its tests under
# Wine, taking its data and the Linux halves of its comparisons from the Linux build.
vesko_configure_win32() {
    cmake -S "$VESKO_ROOT" -B "$1" -DCMAKE_TOOLCHAIN_FILE="$VESKO_ROOT/cmake/i686-w64-mingw32.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESKO_TESTS=ON -DVESKO_HOST_BUILD_DIR="$2" \
        -DVESKO_DATA_DIR="$2/data"
}

# vesko_configure_web DIR HOST_BUILD_DIR: the page, built with Emscripten, with its tests in
# Chromium, Firefox and WebKit, taking its data and the reference frames from the Linux build; the
# tests' npm packages (puppeteer-core, selenium-webdriver) go into DIR/node.
vesko_configure_web() {
    emcmake cmake -S "$VESKO_ROOT" -B "$1" -DCMAKE_BUILD_TYPE=Release -DVESKO_TESTS=ON -DVESKO_HOST_BUILD_DIR="$2" \
        -DVESKO_DATA_DIR="$2/data" &&
        mkdir -p "$1/node" &&
        cp "$VESKO_ROOT/tests/web/package.json" "$VESKO_ROOT/tests/web/package-lock.json" "$1/node/" &&
        npm ci --prefix "$1/node" --no-audit --no-fund --loglevel=error $(vesko_npm_cafile)
}

# npm trusts only the authorities built into Node.js; a network that adds its own (a company's
# proxy) has it in the system's list, so npm is given that list where there is one.
vesko_npm_cafile() {
    [ ! -f /etc/ssl/certs/ca-certificates.crt ] || echo --cafile=/etc/ssl/certs/ca-certificates.crt
}
