#include "Ventana_forma.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHash>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QSplitter>

#include <algorithm>
#include <vector>

#include "Ayudas_forma.h"
#include "Configuracion_usuario.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Mensajes.h"
#include "Posicion_ventana.h"

namespace {

// The kinds of field the walk of a container tells apart.
enum class Tipo_campo { Caja, Combo, Plano, Giro, Casilla, Grid, Otro };

// A widget's kind of field, worked out once per class (a form walks hundreds of widgets per save).
Tipo_campo Tipo_de(const QWidget* w)
{
    static QHash<const QMetaObject*, Tipo_campo> tipos;
    const QMetaObject* clase = w->metaObject();
    if (const auto i = tipos.constFind(clase); i != tipos.cend())
        return *i;
    Tipo_campo tipo = Tipo_campo::Otro;
    if (qobject_cast<const QLineEdit*>(w))
        tipo = Tipo_campo::Caja;
    else if (qobject_cast<const QComboBox*>(w))
        tipo = Tipo_campo::Combo;
    else if (qobject_cast<const QPlainTextEdit*>(w))
        tipo = Tipo_campo::Plano;
    else if (qobject_cast<const QAbstractSpinBox*>(w))
        tipo = Tipo_campo::Giro;
    else if (qobject_cast<const QAbstractButton*>(w))
        tipo = Tipo_campo::Casilla;
    else if (qobject_cast<const Grid*>(w))
        tipo = Tipo_campo::Grid;
    tipos.insert(clase, tipo);
    return tipo;
}

// A widget of a container as the walk below meets it.
struct Campo_plano {
    const QWidget* w;
    Tipo_campo tipo;
    bool marcable;   // a button: checkable when the walk was made
    QString nombre;  // its object name when the walk was made
};

// The widgets inside `padre` in the order of its children, depth first, a field's own parts (the
// boxes inside a date, a combo or a grid) and pop-ups and other windows (a calendar, a menu) left
// out; every button goes with its own widgets after it.
void Junta_campos(const QWidget* padre, std::vector<Campo_plano>& campos)
{
    for (const QObject* hijo : padre->children()) {
        if (!hijo->isWidgetType())
            continue;
        const auto* w = static_cast<const QWidget*>(hijo);
        if (w->isWindow())
            continue;
        const Tipo_campo tipo = Tipo_de(w);
        const bool marcable = tipo == Tipo_campo::Casilla && static_cast<const QAbstractButton*>(w)->isCheckable();
        campos.push_back({w, tipo, marcable, w->objectName()});
        // A grid's, a combo's or a spin box's own widgets are parts of it, not fields.
        if (tipo != Tipo_campo::Grid && tipo != Tipo_campo::Combo && tipo != Tipo_campo::Giro)
            Junta_campos(w, campos);
    }
}

// Any widget of the program that gains or loses a child, or changes parent or stacking order (the
// order of its parent's children), makes the containers' walks above stale.
quint64 generacionWidgets = 1;

class Vigia_estructura : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved:
        case QEvent::ParentChange:
        case QEvent::ZOrderChange:
            ++generacionWidgets;
            break;
        default:
            break;
        }
        return QObject::eventFilter(objeto, evento);
    }
};

struct Plano {
    quint64 generacion = 0;
    std::vector<Campo_plano> campos;
};

// Whether the structure's watcher is on: it is put on the application the first time it is needed.
bool Vigila_estructura()
{
    static QPointer<Vigia_estructura> vigia;
    if (!vigia && qApp) {
        vigia = new Vigia_estructura(qApp);
        qApp->installEventFilter(vigia);
        ++generacionWidgets;
    }
    return vigia;
}

// The walk of the container, made again only when the widgets may have changed since.
const std::vector<Campo_plano>& Campos_de(const QWidget* contenedor)
{
    static QHash<const QWidget*, Plano> planos;
    static quint64 vigilados = 0;
    const bool vigia = Vigila_estructura();
    // Walks made before the last change are all stale (and may name widgets since deleted).
    if (vigilados != generacionWidgets) {
        planos.clear();
        vigilados = generacionWidgets;
    }
    Plano& p = planos[contenedor];
    bool vigente = vigia && p.generacion == generacionWidgets;
    // A widget made a window, or a button made checkable or not, since the walk: walked again.
    for (std::size_t i = 0; vigente && i < p.campos.size(); ++i) {
        const Campo_plano& c = p.campos[i];
        vigente = !c.w->isWindow()
                  && (c.tipo != Tipo_campo::Casilla || static_cast<const QAbstractButton*>(c.w)->isCheckable() == c.marcable);
    }
    if (!vigente) {
        p.campos.clear();
        Junta_campos(contenedor, p.campos);
        p.generacion = generacionWidgets;
    }
    return p.campos;
}

// What the user can change inside the container, in the order of its fields: each field's name and
// value as two items (both shared, nothing joined per field); a grid's name and size, its cells'
// texts taken apart (shared with the grid, not copied).
Ventana_forma::Valores_edicion Valores_de(const QWidget* contenedor, qsizetype previstos = 0)
{
    Ventana_forma::Valores_edicion v;
    QStringList& valores = v.campos;
    valores.reserve(previstos);
    for (const Campo_plano& c : Campos_de(contenedor)) {
        const QWidget* w = c.w;
        switch (c.tipo) {
        case Tipo_campo::Caja:
            valores << c.nombre << static_cast<const QLineEdit*>(w)->text();
            break;
        case Tipo_campo::Combo:
            valores << c.nombre << static_cast<const QComboBox*>(w)->currentText();
            break;
        case Tipo_campo::Plano:
            valores << c.nombre << static_cast<const QPlainTextEdit*>(w)->toPlainText();
            break;
        case Tipo_campo::Giro:
            valores << c.nombre << static_cast<const QAbstractSpinBox*>(w)->text();
            break;
        case Tipo_campo::Casilla:
            if (c.marcable)
                valores << c.nombre
                        << (static_cast<const QAbstractButton*>(w)->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
            break;
        case Tipo_campo::Grid: {
            const auto* grid = static_cast<const Grid*>(w);
            valores << c.nombre << QString::number(grid->filas()) + QLatin1Char('x') + QString::number(grid->columnas());
            v.grids << grid->modelo()->textos();
            break;
        }
        case Tipo_campo::Otro:
            break;
        }
    }
    return v;
}

// Whether the layout (or one nested in it) holds the widget.
bool En_capa(const QLayout* capa, const QWidget* w)
{
    if (!capa)
        return false;
    for (int i = 0; i < capa->count(); ++i) {
        QLayoutItem* elemento = capa->itemAt(i);
        if (elemento->widget() == w || En_capa(elemento->layout(), w))
            return true;
    }
    return false;
}

} // namespace

quint64 Ventana_forma::Generacion_widgets()
{
    // Without a watcher (no application) every call is a new count.
    return Vigila_estructura() ? generacionWidgets : ++generacionWidgets;
}

void Ventana_forma::Muestra_agregados(QWidget* raiz)
{
    for (QWidget* w : raiz->findChildren<QWidget*>()) {
        QWidget* padre = w->parentWidget();
        if (w->isWindow() || !w->isHidden() || w->testAttribute(Qt::WA_WState_ExplicitShowHide) || !padre
            || !padre->isVisible())
            continue;
        if (qobject_cast<QSplitter*>(padre) || En_capa(padre->layout(), w))
            w->show();
    }
}

Ventana_forma::Ventana_forma(const QString& nombre, QWidget* padre) : QWidget(padre)
{
    setObjectName(nombre);
}

void Ventana_forma::Carga()
{
    if (cargada_)
        return;
    cargada_ = true;
    Al_cargar();
    Valores_legibles(this);
}

void Ventana_forma::Cierra(bool diferido)
{
    auto cierra = [this] { Cierra_ventana(this); };
    if (diferido)
        QMetaObject::invokeMethod(this, cierra, Qt::QueuedConnection);
    else
        cierra();
}

void Ventana_forma::showEvent(QShowEvent* evento)
{
    if (!verificada_) {
        verificada_ = true;
        if (!Permite_abrir()) {
            rechazada_ = true;
            Cierra(true);
            return;
        }
    }
    if (rechazada_)
        return;
    const bool recienCargada = !cargada_;
    Carga();
    if (recienCargada)
        Muestra_agregados(this);
    QWidget::showEvent(evento);
    if (posicionLeida_)
        return;
    // Read once the form sits in its child window, whose place is the one kept.
    posicionLeida_ = true;
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (memoria_.fija)
        Fija_marco(this);
    // The child window was sized before the load built the form: it gets the form's designed
    // room (within the work area); a size the user left it with, once saved, is restored over it.
    auto disenado = [this] {
        auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
        if (!sub && !isWindow())
            return;
        QWidget* marco = sub ? static_cast<QWidget*>(sub) : this;
        if (marco->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
            return;
        QRect area;
        if (sub && sub->mdiArea())
            area = QRect(QPoint(0, 0), sub->mdiArea()->maximumViewportSize());   // without the scroll bars
        else if (!sub && screen())
            area = screen()->availableGeometry();
        QSize deseado = marco->sizeHint();
        if (sub)
            deseado = deseado.expandedTo(memoria_.tamanoInicial);
        if (!area.isEmpty())
            deseado = deseado.boundedTo(area.size());
        QSize tamano = deseado.expandedTo(marco->size());
        if (!area.isEmpty())
            tamano = tamano.boundedTo(area.size());
        if (tamano != marco->size())
            marco->resize(tamano);
        if (sub && !area.isEmpty() && !area.contains(sub->geometry())) {
            const QPoint esquina(std::clamp(sub->x(), area.left(), std::max(area.left(), area.right() + 1 - sub->width())),
                                 std::clamp(sub->y(), area.top(), std::max(area.top(), area.bottom() + 1 - sub->height())));
            sub->move(esquina);
        }
    };
    disenado();
    Lee_posicion(this, memoria_.estado, memoria_.tamano);
    // What the load laid out may still grow once Qt has shown it all; a window with no size of the
    // user's to restore is measured again then.
    if (!memoria_.tamano || Lee_config(Seccion_ventana(this), QStringLiteral("Height")).toString().isEmpty())
        QMetaObject::invokeMethod(this, disenado, Qt::QueuedConnection);
    Al_ubicar();
    if (sub && sub->windowState().testFlag(Qt::WindowActive))
        Form_Activate();
}

bool Ventana_forma::event(QEvent* evento)
{
    // As a child window of the work area it hears of its activation from its frame.
    if (evento->type() == QEvent::ParentChange) {
        auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
        if (sub && sub != marcoHijo_) {
            marcoHijo_ = sub;
            connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates antes, Qt::WindowStates ahora) {
                if (!antes.testFlag(Qt::WindowActive) && ahora.testFlag(Qt::WindowActive))
                    Form_Activate();
                else if (antes.testFlag(Qt::WindowActive) && !ahora.testFlag(Qt::WindowActive))
                    Form_Deactivate();
            });
        }
    }
    // A form of its own (outside the main window's work area) hears of it directly; a child
    // window's form also hears when the main window is deactivated and activated again (a modal
    // dialog, a pick list, opened and closed over it), and is active again when its child window
    // is the work area's active one.
    if (evento->type() == QEvent::WindowActivate) {
        if (isWindow())
            Form_Activate();
        else if (Es_hija_activa())
            Form_Activate(true);
    } else if (evento->type() == QEvent::WindowDeactivate) {
        if (isWindow() || activa_)
            Form_Deactivate();
    }
    return QWidget::event(evento);
}

bool Ventana_forma::Es_hija_activa() const
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    return sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
}

void Ventana_forma::Form_Activate(bool trasDialogo)
{
    if (activa_ || !cargada_ || rechazada_)
        return;
    activa_ = true;
    Al_activar(trasDialogo);
}

void Ventana_forma::Form_Deactivate()
{
    activa_ = false;
    Al_desactivar();
}

void Ventana_forma::closeEvent(QCloseEvent* evento)
{
    // Closing asks nothing; the unload runs once, and only for a loaded form.
    if (cargada_ && !descargada_) {
        descargada_ = true;
        Al_descargar();
    }
    QWidget::closeEvent(evento);
}

void Ventana_forma::Marca_sin_cambios(const QWidget* contenedor)
{
    // About as many items as the last time: the list grows once.
    sinCambios_ = Valores_de(contenedor, sinCambios_.campos.size());
}

bool Ventana_forma::Sin_cambios(const QWidget* contenedor) const
{
    return Valores_de(contenedor, sinCambios_.campos.size()) == sinCambios_;
}

bool Ventana_forma::Descarta_cambios(const QWidget* contenedor) const
{
    if (Sin_cambios(contenedor))
        return true;
    return Mensaje_confirmacion(QStringLiteral("¿Descartar los cambios?")) == RESPUESTA_SI;
}

bool Ventana_forma::Termina_ediciones()
{
    return ::Termina_ediciones(this);
}
