#!/usr/bin/env bash
# Checks that an installation puts every file where a Linux desktop looks for
# it, nothing else, and that the desktop entry, the AppStream file and the
# manual pages pass their validators.
#
#   check-install.sh BUILD_DIR            installs BUILD_DIR twice into a
#                                         temporary folder (with --prefix, and
#                                         with DESTDIR under /usr), checks both
#   check-install.sh BUILD_DIR ROOT       checks ROOT/usr, for instance an
#                                         unpacked Debian package
set -euo pipefail

build=$1
fact() { sed -n "s/^$1=//p" "$build/packaging/install-facts"; }
app_id=$(fact app_id)
version=$(fact version)
with_window=$(fact with_window)
if [ -z "$app_id" ] || [ -z "$version" ]; then
    echo "no install facts in $build" >&2
    exit 1
fi

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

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
    for line in "Exec=quorila-vantor-updating %f" "MimeType=inode/directory;" "Terminal=false" "Icon=$app_id"; do
        grep -qxF "$line" "$entry" || fail "$entry lacks the line $line"
    done
}

check_metainfo() {
    local metainfo=$1
    validator appstreamcli validate --no-net "$metainfo"
    grep -qF "<release version=\"$version\"" "$metainfo" || fail "$metainfo has no release entry for $version"
    grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
        || fail "$metainfo does not launch $app_id.desktop"
}

check_manual_page() {
    local page=$1
    quiet_validator groff -ww -z -man "$page"
    quiet_validator man_warnings "$page"
    grep -q "^\.TH .* \"[a-z-]* $version\"" "$page" || fail "$page does not give version $version"
}

check_icon() {
    local icon=$1
    xmllint --noout "$icon" || fail "$icon is not well-formed XML"
    grep -q "<svg" "$icon" || fail "$icon is not an SVG image"
}

# Every file an installation holds, relative to its prefix.
expected_files() {
    echo bin/quorila-vantor-update
    echo share/man/man1/quorila-vantor-update.1
    if [ "$with_window" = ON ]; then
        echo bin/quorila-vantor-updating
        echo share/man/man1/quorila-vantor-updating.1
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

    local program shown
    for program in quorila-vantor-update $([ "$with_window" = ON ] && echo quorila-vantor-updating); do
        [ -x "$prefix/bin/$program" ] || fail "$prefix/bin/$program is not executable"
        # offscreen: the window must answer --version without a display, and
        # a runtime folder of its own keeps Qt from warning about a missing one.
        shown=$(QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$runtime "$prefix/bin/$program" --version) || true
        grep -qwF "$version" <<<"$shown" || fail "$program --version says \"$shown\", not version $version"
    done
    check_manual_page "$prefix/share/man/man1/quorila-vantor-update.1"
    if [ "$with_window" = ON ]; then
        check_manual_page "$prefix/share/man/man1/quorila-vantor-updating.1"
        check_desktop_entry "$prefix/share/applications/$app_id.desktop"
        check_metainfo "$prefix/share/metainfo/$app_id.metainfo.xml"
        check_icon "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg"
    fi
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
runtime=$scratch/runtime
mkdir -m 700 "$runtime"

if [ $# -ge 2 ]; then
    check_prefix "$2/usr"
    if [ "$with_window" = ON ]; then
        validator appstreamcli validate-tree --no-net "$2"
    fi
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
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures install check(s) failed" >&2
    exit 1
fi
echo "install layout and validators: all good"
