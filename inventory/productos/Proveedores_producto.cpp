/*
 * Shows the supplier conditions of a product in a grid where each supplier is a column and each
 * field a row, and hands them back as ColumnaProveedor records. Column 1 holds the captions, so
 * suppliers start at column 2, and a column's title is the supplier code that identifies it.
 * Stored suppliers come in through lee and new ones through nuevaColumna; both build the column
 * with the same private method and then apply the locks for the mode. The owner must assign
 * empresa and modo before either is called, since an empty std::function throws.
 */
#include "Proveedores_producto.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "Caja_codigo.h"
#include "Campos_forma.h"
#include "Configuracion_usuario.h"
#include "Detalle_grid.h"
#include "Grid.h"
#include "Lista_seleccion.h"
#include "Manejo_Grid.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "Sesion.h"
#include "Subcodigos.h"
#include "lisPROVEEDOR.h"

namespace {
// The one declared column: the fields' captions; each supplier adds a column of its own after it.
const QString ETIQUETA = QStringLiteral("ETIQUETA");
// The position is the row: the first caption is row 1 and the deletion box is row 10. Celda,
// columna, lee and columnas use these row numbers directly, so a field inserted here shifts them
// all.
const QStringList ETIQUETAS = {"Descripción corta", "Mínimo compra", "Múltiplo pedido", "Código barras", "Código proveedor",
                               "Tipo tiempo", "Tiempo entrega", "Última compra", "Estado relación", "** Eliminar **"};

// The rows of a supplier column, from row 1: the cell each field takes.
ColumnaGrid Celda(int fila, int decimales)
{
    static const QList<std::pair<QString, QString>> tipos = {
        {"L", ""}, {"N", "10"}, {"N", "10"}, {"T", "30"}, {"T", "30"}, {"C", ""}, {"N", "2"}, {"F", ""}, {"C", ""}, {"K", "0"}};
    // fila must be 1 to 10. Row 2, for example, takes {"N", "10"} and, like row 3, the product's
    // quantity decimals; the other rows get "0".
    const auto& t = tipos.at(fila - 1);
    return Columna_detalle("", "12", t.first, t.second, fila == 2 || fila == 3 ? QString::number(decimales) : QStringLiteral("0")).grid;
}
} // namespace

Proveedores_producto::Proveedores_producto(Campos_forma* campos, const QString& pestana, const QString& forma, QObject* padre)
    : QObject(padre)
{
    marco_ = new QGroupBox(QStringLiteral("          Condiciones por proveedor"));
    marco_->setObjectName(QStringLiteral("frmproveedor"));
    auto* capa = new QVBoxLayout(marco_);
    auto* linea = new QHBoxLayout;
    linea->addWidget(new QLabel(QStringLiteral("Proveedor           "), marco_));
    codigo_ = new QLineEdit(marco_);
    codigo_->setObjectName(QStringLiteral("CODIGO_PROVEEDOR"));
    codigo_->setMaxLength(10);
    // An empty box also satisfies this pattern, so Enter on it still reaches nuevaColumna and
    // leaves the refusal to Verifica_proveedor.
    codigo_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), codigo_));
    linea->addWidget(codigo_);
    boton_ = new QPushButton(QStringLiteral("->"), marco_);
    boton_->setObjectName(QStringLiteral("cmdNewCol"));
    boton_->setToolTip(QStringLiteral("Utilice el botón (->) para agregar una nueva columna para el proveedor indicado"));
    linea->addWidget(boton_);
    capa->addLayout(linea);
    auto* g = new Grid(marco_);
    g->setObjectName(QStringLiteral("PRODPROV"));
    g->marcaConClicDerecho = true;
    capa->addWidget(g);
    campos->agrega(pestana, marco_);
    // Turned on its side: the fields run down the rows under a frozen caption column.
    detalle_ = new Detalle_grid({.seccion = QStringLiteral("_PP"), .columnas = {Columna_detalle("", "12", "L", "3D").llamada(ETIQUETA).fijada()},
                                 .filasBloqueadas = QStringLiteral("1,8,"),
                                 .tabMueve = false, .encabezadosFila = false, .lineas = false},
                                g, forma, this);
    detalle_->define();
    g->modelo()->ponTitulo(detalle_->columna(ETIQUETA), QStringLiteral("Proveedores -->"));
    g->ponFilas(ETIQUETAS.size());
    for (int f = 1; f <= ETIQUETAS.size(); ++f)
        detalle_->ponTexto(ETIQUETA, f, ETIQUETAS.at(f - 1));
    g->fijaPrimeraColumna(true);
    connect(boton_, &QPushButton::clicked, this, &Proveedores_producto::nuevaColumna);
    connect(codigo_, &QLineEdit::returnPressed, this, &Proveedores_producto::nuevaColumna);
    Caja_lista(codigo_, {}, [this] {
        // The order of the two Saca_valor calls matters: the first value is read as the flag of a
        // pick, the second as the supplier code, taken only when the flag is true.
        if (codigo_->isEnabled() && Lista_seleccion::muestra<lisPROVEEDOR>() && Saca_valor().toBool()) {
            codigo_->setText(Saca_valor().toString().trimmed());
            nuevaColumna();
        }
    });
}

Grid* Proveedores_producto::grid() const
{
    return detalle_->grid();
}

void Proveedores_producto::habilita(bool habilitado)
{
    codigo_->setEnabled(habilitado);
    boton_->setEnabled(habilitado);
}

void Proveedores_producto::limpia()
{
    grid()->cortaColumnas(1);
    codigo_->clear();
}

void Proveedores_producto::columna(const QString& codigo, const QString& descripcion)
{
    Grid* g = grid();
    ModeloGrid* m = g->modelo();
    g->agregaColumna(Ajuste_celda(Columna_detalle(codigo, "12", "T", "30").grid));
    const int c = g->columnas();
    // The column is added with one general text type, then each cell gets its own, because the
    // fields of a supplier differ from row to row.
    for (int f = 1; f <= g->filas(); ++f)
        m->ponAjuste(c, f, Ajuste_celda(Celda(f, decimales)));
    m->ponElementos(c, 6, {QStringLiteral("D: Días"), QStringLiteral("M: Meses"), QStringLiteral("A: Años")});
    m->ponElementos(c, 9, {QStringLiteral("0: No vigente"), QStringLiteral("1: Vigente")});
    m->ponFondo(c, 10, QColor(192, 192, 192));
    g->ponTexto(c, 1, descripcion);
    bool ok = false;
    // The stored width goes by position, not by supplier: the first supplier column reads
    // "Columna2". Text that is no number, or a negative one, falls back to 12, while 0 is
    // accepted.
    const double ancho = Lee_config(detalle_->seccion(), QStringLiteral("Columna%1").arg(c), QStringLiteral("12")).toDouble(&ok);
    g->ponAnchoColumna(c, ok && ancho >= 0 ? ancho : 12);
}

void Proveedores_producto::lee(const QString& producto)
{
    Grid* g = grid();
    // Dropping the old supplier columns first keeps a second read from repeating them. Unlike
    // limpia, this leaves the code box alone.
    g->cortaColumnas(1);
    for (const ColumnaProveedor& p : Lee_proveedores(empresa(), producto)) {
        columna(p.codigo, p.descripcion);
        const int c = g->columnas();
        const QStringList valores = {p.minimo, p.multiplo, p.barras, p.codigoProveedor, p.tipoTiempo, p.tiempo, p.fecha, p.relacion};
        // The values start at row 2, since columna has already put the description in row 1: index
        // 0 is the minimum in row 2 and index 7 the relation in row 9. Row 10 is not filled from
        // the record.
        for (int f = 0; f < valores.size(); ++f)
            Pon_codigo_celda(g, c, f + 2, valores.at(f));
    }
    detalle_->bloquea(modo());
}

void Proveedores_producto::nuevaColumna()
{
    Grid* g = grid();
    QStringList columnas;
    // Columns marked for deletion are listed too, so their supplier cannot be added again while
    // its column is there.
    for (int c = 2; c <= g->columnas(); ++c)
        columnas << g->modelo()->columna(c).definicion.titulo;
    QString descripcion;
    int repetida = -1;
    const QString mensaje = Verifica_proveedor(empresa(), codigo_->text(), columnas, &descripcion, &repetida);
    if (!mensaje.isEmpty()) {
        Mensaje_error(mensaje);
        // repetida counts suppliers from 0 and the grid's suppliers start at column 2, so index 2
        // moves the cursor to column 4.
        if (repetida >= 0)
            g->ponCeldaActiva(repetida + 2, 2);
        else
            codigo_->setFocus();
        return;
    }
    // The number drops blanks and leading zeros, so "007" is titled "7". The box takes ten digits,
    // more than 32 bits can hold, hence toLongLong.
    columna(QString::number(codigo_->text().trimmed().toLongLong()), descripcion);
    detalle_->bloquea(modo());
    g->ponCeldaActiva(g->columnas(), 2);
}

QList<ColumnaProveedor> Proveedores_producto::columnas() const
{
    Grid* g = grid();
    QList<ColumnaProveedor> lista;
    for (int c = 2; c <= g->columnas(); ++c) {
        // The values follow the field order of ColumnaProveedor, so the two must change together.
        // Marked columns are included, as the save needs them to delete their rows, and list index
        // i is grid column i + 2.
        ColumnaProveedor p{g->modelo()->columna(c).definicion.titulo, g->texto(c, 1), g->texto(c, 2), g->texto(c, 3), g->texto(c, 4),
                           g->texto(c, 5), Parte_codigo(g->texto(c, 6)), g->texto(c, 7), g->texto(c, 8), Parte_codigo(g->texto(c, 9))};
        p.eliminar = g->valor(c, 10) == 1;
        lista << p;
    }
    return lista;
}
