#pragma once
// A document's number: its caption and label in the header, the preview of the next number (shown
// in Agregar), the number taken inside the save's transaction and the authorisation call. The
// functions are the document's declaration (vistaNumero, numeracion, autoriza of
// Forma_documento::Descripcion), each called with the document's key, every value bound; a name that
// is not a plain identifier sends nothing. A failed call has been reported by the executor.
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

class QLabel;
class QWidget;

class Numeracion_documento : public QObject {
public:
    struct Declaracion {
        QString vista;          // "in_siguiente_es": the next number of the key
        QString numeracion;     // "in_correlativo_es": takes it (its `numero`), called with the key and 'S'
        QString autoriza;       // procedure of the key and the number
        QString columna;        // the number's column, the label's object name
        QString etiqueta;       // the caption, "Documento :"
        QString siguiente;      // the caption in Agregar, "Sig. Documento :"
    };
    // The document's key before its number, as columns and values.
    using Llave = std::function<QList<QPair<QString, QVariant>>()>;

    // The caption and the label are made on `marco`.
    Numeracion_documento(Declaracion declaracion, Llave llave, QWidget* marco);

    QLabel* etiqueta() const { return etiqueta_; }
    QLabel* numero() const { return numero_; }
    // The number shown, without its thousands separators; empty when none.
    QString actual() const;
    void pon(const QString& numero);
    // The caption of the mode: the next number's in Agregar.
    void muestra_modo(bool agregar);
    // The next number as the counter would give it (past every number used); empty without a counter row.
    QString siguiente() const;
    // Takes the document's number from its numbering into the label; False when it gave none.
    bool toma();
    // The document authorised by its procedure; False after the database's message.
    bool autoriza(const QString& numero) const;

private:
    Declaracion d_;
    Llave llave_;
    QLabel* etiqueta_ = nullptr;
    QLabel* numero_ = nullptr;
};
