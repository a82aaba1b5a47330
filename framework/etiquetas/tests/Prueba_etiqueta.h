/*
 * Gives the label tests a fixture and the expected default files. SetUp clears the label files and
 * sends both ports to files in a temporary folder; tests then prepare a label file with Escribe,
 * run a form, and compare Contenido for what was saved or Impreso for what was printed. The
 * expected files are compared byte by byte, so a changed default or field order in a form must be
 * changed here too.
 */
#pragma once
// What the label tests share: readable bytes in failures, and a program folder without label files
// whose two ports print to files of a temporary folder.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

#include "Archivo_etiqueta.h"
#include "BaseDatosPrueba.h"
#include "Configuracion_usuario.h"
#include "Destino_etiqueta.h"
#include "Impresion_prueba.h"
#include "RespuestasGuionadas.h"

class PruebaEtiqueta : public PruebaSesion {
protected:
    // Deleted with its contents when the fixture is destroyed, so output of one test does not
    // reach the next.
    QTemporaryDir salidas;

    void SetUp() override
    {
        // The base goes first: the lines below already use the program folder and the
        // configuration.
        PruebaSesion::SetUp();
        // A label file left over would replace the defaults that the tests expect from a new
        // design.
        for (const QString& archivo : {ARCHIVO_DATAMAX, ARCHIVO_TSC, ARCHIVO_OTRA, ARCHIVO_PRUEBA, ARCHIVO_PRUEBA_TSC})
            QFile::remove(Ruta_etiqueta(archivo));
        // The "archivo:" prefix makes the destination a file, so a test can read back what the
        // port would have received.
        Graba_config(SECCION_ETIQUETAS, CLAVE_COM1, QStringLiteral("archivo:") + Salida(QStringLiteral("com1")));
        Graba_config(SECCION_ETIQUETAS, CLAVE_LPT1, QStringLiteral("archivo:") + Salida(QStringLiteral("lpt1")));
    }

    QString Salida(const QString& nombre) const { return salidas.path() + QLatin1Char('/') + nombre; }

    // What went to a port's file (empty when nothing did).
    QByteArray Impreso(const QString& nombre) const
    {
        QFile f(Salida(nombre));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Returns void because ASSERT_TRUE needs it. A failed assertion leaves this function only; the
    // calling test goes on.
    static void Escribe(const QString& archivo, const QByteArray& contenido)
    {
        QFile f(Ruta_etiqueta(archivo));
        // Truncating matters when a test writes the same file again with shorter contents.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
    }

    // A missing file and an empty one both give an empty result; tests that need the difference
    // ask QFile::exists.
    static QByteArray Contenido(const QString& archivo)
    {
        QFile f(Ruta_etiqueta(archivo));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The files the designers write with their defaults.
inline const QByteArray DATAMAX_OMISION = "GEN_PUNTOS=11\r\nGEN_BOLD=1\r\nGEN_FEED=0\r\nGEN_COM1=True\r\nGEN_LPT1=False\r\n"
                                          "GEN_DOBLE=1\r\nCBAR_ROTACION=1\r\nCBAR_TPO=E\r\nCBAR_MW=0\r\nCBAR_MH=1\r\n"
                                          "CBAR_ALTO=000\r\nCBAR_Y=0\r\nCBAR_X=10\r\nDES_ROTACION=1\r\nDES_TPO=9\r\n"
                                          "DES_MW=1\r\nDES_MH=2\r\nDES_FONT=A08\r\nDES_Y=50\r\nDES_X=10\r\n"
                                          "DEMO_CBAR=PANTALON001\r\nDEMO_DESCRIPCION=Pantalon Q1500.00\r\nDEMO_CANTIDAD=1\r\n";
// Lists are saved by code, so speed position 1 appears as 2 and "2: 12*20" as 2. The sample texts
// of the test print have no lines here.
inline const QByteArray TSC_OMISION = "GEN_IMPRESORA=TSC TTP-244 Plus\r\nGEN_ANCHO=50\r\nGEN_ALTO=25\r\nGEN_CBO_VELOCIDAD=2\r\n"
                                      "GEN_CBO_DENSIDAD=7\r\nGEN_CBO_SENSOR=0\r\nGEN_GAP_VERTICAL=3\r\nGEN_OFFSET=0\r\n"
                                      "BC_X=12\r\nBC_Y=1\r\nBC_CBO_TIPO=128\r\nBC_ALTO=10\r\nBC_CBO_LEGIBLE=1\r\n"
                                      "BC_CBO_ROTAR=0\r\nBC_NAR1=2\r\nBC_NAR2=4\r\nDES_X=7\r\nDES_Y=16\r\n"
                                      "DES_CBO_TIPO=2\r\nDES_CBO_ROTAR=0\r\nDES_CBO_MAGX=1\r\nDES_CBO_MAGY=1\r\n";
