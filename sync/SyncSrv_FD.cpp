#include "SyncSrv_FD.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "Archivo_sync.h"
#include "Conexion_sync.h"
#include "Ejecucion_sync.h"
#include "Manejo_FTP.h"
#include "Tablas_fin_dia.h"

namespace {
const QString SUFIJO_FIN_DIA = QStringLiteral("_FIN_DIA.Qev");

// The machine's files moved into `destino` (a sub-folder of the processing folder).
bool Archiva_fin_dia(const QString& carpeta, const QString& maquina, const QString& destino)
{
    if (!QDir().mkpath(destino))
        return false;
    bool ok = true;
    for (const QString& n : Nombres_fin_dia(maquina)) {
        if (!QFile::exists(carpeta + n))
            continue;
        QFile::remove(destino + n);
        ok = QFile::rename(carpeta + n, destino + n) && ok;
    }
    return ok;
}

// Whether a set's id (or a till's incarnation) is a UUID as the tills write them.
bool Es_uuid(const QString& id)
{
    static const QRegularExpression patron(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    return patron.match(id).hasMatch();
}

// Where a set set aside is kept, under its own name: rechazados/<id>/ (the machine and the time
// when its manifest could not be read or its id is no UUID), with the centre's answer that says why.
QString Carpeta_apartado(const QString& carpeta, const QString& maquina, const QString& id)
{
    return carpeta + QStringLiteral("rechazados/")
        + (!Es_uuid(id) ? maquina + QLatin1Char('-') + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"))
                        : id)
        + QLatin1Char('/');
}
const QString ACUSE_APARTADO = QStringLiteral("ACUSE.json");

// The centre's answer about a set, signed by its till's secret and left where the till looks for
// it: in the processing folder (the tills' shared folder) and on the server. A set aside also keeps
// it beside its files. Unsigned (the centre has no secret of that machine, or could not sign), the
// till takes it for no answer and sends the set again.
void Acusa_fin_dia(Conexion_sync& c, Destino_sync* destino, const QString& carpeta, Acuse_fin acuse,
                   const QString& apartado, Corrida_sync& corrida)
{
    QString error = Firma_acuse(c, acuse);
    if (!error.isEmpty())
        corrida.Falla(QStringLiteral("No se pudo firmar la respuesta a ") + acuse.maquina + QStringLiteral(": ") + error);
    const QString local = carpeta + Nombre_acuse(acuse.maquina);
    if (!Escribe_acuse(local, acuse, &error)) {
        corrida.Falla(error);
        return;
    }
    if (!apartado.isEmpty() && !Escribe_acuse(apartado + ACUSE_APARTADO, acuse, &error))
        corrida.Falla(error);
    if (destino && !destino->sube(local, Nombre_acuse(acuse.maquina)))
        corrida.Falla(destino->error);
}

Acuse_fin Acuse(const QString& id, const QString& maquina, bool registrado, const QString& motivo = QString())
{
    Acuse_fin a;
    a.id = id;
    a.maquina = maquina;
    a.registrado = registrado;
    a.motivo = motivo;
    a.fecha = QDateTime::currentDateTimeUtc();
    return a;
}

void Quita_fin_servidor(Destino_sync* destino, const QString& maquina, Corrida_sync& corrida)
{
    if (!destino)
        return;
    // The manifest first: a set without it is never taken for whole.
    QStringList nombres = Nombres_fin_dia(maquina);
    nombres.prepend(nombres.takeLast());
    for (const QString& n : nombres)
        if (!destino->borra(n))
            corrida.Falla(destino->error);
}

// A damaged set on the server taken off it into `apartado`: every file of the machine's end of day
// there fetched as it is, then deleted, the manifest first. A failed transfer leaves them all on
// the server for the next run.
bool Aparta_fin_servidor(Conexion_sync& c, Destino_sync& destino, const QString& carpeta, const QString& maquina, const QString& motivo,
                         Corrida_sync& corrida)
{
    QStringList nombres;
    QString apartado = Carpeta_apartado(carpeta, maquina, QString());
    if (!QDir().mkpath(apartado)) {
        corrida.Falla(QStringLiteral("No se pudo crear ") + apartado);
        return false;
    }
    if (!destino.lista(maquina + QLatin1Char('_'), nombres)) {
        corrida.Falla(destino.error);
        return false;
    }
    const QString manifiesto = Nombre_manifiesto(maquina, DIRECCION_FIN_DIA);
    QStringList propios;
    for (const QString& n : nombres)
        if (n == manifiesto)
            propios.prepend(n);
        else if (n.startsWith(maquina + QLatin1Char('_') + PREFIJO_FIN_DIA))
            propios << n;
    for (const QString& n : propios)
        if (!destino.baja(n, apartado + n)) {
            corrida.Falla(destino.error);
            return false;
        }
    // Under the set's own name when its manifest tells it.
    Manifiesto m;
    if (Lee_manifiesto(apartado + manifiesto, m, nullptr)) {
        const QString suyo = Carpeta_apartado(carpeta, maquina, m.id);
        QDir(suyo).removeRecursively();
        if (QDir().rename(apartado, suyo))
            apartado = suyo;
    }
    for (const QString& n : propios)
        if (!destino.borra(n)) {
            corrida.Falla(destino.error);
            return false;
        }
    corrida.Escribe_Bitacora(QStringLiteral("El fin de día de ") + maquina + QStringLiteral(" se apartó en ") + apartado);
    Acusa_fin_dia(c, &destino, carpeta, Acuse(m.id, maquina, false, motivo), apartado, corrida);
    return true;
}

// Whether every row of the loaded set, in each of its tables, belongs to an active point of sale
// ('A' or 'F') of the machine: its company, branch and, where the rows name one, point of sale.
// `ajena` gets the message of a row that does not; false when the database could not tell.
// A row of a company the set's manifest does not name is foreign too: a set is posted only into the
// companies its till signed for.
bool Filas_ajenas_fin(Conexion_sync& c, const QString& maquina, const Manifiesto& m, QString& ajena)
{
    const QString& id = m.id;
    static const char* CONSULTA =
        "WITH p AS (SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA FROM GN_PUNTO_VENTA"
        "            WHERE upper(btrim(NOMBRE_PC)) = upper(btrim($1)) AND ESTADO_PUNTO_VENTA = 'A'"
        "              AND TIPO_PUNTO_VENTA IN ('A', 'F')),"
        " filas AS (SELECT 'TM_FA_FACTURA_ENC' AS t, CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA FROM TM_FA_FACTURA_ENC"
        "           UNION SELECT 'TM_FA_PUNTO_VENTA_CUADRE', CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA FROM TM_FA_PUNTO_VENTA_CUADRE"
        "           UNION SELECT 'TM_FA_PUNTO_VENTA_DEPOSITO', CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA FROM TM_FA_PUNTO_VENTA_DEPOSITO"
        "           UNION SELECT 'TM_FA_FACTURA_DET', CODIGO_EMPRESA, CODIGO_SUCURSAL, NULL FROM TM_FA_FACTURA_DET"
        "           UNION SELECT 'TM_FA_FACTURA_DEVOLUCION', CODIGO_EMPRESA, CODIGO_SUCURSAL, NULL FROM TM_FA_FACTURA_DEVOLUCION"
        "           UNION SELECT 'TM_FA_FACTURA_RESERVA', CODIGO_EMPRESA, CODIGO_SUCURSAL, NULL FROM TM_FA_FACTURA_RESERVA"
        "           UNION SELECT 'TM_FA_FACTURA_TC', CODIGO_EMPRESA, CODIGO_SUCURSAL, NULL FROM TM_FA_FACTURA_TC"
        "           UNION SELECT 'TM_FA_FACTURA_CHEQUE', CODIGO_EMPRESA, CODIGO_SUCURSAL, NULL FROM TM_FA_FACTURA_CHEQUE"
        "           UNION SELECT 'TM_FA_FACTURA_OTROS', CODIGO_EMPRESA, CODIGO_SUCURSAL, NULL FROM TM_FA_FACTURA_OTROS"
        "           UNION SELECT 'TM_FA_FACTURA_DESCUENTO', CODIGO_EMPRESA, CODIGO_SUCURSAL, NULL FROM TM_FA_FACTURA_DESCUENTO"
        "           UNION SELECT 'TM_FA_FACTURA_OBS', CODIGO_EMPRESA, CODIGO_SUCURSAL, NULL FROM TM_FA_FACTURA_OBS"
        "           UNION SELECT 'TM_FA_FACTURA_DET_SUBCODIGO', CODIGO_EMPRESA, CODIGO_SUCURSAL, NULL FROM TM_FA_FACTURA_DET_SUBCODIGO"
        "           UNION SELECT 'TM_FA_FACTURA_DEVOLUCION_SUBCODIGO', CODIGO_EMPRESA, CODIGO_SUCURSAL, NULL"
        "                   FROM TM_FA_FACTURA_DEVOLUCION_SUBCODIGO"
        "           UNION SELECT 'TM_FA_FACTURA_RESERVA_SUBCODIGO', CODIGO_EMPRESA, CODIGO_SUCURSAL, NULL FROM TM_FA_FACTURA_RESERVA_SUBCODIGO"
        "           UNION SELECT 'TM_FA_SERIE_CORRELATIVO', CODIGO_EMPRESA, CODIGO_SUCURSAL, NULL FROM TM_FA_SERIE_CORRELATIVO"
        "           UNION SELECT 'TM_FA_CLIENTE', CODIGO_EMPRESA, NULL, NULL FROM TM_FA_CLIENTE)"
        " SELECT f.t, concat_ws(' ', rtrim(f.CODIGO_EMPRESA), rtrim(f.CODIGO_SUCURSAL), rtrim(f.CODIGO_PUNTO_VENTA)),"
        "        coalesce(rtrim(f.CODIGO_EMPRESA) = ANY (string_to_array($2, chr(9))), false)"
        "   FROM filas f"
        "  WHERE NOT coalesce(rtrim(f.CODIGO_EMPRESA) = ANY (string_to_array($2, chr(9))), false)"
        "     OR NOT EXISTS (SELECT FROM p WHERE p.CODIGO_EMPRESA = f.CODIGO_EMPRESA"
        "                      AND (f.CODIGO_SUCURSAL IS NULL OR p.CODIGO_SUCURSAL = f.CODIGO_SUCURSAL)"
        "                      AND (f.CODIGO_PUNTO_VENTA IS NULL OR p.CODIGO_PUNTO_VENTA = f.CODIGO_PUNTO_VENTA))"
        "  ORDER BY 3, 1 LIMIT 1";
    QStringList empresas;
    for (const auto& s : m.sucursales)
        if (!empresas.contains(s.first))
            empresas << s.first;
    // Tab-separated: no field of a manifest holds a control character.
    const QString arreglo = empresas.join(QLatin1Char('\t'));
    QList<QStringList> filas;
    ajena.clear();
    if (!c.consulta(QString::fromLatin1(CONSULTA), {maquina, arreglo}, filas))
        return false;
    if (filas.isEmpty())
        return true;
    const QStringList& f = filas.first();
    ajena = QStringLiteral("El lote ") + id + QStringLiteral(" de ") + maquina + QStringLiteral(" trae en ") + f.value(0)
        + QStringLiteral(" filas de ") + f.value(1)
        + (f.value(2) == QLatin1String("t") ? QStringLiteral(", que no es un punto de venta activo de esa máquina")
                                            : QStringLiteral(", empresa que su resumen no nombra"));
    return true;
}

// The set proved before anything of it is loaded: its id a UUID, the incarnation of its till named,
// and its manifest signed by its till's secret as the centre knows it. Registrado when it may be
// posted; Rechazado (set aside) with the reason in `mensaje`; Fallido when the database could not
// tell (the set stays for the next run).
enum class Resultado { Registrado, Descartado, Rechazado, Fallido };
Resultado Prueba_fin_dia(Conexion_sync& c, const QString& maquina, const Manifiesto& m, QString& mensaje)
{
    // The id as the log can show it: what came from the file, its unprintable characters as "?".
    QString visible = m.id.left(80);
    for (QChar& ch : visible)
        if (!ch.isPrint())
            ch = QLatin1Char('?');
    const QString lote = QStringLiteral("El lote ") + visible + QStringLiteral(" de ") + maquina;
    if (!Es_uuid(m.id))
        mensaje = lote + QStringLiteral(" no tiene por identificador un UUID");
    else if (!Es_uuid(m.caja))
        mensaje = lote + QStringLiteral(" no nombra la base de datos de su caja");
    else if (m.firma.isEmpty())
        mensaje = lote + QStringLiteral(" no viene firmado por su caja");
    if (!mensaje.isEmpty())
        return Resultado::Rechazado;
    QList<QStringList> filas;
    if (!c.consulta(QStringLiteral("SELECT gn_firma_fin_dia_valida($1, $2, $3)"),
                    {maquina, QString::fromUtf8(m.firmado), m.firma}, filas)) {
        mensaje = Error_fin_dia(c);
        return Resultado::Fallido;
    }
    const QString valida = filas.value(0).value(0);
    if (valida == QLatin1String("t"))
        return Resultado::Registrado;
    mensaje = valida.isNull()
        ? QStringLiteral("La central no tiene la clave de fin de día de la máquina ") + maquina
              + QStringLiteral(" (un miembro de qev_claves_fin_dia la registra con gn_clave_fin_dia_registra); el lote ") + m.id
              + QStringLiteral(" se registrará cuando la caja lo envíe de nuevo")
        : lote + QStringLiteral(" no coincide con su firma: fue alterado o firmado con una clave que la central no tiene");
    return Resultado::Rechazado;
}

// The run's turn: the end-of-day lock held by the session until it ends. "Esperando…" in the log
// while another run has it.
bool Toma_turno_fin_dia(Conexion_sync& c, Corrida_sync& corrida)
{
    QList<QStringList> filas;
    if (!c.ejecuta(QStringLiteral("SET statement_timeout = 0"))
        || !c.consulta(QStringLiteral("SELECT pv_fin_dia_turno(false, false)"), {}, filas))
        return false;
    if (filas.value(0).value(0) == QLatin1String("t"))
        return true;
    corrida.Escribe_Bitacora(QStringLiteral("Esperando a otra carga de fin de día…"));
    return c.ejecuta(QStringLiteral("SELECT pv_fin_dia_turno(true, false)"));
}

// The run's turn, waited for as long as another run keeps it (a run, not a forgotten session:
// only the loaders take it); the connection's bound on lock waits holds again afterwards, so a
// row another session keeps sets only its till's set back (Error_fin_dia names the table).
bool Espera_turno_fin_dia(Conexion_sync& c, Corrida_sync& corrida)
{
    return c.ejecuta(QStringLiteral("SET lock_timeout = 0")) && Toma_turno_fin_dia(c, corrida)
        && c.ejecuta(QStringLiteral("RESET lock_timeout"));
}

// The connection lost while a set was posted: a new one for the sets that follow, once the run's
// turn is its own again (the lost session's lock goes when the server ends that session). Waited
// for a while only: a run that took the turn meanwhile posts those sets itself.
bool Retoma_fin_dia(Conexion_sync& c, const Contexto_sync& contexto, Corrida_sync& corrida)
{
    return c.abre(contexto.par.dsn, contexto.par.usr_name, contexto.contrasena).isEmpty()
        && c.ejecuta(QStringLiteral("SET lock_timeout = '60s'")) && Toma_turno_fin_dia(c, corrida)
        && c.ejecuta(QStringLiteral("RESET lock_timeout"));
}

// Whether the database refused the set itself (a value, a key, a check, a rule of its procedures),
// which trying again will not change, rather than failed on the way (a connection, a lock, a
// cancelled statement, its own state), which the next run tries again.
bool Rehusado(const Conexion_sync& c, const QList<Error_sync>& errores)
{
    if (c.perdida())
        return false;
    for (const Error_sync& e : errores)
        if (!e.aviso) {
            static const QStringList clases = {QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("23"),
                                               QStringLiteral("27"), QStringLiteral("44"), QStringLiteral("P0")};
            return clases.contains(e.estado.left(2));
        }
    return false;
}

// One set posted in one transaction. `mensaje` says why it was not.
Resultado Registra_fin_dia(Conexion_sync& c, const QString& carpeta, const QString& maquina, const Manifiesto& m,
                       QString& mensaje, Corrida_sync& corrida)
{
    auto deshace = [&](Resultado r) {
        c.toma_errores();
        c.ejecuta(QStringLiteral("ROLLBACK"));
        c.toma_errores();
        return r;
    };
    if (!c.ejecuta(QStringLiteral("BEGIN")) || !c.ejecuta(QStringLiteral("SET LOCAL statement_timeout = 0"))) {
        mensaje = Error_fin_dia(c);
        return deshace(Resultado::Fallido);
    }
    QList<QStringList> filas;
    if (!c.consulta(QStringLiteral("SELECT pv_fin_dia_turno(false, true)"), {}, filas)) {
        mensaje = Error_fin_dia(c);
        return deshace(Resultado::Fallido);
    }
    if (filas.value(0).value(0) != QLatin1String("t")) {
        corrida.Escribe_Bitacora(QStringLiteral("Esperando a otra carga de fin de día…"));
        if (!c.ejecuta(QStringLiteral("SELECT pv_fin_dia_turno(true, true)"))) {
            mensaje = Error_fin_dia(c);
            return deshace(Resultado::Fallido);
        }
    }
    if (!c.consulta(QStringLiteral("SELECT to_char(FECHA_REGISTRO, 'YYYY-MM-DD HH24:MI:SS') FROM GN_SINCRONIZACION_LOTE"
                                   " WHERE ID_LOTE = $1::uuid"),
                    {m.id}, filas)) {
        mensaje = Error_fin_dia(c);
        return deshace(Resultado::Fallido);
    }
    if (!filas.isEmpty()) {
        mensaje = QStringLiteral("El lote ") + m.id + QStringLiteral(" de ") + maquina + QStringLiteral(" ya fue registrado el ")
            + filas.first().value(0) + QStringLiteral("; se descarta");
        return deshace(Resultado::Descartado);
    }
    QStringList tablas;
    for (const Tabla_set& t : Tablas_fin_dia())
        tablas << t.tabla;
    if (!c.ejecuta(QStringLiteral("TRUNCATE ") + tablas.join(QStringLiteral(", ")))) {
        mensaje = Error_fin_dia(c);
        return deshace(Resultado::Fallido);
    }
    QJsonObject cuenta;
    for (const Archivo_set& a : m.archivos) {
        qint64 n = -1;
        QString error;
        QList<Error_sync> errores;
        if (!Carga_Archivo(c, a.tabla, carpeta + Nombre_archivo(maquina, a.tabla), a.columnas, &n, &error, QString(), &errores)) {
            mensaje = error;
            return deshace(Rehusado(c, errores) ? Resultado::Rechazado : Resultado::Fallido);
        }
        if (n != a.filas) {
            mensaje = Mensaje_resumen(Nombre_archivo(maquina, a.tabla));
            return deshace(Resultado::Rechazado);
        }
        cuenta.insert(a.tabla, double(n));
        corrida.Avanza_Progreso();
    }
    // A check the database could not make rejects nothing: the set is tried again.
    if (!Filas_ajenas_fin(c, maquina, m, mensaje)) {
        mensaje = Error_fin_dia(c);
        return deshace(Resultado::Fallido);
    }
    if (!mensaje.isEmpty())
        return deshace(Resultado::Rechazado);
    const bool ok = c.ejecuta(QStringLiteral("SELECT set_config('qev.sincroniza_maquina', $1, true),"
                                             " set_config('qev.sincroniza_caja', $2, true)"),
                              {maquina, m.caja})
        && c.ejecuta(QStringLiteral("CALL PV_SincronizaCliente()")) && c.ejecuta(QStringLiteral("CALL PV_SincronizaCorrelativo()"))
        && c.ejecuta(QStringLiteral("CALL PV_SincronizaFactura()")) && c.ejecuta(QStringLiteral("CALL PV_SincronizaFacturacion()"))
        && c.ejecuta(QStringLiteral("CALL FA_Devolucion_desde_pv()"))
        && c.ejecuta(QStringLiteral("INSERT INTO GN_SINCRONIZACION_LOTE (ID_LOTE, NOMBRE_PC, FILAS, ID_CAJA)"
                                    " VALUES ($1::uuid, $2, $3::jsonb, $4::uuid)"),
                     {m.id, maquina, QString::fromUtf8(QJsonDocument(cuenta).toJson(QJsonDocument::Compact)), m.caja})
        // The till's rows (its customers' names and tax numbers, its counts) do not stay behind.
        && c.ejecuta(QStringLiteral("TRUNCATE ") + tablas.join(QStringLiteral(", ")) + QStringLiteral(", TM_FA_CLIENTE_MAPA"))
        && c.ejecuta(QStringLiteral("COMMIT"));
    if (!ok) {
        QList<Error_sync> errores = c.errores();
        const bool rehusado = Rehusado(c, errores);
        mensaje = Error_fin_dia(c);
        // The row and the cause the server names (a key not found here, the values refused), so
        // that an administrator knows what to mend before the till sends the set again.
        for (const Error_sync& e : errores)
            if (!e.aviso) {
                if (!e.detalle.isEmpty())
                    mensaje += QStringLiteral(" (") + e.detalle + QLatin1Char(')');
                break;
            }
        corrida.Registra_Errores(errores);
        if (rehusado)
            mensaje = QStringLiteral("La base central rechazó el lote ") + m.id + QStringLiteral(" de ") + maquina
                + QStringLiteral(": ") + mensaje;
        return deshace(rehusado ? Resultado::Rechazado : Resultado::Fallido);
    }
    corrida.Registra_Errores(c.toma_errores());
    return Resultado::Registrado;
}

// A text from the files, as the log can show it: at most `largo` characters, its unprintable ones
// as "?".
QString Visible(const QString& texto, qsizetype largo = 80)
{
    QString v = texto.left(largo);
    for (QChar& ch : v)
        if (!ch.isPrint())
            ch = QLatin1Char('?');
    return v;
}

// The registrations of a till's secret since the last run said them, each said once: a secret
// replaced is how a till's sets could be signed by someone else.
void Avisa_claves_fin_dia(Conexion_sync& c, Corrida_sync& corrida)
{
    QList<QStringList> filas;
    if (!c.consulta(QStringLiteral("SELECT maquina, to_char(fecha, 'YYYY-MM-DD HH24:MI:SS'), usuario, nueva"
                                   " FROM gn_clave_fin_dia_cambios()"),
                    {}, filas)) {
        corrida.Falla(QStringLiteral("No se pudo leer el registro de claves de fin de día: ") + Error_fin_dia(c));
        return;
    }
    for (const QStringList& f : filas)
        corrida.Escribe_Bitacora(QStringLiteral("La clave de fin de día de la máquina ") + f.value(0)
                                 + (f.value(3) == QLatin1String("t") ? QStringLiteral(" se registró el ")
                                                                     : QStringLiteral(" cambió el "))
                                 + f.value(1) + QStringLiteral(" (la registró ") + f.value(2) + QLatin1Char(')'));
}

// After posting: the legal numbers each machine's points used that the centre does not hold
// (between numbers it holds from that point), said when they are first missed and when they
// arrive; the open ones stay in GN_SINCRONIZACION_HUECO.
void Revisa_numeracion(Conexion_sync& c, const QStringList& maquinas, Corrida_sync& corrida)
{
    for (const QString& maquina : maquinas) {
        QList<QStringList> filas;
        if (!c.consulta(QStringLiteral("SELECT estado, rtrim(codigo_empresa), rtrim(codigo_sucursal), rtrim(codigo_punto_venta),"
                                       " rtrim(codigo_serie), numero_ini, numero_fin FROM gn_fin_dia_huecos($1)"),
                        {maquina}, filas)) {
            corrida.Falla(QStringLiteral("No se pudo revisar la numeración de ") + Visible(maquina) + QStringLiteral(": ")
                          + Error_fin_dia(c));
            continue;
        }
        for (const QStringList& f : filas) {
            const bool uno = f.value(5) == f.value(6);
            const QString numeros = (uno ? QStringLiteral("la factura ") : QStringLiteral("las facturas ")) + f.value(4)
                + QLatin1Char('-') + f.value(5) + (uno ? QString() : QStringLiteral(" a ") + f.value(4) + QLatin1Char('-') + f.value(6));
            const QString punto = QStringLiteral(" del punto de venta ") + f.value(3) + QStringLiteral(" (empresa ") + f.value(1)
                + QStringLiteral(", sucursal ") + f.value(2) + QStringLiteral(", máquina ") + Visible(maquina) + QLatin1Char(')');
            if (f.value(0) == QLatin1String("N"))
                corrida.Escribe_Bitacora(QStringLiteral("Faltan en la central ") + numeros + punto
                                         + QStringLiteral(": su caja las numeró entre facturas ya registradas"));
            else if (f.value(0) == QLatin1String("R"))
                corrida.Escribe_Bitacora(QStringLiteral("Siguen faltando en la central ") + numeros + punto);
            else
                corrida.Escribe_Bitacora(QStringLiteral("Ya están en la central ") + numeros + punto);
        }
    }
}

// The sets set aside, each said once: recorded in GN_SINCRONIZACION_APARTADO the first time a run
// finds it (the run that set it aside), then kept in silence until its till sends it again and it
// is posted, or an administrator clears it (gn_fin_dia_apartado_descarta), when its folder goes.
void Revisa_apartados(Conexion_sync& c, const QString& carpeta, Corrida_sync& corrida)
{
    const QDir rechazados(carpeta + QStringLiteral("rechazados/"));
    QJsonArray vigentes;
    for (const QString& sub : rechazados.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        Acuse_fin a;
        if (!Lee_acuse(rechazados.filePath(sub) + QLatin1Char('/') + ACUSE_APARTADO, a, nullptr)) {
            a = Acuse_fin();
            a.id = sub;
            a.maquina = QStringLiteral("?");
            a.fecha = QFileInfo(rechazados.filePath(sub)).lastModified().toUTC();
        }
        if (!a.fecha.isValid())
            a.fecha = QDateTime::currentDateTimeUtc();
        const QString lote = QStringLiteral("Lote ") + Visible(a.id) + QStringLiteral(" de ") + Visible(a.maquina);
        QList<QStringList> filas;
        if (!c.consulta(QStringLiteral("SELECT gn_fin_dia_apartado_anota($1, $2, $3, $4::timestamptz::timestamp(0), $5)"),
                        {sub, Visible(a.id), Visible(a.maquina, 63), a.fecha.toString(Qt::ISODateWithMs),
                         Visible(a.motivo, 2000)},
                        filas)) {
            corrida.Falla(QStringLiteral("No se pudo anotar el lote apartado en rechazados/") + Visible(sub, 120)
                          + QStringLiteral(": ") + Error_fin_dia(c));
            return;
        }
        const QString estado = filas.value(0).value(0);
        if (estado == QLatin1String("D")) {
            if (QDir(rechazados.filePath(sub)).removeRecursively()) {
                corrida.Escribe_Bitacora(lote + QStringLiteral(", apartado en rechazados/") + Visible(sub, 120)
                                         + QStringLiteral(", se eliminó: un administrador lo descartó"));
                continue;
            }
            corrida.Falla(QStringLiteral("No se pudo eliminar rechazados/") + Visible(sub, 120)
                          + QStringLiteral(", que un administrador descartó"));
        } else if (estado == QLatin1String("N")) {
            corrida.Escribe_Bitacora(lote + QStringLiteral(" queda apartado en rechazados/") + Visible(sub, 120)
                                     + QStringLiteral(" hasta que su caja lo envíe de nuevo o un administrador lo descarte"
                                                      " (gn_fin_dia_apartado_descarta): ")
                                     + Visible(a.motivo, 500));
        }
        vigentes.append(sub);
    }
    if (!c.ejecuta(QStringLiteral("CALL gn_fin_dia_apartados_vigentes($1::jsonb)"),
                   {QString::fromUtf8(QJsonDocument(vigentes).toJson(QJsonDocument::Compact))}))
        corrida.Falla(QStringLiteral("No se pudo anotar los lotes apartados: ") + Error_fin_dia(c));
}
} // namespace

void Procesa_Srv_FD(const Contexto_sync& contexto, Corrida_sync& corrida)
{
    const QString carpeta = contexto.par.path_ref;
    const std::unique_ptr<Destino_sync> destino = Destino_del_modo(contexto);
    corrida.Fija_progreso(static_cast<int>(Tablas_fin_dia().size()) + 3);

    Conexion_sync c;
    const QString falla = c.abre(contexto.par.dsn, contexto.par.usr_name, contexto.contrasena);
    if (!falla.isEmpty()) {
        corrida.Falla(falla, SYNC_SIN_BASE);
        return;
    }
    // One run at a time: a run started meanwhile waits here, before it fetches, posts or archives
    // anything, so two runs never share the processing folder's files or the server's sets. The
    // lock goes with the connection.
    if (!Espera_turno_fin_dia(c, corrida)) {
        corrida.Falla(Error_fin_dia(c));
        return;
    }
    Avisa_claves_fin_dia(c, corrida);

    // The complete sets on the server (their manifest is there) come in first.
    if (destino) {
        QStringList nombres;
        if (!destino->lista(QString(), nombres))
            corrida.Falla(destino->error);
        // A set that arrived wrong is set aside; one whose transfer failed stays for the next run.
        for (const QString& n : nombres)
            if (n.endsWith(SUFIJO_FIN_DIA)) {
                const QString maquina = n.left(n.size() - SUFIJO_FIN_DIA.size());
                bool danado = false;
                const int antes = static_cast<int>(corrida.fallas().size());
                if (!Recibe_set(*destino, carpeta, maquina, DIRECCION_FIN_DIA, PREFIJO_FIN_DIA,
                                QStringLiteral("No se encontró el fin de día de ") + maquina, corrida, &danado)
                    && danado)
                    Aparta_fin_servidor(c, *destino, carpeta, maquina, corrida.fallas().mid(antes).join(QStringLiteral("; ")),
                                        corrida);
            }
    }
    QStringList maquinas;
    for (const QString& n : QDir(carpeta).entryList({QStringLiteral("*") + SUFIJO_FIN_DIA}, QDir::Files, QDir::Name))
        maquinas << n.left(n.size() - SUFIJO_FIN_DIA.size());

    const QString hoy = QDate::currentDate().toString(Qt::ISODate);
    bool conectada = true;
    for (const QString& maquina : maquinas) {
        if (!conectada)
            break;
        corrida.Fija_progreso(static_cast<int>(Tablas_fin_dia().size()) + 3);
        corrida.Escribe_Bitacora(QStringLiteral("Procesando máquina: ") + maquina);
        Manifiesto m;
        QString mensaje = Revisa_set(carpeta, maquina, DIRECCION_FIN_DIA, PREFIJO_FIN_DIA, Tablas_fin_dia(), m);
        corrida.Avanza_Progreso();
        Resultado r = mensaje.isEmpty() ? Prueba_fin_dia(c, maquina, m, mensaje) : Resultado::Rechazado;
        if (r == Resultado::Registrado)
            r = Registra_fin_dia(c, carpeta, maquina, m, mensaje, corrida);
        switch (r) {
        case Resultado::Registrado:
            corrida.Escribe_Bitacora(QStringLiteral("Lote ") + m.id + QStringLiteral(" de ") + maquina + QStringLiteral(" registrado"));
            [[fallthrough]];
        case Resultado::Descartado:
            if (r == Resultado::Descartado)
                corrida.Escribe_Bitacora(mensaje);
            if (!Archiva_fin_dia(carpeta, maquina, carpeta + QStringLiteral("procesados/") + hoy + QLatin1Char('/')))
                corrida.Falla(QStringLiteral("No se pudo archivar el lote de ") + maquina);
            else
                Quita_fin_servidor(destino.get(), maquina, corrida);
            // Posted: a copy set aside before is no longer needed, and the till may mark its rows.
            QDir(Carpeta_apartado(carpeta, maquina, m.id)).removeRecursively();
            Acusa_fin_dia(c, destino.get(), carpeta, Acuse(m.id, maquina, true), QString(), corrida);
            break;
        case Resultado::Rechazado: {
            corrida.Falla(mensaje);
            const QString apartado = Carpeta_apartado(carpeta, maquina, m.id);
            QDir(apartado).removeRecursively();
            if (Archiva_fin_dia(carpeta, maquina, apartado)) {
                Quita_fin_servidor(destino.get(), maquina, corrida);
                corrida.Escribe_Bitacora(QStringLiteral("El lote ") + m.id + QStringLiteral(" de ") + maquina
                                         + QStringLiteral(" se apartó en ") + apartado
                                         + QStringLiteral("; se registrará cuando la caja lo envíe de nuevo"));
                Acusa_fin_dia(c, destino.get(), carpeta, Acuse(m.id, maquina, false, mensaje), apartado, corrida);
            }
            break;
        }
        case Resultado::Fallido:
            // Nothing of the set was posted; its files stay for the next run.
            if (!c.ejecuta(QStringLiteral("SELECT 1"))) {
                c.toma_errores();
                corrida.Falla(QStringLiteral("Se perdió la conexión con la base central al registrar el lote ") + m.id
                              + QStringLiteral(" de ") + maquina + QStringLiteral("; no se registró nada de ese lote"));
                conectada = Retoma_fin_dia(c, contexto, corrida);
                c.toma_errores();
                if (!conectada)
                    corrida.Falla(QStringLiteral("No se pudo retomar la conexión con la base central; los lotes que faltan"
                                                 " se registrarán en la próxima corrida"));
                break;
            }
            c.toma_errores();
            corrida.Falla(QStringLiteral("No se registró el lote ") + m.id + QStringLiteral(" de ") + maquina
                          + QStringLiteral("; se reintentará en la próxima corrida: ") + mensaje);
            break;
        }
        corrida.Avanza_Progreso();
    }

    if (conectada) {
        Revisa_numeracion(c, maquinas, corrida);
        Revisa_apartados(c, carpeta, corrida);
    }
}
