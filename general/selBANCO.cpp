/*
 * Describes the bank catalogue and its account grid as data that the constructor hands to
 * Forma_catalogo. The account types and states are fixed in that description, while the currencies
 * are read at run time. Listas_grid reads them for the current company and keeps the address of
 * the grid it received; Refresca_propios uses that address to build the grid again, so it does
 * nothing until Listas_grid has run once.
 */
#include "selBANCO.h"

#include "Grid.h"
#include "Literales_SQL.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Manejo_combo.h"
#include "Resultado.h"
#include "Sesion.h"

namespace {
using Campo = Forma_catalogo::Campo;

ColumnaGrid Columna(const QString& titulo, const QString& ancho, const QString& tipo, const QString& largo,
                    const QString& anchoCombo = QString())
{
    ColumnaGrid g;
    g.titulo = titulo;
    g.ancho = ancho;
    g.tipo = tipo;
    g.largo = largo;
    g.anchoCombo = anchoCombo;
    return g;
}

Forma_catalogo::Descripcion Descripcion_BANCO()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Bancos");
    d.tabla = QStringLiteral("GN_BANCO");
    d.entidad = QStringLiteral("BANCO");
    d.anchoEstado = 1000;
    d.masculino = true;
    d.campos = {
        Campo_codigo("CODIGO_BANCO"),
        Campo_descripcion("DESCRIPCION_BANCO"),
        Campo_corta("DESCRIPCION_CORTA_BANCO"),
    };
    // The balance is not a column of the grid: a new account takes the table's 0 and a saved one
    // keeps its own. The currencies are the company's (Listas_grid).
    d.detalles = {{
        .tabla = QStringLiteral("GN_BANCO_CUENTA"),
        .columnas = {
            {.grid = Columna("Código", "5", "T", "5"), .columna = "CODIGO_CUENTA", .mayusculas = true, .llave = true, .requerida = true},
            {.grid = Columna("Número", "11", "T", "20"), .columna = "NUMERO_CUENTA", .requerida = true},
            {.grid = Columna("Nombre", "12", "T", "80"), .columna = "NOMBRE_CUENTA", .requerida = true},
            {.grid = Columna("Moneda", "13", "C", "", "1"), .columna = "CODIGO_MONEDA", .requerida = true},
            {.grid = Columna("Tipo", "18", "C", "", "1"), .columna = "TIPO_CUENTA_BANCO", .requerida = true,
             .elementos = {"M: Monetario / Cheques", "A: Ahorro"}},
            {.grid = Columna("Estado", "9", "C", ""), .columna = "ESTADO_CUENTA", .requerida = true,
             .elementos = {"A: Activa", "I: Inactiva"}},
        },
        .pregunta = QStringLiteral("Está seguro de eliminar la cuenta: %1?"),
        .repetida = QStringLiteral("La cuenta %1 está repetida."),
    }};
    return d;
}
} // namespace

selBANCO::selBANCO(QWidget* padre) : Forma_catalogo(QStringLiteral("selBANCO"), Descripcion_BANCO(), padre)
{
}

void selBANCO::Refresca_propios()
{
    // The currencies are the new company's.
    if (!cuentas_)
        return;
    // The grid is defined again first, so that the new currency list goes onto the column as it
    // then stands.
    cuentas_->define();
    Listas_grid(*cuentas_);
}

void selBANCO::Listas_grid(Detalle_grid& detalle)
{
    // Kept for Refresca_propios, which gets no grid as an argument; the pointer is borrowed and is
    // not deleted here.
    cuentas_ = &detalle;
    // Every currency of the company, active or not.
    QStringList monedas;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select CODIGO_MONEDA, DESCRIPCION_MONEDA From GN_MONEDA Where CODIGO_EMPRESA = ")
             + Texto_SQL(servicios().ID_EMPRESA()));
    Resultado rs;
    // With no rows or a failed read the list stays empty, and the empty list is still assigned
    // below.
    if (s.lee(rs) == Lectura::Filas)
        monedas = Items_codigo(rs, false);
    // The list travels through the shared definicionesGrid().listaCombo, not as an argument, so
    // clearing, filling and assigning must keep this order. The items are joined with tabs.
    Limpia_lista_combo();
    definicionesGrid().listaCombo = monedas.join(QLatin1Char('\t'));
    Asigna_lista_combo(detalle.grid(), detalle.columna(QStringLiteral("CODIGO_MONEDA")), true, 0, false);
}
