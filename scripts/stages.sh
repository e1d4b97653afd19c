# Sourced by the scripts that test. Runs the stages of a test run one after
# another, each with its output in a log of its own, and goes on after one
# fails, so that a single run shows everything that is wrong. Each stage
# prints one line with its figures, a failed one then shows its log in full
# (a test stage: what its failed tests printed), and the run ends with one
# line, "N passed, M failed" (", K skipped" when some were), counting one
# for each build and check and one for each test.
#
#   stages_start            makes the folder of logs, $QV_TEST_LOGS or else
#                           test-logs/DATE-TIME/ in the source tree
#   stage NAME COMMAND...   a build or a check: one passed or one failed by
#                           its exit status; if its last line says "N passed,
#                           M failed" (", K skipped"), those are its counts
#   test_stage NAME BUILD [CTEST OPTION...]
#                           ctest in the build folder BUILD, one count per
#                           test, and why the skipped ones were skipped;
#                           STAGE_LAUNCHER, if set, is a command that ctest
#                           runs under (its words split at spaces)
#   needs STAGE...          the next stage runs only if these passed; if one
#                           did not, it counts as one skipped and says why
#   stages_end              prints the verdict; returns 1 if any failed
#   gtest_counts COMMAND... runs a GoogleTest program, then says its counts
#                           on the last line, for a stage that runs one
#                           without ctest
#
# A command runs in a subshell with set -euo pipefail, from the source tree,
# with no standard input.

stages_start() {
    STAGE_LOGS=${QV_TEST_LOGS:-test-logs/$(date +%Y-%m-%d_%H-%M-%S)}
    mkdir -p "$STAGE_LOGS"
    STAGE_LOGS=$(cd "$STAGE_LOGS" && pwd)
    STAGE_COUNT=0
    STAGES_PASSED=0
    STAGES_FAILED=0
    STAGES_SKIPPED=0
    STAGE_NEEDS=()
    STAGE_FAILURES=()
    declare -gA STAGE_RESULT=()
    echo "Logs of every stage: $STAGE_LOGS"
}

needs() {
    STAGE_NEEDS=("$@")
}

stage() {
    local name=$1
    shift
    _stage_begin "$name" || return 0
    _stage_run "$@"
    local status=$STAGE_STATUS
    local counts passed failed skipped
    counts=$(_stage_own_counts "$STAGE_LOG")
    if [ -n "$counts" ]; then
        read -r passed failed skipped <<<"$counts"
        # A check that says all passed but ends in failure has failed.
        [ "$status" -eq 0 ] || [ "$failed" -ne 0 ] || failed=1
    elif [ "$status" -eq 0 ]; then
        passed=1 failed=0 skipped=0
    else
        passed=0 failed=1 skipped=0
    fi
    _stage_end "$name" "$passed" "$failed" "$skipped" "$status"
    [ "$failed" -eq 0 ] || _stage_show cat "$STAGE_LOG"
}

test_stage() {
    local name=$1 build=$2
    shift 2
    _stage_begin "$name" || return 0
    # shellcheck disable=SC2086 # a command and its options
    _stage_run ${STAGE_LAUNCHER:-} ctest --test-dir "$build" --output-on-failure "$@"
    local status=$STAGE_STATUS
    local last=$build/Testing/Temporary/LastTest.log
    # ctest's "100% tests passed, 0 tests failed out of 456" counts the
    # skipped among the passed.
    local failed= total=
    read -r failed total < <(sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\)$/\1 \2/p' \
        "$STAGE_LOG" | tail -n 1) || true
    if [ -z "$total" ] || [ "$total" -eq 0 ]; then
        # No summary, or no test at all: the stage itself has failed.
        _stage_end "$name" 0 1 0 "$status"
        _stage_show cat "$STAGE_LOG"
        return 0
    fi
    local skipped
    skipped=$(grep -cE '^[[:space:]]*[0-9]+ - .* \((Skipped|Disabled)\)$' "$STAGE_LOG" || true)
    # A status without a failed test (ctest's own error) is one failure.
    [ "$status" -eq 0 ] || [ "$failed" -ne 0 ] || failed=1
    _stage_end "$name" $((total - failed - skipped)) "$failed" "$skipped" "$status"
    [ "$skipped" -eq 0 ] || _stage_skip_reasons "$last"
    [ "$failed" -eq 0 ] || _stage_show _stage_failed_tests "$last" "$STAGE_LOG"
}

stages_end() {
    if [ ${#STAGE_FAILURES[@]} -ne 0 ]; then
        echo
        echo "Failed: ${STAGE_FAILURES[*]}"
    fi
    echo "Logs: $STAGE_LOGS"
    local verdict="$STAGES_PASSED passed, $STAGES_FAILED failed"
    [ "$STAGES_SKIPPED" -eq 0 ] || verdict+=", $STAGES_SKIPPED skipped"
    echo "$verdict"
    [ "$STAGES_FAILED" -eq 0 ]
}

gtest_counts() {
    local output status=0
    output=$(mktemp)
    "$@" 2>&1 | tee "$output" || status=$?
    local passed failed skipped
    passed=$(_gtest_summary "$output" PASSED '\.')
    failed=$(_gtest_summary "$output" FAILED ', listed below:')
    skipped=$(_gtest_summary "$output" SKIPPED ', listed below:')
    rm -f "$output"
    # Without GoogleTest's summary the program did not run to its end: the
    # stage is then one failure, by its status.
    [ -z "$passed" ] || echo "$passed passed, ${failed:-0} failed, ${skipped:-0} skipped"
    return "$status"
}

# _gtest_summary OUTPUT WORD END: the count of GoogleTest's last summary line
# "[  WORD  ] N tests" followed by END. A Windows program's lines end in CR LF.
_gtest_summary() {
    tr -d '\r' <"$1" | sed -n "s/^\\[  $2 *\\] \\([0-9]*\\) tests\\{0,1\\}$3\$/\\1/p" | tail -n 1
}

# Numbers the stage and names its log; returns 1, having counted it as
# skipped, if a stage it needs has not passed.
_stage_begin() {
    local name=$1 need
    STAGE_COUNT=$((STAGE_COUNT + 1))
    local file_name=${name//[^[:alnum:]]/-}
    STAGE_LOG=$STAGE_LOGS/$(printf '%02d' "$STAGE_COUNT")-${file_name//--/-}.log
    local needed=("${STAGE_NEEDS[@]}")
    STAGE_NEEDS=()
    for need in "${needed[@]}"; do
        if [ "${STAGE_RESULT[$need]-}" != passed ]; then
            STAGE_RESULT[$name]=skipped
            STAGES_SKIPPED=$((STAGES_SKIPPED + 1))
            _stage_line "$name" "skipped: \"$need\" did not pass"
            return 1
        fi
    done
    STAGE_STARTED=$(date +%s%N)
    return 0
}

# Runs the command, its status in STAGE_STATUS. Never as part of "||" or
# "if": bash would then ignore set -e inside it, and a command would go on
# after a failed step.
_stage_run() {
    local errexit=${-//[^e]/}
    set +e
    (
        set -euo pipefail
        "$@"
    ) >"$STAGE_LOG" 2>&1 </dev/null
    STAGE_STATUS=$?
    [ -z "$errexit" ] || set -e
}

_stage_end() {
    local name=$1 passed=$2 failed=$3 skipped=$4 status=$5
    local tenths=$((($(date +%s%N) - STAGE_STARTED) / 100000000))
    local took="$((tenths / 10)).$((tenths % 10)) s"
    STAGES_PASSED=$((STAGES_PASSED + passed))
    STAGES_FAILED=$((STAGES_FAILED + failed))
    STAGES_SKIPPED=$((STAGES_SKIPPED + skipped))
    local figures
    if [ $((passed + failed + skipped)) -eq 1 ]; then
        figures=passed
        [ "$failed" -eq 0 ] || figures="FAILED (status $status)"
        [ "$skipped" -eq 0 ] || figures=skipped
    else
        figures="$passed passed, $failed failed"
        [ "$skipped" -eq 0 ] || figures+=", $skipped skipped"
    fi
    if [ "$failed" -eq 0 ]; then
        STAGE_RESULT[$name]=passed
    else
        STAGE_RESULT[$name]=failed
        STAGE_FAILURES+=("\"$name\"")
    fi
    _stage_line "$name" "$figures, $took"
}

_stage_line() {
    printf '%-24s %s\n' "$1" "$2"
}

# The counts a check gives on its last line, as "PASSED FAILED SKIPPED".
_stage_own_counts() {
    tail -n 1 "$1" | sed -n 's/^\([0-9]*\) passed, \([0-9]*\) failed\(, \([0-9]*\) skipped\)\{0,1\}$/\1 \2 \4/p' |
        awk 'NF { print $1, $2, ($3 == "" ? 0 : $3) }'
}

# What a failed stage printed, set apart from the stage lines.
_stage_show() {
    echo "---------- $(basename "$STAGE_LOG") ----------"
    "$@"
    echo "----------"
}

# The names of the tests that ctest lists after HEADING in its output, as
# "  12 - Name (Skipped)" lines.
_stage_listed_tests() {
    awk -v heading="$2" '
        index($0, heading) == 1 { listing = 1; next }
        listing && /^[[:space:]]*[0-9]+ - / {
            sub(/^[[:space:]]*[0-9]+ - /, ""); sub(/ \([^()]*\)$/, ""); print; next
        }
        listing { listing = 0 }
    ' "$1"
}

# The block of ctest's full log (LastTest.log) of each test named on
# standard input, from its "Testing:" line to its elapsed time.
_stage_test_blocks() {
    awk '
        FNR == NR { wanted[$0] = 1; next }
        /^[0-9]+\/[0-9]+ Testing: / { name = substr($0, index($0, ": ") + 2); inside = name in wanted }
        inside { print }
        inside && index($0, "\"" name "\" time elapsed:") == 1 { print ""; inside = 0 }
    ' /dev/stdin "$1"
}

# Each reason that GoogleTest printed after "Skipped", with how many of the
# skipped tests gave it.
_stage_skip_reasons() {
    _stage_listed_tests "$STAGE_LOG" "The following tests did not run:" | _stage_test_blocks "$1" | awk '
        /^[0-9]+\/[0-9]+ Testing: / { reason = ""; grab = 0; seen = 0; next }
        grab && (/^\[  SKIPPED \]/ || /^$/) { grab = 0; done = 1 }
        grab { reason = reason (reason == "" ? "" : " ") $0 }
        /: Skipped$/ && !seen { grab = 1; seen = 1 }
        / time elapsed:/ {
            if (reason == "") reason = "no reason printed"
            if (!(reason in count)) order[n++] = reason
            count[reason]++
        }
        END { for (i = 0; i < n; i++) printf "    %d skipped: %s\n", count[order[i]], order[i] }
    '
}

# The whole output of each failed test, then ctest's list of them.
_stage_failed_tests() {
    _stage_listed_tests "$2" "The following tests FAILED:" | _stage_test_blocks "$1"
    sed -n '/^The following tests FAILED:/,$p' "$2"
}
