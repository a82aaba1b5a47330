#include "Inicio_sistema.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Catalogo_iconos.h"
#include "Dialogos.h"
#include "Instancia_programa.h"
#include "Interaccion.h"
#include "Interaccion_personal.h"
#include "Manejo_Reportes.h"
#include "Configuracion_ini.h"
#include "LOGIN.h"
#include "Pila_valores.h"
#include "Reporta_errores.h"
#include "Sesion.h"
#include "Ventanas_programa.h"

void Toma_login_externo(int argc, char** argv)
{
    // A program started by another one gets the login in its environment: read once, then wiped.
    if (char* externo = std::getenv("QEV_LOGIN")) {
        Login_linea_comandos() = QString::fromUtf8(externo);
        std::memset(externo, 0, std::strlen(externo));
        qunsetenv("QEV_LOGIN");
        return;
    }
    if (argc > 1 && argv[1] && std::strchr(argv[1], '/')) {
        Login_linea_comandos() = QString::fromUtf8(argv[1]);
        std::memset(argv[1], ' ', std::strlen(argv[1]));
    }
}

bool Conecta_usuario()
{
    for (;;) {
        // QEV.ini is read at every showing of the dialog; one that cannot be read has been told,
        // naming the file, and the program stops there rather than try a data source it lacks.
        if (!Lee_INI()) {
            Termina_sistema();
            return false;
        }
        LOGIN dialogo(formaPrincipal());
        // A command-line login accepts at once; when it cannot (no user name) the dialog waits.
        if (dialogo.esAutomatico())
            dialogo.acepta();
        if (dialogo.result() != QDialog::Accepted)
            dialogos().ejecutaModal(dialogo);
        if (!Saca_valor().toBool()) {
            Termina_sistema();
            return false;
        }
        if (Abre_conexion(sesion().usuario, sesion().contrasena))
            return true;
    }
}

void Formato_fecha_local()
{
    const QString formato = QLocale().dateFormat(QLocale::ShortFormat).trimmed();
    if (formato.isEmpty())
        return;
    sesion().patronFecha = formato.startsWith(QLatin1Char('d'), Qt::CaseInsensitive) ? QStringLiteral("DD/MM/YYYY")
                                                                                    : QStringLiteral("MM/DD/YYYY");
}

namespace {
// A program folder that others can change may hold their code (a qt.conf, a plugin), which Qt would
// read as soon as the application object exists: the program says so on its standard error, before
// Qt starts, and ends.
int Rechaza_carpeta(const QString& carpeta)
{
    std::fprintf(stderr, "%s\n", Mensaje_carpeta_insegura(carpeta).toLocal8Bit().constData());
    return 1;
}
} // namespace

namespace {
int Arranca(int argc, char** argv, const std::function<QMainWindow*()>& creaVentanaPrincipal, bool conLogin)
{
    const QString insegura = Carpeta_insegura();
    if (!insegura.isEmpty())
        return Rechaza_carpeta(insegura);
    QApplication aplicacion(argc, argv);
    Instala_interaccion_personal();
    Instala_ventanas_programa();
    if (conLogin)
        Define_reconexion(Conecta_usuario);
    QApplication::setOrganizationName(QStringLiteral("QEV"));
    QApplication::setApplicationName(Titulo_programa());
    QTranslator traduccion;
    if (traduccion.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduccion);
    if (conLogin)
        Toma_login_externo(argc, argv);

    Carga_imagenes();  // the tool icons, before any toolbar asks for them
    QMainWindow* ventana = creaVentanaPrincipal();
    formaPrincipal() = ventana;
    if (conLogin && !Conecta_usuario())
        return 0;
    Formato_fecha_local();
    Dimensiona_parametros(0);
    ventana->show();
    Atiende_llamadas(ventana, Titulo_programa());
    const int salida = aplicacion.exec();
    delete ventana;
    return salida;
}
} // namespace

int Main(int argc, char** argv, const std::function<QMainWindow*()>& creaVentanaPrincipal)
{
    return Arranca(argc, argv, creaVentanaPrincipal, true);
}

int Main_sin_conexion(int argc, char** argv, const std::function<QMainWindow*()>& creaVentanaPrincipal)
{
    return Arranca(argc, argv, creaVentanaPrincipal, false);
}
