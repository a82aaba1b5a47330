#pragma once
// The inquiry-form template: a read-only child window made anew at every opening, so several can be
// open at once. It pops its key from the dialog parameter stack on load (its opener pushed it and
// waits for nothing), searches on Enter (it has no Consultar mode), closes on Esc,
// keeps its place and the widths of its grids per user (one set shared by all the windows of a
// kind, as they share their caption), reads its tabs lazily (a tab at most once per key read) and,
// when it follows the company, clears itself on a change of company only.
//
//   class conEJEMPLO : public Forma_consulta {
//   public:
//       conEJEMPLO() : Forma_consulta(QStringLiteral("conEJEMPLO"), QStringLiteral("Consulta de ...")) {}
//   protected:
//       void Disena() override;           // the controls; grids through Guarda_anchos
//       void Toma_llave() override;       // Saca_valor() and the first read
//   };
#include <QList>
#include <QPair>
#include <functional>

#include "Servicios.h"
#include "Ventana_forma.h"

class Grid;
class QTabWidget;

class Forma_consulta : public Ventana_forma, public Refrescable {
    Q_OBJECT
    Q_INTERFACES(Refrescable)
public:
    Forma_consulta(const QString& nombre, const QString& titulo, QWidget* padre = nullptr);

    // The main window's company or branch changed: a window that follows the company and whose data
    // were read for another one (or that never read any) is cleared for the new company.
    void Refresh_data() override;
    // The company whose data are on display; empty until the first read.
    QString empresaDatos() const { return empresaDatos_; }
    // The tab-loaded flags, by tab index.
    bool pestanaLeida(int indice) const { return leidas_.value(indice); }

protected:
    virtual void Disena() = 0;
    virtual void Toma_llave() = 0;
    // Enter anywhere in the window.
    virtual void Buscar() {}
    // The company changed (Refresh_data); a member that does not follow the company leaves it empty.
    virtual void Limpia_empresa() {}
    // Whether Refresh_data applies to the member.
    virtual bool Sigue_empresa() const { return true; }
    // Just before the window closes, after the template kept its place and widths.
    virtual void Al_cerrar() {}

    // The data on display now belong to the main window's company.
    void Marca_empresa();
    // The grid's widths are restored by Configura_grid from the section and saved there on close.
    void Guarda_anchos(Grid* grid, const QString& seccion);
    // Tabs read lazily: each loader runs the first time its tab is current after Limpia_pestanas.
    void Pestanas_perezosas(QTabWidget* pestanas, QList<std::function<void()>> cargadores);
    // A new key was read: every tab is to be read again, the current one at once.
    void Limpia_pestanas();
    void Lee_pestana_actual();
    QTabWidget* pestanas() const { return pestanas_; }

    void Al_cargar() override;
    void Al_descargar() override;

private:
    QString titulo_;
    QString empresaDatos_;
    QList<QPair<Grid*, QString>> grids_;
    QTabWidget* pestanas_ = nullptr;
    QList<std::function<void()>> cargadores_;
    QList<bool> leidas_;
};
