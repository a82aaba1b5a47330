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

namespace {

QStringList Columnas(const QList<QPair<QString, int>>& llave)
{
    QStringList columnas;
    for (const auto& l : llave)
        columnas << l.first;
    return columnas;
}

} // namespace

Forma_documento::Forma_documento(const QString& nombre, Descripcion descripcion, QWidget* padre)
    : Forma_registros(nombre,
                      {.titulo = descripcion.titulo, .tabla = descripcion.tabla, .tamanoInicial = QSize(1100, 650),
                       .enterAcepta = true},
                      padre),
      d_(std::move(descripcion)),
      cabecera_({.tabla = d_.tabla,
                 .tablaLineas = d_.tablaLineas,
                 .columnaNumero = d_.columnaNumero,
                 .llaveLinea = Columnas(d_.llaveLinea),
                 .soloCambiado = d_.encabezadoSoloCambiado},
                [this] { return Llave(); })
{
    campos_ = new Campos_forma(d_.campos, this);
    estados_ = d_.estados;
    if (estados_.isEmpty())
        estados_ = {{QStringLiteral("P"), QStringLiteral("Pendientes"), QStringLiteral("Pendiente"), QString(), QStringLiteral("Pnd"),
                     QStringLiteral("1"), QStringLiteral("P: Pendiente")},
                    {QStringLiteral("A"), QStringLiteral("Autorizados"), QStringLiteral("Autorizado"), QString(), QStringLiteral("Aut"),
                     QStringLiteral("0"), QStringLiteral("A: Autorizado")}};
    auditorias_ = d_.auditorias;
    if (auditorias_.isEmpty())
        auditorias_ = {{QStringLiteral("Creación"), QStringLiteral("FECHA_CREACION"), QStringLiteral("USUARIO_CREACION"),
                        QStringLiteral("F.Creación"), QStringLiteral("U.Creación")},
                       {QStringLiteral("Autorización"), QStringLiteral("FECHA_AUTORIZO"), QStringLiteral("USUARIO_AUTORIZO"),
                        QStringLiteral("F.Autorización"), QStringLiteral("U.Autorización")}};
    // Before the window first shows, as the frame's own parts: the selectors' widths are measured
    // with them all in place.
    seleccion_ = new Seleccion_documento(
        d_.selectores, estados_, d_.inventario, divisor(), Registros,
        {.cambia = [this] { ActualizaLista(); },
         .ubicaciones = [this](const QString& bodega) { lineas_->entrada()->Llena_ubicaciones(bodega); },
         .lee = [this](const QString& clave, const QString& omision) { return Configuracion(clave, omision); },
         .guarda = [this](const QString& clave, const QString& valor) { Guarda_configuracion(clave, valor); }});
    Pendiente = seleccion_->casilla(QStringLiteral("P"));
    Autorizado = seleccion_->casilla(d_.autorizado);
}

// --- Design -------------------------------------------------------------------------------------

void Forma_documento::Botones_medio(const Agrega_boton& agrega)
{
    // Tools close together: a member's extra tool still leaves "Salir" in sight on a small screen.
    Opciones->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; }"));
    QAction* autoriza = agrega(QStringLiteral("Autori&zar"), QStringLiteral("Autorizar"), false);
    QString icono = d_.imagenAutorizar;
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

void Forma_documento::Define_propios()
{
    lineas_->camposLinea()->llena();
    seleccion_->llena();
    Define_Grid();
}

void Forma_documento::Columnas_lista()
{
    Agrega_columna(d_.columnaNumero, QStringLiteral("Número"), 1050, 0, QStringLiteral("N"), 10, 0);
    propiasLista_ = Columnas_propias_lista();
    Agrega_columna(d_.columnaFecha, QStringLiteral("Fecha"), 1070, 0, QStringLiteral("C"), 10, 0);
    if (contable_)
        Agrega_columna(QStringLiteral("FECHA_CONTABILIDAD"), QStringLiteral("F.Contabilidad"), 1200, 0, QStringLiteral("C"), 10, 0);
    Agrega_columna(d_.columnaObservacion, d_.listaObservacion, 4230, 0, QStringLiteral("C"), d_.largoObservacion, 0);
    // The state's item by its letter; the last item for any other.
    QString caso = QStringLiteral("Case ") + d_.columnaEstado;
    qsizetype largo = 0;
    for (int i = 0; i < estados_.size(); ++i) {
        const Estado& e = estados_.at(i);
        caso += i + 1 < estados_.size() ? QStringLiteral(" When '%1' Then '%2'").arg(e.letra, e.texto)
                                        : QStringLiteral(" Else '%1' End").arg(e.texto);
        largo = qMax(largo, e.texto.size());
    }
    Agrega_columna(caso, QStringLiteral("Estado"), qMax(1180, static_cast<int>(largo) * 85), 0, QStringLiteral("C"),
                   static_cast<int>(qMax<qsizetype>(15, largo)), 0);
    for (const Auditoria& a : std::as_const(auditorias_)) {
        Agrega_columna(a.fecha, a.listaFecha, 1080 + 10 * static_cast<int>(a.listaFecha.size()), 0, QStringLiteral("C"), 10, 0);
        if (!a.usuario.isEmpty())
            Agrega_columna(a.usuario, a.listaUsuario, 1000 + 10 * static_cast<int>(a.listaUsuario.size()), 0, QStringLiteral("C"), 10, 0);
    }
}

QList<QPair<QString, QVariant>> Forma_documento::Llave() const
{
    QList<QPair<QString, QVariant>> llave{{QStringLiteral("CODIGO_EMPRESA"), servicios().ID_EMPRESA()}};
    if (d_.conSucursal)
        llave << qMakePair(QStringLiteral("CODIGO_SUCURSAL"), QVariant(servicios().ID_SUCURSAL()));
    if (seleccion_)
        llave << seleccion_->llave();
    return llave;
}

Condicion Forma_documento::Cond_seleccion()
{
    QList<QPair<QString, QString>> llaves;
    for (const auto& [columna, valor] : Llave())
        llaves << qMakePair(columna, valor.toString());
    return Condicion_documentos{.columnaEstado = d_.columnaEstado,
                                .llaves = llaves,
                                .pendientes = false,
                                .autorizados = false,
                                .letras = Letras_marcadas()}
        .condicion();
}

bool Forma_documento::ActualizaLista(bool muestra)
{
    if (!cargada() || seleccion_->llenando())
        return false;
    if (Grid_por_seleccion())
        Define_Grid();
    if (!Columnas_propias())
        Datos_seleccion();
    Llena();
    const bool queda = Registros->cuenta() != 0 && Pendiente->isChecked();
    // Consulta_Registro shows the first one next (here, or the caller's when `muestra` is false):
    // in Consultar already, it is only chosen, as the button would choose it.
    if (modo() == MODO_CONSULTAR && (!queda || !muestra)) {
        if (QAction* primero = boton(QStringLiteral("Primero")); primero && primero->isEnabled())
            Selecciona_item(Registros, QString(), 0, false, Mover_navegacion(QStringLiteral("Primero"), Registros->cuenta()));
    } else {
        Opciones_click(QStringLiteral("Primero"));
    }
    if (queda)
        return false;
    Consulta_Registro();
    return true;
}

QComboBox* Forma_documento::selector(const QString& nombre) const
{
    return seleccion_->selector(nombre);
}

QString Forma_documento::codigo(const QString& nombre) const
{
    return seleccion_->codigo(nombre);
}

// --- Modes ------------------------------------------------------------------------------------------

void Forma_documento::Aplica_modo(int modo)
{
    const bool edita = modo == MODO_AGREGAR || modo == MODO_MODIFICAR;
    numeracion_->muestra_modo(modo == MODO_AGREGAR);
    FECHA->setEnabled(edita);
    conFECHA_CONTABILIDAD->setEnabled(edita);
    FECHA_CONTABILIDAD->setEnabled(edita && conFECHA_CONTABILIDAD->isChecked());
    OBSERVACION->setReadOnly(!edita);
    OBSERVACION->setFocusPolicy(edita ? Qt::StrongFocus : Qt::NoFocus);
    lineas_->habilita(edita);
    campos_->habilita(modo);
    lineas_->Bloquea_lineas();
    Habilita_propios(modo);
}

void Forma_documento::Enfoca(int modo)
{
    if (modo == MODO_AGREGAR)
        OBSERVACION->setFocus();
    else if (modo == MODO_MODIFICAR)
        lineas_->entrada()->producto()->setFocus();
    Estado_click();
}

void Forma_documento::Estado_click()
{
    const QString estado = Codigo(ESTADO);
    consultas_->por_estado(estado);
    Estado_propio(estado);
    // A tool whose window the program does not have yet stays disabled.
    for (QToolBar* barra : {Opciones, CONPROD})
        for (QAction* a : barra->actions())
            if (a->property("qev_proximamente").toBool())
                a->setEnabled(false);
}

void Forma_documento::ponNumero(const QString& numero)
{
    numeracion_->pon(numero);
}

QLabel* Forma_documento::numero() const
{
    return numeracion_->numero();
}

QString Forma_documento::numeroMostrado() const
{
    return modo() == MODO_AGREGAR ? numeroLeido_ : numeroDocumento();
}

QString Forma_documento::numeroDocumento() const
{
    return numeracion_->actual();
}

QLabel* Forma_documento::auditoria(int i) const
{
    return audit_.value(i);
}

QCheckBox* Forma_documento::casilla(const QString& letra) const
{
    return seleccion_->casilla(letra);
}

QStringList Forma_documento::Letras_marcadas() const
{
    return seleccion_->marcadas();
}

// --- The document shown ---------------------------------------------------------------------------

QString Forma_documento::Estado_fila() const
{
    // The list's state column: after the number, the member's columns, the date, the accounting
    // date when shown and the remarks.
    const int fila = Registros->seleccionada();
    return fila > 0 ? Registros->texto(fila, 1 + propiasLista_ + (contable_ ? 4 : 3)).left(1) : QString();
}

// --- Buttons ----------------------------------------------------------------------------------------

bool Forma_documento::Permite_cambio(bool elimina)
{
    // The default states: all but the authorised one change; declared ones: the pending one only.
    // A document shown outside the list was just authorised.
    const QString estado = Fuera_de_lista() ? d_.autorizado : Estado_fila();
    if (estado != d_.autorizado && (d_.estados.isEmpty() || estado.isEmpty() || estado == d_.estadoEditable))
        return true;
    const QString accion = elimina ? QStringLiteral("eliminar") : QStringLiteral("modificar");
    const QString& documento = d_.documentoAutorizado.isEmpty() ? d_.documento : d_.documentoAutorizado;
    Mensaje_error(QStringLiteral("El ") + documento + QStringLiteral(" que desea ") + accion
                  + QStringLiteral(" ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION"));
    return false;
}

void Forma_documento::Opcion(const QString& clave, QAction* accion)
{
    if (clave != QLatin1String("Autorizar")) {
        botonPropio(clave);
        return;
    }
    if (Registros->cuenta() == 0) {
        Mensaje_aviso(QStringLiteral("No existen registros para autorizar"));
        return;
    }
    if (!Confirma_permiso(accion))
        return;
    // The document shown outside the list is the one asked about (the database refuses it again).
    if (!Fuera_de_lista())
        Consulta_Registro();
    // The document is authorised and stays shown, in Consultar, also when the list's filter leaves
    // it out (no list row is then chosen).
    const QString numero = numeroDocumento();
    if (numero.isEmpty())
        return;
    if (!Antes_de_autorizar(numero) || Mensaje_confirmacion(d_.preguntaAutoriza.arg(numero)) != 6)
        return;
    if (!En_transaccion([&] { return Autoriza_documento(numero); })) {
        Mensaje_error(d_.errorAutorizar.isEmpty() ? QStringLiteral("No se pudo autorizar el documento: ") + numero
                                                  : d_.errorAutorizar);
        return;
    }
    Imprime_documento(QStringLiteral("I"));
    if (!Columnas_propias())
        Datos_seleccion();
    Llena();
    // The document just authorised stays shown (its print, "Imp Doc.", is of it): chosen in the
    // list when the filter keeps it there, else read by its number with no row chosen.
    Selecciona_item(Registros, numero, 0, true, QString());
    const int fila = Registros->seleccionada();
    if (fila > 0 && Registros->texto(fila, 1).remove(QLatin1Char(',')).trimmed() == numero) {
        Consulta_Registro();
        return;
    }
    Registros->deselecciona();
    Pon_modo(MODO_CONSULTAR);
    Set_mantenimiento();
    Muestra_numero(numero);
    fueraDeLista_ = numero;
    Marca_sin_cambios(Mantenimiento);
}

void Forma_documento::Listado()
{
    // The document shown is printed, also one the list's filter left out after its authorisation.
    if (Registros->cuenta() == 0 && !Fuera_de_lista()) {
        Mensaje_aviso(QStringLiteral("No existen registros para imprimir"));
        return;
    }
    if (!Confirma_permiso(boton(QStringLiteral("Listado"))))
        return;
    Imprime_documento(QStringLiteral("P"));
}

// --- Keys ------------------------------------------------------------------------------------------

bool Forma_documento::eventFilter(QObject* objeto, QEvent* evento)
{
    if (lineas_ && lineas_->camposLinea() && lineas_->camposLinea()->filtra(objeto, evento))
        return true;
    if (evento->type() == QEvent::FocusIn && objeto == OBSERVACION)
        OBSERVACION->selectAll();
    // The remarks are one line: Enter accepts (the form's keys), with Shift or Ctrl it is dropped.
    if (evento->type() == QEvent::KeyPress && objeto == OBSERVACION && cargada()) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            int t = tecla->key();
            return !Tecla_Enter(t, tecla->modifiers(), modo());
        }
    }
    return Forma_registros::eventFilter(objeto, evento);
}
