/*
 * Prints a label on a TSC printer from the settings of a key file. Imprime_TSC reads the keys,
 * splits the description, checks the required settings, builds the job and sends it to the printer
 * named in the file. The check must come before the build, because Trama_TSPL pastes the settings
 * into the commands without looking at them. Millimetres become dots by adding decimal texts, so
 * no binary floating point rounding enters the positions.
 */
#include "Print_TSC.h"

#include "Archivo_etiqueta.h"
#include "Destino_etiqueta.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Texto_1252.h"

namespace {
constexpr int LARGO_LINEA = 27;

// Every setting a command takes as it stands; positions and heights (times 8) count an empty
// text as 0 and so are not here.
const char* const NECESARIAS[] = {"GEN_IMPRESORA",  "GEN_ANCHO",     "GEN_ALTO",       "GEN_CBO_VELOCIDAD",
                                  "GEN_CBO_DENSIDAD", "GEN_CBO_SENSOR", "GEN_GAP_VERTICAL", "GEN_OFFSET",
                                  "BC_CBO_TIPO",    "BC_CBO_LEGIBLE", "BC_CBO_ROTAR",   "BC_NAR1",
                                  "BC_NAR2",        "DES_CBO_TIPO",   "DES_CBO_ROTAR",  "DES_CBO_MAGX",
                                  "DES_CBO_MAGY"};

// A missing key reads like an empty one, which lets Clave_TSC_vacia catch both.
QString Dato(const QHash<QString, QString>& claves, const char* clave)
{
    return claves.value(QLatin1String(clave));
}

// A TSPL string: a quote inside it is written \["].
QString Cadena(const QString& texto)
{
    // Control characters go first, since a line break inside the string would end the command.
    QString t = Sin_controles(texto);
    t.replace(QLatin1String("\""), QLatin1String("\\[\"]"));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// The row arrives already in dots because the two description lines differ in it; the other fields
// come from the same settings for both.
QString Texto(const QHash<QString, QString>& v, const QString& y, const QString& linea)
{
    return QStringLiteral("TEXT ") + Por_ocho(Dato(v, "DES_X")) + QLatin1Char(',') + y + QLatin1Char(',')
        + Cadena(Dato(v, "DES_CBO_TIPO")) + QLatin1Char(',') + Dato(v, "DES_CBO_ROTAR") + QLatin1Char(',')
        + Dato(v, "DES_CBO_MAGX") + QLatin1Char(',') + Dato(v, "DES_CBO_MAGY") + QLatin1Char(',') + Cadena(linea)
        + QStringLiteral("\r\n");
}
} // namespace

void Divide_descripcion(const QString& descripcion, QString& primera, QString& segunda)
{
    primera = descripcion;
    segunda.clear();
    if (descripcion.size() > LARGO_LINEA) {
        // "CAMISA MANGA LARGA COLOR AZUL" has 29 characters and its last blank among the first 27
        // is at index 24, giving "CAMISA MANGA LARGA COLOR" and "AZUL". The second line is not cut
        // again, however long it is.
        const qsizetype blanco = descripcion.left(LARGO_LINEA).lastIndexOf(QLatin1Char(' '));
        if (blanco >= 0) {
            primera = descripcion.left(blanco + 1);
            segunda = descripcion.mid(blanco);
        }
    }
    primera = primera.trimmed();
    segunda = segunda.trimmed();
}

QString Por_ocho(const QString& milimetros)
{
    QString n = Parte_numerica(milimetros);
    // Three doublings make the factor 8: "1.3" goes through 2.6 and 5.2 to "10.4".
    for (int i = 0; i < 3; ++i)
        n = Suma_decimal(n, n);
    // No decimal part when whole, no leading zeros.
    if (n.contains(QLatin1Char('.'))) {
        // Ending zeros are dropped only when there is a point; otherwise "120" would turn into
        // "12".
        while (n.endsWith(QLatin1Char('0')))
            n.chop(1);
        if (n.endsWith(QLatin1Char('.')))
            n.chop(1);
    }
    const bool negativo = n.startsWith(QLatin1Char('-'));
    if (negativo)
        n.remove(0, 1);
    // The sign is off by now, so leading zeros are at the front. The zero before a point stays, as
    // in "0.8".
    while (n.size() > 1 && n.startsWith(QLatin1Char('0')) && n.at(1) != QLatin1Char('.'))
        n.remove(0, 1);
    // A negative zero is written as plain "0".
    return negativo && n != QLatin1String("0") ? QLatin1Char('-') + n : n;
}

QString Clave_TSC_vacia(const QHash<QString, QString>& claves)
{
    // The order of the list decides which empty setting is reported. A value of blanks alone
    // counts as empty.
    for (const char* clave : NECESARIAS)
        if (Dato(claves, clave).trimmed().isEmpty())
            return QLatin1String(clave);
    return QString();
}

QByteArray Trama_TSPL(const QHash<QString, QString>& v, const QString& codigoBarras, const QString& primera,
                      const QString& segunda, const QString& copias)
{
    const QString mm = QStringLiteral(" mm");
    const QString fin = QStringLiteral("\r\n");
    QString t;
    t += QStringLiteral("SIZE ") + Dato(v, "GEN_ANCHO") + mm + QStringLiteral(", ") + Dato(v, "GEN_ALTO") + mm + fin;
    // Sensor "1" means media with a black mark (BLINE); any other value means a gap between
    // labels. Both commands take the same two measures.
    t += (Dato(v, "GEN_CBO_SENSOR") == QLatin1String("1") ? QStringLiteral("BLINE ") : QStringLiteral("GAP "))
        + Dato(v, "GEN_GAP_VERTICAL") + mm + QStringLiteral(", ") + Dato(v, "GEN_OFFSET") + mm + fin;
    t += QStringLiteral("SPEED ") + Dato(v, "GEN_CBO_VELOCIDAD") + fin;
    t += QStringLiteral("DENSITY ") + Dato(v, "GEN_CBO_DENSIDAD") + fin;
    // CLS clears the image buffer, so it has to come after SIZE and before anything is drawn.
    t += QStringLiteral("CLS") + fin;
    t += QStringLiteral("BARCODE ") + Por_ocho(Dato(v, "BC_X")) + QLatin1Char(',') + Por_ocho(Dato(v, "BC_Y"))
        + QLatin1Char(',') + Cadena(Dato(v, "BC_CBO_TIPO")) + QLatin1Char(',') + Por_ocho(Dato(v, "BC_ALTO"))
        + QLatin1Char(',') + Dato(v, "BC_CBO_LEGIBLE") + QLatin1Char(',') + Dato(v, "BC_CBO_ROTAR") + QLatin1Char(',')
        + Dato(v, "BC_NAR1") + QLatin1Char(',') + Dato(v, "BC_NAR2") + QLatin1Char(',') + Cadena(codigoBarras) + fin;
    t += Texto(v, Por_ocho(Dato(v, "DES_Y")), primera);
    // The second line sits 4 mm lower, which is 32 dots: DES_Y "10" puts the lines at 80 and 112.
    // The 4 is added before the conversion because it is in millimetres.
    if (!segunda.isEmpty())
        t += Texto(v, Por_ocho(Suma_decimal(Parte_numerica(Dato(v, "DES_Y")), QStringLiteral("4"))), segunda);
    // One set of labels, with the number of copies as the second argument.
    t += QStringLiteral("PRINT 1,") + Sin_controles(copias) + fin;
    return Bytes_1252(t);
}

bool Imprime_TSC(const QString& codigoBarras, QString& descripcion, const QString& copias, const QString& ruta)
{
    QHash<QString, QString> claves;
    QString causa;
    if (!Lee_claves(ruta, claves, &causa)) {
        Mensaje_no_leido(ruta, causa);
        return false;
    }
    QString segunda;
    // Sin_controles returns a separate text, so the source and the first line are not the same
    // object. If they were, shortening the first line would lose the rest before the second is
    // taken. The caller's description changes even when the check below fails.
    Divide_descripcion(Sin_controles(descripcion), descripcion, segunda);
    const QString vacia = Clave_TSC_vacia(claves);
    if (!vacia.isEmpty()) {
        Mensaje_error(QStringLiteral("Se detectó que no existe valor para ") + vacia + QStringLiteral(" en el archivo: ")
                      + ruta + QStringLiteral(", Por favor verifique la definición de la etiqueta"));
        return false;
    }
    return Envia_crudo(Dato(claves, "GEN_IMPRESORA"),
                       Trama_TSPL(claves, codigoBarras, descripcion, segunda, copias));
}
