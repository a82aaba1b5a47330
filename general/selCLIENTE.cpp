/*
 * Edits a customer with its child rows on seven tabs, on top of the catalogue form. A static
 * description declares the fields and four grids, and Controles_propios adds the remark, the
 * contacts and the devices through two helper objects. On saving, Valida_propios copies the whole
 * form into guardados_, Guarda_registro writes that copy, and Guarda shows the user where a
 * failure lies. The customer type decides whether the person tab or the company tab is open, and
 * tipoMostrado_ remembers the last accepted type so that a refused change can be undone.
 */
#include "selCLIENTE.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTextEdit>

#include "Campos_cliente.h"
#include "Formato_texto.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Manejo_Grid.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "ModeloLista.h"
#include "Servicios.h"
#include "Sesion.h"

namespace {
using Campo = Forma_catalogo::Campo;

// The order must match the tab constants of selCLIENTE, which serve both as indexes into this list
// and as indexes of the tab widget. Fields name their tab by its text, so renaming a tab here
// means changing those texts too.
const QStringList PESTANAS = {QStringLiteral("General"),       QStringLiteral("Categoría"),    QStringLiteral("Inf. Factura"),
                              QStringLiteral("Observaciones"), QStringLiteral("Inf. Persona"), QStringLiteral("Inf. Empresa"),
                              QStringLiteral("Desc.")};
const QString PERSONA_TABLA = QStringLiteral("GN_CLIENTE_PERSONA");

// Builds a required combo whose list expression is derived from the same items, so the list and
// the combo show the same texts.
Campo Combo(const char* columna, const char* etiqueta, const QStringList& elementos, const char* pestana, const char* titulo,
            int ancho)
{
    return {.columna = QString::fromLatin1(columna), .etiqueta = QString::fromUtf8(etiqueta), .tipo = Campo::Combo,
            .elementos = elementos, .requerido = true, .titulo = QString::fromUtf8(titulo), .ancho = ancho,
            .expresion = Expresion_elementos(QString::fromLatin1(columna), elementos), .pestana = QString::fromUtf8(pestana)};
}

// Fields kept in tables of their own (person data by default): written by the form, never by the record.
Campo Propio(Campo c, const QString& pestana = PESTANAS.at(selCLIENTE::PERSONA), const QString& tabla = PERSONA_TABLA)
{
    // The table name also serves as the filter when person data is read or cleared with
    // PERSONA_TABLA. TIPO_DISPOSITIVO passes "-" instead, which keeps it out of both and leaves
    // its value to the device helper.
    c.pestana = pestana;
    c.tabla = tabla;
    c.seGuarda = false;
    return c;
}

// A grid of the customer's rows in a child table, keyed by its first column, read by the template
// and written by the customer's save: a stored row goes at once, after the question.
Detalle_grid::Descripcion Grid_cliente(const char* tabla, const char* seccion, QList<ColumnaDetalle> columnas,
                                      const char* pregunta, const QStringList& columnasTabla = {})
{
    // Names are matched to columns by position, and value(i) gives an empty name past the end of
    // the list. The N.I.T. grid, for example, pairs its three columns with NIT_CLIENTE,
    // NOMBRE_FACTURA and DIRECCION_FACTURA. Datos() looks cells up by these names, so a change
    // here must be made there too.
    for (int i = 0; i < columnas.size(); ++i)
        columnas[i].columna = columnasTabla.value(i);
    // A grid declared without table columns gets no key.
    if (!columnas.isEmpty() && !columnasTabla.isEmpty())
        columnas[0].llave = true;
    // With guarda false the template leaves these rows alone when saving; they reach the tables
    // through Datos() and Graba_pasos_cliente.
    return {.tabla = QLatin1String(tabla), .seccion = QLatin1String(seccion), .columnas = std::move(columnas),
            .pregunta = QString::fromUtf8(pregunta), .tabMueve = false,
            .encabezadosFila = false, .alFrente = true, .guarda = false};
}

// Places a grid on a tab. The salespeople grid is the one that passes alLado as true.
Detalle_grid::Descripcion En_pestana(Detalle_grid::Descripcion d, int pestana, const char* nombre, const char* titulo,
                                     bool alLado = false)
{
    d.pestana = PESTANAS.at(pestana);
    d.nombre = QLatin1String(nombre);
    d.titulo = QString::fromUtf8(titulo);
    d.alLado = alLado;
    return d;
}

Forma_catalogo::Descripcion Descripcion_CLIENTE()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Clientes");
    d.tabla = QStringLiteral("GN_CLIENTE");
    d.pestanas = QStringLiteral("TABS");
    d.anchoMarco = 9000;
    d.botones = {{QStringLiteral("(&b) Correo"), QStringLiteral("Correo"), QString()},
                 {QStringLiteral("Pág&ina"), QStringLiteral("Pagina"), QString()}};
    // The boxes for class, currency, price level and payment condition come ready made; the loop
    // below adds what the list needs.
    QList<Campo> cajas = Cajas_codigo_cliente(QString(), QStringLiteral("Categoría"), QString(), 0);
    const char* titulos[] = {"Clase", "Moneda", "N. Precio", "Condición pago"};
    const int anchos[] = {615, 764, 840, 1319};
    // titulos and anchos hold four entries each and are indexed by box, so Cajas_codigo_cliente
    // must return at most four boxes, in that same order.
    for (int i = 0; i < cajas.size(); ++i) {
        cajas[i].titulo = QString::fromUtf8(titulos[i]);
        cajas[i].ancho = anchos[i];
        // A box on CODIGO_MONEDA, for example, is listed as RTrim(CODIGO_MONEDA), without trailing
        // spaces.
        cajas[i].expresion = QStringLiteral("RTrim(") + cajas.at(i).columna + QLatin1Char(')');
    }
    // The 22 list columns in their order; the state is declared here to keep its place.
    d.campos = {
        {.columna = "CODIGO_CLIENTE", .etiqueta = "Código :", .tipo = Campo::Numero, .largo = 10, .requerido = true,
         .titulo = "Código", .ancho = 1000, .pestana = "General"},
        {.columna = "NOMBRE_CLIENTE", .etiqueta = "Nombre :", .tipo = Campo::Multilinea, .largo = 80, .requerido = true,
         .titulo = "Nombre", .ancho = 5000, .pestana = "General"},
        {.columna = "NOMBRE_CORTO_CLIENTE", .etiqueta = "Nombre corto :", .largo = 20, .titulo = "Nombre corto", .ancho = 2000,
         .pestana = "General"},
        {.columna = "TELEFONO_CLIENTE", .etiqueta = "Teléfono :", .largo = 30, .titulo = "Teléfono", .ancho = 2100,
         .pestana = "General"},
        {.columna = "FAX_CLIENTE", .etiqueta = "Fax :", .largo = 30, .titulo = "Fax", .ancho = 1905, .pestana = "General"},
        {.columna = "DIRECCION_CLIENTE", .etiqueta = "Dirección :", .largo = 80, .titulo = "Dirección", .ancho = 6000,
         .pestana = "General"},
        {.columna = "EMAIL_CLIENTE", .etiqueta = "Correo electrónico :", .largo = 80, .titulo = "Correo electrónico",
         .ancho = 3000, .pestana = "General"},
        {.columna = "WEBSITE_CLIENTE", .etiqueta = "Página internet :", .largo = 80, .titulo = "Página internet",
         .ancho = 3000, .pestana = "General"},
        {.columna = "FECHA_INICIO_RELACION", .etiqueta = "Inicio relación :", .tipo = Campo::Fecha, .requerido = true,
         .titulo = "Inicio relación", .ancho = 1200, .expresion = "FECHA_INICIO_RELACION::date", .pestana = "General"},
        {.columna = "LIMITE_CREDITO_CLIENTE", .etiqueta = "Límite crédito :", .tipo = Campo::Numero, .largo = 17,
         .decimales = 2, .requerido = true, .titulo = "Límite crédito", .ancho = 1425, .alineacion = 1, .pestana = "General"},
        {.columna = "SALDO_CLIENTE", .etiqueta = "Saldo :", .tipo = Campo::Numero, .largo = 17, .decimales = 2,
         .soloLectura = true, .seGuarda = false, .titulo = "Saldo", .ancho = 1425, .alineacion = 1,
         .edicion = Edicion::Nunca, .pestana = "General"},
        Combo("EXENTO_IVA", "Exento IVA :", Items_cliente::SiNo(), "Inf. Factura", "Exento", 705),
        Combo("IVA_EN_PRECIO", "IVA en precio :", Items_cliente::SiNo(), "Inf. Factura", "Iva en precio", 1245),
        Combo("UBICACION_CLIENTE", "Ubicación :", Items_cliente::Ubicacion(), "Categoría", "Ubicación", 1230),
        Combo("TIPO_CLIENTE", "Tipo :", Items_cliente::Tipo(), "Categoría", "Tipo", 1635),
        {.columna = "DESCUENTO_CLIENTE", .etiqueta = "General :       % ", .tipo = Campo::Numero, .largo = 3,
         .decimales = 3, .requerido = true, .titulo = "Descuento", .ancho = 959, .alineacion = 1, .pestana = "Desc.",
         .porcentaje = true},
    };
    // These appends continue the list order: sixteen columns stand above, the four boxes make
    // twenty, and the cheque flag and the state complete the 22. The person fields that follow
    // have no titulo.
    d.campos << cajas;
    d.campos << Combo("PAGA_EN_CHEQUES", "Maneja cheque :", Items_cliente::SiNo(), "Inf. Factura", "Maneja cheques", 1400);
    Campo estado = Combo("ESTADO_CLIENTE", "Estado :", {QStringLiteral("A: Activo"), QStringLiteral("I: Inactivo")}, "General",
                         "Estado", 1094);
    // A new customer starts active, and the state can be edited in Modificar.
    estado.edicion = Edicion::Modificar;
    estado.inicial = QStringLiteral("A");
    d.campos << estado;
    // Required only for a person, checked by the form.
    d.campos << Propio({.columna = "GENERO_PERSONA", .etiqueta = "Género :", .tipo = Campo::Combo, .elementos = Items_cliente::Genero()})
             << Propio({.columna = "ESTADO_CIVIL", .etiqueta = "Estado civil :", .tipo = Campo::Combo,
                        .elementos = Items_cliente::Estado_civil()})
             << Propio({.columna = "FECHA_NACIMIENTO", .etiqueta = "Fecha nacimiento :", .tipo = Campo::Fecha})
             << Propio({.columna = "FECHA_ANIVERSARIO", .etiqueta = "Fecha aniversario :", .tipo = Campo::Fecha})
             << Propio({.columna = "NOMBRE_ESPOSO", .etiqueta = "Nombre esposo(a) :", .largo = 80})
             << Propio({.columna = "TIPO_DISPOSITIVO", .etiqueta = "Tipo dispositivo :", .tipo = Campo::Combo,
                        .elementos = {QStringLiteral("B: Tarjeta de cliente especial"),
                                      QStringLiteral("H: Huella dactilar de cliente especial")},
                        .edicion = Edicion::Siempre, .inicial = "B"},
                       PESTANAS.at(selCLIENTE::DESCUENTO), QStringLiteral("-"));
    // Kept in a variable because its key column needs two settings that Grid_cliente does not
    // offer.
    Detalle_grid::Descripcion nits =
        Grid_cliente("GN_CLIENTE_NIT", "-NIT", {Columna_detalle("N.I.T.", "7.75", "T", "25"), Columna_detalle("Nombre Factura", "29.125", "T", "80"),
                                                Columna_detalle("Dirección Factura", "37", "T", "80")},
                     "Está seguro de eliminar el N.I.T.: %1?", {"NIT_CLIENTE", "NOMBRE_FACTURA", "DIRECCION_FACTURA"});
    nits.columnas[0].mayusculas = true;
    // Trailing spaces are dropped on reading, and Datos() trims the N.I.T. again on saving, so
    // both sides handle the same key.
    nits.columnas[0].expresion = QStringLiteral("RTrim(NIT_CLIENTE)");
    // The position in this list is used as a number elsewhere: Datos() reads 0 as N.I.T., 1 as
    // payment days, 2 as salespeople and 3 as dates, and Refresca_propios uses 2. Keep the order,
    // or change those places with it.
    d.detalles = {
        En_pestana(nits, selCLIENTE::FACTURA, "NIT_CLIENTE", "N.I.T. disponibles :"),
        En_pestana(Grid_cliente("GN_CLIENTE_DIA_PAGO", "-DIAS",
                                {Columna_detalle("Día de pago", "10.75", "C", "15", "",
                                                 {QStringLiteral("0: Domingo"), QStringLiteral("1: Lunes"), QStringLiteral("2: Martes"),
                                                  QStringLiteral("3: Miércoles"), QStringLiteral("4: Jueves"),
                                                  QStringLiteral("5: Viernes"), QStringLiteral("6: Sabado")}),
                                 Columna_detalle("Hora inicial", "13", "H", "5"), Columna_detalle("Hora final", "13", "H", "5")},
                                "Está seguro de eliminar el día de pago: %1?", {"DIA_DE_PAGO", "HORA_INICIO", "HORA_FINAL"}),
                   selCLIENTE::FACTURA, "DIAS", "Días de pago :"),
        En_pestana(Grid_cliente("GN_CLIENTE_VENDEDOR", "-VEND", {Columna_detalle("Vendedor", "37", "C", "86")},
                                "Está seguro de eliminar el vendedor: %1?", {"CODIGO_VENDEDOR"}),
                   selCLIENTE::FACTURA, "VENDEDORES", "Vendedores exclusivos :", true),
        En_pestana(Grid_cliente("GN_CLIENTE_FECHA", "-FECHAS",
                                {Columna_detalle("Fecha", "8.6", "F", "10"),
                                 Columna_detalle("Evento", "17", "C", "20", "",
                                                 {QStringLiteral("H: Cumpleaños hijo"), QStringLiteral("E: Cumpleaños esposo"),
                                                  QStringLiteral("F: Cumpleaños familiar"), QStringLiteral("O: Otro")}),
                                 Columna_detalle("Motivo", "37", "T", "100")},
                                "Está seguro de eliminar la fecha: %1?", {"FECHA_ESPECIAL", "TIPO_EVENTO", "MOTIVO_ESPECIAL"}),
                   selCLIENTE::PERSONA, "FECHAS", "Fechas importantes :"),
    };
    return d;
}

} // namespace

// Hands over the complete tab list. No field or grid of the description names the Observaciones or
// Inf. Empresa tab; Controles_propios fills them.
selCLIENTE::selCLIENTE(QWidget* padre) : Forma_catalogo(QStringLiteral("selCLIENTE"), Descripcion_CLIENTE(), padre)
{
    campos()->ponPestanas(PESTANAS);
}

// --- Layout --------------------------------------------------------------------------------------

void selCLIENTE::Controles_propios(QGridLayout*)
{
    Campos_forma* c = campos();
    OBSERVACION_CLIENTE = new QTextEdit;
    OBSERVACION_CLIENTE->setObjectName(QStringLiteral("OBSERVACION_CLIENTE"));
    // With this policy Qt emits customContextMenuRequested instead of opening the editor's
    // standard menu. The handler opens the format dialog when the remark can be edited.
    OBSERVACION_CLIENTE->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(OBSERVACION_CLIENTE, &QWidget::customContextMenuRequested, this, [this] {
        if (!OBSERVACION_CLIENTE->isReadOnly())
            Formato_texto(OBSERVACION_CLIENTE, true);
    });
    c->agrega(PESTANAS.at(OBSERVACIONES), OBSERVACION_CLIENTE, 1, QStringLiteral("Observaciones"));
    contactos_ = new Contactos_cliente(c, PESTANAS.at(EMPRESA), objectName(), this);
    // The helpers get functions rather than values, so they ask for the company and code at the
    // moment of use and follow a change of customer.
    contactos_->empresa = [this] { return Empresa(); };
    contactos_->cliente = [this] { return Codigo(); };
    // From here on the template handles the contacts grid along with the declared ones. The device
    // grids are not handed over, which is why Habilita_propios locks them itself.
    Agrega_detalle(contactos_->detalle());
    // The device panel beside the general discount, then the devices of the kind chosen.
    dispositivos_ = new Dispositivos_cliente(c, PESTANAS.at(DESCUENTO), objectName(), this);
    dispositivos_->empresa = [this] { return Empresa(); };
    dispositivos_->cliente = [this] { return Codigo(); };
    dispositivos_->modo = [this] { return modo(); };
    // A change in the devices shows the discounts again from the general one, and a failure found
    // by the helper is located in the same way as one from the save.
    dispositivos_->cambiaron = [this] { Descuentos(); };
    dispositivos_->ubica = [this](const FalloCliente& f) { Ubica_fallo(f); };

    // activated is emitted when the user picks an item, not when code sets the combo. Loading a
    // customer or restoring a type therefore does not reach Tipo_cambiado, which can delete stored
    // rows.
    connect(tipoDispositivo(), &QComboBox::activated, this, [this] { Dispositivo_cambiado(); });
    connect(qobject_cast<QComboBox*>(control(QStringLiteral("TIPO_CLIENTE"))), &QComboBox::activated, this, [this] { Tipo_cambiado(); });
    // This signal does the light work: it opens the right tab or shows the typed discount. Rows
    // are never removed from here.
    connect(campos(), &Campos_forma::cambiado, this, [this](const QString& nombre) {
        if (nombre == QLatin1String("TIPO_CLIENTE"))
            Ofrece_pestanas();
        else if (nombre == QLatin1String("DESCUENTO_CLIENTE"))
            dispositivos_->descuentos(texto(QStringLiteral("DESCUENTO_CLIENTE")), false);
    });
    c->ponEnlace(QStringLiteral("EMAIL_CLIENTE"), QStringLiteral("Utilice DblClick para enviar correo electrónico a la dirección ingresada"),
                 [this] { Correo_cliente(); });
    c->ponEnlace(QStringLiteral("WEBSITE_CLIENTE"), QStringLiteral("Utilice DblClick para navegar a la página ingresada"),
                 [this] { Pagina(); });
    // Multiples_correos reads these ticks to know which customers to write to.
    lista()->modelo()->ponCasillas(true);
    connect(pestanas(), &QTabWidget::currentChanged, this, [this] { Visualiza(); });
}

void selCLIENTE::Visualiza()
{
    // The note under the tabs: the remark's right click on its tab, the grids' rule on the others;
    // only while adding or modifying, from the billing tab on.
    QLabel* n = nota();
    // There may be no note, and then there is nothing to update.
    if (!n)
        return;
    // The template's own text is saved before the first overwrite. Otherwise it would be lost
    // after a visit to the remark tab and could not be put back.
    if (notaGrids_.isEmpty())
        notaGrids_ = n->text();
    const int tab = pestanas()->currentIndex();
    n->setText(tab == OBSERVACIONES ? QStringLiteral("** Click derecho = Cambio de font") : notaGrids_);
    n->setVisible(tab >= FACTURA && (modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR));
}

// The combos of the payment days and the dates have fixed items in the description, so the
// salespeople are the one list read here. Any other grid passes through unchanged.
void selCLIENTE::Listas_grid(Detalle_grid& detalle)
{
    // The company's active salespeople, read again after a change of company.
    if (detalle.grid() == vendedores())
        Lista_columna(vendedores(), detalle.columna(QStringLiteral("CODIGO_VENDEDOR")), Vendedores_activos(Empresa()));
}

// --- Modes ---------------------------------------------------------------------------------------

void selCLIENTE::Habilita_propios(int modo)
{
    // Read-only rather than disabled, so a long remark can still be scrolled and copied while
    // consulting.
    OBSERVACION_CLIENTE->setReadOnly(modo != MODO_AGREGAR && modo != MODO_MODIFICAR);
    for (Detalle_grid* d : dispositivos_->detalles())
        d->bloquea(modo);
    // The tabs are set again after the mode change, then the note, whose visibility depends on the
    // mode and the current tab.
    Ofrece_pestanas();
    Visualiza();
}

// Exactly one of the two tabs is enabled, judged by the code "I" of the type combo. It does not
// clear the closed tab; Tipo_cambiado does that when the user changes the type.
void selCLIENTE::Ofrece_pestanas()
{
    // Tab 4 for a person, tab 5 for the other types (also with no type chosen).
    const bool persona = campos()->valor(QStringLiteral("TIPO_CLIENTE")) == QLatin1String("I");
    pestanas()->setTabEnabled(PERSONA, persona);
    pestanas()->setTabEnabled(EMPRESA, !persona);
}

// Prepares the form for a new customer: suggested code, company defaults, empty remark and
// devices. The defaults go in before tipoMostrado_ is taken, because they may set the type.
void selCLIENTE::Limpia_propios()
{
    // While this is set, Tipo_cambiado returns at once, so filling the form is not taken for a
    // change made by the user.
    cambiando_ = true;
    // Once the codes have run out, later clearings skip the query and the message, and no code is
    // suggested.
    if (!agotado_) {
        const SugerenciaCodigo s = Sugiere_codigo(Maximo_codigo_cliente(Empresa()));
        if (s.agotado) {
            agotado_ = true;
            Pon_etiqueta_forma(this, QStringLiteral("*"));
            Mensaje_error(Mensaje_codigo_agotado());
        }
        ponTexto(QStringLiteral("CODIGO_CLIENTE"), s.codigo);
    }
    // The company's defaults for a new customer.
    campos()->ponValor(QStringLiteral("FECHA_INICIO_RELACION"), QDate::currentDate().toString(Qt::ISODate));
    for (const auto& [columna, valor] : Valores_omision(Omision_Cliente()))
        campos()->ponValor(columna, valor);
    OBSERVACION_CLIENTE->clear();
    dispositivos_->limpia();
    // The combo follows the kind the helper holds after clearing, so both agree.
    campos()->ponValor(QStringLiteral("TIPO_DISPOSITIVO"), dispositivos_->tipo());
    dispositivos_->descuentos(QStringLiteral("0"), false);
    // Tipo_cambiado compares against this value. Without it, the next change would be measured
    // against the type of the customer shown before.
    tipoMostrado_ = campos()->valor(QStringLiteral("TIPO_CLIENTE"));
    Ofrece_pestanas();
    pestanas()->setCurrentIndex(GENERAL);
    cambiando_ = false;
}

// --- Reading -------------------------------------------------------------------------------------

void selCLIENTE::Muestra_propios()
{
    // Guards the load in the same way as the clearing: the type set here is the stored one, not a
    // new choice.
    cambiando_ = true;
    const QString e = Empresa(), c = Codigo();
    // A stored remark that is not rich text shows as plain text.
    const QString obs = Lee_observacion(e, c);
    if (Qt::mightBeRichText(obs))
        OBSERVACION_CLIENTE->setHtml(obs);
    else
        OBSERVACION_CLIENTE->setPlainText(obs);
    // A customer without a person row, or a failed read, must not keep the person data of the
    // customer shown before.
    if (campos()->lee(PERSONA_TABLA, Llave_encabezado(), PERSONA_TABLA) != Campos_forma::Lectura::Leida)
        campos()->limpia(true, PERSONA_TABLA);
    contactos_->lee();
    tipoMostrado_ = campos()->valor(QStringLiteral("TIPO_CLIENTE"));
    Ofrece_pestanas();
    // The helper is told about the stored devices before it shows those of the chosen kind.
    dispositivos_->guardadas();
    dispositivos_->muestra(campos()->valor(QStringLiteral("TIPO_DISPOSITIVO")));
    cambiando_ = false;
    // Comes last, because the discounts depend on the general discount and the devices loaded
    // above.
    Descuentos();
}

void selCLIENTE::Descuentos()
{
    dispositivos_->descuentos(texto(QStringLiteral("DESCUENTO_CLIENTE")));
}

// --- Type and device kind --------------------------------------------------------------------------

void selCLIENTE::Tipo_cambiado()
{
    if (cambiando_)
        return;
    const QString nuevo = campos()->valor(QStringLiteral("TIPO_CLIENTE"));
    const QString anterior = tipoMostrado_;
    // Only a stored customer being modified loses rows; while adding only the form changes.
    const bool sigue = nuevo == anterior || modo() != MODO_MODIFICAR || Codigo().isEmpty()
                       || Cambia_tipo_cliente(Empresa(), Codigo(), nuevo);
    // Leaving person, for example from "I" to another type, empties the person fields and the
    // important dates. Becoming a person takes the other branch and empties the contacts. Neither
    // happens when the change was refused.
    if (sigue && nuevo != anterior && nuevo != QLatin1String("I")) {
        campos()->limpia(true, PERSONA_TABLA);
        Limpia_grid(fechas());
    } else if (sigue && nuevo != anterior) {
        Limpia_grid(contactos());
    }
    // The combo is put back under the guard, so the correction does not count as another change.
    cambiando_ = true;
    if (sigue)
        tipoMostrado_ = nuevo;
    else
        campos()->ponValor(QStringLiteral("TIPO_CLIENTE"), anterior);
    cambiando_ = false;
    Ofrece_pestanas();
}

// The helper decides which kind applies. The combo is then set to the kind it reports, so the two
// agree whether or not it took the new one.
void selCLIENTE::Dispositivo_cambiado()
{
    dispositivos_->cambia(campos()->valor(QStringLiteral("TIPO_DISPOSITIVO")));
    campos()->ponValor(QStringLiteral("TIPO_DISPOSITIVO"), dispositivos_->tipo());
}

// --- Save ----------------------------------------------------------------------------------------

DatosCliente selCLIENTE::Datos() const
{
    // Takes a full copy of the form, so validation and saving work on the same values. Person
    // data, contacts and devices are copied whatever the customer type.
    DatosCliente d;
    Cliente& c = d.cliente;
    auto v = [this](const char* n) { return campos()->valor(QLatin1String(n)); };
    // Dates are parsed from the displayed text in the user's format; an empty or unreadable text
    // gives an invalid QDate.
    const auto fecha = [this](const char* n) { return QDate::fromString(texto(QLatin1String(n)), Formato_fecha_usuario()); };
    // The thousands separators are removed from the credit limit and the discount: "12,500.00"
    // becomes "12500.00".
    c = {.empresa = Empresa(), .codigo = Codigo(), .nombre = v("NOMBRE_CLIENTE"), .nombreCorto = v("NOMBRE_CORTO_CLIENTE"),
         .telefono = v("TELEFONO_CLIENTE"), .fax = v("FAX_CLIENTE"), .direccion = v("DIRECCION_CLIENTE"), .email = v("EMAIL_CLIENTE"),
         .website = v("WEBSITE_CLIENTE"), .inicioRelacion = fecha("FECHA_INICIO_RELACION"),
         .limiteCredito = v("LIMITE_CREDITO_CLIENTE").remove(QLatin1Char(',')), .exento = v("EXENTO_IVA"),
         .ivaEnPrecio = v("IVA_EN_PRECIO"), .ubicacion = v("UBICACION_CLIENTE"), .tipo = v("TIPO_CLIENTE"),
         .descuento = v("DESCUENTO_CLIENTE").remove(QLatin1Char(',')), .clase = v("CODIGO_CLASE"), .moneda = v("CODIGO_MONEDA"),
         .nivelPrecio = v("CODIGO_NIVEL_PRECIO"), .condicion = v("CODIGO_CONDICION"), .pagaCheques = v("PAGA_EN_CHEQUES"),
         .estado = v("ESTADO_CLIENTE")};
    // toHtml() returns markup even for an empty document, so emptiness is judged by the plain
    // text. A remark made of blanks is stored as empty.
    d.observacion = OBSERVACION_CLIENTE->toPlainText().trimmed().isEmpty() ? QString() : OBSERVACION_CLIENTE->toHtml();
    // The rows that are not blank, codes cut at ":"; each grid's cells by their table columns.
    const auto filas = [](const Detalle_grid* g, auto agrega) {
        // Grid rows count from 1, and each record keeps its row number f. With rows 1 and 3 filled
        // and row 2 blank, the second record carries 3, which lets Ubica_fallo go to the right
        // row.
        for (int f = 1; f <= g->grid()->filas(); ++f)
            if (!Fila_vacia(g->grid(), f, true, 0, 0))
                agrega([g, f](const char* columna) { return g->texto(QLatin1String(columna), f); }, f);
    };
    // Codigo_item cuts the combo texts of the grids to their code, so "1: Lunes" is kept as "1".
    // The N.I.T. is typed text and is just trimmed.
    filas(detalle(0), [&](auto celda, int f) {
        d.nits << NitCliente{celda("NIT_CLIENTE").trimmed(), celda("NOMBRE_FACTURA"), celda("DIRECCION_FACTURA"), f};
    });
    filas(detalle(1), [&](auto celda, int f) {
        d.dias << DiaPago{Codigo_item(celda("DIA_DE_PAGO")), celda("HORA_INICIO").trimmed(), celda("HORA_FINAL").trimmed(), f};
    });
    filas(detalle(2), [&](auto celda, int f) { d.vendedores << VendedorCliente{Codigo_item(celda("CODIGO_VENDEDOR")), f}; });
    filas(detalle(3), [&](auto celda, int f) {
        d.fechas << FechaEspecial{celda("FECHA_ESPECIAL").trimmed(), Codigo_item(celda("TIPO_EVENTO")), celda("MOTIVO_ESPECIAL"), f};
    });
    d.persona = {v("GENERO_PERSONA"), v("ESTADO_CIVIL"), fecha("FECHA_NACIMIENTO"), fecha("FECHA_ANIVERSARIO"), v("NOMBRE_ESPOSO")};
    d.contactos = contactos_->filas();
    d.dispositivos = dispositivos_->filas();
    return d;
}

// Takes the user to the place of a failure: a named control, or a cell of a grid on its tab. It is
// also called with an empty result and then does nothing.
void selCLIENTE::Ubica_fallo(const FalloCliente& f)
{
    if (f.grid == GridCliente::Campo) {
        if (f.campo.isEmpty())
            return;
        // The tab is opened first, so that the focus does not land on a page the user cannot see.
        pestanas()->setCurrentIndex(CATEGORIA);
        if (QWidget* w = control(f.campo))
            w->setFocus();
        return;
    }
    // Indexed by the numeric value of GridCliente, so the order must follow that enumeration: the
    // payment days, for example, are entry 3. The two leading entries have no grid.
    const QList<QPair<Grid*, int>> grids = {{nullptr, 0},         {nullptr, 0},          {nits(), FACTURA},
                                            {dias(), FACTURA},    {vendedores(), FACTURA}, {fechas(), PERSONA},
                                            {contactos(), EMPRESA}, {dispositivos(), DESCUENTO}};
    // value() gives a null grid for an index outside the list, and the test below then leaves the
    // form as it is.
    const auto [g, pestana] = grids.value(int(f.grid));
    if (!g)
        return;
    pestanas()->setCurrentIndex(pestana);
    // A failure without a column, given as 0, goes to the first one.
    Ubica_celda(g, f.fila, qMax(1, f.columna));
}

bool selCLIENTE::Valida_propios()
{
    // Taken before the mode is tested, because a deletion also passes guardados_ to
    // Graba_pasos_cliente.
    guardados_ = Datos();
    if (modo() == MODO_ELIMINAR)
        return true;
    // Gender and marital status are declared without requerido, since they apply to type "I"
    // alone. The first empty one stops the save, with its tab opened and the focus on it.
    if (guardados_.cliente.tipo == QLatin1String("I"))
        for (const char* n : {"GENERO_PERSONA", "ESTADO_CIVIL"})
            if (campos()->valor(QLatin1String(n)).isEmpty()) {
                QApplication::beep();
                pestanas()->setCurrentIndex(PERSONA);
                control(QLatin1String(n))->setFocus();
                return false;
            }
    // The second argument tells the check whether the customer is a person.
    const FalloCliente f = Valida_cliente(guardados_, guardados_.cliente.tipo == QLatin1String("I"));
    Ubica_fallo(f);
    return f.ok();
}

bool selCLIENTE::Guarda_registro()
{
    // The customer with all its child rows, inside the template's transaction.
    fallo_ = Graba_pasos_cliente(guardados_, modo());
    return fallo_.ok();
}

bool selCLIENTE::Guarda()
{
    // Without this reset, a save that stops before Guarda_registro would send the user to the
    // place of an earlier failure.
    fallo_ = FalloCliente();
    if (Forma_catalogo::Guarda()) {
        // After a successful save the devices on the form are the stored ones, so the helper is
        // told as it is after a load.
        dispositivos_->guardadas();
        return true;
    }
    // The failure is located after the template's save has returned, not inside Guarda_registro,
    // which runs within the transaction.
    Ubica_fallo(fallo_);
    return false;
}

void selCLIENTE::Al_cargar()
{
    // The company's defaults for new customers, in place before the first clearing uses them.
    Carga_Omision_Cliente();
    Forma_catalogo::Al_cargar();
}

void selCLIENTE::Refresca_propios()
{
    // Another company: its salespeople and its defaults.
    Listas_grid(*detalle(2));
    // The next clearing for a new customer takes these values through Omision_Cliente().
    Carga_Omision_Cliente();
}

// --- Mail and web page ---------------------------------------------------------------------------

void selCLIENTE::botonPropio(const QString& clave)
{
    // The keys are the second texts of d.botones in the description.
    if (clave == QLatin1String("Correo"))
        Multiples_correos();
    else if (clave == QLatin1String("Pagina"))
        Pagina();
}

void selCLIENTE::Multiples_correos()
{
    QList<QPair<QString, QString>> marcados;
    // List rows count from 1 and model rows from 0, hence f - 1. Columns 2 and 7 are the name and
    // the e-mail by their place in d.campos, so inserting a field before them shifts these
    // numbers. A ticked customer without an address is included with an empty one.
    for (int f = 1; f <= lista()->cuenta(); ++f)
        if (lista()->modelo()->marcada(f - 1))
            marcados << qMakePair(lista()->texto(f, 2).trimmed(), lista()->texto(f, 7).trimmed());
    Correo_marcados(marcados);
}

// Serves both the button and the double click on the field, and takes the address as it stands on
// the form, saved or not.
void selCLIENTE::Pagina()
{
    Abre_pagina(texto(QStringLiteral("WEBSITE_CLIENTE")));
}

void selCLIENTE::Correo_cliente()
{
    const QString correo = texto(QStringLiteral("EMAIL_CLIENTE")).trimmed();
    // An empty field gives an empty list, not a list with one empty address, and the message for
    // that case goes along.
    Abre_correo(correo.isEmpty() ? QStringList() : QStringList{correo}, Mensaje_correo_vacio());
}
