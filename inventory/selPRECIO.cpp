/*
 * Maintains price lists on two tabs: the header with its branches, and a grid with the prices of
 * one product at one level, a column per currency. The product and level boxes are not fields of
 * the list; they only form the key, built by Llave_precios, with which LeeGrid reads and Guarda
 * saves the prices. Choosing a product goes through Producto_cambia, which prepares the grid
 * before LeeGrid fills it. monedaBase_ must be known before prices are worked on, so it is read on
 * opening, on a change of company and on later activations.
 */
#include "selPRECIO.h"
#include "Dialogos.h"
#include "lisMONEDA.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "Ayudas_forma.h"
#include "Catalogo_iconos.h"
#include "FUN_IN_PRODUCTO.h"
#include "Filas_SQL.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Lista_seleccion.h"
#include "Literales_SQL.h"
#include "Manejo_Grid.h"
#include "Lista_marcas.h"
#include "Manejo_Listas.h"
#include "Manejo_Reportes.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "lisPRODUCTO.h"
#include "parNIVEL_PRECIO.h"

namespace {
using Campo = Forma_catalogo::Campo;

// These captions are also the keys that tie fields, branch frame and price grid to their tab, so
// each text is kept in one constant.
const QString INF_GENERAL = QStringLiteral("Inf. General");
const QString PRECIOS = QStringLiteral("Precios");
const QString SECCION_GRID = QStringLiteral("selPRECIO");
// Position of Precios in the list given to ponPestanas in the constructor, counted from 0;
// reordering the tabs means changing it.
constexpr int PESTANA_PRECIOS = 1;

// The prices' tab: what it shows is chosen there, never saved with the list.
Campo Del_grid(Campo c)
{
    c.pestana = PRECIOS;
    c.seLee = false;
    c.seGuarda = false;
    return c;
}

Forma_catalogo::Descripcion Descripcion_PRECIO()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Listas de precio");
    d.tabla = QStringLiteral("GN_LISTA_PRECIO_ENC");
    d.entidad = QStringLiteral("LISTA");
    d.anchoEstado = 1000;
    d.anchoMarco = 9000;
    d.pestanas = QStringLiteral("PRECIO");
    d.focoPorPestana = true;
    d.reporte = QStringLiteral("IN_Lista_Precio");   // its own listing below
    d.tituloReporte = QStringLiteral("Listado de precios");
    d.campos = {
        {.columna = "CODIGO_LISTA", .etiqueta = "Código :", .largo = 5, .requerido = true, .mayusculas = true,
         .titulo = "Código", .ancho = 705, .expresion = "RTrim(CODIGO_LISTA)", .edicion = Edicion::Llave,
         .pestana = INF_GENERAL},
        {.columna = "DESCRIPCION_LISTA", .etiqueta = "Descripción :", .largo = 80, .requerido = true,
         .titulo = "Descripción", .ancho = 3360, .pestana = INF_GENERAL},
        {.columna = "FECHA_INI", .etiqueta = "Fecha inicia vigencia :", .tipo = Campo::Fecha, .requerido = true,
         .titulo = "Fecha vigencia", .ancho = 1300, .edicion = Edicion::Llave, .pestana = INF_GENERAL},
        {.columna = "IVA_EN_PRECIO", .etiqueta = "Manejo de IVA en precios :", .tipo = Campo::Combo,
         .elementos = {"S: El precio SI incluye IVA", "N: El precio NO incluye IVA"}, .requerido = true,
         .titulo = "IVA en precio", .ancho = 1200,
         .expresion = "Case IVA_EN_PRECIO When 'N' Then 'N: No incluye' Else 'S: Si incluye' End",
         .pestana = INF_GENERAL, .inicial = "S"},
        {.columna = "VALOR_O_MARGEN", .etiqueta = "Precios en función de :", .tipo = Campo::Combo,
         .elementos = {"V: Valores monetarios", "M: Márgenes de utilidad"}, .requerido = true,
         .titulo = "En función de", .ancho = 1200,
         .expresion = "Case VALOR_O_MARGEN When 'V' Then 'V: Valor' Else 'M: Margen' End", .edicion = Edicion::Llave,
         .pestana = INF_GENERAL, .inicial = "V"},
        // Product and level choose the prices shown, so they work in Consultar too.
        Del_grid({.columna = "CODIGO_PRODUCTO", .etiqueta = "Producto :", .tipo = Campo::Codigo, .largo = 30,
                  .edicion = Edicion::Siempre, .lado = 2, .control = "PRODUCTO", .descripcion = "desPRODUCTO",
                  .consulta = "Select DESCRIPCION_PRODUCTO From IN_PRODUCTO Where CODIGO_PRODUCTO = $1 And CODIGO_EMPRESA = $2",
                  .lista = [] {
                      // Both values go on the value stack before the product list opens, so they
                      // must stay ahead of muestra and in this order.
                      Apila_valor(false);
                      Apila_valor(QString());
                      return Lista_seleccion::muestra<lisPRODUCTO>();
                  },
                  .libre = true}),
        Del_grid({.columna = "CODIGO_NIVEL_PRECIO", .etiqueta = "Nivel de precio :", .tipo = Campo::Combo,
                  .edicion = Edicion::Siempre,
                  .consultaElementos = "Select RTrim(CODIGO_NIVEL_PRECIO) || ': ' || DESCRIPCION_NIVEL_PRECIO From GN_NIVEL_PRECIO"
                                       " Where CODIGO_EMPRESA = $1 And ESTADO_NIVEL_PRECIO = 'A' Order By JERARQUIA_NIVEL",
                  .libre = true}),
        // A long currency name must not widen the form: the box narrows, its drop-down does not.
        Del_grid({.columna = "CODIGO_MONEDA", .etiqueta = "Moneda :", .tipo = Campo::Combo, .grupo = "frmNEWCOL",
                  .tituloGrupo = "Nueva columna :", .soloAlFrente = true,
                  .consultaElementos = "Select RTrim(CODIGO_MONEDA) || ': ' || DESCRIPCION_MONEDA From GN_MONEDA"
                                       " Where CODIGO_EMPRESA = $1 And ESTADO_MONEDA = 'A' Order By CODIGO_MONEDA",
                  .caracteres = 10}),
        Del_grid({.columna = "TASA", .etiqueta = "Equivalente en moneda base :", .tipo = Campo::Numero, .largo = 6,
                  .decimales = 7, .grupo = "frmNEWCOL", .soloAlFrente = true,
                  .ayuda = "Utilice el botón (->) para agregar una nueva columna para la moneda indicada"}),
    };
    return d;
}
} // namespace

selPRECIO::selPRECIO(QWidget* padre) : Forma_catalogo(QStringLiteral("selPRECIO"), Descripcion_PRECIO(), padre)
{
    campos()->ponPestanas({INF_GENERAL, PRECIOS});
}

// Looked up by PRODUCTO, the name set in .control, not by the column name. The casts of these four
// accessors give null when the name or the kind of control does not match the description.
QLineEdit* selPRECIO::producto() const { return qobject_cast<QLineEdit*>(control(QStringLiteral("PRODUCTO"))); }
QComboBox* selPRECIO::nivel() const { return qobject_cast<QComboBox*>(control(QStringLiteral("CODIGO_NIVEL_PRECIO"))); }
QComboBox* selPRECIO::moneda() const { return qobject_cast<QComboBox*>(control(QStringLiteral("CODIGO_MONEDA"))); }
QLineEdit* selPRECIO::tasa() const { return qobject_cast<QLineEdit*>(control(QStringLiteral("TASA"))); }

// Builds what the description cannot express: the branch frame, the date pattern, the button for a
// new column and the price grid, and then connects them. The closing call to Producto_cambia uses
// SUCURSAL and precios_, so both have to exist by then.
void selPRECIO::Controles_propios(QGridLayout*)
{
    // The branches, with the frame's icon in the room its caption's leading blanks leave.
    auto* marco = new QGroupBox(QStringLiteral("          Sucursales que utilizan los precios"));
    marco->setObjectName(QStringLiteral("frmSUC"));
    SUCURSAL = new Lista_marcas({QStringLiteral("Código"), QStringLiteral("Nombre")}, {1500, 4200}, marco);
    SUCURSAL->setObjectName(QStringLiteral("SUCURSAL"));
    (new QVBoxLayout(marco))->addWidget(SUCURSAL);
    // The icon is left out of the frame's layout, which would otherwise place it below the list;
    // its position is therefore set by hand.
    auto* icono = new QLabel(marco);
    icono->setObjectName(QStringLiteral("Icono"));
    icono->setPixmap(Icono(QStringLiteral("B_SUCURSAL")).pixmap(16, 16));
    icono->setGeometry(8, 0, 16, 16);
    campos()->agrega(INF_GENERAL, marco, 0);
    // The pattern the date is typed in, beside its picker.
    auto* mascara = new QLabel(QLatin1Char('(') + Formato_fecha_usuario().toUpper() + QLatin1Char(')'));
    mascara->setObjectName(QStringLiteral("MASK"));
    campos()->linea(QStringLiteral("FECHA_INI"))->addWidget(mascara);
    SUCURSAL->llena(Sucursales_activas(servicios().ID_EMPRESA()));

    auto* boton = new QPushButton(QStringLiteral("->"));
    boton->setObjectName(QStringLiteral("cmdNewCol"));
    boton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    campos()->linea(QStringLiteral("CODIGO_MONEDA"))->addWidget(boton);
    // Wide enough for eight digits, the point and the seven decimals TASA is declared with, plus
    // 12 pixels for the box's edges.
    tasa()->setMinimumWidth(tasa()->fontMetrics().horizontalAdvance(QStringLiteral("00000000.0000000")) + 12);
    precios_ = ::Grid_precios(campos()->agregaGrid(PRECIOS, QStringLiteral("VPRECIO")));
    // The grid and the button work only while their tab is in front, as the new column's boxes.
    const auto enFrente = [this, boton] {
        const bool enPrecios = pestanas()->currentIndex() == PESTANA_PRECIOS;
        precios()->setEnabled(enPrecios);
        boton->setEnabled(enPrecios);
    };
    connect(pestanas(), &QTabWidget::currentChanged, this, enFrente);
    // currentChanged comes only when the tab changes, so the state for the tab already in front
    // has to be set once here.
    enFrente();
    connect(campos(), &Campos_forma::cambiado, this, [this](const QString& nombre) {
        if (nombre == QLatin1String("PRODUCTO"))
            Producto_cambia();
    });
    // activated is sent when the user picks an entry, not when code sets one, so filling or
    // resetting the box does not read the prices. The same holds for the currency below.
    connect(nivel(), &QComboBox::activated, this, [this] { LeeGrid(false); });
    connect(moneda(), &QComboBox::activated, this, [this] {
        // The rate of the chosen currency; the base currency's is 1 and is not typed.
        const QString codigo = Valor("CODIGO_MONEDA");
        tasa()->setText(Tasa_moneda(servicios().ID_EMPRESA(), codigo));
        // Seven decimals, as TASA is declared in the description.
        Redondea_texto(tasa(), 7);
        tasa()->setEnabled(codigo != monedaBase_);
    });
    connect(boton, &QPushButton::clicked, this, [this] { cmdNewCol_Click(); });
    Producto_cambia();
}

void selPRECIO::Producto_cambia()
{
    const QString codigo = Valor("PRODUCTO");
    // A price is money: at most four decimals, whatever the product's type asks for.
    const bool existe = !campos()->descripcion(QStringLiteral("PRODUCTO"))->text().isEmpty();
    // A type asking for 6 decimals gets 4, one asking for 2 keeps 2, and a text that is no number
    // counts as 0. Whether the product exists is judged by its description box, which is empty for
    // an unknown code.
    precios_.decimales = existe ? qBound(0, Decimales_Producto(servicios().ID_EMPRESA(), codigo, QStringLiteral("P")).toInt(), 4) : 0;
    // No such product (yet): the grid keeps what it showed.
    if (!codigo.isEmpty() && !existe)
        return;
    // The grid is set up for the product before LeeGrid reads into it. An empty code gets here
    // too, which clears the display of the former product.
    precios_.define(servicios().ID_EMPRESA(), codigo, SECCION_GRID);
    // Only an existing product makes LeeGrid insist on a level; with the box empty it stays quiet.
    LeeGrid(existe);
}

// Shows the branches of the current list and the prices of the chosen product and level. With
// revisa, a missing product or level stops the read with a beep and puts the focus on the empty
// box; without it the read goes on with the key as it is, so calls not started by the user do not
// move the focus.
void selPRECIO::LeeGrid(bool revisa)
{
    SUCURSAL->marca(Sucursales_lista(servicios().ID_EMPRESA(), Valor("CODIGO_LISTA")));
    // Cut before the early return, so that prices of the former list or product do not stay on
    // display when nothing is read. The branch marks above are refreshed in every case for the
    // same reason.
    precios()->cortaColumnas(1);
    // The tabs are not visible while the form is still being built, so the call from
    // Controles_propios ends here without reading prices.
    if (!pestanas()->isVisible() || modo() == MODO_ELIMINAR)
        return;
    // The product is checked first, then the level; null means both are filled. The cast gives the
    // two kinds of box a common type, without which the conditional does not compile.
    if (QWidget* falta = Valor("PRODUCTO").isEmpty() ? static_cast<QWidget*>(producto()) : Valor("CODIGO_NIVEL_PRECIO").isEmpty() ? nivel() : nullptr;
        revisa && falta) {
        QApplication::beep();
        pestanas()->setCurrentIndex(PESTANA_PRECIOS);
        return falta->setFocus();
    }
    // Set before the read, because a list of margins and one of amounts are handled differently;
    // Llave_precios carries the same choice in the key.
    precios_.margenes = Margenes();
    precios_.lee(Llave_precios());
    precios_.bloquea(modo() == MODO_CONSULTAR);
}

void selPRECIO::cmdNewCol_Click()
{
    precios_.margenes = Margenes();
    // The rate goes over as typed. When the column is refused, the focus returns to the rate so
    // that it can be corrected.
    if (!precios_.copiaColumna(servicios().ID_EMPRESA(), Valor("CODIGO_MONEDA"), monedaBase_, tasa()->text()))
        tasa()->setFocus();
}

// The key for both reading and saving prices, taken from the boxes at the moment of the call. It
// also carries the grid's present columns, so it has to be built after the last change to them, as
// LeeGrid and Guarda do right before use.
GridPrecios selPRECIO::Llave_precios() const
{
    return {.empresa = servicios().ID_EMPRESA(), .lista = Valor("CODIGO_LISTA"), .producto = Valor("PRODUCTO"),
            .nivel = Valor("CODIGO_NIVEL_PRECIO"), .margenes = Margenes(), .conservaCeros = Conserva_ceros(servicios().ID_EMPRESA()),
            .columnas = precios_.columnas()};
}

void selPRECIO::Refresca_propios()
{
    // Another company: its branches and base currency; the product shown was the other company's.
    SUCURSAL->llena(Sucursales_activas(servicios().ID_EMPRESA()));
    // Without this the currency handler and cmdNewCol_Click would go on comparing with the former
    // company's base currency.
    Lee_moneda_base();
    producto()->clear();
}

void selPRECIO::Habilita_propios(int modo)
{
    const bool edita = modo == MODO_AGREGAR || modo == MODO_MODIFICAR;
    // The list's parent is its frame, so caption, icon and list are enabled or greyed together.
    SUCURSAL->parentWidget()->setEnabled(edita);
    campos()->grupo(QStringLiteral("frmNEWCOL"))->setEnabled(edita);
    // Prices belong to a list that exists: none while adding, none to show while deleting.
    pestanas()->setTabEnabled(PESTANA_PRECIOS, modo == MODO_MODIFICAR || modo == MODO_CONSULTAR);
    // The prices' tab is closed in these two modes, so the general one is brought to the front and
    // the user is not left on a disabled page.
    if (modo == MODO_AGREGAR || modo == MODO_ELIMINAR)
        pestanas()->setCurrentIndex(0);
    // Consultar leaves the tab open for reading, so the grid itself has to be locked; LeeGrid
    // applies the lock again after each read.
    precios_.bloquea(modo == MODO_ELIMINAR || modo == MODO_CONSULTAR);
}

void selPRECIO::Limpia_propios()
{
    SUCURSAL->marca({});
    // A new list starts on the server's date.
    campos()->ponValor(QStringLiteral("FECHA_INI"),
                       Sentencia_ligada{QStringLiteral("Select to_char(current_date, 'YYYY-MM-DD')")}.valor_unico());
}

void selPRECIO::Muestra_propios()
{
    // Moving to another list is no request for prices, so a missing product or level is not
    // complained about.
    LeeGrid(false);
    // A list of margins copies the base margins unchanged: no rate to ask for, and the tip goes
    // beside the currency's caption.
    const bool margenes = Margenes();
    tasa()->setVisible(!margenes);
    findChild<QLabel*>(QStringLiteral("lblTASA"))->setVisible(!margenes);
    // A list of margins gets the rate 1, which leaves the copied figures as they are, although the
    // box is hidden. A list of amounts starts with an empty rate until a currency is chosen.
    tasa()->setText(margenes ? QStringLiteral("1") : QString());
    // The tip may stand beside either caption, depending on the list shown before. It is taken out
    // of both rows and then put into the right one, which spares keeping track of where it was;
    // removing it from a row that does not hold it does nothing.
    auto* tip = findChild<QLabel*>(QStringLiteral("Tip"));
    for (const char* n : {"TASA", "CODIGO_MONEDA"})
        campos()->titulo(QLatin1String(n))->removeWidget(tip);
    campos()->titulo(margenes ? QStringLiteral("CODIGO_MONEDA") : QStringLiteral("TASA"))->insertWidget(1, tip);
}

ListaPrecio selPRECIO::Datos() const
{
    return {.empresa = servicios().ID_EMPRESA(), .codigo = Valor("CODIGO_LISTA"), .descripcion = Valor("DESCRIPCION_LISTA"),
            .fechaIni = Valor("FECHA_INI"), .ivaEnPrecio = Valor("IVA_EN_PRECIO"), .valorOMargen = Valor("VALOR_O_MARGEN"),
            .estado = Valor("ESTADO_LISTA"), .sucursales = SUCURSAL->marcadas()};
}

// Prices go under a level: a product's prices without one are refused before anything is written.
bool selPRECIO::Valida_propios()
{
    // A level is asked for only when there are prices to file under it: deleting, an empty product
    // box or an empty grid all pass. Otherwise the user is taken to the tab and the box that need
    // attention.
    if (modo() == MODO_ELIMINAR || Valor("PRODUCTO").isEmpty() || precios()->filas() == 0 || !Valor("CODIGO_NIVEL_PRECIO").isEmpty())
        return true;
    pestanas()->setCurrentIndex(PESTANA_PRECIOS);
    Mensaje_error(QStringLiteral("Seleccione el nivel de precio"));
    nivel()->setFocus();
    return false;
}

// The header with its branch rows in one transaction; the prices stay as they are (all go in Eliminar).
bool selPRECIO::Guarda()
{
    // Taken once at the start, so the save and the later reselection use the same code even if the
    // boxes change in between.
    const ListaPrecio datos = Datos();
    const QString producto = Valor("PRODUCTO");
    const bool conGrid = !producto.isEmpty() && precios()->filas() > 0;
    // A code without a description is a product that was not found. Refusing it here comes before
    // the call that writes, so the header is not saved without its prices.
    if (conGrid && campos()->descripcion(QStringLiteral("PRODUCTO"))->text().isEmpty()) {
        Mensaje_error(QStringLiteral("No existe el producto: ") + producto);
        return false;
    }
    // Without a product or lines a null pointer goes to the save instead of an empty key, which
    // tells it that there are no prices to deal with.
    const GridPrecios grid = conGrid ? Llave_precios() : GridPrecios{};
    int fallida = -1;
    if (!Guarda_lista_precio(datos, modo(), conGrid ? &grid : nullptr, &fallida)) {
        // fallida stays -1 when the failure is not tied to a price, and the active cell is then
        // left alone. Otherwise it counts from 0 and is moved by 2 to reach the cell: 0 becomes 2
        // and 3 becomes 5.
        if (fallida >= 0 && precios()->filas() > 0)
            precios()->ponCeldaActiva(fallida + 2, 1);
        return false;
    }
    // The call is queued, so it runs when control is back in the event loop, after this method has
    // returned. It therefore holds its own copy of the code, as datos is gone by then, and with
    // this as context it is dropped if the form is destroyed first. After a delete there is no
    // list to show again.
    if (modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR)
        // Once the template has refilled the list: the saved list on display again, in Modificar.
        QMetaObject::invokeMethod(
            this,
            [this, codigo = datos.codigo] {
                // The list has to be selected before Modificar is chosen, as that option works on
                // the selected one.
                Selecciona_item(lista(), codigo, 0, true, QString());
                Opciones_click(QStringLiteral("Modificar"));
                // Prices of another currency come next.
                if (pestanas()->currentIndex() == PESTANA_PRECIOS && !Valor("PRODUCTO").isEmpty())
                    moneda()->setFocus();
            },
            Qt::QueuedConnection);
    return true;
}

// Reads the base currency into monedaBase_ and tells whether there is one. The member is
// overwritten even when the answer is empty, and the message is shown here, so callers need only
// decide what to do next.
bool selPRECIO::Lee_moneda_base()
{
    monedaBase_ = Moneda_base(servicios().ID_EMPRESA());
    if (!monedaBase_.isEmpty())
        return true;
    Mensaje_error(QStringLiteral("Para definir precios debe haber definido la moneda base del sistema y no lo ha "
                                 "realizado, DEFINALA EN GENERALES --> PARAMETROS"));
    return false;
}

bool selPRECIO::Permite_abrir()
{
    // The general permission is asked first; when it is refused, the currency is not read and its
    // message does not appear on top.
    return Forma_catalogo::Permite_abrir() && Lee_moneda_base();
}

void selPRECIO::Al_activar(bool trasDialogo)
{
    // After the base class has done its part, the first activation only sets activada_, because
    // Permite_abrir has already read the currency. From the second one on exchange returns true
    // and the currency is read again.
    Forma_catalogo::Al_activar(trasDialogo);
    // The base currency may have been changed meanwhile; without one the form closes.
    if (std::exchange(activada_, true) && !Lee_moneda_base())
        Cierra(true);
}

void selPRECIO::Al_descargar()
{
    Forma_catalogo::Al_descargar();
    // Saved under the same section name that Producto_cambia passes to define, so the two must
    // stay equal.
    Graba_anchos(precios(), SECCION_GRID, false);
}

// Prints the selected list in one of two ways: through the dialog parNIVEL_PRECIO when images are
// wanted, or directly as a report. An empty catalogue or a list without prices ends with a notice
// before anything is asked.
void selPRECIO::Listado()
{
    if (lista()->cuenta() == 0) {
        Mensaje_aviso(QStringLiteral("No existen registros para imprimir"));
        return;
    }
    lista()->setFocus();
    const QString empresa = servicios().ID_EMPRESA();
    const QString codigo = Valor("CODIGO_LISTA");
    if (!Tiene_precios(empresa, codigo)) {
        Mensaje_aviso(QStringLiteral("Se detectó que no hay valores ingresados para la lista de precio seleccionada"));
        return;
    }
    if (Mensaje_confirmacion(QStringLiteral("Desea incluir imágenes?")) == RESPUESTA_SI) {
        // The code goes on the value stack before the dialog is created, so it is already there
        // whenever the dialog takes it.
        Apila_valor(codigo);
        parNIVEL_PRECIO dialogo(this);
        dialogos().ejecutaModal(dialogo);
        return;
    }
    // The report is limited by company and list together, as a list code is only unique within its
    // company. Both values pass through Texto_SQL to become text literals in the filter.
    Imprime_reporte(QStringLiteral("IN_Lista_Precio"),
                    QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = ") + Texto_SQL(empresa)
                        + QStringLiteral(" And {GN_LISTA_PRECIO_ENC.CODIGO_LISTA} = ") + Texto_SQL(codigo),
                    QStringLiteral("Listado de precios"), QStringLiteral("P"), QString(), QStringLiteral("V"));
}
