// The commercial catalogue forms of QEV_GN, tried as a user works them: added, changed, found and
// deleted, with each form's own checks.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>
#include <memory>
#include <ostream>

#include "Configuracion_ini.h"
#include "ListaRegistros.h"
#include "Mensajes.h"
#include "PruebaForma.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Configuracion_usuario.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Pila_valores.h"
#include "Reglas_comerciales.h"
#include "selBANCO.h"
#include "selCONDICION.h"
#include "selMOTIVO.h"
#include "selNIVELPRECIO.h"
#include "selOTRO_TIPO_PAGO.h"
#include "selPROVEEDOR.h"
#include "selEMISOR_TC.h"
#include "selIMPUESTO.h"
#include "selMONEDA.h"
#include "selSTD_COLOR.h"
#include "Impresion_prueba.h"

namespace prueba_Catalogos_comerciales {


namespace {
const QString MAYOR_A_CERO = QStringLiteral("Ingrese un valor mayor a CERO (0)");
const QString SIN_PORCENTAJE = QStringLiteral("No puede dejar de ingresar valor en: PORCENTAJE");

class CatalogosComerciales : public PruebaCatalogo {
protected:
    void SetUp() override
    {
        PruebaCatalogo::SetUp();
        Datos(QStringLiteral(
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Una', '1'), ('E02', 'Dos', '2');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, DESCRIPCION_CORTA_MONEDA, SIMBOLO,"
            "                       TASA_EQUIVALENTE_A_BASE, ESTADO_MONEDA)"
            " VALUES ('E01', 'U', 'Unidad', 'Unidades', 'U', 1, 'A'), ('E01', 'US', 'Dólar', 'Dólares', '$', 7.1234567, 'A'),"
            "        ('E01', 'EUR', 'Euro', 'Euros', 'E', 8.5, 'I'), ('E02', 'MXN', 'Peso', 'Pesos', '$', 0.4, 'A');"
            "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO, ESTADO_CONDICION)"
            " VALUES ('E01', 'CON', 'Contado', 0, 'A'), ('E01', 'VIE', 'Vieja', 15, 'I'), ('E02', 'C2', 'Otra', 5, 'A');"));
    }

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
         {{"CODIGO_CONDICION", "30D"}, {"DESCRIPCION_CONDICION", "Treinta a/b/c"}, {"DIAS_PLAZO", "0"}}},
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

// A rate or a tax of 0 is refused with the message; empty, the box is required and named by its
// caption; in Eliminar nothing is checked.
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
        {[] { return new selIMPUESTO; }, "PORCENTAJE_IMPUESTO", "", {SIN_PORCENTAJE}, "DESCRIPCION_IMPUESTO"},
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
    // A new tax starts with an empty percentage: Aceptar stops there and names it.
    {
        guion().limpia();
        selIMPUESTO forma;
        forma.Carga();
        forma.Opciones_click(QStringLiteral("Agregar"));
        EXPECT_TRUE(forma.texto(QStringLiteral("PORCENTAJE_IMPUESTO")).isEmpty());
        forma.ponTexto(QStringLiteral("CODIGO_IMPUESTO"), QStringLiteral("ISR"));
        forma.ponTexto(QStringLiteral("DESCRIPCION_IMPUESTO"), QStringLiteral("Renta"));
        forma.Aceptar();
        EXPECT_EQ(guion().textos(), QStringList{SIN_PORCENTAJE});
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_IMPUESTO")), QStringLiteral("1"));
    }
    // Eliminar checks nothing: a tax whose box reads 0 is deleted.
    selIMPUESTO forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Eliminar"));
    forma.ponTexto(QStringLiteral("PORCENTAJE_IMPUESTO"), QStringLiteral("0.000"));
    forma.Aceptar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_IMPUESTO")), QStringLiteral("0"));
}

namespace {
// The account rows of the grid: code, number, name, currency, type and state, as shown.
QStringList Cuentas(Grid* grid)
{
    QStringList filas;
    for (int f = 1; f <= grid->filas(); ++f) {
        QStringList celdas;
        for (int c = 1; c <= 6; ++c)
            celdas << grid->texto(c, f).trimmed();
        filas << celdas.join(QLatin1Char('|'));
    }
    return filas;
}

// Chooses the item whose code is the one given.
void Elige_celda(Grid* grid, int col, int fila, const QString& codigo)
{
    for (const QString& e : grid->modelo()->elementos(col, fila))
        if (e.section(QLatin1Char(':'), 0, 0).trimmed() == codigo) {
            grid->ponTexto(col, fila, e);
            return;
        }
    ADD_FAILURE() << "sin elemento " << codigo.toStdString();
}

void Shift_Del(Grid* grid)
{
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Delete, Qt::ShiftModifier);
    QApplication::sendEvent(grid, &tecla);
}

void Llena_cuenta(Grid* grid, int fila, const QString& codigo, const QString& moneda)
{
    while (grid->filas() < fila)
        Nueva_fila(grid, false);
    grid->ponTexto(1, fila, codigo);
    grid->ponTexto(2, fila, QStringLiteral("N-") + codigo);
    grid->ponTexto(3, fila, QStringLiteral("Cuenta ") + codigo);
    Elige_celda(grid, 4, fila, moneda);
    Elige_celda(grid, 5, fila, QStringLiteral("A"));
    Elige_celda(grid, 6, fila, QStringLiteral("A"));
}
} // namespace

// Accounts: each currency by its exact code ("U" is not "US"), the bank and all its accounts in
// one transaction (rolled back when an account fails), a repeated code refused before anything is
// written, balances kept, the accounts deleted before the bank.
TEST_F(CatalogosComerciales, BancoConSusCuentas)
{
    Datos(QStringLiteral(
        "INSERT INTO GN_BANCO (CODIGO_EMPRESA, CODIGO_BANCO, DESCRIPCION_BANCO) VALUES ('E01', 'B1', 'Banco uno');"
        "INSERT INTO GN_BANCO_CUENTA VALUES ('E01', 'B1', 'C1', '111', 'Uno', 'U', 'M', 'A', 500),"
        "                                   ('E01', 'B1', 'C2', '222', 'Dos', 'US', 'A', 'I', 70);"));
    const auto cuentas = [] {
        return Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_CUENTA) || '/' || NOMBRE_CUENTA || '/' || rtrim(CODIGO_MONEDA)"
                                    " || '/' || SALDO_CUENTA_BANCO, ',' ORDER BY CODIGO_CUENTA) FROM GN_BANCO_CUENTA"));
    };
    selBANCO forma;
    forma.Carga();
    Grid* grid = forma.grid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(Cuentas(grid).mid(0, 2), (QStringList{"C1|111|Uno|U    : Unidad|M: Monetario / Cheques|A: Activa",
                                                    "C2|222|Dos|US   : Dólar|A: Ahorro|I: Inactiva"}));

    // Shift+Del on a stored account: when its check fails the line stays, without a question;
    // otherwise, after Yes, it is deleted at once.
    forma.Opciones_click(QStringLiteral("Modificar"));
    const int filas = grid->filas();
    grid->ponCeldaActiva(1, 2);
    Datos(QStringLiteral("REVOKE SELECT ON GN_BANCO_CUENTA FROM qev_usuarios, qev_administradores"));
    guion().limpia();
    Shift_Del(grid);
    Datos(QStringLiteral("GRANT SELECT ON GN_BANCO_CUENTA TO qev_usuarios, qev_administradores"));
    EXPECT_EQ(grid->filas(), filas);
    EXPECT_TRUE(guion().textos(TipoMensaje::Confirmacion).isEmpty());
    EXPECT_EQ(guion().textos(TipoMensaje::Error).size(), 1);
    guion().limpia();
    guion().confirmaciones << RESPUESTA_SI;
    grid->ponCeldaActiva(1, 2);
    Shift_Del(grid);
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion), QStringList{QStringLiteral("Está seguro de eliminar la cuenta: C2?")});
    EXPECT_EQ(cuentas(), QStringLiteral("C1/Uno/U/500.0000"));
    forma.Cancelar();
    guion().limpia();

    // The second new account names a currency gone meanwhile: nothing of the save stays.
    forma.Opciones_click(QStringLiteral("Modificar"));
    forma.ponTexto(QStringLiteral("DESCRIPCION_BANCO"), QStringLiteral("Banco cambiado"));
    grid->ponTexto(3, 1, QStringLiteral("Uno cambiada"));
    Llena_cuenta(grid, 3, QStringLiteral("C3"), QStringLiteral("US"));
    Llena_cuenta(grid, 4, QStringLiteral("C4"), QStringLiteral("EUR"));
    Datos(QStringLiteral("DELETE FROM GN_MONEDA WHERE CODIGO_MONEDA = 'EUR'"));
    forma.Aceptar();
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("No existe MONEDA: EUR")});
    EXPECT_EQ(cuentas(), QStringLiteral("C1/Uno/U/500.0000"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRIPCION_BANCO FROM GN_BANCO")), QStringLiteral("Banco uno"));
    EXPECT_EQ(forma.modo(), MODO_MODIFICAR);

    // A repeated code is refused before anything is written.
    guion().limpia();
    Llena_cuenta(grid, 4, QStringLiteral("C1"), QStringLiteral("U"));
    forma.Aceptar();
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("La cuenta C1 está repetida.")});
    EXPECT_EQ(grid->filaActiva(), 4);
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRIPCION_BANCO FROM GN_BANCO")), QStringLiteral("Banco uno"));

    // Saved: the changed account keeps its balance, the new one starts at 0.
    guion().limpia();
    Llena_cuenta(grid, 4, QStringLiteral("C4"), QStringLiteral("U"));
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();
    EXPECT_EQ(cuentas(), QStringLiteral("C1/Uno cambiada/U/500.0000,C3/Cuenta C3/US/0.0000,C4/Cuenta C4/U/0.0000"));

    // A model bank in Agregar: its accounts are copied into the grid; a changed code there deletes
    // nothing, and the new bank gets the grid's accounts.
    forma.Opciones_click(QStringLiteral("Agregar"));
    Elige(forma, QStringLiteral("B1"));
    ASSERT_GE(grid->filas(), 3);
    grid->ponTexto(1, 1, QStringLiteral("C9"));
    forma.ponTexto(QStringLiteral("CODIGO_BANCO"), QStringLiteral("B2"));
    forma.Aceptar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_BANCO_CUENTA WHERE CODIGO_BANCO = 'B1'")), QStringLiteral("3"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_CUENTA), ',' ORDER BY CODIGO_CUENTA) FROM GN_BANCO_CUENTA"
                                   " WHERE CODIGO_BANCO = 'B2'")),
              QStringLiteral("C3,C4,C9"));

    // Eliminar: the accounts go first, in the same transaction, whatever the grid shows.
    forma.Opciones_click(QStringLiteral("Consultar"));
    Elige(forma, QStringLiteral("B2"));
    forma.Opciones_click(QStringLiteral("Eliminar"));
    Limpia_grid(grid);
    forma.Aceptar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_BANCO_CUENTA WHERE CODIGO_BANCO = 'B2'")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_BANCO), ',') FROM GN_BANCO")), QStringLiteral("B1"));

    // Another company: its banks, and its currencies in the grid.
    ventana.empresa = QStringLiteral("E02");
    forma.Refresh_data();
    EXPECT_EQ(forma.lista()->cuenta(), 0);
    QStringList monedas;
    for (const QString& e : grid->modelo()->elementos(4, 1))
        monedas << e.section(QLatin1Char(':'), 0, 0).trimmed();
    EXPECT_EQ(monedas, QStringList{QStringLiteral("MXN")});
}

// Supplier combos: the company's active conditions and currencies, a stored code selected
// exactly; an inactive condition leaves the combo without a selection, which stops Modificar.
TEST_F(CatalogosComerciales, ProveedorConCondicionInactiva)
{
    Datos(QStringLiteral("INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, SALDO_PROVEEDOR,"
                         "                          CODIGO_CONDICION, CODIGO_MONEDA)"
                         " VALUES ('E01', 7, 'Siete', 1234.5, 'VIE', 'U'), ('E01', 8, 'Ocho', 0, 'CON', 'US')"));
    selPROVEEDOR forma;
    forma.Carga();
    auto* condicion = qobject_cast<QComboBox*>(forma.control(QStringLiteral("CODIGO_CONDICION")));
    auto* moneda = qobject_cast<QComboBox*>(forma.control(QStringLiteral("CODIGO_MONEDA")));
    EXPECT_EQ(condicion->count(), 1);
    EXPECT_EQ(moneda->count(), 2);   // U and US; EUR is inactive
    Elige(forma, QStringLiteral("7"));
    EXPECT_EQ(condicion->currentIndex(), -1);
    EXPECT_EQ(moneda->currentText().section(':', 0, 0).trimmed(), QStringLiteral("U"));
    EXPECT_EQ(forma.texto(QStringLiteral("SALDO_PROVEEDOR")), QStringLiteral("1,234.50"));
    Elige(forma, QStringLiteral("8"));
    EXPECT_EQ(moneda->currentText().section(':', 0, 0).trimmed(), QStringLiteral("US"));

    Elige(forma, QStringLiteral("7"));
    forma.Opciones_click(QStringLiteral("Modificar"));
    forma.ponTexto(QStringLiteral("DESCRIPCION_PROVEEDOR"), QStringLiteral("Cambiado"));
    forma.Aceptar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRIPCION_PROVEEDOR FROM GN_PROVEEDOR WHERE CODIGO_PROVEEDOR = 7")),
              QStringLiteral("Siete"));
    condicion->setCurrentIndex(0);
    forma.Aceptar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRIPCION_PROVEEDOR || CODIGO_CONDICION || SALDO_PROVEEDOR FROM GN_PROVEEDOR"
                                   " WHERE CODIGO_PROVEEDOR = 7")),
              QStringLiteral("CambiadoCON1234.5000"));

    // Another company: its active conditions and currencies.
    ventana.empresa = QStringLiteral("E02");
    forma.Refresh_data();
    ASSERT_EQ(condicion->count(), 1);
    EXPECT_TRUE(condicion->itemText(0).startsWith(QStringLiteral("C2")));
    ASSERT_EQ(moneda->count(), 1);
    EXPECT_TRUE(moneda->itemText(0).startsWith(QStringLiteral("MXN")));
}

// The remembered reason type selects its item; missing, empty or unknown gives "TRASB". The list
// and a new reason follow the selected type; closing remembers it.
TEST_F(CatalogosComerciales, MotivoRecordado)
{
    Datos(QStringLiteral("INSERT INTO GN_MOTIVO VALUES ('E01', 'TRASB', 'ERR', 'Error en traslado', 'A'),"
                         " ('E01', 'ANFAC', 'ERR', 'Error en factura', 'A'), ('E01', 'ANFAC', 'DEV', 'Devolución', 'I')"));
    const QList<std::pair<QVariant, QString>> casos = {
        {QVariant(), "TRASB"}, {QStringLiteral("ANFAC"), "ANFAC"}, {QString(), "TRASB"}, {QStringLiteral("XYZ"), "TRASB"}};
    for (const auto& [recordado, tipo] : casos) {
        SCOPED_TRACE(recordado.toString().toStdString());
        if (recordado.isValid())
            Graba_config(QStringLiteral("selMOTIVO"), QStringLiteral("ULT_CLASE"), recordado);
        else
            Borra_config(QStringLiteral("selMOTIVO"), QStringLiteral("ULT_CLASE"));
        selMOTIVO forma;
        forma.Carga();
        EXPECT_EQ(forma.tipo()->currentText().left(5), tipo);
        EXPECT_EQ(forma.texto(QStringLiteral("DESCRIPCION_MOTIVO")),
                  tipo == "ANFAC" ? QStringLiteral("Devolución") : QStringLiteral("Error en traslado"));
        EXPECT_EQ(forma.lista()->cuenta(), tipo == "ANFAC" ? 2 : 1);
    }
    // A reason added under SOLVT is stored with that type and listed only under it.
    {
        selMOTIVO forma;
        forma.Carga();
        forma.tipo()->setCurrentIndex(2);
        EXPECT_EQ(forma.lista()->cuenta(), 0);
        forma.Opciones_click(QStringLiteral("Agregar"));
        forma.ponTexto(QStringLiteral("VALOR_MOTIVO"), QStringLiteral("ERR"));
        forma.ponTexto(QStringLiteral("DESCRIPCION_MOTIVO"), QStringLiteral("Error en solicitud"));
        forma.Aceptar();
        EXPECT_EQ(forma.lista()->cuenta(), 1);
        EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRIPCION_MOTIVO FROM GN_MOTIVO WHERE TIPO_MOTIVO = 'SOLVT'")),
                  QStringLiteral("Error en solicitud"));
        // Changing the type while adding shows its first reason, still adding.
        forma.tipo()->setCurrentIndex(0);
        EXPECT_EQ(forma.modo(), MODO_AGREGAR);
        EXPECT_EQ(forma.texto(QStringLiteral("DESCRIPCION_MOTIVO")), QStringLiteral("Error en traslado"));
        forma.tipo()->setCurrentIndex(1);   // no reasons of TOMAF: empty fields, still adding
        EXPECT_EQ(forma.modo(), MODO_AGREGAR);
        EXPECT_TRUE(forma.texto(QStringLiteral("DESCRIPCION_MOTIVO")).isEmpty());
        // The same code under another type is that type's reason.
        forma.Opciones_click(QStringLiteral("Consultar"));
        forma.tipo()->setCurrentIndex(3);
        Elige(forma, QStringLiteral("ERR"));
        EXPECT_EQ(forma.texto(QStringLiteral("DESCRIPCION_MOTIVO")), QStringLiteral("Error en factura"));
        forma.close();
    }
    EXPECT_EQ(Lee_config(QStringLiteral("selMOTIVO"), QStringLiteral("ULT_CLASE")).toString(), QStringLiteral("ANFAC"));
}

// Price levels: listed by hierarchy; leaving a quantity box applies the quantity rule; the
// hierarchy 0 and missing quantities are saved as such.
TEST_F(CatalogosComerciales, NivelesDePrecio)
{
    Datos(QStringLiteral("INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO,"
                         "                             JERARQUIA_NIVEL, CANTIDAD_INICIAL)"
                         " VALUES ('E01', 'PUB', 'Público', 10, NULL), ('E01', 'MAY', 'Mayoreo', 5, 1000), ('E01', 'DIS', 'Dist', 7, 0)"));
    selNIVELPRECIO forma;
    forma.Carga();
    QStringList codigos;
    for (int f = 1; f <= forma.lista()->cuenta(); ++f)
        codigos << forma.lista()->texto(f, 1).trimmed() + "=" + forma.lista()->texto(f, 5);
    EXPECT_EQ(codigos, (QStringList{"MAY=1,000.00000", "DIS=0.00000", "PUB="}));

    forma.Opciones_click(QStringLiteral("Agregar"));
    auto* inicial = qobject_cast<QLineEdit*>(forma.control(QStringLiteral("CANTIDAD_INICIAL")));
    const QList<std::pair<QString, QString>> casos = {
        {"0", ""}, {"", ""}, {".5", "0.50000"}, {"12", "12.00000"}, {"7.", "7.00000"}, {"1,000.00000", "1000.00000"}};
    for (const auto& [escrito, queda] : casos) {
        inicial->setText(escrito);
        QFocusEvent salida(QEvent::FocusOut);
        QApplication::sendEvent(inicial, &salida);
        EXPECT_EQ(inicial->text(), queda) << escrito.toStdString();
    }
    forma.ponTexto(QStringLiteral("CODIGO_NIVEL_PRECIO"), QStringLiteral("NUE"));
    forma.ponTexto(QStringLiteral("DESCRIPCION_NIVEL_PRECIO"), QStringLiteral("Nuevo"));
    forma.ponTexto(QStringLiteral("JERARQUIA_NIVEL"), QStringLiteral("0"));
    forma.ponTexto(QStringLiteral("CANTIDAD_INICIAL"), QString());
    forma.ponTexto(QStringLiteral("CANTIDAD_FINAL"), QStringLiteral("12.00000"));
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT JERARQUIA_NIVEL || '/' || coalesce(CANTIDAD_INICIAL::text, 'nulo') || '/' || CANTIDAD_FINAL"
                                   " FROM GN_NIVEL_PRECIO WHERE CODIGO_NIVEL_PRECIO = 'NUE'")),
              QStringLiteral("0/nulo/12.00000"));
}

// Other payment types: the special kind fixes column 1 and locks the eight controls; the blank
// item frees them; a type "M" without currency is saved with the title "Monto" and no currency.
TEST_F(CatalogosComerciales, TipoDePagoEspecial)
{
    selOTRO_TIPO_PAGO forma;
    forma.Carga();
    forma.Opciones_click(QStringLiteral("Agregar"));
    forma.especial()->setCurrentIndex(1);   // M: Otra moneda
    EXPECT_EQ(forma.tipo(1)->currentText(), QStringLiteral("N: Numérico"));
    EXPECT_EQ(forma.titulo(1)->text(), QStringLiteral("Monto "));
    EXPECT_TRUE(forma.titulo(4)->isReadOnly());
    forma.moneda()->setText(QStringLiteral("US"));
    EXPECT_EQ(forma.descripcionMoneda()->text(), QStringLiteral("Dólares"));
    EXPECT_EQ(forma.titulo(1)->text(), QStringLiteral("Monto DÓLARES"));
    forma.moneda()->setText(QString());
    EXPECT_EQ(forma.titulo(1)->text(), QStringLiteral("Monto DÓLARES"));   // the title stays

    forma.especial()->setCurrentIndex(0);   // the blank item
    EXPECT_EQ(forma.tipo(1)->currentIndex(), -1);
    EXPECT_TRUE(forma.titulo(1)->text().isEmpty());
    EXPECT_FALSE(forma.titulo(1)->isReadOnly());

    // Pairs of columns 2 to 4: a kind without title stops the save.
    forma.ponTexto(QStringLiteral("CODIGO_TIPO_PAGO"), QStringLiteral("TRF"));
    forma.ponTexto(QStringLiteral("DESCRIPCION_TIPO_PAGO"), QStringLiteral("Transferencia"));
    forma.tipo(1)->setCurrentIndex(0);
    forma.titulo(1)->setText(QStringLiteral("Banco"));
    forma.tipo(3)->setCurrentIndex(2);
    forma.Aceptar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_OTRO_TIPO_PAGO")), QStringLiteral("0"));
    forma.tipo(3)->setCurrentIndex(3);   // the blank kind empties its title and goes as Null
    forma.Aceptar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT TIPO_COL1 || TITULO_COL1 || coalesce(TIPO_COL3, 'nulo') FROM GN_OTRO_TIPO_PAGO")),
              QStringLiteral("CBanconulo"));

    forma.especial()->setCurrentIndex(1);
    forma.ponTexto(QStringLiteral("CODIGO_TIPO_PAGO"), QStringLiteral("M"));
    forma.ponTexto(QStringLiteral("DESCRIPCION_TIPO_PAGO"), QStringLiteral("Otra moneda"));
    forma.Aceptar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT TIPO_COL1 || '/' || TITULO_COL1 || '/' || TIPO_PAGO_ESPECIAL || '/' ||"
                                   " coalesce(CODIGO_MONEDA, 'nulo') FROM GN_OTRO_TIPO_PAGO WHERE CODIGO_TIPO_PAGO = 'M'")),
              QStringLiteral("N/Monto/M/nulo"));
}

// Only the currencies have "Lista&do": the company's listing in the preview.
TEST_F(CatalogosComerciales, ListadoDeMonedas)
{
    Ruta_reportes() = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/reports/");
    selMONEDA forma;
    forma.Carga();
    ASSERT_NE(forma.boton(QStringLiteral("Listado")), nullptr);
    forma.Opciones_click(QStringLiteral("Listado"));
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join('\n').toStdString();
    EXPECT_EQ(guion().titulosVistaPrevia, QStringList{QStringLiteral("Catálogo de monedas por empresa")});
    for (const std::function<Forma_catalogo*()>& crea :
         std::initializer_list<std::function<Forma_catalogo*()>>{[] { return new selIMPUESTO; }, [] { return new selBANCO; },
                                                                 [] { return new selMOTIVO; }, [] { return new selSTD_COLOR; }}) {
        std::unique_ptr<Forma_catalogo> otra(crea());
        otra->Carga();
        EXPECT_EQ(otra->boton(QStringLiteral("Listado")), nullptr) << otra->objectName().toStdString();
    }
}

// A condition that a supplier names is kept, with the reporter's message.
TEST_F(CatalogosComerciales, CondicionEnUsoNoSeElimina)
{
    Datos(QStringLiteral("INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, CODIGO_CONDICION,"
                         " CODIGO_MONEDA) VALUES ('E01', 1, 'Uno', 'CON', 'U')"));
    selCONDICION forma;
    forma.Carga();
    Elige(forma, QStringLiteral("CON"));
    forma.Opciones_click(QStringLiteral("Eliminar"));
    forma.Aceptar();
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("No se puede eliminar, el registro está en uso en proveedores")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_CONDICION_PAGO WHERE CODIGO_CONDICION = 'CON'")), QStringLiteral("1"));
    EXPECT_EQ(forma.modo(), MODO_ELIMINAR);
}

} // namespace prueba_Catalogos_comerciales
