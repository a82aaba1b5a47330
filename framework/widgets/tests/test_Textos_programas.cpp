// The captions and messages of the programs, read from their sources (the texts in double quotes of
// the C++ files, the texts in single quotes of the database's files), against a small list of
// spelling slips a user would see: a word without its accent ("Ultimo" for "Último"), a misspelt
// one ("Perzonalizar"). A text is one a user reads when it holds a blank, a colon or an
// accelerator mark; one word alone is a name (an object's, a key's) and is not checked.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace prueba_Textos_programas {

namespace {

// Words written without their accent: slips in a text a user reads, though a name may be spelt so.
const QRegularExpression& Sin_acento()
{
    static const QRegularExpression r(QStringLiteral(
        R"((?<![\w&])(Ultim[oa]s?|ultim[oa]s?|Numero|Descripcion|Codigo|Pagina|Condicion|Ubicacion|Opcion|Direccion|)"
        R"(Telefono|Transaccion|Devolucion|Cotizacion|Informacion|Operacion|Autorizacion|Impresion)(?!\w))"));
    return r;
}

// Misspelt words: slips wherever they stand, one word alone too.
const QRegularExpression& Mal_escritas()
{
    static const QRegularExpression r(QStringLiteral(R"((?<![\w&])(Perzonaliza\w*|Standar|Desgloce)(?!\w))"));
    return r;
}

// Where a slip stays on purpose: an accelerator's letter has to be one the keyboard types
// ("&Ultimo" is Alt+U).
bool Admitido(const QString& texto, qsizetype posicion)
{
    return posicion > 0 && texto.at(posicion - 1) == QLatin1Char('&');
}

bool Texto_de_usuario(const QString& texto)
{
    return texto.contains(QLatin1Char(' ')) || texto.contains(QLatin1Char(':')) || texto.contains(QLatin1Char('&'));
}

// "file:line: slip | text" of each slip found in the literals of one file.
QStringList Deslices_en(const QString& relativa, const QString& contenido, const QRegularExpression& literal)
{
    QStringList hallados;
    const QStringList lineas = contenido.split(QLatin1Char('\n'));
    for (int n = 0; n < lineas.size(); ++n) {
        const QString& linea = lineas.at(n);
        if (linea.trimmed().startsWith(QLatin1String("//")) || linea.trimmed().startsWith(QLatin1String("--")))
            continue;
        for (auto l = literal.globalMatch(linea); l.hasNext();) {
            const QString texto = l.next().captured(1);
            for (const QRegularExpression* lista : {&Mal_escritas(), &Sin_acento()}) {
                if (lista == &Sin_acento() && !Texto_de_usuario(texto))
                    continue;
                for (auto d = lista->globalMatch(texto); d.hasNext();) {
                    const QRegularExpressionMatch m = d.next();
                    if (!Admitido(texto, m.capturedStart(1)))
                        hallados << QStringLiteral("%1:%2: %3 | %4").arg(relativa).arg(n + 1).arg(m.captured(1), texto.left(100));
                }
            }
        }
    }
    return hallados;
}

} // namespace

TEST(TextosProgramas, SinDeslicesDeLaLista)
{
    const QString raiz = qEnvironmentVariable("QEV_SOURCE_DIR");
    ASSERT_FALSE(raiz.isEmpty());
    const QRegularExpression comillas(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    const QRegularExpression apostrofos(QStringLiteral(R"re('((?:[^']|'')*)')re"));
    QStringList hallados;
    int leidos = 0;
    QDirIterator archivos(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.sql")}, QDir::Files,
                          QDirIterator::Subdirectories);
    while (archivos.hasNext()) {
        const QString ruta = archivos.next();
        const QString relativa = ruta.mid(raiz.size());
        if (relativa.contains(QLatin1String("/tests/")) || relativa.startsWith(QLatin1String("/build"))
            || relativa.startsWith(QLatin1String("/.")) || relativa.startsWith(QLatin1String("/bench")))
            continue;
        QFile archivo(ruta);
        ASSERT_TRUE(archivo.open(QIODevice::ReadOnly)) << ruta.toStdString();
        ++leidos;
        hallados << Deslices_en(relativa, QString::fromUtf8(archivo.readAll()),
                                relativa.endsWith(QLatin1String(".sql")) ? apostrofos : comillas);
    }
    EXPECT_GT(leidos, 300);
    EXPECT_TRUE(hallados.isEmpty()) << hallados.join(QLatin1Char('\n')).toStdString();
}

// The check itself: a slip in a caption is found, a name or an accelerator's letter is not.
TEST(TextosProgramas, ReconoceUnDesliz)
{
    const QRegularExpression comillas(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    const QString fuente = QStringLiteral(
        "a(\"Perzonalizar\");\n"
        "b(\"Ultimo No. de vale :\");\n"
        "c(\"Ultimo\");\n"
        "d(\"&Ultimo\");\n"
        "e(\"Último No. de vale :\");\n"
        "f(\"Numero_ligado x\");\n");
    const QStringList hallados = Deslices_en(QStringLiteral("/x.cpp"), fuente, comillas);
    EXPECT_EQ(hallados, (QStringList{QStringLiteral("/x.cpp:1: Perzonalizar | Perzonalizar"),
                                     QStringLiteral("/x.cpp:2: Ultimo | Ultimo No. de vale :")}));
}

} // namespace prueba_Textos_programas
