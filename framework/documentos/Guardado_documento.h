#pragma once
// A document form's save and authorisation, as sequences of the form's steps (Pasos_guardado.h):
// - the save: in one transaction the numbering (Agregar), the lines deleted (Eliminar), the
//   header, the lines' stock rows locked, the lines, the member's rows; then, committed, the
//   refresh. A save undone in Agregar puts the preview number back. A save of lines alone (the
//   header left out as unchanged) reads its list row and its saved lines again with its COMMIT,
//   in the same round trip (Lee_al_confirmar), instead of showing the whole document again;
// - the authorisation: the shown document asked about, authorised in its transaction, printed,
//   and shown again (outside the list when the list's filter leaves it out).
// It uses the form's number (Numeracion_documento), header save (Guarda_cabecera, owned here) and
// reads (Lectura_documento). The steps' defaults (Pasos_guardado) are its private functions.
#include <QList>
#include <QObject>
#include <QString>

#include "Definicion_columnas.h"
#include "Guarda_cabecera.h"
#include "Resultado.h"

class Forma_documento;
class Pasos_guardado;
struct Sentencia_ligada;

class Guardado_documento : public QObject {
public:
    // The form gives its declaration and its steps (the form itself); it owns this.
    explicit Guardado_documento(Forma_documento& forma);

    // The shown document saved (the frame's checks passed), then Tras_guardar; false when the
    // save was undone (its message was shown).
    bool guarda();
    // The shown document authorised, after Antes_de_autorizar and the declaration's question.
    void autoriza();

private:
    friend class Pasos_guardado;
    // The steps' defaults.
    QString vista_numero() const;
    bool toma_numero();
    bool autoriza_numero(const QString& numero) const;
    bool encabezado();
    bool bloquea_existencias();
    bool graba_lineas();
    bool sentencia_linea(int fila, Sentencia_ligada& sentencia) const;
    bool elimina_lineas();
    bool borra_linea(int fila);
    void tras_guardar(const QString& guardado);

    // After a save of lines alone: the list and the lines read again, the header as shown; false
    // when the document must be shown again whole.
    bool actualiza_lineas_guardadas(const QString& guardado);
    // The list row and the saved lines of a save of lines alone, read in its COMMIT's round trip
    // when they can be: actualiza_lineas_guardadas takes them, else reads.
    bool prepara_relectura();
    // After a whole save in Modificar: the list's statement and the saved document's reads sent
    // with the COMMIT (Anticipa_al_confirmar), for tras_guardar's list and document to take.
    void anticipa_lecturas();
    // After a save of the header and no line (Lectura_encabezado_solo): the header's and the list
    // row's reads sent with the COMMIT, with the setting that says whether the save priced the lines
    // again read ahead of it; muestra_encabezado then shows them when it did not, true when it did.
    bool prepara_encabezado();
    bool muestra_encabezado(const QString& guardado);
    struct Relectura {
        bool leida = false;
        int fila = 0;
        QList<int> guardadas;
        QList<ColumnaLista> columnas;
        Resultado filaLista, lineas;
    };

    Forma_documento& forma_;
    Pasos_guardado& pasos_;
    Guarda_cabecera cabecera_;
    Relectura relectura_;
    struct Solo_encabezado {
        bool leida = false;
        int fila = 0;
        QString numero;
        QList<ColumnaLista> columnas;
        Resultado repreciadas, filaLista, encabezado;
    };
    Solo_encabezado soloEncabezado_;
    bool encabezadoOmitido_ = false;   // the save under way (or the last one) left the header out
};
