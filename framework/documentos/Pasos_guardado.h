#pragma once
// The steps of a document's save and authorisation that a kind or a member does its own way. The
// document form template inherits them, and its save (Guardado_documento) calls them in this order:
// in one transaction, Numera (Agregar), Elimina_DET, Guarda_encabezado (with Encabezado_propio),
// Bloquea_existencias, Graba_DET (Sentencia_linea and Linea_grabada per marked line), Tras_lineas;
// after the COMMIT, Tras_guardar. The header's checks come before (Ganchos_encabezado). The
// authorisation asks Antes_de_autorizar, then calls Autoriza_documento in its own transaction.
// Unless said otherwise a step runs inside the save's transaction, and False undoes the save after
// the database's (or the step's) message; the defaults are the declaration's statements
// (Forma_documento::Descripcion), every value bound, and are defined with Guardado_documento.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class Guardado_documento;
class Resultado;
struct Sentencia_ligada;

class Pasos_guardado {
public:
    virtual ~Pasos_guardado() = default;

    // The document's number from its numbering into the number label; False when it gave none.
    virtual bool CORR_Doc();
    // In Eliminar, every line of the document; True in other modes.
    virtual bool Elimina_DET();
    // The marked lines' saves, a call of the line procedure each (a member may send them at once);
    // True in Eliminar.
    virtual bool Graba_DET();

protected:
    // The next number as the counter would give it (past every number used); empty without a
    // counter row. Outside the transaction: the preview shown in Agregar.
    virtual QString Vista_numero();
    // The numbering before the header is saved (Agregar): CORR_Doc unless the kind numbers otherwise.
    virtual bool Numera() { return CORR_Doc(); }
    // The header's call (abc_<tabla> with the key, the number, the dates, the remarks, the declared
    // fields, then Encabezado_propio's values); it may leave the header out when unchanged.
    virtual bool Guarda_encabezado();
    // Header values for abc_<tabla> that no declared field gives, after the template's and the fields'.
    virtual void Encabezado_propio(QList<QPair<QString, QVariant>>& valores) { Q_UNUSED(valores); }
    // The stock ledger rows of the marked lines locked in key order before the first line's
    // statement (inventory documents); True in Eliminar and for kinds whose lines move no stock.
    virtual bool Bloquea_existencias();
    // The statement that saves one marked line through the document's line procedure, its values
    // bound; False when it cannot be written. Graba_DET sends it, the last line's with the COMMIT.
    virtual bool Sentencia_linea(int fila, Sentencia_ligada& sentencia);
    // What a line's save handed back (its rows in `rs`), once it ran.
    virtual void Linea_grabada(int fila, const Resultado& rs)
    {
        Q_UNUSED(fila);
        Q_UNUSED(rs);
    }
    // The member's own rows after the lines, inside the save's transaction.
    virtual bool Tras_lineas() { return true; }
    // One stored line deleted at once (Shift+Del in Eliminar and Modificar), in its own statement.
    virtual bool Borra_linea(int fila);
    // After the COMMIT, with the saved document's number: the list and the document shown again
    // (a save of lines alone reads only its list row and its saved lines).
    virtual void Tras_guardar(const QString& guardado);
    // Asked inside the save, after its steps: whether its Tras_guardar shows the list and the
    // document again whole (their reads then go with the COMMIT). By default unless the header was
    // left out as unchanged.
    virtual bool Relee_todo_al_guardar();
    // Asked inside a save in Modificar that sent no line, after its steps: the read of the header
    // alone, when the member can show the saved header again without its lines and tabs (sent
    // with the COMMIT, with the list's row; the lines are read again whole when the save priced
    // them again, qev.lineas_repreciadas). None by default: Tras_guardar goes the whole way.
    virtual QList<Sentencia_ligada> Lectura_encabezado_solo() { return {}; }
    // After that COMMIT (Tras_guardar), the header's row read: shown again alone, the lines and
    // the tabs left as they are; False, nothing shown, to go the whole way.
    virtual bool Muestra_encabezado_solo(Resultado& rs)
    {
        Q_UNUSED(rs);
        return false;
    }
    // Before the authorisation's question: what the user should see of the document first; False
    // ends the authorisation (its message was shown).
    virtual bool Antes_de_autorizar(const QString& numero) { Q_UNUSED(numero); return true; }
    // The document's authorisation call, inside its transaction; False after the database's message.
    virtual bool Autoriza_documento(const QString& numero);

private:
    friend class Guardado_documento;
    Guardado_documento* trabajo_ = nullptr;   // the save whose steps the defaults are
};
