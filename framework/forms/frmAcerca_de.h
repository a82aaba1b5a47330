#pragma once
// "Acerca de...": which program and version is running and who made it, with links to the maker's
// mail and web addresses. Borderless, black with white text; Esc or Alt+C closes it.
#include <QDialog>

class QLabel;

class frmAcerca_de : public QDialog {
    Q_OBJECT
public:
    explicit frmAcerca_de(QWidget* padre = nullptr);

    static QString Correo();
    static QString Sitio();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QLabel* valor(const QString& nombre, const QString& texto);
};
