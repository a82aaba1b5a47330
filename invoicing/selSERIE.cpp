/*
 * Runs the catalogue form for document series together with a grid of each series' number ranges.
 * Descripcion_SERIE describes the fields to Forma_catalogo, and Controles_propios adds the ranges
 * grid and connects the rules that follow the type and the module boxes. Reading goes through
 * Muestra_propios to Lee_CORRELATIVO, which fills the visible cells and the hidden ones that hold
 * each range as read. Saving starts in Guarda, which copies the form into guardados_ before the
 * base save, since Guarda_registro writes from that copy. Deleting a range, or turning a series
 * with ranges to manual, reaches the database at once, without waiting for the save.
 */
#include "selSERIE.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "Configuracion_ini.h"
#include "Grid.h"
#include "Manejo_combo.h"
#include "ModeloGrid.h"
#include "Literales_SQL.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"

namespace {
using Campo = Forma_catalogo::Campo;

const QColor COLOR_ACTIVO(0xCC, 0xDD, 0xFF);    // blue
const QColor COLOR_CERRADO(0xC0, 0xC0, 0xC0);   // light grey

// The two format combos get no items here because their lists depend on the report folder;
// Pon_formatos fills them. In the list expressions, whatever is not matched falls to Else, so a
// null MODULO_FA shows as 'N: No'.
Forma_catalogo::Descripcion Descripcion_SERIE()
{
    const QString modulos = QStringLiteral("MODULOS");
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Series");
    d.tabla = QStringLiteral("GN_SERIE");
    d.entidad = QStringLiteral("SERIE");
    d.anchoEstado = 1000;
    d.proporcion = true;
    // Designated initialisers must follow the order in which Campo declares its members, so a new
    // attribute goes in its declared place, not at the end.
    d.campos = {
        {.columna = "CODIGO_SERIE", .etiqueta = "Serie :", .largo = 3, .requerido = true, .mayusculas = true,
         .titulo = "Código", .ancho = 705, .expresion = "RTrim(CODIGO_SERIE)"},
        {.columna = "DESCRIPCION_SERIE", .etiqueta = "Descripción :", .tipo = Campo::Multilinea, .largo = 80,
         .requerido = true, .titulo = "Descripción", .ancho = 3360},
        {.columna = "TIPO_CORRELATIVO", .etiqueta = "Tipo :", .tipo = Campo::Combo,
         .elementos = {"A: Automático", "T: Automático - Ticket", "M: Manual"}, .requerido = true, .titulo = "Tipo",
         .ancho = 1440,
         .expresion = "Case TIPO_CORRELATIVO When 'A' Then 'A: Automático' When 'T' Then 'T: Auto-Ticket' Else 'M: Manual' End",
         .inicial = "A"},
        {.columna = "MODULO_FA", .etiqueta = "Facturación", .tipo = Campo::Casilla, .casillaSi = "S", .casillaNo = "N",
         .titulo = "Facturación", .ancho = 1440, .expresion = "Case MODULO_FA When 'S' Then 'S: Si' Else 'N: No' End",
         .grupo = modulos, .tituloGrupo = "Módulos en las que será utilizada"},
        {.columna = "FORMATO_FA", .etiqueta = "Formato :", .tipo = Campo::Combo, .titulo = "Formato", .ancho = 2000,
         .grupo = modulos},
        {.columna = "CANTIDAD_DET_FACTURA", .etiqueta = "Líneas de detalle :", .tipo = Campo::Numero, .largo = 5,
         .titulo = "Líneas detalle", .ancho = 1440, .alineacion = 1, .grupo = modulos},
        {.columna = "MODULO_CC", .etiqueta = "Cuentas por cobrar", .tipo = Campo::Casilla, .casillaSi = "S",
         .casillaNo = "N", .titulo = "Cuenta corriente", .ancho = 1440,
         .expresion = "Case MODULO_CC When 'S' Then 'S: Si' Else 'N: No' End", .grupo = modulos},
        {.columna = "FORMATO_CC", .etiqueta = "Formato :", .tipo = Campo::Combo, .titulo = "Formato", .ancho = 2000,
         .grupo = modulos},
    };
    return d;
}

// Titles are decoded as UTF-8 because some carry accents ("Autorización"); the other arguments are
// plain ASCII. Every column gets zero decimals, so the number columns hold whole numbers.
ColumnaDetalle Columna(const QString& nombre, const char* titulo, const char* ancho, const char* tipo, const char* largo,
                       bool oculta = false)
{
    ColumnaDetalle c;
    c.nombre = nombre;
    c.grid.titulo = QString::fromUtf8(titulo);
    c.grid.ancho = QLatin1String(ancho);
    c.grid.tipo = QLatin1String(tipo);
    c.grid.largo = QLatin1String(largo);
    c.grid.decimales = QStringLiteral("0");
    c.grid.oculta = oculta;
    return c;
}

// Selects the item of that format name, adding it marked when its report file is gone.
void Pon_formato(QComboBox* combo, const QStringList& formatos, const QString& guardado)
{
    // Filling an empty combo makes Qt select its first item, so the selection is taken off before
    // the search. With a blank stored name nothing matches and the combo stays without a choice,
    // instead of showing a format nobody picked.
    combo->clear();
    combo->addItems(Items_formato(formatos, guardado));
    combo->setCurrentIndex(-1);
    for (int i = 0; i < combo->count(); ++i)
        if (Codigo_formato(combo->itemText(i)) == guardado.trimmed() && !guardado.trimmed().isEmpty())
            combo->setCurrentIndex(i);
}

// No selection gives an empty string, which is what the save receives for a module that is
// switched off.
QString Formato_elegido(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? QString() : Codigo_formato(combo->currentText());
}
} // namespace

selSERIE::selSERIE(QWidget* padre) : Forma_catalogo(QStringLiteral("selSERIE"), Descripcion_SERIE(), padre)
{
}

QString selSERIE::Empresa() const
{
    return servicios().ID_EMPRESA();
}

QString selSERIE::Sucursal() const
{
    return servicios().ID_SUCURSAL();
}

// The code comes back untrimmed; the methods that test for a missing code trim it themselves.
QString selSERIE::Codigo() const
{
    return texto(QStringLiteral("CODIGO_SERIE"));
}

Condicion selSERIE::Cond_seleccion()
{
    // The series of the selected company and branch.
    return Condicion::igual(QStringLiteral("CODIGO_EMPRESA"), Empresa())
        .y(Condicion::igual(QStringLiteral("CODIGO_SUCURSAL"), Sucursal()));
}

// Only Lee_CORRELATIVO writes the hidden state cell, so a row the user has just added has it empty
// and counts as 'P'. Otherwise the first character decides.
QChar selSERIE::Estado_fila(int fila) const
{
    const QString e = rangos_->texto(ESTADO, fila).trimmed();
    return e.isEmpty() ? QLatin1Char('P') : e.at(0);
}

// --- Layout --------------------------------------------------------------------------------------

void selSERIE::Controles_propios(QGridLayout* capa)
{
    // The rules use these pointers directly, and qobject_cast gives null for another class. The
    // fields must therefore keep these names and their Combo or Casilla type in Descripcion_SERIE.
    TIPO_CORRELATIVO = qobject_cast<QComboBox*>(control(QStringLiteral("TIPO_CORRELATIVO")));
    FORMATO_FA = qobject_cast<QComboBox*>(control(QStringLiteral("FORMATO_FA")));
    FORMATO_CC = qobject_cast<QComboBox*>(control(QStringLiteral("FORMATO_CC")));
    MODULO_FA = qobject_cast<QCheckBox*>(control(QStringLiteral("MODULO_FA")));
    MODULO_CC = qobject_cast<QCheckBox*>(control(QStringLiteral("MODULO_CC")));
    // The field's length of 5 alone would admit 40000; the validator stops typing above 32767. The
    // line edit is its parent and deletes it.
    if (auto* lineas = qobject_cast<QLineEdit*>(control(QStringLiteral("CANTIDAD_DET_FACTURA"))))
        lineas->setValidator(new QIntValidator(0, 32767, lineas));

    frmCORRELATIVO = new QGroupBox(QStringLiteral("Correlativos "), this);
    frmCORRELATIVO->setObjectName(QStringLiteral("frmCORRELATIVO"));
    frmCORRELATIVO->setToolTip(QStringLiteral("Alerta: Cantidad de avisos antes de vencimiento de rango"));
    CORRELATIVO = new Grid(frmCORRELATIVO);
    CORRELATIVO->setObjectName(QStringLiteral("CORRELATIVO"));
    (new QVBoxLayout(frmCORRELATIVO))->addWidget(CORRELATIVO);
    // rowCount() is the first free row before the box is added and one past it afterwards. With 6
    // rows the box goes into row 6, the count becomes 7, and the stretch falls on row 6 again, so
    // the grid takes the spare height.
    capa->addWidget(frmCORRELATIVO, capa->rowCount(), 0, 1, 2);
    capa->setRowStretch(capa->rowCount() - 1, 1);

    // The order of the columns matters: the change handler below marks a row only for columns that
    // stand before MARCA. A new column the user can edit must go ahead of it, and bookkeeping
    // columns after it.
    Detalle_grid::Descripcion d{
        .seccion = QStringLiteral("-CORRELATIVO"),
        // Who entered a range and when, and the hidden columns, only the program writes.
        .columnas = {Columna(INICIAL, "Inicial", "8", "N", "10"), Columna(FINAL, "Final  ", "8", "N", "10"),
                     Columna(ACTUAL, "Ult. Corr", "8", "N", "10"), Columna(ALERTA, "Alerta ", "8", "N", "10"),
                     Columna(AUTORIZACION, "Autorización", "20", "T", "20"), Columna(FECHA, "F.Autoriza", "10", "F", "10"),
                     Columna(FECHA_INGRESO, "F.Ingreso", "10", "F", "10").fijada(),
                     Columna(USUARIO_INGRESO, "U.Ingreso", "15", "T", "15").fijada(),
                     Columna(MARCA, "GRABA", "1", "T", "1", true).fijada(), Columna(ESTADO, "ESTADO", "1", "T", "1", true).fijada(),
                     Columna(LEIDO, "LEIDO", "1", "T", "10", true).fijada(),
                     Columna(INI_LEIDO, "INI_LEIDO", "1", "T", "20", true).fijada(),
                     Columna(AUT_LEIDA, "AUT_LEIDA", "1", "T", "50", true).fijada()},
    };
    // rangos_ must exist before Define_Grid and the handlers, which all go through it. Its
    // puedeBorrar hook hands the decision on a row to Del_DET, which also deletes the stored
    // range.
    rangos_ = new Detalle_grid(d, CORRELATIVO, objectName(), this);
    rangos_->puedeBorrar = [this] { return Del_DET(); };
    Agrega_detalle(rangos_);
    Define_Grid();

    // A cell of the range the user changed marks its row for the save.
    connect(CORRELATIVO, &Grid::cambio, this, [this](int col, int fila) {
        // Cells written while reading are not the user's changes, so leyendo_ keeps them from
        // being marked. Writing the mark cannot mark again, because MARCA is not before itself.
        if (!leyendo_ && col < rangos_->columna(MARCA))
            rangos_->ponTexto(MARCA, fila, QStringLiteral("*"));
    });
    // These signals also fire when the program changes the controls, for example when a record is
    // shown, so the rules must hold in every mode and not just while editing.
    connect(TIPO_CORRELATIVO, &QComboBox::currentIndexChanged, this, [this] { Regla_tipo(); });
    connect(MODULO_FA, &QCheckBox::toggled, this, [this] { Regla_modulos(); });
    connect(MODULO_CC, &QCheckBox::toggled, this, [this] { Regla_modulos(); });
    // Comes last because it ends in Regla_modulos, which needs the combos and check boxes found
    // above.
    Pon_formatos();
}

void selSERIE::Define_Grid()
{
    rangos_->define();
}

// Rebuilds both format lists and selects the stored formats. The names come from the table, since
// rebuilding a combo loses whatever it had selected.
void selSERIE::Pon_formatos()
{
    // The report files of the folder, and a stored one that is gone, marked.
    QString fa, cc;
    // A blank code has no stored row to look for, so fa and cc stay empty and no format is
    // selected. A query that finds no row or fails ends the same way.
    if (!Codigo().trimmed().isEmpty()) {
        Sentencia_ligada s;
        s.agrega(QStringLiteral("Select FORMATO_FA, FORMATO_CC From GN_SERIE"));
        s.agrega(QStringLiteral(" Where CODIGO_EMPRESA  = ") + s.ligado(Empresa()));
        s.agrega(QStringLiteral("   And CODIGO_SUCURSAL = ") + s.ligado(Sucursal()));
        s.agrega(QStringLiteral("   And CODIGO_SERIE    = ") + s.ligado(Codigo()));
        Resultado rs;
        if (s.lee(rs) == Lectura::Filas) {
            // Fields are numbered from 1 in the order of the Select: 1 is FORMATO_FA and 2 is
            // FORMATO_CC. Changing the Select means changing these numbers.
            fa = Valor_campo(rs, 1);
            cc = Valor_campo(rs, 2);
        }
    }
    Pon_formato(FORMATO_FA, Formatos_reporte(Ruta_reportes(), QStringLiteral("Factura_")), fa);
    Pon_formato(FORMATO_CC, Formatos_reporte(Ruta_reportes(), QStringLiteral("Documento_CC_")), cc);
    // Runs after the selection, so that a format stored for a module that is off is cleared again
    // and the enabled state matches the boxes.
    Regla_modulos();
}

// --- Rules ---------------------------------------------------------------------------------------

void selSERIE::Regla_modulos()
{
    // The values of an unchecked module are cleared in every mode, but its controls open only
    // while adding or modifying. Checking the box again brings back an empty field, not the former
    // value.
    const bool edita = modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR;
    if (!MODULO_FA->isChecked()) {
        FORMATO_FA->setCurrentIndex(-1);
        ponTexto(QStringLiteral("CANTIDAD_DET_FACTURA"), QString());
    }
    if (!MODULO_CC->isChecked())
        FORMATO_CC->setCurrentIndex(-1);
    FORMATO_FA->setEnabled(edita && MODULO_FA->isChecked());
    control(QStringLiteral("CANTIDAD_DET_FACTURA"))->setEnabled(edita && MODULO_FA->isChecked());
    FORMATO_CC->setEnabled(edita && MODULO_CC->isChecked());
}

// Keeps the ranges box in step with the type: any code but 'M' shows it, 'M' hides it. While
// adding or modifying, the change to 'M' also empties the grid, after a question if ranges are
// stored.
void selSERIE::Regla_tipo()
{
    const int m = modo();
    if (enReglaTipo_)
        return;
    // Viewing or deleting only shows the ranges of a series that has them: nothing is asked or deleted.
    if (m == MODO_CONSULTAR || m == MODO_ELIMINAR) {
        frmCORRELATIVO->setVisible(!Codigo_combo(TIPO_CORRELATIVO).startsWith(QLatin1Char('M')));
        return;
    }
    if (!Codigo_combo(TIPO_CORRELATIVO).startsWith(QLatin1Char('M'))) {
        frmCORRELATIVO->show();
        return;
    }
    // Undoes the choice of manual. Setting the combo fires currentIndexChanged, which enters
    // Regla_tipo again; the flag makes that inner call return at once.
    const auto automatico = [this] {
        enReglaTipo_ = true;
        Pon_codigo_combo(TIPO_CORRELATIVO, QStringLiteral("A"));
        enReglaTipo_ = false;
        frmCORRELATIVO->show();
    };
    // Only a series being modified can have stored ranges. While adding, this is skipped and the
    // typed rows are cleared without a question. A refusal or a failed delete both go back to
    // automatic and leave the grid as it was.
    if (m == MODO_MODIFICAR && Tiene_rangos(Empresa(), Sucursal(), Codigo())) {
        if (Mensaje_confirmacion(QStringLiteral("Se detectó que existe definición de rangos de correlativos, está seguro de "
                                                "cambiar el tipo de correlativo ? SE ELIMINARA LA DEFINICION DE "
                                                "CORRELATIVOS!!."))
            != RESPUESTA_SI) {
            automatico();
            return;
        }
        // At once, outside any save.
        if (!Elimina_rangos(Empresa(), Sucursal(), Codigo())) {
            automatico();
            return;
        }
    }
    // Reached when nothing was stored or the stored ranges are already gone. Hiding the box
    // matters beyond the looks: Datos leaves out the ranges when it is hidden.
    Limpia_grid(CORRELATIVO);
    frmCORRELATIVO->hide();
}

// --- Modes ---------------------------------------------------------------------------------------

void selSERIE::Habilita_propios(int modo)
{
    // The argument is not needed because Regla_modulos asks modo() itself, so the form must
    // already be in its new mode when this runs.
    Q_UNUSED(modo);
    Regla_modulos();
    Bloquea_Filas(0);
}

// Locks cells by the state of their row. A row of 0 means the whole grid: with 4 rows, 0 covers 1
// to 4, while 3 covers only row 3. It only adds locks and never lifts one; pending rows are left
// as they are.
void selSERIE::Bloquea_Filas(int fila)
{
    const int desde = fila > 0 ? fila : 1;
    const int hasta = fila > 0 ? fila : CORRELATIVO->filas();
    ModeloGrid* m = CORRELATIVO->modelo();
    for (int f = desde; f <= hasta; ++f) {
        const QChar estado = Estado_fila(f);
        // A closed range is locked in every column, the hidden ones included.
        if (estado == QLatin1Char('C')) {
            for (int c = 1; c <= CORRELATIVO->columnas(); ++c)
                m->ponBloqueo(c, f, true);
        } else if (estado == QLatin1Char('A')) {
            // An active range changes only its last number and its alert.
            for (const ColumnaDetalle& c : rangos_->descripcion().columnas)
                if (c.clave() != ACTUAL && c.clave() != ALERTA)
                    m->ponBloqueo(rangos_->columna(c.clave()), f, true);
        }
    }
}

void selSERIE::Limpia_propios()
{
    Limpia_grid(CORRELATIVO);
    // A manual series shown before may have left the box hidden, so it is shown again for the
    // blank form.
    frmCORRELATIVO->show();
    Pon_formatos();
}

// --- Reading -------------------------------------------------------------------------------------

void selSERIE::Llave_propia(QList<QPair<QString, QVariant>>& llave)
{
    // A series is also the branch's: another branch's series of the same code is never read.
    llave << qMakePair(QStringLiteral("CODIGO_SUCURSAL"), QVariant(Sucursal()));
}

void selSERIE::Muestra_propios()
{
    // Both steps look up the database by the code on the form, so the code field must already hold
    // the record's code.
    Pon_formatos();
    Lee_CORRELATIVO();
}

// Fills the grid from the stored ranges, dropping unsaved edits and change marks. It serves both
// to show a record and to refresh the grid after a save.
void selSERIE::Lee_CORRELATIVO()
{
    // Held until the end so that the cells written here do not mark their rows as changed;
    // otherwise the next save would take every range as edited.
    leyendo_ = true;
    Limpia_grid(CORRELATIVO);
    const QList<RangoSerie> rangos = Codigo().trimmed().isEmpty() ? QList<RangoSerie>()
                                                                  : Lee_rangos(Empresa(), Sucursal(), Codigo());
    for (const RangoSerie& r : rangos) {
        // Each range is written into the last row, and Nueva_fila then adds the next one. A blank
        // row is therefore left after the last range.
        const int fila = CORRELATIVO->filas();
        // The range's own cells take its state's colour.
        const QList<QPair<QString, QString>> celdas{{INICIAL, r.inicial},          {FINAL, r.final},
                                                    {ACTUAL, r.actual},            {ALERTA, r.alerta},
                                                    {AUTORIZACION, r.autorizacion}, {FECHA, r.fecha},
                                                    {FECHA_INGRESO, r.fechaIngreso}, {USUARIO_INGRESO, r.usuarioIngreso}};
        for (const auto& [nombre, valor] : celdas) {
            rangos_->ponTexto(nombre, fila, valor);
            // Only active and closed ranges are coloured; a pending one keeps the grid's own
            // background.
            if (r.estado == QLatin1Char('A') || r.estado == QLatin1Char('C'))
                CORRELATIVO->modelo()->ponFondo(rangos_->columna(nombre), fila,
                                                r.estado == QLatin1Char('A') ? COLOR_ACTIVO : COLOR_CERRADO);
        }
        // The state must be in its cell before Bloquea_Filas(fila), which reads it back through
        // Estado_fila.
        rangos_->ponTexto(ESTADO, fila, QString(r.estado));
        // These copies stay as read while the user edits the visible cells. If the last number
        // goes from 10 to 15, ACTUAL holds 15 and LEIDO still 10, which lets the save tell the old
        // value from the new.
        rangos_->ponTexto(LEIDO, fila, r.actualLeido);
        rangos_->ponTexto(INI_LEIDO, fila, r.inicialLeido);
        rangos_->ponTexto(AUT_LEIDA, fila, r.autorizacionLeida);
        Bloquea_Filas(fila);
        Nueva_fila(CORRELATIVO, false);
    }
    // The locks of the mode come first and the locks by state after them, so that closed and
    // active ranges stay restricted in a mode that allows editing.
    rangos_->bloquea(modo());
    Bloquea_Filas(0);
    CORRELATIVO->ponCeldaEnEncabezado(CORRELATIVO->filas());
    leyendo_ = false;
}

bool selSERIE::Del_DET()
{
    // While adding nothing is stored: the row just goes.
    const int fila = CORRELATIVO->filaActiva();
    // Returning true lets the row leave the grid; false keeps it.
    if (modo() == MODO_AGREGAR || fila < 1)
        return true;
    // The row number serves as the range's sequence, in the question and in the delete alike: on
    // row 3, sequence 3 is named and removed.
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar la secuencia : %1?").arg(fila)) != RESPUESTA_SI)
        return false;
    // The range and the renumbering of the later ones, at once and together.
    return Elimina_rango(Empresa(), Sucursal(), Codigo(), fila);
}

// --- Save ----------------------------------------------------------------------------------------

DatosSerie selSERIE::Datos() const
{
    DatosSerie d;
    d.empresa = Empresa();
    d.sucursal = Sucursal();
    d.codigo = Codigo();
    d.descripcion = texto(QStringLiteral("DESCRIPCION_SERIE"));
    d.tipo = Codigo_combo(TIPO_CORRELATIVO);
    d.moduloFA = MODULO_FA->isChecked();
    d.moduloCC = MODULO_CC->isChecked();
    d.formatoFA = Formato_elegido(FORMATO_FA);
    d.formatoCC = Formato_elegido(FORMATO_CC);
    d.lineas = texto(QStringLiteral("CANTIDAD_DET_FACTURA"));
    d.estado = campos()->valor(QStringLiteral("ESTADO_SERIE"));
    // isHidden() tells whether the box itself was hidden, as Regla_tipo does for a manual series,
    // so such a series carries no ranges. isVisible() would also be false whenever the form is off
    // screen.
    if (!frmCORRELATIVO->isHidden())
        for (int fila = 1; fila <= CORRELATIVO->filas(); ++fila) {
            RangoSerie r;
            r.fila = fila;
            r.inicial = rangos_->texto(INICIAL, fila);
            r.final = rangos_->texto(FINAL, fila);
            r.actual = rangos_->texto(ACTUAL, fila);
            r.alerta = rangos_->texto(ALERTA, fila);
            r.autorizacion = rangos_->texto(AUTORIZACION, fila);
            r.fecha = rangos_->texto(FECHA, fila);
            r.fechaIngreso = rangos_->texto(FECHA_INGRESO, fila);
            r.usuarioIngreso = rangos_->texto(USUARIO_INGRESO, fila);
            // The mark tells a changed row from one merely shown. hayFila is true only for a row
            // filled from the database, so it separates stored ranges from new rows and from the
            // blank last one.
            r.marcada = rangos_->texto(MARCA, fila).trimmed() == QLatin1String("*");
            r.hayFila = !rangos_->texto(ESTADO, fila).trimmed().isEmpty();
            r.estado = Estado_fila(fila);
            r.actualLeido = rangos_->texto(LEIDO, fila);
            r.inicialLeido = rangos_->texto(INI_LEIDO, fila);
            r.autorizacionLeida = rangos_->texto(AUT_LEIDA, fila);
            d.rangos << r;
        }
    return d;
}

bool selSERIE::Valida_propios()
{
    if (modo() == MODO_ELIMINAR)
        return true;
    // A code made only of blanks is no code.
    if (Codigo().trimmed().isEmpty()) {
        QApplication::beep();
        control(QStringLiteral("CODIGO_SERIE"))->setFocus();
        return false;
    }
    // Datos takes every grid row in order, so position 0 of the list is row 1 of the grid; hence
    // the + 1.
    const FalloSerie f = Valida_rangos(Datos().rangos);
    if (!f.ok())
        Ubica_celda(CORRELATIVO, f.indice + 1, f.columna);
    return f.ok();
}

bool selSERIE::Guarda_registro()
{
    // The series and its changed ranges, inside the template's transaction.
    fallo_ = Graba_pasos_serie(guardados_, modo());
    return fallo_.ok();
}

bool selSERIE::Guarda()
{
    // The copy is taken before the base save because Guarda_registro writes guardados_. The
    // failure is reset so that a save that stops before reaching Guarda_registro does not send the
    // cursor to the cell of an earlier failure.
    guardados_ = Datos();
    fallo_ = FalloSerie();
    if (Forma_catalogo::Guarda()) {
        // The ranges as stored, without change marks.
        Lee_CORRELATIVO();
        return true;
    }
    // The index counts within guardados_.rangos, and the saved row number leads back to the grid.
    // Other failures leave the cursor where it is.
    if (fallo_.paso == FalloSerie::Rango)
        Ubica_celda(CORRELATIVO, guardados_.rangos.at(fallo_.indice).fila, fallo_.columna);
    return false;
}
