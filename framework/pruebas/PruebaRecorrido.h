#pragma once
// What the walkthroughs share: tests that drive a program's main window as a user would. The
// helpers leave pictures and PDFs of each step in the folder QEV_CAPTURAS names (nothing when unset);
// the fixture loads the demo rows and gives the test login the demo user's rights.
#include <QSize>
#include <qnamespace.h>
#include <QString>
#include <QStringList>

#include "BaseDatosPrueba.h"

class Grid;
class Servicios;
class QComboBox;
class QWidget;

class AyudaRecorrido {
public:
    // The program's main window shown at `tamano` as the forms' main form, active, events run.
    static void Muestra_menu(QWidget* menu, QSize tamano = QSize(1280, 800));
    // A picture of the window, once pending events have run.
    static void Captura(QWidget* ventana, const QString& nombre);
    // The last preview's PDF.
    static void Guarda_vista(const QString& nombre);
    // The last preview's real window, its "Guardar PDF" answered with `archivo`; True when the file
    // was written.
    static bool Guarda_PDF_vista(const QString& archivo);
    // The first value of a query run as superuser.
    static QString Valor(const QString& sql);
    // The product inquiries open in a main window, in the order opened: each its product's code and
    // description as it shows them.
    static QStringList Consultas_de_producto(const Servicios& menu);
    // No message shown since the last check; the scripted responder emptied (only its messages
    // when `soloMensajes`, so earlier prints and previews stay).
    static void Sin_mensajes(bool soloMensajes = false);
    // The item of the combo whose code is `codigo`, chosen as a click chooses it.
    static void Elige(QComboBox* combo, const QString& codigo);
    // The item of a grid's list cell whose code is `codigo`; rows are added up to `fila`.
    static void Elige(Grid* grid, int col, int fila, const QString& codigo);
    // Keys typed into whatever has the focus, as the user types them; numeric-keypad digits.
    static void Teclea(const QString& texto, Qt::KeyboardModifiers modificadores = Qt::NoModifier);
    static void Tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);
    static void Teclado_numerico(const QString& texto);
};

class PruebaRecorrido : public PruebaBD, public AyudaRecorrido {
protected:
    // `informes`: the reports' folder below the source folder ("/reports/").
    PruebaRecorrido(QString programa, QString titulo, QString informes = QStringLiteral("/reports/"));
    // The program defined, its settings cleared, the demo rows in place of the companies and users.
    void SetUp() override;

private:
    const QString programa_, titulo_, informes_;
};
