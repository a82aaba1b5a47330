// The inventory pick lists: what each lists of the company (active rows only, every component),
// how rows read, and the stack protocol (nothing taken, the flag last, the keys before it).
#include <QAction>
#include <functional>
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "ListaRegistros.h"
#include "Lista_seleccion.h"
#include "Pila_valores.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "lisCOMPONENTE.h"
#include "lisMARCA.h"
#include "lisSUBFAMILIA.h"
#include "lisTIPPRO.h"
#include "lisTIPSUBCOD.h"

namespace prueba_Listas_IN {

namespace {

// Both tests read the same rows, loaded once for the suite, while ventana is new for each test, so
// a change of company in one does not reach the other.
class ListasIN : public PruebaBD {
protected:
    ServiciosPrueba ventana;

    static void SetUpTestSuite()
    {
        // Rows that must not show sit beside those that must: inactive ones (VIE, INA) and others
        // of E2. Family CER is inactive with an active subfamily, and VAC is active with only an
        // inactive one, which tells apart whose state the subfamily list filters on. Codes are
        // inserted out of alphabetical order (SIN before SER, TAL before COP) so that the lists'
        // own ordering shows.
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(R"SQL(
INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E1', 'Una', '1'), ('E2', 'Dos', '2');
INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO, GENERO, ESTADO_TIPO_SUBCODIGO)
VALUES ('E1', 'SIN', 'Sin', 'NO', ' ', 'A'), ('E1', 'SER', 'Serie', 'NS', 'M', 'A'), ('E1', 'TYC', 'Talla', 'CO', 'U', 'A'),
       ('E1', 'VIE', 'Viejo', 'CO', 'F', 'I'), ('E2', 'OTR', 'Otra', 'NO', NULL, 'A');
INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA, ESTADO_FAMILIA)
VALUES ('E1', 'ABA', 'Abarrotes', 'A'), ('E1', 'CER', 'Cerrada', 'I'), ('E1', 'VAC', 'Sin activas', 'A'),
       ('E2', 'ABA', 'Otra empresa', 'A');
INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA, ESTADO_SUBFAMILIA)
VALUES ('E1', 'ABA', 'GRA', 'Granos', 'A'), ('E1', 'CER', 'VIE', 'Vieja', 'A'), ('E1', 'VAC', 'INA', 'Inactiva', 'I'),
       ('E2', 'ABA', 'OTR', 'Otra', 'A');
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD, DECIMAL_EN_PRECIO, TIPO_PRODUCTO, ESTADO_TIPO_PROD)
VALUES ('E1', 'ABA', 'Abarrotes', 0, 2, 'P', 'A'), ('E1', 'SRV', 'Servicio', 3, 4, 'S', 'A'), ('E1', 'INA', 'Inactivo', 0, 2, 'P', 'I');
INSERT INTO IN_TIPO_VALOR (CODIGO_EMPRESA, CODIGO_TIPO_VALOR, DESCRIPCION_TIPO_VALOR, TITULO_VALOR)
VALUES ('E1', 'TAL', 'Tallas', 'Talla'), ('E1', 'COP', 'Copas', 'Copa'), ('E2', 'OTR', 'Otro', 'Otro');
INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA, ESTADO_MARCA)
VALUES ('E1', 'SOL', 'Sol', 'A'), ('E1', 'BRI', 'Brillo', 'A'), ('E1', 'INA', 'Cerrada', 'I'), ('E2', 'OTR', 'Otra', 'A');
)SQL")));
    }

    void SetUp() override
    {
        PruebaBD::SetUp();
        // The pointer is to a member of this fixture, which dies with the test, so it has to be
        // set again before each one.
        formaPrincipal() = &ventana;
    }
};

// The rows a list shows (its cells joined by "|"), and the list accepting the given row.
struct Vista {
    // ayuda is the tool tip of the accept button, not of the list.
    QString titulo, ayuda;
    QStringList filas;
};

// Runs muestra with a scripted answer to the dialog it opens. A fila above 0 is selected and
// accepted, counting from 1; 0 cancels. The rows are read in either case, before the dialog is
// answered.
Vista Abre_y_acepta(const std::function<void()>& muestra, int fila)
{
    Vista v;
    // The answer has to be queued before muestra is called. It holds v by reference, which is
    // still alive because the dialog is answered within that call.
    guion().modales << [&v, fila](QDialog& d) {
        // The cast is unchecked: the first dialog muestra opens must be a Lista_seleccion.
        auto& l = static_cast<Lista_seleccion&>(d);
        v.titulo = l.windowTitle();
        v.ayuda = l.botonAceptar()->toolTip();
        for (int f = 1; f <= l.lista()->cuenta(); ++f) {
            QStringList celdas;
            for (int c = 1; c <= l.lista()->columnas(); ++c)
                celdas << l.lista()->texto(f, c).trimmed();
            v.filas << celdas.join(QLatin1Char('|'));
        }
        if (fila > 0) {
            l.lista()->selecciona(fila);
            l.botonAceptar()->trigger();
        } else {
            l.botonCancelar()->trigger();
        }
    };
    muestra();
    return v;
}

// Values come in the order popped, so the last one pushed is first. The caller gives the exact
// number, as a larger one would eat into what lies below.
QStringList Saca(int cuantos)
{
    QStringList valores;
    for (int i = 0; i < cuantos; ++i)
        valores << Saca_valor().toString().trimmed();
    return valores;
}

} // namespace

TEST_F(ListasIN, CadaListaSusFilasActivasYSusLlaves)
{
    struct Caso {
        const char* nombre;
        std::function<void()> muestra;
        QString titulo, ayuda;
        QStringList filas;
        int fila;
        QStringList llaves;   // as the caller pops them
    };
    // Subfamilies show the filter: CER|VIE is listed although its family is inactive, and VAC is
    // absent because its only subfamily is. Accepting row 2 there gives VIE and then CER, the
    // subfamily on top of its family. A blank GENERO, as in SIN, reads N/D.
    const QList<Caso> casos = {
        {"tipos de subcodigo", [] { Lista_seleccion::muestra<lisTIPSUBCOD>(); }, "Lista de tipos de subcódigo",
         "Seleccionar el tipo de subcódigo",
         {"SER|Serie|NS: Número de serie|M: Masculino", "SIN|Sin|NO: No utiliza|N/D", "TYC|Talla|CO: Compuestos|U: Unisex"},
         3, {"TYC"}},
        {"subfamilias", [] { Lista_seleccion::muestra<lisSUBFAMILIA>(); }, "Lista de familias y subfamilias",
         "Seleccionar la familia y subfamilia", {"ABA|Abarrotes|GRA|Granos", "CER|Cerrada|VIE|Vieja"}, 2, {"VIE", "CER"}},
        {"tipos de producto", [] { Lista_seleccion::muestra<lisTIPPRO>(); }, "Lista de tipos de producto",
         "Seleccionar el tipo de producto", {"ABA|Abarrotes|P: Producto|0|2", "SRV|Servicio|S: Servicio|3|4"}, 2, {"SRV"}},
        {"componentes", [] { Lista_seleccion::muestra<lisCOMPONENTE>(); }, "Lista de componentes",
         "Seleccionar el componente", {"COP|Copas|Copa", "TAL|Tallas|Talla"}, 1, {"COP"}},
        {"marcas", [] { Lista_seleccion::muestra<lisMARCA>(); }, "Lista de marcas", "Seleccionar la marca",
         {"BRI|Brillo", "SOL|Sol"}, 2, {"SOL"}},
    };
    for (const Caso& c : casos) {
        // Whatever the caller left on the stack stays there: the lists take nothing.
        Apila_valor(QStringLiteral("del llamador"));
        const Vista v = Abre_y_acepta(c.muestra, c.fila);
        // Only the start of the title is compared, so text after it is allowed.
        EXPECT_TRUE(v.titulo.startsWith(c.titulo)) << c.nombre;
        EXPECT_EQ(v.ayuda, c.ayuda) << c.nombre;
        EXPECT_EQ(v.filas, c.filas) << c.nombre;
        // The pops must follow this order: flag, keys, then the caller's value. Finding that value
        // right after the keys shows that the list pushed nothing more and took nothing.
        EXPECT_TRUE(Saca_valor().toBool()) << c.nombre;
        EXPECT_EQ(Saca(static_cast<int>(c.llaves.size())), c.llaves) << c.nombre;
        EXPECT_EQ(Saca_valor().toString(), QStringLiteral("del llamador")) << c.nombre;

        // Cancel: only the flag.
        Apila_valor(QStringLiteral("del llamador"));
        Abre_y_acepta(c.muestra, 0);
        EXPECT_FALSE(Saca_valor().toBool()) << c.nombre;
        EXPECT_EQ(Saca_valor().toString(), QStringLiteral("del llamador")) << c.nombre;
    }
}

// E2 has a family ABA too, with another description, so a family looked up by code alone would
// bring in E1's Abarrotes.
TEST_F(ListasIN, OtraEmpresaSusPropiasFilas)
{
    ventana.empresa = QStringLiteral("E2");
    EXPECT_EQ(Abre_y_acepta([] { Lista_seleccion::muestra<lisSUBFAMILIA>(); }, 1).filas,
              QStringList{QStringLiteral("ABA|Otra empresa|OTR|Otra")});
    EXPECT_TRUE(Saca_valor().toBool());
    EXPECT_EQ(Saca(2), (QStringList{QStringLiteral("OTR"), QStringLiteral("ABA")}));
    // E3 has no rows at all: the list still opens, empty, and cancelling it leaves the false flag.
    ventana.empresa = QStringLiteral("E3");
    EXPECT_TRUE(Abre_y_acepta([] { Lista_seleccion::muestra<lisMARCA>(); }, 0).filas.isEmpty());
    EXPECT_FALSE(Saca_valor().toBool());
}

} // namespace prueba_Listas_IN
