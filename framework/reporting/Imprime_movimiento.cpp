#include "Imprime_movimiento.h"

#include "Literales_SQL.h"
#include "Manejo_Reportes.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Servicios.h"

void Imprime_movimiento(const QString& bodega, const QString& tipo, const QString& numero, const QString& destino)
{
    const QString empresa = Texto_SQL(servicios().ID_EMPRESA());
    const QString llaveBodega = Texto_SQL(bodega);
    const QString llaveTipo = Texto_SQL(tipo);
    const QString llaveNumero = Numero_SQL(numero);
    const QString llave = QStringLiteral(" Where CODIGO_EMPRESA         = ") + empresa
        + QStringLiteral("\r   And CODIGO_BODEGA          = ") + llaveBodega
        + QStringLiteral("\r   And CODIGO_TIPO_MOVIMIENTO = ") + llaveTipo
        + QStringLiteral("\r   And NUMERO_MOVIMIENTO      = ") + llaveNumero;

    Agrega_SQL(QStringLiteral("Select 1 from IN_MOVIMIENTO_DET"));
    if (!Existe_registro(llave)) {
        Mensaje_error(QStringLiteral("Se detectó que el movimiento a imprimir no tiene detalles, IMPOSIBLE IMPRIMIR EL "
                                     "MOVIMIENTO SIN DETALLE DE PRODUCTOS"));
        return;
    }
    Agrega_SQL(QStringLiteral("Update IN_MOVIMIENTO_ENC"));
    Agrega_SQL(QStringLiteral("   Set CORR_IMPRESION         = IsNull(CORR_IMPRESION,0) + 1"));
    if (!Ejecuta_SQL(llave))
        return;
    const QString seleccion = QStringLiteral("{IN_MOVIMIENTO_ENC.CODIGO_EMPRESA} = ") + empresa
        + QStringLiteral(" And {IN_MOVIMIENTO_ENC.CODIGO_BODEGA}          = ") + llaveBodega
        + QStringLiteral(" And {IN_MOVIMIENTO_ENC.CODIGO_TIPO_MOVIMIENTO} = ") + llaveTipo
        + QStringLiteral(" And {IN_MOVIMIENTO_ENC.NUMERO_MOVIMIENTO}      = ") + llaveNumero;
    Imprime_reporte(QStringLiteral("IN_Movimiento_ES"), seleccion, QStringLiteral("Impresión de movimientos de mercadería"),
                    destino, QString(), QStringLiteral("V"));
}
