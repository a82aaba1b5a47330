/*
 * Runs the screen of a sales document on top of the general document form. The constructor joins
 * the form to its parts (amounts, payments, customer, tabs, header, numbering, lines, posting and
 * list filter) through callbacks, which read the mode, key and number at the moment they are
 * called. The overridden steps add the sales behaviour to the base's steps. Showing a list row
 * goes through Muestra_registro to Muestra_numero, which puts the number in its boxes and has the
 * document read. Two members are shared along the way: `leyendo_` marks a reading in progress, and
 * `mostrado_` keeps the number last shown.
 */
#include "Forma_venta.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

#include "Ayudas_forma.h"
#include "Catalogo_iconos.h"
#include "Derechos_venta.h"
#include "Filas_SQL.h"
#include "Forma_venta_interno.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Literales_SQL.h"
#include "Manejo_combo.h"
#include "Manejo_SQL.h"
#include "Marco_venta.h"
#include "Mensajes.h"
#include "Pagos_documento.h"
#include "Permiso_usuario.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"

using namespace Forma_venta_interno;

namespace {

// What is given run as the form's own reading runs: the boxes' reactions held while `leyendo`.
std::function<void(const std::function<void()>&)> Como_lectura(bool& leyendo)
{
    // The flag is captured by reference, so it has to outlive the function returned; the
    // constructor passes the form's own member. The rollback puts back the earlier value instead
    // of false, so a reading started inside another one leaves the flag set for the outer one.
    return [&leyendo](const std::function<void()>& hace) {
        const QScopedValueRollback<bool> marca(leyendo, true);
        hace();
    };
}

// The form's save after a sensitive change: whether it saved (its Tras_guardar sets `guardado`).
std::function<bool()> Guarda_cambio(Forma_venta& forma, bool& guardado)
{
    // Cleared before each attempt: if Aceptar stops before the save is done, the result is false
    // and not the true left by an earlier save.
    return [&forma, &guardado] {
        guardado = false;
        forma.Aceptar();
        return guardado;
    };
}

// The lines' read: what each column before the save mark reads, in the grid's order, then the
// product's decimals.
QString Lectura_lineas(const QList<Columna_documento>& columnas, const QString& decimales)
{
    // With two columns reading A and B and then the save mark, the result is "A, B, " followed by
    // the decimals' expression. The save mark has nothing stored to read, so it is skipped; the
    // order must stay that of the grid, as the values come back by position.
    QStringList lecturas;
    for (const Columna_documento& c : columnas)
        if (c.nombre != Columna_documento::GRABA)
            lecturas << c.lectura;
    lecturas << decimales;
    return lecturas.join(QStringLiteral(", "));
}

// The grid columns (from 1) whose flag `marca` is set.
QList<int> Columnas_con(const QList<Columna_documento>& columnas, bool Columna_documento::*marca)
{
    // Flags set on the first and third columns give {1, 3}: the list index counts from 0 and the
    // grid's columns from 1.
    QList<int> lista;
    for (int i = 0; i < columnas.size(); ++i)
        if (columnas.at(i).*marca)
            lista << i + 1;
    return lista;
}

} // namespace

// The description is completed and moved into the base, so from there on the parameter is spent
// and the stored one is read with `this->descripcion()`. Members are initialised in the order the
// class declares them, not the order written here: `v_` must come before the parts whose
// initialisers read it. Callbacks may name a part declared later, since they use it only when
// called. `seleccion_` is this form's own list filter, while `seleccion()` gives the base's
// selector.
Forma_venta::Forma_venta(const QString& nombre, Descripcion descripcion, Venta venta, QWidget* padre)
    : Forma_documento(nombre,
                      [&] {
                          // These three are fixed for every sales document, whatever the caller's
                          // description says.
                          descripcion.inventario = false;
                          descripcion.conSucursal = true;
                          descripcion.proporcion = true;
                          return std::move(descripcion);
                      }(),
                      padre),
      v_(std::move(venta)),
      montos_({.cuadros = cuadros_,
               .monedas = v_.catalogos.moneda,
               .dolar = v_.catalogos.dolar,
               .encabezado = v_.catalogos.encabezado,
               .donde = [this](Sentencia_ligada& s) { return cabecera_.donde(s); },
               .mostrados =
                   [this] {
                       // The payments' difference is against the total just shown.
                       if (cobros_.pagos())
                           cobros_.pagos()->Calcula_Pagos();
                   },
               .elegida = [this](QComboBox* c) { cliente_.Sensible_lista(c, QStringLiteral("CODIGO_MONEDA"), 5); }}),
      cobros_({.cuadros = cuadros_,
               .encabezado = v_.catalogos.encabezado,
               .cheques = v_.tablaCheques,
               .tarjetas = v_.tablaTarjetas,
               .otros = v_.tablaOtros,
               .opciones = v_.pagos,
               .conCondiciones = !v_.catalogos.condiciones.isEmpty(),
               .plazo = v_.catalogos.plazo,
               .puerta = v_.puertaPagos,
               .aviso = v_.avisoPagos,
               .llave =
                   [this] {
                       // The payments' key is the form's key plus the number in the header. It is
                       // put together at each call, so it follows the document on screen.
                       auto llave = Llave();
                       llave << qMakePair(this->descripcion().columnaNumero, QVariant(encabezado()->numeroDocumento()));
                       return llave;
                   },
               .modo = [this] { return modo(); },
               .leyendo = [this] { return leyendo_; },
               .guarda = Guarda_cambio(*this, guardado_),
               .como_lectura = Como_lectura(leyendo_),
               .habilita = [this] { pestanas_.habilita(modo()); }}),
      cliente_({.cuadros = cuadros_,
                .catalogo = {.existe = v_.catalogos.clienteExiste,
                             .cliente = v_.catalogos.cliente,
                             .nits = v_.catalogos.clienteNits,
                             .vendedores = v_.catalogos.clienteVendedores,
                             .nit = v_.catalogos.nit,
                             .nitCliente = v_.catalogos.nitCliente,
                             .nitOrden = v_.catalogos.nitOrden,
                             .descuentos = v_.catalogos.descuentos,
                             .estadoDescuento = v_.catalogos.estadoDescuento,
                             .vendedoresTabla = v_.catalogos.vendedores,
                             .listaClientes = v_.catalogos.listaClientes,
                             .listaVendedores = v_.catalogos.listaVendedores},
                .modo = [this] { return modo(); },
                .leyendo = [this] { return leyendo_; },
                .guarda = Guarda_cambio(*this, guardado_),
                .activa = [this] { Form_Activate(true); }}),
      pestanas_({.cuadros = cuadros_,
                 .cliente = cliente_,
                 .cobros = cobros_,
                 .montos = montos_,
                 .encabezado = v_.catalogos.encabezado,
                 .tablaNit = v_.tablaNit,
                 .tablaDescuento = v_.tablaDescuento,
                 .tablaObservacion = v_.tablaObservacion,
                 .columnaObservacion = v_.columnaObservacion,
                 .tituloOrigen = v_.tituloOrigen,
                 .devolucion = v_.devolucion,
                 .conPagos = v_.conPagos,
                 .reserva = v_.reserva,
                 .devolucionContenido = v_.devolucionContenido,
                 .focoReserva = v_.focoReserva,
                 .leeReserva = v_.leeReserva,
                 .leeDevolucion = v_.leeDevolucion,
                 .donde = [this](Sentencia_ligada& s) { return cabecera_.donde(s); },
                 .numerado = [this] { return !encabezado()->numeroDocumento().isEmpty(); },
                 .modo = [this] { return modo(); },
                 .leyendo = [this] { return leyendo_; },
                 .como_lectura = Como_lectura(leyendo_),
                 .leeLineas = [this] { detalle_.lee(); },
                 .focoLineas = [this] { return static_cast<QWidget*>(lineas()->entrada()->producto()); },
                 .foco = [this](Pestana p) { return Foco_pestana(p); },
                 .visible = [this] { return isVisible(); },
                 .nombre = [this] { return objectName(); }}),
      cabecera_({.cuadros = cuadros_,
                 .montos = montos_,
                 .encabezado = v_.catalogos.encabezado,
                 .procedimiento = v_.catalogos.procedimiento,
                 .rutina = this->descripcion().rutinaLectura,
                 .lectura = v_.catalogos.lectura,
                 .unionesLectura = v_.catalogos.unionesLectura,
                 .lineas = Lectura_lineas(this->descripcion().lineas, v_.catalogos.decimalesLineas),
                 .unionesLineas = v_.catalogos.unionesLineas,
                 .sinColumnas = v_.catalogos.sinColumnas,
                 .monedaCliente = v_.catalogos.monedaCliente,
                 .columnaFecha = this->descripcion().columnaFecha,
                 .columnaEstado = this->descripcion().columnaEstado,
                 .columnaNumero = this->descripcion().columnaNumero,
                 .nitEnEncabezado = v_.tablaNit.isEmpty(),
                 .numeradoAntes = !v_.catalogos.secuencia.isEmpty(),
                 .llave = [this] { return Llave(); },
                 .numero = [this] { return encabezado()->numeroDocumento(); }}),
      numeracion_({.cuadros = cuadros_,
              .tipo = v_.catalogos.tipoSerie,
              .secuencia = v_.catalogos.secuencia,
              .argumentos = v_.catalogos.argumentosSecuencia,
              .codigo = [this] { return seleccion()->codigo(QStringLiteral("SERIE")); },
              .llave = [this] { return Llave(); },
              .modo = [this] { return modo(); },
              .vista = [this] { return Vista_numero(); },
              .pon = [this](const QString& n) { encabezado()->ponNumero(n); },
              .numero = [this] { return encabezado()->numeroDocumento(); },
              .recuerda = [this](const QString& clave, const QString& valor) { Guarda_configuracion(clave, valor); }}),
      detalle_({.pestanas = pestanas_,
                .columnas = {.cantidad = posiciones().cantidad,
                             .unidad = posiciones().unidad,
                             .producto = posiciones().producto,
                             .descripcion = posiciones().descripcion,
                             .graba = posiciones().graba},
                .decimalesCantidad = Columnas_con(this->descripcion().lineas, &Columna_documento::decimalesProducto),
                .decimalesPrecio = Columnas_con(this->descripcion().lineas, &Columna_documento::decimalesPrecio),
                .asociados = v_.catalogos.asociados,
                .grid = [this] { return lineas()->grid(); },
                .entrada = [this] { return lineas()->entrada(); },
                .confirma = [this] { lineas()->PRODUCTO_LostFocus(); },
                .decimales = [this] { return lineas()->Decimales_actuales(); },
                .limpia = [this] { lineas()->Limpiar_Det(); },
                .vacia = [this] { lineas()->Vacia_lineas(); },
                .bloquea = [this] { lineas()->Bloquea_lineas(); },
                .leidas = [this](Resultado& rs) { return cabecera_.lee_lineas(rs); },
                .leyendo = [this] { return leyendo_; }}),
      posteo_({.documento = v_.articulo + QLatin1Char(' ') + v_.documento,
               .activa = [this] { Form_Activate(true); },
               .actualiza = [this] { return ActualizaLista(false); },
               .consulta = [this] { Consulta_Registro(); },
               .conserva = [this](const QString& numero) { Conserva_documento(numero); },
               .lista = [this] { return lista(); },
               .elige = [this] { Registros_ItemClick(); },
               .casilla = [this](const QString& nombre) { return findChild<QCheckBox*>(nombre); }}),
      seleccion_({.cuadros = cuadros_,
                  .tabla = v_.catalogos.encabezado,
                  .columnaEstado = this->descripcion().columnaEstado,
                  .columnaFecha = this->descripcion().columnaFecha,
                  .casillaPendiente = v_.casillaPendiente,
                  .clavePendiente = v_.clavePendiente,
                  .pendientes = v_.pendientes,
                  .casillas = v_.casillas,
                  .pendiente = [this] { return seleccion()->pendiente(); },
                  .actualiza = [this] { ActualizaLista(); },
                  .leyendo = [this] { return leyendo_; },
                  .ajuste = [this](const QString& clave, const QString& omision) { return Configuracion(clave, omision); },
                  .guarda_ajuste = [this](const QString& clave, const QString& valor) { Guarda_configuracion(clave, valor); }})
{
}

// --- Design -------------------------------------------------------------------------------------

void Forma_venta::Botones_medio(const Agrega_boton& agrega)
{
    Opciones->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; }"));
    // Posting, cancelling and the document's print: enabled by the rights matrix, handled by the member.
    for (const BotonPropio& b : std::as_const(v_.acciones)) {
        // The key given here is the name `boton` finds the action by later. Aplica_derechos uses
        // "Factura" and "Anular" without testing for null, so buttons with those keys have to
        // exist by then.
        QAction* a = agrega(b.texto, b.clave, false);
        if (!b.icono.isEmpty()) {
            QString icono = b.icono;
            Imagen_boton(a, icono);
        }
    }
    Opciones->addSeparator();
}

// Builds the sales frame over the base's. The base goes first because the date, number, remarks,
// state and entry boxes handed to Marco_venta are its widgets.
void Forma_venta::Diseno()
{
    Forma_documento::Diseno();
    // The state texts keep the order in which `v_.estados` declares them; Columnas_lista walks the
    // same declaration for the list's column.
    QStringList caja;
    for (const Estado& e : std::as_const(v_.estados))
        caja << e.caja;
    // What a document without payment conditions or destination does not show.
    QStringList ocultos;
    // The same test guards the filling of CODIGO_CONDICION in Define_propios, so the two must
    // change together.
    if (v_.catalogos.condiciones.isEmpty())
        ocultos << QStringLiteral("CODIGO_CONDICION");
    if (!v_.destino)
        ocultos << QStringLiteral("EXPORTACION") << QStringLiteral("NUMERO_PEDIDO") << QStringLiteral("CORR_RESERVA");
    // `marco` lives only during this call. Later steps reach the boxes through `cuadros_` and the
    // tabs through `pestanas_`, so nothing may keep a reference to it.
    Marco_venta marco({.cuadros = cuadros_,
                       .cliente = cliente_,
                       .pestanas = pestanas_,
                       .marco = Mantenimiento,
                       .fecha = encabezado()->fecha(),
                       .numero = encabezado()->numero(),
                       .observacion = encabezado()->observacion(),
                       .estado = encabezado()->estado(),
                       .ubicacion = lineas()->entrada()->ubicacion(),
                       .columnaNumero = descripcion().columnaNumero,
                       .estados = caja,
                       .ocultos = ocultos,
                       .modo = [this] { return modo(); }});
    marco.encabezado();
    marco.pestanas();
    connect(lineas()->grid(), &Grid::cambio, this, [this](int col, int fila) { detalle_.cambio(col, fila); });
    // The series selector is optional: without one there is no change to follow, and numbering is
    // settled only by the call in Define_propios.
    if (QComboBox* serie = seleccion()->selector(QStringLiteral("SERIE")))
        connect(serie, &QComboBox::currentIndexChanged, this, [this] { numeracion_.elegida(); });

    // The list's band: the states and the date range, above the list.
    QWidget* izquierda = Registros->parentWidget();
    // The cast gives null unless the list's parent is laid out by a QVBoxLayout, so a change of
    // that layout's type has to be carried through to here.
    seleccion_.banda(izquierda, qobject_cast<QVBoxLayout*>(izquierda->layout()), Registros);
}

// Adjusts the toolbar once the base has finished its own design. Each button is looked up and
// tested first, so a form without one of them simply skips it.
void Forma_venta::Tras_diseno()
{
    Forma_documento::Tras_diseno();
    // A sales document is cancelled, not deleted; a till's pending order is deleted.
    if (QAction* eliminar = boton(QStringLiteral("Eliminar")))
        eliminar->setVisible(v_.eliminable);
    if (QAction* mov = boton(QStringLiteral("Movimiento")))
        mov->setToolTip(QStringLiteral("Consulta detallada de movimiento(s) generado(s)"));
    for (const char* clave : {"exportar", "importar"})
        if (QAction* a = boton(QString::fromLatin1(clave)))
            a->setVisible(false);
}

// --- Loading ------------------------------------------------------------------------------------

void Forma_venta::Antes_de_columnas()
{
    Forma_documento::Antes_de_columnas();
    const QString empresa = servicios().ID_EMPRESA();
    // Set before the query, so that a failed read or a company without parameters leaves the
    // no-tax rate and an empty period, not values from before.
    ivaEmpresa_ = SIN_IVA;
    Resultado rs;
    // The working period: its month's first day less the slack to its last day plus it.
    std::optional<std::pair<QDate, QDate>> periodo;
    if (Sentencia_ligada({v_.catalogos.parametros, {empresa}, &rs}).ejecuta()
        && !rs.eof()) {
        // The query must return the tax rate first, then the period's first and last dates in ISO
        // form, such as 2024-02-01. A text that is not such a date gives an invalid QDate inside a
        // period that still counts as present.
        ivaEmpresa_ = Porcentaje_iva(rs.texto(1));
        periodo = {QDate::fromString(rs.texto(2), Qt::ISODate), QDate::fromString(rs.texto(3), Qt::ISODate)};
    }
    // Passed on even when empty: the filter has to cope with having no period.
    seleccion_.periodo(periodo);
    cuadros_.etiqueta(QStringLiteral("PORCENTAJE_IVA"))->setText(ivaEmpresa_);
    montos_.lee_dolar();
}

// Fills the form's own lists and settings. `leyendo_` stays set until the method returns, so the
// parts that ask for it take these changes as a reading and not as the user's choices.
void Forma_venta::Define_propios()
{
    Forma_documento::Define_propios();
    const QScopedValueRollback<bool> leyendo(leyendo_, true);
    seleccion_.lee_ajustes();
    // Signals are blocked while the list fills, since Qt makes the first item added to an empty
    // combo current and would announce it. Index -1 then leaves nothing chosen.
    const auto llena = [](QComboBox* c, const QString& consulta) {
        const QSignalBlocker bloqueo(c);
        Llena_combo(c, consulta, QString());
        c->setCurrentIndex(-1);
    };
    if (!v_.catalogos.condiciones.isEmpty())
        llena(cuadros_.lista(QStringLiteral("CODIGO_CONDICION")), v_.catalogos.condiciones);
    llena(cuadros_.lista(QStringLiteral("CODIGO_NIVEL_PRECIO")), v_.catalogos.niveles);
    montos_.llena_monedas();
    // The payments object can be null, so it is tested at each use in this form.
    if (cobros_.pagos())
        cobros_.pagos()->Configura_OtrosPagos();
    // Called by hand for the series in force at the start; afterwards the selector's signal,
    // connected in Diseno, makes the same call.
    numeracion_.elegida();
}

// Declares the list's columns from left to right. The number has to stay first: Muestra_registro
// and the base's search for a document both read it from column 1. The header's columns carry
// their table's name because the customer and seller tables are named in the same list.
void Forma_venta::Columnas_lista()
{
    const QString e = v_.catalogos.encabezado + QLatin1Char('.');
    Agrega_columna(e + descripcion().columnaNumero, QStringLiteral("Número"), 810, 0, QStringLiteral("N"), 10, 0);
    Agrega_columna(e + descripcion().columnaFecha, QStringLiteral("Fecha"), 1080, 0, QStringLiteral("C"), 10, 0);
    Agrega_columna(QStringLiteral("GN_CLIENTE.CODIGO_CLIENTE || ': ' || GN_CLIENTE.NOMBRE_CLIENTE"), QStringLiteral("Cliente"),
                   3050, 0, QStringLiteral("C"), 86, 0);
    Agrega_columna(QStringLiteral("rtrim(GN_VENDEDOR.CODIGO_VENDEDOR) || ': ' || GN_VENDEDOR.NOMBRE_VENDEDOR"),
                   QStringLiteral("Vendedor"), 3050, 0, QStringLiteral("C"), 86, 0);
    // The states' texts are the declaration's literals, never input.
    QString estados = QStringLiteral("Case ") + e + descripcion().columnaEstado;
    // The loop stops one short because the last state is the Else. With states P, F and A, the
    // expression tests P and F, and any other letter shows A's text. The order of the declaration
    // therefore matters: the state that serves as the default goes last.
    for (qsizetype i = 0; i + 1 < v_.estados.size(); ++i)
        estados += QStringLiteral(" When ") + Texto_SQL(v_.estados.at(i).letra) + QStringLiteral(" Then ") + Texto_SQL(v_.estados.at(i).lista);
    estados += QStringLiteral(" Else ") + Texto_SQL(v_.estados.isEmpty() ? QString() : v_.estados.last().lista) + QStringLiteral(" End");
    Agrega_estado_lista(estados, v_.anchoEstado);
    Agrega_columna(e + QStringLiteral("FECHA_CREACION"), QStringLiteral("F.Creación"), 1080, 0, QStringLiteral("C"), 10, 0);
    Agrega_columna(e + QStringLiteral("USUARIO_CREACION"), QStringLiteral("U.Creación"), 1000, 0, QStringLiteral("C"), 10, 0);
    // The columns of each kind of document go between the creation data and the currency. Added
    // here, they do not move the number or the state.
    for (const Columna_lista& c : std::as_const(v_.columnasLista))
        Agrega_columna(c.expresion, c.titulo, c.ancho, c.alineacion, c.tipo, c.largo, c.decimales);
    Agrega_columna(e + QStringLiteral("CODIGO_MONEDA"), QStringLiteral("Moneda"), 765, 1, QStringLiteral("C"), 5, 0);
    Agrega_columna(e + QStringLiteral("MONTO_TOTAL"), QStringLiteral("Total"), 1180, 1, QStringLiteral("N"), 15, 2);
}

// Adds the state's column and remembers its place, which is the count just after adding it: with
// four columns before it, 5. Permite_cambio reads the state from that place, so a state column
// added in any other way would leave it looking at the wrong one.
void Forma_venta::Agrega_estado_lista(const QString& expresion, int ancho)
{
    Agrega_columna(expresion, QStringLiteral("Estado"), ancho, 0, QStringLiteral("C"), 11, 0);
    columnaEstadoLista_ = Lista_compartida().cuenta;
}

// The key's values are turned to text because the filter takes pairs of texts; the filter then
// builds the condition from them and its own controls.
Condicion Forma_venta::Cond_seleccion()
{
    QList<QPair<QString, QString>> llaves;
    for (const auto& [columna, valor] : Llave())
        llaves << qMakePair(columna, valor.toString());
    return seleccion_.condicion(llaves);
}

// Stores the filter's settings that Define_propios reads back when the form is opened again.
void Forma_venta::Descarga_propia()
{
    Forma_documento::Descarga_propia();
    seleccion_.guarda_ajustes();
}

void Forma_venta::Derechos()
{
    servicios().Bloquea_EMPSUC();
    // This only enables Agregar and never disables it: without OPE the button stays as it was
    // before.
    if (Permiso_usuario(QStringLiteral("OPE")))
        boton(QStringLiteral("Agregar"))->setEnabled(true);
    // The document's print again: a re-print, for users with IMP.
    Permiso_usuario(QStringLiteral("IMP"), Opciones);
}

// --- Modes --------------------------------------------------------------------------------------

void Forma_venta::Aplica_modo(int modo)
{
    Forma_documento::Aplica_modo(modo);
    // Adding and modifying open the same boxes; the differences between the two are the number,
    // just below, and the tabs.
    const bool edita = modo == MODO_AGREGAR || modo == MODO_MODIFICAR;
    // The number can be typed only on a new document whose series is numbered by hand. A stored
    // document keeps its number, as it is part of the key its payments are found by.
    cuadros_.campo(QStringLiteral("NUMERO_FACTURA"))->setEnabled(modo == MODO_AGREGAR && numeracion_.manual());
    for (const char* n : {"CODIGO_CLIENTE", "CODIGO_VENDEDOR", "NIT_CLIENTE", "NOMBRE_FACTURA", "DIRECCION_FACTURA",
                          "CODIGO_DESCUENTO", "EXPORTACION", "CODIGO_CONDICION", "CODIGO_MONEDA", "CODIGO_NIVEL_PRECIO"})
        cuadros_.cuadro(QString::fromLatin1(n))->setEnabled(edita);
    Muestra_juntos({cuadros_.cuadro(QStringLiteral("CONLIS_2")), cuadros_.cuadro(QStringLiteral("CONLIS_3")),
                    cuadros_.cuadro(QStringLiteral("CONLIS_4"))},
                   edita);
    // Read-only instead of disabled, so a long remark can still be scrolled and copied while
    // consulting.
    pestanas_.observacion()->setReadOnly(!edita);
    // After the base's Aplica_modo, so that this holds in each mode: the state is shown here but
    // not chosen by hand.
    encabezado()->estado()->setEnabled(false);
    if (cobros_.pagos())
        cobros_.pagos()->Habilita(modo);
    // A new document opens on its billing tab (Enfoca). A tab it closes (payments, reservation,
    // goods taken back) being the one shown, the billing tab is shown now: else Qt would show the
    // next open tab meanwhile, shown and laid out for nothing a user sees.
    if (modo == MODO_AGREGAR)
        if (const Pestana p = pestanas_.actual(); p == PAGOS || p == RESERVA || p == DEVOLUCION)
            pestanas_.tabs()->setCurrentIndex(pestanas_.indice(FACTURACION));
    // Has to come after the change of tab above, as it may disable the one that was showing.
    pestanas_.habilita(modo);
}

// Places the user where work starts: the billing tab for a new document, the lines' product box
// for a stored one. The base's own focus goes first, so the one set here is the one that stays.
void Forma_venta::Enfoca(int modo)
{
    Forma_documento::Enfoca(modo);
    if (modo == MODO_AGREGAR) {
        // For a new document the number goes from the billing box to the header, the reverse of
        // what happens when a stored one is shown.
        encabezado()->ponNumero(cuadros_.campo(QStringLiteral("NUMERO_FACTURA"))->text());
        // A new document: nothing of its tabs read yet, but nothing stored to read either.
        pestanas_.olvida();
        // QTabWidget sends no signal when the index set is the current one, so with billing
        // already in front its contents are asked for directly.
        if (pestanas_.tabs()->currentIndex() == FACTURACION)
            pestanas_.muestra(FACTURACION);
        else
            pestanas_.tabs()->setCurrentIndex(FACTURACION);
        (numeracion_.manual() ? cuadros_.campo(QStringLiteral("NUMERO_FACTURA")) : cuadros_.campo(QStringLiteral("CODIGO_CLIENTE")))
            ->setFocus();
    } else if (modo == MODO_MODIFICAR) {
        pestanas_.tabs()->setCurrentIndex(MERCADERIA);
        lineas()->entrada()->producto()->setFocus();
    }
}

// Decides from the selected list row whether the document may be modified or deleted, and tells
// the user when it may not.
bool Forma_venta::Permite_cambio(bool elimina)
{
    const int fila = Registros->seleccionada();
    // The state is the first character of the text shown in the list, not the stored letter: a row
    // reading "Pendiente" gives "P". The list texts in `v_.estados` must therefore begin with the
    // letters that `v_.editables` uses. With no row selected, as for a document kept on screen
    // outside the list, it is empty and the change is refused.
    const QString estado = fila > 0 ? Registros->texto(fila, columnaEstadoLista_).left(1) : QString();
    if (!estado.isEmpty() && v_.editables.contains(estado))
        return true;
    // A declaration can give its own wording for this message; otherwise the article and the
    // document's name are joined.
    const QString documento = v_.documentoCambio.isEmpty() ? v_.articulo + QLatin1Char(' ') + v_.documento : v_.documentoCambio;
    Mensaje_error(QStringLiteral("Se detectó que ") + documento + QStringLiteral(" no está disponible para: ")
                  + (elimina ? QStringLiteral("ELIMINAR") : QStringLiteral("MODIFICAR")) + QStringLiteral(", porque no está ")
                  + v_.noEditable);
    return false;
}

// Sets the three buttons from the document's state, the user's AUT and OPE permissions and whether
// the user created it. Muestra_registro later takes the Modificar button's state as the answer to
// whether the document can be changed.
void Forma_venta::Aplica_derechos(const QString& estado, const QString& creador)
{
    // The login comes from the server, with one query at each call. Both names are trimmed and put
    // in capitals, so "ventas1 " matches "VENTAS1". The empty test stops a failed query from
    // matching a document with no creator.
    const QString usuario = Sentencia_ligada{QStringLiteral("Select suser_sname()")}.valor_unico().trimmed().toUpper();
    const Derechos_venta d = Derechos_venta::de(estado, Permiso_usuario(QStringLiteral("AUT")),
                                                Permiso_usuario(QStringLiteral("OPE")),
                                                !usuario.isEmpty() && usuario == creador.trimmed().toUpper());
    boton(QStringLiteral("Modificar"))->setEnabled(d.modificar);
    boton(QStringLiteral("Factura"))->setEnabled(d.factura);
    boton(QStringLiteral("Anular"))->setEnabled(d.anular);
}

// --- The document shown --------------------------------------------------------------------------

void Forma_venta::Muestra_registro(int fila)
{
    // Row 0 means none: the frame is emptied and Modificar disabled, as there is nothing to
    // modify.
    if (fila == 0) {
        Limpiar();
        boton(QStringLiteral("Modificar"))->setEnabled(false);
        return;
    }
    // The list may show the number with thousands separators: "1,234" becomes "1234", the form
    // used in the boxes and compared with `mostrado_`.
    QString numero = Registros->texto(fila, 1).trimmed();
    numero.remove(QLatin1Char(','));
    // Another document forgets the last product entered (the keypad's quantity is for it).
    if (numero != mostrado_)
        lineas()->entrada()->reinicia();
    // Set before Muestra_numero, which makes the same comparison and so does not reset the entry a
    // second time.
    mostrado_ = numero;
    if (modo() == MODO_AGREGAR) {
        // A row clicked while adding is only shown.
        Pon_modo(MODO_CONSULTAR);
        // The mode is changed before the document is read, so the reading already finds the form
        // consulting and not adding.
        Set_mantenimiento();
    }
    Muestra_numero(numero);
    // Checked after the document is read, not before, so that the button is not judged by the
    // document shown earlier. Adding has already become consulting above, so this concerns the
    // other modes.
    if (modo() != MODO_CONSULTAR && !boton(QStringLiteral("Modificar"))->isEnabled()) {
        Mensaje_aviso(QStringLiteral("Se detectó que esta transacción no está disponible para darle mantenimiento, solo puede "
                                     "consultar el registro"));
        Pon_modo(MODO_CONSULTAR);
        // While `habilitando()` holds, only the mode is changed here and the frame is not set up
        // again from inside that step.
        if (!habilitando())
            Set_mantenimiento();
    }
}

// Shows a document from its number alone, so it needs no list row. The number goes to both the
// header and the billing box before LeerDatos, because the header's read and the key of the
// payments take it from the header.
void Forma_venta::Muestra_numero(const QString& numero)
{
    if (numero != mostrado_)
        lineas()->entrada()->reinicia();
    mostrado_ = numero;
    encabezado()->ponNumero(numero);
    cuadros_.campo(QStringLiteral("NUMERO_FACTURA"))->setText(numero);
    LeerDatos();
}

// --- Pick lists ---------------------------------------------------------------------------------

void Forma_venta::Opcion(const QString& clave, QAction* accion)
{
    Q_UNUSED(accion);
    Q_UNUSED(clave);   // posting and cancelling come with their routines
}

// --- Keys ----------------------------------------------------------------------------------------

bool Forma_venta::eventFilter(QObject* objeto, QEvent* evento)
{
    // The tests run in this order for a reason: the tabs do not exist before the design, and the
    // cast to QWidget is valid only once `isWidgetType` has said so. Keys pressed in widgets
    // outside this form go to the base.
    if (evento->type() == QEvent::KeyPress && pestanas_.tabs() && cargada() && objeto->isWidgetType()
        && (objeto == this || isAncestorOf(static_cast<QWidget*>(objeto)))) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const int k = tecla->key();
        // F5 to F12 show the tabs, the list having the focus too.
        if (k >= Qt::Key_F5 && k <= Qt::Key_F12 && !(tecla->modifiers() & Qt::ShiftModifier)) {
            // F5 gives tab 0 and F12 gives tab 7, so the order of the tabs is also the order of
            // their keys. With Shift held the key is left to the base.
            const int i = k - Qt::Key_F5;
            // With five tabs, F10 gives 5 and has no tab to show, so the base gets the key.
            if (i >= pestanas_.tabs()->count())
                return Forma_documento::eventFilter(objeto, evento);
            // The key of a disabled tab changes nothing but is still consumed, so it does not set
            // off another action.
            if (pestanas_.tabs()->isTabEnabled(i))
                pestanas_.tabs()->setCurrentIndex(i);
            return true;
        }
    }
    return Forma_documento::eventFilter(objeto, evento);
}
