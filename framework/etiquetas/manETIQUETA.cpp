/*
 * Builds the Datamax label form out of the helpers of Diseno_etiqueta: Caja, Lista and Marca make
 * the fields, Fila puts them in the group that Marco opened last, and Termina_construccion
 * receives the finished body. The object name of a control is also its key in the label file, and
 * creation order matches the order of the saved lines. Text boxes and check boxes get their
 * defaults as they are created, the lists get theirs in Valores_omision. Revisa_campos only warns
 * about widths and stops nothing.
 */
#include "manETIQUETA.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Archivo_etiqueta.h"
#include "Mensajes.h"

namespace {
// The digit before the colon is the code that is saved and looked up; the rest is for the reader.
// "3: 180°" goes to the file as 3, and a saved 3 selects that item again.
const QStringList ROTACIONES = {QStringLiteral("1:   0°"), QStringLiteral("2:  90°"), QStringLiteral("3: 180°"),
                                QStringLiteral("4: 270°")};

// Stops at 9 because a multiplier takes a single character in the printer record, so "10" would
// shift all that follows it.
QStringList Digitos()
{
    QStringList d;
    for (int i = 0; i <= 9; ++i)
        d << QString::number(i);
    return d;
}

// One width rule: the text of the control must have exactly this many characters, so a shorter
// text fails too, and an empty one.
struct Revision {
    // Object name of the control, plain ASCII, so it can be read as Latin-1.
    const char* campo;
    int largo;
    // Holds accented letters and must be decoded as UTF-8 before it is shown.
    const char* mensaje;
};
// The printer record has no separators, so these fields must fill their places: with the defaults
// the barcode starts 1 E 0 1 000 0000 0010. The two axes are not listed because a short number
// there is padded, 10 becoming 0010. Warnings come out in the order of this table.
const Revision REVISIONES[] = {
    {"GEN_PUNTOS", 2, "El valor en el campo de puntos debe tener los dos dígitos, porfavor ingrese un valor correcto."},
    {"CBAR_TPO", 1, "El valor en el tipo de barras debe tener un dígito, porfavor ingrese un valor correcto."},
    {"CBAR_ALTO", 3, "El valor en el alto de barras, debe tener los tres dígitos, porfavor ingrese un valor correcto."},
    {"DES_TPO", 1,
     "El valor en el tipo de font para la descripción debe tener un dígito, porfavor ingrese un valor correcto."},
    {"DES_FONT", 3, "El valor en el font de la descripción, debe tener los tres dígitos, porfavor ingrese un valor "
                    "correcto."},
};
} // namespace

// The list of prefixes names the four key groups of this form; "DEMOSTRACION" comes out on the
// test label as its ID line.
manETIQUETA::manETIQUETA(QWidget* padre)
    : Diseno_etiqueta(QStringLiteral("manETIQUETA"), QStringLiteral("Diseño de etiqueta"),
                      {QStringLiteral("CBAR"), QStringLiteral("DES"), QStringLiteral("GEN"), QStringLiteral("DEMO")},
                      ARCHIVO_DATAMAX, ARCHIVO_PRUEBA, QStringLiteral("DEMOSTRACION"), padre)
{
    // Marco points this at the grid of the group it has just made, so each Fila below lands in the
    // latest group. Moving a Fila past another Marco moves the field to that other group.
    QGridLayout* r = nullptr;
    QGroupBox* general = Marco(QStringLiteral("Info. General"), r);
    Fila(r, QStringLiteral("Puntos :"), Caja(QStringLiteral("GEN_PUNTOS"), 2, QStringLiteral("11")),
         QStringLiteral("Tamaño de puntos utilizdos; XY en donde X puede ser 1 ó 2, Y puede ser 1,2 ó 3"));
    QCheckBox* bold = Marca(QStringLiteral("GEN_BOLD"), QStringLiteral("Bold"), true);
    // rowCount() is one past the last row, so the box goes below what is already there, across the
    // caption and field columns.
    r->addWidget(bold, r->rowCount(), 0, 1, 2);
    r->addWidget(Marca(QStringLiteral("GEN_FEED"), QStringLiteral("Salta etiqueta"), false), r->rowCount(), 0, 1, 2);
    // The caption of "Bold" shows what it does.
    auto negrita = [bold](bool marcada) {
        QFont f = bold->font();
        f.setBold(marcada);
        bold->setFont(f);
    };
    connect(bold, &QCheckBox::toggled, this, negrita);
    // toggled fires only on a change, so the starting state has to be applied once by hand. A
    // saved GEN_BOLD=0 later clears the box and reaches the same lambda through the signal.
    negrita(bold->isChecked());

    auto* dispositivo = new QGroupBox(QStringLiteral("Dispositivo"));
    auto* capaDispositivo = new QHBoxLayout(dispositivo);
    auto* com1 = new QRadioButton(QStringLiteral("COM1"));
    com1->setObjectName(QStringLiteral("GEN_COM1"));
    auto* lpt1 = new QRadioButton(QStringLiteral("LPT1"));
    lpt1->setObjectName(QStringLiteral("GEN_LPT1"));
    com1->setChecked(true);
    // A button group is exclusive by default: choosing LPT1 clears COM1, so the two saved lines
    // cannot both say True.
    auto* grupo = new QButtonGroup(dispositivo);
    grupo->addButton(com1);
    grupo->addButton(lpt1);
    capaDispositivo->addWidget(com1);
    capaDispositivo->addWidget(lpt1);
    // These two are made without the helpers and have to be registered by hand to count among the
    // form's controls and be saved.
    Registra(com1);
    Registra(lpt1);
    // Created here, before the barcode fields, so that GEN_DOBLE follows GEN_LPT1 in the file; its
    // place on screen is decided further down.
    QCheckBox* doble = Marca(QStringLiteral("GEN_DOBLE"), QStringLiteral("Imprime doble descripcion (Fix)"), true);

    QGroupBox* barras = Marco(QStringLiteral("Info. Código de barras"), r);
    Fila(r, QStringLiteral("Rotación :"), Lista(QStringLiteral("CBAR_ROTACION"), ROTACIONES));
    Fila(r, QStringLiteral("Tipo :"), Caja(QStringLiteral("CBAR_TPO"), 1, QStringLiteral("E")),
         QStringLiteral("A-T: Barras y código; a-z: Barras; E=Recomendado"));
    Fila(r, QStringLiteral("Multiplicador ancho :"), Lista(QStringLiteral("CBAR_MW"), Digitos()));
    Fila(r, QStringLiteral("Multiplicador alto :"), Lista(QStringLiteral("CBAR_MH"), Digitos()));
    // The initial text already has its three digits, as the other checked fields have their
    // widths, so an untouched form is accepted without a warning.
    Fila(r, QStringLiteral("Alto de barras :"), Caja(QStringLiteral("CBAR_ALTO"), 3, QStringLiteral("000")));
    Fila(r, QStringLiteral("Eje = y ( Filas ) :"), Caja(QStringLiteral("CBAR_Y"), 4, QStringLiteral("0")));
    Fila(r, QStringLiteral("Eje = x ( Columnas ) :"), Caja(QStringLiteral("CBAR_X"), 4, QStringLiteral("10")));

    QGroupBox* descripcion = Marco(QStringLiteral("Info. Descripción"), r);
    Fila(r, QStringLiteral("Rotación :"), Lista(QStringLiteral("DES_ROTACION"), ROTACIONES));
    Fila(r, QStringLiteral("Tipo :"), Caja(QStringLiteral("DES_TPO"), 1, QStringLiteral("9")),
         QStringLiteral("0-9: Fonts; 9=Recomendado"));
    Fila(r, QStringLiteral("Multiplicador ancho :"), Lista(QStringLiteral("DES_MW"), Digitos()));
    Fila(r, QStringLiteral("Multiplicador alto :"), Lista(QStringLiteral("DES_MH"), Digitos()));
    Fila(r, QStringLiteral("Font :"), Caja(QStringLiteral("DES_FONT"), 3, QStringLiteral("A08")),
         QStringLiteral("Alto o tipo de font (Aplica solo para tipo 9)...  Ej: 000-999, A04-A72, S00-S9z, U00-U9z, "
                        "u00-u9z"));
    Fila(r, QStringLiteral("Eje = y ( Filas ) :"), Caja(QStringLiteral("DES_Y"), 4, QStringLiteral("50")));
    Fila(r, QStringLiteral("Eje = x ( Columnas ) :"), Caja(QStringLiteral("DES_X"), 4, QStringLiteral("10")));

    QGroupBox* prueba = Marco(QStringLiteral("Prueba"), r);
    // With 0 as the length the sample is not cut: all eleven characters of "PANTALON001" stay.
    QLineEdit* demoBarras = Caja(QStringLiteral("DEMO_CBAR"), 0, QStringLiteral("PANTALON001"));
    QLineEdit* demoDescripcion = Caja(QStringLiteral("DEMO_DESCRIPCION"), 0, QStringLiteral("Pantalon Q1500.00"));
    demoBarras->setMinimumWidth(220);
    demoDescripcion->setMinimumWidth(220);
    Fila(r, QStringLiteral("Código de barras :"), demoBarras);
    Fila(r, QStringLiteral("Descripción :"), demoDescripcion);
    Fila(r, QStringLiteral("Cantidad de etiquetas :"), Caja(QStringLiteral("DEMO_CANTIDAD"), 3, QStringLiteral("1")));

    // Created without a parent; the groups become its children once their columns join its layout,
    // and Termina_construccion receives the whole.
    auto* cuerpo = new QWidget;
    auto* columnas = new QHBoxLayout(cuerpo);
    columnas->setContentsMargins(0, 0, 0, 0);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(general);
    izquierda->addWidget(dispositivo);
    izquierda->addWidget(doble);
    izquierda->addWidget(prueba);
    izquierda->addStretch(1);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(Logo());
    derecha->addWidget(barras);
    derecha->addWidget(descripcion);
    derecha->addStretch(1);
    columnas->addLayout(izquierda);
    columnas->addLayout(derecha);
    // Has to come last: when the constructor ends the form already shows the saved values, so the
    // controls must exist by now.
    Termina_construccion(cuerpo);
}

void manETIQUETA::Valores_omision()
{
    // Items are chosen by code, not by position: "1" picks "1:   0°", which is the first item,
    // while "2" in DES_MH picks the third.
    Selecciona_codigo(qobject_cast<QComboBox*>(control(QStringLiteral("CBAR_ROTACION"))), QStringLiteral("1"));
    Selecciona_codigo(qobject_cast<QComboBox*>(control(QStringLiteral("DES_ROTACION"))), QStringLiteral("1"));
    Selecciona_codigo(qobject_cast<QComboBox*>(control(QStringLiteral("CBAR_MW"))), QStringLiteral("0"));
    Selecciona_codigo(qobject_cast<QComboBox*>(control(QStringLiteral("CBAR_MH"))), QStringLiteral("1"));
    Selecciona_codigo(qobject_cast<QComboBox*>(control(QStringLiteral("DES_MW"))), QStringLiteral("1"));
    Selecciona_codigo(qobject_cast<QComboBox*>(control(QStringLiteral("DES_MH"))), QStringLiteral("2"));
}

// Goes through the whole table without stopping at a failure, so with several bad fields the user
// gets one message for each and the focus stays on the last of them.
void manETIQUETA::Revisa_campos()
{
    for (const Revision& r : REVISIONES) {
        // Only the length is compared, not the content: "A8" fails the three characters of
        // DES_FONT, "A=8" passes.
        if (texto(QLatin1String(r.campo)).size() == r.largo)
            continue;
        Mensaje_error(QString::fromUtf8(r.mensaje));
        if (QWidget* c = control(QLatin1String(r.campo)))
            c->setFocus();
    }
}
