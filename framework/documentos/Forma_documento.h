#pragma once
// The document form template: the documents of one selection (a warehouse and a type for stock
// movements, a type for incomes) in the frame's list, filtered by state; beside it the header of
// the chosen document, the line-entry strip (Entrada_linea) and the grid of its lines. A document
// is born pending ("P"), is saved whole in one transaction at every acceptance (numbered at its
// first), and is authorised by the database, which posts it; then it is only shown and printed.
//
// How a member declares its document (one Descripcion, given to the constructor):
//  - the header: `tabla` (saved through abc_<tabla>), its number, date and state columns, the key's
//    selectors (`selectores`, the type last) and `conSucursal`; the template shows the number,
//    date, accounting date, remarks, state and audit; the member's own header fields go in
//    `campos`, declared as a catalogue's (Campo_forma: column, caption, kind, required, a code box
//    with its lookup and pick list). The header is read by the document's key with one bound
//    SELECT of the template's columns and the fields', never from the list's cells, and saved
//    with the fields' values bound by their kind.
//  - the lines: `lineas` (grid columns, the save mark last; `lectura` is what the read gives each),
//    `columnas` (where the grid keeps the product, unit, quantity, location and mark),
//    `tablaLineas`, `lecturaLineas` (FROM of the read, the lines aliased M), `ordenLineas`,
//    `llaveLinea` (column and grid column of the line's key, for the delete of one line).
//  - the procedures: `vistaNumero` and `numeracion` (functions of the key), `procedimientoLinea`
//    with `argumentosLinea` (grid columns after the key and the number), `autoriza`.
// From it the template previews and takes numbers, saves the header, takes the ledger rows of the
// marked lines in key order and saves each through the line procedure, deletes lines by key,
// reads the header and the lines, and authorises, every value bound. A member writes code only for
// what is its own, through the hooks below (a printout, a caption that follows the type, checks).
// selMOVIMIENTO is the whole example; "Writing a document form" in docs/ARCHITECTURE.md explains it.
//
// The inventory kind (the default) has the state filter, the accounting date and the audit box;
// the sales kind adds its numbering before the header (Numera) and its own rows after the lines
// (Tras_lineas).
//
// Its jobs are collaborators it owns, each given its part of the declaration and the key:
// Seleccion_documento (the selectors and state band beside the list), Numeracion_documento (the
// number, its preview and numbering, the authorisation call), Guarda_cabecera (the header's save,
// the stock rows locked, the lines deleted), Lectura_documento (the header's read, the lines' and,
// after a save of lines alone, the saved lines'), Consultas_documento (the inquiry bar and the off-line
// exchange), Detalle_documento (the lines: the grid, the entry strip, the lines' boxes and labels,
// reached through lineas(); the member's line hooks are Pasos_lineas'). The hooks below keep their
// names; their defaults call the collaborator. The rest is defined in files by job:
// Forma_documento.cpp and Forma_documento_<job>.cpp (the layout, the reading, the lines, the save,
// the re-read after a save, the inquiries).
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

#include "Campos_forma.h"
#include "Campos_linea.h"
#include "Condicion_SQL.h"
#include "Definicion_columnas.h"
#include "Detalle_documento.h"
#include "Entrada_linea.h"
#include "Etiquetas_lineas.h"
#include "Forma_registros.h"
#include "Guarda_cabecera.h"
#include "Lineas_documento.h"
#include "Nombres_validos.h"
#include "Pasos_lineas.h"
#include "Seleccion_documento.h"

class Consultas_documento;
class Grid;
class Lectura_documento;
class Numeracion_documento;
class Resultado;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

class Forma_documento : public Forma_registros, public Pasos_lineas {
    Q_OBJECT
public:
    // A selector above the list: part of the documents' key.
    using Selector = Selector_documento;

    // A column of the lines' grid (Pasos_lineas.h).
    using Columna = Columna_documento;

    // A state of the documents: its box above the list and its item in the state combo.
    using Estado = Estado_documento;

    // A column of the audit frame: its caption, the header's date and user columns (a column without
    // user shows its date only) and the list's captions of both.
    struct Auditoria {
        QString titulo;                 // "Creación"
        QString fecha;                  // "FECHA_CREACION"
        QString usuario;                // "USUARIO_CREACION"; empty: none
        QString listaFecha;             // "F.Creación"
        QString listaUsuario;           // "U.Creación"
    };

    struct Descripcion {
        QString titulo;                 // "Movimientos de mercadería"
        QString tabla;                  // the header table, "IN_MOVIMIENTO_ENC"; its save is abc_<tabla>
        // A sales kind's read routine of the key, "fa_factura_lee": the header is read from it, the
        // lines from <rutinaLectura>_lineas (aliased M, in its order, `lecturaLineas` then the
        // joins after it); empty: from `tabla` and `lecturaLineas` by the key.
        QString rutinaLectura;
        QString columnaNumero;          // "NUMERO_MOVIMIENTO"
        QString columnaFecha;           // "FECHA_MOVIMIENTO"
        QString columnaEstado;          // "ESTADO_MOVIMIENTO"
        bool conSucursal = false;       // the branch is part of the key, after the company
        QList<Selector> selectores;     // the type last, named "TIPO"
        // The member's header fields, declared as a catalogue's (Campo_forma: column, caption, kind,
        // required, code box with its lookup and list): built above the number, read with the
        // header, cleared, enabled by mode, checked after the date and saved through abc_<tabla>.
        QList<Campo_forma> campos;
        QString etiquetaProducto;       // "Producto a incluir en movimiento :"
        QString etiquetaUnidad = QStringLiteral("Unidad de medida :");
        QString documento;              // the document's word in the messages, "movimiento"
        QString articulo = QStringLiteral("el");   // its article, "el" or "la" ("un" or "una" before "válido")
        QString clase;                  // the off-line exchange's document kind, "MI"
        QString documentoAutorizado;    // the word of "El … que desea eliminar ya está autorizado…" when not `documento`
        QString errorAutorizar;         // a failed authorisation's box when not "No se pudo autorizar el documento: <n>"
        // The authorisation's question, %1 the number.
        QString preguntaAutoriza = QStringLiteral("Está seguro de autorizar el movimiento: %1?  Esta operación NO TIENE REVERSION.");
        QString imagenAutorizar = QStringLiteral("CUSTOM1");
        ColumnasLinea columnas;         // where the grid keeps a line's key, quantity and save mark
        QString bloqueadas;             // grid columns locked in Agregar and Modificar ("1,2,3,5,")
        QList<BotonPropio> botones;     // the member's own tools, after "Imp &Doc."
        bool inventario = true;         // the inventory kind: state filter, accounting date, audit
        // Numbering: functions of the key; the preview gives the next number, the numbering takes it
        // (`numero` column, called with the key and 'S').
        QString vistaNumero;            // "in_siguiente_es"
        QString numeracion;             // "in_correlativo_es"
        // The lines.
        QList<Columna> lineas;          // the grid's columns, the save mark last
        QString tablaLineas;            // "IN_MOVIMIENTO_DET"
        QString lecturaLineas;          // FROM of the read, the lines aliased M ("IN_MOVIMIENTO_DET M JOIN ...")
        QString decimalesLineas;        // expression of a line's quantity decimals in that read
        QString ordenLineas;            // the lines' key order
        QString procedimientoLinea;     // called with the key, the number and `argumentosLinea`
        QList<int> argumentosLinea;     // grid columns, in the procedure's order (an empty number: Null)
        QList<QPair<QString, int>> llaveLinea;   // the line's key: column and grid column
        // After a save of lines alone, only the saved lines read again (by `llaveLinea`), each in
        // its row when the stored lines are the grid's rows in `ordenLineas`; else every line.
        bool releeGuardadas = false;
        QString autoriza;               // procedure of the key and the number
        // The lines' own boxes (Campos_linea.h): the lines' warehouse above the location, number
        // boxes after the quantity; each checked, cleared, enabled and taken into its column.
        QList<Campo_linea> camposLinea;
        // The labels of the lines' products (Etiquetas_lineas.h): none while its button column is 0.
        Etiquetas_documento etiquetas;
        // "Movimiento" lists the movements the document made (lisMOVXREFERENCIA with `clase` and
        // the key) before showing one, and is enabled once the document is authorised.
        bool referencias = false;
        QString tipoReferencia;         // the movements' reference type when it is not `clase` ("TO")
        // The states, in the order of their boxes, the pending one first ("P"); empty: pending and
        // authorised. `autorizado` is the state an authorisation leaves: its box shows the document
        // after it. The list's state column shows the items, the last one for any other letter.
        QList<Estado> estados;
        QString autorizado = QStringLiteral("A");
        // The remarks' column and length, their caption and their list column's title.
        QString columnaObservacion = QStringLiteral("OBSERVACION");
        int largoObservacion = 80;
        QString etiquetaObservacion = QStringLiteral("Observaciones :");
        QString listaObservacion = QStringLiteral("Observaciones");
        // Whether the header has an accounting date (FECHA_CONTABILIDAD), shown when the company's
        // parameters ask for it.
        bool conContabilidad = true;
        // The number's caption, and its caption in Agregar.
        QString etiquetaNumero = QStringLiteral("Documento :");
        QString etiquetaSiguiente = QStringLiteral("Sig. Documento :");
        // The audit frame's columns; empty: creation and authorisation.
        QList<Auditoria> auditorias;
        // Whether its lines are typed in the entry boxes, and whether documents are added and
        // deleted here (a reception only prepares and posts what another form made).
        bool conEntrada = true;
        bool conAgregar = true;
        // The state in which a document is changed here, and what showing one in another state
        // outside Consultar says.
        QString estadoEditable = QStringLiteral("P");
        QString avisoNoEditable = QStringLiteral("Se detectó que este movimiento ya está autorizado, solo puede consultar el registro");
        // Where the entry looks products up; empty: the central catalogue.
        Entrada_linea::Productos productos;
        // The form "Producto" of the inquiry bar opens on the product.
        QString consultaProducto = QStringLiteral("conPRODUCTO");
        // Whether a save in Modificar leaves the header out when its values are the ones the last
        // save of that document committed (for documents whose line routines check the state
        // themselves and whose header routine only stores what it is given).
        bool encabezadoSoloCambiado = false;
    };

    Forma_documento(const QString& nombre, Descripcion descripcion, QWidget* padre = nullptr);

    // Public procedures of every member.
    // The list filled again and its first document shown; true when that ended in Consultar
    // (Consulta_Registro), as it does when the list is empty or not of pending documents only.
    // `muestra` false: the caller shows the document in Consultar itself when this returns false,
    // so in Consultar the first one is chosen and read once, not twice.
    bool ActualizaLista(bool muestra = true);
    // The marked lines' saves, a call of the line procedure each (a member may send them at once).
    virtual bool Graba_DET();
    void Limpiar() override;
    virtual Condicion Cond_seleccion();
    // The grid's columns, the grid emptied.
    virtual void Define_Grid();
    // The shown document's lines read into the grid, unmarked; then Tras_leer_lineas.
    virtual void LeerDatos();
    // The document's number from its numbering, inside the save's transaction, into the number
    // label; False when it gave none.
    virtual bool CORR_Doc();
    // In Eliminar, every line of the document (inside the save's transaction); True in other modes.
    virtual bool Elimina_DET();

    // Events, reachable for the main window and for tests.
    void Aceptar() override;
    void CONPROD_click(const QString& clave);
    // The pick lists: 0 products, 1 units, 2 and on the declared header fields that have one, in
    // their order.
    void CONLIS(int indice);

    // Controls and state.
    const Descripcion& descripcion() const { return d_; }
    // The lines' part: the grid, the entry strip, the lines' boxes and labels, their operations.
    Detalle_documento* lineas() const { return lineas_; }
    QComboBox* selector(const QString& nombre) const;
    QComboBox* tipo() const { return selector(QStringLiteral("TIPO")); }
    QString codigo(const QString& selector) const;
    QCheckBox* pendiente() const { return Pendiente; }
    QCheckBox* autorizado() const { return Autorizado; }
    QLabel* numero() const;
    QDateEdit* fecha() const { return FECHA; }
    QDateEdit* contabilidad() const { return FECHA_CONTABILIDAD; }
    QPlainTextEdit* observacion() const { return OBSERVACION; }
    QComboBox* estado() const { return ESTADO; }
    // The declared header fields and a field's control by its name.
    Campos_forma* campos() const { return campos_; }
    QWidget* control(const QString& nombre) const { return campos_->control(nombre); }
    QToolBar* consultas() const { return CONPROD; }
    // The audit labels by column, date then user: 0 creation date, 1 creation user, 2 authorisation
    // date, 3 its user (Null for a column without user).
    QLabel* auditoria(int i) const;
    // The box of a state's letter.
    QCheckBox* casilla(const QString& letra) const;
    bool conContabilidad() const { return contable_; }
    // The number in the label: the document being saved (in Agregar, the preview or the number taken).
    QString numeroDocumento() const;
    // The document whose lines are shown: in Agregar, the list row clicked as the model of the new one.
    QString numeroMostrado() const;
    // The document's key before its number: the company, the branch when it is part of it, the
    // selectors' codes.
    virtual QList<QPair<QString, QVariant>> Llave() const;

protected:
    // The clear that precedes showing a document just saved: what only a new document proposes
    // (a default read from the database) is not looked up, as the stored document replaces it.
    bool Limpia_para_mostrar() const { return limpiaGuardado_; }

    // --- Hooks: what is a member's own ---
    // List columns after the number (Agrega_columna each); returns how many.
    virtual int Columnas_propias_lista() { return 0; }
    // The next number as the counter would give it (past every number used); empty without a counter row.
    virtual QString Vista_numero();
    // The numbering before the header is saved (Agregar): CORR_Doc unless the kind numbers otherwise.
    virtual bool Numera() { return CORR_Doc(); }
    // Header values for abc_<tabla> that no declared field gives, after the template's and the fields'.
    virtual void Encabezado_propio(QList<QPair<QString, QVariant>>& valores) { Q_UNUSED(valores); }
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
    // One stored line deleted at once (Shift+Del in Eliminar and Modificar).
    virtual bool Borra_linea(int fila);
    // The document's authorisation call; False after the database's message.
    virtual bool Autoriza_documento(const QString& numero);
    // Prints the shown document ("P" preview, "I" printer).
    virtual void Imprime_documento(const QString& destino) = 0;
    // Header checks after the document date and the declared fields, before the accounting date:
    // False stops the save.
    virtual bool Valida_encabezado() { return true; }
    // The frame set for the mode: the member's own fields (its grid cells: Bloquea_propios).
    virtual void Habilita_propios(int modo) { Q_UNUSED(modo); }
    // The state combo shown: the member's tools by state (after the exchange tools' rule).
    virtual void Estado_propio(const QString& estado) { Q_UNUSED(estado); }
    // The member's own frame between the header and the lines (made once, at the design); none by default.
    virtual QWidget* Marco_propio(QWidget* padre) { Q_UNUSED(padre); return nullptr; }
    // Before the question: what the user should see of the document first; False ends the
    // authorisation (its message was shown).
    virtual bool Antes_de_autorizar(const QString& numero) { Q_UNUSED(numero); return true; }
    // "Movimiento" of the inquiry bar: the movements open conIN_MOVIMIENTO on the shown one.
    virtual void Consulta_documento();
    // The forms "Movimiento" opens; until the program has them all the tool stays disabled.
    virtual QStringList Formas_consulta() const;
    virtual void botonPropio(const QString& clave) { Q_UNUSED(clave); }

    // Helpers for members.
    void ponNumero(const QString& numero);
    // The state letter of the list's selected row, as the list was filled.
    QString Estado_fila() const;
    // The letters of the ticked state boxes.
    QStringList Letras_marcadas() const;
    // The setting of the form's section in the program's per-user settings.
    QString Configuracion(const QString& clave, const QString& omision) const;
    void Guarda_configuracion(const QString& clave, const QString& valor) const;

    // The save's steps a kind does its own way: the header's call, the lines' stock rows locked
    // before them (inventory documents), the refresh after the commit.
    virtual bool Guarda_encabezado();
    virtual bool Bloquea_existencias();
    virtual void Tras_guardar(const QString& guardado);

    bool eventFilter(QObject* objeto, QEvent* evento) override;

    // The frame's parts of this kind.
    void Botones_medio(const Agrega_boton& agrega) override;
    void Diseno() override;
    void Tras_diseno() override;
    void Antes_de_columnas() override;
    void Define_propios() override;
    void Columnas_lista() override;
    Condicion Condicion_lista() override { return Cond_seleccion(); }
    void Muestra_registro(int fila) override;
    // A stored document read and shown by its number, whether the list holds it or not.
    void Muestra_numero(const QString& numero);
    // A document is shown that no list row stands for (one just authorised that the filter left out).
    bool Fuera_de_lista() const;
    void Aplica_modo(int modo) override;
    void Enfoca(int modo) override;
    bool Permite_cambio(bool elimina) override;
    void Derechos() override;
    void Descarga_propia() override;
    void Opcion(const QString& clave, QAction* accion) override;
    void Listado() override;

private:
    bool encabezadoOmitido_ = false;   // the save under way (or the last one) left the header out
    // After a save of lines alone: the list and the lines read again, the header as shown; false
    // when the document must be shown again whole.
    bool Actualiza_lineas_guardadas(const QString& guardado);
    // The list row and the saved lines of a save of lines alone, read in its COMMIT's round trip
    // (Lee_al_confirmar) when they can be: Actualiza_lineas_guardadas takes them, else reads.
    struct Relectura {
        bool leida = false;
        int fila = 0;
        QList<int> guardadas;
        QList<ColumnaLista> columnas;
        Resultado filaLista, lineas;
    };
    Relectura relectura_;
    void Prepara_relectura();
    void Diseno_encabezado(QVBoxLayout* capaMarco);
    void Diseno_lineas(QVBoxLayout* capaMarco);
    bool Guarda();
    void Lee_encabezado(const QString& numero);
    void Estado_click();

    Descripcion d_;
    Detalle_documento* lineas_ = nullptr;   // the lines' part of the window
    Campos_forma* campos_ = nullptr;
    // The collaborators: the selectors and state band beside the list, the number, the header's
    // save and the lines' deletes, the inquiry bar.
    Seleccion_documento* seleccion_ = nullptr;
    Numeracion_documento* numeracion_ = nullptr;
    Guarda_cabecera cabecera_;
    Consultas_documento* consultas_ = nullptr;
    Lectura_documento* lectura_ = nullptr;   // the header's read, the lines' and the saved lines'
    QList<QWidget*> tabulacion_;     // the header and entry controls in Tab order
    QCheckBox* Pendiente = nullptr;
    QCheckBox* Autorizado = nullptr;
    QDateEdit* FECHA = nullptr;
    QLabel* lblFECHA_CONTABILIDAD = nullptr;
    QCheckBox* conFECHA_CONTABILIDAD = nullptr;
    QDateEdit* FECHA_CONTABILIDAD = nullptr;
    QPlainTextEdit* OBSERVACION = nullptr;
    QComboBox* ESTADO = nullptr;
    QList<Estado> estados_;          // the declared states, or the default pending and authorised
    QList<Auditoria> auditorias_;    // the declared audit columns, or creation and authorisation
    QList<QLabel*> audit_;           // date and user of each (Null for a column without user)
    QToolBar* CONPROD = nullptr;
    QString numeroLeido_;         // the number of the list row shown
    QString fueraDeLista_;        // the document just authorised, shown while no list row is chosen
    QString tagNumero_;           // the saved document's number until it was reselected
    bool limpiaGuardado_ = false; // the clear before the saved document is shown again
    int propiasLista_ = 0;        // the member's list columns after the number
    bool contable_ = false;
};
