/*
 * Reads and stores a salesperson together with the brands and families that limit them. Brands and
 * families share one table and differ only in TIPO_LIMITANTE. Graba_vendedor checks the required
 * values and runs Graba_pasos_vendedor in a transaction; a caller with its own transaction calls
 * the steps directly and has to ask Faltan_requeridos itself. A save replaces the limiting rows
 * whole, so both lists must hold the full selection and not only what changed.
 */
#include "Datos_vendedor.h"

#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Resultado.h"
#include "Sesion.h"
#include "Valores_SQL.h"

namespace {
// Whatever is not 'M' counts as a family. The result is one of two fixed literals, which is why it
// is joined to the statement unbound.
QString Tipo_literal(QChar tipo)
{
    return tipo == QLatin1Char('M') ? QStringLiteral("'M'") : QStringLiteral("'F'");
}

// Opens the Where clause, so a caller adds further conditions after it with And. The values are
// bound in the statement passed in, the one whose text they join.
void Condicion_vendedor(Sentencia_ligada& s, const QString& empresa, const QString& vendedor)
{
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA  = ") + s.ligado(empresa));
    s.agrega(QStringLiteral("   And CODIGO_VENDEDOR = ") + s.ligado(vendedor));
}

// One row per non-blank cell; a code already stored for the salesperson is not stored again.
bool Graba_limitantes(const DatosVendedor& d, const QStringList& celdas, QChar tipo, int& fila)
{
    // fila is the caller's variable: when an insert fails it still holds the index of that cell,
    // blank cells counted.
    for (fila = 0; fila < celdas.size(); ++fila) {
        const QString codigo = Codigo_item(celdas.at(fila));
        if (codigo.isEmpty())
            continue;
        Sentencia_ligada s;
        s.agrega(QStringLiteral("Insert Into GN_VENDEDOR_FAMILIA_MARCA"));
        s.agrega(QStringLiteral("     ( CODIGO_EMPRESA, CODIGO_VENDEDOR, CODIGO_LIMITANTE, TIPO_LIMITANTE )"));
        s.agrega(QStringLiteral("Values( ") + s.ligado(d.empresa) + QStringLiteral(", ") + s.ligado(d.codigo) + QStringLiteral(", ")
                 + s.ligado(codigo) + QStringLiteral(", ") + Tipo_literal(tipo) + QStringLiteral(" )"));
        // The cells "01: Norte" and "01" give the same code, and the second insert then passes
        // without an error that would undo the whole save.
        s.agrega(QStringLiteral("On Conflict Do Nothing"));
        if (!s.ejecuta())
            return false;
    }
    return true;
}
} // namespace

QString Login_vendedor(const QString& texto)
{
    return texto.trimmed().toLower();
}

UsuarioVendedor Busca_usuario(const QString& empresa, const QString& login)
{
    // The same normalising as in the save, so a login typed as " ANA " finds the user stored as
    // "ana".
    const QString usuario = Login_vendedor(login);
    if (usuario.isEmpty())
        return {};
    Sentencia_ligada s;
    // The two columns follow the order of the fields in UsuarioVendedor. A Null surname or given
    // name makes both texts Null, since || gives Null when either side is.
    s.agrega(QStringLiteral("Select U.APELLIDOS_USUARIO || ', ' || U.NOMBRES_USUARIO"));
    s.agrega(QStringLiteral("     , U.NOMBRES_USUARIO || ' ' || U.APELLIDOS_USUARIO"));
    s.agrega(QStringLiteral("  From GN_USUARIO U, GN_USUARIO_EMPRESA E"));
    s.agrega(QStringLiteral(" Where U.USUARIO = E.USUARIO"));
    s.agrega(QStringLiteral("   And E.CODIGO_EMPRESA = ") + s.ligado(empresa));
    s.agrega(QStringLiteral("   And U.USUARIO = ") + s.ligado(usuario));
    Resultado rs;
    if (s.lee(rs) != Lectura::Filas)
        return {};
    return {Valor_campo(rs, 1), Valor_campo(rs, 2)};
}

QStringList Opciones_limitante(const QString& empresa, QChar tipo)
{
    QStringList items;
    // As in Tipo_literal, whatever is not 'M' selects families. Order By 1 then sorts by the code
    // in either query.
    const bool marca = tipo == QLatin1Char('M');
    Sentencia_ligada s;
    s.agrega(marca ? QStringLiteral("Select CODIGO_MARCA, DESCRIPCION_CORTA_MARCA")
                   : QStringLiteral("Select CODIGO_FAMILIA, DESCRIPCION_CORTA_FAMILIA"));
    s.agrega(marca ? QStringLiteral("  From IN_MARCA") : QStringLiteral("  From IN_FAMILIA"));
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA = ") + s.ligado(empresa));
    s.agrega(QStringLiteral(" Order By 1"));
    Resultado rs;
    if (s.lee(rs) == Lectura::Filas)
        items = Items_codigo(rs);
    return items;
}

QStringList Lee_limitantes(const QString& empresa, const QString& vendedor, QChar tipo)
{
    QStringList codigos;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select CODIGO_LIMITANTE"));
    s.agrega(QStringLiteral("  From GN_VENDEDOR_FAMILIA_MARCA"));
    Condicion_vendedor(s, empresa, vendedor);
    s.agrega(QStringLiteral("   And TIPO_LIMITANTE  = ") + Tipo_literal(tipo));
    s.agrega(QStringLiteral(" Order By CODIGO_LIMITANTE"));
    Resultado rs;
    if (s.lee(rs) != Lectura::Filas)
        return codigos;
    for (; !rs.eof(); rs.siguiente())
        codigos << Valor_campo(rs, 1).trimmed();
    return codigos;
}

// A deletion needs only the code; name and state count in the other modes.
bool Faltan_requeridos(const DatosVendedor& d, int modo)
{
    return d.codigo.trimmed().isEmpty()
           || (modo != MODO_ELIMINAR && (d.nombre.trimmed().isEmpty() || d.estado.trimmed().isEmpty()));
}

FalloVendedor Graba_vendedor(const DatosVendedor& d, int modo)
{
    if (Faltan_requeridos(d, modo))
        return {FalloVendedor::Requerido};
    FalloVendedor fallo;
    // The lambda returns false to have the transaction undone, while fallo, captured by reference,
    // carries out which step stopped and at which row.
    const bool ok = En_transaccion([&] {
        fallo = Graba_pasos_vendedor(d, modo);
        return fallo.ok();
    });
    if (!ok && fallo.ok())
        fallo = {FalloVendedor::Transaccion};   // BEGIN or COMMIT failed
    return fallo;
}

FalloVendedor Graba_pasos_vendedor(const DatosVendedor& d, int modo)
{
    const bool eliminando = modo == MODO_ELIMINAR;
    Sentencia_ligada limitantes;
    // The old rows go first in every mode. In Eliminar they leave before the salesperson they
    // belong to; otherwise a code taken out of the grid would stay stored.
    limitantes.agrega(QStringLiteral("Delete From GN_VENDEDOR_FAMILIA_MARCA"));
    Condicion_vendedor(limitantes, d.empresa, d.codigo);
    if (!limitantes.ejecuta())
        return {FalloVendedor::Limitantes};

    const ParametrosABC parametros{
        {QStringLiteral("CODIGO_EMPRESA"), Val(d.empresa)},
        {QStringLiteral("CODIGO_VENDEDOR"), Val(d.codigo)},
        {QStringLiteral("NOMBRE_VENDEDOR"), Val(d.nombre)},
        {QStringLiteral("NOMBRE_CORTO_VENDEDOR"), Val(d.nombreCorto)},
        {QStringLiteral("ESTADO_VENDEDOR"), Val(d.estado)},
        {QStringLiteral("USUARIO"), Val(Login_vendedor(d.usuario))},
    };
    if (!Ejecuta_ABC(QStringLiteral("GN_VENDEDOR"), modo, parametros))
        return {FalloVendedor::Vendedor};

    // The salesperson is saved by now, so the new rows refer to one that exists. fila counts
    // within one list, and the step tells which: a failure at the third brand cell returns Marca
    // with index 2.
    if (!eliminando) {
        int fila = -1;
        if (!Graba_limitantes(d, d.marcas, QLatin1Char('M'), fila))
            return {FalloVendedor::Marca, fila};
        if (!Graba_limitantes(d, d.familias, QLatin1Char('F'), fila))
            return {FalloVendedor::Familia, fila};
    }
    return {};
}
