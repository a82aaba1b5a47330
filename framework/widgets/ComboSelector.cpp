#include "ComboSelector.h"

ComboSelector::ComboSelector(QWidget* padre) : QComboBox(padre)
{
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setMinimumContentsLength(24);
}

QString ComboSelector::Codigo_item(const QString& item)
{
    const int dos_puntos = static_cast<int>(item.indexOf(QLatin1Char(':')));
    return (dos_puntos < 0 ? item : item.left(dos_puntos)).trimmed();
}

QString ComboSelector::codigo() const
{
    return currentIndex() < 0 ? QString() : Codigo_item(itemText(currentIndex()));
}

bool ComboSelector::seleccionaCodigo(const QString& codigo)
{
    for (int i = 0; i < count(); ++i) {
        if (Codigo_item(itemText(i)) == codigo) {
            setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

void ComboSelector::showPopup()
{
    emit abriendo();
    QComboBox::showPopup();
}
