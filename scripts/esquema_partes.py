#!/usr/bin/env python3
"""Splits the table of contents of a pg_dump archive (pg_restore -l) into the lists of the files of a
database's schema for a fresh install, one per domain, each restorable after the ones before it.

    esquema_partes.py partes LIST INDEXES FOLDER
    esquema_partes.py texto PART DATABASE <pg_restore's text >file

LIST is the output of pg_restore -l; INDEXES holds "index table" lines (an index and the table it
belongs to); the lists are written to FOLDER as NN_name.list, in the order they are to be applied:

    00_plataforma       the schema public, the extensions, their comments
    10_gn ... 80_qev    each domain's types, tables, sequences, rows, keys, indexes, comments and rights
                        (the domain of an object is the prefix of its table's name: gn_, in_, fa_, ...)
    85_otros            tables of no known domain
    90_referencias      the foreign keys, once every table and its rows are in
    95_privilegios      the default privileges, last, so that they give nothing to what this schema
                        made itself (each object carries its own rights above)

Privileges on pg_catalog's own objects are left out: the database's set-up grants them.

"texto" makes a part's file of pg_restore's text of its list: a header saying what it holds, no
line that changes with the server's minor version or with each run (the dump's version, the
\\restrict key), the rows of each COPY sorted (the order rows are stored in says nothing), and in the
first part the schema's owner (the set-up's role, which applies these files, owns the schema).
"""
import os
import re
import sys

DOMINIOS = ["gn", "in", "fa", "pv", "tm", "tmp", "rpt", "qev"]
# Types of entry of more than one word, longest first.
TIPOS = ["SEQUENCE OWNED BY", "SEQUENCE SET", "TABLE DATA", "FK CONSTRAINT", "CHECK CONSTRAINT",
         "DEFAULT ACL", "MATERIALIZED VIEW DATA", "MATERIALIZED VIEW", "EVENT TRIGGER", "TEXT SEARCH"]
ENTRADA = re.compile(r"^(\d+); (\d+) (\d+) (.*)$")


def archivo(nombre_dominio):
    if nombre_dominio in DOMINIOS:
        return "%02d_%s" % (10 * (DOMINIOS.index(nombre_dominio) + 1), nombre_dominio)
    return "85_otros"


def tabla_de(tipo, resto, indices):
    """The table an entry belongs to, from the entry's schema-qualified tag."""
    # resto: "SCHEMA TAG OWNER"; the owner is the last word.
    partes = resto.split(" ")
    esquema, etiqueta = partes[0], " ".join(partes[1:-1]) if len(partes) > 2 else partes[1]
    if tipo == "INDEX":
        return indices.get(etiqueta, etiqueta)
    if tipo in ("COMMENT", "ACL"):
        m = re.match(r"^CONSTRAINT \S+ ON (\S+)$", etiqueta)
        if m:
            return m.group(1)
        clase, _, nombre = etiqueta.partition(" ")
        if clase == "INDEX":
            return indices.get(nombre, nombre)
        return nombre.split(".")[0]
    return etiqueta.split(" ")[0]


CONTENIDO = {
    "00_plataforma": "the schema public, its rights and the extensions",
    "10_gn": "the general tables (gn_): companies, branches, users, series, customers, suppliers, price lists",
    "20_in": "the inventory tables (in_): products, warehouses, stock, movements, costs, counts",
    "30_fa": "the invoicing tables (fa_): invoices, orders, returns, quotations, payments",
    "40_pv": "the point of sale tables (pv_)",
    "50_tm": "the parameters (tm_)",
    "60_tmp": "the work tables of reports and sales records (tmp_)",
    "70_rpt": "the report tables (rpt_)",
    "80_qev": "the platform's own tables (qev_): messages and rights",
    "85_otros": "tables of no known domain",
    "90_referencias": "the foreign keys between the tables above",
    "95_privilegios": "the default privileges of what the owners' role creates later",
}


def texto(parte, base):
    lineas = sys.stdin.read().split("\n")
    salida = ["-- The %s database's schema for a fresh install: %s." % (base, CONTENIDO.get(parte, parte)),
              "-- Made by ./qev esquema from db/%s/cambios; never edited by hand: a change is a new file" % base,
              "-- in db/%s/cambios, then ./qev esquema (docs/ESQUEMA.md)." % base]
    if parte == "00_plataforma":
        salida += ["", "ALTER SCHEMA public OWNER TO qev_owner;"]
    copia = None
    saltar = False
    for linea in lineas:
        if copia is not None:
            if linea == "\\.":
                salida += sorted(copia) + [linea]
                copia = None
            else:
                copia.append(linea)
            continue
        if re.match(r"^\\(un)?restrict ", linea) or re.match(r"^-- Dumped (from|by) ", linea):
            continue
        if re.match(r"^-- PostgreSQL database dump", linea):
            # The box of dashes around it goes with it.
            if salida and salida[-1] == "--":
                salida.pop()
            saltar = True
            continue
        if saltar and linea == "--":
            saltar = False
            continue
        saltar = False
        salida.append(linea)
        if linea.startswith("COPY ") and linea.endswith(" FROM stdin;"):
            copia = []
    texto_final = re.sub(r"\n{3,}", "\n\n", "\n".join(salida)).strip("\n") + "\n"
    sys.stdout.write(texto_final)


def partes():
    lista, indices_archivo, carpeta = sys.argv[2:5]
    indices = {}
    with open(indices_archivo, encoding="utf-8") as f:
        for linea in f:
            if linea.strip():
                indice, tabla = linea.split()
                indices[indice] = tabla
    partes = {}
    with open(lista, encoding="utf-8") as f:
        for linea in f:
            linea = linea.rstrip("\n")
            m = ENTRADA.match(linea)
            if not m:
                continue
            entrada = m.group(4)
            tipo = next((t for t in TIPOS if entrada.startswith(t + " ")), entrada.split(" ")[0])
            resto = entrada[len(tipo) + 1:]
            esquema = resto.split(" ")[0]
            if esquema == "pg_catalog":
                continue
            if tipo in ("SCHEMA", "EXTENSION") or esquema == "-" and tipo != "DEFAULT ACL":
                destino = "00_plataforma"
            elif tipo == "DEFAULT ACL":
                destino = "95_privilegios"
            elif tipo == "FK CONSTRAINT":
                destino = "90_referencias"
            else:
                tabla = tabla_de(tipo, resto, indices)
                destino = archivo(tabla.split("_")[0].lower())
            partes.setdefault(destino, []).append(linea)
    os.makedirs(carpeta, exist_ok=True)
    for destino, lineas in sorted(partes.items()):
        with open(os.path.join(carpeta, destino + ".list"), "w", encoding="utf-8") as f:
            f.write("\n".join(lineas) + "\n")


if __name__ == "__main__":
    {"partes": partes, "texto": lambda: texto(sys.argv[2], sys.argv[3])}[sys.argv[1]]()
