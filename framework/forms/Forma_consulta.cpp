/*
 * Runs an inquiry window from load to close and remembers which company and which tabs its data
 * were read for. Loading builds the controls before it attaches the keys, and takes the key last,
 * so the first read finds its controls in place. Later, the stored company decides whether a
 * refresh clears the window, and one flag per tab decides whether that tab's loader runs.
 */
#include "Forma_consulta.h"

#include <QTabWidget>

#include "Ayudas_forma.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Posicion_ventana.h"
#include "Sesion.h"
#include "Teclado.h"

Forma_consulta::Forma_consulta(const QString& nombre, const QString& titulo, QWidget* padre)
    : Ventana_forma(nombre, padre), titulo_(titulo)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void Forma_consulta::Al_cargar()
{
    setWindowTitle(titulo_);
    Titulo_forma(this, QString());
    Disena();
    Instala_teclado(this, {[this] { Buscar(); }, [this] { Cierra(); }, nullptr, nullptr});
    Mnemonicos(this);
    Toma_llave();
}

void Forma_consulta::Al_descargar()
{
    Graba_posicion(this);
    for (const auto& [grid, seccion] : std::as_const(grids_))
        Graba_anchos(grid, seccion, true);
    Al_cerrar();
}

void Forma_consulta::Refresh_data()
{
    if (!cargada() || !Sigue_empresa() || empresaDatos_ == servicios().ID_EMPRESA())
        return;
    Limpia_empresa();
    Marca_empresa();
}

void Forma_consulta::Marca_empresa()
{
    empresaDatos_ = servicios().ID_EMPRESA();
}

void Forma_consulta::Guarda_anchos(Grid* grid, const QString& seccion)
{
    // A grid registered twice keeps its first section, so its widths are saved once on close.
    for (const auto& g : std::as_const(grids_))
        if (g.first == grid)
            return;
    grids_.append({grid, seccion});
}

void Forma_consulta::Pestanas_perezosas(QTabWidget* pestanas, QList<std::function<void()>> cargadores)
{
    pestanas_ = pestanas;
    cargadores_ = std::move(cargadores);
    leidas_ = QList<bool>(cargadores_.size(), false);
    connect(pestanas_, &QTabWidget::currentChanged, this, [this] { Lee_pestana_actual(); });
}

void Forma_consulta::Limpia_pestanas()
{
    leidas_.fill(false);
    Lee_pestana_actual();
}

void Forma_consulta::Lee_pestana_actual()
{
    if (!pestanas_)
        return;
    const int i = pestanas_->currentIndex();
    if (i < 0 || i >= cargadores_.size() || leidas_.at(i))
        return;
    // Marked before the loader runs, so a loader that leads back here for the same tab does not
    // start itself again.
    leidas_[i] = true;
    if (cargadores_.at(i))
        cargadores_.at(i)();
}
