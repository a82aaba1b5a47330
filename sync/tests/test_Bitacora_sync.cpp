// The run log: owner-only, and moved aside once past its limit so that a daily run never fills
// the disk.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Util_Sync.h"

namespace prueba_Bitacora_sync {

namespace {
QByteArray Contenido(const QString& archivo)
{
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Only its owner reads or writes it.
bool Privado(const QString& archivo)
{
    const QFile::Permissions otros = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    return QFileInfo::exists(archivo) && (QFileInfo(archivo).permissions() & otros) == QFile::Permissions();
}

void Escribe(const QString& archivo, const QByteArray& contenido, QFile::Permissions permisos)
{
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
    f.close();
    ASSERT_TRUE(f.setPermissions(permisos));
}
} // namespace

TEST(BitacoraSync, PrivadaYApartadaAlPasarSuLimite)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("QEV_SYNC.Bit"));
    const QFile::Permissions abierta = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

    // A new log, and one an earlier version left open to all: owner-only, appended to.
    {
        Corrida_sync corrida;
        corrida.Abre_Bitacora(true, ruta);
        corrida.Escribe_Bitacora(QStringLiteral("primera"));
    }
    EXPECT_TRUE(Privado(ruta));
    QFile::setPermissions(ruta, abierta);
    {
        Corrida_sync corrida;
        corrida.Abre_Bitacora(true, ruta);
        corrida.Escribe_Bitacora(QStringLiteral("segunda"));
    }
    EXPECT_TRUE(Privado(ruta));
    EXPECT_TRUE(Contenido(ruta).contains("primera") && Contenido(ruta).contains("segunda"));
    EXPECT_FALSE(QFileInfo::exists(ruta + QStringLiteral(".1")));

    // Past the limit: the whole log moves to .1 (replacing an older one there) and a new one begins.
    const QByteArray grande = QByteArray(BITACORA_MAXIMA, 'x') + "fin de la anterior\r\n";
    Escribe(ruta, grande, abierta);
    Escribe(ruta + QStringLiteral(".1"), "la de antes\r\n", abierta);
    {
        Corrida_sync corrida;
        corrida.Abre_Bitacora(true, ruta);
        corrida.Escribe_Bitacora(QStringLiteral("tercera"));
    }
    EXPECT_EQ(Contenido(ruta + QStringLiteral(".1")), grande);
    EXPECT_TRUE(Privado(ruta + QStringLiteral(".1")));
    EXPECT_TRUE(Contenido(ruta).endsWith("tercera\r\n"));
    EXPECT_LT(Contenido(ruta).size(), 100);
    EXPECT_TRUE(Privado(ruta));

    // At the limit it is kept as it is.
    Escribe(ruta, QByteArray(BITACORA_MAXIMA, 'y'), abierta);
    {
        Corrida_sync corrida;
        corrida.Abre_Bitacora(true, ruta);
        corrida.Escribe_Bitacora(QStringLiteral("cuarta"));
    }
    EXPECT_TRUE(Contenido(ruta).startsWith("yyyy") && Contenido(ruta).endsWith("cuarta\r\n"));
    EXPECT_EQ(Contenido(ruta + QStringLiteral(".1")), grande);
}

} // namespace prueba_Bitacora_sync
