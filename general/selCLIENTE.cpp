#include "selCLIENTE.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTabWidget>
#include <QTextEdit>
#include <tuple>

#include "Campos_cliente.h"
#include "Formato_texto.h"
#include "Grid.h"
#include "Interaccion.h"
#include "ListaRegistros.h"
#include "Literales_SQL.h"
#include "Manejo_Grid.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "ModeloLista.h"
#include "Numeros.h"
#include "Servicios.h"
#include "Sesion.h"

namespace {
using Campo = Forma_catalogo::Campo;

const QStringList PESTANAS = {QStringLiteral("General"),       QStringLiteral("Categoría"),    QStringLiteral("Inf. Factura"),
                              QStringLiteral("Observaciones"), QStringLiteral("Inf. Persona"), QStringLiteral("Inf. Empresa"),
                              QStringLiteral("Desc.")};

QString Caso(const char* columna, const QStringList& elementos)
{
    // "Case X When 'S' Then 'S: Si' ... End": the list shows the item of the stored letter.
    QString texto = QStringLiteral("Case ") + QLatin1String(columna);
    for (const QString& e : elementos)
        texto += QStringLiteral(" When '") + e.section(QLatin1Char(':'), 0, 0) + QStringLiteral("' Then '") + e + QLatin1Char('\'');
    return texto + QStringLiteral(" End");
}

Campo Combo(const char* columna, const char* etiqueta, const QStringList& elementos, const char* pestana, const char* titulo,
            int ancho)
{
    return {.columna = QString::fromLatin1(columna), .etiqueta = QString::fromUtf8(etiqueta), .tipo = Campo::Combo,
            .elementos = elementos, .requerido = true, .titulo = QString::fromUtf8(titulo), .ancho = ancho,
            .expresion = Caso(columna, elementos), .pestana = QString::fromUtf8(pestana)};
}

Campo Persona_campo(Campo c)
{
    // Person data live in their own table: read and written by the form, never by the record.
    c.pestana = QStringLiteral("Inf. Persona");
    c.seLee = false;
    c.seGuarda = false;
    return c;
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
    QList<Campo> cajas = Cajas_codigo_cliente(QString(), QStringLiteral("Categoría"), QString(), 0);
    const char* titulos[] = {"Clase", "Moneda", "N. Precio", "Condicion pago"};
    const int anchos[] = {615, 764, 840, 1319};
    for (int i = 0; i < cajas.size(); ++i) {
        cajas[i].titulo = QString::fromUtf8(titulos[i]);
        cajas[i].ancho = anchos[i];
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
    d.campos << cajas;
    d.campos << Combo("PAGA_EN_CHEQUES", "Maneja cheque :", Items_cliente::SiNo(), "Inf. Factura", "Maneja cheques", 1400);
    Campo estado = Combo("ESTADO_CLIENTE", "Estado :", {QStringLiteral("A: Activo"), QStringLiteral("I: Inactivo")}, "General",
                         "Estado", 1094);
    estado.edicion = Edicion::Modificar;
    estado.inicial = QStringLiteral("A");
    d.campos << estado;
    Campo genero = Combo("GENERO_PERSONA", "Género :", Items_cliente::Genero(), "", "", 0);
    Campo civil = Combo("ESTADO_CIVIL", "Estado civil :", Items_cliente::Estado_civil(), "", "", 0);
    for (Campo* c : {&genero, &civil}) {
        c->requerido = false;   // required only for a person, checked by the form
        c->titulo.clear();
        c->expresion.clear();
    }
    d.campos << Persona_campo(genero) << Persona_campo(civil)
             << Persona_campo({.columna = "FECHA_NACIMIENTO", .etiqueta = "Fecha nacimiento :", .tipo = Campo::Fecha})
             << Persona_campo({.columna = "FECHA_ANIVERSARIO", .etiqueta = "Fecha aniversario :", .tipo = Campo::Fecha})
             << Persona_campo({.columna = "NOMBRE_ESPOSO", .etiqueta = "Nombre esposo(a) :", .largo = 80});
    return d;
}

// A column whose cells show as a password's.
ColumnaDetalle Contrasena(ColumnaDetalle c)
{
    c.grid.contrasena = true;
    return c;
}

Detalle_grid::Descripcion Grid_cliente(const char* seccion, QList<ColumnaDetalle> columnas)
{
    return {.seccion = QLatin1String(seccion), .columnas = std::move(columnas), .mayusculas = QString(), .columnaNueva = 1,
            .tabMueve = false, .encabezadosFila = false, .alFrente = true};
}

QStringList Estados_dispositivo()
{
    return {QStringLiteral("A: Activo"), QStringLiteral("P: Pendiente")};
}

bool Vacia(const Grid* grid, int fila)
{
    for (int c = 1; c <= grid->columnas(); ++c)
        if (!grid->texto(c, fila).trimmed().isEmpty())
            return false;
    return true;
}
} // namespace

selCLIENTE::selCLIENTE(QWidget* padre) : Forma_catalogo(QStringLiteral("selCLIENTE"), Descripcion_CLIENTE(), padre)
{
    campos()->ponPestanas(PESTANAS);
}

selCLIENTE::~selCLIENTE()
{
    for (Detalle_grid* d : {detTarjetas_, detHuellas_})
        if (d)
            d->suelta();
}

QString selCLIENTE::Empresa() const
{
    return servicios().ID_EMPRESA();
}

QString selCLIENTE::Codigo() const
{
    return texto(QStringLiteral("CODIGO_CLIENTE")).trimmed().remove(QLatin1Char(','));
}

Grid* selCLIENTE::dispositivos() const
{
    return dispositivoMostrado_ == QLatin1String("H") ? HUELLAS : DISPOSITIVOS;
}

// --- Layout --------------------------------------------------------------------------------------

void selCLIENTE::Controles_propios(QGridLayout* capa)
{
    Q_UNUSED(capa);
    TABS = Forma_catalogo::pestanas();
    Campos_forma* c = campos();
    NIT_CLIENTE = c->agregaGrid(PESTANAS.at(FACTURA), QStringLiteral("NIT_CLIENTE"), QStringLiteral("N.I.T. disponibles :"));
    auto* fila = new QWidget;
    auto* filaCapa = new QHBoxLayout(fila);
    filaCapa->setContentsMargins(0, 0, 0, 0);
    for (const auto& [titulo, nombre, grid] : {std::tuple{"Días de pago :", "DIAS", &DIAS},
                                               std::tuple{"Vendedores exclusivos :", "VENDEDORES", &VENDEDORES}}) {
        auto* columna = new QVBoxLayout;
        *grid = new Grid(fila);
        (*grid)->setObjectName(QLatin1String(nombre));
        columna->addWidget(new QLabel(QString::fromUtf8(titulo)));
        columna->addWidget(*grid);
        filaCapa->addLayout(columna);
    }
    c->agrega(PESTANAS.at(FACTURA), fila);

    OBSERVACION_CLIENTE = new QTextEdit;
    OBSERVACION_CLIENTE->setObjectName(QStringLiteral("OBSERVACION_CLIENTE"));
    OBSERVACION_CLIENTE->setAcceptRichText(true);
    OBSERVACION_CLIENTE->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(OBSERVACION_CLIENTE, &QWidget::customContextMenuRequested, this, [this] {
        if (!OBSERVACION_CLIENTE->isReadOnly())
            Formato_texto(OBSERVACION_CLIENTE, true);
    });
    c->agrega(PESTANAS.at(OBSERVACIONES), OBSERVACION_CLIENTE, 1, QStringLiteral("Observaciones"));
    FECHAS = c->agregaGrid(PESTANAS.at(PERSONA), QStringLiteral("FECHAS"), QStringLiteral("Fechas importantes :"));
    CONTACTOS = c->agregaGrid(PESTANAS.at(EMPRESA), QStringLiteral("CONTACTOS"), QStringLiteral("Contactos en la empresa :"));
    // The tabs join the form only when its frame is laid out: the caption is found on its page.
    c->pagina(PESTANAS.at(EMPRESA))
        ->findChild<QLabel*>(QStringLiteral("lblCONTACTOS"))
        ->setToolTip(QStringLiteral("Click Derecho = prepara nuevo correo electrónico para contactos seleccionados."));
    CONTACTOS->viewport()->installEventFilter(this);

    auto* panel = new QWidget;
    auto* panelCapa = new QHBoxLayout(panel);
    panelCapa->setContentsMargins(0, 0, 0, 0);
    DESCUENTO_DISPOSITIVO = new QLabel(QStringLiteral("0.000"));
    DESCUENTO_DISPOSITIVO->setObjectName(QStringLiteral("DESCUENTO_DISPOSITIVO"));
    MAX_DESCUENTO = new QLabel(QStringLiteral("0.000"));
    MAX_DESCUENTO->setObjectName(QStringLiteral("MAX_DESCUENTO"));
    panelCapa->addWidget(new QLabel(QStringLiteral("(+)")));
    panelCapa->addWidget(new QLabel(QStringLiteral("Dispositivo :    %")));
    panelCapa->addWidget(DESCUENTO_DISPOSITIVO);
    panelCapa->addWidget(new QLabel(QStringLiteral(" =")));
    panelCapa->addWidget(new QLabel(QStringLiteral("Máximo en transacción :    %")));
    panelCapa->addWidget(MAX_DESCUENTO);
    panelCapa->addStretch(1);
    c->agrega(PESTANAS.at(DESCUENTO), panel, 0);
    auto* tipo = new QWidget;
    auto* tipoCapa = new QHBoxLayout(tipo);
    tipoCapa->setContentsMargins(0, 0, 0, 0);
    auto* lblTIPO = new QLabel(QStringLiteral("Tipo dispositivo :"));
    lblTIPO->setObjectName(QStringLiteral("lblTIPO_DISPOSITIVO"));
    TIPO_DISPOSITIVO = new QComboBox;
    TIPO_DISPOSITIVO->setObjectName(QStringLiteral("TIPO_DISPOSITIVO"));
    TIPO_DISPOSITIVO->addItems({QStringLiteral("B: Tarjeta de cliente especial"),
                                QStringLiteral("H: Huella dactilar de cliente especial")});
    tipoCapa->addWidget(lblTIPO);
    tipoCapa->addWidget(TIPO_DISPOSITIVO, 1);
    c->agrega(PESTANAS.at(DESCUENTO), tipo, 0);
    DISPOSITIVOS = c->agregaGrid(PESTANAS.at(DESCUENTO), QStringLiteral("DISPOSITIVOS"));
    HUELLAS = c->agregaGrid(PESTANAS.at(DESCUENTO), QStringLiteral("HUELLAS"));
    HUELLAS->hide();

    // The grids: each asks before a stored row goes (not while adding: then only the grid changes).
    auto crea_detalle = [this](Detalle_grid::Descripcion d, Grid* g, std::function<bool()> borra, bool propio = true) {
        auto* det = new Detalle_grid(std::move(d), g, objectName(), this);
        det->puedeBorrar = std::move(borra);
        if (propio) {
            Agrega_detalle(det);
            grids_ << det;
        }
        return det;
    };
    Detalle_grid::Descripcion nits = Grid_cliente("-NIT", {Columna_detalle("N.I.T.", "7.75", "T", "25"),
                                                             Columna_detalle("Nombre Factura", "29.125", "T", "80"),
                                                             Columna_detalle("Dirección Factura", "37", "T", "80")});
    nits.mayusculas = QStringLiteral("1,");
    crea_detalle(nits, NIT_CLIENTE, [this] {
        const QString clave = NIT_CLIENTE->texto(1, NIT_CLIENTE->filaActiva()).trimmed();
        return Borra_fila(NIT_CLIENTE, QStringLiteral("GN_CLIENTE_NIT"), QStringLiteral("NIT_CLIENTE"), Texto_SQL(clave),
                          QStringLiteral("Está seguro de eliminar el N.I.T.: %1?"));
    });
    crea_detalle(Grid_cliente("-DIAS", {Columna_detalle("Día de pago", "10.75", "C", "15", "",
                                            {QStringLiteral("0: Domingo"), QStringLiteral("1: Lunes"), QStringLiteral("2: Martes"),
                                             QStringLiteral("3: Miércoles"), QStringLiteral("4: Jueves"),
                                             QStringLiteral("5: Viernes"), QStringLiteral("6: Sabado")}),
                                        Columna_detalle("Hora inicial", "13", "H", "5"), Columna_detalle("Hora final", "13", "H", "5")}),
                 DIAS, [this] {
                     const QString dia = Codigo_item(DIAS->texto(1, DIAS->filaActiva()));
                     return Borra_fila(DIAS, QStringLiteral("GN_CLIENTE_DIA_PAGO"), QStringLiteral("DIA_DE_PAGO"),
                                       Numero_SQL(dia), QStringLiteral("Está seguro de eliminar el día de pago: %1?"));
                 });
    detVendedores_ = crea_detalle(Grid_cliente("-VEND", {Columna_detalle("Vendedor", "37", "C", "86")}), VENDEDORES, [this] {
        const QString v = Codigo_item(VENDEDORES->texto(1, VENDEDORES->filaActiva()));
        return Borra_fila(VENDEDORES, QStringLiteral("GN_CLIENTE_VENDEDOR"), QStringLiteral("CODIGO_VENDEDOR"), Texto_SQL(v),
                          QStringLiteral("Está seguro de eliminar el vendedor: %1?"));
    });
    crea_detalle(Grid_cliente("-FECHAS", {Columna_detalle("Fecha", "8.6", "F", "10"),
                                          Columna_detalle("Evento", "17", "C", "20", "",
                                              {QStringLiteral("H: Cumpleaños hijo"), QStringLiteral("E: Cumpleaños esposo"),
                                               QStringLiteral("F: Cumpleaños familiar"), QStringLiteral("O: Otro")}),
                                          Columna_detalle("Motivo", "37", "T", "100")}),
                 FECHAS, [this] {
                     const QString fecha = FECHAS->texto(1, FECHAS->filaActiva()).trimmed();
                     return Borra_fila(FECHAS, QStringLiteral("GN_CLIENTE_FECHA"), QStringLiteral("FECHA_ESPECIAL"),
                                       Texto_SQL(fecha, false, true), QStringLiteral("Está seguro de eliminar la fecha: %1?"));
                 });
    Detalle_grid::Descripcion contacto = Grid_cliente("-CONTACT", {Columna_detalle("Nombre", "21", "T", "80"),
                                                                   Columna_detalle("Teléfono", "13", "T", "30"),
                                                                   Columna_detalle("Fax", "13", "T", "30"),
                                                                   Columna_detalle("Dirección electrónica", "20", "T", "80"),
                                                                   Columna_detalle("Puesto", "20", "T", "80")});
    contacto.tabMueve = true;
    contacto.encabezadosFila = true;
    crea_detalle(contacto, CONTACTOS, [this] {
        const int n = CONTACTOS->filaActiva();
        if (n < 1 || Codigo().isEmpty() || !Existe_contacto(Empresa(), Codigo(), n))
            return true;
        if (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar el contacto: %1?").arg(n)) != RESPUESTA_SI)
            return false;
        return Elimina_contacto(Empresa(), Codigo(), n);
    });
    // The device grids keep no widths of their own ("-DISP" is read, never written).
    auto borra_dispositivo = [this] {
        Grid* g = dispositivos();
        const bool tarjeta = g == DISPOSITIVOS;
        const int f = g->filaActiva();
        const QString codigo = g->texto(tarjeta ? 1 : 3, f).trimmed();
        const QString porcentaje = Formato_numero(g->texto(tarjeta ? 2 : 4, f).trimmed(), QStringLiteral("##0.000"));
        const bool ok = Borra_fila(g, QStringLiteral("GN_CLIENTE_DESCUENTO"), QStringLiteral("CODIGO_DESCUENTO"),
                                   Texto_SQL(codigo),
                                   QStringLiteral("Está seguro de eliminar la dispositivo que otorga: ") + porcentaje
                                       + QStringLiteral(" de descuento?"));
        if (ok && modo() != MODO_AGREGAR)
            Descuentos();
        return ok;
    };
    Detalle_grid::Descripcion tarjetas = Grid_cliente("-DISP", {Contrasena(Columna_detalle("Identificador Tarjeta", "18.5", "T", "80")),
                                                                Columna_detalle("%", "4.875", "N", "3", "3"),
                                                                Columna_detalle("Estado", "9.25", "C", "5", "", Estados_dispositivo())});
    tarjetas.encabezadosFila = true;
    detTarjetas_ = crea_detalle(tarjetas, DISPOSITIVOS, borra_dispositivo, false);
    detHuellas_ = crea_detalle(
        Grid_cliente("-DISP", {Columna_detalle("Mano", "8.125", "C", "1", "", {"D: Derecha", "I: Izquierda"}),
                               Columna_detalle("Dedo", "8.375", "C", "1", "",
                                   {QStringLiteral("P: Pulgar"), QStringLiteral("I: Indice"), QStringLiteral("M: Medio"),
                                    QStringLiteral("A: Anular"), QStringLiteral("N: Meñique")}),
                               Contrasena(Columna_detalle("Huella", "5.875", "T", "80")), Columna_detalle("%", "4.875", "N", "3", "3"),
                               Columna_detalle("Estado", "9.25", "C", "5", "", Estados_dispositivo())}),
        HUELLAS, borra_dispositivo, false);
    for (Detalle_grid* d : grids_)
        d->define();
    Define_vendedores();
    detTarjetas_->define();
    detHuellas_->define();
    for (Grid* g : {DISPOSITIVOS, HUELLAS})
        connect(g, &Grid::cambio, this, [this] {
            if (!cambiando_)
                dispositivosCambiados_ = true;
        });

    connect(TIPO_DISPOSITIVO, &QComboBox::activated, this, [this] { Dispositivo_cambiado(); });
    if (auto* tipoCliente = qobject_cast<QComboBox*>(control(QStringLiteral("TIPO_CLIENTE"))))
        connect(tipoCliente, &QComboBox::activated, this, [this] { Tipo_cambiado(); });
    connect(campos(), &Campos_forma::cambiado, this, [this](const QString& nombre) {
        if (nombre == QLatin1String("TIPO_CLIENTE"))
            Ofrece_pestanas();
        else if (nombre == QLatin1String("DESCUENTO_CLIENTE")) {
            const CifrasDescuento c = Cifras_descuento(texto(QStringLiteral("DESCUENTO_CLIENTE")), descuentoDispositivo_);
            DESCUENTO_DISPOSITIVO->setText(c.dispositivo);
            MAX_DESCUENTO->setText(c.maximo);
        }
    });
    // The address boxes read as links; a double click (or a click on the mail's caption) opens them.
    for (const char* nombre : {"EMAIL_CLIENTE", "WEBSITE_CLIENTE"}) {
        const QString n = QLatin1String(nombre);
        for (QWidget* w : {control(n), static_cast<QWidget*>(findChild<QLabel*>(QStringLiteral("lbl") + n))}) {
            if (!w)
                continue;
            w->installEventFilter(this);
            w->setCursor(Qt::PointingHandCursor);
            w->setToolTip(n == QLatin1String("EMAIL_CLIENTE")
                              ? QStringLiteral("Utilice DblClick para enviar correo electrónico a la dirección ingresada")
                              : QStringLiteral("Utilice DblClick para navegar a la página ingresada"));
        }
        if (QWidget* caja = control(n))
            caja->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    }
    lista()->modelo()->ponCasillas(true);
    connect(TABS, &QTabWidget::currentChanged, this, [this] { Visualiza(); });
}

void selCLIENTE::Visualiza()
{
    // The note under the tabs: the remark's right click on its tab, the grids' rule on the others;
    // only while adding or modifying, from the billing tab on.
    QLabel* n = nota();
    if (!n)
        return;
    if (notaGrids_.isEmpty())
        notaGrids_ = n->text();
    const int tab = TABS->currentIndex();
    n->setText(tab == OBSERVACIONES ? QStringLiteral("** Click derecho = Cambio de font") : notaGrids_);
    n->setVisible(tab >= FACTURA && (modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR));
}

void selCLIENTE::Define_vendedores()
{
    // The company's active salespeople, read again after a change of company.
    Limpia_lista_combo();
    QStringList items = Vendedores_activos(Empresa());
    sesion().listaCombo = items.join(QLatin1Char('\t'));
    Asigna_lista_combo(VENDEDORES, 1, true, 0, items.isEmpty());
}

bool selCLIENTE::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto* etiquetaCorreo = findChild<QLabel*>(QStringLiteral("lblEMAIL_CLIENTE"));
    if (evento->type() == QEvent::MouseButtonRelease && objeto == etiquetaCorreo) {
        Correo_cliente();
        return true;
    }
    if (evento->type() == QEvent::MouseButtonDblClick) {
        if (objeto == control(QStringLiteral("EMAIL_CLIENTE"))) {
            Correo_cliente();
            return true;
        }
        if (objeto == control(QStringLiteral("WEBSITE_CLIENTE")) || objeto == findChild<QLabel*>(QStringLiteral("lblWEBSITE_CLIENTE"))) {
            Pagina();
            return true;
        }
    }
    if (CONTACTOS && objeto == CONTACTOS->viewport() && evento->type() == QEvent::ContextMenu) {
        // A mail to the contacts of the selected rows (the active one when none is selected).
        QList<int> filas;
        for (const QModelIndex& i : CONTACTOS->selectionModel()->selectedIndexes())
            if (!filas.contains(i.row() + 1))
                filas << i.row() + 1;
        if (filas.isEmpty() && CONTACTOS->filaActiva() > 0)
            filas << CONTACTOS->filaActiva();
        std::sort(filas.begin(), filas.end());
        QStringList direcciones;
        for (int f : filas)
            if (!CONTACTOS->texto(4, f).trimmed().isEmpty())
                direcciones << CONTACTOS->texto(4, f).trimmed();
        if (direcciones.isEmpty())
            Mensaje_error(QStringLiteral("No existen direcciones para preparar el correo electrónico, utilice otro(s) "
                                         "contactos que posean dirección electrónica"));
        else
            interaccion().abreDocumento(Url_correo(direcciones).toString(QUrl::FullyEncoded));
        return true;
    }
    return Forma_catalogo::eventFilter(objeto, evento);
}

// --- Modes ---------------------------------------------------------------------------------------

void selCLIENTE::Habilita_propios(int modo)
{
    const bool edita = modo == MODO_AGREGAR || modo == MODO_MODIFICAR;
    OBSERVACION_CLIENTE->setReadOnly(!edita);
    detTarjetas_->bloquea(modo);
    detHuellas_->bloquea(modo);
    TIPO_DISPOSITIVO->setEnabled(true);
    Ofrece_pestanas();
    Visualiza();
}

void selCLIENTE::Ofrece_pestanas()
{
    // Tab 4 for a person, tab 5 for the other types (also with no type chosen).
    const bool persona = campos()->valor(QStringLiteral("TIPO_CLIENTE")) == QLatin1String("I");
    TABS->setTabEnabled(PERSONA, persona);
    TABS->setTabEnabled(EMPRESA, !persona);
}

void selCLIENTE::Limpia_propios()
{
    cambiando_ = true;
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
    const OmisionCliente& o = Omision_Cliente();
    campos()->ponValor(QStringLiteral("FECHA_INICIO_RELACION"), QDate::currentDate().toString(Qt::ISODate));
    campos()->ponValor(QStringLiteral("LIMITE_CREDITO_CLIENTE"), o.LIMITE_CREDITO_CLIENTE);
    campos()->ponValor(QStringLiteral("DESCUENTO_CLIENTE"), o.DESCUENTO_CLIENTE);
    const QList<QPair<const char*, QString>> valores = {
        {"EXENTO_IVA", o.EXENTO_IVA},       {"IVA_EN_PRECIO", o.IVA_EN_PRECIO},   {"UBICACION_CLIENTE", o.UBICACION_CLIENTE},
        {"TIPO_CLIENTE", o.TIPO_CLIENTE},   {"PAGA_EN_CHEQUES", o.PAGA_EN_CHEQUES}, {"GENERO_PERSONA", o.GENERO_PERSONA},
        {"ESTADO_CIVIL", o.ESTADO_CIVIL},   {"CODIGO_CLASE", o.CODIGO_CLASE},     {"CODIGO_MONEDA", o.CODIGO_MONEDA},
        {"CODIGO_NIVEL_PRECIO", o.CODIGO_NIVEL_PRECIO}, {"CODIGO_CONDICION", o.CODIGO_CONDICION}};
    for (const auto& [columna, valor] : valores)
        campos()->ponValor(QLatin1String(columna), valor);
    campos()->ponValor(QStringLiteral("ESTADO_CLIENTE"), QStringLiteral("A"));
    OBSERVACION_CLIENTE->clear();
    for (Grid* g : {NIT_CLIENTE, DIAS, VENDEDORES, FECHAS, CONTACTOS}) {
        Limpia_grid(g);
        g->ponCeldaEnEncabezado(1);
    }
    dispositivosGuardados_.clear();
    dispositivosCambiados_ = false;
    TIPO_DISPOSITIVO->setCurrentIndex(0);
    Muestra_dispositivos(QStringLiteral("B"));
    descuentoDispositivo_ = QStringLiteral("0.000");
    DESCUENTO_DISPOSITIVO->setText(QStringLiteral("0.000"));
    MAX_DESCUENTO->setText(QStringLiteral("0.000"));
    tipoMostrado_ = campos()->valor(QStringLiteral("TIPO_CLIENTE"));
    Ofrece_pestanas();
    TABS->setCurrentIndex(GENERAL);
    cambiando_ = false;
}

// --- Reading -------------------------------------------------------------------------------------

void selCLIENTE::Muestra_propios()
{
    cambiando_ = true;
    Lee_hijos();
    tipoMostrado_ = campos()->valor(QStringLiteral("TIPO_CLIENTE"));
    Ofrece_pestanas();
    dispositivosGuardados_.clear();
    dispositivosCambiados_ = false;
    if (TIPO_DISPOSITIVO->currentIndex() < 0)
        TIPO_DISPOSITIVO->setCurrentIndex(0);
    Muestra_dispositivos(Codigo_item(TIPO_DISPOSITIVO->currentText()));
    cambiando_ = false;
    Descuentos();
}

void selCLIENTE::Lee_hijos()
{
    const QString e = Empresa();
    const QString c = Codigo();
    // A stored remark that is not rich text shows as plain text.
    const QString obs = Lee_observacion(e, c);
    if (Qt::mightBeRichText(obs))
        OBSERVACION_CLIENTE->setHtml(obs);
    else
        OBSERVACION_CLIENTE->setPlainText(obs);

    const QList<NitCliente> nits = Lee_nits(e, c);
    NIT_CLIENTE->ponFilas(0);
    NIT_CLIENTE->ponFilas(int(nits.size()) + 1);
    for (const NitCliente& n : nits) {
        NIT_CLIENTE->ponTexto(1, n.fila, n.nit);
        NIT_CLIENTE->ponTexto(2, n.fila, n.nombre);
        NIT_CLIENTE->ponTexto(3, n.fila, n.direccion);
    }
    const QList<DiaPago> dias = Lee_dias(e, c);
    DIAS->ponFilas(0);
    DIAS->ponFilas(int(dias.size()) + 1);
    for (const DiaPago& d : dias) {
        Pon_codigo_celda(DIAS, 1, d.fila, d.dia);
        DIAS->ponTexto(2, d.fila, d.inicio);
        DIAS->ponTexto(3, d.fila, d.final);
    }
    const QList<VendedorCliente> vendedores = Lee_vendedores(e, c);
    VENDEDORES->ponFilas(0);
    VENDEDORES->ponFilas(int(vendedores.size()) + 1);
    for (const VendedorCliente& v : vendedores)
        Pon_codigo_celda(VENDEDORES, 1, v.fila, v.vendedor);

    Persona p;
    if (Lee_persona(e, c, p)) {
        campos()->ponValor(QStringLiteral("GENERO_PERSONA"), p.genero);
        campos()->ponValor(QStringLiteral("ESTADO_CIVIL"), p.estadoCivil);
        campos()->ponValor(QStringLiteral("FECHA_NACIMIENTO"), p.nacimiento.isValid() ? p.nacimiento.toString(Qt::ISODate) : QString());
        campos()->ponValor(QStringLiteral("FECHA_ANIVERSARIO"),
                           p.aniversario.isValid() ? p.aniversario.toString(Qt::ISODate) : QString());
        campos()->ponValor(QStringLiteral("NOMBRE_ESPOSO"), p.esposo);
    } else {
        for (const char* n : {"GENERO_PERSONA", "ESTADO_CIVIL", "FECHA_NACIMIENTO", "FECHA_ANIVERSARIO", "NOMBRE_ESPOSO"})
            campos()->ponValor(QLatin1String(n), QString());
    }
    const QList<FechaEspecial> fechas = Lee_fechas(e, c);
    FECHAS->ponFilas(0);
    FECHAS->ponFilas(int(fechas.size()) + 1);
    for (const FechaEspecial& f : fechas) {
        FECHAS->ponTexto(1, f.fila, f.fecha);
        Pon_codigo_celda(FECHAS, 2, f.fila, f.evento);
        FECHAS->ponTexto(3, f.fila, f.motivo);
    }
    const QList<Contacto> contactos = Lee_contactos(e, c);
    CONTACTOS->ponFilas(0);
    CONTACTOS->ponFilas(int(contactos.size()) + 1);
    for (const Contacto& k : contactos) {
        const QStringList celdas = {k.nombre, k.telefono, k.fax, k.email, k.puesto};
        for (int col = 1; col <= celdas.size(); ++col)
            CONTACTOS->ponTexto(col, k.fila, celdas.at(col - 1));
    }
    for (Grid* g : {NIT_CLIENTE, DIAS, VENDEDORES, FECHAS, CONTACTOS})
        g->ponCeldaEnEncabezado(1);
}

void selCLIENTE::Muestra_dispositivos(const QString& tipo)
{
    // While adding, only what the form holds: a model customer's devices are never another's.
    const bool tarjeta = tipo != QLatin1String("H");
    cambiando_ = true;
    dispositivoMostrado_ = tarjeta ? QStringLiteral("B") : QStringLiteral("H");
    Pon_codigo_combo(TIPO_DISPOSITIVO, dispositivoMostrado_);
    DISPOSITIVOS->setVisible(tarjeta);
    HUELLAS->setVisible(!tarjeta);
    Grid* g = dispositivos();
    QList<Dispositivo> filas;
    if (modo() == MODO_AGREGAR) {
        for (qsizetype i = dispositivosGuardados_.size() - 1; i >= 0; --i)
            if (dispositivosGuardados_.at(i).tipo == dispositivoMostrado_)
                filas.prepend(dispositivosGuardados_.takeAt(i));
    } else if (!Codigo().isEmpty()) {
        filas = Lee_dispositivos(Empresa(), Codigo(), dispositivoMostrado_);
    }
    g->ponFilas(0);
    g->ponFilas(int(filas.size()) + 1);
    for (int i = 0; i < filas.size(); ++i) {
        const Dispositivo& d = filas.at(i);
        if (tarjeta) {
            g->ponTexto(1, i + 1, d.codigo);
            g->ponTexto(2, i + 1, d.porcentaje);
            Pon_codigo_celda(g, 3, i + 1, d.estado);
        } else {
            Pon_codigo_celda(g, 1, i + 1, d.mano);
            Pon_codigo_celda(g, 2, i + 1, d.dedo);
            g->ponTexto(3, i + 1, d.codigo);
            g->ponTexto(4, i + 1, d.porcentaje);
            Pon_codigo_celda(g, 5, i + 1, d.estado);
        }
    }
    (tarjeta ? detTarjetas_ : detHuellas_)->bloquea(modo());
    g->ponCeldaEnEncabezado(1);
    cambiando_ = false;
}

QList<Dispositivo> selCLIENTE::Dispositivos_grid(const QString& tipo) const
{
    QList<Dispositivo> lista;
    const bool tarjeta = tipo == QLatin1String("B");
    Grid* g = tarjeta ? DISPOSITIVOS : HUELLAS;
    for (int f = 1; f <= g->filas(); ++f) {
        if (Vacia(g, f))
            continue;
        Dispositivo d;
        d.tipo = tarjeta ? QStringLiteral("B") : QStringLiteral("H");
        d.fila = f;
        if (tarjeta) {
            d.codigo = g->texto(1, f).trimmed();
            d.porcentaje = g->texto(2, f).trimmed();
            d.estado = Codigo_item(g->texto(3, f));
        } else {
            d.mano = Codigo_item(g->texto(1, f));
            d.dedo = Codigo_item(g->texto(2, f));
            d.codigo = g->texto(3, f).trimmed();
            d.porcentaje = g->texto(4, f).trimmed();
            d.estado = Codigo_item(g->texto(5, f));
        }
        lista << d;
    }
    return lista;
}

void selCLIENTE::Descuentos()
{
    descuentoDispositivo_ = modo() == MODO_AGREGAR ? QStringLiteral("0.000") : Descuento_dispositivo(Empresa(), Codigo());
    const CifrasDescuento c = Cifras_descuento(texto(QStringLiteral("DESCUENTO_CLIENTE")), descuentoDispositivo_);
    DESCUENTO_DISPOSITIVO->setText(c.dispositivo);
    MAX_DESCUENTO->setText(c.maximo);
}

// --- Type and device kind --------------------------------------------------------------------------

void selCLIENTE::Tipo_cambiado()
{
    if (cambiando_)
        return;
    const QString nuevo = campos()->valor(QStringLiteral("TIPO_CLIENTE"));
    const QString anterior = tipoMostrado_;
    if (nuevo == anterior) {
        Ofrece_pestanas();
        return;
    }
    // Only a stored customer being modified loses rows; while adding only the form changes.
    const bool guardado = modo() == MODO_MODIFICAR && !Codigo().isEmpty();
    bool sigue = true;
    if (nuevo != QLatin1String("I")) {
        if (guardado && Tiene_datos_persona(Empresa(), Codigo()))
            sigue = Mensaje_confirmacion(QStringLiteral(
                        "Se detectó que el tipo de cliente era PERSONA INDIVIDUAL y actualmente posee información relacionada, "
                        "al cambiar el tipo perderá toda la información relacionada!! Está seguro de realizar el cambio??"))
                        == RESPUESTA_SI
                    && Elimina_datos_persona(Empresa(), Codigo());
        if (sigue) {
            for (const char* n : {"GENERO_PERSONA", "ESTADO_CIVIL", "FECHA_NACIMIENTO", "FECHA_ANIVERSARIO", "NOMBRE_ESPOSO"})
                campos()->ponValor(QLatin1String(n), QString());
            Limpia_grid(FECHAS);
        }
    } else {
        if (guardado && Tiene_contactos(Empresa(), Codigo()))
            sigue = Mensaje_confirmacion(QStringLiteral(
                        "Se detectó que el tipo de cliente era EMPRESA y actualmente posee información de contactos, al realizar "
                        "el cambio perderá todos los contactos registrados!! Está seguro de realizar el cambio??"))
                        == RESPUESTA_SI
                    && Elimina_contactos(Empresa(), Codigo());
        if (sigue)
            Limpia_grid(CONTACTOS);
    }
    if (!sigue) {
        cambiando_ = true;
        campos()->ponValor(QStringLiteral("TIPO_CLIENTE"), anterior);
        cambiando_ = false;
    } else {
        tipoMostrado_ = nuevo;
    }
    Ofrece_pestanas();
}

void selCLIENTE::Dispositivo_cambiado()
{
    if (cambiando_)
        return;
    const QString nuevo = Codigo_item(TIPO_DISPOSITIVO->currentText());
    const QString anterior = dispositivoMostrado_;
    if (nuevo == anterior)
        return;
    auto vuelve = [&] {
        cambiando_ = true;
        Pon_codigo_combo(TIPO_DISPOSITIVO, anterior);
        cambiando_ = false;
    };
    if (dispositivosCambiados_ && (modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR)) {
        const int r = Mensaje_confirmacion(
            QStringLiteral("Se detectó que ha cambiado información de los dispositivos, desea grabar los cambios?"), true);
        if (r == RESPUESTA_CANCELAR) {
            vuelve();
            return;
        }
        if (r == RESPUESTA_SI) {
            const QList<Dispositivo> filas = Dispositivos_grid(anterior);
            FalloCliente f;
            if (modo() == MODO_AGREGAR) {
                // Kept for Aceptar: the customer is not stored yet.
                f = Revisa_dispositivos(filas);
                if (f.ok())
                    dispositivosGuardados_ << filas;
            } else {
                f = Graba_dispositivos(Empresa(), Codigo(), filas);
            }
            if (!f.ok()) {
                vuelve();
                Ubica_fallo(f);
                return;
            }
            if (modo() == MODO_MODIFICAR)
                Descuentos();
        }
    } else if (modo() == MODO_AGREGAR) {
        // Unchanged rows of the kind left are kept as they are.
        dispositivosGuardados_ << Dispositivos_grid(anterior);
    }
    dispositivosCambiados_ = false;
    Muestra_dispositivos(nuevo);
}

// --- Save ----------------------------------------------------------------------------------------

DatosCliente selCLIENTE::Datos() const
{
    DatosCliente d;
    Cliente& c = d.cliente;
    auto v = [this](const char* n) { return campos()->valor(QLatin1String(n)); };
    c.empresa = Empresa();
    c.codigo = Codigo();
    c.nombre = v("NOMBRE_CLIENTE");
    c.nombreCorto = v("NOMBRE_CORTO_CLIENTE");
    c.telefono = v("TELEFONO_CLIENTE");
    c.fax = v("FAX_CLIENTE");
    c.direccion = v("DIRECCION_CLIENTE");
    c.email = v("EMAIL_CLIENTE");
    c.website = v("WEBSITE_CLIENTE");
    c.inicioRelacion = QDate::fromString(texto(QStringLiteral("FECHA_INICIO_RELACION")), Formato_fecha_usuario());
    c.limiteCredito = v("LIMITE_CREDITO_CLIENTE").remove(QLatin1Char(','));
    c.exento = v("EXENTO_IVA");
    c.ivaEnPrecio = v("IVA_EN_PRECIO");
    c.ubicacion = v("UBICACION_CLIENTE");
    c.tipo = v("TIPO_CLIENTE");
    c.descuento = v("DESCUENTO_CLIENTE").remove(QLatin1Char(','));
    c.clase = v("CODIGO_CLASE");
    c.moneda = v("CODIGO_MONEDA");
    c.nivelPrecio = v("CODIGO_NIVEL_PRECIO");
    c.condicion = v("CODIGO_CONDICION");
    c.pagaCheques = v("PAGA_EN_CHEQUES");
    c.estado = v("ESTADO_CLIENTE");
    d.observacion = OBSERVACION_CLIENTE->toPlainText().trimmed().isEmpty() ? QString() : OBSERVACION_CLIENTE->toHtml();
    for (int f = 1; f <= NIT_CLIENTE->filas(); ++f)
        if (!Vacia(NIT_CLIENTE, f))
            d.nits << NitCliente{NIT_CLIENTE->texto(1, f).trimmed(), NIT_CLIENTE->texto(2, f), NIT_CLIENTE->texto(3, f), f};
    for (int f = 1; f <= DIAS->filas(); ++f)
        if (!Vacia(DIAS, f))
            d.dias << DiaPago{Codigo_item(DIAS->texto(1, f)), DIAS->texto(2, f).trimmed(), DIAS->texto(3, f).trimmed(), f};
    for (int f = 1; f <= VENDEDORES->filas(); ++f)
        if (!Vacia(VENDEDORES, f))
            d.vendedores << VendedorCliente{Codigo_item(VENDEDORES->texto(1, f)), f};
    for (int f = 1; f <= FECHAS->filas(); ++f)
        if (!Vacia(FECHAS, f))
            d.fechas << FechaEspecial{FECHAS->texto(1, f).trimmed(), Codigo_item(FECHAS->texto(2, f)), FECHAS->texto(3, f), f};
    d.persona.genero = v("GENERO_PERSONA");
    d.persona.estadoCivil = v("ESTADO_CIVIL");
    d.persona.nacimiento = QDate::fromString(texto(QStringLiteral("FECHA_NACIMIENTO")), Formato_fecha_usuario());
    d.persona.aniversario = QDate::fromString(texto(QStringLiteral("FECHA_ANIVERSARIO")), Formato_fecha_usuario());
    d.persona.esposo = v("NOMBRE_ESPOSO");
    for (int f = 1; f <= CONTACTOS->filas(); ++f)
        if (!Vacia(CONTACTOS, f))
            d.contactos << Contacto{CONTACTOS->texto(1, f), CONTACTOS->texto(2, f), CONTACTOS->texto(3, f),
                                    CONTACTOS->texto(4, f).trimmed(), CONTACTOS->texto(5, f), f};
    d.dispositivos = dispositivosGuardados_ + Dispositivos_grid(dispositivoMostrado_);
    return d;
}

Grid* selCLIENTE::Grid_de(GridCliente g) const
{
    switch (g) {
    case GridCliente::Nits: return NIT_CLIENTE;
    case GridCliente::Dias: return DIAS;
    case GridCliente::Vendedores: return VENDEDORES;
    case GridCliente::Fechas: return FECHAS;
    case GridCliente::Contactos: return CONTACTOS;
    case GridCliente::Dispositivos: return dispositivos();
    default: return nullptr;
    }
}

void selCLIENTE::Ubica_fallo(const FalloCliente& f)
{
    if (f.grid == GridCliente::Campo) {
        if (f.campo.isEmpty())
            return;
        TABS->setCurrentIndex(CATEGORIA);
        if (QWidget* w = control(f.campo))
            w->setFocus();
        return;
    }
    Grid* g = Grid_de(f.grid);
    if (!g)
        return;
    const int pestana = f.grid == GridCliente::Fechas      ? PERSONA
                        : f.grid == GridCliente::Contactos ? EMPRESA
                        : f.grid == GridCliente::Dispositivos ? DESCUENTO
                                                              : FACTURA;
    TABS->setCurrentIndex(pestana);
    Ubica_celda(g, f.fila, qMax(1, f.columna));
}

bool selCLIENTE::Valida_propios()
{
    guardados_ = Datos();
    if (modo() == MODO_ELIMINAR)
        return true;
    if (guardados_.cliente.tipo == QLatin1String("I"))
        for (const char* n : {"GENERO_PERSONA", "ESTADO_CIVIL"})
            if (campos()->valor(QLatin1String(n)).isEmpty()) {
                QApplication::beep();
                TABS->setCurrentIndex(PERSONA);
                if (QWidget* w = control(QLatin1String(n)))
                    w->setFocus();
                return false;
            }
    const FalloCliente f = Valida_cliente(guardados_, guardados_.cliente.tipo == QLatin1String("I"));
    if (!f.ok()) {
        Ubica_fallo(f);
        return false;
    }
    return true;
}

bool selCLIENTE::Guarda_registro()
{
    // The customer with all its child rows, inside the template's transaction.
    fallo_ = Graba_pasos_cliente(guardados_, modo());
    return fallo_.ok();
}

bool selCLIENTE::Guarda()
{
    fallo_ = FalloCliente();
    if (Forma_catalogo::Guarda()) {
        dispositivosGuardados_.clear();
        dispositivosCambiados_ = false;
        return true;
    }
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
    Define_vendedores();
    Carga_Omision_Cliente();
}

bool selCLIENTE::Borra_fila(Grid* grid, const QString& tabla, const QString& columna, const QString& literal,
                            const QString& pregunta)
{
    Q_UNUSED(grid);
    const QString clave = literal;
    if (Codigo().isEmpty() || clave == QLatin1String("Null") || !Existe_fila_cliente(tabla, Empresa(), Codigo(), columna, literal))
        return true;   // never stored: the row just goes
    QString mostrado = literal;
    if (mostrado.startsWith(QLatin1Char('\'')))
        mostrado = mostrado.mid(1, mostrado.size() - 2);
    if (columna == QLatin1String("FECHA_ESPECIAL"))
        mostrado = grid->texto(1, grid->filaActiva()).trimmed();
    if (Mensaje_confirmacion(pregunta.contains(QLatin1String("%1")) ? pregunta.arg(mostrado) : pregunta) != RESPUESTA_SI)
        return false;
    return Elimina_fila_cliente(tabla, Empresa(), Codigo(), columna, literal);
}

// --- Mail and web page ---------------------------------------------------------------------------

void selCLIENTE::botonPropio(const QString& clave)
{
    if (clave == QLatin1String("Correo"))
        Multiples_correos();
    else if (clave == QLatin1String("Pagina"))
        Pagina();
}

void selCLIENTE::Multiples_correos()
{
    QList<QPair<QString, QString>> marcados;
    ModeloLista* modelo = lista()->modelo();
    for (int f = 1; f <= lista()->cuenta(); ++f) {
        if (!modelo->marcada(f - 1))
            continue;
        if (marcados.isEmpty()
            && Mensaje_confirmacion(
                   QStringLiteral("Está seguro de asociar todos los clientes marcados a un correo electrónico?"))
                   != RESPUESTA_SI)
            return;
        marcados << qMakePair(lista()->texto(f, 2).trimmed(), lista()->texto(f, 7).trimmed());
    }
    if (marcados.isEmpty()) {
        Mensaje_error(QStringLiteral("Debe marcar (en el cuadro del lado izquierdo de cada cliente) aquellos clientes que "
                                     "desea incluir en el correo electrónico"));
        return;
    }
    const CorreosMarcados r = Correos_marcados(marcados);
    if (!r.sinDireccion.isEmpty())
        Mensaje_aviso(QStringLiteral("Los clientes que ha seleccionado y que se listan a continuación no seran incluidos en "
                                     "el correo electrónico porque NO POSEEN dirección electrónica:\n")
                      + r.sinDireccion.join(QLatin1Char('\n')));
    if (r.direcciones.isEmpty()) {
        Mensaje_error(QStringLiteral("No se encontró ninguna dirección electrónica en los clientes que ha seleccionado, no "
                                     "podrá enviar el correo electrónico."));
        return;
    }
    interaccion().abreDocumento(Url_correo(r.direcciones).toString(QUrl::FullyEncoded));
}

void selCLIENTE::Pagina()
{
    const QUrl url = Url_pagina(texto(QStringLiteral("WEBSITE_CLIENTE")));
    if (!url.isValid()) {
        Mensaje_error(Mensaje_pagina_invalida());
        return;
    }
    interaccion().abreDocumento(url.toString(QUrl::FullyEncoded));
}

void selCLIENTE::Correo_cliente()
{
    const QString correo = texto(QStringLiteral("EMAIL_CLIENTE")).trimmed();
    if (correo.isEmpty()) {
        Mensaje_error(Mensaje_correo_vacio());
        return;
    }
    interaccion().abreDocumento(Url_correo({correo}).toString(QUrl::FullyEncoded));
}
