#include "SyncPdv_FD.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QUuid>

#include "Archivo_sync.h"
#include "Conexion_sync.h"
#include "Ejecucion_sync.h"
#include "Manejo_FTP.h"
#include "Tablas_fin_dia.h"

namespace {

// The names of a machine's set: its 16 files and its manifest.
void Borra_fin_dia(const QString& carpeta, const QString& maquina)
{
    for (const QString& n : Nombres_fin_dia(maquina))
        QFile::remove(carpeta + n);
}

// The sent set kept in `enviados/`, replacing the one kept before.
bool Guarda_fin_enviado(const QString& carpeta, const QString& maquina)
{
    const QString enviados = carpeta + QStringLiteral("enviados/");
    if (!QDir().mkpath(enviados))
        return false;
    for (const QString& n : Nombres_fin_dia(maquina)) {
        QFile::remove(enviados + n);
        if (!QFile::rename(carpeta + n, enviados + n))
            return false;
    }
    return true;
}

// One try of the extraction: the files, the marks and the manifest in one REPEATABLE READ
// transaction. Empty when committed; else the message, and `reintentar` when the snapshot lost to
// a concurrent save. When the connection went while the COMMIT was on its way, the marks may have
// been committed: the set is kept whole (`conservado`), to be sent as any set not yet sent; should
// the marks not have been committed, its rows travel again in a later set, and the centre, which
// posts a document once, skips them there.
QString Extrae_fin_dia(Conexion_sync& c, const QString& carpeta, const QString& maquina, bool& reintentar,
                   bool& conservado, Corrida_sync& corrida)
{
    reintentar = false;
    conservado = false;
    QString estado;
    if (!c.ejecuta(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ")))
        return Error_fin_dia(c);
    QList<QStringList> filas;
    if (!c.consulta(QStringLiteral("SELECT to_regclass('pv_vale_dev_enc') IS NOT NULL"), {}, filas)) {
        const QString e = Error_fin_dia(c);
        c.ejecuta(QStringLiteral("ROLLBACK"));
        return e;
    }
    const bool con_vales = filas.value(0).value(0) == QLatin1String("t");
    Manifiesto m;
    m.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m.direccion = DIRECCION_FIN_DIA;
    m.maquina = maquina;
    m.creado = QDateTime::currentDateTimeUtc();
    QString error;
    bool ok = c.consulta(QStringLiteral("SELECT rtrim(CODIGO_EMPRESA), rtrim(CODIGO_SUCURSAL) FROM PV_PARAMETRO ORDER BY 1, 2"),
                         {}, filas);
    if (ok)
        for (const QStringList& f : filas)
            m.sucursales.append({f.value(0), f.value(1)});
    else
        error = Error_fin_dia(c, &estado);
    for (const Extracto_fin& x : Extractos_fin_dia(con_vales)) {
        if (!ok)
            break;
        Archivo_set set;
        set.tabla = x.tabla.tabla;
        ok = Genera_Archivo(c, x.consulta, carpeta + Nombre_archivo(maquina, x.tabla.tabla), x.tabla.columnas, set, &error);
        if (!ok && error.isEmpty())
            error = Error_fin_dia(c, &estado);
        m.archivos << set;
        corrida.Avanza_Progreso();
    }
    for (const QString& marca : Marcas_fin_dia(con_vales)) {
        if (!ok)
            break;
        ok = c.ejecuta(marca);
        if (!ok)
            error = Error_fin_dia(c, &estado);
    }
    if (ok)
        ok = Escribe_manifiesto(carpeta + Nombre_manifiesto(maquina, DIRECCION_FIN_DIA), m, &error);
    if (ok && !c.ejecuta(QStringLiteral("COMMIT"))) {
        error = Error_fin_dia(c, &estado);
        if (c.perdida()) {
            conservado = true;
            return QStringLiteral("Se perdió la conexión con la base de la caja al confirmar el fin de día ") + m.id
                + QStringLiteral("; se conserva y se enviará en la próxima corrida")
                + (error.isEmpty() ? QString() : QStringLiteral(" (") + error + QLatin1Char(')'));
        }
        ok = false;
    }
    if (!ok) {
        if (estado.isEmpty())
            Error_fin_dia(c, &estado);
        c.ejecuta(QStringLiteral("ROLLBACK"));
        c.toma_errores();
        Borra_fin_dia(carpeta, maquina);
        reintentar = estado == QLatin1String("40001") || estado == QLatin1String("40P01");
        return error.isEmpty() ? QStringLiteral("No se pudo generar el fin de día") : error;
    }
    corrida.Escribe_Bitacora(QStringLiteral("Fin de día ") + m.id + QStringLiteral(" generado"));
    return QString();
}
} // namespace

void Procesa_Pdv_FD(const Contexto_sync& contexto, Corrida_sync& corrida)
{
    const QString maquina = contexto.maquina;
    const QString carpeta = contexto.par.path_ref;
    corrida.Fija_progreso(static_cast<int>(Tablas_fin_dia().size()) + 2);
    if (maquina.isEmpty()) {
        corrida.Falla(QStringLiteral("No se pudo determinar el nombre de esta máquina"), SYNC_PARAMETROS);
        return;
    }
    // One run at a time on this till: a run started meanwhile waits here, before it looks for a
    // waiting set, so two runs never write or send the folder's set over each other (the second
    // would replace a set whose rows the first already marked). A lock left by a run that died is
    // taken over.
    QLockFile turno(carpeta + QStringLiteral("fin_dia.bloqueo"));
    turno.setStaleLockTime(0);
    if (!turno.tryLock()) {
        corrida.Escribe_Bitacora(QStringLiteral("Esperando a otro fin de día de esta caja…"));
        if (!turno.lock()) {
            corrida.Falla(QStringLiteral("No se pudo tomar el turno del fin de día en ") + carpeta);
            return;
        }
    }
    const std::unique_ptr<Destino_sync> destino = Destino_del_modo(contexto);
    const QString manifiesto = Nombre_manifiesto(maquina, DIRECCION_FIN_DIA);

    // An earlier set not yet taken by the centre: it is sent (again) and nothing new is extracted,
    // so rows wait on the till and never travel in two sets.
    QString pendiente;
    if (QFile::exists(carpeta + manifiesto))
        pendiente = carpeta + manifiesto;
    else if (destino) {
        QStringList nombres;
        if (!destino->lista(maquina + QStringLiteral("_FIN_DIA"), nombres)) {
            corrida.Falla(destino->error);
            return;
        }
        if (nombres.contains(manifiesto))
            pendiente = carpeta + QStringLiteral("enviados/") + manifiesto;
    }
    if (!pendiente.isEmpty()) {
        Manifiesto anterior;
        QString error;
        Lee_manifiesto(pendiente, anterior, &error);
        corrida.Escribe_Bitacora(QStringLiteral("El fin de día ") + anterior.id
                                 + QStringLiteral(" aún no ha sido recibido por la central; se reintentará"));
        if (destino && QFile::exists(carpeta + manifiesto)
            && Envia_sets(*destino, carpeta, {maquina}, DIRECCION_FIN_DIA, PREFIJO_FIN_DIA, corrida))
            Guarda_fin_enviado(carpeta, maquina);
        return;
    }

    Conexion_sync c;
    const QString falla = c.abre(contexto.par.dsn, contexto.par.usr_name, contexto.contrasena);
    if (!falla.isEmpty()) {
        corrida.Falla(falla, SYNC_SIN_BASE);
        return;
    }
    QString error;
    bool reintentar = true, conservado = false;
    for (int intento = 0; reintentar && intento < 5; ++intento) {
        corrida.Fija_progreso(static_cast<int>(Tablas_fin_dia().size()) + 2);
        error = Extrae_fin_dia(c, carpeta, maquina, reintentar, conservado, corrida);
    }
    if (conservado) {
        corrida.Falla(error);
        return;
    }
    if (!error.isEmpty()) {
        corrida.Falla(QStringLiteral("No se generó el fin de día de ") + maquina + QStringLiteral(": ") + error);
        return;
    }
    corrida.Avanza_Progreso();
    if (destino) {
        corrida.Escribe_Bitacora(QStringLiteral("Enviando a ") + destino->descripcion());
        if (Envia_sets(*destino, carpeta, {maquina}, DIRECCION_FIN_DIA, PREFIJO_FIN_DIA, corrida) && !Guarda_fin_enviado(carpeta, maquina))
            corrida.Falla(QStringLiteral("No se pudo guardar el fin de día enviado en ") + carpeta + QStringLiteral("enviados/"));
    }
    corrida.Avanza_Progreso();
}
