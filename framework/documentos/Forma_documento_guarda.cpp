// The document's acceptance and save in one transaction (numbering, header, stock rows locked, lines,
// the member's rows), the form after it, and the authorisation.
#include "Forma_documento.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

#include <memory>

#include "Ayudas_forma.h"
#include "Forma_documento_interno.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Manejo_Grid.h"
#include "Manejo_Listas.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Numeracion_documento.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"

using namespace Forma_documento_interno;

namespace {

bool Dentro_de(QObject* objeto, const QWidget* contenedor)
{
    for (QObject* o = objeto; o; o = o->parent())
        if (o == contenedor)
            return true;
    return false;
}

QList<QVariant> Valores(const QList<QPair<QString, QVariant>>& pares)
{
    QList<QVariant> valores;
    for (const auto& p : pares)
        valores << p.second;
    return valores;
}

// The grid's rows as they were before an acceptance merged its entry, to put back when the save
// fails: an entry added to a row already there leaves its boxes filled, so accepting again would add
// it twice. A row the entry appended stays (its boxes were emptied), marked to be saved.
class Foto_entrada {
public:
    explicit Foto_entrada(Grid* grid) : grid_(grid), textos_(grid->modelo()->textos()) {}

    void restaura() const
    {
        for (int fila = 1; fila <= textos_.filasTomadas() && fila <= grid_->filas(); ++fila)
            for (int col = 1; col <= textos_.columnasTomadas(); ++col) {
                const QString antes = textos_.texto(col, fila);
                if (grid_->texto(col, fila) != antes)
                    grid_->ponTexto(col, fila, antes);
            }
    }

private:
    Grid* grid_;
    ModeloGrid::Textos textos_;   // shared with the grid's rows until they change
};

} // namespace

void Forma_documento::Aceptar()
{
    if (!aceptar()->isEnabled())
        return;
    // A cell being typed in keeps its value: the editor gives it up before the save reads the grid.
    if (!Termina_ediciones())
        return;
    QWidget* foco = QApplication::focusWidget();
    if (foco && foco != lineas_->grid() && Dentro_de(foco, lineas_->grid()))
        lineas_->grid()->setFocus();
    const int modo = this->modo();
    const Foto_entrada foto(lineas_->grid());
    if (modo == MODO_ELIMINAR) {
        if (numeroDocumento().isEmpty()) {
            Mensaje_error(QStringLiteral("No existe documento a eliminar!"));
            return;
        }
        const QString pregunta = QStringLiteral("¿¿¿ Está seguro de eliminar ") + d_.articulo + QLatin1Char(' ')
            + numeracion_->etiqueta()->text().toLower()
            + QLatin1Char(' ') + numeroDocumento()
            + QStringLiteral(" ???  La eliminación NO TIENE REVERSION y perderá toda la información de los productos !!!");
        if (Mensaje_confirmacion(pregunta) != 6)
            return;
        lineas_->entrada()->cantidad()->clear();
        lineas_->camposLinea()->limpia();
    } else {
        if (Valida_requerido(FECHA))
            return;
        if (!campos_->valida(modo) || !Valida_encabezado())
            return;
        if (contable_ && !conFECHA_CONTABILIDAD->isChecked()) {
            QApplication::beep();
            conFECHA_CONTABILIDAD->setFocus();
            return;
        }
        if (!lineas_->Linea_pendiente())
            return;
    }
    if (!Guarda()) {
        // The database's message was shown; a line appended stays marked, an entry merged into a
        // line is taken back out of it (it is still in the boxes).
        foto.restaura();
        return;
    }
    Tras_guardar(numeroDocumento());
}

bool Forma_documento::Guarda()
{
    // The steps read everything from the form, so the executor may run them again whole.
    const QString vista = numeracion_->numero()->text();
    encabezadoOmitido_ = false;
    cabecera_.inicia();
    relectura_ = {};
    const bool guardado = En_transaccion([this] {
        if (modo() == MODO_AGREGAR && !Numera())
            return false;
        if (!Elimina_DET())
            return false;
        if (!Guarda_encabezado() || !Bloquea_existencias() || !Graba_DET() || !Tras_lineas())
            return false;
        Prepara_relectura();
        return true;
    });
    // A save undone took no number: the preview stays.
    if (!guardado && modo() == MODO_AGREGAR)
        ponNumero(vista);
    cabecera_.termina(guardado);
    return guardado;
}

bool Forma_documento::Guarda_encabezado()
{
    // CALL abc_<tabla>(modo_abc => mode, column => value, ...), every value bound.
    auto valores = Llave();
    valores << qMakePair(d_.columnaNumero, QVariant(numeroDocumento()))
            << qMakePair(d_.columnaFecha, QVariant(FECHA->date()));
    if (d_.conContabilidad)
        valores << qMakePair(QStringLiteral("FECHA_CONTABILIDAD"),
                             contable_ && conFECHA_CONTABILIDAD->isChecked() ? QVariant(FECHA_CONTABILIDAD->date()) : QVariant());
    valores << qMakePair(d_.columnaObservacion,
                         OBSERVACION->toPlainText().isEmpty() ? QVariant() : QVariant(OBSERVACION->toPlainText()));
    for (const Campo_forma& c : campos_->campos())
        if (c.seGuarda && c.tabla.isEmpty() && campos_->control(c.nombre()))
            valores << qMakePair(c.columna, campos_->dato(c));
    Encabezado_propio(valores);
    const bool guardado = cabecera_.guarda(modo(), valores);
    encabezadoOmitido_ = cabecera_.omitido();
    return guardado;
}

// The ledger rows of the lines about to be written, locked in the engine's key order before the
// first of them: each line's statement locks its own rows, in the grid's order, and two saves (or a
// save and an authorisation) with products in common would otherwise wait on each other in a cycle.
bool Forma_documento::Bloquea_existencias()
{
    if (modo() == MODO_ELIMINAR)
        return true;
    const auto codigo = [this](int columna, int fila) { return Codigo_celda(lineas_->grid(), columna, fila).trimmed(); };
    QList<Guarda_cabecera::Lugar> lugares;
    // The document's warehouse is every line's when its lines carry none.
    for (int fila : ::Linea_Grid(lineas_->grid(), d_.columnas).marcadas())
        lugares << Guarda_cabecera::Lugar{d_.columnas.bodega > 0 ? codigo(d_.columnas.bodega, fila) : this->codigo(QStringLiteral("BODEGA")),
                                          codigo(d_.columnas.ubicacion, fila), codigo(d_.columnas.producto, fila)};
    return cabecera_.bloquea_existencias(lugares);
}

bool Forma_documento::Graba_DET()
{
    if (modo() == MODO_ELIMINAR)
        return true;
    const QList<int> filas = ::Linea_Grid(lineas_->grid(), d_.columnas).marcadas();
    for (int fila : filas) {
        Sentencia_ligada sentencia;
        if (!Sentencia_linea(fila, sentencia)) {
            Ubica_celda(lineas_->grid(), fila, 1);
            return false;
        }
        auto rs = std::make_shared<Resultado>();
        sentencia.destino = rs.get();
        const auto tras = [this, fila, rs](bool ok) {
            if (ok)
                Linea_grabada(fila, *rs);
            else
                Ubica_celda(lineas_->grid(), fila, 1);
        };
        // The last line's save goes with the COMMIT (and the BEGIN, when it is the transaction's
        // only statement) unless something else is sent after it.
        if (fila == filas.last())
            return Ejecuta_al_confirmar({sentencia}, tras);
        const bool ok = Consultas_propias({sentencia});
        tras(ok);
        if (!ok)
            return false;
    }
    return true;
}

bool Forma_documento::Sentencia_linea(int fila, Sentencia_ligada& sentencia)
{
    if (!Nombres_validos({d_.procedimientoLinea}))
        return false;
    QList<QVariant> valores = Valores(Llave());
    valores << numeroDocumento();
    for (int columna : std::as_const(d_.argumentosLinea))
        valores << Valor_celda(lineas_->grid(), lineas_->columnas().value(columna - 1).tipo, columna, fila);
    QStringList marcas;
    for (qsizetype i = 1; i <= valores.size(); ++i)
        marcas << QLatin1Char('$') + QString::number(i);
    sentencia.texto = QStringLiteral("CALL ") + d_.procedimientoLinea + QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    sentencia.valores = valores;
    return true;
}

bool Forma_documento::Elimina_DET()
{
    return modo() != MODO_ELIMINAR || cabecera_.borra_lineas(numeroDocumento());
}

bool Forma_documento::Borra_linea(int fila)
{
    QList<QVariant> llave;
    for (const auto& [columna, celda] : std::as_const(d_.llaveLinea))
        llave << Valor_celda(lineas_->grid(), lineas_->columnas().value(celda - 1).tipo, celda, fila);
    return cabecera_.borra_linea(numeroDocumento(), llave);
}

QString Forma_documento::Vista_numero()
{
    return numeracion_->siguiente();
}

bool Forma_documento::CORR_Doc()
{
    return numeracion_->toma();
}

bool Forma_documento::Autoriza_documento(const QString& numero)
{
    return numeracion_->autoriza(numero);
}

void Forma_documento::Tras_guardar(const QString& guardado)
{
    const int modo = this->modo();
    if (modo == MODO_MODIFICAR && encabezadoOmitido_ && Actualiza_lineas_guardadas(guardado))
        return;
    tagNumero_ = guardado;
    {
        const QScopedValueRollback<bool> limpiando(limpiaGuardado_, true);
        Limpiar();
    }
    if (!Columnas_propias())
        Datos_seleccion();
    if (Pendiente->isChecked()) {
        Llena();
    } else {
        Pendiente->setChecked(true);
        ActualizaLista();
    }
    if (modo == MODO_ELIMINAR) {
        // The first document is shown, only consulted: another Enter deletes nothing.
        Selecciona_item(Registros, QString(), 0, false, QStringLiteral("1"));
        Consulta_Registro();
        return;
    }
    Selecciona_item(Registros, tagNumero_, 0, true, QString());
    tagNumero_.clear();
    Pon_modo(MODO_MODIFICAR);
    Habilitar();
    lineas_->entrada()->producto()->setFocus();
}
