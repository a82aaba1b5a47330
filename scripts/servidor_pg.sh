# shellcheck shell=bash
# Private PostgreSQL 15 servers of ./qev: creation, start and stop, roles, databases, schema and the
# demo administrator. Sourced by ./qev, which sets REPO and die().
#
# A server lives in a state folder:
#   datos/          the data folder (owned by the postgres OS user when we run as root)
#   pgpass          owner-only password file of the superuser ("postgres", or SERVER_SUPERUSER),
#                   used by our own psql calls
#   servidor.log    the server's log
#   demo.clave      the demo administrator's password (run servers only); ana.clave and
#                   beto.clave those of the demo users
# and listens only on a Unix socket in a short folder; no TCP port.

PG_BIN=/usr/lib/postgresql/15/bin
# psql of that version itself: Debian's /usr/bin/psql is a wrapper that picks a version, a Perl
# start before every call (a set-up makes hundreds).
PSQL=$PG_BIN/psql
[ -x "$PSQL" ] || PSQL=psql

# server_paths STATE_FOLDER SOCKET_FOLDER: the server the functions below work on.
server_paths() {
    SERVER_STATE=$1
    SERVER_SOCKET=$2
    SERVER_DATA=$SERVER_STATE/datos
    SERVER_PGPASS=$SERVER_STATE/pgpass
    SERVER_LOG=$SERVER_STATE/servidor.log
    # The socket file name (.s.PGSQL.5432) goes after the folder, within the 107 bytes of sun_path.
    [ "${#SERVER_SOCKET}" -lt 100 ] || die "socket folder path too long: $SERVER_SOCKET"
}

# The server runs as the postgres OS user when we are root (PostgreSQL refuses to run as root).
as_server_user() {
    if [ "$(id -u)" -eq 0 ]; then
        (cd / && runuser -u postgres -- "$@")
    else
        "$@"
    fi
}

# A folder the server user owns, reachable only by it (and root).
server_owned_folder() {
    mkdir -p "$1"
    chmod 0700 "$1"
    if [ "$(id -u)" -eq 0 ]; then
        chown postgres:postgres "$1"
    fi
}

new_password() {
    python3 -c 'import secrets; print(secrets.token_urlsafe(24))'
}

# The machine's time zone, so that timestamps read as the local clock.
machine_timezone() {
    local zona=""
    if [ -L /etc/localtime ]; then
        zona=$(readlink /etc/localtime)
        zona=${zona##*zoneinfo/}
    fi
    if [ -z "$zona" ] && [ -r /etc/timezone ]; then
        zona=$(head -n 1 /etc/timezone)
    fi
    if [[ $zona =~ ^[A-Za-z0-9_+/-]+$ ]] && [ -f "/usr/share/zoneinfo/$zona" ]; then
        printf '%s\n' "$zona"
    else
        printf 'UTC\n'
    fi
}

# A value quoted for postgresql.conf.
conf_quote() {
    printf "'%s'" "${1//\'/\'\'}"
}

# server_init [SETTING = VALUE]...: initdb on first use, with the extra settings given. qev.conf is
# written last, so a set-up cut short before it is started again from scratch.
server_init() {
    [ -f "$SERVER_DATA/qev.conf" ] && return 0

    echo "Creating the PostgreSQL server in $SERVER_STATE"
    rm -rf "$SERVER_DATA"
    server_owned_folder "$SERVER_DATA"
    server_owned_folder "$SERVER_SOCKET"

    local clave pwfile superusuario=${SERVER_SUPERUSER:-postgres}
    clave=$(new_password)
    (umask 077 && printf '*:*:*:%s:%s\n' "$superusuario" "$clave" >"$SERVER_PGPASS")

    # initdb reads the superuser's password from a file only the server user can read;
    # it is kept afterwards only in our pgpass.
    pwfile=$SERVER_DATA.clave
    (umask 077 && printf '%s\n' "$clave" >"$pwfile")
    [ "$(id -u)" -ne 0 ] || chown postgres:postgres "$pwfile"
    if ! as_server_user "$PG_BIN/initdb" -D "$SERVER_DATA" -E UTF8 \
            --locale-provider=icu --icu-locale=es --locale=C.UTF-8 \
            --auth-local=scram-sha-256 --auth-host=scram-sha-256 \
            -U "$superusuario" --pwfile="$pwfile" >"$SERVER_STATE/initdb.log" 2>&1; then
        rm -f "$pwfile"
        cat "$SERVER_STATE/initdb.log" >&2
        die "initdb failed"
    fi
    rm -f "$pwfile" "$SERVER_STATE/initdb.log"

    echo "include = 'qev.conf'" | as_server_user tee -a "$SERVER_DATA/postgresql.conf" >/dev/null
    local zona
    zona=$(machine_timezone)
    {
        echo "# Settings of the suite's private server, written by ./qev."
        echo "listen_addresses = ''"
        echo "unix_socket_directories = $(conf_quote "$SERVER_SOCKET")"
        # The Spanish locale exists by now (./qev generates it first); a missing one stops the server.
        echo "lc_messages = 'es_ES.UTF-8'"
        echo "timezone = $(conf_quote "$zona")"
        echo "log_timezone = $(conf_quote "$zona")"
        local ajuste
        for ajuste in "$@"; do
            echo "$ajuste"
        done
    } | as_server_user tee "$SERVER_DATA/qev.conf" >/dev/null
}

server_running() {
    as_server_user "$PG_BIN/pg_ctl" -D "$SERVER_DATA" status >/dev/null 2>&1
}

server_start() {
    server_running && return 0
    # The socket folder may be gone (a temporary folder cleaned at boot).
    server_owned_folder "$SERVER_SOCKET"
    if [ ! -f "$SERVER_LOG" ]; then
        (umask 077 && : >"$SERVER_LOG")
        [ "$(id -u)" -ne 0 ] || chown postgres:postgres "$SERVER_LOG"
    fi
    # glibc gives a process's free heap top back to the kernel once it passes 128 KB, and serves a
    # block of 128 KB or more with a mapping of its own, raising both thresholds only as such
    # mappings are freed (up to 32 MB and twice that). A backend whose transactions run the
    # routines' triggers but never a block that large keeps the low thresholds: its heap grows and
    # shrinks again at every commit, paying page faults and a TLB flush each time (measured at an
    # eighth of the server's work for a till line's save). The private server's backends start at
    # the thresholds glibc would reach itself.
    local tunables=glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=67108864${GLIBC_TUNABLES:+:$GLIBC_TUNABLES}
    # The server outlives us: it must not inherit the set-up's lock (fd 9) and hold it for good.
    if ! as_server_user env GLIBC_TUNABLES="$tunables" "$PG_BIN/pg_ctl" -D "$SERVER_DATA" -w -s -l "$SERVER_LOG" start 9>&-; then
        tail -n 20 "$SERVER_LOG" >&2
        die "the PostgreSQL server did not start (log: $SERVER_LOG)"
    fi
}

server_stop() {
    [ -f "$SERVER_DATA/PG_VERSION" ] || return 0
    server_running || return 0
    as_server_user "$PG_BIN/pg_ctl" -D "$SERVER_DATA" -w -s -m fast stop || true
}

# server_from_copy FOLDER: the server of server_paths made from a copy of a stopped one (FOLDER/datos
# and FOLDER/pgpass, as ./qev test keeps its server with the templates), on this socket folder, and
# started.
server_from_copy() {
    local ajustes
    mkdir -p "$SERVER_STATE"
    cp -a "$1/datos" "$SERVER_DATA"
    cp -a "$1/pgpass" "$SERVER_PGPASS"
    ajustes=$(sed "s|^unix_socket_directories = .*|unix_socket_directories = $(conf_quote "$SERVER_SOCKET")|" "$SERVER_DATA/qev.conf")
    printf '%s\n' "$ajustes" | as_server_user tee "$SERVER_DATA/qev.conf" >/dev/null
    server_start
}

# sql_super DATABASE [PSQL ARGUMENTS]: psql as the superuser, stopping at the first error. On a
# server of our own that is "postgres" over its socket; on an existing server (REMOTE_CONNINFO set
# by ./qev setup-server) the role and server that connection string names.
sql_super() {
    local base=$1
    shift
    if [ -n "${REMOTE_CONNINFO:-}" ]; then
        PGAPPNAME=qev-setup PGOPTIONS='-c client_min_messages=warning' \
            "$PSQL" -X -q -w -v ON_ERROR_STOP=1 -d "$REMOTE_CONNINFO dbname=$base" "$@"
        return
    fi
    PGPASSFILE=$SERVER_PGPASS PGAPPNAME=qev-setup PGOPTIONS='-c client_min_messages=warning' \
        "$PSQL" -X -q -v ON_ERROR_STOP=1 -h "$SERVER_SOCKET" -U postgres -d "$base" "$@"
}

setup_roles() {
    sql_super postgres -f "$REPO/db/roles.sql"
}

# setup_database NAME USERS_GROUP [TEMPLATE]: the database owned by qev_owner, UTF8 with the Spanish
# ICU collation, reachable by its users' group and the administrators only, no temporary tables for
# PUBLIC, with the tables that record the applied schema and routine files. Made as a copy of
# TEMPLATE when one is named (a database this function made), else empty.
setup_database() {
    local base=$1 grupo=$2 plantilla=${3:-template0}
    sql_super postgres -v base="$base" -v grupo="$grupo" -v plantilla="$plantilla" <<'SQL'
SELECT format('CREATE DATABASE %I OWNER qev_owner TEMPLATE %I ENCODING %L'
              ' LOCALE_PROVIDER icu ICU_LOCALE %L LOCALE %L', :'base', :'plantilla', 'UTF8', 'es', 'C.UTF-8')
 WHERE NOT EXISTS (SELECT FROM pg_database WHERE datname = :'base') \gexec
REVOKE CONNECT, TEMPORARY ON DATABASE :"base" FROM PUBLIC;
GRANT CONNECT ON DATABASE :"base" TO :"grupo", qev_administradores;
SQL
    sql_super "$base" -v grupo="$grupo" <<'SQL'
SET ROLE qev_owner;
CREATE TABLE IF NOT EXISTS qev_version (
    archivo text PRIMARY KEY,
    aplicado timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
COMMENT ON TABLE qev_version IS 'Schema files applied to this database, by path under db/';
-- The version of the programs whose set-up applied each file (from the set-up that records it on):
-- programs that do not know a file applied here say which version to install.
ALTER TABLE qev_version ADD COLUMN IF NOT EXISTS version_programas text;
CREATE TABLE IF NOT EXISTS qev_rutina (
    archivo text PRIMARY KEY,
    suma char(64) NOT NULL,
    aplicado timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
COMMENT ON TABLE qev_rutina IS 'Routine files applied to this database, by path under db/, with the checksum they were applied with';
-- Read-only for the users: on a database whose platform file ran before this table was made, the
-- owners' default privileges gave them writing rights too.
REVOKE ALL ON qev_version, qev_rutina FROM :"grupo", qev_administradores;
GRANT SELECT ON qev_version, qev_rutina TO :"grupo", qev_administradores;
RESET ROLE;
-- The server's advisory-lock functions are the owner's routines' alone (rutinas/llaves.sql): a
-- login that took a key by hand could hold another company's numbering or the end of day.
SELECT format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', p.oid::regprocedure),
       format('GRANT EXECUTE ON FUNCTION %s TO qev_owner', p.oid::regprocedure)
  FROM pg_catalog.pg_proc p
 WHERE p.pronamespace = 'pg_catalog'::regnamespace
   AND p.proname ~ '^pg_(try_)?advisory_(xact_)?lock(_shared)?$' \gexec
SQL
}

# apply_sql DATABASE FOLDER: the files FOLDER/*.sql (under db/) not yet recorded in qev_version,
# in file-name order, each in its own transaction as qev_owner; recorded with VERSION_PROGRAMAS, the
# version of the programs of this checkout, when it is set.
apply_sql() {
    local base=$1 carpeta=$2 archivo lista
    local -A aplicados=()
    [ -d "$REPO/db/$carpeta" ] || return 0
    lista=$(sql_super "$base" -At -c 'SELECT archivo FROM qev_version')
    while IFS= read -r archivo; do
        [ -z "$archivo" ] || aplicados[$archivo]=1
    done <<<"$lista"
    while IFS= read -r archivo; do
        [ -n "$archivo" ] || continue
        [ -z "${aplicados[$archivo]:-}" ] || continue
        [[ $archivo =~ ^[A-Za-z0-9_./-]+$ ]] || die "unexpected schema file name: db/$archivo"
        echo "  $base: $archivo"
        (cd "$REPO/db" && sql_super "$base" --single-transaction -o /dev/null -v archivo="$archivo" \
                                    -v version="${VERSION_PROGRAMAS:-}" -f - <<'SQL'
SET ROLE qev_owner;
\i :archivo
INSERT INTO qev_version (archivo, version_programas) VALUES (:'archivo', nullif(:'version', ''));
SQL
        ) || die "could not apply db/$archivo to $base"
    done < <(cd "$REPO/db" && find "$carpeta" -maxdepth 1 -type f -name '*.sql' | LC_ALL=C sort)
}

# routine_text FILE: the file with, after each \ir line, the text of the file it includes.
routine_text() {
    local archivo=$1 linea
    while IFS= read -r linea || [ -n "$linea" ]; do
        printf '%s\n' "$linea"
        if [[ $linea =~ ^[[:space:]]*\\ir[[:space:]]+([^[:space:]]+)[[:space:]]*$ ]]; then
            routine_text "$(dirname "$archivo")/${BASH_REMATCH[1]}"
        fi
    done <"$archivo"
}

# apply_routines DATABASE FOLDER: the routine files FOLDER/rutinas/*.sql (under db/), in file-name
# order, each in its own transaction as qev_owner, when its checksum differs from the one recorded
# in qev_rutina. A file's checksum covers the files it includes and the checksum of the file before
# it, so a changed routine applies the later files again too (the saves the generator makes, say).
apply_routines() {
    local base=$1 carpeta=$2/rutinas archivo suma anterior="" lista linea
    local -A registradas=()
    [ -d "$REPO/db/$carpeta" ] || return 0
    lista=$(sql_super "$base" -At -F ' ' -c 'SELECT archivo, suma FROM qev_rutina')
    while IFS= read -r linea; do
        [ -z "$linea" ] || registradas[$linea]=1
    done <<<"$lista"
    while IFS= read -r archivo; do
        [ -n "$archivo" ] || continue
        [[ $archivo =~ ^[A-Za-z0-9_./-]+$ ]] || die "unexpected routine file name: db/$archivo"
        suma=$({ printf '%s\n' "$anterior"; routine_text "$REPO/db/$archivo"; } | sha256sum)
        suma=${suma:0:64}
        anterior=$suma
        [ -z "${registradas[$archivo $suma]:-}" ] || continue
        echo "  $base: $archivo"
        (cd "$REPO/db" && sql_super "$base" --single-transaction -v archivo="$archivo" -v suma="$suma" -f - <<'SQL'
SET ROLE qev_owner;
\i :archivo
INSERT INTO qev_rutina (archivo, suma) VALUES (:'archivo', :'suma')
    ON CONFLICT (archivo) DO UPDATE SET suma = excluded.suma, aplicado = excluded.aplicado;
SQL
        ) || die "could not apply db/$archivo to $base"
    done < <(cd "$REPO/db" && find "$carpeta" -maxdepth 1 -type f -name '*.sql' | LC_ALL=C sort)
}

# map_earlier_names DATABASE FOLDER: the rows of qev_version and qev_rutina that name a file of
# db/FOLDER by an earlier name (db/nombres_anteriores.txt) renamed to its present one, so a database an
# earlier layout set up is recognised by what it applied and applies none of it again.
map_earlier_names() {
    local base=$1 carpeta=$2 pares
    [ -f "$REPO/db/nombres_anteriores.txt" ] || return 0
    pares=$(awk -v c="$carpeta/" '!/^#/ && NF == 2 && index($1, c) == 1 { print $1 " " $2 }' "$REPO/db/nombres_anteriores.txt")
    [ -n "$pares" ] || return 0
    sql_super "$base" --single-transaction -o /dev/null -v pares="$pares" <<'SQL'
SET ROLE qev_owner;
CREATE TEMPORARY TABLE nombre_anterior ON COMMIT DROP AS
SELECT split_part(l, ' ', 1) AS anterior, split_part(l, ' ', 2) AS actual
  FROM unnest(string_to_array(:'pares', E'\n')) AS l;
UPDATE qev_version v SET archivo = n.actual
  FROM nombre_anterior n
 WHERE v.archivo = n.anterior AND NOT EXISTS (SELECT FROM qev_version w WHERE w.archivo = n.actual);
UPDATE qev_rutina r SET archivo = n.actual
  FROM nombre_anterior n
 WHERE r.archivo = n.anterior AND NOT EXISTS (SELECT FROM qev_rutina w WHERE w.archivo = n.actual);
SQL
}

# apply_baseline DATABASE FOLDER: on a database that has applied no change of db/FOLDER yet (a new
# one), the schema as it stands, db/FOLDER/esquema/*.sql, in one transaction as qev_owner, with the
# changes it holds (db/FOLDER/cambios up to the one esquema/hasta.txt names) recorded as applied.
# A change after that one is applied after it, as on an existing database.
apply_baseline() {
    local base=$1 carpeta=$2 hasta cubiertos aplicados archivo guion
    local esquema=$REPO/db/$carpeta/esquema
    [ -f "$esquema/hasta.txt" ] || return 0
    aplicados=$(sql_super "$base" -At -v carpeta="$carpeta/%" <<'SQL'
SELECT count(*) FROM qev_version WHERE archivo LIKE :'carpeta'
SQL
)
    [ "$aplicados" = 0 ] || return 0
    hasta=$(head -n 1 "$esquema/hasta.txt")
    [[ $hasta =~ ^[0-9]{4}_[a-z0-9_]+\.sql$ ]] && [ -f "$REPO/db/$carpeta/cambios/$hasta" ] ||
        die "db/$carpeta/esquema/hasta.txt names no change of db/$carpeta/cambios: $hasta"
    cubiertos=$(cd "$REPO/db" && find "$carpeta/cambios" -maxdepth 1 -type f -name '*.sql' | LC_ALL=C sort |
        awk -v h="$carpeta/cambios/$hasta" '$0 <= h' | paste -sd,)
    echo "  $base: $carpeta/esquema (the schema as of $carpeta/cambios/$hasta)"
    # A file of its own: ./qev test sets both databases up at once, from one shell.
    guion=$(mktemp "${TMPDIR:-/tmp}/qev_esquema.XXXXXX")
    {
        echo 'SET ROLE qev_owner;'
        while IFS= read -r archivo; do
            [[ $archivo =~ ^[0-9]{2}_[a-z0-9_]+\.sql$ ]] || die "unexpected schema file name: db/$carpeta/esquema/$archivo"
            printf '\\i %s/esquema/%s\n' "$carpeta" "$archivo"
        done < <(cd "$esquema" && find . -maxdepth 1 -type f -name '*.sql' -printf '%f\n' | LC_ALL=C sort)
        # The schema files set an empty search_path, as pg_dump writes them.
        echo 'RESET search_path;'
        echo "INSERT INTO qev_version (archivo, version_programas)"
        echo "SELECT unnest(string_to_array(:'cubiertos', ',')), nullif(:'version', '');"
    } >"$guion"
    (cd "$REPO/db" && sql_super "$base" --single-transaction -o /dev/null -v cubiertos="$cubiertos" \
                                -v version="${VERSION_PROGRAMAS:-}" -f "$guion") || {
        rm -f "$guion"
        die "could not apply db/$carpeta/esquema to $base"
    }
    rm -f "$guion"
}

# apply_schema DATABASE FOLDER: a new database gets the schema as it stands (db/FOLDER/esquema), an
# existing one has its earlier names mapped; then the changes of db/FOLDER/cambios not applied yet,
# in order, then its routines, then the rights rule's guard: a table without its registration stops
# the set-up, whether the database is new (where the last routine file runs it too) or an existing
# one whose routine files were all applied already. (The files of a version older than the rule
# have no guard to call.)
apply_schema() {
    local suelto
    suelto=$(cd "$REPO/db" && find "$2" -maxdepth 1 -type f -name '*.sql' | LC_ALL=C sort | head -n 1)
    [ -z "$suelto" ] ||
        die "db/$suelto is a change not in db/$2/cambios yet: ./qev esquema gives it its number (docs/ESQUEMA.md)"
    map_earlier_names "$1" "$2"
    apply_baseline "$1" "$2"
    apply_sql "$1" "$2/cambios"
    apply_routines "$1" "$2"
    sql_super "$1" -o /dev/null -f - <<'SQL' ||
SET ROLE qev_owner;
DO $guarda$
BEGIN
    IF to_regprocedure('public.qev_exige_derechos_registrados()') IS NOT NULL THEN
        CALL qev_exige_derechos_registrados();
    END IF;
END
$guarda$;
SQL
        die "the tables of $1 are not all registered in the rights rule (db/$2/rutinas/990_derechos_tablas.sql)"
}

# write_generated FILE CENTRAL TILL: the listing of what the generators of db/ made in the two
# databases, one line an object, sorted: each routine (but an extension's) and trigger of the schema
# that no file of db/ creates by its own name (the generators create theirs by EXECUTE), with its
# arguments, result, volatility and security, or the trigger's definition. db/generados.txt is its
# checked-in copy (the test db_generados compares them).
write_generated() {
    local archivo=$1 central=$2 caja=$3 literales base nombre
    literales=$(cd "$REPO/db" && grep -rhoiP \
        'CREATE\s+(OR\s+REPLACE\s+)?(CONSTRAINT\s+)?(FUNCTION|PROCEDURE|TRIGGER)\s+\K[A-Za-z_][A-Za-z0-9_]*(?=\s|\(|$)' \
        --include='*.sql' central till rutinas | tr 'A-Z' 'a-z' | LC_ALL=C sort -u | paste -sd, -)
    {
        for base in "$central" "$caja"; do
            nombre=central
            [ "$base" = "$central" ] || nombre=till
            sql_super "$base" -At -v base="$nombre" -v literales="$literales" <<'SQL'
SELECT x.linea
  FROM (SELECT format('%s %s %s(%s)%s%s%s', :'base', CASE p.prokind WHEN 'p' THEN 'procedure' ELSE 'function' END,
                      p.proname, pg_get_function_arguments(p.oid),
                      CASE WHEN p.prokind = 'p' THEN '' ELSE ' returns ' || pg_get_function_result(p.oid) END,
                      CASE p.provolatile WHEN 'i' THEN ' immutable' WHEN 's' THEN ' stable' ELSE '' END,
                      CASE WHEN p.prosecdef THEN ' security definer' ELSE '' END) AS linea
          FROM pg_proc p
         WHERE p.pronamespace = 'public'::regnamespace AND p.prokind IN ('f', 'p')
           AND p.proname <> ALL (string_to_array(:'literales', ','))
           AND NOT EXISTS (SELECT FROM pg_depend d
                            WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid AND d.deptype = 'e')
        UNION ALL
        SELECT format('%s trigger %s', :'base', regexp_replace(pg_get_triggerdef(g.oid), '^CREATE (CONSTRAINT )?TRIGGER ', ''))
          FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid
         WHERE c.relnamespace = 'public'::regnamespace AND NOT g.tgisinternal
           AND g.tgname <> ALL (string_to_array(:'literales', ','))) x
 ORDER BY x.linea COLLATE "C";
SQL
        done
    } >"$archivo.$$" || { rm -f "$archivo.$$"; die "could not list what the generators made"; }
    mv "$archivo.$$" "$archivo"
}

# The demo administrator: a login, not a superuser, in every group. Its password is made here, kept
# owner-only in the state folder and printed once; the server only gets its SCRAM verifier.
# demo_login NAME GROUPS DESCRIPTION: a demo login in the groups (comma list), with a password
# generated once and kept owner-only in NAME.clave of the state folder.
demo_login() {
    local nombre=$1 grupos=$2 descripcion=$3 archivo=$SERVER_STATE/$1.clave existe clave verificador
    existe=$(sql_super postgres -At -v nombre="$nombre" <<'SQL'
SELECT 1 FROM pg_roles WHERE rolname = :'nombre'
SQL
)
    sql_super postgres -v nombre="$nombre" -v grupos="$grupos" <<'SQL'
SELECT format('CREATE ROLE %I LOGIN', :'nombre') WHERE NOT EXISTS (SELECT FROM pg_roles WHERE rolname = :'nombre') \gexec
SELECT format('ALTER ROLE %I LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE', :'nombre') \gexec
SELECT format('GRANT %s TO %I', string_agg(quote_ident(g), ', '), :'nombre')
  FROM unnest(string_to_array(:'grupos', ',')) g \gexec
-- The idle-in-transaction limit of its users' groups (db/roles.sql).
SELECT DISTINCT format('ALTER ROLE %I SET idle_in_transaction_session_timeout = %L', :'nombre', split_part(c.valor, '=', 2))
  FROM pg_db_role_setting s
 CROSS JOIN LATERAL unnest(s.setconfig) AS c(valor)
 WHERE s.setdatabase = 0 AND s.setrole IN (SELECT r.oid FROM pg_roles r WHERE r.rolname = ANY (string_to_array(:'grupos', ',')))
   AND c.valor LIKE 'idle\_in\_transaction\_session\_timeout=%' \gexec
SQL
    if [ -z "$existe" ] || [ ! -s "$archivo" ]; then
        clave=$(new_password)
        verificador=$(printf '%s\n' "$clave" | python3 "$REPO/scripts/verificador_scram.py")
        [[ $verificador =~ ^SCRAM-SHA-256\$4096:[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$ ]] ||
            die "could not compute the verifier of the demo login $nombre"
        printf "ALTER ROLE %s PASSWORD '%s';\n" "$nombre" "$verificador" | sql_super postgres -f -
        (umask 077 && printf '%s\n' "$clave" >"$archivo")
        echo "$descripcion: login $nombre, password $clave (kept in $archivo)"
    fi
}

# The demo administrator (who also registers the tills' end-of-day secrets), and two program users
# of the demo company: ana (documents) and beto (catalogues and costs); their rights are the demo's
# rows of GN_USUARIO.
setup_demo_user() {
    demo_login demo qev_administradores,qev_usuarios,qev_pv_usuarios,qev_claves_fin_dia "Demo administrator"
    demo_login ana qev_usuarios "Demo user (OPE)"
    demo_login beto qev_usuarios "Demo user (ADM, COS)"
}

# check_sql TEMPLATE FOLDER [TEMPLATE FOLDER ...]: the checks db/tests/FOLDER/*.sql, each on a
# throwaway copy of its TEMPLATE inside a transaction that is rolled back (roles they create go with
# it), after the shared helpers of db/tests/comprobaciones.sql. SQL_CHECK_JOBS files run at a time
# (1 when unset), each on a copy of its own; their reports come in file order once all have ended.
check_sql() {
    local trabajos=${SQL_CHECK_JOBS:-1} salidas plantilla carpeta archivo i fallos=0 estado
    local -a plantillas=() archivos=()
    while [ $# -ge 2 ]; do
        plantilla=$1 carpeta=$2
        shift 2
        [ -d "$REPO/db/tests/$carpeta" ] || continue
        while IFS= read -r archivo; do
            plantillas+=("$plantilla")
            archivos+=("$archivo")
        done < <(cd "$REPO/db" && find "tests/$carpeta" -maxdepth 1 -type f -name '*.sql' | LC_ALL=C sort)
    done
    [[ $trabajos =~ ^[1-9][0-9]*$ ]] || trabajos=1
    # A check that passes when its row is missing is refused before any file runs.
    if ! python3 "$REPO/db/tests/revisa_comprobaciones.py" --prueba ||
       ! (cd "$REPO" && find db/tests \( -name '*.sql' -o -name '*.psql' \) -print0 | LC_ALL=C sort -z |
              xargs -0 python3 db/tests/revisa_comprobaciones.py >&2); then
        echo "SQL checks FAILED: a check of the shape above cannot fail when its row is missing" >&2
        return 1
    fi
    salidas=$(mktemp -d) || return 1
    for i in "${!archivos[@]}"; do
        while [ "$(jobs -pr | wc -l)" -ge "$trabajos" ]; do
            wait -n || true
        done
        {
            estado=0
            check_sql_file "${plantillas[$i]}" "${archivos[$i]}" "${plantillas[$i]}_comprobacion_$i" || estado=$?
            echo "$estado" >"$salidas/$i.estado"
        } >"$salidas/$i.log" 2>&1 &
    done
    wait
    for i in "${!archivos[@]}"; do
        if [ "$(cat "$salidas/$i.estado" 2>/dev/null)" = 0 ]; then
            cat "$salidas/$i.log"
        else
            cat "$salidas/$i.log" >&2
            echo "SQL checks FAILED: db/${archivos[$i]}" >&2
            fallos=1
        fi
    done
    rm -rf "$salidas"
    return "$fallos"
}

# check_sql_file TEMPLATE FILE COPY: one file of checks (under db/) on COPY, a new copy of TEMPLATE
# dropped afterwards.
check_sql_file() {
    local plantilla=$1 archivo=$2 copia=$3 estado=0
    sql_super postgres -v copia="$copia" -v plantilla="$plantilla" <<'SQL' || return 1
DROP DATABASE IF EXISTS :"copia";
CREATE DATABASE :"copia" OWNER qev_owner TEMPLATE :"plantilla";
SQL
    (cd "$REPO/db" && sql_super "$copia" -o /dev/null -c BEGIN -f tests/comprobaciones.sql -f "$archivo" -c ROLLBACK) ||
        estado=1
    sql_super postgres -v copia="$copia" <<<'DROP DATABASE :"copia";' || estado=1
    [ "$estado" -ne 0 ] || echo "SQL checks passed: db/$archivo"
    return "$estado"
}
