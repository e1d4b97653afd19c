#!/usr/bin/env bash
# windows-package.sh BUILD: the ZIP of the command line for Windows, made
# with CPack in the build folder BUILD (configured here for the MinGW-w64
# cross build unless it already is), and checked: it holds the .exe, the
# README, the licence and the manual page as text, nothing else, and the
# .exe asks for no DLL but Windows's own. Prints the ZIP's name.
set -euo pipefail
build=$1
# What is printed goes to standard error; the name alone to the caller.
exec 3>&1 1>&2

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
        -DQV_BUILD_TESTS=OFF -DQV_BUILD_WINDOW=OFF >/dev/null
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target quorila-vantor-update windows_text
rm -rf "$build"/*.zip "$build/_CPack_Packages"
(cd "$build" && cpack -G ZIP >/dev/null)
zips=("$build"/*.zip)
if [ ${#zips[@]} -ne 1 ] || [ ! -f "${zips[0]}" ]; then
    echo "cpack made no single ZIP" >&2
    exit 1
fi
zip=${zips[0]}

failed=0
folder=$(basename "$zip" .zip)
expected=$(printf '%s\n' "$folder/LICENSE.txt" "$folder/README.txt" "$folder/quorila-vantor-update.exe" \
    "$folder/quorila-vantor-update.txt")
listed=$(cmake -E tar tf "$zip" | grep -v '/$' | sort)
if [ "$listed" != "$expected" ]; then
    echo "the ZIP holds:" >&2
    echo "$listed" >&2
    echo "instead of:" >&2
    echo "$expected" >&2
    failed=1
fi

# Windows's own libraries only: the compiler's runtime and the threads
# library are linked in, so that the .exe runs from wherever it is put.
imports=$(x86_64-w64-mingw32-objdump -p "$build/bin/quorila-vantor-update.exe" | sed -n 's/^\tDLL Name: //p')
for dll in $imports; do
    case "${dll,,}" in
    kernel32.dll | msvcrt.dll | user32.dll | advapi32.dll | shell32.dll | api-ms-win-*) ;;
    *)
        echo "quorila-vantor-update.exe needs $dll beside it" >&2
        failed=1
        ;;
    esac
done

# Text that Notepad shows as it is: every line ended by CR LF, and the
# manual page without the backspaces of bold and underline.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && cmake -E tar xf "$OLDPWD/$zip")
for text in README.txt LICENSE.txt quorila-vantor-update.txt; do
    if grep -q $'[^\r]$\|^$' "$unpacked/$folder/$text" || grep -q $'\b' "$unpacked/$folder/$text"; then
        echo "$text in the ZIP is not Windows text (a line without CR LF, or a backspace)" >&2
        failed=1
    fi
done
if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "$zip" >&3
