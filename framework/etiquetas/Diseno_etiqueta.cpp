/*
 * Runs a label designer window: it makes the input controls, loads the saved design into them,
 * writes it back and prints a test label. Controls whose names begin with one of the given
 * prefixes are kept in controles_, the list that both Genera_txt and Leer walk, so a control's
 * object name is also its key in the file. The body and its registered controls must exist before
 * Termina_construccion, which adds the buttons and loads the values. Prueba follows the same
 * writing path as Aceptar, but with a separate file that it removes afterwards.
 */
#include "Diseno_etiqueta.h"

#include <QAction>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "Archivo_etiqueta.h"
#include "Ayudas_forma.h"
#include "Caja_codigo.h"
#include "Catalogo_iconos.h"
#include "Imprime_etiqueta.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Posicion_ventana.h"
#include "Sesion.h"
#include "Teclado.h"
#include "Texto_1252.h"

namespace {
const QString AVISO_PRUEBA = QStringLiteral("La configuración utilizada para la impresión de prueba NO se ha grabado, "
                                            "para confirmar los cambios, utilice el boton ACEPTAR");
} // namespace

// Selects the first item that is the code itself or begins with the code and a colon: "1" finds
// "1: x" but not "12: x". An empty or unknown code leaves nothing selected.
void Selecciona_codigo(QComboBox* lista, const QString& codigo)
{
    int elegido = -1;
    if (!codigo.isEmpty())
        for (int i = 0; i < lista->count() && elegido < 0; ++i) {
            const QString item = lista->itemText(i);
            if (item == codigo || item.startsWith(codigo + QLatin1Char(':')))
                elegido = i;
        }
    lista->setCurrentIndex(elegido);
}

Diseno_etiqueta::Diseno_etiqueta(const QString& nombre, const QString& titulo, const QStringList& prefijos,
                                 const QString& archivo, const QString& archivoPrueba, const QString& identificadorPrueba,
                                 QWidget* padre)
    : QWidget(padre), prefijos_(prefijos), archivo_(archivo), archivoPrueba_(archivoPrueba),
      identificadorPrueba_(identificadorPrueba)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    // Closing the window deletes the object, so no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
}

// Second half of the construction, to be called once with the finished body. Placing the body in
// the layout makes its controls descendants of this window, which the findChild lookups by name
// depend on.
void Diseno_etiqueta::Termina_construccion(QWidget* cuerpo)
{
    const BarraAceptar botones = Crea_botones_aceptar(this, QStringLiteral("Grabar la información de la etiqueta"),
                                                      QStringLiteral("Regresar a pantalla anterior sin cambiar"));
    Botones = botones.barra;
    Aceptar_ = botones.aceptar;
    Cancelar_ = botones.cancelar;
    Demo_ = new QAction(QStringLiteral("&Prueba"), Botones);
    Demo_->setObjectName(QStringLiteral("Demo"));
    Demo_->setToolTip(QStringLiteral("Imprimir etiqueta(s) de prueba"));
    Botones->insertAction(Aceptar_, Demo_);
    connect(Demo_, &QAction::triggered, this, &Diseno_etiqueta::Prueba);
    connect(Aceptar_, &QAction::triggered, this, &Diseno_etiqueta::Aceptar);
    connect(Cancelar_, &QAction::triggered, this, &Diseno_etiqueta::Cancelar);

    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->addWidget(cuerpo);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(Botones);
    capa->addLayout(pie);

    // Opening: icons, defaults, the saved design, the caption.
    Prepara_botones(Botones, 24);
    Demo_->setIcon(Icono(QStringLiteral("LISTADO")));
    QString clave = QStringLiteral("CUSTOM6");
    Imagen_boton(Demo_, clave);
    // Defaults go in before the file is read, so a control with no line in the file keeps its
    // default.
    Valores_omision();
    Leer();
    Titulo_forma(this, QString());
    Instala_teclado(this, {[this] { Aceptar(); }, [this] { Cancelar(); }, nullptr, nullptr});
    Mnemonicos(this);
    // Fixed last, when the body, buttons and icons that decide the size hint are all in place.
    setFixedSize(sizeHint());
}

// ---- Controls ------------------------------------------------------------------------------------

void Diseno_etiqueta::Registra(QWidget* control)
{
    // The object name must be set before this call. A control that matches no prefix still works
    // on screen but is neither saved nor loaded. The order of registration is the order of the
    // lines in the file.
    for (const QString& prefijo : std::as_const(prefijos_))
        if (control->objectName().startsWith(prefijo)) {
            controles_ << control;
            return;
        }
}

QLineEdit* Diseno_etiqueta::Caja(const QString& nombre, int largo, const QString& inicial, bool selecciona)
{
    auto* caja = new QLineEdit(inicial);
    caja->setObjectName(nombre);
    // A length of 0 means no limit and no fixed width. The width allows for at least three
    // characters, so a box of length 1 is still wide enough to use.
    if (largo > 0) {
        caja->setMaxLength(largo);
        caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(QLatin1Char('W')) * qMax(largo, 3) + 12);
    }
    if (selecciona)
        Caja_selecciona(caja);
    Registra(caja);
    return caja;
}

QComboBox* Diseno_etiqueta::Lista(const QString& nombre, const QStringList& items)
{
    auto* lista = new QComboBox;
    lista->setObjectName(nombre);
    lista->addItems(items);
    // Qt selects the first item added to an empty list; this clears it, so a choice nobody made is
    // saved as an empty value.
    lista->setCurrentIndex(-1);
    Registra(lista);
    return lista;
}

QCheckBox* Diseno_etiqueta::Marca(const QString& nombre, const QString& titulo, bool marcada)
{
    auto* marca = new QCheckBox(titulo);
    marca->setObjectName(nombre);
    marca->setChecked(marcada);
    Registra(marca);
    return marca;
}

QLabel* Diseno_etiqueta::Fila(QGridLayout* rejilla, const QString& titulo, QWidget* control, const QString& ayuda,
                              bool ayudaEnIcono)
{
    // An empty QGridLayout already counts one row, so the first line lands in row 1 and each later
    // call goes below the last.
    const int fila = rejilla->rowCount();
    auto* etiqueta = new QLabel(titulo);
    etiqueta->setObjectName(QStringLiteral("lbl") + control->objectName());
    auto* caption = new QHBoxLayout;
    caption->setSpacing(4);
    caption->addWidget(etiqueta);
    if (!ayuda.isEmpty()) {
        if (ayudaEnIcono)
            caption->addWidget(Icono_ayuda(ayuda));
        else
            etiqueta->setToolTip(ayuda);
    }
    caption->addStretch(1);
    rejilla->addLayout(caption, fila, 0);
    rejilla->addWidget(control, fila, 1, Qt::AlignLeft);
    return etiqueta;
}

QWidget* Diseno_etiqueta::Logo()
{
    auto* logo = new QWidget;
    auto* capa = new QHBoxLayout(logo);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addStretch(1);
    capa->addWidget(new QLabel(QStringLiteral("Optimizado para :")));
    auto* dibujo = new QLabel;
    dibujo->setObjectName(QStringLiteral("DATAMAX"));
    dibujo->setPixmap(Icono(QStringLiteral("B_ETIQUETA_OTRAS")).pixmap(32, 32));
    capa->addWidget(dibujo);
    return logo;
}

QWidget* Diseno_etiqueta::control(const QString& nombre) const
{
    return findChild<QWidget*>(nombre);
}

QString Diseno_etiqueta::texto(const QString& nombre) const
{
    // A name with no matching box gives an empty text, not an error.
    const auto* caja = findChild<QLineEdit*>(nombre);
    return caja ? caja->text() : QString();
}

// Gives the text stored for a control, according to its class. A list gives its whole item,
// description included; Genera_txt cuts it at the colon. Pon_control is the inverse and must
// accept the same words.
QString Diseno_etiqueta::Valor_control(const QWidget* control)
{
    if (const auto* caja = qobject_cast<const QLineEdit*>(control))
        return caja->text();
    if (const auto* lista = qobject_cast<const QComboBox*>(control))
        return lista->currentIndex() < 0 ? QString() : lista->currentText();
    if (const auto* opcion = qobject_cast<const QRadioButton*>(control))
        return opcion->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    if (const auto* marca = qobject_cast<const QCheckBox*>(control))
        return marca->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return QString();
}

void Diseno_etiqueta::Pon_control(QWidget* control, const QString& valor)
{
    if (auto* caja = qobject_cast<QLineEdit*>(control))
        caja->setText(valor);
    else if (auto* lista = qobject_cast<QComboBox*>(control))
        Selecciona_codigo(lista, valor);
    else if (auto* opcion = qobject_cast<QRadioButton*>(control)) {
        // Any other text leaves the button as it is. In an exclusive group Qt ignores unchecking
        // the checked button, so the choice moves when the line holding "True" is applied.
        if (valor == QLatin1String("True") || valor == QLatin1String("False"))
            opcion->setChecked(valor == QLatin1String("True"));
    } else if (auto* marca = qobject_cast<QCheckBox*>(control)) {
        // An empty or unknown value keeps the present state, normally the default.
        if (valor == QLatin1String("1") || valor == QLatin1String("0"))
            marca->setChecked(valor == QLatin1String("1"));
    }
}

// ---- The file ------------------------------------------------------------------------------------

bool Diseno_etiqueta::Genera_txt(const QString& archivo)
{
    // Runs before the values are collected, so anything it changes in the controls reaches the
    // file.
    Revisa_campos();
    ClavesEtiqueta claves;
    for (const QWidget* c : std::as_const(controles_)) {
        QString valor = Valor_control(c);
        const qsizetype dosPuntos = valor.indexOf(QLatin1Char(':'));
        // "2: x" is saved as "2", which Selecciona_codigo can find again on loading. Controls
        // named in enteros_ keep their full text, colon included.
        if (dosPuntos >= 0 && !enteros_.contains(c->objectName()))
            valor.truncate(dosPuntos);
        claves.append({c->objectName(), valor});
    }
    // Written to the user's own place even if the design was read from a shared folder; from then
    // on Ruta_etiqueta finds this copy first.
    return Graba_claves(Ruta_etiqueta_propia(archivo), claves);
}

void Diseno_etiqueta::Leer()
{
    const QString ruta = Ruta_etiqueta(archivo_);
    // No saved design is a normal start: the defaults stay and no message is shown.
    if (!QFile::exists(ruta))
        return;
    QList<QByteArray> lineas;
    QString causa;
    if (!Lee_lineas(ruta, lineas, FinLinea::LF, &causa)) {
        Mensaje_no_leido(ruta, causa);
        return;
    }
    for (const QByteArray& bytes : std::as_const(lineas)) {
        const QString linea = Texto_1252(bytes);
        for (QWidget* c : std::as_const(controles_)) {
            const QString nombre = c->objectName();
            if (linea.startsWith(nombre)) {
                // The extra 1 steps over the "=": for a name of three letters, "ABC=5" gives "5"
                // from position 4. If a key is repeated, the later line wins.
                Pon_control(c, linea.mid(nombre.size() + 1));
                break;
            }
        }
    }
}

// ---- Buttons -------------------------------------------------------------------------------------

void Diseno_etiqueta::Aceptar()
{
    // The window stays open after saving. The result can be ignored because Graba_archivo has
    // already shown any failure.
    Genera_txt(archivo_);
}

// Rounds the test quantity to a whole number, a half going to the even neighbour, and keeps it
// between -32768 and 32767. Text that is not a number gives 0.
int Diseno_etiqueta::Cantidad_prueba(const QString& texto)
{
    const QString numero = texto.trimmed();
    if (!Es_numero(numero))
        return 0;
    const bool negativo = numero.startsWith(QLatin1Char('-'));
    const QString absoluto = negativo ? numero.mid(1) : numero;
    const qsizetype punto = absoluto.indexOf(QLatin1Char('.'));
    const QString entero = punto < 0 ? absoluto : absoluto.left(punto);
    const QString resto = punto < 0 ? QString() : absoluto.mid(punto + 1);
    bool ok = true;
    long long n = entero.isEmpty() ? 0 : entero.toLongLong(&ok);
    // Too many digits even for 64 bits: the limit on the side of the sign is the answer.
    if (!ok)
        return negativo ? -32768 : 32767;
    // Both fractions are padded to one length so that comparing them as text orders them as
    // numbers. For 2.51, "51" is above "50" and gives 3; for 2.5, "5" equals "5" and the even 2
    // stays, while 3.5 goes to 4.
    const QString mitad = QStringLiteral("5").leftJustified(qMax<qsizetype>(resto.size(), 1), QLatin1Char('0'));
    const QString fraccion = resto.leftJustified(mitad.size(), QLatin1Char('0'));
    const int comparacion = fraccion.compare(mitad);
    if (comparacion > 0 || (comparacion == 0 && n % 2 == 1))
        ++n;
    // The sign returns after rounding, so -2.5 gives -2 just as 2.5 gives 2.
    n = negativo ? -n : n;
    return static_cast<int>(std::clamp<long long>(n, -32768, 32767));
}

void Diseno_etiqueta::Prueba()
{
    // Without the test file there is nothing to print from, and the failed write has already been
    // reported.
    if (!Genera_txt(archivoPrueba_))
        return;
    QString archivo = archivoPrueba_;
    // The sample values are looked up by control name; a designer without a DEMO_CANTIDAD box
    // would ask for 0 copies.
    Imprime_etiqueta(identificadorPrueba_, texto(QStringLiteral("DEMO_CBAR")), texto(QStringLiteral("DEMO_DESCRIPCION")),
                     Cantidad_prueba(texto(QStringLiteral("DEMO_CANTIDAD"))), archivo);
    // Printed or not, the test design is not kept.
    Mensaje_aviso(AVISO_PRUEBA);
    // Must be the same path Genera_txt wrote to, hence the user's own and not the one
    // Ruta_etiqueta would find.
    QFile::remove(Ruta_etiqueta_propia(archivoPrueba_));
}

void Diseno_etiqueta::Cancelar()
{
    Cierra_ventana(this);
}

// ---- Window --------------------------------------------------------------------------------------

void Diseno_etiqueta::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // A window can be shown more than once in its life. The saved position is applied the first
    // time only, so a later show does not undo a move by the user.
    if (posicionLeida_)
        return;
    posicionLeida_ = true;
    Fija_marco(this);
    Lee_posicion(this, false, false);
}

void Diseno_etiqueta::closeEvent(QCloseEvent* evento)
{
    // Saved while the window still exists with its final position; once the close is accepted, Qt
    // deletes it.
    Graba_posicion(this);
    QWidget::closeEvent(evento);
}

QGroupBox* Diseno_etiqueta::Marco(const QString& titulo, QGridLayout*& rejilla)
{
    auto* marco = new QGroupBox(titulo);
    // Hands the grid back through the reference; the frame owns it. The frame itself has no parent
    // yet, so the caller must place it in a layout.
    rejilla = new QGridLayout(marco);
    return marco;
}
