#include "Impresion_ingreso.h"

#include <QList>

#include "Imprime_movimiento.h"
#include "Literales_SQL.h"
#include "Manejo_Reportes.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Sesion.h"

namespace {

struct Movimiento {
    QString bodega, tipo, numero;
};

// " Where CODIGO_EMPRESA = … And NUMERO_INGRESO = …" of the income, its values bound.
void Agrega_llave_ingreso(const Llave_ingreso& l)
{
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Texto_ligado(l.empresa) + QStringLiteral(" And CODIGO_SUCURSAL = ")
               + Texto_ligado(l.sucursal) + QStringLiteral(" And CODIGO_TIPO_INGRESO = ") + Texto_ligado(l.tipo)
               + QStringLiteral(" And NUMERO_INGRESO = ") + Numero_ligado(l.numero));
}

} // namespace

bool Formato_ING(const Llave_ingreso& llave, const QString& destino, bool muestraCosto)
{
    // The income and its movements are one print for the user.
    const Lote_impresion lote;
    Agrega_SQL(QStringLiteral("Select 1 from IN_INGRESO_DET"));
    Agrega_llave_ingreso(llave);
    Resultado lineas;
    const Lectura hay = Lee_consulta(lineas);
    if (hay == Lectura::Error)
        return false;
    if (hay == Lectura::SinFilas) {
        Mensaje_error(QStringLiteral("Se detectó que el ingreso con costo a imprimir no tiene detalles, IMPOSIBLE IMPRIMIR "
                                     "EL MOVIMIENTO SIN DETALLE DE PRODUCTOS"));
        return false;
    }

    Agrega_SQL(QStringLiteral("Update IN_INGRESO_ENC"));
    Agrega_SQL(QStringLiteral("   Set CORR_IMPRESION      = IsNull(CORR_IMPRESION,0) + 1"));
    Agrega_llave_ingreso(llave);
    if (!Ejecuta_SQL())
        return false;

    const QString seleccion = QStringLiteral("{IN_INGRESO_ENC.CODIGO_EMPRESA} = ") + Texto_SQL(llave.empresa)
                              + QStringLiteral(" And {IN_INGRESO_ENC.CODIGO_SUCURSAL}     = ") + Texto_SQL(llave.sucursal)
                              + QStringLiteral(" And {IN_INGRESO_ENC.CODIGO_TIPO_INGRESO} = ") + Texto_SQL(llave.tipo)
                              + QStringLiteral(" And {IN_INGRESO_ENC.NUMERO_INGRESO}      = ") + Numero_SQL(llave.numero);
    Dimensiona_parametros(1);
    sesion().parametrosReporte[0] = QStringLiteral("SUPRIME_COSTO=") + (muestraCosto ? QStringLiteral("False")
                                                                                      : QStringLiteral("True"));
    Imprime_reporte(QStringLiteral("IN_Ingreso_Costo"), seleccion, QStringLiteral("Impresión de ingresos con costo"),
                    destino, QString(), QStringLiteral("V"));

    // Every movement is read before the first prints: each print runs statements of its own.
    Agrega_SQL(QStringLiteral("Select CODIGO_BODEGA"));
    Agrega_SQL(QStringLiteral("     , CODIGO_TIPO_MOVIMIENTO"));
    Agrega_SQL(QStringLiteral("     , NUMERO_MOVIMIENTO"));
    Agrega_SQL(QStringLiteral("  From IN_INGRESO_REFERENCIA"));
    Agrega_llave_ingreso(llave);
    Resultado rs;
    QList<Movimiento> movimientos;
    for (Lee_consulta(rs); !rs.eof(); rs.siguiente())
        movimientos << Movimiento{rs.texto(1).trimmed(), rs.texto(2).trimmed(), rs.texto(3).trimmed()};
    for (const Movimiento& m : std::as_const(movimientos))
        Imprime_movimiento(m.bodega, m.tipo, m.numero, destino);
    return true;
}
