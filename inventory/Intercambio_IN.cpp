/*
 * Moves inventory documents out to an exchange file and brings the readings taken with it back
 * into the database. Exporta_intercambio gathers rows from the central database and writes them to
 * a new file stamped with the document's identity. Lee_intercambio opens a file, checks that it
 * belongs to the expected company and document, and loads its readings and new products into
 * memory. Revisa_lecturas, Tiene_lineas and Ya_importado then ask the database about that content,
 * and Importa_lecturas sends it. The rules on readings live in database routines; this code passes
 * them the same five-part document key.
 */
#include "Intercambio_IN.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Detalle_espanol.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Resultado.h"

namespace {

// The order is fixed: these values become $1 to $5 in the routine calls below, and callers append
// theirs from $6 on.
QList<QVariant> Llave(const QString& empresa, const Documento_intercambio& d)
{
    return {empresa, d.tipo, d.clave1.trimmed(), d.clave2.trimmed(), d.clave3.trimmed()};
}

// The rows of a central selection as the file's values: Null stays Null.
bool Filas_centrales(const QString& sql, const QList<QVariant>& valores, QList<QVariantList>& filas)
{
    // Emptied first, so after a failure the caller holds no rows from an earlier selection.
    filas.clear();
    Resultado rs;
    if (!Sentencia_ligada{sql, valores, &rs}.ejecuta())
        return false;
    for (; !rs.eof(); rs.siguiente()) {
        QVariantList fila;
        // Result columns count from 1, and their order in the Select is the order of the values in
        // the file's row.
        for (int c = 1; c <= rs.columnas(); ++c)
            fila << (rs.esNulo(c) ? QVariant() : QVariant(rs.texto(c)));
        filas << fila;
    }
    return true;
}

// The warehouses of the document, as the database decides them.
const QString BODEGAS_DOCUMENTO = QStringLiteral("(SELECT x FROM in_intercambio_bodegas($1, $2, $3, $4) x)");

// A table of the file and the selection that fills it, with how many of (company, type, key 1,
// key 2) it binds.
struct Seleccion {
    // The table's name in the exchange file, passed to agrega_filas as it stands.
    const char* tabla;
    QString sql;
    int parametros;
};

// The last two selections read TM_IN_TOMA_FISICA for the current backend process, so they must run
// on the same connection as the in_fisico_exporta call, and after it. The first two limit
// themselves to the document's warehouses. A location with a blank barcode gets its own code
// instead: code A1 without barcode goes out as A1.
QList<Seleccion> Selecciones()
{
    return {
        {"IN_BODEGA", QStringLiteral("SELECT rtrim(b.CODIGO_EMPRESA), rtrim(b.CODIGO_BODEGA), coalesce(btrim(b.CODIGO_BARRAS), '')"
                                     " FROM IN_BODEGA b WHERE b.CODIGO_EMPRESA = $1 AND rtrim(b.CODIGO_BODEGA) IN ")
                          + BODEGAS_DOCUMENTO + QStringLiteral(" ORDER BY 2"),
         4},
        {"IN_UBICACION",
         QStringLiteral("SELECT rtrim(u.CODIGO_BODEGA), rtrim(u.CODIGO_UBICA),"
                        " coalesce(nullif(btrim(u.CODIGO_BARRAS), ''), rtrim(u.CODIGO_UBICA))"
                        " FROM IN_UBICACION u WHERE u.CODIGO_EMPRESA = $1 AND rtrim(u.CODIGO_BODEGA) IN ")
             + BODEGAS_DOCUMENTO + QStringLiteral(" ORDER BY 1, 2"),
         4},
        {"IN_PRODUCTO_UM",
         QStringLiteral("SELECT DISTINCT rtrim(m.CODIGO_PRODUCTO), rtrim(m.CODIGO_UM) FROM IN_PRODUCTO_UM m"
                        " WHERE m.CODIGO_EMPRESA = $1 AND m.CODIGO_PRODUCTO IN (SELECT t.CODIGO_PRODUCTO FROM TM_IN_TOMA_FISICA t"
                        " WHERE t.PROCESO_ID = pg_backend_pid()) ORDER BY 1, 2"),
         1},
        {"IN_PRODUCTO",
         QStringLiteral("SELECT rtrim(t.CODIGO_PRODUCTO), t.DESCRIPCION_PRODUCTO, t.CODIGO_IDENTIFICADOR, rtrim(t.UNIDAD_SUGERIDA),"
                        " t.DECIMALES::text, '0' FROM TM_IN_TOMA_FISICA t WHERE t.PROCESO_ID = pg_backend_pid()"
                        " ORDER BY t.CODIGO_IDENTIFICADOR"),
         0},
    };
}

// The readings as the database's routines take them: [{"b", "u", "p", "m", "c"}].
QString Json_lecturas(const QList<Lectura_intercambio>& lecturas)
{
    // Quantities go as they were read, without passing through a floating point number that could
    // change their decimals.
    QJsonArray arreglo;
    for (const Lectura_intercambio& l : lecturas)
        arreglo << QJsonObject{{"b", l.bodega}, {"u", l.ubicacion}, {"p", l.producto}, {"m", l.um}, {"c", l.cantidad}};
    return QString::fromUtf8(QJsonDocument(arreglo).toJson(QJsonDocument::Compact));
}

QString Mensaje_archivo(const QString& ruta, const QString& resto)
{
    return QStringLiteral("El archivo ") + ruta + resto;
}

} // namespace

QString Palabras_exportacion(const QString& tipo)
{
    if (tipo == QLatin1String("TM"))
        return QStringLiteral("toma física");
    if (tipo == QLatin1String("IC"))
        return QStringLiteral("ingreso con costo");
    if (tipo == QLatin1String("MI"))
        return QStringLiteral("movimiento de inventario");
    // Every type not named above is worded as a transfer between warehouses.
    return QStringLiteral("traslado entre bodegas");
}

QString Palabras_documento(const QString& tipo)
{
    if (tipo == QLatin1String("TM"))
        return QStringLiteral("la toma física");
    if (tipo == QLatin1String("IC"))
        return QStringLiteral("el ingreso");
    if (tipo == QLatin1String("MI"))
        return QStringLiteral("el movimiento");
    return QStringLiteral("el traslado entre bodegas");
}

// Builds the readable name from just the keys that identify each type: one for a physical count,
// three for incomes and movements, two for anything else. Type IC with keys 01, 2 and 35 gives
// "ingreso 01/2/35". Lee_intercambio compares these names, so a key left out here is also left out
// of that check.
QString Nombre_documento(const QString& tipo, const QString& clave1, const QString& clave2, const QString& clave3)
{
    if (tipo == QLatin1String("TM"))
        return QStringLiteral("toma física ") + clave1.trimmed();
    const QString claves = QStringList{clave1.trimmed(), clave2.trimmed(), clave3.trimmed()}.join(QLatin1Char('/'));
    if (tipo == QLatin1String("IC"))
        return QStringLiteral("ingreso ") + claves;
    if (tipo == QLatin1String("MI"))
        return QStringLiteral("movimiento ") + claves;
    return QStringLiteral("traslado ") + clave1.trimmed() + QLatin1Char('/') + clave2.trimmed();
}

bool Exporta_intercambio(const QString& empresa, const Documento_intercambio& documento, const QString& destino)
{
    // Prepares the product rows that the selections read next, so it has to come first.
    if (!Sentencia_ligada{QStringLiteral("CALL in_fisico_exporta($1)"), {empresa}}.ejecuta()) {
        Mensaje_error(QStringLiteral("No se pudo generar los productos para la sincronización."));
        return false;
    }
    // Each selection takes the first so many of these values: 1 binds the company alone, 0 binds
    // nothing, 4 binds them all.
    const QList<QVariant> llave{empresa, documento.tipo, documento.clave1.trimmed(), documento.clave2.trimmed()};
    QList<QPair<QString, QList<QVariantList>>> tablas;
    for (const Seleccion& s : Selecciones()) {
        QList<QVariantList> filas;
        // All rows are collected before any file is created, so a failed query leaves the disk
        // untouched.
        if (!Filas_centrales(s.sql, llave.mid(0, s.parametros), filas))
            return false;
        tablas << qMakePair(QString::fromLatin1(s.tabla), filas);
    }

    const QFileInfo info(destino);
    // The temporary file sits in the target's own folder because rename cannot move a file between
    // file systems. For "toma.db" its name starts with ".toma." and ends in random characters.
    QTemporaryFile temporal(info.absolutePath() + QStringLiteral("/.") + info.completeBaseName()
                            + QStringLiteral(".XXXXXX"));
    const QString falla = QStringLiteral("No se pudo crear el archivo ") + destino + QStringLiteral(": ");
    if (!temporal.open()) {
        Mensaje_error(falla + Detalle_espanol(temporal.errorString()));
        return false;
    }
    // Closing keeps the file and its name, so Archivo_intercambio can open it by path; it is still
    // removed automatically if the function leaves early.
    temporal.close();
    Identidad_intercambio identidad;
    identidad.tipo = documento.tipo;
    identidad.empresa = empresa;
    identidad.clave1 = documento.clave1.trimmed();
    identidad.clave2 = documento.clave2.trimmed();
    identidad.clave3 = documento.clave3.trimmed();
    {
        // The inner block destroys the archive object before the rename, so the file is no longer
        // in its hands when it takes its final name.
        Archivo_intercambio archivo;
        // From the first step that fails, ok stays false and the remaining calls are skipped, so
        // the error reported below is not followed by further work on the file.
        bool ok = archivo.crea(temporal.fileName(), identidad) && archivo.inicia_transaccion();
        for (const auto& [tabla, filas] : std::as_const(tablas))
            ok = ok && archivo.agrega_filas(tabla, filas);
        ok = ok && archivo.confirma_transaccion();
        if (!ok) {
            Mensaje_error(falla + archivo.error());
            return false;
        }
    }
    // rename() replaces the target in one step: a reader sees the old file or the whole new one.
    if (std::rename(QFile::encodeName(temporal.fileName()).constData(), QFile::encodeName(destino).constData()) != 0) {
        Mensaje_error(falla + QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // The temporary name no longer exists after the rename, so the destructor must not try to
    // delete it.
    temporal.setAutoRemove(false);
    return true;
}

bool Lee_intercambio(const QString& ruta, const QString& empresa, const Documento_intercambio& documento,
                     Contenido_intercambio& contenido)
{
    // The output starts empty, and it is complete only when the function returns True; a failure
    // further down can leave it partly filled.
    contenido = Contenido_intercambio();
    // Built in advance because two places use it: a file that opens as damaged, and one whose
    // queries fail later.
    const QString danado = Mensaje_archivo(ruta, QStringLiteral(" está dañado o incompleto, IMPOSIBLE IMPORTAR LA INFORMACION"));
    Archivo_intercambio archivo;
    switch (archivo.abre(ruta)) {
    case Estado_intercambio::Correcto:
        break;
    case Estado_intercambio::No_existe:
        Mensaje_error(QStringLiteral("El archivo especificado NO EXISTE, puede utilizar el boton '...' para navegar en los "
                                     "directorios y encontrar el archivo"));
        return false;
    case Estado_intercambio::Ajeno:
        Mensaje_error(Mensaje_archivo(ruta, QStringLiteral(" no es un archivo de intercambio de QEV")));
        return false;
    case Estado_intercambio::Danado:
        Mensaje_error(danado);
        return false;
    case Estado_intercambio::Inaccesible:
        Mensaje_error(QStringLiteral("No se pudo abrir el archivo ") + ruta + QStringLiteral(": ") + archivo.error());
        return false;
    }
    const Identidad_intercambio& id = archivo.identidad();
    // The company is checked before the document, since equal keys may exist in several companies.
    if (id.empresa != empresa.trimmed()) {
        Mensaje_error(Mensaje_archivo(ruta, QStringLiteral(" es de la empresa ") + id.empresa
                                                + QStringLiteral(", no de la empresa de trabajo")));
        return false;
    }
    const QString deArchivo = Nombre_documento(id.tipo, id.clave1, id.clave2, id.clave3);
    const QString esperado = Nombre_documento(documento.tipo, documento.clave1, documento.clave2, documento.clave3);
    // The type is compared besides the name because all types outside the three named ones share
    // the wording "traslado", so two of them with equal keys would look the same.
    if (id.tipo != documento.tipo || deArchivo != esperado) {
        Mensaje_error(Mensaje_archivo(ruta, QStringLiteral(" se generó para ") + deArchivo + QStringLiteral(", no para ")
                                                + esperado));
        return false;
    }
    // Kept for the import, which passes the file's id_archivo on to the database.
    contenido.identidad = id;

    QList<QStringList> filas;
    // One transaction covers all the reads, so readings and products come from the same state of
    // the file. They are returned in rowid order.
    bool ok = archivo.inicia_transaccion()
              && archivo.consulta(QStringLiteral("SELECT CODIGO_BODEGA, CODIGO_UBICACION, CODIGO_PRODUCTO, CODIGO_UM, CANTIDAD"
                                                 " FROM LECTURA_PRODUCTO ORDER BY rowid"),
                                  {}, filas);
    for (const QStringList& f : std::as_const(filas))
        contenido.lecturas << Lectura_intercambio{f.at(0).trimmed(), f.at(1).trimmed(), f.at(2).trimmed(), f.at(3).trimmed(),
                                                  f.at(4).trimmed()};
    ok = ok
         && archivo.consulta(QStringLiteral("SELECT CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_IDENTIFICADOR FROM IN_PRODUCTO"
                                            " WHERE NUEVO_PRODUCTO = 1 ORDER BY rowid"),
                             {}, filas);
    for (const QStringList& f : std::as_const(filas)) {
        // The total starts at "0" as decimal text, ready for Suma_decimal.
        Producto_nuevo nuevo{f.at(0).trimmed(), f.at(1), f.at(2).trimmed(), QStringLiteral("0"), {}};
        // A list apart from filas, which the outer loop is still going through.
        QList<QStringList> unidades;
        ok = ok
             && archivo.consulta(QStringLiteral("SELECT DISTINCT CODIGO_UM FROM IN_PRODUCTO_UM WHERE trim(CODIGO_PRODUCTO) = ?"
                                                " ORDER BY 1"),
                                 {nuevo.codigo}, unidades);
        for (const QStringList& u : std::as_const(unidades))
            nuevo.unidades << u.at(0).trimmed();
        // Adds up the product's readings over all locations and units without converting between
        // units: readings of 2.5 and 1 give 3.5. Codes on both sides are already trimmed, so plain
        // equality is enough.
        for (const Lectura_intercambio& l : std::as_const(contenido.lecturas))
            if (l.producto == nuevo.codigo)
                nuevo.cantidad = Suma_decimal(nuevo.cantidad, l.cantidad);
        contenido.nuevos << nuevo;
    }
    if (!ok) {
        Mensaje_error(danado);
        return false;
    }
    return true;
}

// Returns the text the database answers with. It is also empty when the query fails or gives no
// row, so the caller must look at ok before taking an empty text as an answer. No message is shown
// here.
QString Revisa_lecturas(const QString& empresa, const Documento_intercambio& documento,
                        const Contenido_intercambio& contenido, bool& ok)
{
    QJsonArray nuevos;
    // One pair per product and unit: a new product with two units adds two entries, and one
    // without units adds none.
    for (const Producto_nuevo& n : contenido.nuevos)
        for (const QString& u : n.unidades)
            nuevos << QJsonObject{{"p", n.codigo}, {"m", u}};
    QList<QVariant> valores = Llave(empresa, documento);
    valores << Json_lecturas(contenido.lecturas) << QString::fromUtf8(QJsonDocument(nuevos).toJson(QJsonDocument::Compact));
    Resultado rs;
    ok = Sentencia_ligada{QStringLiteral("SELECT in_intercambio_revisa($1, $2, $3, $4, $5, $6::jsonb, $7::jsonb)"), valores, &rs}.ejecuta();
    return ok && !rs.eof() ? rs.texto(1) : QString();
}

// False means "no lines" only while ok is true; a failed query gives False as well.
bool Tiene_lineas(const QString& empresa, const Documento_intercambio& documento, bool& ok)
{
    Resultado rs;
    ok = Sentencia_ligada{QStringLiteral("SELECT in_intercambio_tiene_lineas($1, $2, $3, $4, $5)"), Llave(empresa, documento), &rs}
             .ejecuta();
    // PostgreSQL writes a true boolean as "t" in text form.
    return ok && !rs.eof() && rs.texto(1) == QLatin1String("t");
}

// The file's own identifier goes as the sixth value after the document key, so the question is
// about this file and this document together. As in Revisa_lecturas, an empty text counts only
// when ok is true.
QString Ya_importado(const QString& empresa, const Documento_intercambio& documento, const QString& idArchivo, bool& ok)
{
    QList<QVariant> valores = Llave(empresa, documento);
    valores << idArchivo;
    Resultado rs;
    ok = Sentencia_ligada{QStringLiteral("SELECT in_intercambio_importado($1, $2, $3, $4, $5, $6)"), valores, &rs}.ejecuta();
    return ok && !rs.eof() ? rs.texto(1) : QString();
}

bool Importa_lecturas(const QString& empresa, const Documento_intercambio& documento, bool reemplaza,
                      const Contenido_intercambio& contenido)
{
    QList<QVariant> valores = Llave(empresa, documento);
    // The order follows the call below: $6 is 1 to replace or 0 not to, $7 the file's identifier,
    // $8 the readings as JSON.
    valores << (reemplaza ? 1 : 0) << contenido.identidad.id_archivo << Json_lecturas(contenido.lecturas);
    // All the readings travel in a single call, so there is no loop here that could stop halfway
    // through them.
    if (!Sentencia_ligada{QStringLiteral("CALL in_intercambio_importa($1, $2, $3, $4, $5, $6, $7, $8::jsonb)"), valores}.ejecuta()) {
        Mensaje_error(QStringLiteral("Hubo error al agregar los detalles identificados en el archivo, IMPOSIBLE IMPORTAR LA "
                                     "INFORMACION"));
        return false;
    }
    return true;
}

// Clears the new-product flag in the file itself, so the next Lee_intercambio, which selects
// products with the flag at 1, no longer lists this one.
bool Marca_producto_registrado(const QString& ruta, const QString& codigo)
{
    Archivo_intercambio archivo;
    // The file is opened for writing, and the update runs only if it opened as a correct exchange
    // file. The code is trimmed on both sides of the comparison, so padding does not prevent a
    // match.
    const bool ok = archivo.abre(ruta, Archivo_intercambio::Modo::Escritura) == Estado_intercambio::Correcto
                    && archivo.ejecuta(QStringLiteral("UPDATE IN_PRODUCTO SET NUEVO_PRODUCTO = '0' WHERE trim(CODIGO_PRODUCTO) = ?"),
                                       {codigo.trimmed()});
    if (!ok)
        Mensaje_error(QStringLiteral("No se pudo marcar el producto ") + codigo.trimmed() + QStringLiteral(" en el archivo ") + ruta
                      + QStringLiteral(": ") + archivo.error());
    return ok;
}
