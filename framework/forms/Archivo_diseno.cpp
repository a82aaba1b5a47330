/*
 * Saves and reads a window's toolbar layout as one binary stream headed by a marker and a version.
 * Graba_diseno and Lee_diseno must stream the same fields in the same order and QDataStream
 * format. A change to that order needs a new VERSION, or old files would be misread.
 */
#include "Archivo_diseno.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "Configuracion_usuario.h"
#include "Programa.h"

namespace {
constexpr quint32 MARCA = 0x51455642;   // "QEVB"
constexpr qint32 VERSION = 1;
constexpr QDataStream::Version FORMATO = QDataStream::Qt_6_4;
} // namespace

QString Archivo_diseno_usuario()
{
    return Carpeta_usuario() + Titulo_programa() + QStringLiteral("_AB.chg");
}

bool Graba_diseno(const QString& archivo, const Diseno_barras& diseno)
{
    if (QFileInfo(archivo).absoluteFilePath().startsWith(Carpeta_usuario()))
        Prepara_carpeta_usuario();
    if (!QDir().mkpath(QFileInfo(archivo).absolutePath()))
        return false;
    QSaveFile salida(archivo);
    if (!salida.open(QIODevice::WriteOnly))
        return false;
    QDataStream flujo(&salida);
    flujo.setVersion(FORMATO);
    flujo << MARCA << VERSION << diseno.estado << diseno.titulos << diseno.colorTitulos << diseno.colorOpciones
          << diseno.fondo;
    // Returning without a commit leaves the old file in place, as QSaveFile then drops its
    // temporary one.
    if (flujo.status() != QDataStream::Ok || !salida.commit())
        return false;
    Privado_usuario(archivo);
    return true;
}

bool Lee_diseno(const QString& archivo, Diseno_barras& diseno)
{
    QFile entrada(archivo);
    if (!entrada.open(QIODevice::ReadOnly))
        return false;
    QDataStream flujo(&entrada);
    flujo.setVersion(FORMATO);
    quint32 marca = 0;
    qint32 version = 0;
    flujo >> marca >> version;
    if (marca != MARCA || version != VERSION)
        return false;
    // Read into a local first: a truncated file only shows in the stream status after some fields
    // are already filled.
    Diseno_barras leido;
    flujo >> leido.estado >> leido.titulos >> leido.colorTitulos >> leido.colorOpciones >> leido.fondo;
    if (flujo.status() != QDataStream::Ok)
        return false;
    diseno = leido;
    return true;
}
