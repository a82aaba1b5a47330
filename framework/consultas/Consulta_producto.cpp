#include "Consulta_producto.h"

#include <algorithm>

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include "Ayudas_forma.h"
#include "Configuracion_usuario.h"
#include "Medidas.h"
#include "Posicion_ventana.h"

Consulta_producto::Consulta_producto(const QString& nombre, int pisoPestanas, QWidget* padre)
    : Forma_consulta(nombre, QStringLiteral("Consulta de productos y servicios"), padre), piso_(pisoPestanas)
{
}

QString Consulta_producto::producto() const
{
    return campo(QStringLiteral("CODIGO_PRODUCTO"))->text();
}

QLineEdit* Consulta_producto::campo(const QString& nombre) const
{
    for (QLineEdit* c : cajas_)
        if (c->objectName() == nombre)
            return c;
    return nullptr;
}

Grid* Consulta_producto::grid(const QString& nombre) const
{
    for (const auto& [n, g] : grids_)
        if (n == nombre)
            return g;
    return nullptr;
}

QSize Consulta_producto::sizeHint() const
{
    // The design's size, higher when the general frame and the tab strip's floor need it.
    const QSize diseno = Tamano_diseno();
    const int alto = disposicion_.botones && piso_ > 0 ? disposicion_.Alto_minimo() : 0;
    return {diseno.width() / TWIPS_POR_PIXEL, std::max(diseno.height() / TWIPS_POR_PIXEL, alto)};
}

void Consulta_producto::Disena()
{
    // The window places its parts itself (Disposicion_consulta); the frames and tabs lay out
    // their own contents.
    const Busqueda_consulta busqueda = Crea_busqueda(this, [this] { Lista(); }, [this] { Busca(); });
    BUSQUEDA = busqueda.caja;
    General_consulta general = Crea_general(this);
    GRAL = general.gral;
    Filas_generales(general);
    cajas_ << general.cajas;

    Producto = new QTabWidget(this);
    Producto->setObjectName(QStringLiteral("Producto"));
    Pestanas(Producto);
    Producto->tabBar()->installEventFilter(this);

    QToolBar* botones = Crea_botones_consulta(this, [this] { Busca(); }, [this] { Cierra(); });
    disposicion_ = {.etiqueta = busqueda.etiqueta,
                    .icono = busqueda.icono,
                    .busqueda = BUSQUEDA,
                    .general = general.marco,
                    .gral = GRAL,
                    .plegado = general.plegado,
                    .pestanas = Producto,
                    .botones = botones,
                    .pisoPestanas = piso_};
    // After each tab change the window is laid out again (the tab's loader runs first).
    connect(Producto, &QTabWidget::currentChanged, this, [this] { Acomoda(); });
    // The general frame as the user left it (every row shown by default).
    GRAL->setChecked(Lee_config(Seccion_ventana(this), QStringLiteral("GRAL"), 1).toInt() != 0);
    connect(GRAL, &QCheckBox::toggled, this, [this] { disposicion_.Pliega(this); });
    disposicion_.Pliega(this);
    Tras_disenar();
    Define_grids();
    // The window is being shown while it is designed: parts outside any layout show themselves.
    for (QWidget* w : {static_cast<QWidget*>(busqueda.etiqueta), static_cast<QWidget*>(busqueda.icono),
                       static_cast<QWidget*>(BUSQUEDA), static_cast<QWidget*>(general.marco), static_cast<QWidget*>(GRAL),
                       static_cast<QWidget*>(Producto), static_cast<QWidget*>(botones)})
        w->show();
    resize(sizeHint());
    Acomoda();
}

void Consulta_producto::Buscar()
{
    Busca();
}

void Consulta_producto::Busca()
{
    // The box loses the focus to the message a failed search shows: that is no new search.
    if (buscando_)
        return;
    const QString texto = BUSQUEDA->text();
    if (texto.trimmed().isEmpty())
        return;
    buscando_ = true;
    QString descripcion;
    const QString codigo = Busca_codigo(texto, descripcion);
    buscando_ = false;
    campo(QStringLiteral("CODIGO_PRODUCTO"))->setText(codigo);
    if (descripcion.isEmpty())
        return;
    campo(QStringLiteral("DESCRIPCION_PRODUCTO"))->setText(descripcion);
    BUSQUEDA->clear();
    LeeDatos();
    Marca_empresa();
}

void Consulta_producto::Lista()
{
    QString codigo;
    if (!Lista_productos(codigo))
        return;
    BUSQUEDA->setText(codigo);
    Busca();
}

void Consulta_producto::Al_cerrar()
{
    Graba_config(Seccion_ventana(this), QStringLiteral("GRAL"), GRAL->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

bool Consulta_producto::eventFilter(QObject* objeto, QEvent* evento)
{
    if (Producto && objeto == Producto->tabBar() && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (Navega_pestanas(Producto, k->key(), k->modifiers()))
            return true;
    }
    return Forma_consulta::eventFilter(objeto, evento);
}

void Consulta_producto::resizeEvent(QResizeEvent* evento)
{
    Forma_consulta::resizeEvent(evento);
    Acomoda();
}

void Consulta_producto::Acomoda()
{
    if (!Producto || !disposicion_.botones)
        return;
    disposicion_.Acomoda(this);
    Acomoda_pestana();
}
