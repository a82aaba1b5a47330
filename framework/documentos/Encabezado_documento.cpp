/*
 * Builds and runs the header of a document form: its number, dates, observation, state, declared
 * fields and audit labels. construye makes the controls that the later methods work on, so it
 * comes first; lee_contabilidad then settles contable_, which decides whether the accounting date
 * is shown, read and required. limpia prepares a new document and muestra fills the header from a
 * row whose columns follow the order of columnas_lectura. A change of state, by a clear or a read,
 * goes through Estado_click to the form and to the member's own hooks.
 */
#include "Encabezado_documento.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

#include <utility>

#include "Ayudas_forma.h"
#include "Caja_fecha.h"
#include "Entrada_linea.h"
#include "Manejo_SQL.h"
#include "Manejo_combo.h"
#include "Numeracion_documento.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"

namespace {

// The server's day and login as a clear read them last: a clear within a minute on the same
// connection takes them again while the server's clock, counted on from that read, has not
// reached its next midnight (a sale clears the form after each of its saves).
struct Dia_servidor {
    PGconn* conexion = nullptr;
    // The server process behind the connection: a connection reset in place keeps its pointer but
    // gets another process, so the two are compared together.
    int proceso = 0;
    QString dia, usuario;
    // How long the values hold, in milliseconds counted from desde; 0 while nothing is kept.
    qint64 vigencia_ms = 0;
    QElapsedTimer desde;
};

// One copy for the whole program, so the clears of different document forms share the same read.
Dia_servidor diaLeido;

constexpr qint64 VIGENCIA_DIA_MS = 60000;

// Gives the server's date and login, from the kept copy while it holds and otherwise by a query.
// On False both arguments are left as they came.
bool Lee_dia_servidor(QString& dia, QString& usuario)
{
    PGconn* c = sesion().conexion;
    Dia_servidor& d = diaLeido;
    if (c && d.conexion == c && d.proceso == PQbackendPID(c) && d.desde.isValid() && d.desde.elapsed() < d.vigencia_ms) {
        dia = d.dia;
        usuario = d.usuario;
        return true;
    }
    // Emptied before the query, so a failed read leaves a null connection that the test above
    // can't match.
    d = {};
    Resultado rs;
    // The third column is the number of seconds left until the server's next midnight, so the
    // workstation's own clock setting plays no part.
    if (Sentencia_ligada{QStringLiteral("Select getdate()::date, suser_sname(), extract(epoch From getdate()::date + 1 - getdate())")}
            .lee(rs)
        != Lectura::Filas)
        return false;
    dia = rs.texto(1);
    usuario = rs.texto(2);
    // A second short of midnight, the next clear reads again.
    const qint64 hastaMedianoche = qint64(rs.texto(3).toDouble() * 1000) - 1000;
    // The shorter of the two limits wins. Read at noon the values hold 60000 ms; read at 23:59:30
    // there are 30 s left, less the one second, so 29000 ms. In the last second before midnight
    // nothing is kept.
    if (c && hastaMedianoche > 0)
        d = {.conexion = c, .proceso = PQbackendPID(c), .dia = dia, .usuario = usuario,
             .vigencia_ms = qMin(VIGENCIA_DIA_MS, hastaMedianoche)};
    d.desde.start();
    return true;
}

} // namespace

// Only the declared fields' object and the lists are prepared here; the controls wait for
// construye. propios is kept by reference and must outlive this object.
Encabezado_documento::Encabezado_documento(Declaracion declaracion, Ganchos ganchos, Ganchos_encabezado& propios,
                                           QWidget* forma)
    : QObject(forma), d_(std::move(declaracion)), g_(std::move(ganchos)), propios_(propios)
{
    // Made even when no field is declared, so reading, showing and checking can call it without a
    // test.
    campos_ = new Campos_forma(d_.campos, forma);
    estados_ = d_.estados;
    // A declaration without states gets pending and authorized. Their order matters: limpia
    // selects index 0, so the first state is the one a new document starts in.
    if (estados_.isEmpty())
        estados_ = {{QStringLiteral("P"), QStringLiteral("Pendientes"), QStringLiteral("Pendiente"), QString(), QStringLiteral("Pnd"),
                     QStringLiteral("1"), QStringLiteral("P: Pendiente")},
                    {QStringLiteral("A"), QStringLiteral("Autorizados"), QStringLiteral("Autorizado"), QString(), QStringLiteral("Aut"),
                     QStringLiteral("0"), QStringLiteral("A: Autorizado")}};
    auditorias_ = d_.auditorias;
    // Likewise two default audits, creation first, because limpia fills the first one for a new
    // document.
    if (auditorias_.isEmpty())
        auditorias_ = {{QStringLiteral("Creación"), QStringLiteral("FECHA_CREACION"), QStringLiteral("USUARIO_CREACION"),
                        QStringLiteral("F.Creación"), QStringLiteral("U.Creación")},
                       {QStringLiteral("Autorización"), QStringLiteral("FECHA_AUTORIZO"), QStringLiteral("USUARIO_AUTORIZO"),
                        QStringLiteral("F.Autorización"), QStringLiteral("U.Autorización")}};
}

// --- Design -------------------------------------------------------------------------------------

QGridLayout* Encabezado_documento::construye(QVBoxLayout* capaMarco, QWidget* marco, Numeracion_documento* numeracion)
{
    numeracion_ = numeracion;
    // The audit frame beside the header, not below it: the grid keeps the window's height.
    auto* cabecera = new QHBoxLayout;
    capaMarco->addLayout(cabecera);
    auto* encabezado = new QGridLayout;
    cabecera->addLayout(encabezado, 1);
    int fila = 0;
    if (!d_.campos.isEmpty()) {
        // The declared fields in a grid of their own above the number, its captions beside them.
        auto* propios = new QGridLayout;
        encabezado->addLayout(propios, fila++, 0, 1, 6);
        campos_->construye(propios);
    }
    encabezado->addWidget(numeracion_->etiqueta(), fila, 0);
    encabezado->addWidget(numeracion_->numero(), fila++, 1);
    const QString formato = Formato_fecha(sesion().patronFecha);
    FECHA = new Caja_fecha(marco);
    FECHA->setObjectName(d_.columnaFecha);
    FECHA->setCalendarPopup(true);
    FECHA->setDisplayFormat(formato);
    auto* lblFECHA = Etiqueta_documento(QStringLiteral("Fecha transacción :"), QStringLiteral("lbl") + d_.columnaFecha, marco);
    lblFECHA->setBuddy(FECHA);   // the captions name their fields in the checks' messages
    encabezado->addWidget(lblFECHA, fila, 0);
    encabezado->addWidget(FECHA, fila, 1);
    lblFECHA_CONTABILIDAD = Etiqueta_documento(QStringLiteral("Contabilización :"), QStringLiteral("lblFECHA_CONTABILIDAD"), marco);
    conFECHA_CONTABILIDAD = new QCheckBox(marco);
    conFECHA_CONTABILIDAD->setObjectName(QStringLiteral("chkFECHA_CONTABILIDAD"));
    FECHA_CONTABILIDAD = new Caja_fecha(marco);
    FECHA_CONTABILIDAD->setObjectName(QStringLiteral("FECHA_CONTABILIDAD"));
    FECHA_CONTABILIDAD->setCalendarPopup(true);
    FECHA_CONTABILIDAD->setDisplayFormat(formato);
    // The check box stands for an accounting date not given yet (an empty picker): ticking it gives
    // one. The picker is typed in only while the mode edits.
    connect(conFECHA_CONTABILIDAD, &QCheckBox::toggled, this, [this](bool marcada) {
        const int modo = g_.modo();
        FECHA_CONTABILIDAD->setEnabled(marcada && (modo == MODO_AGREGAR || modo == MODO_MODIFICAR));
    });
    auto* contab = new QHBoxLayout;
    contab->addWidget(conFECHA_CONTABILIDAD);
    contab->addWidget(FECHA_CONTABILIDAD, 1);
    encabezado->addWidget(lblFECHA_CONTABILIDAD, fila, 2);
    encabezado->addLayout(contab, fila, 3);
    auto* mascara = Etiqueta_documento(QLatin1Char('(') + sesion().patronFecha.toUpper() + QLatin1Char(')'), QStringLiteral("MASK"), marco);
    encabezado->addWidget(mascara, fila++, 4);
    OBSERVACION = new QPlainTextEdit(marco);
    OBSERVACION->setObjectName(QStringLiteral("OBSERVACION"));
    OBSERVACION->setTabChangesFocus(true);
    // Room for about three lines of text, with 10 pixels for the frame and margins.
    OBSERVACION->setMaximumHeight(OBSERVACION->fontMetrics().lineSpacing() * 3 + 10);
    connect(OBSERVACION, &QPlainTextEdit::textChanged, this, [this] {
        // At most the column's length.
        const QString t = OBSERVACION->toPlainText();
        if (t.size() > d_.largoObservacion) {
            // setPlainText would emit textChanged again and re-enter this handler. It also sends
            // the cursor to the start, hence the move to the end, so that typing goes on where it
            // was.
            const QSignalBlocker bloqueo(OBSERVACION);
            OBSERVACION->setPlainText(t.left(d_.largoObservacion));
            OBSERVACION->moveCursor(QTextCursor::End);
        }
    });
    encabezado->addWidget(Etiqueta_documento(d_.etiquetaObservacion, QStringLiteral("lblOBSERVACION"), marco), fila, 0);
    encabezado->addWidget(OBSERVACION, fila++, 1, 1, 5);
    ESTADO = new QComboBox(marco);
    ESTADO->setObjectName(d_.columnaEstado);
    for (const Estado_documento& e : std::as_const(estados_))
        ESTADO->addItem(e.texto);
    ESTADO->setEnabled(false);
    // Connected after the items are added, because the first item added to an empty combo already
    // changes the index and would call the hooks during the design. The combo is disabled for the
    // user, but changes made by code still arrive here.
    connect(ESTADO, &QComboBox::currentIndexChanged, this, [this] { Estado_click(); });
    encabezado->addWidget(Etiqueta_documento(QStringLiteral("Estado :"), QStringLiteral("lbl") + d_.columnaEstado, marco), fila, 0);
    encabezado->addWidget(ESTADO, fila++, 1);
    // The free width goes after the date pattern, which so stays beside the pickers (beside the
    // document date when the accounting date is hidden).
    encabezado->setColumnStretch(5, 1);

    auto* frmAUDIT = new QGroupBox(QStringLiteral("Auditoría"), marco);
    frmAUDIT->setObjectName(QStringLiteral("frmAUDIT"));
    auto* capaAudit = new QGridLayout(frmAUDIT);
    capaAudit->addWidget(new QLabel(QStringLiteral("Fecha "), frmAUDIT), 1, 0);
    capaAudit->addWidget(new QLabel(QStringLiteral("Usuario "), frmAUDIT), 2, 0);
    // A long login gives way before the window widens: the labels keep at least a date's width.
    const int anchoAuditoria = frmAUDIT->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000"));
    for (int i = 0; i < auditorias_.size(); ++i) {
        const Auditoria_documento& a = auditorias_.at(i);
        capaAudit->addWidget(new QLabel(a.titulo, frmAUDIT), 0, 1 + i);
        for (int j = 0; j < 2; ++j) {
            const QString columna = j == 0 ? a.fecha : a.usuario;
            QLabel* etiqueta = nullptr;
            if (!columna.isEmpty()) {
                etiqueta = Etiqueta_documento(QString(), columna, frmAUDIT);
                etiqueta->setMinimumWidth(anchoAuditoria);
                capaAudit->addWidget(etiqueta, 1 + j, 1 + i);
            }
            // A null entry is added for an undeclared column, so that positions stay fixed: 2 * i
            // is audit i's date and 2 * i + 1 its user. columnas_lectura relies on this to get
            // from a position back to the column's name.
            audit_ << etiqueta;
        }
    }
    cabecera->addWidget(frmAUDIT, 0, Qt::AlignBottom);
    // Hidden outside inventory documents, yet its labels exist and are still read and filled.
    frmAUDIT->setVisible(d_.inventario);
    return encabezado;
}

// --- The number and the accounting date ---------------------------------------------------------

QLabel* Encabezado_documento::numero() const
{
    return numeracion_->numero();
}

QString Encabezado_documento::numeroDocumento() const
{
    return numeracion_->actual();
}

void Encabezado_documento::ponNumero(const QString& numero)
{
    numeracion_->pon(numero);
}

// Decides whether this document works with an accounting date: an inventory document that declares
// it, in a company whose parameter is "S". A failed query or a company without a row counts as no.
void Encabezado_documento::lee_contabilidad()
{
    contable_ = false;
    if (d_.inventario && d_.conContabilidad) {
        Resultado rs;
        contable_ = Sentencia_ligada{QStringLiteral("Select INFORMACION_CONTABLE From IN_PARAMETRO Where CODIGO_EMPRESA = $1"),
                                     {servicios().ID_EMPRESA()}, &rs}
                        .ejecuta()
            && !rs.eof() && rs.texto(1).trimmed() == QLatin1String("S");
    }
    lblFECHA_CONTABILIDAD->setVisible(contable_);
    FECHA_CONTABILIDAD->setVisible(contable_);
    conFECHA_CONTABILIDAD->setVisible(false);   // shown with a document that lacks the date
}

// A null value stands for no accounting date, either because the document doesn't use one or
// because the box is unticked.
QVariant Encabezado_documento::fechaContabilidad() const
{
    return contable_ && conFECHA_CONTABILIDAD->isChecked() ? QVariant(FECHA_CONTABILIDAD->date()) : QVariant();
}

// --- Clearing, showing, modes ---------------------------------------------------------------------

void Encabezado_documento::limpia(const QString& numero)
{
    ponNumero(numero);
    // The server's day and login.
    QString dia, usuario;
    const bool leido = Lee_dia_servidor(dia, usuario);
    const QDate fecha = leido ? QDate::fromString(dia.left(10), Qt::ISODate) : QDate();
    // Without an answer from the server, or with a date that can't be parsed, the workstation's
    // day is used.
    FECHA->setDate(fecha.isValid() ? fecha : QDate::currentDate());
    // A new document's accounting date is its date: given, so without the check box.
    conFECHA_CONTABILIDAD->setChecked(true);
    conFECHA_CONTABILIDAD->setVisible(false);
    // Copied after FECHA is set, so both dates start equal.
    FECHA_CONTABILIDAD->setDate(FECHA->date());
    OBSERVACION->clear();
    // The signal comes only when the index really changes: with the first state already selected,
    // Estado_click is not called by this clear.
    ESTADO->setCurrentIndex(0);
    for (QLabel* a : std::as_const(audit_))
        if (a)
            a->clear();
    // The first audit shows the new document's day and login, the login blank if the server could
    // not be read; the other audits stay empty until a document is shown.
    audit_[0]->setText(FECHA->date().toString(Formato_fecha(sesion().patronFecha)));
    if (audit_[1])
        audit_[1]->setText(leido ? usuario.trimmed() : QString());
}

QStringList Encabezado_documento::columnas_lectura() const
{
    QStringList columnas;
    // Even positions are dates and odd ones users: position 3 gives the user column of audit 1.
    // Null labels are skipped here and in muestra alike, and the two must keep the same order or
    // values land in the wrong labels.
    for (int i = 0; i < audit_.size(); ++i)
        if (audit_.at(i))
            columnas << (i % 2 == 0 ? auditorias_.at(i / 2).fecha : auditorias_.at(i / 2).usuario);
    return columnas << campos_->columnas();
}

void Encabezado_documento::muestra(const Resultado& rs)
{
    // After the template's four columns, the audit labels', then the declared fields'.
    QList<QLabel*> etiquetas;
    for (QLabel* a : std::as_const(audit_))
        if (a)
            etiquetas << a;
    // Result columns count from 1. With the two default audits there are four labels in columns 5
    // to 8, so the declared fields begin at 9.
    const int primerCampo = 5 + static_cast<int>(etiquetas.size());
    const QString patron = sesion().patronFecha;
    const auto texto = [&](int i) { return Formatea_campo(rs, i, false, patron); };
    const QString formato = Formato_fecha(patron);
    // The text was formatted with the session's pattern and is parsed back with the format derived
    // from that same pattern; the two have to agree.
    FECHA->setDate(QDate::fromString(texto(1), formato));
    if (contable_) {
        const QString contab = texto(2);
        // Only a document without one shows the check box, unticked.
        conFECHA_CONTABILIDAD->setVisible(contab.isEmpty());
        // Unticking also disables the picker, through the toggled handler set in construye.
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

void Encabezado_documento::habilita(int modo)
{
    const bool edita = modo == MODO_AGREGAR || modo == MODO_MODIFICAR;
    numeracion_->muestra_modo(modo == MODO_AGREGAR);
    FECHA->setEnabled(edita);
    conFECHA_CONTABILIDAD->setEnabled(edita);
    // The same rule as in the toggled handler, needed here too because a change of mode does not
    // toggle the box.
    FECHA_CONTABILIDAD->setEnabled(edita && conFECHA_CONTABILIDAD->isChecked());
    OBSERVACION->setReadOnly(!edita);
    // Read-only text would still take the focus; without a focus policy, Tab and the mouse pass it
    // by.
    OBSERVACION->setFocusPolicy(edita ? Qt::StrongFocus : Qt::NoFocus);
}

// Checks stop at the first failure: the document date, the declared fields, the member's own
// check, then the accounting date. The member's check can therefore count on the earlier ones
// having passed.
bool Encabezado_documento::valida(int modo)
{
    if (Valida_requerido(FECHA))
        return false;
    if (!campos_->valida(modo) || !propios_.Valida_encabezado())
        return false;
    // An unticked box means the accounting date is still not given, so the save is refused with a
    // beep and the focus on the box.
    if (contable_ && !conFECHA_CONTABILIDAD->isChecked()) {
        QApplication::beep();
        conFECHA_CONTABILIDAD->setFocus();
        return false;
    }
    return true;
}

// Order of the hooks: the form takes the new state first, the member's own reaction follows, and
// trasEstado runs after both.
void Encabezado_documento::Estado_click()
{
    const QString estado = Codigo(ESTADO);
    g_.estado(estado);
    propios_.Estado_propio(estado);
    g_.trasEstado();
}
