/*
 * Reads, checks and stores the settings of a synchronisation, one section per mode, along with the
 * log switch and some flags kept under the till's own program name. Lee_par fills a Par_sync from
 * the stored texts and their defaults, Valida_Par judges it, and Graba_par writes it back in
 * trimmed form. Reading and writing do no checking of their own, so a caller that wants valid
 * settings runs Valida_Par before Graba_par. Modes 2 and 3 differ from the rest: they take the
 * till's database service by default and have a copy folder.
 */
#include "Ajustes_sync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "Caracteres_control.h"
#include "Configuracion_ini.h"
#include "Configuracion_usuario.h"
#include "Programa.h"
#include "Version_programa.h"

namespace {
// Mode 2 is kept in section "Par2".
QString Seccion_modo(int modo)
{
    return QStringLiteral("Par") + QString::number(modo);
}

// Only "1" counts as ticked, spaces aside; an empty text or "true" reads as unticked.
bool Casilla(const QVariant& valor)
{
    return valor.toString().trimmed() == QLatin1String("1");
}

QString Texto_casilla(bool valor)
{
    return valor ? QStringLiteral("1") : QStringLiteral("0");
}

// The host part of DOMINIO (without ":port").
QString Servidor_FTP(const QString& dominio)
{
    const QString d = dominio.trimmed();
    const int dos = d.lastIndexOf(QLatin1Char(':'));
    // A colon in first place is not taken as a port separator, so such a text comes back whole.
    return dos > 0 ? d.left(dos) : d;
}

bool Dominio_valido(const QString& dominio)
{
    // Starts with a letter or digit, so a leading "-" or "." is refused, and holds at most 253
    // characters before an optional port of one to five digits.
    static const QRegularExpression patron(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]{0,252})(:[0-9]{1,5})?$"));
    return patron.match(dominio.trimmed()).hasMatch();
}
} // namespace

QString Carpeta_proceso_omision()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/QEV/QEVync/");
}

QString Servicio_omision(int modo)
{
    ValoresINI valores{QStringLiteral("QEV"), QString(), QString(), QStringLiteral("QEV_PV")};
    QFile archivo(Archivo_configuracion(QStringLiteral("QEV.ini")));
    // A file that cannot be opened, or of 1 MiB (1,048,576 bytes) or more, is passed over and the
    // initial values above stand.
    if (archivo.size() < 1 << 20 && archivo.open(QIODevice::ReadOnly))
        Interpreta_INI(archivo.readAll(), valores);
    return (modo == 2 || modo == 3) ? valores.pos.trimmed() : valores.sql.trimmed();
}

Par_sync Lee_par(int modo)
{
    const QString s = Seccion_modo(modo);
    const auto texto = [&s](const char* clave, const QString& omision = QString()) {
        return Lee_config(s, QString::fromLatin1(clave), omision).toString();
    };
    Par_sync par;
    // The default is worked out before the lookup, so QEV.ini is read on each call even when DSN
    // is already stored.
    par.dsn = texto("DSN", Servicio_omision(modo));
    par.usr_name = texto("USR_NAME");
    // In other modes a stored PATH_COPY is ignored, and Graba_par blanks it.
    par.path_copy = (modo == 2 || modo == 3) ? texto("PATH_COPY") : QString();
    par.path_ref = texto("PATH_REF", Carpeta_proceso_omision());
    par.dial_up = Casilla(texto("DIAL_UP", QStringLiteral("0")));
    par.act_dir = Casilla(texto("ACT_DIR", QStringLiteral("0")));
    par.copia_ftp = Casilla(texto("Copia_FTP", QStringLiteral("0")));
    par.dominio = texto("DOMINIO");
    par.usr_ftp = texto("USR_FTP");
    par.subdir_ftp = texto("SUBDIR_FTP");
    par.ftp_ca = texto("FTP_CA");
    return par;
}

void Graba_par(int modo, const Par_sync& par)
{
    const QString s = Seccion_modo(modo);
    const auto graba = [&s](const char* clave, const QString& valor) {
        Graba_config(s, QString::fromLatin1(clave), valor);
    };
    graba("DSN", par.dsn.trimmed());
    graba("USR_NAME", par.usr_name.trimmed());
    graba("PATH_COPY", (modo == 2 || modo == 3) ? Normaliza_carpeta(par.path_copy) : QString());
    graba("PATH_REF", Normaliza_carpeta(par.path_ref));
    graba("DIAL_UP", Texto_casilla(par.dial_up));
    graba("ACT_DIR", Texto_casilla(par.act_dir));
    graba("Copia_FTP", Texto_casilla(par.copia_ftp));
    // Turning the FTP copy off erases domain, user and subdirectories from the settings; the
    // certificate path below is kept either way.
    graba("DOMINIO", par.copia_ftp ? par.dominio.trimmed() : QString());
    graba("USR_FTP", par.copia_ftp ? par.usr_ftp.trimmed() : QString());
    graba("SUBDIR_FTP", par.copia_ftp ? par.subdir_ftp.trimmed() : QString());
    graba("FTP_CA", par.ftp_ca.trimmed());
}

bool Lee_bitacora()
{
    // Without a stored value the log is on, whereas the boxes in Lee_par start unticked.
    return Casilla(Lee_config(QStringLiteral("GEN"), QStringLiteral("BITACORA"), QStringLiteral("1")));
}

void Graba_bitacora(bool activa)
{
    Graba_config(QStringLiteral("GEN"), QStringLiteral("BITACORA"), Texto_casilla(activa));
}

QString Normaliza_carpeta(const QString& carpeta)
{
    QString c = carpeta.trimmed();
    // An empty folder stays empty; adding the slash would turn it into the root directory.
    if (!c.isEmpty() && !c.endsWith(QLatin1Char('/')))
        c += QLatin1Char('/');
    return c;
}

// Splits a list closed by a comma: "ventas,diario," gives ventas and diario. An empty text is
// valid and gives no directories. After a refusal the list may hold the names before the bad one,
// so use it only when the result is true.
bool Directorios_FTP(const QString& subdir, QStringList& directorios, QString* mensaje)
{
    directorios.clear();
    const QString texto = subdir.trimmed();
    if (texto.isEmpty())
        return true;
    const auto refusa = [mensaje](const QString& m) {
        if (mensaje)
            *mensaje = m;
        return false;
    };
    if (!texto.endsWith(QLatin1Char(',')))
        return refusa(QStringLiteral(
            "El o los subdirectorios deben finalizar con coma (,) para identificarlos correctamente"));
    // The closing comma is dropped first, since splitting with it would leave an empty last part,
    // which the loop refuses. For the same reason "a,,b," is refused.
    const QStringList partes = texto.left(texto.size() - 1).split(QLatin1Char(','));
    for (const QString& parte : partes) {
        const QString d = parte.trimmed();
        // Each part must be a single plain name, so no entry can climb to a parent directory or
        // carry a path of its own.
        if (d.isEmpty() || d == QLatin1String("..") || d == QLatin1String(".") || d.contains(QLatin1Char('/'))
            || d.contains(QLatin1Char('\\')) || !Sin_caracteres_control(d))
            return refusa(QStringLiteral("El subdirectorio \"") + d
                          + QStringLiteral("\" no es válido: cada uno es un nombre, sin \"/\" ni \"..\""));
        directorios << d;
    }
    return true;
}

QString Archivo_netrc()
{
    const QString ruta = qEnvironmentVariable("NETRC");
    return ruta.isEmpty() ? QDir::homePath() + QStringLiteral("/.netrc") : ruta;
}

// Tells whether the netrc file has a "machine" entry for the host, ignoring case and the port in
// DOMINIO. A "default" entry does not count, nor is it checked that the entry holds a login or
// password.
bool Netrc_nombra(const QString& dominio)
{
    QFile archivo(Archivo_netrc());
    if (archivo.size() > 1 << 20 || !archivo.open(QIODevice::ReadOnly))
        return false;
    // Splitting on any white space lets "machine" and its host stand on separate lines.
    const QStringList palabras =
        QString::fromUtf8(archivo.readAll()).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const QString servidor = Servidor_FTP(dominio);
    for (int i = 0; i + 1 < palabras.size(); ++i)
        if (palabras[i] == QLatin1String("machine") && palabras[i + 1].compare(servidor, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Returns an empty text when the settings are valid, otherwise the message of the first rule
// broken, with its field in campo if given. On success campo is left untouched. The password comes
// apart because Par_sync does not carry it, and Graba_par does not store it.
QString Valida_Par(int modo, const Par_sync& par, const QString& pwd_ftp, Campo_sync* campo)
{
    const auto refusa = [campo](Campo_sync c, const QString& m) {
        if (campo)
            *campo = c;
        return m;
    };
    if (par.dsn.trimmed().isEmpty())
        return refusa(Campo_sync::DSN, QStringLiteral("Debe indicar el servicio de la base de datos"));
    if (par.path_ref.trimmed().isEmpty())
        return refusa(Campo_sync::PATH_REF, QStringLiteral("Debe indicar el directorio para proceso"));
    if ((modo == 2 || modo == 3) && !par.path_copy.trimmed().isEmpty()
        && QDir::cleanPath(par.path_copy.trimmed()) == QDir::cleanPath(par.path_ref.trimmed()))
        return refusa(Campo_sync::PATH_COPY,
                      QStringLiteral("El directorio de copia no puede ser el directorio de proceso"));
    // Everything below concerns FTP alone, the certificate included.
    if (!par.copia_ftp)
        return QString();
    if (par.dominio.trimmed().isEmpty())
        return refusa(Campo_sync::DOMINIO,
                      QStringLiteral("Para copia a través de FTP debe indicar el dominio, ej: ftp.miempresa.com"));
    if (!Dominio_valido(par.dominio))
        return refusa(Campo_sync::DOMINIO, QStringLiteral("El dominio para transferencia no es válido: ")
                                               + par.dominio.trimmed());
    // A host named in netrc makes both the user and the password optional here.
    const bool netrc = Netrc_nombra(par.dominio);
    if (par.usr_ftp.trimmed().isEmpty() && !netrc)
        return refusa(Campo_sync::USR_FTP, QStringLiteral("Para copia a través de FTP debe indicar el usuario"));
    if (pwd_ftp.trimmed().isEmpty() && !netrc)
        return refusa(Campo_sync::PWD_FTP,
                      QStringLiteral("Para copia a través de FTP debe indicar la contraseña del usuario"));
    // Only the verdict and message matter here; the split names are discarded.
    QStringList directorios;
    QString mensaje;
    if (!Directorios_FTP(par.subdir_ftp, directorios, &mensaje))
        return refusa(Campo_sync::SUBDIR_FTP, mensaje);
    if (!par.ftp_ca.trimmed().isEmpty() && !QFileInfo(par.ftp_ca.trimmed()).isReadable())
        return refusa(Campo_sync::FTP_CA, QStringLiteral("No se puede leer el certificado de la autoridad: ")
                                              + par.ftp_ca.trimmed());
    return QString();
}

// A missing flag reads as false. These flags are stored as the words True and False, compared
// without regard to case, not as the 1 and 0 of the sections above.
bool Lee_bandera_PV(const QString& clave)
{
    return Lee_config_programa(QStringLiteral("QEV_PV"), NSeccion(), clave, QStringLiteral("False"))
               .toString()
               .trimmed()
               .compare(QLatin1String("True"), Qt::CaseInsensitive)
        == 0;
}

void Graba_bandera_PV(const QString& clave, bool valor)
{
    Graba_config_programa(QStringLiteral("QEV_PV"), NSeccion(), clave,
                          valor ? QStringLiteral("True") : QStringLiteral("False"));
}
