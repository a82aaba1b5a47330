#!/usr/bin/env bash
# The statements a child's guard covers (qev_registra_guarda's eventos, qev_registra_documento's
# eventos_guarda) in a fresh install and in till databases set up by earlier versions, then upgraded
# by this checkout: the till sale's reservations guarded on updates and deletes only, in a database
# where the guard of inserts was made and then dropped by the sale's routine file as well as in one
# that still has it; every other table with a generator's guard, in both databases, guarded on all
# three.
#
#   guarda_eventos.sh
set -euo pipefail

REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
# The version whose sale's routine file dropped the guard of the reservations' inserts after the
# registration made it, and the release before that drop, which has it.
VERSIONES=(3a4cca86 a294196a)

die() {
    echo "guarda_eventos: $*" >&2
    exit 1
}
# shellcheck source=../scripts/servidor_pg.sh
source "$REPO/scripts/servidor_pg.sh"
# shellcheck source=version_anterior.sh
source "$REPO/tests/version_anterior.sh"
# shellcheck source=comprueba.sh
source "$REPO/tests/comprueba.sh"

# The calling ./qev test points libpq at its own server; this test names its own.
while IFS= read -r variable; do
    unset "$variable"
done < <(compgen -e | grep '^PG' || true)

[ -n "${QEV_TEST_COPIA:-}" ] && [ -f "$QEV_TEST_COPIA/listo" ] \
    || die "run it with ./qev test (it names the copy of its server with the templates in QEV_TEST_COPIA)"

fallos=0

T=$(mktemp -d /tmp/qevg.XXXXXX)
chmod 0711 "$T"
limpia() {
    server_stop
    rm -rf "$T"
}
trap limpia EXIT
server_paths "$T" "$T/s"
server_from_copy "$QEV_TEST_COPIA"

# guardas DATABASE: each table with a generator's statement guard and the statements guarded, one
# line each ("pv_factura_obs: delete insert update"), from the triggers and their functions alike.
guardas() {
    sql_super "$1" -At <<'SQL'
SELECT format('%s: %s', t.tabla, string_agg(t.evento, ' ' ORDER BY t.evento))
  FROM (SELECT c.relname::text AS tabla, substring(g.tgname FROM '_(insert|update|delete)$') AS evento,
               (SELECT p.proname FROM pg_proc p WHERE p.oid = g.tgfoid) AS funcion
          FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid
         WHERE c.relnamespace = 'public'::regnamespace AND NOT g.tgisinternal
           AND g.tgname ~ '^tr_guarda_' AND g.tgname !~ '^tr_guarda_enc_') t
 WHERE t.funcion = 'qev_guarda_' || t.tabla || '_' || t.evento
 GROUP BY t.tabla
UNION ALL
SELECT format('function without its trigger: %s', p.proname)
  FROM pg_proc p
 WHERE p.pronamespace = 'public'::regnamespace AND p.proname ~ '^qev_guarda_' AND p.proname !~ '^qev_guarda_enc_'
   AND NOT EXISTS (SELECT FROM pg_trigger g WHERE g.tgfoid = p.oid)
 ORDER BY 1;
SQL
}

# disparadores DATABASE: the triggers of the till sale's reservations as they are defined.
disparadores() {
    sql_super "$1" -At -c "SELECT pg_get_triggerdef(g.oid) FROM pg_trigger g
                            WHERE g.tgrelid = 'public.pv_factura_reserva'::regclass AND NOT g.tgisinternal
                            ORDER BY g.tgname"
}

# esperadas FILE EXCEPTION: every line of a guards' listing all three statements, but the line
# EXCEPTION given as it is; both there, and the listing not empty.
esperadas() {
    local lista=$1 excepcion=$2
    [ -s "$lista" ] || return 1
    if [ -n "$excepcion" ]; then
        grep -qxF "$excepcion" "$lista" || { echo "missing: $excepcion" >&2; return 1; }
    fi
    if grep -vxF -e "${excepcion:-@}" "$lista" | grep -v ': delete insert update$' >&2; then
        return 1
    fi
}

RESERVA='pv_factura_reserva: delete update'

# A fresh install's templates.
guardas qev_pv_plantilla >"$T/nueva_till.guardas"
guardas qev_plantilla >"$T/nueva_central.guardas"
disparadores qev_pv_plantilla >"$T/nueva_till.disparadores"
# lista_tiene FILE LINE...: every LINE in FILE, as it is.
lista_tiene() {
    local lista=$1 linea
    shift
    for linea in "$@"; do
        grep -qxF "$linea" "$lista" || { echo "missing: $linea" >&2; return 1; }
    done
}
comprueba "fresh till: the reservations guarded on updates and deletes, every other child and line on all three" \
    esperadas "$T/nueva_till.guardas" "$RESERVA"
comprueba "fresh till: the sale's lines and other children keep all three statements guarded" \
    lista_tiene "$T/nueva_till.guardas" "pv_factura_det: delete insert update" "pv_factura_obs: delete insert update" \
    "pv_factura_descuento: delete insert update" "pv_factura_tc: delete insert update"
comprueba "fresh central: every child and line guarded on all three statements" \
    esperadas "$T/nueva_central.guardas" ""
comprueba "fresh central: the invoice's and the order's children among them" \
    lista_tiene "$T/nueva_central.guardas" "fa_factura_obs: delete insert update" "fa_factura_tc: delete insert update" \
    "fa_pedido_reserva: delete insert update"
comprueba "fresh till: the reservations' own insert triggers there" \
    grep -q "pv_factura_reserva_despues()" "$T/nueva_till.disparadores"

probadas=0
for version in "${VERSIONES[@]}"; do
    if ! earlier_commit_present "$version"; then
        echo "guarda_eventos: the version $version is not in this checkout (a shallow clone: git fetch --unshallow)"
        continue
    fi
    probadas=$((probadas + 1))
    earlier_checkout "$version" "$T/$version"
    base=v_${version}_till
    setup_database "$base" qev_pv_usuarios
    earlier_apply "$T/$version" "$base" till >"$T/$base.anterior.log" 2>&1 ||
        { cat "$T/$base.anterior.log" >&2; die "$version could not set up its till database"; }
    guardas "$base" >"$T/$base.guardas_antes"
    echo "guarda_eventos: $version left the reservations' guards as: $(grep '^pv_factura_reserva:' "$T/$base.guardas_antes" || echo none)"
    (apply_schema "$base" till) >"$T/$base.log" 2>&1 || { cat "$T/$base.log" >&2; die "$version: the upgrade failed"; }
    guardas "$base" >"$T/$base.guardas"
    comprueba "$version, till upgraded: the reservations guarded on updates and deletes, every other table on all three" \
        esperadas "$T/$base.guardas" "$RESERVA"
    comprueba "$version, till upgraded: the guards of a fresh install" \
        diff -u "$T/nueva_till.guardas" "$T/$base.guardas"
    disparadores "$base" >"$T/$base.disparadores"
    comprueba "$version, till upgraded: the reservations' triggers of a fresh install" \
        diff -u "$T/nueva_till.disparadores" "$T/$base.disparadores"
    sql_super postgres -c "DROP DATABASE $base" >/dev/null
done
[ "$probadas" -gt 0 ] || earlier_none_tested guarda_eventos versions "${VERSIONES[@]}"

[ "$fallos" -eq 0 ] || die "some checks failed"
echo "guarda_eventos: the children's guarded statements those of a fresh install, fresh or upgraded"
