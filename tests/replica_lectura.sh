#!/usr/bin/env bash
# The reports on a read-only standby, as a chain takes its reports off its main server: a primary
# of the test's own (a copy of ./qev test's server with its schema templates) holding the central
# demo rows, a streaming standby of it made by pg_basebackup -R, and every report query of
# replica_lectura.sql run on both. Each must run on the standby and return the primary's rows.
# Then, on the same two servers, the test program prints every report file of the kardex, the
# inventory value and the statistics from its window, logged in as the demo's reporting user beto
# through the services a reporting machine has: the same pages on both, none refused, none empty.
#
#   replica_lectura.sh TEST_PROGRAM    (run by ./qev test, which names its server's copy in QEV_TEST_COPIA)
set -euo pipefail

REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)

die() {
    echo "replica_lectura: $*" >&2
    exit 1
}

[ -n "${QEV_TEST_COPIA:-}" ] && [ -f "$QEV_TEST_COPIA/listo" ] \
    || die "run it with ./qev test (it names the copy of its server with the templates in QEV_TEST_COPIA)"
PRUEBA=${1:-}
[ -x "$PRUEBA" ] || die "usage: replica_lectura.sh TEST_PROGRAM (test_Replica_reportes)"

# shellcheck source=../scripts/servidor_pg.sh
source "$REPO/scripts/servidor_pg.sh"
while IFS= read -r variable; do
    unset "$variable"
done < <(compgen -e | grep '^PG' || true)

T=$(mktemp -d /tmp/qevrep.XXXXXX)
chmod 0711 "$T"
PRIMARIO_DATOS=""
limpia() {
    server_stop
    if [ -n "$PRIMARIO_DATOS" ]; then
        as_server_user "$PG_BIN/pg_ctl" -D "$PRIMARIO_DATOS" -w -s -m fast stop 2>/dev/null || true
    fi
    rm -rf "$T"
}
trap limpia EXIT

# The primary: the templates' server, copied, on a socket of its own.
server_paths "$T/primario" "$T/p"
server_from_copy "$QEV_TEST_COPIA"
PRIMARIO_DATOS=$SERVER_DATA
PRIMARIO_SOCKET=$SERVER_SOCKET
CLAVES=$SERVER_PGPASS

setup_database qev qev_usuarios qev_plantilla
echo "replica_lectura: loading the central demo rows into the primary"
apply_sql qev demo/central >"$T/demo.log" 2>&1 || { cat "$T/demo.log" >&2; die "the demo rows could not be loaded"; }
# The demo's user beto (ADM, COS of TLE) a login, as the set-up makes it, for the report windows.
demo_login beto qev_usuarios "Reporting user" >/dev/null
# The demo's one card payment is of an invoice not yet posted: the card report of the payment
# breakdown gets one of the central branch's last posted invoice, written as its posting left it.
tarjetas=$(sql_super qev -At <<'SQL'
SET session_replication_role = replica;
WITH f AS (SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA FROM FA_FACTURA_ENC
            WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND ESTADO_FACTURA = 'F'
            ORDER BY FECHA_FACTURA DESC, NUMERO_FACTURA DESC LIMIT 1),
     n AS (INSERT INTO FA_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, SECUENCIA_TC,
                                      NUMERO_TC, VENCIMIENTO_TC, CODIGO_EMISOR, NUMERO_AUTORIZACION, MONTO_TC)
           SELECT f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.CODIGO_SERIE, f.NUMERO_FACTURA,
                  1 + (SELECT coalesce(max(t.SECUENCIA_TC), 0) FROM FA_FACTURA_TC t
                        WHERE (t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL, t.CODIGO_SERIE, t.NUMERO_FACTURA)
                              = (f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.CODIGO_SERIE, f.NUMERO_FACTURA)),
                  '4000123412349876', '09/28', 'VIS', 558300, 5 FROM f RETURNING 1)
SELECT count(*) FROM n;
SQL
)
[ "$tarjetas" = 1 ] || die "no posted invoice of the central branch to pay by card"
# The superuser reads as a user of every company with the cost right.
sql_super qev -c "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_COS)
                  VALUES (current_user, 'Réplica', 'Lectura', 1)
                  ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_COS = 1" \
               -c "CHECKPOINT"

# The standby, as a chain makes one: a base backup over the replication protocol that writes its
# own connection back to the primary (-R), started on a socket of its own.
# The copy is taken by this (client) user, who holds the password, and then given to the server's.
ESPERA="$T/espera"
mkdir -p "$ESPERA"
server_owned_folder "$T/e"
if ! PGPASSFILE="$CLAVES" "$PG_BIN/pg_basebackup" -w -h "$PRIMARIO_SOCKET" -U postgres \
        -D "$ESPERA/datos" -R -X stream -c fast >"$T/basebackup.log" 2>&1; then
    cat "$T/basebackup.log" >&2
    die "pg_basebackup failed"
fi
chmod 0700 "$ESPERA/datos"
[ "$(id -u)" -ne 0 ] || chown -R postgres:postgres "$ESPERA"
ajustes=$(sed "s|^unix_socket_directories = .*|unix_socket_directories = $(conf_quote "$T/e")|" "$ESPERA/datos/qev.conf")
printf '%s\n' "$ajustes" | as_server_user tee "$ESPERA/datos/qev.conf" >/dev/null
server_paths "$ESPERA" "$T/e"
cp -a "$CLAVES" "$SERVER_PGPASS"
# The connection -R wrote names the client's password file, which the server's user may not read:
# the standby's WAL receiver gets a copy of its own, readable by the server's user alone.
grep -q "primary_conninfo" "$ESPERA/datos/postgresql.auto.conf" || die "the standby names no primary"
grep -q "passfile=" "$ESPERA/datos/postgresql.auto.conf" || die "the standby's connection names no password file"
RECEPTOR_CLAVES="$ESPERA/datos/replicacion.pgpass"
cp "$CLAVES" "$RECEPTOR_CLAVES"
chmod 0600 "$RECEPTOR_CLAVES"
[ "$(id -u)" -ne 0 ] || chown postgres:postgres "$RECEPTOR_CLAVES"
conexion=$(sed "s|passfile=''[^']*''|passfile=''$RECEPTOR_CLAVES''|" "$ESPERA/datos/postgresql.auto.conf")
printf '%s\n' "$conexion" | as_server_user tee "$ESPERA/datos/postgresql.auto.conf" >/dev/null
grep -q "passfile=''$RECEPTOR_CLAVES''" "$ESPERA/datos/postgresql.auto.conf" \
    || die "the standby's connection could not be given its password file"
server_start

consulta() {
    PGPASSFILE=$CLAVES "$PSQL" -X -q -w -At -v ON_ERROR_STOP=1 -h "$1" -U postgres -d qev "${@:2}"
}
[ "$(consulta "$T/e" -c 'SELECT pg_is_in_recovery()')" = t ] || die "the standby is not in recovery"
# Caught up: the standby has replayed what the primary had flushed when it was asked. A primary
# sends only what it flushed, and a page of background records (written, not flushed) may wait
# there for long: the target is what a synchronous commit of its own flushed.
posicion=$(consulta "$PRIMARIO_SOCKET" -c 'SET synchronous_commit = on' -c 'SELECT txid_current()' \
                    -c 'SELECT pg_current_wal_flush_lsn()' | tail -n 1)
# A loaded machine (a CI run's other tests beside it) may take minutes to stream and replay the copy's
# last writes: waited for up to 5 minutes, well inside the entry's TIMEOUT, and what the standby
# received told when it still falls short.
limite=$((SECONDS + 300))
until [ "$(consulta "$T/e" -c "SELECT pg_last_wal_replay_lsn() >= '$posicion'::pg_lsn")" = t ]; do
    if [ "$SECONDS" -ge "$limite" ]; then
        consulta "$T/e" -c "SELECT status, written_lsn, flushed_lsn, latest_end_lsn FROM pg_stat_wal_receiver" >&2 || true
        echo "primary at $posicion, standby replayed $(consulta "$T/e" -c 'SELECT pg_last_wal_replay_lsn()')" >&2
        tail -n 20 "$SERVER_LOG" >&2
        die "the standby did not catch up"
    fi
    sleep 0.2
done
# And it streams: a standby that replayed only what the base backup carried would fall behind the
# primary's next writes.
[ "$(consulta "$T/e" -c "SELECT status FROM pg_stat_wal_receiver")" = streaming ] \
    || { tail -n 20 "$SERVER_LOG" >&2; die "the standby's WAL receiver is not streaming from the primary"; }

# Each query of the list: its rows on the primary, then on the standby.
fallas=0
n=0
while IFS= read -r -d ';' sentencia; do
    sentencia=$(sed -e 's/--.*$//' <<<"$sentencia" | tr -s ' \n' ' ' | sed -e 's/^ *//' -e 's/ *$//')
    [ -n "$sentencia" ] || continue
    n=$((n + 1))
    if ! primario=$(consulta "$PRIMARIO_SOCKET" -c "$sentencia" 2>&1); then
        echo "replica_lectura: on the primary: $sentencia" >&2
        echo "$primario" >&2
        fallas=$((fallas + 1))
        continue
    fi
    if ! espera=$(consulta "$T/e" -c "$sentencia" 2>&1); then
        echo "replica_lectura: FAILS on the standby: $sentencia" >&2
        echo "$espera" >&2
        fallas=$((fallas + 1))
    elif [ "$primario" != "$espera" ]; then
        echo "replica_lectura: other rows on the standby: $sentencia" >&2
        diff <(printf '%s\n' "$primario") <(printf '%s\n' "$espera") | head -n 20 >&2 || true
        fallas=$((fallas + 1))
    elif [ -z "$primario" ]; then
        echo "replica_lectura: no rows on the primary either: $sentencia" >&2
        fallas=$((fallas + 1))
    else
        echo "replica_lectura: same $(wc -l <<<"$primario") rows on both: ${sentencia:0:90}"
    fi
done <"$REPO/tests/replica_lectura.sql"
[ "$n" -gt 0 ] || die "no queries read from replica_lectura.sql"
[ "$fallas" -eq 0 ] || echo "replica_lectura: $fallas of $n report queries failed or differed on the standby" >&2

# The report windows: QEV_PRIMARIO the primary alone; QEV_REPORTES as the README has a reporting
# machine's service, the standby first, the primary after it.
SERVICIOS="$T/pg_service.conf"
cat >"$SERVICIOS" <<EOF
[QEV_PRIMARIO]
host=$PRIMARIO_SOCKET
dbname=qev

[QEV_REPORTES]
host=$T/e,$PRIMARIO_SOCKET
dbname=qev
target_session_attrs=prefer-standby
EOF
reportes=0
QEV_REPLICA_SERVICIOS=$SERVICIOS QEV_REPLICA_CLAVE="$T/primario/beto.clave" "$PRUEBA" || reportes=$?
[ "$fallas" -eq 0 ] || die "$fallas of $n report queries failed or differed on the standby"
[ "$reportes" -eq 0 ] || die "the report files printed from their windows failed or differed on the standby"
echo "replica_lectura: all $n report queries run on the standby with the primary's rows, and every report file prints the same there"
