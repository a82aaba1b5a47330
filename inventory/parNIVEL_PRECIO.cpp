/*
 * Fills a tickable list with the company's price levels and turns the ticked rows into report
 * formulas. The constructor takes the list code off the value stack and reads the levels once, so
 * the rows stay as read while the dialog lives. Aceptar gathers the ticked rows from top to
 * bottom, Formulas_niveles writes them as text, and that text goes into the shared report
 * parameters just before the print call.
 */
#include "parNIVEL_PRECIO.h"

#include <QAction>
#include <QHeaderView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Catalogo_iconos.h"
#include "Literales_SQL.h"
#include "Manejo_Reportes.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "Medidas.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"

parNIVEL_PRECIO::parNIVEL_PRECIO(QWidget* padre)
    : QDialog(padre)
{
    setObjectName(QStringLiteral("parNIVEL_PRECIO"));
    setWindowTitle(QStringLiteral("Niveles de precio a incluir - parNIVEL_PRECIO"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);

    const BarraAceptar botones = Crea_botones_aceptar(this, QStringLiteral("Grabar los parámetros"),
                                                      QStringLiteral("Regresar a pantalla anterior"));
    Prepara_botones(botones.barra, 24);
    aceptar_ = botones.aceptar;
    cancelar_ = botones.cancelar;
    connect(aceptar_, &QAction::triggered, this, &parNIVEL_PRECIO::Aceptar);
    connect(cancelar_, &QAction::triggered, this, &QDialog::reject);

    // Popped during construction, so the list code must be on the stack before the dialog is
    // created, not merely before it is shown.
    lista_ = Texto_de(Saca_valor());

    Registros = new QTreeWidget(this);
    Registros->setObjectName(QStringLiteral("Registros"));
    Registros->setColumnCount(2);
    Registros->setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descripción")});
    Registros->setRootIsDecorated(false);
    Registros->setSelectionMode(QAbstractItemView::SingleSelection);
    Registros->setSelectionBehavior(QAbstractItemView::SelectRows);
    // This blocks editing of the texts, which Aceptar reads back from the cells; the tick boxes
    // still answer to clicks.
    Registros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Registros->setFrameShape(QFrame::NoFrame);
    Registros->setColumnWidth(0, 1000 / TWIPS_POR_PIXEL);
    Registros->setColumnWidth(1, 4000 / TWIPS_POR_PIXEL);

    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(Registros, 1);
    capa->addWidget(botones.barra);
    resize(5400 / TWIPS_POR_PIXEL, 3600 / TWIPS_POR_PIXEL);

    // Every level of the company, active or not, in hierarchy order.
    Resultado niveles;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select CODIGO_NIVEL_PRECIO"));
    s.agrega(QStringLiteral("     , DESCRIPCION_NIVEL_PRECIO"));
    s.agrega(QStringLiteral("  From GN_NIVEL_PRECIO"));
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA = ") + s.valor(servicios().ID_EMPRESA()));
    // The code breaks ties between levels of equal hierarchy, which keeps the rows, and so the
    // formula numbers, in a fixed order.
    s.agrega(QStringLiteral(" Order by JERARQUIA_NIVEL, CODIGO_NIVEL_PRECIO"));
    if (s.lee(niveles) == Lectura::Filas)
        for (; !niveles.eof(); niveles.siguiente()) {
            auto* item = new QTreeWidgetItem(Registros, {niveles.texto(1).trimmed(), niveles.texto(2)});
            // Without an explicit check state Qt draws no tick box for the row.
            item->setCheckState(0, Qt::Unchecked);
        }
}

QStringList parNIVEL_PRECIO::Formulas_niveles(const QList<std::pair<QString, QString>>& niveles)
{
    QStringList formulas;
    // k numbers the ticked levels, not the rows of the list: ticking only rows 2 and 5 gives
    // _Nivel1, _D1, _Nivel2 and _D2.
    for (int k = 1; k <= niveles.size(); ++k) {
        const auto& [codigo, descripcion] = niveles[k - 1];
        formulas << QStringLiteral("_Nivel%1=").arg(k) + Texto_SQL(codigo)
                 << QStringLiteral("_D%1=").arg(k) + Texto_SQL(descripcion);
    }
    return formulas;
}

void parNIVEL_PRECIO::Aceptar()
{
    QList<std::pair<QString, QString>> marcados;
    for (int i = 0; i < Registros->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Registros->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            marcados.append({item->text(0), item->text(1)});
    }
    // Tested before the report parameters are touched, so a refused print leaves them as they
    // were.
    if (marcados.isEmpty()) {
        Mensaje_error(QStringLiteral("Debe seleccionar al menos 1 nivel de precio"));
        return;
    }
    const QStringList formulas = Formulas_niveles(marcados);
    // There are two entries per level: three ticked levels ask for 6 places, filled from 0 to 5.
    Dimensiona_parametros(static_cast<int>(formulas.size()));
    for (int i = 0; i < formulas.size(); ++i)
        Parametros_reporte().lista[i] = formulas[i];
    // The filter picks only the company and the list; the chosen levels reach the report through
    // the formulas alone.
    Imprime_reporte(QStringLiteral("IN_Lista_Precio_Imagen"),
                    QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = ") + Texto_SQL(servicios().ID_EMPRESA())
                        + QStringLiteral(" And {GN_LISTA_PRECIO_ENC.CODIGO_LISTA} = ") + Texto_SQL(lista_),
                    QStringLiteral("Listado de precios"), QStringLiteral("P"), QString(), QStringLiteral("V"));
}
