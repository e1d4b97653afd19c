#!/usr/bin/env bash
# Installs a Debian package of the programs with apt-get, as a user would,
# checks that the programs and their manual pages are found, then purges the
# package and checks that none of its files is left. Run as root, on a
# machine where the package is not installed yet.
#
#   install-and-remove.sh BUILD_DIR PACKAGE
set -euo pipefail

build=$1
deb=$(realpath "$2")
source "$(dirname "$0")/install-checks.sh"
package=$(fact package)
version=$(fact version)
version_label=$(fact version_label)
with_window=$(fact with_window)

installed() { dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; }
if installed; then
    echo "$package is installed already; not replacing it, nor removing it afterwards" >&2
    exit 1
fi

# apt-get speaks only when something goes wrong.
apt_get() {
    local output
    if ! output=$(DEBIAN_FRONTEND=noninteractive apt-get -y "$@" 2>&1); then
        printf '%s\n' "$output" >&2
        fail "apt-get $* failed"
        return 1
    fi
}

apt_get install "$deb" || exit 1
installed || fail "$package is not installed after apt-get install"
mapfile -t files < <(dpkg-query -L "$package")

programs=(quorila-vantor-update)
[ "$with_window" = ON ] && programs+=(quorila-vantor-updating)
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
for program in "${programs[@]}"; do
    [ "$(command -v "$program")" = "/usr/bin/$program" ] || fail "$program is not found as /usr/bin/$program"
    check_version "/usr/bin/$program" "/usr/bin/$program"
    [ "$(man -w "$program")" = "/usr/share/man/man1/$program.1.gz" ] || fail "man does not find the page of $program"
done

apt_get purge "$package" || true
installed && fail "$package is still installed after apt-get purge"
for file in "${files[@]}"; do
    [ -d "$file" ] || [ ! -e "$file" ] || fail "$file is left after apt-get purge"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures install and remove check(s) failed" >&2
    exit 1
fi
echo "installed with apt-get and purged again: all good"
