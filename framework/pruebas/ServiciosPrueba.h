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
    // A program's main window (shown) whose factories make the forms the test registers none for,
    // and whose work area shows and keeps the forms opened: the form under test then opens the
    // program's own windows.
    Servicios* programa = nullptr;

    QList<QWidget*> Formas_cargadas() const override { return programa ? programa->Formas_cargadas() : QList<QWidget*>{}; }
    void Registra_forma(QWidget*) override {}
    QWidget* Forma_cargada(const QString& nombre) const override
    {
        return programa ? programa->Forma_cargada(nombre) : nullptr;
    }
    QMdiSubWindow* Muestra_forma(QWidget* forma) override { return programa ? programa->Muestra_forma(forma) : nullptr; }
    // Forms other forms open by name: a test registers the ones it needs.
    QHash<QString, std::function<QWidget*()>> fabricas;
    bool Forma_disponible(const QString& nombre) const override
    {
        return fabricas.contains(nombre) || (programa && programa->Forma_disponible(nombre));
    }
    QWidget* Nueva_forma(const QString& nombre) override
    {
        if (const auto fabrica = fabricas.value(nombre))
            return fabrica();
        return programa ? programa->Nueva_forma(nombre) : nullptr;
    }
};
