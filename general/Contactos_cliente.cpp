#include "Contactos_cliente.h"

#include <QItemSelectionModel>
#include <QLabel>

#include "Campos_forma.h"
#include "Detalle_grid.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Mensajes.h"

Contactos_cliente::Contactos_cliente(Campos_forma* campos, const QString& pestana, const QString& forma, QObject* padre)
    : QObject(padre)
{
    Grid* g = campos->agregaGrid(pestana, QStringLiteral("CONTACTOS"), QStringLiteral("Contactos en la empresa :"));
    campos->pagina(pestana)
        ->findChild<QLabel*>(QStringLiteral("lblCONTACTOS"))
        ->setToolTip(QStringLiteral("Click Derecho = prepara nuevo correo electrónico para contactos seleccionados."));
    detalle_ = new Detalle_grid({.seccion = QStringLiteral("-CONTACT"),
                                 .columnas = {Columna_detalle("Nombre", "21", "T", "80"), Columna_detalle("Teléfono", "13", "T", "30"),
                                              Columna_detalle("Fax", "13", "T", "30"),
                                              Columna_detalle("Dirección electrónica", "20", "T", "80"),
                                              Columna_detalle("Puesto", "20", "T", "80")},
                                 .mayusculas = QString(), .columnaNueva = 1, .alFrente = true},
                                g, forma, this);
    detalle_->puedeBorrar = [this] {
        const int n = grid()->filaActiva();
        if (n < 1 || cliente().isEmpty() || !Existe_contacto(empresa(), cliente(), n))
            return true;
        if (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar el contacto: %1?").arg(n)) != RESPUESTA_SI)
            return false;
        return Elimina_contacto(empresa(), cliente(), n);
    };
    detalle_->define();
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
    grid()->ponFilas(0);
    grid()->ponFilas(int(contactos.size()) + 1);
    for (const Contacto& k : contactos) {
        const QStringList celdas = {k.nombre, k.telefono, k.fax, k.email, k.puesto};
        for (int col = 1; col <= celdas.size(); ++col)
            grid()->ponTexto(col, k.fila, celdas.at(col - 1));
    }
    grid()->ponCeldaEnEncabezado(1);
}

QList<Contacto> Contactos_cliente::filas() const
{
    QList<Contacto> lista;
    Grid* g = grid();
    for (int f = 1; f <= g->filas(); ++f)
        if (!Fila_vacia(g, f, true, 0, 0))
            lista << Contacto{g->texto(1, f), g->texto(2, f), g->texto(3, f), g->texto(4, f).trimmed(), g->texto(5, f), f};
    return lista;
}

void Contactos_cliente::correo()
{
    Grid* g = grid();
    QList<int> filas;
    for (int f = 1; f <= g->filas(); ++f)
        if (g->selectionModel()->rowIntersectsSelection(f - 1, {}))
            filas << f;
    if (filas.isEmpty() && g->filaActiva() > 0)
        filas << g->filaActiva();
    QStringList direcciones;
    for (int f : filas)
        if (!g->texto(4, f).trimmed().isEmpty())
            direcciones << g->texto(4, f).trimmed();
    Abre_correo(direcciones, QStringLiteral("No existen direcciones para preparar el correo electrónico, utilice otro(s) "
                                            "contactos que posean dirección electrónica"));
}
