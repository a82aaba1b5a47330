/*
 * Finds, reads and writes the label definition files. Ruta_etiqueta picks the copy to read and
 * Ruta_etiqueta_propia the place to write. Graba_claves joins and encodes its pairs and hands the
 * bytes to Graba_archivo; Lee_claves gets raw lines from Lee_lineas and decodes them into a hash.
 * Read failures come back as a cause for the caller to show, while write failures are shown here.
 */
#include "Archivo_etiqueta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "Detalle_espanol.h"
#include "Configuracion_usuario.h"
#include "Programa.h"
#include "Mensajes.h"
#include "Texto_1252.h"

QString Ruta_etiqueta_propia(const QString& archivo)
{
    if (!qEnvironmentVariableIsEmpty("QEV_HOME"))
        return Carpeta_programa() + archivo;
    return Carpeta_usuario() + archivo;
}

QString Ruta_etiqueta(const QString& archivo)
{
    const QString propia = Ruta_etiqueta_propia(archivo);
    if (!qEnvironmentVariableIsEmpty("QEV_HOME") || QFile::exists(propia))
        return propia;
    for (const QString& carpeta : {Carpeta_sistema(), Carpeta_programa()})
        if (QFile::exists(carpeta + archivo))
            return carpeta + archivo;
    // The path may not exist, so a caller must test for the file or handle the failed read.
    return propia;
}

bool Graba_archivo(const QString& ruta, const QByteArray& contenido)
{
    // Done before mkpath, which would otherwise create the user's folder with default permissions.
    if (QFileInfo(ruta).absoluteFilePath().startsWith(Carpeta_usuario()))
        Prepara_carpeta_usuario();
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    // Written beside and renamed over the old file, so a failed write never leaves half a file.
    QSaveFile archivo(ruta);
    // A short write stops the chain before commit(), and the QSaveFile then discards its temporary
    // file.
    if (archivo.open(QIODevice::WriteOnly) && archivo.write(contenido) == contenido.size() && archivo.commit()) {
        Privado_usuario(ruta);
        return true;
    }
    Mensaje_error(QStringLiteral("No se pudo grabar el archivo: ") + ruta + QStringLiteral(", ") + Detalle_espanol(archivo.errorString()));
    return false;
}

bool Graba_claves(const QString& ruta, const ClavesEtiqueta& claves)
{
    QByteArray contenido;
    for (const auto& [clave, valor] : claves)
        contenido += Bytes_1252(clave + QLatin1Char('=') + valor) + "\r\n";
    return Graba_archivo(ruta, contenido);
}

bool Lee_lineas(const QString& ruta, QList<QByteArray>& lineas, FinLinea fin, QString* causa)
{
    lineas.clear();
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        if (causa)
            *causa = Detalle_espanol(archivo.errorString());
        return false;
    }
    const QByteArray contenido = archivo.readAll();
    const QByteArray separador = fin == FinLinea::CRLF ? QByteArray("\r\n") : QByteArray("\n");
    qsizetype inicio = 0;
    // "A\r\nB" with LF cuts at 2, gives "A" once the CR is dropped, then takes "B" from 3 to the
    // end. A closing separator adds no empty line, and an empty file gives an empty list and True.
    while (inicio < contenido.size()) {
        const qsizetype corte = contenido.indexOf(separador, inicio);
        QByteArray linea = contenido.mid(inicio, corte < 0 ? -1 : corte - inicio);
        if (fin == FinLinea::LF && linea.endsWith('\r'))
            linea.chop(1);
        lineas << linea;
        if (corte < 0)
            break;
        inicio = corte + separador.size();
    }
    return true;
}

bool Lee_claves(const QString& ruta, QHash<QString, QString>& claves, QString* causa)
{
    claves.clear();
    QList<QByteArray> lineas;
    if (!Lee_lineas(ruta, lineas, FinLinea::LF, causa))
        return false;
    for (const QByteArray& linea : std::as_const(lineas)) {
        // "A=B=C" gives key "A" and value "B=C"; spaces around either are kept.
        const qsizetype igual = linea.indexOf('=');
        if (igual < 0)
            continue;
        claves.insert(Texto_1252(linea.left(igual)), Texto_1252(linea.mid(igual + 1)));
    }
    return true;
}

void Mensaje_no_leido(const QString& ruta, const QString& causa)
{
    Mensaje_error(QStringLiteral("No se pudo leer el archivo: ") + ruta + QStringLiteral(", ") + causa);
}
