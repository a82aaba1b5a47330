/*
 * Checks, reads and stores a branch's points of sale and the cash drawers of one of them, the
 * point shown. Saving goes through Graba_puntos_PV, which reports the first bad row and otherwise
 * runs Pasos_puntos_PV in a transaction: points are upserted one by one, then the shown point's
 * drawers are deleted and its ticked ones inserted again. Con_gavetas_PV decides from the rows
 * being saved, not from the database, whether that point keeps drawers. Codes are trimmed wherever
 * they are compared or written, so the checks and the stored keys agree.
 */
#include "Puntos_PV.h"

#include <QSet>

#include "Filas_SQL.h"
#include "Literales_SQL.h"
#include "Manejo_combo.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Sesion.h"
#include "Valores_SQL.h"

namespace {
QString Falta(const QString& encabezado)
{
    return QStringLiteral("No puede dejar de ingresar valor en: ") + encabezado.trimmed().toUpper();
}

// Only builds the statement; the caller runs it. The table name is joined in as text, so it must
// be a constant of the code, while the three key values go through ligado.
Sentencia_ligada Borra_de_punto(const char* tabla, const QString& empresa, const QString& sucursal, const QString& punto)
{
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Delete From ") + QLatin1String(tabla));
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA     = ") + s.ligado(empresa) + QStringLiteral("   And CODIGO_SUCURSAL    = ")
             + s.ligado(sucursal) + QStringLiteral("   And CODIGO_PUNTO_VENTA = ") + s.ligado(punto.trimmed()));
    return s;
}

bool Tiene_gavetas(const QString& tipo)
{
    return tipo.trimmed() == QLatin1String("F") || tipo.trimmed() == QLatin1String("A");
}
} // namespace

bool PuntoPV::vacio() const
{
    return (codigo + tipo + serie + pc + responsable).trimmed().isEmpty();
}

// Revisa_puntos_PV uses one index for these headers and for its own list of values, so both must
// keep the same order or a message would name the wrong column.
const QStringList& Encabezados_puntos_PV()
{
    static const QStringList e{QStringLiteral("Código"), QStringLiteral("Función"), QStringLiteral("Serie"),
                               QStringLiteral("PC Asignada"), QStringLiteral("Responsable")};
    return e;
}

// Revisa_gavetas_PV takes its headers from here by position, 2 and 3, and reports them as columns
// 3 and 4; moving a header means changing those numbers too. The first header is a blank for the
// tick column.
const QStringList& Encabezados_gavetas_PV()
{
    static const QStringList e{QStringLiteral(" "), QStringLiteral("Moneda"), QStringLiteral("Descripción"),
                               QStringLiteral("Monto inicio dia")};
    return e;
}

// Blank rows are skipped but still counted, so the row reported is the one in the grid. With the
// codes "01", a blank row and " 01 ", the third row trims to a code already in the set and the
// result points at row 3, column 1.
ProblemaFila Revisa_puntos_PV(const QList<PuntoPV>& puntos)
{
    QSet<QString> codigos;
    for (int i = 0; i < puntos.size(); ++i) {
        const PuntoPV& p = puntos.at(i);
        if (p.vacio())
            continue;
        const QStringList valores{p.codigo, p.tipo, p.serie, p.pc, p.responsable};
        for (int c = 0; c < valores.size(); ++c)
            if (valores.at(c).trimmed().isEmpty())
                return {Falta(Encabezados_puntos_PV().at(c)), i + 1, c + 1};
        const QString codigo = p.codigo.trimmed();
        // A repeated code has to stop here: the upsert in Pasos_puntos_PV would accept both rows
        // and the later one would silently overwrite the earlier.
        if (codigos.contains(codigo))
            return {QStringLiteral("El punto de venta ") + codigo + QStringLiteral(" está repetido."), i + 1, 1};
        codigos.insert(codigo);
    }
    return {};
}

// Unticked rows are not checked, since they are not stored; a ticked one needs both a description
// and an amount.
ProblemaFila Revisa_gavetas_PV(const QList<GavetaPV>& gavetas)
{
    for (int i = 0; i < gavetas.size(); ++i) {
        const GavetaPV& g = gavetas.at(i);
        if (!g.marcada)
            continue;
        if (g.descripcion.trimmed().isEmpty())
            return {Falta(Encabezados_gavetas_PV().at(2)), i + 1, 3};
        if (g.monto.trimmed().isEmpty())
            return {Falta(Encabezados_gavetas_PV().at(3)), i + 1, 4};
    }
    return {};
}

// A read that fails and a branch without series both give an empty list.
QStringList Series_sucursal_PV(const QString& empresa, const QString& sucursal)
{
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select CODIGO_SERIE, DESCRIPCION_SERIE"));
    s.agrega(QStringLiteral("  From PV_SERIE"));
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA  = ") + s.ligado(empresa));
    s.agrega(QStringLiteral("   And CODIGO_SUCURSAL = ") + s.ligado(sucursal));
    s.agrega(QStringLiteral(" Order By CODIGO_SERIE"));
    Resultado rs;
    return s.lee(rs) == Lectura::Filas ? Items_codigo(rs) : QStringList();
}

QString Moneda_base_PV(const QString& empresa)
{
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select MONEDA_BASE From PV_PARAMETRO"));
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA = ") + s.ligado(empresa));
    return s.valor_unico().trimmed();
}

QList<GavetaPV> Gavetas_punto_PV(const QString& empresa, const QString& sucursal, const QString& punto,
                                 const QString& monedaBase)
{
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select (G.CODIGO_MONEDA Is Not Null)::int, rtrim(M.CODIGO_MONEDA),"
                            " rtrim(M.CODIGO_MONEDA) || ': ' || M.DESCRIPCION_MONEDA, G.DESCRIPCION_CAJA, G.MONTO_INICIAL"));
    s.agrega(QStringLiteral("  From PV_MONEDA M"));
    s.agrega(QStringLiteral("  Left Join PV_PUNTO_VENTA_GAVETA G On G.CODIGO_EMPRESA = M.CODIGO_EMPRESA"
                            " And G.CODIGO_MONEDA = M.CODIGO_MONEDA"));
    // The branch and the point are matched in the join, not in the Where: there they would drop
    // the currencies for which the point has no drawer, whose G columns are null.
    s.agrega(QStringLiteral("       And G.CODIGO_SUCURSAL = ") + s.ligado(sucursal)
             + QStringLiteral(" And G.CODIGO_PUNTO_VENTA = ") + s.ligado(punto.trimmed()));
    s.agrega(QStringLiteral(" Where M.CODIGO_EMPRESA = ") + s.ligado(empresa));
    // Column 1 is the drawer flag, so descending order puts the currencies with a drawer first;
    // column 3 is the text shown.
    s.agrega(QStringLiteral(" Order By 1 Desc, 3"));
    QList<GavetaPV> gavetas;
    Resultado rs;
    if (s.lee(rs) != Lectura::Filas)
        return gavetas;
    bool tiene = false;
    for (; !rs.eof(); rs.siguiente()) {
        GavetaPV g;
        g.marcada = Valor_campo(rs, 1) == QLatin1String("1");
        tiene = tiene || g.marcada;
        g.moneda = Valor_campo(rs, 2);
        g.texto = Valor_campo(rs, 3);
        g.descripcion = Valor_campo(rs, 4);
        g.monto = Valor_campo(rs, 5);
        gavetas << g;
    }
    // The base currency is proposed only when no drawer was found: a point stored with a drawer in
    // another currency alone keeps just that tick. With an empty monedaBase nothing is ticked. The
    // codes are compared as they are, g.moneda already without trailing spaces from the query, so
    // monedaBase must come trimmed, as Moneda_base_PV returns it.
    if (!tiene)
        for (GavetaPV& g : gavetas)
            g.marcada = !monedaBase.isEmpty() && g.moneda == monedaBase;
    return gavetas;
}

bool Con_gavetas_PV(const QList<PuntoPV>& puntos, const QString& puntoMostrado)
{
    // Graba_puntos_PV calls this before it looks at the result of the row checks, so a row may
    // still lack its code; without this test an empty shown point would match such a row.
    if (puntoMostrado.trimmed().isEmpty())
        return false;
    for (const PuntoPV& p : puntos)
        if (!p.vacio() && p.codigo.trimmed() == puntoMostrado.trimmed())
            return Tiene_gavetas(p.tipo);
    return false;
}

// Expects rows that passed the checks. It stops at the first statement that fails and returns
// false, leaving it to the caller's transaction to undo what was already written.
bool Pasos_puntos_PV(const QString& empresa, const QString& sucursal, const QList<PuntoPV>& puntos,
                     const QString& puntoMostrado, const QList<GavetaPV>& gavetas)
{
    bool guardado = false;
    for (const PuntoPV& p : puntos) {
        if (p.vacio())
            continue;
        // Stays false when the shown point is not among the rows being saved, for example when its
        // code was retyped; the drawers are then left untouched.
        guardado = guardado || p.codigo.trimmed() == puntoMostrado.trimmed();
        Sentencia_ligada s;
        s.agrega(QStringLiteral("Insert Into PV_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA,"
                                " TIPO_PUNTO_VENTA, CODIGO_SERIE, NOMBRE_PC, RESPONSABLE_PUNTO_VENTA)"));
        s.agrega(QStringLiteral("Values (") + QStringList{s.ligado(empresa), s.ligado(sucursal),
                                                          s.ligado(p.codigo.trimmed()), s.ligado(p.tipo.trimmed()),
                                                          s.ligado(p.serie.trimmed()), s.ligado(p.pc.trimmed()),
                                                          s.ligado(p.responsable.trimmed())}
                                                  .join(QStringLiteral(", "))
                 + QLatin1Char(')'));
        s.agrega(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA) Do Update"));
        s.agrega(QStringLiteral("   Set TIPO_PUNTO_VENTA = excluded.TIPO_PUNTO_VENTA, CODIGO_SERIE = excluded.CODIGO_SERIE,"
                                " NOMBRE_PC = excluded.NOMBRE_PC,"
                                " RESPONSABLE_PUNTO_VENTA = excluded.RESPONSABLE_PUNTO_VENTA"));
        if (!s.ejecuta())
            return false;
    }
    // Drawers only for a point that is stored now: its ticked ones while its function keeps any.
    if (!guardado)
        return true;
    // The delete comes before the function is looked at, so a point changed to a function without
    // drawers loses the ones it had. It also clears the way for the inserts below, which have no
    // conflict clause, and removes drawers that were unticked.
    if (!Elimina_gavetas_PV(empresa, sucursal, puntoMostrado))
        return false;
    if (!Con_gavetas_PV(puntos, puntoMostrado))
        return true;
    for (const GavetaPV& g : gavetas) {
        if (!g.marcada)
            continue;
        Sentencia_ligada s;
        s.agrega(QStringLiteral("Insert Into PV_PUNTO_VENTA_GAVETA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA,"
                                " CODIGO_MONEDA, DESCRIPCION_CAJA, MONTO_INICIAL)"));
        // Commas are taken out of the amount as thousands separators: "1,500.00" is sent as
        // 1500.00.
        s.agrega(QStringLiteral("Values (")
                 + QStringList{s.ligado(empresa), s.ligado(sucursal), s.ligado(puntoMostrado.trimmed()),
                               s.ligado(g.moneda.trimmed()), s.ligado(g.descripcion.trimmed()),
                               s.numero_ligado(QString(g.monto).remove(QLatin1Char(',')).trimmed())}
                       .join(QStringLiteral(", "))
                 + QLatin1Char(')'));
        if (!s.ejecuta())
            return false;
    }
    return true;
}

bool Graba_puntos_PV(const QString& empresa, const QString& sucursal, const QList<PuntoPV>& puntos,
                     const QString& puntoMostrado, const QList<GavetaPV>& gavetas)
{
    // Both checks run before the loop starts, but the points come first in the list, so their
    // message wins. Drawers are checked only if they will be stored: ticked rows left in the grid
    // of a point that keeps none do not block the save.
    for (const ProblemaFila& problema :
         {Revisa_puntos_PV(puntos), Con_gavetas_PV(puntos, puntoMostrado) ? Revisa_gavetas_PV(gavetas) : ProblemaFila{}}) {
        if (!problema.mensaje.isEmpty()) {
            Mensaje_error(problema.mensaje);
            return false;
        }
    }
    return En_transaccion([&] { return Pasos_puntos_PV(empresa, sucursal, puntos, puntoMostrado, gavetas); });
}

bool Elimina_gavetas_PV(const QString& empresa, const QString& sucursal, const QString& codigo)
{
    return Borra_de_punto("PV_PUNTO_VENTA_GAVETA", empresa, sucursal, codigo).ejecuta();
}

bool Elimina_punto_PV(const QString& empresa, const QString& sucursal, const QString& codigo)
{
    return En_transaccion([&] {
        // The drawers go first and the point is deleted only if that worked.
        return Elimina_gavetas_PV(empresa, sucursal, codigo)
               && Borra_de_punto("PV_PUNTO_VENTA", empresa, sucursal, codigo).ejecuta();
    });
}
