#pragma once
// What the member's own tools that change a sales document's state share (invoicing an order or a
// pending invoice, authorising, cancelling): the cancellation asked, with its reason and remark
// (parMOTIVO), and after the change the list filled again with the document chosen and shown when
// the box of its new state is ticked (a document issued or authorised stays shown whatever the
// boxes). It sees of the form only what the Forma below gives.
#include <QString>

#include <functional>

class ListaRegistros;
class QCheckBox;

class Posteo_venta {
public:
    struct Forma {
        QString documento;                      // "la factura", in the question
        std::function<void()> activa;           // the form active again after a dialog
        // The list filled again (whether that ended in Consultar) and the document shown in Consultar.
        std::function<bool()> actualiza;
        std::function<void()> consulta;
        // The list filled again and the document kept shown, listed or not.
        std::function<void(const QString& numero)> conserva;
        std::function<ListaRegistros*()> lista;
        std::function<void()> elige;            // the list's selected row shown
        std::function<QCheckBox*(const QString& nombre)> casilla;   // a state's box over the list
    };

    explicit Posteo_venta(Forma forma) : f_(std::move(forma)) {}

    // "Está seguro de anular …" and the reason of the type chosen with its remark; False when the
    // user gave up.
    bool pide_anulacion(const QString& numero, const QString& tipoMotivo, bool conservaApostrofes, QString& motivo,
                        QString& observacion) const;
    // The list filled again and browsing; the document's row chosen and shown when the box named
    // `casilla` is ticked.
    void refresca(const QString& numero, const QString& casilla) const;
    // After an issue or an authorisation: the list filled again and the document kept on screen,
    // in Consultar, whatever the boxes list ("Imp Doc." prints it).
    void conserva(const QString& numero) const { f_.conserva(numero); }

private:
    Forma f_;
};
