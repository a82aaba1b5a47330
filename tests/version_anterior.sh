# shellcheck shell=bash
# An earlier commit's databases, for the tests that upgrade them: its db/ and scripts/ taken from the
# checkout's history and applied by its own set-up functions, as its ./qev did. Sourced after
# scripts/servidor_pg.sh (REPO and die() set).

# earlier_commit_present COMMIT: whether the commit is in this checkout. A shallow clone (CI's usual
# checkout) lacks the history: it is fetched when the clone has a remote to fetch it from.
earlier_commit_present() {
    local git=(git -c "safe.directory=$REPO" -C "$REPO")
    if ! "${git[@]}" cat-file -e "$1^{commit}" 2>/dev/null &&
       [ "$("${git[@]}" rev-parse --is-shallow-repository 2>/dev/null)" = true ] && [ -n "$("${git[@]}" remote 2>/dev/null)" ]; then
        echo "this clone is shallow; fetching its history (git fetch --unshallow)"
        "${git[@]}" fetch --quiet --unshallow || echo "git fetch --unshallow failed" >&2
    fi
    "${git[@]}" cat-file -e "$1^{commit}" 2>/dev/null
}

# earlier_checkout COMMIT FOLDER: the commit's db/ and scripts/ in FOLDER.
earlier_checkout() {
    mkdir -p "$2"
    git -c "safe.directory=$REPO" -C "$REPO" archive "$1" db scripts | tar -x -C "$2"
}

# earlier_apply FOLDER DATABASE SCHEMA_FOLDER [demo]: the earlier checkout in FOLDER sets up its
# db/SCHEMA_FOLDER on DATABASE (made by setup_database, on the server of server_paths) with its own
# functions, in a subshell; with "demo", its demo rows too.
earlier_apply() {
    local anterior=$1 base=$2 carpeta=$3 demo=${4:-}
    (
        REPO=$anterior
        # shellcheck source=/dev/null
        source "$anterior/scripts/servidor_pg.sh"
        apply_schema "$base" "$carpeta"
        [ -z "$demo" ] || apply_sql "$base" "demo/$carpeta"
    )
}

# earlier_none_tested TEST WHAT VERSION...: the end of an upgrade test none of whose earlier versions
# (WHAT: "releases", "versions") is in this checkout. CI must run the upgrades: there their absence is
# a failure; elsewhere (a shallow clone) the test is skipped, after the checks it did run passed.
earlier_none_tested() {
    local prueba=$1 que=$2
    shift 2
    [ -z "${QEV_CI:-}" ] || die "none of the $que $* is in this checkout; CI needs the history"
    [ "$fallos" -eq 0 ] || die "some checks failed"
    echo "$prueba: the upgrades skipped, none of the $que is in this checkout (a shallow clone: git fetch --unshallow)"
    exit 77
}
