// The day's authorisation (its stock movement), the rights of the form's buttons, and the printing
// of the day with its movement.
#include "selREGISTRO_VENTA.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QTreeWidget>

#include "Campos_forma.h"
#include "Filas_SQL.h"
#include "Imprime_movimiento.h"
#include "ListaRegistros.h"
#include "Literales_SQL.h"
#include "Manejo_Listas.h"
#include "Manejo_Reportes.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Permiso_usuario.h"
#include "Servicios.h"
#include "Sesion.h"
#include "selREGISTRO_VENTA_comun.h"

using namespace selREGISTRO_VENTA_comun;

// --- Authorisation, rights, printing --------------------------------------------------------------

void selREGISTRO_VENTA::botonPropio(const QString& clave)
{
    if (clave == QLatin1String("Autorizar")) {
        // Authorised from Consultar, on the day the list shows.
        if (lista()->cuenta() > 0)
            Consulta_Registro();
        Autoriza();
    }
}

void selREGISTRO_VENTA::Derechos()
{
    // Entering days takes the operation right, authorising them the authorisation right, printing
    // them the printing right (the database checks every change again).
    Forma_catalogo::Derechos();
    for (const char* clave : {"Agregar", "Eliminar", "Modificar", "Autorizar", "Listado"})
        if (QAction* a = boton(QString::fromLatin1(clave)))
            a->setEnabled(false);
    for (const char* derecho : {"OPE", "AUT", "IMP"})
        Permiso_usuario(QString::fromLatin1(derecho), Opciones);
}

void selREGISTRO_VENTA::Listado()
{
    // "Imp Doc.": the shown day and its movement, previewed.
    if (lista()->cuenta() == 0 || versionLeida_.isEmpty())
        Mensaje_aviso(QStringLiteral("No existen registros para imprimir"));
    else
        Imprime(QStringLiteral("P"));
}

void selREGISTRO_VENTA::Autoriza()
{
    if (lista()->cuenta() == 0 || versionLeida_.isEmpty()) {
        Mensaje_aviso(QStringLiteral("No existen registros para autorizar"));
        return;
    }
    const QString fecha = texto(FECHA);
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de autorizar las ventas del día: ") + fecha
                             + QStringLiteral("?  Esta operación NO TIENE REVERSION."))
        != RESPUESTA_SI)
        return;
    // No breakdown entered: the stored amounts, not the shown texts.
    const QString sinDesglose = Sentencia_ligada{
        QStringLiteral("Select (TOTAL_MNT = 0)::text From TMP_HOJA_CTRL_ENC"
                       " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2 And FECHA_VENTA = $3"),
        Dia()}.valor_unico();
    if (sinDesglose == QLatin1String("true")
        && Mensaje_confirmacion(QStringLiteral("SE DETECTO QUE PROBABLEMENTE NO HA INGRESADO EL 'DESGLOCE DE VALORES', "
                                               "ESTA SEGURO DE AUTORIZAR?"))
               != RESPUESTA_SI)
        return;
    const QList<QStringList> filas = Lee_filas(Sentencia_ligada{
        QStringLiteral("Select coalesce(codigo_tipo_movimiento, ''), coalesce(numero_movimiento::text, '')"
                       " From tmp_autoriza_venta($1, $2, $3)"),
        Dia()});
    if (filas.isEmpty()) {
        Mensaje_error(QStringLiteral("No se pudo autorizar las ventas para el día: ") + fecha);
        return;
    }
    // The day and its movement printed, then the list as the boxes say: the day stays shown
    // only when authorised days are listed.
    Imprime(QStringLiteral("I"));
    if (!Columnas_propias())
        Datos_seleccion();
    Llena();
    if (Autorizado->isChecked()) {
        Selecciona_item(Registros, fecha, 0, true, QString());
        Registros_ItemClick();
    }
}

void selREGISTRO_VENTA::Imprime(const QString& destino)
{
    const QList<QVariant> dia = Dia();
    const QDate fecha = dia.at(2).toDate();
    // The sheets as the list shows them: the first and the last listed.
    QStringList hojas;
    for (int i = 0; i < NUMERO->topLevelItemCount(); ++i)
        hojas << NUMERO->topLevelItem(i)->text(0);
    if (!Sentencia_ligada{QStringLiteral("Update TMP_HOJA_CTRL_ENC Set CORR_IMPRESION = coalesce(CORR_IMPRESION, 0) + 1"
                                         " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2 And FECHA_VENTA = $3"),
                          dia}.ejecuta())
        return;
    Lote_impresion lote;
    Dimensiona_parametros(1);
    Parametros_reporte().lista[0] = QStringLiteral("HOJAS='") + Texto_hojas(hojas) + QLatin1Char('\'');
    Imprime_reporte(QStringLiteral("TMP_Venta_Dia"),
                    QStringLiteral("{TMP_HOJA_CTRL_ENC.CODIGO_EMPRESA} = ") + Texto_SQL(servicios().ID_EMPRESA(), false, false)
                        + QStringLiteral(" And {TMP_HOJA_CTRL_ENC.CODIGO_SUCURSAL} = ")
                        + Texto_SQL(servicios().ID_SUCURSAL(), false, false)
                        + QStringLiteral(" And {TMP_HOJA_CTRL_ENC.FECHA_VENTA}     = DateTime (%1,%2,%3)")
                              .arg(fecha.year()).arg(fecha.month()).arg(fecha.day()),
                    QStringLiteral("Impresión de movimientos ventas diarias"), destino, QString(), QStringLiteral("V"));
    const QList<QStringList> movimientos = Lee_filas(Sentencia_ligada{
        QStringLiteral("Select CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO::text From IN_MOVIMIENTO_REFERENCIA"
                       " Where CODIGO_EMPRESA = $1 And CODIGO_BODEGA = $4 And TIPO_REFERENCIA = 'RV'"
                       " And REFERENCIA1 = RTrim($2) And REFERENCIA2 = to_char($3::date, 'MM/DD/YYYY')"
                       " Order By NUMERO_MOVIMIENTO"),
        {dia.at(0), dia.at(1), dia.at(2), campos()->valor(BODEGA)}});
    if (!movimientos.isEmpty())
        Imprime_movimiento(campos()->valor(BODEGA), movimientos.last().value(0).trimmed(),
                           movimientos.last().value(1).trimmed(), destino);
}

QString selREGISTRO_VENTA::Texto_hojas(const QStringList& hojas)
{
    if (hojas.isEmpty())
        return QString();
    if (hojas.size() == 1)
        return hojas.first();
    return hojas.first() + QStringLiteral(" - ") + hojas.last();
}
