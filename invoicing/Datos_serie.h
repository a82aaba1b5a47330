#pragma once
// What the series form reads and writes besides its list: the authorised ranges of a series, the
// authorisation text, the report formats, and the one save of a series with its ranges. Plain data
// in and out, so that the rules are tested without a window.
#include <QList>
#include <QString>
#include <QStringList>

#include "Resultado.h"

// One row of the ranges grid. fila is the grid row, which is the range's SECUENCIA.
struct RangoSerie {
    int fila = 0;
    QString inicial, final, actual, alerta;   // columns 1 to 4 as the grid holds them
    QString autorizacion;                     // column 5: the authorisation number
    QString fecha;                            // column 6: its date in the user's order
    QString fechaIngreso, usuarioIngreso;     // columns 7 and 8, the database's own
    QChar estado = QLatin1Char('P');          // 'P' pending (and new), 'A' active, 'C' closed
    bool hayFila = false;                     // read from the database
    QString actualLeido;                      // NUMERO_ACT as read (empty: Null)
    QString inicialLeido, autorizacionLeida;  // what tells the range read from another one at its sequence
    bool marcada = false;                     // the change mark "*"

    bool vacia() const;                       // every cell blank
};

struct DatosSerie {
    QString empresa, sucursal, codigo, descripcion;
    QString tipo;                             // A, T or M
    bool moduloFA = false, moduloCC = false;
    QString formatoFA, formatoCC;             // report names without ".rpt"; empty: none
    QString lineas;                           // CANTIDAD_DET_FACTURA; empty: Null
    QString estado;                           // A or I
    QList<RangoSerie> rangos;                 // the grid's rows, blank ones included
};

// Where a save stopped: the range (index into DatosSerie::rangos) and the grid column to go to.
struct FalloSerie {
    enum Paso { Ninguno, Transaccion, Rangos, Serie, Rango };
    Paso paso = Ninguno;
    int indice = -1;
    int columna = 1;
    bool ok() const { return paso == Ninguno; }
};

// The captions of the grid's columns 1 to 9.
QString Titulo_columna_rango(int columna);

// "<número> del: DD/MM/YYYY" from the number and a date typed in the pattern's order.
QString Empaca_autorizacion(const QString& numero, const QString& fecha, const QString& patron);
// The number (before the first " del", trimmed; the whole text when there is none) and the date (after
// " del: ", or " del ", with "-" as "/", in the pattern's order) of a stored authorisation.
void Desempaca_autorizacion(const QString& texto, const QString& patron, QString& numero, QString& fecha);

// The report names of the folder that match "<prefijo>*.rpt", without ".rpt", sorted by name.
QStringList Formatos_reporte(const QString& carpeta, const QString& prefijo);
// The items of a format list: the names found and, when the stored name is not among them, that name
// marked as missing, so that it is shown and saved again. Codigo_formato gives the name of an item.
QStringList Items_formato(const QStringList& formatos, const QString& guardado);
QString Codigo_formato(const QString& item);

// The checks made before a save, in grid order: the required cells of every non-blank row (the date
// only of a changed row), the date's length in a changed row, then the numbers of every non-blank row (first above last, last used outside,
// overlap with an earlier row). The first fault is shown and returned; ok() when none.
FalloSerie Valida_rangos(const QList<RangoSerie>& rangos);

// Reading. The ranges come in SECUENCIA order with the authorisation unpacked in the session's order.
QList<RangoSerie> Lee_rangos(const QString& empresa, const QString& sucursal, const QString& serie);
bool Tiene_rangos(const QString& empresa, const QString& sucursal, const QString& serie);

// The series save in the form's maintenance mode, in one transaction: in Eliminar the ranges and
// the series; otherwise the series and every changed range, each through the range save with its
// guards (a range read is written only while its sequence still holds it; a new one only while
// its sequence holds none). The ranges are checked first (Valida_rangos); any failure rolls everything back, its
// message has been shown.
FalloSerie Graba_serie(const DatosSerie& datos, int modo);
// The same steps without the checks, inside a transaction the caller opened (the form's save).
FalloSerie Graba_pasos_serie(const DatosSerie& datos, int modo);

// Statements that run at once, outside any save: every range of a series (the type became manual),
// and one range with the renumbering of the later ones.
bool Elimina_rangos(const QString& empresa, const QString& sucursal, const QString& serie);
bool Elimina_rango(const QString& empresa, const QString& sucursal, const QString& serie, int secuencia);
