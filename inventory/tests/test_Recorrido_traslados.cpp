// Transfers between warehouses tried as a new user would, on the demo rows: in the central branch a
// transfer from B01 to B03 typed (one product entered twice at one location makes one line), saved
// with the number after the counter, its exit authorised and printed; in Mixco its reception in two
// parts, another transfer cancelled with a reason, and the reprint offering both entries; back in
// the central branch an authorised income distributed half to B03. With QEV_CAPTURAS set, each
// step leaves a picture of the window there.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "ComboSelector.h"
#include "Grid.h"
#include "Impresion_prueba.h"
#include "ListaRegistros.h"
#include "Lista_seleccion.h"
#include "Manejo_Listas.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Recorrido_IN.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "frmMenu_IN.h"
#include "parMOTIVO.h"
#include "selINGRESO.h"
#include "selTRASLADO_IN.h"
#include "selTRASLADO_OUT.h"
#include "tmpDIVISION_IC.h"

namespace prueba_Recorrido_traslados {

namespace {
// Keyboard and list helpers for one long scenario, together with small queries that read the
// outcome back from the database, so that a step is judged by the stored rows as well as by the
// window. The helpers are static and keep nothing between calls; what one step hands to the next
// lives in the database and in the answers and prints collected by guion(). Company TLE is fixed
// in the queries, and Estado() also fixes origin warehouse B01.
class RecorridoTraslados : public PruebaRecorridoIN {
protected:
    // Closes every form of the menu (documents lock the branch selector).
    static void Cierra_formas(frmMenu_IN& menu)
    {
        // The menu itself is skipped, since closing it would end the scenario. The close goes to
        // the parent widget that holds the form, not to the form.
        for (QWidget* f : menu.Formas_cargadas())
            if (f != &menu)
                f->parentWidget()->close();
        // deleteLater() merely posts an event. Sending the DeferredDelete events here destroys
        // such forms at once, so a form opened next under the same name is not confused with one
        // still waiting to be deleted.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Every form closed (documents lock the branch selector), the branch `sucursal` chosen and the
    // tool `herramienta` clicked: the form it loads.
    template <class Forma>
    static Forma* Abre_en(frmMenu_IN& menu, const QString& sucursal, const QString& herramienta, const QString& nombre)
    {
        Cierra_formas(menu);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and can't be
        // used in a function that returns one. A failure is recorded and the run goes on to the
        // caller's check.
        EXPECT_TRUE(menu.selectorSucursal()->seleccionaCodigo(sucursal));
        QApplication::processEvents();
        EXPECT_EQ(menu.ID_SUCURSAL(), sucursal);
        Sin_mensajes();
        menu.Herramienta_click(herramienta);
        // The cast gives null when the loaded form is of another class, and also for a null
        // pointer, so the callers assert on the result before they use it.
        return qobject_cast<Forma*>(menu.Forma_cargada(nombre));
    }
    // A line typed: origin location from its list, the product code, Tab, the unit, the quantity
    // on the keypad, Enter.
    static void Linea(selTRASLADO_OUT* f, const QString& ubica, const QString& producto, const QString& cantidad)
    {
        f->lineas()->entrada()->ubicacion()->setFocus();
        Elige(f->lineas()->entrada()->ubicacion(), ubica);
        f->lineas()->entrada()->producto()->setFocus();
        Teclea(producto);
        // Tab has to leave the cursor in the unit box: the letters that follow go to whatever
        // widget holds the focus then, so this helper depends on the tab order of the entry row.
        Tecla(Qt::Key_Tab);
        Teclea(QStringLiteral("uni"));
        Teclado_numerico(cantidad);
        // Enter is the last step of a line. The test finds the line in IN_TRASLADO_BODEGA_DET
        // afterwards without calling any separate save.
        Tecla(Qt::Key_Return);
    }
    static QString Estado(const QString& numero)
    {
        // The letters met along the scenario: P once typed, S after the exit is authorised and
        // also after a part reception, C when everything has been received, X when cancelled.
        return Valor(QStringLiteral("SELECT ESTADO_TRASLADO FROM IN_TRASLADO_BODEGA_ENC WHERE CODIGO_EMPRESA = 'TLE'"
                                    " AND CODIGO_BODEGA = 'B01' AND NUMERO_TRASLADO = %1")
                         .arg(numero));
    }
    static QString Existencias_bien()
    {
        // The result is a number of rows as text. The test compares it with "0" after each
        // posting, so one row returned is enough to fail.
        return Valor(QStringLiteral("SELECT count(*) FROM in_verifica_existencias('TLE')"));
    }
    static QString Disponible(const QString& bodega, const QString& ubica, const QString& producto)
    {
        // A product may have several rows at a location, hence the sum; with no row the sum is
        // null and coalesce turns it into 0. trim_scale drops trailing zeros, so 5.000 reads "5"
        // and can be compared with the text of QString::number.
        return Valor(QStringLiteral("SELECT coalesce(trim_scale(sum(DISPONIBLE_UP)), 0) FROM IN_UBICACION_PRODUCTO"
                                    " WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_BODEGA = '%1' AND CODIGO_UBICA = '%2'"
                                    " AND CODIGO_PRODUCTO = '%3'")
                         .arg(bodega, ubica, producto));
    }
    // The reception grid: destination location, product, quantity received now, pending.
    static QStringList Filas(Grid* g)
    {
        QStringList l;
        // Grid rows count from 1, so the last one is filas() itself. The destination is cut at its
        // first colon to leave the code alone, and a row of 8 units of rice still to receive reads
        // "R-01|ARR001|8|8".
        for (int f = 1; f <= g->filas(); ++f)
            l << QStringList{g->texto(g->columna(QStringLiteral("DESTINO")), f).section(QLatin1Char(':'), 0, 0).trimmed(),
                             g->texto(g->columna(QStringLiteral("PRODUCTO")), f), g->texto(g->columna(QStringLiteral("CANTIDAD")), f),
                             g->texto(g->columna(QStringLiteral("PENDIENTE")), f)}
                     .join(QLatin1Char('|'));
        return l;
    }
};
} // namespace

TEST_F(RecorridoTraslados, ComoUnUsuarioNuevo)
{
    frmMenu_IN menu;
    Muestra_menu(&menu, QSize(1366, 768));
    Sin_mensajes();
    // The queries below name TLE outright, so with another company open they would read the wrong
    // rows; the test stops here instead.
    ASSERT_EQ(menu.ID_EMPRESA(), QStringLiteral("TLE"));
    ASSERT_EQ(menu.ID_SUCURSAL(), QStringLiteral("CEN"));

    // --- CEN: the transfer typed and sent ---
    menu.Herramienta_click(QStringLiteral("B_TRASLADO_OUT"));
    auto* salida = qobject_cast<selTRASLADO_OUT*>(menu.Forma_cargada(QStringLiteral("selTRASLADO_OUT")));
    ASSERT_NE(salida, nullptr);
    salida->parentWidget()->showMaximized();
    Sin_mensajes();
    Elige(salida->bodega(), QStringLiteral("B01"));
    Sin_mensajes();
    Captura(&menu, QStringLiteral("01_salidas"));
    // Expected number, read before the form takes part: the greater of the warehouse counter and
    // the highest number in use, plus one. A counter at 7 with transfer 9 already stored gives 10.
    // PostgreSQL's greatest ignores nulls, so a warehouse without transfers falls back on its
    // counter.
    const QString siguiente = Valor(QStringLiteral("SELECT greatest(ULTIMO_TRASLADO, (SELECT max(NUMERO_TRASLADO) FROM IN_TRASLADO_BODEGA_ENC"
                                                   " WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_BODEGA = 'B01')) + 1 FROM IN_BODEGA"
                                                   " WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_BODEGA = 'B01'"));
    salida->Opciones_click(QStringLiteral("Agregar"));
    Sin_mensajes();
    EXPECT_EQ(salida->marco()->title(), QStringLiteral("Agregando"));
    // The number is already proposed while adding, before any line exists.
    EXPECT_EQ(salida->encabezado()->numero()->text(), siguiente);
    Elige(salida->bodegaDestino(), QStringLiteral("B03"));
    Elige(salida->ubicaDestino(), QStringLiteral("R-01"));
    salida->encabezado()->observacion()->setFocus();
    Teclea(QStringLiteral("Surtido para El Naranjo"));
    // Taken before the first line is typed, to be the base for the check after the exit.
    const QString arrozAntes = Disponible(QStringLiteral("B01"), QStringLiteral("A-01"), QStringLiteral("ARR001"));
    // The code is typed in lower case and is stored as ARR001, as the query further down shows.
    Linea(salida, QStringLiteral("A-01"), QStringLiteral("arr001"), QStringLiteral("5"));
    Sin_mensajes();
    // The first line moves the form from adding to modifying, and the number must stay the one
    // proposed.
    EXPECT_EQ(salida->marco()->title(), QStringLiteral("Modificando"));
    EXPECT_EQ(salida->encabezado()->numero()->text(), siguiente);
    // Same location, product and unit as the line before: the quantities add up, 5 + 3 = 8, in
    // place of a second line.
    Linea(salida, QStringLiteral("A-01"), QStringLiteral("arr001"), QStringLiteral("3"));
    Linea(salida, QStringLiteral("A-01"), QStringLiteral("fri001"), QStringLiteral("4"));
    Sin_mensajes();
    Captura(&menu, QStringLiteral("02_lineas"));
    // All the lines in one text, ordered by product so that the comparison is stable, with rtrim
    // taking off any padding of the codes. Each line carries destination R-01, which was chosen
    // once for the transfer and not typed per line.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_UBICA) || '/' || rtrim(CODIGO_PRODUCTO) || '/' || rtrim(CODIGO_UM)"
                                   " || '=' || trim_scale(CANTIDAD_TRASLADO_UM) || '>' || rtrim(UBICA_DESTINO), ' '"
                                   " ORDER BY CODIGO_PRODUCTO) FROM IN_TRASLADO_BODEGA_DET WHERE CODIGO_EMPRESA = 'TLE'"
                                   " AND CODIGO_BODEGA = 'B01' AND NUMERO_TRASLADO = %1")
                  .arg(siguiente)),
              QStringLiteral("A-01/ARR001/UNI=8>R-01 A-01/FRI001/UNI=4>R-01"));
    // Three entries typed, two lines kept.
    EXPECT_EQ(salida->lineas()->grid()->filas(), 2);
    EXPECT_EQ(Estado(siguiente), QStringLiteral("P"));

    // The exit, after its question, printed with the destination.
    guion().confirmaciones << 6;
    // The answer is queued before the click because the question is asked inside this call.
    salida->Opciones_click(QStringLiteral("Autorizar"));
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion),
              QStringList{QStringLiteral("Está seguro de autorizar la salida del traslado: ") + siguiente + QLatin1Char('?')});
    // The print is taken with first() next, which needs a list that isn't empty, so the test stops
    // here if nothing was printed and shows the messages received.
    ASSERT_EQ(guion().impresiones.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
    const QString impreso = Texto_pdf(guion().impresiones.first());
    EXPECT_TRUE(impreso.contains(QStringLiteral("Bodega destino: B03: Bodega Mixco 'El Naranjo'"))) << impreso.toStdString();
    // Empties what has been collected, so that the next count of prints starts from zero.
    guion().limpia();
    EXPECT_EQ(Estado(siguiente), QStringLiteral("S"));
    // The exit takes the 8 units out of the origin. QString::number writes up to six significant
    // digits, so this way of comparing suits small stocks and not figures that need more digits.
    EXPECT_EQ(Disponible(QStringLiteral("B01"), QStringLiteral("A-01"), QStringLiteral("ARR001")),
              QString::number(arrozAntes.toDouble() - 8));
    EXPECT_EQ(Existencias_bien(), QStringLiteral("0"));
    Captura(&menu, QStringLiteral("03_salida_autorizada"));

    // --- MIX: the reception of B03 ---
    auto* recepcion = Abre_en<selTRASLADO_IN>(menu, QStringLiteral("MIX"), QStringLiteral("B_TRASLADO_IN"),
                                              QStringLiteral("selTRASLADO_IN"));
    ASSERT_NE(recepcion, nullptr);
    recepcion->parentWidget()->showMaximized();
    Sin_mensajes();
    Elige(recepcion->bodega(), QStringLiteral("B03"));
    Sin_mensajes();
    Selecciona_item(recepcion->lista(), siguiente, 0, true, QString());
    // The click handler is called directly after the selection; the number in the header proves
    // that the chosen transfer was loaded.
    recepcion->Registros_ItemClick();
    EXPECT_EQ(recepcion->encabezado()->numero()->text(), siguiente);
    Captura(&menu, QStringLiteral("04_recepcion"));

    // Part: 5 of the rice, none of the beans.
    const QString arrozDestino = Disponible(QStringLiteral("B03"), QStringLiteral("R-01"), QStringLiteral("ARR001"));
    recepcion->Opciones_click(QStringLiteral("Modificar"));
    Sin_mensajes();
    // On the first reception the quantity proposed equals the pending one in each line, here 8 and
    // 4.
    EXPECT_EQ(Filas(recepcion->lineas()->grid()).join(QLatin1Char(' ')).toStdString(), "R-01|ARR001|8|8 R-01|FRI001|4|4");
    recepcion->lineas()->grid()->ponTexto(recepcion->columna(QStringLiteral("CANTIDAD")), 1, QStringLiteral("5"));
    // Row 1 is the rice and row 2 the beans, the order just checked. A zero leaves the whole line
    // pending.
    recepcion->lineas()->grid()->ponTexto(recepcion->columna(QStringLiteral("CANTIDAD")), 2, QStringLiteral("0"));
    // The edit is accepted before Recibir is asked for, so the reception works with the quantities
    // just written.
    recepcion->Aceptar();
    Sin_mensajes();
    guion().confirmaciones << 6;
    recepcion->Opciones_click(QStringLiteral("Recibir"));
    EXPECT_EQ(guion().impresiones.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
    guion().limpia();
    // Still S: 3 of the rice and 4 of the beans haven't arrived.
    EXPECT_EQ(Estado(siguiente), QStringLiteral("S"));
    EXPECT_EQ(Disponible(QStringLiteral("B03"), QStringLiteral("R-01"), QStringLiteral("ARR001")),
              QString::number(arrozDestino.toDouble() + 5));
    EXPECT_EQ(Existencias_bien(), QStringLiteral("0"));

    // The rest: what is pending proposed.
    recepcion->Opciones_click(QStringLiteral("Modificar"));
    Sin_mensajes();
    // The rice now proposes 8 - 5 = 3, and the beans their full 4, so the zero given before isn't
    // carried over.
    EXPECT_EQ(Filas(recepcion->lineas()->grid()).join(QLatin1Char(' ')).toStdString(), "R-01|ARR001|3|3 R-01|FRI001|4|4");
    recepcion->Aceptar();
    guion().confirmaciones << 6;
    recepcion->Opciones_click(QStringLiteral("Recibir"));
    EXPECT_EQ(guion().impresiones.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
    guion().limpia();
    EXPECT_EQ(Estado(siguiente), QStringLiteral("C"));
    // Measured from the stock before the first part, so both receptions count: 5 + 3 = 8.
    EXPECT_EQ(Disponible(QStringLiteral("B03"), QStringLiteral("R-01"), QStringLiteral("ARR001")),
              QString::number(arrozDestino.toDouble() + 8));
    EXPECT_EQ(Existencias_bien(), QStringLiteral("0"));
    Captura(&menu, QStringLiteral("05_recibido"));

    // Another sent transfer (the demo's milk) cancelled with a reason: the goods back in B01.
    const QString otro = Valor(QStringLiteral("SELECT min(e.NUMERO_TRASLADO) FROM IN_TRASLADO_BODEGA_ENC e WHERE e.CODIGO_EMPRESA = 'TLE'"
                                              " AND e.CODIGO_BODEGA = 'B01' AND e.ESTADO_TRASLADO = 'S' AND NOT EXISTS (SELECT FROM"
                                              " IN_TRASLADO_BODEGA_DET d WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_BODEGA"
                                              " = e.CODIGO_BODEGA AND d.NUMERO_TRASLADO = e.NUMERO_TRASLADO AND d.CANTIDAD_RECIBIDA_UM > 0)"));
    // The query takes the lowest sent transfer with nothing received yet, and min over no rows is
    // null. The steps that follow need a real number, so the test ends if the demo rows offer
    // none.
    ASSERT_FALSE(otro.isEmpty());
    const QString lecheAntes = Disponible(QStringLiteral("B01"), QStringLiteral("REF-01"), QStringLiteral("LEC001"));
    Selecciona_item(recepcion->lista(), otro, 0, true, QString());
    recepcion->Registros_ItemClick();
    guion().confirmaciones << 6;
    // Queued before the click, because the dialog is answered while Opciones_click is still
    // running. The static_cast does no check, so the handler relies on the reason dialog being the
    // next modal one.
    guion().modales << [](QDialog& d) {
        auto& m = static_cast<parMOTIVO&>(d);
        Selecciona_item(m.lista(), QStringLiteral("DAN"), 0, true, QString());
        m.comentario()->setText(QStringLiteral("Cajas aplastadas"));
        m.botonAceptar()->trigger();
    };
    recepcion->Opciones_click(QStringLiteral("Anular"));
    // The cancellation is posted and printed, and the form's list is filled with its own columns
    // after the reason list (no database error on the way).
    EXPECT_EQ(guion().impresiones.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
    for (const QString& texto : guion().textos())
        EXPECT_FALSE(texto.contains(QStringLiteral("no existe"))) << texto.toStdString();
    guion().limpia();
    EXPECT_EQ(Estado(otro), QStringLiteral("X"));
    // The reason code and the free comment are both kept in the header of the transfer; they are
    // joined here to be checked at once.
    EXPECT_EQ(Valor(QStringLiteral("SELECT rtrim(VALOR_MOTIVO) || ' ' || OBS_CANCELACION FROM IN_TRASLADO_BODEGA_ENC"
                                   " WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_BODEGA = 'B01' AND NUMERO_TRASLADO = %1")
                  .arg(otro)),
              QStringLiteral("DAN Cajas aplastadas"));
    // The 6 units of milk this transfer carries are back at the location they left.
    EXPECT_EQ(Disponible(QStringLiteral("B01"), QStringLiteral("REF-01"), QStringLiteral("LEC001")),
              QString::number(lecheAntes.toDouble() + 6));
    EXPECT_EQ(Existencias_bien(), QStringLiteral("0"));
    // The box of state X is ticked and the list filled again before the cancelled transfer is
    // looked for in it.
    recepcion->seleccion()->casilla(QStringLiteral("X"))->setChecked(true);
    recepcion->ActualizaLista();
    Selecciona_item(recepcion->lista(), otro, 0, true, QString());
    recepcion->Registros_ItemClick();
    QApplication::processEvents();
    // isVisible() is true just when the parents are shown too, so pending events are handled
    // first.
    EXPECT_TRUE(recepcion->cancelacion()->isVisible());
    Captura(&menu, QStringLiteral("06_anulado"));

    // "Imp &Doc." of the received transfer: both entries offered, the first previewed.
    recepcion->seleccion()->casilla(QStringLiteral("C"))->setChecked(true);
    // The list is filled again after ticking C, the state the fully received transfer now has.
    recepcion->ActualizaLista();
    Selecciona_item(recepcion->lista(), siguiente, 0, true, QString());
    recepcion->Registros_ItemClick();
    int entradas = 0;
    // The counter is captured by reference, which holds because the handler runs inside the click
    // below, while the variable is alive. Two entries are expected, one for each Recibir.
    guion().modales << [&entradas](QDialog& d) {
        auto& l = static_cast<Lista_seleccion&>(d);
        entradas = l.lista()->cuenta();
        d.show();
        Captura(&d, QStringLiteral("07_lisMOVTRAS"));
        Selecciona_item(l.lista(), QString(), 0, false, QStringLiteral("1"));
        l.botonAceptar()->trigger();
    };
    recepcion->Opciones_click(QStringLiteral("Listado"));
    EXPECT_EQ(entradas, 2);
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    // The preview is read with last() below, which needs at least one element.
    ASSERT_EQ(guion().vistasPrevias.size(), 1);
    Guarda_vista(QStringLiteral("08_entrada_traslado"));
    EXPECT_TRUE(Texto_pdf(guion().vistasPrevias.last()).contains(QStringLiteral("Bodega origen: B01")));
    guion().limpia();

    // --- CEN: the last authorised income distributed half to B03 ---
    auto* ingreso = Abre_en<selINGRESO>(menu, QStringLiteral("CEN"), QStringLiteral("B_INGRESO"), QStringLiteral("selINGRESO"));
    ASSERT_NE(ingreso, nullptr);
    Sin_mensajes();
    // A disabled action ignores trigger(), so without this check the failure would appear later,
    // as a form that didn't load.
    ASSERT_TRUE(ingreso->boton(QStringLiteral("Distribuir"))->isEnabled());
    ingreso->boton(QStringLiteral("Distribuir"))->trigger();
    auto* division = qobject_cast<tmpDIVISION_IC*>(menu.Forma_cargada(QStringLiteral("tmpDIVISION_IC")));
    ASSERT_NE(division, nullptr);
    Sin_mensajes();
    // Every family ticked; "the last authorised" fills the income and processes it.
    for (int i = 0; i < division->familias()->count(); ++i)
        division->familias()->item(i)->setCheckState(Qt::Checked);
    division->Ultimo_autorizado();
    Sin_mensajes();
    EXPECT_FALSE(division->documento()->text().isEmpty());
    // Without detail rows there would be nothing to distribute, and the steps below would prove
    // nothing.
    ASSERT_GT(division->detalle()->rowCount(), 0);
    Elige(division->destino(), QStringLiteral("B03"));
    division->porcentaje()->setText(QStringLiteral("50"));
    // Warehouse and percentage are set before this call, which adds the destination from them.
    division->Agrega_destino();
    Sin_mensajes();
    Captura(&menu, QStringLiteral("09_distribucion"));
    // Kept as text because it is run before and after generating. The check asks for more pending
    // transfers than before, not for a fixed number, which would depend on the demo rows.
    const QString pendientes = QStringLiteral("SELECT count(*) FROM IN_TRASLADO_BODEGA_ENC WHERE CODIGO_EMPRESA = 'TLE'"
                                              " AND BODEGA_DESTINO = 'B03' AND ESTADO_TRASLADO = 'P'");
    const int antes = Valor(pendientes).toInt();
    // Two answers are queued ahead, since the questions are put while Generar() runs.
    guion().confirmaciones << 6 << 6;
    division->Generar();
    const QStringList avisos = guion().textos(TipoMensaje::Aviso);
    // One notice is expected, and the list must not be empty for first() on the next line.
    ASSERT_EQ(avisos.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(avisos.first().startsWith(QStringLiteral("Para la bodega: "))) << avisos.first().toStdString();
    guion().limpia();
    EXPECT_GT(Valor(pendientes).toInt(), antes);
    EXPECT_EQ(Existencias_bien(), QStringLiteral("0"));
    Captura(&menu, QStringLiteral("10_traslados_generados"));
    menu.close();
    // The menu lives on the stack and is destroyed when the test returns, so the global pointer is
    // cleared to keep later tests from reaching a dead window.
    formaPrincipal() = nullptr;
}

} // namespace prueba_Recorrido_traslados
