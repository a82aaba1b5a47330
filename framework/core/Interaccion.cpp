/*
 * Routes requests to the user through one replaceable object, so callers need not know whether
 * windows exist. Each call to interaccion() looks up the current implementation, and a windowless
 * one answers while none is installed.
 */
#include "Interaccion.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

// What a program that installed no implementation gets (a console tool, a benchmark): messages go
// to the standard error, every question is declined, nothing is printed.
class InteraccionSinVentanas : public Interaccion {
public:
    int mensaje(TipoMensaje tipo, const QString& texto, bool conCancelar) override
    {
        std::fprintf(stderr, "%s: %s\n", tipo == TipoMensaje::Error ? "Error" : "Aviso", qUtf8Printable(texto));
        // Declining means Cancel (2) when the question offers it and No (7) otherwise.
        return tipo != TipoMensaje::Confirmacion ? 0 : conCancelar ? 2 : 7;
    }
    QString entrada(const QString&, const QString&, const QString&, bool* aceptado) override
    {
        if (aceptado)
            *aceptado = false;
        return QString();
    }
    void terminaPrograma() override { std::exit(0); }
    bool abreDocumento(const QString&) override { return false; }
    bool impresoraDisponible() override { return false; }
    bool imprime(const DocumentoImpreso&) override { return false; }
    void muestraVistaPrevia(std::shared_ptr<const DocumentoImpreso>) override {}
};

// Not owned: whoever installs an object must keep it alive until another replaces it.
Interaccion* instalada = nullptr;

} // namespace

Interaccion& interaccion()
{
    static InteraccionSinVentanas sinVentanas;
    return instalada ? *instalada : sinVentanas;
}

// Passing the returned pointer back restores the earlier state; nullptr brings back the windowless
// implementation.
Interaccion* instalaInteraccion(Interaccion* nueva)
{
    Interaccion* anterior = instalada;
    instalada = nueva;
    return anterior;
}

QString Filtro_Qt(const QString& filtro)
{
    // "Desc (*.a;*.b)|*.a;*.b|Otra (*.c)|*.c" -> "Desc (*.a *.b);;Otra (*.c)"
    const QStringList partes = filtro.split(QLatin1Char('|'));
    QStringList salida;
    // Descriptions stand at even positions, each followed by its patterns. A filter without "|" is
    // a single description and passes through the same loop.
    for (int i = 0; i < partes.size(); i += 2) {
        QString descripcion = partes.at(i).trimmed();
        if (descripcion.isEmpty())
            continue;
        QString patrones = i + 1 < partes.size() ? partes.at(i + 1) : QString();
        descripcion.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the brackets, so they are added where the description has
        // none: "Texto|*.txt;*.csv" gives "Texto (*.txt *.csv)".
        if (!descripcion.contains(QLatin1Char('(')) && !patrones.isEmpty())
            descripcion += QStringLiteral(" (") + patrones.replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
        salida << descripcion;
    }
    return salida.join(QStringLiteral(";;"));
}
