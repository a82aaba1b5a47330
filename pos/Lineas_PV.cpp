#include "Lineas_PV.h"

#include "FUN_PV_PRODUCTO.h"

#include "Lineas_documento.h"
#include "Manejo_SQL.h"
#include "Numeros.h"
#include "Resultado.h"
#include "Servicios.h"

namespace {
// 10 to the power n (n <= 36).
__int128 Potencia(int n)
{
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// A decimal text as an integer of `escala` decimals (rounded half away from zero), read as the
// grid reads a figure (thousands commas and spaces aside; a text that is no number is 0); false
// when it has more than 30 digits so scaled. Read digit by digit: the reservation tab shows the
// figures of every line it reads.
bool Escala(const QString& texto, int escala, __int128& valor)
{
    static const __int128 limite = Potencia(30);
    const QString t = Linea_Grid::Numero(texto);
    const qsizetype n = t.size();
    qsizetype i = 0;
    const bool negativo = n > 0 && t.at(0) == QLatin1Char('-');
    if (negativo)
        ++i;
    __int128 v = 0;
    for (; i < n && t.at(i) != QLatin1Char('.'); ++i) {
        v = v * 10 + t.at(i).digitValue();
        if (v >= limite)
            return false;
    }
    if (i < n)
        ++i;   // the point
    for (int d = 0; d < escala; ++d, ++i)
        v = v * 10 + (i < n ? t.at(i).digitValue() : 0);
    if (i < n && t.at(i) >= QLatin1Char('5'))
        ++v;
    if (v >= limite)
        return false;
    valor = negativo ? -v : v;
    return true;
}

// a / b rounded half away from zero to `decimales`, both given as integers of the same scale; the
// quotient as an integer of that many decimals.
__int128 Cociente(__int128 a, __int128 b, int decimales)
{
    const bool negativo = (a < 0) != (b < 0);
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    const __int128 q = (a * Potencia(decimales) * 2 + b) / (b * 2);
    return negativo ? -q : q;
}

// An integer of `decimales` decimals written out, "-" before a negative one; without trailing
// zeros (nor a trailing point) when `sinCeros`.
QString Texto(__int128 v, int decimales, bool sinCeros)
{
    char16_t cifras[64];
    int inicio = 64, fin = 64;
    const bool negativo = v < 0;
    if (negativo)
        v = -v;
    const __int128 potencia = Potencia(decimales);
    quint64 f = quint64(v % potencia);
    __int128 e = v / potencia;
    for (int i = 0; i < decimales; ++i, f /= 10)
        cifras[--inicio] = char16_t(u'0' + f % 10);
    if (decimales > 0)
        cifras[--inicio] = u'.';
    do {
        cifras[--inicio] = char16_t(u'0' + int(e % 10));
        e /= 10;
    } while (e > 0);
    if (negativo)
        cifras[--inicio] = u'-';
    if (sinCeros && decimales > 0) {
        while (cifras[fin - 1] == u'0')
            --fin;
        if (cifras[fin - 1] == u'.')
            --fin;
    }
    return QString(reinterpret_cast<const QChar*>(cifras + inicio), fin - inicio);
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
    // The factor as the line's figures give it, to 5 decimals, as an integer of that scale.
    const __int128 factor = Cociente(st, um, ESCALA);
    if (factor == 0)
        return {};
    const auto texto = [](__int128 v) { return Texto(v, ESCALA, true); };
    return {.pedido_um = texto(um),
            .pedido_st = texto(st),
            .reservado_um = texto(Cociente(reservado, factor, ESCALA)),
            .reservado_st = texto(reservado),
            .pendiente_um = texto(Cociente(pendiente, factor, ESCALA)),
            .pendiente_st = texto(pendiente)};
}
