// The day's control sheets: the branch's next one taken, one removed, the list's mouse.
#include "selREGISTRO_VENTA.h"

#include <QMouseEvent>
#include <QTreeWidget>

#include "Filas_SQL.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"

// Takes the day's next control sheet through tmp_toma_hoja and appends its number to NUMERO. The
// double click comes here, and so does the entry strip when a line is added while the list is
// still empty. False means no sheet was added: no date, a failed read, no row or a blank number.
bool selREGISTRO_VENTA::CORR_Hoja()
{
    const QList<QVariant> dia = Dia();
    if (dia.at(2).isNull())
        return false;
    // No counter row for the branch: no sheet, and nothing said; a refusal is said after the
    // database's own message.
    Resultado rs;
    const Lectura lectura =
        Sentencia_ligada{QStringLiteral("Select hoja_control::text From tmp_toma_hoja($1, $2, $3::date)"), dia}.lee(rs);
    if (lectura == Lectura::Error)
        Mensaje_error(QStringLiteral("No se pudo registrar el correlativo de la hoja"));
    if (lectura != Lectura::Filas || rs.eof() || rs.texto(1).trimmed().isEmpty())
        return false;
    auto* item = new QTreeWidgetItem(NUMERO, {rs.texto(1).trimmed()});
    NUMERO->scrollToItem(item);
    return true;
}

void selREGISTRO_VENTA::NUMERO_DblClick()
{
    // This check guards the double click alone: the entry strip calls CORR_Hoja directly, so a day
    // still in Agregar can get its first sheet.
    if (modo() != MODO_MODIFICAR) {
        Mensaje_error(QStringLiteral("Solo puede trabajar con los correlativos de control cuanto está MODIFICANDO la información."));
        return;
    }
    CORR_Hoja();
}

void selREGISTRO_VENTA::NUMERO_MouseUp(Qt::MouseButton boton)
{
    if (boton != Qt::RightButton)
        return;
    if (modo() != MODO_MODIFICAR) {
        Mensaje_error(QStringLiteral("Solo puede trabajar con los correlativos de control cuanto está MODIFICANDO la información."));
        return;
    }
    QTreeWidgetItem* item = NUMERO->currentItem();
    if (!item)
        return;
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar el documento: ") + item->text(0) + QStringLiteral("?"))
        != RESPUESTA_SI)
        return;
    QList<QVariant> valores = Dia();
    valores << item->text(0).toInt();
    // The row goes only once the database has removed the sheet, so a refused call leaves it
    // listed; deleting the item also takes it out of the tree.
    if (Sentencia_ligada{QStringLiteral("CALL tmp_elimina_hoja($1, $2, $3::date, $4::integer)"), valores}.ejecuta())
        delete item;
}

bool selREGISTRO_VENTA::eventFilter(QObject* objeto, QEvent* evento)
{
    // NUMERO is null until Controles_propios builds it, and a tree's mouse events reach its
    // viewport, not the tree itself.
    if (NUMERO && objeto == NUMERO->viewport()) {
        if (evento->type() == QEvent::MouseButtonDblClick) {
            NUMERO_DblClick();
            return true;
        }
        // Unlike the double click, a release still goes on to the base filter.
        if (evento->type() == QEvent::MouseButtonRelease)
            NUMERO_MouseUp(static_cast<QMouseEvent*>(evento)->button());
    }
    return Forma_catalogo::eventFilter(objeto, evento);
}
