/*
 * Turns an entered line into a grid row and later tells which rows await saving. Putting a line
 * normally searches for a row with its key first, then either rewrites that row's quantity or
 * appends a row at the end; both paths finish by marking it. The marks live in the grid itself, so
 * collecting them needs no other state. The list's filter condition is built apart, without the
 * grid.
 */
#include "Lineas_documento.h"

#include "Grid.h"
#include "Manejo_Grid.h"
#include "Numeros.h"

QString Linea_Grid::Numero(const QString& texto)
{
    QString n = texto.trimmed();
    n.remove(QLatin1Char(','));
    // Commas go wherever they stand, so "1,5" reads as 15; text that still is not a number counts
    // as 0.
    return Es_numero(n) ? n : QStringLiteral("0");
}

int Linea_Grid::busca(const LineaActual& linea) const
{
    for (int fila = 1; fila <= grid_->filas(); ++fila) {
        if (grid_->texto(c_.producto, fila).trimmed() != linea.producto
            || grid_->texto(c_.unidad, fila).trimmed() != linea.unidad
            || (c_.ubicacion > 0 && grid_->texto(c_.ubicacion, fila).trimmed() != linea.ubicacion))
            continue;
        if (c_.bodega > 0 && grid_->texto(c_.bodega, fila).trimmed() != linea.bodega)
            continue;
        // The code before the first colon is what counts: "V1: Norte" matches V1.
        if (c_.vendedor > 0 && grid_->texto(c_.vendedor, fila).section(QLatin1Char(':'), 0, 0).trimmed() != linea.vendedor.trimmed())
            continue;
        return fila;
    }
    return 0;
}

int Linea_Grid::pon(const LineaActual& linea, const QString& descripcion, const QString& cantidad, int decimales,
                    bool reemplaza, bool* nueva, Acumulacion* acumulacion)
{
    // The key is not compared here: the last row put takes the quantity whatever product the line
    // holds.
    if (acumulacion && reemplaza && !acumulacion->acumula) {
        if (nueva)
            *nueva = false;
        const int ultima = acumulacion->ultima;
        if (ultima < 1 || ultima > grid_->filas())
            return 0;
        grid_->ponTexto(c_.cantidad, ultima, Numero(cantidad));
        marca(ultima);
        return ultima;
    }
    // Without accumulating, a plain entry skips the search, so an equal line gets a second row.
    int fila = acumulacion && !reemplaza && !acumulacion->acumula ? 0 : busca(linea);
    // Taken before the append: with 3 rows in the grid the new one will be 4.
    if (acumulacion && fila == 0)
        acumulacion->ultima = grid_->filas() + 1;
    else if (acumulacion)
        acumulacion->ultima = fila;
    if (nueva)
        *nueva = fila == 0;
    if (fila > 0) {
        QString valor = Numero(cantidad);
        // Both sides lose their commas first: a cell with "1,000" plus an entered 2 gives 1002.
        if (!reemplaza)
            valor = Suma_decimal(valor, Numero(grid_->texto(c_.cantidad, fila)));
        grid_->ponTexto(c_.cantidad, fila, valor);
        marca(fila);
        return fila;
    }
    Nueva_fila(grid_, false);
    fila = grid_->filas();
    grid_->ponTexto(c_.producto, fila, linea.producto);
    if (c_.descripcion > 0)
        grid_->ponTexto(c_.descripcion, fila, descripcion);
    grid_->ponTexto(c_.unidad, fila, linea.unidad);
    grid_->modelo()->ponDecimales(c_.cantidad, fila, decimales);
    grid_->ponTexto(c_.cantidad, fila, Numero(cantidad));
    if (c_.ubicacion > 0)
        grid_->ponTexto(c_.ubicacion, fila, linea.ubicacion);
    if (c_.bodega > 0)
        grid_->ponTexto(c_.bodega, fila, linea.bodega);
    if (c_.vendedor > 0)
        grid_->ponTexto(c_.vendedor, fila, linea.vendedor);
    marca(fila);
    return fila;
}

QList<int> Linea_Grid::marcadas() const
{
    QList<int> filas;
    for (int fila = 1; fila <= grid_->filas(); ++fila)
        if (grid_->texto(c_.graba, fila) == QLatin1String("*"))
            filas << fila;
    return filas;
}

void Linea_Grid::marca(int fila)
{
    grid_->ponTexto(c_.graba, fila, QStringLiteral("*"));
}

Condicion Condicion_documentos::condicion() const
{
    Condicion c;
    bool primera = true;
    for (const auto& [columna, codigo] : llaves) {
        // An empty selector compares with Null: nothing matches.
        const Condicion una = Condicion::igual(columna, codigo.isEmpty() ? QVariant() : QVariant(codigo));
        // The first test starts the chain, so nothing is joined to the default condition; without
        // selectors the state test stands alone.
        c = primera ? una : c.y(una);
        primera = false;
    }
    QList<QVariant> estados{QStringLiteral(" ")};
    if (pendientes)
        estados << QStringLiteral("P");
    if (autorizados)
        estados << QStringLiteral("A");
    for (const QString& letra : letras)
        estados << letra;
    const Condicion estado = Condicion::en(columnaEstado, estados);
    return primera ? estado : c.y(estado);
}
