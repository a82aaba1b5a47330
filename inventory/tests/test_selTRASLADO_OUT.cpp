// The outgoing-transfer form on a real server: its four state boxes and the cancellation frame,
// lines keyed by product, unit and origin location, a transfer typed, saved with the counter's
// number, its exit authorised and printed with the destination, and the refusals of a sent one.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "Configuracion_ini.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Manejo_Listas.h"
#include "Manejo_combo.h"
#include "Prueba_IN.h"
#include "PruebaDocumento.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "selTRASLADO_OUT.h"

namespace prueba_selTRASLADO_OUT {

namespace {

// Fixture shared by the tests below. The base class opens the session and data; this one adds the
// destination warehouse, the stock and the counter, and static helpers that drive the form as a
// user would or read it back as plain strings to compare.
class FormaTrasladoSalida : public PruebaDocumento<PruebaFormaIN> {
protected:
    Surtido surtido() const override
    {
        // Each member is the text of SQL rows. The codes STR and ETR must stay as they are here,
        // since SetUp names them as the transfers' movement types, and ENT is the movement that
        // loads the opening stock.
        return {.productos = QStringLiteral("('P1', 'Tornillo largo'), ('P2', 'Tuerca fina')"),
                .unidades = QStringLiteral("('E1', 'P1', 'UNI', 'U', 1, 'A'), ('E1', 'P1', 'CAJ', 'Caja', 12, 'A'),"
                                           " ('E1', 'P2', 'UNI', 'U', 1, 'A')"),
                .ubicaciones = QStringLiteral("('E1', 'B1', 'U1', 'Estante uno'), ('E1', 'B1', 'U2', 'Estante dos')"),
                .tipos = QStringLiteral("('E1', 'ENT', 'Compra', 'E', 0), ('E1', 'STR', 'Salida traslado', 'S', 0),"
                                        " ('E1', 'ETR', 'Entrada traslado', 'E', 0)")};
    }
    void SetUp() override
    {
        // The base goes first: the statements below refer to company E1 and warehouse B1, which
        // they do not create.
        PruebaDocumento::SetUp();
        // The reports are found through an environment variable. If it is not set, the path
        // becomes just "/reports/" and the printing test finds no report there.
        Ruta_reportes() = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/reports/");
        // A destination with one active location (and an inactive one), stock at both origin
        // locations, the transfers' movement types and a reason.
        Datos(QStringLiteral(
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('E1', 'B2', 'Bodega ''Norte''');"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA, ESTADO_UBICA)"
            " VALUES ('E1', 'B2', 'D1', 'Recepción', 'A'), ('E1', 'B2', 'D9', 'Cerrada', 'I');"
            "UPDATE IN_PARAMETRO SET TMOV_SAL_TRASLADO = 'STR', TMOV_ENT_TRASLADO = 'ETR';"
            "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO)"
            " VALUES ('E1', 'TRASB', 'DAN', 'Dañado');"
            "SELECT in_movimiento_aplica('E1', 'B1', 'ENT', in_movimiento_crea('E1', 'B1', 'ENT', localtimestamp(0), NULL,"
            " 'Inicial', ARRAY[('U1', 'P1', 'UNI', 50), ('U2', 'P1', 'UNI', 50), ('U1', 'P2', 'UNI', 50)]::in_linea_movimiento[]));"
            "UPDATE IN_BODEGA SET ULTIMO_TRASLADO = 41 WHERE CODIGO_EMPRESA = 'E1' AND CODIGO_BODEGA = 'B1';"));
    }

    // Handles the events that show() leaves queued, so that the tests read a form that has
    // finished opening.
    static void Abre(selTRASLADO_OUT& f)
    {
        f.show();
        QApplication::processEvents();
    }
    // Types one line and accepts it. On a new transfer the first call also saves the header, so
    // the warehouse of destination has to be chosen before it.
    static void Linea(selTRASLADO_OUT& f, const QString& ubicacion, const QString& producto, const QString& um,
                      const QString& cantidad)
    {
        // setEditText writes in the box without choosing an item of its list, which is what typing
        // does.
        f.lineas()->entrada()->ubicacion()->setEditText(ubicacion);
        f.lineas()->entrada()->producto()->setText(producto);
        f.lineas()->entrada()->unidad()->setText(um);
        f.lineas()->entrada()->cantidad()->setText(cantidad);
        f.Aceptar();
    }
    // The numbers in the list, in its order. Rows count from 1, and the text is trimmed so that
    // padding does not spoil the comparison.
    static QStringList Numeros(selTRASLADO_OUT& f)
    {
        QStringList n;
        for (int i = 1; i <= f.lista()->cuenta(); ++i)
            n << f.lista()->texto(i, 1).trimmed();
        return n;
    }
    // One string per grid row with columns 1 to 8 except 2, joined by bars:
    // "P1|UNI|8.00|U1|D1|0.00|" ends in a bar because column 8 is empty. Here texto takes the
    // column first and the row second, the reverse of the list's texto in Numeros.
    static QStringList Lineas_grid(Grid* g)
    {
        QStringList l;
        for (int fila = 1; fila <= g->filas(); ++fila) {
            QStringList c;
            for (int col = 1; col <= 8; ++col)
                if (col != 2)
                    c << g->texto(col, fila);
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
    // Transfers of B1 to B2 in the given states, without lines.
    static void Traslados(const QString& valores)
    {
        // The caller's rows go into the statement as they are, so they carry their own quotes.
        // Each row is number, state, reason and cancellation remarks; the exit's user is marta
        // except in state P, where it stays null.
        Datos(QStringLiteral("INSERT INTO IN_TRASLADO_BODEGA_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO, BODEGA_DESTINO,"
                             " FECHA_TRASLADO, ESTADO_TRASLADO, VALOR_MOTIVO, OBS_CANCELACION, USUARIO_SALIDA)"
                             " SELECT 'E1', 'B1', n, 'B2', localtimestamp(0), e, m, o, CASE WHEN e <> 'P' THEN 'marta' END"
                             " FROM (VALUES %1) v(n, e, m, o);")
                  .arg(valores));
    }
};

// The four state boxes: captions, tooltips, defaults, and the list each combination gives.
TEST_F(FormaTrasladoSalida, CasillasDeEstado)
{
    // One transfer per state, numbered in the order of the boxes, so a number in the list tells
    // which box let it in.
    Traslados(QStringLiteral("(1, 'P', NULL, NULL), (2, 'S', NULL, NULL), (3, 'C', NULL, NULL), (4, 'X', 'DAN', 'Roto')"));
    selTRASLADO_OUT f;
    Abre(f);
    const struct {
        const char* letra;
        const char* casilla;
        const char* ayuda;
        bool omision;
    } casillas[] = {{"P", "Pendientes", "No enviados", true},
                    {"S", "Salidas", "Enviados y recepción parcial", false},
                    {"C", "Completos", "Recepción total", false},
                    {"X", "Anulados", "Traslados no completados", false}};
    for (const auto& c : casillas) {
        QCheckBox* caja = f.seleccion()->casilla(QString::fromLatin1(c.letra));
        // Stops the test here if the box is missing, since the next checks use the pointer.
        ASSERT_NE(caja, nullptr) << c.letra;
        EXPECT_EQ(caja->text(), QString::fromUtf8(c.casilla));
        EXPECT_EQ(caja->toolTip(), QString::fromUtf8(c.ayuda));
        EXPECT_EQ(caja->isChecked(), c.omision) << c.letra;
    }
    // With the defaults only P is ticked, so only transfer 1 is listed.
    EXPECT_EQ(Numeros(f), QStringList{"1"});
    // The last case matters most: with no box ticked the list is empty, not unfiltered.
    const struct {
        QString marcadas;
        QStringList numeros;
    } casos[] = {{"S", {"2"}}, {"CX", {"3", "4"}}, {"PSCX", {"1", "2", "3", "4"}}, {"", {}}};
    for (const auto& c : casos) {
        // Every box is set in every case, ticked or not, so nothing is left over from the case
        // before.
        for (const QString letra : {"P", "S", "C", "X"})
            f.seleccion()->casilla(letra)->setChecked(c.marcadas.contains(letra));
        f.ActualizaLista();
        EXPECT_EQ(Numeros(f), c.numeros) << c.marcadas.toStdString();
    }
    EXPECT_EQ(f.marco()->title(), QStringLiteral("Consultando"));
}

// The cancellation frame: shown with its reason and remarks for X only; the audit shows the exit.
TEST_F(FormaTrasladoSalida, MarcoDeCancelacion)
{
    Traslados(QStringLiteral("(1, 'S', NULL, NULL), (2, 'X', 'DAN', 'Roto en camino')"));
    selTRASLADO_OUT f;
    Abre(f);
    // P is the only box ticked at the start, so both of these are needed to bring the two
    // transfers into the list.
    f.seleccion()->casilla(QStringLiteral("S"))->setChecked(true);
    f.seleccion()->casilla(QStringLiteral("X"))->setChecked(true);
    f.ActualizaLista();
    QApplication::processEvents();
    // The third case goes back to the first transfer, to prove that the frame hides again and the
    // reason is emptied after a cancelled one was shown.
    const struct {
        const char* ir;
        const char* estado;
        bool visible;
        const char* motivo;
    } casos[] = {{"Primero", "S: Salida generada", false, ""}, {"Ultimo", "X: Cancelado", true, "DAN: Dañado"},
                 {"Primero", "S: Salida generada", false, ""}};
    for (const auto& c : casos) {
        f.Opciones_click(QString::fromLatin1(c.ir));
        QApplication::processEvents();
        EXPECT_EQ(f.encabezado()->estado()->currentText(), QString::fromUtf8(c.estado));
        EXPECT_EQ(f.cancelacion()->isVisible(), c.visible) << c.ir;
        EXPECT_EQ(f.motivo()->text(), QString::fromUtf8(c.motivo)) << c.ir;
        EXPECT_FALSE(f.motivo()->isEnabled());
        // Both transfers have left state P, so Traslados gave both the user marta.
        EXPECT_EQ(f.encabezado()->auditoria(3)->text(), QStringLiteral("marta"));
    }
    // The loop ended on transfer 1, so the remarks of transfer 2 must be gone from the box.
    EXPECT_EQ(f.observacionCancelacion()->text(), QString()) << "the last shown is not cancelled";
    EXPECT_EQ(f.encabezado()->auditoria(5), nullptr) << "no user for the completion";
}

// A transfer typed as a user would: the number after the counter, one product entered twice at one
// location makes one line, at another location another line; the exit authorised and printed with
// the destination named as its box shows it.
TEST_F(FormaTrasladoSalida, TrasladoCompleto)
{
    selTRASLADO_OUT f;
    Abre(f);
    // Qt gives keyboard focus only inside the active window, and a test run may not activate the
    // form by itself.
    QApplication::setActiveWindow(&f);
    f.Opciones_click(QStringLiteral("Agregar"));
    // SetUp left the counter of B1 at 41, so the form proposes 41 + 1.
    EXPECT_EQ(f.encabezado()->numero()->text(), QStringLiteral("42"));
    EXPECT_TRUE(f.bodegaDestino()->isEnabled());
    f.bodegaDestino()->setCurrentIndex(Indice_codigo(f.bodegaDestino(), QStringLiteral("B2")));
    // B2 has D1 active and D9 inactive, so one entry remains and it is already the current one.
    ASSERT_EQ(f.ubicaDestino()->count(), 1) << "only active locations receive";
    EXPECT_EQ(f.ubicaDestino()->currentText(), QStringLiteral("D1: Recepción"));
    Linea(f, QStringLiteral("U1"), QStringLiteral("P1"), QStringLiteral("UNI"), QStringLiteral("5"));
    EXPECT_EQ(Textos().toStdString(), "");
    EXPECT_EQ(f.encabezado()->numero()->text(), QStringLiteral("42"));
    EXPECT_EQ(f.marco()->title(), QStringLiteral("Modificando"));
    EXPECT_FALSE(f.bodegaDestino()->isEnabled()) << "the destination is fixed once the transfer exists";
    // Same product, unit and location as the line before, so it adds to it: 5 + 3 = 8. The next
    // one comes from U2 and gets its own line with 2.
    Linea(f, QStringLiteral("U1"), QStringLiteral("P1"), QStringLiteral("UNI"), QStringLiteral("3"));
    Linea(f, QStringLiteral("U2"), QStringLiteral("P1"), QStringLiteral("UNI"), QStringLiteral("2"));
    EXPECT_EQ(Textos().toStdString(), "");
    EXPECT_EQ(Lineas_grid(f.lineas()->grid()), (QStringList{"P1|UNI|8.00|U1|D1|0.00|", "P1|UNI|2.00|U2|D1|0.00|"}));
    // The same two lines as stored. trim_scale drops the zeros after the decimal point, rtrim the
    // padding of the codes, and the order by location keeps the text stable.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_UBICA) || ' ' || trim_scale(CANTIDAD_TRASLADO_UM) || ' '"
                                   " || rtrim(UBICA_DESTINO), ', ' ORDER BY CODIGO_UBICA) FROM IN_TRASLADO_BODEGA_DET"
                                   " WHERE NUMERO_TRASLADO = 42")),
              QStringLiteral("U1 8 D1, U2 2 D1"));

    // The exit, after its question; then the printout of the exit movement.
    guion().limpia();
    // 6 is the answer that counts as yes. The script was emptied just before, so the question
    // checked below can only come from this step.
    guion().confirmaciones = {6};
    f.Opciones_click(QStringLiteral("Autorizar"));
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion), QStringList{"Está seguro de autorizar la salida del traslado: 42?"});
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_TRASLADO FROM IN_TRASLADO_BODEGA_ENC WHERE NUMERO_TRASLADO = 42")),
              QStringLiteral("S"));
    // Stops here if nothing was printed, because first() needs a list that is not empty.
    ASSERT_EQ(guion().impresiones.size(), 1) << Textos().toStdString();
    // The quotes in the name were doubled only for the insert; the printout must show them single.
    EXPECT_TRUE(Texto_pdf(guion().impresiones.first()).contains(QStringLiteral("Bodega destino: B2: Bodega 'Norte'")))
        << Texto_pdf(guion().impresiones.first()).toStdString();

    // A sent transfer: shown only, never changed or authorised again.
    f.seleccion()->casilla(QStringLiteral("S"))->setChecked(true);
    // Transfer 42 is now in state S, which the default boxes leave out; without the tick and the
    // refresh it could not be selected.
    f.ActualizaLista();
    Selecciona_item(f.lista(), QStringLiteral("42"), 0, true, QString());
    guion().limpia();
    f.Opciones_click(QStringLiteral("Modificar"));
    f.Opciones_click(QStringLiteral("Eliminar"));
    f.Opciones_click(QStringLiteral("Autorizar"));
    // One error per button in the order pressed. No confirmation is scripted, since the refusal
    // has to come before any question.
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              (QStringList{"El traslado que desea modificar ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION",
                           "El traslado que desea eliminar ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION",
                           "El traslado seleccionado ya se ha autorizado, IMPOSIBLE EFECTUAR LA OPERACION"}));
}

// "Imp &Doc." on a pending transfer: it has no exit movement yet.
TEST_F(FormaTrasladoSalida, PendienteSinMovimientoDeSalida)
{
    // State P is ticked by default, so the transfer is in the list without touching the boxes.
    Traslados(QStringLiteral("(7, 'P', NULL, NULL)"));
    selTRASLADO_OUT f;
    Abre(f);
    f.Opciones_click(QStringLiteral("Listado"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{"Se detectó que el traslado entre bodegas: 7, no tienen movimiento de salida asociado. SOLO PUEDE "
                          "REIMPRIMIR TRASLADOS QUE NO ESTAN PENDIENTES"});
    // The error must end the operation: no preview may follow it.
    EXPECT_TRUE(guion().vistasPrevias.isEmpty());
}

} // namespace

} // namespace prueba_selTRASLADO_OUT
