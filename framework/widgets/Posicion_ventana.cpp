#include "Posicion_ventana.h"

#include <QAbstractItemView>
#include <QAction>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QMenu>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Configuracion_usuario.h"
#include "Medidas.h"
#include "Valor_texto.h"

namespace {
const QString TOP = QStringLiteral("Top");
const QString LEFT = QStringLiteral("Left");
const QString WIDTH = QStringLiteral("Width");
const QString HEIGHT = QStringLiteral("Height");
const QString STATE = QStringLiteral("State");
const QString REGS = QStringLiteral("Regs_pantalla");


// Where a window may be: a child form inside its area's visible part, any other window on the
// available part of its screen. Empty when it cannot be known yet.
QRect Area_visible(QWidget* marco)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(marco)) {
        QMdiArea* area = sub->mdiArea();
        // The room without scroll bars: a window too big shows them only until it is fitted.
        return area ? QRect(QPoint(0, 0), area->maximumViewportSize()) : QRect();
    }
    if (QScreen* pantalla = marco->screen())
        return pantalla->availableGeometry();
    return QRect();
}

QString Twips(int pixeles)
{
    return QString::number(static_cast<qint64>(pixeles) * TWIPS_POR_PIXEL);
}

int Pixeles(double twips)
{
    return static_cast<int>(std::lround(twips / TWIPS_POR_PIXEL));
}

QHeaderView* Encabezado(QAbstractItemView* lista)
{
    if (auto* tabla = qobject_cast<QTableView*>(lista))
        return tabla->horizontalHeader();
    if (auto* arbol = qobject_cast<QTreeView*>(lista))
        return arbol->header();
    return nullptr;
}

// The position as move() takes it (a top-level window's decorated corner) and the size as resize()
// takes it: the window manager's decorations are unknown before a window is shown, so the size
// stored is the one Qt restores exactly.
QRect Exterior(QWidget* marco)
{
    return QRect(marco->pos(), marco->size());
}
} // namespace

QString Seccion_ventana(const QWidget* ventana)
{
    return ventana->windowTitle();
}

void Graba_posicion(QWidget* ventana)
{
    QWidget* marco = Marco_ventana(ventana);
    const QString seccion = Seccion_ventana(ventana);
    const Qt::WindowStates estado = marco->windowState();
    const bool minimizada = estado.testFlag(Qt::WindowMinimized);
    const bool maximizada = estado.testFlag(Qt::WindowMaximized) || estado.testFlag(Qt::WindowFullScreen);
    if (!minimizada && !maximizada) {
        const QRect r = Exterior(marco);
        Graba_config(seccion, TOP, Twips(r.y()));
        Graba_config(seccion, LEFT, Twips(r.x()));
        Graba_config(seccion, WIDTH, Twips(r.width()));
        Graba_config(seccion, HEIGHT, Twips(r.height()));
    }
    if (!minimizada)
        Graba_config(seccion, STATE, QString::number(maximizada ? 2 : 0));
}

void Lee_posicion(QWidget* ventana, bool restauraEstado, bool restauraTamano)
{
    QWidget* marco = Marco_ventana(ventana);
    const QString seccion = Seccion_ventana(ventana);
    const QRect actual = Exterior(marco);
    auto lee = [&](const QString& clave, int omision) {
        const QString valor = Lee_config(seccion, clave).toString();
        return valor.isEmpty() ? omision : Pixeles(Numero_inicial(valor));
    };
    // A size below what the layout needs is not restored, nor a place that leaves the work area.
    const QSize minimo = marco->minimumSizeHint().expandedTo(marco->minimumSize());
    QSize tamano = actual.size();
    if (restauraTamano) {
        const QSize guardado(lee(WIDTH, actual.width()), lee(HEIGHT, actual.height()));
        if (guardado.width() >= minimo.width() && guardado.height() >= minimo.height())
            tamano = guardado;
    }
    tamano = tamano.expandedTo(minimo).expandedTo(QSize(1, 1));
    QPoint esquina(lee(LEFT, actual.x()), lee(TOP, actual.y()));
    const QRect area = Area_visible(marco);
    if (!area.isEmpty()) {
        tamano = tamano.boundedTo(area.size()).expandedTo(minimo);
        if (!area.contains(QRect(esquina, tamano)))
            esquina = actual.topLeft();
        esquina.setX(std::clamp(esquina.x(), area.left(), std::max(area.left(), area.right() + 1 - tamano.width())));
        esquina.setY(std::clamp(esquina.y(), area.top(), std::max(area.top(), area.bottom() + 1 - tamano.height())));
    }
    // A window never shown and never saved keeps the place Qt gives it (a dialog centred on its
    // parent) rather than the screen's corner.
    const bool guardada = !Lee_config(seccion, LEFT).toString().isEmpty() || !Lee_config(seccion, TOP).toString().isEmpty();
    if (guardada || marco->isVisible() || esquina != actual.topLeft())
        marco->move(esquina);
    if (restauraTamano || tamano != actual.size())
        marco->resize(tamano);
    Qt::WindowStates estado = marco->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    if (restauraEstado) {
        const QString valor = Lee_config(seccion, STATE).toString();
        const int guardado = valor.isEmpty() ? -1 : static_cast<int>(Numero_inicial(valor));
        if (guardado == 2 || (guardado < 0 && marco->isMaximized()))
            estado |= Qt::WindowMaximized;
    }
    marco->setWindowState(estado);
}

void Graba_columnas(QWidget* ventana, QAbstractItemView* lista)
{
    QHeaderView* encabezado = Encabezado(lista);
    if (!encabezado)
        return;
    const QString seccion = Seccion_ventana(ventana);
    for (int n = 0; n < encabezado->count(); ++n) {
        const QString valor = Twips(encabezado->sectionSize(n)) + QStringLiteral("->")
                              + QString::number(encabezado->visualIndex(n) + 1);
        Graba_config(seccion, lista->objectName() + QStringLiteral("_Col") + QString::number(n + 1), valor);
    }
}

QAction* Lee_columnas(QWidget* ventana, QAbstractItemView* lista, QMenu* menuBusqueda)
{
    if (QHeaderView* encabezado = Encabezado(lista)) {
        const QString seccion = Seccion_ventana(ventana);
        std::vector<std::pair<int, int>> posiciones;  // display position, logical column
        for (int n = 0; n < encabezado->count(); ++n) {
            const QString valor =
                Lee_config(seccion, lista->objectName() + QStringLiteral("_Col") + QString::number(n + 1)).toString();
            if (valor.isEmpty())
                break;
            const int flecha = static_cast<int>(valor.indexOf(QStringLiteral("->")));
            const QString ancho = flecha < 0 ? valor : valor.left(flecha);
            // Only the whole twips come back, as a stored decimal comma ends the number.
            Ancho_columna(encabezado, n, Pixeles(std::trunc(Numero_inicial(ancho))));
            if (flecha >= 0)
                posiciones.emplace_back(static_cast<int>(Numero_inicial(valor.mid(flecha + 2))), n);
        }
        // Placing from the leftmost position on leaves every column where it was saved.
        std::sort(posiciones.begin(), posiciones.end());
        for (const auto& [posicion, columna] : posiciones) {
            if (posicion >= 1 && posicion <= encabezado->count())
                encabezado->moveSection(encabezado->visualIndex(columna), posicion - 1);
        }
    }
    if (!menuBusqueda)
        return nullptr;
    menuBusqueda->addSeparator();
    return menuBusqueda->addAction(QStringLiteral("Copiar registros a memoria (Clipboard)"));
}

int Lee_proporcion(const QWidget* ventana)
{
    const QString valor = Lee_config(Seccion_ventana(ventana), REGS).toString();
    if (valor.isEmpty())
        return PROPORCION_SIN_DATO;
    return static_cast<int>(Numero_inicial(valor));
}

void Graba_proporcion(const QWidget* ventana, int valor)
{
    Graba_config(Seccion_ventana(ventana), REGS, QString::number(valor));
}

QWidget* Marco_ventana(QWidget* ventana)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(ventana->parentWidget()))
        return sub;
    return ventana;
}

void Cierra_ventana(QWidget* ventana)
{
    Marco_ventana(ventana)->close();
}

QMdiSubWindow* Fija_marco(QWidget* ventana)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(ventana->parentWidget());
    if (sub) {
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowCloseButtonHint);
        sub->show();
    }
    return sub;
}
