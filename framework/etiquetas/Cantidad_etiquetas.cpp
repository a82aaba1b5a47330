/*
 * Turns the text of a quantity into a number of label copies. The constructor cleans the text and
 * rounds it once; the queries then compare the two stored decimal texts, and Copias_o_mensaje adds
 * the error message for counts that cannot be printed.
 */
#include "Cantidad_etiquetas.h"

#include "Mensajes.h"
#include "Numeros.h"

namespace {

QString Sin_miles(const QString& texto)
{
    QString limpio = texto.trimmed();
    limpio.remove(QLatin1Char(','));
    // "1,250" becomes "1250"; text that is not a number counts as 0.
    return Es_numero(limpio) ? limpio : QStringLiteral("0");
}

// The nearest whole number, a half going to the even neighbour.
QString Redondea_par(const QString& numero)
{
    const bool negativo = numero.startsWith(QLatin1Char('-'));
    const QString absoluto = negativo ? numero.mid(1) : numero;
    const qsizetype punto = absoluto.indexOf(QLatin1Char('.'));
    QString entero = punto < 0 ? absoluto : absoluto.left(punto);
    if (entero.isEmpty())
        entero = QStringLiteral("0");
    const QString fraccion = punto < 0 ? QString() : absoluto.mid(punto + 1);
    // The added zero keeps the text valid when there is no fraction ("0.0"). For 2.5 the
    // comparison is equal and 2 is even, so it stays; 3.5 goes up to 4.
    const int mitad = Compara_decimal(QStringLiteral("0.") + fraccion + QLatin1Char('0'), QStringLiteral("0.5"));
    const bool impar = (entero.back().digitValue() % 2) == 1;
    if (mitad > 0 || (mitad == 0 && impar))
        entero = Suma_decimal(entero, QStringLiteral("1"));
    // -0.4 rounds to "0", never "-0".
    if (negativo && Compara_decimal(entero, QStringLiteral("0")) != 0)
        entero.prepend(QLatin1Char('-'));
    return entero;
}

} // namespace

// redondeado_ is computed from decimal_, so decimal_ must stay declared first.
Cantidad_etiquetas::Cantidad_etiquetas(const QString& cantidad)
    : decimal_(Sin_miles(cantidad)), redondeado_(Redondea_par(decimal_))
{
}

Cantidad_etiquetas Cantidad_etiquetas::Suma(const QString& cantidad, const QString& bono)
{
    // Added before rounding: 1.5 plus 1.5 gives 3, not 2 plus 2.
    return Cantidad_etiquetas(Suma_decimal(Sin_miles(cantidad), Sin_miles(bono)));
}

bool Cantidad_etiquetas::positiva() const
{
    return Compara_decimal(decimal_, QStringLiteral("0")) > 0;
}

bool Cantidad_etiquetas::excede() const
{
    return Compara_decimal(redondeado_, QString::number(MAXIMO)) > 0;
}

int Cantidad_etiquetas::copias() const
{
    return excede() ? 0 : redondeado_.toInt();
}

namespace {
const QString MENSAJE_EXCEDE = QStringLiteral("La cantidad máxima de etiquetas a imprimir es ")
                               + QString::number(Cantidad_etiquetas::MAXIMO)
                               + QStringLiteral(", INGRESE OTRA CANTIDAD E INTENTE NUEVAMENTE.");
}

int Cantidad_etiquetas::Copias_o_mensaje(const QString& sinCantidad) const
{
    // Tested first, because copias() is also 0 for an excess and would bring up the wrong message.
    if (excede()) {
        Mensaje_error(MENSAJE_EXCEDE);
        return 0;
    }
    if (copias() <= 0) {
        Mensaje_error(sinCantidad);
        return 0;
    }
    return copias();
}
