/*
 * Holds the main form and the pick lists in one registry, created on first use, and plugs it into
 * the lower layers through three callbacks: services, long-run window and session reset. The
 * long-run dialog takes the main form as parent, lives on the stack for one modal run and is
 * refreshed by its own timer or through Vista_proceso.
 */
#include "Ventanas_programa.h"

#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "Dialogos.h"
#include "Proceso_largo.h"
#include "Servicios.h"
#include "Sesion.h"

namespace {
struct Ventanas {
    QPointer<QWidget> principal;
    QList<QPointer<QWidget>> listas;
};

Ventanas& ventanas()
{
    static Ventanas v;
    // The comma expression turns a void call into an initialiser, so it runs once here.
    // Instala_ventanas_programa must not call ventanas() itself, as re-entering a static's
    // initialisation is undefined.
    static const bool instaladas = (Instala_ventanas_programa(), true);
    Q_UNUSED(instaladas);
    return v;
}

void Olvida_ventanas()
{
    Ventanas& v = ventanas();
    // The main form is forgotten but not deleted, while the pick lists are deleted; a list already
    // destroyed reads as null, and deleting null does nothing.
    v.principal = nullptr;
    for (const QPointer<QWidget>& lista : std::as_const(v.listas))
        delete lista.data();
    v.listas.clear();
}

Servicios* Servicios_principal()
{
    return qobject_cast<Servicios*>(ventanas().principal.data());
}

// The window of a long run (Proceso_largo): its title, the routine's current step, the elapsed time
// and "Cancelar"; modal over the main form, through the seam (the scripted responder plays it in
// tests). Closed only by the end of the statement: Esc and the close box leave the run going.
class DialogoProceso : public QDialog, public Vista_proceso {
public:
    DialogoProceso(const QString& titulo, qint64 inicio, const std::function<void()>& cancela)
        : QDialog(formaPrincipal())
        , inicio_(inicio)
    {
        setWindowTitle(titulo);
        setModal(true);
        auto* capa = new QVBoxLayout(this);
        auto* nombre = new QLabel(titulo, this);
        nombre->setObjectName(QStringLiteral("titulo"));
        paso_ = new QLabel(this);
        paso_->setObjectName(QStringLiteral("paso"));
        tiempo_ = new QLabel(this);
        tiempo_->setObjectName(QStringLiteral("tiempo"));
        cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
        cancelar_->setObjectName(QStringLiteral("Cancelar"));
        capa->addWidget(nombre);
        capa->addWidget(paso_);
        capa->addWidget(tiempo_);
        capa->addWidget(cancelar_, 0, Qt::AlignHCenter);
        connect(cancelar_, &QPushButton::clicked, this, [this, cancela] {
            // Disabled before the call, so one run gets at most one cancel request from here; the
            // window stays until termina().
            cancelar_->setEnabled(false);
            cancela();
        });
        auto* reloj = new QTimer(this);
        connect(reloj, &QTimer::timeout, this, [this] { actualiza(); });
        reloj->start(250);
        actualiza();
    }
    void actualiza() override
    {
        const QString paso = Paso_proceso();
        if (!paso.isEmpty())
            paso_->setText(QStringLiteral("Paso ") + paso);
        tiempo_->setText(Tiempo_proceso(QDateTime::currentMSecsSinceEpoch() - inicio_));
    }
    // Goes straight to QDialog::done, because reject() is emptied to hold back Esc and the close
    // box.
    void termina() override { QDialog::done(QDialog::Accepted); }
    void reject() override {}

private:
    qint64 inicio_;
    QLabel* paso_ = nullptr;
    QLabel* tiempo_ = nullptr;
    QPushButton* cancelar_ = nullptr;
};

void Presenta_dialogo(const QString& titulo, qint64 inicio, const std::function<void()>& cancela, Vista_proceso*& vista)
{
    DialogoProceso dialogo(titulo, inicio, cancela);
    vista = &dialogo;
    dialogos().ejecutaModal(dialogo);
    // The dialog dies with this function, so the caller's pointer is cleared before that.
    vista = nullptr;
}

} // namespace

QPointer<QWidget>& formaPrincipal()
{
    return ventanas().principal;
}

QList<QPointer<QWidget>>& listasSeleccion()
{
    return ventanas().listas;
}

void Instala_ventanas_programa()
{
    Define_servicios_principal(Servicios_principal);
    Define_presentacion_proceso(Presenta_dialogo);
    Sesion::Al_reiniciar(Olvida_ventanas);
}
