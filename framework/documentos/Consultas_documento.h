#pragma once
// A document form's inquiry bar over its lines and the off-line exchange of its document:
// "Producto" opens the product inquiry on the entry's product; "Movimiento" the movements the
// document made (the member's own inquiry, or by default the list of its movements by reference, or
// the movement inquiry on its key); "exportar" and "importar" run the exchange (parMOV_INVE_EI with
// the document's kind, key and number) of a pending document, which is saved first, after a
// question, while it is being added. The exchange's tools follow the document's state and the mode.
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class Entrada_linea;
class QAction;
class QToolBar;
class QWidget;

class Consultas_documento : public QObject {
public:
    struct Declaracion {
        QString consultaProducto;   // the product inquiry's form, "conPRODUCTO"
        QString clase;              // the exchange's document kind, "MI"
        bool referencias = false;   // "Movimiento" lists the movements made by reference
        QString tipoReferencia;     // their reference type when it is not `clase`
        QString documento;          // the document's word in the messages, "movimiento"
        QString articulo;           // its article, "el" or "la"
    };
    struct Ganchos {
        std::function<int()> modo;
        std::function<QString()> numero;            // the document's number as shown
        std::function<QStringList()> llaves;        // its key after the company, then its number
        std::function<void()> movimientos;          // "Movimiento" (the member's inquiry)
        std::function<void()> acepta;               // the form's save
        std::function<void()> relee;                // the lines read again after an import
        std::function<void(const QString& clave)> pulsa;  // a tool pressed (the form checks it is enabled)
        std::function<QAction*(const QString& clave)> boton;  // the form's tool of a key
    };

    // The bar is made on `marco`; `formas` are the forms "Movimiento" opens.
    Consultas_documento(Declaracion declaracion, Ganchos ganchos, Entrada_linea* entrada, QWidget* marco,
                        const QStringList& formas);

    QToolBar* barra() const { return barra_; }
    // What the tool of `clave` does (lower or upper case).
    void ejecuta(const QString& clave);
    // The default "Movimiento".
    void movimientos() const;
    // The tools by the document's state letter: the exchange for a pending document in Agregar or
    // Modificar, "Movimiento" for an authorised one when it lists references.
    void por_estado(const QString& estado);

private:
    void intercambio(const QString& clave);

    Declaracion d_;
    Ganchos g_;
    Entrada_linea* entrada_;
    QToolBar* barra_ = nullptr;
};
