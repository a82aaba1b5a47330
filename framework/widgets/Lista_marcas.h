#pragma once
// A list of records to tick (the branches a price list is used by): one row per record, its
// code first, each with its check box.
#include <QList>
#include <QStringList>
#include <QTreeWidget>

class Lista_marcas : public QTreeWidget {
public:
    // Column captions and widths in twips.
    Lista_marcas(const QStringList& titulos, const QList<int>& anchos, QWidget* padre = nullptr);

    // The rows (code, then the other columns), none ticked.
    void llena(const QList<QStringList>& filas);
    // Exactly the rows of these codes ticked.
    void marca(const QStringList& codigos);
    // The codes of the ticked rows, in list order.
    QStringList marcadas() const;
};
