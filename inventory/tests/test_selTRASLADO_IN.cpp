// The reception form on a real server: the transfers addressed to the chosen warehouse by state,
// the preparation of a sent one (proposed quantities, one transaction for every row, the
// database's refusals), a partial and then a complete reception printed with the origin, and the
// pick of one of its entry movements for a reprint.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "Configuracion_ini.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Manejo_Listas.h"
#include "Prueba_IN.h"
#include "PruebaDocumento.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "selTRASLADO_IN.h"

namespace prueba_selTRASLADO_IN {

namespace {

class FormaRecepcion : public PruebaDocumento<PruebaFormaIN> {
protected:
    Surtido surtido() const override
    {
        return {.productos = QStringLiteral("('P1', 'Tornillo largo'), ('P2', 'Tuerca fina')"),
                .unidades = QStringLiteral("('E1', 'P1', 'UNI', 'U', 1, 'A'), ('E1', 'P2', 'UNI', 'U', 1, 'A')"),
                .ubicaciones = QStringLiteral("('E1', 'B1', 'U1', 'Estante uno'), ('E1', 'B1', 'U2', 'Estante dos')"),
                .tipos = QStringLiteral("('E1', 'ENT', 'Compra', 'E', 0), ('E1', 'STR', 'Salida traslado', 'S', 0),"
                                        " ('E1', 'ETR', 'Entrada traslado', 'E', 0)")};
    }
    // Warehouse B2 of another branch sends to B1 of the branch: transfer 5 sent (10 P1, 4 P2),
    // transfer 6 pending, transfer 7 received in full.
    void SetUp() override
    {
        PruebaDocumento::SetUp();
        Ruta_reportes() = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/reports/");
        Datos(QStringLiteral(
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('E1', 'B2', 'Bodega ''Sur''');"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES ('E1', 'B2', 'S1', 'Sur');"
            "UPDATE IN_PARAMETRO SET TMOV_SAL_TRASLADO = 'STR', TMOV_ENT_TRASLADO = 'ETR';"
            "SELECT in_movimiento_aplica('E1', 'B2', 'ENT', in_movimiento_crea('E1', 'B2', 'ENT', localtimestamp(0), NULL,"
            " 'Inicial', ARRAY[('S1', 'P1', 'UNI', 50), ('S1', 'P2', 'UNI', 50)]::in_linea_movimiento[]));"
            "DO $$DECLARE n integer; BEGIN FOREACH n IN ARRAY ARRAY[5, 6, 7] LOOP"
            " CALL abc_in_traslado_bodega_enc(1, 'E1', 'B2', n, 'B1', localtimestamp(0), 'Envío ' || n);"
            " CALL abc_in_traslado_bodega_det('E1', 'B2', n, 'S1', 'P1', 'UNI', 10);"
            " CALL abc_in_traslado_bodega_det('E1', 'B2', n, 'S1', 'P2', 'UNI', 4);"
            " IF n <> 6 THEN CALL in_traslado_aut_salida('E1', 'B2', n); END IF;"
            " END LOOP;"
            " UPDATE IN_TRASLADO_BODEGA_DET SET UBICA_DESTINO = 'U1', RECEPCION_ACTIVA_UM = CANTIDAD_TRASLADO_UM WHERE NUMERO_TRASLADO = 7;"
            " PERFORM in_traslado_aut_entrada('E1', 'B2', 7, localtimestamp(0), NULL, 0, NULL, NULL); END$$;"));
    }

    static void Abre(selTRASLADO_IN& f)
    {
        f.show();
        QApplication::processEvents();
    }
    static QStringList Numeros(selTRASLADO_IN& f)
    {
        QStringList n;
        for (int i = 1; i <= f.lista()->cuenta(); ++i)
            n << f.lista()->texto(i, 1).trimmed();
        return n;
    }
    // Destination, product, reception quantity and pending quantity of each row.
    static QStringList Filas(Grid* g)
    {
        QStringList l;
        for (int f = 1; f <= g->filas(); ++f)
            l << QStringList{g->texto(g->columna(QStringLiteral("DESTINO")), f).trimmed(), g->texto(g->columna(QStringLiteral("PRODUCTO")), f),
                             g->texto(g->columna(QStringLiteral("CANTIDAD")), f), g->texto(g->columna(QStringLiteral("PENDIENTE")), f)}
                     .join(QLatin1Char('|'));
        return l;
    }
    static QString Lineas_bd()
    {
        return Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO) || ' ' || coalesce(rtrim(UBICA_DESTINO), '-') || ' '"
                                    " || trim_scale(RECEPCION_ACTIVA_UM) || ' ' || trim_scale(CANTIDAD_RECIBIDA_UM), ', '"
                                    " ORDER BY CODIGO_PRODUCTO) FROM IN_TRASLADO_BODEGA_DET WHERE NUMERO_TRASLADO = 5"));
    }
};

// By default only the sent transfers of the warehouse chosen; the other boxes add their states.
TEST_F(FormaRecepcion, ListaPorEstado)
{
    selTRASLADO_IN f;
    Abre(f);
    EXPECT_FALSE(f.boton(QStringLiteral("Agregar"))->isVisible());
    EXPECT_FALSE(f.lineas()->entrada()->producto()->isVisible()) << "no line entry";
    EXPECT_EQ(Numeros(f), QStringList{"5"});
    f.seleccion()->casilla(QStringLiteral("P"))->setChecked(true);
    f.seleccion()->casilla(QStringLiteral("C"))->setChecked(true);
    f.ActualizaLista();
    EXPECT_EQ(Numeros(f), (QStringList{"5", "6", "7"}));
    EXPECT_EQ(f.lista()->texto(1, 2).trimmed(), QStringLiteral("B2"));
}

// Preparing: the pending quantities proposed; Aceptar writes every row or none; then a partial
// reception and the rest, each printed at once with the origin.
TEST_F(FormaRecepcion, PreparaYRecibe)
{
    selTRASLADO_IN f;
    Abre(f);
    f.Opciones_click(QStringLiteral("Modificar"));
    EXPECT_EQ(f.marco()->title().left(11), QStringLiteral("Modificando"));
    EXPECT_EQ(Filas(f.lineas()->grid()), (QStringList{"|P1|10.00|10.00", "|P2|4.00|4.00"}));

    // A quantity beyond what is pending: refused, and the other row is not written either.
    f.lineas()->grid()->ponTexto(f.columna(QStringLiteral("DESTINO")), 1, QStringLiteral("U1"));
    f.lineas()->grid()->ponTexto(f.columna(QStringLiteral("DESTINO")), 2, QStringLiteral("U2"));
    f.lineas()->grid()->ponTexto(f.columna(QStringLiteral("CANTIDAD")), 1, QStringLiteral("6"));
    f.lineas()->grid()->ponTexto(f.columna(QStringLiteral("CANTIDAD")), 2, QStringLiteral("9"));
    f.Aceptar();
    EXPECT_TRUE(Textos().contains(QStringLiteral("La cantidad a recibir del producto P2 excede lo pendiente (4)"))) << Textos().toStdString();
    EXPECT_EQ(Lineas_bd(), QStringLiteral("P1 - 0 0, P2 - 0 0"));
    guion().limpia();
    f.lineas()->grid()->ponTexto(f.columna(QStringLiteral("CANTIDAD")), 2, QStringLiteral("0"));
    f.Aceptar();
    EXPECT_EQ(Textos().toStdString(), "");
    EXPECT_EQ(Lineas_bd(), QStringLiteral("P1 U1 6 0, P2 U2 0 0"));

    // The reception, after its question: P1 in part; still sent.
    guion().confirmaciones = {6};
    f.Opciones_click(QStringLiteral("Recibir"));
    EXPECT_TRUE(guion().textos(TipoMensaje::Confirmacion).value(0).startsWith(
        QStringLiteral("Está seguro de generar la entrada por recepción del traslado: 5, con fecha: ")));
    EXPECT_EQ(Lineas_bd(), QStringLiteral("P1 U1 0 6, P2 U2 0 0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_TRASLADO FROM IN_TRASLADO_BODEGA_ENC WHERE NUMERO_TRASLADO = 5")), QStringLiteral("S"));
    ASSERT_EQ(guion().impresiones.size(), 1) << Textos().toStdString();
    EXPECT_TRUE(Texto_pdf(guion().impresiones.first()).contains(QStringLiteral("Bodega origen: B2: Bodega 'Sur'")));

    // The rest.
    guion().limpia();
    f.Opciones_click(QStringLiteral("Modificar"));
    EXPECT_EQ(Filas(f.lineas()->grid()), (QStringList{"U1|P1|4.00|4.00", "U2|P2|4.00|4.00"}));
    f.Aceptar();
    guion().confirmaciones = {6};
    f.Opciones_click(QStringLiteral("Recibir"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_TRASLADO FROM IN_TRASLADO_BODEGA_ENC WHERE NUMERO_TRASLADO = 5")), QStringLiteral("C"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM in_verifica_existencias('E1')")), QStringLiteral("0"));

    // Two entry movements: the reprint asks which one (here the list is cancelled: nothing printed).
    f.seleccion()->casilla(QStringLiteral("C"))->setChecked(true);
    f.ActualizaLista();
    Selecciona_item(f.lista(), QStringLiteral("5"), 0, true, QString());
    guion().limpia();
    const int modales = guion().dialogosModales;
    f.Opciones_click(QStringLiteral("Listado"));
    EXPECT_EQ(guion().dialogosModales, modales + 1);
    EXPECT_TRUE(guion().vistasPrevias.isEmpty());
}

// A transfer not sent: neither prepared nor received; no entry movement to reprint.
TEST_F(FormaRecepcion, PendienteSoloSeConsulta)
{
    selTRASLADO_IN f;
    Abre(f);
    f.seleccion()->casilla(QStringLiteral("P"))->setChecked(true);
    f.seleccion()->casilla(QStringLiteral("S"))->setChecked(false);
    f.ActualizaLista();
    ASSERT_EQ(Numeros(f), QStringList{"6"});
    f.Opciones_click(QStringLiteral("Modificar"));
    f.Opciones_click(QStringLiteral("Recibir"));
    f.Opciones_click(QStringLiteral("Anular"));
    f.Opciones_click(QStringLiteral("Listado"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              (QStringList{"El traslado no se puede modificar porque no está pendiente de recepción",
                           "El traslado no se puede recibir porque no está pendiente de recepción",
                           "El traslado no se puede anular porque no está pendiente de recepción",
                           "El traslado que ha seleccionado NO POSEE MOVIMIENTOS DE ENTRADA, solo puede utilizar aquellos traslados "
                           "en donde se ha recibido la mercadería."}));
}

} // namespace

} // namespace prueba_selTRASLADO_IN
