// After a save of lines alone: the document's list row and its saved lines read again in place
// (with the save's COMMIT when they can be), instead of showing the whole document again.
#include "Forma_documento.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

#include <utility>

#include "Forma_documento_interno.h"
#include "Grid.h"
#include "Lectura_documento.h"
#include "ListaRegistros.h"
#include "Manejo_Listas.h"
#include "Manejo_SQL.h"
#include "Resultado.h"

using namespace Forma_documento_interno;

namespace {

// A document number as the value of its column: the number itself when it is one.
QVariant Numero_documento(const QString& numero)
{
    bool entero = false;
    const qlonglong valor = numero.toLongLong(&entero);
    return entero ? QVariant(valor) : QVariant(numero);
}

} // namespace

bool Forma_documento::Actualiza_lineas_guardadas(const QString& guardado)
{
    // Only lines were saved: the header is as shown. The document's list row is read again for its
    // new figures (the whole list when the row is not the one selected or the filter leaves it
    // out), then its lines, the saved ones alone in the row's round trip when they can be;
    // anything else (another document chosen, the list's filter leaving it out) goes the whole way.
    if (guardado != numeroDocumento() || !Pendiente->isChecked())
        return false;
    const QList<int> guardadas = ::Linea_Grid(lineas_->grid(), d_.columnas).marcadas();
    Resultado lineas;
    bool leidas = false;
    int fila = Registros->seleccionada();
    // Read with the COMMIT, when the rows are still the ones it read.
    Relectura hecha = std::exchange(relectura_, {});
    if (hecha.leida && fila == hecha.fila && guardadas == hecha.guardadas
        && Pon_fila_lista(Registros, fila, hecha.filaLista, hecha.columnas)) {
        lineas = std::move(hecha.lineas);
        leidas = true;
    } else {
        QList<Sentencia_ligada> conFila;
        if (d_.releeGuardadas && !guardadas.isEmpty()) {
            Sentencia_ligada lectura;
            if (lectura_->lectura_guardadas(guardadas, lectura)) {
                lectura.destino = &lineas;
                conFila << lectura;
            }
        }
        if (fila == 0 || Registros->texto(fila, 1).trimmed().remove(QLatin1Char(',')) != guardado
            || !Relee_fila(fila, Condicion::igual(d_.columnaNumero, Numero_documento(guardado)), conFila)) {
            Llena();
            Selecciona_item(Registros, guardado, 0, true, QString());
            fila = Registros->seleccionada();
        } else {
            leidas = !conFila.isEmpty();
        }
    }
    if (fila == 0 || Registros->texto(fila, 1).trimmed().remove(QLatin1Char(',')) != guardado
        || Estado_fila() != d_.estadoEditable)
        return false;
    lineas_->Limpiar_Det();
    lineas_->entrada()->primeraTecla = true;
    if (d_.releeGuardadas && !guardadas.isEmpty() && (leidas ? lectura_->pon_guardadas(lineas, guardadas) : lectura_->relee(guardadas)))
        Tras_leer_lineas();
    else
        LeerDatos();
    lineas_->entrada()->producto()->setFocus();
    Marca_sin_cambios(Mantenimiento);
    return true;
}

void Forma_documento::Prepara_relectura()
{
    // What Actualiza_lineas_guardadas reads in one round trip after a save of lines alone, sent
    // with the COMMIT instead: the same statements, only when they would be sent as they are.
    relectura_ = {};
    const QString numero = numeroDocumento();
    const int fila = Registros->seleccionada();
    const QList<int> guardadas = ::Linea_Grid(lineas_->grid(), d_.columnas).marcadas();
    if (modo() != MODO_MODIFICAR || !encabezadoOmitido_ || !d_.releeGuardadas || guardadas.isEmpty()
        || !Pendiente->isChecked() || fila == 0 || Registros->texto(fila, 1).trimmed().remove(QLatin1Char(',')) != numero)
        return;
    Sentencia_ligada filaLista, lineas;
    if (!Columnas_propias())
        Datos_seleccion();
    if (!Lectura_fila_lista(marcoForma().tabla, Condicion_lista().y(Condicion::igual(d_.columnaNumero, Numero_documento(numero))),
                            filaLista, relectura_.columnas, copia())
        || !lectura_->lectura_guardadas(guardadas, lineas))
        return;
    relectura_.fila = fila;
    relectura_.guardadas = guardadas;
    filaLista.destino = &relectura_.filaLista;
    lineas.destino = &relectura_.lineas;
    Lee_al_confirmar({filaLista, lineas}, &relectura_.leida);
}
