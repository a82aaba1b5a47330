/*
 * Converts product sub-codes between database rows, two editable grid models and the statement
 * that saves them. Lee_niveles supplies the level definitions a grid is built from, and
 * Niveles_valor first cuts them down for the value grid. Rows from Lee_subcodigos enter a grid
 * through its lee, cells change in memory, and subcodigos gives back the list, from which
 * Sentencia_subcodigo builds one call per sub-code. Throughout, a code's position in the list is
 * its level number less one, so unused levels in the middle stay as empty entries.
 */
#include "Subcodigos.h"

#include <algorithm>

#include "Filas_SQL.h"
#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Resultado.h"
#include "Sesion.h"

QString Parte_codigo(const QString& texto)
{
    // The part is not trimmed here; a caller that reads typed or stored text trims it itself.
    const int dos = texto.indexOf(QLatin1Char(':'));
    return dos < 0 ? texto : texto.left(dos);
}

QString Une_subcodigo(const QStringList& niveles)
{
    QString unido;
    for (const QString& n : niveles)
        unido += n.trimmed();
    return unido;
}

QString Nombre_subcodigo(const QStringList& niveles)
{
    QStringList partes;
    for (const QString& n : niveles)
        if (!n.trimmed().isEmpty())
            partes << n.trimmed();
    return partes.join(QLatin1Char('.'));
}

QString Choque_subcodigos(const QList<Subcodigo>& subcodigos)
{
    // Compares each pair once and reports the first clash. M+RJ and MR+J read "M.RJ" and "MR.J"
    // but both join to "MRJ"; a sub-code repeated with the same levels has equal names and is not
    // a clash.
    for (int i = 0; i < subcodigos.size(); ++i)
        for (int j = i + 1; j < subcodigos.size(); ++j) {
            const QString a = Nombre_subcodigo(subcodigos.at(i).niveles);
            const QString b = Nombre_subcodigo(subcodigos.at(j).niveles);
            if (a != b && Une_subcodigo(subcodigos.at(i).niveles) == Une_subcodigo(subcodigos.at(j).niveles))
                return QStringLiteral("Los subcódigos %1 y %2 tienen el mismo código (%3); cambie uno de ellos")
                    .arg(a, b, Une_subcodigo(subcodigos.at(i).niveles));
        }
    return {};
}

// --- Value grid ---------------------------------------------------------------------------------

RejillaValores::RejillaValores(const QList<NivelSubcodigo>& niveles) : niveles_(niveles)
{
    // Each key level turns every line so far into a group of as many lines as it has values.
    for (int k = 0; k < columnasLlave(); ++k) {
        // A key level without values adds no lines and leaves its column blank, where LlaveCol
        // then gives "".
        const QList<ValorNivel>& valores = niveles_.at(k).valores;
        if (valores.isEmpty())
            continue;
        QList<QStringList> nuevas;
        // The first level with values starts from one blank line. With values S, M and then A, B
        // the lines grow from 1 to 2 to 4: (S, A), (blank, B), (M, A), (blank, B).
        const QList<QStringList> anteriores = llaves_.isEmpty() ? QList<QStringList>{QStringList()} : llaves_;
        for (const QStringList& anterior : anteriores)
            for (int v = 0; v < valores.size(); ++v) {
                // Only the first line of a group keeps the cells of the earlier levels; the others
                // leave them blank, and LlaveCol finds them by looking upwards.
                QStringList linea = v == 0 ? anterior : QStringList();
                while (linea.size() < columnasLlave())
                    linea << QString();
                linea[k] = valores.at(v).codigo.trimmed() + QLatin1Char(':') + valores.at(v).texto.trimmed();
                nuevas << linea;
            }
        llaves_ = nuevas;
    }
    // The one-level grid has exactly one line.
    if (columnasLlave() == 0)
        llaves_ = {QStringList()};
    // The states are sized once the lines are final, one 0 per value column, so both lists have
    // the same number of lines.
    for (int i = 0; i < llaves_.size(); ++i)
        estados_ << QList<int>(columnasValor().size(), 0);
}

QStringList RejillaValores::titulosLlave() const
{
    QStringList t;
    for (int k = 0; k < columnasLlave(); ++k)
        t << niveles_.at(k).titulo;
    // The last key column also announces the level that runs across, as in "Color | <last title>
    // -->". A one-level grid has no key column, so the list is empty and esquina carries that
    // caption.
    if (!t.isEmpty())
        t.last() += QStringLiteral(" | ") + niveles_.last().titulo + QStringLiteral(" -->");
    return t;
}

QString RejillaValores::esquina() const
{
    return niveles_.isEmpty() ? QString() : niveles_.first().titulo + QStringLiteral(" -->");
}

QStringList RejillaValores::columnasValor() const
{
    QStringList c;
    if (!niveles_.isEmpty())
        for (const ValorNivel& v : niveles_.last().valores)
            c << v.codigo.trimmed();
    return c;
}

QString RejillaValores::celdaLlave(int columna, int fila) const
{
    // value() gives an empty text for a line or column outside the grid, so callers need no range
    // check.
    return llaves_.value(fila).value(columna);
}

QString RejillaValores::LlaveCol(int columna, int fila) const
{
    for (int f = fila; f >= 0; --f) {
        const QString celda = celdaLlave(columna, f);
        if (!celda.isEmpty())
            return Parte_codigo(celda);
    }
    return {};
}

int RejillaValores::estado(int columna, int fila) const
{
    return estados_.value(fila).value(columna);
}

void RejillaValores::ponEstado(int columna, int fila, int estado)
{
    // Positions outside the grid are ignored, since indexing a QList for writing does not check
    // them in the same forgiving way as value().
    if (fila >= 0 && fila < estados_.size() && columna >= 0 && columna < estados_.at(fila).size())
        estados_[fila][columna] = estado;
}

void RejillaValores::lee(const QList<Subcodigo>& guardados)
{
    const QStringList valores = columnasValor();
    const int n = niveles();
    // Only cells that match a stored sub-code are written; the rest keep the state they had, 0 in
    // a new grid.
    for (const Subcodigo& s : guardados) {
        // The code of the last level selects the column, the codes before it select the line.
        const int columna = valores.indexOf(s.niveles.value(n - 1).trimmed());
        if (columna < 0)
            continue;
        for (int fila = 0; fila < filas(); ++fila) {
            bool igual = true;
            // Compared through LlaveCol, because the raw key cells are blank on all but the first
            // line of a group.
            for (int k = 0; k < columnasLlave() && igual; ++k)
                igual = LlaveCol(k, fila) == s.niveles.value(k).trimmed();
            if (igual) {
                // Any stored state other than "A" shows as inactive.
                ponEstado(columna, fila, s.estado == QLatin1String("A") ? 1 : 2);
                break;
            }
        }
    }
}

Subcodigo RejillaValores::subcodigo(int columna, int fila) const
{
    Subcodigo s;
    for (int k = 0; k < columnasLlave(); ++k)
        s.niveles << LlaveCol(k, fila);
    s.niveles << columnasValor().value(columna);
    // State 0 comes out as "I" too, so the result alone does not tell an empty cell from an
    // inactive one; subcodigos tests the state first.
    s.estado = estado(columna, fila) == 1 ? QStringLiteral("A") : QStringLiteral("I");
    return s;
}

QList<Subcodigo> RejillaValores::subcodigos() const
{
    QList<Subcodigo> lista;
    for (int fila = 0; fila < filas(); ++fila)
        for (int columna = 0; columna < columnasValor().size(); ++columna)
            if (estado(columna, fila) != 0)
                lista << subcodigo(columna, fila);
    return lista;
}

// --- Free grid ----------------------------------------------------------------------------------

RejillaLibre::RejillaLibre(const QList<NivelSubcodigo>& niveles)
{
    // Unused levels get no column, so each column keeps its own level number. With levels 1 and 3
    // in use there are two columns but totalNiveles_ is 3.
    for (int k = 0; k < niveles.size(); ++k)
        if (!niveles.at(k).tipo.trimmed().isEmpty()) {
            columnas_ << Columna{k + 1, niveles.at(k)};
            totalNiveles_ = k + 1;
        }
}

QStringList RejillaLibre::titulos() const
{
    QStringList t;
    for (const Columna& c : columnas_)
        t << c.definicion.titulo;
    t << QStringLiteral("Estado");
    return t;
}

void RejillaLibre::lee(QList<Subcodigo> guardados)
{
    // A component's values sort by their order, everything else by its code.
    auto llave = [this](const Subcodigo& s) {
        QStringList partes;
        for (const Columna& c : columnas_) {
            const QString codigo = s.niveles.value(c.nivel - 1).trimmed();
            int orden = -1;
            if (c.definicion.tipo == QLatin1String("V"))
                for (int i = 0; i < c.definicion.valores.size() && orden < 0; ++i)
                    if (c.definicion.valores.at(i).codigo.trimmed() == codigo)
                        orden = i;
            // Padding to five digits makes text order agree with number order: "00002" comes
            // before "00010". "99999" puts values no longer offered after the offered ones, and
            // for colours and free codes it is the same everywhere, leaving the code to decide.
            partes << (orden >= 0 ? QStringLiteral("%1").arg(orden, 5, 10, QLatin1Char('0')) : QStringLiteral("99999"))
                   << codigo;
        }
        return partes;
    };
    // The list is taken by value, so sorting it leaves the caller's copy alone; equal keys keep
    // the order they came in.
    std::stable_sort(guardados.begin(), guardados.end(),
                     [&](const Subcodigo& a, const Subcodigo& b) { return llave(a) < llave(b); });

    lineas.clear();
    for (const Subcodigo& s : guardados) {
        Linea linea;
        for (const Columna& c : columnas_) {
            const QString codigo = s.niveles.value(c.nivel - 1).trimmed();
            QString celda = codigo;
            if (c.esLista()) {
                // Codes match exactly: R never takes the item of RJ.
                bool ofrecido = false;
                for (const ValorNivel& v : c.definicion.valores)
                    if (v.codigo.trimmed() == codigo) {
                        celda = v.codigo.trimmed() + QStringLiteral(": ") + v.texto;
                        ofrecido = true;
                        break;
                    }
                // The cell keeps the bare code. Having no ":" to cut at, it passes through
                // subcodigo whole and is sent as it was stored.
                if (!ofrecido)
                    linea.retenida = true;
            }
            linea.celdas << celda;
        }
        linea.estado = s.estado == QLatin1String("A") ? QStringLiteral("A: Activo") : QStringLiteral("I: Inactivo");
        lineas << linea;
    }
    // The line for a new entry; while it stays blank, subcodigos skips it.
    lineas << Linea{QStringList(columnas_.size(), QString()), QString(), false};
}

Subcodigo RejillaLibre::subcodigo(int fila, int columnaAnterior, const QString& valorAnterior) const
{
    Subcodigo s;
    const Linea& linea = lineas.at(fila);
    // Every level up to the last used one gets an entry first, so the codes below can be placed by
    // level number and a skipped level stays empty.
    for (int i = 0; i < totalNiveles_; ++i)
        s.niveles << QString();
    for (int c = 0; c < columnas_.size(); ++c) {
        const QString celda = c == columnaAnterior ? valorAnterior : linea.celdas.value(c);
        // Only list cells are cut at ":"; a free code is taken as typed.
        s.niveles[columnas_.at(c).nivel - 1] = (columnas_.at(c).esLista() ? Parte_codigo(celda) : celda).trimmed();
    }
    s.estado = Parte_codigo(linea.estado).trimmed();
    return s;
}

// `error` must point to a text, whereas `fila` and `columna` may be null. An empty list means
// either nothing to save or a refusal, so the caller has to look at *error to tell them apart.
QList<Subcodigo> RejillaLibre::subcodigos(QString* error, int* fila, int* columna) const
{
    QList<Subcodigo> lista;
    error->clear();
    for (int f = 0; f < lineas.size(); ++f) {
        const Linea& linea = lineas.at(f);
        QStringList celdas = linea.celdas;
        // The state joins as the last cell, matching "Estado" at the end of titulos(), so one
        // index serves both the check and the caption.
        celdas << linea.estado;
        if (std::all_of(celdas.cbegin(), celdas.cend(), [](const QString& c) { return c.trimmed().isEmpty(); }))
            continue;
        for (int c = 0; c < celdas.size(); ++c)
            if (celdas.at(c).trimmed().isEmpty()) {
                *error = QStringLiteral("No puede dejar de ingresar valor en: ") + titulos().at(c).toUpper();
                if (fila)
                    *fila = f;
                if (columna)
                    *columna = c;
                return {};
            }
        lista << subcodigo(f);
    }
    *error = Choque_subcodigos(lista);
    // A clash refuses the whole list, not just the two sub-codes, and leaves `fila` and `columna`
    // untouched.
    return error->isEmpty() ? lista : QList<Subcodigo>();
}

// --- Database -----------------------------------------------------------------------------------

QString Sentencia_subcodigo(int modo, const QString& empresa, const QString& producto, const Subcodigo& subcodigo,
                            int niveles, const QString& barras, const QString& barrasSubcodigo)
{
    // The texts go in through one arg call with several values, which fills all its places in a
    // single pass; chained calls could replace a "%3" that came inside a value.
    QString s = QStringLiteral("CALL abc_in_producto_subcodigo(modo_abc => %1, codigo_empresa => %2, codigo_producto => %3")
                    .arg(modo).arg(Texto_SQL(empresa), Texto_SQL(producto));
    // With niveles = 2 just subcodigo_n1 and subcodigo_n2 are named; a level the list does not
    // reach goes as an empty text.
    for (int k = 0; k < niveles; ++k)
        s += QStringLiteral(", subcodigo_n%1 => %2").arg(k + 1).arg(Texto_SQL(subcodigo.niveles.value(k).trimmed()));
    s += QStringLiteral(", estado_subcodigo => %1, codigo_barras => %2, codigo_barras_subcodigo => %3)")
             .arg(Texto_SQL(subcodigo.estado), Texto_SQL(barras), Texto_SQL(barrasSubcodigo));
    return s;
}

namespace {
// Binds its values to the statement it receives, so the text it returns belongs in that same
// statement.
QString Condicion_niveles(Sentencia_ligada& sentencia, const Subcodigo& subcodigo)
{
    QString c;
    // All five levels are tested, so looking for M does not find M.RJ. A blank column and a null
    // one both become NULL through nullif, and IS NOT DISTINCT FROM lets NULL match NULL, which
    // "=" would not.
    for (int k = 0; k < 5; ++k) {
        const QString codigo = subcodigo.niveles.value(k).trimmed();
        c += QStringLiteral("   And nullif(rtrim(SUBCODIGO_N%1), '') IS NOT DISTINCT FROM %2")
                 .arg(k + 1)
                 .arg(codigo.isEmpty() ? QStringLiteral("NULL") : sentencia.texto_ligado(codigo) + QStringLiteral("::text"));
    }
    return c;
}
} // namespace

bool Existe_subcodigo(const QString& empresa, const QString& producto, const Subcodigo& subcodigo)
{
    Sentencia_ligada sentencia;
    sentencia.agrega(QStringLiteral("Select 1 From IN_PRODUCTO_SUBCODIGO"));
    sentencia.agrega(QStringLiteral(" Where CODIGO_EMPRESA  = ") + sentencia.texto_ligado(empresa));
    sentencia.agrega(QStringLiteral("   And CODIGO_PRODUCTO = ") + sentencia.texto_ligado(producto));
    sentencia.agrega(Condicion_niveles(sentencia, subcodigo));
    return sentencia.existe();
}

QList<Subcodigo> Lee_subcodigos(const QString& empresa, const QString& producto)
{
    QList<Subcodigo> lista;
    Sentencia_ligada sentencia;
    sentencia.agrega(QStringLiteral("Select rtrim(SUBCODIGO_N1), rtrim(SUBCODIGO_N2), rtrim(SUBCODIGO_N3),"
                                    " rtrim(SUBCODIGO_N4), rtrim(SUBCODIGO_N5), ESTADO_SUBCODIGO"));
    sentencia.agrega(QStringLiteral("  From IN_PRODUCTO_SUBCODIGO"));
    sentencia.agrega(QStringLiteral(" Where CODIGO_EMPRESA  = ") + sentencia.texto_ligado(empresa));
    sentencia.agrega(QStringLiteral("   And CODIGO_PRODUCTO = ") + sentencia.texto_ligado(producto));
    sentencia.agrega(QStringLiteral(" Order By SUBCODIGO_N1, SUBCODIGO_N2, SUBCODIGO_N3, SUBCODIGO_N4, SUBCODIGO_N5"));
    for (const QStringList& f : Lee_filas(sentencia, Texto_fila::Pantalla)) {
        Subcodigo s;
        s.niveles = f.mid(0, 5);
        // Only the empty levels at the end are dropped: (M, "", RJ, "", "") becomes (M, "", RJ),
        // so RJ stays at level 3.
        while (!s.niveles.isEmpty() && s.niveles.last().isEmpty())
            s.niveles.removeLast();
        s.estado = f.value(5);
        lista << s;
    }
    return lista;
}

QList<NivelSubcodigo> Lee_niveles(const QString& empresa, const QString& tipo, const QString& marca, QString* error)
{
    QList<NivelSubcodigo> niveles;
    error->clear();
    const Sentencia_ligada tipoSubcodigo{QStringLiteral("Select TPO_NIVEL1, NIVEL1, TPO_NIVEL2, NIVEL2, TPO_NIVEL3, NIVEL3,"
                                                        " TPO_NIVEL4, NIVEL4, TPO_NIVEL5, NIVEL5"
                                                        "  From IN_TIPO_SUBCODIGO"
                                                        " Where CODIGO_EMPRESA = $1 And CODIGO_TIPO_SUBCODIGO = $2"),
                                         {empresa, tipo}};
    const QList<QStringList> tipos = Lee_filas(tipoSubcodigo, Texto_fila::Pantalla);
    // An unknown type gives an empty list with *error empty, unlike a missing brand, which gives
    // the levels and a message.
    if (tipos.isEmpty())
        return niveles;
    // The row alternates kind and component, so level k + 1 is read from columns 2k and 2k + 1.
    for (int k = 0; k < 5; ++k)
        niveles << NivelSubcodigo{tipos.first().value(2 * k).trimmed(), tipos.first().value(2 * k + 1).trimmed(), QString(), {}};
    for (NivelSubcodigo& n : niveles) {
        Sentencia_ligada lectura;
        if (n.tipo == QLatin1String("C")) {
            n.titulo = QStringLiteral("Color");
            // The message is set once even if several levels are colours, and the loop goes on so
            // that the other levels still get their titles and values.
            if (marca.trimmed().isEmpty()) {
                if (error->isEmpty())
                    *error = QStringLiteral("Se detectó que los subcódigos necesitan utilizar los colores de las marcas y ud. no ha "
                                            "definido que marca es el producto. DEFINALA E INTENTE NUEVAMENTE");
                continue;
            }
            lectura = {QStringLiteral("Select rtrim(CODIGO_COLOR), coalesce(DESCRIPCION_CORTA_COLOR, '') From IN_MARCA_COLOR"
                                      " Where CODIGO_EMPRESA = $1 And CODIGO_MARCA = $2 And ESTADO_COLOR = 'A'"
                                      " Order By CODIGO_COLOR"),
                       {empresa, marca.trimmed()}};
        } else if (n.tipo == QLatin1String("V")) {
            n.titulo = Sentencia_ligada{QStringLiteral("Select TITULO_VALOR From IN_TIPO_VALOR"
                                                       " Where CODIGO_EMPRESA = $1 And CODIGO_TIPO_VALOR = $2"),
                                        {empresa, n.componente}}
                           .valor_unico();
            lectura = {QStringLiteral("Select rtrim(VALOR_SUBCODIGO), DESCRIPCION_VALOR From IN_VALOR_SUBCODIGO"
                                      " Where CODIGO_EMPRESA = $1 And CODIGO_TIPO_VALOR = $2 And ESTADO_VALOR = 'A'"
                                      " Order By SECUENCIA_VALOR"),
                       {empresa, n.componente}};
        } else if (n.tipo == QLatin1String("L")) {
            n.titulo = QStringLiteral("Libre");
        }
        // Free and unused levels have set no query, and so offer no values.
        if (lectura.texto.isEmpty())
            continue;
        for (const QStringList& f : Lee_filas(lectura, Texto_fila::Pantalla))
            n.valores << ValorNivel{f.value(0), f.value(1)};
    }
    return niveles;
}

QList<NivelSubcodigo> Niveles_valor(const QList<NivelSubcodigo>& niveles)
{
    QList<NivelSubcodigo> usados;
    for (const NivelSubcodigo& n : niveles) {
        // Stops at the first gap instead of skipping it: kinds V, V, empty, C give two levels. The
        // value grid takes position as level number and the last entry as its columns, so a gap
        // would shift the codes.
        if (n.tipo.isEmpty())
            break;
        usados << n;
    }
    return usados;
}

bool Tiene_nivel_libre(const QList<NivelSubcodigo>& niveles)
{
    // Looks at all the levels given, including those after an unused one, where Niveles_valor
    // would already have stopped.
    return std::any_of(niveles.cbegin(), niveles.cend(), [](const NivelSubcodigo& n) { return n.tipo == QLatin1String("L"); });
}
