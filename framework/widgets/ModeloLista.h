#pragma once
// The rows of a record list. Filled in one pass, from texts or from a query's rows: a fill from a
// query keeps the rows as libpq returned them and turns a cell into text only when it is asked for
// (shown, searched, taken), so a list of many thousand rows fills in about the query's own time.
// Nothing here ever sends anything to the database.
#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <functional>

#include "Resultado.h"

class ModeloLista : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloLista(QObject* padre = nullptr);

    struct Encabezado {
        QString clave;      // the column's SQL expression
        QString titulo;
        int alineacion = 0; // 0 left, 1 right, 2 centred
    };

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol = Qt::EditRole) override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

    void agregaEncabezado(const Encabezado& encabezado);
    // No headers and no rows: the list as a window's design has it before its first fill.
    void limpiaTodo();
    const QList<Encabezado>& encabezados() const { return encabezados_; }

    // Replaces every row at once (the fill): the cells row after row, `ancho` cells a row.
    void ponCeldas(QList<QString> celdas, int ancho);
    void ponFilas(const QList<QStringList>& filas);
    // Replaces every row at once with the rows of a query: column c of a row is what lectores[c]
    // gives with the result standing on that row.
    using LectorCelda = std::function<QString(const Resultado&)>;
    void ponResultado(Resultado filas, QList<LectorCelda> lectores);
    void limpiaFilas();
    // Rows and columns counted from 0 here; the toolkit counts from 1.
    QString celda(int fila, int columna) const;
    // One cell shown with another text until the rows are replaced (a saved row's new total).
    void ponCelda(int fila, int columna, const QString& texto);
    // The first cells of a row (0-based) given these texts, as ponCelda gives each.
    void ponFila(int fila, const QStringList& textos);
    QStringList fila(int fila) const;

    // A tag per row, searched by Selecciona_item (find where 2).
    QVariant etiqueta(int fila) const;
    void ponEtiqueta(int fila, const QVariant& valor);

    // A check box in front of each row; its tick is the user's (itemChanged only from a click).
    void ponCasillas(bool conCasillas);
    bool conCasillas() const { return casillas_; }
    bool marcada(int fila) const;
    void ponMarca(int fila, bool marcada);   // by code: no signal

signals:
    void casillaCambiada(int fila, bool marcada);

private:
    void cambiaFilas(int nuevas, const std::function<void()>& pon);
    QList<Encabezado> encabezados_;
    QList<QString> celdas_;   // one block for every row: a list of many thousand rows stays cheap
    QHash<qint64, QString> cambiadas_;   // cells given another text by ponCelda
    mutable Resultado resultado_;   // or the query's rows, read in place
    QList<LectorCelda> lectores_;
    int ancho_ = 0;
    int filas_ = 0;
    QList<QVariant> etiquetas_;
    QList<bool> marcas_;
    bool casillas_ = false;
};
