# Sourced by scripts/test and scripts/test-windows, after scripts/stages.sh.
# windows_stages JOBS cross-builds the programs and the tests for 64-bit
# Windows with MinGW-w64 (in build-windows/), runs the tests under Wine in a
# prefix of its own, made in a temporary folder and removed at the end, runs
# the table of command-line cases with the Linux program (from
# build-no-window/) and the Windows one, makes the ZIP and the installer,
# runs the ZIP's command line alone, clicks its window, installs, upgrades
# and removes the installer, and runs the window's tests at 96 and at 144
# dots per inch. The console tests and everything that shows a window run on
# a display of Xvfb's, started and stopped here.

windows_stages() {
    local jobs=$1
    trap windows_stop EXIT
    wine_prepare
    stage "windows build" windows_build "$jobs"
    needs "windows build"
    stage "wine prefix" wine_boot
    needs "windows build" "wine prefix"
    test_stage "windows tests" build-windows --timeout 300 -j "$jobs" -LE 'console|display'
    display_start
    stage "xvfb display" display_wait
    needs "wine prefix" "xvfb display"
    on_display stage "wine on the display" wine_restart
    needs "windows build" "wine on the display"
    on_display test_stage "windows console tests" build-windows --timeout 300 -L console
    needs "windows build" "wine on the display"
    on_display stage "window tests, 96 dpi" window_tests
    needs "windows build" "wine prefix"
    stage "command-line cases" bash testing/command_line_cases.sh build-no-window/bin/quorila-vantor-update \
        build-windows/bin/quorila-vantor-update.exe
    needs "windows build" "wine prefix"
    stage "windows zip" windows_zip
    needs "windows zip" "wine on the display"
    on_display stage "zip's window clicked" windows_zip_window
    needs "windows zip" "wine on the display"
    on_display stage "windows installer" windows_installer
    needs "windows build" "wine on the display"
    on_display stage "window tests, 144 dpi" window_tests_at_144_dpi
}

windows_stop() {
    wine_stop
    display_stop
}

windows_build() {
    local jobs=$1
    cmake -S . -B build-no-window -DCMAKE_BUILD_TYPE=Release -DWARNINGS_AS_ERRORS=ON \
        -DQV_BUILD_WINDOW=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
        --no-warn-unused-cli
    cmake --build build-no-window -j "$jobs" --target quorila-vantor-update
    # The window said outright: a folder configured before without it keeps
    # its cached choice otherwise.
    cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
        -DWARNINGS_AS_ERRORS=ON -DQV_BUILD_WINDOW=ON -DQV_UNOPTIMIZED_TEST_PROGRAMS=ON -DQV_PRECOMPILED_TEST_HEADERS=ON
    cmake --build build-windows -j "$jobs"
}

# A prefix of our own, never the user's ~/.wine. No debugging output, and
# none of the add-ons (.NET, a browser engine) that Wine offers to install
# in a new prefix: a console program needs neither. Nor the menu builder,
# which would copy the installer's Start-menu shortcut to this machine's own
# desktop menus. No display either: Wine would open its windows there, and
# without one it shows none; what needs one is given Xvfb's.
#
# Every Wine program starts without address space randomization, through
# launchers put first on PATH (the programs it starts inherit that):
# Debian's Wine has no preloader to keep its fixed areas free, its loader is
# linked at 0x7d000000, and the kernel puts a program's heap anywhere in the
# gigabyte above it. About one start in three thousand, the heap takes the
# page that Wine must map at 0x7ffe0000 for its shared user data, and Wine
# ends with status 1 before the program starts ("failed to map the shared
# user data", an error that WINEDEBUG=-all keeps quiet). Without
# randomization the heap starts right after the loader, far below it.
wine_prepare() {
    WINEPREFIX=$(mktemp -d)
    export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    unset DISPLAY WAYLAND_DISPLAY
    WINE_LAUNCHERS=$(mktemp -d)
    local launcher found
    for launcher in wine wine-stable wine64; do
        found=$(command -v "$launcher") || continue
        printf '#!/bin/sh\nexec setarch "$(uname -m)" --addr-no-randomize %s "$@"\n' "$found" >"$WINE_LAUNCHERS/$launcher"
        chmod +x "$WINE_LAUNCHERS/$launcher"
    done
    export PATH=$WINE_LAUNCHERS:$PATH
}

# Debian's Wine keeps its server's socket in a folder of its own, made in
# TMPDIR and named in the prefix's file "wineserver", which outlives the
# server and the prefix: removed with them, so that runs leave nothing
# behind.
wine_stop() {
    [ -n "${WINEPREFIX-}" ] || return 0
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    local server_folder=
    [ ! -f "$WINEPREFIX/wineserver" ] || server_folder=$(cat "$WINEPREFIX/wineserver")
    case $server_folder in
        wine-*/* | */wine-*/* | '') ;;
        /*/wine-*) rm -rf "$server_folder" ;;
        wine-*) rm -rf "${TMPDIR:-/tmp}/$server_folder" ;;
    esac
    rm -rf "$WINEPREFIX" "$WINE_LAUNCHERS"
}

# One server, kept running until the end, serves every run that follows
# instead of one started and stopped for each test. Wine's first start
# fills the prefix and starts background processes of Wine's own, which
# stay with the server: started here, away from our output, since a test's
# pipe held open by one of them would never end. It is the most costly
# step here on a busy machine.
wine_boot() {
    wineserver -p
    timeout 600 wine wineboot --init </dev/null >/dev/null 2>&1
    # A crash fails its test at once instead of waiting on Wine's dialog.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
    # Wine links the user's Documents, Desktop and the like to this
    # machine's home folder: made folders of the prefix instead, so that
    # what a test writes there stays in the prefix.
    find "$WINEPREFIX/drive_c/users" -mindepth 2 -maxdepth 2 -type l -exec sh -c 'rm "$1" && mkdir "$1"' sh {} \;
}

# Wine's consoles and windows need a display: one of Xvfb's, kept to the
# end and given only to what shows something.
display_start() {
    DISPLAY_NUMBER_FILE=$(mktemp)
    Xvfb -displayfd 3 -nolisten tcp 3>"$DISPLAY_NUMBER_FILE" </dev/null >/dev/null 2>&1 &
    XVFB=$!
}

display_wait() {
    local _
    for _ in $(seq 100); do
        [ -s "$DISPLAY_NUMBER_FILE" ] && return 0
        sleep 0.1
    done
    echo "Xvfb gave no display"
    return 1
}

# on_display COMMAND...: runs the command with Xvfb's display.
on_display() {
    DISPLAY=:$(cat "$DISPLAY_NUMBER_FILE" 2>/dev/null) "$@"
}

# Wine's desktop, made by the tests before without a display, would serve
# those that follow, which then could open no console or window: the
# server is started again, and with it a desktop on the display.
wine_restart() {
    wineserver -k
    wineserver -w
    wineserver -p >/dev/null 2>&1
    wine wineboot </dev/null >/dev/null 2>&1
}

# The window's own tests, in its process: all in one, one at a time, since
# the window of one would take the keyboard from another's, and one start of
# a Wine program on a display costs more than all of them. Its top-level
# windows are left unmanaged there: with no window manager to answer, Wine
# would wait two seconds on each box or window that goes away for one to
# say it is gone.
window_tests() {
    local managed='HKCU\Software\Wine\X11 Driver' status=0
    wine reg add "$managed" /v Managed /d N /f </dev/null >/dev/null 2>&1
    gtest_counts timeout 300 wine build-windows/bin/win32_window_tests.exe || status=$?
    wine reg delete "$managed" /v Managed /f </dev/null >/dev/null 2>&1
    return "$status"
}

# The window at another density, as a screen set to 150 % gives it: Wine
# reads it when its server starts, so the server is started again.
window_tests_at_144_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f </dev/null >/dev/null 2>&1
    wine_restart
    QV_TEST_DPI=144 window_tests
}

display_stop() {
    [ -n "${XVFB-}" ] || return 0
    kill "$XVFB" 2>/dev/null || true
    wait "$XVFB" 2>/dev/null || true
    rm -f "$DISPLAY_NUMBER_FILE"
}

# The ZIP and the installer of scripts/package, from this build: their
# files, and the ZIP's command line run alone, from a folder that holds
# nothing else.
windows_zip() {
    local made zip program version expected
    made=$(bash packaging/windows-package.sh build-windows)
    zip=$(sed -n 1p <<<"$made")
    # Not local: the trap runs after the function has returned.
    unpacked=$(mktemp -d)
    trap 'rm -rf "$unpacked"' EXIT
    (cd "$unpacked" && cmake -E tar xf "$OLDPWD/$zip")
    program=$(echo "$unpacked"/*/quorila-vantor-update.exe)
    version=$(cd "$(dirname "$program")" && wine ./quorila-vantor-update.exe --version </dev/null | tr -d '\r')
    expected=$(build-no-window/bin/quorila-vantor-update --version)
    if [ "$version" != "$expected" ]; then
        echo "the program of $zip says \"$version\", not \"$expected\""
        return 1
    fi
    echo "Made $made; the ZIP's program runs alone under Wine"
}

# made_zip and made_installer: what the stage "windows zip" made.
made_zip() { made_one zip; }
made_installer() { made_one msi; }
made_one() {
    local made=(build-windows/*."$1")
    if [ ${#made[@]} -ne 1 ] || [ ! -f "${made[0]}" ]; then
        echo "not one .$1 in build-windows: ${made[*]}" >&2
        return 1
    fi
    echo "${made[0]}"
}

# The ZIP's window, unpacked alone, clicked with the mouse at its buttons'
# places; its files compared with the Linux command line's.
windows_zip_window() {
    local zip
    zip=$(realpath "$(made_zip)")
    unpacked=$(mktemp -d)
    trap 'rm -rf "$unpacked"' EXIT
    (cd "$unpacked" && cmake -E tar xf "$zip")
    bash testing/windows_window_clicks.sh "$(echo "$unpacked"/*/QUORILA_VANTOR_LANGUAGE_FILES_UPDATING.exe)" \
        build-no-window/bin/quorila-vantor-update
}

# The installer installed, upgraded and removed, the installed window
# clicked.
windows_installer() {
    local zip msi
    zip=$(made_zip)
    msi=$(made_installer)
    bash packaging/windows-installer-check.sh "$zip" "$msi"
}
