/*
 * Reads, saves and deletes a warehouse with its branches, locations and movement counters, and
 * prints barcode labels for warehouses and locations. A save enters through Graba_bodega, which
 * runs the steps of Graba_pasos_bodega inside one transaction and returns which step failed and,
 * for list items, at which index. Counters are compared with the number read earlier, so one that
 * has moved meanwhile stops the save with a message instead of being overwritten. The label
 * routines read their whole list first and only then print, starting with a title label.
 */
#include "Datos_bodega.h"

#include <QSet>

#include "Datos_catalogos.h"
#include "Imprime_etiqueta.h"
#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Sesion.h"
#include "Valores_SQL.h"

namespace {
// Blank becomes "0", so an empty counter field is saved as zero. Thousands separators stay in the
// text; only Mismo_numero strips them, for its comparison.
QString Numero(const QString& numero)
{
    return numero.trimmed().isEmpty() ? QStringLiteral("0") : numero.trimmed();
}

// Appends the Where itself, so call it right after the From (or Delete From) text. Further
// conditions must start with And, and an Order By comes after it.
void Condicion_bodega(Sentencia_ligada& s, const QString& empresa, const QString& bodega)
{
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA = ") + s.ligado(empresa));
    s.agrega(QStringLiteral("   And CODIGO_BODEGA  = ") + s.ligado(bodega));
}

// Runs the statement, which returns a row when it wrote one. Tells an error (already shown) from a
// statement that found nothing to write.
enum class Escritura { Escrita, Nada, Error };
// Only the outcome of the read matters here; the returned row's contents are not looked at. The
// statement must therefore return a row when it writes, as the in_fija_ routines called below do.
Escritura Escribe(const Sentencia_ligada& s)
{
    Resultado escrita;
    switch (s.lee(escrita)) {
    case Lectura::Filas:
        return Escritura::Escrita;
    case Lectura::SinFilas:
        return Escritura::Nada;
    case Lectura::Error:
        break;
    }
    return Escritura::Error;
}

// True only when a row was written. No row means the counter no longer held the number read, so
// the user is told to read the warehouse again; an error returns false without a second message.
bool Escrito_o_movido(const Sentencia_ligada& s, const QString& tipo)
{
    switch (Escribe(s)) {
    case Escritura::Escrita:
        return true;
    case Escritura::Nada:
        Mensaje_error(Mensaje_correlativo_bodega(tipo));
        return false;
    case Escritura::Error:
        break;
    }
    return false;
}

// Numbers as the form shows them may carry thousands separators.
bool Mismo_numero(const QString& a, const QString& b)
{
    // Compares as integers when both texts parse, so "1,250" equals "1250" and "007" equals "7".
    // If either does not parse, the trimmed texts are compared: a blank is therefore not equal to
    // "0", which is why callers pass the new number through Numero first.
    bool okA = false, okB = false;
    const qlonglong x = QString(a).remove(QLatin1Char(',')).trimmed().toLongLong(&okA);
    const qlonglong y = QString(b).remove(QLatin1Char(',')).trimmed().toLongLong(&okB);
    return okA && okB ? x == y : a.trimmed() == b.trimmed();
}

// The counters are the database's: its routines write them only while they hold the number read.
bool Graba_traslado(const DatosBodega& d, bool nueva)
{
    // On a new warehouse, a blank or 0 needs no write because the inserted row already holds 0.
    const QString numero = Numero(d.traslado);
    if (nueva) {
        // The row was just inserted in this transaction with 0.
        if (Mismo_numero(numero, QStringLiteral("0")))
            return true;
    } else if (Mismo_numero(d.trasladoLeido, numero)) {
        return true;   // untouched: a transfer may have advanced it meanwhile
    }
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select * From in_fija_correlativo_tras(codigo_empresa => ") + s.ligado(d.empresa));
    s.agrega(QStringLiteral("                                     , codigo_bodega  => ") + s.ligado(d.codigo));
    s.agrega(QStringLiteral("                                     , numero         => ") + s.numero_ligado(numero));
    // With 1200 read and 1250 typed, the routine gets numero 1250 and numero_leido 1200. If a
    // transfer has moved the counter to 1201 by then, it returns no row and the save stops. A new
    // warehouse has nothing to compare with, hence Null.
    s.agrega(QStringLiteral("                                     , numero_leido   => ")
             + (nueva ? QStringLiteral("Null") : s.numero_ligado(Numero(d.trasladoLeido))) + QStringLiteral(")"));
    return Escrito_o_movido(s, QStringLiteral("traslados"));
}

// A new warehouse has no counters yet: each is inserted with the number given, whatever was read
// (a clicked model warehouse's numbers are only what the grid started with).
bool Graba_correlativo(const DatosBodega& d, const CorrelativoBodega& c, bool nueva)
{
    const QString numero = Numero(c.numero);
    // False for a new warehouse even when the grid line came from a model that had a counter. That
    // skips the unchanged test below and sends Null as the number read, so the counter is created.
    const bool hayFila = c.hayFila && !nueva;
    // Only an existing counter can be skipped as unchanged. A type without a row goes on to the
    // database even when its number is blank, and is then written as 0.
    if (hayFila && Mismo_numero(c.leido, numero))
        return true;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select * From in_fija_correlativo_es(codigo_empresa         => ") + s.ligado(d.empresa));
    s.agrega(QStringLiteral("                                   , codigo_bodega          => ") + s.ligado(d.codigo));
    s.agrega(QStringLiteral("                                   , codigo_tipo_movimiento => ") + s.ligado(c.tipo));
    s.agrega(QStringLiteral("                                   , numero                 => ") + s.numero_ligado(numero));
    s.agrega(QStringLiteral("                                   , numero_leido           => ")
             + (hayFila ? s.numero_ligado(c.leido.trimmed()) : QStringLiteral("Null")) + QStringLiteral(")"));
    return Escrito_o_movido(s, c.tipo);
}

// The conflict clause lets the same branch appear twice in the list: the second insert leaves the
// first row in place instead of ending the transaction with a duplicate key.
bool Graba_sucursal(const DatosBodega& d, const QString& sucursal)
{
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Insert Into IN_BODEGA_SUCURSAL ( CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL )"));
    s.agrega(QStringLiteral("Values( ") + s.ligado(d.empresa) + QStringLiteral(", ") + s.ligado(d.codigo) + QStringLiteral(", ")
             + s.ligado(sucursal) + QStringLiteral(" )"));
    s.agrega(QStringLiteral("On Conflict Do Nothing"));
    return s.ejecuta();
}

// On a modification the stored locations are not deleted beforehand, unlike the branches, so a
// location saved earlier reaches this call with its row still there.
bool Graba_ubicacion(const DatosBodega& d, const Ubicacion& u)
{
    return Graba_linea(TipoLinea::Ubicacion, d.empresa, d.codigo, u.codigo,
                       {{QStringLiteral("DESCRIPCION_UBICA"), Val(u.descripcion)},
                        {QStringLiteral("CODIGO_BARRAS"), Val(u.barras)},
                        {QStringLiteral("ESTADO_UBICA"), Val(u.estado)}});
}

// The table name is joined into the text because an identifier cannot be bound; callers pass
// literals. The table must have both CODIGO_EMPRESA and CODIGO_BODEGA, the columns
// Condicion_bodega filters on.
bool Elimina_de_bodega(const QString& tabla, const QString& empresa, const QString& bodega)
{
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Delete From ") + tabla);
    Condicion_bodega(s, empresa, bodega);
    return s.ejecuta();
}

// Fields follow the column order of the label queries, since Lee_etiquetas fills them by position.
// A title is the same type with only descripcion filled.
struct Etiqueta {
    QString identificador, barras, descripcion;
};

// The rows of the query, read before any label prints. False when the query failed (its error has
// been shown).
bool Lee_etiquetas(const Sentencia_ligada& s, QList<Etiqueta>& lista)
{
    // A query without rows returns true with an empty list, which lets the callers show their
    // "nothing to print" message only when the read worked.
    Resultado rs;
    const Lectura lectura = s.lee(rs);
    for (; lectura == Lectura::Filas && !rs.eof(); rs.siguiente())
        lista << Etiqueta{rs.texto(1), rs.texto(2), rs.texto(3)};
    return lectura != Lectura::Error;
}

// One copy of each label in turn; the run ends at the first that does not print.
void Imprime_todas(const Etiqueta& titulo, const QList<Etiqueta>& etiquetas)
{
    QList<Etiqueta> todas{titulo};
    todas += etiquetas;
    for (const Etiqueta& e : std::as_const(todas)) {
        // Set again for each label, so every call starts from the same name.
        QString archivo = QStringLiteral("Datamax.txt");
        if (!Imprime_etiqueta(e.identificador, e.barras, e.descripcion, 1, archivo))
            return;
    }
}
} // namespace

// The tipo is either the word "traslados" or a movement type's code, and goes into the message as
// given.
QString Mensaje_correlativo_bodega(const QString& tipo)
{
    return QStringLiteral("El correlativo de ") + tipo
           + QStringLiteral(" cambió mientras se editaba la bodega, vuelva a leerla.");
}

// An empty list comes back both when the warehouse has no branches and when the read failed.
QStringList Lee_sucursales_bodega(const QString& empresa, const QString& bodega)
{
    QStringList lista;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select CODIGO_SUCURSAL"));
    s.agrega(QStringLiteral("  From IN_BODEGA_SUCURSAL"));
    Condicion_bodega(s, empresa, bodega);
    s.agrega(QStringLiteral(" Order By CODIGO_SUCURSAL"));
    Resultado rs;
    if (s.lee(rs) != Lectura::Filas)
        return lista;
    for (; !rs.eof(); rs.siguiente())
        lista << rs.texto(1).trimmed();
    return lista;
}

// Columns are taken by position, so the Select order must match the order of Ubicacion's members.
// Code and state are trimmed; description and barcode are kept as the query returns them. No rows
// and a failed read both give an empty list.
QList<Ubicacion> Lee_ubicaciones(const QString& empresa, const QString& bodega)
{
    QList<Ubicacion> lista;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select CODIGO_UBICA"));
    s.agrega(QStringLiteral("     , DESCRIPCION_UBICA"));
    s.agrega(QStringLiteral("     , Rtrim(CODIGO_BARRAS)"));
    s.agrega(QStringLiteral("     , ESTADO_UBICA"));
    s.agrega(QStringLiteral("  From IN_UBICACION"));
    Condicion_bodega(s, empresa, bodega);
    s.agrega(QStringLiteral(" Order By CODIGO_UBICA"));
    Resultado rs;
    if (s.lee(rs) != Lectura::Filas)
        return lista;
    for (; !rs.eof(); rs.siguiente())
        lista << Ubicacion{rs.texto(1).trimmed(), rs.texto(2), rs.texto(3), rs.texto(4).trimmed()};
    return lista;
}

QList<CorrelativoBodega> Lee_correlativos_bodega(const QString& empresa, const QString& bodega)
{
    // One query for the types and their counters: a type without a counter row shows no number.
    QList<CorrelativoBodega> lista;
    // With types 01 and 02 active and a counter of 15 only for 01, the list holds 01 with "15" and
    // 02 with hayFila false and a blank number.
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select T.CODIGO_TIPO_MOVIMIENTO"));
    s.agrega(QStringLiteral("     , T.DESCRIPCION_TIPO_MOVIMIENTO"));
    s.agrega(QStringLiteral("     , C.ULTIMO_NUM_MOVIMIENTO"));
    s.agrega(QStringLiteral("  From IN_TIPO_MOVIMIENTO T"));
    s.agrega(QStringLiteral("  Left Join IN_CORRELATIVO_MOVIMIENTO C"));
    s.agrega(QStringLiteral("    On C.CODIGO_EMPRESA         = T.CODIGO_EMPRESA"));
    s.agrega(QStringLiteral("   And C.CODIGO_TIPO_MOVIMIENTO = T.CODIGO_TIPO_MOVIMIENTO"));
    // The warehouse condition belongs to the On clause. In the Where it would discard the types
    // that have no counter in this warehouse, and the left join would be lost.
    s.agrega(QStringLiteral("   And C.CODIGO_BODEGA          = ") + s.ligado(bodega));
    s.agrega(QStringLiteral(" Where T.CODIGO_EMPRESA         = ") + s.ligado(empresa));
    // Inactive types are left out, so their counters do not appear in the list.
    s.agrega(QStringLiteral("   And T.ESTADO_TIPO_MOVIMIENTO = 'A'"));
    s.agrega(QStringLiteral(" Order By T.CODIGO_TIPO_MOVIMIENTO"));
    Resultado rs;
    if (s.lee(rs) != Lectura::Filas)
        return lista;
    for (; !rs.eof(); rs.siguiente()) {
        CorrelativoBodega c;
        c.tipo = rs.texto(1).trimmed();
        c.descripcion = rs.texto(2).trimmed();
        c.hayFila = !rs.esNulo(3);
        c.leido = c.hayFila ? rs.texto(3).trimmed() : QString();
        // Both start equal, so a line the user leaves alone is recognised as unchanged by
        // Graba_correlativo.
        c.numero = c.leido;
        lista << c;
    }
    return lista;
}

// Returns the query's text without running it, so the values go in as SQL literals through
// Texto_SQL rather than being bound. Only active warehouses linked to the branch are selected.
QString Sql_bodegas_sucursal(const QString& empresa, const QString& sucursal)
{
    return QStringLiteral("Select BS.CODIGO_BODEGA\r     , BO.DESCRIPCION_BODEGA\r  From IN_BODEGA_SUCURSAL BS\r"
                          "     , IN_BODEGA          BO\r Where BS.CODIGO_EMPRESA  = ")
        + Texto_SQL(empresa) + QStringLiteral("\r   And BS.CODIGO_SUCURSAL = ") + Texto_SQL(sucursal)
        + QStringLiteral("\r   And BS.CODIGO_EMPRESA  = BO.CODIGO_EMPRESA\r   And BS.CODIGO_BODEGA   = BO.CODIGO_BODEGA"
                         "\r   And BO.ESTADO_BODEGA   = 'A'");
}

// Gives an empty string when the warehouse does not exist or the read fails.
QString Lee_traslado(const QString& empresa, const QString& bodega)
{
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select ULTIMO_TRASLADO From IN_BODEGA"));
    Condicion_bodega(s, empresa, bodega);
    Resultado rs;
    return s.lee(rs) == Lectura::Filas ? rs.texto(1).trimmed() : QString();
}

// Needs an open transaction around it, which Graba_bodega provides: it returns at the first
// failure and leaves earlier steps to be undone. The index is -1 when the failure does not belong
// to a list item.
FalloBodega Graba_pasos_bodega(const DatosBodega& d, int modo)
{
    const bool eliminando = modo == MODO_ELIMINAR;
    // Branches are cleared in every mode because the list is inserted anew below. Locations go
    // only when the warehouse itself is deleted, and both before the warehouse row they belong to.
    if (!Elimina_de_bodega(QStringLiteral("IN_BODEGA_SUCURSAL"), d.empresa, d.codigo)
        || (eliminando && !Elimina_de_bodega(QStringLiteral("IN_UBICACION"), d.empresa, d.codigo)))
        return {FalloBodega::Detalle, -1};

    // ULTIMO_TRASLADO is not among these columns on purpose of the save's order: the transfer
    // counter goes through Graba_traslado, which checks it against the number read.
    const ParametrosABC parametros{
        {QStringLiteral("CODIGO_EMPRESA"), Val(d.empresa)},
        {QStringLiteral("CODIGO_BODEGA"), Val(d.codigo)},
        {QStringLiteral("DESCRIPCION_BODEGA"), Val(d.descripcion)},
        {QStringLiteral("DIRECCION_BODEGA"), Val(d.direccion)},
        {QStringLiteral("TELEFONO_BODEGA"), Val(d.telefono)},
        {QStringLiteral("RESPONSABLE_BODEGA"), Val(d.responsable)},
        {QStringLiteral("CODIGO_BARRAS"), Val(d.barras)},
        {QStringLiteral("ESTADO_BODEGA"), Val(d.estado)},
        {QStringLiteral("BODEGA_PARA_FACTURAR"), Val(d.paraFacturar)},
    };
    if (!Ejecuta_ABC(QStringLiteral("IN_BODEGA"), modo, parametros))
        return {FalloBodega::Bodega, -1};
    if (eliminando)
        return {};

    const bool nueva = modo == MODO_AGREGAR;
    // Comes after the warehouse row is written, because the transfer counter is a column of that
    // row and a new warehouse has none until then.
    if (!Graba_traslado(d, nueva))
        return {FalloBodega::Traslado, -1};
    // The index returned is the position in the list: a failure on the third branch gives 2.
    // Locations and counters below do the same.
    for (int i = 0; i < d.sucursales.size(); ++i)
        if (!Graba_sucursal(d, d.sucursales.at(i)))
            return {FalloBodega::Sucursal, i};
    for (int i = 0; i < d.ubicaciones.size(); ++i)
        if (!Graba_ubicacion(d, d.ubicaciones.at(i)))
            return {FalloBodega::Ubicacion, i};
    for (int i = 0; i < d.correlativos.size(); ++i)
        if (!Graba_correlativo(d, d.correlativos.at(i), nueva))
            return {FalloBodega::Correlativo, i};
    return {};
}

FalloBodega Graba_bodega(const DatosBodega& d, int modo)
{
    FalloBodega fallo;
    // The lambda returns false on a failed step, so fallo keeps the step and index while ok
    // carries the outcome of the whole transaction.
    const bool ok = En_transaccion([&] {
        fallo = Graba_pasos_bodega(d, modo);
        return fallo.ok();
    });
    if (!ok && fallo.ok())
        fallo = {FalloBodega::Transaccion, -1};   // BEGIN or COMMIT failed
    return fallo;
}

// Active warehouses are printed whether or not they have a barcode; the location labels, in
// contrast, require one.
void Imprime_CBAR_BOD(const QString& empresa)
{
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select Ltrim(Rtrim(CODIGO_BODEGA))"));
    s.agrega(QStringLiteral("     , Ltrim(RTrim(CODIGO_BARRAS))"));
    s.agrega(QStringLiteral("     , DESCRIPCION_BODEGA"));
    s.agrega(QStringLiteral("  From IN_BODEGA"));
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA = ") + s.ligado(empresa));
    s.agrega(QStringLiteral("   And ESTADO_BODEGA  = 'A'"));
    s.agrega(QStringLiteral(" Order By CODIGO_BODEGA"));
    QList<Etiqueta> bodegas;
    if (!Lee_etiquetas(s, bodegas))
        return;
    const Etiqueta titulo{QString(), QString(), QStringLiteral("      CATALOGO DE BODEGAS")};
    QString archivo = QStringLiteral("Datamax.txt");
    // The message appears only if the title label printed.
    if (bodegas.isEmpty()) {
        // The title goes first all the same.
        if (Imprime_etiqueta(titulo.identificador, titulo.barras, titulo.descripcion, 1, archivo))
            Mensaje_error(QStringLiteral("No existen bodegas activas para imprimir los códigos de barras"));
        return;
    }
    Imprime_todas(titulo, bodegas);
}

// With no matching location nothing is printed, not even the title; only the message is shown.
void Imprime_CBAR_UBI(const QString& empresa, const QString& bodega)
{
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select Ltrim(Rtrim(CODIGO_UBICA))"));
    s.agrega(QStringLiteral("     , Ltrim(RTrim(CODIGO_BARRAS))"));
    s.agrega(QStringLiteral("     , DESCRIPCION_UBICA"));
    s.agrega(QStringLiteral("  From IN_UBICACION"));
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA = ") + s.ligado(empresa));
    s.agrega(QStringLiteral("   And CODIGO_BODEGA  = ") + s.ligado(bodega));
    s.agrega(QStringLiteral("   And ESTADO_UBICA   = 'A'"));
    s.agrega(QStringLiteral("   And CODIGO_BARRAS Is Not Null"));
    s.agrega(QStringLiteral(" Order By CODIGO_UBICA"));
    QList<Etiqueta> ubicaciones;
    if (!Lee_etiquetas(s, ubicaciones))
        return;
    if (ubicaciones.isEmpty()) {
        Mensaje_error(QStringLiteral("No existen ubicaciones que tengan código de barras y que esten activas para poder "
                                     "imprimirlas"));
        return;
    }
    // The title carries the warehouse code, for example "UBICACIONES BODEGA: 01" for warehouse 01.
    Imprime_todas({QString(), QString(), QStringLiteral("    UBICACIONES BODEGA: ") + bodega}, ubicaciones);
}
