#!/usr/bin/env bash
# A business table added by a new numbered schema file without its registration in the rights rule
# is refused by the set-up of a new database and by the upgrade of an existing one alike (the set-up
# functions ./qev run, ./qev test and ./qev setup-server go through), and a later set-up refuses it
# again.
#
#   tabla_sin_registro.sh
set -euo pipefail

REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)

die() {
    echo "tabla_sin_registro: $*" >&2
    exit 1
}
# shellcheck source=../scripts/servidor_pg.sh
source "$REPO/scripts/servidor_pg.sh"

# The calling ./qev test points libpq at its own server; this test names its own.
while IFS= read -r variable; do
    unset "$variable"
done < <(compgen -e | grep '^PG' || true)

T=$(mktemp -d /tmp/qevr.XXXXXX)
chmod 0711 "$T"
limpia() {
    server_stop
    rm -rf "$T"
}
trap limpia EXIT

# shellcheck source=comprueba.sh
source "$REPO/tests/comprueba.sh"
fallos=0

# A copy of this checkout's db/ with one more change in each database: a table of the business
# (keyed by company) that no routine file registers.
ACTUAL=$REPO
COPIA=$T/copia
mkdir -p "$COPIA"
cp -r "$ACTUAL/db" "$COPIA/"
for carpeta in central till; do
    printf '%s\n' 'CREATE TABLE PRUEBA_SIN_REGISTRO (CODIGO_EMPRESA char(5) NOT NULL, VALOR numeric(12,2));' \
        >"$COPIA/db/$carpeta/cambios/9999_prueba_sin_registro.sql"
done

# The server: ./qev test's with its templates (this checkout's schema, its checks passed), copied,
# on a socket of its own.
[ -n "${QEV_TEST_COPIA:-}" ] && [ -f "$QEV_TEST_COPIA/listo" ] \
    || die "run it with ./qev test (it names the copy of its server with the templates in QEV_TEST_COPIA)"
server_paths "$T" "$T/s"
server_from_copy "$QEV_TEST_COPIA"

# aplica BASE CARPETA REPOSITORIO: apply_schema from that checkout, in a subshell (its die() leaves
# only the subshell); its output in $T/BASE.log, its exit status returned.
aplica() {
    local base=$1 carpeta=$2
    (REPO=$3 && apply_schema "$base" "$carpeta") >"$T/$base.log" 2>&1
}
refusa() {
    local base=$1 carpeta=$2 estado=0
    aplica "$base" "$carpeta" "$COPIA" || estado=$?
    [ "$estado" -ne 0 ] && grep -q 'Tablas sin derechos registrados: prueba_sin_registro' "$T/$base.log" ||
        { cat "$T/$base.log"; return 1; }
}

for carpeta in till central; do
    nueva=nueva_$carpeta
    existente=existente_$carpeta
    grupo=qev_usuarios plantilla=qev_plantilla
    [ "$carpeta" = till ] && grupo=qev_pv_usuarios plantilla=qev_pv_plantilla
    setup_database "$nueva" "$grupo"
    # An existing database of this checkout: a copy of the template its set-up made.
    setup_database "$existente" "$grupo" "$plantilla"

    comprueba "$carpeta: a new database refuses the unregistered table" refusa "$nueva" "$carpeta"
    comprueba "$carpeta: set up again, it still refuses it" refusa "$nueva" "$carpeta"

    comprueba "$carpeta: an existing database set up again from the same files passes" aplica "$existente" "$carpeta" "$ACTUAL"
    comprueba "$carpeta: its upgrade refuses the unregistered table" refusa "$existente" "$carpeta"
    comprueba "$carpeta: upgraded again, it still refuses it" refusa "$existente" "$carpeta"
done

[ "$fallos" -eq 0 ] || die "some checks failed"
echo "tabla_sin_registro: an unregistered table is refused on a new and on an existing database"
