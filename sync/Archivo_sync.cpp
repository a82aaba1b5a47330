/*
 * Writes, joins, loads and verifies the files that carry table rows between databases, and the
 * manifest that vouches for them. On the way out, Genera_Archivo streams a query into a file, or
 * Genera_cuerpo makes headerless pieces that Junta_archivo assembles; both finished forms fill an
 * Archivo_set with rows, bytes and digest. Those entries go into a Manifiesto, which
 * Escribe_manifiesto must write after the files, since it records their final sizes and digests.
 * On the way in, Revisa_set compares a folder with its manifest, and Carga_Archivo then copies a
 * file into a table. Failures come back as a message for the user, and database errors are drained
 * from the Conexion_sync that ran the statement.
 */
#include "Archivo_sync.h"

#include <QCryptographicHash>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include "Caracteres_control.h"
#include "Detalle_espanol.h"
#include "Conexion_sync.h"

namespace {
// Table and column names are joined into the COPY text unquoted, because SQL parameters cannot
// stand for names. This pattern limits them to plain ASCII identifiers: "VENTA_1" passes, "1VENTA"
// and "VENTA-1" do not.
const QRegularExpression& Identificador()
{
    static const QRegularExpression patron(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return patron;
}

// An empty column list is refused too: it would produce "COPY T ()", which is not valid SQL.
bool Identificadores(const QString& tabla, const QStringList& columnas)
{
    if (!Identificador().match(tabla).hasMatch() || columnas.isEmpty())
        return false;
    for (const QString& c : columnas)
        if (!Identificador().match(c).hasMatch())
            return false;
    return true;
}

// Returns false always, so a caller can set the message and leave in one statement. The error
// pointer may be null.
bool Falla(QString* error, const QString& texto)
{
    if (error)
        *error = texto;
    return false;
}

// Taking the errors empties the connection's list, so a second call returns nothing from the same
// failure. Notices are dropped along with it and do not reach the text.
QString Texto_errores(Conexion_sync& conexion)
{
    QStringList textos;
    for (const Error_sync& e : conexion.toma_errores())
        if (!e.aviso)
            textos << e.mensaje;
    return textos.join(QStringLiteral("; "));
}

// Names are joined without CSV quoting, and Carga_Archivo splits the line at each comma, so a
// column name must not contain one.
QByteArray Linea_encabezado(const QStringList& columnas)
{
    return columnas.join(QLatin1Char(',')).toUtf8() + '\n';
}

// Commits a file written under its temporary name and reads back its size and digest.
bool Cierra_archivo(QSaveFile& archivo, const QString& ruta, qint64 filas, const QStringList& columnas,
                    Archivo_set& set, QString* error)
{
    // Until the commit, the rows are only in the temporary file and whatever stood at the final
    // path is still there.
    if (!archivo.commit())
        return Falla(error, QStringLiteral("No se pudo escribir ") + ruta + QStringLiteral(": ") + Detalle_espanol(archivo.errorString()));
    set.columnas = columnas;
    set.filas = filas;
    // The digest is taken from the file at its final path, so bytes and sha256 cover the header
    // line as well, while filas counts data rows only.
    set.sha256 = Resumen_archivo(ruta, &set.bytes);
    if (set.sha256.isEmpty())
        return Falla(error, QStringLiteral("No se pudo leer ") + ruta);
    return true;
}
} // namespace

// Machine "CAJA1" and table "VENTAS" give "CAJA1_VENTAS.Qev".
QString Nombre_archivo(const QString& maquina, const QString& tabla)
{
    return maquina + QLatin1Char('_') + tabla + QStringLiteral(".Qev");
}

// The direction takes the place of the table, as in "CAJA1_FIN_DIA.Qev", so no table of a set may
// bear the name of a direction.
QString Nombre_manifiesto(const QString& maquina, const QString& direccion)
{
    return Nombre_archivo(maquina, direccion);
}

QString Mensaje_resumen(const QString& archivo)
{
    return QStringLiteral("El archivo ") + archivo + QStringLiteral(" no coincide con su resumen (incompleto o alterado)");
}

// The file is hashed as a stream, without holding it whole in memory. An empty result can only
// mean a failure, because even a file of zero bytes has a digest of 64 hex digits. On failure
// bytes keeps the value the caller gave it.
QString Resumen_archivo(const QString& ruta, qint64* bytes)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash resumen(QCryptographicHash::Sha256);
    if (!resumen.addData(&archivo))
        return QString();
    if (bytes)
        *bytes = archivo.size();
    return QString::fromLatin1(resumen.result().toHex());
}

// The query is placed in the COPY as it stands, and nothing compares its output with columnas. The
// caller must select the same columns in the same order, or the header will mislabel the data.
bool Genera_Archivo(Conexion_sync& conexion, const QString& consulta, const QString& ruta, const QStringList& columnas,
                    Archivo_set& set, QString* error)
{
    QSaveFile archivo(ruta);
    // Without this fallback, open fails when no temporary file can be made in the folder, rather
    // than writing straight over the existing file.
    archivo.setDirectWriteFallback(false);
    if (!archivo.open(QIODevice::WriteOnly))
        return Falla(error, QStringLiteral("No se pudo crear ") + ruta + QStringLiteral(": ") + Detalle_espanol(archivo.errorString()));
    qint64 filas = 0;
    const QByteArray encabezado = Linea_encabezado(columnas);
    // The COPY runs without its HEADER option because the header has just been written here. If
    // that write fails, the condition stops there and no COPY is started.
    if (archivo.write(encabezado) != encabezado.size()
        || !conexion.copia_a(QStringLiteral("COPY (") + consulta + QStringLiteral(") TO STDOUT (FORMAT csv)"), archivo,
                             &filas)) {
        const QString detalle = Texto_errores(conexion);
        // Discards the temporary file, so the file already at the path is kept.
        archivo.cancelWriting();
        return Falla(error, detalle.isEmpty() ? Detalle_espanol(archivo.errorString()) : detalle);
    }
    return Cierra_archivo(archivo, ruta, filas, columnas, set, error);
}

// Writes directly to the path, without a temporary file, digest or Archivo_set, since the piece is
// only input for Junta_archivo. After a failure the file may hold part of the rows, so the result
// must be checked before using it.
bool Genera_cuerpo(Conexion_sync& conexion, const QString& consulta, const QString& ruta, qint64* filas, QString* error)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Falla(error, QStringLiteral("No se pudo crear ") + ruta + QStringLiteral(": ") + Detalle_espanol(archivo.errorString()));
    if (!conexion.copia_a(QStringLiteral("COPY (") + consulta + QStringLiteral(") TO STDOUT (FORMAT csv)"), archivo,
                          filas))
        return Falla(error, Texto_errores(conexion));
    return true;
}

// The pieces are copied byte for byte, so they must be headerless and each must end its last row
// with a line break, as COPY's csv output does. The lists cuerpos and filas run in parallel:
// pieces of 3 and 2 rows give set.filas = 5.
bool Junta_archivo(const QString& ruta, const QStringList& columnas, const QStringList& cuerpos,
                   const QList<qint64>& filas, Archivo_set& set, QString* error)
{
    QSaveFile archivo(ruta);
    archivo.setDirectWriteFallback(false);
    if (!archivo.open(QIODevice::WriteOnly))
        return Falla(error, QStringLiteral("No se pudo crear ") + ruta + QStringLiteral(": ") + Detalle_espanol(archivo.errorString()));
    const QByteArray encabezado = Linea_encabezado(columnas);
    bool ok = archivo.write(encabezado) == encabezado.size();
    qint64 total = 0;
    for (int i = 0; ok && i < cuerpos.size(); ++i) {
        QFile cuerpo(cuerpos[i]);
        ok = cuerpo.open(QIODevice::ReadOnly);
        while (ok && !cuerpo.atEnd()) {
            const QByteArray bloque = cuerpo.read(1 << 16);
            // An empty read before the end of the piece is a read error. Treating it as a failure
            // also keeps the loop from running forever.
            ok = !bloque.isEmpty() && archivo.write(bloque) == bloque.size();
        }
        // The count comes from the caller and is not checked against the contents; a missing entry
        // in filas adds 0.
        total += filas.value(i);
    }
    if (!ok) {
        archivo.cancelWriting();
        return Falla(error, QStringLiteral("No se pudo escribir ") + ruta);
    }
    return Cierra_archivo(archivo, ruta, total, columnas, set, error);
}

// Names and header are checked before anything is sent to the server. The load runs in whatever
// transaction the connection has open, as no BEGIN or COMMIT is issued here.
bool Carga_Archivo(Conexion_sync& conexion, const QString& tabla, const QString& ruta, const QStringList& columnas,
                   qint64* filas, QString* error, const QString& destino, QList<Error_sync>* errores)
{
    const QString objetivo = destino.isEmpty() ? tabla : destino;
    // The target may have the prefix pg_temp and no other schema: "pg_temp.VENTAS" passes,
    // "public.VENTAS" is refused. The name in tabla may have no prefix at all.
    static const QRegularExpression calificado(QStringLiteral("^(pg_temp\\.)?[A-Za-z_][A-Za-z0-9_]*$"));
    if (!Identificadores(tabla, columnas) || !calificado.match(objetivo).hasMatch())
        return Falla(error, QStringLiteral("La tabla ") + tabla + QStringLiteral(" no es válida"));
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return Falla(error, QStringLiteral("No se pudo leer ") + ruta + QStringLiteral(": ") + Detalle_espanol(archivo.errorString()));
    // The read stops at 64 KiB, so a file without line breaks is not pulled into memory whole.
    // Trimming removes the line ending.
    const QString encabezado = QString::fromUtf8(archivo.readLine(1 << 16)).trimmed();
    QStringList nombres = encabezado.split(QLatin1Char(','));
    for (QString& n : nombres)
        n = n.trimmed().toUpper();
    QStringList esperadas;
    for (const QString& c : columnas)
        esperadas << c.toUpper();
    // Order counts because COPY assigns fields by position and HEADER true merely skips the first
    // line. For ID,NOMBRE a header "id,Nombre" is accepted, but "NOMBRE,ID" would put values in
    // the wrong columns and is refused.
    if (nombres != esperadas)
        return Falla(error, QStringLiteral("Las columnas del archivo ") + QFileInfo(ruta).fileName()
                                + QStringLiteral(" no son las de ") + tabla + QStringLiteral(": ") + encabezado);
    // The header has already been read. Without going back to the start, HEADER true would discard
    // the first data row instead.
    archivo.seek(0);
    const QString sentencia = QStringLiteral("COPY ") + objetivo + QStringLiteral(" (") + columnas.join(QStringLiteral(", "))
        + QStringLiteral(") FROM STDIN (FORMAT csv, HEADER true)");
    if (!conexion.copia_desde(sentencia, archivo, filas)) {
        // The row of the file the server refused, from the COPY's context ("line 3", "línea 3" in Spanish: the header is line 1).
        static const QRegularExpression linea(QStringLiteral("\\b(?:line|línea) (\\d+)"));
        QString mensaje, fila;
        // This empties the connection's list, so a caller that wants the codes and details for its
        // log can get them only through errores.
        const QList<Error_sync> recibidos = conexion.toma_errores();
        if (errores)
            *errores += recibidos;
        for (const Error_sync& e : recibidos) {
            // Only the first real error makes the message; notices and later errors are passed
            // over.
            if (e.aviso || !mensaje.isEmpty())
                continue;
            mensaje = e.mensaje;
            const QRegularExpressionMatch m = linea.match(e.contexto);
            if (m.hasMatch())
                fila = QString::number(m.captured(1).toLongLong() - 1);
        }
        return Falla(error, QStringLiteral("No se pudo cargar ") + tabla
                                + (fila.isEmpty() ? QString() : QStringLiteral(" (fila ") + fila + QLatin1Char(')'))
                                + QStringLiteral(": ") + mensaje);
    }
    return true;
}

namespace {
// Tabs separate the manifest's fields and line breaks its entries, so a value holding either would
// be read back as different fields.
bool Campo_limpio(const QString& texto)
{
    return Sin_caracteres_control(texto);
}
} // namespace

// Lee_manifiesto accepts only the keys and field counts written here, so both functions must
// change together. The text must also come out the same for the same Manifiesto, because the
// signature is computed over these bytes.
QByteArray Texto_manifiesto(const Manifiesto& m)
{
    QStringList lineas;
    const auto linea = [&lineas](const QStringList& campos) {
        for (const QString& c : campos)
            if (!Campo_limpio(c))
                return false;
        lineas << campos.join(QLatin1Char('\t'));
        return true;
    };
    // Lee_manifiesto compares this first line literally, so changing the number makes existing
    // readers refuse the file.
    bool ok = linea({QStringLiteral("QEV_SYNC"), QStringLiteral("1")}) && linea({QStringLiteral("id"), m.id})
        && linea({QStringLiteral("direccion"), m.direccion}) && linea({QStringLiteral("maquina"), m.maquina})
        && linea({QStringLiteral("creado"), m.creado.toUTC().toString(Qt::ISODateWithMs)});
    // The line is left out when there is no value, rather than written with an empty field.
    if (!m.caja.isEmpty())
        ok = ok && linea({QStringLiteral("caja"), m.caja});
    for (const auto& s : m.sucursales)
        ok = ok && linea({QStringLiteral("sucursal"), s.first, s.second});
    // Six fields per file, with the columns joined by commas inside the third: archivo, VENTAS,
    // "ID,TOTAL", 5, 120 and the digest.
    for (const Archivo_set& a : m.archivos)
        ok = ok
            && linea({QStringLiteral("archivo"), a.tabla, a.columnas.join(QLatin1Char(',')), QString::number(a.filas),
                      QString::number(a.bytes), a.sha256});
    if (!ok)
        return QByteArray();
    // The final line break matters: Lee_manifiesto looks for the signature line by the break
    // before it and counts that break as signed text.
    return (lineas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// The signature is written as given, not computed, so it must have been made from Texto_manifiesto
// of this same content. Changing a field of the manifest afterwards invalidates it.
bool Escribe_manifiesto(const QString& ruta, const Manifiesto& m, QString* error)
{
    QByteArray texto = Texto_manifiesto(m);
    if (texto.isEmpty() || !Campo_limpio(m.firma))
        return Falla(error, QStringLiteral("Un código del resumen tiene caracteres de control"));
    if (!m.firma.isEmpty())
        texto += "firma\t" + m.firma.toLatin1() + '\n';
    QSaveFile archivo(ruta);
    archivo.setDirectWriteFallback(false);
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(texto) != texto.size() || !archivo.commit())
        return Falla(error, QStringLiteral("No se pudo escribir ") + ruta + QStringLiteral(": ") + Detalle_espanol(archivo.errorString()));
    return true;
}

// The manifest is reset first, so nothing from an earlier read survives, but after a failure it
// may be partly filled. An absent, oversized or malformed file gives the same message.
bool Lee_manifiesto(const QString& ruta, Manifiesto& m, QString* error)
{
    m = Manifiesto();
    QFile archivo(ruta);
    const QString nombre = QFileInfo(ruta).fileName();
    // Anything over 1 MiB is refused before it is opened, which bounds the readAll below.
    if (archivo.size() > 1 << 20 || !archivo.open(QIODevice::ReadOnly))
        return Falla(error, Mensaje_resumen(nombre));
    QByteArray datos = archivo.readAll();
    // The signature, when there is one, is the last line; it covers every byte before it.
    const qsizetype firma = datos.lastIndexOf("\nfirma\t");
    if (firma >= 0) {
        // The marker is 7 characters long: a line break, the five letters of "firma" and a tab.
        // The value starts right after it.
        m.firma = QString::fromLatin1(datos.mid(firma + 7)).trimmed();
        // Keeps the line break before the signature line, so the remaining bytes equal what
        // Texto_manifiesto produced. They are stored raw in firmado because rebuilding the text
        // from parsed fields could differ.
        datos.truncate(firma + 1);
        m.firmado = datos;
    }
    const QStringList lineas = QString::fromUtf8(datos).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Only the form of the signature is tested here, 64 lowercase hex digits; the HMAC itself is
    // not computed. Without a signature line, firma and firmado stay empty.
    bool ok = !lineas.isEmpty() && lineas.first() == QLatin1String("QEV_SYNC\t1")
        && (firma < 0 || QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(m.firma).hasMatch());
    // Starts at 1 because the format line was checked above. An unknown key or a wrong number of
    // fields rejects the whole manifest.
    for (int i = 1; ok && i < lineas.size(); ++i) {
        const QStringList c = lineas[i].split(QLatin1Char('\t'));
        const QString& clave = c.first();
        if (c.size() == 2 && clave == QLatin1String("id"))
            m.id = c[1];
        else if (c.size() == 2 && clave == QLatin1String("direccion"))
            m.direccion = c[1];
        else if (c.size() == 2 && clave == QLatin1String("maquina"))
            m.maquina = c[1];
        else if (c.size() == 2 && clave == QLatin1String("creado"))
            m.creado = QDateTime::fromString(c[1], Qt::ISODateWithMs);
        else if (c.size() == 2 && clave == QLatin1String("caja"))
            m.caja = c[1];
        else if (c.size() == 3 && clave == QLatin1String("sucursal"))
            m.sucursales.append({c[1], c[2]});
        else if (c.size() == 6 && clave == QLatin1String("archivo")) {
            Archivo_set a;
            a.tabla = c[1];
            a.columnas = c[2].split(QLatin1Char(','));
            bool n1 = false, n2 = false;
            a.filas = c[3].toLongLong(&n1);
            a.bytes = c[4].toLongLong(&n2);
            a.sha256 = c[5];
            ok = n1 && n2 && a.sha256.size() == 64;
            m.archivos << a;
        } else
            ok = false;
    }
    // The lines may come in any order, so the required ones are checked once all have been read.
    ok = ok && !m.id.isEmpty() && !m.direccion.isEmpty() && !m.maquina.isEmpty() && m.creado.isValid();
    if (!ok)
        return Falla(error, Mensaje_resumen(nombre));
    return true;
}

// Checks run from cheap to costly: the manifest, its identity, the list of tables, the folder's
// listing, and only then the contents. The first problem found is returned. The folder must end in
// "/", because file names are appended to it directly.
QString Revisa_set(const QString& carpeta, const QString& maquina, const QString& direccion, const QString& prefijo,
                   const QList<Tabla_set>& tablas, Manifiesto& m)
{
    const QString nombre = Nombre_manifiesto(maquina, direccion);
    QString error;
    if (!Lee_manifiesto(carpeta + nombre, m, &error))
        return error;
    if (m.direccion != direccion || m.maquina.compare(maquina, Qt::CaseInsensitive) != 0)
        return QStringLiteral("El conjunto ") + m.id + QStringLiteral(" es de la máquina ") + m.maquina
            + QStringLiteral(", no de ") + maquina;
    // Exactly the set's tables, each once, with the expected columns.
    QSet<QString> esperadas;
    // File names are compared in upper case throughout, so a difference of case alone neither
    // hides a file nor makes it foreign.
    for (const Tabla_set& t : tablas)
        esperadas.insert(Nombre_archivo(maquina, t.tabla).toUpper());
    QSet<QString> listadas;
    for (const Archivo_set& a : m.archivos) {
        const QString archivo = Nombre_archivo(maquina, a.tabla);
        const auto t = std::find_if(tablas.begin(), tablas.end(), [&a](const Tabla_set& x) { return x.tabla == a.tabla; });
        // Refuses a table outside the set and also a second entry for the same table.
        if (t == tablas.end() || listadas.contains(archivo.toUpper()))
            return QStringLiteral("El archivo ") + archivo + QStringLiteral(" no pertenece al conjunto");
        if (a.columnas.join(QLatin1Char(',')).toUpper() != t->columnas.join(QLatin1Char(',')).toUpper())
            return QStringLiteral("Las columnas del archivo ") + archivo + QStringLiteral(" no son las de ") + a.tabla;
        listadas.insert(archivo.toUpper());
    }
    // Returns on the first missing file; with several missing, which one is named depends on the
    // set's internal order.
    for (const QString& falta : esperadas - listadas)
        return QStringLiteral("Falta el archivo ") + falta + QStringLiteral(" en el conjunto ") + m.id;
    // No other file of the machine's direction lies in the folder.
    const QStringList presentes =
        QDir(carpeta).entryList({maquina + QLatin1Char('_') + prefijo + QStringLiteral("*.Qev")}, QDir::Files);
    // The manifest's own name is not in listadas, so prefijo must not match the start of the
    // direction. With prefix "FIN", the pattern would pick up "CAJA1_FIN_DIA.Qev" and report it as
    // foreign.
    for (const QString& p : presentes)
        if (!listadas.contains(p.toUpper()))
            return QStringLiteral("El archivo ") + p + QStringLiteral(" no pertenece al conjunto ") + m.id;
    for (const Archivo_set& a : m.archivos) {
        const QString archivo = Nombre_archivo(maquina, a.tabla);
        qint64 bytes = -1;
        const QString resumen = Resumen_archivo(carpeta + archivo, &bytes);
        if (resumen.isEmpty())
            return QStringLiteral("Falta el archivo ") + archivo + QStringLiteral(" en el conjunto ") + m.id;
        if (bytes != a.bytes || resumen != a.sha256)
            return Mensaje_resumen(archivo);
        // The file's own header names the columns the manifest gives.
        QFile f(carpeta + archivo);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("Falta el archivo ") + archivo + QStringLiteral(" en el conjunto ") + m.id;
        // The digest already proves the file is the one the manifest describes. This catches a set
        // whose manifest and file were made with different column lists.
        if (QString::fromUtf8(f.readLine(1 << 16)).trimmed().toUpper() != a.columnas.join(QLatin1Char(',')).toUpper())
            return QStringLiteral("Las columnas del archivo ") + archivo + QStringLiteral(" no son las de ") + a.tabla;
    }
    return QString();
}
