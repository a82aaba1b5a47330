#pragma once
// Values a statement binds (Sentencia_ligada::valor, ParametrosABC), by kind: the value
// travels beside the statement, so a text keeps its apostrophes and slashes and a number its
// every digit. An empty text is Null.
#include <QDateTime>
#include <QString>
#include <QVariant>

// What a text does with its apostrophes: kept, or (where a screen still refuses them) replaced by
// blanks after the warning Texto_SQL shows.
enum class Apostrofes { Conserva, Reemplaza };

// What a refused value leaves in its statement (the refusal was told when the value was made): a
// bound value of this type, or Literal_rechazado() inside a literal. No executor sends a statement
// that holds either; it fails without a further message.
struct Valor_rechazado {};
QVariant Rechazado();
QString Literal_rechazado();
bool Es_rechazado(const QVariant& valor);
// A text as typed; Null when empty.
QVariant Texto_valor(const QString& texto, Apostrofes apostrofes = Apostrofes::Conserva);
// A number as exact decimal text (never through a double), its thousands commas removed; Null
// when blank. Anything but an optional "-", digits and at most one "." shows "Se detectó un
// valor no numérico: <text>" and gives Rechazado(), so the statement it goes into is not sent.
QVariant Numero_valor(const QString& numero);
// A date typed in the user's order ("d/m/yyyy" or "m/d/yyyy", two-digit years allowed, with
// `conHora` an optional time) as a date (a date and time with `conHora`); Null when blank. Any
// other text goes as typed, for the server to read or refuse.
QVariant Fecha_valor(const QString& texto, bool conHora = false);


// A screen's text where apostrophes are still refused (the screens warn of them and replace them
// with blanks); Ligado (Manejo_SQL.h) binds the same.
QVariant Val(const QString& texto);
// The date of a text holding exactly two "/", read in the user's order; invalid otherwise.
QDateTime Fecha_usuario(const QString& texto, bool conHora);
// The text with blanks for its apostrophes, after the warning (none without apostrophes).
QString Sin_apostrofes(const QString& texto);

Q_DECLARE_METATYPE(Valor_rechazado)
