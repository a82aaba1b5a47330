/*
 * Moves between combo items and the codes inside them: it builds items from codes or query rows,
 * finds and selects an item, and cuts the code back out. Lee_combo_consulta turns a query into
 * texts without touching a box, and Llena_combo_consulta puts them in one. Searches by code
 * compare the whole code, while Valida_combo and Busca_combo compare beginnings.
 */
#include "Manejo_combo.h"

#include <QComboBox>

#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Sesion.h"

namespace {
QString Texto_combo(const QComboBox* combo)
{
    return combo ? combo->currentText() : QString();
}
} // namespace

QString Item_codigo(const QString& codigo, const QString& descripcion)
{
    return codigo + QStringLiteral(": ") + descripcion;
}

QString Codigo_item(const QString& item)
{
    const qsizetype dosPuntos = item.indexOf(QLatin1Char(':'));
    return (dosPuntos < 0 ? item : item.left(dosPuntos)).trimmed();
}

// Codigo_item trims the item's code but the argument is compared as given, so a padded "A " finds
// nothing. A null box gives -1.
int Indice_codigo(const QComboBox* combo, const QString& codigo)
{
    for (int i = 0; combo && i < combo->count(); ++i) {
        if (Codigo_item(combo->itemText(i)) == codigo)
            return i;
    }
    return -1;
}

// Advances the caller's result to its end, so the rows are used up afterwards.
QStringList Items_codigo(Resultado& rs, bool recorta)
{
    QStringList items;
    for (; !rs.eof(); rs.siguiente())
        items << (recorta ? Item_codigo(rs.texto(1).trimmed(), rs.texto(2).trimmed())
                          : Item_codigo(rs.texto(1), rs.texto(2)));
    return items;
}

// Counts prefixes, not codes: with "A: Activa" and "AB: Abierta", the text "A" matches both and is
// refused, while "A:" matches one. An empty text matches all items, so it passes only in a box
// with one.
bool Valida_combo(QComboBox* combo)
{
    const QString texto = Texto_combo(combo);
    int coincidencias = 0;
    for (int i = 0; combo && i < combo->count(); ++i) {
        if (combo->itemText(i).startsWith(texto, Qt::CaseSensitive))
            ++coincidencias;
    }
    if (coincidencias == 1)
        return true;
    if (coincidencias == 0)
        Mensaje_error(QStringLiteral("Se detectó que ha ingresado un valor que no existe en la lista, por favor "
                                     "seleccione uno válido."));
    else
        Mensaje_error(QStringLiteral("Se detectó que existen varios elementos en la lista que coinciden con el valor "
                                     "ingresado, por favor seleccione un valor de los sugeridos."));
    return false;
}

QString Codigo_combo(const QComboBox* combo, QString& separador)
{
    if (separador.isEmpty())
        separador = QStringLiteral(":");
    // The cut comes before the search, so a separator after the first 255 characters is not found.
    // Unlike Codigo_item, the code keeps its blanks.
    const QString texto = Texto_combo(combo).left(255);
    const int posicion = static_cast<int>(texto.indexOf(separador));
    return posicion >= 0 ? texto.left(posicion) : texto;
}

QString Codigo_combo(const QComboBox* combo)
{
    QString separador;
    return Codigo_combo(combo, separador);
}

// The first match wins: "1" selects "10: Diez" if it stands before "1: Uno", whereas "1:" selects
// the second.
void Busca_combo(QComboBox* combo, const QString& texto, bool limpia)
{
    if (!combo)
        return;
    if (!texto.isEmpty()) {
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->itemText(i).startsWith(texto, Qt::CaseSensitive)) {
                combo->setCurrentIndex(i);
                return;
            }
        }
    }
    if (limpia)
        combo->setCurrentIndex(-1);
}

// Both columns pass through Formatea_campo with the session's date pattern, and the blank after
// the separator is added here.
bool Lee_combo_consulta(const Sentencia_ligada& consulta, QStringList& items, const QString& separador)
{
    items.clear();
    Resultado rs;
    if (consulta.lee(rs) != Lectura::Filas)
        return false;
    const QString& patron = sesion().patronFecha;
    for (; !rs.eof(); rs.siguiente())
        items << Formatea_campo(rs, 1, true, patron) + separador + QLatin1Char(' ') + Formatea_campo(rs, 2, true, patron);
    return true;
}

// The box is emptied before the query runs, so a False leaves it empty. It must not be null.
bool Llena_combo_consulta(QComboBox* combo, const Sentencia_ligada& consulta, const QString& separador)
{
    combo->clear();
    QStringList items;
    if (!Lee_combo_consulta(consulta, items, separador))
        return false;
    combo->addItems(items);
    return true;
}

QString Parte_texto(const QString& texto, int n, const QString& separador)
{
    if (n <= 0 || separador.isEmpty())
        return QString();
    // Only the first character of the separator cuts. Empty pieces count, so in "a,,c" piece 2 is
    // empty and piece 3 is "c".
    const QStringList partes = texto.split(separador.at(0), Qt::KeepEmptyParts);
    return n <= partes.size() ? partes.at(n - 1) : QString();
}
