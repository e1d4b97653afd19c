# Sourced by the other scripts. need_packages PKG... installs what is
# missing: as root with apt-get, otherwise it prints the lines to run, as
# root or with sudo, and stops.
need_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
    else
        # Many Debian machines have no sudo: root's own line comes first.
        echo "Missing packages. Install them:" >&2
        echo "  as root: apt-get install ${missing[*]}" >&2
        echo "  or: sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
}

# The window: Qt Widgets and Qt Test, the offscreen platform plugin its tests
# and the install check run on, and the condensed sans serif that stands in
# for the window's font, so that the bold captions fit their buttons (see
# ui/window_font.cpp).
UI_PACKAGES=(qt6-base-dev qt6-qpa-plugins fonts-dejavu-extra)

# The packages that building and testing need; the second line holds the
# validators of the install check (desktop entry, AppStream file, manual
# pages, icon), and the compiler cache that scripts/test shares between two
# of its builds.
BUILD_PACKAGES=(cmake g++ make libgtest-dev googletest libbenchmark-dev "${UI_PACKAGES[@]}"
    desktop-file-utils appstream groff-base man-db libxml2-utils ccache)

# What building and checking the Debian package needs on top, in
# scripts/package and in the install check that scripts/test runs:
# dpkg-shlibdeps reads the programs with file and finds their libraries
# through dpkg-dev, and lintian checks the package.
PACKAGE_PACKAGES=(file dpkg-dev lintian)

# The command line and the window for Windows: Debian's MinGW-w64 cross
# compiler with the POSIX threads model (the one the C++ standard library's
# threads need) and its windres for the window's resources; GoogleTest is
# built for that target from the sources of the googletest package; the
# window's icon is drawn from the SVG one (rsvg-convert) into an .ico
# (icotool); wixl makes the installer and msitools' msiinfo reads it back.
# Wine runs the programs and their tests; its consoles and windows are
# shown on a display of Xvfb's, where xdotool clicks as a user would.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest librsvg2-bin icoutils wixl msitools)
WINE_PACKAGES=(wine wine64 xvfb xdotool)

# What scripts/screenshot needs on top for the Windows window: xwd to take
# the window off the display, netpbm to make a PNG of it.
SCREENSHOT_PACKAGES=(x11-apps netpbm)

# Clang and its sanitizer and libFuzzer runtimes, for the sanitized test
# build and the fuzz targets.
CLANG_PACKAGES=(clang-14 libclang-rt-14-dev)
CLANG_CXX=clang++-14

# The packages that scripts/bench needs on top: Google Benchmark, gettext's
# msgmerge to compare with and GNU time for peak memory.
BENCH_PACKAGES=(libbenchmark-dev gettext time)

# What scripts/suggestion-quality needs on top of building: Python for the
# measure and gettext's msgmerge to compare with.
QUALITY_PACKAGES=(python3 gettext)
