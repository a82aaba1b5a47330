/*
 * Describes the payment conditions to the catalogue form and treats the term in days apart from
 * the other fields. The description gives the term no numeric type, so Controles_propios puts a
 * number rule on its box and Parametros_propios turns the typed text into a number before it is
 * sent. All three places find the field through DIAS.
 */
#include "selCONDICION.h"

#include <QLineEdit>

#include "Caja_codigo.h"
#include "Valores_SQL.h"

namespace {
using Campo = Forma_catalogo::Campo;

const QString DIAS = QStringLiteral("DIAS_PLAZO");

Forma_catalogo::Descripcion Descripcion_CONDICION()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Condiciones de pago");
    d.tabla = QStringLiteral("GN_CONDICION_PAGO");
    d.entidad = QStringLiteral("CONDICION");
    d.anchoEstado = 1000;
    d.campos = {
        Campo_codigo("CODIGO_CONDICION"),
        Campo_descripcion("DESCRIPCION_CONDICION"),
        Campo_corta("DESCRIPCION_CORTA_CONDICION"),
        // Listed as the database returns it (a text column), typed as digits only, sent as a number.
        {.columna = DIAS, .etiqueta = "Días plazo :", .largo = 5, .requerido = true, .titulo = "Días de plazo",
         .ancho = 1170, .alineacion = 1},
    };
    return d;
}
} // namespace

selCONDICION::selCONDICION(QWidget* padre) : Forma_catalogo(QStringLiteral("selCONDICION"), Descripcion_CONDICION(), padre)
{
}

void selCONDICION::Controles_propios(QGridLayout*)
{
    Caja_numero(qobject_cast<QLineEdit*>(control(DIAS)), ReglaNumero{});
}

void selCONDICION::Parametros_propios(ParametrosABC& parametros)
{
    // The pairs are taken by reference, so the new value replaces the prepared one in place; other
    // columns keep theirs.
    for (auto& [columna, valor] : parametros)
        if (columna == DIAS)
            valor = Numero_valor(texto(DIAS));
}
