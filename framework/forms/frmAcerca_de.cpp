/*
 * Builds a modal about box entirely in code: a painted banner, the product with its version, facts
 * about the running program, the maker's details with two links, and a closing button. The
 * constructor fills one vertical layout from top to bottom, so the order of the addWidget calls is
 * the order on screen. Texts are read once, at construction, and a dialog already built does not
 * follow later changes. Showing the window only centres it.
 */
#include "frmAcerca_de.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "Catalogo_iconos.h"
#include "Programa.h"
#include "Version_programa.h"

namespace {
const QString DIRECCION = QStringLiteral("6a. Avenida 10-20, Zona 4, Ciudad de Guatemala");
const QString TELEFONOS = QStringLiteral("Tel.: (502) 2331-0000   Fax: (502) 2331-0001");

// Takes a fractional size because the callers use 6.75 and 9.75 points, which an integer point
// size could not hold.
QFont Tahoma(double puntos)
{
    QFont fuente(QStringLiteral("Tahoma"));
    fuente.setPointSizeF(puntos);
    fuente.setBold(true);
    return fuente;
}

// The banner across the top: the product name over a blue gradient.
QPixmap Banner(int ancho)
{
    QPixmap banner(ancho, 64);
    QPainter pintor(&banner);
    QLinearGradient degradado(0, 0, ancho, 0);
    degradado.setColorAt(0, QColor(0, 40, 110));
    degradado.setColorAt(1, QColor(0, 0, 0));
    // The fill covers the whole pixmap, whose pixels are undefined until painted.
    pintor.fillRect(banner.rect(), degradado);
    pintor.setPen(Qt::white);
    QFont fuente(QStringLiteral("Tahoma"));
    // Sized in pixels, not points, so the text keeps its proportion to the 64-pixel banner
    // whatever the screen's resolution.
    fuente.setPixelSize(36);
    fuente.setBold(true);
    pintor.setFont(fuente);
    pintor.drawText(banner.rect().adjusted(16, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, Producto_programa());
    return banner;
}

QLabel* Enlace(const QString& nombre, const QString& texto, const QString& destino, QWidget* padre)
{
    auto* etiqueta = new QLabel(padre);
    etiqueta->setObjectName(nombre);
    // Both texts are escaped because the label reads them as HTML. The two-argument arg() replaces
    // both markers in one pass, so a "%2" inside the destination would stay as it is.
    etiqueta->setText(QStringLiteral("<a href=\"%1\" style=\"color:white\">%2</a>")
                          .arg(destino.toHtmlEscaped(), texto.toHtmlEscaped()));
    etiqueta->setTextFormat(Qt::RichText);
    etiqueta->setFont(Tahoma(6.75));
    // The link goes through the program's own document handler, not Qt's.
    QObject::connect(etiqueta, &QLabel::linkActivated, padre, [destino] { Abre_documento(destino); });
    return etiqueta;
}
} // namespace

QString frmAcerca_de::Correo()
{
    return QStringLiteral("soporte@qev-sistemas.example");
}

QString frmAcerca_de::Sitio()
{
    return QStringLiteral("https://www.qev-sistemas.example");
}

frmAcerca_de::frmAcerca_de(QWidget* padre) : QDialog(padre, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAcerca_de"));
    setWindowTitle(QStringLiteral("Acerca de..."));
    setModal(true);
    setAutoFillBackground(true);
    // Starts from the current palette, so roles not set here keep their values; the child labels
    // inherit the white text.
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::black);
    paleta.setColor(QPalette::WindowText, Qt::white);
    paleta.setColor(QPalette::ButtonText, Qt::white);
    paleta.setColor(QPalette::Button, Qt::black);
    setPalette(paleta);

    auto* capa = new QVBoxLayout(this);
    auto* banner = new QLabel(this);
    banner->setPixmap(Banner(420));
    capa->addWidget(banner);

    auto* titulo = new QLabel(Producto_programa() + QStringLiteral("  Versión: ") + Version_programa(), this);
    titulo->setObjectName(QStringLiteral("lblTitle"));
    titulo->setFont(Tahoma(9.75));
    titulo->setAlignment(Qt::AlignCenter);
    capa->addWidget(titulo);

    auto* programa = new QGroupBox(this);
    auto* rejilla = new QGridLayout(programa);
    const QString ejecutable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QStringList rotulos{QStringLiteral("Módulo"), QStringLiteral("Nombre"), QStringLiteral("Ejecutable")};
    const QList<QLabel*> valores{valor(QStringLiteral("Modulo"), Descripcion_programa()),
                                 valor(QStringLiteral("Titulo"), Titulo_programa()),
                                 valor(QStringLiteral("Exe"), ejecutable)};
    // Captions and values are paired by index: both lists must keep the same length and order, and
    // the bound 3 must follow them.
    for (int i = 0; i < 3; ++i) {
        rejilla->addWidget(new QLabel(rotulos.at(i) + QLatin1Char(':'), programa), i, 0);
        rejilla->addWidget(valores.at(i), i, 1);
    }
    capa->addWidget(programa);

    auto* creado = new QGroupBox(QStringLiteral("Creado por"), this);
    auto* lineas = new QVBoxLayout(creado);
    lineas->addWidget(valor(QStringLiteral("Empresa"), Empresa_programa()));
    lineas->addWidget(valor(QStringLiteral("Direccion"), DIRECCION));
    lineas->addWidget(valor(QStringLiteral("Derechos"), Derechos_programa()));
    lineas->addWidget(valor(QStringLiteral("Telefonos"), TELEFONOS));
    lineas->addWidget(Enlace(QStringLiteral("email"), Correo(), QStringLiteral("mailto:") + Correo(), this));
    lineas->addWidget(Enlace(QStringLiteral("site"), Sitio(), Sitio(), this));
    capa->addWidget(creado);

    auto* cancelar = new QPushButton(Icono(QStringLiteral("CANCELAR")), QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("Cancel"));
    // Keeps Enter from pressing the button merely because it is in a dialog; Esc still rejects
    // through QDialog.
    cancelar->setAutoDefault(false);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    capa->addWidget(cancelar, 0, Qt::AlignRight);
}

// The label starts as a child of the dialog; adding it to a group box's layout moves it under that
// box.
QLabel* frmAcerca_de::valor(const QString& nombre, const QString& texto)
{
    auto* etiqueta = new QLabel(texto, this);
    etiqueta->setObjectName(nombre);
    etiqueta->setFont(Tahoma(6.75));
    return etiqueta;
}

// Centres after the base class has done its own placement, at every showing. The screen's origin
// counts: on a 1920-wide screen starting at x = 1920, a 440-wide dialog goes to 1920 + 740 = 2660.
void frmAcerca_de::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (const QScreen* pantalla = screen()) {
        const QRect zona = pantalla->geometry();
        move(zona.x() + (zona.width() - width()) / 2, zona.y() + (zona.height() - height()) / 2);
    }
}
