// The end of day end to end, over the processing folder: a till's counted sales and count written
// by mode 3 and posted by mode 4 into the central database; both runs again changing nothing; a
// set delivered twice discarded; a damaged set and one of another till set aside with the next
// set still posted.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Ejecucion_sync.h"
#include "SyncPdv_FD.h"
#include "SyncSrv_FD.h"
#include "Tablas_fin_dia.h"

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

// A counted sale of the till: sequence, number, point and units of PP reserved in B1/U1 (the
// till's own saves are not under test here: its triggers are off while these rows go in).
QString Venta(int secuencia, int numero, const QString& punto, int cantidad)
{
    return QStringLiteral(
               "SET session_replication_role = replica;"
               "INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA,"
               " FECHA_FACTURA, ESTADO_FACTURA, CODIGO_SERIE, NUMERO_FACTURA, PORCENTAJE_IVA, NIT_CLIENTE, CODIGO_VENDEDOR,"
               " CODIGO_MONEDA, MONTO_EFECTIVO, MONTO_TOTAL, USUARIO_AUTORIZACION, FECHA_AUTORIZACION, CORRELATIVO_CUADRE)"
               " VALUES ('FDT', 'S1', %1, '%3', current_date, 'F', 'PV', %2, 12, 'CF', 'V1', 'GTQ', 11.2 * %4, 11.2 * %4,"
               " 'cajero', localtimestamp(0), 1);"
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
        .arg(cantidad);
}

const char* CAJA =
    "SET session_replication_role = replica;"
    "INSERT INTO PV_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,"
    " NUMERO_ACT, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO) VALUES ('FDT', 'S1', 'PV', 1, 1, 1000, 5, 'AUT-FDT-1', 'A');"
    "INSERT INTO PV_PUNTO_VENTA_CUADRE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA,"
    " CORRELATIVO_CUADRE, EFECTIVO_REPORTADO, EFECTIVO_FISICO, USUARIO_LIQUIDACION, FECHA_LIQUIDACION)"
    " VALUES ('FDT', 'S1', 'P1', 'GTQ', 1, 56, 56, 'cajero', localtimestamp(0));"
    "RESET session_replication_role;";

class SyncFinDia : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fresh databases for each test: the sets of one test never meet the other's.
        BaseDatosPrueba::descarta();
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        ASSERT_TRUE(carpeta.isValid() && servicios.isValid());
        QFile archivo(servicios.path() + QStringLiteral("/pg_service.conf"));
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
    }

    Contexto_sync contexto(int modo, const QString& maquina = QStringLiteral("CAJA1")) const
    {
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        Contexto_sync c;
        c.modo = modo;
        c.par.dsn = modo == 3 ? QStringLiteral("caja") : QStringLiteral("central");
        c.par.usr_name = bd.administrador();
        c.par.path_ref = carpeta.path() + QLatin1Char('/');
        c.contrasena = bd.contrasenaAdministrador();
        c.bitacora = false;
        c.maquina = maquina;
        return c;
    }

    Estado_sync Modo3(const QString& maquina = QStringLiteral("CAJA1"))
    {
        Corrida_sync corrida;
        Procesa_Pdv_FD(contexto(3, maquina), corrida);
        fallas = corrida.fallas();
        return corrida.estado();
    }
    Estado_sync Modo4()
    {
        Corrida_sync corrida;
        Procesa_Srv_FD(contexto(4), corrida);
        fallas = corrida.fallas();
        return corrida.estado();
    }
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

    QTemporaryDir carpeta;
    QTemporaryDir servicios;
    QStringList fallas;
};

TEST_F(SyncFinDia, SyncFinDia_los_modos_3_y_4_registran_una_vez)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    ASSERT_TRUE(bd.superusuario(Venta(1, 4, QStringLiteral("P1"), 2) + Venta(2, 5, QStringLiteral("P1"), 3), bd.punto_venta()));

    ASSERT_EQ(Modo3(), SYNC_HECHO) << fallas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Caja(QStringLiteral("SELECT string_agg(ACTUALIZADO_A_CENTRAL::text, '') FROM PV_FACTURA_ENC")), QStringLiteral("11"));
    EXPECT_EQ(Caja(QStringLiteral("SELECT ACTUALIZADO_A_CENTRAL FROM PV_PUNTO_VENTA_CUADRE")), QStringLiteral("1"));
    // A second run before the centre took the first set sends nothing new.
    ASSERT_TRUE(bd.superusuario(Venta(3, 6, QStringLiteral("P1"), 1), bd.punto_venta()));
    EXPECT_EQ(Modo3(), SYNC_HECHO);
    EXPECT_EQ(Caja(QStringLiteral("SELECT ACTUALIZADO_A_CENTRAL FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 3")),
              QStringLiteral("0"));

    ASSERT_EQ(Modo4(), SYNC_HECHO) << fallas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Estado_central(), QStringLiteral("4F 5F | 95.00000 | 3 | 1 | 5"));
    const QString procesados = carpeta.path() + QStringLiteral("/procesados/") + QDate::currentDate().toString(Qt::ISODate)
        + QLatin1Char('/');
    EXPECT_TRUE(QFile::exists(procesados + QStringLiteral("CAJA1_FIN_DIA.Qev")));
    EXPECT_FALSE(QFile::exists(carpeta.path() + QStringLiteral("/CAJA1_FIN_DIA.Qev")));

    // The next day's set takes the sale left waiting; the same set delivered again is discarded.
    ASSERT_EQ(Modo3(), SYNC_HECHO);
    ASSERT_EQ(Modo4(), SYNC_HECHO) << fallas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Estado_central(), QStringLiteral("4F 5F 6F | 94.00000 | 4 | 1 | 5"));
    for (const QString& n : Nombres_fin_dia(QStringLiteral("CAJA1")))
        ASSERT_TRUE(QFile::copy(procesados + n, carpeta.path() + QLatin1Char('/') + n));
    ASSERT_EQ(Modo4(), SYNC_HECHO);
    EXPECT_EQ(Estado_central(), QStringLiteral("4F 5F 6F | 94.00000 | 4 | 1 | 5"));
    EXPECT_EQ(Central(QStringLiteral("SELECT count(*) FROM GN_SINCRONIZACION_LOTE")), QStringLiteral("2"));
}

// Sets the centre must not post: each set aside in rechazados/ with its message, status 2, while
// a sound set of the same run is posted.
TEST_F(SyncFinDia, SyncFinDia_los_lotes_danados_o_ajenos_se_apartan)
{
    struct Caso {
        const char* nombre;
        std::function<void(const QString& carpeta)> dana;
        const char* mensaje;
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
         "no coincide con su resumen"},
        {"filas de otra caja",
         [](const QString&) {}, "que no es un punto de venta activo de esa máquina"},
    };
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    int secuencia = 10;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString antes = Estado_central();
        const bool ajena = std::string(caso.nombre) == "filas de otra caja";
        ASSERT_TRUE(bd.superusuario(Venta(secuencia, secuencia, ajena ? QStringLiteral("P9") : QStringLiteral("P1"), 1),
                                    bd.punto_venta()));
        ++secuencia;
        ASSERT_EQ(Modo3(), SYNC_HECHO);
        caso.dana(carpeta.path() + QLatin1Char('/'));
        EXPECT_EQ(Modo4(), SYNC_FALLA);
        EXPECT_TRUE(fallas.join(QLatin1Char('\n')).contains(QString::fromUtf8(caso.mensaje)))
            << fallas.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Estado_central(), antes);
        EXPECT_TRUE(QFile::exists(carpeta.path() + QStringLiteral("/rechazados/CAJA1_FIN_DIA.Qev")));
        EXPECT_FALSE(QFile::exists(carpeta.path() + QStringLiteral("/CAJA1_FIN_DIA.Qev")));
    }
}

} // namespace
