/*
 * Saves a price list with its branches and the prices of one product, and reads back what the form
 * shows. Guarda_lista_precio holds the transaction and calls Graba_precios as its last step, so a
 * failed cell also undoes the header and branches. Graba_precios and Lee_precios pick the price or
 * the margin column by the same `margenes` flag, so a list is read from the column it was written
 * to. The copy through a rate works on scaled integers, which keeps binary fractions out of the
 * prices.
 */
#include "Precios_lista.h"

#include "Filas_SQL.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Sesion.h"
#include "Numeros.h"
#include "Valores_SQL.h"
#include "FUN_IN_PRODUCTO.h"
#include "Resultado.h"

namespace {
// A plain decimal text as an integer and its scale; no value for anything else.
std::optional<std::pair<__int128, int>> Escalado(const QString& texto)
{
    // Thousands commas go first: "1,250.75" becomes the integer 125075 with scale 2, and "40"
    // becomes 40 with scale 0. A negative text has no value here.
    const QString t = QString(texto).remove(QLatin1Char(',')).trimmed();
    if (!Es_numero(t) || t.startsWith(QLatin1Char('-')))
        return std::nullopt;
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    const QString digitos = punto < 0 ? t : t.left(punto) + t.mid(punto + 1);
    const int escala = punto < 0 ? 0 : static_cast<int>(t.size() - punto - 1);
    // Thirty digits fit in the 128-bit integer, whose limit is near 1.7 x 10^38, so the loop below
    // cannot overflow.
    if (digitos.size() > 30 || escala > 12)
        return std::nullopt;
    __int128 n = 0;
    for (const QChar c : digitos) {
        // Es_numero has accepted the text as a whole; this still refuses whatever is not a digit
        // once the first point is taken out.
        if (!c.isDigit())
            return std::nullopt;
        n = n * 10 + (c.unicode() - '0');
    }
    return std::pair{n, escala};
}

// Ten to the power `n`; 1 when `n` is zero or less. The type holds results up to n = 38.
__int128 Potencia10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The inverse of Escalado for n >= 0: writes the integer with its decimal point `escala` digits
// from the right, keeping trailing zeros, so 1250 with scale 2 gives "12.50".
QString Texto_escalado(__int128 n, int escala)
{
    QString digitos;
    // The body runs once even for 0, which must give the digit "0" and not an empty text.
    do {
        digitos.prepend(QChar(u'0' + static_cast<int>(n % 10)));
        n /= 10;
    } while (n > 0);
    if (escala == 0)
        return digitos;
    // Pads until at least one digit stands before the point: 5 with scale 2 grows to "005" and
    // gives "0.05".
    while (digitos.size() <= escala)
        digitos.prepend(QLatin1Char('0'));
    return digitos.left(digitos.size() - escala) + QLatin1Char('.') + digitos.right(escala);
}

// The text before the first ":", or the whole caption when it has none.
QString Codigo_titulo(const QString& titulo)
{
    return titulo.section(QLatin1Char(':'), 0, 0).trimmed();
}
} // namespace

// The comparison is exact, capitals included, and the leftmost match wins. Only the currency is
// trimmed here, as Codigo_titulo has already trimmed the caption's code.
int Columna_moneda(const QStringList& titulos, const QString& moneda)
{
    for (int i = 1; i < titulos.size(); ++i)
        if (Codigo_titulo(titulos[i]) == moneda.trimmed())
            return i;
    return -1;
}

// Keeps one result per base value, in the same order, so the caller can match the copy to the rows
// by index.
std::optional<QStringList> Copia_por_tasa(const QStringList& base, const QString& tasa, int decimales)
{
    const auto r = Escalado(tasa);
    // A zero rate is refused here because it would become the divisor below.
    if (!r || r->first == 0)
        return std::nullopt;
    QStringList copia;
    for (const QString& valor : base) {
        const auto v = Escalado(valor);
        // A value that cannot be read, or is negative, also gives an empty text, so one bad cell
        // does not stop the others.
        if (valor.trimmed().isEmpty() || !v) {
            copia << QString();
            continue;
        }
        // (v / 10^sv) / (r / 10^sr), scaled by 10^decimales, rounded half-up.
        const __int128 num = v->first * Potencia10(r->second + decimales);
        // With value "10.00", rate "7.5" and 2 decimals, num is 1000 x 10^3 = 1000000 and den is
        // 75 x 10^2 = 7500. The next line takes (2000000 + 7500) / 15000 = 133, written "1.33".
        // Adding den before dividing by 2 x den is what rounds a half upwards, since integer
        // division cuts off.
        const __int128 den = r->first * Potencia10(v->second);
        copia << Texto_escalado((2 * num + den) / (2 * den), decimales);
    }
    return copia;
}

// Goes column by column and stops at the first statement that fails. The statements before it have
// already run, so the caller must undo them through its transaction.
int Graba_precios(const GridPrecios& grid)
{
    const QString columnaValor = grid.margenes ? QStringLiteral("MARGEN_GANANCIA") : QStringLiteral("PRECIO_VENTA");
    const QString otraColumna = grid.margenes ? QStringLiteral("PRECIO_VENTA") : QStringLiteral("MARGEN_GANANCIA");
    for (int i = 0; i < grid.columnas.size(); ++i) {
        const ColumnaPrecio& columna = grid.columnas[i];
        if (columna.elimina) {
            // Every unit of the product at this level, shown or not.
            Sentencia_ligada s;
            s.agrega(QStringLiteral("DELETE FROM GN_LISTA_PRECIO_DET"));
            s.agrega(QStringLiteral(" WHERE CODIGO_EMPRESA = ") + s.valor(grid.empresa));
            s.agrega(QStringLiteral("   AND CODIGO_LISTA = ") + s.valor(grid.lista));
            s.agrega(QStringLiteral("   AND CODIGO_MONEDA = ") + s.valor(columna.moneda));
            s.agrega(QStringLiteral("   AND CODIGO_PRODUCTO = ") + s.valor(grid.producto));
            s.agrega(QStringLiteral("   AND CODIGO_NIVEL_PRECIO = ") + s.valor(grid.nivel));
            if (!s.ejecuta())
                return i;
            // The cells of a ticked column are not looked at, so nothing typed there is written
            // back after the delete.
            continue;
        }
        for (const CeldaPrecio& celda : columna.celdas) {
            // An empty cell counts as 0. Otherwise only the text before ":" is kept and its commas
            // are dropped, so "1,250.50" is saved as 1250.50.
            const QString valor = celda.valor.trimmed().isEmpty()
                                      ? QStringLiteral("0")
                                      : QString(celda.valor).section(QLatin1Char(':'), 0, 0).remove(QLatin1Char(',')).trimmed();
            // The comparison is by value, so "0.00" is skipped like "0". Skipping does not delete:
            // a row already stored for this unit stays as it was.
            if (grid.conservaCeros && Es_numero(valor) && Compara_decimal(valor, QStringLiteral("0")) == 0)
                continue;
            Sentencia_ligada s;
            // The six key columns identify one cell. The value column not in use is written as 0,
            // so a row saved here does not carry both a price and a margin.
            s.agrega_upsert(QStringLiteral("GN_LISTA_PRECIO_DET"),
                            {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("CODIGO_LISTA"), QStringLiteral("CODIGO_MONEDA"),
                             QStringLiteral("CODIGO_PRODUCTO"), QStringLiteral("CODIGO_UM"), QStringLiteral("CODIGO_NIVEL_PRECIO")},
                            {{QStringLiteral("CODIGO_EMPRESA"), grid.empresa},
                             {QStringLiteral("CODIGO_LISTA"), grid.lista},
                             {QStringLiteral("CODIGO_MONEDA"), columna.moneda},
                             {QStringLiteral("CODIGO_PRODUCTO"), grid.producto},
                             {QStringLiteral("CODIGO_UM"), celda.um},
                             {QStringLiteral("CODIGO_NIVEL_PRECIO"), grid.nivel},
                             {columnaValor, Numero_valor(valor)},
                             {otraColumna, QStringLiteral("0")}});
            if (!s.ejecuta())
                return i;
        }
    }
    return -1;
}

// `grid` may be null, and then only the header and the branches are saved. The result of the inner
// function decides whether the transaction is kept.
bool Guarda_lista_precio(const ListaPrecio& lista, int modo, const GridPrecios* grid, int* columnaFallida)
{
    // Set before any statement, so a failure in the branches or the header leaves -1 and is not
    // taken for a grid column.
    if (columnaFallida)
        *columnaFallida = -1;
    return En_transaccion([&] {
        Sentencia_ligada sucursales;
        // Runs in every mode: the branch rows are rebuilt from the ticked ones further down, which
        // is how an unticked branch disappears.
        sucursales.agrega(QStringLiteral("DELETE FROM GN_LISTA_PRECIO_SUCURSAL WHERE CODIGO_EMPRESA = ") + sucursales.valor(lista.empresa)
                          + QStringLiteral(" AND CODIGO_LISTA = ") + sucursales.valor(lista.codigo));
        if (!sucursales.ejecuta())
            return false;
        // Prices are removed as a whole only together with their list; in the other modes
        // Graba_precios touches just the cells it is given.
        if (modo == MODO_ELIMINAR) {
            Sentencia_ligada precios;
            precios.agrega(QStringLiteral("DELETE FROM GN_LISTA_PRECIO_DET WHERE CODIGO_EMPRESA = ") + precios.valor(lista.empresa)
                           + QStringLiteral(" AND CODIGO_LISTA = ") + precios.valor(lista.codigo));
            if (!precios.ejecuta())
                return false;
        }
        // The header goes after the deletes and before the inserts, so dependent rows are gone
        // when it is deleted and it is in place when new ones are written.
        if (!Ejecuta_ABC(QStringLiteral("GN_LISTA_PRECIO_ENC"), modo,
                         {{QStringLiteral("CODIGO_EMPRESA"), Texto_valor(lista.empresa)},
                          {QStringLiteral("CODIGO_LISTA"), Texto_valor(lista.codigo)},
                          {QStringLiteral("DESCRIPCION_LISTA"), Texto_valor(lista.descripcion, Apostrofes::Reemplaza)},
                          {QStringLiteral("FECHA_INI"), Fecha_valor(lista.fechaIni)},
                          {QStringLiteral("IVA_EN_PRECIO"), Texto_valor(lista.ivaEnPrecio)},
                          {QStringLiteral("VALOR_O_MARGEN"), Texto_valor(lista.valorOMargen)},
                          {QStringLiteral("ESTADO_LISTA"), Texto_valor(lista.estado)}}))
            return false;
        if (modo == MODO_ELIMINAR)
            return true;
        for (const QString& sucursal : lista.sucursales) {
            Sentencia_ligada s;
            s.agrega_upsert(QStringLiteral("GN_LISTA_PRECIO_SUCURSAL"),
                            {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("CODIGO_LISTA"), QStringLiteral("CODIGO_SUCURSAL")},
                            {{QStringLiteral("CODIGO_EMPRESA"), lista.empresa},
                             {QStringLiteral("CODIGO_LISTA"), lista.codigo},
                             {QStringLiteral("CODIGO_SUCURSAL"), sucursal}});
            if (!s.ejecuta()) {
                Mensaje_error(QStringLiteral("No se puede agregar la sucursal para esta lista de precios"));
                return false;
            }
        }
        if (!grid)
            return true;
        const int columna = Graba_precios(*grid);
        if (columnaFallida)
            *columnaFallida = columna;
        // A column index of 0 or more means a failure, so it answers false and the whole save is
        // taken back.
        return columna < 0;
    });
}

QList<QStringList> Sucursales_activas(const QString& empresa)
{
    return Lee_filas(Sentencia_ligada{QStringLiteral("Select CODIGO_SUCURSAL, NOMBRE_SUCURSAL From GN_SUCURSAL"
                                                     " Where CODIGO_EMPRESA = $1 And ESTADO_SUCURSAL = 'A' Order By CODIGO_SUCURSAL"),
                                      {empresa}});
}

QStringList Sucursales_lista(const QString& empresa, const QString& lista)
{
    return Primeras(Lee_filas(Sentencia_ligada{QStringLiteral("Select CODIGO_SUCURSAL From GN_LISTA_PRECIO_SUCURSAL"
                                                              " Where CODIGO_EMPRESA = $1 And CODIGO_LISTA = $2"),
                                               {empresa, lista}}));
}

// Each row begins with the unit code followed by ":", the same form as the captions Codigo_titulo
// reads.
QStringList Unidades_precio(const QString& empresa, const QString& producto)
{
    const int decimales = Decimales_Producto(empresa, producto, QStringLiteral("C")).toInt();
    // Two decimals give the mask "#########0.00"; none gives "#########0" without a point.
    const QString mascara = QStringLiteral("#########0") + (decimales > 0 ? QStringLiteral(".") + QString(decimales, QLatin1Char('0')) : QString());
    const Sentencia_ligada lectura{QStringLiteral("Select CODIGO_UM, DESCRIPCION_CORTA_UM, FACTOR_CONVERSION From IN_PRODUCTO_UM"
                                                  " Where CODIGO_EMPRESA = $1 And CODIGO_PRODUCTO = $2 And ESTADO_UM = 'A'"
                                                  " Order By CODIGO_UM"),
                                   {empresa, producto}};
    QStringList unidades;
    for (const QStringList& f : Lee_filas(lectura))
        unidades << f.at(0) + QStringLiteral(": ") + f.at(1) + QStringLiteral(" (") + Formato_numero(f.at(2), mascara) + QLatin1Char(')');
    return unidades;
}

QList<QStringList> Lee_precios(const GridPrecios& g)
{
    // Prices in currencies still active only.
    const QString columna = g.margenes ? QStringLiteral("MARGEN_GANANCIA") : QStringLiteral("PRECIO_VENTA");
    // A column name cannot be a bound value, so it goes into the text through %1; it is one of the
    // two constants above. The $ marks stay for the bound values. The join drops the prices of
    // currencies that are not active.
    return Lee_filas(Sentencia_ligada{
        QStringLiteral("Select D.CODIGO_MONEDA, D.CODIGO_UM, D.%1 From GN_LISTA_PRECIO_DET D Join GN_MONEDA M"
                       " On M.CODIGO_EMPRESA = D.CODIGO_EMPRESA And M.CODIGO_MONEDA = D.CODIGO_MONEDA And M.ESTADO_MONEDA = 'A'"
                       " Where D.CODIGO_EMPRESA = $1 And D.CODIGO_LISTA = $2 And D.CODIGO_PRODUCTO = $3"
                       " And D.CODIGO_NIVEL_PRECIO = $4 Order By D.CODIGO_MONEDA")
            .arg(columna),
        {g.empresa, g.lista, g.producto, g.nivel}});
}

// Both value(0) calls fall back to an empty result, so an unknown currency gives an empty text
// without a range check.
QString Descripcion_moneda(const QString& empresa, const QString& moneda)
{
    return Lee_filas(Sentencia_ligada{QStringLiteral("Select DESCRIPCION_CORTA_MONEDA From GN_MONEDA"
                                                     " Where CODIGO_EMPRESA = $1 And CODIGO_MONEDA = $2"),
                                      {empresa, moneda}})
        .value(0)
        .value(0);
}

// An unknown currency gives an empty text, for which Copia_por_tasa answers no value.
QString Tasa_moneda(const QString& empresa, const QString& moneda)
{
    return Lee_filas(Sentencia_ligada{QStringLiteral("Select TASA_EQUIVALENTE_A_BASE From GN_MONEDA"
                                                     " Where CODIGO_EMPRESA = $1 And CODIGO_MONEDA = $2"),
                                      {empresa, moneda}})
        .value(0)
        .value(0);
}

// False as well when the company has no row in IN_PARAMETRO. The answer fits
// GridPrecios::conservaCeros, which Graba_precios reads.
bool Conserva_ceros(const QString& empresa)
{
    return Lee_filas(Sentencia_ligada{QStringLiteral("Select CANT_BASE_DE_PRECIO From IN_PARAMETRO Where CODIGO_EMPRESA = $1"),
                                      {empresa}})
               .value(0)
               .value(0)
        == QLatin1String("S");
}

// One row is enough to answer, hence the Limit; prices in inactive currencies count too, unlike in
// Lee_precios.
bool Tiene_precios(const QString& empresa, const QString& lista)
{
    return Sentencia_ligada{QStringLiteral("Select 1 From GN_LISTA_PRECIO_DET Where CODIGO_EMPRESA = $1 And CODIGO_LISTA = $2 Limit 1"),
                            {empresa, lista}}
        .existe();
}
