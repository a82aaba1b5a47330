#!/usr/bin/env bash
# A second throwaway PostgreSQL server beside ./qev test's, for a test that stops a server of its own
# while the programs work (a centre gone while its tills sell): a copy of ./qev test's server taken
# as it runs (pg_basebackup), so it holds the test program's databases and logins as they are then,
# on a socket of its own and on a free TCP port of the loopback, as a centre is reached over the
# network. As root it runs as the postgres user, as ./qev test's does. Its folder is inside ./qev
# test's, which stops it when the run ends, should the test that made it not live to remove it.
#
#   servidor_aparte.sh crea             a new one, started; prints its state folder and its port
#   servidor_aparte.sh para FOLDER      stopped (fast): its port then refuses every connection
#   servidor_aparte.sh arranca FOLDER   started again, on the same port
#   servidor_aparte.sh borra FOLDER     stopped and removed
set -euo pipefail

REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)

die() {
    echo "servidor_aparte: $*" >&2
    exit 1
}

# shellcheck source=../scripts/servidor_pg.sh
source "$REPO/scripts/servidor_pg.sh"

[ -n "${QEV_TEST_PGHOST:-}" ] && [ -n "${PGPASSFILE:-}" ] \
    || die "run it under ./qev test (QEV_TEST_PGHOST and PGPASSFILE name its server and its superuser's password)"

PRUEBAS=$(dirname "$QEV_TEST_PGHOST")

# The state folder named: one this script made.
carpeta() {
    [ "$(dirname "${1:-/}")" = "$PRUEBAS" ] && [[ $(basename "$1") =~ ^aparte\.[A-Za-z0-9]+$ ]] && [ -d "$1" ] \
        || die "not a server of this script: ${1:-(none)}"
    server_paths "$1" "$1/s"
}

# A TCP port of the loopback that nothing listens on, below the range the kernel hands out to
# outgoing connections (one of those could take it while the server is stopped).
puerto_libre() {
    python3 - <<'PY'
import random, socket
for _ in range(200):
    puerto = random.randint(20000, 32000)
    s = socket.socket()
    try:
        s.bind(("127.0.0.1", puerto))
    except OSError:
        continue
    finally:
        s.close()
    print(puerto)
    break
else:
    raise SystemExit("no free port")
PY
}

case "${1:-}" in
crea)
    T=$(mktemp -d "$PRUEBAS/aparte.XXXXXX")
    chmod 0711 "$T"
    server_paths "$T" "$T/s"
    if ! "$PG_BIN/pg_basebackup" -w -h "$QEV_TEST_PGHOST" -U "${QEV_TEST_SUPERUSER:-postgres}" -D "$SERVER_DATA" \
            -X stream -c fast >"$T/copia.log" 2>&1; then
        cat "$T/copia.log" >&2
        rm -rf "$T"
        die "pg_basebackup of ./qev test's server failed"
    fi
    chmod 0700 "$SERVER_DATA"
    [ "$(id -u)" -ne 0 ] || chown -R postgres:postgres "$SERVER_DATA"
    puerto=$(puerto_libre)
    ajustes=$(sed -e "s|^unix_socket_directories = .*|unix_socket_directories = $(conf_quote "$SERVER_SOCKET")|" \
                  -e "s|^listen_addresses = .*|listen_addresses = '127.0.0.1'|" "$SERVER_DATA/qev.conf")
    printf '%s\nport = %s\n' "$ajustes" "$puerto" | as_server_user tee "$SERVER_DATA/qev.conf" >/dev/null
    server_start
    echo "$T $puerto"
    ;;
para)
    carpeta "${2:-}"
    server_stop
    ! server_running || die "the server in $2 did not stop"
    ;;
arranca)
    carpeta "${2:-}"
    server_start
    ;;
borra)
    carpeta "${2:-}"
    server_stop
    rm -rf "$2"
    ;;
*)
    die "usage: servidor_aparte.sh crea | para FOLDER | arranca FOLDER | borra FOLDER"
    ;;
esac
