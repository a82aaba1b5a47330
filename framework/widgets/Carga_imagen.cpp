/*
 * Takes a record's picture from an image table to a temporary file and on to a label. A load turns
 * the owner's keys into one bound condition, asks for type and size, copies the bytes in pieces to
 * disk and decodes that file for display. The label's tag keeps the path, and opening the picture
 * later starts from that tag.
 */
#include "Carga_imagen.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QRegularExpression>
#include <QSaveFile>

#include "Programa.h"
#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Resultado.h"
#include "Servicios.h"

namespace {
// Failures after the key checks end here, so that a failed load does not leave the previous
// record's picture or path in the label. A null label is accepted.
void Sin_imagen(QLabel* control)
{
    if (!control)
        return;
    control->clear();
    control->resize(0, 0);
    Pon_etiqueta_forma(control, QString());
}
} // namespace

QImage Lee_imagen_archivo(const QString& ruta)
{
    QImageReader lector(ruta);
    lector.setDecideFormatFromContent(true);
    return lector.read();
}

bool Carga_imagen(const QString& tabla, const LlavesImagen& llaves, QLabel* control, const QString& modo)
{
    // Table and columns come from the program; the key values are bound.
    if (!Es_identificador(tabla) || llaves.isEmpty())
        return false;
    QString condicion;
    QList<QVariant> valores;
    for (const auto& [columna, valor] : llaves) {
        if (!Es_identificador(columna))
            return false;
        valores << valor;
        // Each value's placeholder is its position in the list: two keys A and B give "A = $1 And
        // B = $2".
        condicion += (condicion.isEmpty() ? QString() : QStringLiteral(" And ")) + columna + QStringLiteral(" = $")
                     + QString::number(valores.size());
    }
    const QString origen = QStringLiteral(" From ") + tabla + QStringLiteral(" Where ") + condicion
                           + QStringLiteral(" Limit 1");

    Resultado fila;
    if (!Sentencia_ligada{QStringLiteral("Select TIPO_ARCHIVO, octet_length(IMAGEN)") + origen, valores, &fila}.ejecuta()
        || fila.filas() == 0) {
        Sin_imagen(control);
        return false;
    }
    // The type names the temporary file: letters and digits only, so it cannot lead elsewhere.
    static const QRegularExpression tipoValido(QStringLiteral("^[A-Z0-9]{1,3}$"));
    const QString tipo = fila.texto(1).trimmed().toUpper();
    if (!tipoValido.match(tipo).hasMatch()) {
        Sin_imagen(control);
        return false;
    }
    // A null picture counts as size 0: the loop below does not run, an empty file is committed
    // and, in mode "D", its failed decoding clears the label.
    const qint64 tamano = fila.esNulo(2) ? 0 : fila.texto(2).toLongLong();
    const QString carpeta = Directorio_Windows();
    if (carpeta.isEmpty()) {
        Sin_imagen(control);
        return false;
    }
    const QString ruta = carpeta + QStringLiteral("DOD.") + tipo;

    // QSaveFile writes to a provisional file and puts it in place at commit, so a read that fails
    // midway leaves the earlier file as it was.
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly)) {
        Sin_imagen(control);
        return false;
    }
    // The offset takes the placeholder after the keys: with two keys it is $3.
    const int siguiente = static_cast<int>(valores.size()) + 1;
    const QString pieza = QStringLiteral("Select substring(IMAGEN From $%1 For %2)").arg(siguiente).arg(PIEZA_IMAGEN)
                          + origen;
    for (qint64 desde = 0; desde < tamano; desde += PIEZA_IMAGEN) {
        // SQL counts bytes from 1, so offset 0 asks from byte 1. The keys are copied on each turn
        // because the offset is appended to them.
        QList<QVariant> conDesde = valores;
        conDesde << QVariant(desde + 1);
        Resultado parte;
        if (!Sentencia_ligada{pieza, conDesde, &parte}.ejecuta() || parte.filas() == 0) {
            archivo.cancelWriting();
            Sin_imagen(control);
            return false;
        }
        const QByteArray bytes = parte.binario(1);
        if (archivo.write(bytes) != bytes.size()) {
            archivo.cancelWriting();
            Sin_imagen(control);
            return false;
        }
    }
    if (!archivo.commit()) {
        Sin_imagen(control);
        return false;
    }
    // In other modes the file on disk is the result, and False only says that nothing was shown.
    if (modo != QLatin1String("D") || !control)
        return false;
    const QImage imagen = Lee_imagen_archivo(ruta);
    if (imagen.isNull()) {
        Sin_imagen(control);
        return false;
    }
    control->setPixmap(QPixmap::fromImage(imagen));
    control->resize(imagen.size());
    Pon_etiqueta_forma(control, ruta);
    return true;
}

QString Archivo_imagen(const QLabel* control)
{
    return Etiqueta_forma(control);
}

bool Abre_imagen(QWidget*, const QLabel* control)
{
    const QString ruta = Archivo_imagen(control);
    // Only pictures taken from the database are ever handed to the default program.
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile() || Lee_imagen_archivo(ruta).isNull())
        return false;
    return Abre_documento(ruta);
}

QString Filtro_imagenes()
{
    return QStringLiteral("Imágenes (*.jpg *.jpeg *.gif *.bmp)");
}

bool Imagen_aceptable(const QString& ruta)
{
    QImageReader lector(ruta);
    lector.setDecideFormatFromContent(true);
    const QByteArray formato = lector.format().toLower();
    if (formato != "jpeg" && formato != "jpg" && formato != "gif" && formato != "bmp")
        return false;
    // The format is told from the content's start; decoding the picture also refuses a file with a
    // right header and an unreadable body.
    return !lector.read().isNull();
}

QString Mensaje_imagen_no_valida()
{
    return QStringLiteral("La imagen que ha seleccionado NO CORRESPONDE con los formatos que se pueden manejar, por favor "
                          "utilize una imagen que corresponda a los formatos soportados");
}
