#pragma once
// The main window of QEV_PV: the till's tool table on the main-window template, with the company
// and point-of-sale selectors filled from the till database, the branch of the company's till
// parameters, the user check and rights at every activation and the till feature flags.
#include "frmMenu.h"

// Bands, groups, menus and what each tool opens.
TablaHerramientas Tabla_QEV_PV();

class frmMenu_PV : public frmMenu {
    Q_OBJECT
public:
    explicit frmMenu_PV(QWidget* padre = nullptr);

    QString ID_SUCURSAL() const override { return sucursal_; }
    QString ID_PUNTO_VENTA() const;
    // Refills the companies, keeping the one selected while it is listed, then the branch and the
    // points of sale; a different company runs the change step (the open forms refresh).
    void Llena_empresas() override;
    // The branch of the selected company, then its points of sale of this computer.
    void Llena_sucursales() override;
    void Llena_Puntos();
    // Only the sale form locks the selectors.
    void Bloquea_EMPPDV(const QString& formaUnload = QString()) { Bloquea_EMPSUC(formaUnload); }
    // The user check and the switching of the tools by rights and by the flag "SNC".
    void Bloqueo_Funciones();

    // The till feature flags, read (and written back) at every call.
    bool Habilita_Fecha() { return Bandera(QStringLiteral("HFF")); }
    bool Reimprime_Factura() { return Bandera(QStringLiteral("RIF")); }
    bool Maneja_ULT() { return Bandera(QStringLiteral("ULT")); }
    // Flag "SNC"; also switches the catalogue tools of the administration group.
    bool Existe_Sync();
    // The flags live in the section NSeccion() (Version_programa.h), which the synchroniser writes.

    // The administration tools that "SNC" switches (all but "Usuarios" and "Parámetros").
    static const QStringList& Herramientas_catalogo();

protected:
    void Primera_activacion() override;

private:
    bool Bandera(const QString& clave);
    void Habilita(const QString& clave, bool habilitada);
    QString sucursal_;   // branch of the selected company (the window's tag)
};
