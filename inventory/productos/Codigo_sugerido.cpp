#include "Codigo_sugerido.h"

#include "Literales_SQL.h"
#include "Manejo_SQL.h"

namespace {
// One more than a number written in decimal digits, of any length.
QString Mas_uno(QString digitos)
{
    int i = digitos.size() - 1;
    for (; i >= 0; --i) {
        if (digitos.at(i) != QLatin1Char('9')) {
            digitos[i] = QChar(digitos.at(i).unicode() + 1);
            return digitos;
        }
        digitos[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + digitos;
}
} // namespace

QString Siguiente_codigo(const QString& prefijo, const QString& sufijoMayor)
{
    QString numero = sufijoMayor;
    while (numero.size() > 1 && numero.startsWith(QLatin1Char('0')))
        numero.remove(0, 1);
    if (numero.isEmpty())
        numero = QStringLiteral("0");
    return prefijo.trimmed() + Mas_uno(numero).rightJustified(5, QLatin1Char('0'));
}

QString ObtieneCorrelativoProducto(const QString& empresa, const QString& codigo)
{
    if (!codigo.endsWith(QLatin1Char('*')))
        return codigo;
    const QString texto = codigo.trimmed();
    const QString prefijo = texto.left(texto.size() - 1);
    const int inicio = prefijo.size() + 1;
    // The prefix is compared as a plain text (no LIKE), the suffix must be all digits, and the
    // greatest is taken by its value: the longest without leading zeros, then the greatest text.
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select ltrim(Substring(rtrim(CODIGO_PRODUCTO) From %1), '0') As SUFIJO").arg(inicio));
    s.agrega(QStringLiteral("  From IN_PRODUCTO"));
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA = ") + s.ligado(empresa));
    if (!prefijo.isEmpty())
        s.agrega(QStringLiteral("   And left(rtrim(CODIGO_PRODUCTO), %1) = %2").arg(prefijo.size()).arg(s.ligado(prefijo)));
    s.agrega(QStringLiteral("   And Substring(rtrim(CODIGO_PRODUCTO) From %1) ~ '^[0-9]+$'").arg(inicio));
    const QString sufijo = QStringLiteral("ltrim(Substring(rtrim(CODIGO_PRODUCTO) From %1), '0')").arg(inicio);
    s.agrega(QStringLiteral(" Order By length(%1), %1 Collate \"C\"").arg(sufijo));
    const QString mayor = s.valor_unico();
    return Siguiente_codigo(prefijo, mayor);
}
