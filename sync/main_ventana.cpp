// QEV_SYNC_ventana: the synchroniser's window, which QEV_SYNC (main.cpp) runs in its own place when
// a window is asked for: without a mode, the window by hand; with a mode and a display, that mode's
// run in the window, which ends the program with the run's status. Started by itself it behaves as
// QEV_SYNC does.
#include <QApplication>
#include <QDesktopServices>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <QUrl>

#include <cstdlib>

#include "Inicio_sync.h"
#include "Interaccion.h"
#include "Programa.h"
#include "parSYNC_CENTRAL.h"

namespace {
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
    void terminaPrograma() override { std::exit(0); }
    // The processing or shared folder, opened by hand (ACT_DIR).
    bool abreDocumento(const QString& direccion) override { return QDesktopServices::openUrl(QUrl::fromUserInput(direccion)); }
    bool impresoraDisponible() override { return false; }
    bool imprime(const DocumentoImpreso&) override { return false; }
    void muestraVistaPrevia(std::shared_ptr<const DocumentoImpreso>) override {}
};

} // namespace

int main(int argc, char** argv)
{
    Define_programa(QStringLiteral(QEV_PROGRAMA_TITULO), QStringLiteral(QEV_PROGRAMA_DESCRIPCION));
    Argumentos_sync argumentos;
    if (const int rechazo = Revisa_inicio_sync(argc, argv, argumentos); rechazo >= 0)
        return rechazo;
    const int modo = argumentos.modo;
    QString usuario, contrasena;
    Toma_login_sync(usuario, contrasena);
    if (Sin_ventana(argumentos))
        return Corre_sin_ventana(argc, argv, modo, usuario, contrasena);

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
