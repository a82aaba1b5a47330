/*
 * Keeps the catalogue of suppliers, whose payment condition and currency are chosen from lists
 * read from the database. Controles_propios prepares the boxes and fills both lists through
 * Llenamos_Combos, and Refresca_propios fills them again on a refresh. The balance is outside what
 * the user edits: it is described as not saved, its box is disabled, and Muestra_propios only
 * formats it.
 */
#include "selPROVEEDOR.h"

#include <QComboBox>
#include <QLineEdit>

#include "Caja_codigo.h"
#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Manejo_combo.h"
#include "Numeros.h"
#include "Resultado.h"

namespace {
using Campo = Forma_catalogo::Campo;

const QString CODIGO = QStringLiteral("CODIGO_PROVEEDOR");
const QString SALDO = QStringLiteral("SALDO_PROVEEDOR");
const QString CONDICION = QStringLiteral("CODIGO_CONDICION");
const QString MONEDA_PROVEEDOR = QStringLiteral("CODIGO_MONEDA");
const QString MASCARA_SALDO = QStringLiteral("###,###,###,##0.00");

Forma_catalogo::Descripcion Descripcion_PROVEEDOR()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Proveedores");
    d.tabla = QStringLiteral("GN_PROVEEDOR");
    d.entidad = QStringLiteral("PROVEEDOR");
    d.anchoEstado = 1000;
    d.masculino = true;
    // The code is typed as digits and sent quoted, as typed; the balance is shown only.
    d.campos = {
        {.columna = CODIGO, .etiqueta = "Código :", .largo = 10, .requerido = true, .titulo = "Código", .ancho = 705},
        {.columna = "DESCRIPCION_PROVEEDOR", .etiqueta = "Descripción :", .tipo = Campo::Multilinea, .largo = 80,
         .requerido = true, .titulo = "Descripción", .ancho = 3360},
        {.columna = "DESCRIPCION_CORTA_PROVEEDOR", .etiqueta = "Descripción corta :", .largo = 20,
         .titulo = "Descripción corta", .ancho = 1440},
        {.columna = SALDO, .etiqueta = "Saldo :", .tipo = Campo::Numero, .largo = 17, .decimales = 2, .soloLectura = true,
         .seGuarda = false, .titulo = "Saldo actual", .ancho = 1515, .alineacion = 1, .edicion = Edicion::Nunca},
        {.columna = CONDICION, .etiqueta = "Condición de pago :", .tipo = Campo::Combo, .requerido = true,
         .titulo = "Condición", .ancho = 915},
        {.columna = MONEDA_PROVEEDOR, .etiqueta = "Moneda :", .tipo = Campo::Combo, .requerido = true, .titulo = "Moneda", .ancho = 795},
    };
    return d;
}
} // namespace

selPROVEEDOR::selPROVEEDOR(QWidget* padre) : Forma_catalogo(QStringLiteral("selPROVEEDOR"), Descripcion_PROVEEDOR(), padre)
{
}

void selPROVEEDOR::Controles_propios(QGridLayout*)
{
    Caja_numero(qobject_cast<QLineEdit*>(control(CODIGO)), ReglaNumero{.esLong = true});
    control(SALDO)->setEnabled(false);
    control(SALDO)->setFocusPolicy(Qt::NoFocus);
    Llenamos_Combos();
}

void selPROVEEDOR::Llenamos_Combos()
{
    const QString empresa = Texto_SQL(servicios().ID_EMPRESA());
    // Each entry holds the column, the query and the filter for active rows. The company condition
    // goes between the last two, which is why the filter starts with And: "... From GN_MONEDA
    // Where CODIGO_EMPRESA = ... And ESTADO_MONEDA = 'A'".
    const QList<std::tuple<QString, QString, QString>> listas = {
        {CONDICION, QStringLiteral("Select CODIGO_CONDICION, DESCRIPCION_CONDICION From GN_CONDICION_PAGO"),
         QStringLiteral(" And ESTADO_CONDICION = 'A'")},
        {MONEDA_PROVEEDOR, QStringLiteral("Select CODIGO_MONEDA, DESCRIPCION_MONEDA From GN_MONEDA"), QStringLiteral(" And ESTADO_MONEDA = 'A'")},
    };
    for (const auto& [columna, consulta, activos] : listas) {
        auto* combo = qobject_cast<QComboBox*>(control(columna));
        if (!combo)
            return;
        // A refresh would otherwise append the same items again. It also means that a read without
        // rows leaves the list empty instead of showing old entries.
        combo->clear();
        Sentencia_ligada s;
        s.agrega(consulta + QStringLiteral(" Where CODIGO_EMPRESA = ") + empresa + activos);
        Resultado rs;
        if (s.lee(rs) == Lectura::Filas)
            combo->addItems(Items_codigo(rs, false));
        // Qt selects the first item when an empty combo is filled. Taking that selection away
        // makes the user choose, so a required field is not met by chance; a refill therefore
        // drops the current choice too.
        combo->setCurrentIndex(-1);
    }
}

void selPROVEEDOR::Muestra_propios()
{
    // Commas are removed first so that text already formatted can pass through again: "1,234.5"
    // becomes "1234.5" and is shown as "1,234.50".
    ponTexto(SALDO, Formato_numero(texto(SALDO).remove(QLatin1Char(',')), MASCARA_SALDO));
}
