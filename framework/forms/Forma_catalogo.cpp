#include "Forma_catalogo.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Catalogo_iconos.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Literales_SQL.h"
#include "Manejo_Listas.h"
#include "Manejo_Reportes.h"
#include "Mensajes.h"
#include "Menu_busqueda.h"
#include "Permiso_usuario.h"
#include "Posicion_ventana.h"
#include "Resultado.h"
#include "Sesion.h"
#include "Teclado.h"
#include "Valores_SQL.h"

namespace {

bool Dentro_de_grid(QObject* objeto)
{
    for (QObject* o = objeto; o; o = o->parent())
        if (qobject_cast<Grid*>(o))
            return true;
    return false;
}

// The declared fields with the template's own rules: the key is edited only while adding, and the
// state combo (when the table has one) follows the fields, on the key's tab.
QList<Campo_forma> Campos_con_estado(const Forma_catalogo::Descripcion& d, const QString& activo, const QString& inactivo)
{
    QList<Campo_forma> campos = d.campos;
    if (!campos.isEmpty() && campos.first().edicion == Edicion::Normal)
        campos.first().edicion = Edicion::Llave;
    if (!d.entidad.isEmpty())
        campos << Campo_forma{.columna = QStringLiteral("ESTADO_") + d.entidad,
                              .etiqueta = QStringLiteral("Estado :"),
                              .tipo = Campo_forma::Combo,
                              .elementos = {activo, inactivo},
                              .edicion = Edicion::Modificar,
                              .pestana = campos.isEmpty() ? QString() : campos.first().pestana};
    return campos;
}

} // namespace

namespace {

Forma_registros::Marco Marco_catalogo(const Forma_catalogo::Descripcion& d)
{
    return {.titulo = d.titulo, .tabla = d.tabla, .orden = d.orden, .nulosMenores = d.nulosMenores, .proporcion = d.proporcion, .anchoMarco = d.anchoMarco,
            .soloConsulta = d.soloConsulta};
}

} // namespace

Forma_catalogo::Forma_catalogo(const QString& nombre, Descripcion descripcion, QWidget* padre)
    : Forma_registros(nombre, Marco_catalogo(descripcion), padre), descripcion_(std::move(descripcion))
{
    campos_ = new Campos_forma(Campos_con_estado(descripcion_, Estado_activo(), Estado_inactivo()), this);
    capaCampos_ = new QGridLayout;
}

Forma_catalogo::~Forma_catalogo()
{
    // The focus leaves the grids while they are destroyed, after this form's own parts are gone.
    for (Detalle_grid* d : std::as_const(detalles_))
        d->suelta();
}

// --- Design -----------------------------------------------------------------------------------

void Forma_catalogo::Botones_medio(const Agrega_boton& agrega)
{
    for (const BotonPropio& b : std::as_const(descripcion_.botones)) {
        QAction* a = agrega(b.texto, b.clave, true);
        if (!b.icono.isEmpty()) {
            QString icono = b.icono;
            Imagen_boton(a, icono);
        }
    }
    if (!descripcion_.reporte.isEmpty()) {
        agrega(QStringLiteral("Lista&do"), QStringLiteral("Listado"), true);
        Opciones->addSeparator()->setObjectName(QStringLiteral("Sep3"));
    } else if (!descripcion_.botones.isEmpty()) {
        Opciones->addSeparator()->setObjectName(QStringLiteral("Sep3"));
    }
}

void Forma_catalogo::Diseno()
{
    // One label and one control per field, on their tabs and in their groups.
    campos_->construye(capaCampos_);
    if (QTabWidget* pestanas = campos_->pestanas()) {
        pestanas->setObjectName(descripcion_.pestanas);
        if (descripcion_.focoPorPestana)
            connect(pestanas, &QTabWidget::currentChanged, this, [this](int indice) {
                if (modo() != MODO_CONSULTAR)
                    campos_->enfocaPestana(indice);
            });
    }
    estado_ = Con_estado() ? qobject_cast<QComboBox*>(campos_->control(QStringLiteral("ESTADO_") + descripcion_.entidad))
                           : nullptr;
    if (!estado_) {
        // A table without a state column keeps an empty, hidden one.
        estado_ = new QComboBox(Mantenimiento);
        estado_->setObjectName(QStringLiteral("ESTADO_") + descripcion_.entidad);
        estado_->hide();
    }
    if (auto* llave = qobject_cast<QLineEdit*>(campos_->campos().isEmpty() ? nullptr : campos_->control(campos_->campos().first().nombre()));
        llave && !descripcion_.llaveExiste.isEmpty())
        connect(llave, &QLineEdit::editingFinished, this, [this, llave] {
            const QString codigo = llave->text().trimmed();
            if (modo() != MODO_AGREGAR || codigo.isEmpty())
                return;
            Sentencia_ligada s;
            s.agrega(QStringLiteral("Select 1 From %1 Where %2 = ").arg(descripcion_.tabla, campos_->campos().first().columna)
                     + s.valor(codigo));
            if (descripcion_.deEmpresa)
                s.agrega(QStringLiteral(" And CODIGO_EMPRESA = ") + s.valor(servicios().ID_EMPRESA()));
            if (Es_identificador(descripcion_.tabla) && s.existe()) {
                Mensaje_error(descripcion_.llaveExiste.arg(codigo));
                llave->setFocus();
            }
        });
    Controles_propios(capaCampos_);

    auto* capa = new QVBoxLayout(Mantenimiento);
    capa->addLayout(capaCampos_, campos_->pestanas() ? 1 : 0);
    const int propios = int(detalles_.size());
    const QList<Detalle>& detalles = descripcion_.detalles;
    QList<Grid*> grids;
    for (int i = 0; i < detalles.size(); ++i) {
        const Detalle& d = detalles.at(i);
        if (d.pestana.isEmpty()) {
            // Below the fields; in a frame of its caption when it has one.
            QWidget* marco = Mantenimiento;
            QVBoxLayout* destino = capa;
            if (!d.titulo.isEmpty()) {
                auto* g = new QGroupBox(d.titulo, Mantenimiento);
                g->setObjectName(QStringLiteral("frm") + (d.nombre.isEmpty() ? d.tabla : d.nombre));
                capa->addWidget(g, 1);
                destino = new QVBoxLayout(g);
                marco = g;
            }
            grids << new Grid(marco);
            grids.last()->setObjectName(d.nombre.isEmpty() ? d.tabla : d.nombre);
            destino->addWidget(grids.last(), 1);
            continue;
        }
        // On its tab, with the grids declared beside it.
        QList<QPair<QString, QString>> fila{{d.nombre.isEmpty() ? d.tabla : d.nombre, d.titulo}};
        for (; i + 1 < detalles.size() && detalles.at(i + 1).alLado; ++i)
            fila << qMakePair(detalles.at(i + 1).nombre.isEmpty() ? detalles.at(i + 1).tabla : detalles.at(i + 1).nombre,
                              detalles.at(i + 1).titulo);
        grids << campos_->agregaGrids(d.pestana, fila);
    }
    for (int i = 0; i < detalles.size(); ++i) {
        const Detalle& d = detalles.at(i);
        Grid* grid = grids.at(i);
        auto* detalle = new Detalle_grid(d, grid, objectName(), this);
        detalle->encabezado = [this] { return Llave_encabezado(); };
        detalles_.insert(declarados_++, detalle);
    }
    if (descripcion_.detalles.isEmpty() && !campos_->pestanas())
        capa->addStretch(1);
    auto* pie = new QHBoxLayout;
    if (!detalles_.isEmpty() || propios > 0) {
        lblNota = Detalle_grid::Nota(Mantenimiento);
        pie->addWidget(lblNota);
    }
    pie->addStretch(1);
    pie->addWidget(Botones);
    capa->addLayout(pie);

}

void Forma_catalogo::Agrega_detalle(Detalle_grid* detalle)
{
    detalles_ << detalle;
}

// --- Load, activation, unload -----------------------------------------------------------------

bool Forma_catalogo::Permite_abrir()
{
    // Administrators only: the others are told so before the window shows, and it closes.
    return acceso() != Acceso::Administradores || Acceso_al_abrir(Acceso::Administradores, nullptr, descripcion_.mensajeAcceso);
}

void Forma_catalogo::Derechos()
{
    // Administrators were checked on opening.
    Acceso_al_abrir(acceso() == Acceso::Administradores ? Acceso::Libre : acceso(), Opciones, descripcion_.mensajeAcceso);
}

void Forma_catalogo::Descarga_propia()
{
    for (Detalle_grid* d : std::as_const(detalles_))
        d->guardaAnchos();
}

void Forma_catalogo::Cambia_Proporcion()
{
    if (descripcion_.proporcion)
        Distribuye_pantalla(this, divisor(), QStringLiteral("H"));
}

// --- Public procedures ------------------------------------------------------------------------

QString Forma_catalogo::Estado_activo() const
{
    return descripcion_.masculino ? QStringLiteral("A: Activo") : QStringLiteral("A: Activa");
}

QString Forma_catalogo::Estado_inactivo() const
{
    return descripcion_.masculino ? QStringLiteral("I: Inactivo") : QStringLiteral("I: Inactiva");
}

void Forma_catalogo::Columnas_lista()
{
    for (const Campo& c : std::as_const(descripcion_.campos)) {
        if (c.titulo.isEmpty())
            continue;
        const bool numero = c.tipo == Campo::Numero;
        Agrega_columna(c.expresion.isEmpty() ? c.columna : c.expresion, c.titulo, c.ancho, c.alineacion,
                       numero ? QStringLiteral("N") : QStringLiteral("C"), c.largo, numero ? c.decimales : 0);
    }
    if (Con_estado())
        Agrega_columna(QStringLiteral("Case ESTADO_%1 When 'A' Then '%2' Else '%3' End")
                           .arg(descripcion_.entidad, Estado_activo(), Estado_inactivo()),
                       QStringLiteral("Estado"), descripcion_.anchoEstado, 0, QStringLiteral("C"), 12, 0);
}

void Forma_catalogo::Define_propios()
{
    condicionSeleccion = Cond_seleccion();
    for (int i = 0; i < declarados_; ++i) {
        detalles_.at(i)->define();
        Listas_grid(*detalles_.at(i));
    }
}

Condicion Forma_catalogo::Cond_seleccion()
{
    if (!descripcion_.deEmpresa)
        return Condicion();
    return Condicion::igual(QStringLiteral("CODIGO_EMPRESA"), servicios().ID_EMPRESA());
}

void Forma_catalogo::Refresh_data()
{
    // A form that is registered but not shown yet loads with the current company when it is shown.
    if (!cargada() || !descripcion_.deEmpresa)
        return;
    campos_->llenaElementos();
    Refresca_propios();
    condicionSeleccion = Cond_seleccion();
    Datos_seleccion();
    Llena();
    Opciones_click(QStringLiteral("Primero"));
    if (Registros->cuenta() == 0)
        Consulta_Registro();
}

void Forma_catalogo::Rellena_lista()
{
    if (!cargada())
        return;
    condicionSeleccion = Cond_seleccion();
    if (!Columnas_propias())
        Datos_seleccion();
    Llena();
    Selecciona_item(Registros, QString(), 0, false, QStringLiteral("1"));
    Registros_ItemClick();
}

void Forma_catalogo::Aplica_modo(int modo)
{
    // Consultar shows the record read-only in its normal colours; the other modes start from the
    // fields as they were before it was locked.
    Bloquea_edicion(Mantenimiento, false);
    Mantenimiento->setEnabled(true);
    campos_->habilita(modo);
    if (modo == MODO_AGREGAR)
        estado_->setCurrentIndex(0);   // a new record is always active
    for (Detalle_grid* d : std::as_const(detalles_))
        d->bloquea(modo);
    Habilita_propios(modo);
    Bloquea_edicion(Mantenimiento, modo == MODO_CONSULTAR);
}

void Forma_catalogo::Enfoca(int modo)
{
    // The field that takes the focus: the key while adding, the first editable one after it while
    // modifying; its tab comes to the front.
    const Campo_forma* foco = nullptr;
    if (modo == MODO_MODIFICAR && descripcion_.focoPorPestana && campos_->pestanas()) {
        campos_->enfocaPestana(campos_->pestanas()->currentIndex());
        return;
    }
    if (modo == MODO_AGREGAR) {
        foco = campos_->campos().isEmpty() ? nullptr : &campos_->campos().first();
    } else if (modo == MODO_MODIFICAR) {
        for (int i = 1; i < campos_->campos().size() && !foco; ++i) {
            QWidget* w = campos_->control(campos_->campos().at(i).nombre());
            if (w && w->isEnabled())
                foco = &campos_->campos().at(i);
        }
    }
    if (foco) {
        if (campos_->pestanas() && !foco->pestana.isEmpty())
            campos_->pestanas()->setCurrentIndex(campos_->indicePestana(*foco));
        if (QWidget* w = campos_->control(foco->nombre()))
            w->setFocus();
    }
}

void Forma_catalogo::Limpiar()
{
    campos_->limpia();
    estado_->setCurrentIndex(0);
    for (int i = 0; i < declarados_; ++i)
        detalles_.at(i)->limpia();
    Limpia_propios();
}

// --- Fields ------------------------------------------------------------------------------------

QWidget* Forma_catalogo::control(const QString& columna) const
{
    if (estado_ && columna == estado_->objectName())
        return estado_;
    return campos_->control(columna);
}

QTabWidget* Forma_catalogo::pestanas() const
{
    return campos_->pestanas();
}

QString Forma_catalogo::texto(const QString& columna) const
{
    if (estado_ && columna == estado_->objectName())
        return estado_->currentText();
    return campos_->texto(columna);
}

void Forma_catalogo::ponTexto(const QString& columna, const QString& valor)
{
    campos_->ponTexto(columna, valor);
}

ParametrosABC Forma_catalogo::Parametros()
{
    ParametrosABC parametros;
    if (descripcion_.deEmpresa)
        parametros << qMakePair(QStringLiteral("CODIGO_EMPRESA"), Texto_valor(servicios().ID_EMPRESA()));
    // The fields in their order, the state last.
    for (const Campo& c : campos_->campos())
        if (!c.soloLista && c.seGuarda && campos_->control(c.nombre()))
            parametros << qMakePair(c.columna, campos_->dato(c));
    Parametros_propios(parametros);
    return parametros;
}

ParametrosABC Forma_catalogo::Llave_encabezado() const
{
    ParametrosABC llave;
    if (descripcion_.deEmpresa)
        llave << qMakePair(QStringLiteral("CODIGO_EMPRESA"), Texto_valor(servicios().ID_EMPRESA()));
    if (!campos_->campos().isEmpty())
        llave << qMakePair(campos_->campos().first().columna, campos_->dato(campos_->campos().first()));
    return llave;
}

// --- List --------------------------------------------------------------------------------------

void Forma_catalogo::Lee_registro(const QString& llave)
{
    // The record by its key, as the table holds it.
    if (campos_->campos().isEmpty())
        return;
    const Campo_forma& campoLlave = campos_->campos().first();
    QString valor = llave.trimmed();
    if (campoLlave.tipo == Campo::Numero || campoLlave.soloDigitos)
        valor.remove(QLatin1Char(','));
    QList<QPair<QString, QVariant>> condicion;
    if (descripcion_.deEmpresa)
        condicion << qMakePair(QStringLiteral("CODIGO_EMPRESA"), QVariant(servicios().ID_EMPRESA()));
    condicion << qMakePair(campoLlave.columna, QVariant(valor));
    Llave_propia(condicion);
    if (campos_->lee(descripcion_.tabla, condicion) != Campos_forma::Lectura::Leida) {
        // Gone since the list was filled: only its key is left to show.
        campos_->limpia();
        estado_->setCurrentIndex(0);
        campos_->ponTexto(campoLlave.nombre(), valor);
    }
}

void Forma_catalogo::Muestra_registro(int fila)
{
    if (fila == 0) {
        Limpiar();
        return;
    }
    Lee_registro(Registros->texto(fila, 1));
    // A record clicked while adding is the model of the new one, which is always active.
    if (modo() == MODO_AGREGAR)
        estado_->setCurrentIndex(0);
    for (int i = 0; i < declarados_; ++i)
        detalles_.at(i)->lee();
    Muestra_propios();
}

// --- Buttons -----------------------------------------------------------------------------------

void Forma_catalogo::Opcion(const QString& clave, QAction*)
{
    botonPropio(clave);
}

void Forma_catalogo::Aceptar()
{
    if (!aceptar()->isEnabled() || !Termina_ediciones())
        return;
    // The mode of the save, whatever a refresh during it (of this window too) leaves.
    const int modo = this->modo();
    if (!campos_->valida(modo) || !Valida_propios())
        return;
    if (!Acceso_al_guardar(acceso(), descripcion_.mensajeAcceso)) {
        if (acceso() == Acceso::Administradores)
            Cierra(true);
        return;
    }
    if (!Guarda())
        return;   // the error was shown; the window stays in its mode with what was typed
    // What the form shows after the save is what is stored.
    const auto guardado = qScopeGuard([this] { Marca_sin_cambios(Mantenimiento); });
    Recarga_selectores(modo);

    const QString llave = campos_->campos().isEmpty() ? QString() : campos_->campos().first().nombre();
    const bool muestraAgregado = modo == MODO_AGREGAR && descripcion_.muestraAgregado;
    if (modo == MODO_AGREGAR && !muestraAgregado) {
        Limpiar();
        if (QWidget* w = campos_->control(llave))
            w->setFocus();
    }
    if (!Columnas_propias())
        Datos_seleccion();
    Llena();
    if (modo == MODO_ELIMINAR) {
        // The deleted record is gone: the first one is shown, only consulted, so that another
        // Enter deletes nothing; each delete is chosen again with Eliminar.
        Selecciona_item(Registros, QString(), 0, false, QStringLiteral("1"));
        Consulta_Registro();
        return;
    }
    // The saved record by its whole code (a code is never matched by its beginning); after an add
    // the key is empty and no row is chosen, unless the member keeps the added record on display.
    // A list key shows "<code>: <name>": the list holds the code.
    const QString guardada = qobject_cast<QComboBox*>(campos_->control(llave)) ? campos_->valor(llave) : texto(llave);
    Selecciona_item(Registros, guardada, 0, true, QString());
    if (muestraAgregado) {
        // Still adding, with the record just saved on display as the model of the next one.
        Registros_ItemClick();
        if (QWidget* w = campos_->control(llave))
            w->setFocus();
        return;
    }
    for (int i = 0; i < declarados_; ++i)
        detalles_.at(i)->lee();
}

void Forma_catalogo::Recarga_selectores(int modo)
{
    if (descripcion_.recarga == Recarga::Ninguna)
        return;
    // The main window's refill refreshes the open forms, this one too, which may then show another
    // record: the saved record comes back.
    const QString llave = campos_->campos().isEmpty() ? QString() : texto(campos_->campos().first().nombre());
    if (descripcion_.recarga == Recarga::Empresas)
        servicios().Llena_empresas();
    else
        servicios().Llena_sucursales();
    if (modo != MODO_ELIMINAR && !campos_->campos().isEmpty() && texto(campos_->campos().first().nombre()) != llave) {
        Selecciona_item(Registros, llave, 0, true, QString());
        Registros_ItemClick();
    }
}

void Forma_catalogo::Listado()
{
    const QString formula = descripcion_.deEmpresa
        ? QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = ") + Texto_SQL(servicios().ID_EMPRESA(), false, false)
        : QString();
    Imprime_reporte(descripcion_.reporte, formula, descripcion_.tituloReporte, QStringLiteral("P"), QString(),
                    QStringLiteral("V"));
}

bool Forma_catalogo::Guarda()
{
    // Two lines with one key are refused before anything is written.
    if (modo() != MODO_ELIMINAR)
        for (int i = 0; i < declarados_; ++i)
            if (!detalles_.at(i)->revisaRepetidas())
                return false;
    return En_transaccion([this] {
        for (int i = 0; i < declarados_; ++i)
            if (!detalles_.at(i)->elimina(modo()))
                return false;
        if (!Guarda_registro())
            return false;
        for (int i = 0; i < declarados_; ++i)
            if (!detalles_.at(i)->graba(modo()))
                return false;
        return Guarda_propios();
    });
}

bool Forma_catalogo::Guarda_registro()
{
    return Ejecuta_ABC(descripcion_.tabla, modo(), Parametros());
}

Grid* Forma_catalogo::grid(int detalle) const
{
    return detalle >= 0 && detalle < detalles_.size() ? detalles_.at(detalle)->grid() : nullptr;
}

// --- Keys --------------------------------------------------------------------------------------

bool Forma_catalogo::eventFilter(QObject* objeto, QEvent* evento)
{
    // Down and Up on the tab strip move to the next or previous enabled tab.
    if (evento->type() == QEvent::KeyPress && campos_->pestanas() && objeto == campos_->pestanas()->tabBar()) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (Navega_pestanas(campos_->pestanas(), tecla->key(), tecla->modifiers()))
            return true;
    }
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType()) {
        auto* destino = static_cast<QWidget*>(objeto);
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool propio = destino == this || isAncestorOf(destino);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        // A key on its way up from the focused control was judged there; a grid keeps its Enter.
        QWidget* foco = QApplication::focusWidget();
        if (propio && enter && (!foco || foco == destino) && !Dentro_de_grid(destino)) {
            int codigo = tecla->key();
            const bool multilinea = qobject_cast<QPlainTextEdit*>(destino) || qobject_cast<QPlainTextEdit*>(destino->parent());
            if (Tecla_Enter(codigo, tecla->modifiers(), modo())) {
                Aceptar();
                return true;
            }
            if (multilinea && (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
                return true;   // Enter never breaks a line
        }
    }
    return Ventana_forma::eventFilter(objeto, evento);
}
