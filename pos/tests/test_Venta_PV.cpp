// The till sale's list and rights on the till database as a cashier works it: which transactions
// the list shows by state, series and dates (orders without a series under every series, those
// whose salesperson left the copy still there), and the buttons the till rights open.
#include <gtest/gtest.h>

#include <ostream>

#include <QAction>
#include <QLineEdit>

#include "Dialogos.h"
#include "Interaccion.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "RespuestasGuionadas.h"
#include "Ventanas_programa.h"
#include "parPWD_PV.h"
#include "Programa.h"
#include "Prueba_PV.h"
#include "Resultado.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Venta_PV.h"

namespace prueba_Venta_PV {

inline void PrintTo(const QString& texto, std::ostream* salida)
{
    *salida << '"' << texto.toStdString() << '"';
}

namespace {
class VentaPV : public PruebaPV {
protected:
    ServiciosPrueba ventana;

    void SetUp() override
    {
        Define_programa(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta"));
        PruebaBD::SetUp();
        // 1 and 4 pending orders, 2 invoiced in A, 3 cancelled in B by a salesperson no longer in
        // the copy, 5 another branch's.
        Datos(QStringLiteral(R"SQL(
TRUNCATE PV_FACTURA_ENC CASCADE;
TRUNCATE PV_VENDEDOR;
INSERT INTO PV_VENDEDOR VALUES ('E1', 'V1', 'Vera', NULL);
INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, FECHA_FACTURA, ESTADO_FACTURA, CODIGO_SERIE,
                            NUMERO_FACTURA, NIT_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA)
VALUES ('E1', 'S1', 1, '2026-03-01', 'P', NULL, NULL, 'C/F', 'V1', 'GTQ'),
       ('E1', 'S1', 2, '2026-03-02', 'F', 'A', 10, 'C/F', 'V1', 'GTQ'),
       ('E1', 'S1', 3, '2026-03-03', 'X', 'B', 11, 'C/F', 'V9', 'GTQ'),
       ('E1', 'S1', 4, '2026-04-01', 'P', NULL, NULL, 'C/F', 'V9', 'GTQ'),
       ('E1', 'S2', 5, '2026-03-01', 'P', NULL, NULL, 'C/F', 'V1', 'GTQ');
)SQL"));
        Conecta_cajero();
        ventana.empresa = QStringLiteral("E1");
        formaPrincipal() = &ventana;
    }

    static QString Lista(const Condicion_lista_PV& c)
    {
        Sentencia_ligada sql;
        sql.agrega(QStringLiteral("Select PV_FACTURA_ENC.SECUENCIA_INGRESO, PV_VENDEDOR.NOMBRE_VENDEDOR From ") + TABLA_LISTA_PV);
        sql.agrega(QStringLiteral(" Where ") + sql.condicion(c.condicion()));
        sql.agrega(QStringLiteral(" Order By 1"));
        QStringList l;
        Resultado rs;
        if (sql.lee(rs) == Lectura::Filas)
            for (; !rs.eof(); rs.siguiente())
                l << rs.texto(1).trimmed();
        return l.join(QLatin1Char(','));
    }
};
} // namespace

TEST_F(VentaPV, ListaPorEstadoSerieYFechas)
{
    const QStringList todos{"P", "F", "X"};
    const QDate marzo1(2026, 3, 1), marzo31(2026, 3, 31), abril30(2026, 4, 30);
    struct Caso {
        QString serie;
        QStringList estados;
        QDate desde, hasta;
        QString esperado;
    };
    const QList<Caso> casos = {
        {"A", todos, marzo1, marzo31, "1,2"},
        {"B", todos, marzo1, marzo31, "1,3"},     // a salesperson gone from the copy: still listed
        {"A", {"P"}, marzo1, abril30, "1,4"},
        {"A", {"P"}, marzo1, marzo1, "1"},        // the range's last day is in it
        {"A", {"F", "X"}, marzo1, abril30, "2"},
        {"A", {}, marzo1, abril30, ""},           // no box ticked
        {"", todos, marzo1, abril30, ""},         // no series
        {"A", todos, QDate(2026, 3, 2), QDate(2026, 3, 31), "2"},
    };
    for (const Caso& c : casos) {
        const Condicion_lista_PV cond{.empresa = QStringLiteral("E1"), .sucursal = QStringLiteral("S1"), .serie = c.serie,
                                      .estados = c.estados, .desde = c.desde, .hasta = c.hasta};
        EXPECT_EQ(Lista(cond), c.esperado) << c.serie.toStdString() << " " << c.estados.join(QString()).toStdString() << " "
                                           << c.desde.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(VentaPV, DerechosDelCajero)
{
    struct Caso {
        const char* sql;
        bool leidos, pedidos, facturas;
    };
    const QList<Caso> casos = {
        {"UPDATE PV_USUARIO SET PERMITE_PED = 1, PERMITE_FAC = 0", true, true, false},
        {"UPDATE PV_USUARIO SET PERMITE_PED = 0, PERMITE_FAC = 1", true, false, true},
        {"UPDATE PV_USUARIO SET PERMITE_PED = 1, PERMITE_FAC = 1", true, true, true},
        {"DELETE FROM PV_USUARIO", false, false, false},
    };
    for (const Caso& c : casos) {
        Datos(QLatin1String(c.sql));
        const Derechos_PV d = Derechos_PV::Lee();
        EXPECT_EQ(d.leidos, c.leidos) << c.sql;
        EXPECT_EQ(d.pedidos, c.pedidos) << c.sql;
        EXPECT_EQ(d.facturas, c.facturas) << c.sql;
    }
}

// The authorisation box: the login's own discount code, the product discount's percentage first,
// a wrong code asked again or given up; the caller's mode back at the end.
TEST_F(VentaPV, ContrasenaDeDescuento)
{
    Datos(QStringLiteral("UPDATE PV_USUARIO SET CODIGO_DESCUENTO = pv_cifra_codigo('1234')"));
    const QString otra = QStringLiteral("La contraseña ingresada no corresponde a la autorizada para: otorgar descuentos,"
                                        " Desea intentar nuevamente?");
    struct Caso {
        int tipo;
        QString porcentaje;          // typed before each try (type 3)
        QStringList claves;          // the codes tried in turn; a box still open is then closed
        QList<int> respuestas;       // to "try again?"
        bool ok;
        QString apilado;             // the percentage pushed
        QStringList errores;
        int preguntas;
    };
    const QString invalido = QStringLiteral("Debe ingresar un descuento valido (0% - 100%)");
    const QList<Caso> casos = {
        {3, "10.5", {"1234"}, {}, true, "10.5", {}, 0},
        {3, "100.001", {"1234"}, {}, false, "", {invalido}, 0},
        {3, "-1", {"1234"}, {}, false, "", {invalido}, 0},
        {1, "", {"mala"}, {RESPUESTA_NO}, false, "", {}, 1},
        {1, "", {"mala", "1234"}, {RESPUESTA_SI}, true, "", {}, 1},
        {1, "", {""}, {RESPUESTA_NO}, false, "", {}, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.tipo << " " << c.claves.join(QLatin1Char('/')).toStdString());
        guion().limpia();
        guion().confirmaciones = c.respuestas;
        guion().modales << [&](QDialog& d) {
            auto& p = static_cast<parPWD_PV&>(d);
            for (const QString& clave : c.claves) {
                if (p.descuento())
                    p.descuento()->setText(c.porcentaje);
                p.clave()->setText(clave);
                p.botonAceptar()->trigger();
            }
        };
        Apila_valor(c.tipo);
        parPWD_PV dialogo;
        dialogos().ejecutaModal(dialogo);
        EXPECT_EQ(Saca_valor().toBool(), c.ok);
        EXPECT_EQ(c.ok && c.tipo == 3 ? Texto_de(Saca_valor()) : QString(), c.apilado);
        EXPECT_EQ(Valores_en_pila(), 0);
        EXPECT_EQ(guion().textos(TipoMensaje::Error), c.errores);
        EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion), QStringList(c.preguntas, otra));
    }
}

} // namespace prueba_Venta_PV
