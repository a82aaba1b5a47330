#include "selNIVELPRECIO.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>

#include "Caja_codigo.h"
#include "Valores_SQL.h"
#include "Reglas_comerciales.h"

namespace {
using Campo = Forma_catalogo::Campo;

const QString JERARQUIA = QStringLiteral("JERARQUIA_NIVEL");
const QStringList CANTIDADES = {QStringLiteral("CANTIDAD_INICIAL"), QStringLiteral("CANTIDAD_FINAL")};

// Leaving a quantity box applies the quantity rule, after the box's own rounding.
class Regla_al_salir : public QObject {
public:
    explicit Regla_al_salir(QLineEdit* caja) : QObject(caja), caja_(caja) { caja->installEventFilter(this); }
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == caja_ && evento->type() == QEvent::FocusOut && !caja_->isReadOnly())
            caja_->setText(Regla_cantidad(caja_->text()));
        return false;
    }

private:
    QLineEdit* caja_;
};

// A quantity is listed with the 5-decimal mask, thousands included; none is an empty cell.
QString Lista_cantidad(const QString& columna)
{
    return QStringLiteral("to_char(%1, 'FM9,999,999,990.00000')").arg(columna);
}

Forma_catalogo::Descripcion Descripcion_NIVELPRECIO()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Niveles de precio");
    d.tabla = QStringLiteral("GN_NIVEL_PRECIO");
    d.entidad = QStringLiteral("NIVEL_PRECIO");
    d.anchoEstado = 1000;
    d.masculino = true;
    d.orden = QStringLiteral("4");
    // Hierarchy and quantities are typed by their own rules and sent as numbers (Parametros_propios);
    // the hierarchy is listed as stored.
    d.campos = {
        {.columna = "CODIGO_NIVEL_PRECIO", .etiqueta = "Código :", .largo = 5, .requerido = true, .mayusculas = true,
         .titulo = "Código", .ancho = 705},
        {.columna = "DESCRIPCION_NIVEL_PRECIO", .etiqueta = "Descripción :", .tipo = Campo::Multilinea, .largo = 80,
         .requerido = true, .titulo = "Descripción", .ancho = 3360},
        {.columna = "DESCRIPCION_CORTA_NIVEL", .etiqueta = "Descripción corta :", .largo = 20,
         .titulo = "Descripción corta", .ancho = 1440},
        {.columna = JERARQUIA, .etiqueta = "Jerarquía :", .largo = 3, .requerido = true, .titulo = "Jerarquía",
         .ancho = 1000, .alineacion = 1, .ayuda = "Indica cuales niveles son mejores que otros (Menor = Mejor)"},
        {.columna = CANTIDADES.at(0), .etiqueta = "Cantidad inicial :", .largo = 16, .titulo = "Cantidad Inicial",
         .ancho = 1575, .alineacion = 1, .expresion = Lista_cantidad(CANTIDADES.at(0)),
         .ayuda = "Si define inicio de rango, la deducción de precios será por cantidad vendida"},
        {.columna = CANTIDADES.at(1), .etiqueta = "Cantidad final :", .largo = 16, .titulo = "Cantidad Final",
         .ancho = 1575, .alineacion = 1, .expresion = Lista_cantidad(CANTIDADES.at(1)),
         .ayuda = "Si define final de rango, la deducción de precios será por cantidad vendida"},
    };
    return d;
}
} // namespace

selNIVELPRECIO::selNIVELPRECIO(QWidget* padre)
    : Forma_catalogo(QStringLiteral("selNIVELPRECIO"), Descripcion_NIVELPRECIO(), padre)
{
}

QLineEdit* selNIVELPRECIO::caja(const QString& columna) const
{
    return qobject_cast<QLineEdit*>(control(columna));
}

void selNIVELPRECIO::Controles_propios(QGridLayout*)
{
    Caja_numero(caja(JERARQUIA), ReglaNumero{.esByte = true});
    caja(JERARQUIA)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (const QString& columna : CANTIDADES) {
        QLineEdit* c = caja(columna);
        // Installed first, the rule runs after the rounding of the numeric filter.
        new Regla_al_salir(c);
        Caja_numero(c, ReglaNumero{.decimales = DECIMALES_CANTIDAD_NIVEL});
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

bool selNIVELPRECIO::Valida_propios()
{
    // The box being typed in gets the quantity rule too: a typed 0 is saved as Null.
    for (const QString& columna : CANTIDADES)
        if (QApplication::focusWidget() == caja(columna))
            caja(columna)->setText(Regla_cantidad(caja(columna)->text()));
    return true;
}

void selNIVELPRECIO::Parametros_propios(ParametrosABC& parametros)
{
    for (auto& [columna, valor] : parametros)
        if (columna == JERARQUIA || CANTIDADES.contains(columna))
            valor = Numero_valor(texto(columna));
}
