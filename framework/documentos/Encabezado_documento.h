#pragma once
// A document form's header: the member's declared fields above the number (Campos_forma), the
// number's caption and label (Numeracion_documento's), the document date, the accounting date with
// the check box that stands for one not given yet, the remarks, the state combo and, beside them,
// the audit frame (a date and a user per audit column). It clears them for a new document (the
// server's day and login), shows a header read by the document's key, enables them by mode and
// checks them before a save. The header's read is Lectura_documento's: it reads the template's
// columns and columnas_lectura(), and muestra() shows the row. The states and the audit columns are the declared ones, else pending
// and authorised, creation and authorisation.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include "Campos_forma.h"
#include "Seleccion_documento.h"

class Numeracion_documento;
class Resultado;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QEvent;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;

// A column of the audit frame: its caption, the header's date and user columns (a column without
// user shows its date only) and the list's captions of both.
struct Auditoria_documento {
    QString titulo;                 // "Creación"
    QString fecha;                  // "FECHA_CREACION"
    QString usuario;                // "USUARIO_CREACION"; empty: none
    QString listaFecha;             // "F.Creación"
    QString listaUsuario;           // "U.Creación"
};

// The member's hooks on the header. The document form inherits them, members override them; the
// header calls them.
class Ganchos_encabezado {
public:
    virtual ~Ganchos_encabezado() = default;
    // Header checks after the document date and the declared fields, before the accounting date:
    // False stops the save (the check showed its message and put the focus).
    virtual bool Valida_encabezado() { return true; }
    // The state combo shown (a state read or chosen, the mode's focus set): the member's tools by
    // state, after the inquiry bar's rule and before the tools the program lacks are disabled again.
    virtual void Estado_propio(const QString& estado) { Q_UNUSED(estado); }
};

class Encabezado_documento : public QObject {
public:
    struct Declaracion {
        QList<Campo_forma> campos;           // the member's fields, above the number
        QString columnaFecha;                // the date picker's name, "FECHA_MOVIMIENTO"
        QString columnaEstado;               // the state combo's name
        QList<Estado_documento> estados;     // empty: pending and authorised
        QList<Auditoria_documento> auditorias;   // empty: creation and authorisation
        bool inventario = true;              // the audit frame shows
        bool conContabilidad = true;         // an accounting date when the company's parameters ask for it
        int largoObservacion = 80;
        QString etiquetaObservacion;
    };
    struct Ganchos {
        std::function<int()> modo;
        // The state shown: the form's tools by it (before the member's), and after the member's.
        std::function<void(const QString& estado)> estado;
        std::function<void()> trasEstado;
    };

    // The fields are made now (the form their parent); the controls at construye.
    Encabezado_documento(Declaracion declaracion, Ganchos ganchos, Ganchos_encabezado& propios, QWidget* forma);

    // The header on `marco` at the top of `capaMarco`, the audit frame beside it, the number's
    // caption and label from `numeracion`. Returns the header's grid, whose controls Tab reaches in
    // its rows' order.
    QGridLayout* construye(QVBoxLayout* capaMarco, QWidget* marco, Numeracion_documento* numeracion);

    // The controls.
    QLabel* numero() const;
    QDateEdit* fecha() const { return FECHA; }
    QDateEdit* contabilidad() const { return FECHA_CONTABILIDAD; }
    QPlainTextEdit* observacion() const { return OBSERVACION; }
    QComboBox* estado() const { return ESTADO; }
    // The audit labels by column, date then user: 0 creation date, 1 creation user, 2 authorisation
    // date, 3 its user (Null for a column without user).
    QLabel* auditoria(int i) const { return audit_.value(i); }
    // The declared header fields and a field's control by its name.
    Campos_forma* campos() const { return campos_; }
    QWidget* control(const QString& nombre) const { return campos_->control(nombre); }
    // The declared states and audit columns, or the defaults.
    const QList<Estado_documento>& estados() const { return estados_; }
    const QList<Auditoria_documento>& auditorias() const { return auditorias_; }

    // The number in the label: the document being saved (in Agregar, the preview or the number taken).
    QString numeroDocumento() const;
    void ponNumero(const QString& numero);
    // Whether the header shows the accounting date (the company's parameters, read by lee_contabilidad).
    bool conContabilidad() const { return contable_; }
    void lee_contabilidad();
    // The accounting date a save gives: Null while not shown or not given.
    QVariant fechaContabilidad() const;

    // A new document's header: `numero` (the preview in Agregar), the server's day as its date and
    // accounting date, the creation's date and user; the rest emptied. The declared fields are
    // cleared apart (campos()->limpia()), after the lines.
    void limpia(const QString& numero);
    // What a header's read gives after the date, the accounting date, the remarks and the state: the
    // audit columns that have a label, then the declared fields'.
    QStringList columnas_lectura() const;
    // A header's row so read into the controls.
    void muestra(const Resultado& rs);
    // The number's caption, the date, the accounting date and the remarks enabled by the mode; the
    // declared fields are enabled apart (campos()->habilita()), after the lines.
    void habilita(int modo);
    // The date, the declared fields, the member's checks and a given accounting date; false stops the save.
    bool valida(int modo);
    // The state combo shown: the form's and the member's tools by its state.
    void Estado_click();

private:
    Declaracion d_;
    Ganchos g_;
    Ganchos_encabezado& propios_;
    Campos_forma* campos_ = nullptr;
    Numeracion_documento* numeracion_ = nullptr;
    QList<Estado_documento> estados_;
    QList<Auditoria_documento> auditorias_;
    QDateEdit* FECHA = nullptr;
    QLabel* lblFECHA_CONTABILIDAD = nullptr;
    QCheckBox* conFECHA_CONTABILIDAD = nullptr;
    QDateEdit* FECHA_CONTABILIDAD = nullptr;
    QPlainTextEdit* OBSERVACION = nullptr;
    QComboBox* ESTADO = nullptr;
    QList<QLabel*> audit_;           // date and user of each audit column (Null for a column without user)
    bool contable_ = false;
};
