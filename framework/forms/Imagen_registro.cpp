/*
 * Shows a record's picture on a form's tab and handles its import, deletion, fitting and dragging.
 * The form supplies `llaves`, which must be set before lee() or elimina() runs, since both call it
 * to name the record. An import changes only the label and `pendiente_`, which the form's save
 * picks up, while a deletion goes straight to the table. lee() and limpia() both drop a pending
 * import, so it cannot pass to the next record shown.
 */
#include "Imagen_registro.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "Campos_forma.h"
#include "Condicion_SQL.h"
#include "Dialogos.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Servicios.h"

Imagen_registro::Imagen_registro(const QString& tabla, const QString& sujeto, Campos_forma* campos, const QString& pestana,
                                 QWidget* forma)
    : QObject(forma), tabla_(tabla), sujeto_(sujeto), forma_(forma)
{
    marco_ = new QScrollArea;
    marco_->setObjectName(QStringLiteral("frmIMAGEN"));
    imagen_ = new QLabel;
    imagen_->setObjectName(QStringLiteral("PImagen"));
    marco_->setWidget(imagen_);
    campos->agrega(pestana, marco_);
    ajustar_ = new QCheckBox(QStringLiteral("Ajustar imagen al espacio disponible"));
    ajustar_->setObjectName(QStringLiteral("AJUSTAR"));
    campos->agrega(pestana, ajustar_, 0);
    auto* linea = new QWidget;
    auto* capa = new QHBoxLayout(linea);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(new QLabel(QStringLiteral("Archivo con imagen del %1 :").arg(sujeto), linea));
    archivo_ = new QLabel(linea);
    archivo_->setObjectName(QStringLiteral("Archivo"));
    capa->addWidget(archivo_, 1);
    importar_ = new QPushButton(QStringLiteral("Importar"), linea);
    importar_->setObjectName(QStringLiteral("Importar"));
    eliminar_ = new QPushButton(QStringLiteral("Eliminar imagen"), linea);
    eliminar_->setObjectName(QStringLiteral("cmdDel_Imagen"));
    capa->addWidget(importar_);
    capa->addWidget(eliminar_);
    campos->agrega(pestana, linea, 0);
    connect(ajustar_, &QCheckBox::toggled, this, &Imagen_registro::ajusta);
    connect(importar_, &QPushButton::clicked, this, &Imagen_registro::importa);
    connect(eliminar_, &QPushButton::clicked, this, &Imagen_registro::elimina);
    // The label has no signals for presses and drags, so its events are watched here.
    imagen_->installEventFilter(this);
}

bool Imagen_registro::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto != imagen_)
        return false;
    if (evento->type() == QEvent::MouseButtonDblClick) {
        Abre_imagen(forma_, imagen_);
    } else if (evento->type() == QEvent::MouseButtonPress) {
        // Global positions are kept because the label itself moves under the mouse while it
        // scrolls; local ones would shift with it.
        arrastre_ = static_cast<QMouseEvent*>(evento)->globalPosition().toPoint();
    } else if (evento->type() == QEvent::MouseMove && !ajustar_->isChecked()
               && (static_cast<QMouseEvent*>(evento)->buttons() & Qt::LeftButton)) {
        const QPoint ahora = static_cast<QMouseEvent*>(evento)->globalPosition().toPoint();
        // Previous minus current, so the picture follows the hand: from x 300 to 280 gives 20, a
        // bar at 50 goes to 70 and the picture moves 20 pixels left.
        const QPoint d = arrastre_ - ahora;
        QScrollBar* h = marco_->horizontalScrollBar();
        QScrollBar* v = marco_->verticalScrollBar();
        const int hAntes = h->value(), vAntes = v->value();
        h->setValue(h->value() + d.x());
        v->setValue(v->value() + d.y());
        // Past an edge the picture waits until the mouse comes back past where it stopped.
        if (h->value() != hAntes)
            arrastre_.setX(ahora.x());
        if (v->value() != vAntes)
            arrastre_.setY(ahora.y());
    }
    // The event is only observed; the label still gets it.
    return false;
}

void Imagen_registro::lee()
{
    // Emptied before loading, so that the former record's picture is not left behind when none is
    // loaded.
    imagen_->clear();
    Carga_imagen(tabla_, llaves(), imagen_);
    pendiente_.clear();
    ajusta();
}

void Imagen_registro::limpia()
{
    imagen_->clear();
    // Out of fitted mode nothing else shrinks the label, and its old size would keep the scroll
    // bars.
    imagen_->resize(0, 0);
    Pon_etiqueta_forma(imagen_, QString());
    archivo_->clear();
    archivo_->setToolTip(QString());
    pendiente_.clear();
}

void Imagen_registro::habilita(bool edita)
{
    importar_->setEnabled(edita);
    eliminar_->setEnabled(edita);
}

// Fitted, the scroll area sizes the label to its visible room and the picture is stretched to fill
// it, proportions not kept. Otherwise the label must take the picture's own size, as a 1600 x 1200
// picture needs a label that large to scroll over. It runs again after each new picture for that
// reason.
void Imagen_registro::ajusta()
{
    marco_->setWidgetResizable(ajustar_->isChecked());
    imagen_->setScaledContents(ajustar_->isChecked());
    if (!ajustar_->isChecked() && !imagen_->pixmap().isNull())
        imagen_->resize(imagen_->pixmap().size());
}

void Imagen_registro::importa()
{
    // The dialog starts in the folder of the file chosen last, if the label still names one.
    const QString carpeta = archivo_->text().isEmpty() ? QString() : QFileInfo(archivo_->text()).path();
    for (;;) {
        const QString archivo = dialogos().archivoAbrir(forma_, QStringLiteral("Imagen del %1").arg(sujeto_), Filtro_imagenes(), carpeta);
        // Closing the dialog without a choice leaves everything as it was.
        if (archivo.trimmed().isEmpty())
            return;
        if (!Imagen_aceptable(archivo)) {
            Mensaje_error(Mensaje_imagen_no_valida());
            continue;
        }
        archivo_->setText(archivo);
        archivo_->setToolTip(archivo);
        imagen_->setPixmap(QPixmap::fromImage(Lee_imagen_archivo(archivo)));
        ajusta();
        pendiente_ = archivo;
        return;
    }
}

void Imagen_registro::elimina()
{
    if (Archivo_imagen(imagen_).isEmpty()) {
        Mensaje_error(QStringLiteral("El %1 no posee imagen a eliminar").arg(sujeto_));
        return;
    }
    if (Mensaje_confirmacion(QStringLiteral("La eliminación de la imagen del %1 no tiene reversión. Está seguro de eliminarla?").arg(sujeto_))
        != RESPUESTA_SI)
        return;
    // Each key pair narrows the Delete, so `llaves` has to give the whole key; a column left out
    // would reach other records' pictures.
    Condicion condicion;
    for (const auto& [columna, valor] : llaves())
        condicion = condicion.y(Condicion::igual(columna, valor));
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Delete From ") + tabla_);
    s.agrega(QStringLiteral(" Where ") + s.condicion(condicion));
    // When the Delete fails, the picture stays on show as it was.
    if (!s.ejecuta())
        return;
    limpia();
}
