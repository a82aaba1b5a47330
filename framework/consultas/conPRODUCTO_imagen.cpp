// The inquiry's tab "Imagen": the product's picture, fitted or at its size, moved with the mouse
// and the keys, opened by a double click from the window's own copy.
#include "conPRODUCTO.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "Carga_imagen.h"
#include "Programa.h"
#include "Sesion.h"

// --- Picture -------------------------------------------------------------------------------------

QWidget* conPRODUCTO::Pestana_imagen()
{
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);
    frmIMAGEN = new QScrollArea(pagina);
    frmIMAGEN->setObjectName(QStringLiteral("frmIMAGEN"));
    frmIMAGEN->setFrameShape(QFrame::NoFrame);
    // Keys reach the scroll area once it can take the focus; the filter set on it and on the label
    // sends the events of both to eventFilter, which tells them apart by the object.
    frmIMAGEN->setFocusPolicy(Qt::StrongFocus);
    frmIMAGEN->installEventFilter(this);
    PImagen = new QLabel;
    PImagen->setObjectName(QStringLiteral("PImagen"));
    PImagen->setCursor(Qt::OpenHandCursor);
    PImagen->installEventFilter(this);
    // setWidget hands the label over to the scroll area, which deletes it; that is why it is
    // created without a parent.
    frmIMAGEN->setWidget(PImagen);
    capa->addWidget(frmIMAGEN, 1);
    AJUSTAR = new QCheckBox(QStringLiteral("Ajustar imagen al espacio disponible"), pagina);
    AJUSTAR->setObjectName(QStringLiteral("AJUSTAR"));
    // A change of mode redraws from original_; the picture is not read again.
    connect(AJUSTAR, &QCheckBox::toggled, this, [this] { Ajusta_imagen(); });
    capa->addWidget(AJUSTAR);
    return pagina;
}

void conPRODUCTO::Lee_Tab4()
{
    LeeIMAGEN();
}

// Clears the state of the previous product before loading: with original_ null and archivoImagen_
// empty, a product without a picture ends in an empty tab whose double click does nothing.
void conPRODUCTO::LeeIMAGEN()
{
    delete original_;
    original_ = nullptr;
    archivoImagen_.clear();
    PImagen->clear();
    if (Carga_imagen(QStringLiteral("IN_PRODUCTO_IMAGEN"),
                     {{QStringLiteral("CODIGO_EMPRESA"), servicios().ID_EMPRESA()}, {QStringLiteral("CODIGO_PRODUCTO"), producto()}},
                     PImagen)) {
        // The loader's file is one per type for the whole program: this window keeps its own copy,
        // which its double click opens.
        const QString leido = Archivo_imagen(PImagen);
        if (!carpeta_)
            carpeta_ = new QTemporaryDir;
        const QString copia = carpeta_->filePath(QStringLiteral("imagen.") + QFileInfo(leido).suffix());
        // QFile::copy does not overwrite, so the copy of the previous picture has to go first.
        QFile::remove(copia);
        // The path is kept only once the folder exists, the copy worked and the copy reads as a
        // picture; otherwise the picture can still show but does not open.
        if (carpeta_->isValid() && QFile::copy(leido, copia) && !Lee_imagen_archivo(copia).isNull())
            archivoImagen_ = copia;
        original_ = new QImage(Lee_imagen_archivo(leido));
    }
    Ajusta_imagen();
}

// Lays original_ out again in the mode AJUSTAR asks for. The pixmap is set at its full size in
// both modes, so switching back and forth loses no detail.
void conPRODUCTO::Ajusta_imagen()
{
    if (!original_ || original_->isNull()) {
        PImagen->clear();
        PImagen->resize(0, 0);
        frmIMAGEN->setWidgetResizable(false);
        return;
    }
    const QPixmap pixmap = QPixmap::fromImage(*original_);
    PImagen->setPixmap(pixmap);
    if (AJUSTAR->isChecked()) {
        // Stretched over the whole frame (a frame without a border or bars: its own size).
        PImagen->setScaledContents(true);
        frmIMAGEN->setWidgetResizable(false);
        frmIMAGEN->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frmIMAGEN->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // setScaledContents ignores proportions: a 200 by 100 picture in a 400 by 400 frame is
        // drawn 400 by 400. The size is the frame's at this moment.
        PImagen->resize(frmIMAGEN->size());
    } else {
        PImagen->setScaledContents(false);
        frmIMAGEN->setWidgetResizable(false);
        frmIMAGEN->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        frmIMAGEN->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        PImagen->resize(pixmap.size());
    }
    frmIMAGEN->horizontalScrollBar()->setValue(0);
    frmIMAGEN->verticalScrollBar()->setValue(0);
}

// Answers true for the keys that move the picture, even with no bar to move, so that eventFilter
// keeps them from the scroll area's own handling.
bool conPRODUCTO::Teclas_imagen(int tecla)
{
    QScrollBar* h = frmIMAGEN->horizontalScrollBar();
    QScrollBar* v = frmIMAGEN->verticalScrollBar();
    // From 950 with a maximum of 1000, a delta of 100 stops at 1000.
    auto mueve = [](QScrollBar* b, int delta) { b->setValue(std::clamp(b->value() + delta, 0, b->maximum())); };
    switch (tecla) {
    case Qt::Key_Left:
        if (h->isVisible())
            mueve(h, -100 * h->singleStep());
        return true;
    case Qt::Key_Right:
        if (h->isVisible())
            mueve(h, 100 * h->singleStep());
        return true;
    case Qt::Key_Up:
        if (v->isVisible())
            mueve(v, -100 * v->singleStep());
        return true;
    case Qt::Key_Down:
        if (v->isVisible())
            mueve(v, 100 * v->singleStep());
        return true;
    case Qt::Key_PageUp:
        if (v->isVisible())
            mueve(v, -v->pageStep());
        return true;
    case Qt::Key_PageDown:
        if (v->isVisible())
            mueve(v, v->pageStep());
        return true;
    case Qt::Key_Home:
        h->setValue(0);
        v->setValue(0);
        return true;
    case Qt::Key_End:
        if (h->isVisible())
            h->setValue(h->maximum());
        if (v->isVisible())
            v->setValue(v->maximum());
        return true;
    default:
        return false;
    }
}

bool conPRODUCTO::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == PImagen) {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
            // Screen coordinates, because the label moves under the mouse while it is dragged and
            // its own would shift with it.
            ancla_ = static_cast<QMouseEvent*>(evento)->globalPosition().toPoint();
            PImagen->setCursor(Qt::ClosedHandCursor);
            return true;
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(evento);
            QScrollBar* h = frmIMAGEN->horizontalScrollBar();
            QScrollBar* v = frmIMAGEN->verticalScrollBar();
            // Moves are swallowed without effect unless the left button alone is down, the picture
            // is at its own size and a bar shows.
            if (m->buttons() != Qt::LeftButton || AJUSTAR->isChecked() || (!h->isVisible() && !v->isVisible()))
                return true;
            const QPoint ahora = m->globalPosition().toPoint();
            // The picture follows the mouse; at an edge the anchor stays, so the mouse must come
            // back past it before the picture moves the other way.
            const int dx = ancla_.x() - ahora.x(), dy = ancla_.y() - ahora.y();
            if (h->maximum() > 0 && dx != 0) {
                const int antes = h->value();
                h->setValue(std::clamp(antes + dx, 0, h->maximum()));
                // From 40, a mouse 60 to the right gives dx -60: the bar stops at 0 and the anchor
                // moves, since the value changed. Another 10 to the right changes nothing, and the
                // anchor waits there.
                if (h->value() != antes)
                    ancla_.setX(ahora.x());
            }
            if (v->maximum() > 0 && dy != 0) {
                const int antes = v->value();
                v->setValue(std::clamp(antes + dy, 0, v->maximum()));
                if (v->value() != antes)
                    ancla_.setY(ahora.y());
            }
            return true;
        }
        case QEvent::MouseButtonRelease:
            PImagen->setCursor(Qt::OpenHandCursor);
            return true;
        case QEvent::MouseButtonDblClick:
            // The copy is tested again here because the file may have gone since it was made.
            if (!archivoImagen_.isEmpty() && !Lee_imagen_archivo(archivoImagen_).isNull())
                Abre_documento(archivoImagen_);
            return true;
        default:
            break;
        }
    }
    // Keys count on this tab, index 4 of Producto, and without modifiers; the rest goes on to the
    // base class.
    if (objeto == frmIMAGEN && evento->type() == QEvent::KeyPress && Producto->currentIndex() == 4) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->modifiers() == Qt::NoModifier && Teclas_imagen(k->key()))
            return true;
    }
    return Consulta_producto::eventFilter(objeto, evento);
}
