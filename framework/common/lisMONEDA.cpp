/*
 * Configures a currency pick list through Lista_seleccion and, apart from it, reads a company's
 * base currency with a query of its own. The two share no state, so Moneda_base can be called
 * without creating the list.
 */
#include "lisMONEDA.h"

#include "Manejo_SQL.h"
#include "Valores_SQL.h"

lisMONEDA::lisMONEDA()
    : Lista_seleccion(QStringLiteral("lisMONEDA"),
                      {.titulo = QStringLiteral("Lista de monedas"),
                       .tablas = QStringLiteral("GN_MONEDA"),
                       .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                       .condicion = Condicion::sql("ESTADO_MONEDA = 'A'"),
                       .columnas = {{QStringLiteral("CODIGO_MONEDA"), QStringLiteral("Código"), 705, 0, QStringLiteral("C"), 5, 0},
                                    {QStringLiteral("DESCRIPCION_MONEDA"), QStringLiteral("Descripción moneda"), 3360, 0, QStringLiteral("C"), 80, 0}},
                       .aceptarSinFilaCierra = true})
{
}

QString Moneda_base(const QString& empresa)
{
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select MONEDA_BASE From GN_PARAMETRO"));
    // The company travels as a bound value, so its content cannot alter the statement.
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA = ") + s.ligado(empresa));
    return s.valor_unico().trimmed();
}
