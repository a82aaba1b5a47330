// The capture logic of the count window without a window: the recording chain of Enter, the unit
// suggestion, the corrections and the lookups, over a small count file.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <memory>
#include <QTemporaryDir>

#include "Captura_toma.h"
#include "Configuracion_INF.h"
#include "Impresion_prueba.h"
#include "Mensajes.h"
#include "Prueba_toma.h"
#include "RespuestasGuionadas.h"

namespace prueba_Captura_toma {

using namespace prueba_toma;

namespace {

class CapturaToma : public ::testing::Test {
protected:
    QTemporaryDir carpeta;
    QString archivo;
    std::unique_ptr<Captura_toma> c;

    void SetUp() override
    {
        guion().limpia();
        archivo = carpeta.filePath(QStringLiteral("TM_TLE_0000000007.sqlite"));
        Crea_archivo_toma(archivo);
        c = std::make_unique<Captura_toma>(archivo, Texto_nuevo_producto(), 1);
    }

    // The warehouse and location barcodes as scanned, then Enter.
    void Lugar(const QString& bodega, const QString& ubicacion)
    {
        c->Cambia_barras_bodega(bodega);
        c->Cambia_barras_ubicacion(ubicacion);
        c->Recuperamos_bod_ubica();
    }

    // A product line, then Enter.
    Paso_toma Enter(const QString& identificador, const QString& cantidad = QStringLiteral("1"),
                    const QString& um = QString())
    {
        c->linea.identificador = identificador;
        c->linea.cantidad = cantidad;
        if (!um.isNull())
            c->linea.um = um;
        return c->Grabamos_lectura();
    }

    QStringList Grid() const
    {
        QStringList filas;
        for (const Lectura_toma& l : c->lecturas)
            filas << QStringList{l.producto, l.descripcion, l.identificador, l.um, l.cantidad, l.etiquetas}.join(QLatin1Char('|'));
        return filas;
    }

    QByteArray Bitacora() const { return Contenido(archivo + QStringLiteral(".Bit")); }
    static QString Textos_guion() { return guion().textos().join(QLatin1Char('\n')); }
};

} // namespace

TEST_F(CapturaToma, RepetirUnaLecturaLaSumaYOtraUnidadOUbicacionEsOtraLectura)
{
    Lugar(QStringLiteral("BOD-TLE-B01"), QStringLiteral("UBI-B01-A01"));
    EXPECT_EQ(c->linea.bodega, QStringLiteral("B01"));
    EXPECT_EQ(c->linea.ubicacion, QStringLiteral("A01"));

    // Three scans of one barcode: one line of 3 (inserted, then updated twice).
    for (int i = 0; i < 3; ++i) {
        const Paso_toma paso = Enter(QStringLiteral("7401234500011"));
        EXPECT_TRUE(paso.registrado);
        EXPECT_EQ(paso.caja, Caja_toma::Identificador);
    }
    EXPECT_EQ(Grid(), QStringList{QStringLiteral("P001|Arroz blanco 1 lb|7401234500011|UNI|3|3")});
    EXPECT_EQ(Lecturas_archivo(archivo), QStringList{QStringLiteral("B01|A01|P001|7401234500011|UNI|3")});
    // The line is reset for the next scan; warehouse and location stay.
    EXPECT_EQ(c->linea.identificador, QString());
    EXPECT_EQ(c->linea.cantidad, QStringLiteral("1"));
    EXPECT_EQ(c->linea.bodega, QStringLiteral("B01"));

    // Labels edited to 10 on a count of 3: another 5 makes 8 and 15 labels.
    c->lecturas[0].etiquetas = QStringLiteral("10");
    Enter(QStringLiteral("7401234500011"), QStringLiteral("5"));
    EXPECT_EQ(Grid(), QStringList{QStringLiteral("P001|Arroz blanco 1 lb|7401234500011|UNI|8|15")});

    // Another unit of the product is another reading.
    Enter(QStringLiteral("7401234500011"), QStringLiteral("2"), QStringLiteral("CJA"));
    EXPECT_EQ(Lecturas_archivo(archivo),
              (QStringList{QStringLiteral("B01|A01|P001|7401234500011|CJA|2"), QStringLiteral("B01|A01|P001|7401234500011|UNI|8")}));

    // Another location: its own grid, its own reading; coming back shows the first location's.
    Lugar(QStringLiteral("BOD-TLE-B01"), QStringLiteral("UBI-B01-A02"));
    Enter(QStringLiteral("7401234500011"));
    EXPECT_EQ(Grid(), QStringList{QStringLiteral("P001|Arroz blanco 1 lb|7401234500011|UNI|1|1")});
    Lugar(QStringLiteral("BOD-TLE-B01"), QStringLiteral("UBI-B01-A01"));
    EXPECT_EQ(c->lecturas.size(), 2);

    EXPECT_EQ(Bitacora(), QByteArray("I\tB01\tA01\tP001\t7401234500011\tUNI\t1\t\r\n"
                                     "C\tB01\tA01\tP001\t7401234500011\tUNI\t2\t\r\n"
                                     "C\tB01\tA01\tP001\t7401234500011\tUNI\t3\t\r\n"
                                     "C\tB01\tA01\tP001\t7401234500011\tUNI\t8\t\r\n"
                                     "I\tB01\tA01\tP001\t7401234500011\tCJA\t2\t\r\n"
                                     "I\tB01\tA02\tP001\t7401234500011\tUNI\t1\t\r\n"));
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
}

TEST_F(CapturaToma, CantidadConIdentificadorVacioReemplazaLaLineaActiva)
{
    Lugar(QStringLiteral("BOD-TLE-B01"), QStringLiteral("UBI-B01-A01"));

    // No line yet: the quantity has nothing to go to.
    Paso_toma paso = Enter(QString(), QStringLiteral("5"));
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Defina el producto al cual estará registrando la cantidad: 5")});
    EXPECT_EQ(paso.caja, Caja_toma::Identificador);
    EXPECT_FALSE(paso.registrado);
    guion().limpia();

    // Enter with an empty identifier and quantity 1 only beeps at the identifier.
    paso = Enter(QString());
    EXPECT_EQ(paso.caja, Caja_toma::Identificador);
    EXPECT_TRUE(paso.pitido);
    EXPECT_FALSE(paso.registrado);

    Enter(QStringLiteral("7401234500011"), QStringLiteral("7"));
    struct Caso {
        const char* cantidad;
        int respuesta;          // to the question; 0 when none is expected
        const char* conteo;     // the line's count afterwards
        const char* bitacora;   // the log line written, or ""
    };
    const Caso casos[] = {
        {"3", RESPUESTA_NO, "7", ""},
        {"3", RESPUESTA_SI, "3", "C\tB01\tA01\tP001\t7401234500011\tUNI\t3\tConfirmado\r\n"},
        {"9", 0, "9", "C\tB01\tA01\tP001\t7401234500011\tUNI\t9\tConfirmado\r\n"},
        {"9", 0, "9", "C\tB01\tA01\tP001\t7401234500011\tUNI\t9\tConfirmado\r\n"},
    };
    for (const Caso& caso : casos) {
        guion().limpia();
        const QByteArray antes = Bitacora();
        if (caso.respuesta)
            guion().confirmaciones << caso.respuesta;
        paso = Enter(QString(), QLatin1String(caso.cantidad));
        EXPECT_TRUE(paso.registrado) << caso.cantidad;
        if (caso.respuesta)
            EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Esta seguro de cambiar la cantidad del producto : P001, de 7 a 3?")});
        else
            EXPECT_TRUE(guion().mostrados.isEmpty()) << caso.cantidad;
        EXPECT_EQ(c->lecturas.at(0).cantidad, QLatin1String(caso.conteo));
        EXPECT_EQ(c->lecturas.at(0).etiquetas, QLatin1String(caso.conteo));
        EXPECT_EQ(Lecturas_archivo(archivo), QStringList{QStringLiteral("B01|A01|P001|7401234500011|UNI|") + QLatin1String(caso.conteo)});
        EXPECT_EQ(Bitacora().mid(antes.size()), QByteArray(caso.bitacora)) << caso.cantidad;
    }
}

TEST_F(CapturaToma, ParadasDelRegistro)
{
    struct Caso {
        const char* nombre;
        const char* bodega;
        const char* ubicacion;
        const char* identificador;
        const char* cantidad;
        const char* um;         // nullptr: as the lookup leaves it
        Caja_toma caja;
        bool seleccion;
        const char* mensaje;    // "" none
    };
    const Caso casos[] = {
        {"sin bodega", "", "", "7401234500011", "1", nullptr, Caja_toma::BarrasBodega, false, ""},
        {"bodega desconocida", "BOD-X", "UBI-B01-A01", "7401234500011", "1", nullptr, Caja_toma::BarrasBodega, true, ""},
        {"sin ubicación", "BOD-TLE-B01", "", "7401234500011", "1", nullptr, Caja_toma::BarrasUbicacion, false, ""},
        {"ubicación de otra bodega", "BOD-TLE-B02", "UBI-B01-A01", "7401234500011", "1", nullptr, Caja_toma::BarrasUbicacion,
         true, ""},
        {"varias unidades sin elegir", "BOD-TLE-B01", "UBI-B01-A01", "7401234500035", "1", nullptr, Caja_toma::Unidad, false, ""},
        {"cantidad vacía", "BOD-TLE-B01", "UBI-B01-A01", "7401234500011", "", nullptr, Caja_toma::Cantidad, false, ""},
        {"cantidad cero", "BOD-TLE-B01", "UBI-B01-A01", "7401234500011", "0", nullptr, Caja_toma::Ninguna, false, ""},
        {"unidad que el producto no tiene", "BOD-TLE-B01", "UBI-B01-A01", "7401234500028", "1", "UNI", Caja_toma::Unidad,
         false, "No existe unidad de medida."},
        {"unidad sin identificador", "BOD-TLE-B01", "UBI-B01-A01", "", "4", "UNI", Caja_toma::Unidad, false,
         "No existe unidad de medida."},
    };
    for (const Caso& caso : casos) {
        guion().limpia();
        c = std::make_unique<Captura_toma>(archivo, Texto_nuevo_producto(), 0);
        Lugar(QLatin1String(caso.bodega), QLatin1String(caso.ubicacion));
        const Paso_toma paso = Enter(QLatin1String(caso.identificador), QLatin1String(caso.cantidad),
                                     caso.um ? QString::fromUtf8(caso.um) : QString());
        EXPECT_EQ(paso.caja, caso.caja) << caso.nombre;
        EXPECT_EQ(paso.seleccion, caso.seleccion) << caso.nombre;
        EXPECT_FALSE(paso.registrado) << caso.nombre;
        EXPECT_EQ(guion().textos().join(QLatin1Char('\n')), QString::fromUtf8(caso.mensaje)) << caso.nombre;
        // A stop keeps the line as it was and writes nothing.
        EXPECT_EQ(c->linea.identificador, QLatin1String(caso.identificador)) << caso.nombre;
        EXPECT_EQ(c->linea.cantidad, QLatin1String(caso.cantidad)) << caso.nombre;
        EXPECT_TRUE(Lecturas_archivo(archivo).isEmpty()) << caso.nombre;
    }
}

TEST_F(CapturaToma, ProductoNuevoSeCreaUnaSolaVez)
{
    Lugar(QStringLiteral("BOD-TLE-B01"), QStringLiteral("UBI-B01-NO"));
    c->linea.identificador = QStringLiteral("7409999999999");
    c->Recuperamos_producto();
    // The proposal: the identifier as code, the first product's suggested unit and decimals.
    EXPECT_TRUE(c->linea.nuevoProducto);
    EXPECT_EQ(c->linea.producto, QStringLiteral("7409999999999"));
    EXPECT_EQ(c->linea.um, QStringLiteral("UNI"));
    EXPECT_EQ(c->linea.decimales, QStringLiteral("0"));
    EXPECT_EQ(c->linea.descripcion, Texto_nuevo_producto());

    // Without its description the recording waits at the description box.
    Paso_toma paso = c->Grabamos_lectura();
    EXPECT_EQ(paso.caja, Caja_toma::Descripcion);
    EXPECT_TRUE(Filas_toma(archivo, QStringLiteral("SELECT 1 FROM IN_PRODUCTO WHERE CODIGO_IDENTIFICADOR = '7409999999999'")).isEmpty());

    // With it the product is made, and then the location stops the recording.
    const QString larga = QStringLiteral("Galletas: surtidas, 'caja' de 12 unidades y más texto hasta pasar los ochenta caracteres");
    c->linea.descripcionNueva = larga;
    paso = c->Grabamos_lectura();
    EXPECT_EQ(paso.caja, Caja_toma::BarrasUbicacion);
    EXPECT_TRUE(paso.seleccion);
    EXPECT_TRUE(c->linea.nuevoProducto);
    // The next Enter, the location put right, does not make it again.
    c->Cambia_barras_ubicacion(QStringLiteral("UBI-B01-A01"));
    paso = c->Grabamos_lectura();
    EXPECT_TRUE(paso.registrado);
    EXPECT_EQ(Filas_toma(archivo, QStringLiteral("SELECT CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, UNIDAD_SUGERIDA,"
                                                 " DECIMALES, NUEVO_PRODUCTO FROM IN_PRODUCTO WHERE CODIGO_IDENTIFICADOR = ?"),
                         {QStringLiteral("7409999999999")}),
              QStringList{QStringLiteral("7409999999999|") + larga.left(80) + QStringLiteral("||0|1")});
    EXPECT_EQ(Filas_toma(archivo, QStringLiteral("SELECT CODIGO_UM FROM IN_PRODUCTO_UM WHERE CODIGO_PRODUCTO = '7409999999999'")),
              QStringList{QStringLiteral("UNI")});
    EXPECT_EQ(Lecturas_archivo(archivo), QStringList{QStringLiteral("B01|A01|7409999999999|7409999999999|UNI|1")});
    EXPECT_FALSE(c->linea.nuevoProducto);
    // The counter was told once, at the first lookup, that no product has the identifier; the
    // lookups of the recordings that followed said it no more.
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("No se encontró el producto con identificador: 7409999999999. Si es un "
                                                           "producto nuevo, ingrese su descripción para registrarlo.")});
    guion().limpia();

    // Its description is changed whole, colons kept; Cancel changes nothing.
    const int fila = c->Encontro_dentro(QStringLiteral("7409999999999"), QStringLiteral("UNI"));
    ASSERT_GE(fila, 0);
    EXPECT_FALSE(c->Cambia_descripcion(fila));
    guion().entradas << QStringLiteral("Galletas: 12/05 'surtidas'");
    ASSERT_TRUE(c->Cambia_descripcion(fila));
    EXPECT_EQ(c->lecturas.at(fila).descripcion, QStringLiteral("Galletas: 12/05 'surtidas'"));
    EXPECT_EQ(Filas_toma(archivo, QStringLiteral("SELECT DESCRIPCION_PRODUCTO FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO = '7409999999999'")),
              QStringList{QStringLiteral("Galletas: 12/05 'surtidas'")});

    // A new product without a unit is refused.
    c->linea.identificador = QStringLiteral("7408888888888");
    c->Recuperamos_producto();
    c->linea.um.clear();
    c->linea.descripcionNueva = QStringLiteral("Sin unidad");
    paso = c->Grabamos_lectura();
    EXPECT_EQ(paso.caja, Caja_toma::Unidad);
    EXPECT_EQ(guion().textos(), (QStringList{QStringLiteral("No se encontró el producto con identificador: 7408888888888. Si es un "
                                                            "producto nuevo, ingrese su descripción para registrarlo."),
                                             QStringLiteral("Indique la unidad de medida del nuevo producto")}));
    EXPECT_TRUE(Filas_toma(archivo, QStringLiteral("SELECT 1 FROM IN_PRODUCTO WHERE CODIGO_IDENTIFICADOR = '7408888888888'")).isEmpty());
}

TEST_F(CapturaToma, SugerenciaDeUnidad)
{
    struct Caso {
        const char* identificador;
        const char* tecleada;      // the unit typed before leaving the identifier
        const char* um;            // the unit box afterwards
        QStringList lista;         // the unit box's list
        const char* decimales;
        const char* descripcion;
    };
    const Caso casos[] = {
        {"7401234500011", "", "UNI", {}, "0", "Arroz blanco 1 lb"},        // the suggested unit
        {"7401234500011", "CJA", "CJA", {}, "0", "Arroz blanco 1 lb"},     // the typed one first
        {"7401234500028", "", "LTR", {}, "2", "Aceite 1 litro"},           // the only unit
        {"7401234500035", "", "", {"UNI", "CJA", "DOC"}, "0", "Jabón de baño"},   // a choice
        {"7401234500042", "", "UNI", {}, "0", "   ** N U E V O     P R O D U C T O **"},  // Null decimals and description
        {"", "", "", {}, "5", ""},                                         // no identifier: 5 decimals
    };
    for (const Caso& caso : casos) {
        c->linea = Linea_toma();
        c->linea.identificador = QLatin1String(caso.identificador);
        c->linea.um = QLatin1String(caso.tecleada);
        c->Recuperamos_producto();
        EXPECT_EQ(c->linea.um, QLatin1String(caso.um)) << caso.identificador;
        EXPECT_EQ(c->linea.unidades, caso.lista) << caso.identificador;
        EXPECT_EQ(c->linea.decimales, QLatin1String(caso.decimales)) << caso.identificador;
        EXPECT_EQ(c->linea.descripcion, QString::fromUtf8(caso.descripcion)) << caso.identificador;
        EXPECT_FALSE(c->linea.nuevoProducto) << caso.identificador;
    }

    // A new product takes the first unit row of the file when the first product suggests none.
    ASSERT_EQ(Filas_toma(archivo, QStringLiteral("SELECT 1")).size(), 1);
    {
        Archivo_intercambio a;
        ASSERT_EQ(a.abre(archivo, Archivo_intercambio::Modo::Escritura), Estado_intercambio::Correcto);
        ASSERT_TRUE(a.ejecuta(QStringLiteral("UPDATE IN_PRODUCTO SET UNIDAD_SUGERIDA = NULL WHERE CODIGO_PRODUCTO = 'P001'")));
    }
    c->linea = Linea_toma();
    c->linea.identificador = QStringLiteral("NUEVO1");
    c->Recuperamos_producto();
    EXPECT_TRUE(c->linea.nuevoProducto);
    EXPECT_EQ(c->linea.um, QStringLiteral("UNI"));
}

TEST_F(CapturaToma, ListaDeIdentificadoresConComodinesYApostrofo)
{
    struct Caso {
        const char* texto;
        QStringList lista;
    };
    const Caso casos[] = {
        {"%", {"X%1"}},
        {"_", {"X_1"}},
        {"'", {"X'1"}},
        {"X", {"X%1", "X'1", "XA1", "X_1"}},
        {"\\", {}},
        {"0042", {"7401234500042"}},
    };
    for (const Caso& caso : casos) {
        QStringList lista = c->Lista_identificadores(QLatin1String(caso.texto));
        EXPECT_EQ(lista.size(), caso.lista.size()) << caso.texto;
        for (const QString& i : caso.lista)
            EXPECT_TRUE(lista.contains(i)) << caso.texto << " " << i.toStdString();
    }
    EXPECT_EQ(c->Lista_bodegas(), (QStringList{"BOD-TLE-B01", "BOD-TLE-B02"}));
    EXPECT_TRUE(c->Lista_ubicaciones().isEmpty());
    Lugar(QStringLiteral("BOD-TLE-B01"), QString());
    EXPECT_EQ(c->Lista_ubicaciones(), (QStringList{"UBI-B01-A01", "UBI-B01-A02"}));
    // A warehouse barcode found twice resolves to the last one.
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

TEST_F(CapturaToma, CorreccionesDeLecturas)
{
    Lugar(QStringLiteral("BOD-TLE-B01"), QStringLiteral("UBI-B01-A01"));
    Enter(QStringLiteral("7401234500011"), QStringLiteral("4"));
    Enter(QStringLiteral("7401234500011"), QStringLiteral("2"), QStringLiteral("CJA"));
    ASSERT_EQ(c->lecturas.size(), 2);
    const int uni = c->Encontro_dentro(QStringLiteral("P001"), QStringLiteral("UNI"));
    const int cja = c->Encontro_dentro(QStringLiteral("P001"), QStringLiteral("CJA"));

    // A unit another line of the product has is refused; the line keeps its unit.
    EXPECT_FALSE(c->Cambia_um(uni, QStringLiteral("CJA")));
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Se detectó que el producto y la unidad de medida ya existen en el "
                                                           "detalle. NO PODRA MODIFICARLA.")});
    EXPECT_EQ(c->lecturas.at(uni).um, QStringLiteral("UNI"));
    guion().limpia();
    // Another unit: the stored reading is found by its own unit and changed.
    ASSERT_TRUE(c->Cambia_um(cja, QStringLiteral("DOC")));
    EXPECT_EQ(Lecturas_archivo(archivo),
              (QStringList{QStringLiteral("B01|A01|P001|7401234500011|DOC|2"), QStringLiteral("B01|A01|P001|7401234500011|UNI|4")}));

    // Shift+Del of a line, asked: No keeps it, Yes deletes it and logs "E".
    const int doc = c->Encontro_dentro(QStringLiteral("P001"), QStringLiteral("DOC"));
    EXPECT_EQ(c->Elimina_linea(doc), Caja_toma::Identificador);
    EXPECT_EQ(c->lecturas.size(), 2);
    guion().limpia();
    guion().confirmaciones << RESPUESTA_SI;
    const QByteArray antes = Bitacora();
    c->Elimina_linea(doc);
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Esta seguro de eliminar el producto : P001, con la unidad de medida : DOC?")});
    EXPECT_EQ(c->lecturas.size(), 1);
    EXPECT_EQ(Bitacora().mid(antes.size()), QByteArray("E\tB01\tA01\tP001\t7401234500011\tDOC\t2\t\r\n"));

    // Only a product created off-line takes a new description.
    guion().limpia();
    EXPECT_FALSE(c->Cambia_descripcion(0));
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Solo puede modificar la descripción a los NUEVOS productos")});

    // The location's readings, then the warehouse's, deleted when confirmed.
    Lugar(QStringLiteral("BOD-TLE-B01"), QStringLiteral("UBI-B01-A02"));
    Enter(QStringLiteral("7401234500028"));
    guion().limpia();
    guion().confirmaciones << RESPUESTA_SI;
    EXPECT_EQ(c->Elimina_ubicacion(), Caja_toma::BarrasUbicacion);
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Esta seguro de eliminar las lecturas para la bodega : B01, y ubicación : A02?")});
    EXPECT_EQ(Lecturas_archivo(archivo), QStringList{QStringLiteral("B01|A01|P001|7401234500011|UNI|4")});
    EXPECT_EQ(c->linea.bodega, QStringLiteral("B01"));
    EXPECT_TRUE(c->linea.ubicacion.isEmpty());
    guion().limpia();
    EXPECT_EQ(c->Elimina_ubicacion(), Caja_toma::BarrasUbicacion);
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Debe ingresar la ubicación que desea eliminar las lecturas")});
    guion().limpia();
    guion().confirmaciones << RESPUESTA_SI;
    EXPECT_EQ(c->Elimina_bodega(), Caja_toma::BarrasBodega);
    EXPECT_TRUE(Lecturas_archivo(archivo).isEmpty());
    EXPECT_TRUE(c->linea.bodega.isEmpty());

    // The first reading into the emptied file, its log there, first restarts the log.
    Lugar(QStringLiteral("BOD-TLE-B01"), QStringLiteral("UBI-B01-A01"));
    const QByteArray previo = Bitacora();
    Enter(QStringLiteral("7401234500011"));
    EXPECT_EQ(Bitacora().mid(previo.size()), QByteArray("R\tREINICIO DE BITACORA\t\t\t\t\t\t\r\n"
                                                        "I\tB01\tA01\tP001\t7401234500011\tUNI\t1\t\r\n"));
}

TEST_F(CapturaToma, ArchivoQueNoSePuedeGrabarDejaLaLecturaComoEstaba)
{
    Lugar(QStringLiteral("BOD-TLE-B01"), QStringLiteral("UBI-B01-A01"));
    Enter(QStringLiteral("7401234500011"), QStringLiteral("4"));
    const QByteArray bitacora = Bitacora();

    // Locked by another writer: the update fails, the message says so, the count stays.
    Paso_toma paso;
    {
        Archivo_intercambio otro;
        ASSERT_EQ(otro.abre(archivo, Archivo_intercambio::Modo::Escritura), Estado_intercambio::Correcto);
        ASSERT_TRUE(otro.ejecuta(QStringLiteral("BEGIN IMMEDIATE")));
        guion().limpia();
        paso = Enter(QStringLiteral("7401234500011"));
    }
    ASSERT_EQ(guion().mostrados.size(), 1);
    EXPECT_TRUE(guion().mostrados.first().texto.startsWith(QStringLiteral("No se pudo grabar en el archivo de la toma física: ")))
        << guion().mostrados.first().texto.toStdString();
    EXPECT_FALSE(paso.registrado);
    EXPECT_EQ(c->lecturas.at(0).cantidad, QStringLiteral("4"));
    EXPECT_EQ(c->lecturas.size(), 1);
    EXPECT_EQ(Bitacora(), bitacora);
    EXPECT_EQ(Lecturas_archivo(archivo), QStringList{QStringLiteral("B01|A01|P001|7401234500011|UNI|4")});

    // Deleted: nothing added either.
    ASSERT_TRUE(QFile::remove(archivo));
    guion().limpia();
    Enter(QStringLiteral("7401234500028"));
    EXPECT_FALSE(guion().mostrados.isEmpty());
    EXPECT_EQ(c->lecturas.size(), 1);
}

// A file that cannot be read (locked by another writer, or gone) is one error: a known barcode
// is not taken for a new product, the scan is not recorded, and the next Enter, once the file can
// be read again, records it as the product it is.
TEST_F(CapturaToma, ArchivoQueNoSePuedeLeerNoEsProductoNuevo)
{
    const QString aparte = carpeta.filePath(QStringLiteral("aparte.sqlite"));
    struct Caso {
        const char* caso;
        std::function<std::function<void()>()> falla;   // makes the file unreadable; gives what mends it
    };
    const QList<Caso> casos = {
        {"bloqueado",
         [this] {
             auto otro = std::make_shared<Archivo_intercambio>();
             EXPECT_EQ(otro->abre(archivo, Archivo_intercambio::Modo::Escritura), Estado_intercambio::Correcto);
             EXPECT_TRUE(otro->ejecuta(QStringLiteral("BEGIN EXCLUSIVE")));
             EXPECT_TRUE(otro->ejecuta(QStringLiteral("UPDATE LECTURA_PRODUCTO SET CANTIDAD = CANTIDAD")));
             return std::function<void()>([otro] { otro->cierra(); });
         }},
        {"quitado",
         [this, aparte] {
             EXPECT_TRUE(QFile::rename(archivo, aparte));
             return std::function<void()>([this, aparte] { EXPECT_TRUE(QFile::rename(aparte, archivo)); });
         }},
    };
    Lugar(QStringLiteral("BOD-TLE-B01"), QStringLiteral("UBI-B01-A01"));
    int esperada = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const auto arregla = caso.falla();
        guion().limpia();
        const Paso_toma paso = Enter(QStringLiteral("7401234500011"), QStringLiteral("4"));
        ASSERT_EQ(guion().mostrados.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(guion().mostrados.first().tipo, TipoMensaje::Error);
        EXPECT_TRUE(guion().mostrados.first().texto.startsWith(QStringLiteral("No se pudo leer el archivo de la toma física: ")))
            << guion().mostrados.first().texto.toStdString();
        EXPECT_FALSE(paso.registrado);
        EXPECT_EQ(paso.caja, Caja_toma::Identificador);
        EXPECT_FALSE(c->linea.nuevoProducto);
        EXPECT_EQ(c->linea.identificador, QStringLiteral("7401234500011"));
        arregla();

        guion().limpia();
        EXPECT_TRUE(Enter(QStringLiteral("7401234500011"), QStringLiteral("4")).registrado);
        EXPECT_EQ(Textos_guion(), QString());
        esperada += 4;
        EXPECT_EQ(Lecturas_archivo(archivo),
                  QStringList{QStringLiteral("B01|A01|P001|7401234500011|UNI|%1").arg(esperada)});
        EXPECT_EQ(Filas_toma(archivo, QStringLiteral("SELECT count(*) FROM IN_PRODUCTO WHERE NUEVO_PRODUCTO = '1'")),
                  QStringList{QStringLiteral("0")});
    }
}

} // namespace prueba_Captura_toma
