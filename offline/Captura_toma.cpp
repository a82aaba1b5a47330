/*
 * Records a physical stock count, scan by scan, in an exchange file. The caller fills the boxes of
 * linea and calls Grabamos_lectura, which resolves product, warehouse and location, writes the
 * reading and answers with the box to go to next. The readings of the current place are mirrored
 * in lecturas, with activa as the chosen one and cambioUbicacion telling Leer that the list must
 * be read again. Reads go through Lee and writes through Graba, which open the file for one
 * statement and show their own error; lecturas is changed only after the file has taken the write.
 */
#include "Captura_toma.h"

#include <QFileInfo>

#include "Archivo_intercambio.h"
#include "Cantidad_etiquetas.h"
#include "Configuracion_INF.h"
#include "Imprime_etiqueta.h"
#include "Interaccion.h"
#include "Mensajes.h"
#include "Numeros.h"

namespace {

// Null and empty text come out alike here, so callers that treat Null differently test isNull
// first, as the descriptions do.
QString Texto_toma(const QVariant& valor)
{
    return valor.isNull() ? QString() : valor.toString();
}

// A text as a bound value: empty is Null, as the count file has always held it.
QVariant Ligado_toma(const QString& texto)
{
    // In a comparison with = a bound Null matches no row, so a lookup with an empty barcode finds
    // nothing.
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

// The pattern of a LIKE that finds the text anywhere: its own "%", "_" and "\" stand for themselves.
QString Patron_contiene(const QString& texto)
{
    QString patron = texto;
    // The backslash goes first; later it would double the ones just added before "%" and "_". The
    // text 5%_a becomes %5\%\_a%. The query must name the backslash in its ESCAPE clause, as
    // Lista_identificadores does.
    patron.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    patron.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    patron.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + patron + QLatin1Char('%');
}

// Longest description stored, in characters; both a new product and a changed description are cut
// to it.
constexpr int LARGO_DESCRIPCION = 80;

} // namespace

// The path is trimmed because it is used both to open the file and, with ".Bit" added, to find its
// log. Nothing is opened here, so a bad path shows up at the first read or write.
Captura_toma::Captura_toma(const QString& archivo, const QString& textoNuevo, int flagBitacora)
    : archivo_(archivo.trimmed()), textoNuevo_(textoNuevo), flag_(flagBitacora)
{
}

// Turns typed text into a plain decimal text and never fails: "12.5kg" gives 12.5, ".5" gives 0.5,
// "1,5" gives 1, and "abc" or "-3" give 0 because the first character already stops the loop.
QString Captura_toma::Valor(const QString& texto)
{
    // Digits and one point from the start; what follows is ignored.
    QString numero;
    bool punto = false;
    for (const QChar c : texto.trimmed()) {
        if (c.isDigit())
            numero += c;
        else if (c == QLatin1Char('.') && !punto) {
            punto = true;
            numero += c;
        } else
            break;
    }
    // The trailing point is dropped before the leading one is completed, so a lone "." ends up
    // empty and reads as 0.
    if (numero.endsWith(QLatin1Char('.')))
        numero.chop(1);
    if (numero.startsWith(QLatin1Char('.')))
        numero.prepend(QLatin1Char('0'));
    if (numero.isEmpty())
        return QStringLiteral("0");
    // "007" and "7.50" read as the numbers they are.
    return Suma_decimal(numero, QStringLiteral("0"));
}

// --- The line's boxes ----------------------------------------------------------------------------

void Captura_toma::Cambia_barras_bodega(const QString& texto)
{
    linea.barrasBodega = texto;
    // A new warehouse empties the location, which is a change of the location too.
    linea.ubicacion.clear();
    // The guard avoids raising cambioUbicacion when there was no location to empty.
    if (!linea.barrasUbicacion.isEmpty())
        Cambia_barras_ubicacion(QString());
}

void Captura_toma::Cambia_barras_ubicacion(const QString& texto)
{
    linea.barrasUbicacion = texto;
    // Makes the next Leer go to the file; otherwise lecturas would still hold the readings of the
    // previous location.
    cambioUbicacion = true;
}

// --- Lookups -------------------------------------------------------------------------------------

bool Captura_toma::Recuperamos_bod_ubica()
{
    // Both codes are emptied first, so a barcode that matches nothing leaves its code empty. That
    // is not a failure: the result is false only when the file could not be read, and
    // Grabamos_lectura checks the codes itself.
    linea.bodega.clear();
    linea.ubicacion.clear();
    bool ok = true;
    const QStringList bodegas = Columna(QStringLiteral("SELECT CODIGO_BODEGA FROM IN_BODEGA WHERE CODIGO_BARRAS = ?1"),
                                        {Ligado_toma(linea.barrasBodega)}, &ok);
    if (!ok)
        return false;
    if (!bodegas.isEmpty())
        linea.bodega = bodegas.last();
    // The location is looked up inside the warehouse just found. Without a warehouse the code is
    // bound as Null and no location can match.
    const QStringList ubicaciones = Columna(
        QStringLiteral("SELECT CODIGO_UBICA FROM IN_UBICACION WHERE CODIGO_BARRAS = ?1 AND CODIGO_BODEGA = ?2"),
        {Ligado_toma(linea.barrasUbicacion), Ligado_toma(linea.bodega)}, &ok);
    if (!ok) {
        // A failed second read also drops the warehouse, so that a half-resolved place is not left
        // behind.
        linea.bodega.clear();
        return false;
    }
    if (!ubicaciones.isEmpty())
        linea.ubicacion = ubicaciones.last();
    if (!linea.bodega.isEmpty() && !linea.ubicacion.isEmpty())
        return Leer();
    return true;
}

bool Captura_toma::Recuperamos_producto()
{
    // This resets the new-product mark and the description typed for it. Grabamos_lectura
    // therefore skips its first call while the mark is set, or the description would be lost
    // before Nuevo_Producto could use it.
    linea.nuevoProducto = false;
    linea.descripcionNueva.clear();
    const QString identificador = linea.identificador.trimmed();
    if (identificador.isEmpty()) {
        linea.decimales = QStringLiteral("5");
        return true;
    }
    // A file that cannot be read says so once and decides nothing: only a read that worked and
    // found no product makes the identifier a new product.
    bool ok = true;
    QList<QList<QVariant>> filas = Lee(QStringLiteral("SELECT CODIGO_PRODUCTO, UNIDAD_SUGERIDA, DECIMALES, DESCRIPCION_PRODUCTO"
                                                      "  FROM IN_PRODUCTO WHERE CODIGO_IDENTIFICADOR = ?1"),
                                       {identificador}, &ok);
    if (!ok)
        return false;
    if (filas.isEmpty()) {
        // No product has it: a new one, whose code is the identifier, proposed with the suggested
        // unit and decimals of the file's first product.
        const QList<QList<QVariant>> primero =
            Lee(QStringLiteral("SELECT UNIDAD_SUGERIDA, DECIMALES FROM IN_PRODUCTO ORDER BY rowid LIMIT 1"), {}, &ok);
        if (!ok)
            return false;
        linea.nuevoProducto = true;
        // The notice is shown once for repeated Enters on the same identifier: X, X gives one
        // notice, while X, Y, X gives three, because only the last one is remembered.
        if (noEncontrado_ != identificador) {
            noEncontrado_ = identificador;
            Mensaje_aviso(QStringLiteral("No se encontró el producto con identificador: ") + identificador
                          + QStringLiteral(". Si es un producto nuevo, ingrese su descripción para registrarlo."));
        }
        // Has the same four columns as the product query, so the loop below handles found and
        // proposed products alike. Unit and decimals stay Null when the file has no products at
        // all.
        QList<QVariant> propuesta{identificador, QVariant(), QVariant(), textoNuevo_};
        if (!primero.isEmpty()) {
            propuesta[1] = primero.first().value(0);
            propuesta[2] = primero.first().value(1);
        }
        filas = {propuesta};
    }
    for (const QList<QVariant>& fila : std::as_const(filas)) {
        linea.producto = Texto_toma(fila.value(0));
        const QString sugerida = Texto_toma(fila.value(1)).trimmed();
        // A unit already on the line wins; the product's suggestion only fills an empty one.
        if (!sugerida.isEmpty())
            linea.um = linea.um.trimmed().isEmpty() ? sugerida : linea.um.trimmed();
        linea.decimales = fila.value(2).isNull() ? QStringLiteral("0") : Valor(Texto_toma(fila.value(2)));
        // Only a Null description gets the text for undescribed products.
        linea.descripcion = fila.value(3).isNull() ? textoNuevo_ : Texto_toma(fila.value(3));
    }
    if (!linea.um.trimmed().isEmpty())
        return true;
    linea.unidades.clear();
    const QString producto = linea.producto.trimmed();
    // A new product has no units of its own yet, so the first unit stored in the file is proposed.
    if (linea.nuevoProducto) {
        const QStringList primera =
            Columna(QStringLiteral("SELECT CODIGO_UM FROM IN_PRODUCTO_UM ORDER BY rowid LIMIT 1"), {}, &ok);
        if (!primera.isEmpty())
            linea.um = primera.first().trimmed();
        return ok;
    }
    const QStringList unidades = Unidades(producto, &ok);
    // A single unit is taken without asking. With none or several the unit stays empty and the
    // list is handed over for choosing, and Grabamos_lectura will then send the user to the unit
    // box.
    if (unidades.size() == 1)
        linea.um = unidades.first();
    else
        linea.unidades = unidades;
    return ok;
}

// A file that cannot be opened leaves no rows and so counts as a unit not found; Lee has already
// shown its own message by then.
bool Captura_toma::Verifica_um()
{
    // A unit is accepted only when the product has it: the import into the central database
    // refuses any other, so it is refused here, where the counter can still correct it.
    return !Lee(QStringLiteral("SELECT 1 FROM IN_PRODUCTO_UM WHERE CODIGO_PRODUCTO = ?1 AND CODIGO_UM = ?2"),
                {Ligado_toma(linea.producto.trimmed()), Ligado_toma(linea.um.trimmed())})
                .isEmpty();
}

// Makes sure the product of the line exists in the file, and answers true without writing when it
// is already there. Otherwise it needs a unit, because the product is stored together with its
// first one.
bool Captura_toma::Nuevo_Producto()
{
    const QString identificador = linea.identificador.trimmed();
    const QString um = linea.um.trimmed();
    // Looked up again: a product made by an earlier Enter whose recording stopped afterwards is
    // not made twice.
    bool ok = true;
    const bool existe = !Lee(QStringLiteral("SELECT 1 FROM IN_PRODUCTO WHERE CODIGO_IDENTIFICADOR = ?1"), {identificador}, &ok)
                             .isEmpty();
    if (!ok)
        return false;
    if (existe)
        return true;
    if (um.isEmpty()) {
        Mensaje_error(QStringLiteral("Indique la unidad de medida del nuevo producto"));
        return false;
    }
    linea.producto = identificador;
    const QString descripcion = linea.descripcionNueva.left(LARGO_DESCRIPCION);
    // The mark '1' in NUEVO_PRODUCTO is what Cambia_descripcion later asks for before it lets a
    // description be changed. The unit row is what lets Verifica_um accept the line that follows.
    return Graba(QStringLiteral("INSERT INTO IN_PRODUCTO (CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_IDENTIFICADOR,"
                                " UNIDAD_SUGERIDA, DECIMALES, NUEVO_PRODUCTO) VALUES (?1, ?2, ?3, NULL, '0', '1')"),
                 {identificador, Ligado_toma(descripcion), identificador})
        && Graba(QStringLiteral("INSERT INTO IN_PRODUCTO_UM (CODIGO_PRODUCTO, CODIGO_UM) VALUES (?1, ?2)"),
                 {identificador, um});
}

QStringList Captura_toma::Unidades(const QString& producto, bool* ok) const
{
    QStringList unidades;
    for (const QString& um : Columna(QStringLiteral("SELECT CODIGO_UM FROM IN_PRODUCTO_UM WHERE CODIGO_PRODUCTO = ?1"),
                                     {Ligado_toma(producto.trimmed())}, ok))
        unidades << um.trimmed();
    return unidades;
}

// Loads the readings of the current place into lecturas, once per place. While cambioUbicacion is
// down it answers true without opening the file, which keeps the active reading where it was.
bool Captura_toma::Leer()
{
    if (!cambioUbicacion)
        return true;
    // Every reading of the place, also one whose product the file does not describe: a repeated
    // scan must find it and add to it.
    bool ok = true;
    const QList<QList<QVariant>> filas = Lee(
        QStringLiteral("SELECT L.CODIGO_PRODUCTO, L.CODIGO_IDENTIFICADOR, L.CODIGO_UM, L.CANTIDAD,"
                       "       (SELECT P.DECIMALES FROM IN_PRODUCTO P WHERE P.CODIGO_PRODUCTO = L.CODIGO_PRODUCTO LIMIT 1),"
                       "       (SELECT P.DESCRIPCION_PRODUCTO FROM IN_PRODUCTO P WHERE P.CODIGO_PRODUCTO = L.CODIGO_PRODUCTO LIMIT 1)"
                       "  FROM LECTURA_PRODUCTO L"
                       " WHERE L.CODIGO_BODEGA = ?1 AND L.CODIGO_UBICACION = ?2"
                       " ORDER BY L.CODIGO_PRODUCTO, L.CODIGO_UM"),
        {Ligado_toma(linea.bodega.trimmed()), Ligado_toma(linea.ubicacion.trimmed())}, &ok);
    if (!ok)
        return false;
    // The old list is dropped only now, after the read has worked, so a failure leaves it in
    // place.
    lecturas.clear();
    activa = -1;
    for (const QList<QVariant>& fila : filas) {
        Lectura_toma l;
        l.producto = Texto_toma(fila.value(0));
        l.identificador = Texto_toma(fila.value(1));
        // um is what the line shows and may change; umGuardada is what the file holds, and later
        // updates and deletes find the row by it.
        l.um = l.umGuardada = Texto_toma(fila.value(2)).trimmed();
        l.cantidad = l.etiquetas = Valor(Texto_toma(fila.value(3)));
        // Null when IN_PRODUCTO has no row for the product; the reading is still listed, with no
        // decimals and the substitute description.
        l.decimales = fila.value(4).isNull() ? 0 : Valor(Texto_toma(fila.value(4))).toInt();
        l.descripcion = fila.value(5).isNull() ? textoNuevo_ : Texto_toma(fila.value(5));
        l.unidades = Unidades(l.producto);
        // A product without stored units still offers the one it was counted in.
        if (l.unidades.isEmpty())
            l.unidades << l.um;
        lecturas << l;
    }
    // An empty place keeps the flag up, so the next call asks the file again, until
    // Grabamos_lectura inserts the first reading and lowers it.
    if (!lecturas.isEmpty()) {
        cambioUbicacion = false;
        activa = 0;
    }
    return true;
}

// Gives the index of the reading with that product and unit in the current place, or -1. The same
// product in another unit is a different reading.
int Captura_toma::Encontro_dentro(const QString& producto, const QString& um) const
{
    for (int i = 0; i < lecturas.size(); ++i)
        if (lecturas.at(i).producto.trimmed() == producto.trimmed() && lecturas.at(i).um.trimmed() == um.trimmed())
            return i;
    return -1;
}

// --- Recording -----------------------------------------------------------------------------------

Paso_toma Captura_toma::Grabamos_lectura()
{
    auto falta = [](Caja_toma caja) { return Paso_toma{caja, true, false, false}; };
    auto selecciona = [](Caja_toma caja) { return Paso_toma{caja, true, true, false}; };

    // A read that failed has said so: the scan stays on the line, not taken, for another Enter.
    const Paso_toma sinLeer{Caja_toma::Identificador, false, false, false};
    limpiaCantidad = true;
    if (!linea.nuevoProducto && !Recuperamos_producto())
        return sinLeer;
    if (linea.nuevoProducto) {
        if (linea.descripcionNueva.isEmpty())
            return falta(Caja_toma::Descripcion);
        // Without a unit the user is sent to its box; after any other failure, already reported,
        // no box is named.
        if (!Nuevo_Producto())
            return Paso_toma{linea.um.trimmed().isEmpty() ? Caja_toma::Unidad : Caja_toma::Ninguna, false, false, false};
    }
    if (!Recuperamos_bod_ubica())
        return sinLeer;
    // An empty box and a barcode that matched nothing are answered differently: falta for the
    // first, selecciona for the second. The warehouse is settled first because the location
    // depends on it.
    if (linea.barrasBodega.isEmpty())
        return falta(Caja_toma::BarrasBodega);
    if (linea.bodega.isEmpty())
        return selecciona(Caja_toma::BarrasBodega);
    if (linea.barrasUbicacion.isEmpty())
        return falta(Caja_toma::BarrasUbicacion);
    if (linea.ubicacion.isEmpty())
        return selecciona(Caja_toma::BarrasUbicacion);
    // The product is looked up a second time because a new one has just been stored: now it is
    // found, the new-product mark goes down and its stored data fill the line. Leer returns at
    // once if the place was already loaded by the lookup above.
    if (!Leer() || !Recuperamos_producto())
        return sinLeer;

    const QString cantidad = Valor(linea.cantidad);
    const bool esUno = Compara_decimal(cantidad, QStringLiteral("1")) == 0;
    // A cleared line holds quantity 1, so 1 without an identifier means that nothing has been
    // entered yet. Any other quantity without one goes on as a correction of the active reading.
    if (linea.identificador.isEmpty() && esUno)
        return falta(Caja_toma::Identificador);
    if (linea.um.isEmpty() && esUno)
        return falta(Caja_toma::Unidad);
    // With another quantity the unit is needed only when there is a product on the line; a bare
    // quantity uses the unit of the active reading.
    if (linea.um.trimmed().isEmpty() && !esUno && !linea.producto.isEmpty())
        return falta(Caja_toma::Unidad);
    // Tested before the zero check because Valor reads an empty text as 0, and the user would get
    // no request for the quantity.
    if (linea.cantidad.isEmpty())
        return falta(Caja_toma::Cantidad);
    // Zero, or text that Valor reads as zero, records nothing and leaves the line as it is.
    if (Compara_decimal(cantidad, QStringLiteral("0")) == 0)
        return Paso_toma{};
    if (!linea.um.trimmed().isEmpty() && !Verifica_um()) {
        Mensaje_error(QStringLiteral("No existe unidad de medida."));
        return Paso_toma{Caja_toma::Unidad, false, false, false};
    }

    // A reading into an emptied file while its log exists starts a new series in the log.
    bool ok = true;
    // This has to be asked before the reading is written, since after an insert the table is no
    // longer empty.
    const bool vacia = Lee(QStringLiteral("SELECT 1 FROM LECTURA_PRODUCTO LIMIT 1"), {}, &ok).isEmpty();
    if (!ok)
        return Paso_toma{};
    if (vacia && QFileInfo::exists(archivo_ + QStringLiteral(".Bit")))
        Genera_bitacora(flag_, QStringLiteral("R"), QStringLiteral("REINICIO DE BITACORA"), QString(), QString(),
                        QString(), QString(), QString(), archivo_, QString());

    const QString bodega = linea.bodega.trimmed();
    const QString ubicacion = linea.ubicacion.trimmed();
    // Shared by both updates of the count: ?1 is left for the quantity, and the values must follow
    // as product, warehouse, location and unit.
    const QString seleccion = QStringLiteral(" WHERE CODIGO_PRODUCTO = ?2 AND CODIGO_BODEGA = ?3"
                                             "   AND CODIGO_UBICACION = ?4 AND CODIGO_UM = ?5");
    if (!linea.identificador.trimmed().isEmpty()) {
        const int r = Encontro_dentro(linea.producto, linea.um);
        if (r >= 0) {
            // A repeated reading adds to the count and to the labels.
            Lectura_toma& l = lecturas[r];
            // With 3 counted, another scan of 1 stores 4. The sum is made on decimal texts, so
            // fractions do not pass through floating point.
            const QString nueva = Suma_decimal(cantidad, l.cantidad);
            if (!Graba(QStringLiteral("UPDATE LECTURA_PRODUCTO SET CANTIDAD = ?1") + seleccion,
                       {nueva, l.producto.trimmed(), bodega, ubicacion, l.umGuardada}))
                return Paso_toma{};
            l.cantidad = nueva;
            l.etiquetas = Suma_decimal(cantidad, Valor(l.etiquetas));
            activa = r;
            Bitacora(QStringLiteral("C"), l, QString());
        } else {
            Lectura_toma l;
            l.producto = linea.producto;
            l.descripcion = linea.descripcion;
            l.identificador = linea.identificador;
            l.um = l.umGuardada = linea.um.trimmed();
            l.cantidad = l.etiquetas = cantidad;
            l.decimales = linea.decimales.toInt();
            l.unidades = Unidades(l.producto);
            if (l.unidades.isEmpty())
                l.unidades << l.um;
            // The row is stored first and joins lecturas afterwards, so a failed write leaves no
            // reading on screen that the file does not have.
            if (!Graba(QStringLiteral("INSERT INTO LECTURA_PRODUCTO (CODIGO_BODEGA, CODIGO_UBICACION, CODIGO_PRODUCTO,"
                                      " CODIGO_IDENTIFICADOR, CODIGO_UM, CANTIDAD) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
                       {bodega, ubicacion, Ligado_toma(l.producto.trimmed()), Ligado_toma(l.identificador.trimmed()),
                        Ligado_toma(l.um), cantidad}))
                return Paso_toma{};
            lecturas << l;
            activa = static_cast<int>(lecturas.size()) - 1;
            // The list now matches the file for this place. With the flag left up, the next Leer
            // would read it all again and move the active reading back to the first row.
            cambioUbicacion = false;
            Bitacora(QStringLiteral("I"), l, QString());
        }
    } else {
        // The quantity replaces the count of the active reading; lowering it is asked first.
        if (lecturas.isEmpty()) {
            Mensaje_error(QStringLiteral("Defina el producto al cual estará registrando la cantidad: ") + linea.cantidad);
            return Paso_toma{Caja_toma::Identificador, false, false, false};
        }
        // Falls back to the first reading when the active index does not point into the list,
        // which is known not to be empty here.
        const int a = activa >= 0 && activa < lecturas.size() ? activa : 0;
        Lectura_toma& l = lecturas[a];
        const QString producto = l.producto.trimmed();
        bool cambia = true;
        // Going from 10 to 4 is asked first, going from 10 to 12 is not. A refusal leaves the
        // count alone but still clears the line below.
        if (Compara_decimal(cantidad, l.cantidad) < 0)
            cambia = Mensaje_confirmacion(QStringLiteral("Esta seguro de cambiar la cantidad del producto : ") + producto
                                          + QStringLiteral(", de ") + l.cantidad + QStringLiteral(" a ") + linea.cantidad
                                          + QStringLiteral("?"))
                == RESPUESTA_SI;
        if (cambia) {
            if (!Graba(QStringLiteral("UPDATE LECTURA_PRODUCTO SET CANTIDAD = ?1") + seleccion,
                       {cantidad, producto, bodega, ubicacion, l.umGuardada}))
                return Paso_toma{};
            // The labels follow the new count as well, dropping whatever had been added to them.
            l.cantidad = l.etiquetas = cantidad;
            activa = a;
            Bitacora(QStringLiteral("C"), l, QStringLiteral("Confirmado"));
        }
    }
    // The early returns above skip this, so after a failed write the line keeps its contents for
    // another Enter.
    Reinicia_linea();
    return Paso_toma{Caja_toma::Identificador, false, false, true};
}

// Warehouse and location stay, so the next scan goes to the same place. The unit must go, or it
// would win over the suggestion of the next product; quantity 1 makes a plain scan count one.
void Captura_toma::Reinicia_linea()
{
    linea.identificador.clear();
    linea.producto.clear();
    linea.um.clear();
    linea.cantidad = QStringLiteral("1");
}

// The place is taken from the line because the readings in lecturas belong to it. Callers update
// the reading first, so the log gets the new count, or the removed one for a deletion.
void Captura_toma::Bitacora(const QString& accion, const Lectura_toma& l, const QString& confirmacion) const
{
    Genera_bitacora(flag_, accion, linea.bodega.trimmed(), linea.ubicacion.trimmed(), l.producto.trimmed(),
                    l.identificador.trimmed(), l.um.trimmed(), l.cantidad.trimmed(), archivo_, confirmacion);
}

// --- Corrections ---------------------------------------------------------------------------------

Caja_toma Captura_toma::Elimina_bodega()
{
    const QString bodega = linea.bodega.trimmed();
    if (bodega.isEmpty()) {
        Mensaje_error(QStringLiteral("Debe ingresar la bodega que desea eliminar las lecturas"));
        return Caja_toma::BarrasBodega;
    }
    if (Mensaje_confirmacion(QStringLiteral("Esta seguro de eliminar las lecturas para la bodega : ") + bodega
                             + QStringLiteral("?"))
        != RESPUESTA_SI)
        return Caja_toma::Identificador;
    if (!Graba(QStringLiteral("DELETE FROM LECTURA_PRODUCTO WHERE CODIGO_BODEGA = ?1"), {bodega}))
        return Caja_toma::Identificador;
    lecturas.clear();
    activa = -1;
    linea.bodega.clear();
    linea.barrasBodega.clear();
    linea.ubicacion.clear();
    linea.barrasUbicacion.clear();
    // The boxes were emptied directly and not through Cambia_barras_bodega, so the flag is raised
    // by hand to make the next place be read.
    cambioUbicacion = true;
    return Caja_toma::BarrasBodega;
}

// Deletes the readings of a single location. Both codes are required, since the delete uses the
// pair; the warehouse stays on the line afterwards, ready for another location.
Caja_toma Captura_toma::Elimina_ubicacion()
{
    const QString bodega = linea.bodega.trimmed();
    const QString ubicacion = linea.ubicacion.trimmed();
    if (bodega.isEmpty()) {
        Mensaje_error(QStringLiteral("Debe ingresar la bodega que desea eliminar las lecturas"));
        return Caja_toma::BarrasBodega;
    }
    if (ubicacion.isEmpty()) {
        Mensaje_error(QStringLiteral("Debe ingresar la ubicación que desea eliminar las lecturas"));
        return Caja_toma::BarrasUbicacion;
    }
    if (Mensaje_confirmacion(QStringLiteral("Esta seguro de eliminar las lecturas para la bodega : ") + bodega
                             + QStringLiteral(", y ubicación : ") + ubicacion + QStringLiteral("?"))
        != RESPUESTA_SI)
        return Caja_toma::Identificador;
    if (!Graba(QStringLiteral("DELETE FROM LECTURA_PRODUCTO WHERE CODIGO_BODEGA = ?1 AND CODIGO_UBICACION = ?2"),
               {bodega, ubicacion}))
        return Caja_toma::Identificador;
    lecturas.clear();
    activa = -1;
    linea.ubicacion.clear();
    linea.barrasUbicacion.clear();
    cambioUbicacion = true;
    return Caja_toma::BarrasUbicacion;
}

Caja_toma Captura_toma::Elimina_linea(int indice)
{
    if (indice < 0 || indice >= lecturas.size())
        return Caja_toma::Ninguna;
    const Lectura_toma l = lecturas.at(indice);
    if (Mensaje_confirmacion(QStringLiteral("Esta seguro de eliminar el producto : ") + l.producto.trimmed()
                             + QStringLiteral(", con la unidad de medida : ") + l.um.trimmed() + QStringLiteral("?"))
        != RESPUESTA_SI)
        return Caja_toma::Identificador;
    // The row is found by the unit the file holds, although the question names the one shown.
    if (!Graba(QStringLiteral("DELETE FROM LECTURA_PRODUCTO WHERE CODIGO_PRODUCTO = ?1 AND CODIGO_UM = ?2"
                              "   AND CODIGO_BODEGA = ?3 AND CODIGO_UBICACION = ?4"),
               {Ligado_toma(l.producto.trimmed()), Ligado_toma(l.umGuardada), Ligado_toma(linea.bodega.trimmed()),
                Ligado_toma(linea.ubicacion.trimmed())}))
        return Caja_toma::Identificador;
    Bitacora(QStringLiteral("E"), l, QString());
    lecturas.removeAt(indice);
    // Keeps the active index inside the shorter list: with three readings and the last one active,
    // deleting one moves it from 2 to 1, and deleting the only reading gives -1.
    if (activa >= lecturas.size())
        activa = static_cast<int>(lecturas.size()) - 1;
    return Caja_toma::Identificador;
}

// Moves a reading to another unit and tells whether the change stands. When it does not, the shown
// unit goes back to the stored one, so screen and file agree.
bool Captura_toma::Cambia_um(int indice, const QString& nueva)
{
    if (indice < 0 || indice >= lecturas.size())
        return false;
    Lectura_toma& l = lecturas[indice];
    const QString um = nueva.trimmed();
    // Choosing the stored unit again needs no write and would only be compared with the other
    // readings for nothing.
    if (um == l.umGuardada) {
        l.um = um;
        return true;
    }
    // Readings are told apart by product and unit within a place. If two became equal, later
    // updates and deletes would reach both rows at once.
    for (int i = 0; i < lecturas.size(); ++i)
        if (i != indice && lecturas.at(i).producto.trimmed() == l.producto.trimmed() && lecturas.at(i).um.trimmed() == um) {
            Mensaje_error(QStringLiteral("Se detectó que el producto y la unidad de medida ya existen en el detalle. NO "
                                         "PODRA MODIFICARLA."));
            l.um = l.umGuardada;
            return false;
        }
    // The reading is found by the unit the file holds for it, whatever list was opened last.
    if (!Graba(QStringLiteral("UPDATE LECTURA_PRODUCTO SET CODIGO_UM = ?1 WHERE CODIGO_PRODUCTO = ?2 AND CODIGO_UM = ?3"
                              "   AND CODIGO_BODEGA = ?4 AND CODIGO_UBICACION = ?5"),
               {Ligado_toma(um), Ligado_toma(l.producto.trimmed()), Ligado_toma(l.umGuardada),
                Ligado_toma(linea.bodega.trimmed()), Ligado_toma(linea.ubicacion.trimmed())})) {
        l.um = l.umGuardada;
        return false;
    }
    l.um = l.umGuardada = um;
    return true;
}

// Changes the description of a product created during the count, never of one without the
// new-product mark. The change belongs to the product, so it reaches its readings in other places
// too once they are read again.
bool Captura_toma::Cambia_descripcion(int indice)
{
    if (indice < 0 || indice >= lecturas.size())
        return false;
    Lectura_toma& l = lecturas[indice];
    const QString producto = l.producto.trimmed();
    bool ok = true;
    const bool nuevo = !Lee(QStringLiteral("SELECT 1 FROM IN_PRODUCTO WHERE NUEVO_PRODUCTO = '1' AND CODIGO_PRODUCTO = ?1"),
                            {Ligado_toma(producto)}, &ok)
                            .isEmpty();
    if (!ok)
        return false;
    if (!nuevo) {
        Mensaje_error(QStringLiteral("Solo puede modificar la descripción a los NUEVOS productos"));
        return false;
    }
    bool aceptado = false;
    const QString respuesta = interaccion()
                                  .entrada(QStringLiteral("Cambio a producto"),
                                           QStringLiteral("Ingrese la nueva descripción del producto"), l.descripcion,
                                           &aceptado)
                                  .left(LARGO_DESCRIPCION);
    // Cancelling and accepting an empty text both leave the description as it was.
    if (!aceptado || respuesta.isEmpty())
        return false;
    if (!Graba(QStringLiteral("UPDATE IN_PRODUCTO SET DESCRIPCION_PRODUCTO = ?1 WHERE CODIGO_PRODUCTO = ?2"),
               {respuesta, producto}))
        return false;
    // Every reading of the product shows it.
    for (Lectura_toma& otra : lecturas)
        if (otra.producto.trimmed() == producto)
            otra.descripcion = respuesta;
    return true;
}

// Prints the labels of one reading. The number of copies comes from its label count, which can
// differ from the stored count after repeated edits, and zero or fewer copies ends it without a
// message.
bool Captura_toma::Imprime_etiquetas(int indice)
{
    if (indice < 0 || indice >= lecturas.size())
        return false;
    const Lectura_toma& l = lecturas.at(indice);
    const int copias = Cantidad_etiquetas(Valor(l.etiquetas)).Copias_linea();
    if (copias <= 0)
        return false;
    if (l.descripcion.trimmed().isEmpty() || l.identificador.trimmed().isEmpty()) {
        Mensaje_error(QStringLiteral("Debe seleccionar el producto al que le generará las etiquetas (la fila "
                                     "seleccionada debe tener algún producto)"));
        return false;
    }
    QString definicion = QStringLiteral("Datamax.txt");
    return Imprime_etiqueta(l.producto.trimmed(), l.identificador.trimmed(), l.descripcion.trimmed(), copias, definicion);
}

// --- Lists ---------------------------------------------------------------------------------------

QStringList Captura_toma::Lista_bodegas() const
{
    QStringList lista;
    for (const QString& b : Columna(QStringLiteral("SELECT CODIGO_BARRAS FROM IN_BODEGA ORDER BY rowid"), {}))
        lista << b.trimmed();
    return lista;
}

// Depends on the warehouse code of the line, so the warehouse must have been resolved before; with
// an empty code it is bound as Null and the list comes out empty.
QStringList Captura_toma::Lista_ubicaciones() const
{
    QStringList lista;
    for (const QString& u : Columna(QStringLiteral("SELECT CODIGO_BARRAS FROM IN_UBICACION WHERE CODIGO_BODEGA = ?1 ORDER BY rowid"),
                                    {Ligado_toma(linea.bodega)}))
        lista << u.trimmed();
    return lista;
}

// Finds identifiers that contain the text anywhere. An empty text gives the pattern "%%", which
// lists every identifier that is not Null.
QStringList Captura_toma::Lista_identificadores(const QString& texto) const
{
    QStringList lista;
    for (const QString& i : Columna(QStringLiteral("SELECT CODIGO_IDENTIFICADOR FROM IN_PRODUCTO"
                                                   " WHERE CODIGO_IDENTIFICADOR LIKE ?1 ESCAPE '\\'"
                                                   " ORDER BY CODIGO_IDENTIFICADOR"),
                                    {Patron_contiene(texto.trimmed())}))
        lista << i.trimmed();
    return lista;
}

// --- The count file ------------------------------------------------------------------------------

QStringList Captura_toma::Columna(const QString& consulta, const QList<QVariant>& valores, bool* ok) const
{
    QStringList columna;
    for (const QList<QVariant>& fila : Lee(consulta, valores, ok))
        columna << Texto_toma(fila.value(0));
    return columna;
}

// Opens the file for writing, runs one statement and lets the file object go on return. The
// statement is not tried when opening failed, and either failure is reported here, so callers only
// have to stop.
bool Captura_toma::Graba(const QString& sentencia, const QList<QVariant>& valores) const
{
    Archivo_intercambio archivo;
    if (archivo.abre(archivo_, Archivo_intercambio::Modo::Escritura) == Estado_intercambio::Correcto
        && archivo.ejecuta(sentencia, valores))
        return true;
    Mensaje_error(QStringLiteral("No se pudo grabar en el archivo de la toma física: ") + archivo.error());
    return false;
}

// An empty result can mean no rows or a failed read, and the two are told apart only through ok.
// Callers that pass none accept that both look the same, after the message shown here.
QList<QList<QVariant>> Captura_toma::Lee(const QString& consulta, const QList<QVariant>& valores, bool* ok) const
{
    Archivo_intercambio archivo;
    QList<QVariantList> filas;
    const bool leido = archivo.abre(archivo_, Archivo_intercambio::Modo::Lectura) == Estado_intercambio::Correcto
        && archivo.consulta(consulta, valores, filas);
    if (!leido)
        Mensaje_error(QStringLiteral("No se pudo leer el archivo de la toma física: ") + archivo.error());
    if (ok)
        *ok = leido;
    return filas;
}
