#!/usr/bin/env bash
# windows-package.sh BUILD: the programs for Windows, as a ZIP made with
# CPack in the build folder BUILD (configured here for the MinGW-w64 cross
# build unless it already is) and as an installer made with wixl from the
# same files, both checked: the ZIP holds the command line, the window when
# the build has it, the guide, the licence and the manual page as text,
# nothing else; every .exe asks for no DLL but Windows's own; the installer
# installs per user and holds the ZIP's files. Prints the ZIP's name, then
# the installer's.
set -euo pipefail
build=$1
here=$(dirname "$0")
# What is printed goes to standard error; the names alone to the caller.
exec 3>&1 1>&2

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
        -DQV_BUILD_TESTS=OFF >/dev/null
else
    # Brought up to date: its facts below come from the configuration.
    cmake "$build" >/dev/null
fi
fact() { sed -n "s/^$1=//p" "$build/packaging/windows-facts"; }
version=$(fact version)
with_window=$(fact with_window)
window=QUORILA_VANTOR_LANGUAGE_FILES_UPDATING
programs=(quorila-vantor-update)
[ "$with_window" = ON ] && programs+=("$window")
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "${programs[@]}" windows_text
rm -rf "$build"/*.zip "$build"/*.msi "$build/_CPack_Packages"
(cd "$build" && cpack -G ZIP >/dev/null)
zips=("$build"/*.zip)
if [ ${#zips[@]} -ne 1 ] || [ ! -f "${zips[0]}" ]; then
    echo "cpack made no single ZIP" >&2
    exit 1
fi
zip=${zips[0]}

failed=0
folder=$(basename "$zip" .zip)
expected=$( (printf '%s\n' LICENSE.txt README.txt quorila-vantor-update.txt; printf '%s.exe\n' "${programs[@]}") \
    | sed "s|^|$folder/|" | sort)
listed=$(cmake -E tar tf "$zip" | grep -v '/$' | sort)
if [ "$listed" != "$expected" ]; then
    echo "the ZIP holds:" >&2
    echo "$listed" >&2
    echo "instead of:" >&2
    echo "$expected" >&2
    exit 1
fi
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && cmake -E tar xf "$OLDPWD/$zip")
files=$unpacked/$folder

# Windows's own libraries only: the compiler's runtime and the threads
# library are linked in, so that the programs run from wherever they are
# put. The window draws with the system's own controls and dialogs.
for program in "${programs[@]}"; do
    imports=$(x86_64-w64-mingw32-objdump -p "$files/$program.exe" | sed -n 's/^\tDLL Name: //p')
    for dll in $imports; do
        case "${dll,,}" in
        kernel32.dll | msvcrt.dll | user32.dll | gdi32.dll | comctl32.dll | comdlg32.dll | advapi32.dll | \
            shell32.dll | api-ms-win-*) ;;
        *)
            echo "$program.exe needs $dll beside it" >&2
            failed=1
            ;;
        esac
    done
done

# Text that Notepad shows as it is: every line ended by CR LF, and the
# manual page without the backspaces of bold and underline.
for text in README.txt LICENSE.txt quorila-vantor-update.txt; do
    if grep -q $'[^\r]$\|^$' "$files/$text" || grep -q $'\b' "$files/$text"; then
        echo "$text in the ZIP is not Windows text (a line without CR LF, or a backspace)" >&2
        failed=1
    fi
done

# The installer, from the very files of the ZIP.
msi=$build/$folder.msi
bash "$here/windows-msi.sh" "$files" "$version" "$with_window" "$msi"
# Word Count 10: compressed files (2), and no administrator rights asked for
# (8). msiinfo calls that field Source.
if ! msiinfo suminfo "$msi" | grep -Eq '^(Source|Word Count): 10 '; then
    echo "$msi is not a per-user package:" >&2
    msiinfo suminfo "$msi" >&2
    failed=1
fi
# The File table's names, long form after the short one.
in_msi=$(msiinfo export "$msi" File | tr -d '\r' | tail -n +4 | cut -f3 | sed 's/^[^|]*|//' | sort)
in_zip=$(cd "$files" && ls | sort)
if [ "$in_msi" != "$in_zip" ]; then
    echo "$msi holds:" >&2
    echo "$in_msi" >&2
    echo "instead of the ZIP's:" >&2
    echo "$in_zip" >&2
    failed=1
fi
if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "$zip" >&3
echo "$msi" >&3
