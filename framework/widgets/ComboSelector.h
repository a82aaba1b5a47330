#pragma once
// The company and branch selectors of the main windows: a plain list of "<code>: <name>" items
// that tells, before its list drops down, that the user is opening it.
#include <QComboBox>

class ComboSelector : public QComboBox {
    Q_OBJECT
public:
    explicit ComboSelector(QWidget* padre = nullptr);
    // The code part of the selected item (before ":", trimmed); empty when nothing is selected.
    QString codigo() const;
    // Selects the item whose code part is exactly the code; False (and no change) when none is.
    bool seleccionaCodigo(const QString& codigo);

    void showPopup() override;

signals:
    void abriendo();
};
