/*
 * Defines three inventory report windows on top of Forma_reporte: each constructor describes its
 * controls, and Imprime_miembro turns their contents into a print request. The kardex and the
 * inventory value pass their bounds as formulas built by Limites and print through Imprime_filas.
 * The prices by branch instead build a selection text from the filled-in fields and print through
 * Imprime_reporte. Controls are found by name, so a name in a constructor must match the one used
 * when reading it.
 */
#include "Reportes_IN.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>

#include "Caja_fecha.h"
#include "Literales_SQL.h"
#include "Manejo_Reportes.h"
#include "Manejo_SQL.h"
#include "Resalta_control.h"
#include "Sesion.h"

namespace {

// Shared by the two constructors that declare this check box and by Limites, which reads it; a
// form without it cannot use Limites.
const QString MOVS = QStringLiteral("MOVS");

// A code as a bound value: Null (no bound) when blank.
QVariant Codigo_valor(const QString& codigo)
{
    return codigo.trimmed().isEmpty() ? QVariant() : QVariant(codigo.trimmed());
}

// The bounds both inventory reports give their routine: the company, the warehouses and the
// products, then the check box MOVS (1 or 0) under the formula `marca`.
QStringList Limites(const Forma_reporte& f, const QString& marca)
{
    // Names and values are matched by position, so both lists must keep the same order and length.
    // `marca` is last because its name differs: SIN_MOVIMIENTO for the kardex, SIN_EXISTENCIA for
    // the inventory value.
    return Forma_reporte::Formulas_valores(
        {QStringLiteral("EMPRESA"), QStringLiteral("BODEGAI"), QStringLiteral("BODEGAF"), QStringLiteral("PRODUCTOI"),
         QStringLiteral("PRODUCTOF"), marca},
        {servicios().ID_EMPRESA(), Codigo_valor(f.codigo(QStringLiteral("BODEGAI"))),
         Codigo_valor(f.codigo(QStringLiteral("BODEGAF"))), Codigo_valor(f.caja(QStringLiteral("PRODUCTOI"))->text()),
         Codigo_valor(f.caja(QStringLiteral("PRODUCTOF"))->text()), f.casilla(MOVS)->isChecked() ? 1 : 0});
}

} // namespace

repKARDEX::repKARDEX(QWidget* padre)
    : Forma_reporte(QStringLiteral("repKARDEX"),
                    {.titulo = QStringLiteral("Kardex por bodega y  producto"),
                     .pares = {Par::Bodegas},
                     .fechas = {{.nombre = QStringLiteral("FECHAI"), .etiqueta = QStringLiteral("Fecha inicial :"),
                                 .inicioMes = true},
                                {.nombre = QStringLiteral("FECHAF"), .etiqueta = QStringLiteral("Fecha final :"), .lado = true}},
                     .casillas = {{.nombre = MOVS, .texto = QStringLiteral("Incluye productos sin movimiento"),
                                   .clave = QStringLiteral("INCLUYE_SINMOV")},
                                  {.nombre = QStringLiteral("SERV"), .texto = QStringLiteral("Incluye movimientos de servicios"),
                                   .clave = QStringLiteral("INCLUYE_SERVICIOS")}},
                     .barras = true},
                    padre)
{
}

// Joins the common bounds, the kardex's own three formulas and the entry from Suprime_costo into
// one list. The selection text stays empty, so the limits travel only as formulas.
void repKARDEX::Imprime_miembro()
{
    const QDate inicial = fecha(QStringLiteral("FECHAI"))->date();
    const QDate final_ = fecha(QStringLiteral("FECHAF"))->date();
    Imprime_filas(Limites(*this, QStringLiteral("SIN_MOVIMIENTO"))
                      + Formulas_valores({QStringLiteral("SERVICIOS"), QStringLiteral("FINI"), QStringLiteral("FFIN")},
                                         {casilla(QStringLiteral("SERV"))->isChecked() ? 1 : 0, inicial, final_})
                      + QStringList{Suprime_costo()},
                  QStringLiteral("IN_Kardex"), QString(), QStringLiteral("Kardex por bodega y producto"));
}

repVALOR_INV::repVALOR_INV(QWidget* padre)
    : Forma_reporte(QStringLiteral("repVALOR_INV"),
                    {.titulo = QStringLiteral("Valor de inventario"),
                     .pares = {Par::Bodegas, Par::Familias},
                     .fechas = {{.nombre = QStringLiteral("FECHAF"), .etiqueta = QStringLiteral("Fecha final :")}},
                     .casillas = {{.nombre = MOVS, .texto = QStringLiteral("Incluye productos sin existencias"),
                                   .clave = QStringLiteral("INCLUYE_SINMOV")}},
                     .barras = true},
                    padre)
{
}

// The stock is asked for with one date, FFIN, where the kardex needs a range. Families are not
// among the formulas of Limites and go in the selection text.
void repVALOR_INV::Imprime_miembro()
{
    const QDate final_ = fecha(QStringLiteral("FECHAF"))->date();
    QString seleccion;
    const QString familiaI = codigo(QStringLiteral("FAMILIAI"));
    const QString familiaF = codigo(QStringLiteral("FAMILIAF"));
    // The family range applies only when both ends are filled in; with one end blank the selection
    // stays empty and no family is left out.
    if (!familiaI.isEmpty() && !familiaF.isEmpty())
        seleccion = QStringLiteral("{IN_PRODUCTO.CODIGO_FAMILIA} >= ") + Texto_SQL(familiaI)
                    + QStringLiteral(" And {IN_PRODUCTO.CODIGO_FAMILIA} <= ") + Texto_SQL(familiaF);
    Imprime_filas(Limites(*this, QStringLiteral("SIN_EXISTENCIA"))
                      + Formulas_valores({QStringLiteral("FFIN")}, {final_}) + QStringList{Suprime_costo()},
                  QStringLiteral("IN_Valor_inv"), seleccion, QStringLiteral("Valor de inventario"));
}

repPRECIO_SUCURSAL::repPRECIO_SUCURSAL(QWidget* padre)
    : Forma_reporte(QStringLiteral("repPRECIO_SUCURSAL"),
                    {.titulo = QStringLiteral("Reporte de precios por Sucursal"),
                     .pares = {Par::Sucursales, Par::Familias},
                     .fechas = {{.nombre = QStringLiteral("FECHA")}},
                     .casillas = {{.nombre = QStringLiteral("FILTRO"), .ayuda = QStringLiteral("Traslados no completados")}},
                     .etiquetaFiltro = QStringLiteral("Fecha inicia vigencia :"),
                     .barras = true},
                    padre)
{
}

// The base class loads first, and only then are the controls looked up and tied together.
void repPRECIO_SUCURSAL::Al_cargar()
{
    Forma_reporte::Al_cargar();
    QCheckBox* filtro = casilla(QStringLiteral("FILTRO"));
    Caja_fecha* vigencia = fecha(QStringLiteral("FECHA"));
    // `toggled` is emitted only on a change, so the starting state has to be set by hand; the
    // connection below keeps the date in step with the check box afterwards.
    vigencia->setEnabled(filtro->isChecked());
    connect(filtro, &QCheckBox::toggled, vigencia, &QWidget::setEnabled);
    auto* marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("Focus"));
    // The selector names this frame, so the dotted border is not passed on to other widgets.
    marco->setStyleSheet(QStringLiteral("QFrame#Focus { border: 1px dotted black; }"));
    marco->hide();
    // Stored before the event filter is installed, because eventFilter uses Focus as soon as the
    // check box gains or loses the focus.
    Focus = marco;
    filtro->installEventFilter(this);
}

// Draws the focus mark of the FILTRO check box: Resalta_control gets the frame when the focus
// arrives, and the frame is hidden when it leaves. The event is then handed to the base class and
// not swallowed, so the check box still reacts as usual.
bool repPRECIO_SUCURSAL::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == casilla(QStringLiteral("FILTRO"))) {
        if (evento->type() == QEvent::FocusIn)
            Resalta_control(static_cast<QWidget*>(objeto), Focus);
        else if (evento->type() == QEvent::FocusOut)
            Focus->hide();
    }
    return Forma_reporte::eventFilter(objeto, evento);
}

// Builds the record selection as criteria joined by " And ". Each bound stands alone, so giving
// only a first branch selects from that branch onwards, unlike the family range of repVALOR_INV.
QString repPRECIO_SUCURSAL::Seleccion() const
{
    QStringList criterios;
    // Adds {field} operator value, or nothing for a blank value. The trim serves only this test;
    // the value goes in as it was passed.
    auto agrega = [&criterios](const QString& campo, const QString& operador, const QString& valor) {
        if (!valor.trimmed().isEmpty())
            criterios << QLatin1Char('{') + campo + QStringLiteral("} ") + operador + QLatin1Char(' ') + Texto_SQL(valor);
    };
    const QString sucursal = QStringLiteral("GN_LISTA_PRECIO_SUCURSAL.CODIGO_SUCURSAL");
    const QString producto = QStringLiteral("GN_LISTA_PRECIO_DET.CODIGO_PRODUCTO");
    const QString familia = QStringLiteral("IN_PRODUCTO.CODIGO_FAMILIA");
    // Branch and family codes are compared untrimmed, while the product codes, typed in text
    // boxes, are trimmed first.
    agrega(sucursal, QStringLiteral(">="), codigoSinRecortar(QStringLiteral("SUCURSALI")));
    agrega(sucursal, QStringLiteral("<="), codigoSinRecortar(QStringLiteral("SUCURSALF")));
    agrega(producto, QStringLiteral(">="), caja(QStringLiteral("PRODUCTOI"))->text().trimmed());
    agrega(producto, QStringLiteral("<="), caja(QStringLiteral("PRODUCTOF"))->text().trimmed());
    agrega(familia, QStringLiteral(">="), codigoSinRecortar(QStringLiteral("FAMILIAI")));
    agrega(familia, QStringLiteral("<="), codigoSinRecortar(QStringLiteral("FAMILIAF")));
    // The date counts only while its check box is ticked, the same condition that enables the
    // field.
    if (casilla(QStringLiteral("FILTRO"))->isChecked())
        criterios << QStringLiteral("{GN_LISTA_PRECIO_ENC.FECHA_INI} >= ")
                         + Fecha_reporte(fecha(QStringLiteral("FECHA"))->date(), true);
    // Added without a condition, so the selection is never empty and stays within the current
    // company.
    criterios << QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = ") + Texto_SQL(servicios().ID_EMPRESA());
    return criterios.join(QStringLiteral(" And "));
}

void repPRECIO_SUCURSAL::Imprime_miembro()
{
    const bool filtro = casilla(QStringLiteral("FILTRO"))->isChecked();
    // The parameter list must have its one place before index 0 is written below.
    Dimensiona_parametros(1);
    // The report receives the same date the selection uses, with the zero time part cut from the
    // text. With the filter off, FEC_REP is still sent but without a value.
    Parametros_reporte().lista[0] =
        QStringLiteral("FEC_REP=") + (filtro ? Fecha_reporte(fecha(QStringLiteral("FECHA"))->date(), true).remove(QStringLiteral(",00,00,00"))
                                             : QString());
    Imprime_reporte(QStringLiteral("IN_Precio_x_sucursal"), Seleccion(), QStringLiteral("Precios por sucursal"),
                    QStringLiteral("P"), QString(), QStringLiteral("V"));
}
