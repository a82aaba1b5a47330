#include "Marco_venta.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

#include "Caja_codigo.h"
#include "Cliente_venta.h"
#include "Cuadros_venta.h"
#include "Entrada_linea.h"
#include "Pestanas_venta.h"
#include "Sesion.h"

namespace {

// The grid layout that holds the widget, searched from a layout down.
QGridLayout* Rejilla_de(QLayout* capa, QWidget* w)
{
    if (!capa)
        return nullptr;
    if (auto* g = qobject_cast<QGridLayout*>(capa); g && g->indexOf(w) >= 0)
        return g;
    for (int i = 0; i < capa->count(); ++i)
        if (QLayout* l = capa->itemAt(i)->layout())
            if (QGridLayout* r = Rejilla_de(l, w))
                return r;
    return nullptr;
}

QBoxLayout* Caja_de(QLayout* capa, QWidget* w)
{
    if (!capa)
        return nullptr;
    if (auto* b = qobject_cast<QBoxLayout*>(capa); b && b->indexOf(w) >= 0)
        return b;
    for (int i = 0; i < capa->count(); ++i)
        if (QLayout* l = capa->itemAt(i)->layout())
            if (QBoxLayout* r = Caja_de(l, w))
                return r;
    return nullptr;
}

} // namespace

void Marco_venta::encabezado()
{
    QWidget* m = f_.marco;
    Cuadros_venta& cuadros = f_.cuadros;
    Cliente_venta& cliente = f_.cliente;
    // Sales lines have no location.
    f_.ubicacion->hide();
    if (auto* lbl = m->findChild<QLabel*>(QStringLiteral("lblUBICACION")))
        lbl->hide();
    QGridLayout* capa = Rejilla_de(m->layout(), f_.fecha);
    // The remarks are the rich text of their tab; the number is a box (typed for a manual series).
    for (QWidget* w : {static_cast<QWidget*>(f_.observacion), static_cast<QWidget*>(m->findChild<QLabel*>(QStringLiteral("lblOBSERVACION"))),
                       static_cast<QWidget*>(f_.numero)})
        if (w)
            w->hide();
    auto* NUMERO_FACTURA = new QLineEdit(m);
    NUMERO_FACTURA->setObjectName(f_.columnaNumero);
    NUMERO_FACTURA->setMaxLength(10);
    NUMERO_FACTURA->setAlignment(Qt::AlignRight);
    NUMERO_FACTURA->setFont(f_.numero->font());
    Caja_numero(NUMERO_FACTURA, {.decimales = 0, .esLong = true});
    Caja_selecciona(NUMERO_FACTURA);
    cuadros.pon(QStringLiteral("NUMERO_FACTURA"), NUMERO_FACTURA);
    int fila = 0, col = 0, filas = 0, cols = 0;
    capa->getItemPosition(capa->indexOf(f_.numero), &fila, &col, &filas, &cols);
    capa->addWidget(NUMERO_FACTURA, fila, col);
    f_.estado->blockSignals(true);
    f_.estado->clear();
    f_.estado->addItems(f_.estados);
    f_.estado->blockSignals(false);

    // Customer and salesperson below the state, each with its name and pick list.
    const auto caja = [&](const char* nombre, const char* titulo, int largo, int indice) {
        const QString n = QString::fromLatin1(nombre);
        auto* lbl = Etiqueta_documento(QString::fromUtf8(titulo), QStringLiteral("lbl") + n, m);
        auto* e = new QLineEdit(m);
        e->setObjectName(n);
        lbl->setBuddy(e);   // the required checks name the box by its caption
        e->setMaxLength(largo);
        auto* des = Etiqueta_documento(QString(), QStringLiteral("des") + n.mid(7), m);
        des->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* icono = Icono_lista(m);
        icono->setObjectName(QStringLiteral("CONLIS_") + QString::number(indice));
        Caja_selecciona(e);
        Caja_lista(e, {lbl, des, icono}, [&cliente, indice] { cliente.Lista_propia(indice); });
        const int f = capa->rowCount();
        capa->addWidget(lbl, f, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(icono);
        h->addWidget(e, 1);
        capa->addLayout(h, f, 1);
        capa->addWidget(des, f, 2, 1, 4);
        cuadros.pon(n, e);
        cuadros.pon(des);
        cuadros.pon(icono);
        return e;
    };
    QLineEdit* codigo = caja("CODIGO_CLIENTE", "Cliente :", 10, 2);
    codigo->setAlignment(Qt::AlignRight);
    Caja_numero(codigo, {.decimales = 0, .esLong = true});
    QObject::connect(codigo, &QLineEdit::editingFinished, m, [&cliente] { cliente.Confirma_cliente(); });
    // Any key typed in the customer empties the tax number: it belongs to the customer being typed.
    // A new document empties the name and address printed with it too (a stored one keeps them
    // until its change is answered and saved).
    QObject::connect(codigo, &QLineEdit::textEdited, m, [&cuadros, &cliente, modo = f_.modo] {
        if (QLineEdit* nit = cuadros.campo(QStringLiteral("NIT_CLIENTE")))
            nit->clear();
        if (modo() != MODO_AGREGAR)
            return;
        cliente.nit_editado();
        for (const char* n : {"NOMBRE_FACTURA", "DIRECCION_FACTURA", "TELEFONO_CLIENTE"})
            if (QLineEdit* caja = cuadros.campo(QString::fromLatin1(n)))
                caja->clear();
    });
    QLineEdit* vendedor = caja("CODIGO_VENDEDOR", "Vendedor :", 5, 4);
    Caja_mayusculas(vendedor);
    QObject::connect(vendedor, &QLineEdit::editingFinished, m, [&cliente] { cliente.Vendedor_cambio(); });

    // The document's total, large, at the frame's foot (pie).
    cuadros.pon(Total_pie(m, QStringLiteral("MONTO_TOTAL"), QStringLiteral("TOTAL Documento :")));
}

QLabel* Marco_venta::Total_pie(QWidget* marco, const QString& nombre, const QString& titulo)
{
    // Under its caption, left of Aceptar and Cancelar at the frame's foot, whose top is the
    // caption's: the bar stands at the frame's right end, or just after the totals when the frame
    // is narrow, never under them.
    auto* barra = marco->findChild<QWidget*>(QStringLiteral("Botones"), Qt::FindDirectChildrenOnly);
    QBoxLayout* pie = Caja_de(marco->layout(), barra);
    auto* lbl = Etiqueta_documento(titulo, QStringLiteral("lbl") + nombre, marco);
    auto* total = Etiqueta_documento(QStringLiteral("0.00"), nombre, marco);
    QFont grande = total->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    total->setFont(grande);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total->setMinimumWidth(total->fontMetrics().horizontalAdvance(QStringLiteral("999,999,999.99")) + 12);
    total->setAutoFillBackground(true);
    QPalette p = total->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Dark));
    p.setColor(QPalette::WindowText, Qt::white);
    total->setPalette(p);
    auto* bloque = new QWidget(marco);
    bloque->setObjectName(QStringLiteral("pie") + nombre);
    auto* capa = new QVBoxLayout(bloque);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    capa->addWidget(lbl);
    capa->addWidget(total);
    if (pie) {
        // After the totals already there, before the note and the bar.
        int i = 0;
        while (i < pie->count() && pie->itemAt(i)->widget() && pie->itemAt(i)->widget()->objectName().startsWith(QLatin1String("pie")))
            ++i;
        pie->insertWidget(i, bloque, 0, Qt::AlignBottom);
        pie->setAlignment(barra, Qt::AlignTop | Qt::AlignRight);
    }
    return total;
}

void Marco_venta::pestanas()
{
    QWidget* m = f_.marco;
    auto* frmDET = m->findChild<QGroupBox*>(QStringLiteral("frmDET"));
    QBoxLayout* capa = Caja_de(m->layout(), frmDET);
    auto* tabs = new QTabWidget(m);
    tabs->setObjectName(QStringLiteral("FAC_FACTURA"));
    delete capa->replaceWidget(frmDET, tabs);
    capa->setStretchFactor(tabs, 1);
    frmDET->setTitle(QString());
    // The template's audit frame goes to its tab.
    auto* frmAUDIT = m->findChild<QGroupBox*>(QStringLiteral("frmAUDIT"));
    if (frmAUDIT)
        if (QBoxLayout* anterior = Caja_de(m->layout(), frmAUDIT))
            anterior->removeWidget(frmAUDIT);
    f_.pestanas.llena(tabs, frmDET, frmAUDIT);
    for (const QString& n : std::as_const(f_.ocultos)) {
        f_.cuadros.cuadro(n)->hide();
        if (auto* lbl = m->findChild<QLabel*>(QStringLiteral("lbl") + n))
            lbl->hide();
    }
    // The lines' note goes under their grid: the frame's foot holds the totals and the bar.
    if (auto* nota = m->findChild<QLabel*>(QStringLiteral("lblNota"))) {
        nota->setText(QStringLiteral("** Shift+Del = Elimina línea"));
        if (QLayout* lineas = frmDET->layout()) {
            if (QBoxLayout* pie = Caja_de(m->layout(), nota))
                pie->removeWidget(nota);
            lineas->addWidget(nota);
        }
    }
}
