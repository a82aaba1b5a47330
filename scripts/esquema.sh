# shellcheck shell=bash
# The schema's layout (docs/ESQUEMA.md). For each database (central, till):
#   db/<database>/cambios/NNNN_name.sql   the changes, applied once each in number order
#   db/<database>/esquema/NN_part.sql     the schema as it stands after them, by domain, made by
#                                         ./qev esquema, which a new database gets instead of the changes
#   db/<database>/esquema/hasta.txt       the last change that schema holds
#   db/nombres_anteriores.txt             the earlier names of the files, for databases set up before
# Sourced by ./qev and the tests after servidor_pg.sh (REPO and die() set).

ESQUEMA_BASES=(central till)

# schema_fold FOLDER: each change file left in db/FOLDER itself (a branch's 999zi_name.sql, say) moved
# into db/FOLDER/cambios with the next number, in file-name order, its number and letters dropped
# from its name, and the pair of names added to db/nombres_anteriores.txt (a database that applied it
# under its first name is recognised).
schema_fold() {
    local carpeta=$1 archivo ultimo numero nombre nuevo
    local db=$REPO/db
    while IFS= read -r archivo; do
        [ -n "$archivo" ] || continue
        ultimo=$(find "$db/$carpeta/cambios" -maxdepth 1 -type f -name '[0-9][0-9][0-9][0-9]_*.sql' -printf '%f\n' |
            LC_ALL=C sort | tail -n 1)
        numero=$((10#${ultimo:0:4} + 1))
        nombre=$(sed -E 's/^[0-9]+[a-z]*[0-9]*_//' <<<"$archivo")
        [[ $nombre =~ ^[a-z0-9_]+\.sql$ ]] || die "db/$carpeta/$archivo: a change's name is digits, _ and a name of small letters, digits and _"
        nuevo=$(printf '%04d_%s' "$numero" "$nombre")
        if git -C "$REPO" ls-files --error-unmatch "db/$carpeta/$archivo" >/dev/null 2>&1; then
            git -C "$REPO" mv "db/$carpeta/$archivo" "db/$carpeta/cambios/$nuevo"
        else
            mv "$db/$carpeta/$archivo" "$db/$carpeta/cambios/$nuevo"
        fi
        printf '%s %s\n' "$carpeta/$archivo" "$carpeta/cambios/$nuevo" >>"$db/nombres_anteriores.txt"
        echo "qev: db/$carpeta/$archivo is now db/$carpeta/cambios/$nuevo"
    done < <(find "$db/$carpeta" -maxdepth 1 -type f -name '*.sql' -printf '%f\n' | LC_ALL=C sort)
}

# schema_layout_errors: one line for each file of db/ out of the layout (nothing when all is in order).
schema_layout_errors() {
    local carpeta archivo esperado numero anterior
    local db=$REPO/db
    for carpeta in "${ESQUEMA_BASES[@]}"; do
        while IFS= read -r archivo; do
            echo "db/$carpeta/$archivo: a change not in db/$carpeta/cambios yet (./qev esquema)"
        done < <(find "$db/$carpeta" -maxdepth 1 -type f -name '*.sql' -printf '%f\n' | LC_ALL=C sort)
        esperado=1
        while IFS= read -r archivo; do
            if ! [[ $archivo =~ ^([0-9]{4})_[a-z0-9_]+\.sql$ ]]; then
                echo "db/$carpeta/cambios/$archivo: not named NNNN_name.sql"
                continue
            fi
            numero=$((10#${BASH_REMATCH[1]}))
            [ "$numero" -eq "$esperado" ] ||
                echo "db/$carpeta/cambios/$archivo: number $numero where $esperado comes next"
            esperado=$((numero + 1))
        done < <(find "$db/$carpeta/cambios" -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort)
        [ "$(head -n 1 "$db/$carpeta/esquema/hasta.txt" 2>/dev/null)" = \
          "$(find "$db/$carpeta/cambios" -maxdepth 1 -type f -name '*.sql' -printf '%f\n' | LC_ALL=C sort | tail -n 1)" ] ||
            echo "db/$carpeta/esquema: it does not hold the last change of db/$carpeta/cambios (./qev esquema)"
        anterior=""
        while IFS= read -r archivo; do
            if ! [[ $archivo =~ ^([0-9]{3})_[a-z0-9_]+\.sql$ ]]; then
                echo "db/$carpeta/rutinas/$archivo: not named NNN_name.sql"
            elif [ "${BASH_REMATCH[1]}" = "$anterior" ]; then
                echo "db/$carpeta/rutinas/$archivo: a second routine file numbered $anterior"
            fi
            anterior=${archivo:0:3}
        done < <(find "$db/$carpeta/rutinas" -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort)
    done
    # Each earlier name leads to a file there is (directly, or through a later renaming).
    awk '!/^#/ && NF == 2 { print $2 }' "$db/nombres_anteriores.txt" | while IFS= read -r archivo; do
        [ -f "$db/$archivo" ] || grep -q "^$archivo " "$db/nombres_anteriores.txt" ||
            echo "db/nombres_anteriores.txt: $archivo is no file of db/"
    done
}

# schema_write DATABASE FOLDER DESTINATION: DATABASE (on the server of server_paths) holds the changes
# of db/FOLDER/cambios applied by apply_sql and nothing else; its schema and rows, split by domain,
# written to DESTINATION/*.sql (replacing what was there) and the last change it holds to
# DESTINATION/hasta.txt.
schema_write() {
    local base=$1 carpeta=$2 destino=$3 t lista parte ultimo
    t=$(mktemp -d)
    PGPASSFILE=$SERVER_PGPASS "$PG_BIN/pg_dump" -h "$SERVER_SOCKET" -U postgres -Fc -T qev_version -T qev_rutina \
        -f "$t/volcado" "$base" || { rm -rf "$t"; die "could not dump $base"; }
    "$PG_BIN/pg_restore" -l "$t/volcado" >"$t/lista"
    sql_super "$base" -At -F ' ' >"$t/indices" <<'SQL'
SELECT i.relname, t.relname
  FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class t ON t.oid = x.indrelid
 WHERE t.relnamespace = 'public'::regnamespace
SQL
    ultimo=$(sql_super "$base" -At -v carpeta="$carpeta/cambios/%" <<'SQL'
SELECT max(archivo) FROM qev_version WHERE archivo LIKE :'carpeta'
SQL
)
    python3 "$REPO/scripts/esquema_partes.py" partes "$t/lista" "$t/indices" "$t/partes"
    mkdir -p "$destino"
    rm -f "$destino"/*.sql
    for lista in "$t"/partes/*.list; do
        parte=$(basename "$lista" .list)
        "$PG_BIN/pg_restore" --no-owner -L "$lista" -f - "$t/volcado" |
            python3 "$REPO/scripts/esquema_partes.py" texto "$parte" "$carpeta" >"$destino/$parte.sql" ||
            { rm -rf "$t"; die "could not write $destino/$parte.sql"; }
    done
    basename "$ultimo" >"$destino/hasta.txt"
    rm -rf "$t"
}

# schema_make FOLDER DESTINATION: on the server of server_paths (its roles set up), a database of
# db/FOLDER/cambios alone, written out by schema_write and dropped again.
schema_make() {
    local carpeta=$1 destino=$2 base=qev_esquema_$1 grupo=qev_usuarios
    [ "$carpeta" = central ] || grupo=qev_pv_usuarios
    sql_super postgres -c "DROP DATABASE IF EXISTS $base"
    setup_database "$base" "$grupo"
    apply_sql "$base" "$carpeta/cambios" >/dev/null
    schema_write "$base" "$carpeta" "$destino"
    sql_super postgres -c "DROP DATABASE $base"
}
