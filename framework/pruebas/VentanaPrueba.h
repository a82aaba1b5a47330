#pragma once
// The main window as a single form sees it in tests: a company and branch the test sets, and a
// registry that only remembers what was registered.
#include <QList>
#include <QWidget>

#include "Servicios.h"

class VentanaPrueba : public QWidget, public Servicios {
    Q_OBJECT
    Q_INTERFACES(Servicios)
public:
    QString empresa;
    QString sucursal;
    QList<QWidget*> registradas;

    QString ID_EMPRESA() const override { return empresa; }
    QString ID_SUCURSAL() const override { return sucursal; }
    void Bloquea_EMPSUC(const QString&) override {}
    void Calcula_Slider(const QString&) override {}
    void Llena_empresas() override {}
    void Llena_sucursales() override {}
    QWidget* ventana() override { return this; }
    QSlider* Visualiza_Regs() override { return nullptr; }
    QSerialPort* Comm_Ctrl() override { return nullptr; }
    QList<QWidget*> Formas_cargadas() const override { return registradas; }
    void Registra_forma(QWidget* forma) override { registradas << forma; }
    QWidget* Forma_cargada(const QString& nombre) const override
    {
        for (QWidget* f : registradas)
            if (f->objectName() == nombre)
                return f;
        return nullptr;
    }
    QMdiSubWindow* Muestra_forma(QWidget* forma) override
    {
        Registra_forma(forma);
        forma->show();
        return nullptr;
    }
};
