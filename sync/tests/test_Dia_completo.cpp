// A whole trading day of the demo company's central shop and its two tills, each on its own
// database, the centre's on a server of its own reached over TCP: the start of day by the
// synchroniser run as a process (the centre's set, each till's load), the centre's server stopped
// (its port refusing every connection, which the centre's end of day meets and says) while each
// till's cashier (a till user's login, no administrator) sells through its own sale form (cash with
// change, a card alone, a card and cash, a return voucher, a cancellation) and counts its drawer;
// each till's end of day (one over the shared folder, the other over FTP), the centre's server
// started again and its end of day. The centre then holds every till invoice once with its number,
// state and amounts, its stock moved by what the tills sold less what came back, its day summary,
// the sales lines its statistics read and its counts the tills' own; the same sets delivered again
// change nothing; a damaged set is set aside and the till's next run sends it again, nothing lost.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>

#include <libpq-fe.h>

#include <cmath>
#include <memory>

#include "Archivo_sync.h"
#include "BaseDatosPrueba.h"
#include "Forma_venta.h"
#include "Grid.h"
#include "Impresion_prueba.h"
#include "ListaRegistros.h"
#include "Manejo_Grid.h"
#include "Manejo_Listas.h"
#include "Mensajes.h"
#include "Pagos_documento.h"
#include "Programa_sync_prueba.h"
#include "Prueba_PV.h"
#include "PruebaRecorrido.h"
#include "Reserva_PV.h"
#include "RespuestasGuionadas.h"
#include "Servidor_FTP_prueba.h"
#include "Sesion.h"
#include "Tablas_fin_dia.h"
#include "Ventanas_programa.h"
#include "frmMenu_PV.h"
#include "parCUADRE_PV.h"
#include "selPV_FACTURA.h"

namespace prueba_Dia_completo {

namespace {

// How a sale is paid: cash with change, a card for the whole, a card and the rest in cash, a
// return voucher and the rest in cash; or issued and then cancelled.
enum class Pago { Efectivo, Tarjeta, Tarjeta_efectivo, Vale, Anulada };

struct Venta {
    Pago pago;
    QList<QPair<QString, int>> lineas;   // product (unit UNI) and units
};

// A product of the demo and where the central shop keeps it.
struct Producto {
    const char* codigo;
    const char* ubicacion;
};
const Producto Productos[] = {{"ARR001", "A-01"}, {"FRI001", "A-01"}, {"AGU001", "A-02"}};

// Invoices as the comparisons show them, at the centre and at the tills: series, number, state,
// cash, card and other payments, total.
const QString Facturas_texto = QStringLiteral(
    "string_agg(rtrim(CODIGO_SERIE) || NUMERO_FACTURA || ESTADO_FACTURA || ':' || trim_scale(MONTO_EFECTIVO) || '/'"
    " || trim_scale(MONTO_TC) || '/' || trim_scale(MONTO_OTROS) || '=' || trim_scale(MONTO_TOTAL), ' '"
    " ORDER BY CODIGO_SERIE, NUMERO_FACTURA)");
// Till counts likewise: point, currency, cash reported and counted, cards reported.
const QString Cuadres_texto = QStringLiteral(
    "string_agg(rtrim(CODIGO_PUNTO_VENTA) || rtrim(CODIGO_MONEDA) || ':' || trim_scale(EFECTIVO_REPORTADO) || '/'"
    " || trim_scale(EFECTIVO_FISICO) || '/' || trim_scale(TC_REPORTADO), ' '"
    " ORDER BY CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE)");

struct Caja {
    QString maquina;   // its computer
    QString base;      // its database
    QString servicios; // its libpq service file: QEV the central database, QEV_PV its own
    QString carpeta;   // its processing folder
    bool porFTP;
};

class DiaCompleto : public PruebaRecorrido {
protected:
    DiaCompleto() : PruebaRecorrido(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta")) {}

    void SetUp() override
    {
        PruebaRecorrido::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(carpeta.isValid());
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        // The second till's database, dropped at the end.
        const QString plantilla = qEnvironmentVariable("QEV_TEST_PLANTILLA_PV", QStringLiteral("qev_pv_plantilla"));
        segunda = bd.punto_venta() + QStringLiteral("_2");
        ASSERT_TRUE(bd.superusuario(QStringLiteral("CREATE DATABASE \"%1\" OWNER qev_owner TEMPLATE \"%2\"").arg(segunda, plantilla),
                                    QStringLiteral("postgres")));
        ASSERT_TRUE(bd.superusuario(QStringLiteral("GRANT CONNECT ON DATABASE \"%1\" TO qev_pv_usuarios, qev_administradores").arg(segunda),
                                    QStringLiteral("postgres")));
        // The tills' cashier: a till user's login only (no administrator), as QEV_PV's "Usuarios"
        // makes it; the synchroniser logs in as an administrator, as sincro does.
        cajero = bd.creaLogin(QStringLiteral("cajero"), {QStringLiteral("qev_pv_usuarios")}, CLAVE_CAJERO);
        ASSERT_FALSE(cajero.isEmpty());
        cajas = {{QStringLiteral("CAJA1-CENTRAL"), bd.punto_venta(), QString(), raiz() + QStringLiteral("caja1/"), false},
                 {QStringLiteral("CAJA2-CENTRAL"), segunda, QString(), raiz() + QStringLiteral("caja2/"), true}};
        for (Caja& c : cajas) {
            ASSERT_TRUE(QDir().mkpath(c.carpeta));
            c.servicios = c.carpeta + QStringLiteral("pg_service.conf");
            // What a till keeps of its own, set up once: its login as a cashier who may cancel with
            // a code, the counters of its vouchers and receipts.
            ASSERT_TRUE(bd.superusuario(
                QStringLiteral("TRUNCATE PV_USUARIO, PV_PARAMETRO_LOCAL, PV_FACTURA_ENC, PV_VALE_DEV_ENC CASCADE;"
                               "INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC,"
                               " PERMITE_CUA, CODIGO_ANULACION) VALUES ('%1', 'Caja', 'Del día', 1, 1, 1,"
                               " crypt('clave de anular', gen_salt('bf', 4)));"
                               "INSERT INTO PV_PARAMETRO_LOCAL (CODIGO_EMPRESA, ULTIMO_VALE, ULTIMO_RECIBO) VALUES ('TLE', 0, 0);")
                    .arg(cajero.toLower()),
                c.base));
            // Its end-of-day secret, made there and registered at the centre.
            ASSERT_FALSE(Registra_clave_caja(c.base, {c.maquina}).isEmpty());
        }
        // The cashier sells as the salesperson V01 at both tills.
        ASSERT_TRUE(bd.superusuario(QStringLiteral("UPDATE GN_VENDEDOR SET USUARIO = '%1' WHERE CODIGO_EMPRESA = 'TLE'"
                                                   " AND CODIGO_VENDEDOR = 'V01'")
                                        .arg(cajero.toLower())));
        // The centre's database moves to a server of its own, a copy of the test server as it is now
        // (with this program's logins), reached over TCP as a centre is from its tills; the test
        // server's copy goes, so nothing reaches the centre but through that server.
        QString impreso;
        ASSERT_TRUE(Servidor_centro(QStringLiteral("crea"), &impreso)) << salida.toStdString();
        const QStringList creado = impreso.split(QLatin1Char(' '));
        ASSERT_EQ(creado.size(), 2) << impreso.toStdString();
        centro = creado.at(0);
        puerto = creado.at(1).trimmed();
        ASSERT_TRUE(bd.superusuario(QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(bd.central()), QStringLiteral("postgres")));
        ASSERT_EQ(Central(QStringLiteral("SELECT USUARIO FROM GN_VENDEDOR WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_VENDEDOR = 'V01'")),
                  cajero.toLower());
        for (const Caja& c : cajas) {
            QFile archivo(c.servicios);
            ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
            archivo.write(QStringLiteral("[QEV]\nhost=127.0.0.1\nport=%1\ndbname=%2\n\n[QEV_PV]\nhost=%3\ndbname=%4\n")
                              .arg(puerto, bd.central(), bd.host(), c.base)
                              .toUtf8());
        }
        ASSERT_TRUE(QDir().mkpath(casa()) && QDir().mkpath(raiz() + QStringLiteral("ftp/sync/dia"))
                    && QDir().mkpath(compartida()) && QDir().mkpath(centro_ftp()));
        QFile netrc(casa() + QStringLiteral(".netrc"));
        ASSERT_TRUE(netrc.open(QIODevice::WriteOnly));
        netrc.write("machine 127.0.0.1 login caja password clave,secreta\n");
        netrc.close();
        netrc.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        servidor = std::make_unique<ServidorFTP>(raiz() + QStringLiteral("ftp/"));
        ASSERT_FALSE(servidor->puerto.isEmpty()) << servidor->proceso.readAllStandardError().toStdString();
        servicios_antes = qgetenv("PGSERVICEFILE");
    }

    void TearDown() override
    {
        formaPrincipal() = nullptr;
        sesion().cierraConexion();
        qputenv("PGSERVICEFILE", servicios_antes);
        qunsetenv("QEV_NOMBRE_PC");
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        if (!centro.isEmpty())
            EXPECT_TRUE(Servidor_centro(QStringLiteral("borra"))) << salida.toStdString();
        if (!segunda.isEmpty())
            bd.superusuario(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(segunda), QStringLiteral("postgres"));
        PruebaRecorrido::TearDown();
    }

    QString raiz() const { return carpeta.path() + QLatin1Char('/'); }
    QString casa() const { return raiz() + QStringLiteral("casa/"); }
    // The start of day's sets and the shared folder of the first till's end of day.
    QString inicio() const { return raiz() + QStringLiteral("inicio/"); }
    QString compartida() const { return raiz() + QStringLiteral("dia/"); }
    // The centre's processing folder for what comes over FTP.
    QString centro_ftp() const { return raiz() + QStringLiteral("centro/"); }

    // The synchroniser run as a process in `modo` for `caja` (the centre without one); its exit status.
    int Corre(int modo, const Caja* caja = nullptr, bool porFTP = false)
    {
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        Contexto_sync c;
        c.modo = modo;
        c.par.usr_name = bd.administrador();
        c.contrasena = bd.contrasenaAdministrador();
        c.bitacora = false;
        c.par.dsn = modo == 1 || modo == 4 ? QStringLiteral("QEV") : QStringLiteral("QEV_PV");
        if (caja) {
            c.maquina = caja->maquina;
            c.par.path_ref = caja->carpeta;
            c.par.path_copy = modo == 2 ? inicio() : caja->porFTP ? QString() : compartida();
            porFTP = caja->porFTP && modo == 3;
        } else {
            c.par.path_ref = modo == 1 ? inicio() : porFTP ? centro_ftp() : compartida();
        }
        if (porFTP)
            Con_FTP(c, servidor->puerto);
        qputenv("PGSERVICEFILE", QFile::encodeName(caja ? caja->servicios : cajas.first().servicios));
        const QString ajustes = raiz() + QStringLiteral("ajustes/") + (caja ? caja->maquina : QStringLiteral("centro"))
            + QString::number(modo) + (porFTP ? QStringLiteral("ftp") : QString());
        std::unique_ptr<QProcess> p = Lanza_programa(c, ajustes, casa());
        const bool termino = p->waitForFinished(180000);
        salida = QString::fromUtf8(p->readAllStandardError());
        EXPECT_TRUE(termino) << salida.toStdString();
        return termino && p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
    }
    // The centre's end of day over both transports.
    void Fin_dia_central(int esperado_carpeta = 0)
    {
        EXPECT_EQ(Corre(4), esperado_carpeta) << salida.toStdString();
        EXPECT_EQ(Corre(4, nullptr, true), 0) << salida.toStdString();
    }

    // The centre's server (tests/servidor_aparte.sh): made ("crea": what the script prints, its
    // folder and port, in impreso), stopped ("para"), started again ("arranca") or removed
    // ("borra"). Whether the script succeeded; its errors in salida.
    bool Servidor_centro(const QString& orden, QString* impreso = nullptr)
    {
        QProcess p;
        QStringList argumentos{qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/tests/servidor_aparte.sh"), orden};
        if (orden != QLatin1String("crea"))
            argumentos << centro;
        p.start(QStringLiteral("bash"), argumentos);
        const bool termino = p.waitForFinished(240000);
        salida = QString::fromUtf8(p.readAllStandardError());
        if (impreso)
            *impreso = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        return termino && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    // A connection to the centre's database as its server's superuser; a failure says why.
    PGconn* Conecta_centro(QString* error = nullptr) const
    {
        const QByteArray p = puerto.toUtf8(), b = BaseDatosPrueba::instancia().central().toUtf8(), u = qgetenv("QEV_TEST_SUPERUSER");
        const char* claves[] = {"host", "port", "dbname", "user", "connect_timeout", nullptr};
        const char* valores[] = {"127.0.0.1", p.constData(), b.constData(), u.isEmpty() ? "postgres" : u.constData(), "30", nullptr};
        PGconn* c = PQconnectdbParams(claves, valores, 0);
        if (PQstatus(c) == CONNECTION_OK)
            return c;
        if (error)
            *error = QString::fromUtf8(PQerrorMessage(c));
        else
            ADD_FAILURE() << "central: " << PQerrorMessage(c);
        PQfinish(c);
        return nullptr;
    }
    // The first value of a query run at the centre as its server's superuser.
    QString Central(const QString& sql) const
    {
        PGconn* c = Conecta_centro();
        if (!c)
            return QString();
        PGresult* r = PQexec(c, sql.toUtf8().constData());
        QString valor;
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 && PQnfields(r) > 0)
            valor = QString::fromUtf8(PQgetvalue(r, 0, 0));
        else if (PQresultStatus(r) != PGRES_TUPLES_OK)
            ADD_FAILURE() << "central: " << sql.toStdString() << ": " << PQerrorMessage(c);
        PQclear(r);
        PQfinish(c);
        return valor;
    }
    static QString En_caja(const Caja& c, const QString& sql) { return BaseDatosPrueba::instancia().valorSuperusuario(sql, c.base); }

    // The form of a till, logged in at that till as its cashier.
    selPV_FACTURA* Abre_caja(const Caja& c, frmMenu_PV& menu)
    {
        qputenv("PGSERVICEFILE", QFile::encodeName(c.servicios));
        qputenv("QEV_NOMBRE_PC", c.maquina.toUtf8());
        if (!conecta(cajero, CLAVE_CAJERO, QStringLiteral("QEV_PV")))
            return nullptr;
        Muestra_menu(&menu, QSize(1024, 768));
        menu.Herramienta_click(QStringLiteral("B_FACTURA"));
        auto* f = qobject_cast<selPV_FACTURA*>(menu.Forma_cargada(QStringLiteral("selPV_FACTURA")));
        if (!f)
            return nullptr;
        f->parentWidget()->showMaximized();
        // The list shows the series the till's point invoices on.
        Elige(f->seleccion()->selector(QStringLiteral("SERIE")),
              En_caja(c, QStringLiteral("SELECT rtrim(CODIGO_SERIE) FROM PV_PUNTO_VENTA WHERE NOMBRE_PC = '%1'").arg(c.maquina)));
        return f;
    }

    // One sale as the cashier works it: a new transaction for C/F, each product scanned and its
    // units typed on the keypad, each line reserved at its location (F11), the payments (F12),
    // Aceptar, then Factura; a cancelled one is then cancelled with a user's code and a reason.
    // The voucher's number pays what `vale` says. Its sequence.
    QString Vende(selPV_FACTURA* f, const Venta& v, const QString& vale = QString())
    {
        if (f->modo() != MODO_AGREGAR)
            f->Opciones_click(QStringLiteral("Agregar"));
        f->pestanas().tabs()->setCurrentIndex(Forma_venta::FACTURACION);
        f->cuadros().campo(QStringLiteral("NIT_CLIENTE"))->setFocus();
        Teclea(QStringLiteral("C/F"));
        Tecla(Qt::Key_F5);
        for (const auto& [producto, unidades] : v.lineas) {
            f->lineas()->entrada()->producto()->setFocus();
            Teclea(producto);
            Tecla(Qt::Key_Tab);
            Teclea(QStringLiteral("UNI"));
            Tecla(Qt::Key_Return);
            if (unidades > 1) {
                Teclado_numerico(QString::number(unidades));
                Tecla(Qt::Key_Return);
            }
        }
        Sin_mensajes();
        const QString secuencia = f->encabezado()->numeroDocumento();
        Tecla(Qt::Key_F11);
        Reserva_PV* r = f->reserva();
        for (const auto& [producto, unidades] : v.lineas) {
            r->Elige_producto(producto);
            Elige(r->bodega(), QStringLiteral("B01"));
            for (const Producto& p : Productos)
                if (producto == QLatin1String(p.codigo))
                    Elige(r->ubicacion(), QLatin1String(p.ubicacion));
            r->cantidad()->setFocus();
            Teclea(QString::number(unidades));
            Tecla(Qt::Key_Return);
            Sin_mensajes();
        }
        Tecla(Qt::Key_F12);
        Sin_mensajes();
        Pagos_documento* p = f->cobros().pagos();
        const QString total = f->cuadros().etiqueta(QStringLiteral("MONTO_TOTAL"))->text().remove(QLatin1Char(','));
        const double monto = total.toDouble();
        const auto subtab = [p](const QString& inicio) {
            for (int i = 0; i < p->subtabs()->count(); ++i)
                if (p->subtabs()->tabText(i).startsWith(inicio))
                    p->subtabs()->setCurrentIndex(i);
        };
        const auto tarjeta = [&](double cuanto) {
            subtab(QStringLiteral("Tarjetas"));
            p->caja(QStringLiteral("INPUT_TC"))->setText(QStringLiteral("B4111111111111111^PEREZ/JUAN^2912101"));
            p->grid()->ponTexto(5, 1, QString::number(cuanto, 'f', 2));
            EXPECT_TRUE(p->Graba_Info_GRID(1));
        };
        QString efectivo;
        switch (v.pago) {
        case Pago::Efectivo:
        case Pago::Anulada:
            // Paid with the next round hundred: change given.
            efectivo = QString::number((int(monto / 100) + 1) * 100);
            break;
        case Pago::Tarjeta:
            tarjeta(monto);
            efectivo = QStringLiteral("0");
            break;
        case Pago::Tarjeta_efectivo:
            // Half by card, the rest in cash.
            tarjeta(std::floor(monto * 50) / 100);
            efectivo = QString::number(monto - std::floor(monto * 50) / 100, 'f', 2);
            break;
        case Pago::Vale:
            subtab(QStringLiteral("VAL"));
            if (p->grid()->filas() < 1)
                Nueva_fila(p->grid(), true);
            p->grid()->ponTexto(1, 1, vale);
            p->grid()->ponTexto(2, 1, QStringLiteral("10.00"));
            EXPECT_TRUE(p->Graba_Info_GRID(1));
            efectivo = QString::number(monto - 10, 'f', 2);
            break;
        }
        Sin_mensajes();
        p->caja(QStringLiteral("MONTO_EFECTIVO"))->setText(efectivo);
        f->Aceptar();
        Sin_mensajes();
        guion().confirmaciones << RESPUESTA_SI;
        f->Opciones_click(QStringLiteral("Factura"));
        EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList());
        EXPECT_EQ(guion().textos(TipoMensaje::Aviso).size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
        guion().limpia();
        if (v.pago == Pago::Anulada) {
            f->findChild<QCheckBox*>(QStringLiteral("Facturado"))->setChecked(true);
            f->ActualizaLista();
            Selecciona_item(f->lista(), secuencia, 0, true, QString());
            f->Registros_ItemClick();
            EXPECT_EQ(f->encabezado()->numeroDocumento(), secuencia);
            Responde_anulacion(QStringLiteral("clave de anular"), QStringLiteral("Cliente sin fondos"));
            f->Opciones_click(QStringLiteral("Anular"));
            Sin_mensajes();
            f->findChild<QCheckBox*>(QStringLiteral("Facturado"))->setChecked(false);
            f->Opciones_click(QStringLiteral("Agregar"));
        }
        return secuencia;
    }

    // The till's count through its form: the cash in the drawer and the card slips, the deposit.
    void Cuadra(frmMenu_PV& menu, const Caja& c)
    {
        menu.Herramienta_click(QStringLiteral("B_CUADRE"));
        const QList<parCUADRE_PV*> abiertas = menu.findChildren<parCUADRE_PV*>();
        ASSERT_FALSE(abiertas.isEmpty());
        parCUADRE_PV* f = abiertas.last();
        const auto escribe = [](Grid* g, int col, int fila, const QString& texto) {
            return g->modelo()->setData(g->modelo()->index(fila - 1, col - 1), texto);
        };
        constexpr int GTQ = 2;
        const QString efectivo = En_caja(c, QStringLiteral("SELECT 500 + coalesce(sum(MONTO_TOTAL - MONTO_TC - MONTO_OTROS), 0)"
                                                           " FROM PV_FACTURA_ENC WHERE ESTADO_FACTURA = 'F'"));
        const QString tarjetas = En_caja(c, QStringLiteral("SELECT coalesce(sum(MONTO_TC), 0) FROM PV_FACTURA_ENC"
                                                           " WHERE ESTADO_FACTURA = 'F'"));
        EXPECT_TRUE(escribe(f->FISICO, GTQ, 2, efectivo));
        EXPECT_TRUE(escribe(f->FISICO, GTQ, 4, tarjetas));
        Elige(f->DEPOSITO, GTQ, 2, QStringLiteral("BI"));
        escribe(f->DEPOSITO, GTQ, 2, f->DEPOSITO->texto(GTQ, 2));
        escribe(f->DEPOSITO, GTQ, 4, QStringLiteral("7001"));
        escribe(f->DEPOSITO, GTQ, 9, f->DEPOSITO->modelo()->elementos(GTQ, 9).value(0));
        f->cmdSIGUIENTE->click();
        f->cmdSIGUIENTE->click();
        guion().limpia();
        guion().confirmaciones = {RESPUESTA_SI};
        f->aceptar->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guion().textos().contains(QStringLiteral("Cuadre realizado con éxito")))
            << guion().textos().join(QLatin1Char('\n')).toStdString();
        guion().limpia();
    }

    // The tills' invoices as the centre holds them: series, number, state, payments and total,
    // each once; and as the tills hold them.
    QString Facturas_central() const
    {
        return Central(QStringLiteral("SELECT count(*) - count(DISTINCT (CODIGO_SERIE, NUMERO_FACTURA)) || ' ' || ") + Facturas_texto
                       + QStringLiteral(" FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'TLE' AND SECUENCIA_INGRESO IS NOT NULL"));
    }
    QString Facturas_cajas() const
    {
        QStringList todas;
        for (const Caja& c : cajas)
            todas << En_caja(c, QStringLiteral("SELECT ") + Facturas_texto
                                    + QStringLiteral(" FROM PV_FACTURA_ENC WHERE ESTADO_FACTURA IN ('F', 'X')"));
        return QStringLiteral("0 ") + todas.join(QLatin1Char(' '));
    }
    // The centre's stock per location and product of the products sold.
    QString Existencias() const
    {
        return Central(QStringLiteral(
            "SELECT string_agg(rtrim(CODIGO_BODEGA) || '/' || rtrim(CODIGO_UBICA) || '/' || rtrim(CODIGO_PRODUCTO) || '='"
            " || trim_scale(DISPONIBLE_UP), ' ' ORDER BY CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO) FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'TLE'"));
    }
    // What the day's sales moved at the tills per location and product: units sold on issued
    // invoices less units taken back by vouchers.
    QString Movido_cajas() const
    {
        QStringList partes;
        for (const Caja& c : cajas)
            partes << En_caja(c, QStringLiteral(
                                     "SELECT string_agg(format('(%L, %L, %L, %s)', b, u, p, q), ',') FROM ("
                                     " SELECT rtrim(r.CODIGO_BODEGA) b, rtrim(r.CODIGO_UBICA) u, rtrim(r.CODIGO_PRODUCTO) p,"
                                     " sum(r.RESERVA_ST) q FROM PV_FACTURA_RESERVA r JOIN PV_FACTURA_ENC e USING (CODIGO_EMPRESA,"
                                     " CODIGO_SUCURSAL, SECUENCIA_INGRESO) WHERE e.ESTADO_FACTURA = 'F' GROUP BY 1, 2, 3"
                                     " UNION ALL SELECT rtrim(CODIGO_BODEGA), rtrim(CODIGO_UBICA), rtrim(CODIGO_PRODUCTO),"
                                     " -sum(CANTIDAD_ST) FROM PV_VALE_DEV_DET GROUP BY 1, 2, 3) m"));
        partes.removeAll(QString());
        return partes.join(QLatin1Char(','));
    }
    // Today's figures at the centre: the day summary's units and total, and those of the invoice
    // lines the sales statistics read.
    struct Cifras {
        double unidades = 0, total = 0, unidades_estadistica = 0, total_estadistica = 0;
    };
    Cifras Cifras_dia() const
    {
        const QStringList v = Central(QStringLiteral(
                                          "SELECT concat_ws('/', (SELECT coalesce(sum(CANTIDAD_ST), 0) || '/' || coalesce(sum(VALOR_TOTAL), 0)"
                                          " FROM FA_RESUMENDIA_PR WHERE CODIGO_EMPRESA = 'TLE' AND FECHA_RESUMEN = current_date),"
                                          " (SELECT coalesce(sum(CANTIDAD_ST), 0) || '/' || coalesce(sum(VALOR_TOTAL), 0) FROM FA_VENTA_V"
                                          " WHERE CODIGO_EMPRESA = 'TLE' AND FECHA = current_date AND TIPO = 'F'))"))
                                  .split(QLatin1Char('/'));
        return {v.value(0).toDouble(), v.value(1).toDouble(), v.value(2).toDouble(), v.value(3).toDouble()};
    }
    // The counts the centre holds of today.
    QString Cuadres_central() const
    {
        return Central(QStringLiteral("SELECT ") + Cuadres_texto
                       + QStringLiteral(" FROM GN_PUNTO_VENTA_CUADRE WHERE CODIGO_EMPRESA = 'TLE' AND FECHA_LIQUIDACION >= current_date"));
    }

    // The centre against the tills, by SQL: every till invoice once, with its number, state,
    // payments and total as the till holds it; the stock per location moved by exactly what the
    // tills sold less what their vouchers took back (`existencias`: before the day); the day
    // summary and the statistics grown by the tills' sums (`antes`: before the day); the counts
    // the tills' own.
    void Compara(int facturas, const QString& existencias, const Cifras& antes)
    {
        EXPECT_EQ(Facturas_central(), Facturas_cajas());
        EXPECT_EQ(Central(QStringLiteral("SELECT count(*) FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'TLE'"
                                         " AND SECUENCIA_INGRESO IS NOT NULL")),
                  QString::number(facturas));
        EXPECT_EQ(Central(QStringLiteral("SELECT string_agg(rtrim(u.CODIGO_BODEGA) || '/' || rtrim(u.CODIGO_UBICA) || '/'"
                                         " || rtrim(u.CODIGO_PRODUCTO) || '=' || trim_scale(u.DISPONIBLE_UP + coalesce(m.q, 0)), ' '"
                                         " ORDER BY u.CODIGO_BODEGA, u.CODIGO_UBICA, u.CODIGO_PRODUCTO)"
                                         " FROM IN_UBICACION_PRODUCTO u LEFT JOIN (SELECT b, l, p, sum(q) q FROM (VALUES %1) v (b, l, p, q)"
                                         " GROUP BY 1, 2, 3) m ON (m.b, m.l, m.p) = (rtrim(u.CODIGO_BODEGA), rtrim(u.CODIGO_UBICA),"
                                         " rtrim(u.CODIGO_PRODUCTO)) WHERE u.CODIGO_EMPRESA = 'TLE'")
                              .arg(Movido_cajas())),
                  existencias);
        // Their lines, how many and their sum; of those issued, the units and their sum.
        double lineas = 0, suma = 0, unidades = 0, total = 0;
        QStringList cuadres;
        for (const Caja& c : cajas) {
            const QStringList v = En_caja(c, QStringLiteral("SELECT concat_ws('/', count(*), sum(d.VALOR_TOTAL),"
                                                            " sum(d.CANTIDAD_ST) FILTER (WHERE e.ESTADO_FACTURA = 'F'),"
                                                            " sum(d.VALOR_TOTAL) FILTER (WHERE e.ESTADO_FACTURA = 'F'))"
                                                            " FROM PV_FACTURA_DET d JOIN PV_FACTURA_ENC e USING (CODIGO_EMPRESA,"
                                                            " CODIGO_SUCURSAL, SECUENCIA_INGRESO) WHERE e.ESTADO_FACTURA IN ('F', 'X')"))
                                      .split(QLatin1Char('/'));
            lineas += v.value(0).toDouble();
            suma += v.value(1).toDouble();
            unidades += v.value(2).toDouble();
            total += v.value(3).toDouble();
            cuadres << En_caja(c, QStringLiteral("SELECT ") + Cuadres_texto + QStringLiteral(" FROM PV_PUNTO_VENTA_CUADRE"));
        }
        EXPECT_EQ(Central(QStringLiteral("SELECT count(*) || '/' || trim_scale(sum(d.VALOR_TOTAL)) FROM FA_FACTURA_DET d"
                                         " JOIN FA_FACTURA_ENC e USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA)"
                                         " WHERE e.CODIGO_EMPRESA = 'TLE' AND e.SECUENCIA_INGRESO IS NOT NULL")),
                  QStringLiteral("%1/%2").arg(lineas).arg(suma));
        const Cifras ahora = Cifras_dia();
        EXPECT_NEAR(ahora.unidades - antes.unidades, unidades, 0.00001);
        EXPECT_NEAR(ahora.total - antes.total, total, 0.005);
        EXPECT_NEAR(ahora.unidades_estadistica - antes.unidades_estadistica, unidades, 0.00001);
        EXPECT_NEAR(ahora.total_estadistica - antes.total_estadistica, total, 0.005);
        EXPECT_EQ(Cuadres_central(), cuadres.join(QLatin1Char(' ')));
    }

    QTemporaryDir carpeta;
    QString segunda;
    QString centro, puerto; // the centre's server: its state folder, its TCP port
    static inline const QString CLAVE_CAJERO = QStringLiteral("clave del cajero");
    QString cajero; // the tills' cashier's login
    QList<Caja> cajas;
    std::unique_ptr<ServidorFTP> servidor;
    QByteArray servicios_antes;
    QString salida;
};

} // namespace

TEST_F(DiaCompleto, UnDiaDeDosCajasSinLaCentralLlegaEntero)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    // Start of day: the centre's sets, then each till loads its own.
    const int generado = Corre(1);
    EXPECT_TRUE(generado == 0 || generado == 2) << salida.toStdString();
    for (const Caja& c : cajas) {
        ASSERT_TRUE(QFile::exists(inicio() + Nombre_manifiesto(c.maquina, QStringLiteral("INICIO_DIA")))) << salida.toStdString();
        ASSERT_EQ(Corre(2, &c), 0) << salida.toStdString();
        ASSERT_EQ(En_caja(c, QStringLiteral("SELECT count(*) FROM PV_PUNTO_VENTA WHERE NOMBRE_PC = '%1'").arg(c.maquina)),
                  QStringLiteral("1"));
    }
    const Cifras antes = Cifras_dia();
    const QString existencias_antes = Existencias();

    // The centre's server stopped while the tills sell: its port refuses the connection, from a
    // till's configuration as from the centre's; the centre's own end of day meets that, says it
    // and ends with the status of a database it could not reach.
    ASSERT_TRUE(Servidor_centro(QStringLiteral("para"))) << salida.toStdString();
    QString rehusada;
    EXPECT_EQ(Conecta_centro(&rehusada), nullptr);
    EXPECT_TRUE(rehusada.contains(QStringLiteral("Connection refused"))) << rehusada.toStdString();
    for (const Caja& c : cajas) {
        qputenv("PGSERVICEFILE", QFile::encodeName(c.servicios));
        PGconn* desde_caja = PQconnectdb("service=QEV connect_timeout=30");
        EXPECT_NE(PQstatus(desde_caja), CONNECTION_OK);
        EXPECT_TRUE(QString::fromUtf8(PQerrorMessage(desde_caja)).contains(QStringLiteral("Connection refused")))
            << c.maquina.toStdString() << ": " << PQerrorMessage(desde_caja);
        PQfinish(desde_caja);
    }
    EXPECT_EQ(Corre(4), 3) << salida.toStdString();
    EXPECT_TRUE(salida.contains(QStringLiteral("No se pudo conectar a la base de datos QEV: "))
                && salida.contains(QStringLiteral("el servidor rechazó la conexión")))
        << salida.toStdString();

    // 22 sales at each till: the payment kinds in turn, one of one to three products of one to
    // three units.
    for (int k = 0; k < cajas.size(); ++k) {
        const Caja& c = cajas.at(k);
        SCOPED_TRACE(c.maquina.toStdString());
        // A customer's return voucher of this till, for C/F (customer 1): two units of rice back.
        ASSERT_TRUE(bd.superusuario(QStringLiteral(
                                        "CALL abc_pv_vale_dev_enc(modo_abc => 1, codigo_empresa => 'TLE', codigo_sucursal => 'CEN',"
                                        " numero_vale => pv_siguiente_vale('TLE'), fecha_vale => current_date, codigo_cliente => 1,"
                                        " observacion_vale => 'Devuelto en caja');"
                                        "CALL abc_pv_vale_dev_det('TLE', 'CEN', 1, 'ARR001', 'UNI', 'B01', 'A-01', 2, 'VEN', 100);"
                                        "CALL pv_autoriza_vale('TLE', 'CEN', 1);"),
                                    c.base));
        frmMenu_PV menu;
        selPV_FACTURA* f = Abre_caja(c, menu);
        ASSERT_NE(f, nullptr) << guion().textos().join(QLatin1Char('\n')).toStdString();
        Sin_mensajes();
        const Pago pagos[] = {Pago::Efectivo, Pago::Tarjeta, Pago::Tarjeta_efectivo, Pago::Efectivo, Pago::Tarjeta_efectivo,
                              Pago::Tarjeta};
        for (int i = 0; i < 22; ++i) {
            SCOPED_TRACE(i);
            Venta v{i == 7 ? Pago::Vale : i == 12 ? Pago::Anulada : pagos[i % 6], {}};
            for (int j = 0; j <= (i + k) % 3; ++j)
                v.lineas << qMakePair(QLatin1String(Productos[(i + j) % 3].codigo), 1 + (i + j + k) % 3);
            Vende(f, v, QStringLiteral("1"));
            ASSERT_FALSE(HasFatalFailure());
        }
        Cuadra(menu, c);
        formaPrincipal() = nullptr;
        EXPECT_EQ(En_caja(c, QStringLiteral("SELECT count(*) FILTER (WHERE ESTADO_FACTURA = 'F') || '/'"
                                            " || count(*) FILTER (WHERE ESTADO_FACTURA = 'X') FROM PV_FACTURA_ENC")),
                  QStringLiteral("21/1"));
        // Sold and counted by the cashier, not by an administrator.
        EXPECT_EQ(En_caja(c, QStringLiteral("SELECT string_agg(DISTINCT USUARIO_CREACION, ' ') FROM PV_FACTURA_ENC")),
                  cajero.toLower());
    }
    sesion().cierraConexion();

    // Each till's end of day while the centre is away; then the centre back and its end of day.
    // Sent is not posted: no sale is marked as the centre's yet.
    for (const Caja& c : cajas) {
        ASSERT_EQ(Corre(3, &c), 0) << salida.toStdString();
        EXPECT_EQ(En_caja(c, QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC WHERE ACTUALIZADO_A_CENTRAL <> 0")), QStringLiteral("0"));
    }
    ASSERT_TRUE(Servidor_centro(QStringLiteral("arranca"))) << salida.toStdString();
    Fin_dia_central();

    Compara(44, existencias_antes, antes);

    // The same sets delivered again: nothing doubled.
    const auto estado = [this] {
        const Cifras r = Cifras_dia();
        return Facturas_central() + Existencias() + Cuadres_central()
            + QStringLiteral(" %1/%2 %3/%4").arg(r.unidades).arg(r.total).arg(r.unidades_estadistica).arg(r.total_estadistica);
    };
    const QString despues = estado();
    const QString procesados = QStringLiteral("procesados/") + QDate::currentDate().toString(Qt::ISODate) + QLatin1Char('/');
    for (const QString& n : Nombres_fin_dia(cajas.at(0).maquina))
        ASSERT_TRUE(QFile::copy(compartida() + procesados + n, compartida() + n)) << n.toStdString();
    for (const QString& n : Nombres_fin_dia(cajas.at(1).maquina))
        ASSERT_TRUE(QFile::copy(centro_ftp() + procesados + n, raiz() + QStringLiteral("ftp/sync/dia/") + n)) << n.toStdString();
    Fin_dia_central();
    EXPECT_EQ(estado(), despues);

    // Two more sales at each till; the first till's set damaged in the shared folder: set aside,
    // sent again by the till's next run, then posted; nothing lost, nothing doubled.
    for (const Caja& c : cajas) {
        SCOPED_TRACE(c.maquina.toStdString());
        frmMenu_PV menu;
        selPV_FACTURA* f = Abre_caja(c, menu);
        ASSERT_NE(f, nullptr);
        Vende(f, {Pago::Efectivo, {qMakePair(QStringLiteral("AGU001"), 2)}});
        Vende(f, {Pago::Tarjeta, {qMakePair(QStringLiteral("FRI001"), 1)}});
        Cuadra(menu, c);
        formaPrincipal() = nullptr;
        sesion().cierraConexion();
        ASSERT_EQ(Corre(3, &c), 0) << salida.toStdString();
    }
    const QString detalle = compartida() + Nombre_archivo(cajas.at(0).maquina, QStringLiteral("TM_FA_FACTURA_DET"));
    QFile danado(detalle);
    ASSERT_TRUE(danado.open(QIODevice::ReadWrite));
    QByteArray bytes = danado.readAll();
    ASSERT_GT(bytes.size(), 40);
    bytes[bytes.size() - 20] = bytes[bytes.size() - 20] == '7' ? '8' : '7';
    danado.seek(0);
    danado.write(bytes);
    danado.close();
    Fin_dia_central(2);
    // Set aside under its own name, nothing of it posted; the other till's set posted.
    EXPECT_EQ(QDir(compartida() + QStringLiteral("rechazados")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    EXPECT_EQ(Central(QStringLiteral("SELECT count(*) FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'TLE' AND SECUENCIA_INGRESO IS NOT NULL")),
              QStringLiteral("46"));
    EXPECT_EQ(Corre(3, &cajas.at(0)), 4) << salida.toStdString();
    Fin_dia_central();
    for (const Caja& c : cajas)
        EXPECT_EQ(Corre(3, &c), 0) << salida.toStdString();
    Compara(48, existencias_antes, antes);
    for (const Caja& c : cajas)
        EXPECT_EQ(En_caja(c, QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC WHERE ACTUALIZADO_A_CENTRAL = 0")), QStringLiteral("0"));
}

} // namespace prueba_Dia_completo
