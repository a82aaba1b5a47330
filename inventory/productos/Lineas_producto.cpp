/*
 * Reads, checks and writes as SQL the lists that hang from a product: its units of measure, its
 * suppliers and its associated products. For each list, the rows read become line structures,
 * filled by position from the columns of the Select; a validation returns an empty text or the
 * first refusal, with its cell counted from 0; and the statement builders return SQL text without
 * running it. The builders check nothing themselves, so validation belongs before them. The
 * inserts update rows that already exist but never remove any, which is left to the separate
 * delete statements.
 */
#include "Lineas_producto.h"

#include "Filas_SQL.h"
#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Numeros.h"
#include "Resultado.h"
#include "Sesion.h"

namespace {
const QString FALTA = QStringLiteral("No puede dejar de ingresar valor en: ");

// The values go in as literals because the result is joined to statements handed over as plain
// text. It ends without a terminator so that another condition can follow, as the deletion of one
// supplier does.
QString Condicion_producto(const QString& empresa, const QString& producto)
{
    return QStringLiteral(" Where CODIGO_EMPRESA  = %1\r   And CODIGO_PRODUCTO = %2").arg(Texto_SQL(empresa), Texto_SQL(producto));
}

// The rows of a statement of the company and the product ($1, $2), as the programs show them.
QList<QStringList> Filas(const QString& sentencia, const QString& empresa, const QString& producto)
{
    return Lee_filas(Sentencia_ligada{sentencia, {empresa, producto}}, Texto_fila::Pantalla);
}

// Compares by value once the thousands commas are gone, so "0", "0.00" and "0,000" are all zero. A
// text that is not a number is not zero.
bool Es_cero(const QString& numero)
{
    const QString n = QString(numero).remove(QLatin1Char(','));
    return Es_numero(n) && Compara_decimal(n, QStringLiteral("0")) == 0;
}
} // namespace

// --- Units of measure ---------------------------------------------------------------------------

bool LineaUM::vacia() const
{
    // Blanks count as empty, so the five-blank use of "no function" does not by itself make a line
    // worth saving.
    for (const QString* c : {&codigo, &descripcion, &corta, &factor, &estado, &uso})
        if (!c->trimmed().isEmpty())
            return false;
    return true;
}

// The codes are padded to five characters, the width Lee_unidades gives the stored use with rpad,
// so a stored use and its list entry are the same text. Valida_unidades compares them trimmed.
QList<QPair<QString, QString>> Usos_UM()
{
    return {{QStringLiteral("     "), QStringLiteral("Ninguna función asociada")},
            {QStringLiteral("INVC "), QStringLiteral("Compras de mercadería")},
            {QStringLiteral("INVE "), QStringLiteral("Entradas a inventario")},
            {QStringLiteral("INVS "), QStringLiteral("Salidas de inventario")},
            {QStringLiteral("INVT "), QStringLiteral("Todas las transacciones de inventario")},
            {QStringLiteral("FACT "), QStringLiteral("Todas las transacciones de facturación")},
            {QStringLiteral("FACD "), QStringLiteral("Devolución de mercadería")}};
}

LineaUM Unidad_stock(const QString& empresa)
{
    // The double value(0) gives an empty text when the company has no row of parameters. The line
    // then has no code but is not empty, so Valida_unidades refuses it at column 0 instead of
    // skipping it.
    const QString codigo =
        Lee_filas(Sentencia_ligada{QStringLiteral("Select UNIDAD_MEDIDA_ST From IN_PARAMETRO Where CODIGO_EMPRESA = $1"), {empresa}})
            .value(0)
            .value(0);
    return LineaUM{codigo.trimmed(), QStringLiteral("Unidad Stock"), QStringLiteral("Stock"), QStringLiteral("1"),
                   QStringLiteral("A"), QStringLiteral("     ")};
}

QList<LineaUM> Lee_unidades(const QString& empresa, const QString& producto)
{
    QList<LineaUM> lineas;
    // The use comes from a subquery and not a join, so a unit without one still gives its line. It
    // must yield one row at most: a unit with two uses would make the whole statement fail.
    for (const QStringList& f : Filas(QStringLiteral("Select rtrim(U.CODIGO_UM), U.DESCRIPCION_UM, U.DESCRIPCION_CORTA_UM,"
                                                     " U.FACTOR_CONVERSION, U.ESTADO_UM, (Select rpad(UF.USO_UM, 5)"
                                                     " From IN_PRODUCTO_UM_FUNCION UF Where UF.CODIGO_EMPRESA = U.CODIGO_EMPRESA"
                                                     " And UF.CODIGO_PRODUCTO = U.CODIGO_PRODUCTO And UF.CODIGO_UM = U.CODIGO_UM)"
                                                     " From IN_PRODUCTO_UM U Where U.CODIGO_EMPRESA = $1 And U.CODIGO_PRODUCTO = $2"),
                                      empresa, producto))
        lineas << LineaUM{f.at(0), f.at(1), f.at(2), f.at(3), f.at(4), f.at(5)};
    return lineas;
}

// Stops at the first refusal. Empty lines are skipped but keep their place in the count, so the
// cell still matches the line on screen.
QString Valida_unidades(const QList<LineaUM>& lineas, Celda_error* celda)
{
    // Titles and required values share the column number as index. Column 2, the short
    // description, may stay empty: it has no title here and a null pointer below.
    static const QStringList titulos = {QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIPCIÓN"), QString(),
                                        QStringLiteral("FACTOR CONVERSIÓN"), QStringLiteral("ESTADO")};
    auto marca = [celda](int fila, int columna) {
        if (celda)
            *celda = Celda_error{fila, columna};
    };
    QMap<QString, int> usos;
    for (int f = 0; f < lineas.size(); ++f) {
        const LineaUM& l = lineas.at(f);
        if (l.vacia())
            continue;
        const QList<const QString*> requeridas = {&l.codigo, &l.descripcion, nullptr, &l.factor, &l.estado};
        for (int c = 0; c < requeridas.size(); ++c)
            if (requeridas.at(c) && requeridas.at(c)->trimmed().isEmpty()) {
                marca(f, c);
                return FALTA + titulos.at(c);
            }
        // The factor has already been found not blank, so this refuses a typed zero such as
        // "0.00".
        if (Es_cero(l.factor)) {
            marca(f, 3);
            return QStringLiteral("Ingrese un valor mayor a CERO (0)");
        }
        const QString uso = l.uso.trimmed();
        if (uso.isEmpty())
            continue;
        if (usos.contains(uso)) {
            marca(f, 5);
            // Starts as the bare code, so that a use outside the list of Usos_UM still shows
            // something in the message.
            QString texto = uso;
            for (const auto& [codigo, descripcion] : Usos_UM())
                if (codigo.trimmed() == uso)
                    texto = descripcion;
            return QStringLiteral("La función \"%1\" está asignada a las unidades %2 y %3; cada función puede tener una sola unidad por omisión")
                .arg(texto, lineas.at(usos.value(uso)).codigo.trimmed(), l.codigo.trimmed());
        }
        usos.insert(uso, f);
    }
    return {};
}

// Clears the uses of all the product's units. It belongs before Sentencias_unidades, whose inserts
// of uses have no conflict clause and write only what the lines now carry.
QString Sentencia_elimina_usos(const QString& empresa, const QString& producto)
{
    return QStringLiteral("Delete From IN_PRODUCTO_UM_FUNCION\r") + Condicion_producto(empresa, producto);
}

QStringList Sentencias_unidades(const QString& empresa, const QString& producto, const QList<LineaUM>& lineas)
{
    QStringList s;
    for (const LineaUM& l : lineas) {
        if (l.vacia())
            continue;
        // All seven values go in through a single arg() call, so a "%1" typed in a description
        // stays as text and is not filled in again. On a conflict only the descriptions, the
        // factor and the state change.
        s << QStringLiteral("Insert Into IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM,"
                            " DESCRIPCION_CORTA_UM, FACTOR_CONVERSION, ESTADO_UM)\r"
                            "Values (%1, %2, %3, %4, %5, %6, %7)\r"
                            "On Conflict On Constraint PK_IN_PRODUCTO_UM Do Update\r"
                            "   Set DESCRIPCION_UM = Excluded.DESCRIPCION_UM, DESCRIPCION_CORTA_UM = Excluded.DESCRIPCION_CORTA_UM,"
                            " FACTOR_CONVERSION = Excluded.FACTOR_CONVERSION, ESTADO_UM = Excluded.ESTADO_UM")
                 .arg(Texto_SQL(empresa), Texto_SQL(producto), Texto_SQL(l.codigo.trimmed()), Texto_SQL(l.descripcion),
                      Texto_SQL(l.corta), Numero_SQL(l.factor), Texto_SQL(l.estado.trimmed()));
        // A line without a use writes no row here, which is how a use is taken away once the old
        // ones have been deleted.
        if (!l.uso.trimmed().isEmpty())
            s << QStringLiteral("Insert Into IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM)\r"
                                "Values (%1, %2, %3, %4)")
                     .arg(Texto_SQL(empresa), Texto_SQL(producto), Texto_SQL(l.codigo.trimmed()), Texto_SQL(l.uso));
    }
    return s;
}

// --- Suppliers ----------------------------------------------------------------------------------

bool Mismo_proveedor(const QString& a, const QString& b)
{
    const QString x = a.trimmed(), y = b.trimmed();
    // Two numbers are compared by value, so "7" and "007" are the same supplier; if either is not
    // a number, the trimmed texts must be equal.
    if (Es_numero(x) && Es_numero(y))
        return Compara_decimal(x, y) == 0;
    return x == y;
}

// Returns an empty text when the supplier can be added. `repetida` is set only when the code is
// already among the columns and `descripcion` only on success; otherwise both keep what the caller
// put in them, and either may be null.
QString Verifica_proveedor(const QString& empresa, const QString& codigo, const QStringList& columnas,
                           QString* descripcion, int* repetida)
{
    static const QString NO_EXISTE = QStringLiteral(
        "El proveedor que desea agregar NO EXISTE, utilice DblClick para visualizar la lista de proveedores");
    const QString numero = codigo.trimmed();
    // toLongLong refuses "12.5", letters and numbers too large for 64 bits, but it accepts a sign,
    // so signs are turned away separately.
    bool esEntero = false;
    numero.toLongLong(&esEntero);
    if (numero.isEmpty() || !esEntero || numero.startsWith(QLatin1Char('-')) || numero.startsWith(QLatin1Char('+')))
        return NO_EXISTE;
    // The row decides, not its short description (which may be empty).
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select coalesce(DESCRIPCION_CORTA_PROVEEDOR, '') From GN_PROVEEDOR Where CODIGO_EMPRESA = ")
             + s.texto_ligado(empresa) + QStringLiteral(" And CODIGO_PROVEEDOR = ") + s.numero_ligado(numero));
    Resultado rs;
    // A failed reading gets the same answer as a supplier with no row: neither may be added.
    if (s.lee(rs) != Lectura::Filas)
        return NO_EXISTE;
    // Every code received counts as taken; a column marked for deletion cannot be told apart here,
    // as only the codes arrive.
    for (int i = 0; i < columnas.size(); ++i)
        if (Mismo_proveedor(columnas.at(i), numero)) {
            if (repetida)
                *repetida = i;
            return QStringLiteral("El proveedor que desea agregar ya existe, cambie los valores relacionados o eliminelo");
        }
    if (descripcion)
        *descripcion = rs.texto(1).trimmed();
    return {};
}

QList<ColumnaProveedor> Lee_proveedores(const QString& empresa, const QString& producto)
{
    QList<ColumnaProveedor> columnas;
    // The Select follows the order of the structure's fields, which is also the row order that
    // Valida_proveedores uses (6, 7 and 9), so a new field has to be placed in all of them alike.
    // The join leaves out a link whose supplier has no row in GN_PROVEEDOR.
    for (const QStringList& f :
         Filas(QStringLiteral("Select PP.CODIGO_PROVEEDOR, P.DESCRIPCION_CORTA_PROVEEDOR, PP.MINIMO_COMPRA, PP.MULTIPLO_COMPRA,"
                              " PP.CODIGO_BARRAS, PP.COD_PRODUCTO_PROVEEDOR, PP.TPO_TIEMPO_ENTREGA, PP.TIEMPO_ENTREGA,"
                              " PP.FECHA_ULTIMA_COMPRA, PP.RELACION_VIGENTE From IN_PRODUCTO_PROVEEDOR PP"
                              " Join GN_PROVEEDOR P On P.CODIGO_EMPRESA = PP.CODIGO_EMPRESA And P.CODIGO_PROVEEDOR = PP.CODIGO_PROVEEDOR"
                              " Where PP.CODIGO_EMPRESA = $1 And PP.CODIGO_PRODUCTO = $2"),
               empresa, producto))
        columnas << ColumnaProveedor{f.at(0), f.at(1), f.at(2), f.at(3), f.at(4), f.at(5), f.at(6), f.at(7), f.at(8), f.at(9)};
    return columnas;
}

QString Valida_proveedores(const QList<ColumnaProveedor>& columnas, Celda_error* celda)
{
    for (int c = 0; c < columnas.size(); ++c) {
        const ColumnaProveedor& p = columnas.at(c);
        // A supplier marked for deletion will not be written, so its blanks do not stop the save.
        if (p.eliminar)
            continue;
        // This grid lies on its side: each supplier is a column and each field a row. A second
        // supplier without a delivery time gives the cell at row 7, column 1, and the message ends
        // with the supplier's code.
        const QList<QPair<const QString*, int>> requeridas = {{&p.tipoTiempo, 6}, {&p.tiempo, 7}, {&p.relacion, 9}};
        for (const auto& [valor, fila] : requeridas)
            if (valor->trimmed().isEmpty()) {
                if (celda)
                    *celda = Celda_error{fila, c};
                return FALTA + p.codigo.trimmed().toUpper();
            }
    }
    return {};
}

QStringList Sentencias_elimina_proveedores(int modo, const QString& empresa, const QString& producto,
                                           const QList<ColumnaProveedor>& columnas)
{
    const QString base = QStringLiteral("Delete From IN_PRODUCTO_PROVEEDOR\r") + Condicion_producto(empresa, producto);
    // Mode 2 takes out all the product's suppliers with one statement, whatever their marks. In
    // other modes each marked one gets its own: marking only supplier 15 gives a single Delete
    // ending in its code, and no marks give an empty list.
    if (modo == 2)
        return {base};
    QStringList s;
    for (const ColumnaProveedor& p : columnas)
        if (p.eliminar)
            s << base + QStringLiteral("\r   And CODIGO_PROVEEDOR = ") + Numero_SQL(p.codigo.trimmed());
    return s;
}

QStringList Sentencias_proveedores(const QString& empresa, const QString& producto, const QList<ColumnaProveedor>& columnas)
{
    QStringList s;
    for (const ColumnaProveedor& p : columnas) {
        if (p.eliminar)
            continue;
        // The date of the last purchase is read and shown but is not among these columns, so the
        // update leaves the stored one alone.
        s << QStringLiteral("Insert Into IN_PRODUCTO_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_PROVEEDOR, MINIMO_COMPRA,"
                            " MULTIPLO_COMPRA, CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR, TPO_TIEMPO_ENTREGA, TIEMPO_ENTREGA,"
                            " RELACION_VIGENTE)\r"
                            "Values (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10)\r"
                            "On Conflict On Constraint PK_IN_PRODUCTO_PROVEEDOR Do Update\r"
                            "   Set MINIMO_COMPRA = Excluded.MINIMO_COMPRA, MULTIPLO_COMPRA = Excluded.MULTIPLO_COMPRA,"
                            " CODIGO_BARRAS = Excluded.CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR = Excluded.COD_PRODUCTO_PROVEEDOR,"
                            " TPO_TIEMPO_ENTREGA = Excluded.TPO_TIEMPO_ENTREGA, TIEMPO_ENTREGA = Excluded.TIEMPO_ENTREGA,"
                            " RELACION_VIGENTE = Excluded.RELACION_VIGENTE")
                 .arg(Texto_SQL(empresa), Texto_SQL(producto), Numero_SQL(p.codigo.trimmed()), Numero_SQL(p.minimo),
                      Numero_SQL(p.multiplo), Texto_SQL(p.barras), Texto_SQL(p.codigoProveedor),
                      Texto_SQL(p.tipoTiempo.trimmed()), Numero_SQL(p.tiempo))
                 .arg(Numero_SQL(p.relacion.trimmed()));
    }
    return s;
}

// --- Associated products ------------------------------------------------------------------------

bool LineaAsociado::vacia() const
{
    // A line with just a unit or a quantity is not empty, so Valida_asociados refuses it for its
    // missing code instead of letting it vanish.
    return codigo.trimmed().isEmpty() && um.trimmed().isEmpty() && cantidad.trimmed().isEmpty();
}

QStringList Unidades_asociado(const QString& empresa, const QString& producto)
{
    QStringList items;
    for (const QStringList& f : Filas(QStringLiteral("Select rtrim(CODIGO_UM), DESCRIPCION_UM From IN_PRODUCTO_UM"
                                                     " Where CODIGO_EMPRESA = $1 And CODIGO_PRODUCTO = $2"),
                                      empresa, producto))
        items << f.at(0) + QStringLiteral(": ") + f.at(1);
    // Added after the stored units, so the list has an entry even for a product without any. Its
    // code is blank and trims to no unit, which the validation accepts.
    items << QStringLiteral("     : Sin UM asociada");
    return items;
}

int Decimales_cantidad(const QString& empresa, const QString& producto)
{
    // Gives 0 decimals when the product or its type is not found, or when the value is not a whole
    // number.
    return Filas(QStringLiteral("Select T.DECIMAL_EN_CANTIDAD From IN_PRODUCTO P Join IN_TIPO_PRODUCTO T"
                                " On T.CODIGO_EMPRESA = P.CODIGO_EMPRESA And T.CODIGO_TIPO_PROD = P.CODIGO_TIPO_PROD"
                                " Where P.CODIGO_EMPRESA = $1 And P.CODIGO_PRODUCTO = $2"),
                 empresa, producto)
        .value(0)
        .value(0)
        .toInt();
}

QList<LineaAsociado> Lee_asociados(const QString& empresa, const QString& producto)
{
    QList<LineaAsociado> lineas;
    // Associations with a product that is not active, or that has no row, are left out of the
    // list, though their rows stay stored.
    for (const QStringList& f : Filas(QStringLiteral("Select rtrim(A.PRODUCTO_ASOCIADO), rtrim(A.CODIGO_UM), A.CANTIDAD_ASOCIADA"
                                                     " From IN_PRODUCTO_ASOCIADO A Join IN_PRODUCTO P"
                                                     " On P.CODIGO_EMPRESA = A.CODIGO_EMPRESA And P.CODIGO_PRODUCTO = A.PRODUCTO_ASOCIADO"
                                                     " Where A.CODIGO_EMPRESA = $1 And A.CODIGO_PRODUCTO = $2"
                                                     " And P.ESTADO_PRODUCTO = 'A'"),
                                      empresa, producto))
        lineas << LineaAsociado{f.at(0), f.at(1), f.at(2)};
    return lineas;
}

// Per line, the checks that need only the list come first and the queries last, so a missing, own
// or repeated code is refused without asking the database about that line.
QString Valida_asociados(const QString& empresa, const QString& producto, const QList<LineaAsociado>& lineas,
                         Celda_error* celda)
{
    auto marca = [celda](int fila, int columna) {
        if (celda)
            *celda = Celda_error{fila, columna};
    };
    QMap<QString, int> vistos;
    for (int f = 0; f < lineas.size(); ++f) {
        const LineaAsociado& l = lineas.at(f);
        if (l.vacia())
            continue;
        const QString codigo = l.codigo.trimmed();
        if (codigo.isEmpty()) {
            marca(f, 0);
            return FALTA + QStringLiteral("CÓDIGO");
        }
        if (codigo == producto.trimmed()) {
            marca(f, 0);
            return QStringLiteral("Línea %1: un producto no puede ser asociado de sí mismo").arg(f + 1);
        }
        if (vistos.contains(codigo)) {
            marca(f, 0);
            return QStringLiteral("Línea %1: el producto %2 ya está asociado en la línea %3").arg(f + 1).arg(codigo).arg(vistos.value(codigo) + 1);
        }
        vistos.insert(codigo, f);
        if (Filas(QStringLiteral("Select 1 From IN_PRODUCTO Where CODIGO_EMPRESA = $1 And CODIGO_PRODUCTO = $2"), empresa, codigo)
                .isEmpty()) {
            marca(f, 0);
            return QStringLiteral("Línea %1: no existe el producto %2 en la empresa").arg(f + 1).arg(codigo);
        }
        const QString um = l.um.trimmed();
        // The unit has to belong to the associated product, not to the one on the form. An empty
        // unit is allowed and needs no query.
        if (!um.isEmpty()
            && Lee_filas(Sentencia_ligada{QStringLiteral("Select 1 From IN_PRODUCTO_UM Where CODIGO_EMPRESA = $1 And CODIGO_PRODUCTO = $2"
                                                         " And CODIGO_UM = $3"),
                                          {empresa, codigo, um}})
                   .isEmpty()) {
            marca(f, 2);
            return QStringLiteral("Línea %1: la unidad de medida %2 no es del producto %3").arg(f + 1).arg(um, codigo);
        }
    }
    return {};
}

// Removes every association of the product, including those Lee_asociados does not list because
// the other product is not active.
QString Sentencia_elimina_asociados(const QString& empresa, const QString& producto)
{
    return QStringLiteral("Delete From IN_PRODUCTO_ASOCIADO\r") + Condicion_producto(empresa, producto);
}

QStringList Sentencias_asociados(const QString& empresa, const QString& producto, const QList<LineaAsociado>& lineas)
{
    QStringList s;
    for (const LineaAsociado& l : lineas) {
        if (l.vacia())
            continue;
        // A quantity of 0 means "the quantity billed", as an empty one.
        const QString cantidad = l.cantidad.trimmed().isEmpty() || Es_cero(l.cantidad) ? QStringLiteral("Null")
                                                                                       : Numero_SQL(l.cantidad);
        // For an association already stored only the unit and the quantity are rewritten. One that
        // has left the list is not touched here; Sentencia_elimina_asociados is what removes it.
        s << QStringLiteral("Insert Into IN_PRODUCTO_ASOCIADO (CODIGO_EMPRESA, CODIGO_PRODUCTO, PRODUCTO_ASOCIADO, CODIGO_UM,"
                            " CANTIDAD_ASOCIADA)\r"
                            "Values (%1, %2, %3, %4, %5)\r"
                            "On Conflict On Constraint PK_IN_PRODUCTO_ASOCIADO Do Update\r"
                            "   Set CODIGO_UM = Excluded.CODIGO_UM, CANTIDAD_ASOCIADA = Excluded.CANTIDAD_ASOCIADA")
                 .arg(Texto_SQL(empresa), Texto_SQL(producto), Texto_SQL(l.codigo.trimmed()), Texto_SQL(l.um.trimmed()),
                      cantidad);
    }
    return s;
}

QString Descripcion_producto(const QString& empresa, const QString& producto)
{
    Resultado rs;
    // A failed reading, a missing product and a null description all give an empty text, so the
    // caller cannot tell them apart. The rows are looked at only after the statement has run well.
    if (!Sentencia_ligada{QStringLiteral("Select DESCRIPCION_PRODUCTO From IN_PRODUCTO Where CODIGO_EMPRESA = $1 And CODIGO_PRODUCTO = $2"),
                          {empresa, producto}, &rs}.ejecuta()
        || rs.filas() == 0 || rs.esNulo(1))
        return QString();
    return rs.texto(1);
}
