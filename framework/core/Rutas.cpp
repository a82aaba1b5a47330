/*
 * Splits a path at its last "/" into folder or file name, and can make that folder the current
 * one.
 */
#include "Rutas.h"

#include <QDir>

#include "Programa.h"

namespace {
QString Con_barra(QString carpeta)
{
    carpeta = QDir::fromNativeSeparators(carpeta);
    if (!carpeta.endsWith(QLatin1Char('/')))
        carpeta += QLatin1Char('/');
    return carpeta;
}
} // namespace

QString Ruta_archivo(const QString& ruta, bool cambiaCarpeta, bool carpetaPrograma, bool parteArchivo)
{
    const QString normal = QDir::fromNativeSeparators(ruta);
    const int barra = normal.lastIndexOf(QLatin1Char('/'));
    // Returns before any folder is checked or changed, so cambiaCarpeta has no effect here; "a/b/"
    // gives an empty name.
    if (parteArchivo)
        return barra < 0 ? normal : normal.mid(barra + 1);
    QString carpeta;
    if (barra < 0)
        carpeta = carpetaPrograma ? Carpeta_programa() : Con_barra(QDir::currentPath());
    else
        carpeta = normal.left(barra + 1);
    if (!QDir(carpeta).exists())
        carpeta = Con_barra(QDir::currentPath());
    if (cambiaCarpeta)
        QDir::setCurrent(carpeta);
    return carpeta;
}
