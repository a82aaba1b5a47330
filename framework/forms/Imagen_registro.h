#pragma once
// The picture of a record kept in an image table (Carga_imagen.h) on a tab of its form: shown in a
// frame that scrolls (dragging moves a picture larger than the frame) or fitted to it, a double
// click opens it in the system's viewer; "Importar" takes a picture file, kept pending until the
// form's save writes it; "Eliminar imagen" deletes the stored one at once, after the question.
#include <QObject>
#include <QPoint>
#include <functional>

#include "Carga_imagen.h"

class Campos_forma;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

class Imagen_registro : public QObject {
    Q_OBJECT
public:
    // Made on the tab, below what the form put there before; `sujeto` names the owner in the
    // captions and messages ("producto").
    Imagen_registro(const QString& tabla, const QString& sujeto, Campos_forma* campos, const QString& pestana, QWidget* forma);

    // The record's key columns and values.
    std::function<LlavesImagen()> llaves;

    QLabel* imagen() const { return imagen_; }
    QCheckBox* ajustar() const { return ajustar_; }
    QString pendiente() const { return pendiente_; }

    void lee();
    void limpia();
    void habilita(bool edita);
    void ajusta();
    void importa();
    void elimina();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString tabla_;
    QString sujeto_;
    QWidget* forma_;
    QScrollArea* marco_;
    QLabel* imagen_;
    QLabel* archivo_;
    QCheckBox* ajustar_;
    QPushButton* importar_;
    QPushButton* eliminar_;
    QString pendiente_;     // a chosen picture not yet stored
    QPoint arrastre_;       // where the drag of the picture stands
};
