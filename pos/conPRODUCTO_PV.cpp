#include "conPRODUCTO_PV.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "Caja_codigo.h"
#include "Entrada_linea.h"
#include "FUN_PV_PRODUCTO.h"
#include "Lista_seleccion.h"
#include "Listas_PV.h"
#include "Manejo_SQL.h"
#include "Pila_valores.h"
#include "Resultado.h"
#include "Servicios.h"

namespace {
struct Tabla {
    const char* nombre;
    const char* titulo;
    QStringList columnas;
    const char* consulta;   // $1 the company, $2 the product
};

const Tabla TABLAS[] = {
    {"EXISTENCIA", "Existencia por bodega y ubicación",
     {"Bodega", "Ubicación", "Disponible", "Reservado", "En tránsito"},
     "Select rtrim(E.CODIGO_BODEGA) || ': ' || coalesce(B.DESCRIPCION_BODEGA, ''), rtrim(E.CODIGO_UBICA),"
     " trim_scale(E.DISPONIBLE_UP)::text, trim_scale(E.RESERVA_UP)::text, trim_scale(E.TRANSITO_UP)::text"
     " From PV_UBICACION_PRODUCTO E Left Join PV_BODEGA B On B.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
     " And B.CODIGO_BODEGA = E.CODIGO_BODEGA Where E.CODIGO_EMPRESA = $1 And E.CODIGO_PRODUCTO = $2"
     " Order By E.CODIGO_BODEGA, E.CODIGO_UBICA"},
    {"UNIDADES", "Unidades de medida",
     {"UM", "Descripción", "Factor"},
     "Select rtrim(CODIGO_UM), DESCRIPCION_UM, trim_scale(FACTOR_CONVERSION)::text From PV_PRODUCTO_UM"
     " Where CODIGO_EMPRESA = $1 And CODIGO_PRODUCTO = $2 Order By FACTOR_CONVERSION, CODIGO_UM"},
    {"ASOCIADOS", "Productos asociados",
     {"Producto", "Descripción", "UM", "Cantidad"},
     "Select rtrim(A.PRODUCTO_ASOCIADO), coalesce(P.DESCRIPCION_PRODUCTO, ''), coalesce(rtrim(A.CODIGO_UM), ''),"
     " coalesce(trim_scale(A.CANTIDAD_ASOCIADA)::text, '') From PV_PRODUCTO_ASOCIADO A"
     " Left Join PV_PRODUCTO P On P.CODIGO_EMPRESA = A.CODIGO_EMPRESA And P.CODIGO_PRODUCTO = A.PRODUCTO_ASOCIADO"
     " Where A.CODIGO_EMPRESA = $1 And A.CODIGO_PRODUCTO = $2 Order By A.PRODUCTO_ASOCIADO"},
};
} // namespace

conPRODUCTO_PV::conPRODUCTO_PV(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("conPRODUCTO_PV"));
    setWindowTitle(QStringLiteral("Consulta de producto"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* capa = new QGridLayout(this);
    auto* lblBUSQUEDA = Etiqueta_documento(QStringLiteral("Buscar :"), QStringLiteral("lblBUSQUEDA"), this);
    BUSQUEDA = new QLineEdit(this);
    BUSQUEDA->setObjectName(QStringLiteral("BUSQUEDA"));
    BUSQUEDA->setMaxLength(30);
    Caja_selecciona(BUSQUEDA);
    Caja_lista(BUSQUEDA, {lblBUSQUEDA}, [this] { Lista(); });
    connect(BUSQUEDA, &QLineEdit::editingFinished, this, [this] { Busca(); });
    capa->addWidget(lblBUSQUEDA, 0, 0);
    capa->addWidget(BUSQUEDA, 0, 1);
    CODIGO_PRODUCTO = Etiqueta_documento(QString(), QStringLiteral("CODIGO_PRODUCTO"), this);
    DESCRIPCION_PRODUCTO = Etiqueta_documento(QString(), QStringLiteral("DESCRIPCION_PRODUCTO"), this);
    QFont negrita = CODIGO_PRODUCTO->font();
    negrita.setBold(true);
    CODIGO_PRODUCTO->setFont(negrita);
    DESCRIPCION_PRODUCTO->setFont(negrita);
    capa->addWidget(CODIGO_PRODUCTO, 1, 0);
    capa->addWidget(DESCRIPCION_PRODUCTO, 1, 1, 1, 2);
    int fila = 2;
    for (const Tabla& t : TABLAS) {
        auto* tabla = new QTableWidget(0, int(t.columnas.size()), this);
        tabla->setObjectName(QString::fromLatin1(t.nombre));
        tabla->setHorizontalHeaderLabels(t.columnas);
        tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tabla->verticalHeader()->hide();
        tabla->horizontalHeader()->setStretchLastSection(true);
        capa->addWidget(new QLabel(QString::fromUtf8(t.titulo), this), fila++, 0, 1, 3);
        capa->addWidget(tabla, fila, 0, 1, 3);
        capa->setRowStretch(fila++, 1);
        tablas_ << tabla;
    }
    capa->setColumnStretch(2, 1);
    // The product its caller pushed.
    Consulta(Saca_valor().toString().trimmed());
}

QTableWidget* conPRODUCTO_PV::tabla(int i) const
{
    return tablas_.value(i);
}

void conPRODUCTO_PV::Consulta(const QString& producto)
{
    producto_ = producto;
    Resultado rs;
    QString descripcion;
    if (!producto.isEmpty()
        && Consulta_propia(QStringLiteral("Select DESCRIPCION_PRODUCTO From PV_PRODUCTO Where CODIGO_EMPRESA = $1 And CODIGO_PRODUCTO = $2"),
                           {servicios().ID_EMPRESA(), producto}, rs)
        && !rs.eof())
        descripcion = rs.texto(1);
    CODIGO_PRODUCTO->setText(producto);
    DESCRIPCION_PRODUCTO->setText(descripcion);
    for (int i = 0; i < tablas_.size(); ++i) {
        QTableWidget* t = tablas_.at(i);
        t->setRowCount(0);
        Resultado filas;
        if (producto.isEmpty()
            || !Consulta_propia(QString::fromUtf8(TABLAS[i].consulta), {servicios().ID_EMPRESA(), producto}, filas))
            continue;
        for (; !filas.eof(); filas.siguiente()) {
            const int f = t->rowCount();
            t->insertRow(f);
            for (int c = 0; c < t->columnCount(); ++c) {
                auto* celda = new QTableWidgetItem(filas.texto(c + 1));
                if (c >= 2 && i != 1)
                    celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                t->setItem(f, c, celda);
            }
        }
        t->resizeColumnsToContents();
    }
}

void conPRODUCTO_PV::Busca()
{
    const QString codigo = BUSQUEDA->text().trimmed();
    if (codigo.isEmpty())
        return;
    QString descripcion, unidad, cantidad;
    const QString producto = Busca_Producto_PV(codigo, descripcion, unidad, cantidad);
    if (descripcion.isEmpty())
        return;
    BUSQUEDA->clear();
    Consulta(producto);
}

void conPRODUCTO_PV::Lista()
{
    Apila_valor(true);
    Apila_valor(QString());
    Lista_seleccion::muestra<lisPRODUCTO_PV>();
    if (!Saca_valor().toBool())
        return;
    BUSQUEDA->setText(Saca_valor().toString());
    Busca();
}
