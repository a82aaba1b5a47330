#pragma once
// "Diseño etiqueta OTRAS IMPRESORAS": the free template of printers whose language the system does
// not write itself, kept in "Otra_Impresora_CB.txt" of the program folder. Characters that cannot
// be typed go in by their code.
#include <QWidget>

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QToolBar;

class manETIQUETA_OTRAS : public QWidget {
    Q_OBJECT
public:
    explicit manETIQUETA_OTRAS(QWidget* padre = nullptr);

    // "&Agregar CHR  ->": the character of the code in Caracter at the end of the template.
    void Agrega_caracter();
    // "Genera&r archivo": the template as it stands, ended by one CR LF when it lacks one.
    bool Genera_archivo();

    QPlainTextEdit* plantilla() const { return Archivo; }
    QLineEdit* caracter() const { return Caracter; }
    QAction* botonAgregar() const { return cmdADD; }
    QAction* botonGenerar() const { return cmdGENERAR; }

private:
    void Carga();
    void Cierra();

    QToolBar* Opciones = nullptr;
    QToolBar* Opciones2 = nullptr;
    QAction* cmdADD = nullptr;
    QAction* cmdGENERAR = nullptr;
    QLineEdit* Caracter = nullptr;
    QPlainTextEdit* Archivo = nullptr;
    QString ruta_;
};
