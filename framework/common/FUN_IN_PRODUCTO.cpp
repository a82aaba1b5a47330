/*
 * Finds a product from the code a user typed, with its description and unit, and handles numeric
 * keypad input for quantity boxes. Busca_Producto reads which kind of code the company uses, tries
 * the matching tables in turn and then looks for a unit from the most specific source to the most
 * general. Teclado_Numerico processes one key press at a time, with the decimals that
 * Decimales_Producto reads for the product's type. Values go into the queries as bound texts
 * through Sentencia_ligada.
 */
#include "FUN_IN_PRODUCTO.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Manejo_Texto.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Sesion.h"

namespace {

// Codes are bound as texts (texto_ligado), never read as dates: a product code such as "12/10/05"
// is looked up as typed.
//
// The product whose <columna> equals the code in <tabla>. Rows come ordered by product code and
// the last counts, so several matches give the same product every time.
QString Producto_por(const QString& tabla, const QString& columna, const QString& empresa, const QString& codigo)
{
    Sentencia_ligada s;
    // Table and column names cannot be bound as parameters, so they are joined into the text; they
    // must come from the literals in Busca_Producto, not from user input.
    s.agrega(QStringLiteral("Select CODIGO_PRODUCTO From ") + tabla);
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA = ") + s.texto_ligado(empresa));
    s.agrega(QStringLiteral("   And ") + columna + QStringLiteral("  = ") + s.texto_ligado(codigo));
    s.agrega(QStringLiteral(" Order By CODIGO_PRODUCTO"));
    return s.valor_unico();
}

QString Unidad_de_uso(const QString& empresa, const QString& producto, const QString& uso)
{
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select CODIGO_UM"));
    s.agrega(QStringLiteral("  From IN_PRODUCTO_UM_FUNCION"));
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA  = ") + s.texto_ligado(empresa));
    s.agrega(QStringLiteral("   And CODIGO_PRODUCTO = ") + s.texto_ligado(producto));
    s.agrega(QStringLiteral("   And USO_UM          = ") + s.texto_ligado(uso));
    return s.valor_unico().trimmed();
}

// A product's only unit; empty with none or several.
QString Unidad_unica(const QString& empresa, const QString& producto)
{
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select CODIGO_UM"));
    s.agrega(QStringLiteral("  From IN_PRODUCTO_UM"));
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA  = ") + s.texto_ligado(empresa));
    s.agrega(QStringLiteral("   And CODIGO_PRODUCTO = ") + s.texto_ligado(producto));
    Resultado rs;
    // The row count has to be checked here, because valor_unico would hand back one unit even when
    // the product has several.
    return s.lee(rs) == Lectura::Filas && rs.filas() == 1 ? Valor_campo(rs, 1).trimmed() : QString();
}

// The keypad's character for the key, or QChar() for any other key.
QChar Tecla_del_teclado_numerico(const QKeyEvent& evento)
{
    // The modifier tells the keypad from the digit row above the letters, whose keys give a null
    // character here. With Num Lock off the keypad sends keys such as Home, which are refused
    // further down.
    if (!(evento.modifiers() & Qt::KeypadModifier))
        return QChar();
    const int tecla = evento.key();
    // Qt's digit keys are consecutive: Key_7 minus Key_0 is 7, which added to '0' gives '7'.
    if (tecla >= Qt::Key_0 && tecla <= Qt::Key_9)
        return QChar(u'0' + (tecla - Qt::Key_0));
    // The keypad's decimal key gives "," or "." by keyboard layout; it always types the point.
    if (tecla == Qt::Key_Period || tecla == Qt::Key_Comma)
        return QLatin1Char('.');
    return QChar();
}

} // namespace

// Returns the product code, or an empty string after an error message, in which case descripcion,
// unidad and cantidad keep what the caller had in them. codigo itself may come back changed by
// Texto_SQL.
QString Busca_Producto(const QString& empresa, QString& codigo, const QString& uso, QString& descripcion,
                       QString& unidad, QString& cantidad)
{
    Sentencia_ligada parametro;
    parametro.agrega(QStringLiteral("Select CODIGO_UTILIZA"));
    parametro.agrega(QStringLiteral("  From IN_PARAMETRO"));
    parametro.agrega(QStringLiteral(" Where CODIGO_EMPRESA = ") + parametro.texto_ligado(empresa));
    const QString utiliza = parametro.valor_unico().trimmed();

    // S searches by product code and B by bar code; any other value, a company without a parameter
    // row included, searches by the supplier's code.
    const QString columna = utiliza == QLatin1String("S")   ? QStringLiteral("CODIGO_PRODUCTO")
                            : utiliza == QLatin1String("B") ? QStringLiteral("CODIGO_BARRAS")
                                                            : QStringLiteral("COD_PRODUCTO_PROVEEDOR");
    // An apostrophe in the caller's code is replaced, after its warning, once.
    Texto_SQL(codigo);
    QString producto = Producto_por(QStringLiteral("IN_PRODUCTO"), columna, empresa, codigo);
    // With S the product table is the sole source. The others go on to the supplier table with the
    // same column, and B tries the secondary bar codes last. Each step runs only if the earlier
    // ones found nothing, so the product's own code takes precedence.
    if (producto.isEmpty() && utiliza != QLatin1String("S"))
        producto = Producto_por(QStringLiteral("IN_PRODUCTO_PROVEEDOR"), columna, empresa, codigo);
    if (producto.isEmpty() && utiliza == QLatin1String("B"))
        producto = Producto_por(QStringLiteral("IN_PRODUCTO_SUBCODIGO"), QStringLiteral("SUBCODIGO_BARRAS"), empresa,
                                codigo);
    if (producto.isEmpty()) {
        Mensaje_error(QStringLiteral("No se puede encontrar el producto relacionado a: ") + codigo
                      + QStringLiteral(", INGRESE OTRO CODIGO."));
        return QString();
    }

    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select DESCRIPCION_PRODUCTO"));
    s.agrega(QStringLiteral("  From IN_PRODUCTO"));
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA  = ") + s.texto_ligado(empresa));
    s.agrega(QStringLiteral("   And CODIGO_PRODUCTO = ") + s.texto_ligado(producto));
    descripcion = s.valor_unico();

    // The unit for the requested use comes first, then INVT if the use starts with INV, then the
    // product's single unit. For example, "INVE" without a unit of its own tries "INVT", while a
    // use such as "VTA" goes straight to the single unit. unidad can still end up empty if the
    // product has none or several.
    unidad = Unidad_de_uso(empresa, producto, uso);
    if (unidad.isEmpty() && uso.left(3) == QLatin1String("INV"))
        unidad = Unidad_de_uso(empresa, producto, QStringLiteral("INVT"));
    if (unidad.isEmpty())
        unidad = Unidad_unica(empresa, producto);
    cantidad = QStringLiteral("1");
    // The queries above bind the code exactly as the table gave it; blanks are cut just for the
    // caller.
    return producto.trimmed();
}

// C asks for the decimals of quantities and any other tipo for those of prices. An unknown
// product, or a type without a row, gives "5", the most Teclado_Numerico allows for.
QString Decimales_Producto(const QString& empresa, const QString& producto, const QString& tipo)
{
    Sentencia_ligada deProducto;
    deProducto.agrega(QStringLiteral("Select CODIGO_TIPO_PROD"));
    deProducto.agrega(QStringLiteral("  From IN_PRODUCTO"));
    deProducto.agrega(QStringLiteral(" Where CODIGO_EMPRESA  = ") + deProducto.texto_ligado(empresa));
    deProducto.agrega(QStringLiteral("   And CODIGO_PRODUCTO = ") + deProducto.texto_ligado(producto));
    const QString tipoProducto = deProducto.valor_unico();
    if (tipoProducto.isEmpty())
        return QStringLiteral("5");

    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select DECIMAL_EN_CANTIDAD, DECIMAL_EN_PRECIO"));
    s.agrega(QStringLiteral("  From IN_TIPO_PRODUCTO"));
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA   = ") + s.texto_ligado(empresa));
    s.agrega(QStringLiteral("   And CODIGO_TIPO_PROD = ") + s.texto_ligado(tipoProducto));
    Resultado rs;
    if (s.lee(rs) != Lectura::Filas)
        return QStringLiteral("5");
    return Valor_campo(rs, tipo == QLatin1String("C") ? 1 : 2);
}

// The outcome is in manejada, as the return value is 0 on every path. A key with Shift, Ctrl, Alt
// or Meta returns before anything changes, so manejada keeps the caller's value.
int Teclado_Numerico(const QKeyEvent& evento, QLineEdit* caja, bool& primeraTecla, bool& manejada,
                     const QString& empresa, const QString& producto, QString& decimales)
{
    if (evento.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    // Queried while the caller's string is empty and reused for later keys, so the caller must
    // empty it when the product changes.
    if (decimales.isEmpty())
        decimales = Decimales_Producto(empresa, producto, QStringLiteral("C"));
    // The formula below starts from 16, which is 10 digits, the point and 5 decimals. With d = 2
    // it gives 16 - 0 - 3 = 13, that is 10 + 1 + 2; with d = 0 it gives 16 - 1 - 5 = 10, with no
    // room for a point.
    const int d = decimales.toInt();
    // Ten integer digits, and the point with the decimals when there are any.
    if (caja)
        caja->setMaxLength(16 - (d == 0 ? 1 : 0) - (5 - d));

    QChar caracter = Tecla_del_teclado_numerico(evento);
    if (caracter.isNull() || !caja) {
        manejada = false;
        return 0;
    }
    // The first accepted key replaces the value shown and later ones add to it. Keys refused above
    // do not use up the flag.
    if (primeraTecla) {
        caja->setText(QString());
        primeraTecla = false;
    }
    caja->end(false);
    // Runs on the text before the new character is added. If caracter is null afterwards nothing
    // is typed, yet the key still counts as handled.
    Valida_numero(caja, caracter, d);
    if (!caracter.isNull())
        caja->setText(caja->text() + caracter);
    caja->end(false);
    manejada = true;
    return 0;
}
