// Label printing, byte for byte: the DPL stream, the TSPL job, the template printer, which printer
// a request goes to, and what a destination that cannot be written does.
#include <QHash>

#include "Imprime_etiqueta.h"
#include "Inicio_sistema.h"
#include "Print_TSC.h"
#include "Prueba_etiqueta.h"
#include "Texto_1252.h"

namespace prueba_Impresion_etiqueta {

namespace {

using Claves = QHash<QString, QString>;

// Base settings of the DPL cases, returned as a new hash on each call so that a test can change
// its own copy. The values are the texts as they would stand in the settings file: DES_Y 50 and
// DES_X 10, for example, come out padded as 0050 and 0010 in the expected records.
Claves Datamax()
{
    return {{"GEN_PUNTOS", "11"}, {"GEN_BOLD", "1"},     {"GEN_FEED", "0"},       {"GEN_DOBLE", "1"},
            {"GEN_COM1", "True"}, {"GEN_LPT1", "False"}, {"CBAR_X", "10"},        {"CBAR_Y", "0"},
            {"CBAR_ALTO", "000"}, {"CBAR_MH", "1"},      {"CBAR_MW", "0"},        {"CBAR_ROTACION", "1"},
            {"CBAR_TPO", "E"},    {"DES_X", "10"},       {"DES_Y", "50"},         {"DES_FONT", "A08"},
            {"DES_MH", "2"},      {"DES_MW", "1"},       {"DES_ROTACION", "1"},   {"DES_TPO", "9"}};
}

// Base settings of the TSPL cases. GEN_ANCHO, GEN_ALTO and GEN_GAP_VERTICAL reach the job as
// millimetres, while the positions and the bar height are multiplied by eight: BC_X 12 becomes 96
// and BC_ALTO 10 becomes 80.
Claves Tsc()
{
    return {{"GEN_IMPRESORA", "TSC TTP-244 Plus"}, {"GEN_ANCHO", "50"},     {"GEN_ALTO", "25"},
            {"GEN_CBO_VELOCIDAD", "2"},            {"GEN_CBO_DENSIDAD", "7"}, {"GEN_CBO_SENSOR", "0"},
            {"GEN_GAP_VERTICAL", "3"},             {"GEN_OFFSET", "0"},     {"BC_X", "12"},
            {"BC_Y", "1"},                         {"BC_CBO_TIPO", "128"},  {"BC_ALTO", "10"},
            {"BC_CBO_LEGIBLE", "1"},               {"BC_CBO_ROTAR", "0"},   {"BC_NAR1", "2"},
            {"BC_NAR2", "4"},                      {"DES_X", "7"},          {"DES_Y", "16"},
            {"DES_CBO_TIPO", "2"},                 {"DES_CBO_ROTAR", "0"},  {"DES_CBO_MAGX", "1"},
            {"DES_CBO_MAGY", "1"}};
}

// Builds the settings file as key=value lines ending in CR LF. QHash gives its keys in no fixed
// order, so the tests that use this file cannot depend on the order of its lines.
QByteArray Archivo_claves(const Claves& claves)
{
    QByteArray contenido;
    for (auto i = claves.cbegin(); i != claves.cend(); ++i)
        contenido += Bytes_1252(i.key() + QLatin1Char('=') + i.value()) + "\r\n";
    return contenido;
}

// The literal is split after \x02 because a hex escape takes in the hex digits that follow it:
// joined to the e it would be read as the single byte 0x2E. The 11 of D11 is GEN_PUNTOS.
const QByteArray INICIO = "\x02" "e\r\x02" "L\r" "D11\r";
const QByteArray DES = "1912A0800500010Pantalon\r";
// CBAR_ROTACION 1, CBAR_TPO E, CBAR_MW 0, CBAR_MH 1, CBAR_ALTO 000, row 0000 and column 0010 make
// up the fifteen characters before the text. The B in front of the code goes with type E; the case
// with type a expects none.
const QByteArray BAR = "1E0100000000010BPANTALON001\r";
// Its row is DES_Y plus 25: 50 gives 0075 here, and 7 gives 0032 in the case of row 7.
const QByteArray ID = "1211A0800750010ID: ID1\r";
// The copies are padded to four digits, with 1 as the least: 0 and -3 both give Q0001. A larger
// number is not cut, so 12345 gives Q12345.
const QByteArray FIN = "Q0002\rE";

struct CasoDPL {
    const char* nombre;
    Claves cambios;
    QString identificador, barras, descripcion;
    int copias;
    QByteArray esperado;
};

class Etiquetas : public PruebaEtiqueta {};

TEST_F(Etiquetas, TramaDPL)
{
    const QString P = QStringLiteral("Pantalon");
    const QString C = QStringLiteral("PANTALON001");
    const QString I = QStringLiteral("ID1");
    // An empty text leaves out its whole record, and GEN_DOBLE 1 repeats the description after the
    // bars at the same place. A DES_X that is not a number goes out unpadded, X1 rather than 00X1,
    // and control characters are dropped from the texts.
    const QList<CasoDPL> casos = {
        {"completa", {}, I, C, P, 2, INICIO + "FB+\r" + DES + BAR + DES + ID + FIN},
        {"sin identificador", {}, "", C, P, 2, INICIO + "FB+\r" + DES + BAR + DES + FIN},
        {"sin codigo", {}, I, "", P, 2, INICIO + "FB+\r" + DES + DES + ID + FIN},
        {"sin descripcion", {}, I, C, "", 2, INICIO + "FB+\r" + BAR + ID + FIN},
        {"todo vacio", {}, "", "", "", 2, INICIO + "FB+\r" + FIN},
        {"sin doble", {{"GEN_DOBLE", "0"}}, I, C, P, 2, INICIO + "FB+\r" + DES + BAR + ID + FIN},
        {"salta etiqueta", {{"GEN_FEED", "1"}}, I, C, P, 2, INICIO + "FB+\r" + DES + BAR + DES + ID + FIN + "\x02" "F"},
        {"sin bold", {{"GEN_BOLD", "0"}}, I, C, P, 2, INICIO + "FB-\r" + DES + BAR + DES + ID + FIN},
        {"otro tipo de barras", {{"CBAR_TPO", "a"}}, "", C, "", 2, INICIO + "FB+\r" "1a0100000000010PANTALON001\r" + FIN},
        {"cero copias", {}, "", "", "", 0, INICIO + "FB+\rQ0001\rE"},
        {"copias negativas", {}, "", "", "", -3, INICIO + "FB+\rQ0001\rE"},
        {"muchas copias", {}, "", "", "", 12345, INICIO + "FB+\rQ12345\rE"},
        {"fila 7", {{"DES_Y", "7"}, {"GEN_DOBLE", "0"}}, I, "", P, 2,
         INICIO + "FB+\r1912A0800070010Pantalon\r1211A0800320010ID: ID1\r" + FIN},
        {"columna que no es numero", {{"DES_X", "X1"}, {"GEN_DOBLE", "0"}}, I, "", P, 2,
         INICIO + "FB+\r1912A080050X1Pantalon\r1211A080075X1ID: ID1\r" + FIN},
        {"eñe en un byte", {{"GEN_DOBLE", "0"}}, "", "", QStringLiteral("Niño"), 2,
         INICIO + "FB+\r1912A0800500010Ni\xF1o\r" + FIN},
        {"sin caracteres de control", {{"GEN_DOBLE", "0"}}, QStringLiteral("I\rD1"), QStringLiteral("PANTA\x02LON001"),
         QStringLiteral("Pan\tta\x1Blon"), 2, INICIO + "FB+\r" + DES + BAR + ID + FIN},
    };
    for (const CasoDPL& caso : casos) {
        Claves claves = Datamax();
        for (auto i = caso.cambios.cbegin(); i != caso.cambios.cend(); ++i)
            claves.insert(i.key(), i.value());
        EXPECT_EQ(Trama_DPL(claves, caso.identificador, caso.barras, caso.descripcion, caso.copias), caso.esperado)
            << caso.nombre;
    }
}

// The serial port takes the stream as it is; the parallel port gets CR LF after it. Each label is
// appended to a print-to-file destination.
TEST_F(Etiquetas, DPLPorCOM1YPorLPT1)
{
    Escribe(ARCHIVO_DATAMAX, Archivo_claves(Datamax()));
    // The entry takes this name by reference and leaves in it the file it printed from, so it
    // cannot be a constant.
    QString archivo = ARCHIVO_DATAMAX;
    ASSERT_TRUE(Imprime_etiqueta(QStringLiteral("ID1"), QStringLiteral("PANTALON001"), QStringLiteral("Pantalon"), 2, archivo));
    ASSERT_TRUE(Imprime_etiqueta(QString(), QString(), QString(), 2, archivo));
    const QByteArray primera = INICIO + "FB+\r" + DES + BAR + DES + ID + FIN;
    EXPECT_EQ(Impreso(QStringLiteral("com1")), primera + INICIO + "FB+\r" + FIN);
    EXPECT_EQ(Impreso(QStringLiteral("lpt1")), QByteArray());

    Claves lpt = Datamax();
    lpt.insert(QStringLiteral("GEN_COM1"), QStringLiteral("False"));
    lpt.insert(QStringLiteral("GEN_LPT1"), QStringLiteral("True"));
    Escribe(ARCHIVO_DATAMAX, Archivo_claves(lpt));
    ASSERT_TRUE(Imprime_etiqueta(QStringLiteral("ID1"), QStringLiteral("PANTALON001"), QStringLiteral("Pantalon"), 2, archivo));
    EXPECT_EQ(Impreso(QStringLiteral("lpt1")), primera + "\r\n");
    // A missing GEN_COM1 goes to LPT1 as well.
    lpt.remove(QStringLiteral("GEN_COM1"));
    // Only the file changes between the calls, so this also needs the settings to be read anew for
    // each label.
    Escribe(ARCHIVO_DATAMAX, Archivo_claves(lpt));
    ASSERT_TRUE(Imprime_etiqueta(QString(), QString(), QString(), 2, archivo));
    EXPECT_EQ(Impreso(QStringLiteral("lpt1")), primera + "\r\n" + INICIO + "FB+\r" + FIN + "\r\n");
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

// A description of 27 characters stays on one line, and one of 29 is broken at a blank, which is
// dropped. The break falls on the last blank that is near enough to the start, so "Q1500.00 X"
// stays together although it holds a later blank.
TEST_F(Etiquetas, DivisionDeLaDescripcionTSC)
{
    struct Caso {
        QString descripcion, primera, segunda;
    };
    const QString a40 = QString(9, 'a') + ' ' + QString(14, 'b') + ' ' + QString(15, 'c');
    // The only blank is at position 29, too late for a break, so all 35 characters stay in the
    // first line.
    const QString a35 = QString(29, 'a') + ' ' + QString(5, 'b');
    const QList<Caso> casos = {
        {"Pantalon de vestir Q1500.00", "Pantalon de vestir Q1500.00", ""},
        {"Pantalon de vestir Q1500.00 X", "Pantalon de vestir", "Q1500.00 X"},
        {a40, a40.left(24), a40.mid(25)},
        {a35, a35, ""},
        {' ' + QString(30, 'x'), "", QString(30, 'x')},
        {"  corta  ", "corta", ""},
    };
    // The expected halves are cut by hand at 24 and 25, so the test data is checked first: its
    // blanks must be at 9 and 24.
    ASSERT_EQ(a40.indexOf(' '), 9);
    ASSERT_EQ(a40.lastIndexOf(' '), 24);
    for (const Caso& c : casos) {
        QString primera, segunda;
        Divide_descripcion(c.descripcion, primera, segunda);
        EXPECT_EQ(primera, c.primera) << c.descripcion.toStdString();
        EXPECT_EQ(segunda, c.segunda) << c.descripcion.toStdString();
    }
    // Reads the number at the start of the text and multiplies it by eight: 1.5 gives 12 and 7mm
    // gives 56. Text with no number in front gives 0.
    const QList<std::pair<QString, QString>> puntos = {{"12", "96"}, {"", "0"},      {"1", "8"},    {"10", "80"},
                                                       {"1.5", "12"}, {"0.25", "2"}, {"7mm", "56"}, {" 3", "24"},
                                                       {"0012", "96"}, {"abc", "0"}};
    for (const auto& [mm, puntos8] : puntos)
        EXPECT_EQ(Por_ocho(mm), puntos8) << mm.toStdString();
}

TEST_F(Etiquetas, TramaTSPL)
{
    // Common to the two jobs below. The bars stand at 12 x 8 = 96 and 1 x 8 = 8 and are 10 x 8 =
    // 80 high, while the label size and the gap keep their millimetres.
    const QByteArray cabeza = "SIZE 50 mm, 25 mm\r\nGAP 3 mm, 0 mm\r\nSPEED 2\r\nDENSITY 7\r\nCLS\r\n"
                              "BARCODE 96,8,\"128\",80,1,0,2,4,\"PANTALON001\"\r\n";
    EXPECT_EQ(Trama_TSPL(Tsc(), QStringLiteral("PANTALON001"), QStringLiteral("Pantalon de vestir Q1500.00"), QString(),
                         QStringLiteral("1")),
              cabeza + "TEXT 56,128,\"2\",0,1,1,\"Pantalon de vestir Q1500.00\"\r\nPRINT 1,1\r\n");
    // Two lines, the second 4 mm lower; zero copies go out as they are.
    EXPECT_EQ(Trama_TSPL(Tsc(), QStringLiteral("PANTALON001"), QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("0")),
              cabeza + "TEXT 56,128,\"2\",0,1,1,\"Uno\"\r\nTEXT 56,160,\"2\",0,1,1,\"Dos\"\r\nPRINT 1,0\r\n");
    // Black mark, a quote in a text and an empty barcode.
    Claves marca = Tsc();
    // Sensor 1 swaps the GAP command for BLINE with the same measures.
    marca.insert(QStringLiteral("GEN_CBO_SENSOR"), QStringLiteral("1"));
    marca.insert(QStringLiteral("BC_X"), QString());
    // A bare quote would end the text in TSPL, so it is expected as \["]. The ñ goes out as the
    // single byte F1, and the empty BC_X counts as 0.
    EXPECT_EQ(Trama_TSPL(marca, QString(), QStringLiteral("Tubo 1/2\" ñ"), QString(), QStringLiteral("3")),
              QByteArray("SIZE 50 mm, 25 mm\r\nBLINE 3 mm, 0 mm\r\nSPEED 2\r\nDENSITY 7\r\nCLS\r\n"
                         "BARCODE 0,8,\"128\",80,1,0,2,4,\"\"\r\nTEXT 56,128,\"2\",0,1,1,\"Tubo 1/2\\[\"] \xF1\"\r\n"
                         "PRINT 1,3\r\n"));
}

// Through the printing entry: the description split, the TSC printer's destination, and an empty
// setting named in a message.
TEST_F(Etiquetas, ImpresionTSC)
{
    Claves claves = Tsc();
    // With "archivo:" in front the printer name is taken as a file path, so the job can be read
    // back without a printer.
    claves.insert(QStringLiteral("GEN_IMPRESORA"), QStringLiteral("archivo:") + Salida(QStringLiteral("tsc")));
    Escribe(ARCHIVO_TSC, Archivo_claves(claves));
    QString archivo = ARCHIVO_DATAMAX;
    // The identifier does not appear in the TSPL job. The 32 characters of the description are
    // broken at the blank at position 18.
    ASSERT_TRUE(Imprime_etiqueta(QStringLiteral("ID1"), QStringLiteral("P1"),
                                 QStringLiteral("Pantalon de vestir Q1500.00 azul"), 2, archivo));
    EXPECT_EQ(archivo, ARCHIVO_TSC);
    EXPECT_EQ(Impreso(QStringLiteral("tsc")),
              QByteArray("SIZE 50 mm, 25 mm\r\nGAP 3 mm, 0 mm\r\nSPEED 2\r\nDENSITY 7\r\nCLS\r\n"
                         "BARCODE 96,8,\"128\",80,1,0,2,4,\"P1\"\r\n"
                         "TEXT 56,128,\"2\",0,1,1,\"Pantalon de vestir\"\r\nTEXT 56,160,\"2\",0,1,1,\"Q1500.00 azul\"\r\n"
                         "PRINT 1,2\r\n"));
    // The caller's description becomes the first line.
    QString descripcion = QStringLiteral("Pantalon de vestir Q1500.00 azul");
    // Imprime_etiqueta was given a temporary text, so the change to the description can only be
    // seen by calling Imprime_TSC directly.
    ASSERT_TRUE(Imprime_TSC(QStringLiteral("P1"), descripcion, QStringLiteral("1"), Ruta_etiqueta(ARCHIVO_TSC)));
    EXPECT_EQ(descripcion, QStringLiteral("Pantalon de vestir"));
    EXPECT_TRUE(guion().mostrados.isEmpty());

    // An empty GEN_OFFSET stops the label at the printing entry, whereas the empty BC_X given to
    // Trama_TSPL in the test above goes out as 0.
    claves.insert(QStringLiteral("GEN_OFFSET"), QString());
    Escribe(ARCHIVO_TSC, Archivo_claves(claves));
    // The earlier jobs are removed, or the check that no file was written would fail on theirs.
    QFile::remove(Salida(QStringLiteral("tsc")));
    EXPECT_FALSE(Imprime_etiqueta(QString(), QStringLiteral("P1"), QStringLiteral("D"), 1, archivo));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Se detectó que no existe valor para GEN_OFFSET en el archivo: ")
                          + Ruta_etiqueta(ARCHIVO_TSC) + QStringLiteral(", Por favor verifique la definición de la etiqueta")});
    EXPECT_FALSE(QFile::exists(Salida(QStringLiteral("tsc"))));
}

TEST_F(Etiquetas, Plantilla)
{
    // The price is read from the number that follows the letters of the barcode: 001 gives 1.00
    // and .5 gives 0.50. Without a number the price is empty, not zero.
    const QList<std::pair<QString, QString>> precios = {
        {"PANTALON001", "1.00"}, {"ABC", ""}, {"X1234567.5", "1,234,567.50"}, {"", ""}, {"A.5", "0.50"}, {"1500", "1,500.00"}};
    for (const auto& [barras, precio] : precios)
        EXPECT_EQ(Precio_plantilla(barras), precio) << barras.toStdString();

    // Both upper-case PRECIO marks are replaced, while the lower-case one stays as plain text. The
    // empty line must come out too.
    Escribe(ARCHIVO_OTRA, "\x02L\r\n<DESCRIPCION> <PRECIO> y <PRECIO>\r\n<precio> <COD_BARRA> x<CANTIDAD>\r\n\r\nE\r\n");
    QString archivo = ARCHIVO_DATAMAX;
    ASSERT_TRUE(Imprime_etiqueta(QStringLiteral("ID"), QStringLiteral("PANTALON001"), QStringLiteral("Pantalón"), 3, archivo));
    EXPECT_EQ(archivo, ARCHIVO_OTRA);
    EXPECT_EQ(Impreso(QStringLiteral("lpt1")),
              QByteArray("\x02L\r\nPantal\xF3n 1.00 y 1.00\r\n<precio> PANTALON001 x3\r\n\r\nE\r\n"));

    // Every byte 1 to 255 of the template reaches the printer as it is; the template goes once.
    QByteArray todos;
    // Byte 0 is left out. The run includes CR, LF and the bytes for which Windows-1252 has no
    // character, so a conversion that loses one of them shows here.
    for (int b = 1; b < 256; ++b)
        todos.append(static_cast<char>(b));
    Escribe(ARCHIVO_OTRA, todos + "\r\n");
    QFile::remove(Salida(QStringLiteral("lpt1")));
    ASSERT_TRUE(Imprime_etiqueta(QString(), QStringLiteral("ABC"), QStringLiteral("D"), 5, archivo));
    EXPECT_EQ(Impreso(QStringLiteral("lpt1")), todos + "\r\n");
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

// Which printer a request reaches follows from the files of the program folder, by their names.
TEST_F(Etiquetas, EleccionDeImpresora)
{
    Claves tsc = Tsc();
    tsc.insert(QStringLiteral("GEN_IMPRESORA"), QStringLiteral("archivo:") + Salida(QStringLiteral("tsc")));
    const QString sinArchivo = QStringLiteral("Se detectó que no existe el archivo: %1, Por favor verifique la existencia "
                                              "o genere nuevamente la definición de la etiqueta");
    struct Caso {
        const char* nombre;
        bool datamax, otra, tsc;
        QString usado;    // the file the entry ends with
        QString salida;   // the port's file that got the label; empty: none
    };
    // The order of choice is Datamax, then Otra, then Tsc. With none of them the entry ends with
    // the Tsc name, which is the file its error message reports.
    const QList<Caso> casos = {
        {"Datamax y Tsc", true, false, true, ARCHIVO_DATAMAX, "com1"},
        {"todas", true, true, true, ARCHIVO_DATAMAX, "com1"},
        {"solo Otra", false, true, false, ARCHIVO_OTRA, "lpt1"},
        {"Otra y Tsc", false, true, true, ARCHIVO_OTRA, "lpt1"},
        {"solo Tsc", false, false, true, ARCHIVO_TSC, "tsc"},
        {"ninguna", false, false, false, ARCHIVO_TSC, ""},
    };
    for (const Caso& c : casos) {
        // The cases share one test, so the fixture is set up again for each. The outputs are
        // removed as well, since a file left by the previous case would count as printed below.
        SetUp();
        for (const QString& s : {QStringLiteral("com1"), QStringLiteral("lpt1"), QStringLiteral("tsc")})
            QFile::remove(Salida(s));
        if (c.datamax)
            Escribe(ARCHIVO_DATAMAX, Archivo_claves(Datamax()));
        if (c.otra)
            Escribe(ARCHIVO_OTRA, "<COD_BARRA>\r\n");
        if (c.tsc)
            Escribe(ARCHIVO_TSC, Archivo_claves(tsc));
        QString archivo = ARCHIVO_DATAMAX;
        EXPECT_EQ(Imprime_etiqueta(QString(), QStringLiteral("C1"), QStringLiteral("D"), 1, archivo), !c.salida.isEmpty())
            << c.nombre;
        EXPECT_EQ(archivo, c.usado) << c.nombre;
        for (const QString& s : {QStringLiteral("com1"), QStringLiteral("lpt1"), QStringLiteral("tsc")})
            EXPECT_EQ(QFile::exists(Salida(s)), s == c.salida) << c.nombre << ' ' << s.toStdString();
        EXPECT_EQ(guion().textos(TipoMensaje::Error),
                  c.salida.isEmpty() ? QStringList{sinArchivo.arg(Ruta_etiqueta(ARCHIVO_TSC))} : QStringList())
            << c.nombre;
    }

    // A program folder whose path holds "TSC" and "OTRA" still prints DPL from Datamax.txt.
    QTemporaryDir raiz;
    const QString carpeta = raiz.path() + QStringLiteral("/TSC_OTRA/");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    // Kept to be put back after the print, since the variable belongs to the whole test process.
    const QByteArray anterior = qgetenv("QEV_HOME");
    qputenv("QEV_HOME", QFile::encodeName(carpeta));
    SetUp();
    QFile::remove(Salida(QStringLiteral("com1")));
    Escribe(ARCHIVO_DATAMAX, Archivo_claves(Datamax()));
    QString archivo = ARCHIVO_DATAMAX;
    const bool impreso = Imprime_etiqueta(QString(), QStringLiteral("C1"), QString(), 1, archivo);
    qputenv("QEV_HOME", anterior);
    EXPECT_TRUE(impreso);
    // The opening commands are enough to tell DPL from a TSPL job, which begins with SIZE.
    EXPECT_TRUE(Impreso(QStringLiteral("com1")).startsWith(INICIO));
}

// A destination that cannot be opened is told once, and the entry answers False.
TEST_F(Etiquetas, DestinoQueNoResponde)
{
    Claves lpt = Datamax();
    // GEN_LPT1 is still False here, yet the cases expect LPT1: a GEN_COM1 of False is enough to
    // choose the port.
    lpt.insert(QStringLiteral("GEN_COM1"), QStringLiteral("False"));
    struct Caso {
        QString clave, destino;
        QByteArray archivo;
    };
    const QList<Caso> casos = {
        {CLAVE_COM1, QStringLiteral("/no/existe/ttyS9"), Archivo_claves(Datamax())},
        {CLAVE_LPT1, QStringLiteral("/no/existe/lp0"), Archivo_claves(lpt)},
        {CLAVE_LPT1, QStringLiteral("archivo:/no/existe/etiquetas.prn"), Archivo_claves(lpt)},
    };
    for (const Caso& c : casos) {
        SetUp();
        Graba_config(SECCION_ETIQUETAS, c.clave, c.destino);
        Escribe(ARCHIVO_DATAMAX, c.archivo);
        QString archivo = ARCHIVO_DATAMAX;
        EXPECT_FALSE(Imprime_etiqueta(QString(), QStringLiteral("C1"), QStringLiteral("D"), 1, archivo))
            << c.destino.toStdString();
        const QStringList errores = guion().textos(TipoMensaje::Error);
        // first() needs a non-empty list, so a wrong count ends the test here.
        ASSERT_EQ(errores.size(), 1) << c.destino.toStdString();
        EXPECT_TRUE(errores.first().startsWith(QStringLiteral("No se pudo imprimir la etiqueta en ") + c.destino
                                               + QStringLiteral(": ")))
            << errores.first().toStdString();
        EXPECT_TRUE(errores.first().endsWith(QLatin1Char('.')));
        EXPECT_EQ(guion().mostrados.size(), 1);
    }
}

TEST_F(Etiquetas, LectorDeImpresion)
{
    // Split at the first "="; a line without one is skipped; a lone LF ends a line too.
    Escribe(ARCHIVO_DATAMAX, "DES_FONT=A=8\r\nsin igual\r\n\r\nGEN_PUNTOS=12\nCBAR_TPO=\r\nDEMO_CBAR=x");
    QHash<QString, QString> claves;
    ASSERT_TRUE(Lee_claves(Ruta_etiqueta(ARCHIVO_DATAMAX), claves));
    // The last line counts without a line end, and a key with nothing after its "=" is kept with
    // an empty value instead of being left out.
    EXPECT_EQ(claves, (QHash<QString, QString>{{"DES_FONT", "A=8"}, {"GEN_PUNTOS", "12"}, {"CBAR_TPO", ""}, {"DEMO_CBAR", "x"}}));
    // Windows-1252 both ways; what the code page lacks is "?".
    EXPECT_EQ(Bytes_1252(QStringLiteral("añ€中b")), QByteArray("a\xF1\x80?b"));
    EXPECT_EQ(Texto_1252("\xF1\x80\x81"), QStringLiteral("ñ€\u0081"));
}

} // namespace

} // namespace prueba_Impresion_etiqueta
