#pragma once
// A program folder of its own for the label tests of the inventory program: a DPL definition
// ("Datamax.txt", LPT1) whose labels are appended to a file, and the bytes one label gives.
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Archivo_etiqueta.h"
#include "Configuracion_usuario.h"
#include "Destino_etiqueta.h"
#include "Imprime_etiqueta.h"

class Datamax_archivo {
public:
    // Called from the fixture's SetUp and TearDown.
    void Prepara()
    {
        qputenv("QEV_HOME", carpeta.path().toUtf8());
        QFile f(Ruta_etiqueta(ARCHIVO_DATAMAX));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(CLAVES);
        f.close();
        Graba_config(SECCION_ETIQUETAS, CLAVE_LPT1, QStringLiteral("archivo:") + Salida());
    }
    static void Termina() { qunsetenv("QEV_HOME"); }

    QString Salida() const { return salidas.filePath(QStringLiteral("lpt1")); }
    // What was printed so far (empty when nothing was).
    QByteArray Impreso() const
    {
        QFile f(Salida());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QByteArray Etiqueta(const QString& id, const QString& barras, const QString& descripcion, int copias = 1)
    {
        QHash<QString, QString> c;
        for (const QByteArray& linea : CLAVES.split('\n')) {
            const QByteArray l = linea.trimmed();
            const qsizetype igual = l.indexOf('=');
            if (igual > 0)
                c.insert(QString::fromLatin1(l.left(igual)), QString::fromLatin1(l.mid(igual + 1)));
        }
        return Trama_DPL(c, id, barras, descripcion, copias) + "\r\n";
    }

    static inline const QByteArray CLAVES =
        "GEN_PUNTOS=11\r\nGEN_BOLD=1\r\nGEN_FEED=0\r\nGEN_COM1=False\r\nGEN_DOBLE=0\r\n"
        "CBAR_ROTACION=1\r\nCBAR_TPO=E\r\nCBAR_MW=0\r\nCBAR_MH=1\r\nCBAR_ALTO=000\r\nCBAR_Y=0\r\n"
        "CBAR_X=10\r\nDES_ROTACION=1\r\nDES_TPO=9\r\nDES_MW=1\r\nDES_MH=2\r\nDES_FONT=A08\r\n"
        "DES_Y=50\r\nDES_X=10\r\n";

private:
    QTemporaryDir carpeta, salidas;
};
