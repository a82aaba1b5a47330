#pragma once
// The scripted responder of the test programs with windows (the forms fixture): the database
// fixture's (RespuestasGuionadas), which also answers the widgets layer's seam (plays the steps of
// modal dialogs, answers the file and colour choosers, chooses fonts), shows messages in a real box
// when asked and prints to PDF files. The test main installs it as both seams, so guion() is this one.
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <memory>
#include <utility>

#include "Dialogos.h"
#include "RespuestasGuionadas.h"

class QTemporaryDir;

class RespuestasVentanas : public RespuestasGuionadas, public Dialogos {
public:
    // Answers of the font dialogs, first to last; without one the dialog is cancelled.
    QList<std::pair<QFont, QColor>> fuentes;

    void limpia() override;
    int mensaje(TipoMensaje tipo, const QString& texto, bool conCancelar) override;
    int ejecutaModal(QDialog& dialogo) override;
    QString archivoAbrir(QWidget*, const QString&, const QString&, const QString&) override;
    QString archivoGuardar(QWidget*, const QString&, const QString&, const QString&) override;
    QColor color(QWidget*, const QColor&) override;
    bool fuente(QWidget*, QFont& fuente, QColor& color) override;
    bool imprime(const DocumentoImpreso& documento) override;
    void muestraVistaPrevia(std::shared_ptr<const DocumentoImpreso> documento) override;

private:
    QString archivoPDF();
    std::shared_ptr<QTemporaryDir> carpetaPDF_;
    int pdfs_ = 0;
};

RespuestasVentanas& guion_ventanas();
