/*
 * Reads and saves one branch: its row in GN_SUCURSAL, its income counters, its points of sale and
 * their cash drawers. Every statement is put together in a Sentencia_ligada, which binds the
 * values. The readers return plain lists, and an empty list stands both for no rows and for a
 * failed read. Saving goes from Graba_sucursal, which owns the transaction, to
 * Graba_pasos_sucursal, which runs the steps parent first (children first when deleting) and stops
 * at the first that fails. The FalloSucursal it returns names that step and the list index, so the
 * caller can point at the row.
 */
#include "Datos_sucursal.h"

#include <QMap>
#include <QSet>

#include "Guarda_forma.h"
#include "Inicio_sistema.h"
#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Sesion.h"
#include "Valores_SQL.h"

namespace {
// The condition of a branch's rows.
void Condicion_sucursal(Sentencia_ligada& s, const QString& empresa, const QString& sucursal, const QString& prefijo = QString())
{
    // Opens the Where clause, so it must follow the From part, and callers add their further
    // conditions with And.
    s.agrega(QStringLiteral(" Where ") + prefijo + QStringLiteral("CODIGO_EMPRESA  = ") + s.ligado(empresa));
    s.agrega(QStringLiteral("   And ") + prefijo + QStringLiteral("CODIGO_SUCURSAL = ") + s.ligado(sucursal));
}

// Runs the statement, which returns a row when it wrote one. Tells an error (already shown) from a
// statement that found nothing to write.
enum class Escritura { Escrita, Nada, Error };
// Works only for statements that return a row for what they wrote; for such a statement, an empty
// result without an error means that nothing was written.
Escritura Escribe(Sentencia_ligada& s)
{
    Resultado escrita;
    switch (s.lee(escrita)) {
    case Lectura::Filas: return Escritura::Escrita;
    case Lectura::SinFilas: return Escritura::Nada;
    case Lectura::Error: break;
    }
    return Escritura::Error;
}

// Compares as whole numbers when both texts parse, so "015" equals "15"; otherwise as trimmed
// text. An empty text does not parse, so "" and "0" count as different.
bool Mismo_numero(const QString& a, const QString& b)
{
    bool okA = false, okB = false;
    const qlonglong x = a.trimmed().toLongLong(&okA);
    const qlonglong y = b.trimmed().toLongLong(&okB);
    return okA && okB ? x == y : a.trimmed() == b.trimmed();
}

// A new branch has no counters yet: each is inserted with the number given, whatever was read
// (a clicked model branch's numbers are only what the grid started with).
bool Graba_correlativo(const QString& empresa, const QString& sucursal, const Correlativo& c, bool nueva)
{
    const QString numero = c.numero.trimmed().isEmpty() ? QStringLiteral("0") : c.numero.trimmed();
    // For a new branch the number read belongs to the model. If the model held 120 and the grid
    // still shows 120, counting it as read would make the next test return early, and the new
    // branch would get no counter row.
    const bool hayFila = c.hayFila && !nueva;
    // With 15 read and 15 in the grid no statement is sent, so a counter that an income has
    // meanwhile moved to 18 stays at 18 and the save goes on.
    if (hayFila && Mismo_numero(c.leido, numero))
        return true;   // untouched: an income may have advanced it meanwhile
    // The counter is the database's: its routine writes it only while it holds the number read.
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select * From in_fija_correlativo_ing(codigo_empresa      => ") + s.ligado(empresa));
    s.agrega(QStringLiteral("                                    , codigo_sucursal     => ") + s.ligado(sucursal));
    s.agrega(QStringLiteral("                                    , codigo_tipo_ingreso => ") + s.ligado(c.tipo));
    s.agrega(QStringLiteral("                                    , numero              => ") + s.numero_ligado(numero));
    // Null tells the routine that no number was read: the branch is new or had no counter for this
    // type.
    s.agrega(QStringLiteral("                                    , numero_leido        => ")
             + (hayFila ? s.numero_ligado(c.leido.trimmed()) : QStringLiteral("Null")) + QStringLiteral(")"));
    switch (Escribe(s)) {
    case Escritura::Escrita:
        return true;
    // The statement ran without a database error, so nothing has been shown yet; the user gets the
    // reason here, and the False makes the whole save roll back.
    case Escritura::Nada:
        Mensaje_error(Mensaje_correlativo_movido(c.tipo));
        return false;
    case Escritura::Error:
        break;
    }
    return false;
}

bool Graba_punto(const QString& empresa, const QString& sucursal, const PuntoVenta& p)
{
    Sentencia_ligada s;
    // Keyed by company, branch and point, so the same call serves points added in the grid and
    // points already stored. Stored points missing from the list are not touched by the save;
    // Elimina_punto removes those.
    s.agrega_upsert(QStringLiteral("GN_PUNTO_VENTA"),
                  {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("CODIGO_SUCURSAL"), QStringLiteral("CODIGO_PUNTO_VENTA")},
                  {{QStringLiteral("CODIGO_EMPRESA"), Val(empresa)},
                   {QStringLiteral("CODIGO_SUCURSAL"), Val(sucursal)},
                   {QStringLiteral("CODIGO_PUNTO_VENTA"), Val(p.codigo)},
                   {QStringLiteral("TIPO_PUNTO_VENTA"), Val(p.tipo)},
                   {QStringLiteral("CODIGO_SERIE"), Val(p.serie)},
                   {QStringLiteral("NOMBRE_PC"), Val(p.pc)},
                   {QStringLiteral("RESPONSABLE_PUNTO_VENTA"), Val(p.responsable)},
                   {QStringLiteral("ESTADO_PUNTO_VENTA"), Val(p.estado)}});
    return s.ejecuta();
}

bool Graba_gaveta(const QString& empresa, const QString& sucursal, const QString& punto, const Gaveta& g)
{
    Sentencia_ligada s;
    // A plain insert: the save empties the point's drawers with Elimina_gavetas before the first
    // call, so no stored row of the point is left to update.
    s.agrega(QStringLiteral("Insert Into GN_PUNTO_VENTA_GAVETA"));
    s.agrega(QStringLiteral("     ( CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, DESCRIPCION_CAJA,"
                            " MONTO_INICIAL )"));
    s.agrega(QStringLiteral("Values( ") + s.ligado(empresa) + QStringLiteral(", ") + s.ligado(sucursal) + QStringLiteral(", ")
             + s.ligado(punto) + QStringLiteral(", ") + s.ligado(g.moneda) + QStringLiteral(", ") + s.ligado(g.descripcion)
             + QStringLiteral(", ") + s.numero_ligado(g.monto) + QStringLiteral(" )"));
    return s.ejecuta();
}

// The pointer leads into d.puntos and holds only while that list is unchanged. Codes are compared
// exactly, without trimming; null means that the grid no longer has the point.
const PuntoVenta* Punto_de(const DatosSucursal& d, const QString& codigo)
{
    for (const PuntoVenta& p : d.puntos)
        if (p.codigo == codigo)
            return &p;
    return nullptr;
}

bool Elimina_de_sucursal(const QString& tabla, const QString& empresa, const QString& sucursal)
{
    Sentencia_ligada s;
    // A table name cannot be a bound value, so it is joined into the text: pass only fixed names
    // from the code. The table must have the company and branch columns that the condition uses.
    s.agrega(QStringLiteral("Delete From ") + tabla);
    Condicion_sucursal(s, empresa, sucursal);
    return s.ejecuta();
}
} // namespace

bool Punto_con_gavetas(const QString& funcion)
{
    return funcion == QLatin1String("A") || funcion == QLatin1String("F");
}

QString Mensaje_punto_repetido(const QString& codigo)
{
    return QStringLiteral("El punto de venta ") + codigo + QStringLiteral(" está repetido.");
}

QString Mensaje_correlativo_movido(const QString& tipo)
{
    return QStringLiteral("El correlativo de ") + tipo
           + QStringLiteral(" cambió mientras se editaba la sucursal, vuelva a leerla.");
}

QList<Correlativo> Lee_correlativos(const QString& empresa, const QString& sucursal)
{
    // One query for the types and their counters: a type without a counter row shows no number.
    QList<Correlativo> lista;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select T.CODIGO_TIPO_INGRESO"));
    s.agrega(QStringLiteral("     , T.DESCRIPCION_TIPO_INGRESO"));
    s.agrega(QStringLiteral("     , C.ULTIMO_NUM_INGRESO"));
    s.agrega(QStringLiteral("  From IN_TIPO_INGRESO T"));
    s.agrega(QStringLiteral("  Left Join IN_CORRELATIVO_INGRESO C"));
    s.agrega(QStringLiteral("    On C.CODIGO_EMPRESA      = T.CODIGO_EMPRESA"));
    s.agrega(QStringLiteral("   And C.CODIGO_TIPO_INGRESO = T.CODIGO_TIPO_INGRESO"));
    // The branch is tested in the join, not in the Where: there it would drop the types that have
    // no counter in this branch, and the grid could not offer them.
    s.agrega(QStringLiteral("   And C.CODIGO_SUCURSAL     = ") + s.ligado(sucursal));
    s.agrega(QStringLiteral(" Where T.CODIGO_EMPRESA      = ") + s.ligado(empresa));
    s.agrega(QStringLiteral("   And T.ESTADO_TIPO_INGRESO = 'A'"));
    s.agrega(QStringLiteral(" Order By T.CODIGO_TIPO_INGRESO"));
    Resultado rs;
    if (s.lee(rs) != Lectura::Filas)
        return lista;
    for (; !rs.eof(); rs.siguiente()) {
        Correlativo c;
        c.tipo = Valor_campo(rs, 1).trimmed();
        c.descripcion = Valor_campo(rs, 2).trimmed();
        // The left join gives Null when the type has no counter row, and this flag later decides
        // whether the save sends a number read or Null.
        c.hayFila = !rs.esNulo(3);
        c.leido = c.hayFila ? Valor_campo(rs, 3).trimmed() : QString();
        // Both start equal, so that a row the user leaves alone is recognised as unchanged when
        // saving.
        c.numero = c.leido;
        lista << c;
    }
    return lista;
}

QList<PuntoVenta> Lee_puntos(const QString& empresa, const QString& sucursal)
{
    QList<PuntoVenta> lista;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select CODIGO_PUNTO_VENTA"));
    s.agrega(QStringLiteral("     , TIPO_PUNTO_VENTA"));
    s.agrega(QStringLiteral("     , CODIGO_SERIE"));
    s.agrega(QStringLiteral("     , NOMBRE_PC"));
    s.agrega(QStringLiteral("     , RESPONSABLE_PUNTO_VENTA"));
    s.agrega(QStringLiteral("     , ESTADO_PUNTO_VENTA"));
    s.agrega(QStringLiteral("  From GN_PUNTO_VENTA"));
    Condicion_sucursal(s, empresa, sucursal);
    s.agrega(QStringLiteral(" Order By CODIGO_PUNTO_VENTA"));
    Resultado rs;
    if (s.lee(rs) != Lectura::Filas)
        return lista;
    // The size is taken before the row is appended, so the first point gets fila 1, the second 2,
    // in code order.
    for (; !rs.eof(); rs.siguiente())
        lista << PuntoVenta{Valor_campo(rs, 1).trimmed(), Valor_campo(rs, 2).trimmed(), Valor_campo(rs, 3).trimmed(),
                            Valor_campo(rs, 4).trimmed(), Valor_campo(rs, 5).trimmed(), Valor_campo(rs, 6).trimmed(),
                            static_cast<int>(lista.size()) + 1};
    return lista;
}

QStringList Series_sucursal(const QString& empresa, const QString& sucursal)
{
    QStringList items;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select CODIGO_SERIE, DESCRIPCION_SERIE"));
    s.agrega(QStringLiteral("  From GN_SERIE"));
    Condicion_sucursal(s, empresa, sucursal);
    s.agrega(QStringLiteral("   And MODULO_FA       = 'S'"));
    s.agrega(QStringLiteral(" Order By CODIGO_SERIE"));
    Resultado rs;
    if (s.lee(rs) == Lectura::Filas)
        items = Items_codigo(rs);
    return items;
}

QList<LineaGaveta> Lee_gavetas(const QString& empresa, const QString& sucursal, const QString& punto,
                               const QString& monedaBase)
{
    QList<LineaGaveta> lineas;
    // The drawers first, then the other currencies; the code padded to its width, so that the
    // first five characters of a line are the code.
    Sentencia_ligada s;
    // Gives 1 to a currency that has a drawer at this point and 2 to the others. It is the first
    // sort key, and the loop below relies on that order.
    s.agrega(QStringLiteral("Select Case When C.CODIGO_MONEDA Is Null Then 2 Else 1 End"));
    // A code such as USD becomes "USD  : " and then the description, with the colon in the sixth
    // place.
    s.agrega(QStringLiteral("     , rpad(M.CODIGO_MONEDA, 5) || ': ' || M.DESCRIPCION_MONEDA"));
    s.agrega(QStringLiteral("     , C.DESCRIPCION_CAJA"));
    s.agrega(QStringLiteral("     , C.MONTO_INICIAL"));
    s.agrega(QStringLiteral("     , M.CODIGO_MONEDA"));
    s.agrega(QStringLiteral("  From GN_MONEDA M"));
    s.agrega(QStringLiteral("  Left Join GN_PUNTO_VENTA_GAVETA C"));
    s.agrega(QStringLiteral("    On C.CODIGO_EMPRESA     = M.CODIGO_EMPRESA"));
    s.agrega(QStringLiteral("   And C.CODIGO_MONEDA      = M.CODIGO_MONEDA"));
    // Branch and point are also tested in the join, so that currencies without a drawer still come
    // back as lines that can be ticked.
    s.agrega(QStringLiteral("   And C.CODIGO_SUCURSAL    = ") + s.ligado(sucursal));
    s.agrega(QStringLiteral("   And C.CODIGO_PUNTO_VENTA = ") + s.ligado(punto));
    s.agrega(QStringLiteral(" Where M.CODIGO_EMPRESA = ") + s.ligado(empresa));
    s.agrega(QStringLiteral(" Order By 1, 2"));
    Resultado rs;
    if (s.lee(rs) != Lectura::Filas)
        return lineas;
    bool conGavetas = false;
    for (; !rs.eof(); rs.siguiente()) {
        LineaGaveta l;
        const bool tiene = Valor_campo(rs, 1) == QLatin1String("1");
        // Must be updated before the tick is decided. As lines with drawers come first, the flag
        // is settled when the first line without one arrives: with a drawer in EUR and base USD,
        // the USD line stays unticked; with no drawers at all, USD alone is ticked.
        conGavetas = conGavetas || tiene;
        // A point without drawers starts with the base currency ticked.
        l.marcada = tiene || (!conGavetas && !monedaBase.isEmpty() && Valor_campo(rs, 5).trimmed() == monedaBase);
        l.moneda = Valor_campo(rs, 2);
        // A base currency ticked only as a starting point keeps its description and amount empty,
        // since nothing is stored for it.
        if (tiene) {
            l.descripcion = Valor_campo(rs, 3);
            l.monto = Valor_campo(rs, 4);
        }
        lineas << l;
    }
    return lineas;
}

QStringList Nombres_equipos()
{
    QStringList nombres;
    // The computers connected now name themselves in their application name.
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select application_name From pg_stat_activity Where datname = current_database()"));
    s.agrega(QStringLiteral("Union"));
    s.agrega(QStringLiteral("Select NOMBRE_PC From GN_PUNTO_VENTA"));
    Resultado rs;
    if (s.lee(rs) == Lectura::Filas)
        for (; !rs.eof(); rs.siguiente())
            nombres << Valor_campo(rs, 1).trimmed();
    // Added apart from the query, so this computer is considered even when the read fails.
    nombres << Nombre_PC();
    // One computer once, whatever the case it was written in: the server's union keeps no order, so
    // of two spellings the upper-case one (as computers name themselves) is kept.
    QMap<QString, QString> porNombre;
    for (const QString& n : std::as_const(nombres)) {
        // Any client program can set its application name to free text, so entries that cannot be
        // a computer name are dropped here.
        if (n.size() > 63 || !Es_nombre_equipo(n))
            continue;
        // The lower-case key makes "caja1" and "CAJA1" one entry. Whichever comes first, "CAJA1"
        // remains: it replaces the other spelling, and is not replaced by it.
        auto it = porNombre.find(n.toLower());
        if (it == porNombre.end())
            porNombre.insert(n.toLower(), n);
        else if (n == n.toUpper())
            it.value() = n;
    }
    // A QMap gives its values in key order, so the list is sorted by the lower-case names.
    return porNombre.values();
}

int Punto_repetido(const QList<PuntoVenta>& puntos)
{
    QSet<QString> vistos;
    for (int i = 0; i < puntos.size(); ++i) {
        // Trimmed, so "01" and "01 " count as the same code, and so do two blank codes.
        const QString codigo = puntos.at(i).codigo.trimmed();
        if (vistos.contains(codigo))
            return i;
        vistos.insert(codigo);
    }
    return -1;
}

bool Elimina_gavetas(const QString& empresa, const QString& sucursal, const QString& punto)
{
    // Opens no transaction itself, so inside Elimina_punto or a save it is undone together with
    // the rest.
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Delete From GN_PUNTO_VENTA_GAVETA"));
    Condicion_sucursal(s, empresa, sucursal);
    s.agrega(QStringLiteral("   And CODIGO_PUNTO_VENTA = ") + s.ligado(punto));
    return s.ejecuta();
}

bool Existe_punto(const QString& empresa, const QString& sucursal, const QString& punto)
{
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select 1 From GN_PUNTO_VENTA"));
    Condicion_sucursal(s, empresa, sucursal);
    s.agrega(QStringLiteral("   And CODIGO_PUNTO_VENTA = ") + s.ligado(punto));
    return s.existe();
}

bool Elimina_punto(const QString& empresa, const QString& sucursal, const QString& punto)
{
    return En_transaccion([&] {
        // Drawers go before the point they belong to; if either delete fails, the False undoes
        // both.
        if (!Elimina_gavetas(empresa, sucursal, punto))
            return false;
        Sentencia_ligada s;
        s.agrega(QStringLiteral("Delete From GN_PUNTO_VENTA"));
        Condicion_sucursal(s, empresa, sucursal);
        s.agrega(QStringLiteral("   And CODIGO_PUNTO_VENTA = ") + s.ligado(punto));
        return s.ejecuta();
    });
}

FalloSucursal Graba_sucursal(const DatosSucursal& d, int modo)
{
    FalloSucursal fallo;
    // The transaction helper only carries a yes or no, so the lambda leaves the detailed failure
    // in the captured variable.
    const bool ok = En_transaccion([&] {
        fallo = Graba_pasos_sucursal(d, modo);
        return fallo.ok();
    });
    // A False while no step reported a failure can only come from the transaction itself; without
    // this the caller would take the save as done.
    if (!ok && fallo.ok())
        fallo = {FalloSucursal::Transaccion, -1};   // BEGIN or COMMIT failed
    return fallo;
}

FalloSucursal Graba_pasos_sucursal(const DatosSucursal& d, int modo)
{
    const bool eliminando = modo == MODO_ELIMINAR;
    auto falla = [](FalloSucursal::Paso paso, int indice, int grupo = -1) { return FalloSucursal{paso, indice, grupo}; };

    // The children go first, drawers and then points, before the branch row below. The || stops at
    // the first failed delete, so the points are not tried when the drawers failed.
    if (eliminando && (!Elimina_de_sucursal(QStringLiteral("GN_PUNTO_VENTA_GAVETA"), d.empresa, d.codigo)
                       || !Elimina_de_sucursal(QStringLiteral("GN_PUNTO_VENTA"), d.empresa, d.codigo)))
        return falla(FalloSucursal::Puntos, -1);

    const ParametrosABC parametros{
        {QStringLiteral("CODIGO_EMPRESA"), Val(d.empresa)},
        {QStringLiteral("CODIGO_SUCURSAL"), Val(d.codigo)},
        {QStringLiteral("NOMBRE_SUCURSAL"), Val(d.nombre)},
        {QStringLiteral("NOMBRE_CORTO_SUCURSAL"), Val(d.nombreCorto)},
        {QStringLiteral("DIRECCION_SUCURSAL"), Val(d.direccion)},
        {QStringLiteral("TELEFONO_SUCURSAL"), Val(d.telefono)},
        {QStringLiteral("ESTADO_SUCURSAL"), Val(d.estado)},
    };
    // When adding or modifying, the branch row is written before the counters, points and drawers
    // that carry its code; when deleting, this is the last step.
    if (!Ejecuta_ABC(QStringLiteral("GN_SUCURSAL"), modo, parametros))
        return falla(FalloSucursal::Sucursal, -1);

    if (!eliminando) {
        const bool nueva = modo == MODO_AGREGAR;
        // The index goes back with the failure, so that the caller knows which counter was
        // refused.
        for (int i = 0; i < d.correlativos.size(); ++i)
            if (!Graba_correlativo(d.empresa, d.codigo, d.correlativos.at(i), nueva))
                return falla(FalloSucursal::Correlativo, i);
        for (int i = 0; i < d.puntos.size(); ++i)
            if (!Graba_punto(d.empresa, d.codigo, d.puntos.at(i)))
                return falla(FalloSucursal::Punto, i);
        // Drawers only under a point just written: one removed from the grid gets none.
        for (int g = 0; g < d.gavetas.size(); ++g) {
            const GavetasPunto& grupo = d.gavetas.at(g);
            const PuntoVenta* punto = Punto_de(d, grupo.punto);
            if (!punto)
                continue;
            // Comes before the test of the function, so a point changed from F to P loses its
            // stored drawers and gets no new ones. A point with no group in d.gavetas never gets
            // here and keeps the drawers it has.
            if (!Elimina_gavetas(d.empresa, d.codigo, grupo.punto))
                return falla(FalloSucursal::Gaveta, -1, g);
            if (!Punto_con_gavetas(punto->tipo))
                continue;
            // If the second drawer of the first group fails, the result has indice 1 and grupo 0;
            // a failed delete above has indice -1, as no single drawer is to blame.
            for (int i = 0; i < grupo.gavetas.size(); ++i)
                if (!Graba_gaveta(d.empresa, d.codigo, grupo.punto, grupo.gavetas.at(i)))
                    return falla(FalloSucursal::Gaveta, i, g);
        }
    }
    // The default value has paso Ninguno, which ok() reads as success.
    return {};
}
