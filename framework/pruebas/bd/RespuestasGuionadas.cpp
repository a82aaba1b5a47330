/*
 * Answers the program's messages and prompts from queues the tests fill, and records what was
 * shown for them to read. Each scripted answer is consumed once, in order, and a default applies
 * when its queue is empty. Tests and program reach the same object through guion(), so limpia()
 * has to run between tests to keep leftovers out.
 */
#include "RespuestasGuionadas.h"

#include <QProcess>

namespace {
// Not owned: whoever installs a responder keeps it alive while it is in use, and installing null
// brings back the built-in one.
RespuestasGuionadas* instalado = nullptr;
} // namespace

RespuestasGuionadas& guion()
{
    static RespuestasGuionadas propio;
    return instalado ? *instalado : propio;
}

void Instala_guion(RespuestasGuionadas* respuestas)
{
    instalado = respuestas;
}

void RespuestasGuionadas::limpia()
{
    mostrados.clear();
    confirmaciones.clear();
    entradas.clear();
    preguntasEntrada.clear();
    modales.clear();
    archivos.clear();
    colores.clear();
    documentosAbiertos.clear();
    terminaciones = 0;
    mensajesEnVentana = false;
    dialogosModales = 0;
    hayImpresora = true;
    impresiones.clear();
    vistasPrevias.clear();
    titulosVistaPrevia.clear();
    ultimaVista.reset();
    propuestas.clear();
}

QStringList RespuestasGuionadas::textos() const
{
    QStringList salida;
    for (const auto& m : mostrados)
        salida << m.texto;
    return salida;
}

QStringList RespuestasGuionadas::textos(TipoMensaje tipo) const
{
    QStringList salida;
    for (const auto& m : mostrados)
        if (m.tipo == tipo)
            salida << m.texto;
    return salida;
}

int RespuestasGuionadas::mensaje(TipoMensaje tipo, const QString& texto, bool)
{
    mostrados.append({tipo, texto});
    if (tipo != TipoMensaje::Confirmacion)
        return 0;
    // With confirmaciones holding only 6, the first question returns 6 and the second 7, the No
    // button.
    return confirmaciones.isEmpty() ? 7 : confirmaciones.takeFirst();
}

QString RespuestasGuionadas::entrada(const QString& titulo, const QString& prompt, const QString&, bool* aceptado)
{
    preguntasEntrada << titulo + QStringLiteral(": ") + prompt;
    const bool hay = !entradas.isEmpty();
    // The caller may pass null when it doesn't care whether the box was accepted.
    if (aceptado)
        *aceptado = hay;
    return hay ? entradas.takeFirst() : QString();
}

void RespuestasGuionadas::terminaPrograma()
{
    ++terminaciones;
}

bool RespuestasGuionadas::abreDocumento(const QString& direccion)
{
    documentosAbiertos << direccion;
    return true;
}

bool RespuestasGuionadas::impresoraDisponible()
{
    return hayImpresora;
}

bool RespuestasGuionadas::imprime(const DocumentoImpreso&)
{
    return false;
}

void RespuestasGuionadas::muestraVistaPrevia(std::shared_ptr<const DocumentoImpreso>)
{
}

QString Texto_pdf(const QString& archivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), archivo, QStringLiteral("-")});
    // Also false when pdftotext cannot start; after 30 seconds, leaving the function kills the
    // process.
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}
