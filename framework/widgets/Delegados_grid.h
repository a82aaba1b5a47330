#pragma once
// One item delegate per cell kind of the grid. Each editor keeps the kind's limits while the user
// types, and a value the cell still refuses on leaving is dropped with a beep. An editor left as
// it opened writes nothing back.
#include <QComboBox>
#include <QStyledItemDelegate>
#include <QValidator>

#include "ModeloGrid.h"

class Grid;

// Numbers within the column's digits, decimals and limits.
class ValidadorNumero : public QValidator {
    Q_OBJECT
public:
    ValidadorNumero(int enteros, int decimales, const QString& minimo, const QString& maximo, QObject* padre);
    State validate(QString& entrada, int& posicion) const override;

private:
    int enteros_, decimales_;
    QString minimo_, maximo_;
};

// Keys of every editor reach the grid's key signals; arrows may leave edit mode.
class DelegadoGrid : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DelegadoGrid(Grid* grid);
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // The editor's text as the cell takes it.
    virtual QString textoEditor(QWidget* editor) const;
    // Keeps the editor's text as it opened (end of setEditorData).
    void recuerdaInicial(QWidget* editor) const;
    Grid* grid_;
};

class DelegadoTexto : public DelegadoGrid {
    Q_OBJECT
public:
    using DelegadoGrid::DelegadoGrid;
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
};

class DelegadoNumero : public DelegadoTexto {
    Q_OBJECT
public:
    using DelegadoTexto::DelegadoTexto;
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
};

// Date, time and picture-mask cells: a masked editor; nothing typed leaves the cell empty.
class DelegadoMascara : public DelegadoTexto {
    Q_OBJECT
public:
    using DelegadoTexto::DelegadoTexto;
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;

protected:
    QString textoEditor(QWidget* editor) const override;
};

// The drop-down of a combo cell, telling the grid when it opens and closes.
class ComboGrid : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
    void hidePopup() override;
signals:
    void desplegado();
    void cerrado();
};

class DelegadoCombo : public DelegadoGrid {
    Q_OBJECT
public:
    using DelegadoGrid::DelegadoGrid;
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;

protected:
    QString textoEditor(QWidget* editor) const override;
};

// Static text, with a shadow when the column asks for "3D".
class DelegadoEstatico : public DelegadoGrid {
    Q_OBJECT
public:
    using DelegadoGrid::DelegadoGrid;
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
};

class DelegadoBoton : public DelegadoGrid {
    Q_OBJECT
public:
    using DelegadoGrid::DelegadoGrid;
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
    bool editorEvent(QEvent* evento, QAbstractItemModel* modelo, const QStyleOptionViewItem& opcion,
                     const QModelIndex& indice) override;
};

// Check boxes and pictures draw through the standard delegate (check state and decoration).
class DelegadoCasilla : public DelegadoGrid {
    Q_OBJECT
public:
    using DelegadoGrid::DelegadoGrid;
    void initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const override;
};

class DelegadoImagen : public DelegadoGrid {
    Q_OBJECT
public:
    using DelegadoGrid::DelegadoGrid;
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
};

// A new delegate of the grid for cells of a kind.
QAbstractItemDelegate* Delegado_para(Grid* grid, ModeloGrid::TipoCelda tipo);
