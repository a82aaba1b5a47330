#pragma once
// What the customer form reads and writes besides its list: the customer row with its eight child
// tables, the one save that writes them all, the statements that run at once (single rows, the data
// a change of type drops), the code suggestion, the device panel, the mail and web addresses, and
// the defaults for new customers. Plain data in and out, so that the rules are tested without a window.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// The customer row as the form holds it; the six flags hold their letter, the date is a QDate.
struct Cliente {
    QString empresa;
    QString codigo;
    QString nombre, nombreCorto, telefono, fax, direccion, email, website;
    QDate inicioRelacion;
    QString limiteCredito;
    QString exento, ivaEnPrecio, ubicacion, tipo;
    QString descuento;
    QString clase, moneda, nivelPrecio, condicion;
    QString pagaCheques, estado;
};

// Rows of the grids: only the rows that are not blank, each with its grid row (from 1) so that a
// refusal can put the cursor on it. Cells hold what is stored: codes already cut at ":".
struct NitCliente {
    QString nit, nombre, direccion;
    int fila = 0;
};
struct DiaPago {
    QString dia, inicio, final;   // day 0-6; hours "HH:MM" or empty
    int fila = 0;
};
struct VendedorCliente {
    QString vendedor;
    int fila = 0;
};
struct FechaEspecial {
    QString fecha;     // as the grid shows it, in the user's date order
    QString evento, motivo;
    int fila = 0;
};
struct Contacto {
    QString nombre, telefono, fax, email, puesto;
    int fila = 0;
};
struct Dispositivo {
    QString tipo;      // B card, H fingerprint
    QString codigo, mano, dedo, porcentaje, estado;
    int fila = 0;
};
struct Persona {
    QString genero, estadoCivil;
    QDate nacimiento, aniversario;   // null: no date
    QString esposo;
};

struct DatosCliente {
    Cliente cliente;
    QString observacion;       // Qt HTML; empty when its plain text is blank
    QList<NitCliente> nits;
    QList<DiaPago> dias;
    QList<VendedorCliente> vendedores;
    QList<FechaEspecial> fechas;
    Persona persona;           // written only for a person (type I)
    QList<Contacto> contactos; // written only for the other types
    QList<Dispositivo> dispositivos;
};

// Which grid or field a refusal points at.
enum class GridCliente { Ninguno, Campo, Nits, Dias, Vendedores, Fechas, Contactos, Dispositivos };

struct FalloCliente {
    GridCliente grid = GridCliente::Ninguno;
    int fila = 0;          // grid row
    int columna = 0;       // grid column (from 1)
    QString campo;         // Campo: the column of GN_CLIENTE (CODIGO_CLASE ...)
    bool ok() const { return grid == GridCliente::Ninguno; }
};

// Grid captions of the key and required cells, as the messages name them.
QString Caption_dispositivo(const QString& tipo, int columna);

// Checks that need no statement of the save, in grid order: required cells of the non-blank rows
// ("No puede dejar de ingresar valor en: <CAPTION>") and repeated keys ("Valor repetido en
// <caption>: <key>", on the second row), then the four codes against their catalogues
// ("No existe <caption>: <code>"). Shows the message; returns where it stopped.
FalloCliente Valida_cliente(const DatosCliente& d, bool esPersona);

// The save in the given mode (1 add, 2 delete, 3 modify), one transaction: in Eliminar the
// customer's rows of every child table, devices included, then the header; otherwise the header,
// then tax numbers, pay days, salespeople, remark, dates, person data (type I), contacts (other
// types; numbers above the last one written are deleted), devices. Runs Valida_cliente first
// (not in Eliminar). Any failure rolls everything back; messages have been shown.
FalloCliente Graba_cliente(const DatosCliente& d, int modo);
// The same steps inside a transaction the caller opened, without the checks.
FalloCliente Graba_pasos_cliente(const DatosCliente& d, int modo);

// Reading a stored customer's child rows, each list ordered by its key.
QString Lee_observacion(const QString& empresa, const QString& cliente);
QList<NitCliente> Lee_nits(const QString& empresa, const QString& cliente);
QList<DiaPago> Lee_dias(const QString& empresa, const QString& cliente);
QList<VendedorCliente> Lee_vendedores(const QString& empresa, const QString& cliente);
QList<FechaEspecial> Lee_fechas(const QString& empresa, const QString& cliente);
bool Lee_persona(const QString& empresa, const QString& cliente, Persona& persona);
QList<Contacto> Lee_contactos(const QString& empresa, const QString& cliente);
QList<Dispositivo> Lee_dispositivos(const QString& empresa, const QString& cliente, const QString& tipo);
// Active salespeople of the company as "<code>: <name>" items, by code.
QStringList Vendedores_activos(const QString& empresa);

// Statements that run at once, outside any save, each in its own transaction.
bool Existe_fila_cliente(const QString& tabla, const QString& empresa, const QString& cliente,
                         const QString& columna, const QString& literal);
bool Elimina_fila_cliente(const QString& tabla, const QString& empresa, const QString& cliente,
                          const QString& columna, const QString& literal);
// Deletes contact n and moves the following ones down by one.
bool Elimina_contacto(const QString& empresa, const QString& cliente, int secuencia);
bool Existe_contacto(const QString& empresa, const QString& cliente, int secuencia);
// Whether the customer has dates or person data, and dropping both (change of type away from I).
bool Tiene_datos_persona(const QString& empresa, const QString& cliente);
bool Elimina_datos_persona(const QString& empresa, const QString& cliente);
// Whether the customer has contacts, and dropping them (change of type to I).
bool Tiene_contactos(const QString& empresa, const QString& cliente);
bool Elimina_contactos(const QString& empresa, const QString& cliente);
// The device checks alone: every cell of a row required, a code once whatever its kind.
FalloCliente Revisa_dispositivos(const QList<Dispositivo>& lista);
// Writes the devices of one kind at once (a kind change answered Sí in Modificar), in one transaction.
FalloCliente Graba_dispositivos(const QString& empresa, const QString& cliente, const QList<Dispositivo>& lista);

// The code suggestion: the highest stored code plus one; at 2147483647 none ("" and agotado).
struct SugerenciaCodigo {
    QString codigo;
    bool agotado = false;
};
SugerenciaCodigo Sugiere_codigo(const QString& maximo);
QString Maximo_codigo_cliente(const QString& empresa);
QString Mensaje_codigo_agotado();

// The device panel: the highest active device % of the customer (stored rows), and the sum with
// the general discount, both "##0.000".
struct CifrasDescuento {
    QString dispositivo = QStringLiteral("0.000");
    QString maximo = QStringLiteral("0.000");
};
QString Descuento_dispositivo(const QString& empresa, const QString& cliente);
CifrasDescuento Cifras_descuento(const QString& general, const QString& dispositivo);

// Addresses handed to the default handler. A web page only as http or https ("http://" added when
// the text has no scheme); an invalid QUrl for anything else. Mail: one mailto: URL with every
// address percent-encoded and the addresses separated by commas.
QUrl Url_pagina(const QString& texto);
QUrl Url_correo(const QStringList& direcciones);
QString Mensaje_pagina_invalida();
QString Mensaje_correo_vacio();

// The addresses opened by the default handler: the page of the text ("Mensaje_pagina_invalida"
// when it is not one), a mail to the addresses (`sinDireccion` shown when there are none).
void Abre_pagina(const QString& texto);
void Abre_correo(const QStringList& direcciones, const QString& sinDireccion);

// A change of the customer's type from the shown one (stored customers being modified): away
// from a person (I) its dates and person data go, to a person its contacts go, each after its
// question and at once. False when the user says no or a statement failed: the type goes back.
bool Cambia_tipo_cliente(const QString& empresa, const QString& cliente, const QString& nuevo);

// The marked customers of the list (name, address): the addresses found and the names without one.
struct CorreosMarcados {
    QStringList direcciones;
    QStringList sinDireccion;
};
CorreosMarcados Correos_marcados(const QList<QPair<QString, QString>>& marcados);

// The defaults for new customers of one company: one text per column of GN_CLIENTE_OMISION, as
// the column reader gives it (codes trimmed, "" for Null).
struct OmisionCliente {
    QString LIMITE_CREDITO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE,
        DESCUENTO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, CODIGO_CONDICION,
        PAGA_EN_CHEQUES, GENERO_PERSONA, ESTADO_CIVIL;
};
// The record as column and value, as a new customer's fields take it.
QList<QPair<QString, QString>> Valores_omision(const OmisionCliente& omision);
// A mail to the marked customers (name, address) after the question; the customers without an
// address are named, and none marked or none with an address is said.
void Correo_marcados(const QList<QPair<QString, QString>>& marcados);
// The program-wide record, loaded by Carga_Omision_Cliente for the main window's company.
OmisionCliente& Omision_Cliente();
void Carga_Omision_Cliente();
// The company's row; False when it has none or the read failed (empty record then).
bool Lee_omision_cliente(const QString& empresa, OmisionCliente& omision);
// Checks the codes ("No existe <caption>: <code>") and writes the row (insert or update).
bool Graba_omision_cliente(const QString& empresa, const OmisionCliente& omision);

// "No existe <caption>: <code>" when a non-empty code names no row of the company in its
// catalogue (inactive rows count); returns the column (CODIGO_CLASE ...) of the first, else "".
QString Codigo_inexistente(const QString& empresa, const QString& clase, const QString& moneda,
                           const QString& nivelPrecio, const QString& condicion);
