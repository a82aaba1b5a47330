/*
 * Exercises the icon catalogue through its public calls: looking up a picture by key or number,
 * giving a toolbar's standard buttons their icons, and setting one button's picture. Icons are
 * compared as rendered 32x32 images, since QIcon has no equality operator. The last test instead
 * scans the source tree for keys written in code, so it needs QEV_SOURCE_DIR in the environment.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QToolBar>

#include "BaseDatosPrueba.h"
#include "Catalogo_iconos.h"

namespace prueba_Catalogo_iconos {

namespace {
using CatalogoIconos = PruebaSesion;

QImage Imagen(const QIcon& icono)
{
    return icono.pixmap(32, 32).toImage();
}
} // namespace

TEST_F(CatalogoIconos, CadaClaveTieneSusDosTamanos)
{
    const QStringList claves = Claves_imagenes();
    ASSERT_GE(claves.size(), 14);
    // The order of the list matters here: these three keys must stay first, while others may be
    // added after them, since 14 is only a minimum.
    EXPECT_EQ(claves.mid(0, 3), (QStringList{QStringLiteral("AGREGAR"), QStringLiteral("ELIMINAR"), QStringLiteral("MODIFICAR")}));
    for (const QString& clave : claves) {
        const QIcon icono = Icono(clave);
        ASSERT_FALSE(icono.isNull()) << clave.toStdString();
        // QIcon does not enlarge a bitmap picture, so an exact 32x32 result shows that one at
        // least that large is stored.
        EXPECT_EQ(icono.pixmap(32, 32).size(), QSize(32, 32)) << clave.toStdString();
        EXPECT_FALSE(icono.pixmap(24, 24).isNull()) << clave.toStdString();
    }
    EXPECT_TRUE(Icono(QStringLiteral("NO_EXISTE")).isNull());
    EXPECT_EQ(Imagen(Icono(QStringLiteral("b_factura"))), Imagen(Icono(QStringLiteral("B_FACTURA"))));
}

TEST_F(CatalogoIconos, PreparaBotonesSoloLosEstandar)
{
    QToolBar barra;
    QAction* aceptar = barra.addAction(QStringLiteral("Aceptar"));
    aceptar->setObjectName(QStringLiteral("Aceptar"));
    QAction* cancelar = barra.addAction(QStringLiteral("Cancelar"));
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    const QIcon propio = Icono(QStringLiteral("B_ABOUT"));
    QAction* otro = barra.addAction(propio, QStringLiteral("Otro"));
    // Neither this name nor the text is a standard one, so Prepara_botones must leave the icon
    // already set.
    otro->setObjectName(QStringLiteral("Imprimir_doc"));
    Prepara_botones(&barra, 24);
    EXPECT_EQ(barra.iconSize(), QSize(24, 24));
    EXPECT_EQ(Imagen(aceptar->icon()), Imagen(Icono_numero(6)));
    EXPECT_EQ(Imagen(cancelar->icon()), Imagen(Icono_numero(7)));
    EXPECT_EQ(Imagen(otro->icon()), Imagen(propio));
}

TEST_F(CatalogoIconos, ImagenBotonPasaLaClaveAMayusculas)
{
    QToolBar barra;
    barra.addAction(QStringLiteral("uno"));
    QAction* dos = barra.addAction(QStringLiteral("dos"));
    QString clave = QStringLiteral("b_serie");
    // Positions count from 1, so 2 picks "dos". The key is passed as a variable because the call
    // writes it back in capitals.
    Imagen_boton(&barra, 2, clave);
    EXPECT_EQ(clave, QStringLiteral("B_SERIE"));
    EXPECT_EQ(Imagen(dos->icon()), Imagen(Icono(QStringLiteral("B_SERIE"))));
    QString desconocida = QStringLiteral("zz");
    // An unknown key is still capitalised, but the button keeps the picture it had.
    Imagen_boton(dos, desconocida);
    EXPECT_EQ(desconocida, QStringLiteral("ZZ"));
    EXPECT_EQ(Imagen(dos->icon()), Imagen(Icono(QStringLiteral("B_SERIE"))));
}

// Every image key that the programs' sources name (the numbered "CUSTOM" images of the forms'
// buttons, the keys given straight to Icono) has its picture. The main windows' tools are checked
// by each program's own test against its tool table.
TEST_F(CatalogoIconos, CadaClaveDeLosProgramasTieneImagen)
{
    const QString raiz = qEnvironmentVariable("QEV_SOURCE_DIR");
    ASSERT_FALSE(raiz.isEmpty());
    // Group 1 takes a quoted key such as "CUSTOM12"; group 2 takes the key inside a direct Icono
    // call, such as B_ABOUT.
    const QRegularExpression claves(QStringLiteral(R"re("(CUSTOM\d+)"|Icono\(QStringLiteral\("([A-Z0-9_]+)"\)\))re"));
    // Collects only the keys without a picture, each with its file, so it must end empty.
    QStringList usadas;
    QDirIterator archivos(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    int leidos = 0;
    while (archivos.hasNext()) {
        const QString ruta = archivos.next();
        const QString relativa = ruta.mid(raiz.size());
        // Tests name absent keys on purpose, as NO_EXISTE above. The prefixes need the leading
        // slash, so the root must be given without a trailing one.
        if (relativa.contains(QLatin1String("/tests/")) || relativa.startsWith(QLatin1String("/build"))
            || relativa.startsWith(QLatin1String("/.")))
            continue;
        QFile archivo(ruta);
        ASSERT_TRUE(archivo.open(QIODevice::ReadOnly)) << ruta.toStdString();
        ++leidos;
        const QString texto = QString::fromUtf8(archivo.readAll());
        for (auto it = claves.globalMatch(texto); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString clave = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
            if (Icono(clave).isNull())
                usadas << relativa + QStringLiteral(": ") + clave;
        }
    }
    // A wrong root would find no missing keys either; this minimum makes that case fail.
    EXPECT_GT(leidos, 100);
    EXPECT_TRUE(usadas.isEmpty()) << usadas.join(QLatin1Char('\n')).toStdString();
}

} // namespace prueba_Catalogo_iconos
