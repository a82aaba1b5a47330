// The till's product lookup, its pick lists and its customers with their defaults, on the till
// database as a cashier works it.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <ostream>

#include "Programa.h"
#include "Configuracion_usuario.h"
#include "Inicio_sistema.h"
#include "FUN_PV_PRODUCTO.h"
#include "ListaRegistros.h"
#include "Manejo_Listas.h"
#include "Listas_PV.h"
#include "Omision_cliente_PV.h"
#include "Pila_valores.h"
#include "Prueba_PV.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "lisPRODUCTO.h"
#include "manCLIENTE_OMISION_PV.h"
#include "selCLIENTE_PV.h"

namespace prueba_Catalogos_PV {

inline void PrintTo(const QString& texto, std::ostream* salida)
{
    *salida << '"' << texto.toStdString() << '"';
}

namespace {
const QString SIN_REGISTROS = QStringLiteral("Se detectó que no existen registros para seleccionar");

struct AperturaPV {
    QStringList filas;   // column 1, trimmed
    QString titulo;
    bool ok = false;
    QString valor;
    int restantes = 0;
    QStringList errores;
};

// Opens the member with its arguments pushed; accepts the row whose first cell is `elegir`
// (an empty text: Accept with no row chosen, then Cancel; Null: Cancel).
template <class Miembro>
AperturaPV Abre_PV(const QString& elegir = QString())
{
    AperturaPV a;
    guion().limpia();
    guion().modales << [&](QDialog& d) {
        auto& l = static_cast<Lista_seleccion&>(d);
        a.titulo = l.windowTitle();
        for (int f = 1; f <= l.lista()->cuenta(); ++f)
            a.filas << l.lista()->texto(f, 1).trimmed();
        if (elegir.isNull()) {
            l.botonCancelar()->trigger();
            return;
        }
        l.lista()->selecciona(a.filas.indexOf(elegir) + 1);
        l.botonAceptar()->trigger();
        l.botonCancelar()->trigger();   // a list still open after Accept (closed lists ignore it)
    };
    Lista_seleccion::muestra<Miembro>();
    a.ok = Saca_valor().toBool();
    if (a.ok)
        a.valor = Texto_de(Saca_valor()).trimmed();
    a.restantes = Valores_en_pila();
    a.errores = guion().textos(TipoMensaje::Error);
    return a;
}

class CatalogosPV : public PruebaPV {
protected:
    ServiciosPrueba ventana;

    void SetUp() override
    {
        Define_programa(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta"));
        PruebaBD::SetUp();
        Almacen_usuario()->clear();
        Datos(QStringLiteral(R"SQL(
TRUNCATE PV_PARAMETRO, PV_PRODUCTO, PV_PRODUCTO_UM, PV_CLIENTE, PV_CLIENTE_OMISION, PV_MONEDA, PV_NIVEL_PRECIO, PV_VENDEDOR;
INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL,
                          PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM,
                          UNIDAD_MEDIDA_ST, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)
SELECT e, 'Empresa', '1', 'S01', 'Central', 12, 'S', u, 'N', 'S', 'UNI', 100, 'N'
  FROM (VALUES ('ES', 'S'), ('EB', 'B'), ('EP', 'P')) AS p(e, u);
INSERT INTO PV_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR,
                         DECIMALES_CANTIDAD, DECIMALES_PRECIO, EXENTO_IVA, DESCUENTO_PRODUCTO, TIPO_PRODUCTO)
SELECT e, p.*, 'N', 0, 'P'
  FROM unnest(ARRAY['ES', 'EB', 'EP', 'EX']) AS e
 CROSS JOIN (VALUES ('P1', 'Uno', '7401', 'PR-1', 2, 4), ('P2', 'Dos', '7402', 'PR-2', 0, 2),
                    ('P3', 'Tres', '7402', 'PR-3', 3, 2), ('P4', 'Cuatro', NULL, 'PR-4', 1, 1),
                    ('and 1=1', 'Parece SQL', '7409', 'PR-9', 0, 0))
       AS p(codigo, descripcion, barras, proveedor, cantidad, precio);
INSERT INTO PV_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION)
SELECT e, u.* FROM unnest(ARRAY['ES', 'EB', 'EP', 'EX']) AS e
 CROSS JOIN (VALUES ('P1', 'UNI', 'Unidad', 1), ('P2', 'UNI', 'Unidad', 1), ('P2', 'CJ', 'Caja', 12),
                    ('P3', 'LB', 'Libra', 1)) AS u(producto, um, descripcion, factor);
INSERT INTO PV_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA)
VALUES ('ES', '123', 0, 'Termina en 123'), ('ES', '9123', 150, 'También'), ('ES', '1%', 0, 'Por ciento'),
       ('ES', '12%', 90, 'Otro por ciento'), ('ES', 'A_B', 0, 'Guion bajo'), ('ES', 'AXB', 0, 'Sin guion'),
       ('ES', 'O''B', 0, 'Apóstrofo'), ('EB', '123', 0, 'Otra empresa');
INSERT INTO PV_MONEDA VALUES ('ES', 'GTQ', 'Quetzal', 'Q', 1), ('ES', 'USD', 'Dólar', '$', 7.75);
INSERT INTO PV_NIVEL_PRECIO VALUES ('ES', 'PUB', 'Público', 10, NULL, NULL);
INSERT INTO PV_VENDEDOR VALUES ('ES', 'V1', 'Vera', 'demo'), ('ES', 'V2', 'Walter', NULL);
)SQL"));
        Conecta_cajero(true);
        ventana.empresa = QStringLiteral("ES");
        formaPrincipal() = &ventana;
    }
};
} // namespace

TEST_F(CatalogosPV, BuscaProductoPorElCodigoQueUsaLaCaja)
{
    struct Caso {
        const char* empresa;
        const char* codigo;
        const char* producto;   // "" not found
        const char* unidad;
        const char* decimalesCantidad;
        const char* decimalesPrecio;
    };
    const Caso casos[] = {
        {"ES", "P1", "P1", "UNI", "2", "4"},         // one unit
        {"ES", "P2", "P2", "", "0", "2"},            // two units: none proposed
        {"ES", "P4", "P4", "", "1", "1"},            // no unit
        {"ES", "5", "", "", "5", "5"},               // unknown
        {"ES", "p1", "", "", "5", "5"},              // codes are matched exactly
        {"EB", "7402", "P3", "LB", "3", "2"},        // two products with one barcode: the last by code
        {"EB", "P1", "", "", "2", "4"},              // a barcode till does not take product codes
        {"EP", "PR-2", "P2", "", "0", "2"},          // supplier's code
        {"EX", "PR-1", "P1", "UNI", "2", "4"},       // no parameters row: the supplier's code
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.empresa) + " " + c.codigo);
        ventana.empresa = QLatin1String(c.empresa);
        guion().limpia();
        QString descripcion = QStringLiteral("antes"), unidad = QStringLiteral("antes"), cantidad;
        const QString producto = Busca_Producto_PV(QLatin1String(c.codigo), descripcion, unidad, cantidad);
        EXPECT_EQ(producto, QLatin1String(c.producto));
        const bool hallado = *c.producto != '\0';
        EXPECT_EQ(unidad, hallado ? QLatin1String(c.unidad) : QLatin1String("antes"));
        EXPECT_EQ(cantidad, hallado ? QStringLiteral("1") : QString());
        EXPECT_EQ(guion().textos(TipoMensaje::Error).size(), hallado ? 0 : 1);
        const QString buscado = hallado ? producto : QLatin1String(c.codigo);
        if (hallado || QLatin1String(c.codigo) == QLatin1String("5")) {
            EXPECT_EQ(Decimales_Producto_PV(buscado, QStringLiteral("C")), QLatin1String(c.decimalesCantidad));
            EXPECT_EQ(Decimales_Producto_PV(buscado, QStringLiteral("P")), QLatin1String(c.decimalesPrecio));
        }
    }
    EXPECT_EQ(Decimales_Producto_PV(QString(), QStringLiteral("C")), QStringLiteral("5"));
}

TEST_F(CatalogosPV, ListaDeProductosDevuelveElCodigoDeLaCaja)
{
    // Flag pushed first, then the text; the value by the till's code use.
    struct Caso {
        const char* empresa;
        bool segunParametro;
        const char* esperado;
    };
    for (const Caso& c : {Caso{"ES", false, "P1"}, Caso{"ES", true, "P1"}, Caso{"EB", true, "7401"},
                          Caso{"EP", true, "PR-1"}, Caso{"EX", true, "PR-1"}, Caso{"EB", false, "P1"}}) {
        ventana.empresa = QLatin1String(c.empresa);
        Apila_valor(c.segunParametro);
        Apila_valor(QString());
        const AperturaPV a = Abre_PV<lisPRODUCTO_PV>(QStringLiteral("P1"));
        EXPECT_TRUE(a.ok) << c.empresa;
        EXPECT_EQ(a.valor, QLatin1String(c.esperado)) << c.empresa << c.segunParametro;
        EXPECT_EQ(a.restantes, 0);
    }
}

TEST_F(CatalogosPV, ListaDeProductosTomaUnTextoSoloComoCodigoQueSeOmite)
{
    const QList<std::pair<QString, QStringList>> casos = {
        {QString(), {"and 1=1", "P1", "P2", "P3", "P4"}},
        {QStringLiteral("   "), {"and 1=1", "P1", "P2", "P3", "P4"}},
        {QStringLiteral("P2"), {"and 1=1", "P1", "P3", "P4"}},
        {QStringLiteral("and 1=1"), {"P1", "P2", "P3", "P4"}},
        {QStringLiteral("AND CODIGO_PRODUCTO = 'P1'"), {"and 1=1", "P1", "P2", "P3", "P4"}},
    };
    for (const auto& [texto, esperadas] : casos) {
        Apila_valor(false);
        Apila_valor(texto);
        const AperturaPV a = Abre_PV<lisPRODUCTO_PV>(QStringLiteral("P4"));
        EXPECT_EQ(a.filas, esperadas) << texto.toStdString();
        EXPECT_TRUE(a.errores.isEmpty());
    }
    // The program's own restriction.
    Apila_valor(false);
    Apila_valor(QVariant::fromValue(Condicion_productos{Condicion::igual(QStringLiteral("CODIGO_PRODUCTO"), QStringLiteral("P3"))}));
    EXPECT_EQ(Abre_PV<lisPRODUCTO_PV>(QStringLiteral("P3")).filas, QStringList{"P3"});
}

TEST_F(CatalogosPV, AceptarSinFilaSegunLaLista)
{
    // Levels and currencies close with False; the other lists tell the user and stay open.
    ventana.empresa = QStringLiteral("E_VACIA");
    const AperturaPV nivel = Abre_PV<lisNIVEL_PRECIO_PV>(QStringLiteral(""));
    EXPECT_FALSE(nivel.ok);
    EXPECT_TRUE(nivel.errores.isEmpty());
    const AperturaPV moneda = Abre_PV<lisMONEDA_PV>(QStringLiteral(""));
    EXPECT_FALSE(moneda.ok);
    EXPECT_TRUE(moneda.errores.isEmpty());
    Apila_valor(false);
    Apila_valor(QString());
    const AperturaPV producto = Abre_PV<lisPRODUCTO_PV>(QStringLiteral(""));
    EXPECT_FALSE(producto.ok);
    EXPECT_EQ(producto.errores, QStringList{SIN_REGISTROS});
    Apila_valor(false);
    const AperturaPV vendedor = Abre_PV<lisVENDEDOR_PV>(QStringLiteral(""));
    EXPECT_EQ(vendedor.errores, QStringList{SIN_REGISTROS});
    Apila_valor(QStringLiteral("1"));
    Apila_valor(QString());
    Apila_valor(QString());
    EXPECT_EQ(Abre_PV<lisCLIENTE_PV>(QStringLiteral("")).errores, QStringList{SIN_REGISTROS});

    ventana.empresa = QStringLiteral("ES");
    const AperturaPV gtq = Abre_PV<lisMONEDA_PV>(QStringLiteral("USD"));
    EXPECT_EQ(gtq.filas, (QStringList{"GTQ", "USD"}));
    EXPECT_EQ(gtq.valor, QStringLiteral("USD"));
    EXPECT_EQ(Abre_PV<lisNIVEL_PRECIO_PV>(QStringLiteral("PUB")).valor, QStringLiteral("PUB"));
    Apila_valor(false);
    EXPECT_EQ(Abre_PV<lisVENDEDOR_PV>(QStringLiteral("V2")).valor, QStringLiteral("V2"));
    // The till users, whatever the company.
    const QString usuario = Valor(QStringLiteral("SELECT min(USUARIO) FROM PV_USUARIO"));
    ASSERT_FALSE(usuario.isEmpty());
    EXPECT_EQ(Abre_PV<lisUSUARIO_PV>(usuario).valor, usuario);
}

TEST_F(CatalogosPV, ListaDeClientesPorFinalDelNitYCodigoMinimo)
{
    // Pushed: the returned column, the N.I.T.'s end, the smallest code.
    struct Caso {
        QString minimo;
        QString nit;
        QStringList filas;
    };
    const QList<Caso> casos = {
        {QString(), QStringLiteral("123"), {"123", "9123"}},
        {QString(), QStringLiteral("1%"), {"1%"}},                    // "%" is a character, not any text
        {QString(), QStringLiteral("_B"), {"A_B"}},                   // "_" too
        {QString(), QStringLiteral("'B"), {"O'B"}},
        {QStringLiteral("100"), QString(), {"9123"}},
        {QStringLiteral("90"), QStringLiteral("%"), {"12%"}},
    };
    for (const Caso& c : casos) {
        Apila_valor(QStringLiteral("2"));
        Apila_valor(c.nit);
        Apila_valor(c.minimo);
        const AperturaPV a = Abre_PV<lisCLIENTE_PV>(c.filas.last());
        QStringList filas = a.filas;
        filas.sort();
        EXPECT_EQ(filas, c.filas) << c.nit.toStdString() << " " << c.minimo.toStdString();
        EXPECT_TRUE(a.errores.isEmpty());
    }
    Apila_valor(QStringLiteral("1"));
    Apila_valor(QStringLiteral("123"));
    Apila_valor(QString());
    EXPECT_EQ(Abre_PV<lisCLIENTE_PV>(QStringLiteral("9123")).valor, QStringLiteral("9123"));
    Apila_valor(QStringLiteral("2"));
    Apila_valor(QStringLiteral("123"));
    Apila_valor(QString());
    EXPECT_EQ(Abre_PV<lisCLIENTE_PV>(QStringLiteral("9123")).valor, QStringLiteral("150"));
}

TEST_F(CatalogosPV, UnidadesDeUnProducto)
{
    // Pushed: the translate flag, then the product.
    Apila_valor(false);
    Apila_valor(QString());
    const AperturaPV sin = Abre_PV<lisUM_PV>(QStringLiteral("UNI"));
    EXPECT_FALSE(sin.ok);
    EXPECT_EQ(sin.errores, QStringList{"No ha enviado el producto del cual desea consultar las unidades de medida"});

    ventana.empresa = QStringLiteral("EB");
    Apila_valor(true);
    Apila_valor(QStringLiteral("7402"));
    const AperturaPV barras = Abre_PV<lisUM_PV>(QStringLiteral("LB"));
    EXPECT_EQ(barras.filas, QStringList{"LB"});
    EXPECT_EQ(barras.valor, QStringLiteral("LB"));
    EXPECT_TRUE(barras.titulo.contains(QStringLiteral("P3")));

    Apila_valor(true);
    Apila_valor(QStringLiteral("nada"));
    const AperturaPV desconocido = Abre_PV<lisUM_PV>(QStringLiteral("LB"));
    EXPECT_FALSE(desconocido.ok);
    EXPECT_EQ(desconocido.errores.size(), 2);

    Apila_valor(false);
    Apila_valor(QStringLiteral("P2"));
    EXPECT_EQ(Abre_PV<lisUM_PV>(QStringLiteral("CJ")).filas, (QStringList{"CJ", "UNI"}));
}

namespace {
class ClientesPV : public CatalogosPV {
protected:
    static QString Clientes(const char* empresa)
    {
        return Valor(QStringLiteral("SELECT coalesce(string_agg(NIT_CLIENTE || '/' || CODIGO_CLIENTE || '/' || coalesce(EXENTO_IVA, '-')"
                                    " || coalesce(IVA_EN_PRECIO, '-') || coalesce(PAGA_EN_CHEQUES, '-') || '/'"
                                    " || coalesce(DESCUENTO_CLIENTE::text, '-') || '/' || coalesce(rtrim(CODIGO_MONEDA), '-')"
                                    " || '/' || coalesce(rtrim(CODIGO_NIVEL_PRECIO), '-') || '/' || ACTUALIZAR_REGISTRO, ','"
                                    " ORDER BY NIT_CLIENTE, CODIGO_CLIENTE), '') FROM PV_CLIENTE"
                                    " WHERE CODIGO_EMPRESA = '%1' AND NIT_CLIENTE LIKE '7%'")
                         .arg(QLatin1String(empresa)));
    }
    static void Agrega(selCLIENTE_PV& f, const QString& nit)
    {
        f.Opciones_click(QStringLiteral("Agregar"));
        f.ponTexto(QStringLiteral("NIT_CLIENTE"), nit);
        f.ponTexto(QStringLiteral("NOMBRE_FACTURA"), QStringLiteral("Cliente ") + nit);
        f.Aceptar();
    }
};
} // namespace

TEST_F(ClientesPV, SinCaracteristicasNoSeGuardaNingunCliente)
{
    selCLIENTE_PV f;
    f.show();
    guion().limpia();
    Agrega(f, QStringLiteral("700"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{"Debe parametrizar las características generales de los nuevos clientes"});
    EXPECT_EQ(Clientes("ES"), QString());
    // A stored customer with complete values is still modified and deleted.
    Datos(QStringLiteral("INSERT INTO PV_CLIENTE VALUES ('ES', '701', 5, 'Viejo', NULL, NULL, 'N', 'S', 0, 'GTQ', NULL, 'N', 0)"));
    f.Refresh_data();
    f.Opciones_click(QStringLiteral("Consultar"));
    Selecciona_item(f.lista(), QStringLiteral("701"), 0, true, QString());
    f.Registros_ItemClick();
    EXPECT_EQ(f.texto(QStringLiteral("CODIGO_CLIENTE")), QStringLiteral("5"));
    f.Opciones_click(QStringLiteral("Modificar"));
    f.ponTexto(QStringLiteral("NOMBRE_FACTURA"), QStringLiteral("Nuevo nombre"));
    guion().limpia();
    f.Aceptar();
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << guion().textos().join('\n').toStdString();
    EXPECT_EQ(Clientes("ES"), QStringLiteral("701/5/NSN/0.000/GTQ/-/1"));
}

TEST_F(ClientesPV, LosNuevosClientesTomanLasCaracteristicasGuardadas)
{
    selCLIENTE_PV f;
    f.show();
    // The defaults saved while the customers form is open reach its next new customer.
    {
        manCLIENTE_OMISION_PV omision;
        omision.show();
        omision.campos()->ponValor(QStringLiteral("EXENTO_IVA"), QStringLiteral("N"));
        omision.campos()->ponValor(QStringLiteral("IVA_EN_PRECIO"), QStringLiteral("S"));
        omision.campos()->ponValor(QStringLiteral("PAGA_EN_CHEQUES"), QStringLiteral("S"));
        omision.campos()->ponTexto(QStringLiteral("DESCUENTO_CLIENTE"), QStringLiteral("5.000"));
        omision.campos()->ponTexto(QStringLiteral("CODIGO_MONEDA"), QStringLiteral("USD"));
        guion().limpia();
        omision.Aceptar();
        ASSERT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << guion().textos().join('\n').toStdString();
    }
    EXPECT_EQ(Omision_cliente().moneda, QStringLiteral("USD"));
    Agrega(f, QStringLiteral("777"));
    EXPECT_EQ(Clientes("ES"), QStringLiteral("777/0/NSS/5.000/USD/-/1"));
    // Still adding, cleared with code 0 and the defaults.
    EXPECT_EQ(f.texto(QStringLiteral("CODIGO_CLIENTE")), QStringLiteral("0"));
    EXPECT_EQ(f.texto(QStringLiteral("CODIGO_MONEDA")), QStringLiteral("USD"));

    // "777 " is "777": refused as a repeated key, not a second customer.
    guion().limpia();
    Agrega(f, QStringLiteral("777 "));
    EXPECT_EQ(guion().textos(TipoMensaje::Error).size(), 1);
    EXPECT_EQ(Clientes("ES"), QStringLiteral("777/0/NSS/5.000/USD/-/1"));

    // Deleted with its code 0.
    f.Opciones_click(QStringLiteral("Consultar"));
    Selecciona_item(f.lista(), QStringLiteral("777"), 0, true, QString());
    f.Registros_ItemClick();
    f.Opciones_click(QStringLiteral("Eliminar"));
    f.Aceptar();
    EXPECT_EQ(Clientes("ES"), QString());
}

TEST_F(ClientesPV, UnCambioDeEmpresaLeeSusClientesYSusCaracteristicas)
{
    Datos(QStringLiteral("INSERT INTO PV_CLIENTE_OMISION VALUES ('ES', 'N', 'S', 'N', 0, 'GTQ', 'PUB'),"
                         " ('EB', 'S', 'N', 'N', 2.5, 'USD', NULL)"));
    selCLIENTE_PV f;
    f.show();
    manCLIENTE_OMISION_PV omision;
    omision.show();
    EXPECT_EQ(omision.valor(QStringLiteral("CODIGO_MONEDA")), QStringLiteral("GTQ"));
    ventana.empresa = QStringLiteral("EB");
    f.Refresh_data();
    omision.Refresh_data();
    EXPECT_EQ(omision.valor(QStringLiteral("CODIGO_MONEDA")), QStringLiteral("USD"));
    EXPECT_EQ(f.lista()->cuenta(), 1);
    Agrega(f, QStringLiteral("780"));
    EXPECT_EQ(Clientes("EB"), QStringLiteral("780/0/SNN/2.500/USD/-/1"));
    EXPECT_EQ(Clientes("ES"), QString());
}

} // namespace prueba_Catalogos_PV
