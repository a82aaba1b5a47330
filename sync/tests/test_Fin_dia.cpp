// The end of day end to end: a till's counted sales and count written by mode 3 and posted by
// mode 4 into the central database, over the processing folder and over a real FTP server, and
// marked sent at the till only once the centre answered that it posted them; both runs again
// changing nothing; a set delivered twice discarded; a damaged set and one of another till set
// aside, sent again by the till and posted, nothing lost; mode 3 while another connection keeps saving
// sales; two runs of mode 3 at once on one till; an upload cut midway; the central server refusing
// the login and the centre's connection killed while it posts; twenty tills at once. Attacks: a forged
// answer of the centre, a kept copy altered with its manifest re-hashed; a till database restored
// from a backup older than its waiting set; a sale cancelled before it ever travelled.
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include "Ajustes_sync.h"
#include "Archivo_sync.h"
#include "BaseDatosPrueba.h"
#include "Ejecucion_sync.h"
#include "Programa.h"
#include "Programa_sync_prueba.h"
#include "Servidor_FTP_prueba.h"
#include "SyncPdv_FD.h"
#include "SyncSrv_FD.h"
#include "Tablas_fin_dia.h"

namespace prueba_Fin_dia {

inline void PrintTo(const QString& texto, std::ostream* salida)
{
    *salida << texto.toStdString();
}

namespace {

// Company FDT, branch S1 with the invoicing warehouse B1/U1 and 100 units of PP; series PV
// numbered by the point P1 of CAJA1 (and P2 of CAJA2); a cash condition, the customers' defaults.
const char* CENTRAL =
    "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('FDT', 'Fin de día', '1');"
    "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('FDT', 'S1', 'Central');"
    "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
    " VALUES ('FDT', 'GTQ', 'Quetzal', 'Q', 1), ('FDT', 'USD', 'Dólar', '$', 7.75);"
    "INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO)"
    " VALUES ('FDT', 'IVA', 'IVA', 12);"
    "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('FDT', 'GTQ', 'USD');"
    "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)"
    " VALUES ('FDT', 'PUB', 'Público', 10);"
    "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)"
    " VALUES ('FDT', 'CON', 'Contado', 0);"
    "INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE) VALUES ('FDT', 'GEN', 'General');"
    "INSERT INTO GN_CLIENTE_OMISION (CODIGO_EMPRESA, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_CONDICION)"
    " VALUES ('FDT', 'GEN', 'GTQ', 'CON');"
    "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('FDT', 'V1', 'Uno');"
    "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, TIPO_PRODUCTO)"
    " VALUES ('FDT', 'PRO', 'Productos', 'P');"
    "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)"
    " VALUES ('FDT', 'SIN', 'Sin', 'NO');"
    "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('FDT', 'FAM', 'Familia');"
    "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)"
    " VALUES ('FDT', 'FAM', 'SUB', 'Subfamilia');"
    "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('FDT', 'MAR', 'Marca');"
    "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO,"
    " SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
    " VALUES ('FDT', 'PP', 'Producto PP', 'P', 0, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR');"
    "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
    " VALUES ('FDT', 'PP', 'UNI', 'UNI', 1, 'A');"
    "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, ESTADO_BODEGA, BODEGA_PARA_FACTURAR)"
    " VALUES ('FDT', 'B1', 'Uno', 'A', 'S');"
    "INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL) VALUES ('FDT', 'B1', 'S1');"
    "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES ('FDT', 'B1', 'U1', 'Uno');"
    "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,"
    " SUGERENCIA_DE_COMPRA) VALUES ('FDT', 'SFA', 'Salida por factura', 'S', 0), ('FDT', 'ENT', 'Entrada', 'E', 0);"
    "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,"
    " DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF) VALUES ('FDT', 'P', 'N', 'UNI', 'N', 'N', 'N', 'I');"
    "INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, INFORMACION_CONTABLE, TMOV_SAL_FACT,"
    " COSTO_A_DEVOLVER, FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)"
    " VALUES ('FDT', 'IVA', 'A', 'N', 'SFA', 'A', 'R', 100, 'S');"
    "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,"
    " FORMATO_FA, CANTIDAD_DET_FACTURA, ESTADO_SERIE) VALUES ('FDT', 'S1', 'PV', 'Caja', 'A', 'S', 'Factura_Caja', 0, 'A');"
    "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,"
    " NUMERO_ACT, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO) VALUES ('FDT', 'S1', 'PV', 1, 1, 1000, 3, 'AUT-FDT-1', 'A');"
    "INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE,"
    " NOMBRE_PC, RESPONSABLE_PUNTO_VENTA) VALUES ('FDT', 'S1', 'P1', 'F', 'PV', 'CAJA1', 'Cajero');"
    "DO $$ DECLARE n integer; BEGIN"
    "  n := in_movimiento_crea('FDT', 'B1', 'ENT', localtimestamp(0), NULL, 'Inicial',"
    "         ARRAY[ROW('U1', 'PP', 'UNI', 100)]::in_linea_movimiento[]);"
    "  UPDATE IN_MOVIMIENTO_DET SET COSTO_UNITARIO_ST = 5 WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_MOVIMIENTO = n"
    "   AND CODIGO_TIPO_MOVIMIENTO = 'ENT';"
    "  PERFORM in_movimiento_aplica('FDT', 'B1', 'ENT', n);"
    "END $$;";

// A sale of the till: sequence, number, point and units of PP reserved in B1/U1, counted by the
// point's count 1 unless `contada` is false (the till's own saves are not under test here: its
// triggers are off while these rows go in).
QString Venta(int secuencia, int numero, const QString& punto, int cantidad, bool contada = true)
{
    return QStringLiteral(
               "SET session_replication_role = replica;"
               "INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA,"
               " FECHA_FACTURA, ESTADO_FACTURA, CODIGO_SERIE, NUMERO_FACTURA, PORCENTAJE_IVA, NIT_CLIENTE, CODIGO_VENDEDOR,"
               " CODIGO_MONEDA, MONTO_EFECTIVO, MONTO_TOTAL, USUARIO_AUTORIZACION, FECHA_AUTORIZACION, CORRELATIVO_CUADRE)"
               " VALUES ('FDT', 'S1', %1, '%3', current_date, 'F', 'PV', %2, 12, 'CF', 'V1', 'GTQ', 11.2 * %4, 11.2 * %4,"
               " 'cajero', localtimestamp(0), %5);"
               "INSERT INTO PV_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM,"
               " CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, RESERVA_ST, PRECIO_UM, PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO,"
               " VALOR_NETO, VALOR_IVA, VALOR_TOTAL)"
               " VALUES ('FDT', 'S1', %1, 'PP', 'UNI', 1, %4, %4, %4, 10, 10, 11.2, 10 * %4, 10 * %4, 1.2 * %4, 11.2 * %4);"
               "INSERT INTO PV_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,"
               " CODIGO_PRODUCTO, CODIGO_UM, UM_SOLICITADA, RESERVA_UM, RESERVA_ST)"
               " VALUES ('FDT', 'S1', %1, 'B1', 'U1', 'PP', 'UNI', 'UNI', %4, %4);"
               "RESET session_replication_role;")
        .arg(secuencia)
        .arg(numero)
        .arg(punto)
        .arg(cantidad)
        .arg(contada ? QStringLiteral("1") : QStringLiteral("NULL"));
}

// The till's company and branch (what its start of day gave it; its sets name them).
#define PARAMETRO_CAJA                                                                                                \
    "INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL,"          \
    " PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, UNIDAD_MEDIDA_ST,"    \
    " MONEDA_BASE, MONEDA_DOLAR, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)"                                          \
    " VALUES ('FDT', 'Fin de día', '1', 'S1', 'Central', 12, 'S', 'P', 'N', 'N', 'UNI', 'GTQ', 'USD', 100, 'S');"

const char* CAJA =
    "SET session_replication_role = replica;"
    PARAMETRO_CAJA
    "INSERT INTO PV_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,"
    " NUMERO_ACT, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO) VALUES ('FDT', 'S1', 'PV', 1, 1, 1000, 5, 'AUT-FDT-1', 'A');"
    "INSERT INTO PV_PUNTO_VENTA_CUADRE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA,"
    " CORRELATIVO_CUADRE, EFECTIVO_REPORTADO, EFECTIVO_FISICO, USUARIO_LIQUIDACION, FECHA_LIQUIDACION)"
    " VALUES ('FDT', 'S1', 'P1', 'GTQ', 1, 56, 56, 'cajero', localtimestamp(0));"
    "RESET session_replication_role;";

// 1 000 more units of PP in B1/U1 at the centre, for the tests that sell many.
const char* MAS_EXISTENCIA =
    "DO $$ DECLARE n integer; BEGIN"
    "  n := in_movimiento_crea('FDT', 'B1', 'ENT', localtimestamp(0), NULL, 'Más',"
    "         ARRAY[ROW('U1', 'PP', 'UNI', 1000)]::in_linea_movimiento[]);"
    "  PERFORM in_movimiento_aplica('FDT', 'B1', 'ENT', n);"
    "END $$;";

// A connection of its own to a database of the test server, as its superuser (the till's saves
// and the centre's other sessions that race the synchroniser).
PGconn* Conecta_super(const QString& base)
{
    const QByteArray h = BaseDatosPrueba::instancia().host().toUtf8(), b = base.toUtf8(), u = qgetenv("QEV_TEST_SUPERUSER");
    const char* claves[] = {"host", "dbname", "user", nullptr};
    const char* valores[] = {h.constData(), b.constData(), u.isEmpty() ? "postgres" : u.constData(), nullptr};
    PGconn* c = PQconnectdbParams(claves, valores, 0);
    PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    return c;
}

// One statement (or a batch, as one transaction) on such a connection; empty when it ran, else the
// server's message. `valor` gets the first value of its last result.
std::string Ejecuta(PGconn* c, const QString& sql, std::string* valor = nullptr)
{
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const ExecStatusType e = PQresultStatus(r);
    std::string error = e == PGRES_COMMAND_OK || e == PGRES_TUPLES_OK ? std::string() : std::string(PQerrorMessage(c));
    if (valor)
        *valor = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return error;
}

// A till database of its own on the test server, made from the till's template (reachable by the
// administrators) and dropped when it goes; `hecha` says whether it was made.
struct Base_aparte {
    QString nombre;
    bool hecha = false;
    explicit Base_aparte(const QString& n)
        : nombre(n)
    {
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        hecha = borra()
            && bd.superusuario(QStringLiteral("CREATE DATABASE \"%1\" OWNER qev_owner TEMPLATE \"%2\"")
                                   .arg(nombre, qEnvironmentVariable("QEV_TEST_PLANTILLA_PV", QStringLiteral("qev_pv_plantilla"))),
                               QStringLiteral("postgres"))
            && bd.superusuario(QStringLiteral("GRANT CONNECT ON DATABASE \"%1\" TO qev_administradores").arg(nombre),
                               QStringLiteral("postgres"));
    }
    ~Base_aparte() { borra(); }
    bool borra() const
    {
        return BaseDatosPrueba::instancia().superusuario(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(nombre),
                                                         QStringLiteral("postgres"));
    }
};

class SyncFinDia : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fresh databases for each test: the sets of one test never meet the other's.
        BaseDatosPrueba::descarta();
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        ASSERT_TRUE(carpeta.isValid() && servicios_.isValid());
        QFile archivo(servicios_.path() + QStringLiteral("/pg_service.conf"));
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write(QStringLiteral("[central]\nhost=%1\ndbname=%2\n[caja]\nhost=%1\ndbname=%3\n")
                          .arg(bd.host(), bd.central(), bd.punto_venta())
                          .toUtf8());
        archivo.close();
        qputenv("PGSERVICEFILE", QFile::encodeName(archivo.fileName()));
        ASSERT_TRUE(bd.superusuario(QString::fromUtf8(CENTRAL)));
        ASSERT_TRUE(bd.superusuario(
            QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)"
                           " VALUES (lower('%1'), 'Centro', 'Nocturno', 1, 1) ON CONFLICT (USUARIO) DO UPDATE SET"
                           " PERMITE_OPE = 1, PERMITE_AUT = 1")
                .arg(bd.administrador())));
        ASSERT_TRUE(bd.superusuario(QString::fromUtf8(CAJA), bd.punto_venta()));
        // The till's secret, known to the centre under every machine name the tests give it.
        clave = Registra_clave_caja(bd.punto_venta(), {QStringLiteral("CAJA1")});
        ASSERT_FALSE(clave.isEmpty());
    }

    // A run of mode 3 (the till of `servicio`) or 4 (the centre) on the processing folder `proceso`
    // (the test's folder when empty).
    Contexto_sync contexto(int modo, const QString& maquina = QStringLiteral("CAJA1"), const QString& proceso = QString(),
                           const QString& servicio = QStringLiteral("caja")) const
    {
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        Contexto_sync c;
        c.modo = modo;
        c.par.dsn = modo == 3 ? servicio : QStringLiteral("central");
        c.par.usr_name = bd.administrador();
        c.par.path_ref = proceso.isEmpty() ? carpeta.path() + QLatin1Char('/') : proceso;
        c.contrasena = bd.contrasenaAdministrador();
        c.bitacora = false;
        c.maquina = maquina;
        return c;
    }

    // The run of the context's mode; its failures in `fallas`.
    static Estado_sync Corre(const Contexto_sync& c, QStringList* fallas)
    {
        Corrida_sync corrida;
        if (c.modo == 3)
            Procesa_Pdv_FD(c, corrida);
        else
            Procesa_Srv_FD(c, corrida);
        *fallas = corrida.fallas();
        return corrida.estado();
    }
    Estado_sync Corre(const Contexto_sync& c) { return Corre(c, &fallas); }
    Estado_sync Modo3(const QString& maquina = QStringLiteral("CAJA1")) { return Corre(contexto(3, maquina)); }
    Estado_sync Modo4() { return Corre(contexto(4)); }
    std::string Fallas() const { return fallas.join(QLatin1Char('\n')).toStdString(); }
    QString Central(const QString& sql) { return BaseDatosPrueba::instancia().valorSuperusuario(sql); }
    QString Caja(const QString& sql)
    {
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        return bd.valorSuperusuario(sql, bd.punto_venta());
    }
    // What the central database holds of the company.
    QString Estado_central()
    {
        return Central(QStringLiteral(
            "SELECT concat_ws(' | ', (SELECT string_agg(NUMERO_FACTURA || ESTADO_FACTURA, ' ' ORDER BY NUMERO_FACTURA)"
            " FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT'), (SELECT DISPONIBLE_UP FROM IN_UBICACION_PRODUCTO"
            " WHERE CODIGO_EMPRESA = 'FDT'), (SELECT count(*) FROM IN_MOVIMIENTO_ENC WHERE CODIGO_EMPRESA = 'FDT'),"
            " (SELECT count(*) FROM GN_PUNTO_VENTA_CUADRE WHERE CODIGO_EMPRESA = 'FDT'),"
            " (SELECT NUMERO_ACT FROM GN_SERIE_CORRELATIVO WHERE CODIGO_EMPRESA = 'FDT'))"));
    }

    // Whether `lugar` holds files of a set of `maquina` (its manifest or a table's file); the
    // centre's answer, which stays there for the till, is not one.
    static bool Lote_en(const QString& lugar, const QString& maquina = QStringLiteral("CAJA1"))
    {
        return !QDir(lugar).entryList({maquina + QStringLiteral("_FIN_DIA.Qev"), maquina + QStringLiteral("_TM_FA_*")},
                                      QDir::Files)
                    .isEmpty();
    }
    // The folders of the sets a till keeps until the centre posts them (enviados/<id>/).
    static QStringList Guardados(const QString& caja)
    {
        QStringList g;
        for (const QString& d : QDir(caja + QStringLiteral("enviados")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            g << caja + QStringLiteral("enviados/") + d + QLatin1Char('/');
        return g;
    }
    static QStringList Apartados(const QString& centro)
    {
        return QDir(centro + QStringLiteral("rechazados")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    // The manifest `ruta` changed by `cambia` and signed again with the till's secret, as only the
    // till could.
    void Refirma(const QString& ruta, const std::function<void(Manifiesto&)>& cambia) const
    {
        Manifiesto m;
        ASSERT_TRUE(Lee_manifiesto(ruta, m, nullptr));
        cambia(m);
        m.firma = QString::fromLatin1(QMessageAuthenticationCode::hash(Texto_manifiesto(m), QByteArray::fromHex(clave.toLatin1()),
                                                                       QCryptographicHash::Sha256)
                                          .toHex());
        ASSERT_TRUE(Escribe_manifiesto(ruta, m, nullptr));
    }

    // The centre's answer signed with the till's secret (or `otra`, in hex), as only the centre
    // could.
    void Firma_centro(Acuse_fin& a, const QString& otra = QString()) const
    {
        const QString& secreto = otra.isEmpty() ? clave : otra;
        const QString texto = QStringLiteral("QEV_FIN_DIA_ACUSE\n") + (a.registrado ? "REGISTRADO" : "APARTADO") + QLatin1Char('\n')
            + a.id.toLower() + QLatin1Char('\n') + a.maquina.trimmed().toUpper() + QLatin1Char('\n') + Fecha_acuse(a)
            + QLatin1Char('\n');
        a.firma = QString::fromLatin1(QMessageAuthenticationCode::hash(texto.toUtf8(), QByteArray::fromHex(secreto.toLatin1()),
                                                                       QCryptographicHash::Sha256)
                                          .toHex());
    }

    QTemporaryDir carpeta;
    QTemporaryDir servicios_;
    QStringList fallas;
    QString clave; // the till's end-of-day secret, in hex
};

// The same runs over each transport: the processing folder the till and the centre share, or a
// real FTP server (started by the test) between the till's folder and the centre's.
class SyncFinDiaTransporte : public SyncFinDia, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        SyncFinDia::SetUp();
        if (HasFatalFailure() || !porFTP())
            return;
        ASSERT_TRUE(QDir().mkpath(entrega()) && QDir().mkpath(caja()) && QDir().mkpath(centro()));
        servidor = std::make_unique<ServidorFTP>(carpeta.path() + QStringLiteral("/ftp/"));
        ASSERT_FALSE(servidor->puerto.isEmpty()) << servidor->proceso.readAllStandardError().toStdString();
    }

    bool porFTP() const { return GetParam(); }
    QString raiz() const { return carpeta.path() + QLatin1Char('/'); }
    // Where a till's set waits for the centre: the server's directory, or the shared folder.
    QString entrega() const { return porFTP() ? raiz() + QStringLiteral("ftp/sync/dia/") : raiz(); }
    QString caja() const { return porFTP() ? raiz() + QStringLiteral("caja/") : raiz(); }
    QString centro() const { return porFTP() ? raiz() + QStringLiteral("centro/") : raiz(); }
    QString procesados() const
    {
        return centro() + QStringLiteral("procesados/") + QDate::currentDate().toString(Qt::ISODate) + QLatin1Char('/');
    }

    Contexto_sync transporte(Contexto_sync c) const
    {
        if (porFTP())
            Con_FTP(c, servidor->puerto);
        return c;
    }
    Estado_sync Modo3(const QString& maquina = QStringLiteral("CAJA1"))
    {
        return Corre(transporte(contexto(3, maquina, caja())));
    }
    Estado_sync Modo4() { return Corre(transporte(contexto(4, QStringLiteral("CAJA1"), centro()))); }
    // Mode 3 with its run log, which `bitacora` gets.
    Estado_sync Modo3(QString& bitacora)
    {
        QTemporaryDir registro;
        const QString ruta = registro.path() + QStringLiteral("/QEV_SYNC.Bit");
        Corrida_sync corrida;
        corrida.Abre_Bitacora(true, ruta);
        Procesa_Pdv_FD(transporte(contexto(3, QStringLiteral("CAJA1"), caja())), corrida);
        corrida.Cierra_Bitacora();
        fallas = corrida.fallas();
        QFile f(ruta);
        bitacora = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        return corrida.estado();
    }
    // The run of mode 4 with the context changed by `cambia`.
    Estado_sync Modo4(const std::function<void(Contexto_sync&)>& cambia)
    {
        Contexto_sync c = transporte(contexto(4, QStringLiteral("CAJA1"), centro()));
        cambia(c);
        return Corre(c);
    }

    std::unique_ptr<ServidorFTP> servidor;
};

TEST_F(SyncFinDia, SyncFinDia_los_modos_3_y_4_registran_una_vez)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    ASSERT_TRUE(bd.superusuario(Venta(1, 4, QStringLiteral("P1"), 2) + Venta(2, 5, QStringLiteral("P1"), 3), bd.punto_venta()));

    const auto marcas = [this] {
        return Caja(QStringLiteral("SELECT string_agg(ACTUALIZADO_A_CENTRAL::text, '' ORDER BY SECUENCIA_INGRESO) FROM PV_FACTURA_ENC"))
            + QLatin1Char(' ') + Caja(QStringLiteral("SELECT ACTUALIZADO_A_CENTRAL FROM PV_PUNTO_VENTA_CUADRE"));
    };
    ASSERT_EQ(Modo3(), SYNC_HECHO) << fallas.join(QLatin1Char('\n')).toStdString();
    // Sent is not posted: nothing is marked until the centre says it posted the set.
    EXPECT_EQ(marcas(), QStringLiteral("00 0"));
    ASSERT_EQ(Guardados(carpeta.path() + QLatin1Char('/')).size(), 1);
    // A second run before the centre took the first set sends nothing new, and says that it waits.
    ASSERT_TRUE(bd.superusuario(Venta(3, 6, QStringLiteral("P1"), 1), bd.punto_venta()));
    EXPECT_EQ(Modo3(), SYNC_EN_ESPERA);
    EXPECT_TRUE(Fallas().find("aún no ha sido recibido por la central") != std::string::npos) << Fallas();
    EXPECT_EQ(marcas(), QStringLiteral("000 0"));

    ASSERT_EQ(Modo4(), SYNC_HECHO) << fallas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Estado_central(), QStringLiteral("4F 5F | 95.00000 | 3 | 1 | 5"));
    // The transfer tables keep nothing of the till once its set is posted.
    QStringList cuentas;
    for (const Tabla_set& t : Tablas_fin_dia())
        cuentas << QStringLiteral("(SELECT count(*) FROM ") + t.tabla + QLatin1Char(')');
    EXPECT_EQ(Central(QStringLiteral("SELECT ") + cuentas.join(QStringLiteral(" + "))
                      + QStringLiteral(" + (SELECT count(*) FROM TM_FA_CLIENTE_MAPA)")),
              QStringLiteral("0"));
    const QString procesados = carpeta.path() + QStringLiteral("/procesados/") + QDate::currentDate().toString(Qt::ISODate)
        + QLatin1Char('/');
    EXPECT_TRUE(QFile::exists(procesados + QStringLiteral("CAJA1_FIN_DIA.Qev")));
    EXPECT_FALSE(QFile::exists(carpeta.path() + QStringLiteral("/CAJA1_FIN_DIA.Qev")));
    EXPECT_EQ(marcas(), QStringLiteral("000 0"));

    // The next run reads the centre's answer and marks the posted rows, then its set takes the sale
    // left waiting; the same set delivered again is discarded.
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(marcas(), QStringLiteral("110 1"));
    EXPECT_EQ(Guardados(carpeta.path() + QLatin1Char('/')).size(), 1);
    ASSERT_EQ(Modo4(), SYNC_HECHO) << fallas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Estado_central(), QStringLiteral("4F 5F 6F | 94.00000 | 4 | 1 | 5"));
    for (const QString& n : Nombres_fin_dia(QStringLiteral("CAJA1")))
        ASSERT_TRUE(QFile::copy(procesados + n, carpeta.path() + QLatin1Char('/') + n));
    ASSERT_EQ(Modo4(), SYNC_HECHO);
    EXPECT_EQ(Estado_central(), QStringLiteral("4F 5F 6F | 94.00000 | 4 | 1 | 5"));
    EXPECT_EQ(Central(QStringLiteral("SELECT count(*) FROM GN_SINCRONIZACION_LOTE")), QStringLiteral("2"));
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(marcas(), QStringLiteral("111 1"));
}

// A run of mode 4 with its log in `ruta` (each run its own): the run's status, its failures in
// `fallas` and the lines it wrote in `bitacora`.
Estado_sync Modo4_con_bitacora(const Contexto_sync& c, const QString& ruta, QStringList& fallas, QString& bitacora)
{
    Corrida_sync corrida;
    corrida.Abre_Bitacora(true, ruta);
    Procesa_Srv_FD(c, corrida);
    corrida.Cierra_Bitacora();
    fallas = corrida.fallas();
    QFile f(ruta);
    bitacora = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    f.close();
    QFile::remove(ruta);
    return corrida.estado();
}

// A connection of its own as the test's administrator (the login the centre's end of day posts
// with), by password.
PGconn* Conecta_administrador()
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    const QByteArray h = bd.host().toUtf8(), b = bd.central().toUtf8(), u = bd.administrador().toUtf8(),
                     p = bd.contrasenaAdministrador().toUtf8();
    const char* claves[] = {"host", "dbname", "user", "password", nullptr};
    const char* valores[] = {h.constData(), b.constData(), u.constData(), p.constData(), nullptr};
    PGconn* c = PQconnectdbParams(claves, valores, 0);
    PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    return c;
}

// The centre names the legal numbers a till used that it does not hold, between numbers it holds
// from that point: not for numbers that follow each other across sets, nor for a cancelled number
// that travelled; for two sales of a set that never reached it (marked sent at the till as a forged
// answer would leave them), once, in the log and in GN_SINCRONIZACION_HUECO, until they arrive.
TEST_F(SyncFinDia, SyncFinDia_la_central_nombra_los_numeros_que_le_faltan)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    const QString bitacora_ruta = servicios_.path() + QStringLiteral("/QEV_SYNC.Bit");
    QString bitacora;
    const auto modo4 = [&] { return Modo4_con_bitacora(contexto(4), bitacora_ruta, fallas, bitacora); };
    const auto huecos = [this] {
        return Central(QStringLiteral("SELECT coalesce(string_agg(concat_ws(' ', rtrim(CODIGO_EMPRESA), rtrim(CODIGO_SUCURSAL),"
                                      " rtrim(CODIGO_PUNTO_VENTA), rtrim(CODIGO_SERIE), NUMERO_INI, NUMERO_FIN, NOMBRE_PC), ', '),"
                                      " 'ninguno') FROM GN_SINCRONIZACION_HUECO"));
    };
    const auto menciona = [&](const char* texto) { return bitacora.contains(QString::fromUtf8(texto)); };

    // Sale 5 counted, then cancelled within the same count: it travels cancelled with 4 and 6.
    ASSERT_TRUE(bd.superusuario(Venta(1, 4, QStringLiteral("P1"), 1) + Venta(2, 5, QStringLiteral("P1"), 1)
                                    + Venta(3, 6, QStringLiteral("P1"), 1)
                                    + QStringLiteral("SET session_replication_role = replica;"
                                                     "UPDATE PV_FACTURA_ENC SET ESTADO_FACTURA = 'X', USUARIO_CANCELO = 'cajero',"
                                                     " FECHA_CANCELO = localtimestamp(0), CORRELATIVO_CUADRE_ANUL = 1"
                                                     " WHERE SECUENCIA_INGRESO = 2;"
                                                     "RESET session_replication_role;"),
                                bd.punto_venta()));
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    ASSERT_EQ(modo4(), SYNC_HECHO) << Fallas();
    EXPECT_FALSE(menciona("Faltan en la central")) << bitacora.toStdString();
    // 7 in the next set follows 6 of the one before.
    ASSERT_TRUE(bd.superusuario(Venta(4, 7, QStringLiteral("P1"), 1), bd.punto_venta()));
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    ASSERT_EQ(modo4(), SYNC_HECHO) << Fallas();
    EXPECT_FALSE(menciona("Faltan en la central")) << bitacora.toStdString();
    EXPECT_EQ(Central(QStringLiteral("SELECT string_agg(NUMERO_FACTURA || ESTADO_FACTURA, ' ' ORDER BY NUMERO_FACTURA)"
                                     " FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT'")),
              QStringLiteral("4F 5X 6F 7F"));
    EXPECT_EQ(huecos(), QStringLiteral("ninguno"));

    // 8 and 9 never leave the till; 10 does.
    ASSERT_TRUE(bd.superusuario(Venta(5, 8, QStringLiteral("P1"), 1) + Venta(6, 9, QStringLiteral("P1"), 1)
                                    + Venta(7, 10, QStringLiteral("P1"), 1)
                                    + QStringLiteral("UPDATE PV_FACTURA_ENC SET ACTUALIZADO_A_CENTRAL = 1"
                                                     " WHERE SECUENCIA_INGRESO IN (5, 6);"),
                                bd.punto_venta()));
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    ASSERT_EQ(modo4(), SYNC_HECHO) << Fallas();
    EXPECT_TRUE(menciona("Faltan en la central las facturas PV-8 a PV-9 del punto de venta P1 (empresa FDT, sucursal S1,"
                         " máquina CAJA1)"))
        << bitacora.toStdString();
    EXPECT_EQ(huecos(), QStringLiteral("FDT S1 P1 PV 8 9 CAJA1"));
    // Said once: the next run, with nothing new, says nothing of them; the table keeps them.
    ASSERT_EQ(modo4(), SYNC_HECHO) << Fallas();
    EXPECT_FALSE(menciona("PV-8")) << bitacora.toStdString();
    EXPECT_EQ(huecos(), QStringLiteral("FDT S1 P1 PV 8 9 CAJA1"));
    // Administrators read the table; a program user does not.
    EXPECT_EQ(Central(QStringLiteral("SELECT has_table_privilege('qev_administradores', 'gn_sincronizacion_hueco', 'SELECT')::text"
                                     " || has_table_privilege('qev_usuarios', 'gn_sincronizacion_hueco', 'SELECT')::text")),
              QStringLiteral("truefalse"));

    // Sent at last: the centre says they arrived, and the table lets them go.
    ASSERT_TRUE(bd.superusuario(QStringLiteral("UPDATE PV_FACTURA_ENC SET ACTUALIZADO_A_CENTRAL = 0 WHERE SECUENCIA_INGRESO IN (5, 6)"),
                                bd.punto_venta()));
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    ASSERT_EQ(modo4(), SYNC_HECHO) << Fallas();
    EXPECT_TRUE(menciona("Ya están en la central las facturas PV-8 a PV-9 del punto de venta P1")) << bitacora.toStdString();
    EXPECT_EQ(huecos(), QStringLiteral("ninguno"));
}

// The login that posts the sets (an administrator) re-registering a till's secret, as an attacker
// holding it would, to sign sets of his own: refused by the database, and the refusal, written to
// the server's log with its statement, carries no secret; the till's sets still post with its own.
// A registration by a member of qev_claves_fin_dia is said in mode 4's log once.
TEST_F(SyncFinDia, SyncFinDia_el_login_del_fin_de_dia_no_registra_la_clave_de_una_caja)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    const QString bitacora_ruta = servicios_.path() + QStringLiteral("/QEV_SYNC.Bit");
    QString bitacora;
    const auto modo4 = [&] { return Modo4_con_bitacora(contexto(4), bitacora_ruta, fallas, bitacora); };

    // The registration of the fixture, said by the first run only.
    ASSERT_EQ(modo4(), SYNC_HECHO) << Fallas();
    EXPECT_TRUE(bitacora.contains(QStringLiteral("La clave de fin de día de la máquina CAJA1 se registró el ")))
        << bitacora.toStdString();
    ASSERT_EQ(modo4(), SYNC_HECHO) << Fallas();
    EXPECT_FALSE(bitacora.contains(QStringLiteral("La clave de fin de día"))) << bitacora.toStdString();

    // The server's log, as the superuser reads it: where it is and how long it is now.
    const QString archivo = Central(QStringLiteral("SELECT regexp_replace(current_setting('data_directory'), '/[^/]+$', '')"
                                                   " || '/servidor.log'"));
    const QString largo = Central(QStringLiteral("SELECT (pg_stat_file('%1')).size").arg(archivo));
    ASSERT_FALSE(largo.isEmpty()) << archivo.toStdString();

    const QString falsa = QString::fromLatin1(QByteArray(32, '\x5a').toHex());
    PGconn* c = Conecta_administrador();
    ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
    std::string valor;
    ASSERT_EQ(Ejecuta(c, QStringLiteral("SHOW log_min_error_statement"), &valor), "");
    EXPECT_EQ(valor, "error");
    EXPECT_EQ(Ejecuta(c, QStringLiteral("SET qev.clave_fin_dia = '%1'").arg(falsa)), "");
    PGresult* r = PQexec(c, "CALL gn_clave_fin_dia_registra('CAJA1')");
    const char* estado = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    EXPECT_STREQ(estado ? estado : "", "42501") << PQerrorMessage(c);
    PQclear(r);
    PQfinish(c);

    const QString escrito = Central(QStringLiteral("SELECT pg_read_file('%1', %2, (pg_stat_file('%1')).size - %2)").arg(archivo, largo));
    EXPECT_TRUE(escrito.contains(QStringLiteral("gn_clave_fin_dia_registra('CAJA1')"))) << escrito.toStdString();
    EXPECT_FALSE(escrito.contains(falsa, Qt::CaseInsensitive)) << escrito.toStdString();

    // Nothing changed: a set signed with the attacker's secret is set aside, the till's own posts.
    ASSERT_TRUE(bd.superusuario(Venta(1, 4, QStringLiteral("P1"), 2), bd.punto_venta()));
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    const QString manifiesto = carpeta.path() + QStringLiteral("/CAJA1_FIN_DIA.Qev");
    const QString propia = clave;
    clave = falsa;
    Refirma(manifiesto, [](Manifiesto&) {});
    clave = propia;
    EXPECT_EQ(modo4(), SYNC_FALLA);
    EXPECT_TRUE(Fallas().find("no coincide con su firma") != std::string::npos) << Fallas();
    EXPECT_FALSE(bitacora.contains(QStringLiteral("La clave de fin de día"))) << bitacora.toStdString();
    EXPECT_EQ(Modo3(), SYNC_EN_ESPERA) << Fallas();
    ASSERT_EQ(modo4(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(Central(QStringLiteral("SELECT string_agg(NUMERO_FACTURA || ESTADO_FACTURA, ' ') FROM FA_FACTURA_ENC"
                                     " WHERE CODIGO_EMPRESA = 'FDT'")),
              QStringLiteral("4F"));

    // A new secret registered by a member of the role: said by the next run, with who registered it.
    ASSERT_TRUE(Registra_clave_central(QStringLiteral("CAJA1"), Caja(QStringLiteral("SELECT pv_clave_fin_dia_nueva()"))));
    ASSERT_EQ(modo4(), SYNC_HECHO) << Fallas();
    EXPECT_TRUE(bitacora.contains(QStringLiteral("La clave de fin de día de la máquina CAJA1 cambió el "))) << bitacora.toStdString();
    EXPECT_EQ(Central(QStringLiteral("SELECT count(*) FROM GN_SINCRONIZACION_CLAVE_HISTORIA WHERE NOMBRE_PC = 'CAJA1'")),
              QStringLiteral("2"));
}

// A set its till never made (another id, signed with a secret the centre does not have) is set
// aside and said once; the runs after it say nothing of it, while the till's own set posts; an
// administrator clears it with gn_fin_dia_apartado_descarta and the next run removes its folder.
TEST_F(SyncFinDia, SyncFinDia_un_lote_falso_se_dice_una_vez_y_un_administrador_lo_descarta)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    const QString raiz = carpeta.path() + QLatin1Char('/');
    const QString bitacora_ruta = servicios_.path() + QStringLiteral("/QEV_SYNC.Bit");
    QString bitacora;
    const auto modo4 = [&] { return Modo4_con_bitacora(contexto(4), bitacora_ruta, fallas, bitacora); };
    ASSERT_TRUE(bd.superusuario(Venta(1, 4, QStringLiteral("P1"), 2), bd.punto_venta()));
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();

    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString propia = clave;
    clave = QString::fromLatin1(QByteArray(32, '\x33').toHex());
    Refirma(raiz + QStringLiteral("CAJA1_FIN_DIA.Qev"), [&](Manifiesto& m) { m.id = id; });
    clave = propia;
    EXPECT_EQ(modo4(), SYNC_FALLA);
    EXPECT_TRUE(bitacora.contains(QStringLiteral("Lote ") + id + QStringLiteral(" de CAJA1 queda apartado en rechazados/") + id))
        << bitacora.toStdString();
    EXPECT_EQ(Apartados(raiz), QStringList{id});
    EXPECT_EQ(Central(QStringLiteral("SELECT string_agg(ID_LOTE || ' ' || NOMBRE_PC || ' ' || ESTADO_APARTADO, ', ')"
                                     " FROM GN_SINCRONIZACION_APARTADO")),
              id + QStringLiteral(" CAJA1 E"));

    // The till sends its own set again, which posts; the forged one is not said again.
    EXPECT_EQ(Modo3(), SYNC_EN_ESPERA) << Fallas();
    ASSERT_EQ(modo4(), SYNC_HECHO) << Fallas();
    ASSERT_EQ(modo4(), SYNC_HECHO) << Fallas();
    EXPECT_FALSE(bitacora.contains(id)) << bitacora.toStdString();
    EXPECT_EQ(Apartados(raiz), QStringList{id});

    // A program user cannot clear it; an administrator can, and the next run removes it.
    EXPECT_EQ(Central(QStringLiteral("SELECT has_function_privilege('qev_usuarios', 'gn_fin_dia_apartado_descarta(text)',"
                                     " 'EXECUTE')")),
              QStringLiteral("f"));
    PGconn* c = Conecta_administrador();
    ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
    EXPECT_EQ(Ejecuta(c, QStringLiteral("CALL gn_fin_dia_apartado_descarta('%1')").arg(id)), "");
    EXPECT_NE(Ejecuta(c, QStringLiteral("CALL gn_fin_dia_apartado_descarta('otra')")).find("No hay un lote apartado en espera"),
              std::string::npos);
    PQfinish(c);
    ASSERT_EQ(modo4(), SYNC_HECHO) << Fallas();
    EXPECT_TRUE(bitacora.contains(QStringLiteral("Lote ") + id + QStringLiteral(" de CAJA1, apartado en rechazados/") + id
                                  + QStringLiteral(", se eliminó: un administrador lo descartó")))
        << bitacora.toStdString();
    EXPECT_TRUE(Apartados(raiz).isEmpty());
    EXPECT_EQ(Central(QStringLiteral("SELECT count(*) FROM GN_SINCRONIZACION_APARTADO")), QStringLiteral("0"));
    ASSERT_EQ(modo4(), SYNC_HECHO) << Fallas();
    EXPECT_FALSE(bitacora.contains(id)) << bitacora.toStdString();
}

// Sets the centre must not post, delivered over each transport and altered where the centre finds
// them (on the server, or in the shared folder): each taken off into rechazados/<id>/ with its
// message, status 2, nothing posted, the till told why. The till's next mode 3 sends its own copy
// again (status 4: it waits) and extracts nothing; the centre posts it (a set with rows of a point
// the centre did not know is set aside again until the point is added), and only then are its
// rows marked and the next sales sent: nothing is lost.
TEST_P(SyncFinDiaTransporte, SyncFinDia_los_lotes_danados_o_ajenos_se_apartan)
{
    // Rewrites a file of the set and makes its manifest match (signed again with the till's secret
    // when `firma`), so that only what the file says is wrong.
    const auto reescribe = [this](const QString& c, const char* tabla, const std::function<void(QByteArray&)>& cambia,
                                  bool firma = true) {
        const QString ruta = c + QStringLiteral("CAJA1_") + QLatin1String(tabla) + QStringLiteral(".Qev");
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray b = f.readAll();
        f.close();
        cambia(b);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
        f.close();
        const QString manifiesto = c + QStringLiteral("CAJA1_FIN_DIA.Qev");
        const auto rehace = [&](Manifiesto& m) {
            for (Archivo_set& a : m.archivos)
                if (a.tabla == QLatin1String(tabla)) {
                    a.filas = b.count('\n') - 1;
                    a.sha256 = Resumen_archivo(ruta, &a.bytes);
                }
        };
        if (firma)
            return Refirma(manifiesto, rehace);
        Manifiesto m;
        ASSERT_TRUE(Lee_manifiesto(manifiesto, m, nullptr));
        rehace(m);
        ASSERT_TRUE(Escribe_manifiesto(manifiesto, m, nullptr));
    };
    struct Caso {
        const char* nombre;
        std::function<void(const QString& entrega)> dana;
        const char* mensaje;
        const char* punto; // of the sale in the set
        const char* arregla = nullptr; // what the office does at the centre after the second refusal
        const char* prepara = nullptr; // at the centre before the set comes
        const char* en_caja = nullptr; // at the till with the sale (%1 its sequence)
    };
    const std::vector<Caso> casos = {
        {"un byte cambiado",
         [](const QString& c) {
             QFile f(c + QStringLiteral("CAJA1_TM_FA_FACTURA_DET.Qev"));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             QByteArray b = f.readAll();
             b[b.size() - 3] = b[b.size() - 3] == '1' ? '2' : '1';
             f.seek(0);
             f.write(b);
         },
         "no coincide con su resumen", "P1"},
        // One byte of an amount changed and the manifest's digests made again: only the till's
        // secret could sign that manifest.
        {"un byte cambiado con su resumen rehecho",
         [&](const QString& c) {
             reescribe(c, "TM_FA_FACTURA_DET", [](QByteArray& b) { b[b.size() - 3] = b[b.size() - 3] == '1' ? '2' : '1'; }, false);
         },
         "no coincide con su firma: fue alterado o firmado con una clave que la central no tiene", "P1"},
        // A manifest (signed) that names another company than its rows'.
        {"filas de una empresa que el resumen no nombra",
         [&](const QString& c) {
             Refirma(c + QStringLiteral("CAJA1_FIN_DIA.Qev"),
                     [](Manifiesto& m) { m.sucursales = {{QStringLiteral("OTRA"), QStringLiteral("S1")}}; });
         },
         "filas de FDT S1, empresa que su resumen no nombra", "P1"},
        {"filas de otra caja", [](const QString&) {}, "que no es un punto de venta activo de esa máquina", "P9",
         "INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE,"
         " NOMBRE_PC, RESPONSABLE_PUNTO_VENTA) VALUES ('FDT', 'S1', 'P9', 'F', 'PV', 'CAJA1', 'Cajero')"},
        // Only a remark of another branch: every table is checked.
        {"una observación de otra sucursal",
         [&](const QString& c) { reescribe(c, "TM_FA_FACTURA_OBS", [](QByteArray& b) { b += "FDT,S9,1,ajena\n"; }); },
         "S9, que no es un punto de venta activo de esa máquina", "P1"},
        // A file whose header names other columns than its manifest.
        {"una cabecera cambiada",
         [&](const QString& c) {
             reescribe(c, "TM_FA_FACTURA_OBS", [](QByteArray& b) { b.replace("OBSERVACION_FACTURA", "NOMBRE_FACTURA"); });
         },
         "Las columnas del archivo CAJA1_TM_FA_FACTURA_OBS.Qev no son las de TM_FA_FACTURA_OBS", "P1"},
        // A set the central database refuses (here a check of its own): set aside with the
        // database's reason, not tried again at every run.
        {"la base central la rehúsa", [](const QString&) {}, "La base central rechazó el lote ", "P1",
         "ALTER TABLE FA_FACTURA_ENC DROP CONSTRAINT prueba_rehusa",
         "ALTER TABLE FA_FACTURA_ENC ADD CONSTRAINT prueba_rehusa CHECK (CODIGO_PUNTO_VENTA IS DISTINCT FROM 'P1') NOT VALID"},
        // A sale with a discount device the centre does not have: the reason names the device; once
        // the office adds it there, the set the till sends again is posted.
        {"un dispositivo que la central no tiene", [](const QString&) {}, "codigo_descuento)=(FDT  , D-99)", "P1",
         "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION,"
         " LIMITE_CREDITO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA,"
         " CODIGO_NIVEL_PRECIO, CODIGO_CONDICION, PAGA_EN_CHEQUES)"
         " VALUES ('FDT', 99, 'Con tarjeta', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ', 'PUB', 'CON', 'N');"
         "INSERT INTO GN_CLIENTE_DESCUENTO (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO, TIPO_DISPOSITIVO,"
         " DESCUENTO_CLIENTE, ESTADO_DESCUENTO) VALUES ('FDT', 99, 'D-99', 'B', 5, 'A')",
         nullptr,
         "SET session_replication_role = replica;"
         "INSERT INTO PV_FACTURA_DESCUENTO (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_DESCUENTO)"
         " VALUES ('FDT', 'S1', %1, 'D-99');"
         "RESET session_replication_role;"},
    };
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    const auto marca = [this](int secuencia) {
        return Caja(QStringLiteral("SELECT ACTUALIZADO_A_CENTRAL FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(secuencia));
    };
    int secuencia = 10;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        if (caso.prepara)
            ASSERT_TRUE(bd.superusuario(QString::fromUtf8(caso.prepara)));
        const QString antes = Estado_central();
        const int apartada = secuencia++;
        ASSERT_TRUE(bd.superusuario(Venta(apartada, apartada, QLatin1String(caso.punto), 1)
                                        + (caso.en_caja ? QString::fromUtf8(caso.en_caja).arg(apartada) : QString()),
                                    bd.punto_venta()));
        ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
        ASSERT_TRUE(QFile::exists(entrega() + QStringLiteral("CAJA1_FIN_DIA.Qev")));
        const QStringList guardados = Guardados(caja());
        ASSERT_EQ(guardados.size(), 1);
        const QString id = QDir(guardados.first()).dirName();
        caso.dana(entrega());
        if (HasFatalFailure())
            return;
        EXPECT_EQ(Modo4(), SYNC_FALLA);
        EXPECT_TRUE(fallas.join(QLatin1Char('\n')).contains(QString::fromUtf8(caso.mensaje))) << Fallas();
        EXPECT_EQ(Estado_central(), antes);
        EXPECT_EQ(Apartados(centro()), QStringList{id});
        EXPECT_TRUE(QFile::exists(centro() + QStringLiteral("rechazados/") + id + QStringLiteral("/CAJA1_FIN_DIA.Qev")));
        EXPECT_TRUE(QFile::exists(centro() + QStringLiteral("rechazados/") + id + QStringLiteral("/CAJA1_TM_FA_FACTURA_DET.Qev")));
        EXPECT_FALSE(Lote_en(entrega()));
        EXPECT_FALSE(QFile::exists(centro() + QStringLiteral("CAJA1_FIN_DIA.Qev")));
        EXPECT_EQ(marca(apartada), QStringLiteral("0"));

        // The till sends its own copy of that set again and extracts nothing new; a set refused
        // again (the point still unknown) waits the same way, until the office adds it.
        const int siguiente = secuencia++;
        ASSERT_TRUE(bd.superusuario(Venta(siguiente, siguiente, QStringLiteral("P1"), 1), bd.punto_venta()));
        for (int vez = 0; vez < (caso.arregla ? 2 : 1); ++vez) {
            EXPECT_EQ(Modo3(), SYNC_EN_ESPERA) << Fallas();
            EXPECT_TRUE(Fallas().find("El fin de día " + id.toStdString() + " fue apartado por la central: ") != std::string::npos)
                << Fallas();
            EXPECT_TRUE(fallas.join(QLatin1Char('\n')).contains(QString::fromUtf8(caso.mensaje))) << Fallas();
            EXPECT_EQ(Guardados(caja()), guardados);
            if (vez == 1) {
                ASSERT_TRUE(bd.superusuario(QString::fromUtf8(caso.arregla)));
                break;
            }
            if (caso.arregla) {
                EXPECT_EQ(Modo4(), SYNC_FALLA);
                EXPECT_EQ(Apartados(centro()), QStringList{id});
                // Not tried again by the centre's next runs: it waits for the till.
                EXPECT_EQ(Modo4(), SYNC_HECHO) << Fallas();
                EXPECT_EQ(Estado_central(), antes);
            }
        }
        ASSERT_EQ(Modo4(), SYNC_HECHO) << Fallas();
        EXPECT_TRUE(Apartados(centro()).isEmpty());
        EXPECT_EQ(marca(apartada), QStringLiteral("0"));
        EXPECT_EQ(marca(siguiente), QStringLiteral("0"));
        // Then the till marks the posted set and sends the sale that waited.
        ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
        EXPECT_EQ(marca(apartada), QStringLiteral("1"));
        ASSERT_EQ(Modo4(), SYNC_HECHO) << Fallas();
        EXPECT_EQ(Central(QStringLiteral("SELECT string_agg(NUMERO_FACTURA::text, ' ' ORDER BY NUMERO_FACTURA) FROM FA_FACTURA_ENC"
                                         " WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA IN (%1, %2)")
                              .arg(apartada)
                              .arg(siguiente)),
                  QStringLiteral("%1 %2").arg(apartada).arg(siguiente));
    }
}

// A till renamed while its set waits: the centre sets aside the set of the old name (its rows are
// of a point that machine no longer has); the till, under its new name, reads that answer, keeps
// the copy aside and sends the same rows, never marked, in a new set of its new name, which the
// centre posts: nothing is lost.
TEST_F(SyncFinDia, SyncFinDia_una_caja_renombrada_no_pierde_su_lote)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    ASSERT_TRUE(bd.superusuario(Venta(1, 4, QStringLiteral("P1"), 2), bd.punto_venta()));
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    ASSERT_TRUE(bd.superusuario(QStringLiteral("UPDATE GN_PUNTO_VENTA SET NOMBRE_PC = 'CAJA1B' WHERE CODIGO_PUNTO_VENTA = 'P1'")));
    ASSERT_TRUE(Registra_clave_central(QStringLiteral("CAJA1B"), clave));
    EXPECT_EQ(Modo4(), SYNC_FALLA);
    EXPECT_TRUE(Fallas().find("que no es un punto de venta activo de esa máquina") != std::string::npos) << Fallas();

    ASSERT_EQ(Modo3(QStringLiteral("CAJA1B")), SYNC_HECHO) << Fallas();
    EXPECT_EQ(Caja(QStringLiteral("SELECT ACTUALIZADO_A_CENTRAL FROM PV_FACTURA_ENC")), QStringLiteral("0"));
    ASSERT_EQ(Modo4(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(Estado_central(), QStringLiteral("4F | 98.00000 | 2 | 1 | 5"));
    ASSERT_EQ(Modo3(QStringLiteral("CAJA1B")), SYNC_HECHO) << Fallas();
    EXPECT_EQ(Caja(QStringLiteral("SELECT ACTUALIZADO_A_CENTRAL FROM PV_FACTURA_ENC")), QStringLiteral("1"));
}

// A set delivered again after it was posted (the office sending the kept copy by hand): discarded
// with its message, posted once, taken off the server.
TEST_P(SyncFinDiaTransporte, SyncFinDia_un_lote_entregado_dos_veces_se_registra_una_vez)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    ASSERT_TRUE(bd.superusuario(Venta(1, 4, QStringLiteral("P1"), 2) + Venta(2, 5, QStringLiteral("P1"), 3), bd.punto_venta()));
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    ASSERT_EQ(Modo4(), SYNC_HECHO) << Fallas();
    const QString registrado = Estado_central();
    EXPECT_EQ(registrado, QStringLiteral("4F 5F | 95.00000 | 3 | 1 | 5"));
    for (const QString& n : Nombres_fin_dia(QStringLiteral("CAJA1")))
        ASSERT_TRUE(QFile::copy(procesados() + n, entrega() + n)) << n.toStdString();
    QFile::remove(procesados() + QStringLiteral("CAJA1_FIN_DIA.Qev"));
    ASSERT_EQ(Modo4(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(Estado_central(), registrado);
    EXPECT_EQ(Central(QStringLiteral("SELECT count(*) FROM GN_SINCRONIZACION_LOTE")), QStringLiteral("1"));
    EXPECT_FALSE(Lote_en(entrega()));
    EXPECT_TRUE(QFile::exists(procesados() + QStringLiteral("CAJA1_FIN_DIA.Qev")));
    // The answer stays "posted": the till marks its rows.
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(Caja(QStringLiteral("SELECT string_agg(ACTUALIZADO_A_CENTRAL::text, '') FROM PV_FACTURA_ENC")), QStringLiteral("11"));
}

// A till no start of day has loaded keeps its own catalogues, but its cashier with the order
// right only may not price what he sells: logged in with his own password, his 0.01 on PP's price
// and his 100 % on its discount are refused; the order he then takes of 10 units is priced from
// the catalogue as it was, and the centre posts it for 75.50 (7.55 a unit), its stock 10 down.
TEST_F(SyncFinDia, SyncFinDia_el_cajero_de_una_caja_sin_inicio_de_dia_no_pone_precios)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    ASSERT_EQ(Caja(QStringLiteral("SELECT count(*) FROM PV_SINCRONIZACION WHERE DIRECCION = 'INICIO_DIA'")), QStringLiteral("0"));
    const QString cajero = bd.creaLogin(QStringLiteral("pedsin"), {QStringLiteral("qev_pv_usuarios")},
                                        QStringLiteral("clave de pedidos"));
    ASSERT_TRUE(bd.superusuario(
        QStringLiteral("INSERT INTO PV_MONEDA VALUES ('FDT', 'GTQ', 'Quetzal', 'Q', 1);"
                       "INSERT INTO PV_NIVEL_PRECIO VALUES ('FDT', 'PUB', 'Público', 10, NULL, NULL);"
                       "INSERT INTO PV_PRODUCTO VALUES ('FDT', 'PP', 'Producto PP', NULL, NULL, 0, 2, 'N', 0, 'P');"
                       "INSERT INTO PV_PRODUCTO_UM VALUES ('FDT', 'PP', 'UNI', 'Unidad', 1);"
                       "INSERT INTO PV_LISTA_PRECIO VALUES ('FDT', 'PP', 'UNI', 'GTQ', 'PUB', 7.55);"
                       "INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED)"
                       " VALUES ('%1', 'Pedidos', 'Sin inicio', 1);")
            .arg(cajero),
        bd.punto_venta()));
    const QByteArray h = bd.host().toUtf8(), b = bd.punto_venta().toUtf8(), u = cajero.toUtf8();
    const char* claves[] = {"host", "dbname", "user", "password", nullptr};
    const char* valores[] = {h.constData(), b.constData(), u.constData(), "clave de pedidos", nullptr};
    std::unique_ptr<PGconn, decltype(&PQfinish)> c(PQconnectdbParams(claves, valores, 0), &PQfinish);
    ASSERT_EQ(PQstatus(c.get()), CONNECTION_OK) << PQerrorMessage(c.get());
    PQsetNoticeProcessor(c.get(), [](void*, const char*) {}, nullptr);
    struct Ataque {
        const char* sentencia;
        const char* tabla;
    };
    for (const Ataque& a : {Ataque{"CALL abc_pv_lista_precio(3, 'FDT', 'PP', 'UNI', 'GTQ', 'PUB', 0.01)", "precios"},
                            Ataque{"UPDATE PV_LISTA_PRECIO SET PRECIO_VENTA = 0.01", "precios"},
                            Ataque{"CALL abc_pv_producto(3, 'FDT', 'PP', 'Producto PP', NULL, NULL, 0, 2, 'N', 100, 'P')",
                                   "productos"}}) {
        const std::string error = Ejecuta(c.get(), QString::fromLatin1(a.sentencia));
        EXPECT_NE(error.find(std::string("No puede modificar ") + a.tabla + " en esta caja: solo un usuario con derecho a los"
                             " catálogos de la caja o un administrador"),
                  std::string::npos)
            << a.sentencia << ": " << error;
    }
    ASSERT_EQ(Ejecuta(c.get(), QStringLiteral("CALL abc_pv_factura_enc(1, 'FDT', 'S1', 1, 'P1', current_date, 12, 0, 0, 0,"
                                              " 'CF', 0, 'PUB', 'V1', 'GTQ')")),
              "");
    ASSERT_EQ(Ejecuta(c.get(), QStringLiteral("CALL abc_pv_factura_det('FDT', 'S1', 1, NULL, NULL, NULL, NULL, NULL, 'PP', 'UNI',"
                                              " 10, NULL, NULL)")),
              "");
    c.reset();
    EXPECT_EQ(Caja(QStringLiteral("SELECT trim_scale(PRECIO_UM) || ' ' || trim_scale(VALOR_TOTAL) FROM PV_FACTURA_DET")),
              QStringLiteral("7.55 75.5"));
    // Invoiced and counted as the till's other sales (their own saves are not under test here).
    ASSERT_TRUE(bd.superusuario(
        QStringLiteral("SET session_replication_role = replica;"
                       "UPDATE PV_FACTURA_ENC SET ESTADO_FACTURA = 'F', CODIGO_SERIE = 'PV', NUMERO_FACTURA = 4,"
                       " MONTO_EFECTIVO = MONTO_TOTAL, USUARIO_AUTORIZACION = 'cajero', FECHA_AUTORIZACION = localtimestamp(0),"
                       " CORRELATIVO_CUADRE = 1;"
                       "UPDATE PV_FACTURA_DET SET RESERVA_ST = CANTIDAD_ST;"
                       "INSERT INTO PV_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA,"
                       " CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, UM_SOLICITADA, RESERVA_UM, RESERVA_ST)"
                       " VALUES ('FDT', 'S1', 1, 'B1', 'U1', 'PP', 'UNI', 'UNI', 10, 10);"
                       "RESET session_replication_role;"),
        bd.punto_venta()));
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    ASSERT_EQ(Modo4(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(Central(QStringLiteral("SELECT trim_scale(e.MONTO_TOTAL) || ' ' || trim_scale(d.PRECIO_UM) || ' ' || trim_scale(d.CANTIDAD_UM)"
                                     " FROM FA_FACTURA_ENC e JOIN FA_FACTURA_DET d USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE,"
                                     " NUMERO_FACTURA) WHERE e.CODIGO_EMPRESA = 'FDT' AND e.NUMERO_FACTURA = 4")),
              QStringLiteral("75.5 7.55 10"));
    EXPECT_EQ(Estado_central(), QStringLiteral("4F | 90.00000 | 2 | 1 | 5"));
    EXPECT_EQ(Caja(QStringLiteral("SELECT trim_scale(PRECIO_VENTA) || ' ' || trim_scale(DESCUENTO_PRODUCTO)"
                                  " FROM PV_LISTA_PRECIO JOIN PV_PRODUCTO USING (CODIGO_EMPRESA, CODIGO_PRODUCTO)")),
              QStringLiteral("7.55 0"));
}

// The headers of the files are the columns as named for the exchange, and the goods a voucher took
// back travel with the voucher's own number beside the sequence year × 100000 + number: a voucher
// numbered above 99999 stays apart from the next year's first one.
TEST_F(SyncFinDia, SyncFinDia_columnas_de_los_archivos_y_mercaderia_de_vales)
{
    const struct {
        const char* tabla;
        const char* columna;
        int posicion;
    } columnas[] = {
        {"TM_FA_FACTURA_DEVOLUCION", "Fecha_devolucion", 3},
        {"TM_FA_FACTURA_DEVOLUCION", "Porcentaje_aplicado", 16},
        {"TM_FA_FACTURA_DEVOLUCION", "NUMERO_VALE", 17},
        {"TM_FA_FACTURA_DEVOLUCION_SUBCODIGO", "FECHA_FACTURA", 3},
        {"TM_FA_FACTURA_DEVOLUCION_SUBCODIGO", "NUMERO_VALE", 11},
        {"TM_FA_PUNTO_VENTA_CUADRE", "Monto_recibo_dia", 18},
    };
    const QList<Extracto_fin> extractos = Extractos_fin_dia();
    for (const auto& c : columnas) {
        SCOPED_TRACE(c.tabla);
        bool hallada = false;
        for (const Extracto_fin& x : extractos)
            if (x.tabla.tabla == QLatin1String(c.tabla)) {
                hallada = true;
                EXPECT_EQ(x.tabla.columnas.value(c.posicion), QLatin1String(c.columna));
            }
        EXPECT_TRUE(hallada);
    }

    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    ASSERT_TRUE(bd.superusuario(
        QStringLiteral(
            "SET session_replication_role = replica;"
            "INSERT INTO PV_VALE_DEV_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, FECHA_VALE, CODIGO_CLIENTE, ESTADO_VALE)"
            " VALUES ('FDT', 'S1', 7, current_date, 1, 'A'), ('FDT', 'S1', 100007, current_date, 1, 'A'),"
            " ('FDT', 'S1', 8, current_date, 1, 'P');"
            "INSERT INTO PV_VALE_DEV_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, CODIGO_PRODUCTO, CODIGO_UM,"
            " CODIGO_BODEGA, CODIGO_UBICA, CANTIDAD_UM, PORC_APLICABLE, VALOR_MOTIVO)"
            " SELECT 'FDT', 'S1', n, 'PP', 'UNI', 'B1', 'U1', 1, 100, 'M1' FROM unnest(ARRAY[7, 100007, 8]) n;"
            "RESET session_replication_role;"),
        bd.punto_venta()));
    QString consulta;
    for (const Extracto_fin& x : extractos)
        if (x.tabla.tabla == QLatin1String("TM_FA_FACTURA_DEVOLUCION"))
            consulta = x.consulta;
    // Each voucher row: its number, and its sequence less the extraction's year × 100000.
    QStringList nombres;
    for (int i = 1; i <= 18; ++i)
        nombres << QStringLiteral("c%1").arg(i);
    EXPECT_EQ(Caja(QStringLiteral("SELECT string_agg(v.c18 || ':' || (v.c3 - EXTRACT(YEAR FROM current_date)::integer"
                                  " * 100000), ' ' ORDER BY v.c18) FROM (")
                   + consulta + QStringLiteral(") v(") + nombres.join(QLatin1Char(',')) + QStringLiteral(")")),
              QStringLiteral("7:7 100007:100007"));

    // A voucher of a company without till parameters does not travel (neither its goods nor their
    // variants), and is not marked: the marks are those of the rows written.
    ASSERT_TRUE(bd.superusuario(
        QStringLiteral(
            "SET session_replication_role = replica;"
            "INSERT INTO PV_VALE_DEV_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, FECHA_VALE, CODIGO_CLIENTE, ESTADO_VALE)"
            " VALUES ('OTR', 'S1', 9, current_date, 1, 'A');"
            "INSERT INTO PV_VALE_DEV_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, CODIGO_PRODUCTO, CODIGO_UM,"
            " CODIGO_BODEGA, CODIGO_UBICA, CANTIDAD_UM, PORC_APLICABLE, VALOR_MOTIVO)"
            " VALUES ('OTR', 'S1', 9, 'PP', 'UNI', 'B1', 'U1', 1, 100, 'M1');"
            "INSERT INTO PV_VALE_DEV_DET_SUBCODIGO (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, CODIGO_PRODUCTO, CODIGO_UM,"
            " CODIGO_BODEGA, CODIGO_UBICA, SUBCODIGO_PRODUCTO, CANTIDAD_UM)"
            " VALUES ('OTR', 'S1', 9, 'PP', 'UNI', 'B1', 'U1', 'ROJO', 1), ('FDT', 'S1', 7, 'PP', 'UNI', 'B1', 'U1', 'ROJO', 1);"
            "RESET session_replication_role;"),
        bd.punto_venta()));
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    const auto vales = [this] {
        return Caja(QStringLiteral("SELECT string_agg(rtrim(CODIGO_EMPRESA) || NUMERO_VALE || ':' || ACTUALIZADO_A_CENTRAL, ' '"
                                   " ORDER BY CODIGO_EMPRESA, NUMERO_VALE) FROM PV_VALE_DEV_ENC"));
    };
    EXPECT_EQ(vales(), QStringLiteral("FDT7:0 FDT8:0 FDT100007:0 OTR9:0"));
    Manifiesto m;
    ASSERT_TRUE(Lee_manifiesto(carpeta.path() + QStringLiteral("/CAJA1_FIN_DIA.Qev"), m, nullptr));
    // The centre's answer that it posted the set (as mode 4 leaves it): the next run marks the
    // vouchers the set carried, no other.
    Acuse_fin acuse;
    acuse.id = m.id;
    acuse.maquina = QStringLiteral("CAJA1");
    acuse.registrado = true;
    acuse.fecha = QDateTime::currentDateTimeUtc();
    Firma_centro(acuse);
    ASSERT_TRUE(Escribe_acuse(carpeta.path() + QLatin1Char('/') + Nombre_acuse(QStringLiteral("CAJA1")), acuse, nullptr));
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(vales(), QStringLiteral("FDT7:1 FDT8:0 FDT100007:1 OTR9:0"));
    EXPECT_FALSE(QFile::exists(carpeta.path() + QLatin1Char('/') + Nombre_acuse(QStringLiteral("CAJA1"))));
    QStringList filas;
    for (const Archivo_set& a : m.archivos)
        if (a.tabla.startsWith(QLatin1String("TM_FA_FACTURA_DEVOLUCION")))
            filas << a.tabla + QLatin1Char(':') + QString::number(a.filas);
    EXPECT_EQ(filas.join(QLatin1Char(' ')), QStringLiteral("TM_FA_FACTURA_DEVOLUCION:2 TM_FA_FACTURA_DEVOLUCION_SUBCODIGO:1"));
}

// The till's connection lost, or its database refusing, while the marks of a set the centre
// posted commit: nothing is marked, the set and the centre's answer stay, and the next run marks
// the rows; the centre has every sale once, and nothing travels twice.
TEST_F(SyncFinDia, SyncFinDia_confirmacion_perdida_en_la_caja_conserva_el_lote)
{
    struct Caso {
        const char* nombre;
        const char* al_confirmar; // what the deferred trigger does when the marks commit
    };
    const Caso casos[] = {
        {"conexión perdida", "PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(10);"},
        {"confirmación rechazada", "RAISE EXCEPTION 'confirmación rechazada';"},
    };
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    const QString caja = carpeta.path() + QLatin1Char('/');
    int secuencia = 1, lotes = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const int n = secuencia++;
        ASSERT_TRUE(bd.superusuario(Venta(n, n, QStringLiteral("P1"), 1), bd.punto_venta()));
        ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
        ASSERT_EQ(Modo4(), SYNC_HECHO) << Fallas();
        ++lotes;
        const QStringList guardados = Guardados(caja);
        ASSERT_EQ(guardados.size(), 1);
        ASSERT_TRUE(bd.superusuario(
            QStringLiteral("CREATE OR REPLACE FUNCTION prueba_al_confirmar() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER"
                           " AS $$ BEGIN %1 RETURN NULL; END $$;"
                           "CREATE CONSTRAINT TRIGGER prueba_al_confirmar AFTER UPDATE ON PV_FACTURA_ENC"
                           " DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION prueba_al_confirmar();")
                .arg(QString::fromUtf8(caso.al_confirmar)),
            bd.punto_venta()));
        EXPECT_EQ(Modo3(), SYNC_FALLA);
        EXPECT_TRUE(Fallas().find("No se pudieron marcar como enviadas las filas del fin de día ") != std::string::npos) << Fallas();
        EXPECT_EQ(Guardados(caja), guardados);
        EXPECT_TRUE(QFile::exists(caja + Nombre_acuse(QStringLiteral("CAJA1"))));
        EXPECT_EQ(Caja(QStringLiteral("SELECT ACTUALIZADO_A_CENTRAL FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(n)),
                  QStringLiteral("0"));
        ASSERT_TRUE(bd.superusuario(QStringLiteral("DROP TRIGGER prueba_al_confirmar ON PV_FACTURA_ENC"), bd.punto_venta()));

        // The next run marks the posted set; its own set carries nothing of that sale.
        ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
        EXPECT_EQ(Caja(QStringLiteral("SELECT ACTUALIZADO_A_CENTRAL FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(n)),
                  QStringLiteral("1"));
        ASSERT_EQ(Modo4(), SYNC_HECHO) << Fallas();
        ++lotes;
        EXPECT_EQ(Central(QStringLiteral("SELECT count(*) || ' ' || (SELECT count(*) FROM GN_SINCRONIZACION_LOTE) || ' '"
                                         " || (SELECT sum((FILAS->>'TM_FA_FACTURA_ENC')::integer) FROM GN_SINCRONIZACION_LOTE) || ' '"
                                         " || (SELECT DISPONIBLE_UP FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'FDT')"
                                         " FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT'")),
                  QStringLiteral("%1 %2 %1 %3.00000").arg(n).arg(lotes).arg(100 - n));
    }
}

// Over a real FTP server: an upload that dies midway leaves nothing the centre would take and the
// whole set still on the till, nothing marked; the next run sends that same set, whole (status 4:
// it waits), and the centre posts it once; a set waiting on the server stops mode 3 from
// extracting again.
TEST_F(SyncFinDia, SyncFinDia_por_FTP_una_subida_cortada_llega_entera_despues)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    const QString raiz = carpeta.path() + QStringLiteral("/ftp/"), dia = raiz + QStringLiteral("sync/dia/");
    const QString caja = carpeta.path() + QStringLiteral("/caja/"), centro = carpeta.path() + QStringLiteral("/centro/");
    ASSERT_TRUE(QDir().mkpath(dia) && QDir().mkpath(caja) && QDir().mkpath(centro));
    ServidorFTP servidor(raiz, QString(), QStringLiteral("TM_FA_FACTURA_ENC"));
    ASSERT_FALSE(servidor.puerto.isEmpty()) << servidor.proceso.readAllStandardError().toStdString();
    Contexto_sync tres = contexto(3, QStringLiteral("CAJA1"), caja), cuatro = contexto(4, QStringLiteral("CAJA1"), centro);
    Con_FTP(tres, servidor.puerto);
    Con_FTP(cuatro, servidor.puerto);
    const QString manifiesto = QStringLiteral("CAJA1_FIN_DIA.Qev");
    ASSERT_TRUE(bd.superusuario(Venta(1, 4, QStringLiteral("P1"), 2) + Venta(2, 5, QStringLiteral("P1"), 3), bd.punto_venta()));
    const QString antes = Estado_central();

    EXPECT_EQ(Corre(tres), SYNC_FALLA);
    EXPECT_TRUE(Fallas().find("No se transfirió el conjunto de CAJA1") != std::string::npos) << Fallas();
    EXPECT_TRUE(QFile::exists(dia + QStringLiteral("CAJA1_TM_FA_FACTURA_ENC.Qev.parcial")));
    EXPECT_FALSE(QFile::exists(dia + manifiesto));
    const QStringList guardados = Guardados(caja);
    ASSERT_EQ(guardados.size(), 1);
    EXPECT_TRUE(QFile::exists(guardados.first() + manifiesto));
    EXPECT_EQ(Caja(QStringLiteral("SELECT string_agg(ACTUALIZADO_A_CENTRAL::text, '') FROM PV_FACTURA_ENC")), QStringLiteral("00"));
    ASSERT_EQ(Corre(cuatro), SYNC_HECHO) << Fallas();
    EXPECT_EQ(Estado_central(), antes);

    // A sale saved meanwhile waits for the next set.
    ASSERT_TRUE(bd.superusuario(Venta(3, 6, QStringLiteral("P1"), 1), bd.punto_venta()));
    EXPECT_EQ(Corre(tres), SYNC_EN_ESPERA) << Fallas();
    EXPECT_TRUE(Fallas().find("aún no ha sido registrado por la central; se envía de nuevo") != std::string::npos) << Fallas();
    EXPECT_TRUE(QFile::exists(dia + manifiesto));
    EXPECT_TRUE(QDir(dia).entryList({QStringLiteral("*.parcial")}, QDir::Files).isEmpty());
    EXPECT_EQ(Guardados(caja), guardados);
    EXPECT_EQ(Corre(tres), SYNC_EN_ESPERA) << Fallas();
    EXPECT_TRUE(Fallas().find("aún no ha sido recibido por la central") != std::string::npos) << Fallas();
    EXPECT_EQ(Caja(QStringLiteral("SELECT ACTUALIZADO_A_CENTRAL FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 3")),
              QStringLiteral("0"));

    ASSERT_EQ(Corre(cuatro), SYNC_HECHO) << Fallas();
    EXPECT_EQ(Estado_central(), QStringLiteral("4F 5F | 95.00000 | 3 | 1 | 5"));
    EXPECT_FALSE(Lote_en(dia));
    EXPECT_EQ(Central(QStringLiteral("SELECT FILAS->>'TM_FA_FACTURA_ENC' FROM GN_SINCRONIZACION_LOTE")), QStringLiteral("2"));

    // The next set carries the sale left waiting; both runs again change nothing.
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_EQ(Corre(tres), SYNC_HECHO) << Fallas();
        ASSERT_EQ(Corre(cuatro), SYNC_HECHO) << Fallas();
        EXPECT_EQ(Estado_central(), QStringLiteral("4F 5F 6F | 94.00000 | 4 | 1 | 5"));
    }
}

// Mode 3 while another connection keeps saving sales, and counting them now and then: each sale
// travels in exactly one set (in a set or still waiting, never both, never neither), so that
// after the saves stop and a last run every sale is at the centre once.
TEST_F(SyncFinDia, SyncFinDia_modo_3_con_ventas_guardandose_envia_cada_venta_una_vez)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    ASSERT_TRUE(bd.superusuario(QString::fromUtf8(MAS_EXISTENCIA)));
    constexpr int VENTAS = 240;
    // The count takes the sales not yet counted.
    const QString cuenta = QStringLiteral("SET session_replication_role = replica;"
                                          "UPDATE PV_FACTURA_ENC SET CORRELATIVO_CUADRE = 1 WHERE CORRELATIVO_CUADRE IS NULL;"
                                          "RESET session_replication_role");
    std::atomic<bool> termino{false}, parado{false};
    std::atomic<int> rondas{0};
    std::string error_cajero;
    std::thread cajero([&] {
        PGconn* c = Conecta_super(bd.punto_venta());
        for (int i = 0; i < VENTAS && error_cajero.empty(); ++i) {
            error_cajero = Ejecuta(c, Venta(100 + i, 100 + i, QStringLiteral("P1"), 1, false));
            if (error_cajero.empty() && i % 4 == 3)
                error_cajero = Ejecuta(c, cuenta);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            // Every 60 sales the cashier waits for one more round of the end of day, so that
            // several rounds run while sales are being saved, however fast either side goes.
            if (i % 60 == 59)
                for (const int r = rondas; rondas == r && !parado;)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (error_cajero.empty())
            error_cajero = Ejecuta(c, cuenta);
        PQfinish(c);
        termino = true;
    });
    int vueltas = 0;
    for (bool ultima = false; !ultima; ++vueltas) {
        ultima = termino;
        EXPECT_EQ(Modo3(), SYNC_HECHO) << Fallas();
        EXPECT_EQ(Modo4(), SYNC_HECHO) << Fallas();
        ++rondas;
        if (HasFailure())
            break;
    }
    parado = true;
    cajero.join();
    ASSERT_TRUE(error_cajero.empty()) << error_cajero;
    EXPECT_GE(vueltas, 3);
    // The till marks the last set the centre posted.
    EXPECT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(Caja(QStringLiteral("SELECT count(*) FILTER (WHERE ACTUALIZADO_A_CENTRAL = 0) || ' ' || count(*)"
                                  " FROM PV_FACTURA_ENC")),
              QStringLiteral("0 %1").arg(VENTAS));
    EXPECT_EQ(Central(QStringLiteral("SELECT count(*) || ' ' || sum(MONTO_TOTAL) FROM FA_FACTURA_ENC"
                                     " WHERE CODIGO_EMPRESA = 'FDT' AND ESTADO_FACTURA = 'F' AND SECUENCIA_INGRESO IS NOT NULL")),
              QStringLiteral("%1 %2").arg(VENTAS).arg(Caja(QStringLiteral("SELECT sum(MONTO_TOTAL) FROM PV_FACTURA_ENC"))));
    // Sent once: the sets' rows add up to the sales, and more than one set took part.
    EXPECT_EQ(Central(QStringLiteral("SELECT sum((FILAS->>'TM_FA_FACTURA_ENC')::integer) || ' '"
                                     " || (count(*) FILTER (WHERE (FILAS->>'TM_FA_FACTURA_ENC')::integer > 0) > 1)"
                                     " FROM GN_SINCRONIZACION_LOTE")),
              QStringLiteral("%1 true").arg(VENTAS));
}

// The central server refusing the login (status 3), then the centre's run interrupted while it
// posts a set: its connection killed (another session holds the stock row the posting must change,
// and ends the waiting session), or the check of the set's rows cancelled (another session holds
// the points of sale). Status 2, nothing of that set posted, its files kept (in the folder and on
// the server, none set aside), the next till's set posted by the same run; the next run posts the
// first set once.
TEST_P(SyncFinDiaTransporte, SyncFinDia_central_rechazada_o_conexion_perdida_no_registra_nada)
{
    struct Caso {
        const char* nombre;
        const char* bloqueo;   // what the other session holds
        const char* detiene;   // what it does to the session waiting on it (nothing: it waits the bound out)
        const char* mensaje;
    };
    const Caso casos[] = {
        // A forgotten session holding the rows CAJA1's set writes: the run gives up on them after
        // its bound on lock waits, names the table, and posts CAJA2's set; the session lets go
        // once the run has given up (its set is then posted by the next run).
        {"filas retenidas", "SELECT 1 FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'FDT' FOR UPDATE", nullptr,
         "se reintentará en la próxima corrida: Otro usuario está usando la tabla in_ubicacion_producto; intente de nuevo"},
        {"conexión perdida", "SELECT 1 FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'FDT' FOR UPDATE",
         "pg_terminate_backend", "Se perdió la conexión con la base central al registrar el lote "},
        {"revisión de filas cancelada", "LOCK TABLE GN_PUNTO_VENTA IN ACCESS EXCLUSIVE MODE", "pg_cancel_backend", "No se registró el lote "},
    };
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    ASSERT_TRUE(bd.superusuario(QStringLiteral(
        "INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE,"
        " NOMBRE_PC, RESPONSABLE_PUNTO_VENTA) VALUES ('FDT', 'S1', 'P2', 'F', 'PV', 'CAJA2', 'Cajera')")));
    // CAJA2 is a till of its own: its database (made from the till's template, dropped at the end)
    // and its processing folder, sending through the shared folder or the server as CAJA1 does.
    const Base_aparte aparte(bd.punto_venta() + QStringLiteral("_caja2"));
    ASSERT_TRUE(aparte.hecha);
    const QString& base2 = aparte.nombre;
    ASSERT_TRUE(bd.superusuario(QStringLiteral(
                                    "SET session_replication_role = replica;" PARAMETRO_CAJA
                                    "INSERT INTO PV_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA,"
                                    " NUMERO_INI, NUMERO_FIN, NUMERO_ACT, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO)"
                                    " VALUES ('FDT', 'S1', 'PV', 1, 1, 1000, 5, 'AUT-FDT-1', 'A');"
                                    "RESET session_replication_role;"),
                                base2));
    ASSERT_FALSE(Registra_clave_caja(base2, {QStringLiteral("CAJA2")}).isEmpty());
    QFile servicios(servicios_.path() + QStringLiteral("/pg_service.conf"));
    ASSERT_TRUE(servicios.open(QIODevice::Append));
    servicios.write(QStringLiteral("[caja2]\nhost=%1\ndbname=%2\n").arg(bd.host(), base2).toUtf8());
    servicios.close();
    const QString caja2 = raiz() + QStringLiteral("caja2/");
    ASSERT_TRUE(QDir().mkpath(caja2));
    const auto modo3_caja2 = [&] {
        Contexto_sync x = transporte(contexto(3, QStringLiteral("CAJA2"), caja2, QStringLiteral("caja2")));
        if (!porFTP())
            x.par.path_copy = entrega();
        return Corre(x);
    };
    int secuencia = 1;
    QString esperado;
    int lotes = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const int a = secuencia++, b = secuencia++, c = secuencia++;
        ASSERT_TRUE(bd.superusuario(Venta(a, a, QStringLiteral("P1"), 2) + Venta(b, b, QStringLiteral("P1"), 3), bd.punto_venta()));
        ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
        ASSERT_TRUE(bd.superusuario(Venta(c, c, QStringLiteral("P2"), 1), base2));
        ASSERT_EQ(modo3_caja2(), SYNC_HECHO) << Fallas();
        const QString antes = Estado_central();

        // The central server refusing the login: status 3, the sets wait.
        EXPECT_EQ(Modo4([](Contexto_sync& x) { x.contrasena = QStringLiteral("no-es-la-clave"); }), SYNC_SIN_BASE) << Fallas();
        EXPECT_TRUE(QFile::exists(entrega() + QStringLiteral("CAJA1_FIN_DIA.Qev")));
        EXPECT_EQ(Estado_central(), antes);

        std::promise<std::string> bloqueada;
        std::string detenida;
        std::thread otra([&] {
            PGconn* k = Conecta_super(bd.central());
            std::string e = Ejecuta(k, QStringLiteral("BEGIN; ") + QLatin1String(caso.bloqueo));
            bloqueada.set_value(e);
            std::string primera;   // the transaction of the first session seen waiting
            for (int i = 0; e.empty() && detenida.empty() && i < 3000; ++i) {
                if (caso.detiene)
                    e = Ejecuta(k, QStringLiteral("SELECT string_agg(%1(pid)::text, '') FROM pg_locks"
                                                  " WHERE NOT granted AND pg_backend_pid() = ANY (pg_blocking_pids(pid))")
                                       .arg(QLatin1String(caso.detiene)),
                                &detenida);
                else {
                    std::string espera;
                    // pg_locks is read live (pg_stat_activity would stay as this transaction first saw it).
                    e = Ejecuta(k, QStringLiteral("SELECT min(virtualtransaction) FROM pg_locks"
                                                  " WHERE NOT granted AND pg_backend_pid() = ANY (pg_blocking_pids(pid))"),
                                &espera);
                    if (primera.empty())
                        primera = espera;
                    else if (espera != primera)
                        detenida = "true";
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            Ejecuta(k, QStringLiteral("ROLLBACK"));
            PQfinish(k);
        });
        const std::string bloqueo = bloqueada.get_future().get();
        const Estado_sync estado = Modo4();
        otra.join();
        ASSERT_TRUE(bloqueo.empty()) << bloqueo;
        EXPECT_EQ(detenida, "true");
        EXPECT_EQ(estado, SYNC_FALLA);
        EXPECT_TRUE(Fallas().find(caso.mensaje) != std::string::npos && Fallas().find(" de CAJA1") != std::string::npos)
            << Fallas();
        EXPECT_EQ(Fallas().find("No se pudo retomar"), std::string::npos) << Fallas();
        EXPECT_EQ(Fallas().find("que no es un punto de venta"), std::string::npos) << Fallas();
        // CAJA2's sale posted, nothing of CAJA1's.
        EXPECT_EQ(Central(QStringLiteral("SELECT string_agg(NUMERO_FACTURA::text, ' ' ORDER BY NUMERO_FACTURA) FROM FA_FACTURA_ENC"
                                         " WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA IN (%1, %2, %3)")
                              .arg(a)
                              .arg(b)
                              .arg(c)),
                  QString::number(c));
        EXPECT_EQ(Central(QStringLiteral("SELECT string_agg(NOMBRE_PC, ' ' ORDER BY FECHA_REGISTRO) FROM GN_SINCRONIZACION_LOTE")),
                  QStringLiteral("CAJA2 CAJA1 ").repeated(lotes / 2) + QStringLiteral("CAJA2"));
        EXPECT_TRUE(QFile::exists(centro() + QStringLiteral("CAJA1_FIN_DIA.Qev")));
        EXPECT_TRUE(QFile::exists(entrega() + QStringLiteral("CAJA1_FIN_DIA.Qev")));
        EXPECT_FALSE(QFile::exists(entrega() + QStringLiteral("CAJA2_FIN_DIA.Qev")));
        EXPECT_TRUE(Apartados(centro()).isEmpty());

        ASSERT_EQ(Modo4(), SYNC_HECHO) << Fallas();
        ASSERT_EQ(Modo4(), SYNC_HECHO) << Fallas();
        lotes += 2;
        EXPECT_EQ(Central(QStringLiteral("SELECT count(*) || ' ' || count(DISTINCT NUMERO_FACTURA) FROM FA_FACTURA_ENC"
                                         " WHERE CODIGO_EMPRESA = 'FDT'")),
                  QStringLiteral("%1 %1").arg(3 * lotes / 2));
        EXPECT_EQ(Central(QStringLiteral("SELECT count(*) FROM GN_SINCRONIZACION_LOTE")), QString::number(lotes));
        EXPECT_FALSE(Lote_en(entrega(), QStringLiteral("CAJA*")));
    }
    // Six units sold in each case, every sale posted once.
    EXPECT_EQ(Central(QStringLiteral("SELECT DISPONIBLE_UP FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'FDT'")),
              QStringLiteral("82.00000"));
}

// Twenty tills (twenty till databases, machines CAJA01…CAJA20, each its point, range and count):
// twenty programs in mode 3 upload their sets at once to one FTP directory; then four programs in
// mode 4 at once share the centre's folder: every set posted once, the centre's sums the tills'
// sums, nothing set aside.
TEST_F(SyncFinDia, SyncFinDia_veinte_cajas_a_la_vez)
{
    constexpr int CAJAS = 20, VENTAS = 3, CENTROS = 4;
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    ASSERT_TRUE(bd.superusuario(QString::fromUtf8(MAS_EXISTENCIA)));
    const QString plantilla = qEnvironmentVariable("QEV_TEST_PLANTILLA_PV", QStringLiteral("qev_pv_plantilla"));
    const QString raiz = carpeta.path() + QStringLiteral("/ftp/");
    ASSERT_TRUE(QDir().mkpath(raiz + QStringLiteral("sync/dia")));
    ServidorFTP servidor(raiz);
    ASSERT_FALSE(servidor.puerto.isEmpty()) << servidor.proceso.readAllStandardError().toStdString();

    // The tills' databases, dropped at the end whatever happens.
    struct Bases {
        QStringList nombres;
        ~Bases()
        {
            for (const QString& n : nombres)
                BaseDatosPrueba::instancia().superusuario(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(n),
                                                          QStringLiteral("postgres"));
        }
    } bases;
    QFile servicios(servicios_.path() + QStringLiteral("/pg_service.conf"));
    ASSERT_TRUE(servicios.open(QIODevice::Append));
    QString central;
    for (int k = 1; k <= CAJAS; ++k) {
        const QString n = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        const QString base = bd.punto_venta() + QLatin1Char('_') + n;
        ASSERT_TRUE(bd.superusuario(QStringLiteral("CREATE DATABASE \"%1\" OWNER qev_owner TEMPLATE \"%2\"").arg(base, plantilla),
                                    QStringLiteral("postgres")));
        bases.nombres << base;
        ASSERT_TRUE(bd.superusuario(QStringLiteral("GRANT CONNECT ON DATABASE \"%1\" TO qev_administradores").arg(base),
                                    QStringLiteral("postgres")));
        servicios.write(QStringLiteral("[caja%1]\nhost=%2\ndbname=%3\n").arg(n, bd.host(), base).toUtf8());
        // Till k numbers 2k01…2k09 (as 2000 + 10k + j) under its own range, sequence 100 + k.
        const int inicio = 2000 + 10 * k + 1;
        QString sql = QStringLiteral(
                          "SET session_replication_role = replica;" PARAMETRO_CAJA
                          "INSERT INTO PV_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI,"
                          " NUMERO_FIN, NUMERO_ACT, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO)"
                          " VALUES ('FDT', 'S1', 'PV', %1, %2, %3, %4, 'AUT-%1', 'A');"
                          "INSERT INTO PV_PUNTO_VENTA_CUADRE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA,"
                          " CORRELATIVO_CUADRE, EFECTIVO_REPORTADO, EFECTIVO_FISICO, USUARIO_LIQUIDACION, FECHA_LIQUIDACION)"
                          " VALUES ('FDT', 'S1', 'P%5', 'GTQ', 1, 11.2 * %6, 11.2 * %6, 'cajero', localtimestamp(0));"
                          "RESET session_replication_role;")
                          .arg(100 + k)
                          .arg(inicio)
                          .arg(inicio + 8)
                          .arg(inicio + VENTAS - 1)
                          .arg(n)
                          .arg(VENTAS * k);
        for (int j = 0; j < VENTAS; ++j)
            sql += Venta(j + 1, inicio + j, QStringLiteral("P") + n, k);
        ASSERT_TRUE(bd.superusuario(sql, base));
        central += QStringLiteral(
                       "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI,"
                       " NUMERO_FIN, NUMERO_ACT, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO) VALUES ('FDT', 'S1', 'PV', %1, %2, %3, %2,"
                       " 'AUT-%1', 'A');"
                       "INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE,"
                       " NOMBRE_PC, RESPONSABLE_PUNTO_VENTA) VALUES ('FDT', 'S1', 'P%4', 'F', 'PV', 'CAJA%4', 'Cajero');")
                       .arg(100 + k)
                       .arg(inicio)
                       .arg(inicio + 8)
                       .arg(n);
    }
    servicios.close();
    ASSERT_TRUE(bd.superusuario(central));
    // Each till's secret, registered once the centre knows its point of sale.
    for (int k = 1; k <= CAJAS; ++k) {
        const QString n = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        ASSERT_FALSE(Registra_clave_caja(bd.punto_venta() + QLatin1Char('_') + n, {QStringLiteral("CAJA") + n}).isEmpty());
    }

    // The tills' end of day, twenty programs at once.
    const QString casa = carpeta.path() + QStringLiteral("/casa/");
    ASSERT_TRUE(QDir().mkpath(casa));
    QFile netrc(casa + QStringLiteral(".netrc"));
    ASSERT_TRUE(netrc.open(QIODevice::WriteOnly));
    netrc.write("machine 127.0.0.1 login caja password clave,secreta\n");
    netrc.close();
    netrc.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    std::vector<std::unique_ptr<QProcess>> programas;
    auto espera = [&] {
        for (const auto& p : programas) {
            EXPECT_TRUE(p->waitForFinished(180000));
            EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        }
        programas.clear();
    };
    for (int k = 1; k <= CAJAS; ++k) {
        const QString n = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        Contexto_sync c = contexto(3, QStringLiteral("CAJA") + n, carpeta.path() + QStringLiteral("/caja") + n + QLatin1Char('/'),
                                   QStringLiteral("caja") + n);
        Con_FTP(c, servidor.puerto);
        programas.push_back(Lanza_programa(c, carpeta.path() + QStringLiteral("/ajustes") + n, casa));
    }
    espera();
    ASSERT_EQ(QDir(raiz + QStringLiteral("sync/dia")).entryList({QStringLiteral("*_FIN_DIA.Qev")}, QDir::Files).size(), CAJAS);

    // The centre's runs, four at once on its one processing folder.
    const QString centro = carpeta.path() + QStringLiteral("/centro/");
    Contexto_sync c = contexto(4, QString(), centro);
    Con_FTP(c, servidor.puerto);
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < CENTROS; ++i)
        programas.push_back(Lanza_programa(c, carpeta.path() + QStringLiteral("/ajustes_centro"), casa));
    espera();
    std::cout << "Fin de día de " << CAJAS << " cajas: " << reloj.elapsed() / CAJAS << " ms por lote" << std::endl;

    // Till k sold VENTAS × k units at 11.2 each.
    const int unidades = VENTAS * CAJAS * (CAJAS + 1) / 2;
    EXPECT_EQ(Central(QStringLiteral(
                  "SELECT concat_ws(' | ', (SELECT count(*) || ' ' || count(DISTINCT NOMBRE_PC) FROM GN_SINCRONIZACION_LOTE),"
                  " (SELECT count(*) || ' ' || sum(MONTO_TOTAL) FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT'),"
                  " (SELECT DISPONIBLE_UP FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'FDT'),"
                  " (SELECT count(*) || ' ' || sum(EFECTIVO_FISICO) FROM GN_PUNTO_VENTA_CUADRE WHERE CODIGO_EMPRESA = 'FDT'),"
                  " (SELECT count(*) FROM GN_SERIE_CORRELATIVO WHERE SECUENCIA > 100 AND NUMERO_ACT = NUMERO_INI + %1))")
                  .arg(VENTAS - 1)),
              QStringLiteral("%1 %1 | %2 %3 | %4.00000 | %1 %3 | %1")
                  .arg(CAJAS)
                  .arg(VENTAS * CAJAS)
                  .arg(QString::number(11.2 * unidades, 'f', 4))
                  .arg(1100 - unidades));
    EXPECT_FALSE(Lote_en(raiz + QStringLiteral("sync/dia"), QStringLiteral("*")));
    EXPECT_EQ(QDir(raiz + QStringLiteral("sync/dia")).entryList({QStringLiteral("*_FIN_DIA_ACUSE.Qev")}, QDir::Files).size(), CAJAS);
    EXPECT_TRUE(Apartados(centro).isEmpty());
}

// Two runs of mode 3 started at once on one till (by hand while the script runs): one set goes (the
// other run finds it waiting, status 4), and every sale reaches the centre once, none marked as
// sent before the centre posted it.
TEST_F(SyncFinDia, SyncFinDia_dos_modos_3_a_la_vez_no_pierden_ventas)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    const QString casa = carpeta.path() + QStringLiteral("/casa/");
    ASSERT_TRUE(QDir().mkpath(casa));
    for (int vez = 0; vez < 3; ++vez) {
        SCOPED_TRACE(vez);
        QString ventas;
        for (int i = 0; i < 5; ++i)
            ventas += Venta(100 + 10 * vez + i, 100 + 10 * vez + i, QStringLiteral("P1"), 1);
        ASSERT_TRUE(bd.superusuario(ventas, bd.punto_venta()));
        std::vector<std::unique_ptr<QProcess>> programas;
        for (int i = 0; i < 2; ++i)
            programas.push_back(Lanza_programa(contexto(3), carpeta.path() + QStringLiteral("/ajustes"), casa));
        QList<int> estados;
        for (const auto& p : programas) {
            EXPECT_TRUE(p->waitForFinished(60000));
            estados << p->exitCode();
        }
        std::sort(estados.begin(), estados.end());
        EXPECT_EQ(estados, (QList<int>{SYNC_HECHO, SYNC_EN_ESPERA}));
        // Before the centre posts, the earlier sets' rows only are marked.
        EXPECT_EQ(Caja(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC WHERE ACTUALIZADO_A_CENTRAL = 0")), QStringLiteral("5"));
        ASSERT_EQ(Modo4(), SYNC_HECHO) << Fallas();
        EXPECT_EQ(Central(QStringLiteral("SELECT count(*) FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT' AND SECUENCIA_INGRESO IS NOT NULL")),
                  QString::number(5 * (vez + 1)));
    }
}

// A sale counted and posted, then cancelled at the till: the cancellation waits for the till's next
// count, which gives the money back (its reported cash lowered by the sale's), and both reach the
// centre in one set: at every posted set the centre's counts equal the cash of its invoices still
// issued (the payments' breakdown), and the stock comes back with the refund.
TEST_F(SyncFinDia, SyncFinDia_una_venta_anulada_tras_su_cuadre_viaja_con_el_cuadre_que_la_devuelve)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    // A cancelled invoice's goods come back at the centre by its entry movement type.
    ASSERT_TRUE(bd.superusuario(QStringLiteral("UPDATE FA_PARAMETRO SET TMOV_ENT_ANUL_FACT = 'ENT' WHERE CODIGO_EMPRESA = 'FDT'")));
    // Count 1 of the fixture reports 56: the sales it took in are 4 (22.40) and 5 (33.60).
    ASSERT_TRUE(bd.superusuario(Venta(1, 4, QStringLiteral("P1"), 2) + Venta(2, 5, QStringLiteral("P1"), 3), bd.punto_venta()));
    const auto cuadran = [this] {
        return Central(QStringLiteral(
            "SELECT (SELECT coalesce(sum(EFECTIVO_REPORTADO), 0) FROM GN_PUNTO_VENTA_CUADRE WHERE CODIGO_EMPRESA = 'FDT')"
            " || ' = ' || (SELECT coalesce(sum(MONTO_EFECTIVO), 0) FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT'"
            " AND ESTADO_FACTURA = 'F')"));
    };
    // The centre's invoices, its stock and its counts.
    const auto ventas = [this] {
        return Central(QStringLiteral(
            "SELECT concat_ws(' | ', (SELECT string_agg(NUMERO_FACTURA || ESTADO_FACTURA, ' ' ORDER BY NUMERO_FACTURA)"
            " FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT'), (SELECT DISPONIBLE_UP FROM IN_UBICACION_PRODUCTO"
            " WHERE CODIGO_EMPRESA = 'FDT'), (SELECT count(*) FROM GN_PUNTO_VENTA_CUADRE WHERE CODIGO_EMPRESA = 'FDT'))"));
    };
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    ASSERT_EQ(Modo4(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(ventas(), QStringLiteral("4F 5F | 95.00000 | 1"));
    EXPECT_EQ(cuadran(), QStringLiteral("56.0000 = 56.0000"));

    // Sale 4 cancelled at the till (as pv_anula_factura leaves it); an end of day before the next
    // count carries nothing of it.
    ASSERT_TRUE(bd.superusuario(QStringLiteral("SET session_replication_role = replica;"
                                               "UPDATE PV_FACTURA_ENC SET ESTADO_FACTURA = 'X', USUARIO_CANCELO = 'cajero',"
                                               " FECHA_CANCELO = localtimestamp(0), ACTUALIZADO_A_CENTRAL = 0"
                                               " WHERE SECUENCIA_INGRESO = 1;"
                                               "RESET session_replication_role;"),
                                bd.punto_venta()));
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    ASSERT_EQ(Modo4(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(ventas(), QStringLiteral("4F 5F | 95.00000 | 1"));
    EXPECT_EQ(cuadran(), QStringLiteral("56.0000 = 56.0000"));

    // The till's count 2 takes the cancellation in and gives its 22.40 back; the next set carries
    // both, and the centre posts both.
    ASSERT_TRUE(bd.superusuario(QStringLiteral("SET session_replication_role = replica;"
                                               "UPDATE PV_FACTURA_ENC SET CORRELATIVO_CUADRE_ANUL = 2 WHERE SECUENCIA_INGRESO = 1;"
                                               "INSERT INTO PV_PUNTO_VENTA_CUADRE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA,"
                                               " CODIGO_MONEDA, CORRELATIVO_CUADRE, EFECTIVO_REPORTADO, EFECTIVO_FISICO,"
                                               " USUARIO_LIQUIDACION, FECHA_LIQUIDACION)"
                                               " VALUES ('FDT', 'S1', 'P1', 'GTQ', 2, -22.40, 0, 'cajero', localtimestamp(0));"
                                               "RESET session_replication_role;"),
                                bd.punto_venta()));
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    ASSERT_EQ(Modo4(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(ventas(), QStringLiteral("4X 5F | 97.00000 | 2"));
    EXPECT_EQ(cuadran(), QStringLiteral("33.6000 = 33.6000"));
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(Caja(QStringLiteral("SELECT string_agg(ACTUALIZADO_A_CENTRAL::text, '' ORDER BY SECUENCIA_INGRESO) FROM PV_FACTURA_ENC")),
              QStringLiteral("11"));
}

// Whoever can write where the centre answers (every till's FTP login, every user of the shared
// folder) takes a waiting set away and leaves an answer of his own: "posted" unsigned, "posted"
// signed with a secret that is not the till's, "set aside" unsigned. The till's database finds that
// none verifies: the till says so in its log, marks nothing, keeps its copy and sends it again (a
// forged "set aside" does no more); the centre posts it, and its own answer marks the rows.
TEST_P(SyncFinDiaTransporte, SyncFinDia_una_respuesta_falsa_no_borra_el_dia)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    ASSERT_TRUE(bd.superusuario(Venta(1, 4, QStringLiteral("P1"), 2), bd.punto_venta()));
    const auto marca = [this] { return Caja(QStringLiteral("SELECT ACTUALIZADO_A_CENTRAL FROM PV_FACTURA_ENC")); };
    const QString antes = Estado_central();
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    const QStringList guardados = Guardados(caja());
    ASSERT_EQ(guardados.size(), 1);
    const QString id = QDir(guardados.first()).dirName();
    const struct {
        const char* nombre;
        bool registrado;
        bool firmada;
    } falsas[] = {{"registrado sin firma", true, false}, {"registrado con otra clave", true, true}, {"apartado sin firma", false, false}};
    for (const auto& f : falsas) {
        SCOPED_TRACE(f.nombre);
        for (const QString& n : Nombres_fin_dia(QStringLiteral("CAJA1")))
            QFile::remove(entrega() + n);
        Acuse_fin a;
        a.id = id;
        a.maquina = QStringLiteral("CAJA1");
        a.registrado = f.registrado;
        a.motivo = QStringLiteral("falso");
        a.fecha = QDateTime::currentDateTimeUtc();
        if (f.firmada)
            Firma_centro(a, QString(64, QLatin1Char('7')));
        ASSERT_TRUE(Escribe_acuse(entrega() + Nombre_acuse(QStringLiteral("CAJA1")), a, nullptr));
        QString bitacora;
        EXPECT_EQ(Modo3(bitacora), SYNC_EN_ESPERA) << Fallas();
        EXPECT_TRUE(bitacora.contains(QStringLiteral("La respuesta de la central sobre el fin de día ") + id
                                      + QStringLiteral(" no lleva una firma válida de la central; no se toma en cuenta")))
            << bitacora.toStdString();
        EXPECT_TRUE(Fallas().find("aún no ha sido registrado por la central; se envía de nuevo") != std::string::npos) << Fallas();
        EXPECT_EQ(Guardados(caja()), guardados);
        EXPECT_EQ(marca(), QStringLiteral("0"));
        EXPECT_TRUE(QFile::exists(entrega() + QStringLiteral("CAJA1_FIN_DIA.Qev")));
        EXPECT_EQ(Estado_central(), antes);
    }
    ASSERT_EQ(Modo4(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(Estado_central(), QStringLiteral("4F | 98.00000 | 2 | 1 | 5"));
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(marca(), QStringLiteral("1"));
    EXPECT_FALSE(Guardados(caja()).contains(guardados.first()));
}

// Whoever can write the till's processing folder alters the kept copy of a waiting set (a line's
// amount made 0.01), makes its manifest's digests match and puts it where the centre takes it: the
// centre sets it aside (only the till's secret could sign that manifest). The till then sends its
// set again under the manifest its database recorded, never one of the folder's: the altered copy
// does not match it, is set aside as damaged, and its rows, never marked, go in a new set, which the
// centre posts as the till sold them.
TEST_P(SyncFinDiaTransporte, SyncFinDia_una_copia_guardada_alterada_no_se_registra)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    ASSERT_TRUE(bd.superusuario(Venta(1, 4, QStringLiteral("P1"), 2), bd.punto_venta()));
    const QString antes = Estado_central();
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    const QStringList guardados = Guardados(caja());
    ASSERT_EQ(guardados.size(), 1);
    const QString g = guardados.first(), id = QDir(g).dirName();
    const QString det = QStringLiteral("CAJA1_TM_FA_FACTURA_DET.Qev"), manifiesto = QStringLiteral("CAJA1_FIN_DIA.Qev");
    QFile f(g + det);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray b = f.readAll();
    f.close();
    ASSERT_TRUE(b.endsWith('\n'));
    b.truncate(b.lastIndexOf(',', b.size() - 2) + 1);
    b += "0.01\n";
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
    f.close();
    Manifiesto m;
    ASSERT_TRUE(Lee_manifiesto(g + manifiesto, m, nullptr));
    for (Archivo_set& a : m.archivos)
        if (a.tabla == QLatin1String("TM_FA_FACTURA_DET"))
            a.sha256 = Resumen_archivo(g + det, &a.bytes);
    ASSERT_TRUE(Escribe_manifiesto(g + manifiesto, m, nullptr));
    for (const QString& n : Nombres_fin_dia(QStringLiteral("CAJA1"))) {
        QFile::remove(entrega() + n);
        ASSERT_TRUE(QFile::copy(g + n, entrega() + n)) << n.toStdString();
    }

    EXPECT_EQ(Modo4(), SYNC_FALLA);
    EXPECT_TRUE(Fallas().find("no coincide con su firma") != std::string::npos) << Fallas();
    EXPECT_EQ(Estado_central(), antes);
    ASSERT_EQ(Apartados(centro()), QStringList{id});

    EXPECT_EQ(Modo3(), SYNC_FALLA);
    EXPECT_TRUE(Fallas().find("El fin de día " + id.toStdString() + " guardado en ") != std::string::npos) << Fallas();
    EXPECT_TRUE(fallas.join(QLatin1Char('\n')).contains(QStringLiteral("está dañado (") + Mensaje_resumen(det))) << Fallas();
    EXPECT_TRUE(QDir(caja() + QStringLiteral("enviados/danado-") + id).exists());
    Manifiesto nuevo;
    ASSERT_TRUE(Lee_manifiesto(entrega() + manifiesto, nuevo, nullptr));
    EXPECT_NE(nuevo.id, id);
    ASSERT_EQ(Modo4(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(Estado_central(), QStringLiteral("4F | 98.00000 | 2 | 1 | 5"));
    EXPECT_EQ(Central(QStringLiteral("SELECT string_agg(MONTO_TOTAL::text, ' ') FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT'")),
              QStringLiteral("22.4000"));
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(Caja(QStringLiteral("SELECT ACTUALIZADO_A_CENTRAL FROM PV_FACTURA_ENC")), QStringLiteral("1"));
}

// A till database made again from a backup older than the set that was waiting (a restore): the
// centre posts that set (the lost database's sale 4) and answers; the rebuilt database did not make
// that set, so the answer marks nothing of it, though its own sale 5 has the same till sequence 1.
// Sale 5 travels in the next set and sale 6 the night after: over three nights the centre sold
// 4, 5 and 6, its stock 97.
TEST_P(SyncFinDiaTransporte, SyncFinDia_una_caja_restaurada_no_marca_lo_que_no_envio)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    // Night 0: the till's count 1 posted and marked.
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
        ASSERT_EQ(Modo4(), SYNC_HECHO) << Fallas();
    }
    // The backup, taken then: the till as it was before sale 4, its secret with it.
    const Base_aparte aparte(bd.punto_venta() + QStringLiteral("_respaldo"));
    ASSERT_TRUE(aparte.hecha);
    const QString& respaldo = aparte.nombre;
    ASSERT_TRUE(bd.superusuario(QString::fromUtf8(CAJA)
                                    + QStringLiteral("INSERT INTO PV_SINCRONIZACION_CLAVE (CLAVE) VALUES (decode('%1', 'hex'));"
                                                     "SET session_replication_role = replica;"
                                                     "UPDATE PV_PUNTO_VENTA_CUADRE SET ACTUALIZADO_A_CENTRAL = 1;"
                                                     "RESET session_replication_role")
                                          .arg(clave),
                                respaldo));
    const auto marcas = [&bd, respaldo] {
        return bd.valorSuperusuario(
            QStringLiteral("SELECT string_agg(NUMERO_FACTURA || ':' || ACTUALIZADO_A_CENTRAL, ' ' ORDER BY NUMERO_FACTURA) FROM PV_FACTURA_ENC"),
            respaldo);
    };

    // Night 1: sale 4 sent; its set waits where the centre takes it when the till's disk dies.
    ASSERT_TRUE(bd.superusuario(Venta(1, 4, QStringLiteral("P1"), 1), bd.punto_venta()));
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    // The till database restored from the backup: the synchroniser's service names it now.
    QFile servicios(servicios_.path() + QStringLiteral("/pg_service.conf"));
    ASSERT_TRUE(servicios.open(QIODevice::WriteOnly | QIODevice::Truncate));
    servicios.write(QStringLiteral("[central]\nhost=%1\ndbname=%2\n[caja]\nhost=%1\ndbname=%3\n")
                        .arg(bd.host(), bd.central(), respaldo)
                        .toUtf8());
    servicios.close();
    ASSERT_NE(bd.valorSuperusuario(QStringLiteral("SELECT pv_instancia_caja()"), respaldo),
              Caja(QStringLiteral("SELECT pv_instancia_caja()")));
    // Night 2: the rebuilt till sells 5 under the same sequence 1.
    ASSERT_TRUE(bd.superusuario(Venta(1, 5, QStringLiteral("P1"), 1), respaldo));
    ASSERT_EQ(Modo4(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(Estado_central(), QStringLiteral("4F | 99.00000 | 2 | 1 | 5"));
    QString bitacora;
    ASSERT_EQ(Modo3(bitacora), SYNC_HECHO) << Fallas();
    EXPECT_TRUE(bitacora.contains(QStringLiteral("no lo generó esta base de datos de la caja"))) << bitacora.toStdString();
    EXPECT_EQ(marcas(), QStringLiteral("5:0"));
    ASSERT_EQ(Modo4(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(Estado_central(), QStringLiteral("4F 5F | 98.00000 | 3 | 1 | 5"));
    // Night 3.
    ASSERT_TRUE(bd.superusuario(Venta(2, 6, QStringLiteral("P1"), 1), respaldo));
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(marcas(), QStringLiteral("5:1 6:0"));
    ASSERT_EQ(Modo4(), SYNC_HECHO) << Fallas();
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(marcas(), QStringLiteral("5:1 6:1"));
    EXPECT_EQ(Estado_central(), QStringLiteral("4F 5F 6F | 97.00000 | 4 | 1 | 5"));
}

// A sale cancelled at the till before it ever travelled keeps its legal number: it reaches the centre
// cancelled, never lost, and its goods never leave the centre's stock. Cancelled before the day's
// count, it travels in that count's set beside the 29 sold; cancelled after the count, it waits for
// the next count, which takes its cancellation in, as any cancellation does, while the 29 are posted.
TEST_F(SyncFinDia, SyncFinDia_una_venta_anulada_antes_de_viajar_llega_anulada)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    // The centre's sales (sold and cancelled, the numbers of those cancelled) and its stock.
    const auto central = [this] {
        return Central(QStringLiteral(
            "SELECT count(*) FILTER (WHERE ESTADO_FACTURA = 'F') || 'F ' || count(*) FILTER (WHERE ESTADO_FACTURA = 'X') || 'X '"
            " || coalesce(string_agg(NUMERO_FACTURA::text, ',' ORDER BY NUMERO_FACTURA) FILTER (WHERE ESTADO_FACTURA = 'X'), '-')"
            " || ' | ' || (SELECT DISPONIBLE_UP FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'FDT')"
            " FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT'"));
    };
    const auto por_enviar = [this] {
        return Caja(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC WHERE ACTUALIZADO_A_CENTRAL = 0"));
    };
    // 30 sales (sequences from `primera`, numbers from `primera` + 9) of one unit each, not counted.
    const auto dia = [&](int primera) {
        QString sql;
        for (int i = 0; i < 30; ++i)
            sql += Venta(primera + i, primera + 9 + i, QStringLiteral("P1"), 1, false);
        return bd.superusuario(sql, bd.punto_venta());
    };
    // The sale of sequence `secuencia` cancelled at the till, as pv_anula_factura leaves it.
    const auto anula = [&](int secuencia) {
        return bd.superusuario(QStringLiteral("SET session_replication_role = replica;"
                                              "UPDATE PV_FACTURA_ENC SET ESTADO_FACTURA = 'X', USUARIO_CANCELO = 'cajero',"
                                              " FECHA_CANCELO = localtimestamp(0) WHERE SECUENCIA_INGRESO = %1;"
                                              "RESET session_replication_role;")
                                   .arg(secuencia),
                               bd.punto_venta());
    };
    // The till's count `n`, stamping what it takes in (as pv_confirma_cuadre does).
    const auto cuadre = [&](int n) {
        return bd.superusuario(QStringLiteral("SET session_replication_role = replica;"
                                              "UPDATE PV_FACTURA_ENC SET CORRELATIVO_CUADRE = coalesce(CORRELATIVO_CUADRE, %1),"
                                              " CORRELATIVO_CUADRE_ANUL = CASE WHEN ESTADO_FACTURA = 'X' THEN"
                                              " coalesce(CORRELATIVO_CUADRE_ANUL, %1) END"
                                              " WHERE CORRELATIVO_CUADRE IS NULL OR (ESTADO_FACTURA = 'X' AND CORRELATIVO_CUADRE_ANUL IS NULL);"
                                              "INSERT INTO PV_PUNTO_VENTA_CUADRE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA,"
                                              " CODIGO_MONEDA, CORRELATIVO_CUADRE, EFECTIVO_REPORTADO, EFECTIVO_FISICO,"
                                              " USUARIO_LIQUIDACION, FECHA_LIQUIDACION)"
                                              " VALUES ('FDT', 'S1', 'P1', 'GTQ', %1, 0, 0, 'cajero', localtimestamp(0));"
                                              "RESET session_replication_role;")
                                   .arg(n),
                               bd.punto_venta());
    };
    // A night: the set sent and posted, then the till's answer read (its rows marked) and the next
    // set, of what is left, sent and posted.
    const auto noche = [&] {
        for (int vez = 0; vez < 2; ++vez) {
            ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
            ASSERT_EQ(Modo4(), SYNC_HECHO) << Fallas();
        }
    };

    // Day 1: sale 16 cancelled before the count.
    ASSERT_TRUE(dia(1));
    ASSERT_TRUE(anula(7));
    ASSERT_TRUE(cuadre(2));
    noche();
    EXPECT_EQ(central(), QStringLiteral("29F 1X 16 | 71.00000"));
    EXPECT_EQ(por_enviar(), QStringLiteral("0"));

    // Day 2: sale 46 cancelled after the count: the 29 posted, 46 waits for the next count.
    ASSERT_TRUE(dia(31));
    ASSERT_TRUE(cuadre(3));
    ASSERT_TRUE(anula(37));
    noche();
    EXPECT_EQ(central(), QStringLiteral("58F 1X 16 | 42.00000"));
    EXPECT_EQ(por_enviar(), QStringLiteral("1"));
    ASSERT_TRUE(cuadre(4));
    noche();
    EXPECT_EQ(central(), QStringLiteral("58F 2X 16,46 | 42.00000"));
    EXPECT_EQ(por_enviar(), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Transporte, SyncFinDiaTransporte, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "FTP" : "carpeta"; });

// A till whose secret was replaced: the centre, which still knows the old one, sets its set aside
// (also the same set sent again, signed with the new secret) until an administrator registers the
// new one there; the till's next run sends it again and the centre posts it, nothing lost.
TEST_F(SyncFinDia, SyncFinDia_una_clave_nueva_registra_cuando_la_central_la_conoce)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    ASSERT_TRUE(bd.superusuario(Venta(1, 4, QStringLiteral("P1"), 2), bd.punto_venta()));
    const QString nueva = Caja(QStringLiteral("SELECT pv_clave_fin_dia_nueva()"));
    ASSERT_EQ(nueva.size(), 64);
    ASSERT_NE(nueva, clave);
    const QString antes = Estado_central();
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(Modo4(), SYNC_FALLA);
        EXPECT_TRUE(Fallas().find("no coincide con su firma") != std::string::npos) << Fallas();
        EXPECT_EQ(Estado_central(), antes);
        EXPECT_EQ(Modo3(), SYNC_EN_ESPERA) << Fallas();
    }
    ASSERT_TRUE(Registra_clave_central(QStringLiteral("caja1"), nueva));
    ASSERT_EQ(Modo4(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(Central(QStringLiteral("SELECT string_agg(NUMERO_FACTURA || ESTADO_FACTURA, ' ') FROM FA_FACTURA_ENC"
                                     " WHERE CODIGO_EMPRESA = 'FDT'")),
              QStringLiteral("4F"));
    ASSERT_TRUE(bd.superusuario(Venta(2, 5, QStringLiteral("P1"), 1), bd.punto_venta()));
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(Caja(QStringLiteral("SELECT ACTUALIZADO_A_CENTRAL FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1")),
              QStringLiteral("1"));

    // A machine whose secret the centre does not have: set aside, saying so.
    ASSERT_TRUE(bd.superusuario(QStringLiteral("DELETE FROM GN_SINCRONIZACION_CLAVE WHERE NOMBRE_PC = 'CAJA1'")));
    EXPECT_EQ(Modo4(), SYNC_FALLA);
    EXPECT_TRUE(Fallas().find("La central no tiene la clave de fin de día de la máquina CAJA1") != std::string::npos) << Fallas();
}

// A set whose id is no UUID (its manifest signed all the same) is set aside at once, under a name
// of the centre's own (the id never names a folder), never tried again; the till's own copy is
// then sent again and posted.
TEST_F(SyncFinDia, SyncFinDia_un_lote_sin_uuid_se_aparta)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    ASSERT_TRUE(bd.superusuario(Venta(1, 4, QStringLiteral("P1"), 2), bd.punto_venta()));
    const QString raiz = carpeta.path() + QLatin1Char('/');
    const QString antes = Estado_central();
    ASSERT_EQ(Modo3(), SYNC_HECHO) << Fallas();
    Refirma(raiz + QStringLiteral("CAJA1_FIN_DIA.Qev"), [](Manifiesto& m) { m.id = QStringLiteral("../fuera"); });
    EXPECT_EQ(Modo4(), SYNC_FALLA);
    EXPECT_TRUE(Fallas().find("El lote ../fuera de CAJA1 no tiene por identificador un UUID") != std::string::npos) << Fallas();
    EXPECT_EQ(Estado_central(), antes);
    const QStringList apartados = Apartados(raiz);
    ASSERT_EQ(apartados.size(), 1);
    EXPECT_TRUE(apartados.first().startsWith(QStringLiteral("CAJA1-"))) << apartados.first().toStdString();
    EXPECT_FALSE(QDir(raiz + QStringLiteral("fuera")).exists());
    EXPECT_FALSE(Lote_en(raiz));
    // Not tried again by the centre; the till sends its own copy, which is posted.
    EXPECT_EQ(Modo4(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(Modo3(), SYNC_EN_ESPERA) << Fallas();
    ASSERT_EQ(Modo4(), SYNC_HECHO) << Fallas();
    EXPECT_EQ(Central(QStringLiteral("SELECT string_agg(NUMERO_FACTURA || ESTADO_FACTURA, ' ') FROM FA_FACTURA_ENC"
                                     " WHERE CODIGO_EMPRESA = 'FDT'")),
              QStringLiteral("4F"));
}

} // namespace

} // namespace prueba_Fin_dia
