/*
 * Describes the bank catalogue, with its grid of accounts, to the generic form and fills the
 * grid's currency list. Descripcion_BANCO_PV gives the tables, columns and messages when the form
 * is built. Listas_grid loads the currencies and remembers the grid in cuentas_, which lets
 * Refresca_propios load them again.
 */
#include "selBANCO_PV.h"

#include "Columna_PV.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Manejo_combo.h"
#include "Sesion.h"

namespace {

Forma_catalogo::Descripcion Descripcion_BANCO_PV()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Bancos");
    d.tabla = QStringLiteral("PV_BANCO");
    d.proporcion = true;
    d.sinPermisos = true;
    d.campos = {Campo_codigo("CODIGO_BANCO"), Campo_descripcion("DESCRIPCION_BANCO")};
    // Takes the column by value and returns it completed. Every column of this grid is required,
    // and the account code alone is the key.
    auto columna = [](ColumnaDetalle c, const char* nombre, bool llave = false) {
        c.columna = QLatin1String(nombre);
        c.llave = llave;
        c.requerida = true;
        return c;
    };
    ColumnaDetalle moneda = columna(Columna_PV("Moneda", "13", "C", "85"), "CODIGO_MONEDA");
    moneda.grid.anchoCombo = QStringLiteral("1");
    d.detalles = {{
        .tabla = QStringLiteral("PV_BANCO_CUENTA"),
        .columnas = {columna(Columna_PV("Código", "5", "T", "5"), "CODIGO_CUENTA", true).enMayusculas(),
                     columna(Columna_PV("Número", "11", "T", "20"), "NUMERO_CUENTA"),
                     columna(Columna_PV("Nombre", "12", "T", "80"), "NOMBRE_CUENTA"), moneda},
        .pregunta = QStringLiteral("Está seguro de eliminar la cuenta: %1?"),
        .repetida = QStringLiteral("La cuenta %1 está repetida."),
    }};
    return d;
}
} // namespace

selBANCO_PV::selBANCO_PV(QWidget* padre) : Forma_catalogo(QStringLiteral("selBANCO_PV"), Descripcion_BANCO_PV(), padre)
{
}

// cuentas_ is null until Listas_grid has run once; a refresh before that has no list to reload.
void selBANCO_PV::Refresca_propios()
{
    // The currencies are the new company's.
    if (!cuentas_)
        return;
    // Comes first because Listas_grid looks up the position of CODIGO_MONEDA and puts the list on
    // the grid as it then stands.
    cuentas_->define();
    Listas_grid(*cuentas_);
}

void selBANCO_PV::Listas_grid(Detalle_grid& detalle)
{
    cuentas_ = &detalle;
    QStringList monedas;
    Sentencia_ligada consulta;
    consulta.agrega(QStringLiteral("Select RTrim(CODIGO_MONEDA), DESCRIPCION_MONEDA From PV_MONEDA Where CODIGO_EMPRESA = ")
                    + consulta.valor(servicios().ID_EMPRESA()) + QStringLiteral(" Order By CODIGO_MONEDA"));
    Lee_combo_consulta(consulta, monedas);
    Limpia_lista_combo();
    // The list travels through the shared grid definitions, not as an argument, so the clear comes
    // before and the assignment after. Entries are separated by tabs, with none at the end.
    definicionesGrid().listaCombo = monedas.join(QLatin1Char('\t'));
    Asigna_lista_combo(detalle.grid(), detalle.columna(QStringLiteral("CODIGO_MONEDA")), true, 0, false);
}
