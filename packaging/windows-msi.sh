#!/usr/bin/env bash
# windows-msi.sh FILES VERSION WITH_WINDOW PACKAGE: the installer for 64-bit
# Windows of the files in the folder FILES (the ZIP's), as version VERSION,
# with the window and its Start-menu shortcut if WITH_WINDOW is ON, written
# to PACKAGE. Made with Debian's wixl from packaging/windows-installer.wxs.
set -euo pipefail
window=no
[ "$3" = ON ] && window=yes
source=$(cd "$(dirname "$0")" && pwd)/windows-installer.wxs
package=$(realpath -m "$4")
# wixl finds the files only by paths relative to where it runs.
cd "$1"
wixl --arch x64 -D Version="$2" -D Files=. -D Window="$window" -o "$package" "$source"
