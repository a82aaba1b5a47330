/*
 * Asks for user and password and leaves them in the session, or takes them from the text handed
 * over at start. The constructor fills the boxes, first with the saved user and then with the
 * command-line login if it is still unused. Buttons, shortcuts and keys lead to acepta or cancela,
 * and both end in done, which saves the user name, empties the password box and pushes the outcome
 * for the caller to pop.
 */
#include "LOGIN.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "Catalogo_iconos.h"
#include "Configuracion_usuario.h"
#include "EtiquetaBoton.h"
#include "Pila_valores.h"
#include "Programa.h"
#include "Sesion.h"

namespace {
struct LineaComandos {
    QString texto;
    bool leida = false;  // the first showing of the dialog took it (or found none)
};

LineaComandos& linea()
{
    static LineaComandos comandos;
    // The static bool makes the registration run once, at the first call. After a session reset
    // leida is false again, so a new command-line text would be used.
    static const bool conSesion = (Sesion::Al_reiniciar([] {
                                       linea().texto.fill(QLatin1Char(' '));
                                       linea() = LineaComandos();
                                   }),
                                   true);
    Q_UNUSED(conSesion);
    return comandos;
}
} // namespace

// The text must be set before the first LOGIN is built; one set later is ignored until the session
// resets, because leida is already true.
QString& Login_linea_comandos()
{
    return linea().texto;
}

LOGIN::LOGIN(QWidget* padre)
    : QDialog(padre)
{
    setObjectName(QStringLiteral("LOGIN"));
    setWindowTitle(Descripcion_programa());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* imagen = new QLabel(this);
    imagen->setPixmap(Icono(QStringLiteral("B_USUARIO")).pixmap(32, 32).scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    imagen->setAlignment(Qt::AlignCenter);
    imagen->installEventFilter(this);

    txtUSER = new QLineEdit(this);
    txtUSER->setObjectName(QStringLiteral("txtUSER"));
    txtUSER->setMaxLength(80);
    txtPASSWORD = new QLineEdit(this);
    txtPASSWORD->setObjectName(QStringLiteral("txtPASSWORD"));
    txtPASSWORD->setMaxLength(80);
    txtPASSWORD->setEchoMode(QLineEdit::Password);
    for (QLineEdit* caja : {txtUSER, txtPASSWORD})
        caja->installEventFilter(this);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Usuario "), txtUSER);
    campos->addRow(QStringLiteral("Contraseña "), txtPASSWORD);

    lblAceptar = new EtiquetaBoton(QStringLiteral("Aceptar"), this);
    lblAceptar->setObjectName(QStringLiteral("lblAceptar"));
    lblCancelar = new EtiquetaBoton(QStringLiteral("Cancelar"), this);
    lblCancelar->setObjectName(QStringLiteral("lblCancelar"));
    connect(lblAceptar, &EtiquetaBoton::pulsada, this, &LOGIN::acepta);
    connect(lblCancelar, &EtiquetaBoton::pulsada, this, &LOGIN::cancela);
    new QShortcut(QKeySequence(QStringLiteral("Alt+A")), this, this, &LOGIN::acepta);
    new QShortcut(QKeySequence(QStringLiteral("Alt+C")), this, this, &LOGIN::cancela);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(lblAceptar);
    botones->addWidget(lblCancelar);

    auto* derecha = new QVBoxLayout;
    derecha->addLayout(campos);
    derecha->addLayout(botones);
    auto* principal = new QHBoxLayout(this);
    principal->addWidget(imagen);
    principal->addLayout(derecha);
    // Done after the layouts are filled, since sizeHint() comes from them; 380 by 130 is the
    // smallest size.
    setFixedSize(sizeHint().expandedTo(QSize(380, 130)));

    // Load (QEV.ini was read by the login loop before the dialog was made).
    txtUSER->setText(Lee_config(QStringLiteral("Login"), QStringLiteral("Usr"), QString()).toString());
    LineaComandos& s = linea();
    // Used up by the first dialog, so after a failed connection the next one waits for the user
    // instead of repeating the same login. The split is at the first slash: "ana/x/y" gives user
    // "ana" and password "x/y". Text without a slash is discarded.
    if (!s.leida) {
        s.leida = true;
        const int barra = s.texto.indexOf(QLatin1Char('/'));
        if (barra >= 0) {
            txtUSER->setText(s.texto.left(barra));
            txtPASSWORD->setText(s.texto.mid(barra + 1));
            automatico_ = true;
        }
        // clear() alone would release the buffer without overwriting it, so blanks go over the
        // characters first.
        s.texto.fill(QLatin1Char(' '));
        s.texto.clear();
    }
}

void LOGIN::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (txtUSER->text().isEmpty())
        txtUSER->setFocus();
    else if (txtPASSWORD->text().isEmpty())
        txtPASSWORD->setFocus();
    // For a dialog shown without acepta having been called. The zero timer lets the showing finish
    // before the dialog closes, and the flag is cleared first so that a second showing does not
    // log in again.
    if (automatico_) {
        automatico_ = false;
        QTimer::singleShot(0, this, &LOGIN::acepta);
    }
}

bool LOGIN::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn) {
        // Selecting is put off until the current event is over, because the mouse press that
        // brings the focus would place the cursor and undo the selection. The image has no text
        // box to select, so the cast skips it.
        if (auto* caja = qobject_cast<QLineEdit*>(objeto))
            QTimer::singleShot(0, caja, &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(objeto, evento);
}

void LOGIN::keyPressEvent(QKeyEvent* evento)
{
    const bool shift = evento->modifiers() & Qt::ShiftModifier;
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && !shift) {
        acepta();   // the dialog has no Consultar mode
        return;
    }
    if (evento->key() == Qt::Key_Escape && !shift) {
        cancela();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// With an empty user nothing reaches the session and the dialog stays open. Blanks around the
// password are cut too, so a password cannot begin or end with one.
void LOGIN::acepta()
{
    automatico_ = false;
    txtUSER->setText(txtUSER->text().trimmed());
    txtPASSWORD->setText(txtPASSWORD->text().trimmed());
    if (txtUSER->text().isEmpty()) {
        QApplication::beep();
        txtUSER->setFocus();
        return;
    }
    Sesion& s = sesion();
    // Logins are case-insensitive, as on the original server.
    s.usuario = txtUSER->text().toLower();
    // Must be copied before accept(), which runs done() and empties the password box; ok_ must be
    // set by then too, as done() pushes it.
    s.contrasena = txtPASSWORD->text();
    ok_ = true;
    accept();
}

void LOGIN::cancela()
{
    reject();
}

void LOGIN::done(int resultado)
{
    // Conecta_usuario pops exactly one value per dialog, so a repeated call must not push another.
    // The user name is saved on cancelling as well.
    if (!descargado_) {
        descargado_ = true;
        Graba_config(QStringLiteral("Login"), QStringLiteral("Usr"), txtUSER->text());
        txtPASSWORD->clear();
        Apila_valor(ok_);
    }
    QDialog::done(resultado);
}
