// The off-line road of a physical count walked as a user would, on the demo rows: the pending count
// opened in its form and exported with its button into the exchange dialog the program makes,
// readings captured on that file in QEV_INF's capture window by keys (warehouse and location
// barcodes, then products, one scanned twice), the file imported from the count's form, the
// count's results previewed from the form against the stock, and the count authorised from it.
// With QEV_CAPTURAS set, each step leaves a picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

#include "Archivo_intercambio.h"
#include "ComboSelector.h"
#include "Configuracion_INF.h"
#include "Configuracion_usuario.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Manejo_Listas.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "Programa.h"
#include "Recorrido_IN.h"
#include "RespuestasGuionadas.h"
#include "frmMenu_IN.h"
#include "frmMenu_INF.h"
#include "manTOMA_FISICA.h"
#include "parMOV_INVE_EI.h"
#include "selTOMAFISICA.h"

namespace prueba_Recorrido_toma {

namespace {

class RecorridoToma : public PruebaRecorridoIN {
protected:
    // One query of the count file, its first column.
    static QStringList Columna_archivo(const QString& ruta, const QString& sql)
    {
        Archivo_intercambio a;
        QList<QStringList> filas;
        QStringList columna;
        if (a.abre(ruta) != Estado_intercambio::Correcto || !a.consulta(sql, {}, filas))
            return {QStringLiteral("<error: ") + a.error() + QLatin1Char('>')};
        for (const QStringList& f : std::as_const(filas))
            columna << f.value(0).trimmed();
        return columna;
    }
};

} // namespace

TEST_F(RecorridoToma, ExportarCapturarEImportar)
{
    frmMenu_IN menu;
    selTOMAFISICA* forma = Abre_toma(menu);
    ASSERT_NE(forma, nullptr);
    const QString numero = Valor(QStringLiteral("SELECT min(NUMERO_TOMA) FROM IN_TOMA_FISICA_ENC WHERE CODIGO_EMPRESA = 'TLE'"
                                                " AND ESTADO_TOMA = 'P'"));
    ASSERT_FALSE(numero.isEmpty());
    Selecciona_item(forma->lista(), numero, 0, true, QString());
    forma->Registros_ItemClick();
    forma->Opciones_click(QStringLiteral("Modificar"));
    Sin_mensajes();
    ASSERT_EQ(forma->encabezado()->numeroDocumento(), numero);
    Captura(&menu, QStringLiteral("01_toma_pendiente"));

    // Exportar: the dialog on this count proposes its file; written into the counter's folder.
    QTemporaryDir carpeta;
    QString titulo, ruta;
    guion().modales << [&](QDialog& d) {
        auto& dialogo = dynamic_cast<parMOV_INVE_EI&>(d);
        titulo = dialogo.windowTitle();
        ruta = carpeta.filePath(QFileInfo(dialogo.archivo()->text()).fileName());
        dialogo.archivo()->setText(ruta);
        dialogo.Aceptar();
    };
    forma->CONPROD_click(QStringLiteral("exportar"));
    EXPECT_EQ(titulo, QStringLiteral("Exportación para movimientos de productos - parMOV_INVE_EI"));
    EXPECT_EQ(QFileInfo(ruta).fileName(), Nombre_archivo_intercambio(QStringLiteral("TM"), QStringLiteral("TLE"), numero,
                                                                     QString(), QString()));
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Se generó correctamente el archivo para toma física.\nArchivo: ")
                                            + QFileInfo(ruta).absoluteFilePath()});
    guion().mostrados.clear();
    EXPECT_EQ(Valores_en_pila(), 0);
    ASSERT_TRUE(QFileInfo::exists(ruta));
    Sin_mensajes();

    // The counting station: the warehouse's and the location's barcodes as the file has them,
    // then rice scanned twice (the second adds) and oil once with a quantity typed.
    const QStringList bodega = Columna_archivo(ruta, QStringLiteral("SELECT CODIGO_BARRAS FROM IN_BODEGA WHERE CODIGO_BODEGA = 'B01'"));
    const QStringList ubicacion =
        Columna_archivo(ruta, QStringLiteral("SELECT CODIGO_BARRAS FROM IN_UBICACION WHERE CODIGO_BODEGA = 'B01' AND CODIGO_UBICA = 'A-01'"));
    ASSERT_EQ(bodega.size(), 1) << bodega.join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(ubicacion.size(), 1) << ubicacion.join(QLatin1Char(' ')).toStdString();
    {
        // QEV_INF on the counter's machine: its QEV.ini beside the program, the count file chosen
        // in its settings, the capture window opened from its tool bar and driven by keys only.
        const QString ini = Carpeta_programa() + QStringLiteral("QEV.ini");
        ASSERT_FALSE(QFileInfo::exists(ini));
        {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("CRD=" + qEnvironmentVariable("QEV_SOURCE_DIR").toUtf8() + "/reports/\r\nACC=QEV_INF\r\n");
        }
        const std::unique_ptr<QFile, void (*)(QFile*)> quita(new QFile(ini), [](QFile* f) {
            f->remove();
            delete f;
        });
        Graba_archivo_toma(ruta);
        frmMenu_INF inf;
        Muestra_menu(&inf);
        inf.Herramienta_click(QStringLiteral("B_TOMA"));
        QApplication::processEvents();
        auto* toma = qobject_cast<manTOMA_FISICA*>(inf.Forma_cargada(QStringLiteral("manTOMA_FISICA")));
        ASSERT_NE(toma, nullptr) << guion().textos().join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(QApplication::focusWidget(), toma->CODIGO_BARRAS_BODEGA);
        const auto escanea = [](const QString& codigo) {
            Teclea(codigo);
            Tecla(Qt::Key_Return);
        };
        escanea(bodega.first());
        EXPECT_EQ(toma->CODIGO_BODEGA->text(), QStringLiteral("B01"));
        escanea(ubicacion.first());
        EXPECT_EQ(toma->CODIGO_UBICA->text(), QStringLiteral("A-01"));
        // A product: the quantity typed first, then its code scanned; the unit chosen when asked.
        const auto lee = [&](const QString& producto, const QString& cantidad) {
            toma->CANTIDAD->setText(cantidad);
            escanea(producto);
            if (QApplication::focusWidget() == toma->CODIGO_UM) {
                const int i = toma->CODIGO_UM->findText(QStringLiteral("UNI"), Qt::MatchStartsWith);
                ASSERT_GE(i, 0) << producto.toStdString();
                toma->CODIGO_UM->setCurrentIndex(i);
                Tecla(Qt::Key_Return);
            }
            EXPECT_EQ(QApplication::focusWidget(), toma->CODIGO_BARRAS_PRODUCTO) << producto.toStdString();
        };
        lee(QStringLiteral("ARR001"), QStringLiteral("100"));
        lee(QStringLiteral("ARR001"), QStringLiteral("20"));
        lee(QStringLiteral("FRI001"), QStringLiteral("75"));
        Captura(&inf, QStringLiteral("02_captura_QEV_INF"));
        toma->CANTIDAD->setFocus();
        Tecla(Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(inf.Forma_cargada(QStringLiteral("manTOMA_FISICA")), nullptr);
    }
    Muestra_menu(&menu, QSize(1366, 768));
    Sin_mensajes();
    EXPECT_EQ(Columna_archivo(ruta, QStringLiteral("SELECT CODIGO_BODEGA || ' ' || CODIGO_UBICACION || ' ' || CODIGO_PRODUCTO"
                                                    " || ' ' || CANTIDAD FROM LECTURA_PRODUCTO ORDER BY CODIGO_PRODUCTO")),
              (QStringList{"B01 A-01 ARR001 120", "B01 A-01 FRI001 75"}));

    // Importar from the form: the count had lines, which the readings replace; the form shows them.
    guion().confirmaciones = {RESPUESTA_SI};
    guion().modales << [&](QDialog& d) {
        auto& dialogo = dynamic_cast<parMOV_INVE_EI&>(d);
        titulo = dialogo.windowTitle();
        dialogo.archivo()->setText(ruta);
        dialogo.Aceptar();
    };
    forma->CONPROD_click(QStringLiteral("importar"));
    EXPECT_EQ(titulo, QStringLiteral("Importación de movimientos de productos - parMOV_INVE_EI"));
    EXPECT_EQ(guion().textos(),
              QStringList{QStringLiteral("Se detectó que ya posee información en la toma física, DESEA REEMPLAZAR LOS DETALLES EXISTENTES"
                                         " (Presione Yes/Si); DESEA ACUMULAR LA INFORMACION (Presione No); NO DESEA IMPORTAR LOS"
                                         " DATOS (Presione Cancel)")});
    guion().mostrados.clear();
    EXPECT_EQ(Valores_en_pila(), 0);
    Captura(&menu, QStringLiteral("02_toma_importada"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO) || ' ' || trim_scale(CANTIDAD_FISCA_UM), '; '"
                                   " ORDER BY CODIGO_PRODUCTO) FROM IN_TOMA_FISICA_DET WHERE CODIGO_EMPRESA = 'TLE'"
                                   " AND NUMERO_TOMA = %1 AND CODIGO_BODEGA = 'B01' AND CODIGO_UBICA = 'A-01'"
                                   " AND CANTIDAD_FISCA_UM <> 0")
                        .arg(numero)),
              QStringLiteral("ARR001 120; FRI001 75"));
    bool mostrada = false;
    for (int fila = 1; fila <= forma->lineas()->grid()->filas(); ++fila)
        mostrada = mostrada
                   || (forma->lineas()->grid()->texto(forma->columna(QStringLiteral("PRODUCTO")), fila).startsWith(QStringLiteral("ARR001"))
                       && forma->lineas()->grid()->texto(forma->columna(QStringLiteral("CANTIDAD")), fila).trimmed().startsWith(QStringLiteral("120")));
    EXPECT_TRUE(mostrada) << "the form shows the imported quantity";

    // The count's results from "Listado": compared with the stock, previewed; what was counted
    // against the stock before its day.
    forma->Opciones_click(QStringLiteral("Listado"));
    Sin_mensajes(true);
    ASSERT_FALSE(guion().vistasPrevias.isEmpty());
    Guarda_vista(QStringLiteral("03_resultados"));
    const QString resultados = Texto_pdf(guion().vistasPrevias.first());
    EXPECT_TRUE(resultados.contains(QStringLiteral("ARR001")) && resultados.contains(QStringLiteral("FRI001")))
        << resultados.toStdString();
    guion().limpia();
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(format('%s %s/%s/%s', rtrim(r.CODIGO_PRODUCTO), trim_scale(r.CANTIDAD_CONTADA),"
                                   " trim_scale(r.CANTIDAD_SISTEMA), trim_scale(r.DIFERENCIA)), '; ' ORDER BY r.CODIGO_PRODUCTO)"
                                   " FROM IN_TOMA_FISICA_RESULTADO r WHERE r.CODIGO_EMPRESA = 'TLE' AND r.NUMERO_TOMA = %1"
                                   " AND r.CODIGO_BODEGA = 'B01' AND r.CODIGO_UBICA = 'A-01' AND r.CANTIDAD_CONTADA <> 0")
                        .arg(numero)),
              Valor(QStringLiteral("SELECT string_agg(format('%s %s/%s/%s', rtrim(u.CODIGO_PRODUCTO), c.n,"
                                   " trim_scale(u.DISPONIBLE_UP + u.RESERVA_UP), trim_scale(c.n - u.DISPONIBLE_UP - u.RESERVA_UP)),"
                                   " '; ' ORDER BY u.CODIGO_PRODUCTO)"
                                   " FROM IN_UBICACION_PRODUCTO u JOIN (VALUES ('ARR001', 120), ('FRI001', 75)) c(p, n)"
                                   " ON u.CODIGO_PRODUCTO = c.p WHERE u.CODIGO_EMPRESA = 'TLE' AND u.CODIGO_BODEGA = 'B01'"
                                   " AND u.CODIGO_UBICA = 'A-01'")));
    Sin_mensajes();

    // Authorised from the form: first what A-01 held within the count's ranges and was not read (the
    // import gave it a line of 0), which goes to zero, then the question; the location holds what
    // was counted, the ledger agrees.
    const QStringList sinLeer = Valor(QStringLiteral("SELECT string_agg(rtrim(d.CODIGO_PRODUCTO), ',' ORDER BY d.CODIGO_PRODUCTO)"
                                                     " FROM IN_TOMA_FISICA_DET d JOIN IN_UBICACION_PRODUCTO u USING (CODIGO_EMPRESA,"
                                                     " CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO) WHERE d.CODIGO_EMPRESA = 'TLE'"
                                                     " AND d.NUMERO_TOMA = %1 AND d.CANTIDAD_FISCA_UM = 0"
                                                     " AND u.DISPONIBLE_UP + u.RESERVA_UP <> 0")
                                          .arg(numero))
                                    .split(QLatin1Char(','), Qt::SkipEmptyParts);
    ASSERT_FALSE(sinLeer.isEmpty());
    guion().confirmaciones << RESPUESTA_SI;
    forma->Opciones_click(QStringLiteral("Autorizar"));
    // The readings replaced the count's lines: the locations nobody counted now (A-02 of B01, P-01
    // of B02) are left as they are.
    const QStringList textos = guion().textos();
    ASSERT_EQ(textos.size(), 2) << textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(textos.at(0).startsWith(QStringLiteral("Quedarán en existencia cero, porque su ubicación se contó y ellos no"
                                                       " (o se contaron en 0):\n")))
        << textos.at(0).toStdString();
    for (const QString& p : sinLeer)
        EXPECT_TRUE(textos.at(0).contains(QStringLiteral("\n  ") + p + QLatin1Char(' '))) << p.toStdString();
    EXPECT_FALSE(textos.at(0).contains(QStringLiteral("\n  ARR001 Arroz blanco precocido, bolsa de 1 libra (bodega B01, ubicación A-01): tenía")));
    EXPECT_TRUE(textos.at(0).contains(QStringLiteral("\n\nMayores diferencias:\n"))) << textos.at(0).toStdString();
    EXPECT_EQ(textos.at(1), QStringLiteral("Está seguro de autorizar la toma física número: ") + numero
                                + QStringLiteral("?  Esta operación NO TIENE REVERSION."));
    guion().limpia();
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_TOMA FROM IN_TOMA_FISICA_ENC WHERE CODIGO_EMPRESA = 'TLE' AND NUMERO_TOMA = %1")
                        .arg(numero)),
              QStringLiteral("A"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO) || ' ' || trim_scale(DISPONIBLE_UP + RESERVA_UP), '; '"
                                   " ORDER BY CODIGO_PRODUCTO) FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'TLE'"
                                   " AND CODIGO_BODEGA = 'B01' AND CODIGO_UBICA = 'A-01' AND CODIGO_PRODUCTO IN ('ARR001', 'FRI001')")),
              QStringLiteral("ARR001 120; FRI001 75"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM in_verifica_existencias('TLE')")), QStringLiteral("0"));
    Captura(&menu, QStringLiteral("04_toma_autorizada"));
}

} // namespace prueba_Recorrido_toma
