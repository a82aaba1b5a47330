#pragma once
// The options bar of the main windows: one group of option buttons per area ("Administración",
// "Operación"...), one group open at a time, with an optional background picture and the colours
// of the group titles and of the option captions that the user may choose.
#include <QColor>
#include <QHash>
#include <QImage>
#include <QToolBox>

class QAction;

class Barra_opciones : public QToolBox {
    Q_OBJECT
public:
    explicit Barra_opciones(QWidget* padre = nullptr);

    void agregaGrupo(const QString& clave, const QString& titulo);
    // A button for the action (caption under its icon, tooltip from the action).
    void agregaBoton(const QString& claveGrupo, QAction* accion);
    QStringList grupos() const;
    QString tituloGrupo(const QString& clave) const;
    void ponTituloGrupo(const QString& clave, const QString& titulo);

    // A null picture removes the background.
    void ponFondo(const QImage& imagen);
    const QImage& fondo() const { return fondo_; }
    // An invalid colour gives back the style's own.
    void ponColorTitulos(const QColor& color);
    QColor colorTitulos() const { return colorTitulos_; }
    void ponColorOpciones(const QColor& color);
    QColor colorOpciones() const { return colorOpciones_; }

private:
    QWidget* pagina(const QString& clave) const;
    QHash<QString, QWidget*> paginas_;
    QImage fondo_;
    QColor colorTitulos_;
    QColor colorOpciones_;
};
