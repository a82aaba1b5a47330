#include "Servicios.h"

#include <QMetaObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {
const char* const ETIQUETA = "qev_etiqueta";

Servicios* (*servicios_principal)() = nullptr;

// Stands in for a main window in programs and tests that have none.
class SinVentana : public Servicios {
public:
    QString ID_EMPRESA() const override { return QString(); }
    QString ID_SUCURSAL() const override { return QString(); }
    void Bloquea_EMPSUC(const QString&) override {}
    void Calcula_Slider(const QString&) override {}
    void Llena_empresas() override {}
    void Llena_sucursales() override {}
    QWidget* ventana() override { return nullptr; }
    QSlider* Visualiza_Regs() override { return nullptr; }
    QSerialPort* Comm_Ctrl() override { return nullptr; }
    QList<QWidget*> Formas_cargadas() const override
    {
        QList<QWidget*> formas;
        // A destroyed form leaves a null pointer here, so the copy skips it and lookups see living
        // forms.
        for (const QPointer<QWidget>& f : registro_)
            if (f)
                formas << f;
        return formas;
    }
    void Registra_forma(QWidget* forma) override
    {
        if (forma && !registro_.contains(forma))
            registro_ << forma;
    }
    QWidget* Forma_cargada(const QString& nombre) const override
    {
        for (QWidget* f : Formas_cargadas())
            if (f->objectName() == nombre)
                return f;
        return nullptr;
    }
    QMdiSubWindow* Muestra_forma(QWidget* forma) override
    {
        // Registering first makes the form findable by name while its show handlers run.
        Registra_forma(forma);
        // Through the meta-object: the core links no Qt Widgets.
        QMetaObject::invokeMethod(forma, "show");
        return nullptr;
    }

private:
    QList<QPointer<QWidget>> registro_;
};
} // namespace

Servicios& servicios()
{
    if (Servicios* principal = servicios_principal ? servicios_principal() : nullptr)
        return *principal;
    static SinVentana sinVentana;
    return sinVentana;
}

void Define_servicios_principal(Servicios* (*principal)())
{
    servicios_principal = principal;
}

QString Etiqueta_forma(const QObject* forma)
{
    return forma ? forma->property(ETIQUETA).toString() : QString();
}

void Pon_etiqueta_forma(QObject* forma, const QString& etiqueta)
{
    if (forma)
        forma->setProperty(ETIQUETA, etiqueta);
}
