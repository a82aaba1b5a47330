#!/usr/bin/env python3
"""The include graph of the framework's layers: no cycle, no upward edge; no program reaches into another's folder.

The layers and what each links are read from framework/CMakeLists.txt (its qev_capa lines), so the
check and the link graph agree. A module is a .h/.cpp pair of one layer's folder; module A depends
on module B when a file of A includes B's header by name. The check fails when a module includes a
header of a layer its own layer does not link (directly or through the layers below), when an
included name is no header of the framework nor of the build, or when the modules depend on each
other in a circle. With --grafo it prints the edges between layers as well.

The programs' folders (general, inventory, invoicing, pos, offline, sync) stand beside the framework,
never on each other: the check also fails when a library a program folder defines links a library
another program folder defines, or when a file of one program folder includes a header that only
another program folder holds. What two programs share lives in a layer of the framework.

    python3 scripts/capas.py [--grafo]
"""
import re
import sys
from pathlib import Path

RAIZ = Path(__file__).resolve().parent.parent
FRAMEWORK = RAIZ / "framework"
PROGRAMAS = ("general", "inventory", "invoicing", "pos", "offline", "sync")
# Headers the build writes (cmake/Version.cmake), read by the bottom layer.
GENERADAS = {"VersionInfo.h": "core", "Arbol_construccion.h": "core", "Esquema_conocido.h": "core"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def capas_declaradas():
    texto = (FRAMEWORK / "CMakeLists.txt").read_text(encoding="utf-8")
    capas = {}
    for nombre, argumentos in re.findall(r"^qev_capa\((\w+)([^)]*)\)", texto, re.M):
        capas[nombre] = [a[len("qev_"):] for a in argumentos.split() if a.startswith("qev_")]
    return capas


def alcance(capas):
    """Each layer with every layer it reaches through its links, itself included."""
    resultado = {}

    def visita(capa, pila):
        if capa in resultado:
            return resultado[capa]
        if capa in pila:
            sys.exit(f"capas: the layers link each other in a circle: {' -> '.join(pila + [capa])}")
        alcanzadas = {capa}
        for debajo in capas[capa]:
            alcanzadas |= visita(debajo, pila + [capa])
        resultado[capa] = alcanzadas
        return alcanzadas

    for capa in capas:
        visita(capa, [])
    return resultado


def comando_cmake(texto, nombre):
    """The argument lists of every call of the CMake command `nombre` (comments dropped)."""
    sin_comentarios = re.sub(r"#[^\n]*", "", texto)
    return [m.split() for m in re.findall(r"\b" + nombre + r"\s*\(([^)]*)\)", sin_comentarios, re.I)]


def programas_separados(programas=PROGRAMAS, raiz=RAIZ):
    """Faults of the programs' folders: a library or an include of another program's folder."""
    dueno, enlaces, cabeceras, fuentes = {}, [], {}, {}
    for programa in programas:
        carpeta = raiz / programa
        for cmake in sorted(carpeta.rglob("CMakeLists.txt")):
            texto = cmake.read_text(encoding="utf-8")
            for argumentos in comando_cmake(texto, "add_library"):
                if argumentos:
                    dueno[argumentos[0]] = programa
            for argumentos in comando_cmake(texto, "target_link_libraries"):
                if argumentos:
                    enlaces.append((cmake, argumentos[0], argumentos[1:]))
        for archivo in sorted(carpeta.rglob("*")):
            if archivo.suffix in (".h", ".cpp") and "build" not in archivo.relative_to(raiz).parts:
                fuentes.setdefault(programa, []).append(archivo)
                if archivo.suffix == ".h":
                    cabeceras.setdefault(archivo.name, set()).add(programa)
    faltas = []
    for cmake, biblioteca, enlazadas in enlaces:
        programa = dueno.get(biblioteca)
        if programa is None:
            continue
        for enlazada in enlazadas:
            otro = dueno.get(enlazada)
            if otro is not None and otro != programa:
                faltas.append(f"{cmake.relative_to(raiz)}: {biblioteca} ({programa}/) links {enlazada} of {otro}/;"
                              " what two programs share belongs in a layer of framework/")
    for programa, archivos in fuentes.items():
        for archivo in archivos:
            # A test may walk a road that crosses two programs (a file exported by one and read by the
            # other); only the programs' own code is held apart.
            if "tests" in archivo.relative_to(raiz).parts:
                continue
            for incluido in INCLUDE.findall(archivo.read_text(encoding="utf-8")):
                duenos = cabeceras.get(Path(incluido).name)
                if duenos and programa not in duenos:
                    faltas.append(f"{archivo.relative_to(raiz)}: includes {incluido} of {'/, '.join(sorted(duenos))}/;"
                                  " what two programs share belongs in a layer of framework/")
    return faltas


def main():
    capas = capas_declaradas()
    alcanzables = alcance(capas)
    # Module name -> layer, and each module's files.
    capa_de, archivos = {}, {}
    for capa in capas:
        for archivo in sorted((FRAMEWORK / capa).glob("*.[ch]*")):
            if archivo.suffix not in (".h", ".cpp"):
                continue
            modulo = archivo.stem
            if modulo in capa_de and capa_de[modulo] != capa:
                sys.exit(f"capas: {modulo} is in both {capa_de[modulo]} and {capa}")
            capa_de[modulo] = capa
            archivos.setdefault(modulo, []).append(archivo)

    faltas, aristas, entre_capas = [], {}, {}
    for modulo, lista in archivos.items():
        capa = capa_de[modulo]
        aristas[modulo] = set()
        for archivo in lista:
            for incluido in INCLUDE.findall(archivo.read_text(encoding="utf-8")):
                nombre = Path(incluido).name
                if nombre.endswith(".moc"):
                    continue
                destino_capa = GENERADAS.get(nombre)
                destino = None
                if destino_capa is None:
                    destino = Path(nombre).stem
                    destino_capa = capa_de.get(destino) if nombre.endswith(".h") else None
                if destino_capa is None:
                    faltas.append(f"{archivo.relative_to(RAIZ)}: includes {incluido}, no header of the framework")
                    continue
                if destino_capa not in alcanzables[capa]:
                    faltas.append(f"{archivo.relative_to(RAIZ)}: upward edge {capa} -> {destino_capa} ({nombre})")
                if destino and destino != modulo:
                    aristas[modulo].add(destino)
                    if destino_capa != capa:
                        entre_capas[(capa, destino_capa)] = entre_capas.get((capa, destino_capa), 0) + 1

    # Circles between modules: depth-first search, reporting each circle found once.
    estado, pila = {}, []

    def recorre(modulo):
        estado[modulo] = 1
        pila.append(modulo)
        for siguiente in sorted(aristas[modulo]):
            if estado.get(siguiente) == 1:
                circulo = pila[pila.index(siguiente):] + [siguiente]
                faltas.append("include cycle: " + " -> ".join(circulo))
            elif siguiente not in estado:
                recorre(siguiente)
        pila.pop()
        estado[modulo] = 2

    for modulo in sorted(aristas):
        if modulo not in estado:
            recorre(modulo)

    faltas += programas_separados()

    if "--grafo" in sys.argv[1:]:
        for (desde, hacia), cuenta in sorted(entre_capas.items()):
            print(f"{desde} -> {hacia}: {cuenta} includes")
    for falta in faltas:
        print(falta)
    if faltas:
        return 1
    print(f"capas: {len(archivos)} modules in {len(capas)} layers, "
          f"{sum(len(a) for a in aristas.values())} include edges: no cycle, no upward edge; "
          f"no program folder reaches into another's")
    return 0


if __name__ == "__main__":
    sys.exit(main())
