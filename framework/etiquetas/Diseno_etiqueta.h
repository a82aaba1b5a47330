#pragma once
// The frame of the two label designers that keep a key file (DPL and TSC): the controls whose
// names bear the file's prefixes, in the order the form builds them, are the file's lines.
// "Acepta&r" writes the production file, "&Prueba" writes the test file, prints a test label with
// it and deletes it, "Cance&lar" closes without writing. Enter accepts, Esc cancels.
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAction;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolBar;

class Diseno_etiqueta : public QWidget {
    Q_OBJECT
public:
    // Writes the controls to the file of that name in the program folder (after the form's
    // checks, which only warn). False when the file could not be written (the user was told).
    bool Genera_txt(const QString& archivo);
    // Loads the production file over the controls; without one the defaults stay.
    void Leer();

    void Aceptar();
    void Prueba();
    void Cancelar();

    // The number of test labels: the test count to the nearest whole number, a half to the even
    // neighbour; a text that is not a number is 0.
    static int Cantidad_prueba(const QString& texto);

    QAction* botonPrueba() const { return Demo_; }
    QAction* botonAceptar() const { return Aceptar_; }
    QAction* botonCancelar() const { return Cancelar_; }
    // The key controls in file order.
    const QList<QWidget*>& controles() const { return controles_; }

protected:
    // A group box of the form with its grid (the designers' sections).
    static class QGroupBox* Marco(const QString& titulo, QGridLayout*& rejilla);
    Diseno_etiqueta(const QString& nombre, const QString& titulo, const QStringList& prefijos, const QString& archivo,
                    const QString& archivoPrueba, const QString& identificadorPrueba, QWidget* padre);

    // Keys whose values keep a colon when written (a printer destination such as "archivo:<path>").
    QStringList enteros_;
    // The form's own checks before writing; each failure is a message, none stops the write.
    virtual void Revisa_campos() {}
    // The combo box's defaults (the form fills its lists here).
    virtual void Valores_omision() = 0;

    // Builds the rest of the opening once the members built their controls.
    void Termina_construccion(QWidget* cuerpo);

    // Controls, registered in file order when their names bear a prefix.
    // Entering the box selects its text unless told otherwise.
    QLineEdit* Caja(const QString& nombre, int largo, const QString& inicial, bool selecciona = true);
    QComboBox* Lista(const QString& nombre, const QStringList& items);
    QCheckBox* Marca(const QString& nombre, const QString& titulo, bool marcada);
    void Registra(QWidget* control);
    // A caption and its control in the next row of a frame's grid, with a help icon or a tooltip.
    QLabel* Fila(QGridLayout* rejilla, const QString& titulo, QWidget* control, const QString& ayuda = QString(),
                 bool ayudaEnIcono = true);
    // "Optimizado para :" and the printer picture.
    QWidget* Logo();
    QWidget* control(const QString& nombre) const;
    QString texto(const QString& nombre) const;

    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    static QString Valor_control(const QWidget* control);
    static void Pon_control(QWidget* control, const QString& valor);

    QStringList prefijos_;
    QString archivo_;
    QString archivoPrueba_;
    QString identificadorPrueba_;
    QList<QWidget*> controles_;
    QToolBar* Botones = nullptr;
    QAction* Demo_ = nullptr;
    QAction* Aceptar_ = nullptr;
    QAction* Cancelar_ = nullptr;
    bool posicionLeida_ = false;
};

// "1" never takes "10": a stored code selects the item that is that code, or that begins with the
// code and ":"; an empty or unknown code leaves no item selected.
void Selecciona_codigo(QComboBox* lista, const QString& codigo);
