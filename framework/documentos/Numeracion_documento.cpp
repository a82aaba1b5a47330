/*
 * Shows a document's number in a bold, enlarged label beside its caption, and gets numbers from
 * database routines named in the declaration. The key is asked for again at each statement, so it
 * is the one current then. siguiente returns a number and leaves the label alone, while toma
 * writes its number there, where actual reads it back.
 */
#include "Numeracion_documento.h"

#include <QLabel>

#include "Entrada_linea.h"
#include "Nombres_validos.h"
#include "Manejo_SQL.h"
#include "Resultado.h"

namespace {

// "$1, $2, ..." for the key's values (and the ones after it), bound into the statement.
QString Marcas(Sentencia_ligada& s, const QList<QPair<QString, QVariant>>& llave, const QList<QVariant>& despues = {})
{
    QStringList marcas;
    for (const auto& p : llave)
        marcas << s.valor(p.second);
    for (const QVariant& v : despues)
        marcas << s.valor(v);
    return marcas.join(QStringLiteral(", "));
}

} // namespace

// The frame becomes the QObject parent, so it deletes this object with itself.
Numeracion_documento::Numeracion_documento(Declaracion declaracion, Llave llave, QWidget* marco)
    : QObject(marco), d_(std::move(declaracion)), llave_(std::move(llave))
{
    etiqueta_ = Etiqueta_documento(d_.etiqueta, QStringLiteral("lblNUMERO_DOCUMENTO"), marco);
    numero_ = Etiqueta_documento(QString(), d_.columna, marco);
    numero_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont grande = numero_->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    numero_->setFont(grande);
}

QString Numeracion_documento::actual() const
{
    QString n = numero_->text().trimmed();
    // Thousands separators go: a label showing 1,234 gives 1234.
    n.remove(QLatin1Char(','));
    return n;
}

void Numeracion_documento::pon(const QString& numero)
{
    numero_->setText(numero);
}

void Numeracion_documento::muestra_modo(bool agregar)
{
    etiqueta_->setText(agregar ? d_.siguiente : d_.etiqueta);
}

QString Numeracion_documento::siguiente() const
{
    // The counter's rule: past the highest number already used, whatever the counter says.
    if (!Nombres_validos({d_.vista}))
        return QString();
    Resultado rs;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("SELECT ") + d_.vista + QLatin1Char('(') + Marcas(s, llave_()) + QLatin1Char(')'));
    return s.lee(rs) == Lectura::Filas ? rs.texto(1) : QString();
}

bool Numeracion_documento::toma()
{
    if (!Nombres_validos({d_.numeracion}))
        return false;
    Resultado rs;
    Sentencia_ligada s;
    // 'S' follows the key as a literal, so a two-value key gives ($1, $2, 'S'); the key needs at
    // least one value, or the list would open with a comma.
    s.agrega(QStringLiteral("SELECT numero FROM ") + d_.numeracion + QLatin1Char('(') + Marcas(s, llave_())
             + QStringLiteral(", 'S')"));
    // On failure the label keeps the number it had.
    if (s.lee(rs) != Lectura::Filas)
        return false;
    pon(rs.texto(1));
    return true;
}

bool Numeracion_documento::autoriza(const QString& numero) const
{
    if (!Nombres_validos({d_.autoriza}))
        return false;
    Sentencia_ligada s;
    // The number is bound after the key: $3 when the key has two values.
    s.agrega(QStringLiteral("CALL ") + d_.autoriza + QLatin1Char('(') + Marcas(s, llave_(), {numero}) + QLatin1Char(')'));
    return s.ejecuta();
}
