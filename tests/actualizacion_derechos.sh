#!/usr/bin/env bash
# An earlier version's databases upgraded, as ./qev run does on an older state folder: the schema
# and demo of the version before the rights rule (that commit's db/, applied by its own set-up),
# then this checkout's files; then a probe as the demo's program user ana (OPE, company TLE).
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

# shellcheck source=version_anterior.sh
source "$REPO/tests/version_anterior.sh"

if ! earlier_commit_present "$ANTERIOR"; then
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

earlier_checkout "$ANTERIOR" "$T/anterior"

server_paths "$T" "$T/s"
server_init "fsync = off" "full_page_writes = off" "synchronous_commit = off"
server_start
setup_roles
setup_database qev qev_usuarios
setup_database qev_pv qev_pv_usuarios

# The earlier version's schema and demo rows by its own set-up, then this checkout's.
earlier_apply "$T/anterior" qev central demo >/dev/null
earlier_apply "$T/anterior" qev_pv till demo >/dev/null
apply_schema qev central >/dev/null
apply_schema qev_pv till >/dev/null
apply_sql qev demo/central >/dev/null
apply_sql qev_pv demo/till >/dev/null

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
