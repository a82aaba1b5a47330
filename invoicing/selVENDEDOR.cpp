/*
 * Runs the catalogue form for salespeople, each with an optional login and optional lists of the
 * brands and families they may sell. The two lists are one-column grids handled by the same
 * helpers, with 'M' for brands and 'F' for families. Llena_Grid puts the company's choices on
 * offer, and Lee_MARCA_FAMILIA then matches the stored codes to them. Busca_login ties the login
 * to its description and, when the user enters it, to the full name. Guarda copies the form into
 * guardados_ before the base save, because Guarda_registro writes from that copy.
 */
#include "selVENDEDOR.h"

#include <QApplication>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "Ayudas_forma.h"
#include "Caja_codigo.h"
#include "Grid.h"
#include "Lista_seleccion.h"
#include "Manejo_Grid.h"
#include "Pila_valores.h"
#include "Servicios.h"
#include "Sesion.h"
#include "lisUSUARIO.h"

namespace {
using Campo = Forma_catalogo::Campo;

Forma_catalogo::Descripcion Descripcion_VENDEDOR()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Vendedores");
    d.tabla = QStringLiteral("GN_VENDEDOR");
    d.entidad = QStringLiteral("VENDEDOR");
    d.anchoEstado = 1000;
    d.masculino = true;
    d.proporcion = true;
    // The members must be given in the order Campo declares them, as designated initialisers
    // require.
    d.campos = {
        {.columna = "CODIGO_VENDEDOR", .etiqueta = "Código :", .largo = 5, .requerido = true, .mayusculas = true,
         .titulo = "Código", .ancho = 705, .expresion = "RTrim(CODIGO_VENDEDOR)"},
        {.columna = "NOMBRE_VENDEDOR", .etiqueta = "Nombre completo :", .tipo = Campo::Multilinea, .largo = 80,
         .requerido = true, .titulo = "Descripción", .ancho = 3360},
        {.columna = "NOMBRE_CORTO_VENDEDOR", .etiqueta = "Nombre usual :", .largo = 20, .titulo = "Descripción corta",
         .ancho = 1440},
        {.columna = "USUARIO", .etiqueta = "Usuario :", .tipo = Campo::Login, .largo = 15, .titulo = "Usuario",
         .ancho = 1440},
    };
    return d;
}

// The one column of the brand and family grids: the code chosen.
const QString CODIGO_LIMITANTE = QStringLiteral("CODIGO_LIMITANTE");

// Both grids use the same column name, so Pon_codigo, Celdas and the save's cursor work on either
// one without knowing which it is.
ColumnaDetalle Columna_combo(const char* titulo, const char* ancho)
{
    ColumnaDetalle c;
    c.nombre = CODIGO_LIMITANTE;
    c.grid.titulo = QString::fromUtf8(titulo);
    c.grid.ancho = QLatin1String(ancho);
    c.grid.tipo = QStringLiteral("C");   // choose only: no typing
    return c;
}

Detalle_grid::Descripcion Grid_limitante(const char* seccion, const char* titulo, const char* ancho)
{
    return {.seccion = QLatin1String(seccion), .columnas = {Columna_combo(titulo, ancho)}, .tabMueve = false,
            .encabezadosFila = false, .alFrente = true};
}


// Selects the item whose code is exactly the stored code; without one the bare code goes in.
void Pon_codigo(const Detalle_grid* detalle, int fila, const QString& codigo)
{
    // Codes are compared whole and untrimmed. A stored code that is no longer on offer still gets
    // its cell, so it remains visible and goes along with the next save instead of vanishing. The
    // column's choices must have been filled before this runs.
    for (const QString& elemento : detalle->grid()->modelo()->elementos(detalle->columna(CODIGO_LIMITANTE), fila))
        if (Codigo_item(elemento) == codigo) {
            detalle->ponTexto(CODIGO_LIMITANTE, fila, elemento);
            return;
        }
    detalle->ponTexto(CODIGO_LIMITANTE, fila, codigo);
}
} // namespace

selVENDEDOR::selVENDEDOR(QWidget* padre) : Forma_catalogo(QStringLiteral("selVENDEDOR"), Descripcion_VENDEDOR(), padre)
{
}

// --- Layout --------------------------------------------------------------------------------------

void selVENDEDOR::Controles_propios(QGridLayout* capa)
{
    // The login's description and list icon stand beside it.
    USUARIO = qobject_cast<QLineEdit*>(control(QStringLiteral("USUARIO")));
    // Created before the signals are connected, because Busca_login writes into it.
    desUSUARIO = new QLabel(this);
    desUSUARIO->setObjectName(QStringLiteral("desUSUARIO"));
    desUSUARIO->setFrameShape(QFrame::StyledPanel);
    QLabel* conlis = Icono_lista(this);
    conlis->setObjectName(QStringLiteral("CONLIS"));
    if (QHBoxLayout* linea = campos()->linea(QStringLiteral("USUARIO"))) {
        // The login box gives up its stretch and the description takes it, so the spare width of
        // the line goes to the description.
        linea->setStretch(0, 0);
        linea->addWidget(conlis);
        linea->addWidget(desUSUARIO, 1);
    }
    Caja_lista(USUARIO, {conlis, desUSUARIO}, [this] { Elige_usuario(); });
    // Any change of the login, also one made by showing a record, refreshes the description but
    // leaves the full name alone.
    connect(campos(), &Campos_forma::cambiado, this, [this](const QString& nombre) {
        if (nombre == QLatin1String("USUARIO"))
            Busca_login(false);
    });
    // Only what the user types fills the full name; a record being shown keeps its stored name.
    connect(USUARIO, &QLineEdit::textEdited, this, [this] { Busca_login(true); });

    auto* frmDATOS = new QGroupBox(QStringLiteral("Exclusividad para venta "), this);
    frmDATOS->setObjectName(QStringLiteral("frmDATOS"));
    auto* capaDatos = new QHBoxLayout(frmDATOS);
    MARCA = new Grid(frmDATOS);
    MARCA->setObjectName(QStringLiteral("MARCA"));
    FAMILIA = new Grid(frmDATOS);
    FAMILIA->setObjectName(QStringLiteral("FAMILIA"));
    capaDatos->addWidget(MARCA);
    capaDatos->addWidget(FAMILIA);
    // The box takes the first free row. With 5 rows it goes into row 5, the count becomes 6, and
    // the stretch is set on row 5, so the grids take the spare height.
    capa->addWidget(frmDATOS, capa->rowCount(), 0, 1, 2);
    capa->setRowStretch(capa->rowCount() - 1, 1);

    // Both must exist before Define_Grid, which defines their columns and fills their choices.
    marcas_ = new Detalle_grid(Grid_limitante("-MARCA", "Marca", "13.25"), MARCA, objectName(), this);
    familias_ = new Detalle_grid(Grid_limitante("-FAMILIA", "Familia", "13.5"), FAMILIA, objectName(), this);
    for (Detalle_grid* d : {marcas_, familias_}) {
        d->puedeBorrar = [] { return true; };   // the save replaces the rows
        Agrega_detalle(d);
    }
    Define_Grid();
}

void selVENDEDOR::Al_cargar()
{
    // The base runs first because its note is extended here. The text goes in front of what the
    // note already says, so a second call would add it twice.
    Forma_catalogo::Al_cargar();
    // No row of a kind means every brand (or family).
    if (nota())
        nota()->setText(QStringLiteral("** Sin detalle; trabaja todas              ") + nota()->text());
}

// The columns must be defined before Llena_Grid, which finds the choice column by name.
void selVENDEDOR::Define_Grid()
{
    marcas_->define();
    familias_->define();
    Llena_Grid();
}

void selVENDEDOR::Llena_Grid()
{
    // Emptied and filled again at every change of company: no code of another company stays on offer.
    const QString empresa = servicios().ID_EMPRESA();
    // An empty list leaves no choice of a company shown before.
    Lista_columna(MARCA, marcas_->columna(CODIGO_LIMITANTE), Opciones_limitante(empresa, QLatin1Char('M')));
    // The letters select the kind of code and must match those Lee_MARCA_FAMILIA uses to read the
    // stored rows.
    Lista_columna(FAMILIA, familias_->columna(CODIGO_LIMITANTE), Opciones_limitante(empresa, QLatin1Char('F')));
}

void selVENDEDOR::Refresca_propios()
{
    Llena_Grid();
}

// --- Login ---------------------------------------------------------------------------------------

void selVENDEDOR::Busca_login(bool llenaNombre)
{
    // Looks the login up within the selected company. With llenaNombre the full name is
    // overwritten, though a blank login never touches it, so a name typed for someone without a
    // login stays.
    const UsuarioVendedor u = Busca_usuario(servicios().ID_EMPRESA(), USUARIO->text());
    desUSUARIO->setText(u.descripcion);
    if (llenaNombre && !USUARIO->text().trimmed().isEmpty())
        ponTexto(QStringLiteral("NOMBRE_VENDEDOR"), u.nombre);
}

void selVENDEDOR::Elige_usuario()
{
    // The list opens only where the login could also be typed: not while deleting, nor with the
    // box disabled or read only.
    if (modo() == MODO_ELIMINAR || !USUARIO->isEnabled() || Solo_lectura(USUARIO))
        return;
    Lista_seleccion::muestra<lisUSUARIO>();
    // The list leaves its answer on the value stack. The first value taken says whether something
    // was chosen, and only then is there a login beneath it to take; the order of the two calls
    // cannot be changed.
    if (!Saca_valor().toBool())
        return;
    // setText does not emit textEdited, so the handler for typing does not run and the full name
    // has to be filled by the explicit call that follows.
    USUARIO->setText(Login_vendedor(Saca_valor().toString()));
    Busca_login(true);
}

// --- Rows ----------------------------------------------------------------------------------------

void selVENDEDOR::Limpia_propios()
{
    desUSUARIO->clear();
    Limpia_grid(MARCA);
    Limpia_grid(FAMILIA);
}

void selVENDEDOR::Muestra_propios()
{
    Lee_MARCA_FAMILIA();
}

// Loads both grids from the stored codes, one kind after the other.
void selVENDEDOR::Lee_MARCA_FAMILIA()
{
    const QString empresa = servicios().ID_EMPRESA();
    const QString codigo = texto(QStringLiteral("CODIGO_VENDEDOR")).trimmed();
    for (auto [detalle, tipo] : {std::pair{marcas_, QLatin1Char('M')}, std::pair{familias_, QLatin1Char('F')}}) {
        Grid* grid = detalle->grid();
        // The grid is emptied even without a code, so the rows of the salesperson shown before do
        // not remain.
        Limpia_grid(grid);
        if (codigo.isEmpty())
            continue;
        for (const QString& c : Lee_limitantes(empresa, codigo, tipo)) {
            // Each code goes into the last row and Nueva_fila adds the next, so a blank row is
            // left at the end.
            Pon_codigo(detalle, grid->filas(), c);
            Nueva_fila(grid, true);
        }
    }
}

// Blank cells are kept on purpose of position: element 0 is row 1, element 1 is row 2. Skipping
// them would shift the failure index that Guarda turns back into a row.
QStringList selVENDEDOR::Celdas(const Detalle_grid* detalle) const
{
    QStringList celdas;
    for (int fila = 1; fila <= detalle->grid()->filas(); ++fila)
        celdas << detalle->texto(CODIGO_LIMITANTE, fila);
    return celdas;
}

// --- Save ----------------------------------------------------------------------------------------

DatosVendedor selVENDEDOR::Datos() const
{
    DatosVendedor d;
    d.empresa = servicios().ID_EMPRESA();
    d.codigo = texto(QStringLiteral("CODIGO_VENDEDOR"));
    d.nombre = texto(QStringLiteral("NOMBRE_VENDEDOR"));
    d.nombreCorto = texto(QStringLiteral("NOMBRE_CORTO_VENDEDOR"));
    d.estado = campos()->valor(QStringLiteral("ESTADO_VENDEDOR"));
    d.usuario = campos()->valor(QStringLiteral("USUARIO"));
    // Each entry is the text of its cell, which may be a whole item of the list or a bare code, as
    // Pon_codigo left it.
    d.marcas = Celdas(marcas_);
    d.familias = Celdas(familias_);
    return d;
}

bool selVENDEDOR::Valida_propios()
{
    // A code made only of blanks is no code.
    if (modo() != MODO_ELIMINAR && texto(QStringLiteral("CODIGO_VENDEDOR")).trimmed().isEmpty()) {
        QApplication::beep();
        control(QStringLiteral("CODIGO_VENDEDOR"))->setFocus();
        return false;
    }
    return true;
}

bool selVENDEDOR::Guarda_registro()
{
    // The old rows, the salesperson and the new rows, inside the template's transaction.
    fallo_ = Graba_pasos_vendedor(guardados_, modo());
    return fallo_.ok();
}

bool selVENDEDOR::Guarda()
{
    // Guarda_registro writes this copy, so it is taken before the base save. Clearing the failure
    // keeps an old one from moving the cursor when the save stops before any row is written.
    guardados_ = Datos();
    fallo_ = FalloVendedor();
    if (Forma_catalogo::Guarda())
        return true;
    // The index counts from 0 within its own list, so index 2 of the brands is row 3 of MARCA. A
    // failure in another step moves no cursor.
    if (fallo_.paso == FalloVendedor::Marca)
        Ubica_celda(MARCA, fallo_.indice + 1, marcas_->columna(CODIGO_LIMITANTE));
    else if (fallo_.paso == FalloVendedor::Familia)
        Ubica_celda(FAMILIA, fallo_.indice + 1, familias_->columna(CODIGO_LIMITANTE));
    return false;
}
