#pragma once
// The sales documents the list selects: the band above it, with the states' boxes (the template's
// pending one and the member's) and the date range; the boxes' settings kept per user; the period
// the list starts on; the list's condition of the key, the ticked states and the range; and the
// range widened to take in a document just saved. A box ticked or a date changed by the user fills
// the list again. It sees of the form only its boxes and what the Forma below gives.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

#include "Condicion_SQL.h"

class Cuadros_venta;
class QCheckBox;
class QVBoxLayout;
class QWidget;

class Seleccion_venta {
public:
    // A box of the band: its caption (and object name), its setting and the states it lists.
    struct Casilla {
        QString nombre;
        QString clave;
        QStringList estados;
    };
    struct Forma {
        Cuadros_venta& cuadros;
        QString tabla, columnaEstado, columnaFecha;   // the header table and its columns
        // The pending box's caption, setting and states, and the member's boxes after it.
        QString casillaPendiente, clavePendiente;
        QStringList pendientes;
        QList<Casilla> casillas;
        std::function<QCheckBox*()> pendiente;        // the template's pending box
        std::function<void()> actualiza;              // the list filled again
        std::function<bool()> leyendo;                // a stored document is being read into the form
        std::function<QString(const QString& clave, const QString& omision)> ajuste;   // the form's settings
        std::function<void(const QString& clave, const QString& valor)> guarda_ajuste;
    };

    explicit Seleccion_venta(Forma forma) : f_(std::move(forma)) {}

    // The band put above the list `lista`, in its column's layout `capa`.
    void banda(QWidget* izquierda, QVBoxLayout* capa, QWidget* lista);
    // The boxes ticked as the settings say, and their settings kept.
    void lee_ajustes();
    void guarda_ajustes() const;
    // The period the list starts on: the one read (none when it could not be read: the last one
    // stays), else the current month.
    void periodo(const std::optional<std::pair<QDate, QDate>>& leido);
    // The list's condition for the document's key (columns and values).
    Condicion condicion(const QList<QPair<QString, QString>>& llaves) const;
    // The range widened to take in a document of that date.
    void incluye(const QDate& fecha);
    // Whether the range takes in a document of that date as it is.
    bool contiene(const QDate& fecha) const;

private:
    QCheckBox* casilla(const QString& nombre) const;
    void pon_fechas(const QDate& desde, const QDate& hasta);

    Forma f_;
    QDate desde_, hasta_;
    bool poniendo_ = false;   // the range set here, not by the user
};
