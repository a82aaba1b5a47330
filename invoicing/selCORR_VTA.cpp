/*
 * Catalogue form that keeps, per branch of a company, its price level and the last control sheet
 * number used. Descripcion_CORR_VTA gives the base form its table, columns and lists, and the
 * overrides add the rules particular to this table. Muestra_propios remembers the branch and
 * number as shown, Valida_propios decides whether a price level is needed, and Parametros_propios
 * sends the remembered values with the edited ones.
 */
#include "selCORR_VTA.h"

#include <QApplication>
#include <QComboBox>

#include "Ayudas_forma.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Servicios.h"
#include "Valores_SQL.h"

namespace {
using Campo = Forma_catalogo::Campo;

// Each name serves as column, control key and parameter name, so the description, the validation
// and the parameters have to go on sharing it.
const QString SUCURSAL = QStringLiteral("CODIGO_SUCURSAL");
const QString NIVEL = QStringLiteral("CODIGO_NIVEL_PRECIO");
const QString ULTIMA = QStringLiteral("ULTIMA_HOJA_CTRL");

Forma_catalogo::Descripcion Descripcion_CORR_VTA()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Correlativos de hojas de control de venta");
    d.tabla = QStringLiteral("TMP_CORR_HOJA_VTA");
    d.proporcion = true;
    // The two combo queries take the company as $1 and list active rows as "code: name". The sheet
    // number needs its maximum besides its length of 10: 9999999999 has ten digits but exceeds
    // 2147483647, the largest signed 32-bit integer.
    d.campos = {
        {.columna = SUCURSAL, .etiqueta = "Sucursal :", .tipo = Campo::Combo, .requerido = true, .titulo = "Código",
         .ancho = 675, .expresion = "RTrim(TMP_CORR_HOJA_VTA.CODIGO_SUCURSAL)", .edicion = Edicion::Llave,
         .consultaElementos = "Select RTrim(CODIGO_SUCURSAL) || ': ' || NOMBRE_SUCURSAL From GN_SUCURSAL"
                              " Where CODIGO_EMPRESA = $1 And ESTADO_SUCURSAL = 'A'"},
        {.columna = "NOMBRE_SUCURSAL", .titulo = "Nombre sucursal", .ancho = 2370,
         .expresion = "(Select s.NOMBRE_SUCURSAL From GN_SUCURSAL s Where s.CODIGO_EMPRESA = TMP_CORR_HOJA_VTA.CODIGO_EMPRESA"
                      " And s.CODIGO_SUCURSAL = TMP_CORR_HOJA_VTA.CODIGO_SUCURSAL)",
         .soloLista = true},
        {.columna = NIVEL, .etiqueta = "Nivel de precio que utiliza la sucursal :", .tipo = Campo::Combo,
         .titulo = "Nivel precio", .ancho = 1020, .expresion = "RTrim(TMP_CORR_HOJA_VTA.CODIGO_NIVEL_PRECIO)",
         .consultaElementos = "Select RTrim(CODIGO_NIVEL_PRECIO) || ': ' || DESCRIPCION_NIVEL_PRECIO From GN_NIVEL_PRECIO"
                              " Where CODIGO_EMPRESA = $1 And ESTADO_NIVEL_PRECIO = 'A' Order By JERARQUIA_NIVEL"},
        {.columna = ULTIMA, .etiqueta = "Última hoja de control utilizada :", .tipo = Campo::Numero, .largo = 10,
         .titulo = "Ult. hoja control", .ancho = 1290, .alineacion = 1, .maximo = "2147483647"},
    };
    return d;
}
} // namespace

selCORR_VTA::selCORR_VTA(QWidget* padre) : Forma_catalogo(QStringLiteral("selCORR_VTA"), Descripcion_CORR_VTA(), padre)
{
}

void selCORR_VTA::Muestra_propios()
{
    sucursalListada_ = campos()->valor(SUCURSAL);   // the code, not the list's "<code>: <name>"
    hojaLeida_ = texto(ULTIMA);
}

// Emptied values later go out as null parameters, so nothing from the row shown before is carried
// over.
void selCORR_VTA::Limpia_propios()
{
    sucursalListada_.clear();
    hojaLeida_.clear();
}

bool selCORR_VTA::Valida_propios()
{
    if (modo() == MODO_ELIMINAR)
        return true;
    // The level's check comes before the sheet number's.
    if (!texto(NIVEL).isEmpty())
        return !Valida_requerido(control(ULTIMA));
    // A company whose price level does not follow the quantity sold needs the branch's level.
    Sentencia_ligada consulta;
    consulta.agrega(QStringLiteral("Select CANT_BASE_DE_PRECIO From IN_PARAMETRO Where CODIGO_EMPRESA = ")
                    + consulta.texto_ligado(servicios().ID_EMPRESA()));
    const QString base = consulta.valor_unico();
    // Only N, once trimmed, makes the level compulsory; with another value or an empty one, just
    // the sheet number is checked. Valida_requerido answers true when the field fails, hence the
    // negation.
    if (base.trimmed() != QLatin1String("N"))
        return !Valida_requerido(control(ULTIMA));
    QApplication::beep();
    if (QWidget* nivel = control(NIVEL))
        nivel->setFocus();
    Mensaje_error(QStringLiteral("Se detectó que el nivel de precio no está en función de CANTIDAD DE VENTA, por lo que debe "
                                 "definir el nivel de la sucursal"));
    return false;
}

void selCORR_VTA::Parametros_propios(ParametrosABC& parametros)
{
    for (auto& [columna, valor] : parametros) {
        if (columna == ULTIMA)
            valor = Numero_valor(texto(ULTIMA));
        // Eliminar deletes the listed row, whatever the branch list shows.
        if (columna == SUCURSAL && modo() == MODO_ELIMINAR)
            valor = sucursalListada_.isEmpty() ? QVariant() : Texto_valor(sucursalListada_);
    }
    // Added after the loop, since appending while iterating could invalidate the references. It
    // carries the number as first shown: if 120 was read and the user types 125, ULTIMA_HOJA_CTRL
    // is 125 and ULTIMA_HOJA_LEIDA is 120. A new row has no earlier number, so it sends null.
    parametros << qMakePair(QStringLiteral("ULTIMA_HOJA_LEIDA"),
                            modo() == MODO_AGREGAR || hojaLeida_.isEmpty() ? QVariant() : Numero_valor(hojaLeida_));
}

void selCORR_VTA::Enfoca(int modo)
{
    // Modifying, the sheet number is what is corrected.
    if (modo != MODO_MODIFICAR)
        return Forma_catalogo::Enfoca(modo);
    if (QWidget* ultima = control(ULTIMA))
        ultima->setFocus();
}
