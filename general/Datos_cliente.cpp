#include "Datos_cliente.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextDocument>

#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"

namespace {
// Codes, names and reasons are never dates, whatever slashes they hold: only date fields take
// the date flag.
QString Lit(const QString& texto)
{
    return Texto_SQL(texto);
}

QString Lit_fecha(const QDate& fecha)
{
    return fecha.isValid() ? Texto_SQL(fecha.toString(Qt::ISODate)) : QStringLiteral("Null");
}

QString Lit_fecha_grid(const QString& fecha)
{
    return Texto_SQL(fecha.trimmed(), false, true);
}

void Condicion(const QString& empresa, const QString& cliente)
{
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Lit(empresa));
    Agrega_SQL(QStringLiteral("   And CODIGO_CLIENTE = ") + Numero_SQL(cliente.trimmed()));
}

bool Elimina_de_cliente(const QString& tabla, const QString& empresa, const QString& cliente)
{
    Agrega_SQL(QStringLiteral("Delete From ") + tabla);
    Condicion(empresa, cliente);
    return Ejecuta_SQL();
}

bool Existe_de_cliente(const QString& tabla, const QString& empresa, const QString& cliente)
{
    Agrega_SQL(QStringLiteral("Select 1 From ") + tabla);
    Condicion(empresa, cliente);
    return Existe_registro(QString());
}

// A statement (or several) that must take effect together, at once.
template <typename F>
bool En_transaccion(F&& pasos)
{
    if (!Inicia_transaccion())
        return false;
    if (pasos() && Confirma_transaccion())
        return true;
    Revierte_transaccion();
    return false;
}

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
    int fila;
    QStringList celdas;
    QString clave;   // how repeated keys are compared
};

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
    const QDate d = QDate::fromString(fecha.trimmed(), patron);
    return d.isValid() ? d.toString(Qt::ISODate) : fecha.trimmed();
}

struct Catalogo {
    QString columna, caption, tabla, columnaTabla;
};

// The catalogues a customer's codes name.
const QList<Catalogo>& Catalogos()
{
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
void Actualiza_o_inserta(const QString& tabla, const QStringList& columnasSet, const QStringList& valoresSet,
                         const QStringList& columnasClave, const QStringList& valoresClave)
{
    Agrega_SQL(QStringLiteral("With Actualizada As ("));
    Agrega_SQL(QStringLiteral("  Update ") + tabla);
    QStringList sets;
    for (int i = 0; i < columnasSet.size(); ++i)
        sets << columnasSet.at(i) + QStringLiteral(" = ") + valoresSet.at(i);
    Agrega_SQL(QStringLiteral("     Set ") + sets.join(QStringLiteral(", ")));
    QStringList condicion;
    for (int i = 0; i < columnasClave.size(); ++i)
        condicion << columnasClave.at(i) + QStringLiteral(" = ") + valoresClave.at(i);
    Agrega_SQL(QStringLiteral("   Where ") + condicion.join(QStringLiteral(" And ")));
    Agrega_SQL(QStringLiteral("  Returning 1 )"));
    Agrega_SQL(QStringLiteral("Insert Into ") + tabla + QStringLiteral(" (") + (columnasClave + columnasSet).join(QStringLiteral(", "))
               + QStringLiteral(")"));
    Agrega_SQL(QStringLiteral("Select ") + (valoresClave + valoresSet).join(QStringLiteral(", ")));
    Agrega_SQL(QStringLiteral(" Where Not Exists (Select 1 From Actualizada)"));
}

} // namespace

FalloCliente Revisa_dispositivos(const QList<Dispositivo>& lista)
{
    QHash<QString, int> codigos;
    for (const Dispositivo& x : lista) {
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
FalloCliente Graba_dispositivos_en_curso(const QString& empresa, const QString& cliente, const QList<Dispositivo>& lista)
{
    for (const Dispositivo& d : lista) {
        const bool huella = d.tipo != QLatin1String("B");
        QStringList columnas{QStringLiteral("ESTADO_DESCUENTO"), QStringLiteral("DESCUENTO_CLIENTE")};
        QStringList valores{Lit(d.estado.trimmed()), Numero_SQL(d.porcentaje.trimmed())};
        if (huella) {
            columnas << QStringLiteral("MANO_HUELLA") << QStringLiteral("DEDO_HUELLA");
            valores << Lit(d.mano.trimmed()) << Lit(d.dedo.trimmed());
        }
        // The kind is written only when the device is inserted.
        Agrega_SQL(QStringLiteral("With Actualizada As ("));
        Agrega_SQL(QStringLiteral("  Update GN_CLIENTE_DESCUENTO"));
        QStringList sets;
        for (int i = 0; i < columnas.size(); ++i)
            sets << columnas.at(i) + QStringLiteral(" = ") + valores.at(i);
        Agrega_SQL(QStringLiteral("     Set ") + sets.join(QStringLiteral(", ")));
        Agrega_SQL(QStringLiteral("   Where CODIGO_EMPRESA = ") + Lit(empresa) + QStringLiteral(" And CODIGO_CLIENTE = ")
                   + Numero_SQL(cliente.trimmed()) + QStringLiteral(" And CODIGO_DESCUENTO = ") + Lit(d.codigo.trimmed()));
        Agrega_SQL(QStringLiteral("  Returning 1 )"));
        Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_DESCUENTO (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO,"
                                  " TIPO_DISPOSITIVO, MANO_HUELLA, DEDO_HUELLA, DESCUENTO_CLIENTE, ESTADO_DESCUENTO)"));
        Agrega_SQL(QStringLiteral("Select ") + Lit(empresa) + QStringLiteral(", ") + Numero_SQL(cliente.trimmed())
                   + QStringLiteral(", ") + Lit(d.codigo.trimmed()) + QStringLiteral(", ") + Lit(d.tipo) + QStringLiteral(", ")
                   + (huella ? Lit(d.mano.trimmed()) + QStringLiteral(", ") + Lit(d.dedo.trimmed())
                             : QStringLiteral("Null, Null"))
                   + QStringLiteral(", ") + Numero_SQL(d.porcentaje.trimmed()) + QStringLiteral(", ") + Lit(d.estado.trimmed()));
        Agrega_SQL(QStringLiteral(" Where Not Exists (Select 1 From Actualizada)"));
        if (!Ejecuta_SQL()) {
            FalloCliente f;
            f.grid = GridCliente::Dispositivos;
            f.fila = d.fila;
            f.columna = 1;
            return f;
        }
    }
    return {};
}

FalloCliente Fallo_en(GridCliente grid, int fila)
{
    FalloCliente f;
    f.grid = grid;
    f.fila = fila;
    f.columna = 1;
    return f;
}

FalloCliente Fallo_general()
{
    FalloCliente f;
    f.grid = GridCliente::Campo;
    return f;
}

ParametrosABC Parametros_cliente(const Cliente& c)
{
    return {
        {QStringLiteral("CODIGO_EMPRESA"), Lit(c.empresa)},
        {QStringLiteral("CODIGO_CLIENTE"), Numero_SQL(c.codigo.trimmed())},
        {QStringLiteral("NOMBRE_CLIENTE"), Lit(c.nombre)},
        {QStringLiteral("NOMBRE_CORTO_CLIENTE"), Lit(c.nombreCorto)},
        {QStringLiteral("TELEFONO_CLIENTE"), Lit(c.telefono)},
        {QStringLiteral("FAX_CLIENTE"), Lit(c.fax)},
        {QStringLiteral("DIRECCION_CLIENTE"), Lit(c.direccion)},
        {QStringLiteral("EMAIL_CLIENTE"), Lit(c.email)},
        {QStringLiteral("WEBSITE_CLIENTE"), Lit(c.website)},
        {QStringLiteral("FECHA_INICIO_RELACION"), Lit_fecha(c.inicioRelacion)},
        {QStringLiteral("LIMITE_CREDITO_CLIENTE"), Numero_SQL(c.limiteCredito.trimmed())},
        {QStringLiteral("EXENTO_IVA"), Lit(c.exento)},
        {QStringLiteral("IVA_EN_PRECIO"), Lit(c.ivaEnPrecio)},
        {QStringLiteral("UBICACION_CLIENTE"), Lit(c.ubicacion)},
        {QStringLiteral("TIPO_CLIENTE"), Lit(c.tipo)},
        {QStringLiteral("DESCUENTO_CLIENTE"), Numero_SQL(c.descuento.trimmed())},
        {QStringLiteral("CODIGO_CLASE"), Lit(c.clase.trimmed())},
        {QStringLiteral("CODIGO_MONEDA"), Lit(c.moneda.trimmed())},
        {QStringLiteral("CODIGO_NIVEL_PRECIO"), Lit(c.nivelPrecio.trimmed())},
        {QStringLiteral("CODIGO_CONDICION"), Lit(c.condicion.trimmed())},
        {QStringLiteral("PAGA_EN_CHEQUES"), Lit(c.pagaCheques)},
        {QStringLiteral("ESTADO_CLIENTE"), Lit(c.estado)},
    };
}

// Every child table, in the order a deleted customer loses its rows.
const QStringList& Tablas_hijas()
{
    static const QStringList tablas = {
        QStringLiteral("GN_CLIENTE_OBS"),      QStringLiteral("GN_CLIENTE_NIT"),     QStringLiteral("GN_CLIENTE_DIA_PAGO"),
        QStringLiteral("GN_CLIENTE_VENDEDOR"), QStringLiteral("GN_CLIENTE_FECHA"),   QStringLiteral("GN_CLIENTE_PERSONA"),
        QStringLiteral("GN_CLIENTE_EMPRESA"),  QStringLiteral("GN_CLIENTE_DESCUENTO"),
    };
    return tablas;
}

FalloCliente Graba_hijos(const DatosCliente& d, bool esPersona)
{
    const QString& e = d.cliente.empresa;
    const QString cli = Numero_SQL(d.cliente.codigo.trimmed());
    const QString emp = Lit(e);

    for (const NitCliente& n : d.nits) {
        Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_NIT (CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA)"));
        Agrega_SQL(QStringLiteral("Values (") + emp + QStringLiteral(", ") + cli + QStringLiteral(", ") + Lit(n.nit.trimmed())
                   + QStringLiteral(", ") + Lit(n.nombre) + QStringLiteral(", ") + Lit(n.direccion) + QStringLiteral(")"));
        Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE) Do Update"));
        Agrega_SQL(QStringLiteral("   Set NOMBRE_FACTURA = Excluded.NOMBRE_FACTURA, DIRECCION_FACTURA = Excluded.DIRECCION_FACTURA"));
        if (!Ejecuta_SQL())
            return Fallo_en(GridCliente::Nits, n.fila);
    }
    for (const DiaPago& p : d.dias) {
        Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_DIA_PAGO (CODIGO_EMPRESA, CODIGO_CLIENTE, DIA_DE_PAGO, HORA_INICIO, HORA_FINAL)"));
        Agrega_SQL(QStringLiteral("Values (") + emp + QStringLiteral(", ") + cli + QStringLiteral(", ") + Numero_SQL(p.dia.trimmed())
                   + QStringLiteral(", ") + Lit(p.inicio.trimmed()) + QStringLiteral(", ") + Lit(p.final.trimmed()) + QStringLiteral(")"));
        Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_CLIENTE, DIA_DE_PAGO) Do Update"));
        Agrega_SQL(QStringLiteral("   Set HORA_INICIO = Excluded.HORA_INICIO, HORA_FINAL = Excluded.HORA_FINAL"));
        if (!Ejecuta_SQL())
            return Fallo_en(GridCliente::Dias, p.fila);
    }
    for (const VendedorCliente& v : d.vendedores) {
        Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_VENDEDOR (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_VENDEDOR)"));
        Agrega_SQL(QStringLiteral("Values (") + emp + QStringLiteral(", ") + cli + QStringLiteral(", ") + Lit(v.vendedor.trimmed())
                   + QStringLiteral(")"));
        Agrega_SQL(QStringLiteral("On Conflict Do Nothing"));
        if (!Ejecuta_SQL())
            return Fallo_en(GridCliente::Vendedores, v.fila);
    }
    // The remark: empty when its plain text is blank.
    if (d.observacion.isEmpty()) {
        if (!Elimina_de_cliente(QStringLiteral("GN_CLIENTE_OBS"), e, d.cliente.codigo))
            return Fallo_general();
    } else {
        const QString obs = Texto_SQL_rich(d.observacion);
        Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_OBS (CODIGO_EMPRESA, CODIGO_CLIENTE, OBSERVACION_CLIENTE)"));
        Agrega_SQL(QStringLiteral("Values (") + emp + QStringLiteral(", ") + cli + QStringLiteral(", ") + obs + QStringLiteral(")"));
        Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_CLIENTE) Do Update"));
        Agrega_SQL(QStringLiteral("   Set OBSERVACION_CLIENTE = Excluded.OBSERVACION_CLIENTE"));
        if (!Ejecuta_SQL())
            return Fallo_general();
    }
    for (const FechaEspecial& f : d.fechas) {
        Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_FECHA (CODIGO_EMPRESA, CODIGO_CLIENTE, FECHA_ESPECIAL, TIPO_EVENTO, MOTIVO_ESPECIAL)"));
        Agrega_SQL(QStringLiteral("Values (") + emp + QStringLiteral(", ") + cli + QStringLiteral(", ") + Lit_fecha_grid(f.fecha)
                   + QStringLiteral(", ") + Lit(f.evento.trimmed()) + QStringLiteral(", ") + Lit(f.motivo) + QStringLiteral(")"));
        Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_CLIENTE, FECHA_ESPECIAL) Do Update"));
        Agrega_SQL(QStringLiteral("   Set TIPO_EVENTO = Excluded.TIPO_EVENTO, MOTIVO_ESPECIAL = Excluded.MOTIVO_ESPECIAL"));
        if (!Ejecuta_SQL())
            return Fallo_en(GridCliente::Fechas, f.fila);
    }
    if (esPersona) {
        const Persona& p = d.persona;
        Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_PERSONA (CODIGO_EMPRESA, CODIGO_CLIENTE, GENERO_PERSONA, ESTADO_CIVIL,"
                                  " FECHA_NACIMIENTO, FECHA_ANIVERSARIO, NOMBRE_ESPOSO)"));
        Agrega_SQL(QStringLiteral("Values (") + emp + QStringLiteral(", ") + cli + QStringLiteral(", ") + Lit(p.genero)
                   + QStringLiteral(", ") + Lit(p.estadoCivil) + QStringLiteral(", ") + Lit_fecha(p.nacimiento)
                   + QStringLiteral(", ") + Lit_fecha(p.aniversario) + QStringLiteral(", ") + Lit(p.esposo) + QStringLiteral(")"));
        Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_CLIENTE) Do Update"));
        Agrega_SQL(QStringLiteral("   Set GENERO_PERSONA = Excluded.GENERO_PERSONA, ESTADO_CIVIL = Excluded.ESTADO_CIVIL,"
                                  " FECHA_NACIMIENTO = Excluded.FECHA_NACIMIENTO, FECHA_ANIVERSARIO = Excluded.FECHA_ANIVERSARIO,"
                                  " NOMBRE_ESPOSO = Excluded.NOMBRE_ESPOSO"));
        if (!Ejecuta_SQL())
            return Fallo_general();
    } else {
        int secuencia = 0;
        for (const Contacto& c : d.contactos) {
            ++secuencia;
            Actualiza_o_inserta(QStringLiteral("GN_CLIENTE_EMPRESA"),
                                {QStringLiteral("NOMBRE_CONTACTO"), QStringLiteral("TELEFONO_CONTACTO"), QStringLiteral("FAX_CONTACTO"),
                                 QStringLiteral("EMAIL_CONTACTO"), QStringLiteral("PUESTO_CONTACTO")},
                                {Lit(c.nombre), Lit(c.telefono), Lit(c.fax), Lit(c.email.trimmed()), Lit(c.puesto)},
                                {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("SEC_CONTACTO")},
                                {emp, cli, QString::number(secuencia)});
            if (!Ejecuta_SQL())
                return Fallo_en(GridCliente::Contactos, c.fila);
        }
        // A row blanked since the last reading leaves no stale contact behind the last one written.
        Agrega_SQL(QStringLiteral("Delete From GN_CLIENTE_EMPRESA"));
        Condicion(e, d.cliente.codigo);
        Agrega_SQL(QStringLiteral("   And SEC_CONTACTO   > ") + QString::number(secuencia));
        if (!Ejecuta_SQL())
            return Fallo_general();
    }
    return Graba_dispositivos_en_curso(e, d.cliente.codigo, d.dispositivos);
}
} // namespace

QString Caption_dispositivo(const QString& tipo, int columna)
{
    static const QStringList tarjeta = {QStringLiteral("Identificador Tarjeta"), QStringLiteral("%"), QStringLiteral("Estado")};
    static const QStringList huella = {QStringLiteral("Mano"), QStringLiteral("Dedo"), QStringLiteral("Huella"),
                                       QStringLiteral("%"), QStringLiteral("Estado")};
    return (tipo == QLatin1String("B") ? tarjeta : huella).value(columna - 1);
}

FalloCliente Valida_cliente(const DatosCliente& d, bool esPersona)
{
    QList<FilaRevision> filas;
    for (const NitCliente& n : d.nits)
        filas << FilaRevision{n.fila, {n.nit, n.nombre, n.direccion}, n.nit.trimmed()};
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
    for (const FechaEspecial& x : d.fechas)
        filas << FilaRevision{x.fila, {x.fecha, x.evento, x.motivo}, Clave_fecha(x.fecha)};
    f = Revisa_grid(GridCliente::Fechas, filas, {QStringLiteral("Fecha"), QStringLiteral("Evento"), QStringLiteral("Motivo")},
                    {1, 2}, 1);
    if (!f.ok())
        return f;
    if (!esPersona) {
        filas.clear();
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
    const QString campo = Codigo_inexistente(c.empresa, c.clase, c.moneda, c.nivelPrecio, c.condicion);
    if (!campo.isEmpty()) {
        FalloCliente r;
        r.grid = GridCliente::Campo;
        r.campo = campo;
        return r;
    }
    return {};
}

FalloCliente Graba_pasos_cliente(const DatosCliente& d, int modo)
{
    FalloCliente f;
    if (modo == MODO_ELIMINAR)
        for (const QString& tabla : Tablas_hijas())
            if (!Elimina_de_cliente(tabla, d.cliente.empresa, d.cliente.codigo))
                return Fallo_general();
    const int anterior = sesion().modoActual;
    sesion().modoActual = modo;
    const bool cabecera = Ejecuta_ABC(QStringLiteral("GN_CLIENTE"), Parametros_cliente(d.cliente));
    sesion().modoActual = anterior;
    if (!cabecera)
        return Fallo_general();
    if (modo != MODO_ELIMINAR)
        f = Graba_hijos(d, d.cliente.tipo.trimmed() == QLatin1String("I"));
    return f;
}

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
    if (f.ok() && !Confirma_transaccion())
        f = Fallo_general();
    if (!f.ok())
        Revierte_transaccion();
    return f;
}

QString Lee_observacion(const QString& empresa, const QString& cliente)
{
    Agrega_SQL(QStringLiteral("Select OBSERVACION_CLIENTE From GN_CLIENTE_OBS"));
    Condicion(empresa, cliente);
    return Abre_consulta(QString()) ? sesion().rs.texto(1) : QString();
}

QList<NitCliente> Lee_nits(const QString& empresa, const QString& cliente)
{
    QList<NitCliente> lista;
    Agrega_SQL(QStringLiteral("Select Rtrim(NIT_CLIENTE), NOMBRE_FACTURA, DIRECCION_FACTURA From GN_CLIENTE_NIT"));
    Condicion(empresa, cliente);
    Agrega_SQL(QStringLiteral(" Order By NIT_CLIENTE"));
    if (Abre_consulta(QString()))
        for (Resultado& rs = sesion().rs; !rs.eof(); rs.siguiente())
            lista << NitCliente{Valor_campo(1), Valor_campo(2), Valor_campo(3), static_cast<int>(lista.size()) + 1};
    return lista;
}

QList<DiaPago> Lee_dias(const QString& empresa, const QString& cliente)
{
    QList<DiaPago> lista;
    Agrega_SQL(QStringLiteral("Select DIA_DE_PAGO, HORA_INICIO, HORA_FINAL From GN_CLIENTE_DIA_PAGO"));
    Condicion(empresa, cliente);
    Agrega_SQL(QStringLiteral(" Order By DIA_DE_PAGO"));
    if (Abre_consulta(QString()))
        for (Resultado& rs = sesion().rs; !rs.eof(); rs.siguiente())
            lista << DiaPago{Valor_campo(1), Valor_campo(2), Valor_campo(3), static_cast<int>(lista.size()) + 1};
    return lista;
}

QList<VendedorCliente> Lee_vendedores(const QString& empresa, const QString& cliente)
{
    QList<VendedorCliente> lista;
    Agrega_SQL(QStringLiteral("Select Rtrim(CODIGO_VENDEDOR) From GN_CLIENTE_VENDEDOR"));
    Condicion(empresa, cliente);
    Agrega_SQL(QStringLiteral(" Order By CODIGO_VENDEDOR"));
    if (Abre_consulta(QString()))
        for (Resultado& rs = sesion().rs; !rs.eof(); rs.siguiente())
            lista << VendedorCliente{Valor_campo(1), static_cast<int>(lista.size()) + 1};
    return lista;
}

QList<FechaEspecial> Lee_fechas(const QString& empresa, const QString& cliente)
{
    QList<FechaEspecial> lista;
    Agrega_SQL(QStringLiteral("Select FECHA_ESPECIAL, TIPO_EVENTO, MOTIVO_ESPECIAL From GN_CLIENTE_FECHA"));
    Condicion(empresa, cliente);
    Agrega_SQL(QStringLiteral(" Order By FECHA_ESPECIAL"));
    if (Abre_consulta(QString()))
        for (Resultado& rs = sesion().rs; !rs.eof(); rs.siguiente())
            lista << FechaEspecial{Valor_campo(1), Valor_campo(2).trimmed(), Valor_campo(3), static_cast<int>(lista.size()) + 1};
    return lista;
}

bool Lee_persona(const QString& empresa, const QString& cliente, Persona& persona)
{
    persona = Persona{};
    Agrega_SQL(QStringLiteral("Select GENERO_PERSONA, ESTADO_CIVIL, to_char(FECHA_NACIMIENTO, 'YYYY-MM-DD'),"
                              " to_char(FECHA_ANIVERSARIO, 'YYYY-MM-DD'), NOMBRE_ESPOSO From GN_CLIENTE_PERSONA"));
    Condicion(empresa, cliente);
    if (!Abre_consulta(QString()))
        return false;
    persona.genero = Valor_campo(1).trimmed();
    persona.estadoCivil = Valor_campo(2).trimmed();
    persona.nacimiento = QDate::fromString(Valor_campo(3), Qt::ISODate);
    persona.aniversario = QDate::fromString(Valor_campo(4), Qt::ISODate);
    persona.esposo = Valor_campo(5);
    return true;
}

QList<Contacto> Lee_contactos(const QString& empresa, const QString& cliente)
{
    QList<Contacto> lista;
    Agrega_SQL(QStringLiteral("Select NOMBRE_CONTACTO, TELEFONO_CONTACTO, FAX_CONTACTO, EMAIL_CONTACTO, PUESTO_CONTACTO"));
    Agrega_SQL(QStringLiteral("  From GN_CLIENTE_EMPRESA"));
    Condicion(empresa, cliente);
    Agrega_SQL(QStringLiteral(" Order By SEC_CONTACTO"));
    if (Abre_consulta(QString()))
        for (Resultado& rs = sesion().rs; !rs.eof(); rs.siguiente())
            lista << Contacto{Valor_campo(1), Valor_campo(2), Valor_campo(3), Valor_campo(4), Valor_campo(5),
                              static_cast<int>(lista.size()) + 1};
    return lista;
}

QList<Dispositivo> Lee_dispositivos(const QString& empresa, const QString& cliente, const QString& tipo)
{
    QList<Dispositivo> lista;
    Agrega_SQL(QStringLiteral("Select Rtrim(CODIGO_DESCUENTO), MANO_HUELLA, DEDO_HUELLA, DESCUENTO_CLIENTE, ESTADO_DESCUENTO"));
    Agrega_SQL(QStringLiteral("  From GN_CLIENTE_DESCUENTO"));
    Condicion(empresa, cliente);
    Agrega_SQL(QStringLiteral("   And TIPO_DISPOSITIVO = ") + Lit(tipo));
    Agrega_SQL(QStringLiteral(" Order By CODIGO_DESCUENTO"));
    if (Abre_consulta(QString()))
        for (Resultado& rs = sesion().rs; !rs.eof(); rs.siguiente())
            lista << Dispositivo{tipo, Valor_campo(1), Valor_campo(2).trimmed(), Valor_campo(3).trimmed(),
                                 Valor_campo(4), Valor_campo(5).trimmed(), static_cast<int>(lista.size()) + 1};
    return lista;
}

QStringList Vendedores_activos(const QString& empresa)
{
    QStringList items;
    Agrega_SQL(QStringLiteral("Select Rtrim(CODIGO_VENDEDOR), NOMBRE_VENDEDOR From GN_VENDEDOR"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Lit(empresa));
    Agrega_SQL(QStringLiteral("   And ESTADO_VENDEDOR = 'A'"));
    Agrega_SQL(QStringLiteral(" Order By CODIGO_VENDEDOR"));
    if (Abre_consulta(QString()))
        for (Resultado& rs = sesion().rs; !rs.eof(); rs.siguiente())
            items << Valor_campo(1) + QStringLiteral(": ") + Valor_campo(2);
    return items;
}

bool Existe_fila_cliente(const QString& tabla, const QString& empresa, const QString& cliente, const QString& columna,
                         const QString& literal)
{
    if (!Es_identificador(tabla) || !Es_identificador(columna))
        return false;
    Agrega_SQL(QStringLiteral("Select 1 From ") + tabla);
    Condicion(empresa, cliente);
    Agrega_SQL(QStringLiteral("   And ") + columna + QStringLiteral(" = ") + literal);
    return Existe_registro(QString());
}

bool Elimina_fila_cliente(const QString& tabla, const QString& empresa, const QString& cliente, const QString& columna,
                          const QString& literal)
{
    if (!Es_identificador(tabla) || !Es_identificador(columna))
        return false;
    Agrega_SQL(QStringLiteral("Delete From ") + tabla);
    Condicion(empresa, cliente);
    Agrega_SQL(QStringLiteral("   And ") + columna + QStringLiteral(" = ") + literal);
    return Ejecuta_SQL();
}

bool Existe_contacto(const QString& empresa, const QString& cliente, int secuencia)
{
    return Existe_fila_cliente(QStringLiteral("GN_CLIENTE_EMPRESA"), empresa, cliente, QStringLiteral("SEC_CONTACTO"),
                               QString::number(secuencia));
}

bool Elimina_contacto(const QString& empresa, const QString& cliente, int secuencia)
{
    return En_transaccion([&] {
        if (!Elimina_fila_cliente(QStringLiteral("GN_CLIENTE_EMPRESA"), empresa, cliente, QStringLiteral("SEC_CONTACTO"),
                                  QString::number(secuencia)))
            return false;
        Agrega_SQL(QStringLiteral("Update GN_CLIENTE_EMPRESA"));
        Agrega_SQL(QStringLiteral("   Set SEC_CONTACTO   = SEC_CONTACTO - 1"));
        Condicion(empresa, cliente);
        Agrega_SQL(QStringLiteral("   And SEC_CONTACTO   > ") + QString::number(secuencia));
        return Ejecuta_SQL();
    });
}

bool Tiene_datos_persona(const QString& empresa, const QString& cliente)
{
    return Existe_de_cliente(QStringLiteral("GN_CLIENTE_FECHA"), empresa, cliente)
           || Existe_de_cliente(QStringLiteral("GN_CLIENTE_PERSONA"), empresa, cliente);
}

bool Elimina_datos_persona(const QString& empresa, const QString& cliente)
{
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
    return Elimina_de_cliente(QStringLiteral("GN_CLIENTE_EMPRESA"), empresa, cliente);
}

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
    const qlonglong n = maximo.trimmed().toLongLong(&ok);
    if (ok && n >= 2147483647)
        return {QString(), true};
    return {QString::number(ok && n > 0 ? n + 1 : 1), false};
}

QString Maximo_codigo_cliente(const QString& empresa)
{
    Agrega_SQL(QStringLiteral("Select isnull(Max(CODIGO_CLIENTE), 0) From GN_CLIENTE Where CODIGO_EMPRESA = ") + Lit(empresa));
    return Consulta_valor(QString(), true);
}

QString Mensaje_codigo_agotado()
{
    return QStringLiteral("Se detectó que ha llegado al máximo correlativo sugerido (2147483647) por lo que debe agregar "
                          "manualmente el código del cliente");
}

QString Descuento_dispositivo(const QString& empresa, const QString& cliente)
{
    if (cliente.trimmed().isEmpty() || !Es_numero(cliente.trimmed()))
        return QStringLiteral("0.000");
    Agrega_SQL(QStringLiteral("Select Max(DESCUENTO_CLIENTE) From GN_CLIENTE_DESCUENTO"));
    Condicion(empresa, cliente);
    Agrega_SQL(QStringLiteral("   And ESTADO_DESCUENTO = 'A'"));
    const QString valor = Consulta_valor(QString(), true).trimmed();
    return Formato_numero(valor.isEmpty() ? QStringLiteral("0") : valor, QStringLiteral("##0.000"));
}

CifrasDescuento Cifras_descuento(const QString& general, const QString& dispositivo)
{
    const QString g = Es_numero(general.trimmed().remove(QLatin1Char(','))) ? general.trimmed().remove(QLatin1Char(','))
                                                                         : QStringLiteral("0");
    const QString d = Es_numero(dispositivo.trimmed()) ? dispositivo.trimmed() : QStringLiteral("0");
    CifrasDescuento c;
    c.dispositivo = Formato_numero(d, QStringLiteral("##0.000"));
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
        if (correo.trimmed().isEmpty())
            r.sinDireccion << nombre;
        else
            r.direcciones << correo.trimmed();
    }
    return r;
}

OmisionCliente& Omision_Cliente()
{
    static OmisionCliente omision;
    return omision;
}

bool Lee_omision_cliente(const QString& empresa, OmisionCliente& o)
{
    o = OmisionCliente{};
    Agrega_SQL(QStringLiteral("Select LIMITE_CREDITO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE,"));
    Agrega_SQL(QStringLiteral("       DESCUENTO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, CODIGO_CONDICION,"));
    Agrega_SQL(QStringLiteral("       PAGA_EN_CHEQUES, GENERO_PERSONA, ESTADO_CIVIL"));
    Agrega_SQL(QStringLiteral("  From GN_CLIENTE_OMISION"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Lit(empresa));
    if (!Abre_consulta(QString()))
        return false;
    // Amounts as plain numbers: the form formats them itself.
    Resultado& rs = sesion().rs;
    o.LIMITE_CREDITO_CLIENTE = rs.esNulo(1) ? QString() : Redondea_decimal(rs.texto(1), 2);
    o.EXENTO_IVA = Valor_campo(2).trimmed();
    o.IVA_EN_PRECIO = Valor_campo(3).trimmed();
    o.UBICACION_CLIENTE = Valor_campo(4).trimmed();
    o.TIPO_CLIENTE = Valor_campo(5).trimmed();
    o.DESCUENTO_CLIENTE = rs.esNulo(6) ? QString() : Redondea_decimal(rs.texto(6), 3);
    o.CODIGO_CLASE = Valor_campo(7).trimmed();
    o.CODIGO_MONEDA = Valor_campo(8).trimmed();
    o.CODIGO_NIVEL_PRECIO = Valor_campo(9).trimmed();
    o.CODIGO_CONDICION = Valor_campo(10).trimmed();
    o.PAGA_EN_CHEQUES = Valor_campo(11).trimmed();
    o.GENERO_PERSONA = Valor_campo(12).trimmed();
    o.ESTADO_CIVIL = Valor_campo(13).trimmed();
    return true;
}

void Carga_Omision_Cliente()
{
    Lee_omision_cliente(servicios().ID_EMPRESA(), Omision_Cliente());
}

bool Graba_omision_cliente(const QString& empresa, const OmisionCliente& o)
{
    if (!Codigo_inexistente(empresa, o.CODIGO_CLASE, o.CODIGO_MONEDA, o.CODIGO_NIVEL_PRECIO, o.CODIGO_CONDICION).isEmpty())
        return false;
    Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_OMISION (CODIGO_EMPRESA, LIMITE_CREDITO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO,"
                              " PAGA_EN_CHEQUES, UBICACION_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA,"
                              " CODIGO_NIVEL_PRECIO, CODIGO_CONDICION, TIPO_CLIENTE, GENERO_PERSONA, ESTADO_CIVIL)"));
    Agrega_SQL(QStringLiteral("Values (") + Lit(empresa) + QStringLiteral(", ") + Numero_SQL(o.LIMITE_CREDITO_CLIENTE.trimmed())
               + QStringLiteral(", ") + Lit(o.EXENTO_IVA) + QStringLiteral(", ") + Lit(o.IVA_EN_PRECIO) + QStringLiteral(", ")
               + Lit(o.PAGA_EN_CHEQUES) + QStringLiteral(", ") + Lit(o.UBICACION_CLIENTE) + QStringLiteral(", ")
               + Numero_SQL(o.DESCUENTO_CLIENTE.trimmed()) + QStringLiteral(", ") + Lit(o.CODIGO_CLASE.trimmed())
               + QStringLiteral(", ") + Lit(o.CODIGO_MONEDA.trimmed()) + QStringLiteral(", ")
               + Lit(o.CODIGO_NIVEL_PRECIO.trimmed()) + QStringLiteral(", ") + Lit(o.CODIGO_CONDICION.trimmed())
               + QStringLiteral(", ") + Lit(o.TIPO_CLIENTE) + QStringLiteral(", ") + Lit(o.GENERO_PERSONA)
               + QStringLiteral(", ") + Lit(o.ESTADO_CIVIL) + QStringLiteral(")"));
    Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA) Do Update"));
    Agrega_SQL(QStringLiteral("   Set LIMITE_CREDITO_CLIENTE = Excluded.LIMITE_CREDITO_CLIENTE, EXENTO_IVA = Excluded.EXENTO_IVA,"));
    Agrega_SQL(QStringLiteral("       IVA_EN_PRECIO = Excluded.IVA_EN_PRECIO, PAGA_EN_CHEQUES = Excluded.PAGA_EN_CHEQUES,"));
    Agrega_SQL(QStringLiteral("       UBICACION_CLIENTE = Excluded.UBICACION_CLIENTE, DESCUENTO_CLIENTE = Excluded.DESCUENTO_CLIENTE,"));
    Agrega_SQL(QStringLiteral("       CODIGO_CLASE = Excluded.CODIGO_CLASE, CODIGO_MONEDA = Excluded.CODIGO_MONEDA,"));
    Agrega_SQL(QStringLiteral("       CODIGO_NIVEL_PRECIO = Excluded.CODIGO_NIVEL_PRECIO, CODIGO_CONDICION = Excluded.CODIGO_CONDICION,"));
    Agrega_SQL(QStringLiteral("       TIPO_CLIENTE = Excluded.TIPO_CLIENTE, GENERO_PERSONA = Excluded.GENERO_PERSONA,"));
    Agrega_SQL(QStringLiteral("       ESTADO_CIVIL = Excluded.ESTADO_CIVIL"));
    return Ejecuta_SQL();
}

QString Codigo_inexistente(const QString& empresa, const QString& clase, const QString& moneda, const QString& nivelPrecio,
                           const QString& condicion)
{
    const QHash<QString, QString> codigos = {
        {QStringLiteral("CODIGO_CLASE"), clase.trimmed()},
        {QStringLiteral("CODIGO_MONEDA"), moneda.trimmed()},
        {QStringLiteral("CODIGO_NIVEL_PRECIO"), nivelPrecio.trimmed()},
        {QStringLiteral("CODIGO_CONDICION"), condicion.trimmed()},
    };
    for (const Catalogo& c : Catalogos()) {
        const QString codigo = codigos.value(c.columna);
        if (codigo.isEmpty())
            continue;
        Agrega_SQL(QStringLiteral("Select 1 From ") + c.tabla + QStringLiteral(" Where CODIGO_EMPRESA = ") + Lit(empresa)
                   + QStringLiteral(" And ") + c.columnaTabla + QStringLiteral(" = ") + Lit(codigo));
        if (Existe_registro(QString()))
            continue;
        if (sesion().rs.abierto())
            Mensaje_error(QStringLiteral("No existe ") + c.caption + QStringLiteral(": ") + codigo);
        return c.columna;
    }
    return QString();
}
