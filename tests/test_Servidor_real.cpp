// The programs against a server installed by ./qev setup-server, reached over TLS that checks the
// server (verify-full, channel_binding=require), with the machine's files the package installed in
// /etc/qev. Run by servidor_real.sh, which makes that server and passes its services and passwords
// in the environment; not a test of its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProcess>

#include <iostream>

#include "Archivo_diseno.h"
#include "Configuracion_ini.h"
#include "Configuracion_usuario.h"
#include "Forma_catalogo.h"
#include "Inicio_sistema.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Permiso_usuario.h"
#include "Programa.h"
#include "Reporta_errores.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "frmMenu_GN.h"

namespace prueba_Servidor_real {

namespace {
QString Entorno(const char* nombre)
{
    return qEnvironmentVariable(nombre);
}

class ServidorReal : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (Entorno("QEV_REAL_PROGRAMA").isEmpty())
            GTEST_SKIP() << "run by servidor_real.sh";
        sesion().reinicia();
        guion().limpia();
        sesion().patronFecha = QStringLiteral("DD/MM/YYYY");
    }
    void TearDown() override
    {
        sesion().reinicia();
        guion().limpia();
    }
    // As installed: QEV.ini and pg_service.conf read from /etc/qev, since the test program's
    // folder has neither.
    static void Carpeta_instalada()
    {
        qunsetenv("QEV_HOME");
        qunsetenv("PGSERVICEFILE");
    }
    static bool Conecta(const QString& dsn, const QString& usuario, const QString& clave)
    {
        guion().limpia();
        sesion().dsn = dsn;
        return Abre_conexion(usuario, clave);
    }
};

const QString RECHAZADA = QStringLiteral("El usuario o contraseña no es correcta.");

QString NO_ADMITIDA()
{
    return QStringLiteral("El servidor no acepta conexiones de este equipo (") + Nombre_PC()
        + QStringLiteral(") o sin cifrado; revise pg_hba.conf.");
}

QString Dsn(const QString& dsn)
{
    return QStringLiteral("El DSN: ") + dsn
        + QStringLiteral(", no existe o no se puede utilizar, por favor verifique su configuración.\nDetalle: ");
}
} // namespace

// The README's installation, as its first administrator: the files of the program folder, a
// checked TLS channel, "Parámetros" open and the companies' listing printed.
TEST_F(ServidorReal, ElAdministradorTrabajaConLoInstalado)
{
    Carpeta_instalada();
    ASSERT_TRUE(Lee_INI());
    ASSERT_EQ(sesion().dsn, QStringLiteral("QEV"));
    ASSERT_TRUE(Conecta(sesion().dsn, QStringLiteral("carmen"), Entorno("QEV_REAL_CLAVE")))
        << guion().textos().join(u'\n').toStdString();
    EXPECT_EQ(Sentencia_ligada({QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()")}).valor_unico(true),
              QStringLiteral("1"));
    EXPECT_EQ(Sentencia_ligada({QStringLiteral("SELECT session_user")}).valor_unico(true), QStringLiteral("carmen"));
    EXPECT_TRUE(Es_administrador());
    EXPECT_TRUE(Permiso_usuario(QStringLiteral("ADM")));

    // The first company; carmen is assigned to none, as an administrator needs not be.
    ASSERT_TRUE(Sentencia_ligada({QStringLiteral(
        "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_CORTO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, ESTADO_EMPRESA)"
        " VALUES ('PRI', 'Primera', 'Primera Empresa, S.A.', '111-1', 'A')")}).ejecuta());
    guion().limpia();
    {
        frmMenu_GN menu;
        formaPrincipal() = &menu;
        menu.resize(1280, 800);
        menu.show();
        QApplication::processEvents();
        menu.Herramienta_click(QStringLiteral("B_PARAMETRO"));
        EXPECT_NE(menu.Forma_cargada(QStringLiteral("manPARAMETRO")), nullptr)
            << guion().textos().join(u'\n').toStdString();
        menu.Herramienta_click(QStringLiteral("B_EMPRESA"));
        auto* empresas = qobject_cast<Forma_catalogo*>(menu.Forma_cargada(QStringLiteral("selEMPRESA")));
        ASSERT_NE(empresas, nullptr);
        guion().limpia();
        empresas->Opciones_click(QStringLiteral("Listado"));
        EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
        ASSERT_EQ(guion().vistasPrevias.size(), 1);
        EXPECT_TRUE(Texto_pdf(guion().vistasPrevias.first()).contains(QStringLiteral("Primera Empresa, S.A.")));
        formaPrincipal() = nullptr;
    }
}

// How each failure to connect is told. The services are those of the installed folder plus the
// test's own, which differ in one setting each.
TEST_F(ServidorReal, FallasDeConexion)
{
    qputenv("PGSERVICEFILE", Entorno("QEV_REAL_SERVICIOS").toLocal8Bit());
    const QString clave = Entorno("QEV_REAL_CLAVE");
    struct Caso {
        const char* que;
        QString dsn, usuario, contrasena, mensaje, motivo;
    };
    const QList<Caso> casos = {
        {"wrong password", "QEV", "carmen", "mala", RECHAZADA, {}},
        {"unknown login", "QEV", "nadie_conocido", clave, RECHAZADA, {}},
        {"unknown database", "QEV_SIN_BASE", "carmen", clave, Dsn("QEV_SIN_BASE"), "no_existe"},
        {"wrong port", "QEV_OTRO_PUERTO", "carmen", clave, Dsn("QEV_OTRO_PUERTO"), Entorno("QEV_REAL_PUERTO_LIBRE")},
        {"certificate for another host", "QEV_OTRO_HOST", "carmen", clave, Dsn("QEV_OTRO_HOST"), "db.example.lan"},
        // The server asks this login for its password in clear text: channel binding refuses it.
        {"clear-text password", "QEV", "claro", Entorno("QEV_REAL_CLAVE_CLARO"), Dsn("QEV"), "channel binding"},
        // pg_hba.conf turns the login away (a reject line), or lets nothing in without TLS.
        {"refused by pg_hba.conf", "QEV", "rechazado", Entorno("QEV_REAL_CLAVE_OTRO"), NO_ADMITIDA(), {}},
        {"without encryption", "QEV_SIN_CIFRADO", "carmen", clave, NO_ADMITIDA(), {}},
        // A server on the network reached without checking who it is: refused before connecting.
        {"sslmode=require to another host", "QEV_REQUIRE_REMOTO", "carmen", clave,
         QStringLiteral("El servicio QEV_REQUIRE_REMOTO llega al servidor servidor.remoto.example con sslmode=require, "
                        "que no comprueba quién es el servidor; ponga sslmode=verify-full en su pg_service.conf."),
         {}},
    };
    for (const Caso& c : casos) {
        EXPECT_FALSE(Conecta(c.dsn, c.usuario, c.contrasena)) << c.que;
        const QStringList textos = guion().textos(TipoMensaje::Error);
        ASSERT_EQ(textos.size(), 1) << c.que;
        std::cout << c.que << ": " << textos[0].toStdString() << '\n';
        if (c.motivo.isEmpty()) {
            EXPECT_EQ(textos[0], c.mensaje) << c.que;
        } else {
            EXPECT_TRUE(textos[0].startsWith(c.mensaje)) << c.que << ": " << textos[0].toStdString();
            EXPECT_TRUE(textos[0].mid(c.mensaje.size()).contains(c.motivo)) << c.que << ": " << textos[0].toStdString();
            EXPECT_EQ(textos[0].count(u'\n'), 1) << c.que << ": the reason is one line";
        }
        EXPECT_EQ(sesion().conexion, nullptr) << c.que;
    }
    // Without channel binding the same login gets in: what refused it above was the binding.
    EXPECT_TRUE(Conecta(QStringLiteral("QEV_SIN_ENLACE"), QStringLiteral("claro"), Entorno("QEV_REAL_CLAVE_CLARO")))
        << guion().textos().join(u'\n').toStdString();
    // This machine by name, and the CA checked without the host name: accepted as they are.
    for (const char* dsn : {"QEV_REQUIRE_LOCAL", "QEV_VERIFY_CA"})
        EXPECT_TRUE(Conecta(QString::fromLatin1(dsn), QStringLiteral("carmen"), clave))
            << dsn << ": " << guion().textos().join(u'\n').toStdString();
}

// A login that is no till user, in the till program: told what to ask for, not "El DSN".
TEST_F(ServidorReal, SinAccesoAlPuntoDeVenta)
{
    qputenv("PGSERVICEFILE", Entorno("QEV_REAL_SERVICIOS").toLocal8Bit());
    const QString titulo = Titulo_programa(), descripcion = Descripcion_programa();
    Define_programa(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta"));
    EXPECT_FALSE(Conecta(QStringLiteral("QEV_PV"), QStringLiteral("sin_caja"), Entorno("QEV_REAL_CLAVE_OTRO")));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("El usuario sin_caja no tiene acceso al punto de venta; el administrador lo da "
                                         "en Usuarios de QEV_PV.")});
    // carmen is a till user: the same service lets her in.
    EXPECT_TRUE(Conecta(QStringLiteral("QEV_PV"), QStringLiteral("carmen"), Entorno("QEV_REAL_CLAVE")))
        << guion().textos().join(u'\n').toStdString();
    Define_programa(titulo, descripcion);
}

// A second user of the machine, with a home of its own, runs QEV_GN as installed: leaving without a
// change writes nothing and says nothing; a changed layout goes to that user's folder only.
TEST_F(ServidorReal, SegundoUsuario)
{
    Carpeta_instalada();
    ASSERT_TRUE(Lee_INI());
    ASSERT_TRUE(Conecta(sesion().dsn, QStringLiteral("carmen"), Entorno("QEV_REAL_CLAVE")))
        << guion().textos().join(u'\n').toStdString();
    const QString instalado = Entorno("QEV_REAL_PROGRAMA") + QStringLiteral("/") + Titulo_programa()
        + QStringLiteral("_AB.chg");
    frmMenu_GN menu;
    formaPrincipal() = &menu;
    menu.show();
    QApplication::setActiveWindow(&menu);
    QApplication::processEvents();
    guion().limpia();
    guion().confirmaciones = {RESPUESTA_SI};
    menu.close();
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << guion().textos().join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(Archivo_diseno_usuario()));

    menu.herramienta(QStringLiteral("B_EMPRESA"))->setText(QStringLiteral("Mis empresas"));
    guion().limpia();
    guion().confirmaciones = {RESPUESTA_SI};
    menu.close();
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << guion().textos().join(u'\n').toStdString();
    EXPECT_TRUE(QFile::exists(Archivo_diseno_usuario())) << Archivo_diseno_usuario().toStdString();
    EXPECT_FALSE(QFile::exists(instalado));
    formaPrincipal() = nullptr;
}

// An installed program whose machine QEV.ini was deleted (run as a user who cannot write the
// program's folder): the file named and how to restore it, and the defaults serve the run.
TEST_F(ServidorReal, SinArchivoINI)
{
    if (Entorno("QEV_REAL_SIN_INI").isEmpty())
        GTEST_SKIP() << "run with /etc/qev/QEV.ini moved aside";
    Carpeta_instalada();
    EXPECT_TRUE(Lee_INI());
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Falta el archivo de configuración /etc/qev/QEV.ini (tampoco está en la carpeta "
                                         "del programa, ")
                          + Carpeta_programa()
                          + QStringLiteral("). Si los programas se instalaron con su paquete, el administrador lo "
                                           "restaura reinstalando el paquete de esta versión: sudo apt install "
                                           "--reinstall -o Dpkg::Options::=--force-confmiss ./qev_<versión>_amd64.deb "
                                           "(o qev, si vino de un repositorio)")});
    EXPECT_FALSE(QFile::exists(Carpeta_programa() + QStringLiteral("QEV.ini")));
    EXPECT_EQ(sesion().dsn, QStringLiteral("QEV"));
}

// The till program on a till's own server that Debian set up (pg_hba.conf as pg_createcluster
// writes it): the README's service, over TCP on localhost, lets the till's administrator in; a
// wrong password is the login's fault; the socket, which Debian keeps for peer, is told as the
// server's refusal of the method, not as a wrong password.
TEST_F(ServidorReal, CajaPropia)
{
    if (Entorno("QEV_REAL_CAJA").isEmpty())
        GTEST_SKIP() << "run on the till's own server";
    const QString titulo = Titulo_programa(), descripcion = Descripcion_programa();
    Define_programa(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta"));
    Carpeta_instalada();
    ASSERT_TRUE(Lee_INI());
    ASSERT_EQ(sesion().dsn, QStringLiteral("QEV_PV"));
    EXPECT_FALSE(Conecta(sesion().dsn, QStringLiteral("carmen"), QStringLiteral("mala")));
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{RECHAZADA});
    ASSERT_TRUE(Conecta(QStringLiteral("QEV_PV"), QStringLiteral("carmen"), Entorno("QEV_REAL_CLAVE")))
        << guion().textos().join(u'\n').toStdString();
    EXPECT_EQ(Sentencia_ligada({QStringLiteral("SELECT session_user || '@' || current_database()")}).valor_unico(true),
              QStringLiteral("carmen@qev_pv"));
    sesion().reinicia();

    qputenv("PGSERVICEFILE", Entorno("QEV_REAL_SERVICIOS").toLocal8Bit());
    EXPECT_FALSE(Conecta(QStringLiteral("QEV_PV_ENCHUFE"), QStringLiteral("carmen"), Entorno("QEV_REAL_CLAVE")));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("El servidor rechazó la conexión de carmen: para esta vía su pg_hba.conf pide otro "
                                         "método de autenticación que la contraseña (como peer o ident, que exigen el "
                                         "mismo usuario del sistema); conéctese por TCP (host=localhost en "
                                         "pg_service.conf) o revise pg_hba.conf.")});
    EXPECT_EQ(sesion().conexion, nullptr);
    Define_programa(titulo, descripcion);
}

// Run once the server is stopped.
TEST_F(ServidorReal, ServidorApagado)
{
    if (Entorno("QEV_REAL_APAGADO").isEmpty())
        GTEST_SKIP() << "run after the server stops";
    qputenv("PGSERVICEFILE", Entorno("QEV_REAL_SERVICIOS").toLocal8Bit());
    EXPECT_FALSE(Conecta(QStringLiteral("QEV"), QStringLiteral("carmen"), Entorno("QEV_REAL_CLAVE")));
    const QStringList textos = guion().textos(TipoMensaje::Error);
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].startsWith(Dsn(QStringLiteral("QEV")))) << textos[0].toStdString();
    EXPECT_GT(textos[0].size(), Dsn(QStringLiteral("QEV")).size());
}

} // namespace prueba_Servidor_real
