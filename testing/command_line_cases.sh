#!/usr/bin/env bash
# The same table of command-line cases, run by the Linux program and by the
# Windows one under Wine: each case must end with its exit status on each
# system, and where both statuses are the same, leave byte for byte the same
# files (new file, report, earlier files kept) and print the same lines
# (Windows ends them with CR LF; that is all that may differ).
#
#   command_line_cases.sh LINUX_PROGRAM WINDOWS_PROGRAM
#
# Wine is run as it is found: WINEPREFIX, WINEDEBUG and the like come from
# the caller. Run by root, the Linux program runs as nobody, so that a
# read-only file is refused to it as Windows refuses it to everyone.
set -euo pipefail

linux_program=$(realpath "$1")
windows_program=$(realpath "$2")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

# Run by root, Linux lets the program write anything: it runs as nobody,
# from a copy that nobody can reach.
linux_runner=()
if [ "$(id -u)" -eq 0 ]; then
    mkdir "$work/bin"
    cp "$linux_program" "$work/bin/"
    linux_program="$work/bin/$(basename "$linux_program")"
    chmod -R a+rX "$work/bin"
    linux_runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi

VANTOR_EN=(Skeleton_Vantor_English_to_another_language.TXT Vantor_English_to_another_language.TXT
    New_Vantor_English_to_another_language.TXT)
QUORILA_EN=(Skeleton_Quorila_English_to_another_language.TXT Quorila_English_to_another_language.TXT
    New_Quorila_English_to_another_language.TXT)
VANTOR_FR=(Squelette_Vantor_français_vers_autre_langue.TXT Vantor_français_vers_autre_langue.TXT
    Nouveau_Vantor_français_vers_autre_langue.TXT)
QUORILA_FR=(Squelette_Quorila_français_vers_autre_langue.TXT Quorila_français_vers_autre_langue.TXT
    Nouveau_Quorila_français_vers_autre_langue.TXT)

# Windows-1252 texts with CR LF: a wording carried over, one with a run of
# apostrophes, one with é, one new, and an old one that no skeleton wording
# finds.
skeleton() { printf 'File\r\n\r\nDon'"''"'t save\r\n\r\nCaf\xe9 menu\r\n\r\nNew wording\r\n\r\n' >"$1"; }
old() {
    printf 'File\r\nFichier\r\nDon'"'"'t save\r\nNe pas enregistrer\r\nCaf\xe9 menu\r\nMenu caf\xe9\r\n' >"$1"
    printf 'Gone wording\r\nDisparu\r\n' >>"$1"
}
pair() { skeleton "$1"; old "$2"; }
earlier() { printf 'Earlier\r\nnew file\r\n' >"$1"; }

# How a case's folder is set up (in it, as the current folder).
setup_vantor_en() { pair "${VANTOR_EN[@]:0:2}"; }
setup_quorila_en() { pair "${QUORILA_EN[@]:0:2}"; }
setup_vantor_fr() { pair "${VANTOR_FR[@]:0:2}"; }
setup_quorila_fr() { pair "${QUORILA_FR[@]:0:2}"; }
setup_named_files() { pair "Squelette_é.TXT" "Ancien_ç.TXT"; }
setup_earlier_new_file() { pair "${VANTOR_EN[@]:0:2}"; earlier "${VANTOR_EN[2]}"; }
setup_read_only_earlier_new_file() { setup_earlier_new_file; chmod a-w "${VANTOR_EN[2]}"; }
setup_missing_old_file() { skeleton "${VANTOR_FR[0]}"; }
setup_missing_skeleton() { old "${QUORILA_EN[1]}"; }
setup_in_a_folder() { mkdir "dossier_été"; (cd "dossier_été" && pair "${VANTOR_FR[@]:0:2}"); }
setup_two_folders() {
    mkdir en fr
    (cd en && pair "${VANTOR_EN[@]:0:2}" && pair "${QUORILA_EN[@]:0:2}")
    (cd fr && pair "${QUORILA_FR[@]:0:2}")
}
setup_output_is_the_old_file() { pair "s.TXT" "o.TXT"; }
# Inputs a translator gets wrong: the file meant under a name typed with c
# for ç, or in another case (the same file on Windows); an old file saved
# with LF line ends, or as UTF-16; a skeleton given as the old file.
setup_old_file_with_c_for_c_cedilla() { pair "${VANTOR_FR[0]}" "Vantor_francais_vers_autre_langue.TXT"; }
setup_old_file_in_another_case() { pair "${VANTOR_EN[0]}" "vantor_english_to_another_language.txt"; }
setup_old_file_with_lf_line_ends() { skeleton "${VANTOR_EN[0]}"; printf 'File\nFichier\n' >"${VANTOR_EN[1]}"; }
setup_old_file_in_utf16() { skeleton "${VANTOR_EN[0]}"; printf '\xff\xfeF\0i\0l\0e\0\r\0\n\0' >"${VANTOR_EN[1]}"; }
setup_old_file_that_is_a_skeleton() { skeleton "${VANTOR_EN[0]}"; skeleton "${VANTOR_EN[1]}"; }
setup_nothing() { :; }
# A file copied from a Windows machine to Linux: its ç is the byte 0xE7.
# Linux reads it under that spelling; on Windows a name has one spelling,
# and this one names no file.
setup_windows_1252_name() {
    skeleton "$(printf 'Squelette_Vantor_fran\xe7ais_vers_autre_langue.TXT')"
    old "${VANTOR_FR[1]}"
}

# The cases: name, how its folder is set up, the arguments, then the exit
# status on Linux and on Windows. Each is set up and run in a fresh folder.
CASES=(
    "vantor_en|vantor_en|vantor-en|0|0"
    "quorila_en_by_its_control_name|quorila_en|Quorila_updating|0|0"
    "vantor_fr_by_its_control_name|vantor_fr|MIS_A_JOUR_VANTOR|0|0"
    "quorila_fr_quiet|quorila_fr|quorila-fr --quiet|0|0"
    "french_names_typed|named_files|--skeleton Squelette_é.TXT --old Ancien_ç.TXT --output Nouveau_ü.TXT|0|0"
    "report_named|named_files|--skeleton Squelette_é.TXT --old Ancien_ç.TXT --output n.TXT --report Résumé.TXT|0|0"
    "no_report|vantor_en|--no-report vantor-en|0|0"
    "all_in_two_folders|two_folders|all en fr|0|0"
    "all_in_two_folders_at_once|two_folders|-j 2 all en nowhere fr|1|1"
    "jobs_not_a_number|two_folders|--jobs=two all en fr|2|2"
    "earlier_new_file|earlier_new_file|vantor-en|0|0"
    "read_only_earlier_new_file|read_only_earlier_new_file|vantor-en|1|1"
    "missing_old_file|missing_old_file|vantor-fr|1|1"
    "missing_skeleton|missing_skeleton|quorila-en|1|1"
    "in_a_french_named_folder|in_a_folder|-C dossier_été vantor-fr|0|0"
    "output_is_the_old_file|output_is_the_old_file|--skeleton s.TXT --old o.TXT --output o.TXT|2|2"
    "missing_folder|nothing|-C nowhere vantor-en|1|1"
    "unknown_command|nothing|vantor|2|2"
    "command_one_letter_off|nothing|MISE_A_JOUR_VANTOR|2|2"
    "old_file_with_c_for_c_cedilla|old_file_with_c_for_c_cedilla|vantor-fr|1|1"
    "old_file_in_another_case|old_file_in_another_case|vantor-en|1|0"
    "old_file_with_lf_line_ends|old_file_with_lf_line_ends|vantor-en|1|1"
    "old_file_in_utf16|old_file_in_utf16|vantor-en|1|1"
    "old_file_that_is_a_skeleton|old_file_that_is_a_skeleton|vantor-en|0|0"
    "windows_1252_name|windows_1252_name|vantor-fr|0|1"
)

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# run SYSTEM CASE ARGUMENTS...: sets the case up in $work/SYSTEM/CASE, runs
# it there and keeps its streams and status beside the files, in out/.
run() {
    local system=$1 name=$2
    shift 2
    local folder="$work/$system/$name"
    mkdir -p "$folder/files" "$folder/out"
    (cd "$folder/files" && "setup_$setup")
    local runner=()
    local program=$windows_program
    if [ "$system" = linux ]; then
        runner=("${linux_runner[@]}")
        program=$linux_program
        [ ${#runner[@]} -eq 0 ] || chown -R nobody:nogroup "$folder/files"
    else
        runner=(wine)
    fi
    local status=0
    (cd "$folder/files" && "${runner[@]}" "$program" "$@" </dev/null >"$folder/out/stdout" 2>"$folder/out/stderr") \
        || status=$?
    echo "$status" >"$folder/out/status"
    # Windows ends printed lines with CR LF; the files are compared as they are.
    [ "$system" = linux ] || sed -i 's/\r$//' "$folder/out/stdout" "$folder/out/stderr"
    chmod -R u+w "$folder/files"
}

for row in "${CASES[@]}"; do
    IFS='|' read -r name setup arguments linux_status windows_status <<<"$row"
    read -r -a argv <<<"$arguments"
    run linux "$name" "${argv[@]}"
    run windows "$name" "${argv[@]}"
    for system in linux windows; do
        expected=$linux_status
        [ "$system" = linux ] || expected=$windows_status
        got=$(cat "$work/$system/$name/out/status")
        if [ "$got" != "$expected" ]; then
            fail "$name on $system: exit status $got, not $expected"
            sed 's/^/    /' "$work/$system/$name/out/stderr" >&2
        fi
    done
    if [ "$linux_status" = "$windows_status" ]; then
        diff -r "$work/linux/$name" "$work/windows/$name" >&2 || fail "$name: Linux and Windows differ"
    fi
done

if [ "$failures" -ne 0 ]; then
    echo "$failures command-line case(s) failed" >&2
    exit 1
fi
echo "The command-line cases give the same results on Linux and under Wine"
