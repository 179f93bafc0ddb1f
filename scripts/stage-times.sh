# Sourced by the test scripts: `stage NAME COMMAND...` runs COMMAND and records how long
# it took. The outermost script that sources this prints every stage's duration when it
# ends, whether it passed or failed; scripts it runs add their stages to the same list
# (CORVANE_STAGE_TIMES names the file that holds it).

if [ -z "${CORVANE_STAGE_TIMES:-}" ]; then
    CORVANE_STAGE_TIMES="$(mktemp)"
    export CORVANE_STAGE_TIMES
    stage_times_owner=true
    stage_times_started=$(date +%s)
else
    stage_times_owner=false
fi

# Stage names of a script run by another are prefixed with STAGE_PREFIX.
stage() {
    local name="${STAGE_PREFIX:-}$1"
    shift
    local started status=0
    started=$(date +%s)
    "$@" || status=$?
    local outcome=""
    ((status == 0)) || outcome=" (failed)"
    printf '%s\t%d\t%s\n' "$name" $(($(date +%s) - started)) "$outcome" >>"$CORVANE_STAGE_TIMES"
    return "$status"
}

# Prints the list; only the outermost script does, once, and removes the file.
print_stage_times() {
    $stage_times_owner || return 0
    [ -f "$CORVANE_STAGE_TIMES" ] || return 0
    echo
    echo "Stage times:"
    local name seconds outcome
    while IFS=$'\t' read -r name seconds outcome; do
        printf '  %-40s %3d min %02d s%s\n' "$name" $((seconds / 60)) $((seconds % 60)) "$outcome"
    done <"$CORVANE_STAGE_TIMES"
    seconds=$(($(date +%s) - stage_times_started))
    printf '  %-40s %3d min %02d s\n' "total" $((seconds / 60)) $((seconds % 60))
    rm -f "$CORVANE_STAGE_TIMES"
}
