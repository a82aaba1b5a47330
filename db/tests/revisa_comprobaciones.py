#!/usr/bin/env python3
"""Refuses SQL checks that cannot fail when the row they check is missing.

pg_temp.comprueba(condition, que) called in the select list of a query with a FROM runs once a row:
a query that gives no row checks nothing and passes. Such a check aggregates its rows (count(*),
string_agg, bool_and, ... in its condition, no GROUP BY), or goes through pg_temp.comprueba_fila /
pg_temp.comprueba_filas, which fail on a missing row. Function bodies and statements written as
dollar-quoted strings are read the same way.

    revisa_comprobaciones.py FILE...   prints FILE:LINE: ... for each such check; status 1 if any
    revisa_comprobaciones.py --prueba  runs the rule's own cases
"""
import re
import sys

AGREGADOS = {
    "count", "sum", "avg", "min", "max", "string_agg", "array_agg", "bool_and", "bool_or", "every",
    "json_agg", "jsonb_agg", "json_object_agg", "jsonb_object_agg", "xmlagg",
}
LLAMADA = "pg_temp.comprueba"


class Token:
    __slots__ = ("tipo", "texto", "linea", "cuerpo", "linea_cuerpo")

    def __init__(self, tipo, texto, linea, cuerpo=None, linea_cuerpo=0):
        self.tipo = tipo            # 'pal' word, 'sim' symbol, 'cad' string, 'fin' end of a statement
        self.texto = texto
        self.linea = linea
        self.cuerpo = cuerpo        # a dollar-quoted string's text, read as SQL too
        self.linea_cuerpo = linea_cuerpo


def tokens(texto, linea=1):
    i, n = 0, len(texto)
    while i < n:
        c = texto[i]
        if c == "\n":
            linea += 1
            i += 1
            continue
        if c in " \t\r":
            i += 1
            continue
        if c == "\\":
            # A psql meta-command ends the statement before it (\gset, \set ...) and its line.
            fin = texto.find("\n", i)
            fin = n if fin < 0 else fin
            yield Token("fin", texto[i:fin], linea)
            i = fin
            continue
        if texto.startswith("--", i):
            fin = texto.find("\n", i)
            i = n if fin < 0 else fin
            continue
        if texto.startswith("/*", i):
            fin = texto.find("*/", i + 2)
            fin = n if fin < 0 else fin + 2
            linea += texto.count("\n", i, fin)
            i = fin
            continue
        if c == "'" or (c in "eE" and texto.startswith("'", i + 1)):
            j = i + (2 if c != "'" else 1)
            escapes = c != "'"
            while j < n:
                if escapes and texto[j] == "\\":
                    j += 2
                    continue
                if texto[j] == "'":
                    if texto.startswith("''", j):
                        j += 2
                        continue
                    break
                j += 1
            yield Token("cad", texto[i:j + 1], linea)
            linea += texto.count("\n", i, j + 1)
            i = j + 1
            continue
        if c == '"':
            j = texto.find('"', i + 1)
            j = n - 1 if j < 0 else j
            yield Token("pal", texto[i:j + 1], linea)
            i = j + 1
            continue
        marca = re.match(r"\$([A-Za-z_][A-Za-z_0-9]*)?\$", texto[i:i + 64])
        if c == "$" and marca:
            etiqueta = marca.group(0)
            fin = texto.find(etiqueta, i + len(etiqueta))
            fin = n if fin < 0 else fin
            cuerpo = texto[i + len(etiqueta):fin]
            yield Token("cad", etiqueta, linea, cuerpo, linea)
            linea += texto.count("\n", i, fin + len(etiqueta))
            i = fin + len(etiqueta)
            continue
        palabra = re.match(r"[A-Za-z_][A-Za-z_0-9$]*(\.[A-Za-z_][A-Za-z_0-9$]*)*", texto[i:])
        if palabra:
            yield Token("pal", palabra.group(0), linea)
            i += len(palabra.group(0))
            continue
        if c == ";":
            yield Token("fin", c, linea)
        else:
            yield Token("sim", c, linea)
        i += 1


def sentencias(lista):
    actual = []
    for t in lista:
        if t.tipo == "fin":
            if actual:
                yield actual
            actual = []
        else:
            actual.append(t)
    if actual:
        yield actual


def revisa_sentencia(s, avisos, archivo):
    # Each token's depth of parentheses.
    profundidad, niveles = 0, []
    for t in s:
        if t.texto == "(":
            niveles.append(profundidad)
            profundidad += 1
        elif t.texto == ")":
            profundidad -= 1
            niveles.append(profundidad)
        else:
            niveles.append(profundidad)
    for k, t in enumerate(s):
        if t.tipo != "pal" or t.texto.lower() != LLAMADA or k + 1 >= len(s) or s[k + 1].texto != "(":
            continue
        nivel = niveles[k]
        # The call's arguments, up to its closing parenthesis.
        j = k + 2
        while j < len(s) and not (s[j].texto == ")" and niveles[j] == nivel):
            j += 1
        argumentos = range(k + 2, j)
        # What follows at the call's level, up to the end of its query.
        desde = agrupa = False
        m = j + 1
        while m < len(s) and niveles[m] >= nivel:
            if niveles[m] == nivel and s[m].tipo == "pal":
                palabra = s[m].texto.lower()
                if palabra == "from":
                    desde = True
                elif palabra == "group" or palabra == "over":
                    agrupa = True
                elif palabra in ("union", "intersect", "except"):
                    break
            if niveles[m] == nivel and s[m].texto == ")":
                break
            m += 1
        if not desde:
            continue
        # An aggregate of the arguments' own query (not of a sub-select inside them).
        agregado = False
        subconsulta = []
        for a in argumentos:
            while subconsulta and niveles[a] < subconsulta[-1]:
                subconsulta.pop()
            if s[a].tipo == "pal" and s[a].texto.lower() == "select":
                subconsulta.append(niveles[a])
                continue
            if (not subconsulta and s[a].tipo == "pal" and s[a].texto.lower() in AGREGADOS
                    and a + 1 < len(s) and s[a + 1].texto == "("):
                agregado = True
        if not agregado or agrupa:
            avisos.append(f"{archivo}:{t.linea}: {LLAMADA} runs once a row of the query after it, so a missing "
                          f"row passes: aggregate the rows, or use pg_temp.comprueba_fila / pg_temp.comprueba_filas")


def revisa_texto(texto, archivo, avisos, linea=1):
    lista = list(tokens(texto, linea))
    for t in lista:
        if t.cuerpo is not None:
            revisa_texto(t.cuerpo, archivo, avisos, t.linea_cuerpo)
    for s in sentencias(lista):
        revisa_sentencia(s, avisos, archivo)


# The rule's own cases: a statement and the lines it is refused at.
CASOS = [
    ("SELECT pg_temp.comprueba(x = 1, 'x') FROM t WHERE y = 2;", [1]),
    ("SELECT pg_temp.comprueba(\n  (SELECT count(*) FROM u) = 1, 'x')\n  FROM t;", [1]),
    ("SELECT pg_temp.comprueba(count(*) = 2, 'n') FROM t GROUP BY y;", [1]),
    ("DO $$ BEGIN\n PERFORM pg_temp.comprueba(x, 'x') FROM t; END $$;", [2]),
    ("INSERT INTO d VALUES (1, $s$SELECT pg_temp.comprueba(a, 'a') FROM t$s$, 'ok');", [1]),
    ("SELECT pg_temp.comprueba(x, 'x') FROM t \\gset\nSELECT pg_temp.comprueba(true, 'y');", [1]),
    ("SELECT pg_temp.comprueba(count(*) = 0, 'none: ' || count(*)) FROM t;", []),
    ("SELECT pg_temp.comprueba(string_agg(a, ',') = 'a,b', 'list') FROM t WHERE b;", []),
    ("SELECT pg_temp.comprueba((SELECT x FROM t) = 1, 'one');", []),
    ("SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM t), 'none');", []),
    ("SELECT pg_temp.comprueba_fila(x = 1, 'x') FROM t;", []),
    ("SELECT pg_temp.comprueba(a = 'FROM t', 'text') ; -- FROM t", []),
    ("SELECT pg_temp.comprueba(extract(year FROM d) = 2025, 'year');", []),
]


def prueba():
    fallos = 0
    for texto, esperadas in CASOS:
        avisos = []
        revisa_texto(texto, "caso", avisos)
        lineas = [int(a.split(":")[1]) for a in avisos]
        if lineas != esperadas:
            print(f"revisa_comprobaciones: {texto!r} gave lines {lineas}, expected {esperadas}")
            fallos += 1
    return 1 if fallos else 0


def main(archivos):
    if archivos == ["--prueba"]:
        return prueba()
    avisos = []
    for archivo in archivos:
        with open(archivo, encoding="utf-8") as f:
            revisa_texto(f.read(), archivo, avisos)
    for aviso in avisos:
        print(aviso)
    return 1 if avisos else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
