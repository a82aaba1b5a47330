#!/usr/bin/env bash
# An earlier version's databases upgraded, as ./qev run does on an older state folder: the schema
# and demo of the version before the rights rule (git archive of that commit), then this
# checkout's files; then a probe as the demo's program user ana (OPE, company TLE).
#
#   actualizacion_derechos.sh
set -euo pipefail

REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
ANTERIOR=39d2b69

die() {
    echo "actualizacion_derechos: $*" >&2
    exit 1
}
# shellcheck source=../scripts/servidor_pg.sh
source "$REPO/scripts/servidor_pg.sh"

# The earlier version comes from the checkout's history. A shallow clone (CI's usual checkout)
# lacks it: its history is fetched when the clone has a remote to fetch it from.
GIT=(git -c "safe.directory=$REPO" -C "$REPO")
if ! "${GIT[@]}" cat-file -e "$ANTERIOR^{commit}" 2>/dev/null &&
   [ "$("${GIT[@]}" rev-parse --is-shallow-repository 2>/dev/null)" = true ] && [ -n "$("${GIT[@]}" remote 2>/dev/null)" ]; then
    echo "actualizacion_derechos: this clone is shallow; fetching its history (git fetch --unshallow)"
    "${GIT[@]}" fetch --quiet --unshallow || echo "actualizacion_derechos: git fetch --unshallow failed" >&2
fi
if ! "${GIT[@]}" cat-file -e "$ANTERIOR^{commit}" 2>/dev/null; then
    # CI must run this test: there its absence is a failure, not a skip.
    if [ -n "${QEV_CI:-}" ]; then
        die "the commit $ANTERIOR is not in this checkout (a shallow clone without a remote?); CI needs the history: clone it whole, or run git fetch --unshallow"
    fi
    echo "actualizacion_derechos: skipped, the commit $ANTERIOR is not in this checkout (a shallow clone: git fetch --unshallow)"
    exit 77
fi

# The calling ./qev test points libpq at its own server; this test names its own.
while IFS= read -r variable; do
    unset "$variable"
done < <(compgen -e | grep '^PG' || true)

T=$(mktemp -d /tmp/qevu.XXXXXX)
chmod 0711 "$T"
limpia() {
    server_stop
    rm -rf "$T"
}
trap limpia EXIT

mkdir "$T/anterior"
"${GIT[@]}" archive "$ANTERIOR" db | tar -x -C "$T/anterior"

server_paths "$T" "$T/s"
server_init "fsync = off" "full_page_writes = off" "synchronous_commit = off"
server_start
setup_roles
setup_database qev qev_usuarios
setup_database qev_pv qev_pv_usuarios

ACTUAL=$REPO
for version in "$T/anterior" "$ACTUAL"; do
    REPO=$version
    apply_schema qev central >/dev/null
    apply_schema qev_pv till >/dev/null
    apply_sql qev demo/central >/dev/null
    apply_sql qev_pv demo/till >/dev/null
done
REPO=$ACTUAL

sql_super qev <<'SQL'
CALL qev_exige_derechos_registrados();
CREATE ROLE ana IN ROLE qev_usuarios;
SET SESSION AUTHORIZATION ana;
DO $prueba$
DECLARE
    estado text;
    numero integer;
BEGIN
    IF (SELECT count(*) FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'TLE') = 0 THEN
        RAISE EXCEPTION 'ana does not read the products of TLE';
    END IF;
    IF (SELECT count(COSTO_PROMEDIO) FROM IN_PRODUCTO_COSTO) <> 0 THEN
        RAISE EXCEPTION 'ana reads costs without COS';
    END IF;
    BEGIN
        PERFORM COSTO_PROMEDIO FROM IN_PRODUCTO;
        RAISE EXCEPTION 'ana reads the cost column';
    EXCEPTION WHEN insufficient_privilege THEN
        NULL;
    END;
    -- A movement saved through the forms' calls, its authorisation refused.
    numero := (SELECT c.numero FROM in_correlativo_es('TLE', 'B01', 'EAJ') c);
    CALL abc_in_movimiento_enc(1, 'TLE', 'B01', 'EAJ', numero, localtimestamp(0), NULL, 'Actualización');
    BEGIN
        CALL in_autoriza_movimiento('TLE', 'B01', 'EAJ', numero);
        RAISE EXCEPTION 'ana authorises';
    EXCEPTION WHEN raise_exception THEN
        GET STACKED DIAGNOSTICS estado = MESSAGE_TEXT;
        IF estado <> 'El usuario ana no tiene el permiso AUT para esta operación' THEN
            RAISE EXCEPTION 'authorisation refused with: %', estado;
        END IF;
    END;
END
$prueba$;
RESET SESSION AUTHORIZATION;
SQL
echo "actualizacion_derechos: the earlier version's databases upgraded and the probe passed"
