#pragma once
// The maximised preview window of a printed document: its pages, page by page, with zoom, print
// and save-as-PDF. It keeps the document and repaints it from what was fetched for this print.
#include <QMainWindow>
#include <memory>

class DocumentoImpreso;
class QLabel;
class QScrollArea;

class VistaReporte : public QMainWindow {
    Q_OBJECT
public:
    explicit VistaReporte(std::shared_ptr<const DocumentoImpreso> documento, QWidget* padre = nullptr);

    int paginaActual() const { return pagina_; }
    void muestraPagina(int pagina);
    void imprime();
    void guardaPDF();

private:
    void dibuja();
    void rehaceDocumento();
    std::shared_ptr<const DocumentoImpreso> documento_;
    QScrollArea* area_;
    QLabel* hoja_;
    QLabel* indicador_;
    int pagina_ = 0;
    double zoom_ = 1.0;
};
