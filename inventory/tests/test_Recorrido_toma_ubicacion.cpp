// A new physical count walked by keys as a newcomer makes it, on the demo rows: the count opened
// from the program's tool, its responsible typed and one warehouse ticked, saved with Enter and
// nothing in the line area; exported (the message says where the file went); one reading at one
// location imported; authorised on a machine without a printer, where the differences are shown
// before the question. Only the counted location changes, and it ends with what was counted.
// With QEV_CAPTURAS set, each step leaves a picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "Archivo_intercambio.h"
#include "Mensajes.h"
#include "Recorrido_IN.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "frmMenu_IN.h"
#include "parMOV_INVE_EI.h"
#include "selTOMAFISICA.h"

namespace prueba_Recorrido_toma_ubicacion {

namespace {

class RecorridoTomaUbicacion : public PruebaRecorridoIN {
protected:
    // The stock of warehouse B01, "location product quantity" by location and product.
    static QString Existencias(const QString& condicion)
    {
        return Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_UBICA) || ' ' || rtrim(CODIGO_PRODUCTO) || ' '"
                                    " || trim_scale(DISPONIBLE_UP + RESERVA_UP), '; ' ORDER BY CODIGO_UBICA, CODIGO_PRODUCTO)"
                                    " FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_BODEGA = 'B01' AND ")
                     + condicion);
    }
};

} // namespace

TEST_F(RecorridoTomaUbicacion, SoloCambiaLoContado)
{
    frmMenu_IN menu;
    selTOMAFISICA* forma = Abre_toma(menu);
    ASSERT_NE(forma, nullptr);
    const QString otras = Existencias(QStringLiteral("CODIGO_UBICA <> 'REF-01'"));
    const QString leche = Existencias(QStringLiteral("CODIGO_UBICA = 'REF-01' AND CODIGO_PRODUCTO = 'LEC001'"));
    ASSERT_FALSE(leche.isEmpty());
    ASSERT_NE(leche, QStringLiteral("REF-01 LEC001 2")) << "the location must hold something else than what is counted";
    // Alt and a key where the focus is; a scripted dialog that closed leaves it nowhere, the user
    // then clicks the product box.
    const auto alt = [forma](Qt::Key tecla) {
        if (!QApplication::focusWidget()) {
            QApplication::setActiveWindow(forma->window());
            forma->lineas()->entrada()->producto()->setFocus();
        }
        QTest::keyClick(QApplication::focusWidget(), tecla, Qt::AltModifier);
    };

    // A new count: Alt+A, the responsible typed, B01 ticked, Enter with the line area empty.
    alt(Qt::Key_A);
    ASSERT_EQ(forma->modo(), MODO_AGREGAR);
    ASSERT_EQ(QApplication::focusWidget(), forma->encabezado()->observacion());
    Teclea(QStringLiteral("Pedro Xol"));
    QTreeWidgetItem* b01 = nullptr;
    for (int i = 0; i < forma->bodegas()->topLevelItemCount(); ++i)
        if (forma->bodegas()->topLevelItem(i)->text(0) == QLatin1String("B01"))
            b01 = forma->bodegas()->topLevelItem(i);
    ASSERT_NE(b01, nullptr);
    b01->setCheckState(0, Qt::Checked);
    forma->encabezado()->observacion()->setFocus();
    EXPECT_TRUE(forma->lineas()->entrada()->ubicacion()->currentText().isEmpty()) << "no location chosen";
    Tecla(Qt::Key_Return);
    Sin_mensajes();
    const QString numero = forma->encabezado()->numeroDocumento();
    ASSERT_EQ(Valor(QStringLiteral("SELECT RESPONSABLE_TOMA || ' ' || (SELECT string_agg(rtrim(CODIGO_BODEGA), ',')"
                                   " FROM IN_TOMA_FISICA_BODEGA b WHERE b.CODIGO_EMPRESA = e.CODIGO_EMPRESA"
                                   " AND b.NUMERO_TOMA = e.NUMERO_TOMA) || ' ' || (SELECT count(*) FROM IN_TOMA_FISICA_DET d"
                                   " WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.NUMERO_TOMA = e.NUMERO_TOMA)"
                                   " FROM IN_TOMA_FISICA_ENC e WHERE CODIGO_EMPRESA = 'TLE' AND NUMERO_TOMA = %1")
                  .arg(numero)),
              QStringLiteral("Pedro Xol B01 0"))
        << "the header saved without a location";
    EXPECT_EQ(forma->modo(), MODO_MODIFICAR);
    Captura(&menu, QStringLiteral("01_toma_nueva_sin_ubicacion"));

    // Exportar (Alt+3): the box shows the folder, the message says where the file went.
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(Nombre_archivo_intercambio(QStringLiteral("TM"), QStringLiteral("TLE"), numero,
                                                                     QString(), QString()));
    QString propuesto;
    bool carpetaVisible = false;
    guion().modales << [&](QDialog& d) {
        auto& dialogo = dynamic_cast<parMOV_INVE_EI&>(d);
        propuesto = dialogo.archivo()->text();
        dialogo.show();
        QApplication::processEvents();
        // The whole proposal fits in its box.
        carpetaVisible = dialogo.archivo()->fontMetrics().horizontalAdvance(propuesto) < dialogo.archivo()->width();
        Captura(&dialogo, QStringLiteral("02_exportacion"));
        dialogo.archivo()->setText(ruta);
        dialogo.Aceptar();
    };
    alt(Qt::Key_3);
    EXPECT_TRUE(propuesto.startsWith(QDir::homePath() + QLatin1Char('/'))) << propuesto.toStdString();
    EXPECT_TRUE(carpetaVisible);
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Se generó correctamente el archivo para toma física.\nArchivo: ") + ruta});
    guion().limpia();
    ASSERT_TRUE(QFileInfo::exists(ruta));

    // The counter read 2 bottles of milk at REF-01, nothing anywhere else.
    {
        Archivo_intercambio a;
        ASSERT_EQ(a.abre(ruta, Archivo_intercambio::Modo::Escritura), Estado_intercambio::Correcto);
        ASSERT_TRUE(a.ejecuta(QStringLiteral("INSERT INTO LECTURA_PRODUCTO (CODIGO_BODEGA, CODIGO_UBICACION, CODIGO_PRODUCTO,"
                                             " CODIGO_IDENTIFICADOR, CODIGO_UM, CANTIDAD)"
                                             " SELECT 'B01', 'REF-01', CODIGO_PRODUCTO, CODIGO_IDENTIFICADOR, 'UNI', '2'"
                                             " FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO = 'LEC001' LIMIT 1")))
            << a.error().toStdString();
    }

    // Importar (Alt+4): the reading and the stock of REF-01 it did not read; no other location.
    guion().modales << [&](QDialog& d) {
        auto& dialogo = dynamic_cast<parMOV_INVE_EI&>(d);
        dialogo.archivo()->setText(ruta);
        dialogo.Aceptar();
    };
    alt(Qt::Key_4);
    Sin_mensajes();
    const QString sinLeer = Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO) || ' 0', '; ' ORDER BY CODIGO_PRODUCTO)"
                                                 " FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_BODEGA = 'B01'"
                                                 " AND CODIGO_UBICA = 'REF-01' AND CODIGO_PRODUCTO <> 'LEC001'"
                                                 " AND DISPONIBLE_UP + RESERVA_UP <> 0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_UBICA) || ' ' || rtrim(CODIGO_PRODUCTO) || ' '"
                                   " || trim_scale(CANTIDAD_FISCA_UM), '; ' ORDER BY CODIGO_UBICA, CODIGO_PRODUCTO)"
                                   " FROM IN_TOMA_FISICA_DET WHERE CODIGO_EMPRESA = 'TLE' AND NUMERO_TOMA = %1")
                  .arg(numero)),
              QStringLiteral("REF-01 LEC001 2") + (sinLeer.isEmpty() ? QString() : QStringLiteral("; REF-01 ") + sinLeer));
    Captura(&menu, QStringLiteral("03_toma_importada"));

    // Autorizar (Alt+Z) without a printer: the differences first, then the question.
    guion().hayImpresora = false;
    guion().confirmaciones << RESPUESTA_SI;
    alt(Qt::Key_Z);
    const QStringList avisos = guion().textos(TipoMensaje::Aviso);
    ASSERT_FALSE(avisos.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(avisos.first().startsWith(QStringLiteral("No hay impresora configurada: el resultado de la toma física número ")
                                          + numero))
        << avisos.first().toStdString();
    EXPECT_TRUE(avisos.first().contains(QStringLiteral("\nUbicaciones contadas: 1\n"))) << avisos.first().toStdString();
    EXPECT_TRUE(avisos.first().contains(QStringLiteral("\nFaltantes: "))) << avisos.first().toStdString();
    ASSERT_GE(guion().mostrados.size(), 2);
    EXPECT_EQ(guion().mostrados.at(1).texto, QStringLiteral("Está seguro de autorizar la toma física número: ") + numero
                                                 + QStringLiteral("?  Esta operación NO TIENE REVERSION."))
        << "the question comes after the differences";
    guion().limpia();
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_TOMA FROM IN_TOMA_FISICA_ENC WHERE CODIGO_EMPRESA = 'TLE' AND NUMERO_TOMA = %1")
                        .arg(numero)),
              QStringLiteral("A"));
    EXPECT_EQ(Existencias(QStringLiteral("CODIGO_UBICA = 'REF-01' AND CODIGO_PRODUCTO = 'LEC001'")), QStringLiteral("REF-01 LEC001 2"))
        << "the counted location holds what was counted";
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_BODEGA = 'B01'"
                                   " AND CODIGO_UBICA = 'REF-01' AND CODIGO_PRODUCTO <> 'LEC001' AND DISPONIBLE_UP + RESERVA_UP <> 0")),
              QStringLiteral("0"));
    EXPECT_EQ(Existencias(QStringLiteral("CODIGO_UBICA <> 'REF-01'")), otras) << "no other location written off";
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM in_verifica_existencias('TLE')")), QStringLiteral("0"));
    Captura(&menu, QStringLiteral("04_toma_autorizada"));
}

} // namespace prueba_Recorrido_toma_ubicacion
