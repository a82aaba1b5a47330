/*
 * Reads, checks and writes a customer with its child rows, and the defaults a company gives new
 * customers; it also opens the customer's web page or a mail. A save goes through Graba_cliente(),
 * which validates first and then writes the customer and its children in one transaction. Failures
 * come back as a FalloCliente naming the grid, row and column, or the field, to return to; a
 * default one means success. Most statements take their company and customer filter from
 * Condicion_cliente(). The defaults last loaded are shared through Omision_Cliente().
 */
#include "Datos_cliente.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextDocument>

#include "Interaccion.h"
#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"
#include "Valores_SQL.h"

namespace {

// An invalid date becomes a null QVariant, so an unfilled date is written as null and not as some
// day.
QVariant Val_fecha(const QDate& fecha)
{
    return fecha.isValid() ? QVariant(fecha) : QVariant();
}

// Opens the Where clause, so it has to come straight after the table or the Set list; further
// conditions are appended with And.
void Condicion_cliente(Sentencia_ligada& s, const QString& empresa, const QString& cliente)
{
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA = ") + s.ligado(empresa));
    s.agrega(QStringLiteral("   And CODIGO_CLIENTE = ") + s.numero_ligado(cliente.trimmed()));
}

// The table name goes into the statement as text, since a name cannot be bound as a value; callers
// pass fixed names.
bool Elimina_de_cliente(const QString& tabla, const QString& empresa, const QString& cliente)
{
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Delete From ") + tabla);
    Condicion_cliente(s, empresa, cliente);
    return s.ejecuta();
}

bool Existe_de_cliente(const QString& tabla, const QString& empresa, const QString& cliente)
{
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select 1 From ") + tabla);
    Condicion_cliente(s, empresa, cliente);
    return s.existe();
}

// A statement (or several) that must take effect together, at once.
template <typename F>
bool En_transaccion(F&& pasos)
{
    // When the transaction cannot be opened, pasos is not run, so nothing is written outside one.
    // A false from pasos and a failed commit both end in the rollback.
    if (!Inicia_transaccion())
        return false;
    if (pasos() && Confirma_transaccion())
        return true;
    Revierte_transaccion();
    return false;
}

// Shows the message itself, so callers only hand the result on. Fallo_en() and Fallo_general()
// build a result without showing anything.
FalloCliente Falla(GridCliente grid, int fila, int columna, const QString& mensaje)
{
    Mensaje_error(mensaje);
    FalloCliente f;
    f.grid = grid;
    f.fila = fila;
    f.columna = columna;
    return f;
}

QString Mensaje_requerido(const QString& caption)
{
    return QStringLiteral("No puede dejar de ingresar valor en: ") + caption.toUpper();
}

QString Mensaje_repetido(const QString& caption, const QString& clave)
{
    return QStringLiteral("Valor repetido en ") + caption + QStringLiteral(": ") + clave;
}

// One grid's rows for the checks: the cells in column order, the captions, the required columns
// and the key column (0: none).
struct FilaRevision {
    // The row's number in the grid, which can differ from its place in the list.
    int fila;
    QStringList celdas;
    QString clave;   // how repeated keys are compared
};

// Columns count from 1, hence the c - 1 below. The first fault ends the pass, and a row's required
// cells are checked before its key. With keys 5, 7, 5 in rows 1 to 3, the failure is at row 3, the
// repetition, not at row 1. A columnaClave of 0 allows repeated rows.
FalloCliente Revisa_grid(GridCliente grid, const QList<FilaRevision>& filas, const QStringList& captions,
                         const QList<int>& requeridas, int columnaClave)
{
    QHash<QString, int> vistas;
    for (const FilaRevision& f : filas) {
        for (int c : requeridas)
            if (f.celdas.value(c - 1).trimmed().isEmpty())
                return Falla(grid, f.fila, c, Mensaje_requerido(captions.value(c - 1)));
        if (columnaClave > 0) {
            if (vistas.contains(f.clave))
                return Falla(grid, f.fila, columnaClave,
                             Mensaje_repetido(captions.value(columnaClave - 1), f.celdas.value(columnaClave - 1).trimmed()));
            vistas.insert(f.clave, f.fila);
        }
    }
    return {};
}

QString Clave_fecha(const QString& fecha)
{
    // The grid's date cell holds a real date in the user's order; two spellings of one day are one key.
    const QString patron = Dia_primero(sesion().patronFecha) ? QStringLiteral("d/M/yyyy") : QStringLiteral("M/d/yyyy");
    // With a day-first pattern "5/3/2024" gives the key 2024-03-05, with a month-first one
    // 2024-05-03. Text that is no date is compared as typed.
    const QDate d = QDate::fromString(fecha.trimmed(), patron);
    return d.isValid() ? d.toString(Qt::ISODate) : fecha.trimmed();
}

// The first member is the customer's column, which Codigo_inexistente() returns to name the
// failing field; the last is the column searched in the catalogue.
struct Catalogo {
    QString columna, caption, tabla, columnaTabla;
};

// The catalogues a customer's codes name.
const QList<Catalogo>& Catalogos()
{
    // The order decides which code is reported when several are wrong: class, currency, price
    // level, then payment condition.
    static const QList<Catalogo> lista = {
        {QStringLiteral("CODIGO_CLASE"), QStringLiteral("Clase de cliente"), QStringLiteral("GN_CLASE_CLIENTE"),
         QStringLiteral("CODIGO_CLASE")},
        {QStringLiteral("CODIGO_MONEDA"), QStringLiteral("Moneda"), QStringLiteral("GN_MONEDA"),
         QStringLiteral("CODIGO_MONEDA")},
        {QStringLiteral("CODIGO_NIVEL_PRECIO"), QStringLiteral("Nivel de precio"), QStringLiteral("GN_NIVEL_PRECIO"),
         QStringLiteral("CODIGO_NIVEL_PRECIO")},
        {QStringLiteral("CODIGO_CONDICION"), QStringLiteral("Condición de pago"), QStringLiteral("GN_CONDICION_PAGO"),
         QStringLiteral("CODIGO_CONDICION")},
    };
    return lista;
}

// "Update ... ; when no row: Insert": one statement, so that a key held by another row is the
// insert's duplicate-key error and never a silent move.
// `alInsertar`: columns written only when the row is inserted.
void Actualiza_o_inserta(Sentencia_ligada& s, const QString& tabla, const ParametrosABC& columnas, const ParametrosABC& clave,
                         const ParametrosABC& alInsertar = {})
{
    // Each value is bound once; the update (which gives the placeholders their types) and the
    // insert use the same placeholder.
    QStringList sets, condicion, nombres, valores;
    // Key columns go to the condition and the insert but not to the Set list, so an update never
    // changes a row's key.
    for (const auto& [columna, valor] : clave) {
        const QString marca = s.valor(valor);
        condicion << columna + QStringLiteral(" = ") + marca;
        nombres << columna;
        valores << marca;
    }
    for (const auto& [columna, valor] : columnas) {
        const QString marca = s.valor(valor);
        sets << columna + QStringLiteral(" = ") + marca;
        nombres << columna;
        valores << marca;
    }
    // These values appear in the insert only, so a row that already exists keeps what it has in
    // these columns.
    for (const auto& [columna, valor] : alInsertar) {
        nombres << columna;
        valores << s.valor(valor);
    }
    // For a key K and a column V the text is: With Actualizada As (Update T Set V = v Where K = k
    // Returning 1) Insert Into T (K, V) Select k, v Where Not Exists (Select 1 From Actualizada).
    // Returning gives a row for each one updated, so the insert runs only when the update found
    // none. columnas needs at least one entry, or Set would have nothing after it.
    s.agrega(QStringLiteral("With Actualizada As ("));
    s.agrega(QStringLiteral("  Update ") + tabla);
    s.agrega(QStringLiteral("     Set ") + sets.join(QStringLiteral(", ")));
    s.agrega(QStringLiteral("   Where ") + condicion.join(QStringLiteral(" And ")));
    s.agrega(QStringLiteral("  Returning 1 )"));
    s.agrega(QStringLiteral("Insert Into ") + tabla + QStringLiteral(" (") + nombres.join(QStringLiteral(", ")) + QStringLiteral(")"));
    s.agrega(QStringLiteral("Select ") + valores.join(QStringLiteral(", ")));
    s.agrega(QStringLiteral(" Where Not Exists (Select 1 From Actualizada)"));
}

} // namespace

// Every cell of a device is required. Codes are compared across both kinds, because the kind is
// not part of the key Graba_dispositivos_en_curso() writes by: a card and a fingerprint with one
// code would be the same row.
FalloCliente Revisa_dispositivos(const QList<Dispositivo>& lista)
{
    QHash<QString, int> codigos;
    for (const Dispositivo& x : lista) {
        // Type B has three cells and the others five. The order must match Caption_dispositivo(),
        // as c picks both the cell and its caption; this is also why the code is column 1 in one
        // case and 3 in the other.
        const bool tarjeta = x.tipo == QLatin1String("B");
        const QStringList celdas = tarjeta ? QStringList{x.codigo, x.porcentaje, x.estado}
                                           : QStringList{x.mano, x.dedo, x.codigo, x.porcentaje, x.estado};
        for (int c = 1; c <= celdas.size(); ++c)
            if (celdas.at(c - 1).trimmed().isEmpty())
                return Falla(GridCliente::Dispositivos, x.fila, c, Mensaje_requerido(Caption_dispositivo(x.tipo, c)));
        const int columnaCodigo = tarjeta ? 1 : 3;
        if (codigos.contains(x.codigo.trimmed()))
            return Falla(GridCliente::Dispositivos, x.fila, columnaCodigo,
                         Mensaje_repetido(Caption_dispositivo(x.tipo, columnaCodigo), x.codigo.trimmed()));
        codigos.insert(x.codigo.trimmed(), x.fila);
    }
    return {};
}

namespace {
// Opens no transaction: the first row that fails ends the loop, and the rows already written stay
// until the caller rolls back.
FalloCliente Graba_dispositivos_en_curso(const QString& empresa, const QString& cliente, const QList<Dispositivo>& lista)
{
    for (const Dispositivo& d : lista) {
        const bool huella = d.tipo != QLatin1String("B");
        // Hand and finger belong to the updated columns for a fingerprint. For type B they are
        // nulls given to the insert only, so updating an existing row leaves its hand and finger
        // as they are.
        ParametrosABC columnas{{QStringLiteral("ESTADO_DESCUENTO"), Val(d.estado.trimmed())},
                               {QStringLiteral("DESCUENTO_CLIENTE"), Numero_valor(d.porcentaje.trimmed())}};
        // The kind is written only when the device is inserted.
        ParametrosABC alInsertar{{QStringLiteral("TIPO_DISPOSITIVO"), Val(d.tipo)}};
        (huella ? columnas : alInsertar) << qMakePair(QStringLiteral("MANO_HUELLA"), huella ? Val(d.mano.trimmed()) : QVariant())
                                         << qMakePair(QStringLiteral("DEDO_HUELLA"), huella ? Val(d.dedo.trimmed()) : QVariant());
        Sentencia_ligada s;
        Actualiza_o_inserta(s, QStringLiteral("GN_CLIENTE_DESCUENTO"), columnas,
                            {{QStringLiteral("CODIGO_EMPRESA"), Val(empresa)}, {QStringLiteral("CODIGO_CLIENTE"), Numero_valor(cliente.trimmed())},
                             {QStringLiteral("CODIGO_DESCUENTO"), Val(d.codigo.trimmed())}},
                            alInsertar);
        if (!s.ejecuta()) {
            FalloCliente f;
            f.grid = GridCliente::Dispositivos;
            f.fila = d.fila;
            f.columna = 1;
            return f;
        }
    }
    return {};
}

// For a statement that failed on a whole row: the cell at fault is not known, so it points at the
// first column.
FalloCliente Fallo_en(GridCliente grid, int fila)
{
    FalloCliente f;
    f.grid = grid;
    f.fila = fila;
    f.columna = 1;
    return f;
}

// The failure belongs to no grid and names no field, so there is no place on the form to go to.
FalloCliente Fallo_general()
{
    FalloCliente f;
    f.grid = GridCliente::Campo;
    return f;
}

// The same list serves adding, modifying and deleting; Ejecuta_ABC() receives the mode apart.
// Codes and amounts are trimmed here, while names and addresses go as typed.
ParametrosABC Parametros_cliente(const Cliente& c)
{
    return {
        {QStringLiteral("CODIGO_EMPRESA"), Val(c.empresa)},
        {QStringLiteral("CODIGO_CLIENTE"), Numero_valor(c.codigo.trimmed())},
        {QStringLiteral("NOMBRE_CLIENTE"), Val(c.nombre)},
        {QStringLiteral("NOMBRE_CORTO_CLIENTE"), Val(c.nombreCorto)},
        {QStringLiteral("TELEFONO_CLIENTE"), Val(c.telefono)},
        {QStringLiteral("FAX_CLIENTE"), Val(c.fax)},
        {QStringLiteral("DIRECCION_CLIENTE"), Val(c.direccion)},
        {QStringLiteral("EMAIL_CLIENTE"), Val(c.email)},
        {QStringLiteral("WEBSITE_CLIENTE"), Val(c.website)},
        {QStringLiteral("FECHA_INICIO_RELACION"), Val_fecha(c.inicioRelacion)},
        {QStringLiteral("LIMITE_CREDITO_CLIENTE"), Numero_valor(c.limiteCredito.trimmed())},
        {QStringLiteral("EXENTO_IVA"), Val(c.exento)},
        {QStringLiteral("IVA_EN_PRECIO"), Val(c.ivaEnPrecio)},
        {QStringLiteral("UBICACION_CLIENTE"), Val(c.ubicacion)},
        {QStringLiteral("TIPO_CLIENTE"), Val(c.tipo)},
        {QStringLiteral("DESCUENTO_CLIENTE"), Numero_valor(c.descuento.trimmed())},
        {QStringLiteral("CODIGO_CLASE"), Val(c.clase.trimmed())},
        {QStringLiteral("CODIGO_MONEDA"), Val(c.moneda.trimmed())},
        {QStringLiteral("CODIGO_NIVEL_PRECIO"), Val(c.nivelPrecio.trimmed())},
        {QStringLiteral("CODIGO_CONDICION"), Val(c.condicion.trimmed())},
        {QStringLiteral("PAGA_EN_CHEQUES"), Val(c.pagaCheques)},
        {QStringLiteral("ESTADO_CLIENTE"), Val(c.estado)},
    };
}

// Every child table, in the order a deleted customer loses its rows.
const QStringList& Tablas_hijas()
{
    // A new table holding customer rows has to be listed here too, or its rows would stay behind
    // when the customer is deleted. Each one needs the columns CODIGO_EMPRESA and CODIGO_CLIENTE,
    // because Condicion_cliente() filters by them.
    static const QStringList tablas = {
        QStringLiteral("GN_CLIENTE_OBS"),      QStringLiteral("GN_CLIENTE_NIT"),     QStringLiteral("GN_CLIENTE_DIA_PAGO"),
        QStringLiteral("GN_CLIENTE_VENDEDOR"), QStringLiteral("GN_CLIENTE_FECHA"),   QStringLiteral("GN_CLIENTE_PERSONA"),
        QStringLiteral("GN_CLIENTE_EMPRESA"),  QStringLiteral("GN_CLIENTE_DESCUENTO"),
    };
    return tablas;
}

// Tax numbers, payment days, sellers, special dates and devices are only inserted or updated: a
// row missing from the lists stays stored, so its deletion has to be done apart, as
// Elimina_fila_cliente() does. The remark and the contacts are the exceptions, since this method
// also deletes them. It stops at the first failure and leaves the rollback to the caller.
FalloCliente Graba_hijos(const DatosCliente& d, bool esPersona)
{
    const QString& e = d.cliente.empresa;
    const QVariant cli = Numero_valor(d.cliente.codigo.trimmed());
    const QVariant emp = Val(e);
    const QString EMPRESA = QStringLiteral("CODIGO_EMPRESA"), CLIENTE = QStringLiteral("CODIGO_CLIENTE");
    // Inserted, or the non-key columns updated when the row's key exists.
    const auto graba = [&](const QString& tabla, const QStringList& llaves, const ParametrosABC& columnas) {
        // Company and customer are put before both the key and the columns, so callers give only
        // the rest. An empty llaves means one row per customer, as for the remark and the personal
        // data.
        Sentencia_ligada s;
        return s.agrega_upsert(tabla, QStringList{EMPRESA, CLIENTE} + llaves, ParametrosABC{{EMPRESA, emp}, {CLIENTE, cli}} + columnas)
            && s.ejecuta();
    };

    for (const NitCliente& n : d.nits)
        if (!graba(QStringLiteral("GN_CLIENTE_NIT"), {QStringLiteral("NIT_CLIENTE")},
                   {{QStringLiteral("NIT_CLIENTE"), Val(n.nit.trimmed())}, {QStringLiteral("NOMBRE_FACTURA"), Val(n.nombre)},
                    {QStringLiteral("DIRECCION_FACTURA"), Val(n.direccion)}}))
            return Fallo_en(GridCliente::Nits, n.fila);
    for (const DiaPago& p : d.dias)
        if (!graba(QStringLiteral("GN_CLIENTE_DIA_PAGO"), {QStringLiteral("DIA_DE_PAGO")},
                   {{QStringLiteral("DIA_DE_PAGO"), Numero_valor(p.dia.trimmed())}, {QStringLiteral("HORA_INICIO"), Val(p.inicio.trimmed())},
                    {QStringLiteral("HORA_FINAL"), Val(p.final.trimmed())}}))
            return Fallo_en(GridCliente::Dias, p.fila);
    for (const VendedorCliente& v : d.vendedores)
        if (!graba(QStringLiteral("GN_CLIENTE_VENDEDOR"), {QStringLiteral("CODIGO_VENDEDOR")},
                   {{QStringLiteral("CODIGO_VENDEDOR"), Val(v.vendedor.trimmed())}}))
            return Fallo_en(GridCliente::Vendedores, v.fila);
    // The remark: empty when its plain text is blank; it keeps its apostrophes.
    if (d.observacion.isEmpty()) {
        // An empty remark is kept as no row at all, which Lee_observacion() reads back as an empty
        // string.
        if (!Elimina_de_cliente(QStringLiteral("GN_CLIENTE_OBS"), e, d.cliente.codigo))
            return Fallo_general();
    } else if (!graba(QStringLiteral("GN_CLIENTE_OBS"), {}, {{QStringLiteral("OBSERVACION_CLIENTE"), Texto_valor(d.observacion)}})) {
        return Fallo_general();
    }
    for (const FechaEspecial& f : d.fechas)
        if (!graba(QStringLiteral("GN_CLIENTE_FECHA"), {QStringLiteral("FECHA_ESPECIAL")},
                   {{QStringLiteral("FECHA_ESPECIAL"), Fecha_valor(f.fecha.trimmed())},
                    {QStringLiteral("TIPO_EVENTO"), Val(f.evento.trimmed())}, {QStringLiteral("MOTIVO_ESPECIAL"), Val(f.motivo)}}))
            return Fallo_en(GridCliente::Fechas, f.fila);
    // A person has one row of personal data; any other type has a numbered list of contacts
    // instead.
    if (esPersona) {
        const Persona& p = d.persona;
        if (!graba(QStringLiteral("GN_CLIENTE_PERSONA"), {},
                   {{QStringLiteral("GENERO_PERSONA"), Val(p.genero)}, {QStringLiteral("ESTADO_CIVIL"), Val(p.estadoCivil)},
                    {QStringLiteral("FECHA_NACIMIENTO"), Val_fecha(p.nacimiento)},
                    {QStringLiteral("FECHA_ANIVERSARIO"), Val_fecha(p.aniversario)}, {QStringLiteral("NOMBRE_ESPOSO"), Val(p.esposo)}}))
            return Fallo_general();
    } else {
        // The sequence is counted here and not taken from c.fila: contacts in grid rows 1 and 3
        // are stored as 1 and 2. Existe_contacto() and Elimina_contacto() look a contact up by its
        // row number, so a gap would make them hit the wrong one.
        int secuencia = 0;
        for (const Contacto& c : d.contactos) {
            ++secuencia;
            Sentencia_ligada s;
            Actualiza_o_inserta(s, QStringLiteral("GN_CLIENTE_EMPRESA"),
                                {{QStringLiteral("NOMBRE_CONTACTO"), Val(c.nombre)}, {QStringLiteral("TELEFONO_CONTACTO"), Val(c.telefono)},
                                 {QStringLiteral("FAX_CONTACTO"), Val(c.fax)}, {QStringLiteral("EMAIL_CONTACTO"), Val(c.email.trimmed())},
                                 {QStringLiteral("PUESTO_CONTACTO"), Val(c.puesto)}},
                                {{EMPRESA, emp}, {CLIENTE, cli}, {QStringLiteral("SEC_CONTACTO"), secuencia}});
            if (!s.ejecuta())
                return Fallo_en(GridCliente::Contactos, c.fila);
        }
        // A row blanked since the last reading leaves no stale contact behind the last one written.
        Sentencia_ligada s;
        // With 2 contacts written this deletes from number 3 on; with none, secuencia is still 0
        // and all of them go.
        s.agrega(QStringLiteral("Delete From GN_CLIENTE_EMPRESA"));
        Condicion_cliente(s, e, d.cliente.codigo);
        s.agrega(QStringLiteral("   And SEC_CONTACTO   > ") + QString::number(secuencia));
        if (!s.ejecuta())
            return Fallo_general();
    }
    return Graba_dispositivos_en_curso(e, d.cliente.codigo, d.dispositivos);
}
} // namespace

QString Caption_dispositivo(const QString& tipo, int columna)
{
    // Columns count from 1: column 2 is "%" for type B and "Dedo" for the others. A column outside
    // the list gives an empty caption, because value() checks the range.
    static const QStringList tarjeta = {QStringLiteral("Identificador Tarjeta"), QStringLiteral("%"), QStringLiteral("Estado")};
    static const QStringList huella = {QStringLiteral("Mano"), QStringLiteral("Dedo"), QStringLiteral("Huella"),
                                       QStringLiteral("%"), QStringLiteral("Estado")};
    return (tipo == QLatin1String("B") ? tarjeta : huella).value(columna - 1);
}

// Stops at the first fault, which has then already been shown to the user when it comes from a
// grid. The checks in memory come first and the queries of Codigo_inexistente() last.
FalloCliente Valida_cliente(const DatosCliente& d, bool esPersona)
{
    QList<FilaRevision> filas;
    for (const NitCliente& n : d.nits)
        filas << FilaRevision{n.fila, {n.nit, n.nombre, n.direccion}, n.nit.trimmed()};
    // The tax number is both the required cell and the key; the name and address for the invoice
    // may be blank.
    FalloCliente f = Revisa_grid(GridCliente::Nits, filas,
                                 {QStringLiteral("N.I.T."), QStringLiteral("Nombre Factura"), QStringLiteral("Dirección Factura")},
                                 {1}, 1);
    if (!f.ok())
        return f;
    filas.clear();
    for (const DiaPago& p : d.dias)
        filas << FilaRevision{p.fila, {p.dia, p.inicio, p.final}, p.dia.trimmed()};
    f = Revisa_grid(GridCliente::Dias, filas,
                    {QStringLiteral("Día de pago"), QStringLiteral("Hora inicial"), QStringLiteral("Hora final")}, {1}, 1);
    if (!f.ok())
        return f;
    filas.clear();
    // The key is the normalised date, so one day typed in two ways counts as repeated. Date and
    // event are both required.
    for (const FechaEspecial& x : d.fechas)
        filas << FilaRevision{x.fila, {x.fecha, x.evento, x.motivo}, Clave_fecha(x.fecha)};
    f = Revisa_grid(GridCliente::Fechas, filas, {QStringLiteral("Fecha"), QStringLiteral("Evento"), QStringLiteral("Motivo")},
                    {1, 2}, 1);
    if (!f.ok())
        return f;
    if (!esPersona) {
        filas.clear();
        // Contacts have no key, hence the empty string and the 0 below: two may share a name, and
        // only the name is required.
        for (const Contacto& c : d.contactos)
            filas << FilaRevision{c.fila, {c.nombre, c.telefono, c.fax, c.email, c.puesto}, QString()};
        f = Revisa_grid(GridCliente::Contactos, filas,
                        {QStringLiteral("Nombre"), QStringLiteral("Teléfono"), QStringLiteral("Fax"),
                         QStringLiteral("Dirección electrónica"), QStringLiteral("Puesto")},
                        {1}, 0);
        if (!f.ok())
            return f;
    }
    f = Revisa_dispositivos(d.dispositivos);
    if (!f.ok())
        return f;
    const Cliente& c = d.cliente;
    // Codigo_inexistente() has already told the user about a missing code, so only the field's
    // name is passed on, for the form to go to it.
    const QString campo = Codigo_inexistente(c.empresa, c.clase, c.moneda, c.nivelPrecio, c.condicion);
    if (!campo.isEmpty()) {
        FalloCliente r;
        r.grid = GridCliente::Campo;
        r.campo = campo;
        return r;
    }
    return {};
}

// Neither validates nor opens a transaction: a direct caller has to do both, as Graba_cliente()
// does, or a failure halfway would leave part of the customer written.
FalloCliente Graba_pasos_cliente(const DatosCliente& d, int modo)
{
    FalloCliente f;
    // On deletion the children go before the customer; otherwise the customer is written before
    // its children. Either way no child row stands without its customer between two steps.
    if (modo == MODO_ELIMINAR)
        for (const QString& tabla : Tablas_hijas())
            if (!Elimina_de_cliente(tabla, d.cliente.empresa, d.cliente.codigo))
                return Fallo_general();
    if (!Ejecuta_ABC(QStringLiteral("GN_CLIENTE"), modo, Parametros_cliente(d.cliente)))
        return Fallo_general();
    if (modo != MODO_ELIMINAR)
        f = Graba_hijos(d, d.cliente.tipo.trimmed() == QLatin1String("I"));
    return f;
}

// Validation comes before the transaction, so its messages do not wait for the user with one open.
// A deletion skips it: a customer with an incomplete row can still be deleted.
FalloCliente Graba_cliente(const DatosCliente& d, int modo)
{
    if (modo != MODO_ELIMINAR) {
        const FalloCliente f = Valida_cliente(d, d.cliente.tipo.trimmed() == QLatin1String("I"));
        if (!f.ok())
            return f;
    }
    if (!Inicia_transaccion())
        return Fallo_general();
    FalloCliente f = Graba_pasos_cliente(d, modo);
    // A failed commit is turned into a failure, so the rollback below serves both cases.
    if (f.ok() && !Confirma_transaccion())
        f = Fallo_general();
    if (!f.ok())
        Revierte_transaccion();
    return f;
}

QString Lee_observacion(const QString& empresa, const QString& cliente)
{
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select OBSERVACION_CLIENTE From GN_CLIENTE_OBS"));
    Condicion_cliente(s, empresa, cliente);
    Resultado rs;
    // No remark and a failed read both give an empty string; the caller cannot tell them apart.
    return s.lee(rs) == Lectura::Filas ? rs.texto(1) : QString();
}

QList<NitCliente> Lee_nits(const QString& empresa, const QString& cliente)
{
    QList<NitCliente> lista;
    Sentencia_ligada s;
    // Rtrim drops the trailing blanks of the stored number, so it matches what the save trims and
    // writes.
    s.agrega(QStringLiteral("Select Rtrim(NIT_CLIENTE), NOMBRE_FACTURA, DIRECCION_FACTURA From GN_CLIENTE_NIT"));
    Condicion_cliente(s, empresa, cliente);
    s.agrega(QStringLiteral(" Order By NIT_CLIENTE"));
    Resultado rs;
    // Rows are numbered from the list's size before each one is added, so the first gets 0 + 1 =
    // 1. A failed read gives an empty list, just like no rows; the other list readers work the
    // same way.
    if (s.lee(rs) == Lectura::Filas)
        for (; !rs.eof(); rs.siguiente())
            lista << NitCliente{Valor_campo(rs, 1), Valor_campo(rs, 2), Valor_campo(rs, 3), static_cast<int>(lista.size()) + 1};
    return lista;
}

QList<DiaPago> Lee_dias(const QString& empresa, const QString& cliente)
{
    QList<DiaPago> lista;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select DIA_DE_PAGO, HORA_INICIO, HORA_FINAL From GN_CLIENTE_DIA_PAGO"));
    Condicion_cliente(s, empresa, cliente);
    // The order decides the row numbers, so the same days always fill the grid in the same rows.
    s.agrega(QStringLiteral(" Order By DIA_DE_PAGO"));
    Resultado rs;
    if (s.lee(rs) == Lectura::Filas)
        for (; !rs.eof(); rs.siguiente())
            lista << DiaPago{Valor_campo(rs, 1), Valor_campo(rs, 2), Valor_campo(rs, 3), static_cast<int>(lista.size()) + 1};
    return lista;
}

QList<VendedorCliente> Lee_vendedores(const QString& empresa, const QString& cliente)
{
    QList<VendedorCliente> lista;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select Rtrim(CODIGO_VENDEDOR) From GN_CLIENTE_VENDEDOR"));
    Condicion_cliente(s, empresa, cliente);
    s.agrega(QStringLiteral(" Order By CODIGO_VENDEDOR"));
    Resultado rs;
    if (s.lee(rs) == Lectura::Filas)
        for (; !rs.eof(); rs.siguiente())
            lista << VendedorCliente{Valor_campo(rs, 1), static_cast<int>(lista.size()) + 1};
    return lista;
}

QList<FechaEspecial> Lee_fechas(const QString& empresa, const QString& cliente)
{
    QList<FechaEspecial> lista;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select FECHA_ESPECIAL, TIPO_EVENTO, MOTIVO_ESPECIAL From GN_CLIENTE_FECHA"));
    Condicion_cliente(s, empresa, cliente);
    s.agrega(QStringLiteral(" Order By FECHA_ESPECIAL"));
    Resultado rs;
    // The event is a code and is trimmed for comparing; the reason is free text and stays as
    // stored.
    if (s.lee(rs) == Lectura::Filas)
        for (; !rs.eof(); rs.siguiente())
            lista << FechaEspecial{Valor_campo(rs, 1), Valor_campo(rs, 2).trimmed(), Valor_campo(rs, 3), static_cast<int>(lista.size()) + 1};
    return lista;
}

bool Lee_persona(const QString& empresa, const QString& cliente, Persona& persona)
{
    // Cleared first, so a false leaves an empty person and not the one read before.
    persona = Persona{};
    Sentencia_ligada s;
    // The dates come as year-month-day text, so reading them does not depend on the user's date
    // order. Text that is no date gives an invalid QDate, which Val_fecha() writes back as null.
    s.agrega(QStringLiteral("Select GENERO_PERSONA, ESTADO_CIVIL, to_char(FECHA_NACIMIENTO, 'YYYY-MM-DD'),"
                            " to_char(FECHA_ANIVERSARIO, 'YYYY-MM-DD'), NOMBRE_ESPOSO From GN_CLIENTE_PERSONA"));
    Condicion_cliente(s, empresa, cliente);
    Resultado rs;
    if (s.lee(rs) != Lectura::Filas)
        return false;
    persona.genero = Valor_campo(rs, 1).trimmed();
    persona.estadoCivil = Valor_campo(rs, 2).trimmed();
    persona.nacimiento = QDate::fromString(Valor_campo(rs, 3), Qt::ISODate);
    persona.aniversario = QDate::fromString(Valor_campo(rs, 4), Qt::ISODate);
    persona.esposo = Valor_campo(rs, 5);
    return true;
}

QList<Contacto> Lee_contactos(const QString& empresa, const QString& cliente)
{
    QList<Contacto> lista;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select NOMBRE_CONTACTO, TELEFONO_CONTACTO, FAX_CONTACTO, EMAIL_CONTACTO, PUESTO_CONTACTO"));
    s.agrega(QStringLiteral("  From GN_CLIENTE_EMPRESA"));
    Condicion_cliente(s, empresa, cliente);
    // The sequence sorts the rows but is not returned: fila is counted from 1. The two agree only
    // while the stored numbers have no gaps, which Graba_hijos() and Elimina_contacto() see to.
    s.agrega(QStringLiteral(" Order By SEC_CONTACTO"));
    Resultado rs;
    if (s.lee(rs) == Lectura::Filas)
        for (; !rs.eof(); rs.siguiente())
            lista << Contacto{Valor_campo(rs, 1), Valor_campo(rs, 2), Valor_campo(rs, 3), Valor_campo(rs, 4), Valor_campo(rs, 5),
                              static_cast<int>(lista.size()) + 1};
    return lista;
}

// Reads one kind of device at a time. The kind in each result is the argument itself, not a value
// read, and the fields are filled in the struct's order, which puts the code before hand and
// finger.
QList<Dispositivo> Lee_dispositivos(const QString& empresa, const QString& cliente, const QString& tipo)
{
    QList<Dispositivo> lista;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select Rtrim(CODIGO_DESCUENTO), MANO_HUELLA, DEDO_HUELLA, DESCUENTO_CLIENTE, ESTADO_DESCUENTO"));
    s.agrega(QStringLiteral("  From GN_CLIENTE_DESCUENTO"));
    Condicion_cliente(s, empresa, cliente);
    s.agrega(QStringLiteral("   And TIPO_DISPOSITIVO = ") + s.ligado(tipo));
    s.agrega(QStringLiteral(" Order By CODIGO_DESCUENTO"));
    Resultado rs;
    if (s.lee(rs) == Lectura::Filas)
        for (; !rs.eof(); rs.siguiente())
            lista << Dispositivo{tipo, Valor_campo(rs, 1), Valor_campo(rs, 2).trimmed(), Valor_campo(rs, 3).trimmed(),
                                 Valor_campo(rs, 4), Valor_campo(rs, 5).trimmed(), static_cast<int>(lista.size()) + 1};
    return lista;
}

QStringList Vendedores_activos(const QString& empresa)
{
    QStringList items;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select Rtrim(CODIGO_VENDEDOR), NOMBRE_VENDEDOR From GN_VENDEDOR"));
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA  = ") + s.ligado(empresa));
    s.agrega(QStringLiteral("   And ESTADO_VENDEDOR = 'A'"));
    s.agrega(QStringLiteral(" Order By CODIGO_VENDEDOR"));
    Resultado rs;
    // Each item is the code, a colon and the name: code V1 with name Ana gives "V1: Ana". The
    // shape is the same as in the customer's other drop-down lists.
    if (s.lee(rs) == Lectura::Filas)
        for (; !rs.eof(); rs.siguiente())
            items << Valor_campo(rs, 1) + QStringLiteral(": ") + Valor_campo(rs, 2);
    return items;
}

bool Existe_fila_cliente(const QString& tabla, const QString& empresa, const QString& cliente, const QString& columna,
                         const QString& literal)
{
    // Names cannot be bound as values, so they must pass as identifiers before joining the text.
    // The literal is added exactly as received: the caller has to pass a finished SQL literal,
    // quoted and escaped where its type needs it.
    if (!Es_identificador(tabla) || !Es_identificador(columna))
        return false;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select 1 From ") + tabla);
    Condicion_cliente(s, empresa, cliente);
    s.agrega(QStringLiteral("   And ") + columna + QStringLiteral(" = ") + literal);
    return s.existe();
}

bool Elimina_fila_cliente(const QString& tabla, const QString& empresa, const QString& cliente, const QString& columna,
                          const QString& literal)
{
    // A refused name and a failed statement both return false. No transaction is opened here,
    // which lets Elimina_contacto() use this as one step of its own.
    if (!Es_identificador(tabla) || !Es_identificador(columna))
        return false;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Delete From ") + tabla);
    Condicion_cliente(s, empresa, cliente);
    s.agrega(QStringLiteral("   And ") + columna + QStringLiteral(" = ") + literal);
    return s.ejecuta();
}

bool Existe_contacto(const QString& empresa, const QString& cliente, int secuencia)
{
    return Existe_fila_cliente(QStringLiteral("GN_CLIENTE_EMPRESA"), empresa, cliente, QStringLiteral("SEC_CONTACTO"),
                               QString::number(secuencia));
}

bool Elimina_contacto(const QString& empresa, const QString& cliente, int secuencia)
{
    // Deletion and renumbering form one unit. With contacts 1 to 4, deleting 2 turns 3 and 4 into
    // 2 and 3, the same shift the grid's rows make; if the second step failed alone, rows and
    // stored numbers would no longer match.
    return En_transaccion([&] {
        if (!Elimina_fila_cliente(QStringLiteral("GN_CLIENTE_EMPRESA"), empresa, cliente, QStringLiteral("SEC_CONTACTO"),
                                  QString::number(secuencia)))
            return false;
        Sentencia_ligada s;
        s.agrega(QStringLiteral("Update GN_CLIENTE_EMPRESA"));
        s.agrega(QStringLiteral("   Set SEC_CONTACTO   = SEC_CONTACTO - 1"));
        Condicion_cliente(s, empresa, cliente);
        s.agrega(QStringLiteral("   And SEC_CONTACTO   > ") + QString::number(secuencia));
        return s.ejecuta();
    });
}

bool Tiene_datos_persona(const QString& empresa, const QString& cliente)
{
    // Special dates count as personal data here, along with the personal row;
    // Elimina_datos_persona() deletes the same two tables, and the pair must stay alike.
    return Existe_de_cliente(QStringLiteral("GN_CLIENTE_FECHA"), empresa, cliente)
           || Existe_de_cliente(QStringLiteral("GN_CLIENTE_PERSONA"), empresa, cliente);
}

bool Elimina_datos_persona(const QString& empresa, const QString& cliente)
{
    // Were the second deletion to fail, the rollback brings the special dates back, so the user
    // does not lose half of the data.
    return En_transaccion([&] {
        return Elimina_de_cliente(QStringLiteral("GN_CLIENTE_FECHA"), empresa, cliente)
               && Elimina_de_cliente(QStringLiteral("GN_CLIENTE_PERSONA"), empresa, cliente);
    });
}

bool Tiene_contactos(const QString& empresa, const QString& cliente)
{
    return Existe_de_cliente(QStringLiteral("GN_CLIENTE_EMPRESA"), empresa, cliente);
}

bool Elimina_contactos(const QString& empresa, const QString& cliente)
{
    // A single statement takes effect whole or not at all, so it needs no transaction of its own.
    return Elimina_de_cliente(QStringLiteral("GN_CLIENTE_EMPRESA"), empresa, cliente);
}

// Saves the devices alone, in the same steps as Graba_cliente(): check, open, write, commit, and
// roll back on any failure. The customer row itself is not written here.
FalloCliente Graba_dispositivos(const QString& empresa, const QString& cliente, const QList<Dispositivo>& lista)
{
    const FalloCliente revision = Revisa_dispositivos(lista);
    if (!revision.ok())
        return revision;
    if (!Inicia_transaccion())
        return Fallo_general();
    FalloCliente f = Graba_dispositivos_en_curso(empresa, cliente, lista);
    if (f.ok() && !Confirma_transaccion())
        f = Fallo_general();
    if (!f.ok())
        Revierte_transaccion();
    return f;
}

SugerenciaCodigo Sugiere_codigo(const QString& maximo)
{
    bool ok = false;
    // Read as a 64-bit number so that the limit can be compared without overflow. "41" suggests
    // 42; an empty text, zero, a negative number or something that is no number suggests 1. From
    // 2147483647 on there is no suggestion, and the second member is true to say that the numbers
    // have run out.
    const qlonglong n = maximo.trimmed().toLongLong(&ok);
    if (ok && n >= 2147483647)
        return {QString(), true};
    return {QString::number(ok && n > 0 ? n + 1 : 1), false};
}

QString Maximo_codigo_cliente(const QString& empresa)
{
    Sentencia_ligada s;
    // A company without customers gives 0 instead of null, from which Sugiere_codigo() makes 1.
    s.agrega(QStringLiteral("Select isnull(Max(CODIGO_CLIENTE), 0) From GN_CLIENTE Where CODIGO_EMPRESA = ") + s.ligado(empresa));
    return s.valor_unico();
}

QString Mensaje_codigo_agotado()
{
    return QStringLiteral("Se detectó que ha llegado al máximo correlativo sugerido (2147483647) por lo que debe agregar "
                          "manualmente el código del cliente");
}

QString Descuento_dispositivo(const QString& empresa, const QString& cliente)
{
    // Without a numeric code there is no customer to look for, so the answer is zero and the
    // database is not asked.
    if (cliente.trimmed().isEmpty() || !Es_numero(cliente.trimmed()))
        return QStringLiteral("0.000");
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select Max(DESCUENTO_CLIENTE) From GN_CLIENTE_DESCUENTO"));
    Condicion_cliente(s, empresa, cliente);
    s.agrega(QStringLiteral("   And ESTADO_DESCUENTO = 'A'"));
    // Max over no rows still gives one row, holding null; an empty value is therefore the case of
    // no active device and is formatted as zero.
    const QString valor = s.valor_unico().trimmed();
    return Formato_numero(valor.isEmpty() ? QStringLiteral("0") : valor, QStringLiteral("##0.000"));
}

CifrasDescuento Cifras_descuento(const QString& general, const QString& dispositivo)
{
    // Commas are taken out as digit grouping, so "1,250.5" becomes 1250.5; what is still no number
    // counts as 0.
    const QString g = Es_numero(general.trimmed().remove(QLatin1Char(','))) ? general.trimmed().remove(QLatin1Char(','))
                                                                         : QStringLiteral("0");
    const QString d = Es_numero(dispositivo.trimmed()) ? dispositivo.trimmed() : QStringLiteral("0");
    CifrasDescuento c;
    c.dispositivo = Formato_numero(d, QStringLiteral("##0.000"));
    // The largest discount is the sum of both: 5 for the device and 2.5 in general give 7.500. The
    // sum is made by Suma_decimal() on the texts, without passing through a double here.
    c.maximo = Formato_numero(Suma_decimal(d, g), QStringLiteral("##0.000"));
    return c;
}

QUrl Url_pagina(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    static const QRegularExpression esquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    QUrl url(esquema.match(t).hasMatch() ? t : QStringLiteral("http://") + t, QUrl::StrictMode);
    const QString s = url.scheme().toLower();
    // Only http and https with a host get through, so a "file:" or "mailto:" text typed as a web
    // page is refused. The empty QUrl returned is not valid, which is what Abre_pagina() tests.
    if (!url.isValid() || (s != QLatin1String("http") && s != QLatin1String("https")) || url.host().isEmpty())
        return {};
    return url;
}

QUrl Url_correo(const QStringList& direcciones)
{
    QStringList partes;
    for (const QString& d : direcciones)
        if (!d.trimmed().isEmpty())
            partes << QString::fromLatin1(QUrl::toPercentEncoding(d.trimmed(), "@+"));
    if (partes.isEmpty())
        return {};
    return QUrl(QStringLiteral("mailto:") + partes.join(QLatin1Char(',')), QUrl::StrictMode);
}

QString Mensaje_pagina_invalida()
{
    return QStringLiteral("Debe ingresar una dirección de internet, Ej. http://www.tiendaslaesperanza.com.gt");
}

QString Mensaje_correo_vacio()
{
    return QStringLiteral("Debe ingresar un buzón de correo electrónico, Ej. ventas@tiendaslaesperanza.com.gt");
}

CorreosMarcados Correos_marcados(const QList<QPair<QString, QString>>& marcados)
{
    CorreosMarcados r;
    for (const auto& [nombre, correo] : marcados) {
        // Customers without an address are kept by name, so Correo_marcados() can list who is left
        // out.
        if (correo.trimmed().isEmpty())
            r.sinDireccion << nombre;
        else
            r.direcciones << correo.trimmed();
    }
    return r;
}

OmisionCliente& Omision_Cliente()
{
    // One copy for the whole program, created at the first call and returned by reference: a
    // change made through it is seen by every other user. It holds blank defaults until
    // Carga_Omision_Cliente() runs.
    static OmisionCliente omision;
    return omision;
}

bool Lee_omision_cliente(const QString& empresa, OmisionCliente& o)
{
    // Cleared before reading, so on false, be it no row or a failed read, the caller holds blank
    // defaults and not another company's.
    o = OmisionCliente{};
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select LIMITE_CREDITO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE,"));
    s.agrega(QStringLiteral("       DESCUENTO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, CODIGO_CONDICION,"));
    s.agrega(QStringLiteral("       PAGA_EN_CHEQUES, GENERO_PERSONA, ESTADO_CIVIL"));
    s.agrega(QStringLiteral("  From GN_CLIENTE_OMISION"));
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA = ") + s.ligado(empresa));
    Resultado rs;
    if (s.lee(rs) != Lectura::Filas)
        return false;
    // Amounts as plain numbers: the form formats them itself.
    o.LIMITE_CREDITO_CLIENTE = rs.esNulo(1) ? QString() : Redondea_decimal(rs.texto(1), 2);
    o.EXENTO_IVA = Valor_campo(rs, 2).trimmed();
    o.IVA_EN_PRECIO = Valor_campo(rs, 3).trimmed();
    o.UBICACION_CLIENTE = Valor_campo(rs, 4).trimmed();
    o.TIPO_CLIENTE = Valor_campo(rs, 5).trimmed();
    // The discount keeps three decimals and the credit limit two. A null stays an empty string,
    // which keeps "no default" apart from a default of zero.
    o.DESCUENTO_CLIENTE = rs.esNulo(6) ? QString() : Redondea_decimal(rs.texto(6), 3);
    o.CODIGO_CLASE = Valor_campo(rs, 7).trimmed();
    o.CODIGO_MONEDA = Valor_campo(rs, 8).trimmed();
    o.CODIGO_NIVEL_PRECIO = Valor_campo(rs, 9).trimmed();
    o.CODIGO_CONDICION = Valor_campo(rs, 10).trimmed();
    o.PAGA_EN_CHEQUES = Valor_campo(rs, 11).trimmed();
    o.GENERO_PERSONA = Valor_campo(rs, 12).trimmed();
    o.ESTADO_CIVIL = Valor_campo(rs, 13).trimmed();
    return true;
}

void Carga_Omision_Cliente()
{
    // Takes the company current at this moment, so it has to be called again after a change of
    // company. The result is not looked at: a company without a row leaves the shared defaults
    // blank.
    Lee_omision_cliente(servicios().ID_EMPRESA(), Omision_Cliente());
}

bool Graba_omision_cliente(const QString& empresa, const OmisionCliente& o)
{
    // The user has already been told which code does not exist when this returns false. Blank
    // codes pass, so a company can leave any of the four without a default.
    if (!Codigo_inexistente(empresa, o.CODIGO_CLASE, o.CODIGO_MONEDA, o.CODIGO_NIVEL_PRECIO, o.CODIGO_CONDICION).isEmpty())
        return false;
    Sentencia_ligada s;
    // The company alone is the key, so each one has a single row of defaults, updated by later
    // saves.
    return s.agrega_upsert(QStringLiteral("GN_CLIENTE_OMISION"), {QStringLiteral("CODIGO_EMPRESA")},
                         {{QStringLiteral("CODIGO_EMPRESA"), Val(empresa)},
                          {QStringLiteral("LIMITE_CREDITO_CLIENTE"), Numero_valor(o.LIMITE_CREDITO_CLIENTE.trimmed())},
                          {QStringLiteral("EXENTO_IVA"), Val(o.EXENTO_IVA)},
                          {QStringLiteral("IVA_EN_PRECIO"), Val(o.IVA_EN_PRECIO)},
                          {QStringLiteral("PAGA_EN_CHEQUES"), Val(o.PAGA_EN_CHEQUES)},
                          {QStringLiteral("UBICACION_CLIENTE"), Val(o.UBICACION_CLIENTE)},
                          {QStringLiteral("DESCUENTO_CLIENTE"), Numero_valor(o.DESCUENTO_CLIENTE.trimmed())},
                          {QStringLiteral("CODIGO_CLASE"), Val(o.CODIGO_CLASE.trimmed())},
                          {QStringLiteral("CODIGO_MONEDA"), Val(o.CODIGO_MONEDA.trimmed())},
                          {QStringLiteral("CODIGO_NIVEL_PRECIO"), Val(o.CODIGO_NIVEL_PRECIO.trimmed())},
                          {QStringLiteral("CODIGO_CONDICION"), Val(o.CODIGO_CONDICION.trimmed())},
                          {QStringLiteral("TIPO_CLIENTE"), Val(o.TIPO_CLIENTE)},
                          {QStringLiteral("GENERO_PERSONA"), Val(o.GENERO_PERSONA)},
                          {QStringLiteral("ESTADO_CIVIL"), Val(o.ESTADO_CIVIL)}})
        && s.ejecuta();
}

QString Codigo_inexistente(const QString& empresa, const QString& clase, const QString& moneda, const QString& nivelPrecio,
                           const QString& condicion)
{
    // The keys must equal Catalogo::columna. A catalogue added to Catalogos() but not here would
    // look up an empty code and be skipped without a word.
    const QHash<QString, QString> codigos = {
        {QStringLiteral("CODIGO_CLASE"), clase.trimmed()},
        {QStringLiteral("CODIGO_MONEDA"), moneda.trimmed()},
        {QStringLiteral("CODIGO_NIVEL_PRECIO"), nivelPrecio.trimmed()},
        {QStringLiteral("CODIGO_CONDICION"), condicion.trimmed()},
    };
    for (const Catalogo& c : Catalogos()) {
        const QString codigo = codigos.value(c.columna);
        // A blank code is not looked for: whether it may be blank is for the caller to decide, as
        // with the optional price level.
        if (codigo.isEmpty())
            continue;
        Sentencia_ligada s;
        s.agrega(QStringLiteral("Select 1 From ") + c.tabla + QStringLiteral(" Where CODIGO_EMPRESA = ") + s.ligado(empresa)
                 + QStringLiteral(" And ") + c.columnaTabla + QStringLiteral(" = ") + s.ligado(codigo));
        Resultado rs;
        const Lectura lectura = s.lee(rs);
        // Three outcomes: a row found goes on to the next code, no row shows the message, and a
        // failed read returns the column without claiming that the code does not exist. An empty
        // result at the end means every given code was found.
        if (lectura == Lectura::Filas)
            continue;
        if (lectura == Lectura::SinFilas)
            Mensaje_error(QStringLiteral("No existe ") + c.caption + QStringLiteral(": ") + codigo);
        return c.columna;
    }
    return QString();
}

void Abre_pagina(const QString& texto)
{
    const QUrl url = Url_pagina(texto);
    if (!url.isValid())
        Mensaje_error(Mensaje_pagina_invalida());
    else
        interaccion().abreDocumento(url.toString(QUrl::FullyEncoded));
}

void Abre_correo(const QStringList& direcciones, const QString& sinDireccion)
{
    // Looks only at whether the list is empty, so callers take blank addresses out first, as
    // Correos_marcados() does. They also word the message, which differs with where the addresses
    // came from.
    if (direcciones.isEmpty())
        Mensaje_error(sinDireccion);
    else
        interaccion().abreDocumento(Url_correo(direcciones).toString(QUrl::FullyEncoded));
}

bool Cambia_tipo_cliente(const QString& empresa, const QString& cliente, const QString& nuevo)
{
    // True means that the change may go on. With nothing stored there is no question; otherwise it
    // takes a Yes and then a deletion that works, and a No or a failed deletion gives false. The
    // data is deleted here at once, before the customer is saved with its new type.
    if (nuevo != QLatin1String("I"))
        return !Tiene_datos_persona(empresa, cliente)
            || (Mensaje_confirmacion(QStringLiteral(
                    "Se detectó que el tipo de cliente era PERSONA INDIVIDUAL y actualmente posee información relacionada, "
                    "al cambiar el tipo perderá toda la información relacionada!! Está seguro de realizar el cambio??"))
                    == RESPUESTA_SI
                && Elimina_datos_persona(empresa, cliente));
    return !Tiene_contactos(empresa, cliente)
        || (Mensaje_confirmacion(QStringLiteral(
                "Se detectó que el tipo de cliente era EMPRESA y actualmente posee información de contactos, al realizar "
                "el cambio perderá todos los contactos registrados!! Está seguro de realizar el cambio??"))
                == RESPUESTA_SI
            && Elimina_contactos(empresa, cliente));
}

QList<QPair<QString, QString>> Valores_omision(const OmisionCliente& o)
{
    // Pairs each default with its column's name, so a caller can find the matching field by name.
    // The company is not among them. A new default has to be added here as well as in
    // Lee_omision_cliente() and Graba_omision_cliente().
    const QList<QPair<const char*, QString>> valores = {
        {"LIMITE_CREDITO_CLIENTE", o.LIMITE_CREDITO_CLIENTE}, {"DESCUENTO_CLIENTE", o.DESCUENTO_CLIENTE},
        {"EXENTO_IVA", o.EXENTO_IVA}, {"IVA_EN_PRECIO", o.IVA_EN_PRECIO}, {"UBICACION_CLIENTE", o.UBICACION_CLIENTE},
        {"TIPO_CLIENTE", o.TIPO_CLIENTE}, {"PAGA_EN_CHEQUES", o.PAGA_EN_CHEQUES}, {"GENERO_PERSONA", o.GENERO_PERSONA},
        {"ESTADO_CIVIL", o.ESTADO_CIVIL}, {"CODIGO_CLASE", o.CODIGO_CLASE}, {"CODIGO_MONEDA", o.CODIGO_MONEDA},
        {"CODIGO_NIVEL_PRECIO", o.CODIGO_NIVEL_PRECIO}, {"CODIGO_CONDICION", o.CODIGO_CONDICION}};
    QList<QPair<QString, QString>> lista;
    for (const auto& [columna, valor] : valores)
        lista << qMakePair(QLatin1String(columna), valor);
    return lista;
}

void Correo_marcados(const QList<QPair<QString, QString>>& marcados)
{
    // Nothing marked ends here, before the user is asked to confirm a mail with no customers.
    if (marcados.isEmpty()) {
        Mensaje_error(QStringLiteral("Debe marcar (en el cuadro del lado izquierdo de cada cliente) aquellos clientes que "
                                     "desea incluir en el correo electrónico"));
        return;
    }
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de asociar todos los clientes marcados a un correo electrónico?"))
        != RESPUESTA_SI)
        return;
    const CorreosMarcados r = Correos_marcados(marcados);
    // A warning only: the mail goes on with the remaining customers. If none of them has an
    // address, the user sees this list first and then the error from Abre_correo().
    if (!r.sinDireccion.isEmpty())
        Mensaje_aviso(QStringLiteral("Los clientes que ha seleccionado y que se listan a continuación no seran incluidos en "
                                     "el correo electrónico porque NO POSEEN dirección electrónica:\n")
                      + r.sinDireccion.join(QLatin1Char('\n')));
    Abre_correo(r.direcciones, QStringLiteral("No se encontró ninguna dirección electrónica en los clientes que ha "
                                              "seleccionado, no podrá enviar el correo electrónico."));
}
