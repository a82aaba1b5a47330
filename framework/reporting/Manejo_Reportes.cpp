#include "Manejo_Reportes.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <memory>
#include <utility>

#include "Configuracion_ini.h"
#include "Formula_reporte.h"
#include "Interaccion.h"
#include "Mensajes.h"
#include "Proceso_largo.h"
#include "Reporte_datos.h"
#include "Reporte_definicion.h"
#include "Reporte_documento.h"
#include "Reporte_sqlite.h"
#include "Cursor_ocupado.h"
#include "Sesion.h"

namespace {

bool Valor_admitido(const FormulaCampo& f, ValorReporte& valor)
{
    using T = ValorReporte::Tipo;
    if (valor.esNulo())
        return true;
    switch (f.tipo) {
    case FormulaCampo::Tipo::Texto:
        if (valor.tipo == T::Numero)
            valor.tipo = T::Texto;
        return valor.tipo == T::Texto;
    case FormulaCampo::Tipo::Numero: return valor.tipo == T::Numero;
    case FormulaCampo::Tipo::Fecha:
    case FormulaCampo::Tipo::FechaHora:
        if (valor.tipo == T::Fecha || valor.tipo == T::FechaHora) {
            valor.tipo = f.tipo == FormulaCampo::Tipo::Fecha ? T::Fecha : T::FechaHora;
            if (valor.tipo == T::Fecha)
                valor.momento.setTime(QTime(0, 0));
            return true;
        }
        return false;
    case FormulaCampo::Tipo::Logico:
        if (valor.tipo == T::Numero && (valor.texto == QLatin1String("0") || valor.texto == QLatin1String("1"))) {
            valor.logico = valor.texto == QLatin1String("1");
            valor.tipo = T::Logico;
        }
        return valor.tipo == T::Logico;
    }
    return false;
}

// The formula slots as "NAME=value" entries: every formula field gets its default unless an
// entry sets it. An entry the report cannot take is refused with the reason.
bool Valores_formulas(const Reporte_definicion& def, const QStringList& entradas, QHash<QString, ValorReporte>& valores,
                      QString& error)
{
    for (const FormulaCampo& f : def.formulas)
        valores.insert(f.nombre.toUpper(), f.defecto);
    for (const QString& entrada : entradas) {
        if (entrada.isEmpty())
            continue;
        QString nombre;
        ValorReporte valor;
        if (!Formula_reporte::leeAsignacion(entrada, nombre, valor, error))
            return false;
        const FormulaCampo* f = def.formula(nombre);
        if (!f) {
            error = QStringLiteral("el reporte no tiene la fórmula %1").arg(nombre);
            return false;
        }
        if (!Valor_admitido(*f, valor)) {
            error = QStringLiteral("el valor de la fórmula %1 no es del tipo que el reporte espera: %2").arg(nombre, entrada);
            return false;
        }
        valores.insert(f->nombre.toUpper(), valor);
    }
    return true;
}

// The same report composed again from the database, for the preview's next output; nullptr (after
// the message) when it cannot be.
std::function<std::shared_ptr<const DocumentoImpreso>()> Rehace_documento(
    const Reporte_definicion& definicion, const QString& seleccion, const QHash<QString, ValorReporte>& valores,
    const QStringList& parametros, const QString& titulo, const QString& archivoSQLite, const QString& periodo,
    const Salida_reporte& salida)
{
    return [=]() -> std::shared_ptr<const DocumentoImpreso> {
        CursorOcupado ocupado;
        QString error;
        Reporte_datos datos;
        auto documento = std::make_shared<Reporte_documento>();
        documento->periodo = periodo;
        if (!datos.lee(definicion, seleccion, valores, parametros, error, archivoSQLite)
            || !documento->compone(definicion, datos.filas, valores, titulo, Ruta_reportes(), error)) {
            if (!error.isEmpty())
                Mensaje_error(QStringLiteral("No se puede imprimir ") + titulo + QStringLiteral(": ") + error);
            return nullptr;
        }
        documento->archivo = salida.archivo.isEmpty() ? titulo : salida.archivo;
        documento->alSalir = salida.alSalir;
        documento->rehace = Rehace_documento(definicion, seleccion, valores, parametros, titulo, archivoSQLite, periodo,
                                             salida);
        return documento;
    };
}

} // namespace

namespace {
int lotesAbiertos = 0;
bool avisoDado = false;
} // namespace

Lote_impresion::Lote_impresion()
{
    if (lotesAbiertos++ == 0)
        avisoDado = false;
}

Lote_impresion::~Lote_impresion()
{
    --lotesAbiertos;
}

bool Lote_impresion::primer_aviso()
{
    return !std::exchange(avisoDado, true);
}

QString& Periodo_reporte()
{
    static QString periodo;
    return periodo;
}

Parametros_impresion& Parametros_reporte()
{
    static Parametros_impresion parametros;
    static const bool conSesion = (Sesion::Al_reiniciar([] { Parametros_reporte() = Parametros_impresion(); }), true);
    Q_UNUSED(conSesion);
    return parametros;
}

void Dimensiona_parametros(int tamano)
{
    Parametros_impresion& p = Parametros_reporte();
    tamano = std::max(0, tamano);
    while (p.lista.size() < tamano)
        p.lista.append(QString());
    while (p.lista.size() > tamano)
        p.lista.removeLast();
    p.maximo = std::max(p.maximo, tamano);
}

void Imprime_reporte(const QString& reporte, const QString& formulaSeleccion, const QString& titulo,
                     const QString& destino, const QString& conexion, const QString& tipo, const Salida_reporte& salida)
{
    // The layer reads through the program's own connection, so no login or password is handed on;
    // the one connect text it takes names an SQLite file ("sqlite:<path>").
    const QString archivoSQLite = Archivo_sqlite_reporte(conexion);
    Parametros_impresion& pedidos = Parametros_reporte();
    const Lote_impresion lote;
    if (destino == QLatin1String("P") || destino == QLatin1String("I"))
        pedidos.destino = destino;

    // Every slot that an earlier print may have filled starts empty.
    const int cupos = std::max(pedidos.maximo, static_cast<int>(pedidos.lista.size()));
    QStringList formulas(cupos), parametros(cupos);
    for (int i = 0; i < pedidos.lista.size(); ++i)
        (tipo == QLatin1String("V") ? formulas : parametros)[i] = pedidos.lista.at(i);
    // Without a printer every print opens in the preview, from which it is printed elsewhere or
    // kept as a PDF (and counted then); what the caller did before (an authorisation) stands.
    const bool aVentana = pedidos.destino != QLatin1String("I") || !interaccion().impresoraDisponible();

    const QString archivo = Ruta_reportes() + reporte + QStringLiteral(".rpt");
    if (!QFileInfo(archivo).isFile()) {
        Mensaje_error(QStringLiteral("No se puede localizar el archivo: ") + archivo
                      + QStringLiteral(" REVISE LA INFORMACION EN EL ARCHIVO INI."));
        return;
    }

    bool impreso = false;
    int registros = 0;
    {
        CursorOcupado ocupado;
        QString error;
        Reporte_definicion definicion;
        QHash<QString, ValorReporte> valores;
        Reporte_datos datos;
        auto documento = std::make_shared<Reporte_documento>();
        documento->periodo = Periodo_reporte();
        if (!definicion.lee(archivo, error)) {
            // The message names the file and says what is wrong with it.
        } else if (!Valores_formulas(definicion, formulas, valores, error)) {
            error = QStringLiteral("No se puede imprimir ") + reporte + QStringLiteral(": ") + error;
        } else if (!parametros.isEmpty() && definicion.procedimiento.isEmpty()
                   && std::any_of(parametros.cbegin(), parametros.cend(), [](const QString& p) { return !p.isEmpty(); })) {
            error = QStringLiteral("No se puede imprimir ") + reporte + QStringLiteral(": el reporte no tiene procedimiento que reciba parámetros");
        } else {
            // Only the slots the procedure lists reach it; the rest were cleared above.
            while (!parametros.isEmpty() && parametros.size() > definicion.parametros.size() && parametros.last().isEmpty())
                parametros.removeLast();
            // The data is read as a long run: the window stays painted and the user may cancel.
            Proceso_largo proceso(titulo);
            if (!datos.lee(definicion, formulaSeleccion, valores, parametros, error, archivoSQLite)) {
                // An empty reason: the database's errors were shown by the error reporter.
                if (!error.isEmpty())
                    error = QStringLiteral("No se puede imprimir ") + reporte + QStringLiteral(": ") + error;
            } else if (!documento->compone(definicion, datos.filas, valores, titulo, Ruta_reportes(), error)) {
                error = QStringLiteral("No se puede imprimir ") + reporte + QStringLiteral(": ") + error;
            } else {
                impreso = true;
                registros = documento->registros();
            }
        }
        if (!error.isEmpty())
            Mensaje_error(error);
        if (impreso) {
            documento->archivo = salida.archivo.isEmpty() ? titulo : salida.archivo;
            if (aVentana) {
                documento->alSalir = salida.alSalir;
                // A document that counts its prints is read and laid out again after each one that
                // went out from the preview: the next says "COPIA", as any reprint does.
                if (salida.alSalir)
                    documento->rehace = Rehace_documento(definicion, formulaSeleccion, valores, parametros, titulo,
                                                         archivoSQLite, documento->periodo, salida);
                interaccion().muestraVistaPrevia(documento);
            } else if (!salida.alSalir || salida.alSalir()) {
                interaccion().imprime(*documento);
            }
        }
    }
    // Only a call that asks for the preview hears that it is empty, not one that keeps the
    // window of the print before.
    if (impreso && destino == QLatin1String("P") && registros == 0)
        Mensaje_aviso(QStringLiteral("No se encontró información para: ") + titulo.toUpper());
    Dimensiona_parametros(0);
}
