# Shared by the setup, run and test scripts. Sourced, not run.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev libbenchmark-dev
                qt6-base-dev qt6-serialport-dev qt6-svg-dev qt6-qpa-plugins)
# The validators of the installed files, and dpkg-shlibdeps for cpack -G DEB.
CHECK_PACKAGES=(desktop-file-utils appstream man-db groff-base dpkg-dev file)
RUN_PACKAGES=(xvfb xauth imagemagick fonts-dejavu-core)
# A real serial device server for the TCP port's tests.
TEST_PACKAGES=(ser2net)
# What a screen reader sees: the accessibility bus and its Python client.
A11Y_PACKAGES=(xvfb xauth dbus-daemon at-spi2-core python3-pyatspi)

# Installs the Debian packages that are missing (apt-get update once, then install).
ensure_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# configure_and_build DIR [cmake options...]
configure_and_build() {
    local dir="$1"; shift
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$(nproc)"
}
