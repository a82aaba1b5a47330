/*
 * Turns the XML text of a report into a Reporte_definicion, checking names, types and cross
 * references so that a bad report is refused before it prints. Reporte_definicion::lee loads the
 * bytes, answers from a shared table of recent files when they have not changed, and otherwise
 * runs a Lector, which walks the elements in file order and fills the definition in place. That
 * order matters: groups must come before the bands that name them, and formula fields before the
 * fields that print them. The table is shared between threads under a mutex, and parsing happens
 * outside the lock.
 */
#include "Reporte_definicion.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QPageSize>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "Lectura_archivo.h"

namespace {

// Accepts the shape of an unquoted identifier: ASCII letters, digits and underscores, not starting
// with a digit. "total_1" passes, "1total" and "total-1" do not. Empty text fails too, so an
// absent nombre attribute is refused by the same test.
bool Es_nombre(const QString& nombre)
{
    static const QRegularExpression patron(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return patron.match(nombre).hasMatch();
}

// Case is ignored, so "Si" and "SI" are true as well. An absent attribute arrives here as empty
// text and reads as false.
bool Es_si(const QString& texto)
{
    return texto.compare(QLatin1String("si"), Qt::CaseInsensitive) == 0
        || texto.compare(QLatin1String("sí"), Qt::CaseInsensitive) == 0;
}

// The reader's own reason in Spanish (Qt words it in English).
QString Error_xml(const QXmlStreamReader& xml)
{
    // Callers come here once hasError() is true, so the default branch stands for text that is not
    // well formed. A custom error carries the message of the code that raised it and is passed on
    // as it is.
    switch (xml.error()) {
    case QXmlStreamReader::PrematureEndOfDocumentError:
        return QStringLiteral("el archivo termina antes de cerrar sus elementos");
    case QXmlStreamReader::UnexpectedElementError:
        return QStringLiteral("elemento inesperado");
    case QXmlStreamReader::CustomError:
        return xml.errorString();
    default:
        return QStringLiteral("el texto no es XML bien formado");
    }
}

// Reads one report file, remembering the first error with its line.
class Lector {
public:
    // Both references must outlive this object. The definition is filled while reading, so a
    // refused file leaves in it whatever was read before the error.
    Lector(QXmlStreamReader& xml, Reporte_definicion& def) : xml_(xml), def_(def) {}

    QString error;

    // Reads the root's attributes, hands each child element to its method, and checks last what
    // can only be known at the end. Each of those methods must leave the reader on the end tag of
    // its own element: readNextStartElement then goes on to the next sibling, and returns false at
    // the end tag of the report, which closes the loop.
    bool lee()
    {
        if (!xml_.readNextStartElement() || xml_.name() != QLatin1String("reporte"))
            return falla(QStringLiteral("el archivo no empieza con <reporte>"));
        const auto a = xml_.attributes();
        if (a.hasAttribute(QLatin1String("fuente")))
            def_.familia = a.value(QLatin1String("fuente")).toString();
        // numero is called only when the attribute is present; without it the report keeps its
        // default size of 9 points.
        if (a.hasAttribute(QLatin1String("tamano")) && !numero(a, "tamano", def_.tamano))
            return false;
        // <pagina> is optional, so a whole layout is set before the children are read: letter,
        // upright, with margins of 12.7 mm, which is half an inch or 36 points. pagina() replaces
        // it.
        def_.pagina = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                  QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
        bool hayDatos = false;
        while (xml_.readNextStartElement()) {
            // This is a view into the reader's own text, so it is compared before the chosen
            // method moves the reader on.
            const auto nombre = xml_.name();
            bool ok;
            if (nombre == QLatin1String("pagina"))
                ok = pagina();
            else if (nombre == QLatin1String("datos"))
                ok = (hayDatos = datos());
            else if (nombre == QLatin1String("formulas"))
                ok = formulas();
            else if (nombre == QLatin1String("grupo"))
                ok = grupo();
            else if (nombre == QLatin1String("banda"))
                ok = banda();
            else
                ok = falla(QStringLiteral("elemento desconocido <%1>").arg(nombre));
            if (!ok)
                return false;
        }
        // readNextStartElement also returns false on an XML error, so a broken file ends the loop
        // just like a complete one. formulas() and banda() depend on this test, since they return
        // true when their own loops are cut short.
        if (xml_.hasError())
            return falla(Error_xml(xml_));
        if (!hayDatos)
            return falla(QStringLiteral("falta <datos>"));
        // The conditions of the elements are checked here and not while reading, so they may name
        // a formula defined further down the file. A band's own conditions are checked in banda()
        // and need the formula before the band.
        for (const BandaReporte& b : std::as_const(def_.bandas))
            for (const ElementoReporte& e : b.elementos)
                if (!condiciones(e.suprimir, e.mostrar))
                    return false;
        return true;
    }

private:
    // suprimir and mostrar name formula fields of the report.
    bool condiciones(const QString& suprimir, const QString& mostrar)
    {
        // Empty text means that the attribute was not given and that the part has no such
        // condition.
        if (!suprimir.isEmpty() && !def_.formula(suprimir))
            return falla(QStringLiteral("suprimir nombra la fórmula %1, que el reporte no define").arg(suprimir));
        if (!mostrar.isEmpty() && !def_.formula(mostrar))
            return falla(QStringLiteral("mostrar nombra la fórmula %1, que el reporte no define").arg(mostrar));
        return true;
    }

    // Returns false so that a caller can refuse with a single "return falla(...)". The first
    // message is kept, so a later call cannot hide the one nearest to the cause.
    bool falla(const QString& texto)
    {
        if (error.isEmpty())
            error = QStringLiteral("línea %1: %2").arg(xml_.lineNumber()).arg(texto);
        return false;
    }

    bool numero(const QXmlStreamAttributes& a, const char* nombre, double& valor)
    {
        const QString texto = a.value(QLatin1String(nombre)).toString();
        bool ok = false;
        const double v = texto.toDouble(&ok);
        if (!ok)
            return falla(QStringLiteral("%1=\"%2\" no es un número").arg(QLatin1String(nombre), texto));
        valor = v;
        return true;
    }

    // A length in millimetres, given in points.
    bool medida(const QXmlStreamAttributes& a, const char* nombre, double& valor, bool requerida)
    {
        // An absent optional length is no error and leaves valor as the caller set it.
        if (!a.hasAttribute(QLatin1String(nombre))) {
            if (requerida)
                return falla(QStringLiteral("falta el atributo %1").arg(QLatin1String(nombre)));
            return true;
        }
        double mm = 0;
        if (!numero(a, nombre, mm))
            return false;
        // 25.4 mm make 72 points, so 10 mm make about 28.35.
        valor = mm * PUNTOS_POR_MM;
        return true;
    }

    // Builds the page anew: what the element leaves out takes the same defaults as in lee. An
    // ancho or alto takes precedence over a named tamano, and giving one without the other is
    // refused, because numero fails on the absent one.
    bool pagina()
    {
        const auto a = xml_.attributes();
        static const QHash<QString, QPageSize::PageSizeId> tamanos = {
            {QStringLiteral("carta"), QPageSize::Letter}, {QStringLiteral("oficio"), QPageSize::Legal},
            {QStringLiteral("a4"), QPageSize::A4}, {QStringLiteral("a5"), QPageSize::A5},
            {QStringLiteral("media-carta"), QPageSize::Statement}};
        QPageSize tamano(QPageSize::Letter);
        const QString nombre = a.value(QLatin1String("tamano")).toString().toLower();
        if (a.hasAttribute(QLatin1String("ancho")) || a.hasAttribute(QLatin1String("alto"))) {
            double ancho = 0, alto = 0;
            if (!numero(a, "ancho", ancho) || !numero(a, "alto", alto))
                return false;
            if (ancho <= 0 || alto <= 0)
                return falla(QStringLiteral("el tamaño de la página debe ser positivo"));
            // ExactMatch keeps the measures given; a fuzzy match could swap them for those of a
            // standard size close to them.
            tamano = QPageSize(QSizeF(ancho, alto), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        } else if (!nombre.isEmpty()) {
            if (!tamanos.contains(nombre))
                return falla(QStringLiteral("tamaño de página desconocido: %1").arg(nombre));
            tamano = QPageSize(tamanos.value(nombre));
        }
        const QString orientacion = a.value(QLatin1String("orientacion")).toString().toLower();
        if (!orientacion.isEmpty() && orientacion != QLatin1String("vertical") && orientacion != QLatin1String("horizontal"))
            return falla(QStringLiteral("orientación desconocida: %1").arg(orientacion));
        QMarginsF margenes(12.7, 12.7, 12.7, 12.7);
        // The names follow the order of the QMarginsF constructor (left, top, right, bottom),
        // since valores is handed to it by position.
        const char* nombres[] = {"margen-izquierdo", "margen-superior", "margen-derecho", "margen-inferior"};
        double valores[4] = {margenes.left(), margenes.top(), margenes.right(), margenes.bottom()};
        for (int i = 0; i < 4; ++i)
            if (a.hasAttribute(QLatin1String(nombres[i])) && !numero(a, nombres[i], valores[i]))
                return false;
        // Landscape swaps the sides of the size: a letter page of 612 by 792 points is laid out as
        // 792 by 612.
        def_.pagina = QPageLayout(tamano, orientacion == QLatin1String("horizontal") ? QPageLayout::Landscape : QPageLayout::Portrait,
                                  QMarginsF(valores[0], valores[1], valores[2], valores[3]), QPageLayout::Millimeter);
        // Moves to this element's end tag, even when it has no children. Without it the loop in
        // lee would meet that end tag, take it for the end of the report and leave the siblings
        // unread.
        xml_.skipCurrentElement();
        return true;
    }

    // Collects the tables, the procedure with its parameters and the query, in whatever order they
    // come. Parameters keep the order of the file, because their values are matched to them by
    // position.
    bool datos()
    {
        // A parameter's type must be one of these words, compared in lower case: "NUMERIC" passes,
        // "varchar(20)" does not.
        static const QStringList tiposSQL = {
            QStringLiteral("text"), QStringLiteral("varchar"), QStringLiteral("char"), QStringLiteral("integer"),
            QStringLiteral("bigint"), QStringLiteral("smallint"), QStringLiteral("numeric"), QStringLiteral("date"),
            QStringLiteral("timestamp"), QStringLiteral("boolean")};
        while (xml_.readNextStartElement()) {
            const auto a = xml_.attributes();
            if (xml_.name() == QLatin1String("tabla")) {
                const QString tabla = a.value(QLatin1String("nombre")).toString();
                if (!Es_nombre(tabla))
                    return falla(QStringLiteral("nombre de tabla no válido: %1").arg(tabla));
                def_.tablas << tabla.toUpper();
                xml_.skipCurrentElement();
            } else if (xml_.name() == QLatin1String("procedimiento")) {
                def_.procedimiento = a.value(QLatin1String("nombre")).toString();
                if (!Es_nombre(def_.procedimiento))
                    return falla(QStringLiteral("nombre de procedimiento no válido: %1").arg(def_.procedimiento));
                while (xml_.readNextStartElement()) {
                    if (xml_.name() != QLatin1String("parametro"))
                        return falla(QStringLiteral("se esperaba <parametro>"));
                    ParametroProcedimiento p;
                    p.nombre = xml_.attributes().value(QLatin1String("nombre")).toString();
                    p.tipo = xml_.attributes().value(QLatin1String("tipo")).toString().toLower();
                    if (p.tipo.isEmpty())
                        p.tipo = QStringLiteral("text");
                    if (!tiposSQL.contains(p.tipo))
                        return falla(QStringLiteral("tipo de parámetro no admitido: %1").arg(p.tipo));
                    if (p.tipo == QLatin1String("char"))
                        p.tipo = QStringLiteral("bpchar");  // a bare char(1) would cut the value
                    def_.parametros << p;
                    xml_.skipCurrentElement();
                }
            } else if (xml_.name() == QLatin1String("consulta")) {
                // readElementText already ends on the end tag of <consulta>, so no skip follows
                // here, unlike in the other branches. A child element inside the query is an XML
                // error. After trimming, a query of blanks counts as missing.
                def_.consulta = xml_.readElementText().trimmed();
            } else {
                return falla(QStringLiteral("elemento desconocido en <datos>: <%1>").arg(xml_.name()));
            }
        }
        if (def_.consulta.isEmpty())
            return falla(QStringLiteral("falta <consulta>"));
        // The search is case sensitive, so "{seleccion}" does not count. Without the mark the
        // selection would have no place in the query.
        if (!def_.consulta.contains(QLatin1String("{SELECCION}")))
            return falla(QStringLiteral("la consulta no tiene el lugar {SELECCION} de la fórmula de selección"));
        return !xml_.hasError() || falla(Error_xml(xml_));
    }

    bool formulas()
    {
        static const QHash<QString, FormulaCampo::Tipo> tipos = {
            {QStringLiteral("texto"), FormulaCampo::Tipo::Texto}, {QStringLiteral("numero"), FormulaCampo::Tipo::Numero},
            {QStringLiteral("fecha"), FormulaCampo::Tipo::Fecha}, {QStringLiteral("fechahora"), FormulaCampo::Tipo::FechaHora},
            {QStringLiteral("logico"), FormulaCampo::Tipo::Logico}};
        while (xml_.readNextStartElement()) {
            if (xml_.name() != QLatin1String("formula"))
                return falla(QStringLiteral("se esperaba <formula>"));
            const auto a = xml_.attributes();
            FormulaCampo f;
            f.nombre = a.value(QLatin1String("nombre")).toString();
            if (!Es_nombre(f.nombre))
                return falla(QStringLiteral("nombre de fórmula no válido: %1").arg(f.nombre));
            // Fields are added to the definition as they are read, so this finds a repeated name
            // in any case: TOTAL after total is refused.
            if (def_.formula(f.nombre))
                return falla(QStringLiteral("la fórmula %1 está repetida").arg(f.nombre));
            const QString tipo = a.value(QLatin1String("tipo")).toString().toLower();
            if (!tipo.isEmpty() && !tipos.contains(tipo))
                return falla(QStringLiteral("tipo de fórmula desconocido: %1").arg(tipo));
            // An empty tipo passes the test above and is not in the table, so it falls back to
            // Texto.
            f.tipo = tipos.value(tipo, FormulaCampo::Tipo::Texto);
            QString motivo;
            if (!Formula_reporte::leeValor(a.value(QLatin1String("defecto")).toString(), f.defecto, motivo))
                return falla(QStringLiteral("valor por defecto de %1: %2").arg(f.nombre, motivo));
            def_.formulas << f;
            xml_.skipCurrentElement();
        }
        return true;
    }

    // Groups keep the order of the file, and a group's position is its nesting level: the first is
    // level 0, the outermost. Group names are compared with their case, unlike formula names.
    bool grupo()
    {
        const auto a = xml_.attributes();
        GrupoReporte g;
        g.nombre = a.value(QLatin1String("nombre")).toString();
        g.columna = a.value(QLatin1String("columna")).toString();
        if (g.nombre.isEmpty() || g.columna.isEmpty())
            return falla(QStringLiteral("un grupo lleva nombre y columna"));
        if (def_.indiceGrupo(g.nombre) >= 0)
            return falla(QStringLiteral("el grupo %1 está repetido").arg(g.nombre));
        def_.grupos << g;
        xml_.skipCurrentElement();
        return true;
    }

    bool banda()
    {
        static const QHash<QString, BandaReporte::Tipo> tipos = {
            {QStringLiteral("encabezado-reporte"), BandaReporte::Tipo::EncabezadoReporte},
            {QStringLiteral("encabezado-pagina"), BandaReporte::Tipo::EncabezadoPagina},
            {QStringLiteral("encabezado-grupo"), BandaReporte::Tipo::EncabezadoGrupo},
            {QStringLiteral("detalle"), BandaReporte::Tipo::Detalle},
            {QStringLiteral("pie-grupo"), BandaReporte::Tipo::PieGrupo},
            {QStringLiteral("pie-pagina"), BandaReporte::Tipo::PiePagina},
            {QStringLiteral("pie-reporte"), BandaReporte::Tipo::PieReporte}};
        const auto a = xml_.attributes();
        const QString tipo = a.value(QLatin1String("tipo")).toString();
        if (!tipos.contains(tipo))
            return falla(QStringLiteral("tipo de banda desconocido: %1").arg(tipo));
        BandaReporte b;
        b.tipo = tipos.value(tipo);
        b.suprimir = a.value(QLatin1String("suprimir")).toString();
        b.mostrar = a.value(QLatin1String("mostrar")).toString();
        if (!medida(a, "alto", b.alto, true))
            return false;
        // grupo is read for the two group bands only and stays empty in the others, even if the
        // file gives one. The test for repeats below therefore allows one pie-grupo for each group
        // but a single detalle.
        if (b.tipo == BandaReporte::Tipo::EncabezadoGrupo || b.tipo == BandaReporte::Tipo::PieGrupo) {
            b.grupo = a.value(QLatin1String("grupo")).toString();
            if (def_.indiceGrupo(b.grupo) < 0)
                return falla(QStringLiteral("la banda %1 nombra un grupo no definido antes: %2").arg(tipo, b.grupo));
        }
        if (def_.banda(b.tipo, b.grupo))
            return falla(QStringLiteral("la banda %1 %2 está repetida").arg(tipo, b.grupo));
        if (!condiciones(b.suprimir, b.mostrar))
            return false;
        // When this loop ends the reader is on the band's own end tag, so the band needs no skip
        // of its own.
        while (xml_.readNextStartElement()) {
            ElementoReporte e;
            if (!elemento(b, e))
                return false;
            b.elementos << e;
        }
        // The band is added once its elements are read, so the test for repeats above does not
        // find the band itself.
        def_.bandas << b;
        return true;
    }

    // Reads the attributes of any kind of element into `e`, then checks in the switch those that
    // its kind needs. A text attribute that the kind does not use is stored without an error. The
    // band is needed to decide which totals are allowed.
    bool elemento(const BandaReporte& b, ElementoReporte& e)
    {
        static const QHash<QString, ElementoReporte::Tipo> tipos = {
            {QStringLiteral("texto"), ElementoReporte::Tipo::Texto}, {QStringLiteral("campo"), ElementoReporte::Tipo::Campo},
            {QStringLiteral("total"), ElementoReporte::Tipo::Total}, {QStringLiteral("linea"), ElementoReporte::Tipo::Linea},
            {QStringLiteral("caja"), ElementoReporte::Tipo::Caja}, {QStringLiteral("imagen"), ElementoReporte::Tipo::Imagen},
            {QStringLiteral("codigo-barras"), ElementoReporte::Tipo::CodigoBarras},
            {QStringLiteral("grafica"), ElementoReporte::Tipo::Grafica}};
        const QString nombre = xml_.name().toString();
        if (!tipos.contains(nombre))
            return falla(QStringLiteral("elemento desconocido en una banda: <%1>").arg(nombre));
        e.tipo = tipos.value(nombre);
        const auto a = xml_.attributes();
        auto texto = [&a](const char* n) { return a.value(QLatin1String(n)).toString(); };
        e.columna = texto("columna");
        e.formula = texto("formula");
        e.especial = texto("especial");
        e.archivo = texto("archivo");
        e.funcion = texto("funcion");
        e.grupo = texto("grupo");
        e.formato = texto("formato");
        e.familia = texto("fuente");
        e.simbologia = texto("simbologia").toLower();
        e.suprimir = texto("suprimir");
        e.mostrar = texto("mostrar");
        // On a chart, tipo is the kind of chart; the kind of element comes from the tag's name.
        e.grafica = texto("tipo");
        e.categoria = texto("categoria");
        e.valor = texto("valor");
        e.serie = texto("serie");
        e.negrita = Es_si(texto("negrita"));
        e.cursiva = Es_si(texto("cursiva"));
        e.subrayado = Es_si(texto("subrayado"));
        e.ajuste = Es_si(texto("ajuste"));
        // The default is true, so an absent attribute must not reach Es_si, which would turn it to
        // false.
        if (a.hasAttribute(QLatin1String("texto-legible")))
            e.textoLegible = Es_si(texto("texto-legible"));
        // Without the attribute the size stays 0, which the composer takes as the report's own
        // size.
        if (a.hasAttribute(QLatin1String("tamano")) && !numero(a, "tamano", e.tamano))
            return false;
        if (a.hasAttribute(QLatin1String("grosor")) && !numero(a, "grosor", e.grosor))
            return false;
        if (!color(a, "color", e.color) || !color(a, "borde", e.borde) || !color(a, "relleno", e.relleno))
            return false;
        const QString alineacion = texto("alineacion");
        if (alineacion == QLatin1String("centro"))
            e.alineacion = Qt::AlignHCenter;
        else if (alineacion == QLatin1String("derecha"))
            e.alineacion = Qt::AlignRight;
        else if (alineacion == QLatin1String("justificada"))
            e.alineacion = Qt::AlignJustify;
        else if (!alineacion.isEmpty() && alineacion != QLatin1String("izquierda"))
            return falla(QStringLiteral("alineación desconocida: %1").arg(alineacion));

        // A line has two free end points and may slope either way, so it has no box; the other
        // kinds need all four measures of one.
        if (e.tipo == ElementoReporte::Tipo::Linea) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            if (!medida(a, "x1", x1, true) || !medida(a, "y1", y1, true) || !medida(a, "x2", x2, true) || !medida(a, "y2", y2, true))
                return false;
            e.linea = QLineF(x1, y1, x2, y2);
        } else {
            double x = 0, y = 0, ancho = 0, alto = 0;
            if (!medida(a, "x", x, true) || !medida(a, "y", y, true) || !medida(a, "ancho", ancho, true) || !medida(a, "alto", alto, true))
                return false;
            e.caja = QRectF(x, y, ancho, alto);
        }

        switch (e.tipo) {
        case ElementoReporte::Tipo::Texto:
            // readElementText stops on this element's end tag, hence the return. The
            // skipCurrentElement after the switch would start from that end tag and swallow the
            // rest of the band.
            e.texto = xml_.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
            return !xml_.hasError() || falla(Error_xml(xml_));
        case ElementoReporte::Tipo::Campo: {
            static const QStringList especiales = {QStringLiteral("pagina"), QStringLiteral("paginas"),
                                                   QStringLiteral("pagina-de-paginas"), QStringLiteral("fecha-impresion"),
                                                   QStringLiteral("hora-impresion"), QStringLiteral("titulo"),
                                                   QStringLiteral("periodo")};
            // Each attribute given adds 1: columna with formula makes 2 and none at all makes 0,
            // and both are refused.
            const int fuentes = !e.columna.isEmpty() + !e.formula.isEmpty() + !e.especial.isEmpty();
            if (fuentes != 1)
                return falla(QStringLiteral("un campo lleva una de columna, formula o especial"));
            if (!e.especial.isEmpty() && !especiales.contains(e.especial))
                return falla(QStringLiteral("campo especial desconocido: %1").arg(e.especial));
            if (!e.formula.isEmpty() && !def_.formula(e.formula))
                return falla(QStringLiteral("el campo nombra la fórmula %1, que el reporte no define").arg(e.formula));
            break;
        }
        case ElementoReporte::Tipo::Total:
            if (e.funcion != QLatin1String("suma") && e.funcion != QLatin1String("cuenta"))
                return falla(QStringLiteral("un total lleva funcion=\"suma\" o \"cuenta\""));
            if (e.funcion == QLatin1String("suma") && e.columna.isEmpty())
                return falla(QStringLiteral("una suma lleva columna"));
            // A total is complete only after its rows have been placed, which is when the composer
            // prints the footers.
            if (b.tipo != BandaReporte::Tipo::PieGrupo && b.tipo != BandaReporte::Tipo::PieReporte)
                return falla(QStringLiteral("los totales van en un pie de grupo o en el pie del reporte"));
            // A total without grupo takes its band's group. In the report's footer that is empty
            // as well, and stands for all the rows.
            if (e.grupo.isEmpty())
                e.grupo = b.grupo;
            if (!e.grupo.isEmpty()) {
                // With groups cliente (level 0) and factura (level 1), a footer of factura may
                // show the total of cliente, but a footer of cliente may not show that of factura:
                // the composer closes the inner group first and has already emptied its sums.
                const int nivel = def_.indiceGrupo(e.grupo);
                // A footer can show its own group's totals or those of an outer group.
                if (nivel < 0 || (b.tipo == BandaReporte::Tipo::PieGrupo && nivel > def_.indiceGrupo(b.grupo))
                    || b.tipo == BandaReporte::Tipo::PieReporte)
                    return falla(QStringLiteral("el total nombra un grupo que no encierra su banda: %1").arg(e.grupo));
            }
            break;
        case ElementoReporte::Tipo::Grafica:
            if (e.grafica != QLatin1String("barras") && e.grafica != QLatin1String("barras-horizontales")
                && e.grafica != QLatin1String("lineas"))
                return falla(QStringLiteral("una gráfica lleva tipo=\"barras\", \"barras-horizontales\" o \"lineas\""));
            if (e.categoria.isEmpty() || e.valor.isEmpty())
                return falla(QStringLiteral("una gráfica lleva categoria y valor"));
            break;
        case ElementoReporte::Tipo::Imagen:
            // True when both are given and also when neither is.
            if (e.columna.isEmpty() == e.archivo.isEmpty())
                return falla(QStringLiteral("una imagen lleva columna o archivo"));
            // The composer joins this name to the reports folder as plain text. Two dots are
            // refused wherever they stand, so "logo..png" is refused too.
            if (e.archivo.contains(QLatin1String("..")) || e.archivo.startsWith(QLatin1Char('/')))
                return falla(QStringLiteral("la imagen debe estar en la carpeta de reportes: %1").arg(e.archivo));
            break;
        case ElementoReporte::Tipo::CodigoBarras:
            // For a barcode valor is the data to encode and is kept in texto; for a chart the same
            // attribute names a column.
            e.texto = texto("valor");
            if (!e.formula.isEmpty() && !def_.formula(e.formula))
                return falla(QStringLiteral("el código de barras nombra la fórmula %1, que el reporte no define").arg(e.formula));
            if (!e.columna.isEmpty() + !e.formula.isEmpty() + !e.texto.isEmpty() != 1)
                return falla(QStringLiteral("un código de barras lleva una de columna, formula o valor"));
            if (e.simbologia.isEmpty())
                e.simbologia = QStringLiteral("code128");
            break;
        default:
            break;
        }
        xml_.skipCurrentElement();
        return true;
    }

    // "no" gives an invalid QColor, which later means no border or no fill. An absent attribute is
    // different: it leaves the default, which for the border is black.
    bool color(const QXmlStreamAttributes& a, const char* nombre, QColor& destino)
    {
        if (!a.hasAttribute(QLatin1String(nombre)))
            return true;
        const QString texto = a.value(QLatin1String(nombre)).toString();
        if (texto == QLatin1String("no")) {
            destino = QColor();
            return true;
        }
        const QColor c = QColor::fromString(texto);
        if (!c.isValid())
            return falla(QStringLiteral("color no válido: %1").arg(texto));
        destino = c;
        return true;
    }

    QXmlStreamReader& xml_;
    Reporte_definicion& def_;
};

} // namespace

namespace {

// The report files read lately, by path: their bytes and the definition they gave. A file whose bytes
// are the same is not parsed again; an edited one is read as it is now.
struct Definicion_leida {
    // Compared whole with what the disk holds now, so the answer does not depend on the file's
    // time or size.
    QByteArray bytes;
    Reporte_definicion definicion;
};
constexpr int MAXIMO_LEIDAS = 32;
QMutex leidasMutex;
QHash<QString, Definicion_leida> leidas;

} // namespace

// The file is read from the disk on each call; the table saves the parsing, not the reading.
bool Reporte_definicion::lee(const QString& ruta, QString& error)
{
    *this = Reporte_definicion();
    archivo = ruta;
    QFile f(ruta);
    if (!Abre_lectura(f, error))
        return false;
    const QByteArray bytes = f.readAll();
    // A read that fails part way gives incomplete bytes, which are neither looked up in the table
    // nor kept in it.
    const bool entero = f.error() == QFileDevice::NoError;
    if (entero) {
        const QMutexLocker bloqueo(&leidasMutex);
        // `i` points into the shared table, so the definition is copied while the lock is held.
        // Qt's strings and lists share their data, which keeps that copy cheap.
        if (const auto i = leidas.constFind(ruta); i != leidas.cend() && i->bytes == bytes) {
            *this = i->definicion;
            return true;
        }
    }
    // The lock is free while parsing, so two threads may parse the same new file; the later insert
    // replaces the earlier one.
    QXmlStreamReader xml(bytes);
    Lector lector(xml, *this);
    if (!lector.lee()) {
        error = QStringLiteral("El archivo de reporte no es válido: ") + ruta + QStringLiteral("\n") + lector.error;
        return false;
    }
    if (entero) {
        const QMutexLocker bloqueo(&leidasMutex);
        // At 32 entries the table is emptied whole before the insert. Dropped files are parsed
        // again the next time they are asked for.
        if (leidas.size() >= MAXIMO_LEIDAS)
            leidas.clear();
        leidas.insert(ruta, {bytes, *this});
    }
    return true;
}

// Finds a field by name in any case, or returns null. The pointer goes into the formulas list and
// is good until that list changes.
const FormulaCampo* Reporte_definicion::formula(const QString& nombre) const
{
    for (const FormulaCampo& f : formulas)
        if (f.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// The index is also the group's nesting level, 0 being the outermost; -1 when there is no such
// group.
int Reporte_definicion::indiceGrupo(const QString& nombre) const
{
    for (int i = 0; i < grupos.size(); ++i)
        if (grupos.at(i).nombre == nombre)
            return i;
    return -1;
}

// An empty grupo matches the bands that belong to no group; a group band is found only with its
// group's name. Null is an ordinary answer, meaning that the report does not have the band.
const BandaReporte* Reporte_definicion::banda(BandaReporte::Tipo tipo, const QString& grupo) const
{
    for (const BandaReporte& b : bandas)
        if (b.tipo == tipo && b.grupo == grupo)
            return &b;
    return nullptr;
}
