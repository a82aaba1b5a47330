/*
 * Builds the pane to the left of a document form's splitter: one combo per declared selector and
 * one box per declared state, above the list. The declarations and the widgets made from them are
 * parallel lists matched by index, which the queries, llena and guarda all rely on. The
 * constructor leaves the combos empty, so llena must run before codes are read or guarda is
 * called. User changes reach the form through the hooks in g_, while llenando_ holds back the
 * refresh during a fill.
 */
#include "Seleccion_documento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QVBoxLayout>

#include "Entrada_linea.h"
#include "ListaRegistros.h"
#include "Manejo_SQL.h"
#include "Manejo_combo.h"
#include "Resultado.h"
#include "Servicios.h"

Seleccion_documento::Seleccion_documento(const QList<Selector_documento>& selectores,
                                         const QList<Estado_documento>& estados, const QString& autorizado,
                                         bool conEstados, QSplitter* divisor, ListaRegistros* lista, Ganchos ganchos)
    : QObject(divisor), d_(selectores), estados_(estados), autorizado_(autorizado), lista_(lista), g_(std::move(ganchos))
{
    auto* izquierda = new QWidget(divisor);
    divisor->insertWidget(0, izquierda);
    auto* capaIzquierda = new QVBoxLayout(izquierda);
    capaIzquierda->setContentsMargins(0, 0, 0, 0);
    capa_ = new QFormLayout;
    for (const Selector_documento& s : std::as_const(d_)) {
        auto* combo = new QComboBox(izquierda);
        combo->setObjectName(s.nombre);
        // The selectors keep a dozen characters; a long description is cut, not the window widened.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(12);
        capa_->addRow(Etiqueta_documento(s.etiqueta, QStringLiteral("lbl") + s.nombre, izquierda), combo);
        combos_ << combo;
        // The selector is captured by copy because the lambda outlives the loop's reference. The
        // locations are passed on before the list refresh.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo, s] {
            if (s.ubicaciones)
                g_.ubicaciones(Codigo(combo));
            if (!llenando_)
                g_.cambia();
        });
    }
    // The state band: its caption's leading blanks give way to the selectors' column.
    auto* lblFILTRO = Etiqueta_documento(QStringLiteral("                 Estados"), QStringLiteral("lblFILTRO"), izquierda);
    lblFILTRO->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The limit is the width of the caption without its blanks; with right alignment it is the
    // leading blanks that get cut.
    lblFILTRO->setMaximumWidth(lblFILTRO->fontMetrics().horizontalAdvance(lblFILTRO->text().trimmed()));
    auto* filtro = new QHBoxLayout;
    for (const Estado_documento& e : std::as_const(estados_)) {
        auto* c = new QCheckBox(e.casilla, izquierda);
        c->setObjectName(e.nombre);
        c->setToolTip(e.ayuda);
        filtro->addWidget(c);
        casillas_ << c;
        // Boxes are created even when the band is hidden, so marcadas, llena and guarda work the
        // same either way.
        c->setVisible(conEstados);
    }
    filtro->addStretch(1);
    capa_->addRow(lblFILTRO, filtro);
    lblFILTRO->setVisible(conEstados);
    capaIzquierda->addLayout(capa_);
    // A narrow list puts the selectors below their captions instead of widening the window
    // (eventFilter); the list may narrow down to the selectors' own width.
    izquierda_ = izquierda;
    // Two widths are measured: captions beside the combos (the switching point) and captions above
    // them (the pane's minimum). With 240 and 150, the pane can shrink to 150 and wraps below 240.
    ancho_ = capa_->minimumSize().width();
    capa_->setRowWrapPolicy(QFormLayout::WrapAllRows);
    izquierda->setMinimumWidth(capa_->minimumSize().width());
    capa_->setRowWrapPolicy(QFormLayout::DontWrapRows);
    capaIzquierda->addWidget(lista, 1);
    izquierda->installEventFilter(this);
}

QComboBox* Seleccion_documento::selector(const QString& nombre) const
{
    for (QComboBox* c : combos_)
        if (c->objectName() == nombre)
            return c;
    return nullptr;
}

QString Seleccion_documento::codigo(const QString& nombre) const
{
    QComboBox* c = selector(nombre);
    return c ? Codigo(c) : QString();
}

QCheckBox* Seleccion_documento::casilla(const QString& letra) const
{
    for (int i = 0; i < estados_.size() && i < casillas_.size(); ++i)
        if (estados_.at(i).letra == letra)
            return casillas_.at(i);
    return nullptr;
}

QStringList Seleccion_documento::marcadas() const
{
    QStringList letras;
    for (int i = 0; i < estados_.size() && i < casillas_.size(); ++i)
        if (casillas_.at(i)->isChecked())
            letras << estados_.at(i).letra;
    return letras;
}

QString Seleccion_documento::estado_fila() const
{
    const int fila = lista_->seleccionada();
    // Row 0 or less counts as no selection. An item such as "P: Pendiente" gives "P".
    return fila > 0 ? lista_->texto(fila, g_.columnaEstado()).left(1) : QString();
}

QList<QPair<QString, QVariant>> Seleccion_documento::llave() const
{
    QList<QPair<QString, QVariant>> llave;
    // Selectors that only filter the list are skipped; the rest keep their declared order.
    for (int i = 0; i < d_.size() && i < combos_.size(); ++i)
        if (d_.at(i).llave)
            llave << qMakePair(d_.at(i).columna, QVariant(Codigo(combos_.at(i))));
    return llave;
}

void Seleccion_documento::llena()
{
    // The guard puts the earlier value back on every way out. Code listening to the boxes can ask
    // llenando() to ignore the changes made here.
    const QScopedValueRollback<bool> llenando(llenando_, true);
    for (int i = 0; i < d_.size(); ++i) {
        const Selector_documento& s = d_.at(i);
        // Llena_combo blocks the combo's signals, so the constructor's lambda does not run and the
        // locations must be passed on explicitly afterwards.
        Llena_combo(combos_.at(i), s.consulta, g_.lee(s.configuracion, s.omision ? s.omision() : QString()));
        if (s.ubicaciones)
            g_.ubicaciones(Codigo(combos_.at(i)));
    }
    for (int i = 0; i < estados_.size(); ++i)
        casillas_.at(i)->setChecked(g_.lee(estados_.at(i).clave, estados_.at(i).omision) == QLatin1String("1"));
}

// Writes the same "1" and "0" that llena compares with. Run before llena, it would overwrite every
// box's setting with "0".
void Seleccion_documento::guarda() const
{
    for (int i = 0; i < d_.size(); ++i)
        g_.guarda(d_.at(i).configuracion, Codigo(combos_.at(i)));
    for (int i = 0; i < estados_.size(); ++i)
        g_.guarda(estados_.at(i).clave, casillas_.at(i)->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

bool Seleccion_documento::eventFilter(QObject* objeto, QEvent* evento)
{
    // Switched by hand, not WrapLongRows: a height-for-width layout would let the window shrink
    // below its controls instead of scrolling.
    if (evento->type() == QEvent::Resize && objeto == izquierda_) {
        // With ancho_ at 240, a width of 239 wraps and 240 does not.
        const auto politica = izquierda_->width() < ancho_ ? QFormLayout::WrapAllRows : QFormLayout::DontWrapRows;
        if (capa_->rowWrapPolicy() != politica)
            capa_->setRowWrapPolicy(politica);
    }
    // The resize is only observed; the pane still handles it.
    return QObject::eventFilter(objeto, evento);
}

QString Codigo(const QComboBox* combo)
{
    return Codigo_combo(combo).trimmed();
}

void Llena_combo(QComboBox* combo, const QString& consulta, const QString& codigo)
{
    const QSignalBlocker bloqueo(combo);
    combo->clear();
    QList<QVariant> valores;
    if (consulta.contains(QLatin1String("$1")))
        valores << servicios().ID_EMPRESA();
    if (consulta.contains(QLatin1String("$2")))
        valores << servicios().ID_SUCURSAL();
    Resultado rs;
    // A failed or empty query leaves the combo without items.
    if (Sentencia_ligada{consulta, valores, &rs}.ejecuta() && !rs.eof())
        combo->addItems(Items_codigo(rs, true));
    const int i = Indice_codigo(combo, codigo);
    // An unknown code falls back to item 0, and an empty combo gets -1, no selection.
    combo->setCurrentIndex(i >= 0 ? i : (combo->count() > 0 ? 0 : -1));
}
