#pragma once
// The customers of the selected company: the record on seven tabs, its tax numbers, pay days,
// salespeople, remark, person data and dates, contacts and discount devices. A member of the
// catalogue form whose save writes the customer with all its child rows in one transaction
// (Graba_pasos_cliente); rows taken out of a grid while modifying go at once, after a question.
#include "Contactos_cliente.h"
#include "Datos_cliente.h"
#include "Dispositivos_cliente.h"
#include "Forma_catalogo.h"

#include <QComboBox>

class QTextEdit;

class selCLIENTE : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selCLIENTE(QWidget* padre = nullptr);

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

    Grid* nits() const { return grid(0); }
    Grid* dias() const { return grid(1); }
    Grid* vendedores() const { return grid(2); }
    Grid* fechas() const { return grid(3); }
    Grid* contactos() const { return contactos_->grid(); }
    Grid* dispositivos() const { return dispositivos_->mostrado(); }
    QComboBox* tipoDispositivo() const { return qobject_cast<QComboBox*>(control(QStringLiteral("TIPO_DISPOSITIVO"))); }
    QTextEdit* observacion() const { return OBSERVACION_CLIENTE; }
    QLabel* descuentoDispositivo() const { return dispositivos_->descuento(); }
    QLabel* maximoDescuento() const { return dispositivos_->maximo(); }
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
    void Listas_grid(Detalle_grid& detalle) override;

private:
    void Ofrece_pestanas();
    DatosCliente Datos() const;
    void Ubica_fallo(const FalloCliente& fallo);
    QString Empresa() const { return servicios().ID_EMPRESA(); }
    QString Codigo() const { return texto(QStringLiteral("CODIGO_CLIENTE")).trimmed().remove(QLatin1Char(',')); }

    QTextEdit* OBSERVACION_CLIENTE = nullptr;
    Dispositivos_cliente* dispositivos_ = nullptr;
    Contactos_cliente* contactos_ = nullptr;
    QString tipoMostrado_;             // the customer type the form last settled on
    bool agotado_ = false;             // the suggested code reached its maximum: the user types it
    bool cambiando_ = false;           // the form itself is setting the type
    QString notaGrids_;
    DatosCliente guardados_;
    FalloCliente fallo_;
};
