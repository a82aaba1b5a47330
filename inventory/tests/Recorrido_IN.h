#pragma once
// What the walkthroughs of QEV_IN share: the demo rows loaded, the test login with the demo user's
// rights, and the means to leave pictures and PDFs of each step in the folder QEV_CAPTURAS names.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Inicio_sistema.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

class PruebaRecorridoIN : public PruebaBD {
protected:
    void SetUp() override
    {
        Define_programa(QStringLiteral("QEV_IN"), QStringLiteral("Inventario"));
        PruebaBD::SetUp();
        QSettings(QStringLiteral("QEV"), Titulo_programa()).clear();
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        ASSERT_TRUE(bd.superusuario(QStringLiteral("TRUNCATE GN_EMPRESA, GN_USUARIO CASCADE")));
        const QString carpeta = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/db/demo/central/");
        for (const QString& nombre : QDir(carpeta).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile archivo(carpeta + nombre);
            ASSERT_TRUE(archivo.open(QIODevice::ReadOnly)) << nombre.toStdString();
            ASSERT_TRUE(bd.superusuario(QString::fromUtf8(archivo.readAll()))) << nombre.toStdString();
        }
        ASSERT_TRUE(bd.superusuario(QStringLiteral("INSERT INTO GN_USUARIO SELECT '%1', NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM,"
                                                   " PERMITE_OPE, PERMITE_AUT, PERMITE_IMP, PERMITE_COS"
                                                   " FROM GN_USUARIO WHERE USUARIO = 'demo'")
                                        .arg(bd.administrador())));
        sesion().rutaReportes = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/reports/");
    }

    static void Captura(QWidget* ventana, const QString& nombre)
    {
        QApplication::processEvents();
        QApplication::processEvents();
        const QString carpeta = qEnvironmentVariable("QEV_CAPTURAS");
        if (!carpeta.isEmpty())
            ventana->grab().save(carpeta + QLatin1Char('/') + nombre + QStringLiteral(".png"));
    }
    // The last preview's PDF.
    static void Guarda_vista(const QString& nombre)
    {
        const QString carpeta = qEnvironmentVariable("QEV_CAPTURAS");
        if (!carpeta.isEmpty() && !guion().vistasPrevias.isEmpty())
            QFile::copy(guion().vistasPrevias.last(), carpeta + QLatin1Char('/') + nombre + QStringLiteral(".pdf"));
    }
    static QString Valor(const QString& sql) { return BaseDatosPrueba::instancia().valorSuperusuario(sql); }
    static void Sin_mensajes()
    {
        EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
        guion().limpia();
    }
    // The item of the combo whose code is `codigo`, chosen as a click chooses it.
    static void Elige(QComboBox* combo, const QString& codigo)
    {
        const int i = combo->findText(codigo + QLatin1Char(':'), Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << codigo.toStdString();
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
};
