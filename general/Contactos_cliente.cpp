/*
 * Ties the contacts grid of the customer form to the stored contacts. The constructor adds the
 * grid and hooks up deletion and the right click; lee() fills the rows, filas() reads them back
 * and correo() gathers the addresses. The row number serves as the contact's key: grid row n is
 * taken to be stored contact n. The functions empresa and cliente are called each time data is
 * needed, so the owner must set them before lee() runs or a row is deleted.
 */
#include "Contactos_cliente.h"

#include <QItemSelectionModel>
#include <QLabel>

#include "Campos_forma.h"
#include "Detalle_grid.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Mensajes.h"

namespace {
// The grid's columns by name, in the order a contact's fields are read.
const QString CONTACTO_NOMBRE = QStringLiteral("CONTACTO_NOMBRE"), CONTACTO_TELEFONO = QStringLiteral("CONTACTO_TELEFONO"), CONTACTO_FAX = QStringLiteral("CONTACTO_FAX"),
              CONTACTO_EMAIL = QStringLiteral("CONTACTO_EMAIL"), CONTACTO_PUESTO = QStringLiteral("CONTACTO_PUESTO");
} // namespace

Contactos_cliente::Contactos_cliente(Campos_forma* campos, const QString& pestana, const QString& forma, QObject* padre)
    : QObject(padre)
{
    Grid* g = campos->agregaGrid(pestana, QStringLiteral("CONTACTOS"), QStringLiteral("Contactos en la empresa :"));
    campos->pagina(pestana)
        ->findChild<QLabel*>(QStringLiteral("lblCONTACTOS"))
        ->setToolTip(QStringLiteral("Click Derecho = prepara nuevo correo electrónico para contactos seleccionados."));
    detalle_ = new Detalle_grid({.seccion = QStringLiteral("-CONTACT"),
                                 .columnas = {Columna_detalle("Nombre", "21", "T", "80").llamada(CONTACTO_NOMBRE),
                                              Columna_detalle("Teléfono", "13", "T", "30").llamada(CONTACTO_TELEFONO),
                                              Columna_detalle("Fax", "13", "T", "30").llamada(CONTACTO_FAX),
                                              Columna_detalle("Dirección electrónica", "20", "T", "80").llamada(CONTACTO_EMAIL),
                                              Columna_detalle("Puesto", "20", "T", "80").llamada(CONTACTO_PUESTO)},
                                 .alFrente = true},
                                g, forma, this);
    // True lets the row go. A row with nothing stored behind it goes without a question; for a
    // stored one, a No or a failed deletion gives false and the row stays.
    detalle_->puedeBorrar = [this] {
        const int n = grid()->filaActiva();
        if (n < 1 || cliente().isEmpty() || !Existe_contacto(empresa(), cliente(), n))
            return true;
        if (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar el contacto: %1?").arg(n)) != RESPUESTA_SI)
            return false;
        return Elimina_contacto(empresa(), cliente(), n);
    };
    detalle_->define();
    // With this policy Qt emits the signal instead of opening a menu, which makes the right click
    // free for the mail.
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(g, &QWidget::customContextMenuRequested, this, [this] { correo(); });
}

Grid* Contactos_cliente::grid() const
{
    return detalle_->grid();
}

void Contactos_cliente::lee()
{
    const QList<Contacto> contactos = Lee_contactos(empresa(), cliente());
    // Going through zero rows clears what the previous customer left in the cells. The extra row
    // is a blank one for a new contact: 3 contacts give 4 rows.
    grid()->ponFilas(0);
    grid()->ponFilas(int(contactos.size()) + 1);
    for (const Contacto& k : contactos) {
        for (const auto& [nombre, valor] : {std::pair{CONTACTO_NOMBRE, k.nombre}, std::pair{CONTACTO_TELEFONO, k.telefono}, std::pair{CONTACTO_FAX, k.fax},
                                            std::pair{CONTACTO_EMAIL, k.email}, std::pair{CONTACTO_PUESTO, k.puesto}})
            detalle_->ponTexto(nombre, k.fila, valor);
    }
    grid()->ponCeldaEnEncabezado(1);
}

// Blank rows are skipped but the others keep their grid row number: with rows 1 and 3 filled, fila
// is 1 and 3, so a failure can point at the right row.
QList<Contacto> Contactos_cliente::filas() const
{
    QList<Contacto> lista;
    Grid* g = grid();
    for (int f = 1; f <= g->filas(); ++f)
        if (!Fila_vacia(g, f, true, 0, 0))
            lista << Contacto{detalle_->texto(CONTACTO_NOMBRE, f), detalle_->texto(CONTACTO_TELEFONO, f), detalle_->texto(CONTACTO_FAX, f),
                              detalle_->texto(CONTACTO_EMAIL, f).trimmed(), detalle_->texto(CONTACTO_PUESTO, f), f};
    return lista;
}

void Contactos_cliente::correo()
{
    Grid* g = grid();
    QList<int> filas;
    // The selection model counts rows from 0 and the grid from 1, hence f - 1.
    for (int f = 1; f <= g->filas(); ++f)
        if (g->selectionModel()->rowIntersectsSelection(f - 1, {}))
            filas << f;
    if (filas.isEmpty() && g->filaActiva() > 0)
        filas << g->filaActiva();
    QStringList direcciones;
    for (int f : filas)
        if (!detalle_->texto(CONTACTO_EMAIL, f).trimmed().isEmpty())
            direcciones << detalle_->texto(CONTACTO_EMAIL, f).trimmed();
    Abre_correo(direcciones, QStringLiteral("No existen direcciones para preparar el correo electrónico, utilice otro(s) "
                                            "contactos que posean dirección electrónica"));
}
