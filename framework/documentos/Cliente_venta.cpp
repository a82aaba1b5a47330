/*
 * Keeps a sales header's customer, tax number, discount device and salesperson in step as they are
 * typed, picked or loaded. The first three have two memories each: the value shown, which stops a
 * confirmation from repeating its reads for the same text, and the value remembered, which decides
 * during modification whether a change must be asked about and saved through Cambio. The Confirma
 * methods check what is in a box and the Asigna methods fill what depends on it. Since one change
 * can bring another, the second one's remembered value is forgotten beforehand, so that the user
 * gets a single question.
 */
#include "Cliente_venta.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "Cuadros_venta.h"
#include "Forma_venta_interno.h"
#include "lisCLIENTE.h"
#include "Lista_seleccion.h"
#include "lisVENDEDOR.h"
#include "Manejo_combo.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Pila_valores.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"

using namespace Forma_venta_interno;

// Empties what derives from the customer and the device but leaves the code boxes alone, so a
// mistyped code stays visible. The total is recomputed last, from the two discounts just reset.
void Cliente_venta::Limpia()
{
    f_.cuadros.etiqueta(QStringLiteral("desCLIENTE"))->clear();
    for (int i = 0; i < 3; ++i)
        f_.cuadros.etiqueta(QStringLiteral("DESCRIPCION_%1").arg(i))->clear();
    f_.cuadros.etiqueta(QStringLiteral("ESTADO_DISP"))->clear();
    for (const char* n : {"EXPORTACION", "CODIGO_CONDICION", "MON_CLIENTE", "CODIGO_MONEDA", "CODIGO_NIVEL_PRECIO"})
        f_.cuadros.lista(QString::fromLatin1(n))->setCurrentIndex(-1);
    f_.cuadros.lista(QStringLiteral("EXPORTACION"))->setEnabled(f_.modo() == MODO_AGREGAR || f_.modo() == MODO_MODIFICAR);
    f_.cuadros.campo(QStringLiteral("DESCUENTO_CLIENTE"))->setText(Porcentaje(QString()));
    f_.cuadros.campo(QStringLiteral("DESCUENTO_DISPOSITIVO"))->setText(Porcentaje(QString()));
    Descuentos_suma();
}

bool Cliente_venta::Cambio(const std::function<void()>& asigna)
{
    // Counted before the question, so a refused change counts too.
    ++sensibles_;
    const Cambio_sensitivo cambio({.modifica = [this] { return f_.modo() == MODO_MODIFICAR; },
                                   .confirma = [] { return Mensaje_confirmacion(Cambio_sensitivo::PREGUNTA) == 6; },
                                   .guarda = f_.guarda});
    return cambio.aplica(asigna);
}

void Cliente_venta::Confirma_cliente()
{
    if (f_.leyendo())
        return;
    const QString codigo = f_.cuadros.campo(QStringLiteral("CODIGO_CLIENTE"))->text().trimmed();
    // Leaving the box without a change runs no query and does not reset lists the user has since
    // altered.
    if (codigo == clienteMostrado_)
        return;
    // A failed query counts as an unknown code here. The code is noted as shown, so it is not
    // searched for again until the text changes.
    if (codigo.isEmpty() || !Existe(codigo)) {
        clienteMostrado_ = codigo;
        Limpia();
        return;
    }
    // Only a code that exists and differs from the remembered one gets this far, so typing the
    // stored customer again asks nothing.
    if (f_.modo() == MODO_MODIFICAR && cliente_.difiere(codigo)) {
        if (!Cambio([&] { Asigna_cliente(codigo); })) {
            // No, or the save failed: the stored customer back, refilled from the master.
            f_.cuadros.campo(QStringLiteral("CODIGO_CLIENTE"))->setText(cliente_.valor);
            clienteMostrado_.clear();
            Asigna_cliente(cliente_.valor);
        }
        return;
    }
    Asigna_cliente(codigo);
}

bool Cliente_venta::Existe(const QString& codigo) const
{
    Resultado rs;
    return Sentencia_ligada({f_.catalogo.existe, {servicios().ID_EMPRESA(), Numero_o_nulo(codigo)}, &rs}).ejecuta()
        && !rs.eof();
}

bool Cliente_venta::Asigna_cliente(const QString& codigo)
{
    // Cleared before the read, so a customer that cannot be read leaves empty fields rather than
    // those of the previous one.
    Limpia();
    // Noted before any dependent value is set: the tax number confirmed below compares its owner
    // with this, and would otherwise start the customer's assignment again.
    clienteMostrado_ = codigo;
    f_.cuadros.campo(QStringLiteral("CODIGO_CLIENTE"))->setText(codigo);
    Resultado rs;
    if (!Sentencia_ligada({f_.catalogo.cliente, {servicios().ID_EMPRESA(), Numero_o_nulo(codigo)}, &rs}).ejecuta()
        || rs.eof())
        return false;
    // Every value first: the selections below run their own reads.
    const QString nombre = rs.texto(1).trimmed(), ubicacion = rs.texto(2).trimmed(), condicion = rs.texto(3).trimmed(),
                  descuento = rs.texto(4), moneda = rs.texto(5).trimmed(), nivel = rs.texto(6).trimmed();
    f_.cuadros.etiqueta(QStringLiteral("desCLIENTE"))->setText(nombre);
    QComboBox* exportacion = f_.cuadros.lista(QStringLiteral("EXPORTACION"));
    const bool local = ubicacion == QLatin1String("L");
    // A customer located at "L" gets "N" and a locked list; any other location gets "S", and the
    // list can be changed while adding or modifying.
    Busca_combo(exportacion, local ? QStringLiteral("N") : QStringLiteral("S"), true);
    exportacion->setEnabled(!local && (f_.modo() == MODO_AGREGAR || f_.modo() == MODO_MODIFICAR));
    f_.cuadros.campo(QStringLiteral("DESCUENTO_CLIENTE"))->setText(Porcentaje(descuento));
    // The colon closes the code: "1:" is not the beginning of an item such as "10:", while a bare
    // "1" would be.
    Busca_combo(f_.cuadros.lista(QStringLiteral("CODIGO_NIVEL_PRECIO")), nivel + QLatin1Char(':'), true);
    Busca_combo(f_.cuadros.lista(QStringLiteral("CODIGO_CONDICION")), condicion + QLatin1Char(':'), true);
    // The customer's currency before the document's: the document's rates divide by it.
    Busca_combo(f_.cuadros.lista(QStringLiteral("MON_CLIENTE")), moneda.leftJustified(5, QLatin1Char(' ')), true);
    Busca_combo(f_.cuadros.lista(QStringLiteral("CODIGO_MONEDA")), moneda.leftJustified(5, QLatin1Char(' ')), true);
    Descuentos_suma();
    // Without an identifier the customer's active device is looked for; the customer is taken from
    // its box, which was filled above.
    Datos_dispositivo(QString());
    // A new document takes the customer's only tax number.
    if (f_.modo() == MODO_AGREGAR) {
        Resultado nits;
        // An empty statement in the catalogue skips this read. With no number or several, the box
        // is left for the user to choose.
        if (!f_.catalogo.nits.isEmpty()
            && Sentencia_ligada({f_.catalogo.nits, {servicios().ID_EMPRESA(), Numero_o_nulo(codigo)}, &nits}).ejecuta()
            && nits.filas() == 1) {
            f_.cuadros.campo(QStringLiteral("NIT_CLIENTE"))->setText(nits.texto(1));
            Confirma_nit();
        }
    }
    // A customer with one salesperson of its own brings it.
    Resultado vendedores;
    if (!f_.catalogo.vendedores.isEmpty()
        && Sentencia_ligada({f_.catalogo.vendedores, {servicios().ID_EMPRESA(), Numero_o_nulo(codigo)}, &vendedores}).ejecuta()
        && vendedores.filas() == 1) {
        f_.cuadros.campo(QStringLiteral("CODIGO_VENDEDOR"))->setText(vendedores.texto(1));
        // setText does not emit editingFinished, so the name beside the code is refreshed by hand.
        Vendedor_cambio();
    }
    return true;
}

void Cliente_venta::Confirma_nit()
{
    if (f_.leyendo())
        return;
    const QString nit = f_.cuadros.campo(QStringLiteral("NIT_CLIENTE"))->text().trimmed();
    if (nit == nitMostrado_)
        return;
    // Noted before the lookup, so a number the customers do not list is searched for once and not
    // at each confirmation.
    nitMostrado_ = nit;
    if (nit.isEmpty())
        return;
    const QString cliente = f_.cuadros.campo(QStringLiteral("CODIGO_CLIENTE"))->text().trimmed();
    QList<QVariant> valores{servicios().ID_EMPRESA(), nit};
    QString sql = f_.catalogo.nit;
    // With a customer in the header the search is narrowed to it by a third bound value; without
    // one, the first row in the order of nitOrden decides the owner.
    if (!cliente.isEmpty()) {
        sql += f_.catalogo.nitCliente;
        valores << Numero_o_nulo(cliente);
    } else {
        sql += f_.catalogo.nitOrden;
    }
    Resultado rs;
    // A tax number the customers do not list is kept as typed, with the name and address typed by hand.
    if (!Sentencia_ligada({sql, valores, &rs}).ejecuta() || rs.eof())
        return;
    const QString dueno = rs.texto(1).trimmed(), nombre = rs.texto(2), direccion = rs.texto(3);
    // A fourth column is the telephone, for a form with its box.
    if (auto* telefono = f_.cuadros.campo(QStringLiteral("TELEFONO_CLIENTE")); telefono && rs.columnas() >= 4)
        telefono->setText(rs.texto(4));
    if (f_.modo() == MODO_MODIFICAR && nit_.difiere(nit)) {
        // One question for both: the customer it brings is no second sensitive change.
        cliente_.olvida();
        if (!Cambio([&] { Asigna_nit(nit, dueno, nombre, direccion); })) {
            f_.cuadros.campo(QStringLiteral("NIT_CLIENTE"))->setText(nit_.valor);
            nitMostrado_ = nit_.valor;
        }
        return;
    }
    Asigna_nit(nit, dueno, nombre, direccion);
}

void Cliente_venta::Asigna_nit(const QString& nit, const QString& cliente, const QString& nombre, const QString& direccion)
{
    nit_.recuerda(nit);
    // Set before the customer is confirmed: on a new document Asigna_cliente may write the
    // customer's only tax number and call Confirma_nit, which returns at once if it is this same
    // number.
    nitMostrado_ = nit;
    f_.cuadros.campo(QStringLiteral("NIT_CLIENTE"))->setText(nit);
    f_.cuadros.campo(QStringLiteral("DIRECCION_FACTURA"))->setText(direccion);
    f_.cuadros.campo(QStringLiteral("NOMBRE_FACTURA"))->setText(nombre);
    if (cliente != clienteMostrado_) {
        f_.cuadros.campo(QStringLiteral("CODIGO_CLIENTE"))->setText(cliente);
        Confirma_cliente();
    }
}

void Cliente_venta::Elige_cliente(const QString& cliente, const QString& nit)
{
    // If the picked customer is the remembered one, the steps at the end apply: Confirma_cliente
    // finds nothing to ask, and a different tax number raises its own question.
    if (f_.modo() == MODO_MODIFICAR && cliente_.difiere(cliente)) {
        // The customer and its tax number picked together: one question, one save.
        if (!Cambio([&] {
                Asigna_cliente(cliente);
                f_.cuadros.campo(QStringLiteral("NIT_CLIENTE"))->setText(nit);
                // Emptied so that Confirma_nit does its lookup even when the picked number is the
                // one already shown.
                nitMostrado_.clear();
                const Valor_recordado antes = nit_;
                // With nothing remembered, Confirma_nit sees no sensitive change and assigns the
                // number without a second question inside this one.
                nit_.olvida();
                Confirma_nit();
                // Still forgotten means that no owner was found and Asigna_nit did not run, so the
                // earlier remembered number comes back.
                if (!nit_.recordado)
                    nit_ = antes;
            })) {
            f_.cuadros.campo(QStringLiteral("CODIGO_CLIENTE"))->setText(cliente_.valor);
            clienteMostrado_.clear();
            Asigna_cliente(cliente_.valor);
            f_.cuadros.campo(QStringLiteral("NIT_CLIENTE"))->setText(nit_.valor);
            nitMostrado_ = nit_.valor;
        }
        return;
    }
    // The customer goes first: Confirma_nit then searches among that customer's numbers, and the
    // picked number replaces one that Asigna_cliente may have filled in.
    f_.cuadros.campo(QStringLiteral("CODIGO_CLIENTE"))->setText(cliente);
    Confirma_cliente();
    f_.cuadros.campo(QStringLiteral("NIT_CLIENTE"))->setText(nit);
    Confirma_nit();
}

// False tells the caller that the code could not be read or does not exist. A No to the question
// still gives True, since the stored device is then back in place.
bool Cliente_venta::Confirma_descuento()
{
    if (f_.leyendo())
        return true;
    QLineEdit* caja = f_.cuadros.campo(QStringLiteral("CODIGO_DESCUENTO"));
    const QString id = caja->text().trimmed();
    if (id == descuentoMostrado_)
        return true;
    descuentoMostrado_ = id;
    // The previous device's discount is withdrawn before the new code is checked, so an emptied
    // box leaves only the customer's own discount in the total.
    f_.cuadros.etiqueta(QStringLiteral("ESTADO_DISP"))->clear();
    f_.cuadros.campo(QStringLiteral("DESCUENTO_DISPOSITIVO"))->setText(Porcentaje(QString()));
    Descuentos_suma();
    Resultado rs;
    if (id.isEmpty())
        return true;
    if (!Sentencia_ligada({QStringLiteral("Select 1 From ") + f_.catalogo.descuentos
                             + QStringLiteral(" Where CODIGO_EMPRESA = $1 And CODIGO_DESCUENTO = $2"), {servicios().ID_EMPRESA(), id}, &rs}).ejecuta())
        return false;
    if (rs.eof()) {
        // A code the devices do not hold discounts nothing and would hold the document at the
        // centre: refused, the box emptied for the next reading.
        caja->clear();
        descuentoMostrado_.clear();
        Mensaje_error(QStringLiteral("El dispositivo de descuento %1 no existe; verifique el código leído").arg(id));
        return false;
    }
    if (f_.modo() == MODO_MODIFICAR && descuento_.difiere(id)) {
        if (!Cambio([&] { Asigna_descuento(id); })) {
            caja->setText(descuento_.valor);
            // Clearing the shown code lets the repeated call do its work; the code now equals the
            // remembered one, so it asks nothing and the recursion ends there.
            descuentoMostrado_.clear();
            Confirma_descuento();
        }
        return true;
    }
    Asigna_descuento(id);
    return true;
}

bool Cliente_venta::Asigna_descuento(const QString& codigo)
{
    Resultado rs;
    if (!Sentencia_ligada({QStringLiteral("Select ") + f_.catalogo.estadoDescuento
                             + QStringLiteral(", DESCUENTO_CLIENTE, CODIGO_CLIENTE From ") + f_.catalogo.descuentos
                             + QStringLiteral(" Where CODIGO_EMPRESA = $1 And CODIGO_DESCUENTO = $2"), {servicios().ID_EMPRESA(), codigo}, &rs}).ejecuta()
        || rs.eof())
        return false;
    const bool valido = rs.texto(1).trimmed() == QLatin1String("A");
    const QString porcentaje = rs.texto(2), dueno = rs.texto(3).trimmed();
    QLabel* e = f_.cuadros.etiqueta(QStringLiteral("ESTADO_DISP"));
    e->setText(valido ? QStringLiteral("Válido") : QStringLiteral("Inválido"));
    e->setStyleSheet(valido ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
    descuentoMostrado_ = codigo;
    // Another customer's device brings its customer (a device that is not valid only to an empty header).
    const QString actual = f_.cuadros.campo(QStringLiteral("CODIGO_CLIENTE"))->text().trimmed();
    // With customer 10 in the header, a valid device of customer 20 brings 20, while one that is
    // not valid leaves 10; with an empty header either brings its owner.
    if ((valido && actual != dueno) || actual.isEmpty()) {
        const Valor_recordado antes = cliente_;
        cliente_.olvida();   // one question for the device and the customer it brings
        Asigna_cliente(dueno);
        // The customer remembered before is put back, so later changes are still compared with it;
        // if there was none, whatever the assignment left stays.
        cliente_ = antes.recordado ? antes : cliente_;
    }
    // Written after Asigna_cliente, whose Limpia empties this box. For a device that is not valid
    // the box stays at the empty percentage.
    if (valido)
        f_.cuadros.campo(QStringLiteral("DESCUENTO_DISPOSITIVO"))->setText(Porcentaje(porcentaje));
    Descuentos_suma();
    // Comes last because it reads the customer's box, and because Asigna_cliente has already
    // written the texts of that customer's active device, which these replace.
    Datos_dispositivo(codigo);
    return true;
}

// Shows how to use the device: the given one in whatever state, or the customer's first active one
// by code. Both searches are tied to the header's customer, so another customer's device leaves
// the three texts empty.
void Cliente_venta::Datos_dispositivo(const QString& identificador)
{
    for (int i = 0; i < 3; ++i)
        f_.cuadros.etiqueta(QStringLiteral("DESCRIPCION_%1").arg(i))->clear();
    QList<QVariant> valores{servicios().ID_EMPRESA(), Numero_o_nulo(f_.cuadros.campo(QStringLiteral("CODIGO_CLIENTE"))->text())};
    QString sql = QStringLiteral("Select TIPO_DISPOSITIVO, DEDO_HUELLA, MANO_HUELLA From ") + f_.catalogo.descuentos
        + QStringLiteral(" Where CODIGO_EMPRESA = $1 And CODIGO_CLIENTE = $2");
    if (identificador.isEmpty()) {
        sql += QStringLiteral(" And ") + f_.catalogo.estadoDescuento + QStringLiteral(" = 'A'");
    } else {
        sql += QStringLiteral(" And CODIGO_DESCUENTO = $3");
        valores << identificador;
    }
    Resultado rs;
    if (!Sentencia_ligada({sql + QStringLiteral(" Order By CODIGO_DESCUENTO"), valores, &rs}).ejecuta() || rs.eof())
        return;
    const bool tarjeta = rs.texto(1).trimmed() == QLatin1String("B");
    f_.cuadros.etiqueta(QStringLiteral("DESCRIPCION_0"))
        ->setText((tarjeta ? QStringLiteral("Tarjeta") : QStringLiteral("Huella dactilar")) + QStringLiteral(" de cliente especial"));
    f_.cuadros.etiqueta(QStringLiteral("DESCRIPCION_1"))
        ->setText(QStringLiteral("Utilice el lector de: ")
                  + (tarjeta ? QStringLiteral("códigos de barras") : QStringLiteral("huellas digitales")));
    // A card has no finger or hand to name, so the third text stays empty.
    if (tarjeta)
        return;
    static const QHash<QString, QString> dedos{{"P", "PULGAR"}, {"I", "INDICE"}, {"M", "MEDIO"}, {"A", "ANULAR"}, {"N", "MEÑIQUE"}};
    // A finger letter outside the table gives an empty name, and a hand other than "D" is shown as
    // the left one.
    f_.cuadros.etiqueta(QStringLiteral("DESCRIPCION_2"))
        ->setText(QStringLiteral("Presione el dedo: ") + dedos.value(rs.texto(2).trimmed()) + QStringLiteral(", de la mano: ")
                  + (rs.texto(3).trimmed() == QLatin1String("D") ? QStringLiteral("DERECHA") : QStringLiteral("IZQUIERDA")));
}

void Cliente_venta::Descuentos_suma()
{
    // The percentages are added, not compounded: 10 and 5 give 15, not 14.5. It has to be called
    // after either box changes.
    const QString suma = Suma_decimal(Linea_Grid::Numero(f_.cuadros.campo(QStringLiteral("DESCUENTO_CLIENTE"))->text()),
                                      Linea_Grid::Numero(f_.cuadros.campo(QStringLiteral("DESCUENTO_DISPOSITIVO"))->text()));
    f_.cuadros.campo(QStringLiteral("DESCUENTO_TRANSACCION"))->setText(Porcentaje(suma));
}

void Cliente_venta::Vendedor_cambio()
{
    const QString codigo = f_.cuadros.campo(QStringLiteral("CODIGO_VENDEDOR"))->text().trimmed();
    Resultado rs;
    // An empty code runs no query; an unknown one or a failed read clears the name but keeps the
    // typed code.
    const bool hay = !codigo.isEmpty()
        && Sentencia_ligada({QStringLiteral("Select NOMBRE_VENDEDOR From ") + f_.catalogo.vendedoresTabla
                               + QStringLiteral(" Where CODIGO_EMPRESA = $1 And CODIGO_VENDEDOR = $2"), {servicios().ID_EMPRESA(), codigo}, &rs}).ejecuta()
        && !rs.eof();
    f_.cuadros.etiqueta(QStringLiteral("desVENDEDOR"))->setText(hay ? rs.texto(1).trimmed() : QString());
}

void Cliente_venta::Sensible_lista(QComboBox* combo, const QString& campo, int largoCodigo)
{
    const Valor_recordado& recordado = valor(campo);
    // A choice the user made in the list: on a stored document, saved at once or taken back.
    const QString codigo = combo->currentText().left(largoCodigo).trimmed();
    if (f_.leyendo() || f_.modo() != MODO_MODIFICAR || !recordado.difiere(codigo))
        return;
    // Nothing is passed to assign because the list already shows the choice; Cambio only asks and
    // saves. Afterwards the stored code is padded to its width again to find its item.
    if (!Cambio({}))
        Busca_combo(combo, recordado.valor.leftJustified(largoCodigo, QLatin1Char(' ')), true);
}

void Cliente_venta::Lista_propia(int indice)
{
    if (f_.modo() != MODO_AGREGAR && f_.modo() != MODO_MODIFICAR)
        return;
    const QString cliente = f_.cuadros.campo(QStringLiteral("CODIGO_CLIENTE"))->text().trimmed();
    // A form with its own customer list uses that one. Index 2 opens it for all customers, index 3
    // with the current one; a list closed without a choice changes nothing.
    if ((indice == 2 || indice == 3) && f_.catalogo.listaClientes) {
        QString codigo, nit;
        if (f_.catalogo.listaClientes(indice == 2 ? QString() : cliente, codigo, nit))
            Elige_cliente(codigo, nit);
    } else if (indice == 2 || indice == 3) {
        // The list takes its argument from the value stack and answers there: first whether
        // something was chosen, then the tax number, then the customer. They must be taken off in
        // that order, and only the first after a cancel.
        Apila_valor(indice == 2 ? QString() : cliente);
        Lista_seleccion::muestra<lisCLIENTE>();
        if (Saca_valor().toBool()) {
            const QString nit = Saca_valor().toString().trimmed();
            const QString codigo = Saca_valor().toString().trimmed();
            Elige_cliente(codigo, nit);
        }
    } else if (indice == 4) {
        QList<QVariant> propios;
        Resultado rs;
        if (!cliente.isEmpty() && !f_.catalogo.vendedores.isEmpty()
            && Sentencia_ligada({f_.catalogo.vendedores, {servicios().ID_EMPRESA(), Numero_o_nulo(cliente)}, &rs}).ejecuta())
            for (; !rs.eof(); rs.siguiente())
                propios << rs.texto(1);
        // Without a customer, without salespeople of its own or after a failed read, the list
        // opens unrestricted. Otherwise the condition is pushed first and the flag announcing it
        // on top.
        if (propios.isEmpty()) {
            Apila_valor(false);
        } else {
            Apila_valor(QVariant::fromValue(Condicion_vendedores{Condicion::en(QStringLiteral("CODIGO_VENDEDOR"), propios)}));
            Apila_valor(true);
        }
        if (f_.catalogo.listaVendedores)
            f_.catalogo.listaVendedores();
        else
            Lista_seleccion::muestra<lisVENDEDOR>();
        if (Saca_valor().toBool()) {
            f_.cuadros.campo(QStringLiteral("CODIGO_VENDEDOR"))->setText(Saca_valor().toString().trimmed());
            Vendedor_cambio();
        }
    } else {
        return;
    }
    // Reached after a choice or a cancel alike; an index this method does not handle has already
    // returned.
    f_.activa();
}

// A name other than the four tested gives the customer's value, so a misspelt field would read or
// overwrite that one without notice.
Valor_recordado& Cliente_venta::valor(const QString& campo)
{
    if (campo == QLatin1String("NIT_CLIENTE"))
        return nit_;
    if (campo == QLatin1String("CODIGO_DESCUENTO"))
        return descuento_;
    if (campo == QLatin1String("CODIGO_MONEDA"))
        return moneda_;
    if (campo == QLatin1String("EXPORTACION"))
        return exportacion_;
    return cliente_;
}

const Valor_recordado& Cliente_venta::recordado(const QString& campo) const
{
    // valor only picks a member and changes nothing, and the result goes out as const, so the cast
    // does not let a caller modify it.
    return const_cast<Cliente_venta*>(this)->valor(campo);
}

void Cliente_venta::toma(const QString& campo, const QString& v)
{
    // Takes a value as both remembered and shown, so confirming the same text later neither reads
    // nor asks.
    valor(campo).recuerda(v);
    if (campo == QLatin1String("NIT_CLIENTE")) {
        nitMostrado_ = v;
    } else if (campo == QLatin1String("CODIGO_DESCUENTO")) {
        descuentoMostrado_ = v;
        f_.cuadros.campo(campo)->setText(v);
        // Searches by the customer in its box, so that box has to be filled before the device is
        // taken.
        Datos_dispositivo(v);
    } else if (campo == QLatin1String("CODIGO_CLIENTE")) {
        clienteMostrado_ = v;
    }
}

// Clears the shown value too, so a code still in its box is looked up afresh at the next
// confirmation; the boxes themselves are not touched.
void Cliente_venta::olvida(const QString& campo)
{
    valor(campo).olvida();
    if (campo == QLatin1String("NIT_CLIENTE"))
        nitMostrado_.clear();
    else if (campo == QLatin1String("CODIGO_DESCUENTO"))
        descuentoMostrado_.clear();
    else if (campo == QLatin1String("CODIGO_CLIENTE"))
        clienteMostrado_.clear();
}

void Cliente_venta::olvida()
{
    for (const char* c : {"CODIGO_CLIENTE", "NIT_CLIENTE", "CODIGO_DESCUENTO", "CODIGO_MONEDA", "EXPORTACION"})
        olvida(QString::fromLatin1(c));
}
