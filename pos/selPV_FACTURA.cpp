#include "selPV_FACTURA.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>

#include <utility>

#include "Caja_codigo.h"
#include "Catalogo_iconos.h"
#include "Columnas_venta.h"
#include "Dialogos.h"
#include "Entrada_linea.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "ModeloLista.h"
#include "FUN_PV_PRODUCTO.h"
#include "Lineas_PV.h"
#include "ListaRegistros.h"
#include "Lista_seleccion.h"
#include "Listas_PV.h"
#include "Literales_SQL.h"
#include "Manejo_Listas.h"
#include "Manejo_Reportes.h"
#include "Manejo_SQL.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Omision_cliente_PV.h"
#include "Devolucion_PV.h"
#include "Pagos_PV.h"
#include "Pila_valores.h"
#include "Reserva_PV.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"
#include "Venta_PV.h"
#include "Ventanas_programa.h"
#include "frmMenu_PV.h"
#include "parPWD_PV.h"

namespace {

QVariant Texto_o_nulo(const QString& texto)
{
    return texto.trimmed().isEmpty() ? QVariant() : QVariant(texto.trimmed());
}

QVariant Numero_o_nulo(const QString& texto)
{
    QString n = texto.trimmed();
    n.remove(QLatin1Char(','));
    return n.isEmpty() ? QVariant() : QVariant(n);
}

// The series of this computer's point of sale (PV_PUNTO_VENTA); empty when it has none.
QString Serie_del_punto()
{
    auto* menu = qobject_cast<frmMenu_PV*>(formaPrincipal().data());
    if (!menu || menu->ID_PUNTO_VENTA().trimmed().isEmpty())
        return QString();
    Resultado rs;
    if (!Sentencia_ligada{QStringLiteral("Select rtrim(CODIGO_SERIE) From PV_PUNTO_VENTA Where CODIGO_EMPRESA = $1"
                                        " And CODIGO_SUCURSAL = $2 And CODIGO_PUNTO_VENTA = $3"), {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), menu->ID_PUNTO_VENTA()}, &rs}.ejecuta()
        || rs.eof())
        return QString();
    return rs.texto(1).trimmed();
}

Forma_documento::Descripcion Descripcion_PV()
{
    return {
        .titulo = QStringLiteral("Facturas"),
        .tabla = TABLA_LISTA_PV,
        .rutinaLectura = QStringLiteral("pv_factura_lee"),
        .columnaNumero = QStringLiteral("SECUENCIA_INGRESO"),
        .columnaFecha = QStringLiteral("FECHA_FACTURA"),
        .columnaEstado = QStringLiteral("ESTADO_FACTURA"),
        // The branch's series: it filters the list; an order takes its series when invoiced.
        .selectores = {{.nombre = "SERIE",
                        .etiqueta = "Serie ",
                        .columna = "CODIGO_SERIE",
                        .consulta = "Select CODIGO_SERIE, DESCRIPCION_SERIE From PV_SERIE Where CODIGO_EMPRESA = $1"
                                    " And CODIGO_SUCURSAL = $2 Order By CODIGO_SERIE",
                        .configuracion = QStringLiteral("SERIE_") + servicios().ID_SUCURSAL().trimmed(),
                        .llave = false,
                        // Until the cashier chooses one, the series this point of sale numbers.
                        .omision = [] { return Serie_del_punto(); }}},
        .etiquetaProducto = QStringLiteral("Producto :"),
        .documento = QStringLiteral("transacción"),
        .lineas = Columnas_venta::Lineas_reserva(),
        .tablaLineas = QStringLiteral("PV_FACTURA_DET"),
        .procedimientoLinea = QStringLiteral("abc_pv_factura_det"),
        .productos = Productos_PV(),
        .consultaProducto = QStringLiteral("conPRODUCTO_PV")};
}

Forma_venta::Catalogos Catalogos_PV()
{
    Forma_venta::Catalogos c;
    c.encabezado = QStringLiteral("PV_FACTURA_ENC");
    c.procedimiento = QStringLiteral("abc_pv_factura_enc");
    // The customer's name is the name billed; every till customer is a local one.
    // Then, for the form itself (Encabezado_leido), the customer's telephone and the login's till
    // rights, read with the header.
    c.lectura = QStringLiteral("E.NOMBRE_FACTURA, 'L', V.NOMBRE_VENDEDOR, Null,"
                               " C.TELEFONO_CLIENTE, U.USUARIO Is Not Null, U.PERMITE_PED, U.PERMITE_FAC");
    c.unionesLectura = QStringLiteral(" Left Join PV_VENDEDOR V On V.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
                                      " And V.CODIGO_VENDEDOR = E.CODIGO_VENDEDOR"
                                      " Left Join PV_CLIENTE C On C.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
                                      " And C.NIT_CLIENTE = btrim(E.NIT_CLIENTE, E' \\t\\n\\r\\f\\v')"
                                      " And C.CODIGO_CLIENTE = coalesce(E.CODIGO_CLIENTE, 0)"
                                      " Left Join PV_USUARIO U On U.USUARIO = suser_sname()");
    c.sinColumnas = {QStringLiteral("EXPORTACION"), QStringLiteral("CODIGO_CONDICION"), QStringLiteral("CORR_RESERVA")};
    c.decimalesLineas = QStringLiteral("coalesce(P.DECIMALES_CANTIDAD, 5), coalesce(P.DECIMALES_PRECIO, 5)");
    c.unionesLineas = QStringLiteral(" Left Join PV_PRODUCTO P On P.CODIGO_EMPRESA = M.CODIGO_EMPRESA"
                                     " And P.CODIGO_PRODUCTO = M.CODIGO_PRODUCTO");
    // The list starts on the server's day.
    c.parametros = QStringLiteral("Select PORCENTAJE_IMPUESTO, current_date, current_date From PV_PARAMETRO Where CODIGO_EMPRESA = $1");
    c.dolar = QStringLiteral("Select MONEDA_DOLAR From PV_PARAMETRO Where CODIGO_EMPRESA = $1");
    c.condiciones.clear();
    c.plazo.clear();
    c.niveles = QStringLiteral("Select CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO From PV_NIVEL_PRECIO Where CODIGO_EMPRESA = $1");
    c.moneda = QStringLiteral("PV_MONEDA");
    c.tipoSerie.clear();
    c.vendedores = QStringLiteral("PV_VENDEDOR");
    // Customers by their code: the central ones (code 0 is every customer added here: its tax number tells them apart).
    c.clienteExiste = QStringLiteral("Select 1 From PV_CLIENTE Where CODIGO_EMPRESA = $1 And CODIGO_CLIENTE = $2 And CODIGO_CLIENTE <> 0");
    c.cliente = QStringLiteral("Select NOMBRE_FACTURA, 'L', Null, DESCUENTO_CLIENTE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO"
                               " From PV_CLIENTE Where CODIGO_EMPRESA = $1 And CODIGO_CLIENTE = $2 And CODIGO_CLIENTE <> 0"
                               " Order By NIT_CLIENTE");
    c.clienteNits = QStringLiteral("Select rtrim(NIT_CLIENTE) From PV_CLIENTE Where CODIGO_EMPRESA = $1 And CODIGO_CLIENTE = $2"
                                   " And CODIGO_CLIENTE <> 0");
    c.clienteVendedores.clear();
    c.nit = QStringLiteral("Select N.CODIGO_CLIENTE, N.NOMBRE_FACTURA, N.DIRECCION_FACTURA, N.TELEFONO_CLIENTE From PV_CLIENTE N"
                           " Where N.CODIGO_EMPRESA = $1 And N.NIT_CLIENTE = $2");
    c.descuentos = QStringLiteral("PV_CLIENTE_DESCUENTO");
    // The copy holds the valid devices only.
    c.estadoDescuento = QStringLiteral("'A'");
    c.asociados = Asociados_PV().asociados;
    c.secuencia = QStringLiteral("pv_factura_secuencia");
    c.listaClientes = [](const QString&, QString& codigo, QString& nit) {
        Apila_valor(QStringLiteral("1"));
        Apila_valor(QString());
        Apila_valor(QString());
        Lista_seleccion::muestra<lisCLIENTE_PV>();
        if (!Saca_valor().toBool())
            return false;
        codigo.clear();
        nit = Saca_valor().toString().trimmed();
        return true;
    };
    c.listaVendedores = [] { Lista_seleccion::muestra<lisVENDEDOR_PV>(); };
    return c;
}

} // namespace

selPV_FACTURA::selPV_FACTURA(QWidget* padre)
    : Forma_venta(QStringLiteral("selPV_FACTURA"), Descripcion_PV(),
                  {.documento = QStringLiteral("transacción"),
                   .documentoCambio = QStringLiteral("la factura"),
                   .noEditable = QStringLiteral("PEDIDA"),
                   .tablaDescuento = QStringLiteral("PV_FACTURA_DESCUENTO"),
                   .tablaObservacion = QStringLiteral("PV_FACTURA_OBS"),
                   .eliminaLinea = QStringLiteral("pv_factura_det_elimina"),
                   .tablaCheques = QStringLiteral("PV_FACTURA_CHEQUE"),
                   .tablaTarjetas = QStringLiteral("PV_FACTURA_TC"),
                   .tablaOtros = QStringLiteral("PV_FACTURA_OTROS"),
                   .pagos = Pagos_PV(this),
                   .catalogos = Catalogos_PV(),
                   .destino = false,
                   .eliminable = true,
                   .casillaPendiente = QStringLiteral("Pedido"),
                   .clavePendiente = QStringLiteral("Pedi"),
                   .clienteRequerido = false,
                   .reserva =
                       [this] {
                           reserva_ = new Reserva_PV([this] { return encabezado()->numeroDocumento(); },
                                                     [this] { return modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR; });
                           return reserva_;
                       },
                   .leeReserva = [this] { reserva_->Lee(); },
                   .focoReserva = [this] { return static_cast<QWidget*>(reserva_->producto()); },
                   .puertaPagos = QStringLiteral("Select 1 Where pv_factura_por_reservar($1, $2, $3)"),
                   .avisoPagos = QStringLiteral(
                       "Se detectó que algún producto no esta totalmente reservado, por lo que NO podrá integrar el desgloce de pagos "
                       "hasta que esté completamente reservados. UTILICE LA COLUMNA  \"Pendiente reserva (ST)\"  PARA DETERMINAR "
                       "CUAL ES EL QUE ESTA INCOMPLETO."),
                   .devolucion = QStringLiteral("P.Merca&dería   "),
                   .devolucionContenido = [this] { return Crea_devolucion(); },
                   .leeDevolucion = [this] { devolucion_->Lee(); },
                   // Its header's save writes the lines only when it prices them again.
                   .encabezadoSolo = true},
                  padre)
{
}

void selPV_FACTURA::Botones_medio(const Agrega_boton& agrega)
{
    const struct {
        const char* texto;
        const char* clave;
        const char* icono;
    } botones[] = {{"(&i)Factura", "Factura", "CUSTOM5"}, {"(&x)Anula", "Anular", "CUSTOM6"}, {"(&y)ReImp.", "Listado", ""},
                   {"(&z)Recibo", "Recibo", "CUSTOM7"},   {"(&w)Trans.", "Transacciones", "REPORT"}};
    for (const auto& b : botones) {
        // The transactions' report is everyone's; the others follow the till rights.
        QAction* a = agrega(QString::fromUtf8(b.texto), QString::fromLatin1(b.clave), qstrcmp(b.clave, "Transacciones") == 0);
        if (*b.icono) {
            QString icono = QString::fromLatin1(b.icono);
            Imagen_boton(a, icono);
        }
    }
    Opciones->addSeparator();
}

void selPV_FACTURA::Columnas_lista()
{
    Agrega_columna(QStringLiteral("PV_FACTURA_ENC.SECUENCIA_INGRESO"), QStringLiteral("Corr."), 810, 0, QStringLiteral("N"), 10, 0);
    Agrega_columna(QStringLiteral("PV_FACTURA_ENC.NUMERO_FACTURA"), QStringLiteral("Factura"), 810, 0, QStringLiteral("T"), 10, 0);
    Agrega_columna(QStringLiteral("PV_FACTURA_ENC.FECHA_FACTURA"), QStringLiteral("Fecha"), 1080, 0, QStringLiteral("T"), 10, 0);
    Agrega_columna(QStringLiteral("rtrim(PV_FACTURA_ENC.NIT_CLIENTE)"), QStringLiteral("N.I.T."), 1200, 0, QStringLiteral("T"), 10, 0);
    Agrega_columna(QStringLiteral("PV_FACTURA_ENC.CODIGO_CLIENTE || ': ' || coalesce(PV_FACTURA_ENC.NOMBRE_FACTURA, '')"),
                   QStringLiteral("Cliente"), 3050, 0, QStringLiteral("C"), 86, 0);
    Agrega_columna(QStringLiteral("rtrim(PV_FACTURA_ENC.CODIGO_VENDEDOR) || ': ' || coalesce(PV_VENDEDOR.NOMBRE_VENDEDOR, '')"),
                   QStringLiteral("Vendedor"), 3050, 0, QStringLiteral("C"), 86, 0);
    Agrega_estado_lista(QStringLiteral("Case PV_FACTURA_ENC.ESTADO_FACTURA When 'P' Then 'P: Pedido' When 'F' Then 'F: Facturado'"
                                       " Else 'X: Anulado' End"),
                        2025);
    Agrega_columna(QStringLiteral("PV_FACTURA_ENC.FECHA_CREACION"), QStringLiteral("F.Creación"), 1080, 0, QStringLiteral("C"), 10, 0);
    Agrega_columna(QStringLiteral("PV_FACTURA_ENC.USUARIO_CREACION"), QStringLiteral("U.Creación"), 1000, 0, QStringLiteral("C"), 10, 0);
    Agrega_columna(QStringLiteral("PV_FACTURA_ENC.CODIGO_MONEDA"), QStringLiteral("Moneda"), 765, 1, QStringLiteral("C"), 5, 0);
    Agrega_columna(QStringLiteral("PV_FACTURA_ENC.MONTO_TOTAL"), QStringLiteral("Total"), 1180, 1, QStringLiteral("N"), 15, 2);
}

Condicion selPV_FACTURA::Cond_seleccion()
{
    // The band's boxes by name from the form's table of boxes: a search through all the form's
    // widgets costs more than the list's read, which follows every save that moves the list.
    QStringList estados;
    if (seleccion()->pendiente()->isChecked())
        estados << QStringLiteral("P");
    for (const auto& [caja, letra] : {std::pair{"Facturado", "F"}, std::pair{"Anulado", "X"}})
        if (auto* c = qobject_cast<QCheckBox*>(cuadros().cuadro(QString::fromLatin1(caja))); c && c->isChecked())
            estados << QString::fromLatin1(letra);
    const auto fecha = [this](const char* n) {
        auto* f = qobject_cast<QDateEdit*>(cuadros().cuadro(QString::fromLatin1(n)));
        return f ? f->date() : QDate();
    };
    return Condicion_lista_PV{.empresa = servicios().ID_EMPRESA(),
                              .sucursal = servicios().ID_SUCURSAL(),
                              .serie = numeracion().codigo(),
                              .estados = estados,
                              .desde = fecha("FECHA_I"),
                              .hasta = fecha("FECHA_F")}
        .condicion();
}

void selPV_FACTURA::Derechos()
{
    servicios().Bloquea_EMPSUC();
    // A login without a till user row is an administrator (no other reaches the till): it keeps
    // every button, and the database still checks each save.
    const Derechos_PV d = Derechos_PV::Lee();
    for (const char* b : {"Agregar", "Eliminar", "Modificar", "Recibo"})
        if (QAction* a = boton(QString::fromLatin1(b)))
            a->setEnabled(!d.leidos || d.pedidos);
    for (const char* b : {"Factura", "Anular", "Listado"})
        if (QAction* a = boton(QString::fromLatin1(b)))
            a->setEnabled(!d.leidos || d.facturas);
    Ajusta_reimpresion();
}

void selPV_FACTURA::Aplica_derechos(const QString& estado, const QString& creador)
{
    Q_UNUSED(creador);
    // The state decides what a transaction allows; the till rights, which buttons may be used at all
    // (read with the header when a document was read).
    const Derechos_PV d = derechosLeidos_ ? *std::exchange(derechosLeidos_, std::nullopt) : Derechos_PV::Lee();
    const bool pedidos = !d.leidos || d.pedidos;
    const QString e = estado.trimmed().left(1);
    boton(QStringLiteral("Modificar"))->setEnabled(pedidos && e == QLatin1String("P"));
    boton(QStringLiteral("Eliminar"))->setEnabled(pedidos && e == QLatin1String("P"));
}

void selPV_FACTURA::Encabezado_venta(QList<QPair<QString, QVariant>>& v)
{
    const auto caja = [this](const char* n) { return cuadros().campo(QString::fromLatin1(n))->text(); };
    QString nit = caja("NIT_CLIENTE").trimmed();
    const QString cliente = caja("CODIGO_CLIENTE").trimmed();
    auto* menu = qobject_cast<frmMenu_PV*>(formaPrincipal().data());
    v << qMakePair(QStringLiteral("codigo_punto_venta"), menu ? Texto_o_nulo(menu->ID_PUNTO_VENTA()) : QVariant())
      << qMakePair(QStringLiteral("fecha_factura"), QVariant(encabezado()->fecha()->date()))
      << qMakePair(QStringLiteral("descuento_cliente"), Numero_o_nulo(caja("DESCUENTO_CLIENTE")))
      << qMakePair(QStringLiteral("descuento_dispositivo"), Numero_o_nulo(caja("DESCUENTO_DISPOSITIVO")))
      << qMakePair(QStringLiteral("descuento_transaccion"), Numero_o_nulo(caja("DESCUENTO_TRANSACCION")))
      << qMakePair(QStringLiteral("nit_cliente"), QVariant(nit))
      << qMakePair(QStringLiteral("codigo_cliente"), cliente.isEmpty() ? QVariant(0) : Numero_o_nulo(cliente))
      << qMakePair(QStringLiteral("codigo_nivel_precio"), Texto_o_nulo(Codigo(cuadros().lista(QStringLiteral("CODIGO_NIVEL_PRECIO")))))
      << qMakePair(QStringLiteral("codigo_vendedor"), Texto_o_nulo(caja("CODIGO_VENDEDOR")))
      << qMakePair(QStringLiteral("codigo_moneda"), Texto_o_nulo(cuadros().lista(QStringLiteral("CODIGO_MONEDA"))->currentText().left(5)))
      << qMakePair(QStringLiteral("monto_efectivo"), QVariant(cobros().pagos() ? cobros().pagos()->efectivo() : QStringLiteral("0")))
      << qMakePair(QStringLiteral("nombre_factura"), Texto_o_nulo(caja("NOMBRE_FACTURA")))
      << qMakePair(QStringLiteral("direccion_factura"), Texto_o_nulo(caja("DIRECCION_FACTURA")));
}

bool selPV_FACTURA::Tras_lineas()
{
    if (!Forma_venta::Tras_lineas())
        return false;
    if (modo() == MODO_ELIMINAR)
        return true;
    reservaGrabada_ = pestanas().leida(RESERVA) && reserva_->Pendiente();
    return Cliente_Nuevo() && (!reservaGrabada_ || reserva_->Graba());
}

QStringList selPV_FACTURA::Datos_cliente() const
{
    QStringList d;
    for (const char* n : {"NIT_CLIENTE", "CODIGO_CLIENTE", "NOMBRE_FACTURA", "DIRECCION_FACTURA", "TELEFONO_CLIENTE"})
        d << cuadros().campo(QString::fromLatin1(n))->text().trimmed();
    return d;
}

void selPV_FACTURA::Diseno()
{
    Forma_venta::Diseno();
    // The customer's telephone, beside the price level on the customer's tab.
    QComboBox* nivel = cuadros().lista(QStringLiteral("CODIGO_NIVEL_PRECIO"));
    auto* capa = qobject_cast<QGridLayout*>(nivel->parentWidget()->layout());
    int fila = 0, columna = 0, filas = 0, columnas = 0;
    capa->getItemPosition(capa->indexOf(nivel), &fila, &columna, &filas, &columnas);
    auto* telefono = new QLineEdit(nivel->parentWidget());
    telefono->setObjectName(QStringLiteral("TELEFONO_CLIENTE"));
    telefono->setMaxLength(30);
    Caja_selecciona(telefono);
    auto* lblTelefono = Etiqueta_documento(QStringLiteral("Teléfono :"), QStringLiteral("lblTELEFONO_CLIENTE"), nivel->parentWidget());
    lblTelefono->setBuddy(telefono);
    capa->addWidget(lblTelefono, fila, 2, Qt::AlignRight);
    capa->addWidget(telefono, fila, 3);

    // The lines: a double click shows the line's reservations, the right button grants its discount.
    if (auto* nota = findChild<QLabel*>(QStringLiteral("lblNota")))
        nota->setText(QStringLiteral("** Shift+Del = Elimina línea;    DblClick = Consulta reserva"));
    mnuDescuento_ = new QMenu(QStringLiteral("Descuentos"), this);
    mnuDescuento_->setObjectName(QStringLiteral("mnuDescuento"));
    QAction* descuento = mnuDescuento_->addAction(QStringLiteral("%Desc. Producto"));
    descuento->setObjectName(QStringLiteral("mnuDESC_PRODUCTO"));
    connect(descuento, &QAction::triggered, this, [this] { Descuento_producto(); });
    mnuDescuento_->addAction(QStringLiteral("Regresar"))->setObjectName(QStringLiteral("mnuSalir"));
    lineas()->grid()->viewport()->installEventFilter(this);
}

bool selPV_FACTURA::eventFilter(QObject* objeto, QEvent* evento)
{
    if (lineas() && lineas()->grid() && objeto == lineas()->grid()->viewport()) {
        auto* raton = static_cast<QMouseEvent*>(evento);
        if (evento->type() == QEvent::MouseButtonDblClick && raton->button() == Qt::LeftButton
            && modo() == MODO_MODIFICAR) {
            // The line's reservations instead of editing its quantity.
            const QModelIndex celda = lineas()->grid()->indexAt(raton->position().toPoint());
            if (celda.isValid()) {
                Consulta_reserva(celda.row() + 1);
                return true;
            }
        } else if (evento->type() == QEvent::MouseButtonPress && raton->button() == Qt::RightButton) {
            const QModelIndex celda = lineas()->grid()->indexAt(raton->position().toPoint());
            if (celda.isValid())
                lineas()->grid()->setCurrentIndex(celda);
            mnuDescuento_->popup(raton->globalPosition().toPoint());
            return true;
        }
    }
    return Forma_venta::eventFilter(objeto, evento);
}

void selPV_FACTURA::Consulta_reserva(int fila)
{
    // Reservations exist for a stored transaction only (the tab is closed while adding).
    if (fila < 1 || fila > lineas()->grid()->filas() || modo() == MODO_AGREGAR || !pestanas().tabs()->isTabEnabled(pestanas().indice(RESERVA)))
        return;
    const QString producto = lineas()->grid()->texto(posiciones().producto, fila).section(QLatin1Char(':'), 0, 0).trimmed();
    pestanas().tabs()->setCurrentIndex(pestanas().indice(RESERVA));
    reserva_->Elige_producto(producto);
}

void selPV_FACTURA::Descuento_producto()
{
    if (modo() != MODO_AGREGAR && modo() != MODO_MODIFICAR) {
        Mensaje_error(QStringLiteral("Solo puede solicitar modificar el descuento del producto cuando esta AGREGANDO o MODIFICANDO"));
        return;
    }
    const int fila = lineas()->grid()->filaActiva();
    if (fila < 1 || fila > lineas()->grid()->filas())
        return;
    Apila_valor(3);
    parPWD_PV dialogo(this);
    dialogos().ejecutaModal(dialogo);
    if (!Saca_valor().toBool())
        return;
    lineas()->grid()->ponTexto(columna(QStringLiteral("DESCUENTO_PRODUCTO")), fila, Saca_valor().toString());
    ::Linea_Grid(lineas()->grid(), posiciones()).marca(fila);
    // The database prices the line again with it.
    Aceptar();
}

void selPV_FACTURA::Encabezado_leido(const Resultado& rs, int propia)
{
    telefonoLeido_ = rs.texto(propia);
    derechosLeidos_ = Derechos_PV{.pedidos = rs.texto(propia + 2).trimmed() == QLatin1String("1"),
                                  .facturas = rs.texto(propia + 3).trimmed() == QLatin1String("1"),
                                  .leidos = rs.texto(propia + 1) == QLatin1String("t")};
}

void selPV_FACTURA::LeerDatos()
{
    telefonoLeido_.reset();
    derechosLeidos_.reset();
    Forma_venta::LeerDatos();
    derechosLeidos_.reset();
    Muestra_telefono(std::exchange(telefonoLeido_, std::nullopt));
}

QList<Sentencia_ligada> selPV_FACTURA::Lectura_encabezado_solo()
{
    // A reservation stored with the save shows its tab and the lines again (Tras_guardar); a save
    // that left the header out shows its lines alone (Actualiza_lineas).
    if (reservaGrabada_ || !encabezadoEnviado_)
        return {};
    return Forma_venta::Lectura_encabezado_solo();
}

bool selPV_FACTURA::Muestra_encabezado_solo(Resultado& rs)
{
    telefonoLeido_.reset();
    derechosLeidos_.reset();
    const bool mostrado = Forma_venta::Muestra_encabezado_solo(rs);
    derechosLeidos_.reset();
    const std::optional<QString> leido = std::exchange(telefonoLeido_, std::nullopt);
    if (mostrado)
        Muestra_telefono(leido);
    return mostrado;
}

void selPV_FACTURA::Muestra_telefono(const std::optional<QString>& leido)
{
    // The telephone is the customer's: read from its row, as the tax number lookup shows it.
    QLineEdit* telefono = cuadros().campo(QStringLiteral("TELEFONO_CLIENTE"));
    telefono->clear();
    const QString nit = cuadros().campo(QStringLiteral("NIT_CLIENTE"))->text().trimmed();
    if (nit.isEmpty())
        return;
    if (leido) {
        telefono->setText(*leido);
        return;
    }
    const QString codigo = cuadros().campo(QStringLiteral("CODIGO_CLIENTE"))->text().trimmed();
    Resultado rs;
    if (Sentencia_ligada{QStringLiteral("Select TELEFONO_CLIENTE From PV_CLIENTE Where CODIGO_EMPRESA = $1 And NIT_CLIENTE = $2"
                                       " And CODIGO_CLIENTE = $3"), {servicios().ID_EMPRESA(), nit, codigo.isEmpty() ? QVariant(0) : Numero_o_nulo(codigo)}, &rs}.ejecuta()
        && !rs.eof())
        telefono->setText(rs.texto(1));
}

bool selPV_FACTURA::Valida_encabezado()
{
    // On the reservation tab Enter stores the quantity typed: without one it says so, and nothing
    // else is saved from there.
    if (modo() == MODO_MODIFICAR && pestanas().tabs()->currentIndex() == pestanas().indice(RESERVA) && !reserva_->Pendiente()) {
        Mensaje_error(QStringLiteral("Indique la cantidad a reservar"));
        reserva_->cantidad()->setFocus();
        return false;
    }
    return Forma_venta::Valida_encabezado();
}

bool selPV_FACTURA::Guarda_encabezado()
{
    lineasGuardadas_.clear();
    encabezado_.clear();
    for (const auto& [columna, valor] : Llave())
        encabezado_ << qMakePair(columna, valor);
    encabezado_ << qMakePair(descripcion().columnaNumero, QVariant(encabezado()->numeroDocumento()));
    Encabezado_venta(encabezado_);
    // A header as the last save left it needs no call: the line saves check the rights and the
    // state themselves, and nothing the header prices the lines from has changed.
    encabezadoEnviado_ = modo() != MODO_MODIFICAR || encabezado_ != encabezadoGuardado_;
    return !encabezadoEnviado_ || Forma_venta::Guarda_encabezado();
}

void selPV_FACTURA::Linea_venta(int fila, QList<QPair<QString, QVariant>>& valores)
{
    Forma_venta::Linea_venta(fila, valores);
    // A discount granted on the line (or the one it was stored with) goes with it; none: the product's.
    valores << qMakePair(QStringLiteral("descuento_producto"), Numero_o_nulo(lineas()->grid()->texto(columna(QStringLiteral("DESCUENTO_PRODUCTO")), fila)));
}

bool selPV_FACTURA::Sentencia_linea(int fila, Sentencia_ligada& sentencia)
{
    QList<QPair<QString, QVariant>> valores;
    for (const auto& [columna, valor] : Llave())
        valores << qMakePair(columna.toLower(), valor);
    valores << qMakePair(descripcion().columnaNumero.toLower(), QVariant(encabezado()->numeroDocumento()));
    Linea_venta(fila, valores);
    sentencia = Cabecera_venta::llamada(QStringLiteral("Select * From pv_factura_det_graba"), valores);
    return true;
}

void selPV_FACTURA::Linea_grabada(int fila, const Resultado& rs)
{
    // The line as stored: a line without its figures has the document read again (Actualiza_lineas).
    if (rs.eof())
        return;
    QStringList linea;
    for (int c = 1; c <= rs.columnas(); ++c)
        linea << rs.texto(c);
    lineasGuardadas_.insert(fila, linea);
}

bool selPV_FACTURA::Actualiza_lineas()
{
    Grid* g = lineas()->grid();
    const int graba = posiciones().graba;
    const QList<int> marcadas = ::Linea_Grid(g, posiciones()).marcadas();
    if (marcadas.size() != lineasGuardadas_.size())
        return false;
    if (marcadas.isEmpty()) {
        // No line went (a payment saved on its own, the customer's telephone): what is shown is
        // what is stored, nothing to read again.
        Marca_sin_cambios(Mantenimiento);
        return true;
    }
    // Each line: the grid's columns before the mark, its two decimals, then the header's six totals.
    for (int fila : marcadas)
        if (!lineasGuardadas_.contains(fila) || lineasGuardadas_.value(fila).size() != graba + 7)
            return false;
    // The totals after the last line saved are the order's.
    const QStringList montos = lineasGuardadas_.value(marcadas.last()).mid(graba + 1);
    const QString total = montos.last();
    Forma_venta::montos().pon(montos);
    const QList<Columna>& columnas = lineas()->columnas();
    // The lines' cells announced once, as one change of the rows written.
    {
        const ModeloGrid::Llenado llenado(g->modelo());
        for (auto l = lineasGuardadas_.cbegin(); l != lineasGuardadas_.cend(); ++l) {
            const int fila = l.key();
            const QStringList& v = l.value();
            for (int col = 1; col <= columnas.size(); ++col) {
                if (columnas.at(col - 1).decimalesProducto)
                    g->modelo()->ponDecimales(col, fila, v.at(graba - 1).toInt());
                if (columnas.at(col - 1).decimalesPrecio)
                    g->modelo()->ponDecimales(col, fila, v.at(graba).toInt());
            }
            for (int col = 1; col < graba; ++col)
                g->ponTexto(col, fila, v.at(col - 1));
            g->ponTexto(graba, fila, QString());
        }
    }
    lineasGuardadas_.clear();
    // The list's row shows the new total.
    if (const int fila = Registros->seleccionada(); fila > 0)
        Registros->modelo()->ponCelda(fila - 1, 10, Formato_numero(total, QStringLiteral("###,###,###,###,##0.00")));
    lineas()->Limpiar_Det();
    lineas()->entrada()->primeraTecla = true;
    // The cells' locks are as the entry's check left them before the save (the rows only took
    // their texts since).
    pestanas().tabs()->setCurrentIndex(pestanas().indice(MERCADERIA));
    lineas()->entrada()->producto()->setFocus();
    // What is shown is what is stored: nothing to discard.
    Marca_sin_cambios(Mantenimiento);
    return true;
}

bool selPV_FACTURA::Actualiza_reservas()
{
    Grid* g = lineas()->grid();
    if (reserva_->producto()->currentText().section(QLatin1Char(':'), 0, 0).trimmed().isEmpty())
        return false;
    // The lines are as they were: the chosen product's figures and reservations read again in the
    // same statement as every line's reserved figures.
    pestanas().tabs()->setCurrentIndex(pestanas().indice(RESERVA));
    QList<Reserva_PV::Cifras_guardadas> lineas;
    if (!reserva_->Lee_producto(&lineas))
        return false;
    // Every line of the grid is a stored one, in the same order: else the whole document is read
    // again.
    if (lineas.size() != g->filas())
        return false;
    // The columns found once, not at every row.
    const int correlativo = columna(Columna::CORRELATIVO), pendiente = columna(QStringLiteral("PENDIENTE_RESERVA")),
              reservado = columna(QStringLiteral("RESERVADO"));
    // The correlative as the server wrote it (digits), compared with no text made of it.
    for (int fila = 1; fila <= g->filas(); ++fila)
        if (QStringView(g->texto(correlativo, fila)).trimmed() != QLatin1StringView(lineas.at(fila - 1).correlativo.trimmed()))
            return false;
    // Only the cells whose figures changed are written: a cell still showing what the same figure
    // gave it the last time keeps it.
    cifrasMostradas_.resize(g->filas());
    {
        // The view hears of the cells written once, at the end, not cell by cell.
        const ModeloGrid::Llenado llenado(g->modelo());
        for (int fila = 1; fila <= g->filas(); ++fila) {
            const Reserva_PV::Cifras_guardadas& l = lineas.at(fila - 1);
            Cifras_mostradas& m = cifrasMostradas_[fila - 1];
            // The read's text is compared as the server wrote it; a figure is made a text only to be written.
            const auto pon = [&](int col, QByteArrayView cifra, QByteArray& leida, QString& mostrada) {
                if (!leida.isNull() && cifra == leida && g->texto(col, fila) == mostrada)
                    return;
                g->ponTexto(col, fila, cifra.isNull() ? QString() : QString::fromUtf8(cifra));
                leida = cifra.toByteArray();
                mostrada = g->texto(col, fila);
            };
            pon(pendiente, l.pendiente, m.pendiente, m.pendienteMostrado);
            pon(reservado, l.reservado, m.reservado, m.reservadoMostrado);
        }
    }
    // What is shown is what is stored: nothing to discard.
    Marca_sin_cambios(Mantenimiento);
    return true;
}

bool selPV_FACTURA::Relee_todo_al_guardar()
{
    // A save that left the header out shows only its lines or its reservation again.
    return encabezadoEnviado_;
}

void selPV_FACTURA::Tras_guardar(const QString& guardado)
{
    const bool reservada = reservaGrabada_;
    reservaGrabada_ = false;
    const auto encabezado = encabezado_;
    const auto cliente = cliente_;
    // Only lines changed: they and the totals are shown as stored, the rest stays as read.
    if (modo() == MODO_MODIFICAR && !encabezadoEnviado_ && !reservada && guardado == numeroMostrado() && Actualiza_lineas()) {
        clienteGuardado_ = cliente;
        return;
    }
    // Only a reservation stored: the lines' reserved figures as stored, its tab read again.
    if (modo() == MODO_MODIFICAR && !encabezadoEnviado_ && reservada && lineasGuardadas_.isEmpty()
        && guardado == numeroMostrado() && Actualiza_reservas()) {
        clienteGuardado_ = cliente;
        return;
    }
    lineasGuardadas_.clear();
    const QString producto = reserva_->producto()->currentText().section(QLatin1Char(':'), 0, 0).trimmed();
    Forma_venta::Tras_guardar(guardado);
    encabezadoGuardado_ = encabezado;
    clienteGuardado_ = cliente;
    // A reservation stored: back on its tab, the same product chosen.
    if (reservada) {
        pestanas().tabs()->setCurrentIndex(pestanas().indice(RESERVA));
        reserva_->Elige_producto(producto);
    }
}

void selPV_FACTURA::Define_propios()
{
    Forma_venta::Define_propios();
    reserva_->Llena_bodegas();
    if (!NUM_FACTURA)
        Prepara_facturacion();
    Muestra_numero_factura();
}

void selPV_FACTURA::Aplica_modo(int modo)
{
    Forma_venta::Aplica_modo(modo);
    cuadros().campo(QStringLiteral("TELEFONO_CLIENTE"))->setEnabled(modo == MODO_AGREGAR || modo == MODO_MODIFICAR);
    reserva_->Habilita(modo == MODO_AGREGAR || modo == MODO_MODIFICAR);
    if (devolucion_)
        devolucion_->Habilita(modo);
}

bool selPV_FACTURA::Cliente_Nuevo()
{
    const QString nit = cuadros().campo(QStringLiteral("NIT_CLIENTE"))->text().trimmed();
    if (nit.isEmpty())
        return true;
    // The data the last save found or wrote need no second look.
    cliente_ = Datos_cliente();
    if (cliente_ == clienteGuardado_)
        return true;
    const QString texto = cuadros().campo(QStringLiteral("CODIGO_CLIENTE"))->text().trimmed();
    const QVariant cliente = texto.isEmpty() ? QVariant(0) : Numero_o_nulo(texto);
    const QVariant nombre = Texto_o_nulo(cuadros().campo(QStringLiteral("NOMBRE_FACTURA"))->text());
    const QVariant direccion = Texto_o_nulo(cuadros().campo(QStringLiteral("DIRECCION_FACTURA"))->text());
    const QVariant telefono = Texto_o_nulo(cuadros().campo(QStringLiteral("TELEFONO_CLIENTE"))->text());
    Resultado rs;
    if (!Sentencia_ligada{QStringLiteral("Select NOMBRE_FACTURA, DIRECCION_FACTURA, TELEFONO_CLIENTE From PV_CLIENTE"
                                        " Where CODIGO_EMPRESA = $1 And NIT_CLIENTE = $2 And CODIGO_CLIENTE = $3"), {servicios().ID_EMPRESA(), nit, cliente}, &rs}.ejecuta())
        return false;
    if (rs.eof()) {
        // A tax number the till does not know: a customer of its own, with the defaults of new ones.
        // Only its price level is the form's (the default one when none is chosen).
        const Omision_cliente_PV& o = Omision_cliente();
        const QString nivel = Codigo(cuadros().lista(QStringLiteral("CODIGO_NIVEL_PRECIO")));
        return Sentencia_ligada{QStringLiteral("CALL abc_pv_cliente(1, $1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12)"), {servicios().ID_EMPRESA(), nit, cliente, nombre, direccion, telefono,
                                   Texto_o_nulo(o.exentoIva), Texto_o_nulo(o.ivaEnPrecio), Numero_o_nulo(o.descuento),
                                   Texto_o_nulo(o.moneda), Texto_o_nulo(nivel.isEmpty() ? o.nivelPrecio : nivel),
                                   Texto_o_nulo(o.pagaEnCheques)}}.ejecuta();
    }
    // Only a changed name, address or telephone is written (and so sent to the central database at day-end).
    if (rs.texto(1) == nombre.toString() && rs.texto(2) == direccion.toString() && rs.texto(3) == telefono.toString())
        return true;
    return Sentencia_ligada{QStringLiteral("Update PV_CLIENTE Set NOMBRE_FACTURA = $4, DIRECCION_FACTURA = $5,"
                                             " TELEFONO_CLIENTE = $6, ACTUALIZAR_REGISTRO = 1 Where CODIGO_EMPRESA = $1"
                                             " And NIT_CLIENTE = $2 And CODIGO_CLIENTE = $3"), {servicios().ID_EMPRESA(), nit, cliente, nombre, direccion, telefono}}.ejecuta();
}

void selPV_FACTURA::Limpiar()
{
    // The currencies set below after the template's clearing have their rates read once, at the end.
    const Montos_venta::Diferidas diferidas(montos());
    omisionLeida_.reset();
    tasasLeidas_.reset();
    Forma_venta::Limpiar();
    const std::shared_ptr<Resultado> leidas = std::exchange(omisionLeida_, nullptr);
    const std::shared_ptr<Resultado> tasas = std::exchange(tasasLeidas_, nullptr);
    encabezadoGuardado_.clear();
    clienteGuardado_.clear();
    cifrasMostradas_.clear();
    if (!pestanas().tabs())
        return;
    cuadros().campo(QStringLiteral("TELEFONO_CLIENTE"))->clear();
    reserva_->Limpia();
    if (modo() != MODO_AGREGAR || Limpia_para_mostrar())
        return;
    // A new transaction starts in the currency and level of the till's new customers (not one
    // about to be shown as saved), read with the salesperson when the template's clearing did.
    if (leidas)
        Toma_cliente_omision(*leidas);
    else
        Lee_Cliente_Omision();
    const Omision_cliente_PV& o = Omision_cliente();
    if (!o.moneda.isEmpty()) {
        Busca_combo(cuadros().lista(QStringLiteral("MON_CLIENTE")), o.moneda.leftJustified(5, QLatin1Char(' ')), true);
        Busca_combo(cuadros().lista(QStringLiteral("CODIGO_MONEDA")), o.moneda.leftJustified(5, QLatin1Char(' ')), true);
    }
    if (!o.nivelPrecio.isEmpty())
        Busca_combo(cuadros().lista(QStringLiteral("CODIGO_NIVEL_PRECIO")), o.nivelPrecio + QLatin1Char(':'), true);
    // The rates of the defaults' currency came with them: the boxes set to it read none at the end.
    if (leidas && tasas)
        montos().toma_tasas(*tasas);
}

QList<Sentencia_ligada> selPV_FACTURA::Lecturas_al_agregar()
{
    omisionLeida_ = std::make_shared<Resultado>();
    tasasLeidas_ = std::make_shared<Resultado>();
    return {Lectura_cliente_omision(omisionLeida_.get()), montos().lectura_tasas_de(Moneda_cliente_omision(), tasasLeidas_.get())};
}

void selPV_FACTURA::Opcion(const QString& clave, QAction* accion)
{
    Q_UNUSED(accion);
    if (clave == QLatin1String("Transacciones")) {
        lista()->setFocus();
        if (numeracion().codigo().isEmpty()) {
            Mensaje_error(QStringLiteral("Debe seleccionar la serie que desea imprimir"));
            if (QComboBox* serie = seleccion()->selector(QStringLiteral("SERIE")))
                serie->setFocus();
            return;
        }
        Dimensiona_parametros(3);
        Parametros_reporte().lista[0] = QStringLiteral("_empresa=") + Texto_SQL(servicios().ID_EMPRESA());
        Parametros_reporte().lista[1] = QStringLiteral("_sucursal=") + Texto_SQL(servicios().ID_SUCURSAL());
        Parametros_reporte().lista[2] = QStringLiteral("_serie=") + Texto_SQL(numeracion().codigo());
        Imprime_reporte(QStringLiteral("PV_SAT_Transaccion"), QString(), QStringLiteral("Transacciones del punto de venta"),
                        QStringLiteral("P"), QString(), QStringLiteral("V"));
    } else if (lista()->cuenta() == 0) {
        Mensaje_aviso(clave == QLatin1String("Listado") ? QStringLiteral("No existen registros para imprimir")
                      : clave == QLatin1String("Recibo") ? QStringLiteral("No existen registros para generar recibos de caja")
                                                          : QStringLiteral("No existen registros para generar ") + clave.toLower());
    } else if (clave == QLatin1String("Factura")) {
        Consulta_mostrado(Mostrado_es_elegido());
        Genera_Factura();
    } else if (clave == QLatin1String("Anular")) {
        const int fila = lista()->seleccionada();
        if (fila < 1 || lista()->texto(fila, columnaEstadoLista()).left(1) != QLatin1String("F")) {
            Mensaje_error(QStringLiteral("Se detectó que la factura no está disponible para: ANULAR, porque no está FACTURADA"));
            return;
        }
        Anula_Doc();
    } else if (clave == QLatin1String("Listado")) {
        Formato_Factura(QStringLiteral("P"));
    } else if (clave == QLatin1String("Recibo")) {
        Genera_Recibo();
    }
}
