/*
 * Lets the destination warehouse process the transfers sent to it, as a special case of the common
 * transfer form. Descripcion_recepcion tells the base form which tables, columns, buttons and
 * states to use, and the overrides limit changes and processing to state S. The work takes two
 * steps: Aceptar stores the receiving location and quantity of the lines, then Recibe calls
 * in_traslado_aut_entrada, whose result names the entry movement that Imprime_Entrada prints.
 * Transfers are keyed by their origin warehouse, which origen() takes from the selected list row,
 * so saving, receiving and printing all need the right row to be selected.
 */
#include "selTRASLADO_IN.h"

#include <QAction>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

#include "Grid.h"
#include "Traslado_comun.h"
#include "Imprime_movimiento.h"
#include "Interaccion.h"
#include "Lineas_documento.h"
#include "ListaRegistros.h"
#include "Lista_seleccion.h"
#include "Manejo_Grid.h"
#include "Manejo_Listas.h"
#include "Manejo_Reportes.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Permiso_usuario.h"
#include "Pila_valores.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"
#include "lisMOVTRAS.h"
#include "parMOTIVO.h"

namespace {

using E = Forma_documento::Estado;
using A = Forma_documento::Auditoria;

// Only DESTINO and CANTIDAD are unlocked, and they are the two values Aceptar writes. UBICACION is
// hidden but must stay among the lines, because the origin location is part of the key in that
// update. PENDIENTE is computed on reading: 10 sent and 4 received so far show 6.
Forma_documento::Descripcion Descripcion_recepcion()
{
    // Designated initialisers must follow the order in which the structure declares its fields, so
    // a new entry cannot go just anywhere. The second text of each button is the key that
    // botonPropio and Derechos compare, and it has to match there letter for letter.
    return {
        .titulo = QStringLiteral("Recepción de traslados de mercadería entre bodegas"),
        .tabla = QStringLiteral("IN_TRASLADO_BODEGA_ENC"),
        .columnaNumero = QStringLiteral("NUMERO_TRASLADO"),
        .columnaFecha = QStringLiteral("FECHA_TRASLADO"),
        .columnaEstado = QStringLiteral("ESTADO_TRASLADO"),
        .selectores = {{"BODEGA", "Bodega ", "BODEGA_DESTINO",
                        "Select BS.CODIGO_BODEGA, BO.DESCRIPCION_BODEGA From IN_BODEGA_SUCURSAL BS Join IN_BODEGA BO"
                        " Using (CODIGO_EMPRESA, CODIGO_BODEGA) Where BS.CODIGO_EMPRESA = $1 And BS.CODIGO_SUCURSAL = $2"
                        " And BO.ESTADO_BODEGA = 'A'",
                        "Bodega"}},
        .documento = QStringLiteral("traslado"),
        .clase = QStringLiteral("TB"),
        .botones = {{QStringLiteral("R&ecibir"), QStringLiteral("Recibir"), QStringLiteral("CUSTOM3")},
                    {QStringLiteral("&Anular"), QStringLiteral("Anular"), QStringLiteral("CUSTOM4")}},
        .lineas = {{.nombre = "DESTINO", .titulo = "Destino", .ancho = "5.375", .bloqueada = false, .lectura = "M.UBICA_DESTINO"},
                   {.nombre = "PRODUCTO", .titulo = "Producto", .ancho = "6", .largo = "30", .lectura = "M.CODIGO_PRODUCTO"},
                   {.nombre = "DESCRIPCION", .titulo = "Descripción", .ancho = "20.125", .largo = "80", .lectura = "P.DESCRIPCION_PRODUCTO"},
                   {.nombre = "UM", .titulo = "UM", .ancho = "2.625", .largo = "5", .lectura = "M.CODIGO_UM"},
                   {.nombre = "CANTIDAD", .titulo = "Recepción", .ancho = "12.125", .tipo = "N", .decimales = "5", .bloqueada = false,
                    .lectura = "M.RECEPCION_ACTIVA_UM", .decimalesProducto = true},
                   {.nombre = "PENDIENTE", .titulo = "Pend. Ingreso", .ancho = "15", .tipo = "N", .decimales = "5",
                    .lectura = "M.CANTIDAD_TRASLADO_UM - M.CANTIDAD_RECIBIDA_UM", .decimalesProducto = true},
                   {.nombre = "UBICACION", .titulo = "Ubicación Origen", .ancho = "11.25", .oculta = true, .lectura = "M.CODIGO_UBICA"},
                   {.nombre = "TOTAL_SALIDA", .titulo = "Total salida", .ancho = "15", .tipo = "N", .decimales = "5", .lectura = "M.CANTIDAD_TRASLADO_UM",
                    .decimalesProducto = true},
                   {.nombre = "GRABA", .titulo = "GRABA", .ancho = "1", .largo = "1", .oculta = true}},
        .tablaLineas = QStringLiteral("IN_TRASLADO_BODEGA_DET"),
        .lecturaLineas = QStringLiteral("IN_TRASLADO_BODEGA_DET M Join IN_PRODUCTO P Using (CODIGO_EMPRESA, CODIGO_PRODUCTO)"
                                        " Join IN_TIPO_PRODUCTO T On T.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                                        " And T.CODIGO_TIPO_PROD = P.CODIGO_TIPO_PROD"),
        .decimalesLineas = QStringLiteral("T.DECIMAL_EN_CANTIDAD"),
        .ordenLineas = QStringLiteral("M.CODIGO_UBICA, M.CODIGO_PRODUCTO, M.CODIGO_UM"),
        .estados = {E{"P", "Pendientes", "Pendiente", "No enviados", "Pnd", "0", "P: Pendiente"},
                    E{"S", "Salidas", "Salida", "Enviados y recepción parcial", "Sal", "1", "S: Salida generada"},
                    E{"C", "Completos", "Completo", "Recepción total", "Com", "0", "C: Recepción completa"},
                    E{"X", "Anulados", "Cancelado", "Traslados no completados", "Can", "0", "X: Cancelado"}},
        .autorizado = QStringLiteral("C"),
        .columnaObservacion = QStringLiteral("OBSERVACION_TRASLADO"),
        .largoObservacion = 255,
        .auditorias = {A{"Creación", "FECHA_CREACION", "USUARIO_CREACION", "F.Creación", "U.Creación"},
                       A{"Salida", "FECHA_SALIDA", "USUARIO_SALIDA", "F.Salida", "U.Salida"},
                       A{"Recepción completa", "FECHA_COMPLETADO", QString(), "F.Completada", QString()}},
        .conEntrada = false,
        .conAgregar = false,
        .estadoEditable = QStringLiteral("S"),
        .avisoNoEditable = QStringLiteral("Se detectó que este movimiento no está pendiente de recibir, solo puede consultar el registro")};
}

} // namespace

selTRASLADO_IN::selTRASLADO_IN(QWidget* padre)
    : Traslado_comun(QStringLiteral("selTRASLADO_IN"), Descripcion_recepcion(), padre) {}

// Gives the origin warehouse of the selected row, or an empty string when no row is selected (rows
// count from 1). It reads text column 2, so that must remain the "Origen" column which
// Columnas_propias_lista adds; inserting a column before it would silently change the key used by
// Llave, Aceptar and Recibe.
QString selTRASLADO_IN::origen() const
{
    const int fila = lista()->seleccionada();
    return fila > 0 ? lista()->texto(fila, 2).trimmed() : QString();
}

// The shown transfer's key is its origin's, not the warehouse chosen (its destination).
QList<QPair<QString, QVariant>> selTRASLADO_IN::Llave() const
{
    return {{QStringLiteral("CODIGO_EMPRESA"), servicios().ID_EMPRESA()}, {QStringLiteral("CODIGO_BODEGA"), origen()}};
}

// The list is filtered by destination, unlike Llave, which finds a single transfer by its origin.
// The states shown are those whose letters are marked in the selection panel.
Condicion selTRASLADO_IN::Cond_seleccion()
{
    return Condicion_documentos{.columnaEstado = QStringLiteral("ESTADO_TRASLADO"),
                                .llaves = {{QStringLiteral("CODIGO_EMPRESA"), servicios().ID_EMPRESA()},
                                           {QStringLiteral("BODEGA_DESTINO"), codigoBodega()}},
                                .pendientes = false,
                                .autorizados = false,
                                .letras = seleccion()->marcadas()}
        .condicion();
}

void selTRASLADO_IN::Tras_diseno()
{
    Forma_documento::Tras_diseno();
    // A button that the base form did not create comes back null, hence the test before hiding it.
    for (const char* clave : {"Autorizar", "exportar", "importar"})
        if (QAction* a = boton(QString::fromLatin1(clave)))
            a->setVisible(false);
    // This date is more than display: Recibe passes it to the database as the date of the entry.
    encabezado()->fecha()->setToolTip(QStringLiteral("Fecha utilizada para registrar la entrada por recepción/anulación del traslado"));
}

// Adds the origin warehouse to the list, where origen() later reads it; the 1 returned matches the
// single column added.
int selTRASLADO_IN::Columnas_propias_lista()
{
    Agrega_columna(QStringLiteral("CODIGO_BODEGA"), QStringLiteral("Origen"), 735, 0, QStringLiteral("C"), 5, 0);
    return 1;
}

// The argument is ignored, so the same rule holds whatever kind of change is asked for: the
// selected row must be in state S, and the user is told when it is not.
bool selTRASLADO_IN::Permite_cambio(bool)
{
    if (seleccion()->estado_fila() == QLatin1String("S"))
        return true;
    Mensaje_error(QStringLiteral("El traslado no se puede modificar porque no está pendiente de recepción"));
    return false;
}

// The base rights are applied first and this step only switches actions on. Without the AUT
// permission, whatever the base decided stands; in the reverse order the base could undo what is
// enabled here.
void selTRASLADO_IN::Derechos()
{
    Forma_documento::Derechos();
    // Preparing and posting a reception is the authoriser's.
    if (Permiso_usuario(QStringLiteral("AUT")))
        for (const char* clave : {"Modificar", "Recibir", "Anular"})
            if (QAction* a = boton(QString::fromLatin1(clave)))
                a->setEnabled(true);
}

// The proposal lives only in the grid; nothing reaches the database until Aceptar. With 10 sent, 4
// received and an active quantity of 0, the line proposes 6, while a line already prepared with 2
// keeps its 2.
void selTRASLADO_IN::LeerDatos()
{
    Traslado_comun::LeerDatos();
    // While preparing, a line never prepared proposes what is pending.
    if (modo() == MODO_MODIFICAR) {
        Grid* g = lineas()->grid();
        const int recepcion = columna(Columna::CANTIDAD), pendiente = columna(QStringLiteral("PENDIENTE"));
        for (int f = 1; f <= g->filas(); ++f)
            if (::Linea_Grid::Numero(g->texto(recepcion, f)).toDouble() == 0)
                g->ponTexto(recepcion, f, g->texto(pendiente, f));
    }
}

// Saves the preparation only: it moves no goods and leaves the state of the transfer alone. Recibe
// is what generates the entry.
void selTRASLADO_IN::Aceptar()
{
    // Open cell edits have to be finished before the grid is read, or the last value typed could
    // be missed; when they cannot be finished, nothing is written.
    if (modo() != MODO_MODIFICAR || !Termina_ediciones())
        return;
    const QString numero = encabezado()->numeroDocumento();
    Grid* g = lineas()->grid();
    const ColumnasLinea& k = posiciones();
    const int destino = columna(QStringLiteral("DESTINO"));
    // Set inside the transaction and read after it, so the cursor is moved only once the
    // transaction has ended. Grid rows start at 1, which leaves 0 free to mean that no row failed.
    int fallida = 0;
    // Every row's location and quantity, or none: the database refuses a location of another
    // warehouse and more than is pending.
    En_transaccion([&] {
        for (int f = 1; f <= g->filas(); ++f) {
            // Keeps only the code before the first colon, so "A1: Estante" gives "A1" and a bare
            // "A1" stays as it is.
            const QString ubica = g->texto(destino, f).section(QLatin1Char(':'), 0, 0).trimmed();
            // An empty location is stored as NULL and an empty quantity as 0. The row is found by
            // company, origin warehouse, number, origin location, product and unit; all six are
            // needed, since one product may be in several locations or units of the same transfer.
            if (!Sentencia_ligada{QStringLiteral("Update IN_TRASLADO_BODEGA_DET Set UBICA_DESTINO = $1, RECEPCION_ACTIVA_UM = $2::numeric"
                                                 " Where CODIGO_EMPRESA = $3 And CODIGO_BODEGA = $4 And NUMERO_TRASLADO = $5::integer"
                                                 "   And CODIGO_UBICA = $6 And CODIGO_PRODUCTO = $7 And CODIGO_UM = $8"),
                                  {ubica.isEmpty() ? QVariant() : QVariant(ubica),
                                   ::Linea_Grid::Numero(g->texto(k.cantidad, f)).isEmpty() ? QStringLiteral("0")
                                                                                           : ::Linea_Grid::Numero(g->texto(k.cantidad, f)),
                                   servicios().ID_EMPRESA(), origen(), numero, g->texto(k.ubicacion, f).trimmed(),
                                   g->texto(k.producto, f).trimmed(), g->texto(k.unidad, f).trimmed()}}.ejecuta()) {
                fallida = f;
                return false;
            }
        }
        return true;
    });
    // The cursor goes to the quantity cell of the failed row, even when the location was what the
    // database refused.
    if (fallida > 0)
        Ubica_celda(g, fallida, k.cantidad);
}

void selTRASLADO_IN::botonPropio(const QString& clave)
{
    if (clave == QLatin1String("Recibir"))
        Recibe(QStringLiteral("C"));
    else if (clave == QLatin1String("Anular"))
        Recibe(QStringLiteral("X"));
}

// Both actions share one path and one database function. They differ in the warehouse that gets
// the entry, in the reason asked for and in the flag passed. Each early return comes before the
// transaction, so leaving there changes nothing in the database.
void selTRASLADO_IN::Recibe(const QString& accion)
{
    const bool recibe = accion == QLatin1String("C");
    if (lista()->cuenta() == 0) {
        Mensaje_aviso(recibe ? QStringLiteral("No existen registros para procesar la recepción")
                             : QStringLiteral("No existen registros para procesar la anulación"));
        return;
    }
    if (seleccion()->estado_fila() != QLatin1String("S")) {
        Mensaje_error(recibe ? QStringLiteral("El traslado no se puede recibir porque no está pendiente de recepción")
                             : QStringLiteral("El traslado no se puede anular porque no está pendiente de recepción"));
        return;
    }
    // Consulta_Registro loads the selected transfer into the header, so the date the user chose is
    // kept aside and put back afterwards. Without this the entry could be posted with the date of
    // the record.
    const QDate dia = encabezado()->fecha()->date();
    Consulta_Registro();
    encabezado()->fecha()->setDate(dia);
    const QString numero = encabezado()->numeroDocumento();
    // The first arg call fills %1 and %2 together, and the next three fill %3 to %5, so 5 March
    // 2024 reads 5/3/2024. Any answer other than 6 abandons the operation.
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de generar la entrada por %1 del traslado: %2, con fecha: %3/%4/%5?")
                                 .arg(recibe ? QStringLiteral("recepción") : QStringLiteral("anulación"), numero)
                                 .arg(dia.day())
                                 .arg(dia.month())
                                 .arg(dia.year()))
        != 6)
        return;
    QVariant motivo, comentario;
    if (!recibe) {
        // Values travel to and from the picker on a stack. After it closes, the accepted flag is
        // taken first, then the comment, then the reason, so the picker must leave them in the
        // opposite order. For a reception both variables stay null and are passed that way.
        Apila_valor(false);
        Apila_valor(QStringLiteral("TRASB"));
        Lista_seleccion::muestra<parMOTIVO>();
        if (!Saca_valor().toBool())
            return;
        const QString texto = Saca_valor().toString();
        comentario = texto.isEmpty() ? QVariant() : QVariant(texto);
        motivo = Saca_valor();
    }
    // A reception enters the goods into the destination, a cancellation returns them to the
    // origin; the movement is printed from that same warehouse.
    const QString bodega = recibe ? codigoBodega() : origen();
    QString tipo, movimiento;
    Resultado rs;
    const bool hecho = En_transaccion([&] {
        Sentencia_ligada s;
        s.agrega(QStringLiteral("SELECT tpo_ent, num_mov FROM in_traslado_aut_entrada(") + s.valor(servicios().ID_EMPRESA())
                 + QStringLiteral(", ") + s.valor(origen()) + QStringLiteral(", ") + s.valor(numero.toInt())
                 + QStringLiteral(", ") + s.valor(dia) + QStringLiteral("::timestamp, ")
                 + s.valor(encabezado()->conContabilidad() ? QVariant(encabezado()->contabilidad()->date()) : QVariant()) + QStringLiteral("::timestamp, ")
                 + s.valor(recibe ? 0 : 1) + QStringLiteral(", ") + s.valor(motivo) + QStringLiteral(", ")
                 + s.valor(comentario) + QLatin1Char(')'));
        // Only a result with rows counts as success, because the type and number of the movement
        // are read from it below. Anything else makes the lambda return false and ends in the
        // error message.
        return s.lee(rs) == Lectura::Filas;
    });
    if (!hecho) {
        Mensaje_error(QStringLiteral("No se pudo procesar el documento: ") + numero);
        return;
    }
    tipo = rs.texto(1).trimmed();
    movimiento = rs.texto(2).trimmed();
    // Printing comes before the list is filled again because Imprime_Entrada takes the origin from
    // the selected row, which must still be the transfer just processed. Then the transfer is
    // selected again by number and shown with its new state.
    Imprime_Entrada(QStringLiteral("I"), bodega, tipo, movimiento);
    Llena();
    Selecciona_item(lista(), numero, 0, true, QString());
    Consulta_Registro();
}

// The last three parameters are taken by value because they are filled in here when the caller
// gives no type. An empty type is what starts the search; the warehouse and number alone do not
// prevent it.
void selTRASLADO_IN::Imprime_Entrada(const QString& destino, QString bodega, QString tipo, QString numero)
{
    const QString origen = this->origen();
    // Entries are looked up by the origin's key, but each carries its own BODEGA_MOVIMIENTO, since
    // a reception and a cancellation enter different warehouses. A transfer received in parts can
    // have several.
    if (tipo.isEmpty()) {
        Resultado rs;
        QList<QStringList> movimientos;
        if (Sentencia_ligada{QStringLiteral("Select BODEGA_MOVIMIENTO, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO"
                                            "  From IN_TRASLADO_BODEGA_MOV"
                                            " Where CODIGO_EMPRESA = $1 And CODIGO_BODEGA = $2 And NUMERO_TRASLADO = $3::integer"
                                            "   And ENTRADA_SALIDA = 'E' Order By NUMERO_MOVIMIENTO"),
                             {servicios().ID_EMPRESA(), origen, encabezado()->numeroDocumento()}, &rs}.ejecuta())
            for (; !rs.eof(); rs.siguiente())
                movimientos << QStringList{rs.texto(1).trimmed(), rs.texto(2).trimmed(), rs.texto(3).trimmed()};
        // A failed query also leaves the list empty, so it ends in this same message.
        if (movimientos.isEmpty()) {
            Mensaje_error(QStringLiteral("El traslado que ha seleccionado NO POSEE MOVIMIENTOS DE ENTRADA, solo puede utilizar aquellos "
                                         "traslados en donde se ha recibido la mercadería."));
            return;
        }
        if (movimientos.size() == 1) {
            bodega = movimientos[0][0];
            tipo = movimientos[0][1];
            numero = movimientos[0][2];
        } else {
            // The picker gets number, origin and "E" for entries. Its answer is popped as flag,
            // number, type and warehouse; changing the order of these pops would mix up the
            // values.
            Apila_valor(encabezado()->numeroDocumento());
            Apila_valor(origen);
            Apila_valor(QStringLiteral("E"));
            Lista_seleccion::muestra<lisMOVTRAS>();
            Form_Activate(true);
            if (!Saca_valor().toBool())
                return;
            numero = Saca_valor().toString().trimmed();
            tipo = Saca_valor().toString().trimmed();
            bodega = Saca_valor().toString().trimmed();
        }
    }
    // The origin as "<code>: <description>", a literal of the report's formula language.
    Resultado rs;
    // The bare code remains as the name when the description cannot be read, so printing goes on
    // either way.
    QString nombre = origen;
    if (Sentencia_ligada{QStringLiteral("Select DESCRIPCION_BODEGA From IN_BODEGA Where CODIGO_EMPRESA = $1 And CODIGO_BODEGA = $2"),
                         {servicios().ID_EMPRESA(), origen}, &rs}.ejecuta()
        && !rs.eof())
        nombre += QStringLiteral(": ") + rs.texto(1).trimmed();
    Pon_ORI_DES(nombre);
    Imprime_movimiento(bodega, tipo, numero, destino);
}
