/*
 * Shows and stores the two settings of the counting station: the path of the count file and the
 * flag of the action log. The constructor fills the boxes from the stored values, and Dialogo only
 * replaces the text of the path box. Nothing is stored until Aceptar has checked that the path
 * names an existing file; closing the window any other way drops the edits. The flag as read stays
 * in flagLeido_, so a number the tick box cannot express survives an Accept.
 */
#include "manPARAM_INF.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

#include "Archivo_intercambio.h"
#include "Ayudas_forma.h"
#include "Catalogo_iconos.h"
#include "Configuracion_INF.h"
#include "Dialogos.h"
#include "Manejo_Texto.h"
#include "Mensajes.h"
#include "Posicion_ventana.h"
#include "Rutas.h"
#include "Caja_codigo.h"
#include "Servicios.h"
#include "Sesion.h"
#include "Teclado.h"

manPARAM_INF::manPARAM_INF(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("manPARAM_INF"));
    setWindowTitle(QStringLiteral("Parámetros"));
    // Closing also destroys the object, so Aceptar uses no member after Cierra_ventana.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* lblARCHIVO = new QLabel(QStringLiteral("Archivo para toma física:"), this);
    lblARCHIVO->setObjectName(QStringLiteral("lblARCHIVO"));
    Etiqueta_campo(lblARCHIVO);
    ARCHIVO = new QLineEdit(this);
    ARCHIVO->setObjectName(QStringLiteral("ARCHIVO"));
    ARCHIVO->setMaxLength(200);
    ARCHIVO->setMinimumWidth(377);
    lblARCHIVO->setBuddy(ARCHIVO);
    cmdDIALOG = new QToolButton(this);
    cmdDIALOG->setObjectName(QStringLiteral("cmdDIALOG"));
    cmdDIALOG->setText(QStringLiteral("..."));
    DEBOG = new QCheckBox(QStringLiteral("Genera bitácora"), this);
    DEBOG->setObjectName(QStringLiteral("DEBOG"));
    DEBOG->hide();
    const BarraAceptar botones = Crea_botones_aceptar(this, QStringLiteral("Grabar los parámetros"),
                                                      QStringLiteral("Regresar a pantalla anterior"));
    Botones = botones.barra;

    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(lblARCHIVO, 0, 0, 1, 2);
    rejilla->addWidget(ARCHIVO, 1, 0);
    rejilla->addWidget(cmdDIALOG, 1, 1);
    rejilla->addWidget(DEBOG, 2, 0, 1, 2);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(Botones);
    rejilla->setRowStretch(3, 1);
    rejilla->addLayout(pie, 4, 0, 1, 2);

    connect(cmdDIALOG, &QToolButton::clicked, this, &manPARAM_INF::Dialogo);
    connect(botones.aceptar, &QAction::triggered, this, &manPARAM_INF::Aceptar);
    connect(botones.cancelar, &QAction::triggered, this, [this] { Cierra_ventana(this); });
    auto* altD = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_D), this);
    // Alt+D works only while the focus is in this window or one of its children.
    altD->setContext(Qt::WidgetWithChildrenShortcut);
    connect(altD, &QShortcut::activated, this, &manPARAM_INF::Alterna_bitacora);
    Caja_selecciona(ARCHIVO);

    Titulo_forma(this, QString());
    Prepara_botones(Botones, 24);
    ARCHIVO->setText(Archivo_toma());
    Obtenemos_flag_debug();
    Instala_teclado(this, {[this] { Aceptar(); }, [this] { Cierra_ventana(this); }, nullptr, nullptr});
    Mnemonicos(this);
    setFixedSize(sizeHint());
}

void manPARAM_INF::Obtenemos_flag_debug()
{
    // The leading :: picks the free function; without it the name would mean this method.
    flagLeido_ = ::Obtenemos_flag_debug();
    // 0 clear, 1 ticked, any other number grey: the log is on and Accept keeps that number.
    DEBOG->setTristate(flagLeido_ != 0 && flagLeido_ != 1);
    DEBOG->setCheckState(flagLeido_ == 0 ? Qt::Unchecked : flagLeido_ == 1 ? Qt::Checked : Qt::PartiallyChecked);
}

void manPARAM_INF::Alterna_bitacora()
{
    DEBOG->setVisible(!DEBOG->isVisible());
}

void manPARAM_INF::Dialogo()
{
    for (;;) {
        // The folder of the typed path when it has one that exists, else the current folder.
        const QString texto = ARCHIVO->text();
        const QString carpeta = texto.contains(QLatin1Char('/')) ? Ruta_archivo(texto) : QString();
        const QString elegido = dialogos().archivoAbrir(servicios().ventana(), QString(), QString::fromLatin1(FILTRO_INTERCAMBIO), carpeta);
        // A cancelled dialog gives an empty name, and the path already in the box stays.
        if (elegido.trimmed().isEmpty())
            return;
        if (!elegido.endsWith(QLatin1String(EXTENSION_INTERCAMBIO), Qt::CaseInsensitive)) {
            Mensaje_error(QStringLiteral("El archivo que ha seleccionado NO CORRESPONDE con el formato requerido, por "
                                         "favor utilize un archivo que corresponda al formato soportados"));
            continue;
        }
        ARCHIVO->setText(elegido);
        return;
    }
}

bool manPARAM_INF::Aceptar()
{
    // True here means the box failed the check.
    if (Valida_requerido(ARCHIVO))
        return false;
    // isFile refuses a folder as well as a missing path.
    if (!QFileInfo(ARCHIVO->text()).isFile()) {
        Mensaje_error(QStringLiteral("Se detectó que el archivo no existe. DEFINA UN ARCHIVO VALIDO."));
        return false;
    }
    Graba_archivo_toma(ARCHIVO->text());
    // With 3 read, a box left grey writes 3 back, a ticked one writes 1 and a cleared one 0.
    const int flag = DEBOG->checkState() == Qt::Unchecked ? 0 : DEBOG->checkState() == Qt::Checked ? 1 : flagLeido_;
    // The path is stored by now; if the flag cannot be written, the window stays open and the
    // result is false.
    if (!Grabamos_flag_debug(flag))
        return false;
    Cierra_ventana(this);
    return true;
}

void manPARAM_INF::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // A window can be shown more than once; reading the position again would undo a move by the
    // user.
    if (posicionLeida_)
        return;
    posicionLeida_ = true;
    Fija_marco(this);
    Lee_posicion(this, false, false);
}

void manPARAM_INF::closeEvent(QCloseEvent* evento)
{
    Graba_posicion(this);
    QWidget::closeEvent(evento);
}
