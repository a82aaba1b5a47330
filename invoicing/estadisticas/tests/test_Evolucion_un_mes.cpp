// The sales evolution ("Evolución") over a period inside one month, opened from QEV_FA's tool as a
// user does, on the demo rows: one branch, one month, so its chart has one value, which must be
// drawn (a line alone draws nothing for a single point).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>

#include "Caja_fecha.h"
#include "Documento_impreso.h"
#include "Estadisticas_FA.h"
#include "PruebaRecorrido.h"
#include "RespuestasGuionadas.h"
#include "frmMenu_FA.h"

namespace prueba_Evolucion_un_mes {

namespace {

class EvolucionUnMes : public PruebaRecorrido {
protected:
    EvolucionUnMes() : PruebaRecorrido(QStringLiteral("QEV_FA"), QStringLiteral("Facturación y estadísticas de ventas")) {}

    // Pixels of a strong colour (the chart's series) on every page of the document; the rest of
    // the report is black, grey and a pale band.
    static int Pixeles_de_color(const DocumentoImpreso& documento)
    {
        int cuenta = 0;
        for (int pagina = 0; pagina < documento.paginas(); ++pagina) {
            const QSizeF puntos = documento.disposicion().fullRectPoints().size();
            QImage imagen((puntos * 2).toSize(), QImage::Format_RGB32);
            imagen.fill(Qt::white);
            QPainter pintor(&imagen);
            documento.pintaPagina(pintor, pagina, 2.0);
            pintor.end();
            for (int y = 0; y < imagen.height(); ++y)
                for (int x = 0; x < imagen.width(); ++x) {
                    const QColor c = imagen.pixelColor(x, y);
                    if (c.hsvSaturation() > 120 && c.value() > 60)
                        ++cuenta;
                }
        }
        return cuenta;
    }
};

} // namespace

TEST_F(EvolucionUnMes, UnPuntoPorSerieSeDibuja)
{
    // Sales of the demo's branch CEN on two days of March 2024 only.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
        "SET session_replication_role = replica;"
        "INSERT INTO FA_RESUMENDIA_PR (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_RESUMEN, ORIGEN, CODIGO_PRODUCTO, CODIGO_VENDEDOR,"
        " CANTIDAD_ST, VALOR_NETO, COSTO_VENTA, CANTIDAD_DEVUELTA_ST, VALOR_DEVUELTO, COSTO_DEVUELTO)"
        " VALUES ('TLE', 'CEN', '2024-03-05', 'FA', 'LEC001', 'V01', 10, 115, 90, 0, 0, 0),"
        "        ('TLE', 'CEN', '2024-03-12', 'FA', 'LEC001', 'V01', 4, 46, 36, 0, 0, 0);"
        "SET session_replication_role = origin;")));
    frmMenu_FA menu;
    Muestra_menu(&menu);
    Sin_mensajes();
    menu.Herramienta_click(QStringLiteral("B_EVOLUCION"));
    const QList<pcrVENTA_SF*> ventanas = menu.findChildren<pcrVENTA_SF*>();
    ASSERT_EQ(ventanas.size(), 1);
    pcrVENTA_SF* f = ventanas.first();
    ASSERT_EQ(f->modo(), 2);
    // The branch CEN first and last (its items keep the code's padding).
    for (const char* nombre : {"CODIGO_TIENDA", "CODIGO_TIENDA_F"}) {
        auto* combo = f->findChild<QComboBox*>(QLatin1String(nombre));
        ASSERT_NE(combo, nullptr);
        int i = combo->count() - 1;
        while (i >= 0 && combo->itemText(i).section(QLatin1Char(':'), 0, 0).trimmed() != QLatin1String("CEN"))
            --i;
        ASSERT_GE(i, 0) << nombre;
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
    f->fecha(QStringLiteral("FEC_INI"))->setDate(QDate(2024, 3, 1));
    f->fecha(QStringLiteral("FEC_FIN"))->setDate(QDate(2024, 3, 20));
    f->fecha(QStringLiteral("FEC_FIN"))->setFocus();
    Tecla(Qt::Key_Return);
    ASSERT_EQ(guion().vistasPrevias.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
    const QString texto = Texto_pdf(guion().vistasPrevias.first()).simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("2024-03 161.00"))) << texto.toStdString();
    Guarda_vista(QStringLiteral("evolucion_un_mes"));
    ASSERT_NE(guion().ultimaVista, nullptr);
    EXPECT_GT(Pixeles_de_color(*guion().ultimaVista), 20) << "the month's value is marked on the chart";
}

} // namespace prueba_Evolucion_un_mes
