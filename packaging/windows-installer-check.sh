#!/usr/bin/env bash
# windows-installer-check.sh ZIP PACKAGE: installs the installer PACKAGE
# under Wine as a user would, without a window (msiexec /qn), and checks
# that it puts the ZIP's files and the Start-menu shortcut in place and
# lists one entry to remove it; that the window, started by its shortcut,
# writes its files at a click (this needs DISPLAY, and xdotool); that a
# later version installed over it leaves one entry still; and that removing
# it leaves nothing of it.
#
# Wine is run as it is found: WINEPREFIX, WINEDEBUG and the like come from
# the caller, whose prefix this installs into and removes from again.
set -euo pipefail
zip=$(realpath "$1")
msi=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
name="Quorila and Vantor updating"
window_program=QUORILA_VANTOR_LANGUAGE_FILES_UPDATING.exe

failures=0
fail() {
    echo "installer check: $*" >&2
    failures=$((failures + 1))
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && cmake -E tar xf "$zip")
files=$(echo "$scratch"/*/)
files=${files%/}
with_window=OFF
[ -f "$files/$window_program" ] && with_window=ON

# Where Windows puts a user's programs and Start menu, as Unix paths.
windows_folder() { winepath -u "$(wine cmd /c echo "%$1%" </dev/null | tr -d '\r')"; }
installed=$(windows_folder LOCALAPPDATA)/Programs/$name
shortcut=$(windows_folder APPDATA)/Microsoft/Windows/Start\ Menu/Programs/$name.lnk
listed() { wine uninstaller --list </dev/null | tr -d '\r' | grep -F "|||$name" || true; }
entries() { listed | grep -c . || true; }
msiexec() { wine msiexec "$1" "$(winepath -w "$2")" /qn </dev/null; }

check_installed() {
    local version=$1
    [ -d "$installed" ] || { fail "$version: nothing installed in $installed"; return 0; }
    diff <(cd "$files" && ls) <(cd "$installed" && ls) >/dev/null \
        || fail "$version: $installed holds $(cd "$installed" && ls | tr '\n' ' ')"
    local file
    for file in "$files"/*; do
        cmp -s "$file" "$installed/$(basename "$file")" || fail "$version: $(basename "$file") is not the ZIP's"
    done
    if [ "$with_window" = ON ]; then
        [ -f "$shortcut" ] || fail "$version: no shortcut $shortcut"
    fi
    [ "$(entries)" = 1 ] || fail "$version: $(entries) entries in the list of programs to remove, not one"
    local said
    said=$(cd "$installed" && wine ./quorila-vantor-update.exe --version </dev/null | tr -d '\r')
    [[ "$said" == "quorila-vantor-update "* ]] || fail "$version: the installed command line says \"$said\""
}

# Vantor's English pair: a wording carried over, one with é, one new.
write_pair() {
    printf 'File\r\n\r\nCaf\xe9 menu\r\n\r\nNew wording\r\n\r\n' >"$1/Skeleton_Vantor_English_to_another_language.TXT"
    printf 'File\r\nFichier\r\nCaf\xe9 menu\r\nMenu caf\xe9\r\n' >"$1/Vantor_English_to_another_language.TXT"
}
written=(New_Vantor_English_to_another_language.TXT Report_Vantor_English_to_another_language.TXT)

# The installed window, started by its Start-menu shortcut, which starts it
# in the Documents folder: a click on its first button must write there the
# files that the installed command line writes from the same pair. With no
# window manager the client area is the X window, so the button's place in
# the window is an offset in it (the middle of its 665 x 18 at 0, 15).
check_window_click() {
    local documents
    documents=$(realpath "$(windows_folder USERPROFILE)/Documents")
    if [[ "$documents" != "$(realpath "$WINEPREFIX")"/* ]]; then
        fail "the Documents folder is $documents, outside the Wine prefix: not written to"
        return 0
    fi
    if [ -z "${DISPLAY-}" ]; then
        fail "the window needs a display: DISPLAY is not set"
        return 0
    fi
    write_pair "$documents"
    mkdir "$scratch/by-command-line"
    write_pair "$scratch/by-command-line"
    (cd "$scratch/by-command-line" && wine "$installed/quorila-vantor-update.exe" vantor-en </dev/null >/dev/null)

    wine start "$(winepath -w "$shortcut")" </dev/null >/dev/null 2>&1
    local caption="^Quorila and Vantor languages files updating / " window
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "$caption" | head -n 1) || true
    if [ -z "$window" ]; then
        fail "the installed window did not open from its shortcut"
        return 0
    fi
    xdotool mousemove --window "$window" 332 24 click 1
    local file tries
    for ((tries = 0; tries < 300; tries++)); do
        [ -f "$documents/${written[0]}" ] && [ -f "$documents/${written[1]}" ] && break
        sleep 0.1
    done
    for file in "${written[@]}"; do
        cmp -s "$documents/$file" "$scratch/by-command-line/$file" \
            || fail "the click did not write $file as the command line does"
    done
    # Closing the window ends its program.
    wine taskkill /im "$window_program" </dev/null >/dev/null 2>&1 || true
    for ((tries = 0; tries < 300; tries++)); do
        xdotool search --onlyvisible --name "$caption" >/dev/null || break
        sleep 0.1
    done
    if xdotool search --onlyvisible --name "$caption" >/dev/null; then
        fail "the installed window did not close"
    fi
    rm -f "$documents"/*_Vantor_English_to_another_language.TXT "$documents"/Vantor_English_to_another_language.TXT
}

[ "$(entries)" = 0 ] || fail "the program is installed before the check"
msiexec /i "$msi" || fail "msiexec /i $msi failed"
check_installed "the first version"
if [ "$with_window" = ON ]; then
    check_window_click
fi

# The same files as the next version (1.0.1 after 1.0.0): it replaces the
# first, whose entry goes.
version=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ProductVersion\t//p')
IFS=. read -r major minor patch <<<"$version"
later=$scratch/later.msi
bash "$here/windows-msi.sh" "$files" "$major.$minor.$((patch + 1))" "$with_window" "$later"
first=$(listed)
msiexec /i "$later" || fail "msiexec /i of a later version failed"
check_installed "the later version"
[ "$(listed)" != "$first" ] || fail "the entry of the first version is still the one listed"

msiexec /x "$later" || fail "msiexec /x failed"
[ ! -e "$installed" ] || fail "$installed is left after removal"
[ ! -e "$shortcut" ] || fail "$shortcut is left after removal"
[ ! -e "$(dirname "$installed")" ] || [ -n "$(ls -A "$(dirname "$installed")")" ] \
    || fail "an empty $(dirname "$installed") is left after removal"
[ "$(entries)" = 0 ] || fail "an entry is left in the list of programs to remove"
if wine reg query "HKCU\\Software\\$name" </dev/null >/dev/null 2>&1; then
    fail "the registry key HKCU\\Software\\$name is left after removal"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures installer check(s) failed" >&2
    exit 1
fi
echo "installer: installs, upgrades and removes itself under Wine"
