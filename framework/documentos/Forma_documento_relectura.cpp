// After a save of lines alone: the document's list row and its saved lines read again in place
// (with the save's COMMIT when they can be), instead of showing the whole document again.
#include "Forma_documento.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

#include <utility>

#include "Forma_documento_interno.h"
#include "Grid.h"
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
    const QList<int> guardadas = ::Linea_Grid(DETALLE, d_.columnas).marcadas();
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
            if (Lectura_guardadas(guardadas, lectura)) {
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
    Limpiar_Det();
    entrada_->primeraTecla = true;
    if (d_.releeGuardadas && !guardadas.isEmpty() && (leidas ? Pon_guardadas(lineas, guardadas) : Relee_lineas(guardadas)))
        Tras_leer_lineas();
    else
        LeerDatos();
    producto()->setFocus();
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
    const QList<int> guardadas = ::Linea_Grid(DETALLE, d_.columnas).marcadas();
    if (modo() != MODO_MODIFICAR || !encabezadoOmitido_ || !d_.releeGuardadas || guardadas.isEmpty()
        || !Pendiente->isChecked() || fila == 0 || Registros->texto(fila, 1).trimmed().remove(QLatin1Char(',')) != numero)
        return;
    Sentencia_ligada filaLista, lineas;
    if (!Columnas_propias())
        Datos_seleccion();
    if (!Lectura_fila_lista(marcoForma().tabla, Condicion_lista().y(Condicion::igual(d_.columnaNumero, Numero_documento(numero))),
                            filaLista, relectura_.columnas, copia())
        || !Lectura_guardadas(guardadas, lineas))
        return;
    relectura_.fila = fila;
    relectura_.guardadas = guardadas;
    filaLista.destino = &relectura_.filaLista;
    lineas.destino = &relectura_.lineas;
    Lee_al_confirmar({filaLista, lineas}, &relectura_.leida);
}

bool Forma_documento::Relee_lineas(const QList<int>& filas)
{
    Sentencia_ligada lectura;
    Resultado rs;
    lectura.destino = &rs;
    return Lectura_guardadas(filas, lectura) && lectura.ejecuta() && Pon_guardadas(rs, filas);
}

bool Forma_documento::Lectura_guardadas(const QList<int>& filas, Sentencia_ligada& lectura)
{
    if (d_.llaveLinea.isEmpty() || Orden_lineas(d_).isEmpty() || numeroMostrado().isEmpty())
        return false;
    QStringList nombres;
    for (const auto& l : std::as_const(d_.llaveLinea))
        nombres << l.first;
    if (!Nombres_validos(nombres))
        return false;
    QList<int> columnas;
    const QStringList lecturas = Lecturas_lineas(columnas);
    // Each line's place among the stored ones and their count, beside the saved lines' figures.
    QStringList llaves;
    for (int k = 0; k < d_.llaveLinea.size(); ++k)
        llaves << QStringLiteral("M.") + d_.llaveLinea.at(k).first + QStringLiteral(" As LLAVE_") + QString::number(k + 1);
    // Its own values, numbered from $1: the document's key first, then the saved lines'.
    Sentencia_ligada propia;
    if (!Lectura_lineas(*this, numeroMostrado(),
                        QStringLiteral("Select * From (Select ") + lecturas.join(QStringLiteral(", "))
                            + QStringLiteral(", row_number() Over (Order By ") + Orden_lineas(d_)
                            + QStringLiteral(") As LUGAR_LINEA, count(*) Over () As TOTAL_LINEAS, ") + llaves.join(QStringLiteral(", ")),
                        propia))
        return false;
    QStringList cuales;
    for (int fila : filas) {
        QStringList iguales;
        for (int k = 0; k < d_.llaveLinea.size(); ++k) {
            const int celda = d_.llaveLinea.at(k).second;
            iguales << QStringLiteral("LLAVE_") + QString::number(k + 1) + QStringLiteral(" = ")
                    + propia.valor(Valor_celda(DETALLE, columnas_.value(celda - 1).tipo, celda, fila));
        }
        cuales << QLatin1Char('(') + iguales.join(QStringLiteral(" And ")) + QLatin1Char(')');
    }
    propia.texto += QStringLiteral(") G Where ") + cuales.join(QStringLiteral(" Or "));
    lectura.texto = propia.texto;
    lectura.valores = propia.valores;
    return true;
}

bool Forma_documento::Pon_guardadas(Resultado& rs, const QList<int>& filas)
{
    if (rs.filas() != filas.size())
        return false;
    QList<int> columnas;
    Lecturas_lineas(columnas);
    const int decimales = int(columnas.size()) + 1;
    // Every saved row must be the stored line of its place, the other rows the other lines.
    QList<int> lugares;
    for (rs.primero(); !rs.eof(); rs.siguiente()) {
        const int lugar = rs.texto(decimales + 1).toInt();
        if (rs.texto(decimales + 2).toInt() != DETALLE->filas() || !filas.contains(lugar) || lugares.contains(lugar))
            return false;
        for (int k = 0; k < d_.llaveLinea.size(); ++k) {
            const int celda = d_.llaveLinea.at(k).second;
            if (rs.texto(decimales + 3 + k).trimmed()
                != Valor_celda(DETALLE, columnas_.value(celda - 1).tipo, celda, lugar).toString().trimmed())
                return false;
        }
        lugares << lugar;
    }
    for (rs.primero(); !rs.eof(); rs.siguiente())
        Pon_linea(rs, rs.texto(decimales + 1).toInt(), columnas);
    Bloquea_lineas();
    return true;
}
