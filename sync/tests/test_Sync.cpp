// The synchroniser's start of day on the demo rows: the exchange files and their manifest, the
// central extraction, the till's load in one transaction and the sets it refuses, the transport by
// shared folder and by a real FTP server (plain and FTPS) on 127.0.0.1, the settings, and the
// program's command line and exit statuses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QProgressBar>
#include <QRegularExpression>
#include <QRadioButton>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "Ajustes_sync.h"
#include "Archivo_sync.h"
#include "BaseDatosPrueba.h"
#include "Conexion_sync.h"
#include "Configuracion_usuario.h"
#include "Ejecucion_sync.h"
#include "Manejo_FTP.h"
#include "Programa.h"
#include "PruebaRecorrido.h"
#include "RespuestasGuionadas.h"
#include "Servidor_FTP_prueba.h"
#include "parSYNC_CENTRAL.h"
#include "Tablas_inicio_dia.h"
#include "Version_programa.h"

namespace prueba_Sync {

inline void PrintTo(const QString& texto, std::ostream* salida)
{
    *salida << texto.toStdString();
}

namespace {

// The machine these tests run as: contexto puts it in maquina, and it goes into the names of the
// manifest and of the table files. The central queries it is compared with use company TLE and
// branch CEN, so a change of this name means changing those filters too.
const QString Caja = QStringLiteral("CAJA1-CENTRAL");

// Fixture shared by the tests. genera runs mode 1 into a folder, carga runs mode 2 from a folder,
// and genera_y_carga joins them; they go through contexto, which builds the run's settings, and
// corre, which runs them. Results are then compared through central and caja, which read the two
// databases directly rather than through the synchroniser.
class Sync : public PruebaRecorrido {
protected:
    Sync() : PruebaRecorrido(QStringLiteral("QEV_SYNC"), QStringLiteral("Sincronizador")) {}

    // Brings the till and the user's settings to a known state before a test. What a load records
    // at the till decides whether the next set is taken, repeated or refused, so a row left by an
    // earlier test would change the outcome of this one.
    void SetUp() override
    {
        PruebaRecorrido::SetUp();
        // A fatal assertion inside the base SetUp only returns from that function, so it has to be
        // asked for here; without this check the truncation below would run on a database that is
        // not ready.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(carpeta.isValid());
        // Sends the per-user data folder into the temporary directory. The default process folder
        // is derived from it, which AjustesOmisionYNadaSecretoGuardado checks, and runs with
        // default settings stay out of the real home.
        qputenv("XDG_DATA_HOME", QFile::encodeName(carpeta.path() + QStringLiteral("/datos")));
        // A machine name inherited from the environment would change the names of the files looked
        // for, so it is dropped; tests that need one give it to the child process alone.
        qunsetenv("QEV_NOMBRE_PC");
        Almacen_usuario(QStringLiteral("QEV_PV"))->clear();
        // PV_SINCRONIZACION holds the last set loaded and PV_PARAMETRO the branch the till belongs
        // to, and both can make a load be refused. PV_CLIENTE and PV_FACTURA_ENC hold rows that a
        // load keeps or corrects. CASCADE also empties the tables that reference these, such as
        // ones hanging from an invoice.
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(
            QStringLiteral("TRUNCATE PV_PARAMETRO, PV_SINCRONIZACION, PV_CLIENTE, PV_FACTURA_ENC CASCADE"),
            BaseDatosPrueba::instancia().punto_venta()));
    }

    // Builds a path inside the temporary directory with its closing slash, which is why callers
    // append file names with a plain plus. It does not create the folder: tests that write there
    // themselves call mkpath first.
    QString ruta(const QString& nombre) const { return carpeta.path() + QLatin1Char('/') + nombre + QLatin1Char('/'); }

    // Starts from the saved settings of the mode and overrides what a test depends on: database,
    // login, process folder and machine. Mode 1 works on the central database and the other modes
    // on the till's. The log is off, and the value is returned by copy, so a test may switch on
    // the copy folder, FTP or the log without touching what is stored.
    Contexto_sync contexto(int modo, const QString& proceso) const
    {
        Contexto_sync c;
        c.modo = modo;
        c.par = Lee_par(modo);
        c.par.dsn = modo == 1 ? QStringLiteral("QEV") : QStringLiteral("QEV_PV");
        c.par.usr_name = BaseDatosPrueba::instancia().administrador();
        c.par.path_ref = proceso;
        c.contrasena = BaseDatosPrueba::instancia().contrasenaAdministrador();
        c.bitacora = false;
        c.maquina = Caja;
        return c;
    }

    // Each call uses a new Corrida_sync, so failures do not pile up between runs. The list passed
    // in is replaced, not extended, and can be reused for the next run. Tests that need the
    // progress bar call Ejecuta_sync themselves, because the run object does not outlive this
    // method.
    Estado_sync corre(const Contexto_sync& c, QStringList* fallas = nullptr)
    {
        Corrida_sync corrida;
        const Estado_sync estado = Ejecuta_sync(c, corrida);
        if (fallas)
            *fallas = corrida.fallas();
        return estado;
    }

    static QString central(const QString& sql) { return Valor(sql); }
    // Reads one value of the till as superuser, so the check does not depend on the rights of the
    // login that made the load. An SQL comparison comes back as text, t or f, unless it is cast to
    // text, when it is true or false.
    static QString caja(const QString& sql)
    {
        return BaseDatosPrueba::instancia().valorSuperusuario(sql, BaseDatosPrueba::instancia().punto_venta());
    }
    // Returns whether the statement worked instead of asserting, so the caller wraps it in
    // ASSERT_TRUE and a failed preparation stops the test itself and not just this helper.
    static bool en_caja(const QString& sql)
    {
        return BaseDatosPrueba::instancia().superusuario(sql, BaseDatosPrueba::instancia().punto_venta());
    }

    // Mode 1 into `destino`; the machine's set must be there.
    void genera(const QString& destino)
    {
        QStringList fallas;
        const Estado_sync estado = corre(contexto(1, destino), &fallas);
        // Other machines of the demo may be refused; this one's set is whole.
        EXPECT_TRUE(estado == SYNC_HECHO || estado == SYNC_FALLA) << fallas.join(QLatin1Char('\n')).toStdString();
        for (const QString& f : fallas)
            EXPECT_FALSE(f.contains(Caja)) << f.toStdString();
        // An ASSERT in a helper leaves the helper alone: the calling test goes on with the failure
        // already recorded. Later errors in the same test may therefore be consequences of this
        // one, and it is the first to look at.
        ASSERT_TRUE(QFile::exists(destino + Nombre_manifiesto(Caja, QStringLiteral("INICIO_DIA"))));
    }

    // Mode 2 of the machine from `proceso`, no transport.
    Estado_sync carga(const QString& proceso, QStringList* fallas = nullptr)
    {
        return corre(contexto(2, proceso), fallas);
    }

    // Mode 1, then mode 2 of the machine, each set in a folder of its own.
    void genera_y_carga()
    {
        // The counter is raised before use, giving set1, set2 and so on. A folder of its own keeps
        // files of the previous extraction from being mistaken for files of the new one, which
        // matters because a file outside the set makes the till refuse it.
        const QString d = ruta(QStringLiteral("set") + QString::number(++sets));
        genera(d);
        QStringList fallas;
        ASSERT_EQ(carga(d, &fallas), SYNC_HECHO) << fallas.join(QLatin1Char('\n')).toStdString();
    }
    // googletest builds a new fixture object for each test, so the numbering starts again at 1
    // every time, inside a temporary directory that is also new.
    int sets = 0;

    // Deleted with its contents when the fixture is destroyed, so nothing a test writes under ruta
    // needs cleaning up. SetUp checks that it could be created before any path is built on it.
    QTemporaryDir carpeta;
};

// Clicks through the modes and checks which copy controls are open. The copy folder is a source in
// mode 2 and a destination in mode 3; in modes 4 and 1 it has no use, so it is closed and must
// also be left empty.
TEST_F(Sync, VentanaCamposDeCadaModo)
{
    parSYNC_CENTRAL ventana;
    auto* copia = ventana.findChild<QLineEdit*>(QStringLiteral("PATH_COPY"));
    auto* proceso = ventana.findChild<QLineEdit*>(QStringLiteral("PATH_REF"));
    struct Caso {
        int modo;
        QString etiqueta;
        bool copiaAbierta;
    };
    // The two modes that open the copy folder come before the two that close it, so the checks on
    // 4 and 1 see the controls actually being closed after having been open.
    const QList<Caso> casos{{2, QStringLiteral("Directorio para copia (ORIGEN) :"), true},
                            {3, QStringLiteral("Directorio para copia (DESTINO) :"), true},
                            {4, QStringLiteral("Directorio para copia  :"), false},
                            {1, QStringLiteral("Directorio para copia  :"), false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        ventana.findChild<QRadioButton*>(QStringLiteral("MODO_") + QString::number(c.modo))->click();
        EXPECT_EQ(ventana.findChild<QLabel*>(QStringLiteral("lblPATH_COPY"))->text(), c.etiqueta);
        EXPECT_EQ(copia->isEnabled(), c.copiaAbierta);
        EXPECT_EQ(ventana.findChild<QCheckBox*>(QStringLiteral("ACT_DIR"))->isEnabled(), c.copiaAbierta);
        if (!c.copiaAbierta)
            EXPECT_EQ(copia->text(), QString());
    }
    // A field edited and left unrun: choosing the mode again shows what its settings hold.
    Par_sync tres = Lee_par(3);
    // The saved folder ends in tres and the typed one in tecleado. Going from mode 3 to mode 2 and
    // back must show tres again: the typed text was neither run nor saved, so leaving the mode
    // drops it.
    tres.path_ref = ruta(QStringLiteral("tres"));
    Graba_par(3, tres);
    ventana.findChild<QRadioButton*>(QStringLiteral("MODO_3"))->click();
    proceso->setText(ruta(QStringLiteral("tecleado")));
    ventana.findChild<QRadioButton*>(QStringLiteral("MODO_2"))->click();
    ventana.findChild<QRadioButton*>(QStringLiteral("MODO_3"))->click();
    EXPECT_EQ(proceso->text(), ruta(QStringLiteral("tres")));
}

// The run log's lines without their date and time.
QStringList Lineas_bitacora(const QString& archivo)
{
    // Returns the log's text without its stamp. A log that cannot be opened gives an empty list
    // instead of a failure, which Faltan_en_orden then reports as its first expected line missing.
    QFile f(archivo);
    QStringList lineas;
    if (!f.open(QIODevice::ReadOnly))
        return lineas;
    // The first 20 bytes of a line are its date and time with the blank after them. They are cut
    // from the bytes before decoding, so an accented letter in the message cannot shift the cut,
    // and a line with nothing beyond the stamp is dropped.
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.size() > 20)
            lineas << QString::fromUtf8(l.mid(20)).trimmed();
    return lineas;
}

// Empty when the log holds lines beginning with each of `esperadas`, in that order; else what it holds.
std::string Faltan_en_orden(const QStringList& lineas, const QStringList& esperadas)
{
    // Index of the first line not yet used. It moves forward only, so lines in between are allowed
    // but order is enforced. With the lines A, B, C, expecting A then C passes, while expecting C
    // then A uses up all three lines on C and reports A as missing.
    qsizetype desde = 0;
    for (const QString& esperada : esperadas) {
        while (desde < lineas.size() && !lineas[desde].startsWith(esperada))
            ++desde;
        if (desde == lineas.size())
            return (QStringLiteral("falta: ") + esperada + QStringLiteral("\n") + lineas.join(QLatin1Char('\n'))).toStdString();
        // Steps past the line just matched, so that one log line cannot satisfy two expected
        // entries with the same beginning.
        ++desde;
    }
    return {};
}

// The bar's (value, maximum) as a run moves it.
struct Barra_grabada {
    // Hooks itself into the run before it starts. The callback keeps a pointer to this object, so
    // it must stay alive and in place while the run works; the tests declare it after the run and
    // in the same scope.
    explicit Barra_grabada(Corrida_sync& corrida)
    {
        corrida.alProgreso = [this](int valor, int maximo) { pasos << qMakePair(valor, maximo); };
    }
    QList<QPair<int, int>> pasos;
};

// --- Exchange files ------------------------------------------------------------------------------

// A till database that a newer version changed: the synchroniser does not touch it and says which
// version to install.
TEST_F(Sync, BaseDeUnaVersionMasNuevaRechazada)
{
    // Registers a change file stamped by a program version from 2030, which is what makes the
    // database look newer than the programs connecting to it.
    ASSERT_TRUE(en_caja(QStringLiteral(
        "INSERT INTO qev_version (archivo, version_programas) VALUES ('till/999_futuro.sql', '1.0.0+20301231235959.gabc1234')")));
    Conexion_sync c;
    const QString error = c.abre(QStringLiteral("QEV_PV"), BaseDatosPrueba::instancia().administrador(),
                                 BaseDatosPrueba::instancia().contrasenaAdministrador());
    // Removed before the result is checked: while this row is there every connection of the
    // synchroniser to the till is refused, so a failed expectation must not leave it behind for
    // the tests that follow.
    ASSERT_TRUE(en_caja(QStringLiteral("DELETE FROM qev_version WHERE archivo = 'till/999_futuro.sql'")));
    EXPECT_TRUE(error.startsWith(QStringLiteral("No se pudo conectar a la base de datos QEV_PV: La base de datos ")))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("(till/999_futuro.sql)"))) << error.toStdString();
    EXPECT_TRUE(error.endsWith(QStringLiteral("Instale los programas de la versión 1.0.0+20301231235959.gabc1234 o una posterior.")))
        << error.toStdString();
    // The same object opens once the row is gone, where an empty text means success. A refused
    // connection therefore leaves the object usable, and the row was the only reason for the
    // refusal.
    EXPECT_EQ(c.abre(QStringLiteral("QEV_PV"), BaseDatosPrueba::instancia().administrador(),
                     BaseDatosPrueba::instancia().contrasenaAdministrador()),
              QString());
}

// Writes a table to an exchange file, loads the file into a twin table and compares the two. The
// rows are chosen for what a comma-separated file can confuse: separators, quotes and line breaks
// inside a text, and an empty text against a null.
TEST_F(Sync, ArchivoTextosDificilesIdaYVuelta)
{
    // Tables of the test's own (the till's logins make no temporary tables).
    ASSERT_TRUE(en_caja(QStringLiteral(
        "CREATE TABLE origen (id integer, texto text, monto numeric(12,4), fecha timestamp(0)); CREATE TABLE destino (LIKE origen);"
        " GRANT ALL ON origen, destino TO %1").arg(BaseDatosPrueba::instancia().administrador())));
    Conexion_sync c;
    ASSERT_EQ(c.abre(QStringLiteral("QEV_PV"), BaseDatosPrueba::instancia().administrador(),
                     BaseDatosPrueba::instancia().contrasenaAdministrador()),
              QString());
    // One difficulty a row: 1 a comma, 2 double quotes and a small negative amount, 3 line breaks
    // of both kinds, 4 an empty text, 5 a null text, 6 an apostrophe, 7 a single blank, 8 a letter
    // outside ASCII followed by two commas.
    ASSERT_TRUE(c.ejecuta(QStringLiteral(
        "INSERT INTO origen VALUES (1, 'uno, dos', 12.5, '2011-03-05 14:07:09'), (2, 'dijo \"hola\"', -0.0001, NULL),"
        " (3, E'línea\\nnueva\\r\\n', NULL, NULL), (4, '', 0, NULL), (5, NULL, 1, NULL), (6, 'it''s', 3, NULL),"
        " (7, ' ', 4, NULL), (8, 'ñandú ,,', 5, NULL)")));
    const QString archivo = carpeta.path() + QStringLiteral("/X_ORIGEN.Qev");
    Archivo_set set;
    QString error;
    const QStringList columnas{QStringLiteral("ID"), QStringLiteral("TEXTO"), QStringLiteral("MONTO"), QStringLiteral("FECHA")};
    ASSERT_TRUE(Genera_Archivo(c, QStringLiteral("SELECT * FROM origen ORDER BY id"), archivo, columnas, set, &error)) << error.toStdString();
    // Rows are counted, not lines of the file: row 3 carries line breaks inside its text, so
    // counting lines would give more than 8. The manifest relies on this number.
    EXPECT_EQ(set.filas, 8);
    EXPECT_EQ(set.sha256, Resumen_archivo(archivo));
    QFile leido(archivo);
    ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
    const QByteArray texto = leido.readAll();
    EXPECT_TRUE(texto.startsWith("ID,TEXTO,MONTO,FECHA\n"));
    // The amount column has four decimals, so 12.5 is written 12.5000. The text is quoted because
    // it holds the separator; the date needs no quotes.
    EXPECT_TRUE(texto.contains("1,\"uno, dos\",12.5000,2011-03-05 14:07:09\n"));
    // The pair that tells empty from null: row 4 writes its empty text as two quotes, and row 5
    // writes nothing between the commas. The load depends on that difference to bring each back as
    // it was.
    EXPECT_TRUE(texto.contains("4,\"\",0.0000,\n"));
    EXPECT_TRUE(texto.contains("5,,1.0000,\n"));

    qint64 filas = 0;
    ASSERT_TRUE(Carga_Archivo(c, QStringLiteral("destino"), archivo, columnas, &filas, &error)) << error.toStdString();
    EXPECT_EQ(filas, 8);
    QList<QStringList> diferencias;
    // EXCEPT is taken both ways, because one direction alone would miss rows that exist only in
    // the other table. It treats two nulls as equal, which an ordinary comparison would not. It
    // also ignores repeated rows, and the count of 8 just above covers that.
    ASSERT_TRUE(c.consulta(QStringLiteral("SELECT count(*) FROM ((TABLE origen EXCEPT TABLE destino) UNION ALL"
                                          " (TABLE destino EXCEPT TABLE origen)) x"),
                           {}, diferencias));
    EXPECT_EQ(diferencias.value(0).value(0), QStringLiteral("0"));
    ASSERT_TRUE(c.consulta(QStringLiteral("SELECT texto IS NULL, texto = '' FROM destino WHERE id IN (4, 5) ORDER BY id"), {},
                           diferencias));
    // Row 4 is not null and equals the empty text: f, t. Row 5 is null, and comparing a null with
    // anything gives null, which the query hands back as an empty QString.
    EXPECT_EQ(diferencias, (QList<QStringList>{{QStringLiteral("f"), QStringLiteral("t")}, {QStringLiteral("t"), QString()}}));

    // Another column list is refused before a row is loaded.
    EXPECT_FALSE(Carga_Archivo(c, QStringLiteral("destino"), archivo,
                               {QStringLiteral("ID"), QStringLiteral("MONTO"), QStringLiteral("TEXTO"), QStringLiteral("FECHA")},
                               &filas, &error));
    // The four names are the same and just MONTO and TEXTO are exchanged, so the header is
    // compared by position and not as a set of names. Without that, amounts would be offered to
    // the text column.
    EXPECT_TRUE(error.startsWith(QStringLiteral("Las columnas del archivo X_ORIGEN.Qev"))) << error.toStdString();
}

// --- Start of day -------------------------------------------------------------------------------

TEST_F(Sync, InicioDiaCompletoPorCarpetaCompartida)
{
    // The closing underscore keeps the variable from hiding the fixture's method central, which is
    // called further down in the same test.
    const QString central_ = ruta(QStringLiteral("central"));
    genera(central_);
    // A type 'P' point of sale gets nothing.
    EXPECT_FALSE(QFile::exists(central_ + Nombre_manifiesto(QStringLiteral("PEDIDOS-CENTRAL"), QStringLiteral("INICIO_DIA"))));

    Contexto_sync c = contexto(2, ruta(QStringLiteral("caja")));
    // With a copy folder set, mode 2 first brings the machine's files from there into its process
    // folder and loads from that copy. This is the whole route of the shared folder, where carga
    // loads from the process folder directly.
    c.par.path_copy = central_;
    Corrida_sync corrida;
    ASSERT_EQ(Ejecuta_sync(c, corrida), SYNC_HECHO) << corrida.fallas().join(QLatin1Char('\n')).toStdString();
    // The 25 loads, the clean-up and the frame's last step fill the bar.
    EXPECT_EQ(corrida.progreso(), 27);
    EXPECT_EQ(corrida.maximoProgreso(), 27);

    // Only active products of the company travel, so the till's count is compared with the
    // centre's count of state A and not with the whole table.
    EXPECT_EQ(caja(QStringLiteral("SELECT count(*) FROM PV_PRODUCTO")),
              central(QStringLiteral("SELECT count(*) FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'TLE' AND ESTADO_PRODUCTO = 'A'")));
    EXPECT_EQ(caja(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PUNTO_VENTA) || rtrim(CODIGO_MONEDA) || MONTO_INICIAL::text, ','"
                                  " ORDER BY 1) FROM PV_PUNTO_VENTA_GAVETA")),
              central(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PUNTO_VENTA) || rtrim(CODIGO_MONEDA) || MONTO_INICIAL::text, ','"
                                     " ORDER BY 1) FROM GN_PUNTO_VENTA_GAVETA WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN'")));
    // The prices are those the invoices take.
    EXPECT_EQ(caja(QStringLiteral("SELECT count(*) FROM PV_LISTA_PRECIO")),
              central(QStringLiteral("SELECT count(*) FROM GN_PRECIO_VIGENTE_V WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN'"
                                     " AND PRECIO_VENTA IS NOT NULL")));
    // Takes the first price in sort order as a sample and joins its four codes and the amount with
    // a bar. The codes are trimmed because padding blanks would otherwise reach the call to
    // fa_precio.
    const QString precio = caja(QStringLiteral("SELECT rtrim(CODIGO_PRODUCTO) || '|' || rtrim(CODIGO_UM) || '|' || rtrim(CODIGO_MONEDA)"
                                               " || '|' || rtrim(CODIGO_NIVEL_PRECIO) || '|' || PRECIO_VENTA FROM PV_LISTA_PRECIO"
                                               " ORDER BY 1 LIMIT 1"));
    const QStringList p = precio.split(QLatin1Char('|'));
    ASSERT_EQ(p.size(), 5);
    // The price is compared inside the database, as numbers, so 9.99 and 9.9900 count as equal.
    // The function is asked for a quantity of 1.
    EXPECT_EQ(central(QStringLiteral("SELECT (fa_precio('TLE', 'CEN', '%1', '%2', '%3', '%4', 1)).precio = %5")
                          .arg(p[0], p[1], p[2], p[3], p[4])),
              QStringLiteral("t"));
    EXPECT_EQ(caja(QStringLiteral("SELECT count(*) FROM PV_SINCRONIZACION WHERE DIRECCION = 'INICIO_DIA'")), QStringLiteral("1"));
    // The shared folder still holds the central set; the till's folder the copy it loaded.
    EXPECT_TRUE(QFile::exists(c.par.path_ref + Nombre_archivo(Caja, QStringLiteral("PV_PRODUCTO"))));
}

// Rows written straight, without the triggers that would ask for the documents behind them.
const QString Sin_disparadores = QStringLiteral("SET session_replication_role = replica; ");

// Pins the first line of the files whose columns are most easily disturbed. The load compares this
// header with the columns it expects, so a column moved or renamed on one side alone would make
// tills refuse the set.
TEST_F(Sync, InicioDiaEncabezadosDeLosArchivos)
{
    const QString d = ruta(QStringLiteral("encabezados"));
    genera(d);
    const QList<QPair<QString, QByteArray>> casos{
        {QStringLiteral("PV_BODEGA"), "CODIGO_EMPRESA,CODIGO_BODEGA,DESCRIPCION_BODEGA,RESPONSABLE_BODEGA,CODIGO_BARRAS,Bodega_del_punto"},
        {QStringLiteral("PV_BODEGA_PRODUCTO"), "CODIGO_EMPRESA,CODIGO_BODEGA,CODIGO_PRODUCTO,Disponible_bp,Reserva_bp,Transito_bp"},
        {QStringLiteral("PV_CLIENTE"),
         "CODIGO_EMPRESA,NIT_CLIENTE,CODIGO_CLIENTE,NOMBRE_FACTURA,DIRECCION_FACTURA,TELEFONO_CLIENTE,EXENTO_IVA,IVA_EN_PRECIO,"
         "DESCUENTO_CLIENTE,CODIGO_MONEDA,CODIGO_NIVEL_PRECIO,PAGA_EN_CHEQUES,Actualizar_registro"},
        {QStringLiteral("PV_LISTA_PRECIO"), "CODIGO_EMPRESA,CODIGO_MONEDA,CODIGO_PRODUCTO,CODIGO_UM,CODIGO_NIVEL_PRECIO,Precio_venta"},
        {QStringLiteral("PV_PARAMETRO"),
         "CODIGO_EMPRESA,NOMBRE_EMPRESA,NIT_EMPRESA,CODIGO_SUCURSAL,NOMBRE_SUCURSAL,DIRECCION_SUCURSAL,TELEFONO_SUCURSAL,"
         "PORCENTAJE_IMPUESTO,Iva_en_precio,CODIGO_UTILIZA,CANT_BASE_DE_PRECIO,DEDUCE_PRECIO_UM,UNIDAD_MEDIDA_ST,MONEDA_BASE,"
         "MONEDA_DOLAR,PORCENTAJE_DEVOLUCION,DATOS_TC_OPCIONAL"},
        {QStringLiteral("PV_PRODUCTO"),
         "CODIGO_EMPRESA,CODIGO_PRODUCTO,Descripcion_Producto,CODIGO_BARRAS,COD_PRODUCTO_PROVEEDOR,EXENTO_IVA,DESCUENTO_PRODUCTO,"
         "Decimales_cantidad,Decimales_precio,TIPO_PRODUCTO"},
        {QStringLiteral("PV_UBICACION_PRODUCTO"),
         "CODIGO_EMPRESA,CODIGO_BODEGA,CODIGO_UBICA,CODIGO_PRODUCTO,Disponible_up,Reserva_up,Transito_up"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.first.toStdString());
        QFile f(d + Nombre_archivo(Caja, caso.first));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The comparison is exact, capitals and order included; trimmed takes off the line end
        // that readLine keeps.
        EXPECT_EQ(f.readLine().trimmed(), caso.second);
    }
}

// Changes central rows, runs a whole extraction and load, and looks at what the till ended up
// with, so it checks the combined result and not which of the two halves turns the blank into a
// null.
TEST_F(Sync, InicioDiaBlancosLleganComoNulos)
{
    // A single blank and an empty text in the columns the till cleans; a value is left as it is.
    struct Caso {
        const char* cambio;   // central, rows written straight
        const char* consulta; // till, after the load
        const char* esperado;
    };
    // The two products mirror each other. ARR001 has an empty bar code and a real supplier code,
    // FRI001 a real bar code and a blank supplier code, so each row shows one value cleaned and
    // one kept. bool_and is used for customer 4 because a customer can reach the till as several
    // rows, one for each tax number.
    const QList<Caso> casos{
        {"UPDATE IN_PRODUCTO SET CODIGO_BARRAS = '', COD_PRODUCTO_PROVEEDOR = 'PRV-1' WHERE CODIGO_PRODUCTO = 'ARR001'",
         "SELECT (CODIGO_BARRAS IS NULL)::text || ',' || COD_PRODUCTO_PROVEEDOR FROM PV_PRODUCTO WHERE CODIGO_PRODUCTO = 'ARR001'",
         "true,PRV-1"},
        {"UPDATE IN_PRODUCTO SET CODIGO_BARRAS = '7401', COD_PRODUCTO_PROVEEDOR = ' ' WHERE CODIGO_PRODUCTO = 'FRI001'",
         "SELECT CODIGO_BARRAS || ',' || (COD_PRODUCTO_PROVEEDOR IS NULL)::text FROM PV_PRODUCTO WHERE CODIGO_PRODUCTO = 'FRI001'",
         "7401,true"},
        {"UPDATE GN_CLIENTE SET CODIGO_NIVEL_PRECIO = ' ' WHERE CODIGO_CLIENTE = 4",
         "SELECT bool_and(CODIGO_NIVEL_PRECIO IS NULL)::text FROM PV_CLIENTE WHERE CODIGO_CLIENTE = 4", "true"},
    };
    QStringList cambios;
    // The company filter is appended as text, which works because each change already ends in a
    // WHERE clause; a new case without one would become invalid SQL.
    for (const Caso& c : casos)
        cambios << QString::fromUtf8(c.cambio) + QStringLiteral(" AND CODIGO_EMPRESA = 'TLE'");
    // Sent as a single text so that the setting at its start, which switches the triggers off for
    // the session, is in force for the updates behind it.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(Sin_disparadores + cambios.join(QStringLiteral("; "))));
    genera_y_carga();
    for (const Caso& c : casos)
        EXPECT_EQ(caja(QString::fromUtf8(c.consulta)), QString::fromUtf8(c.esperado)) << c.cambio;
}

// A till's set altered in one way: the till loads nothing and says why.
struct Alteracion {
    const char* nombre;
    // Receives a folder holding a fresh copy of today's set and spoils it in place. The folder is
    // rebuilt for every case, so an alteration may delete or overwrite whatever it likes there.
    std::function<void(const QString& carpeta)> altera;
    // Looked for as part of the failure text, so it holds just the words that tell this refusal
    // from the others.
    const char* mensaje;
    const char* lineaError = nullptr; // the database's error line the run log gets
};

void Cambia_byte(const QString& archivo, qint64 posicion)
{
    // Changes one byte and keeps the file's length, so that a check of sizes alone would not
    // notice. The position is set again before writing because reading the byte moved it forward.
    // The new byte is Z, or Y when it was already Z, so it differs in either case.
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(posicion);
    char c = 0;
    f.getChar(&c);
    f.seek(posicion);
    f.putChar(static_cast<char>(c == 'Z' ? 'Y' : 'Z'));
}

// Writes the manifest again with the files as they now are, as a forger would.
void Rehace_manifiesto(const QString& carpeta)
{
    Manifiesto m;
    QString error;
    const QString ruta = carpeta + Nombre_manifiesto(Caja, QStringLiteral("INICIO_DIA"));
    ASSERT_TRUE(Lee_manifiesto(ruta, m, &error)) << error.toStdString();
    // Refreshes digest and size from the files on disk but keeps the row count the manifest had. A
    // test that adds a row and needs to get past the count has to raise filas itself.
    for (Archivo_set& a : m.archivos)
        a.sha256 = Resumen_archivo(carpeta + Nombre_archivo(Caja, a.tabla), &a.bytes);
    ASSERT_TRUE(Escribe_manifiesto(ruta, m, &error)) << error.toStdString();
}

// Loads one set, then offers the till a series of spoiled copies of a newer one. After each
// refusal the till must still show the rows and the set identifier of the first load, so a partly
// done load would be caught as well as an accepted one.
TEST_F(Sync, InicioDiaConjuntosRechazadosDejanLaCajaComoEstaba)
{
    const QString ayer = ruta(QStringLiteral("ayer"));
    genera(ayer);
    ASSERT_EQ(carga(ayer), SYNC_HECHO);
    // Marks the loaded rows with a description the centre does not have. Any product loaded
    // afterwards would bring its own description back, which makes even a partial load visible in
    // a simple count.
    ASSERT_TRUE(en_caja(QStringLiteral("UPDATE PV_PRODUCTO SET DESCRIPCION_PRODUCTO = 'de ayer'")));
    const QString conjunto = caja(QStringLiteral("SELECT ID_CONJUNTO FROM PV_SINCRONIZACION"));
    const QString hoy = ruta(QStringLiteral("hoy"));
    genera(hoy);

    const QString producto = Nombre_archivo(Caja, QStringLiteral("PV_PRODUCTO"));
    const QList<Alteracion> casos{
        {"falta un archivo", [&](const QString& d) { QFile::remove(d + producto); }, "Falta el archivo"},
        {"un archivo de más",
         [&](const QString& d) { QFile::copy(d + producto, d + Nombre_archivo(Caja, QStringLiteral("PV_OTRA"))); },
         "no pertenece al conjunto"},
        {"truncado", [&](const QString& d) { QFile::resize(d + producto, QFileInfo(d + producto).size() / 2); },
         "no coincide con su resumen"},
        {"un byte cambiado", [&](const QString& d) { Cambia_byte(d + producto, 40); }, "no coincide con su resumen"},
        {"sin resumen", [&](const QString& d) { QFile::remove(d + Nombre_manifiesto(Caja, QStringLiteral("INICIO_DIA"))); },
         "No se encontró el inicio de día de CAJA1-CENTRAL"},
        {"resumen de otra máquina",
         [&](const QString& d) {
             // CAJA2's manifest is put under CAJA1's file name, so the machine can be told only
             // from what is inside. The file is removed first because QFile::copy does not
             // overwrite an existing one.
             const QString propio = d + Nombre_manifiesto(Caja, QStringLiteral("INICIO_DIA"));
             QFile::remove(propio);
             QFile::copy(d + Nombre_manifiesto(QStringLiteral("CAJA2-CENTRAL"), QStringLiteral("INICIO_DIA")), propio);
         },
         "es de la máquina CAJA2-CENTRAL"},
        // Loaded on an earlier day: the centre made no new set since.
        {"el mismo conjunto otro día",
         [&](const QString& d) {
             // Swaps the whole folder for the set already loaded. A set repeated on the day of its
             // load counts as done and is no failure, so the load's date is then moved back by a
             // day to reach the refusal wanted here.
             QDir(d).removeRecursively();
             QDir().mkpath(d);
             for (const QString& n : QDir(ayer).entryList(QDir::Files))
                 QFile::copy(ayer + n, d + n);
             ASSERT_TRUE(en_caja(QStringLiteral("UPDATE PV_SINCRONIZACION SET FECHA_CARGA = FECHA_CARGA - interval '1 day'"
                                                " WHERE DIRECCION = 'INICIO_DIA'")));
         },
         "y la central no ha generado uno nuevo"},
        {"filas de una empresa que no declara",
         [&](const QString& d) {
             // Adds a well-formed bank row of a company the manifest does not name. The row count
             // is raised and the digests are made again, so the earlier checks have nothing to
             // object to and the company itself is what stops the load.
             QFile f(d + Nombre_archivo(Caja, QStringLiteral("PV_BANCO")));
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write("OTRA,B1,Banco ajeno\n");
             f.close();
             Manifiesto m;
             QString error;
             const QString r = d + Nombre_manifiesto(Caja, QStringLiteral("INICIO_DIA"));
             ASSERT_TRUE(Lee_manifiesto(r, m, &error));
             for (Archivo_set& a : m.archivos)
                 if (a.tabla == QLatin1String("PV_BANCO"))
                     ++a.filas;
             ASSERT_TRUE(Escribe_manifiesto(r, m, &error));
             // Must come after the manifest with the new count has been written: it reads the
             // manifest back from disk, puts in the new digests and writes it again.
             Rehace_manifiesto(d);
         },
         "que no declara"},
        {"una fila que la tabla rechaza en la 20.ª tabla",
         [&](const QString& d) {
             // Puts a bad row right after the header, so it is row 1 of the data. Its second field
             // is too long for the column and PostgreSQL answers 22001, text too long. The failure
             // comes when 19 tables have already been loaded in the transaction, so it shows that
             // those are undone too.
             QFile f(d + Nombre_archivo(Caja, QStringLiteral("PV_VENDEDOR")));
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             QByteArray t = f.readAll();
             f.close();
             const int fin = t.indexOf('\n');
             t.insert(fin + 1, QByteArray(",SIN_EMPRESA,,\n"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(t);
             f.close();
             Rehace_manifiesto(d);
         },
         "No se pudo cargar PV_VENDEDOR (fila 1)", "ERROR - Código: 22001, Descripción: "},
    };
    const QString programa = ruta(QStringLiteral("programa"));
    ASSERT_TRUE(QDir().mkpath(programa));
    for (const Alteracion& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString d = ruta(QStringLiteral("caso"));
        // Starts each case from an untouched copy of today's set. Without this, one case's missing
        // or extra file would be what the next case is refused for.
        QDir(d).removeRecursively();
        QDir().mkpath(d);
        for (const QString& n : QDir(hoy).entryList(QDir::Files))
            QFile::copy(hoy + n, d + n);
        caso.altera(d);
        QStringList fallas;
        Contexto_sync c = contexto(2, d);
        // The log is turned on just for the case that has a database error line to look for; the
        // others check the failure list alone.
        c.bitacora = caso.lineaError != nullptr;
        // The log grows from run to run, so the old one is deleted to make sure the lines found
        // belong to this case.
        QFile::remove(programa + QStringLiteral("qev/QEV_SYNC.Bit"));
        const QByteArray estado_previo = qgetenv("XDG_STATE_HOME");
        qputenv("QEV_HOME", QFile::encodeName(programa));
        qputenv("XDG_STATE_HOME", QFile::encodeName(programa));
        EXPECT_EQ(corre(c, &fallas), SYNC_FALLA);
        // The environment is put back straight after the run and before the expectations, so a
        // fatal failure further down cannot leave other tests writing into this folder.
        qunsetenv("QEV_HOME");
        qputenv("XDG_STATE_HOME", estado_previo);
        // The database's own error comes first in the log and the message naming the table after
        // it, so whoever reads the log sees the cause ahead of its consequence.
        if (caso.lineaError)
            EXPECT_EQ(Faltan_en_orden(Lineas_bitacora(programa + QStringLiteral("qev/QEV_SYNC.Bit")),
                                      {QString::fromUtf8(caso.lineaError), QStringLiteral("No se pudo cargar PV_VENDEDOR")}),
                      std::string());
        EXPECT_TRUE(fallas.join(QLatin1Char('\n')).contains(QString::fromUtf8(caso.mensaje))) << fallas.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(caja(QStringLiteral("SELECT count(*) FROM PV_PRODUCTO WHERE DESCRIPCION_PRODUCTO <> 'de ayer'")), QStringLiteral("0"));
        // There is one row in PV_SINCRONIZACION and it still names yesterday's set: a refused set
        // must not be recorded, since that record is what later sets are compared with.
        EXPECT_EQ(caja(QStringLiteral("SELECT ID_CONJUNTO FROM PV_SINCRONIZACION")), conjunto);
    }

    // An older set after a newer one is refused; the newer one is loaded.
    ASSERT_EQ(carga(hoy), SYNC_HECHO);
    QStringList fallas;
    // The set that was fine at the beginning is now older than the one loaded, and going back
    // would return the till to old prices and stock.
    EXPECT_EQ(carga(ayer, &fallas), SYNC_FALLA);
    EXPECT_TRUE(fallas.join(QLatin1Char('\n')).contains(QStringLiteral("es anterior al último cargado"))) << fallas.join(QLatin1Char('\n')).toStdString();

    // A till of another branch does not take this one's set.
    const QString manana = ruta(QStringLiteral("manana"));
    // A newly generated set is used so that neither its age nor a repetition can be the reason for
    // the refusal; the branch is what remains.
    genera(manana);
    ASSERT_TRUE(en_caja(QStringLiteral("UPDATE PV_PARAMETRO SET CODIGO_SUCURSAL = 'NOR'")));
    EXPECT_EQ(carga(manana, &fallas), SYNC_FALLA);
    EXPECT_TRUE(fallas.join(QLatin1Char('\n')).contains(QStringLiteral("que no es de esta caja"))) << fallas.join(QLatin1Char('\n')).toStdString();
}

// The start of day run again the same day (by hand, or cron's line run twice) finds the set it
// loaded: a line in the log and on the console, nothing loaded again, and status 0, which cron
// does not mail as a failure. The log is its user's only.
TEST_F(Sync, InicioDiaRepetidoElMismoDiaNoEsFalla)
{
    const QString d = ruta(QStringLiteral("set"));
    genera(d);
    ASSERT_EQ(carga(d), SYNC_HECHO);
    // A mark that a second load would erase. The status alone would not do, because a repeated run
    // and a full load both end in SYNC_HECHO.
    ASSERT_TRUE(en_caja(QStringLiteral("UPDATE PV_PRODUCTO SET DESCRIPCION_PRODUCTO = 'vendido hoy'")));
    const QString conjunto = caja(QStringLiteral("SELECT ID_CONJUNTO FROM PV_SINCRONIZACION WHERE DIRECCION = 'INICIO_DIA'"));

    const QString estado = ruta(QStringLiteral("estado"));
    const QByteArray estado_previo = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", QFile::encodeName(estado));
    Contexto_sync c = contexto(2, d);
    c.bitacora = true;
    QStringList fallas;
    EXPECT_EQ(corre(c, &fallas), SYNC_HECHO) << fallas.join(QLatin1Char('\n')).toStdString();
    qputenv("XDG_STATE_HOME", estado_previo);
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join(QLatin1Char('\n')).toStdString();
    const QString bitacora = estado + QStringLiteral("qev/QEV_SYNC.Bit");
    EXPECT_EQ(Faltan_en_orden(Lineas_bitacora(bitacora),
                              {QStringLiteral("El inicio de día ") + conjunto + QStringLiteral(" ya fue cargado el "),
                               QStringLiteral("Finalización de carga inicio de día")}),
              std::string());
    // Said once, not once for each table or file of the set.
    EXPECT_TRUE(Lineas_bitacora(bitacora).filter(QStringLiteral("no hay uno nuevo que cargar")).size() == 1);
    // Takes away the owner's read and write bits and requires that nothing is left. Both the User
    // and the Owner bits are listed because Qt reports the two for the same file.
    EXPECT_EQ(QFileInfo(bitacora).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
              QFile::Permissions());
    EXPECT_EQ(QFileInfo(estado + QStringLiteral("qev")).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
              QFile::Permissions());
    // Nothing loaded again.
    EXPECT_EQ(caja(QStringLiteral("SELECT count(*) FROM PV_PRODUCTO WHERE DESCRIPCION_PRODUCTO <> 'vendido hoy'")), QStringLiteral("0"));
    EXPECT_EQ(caja(QStringLiteral("SELECT ID_CONJUNTO FROM PV_SINCRONIZACION WHERE DIRECCION = 'INICIO_DIA'")), conjunto);
}

// Customers entered or changed at the till and not yet sent must survive the load that refills the
// table. One is unknown to the centre, and the other exists there too, so it has to win over the
// central row and not be doubled by it.
TEST_F(Sync, InicioDiaConservaClientesSinEnviar)
{
    const QString d = ruta(QStringLiteral("set"));
    genera(d);
    const QString nit = central(QStringLiteral("SELECT NIT_CLIENTE FROM GN_CLIENTE_NIT WHERE CODIGO_EMPRESA = 'TLE' ORDER BY 1 LIMIT 1"));
    const QString codigo = central(QStringLiteral("SELECT CODIGO_CLIENTE FROM GN_CLIENTE_NIT WHERE CODIGO_EMPRESA = 'TLE' AND NIT_CLIENTE = '%1'").arg(nit));
    // ACTUALIZAR_REGISTRO at 1 is the mark of a row still to be sent. The rows go in after the set
    // was generated and before it is loaded, so the set cannot contain them.
    ASSERT_TRUE(en_caja(QStringLiteral(
        "INSERT INTO PV_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, ACTUALIZAR_REGISTRO) VALUES"
        " ('TLE', 'NUEVO-1', 0, 'Cliente de la caja', 1), ('TLE', '%1', %2, 'Cambiado en la caja', 1)").arg(nit, codigo)));
    ASSERT_EQ(carga(d), SYNC_HECHO);
    EXPECT_EQ(caja(QStringLiteral("SELECT NOMBRE_FACTURA FROM PV_CLIENTE WHERE NIT_CLIENTE = 'NUEVO-1'")), QStringLiteral("Cliente de la caja"));
    // The name and the mark are joined without a separator, hence the 1 at the end of the expected
    // text. string_agg would show a second name after a comma if the central row had been added
    // beside the till's.
    EXPECT_EQ(caja(QStringLiteral("SELECT string_agg(NOMBRE_FACTURA || ACTUALIZAR_REGISTRO, ',') FROM PV_CLIENTE"
                                  " WHERE NIT_CLIENTE = '%1' AND CODIGO_CLIENTE = %2").arg(nit, codigo)),
              QStringLiteral("Cambiado en la caja1"));
}

// Checks which tables lose their rows when a product or a warehouse is made inactive, and also
// which ones keep them. Dropping rows from one more table would therefore fail as much as
// forgetting one.
TEST_F(Sync, InicioDiaBodegaYProductoInactivos)
{
    // The product also owns an association and has a sub-code, so that every table it leaves shows it.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(Sin_disparadores + QStringLiteral(
        "INSERT INTO IN_PRODUCTO_ASOCIADO (CODIGO_EMPRESA, CODIGO_PRODUCTO, PRODUCTO_ASOCIADO, CODIGO_UM, CANTIDAD_ASOCIADA)"
        " VALUES ('TLE', 'ARR001', 'FRI001', 'UNI', 1), ('TLE', 'FRI001', 'ARR001', 'UNI', 1);"
        "INSERT INTO IN_PRODUCTO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_PRODUCTO, SUBCODIGO_PRODUCTO) VALUES ('TLE', 'ARR001', 'ROJO')")));
    struct Caso {
        const char* nombre;
        const char* cambio;
        QStringList seVan;  // till queries that count rows gone after the change
        QStringList quedan; // and rows still sent
    };
    const QString arroz = QStringLiteral(" WHERE CODIGO_PRODUCTO = 'ARR001'");
    const QString bodega = QStringLiteral(" WHERE CODIGO_BODEGA = 'B01'");
    // The changes add up: in the second case ARR001 is already inactive, which is why FRI001
    // stands for the product that stays. An inactive product leaves its own tables but is still
    // sent in the location stock, in the price list and as the associate of another product.
    const QList<Caso> casos{
        {"producto inactivo", "UPDATE IN_PRODUCTO SET ESTADO_PRODUCTO = 'I' WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_PRODUCTO = 'ARR001'",
         {QStringLiteral("PV_PRODUCTO") + arroz, QStringLiteral("PV_PRODUCTO_UM") + arroz,
          QStringLiteral("PV_PRODUCTO_SUBCODIGO") + arroz, QStringLiteral("PV_PRODUCTO_ASOCIADO") + arroz,
          QStringLiteral("PV_BODEGA_PRODUCTO") + arroz},
         {QStringLiteral("PV_UBICACION_PRODUCTO") + arroz, QStringLiteral("PV_LISTA_PRECIO") + arroz,
          QStringLiteral("PV_PRODUCTO_ASOCIADO WHERE PRODUCTO_ASOCIADO = 'ARR001'")}},
        {"bodega inactiva", "UPDATE IN_BODEGA SET ESTADO_BODEGA = 'I' WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_BODEGA = 'B01'",
         {QStringLiteral("PV_BODEGA") + bodega, QStringLiteral("PV_UBICACION") + bodega,
          QStringLiteral("PV_BODEGA_PRODUCTO") + bodega, QStringLiteral("PV_UBICACION_PRODUCTO") + bodega},
         {QStringLiteral("PV_BODEGA WHERE CODIGO_BODEGA = 'B02'"), QStringLiteral("PV_PRODUCTO WHERE CODIGO_PRODUCTO = 'FRI001'")}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        genera_y_carga();
        // Each query must find rows before the change; otherwise the zero expected afterwards
        // would prove nothing.
        for (const QString& q : caso.seVan + caso.quedan)
            EXPECT_NE(caja(QStringLiteral("SELECT count(*) FROM ") + q), QStringLiteral("0")) << "antes: " << q.toStdString();
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(Sin_disparadores + QString::fromUtf8(caso.cambio)));
        genera_y_carga();
        for (const QString& q : caso.seVan)
            EXPECT_EQ(caja(QStringLiteral("SELECT count(*) FROM ") + q), QStringLiteral("0")) << q.toStdString();
        for (const QString& q : caso.quedan)
            EXPECT_NE(caja(QStringLiteral("SELECT count(*) FROM ") + q), QStringLiteral("0")) << q.toStdString();
    }
}

// An invoice saved with customer code 0 gets its customer from the tax number when the load brings
// the customers in. That is done only when the number leads to exactly one customer and the
// invoice has no code yet.
TEST_F(Sync, InicioDiaFacturasDeClienteCeroTomanElCodigoDeSuNit)
{
    // Customer 4 has two tax numbers; 2847561-3 also names customer 5.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
        "INSERT INTO GN_CLIENTE_NIT (CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA)"
        " VALUES ('TLE', 5, '2847561-3', 'Municipalidad, segundo NIT', 'Mixco')")));
    struct Caso {
        int secuencia;
        const char* nit;
        int codigo;
        int queda;
    };
    const QList<Caso> casos{
        {1, "1093357-K", 0, 4}, // the first tax number of a customer of two
        {2, "8812004-5", 0, 4}, // its second one
        {3, "2847561-3", 0, 0}, // a tax number of two customers: left alone
        {4, "6723419-0", 6, 6}, // an invoice with a code keeps it
        {5, "NO-EXISTE", 0, 0}, // no customer
    };
    QStringList filas;
    // Every invoice is in state F and differs from the others just in sequence, tax number and
    // code, so the expected code depends on those alone.
    for (const Caso& c : casos)
        filas << QStringLiteral("('TLE', 'CEN', %1, current_date, 'F', '%2', %3, 'V01', 'GTQ')")
                     .arg(c.secuencia)
                     .arg(QString::fromUtf8(c.nit))
                     .arg(c.codigo);
    ASSERT_TRUE(en_caja(Sin_disparadores + QStringLiteral(
        "INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, FECHA_FACTURA, ESTADO_FACTURA,"
        " NIT_CLIENTE, CODIGO_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA) VALUES ") + filas.join(QStringLiteral(", "))));
    genera_y_carga();
    // Customer 4 reaches the till as two rows, one for each tax number, which is what lets
    // invoices 1 and 2 both find code 4.
    EXPECT_EQ(caja(QStringLiteral("SELECT string_agg(NIT_CLIENTE, ',' ORDER BY NIT_CLIENTE) FROM PV_CLIENTE WHERE CODIGO_CLIENTE = 4")),
              QStringLiteral("1093357-K,8812004-5"));
    for (const Caso& c : casos)
        EXPECT_EQ(caja(QStringLiteral("SELECT CODIGO_CLIENTE FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(c.secuencia)),
                  QString::number(c.queda))
            << c.nit;
}

// The load replaces the till's stock with the centre's, which knows nothing of sales still pending
// at the till. Their reservations therefore have to be taken from the fresh figures again, or the
// same goods could be promised twice.
TEST_F(Sync, InicioDiaReservasPendientesSeAplicanOtraVez)
{
    // A pending sale reserving in a location and in a warehouse alone; an invoiced sale's reservation
    // is already in the central stock it left.
    ASSERT_TRUE(en_caja(Sin_disparadores + QStringLiteral(
        "INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, FECHA_FACTURA, ESTADO_FACTURA,"
        " NIT_CLIENTE, CODIGO_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA)"
        " VALUES ('TLE', 'CEN', 1, current_date, 'P', 'C/F', 1, 'V01', 'GTQ'), ('TLE', 'CEN', 2, current_date, 'F', 'C/F', 1, 'V01', 'GTQ');"
        "INSERT INTO PV_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,"
        " CODIGO_PRODUCTO, CODIGO_UM, UM_SOLICITADA, RESERVA_UM, RESERVA_ST)"
        " VALUES ('TLE', 'CEN', 1, 'B01', 'A-01', 'ARR001', 'UNI', 'UNI', 3, 3), ('TLE', 'CEN', 1, 'B01', '', 'FRI001', 'UNI', 'UNI', 2, 2),"
        " ('TLE', 'CEN', 2, 'B01', 'A-01', 'FRI001', 'UNI', 'UNI', 5, 5)")));
    genera_y_carga();
    struct Caso {
        const char* tabla;
        const char* donde;
        const char* central;
        int reservado;
    };
    // ARR001 reserves 3 in a location, and so 3 in its warehouse. FRI001 reserves 2 with a blank
    // location, so the warehouse changes and location A-01 does not. The 5 of the invoiced sale
    // appear nowhere, because that sale is no longer pending.
    const QList<Caso> casos{
        {"PV_BODEGA_PRODUCTO", "CODIGO_PRODUCTO = 'ARR001'", "IN_BODEGA_PRODUCTO", 3},
        {"PV_UBICACION_PRODUCTO", "CODIGO_UBICA = 'A-01' AND CODIGO_PRODUCTO = 'ARR001'", "IN_UBICACION_PRODUCTO", 3},
        {"PV_BODEGA_PRODUCTO", "CODIGO_PRODUCTO = 'FRI001'", "IN_BODEGA_PRODUCTO", 2},
        {"PV_UBICACION_PRODUCTO", "CODIGO_UBICA = 'A-01' AND CODIGO_PRODUCTO = 'FRI001'", "IN_UBICACION_PRODUCTO", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tabla) + " " + c.donde);
        const bool bodega = QByteArray(c.tabla) == "PV_BODEGA_PRODUCTO";
        const QString columnas = bodega ? QStringLiteral("DISPONIBLE_BP || ',' || RESERVA_BP") : QStringLiteral("DISPONIBLE_UP || ',' || RESERVA_UP");
        // Gives the centre's available and reserved amounts, in that order. Reading them after the
        // load is sound, since loading a till does not write to the central database.
        const QStringList antes = central(QStringLiteral("SELECT %1 FROM %2 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_BODEGA = 'B01' AND %3")
                                              .arg(columnas, QString::fromLatin1(c.central), QString::fromLatin1(c.donde)))
                                      .split(QLatin1Char(','));
        ASSERT_EQ(antes.size(), 2);
        // The reserved quantity leaves the available stock and joins the reserved one. If the
        // centre had 50 available and 4 reserved, a pending sale of 3 must leave the till with 47
        // and 7. With 0 the two rows must simply be equal.
        EXPECT_EQ(caja(QStringLiteral("SELECT %1 = %2 - %4 AND %3 = %5 + %4 FROM %6 WHERE CODIGO_BODEGA = 'B01' AND %7")
                           .arg(bodega ? QStringLiteral("DISPONIBLE_BP") : QStringLiteral("DISPONIBLE_UP"))
                           .arg(antes[0])
                           .arg(bodega ? QStringLiteral("RESERVA_BP") : QStringLiteral("RESERVA_UP"))
                           .arg(c.reservado)
                           .arg(antes[1], QString::fromLatin1(c.tabla), QString::fromLatin1(c.donde))),
                  QStringLiteral("t"));
    }
}

// The set is made ahead of the day it serves, so a list starting tomorrow already counts as the
// one in force. The test walks through a list of values, a list of margins and finally no list at
// all.
TEST_F(Sync, InicioDiaListaQueEmpiezaDentroDeUnDia)
{
    // Tomorrow's list is already the one in force; the one of the day after is not yet.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
        "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO, VALOR_O_MARGEN,"
        " ESTADO_LISTA) VALUES ('TLE', 'MAN', 'Desde mañana', current_date + 1, 'N', 'V', 'A'),"
        " ('TLE', 'PAS', 'Desde pasado mañana', current_date + 2, 'S', 'V', 'A');"
        "INSERT INTO GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL) VALUES ('TLE', 'MAN', 'CEN'), ('TLE', 'PAS', 'CEN');"
        "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_NIVEL_PRECIO,"
        " PRECIO_VENTA) VALUES ('TLE', 'MAN', 'GTQ', 'ARR001', 'UNI', 'PUB', 9.99), ('TLE', 'PAS', 'GTQ', 'ARR001', 'UNI', 'PUB', 1.11)")));
    genera_y_carga();
    // List MAN has a single line, so the till must hold that one price and nothing of the earlier
    // list: the list in force replaces the older one and is not merged with it. 1.11 would mean
    // that the list of the day after had been taken.
    EXPECT_EQ(caja(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO) || ' ' || PRECIO_VENTA, ',') FROM PV_LISTA_PRECIO")),
              QStringLiteral("ARR001 9.9900"));
    // The tax flag follows the chosen list: MAN says N and PAS says S, so this is a second proof
    // of which one was used.
    EXPECT_EQ(caja(QStringLiteral("SELECT IVA_EN_PRECIO FROM PV_PARAMETRO")), QStringLiteral("N"));

    // A list of margins from tomorrow: the till's prices are those the invoices take from the cost.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
        "UPDATE GN_LISTA_PRECIO_ENC SET ESTADO_LISTA = 'I' WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_LISTA = 'MAN';"
        "UPDATE GN_LISTA_PRECIO_ENC SET ESTADO_LISTA = 'A', FECHA_INI = current_date + 1"
        " WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_LISTA = 'MAR'")));
    genera_y_carga();
    // One product at two price levels, PUB and MAY. A margin list stores no price of its own, so
    // both are compared below with what fa_precio works out.
    EXPECT_EQ(caja(QStringLiteral("SELECT count(*) FROM PV_LISTA_PRECIO")), QStringLiteral("2"));
    for (const QString& nivel : {QStringLiteral("PUB"), QStringLiteral("MAY")}) {
        const QString precio = caja(QStringLiteral("SELECT PRECIO_VENTA FROM PV_LISTA_PRECIO WHERE CODIGO_NIVEL_PRECIO = '%1'").arg(nivel));
        EXPECT_EQ(central(QStringLiteral("SELECT (fa_precio('TLE', 'CEN', 'ARR001', 'UNI', 'GTQ', '%1', 1)).precio = %2").arg(nivel, precio)),
                  QStringLiteral("t"))
            << nivel.toStdString() << " " << precio.toStdString();
    }

    // Only the list of the day after tomorrow active: no list in force, the branch's tills get no set
    // and say why.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(
        QStringLiteral("UPDATE GN_LISTA_PRECIO_ENC SET ESTADO_LISTA = 'I' WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_LISTA <> 'PAS'")));
    const QString d = ruta(QStringLiteral("sin_lista"));
    QStringList fallas;
    EXPECT_EQ(corre(contexto(1, d), &fallas), SYNC_FALLA);
    // The whole message is compared as one entry of the list, with the branch, the company and the
    // machine named. Other machines of the same branch may add entries of their own.
    EXPECT_TRUE(fallas.contains(QStringLiteral("Se detectó que la sucursal CEN de la empresa TLE no tiene lista de precios vigente;"
                                               " no se generó el inicio de día de ") + Caja))
        << fallas.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFile::exists(d + Nombre_manifiesto(Caja, QStringLiteral("INICIO_DIA"))));
}

// With no active point of sale there is nothing to generate, which is reported as a problem of
// set-up, SYNC_PARAMETROS, and not as a failed transfer.
TEST_F(Sync, InicioDiaSinPuntoDeVenta)
{
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral("UPDATE GN_PUNTO_VENTA SET ESTADO_PUNTO_VENTA = 'I'")));
    const QString mensaje = QStringLiteral("Se detectó que no ha definido ningún punto de venta, por favor definalo(s) en cada sucursal.");
    const QString programa = ruta(QStringLiteral("programa"));
    ASSERT_TRUE(QDir().mkpath(programa));
    const QByteArray estado_previo = qgetenv("XDG_STATE_HOME");
    qputenv("QEV_HOME", QFile::encodeName(programa));
    qputenv("XDG_STATE_HOME", QFile::encodeName(programa));
    // The transport still runs and says so in the log; with nothing written nothing is sent, not
    // even a login tried (no server listens there).
    Contexto_sync c = contexto(1, ruta(QStringLiteral("nada")));
    // Points FTP at port 1, where nobody answers. If the run tried to connect, a connection error
    // would join the failure list.
    Con_FTP(c, QStringLiteral("1"));
    c.bitacora = true;
    QStringList fallas;
    EXPECT_EQ(corre(c, &fallas), SYNC_PARAMETROS);
    qunsetenv("QEV_HOME");
    qputenv("XDG_STATE_HOME", estado_previo);
    // Exactly one failure, the message itself, which also shows that no FTP error was added after
    // it.
    EXPECT_EQ(fallas, QStringList{mensaje});
    const QStringList lineas = Lineas_bitacora(programa + QStringLiteral("qev/QEV_SYNC.Bit"));
    EXPECT_EQ(Faltan_en_orden(lineas, {mensaje, QStringLiteral("Evalua si debe marcar el Dial-Up: 0"),
                                       QStringLiteral("Evalua si hay directorio de copia:"),
                                       QStringLiteral("Evalua si hay copia FTP: 1"),
                                       QStringLiteral("Finalización de generación de inicio de día")}),
              std::string());
    EXPECT_FALSE(lineas.join(QLatin1Char('\n')).contains(QStringLiteral("Abrimos Internet")));
}

// Records the bar's movements and cuts them into runs, each beginning at 0. The number of branches
// and machines in the demo is not fixed here; it only asks that each run is complete and that
// there are at least two.
TEST_F(Sync, InicioDiaBarraLlenaPorSucursalYPorMaquina)
{
    Corrida_sync corrida;
    Barra_grabada barra(corrida);
    const Estado_sync estado = Ejecuta_sync(contexto(1, ruta(QStringLiteral("barra"))), corrida);
    ASSERT_TRUE(estado == SYNC_HECHO || estado == SYNC_FALLA) << corrida.fallas().join(QLatin1Char('\n')).toStdString();
    // Every branch extracted and every machine written runs the bar from 0 to 26 by single steps.
    QList<QList<int>> tramos;
    for (const auto& p : barra.pasos) {
        EXPECT_EQ(p.second, 26);
        // A value of 0 opens a new stretch. A bar reset twice before moving, 0, 0, 1, up to 26,
        // gives a stretch with a single 0 and then a complete one.
        if (p.first == 0 || tramos.isEmpty())
            tramos << QList<int>{};
        tramos.last() << p.first;
    }
    QList<int> lleno;
    for (int i = 0; i <= 26; ++i)
        lleno << i;
    int llenos = 0;
    // Stretches of one value are resets without work behind them, so they are neither compared nor
    // counted.
    for (const QList<int>& t : tramos)
        if (t.size() > 1) {
            EXPECT_EQ(t, lleno);
            ++llenos;
        }
    // At least the machine's branch and the machine itself.
    EXPECT_GE(llenos, 2);
}

TEST_F(Sync, InicioDiaEmpresaSinParametrosNoGeneraSusMaquinas)
{
    // Takes the invoicing parameters from the whole company. The run goes on for other companies
    // and ends in SYNC_FALLA, and the machine must be left without a manifest, so that a till
    // cannot mistake a partial set for a whole one.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral("DELETE FROM FA_PARAMETRO WHERE CODIGO_EMPRESA = 'TLE'")));
    QStringList fallas;
    const QString d = ruta(QStringLiteral("sin"));
    EXPECT_EQ(corre(contexto(1, d), &fallas), SYNC_FALLA);
    EXPECT_TRUE(fallas.contains(QStringLiteral(
        "Se detectó que la empresa TLE no tiene parámetros de facturación; no se generó el inicio de día de CAJA1-CENTRAL")))
        << fallas.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFile::exists(d + Nombre_manifiesto(Caja, QStringLiteral("INICIO_DIA"))));
}

// --- FTP ----------------------------------------------------------------------------------------

bool Openssl(const QStringList& argumentos, const QString& carpeta)
{
    QProcess p;
    p.setWorkingDirectory(carpeta);
    p.start(QStringLiteral("openssl"), argumentos);
    // False when the program is missing, takes more than a minute or ends with an error. It runs
    // inside the given folder, so the callers can use bare file names for keys and certificates.
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

// Follows one set through a real server: the centre sends it, a till fails on a wrong directory,
// then loads it with a login from the netrc file, and at last both modes meet a stopped server.
// The steps depend on each other, since the till's runs use what mode 1 uploaded.
TEST_F(Sync, FTPCompletoYServidorCaido)
{
    // The server's directories do not exist yet: mode 1 makes them.
    const QString raiz = ruta(QStringLiteral("ftp"));
    ASSERT_TRUE(QDir().mkpath(raiz));
    ServidorFTP servidor(raiz);
    // An empty port means the server did not start; its error output is then the useful part of
    // the message.
    ASSERT_FALSE(servidor.puerto.isEmpty()) << servidor.proceso.readAllStandardError().toStdString();

    Contexto_sync uno = contexto(1, ruta(QStringLiteral("central")));
    Con_FTP(uno, servidor.puerto);
    QStringList fallas;
    {
        Corrida_sync corrida;
        Barra_grabada barra(corrida);
        // SYNC_SIN_BASE is the one status ruled out here: other machines of the demo may be
        // refused, which gives SYNC_FALLA while this machine's set is still sent. The files on the
        // server are checked afterwards.
        EXPECT_NE(Ejecuta_sync(uno, corrida), SYNC_SIN_BASE) << corrida.fallas().join(QLatin1Char('\n')).toStdString();
        fallas = corrida.fallas();
        // The server's bar: whole at the start, 1 once in the directory, a step a file cycling from
        // 15 back to 1, whole again at the end.
        const auto& p = barra.pasos;
        qsizetype k = 0;
        // Looks for the place where the extraction's bar ends and the server's begins: 0, 26 and 1
        // in a row. The extraction itself rises in single steps, so it does not produce that
        // pattern.
        while (k + 2 < p.size() && !(p[k] == qMakePair(0, 26) && p[k + 1] == qMakePair(26, 26) && p[k + 2] == qMakePair(1, 26)))
            ++k;
        ASSERT_LT(k + 2, p.size());
        // Starts after that opening 1 and stops before the closing 26. Each value must follow from
        // the previous one: 2 after 1, 15 after 14 and 1 after 15. At least 26 such steps are
        // needed, one for each file sent.
        for (qsizetype j = k + 3; j + 1 < p.size(); ++j)
            EXPECT_EQ(p[j], qMakePair(p[j - 1].first == 15 ? 1 : p[j - 1].first + 1, 26)) << j;
        // A set is 25 files and its manifest.
        EXPECT_GE(p.size() - 1 - (k + 3), 26);
        EXPECT_EQ(p.last(), qMakePair(26, 26));
    }
    EXPECT_TRUE(QFile::exists(raiz + QStringLiteral("sync/dia/") + Nombre_manifiesto(Caja, QStringLiteral("INICIO_DIA"))))
        << fallas.join(QLatin1Char('\n')).toStdString();
    // Files travel under a temporary name ending in .parcial. None may be left at the end, which
    // shows that each upload was renamed once complete.
    EXPECT_TRUE(QDir(raiz + QStringLiteral("sync/dia")).entryList({QStringLiteral("*.parcial")}, QDir::Files).isEmpty());

    // A till makes no directory: one that is not there is a failure.
    Contexto_sync dos = contexto(2, ruta(QStringLiteral("caja")));
    // The log says how far it got: the login, then each directory in turn.
    const QString programa = ruta(QStringLiteral("programa"));
    ASSERT_TRUE(QDir().mkpath(programa));
    const QByteArray estado_previo = qgetenv("XDG_STATE_HOME");
    qputenv("QEV_HOME", QFile::encodeName(programa));
    qputenv("XDG_STATE_HOME", QFile::encodeName(programa));
    Con_FTP(dos, servidor.puerto);
    // Each directory name is closed by a comma, the last one too. The first exists and the second
    // does not, so the log must show one change that worked and one that did not.
    dos.par.subdir_ftp = QStringLiteral("sync,otro,");
    dos.bitacora = true;
    EXPECT_EQ(corre(dos, &fallas), SYNC_FALLA);
    // The error names the session and, once logged in, the same session as connected.
    const QRegularExpressionMatch sesion
        = QRegularExpression(QStringLiteral(" CONEXION: ([1-9][0-9]*)   CONECTADOS: ([0-9]+)$")).match(fallas.value(0));
    // The two numbers are the session that failed and the session that is connected. They agree
    // because the login had succeeded and only the change of directory was refused.
    EXPECT_TRUE(sesion.hasMatch() && sesion.captured(1) == sesion.captured(2)) << fallas.join(QLatin1Char('\n')).toStdString();
    dos.bitacora = false;
    qunsetenv("QEV_HOME");
    qputenv("XDG_STATE_HOME", estado_previo);
    EXPECT_FALSE(QDir(raiz + QStringLiteral("sync/otro")).exists());
    EXPECT_EQ(caja(QStringLiteral("SELECT count(*) FROM PV_SINCRONIZACION")), QStringLiteral("0"));
    // Only beginnings are compared, so the lines that carry changing data, such as session
    // handles, can be checked for presence and order without knowing their values.
    EXPECT_EQ(Faltan_en_orden(Lineas_bitacora(programa + QStringLiteral("qev/QEV_SYNC.Bit")),
                              {QStringLiteral("Evalua si hay copia FTP: 1"), QStringLiteral("Abrimos Internet: "),
                               QStringLiteral("Conectamos Internet: "), QStringLiteral("Cambiamos a subdirectorio: sync"),
                               QStringLiteral("Cambio realizado exitosamente!"), QStringLiteral("Cambiamos a subdirectorio: otro"),
                               QStringLiteral("Cambio a subdirectorio no realizado.")}),
              std::string());

    // Unattended: no password typed, the login of the server in the netrc file.
    Con_FTP(dos, servidor.puerto);
    // User and password are both emptied so that the login can come from nowhere but the netrc
    // file named by NETRC.
    dos.par.usr_ftp.clear();
    dos.pwd_ftp.clear();
    QFile netrc(carpeta.path() + QStringLiteral("/netrc"));
    ASSERT_TRUE(netrc.open(QIODevice::WriteOnly));
    netrc.write("machine 127.0.0.1 login caja password clave,secreta\n");
    netrc.close();
    qputenv("NETRC", QFile::encodeName(netrc.fileName()));
    ASSERT_EQ(corre(dos, &fallas), SYNC_HECHO) << fallas.join(QLatin1Char('\n')).toStdString();
    qunsetenv("NETRC");
    // Gives the typed login back to the context, since the netrc file is no longer pointed at and
    // the runs against the stopped server still need settings that pass validation.
    Con_FTP(dos, servidor.puerto);
    EXPECT_NE(caja(QStringLiteral("SELECT count(*) FROM PV_PRODUCTO")), QStringLiteral("0"));
    const QString conjunto = caja(QStringLiteral("SELECT ID_CONJUNTO FROM PV_SINCRONIZACION"));

    // With the server stopped: status 2, the till as it was, its folder's set kept.
    servidor.detiene();
    // The centre's run fails as well: generating the files is not enough when they were to be sent
    // and the server cannot be reached.
    ASSERT_EQ(corre(uno, &fallas), SYNC_FALLA);
    EXPECT_EQ(corre(dos, &fallas), SYNC_FALLA);
    // 7 is curl's code for a connection that could not be made. In the full pattern below, the
    // connection has a handle but the number of those connected is 0, unlike the wrong directory
    // above, where both numbers were equal.
    EXPECT_TRUE(fallas.join(QLatin1Char(' ')).startsWith(QStringLiteral("ERROR: 7 MSG:"))) << fallas.join(QLatin1Char('\n')).toStdString();
    // Curl's code and text, the server's last reply when it gave one, then the handles: none connected.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ERROR: 7 MSG: .* CONEXION: [1-9][0-9]*   CONECTADOS: 0$")).match(fallas.value(0)).hasMatch())
        << fallas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(caja(QStringLiteral("SELECT ID_CONJUNTO FROM PV_SINCRONIZACION")), conjunto);
    // The files of the earlier download are still in the till's folder, so an unreachable server
    // does not cost it the set it already had.
    EXPECT_TRUE(QFile::exists(dos.par.path_ref + Nombre_manifiesto(Caja, QStringLiteral("INICIO_DIA"))));
}

// Builds a small certificate authority, a server certificate signed by it and a second authority
// unrelated to the first. The same upload must fail when the client trusts the second and work
// when it trusts the first.
TEST_F(Sync, FTPSConAutoridadDeLaPrueba)
{
    const QString pki = ruta(QStringLiteral("pki"));
    ASSERT_TRUE(QDir().mkpath(pki));
    QFile extension(pki + QStringLiteral("ext.cnf"));
    ASSERT_TRUE(extension.open(QIODevice::WriteOnly));
    extension.write("subjectAltName=IP:127.0.0.1\n");
    extension.close();
    // Makes a self-signed authority: name.key without a passphrase and name.crt, valid for two
    // days, which is enough for a test that creates them on each run.
    const auto ca = [&](const QString& nombre) {
        return Openssl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                        QStringLiteral("-nodes"), QStringLiteral("-keyout"), nombre + QStringLiteral(".key"),
                        QStringLiteral("-out"), nombre + QStringLiteral(".crt"), QStringLiteral("-days"), QStringLiteral("2"),
                        QStringLiteral("-subj"), QStringLiteral("/CN=") + nombre},
                       pki);
    };
    ASSERT_TRUE(ca(QStringLiteral("ca")));
    ASSERT_TRUE(ca(QStringLiteral("otra")));
    ASSERT_TRUE(Openssl({QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
                         QStringLiteral("-keyout"), QStringLiteral("srv.key"), QStringLiteral("-out"), QStringLiteral("srv.csr"),
                         QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")},
                        pki));
    // Signs the server's request with ca and not with otra. This is what makes one of the two
    // authority files accepted and the other refused.
    ASSERT_TRUE(Openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("srv.csr"),
                         QStringLiteral("-CA"), QStringLiteral("ca.crt"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                         QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), QStringLiteral("srv.crt"),
                         QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("ext.cnf")},
                        pki));
    QFile pem(pki + QStringLiteral("srv.pem"));
    ASSERT_TRUE(pem.open(QIODevice::WriteOnly));
    // The server takes one file with the certificate followed by its key. It must be closed before
    // the server starts, or part of it could still be in the buffer.
    for (const char* parte : {"srv.crt", "srv.key"}) {
        QFile f(pki + QLatin1String(parte));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        pem.write(f.readAll());
    }
    pem.close();

    const QString raiz = ruta(QStringLiteral("ftps"));
    ASSERT_TRUE(QDir().mkpath(raiz + QStringLiteral("sync/dia")));
    ServidorFTP servidor(raiz, pem.fileName());
    ASSERT_FALSE(servidor.puerto.isEmpty()) << servidor.proceso.readAllStandardError().toStdString();

    // A wrong authority: nothing is sent.
    Contexto_sync uno = contexto(1, ruta(QStringLiteral("central")));
    Con_FTP(uno, servidor.puerto, pki + QStringLiteral("otra.crt"));
    QStringList fallas;
    EXPECT_EQ(corre(uno, &fallas), SYNC_FALLA);
    // The directory was made beforehand, so an empty listing means that no file was sent, not even
    // in part, to a server whose certificate did not verify.
    EXPECT_TRUE(QDir(raiz + QStringLiteral("sync/dia")).entryList(QDir::Files).isEmpty());

    Con_FTP(uno, servidor.puerto, pki + QStringLiteral("ca.crt"));
    // The status is not checked, because other machines may be refused; the manifest on the server
    // is the proof that this machine's set arrived.
    corre(uno, &fallas);
    ASSERT_TRUE(QFile::exists(raiz + QStringLiteral("sync/dia/") + Nombre_manifiesto(Caja, QStringLiteral("INICIO_DIA"))))
        << fallas.join(QLatin1Char('\n')).toStdString();
    Contexto_sync dos = contexto(2, ruta(QStringLiteral("caja")));
    Con_FTP(dos, servidor.puerto, pki + QStringLiteral("ca.crt"));
    EXPECT_EQ(corre(dos, &fallas), SYNC_HECHO) << fallas.join(QLatin1Char('\n')).toStdString();
}

// --- Settings -----------------------------------------------------------------------------------

TEST_F(Sync, AjustesOmisionYNadaSecretoGuardado)
{
    // With nothing saved yet, each mode proposes its own database, no user, and a process folder
    // below the data folder that SetUp set.
    const Par_sync uno = Lee_par(1), dos = Lee_par(2);
    EXPECT_EQ(uno.dsn, QStringLiteral("QEV"));
    EXPECT_EQ(dos.dsn, QStringLiteral("QEV_PV"));
    EXPECT_EQ(uno.usr_name, QString());
    EXPECT_EQ(uno.path_ref, carpeta.path() + QStringLiteral("/datos/QEV/QEVync/"));
    EXPECT_FALSE(uno.dial_up);
    EXPECT_TRUE(Lee_bitacora());

    // The folder is given without its closing slash, and the run is expected to save it with one,
    // since file names are appended to it directly.
    Contexto_sync c = contexto(2, carpeta.path() + QStringLiteral("/sin_barra"));
    c.par.path_copy = ruta(QStringLiteral("central"));
    c.par.usr_ftp = QStringLiteral("caja");
    c.pwd_ftp = QStringLiteral("muy-secreta");
    c.par.copia_ftp = true;
    c.par.dominio = QStringLiteral("127.0.0.1:1");
    // The outcome does not matter, as nothing listens on that port. What counts is that a run
    // saves its settings, so the saved file can then be searched for both passwords.
    corre(c);
    EXPECT_EQ(Lee_par(2).path_ref, carpeta.path() + QStringLiteral("/sin_barra/"));
    // In Qt's permission bits 0x0070 is the group and 0x0007 the others, so the process folder
    // made by the run must be closed to everyone but its owner.
    EXPECT_EQ(QFileInfo(carpeta.path() + QStringLiteral("/sin_barra")).permissions() & 0x0077, 0);
    QFile guardado(Carpeta_usuario() + QStringLiteral("QEV_SYNC.conf"));
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
    const QByteArray texto = guardado.readAll();
    EXPECT_FALSE(texto.contains("muy-secreta"));
    EXPECT_FALSE(texto.contains(BaseDatosPrueba::instancia().contrasenaAdministrador().toUtf8()));
    // Not even an entry with the password field's name may appear, so an empty or encoded password
    // would be noticed too.
    EXPECT_FALSE(texto.contains("PWD"));
}

TEST_F(Sync, AjustesRechazados)
{
    struct Caso {
        const char* nombre;
        // Changes one thing in settings that are otherwise valid. The password is a separate
        // argument because it is not part of Par_sync, the structure that gets saved.
        std::function<void(Par_sync&, QString&)> cambia;
        const char* mensaje;
    };
    // In the first case the process folder already ends in a slash and gets another, proceso//, so
    // equal folders must be recognised even when they are written differently. Of the directory
    // lists, one lacks its last comma and the others hold a name that goes up, one with a slash
    // and one that is blank.
    const QList<Caso> casos{
        {"copia igual a proceso", [](Par_sync& p, QString&) { p.path_copy = p.path_ref + QStringLiteral("/"); },
         "El directorio de copia no puede ser el directorio de proceso"},
        {"sin dominio", [](Par_sync& p, QString&) { p.dominio.clear(); }, "Para copia a través de FTP debe indicar el dominio"},
        {"sin usuario", [](Par_sync& p, QString&) { p.usr_ftp = QStringLiteral("  "); },
         "Para copia a través de FTP debe indicar el usuario"},
        {"sin contraseña", [](Par_sync&, QString& clave) { clave.clear(); },
         "Para copia a través de FTP debe indicar la contraseña del usuario"},
        {"sin coma final", [](Par_sync& p, QString&) { p.subdir_ftp = QStringLiteral("uno,dos"); },
         "El o los subdirectorios deben finalizar con coma (,) para identificarlos correctamente"},
        {"subida", [](Par_sync& p, QString&) { p.subdir_ftp = QStringLiteral("uno,..,"); }, "no es válido"},
        {"con barra", [](Par_sync& p, QString&) { p.subdir_ftp = QStringLiteral("uno/dos,"); }, "no es válido"},
        {"en blanco", [](Par_sync& p, QString&) { p.subdir_ftp = QStringLiteral("uno, ,"); }, "no es válido"},
        {"dominio con ruta", [](Par_sync& p, QString&) { p.dominio = QStringLiteral("srv/../x"); },
         "El dominio para transferencia no es válido"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Par_sync p = Lee_par(2);
        p.path_ref = ruta(QStringLiteral("proceso"));
        p.copia_ftp = true;
        p.dominio = QStringLiteral("ftp.ejemplo.com");
        p.usr_ftp = QStringLiteral("caja");
        p.subdir_ftp = QStringLiteral("uno,dos,");
        QString clave = QStringLiteral("x");
        // The settings must pass before they are changed; otherwise the refusal that follows could
        // come from something other than the case's own change.
        EXPECT_EQ(Valida_Par(2, p, clave), QString());
        caso.cambia(p, clave);
        EXPECT_TRUE(Valida_Par(2, p, clave).contains(QString::fromUtf8(caso.mensaje))) << Valida_Par(2, p, clave).toStdString();
    }
    // A blank FTP password passes when ~/.netrc names the server.
    QFile netrc(carpeta.path() + QStringLiteral("/netrc"));
    ASSERT_TRUE(netrc.open(QIODevice::WriteOnly));
    netrc.write("machine ftp.ejemplo.com login caja password x\n");
    netrc.close();
    qputenv("NETRC", QFile::encodeName(netrc.fileName()));
    Par_sync p = Lee_par(2);
    p.copia_ftp = true;
    p.dominio = QStringLiteral("ftp.ejemplo.com");
    // Neither a user nor a password is given here. The netrc entry is found by the server's name,
    // so the domain in the settings has to match the one in the file.
    EXPECT_EQ(Valida_Par(2, p, QString()), QString());
    qunsetenv("NETRC");
}

// The flags go to the till program's own section and are stored as the text True. One that was not
// written, as HFF here, reads as false, which holds because SetUp clears that program's settings.
TEST_F(Sync, BanderasDeLaCajaEnSuSeccion)
{
    Graba_bandera_PV(QStringLiteral("SNC"), true);
    EXPECT_EQ(Lee_config_programa(QStringLiteral("QEV_PV"), NSeccion(), QStringLiteral("SNC")).toString(), QStringLiteral("True"));
    EXPECT_TRUE(Lee_bandera_PV(QStringLiteral("SNC")));
    Graba_bandera_PV(QStringLiteral("SNC"), false);
    EXPECT_FALSE(Lee_bandera_PV(QStringLiteral("SNC")));
    EXPECT_FALSE(Lee_bandera_PV(QStringLiteral("HFF")));
}

// --- Window -------------------------------------------------------------------------------------

TEST_F(Sync, VentanaMuestraPorManoLoQueDetieneLaCorrida)
{
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral("UPDATE GN_PUNTO_VENTA SET ESTADO_PUNTO_VENTA = 'I'")));
    // Saves the settings of both modes beforehand, because the window fills its fields from them
    // when it opens and when a mode is chosen.
    for (int modo : {1, 2})
        Graba_par(modo, contexto(modo, ruta(QStringLiteral("ventana"))).par);
    const QString sinPunto = QStringLiteral("Se detectó que no ha definido ningún punto de venta, por favor definalo(s) en cada sucursal.");
    struct Caso {
        const char* nombre;
        int linea; // 0 by hand, else the mode of an unattended start
        std::function<void(parSYNC_CENTRAL&)> prepara;
        int estado;
        QString mensaje;
        bool caja;           // shown in a box
        const char* foco;    // the field that takes the focus
        bool barra;          // the progress bar still shown
    };
    // A problem of settings or set-up is shown in a box when someone is at the window. A load that
    // fails is told in the window's own status text, with the bar left in view. An unattended
    // start shows no box, since nobody could close it and the run would hang.
    const QList<Caso> casos{
        {"sin punto de venta", 0, [](parSYNC_CENTRAL&) {}, SYNC_PARAMETROS, sinPunto, true, nullptr, false},
        {"FTP sin dominio", 0,
         [](parSYNC_CENTRAL& v) { v.findChild<QCheckBox*>(QStringLiteral("Copia_FTP"))->setChecked(true); }, SYNC_PARAMETROS,
         QStringLiteral("Para copia a través de FTP debe indicar el dominio, ej: ftp.miempresa.com"), true, "DOMINIO", false},
        {"un conjunto que no llegó", 0,
         [](parSYNC_CENTRAL& v) { v.findChild<QRadioButton*>(QStringLiteral("MODO_2"))->click(); }, SYNC_FALLA,
         QStringLiteral("No se encontró el inicio de día de ") + Nombre_PC(), false, nullptr, true},
        {"sin punto de venta, desatendido", 1, [](parSYNC_CENTRAL&) {}, SYNC_PARAMETROS, sinPunto, false, nullptr, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Forgets the boxes recorded by the previous case, so the counts below belong to this one.
        guion().limpia();
        parSYNC_CENTRAL ventana(caso.linea);
        ventana.Fija_login(BaseDatosPrueba::instancia().administrador(), BaseDatosPrueba::instancia().contrasenaAdministrador());
        ventana.show();
        // focusWidget answers only for an active window, so without this the check of the field
        // that takes the focus would find none.
        QApplication::setActiveWindow(&ventana);
        caso.prepara(ventana);
        EXPECT_EQ(ventana.Procesar(), caso.estado);
        EXPECT_EQ(ventana.estadoTexto(), caso.mensaje);
        EXPECT_EQ(guion().textos(TipoMensaje::Error), caso.caja ? QStringList{caso.mensaje} : QStringList{});
        // Counts boxes of every kind, so a warning or a question beside the expected error would
        // also fail.
        EXPECT_EQ(guion().mostrados.size(), caso.caja ? 1 : 0);
        if (caso.foco)
            EXPECT_EQ(QApplication::focusWidget(), ventana.findChild<QLineEdit*>(QString::fromLatin1(caso.foco)));
        EXPECT_EQ(ventana.findChild<QProgressBar*>(QStringLiteral("Progreso"))->isVisible(), caso.barra);
    }
}

// A login handed over by another program is offered in each mode, but the password must go only
// with the user it belongs to. A mode that has another user saved keeps that user and shows no
// password.
TEST_F(Sync, VentanaLoginEntregadoEnCadaModo)
{
    // Mode 1 names no user, mode 2 another one, mode 3 the handed-over one in capitals.
    const QList<QPair<int, QString>> usuarios{{1, QString()}, {2, QStringLiteral("otro")}, {3, QStringLiteral("CAJERO")}};
    for (const auto& u : usuarios) {
        Par_sync p = Lee_par(u.first);
        p.usr_name = u.second;
        Graba_par(u.first, p);
    }
    parSYNC_CENTRAL ventana;
    ventana.Fija_login(QStringLiteral("cajero"), QStringLiteral("clave-entregada"));
    const auto usuario = [&] { return ventana.findChild<QLineEdit*>(QStringLiteral("USR_NAME"))->text(); };
    const auto clave = [&] { return ventana.findChild<QLineEdit*>(QStringLiteral("PWD"))->text(); };
    EXPECT_EQ(usuario(), QStringLiteral("cajero"));
    EXPECT_EQ(clave(), QStringLiteral("clave-entregada"));
    struct Caso {
        int modo;
        QString usuario, clave;
    };
    // Mode 2 names otro, so its password stays empty. Mode 3 keeps the saved spelling CAJERO and
    // still gets the password, so user names are compared without regard to capitals. Mode 1 comes
    // last and shows that the password returns after having been taken away.
    const QList<Caso> casos{{2, QStringLiteral("otro"), QString()},
                            {3, QStringLiteral("CAJERO"), QStringLiteral("clave-entregada")},
                            {1, QStringLiteral("cajero"), QStringLiteral("clave-entregada")}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        ventana.findChild<QRadioButton*>(QStringLiteral("MODO_") + QString::number(c.modo))->click();
        EXPECT_EQ(usuario(), c.usuario);
        EXPECT_EQ(clave(), c.clave);
    }
}

TEST_F(Sync, VentanaControlesDeLaCopiaFTPYDelDialUp)
{
    parSYNC_CENTRAL ventana;
    struct Caso {
        const char* nombre;
        QString texto;
    };
    const QList<Caso> botones{{"cmdTest", QStringLiteral("Test")}, {"cmdEXPORTA", QStringLiteral("Procesar")}};
    for (const Caso& c : botones)
        EXPECT_EQ(ventana.findChild<QPushButton*>(QString::fromLatin1(c.nombre))->text(), c.texto) << c.nombre;
    const QList<Caso> casillas{{"Copia_FTP", QStringLiteral("Copia datos a Internet")},
                               {"DIAL_UP", QStringLiteral("Marcar Dial-Up Default")},
                               {"BITACORA", QStringLiteral("Bitácora")},
                               {"ACT_DIR", QStringLiteral("Activa Dir")}};
    for (const Caso& c : casillas)
        EXPECT_EQ(ventana.findChild<QCheckBox*>(QString::fromLatin1(c.nombre))->text(), c.texto) << c.nombre;

    // Alt+E alone shows the hidden flags, also from inside a field (the window sees the keys
    // first); nothing hides them again.
    auto* especial = ventana.findChild<QGroupBox*>(QStringLiteral("frmESPECIAL"));
    auto* dsn = ventana.findChild<QLineEdit*>(QStringLiteral("DSN"));
    const QString antes = dsn->text();
    // The combinations that must not work come first, while the group is still hidden. After Alt+E
    // has shown it, a plain E must leave it shown.
    const QList<QPair<Qt::KeyboardModifiers, bool>> teclas{
        {Qt::AltModifier | Qt::ShiftModifier, false}, {Qt::AltModifier | Qt::ControlModifier, false},
        {Qt::AltModifier, true}, {Qt::NoModifier, true}};
    for (const auto& t : teclas) {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_E, t.first, t.first == Qt::AltModifier ? QStringLiteral("e") : QString());
        // The key is sent to the field and not to the window, as it would be while someone types
        // there.
        QApplication::sendEvent(dsn, &tecla);
        EXPECT_EQ(!especial->isHidden(), t.second) << t.first.toInt();
    }
    // The letter of the shortcut must not end up in the database name, so the window has to keep
    // the key from reaching the field.
    EXPECT_EQ(dsn->text(), antes);

    // The four FTP boxes are open only while the copy by FTP is ticked; unticking empties them.
    auto* copia = ventana.findChild<QCheckBox*>(QStringLiteral("Copia_FTP"));
    const QStringList campos{QStringLiteral("DOMINIO"), QStringLiteral("USR_FTP"), QStringLiteral("PWD_FTP"), QStringLiteral("SUBDIR_FTP")};
    EXPECT_FALSE(copia->isChecked());
    copia->setChecked(true);
    for (const QString& n : campos) {
        auto* campo = ventana.findChild<QLineEdit*>(n);
        EXPECT_TRUE(campo->isEnabled()) << n.toStdString();
        // Puts a text in each box so that the emptying after the tick is removed has something to
        // empty.
        campo->setText(QStringLiteral("x,"));
    }
    copia->setChecked(false);
    for (const QString& n : campos) {
        EXPECT_FALSE(ventana.findChild<QLineEdit*>(n)->isEnabled()) << n.toStdString();
        EXPECT_EQ(ventana.findChild<QLineEdit*>(n)->text(), QString()) << n.toStdString();
    }
}

TEST_F(Sync, BitacoraDelInicioDiaPorCarpeta)
{
    const QString central_ = ruta(QStringLiteral("central"));
    genera(central_);
    const QString programa = ruta(QStringLiteral("programa"));
    ASSERT_TRUE(QDir().mkpath(programa));
    // The log's folder as an earlier version left it, open to others: made the user's only.
    ASSERT_TRUE(QDir().mkpath(programa + QStringLiteral("qev")));
    const QFileDevice::Permissions privada = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // Adds read and entry rights for group and others to an existing folder, so the run has to
    // correct it and not merely create a new one properly.
    ASSERT_TRUE(QFile::setPermissions(programa + QStringLiteral("qev"), privada | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                                             | QFileDevice::ReadOther | QFileDevice::ExeOther));
    const QByteArray estado_previo = qgetenv("XDG_STATE_HOME");
    qputenv("QEV_HOME", QFile::encodeName(programa));
    qputenv("XDG_STATE_HOME", QFile::encodeName(programa));
    const QString caja_ = ruta(QStringLiteral("caja"));
    // The line for one table's file as the log writes it: the origin padded with blanks to 85
    // characters so that the destinations line up in a column, then the destination.
    const QString copiado = QStringLiteral("Archivo copiado --> origen: ")
        + (central_ + Nombre_archivo(Caja, QStringLiteral("PV_BANCO"))).leftJustified(85, QLatin1Char(' '))
        + QStringLiteral(" Destino: ") + caja_ + Nombre_archivo(Caja, QStringLiteral("PV_BANCO"));
    // The lines in their order, with or without the dial-up; each run loads a new set.
    const QList<QPair<bool, QStringList>> casos{
        {false,
         {QStringLiteral("CARGA INICIO DE DÍA"), QStringLiteral("Evalua si debe marcar el Dial-Up: 0"),
          QStringLiteral("Evalua si hay directorio de copia: ") + central_, QStringLiteral("Evalua si hay copia FTP: 0"),
          QStringLiteral("Preparando copia para archivos: ") + central_ + Caja + QStringLiteral("_*.Qev"),
          QStringLiteral("Inicio de copia con archivo: ") + Nombre_manifiesto(Caja, QStringLiteral("INICIO_DIA")), copiado,
          QStringLiteral("Elimina los archivos: ") + caja_ + Caja + QStringLiteral("_*.Qev"),
          QStringLiteral("Procesando máquina: ") + Caja, QStringLiteral("Finalización de carga inicio de día")}},
        {true,
         {QStringLiteral("Evalua si debe marcar el Dial-Up: 1"), QStringLiteral("Dial-Up conectado"),
          QStringLiteral("Evalua si debe activar el directorio: 0"), QStringLiteral("Evalua si hay directorio de copia: ") + central_,
          QStringLiteral("Dial-Up desconectado"), QStringLiteral("Procesando máquina: ") + Caja}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.first ? "con Dial-Up" : "sin Dial-Up");
        QFile::remove(programa + QStringLiteral("qev/QEV_SYNC.Bit"));
        // The first run loads the set made at the start. The second needs a new one, because the
        // same set on the same day would be reported as already loaded and its lines would be
        // different.
        if (caso.first)
            genera(central_);
        Contexto_sync c = contexto(2, caja_);
        c.par.path_copy = central_;
        c.par.dial_up = caso.first;
        c.bitacora = true;
        QStringList fallas;
        EXPECT_EQ(corre(c, &fallas), SYNC_HECHO) << fallas.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Faltan_en_orden(Lineas_bitacora(programa + QStringLiteral("qev/QEV_SYNC.Bit")), caso.second), std::string());
        // The mask leaves out 0x0700, Qt's bits for the current user, which repeat the owner's.
        // What remains must be the owner's three rights and nothing for group or others.
        EXPECT_EQ(QFile::permissions(programa + QStringLiteral("qev")) & QFileDevice::Permissions(0x7077), privada);
    }
    qunsetenv("QEV_HOME");
    qputenv("XDG_STATE_HOME", estado_previo);
}

// --- Command line -------------------------------------------------------------------------------

TEST_F(Sync, LineaDeOrdenesYEstadosDeSalida)
{
    // Runs the built program itself, found beside the folder of the tests, since the exit status
    // and the text on standard error exist only from outside the process.
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/QEV_SYNC");
    ASSERT_TRUE(QFile::exists(programa));
    struct Caso {
        const char* nombre;
        QStringList argumentos;
        QString servicio;
        int estado;
        const char* error;
    };
    // Status 1 is a bad or absent mode, 2 a run that failed and 3 a database that cannot be
    // reached. These are what a scheduled task sees, so a change here reaches whoever relies on
    // them.
    const QList<Caso> casos{
        {"modo inválido", {QStringLiteral("5")}, QStringLiteral("QEV_PV"), 1, "El parámetro enviado debe ser"},
        {"sin modo", {QStringLiteral("--consola")}, QStringLiteral("QEV_PV"), 1, "El parámetro enviado debe ser"},
        {"sin conjunto", {QStringLiteral("2"), QStringLiteral("--consola")}, QStringLiteral("QEV_PV"), 2,
         "No se encontró el inicio de día de CAJA9"},
        {"sin base", {QStringLiteral("1")}, QStringLiteral("NO_EXISTE"), 3, "No se pudo conectar a la base de datos NO_EXISTE"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Par_sync p = Lee_par(caso.argumentos.first() == QLatin1String("1") ? 1 : 2);
        p.dsn = caso.servicio;
        p.path_ref = ruta(QStringLiteral("linea"));
        // The child process reads its settings from the same user folder, so they are saved here
        // before it starts. Mode 1 settings are written for the case that asks for mode 1 and mode
        // 2 settings for the rest.
        Graba_par(caso.argumentos.first() == QLatin1String("1") ? 1 : 2, p);
        QProcess proceso;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        // Given in small letters while the expected message says CAJA9, so the program has to
        // raise the machine's name to capitals.
        entorno.insert(QStringLiteral("QEV_NOMBRE_PC"), QStringLiteral("caja9"));
        // No display: the console, without a window.
        entorno.remove(QStringLiteral("DISPLAY"));
        entorno.remove(QStringLiteral("WAYLAND_DISPLAY"));
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        proceso.setProcessEnvironment(entorno);
        proceso.start(programa, caso.argumentos);
        ASSERT_TRUE(proceso.waitForFinished(60000));
        EXPECT_EQ(proceso.exitCode(), caso.estado);
        EXPECT_TRUE(QString::fromUtf8(proceso.readAllStandardError()).contains(QString::fromUtf8(caso.error)))
            << proceso.readAllStandardError().toStdString();
    }

    // Installed in a folder others can change, it refuses to start.
    const QString compartida = ruta(QStringLiteral("compartida"));
    ASSERT_TRUE(QDir().mkpath(compartida) && QFile::copy(programa, compartida + QStringLiteral("QEV_SYNC")));
    // Opens the folder to writing by everybody. The copied program must then end with status 1
    // before doing any work, although its arguments are valid.
    ASSERT_TRUE(QFile::setPermissions(compartida, QFile::Permissions(0x7777)));
    QProcess proceso;
    proceso.start(compartida + QStringLiteral("QEV_SYNC"), {QStringLiteral("2"), QStringLiteral("--consola")});
    ASSERT_TRUE(proceso.waitForFinished(60000));
    EXPECT_EQ(proceso.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(proceso.readAllStandardError()).contains(QStringLiteral("permite que otros usuarios cambien los programas")));
}

// Every check of a till table the start of day loads takes every value the centre's check of the
// column it comes from takes: the till's check constraints of those tables are walked in the
// catalog, each column named here with its central source, and probe values (around the bounds,
// and every code either check names) that the centre's checks let through must pass the till's.
TEST_F(Sync, InicioDiaLaCajaAceptaLoQueAceptaLaCentral)
{
    // The till's column and the central one it is loaded from; an empty source: made by the
    // extraction itself.
    const QHash<QString, QString> fuentes = {
        {"pv_parametro.porcentaje_impuesto", "gn_impuesto.porcentaje_impuesto"},
        {"pv_parametro.iva_en_precio", "gn_lista_precio_enc.iva_en_precio"},
        {"pv_parametro.codigo_utiliza", "in_parametro.codigo_utiliza"},
        {"pv_parametro.cant_base_de_precio", "in_parametro.cant_base_de_precio"},
        {"pv_parametro.deduce_precio_um", "in_parametro.deduce_precio_um"},
        {"pv_parametro.porcentaje_devolucion", "fa_parametro.porcentaje_devolucion"},
        {"pv_parametro.datos_tc_opcional", "fa_parametro.datos_tc_opcional"},
        {"pv_moneda.tasa_equivalente_a_base", "gn_moneda.tasa_equivalente_a_base"},
        {"pv_serie.tipo_correlativo", "gn_serie.tipo_correlativo"},
        {"pv_serie_correlativo.secuencia", "gn_serie_correlativo.secuencia"},
        {"pv_serie_correlativo.estado_correlativo", "gn_serie_correlativo.estado_correlativo"},
        {"pv_punto_venta.tipo_punto_venta", "gn_punto_venta.tipo_punto_venta"},
        {"pv_punto_venta_gaveta.monto_inicial", "gn_punto_venta_gaveta.monto_inicial"},
        {"pv_motivo.tipo_motivo", "gn_motivo.tipo_motivo"},
        {"pv_otro_tipo_pago.tipo_col1", "gn_otro_tipo_pago.tipo_col1"},
        {"pv_otro_tipo_pago.tipo_col2", "gn_otro_tipo_pago.tipo_col2"},
        {"pv_otro_tipo_pago.tipo_col3", "gn_otro_tipo_pago.tipo_col3"},
        {"pv_otro_tipo_pago.tipo_col4", "gn_otro_tipo_pago.tipo_col4"},
        {"pv_otro_tipo_pago.tipo_pago_especial", "gn_otro_tipo_pago.tipo_pago_especial"},
        {"pv_nivel_precio.jerarquia_nivel", "gn_nivel_precio.jerarquia_nivel"},
        {"pv_producto.decimales_cantidad", "in_tipo_producto.decimal_en_cantidad"},
        {"pv_producto.decimales_precio", "in_tipo_producto.decimal_en_precio"},
        {"pv_producto.exento_iva", "in_producto.exento_iva"},
        {"pv_producto.tipo_producto", "in_tipo_producto.tipo_producto"},
        {"pv_producto_um.factor_conversion", "in_producto_um.factor_conversion"},
        {"pv_lista_precio.precio_venta", "gn_lista_precio_det.precio_venta"},
        {"pv_cliente.exento_iva", "gn_cliente.exento_iva"},
        {"pv_cliente.iva_en_precio", "gn_cliente.iva_en_precio"},
        {"pv_cliente.paga_en_cheques", "gn_cliente.paga_en_cheques"},
        {"pv_cliente_omision.exento_iva", "gn_cliente_omision.exento_iva"},
        {"pv_cliente_omision.iva_en_precio", "gn_cliente_omision.iva_en_precio"},
        {"pv_cliente_omision.paga_en_cheques", "gn_cliente_omision.paga_en_cheques"},
        {"pv_cliente_descuento.tipo_dispositivo", "gn_cliente_descuento.tipo_dispositivo"},
        {"pv_cliente_descuento.mano_huella", "gn_cliente_descuento.mano_huella"},
        {"pv_cliente_descuento.dedo_huella", "gn_cliente_descuento.dedo_huella"},
        {"pv_cliente_descuento.descuento_cliente", "gn_cliente_descuento.descuento_cliente"},
        {"pv_bodega.bodega_del_punto", ""},
        {"pv_cliente.actualizar_registro", ""},
    };
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    // Small letters, because the catalog gives unquoted names that way and they are compared as
    // text.
    QStringList tablas;
    for (const Tabla_set& t : Tablas_inicio_dia())
        tablas << t.tabla.toLower();
    // Single-column checks: "<table>.<column>\t<entero, numero or texto>\t<expression>" a line. The
    // finite-number checks (cf_<column>) and those of control characters (ct_<column>) are left out:
    // the rights registration puts the same one on every numeric column, and on every name, address
    // and remark column, of both databases.
    const auto revisiones = [&bd](const QString& condicion, const QString& base) {
        // Asks the catalog for the checks that meet the condition. The definition loses its CHECK
        // wrapper and any NOT VALID ending, so that the bare expression can be placed in another
        // query. The type decides which probe values suit the column.
        return bd
            .valorSuperusuario(
                QStringLiteral("SELECT string_agg(c.conrelid::regclass::text || '.' || a.attname || E'\\t'"
                               " || CASE WHEN t.typname LIKE 'int_' THEN 'entero' WHEN t.typcategory = 'N' THEN 'numero'"
                               " ELSE 'texto' END || E'\\t' || regexp_replace(pg_get_constraintdef(c.oid),"
                               " '^CHECK \\((.*)\\)( NOT VALID)?$', '\\1'), E'\\n' ORDER BY 1)"
                               " FROM pg_constraint c JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1]"
                               " JOIN pg_type t ON t.oid = a.atttypid"
                               " WHERE c.contype = 'c' AND cardinality(c.conkey) = 1"
                               " AND c.conname NOT LIKE 'cf\\_%' AND c.conname NOT LIKE 'ct\\_%' AND ")
                    + condicion,
                base)
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    const QStringList caja =
        revisiones(QStringLiteral("c.conrelid::regclass::text = ANY ('{%1}')").arg(tablas.join(QLatin1Char(','))), bd.punto_venta());
    // Guards against a query that finds nothing: with an empty list the loop below would not run
    // and the test would pass without having compared anything.
    ASSERT_GE(caja.size(), 30);
    QStringList centrales;
    for (const QString& f : fuentes)
        if (!f.isEmpty())
            centrales << f;
    const QStringList central = revisiones(
        QStringLiteral("c.conrelid::regclass::text || '.' || a.attname = ANY ('{%1}')").arg(centrales.join(QLatin1Char(','))),
        bd.central());
    static const QRegularExpression literal(QStringLiteral("'([^']*)'"));
    for (const QString& linea : caja) {
        const QStringList c = linea.split(QLatin1Char('\t'));
        const QString columna = c.value(0), expresion = c.value(2);
        SCOPED_TRACE(linea.toStdString());
        // Someone who adds a check to a loaded till table has to name the column's central source
        // above, or an empty text if the extraction makes the value. Until then this stops the
        // test.
        ASSERT_TRUE(fuentes.contains(columna)) << "una revisión de la caja sin su columna de origen en la central";
        const QString fuente = fuentes.value(columna);
        if (fuente.isEmpty())
            continue;
        QStringList origen;
        // A central column may have several checks, and all of them are gathered, or none. With
        // none, the centre takes any probe and the till is expected to take them all as well.
        for (const QString& l : central)
            if (l.section(QLatin1Char('\t'), 0, 0) == fuente)
                origen << l.section(QLatin1Char('\t'), 2);
        // The probes: numbers around the usual bounds, or every code either side names and one more.
        QStringList pruebas;
        const bool numero = c.value(1) != QLatin1String("texto");
        if (c.value(1) == QLatin1String("entero"))
            pruebas = {"-1", "0", "1", "5", "6", "99", "100", "101", "255", "256", "999", "1000"};
        else if (numero)
            pruebas = {"-1", "0", "0.001", "0.5", "1", "5", "6", "99.999", "100", "100.001", "255", "256", "999.999", "1000"};
        else {
            pruebas << QStringLiteral("Z");
            // Collects the quoted codes from both sides, so a code that only the centre allows is
            // tried against the till, which is the case most worth finding.
            for (const QString& e : origen + QStringList{expresion})
                for (auto m = literal.globalMatch(e); m.hasNext();)
                    pruebas << m.next().captured(1);
        }
        // Each side's column name stands for the probe.
        const auto en = [&](const QString& e, const QString& columna_de) {
            QString x = e;
            // Replaces the column's name, as a whole word, by the probe's. An expression such as
            // monto_inicial >= 0 becomes p.v >= 0 and can be evaluated without a row of the table.
            x.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(columna_de.section(QLatin1Char('.'), 1))),
                      QStringLiteral("p.v"));
            // A check constraint lets a row through when its expression is true or null and
            // refuses it only when false, and IS NOT FALSE says the same.
            return QStringLiteral("(") + x + QStringLiteral(") IS NOT FALSE");
        };
        QString acepta_central = QStringLiteral("true");
        for (const QString& e : origen)
            acepta_central += QStringLiteral(" AND ") + en(e, fuente);
        QStringList citadas;
        for (const QString& v : pruebas)
            citadas << QLatin1Char('\'') + v + QLatin1Char('\'');
        // Lists the probes that the centre's checks accept and the till's refuse. Both sides are
        // evaluated in one query on the till's database, and with no such value string_agg gives
        // null, which arrives as an empty text.
        const QString rehusadas = bd.valorSuperusuario(
            QStringLiteral("SELECT string_agg(p.v::text, ' ') FROM (SELECT x::%1 AS v FROM unnest(ARRAY[%2]::text[]) x) p"
                           " WHERE %3 AND NOT %4")
                .arg(numero ? QStringLiteral("numeric") : QStringLiteral("text"), citadas.join(QLatin1Char(',')),
                     acepta_central, en(expresion, columna)),
            bd.punto_venta());
        EXPECT_EQ(rehusadas, QString()) << "valores que la central acepta y la caja rehúsa; en la central: "
                                        << origen.join(QStringLiteral(" / ")).toStdString();
    }
}

// The unattended lines of sync/README.md run as written, by a shell with cron's bare environment
// (its PATH, a HOME, no display, nothing of this session): only the package's folder /opt/qev/bin
// stands for the programs built here. The database's password comes from ~/.pgpass, the
// services from ~/.pg_service.conf; the run's log is written into ~/.local/state/qev/.
TEST_F(Sync, LineasDesatendidasDelREADME)
{
    QFile leeme(qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/sync/README.md"));
    ASSERT_TRUE(leeme.open(QIODevice::ReadOnly)) << leeme.fileName().toStdString();
    // Matches a crontab line: five time fields, then the program's path and its mode. The first
    // group is the whole command as it will be run and the second is the mode's digit.
    static const QRegularExpression cron(QStringLiteral("^\\s*(?:\\S+\\s+){5}(/opt/qev/bin/QEV_SYNC\\s+(\\d)\\s.*)$"),
                                         QRegularExpression::MultilineOption);
    QList<QPair<QString, int>> lineas;
    for (auto m = cron.globalMatch(QString::fromUtf8(leeme.readAll())); m.hasNext();) {
        const auto x = m.next();
        lineas.append({x.captured(1).trimmed(), x.captured(2).toInt()});
    }
    // If the README changes so that the pattern no longer matches, the loop would have nothing to
    // run; the fixed number turns that into a failure.
    ASSERT_EQ(lineas.size(), 2);
    const QString bin = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).canonicalPath() + QLatin1Char('/');
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    for (const auto& [linea, modo] : lineas) {
        SCOPED_TRACE(linea.toStdString());
        // A home for each mode, so that the settings and the log of one line cannot serve the
        // other.
        const QString casa = ruta(QStringLiteral("casa%1").arg(modo));
        ASSERT_TRUE(QDir().mkpath(casa + QStringLiteral(".config")));
        // The login's files, as an administrator sets them up.
        QFile servicios(qEnvironmentVariable("PGSERVICEFILE"));
        ASSERT_TRUE(servicios.open(QIODevice::ReadOnly));
        QFile propio(casa + QStringLiteral(".pg_service.conf"));
        ASSERT_TRUE(propio.open(QIODevice::WriteOnly));
        propio.write(servicios.readAll());
        propio.close();
        QFile pgpass(casa + QStringLiteral(".pgpass"));
        ASSERT_TRUE(pgpass.open(QIODevice::WriteOnly));
        pgpass.write(QStringLiteral("*:*:*:%1:%2\n").arg(bd.administrador(), bd.contrasenaAdministrador()).toUtf8());
        pgpass.close();
        // libpq ignores a password file that group or others can read, and the connection would
        // then fail for want of a password.
        ASSERT_TRUE(pgpass.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        const QByteArray antes = qgetenv("XDG_CONFIG_HOME");
        // Makes the settings functions of this process write into the .config folder of the
        // made-up home. The child has no XDG_CONFIG_HOME and falls back to .config below its HOME,
        // so it finds them there.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(casa + QStringLiteral(".config")));
        Par_sync p = Lee_par(modo);
        p.dsn = modo == 2 ? QStringLiteral("QEV_PV") : QStringLiteral("QEV");
        p.usr_name = bd.administrador();
        p.path_ref = casa + QStringLiteral("proceso/");
        p.path_copy.clear();
        Graba_par(modo, p);
        // The log is switched on while the settings still go to that home; reading it at the end
        // is how the test knows which mode ran.
        Graba_bitacora(true);
        qputenv("XDG_CONFIG_HOME", antes);

        QProcess shell;
        // Starts empty and not as a copy of this process's environment, so that a line which works
        // only thanks to a variable of the session fails here as it would under cron.
        QProcessEnvironment cron_entorno;
        cron_entorno.insert(QStringLiteral("HOME"), casa);
        cron_entorno.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        cron_entorno.insert(QStringLiteral("SHELL"), QStringLiteral("/bin/sh"));
        cron_entorno.insert(QStringLiteral("LOGNAME"), qEnvironmentVariable("USER", QStringLiteral("root")));
        // A machine that the demo does not generate for, so the till's line has no set to load and
        // ends without changing the till.
        cron_entorno.insert(QStringLiteral("QEV_NOMBRE_PC"), QStringLiteral("CAJA9"));
        shell.setProcessEnvironment(cron_entorno);
        // Goes through the shell, as cron does, so that quoting and redirections written in the
        // README are put to the test as well. Only the installation folder is replaced.
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString(linea).replace(QStringLiteral("/opt/qev/bin/"), bin)});
        ASSERT_TRUE(shell.waitForFinished(120000));
        const QString error = QString::fromUtf8(shell.readAllStandardError());
        // The till's line finds no set to load (status 2, said on the standard error); the
        // centre's finds none to post.
        EXPECT_EQ(shell.exitCode(), modo == 2 ? 2 : 0) << error.toStdString();
        // cron mails whatever a command prints, so the unattended lines must leave standard output
        // empty whatever their result.
        EXPECT_EQ(shell.readAllStandardOutput(), QByteArray());
        if (modo == 2)
            EXPECT_TRUE(error.contains(QStringLiteral("No se encontró el inicio de día de CAJA9"))) << error.toStdString();
        QFile bitacora(casa + QStringLiteral(".local/state/qev/QEV_SYNC.Bit"));
        ASSERT_TRUE(bitacora.open(QIODevice::ReadOnly)) << error.toStdString();
        // The mode's title in capitals heads its run in the log, so finding it shows that the
        // digit in the line led to the right mode.
        EXPECT_TRUE(QString::fromUtf8(bitacora.readAll()).contains(Titulo_modo(modo).toUpper()));
        // The program's own log, as cron leaves it: its user's only.
        EXPECT_EQ(bitacora.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                  QFile::Permissions());
    }
}

} // namespace
} // namespace prueba_Sync
