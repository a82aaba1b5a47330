/*
 * Builds and sends the statements that number, store, read, delete and authorise goods incomes.
 * Agrega_SQL gathers a statement piece by piece outside these functions, and Ejecuta_SQL or
 * Lee_consulta then sends what was gathered. That pending text is shared state, so a statement
 * must be finished and sent before another is begun. Agrega_llave_ingreso supplies the Where that
 * picks one income for the deletes and the read, while storing a line and authorising are left to
 * database procedures.
 */
#include "Datos_ingreso.h"

#include <QStringList>

#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Resultado.h"

// Opens the Where clause, so it must come after the From and Join lines and before any further
// And. The alias carries its own dot: "I." gives I.CODIGO_EMPRESA, and the empty default gives the
// bare column for a Delete.
void Agrega_llave_ingreso(const Llave_ingreso& l, const QString& alias)
{
    Agrega_SQL(QStringLiteral(" Where ") + alias + QStringLiteral("CODIGO_EMPRESA      = ") + Valor_SQL(l.empresa));
    Agrega_SQL(QStringLiteral("   And ") + alias + QStringLiteral("CODIGO_SUCURSAL     = ") + Valor_SQL(l.sucursal));
    Agrega_SQL(QStringLiteral("   And ") + alias + QStringLiteral("CODIGO_TIPO_INGRESO = ") + Valor_SQL(l.tipo));
    Agrega_SQL(QStringLiteral("   And ") + alias + QStringLiteral("NUMERO_INGRESO      = ") + Numero_SQL(l.numero));
}

namespace {

// Sends the pending statement and takes the first column of its first row. An empty result stands
// for no row as well as for a failed query.
QString Primer_valor()
{
    Resultado rs;
    return Lee_consulta(rs) == Lectura::Filas ? rs.texto(1).trimmed() : QString();
}

} // namespace

QString Siguiente_ingreso(const QString& empresa, const QString& sucursal, const QString& tipo)
{
    // The counter's rule: past the highest number already used, whatever the counter says.
    Agrega_SQL(QStringLiteral("SELECT in_siguiente_ing(") + Valor_SQL(empresa) + QStringLiteral(", ") + Valor_SQL(sucursal)
               + QStringLiteral(", ") + Valor_SQL(tipo) + QLatin1Char(')'));
    return Primer_valor();
}

// Siguiente_ingreso only tells which number would come next, so the one taken here later may
// differ from it.
QString Numero_ingreso(const QString& empresa, const QString& sucursal, const QString& tipo)
{
    Agrega_SQL(QStringLiteral("Select numero From in_correlativo_ing(") + Valor_SQL(empresa) + QStringLiteral(", ")
               + Valor_SQL(sucursal) + QStringLiteral(", ") + Valor_SQL(tipo) + QStringLiteral(")"));
    return Primer_valor();
}

bool Graba_linea_ingreso(const Llave_ingreso& llave, const Linea_ingreso& l, bool conCosto)
{
    // A blank quantity, bonus or cost goes as the word Null instead of passing through Numero_SQL.
    const auto numero = [](const QString& texto) {
        return texto.trimmed().isEmpty() ? QStringLiteral("Null") : Numero_SQL(texto);
    };
    // The arguments go by position: the four key values, warehouse, location, product, unit,
    // quantity, bonus and cost. A change of order here must match the procedure.
    Agrega_SQL(QStringLiteral("CALL abc_in_ingreso_det(") + Valor_SQL(llave.empresa) + QStringLiteral(", ")
               + Valor_SQL(llave.sucursal) + QStringLiteral(", ") + Valor_SQL(llave.tipo) + QStringLiteral(", ")
               + Numero_SQL(llave.numero) + QStringLiteral(", ") + Valor_SQL(l.bodega) + QStringLiteral(", ")
               + Valor_SQL(l.ubica) + QStringLiteral(", ") + Valor_SQL(l.producto) + QStringLiteral(", ")
               + Valor_SQL(l.um) + QStringLiteral(", ") + numero(l.cantidad) + QStringLiteral(", ") + numero(l.bono)
               + QStringLiteral(", ") + (conCosto ? numero(l.costo) : QStringLiteral("Null")) + QStringLiteral(")"));
    return Ejecuta_SQL();
}

bool Elimina_lineas_ingreso(const Llave_ingreso& llave)
{
    Agrega_SQL(QStringLiteral("Delete From IN_INGRESO_DET"));
    Agrega_llave_ingreso(llave);
    return Ejecuta_SQL();
}

bool Elimina_linea_ingreso(const Llave_ingreso& llave, const Linea_ingreso& l)
{
    Agrega_SQL(QStringLiteral("Delete From IN_INGRESO_DET"));
    Agrega_llave_ingreso(llave);
    // These four columns complete the line's key. Without them the statement would be the same as
    // in Elimina_lineas_ingreso and would delete the whole income.
    Agrega_SQL(QStringLiteral("   And CODIGO_BODEGA       = ") + Valor_SQL(l.bodega));
    Agrega_SQL(QStringLiteral("   And CODIGO_UBICA        = ") + Valor_SQL(l.ubica));
    Agrega_SQL(QStringLiteral("   And CODIGO_PRODUCTO     = ") + Valor_SQL(l.producto));
    Agrega_SQL(QStringLiteral("   And CODIGO_UM           = ") + Valor_SQL(l.um));
    return Ejecuta_SQL();
}

QList<Linea_ingreso> Lee_lineas_ingreso(const Llave_ingreso& llave, bool conCosto)
{
    Agrega_SQL(QStringLiteral("Select I.CODIGO_PRODUCTO"));
    Agrega_SQL(QStringLiteral("     , I.CODIGO_UM"));
    Agrega_SQL(QStringLiteral("     , I.CANTIDAD_PRODUCTO_UM"));
    Agrega_SQL(QStringLiteral("     , I.CANTIDAD_BONIFICADA_UM"));
    // Without the right the costs never leave the database.
    Agrega_SQL(conCosto ? QStringLiteral("     , C.COSTO_UNITARIO_COMPRA") : QStringLiteral("     , Null"));
    Agrega_SQL(conCosto ? QStringLiteral("     , C.TOTAL_LINEA_COMPRA") : QStringLiteral("     , Null"));
    Agrega_SQL(QStringLiteral("     , I.CODIGO_BODEGA"));
    Agrega_SQL(QStringLiteral("     , I.CODIGO_UBICA"));
    Agrega_SQL(QStringLiteral("     , P.DESCRIPCION_PRODUCTO"));
    Agrega_SQL(QStringLiteral("     , T.DECIMAL_EN_CANTIDAD"));
    Agrega_SQL(QStringLiteral("  From IN_INGRESO_DET   I"));
    // Both joins are inner: a line whose product or product type is not found does not come back.
    Agrega_SQL(QStringLiteral("  Join IN_PRODUCTO      P On P.CODIGO_EMPRESA   = I.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("                         And P.CODIGO_PRODUCTO  = I.CODIGO_PRODUCTO"));
    Agrega_SQL(QStringLiteral("  Join IN_TIPO_PRODUCTO T On T.CODIGO_EMPRESA   = P.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("                         And T.CODIGO_TIPO_PROD = P.CODIGO_TIPO_PROD"));
    // The costs through their masked view only: Null without the right.
    if (conCosto) {
        // A left join, so a line without a cost row is still listed, with its cost and total Null.
        Agrega_SQL(QStringLiteral("  Left Join IN_INGRESO_DET_COSTO C"));
        QStringList llave;
        // All eight key columns take part, since a shorter match could pair one line with the
        // costs of several. Each pass fills both places of %1, as in C.CODIGO_UM = I.CODIGO_UM.
        for (const char* columna : {"CODIGO_EMPRESA", "CODIGO_SUCURSAL", "CODIGO_TIPO_INGRESO", "NUMERO_INGRESO",
                                    "CODIGO_BODEGA", "CODIGO_UBICA", "CODIGO_PRODUCTO", "CODIGO_UM"})
            llave << QStringLiteral("C.%1 = I.%1").arg(QLatin1String(columna));
        Agrega_SQL(QStringLiteral("         On ") + llave.join(QStringLiteral(" And ")));
    }
    // The alias is needed because the joined tables also have columns such as CODIGO_EMPRESA. Here
    // llave is the parameter again, as the list of the same name ended with its block.
    Agrega_llave_ingreso(llave, QStringLiteral("I."));
    // In the line key's order: without it PostgreSQL may give a line changed by the save last.
    Agrega_SQL(QStringLiteral(" Order By I.CODIGO_BODEGA, I.CODIGO_UBICA, I.CODIGO_PRODUCTO, I.CODIGO_UM"));
    QList<Linea_ingreso> lineas;
    Resultado rs;
    for (Lee_consulta(rs); !rs.eof(); rs.siguiente()) {
        Linea_ingreso l;
        // Columns are read by position, counted from 1, so a column added to the Select in the
        // middle shifts the numbers after it. Codes and decimals are trimmed; quantities, costs
        // and description stay as read.
        l.producto = rs.texto(1).trimmed();
        l.um = rs.texto(2).trimmed();
        l.cantidad = rs.texto(3);
        l.bono = rs.texto(4);
        l.costo = rs.texto(5);
        l.total = rs.texto(6);
        l.bodega = rs.texto(7).trimmed();
        l.ubica = rs.texto(8).trimmed();
        l.descripcion = rs.texto(9);
        l.decimales = rs.texto(10).trimmed();
        lineas << l;
    }
    return lineas;
}

bool Autoriza_ingreso(const Llave_ingreso& llave)
{
    Agrega_SQL(QStringLiteral("CALL in_autoriza_ingreso(") + Valor_SQL(llave.empresa) + QStringLiteral(", ")
               + Valor_SQL(llave.sucursal) + QStringLiteral(", ") + Valor_SQL(llave.tipo) + QStringLiteral(", ")
               + Numero_SQL(llave.numero) + QStringLiteral(")"));
    return Ejecuta_SQL();
}

