#pragma once
// The synchroniser tests' FTP peer: sync/tests/servidor_ftp.py on 127.0.0.1 (pyftpdlib), serving
// `raiz` to the login caja, plain or FTPS with `certificado`; `corte` names the upload it cuts
// midway, once. Stopped with the object.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "Ejecucion_sync.h"

class ServidorFTP {
public:
    explicit ServidorFTP(const QString& raiz, const QString& certificado = QString(), const QString& corte = QString())
    {
        QStringList argumentos{qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/sync/tests/servidor_ftp.py"), raiz,
                               QStringLiteral("caja"), QStringLiteral("clave,secreta")};
        if (!certificado.isEmpty())
            argumentos << certificado;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.remove(QStringLiteral("QEV_FTP_CORTE"));
        if (!corte.isEmpty())
            entorno.insert(QStringLiteral("QEV_FTP_CORTE"), corte);
        proceso.setProcessEnvironment(entorno);
        proceso.start(QStringLiteral("/usr/bin/python3"), argumentos);
        if (proceso.waitForReadyRead(20000))
            puerto = QString::fromUtf8(proceso.readLine()).trimmed();
    }
    ~ServidorFTP() { detiene(); }
    void detiene()
    {
        proceso.kill();
        proceso.waitForFinished();
    }
    QString puerto;
    QProcess proceso;
};

// The run's transport: that server's directory sync/dia/ (which the test makes under its root).
inline void Con_FTP(Contexto_sync& c, const QString& puerto, const QString& ca = QString())
{
    c.par.copia_ftp = true;
    c.par.dominio = QStringLiteral("127.0.0.1:") + puerto;
    c.par.usr_ftp = QStringLiteral("caja");
    c.pwd_ftp = QStringLiteral("clave,secreta");
    c.par.subdir_ftp = QStringLiteral("sync,dia,");
    c.par.ftp_ca = ca;
}
