// The document's lines: the grid's columns and locks, the entry boxes' line checked and put into
// the grid, a stored line deleted from it.
#include "Forma_documento.h"

#include <QComboBox>
#include <QLineEdit>

#include "Ayudas_forma.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"

void Forma_documento::Bloquea_lineas()
{
    if (DETALLE->columnas() == 0)
        return;
    // Only the quantity (and what the member unlocks) is ever typed.
    const bool edita = modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR;
    Bloquea_grid(DETALLE, !edita, edita ? d_.bloqueadas : QString(), QString());
    if (etiquetas_)
        etiquetas_->Desbloquea();
    Bloquea_propios(modo());
}

void Forma_documento::Vacia_lineas()
{
    DETALLE->ponFilas(0);
}

void Forma_documento::Limpiar_Det()
{
    entrada_->limpia();
}

QString Forma_documento::Uso_producto() const
{
    const QString titulo = DETALLE->columnas() >= d_.columnas.cantidad
        ? DETALLE->model()->headerData(d_.columnas.cantidad - 1, Qt::Horizontal).toString()
        : QString();
    return titulo.startsWith(QLatin1Char('E')) ? QStringLiteral("INVE") : QStringLiteral("INVS");
}

void Forma_documento::PRODUCTO_LostFocus()
{
    entrada_->busca();
}

int Forma_documento::Decimales_actuales()
{
    return entrada_->decimales();
}

void Forma_documento::Linea_Grid(bool reemplaza)
{
    entrada_->pon(reemplaza);
}

void Forma_documento::CONLIS(int indice)
{
    if (modo() == MODO_ELIMINAR || modo() == MODO_CONSULTAR)
        return;
    if (indice < 2) {
        entrada_->lista(indice);
        return;
    }
    int n = 2;
    Campos_forma* campos = encabezado_->campos();
    for (const Campo_forma& c : campos->campos())
        if (c.lista && n++ == indice) {
            campos->abreLista(c.nombre());
            Form_Activate(true);
            return;
        }
}

bool Forma_documento::Linea_pendiente()
{
    // The line's place: its declared warehouse, then the location (a whole code of the list).
    const auto valida_lugar = [this] {
        return camposLinea_->valida_combos() && !Valida_requerido(entrada_->ubicacion()) && entrada_->ubicacion_de_lista();
    };
    if (!entrada_->producto()->text().trimmed().isEmpty()) {
        PRODUCTO_LostFocus();
        // Lines that carry a declared warehouse check their place (the warehouse, then the
        // location) before the product and its unit.
        const bool lugarPrimero = camposLinea_->con_combo();
        if (lugarPrimero && !valida_lugar())
            return false;
        if (entrada_->productoActual.isEmpty()) {
            entrada_->enfoca_producto();
            return false;
        }
        if (Valida_requerido(entrada_->unidad()))
            return false;
        if (!lugarPrimero && !valida_lugar())
            return false;
        if (!camposLinea_->valida_cajas() || !Valida_linea())
            return false;
        LineaActual& linea = entrada_->linea;
        linea.producto = entrada_->productoActual;
        linea.unidad = entrada_->unidad()->text().trimmed();
        // The location's whole code: the list check let through only a text of exactly one item.
        linea.ubicacion = Codigo(entrada_->ubicacion());
        linea.bodega = camposLinea_->bodega();
        Linea_Grid(false);
    } else if (!entrada_->cantidad()->text().trimmed().isEmpty()) {
        if (entrada_->linea.producto.isEmpty()) {
            Mensaje_error(QStringLiteral("Indique el producto a trabajar"));
            entrada_->producto()->setFocus();
            return false;
        }
        Linea_Grid(true);
    }
    return true;
}

void Forma_documento::Define_Grid()
{
    columnas_ = d_.lineas;
    QStringList derechos;
    for (const Columna& c : std::as_const(columnas_))
        derechos << c.derecho;
    camposLinea_->lee_derechos(derechos);
    // Without its right a column is neither shown nor read, and a line goes without it (Null).
    for (Columna& c : columnas_)
        if (!camposLinea_->permitido(c.derecho)) {
            c.oculta = true;
            c.lectura = QStringLiteral("Null");
            c.texto.clear();
        }
    Ajusta_columnas(columnas_);
    Limpia_columnas_grid();
    for (const Columna& c : std::as_const(columnas_))
        Define_columna_grid(c.titulo, c.ancho, false, c.tipo, false, c.largo, c.decimales, c.oculta, c.bloqueada, QString(),
                            QString(), false, false, QColor(), false);
    Configura_grid(DETALLE, objectName(), false, false, true, false, false, false, true, 0);
    // Widths saved while a right hid the column.
    for (int i = 0; i < columnas_.size(); ++i)
        if (!columnas_.at(i).derecho.isEmpty() && !columnas_.at(i).oculta && DETALLE->anchoColumna(i + 1) <= 0)
            DETALLE->ponAnchoColumna(i + 1, columnas_.at(i).ancho.toDouble());
    Vacia_lineas();
    Bloquea_lineas();
}

void Forma_documento::Prepara_fila(int fila, int decimales)
{
    for (int i = 0; i < columnas_.size(); ++i) {
        const Columna& c = columnas_.at(i);
        if (c.decimalesProducto)
            DETALLE->modelo()->ponDecimales(i + 1, fila, decimales);
        if (!c.texto.isEmpty())
            DETALLE->ponTexto(i + 1, fila, c.texto);
    }
}

void Forma_documento::Grid_tecla(int* tecla, Qt::KeyboardModifiers modificadores)
{
    if (modo() == MODO_CONSULTAR)
        return;
    // Adding, the line only leaves the grid; a stored line goes at once, after the question.
    entrada_->borra_fila(tecla, modificadores, modo() == MODO_AGREGAR, [this](int) {
        const int fila = DETALLE->filaActiva();
        if (fila < 1)
            return false;
        if (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar el producto: ")
                                 + DETALLE->texto(d_.columnas.producto, fila).trimmed() + QStringLiteral("?"))
            != 6)
            return false;
        return Borra_linea(fila);
    });
}
