/*
 * Shows the stored settings of one of the four modes in a form and runs that mode with whatever
 * the form then holds. Datos_Modo fills the fields for `modo_`; Procesar gathers them into a
 * Contexto_sync and calls Ejecuta_sync directly from the window, which follows the run through the
 * progress callback. `porLinea` separates the two uses: by hand the operator picks a mode and
 * presses the button, while a mode given at the start locks the controls, runs once from a timer
 * and reports the status through `terminado`. The login is kept apart from the fields, because
 * each change of mode rewrites them and has to apply it again.
 */
#include "parSYNC_CENTRAL.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "Ejecucion_sync.h"
#include "Interaccion.h"
#include "Programa.h"

namespace {
// Each name is at once the caption, the object name and the key passed to Lee_bandera_PV and
// Graba_bandera_PV, so changing one here also changes which flag is read and written.
const char* const Banderas[] = {"HFF", "RIF", "SNC", "ULT"};
}

QLineEdit* parSYNC_CENTRAL::campo(const char* nombre, bool oculto)
{
    auto* c = new QLineEdit(this);
    c->setObjectName(QString::fromLatin1(nombre));
    if (oculto)
        c->setEchoMode(QLineEdit::Password);
    return c;
}

// The order matters: all the controls are built first, then the key filter is put on them, and
// only then are the settings loaded, since Datos_Modo writes to nearly every field.
parSYNC_CENTRAL::parSYNC_CENTRAL(int modo, QWidget* padre) : QDialog(padre), porLinea(modo != 0)
{
    setObjectName(QStringLiteral("parSYNC_CENTRAL"));
    setWindowTitle(QStringLiteral("Exportación / Importación de datos"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    frmOPCION_SYNC = new QGroupBox(QStringLiteral("Seleccione la modalidad en que sincronizara la información"), this);
    frmOPCION_SYNC->setObjectName(QStringLiteral("frmOPCION_SYNC"));
    auto* opciones = new QVBoxLayout(frmOPCION_SYNC);
    for (int m = 1; m <= 4; ++m) {
        MODO[m] = new QRadioButton(Titulo_modo(m), frmOPCION_SYNC);
        MODO[m]->setObjectName(QStringLiteral("MODO_") + QString::number(m));
        opciones->addWidget(MODO[m]);
        // `clicked` comes from the operator and not from setChecked, so ticking the first mode
        // further down loads nothing by itself; the constructor calls Datos_Modo for that.
        connect(MODO[m], &QRadioButton::clicked, this, [this, m] { Elige_modo(m); });
    }

    frmCENTRAL = new QGroupBox(QStringLiteral("Información del SERVIDOR"), this);
    frmCENTRAL->setObjectName(QStringLiteral("frmCENTRAL"));
    auto* central = new QFormLayout(frmCENTRAL);
    central->addRow(QStringLiteral("DSN :"), DSN = campo("DSN"));
    central->addRow(QStringLiteral("Usuario :"), USR_NAME = campo("USR_NAME"));
    central->addRow(QStringLiteral("Contraseña :"), PWD = campo("PWD", true));

    frmREFERENCIAS = new QGroupBox(QStringLiteral("Información de referencia "), this);
    frmREFERENCIAS->setObjectName(QStringLiteral("frmREFERENCIAS"));
    auto* referencias = new QFormLayout(frmREFERENCIAS);
    DIAL_UP = new QCheckBox(QStringLiteral("Marcar Dial-Up Default"), frmREFERENCIAS);
    DIAL_UP->setObjectName(QStringLiteral("DIAL_UP"));
    DIAL_UP->setToolTip(QStringLiteral("En este sistema la línea se toma como conectada"));
    cmdTest = new QPushButton(QStringLiteral("Test"), frmREFERENCIAS);
    cmdTest->setObjectName(QStringLiteral("cmdTest"));
    // It brings the default line up and ignores the result: here the line is taken as up, there is
    // nothing to dial.
    auto* marcado = new QHBoxLayout;
    marcado->addWidget(DIAL_UP);
    marcado->addWidget(cmdTest);
    marcado->addStretch();
    referencias->addRow(marcado);
    lblPATH_COPY = new QLabel(frmREFERENCIAS);
    lblPATH_COPY->setObjectName(QStringLiteral("lblPATH_COPY"));
    referencias->addRow(lblPATH_COPY, PATH_COPY = campo("PATH_COPY"));
    referencias->addRow(QStringLiteral("Directorio para proceso :"), PATH_REF = campo("PATH_REF"));

    // The frame is titled by its own check box.
    frmFTP = new QGroupBox(this);
    frmFTP->setObjectName(QStringLiteral("frmFTP"));
    auto* ftp = new QFormLayout(frmFTP);
    Copia_FTP = new QCheckBox(QStringLiteral("Copia datos a Internet"), frmFTP);
    Copia_FTP->setObjectName(QStringLiteral("Copia_FTP"));
    ftp->addRow(Copia_FTP);
    ftp->addRow(QStringLiteral("Dominio para transferencia (FTP Permitido) :"), DOMINIO = campo("DOMINIO"));
    ftp->addRow(QStringLiteral("Usuario FTP :"), USR_FTP = campo("USR_FTP"));
    ftp->addRow(QStringLiteral("Contraseña :"), PWD_FTP = campo("PWD_FTP", true));
    ftp->addRow(QStringLiteral("Sub-directorio en dominio :"), SUBDIR_FTP = campo("SUBDIR_FTP"));
    ftp->addRow(QStringLiteral("Autoridad certificadora (FTPS) :"), FTP_CA = campo("FTP_CA"));
    // `toggled` also answers setChecked, unlike `clicked`, which is why Datos_Modo blocks the
    // signal while it loads the box.
    connect(Copia_FTP, &QCheckBox::toggled, this, &parSYNC_CENTRAL::Cambia_FTP);
    // Its captions are long: the fields keep room for a server, a path or a list of directories
    // (the window grows wider, a till's screen has no height to spare).
    for (QLineEdit* c : {DOMINIO, USR_FTP, PWD_FTP, SUBDIR_FTP, FTP_CA})
        c->setMinimumWidth(c->fontMetrics().averageCharWidth() * 30);

    BITACORA = new QCheckBox(QStringLiteral("Bitácora"), this);
    BITACORA->setObjectName(QStringLiteral("BITACORA"));
    ACT_DIR = new QCheckBox(QStringLiteral("Activa Dir"), this);
    ACT_DIR->setObjectName(QStringLiteral("ACT_DIR"));
    frmESPECIAL = new QGroupBox(QStringLiteral("&Especial"), this);
    frmESPECIAL->setObjectName(QStringLiteral("frmESPECIAL"));
    // Hidden until Alt+E is pressed (Tecla_especial).
    frmESPECIAL->setVisible(false);
    auto* especial = new QVBoxLayout(frmESPECIAL);
    for (const char* clave : Banderas) {
        auto* caja = new QCheckBox(QString::fromLatin1(clave), frmESPECIAL);
        caja->setObjectName(QString::fromLatin1(clave));
        especial->addWidget(caja);
        // By hand each flag is read here and saved on the very click, without waiting for
        // Procesar. An unattended window neither reads nor writes them.
        if (!porLinea) {
            caja->setChecked(Lee_bandera_PV(caja->objectName()));
            connect(caja, &QCheckBox::clicked, this, [caja](bool marcada) { Graba_bandera_PV(caja->objectName(), marcada); });
        }
    }
    Progreso = new QProgressBar(this);
    Progreso->setObjectName(QStringLiteral("Progreso"));
    Progreso->setVisible(false);
    cmdEXPORTA = new QPushButton(QStringLiteral("Procesar"), this);
    cmdEXPORTA->setObjectName(QStringLiteral("cmdEXPORTA"));
    connect(cmdEXPORTA, &QPushButton::clicked, this, [this] { Procesar(); });
    lblEstado = new QLabel(this);
    lblEstado->setObjectName(QStringLiteral("lblEstado"));
    lblEstado->setWordWrap(true);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(frmOPCION_SYNC);
    izquierda->addWidget(frmCENTRAL);
    izquierda->addWidget(frmREFERENCIAS);
    izquierda->addWidget(frmFTP);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(BITACORA);
    derecha->addWidget(ACT_DIR);
    derecha->addWidget(frmESPECIAL);
    derecha->addStretch();
    derecha->addWidget(Progreso);
    derecha->addWidget(cmdEXPORTA);
    auto* columnas = new QHBoxLayout;
    columnas->addLayout(izquierda);
    columnas->addLayout(derecha);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(columnas);
    todo->addWidget(lblEstado);

    // A key goes first to the control that has the focus, which may consume it, so the filter is
    // put on each control to catch Alt+E. A control created after this loop would not have it.
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);

    // By hand the window opens on mode 1.
    modo_ = porLinea ? modo : 1;
    MODO[modo_]->setChecked(true);
    Datos_Modo();
    // Nothing may alter the settings between showing the window and the timed run. Disabling a
    // frame also disables the fields inside it, even those Datos_Modo has enabled; ACT_DIR is not
    // in the list because Datos_Modo already disables it when `porLinea` is set.
    if (porLinea) {
        for (QWidget* w : {static_cast<QWidget*>(frmOPCION_SYNC), static_cast<QWidget*>(frmCENTRAL),
                           static_cast<QWidget*>(frmREFERENCIAS), static_cast<QWidget*>(frmFTP),
                           static_cast<QWidget*>(frmESPECIAL), static_cast<QWidget*>(cmdEXPORTA),
                           static_cast<QWidget*>(BITACORA)})
            w->setEnabled(false);
    }
    // The two seconds let the window appear before the run takes over its thread. The timer can
    // only fire once the event loop is running, so the caller still has time after the constructor
    // to give the login and connect to `terminado`. By hand it is never started.
    Auto_run = new QTimer(this);
    Auto_run->setObjectName(QStringLiteral("Auto_run"));
    Auto_run->setSingleShot(true);
    Auto_run->setInterval(2000);
    connect(Auto_run, &QTimer::timeout, this, [this] { emit terminado(Procesar()); });
    if (porLinea)
        Auto_run->start();
}

// Turns the setting that Valida_Par refused into the field that should take the focus; Ninguno
// gives null, and the focus then stays where it is.
QLineEdit* parSYNC_CENTRAL::Campo_de(Campo_sync campo) const
{
    switch (campo) {
    case Campo_sync::DSN: return DSN;
    case Campo_sync::PATH_COPY: return PATH_COPY;
    case Campo_sync::PATH_REF: return PATH_REF;
    case Campo_sync::DOMINIO: return DOMINIO;
    case Campo_sync::USR_FTP: return USR_FTP;
    case Campo_sync::PWD_FTP: return PWD_FTP;
    case Campo_sync::SUBDIR_FTP: return SUBDIR_FTP;
    case Campo_sync::FTP_CA: return FTP_CA;
    case Campo_sync::Ninguno: break;
    }
    return nullptr;
}

// The login is kept in members, not just written to the fields, so that Datos_Modo can apply it
// again after each change of mode.
void parSYNC_CENTRAL::Fija_login(const QString& usuario, const QString& contrasena)
{
    loginUsuario = usuario.trimmed();
    loginClave = contrasena;
    Aplica_login();
}

// Gives the password only to the user it belongs to. With the login "caja1", an empty user field
// becomes "caja1" and gets the password, a stored "CAJA1" gets it too, and a stored "otro" leaves
// the password empty to be typed. Without a login the password is just cleared.
void parSYNC_CENTRAL::Aplica_login()
{
    PWD->clear();
    if (loginUsuario.isEmpty())
        return;
    if (USR_NAME->text().trimmed().isEmpty())
        USR_NAME->setText(loginUsuario);
    if (USR_NAME->text().trimmed().compare(loginUsuario, Qt::CaseInsensitive) == 0)
        PWD->setText(loginClave);
}

void parSYNC_CENTRAL::Elige_modo(int modo)
{
    modo_ = modo;
    Datos_Modo();
}

// Replaces the whole form with the stored settings of `modo_`; anything typed for the previous
// mode and not yet run is lost.
void parSYNC_CENTRAL::Datos_Modo()
{
    // Only modes 2 and 3 use a copy folder. In 1 and 4 the field is emptied and disabled, so
    // Procesar passes an empty path even if the settings hold one.
    const bool copia = modo_ == 2 || modo_ == 3;
    PATH_COPY->setEnabled(copia);
    ACT_DIR->setEnabled(copia && !porLinea);
    const Par_sync par = Lee_par(modo_);
    DSN->setText(par.dsn);
    USR_NAME->setText(par.usr_name);
    PATH_COPY->setText(copia ? par.path_copy : QString());
    PATH_REF->setText(par.path_ref);
    DIAL_UP->setChecked(par.dial_up);
    ACT_DIR->setChecked(par.act_dir);
    {
        // The fields are enabled and filled just below; without the block, unticking the box here
        // would also run Cambia_FTP, whose clearing is meant for the operator's own click.
        const QSignalBlocker bloqueo(Copia_FTP);
        Copia_FTP->setChecked(par.copia_ftp);
    }
    for (QLineEdit* c : {DOMINIO, USR_FTP, PWD_FTP, SUBDIR_FTP, FTP_CA})
        c->setEnabled(par.copia_ftp);
    DOMINIO->setText(par.dominio);
    USR_FTP->setText(par.usr_ftp);
    // The FTP password is not filled from the loaded settings, so it has to be typed again after
    // each change of mode; Procesar passes it apart from `par`.
    PWD_FTP->clear();
    SUBDIR_FTP->setText(par.subdir_ftp);
    FTP_CA->setText(par.ftp_ca);
    BITACORA->setChecked(Lee_bitacora());
    // This has to follow the filling of USR_NAME, as the password depends on the user the field
    // now shows.
    Aplica_login();
    lblPATH_COPY->setText(QStringLiteral("Directorio para copia ")
                          + (modo_ == 2   ? QStringLiteral("(ORIGEN)")
                             : modo_ == 3 ? QStringLiteral("(DESTINO)")
                                               : QString())
                          + QStringLiteral(" :"));
}

// What unticking clears does not come back when the box is ticked again; clicking the mode again
// reloads it from the settings.
void parSYNC_CENTRAL::Cambia_FTP(bool marcado)
{
    if (!marcado)
        for (QLineEdit* c : {DOMINIO, USR_FTP, PWD_FTP, SUBDIR_FTP})
            c->clear();
    for (QLineEdit* c : {DOMINIO, USR_FTP, PWD_FTP, SUBDIR_FTP, FTP_CA})
        c->setEnabled(marcado);
}

// The modifiers must be exactly Alt, so Alt+Shift+E is left to the controls. The frame is only
// ever shown from here, not hidden again.
bool parSYNC_CENTRAL::Tecla_especial(const QKeyEvent* evento)
{
    if (evento->key() != Qt::Key_E || evento->modifiers() != Qt::AltModifier)
        return false;
    frmESPECIAL->setVisible(true);
    return true;
}

// Serves the keys that reach the window itself; those of its controls pass through eventFilter
// first.
void parSYNC_CENTRAL::keyPressEvent(QKeyEvent* evento)
{
    if (!Tecla_especial(evento))
        QDialog::keyPressEvent(evento);
}

bool parSYNC_CENTRAL::eventFilter(QObject* objeto, QEvent* evento)
{
    // Returning true ends the key here, so the focused control never sees it.
    if (evento->type() == QEvent::KeyPress && Tecla_especial(static_cast<QKeyEvent*>(evento)))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

QString parSYNC_CENTRAL::estadoTexto() const
{
    return lblEstado->text();
}

// The button and the timer share this path: the button ignores the returned status, the timer
// sends it on through `terminado`. The values are taken from the form as it stands, not from the
// stored settings.
int parSYNC_CENTRAL::Procesar()
{
    Contexto_sync c;
    c.modo = modo_;
    c.par.dsn = DSN->text().trimmed();
    c.par.usr_name = USR_NAME->text().trimmed();
    c.par.path_copy = PATH_COPY->text();
    c.par.path_ref = PATH_REF->text();
    c.par.dial_up = DIAL_UP->isChecked();
    c.par.act_dir = ACT_DIR->isChecked();
    c.par.copia_ftp = Copia_FTP->isChecked();
    c.par.dominio = DOMINIO->text();
    c.par.usr_ftp = USR_FTP->text();
    c.par.subdir_ftp = SUBDIR_FTP->text();
    c.par.ftp_ca = FTP_CA->text();
    c.contrasena = PWD->text().trimmed();
    c.pwd_ftp = PWD_FTP->text();
    c.bitacora = BITACORA->isChecked();
    c.maquina = Nombre_PC();
    c.porMano = !porLinea;

    // By hand a refused setting is said in a box and the focus goes to its field; unattended the
    // run says it in its log and its status.
    if (!porLinea) {
        Campo_sync campo = Campo_sync::Ninguno;
        // A refusal returns before the run object exists, so no log is opened and the progress bar
        // is left as it was.
        const QString refusa = Valida_Par(c.modo, c.par, c.pwd_ftp, &campo);
        if (!refusa.isEmpty()) {
            lblEstado->setText(refusa);
            // The box of a refused setting has its own title.
            setProperty("tituloError", QStringLiteral("ERROR DE PARAMETRO"));
            interaccion().mensaje(TipoMensaje::Error, refusa);
            // The title belongs to this box alone. An invalid QVariant removes the property; left
            // in place, the error box at the end of a later run would carry the same title.
            setProperty("tituloError", QVariant());
            if (QLineEdit* donde = Campo_de(campo))
                donde->setFocus();
            return SYNC_PARAMETROS;
        }
    }

    Corrida_sync corrida(false);
    Progreso->setVisible(true);
    corrida.alProgreso = [this](int valor, int maximo) {
        // A QProgressBar with the range 0..0 shows a busy animation, so a maximum of 0 is drawn as
        // 0..1, an empty bar. Repainting draws each step at once, without waiting for control to
        // return to the event loop.
        Progreso->setRange(0, qMax(maximo, 1));
        Progreso->setValue(valor);
        Progreso->repaint();
    };
    // While the run lasts the button cannot start another; afterwards it comes back only by hand,
    // as an unattended window runs once.
    cmdEXPORTA->setEnabled(false);
    lblEstado->setText(QStringLiteral("Procesando…"));
    lblEstado->repaint();
    const Estado_sync estado = Ejecuta_sync(c, corrida);
    cmdEXPORTA->setEnabled(!porLinea);
    // The run received the folders as typed; only now does the form show them in their normalised
    // form.
    PATH_REF->setText(Normaliza_carpeta(PATH_REF->text()));
    PATH_COPY->setText(Normaliza_carpeta(PATH_COPY->text()));
    // Any status other than SYNC_HECHO shows the messages that Falla gathered, one to a line in
    // the order they occurred.
    lblEstado->setText(estado == SYNC_HECHO ? Titulo_modo(modo_) + QStringLiteral(": terminado sin errores.")
                                            : corrida.fallas().join(QLatin1Char('\n')));
    // What stopped the run (no point of sale, no database, the settings) hides the bar, and is also
    // a box by hand; a set or transfer that failed is in the status line and the log, the bar
    // showing how far the run went on.
    const bool detenida = estado == SYNC_PARAMETROS || estado == SYNC_SIN_BASE;
    Progreso->setVisible(!detenida);
    // Unattended, a box would wait for an answer nobody gives, so the status alone tells the
    // caller.
    if (!porLinea && detenida)
        interaccion().mensaje(TipoMensaje::Error, corrida.fallas().join(QLatin1Char('\n')));
    return estado;
}
