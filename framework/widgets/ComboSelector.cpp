/*
 * Reads and sets the selection by the code part of the item texts, and signals before the list
 * drops down so that listeners run first.
 */
#include "ComboSelector.h"

#include "Manejo_combo.h"

ComboSelector::ComboSelector(QWidget* padre) : QComboBox(padre)
{
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setMinimumContentsLength(24);
}

QString ComboSelector::codigo() const
{
    return currentIndex() < 0 ? QString() : Codigo_item(itemText(currentIndex()));
}

bool ComboSelector::seleccionaCodigo(const QString& codigo)
{
    const int indice = Indice_codigo(this, codigo);
    if (indice < 0)
        return false;
    setCurrentIndex(indice);
    return true;
}

void ComboSelector::showPopup()
{
    emit abriendo();
    QComboBox::showPopup();
}
