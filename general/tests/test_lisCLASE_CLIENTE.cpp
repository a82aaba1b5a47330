/*
 * Drives the customer class pick list against the test database and checks both the rows it offers
 * and the values it leaves on the shared value stack. The fixture reloads two companies and their
 * classes before a test, and its helper queues the answer to the modal dialog, shows the list and
 * then drains the stack. The test accepts a row, cancels, and finally accepts a list with no rows.
 */
#include <gtest/gtest.h>

#include <QAction>

#include "BaseDatosPrueba.h"
#include "ListaRegistros.h"
#include "Pila_valores.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "lisCLASE_CLIENTE.h"

namespace prueba_lisCLASE_CLIENTE {

namespace {
class ListaClases : public PruebaBD {
protected:
    ServiciosPrueba ventana;

    void SetUp() override
    {
        PruebaBD::SetUp();
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
            "TRUNCATE GN_EMPRESA CASCADE;"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E1', 'Uno', '1'), ('E2', 'Dos', '2');"
            "INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE, ESTADO_CLASE)"
            " VALUES ('E1', 'GEN', 'General', 'A'), ('E1', 'MAY', 'Mayoreo', 'A'), ('E1', 'VIE', 'Vieja', 'I'),"
            "        ('E2', 'OTR', 'Otra', 'A');")));
        formaPrincipal() = &ventana;
    }

    // Opens the list with nothing pushed; picks the row whose code is `elegir` ("" Aceptar with no
    // row selected, a null text Cancelar). Returns the rows shown; `pila` gets what was pushed, top first.
    QStringList Abre(const QString& elegir, QStringList& pila)
    {
        QStringList filas;
        // Queued before the list is shown, since the answer has to come while the dialog is open.
        // It captures locals by reference, so it must run before Abre returns.
        guion().modales << [&](QDialog& d) {
            auto& l = static_cast<Lista_seleccion&>(d);
            for (int f = 1; f <= l.lista()->cuenta(); ++f)
                filas << l.lista()->texto(f, 1).trimmed();
            if (elegir.isNull()) {
                l.botonCancelar()->trigger();
                return;
            }
            // indexOf counts from 0 and the list's rows from 1: "MAY" at index 1 selects row 2.
            if (!elegir.isEmpty())
                l.lista()->selecciona(filas.indexOf(elegir) + 1);
            l.botonAceptar()->trigger();
        };
        Lista_seleccion::muestra<lisCLASE_CLIENTE>();
        while (Valores_en_pila() > 0)
            pila << Texto_de(Saca_valor()).trimmed();
        return filas;
    }
};
} // namespace

TEST_F(ListaClases, ProtocoloDeLaLista)
{
    QStringList pila;
    // VIE is inactive and OTR belongs to E2, so neither is offered.
    EXPECT_EQ(Abre(QStringLiteral("MAY"), pila), (QStringList{QStringLiteral("GEN"), QStringLiteral("MAY")}));
    // The flag is on top and the code below it, so a caller pops the result first and takes a code
    // only after "true".
    EXPECT_EQ(pila, (QStringList{QStringLiteral("true"), QStringLiteral("MAY")}));
    pila.clear();
    Abre(QString(), pila);
    EXPECT_EQ(pila, QStringList{QStringLiteral("false")});

    // A company without active classes: Aceptar closes with False and no message.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral("UPDATE GN_CLASE_CLIENTE SET ESTADO_CLASE = 'I'")));
    guion().limpia();
    pila.clear();
    EXPECT_TRUE(Abre(QStringLiteral(""), pila).isEmpty());
    EXPECT_EQ(pila, QStringList{QStringLiteral("false")});
    EXPECT_TRUE(guion().textos().isEmpty());
}

} // namespace prueba_lisCLASE_CLIENTE
