/*
 * Builds the start-of-day set of each machine at the centre and hands the finished ones to the
 * transport. Points of sale are grouped into machines, whose branches are extracted company by
 * company, each company in one read-only transaction. A branch's pieces are written once to a
 * temporary folder, then joined into the files of the machines that serve it. Trouble travels as a
 * text, motivo: empty means go on, and a filled one for a company, branch or machine drops just
 * the machines it touches.
 */
#include "SyncSrv_ID.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QUuid>

#include "Archivo_sync.h"
#include "Conexion_sync.h"
#include "Ejecucion_sync.h"
#include "Manejo_FTP.h"
#include "Programa.h"
#include "Tablas_inicio_dia.h"

namespace {
using Sucursal = QPair<QString, QString>; // (company, branch), codes without trailing blanks

// The branches one PC serves, in the order of the query; Escribe_set joins their pieces in that
// same order.
struct Maquina {
    QList<Sucursal> sucursales;
    QString motivo; // why its set is not made
};

// The pieces of one branch's 25 extracts: file and rows per table.
struct Extraccion {
    // Runs parallel to filas: position i in both belongs to extract i of Extractos_inicio_dia.
    // Both are complete only while motivo is empty, because Extrae_sucursal returns at the first
    // failure with the lists cut short.
    QStringList cuerpos;
    QList<qint64> filas;
    QString motivo;
};

// A set's steps on the bar: one a file and one to close it.
int Pasos_set()
{
    // With 25 extracts this gives 26, and the calls to Avanza_Progreso for one branch or one
    // machine have to add up to it.
    return static_cast<int>(Extractos_inicio_dia().size()) + 1;
}

QString Mensaje_omitida(const QString& motivo, const QString& maquina)
{
    return QStringLiteral("Se detectó que ") + motivo + QStringLiteral("; no se generó el inicio de día de ") + maquina;
}

// What keeps a company from its start of day: a missing parameter row or tax.
QString Motivo_empresa(Conexion_sync& c, const QString& empresa)
{
    QList<QStringList> filas;
    // The four EXISTS give one row of t or f whatever the company holds. The bpchar casts make the
    // comparison ignore trailing blanks, which the codes have already lost. The last test wants
    // the tax named in IMPUESTO_IVA to exist for that same company.
    if (!c.consulta(QStringLiteral(
            "SELECT EXISTS (SELECT 1 FROM GN_PARAMETRO WHERE CODIGO_EMPRESA = $1::bpchar),"
            " EXISTS (SELECT 1 FROM IN_PARAMETRO WHERE CODIGO_EMPRESA = $1::bpchar),"
            " EXISTS (SELECT 1 FROM FA_PARAMETRO WHERE CODIGO_EMPRESA = $1::bpchar),"
            " EXISTS (SELECT 1 FROM FA_PARAMETRO f JOIN GN_IMPUESTO i ON i.CODIGO_EMPRESA = f.CODIGO_EMPRESA"
            " AND i.CODIGO_IMPUESTO = f.IMPUESTO_IVA WHERE f.CODIGO_EMPRESA = $1::bpchar)"),
                        {empresa}, filas)
        || filas.isEmpty()) {
        const QList<Error_sync> errores = c.toma_errores();
        return QStringLiteral("no se pudieron leer los parámetros de la empresa ") + empresa
            + (errores.isEmpty() ? QString() : QStringLiteral(" (") + errores.first().mensaje + QLatin1Char(')'));
    }
    // The first lack found is the one told. A column that is not there reads as empty and so
    // counts as missing.
    const QStringList& f = filas.first();
    if (f.value(0) != QLatin1String("t"))
        return QStringLiteral("la empresa ") + empresa + QStringLiteral(" no tiene parámetros generales");
    if (f.value(1) != QLatin1String("t"))
        return QStringLiteral("la empresa ") + empresa + QStringLiteral(" no tiene parámetros de inventario");
    if (f.value(2) != QLatin1String("t"))
        return QStringLiteral("la empresa ") + empresa + QStringLiteral(" no tiene parámetros de facturación");
    if (f.value(3) != QLatin1String("t"))
        return QStringLiteral("la empresa ") + empresa + QStringLiteral(" no tiene definido su impuesto (IVA)");
    return QString();
}

QString Motivo_sucursal(Conexion_sync& c, const Sucursal& s)
{
    QList<QStringList> filas;
    // A list that starts within the next 24 hours already counts: at 20:00, one starting at
    // midnight passes and one starting at 21:00 the next evening does not.
    if (!c.consulta(QStringLiteral(
            "SELECT 1 FROM GN_LISTA_PRECIO_ENC e JOIN GN_LISTA_PRECIO_SUCURSAL l ON l.CODIGO_EMPRESA = e.CODIGO_EMPRESA"
            " AND l.CODIGO_LISTA = e.CODIGO_LISTA WHERE e.CODIGO_EMPRESA = $1::bpchar AND l.CODIGO_SUCURSAL = $2::bpchar"
            " AND e.ESTADO_LISTA = 'A' AND e.FECHA_INI <= localtimestamp + interval '1 day' LIMIT 1"),
                    {s.first, s.second}, filas)) {
        c.toma_errores();
        return QStringLiteral("no se pudo leer la lista de precios de la sucursal ") + s.second;
    }
    if (filas.isEmpty())
        return QStringLiteral("la sucursal ") + s.second + QStringLiteral(" de la empresa ") + s.first
            + QStringLiteral(" no tiene lista de precios vigente");
    return QString();
}

// The 25 extracts of one branch, each into its own piece.
Extraccion Extrae_sucursal(Conexion_sync& c, const Sucursal& s, const QString& carpeta, Corrida_sync& corrida)
{
    Extraccion x;
    x.motivo = Motivo_sucursal(c, s);
    if (!x.motivo.isEmpty())
        return x;
    // Each branch fills the bar: a step an extract and one when the branch is done.
    corrida.Fija_progreso(Pasos_set());
    // The extracts are run without a branch parameter; this setting is how the branch is handed
    // over. The last argument, true, ties it to the current transaction, so this must run between
    // the BEGIN and COMMIT of Genera_sets. The next branch overwrites it.
    if (!c.ejecuta(QStringLiteral("SELECT set_config('qev_sync.sucursal', $1, true)"), {s.second})) {
        x.motivo = QStringLiteral("no se pudo preparar la sucursal ") + s.second;
        return x;
    }
    int n = 0;
    for (const Extracto_inicio& e : Extractos_inicio_dia()) {
        // Company, branch and a number from 1 keep the pieces apart in the shared folder: the
        // second extract of branch 003 of company 01 goes to 01_003_2.
        const QString cuerpo = carpeta + s.first + QLatin1Char('_') + s.second + QLatin1Char('_') + QString::number(++n);
        qint64 filas = 0;
        QString error;
        if (!Genera_cuerpo(c, e.consulta, cuerpo, &filas, &error)) {
            x.motivo = QStringLiteral("no se pudo extraer ") + e.tabla.tabla + QStringLiteral(" de la sucursal ")
                + s.second + QStringLiteral(" (") + error + QLatin1Char(')');
            return x;
        }
        x.cuerpos << cuerpo;
        x.filas << filas;
        corrida.Avanza_Progreso();
    }
    corrida.Avanza_Progreso();
    return x;
}

// The machine's 25 files and its manifest, written last; the old manifest goes first, so that a set
// half written is never taken for whole.
bool Escribe_set(const QString& carpeta, const QString& maquina, const Maquina& m,
                 const QMap<Sucursal, Extraccion>& extracciones, Corrida_sync& corrida, QString* error)
{
    const QString manifiesto = carpeta + Nombre_manifiesto(maquina, QStringLiteral("INICIO_DIA"));
    if (QFile::exists(manifiesto) && !QFile::remove(manifiesto)) {
        *error = QStringLiteral("no se pudo reemplazar ") + manifiesto;
        return false;
    }
    Manifiesto salida;
    salida.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    salida.direccion = QStringLiteral("INICIO_DIA");
    salida.maquina = maquina;
    salida.creado = QDateTime::currentDateTimeUtc();
    salida.sucursales = m.sucursales;
    const QList<Extracto_inicio>& extractos = Extractos_inicio_dia();
    // Pieces were stored by branch, files go by table. For a machine with 01/001 and 02/004, file
    // i joins piece i of the first and then piece i of the second, with the row counts in the same
    // order.
    for (int i = 0; i < extractos.size(); ++i) {
        QStringList cuerpos;
        QList<qint64> filas;
        for (const Sucursal& s : m.sucursales) {
            // Relies on Genera_sets having found no reason against these branches. On this const
            // map a missing key gives an empty Extraccion, and position i would be out of range.
            cuerpos << extracciones[s].cuerpos[i];
            filas << extracciones[s].filas[i];
        }
        Archivo_set set;
        set.tabla = extractos[i].tabla.tabla;
        if (!Junta_archivo(carpeta + Nombre_archivo(maquina, set.tabla), extractos[i].tabla.columnas, cuerpos, filas,
                           set, error))
            return false;
        salida.archivos << set;
        corrida.Avanza_Progreso();
    }
    return Escribe_manifiesto(manifiesto, salida, error);
}

// The sets of the machines served, written into the processing folder; the machines written.
QStringList Genera_sets(const Contexto_sync& contexto, Corrida_sync& corrida)
{
    corrida.Fija_progreso(Pasos_set());
    Conexion_sync c;
    const QString falla = c.abre(contexto.par.dsn, contexto.par.usr_name, contexto.contrasena);
    if (!falla.isEmpty()) {
        corrida.Falla(falla, SYNC_SIN_BASE);
        return {};
    }
    QList<QStringList> puntos;
    // Trimming and upper case make one machine of " caja1" and "CAJA1", and a null name becomes an
    // empty one. The ORDER BY also fixes the order of the branches within each machine's files.
    if (!c.consulta(QStringLiteral("SELECT rtrim(CODIGO_EMPRESA), rtrim(CODIGO_SUCURSAL), upper(btrim(coalesce(NOMBRE_PC, '')))"
                                   "  FROM GN_PUNTO_VENTA WHERE ESTADO_PUNTO_VENTA = 'A' AND TIPO_PUNTO_VENTA IN ('A', 'F')"
                                   " ORDER BY 3, 1, 2"),
                    {}, puntos)) {
        corrida.Registra_Errores(c.toma_errores());
        corrida.Falla(QStringLiteral("No se pudieron leer los puntos de venta"), SYNC_SIN_BASE);
        return {};
    }
    if (puntos.isEmpty()) {
        corrida.Falla(
            QStringLiteral("Se detectó que no ha definido ningún punto de venta, por favor definalo(s) en cada sucursal."),
            SYNC_PARAMETROS);
        return {};
    }

    // The machines and what they serve; two branches of one company on one machine are refused.
    QMap<QString, Maquina> maquinas;
    for (const QStringList& p : puntos) {
        Maquina& m = maquinas[p[2]];
        const Sucursal s{p[0], p[1]};
        if (m.sucursales.contains(s))
            continue;
        // Branches of different companies may share a machine: 01/001 with 02/001 passes, 01/001
        // with 01/002 sets the reason. Only the first clash is kept.
        for (const Sucursal& otra : m.sucursales)
            if (otra.first == s.first && m.motivo.isEmpty())
                m.motivo = QStringLiteral("la máquina tiene puntos de venta de las sucursales ") + otra.second
                    + QStringLiteral(" y ") + s.second + QStringLiteral(" de la empresa ") + s.first;
        m.sucursales << s;
    }
    for (auto it = maquinas.begin(); it != maquinas.end(); ++it)
        if (it->motivo.isEmpty() && !Es_nombre_equipo(it.key()))
            it->motivo = QStringLiteral("el nombre de equipo \"") + it.key() + QStringLiteral("\" no es válido");

    // The branches to extract, by company.
    QMap<QString, QList<Sucursal>> empresas;
    // Refused machines add nothing, so a branch that only they serve is not extracted. A branch
    // served by two accepted machines goes in once and its pieces are used twice.
    for (const Maquina& m : maquinas)
        if (m.motivo.isEmpty())
            for (const Sucursal& s : m.sucursales)
                if (!empresas[s.first].contains(s))
                    empresas[s.first] << s;

    // path_ref is joined to the name as it is, so it has to end in a separator. The folder is
    // deleted with its pieces when piezas goes out of scope, which is after the last set has been
    // joined.
    QTemporaryDir piezas(contexto.par.path_ref + QStringLiteral(".extraccion-XXXXXX"));
    if (!piezas.isValid()) {
        corrida.Falla(QStringLiteral("No se pudo escribir en el directorio para proceso ") + contexto.par.path_ref);
        return {};
    }
    const QString carpetaPiezas = piezas.path() + QLatin1Char('/');
    QMap<Sucursal, Extraccion> extracciones;
    QMap<QString, QString> motivosEmpresa;
    for (auto it = empresas.cbegin(); it != empresas.cend(); ++it) {
        // One snapshot of the company for all its branches.
        if (!c.ejecuta(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"))
            || !c.ejecuta(QStringLiteral("SELECT set_config('qev_sync.empresa', $1, true)"), {it.key()})) {
            // Kept under the company, so the machines with a branch of it are refused further down
            // while the other companies go on. The ROLLBACK ends the transaction if BEGIN worked
            // and set_config did not.
            motivosEmpresa[it.key()] = QStringLiteral("no se pudo leer la empresa ") + it.key();
            corrida.Registra_Errores(c.toma_errores());
            c.ejecuta(QStringLiteral("ROLLBACK"));
            continue;
        }
        motivosEmpresa[it.key()] = Motivo_empresa(c, it.key());
        if (motivosEmpresa[it.key()].isEmpty())
            for (const Sucursal& s : it.value()) {
                corrida.Escribe_Bitacora(QStringLiteral("Extrayendo sucursal: ") + s.first + QLatin1Char('/') + s.second);
                extracciones[s] = Extrae_sucursal(c, s, carpetaPiezas, corrida);
            }
        // The transaction only read, so COMMIT serves to end the snapshot and the settings local
        // to it. Errors still held are then taken off, so that they are not reported with the next
        // company's.
        c.ejecuta(QStringLiteral("COMMIT"));
        c.toma_errores();
    }

    QStringList escritas;
    for (auto it = maquinas.cbegin(); it != maquinas.cend(); ++it) {
        QString motivo = it->motivo;
        // Stops at the first reason: the machine's own, then for each branch its company's before
        // the branch's. One bad branch costs the machine its whole set, since the files would lack
        // that branch's rows.
        for (int i = 0; motivo.isEmpty() && i < it->sucursales.size(); ++i) {
            const Sucursal& s = it->sucursales[i];
            motivo = motivosEmpresa.value(s.first);
            if (motivo.isEmpty())
                motivo = extracciones.value(s).motivo;
        }
        if (motivo.isEmpty()) {
            // Each machine fills the bar: a step a file and one for its manifest.
            corrida.Fija_progreso(Pasos_set());
            corrida.Escribe_Bitacora(QStringLiteral("Procesando máquina: ") + it.key());
            QString error;
            // A name enters escritas only once its manifest is written too. On failure the error
            // becomes the reason and the loop goes on with the next machine.
            if (Escribe_set(contexto.par.path_ref, it.key(), *it, extracciones, corrida, &error)) {
                escritas << it.key();
                corrida.Avanza_Progreso();
            } else {
                motivo = error;
            }
        }
        if (!motivo.isEmpty())
            corrida.Falla(Mensaje_omitida(motivo, it.key().isEmpty() ? QStringLiteral("(sin nombre)") : it.key()));
    }
    return escritas;
}
} // namespace

void Procesa_Srv_ID(const Contexto_sync& contexto, Corrida_sync& corrida)
{
    const QStringList escritas = Genera_sets(contexto, corrida);
    // The transport after the step, also when it wrote nothing: its lines are in the log, and only
    // the sets written are sent on.
    DIAL_UP_Conceta(contexto, corrida);
    // With no destination for the mode nothing is sent, and the disconnection below still follows.
    if (const std::unique_ptr<Destino_sync> destino = Destino_del_modo(contexto))
        Envia_sets(*destino, contexto.par.path_ref, escritas, QStringLiteral("INICIO_DIA"), QStringLiteral("PV_"), corrida);
    DIAL_UP_Desconecta(contexto, corrida);
}
