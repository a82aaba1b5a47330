// The commercial catalogue forms of QEV_GN, tried as a user works them: added, changed, found and
// deleted, with each form's own checks.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>
#include <memory>
#include <ostream>

#include "BaseDatosPrueba.h"
#include "ListaRegistros.h"
#include "Mensajes.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "selCONDICION.h"
#include "selEMISOR_TC.h"
#include "selIMPUESTO.h"
#include "selMONEDA.h"
#include "selSTD_COLOR.h"

void PrintTo(const QString& texto, std::ostream* salida)
{
    *salida << '"' << texto.toStdString() << '"';
}

namespace {
const QString MAYOR_A_CERO = QStringLiteral("Ingrese un valor mayor a CERO (0)");

class CatalogosComerciales : public PruebaBD {
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        ventana.empresa = QStringLiteral("E01");
        sesion().formaPrincipal = &ventana;
        Datos(QStringLiteral(
            "TRUNCATE GN_EMPRESA, GN_USUARIO CASCADE;"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Una', '1'), ('E02', 'Dos', '2');"
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'A', 'B', 1);"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, DESCRIPCION_CORTA_MONEDA, SIMBOLO,"
            "                       TASA_EQUIVALENTE_A_BASE, ESTADO_MONEDA)"
            " VALUES ('E01', 'U', 'Unidad', 'Unidades', 'U', 1, 'A'), ('E01', 'US', 'Dólar', 'Dólares', '$', 7.1234567, 'A'),"
            "        ('E01', 'EUR', 'Euro', 'Euros', 'E', 8.5, 'I'), ('E02', 'MXN', 'Peso', 'Pesos', '$', 0.4, 'A');")
                  .arg(BaseDatosPrueba::instancia().administrador()));
    }
    void TearDown() override
    {
        sesion().formaPrincipal = nullptr;
        PruebaBD::TearDown();
    }

    static void Datos(const QString& sql) { ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql)); }
    static QString Valor(const QString& sql) { return BaseDatosPrueba::instancia().valorSuperusuario(sql); }

    // Selects the list row of the code.
    static void Elige(Forma_catalogo& forma, const QString& codigo)
    {
        for (int f = 1; f <= forma.lista()->cuenta(); ++f)
            if (forma.lista()->texto(f, 1).trimmed() == codigo) {
                forma.lista()->selecciona(f);
                forma.Registros_ItemClick();
                return;
            }
        ADD_FAILURE() << "sin fila " << codigo.toStdString();
    }

    ServiciosPrueba ventana;
};

// One plain catalogue: its table, key column and the values typed for a new record.
struct Catalogo {
    std::function<Forma_catalogo*()> crea;
    QString tabla;
    QString llave;
    QString descripcion;
    QList<std::pair<QString, QString>> valores;   // the key first
};
} // namespace

// Every plain catalogue: a record added (saved active, a short description left empty saved as
// Null, a description "a/b/c" saved as typed), changed, and deleted again.
TEST_F(CatalogosComerciales, AgregaModificaYElimina)
{
    const QList<Catalogo> catalogos = {
        {[] { return new selMONEDA; }, "GN_MONEDA", "CODIGO_MONEDA", "DESCRIPCION_MONEDA",
         {{"CODIGO_MONEDA", "GTQ"}, {"DESCRIPCION_MONEDA", "Quetzal a/b/c"}, {"SIMBOLO", "Q"},
          {"TASA_EQUIVALENTE_A_BASE", "1.0000000"}}},
        {[] { return new selIMPUESTO; }, "GN_IMPUESTO", "CODIGO_IMPUESTO", "DESCRIPCION_IMPUESTO",
         {{"CODIGO_IMPUESTO", "IVA"}, {"DESCRIPCION_IMPUESTO", "Valor agregado a/b/c"}, {"PORCENTAJE_IMPUESTO", "12.000"}}},
        {[] { return new selEMISOR_TC; }, "GN_EMISOR_TC", "CODIGO_EMISOR", "DESCRIPCION_EMISOR",
         {{"CODIGO_EMISOR", "VIS"}, {"DESCRIPCION_EMISOR", "Visión a/b/c"}}},
        {[] { return new selCONDICION; }, "GN_CONDICION_PAGO", "CODIGO_CONDICION", "DESCRIPCION_CONDICION",
         {{"CODIGO_CONDICION", "CON"}, {"DESCRIPCION_CONDICION", "Contado a/b/c"}, {"DIAS_PLAZO", "0"}}},
        {[] { return new selSTD_COLOR; }, "GN_COLOR", "CODIGO_COLOR_STD", "DESCRIPCION_COLOR_STD",
         {{"CODIGO_COLOR_STD", "ROJ"}, {"DESCRIPCION_COLOR_STD", "Rojo a/b/c"}}},
    };
    for (const Catalogo& c : catalogos) {
        SCOPED_TRACE(c.tabla.toStdString());
        guion().limpia();
        std::unique_ptr<Forma_catalogo> forma(c.crea());
        forma->Carga();
        const QString codigo = c.valores.first().second;
        const QString donde = QStringLiteral(" FROM %1 WHERE CODIGO_EMPRESA = 'E01' AND %2 = '%3'").arg(c.tabla, c.llave, codigo);

        forma->Opciones_click(QStringLiteral("Agregar"));
        for (const auto& [columna, texto] : c.valores)
            forma->ponTexto(columna, texto);
        forma->Aceptar();
        EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();
        const QString corta = QStringLiteral("DESCRIPCION_CORTA_") + c.descripcion.mid(QStringLiteral("DESCRIPCION_").size());
        EXPECT_EQ(Valor(QStringLiteral("SELECT %1 || '|' || coalesce(%2, '<nulo>') || '|' || ESTADO_%3")
                            .arg(c.descripcion, c.tabla == "GN_COLOR" ? "DESCRIPCION_CORTA_COLOR_STD" : corta,
                                 forma->estado()->objectName().mid(7))
                        + donde),
                  c.valores.at(1).second + QStringLiteral("|<nulo>|A"));
        EXPECT_EQ(forma->modo(), MODO_AGREGAR);
        EXPECT_TRUE(forma->texto(c.llave).isEmpty());

        forma->Opciones_click(QStringLiteral("Consultar"));
        Elige(*forma, codigo);
        forma->Opciones_click(QStringLiteral("Modificar"));
        forma->ponTexto(c.descripcion, QStringLiteral("Cambiada"));
        forma->Aceptar();
        EXPECT_EQ(Valor(QStringLiteral("SELECT ") + c.descripcion + donde), QStringLiteral("Cambiada"));

        Elige(*forma, codigo);
        forma->Opciones_click(QStringLiteral("Eliminar"));
        forma->Aceptar();
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*)") + donde), QStringLiteral("0"));
        EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();
    }
}

// The rate box takes the stored rate, not the list's 5 decimals: saved again, it keeps all 7.
TEST_F(CatalogosComerciales, TasaDeSieteDecimales)
{
    selMONEDA forma;
    forma.Carga();
    EXPECT_EQ(forma.windowTitle(), QStringLiteral(" Monedas (selMONEDA)"));
    QStringList codigos;
    for (int f = 1; f <= forma.lista()->cuenta(); ++f)
        codigos << forma.lista()->texto(f, 1).trimmed();
    EXPECT_EQ(codigos, (QStringList{"EUR", "U", "US"}));   // inactive ones too, this company's only
    Elige(forma, QStringLiteral("US"));
    EXPECT_EQ(forma.texto(QStringLiteral("TASA_EQUIVALENTE_A_BASE")), QStringLiteral("7.1234567"));
    forma.Opciones_click(QStringLiteral("Modificar"));
    forma.ponTexto(QStringLiteral("SIMBOLO"), QStringLiteral("US$"));
    forma.Aceptar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT TASA_EQUIVALENTE_A_BASE || SIMBOLO FROM GN_MONEDA WHERE CODIGO_MONEDA = 'US'")),
              QStringLiteral("7.1234567US$"));
}

// A rate or a tax of 0 is refused with the message; empty, the box is required; in
// Eliminar nothing is checked.
TEST_F(CatalogosComerciales, TasaEImpuestoCero)
{
    Datos(QStringLiteral("INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO)"
                         " VALUES ('E01', 'IVA', 'Valor agregado', 12)"));
    struct Caso {
        std::function<Forma_catalogo*()> crea;
        QString caja;
        QString texto;
        QStringList mensajes;
        QString descripcion;
    };
    const QList<Caso> casos = {
        {[] { return new selMONEDA; }, "TASA_EQUIVALENTE_A_BASE", "0.0000000", {MAYOR_A_CERO}, "DESCRIPCION_MONEDA"},
        {[] { return new selIMPUESTO; }, "PORCENTAJE_IMPUESTO", "0.000", {MAYOR_A_CERO}, "DESCRIPCION_IMPUESTO"},
        {[] { return new selIMPUESTO; }, "PORCENTAJE_IMPUESTO", "", {}, "DESCRIPCION_IMPUESTO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.caja + "=" + c.texto).toStdString());
        guion().limpia();
        std::unique_ptr<Forma_catalogo> forma(c.crea());
        forma->Carga();
        forma->Opciones_click(QStringLiteral("Modificar"));
        const QString antes = Valor(QStringLiteral("SELECT count(*) || max(DESCRIPCION_IMPUESTO) FROM GN_IMPUESTO"));
        forma->ponTexto(c.caja, c.texto);
        forma->ponTexto(c.descripcion, QStringLiteral("Otra"));
        forma->Aceptar();
        EXPECT_EQ(guion().textos(), c.mensajes);
        EXPECT_EQ(forma->modo(), MODO_MODIFICAR);
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) || max(DESCRIPCION_IMPUESTO) FROM GN_IMPUESTO")), antes);
    }
    // Eliminar checks nothing: a tax whose box reads 0 is deleted.
    selIMPUESTO forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Eliminar"));
    forma.ponTexto(QStringLiteral("PORCENTAJE_IMPUESTO"), QStringLiteral("0.000"));
    forma.Aceptar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_IMPUESTO")), QStringLiteral("0"));
}
