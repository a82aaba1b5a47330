// The return form's modes and rights: what is enabled while adding or changing, the focus of
// each mode, the buttons by state and rights, the keys the form types itself.
#include "selFAC_DEVOLUCION.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include "Filas_SQL.h"
#include "Grid.h"
#include "Permiso_usuario.h"
#include "selFAC_DEVOLUCION_comun.h"

using namespace selFAC_DEVOLUCION_comun;

// --- Modes and rights -------------------------------------------------------------------------------

void selFAC_DEVOLUCION::Aplica_modo(int modo)
{
    // The base goes first, so the states set below have the last word over its own.
    Forma_venta::Aplica_modo(modo);
    const bool agrega = modo == MODO_AGREGAR;
    const bool edita = agrega || modo == MODO_MODIFICAR;
    // The invoice, the customer and its terms are set while the return is added only.
    for (QWidget* w : {static_cast<QWidget*>(FACTURA_SERIE), static_cast<QWidget*>(FACTURA_NUMERO),
                       static_cast<QWidget*>(FACTURA_SUCURSAL), static_cast<QWidget*>(cuadros().lista(QStringLiteral("EXPORTACION"))),
                       static_cast<QWidget*>(cuadros().campo(QStringLiteral("CODIGO_CLIENTE"))),
                       static_cast<QWidget*>(cuadros().campo(QStringLiteral("CODIGO_VENDEDOR"))),
                       static_cast<QWidget*>(cuadros().lista(QStringLiteral("CODIGO_MONEDA")))})
        w->setEnabled(agrega);
    cuadros().lista(QStringLiteral("CODIGO_NIVEL_PRECIO"))->setEnabled(false);
    // A default cost (costoOmision_ of 0 or more) closes the box even while adding; with -1 the
    // user chooses.
    COSTO_A_DEVOLVER->setEnabled(agrega && costoOmision_ < 0);
    for (QWidget* w : {static_cast<QWidget*>(CODIGO_BODEGA), static_cast<QWidget*>(lineas()->entrada()->ubicacion()),
                       static_cast<QWidget*>(VALOR_MOTIVO_DET)})
        w->setEnabled(edita);
    // Two conditions: a mode that edits and the optional percentage. Bloquea_propios closes the
    // grid's column when the second is not met.
    PORCENTAJE_APLICADO->setEnabled(edita && opcional_);
    for (const char* n : {"CONLIS_2", "CONLIS_4"})
        if (auto* icono = findChild<QWidget*>(QString::fromLatin1(n)))
            icono->setVisible(agrega);
    Analiza_devolucion_pendiente();
}

void selFAC_DEVOLUCION::Bloquea_propios(int modo)
{
    // Without the optional percentage every line keeps the company's.
    if ((modo != MODO_AGREGAR && modo != MODO_MODIFICAR) || opcional_)
        return;
    // Both the column and the cells of the lines already there are locked; grid rows count from 1.
    // Nothing is unlocked here, so with opcional_ set the locks stay as they were found.
    ModeloGrid* m = lineas()->grid()->modelo();
    const int porcentaje = columna(L::PORCENTAJE);
    m->columna(porcentaje).bloqueada = true;
    for (int f = 1; f <= m->filas(); ++f)
        m->ponBloqueo(porcentaje, f, true);
}

void selFAC_DEVOLUCION::Enfoca(int modo)
{
    // The base places the focus first; the tab and box chosen below replace its choice.
    Forma_venta::Enfoca(modo);
    if (modo == MODO_AGREGAR) {
        pestanas().tabs()->setCurrentIndex(indice_devolucion(DEV_VENTA));
        FACTURA_SERIE->setFocus();
    } else if (modo == MODO_MODIFICAR) {
        // Changing starts with an empty entry row, so nothing left from before is taken as a
        // pending line.
        Limpia_entrada();
        pestanas().tabs()->setCurrentIndex(indice_devolucion(DEV_MERCADERIA));
        VALOR_MOTIVO_DET->setFocus();
    }
}

QWidget* selFAC_DEVOLUCION::Foco_pestana(Pestana p)
{
    // The lines' tab begins at the goods' state; the sales data's at the invoice's series.
    switch (p) {
    case MERCADERIA: return VALOR_MOTIVO_DET;
    case FACTURACION: return FACTURA_SERIE;
    default: return nullptr;
    }
}

// Sets the buttons from the state and two rights: AUT reaches any pending return, OPE only those
// the user created. With OPE alone, a return in state P made by another user leaves Modificar,
// Eliminar, Anular and Autorizar off.
void selFAC_DEVOLUCION::Aplica_derechos(const QString& estado, const QString& creador)
{
    const QString usuario = Sentencia_ligada{QStringLiteral("Select suser_sname()")}.valor_unico().trimmed().toUpper();
    // The first letter is enough, so a bare code and a text such as "P: ..." both count as
    // pending.
    const bool pendiente = estado.trimmed().startsWith(QLatin1Char('P'));
    const bool aut = Permiso_usuario(QStringLiteral("AUT"));
    // An empty user name is ruled out first; otherwise it would match a return whose creator is
    // blank. Both names are compared trimmed and in capitals.
    const bool propio = Permiso_usuario(QStringLiteral("OPE")) && !usuario.isEmpty() && usuario == creador.trimmed().toUpper();
    boton(QStringLiteral("Modificar"))->setEnabled(pendiente && (aut || propio));
    boton(QStringLiteral("Eliminar"))->setEnabled(pendiente && (aut || propio));
    boton(QStringLiteral("Anular"))->setEnabled(pendiente && (aut || propio));
    // Being the creator does not help here: authorizing takes AUT.
    boton(QStringLiteral("Autorizar"))->setEnabled(pendiente && aut);
    // Printing depends on no right, just on there being a state, whatever it is.
    boton(QStringLiteral("Listado"))->setEnabled(!estado.trimmed().isEmpty());
}

bool selFAC_DEVOLUCION::Teclado_propio(QWidget* foco) const
{
    // isAncestorOf does not count the widget itself, so the number box is compared apart from the
    // editor inside it.
    return foco && (foco == PORCENTAJE_APLICADO || FACTURA_NUMERO->isAncestorOf(foco) || foco == FACTURA_NUMERO);
}
