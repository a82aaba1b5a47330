/*
 * Builds the filter band of a sales list and turns what its boxes show into the list's condition.
 * The widgets hold the live selection: after banda creates and registers them, the other methods
 * find them again by object name, so banda has to run first. desde_ and hasta_ keep just the
 * starting period, and condicion reads the date boxes instead. User edits end in f_.actualiza,
 * while poniendo_ mutes the date boxes when the code itself sets them.
 */
#include "Seleccion_venta.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "Caja_fecha.h"
#include "Condicion_ventas.h"
#include "Cuadros_venta.h"
#include "Entrada_linea.h"
#include "Resultado.h"
#include "Sesion.h"

void Seleccion_venta::banda(QWidget* izquierda, QVBoxLayout* capa, QWidget* lista)
{
    auto* estados = new QHBoxLayout;
    auto* lblFILTRO = Etiqueta_documento(QStringLiteral("Estados"), QStringLiteral("lblFILTRO_0"), izquierda);
    estados->addWidget(lblFILTRO);
    QCheckBox* pendiente = f_.pendiente();
    pendiente->setText(f_.casillaPendiente);
    estados->addWidget(pendiente);
    pendiente->setVisible(true);
    for (const Casilla& casilla : std::as_const(f_.casillas)) {
        auto* c = new QCheckBox(casilla.nombre, izquierda);
        c->setObjectName(casilla.nombre);
        // clicked comes from user action and not from setChecked, so lee_ajustes can tick the
        // boxes without filling the list.
        QObject::connect(c, &QCheckBox::clicked, izquierda, [actualiza = f_.actualiza] { actualiza(); });
        f_.cuadros.pon(c);
        estados->addWidget(c);
    }
    estados->addStretch(1);
    auto* fechas = new QHBoxLayout;
    fechas->addWidget(Etiqueta_documento(QStringLiteral("Del"), QStringLiteral("lblFILTRO_1"), izquierda));
    const QString formato = Formato_fecha(sesion().patronFecha);
    for (const char* n : {"FECHA_I", "FECHA_F"}) {
        auto* f = new Caja_fecha(izquierda);
        f->setObjectName(QString::fromLatin1(n));
        f->setCalendarPopup(true);
        f->setDisplayFormat(formato);
        f_.cuadros.pon(f);
        // dateChanged also fires on setDate, hence both guards: one for ranges set by this class,
        // one for a document being read into the form.
        QObject::connect(f, &QDateEdit::dateChanged, izquierda, [this] {
            if (!poniendo_ && !f_.leyendo())
                f_.actualiza();
        });
        fechas->addWidget(f);
        // True just after the first date box (label plus box), which puts "Al" between the two;
        // after the second the count is 4.
        if (fechas->count() == 2)
            fechas->addWidget(Etiqueta_documento(QStringLiteral("Al"), QStringLiteral("lblFILTRO_2"), izquierda));
    }
    fechas->addStretch(1);
    // Both rows go in at the list's own index, the dates first, so the states inserted second end
    // up on top: states, dates, list.
    const int i = capa->indexOf(lista);
    capa->insertLayout(i, fechas);
    capa->insertLayout(i, estados);
}

QCheckBox* Seleccion_venta::casilla(const QString& nombre) const
{
    return qobject_cast<QCheckBox*>(f_.cuadros.cuadro(nombre));
}

void Seleccion_venta::lee_ajustes()
{
    // With no setting stored, the pending box starts ticked and the others start clear; any value
    // but "1" clears a box.
    f_.pendiente()->setChecked(f_.ajuste(f_.clavePendiente, QStringLiteral("1")) == QLatin1String("1"));
    for (const Casilla& c : std::as_const(f_.casillas))
        casilla(c.nombre)->setChecked(f_.ajuste(c.clave, QStringLiteral("0")) == QLatin1String("1"));
}

void Seleccion_venta::guarda_ajustes() const
{
    const auto marca = [](const QCheckBox* c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
    f_.guarda_ajuste(f_.clavePendiente, marca(f_.pendiente()));
    for (const Casilla& c : std::as_const(f_.casillas))
        f_.guarda_ajuste(c.clave, marca(casilla(c.nombre)));
}

void Seleccion_venta::periodo(const std::optional<std::pair<QDate, QDate>>& leido)
{
    // Without a value the fields keep the earlier period, if there was one.
    if (leido)
        std::tie(desde_, hasta_) = *leido;
    // Also catches a period read with an invalid start. The end is the day before the next month's
    // first: in February 2024, 1 March less one day gives the 29th.
    if (!desde_.isValid()) {
        const QDate hoy = QDate::currentDate();
        desde_ = QDate(hoy.year(), hoy.month(), 1);
        hasta_ = desde_.addMonths(1).addDays(-1);
    }
    pon_fechas(desde_, hasta_);
}

void Seleccion_venta::pon_fechas(const QDate& desde, const QDate& hasta)
{
    // Restores the previous value on leaving the scope, so both setDate calls run muted.
    const QScopedValueRollback<bool> marca(poniendo_, true);
    qobject_cast<QDateEdit*>(f_.cuadros.cuadro(QStringLiteral("FECHA_I")))->setDate(desde);
    qobject_cast<QDateEdit*>(f_.cuadros.cuadro(QStringLiteral("FECHA_F")))->setDate(hasta);
}

Condicion Seleccion_venta::condicion(const QList<QPair<QString, QString>>& llaves) const
{
    QStringList estados;
    if (f_.pendiente()->isChecked())
        estados << f_.pendientes;
    for (const Casilla& c : std::as_const(f_.casillas))
        if (casilla(c.nombre)->isChecked())
            estados << c.estados;
    const auto fecha = [this](const char* n) { return qobject_cast<QDateEdit*>(f_.cuadros.cuadro(QString::fromLatin1(n)))->date(); };
    return Condicion_ventas{.tabla = f_.tabla,
                            .columnaEstado = f_.columnaEstado,
                            .columnaFecha = f_.columnaFecha,
                            .llaves = llaves,
                            .estados = estados,
                            .desde = fecha("FECHA_I"),
                            .hasta = fecha("FECHA_F")}
        .condicion();
}

// Both ends count as inside; before the date boxes exist the answer is false.
bool Seleccion_venta::contiene(const QDate& fecha) const
{
    const auto* desde = qobject_cast<QDateEdit*>(f_.cuadros.cuadro(QStringLiteral("FECHA_I")));
    const auto* hasta = qobject_cast<QDateEdit*>(f_.cuadros.cuadro(QStringLiteral("FECHA_F")));
    return desde && hasta && fecha >= desde->date() && fecha <= hasta->date();
}

void Seleccion_venta::incluye(const QDate& fecha)
{
    auto* desde = qobject_cast<QDateEdit*>(f_.cuadros.cuadro(QStringLiteral("FECHA_I")));
    auto* hasta = qobject_cast<QDateEdit*>(f_.cuadros.cuadro(QStringLiteral("FECHA_F")));
    // Widening does not fill the list by itself. At most one end moves: with 1 to 31 May shown, 3
    // June moves just the end, to 3 June.
    const QScopedValueRollback<bool> marca(poniendo_, true);
    if (fecha < desde->date())
        desde->setDate(fecha);
    else if (fecha > hasta->date())
        hasta->setDate(fecha);
}
