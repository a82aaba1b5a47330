#pragma once
// The report form: a small fixed dialog, shown as a child window, whose controls pick what a report
// prints: range pairs over a company table (warehouses, branches, families), two product boxes,
// dates and check boxes. A member declares which of them it has and writes its print action.
//
// - Range pairs: each list holds "<code>: <description>" per row of the company's table and, when
//   there was any, a last entry "     : No utilizar <items>". Choosing that entry in either list
//   puts both on it; the first real entry chosen while the other list is blank is copied to it;
//   afterwards each list moves alone. A blank code is no bound.
// - Product boxes (upper case, whole text selected on entering) show the product's description at
//   each change, read with bound values; a double click on the box, its caption, its description
//   or its icon, or F4, opens the product pick list. Printing asks for both or neither, unless the
//   member takes one box alone as no bound.
// - Dates start at the server's dates; check boxes with a key are remembered per user under the
//   form's caption.
// - Enter prints (the form has no Consultar mode), Esc closes (Alt+R and Alt+L are the buttons'
//   own letters).
// - A member that shows its figures too has a third button, "&Consultar", which Enter presses
//   instead of printing; a member with controls below the buttons is sizeable, lays them out
//   again at each resize and comes back at its size and state.
#include <QDate>
#include <QList>
#include <QString>

#include <functional>

#include "Servicios.h"
#include "Ventana_forma.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QRadioButton;
class QLabel;
class QLineEdit;
class QToolBar;
class Caja_fecha;

class Forma_reporte : public Ventana_forma, public Refrescable {
    Q_OBJECT
    Q_INTERFACES(Refrescable)
public:
    // Sucursales names its lists SUCURSALI/SUCURSALF, Tiendas CODIGO_TIENDA/CODIGO_TIENDA_F.
    enum class Par { Bodegas, Sucursales, Familias, Tiendas };
    struct Fecha {
        QString nombre;         // FECHAI, FECHAF, FECHA
        QString etiqueta;       // "Fecha inicial :"
        bool inicioMes = false; // the first day of the server's month, else the server's date
        bool lado = false;      // in the right column
    };
    struct Casilla {
        QString nombre;         // MOVS, SERV, FILTRO
        QString texto;          // its caption (may be empty)
        QString clave;          // settings key; empty: not remembered (unchecked at load)
        QString ayuda;          // tooltip
    };
    struct Descripcion {
        QString titulo;                 // the design caption
        QString textoTitulo;            // the text the caption gains before the window's name (a mode's title)
        QList<Par> pares;               // the range pairs, in order (the product boxes follow the first)
        QList<Fecha> fechas;
        QList<Casilla> casillas;
        QString etiquetaFiltro;         // a caption across the dates' row ("Fecha inicia vigencia :")
        // The member's own controls, added to the form's two-column grid from row `fila` on (which
        // it advances), below the check boxes and above the buttons.
        std::function<void(QGridLayout& capa, int& fila)> propios;
        // Controls below the buttons, sharing the room the form is given (the form is sizeable).
        std::function<void(QGridLayout& capa, int& fila)> inferior;
        // "&Consultar" (key Buscar) between the print button (key Listado) and "Cance&lar".
        std::function<void()> consultar;
        bool mascara = true;     // the short-date pattern beside each date
        // Printing refuses one product box filled without the other; otherwise one box alone is no bound.
        bool productosAmbos = true;
        // A change of company or branch fills the range lists and dates again; a member without it
        // keeps its controls and reads the company when it prints.
        bool refresca = true;
        // The captions drawn as the field captions' bars (Etiqueta_campo), each across its column;
        // otherwise plain text on the window, as the other labels of the window.
        bool barras = false;
    };

    Forma_reporte(const QString& nombre, Descripcion descripcion, QWidget* padre = nullptr);

    // Public procedures of the member.
    void Alinear_controles() {}
    void DesProd(const QString& codigo, QLabel* etiqueta);
    void Refresh_data() override;
    // Button 1: the common check, then the member's print.
    void Imprime();
    void Cancelar() { Cierra(); }

    // The controls by name (BODEGAI, PRODUCTOF, desPRODUCTOI, FECHAF, MOVS, ...).
    QComboBox* lista(const QString& nombre) const;
    QLineEdit* caja(const QString& nombre) const;
    QLabel* etiqueta(const QString& nombre) const;
    Caja_fecha* fecha(const QString& nombre) const;
    // "Del <first date> al <last date>" of a window with two dates (its first two); else empty.
    QString Periodo() const;
    QCheckBox* casilla(const QString& nombre) const;
    QAction* botonImprimir() const { return Imprimir_; }
    QAction* botonCancelar() const { return Cancelar_; }
    QAction* botonConsultar() const { return Consultar_; }

    // The trimmed code of a range list (empty for "No utilizar" or nothing chosen), and its
    // untrimmed text before the colon.
    QString codigo(const QString& lista) const;
    QString codigoSinRecortar(const QString& lista) const;
    // A picker's date as a report value: "Date(2024,3,1)", or with `hora` "DateTime (2024,3,1,00,00,00)".
    static QString Fecha_reporte(const QDate& fecha, bool hora = false);
    // "SUPRIME_COSTO=False" with the right COS, "True" without it.
    static QString Suprime_costo();
    // Pattern C: prints a report whose query reads the rows its routine returns, the routine's
    // bounds given as formula entries ("NAME=value") beside the others, under the selection given.
    static void Imprime_filas(const QStringList& formulas, const QString& reporte, const QString& seleccion,
                              const QString& titulo);
    // A routine's bound values as the report's formula entries, "NAME=value" for each name in turn:
    // Null, a date as Fecha_reporte gives it, a number, or a text.
    static QStringList Formulas_valores(const QStringList& nombres, const QList<QVariant>& valores);
    // A small picture of the catalogue's key (a mode's or a window's icon), named `nombre`.
    static QLabel* Imagen(const QString& nombre, const QString& clave, QWidget* padre);

    // The value kind of the value group: "U" units, "L" base amounts, "C" comparison amounts. With
    // `restaura` the choice first comes back from "VALOR" under the caption (default "L").
    QString Valor_consulta(bool restaura);

protected:
    virtual void Imprime_miembro() = 0;
    // The value group "Valores expresados en" (optUNIDADES, optMONTOS, optMONTO_COMPARA), for a
    // member's own controls; "VALOR" is saved at unloading once it exists.
    QGroupBox* Grupo_valores();
    // The count box REGS of a member's own controls: at most 4 digits, right-aligned, without frame,
    // its whole text selected on entering.
    QLineEdit* Caja_registros();
    // The mode the main window pushed before creating the window (0 when none).
    static int Modo_pila();
    // The dates from the server's clock: today, or the first day of its month. The template's
    // Refresh_data sets them again at each change of company; a member that keeps its period
    // there calls this at load instead.
    void Fechas_servidor();

    void Al_cargar() override;
    void Al_descargar() override;

private:
    void Regla_par(QComboBox* origen, QComboBox* otro);
    void Llena_controles();
    void Lista_productos(QLineEdit* caja);
    void Llena_par(Par par);

    Descripcion descripcion_;
    QToolBar* Botones = nullptr;
    QAction* Imprimir_ = nullptr;
    QAction* Cancelar_ = nullptr;
    QAction* Consultar_ = nullptr;
    QRadioButton* optUNIDADES = nullptr;
    QRadioButton* optMONTOS = nullptr;
    QRadioButton* optMONTO_COMPARA = nullptr;
};
