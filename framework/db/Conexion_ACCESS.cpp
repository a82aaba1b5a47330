/*
 * Finds the data source name for the exchange files: it builds the path of QEV.ini, reads the file
 * within a size limit, takes its ACC value and returns it once an in-memory SQLite connection has
 * opened. Each step runs only after the one before it succeeded, and a failure ends in an empty
 * text, so callers test just for that.
 */
#include "Conexion_ACCESS.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include "Configuracion_ini.h"
#include "Programa.h"
#include "Mensajes.h"

namespace {

// QEV.ini holds a few short lines; a file far beyond that is no configuration file (a device, say)
// and is not read to its end.
constexpr qint64 TAMANO_MAXIMO = 1024 * 1024;

bool Lee_configuracion(const QString& ruta, QByteArray& contenido)
{
    QFile archivo(ruta);
    // The isFile test comes first, so a folder or a device is never opened.
    bool ok = QFileInfo(ruta).isFile() && archivo.open(QIODevice::ReadOnly);
    if (ok) {
        // One byte more than the limit is asked for: a file of exactly 1048576 bytes passes, while
        // a longer one yields 1048577 and is refused.
        contenido = archivo.read(TAMANO_MAXIMO + 1);
        ok = archivo.error() == QFileDevice::NoError && contenido.size() <= TAMANO_MAXIMO;
    }
    if (!ok)
        Mensaje_error(QStringLiteral("No se pudo leer el archivo: ") + ruta
                      + QStringLiteral(", por lo que no sera posible identificar el DSN para formatos ACCESS"));
    return ok;
}

// Opens and closes a connection of its own; the program's shared one is not touched.
bool Prueba_conexion(const QString& nombre)
{
    sqlite3* conexion = nullptr;
    const int resultado = sqlite3_open_v2(":memory:", &conexion, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    bool ok = resultado == SQLITE_OK;
    // SQLite leaves no handle when it cannot allocate one, so the text then comes from the result
    // code.
    if (!ok) {
        if (resultado == SQLITE_CANTOPEN)
            Mensaje_error(QStringLiteral("El DSN (") + nombre
                          + QStringLiteral(") indicado en archivo QEV.Ini no existe en la máquina, POR FAVOR DEFINALO "
                                           "ANTES DE UTILIZAR ESTA OPCION"));
        else
            Mensaje_error(QString::fromUtf8(conexion ? sqlite3_errmsg(conexion) : sqlite3_errstr(resultado)));
    }
    // A failed open can still leave a handle to release; closing a null one does nothing.
    sqlite3_close(conexion);
    return ok;
}

} // namespace

QString Conexion_ACCESS_en(const QString& carpeta)
{
    QString ruta = carpeta;
    if (!ruta.endsWith(QLatin1Char('/')))
        ruta += QLatin1Char('/');
    ruta += QStringLiteral("QEV.ini");
    if (!QFileInfo::exists(ruta)) {
        Mensaje_error(QStringLiteral("El archivo: ") + ruta
                      + QStringLiteral(", no se encontró por lo que no sera posible identificar el DSN para formatos "
                                       "ACCESS, AGREGE EL ARCHIVO CON LAS PARAMETRIZACIONES CORRECTAS"));
        return QString();
    }
    QByteArray contenido;
    if (!Lee_configuracion(ruta, contenido))
        return QString();
    ValoresINI valores;
    Interpreta_INI(contenido, valores);
    if (valores.acc.isEmpty()) {
        Mensaje_error(QStringLiteral("No se encontró la configuración para accesar datos en formato ACCESS (ACC=) en "
                                     "el archivo: ")
                      + ruta + QStringLiteral(", AGREGE LAS PARAMETRIZACIONES CORRECTAS EN EL ARCHIVO"));
        return QString();
    }
    return Prueba_conexion(valores.acc) ? valores.acc : QString();
}

QString Conexion_ACCESS()
{
    // Only the folder of the resolved path is passed on; the file name is added again there.
    return Conexion_ACCESS_en(QFileInfo(Archivo_configuracion(QStringLiteral("QEV.ini"))).path());
}
