#pragma once
// The off-line exchange of one inventory document ("Exportación para / Importación de movimientos
// de productos"). The caller pushes the type, keys 1 to 4 and the direction ("E" or "I"), shows
// the dialog modally and pops the OK flag, True after a successful export or import. The work is
// Intercambio_IN's; arguments that name no document are refused with a message, the dialog then
// closing at once with the flag False. The dialog holds the file box, the overwrite and replace
// questions and the list of products created off-line, which Agregar registers before the import
// runs again.
#include <QDialog>

#include "Intercambio_IN.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class parMOV_INVE_EI : public QDialog {
    Q_OBJECT
public:
    explicit parMOV_INVE_EI(QWidget* padre = nullptr);

    QLineEdit* archivo() const { return ARCHIVO; }
    QTableWidget* nuevos() const { return NEW_PROD; }
    QGroupBox* marcoNuevos() const { return frmNUEVOS; }
    QAction* botonAceptar() const { return aceptar_; }
    QPushButton* botonAgregar() const { return cmdAGREGAR; }
    bool ok() const { return ok_; }
    // Whether the stack gave a document of a known type with its keys and a direction.
    bool valido() const { return valido_; }
    int exec() override;

    // The file name the rule gives in the remembered folder.
    QString Nombre_propuesto() const;
    void Aceptar();
    void Examinar();
    void Agregar();

    // The grid's columns.
    enum Columna {
        MARCA, CANTIDAD, CODIGO, DESCRIPCION, IDENTIFICADOR, TIPO_COSTO, COSTO, TIPO_PRODUCTO, TIPO_SUBCODIGO, FAMILIA,
        SUBFAMILIA, MARCA_PRODUCTO, COLUMNAS
    };

protected:
    void done(int resultado) override;
    // Enter (without Shift) presses Aceptar, also while the list of new products is shown.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    bool Documento_valido() const;
    void Pon_archivo(const QString& ruta);
    bool Exporta();
    bool Importa();
    // Lists the products created off-line; True when there is none.
    bool Nuevos_productos(const Contenido_intercambio& contenido);
    bool Registra(int fila, const QString& ruta);
    // A cell of the list: a list cell's code, else its text, trimmed.
    QString Celda(int fila, int columna) const;
    QString Seccion() const;

    Documento_intercambio documento_;
    QString direccion_;
    bool ok_ = false;
    bool valido_ = false;
    bool flagPuesto_ = false;
    QString usoCodigo_, unidadStock_;
    QHash<QString, QStringList> unidades_;

    QLabel* lblARCHIVO = nullptr;
    QLineEdit* ARCHIVO = nullptr;
    QPushButton* cmdDIALOG = nullptr;
    QGroupBox* frmNUEVOS = nullptr;
    QTableWidget* NEW_PROD = nullptr;
    QPushButton* cmdAGREGAR = nullptr;
    QAction* aceptar_ = nullptr;
    QAction* cancelar_ = nullptr;
};
