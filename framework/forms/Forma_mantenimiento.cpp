/*
 * Builds a form from its description and carries the selected company's rows between the tables
 * and the fields. Loading lays out the fields, fills the lists, reads the rows and marks the form
 * unchanged; a refresh repeats the last three steps. Accepting validates, checks access, writes
 * the tables in one transaction and marks the form unchanged again. That mark is the baseline
 * against which Esc looks for typing not saved yet.
 */
#include "Forma_mantenimiento.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#include "Ayudas_forma.h"
#include "Catalogo_iconos.h"
#include "Manejo_SQL.h"
#include "Posicion_ventana.h"
#include "Sesion.h"
#include "Teclado.h"
#include "Valores_SQL.h"

Forma_mantenimiento::Forma_mantenimiento(const QString& nombre, Descripcion descripcion, QWidget* padre)
    : Ventana_forma(nombre, padre), descripcion_(std::move(descripcion))
{
    setAttribute(Qt::WA_DeleteOnClose);
    ponMemoria({.estado = false, .tamano = false});
    // Takes the fields from descripcion_ because the parameter was already moved from. The layout
    // waits for Al_cargar: a constructor cannot reach a member's override of Controles_propios.
    campos_ = new Campos_forma(descripcion_.campos, this);
    const BarraAceptar botones = Crea_botones_aceptar(this, descripcion_.ayudaAceptar, descripcion_.ayudaCancelar);
    Botones = botones.barra;
    Aceptar_ = botones.aceptar;
    Cancelar_ = botones.cancelar;
    connect(Aceptar_, &QAction::triggered, this, &Forma_mantenimiento::Aceptar);
    connect(Cancelar_, &QAction::triggered, this, &Forma_mantenimiento::Cancelar);
}

void Forma_mantenimiento::Al_cargar()
{
    auto* campos = new QGridLayout;
    campos_->construye(campos, Campos_forma::Disposicion::EtiquetaArriba);
    if (QTabWidget* pestanas = campos_->pestanas()) {
        pestanas->setObjectName(descripcion_.pestanas);
        // Down and Up on the tabs move between them; the tab brought to the front gives the focus
        // to its first field.
        pestanas->tabBar()->installEventFilter(this);
        // The first field in declaration order that has a control and lies on the new tab gets the
        // focus; fields declared without a tab are passed over.
        connect(pestanas, &QTabWidget::currentChanged, this, [this](int indice) {
            for (const Campo_forma& c : campos_->campos())
                if (QWidget* w = campos_->control(c.nombre()); w && !c.pestana.isEmpty() && campos_->indicePestana(c) == indice) {
                    w->setFocus();
                    return;
                }
        });
    }
    // The fields scroll in a window smaller than they need (a small screen); the buttons stay
    // in sight below them.
    auto* hoja = new QWidget;
    hoja->setObjectName(QStringLiteral("Hoja"));
    hoja->setLayout(campos);
    auto* desplazable = new QScrollArea(this);
    desplazable->setObjectName(QStringLiteral("Desplazable"));
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setWidgetResizable(true);
    desplazable->setWidget(hoja);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(Botones);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->addWidget(desplazable, 1);
    capa->addLayout(pie);
    // Runs before the sheet is measured, so the controls a member adds to it count in the designed
    // size.
    Controles_propios();
    // Designed size: the whole of the fields and the buttons.
    hoja->adjustSize();
    const QMargins margenes = capa->contentsMargins();
    const QSize barras(desplazable->verticalScrollBar()->sizeHint().width(), 0);
    // With a 600x400 sheet, a 200x30 button row, spacing 6, margins of 4 and a 16-wide scroll bar,
    // this gives 600+8+16 = 624 by 400+6+30+8 = 444. A negative spacing counts as zero.
    disenado_ = QSize(std::max(hoja->sizeHint().width(), pie->sizeHint().width()),
                      hoja->sizeHint().height() + std::max(0, capa->spacing()) + pie->sizeHint().height())
                    .grownBy(margenes) + barras;
    // The minimum covers the button row and about four lines of text, not the fields, since those
    // can scroll.
    setMinimumSize(pie->sizeHint().grownBy(margenes) + QSize(0, 4 * fontMetrics().height()));

    Prepara_botones(Botones, 24);
    Llena_listas();
    Lee();
    Marca_sin_cambios(this);
    setWindowTitle(descripcion_.titulo);
    Titulo_forma(this, QString());
    // Esc drops typing not saved yet only when the user says so.
    Instala_teclado(this, {[this] { Aceptar(); },
                           [this] {
                               if (Descarta_cambios(this))
                                   Cancelar();
                           },
                           nullptr, nullptr});
    Mnemonicos(this);
}

bool Forma_mantenimiento::eventFilter(QObject* objeto, QEvent* evento)
{
    QTabWidget* pestanas = campos_->pestanas();
    if (pestanas && objeto == pestanas->tabBar() && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (Navega_pestanas(pestanas, k->key(), k->modifiers()))
            return true;
    }
    return Ventana_forma::eventFilter(objeto, evento);
}

QSize Forma_mantenimiento::sizeHint() const
{
    // Until Al_cargar has measured the form, disenado_ is empty and the base class answers.
    return disenado_.isEmpty() ? Ventana_forma::sizeHint() : disenado_;
}

void Forma_mantenimiento::Al_descargar()
{
    Graba_posicion(this);
}

void Forma_mantenimiento::Lee()
{
    const QString empresa = servicios().ID_EMPRESA();
    for (const Tabla& t : std::as_const(descripcion_.tablas)) {
        // A company without a row, or a failed read, shows empty fields: never another company's.
        campos_->limpia(false, t.tabla);
        if (campos_->lee(t.tabla, {{t.llave, empresa}}, t.tabla) != Campos_forma::Lectura::Leida)
            campos_->limpia(false, t.tabla);
    }
}

void Forma_mantenimiento::Refresh_data()
{
    Llena_listas();
    Lee();
    Marca_sin_cambios(this);
}

void Forma_mantenimiento::Cancelar()
{
    Cierra();
}

void Forma_mantenimiento::Aceptar()
{
    // The order matters: open edits are finished first so that the checks see their values, and
    // the member's own check runs only once the field checks pass.
    if (!Termina_ediciones() || !campos_->valida(MODO_MODIFICAR) || !Valida_propios())
        return;
    if (!Acceso_al_guardar(descripcion_.acceso))
        return;
    // The first table that fails stops the rest and skips Guarda_propios. Aceptar then returns
    // before the unchanged mark, so the typing still counts as not saved.
    const bool ok = En_transaccion([this] {
        for (const Tabla& t : std::as_const(descripcion_.tablas))
            if (!Guarda_tabla(t))
                return false;
        return Guarda_propios();
    });
    if (!ok)
        return;
    // Runs only after a successful save, and before the mark, so values the hook puts in the
    // fields do not count as typing.
    Despues_de_guardar();
    Marca_sin_cambios(this);
}

bool Forma_mantenimiento::Guarda_tabla(const Tabla& tabla)
{
    // The company's row, inserted or updated on its key.
    ParametrosABC valores{{tabla.llave, Texto_valor(servicios().ID_EMPRESA())}};
    // A field is written only if it belongs to this table, is meant to be saved and has a control.
    // With fields a1 and a2 on table A and b1 on table B, saving A sends the key, a1 and a2.
    for (const Campo_forma& c : campos_->campos())
        if (c.tabla == tabla.tabla && c.seGuarda && campos_->control(c.nombre()))
            valores.append({c.columna, campos_->dato(c)});
    Sentencia_ligada s;
    s.agrega_upsert(tabla.tabla, {tabla.llave}, valores);
    return s.ejecuta();
}
