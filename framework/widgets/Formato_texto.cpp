/*
 * Gives the selected text of a box the font and colour picked in a dialog, then, if asked to,
 * prompts for an alignment until the answer is usable. Cancelling the first dialog changes
 * nothing.
 */
#include "Formato_texto.h"

#include <QTextCursor>
#include <QTextEdit>

#include "Dialogos.h"
#include "Interaccion.h"

void Formato_texto(QTextEdit* caja, bool conAlineacion)
{
    if (!caja)
        return;
    QTextCursor cursor = caja->textCursor();
    QTextCharFormat actual = cursor.charFormat();
    QFont fuente = actual.font();
    QColor color = actual.foreground().color();
    if (!dialogos().fuente(caja, fuente, color))
        return;
    // Starts empty so that the merge leaves properties other than font and foreground alone.
    QTextCharFormat nuevo;
    nuevo.setFont(fuente);
    nuevo.setForeground(color);
    cursor.mergeCharFormat(nuevo);
    // The cursor above is a copy; with nothing selected, this is what formats the text typed next.
    caja->mergeCurrentCharFormat(nuevo);
    if (!conAlineacion)
        return;
    const QString prompt = QStringLiteral("Seleccione la alineación de la línea:\n     0 = Izquierda.\n     1 = Derecha.\n     2 = Centrado.");
    QString respuesta;
    // "3" asks again, " 2 " is trimmed and centres, and cancelling keeps the font already applied.
    do {
        bool aceptado = false;
        respuesta = interaccion().entrada(QStringLiteral("Alineación"), prompt, QStringLiteral("0"), &aceptado).trimmed();
        if (!aceptado)
            return;
    } while (!respuesta.isEmpty() && respuesta != QLatin1String("0") && respuesta != QLatin1String("1")
             && respuesta != QLatin1String("2"));
    if (respuesta.isEmpty())
        return;
    const Qt::Alignment alineacion = respuesta == QLatin1String("1") ? Qt::AlignRight
        : respuesta == QLatin1String("2")                            ? Qt::AlignHCenter
                                                                     : Qt::AlignLeft;
    caja->setAlignment(alineacion);
}
