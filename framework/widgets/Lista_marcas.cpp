/*
 * Fills a tree widget with flat rows that carry a check box in column 0, and ticks or reads them
 * by the code shown in that column.
 */
#include "Lista_marcas.h"

#include "Medidas.h"

Lista_marcas::Lista_marcas(const QStringList& titulos, const QList<int>& anchos, QWidget* padre) : QTreeWidget(padre)
{
    setRootIsDecorated(false);
    setHeaderLabels(titulos);
    for (int i = 0; i < anchos.size(); ++i)
        setColumnWidth(i, anchos.at(i) / TWIPS_POR_PIXEL);
}

void Lista_marcas::llena(const QList<QStringList>& filas)
{
    clear();
    // The tree owns the new item and appends it; setting a state is what makes Qt draw the box.
    for (const QStringList& fila : filas)
        (new QTreeWidgetItem(this, fila))->setCheckState(0, Qt::Unchecked);
}

void Lista_marcas::marca(const QStringList& codigos)
{
    // Rows whose code is absent from the list are unticked, so earlier ticks do not survive.
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setCheckState(0, codigos.contains(topLevelItem(i)->text(0)) ? Qt::Checked : Qt::Unchecked);
}

QStringList Lista_marcas::marcadas() const
{
    QStringList codigos;
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->checkState(0) == Qt::Checked)
            codigos << topLevelItem(i)->text(0);
    return codigos;
}
