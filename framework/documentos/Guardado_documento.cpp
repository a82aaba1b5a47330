#include "Guardado_documento.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

#include <memory>
#include <utility>

#include "Forma_documento.h"
#include "Forma_documento_interno.h"
#include "Grid.h"
#include "Lectura_documento.h"
#include "ListaRegistros.h"
#include "Manejo_Grid.h"
#include "Manejo_Listas.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Numeracion_documento.h"
#include "Pasos_guardado.h"
#include "Sesion.h"

using namespace Forma_documento_interno;

namespace {

QStringList Columnas(const QList<QPair<QString, QString>>& llave)
{
    QStringList columnas;
    for (const auto& l : llave)
        columnas << l.first;
    return columnas;
}

QList<QVariant> Valores(const QList<QPair<QString, QVariant>>& pares)
{
    QList<QVariant> valores;
    for (const auto& p : pares)
        valores << p.second;
    return valores;
}

// A document number as the value of its column: the number itself when it is one.
QVariant Numero_documento(const QString& numero)
{
    bool entero = false;
    const qlonglong valor = numero.toLongLong(&entero);
    return entero ? QVariant(valor) : QVariant(numero);
}

// Whether the list's row `fila` is the document `numero` (its number column without thousands
// commas); false without a row.
bool Fila_de(ListaRegistros* lista, int fila, const QString& numero)
{
    return fila > 0 && lista->texto(fila, 1).trimmed().remove(QLatin1Char(',')) == numero;
}

} // namespace

Guardado_documento::Guardado_documento(Forma_documento& forma)
    : QObject(&forma),
      forma_(forma),
      pasos_(forma),
      cabecera_({.tabla = forma.descripcion().tabla,
                 .tablaLineas = forma.descripcion().tablaLineas,
                 .columnaNumero = forma.descripcion().columnaNumero,
                 .llaveLinea = Columnas(forma.descripcion().llaveLinea),
                 .soloCambiado = forma.descripcion().encabezadoSoloCambiado},
                [&forma] { return forma.Llave(); })
{
    pasos_.trabajo_ = this;
}

// --- The save --------------------------------------------------------------------------------------

bool Guardado_documento::guarda()
{
    // The steps read everything from the form, so the executor may run them again whole.
    const QString vista = forma_.numeracion_->numero()->text();
    encabezadoOmitido_ = false;
    cabecera_.inicia();
    relectura_ = {};
    soloEncabezado_ = {};
    const bool guardado = En_transaccion([this] {
        if (forma_.modo() == MODO_AGREGAR && !pasos_.Numera())
            return false;
        if (!pasos_.Elimina_DET())
            return false;
        if (!pasos_.Guarda_encabezado() || !pasos_.Bloquea_existencias() || !pasos_.Graba_DET() || !pasos_.Tras_lineas())
            return false;
        if (!prepara_relectura() && !prepara_encabezado())
            anticipa_lecturas();
        return true;
    });
    // A save undone took no number: the preview stays.
    if (!guardado && forma_.modo() == MODO_AGREGAR)
        forma_.encabezado()->ponNumero(vista);
    cabecera_.termina(guardado);
    if (guardado)
        pasos_.Tras_guardar(forma_.encabezado()->numeroDocumento());
    // What the COMMIT read serves only the refresh that follows it.
    Olvida_anticipadas();
    return guardado;
}

bool Guardado_documento::encabezado()
{
    // CALL abc_<tabla>(modo_abc => mode, column => value, ...), every value bound.
    const Forma_documento::Descripcion& d = forma_.descripcion();
    auto valores = forma_.Llave();
    valores << qMakePair(d.columnaNumero, QVariant(forma_.encabezado()->numeroDocumento()))
            << qMakePair(d.columnaFecha, QVariant(forma_.encabezado()->fecha()->date()));
    if (d.conContabilidad)
        valores << qMakePair(QStringLiteral("FECHA_CONTABILIDAD"), forma_.encabezado()->fechaContabilidad());
    valores << qMakePair(d.columnaObservacion,
                         forma_.encabezado()->observacion()->toPlainText().isEmpty() ? QVariant() : QVariant(forma_.encabezado()->observacion()->toPlainText()));
    Campos_forma* campos = forma_.encabezado()->campos();
    for (const Campo_forma& c : campos->campos())
        if (c.seGuarda && c.tabla.isEmpty() && campos->control(c.nombre()))
            valores << qMakePair(c.columna, campos->dato(c));
    pasos_.Encabezado_propio(valores);
    const bool guardado = cabecera_.guarda(forma_.modo(), valores);
    encabezadoOmitido_ = cabecera_.omitido();
    return guardado;
}

// The ledger rows of the lines about to be written, locked in the engine's key order before the
// first of them: each line's statement locks its own rows, in the grid's order, and two saves (or a
// save and an authorisation) with products in common would otherwise wait on each other in a cycle.
bool Guardado_documento::bloquea_existencias()
{
    if (forma_.modo() == MODO_ELIMINAR)
        return true;
    const ColumnasLinea& k = forma_.posiciones();
    Grid* grid = forma_.lineas()->grid();
    const auto codigo = [grid](int columna, int fila) { return Codigo_celda(grid, columna, fila).trimmed(); };
    QList<Guarda_cabecera::Lugar> lugares;
    // The document's warehouse is every line's when its lines carry none.
    for (int fila : ::Linea_Grid(grid, k).marcadas())
        lugares << Guarda_cabecera::Lugar{k.bodega > 0 ? codigo(k.bodega, fila) : forma_.seleccion()->codigo(QStringLiteral("BODEGA")),
                                          codigo(k.ubicacion, fila), codigo(k.producto, fila)};
    return cabecera_.bloquea_existencias(lugares);
}

bool Guardado_documento::graba_lineas()
{
    if (forma_.modo() == MODO_ELIMINAR)
        return true;
    Grid* grid = forma_.lineas()->grid();
    const QList<int> filas = ::Linea_Grid(grid, forma_.posiciones()).marcadas();
    for (int fila : filas) {
        Sentencia_ligada sentencia;
        if (!pasos_.Sentencia_linea(fila, sentencia)) {
            Ubica_celda(grid, fila, 1);
            return false;
        }
        auto rs = std::make_shared<Resultado>();
        sentencia.destino = rs.get();
        const auto tras = [this, grid, fila, rs](bool ok) {
            if (ok)
                pasos_.Linea_grabada(fila, *rs);
            else
                Ubica_celda(grid, fila, 1);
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

bool Guardado_documento::sentencia_linea(int fila, Sentencia_ligada& sentencia) const
{
    const Forma_documento::Descripcion& d = forma_.descripcion();
    if (!Nombres_validos({d.procedimientoLinea}))
        return false;
    QList<QVariant> valores = Valores(forma_.Llave());
    valores << forma_.encabezado()->numeroDocumento();
    for (const QString& nombre : std::as_const(d.argumentosLinea)) {
        const int columna = forma_.columna(nombre);
        valores << Valor_celda(forma_.lineas()->grid(), forma_.lineas()->columnas().value(columna - 1).tipo, columna, fila);
    }
    QStringList marcas;
    for (qsizetype i = 1; i <= valores.size(); ++i)
        marcas << QLatin1Char('$') + QString::number(i);
    sentencia.texto = QStringLiteral("CALL ") + d.procedimientoLinea + QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    sentencia.valores = valores;
    return true;
}

bool Guardado_documento::elimina_lineas()
{
    return forma_.modo() != MODO_ELIMINAR || cabecera_.borra_lineas(forma_.encabezado()->numeroDocumento());
}

bool Guardado_documento::borra_linea(int fila)
{
    QList<QVariant> llave;
    for (const auto& [columna, nombre] : std::as_const(forma_.descripcion().llaveLinea)) {
        const int celda = forma_.columna(nombre);
        llave << Valor_celda(forma_.lineas()->grid(), forma_.lineas()->columnas().value(celda - 1).tipo, celda, fila);
    }
    return cabecera_.borra_linea(forma_.encabezado()->numeroDocumento(), llave);
}

QString Guardado_documento::vista_numero() const
{
    return forma_.numeracion_->siguiente();
}

bool Guardado_documento::toma_numero()
{
    return forma_.numeracion_->toma();
}

bool Guardado_documento::autoriza_numero(const QString& numero) const
{
    return forma_.numeracion_->autoriza(numero);
}

void Guardado_documento::tras_guardar(const QString& guardado)
{
    const int modo = forma_.modo();
    if (modo == MODO_MODIFICAR && encabezadoOmitido_ && actualiza_lineas_guardadas(guardado))
        return;
    if (modo == MODO_MODIFICAR && muestra_encabezado(guardado))
        return;
    forma_.tagNumero_ = guardado;
    {
        const QScopedValueRollback<bool> limpiando(forma_.limpiaGuardado_, true);
        forma_.Limpiar();
    }
    if (!forma_.Columnas_propias())
        forma_.Datos_seleccion();
    if (forma_.seleccion()->pendiente()->isChecked()) {
        forma_.Llena();
    } else {
        forma_.seleccion()->pendiente()->setChecked(true);
        forma_.ActualizaLista();
    }
    if (modo == MODO_ELIMINAR) {
        // The first document is shown, only consulted: another Enter deletes nothing.
        Selecciona_item(forma_.lista(), QString(), 0, false, QStringLiteral("1"));
        forma_.Consulta_Registro();
        return;
    }
    Selecciona_item(forma_.lista(), forma_.tagNumero_, 0, true, QString());
    forma_.tagNumero_.clear();
    forma_.Pon_modo(MODO_MODIFICAR);
    forma_.Habilitar();
    forma_.lineas()->entrada()->producto()->setFocus();
}

// --- The re-read after a save of lines alone ---------------------------------------------------------

bool Guardado_documento::actualiza_lineas_guardadas(const QString& guardado)
{
    // Only lines were saved: the header is as shown. The document's list row is read again for its
    // new figures (the whole list when the row is not the one selected or the filter leaves it
    // out), then its lines, the saved ones alone in the row's round trip when they can be;
    // anything else (another document chosen, the list's filter leaving it out) goes the whole way.
    if (guardado != forma_.encabezado()->numeroDocumento() || !forma_.seleccion()->pendiente()->isChecked())
        return false;
    const Forma_documento::Descripcion& d = forma_.descripcion();
    ListaRegistros* lista = forma_.lista();
    Lectura_documento* lectura = forma_.lectura_;
    const QList<int> guardadas = ::Linea_Grid(forma_.lineas()->grid(), forma_.posiciones()).marcadas();
    Resultado lineas;
    bool leidas = false;
    int fila = lista->seleccionada();
    // Read with the COMMIT, when the rows are still the ones it read.
    Relectura hecha = std::exchange(relectura_, {});
    if (hecha.leida && fila == hecha.fila && guardadas == hecha.guardadas
        && Pon_fila_lista(lista, fila, hecha.filaLista, hecha.columnas)) {
        lineas = std::move(hecha.lineas);
        leidas = true;
    } else {
        QList<Sentencia_ligada> conFila;
        if (d.releeGuardadas && !guardadas.isEmpty()) {
            Sentencia_ligada sentencia;
            if (lectura->lectura_guardadas(guardadas, sentencia)) {
                sentencia.destino = &lineas;
                conFila << sentencia;
            }
        }
        if (!Fila_de(lista, fila, guardado)
            || !forma_.Relee_fila(fila, Condicion::igual(d.columnaNumero, Numero_documento(guardado)), conFila)) {
            forma_.Llena();
            Selecciona_item(lista, guardado, 0, true, QString());
            fila = lista->seleccionada();
        } else {
            leidas = !conFila.isEmpty();
        }
    }
    if (!Fila_de(lista, fila, guardado) || forma_.seleccion()->estado_fila() != d.estadoEditable)
        return false;
    forma_.lineas()->Limpiar_Det();
    forma_.lineas()->entrada()->primeraTecla = true;
    if (d.releeGuardadas && !guardadas.isEmpty() && (leidas ? lectura->pon_guardadas(lineas, guardadas) : lectura->relee(guardadas)))
        forma_.Tras_leer_lineas();
    else
        forma_.LeerDatos();
    forma_.lineas()->entrada()->producto()->setFocus();
    forma_.Marca_sin_cambios(forma_.marco());
    return true;
}

bool Guardado_documento::prepara_relectura()
{
    // What actualiza_lineas_guardadas reads in one round trip after a save of lines alone, sent
    // with the COMMIT instead: the same statements, only when they would be sent as they are.
    relectura_ = {};
    const Forma_documento::Descripcion& d = forma_.descripcion();
    ListaRegistros* lista = forma_.lista();
    const QString numero = forma_.encabezado()->numeroDocumento();
    const int fila = lista->seleccionada();
    const QList<int> guardadas = ::Linea_Grid(forma_.lineas()->grid(), forma_.posiciones()).marcadas();
    if (forma_.modo() != MODO_MODIFICAR || !encabezadoOmitido_ || !d.releeGuardadas || guardadas.isEmpty()
        || !forma_.seleccion()->pendiente()->isChecked() || !Fila_de(lista, fila, numero))
        return false;
    Sentencia_ligada filaLista, lineas;
    if (!forma_.Columnas_propias())
        forma_.Datos_seleccion();
    if (!Lectura_fila_lista(forma_.marcoForma().tabla,
                            forma_.Condicion_lista().y(Condicion::igual(d.columnaNumero, Numero_documento(numero))),
                            filaLista, relectura_.columnas, forma_.copia())
        || !forma_.lectura_->lectura_guardadas(guardadas, lineas))
        return false;
    relectura_.fila = fila;
    relectura_.guardadas = guardadas;
    filaLista.destino = &relectura_.filaLista;
    lineas.destino = &relectura_.lineas;
    Lee_al_confirmar({filaLista, lineas}, &relectura_.leida);
    return true;
}

bool Guardado_documento::prepara_encabezado()
{
    // A save in Modificar of no line whose member can show its header alone, the document being
    // the list's row chosen: that row and the header read with the COMMIT, in its round trip, and
    // whether the save priced the lines again read ahead of the COMMIT (the lines shown are the
    // stored ones unless it did).
    soloEncabezado_ = {};
    const Forma_documento::Descripcion& d = forma_.descripcion();
    ListaRegistros* lista = forma_.lista();
    const QString numero = forma_.encabezado()->numeroDocumento();
    const int fila = lista->seleccionada();
    if (forma_.modo() != MODO_MODIFICAR || !::Linea_Grid(forma_.lineas()->grid(), forma_.posiciones()).marcadas().isEmpty()
        || !forma_.seleccion()->pendiente()->isChecked() || !Fila_de(lista, fila, numero))
        return false;
    QList<Sentencia_ligada> encabezado = pasos_.Lectura_encabezado_solo();
    if (encabezado.size() != 1)
        return false;
    Sentencia_ligada filaLista;
    if (!forma_.Columnas_propias())
        forma_.Datos_seleccion();
    if (!Lectura_fila_lista(forma_.marcoForma().tabla,
                            forma_.Condicion_lista().y(Condicion::igual(d.columnaNumero, Numero_documento(numero))),
                            filaLista, soloEncabezado_.columnas, forma_.copia()))
        return false;
    // After the save's statements held for the COMMIT, ahead of it: the setting is the transaction's.
    const Sentencia_ligada repreciadas{QStringLiteral("Select current_setting('qev.lineas_repreciadas', true)"), {},
                                       &soloEncabezado_.repreciadas};
    if (!Ejecuta_al_confirmar({repreciadas}))
        return false;
    soloEncabezado_.fila = fila;
    soloEncabezado_.numero = numero;
    filaLista.destino = &soloEncabezado_.filaLista;
    encabezado.first().destino = &soloEncabezado_.encabezado;
    Lee_al_confirmar({filaLista, encabezado.first()}, &soloEncabezado_.leida);
    return true;
}

bool Guardado_documento::muestra_encabezado(const QString& guardado)
{
    // What prepara_encabezado read with the COMMIT, when the lines were not priced again and the
    // list's row is still the document's: its row, then its header shown again; the lines, their
    // tabs and the payments' rows stay as shown, which are what the save left stored.
    Solo_encabezado hecho = std::exchange(soloEncabezado_, {});
    Resultado& repreciadas = hecho.repreciadas;
    ListaRegistros* lista = forma_.lista();
    if (!hecho.leida || hecho.numero != guardado || guardado != forma_.encabezado()->numeroDocumento()
        || !repreciadas.abierto() || repreciadas.eof() || repreciadas.texto(1) == QLatin1String("1") || hecho.encabezado.eof()
        || lista->seleccionada() != hecho.fila || !Fila_de(lista, hecho.fila, guardado)
        || !Pon_fila_lista(lista, hecho.fila, hecho.filaLista, hecho.columnas) || !pasos_.Muestra_encabezado_solo(hecho.encabezado))
        return false;
    forma_.lineas()->Limpiar_Det();
    forma_.lineas()->entrada()->primeraTecla = true;
    // The mode applied again over what was shown, as after a whole read, the frame unchanged.
    forma_.Set_mantenimiento();
    forma_.lineas()->entrada()->producto()->setFocus();
    return true;
}

void Guardado_documento::anticipa_lecturas()
{
    // tras_guardar then clears the form, fills the list again and shows the saved document chosen
    // in it: the same statements, sent with the COMMIT; when it sends anything else first they
    // are dropped and it reads on its own.
    if (forma_.modo() != MODO_MODIFICAR || !pasos_.Relee_todo_al_guardar() || !forma_.seleccion()->pendiente()->isChecked())
        return;
    const QList<Sentencia_ligada> documento = forma_.Lecturas_documento(forma_.encabezado()->numeroDocumento());
    if (documento.isEmpty())
        return;
    Sentencia_ligada lista;
    forma_.Lectura_llena(lista);
    Anticipa_al_confirmar(QList<Sentencia_ligada>{lista} << documento);
}

// --- The authorisation -------------------------------------------------------------------------------

void Guardado_documento::autoriza()
{
    // The document shown outside the list is the one asked about (the database refuses it again).
    if (!forma_.Fuera_de_lista())
        forma_.Consulta_Registro();
    // The document is authorised and stays shown, in Consultar, also when the list's filter leaves
    // it out (no list row is then chosen).
    const Forma_documento::Descripcion& d = forma_.descripcion();
    const QString numero = forma_.encabezado()->numeroDocumento();
    if (numero.isEmpty())
        return;
    if (!pasos_.Antes_de_autorizar(numero) || Mensaje_confirmacion(d.preguntaAutoriza.arg(numero)) != 6)
        return;
    if (!En_transaccion([&] { return pasos_.Autoriza_documento(numero); })) {
        Mensaje_error(d.errorAutorizar.isEmpty() ? QStringLiteral("No se pudo autorizar el documento: ") + numero
                                                 : d.errorAutorizar);
        return;
    }
    forma_.Imprime_documento(QStringLiteral("I"));
    // The document just authorised stays shown (its print, "Imp Doc.", is of it).
    forma_.Conserva_documento(numero);
}

// --- The steps' defaults -----------------------------------------------------------------------------

QString Pasos_guardado::Vista_numero()
{
    return trabajo_->vista_numero();
}

bool Pasos_guardado::CORR_Doc()
{
    return trabajo_->toma_numero();
}

bool Pasos_guardado::Elimina_DET()
{
    return trabajo_->elimina_lineas();
}

bool Pasos_guardado::Guarda_encabezado()
{
    return trabajo_->encabezado();
}

bool Pasos_guardado::Bloquea_existencias()
{
    return trabajo_->bloquea_existencias();
}

bool Pasos_guardado::Graba_DET()
{
    return trabajo_->graba_lineas();
}

bool Pasos_guardado::Sentencia_linea(int fila, Sentencia_ligada& sentencia)
{
    return trabajo_->sentencia_linea(fila, sentencia);
}

bool Pasos_guardado::Borra_linea(int fila)
{
    return trabajo_->borra_linea(fila);
}

void Pasos_guardado::Tras_guardar(const QString& guardado)
{
    trabajo_->tras_guardar(guardado);
}

bool Pasos_guardado::Relee_todo_al_guardar()
{
    return !trabajo_->encabezadoOmitido_;
}

bool Pasos_guardado::Autoriza_documento(const QString& numero)
{
    return trabajo_->autoriza_numero(numero);
}
