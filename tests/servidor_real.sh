#!/usr/bin/env bash
# An installation on an existing server, as the README's "Using an existing PostgreSQL server" tells
# it: every command block of that section run as it is written, in mount and network namespaces of
# the test's own (so /opt and /etc/qev are the test's, the name db.example.lan is 127.0.0.1 and port
# 5432 is free), with `sudo` running its command and `apt install ./X.deb` unpacking the package with
# dpkg -x. The server: a second throwaway PostgreSQL 15 in UTC with TLS (a certificate of a CA made by
# the README's commands) and a superuser that is not "postgres". Then ./qev setup-server again, with
# --demo, with a failing file, with an unknown zone; an older package installed before the README's,
# which upgrades it; the package's Depends, contents and ownership; QEV_GN from the installed folder
# under a virtual display; a folder others can change refused; the programs' side
# (test_Servidor_real: the login, the table of connection failures, a second user's session, a
# deleted machine QEV.ini); and
# the README's "A till with its own server", block by block, on a third server of the till's own,
# made by pg_createcluster as Debian makes it, with the start of day made at the centre loaded twice.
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

# The README's commands install under sudo: as any other user this test cannot follow them.
if [ "$(id -u)" -ne 0 ]; then
    # CI runs as root and must run this test: there its absence is a failure, not a skip.
    [ -z "${QEV_CI:-}" ] || die "it needs root, and CI must run it (run ./qev test as root there)"
    echo "servidor_real: skipped, it needs root (as CI runs it)"
    exit 77
fi
if [ -z "${QEV_REAL_AISLADO:-}" ]; then
    unshare --mount --net true 2>/dev/null || die "cannot make mount and network namespaces (unshare)"
    exec env QEV_REAL_AISLADO=1 unshare --mount --net --propagation private bash "${BASH_SOURCE[0]}" "$@"
fi

# shellcheck source=../scripts/servidor_pg.sh
source "$REPO/scripts/servidor_pg.sh"

# The calling ./qev test points libpq at its own server; this test names every server itself.
while IFS= read -r variable; do
    unset "$variable"
done < <(compgen -e | grep '^PG' || true)

T=$(mktemp -d /tmp/qevr.XXXXXX)
chmod 0711 "$T"
PROGRAMA_PID=""
CAJA_DATOS=""
limpia() {
    [ -z "$PROGRAMA_PID" ] || kill "$PROGRAMA_PID" 2>/dev/null || true
    server_stop
    if [ -n "$CAJA_DATOS" ] && [ -f "$CAJA_DATOS/postmaster.pid" ]; then
        as_server_user "$PG_BIN/pg_ctl" -D "$CAJA_DATOS" -w -s -m fast stop || true
    fi
    umount /run/postgresql 2>/dev/null || true
    umount /etc /opt 2>/dev/null || true
    rm -rf "$T"
}
trap limpia EXIT

# This namespace's machine: its own loopback, an empty /opt, and /etc as the machine's with the
# test's changes kept aside.
ip link set lo up
mkdir -p "$T/etc_arriba" "$T/etc_trabajo"
mount -t overlay overlay -o "lowerdir=/etc,upperdir=$T/etc_arriba,workdir=$T/etc_trabajo" /etc
mount -t tmpfs -o mode=0755 tmpfs /opt
rm -rf /etc/qev
printf '127.0.0.1 db.example.lan\n' >>/etc/hosts

# shellcheck source=comprueba.sh
source "$REPO/tests/comprueba.sh"
fallos=0

PUERTO=5432
PUERTO_LIBRE=5433
export HOME=$T/home
mkdir -p "$HOME" "$T/trabajo" "$T/atajos"
chmod 0700 "$HOME"
CLAVE_ADMIN="Clave de Carmen ñ 1"
CLAVE_CLARO=$(new_password)
CLAVE_OTRO=$(new_password)

# --- The README's commands, block by block ---------------------------------------------------------
# bloques SECTION PREFIX: the command blocks of a section of the README as PREFIX1.sh, PREFIX2.sh, …
bloques() {
    awk '
        /^## / { dentro = ($0 == "## " seccion) }
        dentro && /^ *```sh$/ { n++; sangria = index($0, "`") - 1; bloque = 1; next }
        dentro && bloque && /^ *```$/ { bloque = 0; next }
        dentro && bloque { print substr($0, sangria + 1) > (dir "/" prefijo n ".sh") }
    ' dir="$T" seccion="$1" prefijo="$2" "$REPO/README.md"
}
bloques "Using an existing PostgreSQL server" bloque
[ -f "$T/bloque5.sh" ] && [ ! -f "$T/bloque6.sh" ] || die "the README's real-server section should have five command blocks"
bloques "A till with its own server" caja
[ -f "$T/caja3.sh" ] && [ ! -f "$T/caja4.sh" ] || die "the README's section of a till with its own server should have three command blocks"
# What the blocks call that this test stands in for: sudo runs its command (this is root already),
# as another user with -u; apt installs a package file by unpacking it with dpkg -x into a folder of
# the test's, after keeping what dpkg-deb says of it, and copies only its /opt/qev and /etc/qev into
# this namespace's /opt and /etc (nothing else of the machine is the test's to write). As apt does,
# it installs nothing when the package's version is not newer than the one installed.
printf '#!/bin/sh\nif [ "$1" = -u ]; then u=$2; shift 2; exec runuser -u "$u" -- "$@"; fi\nexec "$@"\n' >"$T/atajos/sudo"
{
    echo '#!/bin/bash'
    echo 'set -euo pipefail'
    echo '[ "$#" -eq 2 ] && [ "$1" = install ] && [[ $2 == *.deb ]] || { echo "apt (servidor_real): only apt install ./X.deb" >&2; exit 2; }'
    echo 'version=$(dpkg-deb --field "$2" Version)'
    echo "if [ -f $T/version_instalada ] && ! dpkg --compare-versions \"\$version\" gt \"\$(cat $T/version_instalada)\"; then"
    echo '    echo "qev is already the newest version ($(cat '"$T"'/version_instalada))."; exit 0'
    echo 'fi'
    echo "dpkg-deb --info \"\$2\" >$T/paquete_info"
    echo "dpkg-deb --contents \"\$2\" >$T/paquete_contenido"
    echo "rm -rf $T/raiz"
    echo "dpkg -x \"\$2\" $T/raiz"
    echo "[ ! -d $T/raiz/opt/qev ] || { rm -rf /opt/qev; cp -a $T/raiz/opt/qev /opt/; }"
    echo "[ ! -d $T/raiz/etc/qev ] || [ -d /etc/qev ] || cp -a $T/raiz/etc/qev /etc/"
    echo "printf '%s\\n' \"\$version\" >$T/version_instalada"
} >"$T/atajos/apt"
chmod 0755 "$T/atajos/sudo" "$T/atajos/apt"
# ./qev reached from the folder the blocks run in, as from a checkout; its package is made of the
# programs this test tree built, not of a second, optimised build.
ln -s "$REPO/qev" "$T/trabajo/qev"
export QEV_ARBOL_PAQUETE=$BUILD
ejecuta_bloque() {
    echo "--- README block $1:"
    cat "$T/bloque$1.sh"
    (cd "$T/trabajo" && PATH=$T/atajos:$PATH bash -euo pipefail "$T/bloque$1.sh")
}

# 1. The CA and the server's certificate.
ejecuta_bloque 1

# The server the README's step 1 describes, its clock in UTC: TLS with that certificate, the network
# over TLS with SCRAM only, but for one login that the server asks for a clear-text password and one
# that pg_hba.conf turns away.
server_paths "$T/servidor" "$T/s"
mkdir -p "$T/servidor"
SERVER_SUPERUSER=admin_pg server_init "listen_addresses = 'localhost'" "port = $PUERTO" "ssl = on" \
    "ssl_cert_file = 'server.crt'" "ssl_key_file = 'server.key'" "fsync = off" "timezone = 'UTC'"
for archivo in server.crt server.key; do
    install -m 0600 "$T/trabajo/$archivo" "$SERVER_DATA/$archivo"
    chown postgres:postgres "$SERVER_DATA/$archivo"
done
printf '%s\n' 'local all all scram-sha-256' \
    'hostssl all claro 127.0.0.1/32 password' 'hostssl all claro ::1/128 password' \
    'hostssl all rechazado 127.0.0.1/32 reject' 'hostssl all rechazado ::1/128 reject' \
    'hostssl all all 127.0.0.1/32 scram-sha-256' 'hostssl all all ::1/128 scram-sha-256' |
    as_server_user tee "$SERVER_DATA/pg_hba.conf" >/dev/null
server_start
# The superuser's password, which initdb was given, in the ~/.pgpass of the README's administrator.
(umask 077 && sed "s/^\*:\*:\*:/db.example.lan:$PUERTO:*:/" "$SERVER_PGPASS" >"$HOME/.pgpass")
# The superuser's own psql, over the socket.
como_instalador() {
    PGPASSFILE=$SERVER_PGPASS "$PSQL" -X -q -v ON_ERROR_STOP=1 -h "$SERVER_SOCKET" -p "$PUERTO" -U admin_pg "$@"
}
valor() {
    como_instalador -At -d "$1" -c "$2"
}

# 2. setup-server with the first administrator, whose password comes twice on standard input.
printf '%s\n%s\n' "$CLAVE_ADMIN" "$CLAVE_ADMIN" >"$T/claves"
ejecuta_bloque 2 <"$T/claves" | tee "$T/primera.log"

centrales=$(cd "$REPO/db" && find central/cambios -maxdepth 1 -name '*.sql' | wc -l)
cajas=$(cd "$REPO/db" && find till/cambios -maxdepth 1 -name '*.sql' | wc -l)
rut_centrales=$(cd "$REPO/db" && find central/rutinas -maxdepth 1 -name '*.sql' | wc -l)
rut_cajas=$(cd "$REPO/db" && find till/rutinas -maxdepth 1 -name '*.sql' | wc -l)
comprueba "the suite's roles, none logging in" \
    [ "$(valor postgres "SELECT string_agg(rolname || ':' || rolcanlogin, ',' ORDER BY rolname) FROM pg_roles WHERE rolname LIKE 'qev\_%'")" \
      = "qev_administradores:false,qev_claves_fin_dia:false,qev_escritura:false,qev_gestor_logins:false,qev_owner:false,qev_pv_usuarios:false,qev_usuarios:false" ]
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
comprueba "carmen: a plain login with a SCRAM verifier, in the administrators' and both users' groups" \
    [ "$(valor postgres "SELECT r.rolcanlogin AND NOT r.rolsuper AND NOT r.rolcreaterole AND a.rolpassword LIKE 'SCRAM-SHA-256\$4096:%' FROM pg_roles r JOIN pg_authid a ON a.oid = r.oid WHERE r.rolname = 'carmen'")/$(valor postgres "SELECT string_agg(g.rolname, ',' ORDER BY g.rolname) FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid WHERE m.member = 'carmen'::regrole")" \
      = "t/qev_administradores,qev_pv_usuarios,qev_usuarios" ]
comprueba "carmen's user row holds every right" \
    [ "$(valor qev "SELECT PERMITE_ADM + PERMITE_OPE + PERMITE_AUT + PERMITE_IMP + PERMITE_COS FROM GN_USUARIO WHERE USUARIO = 'carmen'")" = 5 ]
comprueba "the password never reached a log" bash -c '! grep -rqF -- "$1" "$2"' _ "$CLAVE_ADMIN" "$T/servidor"

# The shops' time zone on a server in UTC, and the Spanish messages, on both databases; what was
# set is said. A session of either database dates in Guatemala: 23:30 in Guatemala is 05:30 UTC of
# the next day, and getdate() is the Guatemalan clock.
comprueba "setup-server says the zone and messages it set" \
    grep -qxF "qev: qev and qev_pv: timezone = America/Guatemala, lc_messages = es_ES.UTF-8" "$T/primera.log"
comprueba "both databases: timezone America/Guatemala, lc_messages es_ES.UTF-8" \
    [ "$(valor postgres "SELECT string_agg(d.datname || ':' || (SELECT string_agg(lower(c), ';' ORDER BY lower(c)) FROM unnest(s.setconfig) AS c), ',' ORDER BY d.datname) FROM pg_db_role_setting s JOIN pg_database d ON d.oid = s.setdatabase WHERE s.setrole = 0 AND d.datname IN ('qev', 'qev_pv')")" \
      = "qev:lc_messages=es_es.utf-8;timezone=america/guatemala,qev_pv:lc_messages=es_es.utf-8;timezone=america/guatemala" ]
comprueba "the server itself keeps UTC" [ "$(valor postgres "SHOW timezone")" = UTC ]
comprueba "in qev_pv 23:30 UTC and 05:30 UTC are dates of Guatemala (17:30 the same day, 23:30 the day before)" \
    [ "$(valor qev_pv "SELECT '2026-12-14 23:30:00+00'::timestamptz::timestamp(0) || ' ' || '2026-12-15 05:30:00+00'::timestamptz::timestamp(0)")" \
      = "2026-12-14 17:30:00 2026-12-14 23:30:00" ]
comprueba "getdate() is the Guatemalan clock" \
    [ "$(valor qev "SELECT getdate() = (now() AT TIME ZONE 'America/Guatemala')::timestamp(0) AND getdate()::date = (now() AT TIME ZONE 'America/Guatemala')::date")" = t ]

# Run again: nothing applied twice, carmen and her password kept.
antes=$(valor qev "SELECT string_agg(archivo || aplicado, ',' ORDER BY archivo) FROM qev_version")
clave_antes=$(valor postgres "SELECT rolpassword FROM pg_authid WHERE rolname = 'carmen'")
# This time from another home without ~/.pgpass: the service file named by PGSERVICEFILE, the
# role's password asked (here on standard input).
mkdir -m 0700 "$T/otra_casa"
sed -n 's/^[^:]*:[^:]*:[^:]*:admin_pg://p' "$HOME/.pgpass" >"$T/clave_instalador"
PGSERVICEFILE=$HOME/.pg_service.conf HOME=$T/otra_casa "$REPO/qev" setup-server --service qev_instalacion --admin carmen \
    --zona America/Guatemala <"$T/clave_instalador" >"$T/segunda.log" 2>&1 || { cat "$T/segunda.log"; die "setup-server run again failed"; }
comprueba "run again: no file applied" bash -c '! grep -q "^  qev" "$1"' _ "$T/segunda.log"
comprueba "run again: the version table unchanged" [ "$(valor qev "SELECT string_agg(archivo || aplicado, ',' ORDER BY archivo) FROM qev_version")" = "$antes" ]
comprueba "run again: carmen's password kept" [ "$(valor postgres "SELECT rolpassword FROM pg_authid WHERE rolname = 'carmen'")" = "$clave_antes" ]
comprueba "run again: the zone set again" grep -q "timezone = America/Guatemala" "$T/segunda.log"

# With --demo: the demo companies, and the demo's user rows without logins.
"$REPO/qev" setup-server --service qev_instalacion --zona America/Guatemala --demo >"$T/demo.log" 2>&1 ||
    { cat "$T/demo.log"; die "setup-server --demo failed"; }
comprueba "--demo: demo companies, the user rows demo, ana and beto, none of them a login" \
    [ "$(valor qev "SELECT (SELECT count(*) > 0 FROM GN_EMPRESA) AND (SELECT count(*) FROM GN_USUARIO WHERE USUARIO IN ('demo', 'ana', 'beto')) = 3 AND NOT EXISTS (SELECT FROM pg_roles WHERE rolname IN ('demo', 'ana', 'beto'))")" = t ]
comprueba "--demo: only the demo files applied" bash -c '! grep "^  qev" "$1" | grep -qv ": demo/"' _ "$T/demo.log"

# A service that reaches the server by its name with sslmode=require is refused before connecting.
printf '[qev_debil]\nhost=db.example.lan\nport=%s\nuser=admin_pg\nsslmode=require\n' "$PUERTO" >"$T/debil.conf"
estado=0
PGSERVICEFILE=$T/debil.conf "$REPO/qev" setup-server --service qev_debil >"$T/debil.log" 2>&1 || estado=$?
comprueba "setup-server refuses sslmode=require to another host, naming the service and the setting" \
    bash -c '[ "$1" -ne 0 ] && grep -q "qev_debil.*sslmode=require" "$2" && ! grep -q "installing on" "$2"' _ "$estado" "$T/debil.log"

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
printf '%s\n' 'CREATE TABLE prueba_falla (x integer);' 'SELECT 1 / 0;' >"$COPIA/db/central/cambios/9999_prueba_falla.sql"
estado=0
"$COPIA/qev" setup-server --service qev_instalacion >"$T/falla.log" 2>&1 || estado=$?
cat "$T/falla.log"
comprueba "a failing file: non-zero exit" [ "$estado" -ne 0 ]
comprueba "a failing file: named, with the server's message" \
    grep -q 'central/cambios/9999_prueba_falla.sql.*división por cero' "$T/falla.log"
comprueba "a failing file: nothing of it kept" \
    [ "$(valor qev "SELECT to_regclass('prueba_falla') IS NULL AND NOT EXISTS (SELECT FROM qev_version WHERE archivo LIKE '%9999_prueba_falla%')")" = t ]
rm "$COPIA/db/central/cambios/9999_prueba_falla.sql"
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

# Without --zona every database keeps its zone: the runs of the copy above gave none.
comprueba "runs without --zona: both databases keep America/Guatemala" \
    [ "$(valor postgres "SELECT string_agg(d.datname || ':' || substr(c, strpos(c, '=') + 1), ',' ORDER BY d.datname) FROM pg_db_role_setting s JOIN pg_database d ON d.oid = s.setdatabase, unnest(s.setconfig) c WHERE s.setrole = 0 AND d.datname IN ('qev', 'qev_pv') AND lower(c) LIKE 'timezone=%'")" \
      = "qev:America/Guatemala,qev_pv:America/Guatemala" ]
# A zone the server does not know: refused right after connecting, nothing applied or changed.
estado=0
"$REPO/qev" setup-server --service qev_instalacion --zona Marte/Olimpo >"$T/zona_mala.log" 2>&1 || estado=$?
comprueba "an unknown zone: refused before anything is applied" \
    bash -c '[ "$1" -ne 0 ] && grep -q "does not know the time zone Marte/Olimpo" "$2" && ! grep -q "installing on" "$2"' _ "$estado" "$T/zona_mala.log"
comprueba "the schema files recorded with the version of the checkout that applied them" \
    [ "$(valor qev "SELECT count(*) FROM qev_version WHERE archivo LIKE 'central/%' AND version_programas ~ '^[0-9.]+\+[0-9]{14}'")" = "$centrales" ]

# An earlier package, made from a checkout whose last commit is older, is installed first: the
# README's package must then upgrade it.
ANTERIOR=$T/anterior
mkdir -p "$ANTERIOR"
cp -r "$REPO/qev" "$REPO/scripts" "$REPO/CMakeLists.txt" "$ANTERIOR/"
(cd "$ANTERIOR" && git init -q && git add -A && GIT_AUTHOR_DATE=2025-01-02T03:04:05Z GIT_COMMITTER_DATE=2025-01-02T03:04:05Z \
    git -c user.name=qev -c user.email=qev@example.lan commit -q -m anterior) || die "could not make the earlier checkout"
(cd "$T/trabajo" && "$ANTERIOR/qev" package >"$T/anterior.log" 2>&1 && PATH=$T/atajos:$PATH apt install ./qev_*_amd64.deb) ||
    { cat "$T/anterior.log"; die "the earlier package could not be made or installed"; }
version_anterior=$(cat "$T/version_instalada")
comprueba "the earlier package's version comes from its checkout's last commit" \
    bash -c '[[ $1 == 1.0.0+20250102030405.g* ]]' _ "$version_anterior"

# 3. and 4. The package, made of the programs this test tree built, and the machine's files.
inicio=$SECONDS
ejecuta_bloque 3
echo "servidor_real: the package took $((SECONDS - inicio)) s"
version_nueva=$(dpkg-deb --field "$(find "$T/trabajo" -maxdepth 1 -name 'qev_*_amd64.deb' -print -quit)" Version)
comprueba "the README's package is newer than the earlier one, and installed over it" \
    bash -c 'dpkg --compare-versions "$1" gt "$2" && [ "$(cat "$3")" = "$1" ] && [ "$(cat /opt/qev/share/qev/version)" = "$1" ]' \
    _ "$version_nueva" "$version_anterior" "$T/version_instalada"
comprueba "the earlier package moved aside, so the README's apt line names one package" \
    bash -c '[ "$(find "$1" -maxdepth 1 -name "qev_*_amd64.deb" | wc -l)" = 1 ] && [ -f "$1/anteriores/qev_${2}_amd64.deb" ]' \
    _ "$T/trabajo" "$version_anterior"
ejecuta_bloque 4
dependencias=$(sed -n 's/^ *Depends: //p' "$T/paquete_info")
echo "Depends: $dependencias"
comprueba "the package depends on the runtime libraries, fonts and translations" \
    bash -c 'for p in libqt6widgets6 libqt6printsupport6 libqt6serialport6 libpq5 libzint2.11 libsqlite3-0 libcurl4 fonts-dejavu-core qt6-translations-l10n; do grep -qE "(^|, )$p(,|$| )" <<<"$1" || exit 1; done' _ "$dependencias"
comprueba "the package depends on no compiler, no -dev package and no PostgreSQL server" \
    bash -c '! tr "," "\n" <<<"$1" | sed "s/^ *//; s/ .*//" | grep -qE "^(gcc|g\+\+|clang|cmake|build-essential|postgresql|postgresql-[0-9]+|.*-dev)$"' _ "$dependencias"
comprueba "the package holds /opt/qev, /etc/qev, the links in /usr/bin and the menu entries with their icons only" \
    bash -c '! awk "{ print \$6 }" "$1" | grep -vE "^\./(|opt/|opt/qev(/.*)?|etc/|etc/qev(/.*)?|usr/|usr/bin/|usr/bin/QEV_[A-Z]+|usr/share/|usr/share/applications/|usr/share/applications/qev-[a-z]+\.desktop|usr/share/icons/|usr/share/icons/hicolor/|usr/share/icons/hicolor/32x32/|usr/share/icons/hicolor/32x32/apps/|usr/share/icons/hicolor/32x32/apps/qev-[a-z]+\.png)$"' _ "$T/paquete_contenido"
comprueba "a link in /usr/bin to each of the six programs" \
    bash -c 'for p in QEV_GN QEV_IN QEV_FA QEV_PV QEV_INF QEV_SYNC; do [ "$(readlink "$1/usr/bin/$p")" = "/opt/qev/bin/$p" ] || exit 1; done' _ "$T/raiz"
comprueba "a menu entry with its icon for each of the five windowed programs" \
    bash -c 'cd "$1/usr/share/applications" && [ "$(ls qev-*.desktop | wc -l)" = 5 ] &&
             for p in QEV_GN QEV_IN QEV_FA QEV_PV QEV_INF; do n=$(echo "$p" | tr "A-Z_" "a-z-"); e=$n.desktop;
                 grep -qx "Type=Application" "$e" && grep -qx "Name=$p" "$e" && grep -qx "Exec=/opt/qev/bin/$p" "$e" &&
                 grep -qx "Icon=$n" "$e" && [ -x "$1/opt/qev/bin/$p" ] &&
                 [ "$(head -c 4 "$1/usr/share/icons/hicolor/32x32/apps/$n.png" | tail -c 3)" = PNG ] || exit 1; done' _ "$T/raiz"
comprueba "everything installed is root's and writable by root only" \
    bash -c '[ -z "$(find /opt/qev /etc/qev \( ! -user root -o ! -group root -o -perm /022 \) -print)" ]'
comprueba "the programs, the reports, QEV.ini naming them, the services with the CA" \
    bash -c '[ -x /opt/qev/bin/QEV_GN ] && [ -x /opt/qev/bin/QEV_PV ] && [ -x /opt/qev/bin/QEV_SYNC ] && [ -f /opt/qev/share/qev/reports/GN_Empresa.rpt ] &&
             [ "$(cat /etc/qev/QEV.ini)" = "$(printf "SQL=QEV\r\nCRD=/opt/qev/share/qev/reports/\r\nACC=QEV_INF\r\nPOS=QEV_PV\r")" ] &&
             grep -qx "sslrootcert=/etc/qev/ca.crt" /etc/qev/pg_service.conf && [ -f /etc/qev/ca.crt ]'

# 5. QEV_GN from the installed folder, under a virtual display, logs in as carmen over TLS.
como_instalador -d postgres -c "CREATE ROLE claro LOGIN IN ROLE qev_usuarios PASSWORD '$CLAVE_CLARO'"
como_instalador -d postgres -c "CREATE ROLE rechazado LOGIN IN ROLE qev_usuarios PASSWORD '$CLAVE_OTRO'"
como_instalador -d postgres -c "CREATE ROLE sin_caja LOGIN IN ROLE qev_usuarios PASSWORD '$CLAVE_OTRO'"
mkdir -m 0700 -p "$T/runtime"
read -r programa <"$T/bloque5.sh"
QEV_LOGIN="carmen/$CLAVE_ADMIN" XDG_RUNTIME_DIR=$T/runtime env -u QT_QPA_PLATFORM xvfb-run -a $programa >"$T/programa.log" 2>&1 &
PROGRAMA_PID=$!
conectado=""
for _ in $(seq 240); do
    conectado=$(valor postgres "SELECT count(*) FROM pg_stat_activity a JOIN pg_stat_ssl s USING (pid) WHERE a.usename = 'carmen' AND a.datname = 'qev' AND s.ssl")
    [ "$conectado" = 0 ] && kill -0 "$PROGRAMA_PID" 2>/dev/null || break
    sleep 0.5
done
comprueba "QEV_GN from /opt/qev/bin logged in as carmen over TLS" [ "$conectado" -ge 1 ]
pkill -P "$PROGRAMA_PID" 2>/dev/null || true
kill "$PROGRAMA_PID" 2>/dev/null || true
wait "$PROGRAMA_PID" 2>/dev/null || true
PROGRAMA_PID=""
[ "$conectado" -ge 1 ] || cat "$T/programa.log"

# Another user cannot add to the program folder; a folder a group can write (as the folder of an
# earlier installation was), with a qt.conf a member put there, is refused before Qt reads it.
comprueba "another user cannot put a qt.conf beside the programs" \
    bash -c '! setpriv --reuid=4242 --regid=4242 --clear-groups touch /opt/qev/bin/qt.conf 2>/dev/null && [ ! -e /opt/qev/bin/qt.conf ]'
mkdir -p "$T/compartida"
cp -a /opt/qev/bin "$T/compartida/bin"
chmod 1775 "$T/compartida/bin"
printf '[Paths]\nPlugins = %s\n' "$T/compartida/bin" >"$T/compartida/bin/qt.conf"
estado=0
QEV_LOGIN="carmen/$CLAVE_ADMIN" XDG_RUNTIME_DIR=$T/runtime QT_QPA_PLATFORM=offscreen timeout 60 \
    "$T/compartida/bin/QEV_GN" >"$T/compartida.log" 2>&1 || estado=$?
cat "$T/compartida.log"
comprueba "a program folder the group can write: refused with its message, nothing connected" \
    bash -c '[ "$1" -eq 1 ] && grep -qxF "La carpeta $2 permite que otros usuarios cambien los programas; corrija sus permisos." "$3"' \
    _ "$estado" "$T/compartida/bin" "$T/compartida.log"

# The test's own services: each differs from the installed QEV in one setting.
servicio() {
    local nombre=$1
    shift
    printf '[%s]\n' "$nombre"
    sed -n "/^\\[${seccion:-QEV}\\]\$/,/^\$/p" /etc/qev/pg_service.conf | sed '1d;/^$/d' | sed "$@"
    echo
}
{
    servicio QEV -e ''
    servicio QEV_SIN_BASE -e 's/^dbname=.*/dbname=qev_no_existe/'
    servicio QEV_OTRO_PUERTO -e "s/^port=.*/port=$PUERTO_LIBRE/"
    servicio QEV_OTRO_HOST -e 's/^host=.*/host=127.0.0.1/'
    servicio QEV_SIN_ENLACE -e '/^channel_binding=/d'
    servicio QEV_SIN_CIFRADO -e 's/^sslmode=.*/sslmode=disable/' -e 's/^host=.*/host=127.0.0.1/' -e '/^channel_binding=/d'
    servicio QEV_REQUIRE_LOCAL -e 's/^sslmode=.*/sslmode=require/' -e 's/^host=.*/host=localhost/'
    servicio QEV_REQUIRE_REMOTO -e 's/^sslmode=.*/sslmode=require/' -e 's/^host=.*/host=servidor.remoto.example/'
    servicio QEV_VERIFY_CA -e 's/^sslmode=.*/sslmode=verify-ca/' -e 's/^host=.*/host=127.0.0.1/'
    seccion=QEV_PV servicio QEV_PV -e ''
} >"$T/servicios_prueba.conf"
cat "$T/servicios_prueba.conf"

export QEV_REAL_PROGRAMA=/opt/qev/bin QEV_REAL_CLAVE=$CLAVE_ADMIN QEV_REAL_CLAVE_CLARO=$CLAVE_CLARO QEV_REAL_CLAVE_OTRO=$CLAVE_OTRO
export QEV_REAL_SERVICIOS=$T/servicios_prueba.conf QEV_REAL_PUERTO_LIBRE=$PUERTO_LIBRE
export LC_ALL=C.UTF-8
"$PRUEBA" --gtest_filter='-*SegundoUsuario*' || fallos=$((fallos + 1))
# A second user of the machine (no account needed: a user id of its own and its own home).
mkdir -m 0700 -p "$T/segundo" "$T/segundo/runtime"
chown -R 4242:4242 "$T/segundo"
setpriv --reuid=4242 --regid=4242 --clear-groups env HOME="$T/segundo" XDG_RUNTIME_DIR="$T/segundo/runtime" \
    TMPDIR="$T/segundo" "$PRUEBA" --gtest_filter='*SegundoUsuario*' || fallos=$((fallos + 1))
# The machine's QEV.ini deleted (an upgrade does not put back a deleted configuration file): the
# same user is told what is missing and how to restore it.
mv /etc/qev/QEV.ini "$T/QEV.ini.aparte"
setpriv --reuid=4242 --regid=4242 --clear-groups env HOME="$T/segundo" XDG_RUNTIME_DIR="$T/segundo/runtime" \
    TMPDIR="$T/segundo" QEV_REAL_SIN_INI=1 "$PRUEBA" --gtest_filter='*SinArchivoINI*' || fallos=$((fallos + 1))
mv "$T/QEV.ini.aparte" /etc/qev/QEV.ini

# --- A till with its own server, as the README tells it ---------------------------------------
# The start of day of the demo's till CAJA1-CENTRAL, made at the centre (mode 1, as carmen, from a
# home of its own) into the centre's processing folder, which the till below takes as its copy
# folder (a shared folder between them).
CENTRO=$T/centro
mkdir -m 0700 "$CENTRO"
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME HOME="$CENTRO" QEV_LOGIN="carmen/$CLAVE_ADMIN" \
    XDG_RUNTIME_DIR=$T/runtime timeout 300 /opt/qev/bin/QEV_SYNC 1 --consola >"$T/sincro1.log" 2>&1 || true
INTERCAMBIO=$CENTRO/.local/share/QEV/QEVync
[ -f "$INTERCAMBIO/CAJA1-CENTRAL_INICIO_DIA.Qev" ] || { cat "$T/sincro1.log"; die "mode 1 at the centre made no start of day for CAJA1-CENTRAL"; }

# The till's server: PostgreSQL as Debian installs it, made by pg_createcluster with its defaults
# (pg_hba.conf: peer through the socket for every role, scram-sha-256 over TCP on localhost; it
# listens on localhost:5432), its socket in the default folder (this namespace's own
# /run/postgresql), its configuration in this namespace's /etc/postgresql, its clock in UTC. The
# central server, on the same port of this namespace's loopback, is stopped first.
server_stop
CENTRAL_ESTADO=$SERVER_STATE CENTRAL_ENCHUFE=$SERVER_SOCKET
[ -d /run/postgresql ] || die "no /run/postgresql on this machine (package postgresql)"
command -v pg_createcluster >/dev/null || die "no pg_createcluster on this machine (package postgresql-common)"
mount -t tmpfs -o mode=2775 tmpfs /run/postgresql
chown postgres:postgres /run/postgresql
mkdir -p "$T/caja"
chown postgres:postgres "$T/caja"
CAJA_DATOS=$T/caja/datos
pg_createcluster 15 qev_caja -d "$CAJA_DATOS" -p 5432 -l "$T/caja/servidor.log" -o timezone=UTC -o fsync=off \
    >"$T/caja/crea.log" 2>&1 || { cat "$T/caja/crea.log"; die "pg_createcluster failed"; }
pg_ctlcluster --skip-systemctl-redirect 15 qev_caja start || { cat "$T/caja/servidor.log"; die "the till's server did not start"; }
echo "The till's pg_hba.conf, as Debian wrote it:"
grep -v '^[[:space:]]*\(#\|$\)' /etc/postgresql/15/qev_caja/pg_hba.conf
comprueba "the till's pg_hba.conf is Debian's: peer on the socket, scram-sha-256 on localhost" \
    [ "$(grep -v '^[[:space:]]*\(#\|$\)' /etc/postgresql/15/qev_caja/pg_hba.conf | awk '{ print $1 "," $2 "," $3 "," $4 "," $5 }' | paste -sd' ')" \
      = "local,all,postgres,peer, local,all,all,peer, host,all,all,127.0.0.1/32,scram-sha-256 host,all,all,::1/128,scram-sha-256 local,replication,all,peer, host,replication,all,127.0.0.1/32,scram-sha-256 host,replication,all,::1/128,scram-sha-256" ]
como_caja() {
    runuser -u postgres -- psql -X -q -v ON_ERROR_STOP=1 -h /run/postgresql -At -d "$1" -c "$2"
}
# The blocks run from an administrator's checkout (root's here, with its history) that the
# postgres user can read but git would call of dubious ownership.
CAJA_COPIA=$T/caja_copia
mkdir -p "$CAJA_COPIA" "$T/caja_trabajo"
cp -r "$REPO/qev" "$REPO/scripts" "$REPO/db" "$REPO/CMakeLists.txt" "$CAJA_COPIA/"
(cd "$CAJA_COPIA" && git init -q && git add -A && GIT_AUTHOR_DATE=2025-03-04T05:06:07Z GIT_COMMITTER_DATE=2025-03-04T05:06:07Z \
    git -c user.name=qev -c user.email=qev@example.lan commit -q -m caja) || die "could not make the till's checkout"
chmod -R a+rX "$CAJA_COPIA"
VERSION_CAJA="$(sed -n 's/^project(QEV VERSION \([0-9.]*\).*/\1/p' "$REPO/CMakeLists.txt")+20250304050607.g$(git -C "$CAJA_COPIA" log -1 --format=%H | cut -c1-12)"
chmod 0755 "$T/caja_trabajo"
ln -s "$CAJA_COPIA/qev" "$T/caja_trabajo/qev"
ejecuta_caja() {
    echo "--- README block $1 of a till with its own server:"
    cat "$T/caja$1.sh"
    (cd "$T/caja_trabajo" && PATH=$T/atajos:$PATH bash -euo pipefail "$T/caja$1.sh")
}
CLAVE_SINCRO="Sincro: \\ $(new_password)"
printf '%s\n' "$CLAVE_ADMIN" "$CLAVE_ADMIN" "$CLAVE_SINCRO" "$CLAVE_SINCRO" >"$T/claves_caja"
ejecuta_caja 1 <"$T/claves_caja" >"$T/caja1.log" 2>&1 || { cat "$T/caja1.log"; die "the till's set-up failed"; }
cat "$T/caja1.log"
comprueba "the till's server: the till's database only, in UTF8 with the Spanish collation" \
    [ "$(como_caja postgres "SELECT string_agg(datname || ':' || pg_get_userbyid(datdba) || ':' || daticulocale, ',' ORDER BY datname) FROM pg_database WHERE datname LIKE 'qev%'")" = "qev_pv:qev_owner:es" ]
comprueba "the till's schema files all applied" \
    [ "$(como_caja qev_pv "SELECT count(*) FROM qev_version")" = "$cajas" ]
comprueba "the till's schema files recorded with the version of the checkout postgres ran from ($VERSION_CAJA)" \
    [ "$(como_caja qev_pv "SELECT string_agg(DISTINCT coalesce(version_programas, '(none)'), ',') FROM qev_version")" = "$VERSION_CAJA" ]
comprueba "carmen and sincro: logins of the till's groups, till users with every right" \
    [ "$(como_caja postgres "SELECT string_agg(r.rolname || ':' || (SELECT string_agg(g.rolname, '+' ORDER BY g.rolname) FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid WHERE m.member = r.oid), ',' ORDER BY r.rolname) FROM pg_roles r WHERE r.rolname IN ('carmen', 'sincro') AND r.rolcanlogin AND NOT r.rolsuper")/$(como_caja qev_pv "SELECT string_agg(USUARIO || ':' || (PERMITE_PED + PERMITE_FAC + PERMITE_CUA), ',' ORDER BY USUARIO) FROM PV_USUARIO")" \
      = "carmen:qev_administradores+qev_pv_usuarios,sincro:qev_administradores+qev_pv_usuarios/carmen:3,sincro:3" ]
comprueba "the till's database keeps America/Guatemala, given once, on a server in UTC" \
    [ "$(como_caja postgres "SELECT string_agg(substr(c, strpos(c, '=') + 1), ',') FROM pg_db_role_setting s JOIN pg_database d ON d.oid = s.setdatabase, unnest(s.setconfig) c WHERE s.setrole = 0 AND d.datname = 'qev_pv' AND lower(c) LIKE 'timezone=%'")" = "America/Guatemala" ]
ejecuta_caja 2
printf '%s\n' "$CLAVE_SINCRO" | ejecuta_caja 3
comprueba "~/.pgpass and the synchroniser's settings owner-only" \
    bash -c '[ "$(stat -c %a "$HOME/.pgpass")" = 600 ] && [ "$(stat -c %a "$HOME/.config/qev")" = 700 ] && [ "$(stat -c %a "$HOME/.config/qev/QEV_SYNC.conf")" = 600 ]'
comprueba "the synchroniser's login reaches the till's database through its service and ~/.pgpass" \
    [ "$(PGSERVICEFILE=/etc/qev/pg_service.conf psql -X -w -At -d "service=QEV_PV user=sincro" -c "SELECT session_user || '@' || current_database()" 2>&1)" = "sincro@qev_pv" ]
# The shared folder the sets travel by, as the README's step 3 leaves it to the administrator.
sed -i "/^\[Par2\]\$/a PATH_COPY=$INTERCAMBIO/" "$HOME/.config/qev/QEV_SYNC.conf"
# The till's start of day as cron starts it, twice: the second finds the set loaded today, which
# is no failure (status 0, which cron does not mail); the log is its user's only.
sincro_caja() {
    env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME QEV_NOMBRE_PC="$1" XDG_RUNTIME_DIR=$T/runtime timeout 300 \
        /opt/qev/bin/QEV_SYNC "$2" --consola
}
estado=0
sincro_caja CAJA1-CENTRAL 2 >"$T/sincro2.log" 2>&1 || estado=$?
cat "$T/sincro2.log"
comprueba "QEV_SYNC 2 on the till loads the start of day as sincro (status 0)" \
    bash -c '[ "$1" -eq 0 ] && grep -q "^Inicio de día .* cargado$" "$2"' _ "$estado" "$T/sincro2.log"
comprueba "the start of day's rows in the till's database" \
    [ "$(como_caja qev_pv "SELECT (SELECT count(*) > 0 FROM PV_PRODUCTO) AND (SELECT count(*) FROM PV_SINCRONIZACION WHERE DIRECCION = 'INICIO_DIA') = 1")" = t ]
estado=0
sincro_caja CAJA1-CENTRAL 2 >"$T/sincro2_otra.log" 2>&1 || estado=$?
cat "$T/sincro2_otra.log"
comprueba "QEV_SYNC 2 again the same day: status 0, said in its log" \
    bash -c '[ "$1" -eq 0 ] && grep -q "ya fue cargado el .*; no hay uno nuevo que cargar" "$2" && grep -q "no hay uno nuevo que cargar" "$3"' \
    _ "$estado" "$T/sincro2_otra.log" "$HOME/.local/state/qev/QEV_SYNC.Bit"
comprueba "the synchroniser's log is its user's only" \
    [ "$(stat -c %a "$HOME/.local/state/qev/QEV_SYNC.Bit")/$(stat -c %a "$HOME/.local/state/qev")" = 600/700 ]
# The till's end of day as cron starts it: it logs in (an empty till has nothing to send).
sincro_caja CAJA1 3 >"$T/sincro.log" 2>&1 || true
cat "$T/sincro.log"
comprueba "QEV_SYNC 3 on the till logs in as sincro with the settings and ~/.pgpass of the README" \
    bash -c '! grep -q "No se pudo conectar" "$1"' _ "$T/sincro.log"
# The till program against the till's own server (test_Servidor_real): its service as the README
# writes it, a wrong password, and the socket that Debian's pg_hba.conf keeps for peer.
printf '[QEV_PV_ENCHUFE]\nhost=/var/run/postgresql\nport=5432\ndbname=qev_pv\n' >"$T/servicios_caja.conf"
QEV_REAL_CAJA=1 QEV_REAL_SERVICIOS=$T/servicios_caja.conf "$PRUEBA" --gtest_filter='*CajaPropia*' || fallos=$((fallos + 1))
# The synchroniser through that socket: Debian's peer explained as the other programs do, in Spanish.
printf '[QEV_PV]\nhost=/var/run/postgresql\nport=5432\ndbname=qev_pv\n' >"$T/servicio_enchufe.conf"
PGSERVICEFILE=$T/servicio_enchufe.conf sincro_caja CAJA1 3 >"$T/sincro_enchufe.log" 2>&1 || true
cat "$T/sincro_enchufe.log"
comprueba "QEV_SYNC through the socket: the peer refusal explained, not libpq's English" \
    bash -c 'grep -q "pg_hba.conf pide otro método de autenticación que la contraseña" "$1" && ! grep -qi "authentication failed" "$1"' _ "$T/sincro_enchufe.log"
pg_ctlcluster --skip-systemctl-redirect 15 qev_caja stop || true
CAJA_DATOS=""
umount /run/postgresql
server_paths "$CENTRAL_ESTADO" "$CENTRAL_ENCHUFE"

server_stop
QEV_REAL_APAGADO=1 "$PRUEBA" --gtest_filter='*ServidorApagado*' || fallos=$((fallos + 1))

[ "$fallos" -eq 0 ] || die "$fallos check(s) failed"
echo "servidor_real: all checks passed"
