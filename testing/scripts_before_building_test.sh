#!/usr/bin/env bash
# What the scripts do before the programs run: scripts/run with and without
# a display (what it builds, the programs it names, the window it opens),
# and the install lines of need_packages for root and for another user.
# apt-get, cmake and id are stand-ins that only note their calls (cmake
# makes each program it is asked to build a script that says it ran), so
# that a broken check installs and builds nothing.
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
printf '#!/bin/sh\necho "apt-get $*" >>"%s"\n' "$calls" >"$stand_ins/apt-get"
cat >"$stand_ins/cmake" <<STAND_IN
#!/bin/sh
echo "cmake \$*" >>"$calls"
[ "\$1" = --build ] || exit 0
folder=\$2
while [ \$# -gt 0 ] && [ "\$1" != --target ]; do shift; done
shift
mkdir -p "\$folder/bin"
for target in "\$@"; do
    printf '#!/bin/sh\necho "%s ran in \$(pwd) with: \$*"\n' "\$target" >"\$folder/bin/\$target"
    chmod +x "\$folder/bin/\$target"
done
STAND_IN
# id -u answers what the case asks for.
printf '#!/bin/sh\necho "$QV_TEST_UID"\n' >"$stand_ins/id"
chmod +x "$stand_ins"/*

# scripts/run from a copy whose need_packages only notes its call.
copy=$scratch/copy
mkdir -p "$copy/scripts"
cp "$source/scripts/run" "$copy/scripts/run"
printf 'need_packages() { echo "need_packages $*" >>"%s"; }\nBUILD_PACKAGES=(a-package)\n' "$calls" \
    >"$copy/scripts/packages.sh"
caller=$scratch/caller
mkdir "$caller"

no_display="scripts/run: no display (DISPLAY and WAYLAND_DISPLAY are unset): the window needs a desktop session; the command line, quorila-vantor-update, works without one"
named="The command line: $copy/build/bin/quorila-vantor-update"
window="The window: $copy/build/bin/quorila-vantor-updating"
opened="quorila-vantor-updating ran in $caller with: some folder"
configured="need_packages a-package\ncmake -S . -B build -DCMAKE_BUILD_TYPE=Release"
# JOBS caps the build, as in every script.
built="cmake --build build -j 3 --target quorila-vantor-update"

# name | DISPLAY | WAYLAND_DISPLAY (- for unset) | status | output of both
# streams (\n between lines) | calls
while IFS='|' read -r name display wayland status expected expected_calls; do
    environment=(-u DISPLAY -u WAYLAND_DISPLAY JOBS=3)
    [ "$display" = - ] || environment+=("DISPLAY=$display")
    [ "$wayland" = - ] || environment+=("WAYLAND_DISPLAY=$wayland")
    rm -rf "$calls" "$copy/build"
    shown=0
    said=$(cd "$caller" && env "${environment[@]}" PATH="$stand_ins:$PATH" bash "$copy/scripts/run" "some folder" 2>&1) \
        || shown=$?
    [ "$shown" = "$status" ] || fail "run, $name: status $shown, not $status"
    [ "$said" = "$(printf '%b' "$expected")" ] || fail "run, $name: said \"$said\""
    [ "$(cat "$calls" 2>/dev/null)" = "$(printf '%b' "$expected_calls")" ] || fail "run, $name: called \"$(cat "$calls" 2>/dev/null)\""
done <<CASES
neither|-|-|1|$named\n$no_display|$configured\n$built
both empty|||1|$named\n$no_display|$configured\n$built
X11|:0|-|0|$named\n$window\n$opened|$configured\n$built quorila-vantor-updating
Wayland|-|wayland-0|0|$named\n$window\n$opened|$configured\n$built quorila-vantor-updating
CASES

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
