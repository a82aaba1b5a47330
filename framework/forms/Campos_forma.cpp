/*
 * Builds the fields of a data form from a list of Campo_forma descriptions and moves their values
 * between the screen and the database. construye creates the controls and must run before the
 * value methods, which find each control by its field name. Rows come in through lee and muestra
 * to ponValor, which turns database text into what the control shows; they go out through valor,
 * dato and literal. Edits in combos and line edits emit cambiado, which refreshes the descriptions
 * that depend on them and runs the form's rules.
 */
#include "Campos_forma.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QTabWidget>

#include "Ayudas_forma.h"
#include "Caja_codigo.h"
#include "Caja_fecha.h"
#include "Condicion_SQL.h"
#include "Grid.h"
#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Manejo_Texto.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Pila_valores.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"
#include "Valores_SQL.h"

namespace {

// Stands for "no date", since a QDateEdit cannot be blank. It is the minimum date of the date
// boxes, shown as a blank, and texto turns it back into an empty string.
const QDate FECHA_VACIA(1900, 1, 1);
constexpr Oid TIPO_BPCHAR = 1042;
constexpr Oid TIPO_BOOL = 16;

// Decides in literal whether a check box value is written as a number: "1" is, "S" is not, and
// neither is an empty text.
bool Es_numero_entero(const QString& texto)
{
    bool ok = false;
    texto.toLongLong(&ok);
    return ok;
}

// Login names: no blanks, and lower case as the server keeps them.
class Filtro_login : public QObject {
public:
    // The box is the filter's parent, so the filter is destroyed with it and needs no other owner.
    // The other filters here are held in the same way.
    explicit Filtro_login(QLineEdit* caja) : QObject(caja), caja_(caja) { caja->installEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto != caja_ || evento->type() != QEvent::KeyPress || Solo_lectura(caja_) || !caja_->isEnabled())
            return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString texto = tecla->text();
        // Only a single printable character is handled here. Enter, Backspace, the arrows and the
        // Ctrl or Alt shortcuts go on to the box as usual.
        if (texto.size() != 1 || !texto.at(0).isPrint() || (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        if (texto.at(0).isSpace()) {
            Mensaje_error(QStringLiteral("En el usuario no puede utilizar espacios en blanco!"));
            return true;
        }
        // insert puts the letter at the cursor and replaces the selection, as typing does.
        // Returning true afterwards keeps the box from adding the original letter a second time.
        caja_->insert(texto.toLower());
        return true;
    }

private:
    QLineEdit* caja_;
};

// A rule on a box's text when the box loses the focus; installed before the box's number filter,
// it runs after that filter's rounding.
class Filtro_al_salir : public QObject {
public:
    Filtro_al_salir(QLineEdit* caja, std::function<QString(const QString&)> regla)
        : QObject(caja), caja_(caja), regla_(std::move(regla))
    {
        caja->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // Returns false even after changing the text, because the box must still handle the loss
        // of focus itself. A text that really changes emits textChanged, so the descriptions and
        // rules follow the corrected value.
        if (objeto == caja_ && evento->type() == QEvent::FocusOut && !caja_->isReadOnly())
            caja_->setText(regla_(caja_->text()));
        return false;
    }

private:
    QLineEdit* caja_;
    std::function<QString(const QString&)> regla_;
};

// A link's box and caption: a double click on the box or a click on the caption runs its action.
class Filtro_enlace : public QObject {
public:
    Filtro_enlace(QWidget* caja, QWidget* etiqueta, std::function<void()> accion)
        : QObject(caja), caja_(caja), etiqueta_(etiqueta), accion_(std::move(accion))
    {
        caja->installEventFilter(this);
        if (etiqueta)
            etiqueta->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // A single click in the box keeps its usual meaning, placing the cursor. A link without a
        // caption has a null etiqueta_, which matches no object.
        const bool enCaja = objeto == caja_ && evento->type() == QEvent::MouseButtonDblClick;
        const bool enEtiqueta = objeto == etiqueta_ && evento->type() == QEvent::MouseButtonRelease;
        if (!enCaja && !enEtiqueta)
            return false;
        accion_();
        return true;
    }

private:
    QWidget* caja_;
    QWidget* etiqueta_;
    std::function<void()> accion_;
};

// The keys that would change a box's text pass its guard first.
class Filtro_guardia : public QObject {
public:
    Filtro_guardia(QLineEdit* caja, std::function<bool()> guardia) : QObject(caja), guardia_(std::move(guardia))
    {
        caja->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Keys that carry no text, such as the arrows, pass without asking. Backspace and Delete
        // are tested by their key code, whatever text they carry.
        if (tecla->text().isEmpty() && tecla->key() != Qt::Key_Backspace && tecla->key() != Qt::Key_Delete)
            return false;
        // A guard that answers false swallows the key, so the text stays as it was.
        return !guardia_();
    }

private:
    std::function<bool()> guardia_;
};

// A label drawn as the catalogue draws the captions of its fields.
QLabel* Etiqueta(const Campo_forma& campo, QWidget* padre, bool colores)
{
    auto* etiqueta = new QLabel(campo.etiqueta, padre);
    etiqueta->setObjectName(QStringLiteral("lbl") + campo.nombre());
    if (colores)
        Etiqueta_campo(etiqueta);
    return etiqueta;
}

// Tells whether the check box shows its own caption. "Activo" is drawn beside the box and the
// field gets no label; "Activo :" ends in a colon, so it gets a label like the other fields and
// the box stays without text.
bool Casilla_con_texto(const Campo_forma& campo)
{
    return campo.tipo == Campo_forma::Casilla && !campo.etiqueta.trimmed().endsWith(QLatin1Char(':'));
}

} // namespace

QString Formato_fecha_usuario()
{
    return Formato_fecha(sesion().patronFecha);
}

// Builds an SQL expression that shows a stored code as its combo element. With the column estado
// and the elements A:Activa and B:Baja it gives Case estado When 'A' Then 'A:Activa' When 'B' Then
// 'B:Baja' End. The code is what stands before the first colon.
QString Expresion_elementos(const QString& columna, const QStringList& elementos)
{
    QString texto = QStringLiteral("Case ") + columna;
    for (const QString& e : elementos)
        texto += QStringLiteral(" When '") + e.section(QLatin1Char(':'), 0, 0) + QStringLiteral("' Then '") + e + QLatin1Char('\'');
    return texto + QStringLiteral(" End");
}

// Trims the code first, because one kept as char(n) arrives padded with blanks. A blank code
// clears the selection instead of searching for it.
void Pon_codigo_combo(QComboBox* combo, const QString& codigo)
{
    const QString buscado = codigo.trimmed();
    combo->setCurrentIndex(buscado.isEmpty() ? -1 : Indice_codigo(combo, buscado));
}

// Only stores the descriptions; no control exists until construye runs. padre is both the owner of
// this object and the parent used for controls that have no closer one.
Campos_forma::Campos_forma(QList<Campo_forma> campos, QWidget* padre) : QObject(padre), campos_(std::move(campos)), padre_(padre)
{
}

// --- Building ----------------------------------------------------------------------------------

QWidget* Campos_forma::crea(const Campo_forma& c, QWidget* padre)
{
    QWidget* control = nullptr;
    switch (c.tipo) {
    case Campo_forma::Combo: {
        auto* combo = new QComboBox(padre);
        combo->addItems(c.elementos);
        if (disposicion_ == Disposicion::EtiquetaArriba) {
            combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            combo->setMinimumContentsLength(18);
        }
        // Comes after the general width of 18 characters so that a field with its own width
        // overrides it.
        if (c.caracteres > 0) {
            combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            combo->setMinimumContentsLength(c.caracteres);
        }
        // The name is captured by value, since the lambda outlives the reference c. Combos and
        // line edits are connected to cambiado in this method; check boxes, dates and multi-line
        // boxes are not, so changing those does not start the rules from here.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, nombre = c.nombre()] { emit cambiado(nombre); });
        control = combo;
        break;
    }
    case Campo_forma::Casilla: {
        auto* casilla = new QCheckBox(Casilla_con_texto(c) ? c.etiqueta : QString(), padre);
        control = casilla;
        break;
    }
    case Campo_forma::Fecha: {
        auto* fecha = new Caja_fecha(padre);
        fecha->setCalendarPopup(true);
        fecha->setDisplayFormat(Formato_fecha_usuario());
        fecha->setMinimumDate(FECHA_VACIA);
        // Qt shows this text in place of the minimum date, which makes FECHA_VACIA look blank. It
        // has to be a space, because an empty text turns the feature off.
        fecha->setSpecialValueText(QStringLiteral(" "));
        fecha->setDate(FECHA_VACIA);
        control = fecha;
        break;
    }
    case Campo_forma::Multilinea: {
        auto* plano = new QPlainTextEdit(padre);
        // Tab moves on to the next field, as in every other box; it never goes into the text.
        plano->setTabChangesFocus(true);
        control = plano;
        break;
    }
    default: {
        auto* caja = new QLineEdit(padre);
        if (disposicion_ == Disposicion::EtiquetaIzquierda)
            caja->setFrame(false);
        Caja_selecciona(caja);
        // Must stay ahead of the Caja_numero calls below: Qt runs the filter installed last first,
        // and this rule is meant to see the rounded number.
        if (c.alSalir)
            new Filtro_al_salir(caja, c.alSalir);
        int largo = c.largo;
        switch (c.tipo) {
        case Campo_forma::FechaMascara:
            caja->setInputMask(QStringLiteral("99/99/9999;_"));
            // The mask already fixes the length, so zero skips setMaxLength below.
            largo = 0;
            break;
        case Campo_forma::Numero: {
            caja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Adds room for the decimal point, the decimals and the sign to the whole digits:
            // largo 8 with 2 decimals and negatives allowed gives 8 + 3 + 1 = 12 characters.
            largo = c.largo + (c.decimales > 0 ? c.decimales + 1 : 0) + (c.negativos ? 1 : 0);
            ReglaNumero regla;
            regla.decimales = c.decimales;
            regla.permiteMenos = c.negativos;
            regla.esPorcentaje = c.porcentaje;
            regla.maximo = c.maximo;
            regla.miles = c.miles;
            Caja_numero(caja, regla);
            break;
        }
        case Campo_forma::Codigo:
            if (c.soloDigitos) {
                ReglaNumero regla;
                regla.esLong = true;
                Caja_numero(caja, regla);
            } else {
                Caja_mayusculas(caja);
            }
            break;
        case Campo_forma::Contrasena: {
            caja->setEchoMode(QLineEdit::Password);
            QFont negrita = caja->font();
            negrita.setBold(true);
            caja->setFont(negrita);
            if (largo <= 0)
                largo = 255;
            break;
        }
        case Campo_forma::Login:
            new Filtro_login(caja);
            break;
        default:
            // A number rule of the field's own takes precedence over upper case. Fields edited as
            // Llave are put in upper case even when mayusculas is not set.
            if (c.regla) {
                Caja_numero(caja, *c.regla);
                caja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            } else if (c.mayusculas || c.edicion == Edicion::Llave) {
                Caja_mayusculas(caja);
            }
            break;
        }
        if (largo > 0)
            caja->setMaxLength(largo);
        // The width follows the length only between 2 and 10 letters W, plus 12 pixels: a field of
        // 40 characters is drawn as wide as one of 10 and scrolls inside.
        if (disposicion_ == Disposicion::EtiquetaArriba && c.tipo != Campo_forma::Contrasena)
            caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(QLatin1Char('W')) * qBound(2, largo, 10) + 12);
        caja->setReadOnly(c.soloLectura);
        // The description is looked up before cambiado goes out, so whoever listens to the signal
        // already finds the description of the new code.
        connect(caja, &QLineEdit::textChanged, this, [this, nombre = c.nombre(), codigo = c.tipo == Campo_forma::Codigo] {
            if (codigo)
                describe(nombre);
            emit cambiado(nombre);
        });
        control = caja;
        break;
    }
    }
    control->setObjectName(c.nombre());
    if (c.libre)
        Libre_al_bloquear(control);
    return control;
}

// Returns the page with that title, creating it on first use; the tab widget itself appears with
// the first page, in a new row across both columns of the form. The page layout is fixed: item 0
// is the top row and item 1 holds the two column grids. destino and construye reach them by
// position with static casts, so items may be added after these two but not before or between
// them.
QWidget* Campos_forma::creaPagina(QGridLayout* capa, const QString& titulo)
{
    if (!pestanas_) {
        pestanas_ = new QTabWidget(capa->parentWidget());
        capa->addWidget(pestanas_, capa->rowCount(), 0, 1, 2);
        // rowCount already includes the row just added, so the last index is the tabs' own row,
        // which takes the spare height.
        capa->setRowStretch(capa->rowCount() - 1, 1);
    }
    QWidget* pagina = paginas_.value(titulo);
    if (!pagina) {
        // A page: a row of fields across the top, then a left and a right column.
        pagina = new QWidget;
        auto* capaPagina = new QVBoxLayout(pagina);
        capaPagina->addLayout(new QHBoxLayout);
        auto* columnas = new QHBoxLayout;
        for (int i = 0; i < 2; ++i) {
            auto* columna = new QGridLayout;
            columna->setColumnStretch(1, 1);
            columnas->addLayout(columna, 1);
        }
        capaPagina->addLayout(columnas, 1);
        pestanas_->addTab(pagina, titulo);
        paginas_.insert(titulo, pagina);
    }
    return pagina;
}

// Adds a control to a page below the columns of fields. When the tab has no page with such a
// layout the control is returned without being placed, and the caller still has to lay it out.
QWidget* Campos_forma::agrega(const QString& pestana, QWidget* control, int estira, const QString& titulo)
{
    auto* capa = qobject_cast<QVBoxLayout*>(pagina(pestana) ? pagina(pestana)->layout() : nullptr);
    if (!capa)
        return control;
    if (!titulo.isEmpty()) {
        auto* etiqueta = new QLabel(titulo, pagina(pestana));
        etiqueta->setObjectName(QStringLiteral("lbl") + control->objectName());
        capa->addWidget(etiqueta);
    }
    capa->addWidget(control, estira);
    return control;
}

Grid* Campos_forma::agregaGrid(const QString& pestana, const QString& nombre, const QString& titulo)
{
    auto* grid = new Grid(pagina(pestana) ? pagina(pestana) : padre_);
    // Named before agrega is called, because agrega derives the name of the caption label from it.
    grid->setObjectName(nombre);
    agrega(pestana, grid, 1, titulo);
    return grid;
}

// Places several grids side by side in one row, each under its title, and returns them in the
// order of the list. A single grid goes through agregaGrid, which gives it the stretch of the
// page.
QList<Grid*> Campos_forma::agregaGrids(const QString& pestana, const QList<QPair<QString, QString>>& grids)
{
    if (grids.size() == 1)
        return {agregaGrid(pestana, grids.first().first, grids.first().second)};
    auto* fila = new QWidget(pagina(pestana) ? pagina(pestana) : padre_);
    auto* capaFila = new QHBoxLayout(fila);
    capaFila->setContentsMargins(0, 0, 0, 0);
    QList<Grid*> hechos;
    for (const auto& [nombre, titulo] : grids) {
        auto* columna = new QVBoxLayout;
        auto* etiqueta = new QLabel(titulo, fila);
        etiqueta->setObjectName(QStringLiteral("lbl") + nombre);
        hechos << new Grid(fila);
        hechos.last()->setObjectName(nombre);
        columna->addWidget(etiqueta);
        columna->addWidget(hechos.last());
        capaFila->addLayout(columna);
    }
    agrega(pestana, fila);
    return hechos;
}

// Finds the grid for a field and sets dueno to the widget that must be its parent. The first field
// of a group decides where the group stands; the later ones join it there, whatever tab or side
// they name.
QGridLayout* Campos_forma::destino(const Campo_forma& c, QGridLayout* capa, QWidget** dueno)
{
    // The grid that takes the field: the form's, a column of its tab, or its group inside either.
    if (!c.grupo.isEmpty() && capasGrupo_.contains(c.grupo)) {
        *dueno = grupos_.value(c.grupo);
        return capasGrupo_.value(c.grupo);
    }
    QGridLayout* base = capa;
    *dueno = capa->parentWidget();
    if (!c.pestana.isEmpty()) {
        QWidget* pagina = creaPagina(capa, c.pestana);
        auto* capaPagina = static_cast<QVBoxLayout*>(pagina->layout());
        // Side 2 is the row across the top of the page. Each field or group placed there gets a
        // small grid of its own, to the right of the previous one.
        if (c.lado == 2) {
            base = new QGridLayout;
            base->setColumnStretch(1, 1);
            static_cast<QHBoxLayout*>(capaPagina->itemAt(0)->layout())->addLayout(base, 1);
        } else {
            // Sides 0 and 1 are the left and right columns; other values are brought to the nearer
            // of the two.
            base = static_cast<QGridLayout*>(capaPagina->itemAt(1)->layout()->itemAt(qBound(0, c.lado, 1))->layout());
        }
        *dueno = pagina;
    }
    if (c.grupo.isEmpty())
        return base;
    auto* grupo = new QGroupBox(c.tituloGrupo, *dueno);
    grupo->setObjectName(c.grupo);
    auto* capaGrupo = new QGridLayout(grupo);
    capaGrupo->setColumnStretch(1, 1);
    base->addWidget(grupo, base->rowCount(), 0, 1, 2);
    grupos_.insert(c.grupo, grupo);
    capasGrupo_.insert(c.grupo, capaGrupo);
    *dueno = grupo;
    return capaGrupo;
}

// Creates and places the controls in the order of the field list, then fills the combos, and only
// then connects the signals between fields. The later steps need the maps filled by the loop.
void Campos_forma::construye(QGridLayout* capa, Disposicion disposicion)
{
    disposicion_ = disposicion;
    // Creating the listed pages first fixes the order of the tabs; a page not listed is added when
    // its first field appears.
    for (const QString& titulo : std::as_const(ordenPestanas_))
        creaPagina(capa, titulo);
    const bool izquierda = disposicion == Disposicion::EtiquetaIzquierda;
    QString anterior;
    for (const Campo_forma& c : std::as_const(campos_)) {
        if (c.soloLista)
            continue;
        // Several fields can be chained, because each one is recorded under the same line as its
        // predecessor. Without a previous line the field falls through and gets a row of its own.
        if (c.alLado && lineas_.contains(anterior)) {
            // Beside the previous field's control, without a caption of its own.
            QHBoxLayout* linea = lineas_.value(anterior);
            QWidget* control = crea(c, linea->parentWidget() ? linea->parentWidget() : padre_);
            controles_.insert(c.nombre(), control);
            // A stretch at the end has to stay last, or the new control would be pushed to the far
            // edge. With a control and a stretch in the line, the count is 2 and the new control
            // goes in at 1.
            const bool estirada = linea->count() > 0 && linea->itemAt(linea->count() - 1)->spacerItem();
            linea->insertWidget(estirada ? linea->count() - 1 : linea->count(), control);
            lineas_.insert(c.nombre(), linea);
            anterior = c.nombre();
            continue;
        }
        QWidget* padre = nullptr;
        QGridLayout* destino = this->destino(c, capa, &padre);
        QWidget* control = crea(c, padre);
        controles_.insert(c.nombre(), control);
        anterior = c.nombre();
        const int fila = destino->rowCount();

        // The caption (with its help and list icons), then the control and what stands beside it.
        QLabel* etiqueta = nullptr;
        QLabel* icono = nullptr;
        QLabel* descripcion = nullptr;
        // A code field also gets a label for the description found by describe and an icon that
        // opens its list.
        if (c.tipo == Campo_forma::Codigo) {
            descripcion = new QLabel(padre);
            descripcion->setObjectName(c.descripcion.isEmpty() ? QStringLiteral("des") + c.columna : c.descripcion);
            descripcion->setFrameShape(QFrame::StyledPanel);
            descripcion->setMinimumWidth(100);
            descripciones_.insert(c.nombre(), descripcion);
            icono = Icono_lista(padre);
        }
        if (!Casilla_con_texto(c)) {
            etiqueta = Etiqueta(c, padre, izquierda);
            etiqueta->setBuddy(control);
        }
        auto* linea = new QHBoxLayout;
        // The box takes the whole width only when its caption is on the left and no description
        // stands beside it; otherwise the description or a stretch takes the spare room.
        linea->addWidget(control, qobject_cast<QLineEdit*>(control) && !descripcion && izquierda ? 1 : 0);
        if (descripcion)
            linea->addWidget(descripcion, 1);
        else if (!izquierda && !qobject_cast<QComboBox*>(control))
            linea->addStretch(1);
        if (qobject_cast<QComboBox*>(control) && !izquierda)
            linea->setStretch(0, 1);
        lineas_.insert(c.nombre(), linea);
        if (!etiqueta) {
            destino->addLayout(linea, fila, 0, 1, 2);
        } else {
            auto* titulo = new QHBoxLayout;
            titulo->setSpacing(4);
            titulo->addWidget(etiqueta);
            titulos_.insert(c.nombre(), titulo);
            etiquetas_.insert(c.nombre(), etiqueta);
            if (!c.ayuda.isEmpty())
                titulo->addWidget(Icono_ayuda(c.ayuda, padre));
            if (icono)
                titulo->addWidget(icono);
            if (izquierda) {
                destino->addLayout(titulo, fila, 0);
                destino->addLayout(linea, fila, 1);
            } else {
                // A caption above takes two rows, fila and fila + 1. The next field asks rowCount
                // again and so starts below both.
                titulo->addStretch(1);
                destino->addLayout(titulo, fila, 0, 1, 2);
                destino->addLayout(linea, fila + 1, 0, 1, 2);
            }
        }
        if (c.tipo == Campo_forma::Codigo) {
            const QString nombre = c.nombre();
            // Links the box, its description, its icon and, if listaEtiqueta is set, its caption
            // to the list of the field. The name is copied because c does not outlive the loop.
            Caja_lista(static_cast<QLineEdit*>(control), {c.listaEtiqueta ? etiqueta : nullptr, descripcion, icono},
                       [this, nombre] { abreLista(nombre); });
        }
    }
    // Runs before the connection below, so the combo changes it causes do not start lookups of
    // descriptions.
    llenaElementos();
    // Descriptions that take other fields follow them.
    connect(this, &Campos_forma::cambiado, this, [this](const QString& nombre) {
        // describe only sets a label and emits no cambiado, so this cannot loop.
        for (const Campo_forma& c : std::as_const(campos_))
            if (c.consultaCon.contains(nombre))
                describe(c.nombre());
    });
    // Fields shown only while their tab is in front.
    if (pestanas_) {
        connect(pestanas_, &QTabWidget::currentChanged, this, &Campos_forma::alFrente);
        // currentChanged tells only of later changes, so the tab that is in front now is applied
        // by hand.
        alFrente(pestanas_->currentIndex());
    }
    // Tab pages keep their fields at the top.
    for (QWidget* pagina : std::as_const(paginas_)) {
        auto* columnas = static_cast<QHBoxLayout*>(pagina->layout()->itemAt(1)->layout());
        for (int i = 0; i < 2; ++i) {
            auto* columna = static_cast<QGridLayout*>(columnas->itemAt(i)->layout());
            // The index rowCount() is the first row not in use; its stretch takes the spare height
            // and holds the fields at the top. It adds no item, so count() below still tells
            // whether the column has fields.
            columna->setRowStretch(columna->rowCount(), 1);
            // A tab with one column of fields gives it the whole width.
            if (columna->count() == 0)
                columnas->setStretch(i, 0);
        }
        // A tab without fields leaves its whole room to what the form adds to it.
        if (columnas->isEmpty())
            static_cast<QVBoxLayout*>(pagina->layout())->setStretch(1, 0);
    }
    capa->setColumnStretch(1, 1);
}

// Refills the combos whose elements come from a query, with the company as the only parameter and
// the first result column as the element. A query that fails leaves the combo empty.
void Campos_forma::llenaElementos()
{
    for (const Campo_forma& c : std::as_const(campos_)) {
        auto* combo = qobject_cast<QComboBox*>(control(c.nombre()));
        if (!combo || c.consultaElementos.isEmpty())
            continue;
        combo->clear();
        Resultado rs;
        if (Sentencia_ligada{c.consultaElementos, {servicios().ID_EMPRESA()}, &rs}.ejecuta())
            for (; !rs.eof(); rs.siguiente())
                combo->addItem(rs.texto(1));
        // Qt selects the first element added to an empty combo, so the selection is cleared again.
        combo->setCurrentIndex(-1);
        // The box is kept to caracteres characters, so the drop-down list is widened to show its
        // longest element whole.
        if (c.caracteres > 0)
            combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0));
    }
}

void Campos_forma::alFrente(int indice)
{
    for (const Campo_forma& c : std::as_const(campos_))
        if (c.soloAlFrente)
            if (QWidget* w = control(c.nombre()))
                w->setEnabled(indicePestana(c) == indice);
}

QHBoxLayout* Campos_forma::linea(const QString& nombre) const
{
    return lineas_.value(nombre);
}

// --- Lookups -----------------------------------------------------------------------------------

const Campo_forma* Campos_forma::campo(const QString& nombre) const
{
    // The pointer goes into campos_ itself, so it holds only while that list is not changed.
    // Callers test for null, which is the answer for an unknown name.
    for (const Campo_forma& c : campos_)
        if (c.nombre() == nombre)
            return &c;
    return nullptr;
}

QWidget* Campos_forma::control(const QString& nombre) const
{
    return controles_.value(nombre);
}

QLabel* Campos_forma::descripcion(const QString& nombre) const
{
    return descripciones_.value(nombre);
}

QList<QWidget*> Campos_forma::controles() const
{
    QList<QWidget*> lista;
    // Goes through campos_ rather than the map so that the controls come in the order of the field
    // list. List-only fields have no control and are passed over.
    for (const Campo_forma& c : campos_)
        if (QWidget* w = controles_.value(c.nombre()))
            lista << w;
    return lista;
}

// Finds the tab by its visible text. A field without a tab answers 0, the same as a field of the
// first tab.
int Campos_forma::indicePestana(const Campo_forma& campo) const
{
    if (!pestanas_ || campo.pestana.isEmpty())
        return 0;
    for (int i = 0; i < pestanas_->count(); ++i)
        if (pestanas_->tabText(i) == campo.pestana)
            return i;
    return 0;
}

// Needs construye to have run, since a field without a control is passed over silently. The
// caption is optional and is looked up by the same name.
void Campos_forma::ponEnlace(const QString& nombre, const QString& ayuda, std::function<void()> accion)
{
    QWidget* caja = control(nombre);
    if (!caja)
        return;
    QLabel* etiqueta = this->etiqueta(nombre);
    for (QWidget* w : {caja, static_cast<QWidget*>(etiqueta)})
        if (w) {
            w->setCursor(Qt::PointingHandCursor);
            w->setToolTip(ayuda);
        }
    caja->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    new Filtro_enlace(caja, etiqueta, std::move(accion));
}

void Campos_forma::ponGuardia(const QString& nombre, std::function<bool()> guardia)
{
    // The guard is kept as well as installed: the filter covers the keyboard, while abreLista sets
    // the text directly and has to ask by itself. It is stored here before the move below empties
    // the parameter.
    guardias_.insert(nombre, guardia);
    if (auto* caja = qobject_cast<QLineEdit*>(control(nombre)))
        new Filtro_guardia(caja, std::move(guardia));
}

// Gives the focus to the first usable field of a tab. A control on a hidden page is not visible,
// so the tab must be brought to the front first; false means that no field could take the focus.
bool Campos_forma::enfocaPestana(int indice)
{
    for (const Campo_forma& c : std::as_const(campos_))
        if (QWidget* w = control(c.nombre()); w && indicePestana(c) == indice && w->isVisible() && w->isEnabled()) {
            w->setFocus();
            return true;
        }
    return false;
}

// --- Values ------------------------------------------------------------------------------------

QString Campos_forma::texto(const QString& nombre) const
{
    QWidget* w = control(nombre);
    if (auto* caja = qobject_cast<QLineEdit*>(w)) {
        // A masked date with nothing typed is empty.
        if (!caja->inputMask().isEmpty() && !caja->hasAcceptableInput() && caja->text().remove(QLatin1Char('/')).trimmed().isEmpty())
            return QString();
        // A date that is only partly typed comes back as it stands, so it is not taken for an
        // empty one.
        return caja->text();
    }
    if (auto* fecha = qobject_cast<QDateEdit*>(w))
        return fecha->date() == FECHA_VACIA ? QString() : fecha->date().toString(Formato_fecha_usuario());
    if (auto* casilla = qobject_cast<QCheckBox*>(w)) {
        const Campo_forma* c = campo(nombre);
        return casilla->isChecked() ? c->casillaSi : c->casillaNo;
    }
    return Texto_control(w);
}

// Takes a text as the user would see it, with dates in the user's pattern. Values read from the
// database go through ponValor, which converts them first.
void Campos_forma::ponTexto(const QString& nombre, const QString& valor)
{
    QWidget* w = control(nombre);
    if (auto* caja = qobject_cast<QLineEdit*>(w)) {
        caja->setText(valor);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        Busca_combo(combo, valor, true);
    } else if (auto* fecha = qobject_cast<QDateEdit*>(w)) {
        const QDate leida = QDate::fromString(valor.left(10), Formato_fecha_usuario());
        // A date that cannot be read in the user's pattern leaves the box blank.
        fecha->setDate(leida.isValid() ? leida : FECHA_VACIA);
    } else if (auto* plano = qobject_cast<QPlainTextEdit*>(w)) {
        plano->setPlainText(valor);
    } else if (auto* casilla = qobject_cast<QCheckBox*>(w)) {
        casilla->setChecked(valor == campo(nombre)->casillaSi || valor == QLatin1String("1"));
    }
}

// Converts a database value into the form its control shows. Numbers are rounded to the field's
// decimals, dates are read as ISO, combos are set by code and check boxes by their checked value.
void Campos_forma::ponValor(const QString& nombre, const QString& valor)
{
    const Campo_forma* c = campo(nombre);
    QWidget* w = control(nombre);
    if (!c || !w)
        return;
    switch (c->tipo) {
    case Campo_forma::Numero:
        // An empty number stays empty instead of becoming zero.
        ponTexto(nombre, valor.isEmpty() ? valor : Redondea_decimal(valor, qMax(c->decimales, 0)));
        return;
    case Campo_forma::Fecha:
    case Campo_forma::FechaMascara: {
        // Only the first ten characters count, which drops the time: 2024-03-05 10:20:00 is read
        // as 2024-03-05 and shown in the user's pattern.
        const QDate fecha = QDate::fromString(valor.left(10), Qt::ISODate);
        ponTexto(nombre, fecha.isValid() ? fecha.toString(Formato_fecha_usuario()) : QString());
        return;
    }
    case Campo_forma::Combo:
        Pon_codigo_combo(static_cast<QComboBox*>(w), valor);
        ponBlanco(*c);
        return;
    case Campo_forma::Casilla:
        static_cast<QCheckBox*>(w)->setChecked(valor == c->casillaSi || valor == QLatin1String("t")
                                               || (valor == QLatin1String("1") && c->casillaSi == QLatin1String("1")));
        return;
    default:
        ponTexto(nombre, valor);
        return;
    }
}

// Returns what should be stored for a field: the code of a combo rather than its text, logins in
// lower case without outer blanks, and codes and numbers trimmed.
QString Campos_forma::valor(const QString& nombre) const
{
    const Campo_forma* c = campo(nombre);
    QWidget* w = control(nombre);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // A combo with nothing selected has no code, unless it is editable; then Codigo_combo is
        // still asked, as the user may have typed one.
        const QString codigo = combo->currentIndex() < 0 && !combo->isEditable() ? QString() : Codigo_combo(combo);
        // An empty choice is stored as enBlanco when the field has one; ponBlanco is the
        // counterpart that shows it.
        return c && !c->enBlanco.isEmpty() && codigo.trimmed().isEmpty() ? c->enBlanco : codigo;
    }
    if (c && c->tipo == Campo_forma::Login)
        return texto(nombre).trimmed().toLower();
    if (c && (c->tipo == Campo_forma::Codigo || c->tipo == Campo_forma::Numero))
        return texto(nombre).trimmed();
    return texto(nombre);
}

// Gives the value typed for a bound parameter, by the type of the field and not by the look of its
// text. literal starts from this result too, so both ways of writing a field agree.
QVariant Campos_forma::dato(const Campo_forma& c) const
{
    const QString v = valor(c.nombre());
    switch (c.tipo) {
    case Campo_forma::Numero:
        return Numero_valor(v);
    case Campo_forma::Fecha:
    case Campo_forma::FechaMascara:
        // Only a date field's text is read as a date: "Av. 5/6/7" stays a text.
        return Fecha_valor(v);
    case Campo_forma::Codigo:
        return c.soloDigitos ? Numero_valor(v) : Texto_valor(v);
    default:
        return Texto_valor(v);
    }
}

QString Campos_forma::literal(const Campo_forma& c) const
{
    const QVariant v = dato(c);
    if (v.isNull())
        return QStringLiteral("Null");
    // Written with the month first, whatever the user's own pattern is: 5 March 2024 gives
    // '03/05/2024'.
    if (v.metaType() == QMetaType::fromType<QDate>())
        return QLatin1Char('\'') + v.toDate().toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('\'');
    // Numbers go out without quotes. A check box depends on its value: "1" is written as 1, but
    // "S" becomes a quoted text.
    const bool numero = c.tipo == Campo_forma::Numero || (c.tipo == Campo_forma::Codigo && c.soloDigitos)
        || (c.tipo == Campo_forma::Casilla && Es_numero_entero(v.toString()));
    return numero ? v.toString() : Texto_SQL(v.toString());
}

// Returns the fields to their starting values. A null tabla takes them all; any other value limits
// the work to the fields of that table. A field's own initial value comes before the general zero
// or blank.
void Campos_forma::limpia(bool numerosEnCero, const QString& tabla)
{
    for (const Campo_forma& c : std::as_const(campos_)) {
        if (!control(c.nombre()) || (!tabla.isNull() && c.tabla != tabla))
            continue;
        if (!c.inicial.isEmpty())
            ponValor(c.nombre(), c.inicial);
        else if (c.tipo == Campo_forma::Numero && numerosEnCero)
            ponTexto(c.nombre(), Redondea_decimal(QStringLiteral("0"), c.decimales));
        else if (c.tipo == Campo_forma::Combo) {
            static_cast<QComboBox*>(control(c.nombre()))->setCurrentIndex(-1);
            ponBlanco(c);
        }
        else if (c.tipo == Campo_forma::Casilla)
            static_cast<QCheckBox*>(control(c.nombre()))->setChecked(false);
        else
            ponTexto(c.nombre(), QString());
    }
    aplicaReglas();
}

// Enables each control for the mode of the form. A Llave field can be typed only while adding, a
// Modificar field only while modifying, and a Normal field in both.
void Campos_forma::habilita(int modo)
{
    for (const Campo_forma& c : std::as_const(campos_)) {
        QWidget* w = control(c.nombre());
        if (!w)
            continue;
        bool habilitado = false;
        switch (c.soloLectura ? Edicion::Nunca : c.edicion) {
        case Edicion::Normal:
            habilitado = modo == MODO_AGREGAR || modo == MODO_MODIFICAR;
            break;
        case Edicion::Llave:
            habilitado = modo == MODO_AGREGAR;
            break;
        case Edicion::Modificar:
            habilitado = modo == MODO_MODIFICAR;
            break;
        case Edicion::Nunca:
            break;
        case Edicion::Siempre:
            habilitado = true;
            break;
        }
        // A field tied to its tab needs both the mode and its tab in front.
        if (c.soloAlFrente && pestanas_)
            habilitado = habilitado && indicePestana(c) == pestanas_->currentIndex();
        w->setEnabled(habilitado);
    }
    // The rules come last so that they can still change what the mode has just enabled.
    aplicaReglas();
}

// Checks the fields in order and stops at the first that fails, leaving the focus on it, so the
// user sees one message at a time. Deleting needs no checks, since nothing typed is stored.
bool Campos_forma::valida(int modo)
{
    if (modo == MODO_ELIMINAR)
        return true;
    // The box being typed in has not been left yet: its rule applies now.
    for (const Campo_forma& c : std::as_const(campos_))
        if (auto* caja = qobject_cast<QLineEdit*>(control(c.nombre())); caja && c.alSalir && QApplication::focusWidget() == caja)
            caja->setText(c.alSalir(caja->text()));
    for (const Campo_forma& c : std::as_const(campos_)) {
        QWidget* w = control(c.nombre());
        if (!w)
            continue;
        if (c.requerido) {
            QString mensaje = c.mensajeCero;
            // Valida_requerido answers true when something is wrong, the opposite of this method.
            if (Valida_requerido(w, pestanas_, indicePestana(c), c.noCero, mensaje, c.validaLista))
                return false;
        }
        // The description doubles as the test of existence: describe leaves it blank when the
        // lookup finds nothing. A code typed without a description is therefore refused, while an
        // empty code passes here.
        if (!c.mensajeNoExiste.isEmpty() && !valor(c.nombre()).isEmpty()
            && descripcion(c.nombre()) && descripcion(c.nombre())->text().isEmpty()) {
            // The tab comes forward before setFocus, because a control on a hidden page cannot
            // show the focus.
            if (pestanas_ && !c.pestana.isEmpty())
                pestanas_->setCurrentIndex(indicePestana(c));
            Mensaje_error(c.mensajeNoExiste);
            w->setFocus();
            return false;
        }
        if (!c.maximo.isEmpty()) {
            const QString mensaje = Excede_limite(valor(c.nombre()), ReglaNumero{.maximo = c.maximo});
            if (!mensaje.isEmpty()) {
                if (pestanas_ && !c.pestana.isEmpty())
                    pestanas_->setCurrentIndex(indicePestana(c));
                Mensaje_error(mensaje);
                w->setFocus();
                return false;
            }
        }
    }
    return true;
}

// --- Reading -----------------------------------------------------------------------------------

QList<const Campo_forma*> Campos_forma::leidos(const QString& tablaCampos, const QStringList& solo) const
{
    // The one place that decides which fields are read and in what order. columnas and muestra
    // both use it, and they match only because of that. Passwords are left out, so they are not
    // read back into the form.
    QList<const Campo_forma*> lista;
    for (const Campo_forma& c : campos_)
        if (!c.soloLista && c.seLee && c.tipo != Campo_forma::Contrasena && control(c.nombre()) && c.tabla == tablaCampos
            && (solo.isEmpty() || solo.contains(c.nombre())) && Es_identificador(c.columna))
            lista << &c;
    return lista;
}

QStringList Campos_forma::columnas(const QString& tablaCampos, const QStringList& solo) const
{
    QStringList lista;
    for (const Campo_forma* c : leidos(tablaCampos, solo))
        lista << c->columna;
    return lista;
}

// Matches values to fields by position: column desde + i belongs to field i. The row must have
// been selected with columnas for the same tablaCampos and solo; with desde 3 the first field
// takes column 3 and the second column 4.
void Campos_forma::muestra(const Resultado& rs, int desde, const QString& tablaCampos, const QStringList& solo)
{
    const QList<const Campo_forma*> campos = leidos(tablaCampos, solo);
    for (int i = 0; i < campos.size(); ++i) {
        const int columna = desde + i;
        QString valor = rs.esNulo(columna) ? QString() : rs.texto(columna);
        // PostgreSQL pads char(n) to its full length, so "AB" in a char(5) arrives with three
        // blanks. Other types keep their trailing blanks.
        if (rs.tipo(columna) == TIPO_BPCHAR)
            while (valor.endsWith(QLatin1Char(' ')))
                valor.chop(1);
        // Turns the server's t and f into 1 and 0. A null boolean is already an empty text here
        // and becomes 0 as well.
        if (rs.tipo(columna) == TIPO_BOOL)
            valor = valor == QLatin1String("t") ? QStringLiteral("1") : QStringLiteral("0");
        ponValor(campos.at(i)->nombre(), valor);
    }
    aplicaReglas();
}

// Reads one row by its key and shows it. A table name that is not an identifier, or no columns to
// read, gives SinFila, while a wrong key column gives Error; in both cases the controls are left
// untouched.
Campos_forma::Lectura Campos_forma::lee(const QString& tabla, const QList<QPair<QString, QVariant>>& llave,
                                        const QString& tablaCampos, const QStringList& solo)
{
    const QStringList columnas = this->columnas(tablaCampos, solo);
    if (columnas.isEmpty() || !Es_identificador(tabla))
        return Lectura::SinFila;
    Condicion condicion;
    for (const auto& [columna, valor] : llave) {
        // Column names become part of the SQL text and only the values are bound, so each name has
        // to be a plain identifier.
        if (!Es_identificador(columna))
            return Lectura::Error;
        condicion = condicion.y(Condicion::igual(columna, valor));
    }
    Sentencia_ligada s;
    s.agrega(QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabla);
    if (!condicion.vacia())
        s.agrega(QStringLiteral(" WHERE ") + s.condicion(condicion));
    Resultado rs;
    // The :: picks the global Lectura of the statement, which has the same name as this class's
    // own result type and is translated into it here.
    switch (s.lee(rs)) {
    case ::Lectura::Error: return Lectura::Error;
    case ::Lectura::SinFilas: return Lectura::SinFila;
    case ::Lectura::Filas: break;
    }
    muestra(rs, 1, tablaCampos, solo);
    return Lectura::Leida;
}

// --- Code boxes --------------------------------------------------------------------------------

void Campos_forma::describe(const QString& nombre)
{
    const Campo_forma* c = campo(nombre);
    QLabel* etiqueta = descripcion(nombre);
    if (!c || !etiqueta)
        return;
    const QString codigo = texto(nombre).trimmed();
    QString texto;
    // The order is fixed by the query: $1 is the code, $2 the company and $3 onwards the fields of
    // consultaCon. The company is also added when only consultaCon is set, so that those fields
    // still begin at $3.
    QList<QVariant> valores{codigo};
    if (c->consulta.contains(QLatin1String("$2")) || !c->consultaCon.isEmpty())
        valores << servicios().ID_EMPRESA();
    for (const QString& otro : c->consultaCon)
        valores << (valor(otro).isEmpty() ? QVariant() : QVariant(valor(otro)));
    // A field of consultaCon that is still empty was added as a null value, and one null is enough
    // to skip the query. The description then stays blank until cambiado reports that field
    // filled.
    if (!codigo.isEmpty() && !c->consulta.isEmpty() && !valores.contains(QVariant())) {
        Resultado rs;
        if (Sentencia_ligada{c->consulta, valores, &rs}.ejecuta() && rs.filas() > 0 && !rs.esNulo(1))
            texto = rs.texto(1);
    }
    // Also set when nothing was found or asked, so the description of an earlier code does not
    // remain beside the new one.
    etiqueta->setText(texto);
}

// Opens the list of a code field and takes the choice from the value stack. The list leaves there,
// from the top down, whether something was chosen, the values to discard, and the code.
void Campos_forma::abreLista(const QString& nombre)
{
    const Campo_forma* c = campo(nombre);
    auto* caja = qobject_cast<QLineEdit*>(control(nombre));
    if (!c || !caja || !caja->isEnabled() || Solo_lectura(caja) || !c->lista)
        return;
    c->lista();
    if (!Saca_valor().toBool())
        return;
    // With descarta 2, two values are taken off and dropped, and the third is the code.
    for (int i = 0; i < c->descarta; ++i)
        Saca_valor();
    // Codes kept as char(n) come back blank-padded.
    const QString codigo = Texto_de(Saca_valor()).trimmed();
    // The guard is asked only after the values have been taken, so a refusal leaves none of them
    // on the stack. Setting the text also looks up the new description, through textChanged.
    if (!guardias_.contains(nombre) || guardias_.value(nombre)())
        caja->setText(codigo);
}

// --- Rules and blanks --------------------------------------------------------------------------

void Campos_forma::ponReglas(const QStringList& nombres, std::function<void()> reglas)
{
    // The rules run when one of the named fields reports a change, and also at the end of limpia,
    // habilita and muestra, so they must give the same result when repeated.
    reglas_ = std::move(reglas);
    camposReglas_ = nombres;
    connect(this, &Campos_forma::cambiado, this, [this](const QString& nombre) {
        if (camposReglas_.contains(nombre))
            aplicaReglas();
    });
}

void Campos_forma::aplicaReglas()
{
    // The rules set fields themselves: what they change does not run them again.
    if (!reglas_ || aplicando_)
        return;
    // Signals from the fields arrive while reglas_ is still running, so the flag has to be set
    // around the whole call to stop them from starting it again.
    aplicando_ = true;
    reglas_();
    aplicando_ = false;
}

// Selects the element that stands for blank, but only when nothing is selected, so a code already
// shown is kept. findText gives -1 when the element is missing, which leaves the combo without a
// selection.
void Campos_forma::ponBlanco(const Campo_forma& campo)
{
    auto* combo = qobject_cast<QComboBox*>(control(campo.nombre()));
    if (combo && !campo.enBlanco.isEmpty() && combo->currentIndex() < 0)
        combo->setCurrentIndex(combo->findText(campo.enBlanco));
}

// --- Common fields -----------------------------------------------------------------------------

Campo_forma Campo_codigo(const QString& columna, int largo, int ancho)
{
    // Designated initialisers have to follow the order in which the members are declared; those
    // not named keep their defaults. A form can still change the returned description before it is
    // used.
    return {.columna = columna, .etiqueta = QStringLiteral("Código :"), .largo = largo, .requerido = true, .mayusculas = true,
            .titulo = QStringLiteral("Código"), .ancho = ancho};
}

Campo_forma Campo_descripcion(const QString& columna, const QString& titulo, int ancho)
{
    return {.columna = columna, .etiqueta = QStringLiteral("Descripción :"), .tipo = Campo_forma::Multilinea, .largo = 80,
            .requerido = true, .titulo = titulo, .ancho = ancho};
}

Campo_forma Campo_corta(const QString& columna, int ancho)
{
    // Unlike the code and the description above, requerido is not set here, so the default of
    // Campo_forma decides.
    return {.columna = columna, .etiqueta = QStringLiteral("Descripción corta :"), .largo = 20,
            .titulo = QStringLiteral("Descripción corta"), .ancho = ancho};
}
