// The report files of the kardex, the inventory value and the sales statistics printed by their own
// windows on a read-only standby, as a reporting machine does, and on its primary: each window's
// print rendered by the report layer on both, the same pages on both; and the product inquiry's
// window, every tab, the same on both. Run by replica_lectura.sh, which makes the primary with the
// demo rows and the standby, and names them in the environment; not a test of its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QFile>
#include <QMap>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>
#include <iostream>
#include <memory>

#include "Caja_fecha.h"
#include "Conexion.h"
#include "Configuracion_ini.h"
#include "Configuracion_usuario.h"
#include "Ventanas_programa.h"
#include "conPRODUCTO.h"
#include "Estadisticas_FA.h"
#include "Grid.h"
#include "Manejo_SQL.h"
#include "Pila_valores.h"
#include "Reporte_documento.h"
#include "Reportes_IN.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "pcrRESUMEN_VTA.h"

namespace prueba_Replica_reportes {

namespace {

QString Entorno(const char* nombre)
{
    return qEnvironmentVariable(nombre);
}

// One window's print: the window as the program opens it, what is chosen on it, and the reports
// the print shows (a window may print two).
struct Caso {
    QString nombre;
    std::function<Forma_reporte*()> abre;
    std::function<void(Forma_reporte&)> elige;
    int reportes = 1;
};

// A window of a mode, as the main window opens it (the mode on the value stack).
template <class Forma>
std::function<Forma_reporte*()> De_modo(int modo)
{
    return [modo] {
        Apila_valor(modo);
        return new Forma;
    };
}

template <class Forma>
std::function<Forma_reporte*()> Ventana()
{
    return [] { return new Forma; };
}

void Marca(Forma_reporte& f, const char* nombre)
{
    if (auto* o = f.findChild<QRadioButton*>(QString::fromLatin1(nombre)))
        o->setChecked(true);
}

// The demo's sales are of the last two months and its stock movements of the last year: every
// window prints from a year back to today (a window with one date, to today).
void Periodo(Forma_reporte& f)
{
    const QDate hoy = QDate::currentDate();
    for (const char* inicial : {"FECHAI", "FEC_INI"})
        if (Caja_fecha* c = f.fecha(QString::fromLatin1(inicial)))
            c->setDate(hoy.addDays(-365));
    for (const char* final_ : {"FECHAF", "FEC_FIN"})
        if (Caja_fecha* c = f.fecha(QString::fromLatin1(final_)))
            c->setDate(hoy);
}

const QList<Caso>& Casos()
{
    static const QList<Caso> casos = {
        {QStringLiteral("IN_Kardex"), Ventana<repKARDEX>(), {}},
        {QStringLiteral("IN_Kardex, con productos sin movimiento"), Ventana<repKARDEX>(),
         [](Forma_reporte& f) { f.casilla(QStringLiteral("MOVS"))->setChecked(true); }},
        {QStringLiteral("IN_Valor_inv"), Ventana<repVALOR_INV>(), {}},
        {QStringLiteral("FA_Resumen_venta"), Ventana<pcrRESUMEN_VTA>(), {}},
        {QStringLiteral("FA_Venta_SF por sucursales"), De_modo<pcrVENTA_SF>(1), {}},
        {QStringLiteral("FA_Venta_SF por familias"), De_modo<pcrVENTA_SF>(1),
         [](Forma_reporte& f) { Marca(f, "optFAMILIAS"); }},
        {QStringLiteral("FA_Venta_Evolucion por marcas"), De_modo<pcrVENTA_SF>(2),
         [](Forma_reporte& f) { Marca(f, "optMARCAS"); }},
        {QStringLiteral("FA_Venta_Comparativo por sucursales"), De_modo<pcrVENTA_SF>(3), {}},
        {QStringLiteral("FA_Venta_Genero"), De_modo<pcrVENTA_FP>(1), {}},
        {QStringLiteral("FA_Venta_Mejores"), De_modo<pcrVENTA_FP>(2), {}},
        {QStringLiteral("FA_Existencia_venta"), De_modo<pcrVENTA_FP>(3), {}},
        {QStringLiteral("FA_Venta_Desglose y FA_Voucher"), Ventana<pcrDESGLOSE>(), {}, 2},
        {QStringLiteral("FA_Venta_Margen"), Ventana<pcrMARGEN_UTILIDAD>(), {}},
        {QStringLiteral("FA_Comision_Resumen"), Ventana<pcrCOMISION>(), {}},
        {QStringLiteral("FA_Comision_Detalle"), Ventana<pcrCOMISION>(), [](Forma_reporte& f) { Marca(f, "optDETALLE"); }},
        {QStringLiteral("FA_Descuadre_Venta"), Ventana<pcrDESCUADRES>(), {}},
    };
    return casos;
}

class ReplicaReportes : public ::testing::Test {
protected:
    ServiciosPrueba ventana;

    void SetUp() override
    {
        if (Entorno("QEV_REPLICA_SERVICIOS").isEmpty())
            GTEST_SKIP() << "run by replica_lectura.sh";
        sesion().reinicia();
        guion().limpia();
        Almacen_usuario()->clear();
        qputenv("PGSERVICEFILE", Entorno("QEV_REPLICA_SERVICIOS").toLocal8Bit());
        Ruta_reportes() = Entorno("QEV_SOURCE_DIR") + QStringLiteral("/reports/");
        ventana.empresa = QStringLiteral("TLE");
        ventana.sucursal = QStringLiteral("CEN");
        formaPrincipal() = &ventana;
    }
    void TearDown() override
    {
        formaPrincipal() = nullptr;
        sesion().reinicia();
        guion().limpia();
    }

    // Logs in as the demo's reporting user (ADM, COS of TLE) through the service, as the programs
    // do, and says whether the server it reached is a standby.
    static void Entra(const QString& servicio, bool espera)
    {
        QFile archivo(Entorno("QEV_REPLICA_CLAVE"));
        ASSERT_TRUE(archivo.open(QIODevice::ReadOnly)) << archivo.fileName().toStdString();
        const QString clave = QString::fromUtf8(archivo.readAll()).trimmed();
        guion().limpia();
        sesion().dsn = servicio;
        ASSERT_TRUE(Abre_conexion(QStringLiteral("beto"), clave)) << guion().textos().join(u'\n').toStdString();
        ASSERT_EQ(Sentencia_ligada{QStringLiteral("SELECT pg_is_in_recovery()")}.valor_unico(),
                  espera ? QStringLiteral("1") : QStringLiteral("0"))
            << servicio.toStdString();
    }

    // The window opened, its period and choices set, and printed to the preview: the text of each
    // report it showed. A failure when the user was told anything (a refused statement, a report
    // without rows) or a report did not show.
    static QStringList Imprime(const Caso& c)
    {
        guion().limpia();
        Forma_reporte* f = c.abre();
        f->show();
        QApplication::processEvents();
        Periodo(*f);
        if (c.elige)
            c.elige(*f);
        QApplication::processEvents();
        f->botonImprimir()->trigger();
        QApplication::processEvents();
        QStringList textos;
        EXPECT_TRUE(guion().mostrados.isEmpty()) << c.nombre.toStdString() << ": "
                                                 << guion().textos().join(u'\n').toStdString();
        EXPECT_EQ(guion().vistasPrevias.size(), c.reportes) << c.nombre.toStdString();
        const auto* ultimo = dynamic_cast<const Reporte_documento*>(guion().ultimaVista.get());
        EXPECT_TRUE(ultimo && ultimo->registros() > 0) << c.nombre.toStdString() << ": the report has no rows";
        for (const QString& pdf : std::as_const(guion().vistasPrevias)) {
            textos << Texto_pdf(pdf);
            EXPECT_FALSE(textos.last().trimmed().isEmpty()) << c.nombre.toStdString();
        }
        f->close();
        delete f;
        QApplication::processEvents();
        return textos;
    }
};

} // namespace

// Every window's print on the primary, then on the standby through the service a reporting machine
// has (the standby first, the primary after it, target_session_attrs=prefer-standby): the same
// pages, none refused, none empty.
TEST_F(ReplicaReportes, CadaReporteIgualEnLaReplica)
{
    QMap<QString, QStringList> primario;
    Entra(QStringLiteral("QEV_PRIMARIO"), false);
    if (HasFatalFailure())
        return;
    for (const Caso& c : Casos())
        primario.insert(c.nombre, Imprime(c));

    Entra(QStringLiteral("QEV_REPORTES"), true);
    if (HasFatalFailure())
        return;
    for (const Caso& c : Casos()) {
        const QStringList espera = Imprime(c);
        EXPECT_EQ(espera, primario.value(c.nombre)) << c.nombre.toStdString() << " differs on the standby";
        if (espera == primario.value(c.nombre) && !espera.isEmpty())
            std::cout << "replica_lectura: " << c.nombre.toStdString() << ": the same " << espera.join(QString()).count(u'\n')
                      << " lines on both\n";
    }
}

// The check above catches a report that writes (as one that fills a work table does): such a
// report prints on the primary and is refused on the standby.
TEST_F(ReplicaReportes, UnReporteQueEscribeFallaEnLaReplica)
{
    QTemporaryDir carpeta;
    QFile reporte(carpeta.filePath(QStringLiteral("Escribe.rpt")));
    ASSERT_TRUE(reporte.open(QIODevice::WriteOnly));
    // A transaction id is what every write takes first.
    reporte.write("<reporte><datos><tabla nombre=\"GN_EMPRESA\"/><consulta>SELECT CODIGO_EMPRESA, txid_current() AS T"
                  " FROM GN_EMPRESA WHERE {SELECCION}</consulta></datos>"
                  "<banda tipo=\"detalle\" alto=\"5\"><campo x=\"0\" y=\"0\" ancho=\"40\" alto=\"5\" columna=\"CODIGO_EMPRESA\"/>"
                  "</banda></reporte>");
    reporte.close();
    Ruta_reportes() = carpeta.path() + QLatin1Char('/');
    for (const auto& [servicio, espera] : {std::pair{QStringLiteral("QEV_PRIMARIO"), false},
                                          std::pair{QStringLiteral("QEV_REPORTES"), true}}) {
        Entra(servicio, espera);
        if (HasFatalFailure())
            return;
        guion().limpia();
        Forma_reporte::Imprime_filas({}, QStringLiteral("Escribe"), QString(), QStringLiteral("Escribe"));
        EXPECT_EQ(guion().vistasPrevias.size(), espera ? 0 : 1) << servicio.toStdString();
        EXPECT_EQ(guion().textos(TipoMensaje::Error).size(), espera ? 1 : 0)
            << servicio.toStdString() << ": " << guion().textos().join(u'\n').toStdString();
    }
}

// The product inquiry of a product with stock, prices and movements, every tab read (the authorised
// movements of the last year searched): on the standby it shows what it shows on the primary, and
// tells nothing.
TEST_F(ReplicaReportes, LaConsultaDeProductoIgualEnLaReplica)
{
    const auto consulta = [] {
        guion().limpia();
        Apila_valor(QStringLiteral("ARR001"));
        auto f = std::make_unique<conPRODUCTO>();
        f->show();
        QApplication::processEvents();
        f->fechaInicial()->setDate(QDate::currentDate().addDays(-365));
        f->fechaFinal()->setDate(QDate::currentDate());
        for (int i = 0; i < f->pestanasProducto()->count(); ++i) {
            f->pestanasProducto()->setCurrentIndex(i);
            QApplication::processEvents();
        }
        f->buscarMovimientos()->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
        EXPECT_GT(f->grid(QStringLiteral("BODEGA"))->filas(), 0);
        EXPECT_GT(f->grid(QStringLiteral("MOV_AUT"))->filas(), 0);
        // Every box and every grid's cells, by name.
        QStringList vista;
        for (const QLineEdit* c : f->findChildren<QLineEdit*>())
            if (!c->objectName().isEmpty())
                vista << c->objectName() + QLatin1Char('=') + c->text();
        for (const Grid* g : f->findChildren<Grid*>())
            for (int fila = 1; fila <= g->filas(); ++fila)
                for (int col = 1; col <= g->columnas(); ++col)
                    vista << QStringLiteral("%1[%2,%3]=%4").arg(g->objectName()).arg(fila).arg(col).arg(g->texto(col, fila));
        vista.sort();
        f->close();
        return vista;
    };
    Entra(QStringLiteral("QEV_PRIMARIO"), false);
    if (HasFatalFailure())
        return;
    const QStringList primario = consulta();
    Entra(QStringLiteral("QEV_REPORTES"), true);
    if (HasFatalFailure())
        return;
    const QStringList espera = consulta();
    EXPECT_EQ(espera, primario);
    std::cout << "replica_lectura: the product inquiry shows the same " << espera.size() << " values on both\n";
}

} // namespace prueba_Replica_reportes
