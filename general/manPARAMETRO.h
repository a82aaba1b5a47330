#pragma once
// "Parámetros del sistema": the one place where the parameters of every module are kept for the
// company selected in the main window, one tab per table (general, inventory, daily sales
// register, invoicing), saved together with one Accept. The "-->" button of the general tab
// copies one working month, year and slack to the inventory and invoicing parameters at once.
#include <QHash>
#include <QWidget>
#include <functional>

#include "Servicios.h"

class QAction;
class QCheckBox;
class QComboBox;
class QBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolBar;

class manPARAMETRO : public QWidget, public Refrescable {
    Q_OBJECT
    Q_INTERFACES(Refrescable)
public:
    explicit manPARAMETRO(QWidget* padre = nullptr);

    enum Pestana { GENERAL = 0, INVENTARIO = 1, REGISTRO = 2, FACTURACION = 3 };

    // Fills every list: the company's currencies and taxes, then the fixed lists.
    void Define_campos();
    // Reads the company's four rows into the form; a table without a row leaves its fields empty.
    void Leer_Param();
    void Llena_Impuestos();
    void Llena_Monedas();
    // After a change of company: the company's currencies, taxes and parameters.
    void Refresh_data() override;
    // Description of a movement type of the company; empty for an empty or unknown code.
    QString Dtipo(const QString& codigo);

    // Accept: checks, then the four tables in one transaction.
    void Aceptar();
    void Cancelar();
    // "-->": the working period of the general tab to the inventory and invoicing parameters.
    void Aplicar();

    QTabWidget* pestanas() const { return MODULO; }
    QAction* botonAceptar() const { return Aceptar_; }
    QAction* botonCancelar() const { return Cancelar_; }
    QPushButton* botonAplicar() const { return cmdAplicar; }
    // The pick list of a code box, as a double click or F4 opens it.
    void Abre_lista(const QString& caja);

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Codigo {
        QLineEdit* caja = nullptr;
        QLabel* descripcion = nullptr;
        std::function<QString(const QString&)> busca;   // the description of a code
        std::function<void()> lista;                    // its pick list
    };

    void Construye();
    QWidget* Pestana_general();
    QWidget* Pestana_inventario();
    QWidget* Pestana_registro();
    QWidget* Pestana_facturacion();
    // A field under its caption (with its help or list icon), and what stands beside it.
    QLabel* Bloque(QBoxLayout* capa, const QString& nombre, const QString& titulo, QWidget* campo,
                   QWidget* extra = nullptr, const QString& ayuda = QString(), QLabel* icono = nullptr);
    // The frame of a working period: month and year, slack days (and the copy button).
    QGroupBox* Marco_periodo(QWidget* pagina, const QString& titulo, const QString& mes, const QString& anio, const QString& holgura,
                             const QString& ayudaMes, const QString& ayudaHolgura, QWidget* boton = nullptr);
    QComboBox* Lista(const QString& nombre);
    QLineEdit* Campo_texto(const QString& nombre, int largo);
    QLineEdit* Campo_numero(const QString& nombre, int largo, int decimales = 0, bool esLong = false,
                           bool esPorcentaje = false);
    // A code box with its description label and pick list.
    void Campo_codigo(QBoxLayout* capa, const QString& nombre, const QString& titulo,
                     const QString& nombreDescripcion, std::function<QString(const QString&)> busca,
                     std::function<void()> lista, bool soloDigitos = false);
    void Elige(const QString& caja, const std::function<int()>& muestra, int descartar = 0);

    void Cambia_pestana(int indice);
    void Limpia_tabla(int tabla);
    void Estados_diseno(int tabla);
    // True, after the message on the box's tab, when the box holds a code without a description.
    bool Falta_descripcion(const QString& caja, const QString& mensaje, int pestana = REGISTRO);
    bool Periodo_invalido(const QString& mes, const QString& anio, const QString& holgura, int pestana);
    QWidget* control(const QString& nombre) const;
    QString Valor_control(const QString& nombre) const;
    void Pon_valor(const QString& nombre, const QString& valor);

    QTabWidget* MODULO = nullptr;
    QToolBar* Botones = nullptr;
    QAction* Aceptar_ = nullptr;
    QAction* Cancelar_ = nullptr;
    QPushButton* cmdAplicar = nullptr;
    QHash<QString, Codigo> codigos_;
    bool posicionLeida_ = false;
};
