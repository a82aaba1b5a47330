// The till's points-of-sale form: points and drawers added, changed and deleted, as a user would.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QSettings>

#include "Programa.h"
#include "Configuracion_usuario.h"
#include "Grid.h"
#include "Inicio_sistema.h"
#include "ListaRegistros.h"
#include "Manejo_Grid.h"
#include "Prueba_PV.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "frmMenu_PV.h"
#include "selSUCURSAL_PV.h"

namespace prueba_selSUCURSAL_PV {

namespace {
// Seeds one company, E01, with branch S01 before each test, and reads the saved points and drawers
// back as one line of text, so an expectation can compare the whole table at once.
class SucursalPV : public PruebaPV {
protected:
    void SetUp() override
    {
        Define_programa(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta"));
        PruebaBD::SetUp();
        // Settings kept by an earlier test would otherwise still be there when the form opens.
        Almacen_usuario()->clear();
        // Series A and AB share their first letter, and Z belongs to branch S09, so a loose match
        // on the code or a missing branch filter shows up in the series combo.
        Datos(QStringLiteral("TRUNCATE PV_PARAMETRO, PV_SERIE, PV_MONEDA, PV_PUNTO_VENTA, PV_PUNTO_VENTA_GAVETA;"
                             "INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL,"
                             " NOMBRE_SUCURSAL, PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO,"
                             " DEDUCE_PRECIO_UM, UNIDAD_MEDIDA_ST, MONEDA_BASE, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)"
                             " VALUES ('E01', 'Una', '1', 'S01', 'Central', 12, 'S', 'S', 'N', 'S', 'UNI', 'GTQ', 100, 'N');"
                             "INSERT INTO PV_MONEDA VALUES ('E01', 'GTQ', 'Quetzal', 'Q', 1), ('E01', 'USD', 'Dólar', '$', 7.75);"
                             "INSERT INTO PV_SERIE VALUES ('E01', 'S01', 'AB', 'Otra', 'A', 'F'), ('E01', 'S01', 'A', 'Facturas', 'A', 'F'),"
                             " ('E01', 'S09', 'Z', 'Otra sucursal', 'A', 'F');"));
        // Connects last, once the parameters, currencies and series are stored.
        Conecta_cajero(true);
    }
    // One entry per point, as code/type/series/PC/person, ordered by code. string_agg gives NULL
    // over no rows, so coalesce turns an empty table into an empty text.
    static QString Puntos()
    {
        return Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_PUNTO_VENTA) || '/' || TIPO_PUNTO_VENTA || '/' || rtrim(CODIGO_SERIE)"
                                    " || '/' || NOMBRE_PC || '/' || RESPONSABLE_PUNTO_VENTA, ',' ORDER BY CODIGO_PUNTO_VENTA), '')"
                                    " FROM PV_PUNTO_VENTA"));
    }
    static QString Gavetas()
    {
        return Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_PUNTO_VENTA) || '/' || rtrim(CODIGO_MONEDA) || '/'"
                                    " || DESCRIPCION_CAJA || '/' || MONTO_INICIAL, ',' ORDER BY 1), '') FROM PV_PUNTO_VENTA_GAVETA"));
    }
    // The shown messages, used as failure text where the test expects none.
    QString Errores() const { return guion().textos().join(QLatin1Char('\n')); }
};
} // namespace

TEST_F(SucursalPV, PuntosYGavetas)
{
    // Declared before the form, so it is destroyed after it.
    frmMenu_PV menu;
    formaPrincipal() = &menu;
    menu.Llena_empresas();
    selSUCURSAL_PV f;
    f.show();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
    EXPECT_EQ(f.lista()->cuenta(), 1);
    f.Opciones_click(QStringLiteral("Primero"));
    Grid* p = f.puntos();
    // The model counts rows and columns from 0, while the Grid calls below take column, then row,
    // from 1.
    const auto editable = [p] { return p->model()->flags(p->model()->index(0, 0)).testFlag(Qt::ItemIsEditable); };
    EXPECT_FALSE(editable());
    f.Opciones_click(QStringLiteral("Modificar"));
    ASSERT_EQ(p->filas(), 1);
    EXPECT_TRUE(editable());
    // Only the branch's series, "A" apart from "AB".
    EXPECT_EQ(p->modelo()->elementos(3, 1).size(), 2);
    p->ponTexto(1, 1, QStringLiteral("CAJ01"));
    Busca_combo_celda(p, QStringLiteral("F"), 2, 1);
    // With its colon the search text cannot be the beginning of "AB".
    Busca_combo_celda(p, QStringLiteral("A:"), 3, 1);
    p->ponTexto(4, 1, QStringLiteral("EQUIPO-1"));
    p->ponTexto(5, 1, QStringLiteral("Ana: cajera"));
    Nueva_fila(p, false);
    // Repeats the first row's code on purpose, for the refusal below.
    p->ponTexto(1, 2, QStringLiteral("CAJ01"));
    Busca_combo_celda(p, QStringLiteral("P"), 2, 2);
    Busca_combo_celda(p, QStringLiteral("AB"), 3, 2);
    p->ponTexto(4, 2, QStringLiteral("EQUIPO-2"));
    p->ponTexto(5, 2, QStringLiteral("Luis"));
    f.Info_Gaveta(1);
    EXPECT_FALSE(f.marcoGavetas()->isHidden());
    // The base currency proposed for a point without drawers.
    Grid* g = f.gavetas();
    ASSERT_EQ(g->filas(), 2);
    EXPECT_EQ(g->valor(1, 1), 1);
    EXPECT_EQ(g->texto(2, 1), QStringLiteral("GTQ: Quetzal"));
    // The drawer still lacks its description, yet the repeated code is the one error reported, and
    // nothing is stored.
    f.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("El punto de venta CAJ01 está repetido.")});
    EXPECT_EQ(Puntos(), QString());
    guion().limpia();
    // With the codes distinct, the same save now gets as far as the drawer's empty description.
    // The table stays empty again.
    p->ponTexto(1, 2, QStringLiteral("PED01"));
    f.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("No puede dejar de ingresar valor en: DESCRIPCIÓN")});
    EXPECT_EQ(Puntos(), QString());
    guion().limpia();
    g->ponTexto(3, 1, QStringLiteral("Gaveta: quetzales"));
    g->ponTexto(4, 1, QStringLiteral("500.00"));
    f.Aceptar();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
    EXPECT_EQ(Puntos(), QStringLiteral("CAJ01/F/A/EQUIPO-1/Ana: cajera,PED01/P/AB/EQUIPO-2/Luis"));
    // PED01, of type P, gets no drawer; only the point whose drawers were filled in has one.
    EXPECT_EQ(Gavetas(), QStringLiteral("CAJ01/GTQ/Gaveta: quetzales/500.00"));

    // F to P: the save leaves the point without drawers.
    f.Opciones_click(QStringLiteral("Modificar"));
    ASSERT_EQ(p->texto(1, 1), QStringLiteral("CAJ01"));
    // The drawer saved above is still stored at this moment; the change of type alone must remove
    // it on saving.
    Busca_combo_celda(p, QStringLiteral("P"), 2, 1);
    f.Info_Gaveta(1);
    EXPECT_TRUE(f.marcoGavetas()->isHidden());
    f.Aceptar();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
    EXPECT_EQ(Gavetas(), QString());
}

TEST_F(SucursalPV, SinMonedaBaseNoAbre)
{
    // The currency rows remain, so the missing base is the single thing wrong when the form opens.
    Datos(QStringLiteral("UPDATE PV_PARAMETRO SET MONEDA_BASE = NULL"));
    frmMenu_PV menu;
    formaPrincipal() = &menu;
    menu.Llena_empresas();
    auto* f = new selSUCURSAL_PV;
    f->show();
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Se detectó que no ha especificado moneda base, POR FAVOR INDIQUE CUAL DE LAS EXISTENTES ES LA BASE")});
    // The test owns this form and deletes it while the menu still exists.
    delete f;
}

} // namespace prueba_selSUCURSAL_PV
