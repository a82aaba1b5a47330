// The daily sales register's design: the state band above the list, the header's rows, the
// control sheets' list, the lines' entry strip, inquiries and grid, the cash breakdown beside them.
#include "selREGISTRO_VENTA.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Campos_forma.h"
#include "Catalogo_iconos.h"
#include "Entrada_linea.h"
#include "FUN_IN_PRODUCTO.h"
#include "Grid.h"
#include "Lineas_documento.h"
#include "ListaRegistros.h"
#include "Servicios.h"
#include "selREGISTRO_VENTA_comun.h"

using namespace selREGISTRO_VENTA_comun;

namespace {

// The row of boxes that holds `control`, found inside `capa`.
QBoxLayout* Linea_de(QLayout* capa, QWidget* control)
{
    for (int i = 0; capa && i < capa->count(); ++i)
        if (QLayout* interior = capa->itemAt(i)->layout()) {
            if (auto* linea = qobject_cast<QBoxLayout*>(interior); linea && linea->indexOf(control) >= 0)
                return linea;
            if (QBoxLayout* hallada = Linea_de(interior, control))
                return hallada;
        }
    return nullptr;
}

// The entry strip in two rows: the unit beside the product and the quantity beside the salesperson
// (each row of `entrada` holds caption, icon, box and name; the second of each pair moves right).
void Compacta_entrada(QGridLayout* entrada)
{
    const int filas = entrada->rowCount();
    if (filas != 4)
        return;
    const int columnas = entrada->columnCount();
    for (int origen = 1, destino = 0; origen < filas; origen += 2, ++destino) {
        for (int c = 0; c < columnas; ++c) {
            if (QLayoutItem* item = entrada->itemAtPosition(destino * 2, c); item && destino > 0) {
                entrada->takeAt(entrada->indexOf(item));
                entrada->addItem(item, destino, c);
            }
        }
        for (int c = 0; c < columnas; ++c)
            if (QLayoutItem* item = entrada->itemAtPosition(origen, c)) {
                entrada->takeAt(entrada->indexOf(item));
                entrada->addItem(item, destino, columnas + c);
            }
    }
}

} // namespace

// --- Design -------------------------------------------------------------------------------------

void selREGISTRO_VENTA::Controles_propios(QGridLayout* capa)
{
    // Left: the state band above the list.
    auto* izquierda = new QWidget(divisor());
    divisor()->insertWidget(0, izquierda);
    auto* capaIzquierda = new QVBoxLayout(izquierda);
    capaIzquierda->setContentsMargins(0, 0, 0, 0);
    auto* filtro = new QHBoxLayout;
    auto* lblFILTRO = new QLabel(QStringLiteral(" Estados"), izquierda);
    lblFILTRO->setObjectName(QStringLiteral("lblFILTRO"));
    Pendiente = new QCheckBox(QStringLiteral("Pendientes"), izquierda);
    Pendiente->setObjectName(QStringLiteral("Pendiente"));
    Autorizado = new QCheckBox(QStringLiteral("Autorizados"), izquierda);
    Autorizado->setObjectName(QStringLiteral("Autorizado"));
    filtro->addWidget(lblFILTRO);
    filtro->addWidget(Pendiente);
    filtro->addWidget(Autorizado);
    filtro->addStretch(1);
    capaIzquierda->addLayout(filtro);
    capaIzquierda->addWidget(Registros, 1);
    for (QCheckBox* c : {Pendiente, Autorizado})
        connect(c, &QCheckBox::clicked, this, [this] { ActualizaLista(); });

    // The breakdown goes beside the lines: taken out of the header's rows.
    QWidget* desglose = campos()->grupo(QStringLiteral("DESGLOSE"));
    if (desglose)
        capa->removeWidget(desglose);
    // Beside the sale date, its pattern: "(DD/MM/YYYY)".
    if (QWidget* fecha = control(FECHA))
        if (QBoxLayout* linea = Linea_de(capa, fecha)) {
            auto* mascara = new QLabel(QStringLiteral("(") + Formato_fecha_usuario().toUpper() + QStringLiteral(")"), fecha->parentWidget());
            mascara->setObjectName(QStringLiteral("MASK"));
            linea->insertWidget(linea->indexOf(fecha) + 1, mascara);
        }
    NUMERO = new QTreeWidget(Mantenimiento);
    NUMERO->setObjectName(QStringLiteral("NUMERO"));
    NUMERO->setHeaderLabels({QStringLiteral("# Hojas de control")});
    NUMERO->setRootIsDecorated(false);
    NUMERO->setToolTip(QStringLiteral("Utilice DobleClick sobre los números para agregar un nuevo correlativo de hoja"));
    NUMERO->setMaximumWidth(NUMERO->fontMetrics().horizontalAdvance(QStringLiteral("# Hojas de control")) * 3 / 2);
    Acumula = new QCheckBox(QStringLiteral("Acumula detalles"), Mantenimiento);
    Acumula->setObjectName(QStringLiteral("Acumula"));
    // The header's rows: the warehouse with the state at its right; below the state the control
    // sheets; left of them the date with "Acumula detalles" and the rate on one row, the remarks
    // below.
    const auto fila_de = [&](const QString& columna) {
        QBoxLayout* titulo = campos()->etiqueta(columna) ? Linea_de(capa, campos()->etiqueta(columna)) : nullptr;
        QBoxLayout* linea = Linea_de(capa, control(columna));
        for (QBoxLayout* l : {titulo, linea})
            if (l)
                capa->removeItem(l);
        return std::pair{titulo, linea};
    };
    const auto [tituloBodega, lineaBodega] = fila_de(BODEGA);
    const auto [tituloEstado, lineaEstado] = fila_de(QStringLiteral("ESTADO_VENTA"));
    const auto [tituloFecha, lineaFecha] = fila_de(FECHA);
    const auto [tituloTasa, lineaTasa] = fila_de(QStringLiteral("TASA_DOLAR"));
    const auto [tituloObs, lineaObs] = fila_de(QStringLiteral("OBS_DIA"));
    const auto pon = [&](QBoxLayout* l, int f, int c, int columnas = 1) {
        if (l)
            capa->addLayout(l, f, c, 1, columnas);
    };
    pon(tituloBodega, 0, 0);
    pon(lineaBodega, 0, 1);
    pon(tituloEstado, 0, 2);
    pon(lineaEstado, 0, 3);
    pon(tituloFecha, 1, 0);
    pon(lineaFecha, 1, 1);
    if (lineaFecha) {
        lineaFecha->addSpacing(12);
        lineaFecha->addWidget(Acumula);
        lineaFecha->addSpacing(12);
        for (QBoxLayout* l : {tituloTasa, lineaTasa})
            while (l && l->count() > 0) {
                QLayoutItem* item = l->takeAt(0);
                if (item->widget())
                    lineaFecha->addWidget(item->widget());
                delete item;
            }
        lineaFecha->addStretch(1);
        delete tituloTasa;
        delete lineaTasa;
    }
    pon(tituloObs, 2, 0);
    pon(lineaObs, 2, 1);
    capa->addWidget(NUMERO, 1, 2, 2, 2);
    int fila = 3;

    // The lines: the entry strip, the inquiries and the grid.
    auto* frmDET = new QGroupBox(QStringLiteral("Detalle de venta"), Mantenimiento);
    frmDET->setObjectName(QStringLiteral("frmDET"));
    auto* capaDet = new QVBoxLayout(frmDET);
    DETALLE = new Grid(frmDET);
    DETALLE->setObjectName(QStringLiteral("DETALLE"));
    DETALLE->setToolTip(QStringLiteral("** Shift+Del = Elimina línea"));
    const auto edita = [this] { return modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR; };
    entrada_ = new Entrada_linea(frmDET, DETALLE, COLUMNAS,
                                 {.uso = [] { return QStringLiteral("INVS"); },
                                  .edita = edita,
                                  .nueva =
                                      [this, edita](int fila, int) {
                                          DETALLE->modelo()->ponDecimales(
                                              PRECIO, fila,
                                              Decimales_Producto(servicios().ID_EMPRESA(), entrada_->linea.producto,
                                                                 QStringLiteral("P"))
                                                  .toInt());
                                          // The day's first line takes its first control sheet.
                                          if (edita() && NUMERO->topLevelItemCount() == 0)
                                              CORR_Hoja();
                                      },
                                  .limpia = [] {},
                                  .bloquea = [this] { Habilita_propios(modo()); },
                                  .acepta = [this] { Aceptar(); },
                                  .reactiva = [this] { Form_Activate(true); },
                                  .tecladoPropio = [this](QWidget* foco) {
                                      for (const QString& m : MONTOS)
                                          if (foco && foco == control(m))
                                              return true;
                                      return false;
                                  },
                                  .acumula = [this] { return Acumula->isChecked(); }});
    auto* entrada = new QGridLayout;
    int filaDet = 0;
    entrada_->construye(entrada, filaDet, QStringLiteral("Producto vendido :"), QStringLiteral("UM :"));
    Compacta_entrada(entrada);
    capaDet->addLayout(entrada);
    CONPROD = entrada_->barra_consultas(frmDET, QStringLiteral("conPRODUCTO"), {QStringLiteral("lisMOVXREFERENCIA")},
                                        [this](const QString& clave) { CONPROD_click(clave); });
    Prepara_botones(CONPROD, 24);
    capaDet->addWidget(CONPROD);
    capaDet->addWidget(DETALLE, 1);
    // The lines and, at their right, the day's cash breakdown: the grid takes the height left.
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addWidget(frmDET, 1);
    if (desglose) {
        // Its ten rows set the body's height: kept close together.
        if (auto* g = qobject_cast<QGridLayout*>(desglose->layout()))
            g->setVerticalSpacing(2);
        // Its amounts keep room for a day's figure however narrow the window.
        for (QLineEdit* monto : desglose->findChildren<QLineEdit*>())
            monto->setMinimumWidth(monto->fontMetrics().horizontalAdvance(QStringLiteral("99,999,999.99")) + 8);
        cuerpo->addWidget(desglose);
    }
    capa->addLayout(cuerpo, fila, 0, 1, -1);
    capa->setRowStretch(fila++, 1);
    // Consulting still shows the lines, the sheets and the inquiries.
    for (QWidget* w : std::initializer_list<QWidget*>{NUMERO, CONPROD, DETALLE})
        Libre_al_bloquear(w);
    connect(DETALLE, &Grid::cambio, this, [this](int col, int fila) {
        if (col != GRABA && fila >= 1)
            Linea_Grid(DETALLE, COLUMNAS).marca(fila);
    });
    connect(DETALLE, &Grid::teclaAbajo, this, &selREGISTRO_VENTA::Grid_tecla);
}
