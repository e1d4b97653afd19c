# Sourced by check-install.sh and install-and-remove.sh, after they set
# build (the build folder) and runtime (a private runtime folder).

# A fact the build wrote for these checks.
fact() { sed -n "s/^$1=//p" "$build/packaging/install-facts"; }

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

#   check_version PATH SHOWN_AS
# The program at PATH answers --version with its name, the version and the
# window's version label, so that a user can match the two. offscreen: the
# window must answer without a display, and a runtime folder of its own keeps
# Qt from warning about a missing one.
check_version() {
    local path=$1 shown_as=$2
    local program shown
    program=$(basename "$path")
    shown=$(QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$runtime "$path" --version) || true
    [ "$shown" = "$program $version ($version_label)" ] \
        || fail "$shown_as --version says \"$shown\", not \"$program $version ($version_label)\""
}
