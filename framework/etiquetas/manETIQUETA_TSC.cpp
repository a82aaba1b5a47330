/*
 * Builds the TSC label form on Diseno_etiqueta, with measures in millimetres and lists for the
 * printer's fixed choices. Each field carries its file key as object name, and creation order
 * matches the order of the saved lines. The sample fields of the test print are the exception:
 * they are made unregistered and stay out of the file. List defaults are set by position in
 * Valores_omision, the others as the boxes are created, and Termina_construccion closes the
 * construction.
 */
#include "manETIQUETA_TSC.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "Archivo_etiqueta.h"
#include "Caja_codigo.h"

namespace {
const QString MM = QStringLiteral("Expresado en milímetros");
const QString GRADOS = QStringLiteral("Expresado en grados");
// These have no colon, so the angle itself is both what is shown and what is saved.
const QStringList ROTAR = {QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")};

// Both ends are included: Numeros(1, 10) gives ten items. An empty list results when hasta is
// below desde.
QStringList Numeros(int desde, int hasta)
{
    QStringList n;
    for (int i = desde; i <= hasta; ++i)
        n << QString::number(i);
    return n;
}

// The list defaults, by position.
struct Omision {
    // Object name of the combo box, which is also its key in the file.
    const char* lista;
    // Counts from 0, so in a list that starts at 1 it is one less than the value shown.
    int posicion;
};
// Positions, not values: 1 in the speed list selects "2", 6 in the density list selects "7", and 1
// in DES_CBO_TIPO selects "2: 12*20". Adding or reordering items in a list changes what these
// mean.
const Omision OMISIONES[] = {{"GEN_CBO_VELOCIDAD", 1}, {"GEN_CBO_DENSIDAD", 6}, {"GEN_CBO_SENSOR", 0},
                             {"BC_CBO_TIPO", 0},       {"BC_CBO_LEGIBLE", 1},   {"BC_CBO_ROTAR", 0},
                             {"DES_CBO_TIPO", 1},      {"DES_CBO_ROTAR", 0},    {"DES_CBO_MAGX", 0},
                             {"DES_CBO_MAGY", 0}};
} // namespace

// The three prefixes cover the saved keys; the DEMO_ fields of the test print belong to none of
// them.
manETIQUETA_TSC::manETIQUETA_TSC(QWidget* padre)
    : Diseno_etiqueta(QStringLiteral("manETIQUETA_TSC"), QStringLiteral("Diseño etiqueta"),
                      {QStringLiteral("GEN_"), QStringLiteral("BC_"), QStringLiteral("DES_")}, ARCHIVO_TSC,
                      ARCHIVO_PRUEBA_TSC, QString(), padre)
{
    // The printer is a destination, and the print-to-file kind holds a colon.
    enteros_ = {QStringLiteral("GEN_IMPRESORA")};
    // Whole millimetres: digits only, at most four.
    ReglaNumero regla;
    // Makes a right-aligned numeric box. It holds the rule by reference, so it may only be used
    // while this constructor runs.
    auto numero = [this, &regla](const QString& nombre, const QString& inicial) {
        QLineEdit* caja = Caja(nombre, 4, inicial);
        caja->setAlignment(Qt::AlignRight);
        // With this rule a typed point is refused: the keys 1.5 leave 15 in the box.
        Caja_numero(caja, regla);
        return caja;
    };

    auto* impresora = new QGridLayout;
    // The longer limit leaves room for a network path or for a print-to-file destination.
    QLineEdit* nombre = Caja(QStringLiteral("GEN_IMPRESORA"), 255, QStringLiteral("TSC TTP-244 Plus"));
    // Shows about twenty wide letters; longer names scroll inside the box.
    nombre->setFixedWidth(nombre->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 20);
    Fila(impresora, QStringLiteral("Nombre impresora :"), nombre, QStringLiteral("Impresora de Windows o ruta de red"),
         false);

    // Marco sets it to the grid of the new group, so the rows below go to whichever group was
    // opened last. The printer row uses its own grid and stays outside the groups.
    QGridLayout* r = nullptr;
    QGroupBox* tamano = Marco(QStringLiteral("Tamaño etiqueta"), r);
    // The printer works in dots, 8 to the millimetre in the test print, so a barcode x of 12 goes
    // out as 96. What is typed and saved stays in millimetres.
    Fila(r, QStringLiteral("Ancho :"), numero(QStringLiteral("GEN_ANCHO"), QStringLiteral("50")), MM, false);
    Fila(r, QStringLiteral("Alto :"), numero(QStringLiteral("GEN_ALTO"), QStringLiteral("25")), MM, false);
    Fila(r, QStringLiteral("Velocidad :"), Lista(QStringLiteral("GEN_CBO_VELOCIDAD"), Numeros(1, 10)),
         QStringLiteral("Expresado en pulgadas por segundo"), false);
    Fila(r, QStringLiteral("Densidad :"), Lista(QStringLiteral("GEN_CBO_DENSIDAD"), Numeros(1, 15)));
    // Only the digit before the colon is saved; the words after it can change without touching
    // existing files, the digit cannot.
    Fila(r, QStringLiteral("Uso del sensor :"),
         Lista(QStringLiteral("GEN_CBO_SENSOR"), {QStringLiteral("0: Vertical gap"), QStringLiteral("1: Black mark")}));
    Fila(r, QStringLiteral("Gap/Black :"), numero(QStringLiteral("GEN_GAP_VERTICAL"), QStringLiteral("3")),
         QStringLiteral("Separación expresada en milímetros"), false);
    Fila(r, QStringLiteral("Offset :"), numero(QStringLiteral("GEN_OFFSET"), QStringLiteral("0")), MM, false);

    QGroupBox* barras = Marco(QStringLiteral("Diseño del código de barras"), r);
    Fila(r, QStringLiteral("x :"), numero(QStringLiteral("BC_X"), QStringLiteral("12")), MM, false);
    Fila(r, QStringLiteral("y :"), numero(QStringLiteral("BC_Y"), QStringLiteral("1")), MM, false);
    // These names have no colon and are saved whole. They are also matched whole when read, so
    // EAN13 does not select EAN13+2 and a bare EAN selects nothing.
    Fila(r, QStringLiteral("Tipo :"),
         Lista(QStringLiteral("BC_CBO_TIPO"),
               {"128", "128M", "EAN128", "25", "25C", "39", "39C", "93", "EAN13", "EAN13+2", "EAN13+5", "EAN8", "EAN8+2",
                "EAN8+5", "CODA", "POST", "UPCA", "UPCA+2", "UPCA+5", "UPCE", "UPCE+2", "UPCE+5"}));
    Fila(r, QStringLiteral("Alto :"), numero(QStringLiteral("BC_ALTO"), QStringLiteral("10")), MM, false);
    Fila(r, QStringLiteral("Legible :"), Lista(QStringLiteral("BC_CBO_LEGIBLE"), {QStringLiteral("0: No"), QStringLiteral("1: Si")}));
    Fila(r, QStringLiteral("Rotar :"), Lista(QStringLiteral("BC_CBO_ROTAR"), ROTAR), GRADOS, false);
    // Goes to the BARCODE command as it is, not turned into dots: the defaults 2 and 4 are printed
    // as 2,4.
    Fila(r, QStringLiteral("Narr.1 :"), numero(QStringLiteral("BC_NAR1"), QStringLiteral("2")),
         QStringLiteral("Referirse al manual de usuario"), false);
    Fila(r, QStringLiteral("Narr.2 :"), numero(QStringLiteral("BC_NAR2"), QStringLiteral("4")),
         QStringLiteral("Referirse al manual de usuario"), false);

    QGroupBox* descripcion = Marco(QStringLiteral("Diseño de la descripción"), r);
    Fila(r, QStringLiteral("x :"), numero(QStringLiteral("DES_X"), QStringLiteral("7")), MM, false);
    Fila(r, QStringLiteral("y :"), numero(QStringLiteral("DES_Y"), QStringLiteral("16")), MM, false);
    // The sizes shown are in dots; at 8 dots to the millimetre a 12*20 letter is 1.5 mm wide and
    // 2.5 mm high.
    Fila(r, QStringLiteral("Tipo :"),
         Lista(QStringLiteral("DES_CBO_TIPO"), {QStringLiteral("1: 8*12"), QStringLiteral("2: 12*20"),
                                                QStringLiteral("3: 16*24"), QStringLiteral("4: 24*32"),
                                                QStringLiteral("5: 32*48")}),
         QStringLiteral("Dimensiones expresadas en puntos (x/8=mm)"), false);
    Fila(r, QStringLiteral("Rotar :"), Lista(QStringLiteral("DES_CBO_ROTAR"), ROTAR), GRADOS, false);
    Fila(r, QStringLiteral("Magnificar en x :"), Lista(QStringLiteral("DES_CBO_MAGX"), Numeros(1, 8)));
    Fila(r, QStringLiteral("Magnificar en y :"), Lista(QStringLiteral("DES_CBO_MAGY"), Numeros(1, 8)));

    QGroupBox* prueba = Marco(QStringLiteral("Prueba"), r);
    // The last argument keeps the box out of the registered controls, so sample texts are used for
    // the test print and are not saved. The Datamax form does save its own.
    QLineEdit* demoBarras = Caja(QStringLiteral("DEMO_CBAR"), 0, QStringLiteral("PANTALON001"), false);
    QLineEdit* demoDescripcion = Caja(QStringLiteral("DEMO_DESCRIPCION"), 0, QStringLiteral("Pantalon de vestir Q1500.00"), false);
    demoBarras->setMinimumWidth(240);
    demoDescripcion->setMinimumWidth(240);
    Fila(r, QStringLiteral("Código de barras :"), demoBarras);
    Fila(r, QStringLiteral("Descripción :"), demoDescripcion);
    Fila(r, QStringLiteral("Cantidad de etiquetas :"), Caja(QStringLiteral("DEMO_CANTIDAD"), 3, QStringLiteral("1"), false));

    // Has no parent yet; the groups, the printer row and the logo become its children through the
    // layouts, and it is handed over complete below.
    auto* cuerpo = new QWidget;
    auto* capa = new QVBoxLayout(cuerpo);
    capa->setContentsMargins(0, 0, 0, 0);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(impresora);
    arriba->addStretch(1);
    arriba->addWidget(Logo());
    capa->addLayout(arriba);
    auto* columnas = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(tamano);
    izquierda->addWidget(prueba);
    izquierda->addStretch(1);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(barras);
    derecha->addWidget(descripcion);
    derecha->addStretch(1);
    columnas->addLayout(izquierda);
    columnas->addLayout(derecha);
    capa->addLayout(columnas);
    // Last step, once all the controls exist: the saved values are in place when the constructor
    // ends.
    Termina_construccion(cuerpo);
}

// Touches the lists only; the text boxes already hold the initial text they were created with.
void manETIQUETA_TSC::Valores_omision()
{
    // A name with no combo box behind it is skipped, so a misspelled entry leaves its list without
    // this default and gives no error.
    for (const Omision& o : OMISIONES)
        if (auto* lista = qobject_cast<QComboBox*>(control(QLatin1String(o.lista))))
            lista->setCurrentIndex(o.posicion);
}
