// The sales document's header look-ups: the customer, its tax number, the discount device and the
// salesperson, committed from their boxes or the pick lists; a change of a stored document's
// remembered values is asked and saved at once.
#include "Forma_venta.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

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

using namespace Forma_venta_interno;

// Empties what the customer brought: name, device texts, lists and both discounts. The customer's
// code, tax number, billing name and address, and salesperson stay, so a caller that changes the
// customer sets those itself.
void Forma_venta::Limpia_cliente()
{
    etiqueta(QStringLiteral("desCLIENTE"))->clear();
    for (int i = 0; i < 3; ++i)
        etiqueta(QStringLiteral("DESCRIPCION_%1").arg(i))->clear();
    etiqueta(QStringLiteral("ESTADO_DISP"))->clear();
    for (const char* n : {"EXPORTACION", "CODIGO_CONDICION", "MON_CLIENTE", "CODIGO_MONEDA", "CODIGO_NIVEL_PRECIO"})
        lista_(QString::fromLatin1(n))->setCurrentIndex(-1);
    // The export choice opens again here because Asigna_CLIENTE may have locked it for the
    // previous customer.
    lista_(QStringLiteral("EXPORTACION"))->setEnabled(modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR);
    campo(QStringLiteral("DESCUENTO_CLIENTE"))->setText(Porcentaje(QString()));
    campo(QStringLiteral("DESCUENTO_DISPOSITIVO"))->setText(Porcentaje(QString()));
    Descuentos_suma();
}

// Runs a sensitive change through the question and the save. False means that the change did not
// go through, and the callers then put the remembered value back in their box.
bool Forma_venta::Cambio(const std::function<void()>& asigna)
{
    ++sensibles_;
    const Cambio_sensitivo cambio({.modifica = [this] { return modo() == MODO_MODIFICAR; },
                                   .confirma = [] { return Mensaje_confirmacion(Cambio_sensitivo::PREGUNTA) == 6; },
                                   .guarda = [this] {
                                       // Lowered first because Aceptar may stop before saving, and
                                       // the true of an earlier save would then be returned as
                                       // this one's result.
                                       guardado_ = false;
                                       Aceptar();
                                       return guardado_;
                                   }});
    return cambio.aplica(asigna);
}

// Commits the customer's box. clienteMostrado_ holds the code last handled, so leaving the box
// again without a change costs no read and asks nothing.
void Forma_venta::Confirma_cliente()
{
    if (leyendo_)
        return;
    const QString codigo = campo(QStringLiteral("CODIGO_CLIENTE"))->text().trimmed();
    if (codigo == clienteMostrado_)
        return;
    // An empty or unknown code, or a failed look-up, clears the customer's data but leaves the
    // code as typed. It is still noted as handled, so the same wrong code is not looked up at each
    // commit.
    if (codigo.isEmpty() || !Existe_registro_cliente(codigo)) {
        clienteMostrado_ = codigo;
        Limpia_cliente();
        return;
    }
    // Only a code other than the stored one is asked about. With 15 stored, typing 20 asks and
    // saves; emptying the box and typing 15 again goes straight to the refill below.
    if (modo() == MODO_MODIFICAR && cliente_.difiere(codigo)) {
        if (!Cambio([&] { Asigna_CLIENTE(codigo); })) {
            // No, or the save failed: the stored customer back, refilled from the master.
            campo(QStringLiteral("CODIGO_CLIENTE"))->setText(cliente_.valor);
            clienteMostrado_.clear();
            Asigna_CLIENTE(cliente_.valor);
        }
        return;
    }
    Asigna_CLIENTE(codigo);
}

bool Forma_venta::Existe_registro_cliente(const QString& codigo) const
{
    Resultado rs;
    return Sentencia_ligada({v_.catalogos.clienteExiste, {servicios().ID_EMPRESA(), Numero_o_nulo(codigo)}, &rs}).ejecuta()
        && !rs.eof();
}

// Fills the header from the customer's master without asking; the question belongs to the callers.
// When the customer cannot be read it returns false, with the code in its box and the customer's
// data already cleared.
bool Forma_venta::Asigna_CLIENTE(const QString& codigo)
{
    Limpia_cliente();
    clienteMostrado_ = codigo;
    // The box is filled before the reads because Datos_Dispositivo and Confirma_nit take the
    // customer from it, not from an argument.
    campo(QStringLiteral("CODIGO_CLIENTE"))->setText(codigo);
    Resultado rs;
    if (!Sentencia_ligada({v_.catalogos.cliente, {servicios().ID_EMPRESA(), Numero_o_nulo(codigo)}, &rs}).ejecuta()
        || rs.eof())
        return false;
    // Every value first: the selections below run their own reads.
    const QString nombre = rs.texto(1).trimmed(), ubicacion = rs.texto(2).trimmed(), condicion = rs.texto(3).trimmed(),
                  descuento = rs.texto(4), moneda = rs.texto(5).trimmed(), nivel = rs.texto(6).trimmed();
    etiqueta(QStringLiteral("desCLIENTE"))->setText(nombre);
    QComboBox* exportacion = lista_(QStringLiteral("EXPORTACION"));
    // A local customer ('L') gets "N" for export and the list is locked; for another location it
    // gets "S" and can be changed while adding or modifying.
    const bool local = ubicacion == QLatin1String("L");
    Busca_combo(exportacion, local ? QStringLiteral("N") : QStringLiteral("S"), true);
    exportacion->setEnabled(!local && (modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR));
    campo(QStringLiteral("DESCUENTO_CLIENTE"))->setText(Porcentaje(descuento));
    // The code is sought with its colon, level 3 as "3:", while the currencies below are sought
    // padded to five characters.
    Busca_combo(lista_(QStringLiteral("CODIGO_NIVEL_PRECIO")), nivel + QLatin1Char(':'), true);
    Busca_combo(lista_(QStringLiteral("CODIGO_CONDICION")), condicion + QLatin1Char(':'), true);
    // The customer's currency before the document's: the document's rates divide by it.
    Busca_combo(lista_(QStringLiteral("MON_CLIENTE")), moneda.leftJustified(5, QLatin1Char(' ')), true);
    Busca_combo(lista_(QStringLiteral("CODIGO_MONEDA")), moneda.leftJustified(5, QLatin1Char(' ')), true);
    Descuentos_suma();
    // With no device given, this describes the customer's first valid one, if there is one.
    Datos_Dispositivo(QString());
    // A new document takes the customer's only tax number.
    if (modo() == MODO_AGREGAR) {
        Resultado nits;
        // With two or more tax numbers none is chosen, and the box keeps what it had.
        if (!v_.catalogos.clienteNits.isEmpty()
            && Sentencia_ligada({v_.catalogos.clienteNits, {servicios().ID_EMPRESA(), Numero_o_nulo(codigo)}, &nits}).ejecuta()
            && nits.filas() == 1) {
            campo(QStringLiteral("NIT_CLIENTE"))->setText(nits.texto(1));
            Confirma_nit();
        }
    }
    // A customer with one salesperson of its own brings it.
    Resultado vendedores;
    if (!v_.catalogos.clienteVendedores.isEmpty()
        && Sentencia_ligada({v_.catalogos.clienteVendedores, {servicios().ID_EMPRESA(), Numero_o_nulo(codigo)}, &vendedores}).ejecuta()
        && vendedores.filas() == 1) {
        campo(QStringLiteral("CODIGO_VENDEDOR"))->setText(vendedores.texto(1));
        // Setting the text from code does not commit the box, so the name is looked up here
        // explicitly.
        Vendedor_cambio();
    }
    return true;
}

// Commits the tax number: finds its customer, billing name and address. An emptied box is only
// noted, and the name and address stay as they were.
void Forma_venta::Confirma_nit()
{
    if (leyendo_)
        return;
    const QString nit = campo(QStringLiteral("NIT_CLIENTE"))->text().trimmed();
    if (nit == nitMostrado_)
        return;
    // Noted before the customer is brought, which stops a loop on a new document. Number 123 typed
    // without a customer brings customer 20; Asigna_CLIENTE finds 123 as its only number and calls
    // Confirma_nit again, which sees it as already shown and returns.
    nitMostrado_ = nit;
    if (nit.isEmpty())
        return;
    const QString cliente = campo(QStringLiteral("CODIGO_CLIENTE"))->text().trimmed();
    QList<QVariant> valores{servicios().ID_EMPRESA(), nit};
    QString sql = v_.catalogos.nit;
    // With a customer typed, only that customer's tax numbers count and its code becomes $3.
    // Without one, the first customer by code that has the number is taken, and no third value may
    // be bound.
    if (!cliente.isEmpty()) {
        sql += v_.catalogos.nitCliente;
        valores << Numero_o_nulo(cliente);
    } else {
        sql += v_.catalogos.nitOrden;
    }
    Resultado rs;
    // A tax number the customers do not list is kept as typed, with the name and address typed by hand.
    if (!Sentencia_ligada({sql, valores, &rs}).ejecuta() || rs.eof())
        return;
    const QString dueno = rs.texto(1).trimmed(), nombre = rs.texto(2), direccion = rs.texto(3);
    // A fourth column is the telephone, for a form with its box.
    if (auto* telefono = findChild<QLineEdit*>(QStringLiteral("TELEFONO_CLIENTE")); telefono && rs.columnas() >= 4)
        telefono->setText(rs.texto(4));
    if (modo() == MODO_MODIFICAR && nit_.difiere(nit)) {
        // One question for both: the customer it brings is no second sensitive change.
        cliente_.olvida();
        if (!Cambio([&] { Asigna_NIT(nit, dueno, nombre, direccion); })) {
            // The box and nitMostrado_ are set together, so the next commit of the box sees no
            // change.
            campo(QStringLiteral("NIT_CLIENTE"))->setText(nit_.valor);
            nitMostrado_ = nit_.valor;
        }
        return;
    }
    Asigna_NIT(nit, dueno, nombre, direccion);
}

// Puts the tax number and its billing data in the header and remembers the number as the reference
// for later changes. The customer comes last, once the number is already marked as shown.
void Forma_venta::Asigna_NIT(const QString& nit, const QString& cliente, const QString& nombre, const QString& direccion)
{
    nit_.recuerda(nit);
    nitMostrado_ = nit;
    campo(QStringLiteral("NIT_CLIENTE"))->setText(nit);
    campo(QStringLiteral("DIRECCION_FACTURA"))->setText(direccion);
    campo(QStringLiteral("NOMBRE_FACTURA"))->setText(nombre);
    // A number found for the customer already shown skips this, so the customer's lists and
    // discounts are not refilled over what the user chose.
    if (cliente != clienteMostrado_) {
        campo(QStringLiteral("CODIGO_CLIENTE"))->setText(cliente);
        Confirma_cliente();
    }
}

// Takes a customer and tax number picked together. If the customer is not a change from the stored
// one, each goes through its own commit and a different tax number asks its own question.
void Forma_venta::Elige_cliente(const QString& cliente, const QString& nit)
{
    if (modo() == MODO_MODIFICAR && cliente_.difiere(cliente)) {
        // The customer and its tax number picked together: one question, one save.
        if (!Cambio([&] {
                Asigna_CLIENTE(cliente);
                campo(QStringLiteral("NIT_CLIENTE"))->setText(nit);
                // Forces Confirma_nit to read the number even if the same one was shown for the
                // previous customer.
                nitMostrado_.clear();
                const Valor_recordado antes = nit_;
                // While forgotten, the number does not count as a sensitive change, so
                // Confirma_nit does not open a second question inside this one.
                nit_.olvida();
                Confirma_nit();
                // Asigna_NIT remembers the new number. If the look-up found nothing it did not
                // run, and the earlier remembered value comes back.
                if (!nit_.recordado)
                    nit_ = antes;
            })) {
            campo(QStringLiteral("CODIGO_CLIENTE"))->setText(cliente_.valor);
            clienteMostrado_.clear();
            Asigna_CLIENTE(cliente_.valor);
            campo(QStringLiteral("NIT_CLIENTE"))->setText(nit_.valor);
            nitMostrado_ = nit_.valor;
        }
        return;
    }
    // The customer goes first because Confirma_nit limits its search to the customer in the box: a
    // number shared by customers 20 and 31 then resolves to the one picked. The number set
    // afterwards also replaces one that the customer brought by itself.
    campo(QStringLiteral("CODIGO_CLIENTE"))->setText(cliente);
    Confirma_cliente();
    campo(QStringLiteral("NIT_CLIENTE"))->setText(nit);
    Confirma_nit();
}

// Commits the discount device's code. The old device's discount is taken out of the total before
// the look-up, so an empty or unknown code leaves only the customer's discount.
void Forma_venta::Confirma_descuento()
{
    if (leyendo_)
        return;
    const QString id = campo(QStringLiteral("CODIGO_DESCUENTO"))->text().trimmed();
    if (id == descuentoMostrado_)
        return;
    descuentoMostrado_ = id;
    etiqueta(QStringLiteral("ESTADO_DISP"))->clear();
    campo(QStringLiteral("DESCUENTO_DISPOSITIVO"))->setText(Porcentaje(QString()));
    Descuentos_suma();
    Resultado rs;
    if (id.isEmpty()
        || !Sentencia_ligada({QStringLiteral("Select 1 From ") + v_.catalogos.descuentos
                                + QStringLiteral(" Where CODIGO_EMPRESA = $1 And CODIGO_DESCUENTO = $2"), {servicios().ID_EMPRESA(), id}, &rs}).ejecuta()
        || rs.eof())
        return;
    if (modo() == MODO_MODIFICAR && descuento_.difiere(id)) {
        if (!Cambio([&] { Asigna_DESCUENTO(id); })) {
            campo(QStringLiteral("CODIGO_DESCUENTO"))->setText(descuento_.valor);
            // Cleared so that the call below reads the stored device again instead of taking it as
            // already shown; being the stored one, it raises no new question.
            descuentoMostrado_.clear();
            Confirma_descuento();
        }
        return;
    }
    Asigna_DESCUENTO(id);
}

// Applies a device: its state, its owner when the rule below asks for it, its discount and its
// description. Only a device in state 'A' gives a discount.
bool Forma_venta::Asigna_DESCUENTO(const QString& codigo)
{
    Resultado rs;
    if (!Sentencia_ligada({QStringLiteral("Select ") + v_.catalogos.estadoDescuento
                             + QStringLiteral(", DESCUENTO_CLIENTE, CODIGO_CLIENTE From ") + v_.catalogos.descuentos
                             + QStringLiteral(" Where CODIGO_EMPRESA = $1 And CODIGO_DESCUENTO = $2"), {servicios().ID_EMPRESA(), codigo}, &rs}).ejecuta()
        || rs.eof())
        return false;
    const bool valido = rs.texto(1).trimmed() == QLatin1String("A");
    const QString porcentaje = rs.texto(2), dueno = rs.texto(3).trimmed();
    QLabel* e = etiqueta(QStringLiteral("ESTADO_DISP"));
    e->setText(valido ? QStringLiteral("Válido") : QStringLiteral("Inválido"));
    e->setStyleSheet(valido ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
    descuentoMostrado_ = codigo;
    // Another customer's device brings its customer (a device that is not valid only to an empty header).
    const QString actual = campo(QStringLiteral("CODIGO_CLIENTE"))->text().trimmed();
    // With customer 20 in the header and a device of customer 31, a valid device switches the
    // header to 31 and an invalid one leaves 20. With no customer typed, 31 is brought in both
    // cases.
    if ((valido && actual != dueno) || actual.isEmpty()) {
        const Valor_recordado antes = cliente_;
        cliente_.olvida();   // one question for the device and the customer it brings
        Asigna_CLIENTE(dueno);
        cliente_ = antes.recordado ? antes : cliente_;
    }
    // Must follow the customer's assignment, which resets this discount through Limpia_cliente.
    if (valido)
        campo(QStringLiteral("DESCUENTO_DISPOSITIVO"))->setText(Porcentaje(porcentaje));
    Descuentos_suma();
    Datos_Dispositivo(codigo);
    return true;
}

// Describes a device of the customer in the box and how to read it. The texts are cleared first,
// so they stay blank when no row matches.
void Forma_venta::Datos_Dispositivo(const QString& identificador)
{
    for (int i = 0; i < 3; ++i)
        etiqueta(QStringLiteral("DESCRIPCION_%1").arg(i))->clear();
    QList<QVariant> valores{servicios().ID_EMPRESA(), Numero_o_nulo(campo(QStringLiteral("CODIGO_CLIENTE"))->text())};
    QString sql = QStringLiteral("Select TIPO_DISPOSITIVO, DEDO_HUELLA, MANO_HUELLA From ") + v_.catalogos.descuentos
        + QStringLiteral(" Where CODIGO_EMPRESA = $1 And CODIGO_CLIENTE = $2");
    // Without a code only valid devices count, and the first by code is described. With a code its
    // state does not matter, but it must belong to the customer in the box.
    if (identificador.isEmpty()) {
        sql += QStringLiteral(" And ") + v_.catalogos.estadoDescuento + QStringLiteral(" = 'A'");
    } else {
        sql += QStringLiteral(" And CODIGO_DESCUENTO = $3");
        valores << identificador;
    }
    Resultado rs;
    if (!Sentencia_ligada({sql + QStringLiteral(" Order By CODIGO_DESCUENTO"), valores, &rs}).ejecuta() || rs.eof())
        return;
    // Type "B" is the card; another type is described as a fingerprint, which also needs the
    // finger and the hand.
    const bool tarjeta = rs.texto(1).trimmed() == QLatin1String("B");
    etiqueta(QStringLiteral("DESCRIPCION_0"))
        ->setText((tarjeta ? QStringLiteral("Tarjeta") : QStringLiteral("Huella dactilar")) + QStringLiteral(" de cliente especial"));
    etiqueta(QStringLiteral("DESCRIPCION_1"))
        ->setText(QStringLiteral("Utilice el lector de: ")
                  + (tarjeta ? QStringLiteral("códigos de barras") : QStringLiteral("huellas digitales")));
    if (tarjeta)
        return;
    // A letter outside this table gives an empty finger name, and a hand other than "D" reads as
    // the left one. "I" with "D" gives "INDICE, de la mano: DERECHA".
    static const QHash<QString, QString> dedos{{"P", "PULGAR"}, {"I", "INDICE"}, {"M", "MEDIO"}, {"A", "ANULAR"}, {"N", "MEÑIQUE"}};
    etiqueta(QStringLiteral("DESCRIPCION_2"))
        ->setText(QStringLiteral("Presione el dedo: ") + dedos.value(rs.texto(2).trimmed()) + QStringLiteral(", de la mano: ")
                  + (rs.texto(3).trimmed() == QLatin1String("D") ? QStringLiteral("DERECHA") : QStringLiteral("IZQUIERDA")));
}

// The two percentages are added, not compounded: 5 and 2.5 give 7.5. The total is not recalculated
// by itself here, so code that sets either box calls this afterwards.
void Forma_venta::Descuentos_suma()
{
    const QString suma = Suma_decimal(Linea_Grid::Numero(campo(QStringLiteral("DESCUENTO_CLIENTE"))->text()),
                                      Linea_Grid::Numero(campo(QStringLiteral("DESCUENTO_DISPOSITIVO"))->text()));
    campo(QStringLiteral("DESCUENTO_TRANSACCION"))->setText(Porcentaje(suma));
}

// Shows the name for the code in the box. An empty or unknown code, or a failed read, blanks the
// name and leaves the code.
void Forma_venta::Vendedor_cambio()
{
    const QString codigo = campo(QStringLiteral("CODIGO_VENDEDOR"))->text().trimmed();
    Resultado rs;
    const bool hay = !codigo.isEmpty()
        && Sentencia_ligada({QStringLiteral("Select NOMBRE_VENDEDOR From ") + v_.catalogos.vendedores
                               + QStringLiteral(" Where CODIGO_EMPRESA = $1 And CODIGO_VENDEDOR = $2"), {servicios().ID_EMPRESA(), codigo}, &rs}).ejecuta()
        && !rs.eof();
    etiqueta(QStringLiteral("desVENDEDOR"))->setText(hay ? rs.texto(1).trimmed() : QString());
}

void Forma_venta::Sensible_lista(QComboBox* combo, Valor_recordado& recordado, int largoCodigo)
{
    // A choice the user made in the list: on a stored document, saved at once or taken back.
    const QString codigo = combo->currentText().left(largoCodigo).trimmed();
    // Filling the lists while a document is read must not count as a choice, nor does picking the
    // stored value again.
    if (leyendo_ || modo() != MODO_MODIFICAR || !recordado.difiere(codigo))
        return;
    // There is nothing to assign because the list already shows the choice. If refused, the stored
    // code is sought padded to the width that was cut from the item's text.
    if (!Cambio({}))
        Busca_combo(combo, recordado.valor.leftJustified(largoCodigo, QLatin1Char(' ')), true);
}

// Opens the pick list of a box: 2 lists customers without a filter, 3 starts from the customer
// typed and 4 lists salespeople. It works only while adding or modifying.
void Forma_venta::Lista_propia(int indice)
{
    if (modo() != MODO_AGREGAR && modo() != MODO_MODIFICAR)
        return;
    const QString cliente = campo(QStringLiteral("CODIGO_CLIENTE"))->text().trimmed();
    if ((indice == 2 || indice == 3) && v_.catalogos.listaClientes) {
        QString codigo, nit;
        if (v_.catalogos.listaClientes(indice == 2 ? QString() : cliente, codigo, nit))
            Elige_cliente(codigo, nit);
    } else if (indice == 2 || indice == 3) {
        Apila_valor(indice == 2 ? QString() : cliente);
        Lista_seleccion::muestra<lisCLIENTE>();
        // Values come off the stack in reverse order: the flag, then the tax number, then the
        // code. After a false flag nothing more is taken, so a cancelled list must leave nothing
        // under it.
        if (Saca_valor().toBool()) {
            const QString nit = Saca_valor().toString().trimmed();
            const QString codigo = Saca_valor().toString().trimmed();
            Elige_cliente(codigo, nit);
        }
    } else if (indice == 4) {
        // The customer's own salespeople restrict the list; with no customer, none assigned or a
        // failed read, the list is unrestricted.
        QList<QVariant> propios;
        Resultado rs;
        if (!cliente.isEmpty() && !v_.catalogos.clienteVendedores.isEmpty()
            && Sentencia_ligada({v_.catalogos.clienteVendedores, {servicios().ID_EMPRESA(), Numero_o_nulo(cliente)}, &rs}).ejecuta())
            for (; !rs.eof(); rs.siguiente())
                propios << rs.texto(1);
        if (propios.isEmpty()) {
            Apila_valor(false);
        } else {
            // The condition goes under its flag, so the list takes the flag first and looks for a
            // condition only when it is true.
            Apila_valor(QVariant::fromValue(Condicion_vendedores{Condicion::en(QStringLiteral("CODIGO_VENDEDOR"), propios)}));
            Apila_valor(true);
        }
        if (v_.catalogos.listaVendedores)
            v_.catalogos.listaVendedores();
        else
            Lista_seleccion::muestra<lisVENDEDOR>();
        if (Saca_valor().toBool()) {
            campo(QStringLiteral("CODIGO_VENDEDOR"))->setText(Saca_valor().toString().trimmed());
            Vendedor_cambio();
        }
    } else {
        return;
    }
    // Reached after a cancelled list too; only an index without a list returns before it.
    Form_Activate(true);
}
