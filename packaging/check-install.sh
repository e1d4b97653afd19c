#!/usr/bin/env bash
# Checks that an installation puts every file where a Linux desktop looks for
# it, nothing else, and that the desktop entry, the AppStream file, the
# manual pages and the Debian package pass their validators.
#
#   check-install.sh BUILD_DIR            installs BUILD_DIR twice into a
#                                         temporary folder (with --prefix, and
#                                         with DESTDIR under /usr), checks
#                                         both, then builds the Debian package
#                                         in the temporary folder and checks it
#   check-install.sh BUILD_DIR PACKAGE    checks the Debian package PACKAGE
#                                         built from BUILD_DIR
set -euo pipefail

build=$1
source "$(dirname "$0")/install-checks.sh"
app_id=$(fact app_id)
version=$(fact version)
version_label=$(fact version_label)
release_date=$(fact release_date)
with_window=$(fact with_window)
package=$(fact package)
if [ -z "$app_id" ] || [ -z "$version" ] || [ -z "$version_label" ] || [ -z "$release_date" ] || [ -z "$package" ]; then
    echo "no install facts in $build" >&2
    exit 1
fi

# Runs a validator; any output, not just its status, counts as a failure,
# since groff and man only warn and desktop-file-validate's hints exit 0.
quiet_validator() {
    local output
    if ! output=$("$@" 2>&1) || [ -n "$output" ]; then
        fail "$* reported:"
        printf '%s\n' "$output" >&2
    fi
}

# Runs a validator that prints even when all is well: only its status counts.
validator() {
    local output
    if ! output=$("$@" 2>&1); then
        fail "$* reported:"
        printf '%s\n' "$output" >&2
    fi
}

# man -l prints the page on standard output and its warnings on standard error.
man_warnings() {
    MANPAGER=cat MANWIDTH=80 man --warnings=w -l "$1" >/dev/null
}

check_desktop_entry() {
    local entry=$1
    quiet_validator desktop-file-validate "$entry"
    local line
    for line in "Exec=quorila-vantor-updating %f" "Terminal=false" "Icon=$app_id"; do
        grep -qxF "$line" "$entry" || fail "$entry lacks the line $line"
    done
    # A MimeType line would make the window the handler of what it names: for
    # inode/directory, the default application of every folder on a desktop
    # without a file manager.
    ! grep -q "^MimeType=" "$entry" || fail "$entry claims MIME types: $(grep "^MimeType=" "$entry")"
}

check_metainfo() {
    local metainfo=$1
    validator appstreamcli validate --no-net "$metainfo"
    grep -qF "<project_license>MIT</project_license>" "$metainfo" || fail "$metainfo does not give the MIT licence"
    grep -qF "<release version=\"$version\"" "$metainfo" || fail "$metainfo has no release entry for $version"
    grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
        || fail "$metainfo does not launch $app_id.desktop"
}

# Installed pages are compressed; the build's own copies are not.
check_manual_page() {
    local page=$1
    if [[ "$page" == *.gz ]]; then
        gzip -t "$page" || fail "$page is not a whole gzip file"
    fi
    quiet_validator groff -ww -z -man <(zcat -f "$page")
    quiet_validator man_warnings "$page"
    zcat -f "$page" | grep -q "^\.TH .* \"[a-z-]* $version\"" || fail "$page does not give version $version"
}

# The licence statement, in Debian's machine-readable copyright format.
check_copyright() {
    local copyright=$1
    local line
    for line in "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
        "Files: *" "Copyright: $(sed -n 's/^Copyright (c) //p' "$source/LICENSE")" "License: Expat"; do
        grep -qxF "$line" "$copyright" || fail "$copyright lacks the line $line"
    done
    # The licence's terms, word for word: the field's text, unindented, where
    # " ." stands for an empty line (a blank one would end the field).
    sed -n '/^License: Expat$/,$p' "$copyright" | tail -n +2 \
        | sed -n -e 's/^ \.$//p' -e t -e 's/^ \(.\)/\1/p' >"$scratch/terms"
    sed -n '/^Permission is hereby granted/,$p' "$source/LICENSE" | cmp -s - "$scratch/terms" \
        || fail "$copyright does not carry the terms of LICENSE"
}

check_changelog() {
    local changelog=$1
    gzip -t "$changelog" || fail "$changelog is not a whole gzip file"
    # dpkg-parsechangelog reads a file, not a pipe.
    zcat "$changelog" >"$scratch/changelog"
    local newest
    newest=$(dpkg-parsechangelog --file "$scratch/changelog" --show-field Version) \
        || fail "$changelog is not a Debian changelog"
    [ "$newest" = "$version" ] || fail "$changelog begins with version $newest, not $version"
    local day
    day=$(date -u -d "$(dpkg-parsechangelog --file "$scratch/changelog" --show-field Date)" +%F)
    [ "$day" = "$release_date" ] || fail "$changelog dates version $version $day, not $release_date"
}

check_icon() {
    local icon=$1
    xmllint --noout "$icon" || fail "$icon is not well-formed XML"
    grep -q "<svg" "$icon" || fail "$icon is not an SVG image"
}

# Every file an installation holds, relative to its prefix.
expected_files() {
    echo bin/quorila-vantor-update
    echo share/man/man1/quorila-vantor-update.1.gz
    echo "share/doc/$package/copyright"
    echo "share/doc/$package/changelog.gz"
    if [ "$with_window" = ON ]; then
        echo bin/quorila-vantor-updating
        echo share/man/man1/quorila-vantor-updating.1.gz
        echo "share/applications/$app_id.desktop"
        echo "share/metainfo/$app_id.metainfo.xml"
        echo "share/icons/hicolor/scalable/apps/$app_id.svg"
    fi
}

check_prefix() {
    local prefix=$1
    local failures_before=$failures
    local file
    while read -r file; do
        [ -f "$prefix/$file" ] || fail "missing $prefix/$file"
    done < <(expected_files)
    while read -r file; do
        fail "not expected: $prefix/$file"
    done < <(comm -13 <(expected_files | sort) <(cd "$prefix" && find . -type f -printf '%P\n' | sort))
    # The checks below read the files; the messages above say enough.
    [ "$failures" -eq "$failures_before" ] || return 0

    local program
    for program in quorila-vantor-update $([ "$with_window" = ON ] && echo quorila-vantor-updating); do
        [ -x "$prefix/bin/$program" ] || fail "$prefix/bin/$program is not executable"
        check_version "$prefix/bin/$program" "$program"
    done
    check_manual_page "$prefix/share/man/man1/quorila-vantor-update.1.gz"
    check_copyright "$prefix/share/doc/$package/copyright"
    check_changelog "$prefix/share/doc/$package/changelog.gz"
    if [ "$with_window" = ON ]; then
        check_manual_page "$prefix/share/man/man1/quorila-vantor-updating.1.gz"
        check_desktop_entry "$prefix/share/applications/$app_id.desktop"
        check_metainfo "$prefix/share/metainfo/$app_id.metainfo.xml"
        check_icon "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg"
    fi
}

# Debian's checker, which names what the packaging rules get wrong; its
# warnings fail the check as its errors do. It advises against running as
# root, which says nothing about the package.
run_lintian() {
    local output status=0
    output=$(lintian --fail-on error,warning "$1" 2>&1) || status=$?
    output=$(grep -vxF "running with root privileges is not recommended!" <<<"$output" || true)
    if [ "$status" -ne 0 ] || [ -n "$output" ]; then
        fail "lintian $1 reported:"
        printf '%s\n' "$output" >&2
    fi
}

check_package() {
    local deb=$1
    field() { dpkg-deb --field "$deb" "$1"; }
    [ "$(field Package)" = "$package" ] || fail "package name $(field Package), not $package"
    [ "$(field Version)" = "$version" ] || fail "package version $(field Version), not $version"
    [[ "$(field Maintainer)" == *"<maintainers@"*">" ]] || fail "maintainer $(field Maintainer) is not the project's address"
    local depends
    depends=$(field Depends)
    # libc6 comes only from dpkg-shlibdeps, the others only from the window:
    # the command line carries its C++ runtime.
    local required=(libc6)
    [ "$with_window" = ON ] && required+=(libstdc++6 libqt6widgets6 fonts-dejavu-extra qt6-qpa-plugins)
    local needed
    for needed in "${required[@]}"; do
        [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] \
            || fail "Depends lacks $needed: $depends"
    done
    run_lintian "$deb"

    local unpacked=$scratch/unpacked
    rm -rf "$unpacked"
    dpkg-deb --extract "$deb" "$unpacked"
    check_prefix "$unpacked/usr"
    if [ "$with_window" = ON ]; then
        validator appstreamcli validate-tree --no-net "$unpacked"
    fi
}

source=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
runtime=$scratch/runtime
mkdir -m 700 "$runtime"

if [ $# -ge 2 ]; then
    check_package "$2"
else
    cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
    check_prefix "$scratch/prefix"
    DESTDIR="$scratch/destdir" cmake --install "$build" --prefix /usr >/dev/null
    check_prefix "$scratch/destdir/usr"
    if [ "$with_window" = ON ]; then
        validator appstreamcli validate-tree --no-net "$scratch/destdir"
    else
        # The desktop files are not installed without the window; they are
        # still checked as the build wrote them.
        data=$build/packaging/data
        check_desktop_entry "$data/$app_id.desktop"
        check_metainfo "$data/$app_id.metainfo.xml"
        check_icon "$data/$app_id.svg"
        check_manual_page "$data/quorila-vantor-updating.1"
    fi
    # The package as scripts/package makes it, from this build, with the same
    # umask.
    umask 022
    if output=$(cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" 2>&1); then
        check_package "$(echo "$scratch/package/"*.deb)"
    else
        fail "cpack could not build the package:"
        printf '%s\n' "$output" >&2
    fi
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures install check(s) failed" >&2
    exit 1
fi
echo "install layout, validators and lintian: all good"
