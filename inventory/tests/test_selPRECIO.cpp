// The price-list form: the active branches to tick, a list added with its branches, the ticks read
// back, a branch unticked by a change, and a tie of two lists of one branch refused whole.
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ListaRegistros.h"
#include "Prueba_IN.h"
#include "selPRECIO.h"

namespace {

class FormaPrecio : public PruebaFormaIN {
protected:
    void SetUp() override
    {
        PruebaFormaIN::SetUp();
        Datos(QStringLiteral("INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, ESTADO_SUCURSAL)"
                             " VALUES ('E1', 'S1', 'Norte', 'A'), ('E1', 'S2', 'Sur', 'A'), ('E1', 'S3', 'Cerrada', 'I');"));
    }
    static QString Marcadas(selPRECIO& f)
    {
        QStringList s;
        for (int i = 0; i < f.sucursales()->topLevelItemCount(); ++i)
            if (f.sucursales()->topLevelItem(i)->checkState(0) == Qt::Checked)
                s << f.sucursales()->topLevelItem(i)->text(0);
        return s.join(QLatin1Char(','));
    }
    static void Marca(selPRECIO& f, const QString& sucursal, bool marcada)
    {
        for (int i = 0; i < f.sucursales()->topLevelItemCount(); ++i)
            if (f.sucursales()->topLevelItem(i)->text(0) == sucursal)
                f.sucursales()->topLevelItem(i)->setCheckState(0, marcada ? Qt::Checked : Qt::Unchecked);
    }
    static void Nueva(selPRECIO& f, const QString& codigo, const QStringList& sucursales)
    {
        f.Opciones_click(QStringLiteral("Agregar"));
        f.ponTexto(QStringLiteral("CODIGO_LISTA"), codigo);
        f.ponTexto(QStringLiteral("DESCRIPCION_LISTA"), QStringLiteral("Lista ") + codigo);
        f.campos()->ponValor(QStringLiteral("FECHA_INI"), QStringLiteral("2025-03-01"));
        for (const QString& s : sucursales)
            Marca(f, s, true);
    }
    static QString Sucursales()
    {
        return Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_LISTA) || '/' || rtrim(CODIGO_SUCURSAL), ','"
                                    " ORDER BY CODIGO_LISTA, CODIGO_SUCURSAL), '') FROM GN_LISTA_PRECIO_SUCURSAL"));
    }
};

} // namespace

TEST_F(FormaPrecio, AgregaLeeYModificaSusSucursales)
{
    selPRECIO forma;
    Abre(forma);
    EXPECT_EQ(forma.windowTitle(), QStringLiteral(" Listas de precio (selPRECIO)"));
    ASSERT_EQ(forma.sucursales()->topLevelItemCount(), 2);   // the inactive branch is not offered

    Nueva(forma, QStringLiteral("L1"), {QStringLiteral("S1"), QStringLiteral("S2")});
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT rtrim(CODIGO_LISTA) || '|' || DESCRIPCION_LISTA || '|' || FECHA_INI || '|'"
                                   " || IVA_EN_PRECIO || VALOR_O_MARGEN || ESTADO_LISTA FROM GN_LISTA_PRECIO_ENC")),
              QStringLiteral("L1|Lista L1|2025-03-01|SVA"));
    EXPECT_EQ(Sucursales(), QStringLiteral("L1/S1,L1/S2"));

    forma.Opciones_click(QStringLiteral("Consultar"));
    forma.lista()->selecciona(1);
    forma.Registros_ItemClick();
    EXPECT_EQ(Marcadas(forma), QStringLiteral("S1,S2"));

    forma.Opciones_click(QStringLiteral("Modificar"));
    Marca(forma, QStringLiteral("S2"), false);
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();
    EXPECT_EQ(Sucursales(), QStringLiteral("L1/S1"));
}

TEST_F(FormaPrecio, DosListasVigentesElMismoDiaSeRechazan)
{
    selPRECIO forma;
    Abre(forma);
    Nueva(forma, QStringLiteral("L1"), {QStringLiteral("S1")});
    forma.Aceptar();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << Textos().toStdString();

    Nueva(forma, QStringLiteral("L2"), {QStringLiteral("S2"), QStringLiteral("S1")});
    forma.Aceptar();
    EXPECT_EQ(guion().mostrados.size(), 1) << Textos().toStdString();
    EXPECT_TRUE(Textos().contains(QStringLiteral("Ya existe la lista"))) << Textos().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_LISTA_PRECIO_ENC")), QStringLiteral("1"));
    EXPECT_EQ(Sucursales(), QStringLiteral("L1/S1"));
    // The form keeps what was typed.
    EXPECT_EQ(forma.texto(QStringLiteral("CODIGO_LISTA")), QStringLiteral("L2"));
    EXPECT_EQ(Marcadas(forma), QStringLiteral("S1,S2"));
}
