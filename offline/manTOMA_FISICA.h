#pragma once
// "Detalle de transacción": the count capture window. Counting staff scan a warehouse barcode, a
// location barcode and a product identifier, choose the unit, type or accept the quantity and
// press Enter (from any control, the grid included); the reading goes to the count file and to
// the grid of the warehouse and location's readings. The numeric keypad types into the quantity
// from any other control; Esc closes. Scanners are keyboard wedges: a scan is typed like keys.
// The logic lives in Captura_toma; this window mirrors its line and readings.
#include <QWidget>
#include <memory>

#include "Captura_toma.h"

class ComboSelector;
class Grid;
class QLabel;
class QLineEdit;
class QToolButton;

class manTOMA_FISICA : public QWidget {
    Q_OBJECT
public:
    // Pops the new-product text from the dialog parameter stack.
    explicit manTOMA_FISICA(const QString& nombreACC = QString(), QWidget* padre = nullptr);
    ~manTOMA_FISICA() override;

    // False after "Se detectó que NO ESTA parametrizado o NO EXISTE el archivo de la base de datos,
    // NO PODRA HACER LA TOMA FISICA" when the path is empty or names no file.
    static bool Revisa_archivo(const QString& ruta);

    ComboSelector* CODIGO_BARRAS_BODEGA = nullptr;
    QLineEdit* CODIGO_BODEGA = nullptr;
    QToolButton* cmdDEL_BODEGA = nullptr;
    ComboSelector* CODIGO_BARRAS_UBICACION = nullptr;
    QLineEdit* CODIGO_UBICA = nullptr;
    QToolButton* cmdDEL_UBICACION = nullptr;
    ComboSelector* CODIGO_BARRAS_PRODUCTO = nullptr;
    QLineEdit* CODIGO_PRODUCTO = nullptr;
    ComboSelector* CODIGO_UM = nullptr;
    QLineEdit* CANTIDAD = nullptr;
    QLabel* lblDESCRIPCION_PRODUCTO = nullptr;
    QLineEdit* DESCRIPCION_PRODUCTO = nullptr;
    Grid* DETALLE_TOMA = nullptr;
    QLabel* lblNota = nullptr;

    Captura_toma& captura() { return *captura_; }

    void Grabamos_lectura();
    // The count file check of every activation: closes the window when it fails.
    bool Activacion();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Definimos_Grid();
    // The line's boxes from the logic, and back.
    void Muestra_linea();
    void Toma_linea();
    void Muestra_lecturas();
    void Enfoca(Caja_toma caja, bool pitido, bool seleccion);
    QWidget* Caja(Caja_toma caja) const;
    bool Tecla(QWidget* destino, QKeyEvent* tecla);
    void Tecla_grid(int* tecla, Qt::KeyboardModifiers modificadores);
    void Salida_caja(QObject* caja);
    int Fila_activa() const;

    std::unique_ptr<Captura_toma> captura_;
    bool cerrando_ = false;   // the window closes: leaving a box looks nothing up
    QString nombreACC_;
    bool mostrando_ = false;      // boxes set from the logic: their change handlers stay quiet
    bool posicionLeida_ = false;
};
