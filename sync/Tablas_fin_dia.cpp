#include "Tablas_fin_dia.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStringList>

#include <initializer_list>

#include "Conexion_sync.h"
#include "Reporta_errores.h"

namespace {
QStringList Columnas(const char* lista)
{
    QStringList c = QString::fromLatin1(lista).split(QLatin1Char(','));
    for (QString& x : c)
        x = x.trimmed();
    return c;
}

// A sale still to send: counted by a till count, numbered, not yet marked. A cancelled one waits
// for the count that takes its cancellation in (the money given back), and travels with it: the
// centre undoes its stock and statistics in the same set that brings the refund.
const char* PENDIENTE = " e.ACTUALIZADO_A_CENTRAL = 0 AND e.CODIGO_SERIE IS NOT NULL AND e.CORRELATIVO_CUADRE IS NOT NULL"
                        " AND (e.ESTADO_FACTURA <> 'X' OR e.CORRELATIVO_CUADRE_ANUL IS NOT NULL)";
// A voucher's goods under the sequence year × 100000 + its number (the year of the extraction); the
// voucher's own number travels beside it in NUMERO_VALE and is what the centre goes by.
const char* SECUENCIA_VALE = " CAST(EXTRACT(YEAR FROM current_date) AS integer) * 100000 + l.NUMERO_VALE";
// A voucher still to send: authorised, not yet marked, of a company whose till parameters its goods'
// rows take their currency from (without them its goods do not travel, and it is not marked).
const char* VALE_PENDIENTE = " v.ESTADO_VALE = 'A' AND v.ACTUALIZADO_A_CENTRAL = 0"
                             " AND EXISTS (SELECT FROM PV_PARAMETRO q WHERE q.CODIGO_EMPRESA = v.CODIGO_EMPRESA)";
// The rows of a child table `tabla` (as `alias`) of each row of `padre` the query keeps, read by
// the parent's key `claves` (which starts the child's key). The child is a lateral subquery the
// planner may not flatten (OFFSET 0), so that it is never joined by reading the whole table, which a
// till keeps for ever and the planner finds cheap while it is small; the parents still to send come
// from their partial index.
QString Hijos(const char* tabla, const char* alias, const char* padre, std::initializer_list<const char*> claves)
{
    QStringList condicion;
    for (const char* c : claves)
        condicion << QStringLiteral("h.%1 = %2.%1").arg(QLatin1String(c), QLatin1String(padre));
    return QStringLiteral(" CROSS JOIN LATERAL (SELECT * FROM ") + QLatin1String(tabla) + QStringLiteral(" h WHERE ")
        + condicion.join(QStringLiteral(" AND ")) + QStringLiteral(" OFFSET 0) ") + QLatin1String(alias);
}

// The rows of a child table of the sales still to send.
QString De_ventas(const char* columnas, const char* tabla)
{
    return QStringLiteral("SELECT ") + QLatin1String(columnas) + QStringLiteral(" FROM PV_FACTURA_ENC e")
        + Hijos(tabla, "d", "e", {"CODIGO_EMPRESA", "CODIGO_SUCURSAL", "SECUENCIA_INGRESO"}) + QStringLiteral(" WHERE")
        + QLatin1String(PENDIENTE);
}

// The lines of the return vouchers still to send.
QString De_vales(const char* tabla)
{
    return QStringLiteral(" FROM PV_VALE_DEV_ENC v") + Hijos(tabla, "l", "v", {"CODIGO_EMPRESA", "CODIGO_SUCURSAL", "NUMERO_VALE"});
}
} // namespace

QList<Extracto_fin> Extractos_fin_dia(bool con_vales)
{
    QList<Extracto_fin> x;
    auto agrega = [&](const char* tabla, const char* columnas, const QString& consulta) {
        x.append({{QString::fromLatin1(tabla), Columnas(columnas)}, consulta});
    };
    agrega("TM_FA_CLIENTE",
           "CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA, TELEFONO_CLIENTE, EXENTO_IVA,"
           " IVA_EN_PRECIO, DESCUENTO_CLIENTE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, PAGA_EN_CHEQUES",
           QStringLiteral("SELECT CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA, TELEFONO_CLIENTE,"
                          " EXENTO_IVA, IVA_EN_PRECIO, DESCUENTO_CLIENTE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, PAGA_EN_CHEQUES"
                          " FROM PV_CLIENTE WHERE ACTUALIZAR_REGISTRO = 1"));
    agrega("TM_FA_FACTURA_CHEQUE",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BANCO, SERIE_CHEQUE, NUMERO_CHEQUE, FECHA_CHEQUE,"
           " MONTO_CHEQUE",
           De_ventas("d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, d.CODIGO_BANCO, d.SERIE_CHEQUE, d.NUMERO_CHEQUE,"
                     " d.FECHA_CHEQUE, d.MONTO_CHEQUE", "PV_FACTURA_CHEQUE"));
    agrega("TM_FA_FACTURA_DESCUENTO", "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_DESCUENTO",
           De_ventas("d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, d.CODIGO_DESCUENTO", "PV_FACTURA_DESCUENTO"));
    agrega("TM_FA_FACTURA_DET",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO, CANTIDAD_UM,"
           " CANTIDAD_ST, RESERVA_ST, PRECIO_UM, DESCUENTO_PRODUCTO, PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO,"
           " VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA, VALOR_TOTAL",
           De_ventas("d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CORR_INGRESO,"
                     " d.CANTIDAD_UM, d.CANTIDAD_ST, d.RESERVA_ST, d.PRECIO_UM, d.DESCUENTO_PRODUCTO, d.PRECIO_UM_NETO,"
                     " d.PRECIO_UM_IVA, d.VALOR_BRUTO, d.VALOR_DESCUENTO_P, d.VALOR_DESCUENTO_C, d.VALOR_NETO, d.VALOR_IVA,"
                     " d.VALOR_TOTAL", "PV_FACTURA_DET"));
    agrega("TM_FA_FACTURA_DET_SUBCODIGO",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM, SUBCODIGO_PRODUCTO, CANTIDAD_UM",
           De_ventas("d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, d.CODIGO_PRODUCTO, d.CODIGO_UM,"
                     " d.SUBCODIGO_PRODUCTO, d.CANTIDAD_UM", "PV_FACTURA_DET_SUBCODIGO"));
    QString devolucion = De_ventas("d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, e.FECHA_FACTURA, e.CODIGO_CLIENTE,"
                                   " d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CODIGO_BODEGA, d.CODIGO_UBICA, e.CODIGO_NIVEL_PRECIO,"
                                   " e.CODIGO_MONEDA, d.CANTIDAD_UM, d.VALOR_MOTIVO, e.TASA_CLIENTE, e.TASA_MONEDA_BASE,"
                                   " e.TASA_DOLAR, d.PORC_APLICABLE, CAST(NULL AS integer)", "PV_FACTURA_DEVOLUCION")
        + QStringLiteral(" AND e.ESTADO_FACTURA <> 'X'");
    QString devolucion_sub = De_ventas("d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, e.FECHA_FACTURA,"
                                       " e.CODIGO_CLIENTE, d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CODIGO_BODEGA, d.CODIGO_UBICA,"
                                       " d.SUBCODIGO_PRODUCTO, d.CANTIDAD_UM, CAST(NULL AS integer)",
                                       "PV_FACTURA_DEVOLUCION_SUBCODIGO")
        + QStringLiteral(" AND e.ESTADO_FACTURA <> 'X'");
    if (con_vales) {
        devolucion += QStringLiteral(
            " UNION ALL SELECT l.CODIGO_EMPRESA, l.CODIGO_SUCURSAL,") + QLatin1String(SECUENCIA_VALE)
            + QStringLiteral(", v.FECHA_VALE, v.CODIGO_CLIENTE, l.CODIGO_PRODUCTO, l.CODIGO_UM, l.CODIGO_BODEGA, l.CODIGO_UBICA,"
            " (SELECT max(c.CODIGO_NIVEL_PRECIO) FROM PV_CLIENTE c WHERE c.CODIGO_EMPRESA = v.CODIGO_EMPRESA"
            " AND c.CODIGO_CLIENTE = v.CODIGO_CLIENTE), p.MONEDA_BASE, l.CANTIDAD_UM, l.VALOR_MOTIVO, 1, 1,"
            " CAST(1 / nullif(m.TASA_EQUIVALENTE_A_BASE, 0) AS numeric(13,7)), 100.0, l.NUMERO_VALE")
            + De_vales("PV_VALE_DEV_DET")
            + QStringLiteral(" JOIN PV_PARAMETRO p ON p.CODIGO_EMPRESA = v.CODIGO_EMPRESA"
            " LEFT JOIN PV_MONEDA m ON m.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND m.CODIGO_MONEDA = p.MONEDA_DOLAR"
            " WHERE") + QLatin1String(VALE_PENDIENTE);
        devolucion_sub += QStringLiteral(
            " UNION ALL SELECT l.CODIGO_EMPRESA, l.CODIGO_SUCURSAL,") + QLatin1String(SECUENCIA_VALE)
            + QStringLiteral(", v.FECHA_VALE, v.CODIGO_CLIENTE, l.CODIGO_PRODUCTO, l.CODIGO_UM, l.CODIGO_BODEGA, l.CODIGO_UBICA,"
            " l.SUBCODIGO_PRODUCTO, l.CANTIDAD_UM,"
            " l.NUMERO_VALE") + De_vales("PV_VALE_DEV_DET_SUBCODIGO") + QStringLiteral(" WHERE") + QLatin1String(VALE_PENDIENTE);
    }
    agrega("TM_FA_FACTURA_DEVOLUCION",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, Fecha_devolucion, CODIGO_CLIENTE, CODIGO_PRODUCTO, CODIGO_UM,"
           " CODIGO_BODEGA, CODIGO_UBICA, CODIGO_NIVEL_PRECIO, CODIGO_MONEDA, CANTIDAD_UM, VALOR_MOTIVO, TASA_CLIENTE,"
           " TASA_MONEDA_BASE, TASA_DOLAR, Porcentaje_aplicado, NUMERO_VALE",
           devolucion);
    agrega("TM_FA_FACTURA_DEVOLUCION_SUBCODIGO",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, FECHA_FACTURA, CODIGO_CLIENTE, CODIGO_PRODUCTO, CODIGO_UM,"
           " CODIGO_BODEGA, CODIGO_UBICA, SUBCODIGO_PRODUCTO, CANTIDAD_UM, NUMERO_VALE",
           devolucion_sub);
    agrega("TM_FA_FACTURA_ENC",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, CODIGO_SERIE, NUMERO_FACTURA,"
           " FECHA_FACTURA, ESTADO_FACTURA, USUARIO_CREACION, FECHA_CREACION, USUARIO_AUTORIZACION, FECHA_AUTORIZACION,"
           " PORCENTAJE_IVA, DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION, NIT_CLIENTE, CODIGO_CLIENTE,"
           " CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA, TASA_CLIENTE, TASA_MONEDA_BASE, TASA_DOLAR, MONTO_BRUTO,"
           " MONTO_DESCUENTO_P, MONTO_DESCUENTO_C, MONTO_NETO, MONTO_IVA, MONTO_TOTAL, MONTO_EFECTIVO, MONTO_CHEQUE,"
           " MONTO_TC, MONTO_OTROS, MONTO_DEVOLUCION, CORR_IMPRESION, VALOR_MOTIVO, OBS_CANCELACION, USUARIO_CANCELO,"
           " FECHA_CANCELO, NOMBRE_FACTURA, DIRECCION_FACTURA, CORRELATIVO_CUADRE",
           QStringLiteral("SELECT e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.SECUENCIA_INGRESO, e.CODIGO_PUNTO_VENTA, e.CODIGO_SERIE,"
                          " e.NUMERO_FACTURA, e.FECHA_FACTURA, e.ESTADO_FACTURA, e.USUARIO_CREACION, e.FECHA_CREACION,"
                          " e.USUARIO_AUTORIZACION, e.FECHA_AUTORIZACION, e.PORCENTAJE_IVA, e.DESCUENTO_CLIENTE,"
                          " e.DESCUENTO_DISPOSITIVO, e.DESCUENTO_TRANSACCION, e.NIT_CLIENTE, e.CODIGO_CLIENTE,"
                          " e.CODIGO_NIVEL_PRECIO, e.CODIGO_VENDEDOR, e.CODIGO_MONEDA, e.TASA_CLIENTE, e.TASA_MONEDA_BASE,"
                          " e.TASA_DOLAR, e.MONTO_BRUTO, e.MONTO_DESCUENTO_P, e.MONTO_DESCUENTO_C, e.MONTO_NETO, e.MONTO_IVA,"
                          " e.MONTO_TOTAL, e.MONTO_EFECTIVO, e.MONTO_CHEQUE, e.MONTO_TC, e.MONTO_OTROS, e.MONTO_DEVOLUCION,"
                          " e.CORR_IMPRESION, e.VALOR_MOTIVO, e.OBS_CANCELACION, e.USUARIO_CANCELO, e.FECHA_CANCELO,"
                          " e.NOMBRE_FACTURA, e.DIRECCION_FACTURA, e.CORRELATIVO_CUADRE FROM PV_FACTURA_ENC e WHERE")
               + QLatin1String(PENDIENTE));
    agrega("TM_FA_FACTURA_OBS", "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, OBSERVACION_FACTURA",
           De_ventas("d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, d.OBSERVACION_FACTURA", "PV_FACTURA_OBS"));
    agrega("TM_FA_FACTURA_OTROS",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_TIPO_PAGO, SECUENCIA_OTRO, LLAVE1, LLAVE2, LLAVE3,"
           " LLAVE4, MONTO_OTRO",
           De_ventas("d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, d.CODIGO_TIPO_PAGO, d.SECUENCIA_OTRO, d.LLAVE1,"
                     " d.LLAVE2, d.LLAVE3, d.LLAVE4, d.MONTO_OTRO", "PV_FACTURA_OTROS"));
    agrega("TM_FA_FACTURA_RESERVA",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM,"
           " RESERVA_UM, RESERVA_ST",
           De_ventas("d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, d.CODIGO_BODEGA, d.CODIGO_UBICA,"
                     " d.CODIGO_PRODUCTO, d.CODIGO_UM, d.RESERVA_UM, d.RESERVA_ST", "PV_FACTURA_RESERVA"));
    agrega("TM_FA_FACTURA_RESERVA_SUBCODIGO",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM,"
           " SUBCODIGO_PRODUCTO, RESERVA_UM, RESERVA_ST",
           De_ventas("d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, d.CODIGO_BODEGA, d.CODIGO_UBICA,"
                     " d.CODIGO_PRODUCTO, d.CODIGO_UM, d.SUBCODIGO_PRODUCTO, d.RESERVA_UM, d.RESERVA_ST",
                     "PV_FACTURA_RESERVA_SUBCODIGO"));
    agrega("TM_FA_FACTURA_TC",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, NUMERO_TC, VENCIMIENTO_TC, CODIGO_EMISOR,"
           " NUMERO_AUTORIZACION, MONTO_TC",
           De_ventas("d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, d.NUMERO_TC, d.VENCIMIENTO_TC, d.CODIGO_EMISOR,"
                     " d.NUMERO_AUTORIZACION, d.MONTO_TC", "PV_FACTURA_TC"));
    // The day's receipts of the count's own till, in the count's currency.
    agrega("TM_FA_PUNTO_VENTA_CUADRE",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, FECHA_LIQUIDACION, CORRELATIVO_CUADRE,"
           " EFECTIVO_REPORTADO, CHEQUE_REPORTADO, TC_REPORTADO, OTROS_REPORTADO, EFECTIVO_FISICO, CHEQUE_FISICO, TC_FISICO,"
           " OTROS_FISICO, GASTOS_ESPECIALES_FISICO, OBSERVACION, DESCUADRE, USUARIO_LIQUIDACION, Monto_recibo_dia",
           QStringLiteral("SELECT c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL, c.CODIGO_PUNTO_VENTA, c.CODIGO_MONEDA, c.FECHA_LIQUIDACION,"
                          " c.CORRELATIVO_CUADRE, c.EFECTIVO_REPORTADO, c.CHEQUE_REPORTADO, c.TC_REPORTADO, c.OTROS_REPORTADO,"
                          " c.EFECTIVO_FISICO, c.CHEQUE_FISICO, c.TC_FISICO, c.OTROS_FISICO, c.GASTOS_ESPECIALES_FISICO,"
                          " c.OBSERVACION, c.DESCUADRE, c.USUARIO_LIQUIDACION,"
                          " coalesce((SELECT sum(r.MONTO_EFECTIVO + r.MONTO_CHEQUE + r.MONTO_TC + r.MONTO_OTROS)"
                          " FROM PV_RECIBO_CAJA_ENC r JOIN PV_FACTURA_ENC f ON f.CODIGO_EMPRESA = r.CODIGO_EMPRESA"
                          " AND f.CODIGO_SUCURSAL = r.CODIGO_SUCURSAL AND f.SECUENCIA_INGRESO = r.SECUENCIA_INGRESO_ORIGEN"
                          " WHERE r.CODIGO_EMPRESA = c.CODIGO_EMPRESA AND r.CODIGO_SUCURSAL = c.CODIGO_SUCURSAL"
                          " AND r.ESTADO_RECIBO = 'A' AND r.CORRELATIVO_CUADRE_REG = c.CORRELATIVO_CUADRE"
                          " AND f.CODIGO_MONEDA = c.CODIGO_MONEDA AND f.CODIGO_PUNTO_VENTA = c.CODIGO_PUNTO_VENTA), 0)"
                          " FROM PV_PUNTO_VENTA_CUADRE c WHERE c.ACTUALIZADO_A_CENTRAL = 0"));
    agrega("TM_FA_PUNTO_VENTA_DEPOSITO",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, FECHA_LIQUIDACION, CORRELATIVO_CUADRE,"
           " CODIGO_BANCO, CODIGO_CUENTA, NUMERO_BOLETA, MONTO_EFECTIVO, MONTO_CHEQUES_PROPIOS, MONTO_CHEQUES_OTROS,"
           " TOTAL_DEPOSITO",
           QStringLiteral("SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.CODIGO_PUNTO_VENTA, d.CODIGO_MONEDA, c.FECHA_LIQUIDACION,"
                          " d.CORRELATIVO_CUADRE, d.CODIGO_BANCO, d.CODIGO_CUENTA, d.NUMERO_BOLETA, d.MONTO_EFECTIVO,"
                          " d.MONTO_CHEQUES_PROPIOS, d.MONTO_CHEQUES_OTROS, d.TOTAL_DEPOSITO FROM PV_PUNTO_VENTA_CUADRE c")
               + Hijos("PV_PUNTO_VENTA_DEPOSITO", "d", "c",
                       {"CODIGO_EMPRESA", "CODIGO_SUCURSAL", "CODIGO_PUNTO_VENTA", "CODIGO_MONEDA", "CORRELATIVO_CUADRE"})
               + QStringLiteral(" WHERE c.ACTUALIZADO_A_CENTRAL = 0"));
    agrega("TM_FA_SERIE_CORRELATIVO",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_ACT, NUMERO_FIN, AVISO_CANT_FALTA,"
           " NUMERO_AUTORIZACION, USUARIO_CREACION, FECHA_CREACION, ESTADO_CORRELATIVO",
           QStringLiteral("SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_ACT, NUMERO_FIN,"
                          " AVISO_CANT_FALTA, NUMERO_AUTORIZACION, USUARIO_CREACION, FECHA_CREACION, ESTADO_CORRELATIVO"
                          " FROM PV_SERIE_CORRELATIVO"));
    return x;
}

QList<Tabla_set> Tablas_fin_dia()
{
    QList<Tabla_set> t;
    for (const Extracto_fin& e : Extractos_fin_dia(false))
        t << e.tabla;
    return t;
}

QStringList Nombres_fin_dia(const QString& maquina)
{
    QStringList n;
    for (const Tabla_set& t : Tablas_fin_dia())
        n << Nombre_archivo(maquina, t.tabla);
    n << Nombre_manifiesto(maquina, DIRECCION_FIN_DIA);
    return n;
}

QString Nombre_acuse(const QString& maquina)
{
    return maquina + QStringLiteral("_FIN_DIA_ACUSE.Qev");
}

bool Escribe_acuse(const QString& ruta, const Acuse_fin& a, QString* error)
{
    QJsonObject o;
    o.insert(QStringLiteral("id"), a.id);
    o.insert(QStringLiteral("maquina"), a.maquina);
    o.insert(QStringLiteral("estado"), a.registrado ? QStringLiteral("REGISTRADO") : QStringLiteral("APARTADO"));
    if (!a.motivo.isEmpty())
        o.insert(QStringLiteral("motivo"), a.motivo);
    o.insert(QStringLiteral("fecha"), a.fecha.toUTC().toString(Qt::ISODateWithMs));
    QSaveFile archivo(ruta);
    archivo.setDirectWriteFallback(false);
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(QJsonDocument(o).toJson()) < 0 || !archivo.commit()) {
        if (error)
            *error = QStringLiteral("No se pudo escribir ") + ruta + QStringLiteral(": ") + archivo.errorString();
        return false;
    }
    return true;
}

bool Lee_acuse(const QString& ruta, Acuse_fin& a, QString* error)
{
    a = Acuse_fin();
    QFile archivo(ruta);
    QJsonParseError e;
    const QJsonObject o = archivo.size() <= (1 << 20) && archivo.open(QIODevice::ReadOnly)
        ? QJsonDocument::fromJson(archivo.readAll(), &e).object()
        : QJsonObject();
    a.id = o.value(QStringLiteral("id")).toString();
    a.maquina = o.value(QStringLiteral("maquina")).toString();
    const QString estado = o.value(QStringLiteral("estado")).toString();
    a.registrado = estado == QLatin1String("REGISTRADO");
    a.motivo = o.value(QStringLiteral("motivo")).toString();
    a.fecha = QDateTime::fromString(o.value(QStringLiteral("fecha")).toString(), Qt::ISODateWithMs);
    if (a.id.isEmpty() || (!a.registrado && estado != QLatin1String("APARTADO"))) {
        if (error)
            *error = QStringLiteral("No se pudo leer la respuesta de la central ") + QFileInfo(ruta).fileName();
        return false;
    }
    return true;
}

bool Lee_filas(const QString& ruta, QStringList& columnas, QList<QStringList>& filas, QString* error)
{
    columnas.clear();
    filas.clear();
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("No se pudo leer ") + ruta + QStringLiteral(": ") + archivo.errorString();
        return false;
    }
    const QString texto = QString::fromUtf8(archivo.readAll());
    QStringList fila;
    QString campo;
    bool citado = false, dentro = false, hay = false;
    const auto cierra_campo = [&] {
        fila << (citado || !campo.isEmpty() ? campo : QString());
        campo = QString();
        citado = false;
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (dentro) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('"')) {
                    campo += c;
                    ++i;
                } else
                    dentro = false;
            } else
                campo += c;
            continue;
        }
        hay = true;
        if (c == QLatin1Char('"')) {
            dentro = citado = true;
            if (campo.isNull())
                campo = QLatin1String("");
        } else if (c == QLatin1Char(','))
            cierra_campo();
        else if (c == QLatin1Char('\n')) {
            cierra_campo();
            if (columnas.isEmpty())
                columnas = fila;
            else
                filas << fila;
            fila.clear();
            hay = false;
        } else if (c != QLatin1Char('\r'))
            campo += c;
    }
    if (hay) {
        cierra_campo();
        if (columnas.isEmpty())
            columnas = fila;
        else
            filas << fila;
    }
    for (QString& c : columnas)
        c = c.trimmed().toUpper();
    return true;
}

namespace {
// The rows of one kept file as a JSON array of objects of `claves` (lower case, as the till's
// columns are named); a null field as JSON null.
bool Filas_json(const QString& ruta, const QStringList& claves, QString& json, QString* error)
{
    QStringList columnas;
    QList<QStringList> filas;
    if (!Lee_filas(ruta, columnas, filas, error))
        return false;
    QList<int> posiciones;
    for (const QString& c : claves) {
        const int p = static_cast<int>(columnas.indexOf(c.toUpper()));
        if (p < 0 && !filas.isEmpty()) {
            if (error)
                *error = QStringLiteral("El archivo ") + QFileInfo(ruta).fileName() + QStringLiteral(" no tiene la columna ") + c;
            return false;
        }
        posiciones << p;
    }
    QJsonArray arreglo;
    for (const QStringList& f : filas) {
        QJsonObject o;
        for (int i = 0; i < claves.size(); ++i) {
            const QString v = f.value(posiciones[i]);
            o.insert(claves[i].toLower(), v.isNull() ? QJsonValue() : QJsonValue(v));
        }
        arreglo << o;
    }
    json = QString::fromUtf8(QJsonDocument(arreglo).toJson(QJsonDocument::Compact));
    return true;
}
} // namespace

QList<Marca_fin> Marcas_fin_dia()
{
    struct Marca {
        const char* tabla;
        const char* claves;
        const char* sentencia;
    };
    // Each mark takes the rows of its file as $1. An invoice cancelled or changed since it was sent
    // keeps its mark 0 and travels again; so does a customer changed since.
    static const Marca marcas[] = {
        {"TM_FA_FACTURA_ENC", "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, ESTADO_FACTURA",
         "UPDATE PV_FACTURA_ENC e SET ACTUALIZADO_A_CENTRAL = 1"
         "  FROM jsonb_populate_recordset(NULL::PV_FACTURA_ENC, $1::jsonb) t"
         " WHERE e.ACTUALIZADO_A_CENTRAL = 0 AND e.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL"
         "   AND e.SECUENCIA_INGRESO = t.SECUENCIA_INGRESO AND e.ESTADO_FACTURA = t.ESTADO_FACTURA"},
        {"TM_FA_PUNTO_VENTA_CUADRE", "CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE",
         "UPDATE PV_PUNTO_VENTA_CUADRE c SET ACTUALIZADO_A_CENTRAL = 1"
         "  FROM jsonb_populate_recordset(NULL::PV_PUNTO_VENTA_CUADRE, $1::jsonb) t"
         " WHERE c.ACTUALIZADO_A_CENTRAL = 0 AND c.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND c.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL"
         "   AND c.CODIGO_PUNTO_VENTA = t.CODIGO_PUNTO_VENTA AND c.CODIGO_MONEDA = t.CODIGO_MONEDA"
         "   AND c.CORRELATIVO_CUADRE = t.CORRELATIVO_CUADRE"},
        {"TM_FA_CLIENTE",
         "CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA, TELEFONO_CLIENTE, EXENTO_IVA,"
         " IVA_EN_PRECIO, DESCUENTO_CLIENTE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, PAGA_EN_CHEQUES",
         "UPDATE PV_CLIENTE c SET ACTUALIZAR_REGISTRO = 0"
         "  FROM jsonb_populate_recordset(NULL::PV_CLIENTE, $1::jsonb) t"
         " WHERE c.ACTUALIZAR_REGISTRO = 1 AND c.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND c.NIT_CLIENTE = t.NIT_CLIENTE"
         "   AND c.CODIGO_CLIENTE = t.CODIGO_CLIENTE"
         "   AND (c.NOMBRE_FACTURA, c.DIRECCION_FACTURA, c.TELEFONO_CLIENTE, c.EXENTO_IVA, c.IVA_EN_PRECIO,"
         "        c.DESCUENTO_CLIENTE, c.CODIGO_MONEDA, c.CODIGO_NIVEL_PRECIO, c.PAGA_EN_CHEQUES)"
         "       IS NOT DISTINCT FROM (t.NOMBRE_FACTURA, t.DIRECCION_FACTURA, t.TELEFONO_CLIENTE, t.EXENTO_IVA,"
         "        t.IVA_EN_PRECIO, t.DESCUENTO_CLIENTE, t.CODIGO_MONEDA, t.CODIGO_NIVEL_PRECIO, t.PAGA_EN_CHEQUES)"},
        // A voucher by its own number, which its goods carry.
        {"TM_FA_FACTURA_DEVOLUCION", "CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE",
         "UPDATE PV_VALE_DEV_ENC v SET ACTUALIZADO_A_CENTRAL = 1"
         " WHERE v.ACTUALIZADO_A_CENTRAL = 0 AND v.ESTADO_VALE = 'A'"
         "   AND EXISTS (SELECT FROM jsonb_to_recordset($1::jsonb) AS t(codigo_empresa text, codigo_sucursal text,"
         "                                                        numero_vale integer)"
         "                WHERE t.numero_vale = v.NUMERO_VALE AND t.codigo_empresa::bpchar = v.CODIGO_EMPRESA"
         "                  AND t.codigo_sucursal::bpchar = v.CODIGO_SUCURSAL)"},
    };
    QList<Marca_fin> m;
    for (const Marca& x : marcas)
        m.append({QString::fromLatin1(x.tabla), Columnas(x.claves), QString::fromLatin1(x.sentencia)});
    return m;
}

QString Marca_registrado(Conexion_sync& c, const QString& carpeta, const QString& maquina)
{
    QList<QPair<QString, QString>> sentencias;
    for (const Marca_fin& m : Marcas_fin_dia()) {
        QString json, error;
        if (!Filas_json(carpeta + Nombre_archivo(maquina, m.tabla), m.claves, json, &error))
            return error;
        sentencias.append({m.sentencia, json});
    }
    QList<QStringList> filas;
    if (!c.ejecuta(QStringLiteral("BEGIN"))
        || !c.consulta(QStringLiteral("SELECT to_regclass('pv_vale_dev_enc') IS NOT NULL"), {}, filas))
        return Error_fin_dia(c);
    const bool con_vales = filas.value(0).value(0) == QLatin1String("t");
    for (int i = 0; i < sentencias.size(); ++i) {
        if (i == 3 && !con_vales)
            break;
        if (!c.ejecuta(sentencias[i].first, {sentencias[i].second})) {
            const QString e = Error_fin_dia(c);
            c.ejecuta(QStringLiteral("ROLLBACK"));
            c.toma_errores();
            return e;
        }
    }
    if (!c.ejecuta(QStringLiteral("COMMIT")))
        return Error_fin_dia(c);
    return QString();
}

QString Error_fin_dia(Conexion_sync& conexion, QString* estado)
{
    for (const Error_sync& e : conexion.toma_errores())
        if (!e.aviso) {
            if (estado)
                *estado = e.estado;
            // A lock another session held past the connection's bound: the table it waited for.
            if (e.estado == QLatin1String("55P03") && e.origen != QLatin1String("exec_stmt_raise")) {
                const QString tabla = Tabla_bloqueada(e.contexto);
                return Mensaje_bloqueo(tabla.isEmpty() ? QString() : QStringLiteral("la tabla ") + tabla);
            }
            return e.mensaje;
        }
    return QString();
}
