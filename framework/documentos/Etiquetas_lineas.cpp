/*
 * Turns a line's quantity plus bonus into a number of label copies and prints them for its
 * product. Printing starts either at the button beside the entry boxes or at the button of a grid
 * row. A row prints from its count cell, which is proposed when that cell becomes current, so the
 * user can change the number before pressing. The entry strip and the grid are shared with the
 * document form: products, quantities and column positions are read from them at each press.
 */
#include "Etiquetas_lineas.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

#include "Campos_linea.h"
#include "Cantidad_etiquetas.h"
#include "Entrada_linea.h"
#include "Etiquetas_producto.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Mensajes.h"
#include "Servicios.h"

const QString Etiquetas_lineas::TEXTO_BOTON = QStringLiteral("Etiq.");

Etiquetas_lineas::Etiquetas_lineas(QWidget* padre, Entrada_linea* entrada, Grid* grid, Etiquetas_documento nombres,
                                   Posiciones columnas, const Campos_linea* campos)
    : QObject(padre), entrada_(entrada), grid_(grid), nombres_(std::move(nombres)), c_(columnas), campos_(campos), boton_(new QPushButton(TEXTO_BOTON, padre))
{
    boton_->setObjectName(QStringLiteral("cmdPrt"));
    boton_->setToolTip(QStringLiteral("Imprime las etiquetas del producto"));
    // Its caption's width, not the style's wider minimum: the line's boxes fit a small screen.
    boton_->setMinimumWidth(boton_->fontMetrics().horizontalAdvance(TEXTO_BOTON) + 16);
    connect(boton_, &QPushButton::clicked, this, &Etiquetas_lineas::Imprime_entrada);
    // The first argument is ignored: any button press the grid reports prints the labels of its
    // row.
    connect(grid_, &Grid::botonPresionado, this, [this](int, int fila) { Imprime_linea(fila); });
    // Every move into a count cell, also the first click into a grid that has no active cell yet.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& actual) {
        if (actual.isValid() && actual.column() + 1 == c_.cuenta)
            Cuenta_linea(actual.row() + 1);
    });
}

void Etiquetas_lineas::Imprime_entrada()
{
    const QString texto = entrada_->producto()->text().trimmed();
    if (texto.isEmpty() && entrada_->linea.producto.isEmpty()) {
        Mensaje_error(MENSAJE_ETIQUETA_SIN_PRODUCTO);
        return;
    }
    QString codigo;
    Cantidad_etiquetas cuenta;
    if (!texto.isEmpty()) {
        // The lookup must run before productoActual is read, which otherwise still holds the
        // product of an earlier lookup.
        entrada_->busca();
        codigo = entrada_->productoActual;
        if (codigo.isEmpty())
            return;   // the lookup told why
        cuenta = Cantidad_etiquetas::Suma(entrada_->cantidad()->text(), campos_->caja(nombres_.bono)->text());
    } else {
        // The last line entered, if it is still in the grid.
        codigo = entrada_->linea.producto;
        // Searched by the line's key, so a line that moved to another row is still found; when it
        // is gone, cuenta keeps its default value.
        const int fila = Linea_Grid(grid_, entrada_->columnas()).busca(entrada_->linea);
        if (fila > 0)
            cuenta = Cantidad_etiquetas::Suma(grid_->texto(entrada_->columnas().cantidad, fila), grid_->texto(c_.bono, fila));
    }
    const int copias = cuenta.Copias_boton();
    if (copias == 0) {
        entrada_->cantidad()->setFocus();
        return;
    }
    Imprime_etiquetas_producto(servicios().ID_EMPRESA(), codigo, copias);
}

void Etiquetas_lineas::Imprime_linea(int fila)
{
    if (fila < 1 || fila > grid_->filas())
        return;
    const int copias = Cantidad_etiquetas(grid_->texto(c_.cuenta, fila)).Copias_linea();
    if (copias == 0) {
        Ubica_celda(grid_, fila, c_.cuenta);
        grid_->setFocus();
        return;
    }
    Imprime_etiquetas_producto(servicios().ID_EMPRESA(), grid_->texto(entrada_->columnas().producto, fila).trimmed(), copias);
}

void Etiquetas_lineas::Cuenta_linea(int fila)
{
    // A positive count is the user's and stays. With quantity 10 and bonus 2 a cell without one
    // gets their sum, 12, while a cell holding 5 keeps 5.
    if (fila < 1 || fila > grid_->filas() || Cantidad_etiquetas(grid_->texto(c_.cuenta, fila)).positiva())
        return;
    grid_->ponTexto(c_.cuenta, fila,
                    Cantidad_etiquetas::Suma(grid_->texto(entrada_->columnas().cantidad, fila), grid_->texto(c_.bono, fila))
                        .decimal());
}

void Etiquetas_lineas::Desbloquea() const
{
    ModeloGrid* m = grid_->modelo();
    // Before the grid has its columns there is no button column to unlock.
    if (m->columnas() < c_.boton)
        return;
    // The column's flag and the lock of each cell are set separately, so the rows already in the
    // grid are unlocked one by one.
    m->columna(c_.boton).bloqueada = false;
    for (int f = 1; f <= m->filas(); ++f)
        m->ponBloqueo(c_.boton, f, false);
}
