#pragma once
// The off-line exchange file: one SQLite file per inventory document. QEV_IN's export creates it
// and fills the master tables, the off-line program QEV_INF adds readings (and products it creates)
// and QEV_IN's import reads them back. Every value travels bound; nothing is pasted into SQL.
//
// Format (version 1; `PRAGMA application_id` = ID_APLICACION_INTERCAMBIO, `PRAGMA user_version` =
// VERSION_FORMATO_INTERCAMBIO). Codes are stored unpadded; numbers (DECIMALES, NUEVO_PRODUCTO,
// CANTIDAD) as decimal text, never as SQLite reals. Columns in this order:
//   IN_BODEGA        CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_BARRAS (empty when the warehouse has none)
//   IN_UBICACION     CODIGO_BODEGA, CODIGO_UBICA, CODIGO_BARRAS (the location code when it has none)
//   IN_PRODUCTO_UM   CODIGO_PRODUCTO, CODIGO_UM
//   IN_PRODUCTO      CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_IDENTIFICADOR (unique),
//                    UNIDAD_SUGERIDA, DECIMALES, NUEVO_PRODUCTO ("0" exported, "1" created off-line)
//   LECTURA_PRODUCTO CODIGO_BODEGA, CODIGO_UBICACION, CODIGO_PRODUCTO, CODIGO_IDENTIFICADOR,
//                    CODIGO_UM, CANTIDAD; unique on warehouse, location, product and unit
//   QEV_INTERCAMBIO  one row: VERSION_FORMATO, TIPO_DOCUMENTO, CODIGO_EMPRESA, CLAVE_1, CLAVE_2,
//                    CLAVE_3, ID_ARCHIVO (random), FECHA_CREACION ("yyyy-MM-dd HH:mm:ss", local)
//
// Typical use:
//   Archivo_intercambio archivo;
//   if (archivo.abre(ruta) != Estado_intercambio::Correcto) ... archivo.error() says why
//   archivo.consulta("SELECT CODIGO_UBICA FROM IN_UBICACION WHERE CODIGO_BODEGA = ?", {bodega}, filas);
//   archivo.ejecuta("UPDATE LECTURA_PRODUCTO SET CANTIDAD = ? WHERE ...", {QStringLiteral("12.5"), ...});
#include <functional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

inline constexpr int ID_APLICACION_INTERCAMBIO = 0x51455649;   // "QEVI"
inline constexpr int VERSION_FORMATO_INTERCAMBIO = 1;

// File choosers' filter and the files' extension.
inline constexpr char FILTRO_INTERCAMBIO[] = "BD (*.sqlite)";
inline constexpr char EXTENSION_INTERCAMBIO[] = ".sqlite";

// The tables of the format, in creation order, and each one's columns in their order.
QStringList Tablas_intercambio();
QStringList Columnas_intercambio(const QString& tabla);

// The document a file was made for.
struct Identidad_intercambio {
    int version = VERSION_FORMATO_INTERCAMBIO;
    QString tipo;       // "TM" count, "IC" income, "MI" movement, "TB" transfer
    QString empresa;
    QString clave1, clave2, clave3;
    QString id_archivo; // set by crea()
    QString creado;     // set by crea()
};

// The file name (no folder) of a document's exchange file: type, "_", the company trimmed, the
// document part and ".sqlite". Document part: "TM" the count number as ten digits; "IC" and "MI"
// key 1 as given, key 2 trimmed, key 3 as ten digits; "TB" key 1 trimmed, key 2 as ten digits.
// A number shorter than ten digits gets leading zeros; a key that is not a number counts as 0.
QString Nombre_archivo_intercambio(const QString& tipo, const QString& empresa, const QString& clave1,
                                   const QString& clave2 = QString(), const QString& clave3 = QString());
QString Nombre_archivo_intercambio(const Identidad_intercambio& identidad);

enum class Estado_intercambio {
    Correcto,
    No_existe,   // no file at that path
    Ajeno,       // not an SQLite file, or not one of ours (application id or format version)
    Danado,      // ours, but damaged, cut short, or a table, column or the identity row missing
    Inaccesible  // could not be opened or read (permissions, locked); error() holds SQLite's text
};

// One open exchange file. Closed when destroyed. Not copyable; movable.
class Archivo_intercambio {
public:
    enum class Modo { Lectura, Escritura };

    Archivo_intercambio() = default;
    ~Archivo_intercambio();
    Archivo_intercambio(const Archivo_intercambio&) = delete;
    Archivo_intercambio& operator=(const Archivo_intercambio&) = delete;
    Archivo_intercambio(Archivo_intercambio&& otro) noexcept;
    Archivo_intercambio& operator=(Archivo_intercambio&& otro) noexcept;

    // Creates a new file at `ruta` from the schema with its identity row, filling in the file id
    // and creation time of `identidad`, and leaves it open for writing. `ruta` must not exist or
    // be an empty file (a temporary file made beforehand). On failure nothing is left at `ruta`
    // but what was there before.
    bool crea(const QString& ruta, Identidad_intercambio& identidad);
    // Opens an existing file and checks it: the application id and version, SQLite's quick check,
    // every table and column of the format, and one valid identity row. Anything but Correcto
    // leaves the object closed, with error() saying why.
    Estado_intercambio abre(const QString& ruta, Modo modo = Modo::Lectura);
    void cierra();

    bool abierto() const { return conexion_ != nullptr; }
    const QString& ruta() const { return ruta_; }
    const Identidad_intercambio& identidad() const { return identidad_; }
    // The reason of the last failure (a check's or SQLite's text); empty after a success.
    const QString& error() const { return error_; }

    // Runs one statement with `?` values bound in order: a Null QVariant binds Null, integers bind
    // integers, anything else its text. false on any error (error() says which).
    bool ejecuta(const QString& sql, const QVariantList& valores = {});
    // Runs one query; each row has one QVariant per column: Null, a qlonglong, a QString (texts and
    // decimal texts), a double (only where a foreign writer stored a real) or a QByteArray.
    bool consulta(const QString& sql, const QVariantList& valores, QList<QVariantList>& filas);
    // The same, with every value as text (Null as empty text).
    bool consulta(const QString& sql, const QVariantList& valores, QList<QStringList>& filas);
    // The values as above, and the result's column names (also when it has no row).
    bool consulta(const QString& sql, const QVariantList& valores, QList<QVariantList>& filas, QStringList& columnas);

    // Appends rows to a table of the format, the n-th value of a row into the table's n-th column
    // (a row may have fewer values than the table has columns).
    bool agrega_filas(const QString& tabla, const QList<QVariantList>& filas);

    bool inicia_transaccion();
    bool confirma_transaccion();
    bool revierte_transaccion();

private:
    bool prepara_conexion();
    bool corre(const QString& sql, const QVariantList& valores, const std::function<void(sqlite3_stmt*)>& por_fila,
               const std::function<void(sqlite3_stmt*)>& preparada = {});
    Estado_intercambio revisa();
    bool falla(const QString& texto);
    bool falla_sqlite();

    sqlite3* conexion_ = nullptr;
    QString ruta_;
    QString error_;
    Identidad_intercambio identidad_;
};
