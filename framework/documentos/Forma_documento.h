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
//  - the lines: `lineas` (grid columns, each by its name, the save mark last; `lectura` is what the
//    read gives each; the product, unit, quantity, location and mark are the columns of the
//    template's names, Columna_documento::PRODUCTO ...), `tablaLineas`, `lecturaLineas` (FROM of
//    the read, the lines aliased M), `ordenLineas`, `llaveLinea` (column and grid column's name of
//    the line's key, for the delete of one line).
//  - the procedures: `vistaNumero` and `numeracion` (functions of the key), `procedimientoLinea`
//    with `argumentosLinea` (grid columns' names after the key and the number), `autoriza`.
// From it the template previews and takes numbers, saves the header, takes the ledger rows of the
// marked lines in key order and saves each through the line procedure, deletes lines by key,
// reads the header and the lines, and authorises, every value bound. A member writes code only for
// what is its own, through the hooks (a printout, a caption that follows the type, checks).
// selMOVIMIENTO is the whole example; "Writing a document form" in docs/ARCHITECTURE.md explains it.
//
// The inventory kind (the default) has the state filter, the accounting date and the audit box;
// the sales kind adds its numbering before the header (Numera) and its own rows after the lines
// (Tras_lineas).
//
// Its jobs are collaborators it owns, each given its part of the declaration and the key:
// Seleccion_documento (the selectors and state band beside the list), Encabezado_documento (the
// header: number, dates, remarks, state, audit, fields; its hooks), Numeracion_documento (the
// number, its preview and numbering, the authorisation call), Guardado_documento (the save's and the
// authorisation's sequences, the re-read after a save of lines alone; it owns Guarda_cabecera, the
// header's save, the stock rows locked, the lines deleted), Lectura_documento (the header's read, the
// lines' and, after a save of lines alone, the saved lines'), Consultas_documento (the inquiry bar and
// the off-line exchange), Detalle_documento (the lines: the grid, the entry strip, the lines' boxes
// and labels, reached through lineas()). The member's hooks keep their names, by job: the header's in
// Ganchos_encabezado, the save's in Pasos_guardado, the lines' in Pasos_lineas, the rest below; their
// defaults call the collaborator. The rest is defined in files by job: Forma_documento.cpp and
// Forma_documento_<job>.cpp (the layout, the reading, the lines, the acceptance, the inquiries).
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
#include "Encabezado_documento.h"
#include "Entrada_linea.h"
#include "Etiquetas_lineas.h"
#include "Forma_registros.h"
#include "Lineas_documento.h"
#include "Nombres_validos.h"
#include "Pasos_guardado.h"
#include "Pasos_lineas.h"
#include "Seleccion_documento.h"
#include "Servicios.h"

class Consultas_documento;
class Guardado_documento;
class Lectura_documento;
class Numeracion_documento;
class QVBoxLayout;

class Forma_documento : public Forma_registros,
                        public Proporcionable,
                        protected Ganchos_encabezado,
                        public Pasos_guardado,
                        public Pasos_lineas {
    Q_OBJECT
    Q_INTERFACES(Proporcionable)
    friend class Guardado_documento;

public:
    // A selector above the list: part of the documents' key.
    using Selector = Selector_documento;

    // A column of the lines' grid (Pasos_lineas.h).
    using Columna = Columna_documento;

    // A state of the documents: its box above the list and its item in the state combo.
    using Estado = Estado_documento;

    // A column of the audit frame (Encabezado_documento.h).
    using Auditoria = Auditoria_documento;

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
        QList<BotonPropio> botones;     // the member's own tools, after "Imp &Doc."
        bool inventario = true;         // the inventory kind: state filter, accounting date, audit
        // Numbering: functions of the key; the preview gives the next number, the numbering takes it
        // (`numero` column, called with the key and 'S').
        QString vistaNumero;            // "in_siguiente_es"
        QString numeracion;             // "in_correlativo_es"
        // The lines.
        QList<Columna> lineas;          // the grid's columns by name, the save mark last
        QString tablaLineas;            // "IN_MOVIMIENTO_DET"
        QString lecturaLineas;          // FROM of the read, the lines aliased M ("IN_MOVIMIENTO_DET M JOIN ...")
        QString decimalesLineas;        // expression of a line's quantity decimals in that read
        QString ordenLineas;            // the lines' key order
        QString procedimientoLinea;     // called with the key, the number and `argumentosLinea`
        QStringList argumentosLinea;    // grid columns' names, in the procedure's order (an empty number: Null)
        QList<QPair<QString, QString>> llaveLinea;   // the line's key: column and grid column's name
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
        // The list above the frame, sharing the window's height by the main window's slider
        // (the list share kept per form, "Regs_pantalla"); else the list beside the frame.
        bool proporcion = false;
    };

    Forma_documento(const QString& nombre, Descripcion descripcion, QWidget* padre = nullptr);

    // Public procedures of every member.
    // The list filled again and its first document shown; true when that ended in Consultar
    // (Consulta_Registro), as it does when the list is empty or not of pending documents only.
    // `muestra` false: the caller shows the document in Consultar itself when this returns false,
    // so in Consultar the first one is chosen and read once, not twice.
    bool ActualizaLista(bool muestra = true);
    void Limpiar() override;
    virtual Condicion Cond_seleccion();
    // The grid's columns, the grid emptied.
    virtual void Define_Grid();
    // The shown document's lines read into the grid, unmarked; then Tras_leer_lineas.
    virtual void LeerDatos();
    // The statements showing the document `numero` sends (its header and lines), written only: a
    // save sends them with its COMMIT for the document it shows next, a refill of the list with
    // its own for the first document. None by default.
    virtual QList<Sentencia_ligada> Lecturas_documento(const QString& numero);

    // Events, reachable for the main window and for tests.
    void Aceptar() override;
    void CONPROD_click(const QString& clave);
    // The pick lists: 0 products, 1 units, 2 and on the declared header fields that have one, in
    // their order.
    void CONLIS(int indice);
    // The list and the frame shared again by the saved list share (a form with `proporcion`).
    void Cambia_Proporcion() override;

    // Controls and state.
    const Descripcion& descripcion() const { return d_; }
    // The grid column (from 1) of the declared line column `nombre` (a name the lines must have).
    int columna(const QString& nombre) const;
    // The grid columns of the template's own line columns.
    const ColumnasLinea& posiciones() const { return posiciones_; }
    // The selectors and the state band beside the list.
    Seleccion_documento* seleccion() const { return seleccion_; }
    // The header: the number, the dates, the remarks, the state, the audit and the declared fields.
    Encabezado_documento* encabezado() const { return encabezado_; }
    // The lines' part: the grid, the entry strip, the lines' boxes and labels, their operations.
    Detalle_documento* lineas() const { return lineas_; }
    QToolBar* consultas() const { return CONPROD; }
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
    // Prints the shown document ("P" preview, "I" printer).
    virtual void Imprime_documento(const QString& destino) = 0;
    // The frame set for the mode: the member's own fields (its grid cells: Bloquea_propios).
    virtual void Habilita_propios(int modo) { Q_UNUSED(modo); }
    // The member's own frame between the header and the lines (made once, at the design); none by default.
    virtual QWidget* Marco_propio(QWidget* padre) { Q_UNUSED(padre); return nullptr; }
    // "Movimiento" of the inquiry bar: the movements open conIN_MOVIMIENTO on the shown one.
    virtual void Consulta_documento();
    // The forms "Movimiento" opens; until the program has them all the tool stays disabled.
    virtual QStringList Formas_consulta() const;
    virtual void botonPropio(const QString& clave) { Q_UNUSED(clave); }

    // Helpers for members.
    // The setting of the form's section in the program's per-user settings.
    QString Configuracion(const QString& clave, const QString& omision) const;
    void Guarda_configuracion(const QString& clave, const QString& valor) const;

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
    virtual void Muestra_numero(const QString& numero);
    // A document is shown that no list row stands for (one just authorised or issued that the
    // filter left out).
    bool Fuera_de_lista() const;
    // After the document `numero` was authorised or issued: the list filled again and the document
    // kept on screen, in Consultar (what "Imp Doc." prints): its row chosen when the filter keeps
    // it in the list, else read by its number with no row chosen.
    void Conserva_documento(const QString& numero);
    // No document to act on: the list is empty and none is shown outside it; says so
    // ("No existen registros para <accion>").
    bool Sin_documento(const QString& accion);
    // The document to act on shown in Consultar: the list's chosen row read again, or the one
    // shown outside the list as it is.
    void Consulta_elegido();
    void Aplica_modo(int modo) override;
    void Enfoca(int modo) override;
    bool Permite_cambio(bool elimina) override;
    void Derechos() override;
    void Descarga_propia() override;
    void Opcion(const QString& clave, QAction* accion) override;
    void Listado() override;
    void Al_ubicar() override { Cambia_Proporcion(); }

private:
    void Diseno_lineas(QVBoxLayout* capaMarco);
    // The list above the frame, alone in the splitter; the selectors and the list's band above both.
    void Lista_arriba();

    Descripcion d_;
    ColumnasLinea posiciones_;      // the template's own line columns, found by name in d_.lineas
    Detalle_documento* lineas_ = nullptr;   // the lines' part of the window
    // The collaborators: the selectors and state band beside the list, the header, the number, the
    // save and the authorisation, the inquiry bar.
    Seleccion_documento* seleccion_ = nullptr;
    Encabezado_documento* encabezado_ = nullptr;
    Numeracion_documento* numeracion_ = nullptr;
    Guardado_documento* guardado_ = nullptr;
    Consultas_documento* consultas_ = nullptr;
    Lectura_documento* lectura_ = nullptr;   // the header's read, the lines' and the saved lines'
    QList<QWidget*> tabulacion_;     // the header and entry controls in Tab order
    QToolBar* CONPROD = nullptr;
    QString numeroLeido_;         // the number of the list row shown
    QString fueraDeLista_;        // the document just authorised, shown while no list row is chosen
    QString tagNumero_;           // the saved document's number until it was reselected
    bool limpiaGuardado_ = false; // the clear before the saved document is shown again
    int propiasLista_ = 0;        // the member's list columns after the number
};
