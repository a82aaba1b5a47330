/*
 * Maintains the document series of a branch together with the number ranges of each series.
 * Lee_sucursal() finds the branch, which then goes into the list's condition, the record's key and
 * every range statement. Lee_CORRELATIVO() fills the ranges grid and keeps a copy of the rows in
 * leidas_, where entry f - 1 belongs to grid row f. Locking, deleting and saving use that copy to
 * tell stored ranges from new ones and changed ones from unchanged, so grid and copy must be
 * cleared and shortened together. A series of type 'M' has no ranges.
 */
#include "selSERIE_PV.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "Columna_PV.h"
#include "Configuracion_ini.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Filas_SQL.h"
#include "Literales_SQL.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Rangos_PV.h"
#include "Resultado.h"
#include "Sesion.h"
#include "Valores_SQL.h"
#include "Ventanas_programa.h"
#include "frmMenu_PV.h"

namespace {
// State of a stored range whose limits and authorization can no longer be edited; Bloquea_Filas()
// applies this.
const QString GRABA_ACTIVO = QStringLiteral("A");

// The invoice formats: the base names of the report folder's "Factura_*.rpt", by name.
QStringList Formatos()
{
    QStringList formatos;
    // The folder is read each time the form's description is built, so a new format appears when
    // the form is next opened. A folder that is missing or has no match gives an empty list.
    const QDir carpeta(Ruta_reportes());
    // Four characters is the length of ".rpt": "Factura_A.rpt" becomes "Factura_A".
    for (const QString& archivo : carpeta.entryList({QStringLiteral("Factura_*.rpt")}, QDir::Files, QDir::Name))
        formatos << archivo.left(archivo.size() - 4);
    return formatos;
}

Forma_catalogo::Descripcion Descripcion_series()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Series");
    d.tabla = QStringLiteral("PV_SERIE");
    d.proporcion = true;
    d.sinPermisos = true;
    // The letters A, T and M before the colons are the values Tipo() returns and the rest of the
    // class compares with. The list's own expression for the type has to cover the same letters.
    d.campos = {
        {.columna = "CODIGO_SERIE", .etiqueta = "Serie :", .largo = 3, .requerido = true, .mayusculas = true,
         .titulo = "Código", .ancho = 705, .expresion = "RTrim(CODIGO_SERIE)", .edicion = Edicion::Llave},
        {.columna = "DESCRIPCION_SERIE", .etiqueta = "Descripción :", .tipo = Forma_catalogo::Campo::Multilinea, .largo = 80,
         .requerido = true, .titulo = "Descripción", .ancho = 3360},
        {.columna = "TIPO_CORRELATIVO", .etiqueta = "Tipo :", .tipo = Forma_catalogo::Campo::Combo,
         .elementos = {"A: Automático", "T: Automático - Ticket", "M: Manual"}, .requerido = true, .titulo = "Tipo",
         .ancho = 1440,
         .expresion = "Case TIPO_CORRELATIVO When 'A' Then 'A: Automático' When 'T' Then 'T: Auto-Ticket' Else 'M: Manual' End"},
        {.columna = "FORMATO_FA", .etiqueta = "Formato :", .tipo = Forma_catalogo::Campo::Combo, .elementos = Formatos(),
         .requerido = true, .titulo = "Formato", .ancho = 2000},
    };
    d.reporte = QStringLiteral("PV_SAT_Resolucion");   // its own listing below, by company and branch
    return d;
}

bool Maneja_ULT()
{
    // When the main window is missing or is of another class the cast gives null and the answer is
    // false, which keeps the ACTUAL column locked.
    auto* menu = qobject_cast<frmMenu_PV*>(formaPrincipal().data());
    return menu && menu->Maneja_ULT();
}
} // namespace

selSERIE_PV::selSERIE_PV(QWidget* padre) : Forma_catalogo(QStringLiteral("selSERIE_PV"), Descripcion_series(), padre)
{
}

void selSERIE_PV::Lee_sucursal()
{
    Sentencia_ligada sql;
    sql.agrega(QStringLiteral("Select rtrim(CODIGO_SUCURSAL), rtrim(CODIGO_SUCURSAL) || ': ' || NOMBRE_SUCURSAL"));
    sql.agrega(QStringLiteral("  From PV_PARAMETRO"));
    // Emptied before the read, so a failed or empty read leaves no branch and not that of the
    // previous company.
    sucursal_.clear();
    QString texto;
    Resultado rs;
    sql.agrega(QStringLiteral(" Where CODIGO_EMPRESA = ") + sql.ligado(servicios().ID_EMPRESA()));
    // Only the first row is used, as there is no loop over the result.
    if (sql.lee(rs) == Lectura::Filas) {
        sucursal_ = Valor_campo(rs, 1);
        texto = Valor_campo(rs, 2);
    }
    // The label exists only from Controles_propios() on, while the branch itself may be read
    // without it.
    if (CODIGO_SUCURSAL)
        CODIGO_SUCURSAL->setText(texto);
}

Condicion selSERIE_PV::Cond_seleccion()
{
    // Without a branch nothing matches and the list is empty.
    return Forma_catalogo::Cond_seleccion().y(Condicion::igual(QStringLiteral("CODIGO_SUCURSAL"), sucursal_));
}

void selSERIE_PV::Refresca_propios()
{
    // The branch depends on the company, so it is read again when the form is refreshed.
    Lee_sucursal();
}

void selSERIE_PV::Controles_propios(QGridLayout* capa)
{
    // The own controls go below the rows the base class has already laid out: the branch first,
    // then the group with the grid over both columns.
    int fila = capa->rowCount();
    auto* lbl = new QLabel(QStringLiteral("Sucursal :"), marco());
    lbl->setObjectName(QStringLiteral("lblCODIGO_SUCURSAL"));
    CODIGO_SUCURSAL = new QLabel(marco());
    CODIGO_SUCURSAL->setObjectName(QStringLiteral("CODIGO_SUCURSAL"));
    capa->addWidget(lbl, fila, 0);
    capa->addWidget(CODIGO_SUCURSAL, fila, 1);
    frmCORRELATIVO = new QGroupBox(QStringLiteral("Correlativos "), marco());
    frmCORRELATIVO->setObjectName(QStringLiteral("frmCORRELATIVO"));
    frmCORRELATIVO->setToolTip(QStringLiteral("Alerta: Cantidad de avisos antes de vencimiento de rango"));
    CORRELATIVO = new Grid(frmCORRELATIVO);
    CORRELATIVO->setObjectName(QStringLiteral("CORRELATIVO"));
    (new QVBoxLayout(frmCORRELATIVO))->addWidget(CORRELATIVO);
    capa->addWidget(frmCORRELATIVO, fila + 1, 0, 1, 2);
    // The row of the grid takes the spare height.
    capa->setRowStretch(fila + 1, 1);
    // The columns are used by name from here on. The last two are filled from the stored range and
    // Bloquea_Filas() locks them in every editing mode.
    Detalle_grid::Descripcion d{
        .seccion = QStringLiteral("-CORRELATIVO"),
        .columnas = {Columna_PV("Inicial", "8", "N", "10").llamada(INICIAL), Columna_PV("Final  ", "8", "N", "10").llamada(FINAL),
                     Columna_PV("Ult. Corr", "8", "N", "10").llamada(ACTUAL), Columna_PV("Alerta ", "8", "N", "10").llamada(ALERTA),
                     Columna_PV("Autorización", "20", "T", "20").llamada(AUTORIZACION),
                     Columna_PV("F.Autoriza", "10", "F", "10").llamada(FECHA),
                     Columna_PV("F.Ingreso", "10", "F", "10", "0", {}, true).llamada(FECHA_INGRESO).fijada(),
                     Columna_PV("U.Ingreso", "15", "T", "15", "0", {}, true).llamada(USUARIO_INGRESO).fijada()},
    };
    rangos_ = new Detalle_grid(d, CORRELATIVO, objectName(), this);
    Agrega_detalle(rangos_);
    // Defines the grid's columns before anything writes to them by name.
    rangos_->define();
    // Asked before a row goes: a false from Del_DET() keeps it in the grid.
    rangos_->puedeBorrar = [this] { return Del_DET(); };
    // Keeps leidas_ in step with the grid. With three stored ranges, taking out row 2 makes the
    // old third range row 2 and entry 1. Rows past the stored ones have no entry, so nothing is
    // removed for them.
    rangos_->antesDeQuitar = [this](int f) {
        if (f >= 1 && f <= leidas_.size())
            leidas_.removeAt(f - 1);
    };
    connect(rangos_, &Detalle_grid::avanzo, this, [this] {
        // The ranges of a ticket series follow each other: a new range starts after the last one.
        const int ultima = CORRELATIVO->filas();
        if (Tipo() != QLatin1String("T") || ultima < 2)
            return;
        // A previous final number of "1,000" is read as 1000 and the new range starts at 1001. A
        // blank or zero final number gives no start, and an initial number already there is kept.
        const QString fin = rangos_->texto(FINAL, ultima - 1).remove(QLatin1Char(',')).trimmed();
        if (!fin.isEmpty() && fin != QLatin1String("0") && rangos_->texto(INICIAL, ultima).trimmed().isEmpty())
            rangos_->ponTexto(INICIAL, ultima, QString::number(fin.toLongLong() + 1));
    });
    // The type decides whether the ranges are shown and which cells are open, so its change is
    // handled at once and not on saving.
    connect(campos(), &Campos_forma::cambiado, this, [this](const QString& nombre) {
        if (nombre == QLatin1String("TIPO_CORRELATIVO"))
            Tipo_cambiado();
    });
    // Last, because it writes the branch into the label made above.
    Lee_sucursal();
}

QString selSERIE_PV::Tipo() const
{
    return campos()->valor(QStringLiteral("TIPO_CORRELATIVO"));
}

void selSERIE_PV::Habilita_propios(int modo)
{
    // The mode isn't needed here, since Bloquea_Filas() asks for the current one itself.
    Q_UNUSED(modo);
    Bloquea_Filas();
}

void selSERIE_PV::Bloquea_Filas()
{
    const int modo = this->modo();
    const bool edita = modo == MODO_AGREGAR || modo == MODO_MODIFICAR;
    // Starts from a known state: everything locked outside adding and modifying, everything open
    // within them. The calls below only add locks, so this one has to come first.
    Bloquea_grid(CORRELATIVO, !edita, QString(), QString());
    if (!edita)
        return;
    // The creation date and user are never typed. ACTUAL is open only when the main menu allows
    // it.
    Bloquea_grid(CORRELATIVO, true,
                 rangos_->lista(Maneja_ULT() ? QStringList{FECHA_INGRESO, USUARIO_INGRESO}
                                             : QStringList{ACTUAL, FECHA_INGRESO, USUARIO_INGRESO}),
                 QString());
    // In a ticket series the initial number is worked out by the program, 1 or the previous final
    // number plus one, so it can't be typed.
    if (Tipo() == QLatin1String("T"))
        Bloquea_grid(CORRELATIVO, true, rangos_->lista({INICIAL}), QString());
    // The stored ranges are the first rows. State 'C' closes the whole row, and 'A' closes the
    // limits and the authorization but leaves the warning count open. Rows are named as a list
    // with a comma after each number, such as "2,".
    for (int f = 1; f <= leidas_.size(); ++f) {
        const QString estado = leidas_.at(f - 1).estado;
        if (estado == QLatin1String("C"))
            Bloquea_grid(CORRELATIVO, true, QString(), QString::number(f) + QLatin1Char(','));
        else if (estado == GRABA_ACTIVO)
            Bloquea_grid(CORRELATIVO, true, rangos_->lista({INICIAL, FINAL, AUTORIZACION, FECHA}), QString::number(f) + QLatin1Char(','));
    }
}

void selSERIE_PV::Limpia_propios()
{
    // The copy goes with the grid; entries left behind would make new rows pass for stored ones.
    leidas_.clear();
    Limpia_grid(CORRELATIVO);
}

void selSERIE_PV::Llave_propia(QList<QPair<QString, QVariant>>& llave)
{
    // The record of this branch: a code may repeat in the company's other branches.
    llave << qMakePair(QStringLiteral("CODIGO_SUCURSAL"), QVariant(sucursal_));
}

void selSERIE_PV::Muestra_propios()
{
    Lee_CORRELATIVO();
}

void selSERIE_PV::Lee_CORRELATIVO()
{
    // Cleared before the query, so a failed read shows no ranges instead of those of the series
    // shown before.
    leidas_.clear();
    Limpia_grid(CORRELATIVO);
    const QString serie = texto(QStringLiteral("CODIGO_SERIE")).trimmed();
    Sentencia_ligada sql;
    sql.agrega(QStringLiteral("Select NUMERO_INI, NUMERO_FIN, NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION,"
                              " FECHA_CREACION::date, USUARIO_CREACION, ESTADO_CORRELATIVO"));
    sql.agrega(QStringLiteral("  From PV_SERIE_CORRELATIVO"));
    sql.agrega(QStringLiteral(" Where CODIGO_EMPRESA  = ") + sql.ligado(servicios().ID_EMPRESA()));
    sql.agrega(QStringLiteral("   And CODIGO_SUCURSAL = ") + sql.ligado(sucursal_));
    sql.agrega(QStringLiteral("   And CODIGO_SERIE    = ") + sql.ligado(serie));
    // The rows are gathered here first and put into the grid only when the result has been read to
    // its end.
    QList<QStringList> filas;
    // Sent even without a series (it reads nothing then), so the buffer never outlives the read.
    Resultado rs;
    // The order makes grid row f the range in place f, and Guarda_propios() and Del_DET() send
    // that row number as the sequence.
    sql.agrega(QStringLiteral(" Order By SECUENCIA"));
    if (sql.lee(rs) == Lectura::Filas)
        for (; !rs.eof(); rs.siguiente()) {
            QString autorizacion, fecha;
            // Number and date of the authorization share one column of the table. They are split
            // here for two grid columns and joined again by Texto_autorizacion() on saving, both
            // with the same day-first setting.
            Separa_autorizacion(Valor_campo(rs, 5), Dia_primero(sesion().patronFecha), autorizacion, fecha);
            // Thousands separators are taken out because Guarda_propios() also strips them before
            // it compares; otherwise an untouched "1,000" would look changed.
            filas << QStringList{Valor_campo(rs, 1).remove(QLatin1Char(',')), Valor_campo(rs, 2).remove(QLatin1Char(',')),
                                 Valor_campo(rs, 3).remove(QLatin1Char(',')), Valor_campo(rs, 4).remove(QLatin1Char(',')),
                                 autorizacion, fecha, Valor_campo(rs, 6), Valor_campo(rs, 7), Valor_campo(rs, 8).trimmed()};
        }
    for (const QStringList& f : std::as_const(filas)) {
        const int fila = CORRELATIVO->filas();
        for (int c = 0; c < TODAS.size(); ++c)
            rangos_->ponTexto(TODAS.at(c), fila, f.at(c));
        // Field 8 is the state, which has no column in the grid. The first six are the cells a
        // user may edit, in the order in which Guarda_propios() builds its own list.
        leidas_ << FilaLeida{f.at(8), f.mid(0, 6)};
        Nueva_fila(CORRELATIVO, true);
    }
    // A ticket series loses the blank last row: two ranges leave two rows, not three. With no
    // ranges the single row stays and starts at 1.
    if (Tipo() == QLatin1String("T")) {
        if (CORRELATIVO->filas() > 1)
            CORRELATIVO->ponFilas(CORRELATIVO->filas() - 1);
        else
            rangos_->ponTexto(INICIAL, 1, QStringLiteral("1"));
    }
    // Needs both the rows and leidas_ complete, since the locks depend on the state of each range.
    Bloquea_Filas();
}

bool selSERIE_PV::Serie_con_rangos() const
{
    // Asks the database and not the grid, so ranges stored by someone else in the meantime count
    // too.
    Sentencia_ligada sql;
    sql.agrega(QStringLiteral("Select 1 From PV_SERIE_CORRELATIVO Where CODIGO_EMPRESA = ") + sql.ligado(servicios().ID_EMPRESA())
               + QStringLiteral(" And CODIGO_SUCURSAL = ") + sql.ligado(sucursal_));
    sql.agrega(QStringLiteral(" And CODIGO_SERIE    = ") + sql.ligado(texto(QStringLiteral("CODIGO_SERIE")).trimmed()));
    return sql.valor_unico()
           == QLatin1String("1");
}

void selSERIE_PV::Tipo_cambiado()
{
    const int modo = this->modo();
    // cambiandoTipo_ stops the call that ponValor() sets off when aAutomatico() changes the type
    // from code. Outside adding and modifying, a change of type is only a record being shown.
    if (cambiandoTipo_ || (modo != MODO_AGREGAR && modo != MODO_MODIFICAR))
        return;
    const QString tipo = Tipo();
    // Used when the change to manual is refused or fails. It settles on 'A', whichever type was
    // there before, then shows the ranges again and renews their locks.
    const auto aAutomatico = [this] {
        cambiandoTipo_ = true;
        campos()->ponValor(QStringLiteral("TIPO_CORRELATIVO"), QStringLiteral("A"));
        cambiandoTipo_ = false;
        frmCORRELATIVO->show();
        Bloquea_Filas();
    };
    if (tipo == QLatin1String("M")) {
        if (Serie_con_rangos()) {
            if (Mensaje_confirmacion(QStringLiteral("Se detectó que existe definición de rangos de correlativos, está seguro de "
                                                    "cambiar el tipo de correlativo ? SE ELIMINARA LA DEFINICION DE "
                                                    "CORRELATIVOS!!."))
                != RESPUESTA_SI) {
                aAutomatico();
                return;
            }
            // The stored ranges are deleted right here, on the change of type, and not when the
            // record is saved.
            if (!Elimina_rangos_serie_PV(servicios().ID_EMPRESA(), sucursal_, texto(QStringLiteral("CODIGO_SERIE")))) {
                aAutomatico();
                return;
            }
        }
        // The copy and the rows go before the group is hidden, so that going back to another type
        // starts with an empty grid.
        leidas_.clear();
        Limpia_grid(CORRELATIVO);
        frmCORRELATIVO->hide();
        return;
    }
    frmCORRELATIVO->show();
    // A ticket series without stored ranges starts over with one row from 1. Stored ranges are
    // left as they are.
    if (tipo == QLatin1String("T") && leidas_.isEmpty()) {
        Limpia_grid(CORRELATIVO);
        rangos_->ponTexto(INICIAL, 1, QStringLiteral("1"));
    }
    Bloquea_Filas();
}

bool selSERIE_PV::Del_DET()
{
    // The active row's number is also the sequence that is deleted, which is why it has to match
    // the order in which the ranges were read.
    const int fila = CORRELATIVO->filaActiva();
    // A range never stored just leaves the grid; while adding nothing is stored.
    if (modo() == MODO_AGREGAR || fila < 1 || fila > leidas_.size())
        return true;
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar la secuencia : ") + QString::number(fila)
                             + QLatin1Char('?'))
        != RESPUESTA_SI)
        return false;
    // Only a successful delete lets the row go; its entry in leidas_ is then removed by
    // antesDeQuitar.
    return Elimina_rango_PV(servicios().ID_EMPRESA(), sucursal_, texto(QStringLiteral("CODIGO_SERIE")), fila);
}

// Position 1 takes for granted that the company is already in the list at position 0.
void selSERIE_PV::Parametros_propios(ParametrosABC& parametros)
{
    // The branch's series: the branch goes after the company.
    parametros.insert(1, qMakePair(QStringLiteral("CODIGO_SUCURSAL"), Texto_valor(sucursal_)));
}

bool selSERIE_PV::Valida_propios()
{
    // A deleted or manual series keeps no ranges, so whatever the grid holds isn't checked.
    if (modo() == MODO_ELIMINAR || Tipo() == QLatin1String("M"))
        return true;
    QList<RangoPV> rangos;
    // A blank or unreadable number gives no value instead of a 0. In ACTUAL a 0 also counts as no
    // value.
    const auto numero = [this](const QString& c, int f) -> std::optional<qint64> {
        const QString t = rangos_->texto(c, f).remove(QLatin1Char(',')).trimmed();
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        return ok && (c != ACTUAL || n != 0) ? std::optional<qint64>(n) : std::nullopt;
    };
    // ACTUAL isn't among the required cells: a range may be saved without it.
    const QString requeridas = rangos_->lista({INICIAL, FINAL, ALERTA, AUTORIZACION, FECHA});
    for (int f = 1; f <= CORRELATIVO->filas(); ++f) {
        // Skips blank rows, such as the one the grid ends in, looking only at the cells a user can
        // fill.
        if (Fila_vacia(CORRELATIVO, f, true, rangos_->columna(PROPIAS.first()), rangos_->columna(PROPIAS.last())))
            continue;
        // The result is the other way round here: true means that the row has a problem, and
        // saving stops.
        if (Valida_fila(CORRELATIVO, f, requeridas, true, nullptr, 0, true))
            return false;
        // The date needs its ten characters, so "1/2/2024", with eight, is refused and the cursor
        // goes to that cell.
        if (rangos_->texto(FECHA, f).trimmed().size() != 10) {
            Mensaje_error(QStringLiteral("Ingrese correctamente la fecha de autorización"));
            Ubica_celda(CORRELATIVO, f, rangos_->columna(FECHA));
            return false;
        }
        rangos << RangoPV{f, numero(INICIAL, f), numero(FINAL, f), numero(ACTUAL, f)};
    }
    // The ranges are checked together after each row has passed alone; an empty text means no
    // problem was found.
    const QString problema = Revisa_rangos(rangos);
    if (!problema.isEmpty()) {
        Mensaje_error(problema);
        return false;
    }
    return true;
}

bool selSERIE_PV::Guarda_propios()
{
    const QString empresa = servicios().ID_EMPRESA();
    const QString serie = texto(QStringLiteral("CODIGO_SERIE")).trimmed();
    const int modo = this->modo();
    // Deleting the series or saving it as manual removes its ranges, and no row is written.
    if (modo == MODO_ELIMINAR || Tipo() == QLatin1String("M"))
        return Elimina_rangos_serie_PV(empresa, sucursal_, serie);
    for (int f = 1; f <= CORRELATIVO->filas(); ++f) {
        if (Fila_vacia(CORRELATIVO, f, true, rangos_->columna(PROPIAS.first()), rangos_->columna(PROPIAS.last())))
            continue;
        // The cells in the order of PROPIAS, cleaned in the same way as when they were read. The
        // numeric indexes below rely on that order: 0 initial, 1 final, 2 current, 3 warning, 4
        // authorization, 5 date.
        QStringList celdas;
        for (const QString& c : PROPIAS)
            celdas << rangos_->texto(c, f).remove(QLatin1Char(',')).trimmed();
        // A 0 in ACTUAL is sent as a blank, in line with Valida_propios(), which takes it as no
        // value.
        if (celdas.at(PROPIAS.indexOf(ACTUAL)) == QLatin1String("0"))
            celdas[PROPIAS.indexOf(ACTUAL)].clear();
        // Rows within the size of leidas_ were read from the database; the ones after them are
        // new.
        const bool guardada = f <= leidas_.size();
        if (guardada && celdas == leidas_.at(f - 1).celdas)
            continue;   // unchanged ranges are not sent
        EscrituraRangoPV r;
        r.modo = modo;
        r.empresa = empresa;
        r.sucursal = sucursal_;
        r.serie = serie;
        r.secuencia = f;
        r.inicial = celdas.at(0);
        r.final_ = celdas.at(1);
        r.actual = celdas.at(2);
        r.aviso = celdas.at(3);
        r.autorizacion = Texto_autorizacion(celdas.at(4), celdas.at(5), Dia_primero(sesion().patronFecha));
        // A new range starts in state 'P'; a stored one is sent with the state it was read with.
        r.estado = guardada ? leidas_.at(f - 1).estado : QStringLiteral("P");
        // Tells whether ACTUAL was touched: read as "15" and still "15" gives false, even if other
        // cells changed. The value read travels along in actualLeido.
        r.cambiaActual = !guardada || celdas.at(2) != leidas_.at(f - 1).celdas.at(2);
        r.actualLeido = guardada ? leidas_.at(f - 1).celdas.at(2) : QString();
        // The range read at this row, so that a sequence renumbered meanwhile is not written over.
        r.leida = guardada;
        r.inicialLeido = guardada ? leidas_.at(f - 1).celdas.at(0) : QString();
        r.autorizacionLeida = guardada ? leidas_.at(f - 1).celdas.at(4) : QString();
        // Stops at the first range that can't be written and puts the cursor on its row. The false
        // return reports the failure to the caller.
        if (!Graba_rango_PV(r)) {
            Ubica_celda(CORRELATIVO, f, rangos_->columna(INICIAL));
            return false;
        }
    }
    return true;
}

void selSERIE_PV::Listado()
{
    // The listing takes its branch from servicios() and not from sucursal_, and it doesn't depend
    // on the series shown.
    Imprime_resoluciones_PV(servicios().ID_EMPRESA(), servicios().ID_SUCURSAL());
}
