#pragma once
// "Cuadre de cajas": the till count, a new non-modal window at every click. Three steps: what was
// counted per drawer (FISICO), the bank deposit per drawer (DEPOSITO) and the invoices the count
// takes in (FACTURAS); confirmed by pv_confirma_cuadre in one transaction, then the deposit slips
// and the count report are printed. In reprint mode a stored count is chosen in CORRELATIVO, shown
// read-only and printed again. Company, branch and till are taken when the window opens.
#include <QList>
#include <QString>
#include <QWidget>

class Grid;
class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolBar;

class parCUADRE_PV : public QWidget {
    Q_OBJECT
public:
    // What the main window pushes before making the window.
    enum Modo { Cuadre = 0, Reimpresion = 1 };

    explicit parCUADRE_PV(QWidget* padre = nullptr);

    bool reimpresion() const { return reimpresion_; }
    int paso() const;
    Grid* FISICO = nullptr;
    Grid* DEPOSITO = nullptr;
    Grid* FACTURAS = nullptr;
    QPushButton* cmdANTERIOR = nullptr;
    QPushButton* cmdSIGUIENTE = nullptr;
    QPushButton* cmdCANCELAR = nullptr;
    QComboBox* CORRELATIVO = nullptr;
    QAction* aceptar = nullptr;

    // Rows of FISICO by what they hold (n other payment types).
    int filaOtrosTotal() const { return 5; }
    int filaGastos() const { return 6 + int(tipos_.size()); }
    int filaObservacion() const { return 7 + int(tipos_.size()); }

    void Anterior();
    void Siguiente();
    // The accept of step 3: the question, then the count or the reprint.
    void Confirma();
    void Datos_Facturas();
    // The checks of the window, then the confirmation and the prints; False leaves the window open.
    bool Cuadre_Caja();
    void Imprime_Cuadre(const QString& numero);
    void Boleta_Deposito(int columna, bool& impresa, const QString& numero);
    void Solo_Imprime();
    // The count chosen in CORRELATIVO, into FISICO and DEPOSITO.
    void Carga_cuadre();

protected:
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void Define_Grid();
    void LeeSettings();
    void GrabaSettings();
    void Cambio_fisico(int col, int fila);
    void Cambio_banco(int col);
    void Divide_cheques(int col, int fila);
    void Suma_deposito(int col);
    QString Moneda(int col) const;
    QString Seccion(int col) const;
    bool Falla(int paso, Grid* grid, int fila, int col, const QString& mensaje);
    // The checks of the values a step holds (1 the count, 2 the deposit), column by column; the
    // first failure is said with the cursor on its cell, on its step. True when all pass.
    bool Revisa_paso(int paso);
    // The grids as wide and high as their columns and rows (within the screen), so that the window
    // shows every drawer.
    void Ajusta_tamano();

    bool reimpresion_ = false;
    bool posicionLeida_ = false;
    QString empresa_, sucursal_, punto_;
    QStringList iniciales_;       // opening amount of each drawer, by column from 2
    QList<QStringList> tipos_;    // other payment types: code, caption
    QStringList bancos_;          // "<code>: <name>"
    QStringList formatos_;        // slip layouts, then the blank item
    QStackedWidget* PASOS = nullptr;
    QToolBar* Botones = nullptr;
    QLabel* lblCORRELATIVO = nullptr;
};
