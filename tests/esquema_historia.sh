#!/usr/bin/env bash
# The schema's history (docs/ESQUEMA.md): db/ in its layout; the schema of a fresh install
# (db/*/esquema) the one its changes make; and the databases of the last two releases, with their
# demo rows, upgraded by this checkout to the schema, the privileges and the records of applied files
# of a fresh install (./qev test's templates), in both databases.
#
#   esquema_historia.sh
set -euo pipefail

REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
# The last two releases: the commits the last two landings left on the main line.
VERSIONES=(a294196a d11167c4)

die() {
    echo "esquema_historia: $*" >&2
    exit 1
}
# shellcheck source=../scripts/servidor_pg.sh
source "$REPO/scripts/servidor_pg.sh"
# shellcheck source=../scripts/esquema.sh
source "$REPO/scripts/esquema.sh"
# shellcheck source=version_anterior.sh
source "$REPO/tests/version_anterior.sh"
# shellcheck source=comprueba.sh
source "$REPO/tests/comprueba.sh"

# The calling ./qev test points libpq at its own server; this test names its own.
while IFS= read -r variable; do
    unset "$variable"
done < <(compgen -e | grep '^PG' || true)

fallos=0

# 1. The layout: no change outside cambios/, the changes numbered in sequence, the routine files
# one number each, the fresh install's schema holding the last change, every earlier name mapped to
# a file there is.
errores=$(schema_layout_errors)
[ -z "$errores" ] || printf '%s\n' "$errores" >&2
comprueba "db/ in its layout" [ -z "$errores" ]

# A branch's change files, left in db/central and db/till under their own names: the set-up refuses
# them until ./qev esquema's folding numbers them after the last change, in name order, and maps
# their names. (On a copy of db/, outside git.)
PLIEGUE=$(mktemp -d /tmp/qevp.XXXXXX)
cp -r "$REPO/db" "$PLIEGUE/"
ultimo_central=$(find "$REPO/db/central/cambios" -name '*.sql' -printf '%f\n' | LC_ALL=C sort | tail -n 1)
siguiente=$(printf '%04d' $((10#${ultimo_central:0:4} + 1)))
printf 'SELECT 1;\n' >"$PLIEGUE/db/central/999zj_segundo.sql"
printf 'SELECT 1;\n' >"$PLIEGUE/db/central/999zi_primero.sql"
estado=0
(REPO=$PLIEGUE && apply_schema qev_no_tocada central) >"$PLIEGUE/suelto.log" 2>&1 || estado=$?
comprueba "a change outside cambios/: the set-up refuses it, naming it, before touching the database" \
    bash -c '[ "$1" -ne 0 ] && grep -q "db/central/999zi_primero.sql is a change not in db/central/cambios yet" "$2"' _ "$estado" "$PLIEGUE/suelto.log"
(REPO=$PLIEGUE && schema_fold central) >/dev/null
numerados() {
    [ -f "$PLIEGUE/db/central/cambios/${siguiente}_primero.sql" ] &&
        [ -f "$PLIEGUE/db/central/cambios/$(printf '%04d' $((10#$siguiente + 1)))_segundo.sql" ] &&
        [ -z "$(find "$PLIEGUE/db/central" -maxdepth 1 -name '*.sql')" ]
}
comprueba "folded: the next numbers, in name order, the numbers and letters of the old names dropped" numerados
comprueba "folded: the old names mapped to the new" \
    grep -qx "central/999zi_primero.sql central/cambios/${siguiente}_primero.sql" "$PLIEGUE/db/nombres_anteriores.txt"
pide_esquema() {
    (REPO=$1 && schema_layout_errors) |
        grep -qx "db/central/esquema: it does not hold the last change of db/central/cambios (./qev esquema)"
}
comprueba "folded: the layout asks for the fresh install's schema made again" pide_esquema "$PLIEGUE"
rm -rf "$PLIEGUE"

[ -n "${QEV_TEST_COPIA:-}" ] && [ -f "$QEV_TEST_COPIA/listo" ] \
    || die "run it with ./qev test (it names the copy of its server with the templates in QEV_TEST_COPIA)"
T=$(mktemp -d /tmp/qevh.XXXXXX)
chmod 0711 "$T"
limpia() {
    server_stop
    rm -rf "$T"
}
trap limpia EXIT
server_paths "$T" "$T/s"
server_from_copy "$QEV_TEST_COPIA"

# 2. The schema of a fresh install made again from the changes: the same files, to the byte.
for carpeta in "${ESQUEMA_BASES[@]}"; do
    schema_make "$carpeta" "$T/esquema_$carpeta"
    comprueba "db/$carpeta/esquema is what db/$carpeta/cambios make (./qev esquema)" \
        diff -r "$REPO/db/$carpeta/esquema" "$T/esquema_$carpeta"
done

# forma DATABASE FILE: the schema of DATABASE (pg_dump --schema-only, owners and privileges with it)
# in the form a restore gives back: restored into a throwaway database and dumped again. A schema
# read back from a dump, as the fresh install's is, writes some checks in another form than the one
# their files gave (a BETWEEN inside an AND, an IN over a varchar); the form read back is the same.
forma() {
    local base=$1 salida=$2 copia=forma_$1
    volcado() {
        PGPASSFILE=$SERVER_PGPASS "$PG_BIN/pg_dump" -h "$SERVER_SOCKET" -U postgres --schema-only "$1" |
            grep -v '^\\\(un\)\?restrict '
    }
    volcado "$base" >"$salida.primero"
    sql_super postgres -c "DROP DATABASE IF EXISTS $copia" \
        -c "CREATE DATABASE $copia TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu ICU_LOCALE 'es' LOCALE 'C.UTF-8'"
    sql_super "$copia" -o /dev/null -f "$salida.primero"
    volcado "$copia" >"$salida"
    sql_super postgres -c "DROP DATABASE $copia"
}

# derechos DATABASE: the owner and privileges of every object of the schema public (and of pg_catalog's
# routines whose rights the set-up changes), its default privileges and the database's own, one line
# each, every list of privileges in one order. An object without a list of its own has its kind's
# default (the owner's rights): the same privileges as that list written out, which a database keeps
# once every other grantee was revoked.
derechos() {
    sql_super "$1" -At <<'SQL'
CREATE FUNCTION pg_temp.acl(a aclitem[], clase "char", dueno oid) RETURNS text LANGUAGE sql STABLE
    AS $$ SELECT coalesce(string_agg(x::text, ' ' ORDER BY x::text), '(none)')
            FROM unnest(coalesce(a, acldefault(clase, dueno))) x $$;
SELECT x FROM (
    SELECT format('schema %s owner %s: %s', n.nspname, pg_get_userbyid(n.nspowner), pg_temp.acl(n.nspacl, 'n', n.nspowner)) AS x
      FROM pg_namespace n WHERE n.nspname = 'public'
    UNION ALL
    SELECT format('relation %s (%s) owner %s: %s', c.relname, c.relkind, pg_get_userbyid(c.relowner),
                  pg_temp.acl(c.relacl, (CASE WHEN c.relkind = 'S' THEN 's' ELSE 'r' END)::"char", c.relowner))
      FROM pg_class c WHERE c.relnamespace = 'public'::regnamespace
    UNION ALL
    SELECT format('column %s.%s: %s', c.relname, a.attname, pg_temp.acl(a.attacl, 'c', c.relowner))
      FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid
     WHERE c.relnamespace = 'public'::regnamespace AND a.attacl IS NOT NULL AND NOT a.attisdropped
    UNION ALL
    SELECT format('routine %s owner %s%s: %s', p.oid::regprocedure, pg_get_userbyid(p.proowner),
                  CASE WHEN p.prosecdef THEN ' security definer' ELSE '' END, pg_temp.acl(p.proacl, 'f', p.proowner))
      FROM pg_proc p
     WHERE p.pronamespace = 'public'::regnamespace OR (p.pronamespace = 'pg_catalog'::regnamespace AND p.proacl IS NOT NULL)
    UNION ALL
    SELECT format('type %s owner %s: %s', t.typname, pg_get_userbyid(t.typowner), pg_temp.acl(t.typacl, 'T', t.typowner))
      FROM pg_type t WHERE t.typnamespace = 'public'::regnamespace
    UNION ALL
    SELECT format('extension %s owner %s', e.extname, pg_get_userbyid(e.extowner)) FROM pg_extension e
    UNION ALL
    SELECT format('default privileges of %s in %s on %s: %s', pg_get_userbyid(d.defaclrole),
                  coalesce(d.defaclnamespace::regnamespace::text, '(all schemas)'), d.defaclobjtype, pg_temp.acl(d.defaclacl, 'c', d.defaclrole))
      FROM pg_default_acl d
    UNION ALL
    SELECT format('database owner %s: %s', pg_get_userbyid(d.datdba), pg_temp.acl(d.datacl, 'd', d.datdba))
      FROM pg_database d WHERE d.datname = current_database()
) l ORDER BY x COLLATE "C";
SQL
}

# registros DATABASE: the schema and routine files recorded as applied (the demo rows' aside), with
# the routines' checksums.
registros() {
    sql_super "$1" -At <<'SQL'
SELECT x FROM (
    SELECT 'schema ' || archivo AS x FROM qev_version WHERE archivo !~ '^demo/'
    UNION ALL
    SELECT 'routines ' || archivo || ' ' || suma FROM qev_rutina
) l ORDER BY x COLLATE "C";
SQL
}

# actualiza DATABASE FOLDER LOG: this checkout's set-up of an existing database, in a subshell (its
# die() leaves only the subshell); its output in LOG, shown when it fails.
actualiza() {
    (apply_schema "$1" "$2") >"$3" 2>&1 || { cat "$3" >&2; return 1; }
}

# compara WHAT FILE_A FILE_B: the two the same, or their difference shown.
compara() {
    diff -u "$2" "$3" >"$3.diferencia" || { head -n 80 "$3.diferencia" >&2; return 1; }
}

# 3. Each release's databases, as its own ./qev run left them (its schema, routines and demo rows),
# upgraded by this checkout and compared with the fresh install's templates.
for carpeta in "${ESQUEMA_BASES[@]}"; do
    plantilla=qev_plantilla
    [ "$carpeta" = central ] || plantilla=qev_pv_plantilla
    forma "$plantilla" "$T/nueva_$carpeta.esquema"
    derechos "$plantilla" >"$T/nueva_$carpeta.derechos"
    registros "$plantilla" >"$T/nueva_$carpeta.registros"
done
probadas=0
declare -A arboles=()
for version in "${VERSIONES[@]}"; do
    if ! earlier_commit_present "$version"; then
        echo "esquema_historia: the release $version is not in this checkout (a shallow clone: git fetch --unshallow)"
        continue
    fi
    probadas=$((probadas + 1))
    # A release whose schema, routines and demo rows are another's checked above (its SQL checks
    # may differ) is that one's upgrade again.
    arbol=$(for parte in central till rutinas demo plataforma.sql roles.sql; do
                git -c "safe.directory=$REPO" -C "$REPO" rev-parse "$version:db/$parte" 2>/dev/null || echo "-"
            done | paste -sd,)
    if [ -n "${arboles[$arbol]:-}" ]; then
        echo "esquema_historia: $version has the schema, routines and demo rows of ${arboles[$arbol]}, whose upgrade is checked above"
        continue
    fi
    arboles[$arbol]=$version
    earlier_checkout "$version" "$T/$version"
    for carpeta in "${ESQUEMA_BASES[@]}"; do
        base=v_${version}_$carpeta grupo=qev_usuarios plantilla=nueva_$carpeta
        [ "$carpeta" = central ] || grupo=qev_pv_usuarios
        setup_database "$base" "$grupo"
        earlier_apply "$T/$version" "$base" "$carpeta" demo >"$T/$base.anterior.log" 2>&1 ||
            { cat "$T/$base.anterior.log" >&2; die "$version could not set up its $carpeta database"; }
        comprueba "$version, $carpeta: upgraded by this checkout" \
            actualiza "$base" "$carpeta" "$T/$base.log"
        forma "$base" "$T/$base.esquema"
        comprueba "$version, $carpeta: the schema of a fresh install" \
            compara esquema "$T/$plantilla.esquema" "$T/$base.esquema"
        derechos "$base" >"$T/$base.derechos"
        comprueba "$version, $carpeta: the owners and privileges of a fresh install" \
            compara derechos "$T/$plantilla.derechos" "$T/$base.derechos"
        registros "$base" >"$T/$base.registros"
        comprueba "$version, $carpeta: the applied files and routine checksums of a fresh install" \
            compara registros "$T/$plantilla.registros" "$T/$base.registros"
        sql_super postgres -c "DROP DATABASE $base"
    done
done
[ "$probadas" -gt 0 ] || earlier_none_tested esquema_historia releases "${VERSIONES[@]}"

[ "$fallos" -eq 0 ] || die "some checks failed"
echo "esquema_historia: db/ in its layout, its fresh install's schema current, the releases' databases upgraded to it"
