// The document shown: the form cleared for it, its header read by its key and its lines read into
// the grid.
#include "Forma_documento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "Forma_documento_interno.h"
#include "Grid.h"
#include "Lectura_documento.h"
#include "ListaRegistros.h"
#include "Manejo_combo.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Sesion.h"

using namespace Forma_documento_interno;

namespace {

// The server's day and login as a clear read them last: a clear within a minute on the same
// connection takes them again while the server's clock, counted on from that read, has not
// reached its next midnight (a sale clears the form after each of its saves).
struct Dia_servidor {
    PGconn* conexion = nullptr;
    int proceso = 0;
    QString dia, usuario;
    qint64 vigencia_ms = 0;
    QElapsedTimer desde;
};

Dia_servidor diaLeido;

constexpr qint64 VIGENCIA_DIA_MS = 60000;

bool Lee_dia_servidor(QString& dia, QString& usuario)
{
    PGconn* c = sesion().conexion;
    Dia_servidor& d = diaLeido;
    if (c && d.conexion == c && d.proceso == PQbackendPID(c) && d.desde.isValid() && d.desde.elapsed() < d.vigencia_ms) {
        dia = d.dia;
        usuario = d.usuario;
        return true;
    }
    d = {};
    Resultado rs;
    if (Sentencia_ligada{QStringLiteral("Select getdate()::date, suser_sname(), extract(epoch From getdate()::date + 1 - getdate())")}
            .lee(rs)
        != Lectura::Filas)
        return false;
    dia = rs.texto(1);
    usuario = rs.texto(2);
    // A second short of midnight, the next clear reads again.
    const qint64 hastaMedianoche = qint64(rs.texto(3).toDouble() * 1000) - 1000;
    if (c && hastaMedianoche > 0)
        d = {.conexion = c, .proceso = PQbackendPID(c), .dia = dia, .usuario = usuario,
             .vigencia_ms = qMin(VIGENCIA_DIA_MS, hastaMedianoche)};
    d.desde.start();
    return true;
}

} // namespace

void Forma_documento::Limpiar()
{
    ponNumero(modo() == MODO_AGREGAR ? Vista_numero() : QString());
    // The server's day and login.
    QString dia, usuario;
    const bool leido = Lee_dia_servidor(dia, usuario);
    const QDate fecha = leido ? QDate::fromString(dia.left(10), Qt::ISODate) : QDate();
    FECHA->setDate(fecha.isValid() ? fecha : QDate::currentDate());
    // A new document's accounting date is its date: given, so without the check box.
    conFECHA_CONTABILIDAD->setChecked(true);
    conFECHA_CONTABILIDAD->setVisible(false);
    FECHA_CONTABILIDAD->setDate(FECHA->date());
    OBSERVACION->clear();
    ESTADO->setCurrentIndex(0);
    for (QLabel* a : std::as_const(audit_))
        if (a)
            a->clear();
    audit_[0]->setText(FECHA->date().toString(Formato_fecha(sesion().patronFecha)));
    if (audit_[1])
        audit_[1]->setText(leido ? usuario.trimmed() : QString());
    lineas_->Limpiar_Det();
    lineas_->Vacia_lineas();
    campos_->limpia();
    lineas_->entrada()->primeraTecla = true;
}

void Forma_documento::Muestra_registro(int fila)
{
    fueraDeLista_.clear();
    if (fila == 0) {
        numeroLeido_.clear();
        Limpiar();
        return;
    }
    if (modo() != MODO_CONSULTAR && Estado_fila() != d_.estadoEditable) {
        Mensaje_aviso(d_.avisoNoEditable);
        Pon_modo(MODO_CONSULTAR);
        Set_mantenimiento();
    } else if (modo() == MODO_AGREGAR) {
        // A row clicked while adding is the new document's model: the frame starts clean (the entry
        // boxes too, the number previewed again), then takes the model's date, remarks and lines.
        Limpiar();
    }
    numeroLeido_ = Registros->texto(fila, 1).trimmed();
    numeroLeido_.remove(QLatin1Char(','));
    if (modo() != MODO_AGREGAR)
        ponNumero(numeroLeido_);
    Lee_encabezado(numeroLeido_);
    if (modo() == MODO_AGREGAR)
        ESTADO->setCurrentIndex(0);
    LeerDatos();
}

void Forma_documento::Muestra_numero(const QString& numero)
{
    numeroLeido_ = numero;
    ponNumero(numero);
    Lee_encabezado(numero);
    LeerDatos();
}

bool Forma_documento::Fuera_de_lista() const
{
    return modo() == MODO_CONSULTAR && Registros->seleccionada() <= 0 && !fueraDeLista_.isEmpty()
        && numeroDocumento() == fueraDeLista_;
}

void Forma_documento::Lee_encabezado(const QString& numero)
{
    // The audit columns, then the declared fields.
    QStringList propias;
    QList<QLabel*> etiquetas;
    for (int i = 0; i < audit_.size(); ++i) {
        const Auditoria& a = auditorias_.at(i / 2);
        if (audit_.at(i)) {
            propias << (i % 2 == 0 ? a.fecha : a.usuario);
            etiquetas << audit_.at(i);
        }
    }
    const int primerCampo = 5 + static_cast<int>(propias.size());
    propias << campos_->columnas();
    Resultado rs;
    if (!lectura_->encabezado(numero, propias, rs))
        return;
    const QString patron = sesion().patronFecha;
    const auto texto = [&](int i) { return Formatea_campo(rs, i, false, patron); };
    const QString formato = Formato_fecha(patron);
    FECHA->setDate(QDate::fromString(texto(1), formato));
    if (contable_) {
        const QString contab = texto(2);
        // Only a document without one shows the check box, unticked.
        conFECHA_CONTABILIDAD->setVisible(contab.isEmpty());
        conFECHA_CONTABILIDAD->setChecked(!contab.isEmpty());
        if (!contab.isEmpty())
            FECHA_CONTABILIDAD->setDate(QDate::fromString(contab, formato));
    }
    OBSERVACION->setPlainText(rs.texto(3));
    Busca_combo(ESTADO, rs.texto(4).trimmed().left(1), false);
    for (int i = 0; i < etiquetas.size(); ++i)
        etiquetas.at(i)->setText(texto(5 + i));
    campos_->muestra(rs, primerCampo);
}

void Forma_documento::LeerDatos()
{
    lectura_->lineas();
    Tras_leer_lineas();
}
