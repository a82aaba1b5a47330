/*
 * Runs the common life of a document window: it builds the header and the selectors, defines the
 * list's columns, fills the list for the chosen key and states, and applies the mode to each part.
 * A change of selector or state comes back through the cambia hook to ActualizaLista, which
 * refills the list and chooses or shows its first document. The key from Llave feeds the list's
 * condition, and the state of the chosen row decides whether a document may be changed. The
 * collaborators are reached through hooks that look them up when called, so they need not all
 * exist at construction.
 */
#include "Forma_documento.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QToolBar>

#include <utility>

#include "Catalogo_iconos.h"
#include "Configuracion_usuario.h"
#include "Consultas_documento.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Manejo_combo.h"
#include "Manejo_Grid.h"
#include "Manejo_Listas.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Numeracion_documento.h"
#include "Permiso_usuario.h"
#include "Posicion_ventana.h"
#include "Resultado.h"
#include "Seleccion_documento.h"
#include "Servicios.h"
#include "Teclado.h"

// The frame's options are copied from descripcion before it is moved into d_, because the base
// class is initialised first. posiciones_ is computed from d_.lineas, so d_ must stay declared
// before it in the class.
Forma_documento::Forma_documento(const QString& nombre, Descripcion descripcion, QWidget* padre)
    : Forma_registros(nombre,
                      {.titulo = descripcion.titulo, .tabla = descripcion.tabla, .proporcion = descripcion.proporcion,
                       .tamanoInicial = QSize(1100, 650), .enterAcepta = true},
                      padre),
      d_(std::move(descripcion)),
      posiciones_(Columnas_linea(d_.lineas))
{
    // The hooks capture the form and read consultas_ and CONPROD only when they run; both are
    // still null here. The header also has to exist before the selectors, which take their states
    // from it.
    encabezado_ = new Encabezado_documento({.campos = d_.campos,
                                            .columnaFecha = d_.columnaFecha,
                                            .columnaEstado = d_.columnaEstado,
                                            .estados = d_.estados,
                                            .auditorias = d_.auditorias,
                                            .inventario = d_.inventario,
                                            .conContabilidad = d_.conContabilidad,
                                            .largoObservacion = d_.largoObservacion,
                                            .etiquetaObservacion = d_.etiquetaObservacion},
                                           {.modo = [this] { return modo(); },
                                            .estado = [this](const QString& estado) { consultas_->por_estado(estado); },
                                            // A tool whose window the program does not have yet stays disabled.
                                            .trasEstado =
                                                [this] {
                                                    for (QToolBar* barra : {Opciones, CONPROD})
                                                        for (QAction* a : barra->actions())
                                                            if (a->property("qev_proximamente").toBool())
                                                                a->setEnabled(false);
                                                }},
                                           *this, this);
    // Before the window first shows, as the frame's own parts: the selectors' widths are measured
    // with them all in place.
    seleccion_ = new Seleccion_documento(
        d_.selectores, encabezado_->estados(), d_.autorizado, d_.inventario, divisor(), Registros,
        {.cambia = [this] { ActualizaLista(); },
         .ubicaciones = [this](const QString& bodega) { lineas_->entrada()->Llena_ubicaciones(bodega); },
         .lee = [this](const QString& clave, const QString& omision) { return Configuracion(clave, omision); },
         .guarda = [this](const QString& clave, const QString& valor) { Guarda_configuracion(clave, valor); },
         // After the number, the member's columns, the date, the accounting date when shown and
         // the remarks.
         .columnaEstado = [this] { return 1 + propiasLista_ + (encabezado_->conContabilidad() ? 4 : 3); }});
}

// --- Design -------------------------------------------------------------------------------------

void Forma_documento::Botones_medio(const Agrega_boton& agrega)
{
    // Tools close together: a member's extra tool still leaves "Salir" in sight on a small screen.
    Opciones->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; }"));
    QAction* autoriza = agrega(QStringLiteral("Autori&zar"), QStringLiteral("Autorizar"), false);
    QString icono = d_.imagenAutorizar;
    // Imagen_boton gets a local copy, so the icon's name declared in d_ stays as it is.
    Imagen_boton(autoriza, icono);
    agrega(QStringLiteral("Imp &Doc."), QStringLiteral("Listado"), false);
    for (const BotonPropio& b : std::as_const(d_.botones)) {
        QAction* a = agrega(b.texto, b.clave, true);
        if (!b.icono.isEmpty()) {
            QString clave = b.icono;
            Imagen_boton(a, clave);
        }
    }
    Opciones->addSeparator();
}

// --- Load, activation, unload --------------------------------------------------------------------

void Forma_documento::Derechos()
{
    servicios().Bloquea_EMPSUC();
    Permiso_usuario(QStringLiteral("OPE"), Opciones);
    Permiso_usuario(QStringLiteral("AUT"), Opciones);
    Permiso_usuario(QStringLiteral("IMP"), Opciones);
    // Comes after the permissions, so that a right to add or delete cannot leave these two tools
    // enabled in a form that does neither.
    if (!d_.conAgregar)
        for (const char* clave : {"Agregar", "Eliminar"})
            if (QAction* a = boton(QString::fromLatin1(clave))) {
                a->setEnabled(false);
                a->setVisible(false);
            }
}

void Forma_documento::Descarga_propia()
{
    lineas_->descarga();
    seleccion_->guarda();
    servicios().Bloquea_EMPSUC(objectName());
}

QString Forma_documento::Configuracion(const QString& clave, const QString& omision) const
{
    return Lee_config(Seccion_ventana(this), clave, omision).toString();
}

void Forma_documento::Guarda_configuracion(const QString& clave, const QString& valor) const
{
    Graba_config(Seccion_ventana(this), clave, valor);
}

// --- Selection and list ---------------------------------------------------------------------------

void Forma_documento::Antes_de_columnas()
{
    // Columnas_lista asks conContabilidad whether to add the accounting date, so the company's
    // setting has to be read before the columns are defined.
    encabezado_->lee_contabilidad();
}

void Forma_documento::Define_propios()
{
    lineas_->camposLinea()->llena();
    seleccion_->llena();
    Define_Grid();
}

void Forma_documento::Columnas_lista()
{
    // The number has to be the first column: ActualizaLista reads the first document's number from
    // cell 1, 1. The order of the columns down to the state is also counted in the columnaEstado
    // hook of the constructor: with two columns of the member and the accounting date, the state
    // is column 1 + 2 + 4 = 7. A column added or moved here must be matched there.
    Agrega_columna(d_.columnaNumero, QStringLiteral("Número"), 1050, 0, QStringLiteral("N"), 10, 0);
    // The member's hook must return exactly the number of columns it added, or the state is later
    // read from the wrong column.
    propiasLista_ = Columnas_propias_lista();
    Agrega_columna(d_.columnaFecha, QStringLiteral("Fecha"), 1070, 0, QStringLiteral("C"), 10, 0);
    if (encabezado_->conContabilidad())
        Agrega_columna(QStringLiteral("FECHA_CONTABILIDAD"), QStringLiteral("F.Contabilidad"), 1200, 0, QStringLiteral("C"), 10, 0);
    Agrega_columna(d_.columnaObservacion, d_.listaObservacion, 4230, 0, QStringLiteral("C"), d_.largoObservacion, 0);
    // The state's item by its letter; the last item for any other.
    QString caso = QStringLiteral("Case ") + d_.columnaEstado;
    const QList<Estado>& estados = encabezado_->estados();
    qsizetype largo = 0;
    for (int i = 0; i < estados.size(); ++i) {
        const Estado& e = estados.at(i);
        // States P "Pendiente" and A "Autorizado" give: Case <column> When 'P' Then 'Pendiente'
        // Else 'Autorizado' End. The order of the declared states therefore matters, as the last
        // one takes every letter not named before it.
        caso += i + 1 < estados.size() ? QStringLiteral(" When '%1' Then '%2'").arg(e.letra, e.texto)
                                       : QStringLiteral(" Else '%1' End").arg(e.texto);
        largo = qMax(largo, e.texto.size());
    }
    // The width grows with the longest state text: up to 13 characters it stays at 1180, as 13 *
    // 85 is 1105, and 20 characters give 1700.
    Agrega_columna(caso, QStringLiteral("Estado"), qMax(1180, static_cast<int>(largo) * 85), 0, QStringLiteral("C"),
                   static_cast<int>(qMax<qsizetype>(15, largo)), 0);
    for (const Auditoria& a : encabezado_->auditorias()) {
        Agrega_columna(a.fecha, a.listaFecha, 1080 + 10 * static_cast<int>(a.listaFecha.size()), 0, QStringLiteral("C"), 10, 0);
        // An audit entry without a user column shows only its date.
        if (!a.usuario.isEmpty())
            Agrega_columna(a.usuario, a.listaUsuario, 1000 + 10 * static_cast<int>(a.listaUsuario.size()), 0, QStringLiteral("C"), 10, 0);
    }
}

QList<QPair<QString, QVariant>> Forma_documento::Llave() const
{
    QList<QPair<QString, QVariant>> llave{{QStringLiteral("CODIGO_EMPRESA"), servicios().ID_EMPRESA()}};
    if (d_.conSucursal)
        llave << qMakePair(QStringLiteral("CODIGO_SUCURSAL"), QVariant(servicios().ID_SUCURSAL()));
    // Before the constructor has made seleccion_, the key is just the company and, when declared,
    // the branch.
    if (seleccion_)
        llave << seleccion_->llave();
    return llave;
}

Condicion Forma_documento::Cond_seleccion()
{
    QList<QPair<QString, QString>> llaves;
    for (const auto& [columna, valor] : Llave())
        llaves << qMakePair(columna, valor.toString());
    // Both fixed flags stay false because the states are filtered by the letters of the marked
    // boxes alone.
    return Condicion_documentos{.columnaEstado = d_.columnaEstado,
                                .llaves = llaves,
                                .pendientes = false,
                                .autorizados = false,
                                .letras = seleccion_->marcadas()}
        .condicion();
}

bool Forma_documento::ActualizaLista(bool muestra)
{
    // Filling the selectors can report changes through the cambia hook; these are ignored until
    // the filling ends, so the list is not read for a half-set key.
    if (!cargada() || seleccion_->llenando())
        return false;
    // When the grid's columns depend on the selection they are defined again before any document
    // is shown, since the lines are read into those columns.
    if (Grid_por_seleccion())
        Define_Grid();
    if (!Columnas_propias())
        Datos_seleccion();
    // The first document is shown next: the one first before the refill has its reads sent with
    // the list's, taken when it is still first (Anticipa), forgotten once this ends. Reads the
    // caller sent ahead with the list's are the caller's to forget.
    bool anticipadas = false;
    const auto olvida = qScopeGuard([&anticipadas] {
        if (anticipadas)
            Olvida_anticipadas();
    });
    if (Registros->cuenta() > 0 && (modo() != MODO_CONSULTAR || muestra)) {
        // The list shows the number with thousands separators: "1,234" becomes "1234" for the
        // reads.
        const QList<Sentencia_ligada> documento = Lecturas_documento(Registros->texto(1, 1).trimmed().remove(QLatin1Char(',')));
        Sentencia_ligada lista;
        if (!documento.isEmpty()) {
            // Set before the reads are sent, so the guard above forgets them however this function
            // is left.
            anticipadas = true;
            // The list's own statement goes first in the batch, as Llena runs before the document
            // is shown.
            Lectura_llena(lista);
            Anticipa(QList<Sentencia_ligada>{lista} << documento);
        }
    }
    Llena();
    // Decides whether the current mode is kept: three documents with the pending box marked keep
    // it and the result is false, while an empty list or an unmarked box ends in Consultar with
    // true.
    const bool queda = Registros->cuenta() != 0 && seleccion_->pendiente()->isChecked();
    // Consulta_Registro shows the first one next (here, or the caller's when `muestra` is false):
    // in Consultar already, it is only chosen, as the button would choose it.
    if (modo() == MODO_CONSULTAR && (!queda || !muestra)) {
        // A disabled "Primero" counts here too: no row is chosen then, just as a click on it would
        // do nothing.
        if (QAction* primero = boton(QStringLiteral("Primero")); primero && primero->isEnabled())
            Selecciona_item(Registros, QString(), 0, false, Mover_navegacion(QStringLiteral("Primero"), Registros->cuenta()));
    } else {
        // Outside Consultar, or when the caller leaves the showing to this function and the mode
        // is kept, the choice goes through the button's normal path.
        Opciones_click(QStringLiteral("Primero"));
    }
    if (queda)
        return false;
    Consulta_Registro();
    return true;
}

// --- Modes ------------------------------------------------------------------------------------------

void Forma_documento::Aplica_modo(int modo)
{
    // The line entry only needs to know whether the mode edits; the header and its fields get the
    // mode itself, as Agregar and Modificar may differ for them.
    const bool edita = modo == MODO_AGREGAR || modo == MODO_MODIFICAR;
    encabezado_->habilita(modo);
    lineas_->habilita(edita);
    encabezado_->campos()->habilita(modo);
    // The grid's locks are set after the entry is enabled, and the member's hook runs last, so
    // what it sets for its own controls stands.
    lineas_->Bloquea_lineas();
    Habilita_propios(modo);
}

void Forma_documento::Enfoca(int modo)
{
    if (modo == MODO_AGREGAR)
        encabezado_->observacion()->setFocus();
    else if (modo == MODO_MODIFICAR)
        lineas_->entrada()->producto()->setFocus();
    encabezado_->Estado_click();
}

int Forma_documento::columna(const QString& nombre) const
{
    const int c = Posicion_columna(d_.lineas, nombre);
    // Q_ASSERT_X stops only in debug builds; in others an undeclared name returns the position as
    // found, so callers must pass names that are in d_.lineas.
    Q_ASSERT_X(c > 0, "Forma_documento::columna", qPrintable(nombre));
    return c;
}

QString Forma_documento::numeroMostrado() const
{
    // In Agregar the header's number belongs to the new document, while the lines on screen may
    // come from the list row used as its model.
    return modo() == MODO_AGREGAR ? numeroLeido_ : encabezado_->numeroDocumento();
}

// --- Buttons ----------------------------------------------------------------------------------------

bool Forma_documento::Permite_cambio(bool elimina)
{
    // The default states: all but the authorised one change; declared ones: the pending one only.
    // A document shown outside the list was just authorised.
    const QString estado = Fuera_de_lista() ? d_.autorizado : seleccion_->estado_fila();
    // With the default states, P passes and the authorised state does not. With declared states
    // only estadoEditable passes, so another letter such as R is refused even though it is not the
    // authorised one. An empty state passes in both cases.
    if (estado != d_.autorizado && (d_.estados.isEmpty() || estado.isEmpty() || estado == d_.estadoEditable))
        return true;
    const QString accion = elimina ? QStringLiteral("eliminar") : QStringLiteral("modificar");
    const QString& documento = d_.documentoAutorizado.isEmpty() ? d_.documento : d_.documentoAutorizado;
    Mensaje_error(QStringLiteral("El ") + documento + QStringLiteral(" que desea ") + accion
                  + QStringLiteral(" ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION"));
    return false;
}

void Forma_documento::Listado()
{
    // The document shown is printed, also one the list's filter left out after its authorisation.
    if (Registros->cuenta() == 0 && !Fuera_de_lista()) {
        Mensaje_aviso(QStringLiteral("No existen registros para imprimir"));
        return;
    }
    // Asked only once there is something to print, so an empty list gives its notice without a
    // permission question.
    if (!Confirma_permiso(boton(QStringLiteral("Listado"))))
        return;
    Imprime_documento(QStringLiteral("P"));
}

// --- Keys ------------------------------------------------------------------------------------------

bool Forma_documento::eventFilter(QObject* objeto, QEvent* evento)
{
    // The lines' own boxes see each event first, and what they take goes no further. The null
    // checks matter because events can arrive while the window is still being built.
    if (lineas_ && lineas_->camposLinea() && lineas_->camposLinea()->filtra(objeto, evento))
        return true;
    QPlainTextEdit* observacion = encabezado_ ? encabezado_->observacion() : nullptr;
    // The watched object is never null, so while there is no remarks box neither this test nor the
    // next one matches. Selecting the text does not consume the focus event.
    if (evento->type() == QEvent::FocusIn && objeto == observacion)
        observacion->selectAll();
    // The remarks are one line: Enter accepts (the form's keys), with Shift or Ctrl it is dropped.
    if (evento->type() == QEvent::KeyPress && objeto == observacion && cargada()) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            int t = tecla->key();
            // The result is inverted: true from Tecla_Enter lets the key go on to the box, false
            // drops it here. Either way the frame's own filter below is skipped for Enter in the
            // remarks.
            return !Tecla_Enter(t, tecla->modifiers(), modo());
        }
    }
    return Forma_registros::eventFilter(objeto, evento);
}
