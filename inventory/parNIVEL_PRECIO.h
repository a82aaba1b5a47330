#pragma once
// The price levels to print with the pictured price list. The caller pushes the list code and
// shows the dialog modally; each Aceptar prints the list with the ticked levels, and the dialog
// stays open for another print until Cancelar or its close box.
#include <QDialog>
#include <QList>
#include <QStringList>
#include <utility>

class QAction;
class QTreeWidget;

class parNIVEL_PRECIO : public QDialog {
public:
    explicit parNIVEL_PRECIO(QWidget* padre = nullptr);

    QTreeWidget* lista() const { return Registros; }
    QAction* botonAceptar() const { return aceptar_; }
    QAction* botonCancelar() const { return cancelar_; }
    void Aceptar();

    // The report's formula entries for the ticked levels (code, description), in order:
    // _Nivel<k> and _D<k> of the k-th one.
    static QStringList Formulas_niveles(const QList<std::pair<QString, QString>>& niveles);

private:
    QTreeWidget* Registros;
    QAction* aceptar_;
    QAction* cancelar_;
    QString lista_;
};
