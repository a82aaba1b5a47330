#pragma once
// Report printing: every printed document and report goes through Imprime_reporte, after the
// caller filled the report parameter list (Dimensiona_parametros, then entries 1 to n).
#include <QString>
#include <QStringList>
#include <functional>

// The period a report window prints ("Del 01/12/2026 al 15/12/2026"), shown by the reports'
// "periodo" field; empty outside such a window's print.
QString& Periodo_reporte();

// The report parameter list that the caller fills before a print, the largest size it had in this
// run, and the destination kept from one print to the next ("P" window, "I" printer); emptied with
// the session.
struct Parametros_impresion {
    QStringList lista;
    int maximo = 0;
    QString destino = QStringLiteral("P");
};
Parametros_impresion& Parametros_reporte();

// Resizes the report parameter list, keeping its entries; remembers the largest size of the run.
void Dimensiona_parametros(int tamano);

// Prints <reports folder><reporte>.rpt. `tipo` "V": the entries are formula values
// ("NAME=value"); anything else: the report procedure's parameters by position. `destino`
// "P" preview window, "I" default printer, any other code the previous destination. The report
// runs on the program's own connection; the connect text "sqlite:<path>" runs its query on that
// SQLite file instead, opened read-only. Any other connect text is not used. Empties the list at
// the end.
// `salida`: the PDF's proposed name and what is told when the print really goes out (to the
// printer, or from the preview to a printer or a PDF). Without a printer "I" opens the preview:
// nothing goes out, and nothing is told, until the user prints or saves it from there.
struct Salida_reporte {
    QString archivo;                  // "Factura FC-47"; empty: the title
    std::function<bool()> alSalir;    // False: the print does not go out
};
void Imprime_reporte(const QString& reporte, const QString& formulaSeleccion, const QString& titulo,
                     const QString& destino, const QString& conexion, const QString& tipo,
                     const Salida_reporte& salida = {});

// Prints that go together (a document and the movements it made), for what is to be said once for
// all of them. Imprime_reporte opens one for itself; nested ones join the outer.
class Lote_impresion {
public:
    Lote_impresion();
    ~Lote_impresion();
    Lote_impresion(const Lote_impresion&) = delete;
    Lote_impresion& operator=(const Lote_impresion&) = delete;
    // False after the first call in the batch.
    static bool primer_aviso();
};
