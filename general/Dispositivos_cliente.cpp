/*
 * Edits a customer's discount devices in two grids, one visible at a time, and shows the device
 * discount and the resulting maximum beside them. muestra fills the grid of the chosen kind, filas
 * reads a grid back into records, and cambia uses both when the user moves to the other kind. The
 * kind shown, the edit flag and the rows kept aside are shared state between these calls. The
 * caller must assign the std::function members before using them: an empty one throws
 * std::bad_function_call.
 */
#include "Dispositivos_cliente.h"

#include <QHBoxLayout>
#include <QLabel>

#include "Campos_forma.h"
#include "Detalle_grid.h"
#include "Grid.h"
#include "Literales_SQL.h"
#include "Manejo_Grid.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Sesion.h"

namespace {
// The grids' columns by name: a card's code, percentage and state; a fingerprint's hand and finger first.
const QString DISP_MANO = QStringLiteral("DISP_MANO"), DISP_DEDO = QStringLiteral("DISP_DEDO"), DISP_CODIGO = QStringLiteral("DISP_CODIGO"),
              DISP_PORCENTAJE = QStringLiteral("DISP_PORCENTAJE"), DISP_ESTADO = QStringLiteral("DISP_ESTADO");
// A column whose cells show as a password's.
ColumnaDetalle Contrasena(ColumnaDetalle c)
{
    c.grid.contrasena = true;
    return c;
}

QStringList Estados()
{
    return {QStringLiteral("A: Activo"), QStringLiteral("P: Pendiente")};
}

// The grids keep no widths of their own ("-DISP" is read, never written).
Detalle_grid::Descripcion Grid_dispositivo(QList<ColumnaDetalle> columnas, bool encabezados)
{
    return {.seccion = QStringLiteral("-DISP"), .columnas = std::move(columnas), .tabMueve = false, .encabezadosFila = encabezados, .alFrente = true};
}

bool Vacia(const Grid* grid, int fila)
{
    // Columns count from 1. One filled cell makes the row count, so a half-filled row still
    // reaches the check, while spaces alone do not.
    for (int c = 1; c <= grid->columnas(); ++c)
        if (!grid->texto(c, fila).trimmed().isEmpty())
            return false;
    return true;
}
} // namespace

Dispositivos_cliente::Dispositivos_cliente(Campos_forma* campos, const QString& pestana, const QString& forma, QObject* padre)
    : QObject(padre)
{
    // The labels can start from dispositivo_ because its in-class value is set before the
    // constructor body runs.
    descuento_ = new QLabel(dispositivo_);
    descuento_->setObjectName(QStringLiteral("DESCUENTO_DISPOSITIVO"));
    maximo_ = new QLabel(dispositivo_);
    maximo_->setObjectName(QStringLiteral("MAX_DESCUENTO"));
    QHBoxLayout* panel = campos->linea(QStringLiteral("DESCUENTO_CLIENTE"));
    for (QWidget* w : {new QLabel(QStringLiteral("(+)")), new QLabel(QStringLiteral("Dispositivo :    %")), descuento_,
                       new QLabel(QStringLiteral(" =")), new QLabel(QStringLiteral("Máximo en transacción :    %")), maximo_})
        panel->addWidget(w);
    panel->addStretch(1);
    // The order fixes the column numbers that borra uses: code 1, percentage 2, state 3.
    tarjetas_ = new Detalle_grid(Grid_dispositivo({Contrasena(Columna_detalle("Identificador Tarjeta", "18.5", "T", "80")).llamada(DISP_CODIGO),
                                                   Columna_detalle("%", "4.875", "N", "3", "3").llamada(DISP_PORCENTAJE),
                                                   Columna_detalle("Estado", "9.25", "C", "5", "", Estados()).llamada(DISP_ESTADO)},
                                                  true),
                                 campos->agregaGrid(pestana, QStringLiteral("DISPOSITIVOS")), forma, this);
    // Hand and finger come first here, so the code is column 3 and the percentage column 4; borra
    // must follow any change of this order.
    huellas_ = new Detalle_grid(
        Grid_dispositivo({Columna_detalle("Mano", "8.125", "C", "1", "", {QStringLiteral("D: Derecha"), QStringLiteral("I: Izquierda")})
                              .llamada(DISP_MANO),
                          Columna_detalle("Dedo", "8.375", "C", "1", "",
                                          {QStringLiteral("P: Pulgar"), QStringLiteral("I: Indice"), QStringLiteral("M: Medio"),
                                           QStringLiteral("A: Anular"), QStringLiteral("N: Meñique")})
                              .llamada(DISP_DEDO),
                          Contrasena(Columna_detalle("Huella", "5.875", "T", "80")).llamada(DISP_CODIGO),
                          Columna_detalle("%", "4.875", "N", "3", "3").llamada(DISP_PORCENTAJE),
                          Columna_detalle("Estado", "9.25", "C", "5", "", Estados()).llamada(DISP_ESTADO)},
                         false),
        campos->agregaGrid(pestana, QStringLiteral("HUELLAS")), forma, this);
    huellas_->grid()->hide();
    for (Detalle_grid* d : {tarjetas_, huellas_}) {
        d->puedeBorrar = [this] { return borra(); };
        d->define();
        // Connected after define, so nothing emitted while the grid is being set up counts as an
        // edit. muestra raises mostrando_ for the same reason while it fills the cells.
        connect(d->grid(), &Grid::cambio, this, [this] {
            if (!mostrando_)
                cambiadas_ = true;
        });
    }
}

void Dispositivos_cliente::descuentos(const QString& general, bool lee)
{
    // With lee false the figure of the last read is used again, so a new general discount is
    // summed without reading the devices again.
    if (lee)
        dispositivo_ = modo() == MODO_AGREGAR ? QStringLiteral("0.000") : Descuento_dispositivo(empresa(), cliente());
    const CifrasDescuento c = Cifras_descuento(general, dispositivo_);
    descuento_->setText(c.dispositivo);
    maximo_->setText(c.maximo);
}

Grid* Dispositivos_cliente::mostrado() const
{
    // Depends on tipo_, so muestra sets the kind before it asks for the grid.
    return (tipo_ == QLatin1String("H") ? huellas_ : tarjetas_)->grid();
}

void Dispositivos_cliente::muestra(const QString& tipo)
{
    // While adding, only what the form holds: a model customer's devices are never another's.
    const bool tarjeta = tipo != QLatin1String("H");
    mostrando_ = true;
    // Any value other than "H" becomes "B", so tipo_ holds one of these two whatever the caller
    // passes.
    tipo_ = tarjeta ? QStringLiteral("B") : QStringLiteral("H");
    tarjetas_->grid()->setVisible(tarjeta);
    huellas_->grid()->setVisible(!tarjeta);
    Detalle_grid* detalle = tarjeta ? tarjetas_ : huellas_;
    Grid* g = mostrado();
    QList<Dispositivo> lista;
    if (modo() == MODO_AGREGAR) {
        // Walking backwards keeps the indexes still to visit valid after takeAt, and prepend
        // restores the order. With B1, H1, B2 kept and "B" asked for, B2 and then B1 are taken,
        // giving B1, B2 and leaving H1. The rows are moved, not copied, because filas() adds the
        // kept rows to the shown ones and would otherwise return them twice.
        for (qsizetype i = guardadas_.size() - 1; i >= 0; --i)
            if (guardadas_.at(i).tipo == tipo_)
                lista.prepend(guardadas_.takeAt(i));
    } else if (!cliente().isEmpty()) {
        lista = Lee_dispositivos(empresa(), cliente(), tipo_);
    }
    g->ponFilas(0);
    // One blank row follows the devices: three devices give four rows, none gives one. filas skips
    // it when reading back.
    g->ponFilas(int(lista.size()) + 1);
    for (int i = 0; i < lista.size(); ++i) {
        const Dispositivo& d = lista.at(i);
        // In the grid's order: a fingerprint's hand and finger first.
        QList<QPair<QString, QString>> celdas{{DISP_CODIGO, d.codigo}, {DISP_PORCENTAJE, d.porcentaje}, {DISP_ESTADO, d.estado}};
        if (!tarjeta)
            celdas = QList<QPair<QString, QString>>{{DISP_MANO, d.mano}, {DISP_DEDO, d.dedo}} + celdas;
        // Cells are placed by column name, not by position in the list; grid rows count from 1,
        // hence i + 1.
        for (const auto& [nombre, valor] : celdas)
            Pon_codigo_celda(g, detalle->columna(nombre), i + 1, valor);
    }
    (tarjeta ? tarjetas_ : huellas_)->bloquea(modo());
    g->ponCeldaEnEncabezado(1);
    mostrando_ = false;
}

void Dispositivos_cliente::limpia()
{
    // The kept rows must go before muestra runs, since while adding it would put the kept cards
    // back in the grid. The labels keep their text until descuentos is called.
    dispositivo_ = QStringLiteral("0.000");
    guardadas_.clear();
    cambiadas_ = false;
    muestra(QStringLiteral("B"));
}

QList<Dispositivo> Dispositivos_cliente::filas(const QString& tipo) const
{
    QList<Dispositivo> lista;
    const bool tarjeta = tipo == QLatin1String("B");
    const Detalle_grid* detalle = tarjeta ? tarjetas_ : huellas_;
    Grid* g = detalle->grid();
    for (int f = 1; f <= g->filas(); ++f) {
        if (Vacia(g, f))
            continue;
        // fila is the row in the grid, not the place in the list: with row 2 blank, the devices of
        // rows 1 and 3 keep 1 and 3. Cards leave hand and finger empty.
        lista << Dispositivo{.tipo = tarjeta ? QStringLiteral("B") : QStringLiteral("H"),
                             .codigo = detalle->texto(DISP_CODIGO, f).trimmed(),
                             .mano = tarjeta ? QString() : Codigo_item(detalle->texto(DISP_MANO, f)),
                             .dedo = tarjeta ? QString() : Codigo_item(detalle->texto(DISP_DEDO, f)),
                             .porcentaje = detalle->texto(DISP_PORCENTAJE, f).trimmed(),
                             .estado = Codigo_item(detalle->texto(DISP_ESTADO, f)),
                             .fila = f};
    }
    return lista;
}

QList<Dispositivo> Dispositivos_cliente::filas() const
{
    // While adding, the kept rows are of the kind not shown, because muestra took the shown kind's
    // out.
    return guardadas_ + filas(tipo_);
}

void Dispositivos_cliente::guardadas()
{
    // The grids keep their rows; only the kept list and the edit flag are reset.
    guardadas_.clear();
    cambiadas_ = false;
}

bool Dispositivos_cliente::cambia(const QString& tipo)
{
    // Nothing is asked or reloaded for the kind already shown, so rows being typed stay.
    if (tipo == tipo_)
        return true;
    const int m = modo();
    if (cambiadas_ && (m == MODO_AGREGAR || m == MODO_MODIFICAR)) {
        // Cancel leaves everything as it was, yes checks or stores the rows, and any other answer
        // goes on without keeping them.
        const int r = Mensaje_confirmacion(
            QStringLiteral("Se detectó que ha cambiado información de los dispositivos, desea grabar los cambios?"), true);
        if (r == RESPUESTA_CANCELAR)
            return false;
        if (r == RESPUESTA_SI) {
            const QList<Dispositivo> lista = filas(tipo_);
            // Kept for Aceptar while adding: the customer is not stored yet.
            const FalloCliente f = m == MODO_AGREGAR ? Revisa_dispositivos(lista) : Graba_dispositivos(empresa(), cliente(), lista);
            if (!f.ok()) {
                // The edit flag stays set after a refusal, so the next attempt to change the kind
                // asks again.
                ubica(f);
                return false;
            }
            if (m == MODO_AGREGAR)
                guardadas_ << lista;
            else
                cambiaron();
        }
    } else if (m == MODO_AGREGAR) {
        // Unchanged rows of the kind left are kept as they are.
        guardadas_ << filas(tipo_);
    }
    cambiadas_ = false;
    muestra(tipo);
    return true;
}

bool Dispositivos_cliente::borra()
{
    Grid* g = mostrado();
    const bool tarjeta = tipo_ == QLatin1String("B");
    const int f = g->filaActiva();
    // The code is column 1 for cards and 3 for fingerprints.
    const QString codigo = g->texto(tarjeta ? 1 : 3, f).trimmed();
    const QString literal = Texto_SQL(codigo);
    // Tested from left to right, so the database is not asked when there is no customer or no
    // code.
    if (cliente().isEmpty() || codigo.isEmpty()
        || !Existe_fila_cliente(QStringLiteral("GN_CLIENTE_DESCUENTO"), empresa(), cliente(), QStringLiteral("CODIGO_DESCUENTO"), literal))
        return true;   // never stored: the row just goes
    const QString porcentaje = Formato_numero(g->texto(tarjeta ? 2 : 4, f).trimmed(), QStringLiteral("##0.000"));
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar la dispositivo que otorga: ") + porcentaje
                             + QStringLiteral(" de descuento?"))
        != RESPUESTA_SI)
        return false;
    // The stored row goes at once, not with the form's save. Returning false refuses the removal.
    if (!Elimina_fila_cliente(QStringLiteral("GN_CLIENTE_DESCUENTO"), empresa(), cliente(), QStringLiteral("CODIGO_DESCUENTO"), literal))
        return false;
    // While adding, descuentos shows 0.000 whatever is stored, so the panel has nothing to renew.
    if (modo() != MODO_AGREGAR)
        cambiaron();
    return true;
}
