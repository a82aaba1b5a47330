// QEV_GN tried as a new user would, on the demo rows: the demo company opens, a company is added
// with its logo, a branch with two points of sale and their drawers, everything is modified and
// deleted again, and both listings preview. With QEV_CAPTURAS set, each step leaves a picture of
// the window there (and the listings their PDF files).
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTemporaryDir>

#include "BaseDatosPrueba.h"
#include "Campos_forma.h"
#include "ComboSelector.h"
#include "Datos_cliente.h"
#include "Grid.h"
#include "Inicio_sistema.h"
#include "ListaRegistros.h"
#include "Manejo_combo.h"
#include "PruebaRecorrido.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "frmMenu_GN.h"
#include "selCLIENTE.h"
#include "selEMPRESA.h"
#include "selSUCURSAL.h"

namespace prueba_Recorrido_GN {

namespace {
// Runs the walk as program QEV_GN and adds the one step that both catalogue forms share, their
// listing.
class RecorridoGN : public PruebaRecorrido {
protected:
    RecorridoGN() : PruebaRecorrido(QStringLiteral("QEV_GN"), QStringLiteral("Definiciones generales")) {}

    // Clicks "Listado" on a form and keeps the preview under the given name. The ASSERT leaves
    // only this helper when it fails, not the test that called it; its return keeps Guarda_vista
    // from running without a preview.
    void Listado(Forma_catalogo* forma, const QString& nombre)
    {
        // Drops earlier previews, so that exactly one means this click made it.
        guion().limpia();
        forma->Opciones_click(QStringLiteral("Listado"));
        ASSERT_EQ(guion().vistasPrevias.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
        Guarda_vista(nombre);
    }
};
} // namespace

// One long scenario whose steps depend on each other: the listings, changes and deletions work on
// the rows that earlier steps saved. Sin_mensajes after each save stops a refused save from being
// taken for a good one. A new step has to keep the selected records and tabs that the following
// lines count on.
TEST_F(RecorridoGN, ComoUnUsuarioNuevo)
{
    frmMenu_GN menu;
    Muestra_menu(&menu);
    Sin_mensajes();
    EXPECT_EQ(menu.ID_EMPRESA(), QStringLiteral("TLE"));
    EXPECT_EQ(menu.ID_SUCURSAL(), QStringLiteral("CEN"));
    Captura(&menu, QStringLiteral("01_inicio"));

    // A company with its logo.
    menu.Herramienta_click(QStringLiteral("B_EMPRESA"));
    // The cast gives null if the tool opened no form or one of another type, and the ASSERT then
    // ends the test before the pointer is used.
    auto* empresas = qobject_cast<selEMPRESA*>(menu.Forma_cargada(QStringLiteral("selEMPRESA")));
    ASSERT_NE(empresas, nullptr);
    empresas->parentWidget()->showMaximized();
    Captura(&menu, QStringLiteral("02_empresas"));
    empresas->Opciones_click(QStringLiteral("Agregar"));
    empresas->ponTexto(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("NUE"));
    empresas->ponTexto(QStringLiteral("NOMBRE_CORTO_EMPRESA"), QStringLiteral("Nueva"));
    empresas->ponTexto(QStringLiteral("NOMBRE_EMPRESA"), QStringLiteral("Distribuidora Nueva, S.A."));
    empresas->ponTexto(QStringLiteral("DIRECCION_EMPRESA"), QStringLiteral("Calle 5/7/9, Zona 10"));
    empresas->ponTexto(QStringLiteral("NIT_EMPRESA"), QStringLiteral("1234567-8"));
    empresas->ponTexto(QStringLiteral("TELEFONO_EMPRESA"), QStringLiteral("2222-3333"));
    // The folder and the logo in it last until the end of the test, when the object removes them.
    QTemporaryDir carpeta;
    QImage logo(240, 80, QImage::Format_RGB32);
    logo.fill(QColor(0x1f, 0x4e, 0x79));
    // Paints a band over x 20 to 219 and y 30 to 49, that is 200 by 20 pixels inside the 240 by 80
    // image.
    for (int x = 20; x < 220; ++x)
        for (int y = 30; y < 50; ++y)
            logo.setPixel(x, y, qRgb(0xf2, 0xc1, 0x4e));
    const QString archivoLogo = carpeta.filePath(QStringLiteral("logo.jpg"));
    ASSERT_TRUE(logo.save(archivoLogo, "JPG"));
    // The path has to be in the script before the click, which takes its file from there and not
    // from a user.
    guion().archivos = {archivoLogo};
    empresas->Asociar_IMG_click();
    Captura(&menu, QStringLiteral("03_empresa_nueva"));
    empresas->Aceptar();
    Sin_mensajes();
    // The demo company plus the new one: the menu's selector has to follow the save without a
    // restart.
    EXPECT_EQ(menu.selectorEmpresa()->count(), 2);
    // The stored type comes from the logo.jpg that was chosen, so it must read JPG.
    EXPECT_EQ(Valor(QStringLiteral("SELECT TIPO_ARCHIVO FROM GN_EMPRESA_IMAGEN WHERE CODIGO_EMPRESA = 'NUE'")),
              QStringLiteral("JPG"));
    Listado(empresas, QStringLiteral("04_GN_Empresa"));

    // A branch of the demo company, its series (kept by the series form), two points and their drawers.
    menu.Herramienta_click(QStringLiteral("B_SUCURSAL"));
    auto* sucursales = qobject_cast<selSUCURSAL*>(menu.Forma_cargada(QStringLiteral("selSUCURSAL")));
    ASSERT_NE(sucursales, nullptr);
    sucursales->parentWidget()->showMaximized();
    sucursales->Opciones_click(QStringLiteral("Agregar"));
    sucursales->ponTexto(QStringLiteral("CODIGO_SUCURSAL"), QStringLiteral("NOR"));
    sucursales->ponTexto(QStringLiteral("NOMBRE_SUCURSAL"), QStringLiteral("Tienda Zona 18"));
    sucursales->ponTexto(QStringLiteral("NOMBRE_CORTO_SUCURSAL"), QStringLiteral("Zona 18"));
    sucursales->ponTexto(QStringLiteral("DIRECCION_SUCURSAL"), QStringLiteral("Calle 5/7/9, Zona 18"));
    sucursales->Aceptar();
    Sin_mensajes();
    // The branch must be saved first, as the series names it. The row goes in behind the form's
    // back, so the form has to read its record again below.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
        "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA)"
        " VALUES ('TLE', 'NOR', 'N', 'Facturas Zona 18', 'A', 'S')")));
    sucursales->Consulta_Registro();
    sucursales->Opciones_click(QStringLiteral("Ultimo"));
    // Makes sure that "Ultimo" landed on the new branch; otherwise the changes below would go to a
    // demo branch.
    ASSERT_EQ(sucursales->texto(QStringLiteral("CODIGO_SUCURSAL")), QStringLiteral("NOR"));
    sucursales->Opciones_click(QStringLiteral("Modificar"));
    // Tab 2 holds the points of sale; tab 1, used further down, holds the series' numbering.
    sucursales->pestanas()->setCurrentIndex(2);
    Grid* puntos = sucursales->puntos();
    // Takes the first computer that the list of column 4 offers. With an empty list value(0) gives
    // an empty text instead of failing here.
    const QString pc = puntos->modelo()->elementos(4, 1).value(0);
    int fila = 0;
    // Rows count from 1 and the grid grows only when the row isn't there yet. CAJ01 goes to row 1
    // with type F and CAJ02 to row 2 with type A; the second becomes F later, in the modification
    // step.
    for (const char* codigo : {"CAJ01", "CAJ02"}) {
        ++fila;
        if (puntos->filas() < fila)
            puntos->ponFilas(fila);
        puntos->ponTexto(1, fila, QLatin1String(codigo));
        Elige(puntos, 2, fila, fila == 1 ? QStringLiteral("F") : QStringLiteral("A"));
        Elige(puntos, 3, fila, QStringLiteral("N"));
        puntos->ponTexto(4, fila, pc);
        puntos->ponTexto(5, fila, fila == 1 ? QStringLiteral("Rosa María Pérez") : QStringLiteral("Julio César Tún"));
        Elige(puntos, 6, fila, QStringLiteral("A"));
    }
    // Leaves a third row below the two points, with nothing typed in it, when the form saves.
    puntos->ponFilas(3);
    // Each point that invoices gets its drawers; both are saved together.
    for (int f = 1; f <= 2; ++f) {
        // The drawers grid shows one point at a time, so the point is chosen before its drawer is
        // typed. Point 1 gets 500 and point 2 gets 300, and going to the second must not lose what
        // was typed for the first.
        sucursales->Muestra_gavetas(f);
        Grid* gavetas = sucursales->gavetas();
        gavetas->ponTexto(3, 1, QStringLiteral("Gaveta de quetzales"));
        gavetas->ponTexto(4, 1, f == 1 ? QStringLiteral("500") : QStringLiteral("300"));
        Captura(&menu, QStringLiteral("05_sucursal_punto_%1").arg(f));
    }
    sucursales->Aceptar();
    Sin_mensajes();
    sucursales->Opciones_click(QStringLiteral("Modificar"));
    sucursales->pestanas()->setCurrentIndex(2);
    // One drawer for each of the two points. A count of 1 would mean that only the point last
    // shown had kept its drawer.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_PUNTO_VENTA_GAVETA WHERE CODIGO_SUCURSAL = 'NOR'")),
              QStringLiteral("2"));
    sucursales->pestanas()->setCurrentIndex(1);
    Captura(&menu, QStringLiteral("06_correlativos"));

    // Everything modified.
    sucursales->pestanas()->setCurrentIndex(0);
    // Three kinds of change go into one save: a field of the branch, a cell of the numbering grid
    // and the type of the second point, from A to F.
    sucursales->ponTexto(QStringLiteral("TELEFONO_SUCURSAL"), QStringLiteral("2474-0000"));
    sucursales->correlativos()->ponTexto(2, 1, QStringLiteral("100"));
    Elige(sucursales->puntos(), 2, 2, QStringLiteral("F"));
    sucursales->Aceptar();
    Sin_mensajes();
    Listado(sucursales, QStringLiteral("07_GN_Sucursal"));
    empresas->Opciones_click(QStringLiteral("Primero"));
    // "Primero" has to land on NUE, not on the demo company TLE, before anything is modified.
    ASSERT_EQ(empresas->texto(QStringLiteral("CODIGO_EMPRESA")), QStringLiteral("NUE"));
    empresas->Opciones_click(QStringLiteral("Modificar"));
    empresas->ponTexto(QStringLiteral("NOMBRE_EMPRESA"), QStringLiteral("Distribuidora Nueva y Cía., S.A."));
    empresas->Aceptar();
    Sin_mensajes();
    // The branches window was the last one in use, so the companies window is brought to the front
    // for the picture.
    menu.areaTrabajo()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(empresas->parentWidget()));
    Captura(&menu, QStringLiteral("08_empresa_modificada"));

    // And deleted again.
    sucursales->Opciones_click(QStringLiteral("Ultimo"));
    // Checked again because the next lines delete the selected record: it must be the test's
    // branch, not the demo company's own.
    ASSERT_EQ(sucursales->texto(QStringLiteral("CODIGO_SUCURSAL")), QStringLiteral("NOR"));
    // "Eliminar" is followed by Aceptar, as adding and modifying are; the deletion is checked in
    // the tables after both records are gone.
    sucursales->Opciones_click(QStringLiteral("Eliminar"));
    sucursales->Aceptar();
    Sin_mensajes();
    empresas->Opciones_click(QStringLiteral("Primero"));
    ASSERT_EQ(empresas->texto(QStringLiteral("CODIGO_EMPRESA")), QStringLiteral("NUE"));
    empresas->Opciones_click(QStringLiteral("Eliminar"));
    empresas->Aceptar();
    Sin_mensajes();
    // Adds the three counts in one query. Counts can't be negative, so a sum of 0 means that
    // company, branch and points are all gone; the points must have gone with their branch, as no
    // step deletes them by themselves.
    EXPECT_EQ(Valor(QStringLiteral("SELECT (SELECT count(*) FROM GN_EMPRESA WHERE CODIGO_EMPRESA = 'NUE')"
                                   " + (SELECT count(*) FROM GN_SUCURSAL WHERE CODIGO_SUCURSAL = 'NOR')"
                                   " + (SELECT count(*) FROM GN_PUNTO_VENTA WHERE CODIGO_SUCURSAL = 'NOR')")),
              QStringLiteral("0"));
    EXPECT_EQ(menu.selectorEmpresa()->count(), 1);
    Captura(&menu, QStringLiteral("09_final"));
    // The menu is a local object, so the global pointer is cleared before it is destroyed and
    // can't be left pointing at it.
    formaPrincipal() = nullptr;
}

// Follows the company's defaults from their table to the fields of a new customer. Nothing is
// typed or saved: the form is only put into "Agregar" and read.
TEST_F(RecorridoGN, UnClienteNuevoEmpiezaConLosValoresDeLaEmpresa)
{
    // A program just started has read no company's defaults yet.
    Omision_Cliente() = OmisionCliente{};
    // The change goes in before the menu opens, so the values must come from this row. 2500 and
    // 1.5 are then looked for in the form's own format, as 2500.00 and 1.500.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(
        QStringLiteral("UPDATE GN_CLIENTE_OMISION SET LIMITE_CREDITO_CLIENTE = 2500, DESCUENTO_CLIENTE = 1.5"
                       " WHERE CODIGO_EMPRESA = 'TLE'")));
    frmMenu_GN menu;
    Muestra_menu(&menu);
    Sin_mensajes();
    menu.Herramienta_click(QStringLiteral("B_CLIENTE"));
    auto* clientes = qobject_cast<selCLIENTE*>(menu.Forma_cargada(QStringLiteral("selCLIENTE")));
    ASSERT_NE(clientes, nullptr);
    clientes->Opciones_click(QStringLiteral("Agregar"));
    Sin_mensajes();
    Captura(&menu, QStringLiteral("10_cliente_nuevo"));
    // Pairs of field and expected text. The credit limit has two decimals and the discount three.
    const QList<QPair<const char*, const char*>> esperados = {
        {"TIPO_CLIENTE", "I"},           {"CODIGO_CLASE", "GEN"},      {"CODIGO_MONEDA", "GTQ"},
        {"CODIGO_NIVEL_PRECIO", "PUB"},  {"CODIGO_CONDICION", "CON"},  {"EXENTO_IVA", "N"},
        {"IVA_EN_PRECIO", "S"},          {"UBICACION_CLIENTE", "L"},   {"PAGA_EN_CHEQUES", "N"},
        {"LIMITE_CREDITO_CLIENTE", "2500.00"}, {"DESCUENTO_CLIENTE", "1.500"}};
    // The thousands commas are removed before comparing, so "2,500.00" and "2500.00" both match.
    for (const auto& [campo, valor] : esperados)
        EXPECT_EQ(clientes->campos()->valor(QLatin1String(campo)).remove(QLatin1Char(',')), QLatin1String(valor)) << campo;
    // A code by itself isn't enough: its description must be shown too, as if the user had chosen
    // it.
    for (const char* codigo : {"CODIGO_CLASE", "CODIGO_MONEDA", "CODIGO_NIVEL_PRECIO", "CODIGO_CONDICION"})
        EXPECT_FALSE(clientes->campos()->descripcion(QLatin1String(codigo))->text().isEmpty()) << codigo;
    formaPrincipal() = nullptr;
}

} // namespace prueba_Recorrido_GN
