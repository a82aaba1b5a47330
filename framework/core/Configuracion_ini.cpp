#include "Configuracion_ini.h"

#include <QFile>
#include <QSaveFile>

#include "Programa.h"
#include "Mensajes.h"
#include "Sesion.h"

void Interpreta_INI(const QByteArray& contenido, ValoresINI& valores)
{
    const QList<QByteArray> lineas = contenido.split('\n');
    for (QByteArray linea : lineas) {
        // Only the line end goes; every other blank is part of the value.
        if (linea.endsWith('\r'))
            linea.chop(1);
        const QString texto = QString::fromUtf8(linea);
        const QString clave = texto.left(4);
        const QString valor = texto.mid(4);
        if (clave == QLatin1String("SQL="))
            valores.sql = valor;
        else if (clave == QLatin1String("CRD="))
            valores.crd = valor;
        else if (clave == QLatin1String("ACC="))
            valores.acc = valor;
        else if (clave == QLatin1String("POS="))
            valores.pos = valor;
    }
}

QByteArray Texto_INI(const ValoresINI& v)
{
    QByteArray salida;
    salida += "SQL=" + v.sql.toUtf8() + "\r\n";
    salida += "CRD=" + v.crd.toUtf8() + "\r\n";
    salida += "ACC=" + v.acc.toUtf8() + "\r\n";
    salida += "POS=" + v.pos.toUtf8() + "\r\n";
    return salida;
}

void Asigna_DSN()
{
    if (Titulo_programa().toUpper() == QLatin1String("QEV_PV"))
        sesion().dsn = sesion().dsnPuntoVenta;
}

bool Lee_INI()
{
    Sesion& s = sesion();
    const QString ruta = Carpeta_programa() + QStringLiteral("QEV.ini");
    ValoresINI valores{s.dsn, s.rutaReportes, QString(), s.dsnPuntoVenta};
    QFile archivo(ruta);
    bool ok = true;
    if (archivo.exists()) {
        if (archivo.open(QIODevice::ReadOnly))
            Interpreta_INI(archivo.readAll(), valores);
    } else {
        if (valores.sql.trimmed().isEmpty())
            valores.sql = QStringLiteral("QEV");
        if (valores.crd.trimmed().isEmpty())
            valores.crd = Carpeta_programa() + QStringLiteral("CREPORTS/");
        if (valores.acc.trimmed().isEmpty())
            valores.acc = QStringLiteral("QEV_INF");
        if (valores.pos.trimmed().isEmpty())
            valores.pos = QStringLiteral("QEV_PV");
        QSaveFile nuevo(ruta);
        if (!nuevo.open(QIODevice::WriteOnly) || nuevo.write(Texto_INI(valores)) < 0 || !nuevo.commit()) {
            Mensaje_error(QStringLiteral("No se puede escribir el archivo de configuración: ") + ruta
                          + QStringLiteral(", la carpeta del programa debe permitir escritura."));
            ok = false;
        }
    }
    s.dsn = valores.sql;
    s.rutaReportes = valores.crd;
    s.dsnPuntoVenta = valores.pos;
    Asigna_DSN();
    return ok;
}
