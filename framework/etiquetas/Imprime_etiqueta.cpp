/*
 * Chooses the printer by the label file found in the program folder and turns one request into the
 * bytes that printer takes. Imprime_etiqueta settles the file name and passes the request to the
 * template, TSC or DPL path. The template and DPL paths read the file, build the whole stream in
 * memory and send it in one call, so an unreadable file sends nothing. The stream builders only
 * compute bytes; sending and messages stay with their callers.
 */
#include "Imprime_etiqueta.h"

#include <QFileInfo>

#include "Archivo_etiqueta.h"
#include "Destino_etiqueta.h"
#include "Programa.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Print_TSC.h"
#include "Texto_1252.h"

namespace {
const QChar STX(2);
const QString CR = QStringLiteral("\r");

// An absent key reads as an empty text, so a missing setting leaves its field out of the record
// instead of stopping the job.
QString Valor(const QHash<QString, QString>& claves, const char* clave)
{
    return claves.value(QLatin1String(clave));
}

// A folder of that name does not count as the file.
bool Existe(const QString& ruta)
{
    return QFileInfo(ruta).isFile();
}

bool Imprime_DPL(const QString& identificador, const QString& codigoBarras, const QString& descripcion, int copias,
                 const QString& ruta)
{
    QHash<QString, QString> claves;
    QString causa;
    if (!Lee_claves(ruta, claves, &causa)) {
        Mensaje_no_leido(ruta, causa);
        return false;
    }
    const QByteArray trama = Trama_DPL(claves, identificador, codigoBarras, descripcion, copias);
    // The serial port takes the stream as it is; the parallel port gets a line end after it.
    if (Valor(claves, "GEN_COM1") == QLatin1String("True"))
        return Envia_serie(Destino_COM1(), trama);
    return Envia_crudo(Destino_LPT1(), trama + "\r\n");
}
} // namespace




QByteArray Trama_DPL(const QHash<QString, QString>& claves, const QString& identificador, const QString& codigoBarras,
                     const QString& descripcion, int copias)
{
    // The texts are stripped first because STX and CR frame the commands: a CR inside a
    // description would end its record early. The empty tests below see the stripped text, so one
    // made only of control characters adds no record.
    const QString id = Sin_controles(identificador);
    const QString barras = Sin_controles(codigoBarras);
    const QString des = Sin_controles(descripcion);

    QString t;
    t += STX + QStringLiteral("e") + CR;
    // STX "L" opens the label format; the records that follow belong to it until the "E" near the
    // end.
    t += STX + QStringLiteral("L") + CR;
    t += QStringLiteral("D") + Valor(claves, "GEN_PUNTOS") + CR;
    t += (Valor(claves, "GEN_BOLD") == QLatin1String("1") ? QStringLiteral("FB+") : QStringLiteral("FB-")) + CR;
    // A record has no separators, so the order and width of its fields carry the meaning, the row
    // before the column: DES_Y "75" and DES_X "20" give "00750020". It is kept in a variable
    // because GEN_DOBLE can send it twice.
    const QString registroDescripcion = Valor(claves, "DES_ROTACION") + Valor(claves, "DES_TPO") + Valor(claves, "DES_MW")
        + Valor(claves, "DES_MH") + Valor(claves, "DES_FONT") + Formato_0000(Valor(claves, "DES_Y"))
        + Formato_0000(Valor(claves, "DES_X")) + des + CR;
    if (!des.isEmpty())
        t += registroDescripcion;
    if (!barras.isEmpty()) {
        const QString tipo = Valor(claves, "CBAR_TPO");
        // Type "E" is Code 128 in DPL, where the letter before the data selects the subset, here
        // B.
        t += Valor(claves, "CBAR_ROTACION") + tipo + Valor(claves, "CBAR_MW") + Valor(claves, "CBAR_MH")
            + Valor(claves, "CBAR_ALTO") + Formato_0000(Valor(claves, "CBAR_Y")) + Formato_0000(Valor(claves, "CBAR_X"))
            + (tipo == QLatin1String("E") ? QStringLiteral("B") : QString()) + barras + CR;
    }
    if (Valor(claves, "GEN_DOBLE") == QLatin1String("1") && !des.isEmpty())
        t += registroDescripcion;
    if (!id.isEmpty()) {
        // Font "2", height 1, 25 rows below the description.
        const QString fila = Formato_0000(Suma_decimal(Parte_numerica(Valor(claves, "DES_Y")), QStringLiteral("25")));
        t += Valor(claves, "DES_ROTACION") + QStringLiteral("2") + Valor(claves, "DES_MW") + QStringLiteral("1")
            + Valor(claves, "DES_FONT") + fila + Formato_0000(Valor(claves, "DES_X")) + QStringLiteral("ID: ") + id + CR;
    }
    // Fewer than one copy becomes one, and the count is padded to four digits: 12 gives "Q0012".
    t += QStringLiteral("Q") + QString::number(qMax(copias, 1)).rightJustified(4, QLatin1Char('0')) + CR;
    t += QStringLiteral("E");
    if (Valor(claves, "GEN_FEED") == QLatin1String("1"))
        t += STX + QStringLiteral("F");
    return Bytes_1252(t);
}

QString Precio_plantilla(const QString& codigoBarras)
{
    // Walks back from the end while the characters are digits or points: "ABC1250.5" leaves the
    // run "1250.5", which becomes "1,250.50". The limit of 128 is needed because isDigit also
    // accepts the digits of other scripts.
    qsizetype inicio = codigoBarras.size();
    while (inicio > 0
           && ((codigoBarras.at(inicio - 1).isDigit() && codigoBarras.at(inicio - 1).unicode() < 128)
               || codigoBarras.at(inicio - 1) == QLatin1Char('.')))
        --inicio;
    const QString corrida = codigoBarras.mid(inicio);
    // A run that is empty or that Es_numero refuses comes back as it is, without formatting.
    if (corrida.isEmpty() || !Es_numero(corrida))
        return corrida;
    return Formato_numero(corrida, QStringLiteral("###,###,###,###,##0.00")).trimmed();
}

QByteArray Texto_plantilla(const QList<QByteArray>& lineas, const QString& codigoBarras, const QString& descripcion,
                           int copias)
{
    // Placeholders are replaced in the template's own bytes, so every other byte goes out as it is.
    const QString barras = Sin_controles(codigoBarras);
    const QByteArray des = Bytes_1252(Sin_controles(descripcion));
    const QByteArray precio = Bytes_1252(Precio_plantilla(barras));
    const QByteArray codigo = Bytes_1252(barras);
    const QByteArray cantidad = QByteArray::number(copias);
    QByteArray salida;
    // Each line is taken by value, so the replacements change a copy and the caller's template
    // stays intact.
    for (QByteArray linea : lineas) {
        linea.replace("<DESCRIPCION>", des);
        linea.replace("<PRECIO>", precio);
        linea.replace("<COD_BARRA>", codigo);
        linea.replace("<CANTIDAD>", cantidad);
        salida += linea + "\r\n";
    }
    return salida;
}

bool Imprime_etiqueta_otra(const QString& codigoBarras, const QString& descripcion, int copias, const QString& ruta)
{
    QList<QByteArray> lineas;
    QString causa;
    if (!Lee_lineas(ruta, lineas, FinLinea::CRLF, &causa)) {
        Mensaje_no_leido(ruta, causa);
        return false;
    }
    return Envia_crudo(Destino_LPT1(), Texto_plantilla(lineas, codigoBarras, descripcion, copias));
}

bool Imprime_etiqueta(const QString& identificador, const QString& codigoBarras, const QString& descripcion, int copias,
                      QString& archivo)
{
    // The other names are tried only when the requested file is missing. The TSC name is set
    // without a test here, since the check below covers whichever name was settled on.
    if (!Existe(Ruta_etiqueta(archivo))) {
        archivo = ARCHIVO_OTRA;
        if (!Existe(Ruta_etiqueta(archivo)))
            archivo = ARCHIVO_TSC;
    }
    const QString ruta = Ruta_etiqueta(archivo);
    if (!Existe(ruta)) {
        Mensaje_error(QStringLiteral("Se detectó que no existe el archivo: ") + ruta
                      + QStringLiteral(", Por favor verifique la existencia o genere nuevamente la definición de la "
                                       "etiqueta"));
        return false;
    }
    // The kind of printer follows from the file's name alone: the folder may be called anything.
    const QString nombre = QFileInfo(ruta).fileName().toUpper();
    // "OTRA" is tested before "TSC", so a name holding both goes to the template printer. The
    // upper-case copy makes the match ignore case.
    if (nombre.contains(QLatin1String("OTRA")))
        return Imprime_etiqueta_otra(codigoBarras, descripcion, copias, ruta);
    if (nombre.contains(QLatin1String("TSC"))) {
        // Imprime_TSC overwrites its description with the first line, so it gets a copy.
        QString primera = descripcion;
        return Imprime_TSC(codigoBarras, primera, QString::number(copias), ruta);
    }
    return Imprime_DPL(identificador, codigoBarras, descripcion, copias, ruta);
}
