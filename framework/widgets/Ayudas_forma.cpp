#include "Ayudas_forma.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>

#include <cmath>

#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Posicion_ventana.h"
#include "Sesion.h"
#include "Valor_texto.h"

namespace {
// Below this many pixels (60 twips) a side of the splitter is hidden, as it could show nothing.
constexpr int MINIMO_VISIBLE = 60 / TWIPS_POR_PIXEL;

QWidget* Hijo_divisor(const QSplitter* divisor, const char* nombre, int indice)
{
    for (int i = 0; i < divisor->count(); ++i) {
        if (divisor->widget(i)->objectName() == QLatin1String(nombre))
            return divisor->widget(i);
    }
    return indice < divisor->count() ? divisor->widget(indice) : nullptr;
}

// The text the user sees in the control; controls without one give their value.
QString Texto_control(const QWidget* control)
{
    if (auto* linea = qobject_cast<const QLineEdit*>(control)) {
        if (linea->inputMask().isEmpty())
            return linea->text();
        // A masked box is judged on what it shows, whatever its blank character.
        QString mostrado = linea->displayText();
        const QString mascara = linea->inputMask();
        const int separador = static_cast<int>(mascara.lastIndexOf(QLatin1Char(';')));
        const QChar blanco = separador >= 0 && separador + 1 < mascara.size() ? mascara[separador + 1] : QLatin1Char(' ');
        mostrado.replace(blanco, QLatin1Char('_'));
        return mostrado;
    }
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (auto* texto = qobject_cast<const QTextEdit*>(control))
        return texto->toPlainText();
    if (auto* plano = qobject_cast<const QPlainTextEdit*>(control))
        return plano->toPlainText();
    if (auto* giro = qobject_cast<const QAbstractSpinBox*>(control))
        return giro->text();
    QVariant valor = control->property("text");
    if (!valor.isValid() || valor.toString().isEmpty())
        valor = control->property("value");
    return valor.toString();
}

void Muestra_pestana(QTabWidget* pestanas, int indice)
{
    if (pestanas && indice >= 0 && indice < pestanas->count())
        pestanas->setCurrentIndex(indice);
}
} // namespace

void Titulo_forma(QWidget* ventana, const QString& texto)
{
    ventana->setWindowTitle(ventana->windowTitle() + QLatin1Char(' ') + texto + QStringLiteral(" (")
                            + ventana->objectName() + QLatin1Char(')'));
}

void Modo_forma(const QString& tituloMarco)
{
    if (tituloMarco.isEmpty())
        return;
    switch (tituloMarco.at(0).toUpper().unicode()) {
    case 'A': sesion().modoActual = MODO_AGREGAR; break;
    case 'E': sesion().modoActual = MODO_ELIMINAR; break;
    case 'M': sesion().modoActual = MODO_MODIFICAR; break;
    case 'C': sesion().modoActual = MODO_CONSULTAR; break;
    default: break;
    }
}

void Modo_forma(const QWidget* marco)
{
    if (auto* grupo = qobject_cast<const QGroupBox*>(marco))
        Modo_forma(grupo->title());
    else if (auto* etiqueta = qobject_cast<const QLabel*>(marco))
        Modo_forma(etiqueta->text());
    else if (marco)
        Modo_forma(marco->windowTitle());
}

void Distribuye_pantalla(QWidget* ventana, QSplitter* divisor, const QString& orientacion)
{
    if (!ventana || !divisor || divisor->count() < 2)
        return;
    const bool horizontal = orientacion == QLatin1String("H");
    divisor->setOrientation(horizontal ? Qt::Horizontal : Qt::Vertical);
    const int valor = Lee_proporcion(ventana);
    if (valor < 0)
        return;
    QWidget* lista = Hijo_divisor(divisor, "Registros", 0);
    QWidget* detalle = Hijo_divisor(divisor, "Mantenimiento", 1);
    const int parte = std::clamp(valor, 0, 100);
    const int total = std::max(horizontal ? divisor->width() : divisor->height(), 1);
    const int tamanoLista = static_cast<int>(std::lround(total * parte / 100.0));
    const int tamanoDetalle = total - tamanoLista;
    lista->setVisible(tamanoLista > MINIMO_VISIBLE);
    detalle->setVisible(tamanoDetalle > MINIMO_VISIBLE);
    // Stretch factors in the same proportion keep the share when the window is resized.
    divisor->setStretchFactor(divisor->indexOf(lista), parte);
    divisor->setStretchFactor(divisor->indexOf(detalle), 100 - parte);
    QList<int> tamanos(divisor->count(), 0);
    tamanos[divisor->indexOf(lista)] = tamanoLista;
    tamanos[divisor->indexOf(detalle)] = tamanoDetalle;
    divisor->setSizes(tamanos);
}

QSplitter* Divisor_forma(const QWidget* ventana)
{
    if (!ventana)
        return nullptr;
    const QWidget* lista = ventana->findChild<QWidget*>(QStringLiteral("Registros"));
    return lista ? qobject_cast<QSplitter*>(lista->parentWidget()) : nullptr;
}

double Proporcion_lista(const QSplitter* divisor)
{
    if (!divisor || divisor->count() < 2)
        return 0.0;
    QWidget* lista = Hijo_divisor(divisor, "Registros", 0);
    QWidget* detalle = Hijo_divisor(divisor, "Mantenimiento", 1);
    // A hidden side measures 0, as the splitter gives it no room.
    const QList<int> tamanos = divisor->sizes();
    const int a = lista->isHidden() ? 0 : tamanos.value(divisor->indexOf(lista));
    const int b = detalle->isHidden() ? 0 : tamanos.value(divisor->indexOf(detalle));
    if (a + b <= 0)
        return 0.0;
    return 100.0 * a / (a + b);
}

bool Navega_pestanas(QTabBar* pestanas, int tecla, Qt::KeyboardModifiers estado)
{
    if ((estado & ~Qt::KeypadModifier) != Qt::NoModifier || (tecla != Qt::Key_Down && tecla != Qt::Key_Up))
        return false;
    const int n = pestanas->count();
    if (n == 0)
        return true;
    const int paso = tecla == Qt::Key_Down ? 1 : n - 1;
    int t = (pestanas->currentIndex() + paso) % n;
    for (int i = 0; i < n + 1 && !pestanas->isTabEnabled(t); ++i)
        t = (t + paso) % n;
    pestanas->setCurrentIndex(t);
    return true;
}

bool Navega_pestanas(QTabWidget* pestanas, int tecla, Qt::KeyboardModifiers estado)
{
    return Navega_pestanas(pestanas->tabBar(), tecla, estado);
}

bool Valida_requerido(QWidget* control, QTabWidget* pestanas, int indicePestana, bool validaCero, QString& mensaje,
                      bool validaLista)
{
    if (sesion().modoActual == MODO_ELIMINAR || !control)
        return false;
    const QString texto = Texto_control(control);
    if (texto.isEmpty() || texto == QLatin1String("__/__/____")) {
        QApplication::beep();
        Muestra_pestana(pestanas, indicePestana);
        control->setFocus();
        return true;
    }
    if (validaCero && Numero_inicial(texto) == 0.0) {
        if (mensaje.isEmpty())
            mensaje = QStringLiteral("Ingrese un valor mayor a CERO (0)");
        Muestra_pestana(pestanas, indicePestana);
        Mensaje_error(mensaje);
        control->setFocus();
        return true;
    }
    if (validaLista) {
        auto* combo = qobject_cast<QComboBox*>(control);
        if (combo && !Valida_combo(combo)) {
            Muestra_pestana(pestanas, indicePestana);
            control->setFocus();
            return true;
        }
    }
    return false;
}

bool Valida_requerido(QWidget* control, QTabWidget* pestanas, int indicePestana, bool validaCero)
{
    QString mensaje;
    return Valida_requerido(control, pestanas, indicePestana, validaCero, mensaje, false);
}

BarraAceptar Crea_botones_aceptar(QWidget* padre, const QString& ayudaAceptar, const QString& ayudaCancelar)
{
    BarraAceptar b;
    b.barra = new QToolBar(padre);
    b.barra->setObjectName(QStringLiteral("Botones"));
    b.barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b.aceptar = b.barra->addAction(QStringLiteral("Acepta&r"));
    b.aceptar->setObjectName(QStringLiteral("Aceptar"));
    b.aceptar->setToolTip(ayudaAceptar);
    b.cancelar = b.barra->addAction(QStringLiteral("Cance&lar"));
    b.cancelar->setObjectName(QStringLiteral("Cancelar"));
    b.cancelar->setToolTip(ayudaCancelar);
    return b;
}
