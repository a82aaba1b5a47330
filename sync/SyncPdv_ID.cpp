/*
 * Loads a till's start of day: fetches the set when the mode has a transport, checks its files
 * against the manifest, then replaces the till's catalogues in one database transaction.
 * Procesa_Pdv_ID decides whether the set may be loaded at all, by owner and by age, and hands it
 * to Carga_inicio_dia. There the files go into temporary tables, which Filas_ajenas examines
 * before the closing procedure is called. The manifest read at the check drives the rest: its
 * branches, row counts, id and creation time are what the data and the previous load are compared
 * with.
 */
#include "SyncPdv_ID.h"

#include <QFile>
#include <QSet>
#include <algorithm>

#include "Archivo_sync.h"
#include "Conexion_sync.h"
#include "Ejecucion_sync.h"
#include "Manejo_FTP.h"
#include "Tablas_inicio_dia.h"

namespace {
// The order of the load: catalogues first, the large copies last.
const QStringList& Orden_carga()
{
    // Carga_inicio_dia walks this list, not the manifest, so a table left out here is not loaded
    // even when the set brings it. The names must equal those in the manifest exactly; in lower
    // case they also form the temporary table's name, as in qev_carga_pv_banco.
    static const QStringList orden{
        QStringLiteral("PV_BANCO"), QStringLiteral("PV_BANCO_CUENTA"), QStringLiteral("PV_BODEGA"),
        QStringLiteral("PV_EMISOR_TC"), QStringLiteral("PV_MONEDA"), QStringLiteral("PV_MOTIVO"),
        QStringLiteral("PV_NIVEL_PRECIO"), QStringLiteral("PV_OTRO_TIPO_PAGO"), QStringLiteral("PV_PARAMETRO"),
        QStringLiteral("PV_PRODUCTO"), QStringLiteral("PV_PRODUCTO_ASOCIADO"), QStringLiteral("PV_PRODUCTO_SUBCODIGO"),
        QStringLiteral("PV_PRODUCTO_UM"), QStringLiteral("PV_PUNTO_VENTA"), QStringLiteral("PV_PUNTO_VENTA_GAVETA"),
        QStringLiteral("PV_SERIE"), QStringLiteral("PV_SERIE_CORRELATIVO"), QStringLiteral("PV_UBICACION"),
        QStringLiteral("PV_UBICACION_PRODUCTO"), QStringLiteral("PV_VENDEDOR"), QStringLiteral("PV_BODEGA_PRODUCTO"),
        QStringLiteral("PV_CLIENTE"), QStringLiteral("PV_CLIENTE_DESCUENTO"), QStringLiteral("PV_CLIENTE_OMISION"),
        QStringLiteral("PV_LISTA_PRECIO")};
    return orden;
}

// Tables whose rows name a branch too.
bool Con_sucursal(const Tabla_set& t)
{
    return t.columnas.contains(QStringLiteral("CODIGO_SUCURSAL"));
}

// The first error of the connection as one text; the connection's messages go to `todos` too.
QString Primer_error(Conexion_sync& c, QList<Error_sync>* todos = nullptr)
{
    const QList<Error_sync> errores = c.toma_errores();
    if (todos)
        *todos += errores;
    // Notices are passed over, so the text can be empty although the connection had messages.
    for (const Error_sync& e : errores)
        if (!e.aviso)
            return e.mensaje;
    return QString();
}

// Empty when every loaded row belongs to a company and branch the set declares.
QString Filas_ajenas(Conexion_sync& c, const Manifiesto& m)
{
    QStringList empresas, sucursales;
    for (const auto& s : m.sucursales) {
        empresas << s.first;
        // Joined by a tab, as in the query below, so that "A B" with "C" cannot pass for "A" with
        // "B C".
        sucursales << s.first + QLatin1Char('\t') + s.second;
    }
    for (const Tabla_set& t : Tablas_inicio_dia()) {
        // Tables without a branch column are compared by company alone. One foreign row is enough
        // to refuse the set, hence LIMIT 1. The selected text has a space where the comparison has
        // a tab, because it goes into the message.
        const QString sentencia = Con_sucursal(t)
            ? QStringLiteral("SELECT rtrim(CODIGO_EMPRESA) || ' ' || rtrim(CODIGO_SUCURSAL) FROM pg_temp.qev_carga_") + t.tabla.toLower()
                + QStringLiteral(" WHERE rtrim(CODIGO_EMPRESA) || chr(9) || rtrim(CODIGO_SUCURSAL) <> ALL ($1::text[]) LIMIT 1")
            : QStringLiteral("SELECT rtrim(CODIGO_EMPRESA) FROM pg_temp.qev_carga_") + t.tabla.toLower()
                + QStringLiteral(" WHERE rtrim(CODIGO_EMPRESA) <> ALL ($1::text[]) LIMIT 1");
        QStringList lista = Con_sucursal(t) ? sucursales : empresas;
        // Each value becomes a quoted element of a PostgreSQL array literal. Backslashes are
        // doubled before quotes are escaped; the other way round, the backslash added for a quote
        // would be doubled too. A"B becomes "A\"B".
        for (QString& v : lista)
            v = QLatin1Char('"') + QString(v).replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""))
                + QLatin1Char('"');
        QList<QStringList> filas;
        if (!c.consulta(sentencia, {QLatin1Char('{') + lista.join(QLatin1Char(',')) + QLatin1Char('}')}, filas))
            return Primer_error(c);
        if (!filas.isEmpty())
            return QStringLiteral("El inicio de día ") + m.id + QStringLiteral(" trae filas de ") + filas.first().value(0)
                + QStringLiteral(" en ") + t.tabla + QStringLiteral(", que no declara");
    }
    return QString();
}
} // namespace

// Every step runs only while ok holds, so `error` keeps the first failure and all failures leave
// through the single ROLLBACK at the end. The caller must have checked the files and have no
// transaction open. `carpeta` must end in a separator, since file names are appended to it
// directly.
bool Carga_inicio_dia(Conexion_sync& c, const QString& carpeta, const QString& maquina, const Manifiesto& m,
                      QString* mensaje, const std::function<void()>& avance, QList<Error_sync>* errores)
{
    // One transaction: yesterday's catalogues stay until the whole set is in.
    QString error;
    bool ok = c.ejecuta(QStringLiteral("BEGIN")) && c.ejecuta(QStringLiteral("CALL pv_inicio_dia_prepara()"));
    if (!ok)
        error = QStringLiteral("No se pudo preparar la carga: ") + Primer_error(c, errores);
    for (int i = 0; ok && i < Orden_carga().size(); ++i) {
        const QString& tabla = Orden_carga()[i];
        const auto a = std::find_if(m.archivos.cbegin(), m.archivos.cend(), [&](const Archivo_set& x) { return x.tabla == tabla; });
        if (a == m.archivos.cend()) {
            ok = false;
            error = QStringLiteral("Falta el archivo ") + Nombre_archivo(maquina, tabla) + QStringLiteral(" en el conjunto ") + m.id;
            break;
        }
        qint64 filas = -1;
        ok = Carga_Archivo(c, tabla, carpeta + Nombre_archivo(maquina, tabla), a->columnas, &filas, &error,
                           QStringLiteral("pg_temp.qev_carga_") + tabla.toLower(), errores);
        // The rows loaded must match the manifest's count: 1199 rows where it says 1200 undo the
        // whole load, not just this table.
        if (ok && filas != a->filas) {
            ok = false;
            error = Mensaje_resumen(Nombre_archivo(maquina, tabla));
        }
        if (avance)
            avance();
    }
    if (ok) {
        // Looked at while the rows are still only in the temporary tables, before the closing
        // procedure is called.
        error = Filas_ajenas(c, m);
        ok = error.isEmpty();
    }
    if (ok && !c.ejecuta(QStringLiteral("CALL pv_inicio_dia_termina($1::uuid, $2::timestamptz)"),
                         {m.id, m.creado.toString(Qt::ISODateWithMs)})) {
        ok = false;
        error = Primer_error(c, errores);
    }
    if (ok && !c.ejecuta(QStringLiteral("COMMIT"))) {
        ok = false;
        error = Primer_error(c, errores);
    }
    if (!ok) {
        // Messages are dropped before and after the ROLLBACK so that none is left for the
        // connection's next user; the cause is already in `error`.
        c.toma_errores();
        c.ejecuta(QStringLiteral("ROLLBACK"));
        c.toma_errores();
        if (mensaje)
            *mensaje = error;
    }
    return ok;
}

void Procesa_Pdv_ID(const Contexto_sync& contexto, Corrida_sync& corrida)
{
    const QString maquina = contexto.maquina;
    const QString carpeta = contexto.par.path_ref;
    const QString direccion = QStringLiteral("INICIO_DIA");
    const QString no_encontrado = QStringLiteral("No se encontró el inicio de día de ") + maquina;
    corrida.Fija_progreso(static_cast<int>(Tablas_inicio_dia().size()) + 2);
    if (maquina.isEmpty()) {
        corrida.Falla(QStringLiteral("No se pudo determinar el nombre de esta máquina"), SYNC_PARAMETROS);
        return;
    }
    // The transport first: the set fetched into the processing folder.
    DIAL_UP_Conceta(contexto, corrida);
    if (const std::unique_ptr<Destino_sync> destino = Destino_del_modo(contexto)) {
        const bool recibido = Recibe_set(*destino, carpeta, maquina, direccion, QStringLiteral("PV_"), no_encontrado, corrida);
        // Hung up before the result is looked at, so a failed fetch does not leave the line open.
        DIAL_UP_Desconecta(contexto, corrida);
        if (!recibido)
            return;
        corrida.Fija_progreso(static_cast<int>(Tablas_inicio_dia().size()) + 2);
    } else {
        DIAL_UP_Desconecta(contexto, corrida);
    }
    corrida.Escribe_Bitacora(QStringLiteral("Procesando máquina: ") + maquina);
    if (!QFile::exists(carpeta + Nombre_manifiesto(maquina, direccion))) {
        corrida.Falla(no_encontrado);
        return;
    }
    Manifiesto m;
    // An empty text means the set passed, and `m` is then filled for everything below. This comes
    // before the connection is opened, so a damaged set never reaches the database.
    const QString revision = Revisa_set(carpeta, maquina, direccion, QStringLiteral("PV_"), Tablas_inicio_dia(), m);
    if (!revision.isEmpty()) {
        corrida.Falla(revision);
        return;
    }

    Conexion_sync c;
    const QString falla = c.abre(contexto.par.dsn, contexto.par.usr_name, contexto.contrasena);
    if (!falla.isEmpty()) {
        corrida.Falla(falla, SYNC_SIN_BASE);
        return;
    }
    // A till that has its parameters takes only sets of its own companies and branches.
    QList<QStringList> propias;
    if (!c.consulta(QStringLiteral("SELECT rtrim(CODIGO_EMPRESA), rtrim(CODIGO_SUCURSAL) FROM PV_PARAMETRO"), {}, propias)) {
        corrida.Falla(QStringLiteral("No se pudieron leer los parámetros de la caja: ") + Primer_error(c));
        return;
    }
    // A till with no parameters yet, as on its first load, accepts any set. Otherwise every pair
    // must be its own: a till with 01/001 refuses a set declaring 01/001 and 01/002.
    if (!propias.isEmpty())
        for (const auto& s : m.sucursales)
            if (!propias.contains(QStringList{s.first, s.second})) {
                corrida.Falla(QStringLiteral("El inicio de día ") + m.id + QStringLiteral(" es de la empresa ") + s.first
                              + QStringLiteral(", sucursal ") + s.second + QStringLiteral(", que no es de esta caja"));
                return;
            }
    QList<QStringList> ultimo;
    // The columns are the last set's id, whether it is as recent as this one or more so, whether
    // it was loaded today, and when, for the message. With no row there is nothing to compare and
    // the load goes on.
    if (c.consulta(QStringLiteral("SELECT ID_CONJUNTO::text, FECHA_CONJUNTO >= $1::timestamptz,"
                                  " FECHA_CARGA::date = getdate()::date, to_char(FECHA_CARGA, 'DD/MM/YYYY HH24:MI')"
                                  " FROM PV_SINCRONIZACION WHERE DIRECCION = 'INICIO_DIA'"),
                   {m.creado.toString(Qt::ISODateWithMs)}, ultimo)
        && !ultimo.isEmpty()) {
        // The same set again: the start of day run a second time the same day (by hand, or a
        // timer that caught up) has nothing to do. On a later day the centre made no new set,
        // and the till would sell on yesterday's prices.
        if (ultimo.first().value(0) == m.id) {
            const QString cargado = QStringLiteral("El inicio de día ") + m.id + QStringLiteral(" ya fue cargado el ")
                + ultimo.first().value(3);
            // PostgreSQL gives a true boolean as the text "t".
            if (ultimo.first().value(2) == QLatin1String("t"))
                corrida.Escribe_Bitacora(cargado + QStringLiteral("; no hay uno nuevo que cargar"));
            else
                corrida.Falla(cargado + QStringLiteral(", y la central no ha generado uno nuevo"));
            return;
        }
        // The id differs here, so a set created at the very same instant as the last one is
        // refused too, not only an older one.
        if (ultimo.first().value(1) == QLatin1String("t")) {
            corrida.Falla(QStringLiteral("El inicio de día ") + m.id + QStringLiteral(" es anterior al último cargado"));
            return;
        }
    }
    // Messages left by the checks above must not be reported as the cause of a failed load.
    c.toma_errores();

    QString error;
    QList<Error_sync> errores;
    if (!Carga_inicio_dia(c, carpeta, maquina, m, &error, [&corrida] { corrida.Avanza_Progreso(); }, &errores)) {
        corrida.Registra_Errores(errores);
        corrida.Falla(error);
        return;
    }
    // The last step of the total: one for each table came through `avance`.
    corrida.Avanza_Progreso();
    corrida.Escribe_Bitacora(QStringLiteral("Inicio de día ") + m.id + QStringLiteral(" cargado"));
}
