#pragma once
// The scripted responder of the test programs with windows (the forms fixture): the database
// fixture's (RespuestasGuionadas), which also plays the steps of modal dialogs, chooses fonts, shows
// messages in a real box when asked and prints to PDF files. The test main installs it, so guion()
// is this one.
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <memory>
#include <utility>

#include "RespuestasGuionadas.h"

class QTemporaryDir;

class RespuestasVentanas : public RespuestasGuionadas {
public:
    // Answers of the font dialogs, first to last; without one the dialog is cancelled.
    QList<std::pair<QFont, QColor>> fuentes;

    void limpia() override;
    int mensaje(TipoMensaje tipo, const QString& texto, bool conCancelar) override;
    int ejecutaModal(QDialog& dialogo) override;
    bool fuente(QWidget*, QFont& fuente, QColor& color) override;
    bool imprime(const DocumentoImpreso& documento) override;
    void muestraVistaPrevia(std::shared_ptr<const DocumentoImpreso> documento) override;

private:
    QString archivoPDF();
    std::shared_ptr<QTemporaryDir> carpetaPDF_;
    int pdfs_ = 0;
};

RespuestasVentanas& guion_ventanas();
