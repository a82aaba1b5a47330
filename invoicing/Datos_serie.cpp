/*
 * Loads, checks, saves and deletes a document series and its number ranges. Lee_rangos turns the
 * stored rows into RangoSerie entries that also keep some values as they were read; after editing,
 * Graba_serie runs Valida_rangos and then Graba_pasos_serie inside one transaction, sending both
 * the new and the read values. The failing step comes back as a FalloSerie, a default one meaning
 * success. Authorisation number and date share one column, so reading and writing go through a
 * matching pair of unpacking and packing functions.
 */
#include "Datos_serie.h"

#include <QDir>

#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Sesion.h"
#include "Valores_SQL.h"

namespace {
// Appends the full three-part key of a series, so it must follow the From clause directly and come
// before any Order By or Limit. Leaving out one part would reach the ranges of other series.
void Condicion_serie(Sentencia_ligada& s, const QString& empresa, const QString& sucursal, const QString& serie)
{
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA  = ") + s.ligado(empresa));
    s.agrega(QStringLiteral("   And CODIGO_SUCURSAL = ") + s.ligado(sucursal));
    s.agrega(QStringLiteral("   And CODIGO_SERIE    = ") + s.ligado(serie));
}

// A grid number without its thousands commas; empty when blank.
QString Limpio(const QString& numero)
{
    // Works on a copy because remove() edits the string in place: " 1,250 " gives "1250" and the
    // caller's text stays as it was.
    return QString(numero).remove(QLatin1Char(',')).trimmed();
}

// "Ult. Corr" as stored: a blank cell or zero is Null (empty here).
QString Actual_guardado(const QString& actual)
{
    // Text that is not a number is returned as it stands rather than turned into Null, so that
    // Valida_rangos can still reject it.
    const QString n = Limpio(actual);
    bool ok = false;
    const qlonglong v = n.toLongLong(&ok);
    return n.isEmpty() || (ok && v == 0) ? QString() : n;
}

// Date characters 4 to 6, then 1 to 3, then 7 to 10: day first <-> month first.
QString Intercambia_dia_mes(const QString& fecha)
{
    // The same swap works both ways: "25/12/2024" gives "12/25/2024", and applying it again
    // restores the first. It counts positions, so it relies on two-digit days and months.
    return fecha.mid(3, 3) + fecha.left(3) + fecha.mid(6);
}

// Fails on blank text, decimals and values beyond 64 bits; valor is then 0, so callers have to
// test the result before using it.
bool Numero(const QString& texto, qlonglong& valor)
{
    bool ok = false;
    valor = Limpio(texto).toLongLong(&ok);
    return ok;
}

// Shows the message itself and returns the position to go to. The index is the place in the list,
// counted from 0, while columna is the grid column, counted from 1.
FalloSerie Falla(int indice, int columna, const QString& mensaje)
{
    Mensaje_error(mensaje);
    return {FalloSerie::Rango, indice, columna};
}
} // namespace

// A ticked row is not empty even when all its cells are blank, so it reaches validation and is
// stopped at its first column. The state, the row number and hayFila do not count.
bool RangoSerie::vacia() const
{
    return inicial.trimmed().isEmpty() && final.trimmed().isEmpty() && actual.trimmed().isEmpty()
           && alerta.trimmed().isEmpty() && autorizacion.trimmed().isEmpty() && fecha.trimmed().isEmpty()
           && fechaIngreso.trimmed().isEmpty() && usuarioIngreso.trimmed().isEmpty() && !marcada;
}

QString Titulo_columna_rango(int columna)
{
    // Columns count from 1, hence the subtraction: column 6 is "F.Autoriza". Any number outside 1
    // to 9 gives an empty title. The order must match the column numbers that Valida_rangos uses.
    static const char* const titulos[] = {"Inicial", "Final  ", "Ult. Corr", "Alerta ", "Autorización",
                                          "F.Autoriza", "F.Ingreso", "U.Ingreso", "GRABA"};
    return columna >= 1 && columna <= 9 ? QString::fromUtf8(titulos[columna - 1]) : QString();
}

// The date is stored day first whatever the session's pattern: with a month-first pattern, "A1"
// and "12/25/2024" become "A1 del: 25/12/2024". Desempaca_autorizacion looks for this exact
// separator, so the two must change together.
QString Empaca_autorizacion(const QString& numero, const QString& fecha, const QString& patron)
{
    const QString f = fecha.trimmed();
    return numero.trimmed() + QStringLiteral(" del: ") + (Dia_primero(patron) ? f : Intercambia_dia_mes(f));
}

void Desempaca_autorizacion(const QString& texto, const QString& patron, QString& numero, QString& fecha)
{
    const int del = texto.indexOf(QLatin1String(" del"));
    // Without " del" the whole text is the number, as the database counts it.
    numero = (del >= 0 ? texto.left(del) : texto).trimmed();
    // Cleared before the early returns, so a text without a usable date never leaves the caller's
    // previous one in place.
    fecha.clear();
    if (del < 0)
        return;
    // Two separators are accepted, with and without the colon, and the longer is tried first. In
    // "A1 del: 25/12/2024" it starts at 2, so the date starts at 2 + 6 = 8. With neither, the
    // number is kept and the date stays empty.
    int desde = texto.indexOf(QLatin1String(" del: "));
    if (desde >= 0)
        desde += 6;
    else if ((desde = texto.indexOf(QLatin1String(" del "))) >= 0)
        desde += 5;
    else
        return;
    // Dates written with dashes are brought to slashes, then swapped when the session shows the
    // month first.
    fecha = texto.mid(desde).trimmed().replace(QLatin1Char('-'), QLatin1Char('/'));
    if (!Dia_primero(patron))
        fecha = Intercambia_dia_mes(fecha);
}

QStringList Formatos_reporte(const QString& carpeta, const QString& prefijo)
{
    QStringList nombres;
    // An empty path would make QDir list the current working directory, so it returns no formats
    // instead.
    if (carpeta.isEmpty())
        return nombres;
    const QStringList archivos = QDir(carpeta).entryList({prefijo + QStringLiteral("*.rpt")}, QDir::Files | QDir::Readable,
                                                         QDir::Name | QDir::IgnoreCase);
    // Drops the four characters of ".rpt", leaving the bare name that Items_formato compares with
    // the saved one.
    for (const QString& a : archivos)
        nombres << a.left(a.size() - 4);
    return nombres;
}

QStringList Items_formato(const QStringList& formatos, const QString& guardado)
{
    // A saved format whose file is gone stays in the list with a notice, so the stored value can
    // still be shown and selected. Codigo_formato cuts at ": " to get the name back.
    QStringList items = formatos;
    const QString nombre = guardado.trimmed();
    if (!nombre.isEmpty() && !formatos.contains(nombre))
        items << nombre + QStringLiteral(": no se encuentra el archivo");
    return items;
}

QString Codigo_formato(const QString& item)
{
    const int dos = item.indexOf(QLatin1String(": "));
    return (dos >= 0 ? item.left(dos) : item).trimmed();
}

// Two passes: the first makes sure the required cells of all rows are filled, the second checks
// the numbers and compares rows. It stops at the first failure, which Falla has already shown to
// the user.
FalloSerie Valida_rangos(const QList<RangoSerie>& rangos)
{
    for (int i = 0; i < rangos.size(); ++i) {
        const RangoSerie& r = rangos.at(i);
        if (r.vacia())
            continue;
        // Held in grid column order, so celdas[columna - 1] is the cell of that column. Column 3,
        // the last number used, is left out of the loop below because it may be blank.
        const QString celdas[] = {r.inicial, r.final, r.actual, r.alerta, r.autorizacion, r.fecha};
        // An unchanged range is not written: a stored authorisation without a date does not stop the save.
        for (int columna : {1, 2, 4, 5, 6})
            if (celdas[columna - 1].trimmed().isEmpty() && (columna != 6 || r.marcada))
                return Falla(i, columna, QStringLiteral("No puede dejar de ingresar valor en: ")
                                             + Titulo_columna_rango(columna).toUpper());
        if (r.marcada && r.fecha.trimmed().size() != 10)
            return Falla(i, 6, QStringLiteral("Ingrese correctamente la fecha de autorización"));
    }
    for (int i = 0; i < rangos.size(); ++i) {
        const RangoSerie& r = rangos.at(i);
        if (r.vacia())
            continue;
        qlonglong ini = 0, fin = 0, act = 0;
        if (!Numero(r.inicial, ini) || !Numero(r.final, fin))
            return Falla(i, 1, QStringLiteral("Se detectó un valor no numérico en la secuencia %1.").arg(r.fila));
        if (ini > fin)
            return Falla(i, 1, QStringLiteral("El número inicial de la secuencia %1 es mayor que el final.").arg(r.fila));
        const QString actual = Actual_guardado(r.actual);
        // A blank or zero last number means none has been used and passes; otherwise it must lie
        // within the range, both ends included.
        if (!actual.isEmpty() && (!Numero(actual, act) || act < ini || act > fin))
            return Falla(i, 3, QStringLiteral("El último correlativo de la secuencia %1 está fuera de su rango.").arg(r.fila));
        // Comparing only with earlier rows covers each pair once.
        for (int j = 0; j < i; ++j) {
            const RangoSerie& o = rangos.at(j);
            qlonglong oIni = 0, oFin = 0;
            if (o.vacia() || !Numero(o.inicial, oIni) || !Numero(o.final, oFin))
                continue;
            // Two ranges overlap when each starts no later than the other ends. 1-100 and 100-200
            // collide on 100, while 1-100 and 101-200 pass.
            if (oIni <= fin && ini <= oFin)
                return Falla(i, 1, QStringLiteral("El rango de la secuencia %1 se traslapa con el de la secuencia %2.")
                                       .arg(o.fila)
                                       .arg(r.fila));
        }
    }
    return {};
}

QList<RangoSerie> Lee_rangos(const QString& empresa, const QString& sucursal, const QString& serie)
{
    QList<RangoSerie> rangos;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select NUMERO_INI"));
    s.agrega(QStringLiteral("     , NUMERO_FIN"));
    s.agrega(QStringLiteral("     , NUMERO_ACT"));
    s.agrega(QStringLiteral("     , AVISO_CANT_FALTA"));
    s.agrega(QStringLiteral("     , NUMERO_AUTORIZACION"));
    s.agrega(QStringLiteral("     , FECHA_CREACION::date"));
    s.agrega(QStringLiteral("     , USUARIO_CREACION"));
    s.agrega(QStringLiteral("     , ESTADO_CORRELATIVO"));
    s.agrega(QStringLiteral("  From GN_SERIE_CORRELATIVO"));
    Condicion_serie(s, empresa, sucursal, serie);
    s.agrega(QStringLiteral(" Order By SECUENCIA"));
    Resultado rs;
    // A read that fails and a series without ranges both give an empty list.
    if (s.lee(rs) != Lectura::Filas)
        return rangos;
    const QString patron = sesion().patronFecha;
    for (; !rs.eof(); rs.siguiente()) {
        RangoSerie r;
        // The row number is the position in SECUENCIA order, not the column itself.
        // Graba_pasos_serie sends it back as SECUENCIA, so the stored sequences have to run 1, 2,
        // 3 without gaps.
        r.fila = static_cast<int>(rangos.size()) + 1;
        // The field numbers follow the order of the Select above, counted from 1; a column added
        // in the middle shifts the later ones.
        r.inicial = Valor_campo(rs, 1);
        r.final = Valor_campo(rs, 2);
        r.actual = Valor_campo(rs, 3);
        r.alerta = Valor_campo(rs, 4);
        Desempaca_autorizacion(Valor_campo(rs, 5), patron, r.autorizacion, r.fecha);
        r.fechaIngreso = Valor_campo(rs, 6, true);
        r.usuarioIngreso = Valor_campo(rs, 7);
        const QString estado = Valor_campo(rs, 8).trimmed();
        // Only the first letter of the state is kept, and a blank one counts as 'P'.
        r.estado = estado.isEmpty() ? QLatin1Char('P') : estado.at(0);
        r.hayFila = true;
        // These copies must stay untouched while the row is edited: saving compares the last
        // number with its copy and sends all three along with the new values.
        r.actualLeido = r.actual;
        r.inicialLeido = Limpio(r.inicial);
        r.autorizacionLeida = r.autorizacion;
        rangos << r;
    }
    return rangos;
}

bool Tiene_rangos(const QString& empresa, const QString& sucursal, const QString& serie)
{
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select 1 From GN_SERIE_CORRELATIVO"));
    Condicion_serie(s, empresa, sucursal, serie);
    s.agrega(QStringLiteral(" Limit 1"));
    return s.valor_unico() == QLatin1String("1");
}

bool Elimina_rangos(const QString& empresa, const QString& sucursal, const QString& serie)
{
    // The ranges are the database's: its routine deletes them under the series' lock.
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Call gn_elimina_rangos_serie(codigo_empresa  => ") + s.ligado(empresa));
    s.agrega(QStringLiteral("                           , codigo_sucursal => ") + s.ligado(sucursal));
    s.agrega(QStringLiteral("                           , codigo_serie    => ") + s.ligado(serie) + QStringLiteral(")"));
    return s.ejecuta();
}

bool Elimina_rango(const QString& empresa, const QString& sucursal, const QString& serie, int secuencia)
{
    // One call: the range goes and the later ones move down, or nothing changes.
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Call gn_elimina_serie_correlativo(codigo_empresa  => ") + s.ligado(empresa));
    s.agrega(QStringLiteral("                                , codigo_sucursal => ") + s.ligado(sucursal));
    s.agrega(QStringLiteral("                                , codigo_serie    => ") + s.ligado(serie));
    s.agrega(QStringLiteral("                                , secuencia       => ")
             + s.numero_ligado(QString::number(secuencia)) + QStringLiteral(")"));
    return s.ejecuta();
}

FalloSerie Graba_serie(const DatosSerie& d, int modo)
{
    // Validation runs before the transaction opens, so its messages do not hold one open while the
    // user reads them. Deleting skips it, since the cell contents no longer matter.
    if (modo != MODO_ELIMINAR) {
        const FalloSerie f = Valida_rangos(d.rangos);
        if (!f.ok())
            return f;
    }
    FalloSerie fallo;
    // The lambda's result decides between commit and rollback, while fallo carries the detail of
    // the failing step out of it.
    const bool ok = En_transaccion([&] {
        fallo = Graba_pasos_serie(d, modo);
        return fallo.ok();
    });
    if (!ok && fallo.ok())
        fallo = {FalloSerie::Transaccion};   // BEGIN or COMMIT failed
    return fallo;
}

// Opens no transaction of its own, so a failure halfway is undone only if the caller runs it
// inside one, as Graba_serie does.
FalloSerie Graba_pasos_serie(const DatosSerie& d, int modo)
{
    const bool eliminando = modo == MODO_ELIMINAR;
    // Ranges go before their series when deleting; when saving, the series is written first and
    // its ranges after it.
    if (eliminando && !Elimina_rangos(d.empresa, d.sucursal, d.codigo))
        return {FalloSerie::Rangos};
    const auto modulo = [](bool s) -> QVariant { return s ? QStringLiteral("S") : QStringLiteral("N"); };
    // Switching a module off also blanks its format, and for MODULO_FA the number of detail lines,
    // whatever the screen still holds.
    const ParametrosABC serie{
        {QStringLiteral("CODIGO_EMPRESA"), Val(d.empresa)},
        {QStringLiteral("CODIGO_SUCURSAL"), Val(d.sucursal)},
        {QStringLiteral("CODIGO_SERIE"), Val(d.codigo)},
        {QStringLiteral("DESCRIPCION_SERIE"), Val(d.descripcion)},
        {QStringLiteral("TIPO_CORRELATIVO"), Val(d.tipo)},
        {QStringLiteral("MODULO_FA"), modulo(d.moduloFA)},
        {QStringLiteral("FORMATO_FA"), Val(d.moduloFA ? d.formatoFA : QString())},
        {QStringLiteral("CANTIDAD_DET_FACTURA"), Numero_valor(d.moduloFA ? d.lineas : QString())},
        {QStringLiteral("MODULO_CC"), modulo(d.moduloCC)},
        {QStringLiteral("FORMATO_CC"), Val(d.moduloCC ? d.formatoCC : QString())},
        {QStringLiteral("ESTADO_SERIE"), Val(d.estado)},
    };
    if (!Ejecuta_ABC(QStringLiteral("GN_SERIE"), modo, serie))
        return {FalloSerie::Serie};

    if (!eliminando) {
        const QString patron = sesion().patronFecha;
        for (int i = 0; i < d.rangos.size(); ++i) {
            const RangoSerie& r = d.rangos.at(i);
            // A closed range is never written; an unchanged one needs no writing.
            if (r.vacia() || !r.marcada || r.estado == QLatin1Char('C'))
                continue;
            const QString actual = Actual_guardado(r.actual);
            const QString leido = Actual_guardado(r.actualLeido);
            // Both sides are normalised first, so blank against "0", or "1,250" against "1250", is
            // not a change. A range that was not read from the table always counts as changed.
            const bool cambiado = !r.hayFila || actual != leido;
            const QString alerta = Limpio(r.alerta).isEmpty() ? QStringLiteral("0") : Limpio(r.alerta);
            // The read values are sent empty for a new range. Closed ranges were skipped above, so
            // 'A' stays 'A' and any other state is written as 'P'.
            const ParametrosABC rango{
                {QStringLiteral("CODIGO_EMPRESA"), Val(d.empresa)},
                {QStringLiteral("CODIGO_SUCURSAL"), Val(d.sucursal)},
                {QStringLiteral("CODIGO_SERIE"), Val(d.codigo)},
                {QStringLiteral("SECUENCIA"), Numero_valor(QString::number(r.fila))},
                {QStringLiteral("NUMERO_INI"), Numero_valor(Limpio(r.inicial))},
                {QStringLiteral("NUMERO_FIN"), Numero_valor(Limpio(r.final))},
                {QStringLiteral("NUMERO_ACT"), Numero_valor(actual)},
                {QStringLiteral("AVISO_CANT_FALTA"), Numero_valor(alerta)},
                {QStringLiteral("NUMERO_AUTORIZACION"), Val(Empaca_autorizacion(r.autorizacion, r.fecha, patron))},
                {QStringLiteral("ESTADO_CORRELATIVO"), r.estado == QLatin1Char('A') ? QStringLiteral("A") : QStringLiteral("P")},
                {QStringLiteral("NUMERO_ACT_LEIDO"), Numero_valor(r.hayFila ? leido : QString())},
                {QStringLiteral("NUMERO_ACT_CAMBIADO"), cambiado ? QStringLiteral("1") : QStringLiteral("0")},
                {QStringLiteral("FILA_LEIDA"), r.hayFila ? QStringLiteral("1") : QStringLiteral("0")},
                {QStringLiteral("NUMERO_INI_LEIDO"), Numero_valor(r.hayFila ? Limpio(r.inicialLeido) : QString())},
                // As read, apostrophes and all: it is compared, never stored.
                {QStringLiteral("AUTORIZACION_LEIDA"), Texto_valor(r.hayFila ? r.autorizacionLeida : QString())},
            };
            // Every range goes with the series' own modo, even one newly added to an existing
            // series; FILA_LEIDA is what tells the two apart. The first failure stops the loop and
            // reports the row's list index.
            if (!Ejecuta_ABC(QStringLiteral("GN_SERIE_CORRELATIVO"), modo, rango))
                return {FalloSerie::Rango, i, 1};
        }
    }
    return {};
}
