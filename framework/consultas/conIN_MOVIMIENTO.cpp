/*
 * Shows one inventory movement read-only: its header and origin on one tab, its lines with
 * quantities and costs on the other. Disena builds the controls and gives them the names by which
 * later code finds them; Toma_llave then prepares the screen and takes the movement's key off the
 * shared value stack. LeeDatos keeps that key in bodega_, tipo_ and numero_, which Grid_Detalle
 * reuses for the lines. From a line, Producto_click pushes the product code on the same stack and
 * opens the product inquiry.
 */
#include "conIN_MOVIMIENTO.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Catalogo_iconos.h"
#include "FUN_IN_PRODUCTO.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Medidas.h"
#include "Mensajes.h"
#include "Permiso_usuario.h"
#include "Pila_valores.h"
#include "Referencia_origen.h"
#include "Resultado.h"
#include "Sesion.h"
#include "Valores_SQL.h"

namespace {

const QString NOMBRE_MOV = QStringLiteral("conIN_MOVIMIENTO");

QLineEdit* Caja_movimiento(const QString& nombre, QWidget* padre)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    c->setReadOnly(true);
    return c;
}

QLabel* Etiqueta_movimiento(const QString& texto, const QString& nombre, QWidget* padre)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    return l;
}

} // namespace

// Just the name and title are passed on here; this form's controls do not exist until Disena runs,
// so nothing before it may use the member pointers or caja().
conIN_MOVIMIENTO::conIN_MOVIMIENTO(QWidget* padre)
    : Forma_consulta(NOMBRE_MOV, QStringLiteral("Consulta de movimientos de inventario"), padre)
{
}

// Searches the whole form, tabs and frames included, by object name. A name that no box carries
// gives null, so renaming a box in Disena means changing its lookups too.
QLineEdit* conIN_MOVIMIENTO::caja(const QString& nombre) const
{
    return findChild<QLineEdit*>(nombre);
}

QLabel* conIN_MOVIMIENTO::etiqueta(const QString& nombre) const
{
    return findChild<QLabel*>(nombre);
}

// Builds the window from top to bottom: key and dates, the two tabs, the button bar. It reads no
// movement data, but the object names set here are what LeeDatos and Describe_origen search for.
// DETALLE gets its columns later, in Grid_Detalle.
void conIN_MOVIMIENTO::Disena()
{
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    // Labels sit on the even rows and their boxes on the odd row below: the number is at rows 4
    // and 5 in column 0, the dates beside it in columns 1 and 2.
    auto* arriba = new QGridLayout;
    arriba->addWidget(Etiqueta_movimiento(QStringLiteral("Bodega :"), QStringLiteral("lblCODIGO_BODEGA"), this), 0, 0, 1, 4);
    arriba->addWidget(Caja_movimiento(QStringLiteral("CODIGO_BODEGA"), this), 1, 0, 1, 4);
    arriba->addWidget(Etiqueta_movimiento(QStringLiteral("Tipo de movimiento de inventario :"),
                                          QStringLiteral("lblCODIGO_TIPO_MOVIMIENTO"), this),
                      2, 0, 1, 4);
    arriba->addWidget(Caja_movimiento(QStringLiteral("CODIGO_TIPO_MOVIMIENTO"), this), 3, 0, 1, 4);
    arriba->addWidget(Etiqueta_movimiento(QStringLiteral("Documento :"), QStringLiteral("lblNUMERO_MOVIMIENTO"), this), 4, 0);
    QLineEdit* numero = Caja_movimiento(QStringLiteral("NUMERO_MOVIMIENTO"), this);
    numero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont negrita = numero->font();
    negrita.setBold(true);
    numero->setFont(negrita);
    arriba->addWidget(numero, 5, 0);
    arriba->addWidget(Etiqueta_movimiento(QStringLiteral("Fecha  :"), QStringLiteral("lblFECHA_MOVIMIENTO"), this), 4, 1);
    FECHA_MOVIMIENTO = new QDateEdit(this);
    FECHA_MOVIMIENTO->setObjectName(QStringLiteral("FECHA_MOVIMIENTO"));
    arriba->addWidget(FECHA_MOVIMIENTO, 5, 1);
    lblFECHA_CONTABILIDAD = Etiqueta_movimiento(QStringLiteral("Contabilización :"), QStringLiteral("lblFECHA_CONTABILIDAD"), this);
    arriba->addWidget(lblFECHA_CONTABILIDAD, 4, 2);
    FECHA_CONTABILIDAD = new QDateEdit(this);
    FECHA_CONTABILIDAD->setObjectName(QStringLiteral("FECHA_CONTABILIDAD"));
    arriba->addWidget(FECHA_CONTABILIDAD, 5, 2);
    MASK = Etiqueta_movimiento(QStringLiteral("(DD/MM/YYYY)"), QStringLiteral("MASK"), this);
    arriba->addWidget(MASK, 5, 3);
    arriba->setColumnStretch(3, 1);
    // Both dates are for display: no typing, no arrows, and the session's pattern, the same one
    // Define_Pantalla writes into MASK.
    for (QDateEdit* f : {FECHA_MOVIMIENTO, FECHA_CONTABILIDAD}) {
        f->setReadOnly(true);
        f->setButtonSymbols(QAbstractSpinBox::NoButtons);
        f->setDisplayFormat(Formato_fecha(sesion().patronFecha));
    }
    capa->addLayout(arriba);

    MOVIMIENTO = new QTabWidget(this);
    MOVIMIENTO->setObjectName(QStringLiteral("MOVIMIENTO"));
    // Made without a parent; addTab below hands the page to the tab widget, which also puts its
    // boxes within reach of the form's findChild.
    auto* encabezado = new QWidget;
    auto* e = new QGridLayout(encabezado);
    e->addWidget(Etiqueta_movimiento(QStringLiteral("Observaciones :"), QStringLiteral("lblOBSERVACION"), encabezado), 0, 0);
    OBSERVACION = new QPlainTextEdit(encabezado);
    OBSERVACION->setObjectName(QStringLiteral("OBSERVACION"));
    OBSERVACION->setReadOnly(true);
    OBSERVACION->setMaximumHeight(60);
    e->addWidget(OBSERVACION, 1, 0, 1, 2);
    e->addWidget(Etiqueta_movimiento(QStringLiteral("Estado :"), QStringLiteral("lblESTADO_MOVIMIENTO"), encabezado), 2, 0);
    e->addWidget(Caja_movimiento(QStringLiteral("ESTADO_MOVIMIENTO"), encabezado), 3, 0);
    auto* frmAUDIT = new QGroupBox(QStringLiteral("Auditoría"), encabezado);
    frmAUDIT->setObjectName(QStringLiteral("frmAUDIT"));
    auto* a = new QGridLayout(frmAUDIT);
    a->addWidget(new QLabel(QStringLiteral("Creación"), frmAUDIT), 0, 1);
    a->addWidget(Etiqueta_movimiento(QStringLiteral("Autorización"), QStringLiteral("lblAUTORIZACION"), frmAUDIT), 0, 2);
    a->addWidget(new QLabel(QStringLiteral("Fecha "), frmAUDIT), 1, 0);
    a->addWidget(new QLabel(QStringLiteral("Usuario "), frmAUDIT), 2, 0);
    a->addWidget(Etiqueta_movimiento(QString(), QStringLiteral("FECHA_CREACION"), frmAUDIT), 1, 1);
    a->addWidget(Etiqueta_movimiento(QString(), QStringLiteral("USUARIO_CREACION"), frmAUDIT), 2, 1);
    a->addWidget(Etiqueta_movimiento(QString(), QStringLiteral("FECHA_AUTORIZO"), frmAUDIT), 1, 2);
    a->addWidget(Etiqueta_movimiento(QString(), QStringLiteral("USUARIO_AUTORIZO"), frmAUDIT), 2, 2);
    a->addWidget(new QLabel(QStringLiteral("Corr. Impresión "), frmAUDIT), 1, 3, Qt::AlignRight);
    a->addWidget(Etiqueta_movimiento(QString(), QStringLiteral("CORR_IMPRESION"), frmAUDIT), 1, 4);
    e->addWidget(frmAUDIT, 4, 0, 1, 2);
    auto* frmREF = new QGroupBox(QStringLiteral("Documento que originó la transacción"), encabezado);
    frmREF->setObjectName(QStringLiteral("frmREF"));
    Disena_referencia(frmREF);
    e->addWidget(frmREF, 5, 0, 1, 2);
    e->setRowStretch(6, 1);
    MOVIMIENTO->addTab(encabezado, QStringLiteral("Encabezado"));

    auto* lineas = new QWidget;
    auto* d = new QVBoxLayout(lineas);
    auto* CONPROD = new QToolBar(lineas);
    CONPROD->setObjectName(QStringLiteral("CONPROD"));
    QAction* producto = CONPROD->addAction(QStringLiteral("&1"));
    producto->setObjectName(QStringLiteral("Producto"));
    producto->setToolTip(QStringLiteral("Consulta detallada del producto"));
    QString imagen = QStringLiteral("CUSTOM8");
    Imagen_boton(producto, imagen);
    Prepara_botones(CONPROD, 24);
    connect(producto, &QAction::triggered, this, [this] { Producto_click(); });
    d->addWidget(CONPROD);
    DETALLE = new Grid(lineas);
    DETALLE->setObjectName(QStringLiteral("DETALLE"));
    d->addWidget(DETALLE, 1);
    MOVIMIENTO->addTab(lineas, QStringLiteral("Detalle"));
    capa->addWidget(MOVIMIENTO, 1);

    const BarraAceptar botones = Crea_botones_aceptar(this, QString(), QStringLiteral("Regresar a la pantalla anterior"));
    // Nothing here can be edited, so the accept button of the shared bar is hidden and the return
    // button stays.
    botones.aceptar->setVisible(false);
    connect(botones.cancelar, &QAction::triggered, this, [this] { Cierra(); });
    Prepara_botones(botones.barra, 24);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(botones.barra);
    capa->addLayout(pie);
    // Alt+1, from the digit row or the keypad, on either tab.
    auto* teclado = new QAction(this);
    // Qt treats the keypad's 1 as a different key sequence, hence two shortcuts. The action hangs
    // from the form because a shortcut of a widget on a tab that is not showing does not fire.
    teclado->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_1), QKeySequence(QKeyCombination(Qt::AltModifier | Qt::KeypadModifier, Qt::Key_1))});
    connect(teclado, &QAction::triggered, this, [this] { Producto_click(); });
    addAction(teclado);
    Guarda_anchos(DETALLE, NOMBRE_MOV);
    resize(9000 / TWIPS_POR_PIXEL, 7000 / TWIPS_POR_PIXEL);
}

// Needs Disena to have run, since it looks up CONPROD and the fields. Define_Pantalla settles what
// is visible, then LeeDatos fills it. LeeDatos takes the key off the stack, so a second run needs
// the three values pushed again.
void conIN_MOVIMIENTO::Toma_llave()
{
    // The button's own Alt+1 would make the window's ambiguous.
    for (QAction* a : findChild<QToolBar*>(QStringLiteral("CONPROD"))->actions())
        a->setShortcutContext(Qt::WidgetShortcut);
    Define_Pantalla();
    LeeDatos();
}

void conIN_MOVIMIENTO::Define_Pantalla()
{
    MASK->setText(QStringLiteral("(") + sesion().patronFecha.toUpper() + QStringLiteral(")"));
    Resultado rs;
    Sentencia_ligada parametro{QStringLiteral("Select INFORMACION_CONTABLE From IN_PARAMETRO Where CODIGO_EMPRESA = $1"),
                               {servicios().ID_EMPRESA()}};
    // The posting date appears just when the company's parameter is "S"; a missing row or a failed
    // read hides it, as another value does.
    const bool contable = parametro.lee(rs) == Lectura::Filas && rs.texto(1).trimmed() == QLatin1String("S");
    FECHA_CONTABILIDAD->setVisible(contable);
    lblFECHA_CONTABILIDAD->setVisible(contable);
}

void conIN_MOVIMIENTO::LeeDatos()
{
    // The values come off in the reverse of the order they were pushed: a caller pushes warehouse,
    // type, number. Swapping these lines would mix up the key's fields without any error here.
    const QString numero = Saca_valor().toString();
    tipo_ = Saca_valor().toString();
    bodega_ = Saca_valor().toString();
    caja(QStringLiteral("NUMERO_MOVIMIENTO"))->setText(numero);
    caja(QStringLiteral("CODIGO_TIPO_MOVIMIENTO"))->setText(tipo_);
    caja(QStringLiteral("CODIGO_BODEGA"))->setText(bodega_);
    // A number shown with thousands commas is still the movement's number; anything else finds none.
    QString limpio = numero.trimmed();
    limpio.remove(QLatin1Char(','));
    bool esNumero = false;
    const qlonglong n = limpio.toLongLong(&esNumero);
    // "1,234" becomes 1234; "12A" leaves a null, and since a comparison with null is not true in
    // SQL, the header and line queries then return no rows.
    numero_ = esNumero ? QVariant(n) : QVariant();
    const QString empresa = servicios().ID_EMPRESA();
    // The order matches $1 to $4 of the header query. Codes are trimmed for the search, while
    // bodega_ and tipo_ keep the text as received.
    const QList<QVariant> llave = {empresa, bodega_.trimmed(), tipo_.trimmed(), numero_};

    // A state other than 'P', null included, reads as Autorizado. The ::date casts drop the time,
    // so that fromString gets a plain date.
    Sentencia_ligada encabezado{QStringLiteral("Select FECHA_MOVIMIENTO::date, FECHA_CONTABILIDAD::date, OBSERVACION,"
                                               " Case ESTADO_MOVIMIENTO When 'P' Then 'Pendiente' Else 'Autorizado' End,"
                                               " FECHA_CREACION, USUARIO_CREACION, FECHA_AUTORIZO, USUARIO_AUTORIZO, CORR_IMPRESION"
                                               " From IN_MOVIMIENTO_ENC Where CODIGO_EMPRESA = $1 And CODIGO_BODEGA = $2"
                                               " And CODIGO_TIPO_MOVIMIENTO = $3 And NUMERO_MOVIMIENTO = $4::integer"),
                                llave};
    Resultado rs;
    if (encabezado.lee(rs) == Lectura::Filas) {
        FECHA_MOVIMIENTO->setDate(QDate::fromString(rs.texto(1), Qt::ISODate));
        // A QDateEdit has no empty state, so a null posting date leaves the control untouched.
        if (!rs.esNulo(2))
            FECHA_CONTABILIDAD->setDate(QDate::fromString(rs.texto(2), Qt::ISODate));
        OBSERVACION->setPlainText(rs.texto(3));
        caja(QStringLiteral("ESTADO_MOVIMIENTO"))->setText(rs.texto(4));
        etiqueta(QStringLiteral("FECHA_CREACION"))->setText(rs.esNulo(5) ? QString() : Valor_campo(rs, 5));
        etiqueta(QStringLiteral("USUARIO_CREACION"))->setText(rs.texto(6));
        etiqueta(QStringLiteral("FECHA_AUTORIZO"))->setText(rs.esNulo(7) ? QString() : Valor_campo(rs, 7));
        etiqueta(QStringLiteral("USUARIO_AUTORIZO"))->setText(rs.texto(8));
        etiqueta(QStringLiteral("CORR_IMPRESION"))->setText(rs.texto(9));
    }
    // Runs whether or not the header was found. The result is not needed, because an unknown
    // movement changes nothing in the frame.
    Describe_origen(this, empresa, bodega_.trimmed(), tipo_.trimmed(), numero_);
    Grid_Detalle();
    // Turns a code into "code: description": "B1" gives "B1: Central", or "B1: " when no row is
    // found. The result goes to the boxes alone; the key members stay bare, as the queries need
    // them.
    auto descripcion = [&](const QString& sql, const QString& codigo) {
        Resultado d;
        const bool hay = Sentencia_ligada{sql, {empresa, codigo.trimmed()}}.lee(d) == Lectura::Filas;
        return codigo + QStringLiteral(": ") + (hay ? d.texto(1) : QString());
    };
    caja(QStringLiteral("CODIGO_BODEGA"))
        ->setText(descripcion(QStringLiteral("Select DESCRIPCION_BODEGA From IN_BODEGA Where CODIGO_EMPRESA = $1 And CODIGO_BODEGA = $2"),
                              bodega_));
    caja(QStringLiteral("CODIGO_TIPO_MOVIMIENTO"))
        ->setText(descripcion(QStringLiteral("Select DESCRIPCION_TIPO_MOVIMIENTO From IN_TIPO_MOVIMIENTO Where CODIGO_EMPRESA = $1"
                                             " And CODIGO_TIPO_MOVIMIENTO = $2"),
                              tipo_));
}

void conIN_MOVIMIENTO::Grid_Detalle()
{
    // The permission counts twice: it decides whether the cost column is hidden and, as $5,
    // whether the query returns the cost at all. Both must follow it, or a hidden column would
    // still hold the amounts.
    const bool costos = Permiso_usuario(QStringLiteral("COS"));
    const QString empresa = servicios().ID_EMPRESA();
    Resultado t;
    Sentencia_ligada tipo{QStringLiteral("Select TIPO_MOVIMIENTO From IN_TIPO_MOVIMIENTO Where CODIGO_EMPRESA = $1"
                                         " And CODIGO_TIPO_MOVIMIENTO = $2"),
                          {empresa, tipo_.trimmed()}};
    // Just "E" gives the Entrada captions; another type, or one not found, gives Salida.
    const bool entrada = tipo.lee(t) == Lectura::Filas && t.texto(1).trimmed() == QLatin1String("E");
    const QString sentido = entrada ? QStringLiteral("Entrada") : QStringLiteral("Salida");
    // The definitions name no grid: they gather after this reset and Configura_grid applies them
    // to DETALLE, so the three steps must keep this order. The columna calls also follow the
    // query's columns 1 to 7, one for one.
    Limpia_columnas_grid();
    auto columna = [](const QString& titulo, const QString& ancho, const QString& tipo, const QString& largo,
                      const QString& decimales, bool oculta) {
        Define_columna_grid(titulo, ancho, false, tipo, false, largo, decimales, oculta, true, QString(), QString(), false, false,
                            QColor(), false);
    };
    columna(QStringLiteral("Ubicación"), QStringLiteral("9.125"), QStringLiteral("T"), QStringLiteral("91"), QString(), false);
    columna(QStringLiteral("Producto"), QStringLiteral("6.25"), QStringLiteral("T"), QStringLiteral("30"), QString(), false);
    columna(QStringLiteral("Descripción"), QStringLiteral("18.125"), QStringLiteral("T"), QStringLiteral("80"), QString(), false);
    columna(QStringLiteral("UM"), QStringLiteral("12.125"), QStringLiteral("T"), QStringLiteral("86"), QString(), false);
    columna(sentido + QStringLiteral(" UM"), QStringLiteral("8"), QStringLiteral("N"), QStringLiteral("10"), QStringLiteral("5"), false);
    columna(sentido + QStringLiteral(" STOCK"), QStringLiteral("10.75"), QStringLiteral("N"), QStringLiteral("10"), QStringLiteral("5"),
            false);
    columna(QStringLiteral("Costo línea"), QStringLiteral("12.25"), QStringLiteral("N"), QStringLiteral("20"), QStringLiteral("10"),
            !costos);
    Configura_grid(DETALLE, NOMBRE_MOV, false, false, true, true, false, true, true, 0);
    // Emptied before the query, so a failed read leaves no rows rather than those of an earlier
    // movement.
    DETALLE->ponFilas(0);
    // With the permission, a cost column left at zero width by Configura_grid gets its design
    // width back; otherwise the costs would be loaded but unseen.
    if (costos && DETALLE->anchoColumna(7) <= 0)
        DETALLE->ponAnchoColumna(7, 12.25);
    Resultado rs;
    // Entry and exit quantities are added so that one column serves both directions: 0 in and 5
    // out shows 5. The coalesce calls matter because joining text with null gives null: without
    // them a line whose location has no description would lose its code too. The eighth column has
    // no place in the grid and just carries the product's decimals.
    if (!Sentencia_ligada{
            QStringLiteral("Select rtrim(D.CODIGO_UBICA) || ': ' || coalesce((Select U.DESCRIPCION_UBICA From IN_UBICACION U"
                           " Where U.CODIGO_EMPRESA = D.CODIGO_EMPRESA And U.CODIGO_BODEGA = D.CODIGO_BODEGA"
                           " And U.CODIGO_UBICA = D.CODIGO_UBICA), ''),"
                           " rtrim(D.CODIGO_PRODUCTO), (Select P.DESCRIPCION_PRODUCTO From IN_PRODUCTO P"
                           " Where P.CODIGO_EMPRESA = D.CODIGO_EMPRESA And P.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO),"
                           " rtrim(D.CODIGO_UM) || ': ' || coalesce((Select M.DESCRIPCION_UM From IN_PRODUCTO_UM M"
                           " Where M.CODIGO_EMPRESA = D.CODIGO_EMPRESA And M.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO"
                           " And M.CODIGO_UM = D.CODIGO_UM), ''),"
                           " D.ENTRADA_UM + D.SALIDA_UM, D.ENTRADA_ST + D.SALIDA_ST,"
                           " Case When $5::boolean Then (Select C.COSTO_TOTAL_MOV From IN_MOVIMIENTO_DET_COSTO C"
                           " Where C.CODIGO_EMPRESA = D.CODIGO_EMPRESA And C.CODIGO_BODEGA = D.CODIGO_BODEGA"
                           " And C.CODIGO_TIPO_MOVIMIENTO = D.CODIGO_TIPO_MOVIMIENTO And C.NUMERO_MOVIMIENTO = D.NUMERO_MOVIMIENTO"
                           " And C.CODIGO_UBICA = D.CODIGO_UBICA And C.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO"
                           " And C.CODIGO_UM = D.CODIGO_UM) End,"
                           " (Select T.DECIMAL_EN_CANTIDAD From IN_PRODUCTO P Join IN_TIPO_PRODUCTO T"
                           " On T.CODIGO_EMPRESA = P.CODIGO_EMPRESA And T.CODIGO_TIPO_PROD = P.CODIGO_TIPO_PROD"
                           " Where P.CODIGO_EMPRESA = D.CODIGO_EMPRESA And P.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO)"
                           " From IN_MOVIMIENTO_DET D Where D.CODIGO_EMPRESA = $1 And D.CODIGO_BODEGA = $2"
                           " And D.CODIGO_TIPO_MOVIMIENTO = $3 And D.NUMERO_MOVIMIENTO = $4::integer"
                           " Order By D.CODIGO_UBICA, D.CODIGO_PRODUCTO, D.CODIGO_UM"),
            {empresa, bodega_.trimmed(), tipo_.trimmed(), numero_, costos}, &rs}
             .ejecuta())
        return;
    DETALLE->ponFilas(rs.filas());
    for (int f = 1; !rs.eof(); ++f, rs.siguiente()) {
        // A product whose type is not found keeps 5 decimals.
        const int decimales = rs.esNulo(8) ? 5 : rs.texto(8).toInt();
        for (int c = 1; c <= 7; ++c) {
            // Decimals are set per cell because neighbouring lines can hold products of different
            // types: one with 0 and one with 3 share columns 5 and 6. The cost stays with the 10
            // given in its column definition.
            if (c == 5 || c == 6)
                DETALLE->modelo()->ponDecimales(c, f, decimales);
            DETALLE->ponTexto(c, f, rs.esNulo(c) ? QString() : rs.texto(c).trimmed());
        }
    }
}

void conIN_MOVIMIENTO::Producto_click()
{
    if (DETALLE->filas() == 0) {
        Mensaje_aviso(QStringLiteral("Posicionese en el detalle que desea consultar"));
        return;
    }
    // With no active row the first line is taken, so the check for an empty grid must come before
    // this.
    const int fila = DETALLE->filaActiva() > 0 ? DETALLE->filaActiva() : 1;
    // Column 2 holds the product code. It goes on the stack before the window is created, the same
    // way this form receives its own key.
    Apila_valor(Codigo_celda(DETALLE, 2, fila));
    if (QWidget* forma = servicios().Nueva_forma(QStringLiteral("conPRODUCTO")))
        servicios().Muestra_forma(forma);
}
