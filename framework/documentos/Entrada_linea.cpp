#include "Entrada_linea.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolBar>

#include "Ayudas_forma.h"
#include "Caja_codigo.h"
#include "Catalogo_iconos.h"
#include "Dialogos.h"
#include "Filas_SQL.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "FUN_IN_PRODUCTO.h"
#include "Lista_seleccion.h"
#include "Manejo_Texto.h"
#include "Manejo_combo.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Ventana_forma.h"
#include "lisPRODUCTO.h"
#include "lisUM.h"
#include "lisVENDEDOR.h"

namespace {

bool Dentro_de(const QObject* objeto, const QWidget* contenedor)
{
    for (const QObject* o = objeto; o; o = o->parent())
        if (o == contenedor)
            return true;
    return false;
}

} // namespace

Entrada_linea::Entrada_linea(QWidget* padre, Grid* grid, ColumnasLinea columnas, Ganchos ganchos, Productos productos)
    : QObject(padre), padre_(padre), grid_(grid), c_(columnas), g_(std::move(ganchos)), p_(std::move(productos))
{
}

Entrada_linea::~Entrada_linea()
{
    if (forma_)
        qApp->removeEventFilter(this);
}

void Entrada_linea::construye(QGridLayout* capa, int& fila, const QString& etiquetaProducto, const QString& etiquetaUnidad)
{
    QWidget* p = padre_;
    UBICACION = new QComboBox(p);
    UBICACION->setObjectName(QStringLiteral("UBICACION"));
    UBICACION->setEditable(true);
    UBICACION->setInsertPolicy(QComboBox::NoInsert);
    auto* lblUBICACION = Etiqueta_documento(QStringLiteral("Ubicación :"), QStringLiteral("lblUBICACION"), p);
    lblUBICACION->setBuddy(UBICACION);
    if (c_.ubicacion > 0) {
        capa->addWidget(lblUBICACION, fila, 0);
        capa->addWidget(UBICACION, fila++, 1, 1, 3);
    } else {
        // Lines without a location: the box stays, never shown.
        lblUBICACION->hide();
        UBICACION->hide();
    }
    auto* lblPRODUCTO = Etiqueta_documento(etiquetaProducto, QStringLiteral("lblPRODUCTO"), p);
    PRODUCTO = new QLineEdit(p);
    PRODUCTO->setObjectName(QStringLiteral("PRODUCTO"));
    PRODUCTO->setMaxLength(30);
    desPRODUCTO = Etiqueta_documento(QString(), QStringLiteral("desPRODUCTO"), p);
    // A long description is cut at the frame's edge instead of widening the window.
    desPRODUCTO->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    conlis_ << Icono_lista(p) << Icono_lista(p);
    conlis_[0]->setObjectName(QStringLiteral("CONLIS_0"));
    conlis_[1]->setObjectName(QStringLiteral("CONLIS_1"));
    capa->addWidget(lblPRODUCTO, fila, 0);
    capa->addWidget(conlis_[0], fila, 1);
    capa->addWidget(PRODUCTO, fila, 2);
    capa->addWidget(desPRODUCTO, fila++, 3);
    auto* lblUM = Etiqueta_documento(etiquetaUnidad, QStringLiteral("lblUM"), p);
    UM = new QLineEdit(p);
    UM->setObjectName(QStringLiteral("UM"));
    UM->setMaxLength(5);
    lblPRODUCTO->setBuddy(PRODUCTO);
    lblUM->setBuddy(UM);
    capa->addWidget(lblUM, fila, 0);
    capa->addWidget(conlis_[1], fila, 1);
    capa->addWidget(UM, fila++, 2);
    QLabel* lblCODIGO_VENDEDOR = nullptr;
    if (c_.vendedor > 0) {
        lblCODIGO_VENDEDOR = Etiqueta_documento(QStringLiteral("Vendedor :"), QStringLiteral("lblCODIGO_VENDEDOR"), p);
        CODIGO_VENDEDOR = new QLineEdit(p);
        CODIGO_VENDEDOR->setObjectName(QStringLiteral("CODIGO_VENDEDOR"));
        CODIGO_VENDEDOR->setMaxLength(5);
        lblCODIGO_VENDEDOR->setBuddy(CODIGO_VENDEDOR);
        desVENDEDOR = Etiqueta_documento(QString(), QStringLiteral("desVENDEDOR"), p);
        desVENDEDOR->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        conlis_ << Icono_lista(p);
        conlis_.last()->setObjectName(QStringLiteral("CONLIS_2"));
        capa->addWidget(lblCODIGO_VENDEDOR, fila, 0);
        capa->addWidget(conlis_.last(), fila, 1);
        capa->addWidget(CODIGO_VENDEDOR, fila, 2);
        capa->addWidget(desVENDEDOR, fila++, 3);
        // The name of any salesperson of the company, active or not; none for a code it lacks.
        connect(CODIGO_VENDEDOR, &QLineEdit::textChanged, this, [this](const QString& codigo) {
            desVENDEDOR->setText(codigo.trimmed().isEmpty()
                                     ? QString()
                                     : Sentencia_ligada{QStringLiteral("Select NOMBRE_VENDEDOR From GN_VENDEDOR"
                                                                       " Where CODIGO_EMPRESA = $1 And CODIGO_VENDEDOR = $2"),
                                                        {servicios().ID_EMPRESA(), codigo.trimmed()}}
                                           .valor_unico());
        });
    }
    lblCANTIDAD = Etiqueta_documento(QStringLiteral("Cantidad :"), QStringLiteral("lblCANTIDAD"), p);
    CANTIDAD = new QLineEdit(p);
    CANTIDAD->setObjectName(QStringLiteral("CANTIDAD"));
    CANTIDAD->setAlignment(Qt::AlignRight);
    CANTIDAD->setMaxLength(16);
    capa->addWidget(lblCANTIDAD, fila, 0);
    capa->addWidget(Icono_ayuda(QStringLiteral("Utilice el teclado numérico para cambiar la cantidad del último "
                                               "producto ingresado"),
                                p),
                    fila, 1);
    capa->addWidget(CANTIDAD, fila++, 2);
    // The boxes keep the width of their longest usual text (a 13-digit barcode, a quantity with its
    // decimals) whatever the length of the description beside the product.
    const int ancho = PRODUCTO->fontMetrics().horizontalAdvance(QString(14, QLatin1Char('0')));
    for (QLineEdit* caja : {PRODUCTO, UM, CANTIDAD})
        caja->setMinimumWidth(ancho);
    capa->setColumnStretch(3, 1);
    Caja_mayusculas(PRODUCTO);
    Caja_mayusculas(UM);
    Caja_selecciona(PRODUCTO);
    Caja_selecciona(UM);
    Caja_selecciona(CANTIDAD);
    Caja_lista(PRODUCTO, {lblPRODUCTO, desPRODUCTO, conlis_[0]}, [this] { lista(0); });
    Caja_lista(UM, {lblUM, conlis_[1]}, [this] { lista(1); });
    if (CODIGO_VENDEDOR) {
        CODIGO_VENDEDOR->setMinimumWidth(ancho);
        Caja_mayusculas(CODIGO_VENDEDOR);
        Caja_selecciona(CODIGO_VENDEDOR);
        Caja_lista(CODIGO_VENDEDOR, {lblCODIGO_VENDEDOR, desVENDEDOR, conlis_[2]}, [this] { lista(2); });
    }
    connect(CANTIDAD, &QLineEdit::editingFinished, this, [this] {
        // The current product's decimals also when nothing was typed (the lookup's "1" passed through).
        const int d = decimales();
        Redondea_texto(CANTIDAD, d, true, d == 2);
    });
    // The form's keys: an application filter, installed after the form's own, sees them first.
    for (QObject* o = padre_; o && !forma_; o = o->parent())
        forma_ = qobject_cast<Ventana_forma*>(o);
    if (forma_)
        qApp->installEventFilter(this);
}

void Entrada_linea::busca()
{
    QString codigo = PRODUCTO->text().trimmed();
    if (codigo.isEmpty())
        return;
    QString descripcion, unidad, cantidad, decimales;
    if (p_.documento)
        p_.documento(g_.documento ? g_.documento() : QString());
    productoActual = p_.busca ? p_.busca(codigo, descripcion, unidad, cantidad, decimales)
                              : Busca_Producto(servicios().ID_EMPRESA(), codigo, g_.uso(), descripcion, unidad, cantidad);
    decimales_.clear();
    desPRODUCTO->setText(descripcion);   // none after a code that matched nothing
    if (productoActual.isEmpty())
        return;
    if (!decimales.isEmpty()) {
        decimalesProductos_.insert(productoActual, decimales.toInt());
        decimales_ = QString::number(decimales.toInt());
    }
    if (UM->text().trimmed().isEmpty())
        UM->setText(unidad);
    if (CANTIDAD->text().trimmed().isEmpty())
        CANTIDAD->setText(cantidad);
}

void Entrada_linea::enfoca_producto()
{
    PRODUCTO->setFocus(Qt::OtherFocusReason);
    PRODUCTO->selectAll();
}

int Entrada_linea::decimales()
{
    if (decimales_.isEmpty())
        decimales_ = QString::number(decimales_de(productoActual));
    return decimales_.toInt();
}

int Entrada_linea::decimales_de(const QString& producto) const
{
    if (const auto d = decimalesProductos_.constFind(producto); d != decimalesProductos_.cend())
        return *d;
    const int d = (p_.decimales ? p_.decimales(producto, QStringLiteral("C"))
                                : Decimales_Producto(servicios().ID_EMPRESA(), producto, QStringLiteral("C")))
                      .toInt();
    decimalesProductos_.insert(producto, d);
    return d;
}

int Entrada_linea::pon(bool reemplaza)
{
    Linea_Grid lineas(grid_, c_);
    bool nueva = false;
    const int d = decimales_de(linea.producto);
    Acumulacion* acumulacion = nullptr;
    if (g_.acumula) {
        acumulacion_.acumula = g_.acumula();
        acumulacion = &acumulacion_;
    }
    const int fila = lineas.pon(linea, desPRODUCTO->text(), CANTIDAD->text(), d, reemplaza, &nueva, acumulacion);
    if (nueva && c_.vendedor > 0)
        Pon_codigo_celda(grid_, c_.vendedor, fila, linea.vendedor);
    if (nueva) {
        g_.nueva(fila, d);
        limpia();
        g_.bloquea();
    }
    return fila;
}

void Entrada_linea::quita(int fila)
{
    if (acumulacion_.ultima == fila)
        acumulacion_.ultima = 0;
    else if (acumulacion_.ultima > fila)
        --acumulacion_.ultima;
}

bool Entrada_linea::borra_fila(int* tecla, Qt::KeyboardModifiers modificadores, bool soloGrid,
                               const std::function<bool(int fila)>& borra)
{
    if (*tecla != Qt::Key_Delete || (modificadores & ~Qt::KeypadModifier) != Qt::ShiftModifier)
        return false;
    const int fila = grid_->filaActiva();
    if (grid_->filas() == 0 || fila < 1)
        return false;
    if (!soloGrid && !borra(fila)) {
        grid_->setFocus();
        return true;
    }
    *tecla = 0;
    grid_->eliminaFila(fila);
    quita(fila);
    grid_->setFocus();
    return true;
}

QString Entrada_linea::producto_consulta()
{
    QString codigo = PRODUCTO->text().trimmed();
    if (!codigo.isEmpty()) {
        QString descripcion, unidad, cantidad, decimales;
        return p_.busca ? p_.busca(codigo, descripcion, unidad, cantidad, decimales)
                        : Busca_Producto(servicios().ID_EMPRESA(), codigo, QStringLiteral("INVT"), descripcion, unidad, cantidad);
    }
    if (grid_->filas() > 0 && grid_->filaActiva() > 0)
        return grid_->texto(c_.producto, grid_->filaActiva()).trimmed();
    return QString();
}

QToolBar* Entrada_linea::barra_consultas(QWidget* padre, const QString& formaProducto, const QStringList& formasMovimiento,
                                         const std::function<void(const QString& clave)>& click)
{
    auto* barra = new QToolBar(padre);
    barra->setObjectName(QStringLiteral("CONPROD"));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto agrega = [&](const QString& texto, const QString& clave, const QString& ayuda, const char* imagen,
                            const QStringList& formas) {
        QAction* a = barra->addAction(texto);
        a->setObjectName(clave);
        a->setToolTip(ayuda);
        QString i = QString::fromLatin1(imagen);
        Imagen_boton(a, i);
        connect(a, &QAction::triggered, this, [click, clave] { click(clave); });
        for (const QString& forma : formas)
            Accion_disponible(a, forma);
    };
    agrega(QStringLiteral("&1"), QStringLiteral("Producto"), QStringLiteral("Consulta detallada del producto"), "CUSTOM8",
           {formaProducto});
    agrega(QStringLiteral("&2"), QStringLiteral("Movimiento"), QStringLiteral("Consulta detallada del movimiento"), "CUSTOM9",
           formasMovimiento);
    return barra;
}

void Accion_disponible(QAction* accion, const QString& forma)
{
    if (!accion || servicios().Forma_disponible(forma))
        return;
    accion->setEnabled(false);
    accion->setToolTip(QStringLiteral("Disponible próximamente"));
    accion->setProperty("qev_proximamente", true);
}

void Entrada_linea::consulta_producto(const QString& forma)
{
    const QString producto = producto_consulta();
    if (producto.isEmpty()) {
        Mensaje_aviso(QStringLiteral("Ingrese un producto válido ó posicionese en el detalle que desea consultar"));
        return;
    }
    Apila_valor(producto);
    if (QWidget* consulta = servicios().Nueva_forma(forma))
        servicios().Muestra_forma(consulta);
}

void Entrada_linea::consulta_movimientos(const QString& tipo, QStringList referencias)
{
    QWidget* forma = servicios().Nueva_forma(QStringLiteral("lisMOVXREFERENCIA"));
    auto* lista = qobject_cast<QDialog*>(forma);
    if (!lista) {
        delete forma;
        return;
    }
    while (referencias.size() < 5)
        referencias << QString();
    Apila_valor(tipo);
    for (const QString& r : std::as_const(referencias))
        Apila_valor(r);
    // A pick list loads itself (and may decide without showing); any other dialog just shows.
    if (auto* seleccion = qobject_cast<Lista_seleccion*>(lista))
        seleccion->Muestra();
    else
        dialogos().ejecutaModal(*lista);
    delete lista;
    g_.reactiva();
    if (!Saca_valor().toBool())
        return;
    if (QWidget* consulta = servicios().Nueva_forma(QStringLiteral("conIN_MOVIMIENTO")))
        servicios().Muestra_forma(consulta);
}

void Entrada_linea::lista(int indice)
{
    if (!g_.edita())
        return;
    bool ok = false;
    if (indice == 0 && p_.listaProductos) {
        QString codigo;
        ok = p_.listaProductos(codigo);
        if (ok)
            PRODUCTO->setText(codigo);
    } else if (indice == 0) {
        Apila_valor(true);
        Apila_valor(QString());
        Lista_seleccion::muestra<lisPRODUCTO>();
        ok = Saca_valor().toBool();
        if (ok)
            PRODUCTO->setText(Saca_valor().toString());
    } else if (indice == 2) {
        // A salesperson only fills its box (its name follows); nothing is taken.
        if (CODIGO_VENDEDOR) {
            Apila_valor(false);
            Lista_seleccion::muestra<lisVENDEDOR>();
            if (Saca_valor().toBool())
                CODIGO_VENDEDOR->setText(Saca_valor().toString().trimmed());
        }
    } else {
        if (PRODUCTO->text().trimmed().isEmpty()) {
            Mensaje_error(QStringLiteral("Debe asignar producto a consultar"));
            return;
        }
        QString um;
        if (p_.listaUnidades) {
            ok = p_.listaUnidades(PRODUCTO->text(), um);
        } else {
            Apila_valor(true);
            Apila_valor(PRODUCTO->text());
            Lista_seleccion::muestra<lisUM>();
            ok = Saca_valor().toBool();
            if (ok)
                um = Saca_valor().toString();
        }
        if (ok)
            UM->setText(um);
    }
    // A picked product or unit is taken at once: the line and the document are saved. A product
    // with no unit of its own for this document waits for the unit, the next thing to enter: the
    // focus goes there, with nothing checked yet and so no message.
    if (ok && indice == 0) {
        busca();
        if (!productoActual.isEmpty() && UM->text().trimmed().isEmpty()) {
            UM->setFocus();
            ok = false;
        }
    }
    if (ok)
        g_.acepta();
    g_.reactiva();
}

void Entrada_linea::limpia()
{
    // A box or the description already empty is left as it is (clearing it again redoes its
    // display, its size hint and its input method; a save clears the entry twice).
    for (QLineEdit* caja : {PRODUCTO, UM, CANTIDAD})
        if (!caja->text().isEmpty())
            caja->clear();
    if (!desPRODUCTO->text().isEmpty())
        desPRODUCTO->clear();
    if (CODIGO_VENDEDOR)
        CODIGO_VENDEDOR->setText(vendedorOmision);
    g_.limpia();
}

void Entrada_linea::reinicia()
{
    productoActual.clear();
    decimales_.clear();
    decimalesProductos_.clear();
    linea = LineaActual();
    primeraTecla = true;
}

void Entrada_linea::habilita(bool edita)
{
    Muestra_juntos(QList<QWidget*>(conlis_.cbegin(), conlis_.cend()), edita);
    for (QWidget* w : std::initializer_list<QWidget*>{PRODUCTO, UM, CANTIDAD, UBICACION, CODIGO_VENDEDOR})
        if (w)
            w->setEnabled(edita);
}

void Entrada_linea::Llena_ubicaciones(const QString& bodega)
{
    UBICACION->clear();
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select CODIGO_UBICA, DESCRIPCION_UBICA From ")
             + (p_.ubicaciones.isEmpty() ? QStringLiteral("IN_UBICACION") : p_.ubicaciones)
             + QStringLiteral(" Where CODIGO_EMPRESA = ") + s.valor(servicios().ID_EMPRESA()));
    s.agrega(QStringLiteral(" And CODIGO_BODEGA = ") + s.valor(bodega));
    Resultado rs;
    QStringList items;
    if (s.lee(rs) == Lectura::Filas)
        items = Items_codigo(rs, true);
    UBICACION->addItems(items);
    UBICACION->setCurrentIndex(items.size() == 1 ? 0 : -1);
    if (items.size() != 1)
        UBICACION->setEditText(QString());
}

bool Entrada_linea::ubicacion_de_lista()
{
    const QString codigo = Codigo_combo(UBICACION).trimmed();
    for (int i = 0; i < UBICACION->count(); ++i)
        if (Codigo_item(UBICACION->itemText(i)) == codigo) {
            UBICACION->setCurrentIndex(i);
            return true;
        }
    Mensaje_error(QStringLiteral("Se detectó que ha ingresado un valor que no existe en la lista, por favor seleccione uno "
                                 "válido."));
    UBICACION->setFocus();
    return false;
}

bool Entrada_linea::eventFilter(QObject* objeto, QEvent* evento)
{
    if ((evento->type() != QEvent::FocusOut && evento->type() != QEvent::KeyPress) || !forma_->cargada()
        || !objeto->isWidgetType() || !Dentro_de(objeto, forma_))
        return false;
    // The product is looked up whenever the focus leaves its box for another control of the window;
    // a pick list or a message opening above it leaves the code as typed (part of one, say).
    if (evento->type() == QEvent::FocusOut && objeto == PRODUCTO) {
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason && !PRODUCTO->text().trimmed().isEmpty()
            && g_.edita()) {
            // Where the move was going, taken before the lookup: its message takes the focus away
            // while it is shown.
            const QPointer<QWidget> destino = QApplication::focusWidget();
            busca();
            // A code that matched nothing, left by the user's own move (Tab, a click, a key), brings
            // the cursor back to it once the move is over, the code selected: the next code typed or
            // scanned replaces it instead of going into the box beyond. The message's box has closed
            // by then, and the form's window may not have the focus back yet: it gets it on the
            // code. A move the form makes itself (to the warehouse or location it asks first) is
            // left alone, and so is the user's next move made meanwhile.
            const bool delUsuario = razon == Qt::TabFocusReason || razon == Qt::BacktabFocusReason
                || razon == Qt::MouseFocusReason || razon == Qt::ShortcutFocusReason;
            if (productoActual.isEmpty() && delUsuario) {
                const QString codigo = PRODUCTO->text();
                QTimer::singleShot(0, this, [this, destino, codigo] {
                    QWidget* foco = QApplication::focusWidget();
                    const bool sinMover = foco == destino.data() || !foco || foco->window() != PRODUCTO->window();
                    if (sinMover && PRODUCTO->text() == codigo && productoActual.isEmpty() && g_.edita() && PRODUCTO->isEnabled()
                        && PRODUCTO->isVisible())
                        enfoca_producto();
                });
            }
        }
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    // The quantity box: its length and decimals follow the current product.
    if (objeto == CANTIDAD && !tecla->text().isEmpty() && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const int d = decimales();
        Largo_maximo(CANTIDAD, 16 - (5 - d) - (d == 0 ? 1 : 0));
        if (Tecla_numero(CANTIDAD, *tecla, {.decimales = d}))
            return true;
    }
    // The numeric keypad types into the quantity box from any control but the grid and it.
    QWidget* foco = QApplication::focusWidget();
    const bool teclado = (tecla->modifiers() & Qt::KeypadModifier) && g_.edita() && foco != CANTIDAD
        && !Dentro_de(foco, grid_) && !g_.tecladoPropio(foco);
    if (teclado) {
        // The current product's decimals from the declared lookup (a till has no central catalogue),
        // also before any product.
        decimales();
        bool manejada = false;
        Teclado_Numerico(*tecla, CANTIDAD, primeraTecla, manejada, servicios().ID_EMPRESA(), productoActual, decimales_);
        if (manejada)
            return true;
    }
    return false;
}

QLabel* Etiqueta_documento(const QString& texto, const QString& nombre, QWidget* padre)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    return l;
}
