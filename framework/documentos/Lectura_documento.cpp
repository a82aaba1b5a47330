#include "Lectura_documento.h"

#include <utility>

#include "Forma_documento_interno.h"
#include "Grid.h"
#include "Manejo_SQL.h"
#include "Nombres_validos.h"
#include "Resultado.h"

using namespace Forma_documento_interno;

Lectura_documento::Lectura_documento(const Forma_documento::Descripcion& descripcion,
                                     const QList<Forma_documento::Columna>& columnas, Grid* grid, Ganchos ganchos,
                                     QObject* padre)
    : QObject(padre), d_(descripcion), columnas_(columnas), grid_(grid), g_(std::move(ganchos))
{
}

Lectura_documento::Llave Lectura_documento::llave_numero(const QString& numero) const
{
    Llave llave = g_.llave();
    llave << qMakePair(d_.columnaNumero, QVariant(numero));
    return llave;
}

bool Lectura_documento::encabezado(const QString& numero, const QStringList& propias, Resultado& rs) const
{
    // The header by its key, as the table holds it.
    // A header without accounting date reads the date again in its place.
    QStringList columnas{d_.columnaFecha, d_.conContabilidad ? QStringLiteral("FECHA_CONTABILIDAD") : d_.columnaFecha,
                         d_.columnaObservacion, d_.columnaEstado};
    columnas << propias;
    // From the kind's read routine when it has one, else from its table.
    const QString fuente = d_.rutinaLectura.isEmpty() ? d_.tabla : d_.rutinaLectura;
    if (!Nombres_validos(QStringList(columnas) << fuente))
        return false;
    Sentencia_ligada lectura;
    lectura.texto = QStringLiteral("Select ") + columnas.join(QStringLiteral(", ")) + QStringLiteral(" From ");
    lectura.texto += d_.rutinaLectura.isEmpty() ? fuente + Donde_llave(lectura, QString(), llave_numero(numero))
                                                : fuente + QLatin1Char('(') + Argumentos_llave(lectura, llave_numero(numero)) + QLatin1Char(')');
    return lectura.lee(rs) == Lectura::Filas;
}

QStringList Lectura_documento::lecturas(QList<int>& columnas) const
{
    QStringList lecturas;
    for (int i = 0; i < columnas_.size(); ++i)
        if (!columnas_.at(i).lectura.isEmpty()) {
            lecturas << columnas_.at(i).lectura;
            columnas << i + 1;
        }
    lecturas << (d_.decimalesLineas.isEmpty() ? QStringLiteral("0") : d_.decimalesLineas);
    return lecturas;
}

void Lectura_documento::pon_linea(const Resultado& rs, int fila, const QList<int>& columnas) const
{
    g_.prepara(fila, rs.texto(columnas.size() + 1).toInt());
    for (int i = 0; i < columnas.size(); ++i) {
        const Forma_documento::Columna& c = columnas_.at(columnas.at(i) - 1);
        grid_->ponTexto(columnas.at(i), fila, c.tipo == QLatin1String("T") ? rs.texto(i + 1).trimmed() : rs.texto(i + 1));
    }
    grid_->ponTexto(Posicion_columna(columnas_, Columna_documento::GRABA), fila, QString());
}

void Lectura_documento::lineas() const
{
    g_.vacia();
    const QString numero = g_.mostrado();
    if (numero.isEmpty())
        return;
    QList<int> columnas;
    const QStringList expresiones = lecturas(columnas);
    Sentencia_ligada lectura;
    if (!Lectura_lineas(d_, llave_numero(numero), QStringLiteral("Select ") + expresiones.join(QStringLiteral(", ")), lectura))
        return;
    // In the lines' order: without it PostgreSQL may give a line changed by the save last.
    if (!Orden_lineas(d_).isEmpty())
        lectura.texto += QStringLiteral(" Order By ") + Orden_lineas(d_);
    Resultado rs;
    if (lectura.lee(rs) != Lectura::Filas)
        return;
    // Every line's row at once (a new row starts empty), then filled.
    grid_->ponFilas(rs.filas());
    for (int fila = 1; !rs.eof(); rs.siguiente(), ++fila)
        pon_linea(rs, fila, columnas);
    g_.bloquea();
}

bool Lectura_documento::relee(const QList<int>& filas) const
{
    Sentencia_ligada lectura;
    Resultado rs;
    lectura.destino = &rs;
    return lectura_guardadas(filas, lectura) && lectura.ejecuta() && pon_guardadas(rs, filas);
}

// The lines' order as plain columns of their table when it is the line's key, every column of it
// once: the order is then unique within a document, and a line's place is one more than the lines
// before it by the key. Empty for any other order or a kind read by a routine.
QStringList Lectura_documento::orden_por_llave() const
{
    if (!d_.rutinaLectura.isEmpty() || d_.tablaLineas.isEmpty())
        return {};
    QStringList columnas, llave;
    for (const QString& termino : d_.ordenLineas.split(QLatin1Char(','))) {
        const QString columna = termino.trimmed();
        if (!columna.startsWith(QLatin1String("M."), Qt::CaseInsensitive))
            return {};
        columnas << columna.mid(2);
    }
    for (const auto& l : std::as_const(d_.llaveLinea))
        llave << l.first;
    if (columnas.size() != llave.size() || columnas.removeDuplicates() != 0 || !Nombres_validos(QStringList(columnas) << d_.tablaLineas))
        return {};
    for (const QString& c : std::as_const(llave))
        if (!columnas.contains(c, Qt::CaseInsensitive))
            return {};
    return columnas;
}

bool Lectura_documento::lectura_guardadas(const QList<int>& filas, Sentencia_ligada& lectura) const
{
    const QString numero = g_.mostrado();
    if (d_.llaveLinea.isEmpty() || Orden_lineas(d_).isEmpty() || numero.isEmpty())
        return false;
    QList<int> columnas;
    const QStringList expresiones = lecturas(columnas);
    const Llave documento = llave_numero(numero);
    // The text depends only on the columns' reads, the document key's columns and how many lines
    // were saved: made again only when one of them changed (every save of one line after another
    // sends the same text). Its values are bound on every call, in the order the text numbers
    // them: the document's key, then each saved line's key.
    QStringList forma = expresiones;
    for (const auto& par : documento)
        forma << par.first;
    forma << QString::number(filas.size());
    if (forma != guardadas_.forma) {
        guardadas_ = {};
        if (!texto_guardadas(expresiones, documento, filas.size(), guardadas_.texto))
            return false;
        guardadas_.forma = forma;
    }
    lectura.texto = guardadas_.texto;
    lectura.valores.clear();
    for (const auto& par : documento)
        lectura.valores << par.second;
    for (int fila : filas)
        for (const auto& l : std::as_const(d_.llaveLinea)) {
            const int celda = Posicion_columna(columnas_, l.second);
            lectura.valores << Valor_celda(grid_, columnas_.value(celda - 1).tipo, celda, fila);
        }
    return true;
}

bool Lectura_documento::texto_guardadas(const QStringList& expresiones, const Llave& documento, qsizetype lineas,
                                        QString& texto) const
{
    QStringList nombres;
    for (const auto& l : std::as_const(d_.llaveLinea))
        nombres << l.first;
    if (!Nombres_validos(nombres))
        return false;
    // Each line's place among the stored ones and their count, beside the saved lines' figures.
    QStringList llaves;
    for (int k = 0; k < d_.llaveLinea.size(); ++k)
        llaves << QStringLiteral("M.") + d_.llaveLinea.at(k).first + QStringLiteral(" As LLAVE_") + QString::number(k + 1);
    // Ordered by the key: the saved lines alone, each by its key, its place and the count from one
    // pass over the key's index of its own document (no other line's columns read, nothing
    // sorted). Any other order: every line of the document numbered in it, the saved ones kept.
    const QStringList orden = orden_por_llave();
    QStringList seleccion;
    if (orden.isEmpty()) {
        seleccion << QStringLiteral("Select * From (Select ") + expresiones.join(QStringLiteral(", ")) + QStringLiteral(", row_number() Over (Order By ")
                         + Orden_lineas(d_) + QStringLiteral(") As LUGAR_LINEA, count(*) Over () As TOTAL_LINEAS")
                  << llaves;
    } else {
        for (int i = 0; i < expresiones.size(); ++i)
            seleccion << expresiones.at(i) + QStringLiteral(" As X_") + QString::number(i + 1);
        seleccion.first().prepend(QStringLiteral("Select "));
        seleccion << llaves;
        for (int i = 0; i < documento.size(); ++i)
            seleccion << QStringLiteral("M.") + documento.at(i).first + QStringLiteral(" As DOC_") + QString::number(i + 1);
    }
    // Numbered from $1: the document's key first, then the saved lines' (placeholders here; the
    // caller binds the values in the same order).
    Sentencia_ligada propia;
    if (!Lectura_lineas(d_, documento, seleccion.join(QStringLiteral(", ")), propia))
        return false;
    QStringList cuales;
    for (qsizetype linea = 0; linea < lineas; ++linea) {
        QStringList iguales;
        for (int k = 0; k < d_.llaveLinea.size(); ++k)
            iguales << (orden.isEmpty() ? QStringLiteral("LLAVE_") + QString::number(k + 1) : QStringLiteral("M.") + d_.llaveLinea.at(k).first)
                           + QStringLiteral(" = ") + propia.valor(QVariant());
        cuales << QLatin1Char('(') + iguales.join(QStringLiteral(" And ")) + QLatin1Char(')');
    }
    if (orden.isEmpty()) {
        propia.texto += QStringLiteral(") G Where ") + cuales.join(QStringLiteral(" Or "));
    } else {
        QStringList salida, mismo, antes, despues;
        for (int i = 0; i < expresiones.size(); ++i)
            salida << QStringLiteral("G.X_") + QString::number(i + 1);
        salida << QStringLiteral("1 + C.ANTES As LUGAR_LINEA, C.TOTAL As TOTAL_LINEAS");
        for (int k = 0; k < d_.llaveLinea.size(); ++k)
            salida << QStringLiteral("G.LLAVE_") + QString::number(k + 1);
        for (int i = 0; i < documento.size(); ++i)
            mismo << QStringLiteral("K.") + documento.at(i).first + QStringLiteral(" = G.DOC_") + QString::number(i + 1);
        for (const QString& c : orden) {
            int k = 0;
            while (d_.llaveLinea.at(k).first.compare(c, Qt::CaseInsensitive) != 0)
                ++k;
            antes << QStringLiteral("K.") + c;
            despues << QStringLiteral("G.LLAVE_") + QString::number(k + 1);
        }
        propia.texto = QStringLiteral("Select ") + salida.join(QStringLiteral(", ")) + QStringLiteral(" From (") + propia.texto
                       + QStringLiteral(" And (") + cuales.join(QStringLiteral(" Or ")) + QStringLiteral(")) G Cross Join Lateral (Select count(*) Filter (Where (")
                       + antes.join(QStringLiteral(", ")) + QStringLiteral(") < (") + despues.join(QStringLiteral(", "))
                       + QStringLiteral(")) As ANTES, count(*) As TOTAL From ") + d_.tablaLineas + QStringLiteral(" K Where ")
                       + mismo.join(QStringLiteral(" And ")) + QStringLiteral(") C");
    }
    texto = propia.texto;
    return true;
}

bool Lectura_documento::pon_guardadas(Resultado& rs, const QList<int>& filas) const
{
    if (rs.filas() != filas.size())
        return false;
    QList<int> columnas;
    lecturas(columnas);
    const int decimales = int(columnas.size()) + 1;
    // Every saved row must be the stored line of its place, the other rows the other lines.
    QList<int> lugares;
    for (rs.primero(); !rs.eof(); rs.siguiente()) {
        const int lugar = rs.texto(decimales + 1).toInt();
        if (rs.texto(decimales + 2).toInt() != grid_->filas() || !filas.contains(lugar) || lugares.contains(lugar))
            return false;
        for (int k = 0; k < d_.llaveLinea.size(); ++k) {
            const int celda = Posicion_columna(columnas_, d_.llaveLinea.at(k).second);
            if (rs.texto(decimales + 3 + k).trimmed()
                != Valor_celda(grid_, columnas_.value(celda - 1).tipo, celda, lugar).toString().trimmed())
                return false;
        }
        lugares << lugar;
    }
    for (rs.primero(); !rs.eof(); rs.siguiente())
        pon_linea(rs, rs.texto(decimales + 1).toInt(), columnas);
    g_.bloquea();
    return true;
}
