#include "Configuracion_ini.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "Configuracion_usuario.h"
#include "Programa.h"
#include "Mensajes.h"
#include "Sesion.h"

void Interpreta_INI(const QByteArray& contenido, ValoresINI& valores)
{
    const QList<QByteArray> lineas = contenido.split('\n');
    for (QByteArray linea : lineas) {
        // Only the line end goes; every other blank is part of the value.
        if (linea.endsWith('\r'))
            linea.chop(1);
        const QString texto = QString::fromUtf8(linea);
        const QString clave = texto.left(4);
        const QString valor = texto.mid(4);
        if (clave == QLatin1String("SQL="))
            valores.sql = valor;
        else if (clave == QLatin1String("CRD="))
            valores.crd = valor;
        else if (clave == QLatin1String("ACC="))
            valores.acc = valor;
        else if (clave == QLatin1String("POS="))
            valores.pos = valor;
    }
}

QByteArray Texto_INI(const ValoresINI& v)
{
    QByteArray salida;
    salida += "SQL=" + v.sql.toUtf8() + "\r\n";
    salida += "CRD=" + v.crd.toUtf8() + "\r\n";
    salida += "ACC=" + v.acc.toUtf8() + "\r\n";
    salida += "POS=" + v.pos.toUtf8() + "\r\n";
    return salida;
}

namespace {

// A QEV.ini line holds a four-character key and a data source name or a folder; anything much
// longer is no such file (a device, say), and reading it to its end would stall the start.
constexpr qsizetype LINEA_MAXIMA = 8192;
constexpr qsizetype LINEAS_MAXIMAS = 1000;

// The whole text of an existing QEV.ini, read line by line within the limits. False, after the
// message that says why, when it cannot be read or is no configuration file.
bool Lee_archivo_INI(QFile& archivo, QByteArray& contenido)
{
    const QString ruta = archivo.fileName();
    // Only a plain file: a folder, a pipe or a device of that name is never read.
    if (!QFileInfo(ruta).isFile() || !archivo.open(QIODevice::ReadOnly)) {
        Mensaje_error(QStringLiteral("No se pudo leer el archivo QEV.ini: ") + ruta);
        return false;
    }
    for (qsizetype lineas = 0; !archivo.atEnd(); ++lineas) {
        // Room for the line end and one byte more, which tells a line that goes on.
        const QByteArray linea = archivo.readLine(LINEA_MAXIMA + 3);
        if (linea.isEmpty() && archivo.error() != QFileDevice::NoError) {
            Mensaje_error(QStringLiteral("No se pudo leer el archivo QEV.ini: ") + ruta);
            return false;
        }
        QByteArray sinFin = linea;
        if (sinFin.endsWith('\n'))
            sinFin.chop(1);
        if (sinFin.endsWith('\r'))
            sinFin.chop(1);
        if (sinFin.size() > LINEA_MAXIMA || lineas >= LINEAS_MAXIMAS) {
            Mensaje_error(QStringLiteral("El archivo QEV.ini no es válido, tiene una línea demasiado larga o demasiadas "
                                         "líneas: ")
                          + ruta);
            return false;
        }
        contenido += linea;
    }
    return true;
}

} // namespace

QString Mensaje_INI_sin_escribir(const QString& ruta)
{
    // A folder of the user's choosing (QEV_HOME) that does not let the file be made.
    if (!qEnvironmentVariableIsEmpty("QEV_HOME"))
        return QStringLiteral("No se puede escribir el archivo de configuración: ") + ruta
            + QStringLiteral(", la carpeta del programa debe permitir escritura.");
    // Installed, the file is the machine's, which the package puts in place and nobody else
    // writes; an upgrade does not put back a file that was deleted.
    return QStringLiteral("Falta el archivo de configuración ") + Carpeta_sistema() + QStringLiteral("QEV.ini")
        + QStringLiteral(" (tampoco está en la carpeta del programa, ") + Carpeta_programa()
        + QStringLiteral("). Si los programas se instalaron con su paquete, el administrador lo restaura "
                         "reinstalando el paquete de esta versión: sudo apt install --reinstall -o "
                         "Dpkg::Options::=--force-confmiss ./qev_<versión>_amd64.deb (o qev, si vino de un repositorio)");
}

QString Archivo_configuracion(const QString& nombre)
{
    const QString programa = Carpeta_programa() + nombre;
    if (!qEnvironmentVariableIsEmpty("QEV_HOME") || QFileInfo::exists(programa))
        return programa;
    const QString maquina = Carpeta_sistema() + nombre;
    return QFileInfo::exists(maquina) ? maquina : programa;
}

QString& Ruta_reportes()
{
    static QString ruta;
    static const bool conSesion = (Sesion::Al_reiniciar([] { Ruta_reportes().clear(); }), true);
    Q_UNUSED(conSesion);
    return ruta;
}

void Asigna_DSN()
{
    if (Titulo_programa().toUpper() == QLatin1String("QEV_PV"))
        sesion().dsn = sesion().dsnPuntoVenta;
}

bool Lee_INI()
{
    Sesion& s = sesion();
    const QString ruta = Archivo_configuracion(QStringLiteral("QEV.ini"));
    // The till program works on the POS= service (Asigna_DSN), never on the central one: a QEV.ini
    // it writes again keeps the central default in SQL=.
    const bool tienda = Titulo_programa().toUpper() == QLatin1String("QEV_PV");
    ValoresINI valores{tienda ? QString() : s.dsn, Ruta_reportes(), QString(), s.dsnPuntoVenta};
    QFile archivo(ruta);
    bool ok = true;
    if (archivo.exists()) {
        QByteArray contenido;
        ok = Lee_archivo_INI(archivo, contenido);
        if (ok)
            Interpreta_INI(contenido, valores);
    } else {
        if (valores.sql.trimmed().isEmpty())
            valores.sql = QStringLiteral("QEV");
        if (valores.crd.trimmed().isEmpty())
            valores.crd = Carpeta_programa() + QStringLiteral("CREPORTS/");
        if (valores.acc.trimmed().isEmpty())
            valores.acc = QStringLiteral("QEV_INF");
        if (valores.pos.trimmed().isEmpty())
            valores.pos = QStringLiteral("QEV_PV");
        QSaveFile nuevo(ruta);
        if (!nuevo.open(QIODevice::WriteOnly) || nuevo.write(Texto_INI(valores)) < 0 || !nuevo.commit())
            Mensaje_error(Mensaje_INI_sin_escribir(ruta));
    }
    if (!ok)
        return false;
    s.dsn = valores.sql;
    Ruta_reportes() = valores.crd;
    s.dsnPuntoVenta = valores.pos;
    Asigna_DSN();
    return true;
}
