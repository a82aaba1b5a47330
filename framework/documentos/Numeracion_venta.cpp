/*
 * Reads the kind of the sales series chosen, previews its next number and settles the document's
 * number just before the header is saved. elegida stores the kind in tipo_, and siguiente and
 * numera branch on it, so elegida has to run again whenever the series changes. With a counter
 * function of the member's own, numera ignores the kind and takes the number from that function.
 */
#include "Numeracion_venta.h"

#include <QLineEdit>
#include <QStringList>

#include <utility>

#include "Cuadros_venta.h"
#include "Forma_documento.h"
#include "Manejo_SQL.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"

void Numeracion_venta::elegida()
{
    // Cleared before the read, so a failed read or an unknown series leaves no kind and siguiente
    // then gives an empty text.
    tipo_.clear();
    const QString serie = codigo();
    Resultado rs;
    if (!serie.isEmpty() && !f_.tipo.isEmpty()
        && Sentencia_ligada({f_.tipo, {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), serie}, &rs}).ejecuta() && !rs.eof())
        tipo_ = rs.texto(1).trimmed();
    // The series is remembered per branch as soon as it is chosen.
    if (!serie.isEmpty())
        f_.recuerda(QStringLiteral("SERIE_") + servicios().ID_SUCURSAL().trimmed(), serie);
    if (f_.modo() == MODO_AGREGAR && por_serie()) {
        QLineEdit* n = f_.cuadros.campo(QStringLiteral("NUMERO_FACTURA"));
        n->setText(f_.vista());
        f_.pon(n->text());
        // The number can be typed for a manual series; for any other kind the box just shows the
        // preview.
        n->setEnabled(tipo_ == QLatin1String("M"));
    }
}

QString Numeracion_venta::siguiente() const
{
    if (tipo_ != QLatin1String("A") && tipo_ != QLatin1String("T"))
        return QString();
    Resultado rs;
    if (!Sentencia_ligada({QStringLiteral("Select gn_serie_siguiente($1, $2, $3)"),
                           {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), codigo()}, &rs}).ejecuta()
        || rs.eof())
        return QString();
    return rs.texto(1).trimmed();
}

bool Numeracion_venta::numera()
{
    if (!por_serie()) {
        // The key's next number, taken under the function's lock inside the save's transaction.
        QStringList marcas;
        QList<QVariant> valores;
        for (const auto& [columna, valor] : f_.llave()) {
            valores << valor;
            // The size after the append is the marker's number: two key columns and one extra
            // argument give $1, $2, $3.
            marcas << QStringLiteral("$%1").arg(valores.size());
        }
        for (const QVariant& a : std::as_const(f_.argumentos)) {
            valores << a;
            marcas << QStringLiteral("$%1").arg(valores.size());
        }
        Resultado rs;
        // A function's name cannot be bound, so it is checked before it is joined into the
        // statement.
        if (!Nombres_validos({f_.secuencia})
            || !Sentencia_ligada({QStringLiteral("Select ") + f_.secuencia + QLatin1Char('(') + marcas.join(QStringLiteral(", "))
                                      + QLatin1Char(')'),
                                  valores, &rs}).ejecuta()
            || rs.eof())
            return false;
        f_.pon(rs.texto(1).trimmed());
        return !f_.numero().isEmpty();
    }
    if (tipo_ == QLatin1String("M")) {
        f_.pon(f_.cuadros.campo(QStringLiteral("NUMERO_FACTURA"))->text().trimmed());
        return !f_.numero().isEmpty();
    }
    f_.pon(QString());   // the header's procedure numbers it and hands the number back
    return true;
}
