#!/usr/bin/env bash
# An installation on an existing server, as the README's "Using an existing PostgreSQL server" tells
# it: a second throwaway PostgreSQL 15 server with TLS (a certificate of a CA made by the README's
# commands) and a superuser that is not "postgres", the README's commands run one by one (names,
# port and folders replaced by the test's), ./qev setup-server run again, and a copy of the schema
# with a failing file. The programs' side (login through the connection path, the table of
# connection failures) is test_Servidor_real.
#
#   servidor_real.sh TEST_PROGRAM BUILD_FOLDER
set -euo pipefail

PRUEBA=$1
BUILD=$2
REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)

die() {
    echo "servidor_real: $*" >&2
    exit 1
}
# shellcheck source=../scripts/servidor_pg.sh
source "$REPO/scripts/servidor_pg.sh"

# The README's commands install under sudo: as any other user this test cannot follow them.
if [ "$(id -u)" -ne 0 ]; then
    echo "servidor_real: skipped, it needs root (as CI runs it)"
    exit 77
fi

# The calling ./qev test points libpq at its own server; this test names every server itself.
while IFS= read -r variable; do
    unset "$variable"
done < <(compgen -e | grep '^PG' || true)

T=$(mktemp -d /tmp/qevr.XXXXXX)
chmod 0711 "$T"
PROGRAMA_PID=""
limpia() {
    [ -z "$PROGRAMA_PID" ] || kill "$PROGRAMA_PID" 2>/dev/null || true
    server_stop
    rm -rf "$T"
}
trap limpia EXIT

fallos=0
comprueba() {
    local que=$1
    shift
    if "$@"; then
        echo "ok: $que"
    else
        echo "FAILED: $que" >&2
        fallos=$((fallos + 1))
    fi
}

PUERTO=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
PUERTO_LIBRE=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
export HOME=$T/home
mkdir -p "$HOME" "$T/trabajo"
chmod 0700 "$HOME"
CLAVE_ANA="Clave de Ana ñ 1"
CLAVE_CLARO=$(new_password)

# --- The README's commands, block by block ---------------------------------------------------------
awk '
    /^## / { dentro = ($0 == "## Using an existing PostgreSQL server") }
    dentro && /^ *```sh$/ { n++; sangria = index($0, "`") - 1; bloque = 1; next }
    dentro && bloque && /^ *```$/ { bloque = 0; next }
    dentro && bloque { print substr($0, sangria + 1) > (dir "/bloque" n ".sh") }
' dir="$T" "$REPO/README.md"
[ -f "$T/bloque5.sh" ] && [ ! -f "$T/bloque6.sh" ] || die "the README's real-server section should have five command blocks"
for bloque in "$T"/bloque*.sh; do
    sed -i -e "s|db\.example\.lan|localhost|g" -e "s|5432|$PUERTO|g" -e "s|admin_pg|instalador|g" \
           -e "s|/opt/qev|$T/opt/qev|g" -e "s|/etc/qev|$T/etc/qev|g" -e "s|^sudo ||" \
           -e "s|^\./qev |$REPO/qev |" -e "s|--install build |--install $BUILD |" "$bloque"
done
ejecuta_bloque() {
    echo "--- README block $1:"
    cat "$T/bloque$1.sh"
    (cd "$T/trabajo" && bash -euo pipefail "$T/bloque$1.sh")
}

# 1. The CA and the server's certificate.
ejecuta_bloque 1

# The server the README's step 1 describes: TLS with that certificate, the network over TLS with SCRAM
# only, but for one login that the server asks for a clear-text password.
server_paths "$T/servidor" "$T/s"
mkdir -p "$T/servidor"
SERVER_SUPERUSER=instalador server_init "listen_addresses = 'localhost'" "port = $PUERTO" "ssl = on" \
    "ssl_cert_file = 'server.crt'" "ssl_key_file = 'server.key'" "fsync = off"
for archivo in server.crt server.key; do
    install -m 0600 "$T/trabajo/$archivo" "$SERVER_DATA/$archivo"
    [ "$(id -u)" -ne 0 ] || chown postgres:postgres "$SERVER_DATA/$archivo"
done
printf '%s\n' 'local all all scram-sha-256' \
    'hostssl all claro 127.0.0.1/32 password' 'hostssl all claro ::1/128 password' \
    'hostssl all all 127.0.0.1/32 scram-sha-256' 'hostssl all all ::1/128 scram-sha-256' |
    as_server_user tee "$SERVER_DATA/pg_hba.conf" >/dev/null
server_start
# The superuser's password, which initdb was given, in the ~/.pgpass of the README's administrator.
(umask 077 && sed "s/^\*:\*:\*:/localhost:$PUERTO:*:/" "$SERVER_PGPASS" >"$HOME/.pgpass")
# The superuser's own psql, over the socket.
como_instalador() {
    PGPASSFILE=$SERVER_PGPASS psql -X -q -v ON_ERROR_STOP=1 -h "$SERVER_SOCKET" -p "$PUERTO" -U instalador "$@"
}
valor() {
    como_instalador -At -d "$1" -c "$2"
}

# 2. setup-server with the first administrator, whose password comes twice on standard input.
printf '%s\n%s\n' "$CLAVE_ANA" "$CLAVE_ANA" >"$T/claves"
ejecuta_bloque 2 <"$T/claves" | tee "$T/primera.log"

centrales=$(cd "$REPO/db" && find central -maxdepth 1 -name '*.sql' | wc -l)
cajas=$(cd "$REPO/db" && find till -maxdepth 1 -name '*.sql' | wc -l)
rut_centrales=$(cd "$REPO/db" && find central/rutinas -maxdepth 1 -name '*.sql' | wc -l)
rut_cajas=$(cd "$REPO/db" && find till/rutinas -maxdepth 1 -name '*.sql' | wc -l)
comprueba "the suite's roles, none logging in" \
    [ "$(valor postgres "SELECT string_agg(rolname || ':' || rolcanlogin, ',' ORDER BY rolname) FROM pg_roles WHERE rolname LIKE 'qev\_%'")" \
      = "qev_administradores:false,qev_gestor_logins:false,qev_owner:false,qev_pv_usuarios:false,qev_usuarios:false" ]
comprueba "both databases: owner, UTF8, Spanish ICU collation" \
    [ "$(valor postgres "SELECT string_agg(datname || ':' || pg_get_userbyid(datdba) || ':' || pg_encoding_to_char(encoding) || ':' || datlocprovider::text || ':' || daticulocale, ',' ORDER BY datname) FROM pg_database WHERE datname IN ('qev', 'qev_pv')")" \
      = "qev:qev_owner:UTF8:i:es,qev_pv:qev_owner:UTF8:i:es" ]
comprueba "accented letters sort as in Spanish" \
    [ "$(valor qev "SELECT string_agg(x, ',' ORDER BY x) FROM unnest(ARRAY['zeta', 'ñandú', 'nube', 'árbol', 'oca']) AS x")" \
      = "árbol,nube,ñandú,oca,zeta" ]
comprueba "PUBLIC connects to none of qev, qev_pv, postgres, template1 and makes no temporary tables in the suite's" \
    [ "$(valor postgres "SELECT string_agg(d.datname || ':' || a.privilege_type, ',' ORDER BY d.datname, a.privilege_type) FROM pg_database d, aclexplode(coalesce(d.datacl, acldefault('d', d.datdba))) a WHERE a.grantee = 0 AND d.datname IN ('qev', 'qev_pv', 'postgres', 'template1')")" \
      = "postgres:TEMPORARY" ]
comprueba "the users' groups connect to their database only" \
    [ "$(valor postgres "SELECT has_database_privilege('qev_usuarios', 'qev', 'CONNECT') AND NOT has_database_privilege('qev_usuarios', 'qev_pv', 'CONNECT') AND has_database_privilege('qev_pv_usuarios', 'qev_pv', 'CONNECT') AND NOT has_database_privilege('qev_usuarios', 'qev', 'TEMPORARY')")" = t ]
comprueba "every schema file recorded once" \
    [ "$(valor qev "SELECT count(*) FROM qev_version")/$(valor qev_pv "SELECT count(*) FROM qev_version")" = "$centrales/$cajas" ]
comprueba "every routine file recorded with its checksum" \
    [ "$(valor qev "SELECT count(*) FROM qev_rutina WHERE suma ~ '^[0-9a-f]{64}$'")/$(valor qev_pv "SELECT count(*) FROM qev_rutina")" = "$rut_centrales/$rut_cajas" ]
comprueba "no demo rows" [ "$(valor qev "SELECT count(*) FROM GN_EMPRESA")" = 0 ]
comprueba "ana: a plain login with a SCRAM verifier, in the administrators' and both users' groups" \
    [ "$(valor postgres "SELECT r.rolcanlogin AND NOT r.rolsuper AND NOT r.rolcreaterole AND a.rolpassword LIKE 'SCRAM-SHA-256\$4096:%' FROM pg_roles r JOIN pg_authid a ON a.oid = r.oid WHERE r.rolname = 'ana'")/$(valor postgres "SELECT string_agg(g.rolname, ',' ORDER BY g.rolname) FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid WHERE m.member = 'ana'::regrole")" \
      = "t/qev_administradores,qev_pv_usuarios,qev_usuarios" ]
comprueba "ana's user row holds every right" \
    [ "$(valor qev "SELECT PERMITE_ADM + PERMITE_OPE + PERMITE_AUT + PERMITE_IMP + PERMITE_COS FROM GN_USUARIO WHERE USUARIO = 'ana'")" = 5 ]
comprueba "the password never reached a log" bash -c '! grep -rqF -- "$1" "$2"' _ "$CLAVE_ANA" "$T/servidor"

# Run again: nothing applied twice, ana and her password kept.
antes=$(valor qev "SELECT string_agg(archivo || aplicado, ',' ORDER BY archivo) FROM qev_version")
clave_antes=$(valor postgres "SELECT rolpassword FROM pg_authid WHERE rolname = 'ana'")
# This time from another home without ~/.pgpass: the service file named by PGSERVICEFILE, the
# role's password asked (here on standard input).
mkdir -m 0700 "$T/otra_casa"
sed -n 's/^[^:]*:[^:]*:[^:]*:instalador://p' "$HOME/.pgpass" >"$T/clave_instalador"
PGSERVICEFILE=$HOME/.pg_service.conf HOME=$T/otra_casa "$REPO/qev" setup-server --service qev_instalacion --admin ana \
    <"$T/clave_instalador" >"$T/segunda.log" 2>&1 || { cat "$T/segunda.log"; die "setup-server run again failed"; }
comprueba "run again: no file applied" bash -c '! grep -q "^  qev" "$1"' _ "$T/segunda.log"
comprueba "run again: the version table unchanged" [ "$(valor qev "SELECT string_agg(archivo || aplicado, ',' ORDER BY archivo) FROM qev_version")" = "$antes" ]
comprueba "run again: ana's password kept" [ "$(valor postgres "SELECT rolpassword FROM pg_authid WHERE rolname = 'ana'")" = "$clave_antes" ]

# A copy of the checkout whose new schema file fails: non-zero exit, the file and the server's
# message named, nothing of that file kept. Then a changed routine is applied again, alone.
# Every routine file of both databases, as setup-server names them when all apply again.
todas_las_rutinas() {
    (cd "$REPO/db" && { find central/rutinas -maxdepth 1 -name '*.sql' | LC_ALL=C sort | sed 's/^/qev:/'
                        find till/rutinas -maxdepth 1 -name '*.sql' | LC_ALL=C sort | sed 's/^/qev_pv:/'; }) | paste -sd,
}
COPIA=$T/copia
mkdir -p "$COPIA"
cp -r "$REPO/qev" "$REPO/scripts" "$REPO/db" "$COPIA/"
printf '%s\n' 'CREATE TABLE prueba_falla (x integer);' 'SELECT 1 / 0;' >"$COPIA/db/central/999_prueba_falla.sql"
estado=0
"$COPIA/qev" setup-server --service qev_instalacion >"$T/falla.log" 2>&1 || estado=$?
cat "$T/falla.log"
comprueba "a failing file: non-zero exit" [ "$estado" -ne 0 ]
comprueba "a failing file: named, with the server's message" \
    grep -q 'central/999_prueba_falla.sql.*división por cero' "$T/falla.log"
comprueba "a failing file: nothing of it kept" \
    [ "$(valor qev "SELECT to_regclass('prueba_falla') IS NULL AND NOT EXISTS (SELECT FROM qev_version WHERE archivo LIKE '%999%')")" = t ]
rm "$COPIA/db/central/999_prueba_falla.sql"
printf '\nCOMMENT ON FUNCTION getdate() IS %s;\n' "'Fecha y hora del servidor'" >>"$COPIA/db/rutinas/plataforma.sql"
"$COPIA/qev" setup-server --service qev_instalacion >"$T/rutina.log" 2>&1 || { cat "$T/rutina.log"; die "a changed routine failed"; }
cat "$T/rutina.log"
comprueba "a changed routine: its files and the later ones applied again, no schema file" \
    [ "$(grep '^  qev' "$T/rutina.log" | tr -d ' ' | paste -sd,)" = "$(todas_las_rutinas)" ]
comprueba "a changed routine: its new body in place" \
    [ "$(valor qev "SELECT obj_description('getdate()'::regprocedure)")" = "Fecha y hora del servidor" ]
printf 'SELECT 1 / 0;\n' >>"$COPIA/db/central/rutinas/200_abc.sql"
estado=0
"$COPIA/qev" setup-server --service qev_instalacion >"$T/falla_rutina.log" 2>&1 || estado=$?
comprueba "a failing routine file: non-zero exit, named" \
    bash -c '[ "$1" -ne 0 ] && grep -q "central/rutinas/200_abc.sql" "$2"' _ "$estado" "$T/falla_rutina.log"

# 3. and 4. The programs, the folder the users write in, the two files.
ejecuta_bloque 3
ejecuta_bloque 4
comprueba "the program folder: group qev, sticky, the two files root's and not writable by the group" \
    [ "$(stat -c '%G %a' "$T/opt/qev/bin")/$(stat -c '%a' "$T/opt/qev/bin/pg_service.conf" "$T/opt/qev/bin/QEV.ini" | paste -sd,)" = "qev 1775/644,644" ]
comprueba "the report files installed" [ -f "$T/opt/qev/share/qev/reports/GN_Empresa.rpt" ]

# 5. The program starts and logs in as ana with the installed files.
como_instalador -d postgres -c "CREATE ROLE claro LOGIN IN ROLE qev_usuarios PASSWORD '$CLAVE_CLARO'"
mkdir -m 0700 -p "$T/runtime"
read -r programa <"$T/bloque5.sh"
QEV_LOGIN="ana/$CLAVE_ANA" XDG_RUNTIME_DIR=$T/runtime QT_QPA_PLATFORM=offscreen $programa >"$T/programa.log" 2>&1 &
PROGRAMA_PID=$!
conectado=""
for _ in $(seq 240); do
    conectado=$(valor postgres "SELECT count(*) FROM pg_stat_activity a JOIN pg_stat_ssl s USING (pid) WHERE a.usename = 'ana' AND a.datname = 'qev' AND s.ssl")
    [ "$conectado" = 0 ] && kill -0 "$PROGRAMA_PID" 2>/dev/null || break
    sleep 0.5
done
comprueba "QEV_GN logged in as ana over TLS" [ "$conectado" -ge 1 ]
kill "$PROGRAMA_PID" 2>/dev/null || true
wait "$PROGRAMA_PID" 2>/dev/null || true
PROGRAMA_PID=""

# The test's own services: each differs from the installed QEV in one setting.
servicio() {
    local nombre=$1
    shift
    printf '[%s]\n' "$nombre"
    sed -n '/^\[QEV\]$/,/^$/p' "$T/opt/qev/bin/pg_service.conf" | sed '1d;/^$/d' | sed "$@"
    echo
}
{
    servicio QEV -e ''
    servicio QEV_SIN_BASE -e 's/^dbname=.*/dbname=qev_no_existe/'
    servicio QEV_OTRO_PUERTO -e "s/^port=.*/port=$PUERTO_LIBRE/"
    servicio QEV_OTRO_HOST -e 's/^host=.*/host=127.0.0.1/'
    servicio QEV_SIN_ENLACE -e '/^channel_binding=/d'
} >"$T/servicios_prueba.conf"
cat "$T/servicios_prueba.conf"

export QEV_REAL_PROGRAMA=$T/opt/qev/bin QEV_REAL_CLAVE=$CLAVE_ANA QEV_REAL_CLAVE_CLARO=$CLAVE_CLARO
export QEV_REAL_SERVICIOS=$T/servicios_prueba.conf QEV_REAL_PUERTO_LIBRE=$PUERTO_LIBRE
export LC_ALL=C.UTF-8
"$PRUEBA" || fallos=$((fallos + 1))
server_stop
QEV_REAL_APAGADO=1 "$PRUEBA" --gtest_filter='*ServidorApagado*' || fallos=$((fallos + 1))

[ "$fallos" -eq 0 ] || die "$fallos check(s) failed"
echo "servidor_real: all checks passed"
