// The document's acceptance: the frame's checks before the save (Guardado_documento), and the grid
// put back when the save is undone; the authorisation's entry.
#include "Forma_documento.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "Ayudas_forma.h"
#include "Forma_documento_interno.h"
#include "Grid.h"
#include "Guardado_documento.h"
#include "ListaRegistros.h"
#include "Manejo_Grid.h"
#include "Manejo_Listas.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Numeracion_documento.h"
#include "Permiso_usuario.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"

using namespace Forma_documento_interno;

namespace {

bool Dentro_de(QObject* objeto, const QWidget* contenedor)
{
    for (QObject* o = objeto; o; o = o->parent())
        if (o == contenedor)
            return true;
    return false;
}

// The grid's rows as they were before an acceptance merged its entry, to put back when the save
// fails: an entry added to a row already there leaves its boxes filled, so accepting again would add
// it twice. A row the entry appended stays (its boxes were emptied), marked to be saved.
class Foto_entrada {
public:
    explicit Foto_entrada(Grid* grid) : grid_(grid), textos_(grid->modelo()->textos()) {}

    void restaura() const
    {
        for (int fila = 1; fila <= textos_.filasTomadas() && fila <= grid_->filas(); ++fila)
            for (int col = 1; col <= textos_.columnasTomadas(); ++col) {
                const QString antes = textos_.texto(col, fila);
                if (grid_->texto(col, fila) != antes)
                    grid_->ponTexto(col, fila, antes);
            }
    }

private:
    Grid* grid_;
    ModeloGrid::Textos textos_;   // shared with the grid's rows until they change
};

} // namespace

void Forma_documento::Aceptar()
{
    if (!aceptar()->isEnabled())
        return;
    // A cell being typed in keeps its value: the editor gives it up before the save reads the grid.
    if (!Termina_ediciones())
        return;
    QWidget* foco = QApplication::focusWidget();
    if (foco && foco != lineas_->grid() && Dentro_de(foco, lineas_->grid()))
        lineas_->grid()->setFocus();
    const int modo = this->modo();
    const Foto_entrada foto(lineas_->grid());
    if (modo == MODO_ELIMINAR) {
        if (encabezado_->numeroDocumento().isEmpty()) {
            Mensaje_error(QStringLiteral("No existe documento a eliminar!"));
            return;
        }
        const QString pregunta = QStringLiteral("¿¿¿ Está seguro de eliminar ") + d_.articulo + QLatin1Char(' ')
            + numeracion_->etiqueta()->text().toLower()
            + QLatin1Char(' ') + encabezado_->numeroDocumento()
            + QStringLiteral(" ???  La eliminación NO TIENE REVERSION y perderá toda la información de los productos !!!");
        if (Mensaje_confirmacion(pregunta) != 6)
            return;
        lineas_->entrada()->cantidad()->clear();
        lineas_->camposLinea()->limpia();
    } else {
        if (!encabezado_->valida(modo))
            return;
        if (!lineas_->Linea_pendiente())
            return;
    }
    // The save, then the refresh (Guardado_documento).
    if (!guardado_->guarda()) {
        // The database's message was shown; a line appended stays marked, an entry merged into a
        // line is taken back out of it (it is still in the boxes).
        foto.restaura();
    }
}

void Forma_documento::Opcion(const QString& clave, QAction* accion)
{
    if (clave != QLatin1String("Autorizar")) {
        botonPropio(clave);
        return;
    }
    if (Registros->cuenta() == 0) {
        Mensaje_aviso(QStringLiteral("No existen registros para autorizar"));
        return;
    }
    if (!Confirma_permiso(accion))
        return;
    guardado_->autoriza();
}
