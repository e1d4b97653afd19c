#!/usr/bin/env bash
# What the scripts say before they install or build anything: scripts/run
# without a display, and the install lines of need_packages for root and for
# another user. apt-get, cmake and id are stand-ins that only note their
# calls, so that a broken check installs and builds nothing.
#
#   scripts_before_building_test.sh SOURCE_DIR
set -euo pipefail

source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

stand_ins=$scratch/bin
calls=$scratch/calls
mkdir "$stand_ins"
for program in apt-get cmake; do
    printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$program" "$calls" >"$stand_ins/$program"
done
# id -u answers what the case asks for.
printf '#!/bin/sh\necho "$QV_TEST_UID"\n' >"$stand_ins/id"
chmod +x "$stand_ins"/*

# scripts/run from a copy whose need_packages only says it was reached.
copy=$scratch/copy
mkdir -p "$copy/scripts"
cp "$source/scripts/run" "$copy/scripts/run"
printf 'need_packages() { echo "need_packages reached" >&2; exit 3; }\nBUILD_PACKAGES=()\n' \
    >"$copy/scripts/packages.sh"

no_display="scripts/run: no display (DISPLAY and WAYLAND_DISPLAY are unset): the window needs a desktop session; the command line, quorila-vantor-update, works without one"

# name | DISPLAY | WAYLAND_DISPLAY (- for unset) | status | standard error
while IFS='|' read -r name display wayland status expected; do
    environment=(-u DISPLAY -u WAYLAND_DISPLAY)
    [ "$display" = - ] || environment+=("DISPLAY=$display")
    [ "$wayland" = - ] || environment+=("WAYLAND_DISPLAY=$wayland")
    rm -f "$calls"
    shown=0
    err=$(env "${environment[@]}" PATH="$stand_ins:$PATH" bash "$copy/scripts/run" 2>&1 >/dev/null) || shown=$?
    [ "$shown" = "$status" ] || fail "run, $name: status $shown, not $status"
    [ "$err" = "$expected" ] || fail "run, $name: said \"$err\", not \"$expected\""
    [ ! -e "$calls" ] || fail "run, $name: called $(cat "$calls")"
done <<EOF
neither|-|-|1|$no_display
both empty|||1|$no_display
X11|:0|-|3|need_packages reached
Wayland|-|wayland-0|3|need_packages reached
EOF

# need_packages from the real packages.sh. bash is installed wherever the
# test runs; the other names are nowhere.
missing="qv-no-such-package-a qv-no-such-package-b"
# name | uid | packages | status | standard error (\n between lines) | calls
while IFS='|' read -r name uid packages status expected expected_calls; do
    rm -f "$calls"
    shown=0
    # shellcheck disable=SC2086 # the packages are words
    err=$(QV_TEST_UID=$uid PATH="$stand_ins:$PATH" bash -c '. "$1/scripts/packages.sh"; shift; need_packages "$@"' \
        _ "$source" $packages 2>&1 >/dev/null) || shown=$?
    [ "$shown" = "$status" ] || fail "need_packages, $name: status $shown, not $status"
    [ "$err" = "$(printf '%b' "$expected")" ] || fail "need_packages, $name: said \"$err\""
    [ "$(cat "$calls" 2>/dev/null)" = "$(printf '%b' "$expected_calls")" ] \
        || fail "need_packages, $name: called \"$(cat "$calls" 2>/dev/null)\", not \"$expected_calls\""
done <<EOF
nothing missing, not root|1000|bash|0||
missing, not root|1000|bash $missing|1|Missing packages. Install them:\n  as root: apt-get install $missing\n  or: sudo apt-get install $missing|
missing, root|0|bash $missing|0||apt-get update\napt-get install -y $missing
EOF

if [ "$failures" -ne 0 ]; then
    echo "$failures script check(s) failed" >&2
    exit 1
fi
echo "scripts before building: all good"
