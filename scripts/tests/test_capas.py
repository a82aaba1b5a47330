#!/usr/bin/env python3
"""The layer check run on small framework trees of its own: what it refuses below widgets/ (a Qt Gui
or Widgets header included, one of their classes named) and what it lets pass (the same in widgets/,
a class named in a comment or a quoted text). Each case runs the script as the build does, on a tree
written to a temporary folder; the module folders are a few empty headers named like Qt's, except in
the case that reads the Qt installed.

    python3 scripts/tests/test_capas.py
"""
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CAPAS = Path(__file__).resolve().parent.parent / "capas.py"

CMAKE = """qev_capa(core Qt6::Core)
qev_capa(db qev_core)
qev_capa(widgets qev_db Qt6::Gui Qt6::Widgets)
qev_capa(forms qev_widgets)
"""

# A small tree the check passes: one module per layer, each including the one below.
LIMPIO = {
    "core/Base.h": "#pragma once\n#include <QString>\nQString base();\n",
    "core/Base.cpp": '#include "Base.h"\n\nQString base() { return QStringLiteral("QWidget"); }\n',
    "db/Datos.h": '#pragma once\n#include "Base.h"\n',
    "widgets/Boton.h": '#pragma once\n#include <QWidget>\n#include "Datos.h"\nclass Boton : public QWidget {};\n',
    "forms/Forma.h": '#pragma once\n#include <QDialog>\n#include "Boton.h"\n',
}

QT_FALSO = {
    "QtGui": ["QColor", "qcolor.h", "QFont", "QGuiApplication"],
    "QtWidgets": ["QWidget", "qwidget.h", "QDialog", "QApplication", "QLineEdit", "QtWidgets"],
}

# Each case: a name, the files laid over the clean tree, whether the check passes, and what its
# output must say.
CASOS = [
    ("limpio", {}, True, ["no Qt Gui nor Widgets below widgets/"]),
    ("core incluye QWidget", {"core/Ventana.h": "#pragma once\n#include <QWidget>\n"},
     False, ["framework/core/Ventana.h: includes <QWidget> of Qt Gui or Widgets"]),
    ("core incluye el archivo de QWidget", {"core/Ventana.h": "#pragma once\n#include <qwidget.h>\n"},
     False, ["framework/core/Ventana.h: includes <qwidget.h>"]),
    ("db incluye por el modulo", {"db/Caja.cpp": "#include <QtWidgets/QDialog>\n"},
     False, ["framework/db/Caja.cpp: includes <QtWidgets/QDialog>"]),
    ("db incluye el modulo entero", {"db/Caja.cpp": "#include <QtGui>\n"},
     False, ["framework/db/Caja.cpp: includes <QtGui>"]),
    ("core nombra QWidget sin incluirlo", {"core/Servicio.h": "#pragma once\nclass QWidget;\nvoid muestra(QWidget* w);\n"},
     False, ["framework/core/Servicio.h: names QWidget of Qt Gui or Widgets (lines 2, 3)"]),
    ("db nombra QColor", {"db/Tinta.cpp": "int f()\n{\n    return QColor(1, 2, 3).red();\n}\n"},
     False, ["framework/db/Tinta.cpp: names QColor of Qt Gui or Widgets (line 3)"]),
    ("comentarios y textos no cuentan",
     {"core/Texto.cpp": '// A QWidget in a comment.\n/* QDialog\n   QColor */\nconst char* c = "QLineEdit";\n'
                        'const char* r = R"(QApplication)";\nchar q = \'Q\';\n'},
     True, []),
    ("la capa de ventanas y las de encima pueden",
     {"widgets/Lienzo.h": "#pragma once\n#include <QColor>\nQColor fondo();\n",
      "forms/Dialogo.cpp": "#include <QApplication>\nvoid f() { QApplication::beep(); }\n"},
     True, []),
]


def escribe(raiz, archivos):
    for nombre, texto in archivos.items():
        ruta = raiz / nombre
        ruta.parent.mkdir(parents=True, exist_ok=True)
        ruta.write_text(texto, encoding="utf-8")


def corre(raiz, modulos):
    argumentos = [sys.executable, str(CAPAS), "--raiz", str(raiz)]
    for carpeta in modulos:
        argumentos += ["--qt-modulo", str(carpeta)]
    return subprocess.run(argumentos, capture_output=True, text=True)


class CapasSinVentanas(unittest.TestCase):
    def arbol(self, encima):
        carpeta = Path(tempfile.mkdtemp(prefix="capas_"))
        self.addCleanup(shutil.rmtree, carpeta)
        raiz = carpeta / "arbol"
        escribe(raiz / "framework", {"CMakeLists.txt": CMAKE, **LIMPIO, **encima})
        modulos = []
        for modulo, cabeceras in QT_FALSO.items():
            escribe(carpeta / "qt" / modulo, {c: "" for c in cabeceras})
            modulos.append(carpeta / "qt" / modulo)
        return raiz, modulos

    def test_casos(self):
        for nombre, encima, pasa, dichos in CASOS:
            with self.subTest(nombre):
                raiz, modulos = self.arbol(encima)
                salida = corre(raiz, modulos)
                texto = salida.stdout + salida.stderr
                self.assertEqual(salida.returncode == 0, pasa, texto)
                for dicho in dichos:
                    self.assertIn(dicho, texto)

    def test_con_el_qt_instalado(self):
        # Without module folders the check reads the Qt installed: a core file including <QWidget>
        # and naming QGuiApplication is refused as the build's own run would refuse it.
        if not any(shutil.which(h) for h in ("qtpaths6", "qmake6", "qtpaths")):
            self.skipTest("no Qt tools to find the headers")
        raiz, _ = self.arbol({"core/Cursor.h": "#pragma once\n#include <QWidget>\n"
                                               "inline void ocupado() { QGuiApplication::restoreOverrideCursor(); }\n"})
        salida = corre(raiz, [])
        texto = salida.stdout + salida.stderr
        self.assertEqual(salida.returncode, 1, texto)
        self.assertIn("framework/core/Cursor.h: includes <QWidget> of Qt Gui or Widgets", texto)
        self.assertIn("framework/core/Cursor.h: names QGuiApplication of Qt Gui or Widgets (line 3)", texto)

    def test_una_admision_que_sobra_falla(self):
        # The table of what a file may still name only shrinks: an entry the file no longer needs fails.
        sys.path.insert(0, str(CAPAS.parent))
        import capas
        raiz, modulos = self.arbol({"core/Columnas.h": "#pragma once\nstruct C { int fondo; };\n"})
        faltas = capas.sin_ventanas(raiz / "framework", {"core", "db"}, modulos,
                                    {"framework/core/Columnas.h": ("QColor",)})
        self.assertEqual(faltas, ["framework/core/Columnas.h: no longer names QColor;"
                                  " take it out of ADMITIDAS in scripts/capas.py"])
        escribe(raiz / "framework", {"core/Columnas.h": "#pragma once\n#include <QColor>\nstruct C { QColor fondo; };\n"})
        self.assertEqual(capas.sin_ventanas(raiz / "framework", {"core", "db"}, modulos,
                                            {"framework/core/Columnas.h": ("QColor",)}), [])


if __name__ == "__main__":
    resultado = unittest.main(exit=False, verbosity=2).result
    sys.exit(0 if resultado.wasSuccessful() and resultado.testsRun else 1)
