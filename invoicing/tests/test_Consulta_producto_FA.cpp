// "Producto" of the inquiry bar of each sales document window, opened from the program's main window
// on a demo document: the product inquiry the program's own factory makes opens in the work area on
// the product of the document's line the user stands on, with its data read.
#include <gtest/gtest.h>

#include <QAction>
#include <QStringList>

#include "Forma_documento.h"
#include "Grid.h"
#include "Pila_valores.h"
#include "PruebaRecorrido.h"
#include "RespuestasGuionadas.h"
#include "frmMenu_FA.h"

namespace prueba_Consulta_producto_FA {

namespace {

class ConsultaProductoFA : public PruebaRecorrido {
protected:
    ConsultaProductoFA() : PruebaRecorrido(QStringLiteral("QEV_FA"), QStringLiteral("Facturación y estadísticas de ventas")) {}
};

// Runs the same path for four document windows. An ASSERT that fails ends the whole test, so the
// documents after it are not tried; an EXPECT lets the loop go on.
TEST_F(ConsultaProductoFA, CadaDocumentoAbreLaConsultaDelProductoDeSuLinea)
{
    const struct {
        const char* herramienta;
        const char* forma;
    } casos[] = {{"B_COTIZA", "selFAC_COTIZACION"},
                 {"B_PEDIDO", "selFAC_PEDIDO"},
                 {"B_FACTURA", "selFAC_FACTURA"},
                 {"B_DEVOLUCION", "selFAC_DEVOLUCION"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.forma);
        // Declared inside the loop so each document starts from a new main window, with no inquiry
        // left open by the previous one.
        frmMenu_FA menu;
        Muestra_menu(&menu);
        guion().limpia();
        menu.Herramienta_click(QLatin1String(c.herramienta));
        // The cast gives null both when the form was not loaded and when it is not a document
        // form.
        auto* f = qobject_cast<Forma_documento*>(menu.Forma_cargada(QLatin1String(c.forma)));
        ASSERT_NE(f, nullptr) << guion().textos().join(QLatin1Char('\n')).toStdString();
        ASSERT_GT(f->lineas()->grid()->filas(), 0) << "the demo document shown has lines";
        QAction* producto = f->boton(QStringLiteral("Producto"));
        ASSERT_NE(producto, nullptr);
        EXPECT_TRUE(producto->isEnabled());
        EXPECT_NE(producto->toolTip(), QStringLiteral("Disponible próximamente"));

        // Row 1 is the line the inquiry must follow; the check below reads its cells from the same
        // row.
        f->lineas()->grid()->ponCeldaActiva(1, 1);
        f->CONPROD_click(QStringLiteral("Producto"));
        Sin_mensajes();
        const QStringList consultas = Consultas_de_producto(menu);
        ASSERT_EQ(consultas.size(), 1);
        // The text before the first blank is the code: "P1 Producto 1" would give "P1".
        const QString codigo = consultas.first().section(QLatin1Char(' '), 0, 0);
        QStringList linea;
        for (int col = 1; col < f->lineas()->grid()->columnas(); ++col)
            linea << f->lineas()->grid()->texto(col, 1).trimmed();
        // The code may be in any column from 1 on. The empty check matters because an empty code
        // would match any blank cell.
        EXPECT_TRUE(!codigo.isEmpty() && linea.contains(codigo)) << codigo.toStdString() << " / "
                                                                 << linea.join(QLatin1Char('|')).toStdString();
        // The description is read from the database, so a window showing only the code fails.
        EXPECT_EQ(consultas.first(), codigo + QLatin1Char(' ')
                                         + Valor(QStringLiteral("SELECT DESCRIPCION_PRODUCTO FROM IN_PRODUCTO"
                                                                " WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_PRODUCTO = '%1'")
                                                     .arg(codigo)));
        // Nothing may stay on the value stack once the inquiry has opened.
        EXPECT_EQ(Valores_en_pila(), 0);
    }
}

} // namespace

} // namespace prueba_Consulta_producto_FA
