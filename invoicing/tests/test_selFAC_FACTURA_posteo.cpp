// Posting, printing and cancelling from the invoice form, on the demo rows of a real server: the
// posting prints the legal invoice to the printer (its PDF read back) and reselects the invoice;
// "Imp &Doc." previews it as COPIA and needs IMP; the refusals before and after the question; the
// cancelling with its reason. Then the new user's round: a cash invoice paid in cash, a cheque, a
// swiped card and dollars, posted (stock down), printed again and cancelled (stock back).
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "Grid.h"
#include "ListaRegistros.h"
#include "Manejo_Listas.h"
#include "Mensajes.h"
#include "Pagos_documento.h"
#include "Reporte_vista.h"
#include "PruebaRecorrido.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "parMOTIVO.h"
#include "selFAC_FACTURA.h"

namespace prueba_selFAC_FACTURA_posteo {

namespace {

class Posteo : public PruebaRecorrido {
protected:
    ServiciosPrueba ventana;

    Posteo() : PruebaRecorrido(QStringLiteral("QEV_FA"), QStringLiteral("Facturación y estadísticas de ventas")) {}

    void SetUp() override
    {
        PruebaRecorrido::SetUp();
        ventana.empresa = QStringLiteral("TLE");
        ventana.sucursal = QStringLiteral("CEN");
        formaPrincipal() = &ventana;
        guion().limpia();
    }

    void TearDown() override
    {
        formaPrincipal() = nullptr;
        PruebaRecorrido::TearDown();
    }

    static void Datos(const QString& sql) { ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql)); }

    static void Abre(selFAC_FACTURA& f, const QString& serie)
    {
        f.Carga();
        Elige(f.serie(), serie);
        for (const char* n : {"Facturado", "Anulado"})
            if (auto* c = f.findChild<QCheckBox*>(QString::fromLatin1(n)); c && !c->isChecked())
                c->click();
    }

    static bool Muestra(selFAC_FACTURA& f, const QString& numero)
    {
        Selecciona_item(f.lista(), numero, 0, true, QString());
        if (f.lista()->texto(f.lista()->seleccionada(), 1).remove(QLatin1Char(',')).trimmed() != numero)
            return false;
        f.Registros_ItemClick();
        return true;
    }

    static QString Encabezado(const QString& serie, const QString& numero, const char* columnas)
    {
        return Valor(QStringLiteral("SELECT %1 FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SERIE = '%2'"
                                    " AND NUMERO_FACTURA = %3")
                         .arg(QString::fromLatin1(columnas), serie, numero));
    }

    static QString Existencia(const char* producto)
    {
        return Valor(QStringLiteral("SELECT trim_scale(DISPONIBLE_PRODUCTO) FROM IN_PRODUCTO_EXISTENCIA"
                                    " WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_PRODUCTO = '%1'")
                         .arg(QString::fromLatin1(producto)));
    }

    // The reason dialog answered with the first reason and a remark.
    static void Motivo(const QString& observacion)
    {
        guion().modales << [observacion](QDialog& d) {
            auto& m = static_cast<parMOTIVO&>(d);
            m.lista()->selecciona(1);
            m.comentario()->setText(observacion);
            m.botonAceptar()->trigger();
        };
    }

    static QString Ultimo_pdf(const QStringList& archivos) { return archivos.isEmpty() ? QString() : Texto_pdf(archivos.last()); }

    // The last preview's real window, its "Guardar PDF" taken with a file of a temporary folder;
    // True when the file was written.
    bool Guarda_vista() { return Guarda_PDF_vista(carpeta_.filePath(QStringLiteral("guardada%1.pdf").arg(++guardadas_))); }

private:
    QTemporaryDir carpeta_;
    int guardadas_ = 0;
};

// Posting prints once to the printer, says so and shows the invoice posted; the re-print is a
// preview marked COPIA; cancelling takes a reason. The counter goes 1, 2.
TEST_F(Posteo, FacturaImprimeYAnula)
{
    selFAC_FACTURA f;
    Abre(f, QStringLiteral("FM"));
    ASSERT_TRUE(Muestra(f, QStringLiteral("1001")));
    ASSERT_TRUE(f.boton(QStringLiteral("Factura"))->isEnabled());
    guion().confirmaciones = {RESPUESTA_SI};
    f.Opciones_click(QStringLiteral("Factura"));
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion).value(0),
              QStringLiteral("Está seguro de generar la factura: 1001?  Esta operación afecta múltiples módulos."));
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(guion().textos(TipoMensaje::Aviso).value(0), QStringLiteral("Se generó correctamente la factura: 1001"));
    EXPECT_EQ(Encabezado(QStringLiteral("FM"), QStringLiteral("1001"), "ESTADO_FACTURA || CORR_IMPRESION"), QStringLiteral("F1"));
    ASSERT_EQ(guion().impresiones.size(), 1);
    EXPECT_TRUE(guion().vistasPrevias.isEmpty());
    const QString impresa = Ultimo_pdf(guion().impresiones);
    for (const char* texto : {"FACTURA", "1001", "Consumidor Final", "TOTAL"})
        EXPECT_TRUE(impresa.contains(QString::fromUtf8(texto))) << texto << "\n" << impresa.toStdString();
    EXPECT_FALSE(impresa.contains(QStringLiteral("COPIA")));
    // Reselected, posted: no more posting, the print again open.
    EXPECT_EQ(f.lista()->texto(f.lista()->seleccionada(), 1).remove(QLatin1Char(',')).trimmed(), QStringLiteral("1001"));
    EXPECT_TRUE(f.lista()->texto(f.lista()->seleccionada(), 5).startsWith(QLatin1Char('F')));
    EXPECT_FALSE(f.boton(QStringLiteral("Factura"))->isEnabled());
    EXPECT_TRUE(f.boton(QStringLiteral("Anular"))->isEnabled());

    guion().limpia();
    f.Opciones_click(QStringLiteral("Listado"));
    ASSERT_EQ(guion().vistasPrevias.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(guion().titulosVistaPrevia.value(0), QStringLiteral("Factura legal"));
    EXPECT_TRUE(Ultimo_pdf(guion().vistasPrevias).contains(QStringLiteral("COPIA")));
    // Only looked at: not counted until the preview sends it to a printer or a file.
    EXPECT_EQ(Encabezado(QStringLiteral("FM"), QStringLiteral("1001"), "CORR_IMPRESION"), QStringLiteral("1"));
    EXPECT_TRUE(Guarda_vista());
    EXPECT_EQ(Encabezado(QStringLiteral("FM"), QStringLiteral("1001"), "CORR_IMPRESION"), QStringLiteral("2"));

    guion().limpia();
    guion().confirmaciones = {RESPUESTA_SI};
    Motivo(QStringLiteral("Datos del cliente"));
    f.Opciones_click(QStringLiteral("Anular"));
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion).value(0),
              QStringLiteral("Está seguro de anular la factura número: 1001?  Esta operación NO TIENE REVERSION."));
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Encabezado(QStringLiteral("FM"), QStringLiteral("1001"), "ESTADO_FACTURA || ' ' || OBS_CANCELACION"),
              QStringLiteral("X Datos del cliente"));
    EXPECT_TRUE(f.lista()->texto(f.lista()->seleccionada(), 5).startsWith(QLatin1Char('X')));
    EXPECT_EQ(f.cuadros().etiqueta(QStringLiteral("OBS_CANCELACION"))->text(), QStringLiteral("Datos del cliente"));
    // Cancelled: the toolbar offers neither posting nor cancelling, and asks nothing.
    EXPECT_FALSE(f.boton(QStringLiteral("Anular"))->isEnabled());
    EXPECT_FALSE(f.boton(QStringLiteral("Factura"))->isEnabled());
    guion().limpia();
    f.Opciones_click(QStringLiteral("Anular"));
    EXPECT_TRUE(guion().textos(TipoMensaje::Confirmacion).isEmpty());
    EXPECT_EQ(Encabezado(QStringLiteral("FM"), QStringLiteral("1001"), "ESTADO_FACTURA"), QStringLiteral("X"));
}

// With only the pending invoices listed, the invoice just posted leaves the list but stays on
// screen, posted: "Imp Doc." prints it (a copy), nothing says it is not posted; another row shown
// afterwards is that row's.
TEST_F(Posteo, LaFacturaEmitidaQuedaEnPantalla)
{
    selFAC_FACTURA f;
    f.Carga();
    Elige(f.serie(), QStringLiteral("FM"));
    for (const char* n : {"Facturado", "Anulado"})
        if (auto* c = f.findChild<QCheckBox*>(QString::fromLatin1(n)); c && c->isChecked())
            c->click();
    ASSERT_TRUE(Muestra(f, QStringLiteral("1001")));
    guion().confirmaciones = {RESPUESTA_SI};
    f.Opciones_click(QStringLiteral("Factura"));
    ASSERT_EQ(Encabezado(QStringLiteral("FM"), QStringLiteral("1001"), "ESTADO_FACTURA"), QStringLiteral("F"));
    EXPECT_EQ(f.cuadros().campo(QStringLiteral("NUMERO_FACTURA"))->text(), QStringLiteral("1001"));
    EXPECT_EQ(f.encabezado()->numeroDocumento(), QStringLiteral("1001"));
    EXPECT_TRUE(f.encabezado()->estado()->currentText().startsWith(QLatin1Char('F')));
    EXPECT_LE(f.lista()->seleccionada(), 0);
    EXPECT_EQ(f.modo(), MODO_CONSULTAR);
    EXPECT_FALSE(f.boton(QStringLiteral("Factura"))->isEnabled());
    EXPECT_TRUE(f.boton(QStringLiteral("Anular"))->isEnabled());
    for (int fila = 1; fila <= f.lista()->cuenta(); ++fila)
        EXPECT_NE(f.lista()->texto(fila, 1).remove(QLatin1Char(',')).trimmed(), QStringLiteral("1001"));

    guion().limpia();
    f.Opciones_click(QStringLiteral("Listado"));
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(guion().vistasPrevias.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
    const QString copia = Ultimo_pdf(guion().vistasPrevias);
    EXPECT_TRUE(copia.contains(QStringLiteral("1001"))) << copia.toStdString();
    EXPECT_TRUE(copia.contains(QStringLiteral("COPIA"))) << copia.toStdString();

    // A pending one chosen in the list is shown as before.
    if (f.lista()->cuenta() > 0) {
        f.lista()->selecciona(1);
        f.Registros_ItemClick();
        EXPECT_EQ(f.cuadros().campo(QStringLiteral("NUMERO_FACTURA"))->text(),
                  f.lista()->texto(1, 1).remove(QLatin1Char(',')).trimmed());
        EXPECT_TRUE(f.encabezado()->estado()->currentText().startsWith(QLatin1Char('P')));
    }
}

// A desk without a printer: posting opens the invoice in the preview and counts no print, so the
// first preview is the original; it counts when the preview saves it as a PDF (offered as
// "Factura FM-1001.pdf"), and a second PDF from the same preview, like the next preview, is a copy.
TEST_F(Posteo, SinImpresoraLaPrimeraVistaEsElOriginal)
{
    selFAC_FACTURA f;
    Abre(f, QStringLiteral("FM"));
    ASSERT_TRUE(Muestra(f, QStringLiteral("1001")));
    guion().hayImpresora = false;
    guion().confirmaciones = {RESPUESTA_SI};
    f.Opciones_click(QStringLiteral("Factura"));
    EXPECT_EQ(guion().textos(TipoMensaje::Aviso), QStringList{QStringLiteral("Se generó correctamente la factura: 1001")});
    EXPECT_EQ(Encabezado(QStringLiteral("FM"), QStringLiteral("1001"), "ESTADO_FACTURA || coalesce(CORR_IMPRESION, 0)"),
              QStringLiteral("F0"));
    EXPECT_TRUE(guion().impresiones.isEmpty());
    ASSERT_EQ(guion().vistasPrevias.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(guion().titulosVistaPrevia.value(0), QStringLiteral("Factura legal"));
    EXPECT_FALSE(Ultimo_pdf(guion().vistasPrevias).contains(QStringLiteral("COPIA")));
    {
        // Two PDFs from that one preview: the original, then a copy; each counted.
        VistaReporte vista(guion().ultimaVista);
        QTemporaryDir carpeta;
        const QString primero = carpeta.filePath(QStringLiteral("primero.pdf")), segundo = carpeta.filePath(QStringLiteral("segundo.pdf"));
        guion().archivos = {primero, segundo};
        vista.guardaPDF();
        vista.guardaPDF();
        ASSERT_TRUE(QFileInfo::exists(segundo)) << guion().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(Texto_pdf(primero).contains(QStringLiteral("1001")));
        EXPECT_FALSE(Texto_pdf(primero).contains(QStringLiteral("COPIA")));
        EXPECT_TRUE(Texto_pdf(segundo).contains(QStringLiteral("COPIA")));
        EXPECT_EQ(Encabezado(QStringLiteral("FM"), QStringLiteral("1001"), "CORR_IMPRESION"), QStringLiteral("2"));
        EXPECT_EQ(QFileInfo(guion().propuestas.value(0)).fileName(), QStringLiteral("Factura FM-1001.pdf"));
        EXPECT_EQ(QFileInfo(guion().propuestas.value(0)).absolutePath(), QDir::homePath());
    }

    guion().limpia();
    guion().hayImpresora = false;
    f.Opciones_click(QStringLiteral("Listado"));
    ASSERT_EQ(guion().vistasPrevias.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Ultimo_pdf(guion().vistasPrevias).contains(QStringLiteral("COPIA")));
    EXPECT_EQ(Encabezado(QStringLiteral("FM"), QStringLiteral("1001"), "CORR_IMPRESION"), QStringLiteral("2"));
}

// What stops a posting or a print, and what the user sees; nothing changes in the database.
TEST_F(Posteo, Rechazos)
{
    const QString fm = QStringLiteral("FM"), numero = QStringLiteral("1001");
    const struct {
        const char* caso;
        const char* datos;          // run before the tool, as another user or the administrator
        const char* clave;          // the tool
        QList<int> respuestas;
        const char* mensaje;        // the one error shown (none when empty)
        const char* estado;         // the invoice afterwards: state and counter
    } casos[] = {
        {"series without its report", "UPDATE GN_SERIE SET FORMATO_FA = NULL WHERE CODIGO_SERIE = 'FM'", "Factura", {},
         "Se detectó que la serie que está utilizando NO TIENE formato de facturación, UTILICE una serie que tenga formato "
         "para impresión del documento. DEFINALO O UTILICE OTRA SERIE",
         "P0"},
        {"No to the question", "", "Factura", {RESPUESTA_NO}, "", "P0"},
        {"pending, printed", "", "Listado", {},
         "Se detectó que la factura no esta FACTURADA por lo que no podrá emitir la impresión o reimpresión del documento.", "P0"},
        {"posted by another user meanwhile",
         "UPDATE FA_FACTURA_ENC SET ESTADO_FACTURA = 'F' WHERE CODIGO_SERIE = 'FM' AND NUMERO_FACTURA = 1001", "Factura",
         {RESPUESTA_SI}, "Se detectó que la factura 1001 ya no está pendiente, IMPOSIBLE FACTURARLA", "F0"},
        {"No to cancelling", "", "Anular", {RESPUESTA_NO}, "", "F0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        selFAC_FACTURA f;
        Abre(f, fm);
        ASSERT_TRUE(Muestra(f, numero));
        if (*c.datos)
            Datos(QString::fromLatin1(c.datos));
        guion().limpia();
        guion().confirmaciones = c.respuestas;
        f.Opciones_click(QString::fromLatin1(c.clave));
        EXPECT_EQ(guion().textos(TipoMensaje::Error), *c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList());
        EXPECT_EQ(Encabezado(fm, numero, "ESTADO_FACTURA || CORR_IMPRESION"), QString::fromLatin1(c.estado));
        EXPECT_TRUE(guion().impresiones.isEmpty() && guion().vistasPrevias.isEmpty());
        Datos(QStringLiteral("UPDATE GN_SERIE SET FORMATO_FA = 'Factura_Carta' WHERE CODIGO_SERIE = 'FM'"));
    }
    // A user without IMP does not print again.
    Datos(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_IMP = 0 WHERE USUARIO = '%1'").arg(BaseDatosPrueba::instancia().administrador()));
    selFAC_FACTURA f;
    Abre(f, fm);
    ASSERT_TRUE(Muestra(f, numero));
    EXPECT_FALSE(f.boton(QStringLiteral("Listado"))->isEnabled());
}

// A product short of stock: the routine's refusal is the one message, and the invoice stays pending.
TEST_F(Posteo, SinExistencia)
{
    Datos(QStringLiteral("UPDATE IN_UBICACION_PRODUCTO SET DISPONIBLE_UP = 0 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_PRODUCTO = 'ARR001'"));
    selFAC_FACTURA f;
    Abre(f, QStringLiteral("FM"));
    ASSERT_TRUE(Muestra(f, QStringLiteral("1001")));
    guion().limpia();
    guion().confirmaciones = {RESPUESTA_SI};
    f.Opciones_click(QStringLiteral("Factura"));
    const QStringList errores = guion().textos(TipoMensaje::Error);
    ASSERT_EQ(errores.size(), 1) << errores.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errores.first().startsWith(QLatin1String("No hay existencia disponible del producto ARR001 ")))
        << errores.first().toStdString();
    EXPECT_EQ(Encabezado(QStringLiteral("FM"), QStringLiteral("1001"), "ESTADO_FACTURA || CORR_IMPRESION"), QStringLiteral("P0"));
    EXPECT_TRUE(guion().impresiones.isEmpty() && guion().textos(TipoMensaje::Aviso).isEmpty());
}

// The new user's round, in the form as they would go through it.
TEST_F(Posteo, RecorridoDeUnUsuarioNuevo)
{
    const QString antes = Existencia("ARR001");
    selFAC_FACTURA f;
    Abre(f, QStringLiteral("FC"));
    f.Opciones_click(QStringLiteral("Agregar"));
    f.cuadros().campo(QStringLiteral("CODIGO_CLIENTE"))->setText(QStringLiteral("1"));
    f.cliente().Confirma_cliente();
    f.cuadros().campo(QStringLiteral("CODIGO_VENDEDOR"))->setText(QStringLiteral("V01"));
    f.lineas()->entrada()->producto()->setText(QStringLiteral("ARR001"));
    f.lineas()->entrada()->unidad()->setText(QStringLiteral("UNI"));
    f.lineas()->entrada()->cantidad()->setText(QStringLiteral("2"));
    // The payments wait until the invoice exists.
    EXPECT_FALSE(f.pestanas().tabs()->isTabEnabled(Forma_venta::PAGOS));
    f.Aceptar();
    ASSERT_EQ(f.modo(), MODO_MODIFICAR) << guion().textos().join(QLatin1Char('\n')).toStdString();
    const QString numero = f.encabezado()->numeroDocumento();
    const QString total = f.cuadros().etiqueta(QStringLiteral("MONTO_TOTAL"))->text();
    ASSERT_TRUE(f.pestanas().tabs()->isTabEnabled(Forma_venta::PAGOS));

    // Cash, a cheque, a swiped card, dollars.
    f.pestanas().tabs()->setCurrentIndex(Forma_venta::PAGOS);
    Pagos_documento* p = f.cobros().pagos();
    Grid* g = p->grid();
    p->caja(QStringLiteral("MONTO_EFECTIVO"))->setText(QStringLiteral("1"));
    Elige(g, 1, 1, QStringLiteral("BI"));
    const QString hoy = QDate::currentDate().toString(sesion().patronFecha == QLatin1String("MM/DD/YYYY") ? "MM/dd/yyyy" : "dd/MM/yyyy");
    for (const auto& [col, texto] : {std::pair{2, "A"}, std::pair{3, "5001"}, std::pair{5, "1"}})
        g->ponTexto(col, 1, QString::fromLatin1(texto));
    g->ponTexto(4, 1, hoy);
    EXPECT_TRUE(p->Graba_Info_GRID(1));
    p->subtabs()->setCurrentIndex(Pagos_documento::TARJETAS);
    p->caja(QStringLiteral("INPUT_TC"))->setText(QStringLiteral("%B4111111111111111^NUEVO/USUARIO^2712"));
    g->ponTexto(5, 1, QStringLiteral("1"));
    EXPECT_TRUE(p->Graba_Info_GRID(1));
    for (int i = 2; i < p->subtabs()->count(); ++i)
        if (p->subtabs()->tabText(i).startsWith(QStringLiteral("DOL")))
            p->subtabs()->setCurrentIndex(i);
    g->ponTexto(1, 1, QStringLiteral("1"));
    emit g->cambio(1, 1);
    EXPECT_TRUE(p->Graba_Info_GRID(1));
    f.Aceptar();   // the cash goes with the header
    EXPECT_EQ(Encabezado(QStringLiteral("FC"), numero, "trim_scale(MONTO_EFECTIVO) || '/' || trim_scale(MONTO_CHEQUE) || '/'"
                                                     " || trim_scale(MONTO_TC) || '/' || trim_scale(MONTO_OTROS)"),
              QStringLiteral("1/1/1/7.75"));

    // Posted and printed; its exit movement made, the stock lowered.
    guion().limpia();
    guion().confirmaciones = {RESPUESTA_SI};
    f.Opciones_click(QStringLiteral("Factura"));
    EXPECT_EQ(guion().textos(TipoMensaje::Aviso).value(0), QStringLiteral("Se generó correctamente la factura: ") + numero)
        << guion().textos().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(guion().impresiones.size(), 1);
    EXPECT_TRUE(Ultimo_pdf(guion().impresiones).contains(total));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_MOVIMIENTO_ENC WHERE CODIGO_EMPRESA = 'TLE'"
                                   " AND OBSERVACION = 'Factura FC-%1'")
                        .arg(numero)),
              QStringLiteral("1"));
    EXPECT_EQ(Existencia("ARR001"), Valor(QStringLiteral("SELECT trim_scale(%1 - 2)").arg(antes)));

    // Printed again: a copy.
    guion().limpia();
    f.Opciones_click(QStringLiteral("Listado"));
    EXPECT_TRUE(Ultimo_pdf(guion().vistasPrevias).contains(QStringLiteral("COPIA")));

    // Cancelled with a reason: the stock back.
    guion().limpia();
    guion().confirmaciones = {RESPUESTA_SI};
    Motivo(QString());
    guion().confirmaciones << RESPUESTA_SI;   // no remark: go on
    f.Opciones_click(QStringLiteral("Anular"));
    EXPECT_EQ(Encabezado(QStringLiteral("FC"), numero, "ESTADO_FACTURA || coalesce(OBS_CANCELACION, '-')"), QStringLiteral("X-"))
        << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Existencia("ARR001"), antes);
}

} // namespace

} // namespace prueba_selFAC_FACTURA_posteo
