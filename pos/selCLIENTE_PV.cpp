/*
 * Describes the customer catalogue to the generic form and supplies the values the user cannot
 * type. The defaults are read when the form is defined and again on a refresh; Limpia_propios
 * copies them into a blank record, and Valida_propios refuses to save while one of the values it
 * checks is missing. Parametros_propios and Llave_propia adjust what goes to the database: the
 * first trims the tax number, the second adds the customer code to the key.
 */
#include "selCLIENTE_PV.h"

#include <QWidget>

#include "Campos_PV.h"
#include "ListaRegistros.h"
#include "Mensajes.h"
#include "Omision_cliente_PV.h"
#include "Valores_SQL.h"

namespace {
using Campo = Forma_catalogo::Campo;

const QString NIT = QStringLiteral("NIT_CLIENTE");
const QString CODIGO = QStringLiteral("CODIGO_CLIENTE");

// For EXENTO_IVA this gives "Case EXENTO_IVA when 'S' then 'Si' else 'No' end", so any value other
// than S, null included, reads as No.
QString Si_No(const char* columna)
{
    return QStringLiteral("Case %1 when 'S' then 'Si' else 'No' end").arg(QLatin1String(columna));
}

Campo Combo(const char* columna, const char* etiqueta, const char* titulo, int ancho)
{
    return {.columna = QString::fromLatin1(columna), .etiqueta = QString::fromUtf8(etiqueta), .tipo = Campo::Combo,
            .elementos = SiNo_PV(), .titulo = QString::fromUtf8(titulo), .ancho = ancho, .expresion = Si_No(columna),
            .edicion = Edicion::Nunca};
}

Forma_catalogo::Descripcion Descripcion_clientes()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Clientes");
    d.tabla = QStringLiteral("PV_CLIENTE");
    d.proporcion = true;
    d.sinPermisos = true;
    // The currency and price level come from shared helpers, so they are locked and given their
    // list title and width here, before being copied into campos.
    Campo moneda = Caja_moneda_PV(QString(), false, false);
    moneda.edicion = Edicion::Nunca;
    moneda.titulo = QStringLiteral("Moneda");
    moneda.ancho = 824;
    Campo nivel = Caja_nivel_PV(QString(), false, false);
    nivel.edicion = Edicion::Nunca;
    nivel.titulo = QStringLiteral("Nivel Precio");
    nivel.ancho = 1065;
    // CODIGO stands second, matching the list column that Llave_propia reads; if it moves, that
    // column number has to be checked too.
    d.campos = {
        {.columna = NIT, .etiqueta = "N.I.T. :", .largo = 25, .requerido = true, .mayusculas = true, .titulo = "N.I.T.",
         .ancho = 1140, .expresion = "Rtrim(NIT_CLIENTE)", .edicion = Edicion::Llave},
        {.columna = CODIGO, .etiqueta = "Código :", .largo = 10, .titulo = "Código", .ancho = 795, .alineacion = 1,
         .edicion = Edicion::Nunca, .inicial = "0"},
        {.columna = "NOMBRE_FACTURA", .etiqueta = "Nombre :", .tipo = Campo::Multilinea, .largo = 80, .titulo = "Nombre",
         .ancho = 3585},
        {.columna = "DIRECCION_FACTURA", .etiqueta = "Dirección :", .tipo = Campo::Multilinea, .largo = 80,
         .titulo = "Dirección", .ancho = 3990},
        {.columna = "TELEFONO_CLIENTE", .etiqueta = "Teléfono :", .largo = 30, .titulo = "Teléfono", .ancho = 1560},
        Combo("EXENTO_IVA", "Exento IVA :", "Exento", 705),
        Combo("IVA_EN_PRECIO", "IVA en precio :", "IVA en precio", 1170),
        {.columna = "DESCUENTO_CLIENTE", .etiqueta = "% Descuento :", .tipo = Campo::Numero, .largo = 3, .decimales = 3,
         .titulo = "% Descuento", .ancho = 1185, .alineacion = 1, .edicion = Edicion::Nunca},
        Combo("PAGA_EN_CHEQUES", "Maneja cheque :", "Cheques", 824),
        moneda,
        nivel,
    };
    return d;
}
} // namespace

selCLIENTE_PV::selCLIENTE_PV(QWidget* padre) : Forma_catalogo(QStringLiteral("selCLIENTE_PV"), Descripcion_clientes(), padre)
{
}

// The defaults are read before the base defines the form, so that they are there by the time a
// blank record is filled.
void selCLIENTE_PV::Define_propios()
{
    Lee_Cliente_Omision();
    Forma_catalogo::Define_propios();
}

void selCLIENTE_PV::Refresca_propios()
{
    Lee_Cliente_Omision();
}

void selCLIENTE_PV::Limpia_propios()
{
    // A new customer starts with code 0 and the till's defaults.
    const Omision_cliente_PV& o = Omision_cliente();
    campos()->ponTexto(CODIGO, QStringLiteral("0"));
    campos()->ponValor(QStringLiteral("EXENTO_IVA"), o.exentoIva);
    campos()->ponValor(QStringLiteral("IVA_EN_PRECIO"), o.ivaEnPrecio);
    campos()->ponValor(QStringLiteral("PAGA_EN_CHEQUES"), o.pagaEnCheques);
    campos()->ponTexto(QStringLiteral("DESCUENTO_CLIENTE"), o.descuento);
    campos()->ponTexto(QStringLiteral("CODIGO_MONEDA"), o.moneda);
    campos()->ponTexto(QStringLiteral("CODIGO_NIVEL_PRECIO"), o.nivelPrecio);
}

bool selCLIENTE_PV::Valida_propios()
{
    // A deletion skips the check, so a customer with missing values can still be removed.
    if (modo() == MODO_ELIMINAR)
        return true;
    // The commercial values come from the defaults: without them no customer is saved.
    bool falta = false;
    // A value of blanks counts as missing, while "0" passes, so a discount of zero is accepted.
    // The price level is not checked. However many values are missing, one message is shown.
    for (const char* columna : {"PAGA_EN_CHEQUES", "CODIGO_MONEDA", "DESCUENTO_CLIENTE", "IVA_EN_PRECIO", "EXENTO_IVA"})
        if (campos()->valor(QLatin1String(columna)).trimmed().isEmpty())
            falta = true;
    if (falta)
        Mensaje_error(QStringLiteral("Debe parametrizar las características generales de los nuevos clientes"));
    return !falta;
}

// The list is changed in place through the reference; without it the trimmed value would be lost.
// Other columns pass unchanged.
void selCLIENTE_PV::Parametros_propios(ParametrosABC& parametros)
{
    // Trailing blanks would make "123 " a customer apart from "123", which the sale never finds.
    for (auto& [columna, valor] : parametros)
        if (columna == NIT)
            valor = Texto_valor(texto(NIT).trimmed());
}

void selCLIENTE_PV::Llave_propia(QList<QPair<QString, QVariant>>& llave)
{
    // The list's row: its tax number and its code.
    const int fila = lista()->seleccionada();
    // A row above 0 is a selected one, and its code tells apart customers that share a tax number.
    // With no row selected the key takes "0", the code a new customer starts with, and a blank
    // code is turned into "0" as well.
    const QString codigo = fila > 0 ? lista()->texto(fila, 2).trimmed() : QStringLiteral("0");
    llave << qMakePair(CODIGO, QVariant(codigo.isEmpty() ? QStringLiteral("0") : codigo));
}
