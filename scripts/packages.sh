# Sourced by the other scripts. need_packages PKG... installs what is
# missing: as root with apt-get, otherwise it prints the line to run and
# stops.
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
        echo "Missing packages. Install them with:" >&2
        echo "  sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
}

# The packages that building and testing need.
BUILD_PACKAGES=(cmake g++ make libgtest-dev googletest)

# The packages that scripts/bench needs: the build tools, Google Benchmark,
# gettext's msgmerge to compare with and GNU time for peak memory.
BENCH_PACKAGES=(cmake g++ make libbenchmark-dev gettext time)
