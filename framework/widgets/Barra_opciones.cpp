/*
 * Builds a tool box whose pages paint one shared picture behind their buttons. A group has to be
 * added first: its page goes into a hash under the group's key, and adding a button or reading or
 * changing a title finds the page by that key, doing nothing when it is unknown. The bar holds the
 * picture and both colours. Pages read the picture from it at each paint, while colours are
 * written into palettes, so a later group takes the option colour as it is created.
 */
#include "Barra_opciones.h"

#include <QAction>
#include <QGuiApplication>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A group's page: its buttons over the bar's background picture, stretched to the page.
class PaginaOpciones : public QWidget {
public:
    explicit PaginaOpciones(const Barra_opciones* barra) : barra_(barra)
    {
        auto* capa = new QVBoxLayout(this);
        capa->setContentsMargins(4, 4, 4, 4);
        capa->setSpacing(2);
        capa->addStretch(1);
    }

    void agrega(QAction* accion)
    {
        auto* boton = new QToolButton(this);
        boton->setDefaultAction(accion);
        boton->setObjectName(accion->objectName());
        boton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        boton->setIconSize(QSize(32, 32));
        boton->setAutoRaise(true);
        boton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* capa = static_cast<QVBoxLayout*>(layout());
        // The stretch from the constructor stays last and keeps the buttons at the top. With two
        // buttons count() is 3, so the new one goes in at 2, after both and before the stretch.
        capa->insertWidget(capa->count() - 1, boton);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (barra_->fondo().isNull())
            return;
        QPainter pintor(this);
        pintor.drawImage(rect(), barra_->fondo());
    }

private:
    const Barra_opciones* barra_;
};

// The chosen colour for tools that work; a tool that does not (a form not built yet) keeps a
// dimmed text, halfway to the page's background, so it looks disabled in any colour.
void Pon_color_texto(QWidget* widget, const QColor& color)
{
    QPalette paleta = widget->palette();
    // Defaults come from the application's palette, not the widget's, which may already carry a
    // chosen colour; that is how an invalid colour restores the style.
    const QPalette estilo = QGuiApplication::palette();
    const QColor texto = color.isValid() ? color : estilo.color(QPalette::Active, QPalette::ButtonText);
    const QColor fondo = estilo.color(QPalette::Active, QPalette::Window);
    // Each channel is averaged on its own: text 200 over background 100 gives 150.
    const QColor apagado = color.isValid()
                               ? QColor((texto.red() + fondo.red()) / 2, (texto.green() + fondo.green()) / 2,
                                        (texto.blue() + fondo.blue()) / 2)
                               : estilo.color(QPalette::Disabled, QPalette::ButtonText);
    for (const QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive}) {
        paleta.setColor(grupo, QPalette::ButtonText, texto);
        paleta.setColor(grupo, QPalette::WindowText, texto);
    }
    paleta.setColor(QPalette::Disabled, QPalette::ButtonText, apagado);
    paleta.setColor(QPalette::Disabled, QPalette::WindowText, apagado);
    widget->setPalette(paleta);
}
} // namespace

Barra_opciones::Barra_opciones(QWidget* padre) : QToolBox(padre)
{
    setObjectName(QStringLiteral("TB_MODULOS"));
}

void Barra_opciones::agregaGrupo(const QString& clave, const QString& titulo)
{
    // Built without a parent: addItem places it inside the tool box, which then owns it, so the
    // page's pointer to the bar stays valid while it paints.
    auto* p = new PaginaOpciones(this);
    p->setObjectName(clave);
    Pon_color_texto(p, colorOpciones_);
    paginas_.insert(clave, p);
    addItem(p, titulo);
}

void Barra_opciones::agregaBoton(const QString& claveGrupo, QAction* accion)
{
    // The cast holds because agregaGrupo alone fills the hash, with pages of this class.
    if (auto* p = static_cast<PaginaOpciones*>(pagina(claveGrupo)))
        p->agrega(accion);
}

QStringList Barra_opciones::grupos() const
{
    QStringList claves;
    // Walks the tool box rather than the hash, which keeps no order; the key is read back from the
    // page's object name.
    for (int i = 0; i < count(); ++i)
        claves << widget(i)->objectName();
    return claves;
}

QWidget* Barra_opciones::pagina(const QString& clave) const
{
    return paginas_.value(clave);
}

QString Barra_opciones::tituloGrupo(const QString& clave) const
{
    QWidget* p = pagina(clave);
    return p ? itemText(indexOf(p)) : QString();
}

void Barra_opciones::ponTituloGrupo(const QString& clave, const QString& titulo)
{
    if (QWidget* p = pagina(clave))
        setItemText(indexOf(p), titulo);
}

void Barra_opciones::ponFondo(const QImage& imagen)
{
    fondo_ = imagen;
    for (QWidget* p : std::as_const(paginas_))
        p->update();
}

void Barra_opciones::ponColorTitulos(const QColor& color)
{
    colorTitulos_ = color;
    // The group titles take the bar's own text colour; the pages keep theirs.
    Pon_color_texto(this, color);
    for (QWidget* p : std::as_const(paginas_))
        Pon_color_texto(p, colorOpciones_);
}

void Barra_opciones::ponColorOpciones(const QColor& color)
{
    colorOpciones_ = color;
    for (QWidget* p : std::as_const(paginas_))
        Pon_color_texto(p, color);
}
