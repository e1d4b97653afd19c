#!/usr/bin/env bash
# windows_window_clicks.sh WINDOW LINUX_PROGRAM: the Windows window WINDOW
# (an .exe) used as a translator would, under Wine, on the X display of
# DISPLAY: started in a folder of sample files, its four buttons clicked
# with the mouse at their places, the files it leaves compared byte for byte
# with those the Linux command line LINUX_PROGRAM writes from the same
# files; then a click with the skeleton missing, whose two boxes are found
# and closed; then the window closed, which ends its program and leaves
# nothing beside the files.
#
# Wine is run as it is found: WINEPREFIX, WINEDEBUG and the like come from
# the caller. With no window manager the client area is the X window of a
# Wine window, so the places of the controls are offsets in it.
set -euo pipefail
window_program=$(realpath "$1")
linux_program=$(realpath "$2")

failures=0
fail() {
    echo "window clicks: $*" >&2
    failures=$((failures + 1))
}

scratch=$(mktemp -d)
program_pid=
stop() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap stop EXIT

# Each button's command (its control, as the command line takes it), the
# top of the button and the files it writes, the English-named ones first.
controls=(Vantor_updating Quorila_updating MIS_A_JOUR_VANTOR Mise_a_jour_Quorila)
tops=(15 35 55 75)
new_files=(New_Vantor_English_to_another_language.TXT New_Quorila_English_to_another_language.TXT
    Nouveau_Vantor_français_vers_autre_langue.TXT Nouveau_Quorila_français_vers_autre_langue.TXT)
reports=(Report_Vantor_English_to_another_language.TXT Report_Quorila_English_to_another_language.TXT
    Rapport_Vantor_français_vers_autre_langue.TXT Rapport_Quorila_français_vers_autre_langue.TXT)
skeletons=(Skeleton_Vantor_English_to_another_language.TXT Skeleton_Quorila_English_to_another_language.TXT
    Squelette_Vantor_français_vers_autre_langue.TXT Squelette_Quorila_français_vers_autre_langue.TXT)
olds=(Vantor_English_to_another_language.TXT Quorila_English_to_another_language.TXT
    Vantor_français_vers_autre_langue.TXT Quorila_français_vers_autre_langue.TXT)

# A pair of files per row, Windows-1252 and CR LF: wordings carried over,
# one with é, one translated twice, one new.
write_samples() {
    local k
    for k in 0 1 2 3; do
        printf 'File\r\n\r\nCaf\xe9 menu\r\n\r\nClose\r\n\r\nNew %s\r\n\r\n' "${controls[k]}" >"$1/${skeletons[k]}"
        printf 'File\r\nDatei %s\r\nCaf\xe9 menu\r\nMen\xfc\r\nClose\r\nSchlie\xdfen\r\nClose\r\nZu\r\n' \
            "${controls[k]}" >"$1/${olds[k]}"
    done
}
mkdir "$scratch/window" "$scratch/linux"
write_samples "$scratch/window"
write_samples "$scratch/linux"
for control in "${controls[@]}"; do
    (cd "$scratch/linux" && "$linux_program" "$control" >/dev/null)
done

# wait_for CONDITION...: up to 30 seconds for the command to succeed.
wait_for() {
    local tries
    for ((tries = 0; tries < 300; tries++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
both_written() { [ -f "$scratch/window/$1" ] && [ -f "$scratch/window/$2" ]; }
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }

(cd "$scratch/window" && exec wine "$window_program" </dev/null >/dev/null 2>&1) &
program_pid=$!
caption="^Quorila and Vantor languages files updating / "
window=$(timeout 60 xdotool search --sync --onlyvisible --name "$caption" 2>/dev/null | head -n 1) || true
if [ -z "$window" ]; then
    echo "window clicks: the window did not open" >&2
    exit 1
fi

# The middle of each 665-pixel button, in the order the window shows them.
for k in 0 1 2 3; do
    xdotool mousemove --window "$window" 332 $((tops[k] + 9)) click 1
    if ! wait_for both_written "${new_files[k]}" "${reports[k]}"; then
        fail "a click on ${controls[k]} wrote no ${new_files[k]} and ${reports[k]}"
        continue
    fi
done
# Every file is whole once the last is there: one run at a time.
sleep 0.5
for k in 0 1 2 3; do
    for file in "${new_files[k]}" "${reports[k]}"; do
        cmp -s "$scratch/window/$file" "$scratch/linux/$file" \
            || fail "the click on ${controls[k]} wrote $file otherwise than the Linux command line"
    done
done

# The skeleton missing: its two boxes, one after the other, each closed
# with Enter, and nothing written.
rm "$scratch/window/${skeletons[0]}" "$scratch/window/${new_files[0]}" "$scratch/window/${reports[0]}"
xdotool mousemove --window "$window" 332 $((tops[0] + 9)) click 1
for box_number in 1 2; do
    box=$(wait_for visible "^Error / Erreur$" >/dev/null && visible "^Error / Erreur$") || true
    if [ -z "$box" ]; then
        fail "box $box_number of the click with the skeleton missing did not show"
        break
    fi
    xdotool windowfocus "$box" 2>/dev/null || true
    xdotool key --window "$box" Return
    wait_for sh -c "! xdotool search --onlyvisible --name '^Error / Erreur$' | grep -qx '$box'" \
        || fail "box $box_number did not close"
done
[ ! -e "$scratch/window/${new_files[0]}" ] || fail "the click with the skeleton missing wrote ${new_files[0]}"

# Closed, its program ends and leaves nothing beside the files.
xdotool windowfocus "$window" 2>/dev/null || true
xdotool key --window "$window" alt+F4
ended=no
for ((tries = 0; tries < 300; tries++)); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        ended=yes
        break
    fi
    sleep 0.1
done
if [ "$ended" = yes ]; then
    program_pid=
else
    fail "closing the window did not end its program"
fi
left=$(cd "$scratch/window" && ls | sort)
expected=$( (printf '%s\n' "${skeletons[@]:1}" "${olds[@]}" "${new_files[@]:1}" "${reports[@]:1}") | sort)
[ "$left" = "$expected" ] || fail "the folder holds: $(echo $left)"

if [ "$failures" -ne 0 ]; then
    echo "$failures window click check(s) failed" >&2
    exit 1
fi
echo "window: four clicks write what the Linux command line writes; a missing file's boxes show and close"
