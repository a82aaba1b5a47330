#pragma once
// How many labels a quantity prints (a received line's, say).
//
// A count is the nearest whole number of a decimal quantity, a half going to the even neighbour
// (2.5 gives 2, 3.5 gives 4), and at most 32767. The quantity is read as the boxes and grid cells
// hold it: thousands commas ignored, an empty text as 0. All the work is on exact decimal text.
#include <QString>

inline const QString MENSAJE_ETIQUETA_SIN_PRODUCTO = QStringLiteral("Debe ingresar el producto que desea imprimir.");
inline const QString MENSAJE_ETIQUETA_SIN_CANTIDAD =
    QStringLiteral("No ha especificado cantidad de etiquetas, INGRESE LA INFORMACION E INTENTE NUEVAMENTE.");
inline const QString MENSAJE_ETIQUETA_SIN_CANTIDAD_LINEA =
    QStringLiteral("Debe ingresar la cantidad de etiquetas con código de barra desea imprimir");

class Cantidad_etiquetas {
public:
    Cantidad_etiquetas() = default;
    explicit Cantidad_etiquetas(const QString& cantidad);
    // The count of a line: its quantity plus its bonus.
    static Cantidad_etiquetas Suma(const QString& cantidad, const QString& bono);

    // The quantity as an exact decimal text ("0" for an empty one).
    const QString& decimal() const { return decimal_; }
    // The quantity before rounding is above 0.
    bool positiva() const;
    // The rounded count is above the largest count a label job takes.
    bool excede() const;
    // The rounded count (0 when it exceeds).
    int copias() const;

    // The count of the label button (quantity and bonus of the boxes, or of the current line):
    // 0 after the message when it is not above 0 or exceeds, the caller then focusing the quantity.
    int Copias_boton() const { return Copias_o_mensaje(MENSAJE_ETIQUETA_SIN_CANTIDAD); }
    // The count of a grid line's own cell: 0 after the message when the rounded count is not above
    // 0 (a count below one half too, which would otherwise print a label) or exceeds; the caller
    // then moves to the cell.
    int Copias_linea() const { return Copias_o_mensaje(MENSAJE_ETIQUETA_SIN_CANTIDAD_LINEA); }

    static constexpr int MAXIMO = 32767;

private:
    int Copias_o_mensaje(const QString& sinCantidad) const;

    QString decimal_ = QStringLiteral("0");
    QString redondeado_ = QStringLiteral("0");
};
