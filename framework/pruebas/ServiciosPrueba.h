#pragma once
// A main window as the forms see it, for tests of single forms: the selected company and branch,
// and how often the forms asked for the slider. Set it as the session's main form.
#include <QHash>
#include <QWidget>
#include <functional>

#include "Servicios.h"

class ServiciosPrueba : public QWidget, public Servicios {
    Q_OBJECT
    Q_INTERFACES(Servicios)
public:
    QString empresa = QStringLiteral("E1");
    QString sucursal;
    int deslizador = 0;

    QString ID_EMPRESA() const override { return empresa; }
    QString ID_SUCURSAL() const override { return sucursal; }
    void Bloquea_EMPSUC(const QString&) override {}
    void Calcula_Slider(const QString&) override { ++deslizador; }
    void Llena_empresas() override {}
    void Llena_sucursales() override {}
    QWidget* ventana() override { return this; }
    QSlider* Visualiza_Regs() override { return nullptr; }
    QSerialPort* Comm_Ctrl() override { return nullptr; }
    QList<QWidget*> Formas_cargadas() const override { return {}; }
    void Registra_forma(QWidget*) override {}
    QWidget* Forma_cargada(const QString&) const override { return nullptr; }
    QMdiSubWindow* Muestra_forma(QWidget*) override { return nullptr; }
    // Forms other forms open by name: a test registers the ones it needs.
    QHash<QString, std::function<QWidget*()>> fabricas;
    bool Forma_disponible(const QString& nombre) const override { return fabricas.contains(nombre); }
    QWidget* Nueva_forma(const QString& nombre) override
    {
        const auto fabrica = fabricas.value(nombre);
        return fabrica ? fabrica() : nullptr;
    }
};
