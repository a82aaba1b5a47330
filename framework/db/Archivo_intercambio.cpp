/*
 * Creates, opens, checks and fills SQLite files that follow one fixed set of tables and carry a
 * single identification row. The list in Formato drives all of it: creation, the check on opening
 * and the inserts by position. A file is started by crea or abre; after that, statements pass
 * through corre, which prepares, binds and steps one at a time. Failures leave their text in
 * error_, and a statement that succeeds clears it, so a cleanup that runs SQL must save the text
 * first. After abre the connection stays open only if revisa accepted the file.
 */
#include "Archivo_intercambio.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>
#include <sqlite3.h>

namespace {

// The columns are listed twice, in the CREATE text and in columnas, and both must change together:
// revisa looks for the names in columnas and agrega_filas writes by them. They must be in upper
// case, because revisa compares them with upper-case names.
struct Tabla_formato {
    const char* nombre;
    const char* crea;
    QStringList columnas;
};

// The schema; each table's columns come first and in this order (the export adds rows by position).
const QList<Tabla_formato>& Formato()
{
    // Built once and kept until the program ends, so the pointers that Busca_tabla returns stay
    // valid.
    static const QList<Tabla_formato> formato = {
        {"IN_BODEGA",
         "CREATE TABLE IN_BODEGA (CODIGO_EMPRESA TEXT, CODIGO_BODEGA TEXT NOT NULL, CODIGO_BARRAS TEXT)",
         {"CODIGO_EMPRESA", "CODIGO_BODEGA", "CODIGO_BARRAS"}},
        {"IN_UBICACION",
         "CREATE TABLE IN_UBICACION (CODIGO_BODEGA TEXT NOT NULL, CODIGO_UBICA TEXT NOT NULL, CODIGO_BARRAS TEXT)",
         {"CODIGO_BODEGA", "CODIGO_UBICA", "CODIGO_BARRAS"}},
        {"IN_PRODUCTO_UM", "CREATE TABLE IN_PRODUCTO_UM (CODIGO_PRODUCTO TEXT NOT NULL, CODIGO_UM TEXT NOT NULL)",
         {"CODIGO_PRODUCTO", "CODIGO_UM"}},
        {"IN_PRODUCTO",
         "CREATE TABLE IN_PRODUCTO (CODIGO_PRODUCTO TEXT NOT NULL, DESCRIPCION_PRODUCTO TEXT, "
         "CODIGO_IDENTIFICADOR TEXT NOT NULL UNIQUE, UNIDAD_SUGERIDA TEXT, DECIMALES TEXT, "
         "NUEVO_PRODUCTO TEXT NOT NULL DEFAULT '0')",
         {"CODIGO_PRODUCTO", "DESCRIPCION_PRODUCTO", "CODIGO_IDENTIFICADOR", "UNIDAD_SUGERIDA", "DECIMALES",
          "NUEVO_PRODUCTO"}},
        {"LECTURA_PRODUCTO",
         "CREATE TABLE LECTURA_PRODUCTO (CODIGO_BODEGA TEXT NOT NULL, CODIGO_UBICACION TEXT NOT NULL, "
         "CODIGO_PRODUCTO TEXT NOT NULL, CODIGO_IDENTIFICADOR TEXT, CODIGO_UM TEXT NOT NULL, CANTIDAD TEXT NOT NULL, "
         "UNIQUE (CODIGO_BODEGA, CODIGO_UBICACION, CODIGO_PRODUCTO, CODIGO_UM))",
         {"CODIGO_BODEGA", "CODIGO_UBICACION", "CODIGO_PRODUCTO", "CODIGO_IDENTIFICADOR", "CODIGO_UM", "CANTIDAD"}},
        {"QEV_INTERCAMBIO",
         "CREATE TABLE QEV_INTERCAMBIO (VERSION_FORMATO INTEGER NOT NULL, TIPO_DOCUMENTO TEXT NOT NULL, "
         "CODIGO_EMPRESA TEXT NOT NULL, CLAVE_1 TEXT NOT NULL, CLAVE_2 TEXT NOT NULL, CLAVE_3 TEXT NOT NULL, "
         "ID_ARCHIVO TEXT NOT NULL, FECHA_CREACION TEXT NOT NULL)",
         {"VERSION_FORMATO", "TIPO_DOCUMENTO", "CODIGO_EMPRESA", "CLAVE_1", "CLAVE_2", "CLAVE_3", "ID_ARCHIVO",
          "FECHA_CREACION"}},
    };
    return formato;
}

// Lookups the capture program makes at every scan.
constexpr const char* INDICES[] = {
    "CREATE INDEX IN_UBICACION_BODEGA ON IN_UBICACION (CODIGO_BODEGA, CODIGO_BARRAS)",
    "CREATE INDEX IN_PRODUCTO_UM_PRODUCTO ON IN_PRODUCTO_UM (CODIGO_PRODUCTO)",
};

// Matches the exact name, case included; an unknown table gives nullptr, which callers have to
// test.
const Tabla_formato* Busca_tabla(const QString& nombre)
{
    for (const Tabla_formato& t : Formato())
        if (nombre == QLatin1String(t.nombre))
            return &t;
    return nullptr;
}

// Ten digits, leading zeros: the numeric value of a document number as the file name shows it.
QString Diez_digitos(const QString& clave)
{
    // Only the leading digits count: " 123-A" gives 0000000123.
    const QString texto = clave.trimmed();
    qsizetype n = 0;
    while (n < texto.size() && texto.at(n).isDigit())
        ++n;
    bool ok = false;
    const qulonglong valor = texto.left(n).toULongLong(&ok);
    // Without leading digits, or with a number too large for 64 bits, the result is ten zeros. Ten
    // is a minimum width, so a longer number is not cut.
    return QStringLiteral("%1").arg(ok ? valor : 0, 10, 10, QLatin1Char('0'));
}

// Both crea and revisa use this list, so a type that can be written can also be read back.
bool Tipo_valido(const QString& tipo)
{
    return tipo == QLatin1String("TM") || tipo == QLatin1String("IC") || tipo == QLatin1String("MI")
           || tipo == QLatin1String("TB");
}

// A statement prepared on a connection, finalized when it goes out of scope.
class Sentencia {
public:
    // Reports through ok and error instead of throwing; the object may be used only when ok is
    // true.
    Sentencia(sqlite3* conexion, const QString& sql, bool& ok, QString& error)
    {
        const QByteArray texto = sql.toUtf8();
        const char* resto = nullptr;
        ok = sqlite3_prepare_v2(conexion, texto.constData(), int(texto.size()), &s_, &resto) == SQLITE_OK;
        if (!ok) {
            error = QString::fromUtf8(sqlite3_errmsg(conexion));
        } else if (s_ == nullptr || !QByteArray(resto).trimmed().isEmpty()) {
            // SQLite compiles just the first statement and leaves resto at what follows. Refusing
            // a non-blank rest keeps a second statement from being silently ignored; a null s_
            // means that the text held no statement at all.
            ok = false;
            error = QStringLiteral("Se esperaba una sola sentencia: ") + sql;
        }
    }
    // Finalizing a null pointer does nothing, so a failed preparation needs no special case.
    ~Sentencia() { sqlite3_finalize(s_); }
    // A copy would finalize the same statement twice.
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;

    sqlite3_stmt* get() const { return s_; }

    bool liga(const QVariantList& valores)
    {
        // SQLite takes a parameter that was never bound as NULL, so a short list would go through
        // unnoticed without this count.
        if (valores.size() != sqlite3_bind_parameter_count(s_))
            return false;
        // SQL parameters are numbered from 1 and the list from 0, hence i + 1 in each call.
        for (int i = 0; i < valores.size(); ++i) {
            const QVariant& v = valores.at(i);
            int r = SQLITE_OK;
            switch (v.typeId()) {
            case QMetaType::UnknownType:
            case QMetaType::Nullptr:
                r = sqlite3_bind_null(s_, i + 1);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::Bool:
                r = sqlite3_bind_int64(s_, i + 1, v.toLongLong());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes at once; b is gone at the end of
                // this block, before the statement runs.
                r = sqlite3_bind_blob64(s_, i + 1, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                // Types without a case of their own are bound as their text: a double 2.5 travels
                // as "2.5".
                const QByteArray t = v.toString().toUtf8();
                r = sqlite3_bind_text64(s_, i + 1, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT,
                                        SQLITE_UTF8);
            }
            }
            if (r != SQLITE_OK)
                return false;
        }
        return true;
    }

private:
    sqlite3_stmt* s_ = nullptr;
};

// Follows the type stored in the row, not the declared one. Text and blobs are copied with their
// byte count, since SQLite's pointers are good only until the next step.
QVariant Valor_columna(sqlite3_stmt* s, int i)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, i));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i)));
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                          sqlite3_column_bytes(s, i)));
    }
}

// What a failure while reading a file that passed the header says about it.
Estado_intercambio Estado_de_error(int codigo)
{
    // The low byte of an extended code is its primary code: SQLITE_IOERR_SHORT_READ is 522, and
    // 522 & 0xff is 10, SQLITE_IOERR.
    switch (codigo & 0xff) {
    case SQLITE_NOTADB:
        return Estado_intercambio::Ajeno;
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_RANGE:
        return Estado_intercambio::Danado;
    case SQLITE_IOERR:
        // A short read means that the file ends before its content does, so it counts as damage;
        // other read errors say only that the file could not be reached.
        return codigo == SQLITE_IOERR_SHORT_READ ? Estado_intercambio::Danado : Estado_intercambio::Inaccesible;
    default:
        return Estado_intercambio::Inaccesible;
    }
}

} // namespace

QStringList Tablas_intercambio()
{
    QStringList tablas;
    for (const Tabla_formato& t : Formato())
        tablas << QLatin1String(t.nombre);
    return tablas;
}

QStringList Columnas_intercambio(const QString& tabla)
{
    const Tabla_formato* t = Busca_tabla(tabla);
    // An unknown table gives an empty list, not an error.
    return t ? t->columnas : QStringList();
}

// Type, underscore, company, document and extension: type TM, company "E1" and first key "45" give
// TM_E10000000045 plus the extension. Which keys take part depends on the type; an unknown type
// leaves the document part empty.
QString Nombre_archivo_intercambio(const QString& tipo, const QString& empresa, const QString& clave1,
                                   const QString& clave2, const QString& clave3)
{
    QString documento;
    if (tipo == QLatin1String("TM"))
        documento = Diez_digitos(clave1);
    else if (tipo == QLatin1String("IC") || tipo == QLatin1String("MI"))
        documento = clave1 + clave2.trimmed() + Diez_digitos(clave3);
    else if (tipo == QLatin1String("TB"))
        documento = clave1.trimmed() + Diez_digitos(clave2);
    return tipo + QLatin1Char('_') + empresa.trimmed() + documento + QLatin1String(EXTENSION_INTERCAMBIO);
}

QString Nombre_archivo_intercambio(const Identidad_intercambio& identidad)
{
    return Nombre_archivo_intercambio(identidad.tipo, identidad.empresa, identidad.clave1, identidad.clave2,
                                      identidad.clave3);
}

Archivo_intercambio::~Archivo_intercambio()
{
    cierra();
}

Archivo_intercambio::Archivo_intercambio(Archivo_intercambio&& otro) noexcept
    : conexion_(otro.conexion_), ruta_(std::move(otro.ruta_)), error_(std::move(otro.error_)),
      identidad_(std::move(otro.identidad_))
{
    // The source gives up the connection, so its destructor does not close the one now held here.
    otro.conexion_ = nullptr;
}

Archivo_intercambio& Archivo_intercambio::operator=(Archivo_intercambio&& otro) noexcept
{
    // Without this test, assigning an object to itself would close its own connection.
    if (this != &otro) {
        cierra();
        conexion_ = otro.conexion_;
        otro.conexion_ = nullptr;
        ruta_ = std::move(otro.ruta_);
        error_ = std::move(otro.error_);
        identidad_ = std::move(otro.identidad_);
    }
    return *this;
}

// May be called at any time, also twice. Work not yet committed is lost; error_, ruta_ and
// identidad_ are left as they are.
void Archivo_intercambio::cierra()
{
    if (conexion_) {
        // Autocommit is off only while a transaction is open.
        if (!sqlite3_get_autocommit(conexion_))
            sqlite3_exec(conexion_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(conexion_);
        conexion_ = nullptr;
    }
}

// Returns false in every case, so that callers can record the text and leave in one statement.
bool Archivo_intercambio::falla(const QString& texto)
{
    error_ = texto;
    return false;
}

// SQLite keeps only the message of its latest call, so this must run before any other call on the
// connection.
bool Archivo_intercambio::falla_sqlite()
{
    return falla(conexion_ ? QString::fromUtf8(sqlite3_errmsg(conexion_)) : QStringLiteral("Archivo cerrado"));
}

// A file comes from outside: its schema may not change SQLite's own tables, nor run functions with
// side effects from views or triggers; a file another program holds is waited for a while.
bool Archivo_intercambio::prepara_conexion()
{
    int activo = 0;
    // These settings belong to the connection and are not stored in the file, so crea and abre
    // both need them after opening. The wait for a locked file is 5000 milliseconds.
    return sqlite3_db_config(conexion_, SQLITE_DBCONFIG_DEFENSIVE, 1, &activo) == SQLITE_OK
           && sqlite3_db_config(conexion_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &activo) == SQLITE_OK
           && sqlite3_busy_timeout(conexion_, 5000) == SQLITE_OK;
}

// identidad goes both ways: the caller gives type, company and keys, and gets back version,
// identifier and creation time, which are filled in before the file is known to be good.
bool Archivo_intercambio::crea(const QString& ruta, Identidad_intercambio& identidad)
{
    cierra();
    error_.clear();
    const QFileInfo info(ruta);
    // An existing file of zero bytes is accepted as a place to write; this flag decides later how
    // a failure is undone.
    const bool existia = info.exists();
    if (existia && (!info.isFile() || info.size() > 0))
        return falla(QStringLiteral("El archivo ya existe: ") + ruta);
    if (!Tipo_valido(identidad.tipo))
        return falla(QStringLiteral("Tipo de documento desconocido: ") + identidad.tipo);

    identidad.version = VERSION_FORMATO_INTERCAMBIO;
    identidad.id_archivo = QUuid::createUuid().toString(QUuid::WithoutBraces);
    identidad.creado = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));

    const QByteArray nombre = QFile::encodeName(ruta);
    // With SQLITE_OPEN_NOFOLLOW the opening fails if the path is a symbolic link.
    bool ok = sqlite3_open_v2(nombre.constData(), &conexion_,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr)
              == SQLITE_OK;
    // From here each step runs only if those before it succeeded, so the error still describes the
    // first one that failed.
    ok = ok && prepara_conexion();
    // Settings, tables, indexes and the identification row go into one transaction, so a reader
    // never finds a file with only some of them.
    ok = ok && sqlite3_exec(conexion_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok
         && ejecuta(QStringLiteral("PRAGMA application_id = %1").arg(ID_APLICACION_INTERCAMBIO))
         && ejecuta(QStringLiteral("PRAGMA user_version = %1").arg(VERSION_FORMATO_INTERCAMBIO));
    for (const Tabla_formato& t : Formato())
        ok = ok && ejecuta(QLatin1String(t.crea));
    for (const char* indice : INDICES)
        ok = ok && ejecuta(QLatin1String(indice));
    // No columns are named, so the eight values must keep the order of the CREATE text. The
    // company is trimmed; the keys are stored as given.
    ok = ok
         && ejecuta(QStringLiteral("INSERT INTO QEV_INTERCAMBIO VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {identidad.version, identidad.tipo, identidad.empresa.trimmed(), identidad.clave1,
                     identidad.clave2, identidad.clave3, identidad.id_archivo, identidad.creado});
    ok = ok && sqlite3_exec(conexion_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        // ejecuta records its own message, but the direct SQLite calls do not; for those it is
        // fetched here, while the connection still exists.
        if (error_.isEmpty())
            falla_sqlite();
        const QString motivo = error_;
        cierra();
        // Puts the disk back as it was found: an empty file that was already there is emptied
        // again, a new one is removed. The connection is closed before this.
        if (existia)
            QFile::resize(ruta, 0);
        else
            QFile::remove(ruta);
        error_ = motivo;
        return false;
    }
    ruta_ = ruta;
    identidad_ = identidad;
    // Matches the stored row; the caller's copy keeps the company untrimmed.
    identidad_.empresa = identidad.empresa.trimmed();
    return true;
}

// Any result but Correcto leaves the object closed, with the reason in error_ and an empty
// identity. ruta_ keeps the requested path even then.
Estado_intercambio Archivo_intercambio::abre(const QString& ruta, Modo modo)
{
    cierra();
    error_.clear();
    ruta_ = ruta;
    identidad_ = Identidad_intercambio();
    // Tested first so that a missing file gets its own state; SQLite would report only that it
    // cannot open it.
    if (!QFileInfo(ruta).isFile()) {
        falla(QStringLiteral("No existe el archivo: ") + ruta);
        return Estado_intercambio::No_existe;
    }
    const QByteArray nombre = QFile::encodeName(ruta);
    // Neither mode includes SQLITE_OPEN_CREATE, so opening never makes a new file.
    const int banderas = modo == Modo::Lectura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int r = sqlite3_open_v2(nombre.constData(), &conexion_, banderas, nullptr);
    Estado_intercambio estado = Estado_intercambio::Inaccesible;
    if (r != SQLITE_OK) {
        falla_sqlite();
        estado = Estado_de_error(sqlite3_extended_errcode(conexion_));
    } else if (!prepara_conexion()) {
        falla_sqlite();
    } else {
        // SQLite reads little or nothing on opening, so a file that is not a database usually
        // shows itself only at the first query in revisa.
        estado = revisa();
    }
    if (estado != Estado_intercambio::Correcto) {
        const QString motivo = error_;
        cierra();
        error_ = motivo;
    }
    return estado;
}

// The order matters: two header numbers tell a foreign file cheaply before quick_check reads
// through the whole database, and the columns are confirmed before the identification row is
// selected by name.
Estado_intercambio Archivo_intercambio::revisa()
{
    QList<QVariantList> filas;
    // Asks for the code of the latest failed call, so it must be used right after the query that
    // failed.
    const auto error_lectura = [this]() {
        return Estado_de_error(sqlite3_extended_errcode(conexion_));
    };

    if (!consulta(QStringLiteral("PRAGMA application_id"), {}, filas))
        return error_lectura();
    if (filas.size() != 1 || filas.at(0).value(0).toLongLong() != ID_APLICACION_INTERCAMBIO) {
        falla(QStringLiteral("No es un archivo de intercambio"));
        return Estado_intercambio::Ajeno;
    }
    if (!consulta(QStringLiteral("PRAGMA user_version"), {}, filas))
        return error_lectura();
    if (filas.size() != 1 || filas.at(0).value(0).toLongLong() != VERSION_FORMATO_INTERCAMBIO) {
        // value(0) gives an empty result when there are no rows, where at(0) would be out of
        // range.
        falla(QStringLiteral("Versión de formato desconocida: %1").arg(filas.value(0).value(0).toString()));
        return Estado_intercambio::Ajeno;
    }
    if (!consulta(QStringLiteral("PRAGMA quick_check"), {}, filas))
        return error_lectura();
    // A sound file gives a single row "ok"; otherwise the first problem found becomes the error
    // text.
    if (filas.isEmpty() || filas.at(0).value(0).toString() != QLatin1String("ok")) {
        falla(filas.isEmpty() ? QStringLiteral("Revisión sin resultado") : filas.at(0).value(0).toString());
        return Estado_intercambio::Danado;
    }
    for (const Tabla_formato& t : Formato()) {
        if (!consulta(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {QLatin1String(t.nombre)}, filas))
            return error_lectura();
        QSet<QString> presentes;
        for (const QVariantList& f : std::as_const(filas))
            presentes.insert(f.value(0).toString().toUpper());
        // Extra columns in the file are accepted; only the absence of a listed one is a failure.
        for (const QString& c : t.columnas)
            if (!presentes.contains(c)) {
                falla(QStringLiteral("Falta la columna %1 de la tabla %2").arg(c, QLatin1String(t.nombre)));
                return Estado_intercambio::Danado;
            }
    }
    if (!consulta(QStringLiteral("SELECT VERSION_FORMATO, TIPO_DOCUMENTO, CODIGO_EMPRESA, CLAVE_1, CLAVE_2, CLAVE_3, "
                                 "ID_ARCHIVO, FECHA_CREACION FROM QEV_INTERCAMBIO"),
                  {}, filas))
        return error_lectura();
    if (filas.size() != 1) {
        falla(QStringLiteral("El archivo debe tener una fila de identificación"));
        return Estado_intercambio::Danado;
    }
    const QVariantList& f = filas.at(0);
    Identidad_intercambio id;
    id.version = f.value(0).toInt();
    id.tipo = f.value(1).toString();
    id.empresa = f.value(2).toString();
    id.clave1 = f.value(3).toString();
    id.clave2 = f.value(4).toString();
    id.clave3 = f.value(5).toString();
    id.id_archivo = f.value(6).toString();
    id.creado = f.value(7).toString();
    if (id.version != VERSION_FORMATO_INTERCAMBIO || !Tipo_valido(id.tipo) || id.empresa.isEmpty()
        || id.id_archivo.isEmpty()) {
        falla(QStringLiteral("La fila de identificación no es válida"));
        return Estado_intercambio::Danado;
    }
    // Set only after every check has passed, so a rejected file never leaves its identity behind.
    identidad_ = id;
    return Estado_intercambio::Correcto;
}

// The single path for prepared statements. preparada runs once before the first step, por_fila
// once for each row; either may be empty, and rows without a reader are stepped over.
bool Archivo_intercambio::corre(const QString& sql, const QVariantList& valores,
                                const std::function<void(sqlite3_stmt*)>& por_fila,
                                const std::function<void(sqlite3_stmt*)>& preparada)
{
    if (!conexion_)
        return falla(QStringLiteral("Archivo cerrado"));
    bool ok = false;
    QString error;
    Sentencia s(conexion_, sql, ok, error);
    if (!ok)
        return falla(error);
    if (!s.liga(valores))
        return falla(QStringLiteral("Los valores no corresponden con la sentencia: ") + sql);
    // Called before stepping so that the column names are known even when the query returns no
    // rows.
    if (preparada)
        preparada(s.get());
    int r;
    while ((r = sqlite3_step(s.get())) == SQLITE_ROW)
        if (por_fila)
            por_fila(s.get());
    // An error can come after some rows were already delivered, so callers that collect them must
    // discard the partial result.
    if (r != SQLITE_DONE)
        return falla_sqlite();
    error_.clear();
    return true;
}

bool Archivo_intercambio::ejecuta(const QString& sql, const QVariantList& valores)
{
    return corre(sql, valores, {});
}

bool Archivo_intercambio::consulta(const QString& sql, const QVariantList& valores, QList<QVariantList>& filas)
{
    QStringList columnas;
    return consulta(sql, valores, filas, columnas);
}

bool Archivo_intercambio::consulta(const QString& sql, const QVariantList& valores, QList<QVariantList>& filas,
                                   QStringList& columnas)
{
    // Earlier contents are dropped first, so a failure never leaves the rows of a previous query.
    columnas.clear();
    filas.clear();
    const bool ok = corre(
        sql, valores,
        [&filas](sqlite3_stmt* s) {
            const int n = sqlite3_column_count(s);
            QVariantList fila;
            fila.reserve(n);
            for (int i = 0; i < n; ++i)
                fila << Valor_columna(s, i);
            filas << fila;
        },
        [&columnas](sqlite3_stmt* s) {
            for (int i = 0; i < sqlite3_column_count(s); ++i)
                columnas << QString::fromUtf8(sqlite3_column_name(s, i));
        });
    if (!ok)
        filas.clear();
    return ok;
}

// Same query with every value as text; a NULL becomes a null QString.
bool Archivo_intercambio::consulta(const QString& sql, const QVariantList& valores, QList<QStringList>& filas)
{
    filas.clear();
    QList<QVariantList> valores_filas;
    if (!consulta(sql, valores, valores_filas))
        return false;
    for (const QVariantList& f : std::as_const(valores_filas)) {
        QStringList textos;
        for (const QVariant& v : f)
            textos << (v.isNull() ? QString() : v.toString());
        filas << textos;
    }
    return true;
}

bool Archivo_intercambio::agrega_filas(const QString& tabla, const QList<QVariantList>& filas)
{
    const Tabla_formato* t = Busca_tabla(tabla);
    if (!t)
        return falla(QStringLiteral("Tabla desconocida: ") + tabla);
    // Opens a transaction only if none is active, making the whole list go in or none of it.
    // Inside a caller's transaction a failure leaves the rows already added, and the caller
    // decides whether to roll back.
    const bool propia = conexion_ && sqlite3_get_autocommit(conexion_);
    if (propia && !inicia_transaccion())
        return false;
    bool ok = true;
    for (const QVariantList& fila : filas) {
        // A row may be shorter than the table, and the columns left over take their defaults: five
        // values for IN_PRODUCTO leave NUEVO_PRODUCTO at '0'.
        if (fila.isEmpty() || fila.size() > t->columnas.size()) {
            ok = falla(QStringLiteral("La fila no corresponde con la tabla ") + tabla);
            break;
        }
        const QStringList columnas = t->columnas.mid(0, fila.size());
        QStringList marcas;
        for (qsizetype i = 0; i < fila.size(); ++i)
            marcas << QStringLiteral("?");
        // Names cannot be bound, so they go into the text; both come from Formato, since tabla
        // already matched one of its names. Two values for IN_UBICACION give (CODIGO_BODEGA,
        // CODIGO_UBICA) VALUES (?, ?).
        ok = ejecuta(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(tabla, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                     fila);
        if (!ok)
            break;
    }
    if (propia) {
        if (ok)
            return confirma_transaccion();
        // A successful ROLLBACK clears error_, so the reason for the failed insert is saved around
        // it.
        const QString motivo = error_;
        revierte_transaccion();
        error_ = motivo;
    }
    return ok;
}

bool Archivo_intercambio::inicia_transaccion()
{
    if (!conexion_)
        return falla(QStringLiteral("Archivo cerrado"));
    // BEGIN IMMEDIATE takes the write lock at once, so a conflict appears here and not halfway
    // through the inserts. A read-only connection cannot take that lock and uses a plain BEGIN.
    const bool lectura = sqlite3_db_readonly(conexion_, "main") == 1;
    return ejecuta(lectura ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
}

bool Archivo_intercambio::confirma_transaccion()
{
    return ejecuta(QStringLiteral("COMMIT"));
}

bool Archivo_intercambio::revierte_transaccion()
{
    // SQLite refuses a ROLLBACK with no open transaction; the call then returns false and error_
    // holds that message.
    return ejecuta(QStringLiteral("ROLLBACK"));
}
