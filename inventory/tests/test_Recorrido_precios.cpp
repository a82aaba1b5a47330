// The price lists of QEV_IN tried as a new user would, on the demo rows: a list of values for both
// demo branches, a product priced in quetzales at two levels with a dollar column filled at its
// rate, one currency's prices deleted by its tick, a list of margins priced, "Listado" with and
// without pictures, and a second list for a branch on the same start date refused. With
// QEV_CAPTURAS set, each step leaves a picture of the window there (and the listings their PDFs).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include "BaseDatosPrueba.h"
#include "Grid.h"
#include "Inicio_sistema.h"
#include "Manejo_Listas.h"
#include "Mensajes.h"
#include "Prueba_IN.h"
#include "Recorrido_IN.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "frmMenu_IN.h"
#include "parNIVEL_PRECIO.h"
#include "selPRECIO.h"

namespace prueba_Recorrido_precios {

namespace {
class RecorridoPrecios : public PruebaRecorridoIN {
protected:
    static void Nueva(selPRECIO* f, const QString& codigo, const QString& fecha, const QString& tipo, const QStringList& sucursales)
    {
        f->Opciones_click(QStringLiteral("Agregar"));
        f->ponTexto(QStringLiteral("CODIGO_LISTA"), codigo);
        f->ponTexto(QStringLiteral("DESCRIPCION_LISTA"), QStringLiteral("Lista ") + codigo);
        f->campos()->ponValor(QStringLiteral("FECHA_INI"), fecha);
        f->campos()->ponValor(QStringLiteral("VALOR_O_MARGEN"), tipo);
        for (int i = 0; i < f->sucursales()->topLevelItemCount(); ++i)
            if (sucursales.contains(f->sucursales()->topLevelItem(i)->text(0)))
                f->sucursales()->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
    static QString Precios(const QString& lista)
    {
        return Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_NIVEL_PRECIO) || '/' || rtrim(CODIGO_MONEDA) || '/' || rtrim(CODIGO_UM)"
                                    " || '=' || PRECIO_VENTA || '|' || MARGEN_GANANCIA, ' '"
                                    " ORDER BY CODIGO_NIVEL_PRECIO, CODIGO_MONEDA, CODIGO_UM) FROM GN_LISTA_PRECIO_DET"
                                    " WHERE CODIGO_LISTA = '%1'").arg(lista));
    }
};
} // namespace

TEST_F(RecorridoPrecios, ComoUnUsuarioNuevo)
{
    frmMenu_IN menu;
    Muestra_menu(&menu);
    Sin_mensajes();
    ASSERT_EQ(menu.ID_EMPRESA(), QStringLiteral("TLE"));

    menu.Herramienta_click(QStringLiteral("B_PRECIO"));
    auto* forma = qobject_cast<selPRECIO*>(menu.Forma_cargada(QStringLiteral("selPRECIO")));
    ASSERT_NE(forma, nullptr);
    forma->parentWidget()->showMaximized();
    Captura(&menu, QStringLiteral("01_listas"));
    Sin_mensajes();

    // A list of values for both branches; the form passes to Modificar on it.
    Nueva(forma, QStringLiteral("NUE"), QStringLiteral("2026-01-01"), QStringLiteral("V"), {QStringLiteral("CEN"), QStringLiteral("MIX")});
    Captura(&menu, QStringLiteral("02_lista_nueva"));
    forma->Aceptar();
    Sin_mensajes();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(forma->modo(), MODO_MODIFICAR);
    EXPECT_EQ(forma->texto(QStringLiteral("CODIGO_LISTA")), QStringLiteral("NUE"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_SUCURSAL), ',' ORDER BY 1) FROM GN_LISTA_PRECIO_SUCURSAL"
                                   " WHERE CODIGO_LISTA = 'NUE'")),
              QStringLiteral("CEN,MIX"));
    ASSERT_TRUE(forma->pestanas()->isTabEnabled(1));

    // Rice at the public level: quetzales typed, dollars from them at the rate.
    forma->pestanas()->setCurrentIndex(1);
    Elige(forma->nivel(), QStringLiteral("PUB"));
    forma->producto()->setText(QStringLiteral("ARR001"));
    Grid* g = forma->precios();
    ASSERT_EQ(g->filas(), 3);
    EXPECT_EQ(g->columnas(), 1);
    Elige(forma->moneda(), QStringLiteral("GTQ"));
    forma->cmdNewCol_Click();
    g->ponTexto(2, 1, QStringLiteral("200"));
    g->ponTexto(2, 2, QStringLiteral("8.5"));
    Elige(forma->moneda(), QStringLiteral("USD"));
    EXPECT_EQ(forma->tasa()->text(), QStringLiteral("7.7500000"));
    forma->cmdNewCol_Click();
    Sin_mensajes();
    EXPECT_EQ(Columnas_precios(g), QStringLiteral("GTQ 200.00 8.50 | USD 25.81 1.10"));
    Captura(&menu, QStringLiteral("03_precios_publico"));
    forma->Aceptar();
    Sin_mensajes();
    QApplication::processEvents();
    QApplication::processEvents();
    // Still on the prices, read back from the database.
    EXPECT_EQ(forma->modo(), MODO_MODIFICAR);
    EXPECT_EQ(forma->pestanas()->currentIndex(), 1);
    EXPECT_EQ(forma->focusWidget(), forma->moneda());
    EXPECT_EQ(Columnas_precios(g), QStringLiteral("GTQ 200.00 8.50 | USD 25.81 1.10"));

    // The wholesale level, quetzales only.
    Elige(forma->nivel(), QStringLiteral("MAY"));
    EXPECT_EQ(g->columnas(), 1);
    Elige(forma->moneda(), QStringLiteral("GTQ"));
    forma->cmdNewCol_Click();
    g->ponTexto(2, 1, QStringLiteral("190"));
    g->ponTexto(2, 2, QStringLiteral("8"));
    forma->Aceptar();
    Sin_mensajes();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(Precios(QStringLiteral("NUE")),
              QStringLiteral("MAY/GTQ/FAR=190.0000|0.00 MAY/GTQ/UNI=8.0000|0.00 PUB/GTQ/FAR=200.0000|0.00 PUB/GTQ/UNI=8.5000|0.00"
                             " PUB/USD/FAR=25.8100|0.00 PUB/USD/UNI=1.1000|0.00"));

    // The dollars of the public level deleted by their tick.
    Elige(forma->nivel(), QStringLiteral("PUB"));
    ASSERT_EQ(g->columnas(), 3);
    g->ponTexto(3, 3, QStringLiteral("1"));
    Captura(&menu, QStringLiteral("04_elimina_dolares"));
    forma->Aceptar();
    Sin_mensajes();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(Columnas_precios(g), QStringLiteral("GTQ 200.00 8.50"));
    EXPECT_EQ(Precios(QStringLiteral("NUE")),
              QStringLiteral("MAY/GTQ/FAR=190.0000|0.00 MAY/GTQ/UNI=8.0000|0.00 PUB/GTQ/FAR=200.0000|0.00 PUB/GTQ/UNI=8.5000|0.00"));

    // A list of margins, priced: no rate, the dollar column copies the margins.
    Nueva(forma, QStringLiteral("MRG"), QStringLiteral("2026-02-01"), QStringLiteral("M"), {QStringLiteral("CEN")});
    EXPECT_FALSE(forma->pestanas()->isTabEnabled(1));
    forma->Aceptar();
    Sin_mensajes();
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(forma->texto(QStringLiteral("CODIGO_LISTA")), QStringLiteral("MRG"));
    forma->pestanas()->setCurrentIndex(1);
    EXPECT_TRUE(forma->tasa()->isHidden());
    Elige(forma->nivel(), QStringLiteral("PUB"));
    forma->producto()->setText(QStringLiteral("ARR001"));
    Elige(forma->moneda(), QStringLiteral("GTQ"));
    forma->cmdNewCol_Click();
    g->ponTexto(2, 1, QStringLiteral("30"));
    g->ponTexto(2, 2, QStringLiteral("25.5"));
    Elige(forma->moneda(), QStringLiteral("USD"));
    forma->cmdNewCol_Click();
    EXPECT_EQ(Columnas_precios(g), QStringLiteral("GTQ 30.00 25.50 | USD 30.00 25.50"));
    Captura(&menu, QStringLiteral("05_margenes"));
    forma->Aceptar();
    Sin_mensajes();
    EXPECT_EQ(Precios(QStringLiteral("MRG")),
              QStringLiteral("PUB/GTQ/FAR=0.0000|30.00 PUB/GTQ/UNI=0.0000|25.50 PUB/USD/FAR=0.0000|30.00 PUB/USD/UNI=0.0000|25.50"));
    QApplication::processEvents();
    QApplication::processEvents();

    // "Listado" of the new list of values, plain and with pictures for two levels.
    forma->Opciones_click(QStringLiteral("Consultar"));
    Selecciona_item(forma->lista(), QStringLiteral("NUE"), 0, true, QString());
    forma->Registros_ItemClick();
    guion().limpia();
    forma->Opciones_click(QStringLiteral("Listado"));
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Desea incluir imágenes?")});
    ASSERT_EQ(guion().vistasPrevias.size(), 1);
    Guarda_vista(QStringLiteral("06_IN_Lista_Precio"));
    guion().limpia();
    guion().confirmaciones = {RESPUESTA_SI};
    guion().modales = {[](QDialog& d) {
        auto* dialogo = dynamic_cast<parNIVEL_PRECIO*>(&d);
        ASSERT_NE(dialogo, nullptr);
        QTreeWidget* niveles = dialogo->lista();
        for (int i = 0; i < niveles->topLevelItemCount(); ++i) {
            const QString codigo = niveles->topLevelItem(i)->text(0);
            if (codigo == QLatin1String("PUB") || codigo == QLatin1String("MAY"))
                niveles->topLevelItem(i)->setCheckState(0, Qt::Checked);
        }
        dialogo->Aceptar();
    }};
    forma->Opciones_click(QStringLiteral("Listado"));
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Desea incluir imágenes?")});
    ASSERT_EQ(guion().vistasPrevias.size(), 1);
    EXPECT_EQ(guion().titulosVistaPrevia, QStringList{QStringLiteral("Listado de precios")});
    Guarda_vista(QStringLiteral("07_IN_Lista_Precio_Imagen"));
    guion().limpia();

    // A second active list for a branch on the same start date.
    Nueva(forma, QStringLiteral("DUP"), QStringLiteral("2026-01-01"), QStringLiteral("V"), {QStringLiteral("MIX")});
    forma->Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Ya existe la lista NUE vigente desde 01/01/2026 para la sucursal MIX.")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_LISTA_PRECIO_ENC WHERE CODIGO_LISTA = 'DUP'")), QStringLiteral("0"));
    EXPECT_EQ(forma->modo(), MODO_AGREGAR);
    Captura(&menu, QStringLiteral("08_empate"));
    guion().limpia();
    menu.close();
    formaPrincipal() = nullptr;
}

} // namespace prueba_Recorrido_precios
