/*
 * Checks that windows, their list columns and a screen proportion are saved in the user's settings
 * and come back from there. Entries are grouped under the window's caption, so two windows with
 * the same caption share them, which several tests use to restore into a second window. Positions
 * and sizes are stored in twips at 15 per pixel. For a form inside an MDI area the geometry read
 * and set is that of its subwindow.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QVBoxLayout>
#include <QMenu>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QWidget>

#include "BaseDatosPrueba.h"
#include "Configuracion_usuario.h"
#include "Inicio_sistema.h"
#include "Posicion_ventana.h"

namespace prueba_Posicion_ventana {

namespace {
class PosicionVentana : public PruebaSesion {
protected:
    void SetUp() override
    {
        PruebaSesion::SetUp();
        // The settings outlast a window, so they are emptied to keep the entries of one test out
        // of the next.
        Almacen_usuario()->clear();
    }

    // Reads the stored key directly, without the escaping that Lee_config does, so a test can see
    // the group name as it was written.
    static QString Crudo(const QString& grupo, const QString& clave)
    {
        return Almacen_usuario()->value(grupo + QLatin1Char('/') + clave).toString();
    }
};

// Builds a table whose columns are 50, 60, 70 and so on pixels wide, so each can be told by its
// width. The object name "Registros" becomes the prefix of the saved column keys, and the model is
// a child of the view and is destroyed with it.
std::unique_ptr<QTableView> Lista(int columnas)
{
    auto lista = std::make_unique<QTableView>();
    lista->setObjectName(QStringLiteral("Registros"));
    auto* modelo = new QStandardItemModel(0, columnas, lista.get());
    lista->setModel(modelo);
    for (int i = 0; i < columnas; ++i)
        lista->horizontalHeader()->resizeSection(i, 50 + 10 * i);
    return lista;
}
} // namespace

TEST_F(PosicionVentana, GrabaEnTwipsBajoElTituloConBarraEscapada)
{
    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Ventas / mes (pcrVENTA)"));
    ventana.setGeometry(40, 30, 300, 200);
    ventana.show();
    Graba_posicion(&ventana);

    // The "/" of the caption is escaped, so the caption stays one section and does not nest.
    const QString grupo = QStringLiteral("Ventas %2F mes (pcrVENTA)");
    // pos() counts the window frame and size() does not; the saved values follow the same pair.
    const QRect r(ventana.pos(), ventana.size());
    EXPECT_EQ(Crudo(grupo, QStringLiteral("Top")), QString::number(r.y() * 15));
    EXPECT_EQ(Crudo(grupo, QStringLiteral("Left")), QString::number(r.x() * 15));
    EXPECT_EQ(Crudo(grupo, QStringLiteral("Width")), QString::number(r.width() * 15));
    EXPECT_EQ(Crudo(grupo, QStringLiteral("Height")), QString::number(r.height() * 15));
    EXPECT_EQ(Crudo(grupo, QStringLiteral("State")), QStringLiteral("0"));
    // Read through Lee_config with the plain caption, the same value is found, so callers need not
    // escape it themselves.
    EXPECT_EQ(Lee_config(QStringLiteral("Ventas / mes (pcrVENTA)"), QStringLiteral("Width")).toString(),
              QString::number(r.width() * 15));
}

TEST_F(PosicionVentana, MaximizadaGuardaSoloElEstadoYVuelveAlTamanoNormal)
{
    {
        QWidget ventana;
        ventana.setWindowTitle(QStringLiteral("Facturas"));
        ventana.setGeometry(20, 25, 320, 240);
        ventana.show();
        // Saves the normal size first; the save made while maximized then changes State to 2 and
        // leaves this width and height in place.
        Graba_posicion(&ventana);
        ventana.showMaximized();
        Graba_posicion(&ventana);
    }
    EXPECT_EQ(Crudo(QStringLiteral("Facturas"), QStringLiteral("State")), QStringLiteral("2"));
    EXPECT_EQ(Crudo(QStringLiteral("Facturas"), QStringLiteral("Width")), QString::number(320 * 15));

    QWidget otra;
    otra.setWindowTitle(QStringLiteral("Facturas"));
    otra.setGeometry(0, 0, 100, 100);
    // The last two arguments ask for the window state and for the size to be restored.
    Lee_posicion(&otra, true, true);
    otra.show();
    EXPECT_TRUE(otra.isMaximized());
    // Leaving the maximized state must give the saved 320 by 240 and not the 100 by 100 set just
    // before reading.
    otra.showNormal();
    EXPECT_EQ(otra.size(), QSize(320, 240));
}

TEST_F(PosicionVentana, MinimizadaNoGrabaNada)
{
    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Series"));
    ventana.setGeometry(10, 10, 200, 150);
    ventana.show();
    Graba_posicion(&ventana);
    // This size is never saved because the window is minimized at the next save, so Width stays at
    // 200 * 15 = 3000.
    ventana.resize(260, 180);
    ventana.setWindowState(Qt::WindowMinimized);
    Graba_posicion(&ventana);
    EXPECT_EQ(Crudo(QStringLiteral("Series"), QStringLiteral("Width")), QString::number(200 * 15));
    EXPECT_EQ(Crudo(QStringLiteral("Series"), QStringLiteral("State")), QStringLiteral("0"));
}

TEST_F(PosicionVentana, SinBanderaDeEstadoAbreNormalConSuUltimoTamano)
{
    // The settings hold a maximized state together with 4500 by 3000 twips, which is 300 by 200
    // pixels, and a top of 150, which is 10. Left is missing on purpose.
    Graba_config(QStringLiteral("Lista de clientes  (lisCLIENTE)"), QStringLiteral("State"), QStringLiteral("2"));
    Graba_config(QStringLiteral("Lista de clientes  (lisCLIENTE)"), QStringLiteral("Width"), QStringLiteral("4500"));
    Graba_config(QStringLiteral("Lista de clientes  (lisCLIENTE)"), QStringLiteral("Height"), QStringLiteral("3000"));
    Graba_config(QStringLiteral("Lista de clientes  (lisCLIENTE)"), QStringLiteral("Top"), QStringLiteral("150"));
    QWidget lista;
    lista.setWindowTitle(QStringLiteral("Lista de clientes  (lisCLIENTE)"));
    lista.setGeometry(70, 80, 100, 100);
    // With the state flag false the stored 2 is ignored and the window opens normal.
    Lee_posicion(&lista, false, true);
    lista.show();
    EXPECT_FALSE(lista.isMaximized());
    EXPECT_EQ(lista.size(), QSize(300, 200));
    EXPECT_EQ(lista.pos(), QPoint(70, 10));   // Left missing: it stays; Top restored
}

TEST_F(PosicionVentana, SinBanderaDeTamanoSoloMueve)
{
    Graba_config(QStringLiteral("Vendedores"), QStringLiteral("Width"), QStringLiteral("4500"));
    Graba_config(QStringLiteral("Vendedores"), QStringLiteral("Left"), QStringLiteral("300"));
    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Vendedores"));
    ventana.setGeometry(5, 6, 120, 90);
    // With the size flag false the stored Width is ignored. Left 300 gives 20 pixels, and the
    // missing Top leaves the 6 it had.
    Lee_posicion(&ventana, true, false);
    EXPECT_EQ(ventana.size(), QSize(120, 90));
    EXPECT_EQ(ventana.pos(), QPoint(20, 6));
}

TEST_F(PosicionVentana, FormaHijaUsaSuSubventana)
{
    QMdiArea area;
    area.resize(800, 600);
    auto* forma = new QWidget;
    forma->setWindowTitle(QStringLiteral("Pedidos"));
    // The area wraps the form in a subwindow and takes ownership of both, which is why the form is
    // a bare new.
    QMdiSubWindow* sub = area.addSubWindow(forma);
    area.show();
    sub->setGeometry(30, 40, 400, 300);
    sub->show();
    // Called with the form: the caption comes from it, the geometry from the subwindow. Left 30 is
    // stored as 450 and width 400 as 6000.
    Graba_posicion(forma);
    EXPECT_EQ(Lee_config(QStringLiteral("Pedidos"), QStringLiteral("Left")).toString(), QStringLiteral("450"));
    EXPECT_EQ(Lee_config(QStringLiteral("Pedidos"), QStringLiteral("Width")).toString(), QStringLiteral("6000"));

    sub->setGeometry(0, 0, 200, 100);
    Lee_posicion(forma, true, true);
    EXPECT_EQ(sub->geometry(), QRect(30, 40, 400, 300));
}

TEST_F(PosicionVentana, CierraYFijaPorElMarco)
{
    QMdiArea area;
    auto* forma = new QWidget;
    QMdiSubWindow* sub = area.addSubWindow(forma);
    // A subwindow made by addSubWindow deletes itself when closed; this keeps it alive for the
    // visibility check after Cierra_ventana.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    area.show();
    sub->show();
    EXPECT_EQ(Marco_ventana(forma), sub);
    // Fixing the frame takes away the maximize button, keeps the close button and returns the
    // subwindow it changed.
    EXPECT_EQ(Fija_marco(forma), sub);
    EXPECT_FALSE(sub->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(sub->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    Cierra_ventana(forma);
    EXPECT_FALSE(sub->isVisible());

    QWidget propia;
    propia.show();
    // A window outside an MDI area is its own frame, and Fija_marco has no subwindow to change, so
    // it returns null.
    EXPECT_EQ(Marco_ventana(&propia), &propia);
    EXPECT_EQ(Fija_marco(&propia), nullptr);
    Cierra_ventana(&propia);
    EXPECT_FALSE(propia.isVisible());
}

TEST_F(PosicionVentana, ColumnasAnchoYPosicion)
{
    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Clientes (selCLIENTE)"));
    auto lista = Lista(3);
    lista->horizontalHeader()->moveSection(2, 0);   // the third column dragged to the front
    Graba_columnas(&ventana, lista.get());
    // Each entry reads "width->place", the width in twips and the place counted from 1. With the
    // third column in front, the first is 50 * 15 = 750 at place 2 and the third 1050 at place 1.
    EXPECT_EQ(Lee_config(ventana.windowTitle(), QStringLiteral("Registros_Col1")).toString(), QStringLiteral("750->2"));
    EXPECT_EQ(Lee_config(ventana.windowTitle(), QStringLiteral("Registros_Col2")).toString(), QStringLiteral("900->3"));
    EXPECT_EQ(Lee_config(ventana.windowTitle(), QStringLiteral("Registros_Col3")).toString(), QStringLiteral("1050->1"));

    auto otra = Lista(3);
    QMenu menu;
    menu.addAction(QStringLiteral("Código"));
    menu.addAction(QStringLiteral("Nombre"));
    menu.addAction(QStringLiteral("NIT"));
    // Given a menu, Lee_columnas also adds a separator and a copy entry after the three captions,
    // and returns that entry for the caller to connect.
    QAction* copia = Lee_columnas(&ventana, otra.get(), &menu);
    EXPECT_EQ(otra->horizontalHeader()->visualIndex(2), 0);
    EXPECT_EQ(otra->horizontalHeader()->visualIndex(0), 1);
    EXPECT_EQ(otra->horizontalHeader()->visualIndex(1), 2);
    EXPECT_EQ(otra->horizontalHeader()->sectionSize(2), 70);
    ASSERT_EQ(menu.actions().size(), 5);
    EXPECT_TRUE(menu.actions().at(3)->isSeparator());
    EXPECT_EQ(menu.actions().at(4), copia);
    EXPECT_EQ(copia->text(), QStringLiteral("Copiar registros a memoria (Clipboard)"));
}

TEST_F(PosicionVentana, ColumnasSoloLasGuardadasYComaDecimal)
{
    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Productos"));
    // The entry for column 3 is left out on purpose, between column 2 and column 4. The first
    // width has a decimal comma; its whole part, 1500, gives 100 pixels.
    Graba_config(ventana.windowTitle(), QStringLiteral("Registros_Col1"), QStringLiteral("1500,7->2"));
    Graba_config(ventana.windowTitle(), QStringLiteral("Registros_Col2"), QStringLiteral("600->1"));
    Graba_config(ventana.windowTitle(), QStringLiteral("Registros_Col4"), QStringLiteral("3000->4"));
    auto lista = Lista(5);
    // Without a menu there is no copy entry to return.
    EXPECT_EQ(Lee_columnas(&ventana, lista.get()), nullptr);
    QHeaderView* h = lista->horizontalHeader();
    EXPECT_EQ(h->sectionSize(0), 100);   // only the whole twips come back
    EXPECT_EQ(h->sectionSize(1), 40);
    EXPECT_EQ(h->visualIndex(0), 1);
    EXPECT_EQ(h->visualIndex(1), 0);
    // Reading stopped at the first column never saved: the fourth keeps its definition.
    EXPECT_EQ(h->sectionSize(3), 80);
    EXPECT_EQ(h->visualIndex(3), 3);
}

TEST_F(PosicionVentana, ProporcionPorOmision)
{
    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Nueva"));
    // With nothing saved the answer is -20.
    EXPECT_EQ(Lee_proporcion(&ventana), -20);
    // The proportion is stored as the plain number, without the conversion to twips.
    Graba_proporcion(&ventana, 58);
    EXPECT_EQ(Lee_config(QStringLiteral("Nueva"), QStringLiteral("Regs_pantalla")).toString(), QStringLiteral("58"));
    EXPECT_EQ(Lee_proporcion(&ventana), 58);
}

TEST_F(PosicionVentana, AbreDentroDelAreaYConSuTamanoMinimo)
{
    QMdiArea area;
    area.resize(640, 420);
    auto* forma = new QWidget;
    forma->setWindowTitle(QStringLiteral("Sucursales"));
    auto* capa = new QVBoxLayout(forma);
    auto* campos = new QWidget;
    // The minimum sits on an inner widget and reaches the form through its layout, so restoring
    // has to respect what the layout asks for.
    campos->setMinimumSize(300, 200);
    capa->addWidget(campos);
    QMdiSubWindow* sub = area.addSubWindow(forma);
    area.show();
    sub->show();
    // Layouts and the viewport settle only when their events run; the area measured next would
    // otherwise be that of an earlier state.
    QApplication::processEvents();
    const QRect visible = area.viewport()->rect();
    // Saved left, top, width and height in pixels; whether that place and that size come back.
    const struct {
        // The area is set to 640 by 420. A window saved at left 400 with width 400 would end at
        // 800, so it keeps its size and is moved in. One of 60 by 40 keeps its place but grows to
        // the layout's minimum, and one of 2000 by 1500 loses both.
        int left, top, ancho, alto;
        bool lugar, tamano;
    } casos[] = {
        {40, 30, 400, 300, true, true},       // inside and large enough: as saved
        {2000, 30, 400, 300, false, true},    // off to the right
        {-500, -300, 400, 300, false, true},  // off to the top left
        {400, 200, 400, 300, false, true},    // hanging over the edge
        {40, 30, 60, 40, true, false},        // below the layout's minimum
        {40, 30, 2000, 1500, false, false},   // larger than the area: it fills the area
    };
    for (const auto& c : casos) {
        // Starts each case from the same place and size, which match none of the cases, so a value
        // that comes back was really restored.
        sub->setGeometry(10, 20, 380, 260);
        // The cases are in pixels and the settings in twips, hence the 15.
        for (const auto& [clave, valor] : {std::pair{"Left", c.left}, {"Top", c.top}, {"Width", c.ancho}, {"Height", c.alto}})
            Graba_config(QStringLiteral("Sucursales"), QLatin1String(clave), QString::number(valor * 15));
        Lee_posicion(forma, true, true);
        QApplication::processEvents();
        const QString caso = QStringLiteral("%1,%2 %3x%4").arg(c.left).arg(c.top).arg(c.ancho).arg(c.alto);
        EXPECT_TRUE(visible.contains(sub->geometry())) << caso.toStdString();
        EXPECT_GE(forma->width(), 300) << caso.toStdString();
        EXPECT_GE(forma->height(), 200) << caso.toStdString();
        // Compares two booleans, so a case marked false fails if the unsuitable place is restored
        // after all.
        EXPECT_EQ(sub->pos() == QPoint(c.left, c.top), c.lugar) << caso.toStdString();
        EXPECT_EQ(sub->size() == QSize(c.ancho, c.alto), c.tamano) << caso.toStdString();
    }
}

TEST_F(PosicionVentana, VentanaPropiaFueraDeLaPantallaVuelveAElla)
{
    // 150000 twips is 10000 pixels to the right and -9000 is 600 above the top edge. No size is
    // saved, so just the position lies outside.
    Graba_config(QStringLiteral("Lista de proveedores  (lisPROVEEDOR)"), QStringLiteral("Left"), QStringLiteral("150000"));
    Graba_config(QStringLiteral("Lista de proveedores  (lisPROVEEDOR)"), QStringLiteral("Top"), QStringLiteral("-9000"));
    QWidget lista;
    lista.setWindowTitle(QStringLiteral("Lista de proveedores  (lisPROVEEDOR)"));
    lista.setGeometry(70, 80, 300, 200);
    Lee_posicion(&lista, false, true);
    // A window of its own is held within the available area of its screen, as an MDI form is
    // within its area.
    EXPECT_TRUE(lista.screen()->availableGeometry().contains(QRect(lista.pos(), lista.size())));
}

} // namespace prueba_Posicion_ventana
