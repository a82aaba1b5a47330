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

// "$1, $2, ..." for the values given, bound into the statement.
QString Marcas(Sentencia_ligada& s, const QList<QVariant>& valores)
{
    QStringList marcas;
    for (const QVariant& v : valores)
        marcas << s.valor(v);
    return marcas.join(QStringLiteral(", "));
}

// " Where <key> = $n And ... And <number column> = $m", the key's and the number's values bound
// into the statement.
QString Condicion_llave(Sentencia_ligada& s, QList<QPair<QString, QVariant>> llave, const QString& columnaNumero,
                        const QString& numero)
{
    llave << qMakePair(columnaNumero, QVariant(numero));
    QStringList condiciones;
    for (const auto& [columna, valor] : std::as_const(llave))
        condiciones << columna + QStringLiteral(" = ") + s.valor(valor);
    return QStringLiteral(" Where ") + condiciones.join(QStringLiteral(" And "));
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
    if (foco && foco != DETALLE && Dentro_de(foco, DETALLE))
        DETALLE->setFocus();
    const int modo = this->modo();
    const Foto_entrada foto(DETALLE);
    if (modo == MODO_ELIMINAR) {
        if (numeroDocumento().isEmpty()) {
            Mensaje_error(QStringLiteral("No existe documento a eliminar!"));
            return;
        }
        const QString pregunta = QStringLiteral("¿¿¿ Está seguro de eliminar ") + d_.articulo + QLatin1Char(' ')
            + lblNUMERO->text().toLower()
            + QLatin1Char(' ') + numeroDocumento()
            + QStringLiteral(" ???  La eliminación NO TIENE REVERSION y perderá toda la información de los productos !!!");
        if (Mensaje_confirmacion(pregunta) != 6)
            return;
        cantidad()->clear();
        Limpia_propios();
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
        if (!Linea_pendiente())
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
    const QString vista = NUMERO->text();
    encabezadoOmitido_ = false;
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
    encabezadoGuardado_ = guardado ? encabezadoEnviado_ : QList<QPair<QString, QVariant>>();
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
    encabezadoOmitido_ = false;
    if (d_.encabezadoSoloCambiado) {
        encabezadoEnviado_ = valores;
        encabezadoOmitido_ = modo() == MODO_MODIFICAR && valores == encabezadoGuardado_;
        if (encabezadoOmitido_)
            return true;
    }
    QStringList nombres{d_.tabla};
    for (const auto& v : std::as_const(valores))
        nombres << v.first;
    if (!Nombres_validos(nombres))
        return false;
    Sentencia_ligada s;
    QString llamada = QStringLiteral("CALL abc_") + d_.tabla + QStringLiteral("(modo_abc => ") + s.valor(modo());
    for (const auto& [columna, valor] : std::as_const(valores))
        llamada += QStringLiteral(", ") + columna + QStringLiteral(" => ") + s.valor(valor);
    s.agrega(llamada + QLatin1Char(')'));
    return s.ejecuta();
}

// The ledger rows of the lines about to be written, locked in the engine's key order before the
// first of them: each line's statement locks its own rows, in the grid's order, and two saves (or a
// save and an authorisation) with products in common would otherwise wait on each other in a cycle.
bool Forma_documento::Bloquea_existencias()
{
    if (modo() == MODO_ELIMINAR)
        return true;
    const QList<int> filas = ::Linea_Grid(DETALLE, d_.columnas).marcadas();
    if (filas.isEmpty())
        return true;
    const auto codigo = [this](int columna, int fila) { return Codigo_celda(DETALLE, columna, fila).trimmed(); };
    Sentencia_ligada s;
    QStringList bodegas, ubicaciones, productos;
    const QString empresa = s.valor(servicios().ID_EMPRESA());
    for (int fila : filas) {
        bodegas << s.valor(d_.columnas.bodega > 0 ? codigo(d_.columnas.bodega, fila) : Bodega_documento());
        ubicaciones << s.valor(codigo(d_.columnas.ubicacion, fila));
        productos << s.valor(codigo(d_.columnas.producto, fila));
    }
    const auto arreglo = [](const QStringList& valores) {
        return QStringLiteral("ARRAY[") + valores.join(QStringLiteral(", ")) + QStringLiteral("]::text[]");
    };
    s.agrega(QStringLiteral("SELECT in_bloquea_existencias(") + empresa + QStringLiteral(", ") + arreglo(bodegas)
             + QStringLiteral(", ") + arreglo(ubicaciones) + QStringLiteral(", ") + arreglo(productos) + QLatin1Char(')'));
    return s.ejecuta();
}

bool Forma_documento::Graba_DET()
{
    if (modo() == MODO_ELIMINAR)
        return true;
    const QList<int> filas = ::Linea_Grid(DETALLE, d_.columnas).marcadas();
    for (int fila : filas) {
        Sentencia_ligada sentencia;
        if (!Sentencia_linea(fila, sentencia)) {
            Ubica_celda(DETALLE, fila, 1);
            return false;
        }
        auto rs = std::make_shared<Resultado>();
        sentencia.destino = rs.get();
        const auto tras = [this, fila, rs](bool ok) {
            if (ok)
                Linea_grabada(fila, *rs);
            else
                Ubica_celda(DETALLE, fila, 1);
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
        valores << Valor_celda(DETALLE, columnas_.value(columna - 1).tipo, columna, fila);
    QStringList marcas;
    for (qsizetype i = 1; i <= valores.size(); ++i)
        marcas << QLatin1Char('$') + QString::number(i);
    sentencia.texto = QStringLiteral("CALL ") + d_.procedimientoLinea + QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    sentencia.valores = valores;
    return true;
}

bool Forma_documento::Elimina_DET()
{
    if (modo() != MODO_ELIMINAR)
        return true;
    if (!Nombres_validos({d_.tablaLineas}))
        return false;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Delete From ") + d_.tablaLineas);
    s.agrega(Condicion_llave(s, Llave(), d_.columnaNumero, numeroDocumento()));
    return s.ejecuta();
}

bool Forma_documento::Borra_linea(int fila)
{
    QStringList nombres{d_.tablaLineas};
    for (const auto& l : std::as_const(d_.llaveLinea))
        nombres << l.first;
    if (!Nombres_validos(nombres))
        return false;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Delete From ") + d_.tablaLineas);
    s.agrega(Condicion_llave(s, Llave(), d_.columnaNumero, numeroDocumento()));
    for (const auto& [columna, celda] : std::as_const(d_.llaveLinea))
        s.agrega(QStringLiteral(" And ") + columna + QStringLiteral(" = ")
                 + s.valor(Valor_celda(DETALLE, columnas_.value(celda - 1).tipo, celda, fila)));
    return s.ejecuta();
}

QString Forma_documento::Vista_numero()
{
    // The counter's rule: past the highest number already used, whatever the counter says.
    if (!Nombres_validos({d_.vistaNumero}))
        return QString();
    Resultado rs;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("SELECT ") + d_.vistaNumero + QLatin1Char('(') + Marcas(s, Valores(Llave())) + QLatin1Char(')'));
    return s.lee(rs) == Lectura::Filas ? rs.texto(1) : QString();
}

bool Forma_documento::CORR_Doc()
{
    if (!Nombres_validos({d_.numeracion}))
        return false;
    Resultado rs;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("SELECT numero FROM ") + d_.numeracion + QLatin1Char('(') + Marcas(s, Valores(Llave()))
             + QStringLiteral(", 'S')"));
    if (s.lee(rs) != Lectura::Filas)
        return false;
    ponNumero(rs.texto(1));
    return true;
}

bool Forma_documento::Autoriza_documento(const QString& numero)
{
    if (!Nombres_validos({d_.autoriza}))
        return false;
    QList<QVariant> valores = Valores(Llave());
    valores << numero;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("CALL ") + d_.autoriza + QLatin1Char('(') + Marcas(s, valores) + QLatin1Char(')'));
    return s.ejecuta();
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
    producto()->setFocus();
}

void Forma_documento::Autoriza_mov()
{
    const QString numero = numeroDocumento();
    if (numero.isEmpty())
        return;
    if (!Antes_de_autorizar(numero) || Mensaje_confirmacion(Pregunta_autoriza(numero)) != 6)
        return;
    if (!En_transaccion([&] { return Autoriza_documento(numero); })) {
        Mensaje_error(d_.errorAutorizar.isEmpty() ? QStringLiteral("No se pudo autorizar el documento: ") + numero
                                                  : d_.errorAutorizar);
        return;
    }
    Imprime_documento(QStringLiteral("I"));
    if (!Columnas_propias())
        Datos_seleccion();
    Llena();
    // The document just authorised stays shown (its print, "Imp Doc.", is of it): chosen in the
    // list when the filter keeps it there, else read by its number with no row chosen.
    Selecciona_item(Registros, numero, 0, true, QString());
    const int fila = Registros->seleccionada();
    if (fila > 0 && Registros->texto(fila, 1).remove(QLatin1Char(',')).trimmed() == numero) {
        Consulta_Registro();
        return;
    }
    Registros->deselecciona();
    Pon_modo(MODO_CONSULTAR);
    Set_mantenimiento();
    Muestra_numero(numero);
    fueraDeLista_ = numero;
    Marca_sin_cambios(Mantenimiento);
}

QString Forma_documento::Pregunta_autoriza(const QString& numero) const
{
    return QStringLiteral("Está seguro de autorizar el movimiento: ") + numero + QStringLiteral("?  Esta operación NO TIENE REVERSION.");
}
