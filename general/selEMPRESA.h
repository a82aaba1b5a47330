#pragma once
// The companies that share the central database, each with the logo printed on its legal
// documents. A member of the catalogue form; the company and its logo are saved together.
#include "Forma_catalogo.h"

class QGroupBox;
class QLabel;
class QToolButton;

class selEMPRESA : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selEMPRESA(QWidget* padre = nullptr);

    // The logo buttons.
    void Asociar_IMG_click();
    void cmdDEL_IMG_click();

    QLabel* logo() const { return LOGO; }
    bool logoPendiente() const { return pendiente_; }
    QString archivoElegido() const { return elegido_; }

    // Whether a chosen file is of a kind the logo takes (by its last four characters).
    static bool Formato_aceptado(const QString& ruta);

protected:
    void Controles_propios(QGridLayout* capa) override;
    void Muestra_propios() override;
    bool Guarda_propios() override;
    bool Guarda() override;

private:
    void Muestra_logo(const QImage& imagen);
    void Sin_logo();
    QString Codigo() const;

    QGroupBox* frmLOGO = nullptr;
    QToolButton* Asociar_IMG = nullptr;
    QToolButton* cmdDEL_IMG = nullptr;
    QLabel* LOGO = nullptr;
    QString elegido_;          // the last file chosen
    bool pendiente_ = false;   // a chosen logo waits for the next accept
};
