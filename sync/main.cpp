// QEV_SYNC <1-4> [--consola]: one run of that mode, then the program ends with the run's status.
// Without a mode, the window by hand. Without a display, or with --consola, no window: the log
// lines go to the standard output, the errors to the standard error, the progress as "[n/N]".
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Ajustes_sync.h"
#include "Ejecucion_sync.h"
#include "Interaccion.h"
#include "Programa.h"
#include "Util_Sync.h"
#include "parSYNC_CENTRAL.h"

namespace {
bool Hay_pantalla()
{
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if (!plataforma.isEmpty())
        return plataforma != "offscreen" && plataforma != "minimal";
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The seam by hand. The synchroniser links no forms, reports nor printers: its window needs the
// message boxes only, and everything else it never asks for is declined.
class Interaccion_sync final : public Interaccion {
public:
    int mensaje(TipoMensaje tipo, const QString& texto, bool conCancelar) override
    {
        QApplication::beep();
        QWidget* padre = QApplication::activeWindow();
        if (tipo == TipoMensaje::Confirmacion) {
            auto botones = QMessageBox::Yes | QMessageBox::No;
            if (conCancelar)
                botones |= QMessageBox::Cancel;
            const auto r = QMessageBox::question(padre, QStringLiteral("Confirmación"), texto, botones, QMessageBox::No);
            return r == QMessageBox::Yes ? 6 : r == QMessageBox::Cancel ? 2 : 7;
        }
        if (tipo == TipoMensaje::Error) {
            // A window may name the title of its error box (the settings' refusals).
            const QString titulo = padre ? padre->property("tituloError").toString() : QString();
            QMessageBox::critical(padre, titulo.isEmpty() ? QStringLiteral("ERROR") : titulo, texto);
        }
        else
            QMessageBox::information(padre, QStringLiteral("Aviso"), texto);
        return 0;
    }
    QString entrada(const QString& titulo, const QString& prompt, const QString& inicial, bool* aceptado) override
    {
        bool ok = false;
        const QString r = QInputDialog::getText(QApplication::activeWindow(), titulo, prompt, QLineEdit::Normal, inicial, &ok);
        if (aceptado)
            *aceptado = ok;
        return ok ? r : QString();
    }
    int ejecutaModal(QDialog& dialogo) override { return dialogo.exec(); }
    void terminaPrograma() override { std::exit(0); }
    QString archivoAbrir(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString archivoGuardar(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QColor color(QWidget*, const QColor&) override { return {}; }
    bool fuente(QWidget*, QFont&, QColor&) override { return false; }
    bool abreDocumento(const QString&) override { return false; }
    bool impresoraDisponible() override { return false; }
    bool imprime(const DocumentoImpreso&) override { return false; }
    void muestraVistaPrevia(std::shared_ptr<const DocumentoImpreso>) override {}
};

// A login another program handed over; read once and wiped.
void Toma_login(QString& usuario, QString& contrasena)
{
    if (char* externo = std::getenv("QEV_LOGIN")) {
        const QString texto = QString::fromUtf8(externo);
        std::memset(externo, 0, std::strlen(externo));
        qunsetenv("QEV_LOGIN");
        const int barra = texto.indexOf(QLatin1Char('/'));
        if (barra > 0) {
            usuario = texto.left(barra);
            contrasena = texto.mid(barra + 1);
        }
    }
}
} // namespace

int main(int argc, char** argv)
{
    Define_programa(QStringLiteral(QEV_PROGRAMA_TITULO), QStringLiteral(QEV_PROGRAMA_DESCRIPCION));
    // A program folder others can change may hold their code, which Qt would load: refused before
    // the application object exists.
    const QString insegura = Carpeta_insegura();
    if (!insegura.isEmpty()) {
        std::fprintf(stderr, "%s\n", Mensaje_carpeta_insegura(insegura).toLocal8Bit().constData());
        return SYNC_PARAMETROS;
    }
    int modo = 0;
    bool consola = false;
    bool malo = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--consola")
            consola = true;
        else if (modo == 0 && (a == "1" || a == "2" || a == "3" || a == "4"))
            modo = a.toInt();
        else
            malo = true;
    }
    if (malo || (consola && modo == 0)) {
        std::fprintf(stderr, "%s\n",
                     "El parámetro enviado debe ser 1, 2, 3 o 4 (el modo), seguido o no de --consola; NO podra "
                     "ejecutar el programa con algún otro parametro");
        return SYNC_PARAMETROS;
    }
    QString usuario, contrasena;
    Toma_login(usuario, contrasena);

    if (modo != 0 && (consola || !Hay_pantalla())) {
        QCoreApplication aplicacion(argc, argv);
        Contexto_sync c;
        c.modo = modo;
        c.par = Lee_par(modo);
        c.bitacora = Lee_bitacora();
        c.maquina = Nombre_PC();
        if (c.par.usr_name.isEmpty() || c.par.usr_name == usuario) {
            c.par.usr_name = c.par.usr_name.isEmpty() ? usuario : c.par.usr_name;
            c.contrasena = contrasena;
        }
        Corrida_sync corrida(true);
        return Ejecuta_sync(c, corrida);
    }
    QApplication aplicacion(argc, argv);
    // Qt's own buttons in Spanish ("Aceptar", "Sí", "No").
    QTranslator traduccion;
    if (traduccion.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduccion);
    // Unattended, the window shows no box: the stand-in of the seam only writes to the standard error.
    Interaccion_sync porMano;
    if (modo == 0)
        instalaInteraccion(&porMano);
    parSYNC_CENTRAL ventana(modo);
    ventana.Fija_login(usuario, contrasena);
    if (modo != 0)
        QObject::connect(&ventana, &parSYNC_CENTRAL::terminado, &aplicacion, [](int estado) { QCoreApplication::exit(estado); });
    ventana.show();
    return modo != 0 ? aplicacion.exec() : (ventana.exec(), 0);
}
