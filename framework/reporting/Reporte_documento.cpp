/*
 * Lays the rows of a report out into pages of positioned primitives, in points, and paints those
 * pages at a scale. Reporte_documento::compone runs a Composicion, which walks the rows once,
 * closing and opening groups as their key columns change, placing bands from top to bottom and
 * breaking the page when one does not fit. Cells, fonts and line breaks are worked out when first
 * needed and kept. Totals grow after each detail row and are read by the footers before being
 * cleared. Page numbers stay as marks until a page is painted or read as text, because the page
 * count is known only at the end.
 */
#include "Reporte_documento.h"

#include <optional>
#include <QCache>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextLayout>

#include "Codigo_barras.h"
#include "Grafica_reporte.h"
#include "Numeros.h"
#include "Tipos_columna.h"
#include "Reporte_definicion.h"
#include "Resultado.h"
#include "Sesion.h"

namespace {


// The suite's masks: money, quantities and rates.

// Fonts are measured on a 720 dpi device (ten device pixels a point), unhinted, so that the
// lines broken here are the lines painted at any resolution.
const QImage& Dispositivo_medida()
{
    // Heights measured on this device are divided by ten and widths given to it are multiplied by
    // ten (Alto_linea, Mide_lineas), so a change of 720 must reach both. Nothing is painted on the
    // image, so its size of 8 by 8 does not matter.
    static const QImage dispositivo = [] {
        QImage i(8, 8, QImage::Format_ARGB32);
        i.setDotsPerMeterX(qRound(720 / 0.0254));
        i.setDotsPerMeterY(qRound(720 / 0.0254));
        return i;
    }();
    return dispositivo;
}

// What a font measures is the same all through the run (the fonts are the system's, the device
// is fixed): a line's height per font, and the lines a text breaks into per font and width, are
// kept for the next print of the same figures (a document prints the same descriptions again).
// Per thread, as the fonts are measured in the thread that composes.
QString Llave_fuente(const QFont& fuente)
{
    // The hinting preference is added by hand so that two fonts that differ in nothing else still
    // get separate measures.
    return fuente.key() + QLatin1Char('|') + QString::number(fuente.hintingPreference());
}

// `llave`: the font's Llave_fuente.
double Alto_linea(const QFont& fuente, const QString& llave)
{
    thread_local QHash<QString, double> altos;
    if (const auto i = altos.constFind(llave); i != altos.cend())
        return i.value();
    const double alto = QFontMetricsF(fuente, &Dispositivo_medida()).lineSpacing() / 10.0;
    // Once 256 fonts are held, the height of a new one is measured on each call and not kept.
    if (altos.size() < 256)
        altos.insert(llave, alto);
    return alto;
}

// The lines a text breaks into at a width (in points), each paragraph on lines of its own.
QStringList Mide_lineas(const QString& texto, const QFont& fuente, double ancho)
{
    QStringList lineas;
    for (const QString& parrafo : texto.split(QLatin1Char('\n'))) {
        QTextLayout disposicion(parrafo, fuente, &Dispositivo_medida());
        QTextOption opcion;
        opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        disposicion.setTextOption(opcion);
        disposicion.beginLayout();
        int lineasParrafo = 0;
        while (true) {
            QTextLine linea = disposicion.createLine();
            if (!linea.isValid())
                break;
            // The width decides where the line breaks, so it must be set before the line's start
            // and length are read. 100 points are 1000 units of the device. Trimming then drops
            // the space left at the break.
            linea.setLineWidth(ancho * 10.0);
            lineas << parrafo.mid(linea.textStart(), linea.textLength()).trimmed();
            ++lineasParrafo;
        }
        disposicion.endLayout();
        // A paragraph that produced no line still gets an empty one, so a blank line in the text
        // takes up its height on the page.
        if (lineasParrafo == 0)
            lineas << QString();
    }
    return lineas;
}

// The key of a font's lines at a width, before the text (Parte_lineas).
QString Llave_ancho(const QString& llaveFuente, double ancho)
{
    // Seventeen significant digits tell any two doubles apart, so widths that differ slightly do
    // not share their lines. The last bar separates the width from the text that follows.
    return llaveFuente + QLatin1Char('|') + QString::number(ancho, 'g', 17) + QLatin1Char('|');
}

// `prefijo`: Llave_ancho of the font and width.
QStringList Parte_lineas(const QString& texto, const QFont& fuente, const QString& prefijo, double ancho)
{
    // Bounded by the characters it keeps.
    thread_local QCache<QString, QStringList> partidos(1 << 20);
    const QString llave = prefijo + texto;
    if (const QStringList* lineas = partidos.object(llave))
        return *lineas;
    const QStringList lineas = Mide_lineas(texto, fuente, ancho);
    // The cache owns the new list and may delete it at once when its cost is over the limit, so
    // the local list is returned and not the cached one. The cost is the key's length, prefix
    // included, against 1,048,576 in total.
    partidos.insert(llave, new QStringList(lineas), llave.size());
    return lineas;
}

QString Fecha_usuario(const QDate& fecha)
{
    if (!fecha.isValid())
        return QString();
    return fecha.toString(Formato_fecha(sesion().patronFecha));
}

// A named format picks one of the suite's masks, and any other text containing # or 0 is used as a
// mask itself. A format that is neither, such as "fecha" on a number, leaves the number as it
// came.
QString Con_mascara(const QString& numero, const QString& formato)
{
    if (formato == QLatin1String("dinero"))
        return Formato_numero(numero, MASCARA_DINERO);
    if (formato == QLatin1String("cantidad"))
        return Formato_numero(numero, MASCARA_CANTIDAD);
    if (formato == QLatin1String("tasa"))
        return Formato_numero(numero, MASCARA_TASA);
    if (formato.contains(QLatin1Char('#')) || formato.contains(QLatin1Char('0')))
        return Formato_numero(numero, formato);
    return numero;
}

// conHora counts only when the file gives no format. A format other than "hora" and "fechahora",
// even a numeric mask, gives the date alone.
QString Con_formato_fecha(const QDateTime& momento, const QString& formato, bool conHora)
{
    if (formato == QLatin1String("hora"))
        return momento.time().toString(QStringLiteral("HH:mm:ss"));
    if (formato == QLatin1String("fechahora") || (formato.isEmpty() && conHora))
        return Fecha_usuario(momento.date()) + momento.time().toString(QStringLiteral(" HH:mm:ss"));
    return Fecha_usuario(momento.date());
}

// `leida` tells a cell that was not fetched yet from one that is null. A binary column fills
// bytes, the others fill texto.
struct Celda {
    QString texto;
    QByteArray bytes;
    bool nulo = true;
    bool leida = false;
};

struct Columna {
    QString nombre;   // upper case
    Oid tipo = 0;
    int escala = -1;
};

// A cell as the report shows it: the file's format, else the suite's way for the column's type.
QString Formatea_celda(const Celda& celda, const Columna& columna, const QString& formato)
{
    if (celda.nulo)
        return QString();
    const QString& v = celda.texto;
    if (formato == QLatin1String("texto"))
        return v;
    switch (columna.tipo) {
    case tipos::DATE:
    case tipos::TIMESTAMP:
    case tipos::TIMESTAMPTZ: {
        // The first 19 characters leave out fractions of a second and the zone, so a time of
        // "14:30:00.123-05" is read as 14:30:00. A plain date does not fit this pattern and is
        // read below as midnight. Text that fits neither is shown as it came.
        QDateTime momento = QDateTime::fromString(v.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!momento.isValid())
            momento = QDateTime(QDate::fromString(v.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
        // With false, a timestamp without a format shows only its date; "fechahora" or "hora"
        // brings out the time.
        return momento.isValid() ? Con_formato_fecha(momento, formato, false) : v;
    }
    case tipos::BOOL:
        return v == QLatin1String("t") ? QStringLiteral("Sí") : QStringLiteral("No");
    default:
        break;
    }
    if (!formato.isEmpty())
        return Con_mascara(v, formato);
    // Without a format, a numeric column takes the mask that suits its scale. When the scale gives
    // no mask, the database's own text is shown.
    if (columna.tipo == tipos::NUMERIC) {
        const QString mascara = Mascara_por_escala(columna.escala);
        if (!mascara.isEmpty())
            return Formato_numero(v, mascara);
    }
    return v;
}

// A formula's number has no column behind it, so without a format it is shown as given and not
// masked by a scale. A type not listed gives empty text.
QString Formatea_valor(const ValorReporte& valor, const QString& formato)
{
    switch (valor.tipo) {
    case ValorReporte::Tipo::Texto: return valor.texto;
    case ValorReporte::Tipo::Numero: return formato.isEmpty() ? valor.texto : Con_mascara(valor.texto, formato);
    case ValorReporte::Tipo::Fecha: return Con_formato_fecha(valor.momento, formato, false);
    case ValorReporte::Tipo::FechaHora: return Con_formato_fecha(valor.momento, formato, true);
    case ValorReporte::Tipo::Logico: return valor.logico ? QStringLiteral("Sí") : QStringLiteral("No");
    default: return QString();
    }
}

// A number is true when it differs from zero, compared as a decimal. Text is true for "True" in
// any case or for "1". Dates and the remaining types are false.
bool Es_verdadero(const ValorReporte& valor)
{
    switch (valor.tipo) {
    case ValorReporte::Tipo::Logico: return valor.logico;
    case ValorReporte::Tipo::Numero: return Compara_decimal(valor.texto, QStringLiteral("0")) != 0;
    case ValorReporte::Tipo::Texto:
        return valor.texto.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || valor.texto == QLatin1String("1");
    default: return false;
    }
}

// The sum is decimal text added up by Suma_decimal, so amounts do not pass through a double. It
// starts at "0", so a sum over no rows prints as zero and not as a blank.
struct Acumulado {
    QString suma = QStringLiteral("0");
    qint64 cuenta = 0;
};

} // namespace

// Lays the rows out band by band, page by page.
class Composicion {
public:
    // The definition, the document and the formula values are held by reference and must outlive
    // this object. The clock is read once, so the print date and hour agree from the first page to
    // the last.
    Composicion(const Reporte_definicion& def, Reporte_documento& doc, const QHash<QString, ValorReporte>& formulas,
                const QString& carpeta)
        : def_(def), doc_(doc), formulas_(formulas), carpeta_(carpeta), momento_(QDateTime::currentDateTime())
    {
    }

    // The columns are checked before any page is begun. Groups are found by comparing each row
    // with the one before it, so the query must return its rows sorted by the group columns; a
    // value that comes back later would open a second group.
    bool compone(Resultado& filas, QString& error)
    {
        if (!revisaColumnas(filas, error))
            return false;
        filas_ = &filas;
        numeroFilas_ = filas.filas();
        // Sized once and not grown afterwards, so the references that celda() returns stay valid
        // for the whole run. The product is made in qsizetype so that many rows by many columns do
        // not overflow an int.
        celdas_.resize(qsizetype(numeroFilas_) * columnas_.size());
        const QRectF pagina = def_.pagina.fullRectPoints();
        const QMarginsF margenes = def_.pagina.marginsPoints();
        area_ = pagina.marginsRemoved(margenes);
        if (const BandaReporte* pie = def_.banda(BandaReporte::Tipo::PiePagina))
            altoPie_ = pie->alto;
        // How far down the area a band may reach: with an area of 720 points and a footer of 20,
        // bands stop at 700. The footer's height is the one declared in the file.
        limite_ = area_.height() - altoPie_;
        // One scope of totals for each group level and one more at the end for the whole report,
        // which is not cleared during the run.
        ambitos_.resize(def_.grupos.size() + 1);
        buscaTotales();

        const int n = numeroFilas_;
        const int g = static_cast<int>(def_.grupos.size());
        // The first headers speak for row 0. Without rows they get -1, which leaves their column
        // fields blank.
        iniciaPagina(n > 0 ? 0 : -1, true);
        const BandaReporte* detalle = def_.banda(BandaReporte::Tipo::Detalle);
        for (int i = 0; i < n; ++i) {
            // `cambio` is the outermost level whose key changed, and g when none did. With groups
            // cliente (0) and factura (1), a new factura of the same cliente gives 1, so one
            // footer and one header are placed. Row 0 gives 0: the headers of all levels open, and
            // the i > 0 tests keep any footer from closing.
            int cambio = i == 0 ? 0 : g;
            for (int nivel = 0; i > 0 && nivel < g; ++nivel)
                if (clave(i, nivel) != clave(i - 1, nivel)) {
                    cambio = nivel;
                    break;
                }
            // Footers go from the innermost level outwards and take the previous row, the last one
            // of the groups that end. They must come before acumula(i), or the new row would be
            // counted in the old groups.
            for (int nivel = g - 1; i > 0 && nivel >= cambio; --nivel)
                pieGrupo(nivel, i - 1);
            // A group header is kept with the first line of its group.
            for (int nivel = cambio; nivel < g; ++nivel)
                coloca(def_.banda(BandaReporte::Tipo::EncabezadoGrupo, def_.grupos.at(nivel).nombre), i,
                       detalle ? detalle->alto : 0);
            coloca(detalle, i);
            acumula(i);
        }
        // No later row comes to close the last groups, so they are closed here.
        for (int nivel = g - 1; n > 0 && nivel >= 0; --nivel)
            pieGrupo(nivel, n - 1);
        // Without rows this band gets -1 and is still placed, with its totals at zero.
        coloca(def_.banda(BandaReporte::Tipo::PieReporte), n - 1);
        cierraPagina();
        doc_.registros_ = n;
        // Reading cells moved the result from row to row; it is handed back standing on the first
        // one.
        filas.primero();
        return true;
    }

private:
    // A row's cell (0-based row and column), read from the rows the first time it is asked for:
    // only the columns the report shows, groups or sums are read, a group header's once per group.
    const Celda& celda(int fila, int columna) const
    {
        // Cells lie row by row: with 5 columns, row 2 and column 1 are at index 11. Resultado
        // counts its columns from 1, hence the columna + 1 below.
        Celda& c = celdas_[qsizetype(fila) * columnas_.size() + columna];
        if (!c.leida) {
            c.leida = true;
            filas_->ir(fila);
            c.nulo = filas_->esNulo(columna + 1);
            if (!c.nulo) {
                if (columnas_.at(columna).tipo == tipos::BYTEA)
                    c.bytes = filas_->binario(columna + 1);
                else
                    c.texto = filas_->texto(columna + 1);
            }
        }
        return c;
    }

    // A column by its name in any case; -1 when the query does not return it.
    int indiceColumna(const QString& nombre) const
    {
        // The name is tried as written first, so one already in upper case is not converted again
        // on each lookup.
        if (const auto i = indices_.constFind(nombre); i != indices_.cend())
            return i.value();
        return indices_.value(nombre.toUpper(), -1);
    }

    // The query's columns, and those the report uses: each must be there.
    bool revisaColumnas(const Resultado& filas, QString& error)
    {
        for (int c = 1; c <= filas.columnas(); ++c) {
            columnas_ << Columna{filas.nombreColumna(c).toUpper(), filas.tipo(c), filas.escala(c)};
            // The first of a repeated name, as it was looked up before.
            if (!indices_.contains(columnas_.last().nombre))
                indices_.insert(columnas_.last().nombre, c - 1);
        }
        // A group's column or an element's columna that passes this test can later be used as an
        // index without looking for -1. For a chart without a series, valor is listed a second
        // time in its place.
        QStringList usadas;
        for (const GrupoReporte& g : def_.grupos)
            usadas << g.columna;
        for (const BandaReporte& b : def_.bandas)
            for (const ElementoReporte& e : b.elementos)
                if (!e.columna.isEmpty())
                    usadas << e.columna;
                else if (e.tipo == ElementoReporte::Tipo::Grafica)
                    usadas << e.categoria << e.valor << (e.serie.isEmpty() ? e.valor : e.serie);
        for (const QString& c : std::as_const(usadas)) {
            const int i = indiceColumna(c);
            if (i < 0) {
                error = QStringLiteral("la consulta del reporte no devuelve la columna %1").arg(c.toUpper());
                return false;
            }
        }
        return true;
    }

    QString clave(int fila, int nivel) const
    {
        // A null becomes a control character, so null and empty text make different groups while
        // neighbouring nulls share one.
        const Celda& c = celda(fila, indiceColumna(def_.grupos.at(nivel).columna));
        return c.nulo ? QStringLiteral("\x01") : c.texto;
    }

    ValorReporte formula(const QString& nombre) const
    {
        // The values are keyed by upper-case name. A field for which no value was given takes its
        // default from the file, and an undefined name gives a value just constructed.
        const FormulaCampo* f = def_.formula(nombre);
        return f ? formulas_.value(f->nombre.toUpper(), f->defecto) : ValorReporte();
    }

    bool suprimido(const QString& nombreFormula) const
    {
        return !nombreFormula.isEmpty() && Es_verdadero(formula(nombreFormula));
    }

    // Hidden while its suprimir formula is true, or while its mostrar formula is not.
    template <typename T>
    bool oculto(const T& parte) const
    {
        // Either condition is enough to hide: with suprimir true the part stays hidden whatever
        // mostrar says.
        return suprimido(parte.suprimir) || (!parte.mostrar.isEmpty() && !Es_verdadero(formula(parte.mostrar)));
    }

    // The rows a band speaks for: its group's (the rows around `fila` with the same values of the
    // group and the groups around it), or every row for the report's and the pages' bands.
    std::pair<int, int> filasDe(const BandaReporte& banda, int fila) const
    {
        const int n = numeroFilas_;
        // Without a row the range is {0, -1}, over which a loop from first to last runs zero
        // times.
        if (fila < 0 || n == 0)
            return {0, -1};
        int nivel = -1;
        if (banda.tipo == BandaReporte::Tipo::EncabezadoGrupo || banda.tipo == BandaReporte::Tipo::PieGrupo)
            nivel = def_.indiceGrupo(banda.grupo);
        else if (banda.tipo == BandaReporte::Tipo::Detalle)
            nivel = static_cast<int>(def_.grupos.size()) - 1;
        // The level is still -1 for the bands of the report and the pages, and for the detail of a
        // report without groups.
        if (nivel < 0)
            return {0, n - 1};
        // Keys are compared from the outermost level down to this one, because the same inner
        // value under two neighbouring outer groups belongs to two different groups.
        const auto igual = [this, nivel, fila](int otra) {
            for (int k = 0; k <= nivel; ++k)
                if (clave(otra, k) != clave(fila, k))
                    return false;
            return true;
        };
        int desde = fila, hasta = fila;
        while (desde > 0 && igual(desde - 1))
            --desde;
        while (hasta + 1 < n && igual(hasta + 1))
            ++hasta;
        return {desde, hasta};
    }

    PrimitivaReporte grafica(const BandaReporte& banda, const ElementoReporte& e, int fila) const
    {
        PrimitivaReporte p;
        p.tipo = PrimitivaReporte::Tipo::Grafica;
        p.caja = e.caja;
        p.grafica = e.grafica;
        p.fuente = fuente(e);
        const int cCategoria = indiceColumna(e.categoria);
        const int cValor = indiceColumna(e.valor);
        const int cSerie = e.serie.isEmpty() ? -1 : indiceColumna(e.serie);
        const auto [desde, hasta] = filasDe(banda, fila);
        // `valores` is a grid by series and then by category, kept rectangular as either grows.
        // Rows (Ene, A, 5), (Feb, B, 3) and (Ene, A, 2) give the categories Ene and Feb, with A
        // holding 7 and nothing, and B holding nothing and 3.
        for (int i = desde; i <= hasta; ++i) {
            const QString categoria = Formatea_celda(celda(i, cCategoria), columnas_.at(cCategoria), QString()).trimmed();
            // Without a serie column, the name of the value column serves as the only series.
            const QString serie = cSerie < 0 ? e.valor : Formatea_celda(celda(i, cSerie), columnas_.at(cSerie), QString()).trimmed();
            qsizetype c = p.categorias.indexOf(categoria);
            if (c < 0) {
                c = p.categorias.size();
                p.categorias << categoria;
                for (auto& v : p.valores)
                    v.append(std::nullopt);
            }
            qsizetype s = p.series.indexOf(serie);
            if (s < 0) {
                s = p.series.size();
                p.series << serie;
                p.valores.append(QList<std::optional<double>>(p.categorias.size()));
            }
            const Celda& v = celda(i, cValor);
            // Rows that repeat a category and a series are added together. A null adds nothing, so
            // a point made only of nulls stays without a value, which is not the same as 0.
            if (!v.nulo)
                p.valores[s][c] = p.valores[s][c].value_or(0) + v.texto.toDouble();
        }
        return p;
    }

    struct Llave {
        QString llave;     // "suma:COLUMN" or "cuenta:COLUMN"
        int columna;       // -1: rows are counted
        bool cuenta;
    };

    void buscaTotales()
    {
        for (const BandaReporte& b : def_.bandas)
            for (const ElementoReporte& e : b.elementos) {
                if (e.tipo != ElementoReporte::Tipo::Total)
                    continue;
                // This text must be built just as in total(), which finds the result by it: a sum
                // of Monto is "suma:MONTO". Two elements asking for the same total share one
                // entry, so each row is added once and not twice.
                const QString llave = e.funcion + QLatin1Char(':') + e.columna.toUpper();
                bool esta = false;
                for (const Llave& t : std::as_const(totales_))
                    esta = esta || t.llave == llave;
                if (!esta)
                    totales_ << Llave{llave, e.columna.isEmpty() ? -1 : indiceColumna(e.columna),
                                      e.funcion == QLatin1String("cuenta")};
            }
    }

    // Every total that the report shows, once per row, in every scope.
    void acumula(int fila)
    {
        for (const Llave& t : std::as_const(totales_)) {
            const Celda* valor = t.columna < 0 ? nullptr : &celda(fila, t.columna);
            for (auto& ambito : ambitos_) {
                // The entry is created at zero if it is not there, which is how a group starts
                // afresh after pieGrupo has cleared its scope.
                Acumulado& a = ambito[t.llave];
                if (t.cuenta) {
                    // A cuenta without a column counts rows; with one, it counts the rows where
                    // that column is not null. A suma skips nulls too.
                    if (!valor || !valor->nulo)
                        ++a.cuenta;
                } else if (valor && !valor->nulo) {
                    a.suma = Suma_decimal(a.suma, valor->texto);
                }
            }
        }
    }

    void pieGrupo(int nivel, int fila)
    {
        // The footer reads the totals of its scope, so it is placed before they are cleared. The
        // clearing also happens when the report has no footer for this level, since coloca ignores
        // a null band.
        coloca(def_.banda(BandaReporte::Tipo::PieGrupo, def_.grupos.at(nivel).nombre), fila);
        ambitos_[nivel].clear();
    }

    // An element's font, and its keys for the measures kept (Alto_linea, Parte_lineas): made once
    // per look in the run (Rasgos_fuente), found once per element of a print, whatever the rows it
    // prints.
    struct Fuente_elemento {
        QFont fuente;
        QString llave;
        QString llaveAncho;
    };

    // What makes an element's font and its width: the same on every print of a report, and on
    // many elements of one.
    struct Rasgos_fuente {
        QString familia;
        double tamano = 0;
        double ancho = 0;
        bool negrita = false;
        bool cursiva = false;
        bool subrayado = false;
        // The comparison and the hash must cover whatever medida uses to build the font and its
        // keys. A trait left out here would let two different looks share one entry.
        bool operator==(const Rasgos_fuente& o) const
        {
            return familia == o.familia && tamano == o.tamano && ancho == o.ancho && negrita == o.negrita
                && cursiva == o.cursiva && subrayado == o.subrayado;
        }
        friend size_t qHash(const Rasgos_fuente& r, size_t semilla = 0)
        {
            return qHashMulti(semilla, r.familia, r.tamano, r.ancho, r.negrita, r.cursiva, r.subrayado);
        }
    };

    // Looks first by the element's address, which holds as long as the definition is not changed,
    // and then by the element's look, which also serves later prints. The reference returned
    // points into fuentes_, and a call for another element may insert there and invalidate it, so
    // it must not be kept across such a call.
    const Fuente_elemento& medida(const ElementoReporte& e) const
    {
        auto i = fuentes_.find(&e);
        if (i == fuentes_.end()) {
            const Rasgos_fuente rasgos{e.familia.isEmpty() ? def_.familia : e.familia, e.tamano > 0 ? e.tamano : def_.tamano,
                                       e.caja.width(), e.negrita, e.cursiva, e.subrayado};
            // Kept for the run, per thread as the measures are (Alto_linea); a font of the system is
            // the same font all along.
            thread_local QHash<Rasgos_fuente, Fuente_elemento> hechas;
            auto hecha = hechas.constFind(rasgos);
            if (hecha == hechas.cend()) {
                QFont f(rasgos.familia);
                f.setPointSizeF(rasgos.tamano);
                f.setBold(e.negrita);
                f.setItalic(e.cursiva);
                f.setUnderline(e.subrayado);
                f.setHintingPreference(QFont::PreferNoHinting);
                const QString llave = Llave_fuente(f);
                // Emptying this table does not disturb the print under way, because fuentes_ holds
                // copies.
                if (hechas.size() >= 1024)
                    hechas.clear();
                hecha = hechas.insert(rasgos, Fuente_elemento{f, llave, Llave_ancho(llave, rasgos.ancho)});
            }
            i = fuentes_.insert(&e, hecha.value());
        }
        return i.value();
    }

    const QFont& fuente(const ElementoReporte& e) const { return medida(e).fuente; }

    // The band's contents relative to its top-left corner; returns its height.
    double prepara(const BandaReporte& banda, int fila, QList<PrimitivaReporte>& salida)
    {
        // The declared height is a minimum: an element reaching 40 points makes a band of 30 grow
        // to 40. Hidden elements neither print nor count towards the height.
        double alto = banda.alto;
        for (const ElementoReporte& e : banda.elementos) {
            if (oculto(e))
                continue;
            alto = std::max(alto, elemento(banda, e, fila, salida));
        }
        return alto;
    }

    PrimitivaReporte texto(const ElementoReporte& e, const QRectF& caja, const QString& texto, Qt::Alignment vertical)
    {
        PrimitivaReporte p;
        p.tipo = PrimitivaReporte::Tipo::Texto;
        p.caja = caja;
        p.texto = texto;
        p.fuente = fuente(e);
        p.color = e.color;
        // Justified text is set to the left, since each line is a primitive painted on its own.
        p.alineacion = (e.alineacion == Qt::AlignJustify ? Qt::AlignLeft : e.alineacion) | vertical;
        return p;
    }

    // Places one element; returns how far down the band it reaches.
    double elemento(const BandaReporte& banda, const ElementoReporte& e, int fila, QList<PrimitivaReporte>& salida)
    {
        // Without a row both pointers stay null; a column field then matches none of the branches
        // below and prints blank.
        const Celda* celda = nullptr;
        const Columna* columna = nullptr;
        if (!e.columna.isEmpty() && fila >= 0) {
            const int c = indiceColumna(e.columna);
            celda = &this->celda(fila, c);
            columna = &columnas_.at(c);
        }
        switch (e.tipo) {
        case ElementoReporte::Tipo::Texto:
        case ElementoReporte::Tipo::Campo:
        case ElementoReporte::Tipo::Total: {
            QString valor;
            PrimitivaReporte::Pagina pagina = PrimitivaReporte::Pagina::Ninguna;
            if (e.tipo == ElementoReporte::Tipo::Texto)
                valor = e.texto;
            else if (e.tipo == ElementoReporte::Tipo::Total)
                valor = total(banda, e);
            else if (celda)
                valor = Formatea_celda(*celda, *columna, e.formato);
            else if (!e.formula.isEmpty())
                valor = Formatea_valor(formula(e.formula), e.formato);
            else if (e.especial == QLatin1String("pagina"))
                pagina = PrimitivaReporte::Pagina::Numero;
            else if (e.especial == QLatin1String("paginas"))
                pagina = PrimitivaReporte::Pagina::Total;
            else if (e.especial == QLatin1String("pagina-de-paginas"))
                pagina = PrimitivaReporte::Pagina::NumeroDeTotal;
            else if (e.especial == QLatin1String("fecha-impresion"))
                valor = Fecha_usuario(momento_.date());
            else if (e.especial == QLatin1String("hora-impresion"))
                valor = momento_.time().toString(QStringLiteral("HH:mm"));
            else if (e.especial == QLatin1String("titulo"))
                valor = doc_.titulo_;
            else if (e.especial == QLatin1String("periodo"))
                valor = doc_.periodo;
            if (!e.ajuste) {
                PrimitivaReporte p = texto(e, e.caja, valor, Qt::AlignVCenter);
                // `valor` is empty for a page number; the mark tells Texto_pagina what to write in
                // its place.
                p.pagina = pagina;
                salida << p;
                return e.caja.bottom();
            }
            // This reference stays valid through the loop below: texto() asks for the font of the
            // same element, which is already in fuentes_, so nothing is inserted.
            const Fuente_elemento& f = medida(e);
            const double paso = Alto_linea(f.fuente, f.llave);
            const QStringList lineas = Parte_lineas(valor, f.fuente, f.llaveAncho, e.caja.width());
            // The first line sits where a one-line field of the same box would; the rest follow it.
            const double arriba = e.caja.height() > paso ? (e.caja.height() - paso) / 2 : 0;
            for (int k = 0; k < lineas.size(); ++k)
                salida << texto(e, QRectF(e.caja.left(), e.caja.top() + arriba + k * paso, e.caja.width(), paso), lineas.at(k),
                                Qt::AlignVCenter);
            // With a box 12 points high and lines of 10, `arriba` is 1 and three lines reach 31.
            // The element then returns its top plus 31, and prepara makes the band grow if needed.
            return e.caja.top() + std::max(e.caja.height(), arriba + lineas.size() * paso);
        }
        case ElementoReporte::Tipo::Linea: {
            PrimitivaReporte p;
            p.tipo = PrimitivaReporte::Tipo::Linea;
            p.linea = e.linea;
            p.grosor = e.grosor;
            // A line is drawn in its border colour, black by default; with borde="no" it takes the
            // element's colour.
            p.color = e.borde.isValid() ? e.borde : e.color;
            salida << p;
            return std::max(e.linea.y1(), e.linea.y2());
        }
        case ElementoReporte::Tipo::Caja: {
            PrimitivaReporte p;
            p.tipo = PrimitivaReporte::Tipo::Caja;
            p.caja = e.caja;
            p.grosor = e.grosor;
            // An invalid border or fill is passed on as it is, and pintaPagina leaves that part
            // out.
            p.color = e.borde;
            p.relleno = e.relleno;
            salida << p;
            return e.caja.bottom();
        }
        case ElementoReporte::Tipo::Imagen: {
            QImage imagen;
            if (celda && !celda->nulo)
                imagen = QImage::fromData(celda->bytes);
            else if (!e.archivo.isEmpty())
                imagen = QImage(carpeta_ + e.archivo);
            // A picture that is null or cannot be loaded is no error: nothing is drawn, but its
            // box still counts towards the band's height.
            if (imagen.isNull())
                return e.caja.bottom();
            // Fitted into its box keeping its shape, at no more than 300 dpi.
            QSizeF tamano = QSizeF(imagen.size()).scaled(e.caja.size(), Qt::KeepAspectRatio);
            // A fitted width of 72 points allows 300 pixels, so a picture 1200 pixels wide is
            // reduced to 300. A smaller one keeps its own pixels.
            const QSize pixeles = (tamano * (300.0 / 72.0)).toSize();
            if (imagen.width() > pixeles.width() && pixeles.width() > 0)
                imagen = imagen.scaled(pixeles, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            PrimitivaReporte p;
            p.tipo = PrimitivaReporte::Tipo::Imagen;
            p.caja = QRectF(e.caja.left() + (e.caja.width() - tamano.width()) / 2,
                            e.caja.top() + (e.caja.height() - tamano.height()) / 2, tamano.width(), tamano.height());
            p.imagen = imagen;
            salida << p;
            return e.caja.bottom();
        }
        case ElementoReporte::Tipo::Grafica:
            salida << grafica(banda, e, fila);
            return e.caja.bottom();
        case ElementoReporte::Tipo::CodigoBarras: {
            QString datos = e.texto;
            if (celda)
                datos = celda->nulo ? QString() : celda->texto.trimmed();
            else if (!e.formula.isEmpty())
                datos = Formatea_valor(formula(e.formula), QString());
            if (datos.isEmpty())
                return e.caja.bottom();
            QRectF barras = e.caja;
            const Fuente_elemento& f = medida(e);
            const double altoTexto = e.textoLegible ? Alto_linea(f.fuente, f.llave) : 0;
            // The line for the value is taken out of the element's own box: 30 points with a line
            // of 10 leave bars 20 high. The bars keep at least 1 point, even when the box is lower
            // than the text.
            barras.setHeight(std::max(1.0, barras.height() - altoTexto));
            PrimitivaReporte p;
            p.tipo = PrimitivaReporte::Tipo::Barras;
            p.caja = barras;
            QString motivo;
            const bool ok = Codigo_barras::barras(e.simbologia, datos, barras, p.barras, motivo);
            if (ok)
                salida << p;
            // Without bars (data the symbology refuses) the value still shows, in their place.
            if (e.textoLegible || !ok) {
                PrimitivaReporte t = texto(e, ok ? QRectF(e.caja.left(), barras.bottom(), e.caja.width(), altoTexto) : e.caja,
                                           datos, Qt::AlignVCenter);
                // The value is centred under the bars whatever alignment the element has.
                t.alineacion = Qt::AlignHCenter | Qt::AlignVCenter;
                salida << t;
            }
            return e.caja.bottom();
        }
        }
        return 0;
    }

    QString total(const BandaReporte& banda, const ElementoReporte& e) const
    {
        // An empty group means the whole report, whose scope is the last in ambitos_.
        const int nivel = e.grupo.isEmpty() ? static_cast<int>(def_.grupos.size()) : def_.indiceGrupo(e.grupo);
        Q_UNUSED(banda);
        // When no row was added, value() gives a new Acumulado, so the total prints as zero.
        const Acumulado a = ambitos_.at(nivel).value(e.funcion + QLatin1Char(':') + e.columna.toUpper());
        if (e.funcion == QLatin1String("cuenta"))
            return e.formato.isEmpty() ? QString::number(a.cuenta) : Con_mascara(QString::number(a.cuenta), e.formato);
        if (!e.formato.isEmpty())
            return Con_mascara(a.suma, e.formato);
        const Columna& c = columnas_.at(indiceColumna(e.columna));
        // The sum is dressed up as a cell of its own column, so that it gets the same mask as the
        // detail figures it adds up.
        Celda celda;
        celda.nulo = false;
        celda.texto = a.suma;
        return Formatea_celda(celda, c, QString());
    }

    // Moves a band's contents onto the page, `arriba` points below the top of its area.
    void agrega(QList<PrimitivaReporte>& partes, double arriba)
    {
        const QPointF origen(area_.left(), area_.top() + arriba);
        QList<PrimitivaReporte>& pagina = doc_.paginas_.last();
        // The box, the line and the bars are shifted without looking at the primitive's kind;
        // shifting the ones it does not use has no effect on the page. The order of the list is
        // the painting order, so a later element covers an earlier one.
        for (PrimitivaReporte& p : partes) {
            p.caja.translate(origen);
            p.linea.translate(origen);
            for (QRectF& r : p.barras)
                r.translate(origen);
            pagina << std::move(p);
        }
        partes.clear();
    }

    void iniciaPagina(int fila, bool primera)
    {
        doc_.paginas_.append(QList<PrimitivaReporte>());
        y_ = 0;
        conContenido_ = false;
        // The report's header goes above the page header, on the first page only. conContenido_ is
        // still false at this point, so coloca cannot break the page and come back here.
        if (primera)
            coloca(def_.banda(BandaReporte::Tipo::EncabezadoReporte), fila);
        if (const BandaReporte* encabezado = def_.banda(BandaReporte::Tipo::EncabezadoPagina);
            encabezado && !oculto(*encabezado)) {
            QList<PrimitivaReporte> partes;
            const double alto = prepara(*encabezado, fila, partes);
            agrega(partes, y_);
            y_ += alto;
        }
        // Headers do not count as content. A first band too tall for the page is then placed here
        // and runs past the limit, instead of leaving behind a page with nothing but headers.
        conContenido_ = false;
        filaPagina_ = fila;
    }

    void cierraPagina()
    {
        const BandaReporte* pie = def_.banda(BandaReporte::Tipo::PiePagina);
        if (!pie || oculto(*pie))
            return;
        QList<PrimitivaReporte> partes;
        // The footer speaks for the last row placed on this page. Its top is fixed by its declared
        // height, so the height that prepara returns is not used.
        prepara(*pie, filaPagina_, partes);
        agrega(partes, area_.height() - altoPie_);
    }

    void coloca(const BandaReporte* banda, int fila, double reserva = 0)
    {
        // A band that the report does not have, or that is hidden, takes no height and causes no
        // page break.
        if (!banda || oculto(*banda))
            return;
        QList<PrimitivaReporte> partes;
        // The contents are prepared relative to the band, before it is known which page will hold
        // them, so a page break needs no second preparation.
        const double alto = prepara(*banda, fila, partes);
        // With a limit of 700 and y_ at 660, a group header of 20 would fit alone, but with 25
        // reserved for the detail it reaches 705, so it moves to the next page. The old page must
        // be closed before the new one begins, because agrega writes on the last page of the list.
        if (y_ + alto + reserva > limite_ && conContenido_) {
            cierraPagina();
            iniciaPagina(fila, false);
        }
        agrega(partes, y_);
        y_ += alto;
        conContenido_ = true;
        // A band without a row leaves the page's last row as it was, for the footer.
        if (fila >= 0)
            filaPagina_ = fila;
    }

    const Reporte_definicion& def_;
    Reporte_documento& doc_;
    const QHash<QString, ValorReporte>& formulas_;
    const QString carpeta_;
    const QDateTime momento_;
    QList<Columna> columnas_;
    QHash<QString, int> indices_;  // by upper-case name
    Resultado* filas_ = nullptr;
    int numeroFilas_ = 0;
    mutable QList<Celda> celdas_;  // row by row, read when first asked for (celda)
    QList<QHash<QString, Acumulado>> ambitos_;  // one per group level, the report's last
    QList<Llave> totales_;
    mutable QHash<const ElementoReporte*, Fuente_elemento> fuentes_;
    QRectF area_;
    double altoPie_ = 0;
    double limite_ = 0;
    double y_ = 0;
    bool conContenido_ = false;
    int filaPagina_ = -1;
};

bool Reporte_documento::compone(const Reporte_definicion& definicion, Resultado& filas,
                                const QHash<QString, ValorReporte>& formulas, const QString& titulo,
                                const QString& carpetaReportes, QString& error)
{
    // The title is set before composing, as a "titulo" field reads it from the document. `periodo`
    // is not set here, so it must already hold its text when a report prints it. What an earlier
    // run left is cleared, so the same document can be composed again.
    titulo_ = titulo;
    disposicion_ = definicion.pagina;
    paginas_.clear();
    registros_ = 0;
    Composicion composicion(definicion, *this, formulas, carpetaReportes);
    if (!composicion.compone(filas, error)) {
        paginas_.clear();
        return false;
    }
    return true;
}

namespace {

QString Texto_pagina(const PrimitivaReporte& p, int pagina, int total)
{
    // `pagina` counts from 0: the first page of three reads "Página 1 de 3".
    switch (p.pagina) {
    case PrimitivaReporte::Pagina::Numero: return QString::number(pagina + 1);
    case PrimitivaReporte::Pagina::Total: return QString::number(total);
    case PrimitivaReporte::Pagina::NumeroDeTotal: return QStringLiteral("Página %1 de %2").arg(pagina + 1).arg(total);
    default: return p.texto;
    }
}

} // namespace

QString Reporte_documento::textoPagina(int pagina) const
{
    // Texts come in the order in which they were placed, one primitive to a line, so a wrapped
    // field gives several lines. A page out of range gives empty text.
    QStringList textos;
    if (pagina < 0 || pagina >= paginas_.size())
        return QString();
    for (const PrimitivaReporte& p : paginas_.at(pagina))
        if (p.tipo == PrimitivaReporte::Tipo::Texto)
            textos << Texto_pagina(p, pagina, paginas());
    return textos.join(QLatin1Char('\n'));
}

void Reporte_documento::pintaPagina(QPainter& pintor, int pagina, double escala) const
{
    if (pagina < 0 || pagina >= paginas_.size())
        return;
    // `escala` is device pixels per point and applies to positions and line widths. Font sizes
    // stay in points and follow the device's own resolution, so text and boxes agree when escala
    // is that resolution over 72: about 4.17 at 300 dpi.
    auto escalado = [escala](const QRectF& r) {
        return QRectF(r.left() * escala, r.top() * escala, r.width() * escala, r.height() * escala);
    };
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    // The painter makes each font given it anew for the device: one equal to the last is not given again.
    std::optional<QFont> fuente;
    for (const PrimitivaReporte& p : paginas_.at(pagina)) {
        switch (p.tipo) {
        case PrimitivaReporte::Tipo::Texto: {
            // The point size is turned into device pixels by the device itself.
            if (!fuente || !(*fuente == p.fuente)) {
                pintor.setFont(p.fuente);
                fuente = p.fuente;
            }
            pintor.setPen(p.color);
            // Wrapped text was already broken into lines when it was laid out, so each primitive
            // is painted as a single line. Text wider than its box runs past the edge and is not
            // cut.
            pintor.drawText(escalado(p.caja), static_cast<int>(p.alineacion) | Qt::TextSingleLine | Qt::TextDontClip,
                            Texto_pagina(p, pagina, paginas()));
            break;
        }
        case PrimitivaReporte::Tipo::Linea:
            pintor.setPen(QPen(p.color, p.grosor * escala));
            pintor.drawLine(QLineF(p.linea.p1() * escala, p.linea.p2() * escala));
            break;
        case PrimitivaReporte::Tipo::Caja:
            // The fill goes first so that it does not cover the outline.
            if (p.relleno.isValid())
                pintor.fillRect(escalado(p.caja), p.relleno);
            if (p.color.isValid()) {
                pintor.setPen(QPen(p.color, p.grosor * escala));
                pintor.setBrush(Qt::NoBrush);
                pintor.drawRect(escalado(p.caja));
            }
            break;
        case PrimitivaReporte::Tipo::Imagen:
            pintor.drawImage(escalado(p.caja), p.imagen);
            break;
        case PrimitivaReporte::Tipo::Barras:
            for (const QRectF& r : p.barras)
                pintor.fillRect(escalado(r), Qt::black);
            break;
        case PrimitivaReporte::Tipo::Grafica:
            Pinta_grafica(pintor, escalado(p.caja), p);
            fuente.reset();   // a chart writes with fonts of its own
            break;
        }
    }
    pintor.restore();
}
