#pragma once
// The inventory document form template: the documents of one selection (a warehouse and a type for
// movements, a type for incomes) in a list on the left, filtered by state; on the right the header
// of the chosen document, the boxes where one line at a time is entered, and the grid of its lines.
// A document is born pending ("P"), is saved whole in one transaction at every acceptance (numbered
// at its first), and is authorised by the database, which posts it; then it is only shown and printed.
//
// A member (selMOVIMIENTO, selINGRESO, later transfers and counts) states its tables and columns
// (Descripcion) and fills the hooks below with its own statements: selectors, list columns beyond
// the template's, numbering and its preview, header parameters, line save, line deletion, reading
// of the lines, authorisation and printing. "Writing an inventory document form" in
// docs/ARCHITECTURE.md lists them.
#include <QList>
#include <QString>

#include "Condicion_SQL.h"
#include "Definicion_columnas.h"
#include "Lineas_documento.h"
#include "Manejo_SQL.h"
#include "Ventana_forma.h"

class Grid;
class ListaRegistros;
class Menu_busqueda;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QToolBar;

class Forma_documento_inventario : public Ventana_forma {
    Q_OBJECT
public:
    struct BotonPropio {
        QString texto;       // "Distri&buir"
        QString clave;       // "Distribuir", handled by botonPropio()
        QString icono;       // the icon catalogue's key
    };

    struct Descripcion {
        QString titulo;                 // "Movimientos de mercadería"
        QString tabla;                  // the header table, "IN_MOVIMIENTO_ENC"; its save is abc_<tabla>
        QString columnaNumero;          // "NUMERO_MOVIMIENTO"
        QString columnaFecha;           // "FECHA_MOVIMIENTO"
        QString columnaEstado;          // "ESTADO_MOVIMIENTO"
        QString etiquetaTipo;           // caption of the type selector, "Tipo movimiento "
        QString etiquetaProducto;       // "Producto a incluir en movimiento :"
        QString etiquetaUnidad = QStringLiteral("Unidad de medida :");
        QString documento;              // the document's word in the messages of Eliminar, Modificar and
                                        // the exchange ("El traslado que desea eliminar…"), "movimiento"
        QString clase;                  // the off-line exchange's document kind, "MI"
        QString documentoAutorizado;    // the word of "El … que desea eliminar ya está autorizado…" when
                                        // it is not `documento` (incomes keep the movements' "movimiento")
        QString imagenAutorizar = QStringLiteral("CUSTOM1");
        ColumnasLinea columnas;         // where the grid keeps a line's key, quantity and save mark
        QString bloqueadas;             // grid columns locked in Agregar and Modificar ("1,2,3,5,")
        QList<BotonPropio> botones;     // the member's own tools, after "Imp &Doc."
    };

    Forma_documento_inventario(const QString& nombre, Descripcion descripcion, QWidget* padre = nullptr);
    ~Forma_documento_inventario() override;

    // Public procedures of every member.
    void ActualizaLista();
    void Autoriza_mov();
    void Consulta_Registro();
    void Datos_seleccion();
    void Define_Llaves();
    void Define_Sel();
    bool Del_DET();
    bool Graba_DET();
    void Habilitar();
    void Limpiar();
    void Limpiar_Det();
    // The entry boxes' line into the grid (see Linea_Grid in Lineas_documento.h).
    void Linea_Grid(bool reemplaza);
    void Set_mantenimiento();
    // The grid locked by the mode: every cell in Eliminar and Consultar, the declared columns in
    // Agregar and Modificar; then the member's own cells (Bloquea_propios).
    void Bloquea_lineas();
    // The grid without rows (Limpia_grid of the toolkit leaves one blank row: a document has none).
    void Vacia_lineas();
    virtual Condicion Cond_seleccion();
    // The grid's columns, the grid emptied.
    virtual void Define_Grid() = 0;
    // The shown document's lines read into the grid, unmarked.
    virtual void LeerDatos() = 0;
    // The document's number from its numbering procedure, inside the save's transaction, into the
    // number label (ponNumero); False when it gave none.
    virtual bool CORR_Doc() = 0;
    // In Eliminar, every line of the document (inside the save's transaction); True in other modes.
    virtual bool Elimina_DET() = 0;

    // Events, reachable for the main window and for tests.
    void Opciones_click(const QString& clave);
    void Aceptar();
    void Cancelar();
    void Registros_ItemClick();
    void Ordena(int columna);
    void CONPROD_click(const QString& clave);
    // The pick lists: 0 products, 1 units; members add their own indexes (CONLIS_propio).
    void CONLIS(int indice);
    void PRODUCTO_LostFocus();
    void Grid_tecla(int* tecla, Qt::KeyboardModifiers modificadores);

    // Controls and state.
    const Descripcion& descripcion() const { return d_; }
    ListaRegistros* lista() const { return Registros; }
    QGroupBox* marco() const { return Mantenimiento; }
    Grid* grid() const { return DETALLE; }
    QAction* boton(const QString& clave) const;
    QComboBox* tipo() const { return TIPO; }
    QCheckBox* pendiente() const { return Pendiente; }
    QCheckBox* autorizado() const { return Autorizado; }
    QLabel* numero() const { return NUMERO; }
    QDateEdit* fecha() const { return FECHA; }
    QDateEdit* contabilidad() const { return FECHA_CONTABILIDAD; }
    QPlainTextEdit* observacion() const { return OBSERVACION; }
    QComboBox* estado() const { return ESTADO; }
    QComboBox* ubicacion() const { return UBICACION; }
    QLineEdit* producto() const { return PRODUCTO; }
    QLabel* descripcionProducto() const { return desPRODUCTO; }
    QLineEdit* unidad() const { return UM; }
    QLineEdit* cantidad() const { return CANTIDAD; }
    QToolBar* consultas() const { return CONPROD; }
    QLabel* auditoria(int i) const;   // 0 creation date, 1 creation user, 2 authorisation date, 3 user
    int modo() const { return modo_; }
    bool conContabilidad() const { return contable_; }
    const LineaActual& lineaActual() const { return linea_; }
    // The number in the label: the document being saved (in Agregar, the preview or the number taken).
    QString numeroDocumento() const;
    // The document whose lines are shown: in Agregar, the list row clicked as the model of the new one.
    QString numeroMostrado() const;

protected:
    // --- Hooks: what is a member's own ---
    // Selectors above the type selector (the movements' warehouse).
    virtual void Controles_seleccion(QFormLayout* capa) { Q_UNUSED(capa); }
    // Whether the grid's columns follow the selectors (the movements' quantity caption follows the
    // type), so that refreshing the list defines them again first.
    virtual bool Grid_por_seleccion() const { return true; }
    // Fills its selectors, the type selector included, each preselected from its setting; the
    // type selector's change refreshes the list (ActualizaLista).
    virtual void Llena_selectores() = 0;
    // At unload: the selectors' settings.
    virtual void Guarda_selectores() {}
    // Header fields before the number (the incomes' supplier), from row `fila` of the header's layout.
    virtual void Controles_encabezado(QGridLayout* capa, int& fila) { Q_UNUSED(capa); Q_UNUSED(fila); }
    // Line-entry fields before the location (antes) or after the quantity, from row `fila`.
    virtual void Controles_linea(QGridLayout* capa, int& fila, bool antes)
    {
        Q_UNUSED(capa); Q_UNUSED(fila); Q_UNUSED(antes);
    }
    // List columns after the number (Agrega_columna each); returns how many.
    virtual int Columnas_lista() { return 0; }
    // The selectors' columns and codes for the list condition, the company first.
    virtual QList<QPair<QString, QString>> Llaves_seleccion() const = 0;
    // The next number as the counter would give it (past every number used); empty without a
    // counter row.
    virtual QString Vista_numero() = 0;
    // The header's parameters for abc_<tabla> (mode: the form's).
    virtual ParametrosABC Parametros_encabezado() = 0;
    // One marked line through the document's line procedure; False after the database's message.
    virtual bool Graba_linea(int fila) = 0;
    // One stored line deleted at once (Shift+Del in Eliminar and Modificar).
    virtual bool Borra_linea(int fila) = 0;
    // The document's authorisation call; False after the database's message.
    virtual bool Autoriza_documento(const QString& numero) = 0;
    // Prints the shown document ("P" preview, "I" printer).
    virtual void Imprime_documento(const QString& destino) = 0;
    // The unit use of the product lookup: "INVE" when the quantity column's caption begins with
    // "E", else "INVS".
    virtual QString Uso_producto() const;
    // Header checks after the document date, before the accounting date (the incomes' supplier):
    // False stops the save.
    virtual bool Valida_encabezado() { return true; }
    // Line checks after the product, unit and location (the incomes' bonus and cost).
    virtual bool Valida_linea() { return true; }
    // Whether the line's place (its warehouse, Valida_bodega, then its location) is checked before
    // the product and its unit (the incomes) or after them (the movements); the focus goes to the
    // first box that fails.
    virtual bool Lugar_antes_del_producto() const { return false; }
    // The line's warehouse, checked just before the location, when the lines carry one.
    virtual bool Valida_bodega() { return true; }
    // The line's warehouse code when the lines carry one; empty otherwise.
    virtual QString Bodega_linea() const { return QString(); }
    // The document's warehouse, the one of every line, when its lines carry none (the movements').
    virtual QString Bodega_documento() const { return QString(); }
    // A row just appended by Linea_Grid with its product's quantity decimals: the member's own
    // cells (bonus, cost, total).
    virtual void Linea_nueva(int fila, int decimales) { Q_UNUSED(fila); Q_UNUSED(decimales); }
    // The current product's quantity decimals, read once per product looked up.
    int Decimales_actuales();
    // Clearing: the member's header fields (Limpia_propios) and line boxes (Limpia_det_propios).
    virtual void Limpia_propios() {}
    virtual void Limpia_det_propios() {}
    // A list row shown (row number): the member's own columns into its fields.
    virtual void Muestra_propios(int fila) { Q_UNUSED(fila); }
    // The frame set for the mode: the member's own fields and grid cells.
    virtual void Habilita_propios(int modo) { Q_UNUSED(modo); }
    virtual void Bloquea_propios(int modo) { Q_UNUSED(modo); }
    // The state combo shown: the member's tools by state (after the exchange tools' rule).
    virtual void Estado_propio(const QString& estado) { Q_UNUSED(estado); }
    // "Movimiento" of the inquiry bar: the movements open conIN_MOVIMIENTO on the shown one.
    virtual void Consulta_documento();
    // The forms "Movimiento" opens; until the program has them all the tool stays disabled.
    virtual QStringList Formas_consulta() const { return {QStringLiteral("conIN_MOVIMIENTO")}; }
    // The document's keys for the off-line exchange (up to four; empty ones as empty texts).
    virtual QStringList Llaves_intercambio() const = 0;
    // Controls where the numeric keypad types as usual (the template's: the grid and the quantity).
    virtual bool Teclado_propio(QWidget* foco) const { Q_UNUSED(foco); return false; }
    // Pick lists of the member's own (index 2 and on).
    virtual void CONLIS_propio(int indice) { Q_UNUSED(indice); }
    virtual void botonPropio(const QString& clave) { Q_UNUSED(clave); }
    // An inventory form opened by name: its button stays disabled with "Disponible próximamente"
    // until the program registers it.
    static bool Forma_disponible(const QString& forma);
    void Disponible(QAction* accion, const QString& forma);

    // Helpers for members.
    void ponNumero(const QString& numero);
    // The dates and remarks as the header's parameters take them.
    QString Literal_fecha() const;
    QString Literal_contabilidad() const;
    QString Literal_observacion() const;
    // A selector's code (the text before ":", trimmed).
    static QString Codigo(const QComboBox* combo);
    // Fills a combo with "<code>: <description>" items of a two-column query and selects the item
    // of the code (else the first).
    static void Llena_combo(QComboBox* combo, const QString& consulta, const QString& codigo);
    // The locations of a warehouse into UBICACION (every state); a single one is selected.
    void Llena_ubicaciones(const QString& bodega);
    // The setting of the form's section in the program's per-user settings.
    QString Configuracion(const QString& clave, const QString& omision) const;
    void Guarda_configuracion(const QString& clave, const QString& valor) const;
    QFormLayout* capaSeleccion() const { return capaSeleccion_; }
    QLabel* etiquetaCantidad() const { return lblCANTIDAD; }
    QString productoActual;       // the product the last lookup resolved
    LineaActual linea_;           // the key of the last line taken
    bool primeraTecla = true;     // the first keypad key after Limpiar empties the quantity box

    void Al_cargar() override;
    void Al_descargar() override;
    void Al_activar(bool trasDialogo) override;
    void Al_desactivar() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Diseno();
    void Llena();
    bool Columnas_propias() const;
    void Pon_modo(int modo);
    bool Linea_pendiente();
    bool Ubicacion_de_lista();
    bool Valida_lugar();
    void Ajusta_seleccion();
    bool Guarda();
    bool Bloquea_existencias();
    void Tras_guardar(const QString& guardado);
    void Muestra_menu(const QPoint& global);
    void Estado_click();
    void Intercambio(const QString& clave);
    QString Texto_fila(int fila, int columna) const;
    int Columna_lista(int subitem) const;
    QString Estado_fila() const;

    Descripcion d_;
    QToolBar* Opciones = nullptr;
    QSplitter* divisor_ = nullptr;
    QWidget* izquierda_ = nullptr;   // the selectors, the state band and the list
    int anchoSeleccion_ = 0;         // the selectors' width beside their captions
    QFormLayout* capaSeleccion_ = nullptr;
    QComboBox* TIPO = nullptr;
    QCheckBox* Pendiente = nullptr;
    QCheckBox* Autorizado = nullptr;
    ListaRegistros* Registros = nullptr;
    QGroupBox* Mantenimiento = nullptr;
    QLabel* lblNUMERO = nullptr;
    QLabel* NUMERO = nullptr;
    QDateEdit* FECHA = nullptr;
    QLabel* lblFECHA_CONTABILIDAD = nullptr;
    QCheckBox* conFECHA_CONTABILIDAD = nullptr;
    QDateEdit* FECHA_CONTABILIDAD = nullptr;
    QLabel* MASK = nullptr;
    QPlainTextEdit* OBSERVACION = nullptr;
    QComboBox* ESTADO = nullptr;
    QLabel* audit_[4] = {};
    QComboBox* UBICACION = nullptr;
    QLineEdit* PRODUCTO = nullptr;
    QLabel* desPRODUCTO = nullptr;
    QLineEdit* UM = nullptr;
    QLabel* lblCANTIDAD = nullptr;
    QLineEdit* CANTIDAD = nullptr;
    QList<QLabel*> conlis_;
    QToolBar* CONPROD = nullptr;
    Grid* DETALLE = nullptr;
    QToolBar* Botones = nullptr;
    QAction* Aceptar_ = nullptr;
    QAction* Cancelar_ = nullptr;
    Menu_busqueda* busqueda_ = nullptr;
    QList<ColumnaLista> copia_;
    QList<ColumnaLista> propias_;
    QString llaves_;
    QString cargaOrden_;
    QString numeroLeido_;         // the number of the list row shown
    QString tagNumero_;           // the saved document's number until it was reselected
    QString decimales_;           // quantity decimals of the current product
    int propiasLista_ = 0;        // the member's list columns after the number
    int modo_ = 4;
    bool contable_ = false;
    bool llenando_ = false;
};
