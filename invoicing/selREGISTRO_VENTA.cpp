#include "selREGISTRO_VENTA.h"

#include <QDate>
#include <QLabel>
#include <QPalette>

#include "Filas_SQL.h"
#include "Imprime_movimiento.h"
#include "Manejo_Reportes.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"
#include "Valores_SQL.h"

namespace {
using Campo = Forma_catalogo::Campo;

const QString FECHA = QStringLiteral("FECHA_VENTA");
const QString BODEGA = QStringLiteral("CODIGO_BODEGA");

// The list shows the sale date as the date boxes do, so a saved day is found again by its text.
QString Fecha_lista()
{
    QString patron = Formato_fecha(sesion().patronFecha);
    patron.replace(QStringLiteral("dd"), QStringLiteral("DD")).replace(QStringLiteral("yyyy"), QStringLiteral("YYYY"));
    return QStringLiteral("to_char(TMP_HOJA_CTRL_ENC.FECHA_VENTA, '") + patron + QStringLiteral("')");
}

Campo Monto(const char* columna, const char* etiqueta)
{
    return {.columna = QString::fromLatin1(columna), .etiqueta = QString::fromUtf8(etiqueta), .tipo = Campo::Numero,
            .largo = 15, .decimales = 2, .grupo = QStringLiteral("DESGLOSE"), .tituloGrupo = QStringLiteral("Desglose de valores")};
}

Campo Total(const char* columna, const char* etiqueta, const char* titulo)
{
    return {.columna = QString::fromLatin1(columna), .etiqueta = QString::fromUtf8(etiqueta), .tipo = Campo::Numero,
            .largo = 15, .decimales = 2, .soloLectura = true, .seGuarda = false, .titulo = QString::fromUtf8(titulo),
            .ancho = 1400, .alineacion = 1, .edicion = Edicion::Nunca};
}

Forma_catalogo::Descripcion Descripcion_registro()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Registro de ventas");
    d.tabla = QStringLiteral("TMP_HOJA_CTRL_ENC");
    d.proporcion = true;
    // The database checks the operation and authorisation rights of every change.
    d.acceso = Acceso::Libre;
    d.orden = QStringLiteral("TMP_HOJA_CTRL_ENC.FECHA_VENTA Desc");
    d.botones = {{QStringLiteral("Autori&zar"), QStringLiteral("Autorizar")},
                 {QStringLiteral("Imp &Doc."), QStringLiteral("ImpDoc")}};
    d.campos = {
        {.columna = FECHA, .etiqueta = "Fecha de venta :", .tipo = Campo::Fecha, .requerido = true, .titulo = "Fecha",
         .ancho = 1200, .expresion = Fecha_lista(), .edicion = Edicion::Llave},
        {.columna = "ESTADO_VENTA", .titulo = "Estado", .ancho = 1200,
         .expresion = "Case TMP_HOJA_CTRL_ENC.ESTADO_VENTA When 'A' Then 'Autorizado' Else 'Pendiente' End", .soloLista = true},
        {.columna = BODEGA, .etiqueta = "Bodega :", .tipo = Campo::Combo, .requerido = true, .edicion = Edicion::Llave,
         .consultaElementos = "Select RTrim(CODIGO_BODEGA) || ': ' || DESCRIPCION_BODEGA From IN_BODEGA"
                              " Where CODIGO_EMPRESA = $1 And ESTADO_BODEGA = 'A' Order By CODIGO_BODEGA"},
        {.columna = "TASA_DOLAR", .etiqueta = "Tasa de cambio :", .tipo = Campo::Numero, .largo = 6, .decimales = 7,
         .requerido = true, .noCero = true, .edicion = Edicion::Llave},
        {.columna = "OBS_DIA", .etiqueta = "Observaciones :", .largo = 255},
        Monto("MNT_EFECTIVO", "Efectivo :"),
        Monto("MNT_CHEQUE", "Cheques :"),
        Monto("MNT_TC", "Tarjetas de crédito :"),
        Monto("MNT_GASTO", "Gastos :"),
        Monto("MNT_ANTICIPO", "Anticipos :"),
        Monto("MNT_OTRO", "Otros :"),
        Total("TOTAL_DET", "Total venta :", "Total venta"),
        Total("SOBRA_FALTA", " (+) Sobrante", "Sobra / falta"),
    };
    return d;
}
} // namespace

selREGISTRO_VENTA::selREGISTRO_VENTA(QWidget* padre)
    : Forma_catalogo(QStringLiteral("selREGISTRO_VENTA"), Descripcion_registro(), padre)
{
}

Condicion selREGISTRO_VENTA::Cond_seleccion()
{
    return Condicion::igual(QStringLiteral("CODIGO_EMPRESA"), servicios().ID_EMPRESA())
        .y(Condicion::igual(QStringLiteral("CODIGO_SUCURSAL"), servicios().ID_SUCURSAL()));
}

QString selREGISTRO_VENTA::Texto_hojas(const QStringList& hojas)
{
    if (hojas.isEmpty())
        return QString();
    if (hojas.size() == 1)
        return hojas.first();
    return hojas.first() + QStringLiteral(" - ") + hojas.last();
}

void selREGISTRO_VENTA::Llave_propia(QList<QPair<QString, QVariant>>& llave)
{
    // The listed date is text in the user's pattern: bound as a date; the day is the branch's.
    for (auto& [columna, valor] : llave)
        if (columna == FECHA)
            valor = QDate::fromString(valor.toString(), Formato_fecha_usuario());
    llave << qMakePair(QStringLiteral("CODIGO_SUCURSAL"), QVariant(servicios().ID_SUCURSAL()));
}

QList<QVariant> selREGISTRO_VENTA::Dia() const
{
    return {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), campos()->dato(campos()->campos().first())};
}

void selREGISTRO_VENTA::Muestra_propios()
{
    const QList<QStringList> filas = Lee_filas(
        QStringLiteral("Select VERSION_REGISTRO::text, ESTADO_VENTA From TMP_HOJA_CTRL_ENC"
                       " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2 And FECHA_VENTA = $3"),
        Dia());
    versionLeida_ = filas.isEmpty() ? QString() : filas.first().value(0).trimmed();
    estadoLeido_ = filas.isEmpty() ? QString() : filas.first().value(1).trimmed();
    Pinta_sobra_falta();
}

void selREGISTRO_VENTA::Pinta_sobra_falta()
{
    // Over (zero included) in blue, short in red.
    const bool falta = Numero_valor(campos()->valor(QStringLiteral("SOBRA_FALTA"))).toDouble() < 0;
    const QColor color = falta ? QColor(Qt::red) : QColor(Qt::blue);
    if (QLabel* etiqueta = campos()->etiqueta(QStringLiteral("SOBRA_FALTA")))
        etiqueta->setText(falta ? QStringLiteral(" (-) Faltante") : QStringLiteral(" (+) Sobrante"));
    if (QWidget* caja = control(QStringLiteral("SOBRA_FALTA"))) {
        QPalette paleta = caja->palette();
        paleta.setColor(QPalette::Text, color);
        caja->setPalette(paleta);
    }
}

bool selREGISTRO_VENTA::Permite_cambio(bool elimina)
{
    // An authorised day can only be consulted and printed.
    if (estadoLeido_ != QLatin1String("A"))
        return true;
    Mensaje_error(elimina ? QStringLiteral("Las ventas que desea eliminar ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION")
                          : QStringLiteral("Las ventas que desea modificar ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION"));
    return false;
}

void selREGISTRO_VENTA::Limpia_propios()
{
    versionLeida_.clear();
    estadoLeido_.clear();
    Pinta_sobra_falta();
}

void selREGISTRO_VENTA::Parametros_propios(ParametrosABC& parametros)
{
    parametros.insert(1, qMakePair(QStringLiteral("CODIGO_SUCURSAL"), QVariant(servicios().ID_SUCURSAL())));
    if (modo() != MODO_AGREGAR && !versionLeida_.isEmpty())
        parametros << qMakePair(QStringLiteral("VERSION_LEIDA"), Numero_valor(versionLeida_));
}

void selREGISTRO_VENTA::botonPropio(const QString& clave)
{
    if (clave == QLatin1String("Autorizar"))
        Autoriza();
    else if (clave == QLatin1String("ImpDoc")) {
        if (versionLeida_.isEmpty())
            Mensaje_aviso(QStringLiteral("No existen registros para imprimir"));
        else
            Imprime(QStringLiteral("P"));
    }
}

void selREGISTRO_VENTA::Autoriza()
{
    if (versionLeida_.isEmpty()) {
        Mensaje_aviso(QStringLiteral("No existen registros para autorizar"));
        return;
    }
    const QString fecha = texto(FECHA);
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de autorizar las ventas del día: ") + fecha
                             + QStringLiteral("?  Esta operación NO TIENE REVERSION."))
        != RESPUESTA_SI)
        return;
    // No breakdown entered: the stored amounts, not the shown texts.
    const QString sinDesglose = Lee_valor(
        QStringLiteral("Select (TOTAL_MNT = 0)::text From TMP_HOJA_CTRL_ENC"
                       " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2 And FECHA_VENTA = $3"),
        Dia());
    if (sinDesglose == QLatin1String("true")
        && Mensaje_confirmacion(QStringLiteral("SE DETECTO QUE PROBABLEMENTE NO HA INGRESADO EL 'DESGLOCE DE VALORES', "
                                               "ESTA SEGURO DE AUTORIZAR?"))
               != RESPUESTA_SI)
        return;
    const QList<QStringList> filas = Lee_filas(
        QStringLiteral("Select coalesce(codigo_tipo_movimiento, ''), coalesce(numero_movimiento::text, '')"
                       " From tmp_autoriza_venta($1, $2, $3)"),
        Dia());
    if (filas.isEmpty()) {
        Mensaje_error(QStringLiteral("No se pudo autorizar las ventas para el día: ") + fecha);
        return;
    }
    Rellena_lista();
    Imprime(QStringLiteral("I"));
}

void selREGISTRO_VENTA::Imprime(const QString& destino)
{
    const QList<QVariant> dia = Dia();
    const QDate fecha = dia.at(2).toDate();
    const QStringList hojas = Primeras(Lee_filas(
        QStringLiteral("Select HOJA_CONTROL::text From TMP_HOJA_CTRL_NUM"
                       " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2 And FECHA_VENTA = $3 Order By HOJA_CONTROL"),
        dia));
    if (!Ejecuta_parametros(QStringLiteral("Update TMP_HOJA_CTRL_ENC Set CORR_IMPRESION = coalesce(CORR_IMPRESION, 0) + 1"
                                           " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2 And FECHA_VENTA = $3"),
                            dia))
        return;
    Lote_impresion lote;
    Dimensiona_parametros(1);
    sesion().parametrosReporte[0] = QStringLiteral("HOJAS='") + Texto_hojas(hojas) + QLatin1Char('\'');
    Imprime_reporte(QStringLiteral("TMP_Venta_Dia"),
                    QStringLiteral("{TMP_HOJA_CTRL_ENC.CODIGO_EMPRESA} = ") + Texto_SQL(servicios().ID_EMPRESA(), false, false)
                        + QStringLiteral(" And {TMP_HOJA_CTRL_ENC.CODIGO_SUCURSAL} = ")
                        + Texto_SQL(servicios().ID_SUCURSAL(), false, false)
                        + QStringLiteral(" And {TMP_HOJA_CTRL_ENC.FECHA_VENTA}     = DateTime (%1,%2,%3)")
                              .arg(fecha.year()).arg(fecha.month()).arg(fecha.day()),
                    QStringLiteral("Impresión de movimientos ventas diarias"), destino, QString(), QStringLiteral("V"));
    const QList<QStringList> movimientos = Lee_filas(
        QStringLiteral("Select CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO::text From IN_MOVIMIENTO_REFERENCIA"
                       " Where CODIGO_EMPRESA = $1 And CODIGO_BODEGA = $4 And TIPO_REFERENCIA = 'RV'"
                       " And REFERENCIA1 = RTrim($2) And REFERENCIA2 = to_char($3::date, 'MM/DD/YYYY')"
                       " Order By NUMERO_MOVIMIENTO"),
        {dia.at(0), dia.at(1), dia.at(2), campos()->valor(BODEGA)});
    if (!movimientos.isEmpty())
        Imprime_movimiento(campos()->valor(BODEGA), movimientos.last().value(0).trimmed(),
                           movimientos.last().value(1).trimmed(), destino);
}
