#!/usr/bin/env bash
# How ctest runs a Windows program: under Wine, as it is found (WINEPREFIX,
# WINEDEBUG and the like come from the caller), with Wine's own errors let
# through and without address space randomization (scripts/windows-stages.sh
# says why). When the program ends with a status other than 0, says so after
# its output, with what Wine and the program wrote to standard error: a run
# that Wine ended before the program started shows the status Wine gave and
# Wine's own words instead of nothing.
#
#   run_under_wine.sh PROGRAM [ARGUMENT...]
set -uo pipefail

export WINEDEBUG=${WINEDEBUG:+$WINEDEBUG,}err+all
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
started=$(date +%s%N)
setarch "$(uname -m)" --addr-no-randomize wine "$@" 2>"$errors"
status=$?
took=$((($(date +%s%N) - started) / 1000000))
if [ "$status" -eq 0 ]; then
    cat "$errors" >&2
    exit 0
fi
{
    echo "wine $(basename "$1"): exit status $status after $took ms"
    if [ -s "$errors" ]; then
        echo "standard error:"
        cat "$errors"
    else
        echo "standard error: empty"
    fi
} >&2
exit "$status"
