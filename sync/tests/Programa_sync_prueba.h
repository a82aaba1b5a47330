#pragma once
// The synchroniser run as a process, as a till's end of day or the centre's timer starts it: what
// the tests that run the program itself share.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

#include "Ajustes_sync.h"
#include "BaseDatosPrueba.h"
#include "Ejecucion_sync.h"
#include "Programa.h"

// How the program is started: its executable of build/debug/bin, its arguments (none: the context's
// mode and --consola) and Qt's platform.
struct Arranque_sync {
    QString programa = QStringLiteral("QEV_SYNC");
    QStringList argumentos;
    QString plataforma = QStringLiteral("offscreen");
};

// The program itself, as a till's end of day or the centre's timer starts it ("QEV_SYNC <mode>
// --consola"): the context's parameters in its own settings folder `ajustes`, the machine's name,
// the login handed over in QEV_LOGIN, the FTP password in the .netrc of `casa`, the log off.
inline std::unique_ptr<QProcess> Lanza_programa(const Contexto_sync& c, const QString& ajustes, const QString& casa,
                                                const Arranque_sync& arranque = {})
{
    const QString titulo = Titulo_programa(), descripcion = Descripcion_programa();
    const QByteArray antes = qgetenv("XDG_CONFIG_HOME");
    Define_programa(QStringLiteral("QEV_SYNC"), QStringLiteral("Sincronizador"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ajustes));
    Graba_par(c.modo, c.par);
    Graba_bitacora(false);
    qputenv("XDG_CONFIG_HOME", antes);
    Define_programa(titulo, descripcion);

    auto p = std::make_unique<QProcess>();
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), ajustes);
    entorno.insert(QStringLiteral("HOME"), casa);
    entorno.insert(QStringLiteral("QEV_NOMBRE_PC"), c.maquina.isEmpty() ? QStringLiteral("CENTRAL") : c.maquina);
    entorno.insert(QStringLiteral("QEV_LOGIN"), c.par.usr_name + QLatin1Char('/') + c.contrasena);
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), arranque.plataforma);
    p->setProcessEnvironment(entorno);
    p->setStandardOutputFile(QProcess::nullDevice());
    p->start(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/") + arranque.programa,
             arranque.argumentos.isEmpty() ? QStringList{QString::number(c.modo), QStringLiteral("--consola")}
                                           : arranque.argumentos);
    return p;
}

// A till's secret (hex) registered at the centre for `maquina` as the README says: given in the
// session's setting, then registered by the superuser (a member of every role).
inline bool Registra_clave_central(const QString& maquina, const QString& clave)
{
    return BaseDatosPrueba::instancia().superusuario(
        QStringLiteral("SET qev.clave_fin_dia = '%2'; CALL gn_clave_fin_dia_registra('%1')").arg(maquina, clave));
}

// A till set up as the README says: its end-of-day secret made in its database `base` by an
// administrator and registered at the centre for each of `maquinas`. The secret made (hex).
inline QString Registra_clave_caja(const QString& base, const QStringList& maquinas)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    const QString clave = bd.valorSuperusuario(QStringLiteral("SELECT pv_clave_fin_dia_nueva()"), base);
    for (const QString& m : maquinas)
        if (clave.size() != 64 || !Registra_clave_central(m, clave))
            return QString();
    return clave;
}
