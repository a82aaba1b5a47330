#pragma once
// The customers of the selected company: the record on seven tabs, its tax numbers, pay days,
// salespeople, remark, person data and dates, contacts and discount devices. A member of the
// catalogue form whose save writes the customer with all its child rows in one transaction
// (Graba_pasos_cliente); rows taken out of a grid while modifying go at once, after a question.
#include "Datos_cliente.h"
#include "Forma_catalogo.h"

class Grid;
class QComboBox;
class QLabel;
class QTextEdit;

class selCLIENTE : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selCLIENTE(QWidget* padre = nullptr);
    ~selCLIENTE() override;

    enum Pestana { GENERAL = 0, CATEGORIA, FACTURA, OBSERVACIONES, PERSONA, EMPRESA, DESCUENTO };

    // Toolbar and field actions.
    void Multiples_correos();
    void Pagina();
    void Correo_cliente();
    // The customer type chosen (also by code): offers tab 4 or 5; for a stored customer being
    // modified, asks before the other kind's rows go; while adding only the form changes.
    void Tipo_cambiado();
    // The device kind chosen: offers to keep the shown kind's unsaved changes, then shows the other.
    void Dispositivo_cambiado();
    // The device panel for the customer shown.
    void Descuentos();
    // The note under the tabs, by tab and mode.
    void Visualiza();

    Grid* nits() const { return NIT_CLIENTE; }
    Grid* dias() const { return DIAS; }
    Grid* vendedores() const { return VENDEDORES; }
    Grid* fechas() const { return FECHAS; }
    Grid* contactos() const { return CONTACTOS; }
    Grid* dispositivos() const;            // the grid of the kind shown
    QComboBox* tipoDispositivo() const { return TIPO_DISPOSITIVO; }
    QTextEdit* observacion() const { return OBSERVACION_CLIENTE; }
    QLabel* descuentoDispositivo() const { return DESCUENTO_DISPOSITIVO; }
    QLabel* maximoDescuento() const { return MAX_DESCUENTO; }
    bool sinSugerencia() const { return agotado_; }

protected:
    void Al_cargar() override;
    void Controles_propios(QGridLayout* capa) override;
    void Habilita_propios(int modo) override;
    void Limpia_propios() override;
    void Muestra_propios() override;
    bool Valida_propios() override;
    bool Guarda_registro() override;
    bool Guarda() override;
    void Refresca_propios() override;
    void botonPropio(const QString& clave) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Define_vendedores();
    void Lee_hijos();
    void Muestra_dispositivos(const QString& tipo);
    QList<Dispositivo> Dispositivos_grid(const QString& tipo) const;
    void Ofrece_pestanas();
    DatosCliente Datos() const;
    void Ubica_fallo(const FalloCliente& fallo);
    bool Borra_fila(Grid* grid, const QString& tabla, const QString& columna, const QString& literal,
                    const QString& pregunta);
    QString Empresa() const;
    QString Codigo() const;
    Grid* Grid_de(GridCliente g) const;

    QTabWidget* TABS = nullptr;
    Grid* NIT_CLIENTE = nullptr;
    Grid* DIAS = nullptr;
    Grid* VENDEDORES = nullptr;
    Grid* FECHAS = nullptr;
    Grid* CONTACTOS = nullptr;
    Grid* DISPOSITIVOS = nullptr;      // cards
    Grid* HUELLAS = nullptr;           // fingerprints
    QComboBox* TIPO_DISPOSITIVO = nullptr;
    QTextEdit* OBSERVACION_CLIENTE = nullptr;
    QLabel* DESCUENTO_DISPOSITIVO = nullptr;
    QLabel* MAX_DESCUENTO = nullptr;
    QList<Detalle_grid*> grids_;
    Detalle_grid* detVendedores_ = nullptr;
    Detalle_grid* detTarjetas_ = nullptr;
    Detalle_grid* detHuellas_ = nullptr;
    QString tipoMostrado_;             // the customer type the form last settled on
    QString dispositivoMostrado_;      // the device kind the grid shows
    bool dispositivosCambiados_ = false;
    QList<Dispositivo> dispositivosGuardados_;   // another kind's rows kept for Aceptar (adding)
    QString descuentoDispositivo_ = QStringLiteral("0.000");
    bool agotado_ = false;             // the suggested code reached its maximum: the user types it
    bool cambiando_ = false;
    QString notaGrids_;           // the form itself is setting the type or the kind
    DatosCliente guardados_;
    FalloCliente fallo_;
};
