#pragma once
// The pick-list template: a small modal window that lists the rows of one catalogue query and
// hands the key columns of the chosen row back through the dialog parameter stack.
//
// A member states only its caption, the tooltip of its Accept button, its columns, table list and
// conditions, the arguments it takes from the stack and the key columns it returns:
//
//   class lisPROVEEDOR : public Lista_seleccion {
//   public:
//       lisPROVEEDOR() : Lista_seleccion(QStringLiteral("lisPROVEEDOR"), {
//           .titulo = "Lista de proveedores", .ayudaAceptar = "Seleccionar el proveedor",
//           .tablas = "GN_PROVEEDOR", .columnaEmpresa = "CODIGO_EMPRESA",
//           .condicion = Condicion::sql("ESTADO_PROVEEDOR = 'A'"),
//           .columnas = {{"CODIGO_PROVEEDOR", "Código", 1000, 0, "C", 15, 0}, ...}}) {}
//   };
//
// The caller pushes the member's arguments, shows it with Lista_seleccion::muestra<lisPROVEEDOR>()
// and pops the OK flag; only when it is True does it pop the keys, last column first.
//
// Each member is one window per program: its sort state and its search state carry over from
// one opening to the next; loading resets only the OK flag and the caller's condition. A member
// that says so (ordenPorApertura) starts each opening with no sort state, so that its first header
// click sorts descending.
#include <QDialog>
#include <QList>

#include "Definicion_columnas.h"
#include "Condicion_SQL.h"
#include "Sesion.h"
#include "Ventanas_programa.h"

class ListaRegistros;
class Menu_busqueda;
class QAction;
class QToolBar;

class Lista_seleccion : public QDialog {
    Q_OBJECT
public:
    struct Descripcion {
        QString titulo;             // design caption, "Lista de ..."
        QString ayudaAceptar;       // tooltip of "Acepta&r"
        QString tablas;             // the FROM list
        QString columnaEmpresa;     // the company column of the condition; empty: no company test
        Condicion condicion;        // the member's own restrictions, besides the company test
        QList<ColumnaLista> columnas;
        QString llaves = QStringLiteral("1;");
        bool ordenPorApertura = false;   // the sort state starts empty at each opening
        // Accept without a selected row closes the list with the OK flag False and no message,
        // instead of telling the user and staying open.
        bool aceptarSinFilaCierra = false;
        QString ordenInicial = QStringLiteral("1");   // the list's order at each fill, before a header click
        // Enter accepts whatever the mode of the form that opened it (else not while it consults).
        bool enterSiempre = false;
    };

    Lista_seleccion(const QString& nombre, Descripcion descripcion, QWidget* padre = nullptr);

    // The program's one window of the member, made on first use.
    template <class Miembro>
    static Miembro& instancia()
    {
        for (const QPointer<QWidget>& w : std::as_const(listasSeleccion()))
            if (auto* m = dynamic_cast<Miembro*>(w.data()))
                return *m;
        auto* nueva = new Miembro;
        listasSeleccion() << nueva;
        return *nueva;
    }
    // Loads the member's window and shows it modally; the OK flag is on the stack afterwards.
    template <class Miembro>
    static int muestra()
    {
        return instancia<Miembro>().Muestra();
    }
    int Muestra();

    void Aceptar();
    // Enter in the list: Accept, taking the first row when none is chosen.
    void Enter();
    void Cancelar();
    // The member's filling procedure (its Llena_<X>).
    void Llena();

    ListaRegistros* lista() const { return Registros; }
    Menu_busqueda* busqueda() const { return busqueda_; }
    QAction* botonAceptar() const { return Aceptar_; }
    QAction* botonCancelar() const { return Cancelar_; }
    bool ok() const { return ok_; }
    // Number of the last clicked column and "A" or "D"; empty until a header was clicked.
    QString estadoOrden() const { return orden_; }

    void done(int resultado) override;

protected:
    // Pops the member's arguments; sets the caller's condition.
    virtual void tomaArgumentos() {}
    // The text Titulo_forma adds to the caption (most members add none).
    virtual QString textoTitulo() const { return QString(); }
    // The key columns, decided when the list is filled (a member may read a setting for them).
    virtual QString llaves() const { return descripcion_.llaves; }
    // Runs as the window becomes active; False unloads it at once with the OK flag False.
    virtual bool alActivar() { return true; }
    // Before every close (the window's QueryUnload): False keeps the window open.
    virtual bool alCerrar() { return true; }
    // On unload, after the window's place and columns are kept and before the OK flag is pushed:
    // a member pushes its further results here.
    virtual void alDescargar() {}
    // Takes an acceptance back: the OK flag is False again (the member pops what it pushed).
    void retiraAceptacion() { ok_ = false; }
    // The full condition of the query, built anew at every fill.
    Condicion condicion() const;

    Condicion condicionLlamador;   // restriction derived from the popped arguments
    const Descripcion& descripcion() const { return descripcion_; }
    // A member whose columns depend on its arguments (the decimals of a column) sets them on load.
    Descripcion& descripcion() { return descripcion_; }

private:
    void Ordena(int columna);
    void MuestraMenu(const QPoint& global);

    Descripcion descripcion_;
    ListaRegistros* Registros;
    QToolBar* Botones;
    QAction* Aceptar_;
    QAction* Cancelar_;
    Menu_busqueda* busqueda_;
    QList<ColumnaLista> copia_;
    QString llavesActuales_;
    QString orden_;
    bool ok_ = false;
    bool cargada_ = false;
    int modoLlamador_ = MODO_MODIFICAR;   // the mode of the form that opened it: Enter follows it
};
