#include "Forma_documento.h"

#include "Lista_seleccion.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>
#include <utility>

#include "Ayudas_forma.h"
#include "Caja_fecha.h"
#include "Catalogo_iconos.h"
#include "Configuracion_usuario.h"
#include "FUN_IN_PRODUCTO.h"
#include "Grid.h"
#include "Interaccion.h"
#include "ListaRegistros.h"
#include "Manejo_Grid.h"
#include "Manejo_Listas.h"
#include "Manejo_SQL.h"
#include "Manejo_Texto.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Permiso_usuario.h"
#include "Pila_valores.h"
#include "Posicion_ventana.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"
#include "Teclado.h"

// Names of a declaration go into statements as they are: plain identifiers only.
bool Nombres_validos(const QStringList& nombres)
{
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    for (const QString& n : nombres)
        if (!identificador.match(n).hasMatch())
            return false;
    return true;
}

namespace {

const QString PROXIMAMENTE = QStringLiteral("Disponible próximamente");

bool Dentro_de(QObject* objeto, const QWidget* contenedor)
{
    for (QObject* o = objeto; o; o = o->parent())
        if (o == contenedor)
            return true;
    return false;
}

// The widgets that Tab reaches in a layout, row by row and left to right, nested layouts included.
void Campos_tabulacion(QLayout* capa, QList<QWidget*>& campos)
{
    QList<std::pair<std::pair<int, int>, QLayoutItem*>> items;
    auto* rejilla = qobject_cast<QGridLayout*>(capa);
    for (int i = 0; i < capa->count(); ++i) {
        int fila = 0, col = i, filas = 0, cols = 0;
        if (rejilla)
            rejilla->getItemPosition(i, &fila, &col, &filas, &cols);
        items.append({{fila, col}, capa->itemAt(i)});
    }
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [posicion, item] : std::as_const(items)) {
        if (QWidget* w = item->widget()) {
            if (w->focusPolicy() & Qt::TabFocus)
                campos << w;
        } else if (QLayout* anidada = item->layout()) {
            Campos_tabulacion(anidada, campos);
        }
    }
}

// "$1, $2, ..." for the values given, appended to the buffer's values.
QString Marcas(const QList<QVariant>& valores)
{
    QStringList marcas;
    for (const QVariant& v : valores)
        marcas << Valor_SQL(v);
    return marcas.join(QStringLiteral(", "));
}

QList<QVariant> Valores(const QList<QPair<QString, QVariant>>& pares)
{
    QList<QVariant> valores;
    for (const auto& p : pares)
        valores << p.second;
    return valores;
}

// A code of the grid's cell as the line's statements take it; an empty number is Null.
QVariant Valor_celda(Grid* g, const QString& tipo, int columna, int fila)
{
    if (tipo != QLatin1String("N"))
        return Codigo_celda(g, columna, fila).trimmed();
    const QString texto = g->texto(columna, fila);
    return texto.trimmed().isEmpty() ? QVariant() : QVariant(Linea_Grid::Numero(texto));
}

// The grid's rows as they were before an acceptance merged its entry, to put back when the save
// fails: an entry added to a row already there leaves its boxes filled, so accepting again would add
// it twice. A row the entry appended stays (its boxes were emptied), marked to be saved.
class Foto_entrada {
public:
    explicit Foto_entrada(Grid* grid) : grid_(grid), textos_(grid->modelo()->textos()) {}

    void restaura() const
    {
        for (int fila = 1; fila <= textos_.filasTomadas() && fila <= grid_->filas(); ++fila)
            for (int col = 1; col <= textos_.columnasTomadas(); ++col) {
                const QString antes = textos_.texto(col, fila);
                if (grid_->texto(col, fila) != antes)
                    grid_->ponTexto(col, fila, antes);
            }
    }

private:
    Grid* grid_;
    ModeloGrid::Textos textos_;   // shared with the grid's rows until they change
};

} // namespace

Forma_documento::Forma_documento(const QString& nombre, Descripcion descripcion, QWidget* padre)
    : Forma_registros(nombre,
                      {.titulo = descripcion.titulo, .tabla = descripcion.tabla, .tamanoInicial = QSize(1100, 650),
                       .enterAcepta = true},
                      padre),
      d_(std::move(descripcion))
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
    Diseno_seleccion();
}

Forma_documento::~Forma_documento() = default;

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

void Forma_documento::Diseno()
{
    auto* capaMarco = new QVBoxLayout(Mantenimiento);
    Diseno_encabezado(capaMarco);
    if (QWidget* propio = Marco_propio(Mantenimiento))
        capaMarco->addWidget(propio);
    Diseno_lineas(capaMarco);
    auto* pie = new QHBoxLayout;
    pie->addWidget(Etiqueta_documento(QStringLiteral("** Shift+Del = Elimina línea"), QStringLiteral("lblNota"), Mantenimiento));
    pie->addStretch(1);
    pie->addWidget(Botones);
    capaMarco->addLayout(pie);
    for (QCheckBox* c : std::as_const(casillas_))
        connect(c, &QCheckBox::clicked, this, [this] { ActualizaLista(); });
}

void Forma_documento::Diseno_seleccion()
{
    // Left: the selectors, the state filter and the list.
    auto* izquierda = new QWidget(divisor());
    divisor()->insertWidget(0, izquierda);
    auto* capaIzquierda = new QVBoxLayout(izquierda);
    capaIzquierda->setContentsMargins(0, 0, 0, 0);
    capaSeleccion_ = new QFormLayout;
    for (const Selector& s : std::as_const(d_.selectores)) {
        auto* combo = new QComboBox(izquierda);
        combo->setObjectName(s.nombre);
        // The selectors keep a dozen characters; a long description is cut, not the window widened.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(12);
        capaSeleccion_->addRow(Etiqueta_documento(s.etiqueta, QStringLiteral("lbl") + s.nombre, izquierda), combo);
        selectores_ << combo;
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo, s] {
            if (s.ubicaciones)
                Llena_ubicaciones(Codigo(combo));
            if (!llenando_)
                ActualizaLista();
        });
    }
    // The state band: its caption's leading blanks give way to the selectors' column.
    auto* lblFILTRO = Etiqueta_documento(QStringLiteral("                 Estados"), QStringLiteral("lblFILTRO"), izquierda);
    lblFILTRO->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblFILTRO->setMaximumWidth(lblFILTRO->fontMetrics().horizontalAdvance(lblFILTRO->text().trimmed()));
    auto* filtro = new QHBoxLayout;
    for (const Estado& e : std::as_const(estados_)) {
        auto* c = new QCheckBox(e.casilla, izquierda);
        c->setObjectName(e.nombre);
        c->setToolTip(e.ayuda);
        filtro->addWidget(c);
        casillas_ << c;
        c->setVisible(d_.inventario);
    }
    Pendiente = casilla(QStringLiteral("P"));
    Autorizado = casilla(d_.autorizado);
    filtro->addStretch(1);
    capaSeleccion_->addRow(lblFILTRO, filtro);
    lblFILTRO->setVisible(d_.inventario);
    capaIzquierda->addLayout(capaSeleccion_);
    // A narrow list puts the selectors below their captions instead of widening the window
    // (Ajusta_seleccion); the list may narrow down to the selectors' own width.
    izquierda_ = izquierda;
    anchoSeleccion_ = capaSeleccion_->minimumSize().width();
    capaSeleccion_->setRowWrapPolicy(QFormLayout::WrapAllRows);
    izquierda->setMinimumWidth(capaSeleccion_->minimumSize().width());
    capaSeleccion_->setRowWrapPolicy(QFormLayout::DontWrapRows);
    capaIzquierda->addWidget(Registros, 1);
}

void Forma_documento::Diseno_encabezado(QVBoxLayout* capaMarco)
{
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
    lblNUMERO = Etiqueta_documento(d_.etiquetaNumero, QStringLiteral("lblNUMERO_DOCUMENTO"), Mantenimiento);
    NUMERO = Etiqueta_documento(QString(), d_.columnaNumero, Mantenimiento);
    NUMERO->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont grande = NUMERO->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    NUMERO->setFont(grande);
    encabezado->addWidget(lblNUMERO, fila, 0);
    encabezado->addWidget(NUMERO, fila++, 1);
    const QString formato = Formato_fecha(sesion().patronFecha);
    FECHA = new Caja_fecha(Mantenimiento);
    FECHA->setObjectName(d_.columnaFecha);
    FECHA->setCalendarPopup(true);
    FECHA->setDisplayFormat(formato);
    auto* lblFECHA = Etiqueta_documento(QStringLiteral("Fecha transacción :"), QStringLiteral("lbl") + d_.columnaFecha, Mantenimiento);
    lblFECHA->setBuddy(FECHA);   // the captions name their fields in the checks' messages
    encabezado->addWidget(lblFECHA, fila, 0);
    encabezado->addWidget(FECHA, fila, 1);
    lblFECHA_CONTABILIDAD = Etiqueta_documento(QStringLiteral("Contabilización :"), QStringLiteral("lblFECHA_CONTABILIDAD"), Mantenimiento);
    conFECHA_CONTABILIDAD = new QCheckBox(Mantenimiento);
    conFECHA_CONTABILIDAD->setObjectName(QStringLiteral("chkFECHA_CONTABILIDAD"));
    FECHA_CONTABILIDAD = new Caja_fecha(Mantenimiento);
    FECHA_CONTABILIDAD->setObjectName(QStringLiteral("FECHA_CONTABILIDAD"));
    FECHA_CONTABILIDAD->setCalendarPopup(true);
    FECHA_CONTABILIDAD->setDisplayFormat(formato);
    // The check box stands for an accounting date not given yet (an empty picker): ticking it gives
    // one. The picker is typed in only while the mode edits.
    connect(conFECHA_CONTABILIDAD, &QCheckBox::toggled, this, [this](bool marcada) {
        FECHA_CONTABILIDAD->setEnabled(marcada && (modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR));
    });
    auto* contab = new QHBoxLayout;
    contab->addWidget(conFECHA_CONTABILIDAD);
    contab->addWidget(FECHA_CONTABILIDAD, 1);
    encabezado->addWidget(lblFECHA_CONTABILIDAD, fila, 2);
    encabezado->addLayout(contab, fila, 3);
    auto* mascara = Etiqueta_documento(QLatin1Char('(') + sesion().patronFecha.toUpper() + QLatin1Char(')'), QStringLiteral("MASK"), Mantenimiento);
    encabezado->addWidget(mascara, fila++, 4);
    OBSERVACION = new QPlainTextEdit(Mantenimiento);
    OBSERVACION->setObjectName(QStringLiteral("OBSERVACION"));
    OBSERVACION->setTabChangesFocus(true);
    OBSERVACION->setMaximumHeight(OBSERVACION->fontMetrics().lineSpacing() * 3 + 10);
    connect(OBSERVACION, &QPlainTextEdit::textChanged, this, [this] {
        // At most the column's length.
        const QString t = OBSERVACION->toPlainText();
        if (t.size() > d_.largoObservacion) {
            const QSignalBlocker bloqueo(OBSERVACION);
            OBSERVACION->setPlainText(t.left(d_.largoObservacion));
            OBSERVACION->moveCursor(QTextCursor::End);
        }
    });
    encabezado->addWidget(Etiqueta_documento(d_.etiquetaObservacion, QStringLiteral("lblOBSERVACION"), Mantenimiento), fila, 0);
    encabezado->addWidget(OBSERVACION, fila++, 1, 1, 5);
    ESTADO = new QComboBox(Mantenimiento);
    ESTADO->setObjectName(d_.columnaEstado);
    for (const Estado& e : std::as_const(estados_))
        ESTADO->addItem(e.texto);
    ESTADO->setEnabled(false);
    connect(ESTADO, &QComboBox::currentIndexChanged, this, [this] { Estado_click(); });
    encabezado->addWidget(Etiqueta_documento(QStringLiteral("Estado :"), QStringLiteral("lbl") + d_.columnaEstado, Mantenimiento), fila, 0);
    encabezado->addWidget(ESTADO, fila++, 1);
    // The free width goes after the date pattern, which so stays beside the pickers (beside the
    // document date when the accounting date is hidden).
    encabezado->setColumnStretch(5, 1);

    auto* frmAUDIT = new QGroupBox(QStringLiteral("Auditoría"), Mantenimiento);
    frmAUDIT->setObjectName(QStringLiteral("frmAUDIT"));
    auto* capaAudit = new QGridLayout(frmAUDIT);
    capaAudit->addWidget(new QLabel(QStringLiteral("Fecha "), frmAUDIT), 1, 0);
    capaAudit->addWidget(new QLabel(QStringLiteral("Usuario "), frmAUDIT), 2, 0);
    // A long login gives way before the window widens: the labels keep at least a date's width.
    const int anchoAuditoria = frmAUDIT->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000"));
    for (int i = 0; i < auditorias_.size(); ++i) {
        const Auditoria& a = auditorias_.at(i);
        capaAudit->addWidget(new QLabel(a.titulo, frmAUDIT), 0, 1 + i);
        for (int j = 0; j < 2; ++j) {
            const QString columna = j == 0 ? a.fecha : a.usuario;
            QLabel* etiqueta = nullptr;
            if (!columna.isEmpty()) {
                etiqueta = Etiqueta_documento(QString(), columna, frmAUDIT);
                etiqueta->setMinimumWidth(anchoAuditoria);
                capaAudit->addWidget(etiqueta, 1 + j, 1 + i);
            }
            audit_ << etiqueta;
        }
    }
    cabecera->addWidget(frmAUDIT, 0, Qt::AlignBottom);
    frmAUDIT->setVisible(d_.inventario);
    Campos_tabulacion(encabezado, tabulacion_);
}

void Forma_documento::Diseno_lineas(QVBoxLayout* capaMarco)
{
    auto* frmDET = new QGroupBox(QStringLiteral("Detalle del movimiento"), Mantenimiento);
    frmDET->setObjectName(QStringLiteral("frmDET"));
    auto* capaDet = new QVBoxLayout(frmDET);
    DETALLE = new Grid(frmDET);
    DETALLE->setObjectName(QStringLiteral("DETALLE"));
    entrada_ = new Entrada_linea(frmDET, DETALLE, d_.columnas,
                                 {.uso = [this] { return Uso_producto(); },
                                  .edita = [this] { return modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR; },
                                  .nueva =
                                      [this](int fila, int decimales) {
                                          Prepara_fila(fila, decimales);
                                          camposLinea_->pon(DETALLE, fila);
                                          Linea_nueva(fila, decimales);
                                      },
                                  .limpia = [this] { Limpia_propios(); },
                                  .bloquea = [this] { Bloquea_lineas(); },
                                  .acepta = [this] { Aceptar(); },
                                  .reactiva = [this] { Form_Activate(true); },
                                  .tecladoPropio = [this](QWidget* foco) {
                                      // A location chosen before the product is typed as usual.
                                      const bool lugar = Lugar_antes_del_producto() && foco
                                          && (foco == ubicacion() || ubicacion()->isAncestorOf(foco));
                                      return lugar || Teclado_propio(foco) || campos_->controles().contains(foco)
                                          || camposLinea_->propio(foco);
                                  }},
                                 d_.productos);
    camposLinea_ = new Campos_linea(frmDET, d_.camposLinea,
                                    {.decimales = [this] { return entrada_->decimales(); },
                                     .ubicaciones = [this](const QString& bodega) { Llena_ubicaciones(bodega); },
                                     .lee = [this](const QString& clave) { return Configuracion(clave, QString()); },
                                     .guarda = [this](const QString& clave, const QString& valor) {
                                         Guarda_configuracion(clave, valor);
                                     },
                                     .llenaCombo = &Forma_documento::Llena_combo});
    if (d_.etiquetas.boton > 0)
        etiquetas_ = new Etiquetas_lineas(frmDET, entrada_, DETALLE, d_.etiquetas, camposLinea_);
    auto* entrada = new QGridLayout;
    int filaDet = 0;
    camposLinea_->construye(entrada, filaDet, true);
    Controles_linea(entrada, filaDet, true);
    entrada_->construye(entrada, filaDet, d_.etiquetaProducto, d_.etiquetaUnidad);
    camposLinea_->construye(entrada, filaDet, false, etiquetas_ ? QList<QWidget*>{etiquetas_->boton()} : QList<QWidget*>());
    Controles_linea(entrada, filaDet, false);
    capaDet->addLayout(entrada);
    if (!d_.conEntrada)
        for (int i = 0; i < entrada->count(); ++i)
            if (QWidget* w = entrada->itemAt(i)->widget())
                w->hide();
    // The member's fields join Tab's order where they stand, not after the template's own.
    Campos_tabulacion(entrada, tabulacion_);
    for (int i = 1; i < tabulacion_.size(); ++i)
        setTabOrder(tabulacion_.at(i - 1), tabulacion_.at(i));

    CONPROD = entrada_->barra_consultas(frmDET, d_.consultaProducto, Formas_consulta(),
                                        [this](const QString& clave) { CONPROD_click(clave); });
    // The off-line exchange, enabled by the state (Estado_click).
    for (const auto& [texto, clave, imagen] : {std::tuple{"&3", "exportar", "CUSTOM12"}, std::tuple{"&4", "importar", "CUSTOM11"}}) {
        QAction* a = CONPROD->addAction(QString::fromLatin1(texto));
        a->setObjectName(QString::fromLatin1(clave));
        a->setEnabled(false);
        QString i = QString::fromLatin1(imagen);
        Imagen_boton(a, i);
        connect(a, &QAction::triggered, this, [this, a] { CONPROD_click(a->objectName()); });
    }
    capaDet->addWidget(CONPROD);
    capaDet->addWidget(DETALLE, 1);
    capaMarco->addWidget(frmDET, 1);
    connect(DETALLE, &Grid::cambio, this, [this](int col, int fila) {
        if (col != d_.columnas.graba && fila >= 1)
            ::Linea_Grid(DETALLE, d_.columnas).marca(fila);
    });
    connect(DETALLE, &Grid::teclaAbajo, this, &Forma_documento::Grid_tecla);
}

// --- Load, activation, unload --------------------------------------------------------------------

void Forma_documento::Tras_diseno()
{
    // The frame's width is the header's and the entry's: Aceptar and Cancelar may go into the
    // bar's overflow menu on a small screen rather than widen the window.
    Botones->setMinimumWidth(0);
    Prepara_botones(CONPROD, 24);
}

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
    camposLinea_->guarda();
    // No question: lines not yet accepted are lost.
    if (DETALLE->columnas() > 0)
        Graba_anchos(DETALLE, objectName(), true);
    for (int i = 0; i < d_.selectores.size(); ++i)
        Guarda_configuracion(d_.selectores.at(i).configuracion, Codigo(selectores_.at(i)));
    for (int i = 0; i < estados_.size(); ++i)
        Guarda_configuracion(estados_.at(i).clave, casillas_.at(i)->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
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

bool Forma_documento::Forma_disponible(const QString& forma)
{
    return servicios().Forma_disponible(forma);
}

void Forma_documento::Disponible(QAction* accion, const QString& forma)
{
    Accion_disponible(accion, forma);
}

// --- Selection and list ---------------------------------------------------------------------------

void Forma_documento::Antes_de_columnas()
{
    contable_ = false;
    if (d_.inventario && d_.conContabilidad) {
        Resultado rs;
        contable_ = Consulta_propia(QStringLiteral("Select INFORMACION_CONTABLE From IN_PARAMETRO Where CODIGO_EMPRESA = $1"),
                                    {servicios().ID_EMPRESA()}, rs)
            && !rs.eof() && rs.texto(1).trimmed() == QLatin1String("S");
    }
    lblFECHA_CONTABILIDAD->setVisible(contable_);
    FECHA_CONTABILIDAD->setVisible(contable_);
    conFECHA_CONTABILIDAD->setVisible(false);   // shown with a document that lacks the date
}

void Forma_documento::Define_propios()
{
    camposLinea_->llena();
    {
        const QScopedValueRollback<bool> llenando(llenando_, true);
        for (int i = 0; i < d_.selectores.size(); ++i) {
            const Selector& s = d_.selectores.at(i);
            Llena_combo(selectores_.at(i), s.consulta, Configuracion(s.configuracion, QString()));
            if (s.ubicaciones)
                Llena_ubicaciones(Codigo(selectores_.at(i)));
        }
        for (int i = 0; i < estados_.size(); ++i)
            casillas_.at(i)->setChecked(Configuracion(estados_.at(i).clave, estados_.at(i).omision) == QLatin1String("1"));
    }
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
    for (int i = 0; i < d_.selectores.size() && i < selectores_.size(); ++i)
        if (d_.selectores.at(i).llave)
            llave << qMakePair(d_.selectores.at(i).columna, QVariant(Codigo(selectores_.at(i))));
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
    if (!cargada() || llenando_)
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
    for (QComboBox* c : selectores_)
        if (c->objectName() == nombre)
            return c;
    return nullptr;
}

QString Forma_documento::codigo(const QString& nombre) const
{
    QComboBox* c = selector(nombre);
    return c ? Codigo(c) : QString();
}

// --- Modes ------------------------------------------------------------------------------------------

void Forma_documento::Aplica_modo(int modo)
{
    const bool edita = modo == MODO_AGREGAR || modo == MODO_MODIFICAR;
    lblNUMERO->setText(modo == MODO_AGREGAR ? d_.etiquetaSiguiente : d_.etiquetaNumero);
    FECHA->setEnabled(edita);
    conFECHA_CONTABILIDAD->setEnabled(edita);
    FECHA_CONTABILIDAD->setEnabled(edita && conFECHA_CONTABILIDAD->isChecked());
    OBSERVACION->setReadOnly(!edita);
    OBSERVACION->setFocusPolicy(edita ? Qt::StrongFocus : Qt::NoFocus);
    entrada_->habilita(edita);
    camposLinea_->habilita(edita);
    if (etiquetas_)
        etiquetas_->boton()->setEnabled(edita);
    campos_->habilita(modo);
    Bloquea_lineas();
    Habilita_propios(modo);
}

void Forma_documento::Enfoca(int modo)
{
    if (modo == MODO_AGREGAR)
        OBSERVACION->setFocus();
    else if (modo == MODO_MODIFICAR)
        producto()->setFocus();
    Estado_click();
}

void Forma_documento::Bloquea_lineas()
{
    if (DETALLE->columnas() == 0)
        return;
    // Only the quantity (and what the member unlocks) is ever typed.
    const bool edita = modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR;
    Bloquea_grid(DETALLE, !edita, edita ? d_.bloqueadas : QString(), QString());
    if (etiquetas_)
        etiquetas_->Desbloquea();
    Bloquea_propios(modo());
}

void Forma_documento::Vacia_lineas()
{
    DETALLE->ponFilas(0);
}

void Forma_documento::Estado_click()
{
    const QString estado = Codigo(ESTADO);
    const bool intercambia = estado == QLatin1String("P") && (modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR)
        && Forma_disponible(QStringLiteral("parMOV_INVE_EI"));
    for (const char* clave : {"exportar", "importar"})
        if (QAction* a = boton(QString::fromLatin1(clave))) {
            a->setEnabled(intercambia);
            a->setToolTip(Forma_disponible(QStringLiteral("parMOV_INVE_EI")) ? QString() : PROXIMAMENTE);
        }
    // The movements a document made by reference exist once it is authorised.
    if (QAction* a = boton(QStringLiteral("Movimiento")); a && d_.referencias)
        a->setEnabled(estado == QLatin1String("A"));
    Estado_propio(estado);
    // A tool whose window the program does not have yet stays disabled.
    for (QToolBar* barra : {Opciones, CONPROD})
        for (QAction* a : barra->actions())
            if (a->property("qev_proximamente").toBool())
                a->setEnabled(false);
}

namespace {

// The server's day and login as a clear read them last: a clear within a minute on the same
// connection takes them again while the server's clock, counted on from that read, has not
// reached its next midnight (a sale clears the form after each of its saves).
struct Dia_servidor {
    PGconn* conexion = nullptr;
    int proceso = 0;
    QString dia, usuario;
    qint64 vigencia_ms = 0;
    QElapsedTimer desde;
};
Dia_servidor diaLeido;
constexpr qint64 VIGENCIA_DIA_MS = 60000;

bool Lee_dia_servidor(QString& dia, QString& usuario)
{
    PGconn* c = sesion().conexion;
    Dia_servidor& d = diaLeido;
    if (c && d.conexion == c && d.proceso == PQbackendPID(c) && d.desde.isValid() && d.desde.elapsed() < d.vigencia_ms) {
        dia = d.dia;
        usuario = d.usuario;
        return true;
    }
    d = {};
    Resultado rs;
    if (Lee_consulta(rs, QStringLiteral("Select getdate()::date, suser_sname(), extract(epoch From getdate()::date + 1 - getdate())"))
        != Lectura::Filas)
        return false;
    dia = rs.texto(1);
    usuario = rs.texto(2);
    // A second short of midnight, the next clear reads again.
    const qint64 hastaMedianoche = qint64(rs.texto(3).toDouble() * 1000) - 1000;
    if (c && hastaMedianoche > 0)
        d = {.conexion = c, .proceso = PQbackendPID(c), .dia = dia, .usuario = usuario,
             .vigencia_ms = qMin(VIGENCIA_DIA_MS, hastaMedianoche)};
    d.desde.start();
    return true;
}

} // namespace

void Forma_documento::Limpiar()
{
    ponNumero(modo() == MODO_AGREGAR ? Vista_numero() : QString());
    // The server's day and login.
    QString dia, usuario;
    const bool leido = Lee_dia_servidor(dia, usuario);
    const QDate fecha = leido ? QDate::fromString(dia.left(10), Qt::ISODate) : QDate();
    FECHA->setDate(fecha.isValid() ? fecha : QDate::currentDate());
    // A new document's accounting date is its date: given, so without the check box.
    conFECHA_CONTABILIDAD->setChecked(true);
    conFECHA_CONTABILIDAD->setVisible(false);
    FECHA_CONTABILIDAD->setDate(FECHA->date());
    OBSERVACION->clear();
    ESTADO->setCurrentIndex(0);
    for (QLabel* a : std::as_const(audit_))
        if (a)
            a->clear();
    audit_[0]->setText(FECHA->date().toString(Formato_fecha(sesion().patronFecha)));
    if (audit_[1])
        audit_[1]->setText(leido ? usuario.trimmed() : QString());
    Limpiar_Det();
    Vacia_lineas();
    campos_->limpia();
    entrada_->primeraTecla = true;
}

void Forma_documento::Limpiar_Det()
{
    entrada_->limpia();
}

void Forma_documento::Limpia_propios()
{
    camposLinea_->limpia();
    Limpia_det_propios();
}

void Forma_documento::ponNumero(const QString& numero)
{
    NUMERO->setText(numero);
}

QString Forma_documento::numeroMostrado() const
{
    return modo() == MODO_AGREGAR ? numeroLeido_ : numeroDocumento();
}

QString Forma_documento::numeroDocumento() const
{
    QString n = NUMERO->text().trimmed();
    n.remove(QLatin1Char(','));
    return n;
}

QLabel* Forma_documento::auditoria(int i) const
{
    return audit_.value(i);
}

QCheckBox* Forma_documento::casilla(const QString& letra) const
{
    for (int i = 0; i < estados_.size() && i < casillas_.size(); ++i)
        if (estados_.at(i).letra == letra)
            return casillas_.at(i);
    return nullptr;
}

QStringList Forma_documento::Letras_marcadas() const
{
    QStringList letras;
    for (int i = 0; i < estados_.size() && i < casillas_.size(); ++i)
        if (casillas_.at(i)->isChecked())
            letras << estados_.at(i).letra;
    return letras;
}

// --- The document shown ---------------------------------------------------------------------------

QString Forma_documento::Estado_fila() const
{
    // The list's state column: after the number, the member's columns, the date, the accounting
    // date when shown and the remarks.
    const int fila = Registros->seleccionada();
    return fila > 0 ? Registros->texto(fila, 1 + propiasLista_ + (contable_ ? 4 : 3)).left(1) : QString();
}

void Forma_documento::Muestra_registro(int fila)
{
    if (fila == 0) {
        numeroLeido_.clear();
        Limpiar();
        return;
    }
    if (modo() != MODO_CONSULTAR && Estado_fila() != d_.estadoEditable) {
        Mensaje_aviso(d_.avisoNoEditable);
        Pon_modo(MODO_CONSULTAR);
        Set_mantenimiento();
    } else if (modo() == MODO_AGREGAR) {
        // A row clicked while adding is the new document's model: the frame starts clean (the entry
        // boxes too, the number previewed again), then takes the model's date, remarks and lines.
        Limpiar();
    }
    numeroLeido_ = Registros->texto(fila, 1).trimmed();
    numeroLeido_.remove(QLatin1Char(','));
    if (modo() != MODO_AGREGAR)
        ponNumero(numeroLeido_);
    Lee_encabezado(numeroLeido_);
    if (modo() == MODO_AGREGAR)
        ESTADO->setCurrentIndex(0);
    LeerDatos();
}

QString Forma_documento::Donde(const QString& alias, const QString& numero) const
{
    const QString prefijo = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QStringList condiciones;
    auto llave = Llave();
    llave << qMakePair(d_.columnaNumero, QVariant(numero));
    for (const auto& [columna, valor] : std::as_const(llave))
        condiciones << prefijo + columna + QStringLiteral(" = ") + Valor_SQL(valor);
    return QStringLiteral(" Where ") + condiciones.join(QStringLiteral(" And "));
}

void Forma_documento::Lee_encabezado(const QString& numero)
{
    // The header by its key, as the table holds it.
    // A header without accounting date reads the date again in its place.
    QStringList columnas{d_.columnaFecha, d_.conContabilidad ? QStringLiteral("FECHA_CONTABILIDAD") : d_.columnaFecha,
                         d_.columnaObservacion, d_.columnaEstado};
    QList<QLabel*> etiquetas;
    for (int i = 0; i < audit_.size(); ++i) {
        const Auditoria& a = auditorias_.at(i / 2);
        if (audit_.at(i)) {
            columnas << (i % 2 == 0 ? a.fecha : a.usuario);
            etiquetas << audit_.at(i);
        }
    }
    const int primerCampo = static_cast<int>(columnas.size()) + 1;
    columnas << campos_->columnas();
    if (!Nombres_validos(columnas << d_.tabla))
        return;
    columnas.removeLast();
    Agrega_SQL(QStringLiteral("Select ") + columnas.join(QStringLiteral(", ")) + QStringLiteral(" From ") + d_.tabla);
    Resultado rs;
    if (Lee_consulta(rs, Donde(QString(), numero)) != Lectura::Filas)
        return;
    const QString patron = sesion().patronFecha;
    const auto texto = [&](int i) { return Formatea_campo(rs, i, false, patron); };
    const QString formato = Formato_fecha(patron);
    FECHA->setDate(QDate::fromString(texto(1), formato));
    if (contable_) {
        const QString contab = texto(2);
        // Only a document without one shows the check box, unticked.
        conFECHA_CONTABILIDAD->setVisible(contab.isEmpty());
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

// --- Buttons ----------------------------------------------------------------------------------------

bool Forma_documento::Permite_cambio(bool elimina)
{
    // The default states: all but the authorised one change; declared ones: the pending one only.
    const QString estado = Estado_fila();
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
    Consulta_Registro();
    Autoriza_mov();
}

void Forma_documento::Listado()
{
    if (Registros->cuenta() == 0) {
        Mensaje_aviso(QStringLiteral("No existen registros para imprimir"));
        return;
    }
    if (!Confirma_permiso(boton(QStringLiteral("Listado"))))
        return;
    Imprime_documento(QStringLiteral("P"));
}

// --- Line entry -----------------------------------------------------------------------------------

QString Forma_documento::Uso_producto() const
{
    const QString titulo = DETALLE->columnas() >= d_.columnas.cantidad
        ? DETALLE->model()->headerData(d_.columnas.cantidad - 1, Qt::Horizontal).toString()
        : QString();
    return titulo.startsWith(QLatin1Char('E')) ? QStringLiteral("INVE") : QStringLiteral("INVS");
}

void Forma_documento::PRODUCTO_LostFocus()
{
    entrada_->busca();
}

int Forma_documento::Decimales_actuales()
{
    return entrada_->decimales();
}

void Forma_documento::Linea_Grid(bool reemplaza)
{
    entrada_->pon(reemplaza);
}

void Forma_documento::CONLIS(int indice)
{
    if (modo() == MODO_ELIMINAR || modo() == MODO_CONSULTAR)
        return;
    if (indice < 2) {
        entrada_->lista(indice);
        return;
    }
    int n = 2;
    for (const Campo_forma& c : campos_->campos())
        if (c.lista && n++ == indice) {
            campos_->abreLista(c.nombre());
            Form_Activate(true);
            return;
        }
}

bool Forma_documento::Valida_lugar()
{
    return Valida_bodega() && !Valida_requerido(ubicacion()) && entrada_->ubicacion_de_lista();
}

bool Forma_documento::Linea_pendiente()
{
    if (!producto()->text().trimmed().isEmpty()) {
        PRODUCTO_LostFocus();
        const bool lugarPrimero = Lugar_antes_del_producto();
        if (lugarPrimero && !Valida_lugar())
            return false;
        if (entrada_->productoActual.isEmpty()) {
            entrada_->enfoca_producto();
            return false;
        }
        if (Valida_requerido(unidad()))
            return false;
        if (!lugarPrimero && !Valida_lugar())
            return false;
        if (!camposLinea_->valida_cajas() || !Valida_linea())
            return false;
        LineaActual& linea = entrada_->linea;
        linea.producto = entrada_->productoActual;
        linea.unidad = unidad()->text().trimmed();
        // The location's whole code: the list check let through only a text of exactly one item.
        linea.ubicacion = Codigo(ubicacion());
        linea.bodega = Bodega_linea();
        Linea_Grid(false);
    } else if (!cantidad()->text().trimmed().isEmpty()) {
        if (entrada_->linea.producto.isEmpty()) {
            Mensaje_error(QStringLiteral("Indique el producto a trabajar"));
            producto()->setFocus();
            return false;
        }
        Linea_Grid(true);
    }
    return true;
}

// --- Acceptance -------------------------------------------------------------------------------------

void Forma_documento::Aceptar()
{
    if (!aceptar()->isEnabled())
        return;
    // A cell being typed in keeps its value: the editor gives it up before the save reads the grid.
    if (!Termina_ediciones())
        return;
    QWidget* foco = QApplication::focusWidget();
    if (foco && foco != DETALLE && Dentro_de(foco, DETALLE))
        DETALLE->setFocus();
    const int modo = this->modo();
    sesion().modoActual = modo;
    const Foto_entrada foto(DETALLE);
    if (modo == MODO_ELIMINAR) {
        if (numeroDocumento().isEmpty()) {
            Mensaje_error(QStringLiteral("No existe documento a eliminar!"));
            return;
        }
        const QString pregunta = QStringLiteral("¿¿¿ Está seguro de eliminar ") + d_.articulo + QLatin1Char(' ')
            + lblNUMERO->text().toLower()
            + QLatin1Char(' ') + numeroDocumento()
            + QStringLiteral(" ???  La eliminación NO TIENE REVERSION y perderá toda la información de los productos !!!");
        if (Mensaje_confirmacion(pregunta) != 6)
            return;
        cantidad()->clear();
        Limpia_propios();
    } else {
        if (Valida_requerido(FECHA))
            return;
        if (!campos_->valida() || !Valida_encabezado())
            return;
        if (contable_ && !conFECHA_CONTABILIDAD->isChecked()) {
            QApplication::beep();
            conFECHA_CONTABILIDAD->setFocus();
            return;
        }
        if (!Linea_pendiente())
            return;
    }
    if (!Guarda()) {
        // The database's message was shown; a line appended stays marked, an entry merged into a
        // line is taken back out of it (it is still in the boxes).
        foto.restaura();
        return;
    }
    Tras_guardar(numeroDocumento());
}

bool Forma_documento::Guarda()
{
    // The steps read everything from the form, so the executor may run them again whole.
    const QString vista = NUMERO->text();
    encabezadoOmitido_ = false;
    relectura_ = {};
    const bool guardado = En_transaccion([this] {
        if (modo() == MODO_AGREGAR && !Numera())
            return false;
        if (!Elimina_DET())
            return false;
        sesion().modoActual = modo();
        if (!Guarda_encabezado() || !Bloquea_existencias() || !Graba_DET() || !Tras_lineas())
            return false;
        Prepara_relectura();
        return true;
    });
    // A save undone took no number: the preview stays.
    if (!guardado && modo() == MODO_AGREGAR)
        ponNumero(vista);
    encabezadoGuardado_ = guardado ? encabezadoEnviado_ : QList<QPair<QString, QVariant>>();
    return guardado;
}

bool Forma_documento::Guarda_encabezado()
{
    // CALL abc_<tabla>(modo_abc => mode, column => value, ...), every value bound.
    auto valores = Llave();
    valores << qMakePair(d_.columnaNumero, QVariant(numeroDocumento()))
            << qMakePair(d_.columnaFecha, QVariant(FECHA->date()));
    if (d_.conContabilidad)
        valores << qMakePair(QStringLiteral("FECHA_CONTABILIDAD"),
                             contable_ && conFECHA_CONTABILIDAD->isChecked() ? QVariant(FECHA_CONTABILIDAD->date()) : QVariant());
    valores << qMakePair(d_.columnaObservacion,
                         OBSERVACION->toPlainText().isEmpty() ? QVariant() : QVariant(OBSERVACION->toPlainText()));
    for (const Campo_forma& c : campos_->campos())
        if (c.seGuarda && c.tabla.isEmpty() && campos_->control(c.nombre()))
            valores << qMakePair(c.columna, campos_->dato(c));
    Encabezado_propio(valores);
    encabezadoOmitido_ = false;
    if (d_.encabezadoSoloCambiado) {
        encabezadoEnviado_ = valores;
        encabezadoOmitido_ = modo() == MODO_MODIFICAR && valores == encabezadoGuardado_;
        if (encabezadoOmitido_)
            return true;
    }
    QStringList nombres{d_.tabla};
    for (const auto& v : std::as_const(valores))
        nombres << v.first;
    if (!Nombres_validos(nombres))
        return false;
    QString llamada = QStringLiteral("CALL abc_") + d_.tabla + QStringLiteral("(modo_abc => ") + Valor_SQL(modo());
    for (const auto& [columna, valor] : std::as_const(valores))
        llamada += QStringLiteral(", ") + columna + QStringLiteral(" => ") + Valor_SQL(valor);
    return Ejecuta_SQL(llamada + QLatin1Char(')'));
}

// The ledger rows of the lines about to be written, locked in the engine's key order before the
// first of them: each line's statement locks its own rows, in the grid's order, and two saves (or a
// save and an authorisation) with products in common would otherwise wait on each other in a cycle.
bool Forma_documento::Bloquea_existencias()
{
    if (modo() == MODO_ELIMINAR)
        return true;
    const QList<int> filas = ::Linea_Grid(DETALLE, d_.columnas).marcadas();
    if (filas.isEmpty())
        return true;
    const auto codigo = [this](int columna, int fila) { return Codigo_celda(DETALLE, columna, fila).trimmed(); };
    QStringList bodegas, ubicaciones, productos;
    const QString empresa = Valor_SQL(servicios().ID_EMPRESA());
    for (int fila : filas) {
        bodegas << Valor_SQL(d_.columnas.bodega > 0 ? codigo(d_.columnas.bodega, fila) : Bodega_documento());
        ubicaciones << Valor_SQL(codigo(d_.columnas.ubicacion, fila));
        productos << Valor_SQL(codigo(d_.columnas.producto, fila));
    }
    const auto arreglo = [](const QStringList& valores) {
        return QStringLiteral("ARRAY[") + valores.join(QStringLiteral(", ")) + QStringLiteral("]::text[]");
    };
    Agrega_SQL(QStringLiteral("SELECT in_bloquea_existencias(") + empresa + QStringLiteral(", ") + arreglo(bodegas)
               + QStringLiteral(", ") + arreglo(ubicaciones) + QStringLiteral(", ") + arreglo(productos) + QLatin1Char(')'));
    return Ejecuta_SQL();
}

bool Forma_documento::Graba_DET()
{
    if (modo() == MODO_ELIMINAR)
        return true;
    const QList<int> filas = ::Linea_Grid(DETALLE, d_.columnas).marcadas();
    for (int fila : filas) {
        Sentencia_ligada sentencia;
        if (!Sentencia_linea(fila, sentencia)) {
            Ubica_celda(DETALLE, fila, 1);
            return false;
        }
        auto rs = std::make_shared<Resultado>();
        sentencia.destino = rs.get();
        const auto tras = [this, fila, rs](bool ok) {
            if (ok)
                Linea_grabada(fila, *rs);
            else
                Ubica_celda(DETALLE, fila, 1);
        };
        // The last line's save goes with the COMMIT (and the BEGIN, when it is the transaction's
        // only statement) unless something else is sent after it.
        if (fila == filas.last())
            return Ejecuta_al_confirmar({sentencia}, tras);
        const bool ok = Consultas_propias({sentencia});
        tras(ok);
        if (!ok)
            return false;
    }
    return true;
}

bool Forma_documento::Sentencia_linea(int fila, Sentencia_ligada& sentencia)
{
    if (!Nombres_validos({d_.procedimientoLinea}))
        return false;
    QList<QVariant> valores = Valores(Llave());
    valores << numeroDocumento();
    for (int columna : std::as_const(d_.argumentosLinea))
        valores << Valor_celda(DETALLE, columnas_.value(columna - 1).tipo, columna, fila);
    QStringList marcas;
    for (qsizetype i = 1; i <= valores.size(); ++i)
        marcas << QLatin1Char('$') + QString::number(i);
    sentencia.texto = QStringLiteral("CALL ") + d_.procedimientoLinea + QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    sentencia.valores = valores;
    return true;
}

bool Forma_documento::Elimina_DET()
{
    if (modo() != MODO_ELIMINAR)
        return true;
    if (!Nombres_validos({d_.tablaLineas}))
        return false;
    Agrega_SQL(QStringLiteral("Delete From ") + d_.tablaLineas);
    return Ejecuta_SQL(Donde(QString(), numeroDocumento()));
}

bool Forma_documento::Borra_linea(int fila)
{
    QStringList nombres{d_.tablaLineas};
    for (const auto& l : std::as_const(d_.llaveLinea))
        nombres << l.first;
    if (!Nombres_validos(nombres))
        return false;
    Agrega_SQL(QStringLiteral("Delete From ") + d_.tablaLineas);
    Agrega_SQL(Donde(QString(), numeroDocumento()));
    for (const auto& [columna, celda] : std::as_const(d_.llaveLinea))
        Agrega_SQL(QStringLiteral(" And ") + columna + QStringLiteral(" = ")
                   + Valor_SQL(Valor_celda(DETALLE, columnas_.value(celda - 1).tipo, celda, fila)));
    return Ejecuta_SQL();
}

QString Forma_documento::Vista_numero()
{
    // The counter's rule: past the highest number already used, whatever the counter says.
    if (!Nombres_validos({d_.vistaNumero}))
        return QString();
    Resultado rs;
    Agrega_SQL(QStringLiteral("SELECT ") + d_.vistaNumero + QLatin1Char('(') + Marcas(Valores(Llave())) + QLatin1Char(')'));
    return Lee_consulta(rs) == Lectura::Filas ? rs.texto(1) : QString();
}

bool Forma_documento::CORR_Doc()
{
    if (!Nombres_validos({d_.numeracion}))
        return false;
    Resultado rs;
    Agrega_SQL(QStringLiteral("SELECT numero FROM ") + d_.numeracion + QLatin1Char('(') + Marcas(Valores(Llave()))
               + QStringLiteral(", 'S')"));
    if (Lee_consulta(rs) != Lectura::Filas)
        return false;
    ponNumero(rs.texto(1));
    return true;
}

bool Forma_documento::Autoriza_documento(const QString& numero)
{
    if (!Nombres_validos({d_.autoriza}))
        return false;
    QList<QVariant> valores = Valores(Llave());
    valores << numero;
    return Ejecuta_SQL(QStringLiteral("CALL ") + d_.autoriza + QLatin1Char('(') + Marcas(valores) + QLatin1Char(')'));
}

// --- The lines ------------------------------------------------------------------------------------

void Forma_documento::Define_Grid()
{
    columnas_ = d_.lineas;
    QStringList derechos;
    for (const Columna& c : std::as_const(columnas_))
        derechos << c.derecho;
    camposLinea_->lee_derechos(derechos);
    // Without its right a column is neither shown nor read, and a line goes without it (Null).
    for (Columna& c : columnas_)
        if (!permitido(c.derecho)) {
            c.oculta = true;
            c.lectura = QStringLiteral("Null");
            c.texto.clear();
        }
    Ajusta_columnas(columnas_);
    Limpia_columnas_grid();
    for (const Columna& c : std::as_const(columnas_))
        Define_columna_grid(c.titulo, c.ancho, false, c.tipo, false, c.largo, c.decimales, c.oculta, c.bloqueada, QString(),
                            QString(), false, false, QColor(), false);
    Configura_grid(DETALLE, objectName(), false, false, true, false, false, false, true, 0);
    // Widths saved while a right hid the column.
    for (int i = 0; i < columnas_.size(); ++i)
        if (!columnas_.at(i).derecho.isEmpty() && !columnas_.at(i).oculta && DETALLE->anchoColumna(i + 1) <= 0)
            DETALLE->ponAnchoColumna(i + 1, columnas_.at(i).ancho.toDouble());
    Vacia_lineas();
    Bloquea_lineas();
}

void Forma_documento::LeerDatos()
{
    Lee_lineas();
    Tras_leer_lineas();
}

QStringList Forma_documento::Lecturas_lineas(QList<int>& columnas) const
{
    QStringList lecturas;
    for (int i = 0; i < columnas_.size(); ++i)
        if (!columnas_.at(i).lectura.isEmpty()) {
            lecturas << columnas_.at(i).lectura;
            columnas << i + 1;
        }
    lecturas << (d_.decimalesLineas.isEmpty() ? QStringLiteral("0") : d_.decimalesLineas);
    return lecturas;
}

void Forma_documento::Pon_linea(const Resultado& rs, int fila, const QList<int>& columnas)
{
    Prepara_fila(fila, rs.texto(columnas.size() + 1).toInt());
    for (int i = 0; i < columnas.size(); ++i) {
        const Columna& c = columnas_.at(columnas.at(i) - 1);
        DETALLE->ponTexto(columnas.at(i), fila, c.tipo == QLatin1String("T") ? rs.texto(i + 1).trimmed() : rs.texto(i + 1));
    }
    DETALLE->ponTexto(d_.columnas.graba, fila, QString());
}

void Forma_documento::Lee_lineas()
{
    Vacia_lineas();
    if (numeroMostrado().isEmpty())
        return;
    QList<int> columnas;
    const QStringList lecturas = Lecturas_lineas(columnas);
    Resultado rs;
    Agrega_SQL(QStringLiteral("Select ") + lecturas.join(QStringLiteral(", ")) + QStringLiteral(" From ") + d_.lecturaLineas);
    Agrega_SQL(Donde(QStringLiteral("M"), numeroMostrado()));
    // In the line key's order: without it PostgreSQL may give a line changed by the save last.
    if (Lee_consulta(rs, d_.ordenLineas.isEmpty() ? QString() : QStringLiteral(" Order By ") + d_.ordenLineas) != Lectura::Filas)
        return;
    // Every line's row at once (a new row starts empty), then filled.
    DETALLE->ponFilas(rs.filas());
    for (int fila = 1; !rs.eof(); rs.siguiente(), ++fila)
        Pon_linea(rs, fila, columnas);
    Bloquea_lineas();
}

void Forma_documento::Prepara_fila(int fila, int decimales)
{
    for (int i = 0; i < columnas_.size(); ++i) {
        const Columna& c = columnas_.at(i);
        if (c.decimalesProducto)
            DETALLE->modelo()->ponDecimales(i + 1, fila, decimales);
        if (!c.texto.isEmpty())
            DETALLE->ponTexto(i + 1, fila, c.texto);
    }
}

void Forma_documento::Tras_guardar(const QString& guardado)
{
    const int modo = this->modo();
    if (modo == MODO_MODIFICAR && encabezadoOmitido_ && Actualiza_lineas_guardadas(guardado))
        return;
    tagNumero_ = guardado;
    {
        const QScopedValueRollback<bool> limpiando(limpiaGuardado_, true);
        Limpiar();
    }
    if (!Columnas_propias())
        Datos_seleccion();
    if (Pendiente->isChecked()) {
        Llena();
    } else {
        Pendiente->setChecked(true);
        ActualizaLista();
    }
    if (modo == MODO_ELIMINAR) {
        // The first document is shown, only consulted: another Enter deletes nothing.
        Selecciona_item(Registros, QString(), 0, false, QStringLiteral("1"));
        Consulta_Registro();
        return;
    }
    Selecciona_item(Registros, tagNumero_, 0, true, QString());
    tagNumero_.clear();
    Pon_modo(MODO_MODIFICAR);
    Habilitar();
    producto()->setFocus();
}

namespace {
// A document number as the value of its column: the number itself when it is one.
QVariant Numero_documento(const QString& numero)
{
    bool entero = false;
    const qlonglong valor = numero.toLongLong(&entero);
    return entero ? QVariant(valor) : QVariant(numero);
}
} // namespace

bool Forma_documento::Actualiza_lineas_guardadas(const QString& guardado)
{
    // Only lines were saved: the header is as shown. The document's list row is read again for its
    // new figures (the whole list when the row is not the one selected or the filter leaves it
    // out), then its lines, the saved ones alone in the row's round trip when they can be;
    // anything else (another document chosen, the list's filter leaving it out) goes the whole way.
    if (guardado != numeroDocumento() || !Pendiente->isChecked())
        return false;
    const QList<int> guardadas = ::Linea_Grid(DETALLE, d_.columnas).marcadas();
    Resultado lineas;
    bool leidas = false;
    int fila = Registros->seleccionada();
    // Read with the COMMIT, when the rows are still the ones it read.
    Relectura hecha = std::exchange(relectura_, {});
    if (hecha.leida && fila == hecha.fila && guardadas == hecha.guardadas
        && Pon_fila_lista(Registros, fila, hecha.filaLista, hecha.columnas)) {
        lineas = std::move(hecha.lineas);
        leidas = true;
    } else {
        QList<Sentencia_ligada> conFila;
        if (d_.releeGuardadas && !guardadas.isEmpty()) {
            Sentencia_ligada lectura;
            if (Lectura_guardadas(guardadas, lectura)) {
                lectura.destino = &lineas;
                conFila << lectura;
            }
        }
        if (fila == 0 || Registros->texto(fila, 1).trimmed().remove(QLatin1Char(',')) != guardado
            || !Relee_fila(fila, Condicion::igual(d_.columnaNumero, Numero_documento(guardado)), conFila)) {
            Llena();
            Selecciona_item(Registros, guardado, 0, true, QString());
            fila = Registros->seleccionada();
        } else {
            leidas = !conFila.isEmpty();
        }
    }
    if (fila == 0 || Registros->texto(fila, 1).trimmed().remove(QLatin1Char(',')) != guardado
        || Estado_fila() != d_.estadoEditable)
        return false;
    Limpiar_Det();
    entrada_->primeraTecla = true;
    if (d_.releeGuardadas && !guardadas.isEmpty() && (leidas ? Pon_guardadas(lineas, guardadas) : Relee_lineas(guardadas)))
        Tras_leer_lineas();
    else
        LeerDatos();
    producto()->setFocus();
    Marca_sin_cambios(Mantenimiento);
    return true;
}

void Forma_documento::Prepara_relectura()
{
    // What Actualiza_lineas_guardadas reads in one round trip after a save of lines alone, sent
    // with the COMMIT instead: the same statements, only when they would be sent as they are.
    relectura_ = {};
    const QString numero = numeroDocumento();
    const int fila = Registros->seleccionada();
    const QList<int> guardadas = ::Linea_Grid(DETALLE, d_.columnas).marcadas();
    if (modo() != MODO_MODIFICAR || !encabezadoOmitido_ || !d_.releeGuardadas || guardadas.isEmpty()
        || !Pendiente->isChecked() || fila == 0 || Registros->texto(fila, 1).trimmed().remove(QLatin1Char(',')) != numero)
        return;
    Sentencia_ligada filaLista, lineas;
    if (!Columnas_propias())
        Datos_seleccion();
    if (!Lectura_fila_lista(marcoForma().tabla, Condicion_lista().y(Condicion::igual(d_.columnaNumero, Numero_documento(numero))),
                            filaLista, relectura_.columnas, copia())
        || !Lectura_guardadas(guardadas, lineas))
        return;
    relectura_.fila = fila;
    relectura_.guardadas = guardadas;
    filaLista.destino = &relectura_.filaLista;
    lineas.destino = &relectura_.lineas;
    Lee_al_confirmar({filaLista, lineas}, &relectura_.leida);
}

bool Forma_documento::Relee_lineas(const QList<int>& filas)
{
    Sentencia_ligada lectura;
    Resultado rs;
    lectura.destino = &rs;
    return Lectura_guardadas(filas, lectura) && Consulta_propia(lectura.texto, lectura.valores, rs) && Pon_guardadas(rs, filas);
}

bool Forma_documento::Lectura_guardadas(const QList<int>& filas, Sentencia_ligada& lectura)
{
    if (d_.llaveLinea.isEmpty() || d_.ordenLineas.isEmpty() || numeroMostrado().isEmpty())
        return false;
    QStringList nombres;
    for (const auto& l : std::as_const(d_.llaveLinea))
        nombres << l.first;
    if (!Nombres_validos(nombres))
        return false;
    QList<int> columnas;
    const QStringList lecturas = Lecturas_lineas(columnas);
    // Each line's place among the stored ones and their count, beside the saved lines' figures.
    QStringList llaves;
    for (int k = 0; k < d_.llaveLinea.size(); ++k)
        llaves << QStringLiteral("M.") + d_.llaveLinea.at(k).first + QStringLiteral(" As LLAVE_") + QString::number(k + 1);
    // Written with its own values, numbered from $1, whatever the buffer holds.
    Sesion& s = sesion();
    const QString buffer = std::exchange(s.bufferSQL, {});
    const QList<QVariant> valores = std::exchange(s.valoresSQL, {});
    QStringList cuales;
    for (int fila : filas) {
        QStringList iguales;
        for (int k = 0; k < d_.llaveLinea.size(); ++k) {
            const int celda = d_.llaveLinea.at(k).second;
            iguales << QStringLiteral("LLAVE_") + QString::number(k + 1) + QStringLiteral(" = ")
                    + Valor_SQL(Valor_celda(DETALLE, columnas_.value(celda - 1).tipo, celda, fila));
        }
        cuales << QLatin1Char('(') + iguales.join(QStringLiteral(" And ")) + QLatin1Char(')');
    }
    Agrega_SQL(QStringLiteral("Select * From (Select ") + lecturas.join(QStringLiteral(", ")) + QStringLiteral(", row_number() Over (Order By ")
               + d_.ordenLineas + QStringLiteral(") As LUGAR_LINEA, count(*) Over () As TOTAL_LINEAS, ") + llaves.join(QStringLiteral(", "))
               + QStringLiteral(" From ") + d_.lecturaLineas);
    Agrega_SQL(Donde(QStringLiteral("M"), numeroMostrado()));
    Agrega_SQL(QStringLiteral(") G Where ") + cuales.join(QStringLiteral(" Or ")));
    lectura.texto = std::exchange(s.bufferSQL, buffer);
    lectura.valores = std::exchange(s.valoresSQL, valores);
    return true;
}

bool Forma_documento::Pon_guardadas(Resultado& rs, const QList<int>& filas)
{
    if (rs.filas() != filas.size())
        return false;
    QList<int> columnas;
    Lecturas_lineas(columnas);
    const int decimales = int(columnas.size()) + 1;
    // Every saved row must be the stored line of its place, the other rows the other lines.
    QList<int> lugares;
    for (rs.primero(); !rs.eof(); rs.siguiente()) {
        const int lugar = rs.texto(decimales + 1).toInt();
        if (rs.texto(decimales + 2).toInt() != DETALLE->filas() || !filas.contains(lugar) || lugares.contains(lugar))
            return false;
        for (int k = 0; k < d_.llaveLinea.size(); ++k) {
            const int celda = d_.llaveLinea.at(k).second;
            if (rs.texto(decimales + 3 + k).trimmed()
                != Valor_celda(DETALLE, columnas_.value(celda - 1).tipo, celda, lugar).toString().trimmed())
                return false;
        }
        lugares << lugar;
    }
    for (rs.primero(); !rs.eof(); rs.siguiente())
        Pon_linea(rs, rs.texto(decimales + 1).toInt(), columnas);
    Bloquea_lineas();
    return true;
}

bool Forma_documento::Del_DET()
{
    const int fila = DETALLE->filaActiva();
    if (fila < 1)
        return false;
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar el producto: ")
                             + DETALLE->texto(d_.columnas.producto, fila).trimmed() + QStringLiteral("?"))
        != 6)
        return false;
    return Borra_linea(fila);
}

void Forma_documento::Grid_tecla(int* tecla, Qt::KeyboardModifiers modificadores)
{
    if (modo() == MODO_CONSULTAR)
        return;
    // Adding, the line only leaves the grid; a stored line goes at once, after the question.
    entrada_->borra_fila(tecla, modificadores, modo() == MODO_AGREGAR, [this](int) { return Del_DET(); });
}

void Forma_documento::Autoriza_mov()
{
    const QString numero = numeroDocumento();
    if (Mensaje_confirmacion(Pregunta_autoriza(numero)) != 6)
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
    if (Autorizado->isChecked())
        Selecciona_item(Registros, numero, 0, true, QString());
    else
        Selecciona_item(Registros, QString(), 0, false, QStringLiteral("1"));
    Consulta_Registro();
}

QString Forma_documento::Pregunta_autoriza(const QString& numero) const
{
    return QStringLiteral("Está seguro de autorizar el movimiento: ") + numero + QStringLiteral("?  Esta operación NO TIENE REVERSION.");
}

// --- Inquiries and exchange -----------------------------------------------------------------------

void Forma_documento::CONPROD_click(const QString& clave)
{
    QAction* accion = boton(clave);
    if (!accion || !accion->isEnabled())
        return;
    const QString c = clave.toLower();
    if (c == QLatin1String("producto")) {
        entrada_->consulta_producto(d_.consultaProducto);
    } else if (c == QLatin1String("movimiento")) {
        if (numeroDocumento().isEmpty()) {
            Mensaje_aviso(QStringLiteral("No existe documento que consultar, seleccione uno de la lista"));
            return;
        }
        Consulta_documento();
    } else if (c == QLatin1String("exportar") || c == QLatin1String("importar")) {
        Intercambio(c);
    }
}

QStringList Forma_documento::Formas_consulta() const
{
    if (d_.referencias)
        return {QStringLiteral("lisMOVXREFERENCIA"), QStringLiteral("conIN_MOVIMIENTO")};
    return {QStringLiteral("conIN_MOVIMIENTO")};
}

void Forma_documento::Consulta_documento()
{
    if (d_.referencias) {
        // The movements the document made, one chosen from their list.
        entrada_->consulta_movimientos(d_.tipoReferencia.isEmpty() ? d_.clase : d_.tipoReferencia, Llaves_intercambio());
        return;
    }
    const QStringList llaves = Llaves_intercambio();
    for (int i = 0; i < 3 && i < llaves.size(); ++i)
        Apila_valor(llaves.at(i));
    if (QWidget* forma = servicios().Nueva_forma(QStringLiteral("conIN_MOVIMIENTO")))
        servicios().Muestra_forma(forma);
}

QStringList Forma_documento::Llaves_intercambio() const
{
    QStringList llaves;
    const auto llave = Llave();
    for (int i = 1; i < llave.size(); ++i)
        llaves << llave.at(i).second.toString();
    return llaves << numeroDocumento();
}

void Forma_documento::Intercambio(const QString& clave)
{
    if (modo() == MODO_CONSULTAR)
        return;
    if (numeroDocumento().isEmpty()) {
        const bool femenino = d_.articulo == QLatin1String("la");
        Mensaje_error(QStringLiteral("Debe utilizar ") + (femenino ? QStringLiteral("una ") : QStringLiteral("un ")) + d_.documento
                      + (femenino ? QStringLiteral(" válida") : QStringLiteral(" válido")) + QStringLiteral(", para poder ") + clave
                      + QStringLiteral(" información."));
        return;
    }
    if (modo() == MODO_AGREGAR) {
        if (Mensaje_confirmacion(QStringLiteral("Se detectó que no ha grabado ") + d_.articulo + QLatin1Char(' ') + d_.documento
                                 + QStringLiteral(", para ")
                                 + clave + QStringLiteral(" tienen que grabar la información, desea hacerlo ahora?"))
            != 6)
            return;
        Aceptar();
        if (modo() == MODO_AGREGAR) {
            Mensaje_aviso(QStringLiteral("Se detecto que NO logró grabar la información, ingrese todos los valores y vuelva "
                                         "a intentar"));
            return;
        }
    }
    // The dialog pops its arguments as it is built: they go on the stack first, and whatever a
    // dialog that could not be made left there is taken off again.
    const int antes = Valores_en_pila();
    Apila_valor(d_.clase);
    QStringList llaves = Llaves_intercambio();
    while (llaves.size() < 4)
        llaves << QString();
    for (const QString& l : std::as_const(llaves))
        Apila_valor(l);
    Apila_valor(clave.left(1).toUpper());
    QWidget* forma = servicios().Nueva_forma(QStringLiteral("parMOV_INVE_EI"));
    auto* dialogo = qobject_cast<QDialog*>(forma);
    if (!dialogo) {
        delete forma;
        while (Valores_en_pila() > antes)
            Saca_valor();
        return;
    }
    interaccion().ejecutaModal(*dialogo);
    delete dialogo;
    if (Saca_valor().toBool() && clave == QLatin1String("importar"))
        LeerDatos();
}

// --- Helpers ---------------------------------------------------------------------------------------

QString Forma_documento::Codigo(const QComboBox* combo)
{
    return Codigo_combo(combo).trimmed();
}

void Forma_documento::Llena_combo(QComboBox* combo, const QString& consulta, const QString& codigo)
{
    const QSignalBlocker bloqueo(combo);
    combo->clear();
    QList<QVariant> valores;
    if (consulta.contains(QLatin1String("$1")))
        valores << servicios().ID_EMPRESA();
    if (consulta.contains(QLatin1String("$2")))
        valores << servicios().ID_SUCURSAL();
    Resultado rs;
    if (Consulta_propia(consulta, valores, rs) && !rs.eof())
        combo->addItems(Items_codigo(rs, true));
    const int i = Indice_codigo(combo, codigo);
    combo->setCurrentIndex(i >= 0 ? i : (combo->count() > 0 ? 0 : -1));
}

// --- Keys ------------------------------------------------------------------------------------------

void Forma_documento::Ajusta_seleccion()
{
    // Switched by hand, not WrapLongRows: a height-for-width layout would let the window shrink
    // below its controls instead of scrolling.
    const auto politica = izquierda_->width() < anchoSeleccion_ ? QFormLayout::WrapAllRows : QFormLayout::DontWrapRows;
    if (capaSeleccion_->rowWrapPolicy() != politica)
        capaSeleccion_->setRowWrapPolicy(politica);
}

bool Forma_documento::eventFilter(QObject* objeto, QEvent* evento)
{
    if (camposLinea_ && camposLinea_->filtra(objeto, evento))
        return true;
    if (evento->type() == QEvent::Resize && objeto == izquierda_)
        Ajusta_seleccion();
    if (evento->type() == QEvent::FocusIn && objeto == OBSERVACION)
        OBSERVACION->selectAll();
    // The remarks are one line: Enter accepts (the form's keys), with Shift or Ctrl it is dropped.
    if (evento->type() == QEvent::KeyPress && objeto == OBSERVACION && cargada()) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            int t = tecla->key();
            return !Tecla_Enter(t, tecla->modifiers());
        }
    }
    return Forma_registros::eventFilter(objeto, evento);
}
