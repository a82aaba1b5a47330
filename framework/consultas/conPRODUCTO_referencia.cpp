// The inquiry's tab "Referencia": family, sub-family, kind and brand with their descriptions, the
// units of measure, the associated products, the sub-codes.
#include "conPRODUCTO.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Grid.h"
#include "Manejo_Grid.h"
#include "Medidas.h"
#include "Mensajes.h"
#include "Piezas_consulta.h"
#include "Resultado.h"
#include "Sesion.h"
#include "Subcodigos.h"
#include "conPRODUCTO_comun.h"

using namespace conPRODUCTO_comun;

namespace {

QLabel* Titulo(const QString& texto, QWidget* padre)
{
    return new QLabel(texto, padre);
}

} // namespace

// --- Reference -----------------------------------------------------------------------------------

QWidget* conPRODUCTO::Pestana_referencia()
{
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);
    auto* datos = new QGridLayout;
    // The first text of each pair names both the edit box and, with "des" in front, its
    // description label. Lee_Tab2 looks both up by these names, so they have to change together.
    const QList<QPair<const char*, const char*>> referencias = {{"CODIGO_FAMILIA", "Familia :"},
                                                                {"CODIGO_SUBFAMILIA", "Sub familia :"},
                                                                {"CODIGO_TIPO_PROD", "Tipo de producto :"},
                                                                {"CODIGO_MARCA", "Marca :"}};
    for (int i = 0; i < referencias.size(); ++i) {
        // Two references per line, each taking a title row and a box row below it, and two grid
        // columns. For i = 3, fila is 2 and col is 2: title at row 2, box at row 3 column 2,
        // description at column 3.
        const int fila = (i / 2) * 2, col = (i % 2) * 2;
        datos->addWidget(Titulo(QString::fromUtf8(referencias.at(i).second), pagina), fila, col, 1, 2);
        QLineEdit* c = Caja(QString::fromLatin1(referencias.at(i).first));
        c->setParent(pagina);
        c->setMaximumWidth(90);
        datos->addWidget(c, fila + 1, col);
        auto* d = new QLabel(pagina);
        // Lee_Tab2 finds the label through this object name to write the description into it.
        d->setObjectName(QStringLiteral("des") + QString::fromLatin1(referencias.at(i).first));
        descripciones_ << d;
        datos->addWidget(d, fila + 1, col + 1);
    }
    datos->setColumnStretch(1, 1);
    datos->setColumnStretch(3, 1);
    capa->addLayout(datos);

    auto* fila = new QHBoxLayout;
    frmUM = new QGroupBox(QStringLiteral("          Unidades de medida"), pagina);
    frmUM->setObjectName(QStringLiteral("frmUM"));
    auto* um = new QVBoxLayout(frmUM);
    // Kept so that Grids_referencia can add the grid to this box later; capaASOCIADO_ and
    // capaSUBCODIGO_ serve the same purpose.
    capaUM_ = um;
    frmUM->setFixedWidth(ANCHO_UM / TWIPS_POR_PIXEL);
    frmASOCIADO = new QGroupBox(QStringLiteral("Productos asociados al facturar"), pagina);
    frmASOCIADO->setObjectName(QStringLiteral("frmASOCIADO"));
    auto* aso = new QVBoxLayout(frmASOCIADO);
    PRODUCTO_COMPUESTO = new QCheckBox(QStringLiteral("Compuesto"), frmASOCIADO);
    PRODUCTO_COMPUESTO->setObjectName(QStringLiteral("PRODUCTO_COMPUESTO"));
    // Makes the box read-only without greying it: a click by the user is undone by restoring
    // compuesto_. The clicked signal is not emitted by setChecked, so this neither loops nor
    // interferes when code sets the box.
    connect(PRODUCTO_COMPUESTO, &QCheckBox::clicked, this, [this] { PRODUCTO_COMPUESTO->setChecked(compuesto_); });
    aso->addWidget(PRODUCTO_COMPUESTO);
    capaASOCIADO_ = aso;
    // Ignoring the width hint lets this group take just the space that frmUM's fixed width leaves,
    // however wide its contents would like to be.
    frmASOCIADO->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fila->addWidget(frmUM);
    fila->addWidget(frmASOCIADO, 1);
    capa->addLayout(fila, 1);

    auto* frmSUBCODIGO = new QGroupBox(QStringLiteral("          Subcódigos"), pagina);
    frmSUBCODIGO->setObjectName(QStringLiteral("frmSUBCODIGO"));
    auto* sub = new QGridLayout(frmSUBCODIGO);
    sub->addWidget(Titulo(QStringLiteral("Tipo :"), frmSUBCODIGO), 0, 0, 1, 2);
    QLineEdit* tipo = Caja(QStringLiteral("CODIGO_TIPO_SUBCODIGO"));
    tipo->setParent(frmSUBCODIGO);
    tipo->setMaximumWidth(90);
    sub->addWidget(tipo, 1, 0);
    desCODIGO_TIPO_SUBCODIGO = new QLabel(frmSUBCODIGO);
    desCODIGO_TIPO_SUBCODIGO->setObjectName(QStringLiteral("desCODIGO_TIPO_SUBCODIGO"));
    descripciones_ << desCODIGO_TIPO_SUBCODIGO;
    sub->addWidget(desCODIGO_TIPO_SUBCODIGO, 1, 1);
    sub->addWidget(Titulo(QStringLiteral("Subcódigo barras :"), frmSUBCODIGO), 0, 2);
    QLineEdit* barras = Caja(QStringLiteral("CODIGO_BARRAS_SUBCODIGO"));
    barras->setParent(frmSUBCODIGO);
    sub->addWidget(barras, 1, 2);
    sub->setColumnStretch(1, 1);
    // Rows 0 and 1 of this layout hold the titles and boxes; the sub-code grid goes into row 2.
    capaSUBCODIGO_ = sub;
    capa->addWidget(frmSUBCODIGO, 1);
    // Its grids come when it is first shown (Grids_referencia).
    return pagina;
}

// Creates the three grids together, so finding "UM" is enough to know that all of them exist.
// Lee_Tab2 and the methods it calls use them by name and need this to have run first.
void conPRODUCTO::Grids_referencia()
{
    if (grid(QStringLiteral("UM")))
        return;
    QWidget* subcodigos = capaSUBCODIGO_->parentWidget();
    Grid* um = Grid_nuevo(QStringLiteral("UM"), frmUM);
    Grid* asociados = Grid_nuevo(QStringLiteral("ASOCIADO"), frmASOCIADO);
    Grid* scod = Grid_nuevo(QStringLiteral("SCOD"), subcodigos);
    capaUM_->addWidget(um);
    capaASOCIADO_->addWidget(asociados);
    // Row 2 lies below the type and barcode boxes, and the span of 3 covers the full width of the
    // group.
    capaSUBCODIGO_->addWidget(scod, 2, 0, 1, 3);
    Configura_grids_referencia();
    // A child widget created after its parent is already visible starts hidden, hence the explicit
    // show.
    for (Grid* g : {um, asociados, scod})
        g->show();
}

// Looks up the descriptions for the codes already in the edit boxes, then fills the three grids.
// The boxes must hold the current product's codes beforehand, and the loop must finish before
// Define_SCod, which depends on the tipoSubcodigo_ set in it.
void conPRODUCTO::Lee_Tab2()
{
    const QString empresa = servicios().ID_EMPRESA();
    auto texto = [this](const char* n) { return campo(QString::fromLatin1(n))->text(); };
    // Each entry ties a label's object name to a query and its bound values. The sub-family is
    // searched within its family, so it needs both codes.
    const QList<QPair<QString, QPair<QString, QList<QVariant>>>> consultas = {
        {QStringLiteral("desCODIGO_FAMILIA"),
         {QStringLiteral("Select DESCRIPCION_FAMILIA From IN_FAMILIA Where CODIGO_EMPRESA = $1 And CODIGO_FAMILIA = $2"),
          {empresa, texto("CODIGO_FAMILIA")}}},
        {QStringLiteral("desCODIGO_SUBFAMILIA"),
         {QStringLiteral("Select DESCRIPCION_SUBFAMILIA From IN_SUBFAMILIA Where CODIGO_EMPRESA = $1 And CODIGO_FAMILIA = $2"
                         " And CODIGO_SUBFAMILIA = $3"),
          {empresa, texto("CODIGO_FAMILIA"), texto("CODIGO_SUBFAMILIA")}}},
        {QStringLiteral("desCODIGO_TIPO_PROD"),
         {QStringLiteral("Select DESCRIPCION_TIPO_PROD From IN_TIPO_PRODUCTO Where CODIGO_EMPRESA = $1 And CODIGO_TIPO_PROD = $2"),
          {empresa, texto("CODIGO_TIPO_PROD")}}},
        {QStringLiteral("desCODIGO_MARCA"),
         {QStringLiteral("Select DESCRIPCION_MARCA From IN_MARCA Where CODIGO_EMPRESA = $1 And CODIGO_MARCA = $2"),
          {empresa, texto("CODIGO_MARCA")}}},
        {QStringLiteral("desCODIGO_TIPO_SUBCODIGO"),
         {QStringLiteral("Select DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO From IN_TIPO_SUBCODIGO Where CODIGO_EMPRESA = $1"
                         " And CODIGO_TIPO_SUBCODIGO = $2"),
          {empresa, texto("CODIGO_TIPO_SUBCODIGO")}}}};
    for (const auto& [etiqueta, consulta] : consultas) {
        auto* l = findChild<QLabel*>(etiqueta);
        Resultado rs;
        // A failed read and a code without a record are treated alike: the label is emptied, so no
        // description of an earlier product remains.
        const bool hay = Lee(rs, consulta.first, consulta.second) && !rs.eof();
        l->setText(hay ? rs.texto(1) : QString());
        // Only this query selects a second column, the kind of sub-code. Without a record the kind
        // becomes empty, and Define_SCod then leaves its grid blank.
        if (l == desCODIGO_TIPO_SUBCODIGO)
            tipoSubcodigo_ = hay ? rs.texto(2).trimmed() : QString();
    }
    LeeUM();
    LeeASOCIADOS();
    Define_SCod();
}

// Lists the product's units with the function each one serves, smallest conversion factor first.
// The left join keeps units without a function, shown as "* Ninguna *", and gives a unit one row
// per function: one used for both INVC and FACT appears twice. A function code outside the list
// shows as empty text.
void conPRODUCTO::LeeUM()
{
    Grid* g = grid(QStringLiteral("UM"));
    // Emptied before the query, so a failed read leaves no units of the previous product.
    g->ponFilas(0);
    Resultado rs;
    if (!Lee(rs,
             QStringLiteral("Select rtrim(U.CODIGO_UM), U.DESCRIPCION_UM, U.DESCRIPCION_CORTA_UM, U.FACTOR_CONVERSION,"
                            " Case When U.ESTADO_UM = 'A' Then 'Activa' Else 'Inactiva' End,"
                            " Case When F.CODIGO_UM Is Null Then '* Ninguna *' Else Case F.USO_UM When 'INVC' Then 'Compras de mercadería' When 'INVE' Then 'Entradas a inventario'"
                            " When 'INVS' Then 'Salidas de inventario' When 'INVT' Then 'Todas las transacciones de inventario'"
                            " When 'FACT' Then 'Todas las transacciones de facturación' When 'FACD' Then 'Devolución de mercadería'"
                            " Else '' End End"
                            " From IN_PRODUCTO_UM U Left Join IN_PRODUCTO_UM_FUNCION F On F.CODIGO_EMPRESA = U.CODIGO_EMPRESA"
                            " And F.CODIGO_PRODUCTO = U.CODIGO_PRODUCTO And F.CODIGO_UM = U.CODIGO_UM"
                            " Where U.CODIGO_EMPRESA = $1 And U.CODIGO_PRODUCTO = $2 Order By U.FACTOR_CONVERSION, U.CODIGO_UM"),
             {servicios().ID_EMPRESA(), producto()}))
        return;
    for (; !rs.eof(); rs.siguiente()) {
        Nueva_fila(g, true);
        const int f = g->filas();
        // Column 4 is the conversion factor, shown with the decimals in decCantidad_.
        g->modelo()->ponDecimales(4, f, decCantidad_);
        for (int c = 1; c <= 6; ++c)
            g->ponTexto(c, f, Texto_celda(rs, c));
    }
}

// Lists the products associated with this one. The inner joins drop an association whose product
// or product type has no record. When the unit is blank or not defined for the associated product,
// the subquery gives null, and so does the whole "code: description" text, since concatenating
// null yields null.
void conPRODUCTO::LeeASOCIADOS()
{
    Grid* g = grid(QStringLiteral("ASOCIADO"));
    g->ponFilas(0);
    Resultado rs;
    if (!Lee(rs,
             QStringLiteral("Select rtrim(A.PRODUCTO_ASOCIADO), O.DESCRIPCION_PRODUCTO, T.DECIMAL_EN_CANTIDAD,"
                            " rtrim(A.CODIGO_UM) || ': ' || (Select U.DESCRIPCION_UM From IN_PRODUCTO_UM U"
                            " Where U.CODIGO_EMPRESA = A.CODIGO_EMPRESA And U.CODIGO_PRODUCTO = A.PRODUCTO_ASOCIADO"
                            " And U.CODIGO_UM = A.CODIGO_UM And trim(A.CODIGO_UM) <> ''), A.CANTIDAD_ASOCIADA"
                            " From IN_PRODUCTO_ASOCIADO A Join IN_PRODUCTO O On O.CODIGO_EMPRESA = A.CODIGO_EMPRESA"
                            " And O.CODIGO_PRODUCTO = A.PRODUCTO_ASOCIADO Join IN_TIPO_PRODUCTO T"
                            " On T.CODIGO_EMPRESA = O.CODIGO_EMPRESA And T.CODIGO_TIPO_PROD = O.CODIGO_TIPO_PROD"
                            " Where A.CODIGO_EMPRESA = $1 And A.CODIGO_PRODUCTO = $2 Order By A.PRODUCTO_ASOCIADO"),
             {servicios().ID_EMPRESA(), producto()}))
        return;
    for (; !rs.eof(); rs.siguiente()) {
        Nueva_fila(g, true);
        const int f = g->filas();
        g->ponTexto(1, f, Texto_celda(rs, 1));
        g->ponTexto(2, f, Texto_celda(rs, 2));
        // Result column 3 carries the decimals and is not displayed, so from here the grid column
        // is one behind the result column: 3 shows 4, and 4 shows 5.
        g->ponTexto(3, f, Texto_celda(rs, 4));
        // The decimals come from the associated product's own type, so they can differ from row to
        // row.
        g->modelo()->ponDecimales(4, f, rs.texto(3).toInt());
        g->ponTexto(4, f, Texto_celda(rs, 5));
    }
}

// Rebuilds the sub-code grid from nothing, because its columns depend on the sub-code type and the
// brand. With a free level among the levels, each stored sub-code is a row with its state at the
// end; otherwise the grid is a matrix with key columns on the left and a column per value, each
// cell holding a state.
void conPRODUCTO::Define_SCod()
{
    Grid* g = grid(QStringLiteral("SCOD"));
    g->ponFilas(0);
    // Columns and corner are cleared before the kind is tested, so a product whose kind is not
    // "CO" shows an empty grid instead of the previous product's layout.
    g->modelo()->defineColumnas({});
    Esquina_matriz(g, QString(), 0);
    if (tipoSubcodigo_ != QLatin1String("CO"))
        return;
    QString error;
    const QList<NivelSubcodigo> niveles = Lee_niveles(servicios().ID_EMPRESA(), campo(QStringLiteral("CODIGO_TIPO_SUBCODIGO"))->text(),
                                                      campo(QStringLiteral("CODIGO_MARCA"))->text(), &error);
    // When the levels cannot be read, the user gets the message and Producto goes back to index 0;
    // the grid stays empty.
    if (!error.isEmpty()) {
        Mensaje_error(error);
        Producto->setCurrentIndex(0);
        return;
    }
    const QList<Subcodigo> guardados = Lee_subcodigos(servicios().ID_EMPRESA(), producto());
    // The definitions are gathered by the Columna and Define_columna_grid calls, which name no
    // grid, and Configura_grid then receives g. Clearing has to come first and configuring last,
    // or definitions of another layout could mix in.
    Limpia_columnas_grid();
    if (Tiene_nivel_libre(niveles)) {
        RejillaLibre r(niveles);
        for (const RejillaLibre::Columna& c : r.columnas())
            Columna(c.definicion.titulo, QStringLiteral("16.5"), QStringLiteral("T"), QStringLiteral("86"));
        // The state has no level of its own, so it gets one extra column after those of the
        // levels.
        Columna(QStringLiteral("Estado"), QStringLiteral("9.5"), QStringLiteral("T"), QStringLiteral("15"));
        Configura_grid(g, NOMBRE, false, false, false, false, false, true, true, 0);
        r.lee(guardados);
        // The empty line the form offers for a new sub-code has no place in an inquiry.
        int n = 0;
        for (const RejillaLibre::Linea& l : std::as_const(r.lineas))
            if (!l.estado.isEmpty() || !l.celdas.join(QString()).trimmed().isEmpty())
                ++n;
        g->ponFilas(n);
        for (int f = 0; f < n; ++f) {
            const RejillaLibre::Linea& l = r.lineas.at(f);
            // A code its list no longer offers ends the row there: that level, the later ones and
            // the state stay empty.
            bool sigue = true;
            for (int c = 0; c < l.celdas.size() && sigue; ++c) {
                // A list cell counts as resolved when it holds a colon; an empty one does not stop
                // the row either. If the second of three cells is a list level reading "07", only
                // the first cell is written, and the state is skipped too.
                sigue = !r.columnas().at(c).esLista() || l.celdas.at(c).isEmpty() || l.celdas.at(c).contains(QLatin1Char(':'));
                if (sigue)
                    g->ponTexto(c + 1, f + 1, l.celdas.at(c));
            }
            // Reached with sigue still true only if every level was written; the state then goes
            // to the column after the last level, column 4 for three levels.
            if (sigue)
                g->ponTexto(int(l.celdas.size()) + 1, f + 1, l.estado);
        }
    } else {
        // Without a free level, only the levels returned by Niveles_valor shape the matrix.
        const QList<NivelSubcodigo> usados = Niveles_valor(niveles);
        RejillaValores r(usados);
        for (const QString& t : r.titulosLlave())
            Columna(t, QStringLiteral("15.5"), QStringLiteral("L"), QStringLiteral("3D"));
        // One narrow column per value, added after the key columns; the cell positions written
        // below depend on that order.
        for (const QString& v : r.columnasValor())
            Define_columna_grid(v, QStringLiteral("6"), false, QStringLiteral("K"), false, QStringLiteral("1"), QString(), false,
                                true, QStringLiteral("2"), QString(), false, false, QColor(192, 192, 192), false);
        Configura_grid(g, NOMBRE, false, false, false, false, usados.size() == 1, true, true, 0);
        // One level: one row under blank row headers, the corner telling what the columns are.
        if (usados.size() == 1) {
            Esquina_matriz(g, r.esquina(), 15);
        }
        // The stored sub-codes are loaded before the row count is asked for, so the grid is sized
        // from the loaded matrix.
        r.lee(guardados);
        g->ponFilas(r.filas());
        for (int f = 0; f < r.filas(); ++f) {
            for (int k = 0; k < r.columnasLlave(); ++k)
                g->ponTexto(k + 1, f + 1, r.celdaLlave(k, f));
            // Value columns follow the key columns: with two key columns, v = 0 lands in grid
            // column 3. State 0 is shown as an empty cell, any other as its number.
            for (int v = 0; v < r.columnasValor().size(); ++v)
                g->ponTexto(r.columnasLlave() + v + 1, f + 1, r.estado(v, f) ? QString::number(r.estado(v, f)) : QString());
        }
    }
    // Both layouts end here and are locked against editing; the early returns above leave a grid
    // without rows or columns.
    Bloquea_grid(g, true, QString(), QString());
}
