// The pick lists of currencies, payment conditions and price levels, and the cancellation-reason
// dialog: which rows they offer and what the caller finds on the dialog parameter stack.
#include <QAction>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <ostream>

#include "BaseDatosPrueba.h"
#include "ListaRegistros.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "lisCONDICION_PAGO.h"
#include "lisMONEDA.h"
#include "lisNIVEL_PRECIO.h"
#include "parMOTIVO.h"
#include "Impresion_prueba.h"

namespace prueba_Listas_comerciales {


namespace {

const QString SIN_REGISTROS = QStringLiteral("Se detectó que no existen registros para seleccionar");
const QString SIN_COMENTARIO = QStringLiteral("Está seguro de no ampliar con comentarios, la cancelación?");
const QString APOSTROFES = QStringLiteral("Se reemplazaron los apóstrofes (') por espacios en blanco");

// What an opening showed, and everything the caller found on the stack afterwards, top first.
struct Apertura {
    QString titulo;
    QStringList filas;      // column 1, trimmed
    QList<QVariant> pila;
};

// Opens the member with the step given; the stack is emptied into the result.
template <class Miembro>
Apertura Abre(const std::function<void(Miembro&)>& paso)
{
    Apertura a;
    guion().modales << [&](QDialog& d) {
        auto& l = static_cast<Miembro&>(d);
        a.titulo = l.windowTitle();
        for (int f = 1; f <= l.lista()->cuenta(); ++f)
            a.filas << l.lista()->texto(f, 1).trimmed();
        paso(l);
    };
    Lista_seleccion::muestra<Miembro>();
    while (Valores_en_pila() > 0)
        a.pila << Saca_valor();
    return a;
}

// Selects the row whose code is given and accepts.
template <class Miembro>
std::function<void(Miembro&)> Elige(const QString& codigo)
{
    return [codigo](Miembro& l) {
        for (int f = 1; f <= l.lista()->cuenta(); ++f)
            if (l.lista()->texto(f, 1).trimmed() == codigo)
                l.lista()->selecciona(f);
        l.botonAceptar()->trigger();
    };
}

QStringList Textos(const QList<QVariant>& pila)
{
    QStringList t;
    for (const QVariant& v : pila)
        t << (v.typeId() == QMetaType::Bool ? (v.toBool() ? QStringLiteral("True") : QStringLiteral("False"))
                                             : Texto_de(v).trimmed());
    return t;
}

class ListasComerciales : public PruebaBD {
protected:
    ServiciosPrueba ventana;

    static void SetUpTestSuite()
    {
        BaseDatosPrueba::instancia().superusuario(QStringLiteral(R"SQL(
INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E1', 'Uno', '1'), ('E2', 'Dos', '2');
INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE, ESTADO_MONEDA)
VALUES ('E1', 'GTQ', 'Quetzal', 'Q', 1, 'A'), ('E1', 'USD', 'Dólar', '$', 7.5, 'A'), ('E1', 'EUR', 'Euro', 'E', 8, 'I'),
       ('E2', 'MXN', 'Peso', '$', 0.4, 'A');
INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO, ESTADO_CONDICION)
VALUES ('E1', 'CON', 'Contado', 0, 'A'), ('E1', '30D', 'Treinta días', 30, 'A'), ('E1', '90D', 'Noventa', 90, 'I'),
       ('E2', '15D', 'Quince días', 15, 'A');
INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL, ESTADO_NIVEL_PRECIO)
VALUES ('E1', 'PUB', 'Público', 10, 'A'), ('E1', 'MAY', 'Mayoreo', 5, 'A'), ('E1', 'VIE', 'Viejo', 1, 'I'),
       ('E2', 'DIS', 'Distribuidor', 1, 'A');
INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO)
SELECT 'E1', t, m.v, m.d || ' ' || t, m.e
  FROM unnest(ARRAY['TRASB', 'TOMAF', 'SOLVT', 'ANFAC', 'ANDEV']) AS t
 CROSS JOIN (VALUES ('ERR', 'Error', 'A'), ('OTR', 'Otro', 'A'), ('VIE', 'Viejo', 'I')) AS m(v, d, e);
INSERT INTO GN_MOTIVO VALUES ('E2', 'ANFAC', 'AJE', 'De otra empresa', 'A');
)SQL"));
    }

    void SetUp() override
    {
        PruebaBD::SetUp();
        ventana.empresa = QStringLiteral("E1");
        formaPrincipal() = &ventana;
    }
};

} // namespace

// Each list offers the company's active rows by code and hands back the chosen code; Accept with
// no row selected closes it with the flag False and no message, as Cancel does.
TEST_F(ListasComerciales, ListasDeCodigosActivos)
{
    struct Caso {
        std::function<Apertura(const QString&)> abre;   // "" : Accept with no row; null: Cancel
        QString titulo;
        QStringList filasE1;
        QStringList filasE2;
    };
    auto abre = [](auto* tipo) {
        using Miembro = std::remove_pointer_t<decltype(tipo)>;
        return [](const QString& codigo) {
            if (codigo.isNull())
                return Abre<Miembro>([](Miembro& l) { l.botonCancelar()->trigger(); });
            if (codigo.isEmpty())
                return Abre<Miembro>([](Miembro& l) {
                    l.lista()->selecciona(0);
                    l.botonAceptar()->trigger();
                });
            return Abre<Miembro>(Elige<Miembro>(codigo));
        };
    };
    const QList<Caso> casos = {
        {abre(static_cast<lisMONEDA*>(nullptr)), QStringLiteral("Lista de monedas  (lisMONEDA)"), {"GTQ", "USD"}, {"MXN"}},
        {abre(static_cast<lisCONDICION_PAGO*>(nullptr)), QStringLiteral("Lista de condiciones de pago  (lisCONDICION_PAGO)"),
         {"30D", "CON"}, {"15D"}},
        {abre(static_cast<lisNIVEL_PRECIO*>(nullptr)), QStringLiteral("Lista de niveles de precios  (lisNIVEL_PRECIO)"),
         {"MAY", "PUB"}, {"DIS"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo.toStdString());
        ventana.empresa = QStringLiteral("E1");
        guion().limpia();
        const Apertura elegida = c.abre(c.filasE1.last());
        EXPECT_EQ(elegida.titulo, c.titulo);
        EXPECT_EQ(elegida.filas, c.filasE1);
        EXPECT_EQ(Textos(elegida.pila), (QStringList{"True", c.filasE1.last()}));

        for (const QString& sinFila : {QStringLiteral(""), QString()}) {
            const Apertura vacia = c.abre(sinFila);
            EXPECT_EQ(Textos(vacia.pila), QStringList{"False"});
        }
        EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();

        ventana.empresa = QStringLiteral("E2");
        EXPECT_EQ(c.abre(QString()).filas, c.filasE2);
        // A company without rows: Accept closes the list, the caller finds only False.
        ventana.empresa = QStringLiteral("E9");
        const Apertura nada = c.abre(QStringLiteral(""));
        EXPECT_TRUE(nada.filas.isEmpty());
        EXPECT_EQ(Textos(nada.pila), QStringList{"False"});
        EXPECT_TRUE(guion().mostrados.isEmpty());
    }
}

// Every caller of the dialog: its type's active reasons, its caption, and a comment with
// apostrophes back with blanks (after a notice) or unchanged, by the caller's flag.
TEST_F(ListasComerciales, MotivoPorLlamador)
{
    struct Caso {
        QString llamador;
        QString tipo;
        bool conservaApostrofes;
        QString texto;
    };
    const QList<Caso> casos = {
        {QStringLiteral("selFAC_FACTURA"), QStringLiteral("ANFAC"), false, QStringLiteral("Factura")},
        {QStringLiteral("selFAC_DEVOLUCION"), QStringLiteral("ANDEV"), true, QStringLiteral("Devolución")},
        {QStringLiteral("selFAC_COTIZACION"), QStringLiteral("SOLVT"), true, QStringLiteral("Solicitud de venta")},
        {QStringLiteral("selFAC_PEDIDO"), QStringLiteral("SOLVT"), true, QStringLiteral("Solicitud de venta")},
        {QStringLiteral("selTRASLADO_IN"), QStringLiteral("TRASB"), false, QStringLiteral("Traslado entre bodegas")},
        {QStringLiteral("selTOMAFISICA"), QStringLiteral("TOMAF"), true, QStringLiteral("Toma física")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.llamador.toStdString());
        guion().limpia();
        Apila_valor(c.conservaApostrofes);
        Apila_valor(c.tipo);
        const Apertura a = Abre<parMOTIVO>([](parMOTIVO& d) {
            d.comentario()->setText(QStringLiteral("Cliente 'molesto'"));
            Elige<parMOTIVO>(QStringLiteral("OTR"))(d);
        });
        EXPECT_EQ(a.titulo, QStringLiteral("Anulación de:  ") + c.texto + QStringLiteral(" (parMOTIVO)"));
        EXPECT_EQ(a.filas, (QStringList{"ERR", "OTR"}));
        const QString comentario = c.conservaApostrofes ? QStringLiteral("Cliente 'molesto'") : QStringLiteral("Cliente  molesto ");
        ASSERT_EQ(a.pila.size(), 3);
        EXPECT_EQ(Textos(a.pila), (QStringList{"True", comentario.trimmed(), "OTR"}));
        EXPECT_EQ(a.pila.at(1).toString(), comentario);
        EXPECT_EQ(guion().textos(), c.conservaApostrofes ? QStringList() : QStringList{APOSTROFES});
    }
}

// An accepted close without a comment asks; No takes the acceptance back and keeps the dialog.
TEST_F(ListasComerciales, MotivoSinComentario)
{
    // No, then Cancel: only the False flag comes back.
    Apila_valor(false);
    Apila_valor(QStringLiteral("ANFAC"));
    guion().confirmaciones << RESPUESTA_NO;
    Apertura a = Abre<parMOTIVO>([](parMOTIVO& d) {
        Elige<parMOTIVO>(QStringLiteral("ERR"))(d);
        EXPECT_TRUE(d.isVisible() || !d.ok());
        EXPECT_FALSE(d.ok());
        EXPECT_EQ(Valores_en_pila(), 0);
        d.botonCancelar()->trigger();
    });
    EXPECT_EQ(Textos(a.pila), QStringList{"False"});
    EXPECT_EQ(guion().textos(), QStringList{SIN_COMENTARIO});

    // No, then a comment and Accept again: the flag, the comment and the code, once.
    guion().limpia();
    Apila_valor(false);
    Apila_valor(QStringLiteral("ANFAC"));
    guion().confirmaciones << RESPUESTA_NO;
    a = Abre<parMOTIVO>([](parMOTIVO& d) {
        Elige<parMOTIVO>(QStringLiteral("ERR"))(d);
        d.comentario()->setText(QStringLiteral("Datos equivocados"));
        d.botonAceptar()->trigger();
    });
    EXPECT_EQ(Textos(a.pila), (QStringList{"True", "Datos equivocados", "ERR"}));
    EXPECT_EQ(guion().textos(), QStringList{SIN_COMENTARIO});

    // Yes: an empty comment comes back.
    guion().limpia();
    Apila_valor(true);
    Apila_valor(QStringLiteral("SOLVT"));
    guion().confirmaciones << RESPUESTA_SI;
    a = Abre<parMOTIVO>(Elige<parMOTIVO>(QStringLiteral("ERR")));
    EXPECT_EQ(Textos(a.pila), (QStringList{"True", "", "ERR"}));
}

// A type without reasons, or unknown, lists nothing; Accept says so and stays open; the comment
// of an earlier opening is gone.
TEST_F(ListasComerciales, MotivoSinRegistros)
{
    struct Caso {
        QString tipo;
        QString titulo;
    };
    ventana.empresa = QStringLiteral("E2");
    for (const Caso& c : {Caso{QStringLiteral("TRASB"), QStringLiteral("Anulación de:  Traslado entre bodegas (parMOTIVO)")},
                          Caso{QStringLiteral("XXXXX"), QStringLiteral("Anulación de:   (parMOTIVO)")}}) {
        SCOPED_TRACE(c.tipo.toStdString());
        guion().limpia();
        Apila_valor(false);
        Apila_valor(c.tipo);
        const Apertura a = Abre<parMOTIVO>([](parMOTIVO& d) {
            EXPECT_TRUE(d.comentario()->text().isEmpty());
            d.comentario()->setText(QStringLiteral("queda"));
            d.botonAceptar()->trigger();
            EXPECT_EQ(d.result(), 0);
            EXPECT_EQ(guion().textos(), QStringList{SIN_REGISTROS});
            d.botonCancelar()->trigger();
        });
        EXPECT_EQ(a.titulo, c.titulo);
        EXPECT_TRUE(a.filas.isEmpty());
        EXPECT_EQ(Textos(a.pila), QStringList{"False"});
    }
}

} // namespace prueba_Listas_comerciales
