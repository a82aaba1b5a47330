# shellcheck shell=bash
# The checks of the shell tests: each says "ok: WHAT" or "FAILED: WHAT" and a failure counts in
# fallos, so that one failed check does not hide the next. The test sets fallos=0 first and ends by
# it.

# comprueba WHAT COMMAND...: runs the check.
comprueba() {
    local que=$1
    shift
    if "$@"; then
        echo "ok: $que"
    else
        echo "FAILED: $que" >&2
        # shellcheck disable=SC2034 # read by the caller
        fallos=$((fallos + 1))
    fi
}
