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

The layers below widgets/ (those the widgets layer links: core and db) link and compile against Qt
Core only: their include path and precompiled header hold no Qt Gui or Widgets header, so "#include
<QWidget>" there does not compile. A header named with its module's folder (<QtWidgets/QWidget>) or a
class only declared would, so the check also fails when a file of those layers includes a header of
Qt Gui or Qt Widgets, or names one of their classes outside comments and quoted texts. The headers and classes are read from the Qt
installed: the folders of the modules are given with --qt-modulo (the build passes them), else found
below the headers folder that qtpaths6 names.

    python3 scripts/capas.py [--grafo] [--raiz FOLDER] [--qt-modulo FOLDER]...
"""
import re
import shutil
import subprocess
import sys
from pathlib import Path

RAIZ = Path(__file__).resolve().parent.parent
FRAMEWORK = RAIZ / "framework"
PROGRAMAS = ("general", "inventory", "invoicing", "pos", "offline", "sync")
# Headers the build writes (cmake/Version.cmake), read by the bottom layer.
GENERADAS = {"VersionInfo.h": "core", "Arbol_construccion.h": "core", "Esquema_conocido.h": "core"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
INCLUDE_SISTEMA = re.compile(r'^\s*#\s*include\s*<([^>]+)>', re.M)
# The Qt modules whose headers and classes need a display: none of them below widgets/.
MODULOS_VENTANA = ("QtGui", "QtWidgets")
# What a layer below widgets/ may still name of them, by file: the grid's column definitions, which
# the session keeps while a grid is declared, carry a cell's colours; they go up with that list.
ADMITIDAS = {"framework/core/Definicion_columnas.h": ("QColor",)}


def capas_declaradas(framework=FRAMEWORK):
    texto = (framework / "CMakeLists.txt").read_text(encoding="utf-8")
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


def carpetas_qt(dadas):
    """The folders of the Qt modules that need a display: those given, else those below the headers
    folder that qtpaths6 (or qmake6) names."""
    if dadas:
        return [Path(c) for c in dadas]
    for herramienta in ("qtpaths6", "qmake6", "qtpaths"):
        if shutil.which(herramienta):
            salida = subprocess.run([herramienta, "-query", "QT_INSTALL_HEADERS"], capture_output=True, text=True)
            if salida.returncode == 0 and salida.stdout.strip():
                raiz_qt = Path(salida.stdout.strip())
                return [raiz_qt / modulo for modulo in MODULOS_VENTANA]
    sys.exit("capas: the Qt headers were not found; name the folders of Qt Gui and Qt Widgets with --qt-modulo")


def cabeceras_ventana(carpetas):
    """The headers of the modules in those folders (file names, as an include names them) and the
    classes they declare (their headers named like a class: QWidget, QColor)."""
    cabeceras, clases = set(), set()
    for carpeta in carpetas:
        if not carpeta.is_dir():
            sys.exit(f"capas: {carpeta} is no folder of Qt headers")
        cabeceras.add(carpeta.name)
        for archivo in carpeta.iterdir():
            if archivo.is_file():
                cabeceras.add(archivo.name)
                if re.fullmatch(r"Q[A-Z]\w*", archivo.name):
                    clases.add(archivo.name)
    if not clases:
        sys.exit(f"capas: no Qt class found in {', '.join(str(c) for c in carpetas)}")
    return cabeceras, clases


def codigo_sin_textos(texto):
    """The C++ text without its comments and its quoted texts (each left as an empty pair of quotes),
    so a class named in a comment or looked up by its name in a text is not taken for a use."""
    patron = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)

    def cambia(m):
        hallado = m.group(0)
        if hallado.startswith("/"):
            return "\n" * hallado.count("\n")
        return '""'

    return patron.sub(cambia, texto)


def sin_ventanas(framework, capas_abajo, carpetas, admitidas=None):
    """Faults of the layers below widgets/: an include of a Qt Gui or Widgets header, a class of theirs
    named. `admitidas` maps a file (relative to the root) to the classes it may still name; a class
    the file no longer names is a fault too, so the table only shrinks."""
    admitidas = ADMITIDAS if admitidas is None else admitidas
    cabeceras, clases = cabeceras_ventana(carpetas)
    modulos = {c.name for c in carpetas}
    clase = re.compile(r"\bQ[A-Z]\w*\b")
    faltas = []
    for capa in sorted(capas_abajo):
        porque = f"the {capa} layer links Qt Core only: what needs a window belongs in widgets/ or above"
        for archivo in sorted((framework / capa).glob("*")):
            if archivo.suffix not in (".h", ".cpp"):
                continue
            texto = archivo.read_text(encoding="utf-8")
            nombre = archivo.relative_to(framework.parent).as_posix()
            permitidas = set(admitidas.get(nombre, ()))
            for incluido in INCLUDE_SISTEMA.findall(texto):
                partes = Path(incluido.strip()).parts
                if partes and (partes[0] in modulos or partes[-1] in cabeceras) and partes[-1] not in permitidas:
                    faltas.append(f"{nombre}: includes <{incluido.strip()}> of Qt Gui or Widgets; {porque}")
            usadas = {}
            for numero, linea in enumerate(codigo_sin_textos(texto).split("\n"), start=1):
                if linea.lstrip().startswith("#"):
                    continue
                for hallada in clase.findall(linea):
                    if hallada in clases:
                        usadas.setdefault(hallada, []).append(numero)
            for hallada in sorted(set(usadas) - permitidas):
                lineas = sorted(set(usadas[hallada]))
                faltas.append(f"{nombre}: names {hallada} of Qt Gui or Widgets (line{'s' if len(lineas) > 1 else ''}"
                              f" {', '.join(str(n) for n in lineas)}); {porque}")
            for sobra in sorted(permitidas - set(usadas)):
                faltas.append(f"{nombre}: no longer names {sobra}; take it out of ADMITIDAS in scripts/capas.py")
    return faltas


def main(argumentos=None):
    argumentos = sys.argv[1:] if argumentos is None else argumentos
    raiz, dadas = RAIZ, []
    i = 0
    while i < len(argumentos):
        if argumentos[i] in ("--raiz", "--qt-modulo") and i + 1 < len(argumentos):
            if argumentos[i] == "--raiz":
                raiz = Path(argumentos[i + 1]).resolve()
            else:
                dadas.append(argumentos[i + 1])
            i += 2
        elif argumentos[i] == "--grafo":
            i += 1
        else:
            sys.exit(f"capas: unknown argument {argumentos[i]}")
    framework = raiz / "framework"
    capas = capas_declaradas(framework)
    alcanzables = alcance(capas)
    if "widgets" not in capas:
        sys.exit("capas: framework/CMakeLists.txt declares no widgets layer")
    # Module name -> layer, and each module's files.
    capa_de, archivos = {}, {}
    for capa in capas:
        for archivo in sorted((framework / capa).glob("*.[ch]*")):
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
                    faltas.append(f"{archivo.relative_to(raiz)}: includes {incluido}, no header of the framework")
                    continue
                if destino_capa not in alcanzables[capa]:
                    faltas.append(f"{archivo.relative_to(raiz)}: upward edge {capa} -> {destino_capa} ({nombre})")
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

    faltas += programas_separados(raiz=raiz)
    faltas += sin_ventanas(framework, alcanzables["widgets"] - {"widgets"}, carpetas_qt(dadas))

    if "--grafo" in argumentos:
        for (desde, hacia), cuenta in sorted(entre_capas.items()):
            print(f"{desde} -> {hacia}: {cuenta} includes")
    for falta in faltas:
        print(falta)
    if faltas:
        return 1
    print(f"capas: {len(archivos)} modules in {len(capas)} layers, "
          f"{sum(len(a) for a in aristas.values())} include edges: no cycle, no upward edge; "
          f"no program folder reaches into another's; no Qt Gui nor Widgets below widgets/")
    return 0


if __name__ == "__main__":
    sys.exit(main())
