/*
 * Builds a report's parameter window from a Descripcion, fills it from the database and starts the
 * printing. The constructor makes just the toolbar; Al_cargar lays out the controls, loads their
 * contents and then restores the saved check boxes, in that order. Later code finds the controls
 * by object name, so the names given during layout are what the getters and the filling depend on.
 * Imprime checks the product range and holds the period text while Imprime_miembro does the
 * report's own work. The remaining helpers turn values into formula text and build optional
 * controls.
 */
#include "Forma_reporte.h"

#include "Literales_SQL.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

#include "Ayudas_forma.h"
#include "Caja_codigo.h"
#include "Caja_fecha.h"
#include "Catalogo_iconos.h"
#include "Configuracion_usuario.h"
#include "Lista_seleccion.h"
#include "Manejo_SQL.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Permiso_usuario.h"
#include "Pila_valores.h"
#include "Posicion_ventana.h"
#include "Manejo_Reportes.h"
#include "Resultado.h"
#include "Sesion.h"
#include "Teclado.h"
#include "lisPRODUCTO.h"

namespace {

// What one range pair needs: the object names and captions of its two combos, the query for code
// and description with the company as $1, and the closing entry that stands for not using the
// range.
struct Tabla_par {
    QString inicial, final_, etiquetaInicial, etiquetaFinal, consulta, noUtilizar;
};

Tabla_par Tabla_de(Forma_reporte::Par par)
{
    switch (par) {
    case Forma_reporte::Par::Bodegas:
        return {QStringLiteral("BODEGAI"), QStringLiteral("BODEGAF"), QStringLiteral("Bodega inicial :"),
                QStringLiteral("Bodega final :"),
                QStringLiteral("SELECT CODIGO_BODEGA, DESCRIPCION_BODEGA FROM IN_BODEGA WHERE CODIGO_EMPRESA = $1"
                               " ORDER BY CODIGO_BODEGA"),
                QStringLiteral("     : No utilizar bodegas")};
    case Forma_reporte::Par::Sucursales:
        return {QStringLiteral("SUCURSALI"), QStringLiteral("SUCURSALF"), QStringLiteral("Sucursal inicial :"),
                QStringLiteral("Sucursal final :"),
                QStringLiteral("SELECT CODIGO_SUCURSAL, NOMBRE_SUCURSAL FROM GN_SUCURSAL WHERE CODIGO_EMPRESA = $1"
                               " ORDER BY CODIGO_SUCURSAL"),
                QStringLiteral("     : No utilizar sucursales")};
    // Stores are the branches under other control names: query, captions and closing entry are
    // shared, so a change to the branch pair changes this one too.
    case Forma_reporte::Par::Tiendas: {
        Tabla_par t = Tabla_de(Forma_reporte::Par::Sucursales);
        t.inicial = QStringLiteral("CODIGO_TIENDA");
        t.final_ = QStringLiteral("CODIGO_TIENDA_F");
        return t;
    }
    // Families leave the switch for the return below it, which also gives the function a result on
    // every path.
    case Forma_reporte::Par::Familias:
        break;
    }
    return {QStringLiteral("FAMILIAI"), QStringLiteral("FAMILIAF"), QStringLiteral("Familia inicial :"),
            QStringLiteral("Familia final :"),
            QStringLiteral("SELECT CODIGO_FAMILIA, DESCRIPCION_FAMILIA FROM IN_FAMILIA WHERE CODIGO_EMPRESA = $1"
                           " ORDER BY CODIGO_FAMILIA"),
            QStringLiteral("     : No utilizar familias")};
}

QLabel* Titulo(const QString& nombre, const QString& texto, QWidget* padre, bool barra)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    if (barra)
        Etiqueta_campo(l);
    return l;
}

} // namespace

Forma_reporte::Forma_reporte(const QString& nombre, Descripcion descripcion, QWidget* padre)
    : Ventana_forma(nombre, padre), descripcion_(std::move(descripcion))
{
    // Qt deletes the window once it is closed, so a pointer kept by the opener must not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // A window with a lower area can be resized and has its state and size remembered. The others
    // are fixed to the size of their contents at the end of Al_cargar.
    if (descripcion_.inferior)
        ponMemoria({.estado = true, .tamano = true, .tamanoInicial = QSize(780, 560), .fija = false});
    else
        ponMemoria({.estado = false, .tamano = false, .fija = true});
    const BarraAceptar botones = Crea_botones_aceptar(this);
    Botones = botones.barra;
    Imprimir_ = botones.aceptar;
    Imprimir_->setText(QStringLiteral("Imprimi&r"));
    Cancelar_ = botones.cancelar;
    // With a query the print action takes another object name and the query action goes in before
    // Cancelar_. Al_cargar later tests Consultar_ to decide what the accept handler runs.
    if (descripcion_.consultar) {
        Imprimir_->setObjectName(QStringLiteral("Listado"));
        Consultar_ = new QAction(QStringLiteral("&Consultar"), Botones);
        Consultar_->setObjectName(QStringLiteral("Buscar"));
        Botones->insertAction(Cancelar_, Consultar_);
        connect(Consultar_, &QAction::triggered, this, [this] { descripcion_.consultar(); });
    }
    connect(Imprimir_, &QAction::triggered, this, &Forma_reporte::Imprime);
    connect(Cancelar_, &QAction::triggered, this, &Forma_reporte::Cancelar);
}

void Forma_reporte::Al_cargar()
{
    auto* capa = new QGridLayout(this);
    capa->setHorizontalSpacing(12);
    capa->setVerticalSpacing(3);
    // The next free row of a grid with two columns, first value on the left and last on the right.
    // Each block places its controls from this row and moves it on, so the order of the blocks is
    // the order on screen.
    int fila = 0;
    auto par = [&](Par p) {
        const Tabla_par t = Tabla_de(p);
        for (int lado = 0; lado < 2; ++lado) {
            const QString nombre = lado == 0 ? t.inicial : t.final_;
            capa->addWidget(Titulo(QStringLiteral("lbl") + nombre, lado == 0 ? t.etiquetaInicial : t.etiquetaFinal, this,
                                   descripcion_.barras),
                            fila, lado);
            auto* lista = new QComboBox(this);
            lista->setObjectName(nombre);
            lista->setMinimumWidth(180);
            capa->addWidget(lista, fila + 1, lado);
        }
        QComboBox* inicial = lista(t.inicial);
        QComboBox* final_ = lista(t.final_);
        // The activated signal comes from the user's choice and not from setCurrentIndex, so
        // filling the lists or moving the other combo does not set off the rule.
        connect(inicial, &QComboBox::activated, this, [this, inicial, final_] { Regla_par(inicial, final_); });
        connect(final_, &QComboBox::activated, this, [this, inicial, final_] { Regla_par(final_, inicial); });
        fila += 2;
    };
    auto productos = [&] {
        for (int lado = 0; lado < 2; ++lado) {
            const QString sufijo = lado == 0 ? QStringLiteral("I") : QStringLiteral("F");
            auto* titulo = new QHBoxLayout;
            QLabel* etiqueta = Titulo(QStringLiteral("lblPRODUCTO") + sufijo,
                                      lado == 0 ? QStringLiteral("Producto inicial :") : QStringLiteral("Producto final :"),
                                      this, descripcion_.barras);
            QLabel* icono = Icono_lista(this);
            titulo->addWidget(etiqueta, 1);
            titulo->addWidget(icono);
            capa->addLayout(titulo, fila, lado);
            auto* caja = new QLineEdit(this);
            caja->setObjectName(QStringLiteral("PRODUCTO") + sufijo);
            caja->setMaxLength(30);
            caja->setFrame(false);
            Caja_mayusculas(caja);
            Caja_selecciona(caja);
            capa->addWidget(caja, fila + 1, lado);
            auto* descripcion = new QLabel(this);
            descripcion->setObjectName(QStringLiteral("desPRODUCTO") + sufijo);
            descripcion->setFrameShape(QFrame::StyledPanel);
            descripcion->setMinimumHeight(caja->sizeHint().height());
            capa->addWidget(descripcion, fila + 2, lado);
            // This signal also follows text set in code, so the description keeps up with a
            // product picked from the list and with the clearing in Llena_controles. Each change
            // of a text that is not empty costs one query.
            connect(caja, &QLineEdit::textChanged, this, [this, descripcion](const QString& texto) { DesProd(texto, descripcion); });
            Caja_lista(caja, {etiqueta, descripcion, icono}, [this, caja] { Lista_productos(caja); });
        }
        fila += 3;
    };

    // The product boxes come once, below the first pair. A form without pairs has none, so code
    // that uses them must accept null from caja.
    for (int i = 0; i < descripcion_.pares.size(); ++i) {
        par(descripcion_.pares.at(i));
        if (i == 0)
            productos();
    }

    // Dates, each with the pattern of the user's short date beside it.
    const QString patron = QLatin1Char('(') + sesion().patronFecha.toUpper() + QLatin1Char(')');
    int filaFechas = fila;
    if (!descripcion_.etiquetaFiltro.isEmpty()) {
        auto* titulo = new QHBoxLayout;
        titulo->addWidget(Titulo(QStringLiteral("lblFECHA"), descripcion_.etiquetaFiltro, this, descripcion_.barras), 1);
        capa->addLayout(titulo, fila, 0);
        ++filaFechas;
    }
    for (const Fecha& f : std::as_const(descripcion_.fechas)) {
        // The dates share one row, so a form can place one date on each side; a second one on the
        // same side would land in the same cell.
        const int lado = f.lado ? 1 : 0;
        if (descripcion_.etiquetaFiltro.isEmpty())
            capa->addWidget(Titulo(QStringLiteral("lbl") + f.nombre, f.etiqueta, this, descripcion_.barras), fila, lado);
        auto* linea = new QHBoxLayout;
        auto* caja = new Caja_fecha(this);
        caja->setObjectName(f.nombre);
        caja->setCalendarPopup(true);
        caja->setDisplayFormat(Formato_fecha(sesion().patronFecha));
        linea->addWidget(caja);
        if (descripcion_.mascara) {
            auto* mascara = new QLabel(patron, this);
            mascara->setObjectName(QStringLiteral("MASK"));
            linea->addWidget(mascara);
        }
        linea->addStretch(1);
        capa->addLayout(linea, filaFechas + (descripcion_.etiquetaFiltro.isEmpty() ? 1 : 0), lado);
    }
    // Starting at row 5, the captions are on row 5, the boxes on row 6 and the next free row is 7,
    // whether the caption is shared or each date has its own. With neither dates nor a shared
    // caption the next row is 6.
    fila = filaFechas + (descripcion_.etiquetaFiltro.isEmpty() && !descripcion_.fechas.isEmpty() ? 2 : 1);

    for (const Casilla& c : std::as_const(descripcion_.casillas)) {
        auto* casilla = new QCheckBox(c.texto, this);
        casilla->setObjectName(c.nombre);
        casilla->setToolTip(c.ayuda);
        // A check box without caption sits in the caption of the dates' row.
        if (c.texto.isEmpty() && !descripcion_.etiquetaFiltro.isEmpty()) {
            // The cast relies on the horizontal layout placed above, in column 0 of the row before
            // the dates. Index 1 sets the box right after the caption; changing that row to
            // another kind of item would break this.
            static_cast<QHBoxLayout*>(capa->itemAtPosition(filaFechas - 1, 0)->layout())->insertWidget(1, casilla);
            continue;
        }
        capa->addWidget(casilla, fila++, 0, 1, 2);
    }

    if (descripcion_.propios)
        descripcion_.propios(*capa, fila);

    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(Botones);
    capa->addLayout(pie, fila, 0, 1, 2);
    if (descripcion_.inferior) {
        ++fila;
        descripcion_.inferior(*capa, fila);
    } else {
        // The button row takes any surplus height, which keeps the rows above it close together.
        capa->setRowStretch(fila, 1);
    }

    Prepara_botones(Botones, 24);
    QString imagen = QStringLiteral("CUSTOM10");
    Imagen_boton(Imprimir_, imagen);
    if (descripcion_.refresca)
        Refresh_data();
    else
        Llena_controles();
    setWindowTitle(descripcion_.titulo);
    Titulo_forma(this, descripcion_.textoTitulo);
    // Done after setWindowTitle because the title is part of the key under which the setting is
    // stored, and Al_descargar writes with the title too. A box with no saved value starts
    // checked.
    for (const Casilla& c : std::as_const(descripcion_.casillas))
        if (!c.clave.isEmpty())
            casilla(c.nombre)->setChecked(Lee_config(windowTitle(), c.clave, QStringLiteral("1")).toString().trimmed()
                                          == QLatin1String("1"));
    Instala_teclado(this, {[this] {
                               if (Consultar_)
                                   Consultar_->trigger();
                               else
                                   Imprime();
                           },
                           [this] { Cancelar(); }, nullptr, nullptr});
    Mnemonicos(this);
    if (!descripcion_.inferior) {
        // Opened in a window already on screen, the controls just laid out count only once shown.
        Muestra_agregados(this);
        // The size is taken last, when the caller's controls, the captions and the buttons are all
        // in place.
        setFixedSize(sizeHint());
    }
}

void Forma_reporte::Al_descargar()
{
    Graba_posicion(this);
    // The pointer is null unless Grupo_valores was called, and then nothing is stored. The
    // argument false matters: true would first put back the old saved choice and lose the user's
    // new one.
    if (optMONTOS)
        Graba_config(windowTitle(), QStringLiteral("VALOR"), Valor_consulta(false));
    for (const Casilla& c : std::as_const(descripcion_.casillas))
        if (!c.clave.isEmpty())
            Graba_config(windowTitle(), c.clave, casilla(c.nombre)->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// Both combos receive the same entries in the same order, so an index means the same in each,
// which Regla_par relies on. When the query gives no rows they stay empty, without even the
// closing entry. No choice is preselected.
void Forma_reporte::Llena_par(Par par)
{
    const Tabla_par t = Tabla_de(par);
    QStringList items;
    Resultado rs;
    if (Sentencia_ligada{t.consulta, {servicios().ID_EMPRESA()}}.lee(rs) == Lectura::Filas) {
        items = Items_codigo(rs);
        items << t.noUtilizar;
    }
    for (const QString& nombre : {t.inicial, t.final_}) {
        QComboBox* l = lista(nombre);
        l->clear();
        l->addItems(items);
        l->setCurrentIndex(-1);
    }
}

void Forma_reporte::Refresh_data()
{
    // Calls that come before the form is loaded, or on a form that does not refresh, are ignored.
    // A refresh that does run resets the ranges, dates and products to their starting values.
    if (!cargada() || !descripcion_.refresca)
        return;
    Llena_controles();
}

void Forma_reporte::Llena_controles()
{
    for (Par p : std::as_const(descripcion_.pares))
        Llena_par(p);
    Fechas_servidor();
    // A form without range pairs has no product boxes.
    for (const char* nombre : {"PRODUCTOI", "PRODUCTOF"})
        if (QLineEdit* c = caja(QLatin1String(nombre)))
            c->clear();
}

// The day comes from the database server, not from the workstation's clock. On the 17th, the first
// column gives the 17th and the second the 1st of the same month. Both travel as ISO text, so the
// user's date pattern plays no part, and if the read fails the boxes keep their dates.
void Forma_reporte::Fechas_servidor()
{
    Sentencia_ligada hoy{QStringLiteral("SELECT to_char(current_date, 'YYYY-MM-DD'),"
                                        " to_char(date_trunc('month', current_date), 'YYYY-MM-DD')")};
    Resultado rs;
    if (hoy.lee(rs) == Lectura::Filas) {
        for (const Fecha& f : std::as_const(descripcion_.fechas))
            fecha(f.nombre)->setDate(QDate::fromString(rs.texto(f.inicioMes ? 2 : 1), Qt::ISODate));
    }
}

// With four entries, 0 to 3, choosing 3 moves the other list to 3 whatever it held. Choosing 1
// while the other is at 3 moves that one to 1, as the closing entry's code is blank. Choosing 1
// while the other holds a real code leaves it alone. The call with the roles swapped ends at once
// because the indexes are then equal.
void Forma_reporte::Regla_par(QComboBox* origen, QComboBox* otro)
{
    // The last entry is "No utilizar": both lists go to it; a blank other list takes the choice.
    const bool ultimo = origen->currentIndex() >= 0 && origen->currentIndex() + 1 == origen->count();
    if (!ultimo && !Codigo_combo(otro).trimmed().isEmpty())
        return;
    if (otro->currentIndex() == origen->currentIndex())
        return;
    otro->setCurrentIndex(origen->currentIndex());
    Regla_par(otro, origen);
}

void Forma_reporte::DesProd(const QString& codigo, QLabel* etiqueta)
{
    if (codigo.isEmpty()) {
        etiqueta->clear();
        return;
    }
    // The cast makes PostgreSQL compare as fixed-length text, where trailing blanks do not count,
    // so a code typed without its padding still matches. A code still half typed normally finds
    // nothing and shows an empty description.
    Sentencia_ligada producto{QStringLiteral("SELECT DESCRIPCION_PRODUCTO FROM IN_PRODUCTO"
                                             " WHERE CODIGO_EMPRESA = $1 AND CODIGO_PRODUCTO = $2::bpchar"),
                              {servicios().ID_EMPRESA(), codigo}};
    Resultado rs;
    etiqueta->setText(producto.lee(rs, false) == Lectura::Filas ? rs.texto(1) : QString());
}

void Forma_reporte::Lista_productos(QLineEdit* caja)
{
    // Two values are left on the shared stack for the list. On the way back the flag is taken
    // first and the product code second, so the order of these calls must match that of
    // lisPRODUCTO. Setting the text then refreshes the description.
    Apila_valor(false);
    Apila_valor(QString());
    if (Lista_seleccion::muestra<lisPRODUCTO>() && Saca_valor().toBool())
        caja->setText(Saca_valor().toString().trimmed());
}

// The period text is shared by the reports, so it is set for the length of this call and the
// rollback restores the former text on every return, also when the product check stops the
// printing.
void Forma_reporte::Imprime()
{
    // A window with a first and a last date prints its period on its reports.
    const QScopedValueRollback<QString> periodo(Periodo_reporte(), Periodo());
    QLineEdit* inicial = caja(QStringLiteral("PRODUCTOI"));
    QLineEdit* final_ = caja(QStringLiteral("PRODUCTOF"));
    if (!inicial || !final_ || !descripcion_.productosAmbos) {
        Imprime_miembro();
        return;
    }
    const bool sinInicial = inicial->text().trimmed().isEmpty();
    // The two tests differ exactly when one box is blank and the other is not. Both blank means no
    // product filter and both filled means a range; either goes on to print. Otherwise the focus
    // goes to the blank box.
    if (sinInicial != final_->text().trimmed().isEmpty()) {
        Mensaje_error(QStringLiteral("Si desea filtrar el producto, debe ingresar el producto ambos (inicial y final)"));
        (sinInicial ? inicial : final_)->setFocus();
        return;
    }
    Imprime_miembro();
}

// The first two entries of the description's dates are taken as start and end, in the order they
// were declared and regardless of their side. With fewer than two dates, or a box not found, the
// period is empty.
QString Forma_reporte::Periodo() const
{
    if (descripcion_.fechas.size() < 2)
        return QString();
    const Caja_fecha* inicial = fecha(descripcion_.fechas.at(0).nombre);
    const Caja_fecha* final_ = fecha(descripcion_.fechas.at(1).nombre);
    if (!inicial || !final_)
        return QString();
    const QString formato = Formato_fecha(sesion().patronFecha);
    return QStringLiteral("Del ") + inicial->date().toString(formato) + QStringLiteral(" al ") + final_->date().toString(formato);
}

QComboBox* Forma_reporte::lista(const QString& nombre) const
{
    return findChild<QComboBox*>(nombre);
}

// The search stops at direct children, so the line edits that Qt keeps inside date boxes and other
// compound controls are not considered. A box placed within a group box is not found either and
// gives null.
QLineEdit* Forma_reporte::caja(const QString& nombre) const
{
    return findChild<QLineEdit*>(nombre, Qt::FindDirectChildrenOnly);
}

QLabel* Forma_reporte::etiqueta(const QString& nombre) const
{
    return findChild<QLabel*>(nombre);
}

Caja_fecha* Forma_reporte::fecha(const QString& nombre) const
{
    return findChild<Caja_fecha*>(nombre);
}

QCheckBox* Forma_reporte::casilla(const QString& nombre) const
{
    return findChild<QCheckBox*>(nombre);
}

// A missing list and a blank choice both give an empty text, so a caller cannot tell them apart
// here. codigoSinRecortar does the same but keeps the blanks around the code.
QString Forma_reporte::codigo(const QString& nombre) const
{
    const QComboBox* l = lista(nombre);
    return l ? Codigo_combo(l).trimmed() : QString();
}

QString Forma_reporte::codigoSinRecortar(const QString& nombre) const
{
    const QComboBox* l = lista(nombre);
    return l ? Codigo_combo(l) : QString();
}

// For 5 March 2024 the result is "Date(2024,3,5)", or "DateTime (2024,3,5,00,00,00)" with the
// hour. Month and day carry no leading zero, and the time is fixed at midnight.
QString Forma_reporte::Fecha_reporte(const QDate& fecha, bool hora)
{
    if (hora)
        return QStringLiteral("DateTime (%1,%2,%3,00,00,00)").arg(fecha.year()).arg(fecha.month()).arg(fecha.day());
    return QStringLiteral("Date(%1,%2,%3)").arg(fecha.year()).arg(fecha.month()).arg(fecha.day());
}

// The formula is a negative one: a user who has the permission gets False, and one without it gets
// True.
QString Forma_reporte::Suprime_costo()
{
    return QStringLiteral("SUPRIME_COSTO=") + (Permiso_usuario(QStringLiteral("COS")) ? QStringLiteral("False")
                                                                                      : QStringLiteral("True"));
}

void Forma_reporte::Imprime_filas(const QStringList& formulas, const QString& reporte, const QString& seleccion,
                                  const QString& titulo)
{
    // The shared parameter list is sized first because the loop writes by index, and it must be
    // complete before Imprime_reporte is called.
    Dimensiona_parametros(static_cast<int>(formulas.size()));
    for (int i = 0; i < formulas.size(); ++i)
        Parametros_reporte().lista[i] = formulas.at(i);
    Imprime_reporte(reporte, seleccion, titulo, QStringLiteral("P"), QString(), QStringLiteral("V"));
}


// Pairs names and values by position. A value list that is too short is no error, since value(i)
// gives a null there: names A and B with the single value 5 give "A=5" and "B=Null". Types without
// a branch of their own, decimals among them, go through Texto_SQL as text.
QStringList Forma_reporte::Formulas_valores(const QStringList& nombres, const QList<QVariant>& valores)
{
    QStringList formulas;
    for (int i = 0; i < nombres.size(); ++i) {
        const QVariant valor = valores.value(i);
        QString texto;
        if (valor.isNull())
            texto = QStringLiteral("Null");
        else if (valor.typeId() == QMetaType::QDate)
            texto = Fecha_reporte(valor.toDate());
        else if (valor.typeId() == QMetaType::Int || valor.typeId() == QMetaType::LongLong)
            texto = QString::number(valor.toLongLong());
        else
            texto = Texto_SQL(valor.toString());
        formulas << nombres.at(i) + QLatin1Char('=') + texto;
    }
    return formulas;
}

QLabel* Forma_reporte::Imagen(const QString& nombre, const QString& clave, QWidget* padre)
{
    auto* imagen = new QLabel(padre);
    imagen->setObjectName(nombre);
    imagen->setPixmap(Icono(clave).pixmap(16, 16));
    imagen->setFixedSize(16, 16);
    return imagen;
}

// Creating the group sets the three pointers that Valor_consulta and Al_descargar test, so a form
// without it neither restores nor saves this choice. The buttons exclude one another because they
// share a parent. Units is just the starting state: Valor_consulta(true) replaces it, with base
// amounts when nothing was saved.
QGroupBox* Forma_reporte::Grupo_valores()
{
    auto* grupo = new QGroupBox(QStringLiteral("Valores expresados en"), this);
    grupo->setObjectName(QStringLiteral("frmVALORES"));
    auto* capa = new QVBoxLayout(grupo);
    auto opcion = [&](const QString& nombre, const QString& texto) {
        auto* o = new QRadioButton(texto, grupo);
        o->setObjectName(nombre);
        capa->addWidget(o);
        return o;
    };
    optUNIDADES = opcion(QStringLiteral("optUNIDADES"), QStringLiteral("Unidades"));
    optMONTOS = opcion(QStringLiteral("optMONTOS"), QStringLiteral("Montos moneda base"));
    optMONTO_COMPARA = opcion(QStringLiteral("optMONTO_COMPARA"), QStringLiteral("Montos moneda comparación"));
    optUNIDADES->setChecked(true);
    return grupo;
}

// Returns the letter of the checked option, or "L" on a form without the group. With restaura the
// saved letter is applied to the buttons first, so that call belongs at loading, before the user
// has chosen.
QString Forma_reporte::Valor_consulta(bool restaura)
{
    if (!optMONTOS)
        return QStringLiteral("L");
    if (restaura) {
        const QString letra = Lee_config(windowTitle(), QStringLiteral("VALOR"), QStringLiteral("L")).toString().trimmed();
        // "U" units, "L" base amounts, any other letter comparison amounts.
        (letra == QLatin1String("U") ? optUNIDADES : letra == QLatin1String("L") ? optMONTOS : optMONTO_COMPARA)
            ->setChecked(true);
    }
    return optUNIDADES->isChecked() ? QStringLiteral("U") : optMONTO_COMPARA->isChecked() ? QStringLiteral("C")
                                                                                          : QStringLiteral("L");
}

// Four characters without decimals limit the number to 9999. The box starts as a direct child of
// the form, and caja finds it by name as long as it remains one.
QLineEdit* Forma_reporte::Caja_registros()
{
    auto* caja = new QLineEdit(this);
    caja->setObjectName(QStringLiteral("REGS"));
    caja->setMaxLength(4);
    caja->setAlignment(Qt::AlignRight);
    caja->setFrame(false);
    Caja_numero(caja, {.decimales = 0});
    Caja_selecciona(caja);
    return caja;
}

// Takes the value off the shared stack, so it must be called once and in its turn: a second call
// would consume the next value.
int Forma_reporte::Modo_pila()
{
    return Saca_valor().toInt();
}
