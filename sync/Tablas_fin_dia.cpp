/*
 * Holds what till and centre must agree on for the end of day: the tables and file names of a set,
 * the receipt that answers it, the reading of its text files and the wording of database errors.
 * Table and file names are derived from the one list in Extractos_fin_dia. A receipt is signed by
 * Firma_acuse and then written by Escribe_acuse; on the other end Lee_acuse reads it before
 * Verifica_acuse puts it to the database. Both halves depend on the date travelling as the same
 * text.
 */
#include "Tablas_fin_dia.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStringList>

#include "Conexion_sync.h"
#include "Reporta_errores.h"

namespace {
// The compiler joins the literals of each list below, which leaves a blank after the commas;
// trimming takes it off. Case is kept as written.
QStringList Columnas(const char* lista)
{
    QStringList c = QString::fromLatin1(lista).split(QLatin1Char(','));
    for (QString& x : c)
        x = x.trimmed();
    return c;
}
} // namespace

QList<Extracto_fin> Extractos_fin_dia()
{
    // The rows of each file are chosen by the till database itself (its views pv_fin_dia_<table>,
    // rutinas/572_pv_fin_dia_lote.sql), which also writes the set: these are its tables and columns.
    QList<Extracto_fin> x;
    // Derives the view from the table: TM_FA_CLIENTE is read by SELECT * FROM
    // pv_fin_dia_tm_fa_cliente. The star takes whatever columns the view has, so a change to a
    // list here needs the same change in its view.
    auto agrega = [&](const char* tabla, const char* columnas) {
        const QString nombre = QString::fromLatin1(tabla);
        x.append({{nombre, Columnas(columnas)}, QStringLiteral("SELECT * FROM pv_fin_dia_") + nombre.toLower()});
    };
    agrega("TM_FA_CLIENTE",
           "CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA, TELEFONO_CLIENTE, EXENTO_IVA,"
           " IVA_EN_PRECIO, DESCUENTO_CLIENTE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, PAGA_EN_CHEQUES");
    agrega("TM_FA_FACTURA_CHEQUE",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BANCO, SERIE_CHEQUE, NUMERO_CHEQUE, FECHA_CHEQUE,"
           " MONTO_CHEQUE");
    agrega("TM_FA_FACTURA_DESCUENTO",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_DESCUENTO");
    agrega("TM_FA_FACTURA_DET",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO, CANTIDAD_UM,"
           " CANTIDAD_ST, RESERVA_ST, PRECIO_UM, DESCUENTO_PRODUCTO, PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO,"
           " VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA, VALOR_TOTAL");
    agrega("TM_FA_FACTURA_DET_SUBCODIGO",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM, SUBCODIGO_PRODUCTO, CANTIDAD_UM");
    // Fecha_devolucion stays in mixed case, while Lee_filas returns headers in upper case;
    // comparing the two has to disregard case.
    agrega("TM_FA_FACTURA_DEVOLUCION",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, Fecha_devolucion, CODIGO_CLIENTE, CODIGO_PRODUCTO, CODIGO_UM,"
           " CODIGO_BODEGA, CODIGO_UBICA, CODIGO_NIVEL_PRECIO, CODIGO_MONEDA, CANTIDAD_UM, VALOR_MOTIVO, TASA_CLIENTE,"
           " TASA_MONEDA_BASE, TASA_DOLAR, Porcentaje_aplicado, NUMERO_VALE");
    agrega("TM_FA_FACTURA_DEVOLUCION_SUBCODIGO",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, FECHA_FACTURA, CODIGO_CLIENTE, CODIGO_PRODUCTO, CODIGO_UM,"
           " CODIGO_BODEGA, CODIGO_UBICA, SUBCODIGO_PRODUCTO, CANTIDAD_UM, NUMERO_VALE");
    agrega("TM_FA_FACTURA_ENC",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, CODIGO_SERIE, NUMERO_FACTURA,"
           " FECHA_FACTURA, ESTADO_FACTURA, USUARIO_CREACION, FECHA_CREACION, USUARIO_AUTORIZACION, FECHA_AUTORIZACION,"
           " PORCENTAJE_IVA, DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION, NIT_CLIENTE, CODIGO_CLIENTE,"
           " CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA, TASA_CLIENTE, TASA_MONEDA_BASE, TASA_DOLAR, MONTO_BRUTO,"
           " MONTO_DESCUENTO_P, MONTO_DESCUENTO_C, MONTO_NETO, MONTO_IVA, MONTO_TOTAL, MONTO_EFECTIVO, MONTO_CHEQUE,"
           " MONTO_TC, MONTO_OTROS, MONTO_DEVOLUCION, CORR_IMPRESION, VALOR_MOTIVO, OBS_CANCELACION, USUARIO_CANCELO,"
           " FECHA_CANCELO, NOMBRE_FACTURA, DIRECCION_FACTURA, CORRELATIVO_CUADRE");
    agrega("TM_FA_FACTURA_OBS",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, OBSERVACION_FACTURA");
    agrega("TM_FA_FACTURA_OTROS",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_TIPO_PAGO, SECUENCIA_OTRO, LLAVE1, LLAVE2, LLAVE3,"
           " LLAVE4, MONTO_OTRO");
    agrega("TM_FA_FACTURA_RESERVA",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM,"
           " RESERVA_UM, RESERVA_ST");
    agrega("TM_FA_FACTURA_RESERVA_SUBCODIGO",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM,"
           " SUBCODIGO_PRODUCTO, RESERVA_UM, RESERVA_ST");
    agrega("TM_FA_FACTURA_TC",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, NUMERO_TC, VENCIMIENTO_TC, CODIGO_EMISOR,"
           " NUMERO_AUTORIZACION, MONTO_TC");
    agrega("TM_FA_PUNTO_VENTA_CUADRE",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, FECHA_LIQUIDACION, CORRELATIVO_CUADRE,"
           " EFECTIVO_REPORTADO, CHEQUE_REPORTADO, TC_REPORTADO, OTROS_REPORTADO, EFECTIVO_FISICO, CHEQUE_FISICO, TC_FISICO,"
           " OTROS_FISICO, GASTOS_ESPECIALES_FISICO, OBSERVACION, DESCUADRE, USUARIO_LIQUIDACION, Monto_recibo_dia");
    agrega("TM_FA_PUNTO_VENTA_DEPOSITO",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, FECHA_LIQUIDACION, CORRELATIVO_CUADRE,"
           " CODIGO_BANCO, CODIGO_CUENTA, NUMERO_BOLETA, MONTO_EFECTIVO, MONTO_CHEQUES_PROPIOS, MONTO_CHEQUES_OTROS,"
           " TOTAL_DEPOSITO");
    agrega("TM_FA_SERIE_CORRELATIVO",
           "CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_ACT, NUMERO_FIN, AVISO_CANT_FALTA,"
           " NUMERO_AUTORIZACION, USUARIO_CREACION, FECHA_CREACION, ESTADO_CORRELATIVO");
    return x;
}

QList<Tabla_set> Tablas_fin_dia()
{
    QList<Tabla_set> t;
    for (const Extracto_fin& e : Extractos_fin_dia())
        t << e.tabla;
    return t;
}

// Sixteen table files and then the manifest, seventeen names. The receipt is not among them.
QStringList Nombres_fin_dia(const QString& maquina)
{
    QStringList n;
    for (const Tabla_set& t : Tablas_fin_dia())
        n << Nombre_archivo(maquina, t.tabla);
    n << Nombre_manifiesto(maquina, DIRECCION_FIN_DIA);
    return n;
}

// CAJA1 gives CAJA1_FIN_DIA_ACUSE.Qev. The name is the same for each set of a machine, so the id
// inside tells which one is answered.
QString Nombre_acuse(const QString& maquina)
{
    return maquina + QStringLiteral("_FIN_DIA_ACUSE.Qev");
}

// A receipt that was read keeps its date letter by letter, because that text goes to the database
// with the signature: one ending in +00:00 would end in Z if formatted again. Without a text,
// fecha is formatted in UTC with milliseconds.
QString Fecha_acuse(const Acuse_fin& a)
{
    return a.fecha_texto.isEmpty() ? a.fecha.toUTC().toString(Qt::ISODateWithMs) : a.fecha_texto;
}

bool Escribe_acuse(const QString& ruta, const Acuse_fin& a, QString* error)
{
    QJsonObject o;
    o.insert(QStringLiteral("id"), a.id);
    o.insert(QStringLiteral("maquina"), a.maquina);
    // Lee_acuse, Firma_acuse and Verifica_acuse spell these two words alike; change them together.
    o.insert(QStringLiteral("estado"), a.registrado ? QStringLiteral("REGISTRADO") : QStringLiteral("APARTADO"));
    if (!a.motivo.isEmpty())
        o.insert(QStringLiteral("motivo"), a.motivo);
    o.insert(QStringLiteral("fecha"), Fecha_acuse(a));
    // Left out when empty, like motivo; Lee_acuse reads the absent field back as empty. To carry a
    // signature the receipt must have gone through Firma_acuse first.
    if (!a.firma.isEmpty())
        o.insert(QStringLiteral("firma"), a.firma);
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves the old receipt whole. With the fallback off, a folder that admits no temporary file
    // gives an error instead of a direct write over the old one.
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
    // A file that is missing, larger than 1,048,576 bytes or not valid JSON gives an empty object
    // here, and its missing id is then refused by the one check at the end.
    const QJsonObject o = archivo.size() <= (1 << 20) && archivo.open(QIODevice::ReadOnly)
        ? QJsonDocument::fromJson(archivo.readAll(), &e).object()
        : QJsonObject();
    a.id = o.value(QStringLiteral("id")).toString();
    a.maquina = o.value(QStringLiteral("maquina")).toString();
    const QString estado = o.value(QStringLiteral("estado")).toString();
    a.registrado = estado == QLatin1String("REGISTRADO");
    a.motivo = o.value(QStringLiteral("motivo")).toString();
    a.fecha_texto = o.value(QStringLiteral("fecha")).toString();
    a.fecha = QDateTime::fromString(a.fecha_texto, Qt::ISODateWithMs);
    a.firma = o.value(QStringLiteral("firma")).toString();
    // A word other than the two known ones is refused, so after a good read registrado being false
    // does mean APARTADO.
    if (a.id.isEmpty() || (!a.registrado && estado != QLatin1String("APARTADO"))) {
        if (error)
            *error = QStringLiteral("No se pudo leer la respuesta de la central ") + QFileInfo(ruta).fileName();
        return false;
    }
    return true;
}

// Returns an empty text on success, else the error. The old signature is cleared first, so a
// failure cannot leave it beside changed data. Machine, id, state and date must stay as they are
// from here to Escribe_acuse, or the file would not match its signature.
QString Firma_acuse(Conexion_sync& c, Acuse_fin& a)
{
    QList<QStringList> filas;
    a.firma.clear();
    if (!c.consulta(QStringLiteral("SELECT gn_fin_dia_acuse_firma($1, $2, $3, $4)"),
                    {a.maquina, a.id, a.registrado ? QStringLiteral("REGISTRADO") : QStringLiteral("APARTADO"), Fecha_acuse(a)},
                    filas))
        return Error_fin_dia(c);
    a.firma = filas.value(0).value(0);
    return QString();
}

// Answers in two places: the returned text is an error of the query, resultado is what the
// database function said of the receipt. An empty return is not yet acceptance, so the caller has
// to look at both.
QString Verifica_acuse(Conexion_sync& c, const Acuse_fin& a, QString& resultado)
{
    QList<QStringList> filas;
    resultado.clear();
    // The order of the arguments differs from Firma_acuse, where the machine goes first.
    if (!c.consulta(QStringLiteral("SELECT pv_fin_dia_acuse($1, $2, $3, $4, $5)"),
                    {a.id, a.registrado ? QStringLiteral("REGISTRADO") : QStringLiteral("APARTADO"), a.maquina,
                     Fecha_acuse(a), a.firma},
                    filas))
        return Error_fin_dia(c);
    resultado = filas.value(0).value(0);
    return QString();
}

// Reads a comma-separated file whole into memory, the first line as header. An empty field without
// quotes becomes a null QString and a quoted one an empty, non-null one: 1,,"" gives 1, null and
// empty. Rows keep the fields they have, so compare their number with the header's before
// indexing.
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
    // citado: the current field had quotes; dentro: the reader is between them now; hay: the
    // current line has begun. After the closing quote dentro is off, while citado stays on until
    // the field is closed.
    bool citado = false, dentro = false, hay = false;
    const auto cierra_campo = [&] {
        fila << (citado || !campo.isEmpty() ? campo : QString());
        campo = QString();
        citado = false;
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // Between quotes, commas and line breaks are data, so this comes before the separators are
        // looked at. Outside them a carriage return is dropped, which makes CRLF and LF files read
        // alike.
        if (dentro) {
            if (c == QLatin1Char('"')) {
                // A doubled quote stands for one: "a""b" gives a"b. The extra step of i skips the
                // second, which would otherwise end the quoted part.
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
            // A closed line has at least one field, so columnas is filled by the first and later
            // lines go to filas. A blank line gives a row of one null field.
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
    // For a last line without a line break. A file that ends in one has hay off and gets no extra
    // row.
    if (hay) {
        cierra_campo();
        if (columnas.isEmpty())
            columnas = fila;
        else
            filas << fila;
    }
    // Only the header is normalised; values keep their blanks and case.
    for (QString& c : columnas)
        c = c.trimmed().toUpper();
    return true;
}

// Words the first error that is not a notice. With notices alone it returns an empty text and
// leaves estado, which is optional, untouched.
QString Error_fin_dia(Conexion_sync& conexion, QString* estado)
{
    for (const Error_sync& e : conexion.toma_errores())
        if (!e.aviso) {
            if (estado)
                *estado = e.estado;
            // A lock another session held past the connection's bound: the table it waited for.
            if (e.estado == QLatin1String("55P03") && e.origen != QLatin1String("exec_stmt_raise")) {
                // A 55P03 raised by a routine's own RAISE does not come here and keeps its
                // message. If the context names no table, the lock message goes out without one.
                const QString tabla = Tabla_bloqueada(e.contexto);
                return Mensaje_bloqueo(tabla.isEmpty() ? QString() : QStringLiteral("la tabla ") + tabla);
            }
            return e.mensaje;
        }
    return QString();
}
