#include "Lineas_PV.h"

#include "FUN_PV_PRODUCTO.h"

#include "Lineas_documento.h"
#include "Manejo_SQL.h"
#include "Numeros.h"
#include "Resultado.h"
#include "Servicios.h"

namespace {
// A decimal text as an integer of `escala` decimals (rounded half away from zero); false when it is
// no number or too large.
bool Escala(const QString& texto, int escala, __int128& valor)
{
    const QString t = Redondea_decimal(Linea_Grid::Numero(texto), escala);
    if (!Es_numero(t))
        return false;
    QString digitos = t;
    const bool negativo = digitos.startsWith(QLatin1Char('-'));
    if (negativo)
        digitos.remove(0, 1);
    const int punto = digitos.indexOf(QLatin1Char('.'));
    QString decimales = punto < 0 ? QString() : digitos.mid(punto + 1);
    if (punto >= 0)
        digitos.truncate(punto);
    decimales = decimales.leftJustified(escala, QLatin1Char('0'), true);
    digitos += decimales;
    if (digitos.size() > 30)
        return false;
    valor = 0;
    for (const QChar c : std::as_const(digitos))
        valor = valor * 10 + c.digitValue();
    if (negativo)
        valor = -valor;
    return true;
}

// a / b rounded half away from zero to `decimales`, both given as integers of the same scale.
QString Divide(__int128 a, __int128 b, int decimales)
{
    __int128 potencia = 1;
    for (int i = 0; i < decimales; ++i)
        potencia *= 10;
    const bool negativo = (a < 0) != (b < 0);
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    const __int128 q = (a * potencia * 2 + b) / (b * 2);
    QString entera, fraccion;
    __int128 e = q / potencia, f = q % potencia;
    do {
        entera.prepend(QChar(u'0' + int(e % 10)));
        e /= 10;
    } while (e > 0);
    for (int i = 0; i < decimales; ++i) {
        fraccion.prepend(QChar(u'0' + int(f % 10)));
        f /= 10;
    }
    QString texto = entera;
    if (decimales > 0)
        texto += QLatin1Char('.') + fraccion;
    return (negativo && q != 0 ? QStringLiteral("-") : QString()) + texto;
}

// "#########0.#####": no trailing zeros, no trailing point.
QString Sin_ceros(QString texto)
{
    if (texto.contains(QLatin1Char('.'))) {
        while (texto.endsWith(QLatin1Char('0')))
            texto.chop(1);
        if (texto.endsWith(QLatin1Char('.')))
            texto.chop(1);
    }
    return texto;
}
} // namespace

Lineas_venta::Fuente Asociados_PV()
{
    return {.compuesto = nullptr,
            .asociados = [](const QString& producto) {
                QList<Lineas_venta::Asociado> l;
                // The lookup that found the product read them already.
                if (QList<QStringList> filas; Toma_asociados_PV(producto, filas)) {
                    for (const QStringList& f : std::as_const(filas))
                        l << Lineas_venta::Asociado{f.at(0), f.at(1), f.at(2)};
                    return l;
                }
                Resultado rs;
                if (Sentencia_ligada{QStringLiteral("Select rtrim(PRODUCTO_ASOCIADO), rtrim(CODIGO_UM), CANTIDAD_ASOCIADA"
                                                   "  From PV_PRODUCTO_ASOCIADO Where CODIGO_EMPRESA = $1"
                                                   "   And CODIGO_PRODUCTO = $2 Order By PRODUCTO_ASOCIADO"), {servicios().ID_EMPRESA(), producto}, &rs}.ejecuta())
                    for (; !rs.eof(); rs.siguiente())
                        l << Lineas_venta::Asociado{rs.texto(1), rs.texto(2), rs.texto(3)};
                return l;
            }};
}

Cifras_linea_PV Cifras_linea(const QString& cantidad_um, const QString& cantidad_st, const QString& reservado_st,
                             const QString& pendiente_st)
{
    constexpr int ESCALA = 5;
    __int128 um = 0, st = 0, reservado = 0, pendiente = 0;
    if (!Escala(cantidad_um, ESCALA, um) || !Escala(cantidad_st, ESCALA, st) || !Escala(reservado_st, ESCALA, reservado)
        || !Escala(pendiente_st, ESCALA, pendiente) || um == 0)
        return {};
    // The factor as the line's figures give it, to 5 decimals, then as an integer of that scale.
    __int128 factor = 0;
    if (!Escala(Divide(st, um, ESCALA), ESCALA, factor) || factor == 0)
        return {};
    const auto texto = [](__int128 v) { return Sin_ceros(Divide(v, 100000, ESCALA)); };
    return {.pedido_um = texto(um),
            .pedido_st = texto(st),
            .reservado_um = Sin_ceros(Divide(reservado, factor, ESCALA)),
            .reservado_st = texto(reservado),
            .pendiente_um = Sin_ceros(Divide(pendiente, factor, ESCALA)),
            .pendiente_st = texto(pendiente)};
}
