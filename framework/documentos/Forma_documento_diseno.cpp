// The document template's layout: the selectors, the state band and the list; the header with its
// audit frame; the line-entry strip, the inquiry bar and the grid; Tab's order through them.
#include "Forma_documento.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

#include "Caja_fecha.h"
#include "Catalogo_iconos.h"
#include "Consultas_documento.h"
#include "Detalle_documento.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Lectura_documento.h"
#include "Numeracion_documento.h"
#include "Resultado.h"
#include "Seleccion_documento.h"
#include "Sesion.h"

namespace {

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

} // namespace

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
    for (QCheckBox* c : seleccion_->casillas())
        connect(c, &QCheckBox::clicked, this, [this] { ActualizaLista(); });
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
    numeracion_ = new Numeracion_documento({.vista = d_.vistaNumero,
                                            .numeracion = d_.numeracion,
                                            .autoriza = d_.autoriza,
                                            .columna = d_.columnaNumero,
                                            .etiqueta = d_.etiquetaNumero,
                                            .siguiente = d_.etiquetaSiguiente},
                                           [this] { return Llave(); }, Mantenimiento);
    encabezado->addWidget(numeracion_->etiqueta(), fila, 0);
    encabezado->addWidget(numeracion_->numero(), fila++, 1);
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
    lineas_ = new Detalle_documento({.lineas = d_.lineas,
                                     .columnas = d_.columnas,
                                     .bloqueadas = d_.bloqueadas,
                                     .camposLinea = d_.camposLinea,
                                     .etiquetas = d_.etiquetas,
                                     .conEntrada = d_.conEntrada,
                                     .etiquetaProducto = d_.etiquetaProducto,
                                     .etiquetaUnidad = d_.etiquetaUnidad,
                                     .productos = d_.productos},
                                    *this,
                                    {.modo = [this] { return modo(); },
                                     .tecladoPropio = [this](QWidget* foco) { return campos_->controles().contains(foco); },
                                     .acepta = [this] { Aceptar(); },
                                     .reactiva = [this] { Form_Activate(true); },
                                     .documento = [this] { return numeroDocumento(); },
                                     .lee = [this](const QString& clave) { return Configuracion(clave, QString()); },
                                     .guarda = [this](const QString& clave, const QString& valor) {
                                         Guarda_configuracion(clave, valor);
                                     },
                                     .borra = [this](int fila) { return Borra_linea(fila); }},
                                    this);
    QGroupBox* frmDET = lineas_->construye(Mantenimiento);
    lectura_ = new Lectura_documento(d_, lineas_->columnas(), lineas_->grid(),
                                     {.llave = [this] { return Llave(); },
                                      .mostrado = [this] { return numeroMostrado(); },
                                      .prepara = [this](int fila, int decimales) { lineas_->Prepara_fila(fila, decimales); },
                                      .vacia = [this] { lineas_->Vacia_lineas(); },
                                      .bloquea = [this] { lineas_->Bloquea_lineas(); }},
                                     frmDET);
    // The member's fields join Tab's order where they stand, not after the template's own.
    Campos_tabulacion(lineas_->capaEntrada(), tabulacion_);
    for (int i = 1; i < tabulacion_.size(); ++i)
        setTabOrder(tabulacion_.at(i - 1), tabulacion_.at(i));

    consultas_ = new Consultas_documento({.consultaProducto = d_.consultaProducto,
                                          .clase = d_.clase,
                                          .referencias = d_.referencias,
                                          .tipoReferencia = d_.tipoReferencia,
                                          .documento = d_.documento,
                                          .articulo = d_.articulo},
                                         {.modo = [this] { return modo(); },
                                          .numero = [this] { return numeroDocumento(); },
                                          // The key after the company, and the number.
                                          .llaves =
                                              [this] {
                                                  QStringList llaves;
                                                  const auto llave = Llave();
                                                  for (int i = 1; i < llave.size(); ++i)
                                                      llaves << llave.at(i).second.toString();
                                                  return llaves << numeroDocumento();
                                              },
                                          .movimientos = [this] { Consulta_documento(); },
                                          .acepta = [this] { Aceptar(); },
                                          .relee = [this] { LeerDatos(); },
                                          .pulsa = [this](const QString& clave) { CONPROD_click(clave); },
                                          .boton = [this](const QString& clave) { return boton(clave); }},
                                         lineas_->entrada(), frmDET, Formas_consulta());
    CONPROD = consultas_->barra();
    lineas_->pon_barra(CONPROD);
    capaMarco->addWidget(frmDET, 1);
}

void Forma_documento::Tras_diseno()
{
    // The frame's width is the header's and the entry's: Aceptar and Cancelar may go into the
    // bar's overflow menu on a small screen rather than widen the window.
    Botones->setMinimumWidth(0);
    Prepara_botones(CONPROD, 24);
}

