/*
 * Prepares transfers leaving a warehouse and prints their exit movement, building on the common
 * transfer form. Descripcion_traslado declares the header, the line columns and the database
 * routines for the base form to use, and the overrides add what is particular here: a receiving
 * location for each line. That location is picked in UBICA_DESTINO, whose list is rebuilt when the
 * destination warehouse changes; Valida_linea checks it against the list and Linea_nueva copies it
 * into the row. ubicaElegida_ carries the choice over from one rebuild to the next.
 */
#include "selTRASLADO_OUT.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "Ayudas_forma.h"
#include "Manejo_Listas.h"
#include "Grid.h"
#include "Traslado_comun.h"
#include "Interaccion.h"
#include "ListaRegistros.h"
#include "Manejo_Reportes.h"
#include "Imprime_movimiento.h"
#include "Manejo_SQL.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"

namespace {

using E = Forma_documento::Estado;
using A = Forma_documento::Auditoria;

// One name serves as the header field's column, as the key by which bodegaDestino finds its
// control and as the column added to the list, so the three cannot drift apart.
const QString DESTINO = QStringLiteral("BODEGA_DESTINO");

// The names in argumentosLinea and in the second half of each llaveLinea pair refer to entries of
// lineas, so renaming a grid column means changing them too. Location, product and unit together
// identify a line: the same product can appear twice in a transfer if it leaves from two
// locations.
Forma_documento::Descripcion Descripcion_traslado()
{
    // The warehouses come from the whole company, without the branch and state conditions of the
    // origin selector, since goods may go to another branch.
    Campo_forma destino{.columna = DESTINO, .etiqueta = QStringLiteral("Bodega destino :"), .tipo = Campo_forma::Combo,
                        .requerido = true, .validaLista = true, .edicion = Edicion::Llave,
                        .consultaElementos = QStringLiteral("Select CODIGO_BODEGA || ': ' || DESCRIPCION_BODEGA From IN_BODEGA"
                                                            " Where CODIGO_EMPRESA = $1 Order By CODIGO_BODEGA")};
    return {
        .titulo = QStringLiteral("Salidas de traslados de mercadería entre bodegas"),
        .tabla = QStringLiteral("IN_TRASLADO_BODEGA_ENC"),
        .columnaNumero = QStringLiteral("NUMERO_TRASLADO"),
        .columnaFecha = QStringLiteral("FECHA_TRASLADO"),
        .columnaEstado = QStringLiteral("ESTADO_TRASLADO"),
        .selectores = {{"BODEGA", "Bodega ", "CODIGO_BODEGA",
                        "Select BS.CODIGO_BODEGA, BO.DESCRIPCION_BODEGA From IN_BODEGA_SUCURSAL BS Join IN_BODEGA BO"
                        " Using (CODIGO_EMPRESA, CODIGO_BODEGA) Where BS.CODIGO_EMPRESA = $1 And BS.CODIGO_SUCURSAL = $2"
                        " And BO.ESTADO_BODEGA = 'A'",
                        "Bodega", true}},
        .campos = {destino},
        .etiquetaProducto = QStringLiteral("Producto a incluir en traslado :"),
        .documento = QStringLiteral("traslado"),
        .clase = QStringLiteral("TB"),
        .preguntaAutoriza = QStringLiteral("Está seguro de autorizar la salida del traslado: %1?"),
        .imagenAutorizar = QStringLiteral("CUSTOM3"),
        .vistaNumero = QStringLiteral("in_siguiente_tras"),
        .numeracion = QStringLiteral("in_correlativo_tras"),
        .lineas = {{.nombre = "PRODUCTO", .titulo = "Producto", .ancho = "6", .largo = "30", .lectura = "M.CODIGO_PRODUCTO"},
                   {.nombre = "DESCRIPCION", .titulo = "Descripción", .ancho = "20.125", .largo = "80", .lectura = "P.DESCRIPCION_PRODUCTO"},
                   {.nombre = "UM", .titulo = "UM", .ancho = "2.625", .largo = "5", .lectura = "M.CODIGO_UM"},
                   {.nombre = "CANTIDAD", .titulo = "Salida", .ancho = "6.875", .tipo = "N", .decimales = "5", .bloqueada = false,
                    .lectura = "M.CANTIDAD_TRASLADO_UM", .decimalesProducto = true},
                   {.nombre = "UBICACION", .titulo = "Ubicación Origen", .ancho = "11.25", .lectura = "M.CODIGO_UBICA"},
                   {.nombre = "UBICA_DESTINO", .titulo = "Ubicación Destino", .ancho = "12", .lectura = "M.UBICA_DESTINO"},
                   {.nombre = "RECIBIDO", .titulo = "Recibido", .ancho = "6.875", .tipo = "N", .decimales = "5", .lectura = "M.CANTIDAD_RECIBIDA_UM",
                    .decimalesProducto = true},
                   {.nombre = "GRABA", .titulo = "GRABA", .ancho = "1", .largo = "1", .oculta = true}},
        .tablaLineas = QStringLiteral("IN_TRASLADO_BODEGA_DET"),
        .lecturaLineas = QStringLiteral("IN_TRASLADO_BODEGA_DET M Join IN_PRODUCTO P Using (CODIGO_EMPRESA, CODIGO_PRODUCTO)"
                                        " Join IN_TIPO_PRODUCTO T On T.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                                        " And T.CODIGO_TIPO_PROD = P.CODIGO_TIPO_PROD"),
        .decimalesLineas = QStringLiteral("T.DECIMAL_EN_CANTIDAD"),
        .ordenLineas = QStringLiteral("M.CODIGO_UBICA, M.CODIGO_PRODUCTO, M.CODIGO_UM"),
        .procedimientoLinea = QStringLiteral("abc_in_traslado_bodega_det"),
        .argumentosLinea = {"UBICACION", "PRODUCTO", "UM", "CANTIDAD", "UBICA_DESTINO"},
        .llaveLinea = {{"CODIGO_UBICA", "UBICACION"}, {"CODIGO_PRODUCTO", "PRODUCTO"}, {"CODIGO_UM", "UM"}},
        .autoriza = QStringLiteral("in_traslado_aut_salida"),
        .estados = {E{"P", "Pendientes", "Pendiente", "No enviados", "Pnd", "1", "P: Pendiente"},
                    E{"S", "Salidas", "Salida", "Enviados y recepción parcial", "Sal", "0", "S: Salida generada"},
                    E{"C", "Completos", "Completo", "Recepción total", "Com", "0", "C: Recepción completa"},
                    E{"X", "Anulados", "Cancelado", "Traslados no completados", "Can", "0", "X: Cancelado"}},
        .autorizado = QStringLiteral("S"),
        .columnaObservacion = QStringLiteral("OBSERVACION_TRASLADO"),
        .largoObservacion = 255,
        .auditorias = {A{"Creación", "FECHA_CREACION", "USUARIO_CREACION", "F.Creación", "U.Creación"},
                       A{"Salida", "FECHA_SALIDA", "USUARIO_SALIDA", "F.Salida", "U.Salida"},
                       A{"Recepción completa", "FECHA_COMPLETADO", QString(), "F.Completada", QString()}}};
}

} // namespace

selTRASLADO_OUT::selTRASLADO_OUT(QWidget* padre)
    : Traslado_comun(QStringLiteral("selTRASLADO_OUT"), Descripcion_traslado(), padre) {}

// Returns null when the header has no such control or it is not a combo box; the callers here test
// for that.
QComboBox* selTRASLADO_OUT::bodegaDestino() const
{
    return qobject_cast<QComboBox*>(encabezado()->control(DESTINO));
}

// The base step runs first because the destination control is looked up right after it. The signal
// also fires when the header is loaded from a record, so the locations follow the transfer shown
// as well as the user's own choice.
void selTRASLADO_OUT::Tras_diseno()
{
    Forma_documento::Tras_diseno();
    // The destination gives the locations that receive.
    if (QComboBox* destino = bodegaDestino())
        connect(destino, &QComboBox::currentIndexChanged, this, [this] { Llena_ubicaciones_destino(); });
}

// Builds the location box only on the call where antes is false, so it is created once. fila is
// shared with the caller: if it arrives as 4, label and box both go in row 4 and it leaves as 5,
// ready for the next control.
void selTRASLADO_OUT::Controles_linea(QGridLayout* capa, int& fila, bool antes)
{
    if (antes)
        return;
    UBICA_DESTINO = new QComboBox;
    UBICA_DESTINO->setObjectName(QStringLiteral("UBICA_DESTINO"));
    // The user may type a location, but NoInsert keeps typed text out of the list. Otherwise an
    // unknown code could become an item and pass the check in Valida_linea.
    UBICA_DESTINO->setEditable(true);
    UBICA_DESTINO->setInsertPolicy(QComboBox::NoInsert);
    // Index -1, which comes when the list is cleared, is ignored so that emptying the box does not
    // erase the remembered location.
    connect(UBICA_DESTINO, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            ubicaElegida_ = Codigo_item(UBICA_DESTINO->itemText(i));
    });
    auto* etiqueta = Etiqueta_documento(QStringLiteral("Ubicación que RECIBE:"), QStringLiteral("lblUBICA_DESTINO"), nullptr);
    etiqueta->setBuddy(UBICA_DESTINO);
    capa->addWidget(etiqueta, fila, 0);
    capa->addWidget(UBICA_DESTINO, fila++, 1, 1, 3);
}

int selTRASLADO_OUT::Columnas_propias_lista()
{
    Agrega_columna(DESTINO, QStringLiteral("Destino"), 735, 0, QStringLiteral("C"), 80, 0);
    return 1;
}

void selTRASLADO_OUT::Llena_ubicaciones_destino()
{
    // Only active locations receive; a single one is chosen, else the one chosen before stays
    // (the header is read anew after every save).
    if (!UBICA_DESTINO)
        return;
    // The copy must be taken before refilling. Adding items to an empty combo box makes Qt select
    // the first one, and the connected lambda then overwrites ubicaElegida_ with it.
    const QString elegida = ubicaElegida_;
    UBICA_DESTINO->clear();
    QComboBox* destino = bodegaDestino();
    const QString bodega = destino ? Codigo(destino) : QString();
    Resultado rs;
    if (!bodega.isEmpty()
        && Sentencia_ligada{QStringLiteral("Select CODIGO_UBICA, DESCRIPCION_UBICA From IN_UBICACION Where CODIGO_EMPRESA = $1"
                                           " And CODIGO_BODEGA = $2 And ESTADO_UBICA = 'A' Order By CODIGO_UBICA"),
                            {servicios().ID_EMPRESA(), bodega}, &rs}.ejecuta()
        && !rs.eof())
        UBICA_DESTINO->addItems(Items_codigo(rs, true));
    // A lone location gets index 0. Otherwise the remembered code is searched for: with A, B and C
    // in the list and B remembered, the result is 1. When nothing matches it stays -1, which
    // undoes Qt's automatic selection of the first item and leaves the box blank.
    int indice = UBICA_DESTINO->count() == 1 ? 0 : -1;
    for (int i = 0; indice < 0 && !elegida.isEmpty() && i < UBICA_DESTINO->count(); ++i)
        if (Codigo_item(UBICA_DESTINO->itemText(i)) == elegida)
            indice = i;
    UBICA_DESTINO->setCurrentIndex(indice);
    if (indice < 0)
        UBICA_DESTINO->setEditText(QString());
}

// Mind the sense of Valida_requerido: true means the value is missing and the line is refused. The
// comparison is by code and not by the whole text of the item.
bool selTRASLADO_OUT::Valida_linea()
{
    if (Valida_requerido(UBICA_DESTINO))
        return false;
    const QString codigo = Codigo_combo(UBICA_DESTINO).trimmed();
    for (int i = 0; i < UBICA_DESTINO->count(); ++i)
        if (Codigo_item(UBICA_DESTINO->itemText(i)) == codigo) {
            // Selecting the matching item replaces what was typed with the full entry and, if the
            // index changes, records it in ubicaElegida_ through the signal.
            UBICA_DESTINO->setCurrentIndex(i);
            return true;
        }
    Mensaje_error(QStringLiteral("Se detectó que ha ingresado un valor que no existe en la lista, por favor seleccione uno válido."));
    UBICA_DESTINO->setFocus();
    return false;
}

// The location is copied into the row as the line is added. That cell is one of the
// argumentosLinea, so the line procedure takes the location from the grid and not from the box.
// Nothing has been received yet, hence the 0, which needs no decimals.
void selTRASLADO_OUT::Linea_nueva(int fila, int decimales)
{
    Q_UNUSED(decimales);
    lineas()->grid()->ponTexto(columna(QStringLiteral("UBICA_DESTINO")), fila, Codigo_combo(UBICA_DESTINO).trimmed());
    lineas()->grid()->ponTexto(columna(QStringLiteral("RECIBIDO")), fila, QStringLiteral("0"));
}

// The box exists only after Controles_linea has run, so an earlier call must do nothing.
void selTRASLADO_OUT::Habilita_propios(int modo)
{
    if (UBICA_DESTINO)
        UBICA_DESTINO->setEnabled(modo == MODO_AGREGAR || modo == MODO_MODIFICAR);
}

// The base sets its own focus first; a new transfer then moves it to the destination, which has to
// be chosen before there are any locations to pick from.
void selTRASLADO_OUT::Enfoca(int modo)
{
    Forma_documento::Enfoca(modo);
    if (modo == MODO_AGREGAR)
        if (QComboBox* destino = bodegaDestino())
            destino->setFocus();
}

// Only a transfer in state P can be authorised; S, C and X stop here with a message. An empty list
// is not handled here and goes on to the base, as do the other options.
void selTRASLADO_OUT::Opcion(const QString& clave, QAction* accion)
{
    if (clave == QLatin1String("Autorizar") && lista()->cuenta() > 0 && seleccion()->estado_fila() != QLatin1String("P")) {
        Mensaje_error(QStringLiteral("El traslado seleccionado ya se ha autorizado, IMPOSIBLE EFECTUAR LA OPERACION"));
        return;
    }
    Forma_documento::Opcion(clave, accion);
}

// Typing in the box counts too: Qt makes an editable combo box the focus proxy of its inner line
// edit, so the widget with the focus is the box itself.
bool selTRASLADO_OUT::Teclado_propio(QWidget* foco) const
{
    return foco == UBICA_DESTINO;
}

// The chosen warehouse is the origin here, so codigoBodega() serves both as the transfer's key and
// as the warehouse of the movement. A transfer still pending has no exit movement and ends in the
// message, as does a failed query; rs is examined only after the query has succeeded.
void selTRASLADO_OUT::Imprime_Salida(const QString& destino)
{
    const QString numero = encabezado()->numeroDocumento();
    Resultado rs;
    if (!Sentencia_ligada{QStringLiteral("Select CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO From IN_TRASLADO_BODEGA_MOV"
                                         " Where CODIGO_EMPRESA = $1 And CODIGO_BODEGA = $2 And NUMERO_TRASLADO = $3::integer"
                                         "   And ENTRADA_SALIDA = 'S'"),
                          {servicios().ID_EMPRESA(), codigoBodega(), numero}, &rs}.ejecuta()
        || rs.eof()) {
        Mensaje_error(QStringLiteral("Se detectó que el traslado entre bodegas: ") + numero
                      + QStringLiteral(", no tienen movimiento de salida asociado. SOLO PUEDE REIMPRIMIR TRASLADOS QUE NO ESTAN PENDIENTES"));
        return;
    }
    // The destination as its box shows it.
    QComboBox* bodega = bodegaDestino();
    // The name has to be set before the print call that follows, and it is left empty if the
    // destination box does not exist.
    Pon_ORI_DES(bodega ? bodega->currentText() : QString());
    Imprime_movimiento(codigoBodega(), rs.texto(1).trimmed(), rs.texto(2).trimmed(), destino);
}
