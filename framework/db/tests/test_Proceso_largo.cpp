// Long runs: the statement waits with the event loop running, the dialog shows after the delay and
// "Cancelar" ends the statement on the server, leaving the connection usable.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "BaseDatosPrueba.h"
#include "Manejo_SQL.h"
#include "Proceso_largo.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace prueba_Proceso_largo {
namespace {

class ProcesoLargo : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        BaseDatosPrueba::instancia().superusuario(QStringLiteral(R"SQL(
SET ROLE qev_owner;
CREATE PROCEDURE prueba_lenta(segundos numeric) LANGUAGE plpgsql AS $$
BEGIN
    RAISE NOTICE '1/2' USING ERRCODE = 'QP000';
    PERFORM pg_sleep(segundos);
    RAISE NOTICE '2/2' USING ERRCODE = 'QP000';
END $$;
GRANT EXECUTE ON PROCEDURE prueba_lenta(numeric) TO PUBLIC;
)SQL"));
    }
};

qint64 Ahora()
{
    return QDateTime::currentMSecsSinceEpoch();
}

QString Texto(QDialog& dialogo, const char* nombre)
{
    const auto* etiqueta = dialogo.findChild<QLabel*>(QLatin1String(nombre));
    return etiqueta ? etiqueta->text() : QString();
}

TEST_F(ProcesoLargo, CancelarTerminaElProcesoYLaConexionSigueSirviendo)
{
    int latidos = 0;
    QTimer latido;
    QObject::connect(&latido, &QTimer::timeout, [&latidos] { ++latidos; });
    latido.start(20);

    qint64 cancelado = 0;
    QString titulo, paso;
    guion().modales << [&](QDialog& dialogo) {
        titulo = dialogo.windowTitle();
        paso = Texto(dialogo, "paso");
        cancelado = Ahora();
        dialogo.findChild<QPushButton*>(QStringLiteral("Cancelar"))->click();
    };
    bool ok = true;
    int latidosAntes = 0;
    {
        Proceso_largo proceso(QStringLiteral("Resumen de venta"));
        proceso.retraso(300);
        QTimer::singleShot(150, [&] { latidosAntes = latidos; });
        ok = Sentencia_ligada({QStringLiteral("CALL prueba_lenta(30)")}).ejecuta();
        EXPECT_TRUE(proceso.cancelado());
    }
    const qint64 fin = Ahora();
    EXPECT_FALSE(ok);
    ASSERT_NE(cancelado, 0) << "the dialog never showed";
    EXPECT_LT(fin - cancelado, 1000);
    EXPECT_EQ(titulo, QStringLiteral("Resumen de venta"));
    EXPECT_TRUE(paso.contains(QStringLiteral("1/2"))) << paso.toStdString();
    // The event loop ran while the server worked.
    EXPECT_GT(latidosAntes, 2);
    EXPECT_EQ(guion().textos(), QStringList{MENSAJE_CANCELADO});

    guion().limpia();
    EXPECT_EQ(Sentencia_ligada({QStringLiteral("SELECT 40 + 2")}).valor_unico(true), QStringLiteral("42"));
    EXPECT_TRUE(guion().textos().isEmpty());
}

TEST_F(ProcesoLargo, ElDialogoSoloCierraConElFinDelProceso)
{
    // No step scripted: the responder closes the dialog as its close box would, which leaves the
    // run going to its end.
    Proceso_largo proceso(QStringLiteral("Margen"));
    proceso.retraso(100);
    EXPECT_TRUE(Sentencia_ligada({QStringLiteral("CALL prueba_lenta(0.6)")}).ejecuta());
    EXPECT_EQ(guion().dialogosModales, 1);
    EXPECT_FALSE(proceso.cancelado());
    EXPECT_TRUE(guion().textos().isEmpty());
}

TEST_F(ProcesoLargo, UnaConsultaBreveDaSusFilasSinDialogo)
{
    Proceso_largo proceso(QStringLiteral("Consulta"));
    Resultado rs;
    ASSERT_EQ(Sentencia_ligada({QStringLiteral("SELECT 1 AS a; SELECT g FROM generate_series(1, 3) g ORDER BY g")}).lee(rs),
              Lectura::Filas);
    // Every set of rows of the batch arrives, as without a long run.
    EXPECT_EQ(rs.filas(), 1);
    ASSERT_TRUE(rs.siguienteConjunto());
    EXPECT_EQ(rs.filas(), 3);
    EXPECT_EQ(guion().dialogosModales, 0);
    // A refusal inside a long run is reported as outside one.
    EXPECT_FALSE(Sentencia_ligada({QStringLiteral("SELECT 1/0")}).ejecuta());
    EXPECT_EQ(guion().textos().size(), 1);
    EXPECT_NE(guion().textos().value(0), MENSAJE_CANCELADO);
}

// A statement with values sent again inside a long run is prepared as outside one (the server does
// not parse and plan it anew each time); one the server cannot prepare is refused with its own
// message each time.
TEST_F(ProcesoLargo, UnaSentenciaRepetidaSePreparaComoFueraDeUnoLargo)
{
    const QString sentencia = QStringLiteral("SELECT $1::integer + 1 AS siguiente");
    const auto preparadas = [&sentencia] {
        Resultado rs;
        return Sentencia_ligada({QStringLiteral("SELECT count(*) FROM pg_prepared_statements WHERE statement = $1"), {sentencia}, &rs}).ejecuta()
            ? rs.texto(1)
            : QString();
    };
    for (const int valor : {1, 5, 9}) {
        Proceso_largo proceso(QStringLiteral("Consulta"));
        Resultado rs;
        ASSERT_TRUE(Sentencia_ligada({sentencia, {valor}, &rs}).ejecuta()) << valor;
        EXPECT_EQ(rs.texto(1), QString::number(valor + 1));
        EXPECT_EQ(preparadas(), valor == 1 ? QStringLiteral("0") : QStringLiteral("1")) << valor;
    }
    QStringList mensajes;
    for (int vez = 0; vez < 2; ++vez) {
        Proceso_largo proceso(QStringLiteral("Consulta"));
        Resultado rs;
        EXPECT_FALSE(Sentencia_ligada({QStringLiteral("SELECT * FROM tabla_que_no_existe WHERE x = $1"), {1}, &rs}).ejecuta());
        EXPECT_FALSE(rs.abierto());
        mensajes << guion().textos();
        guion().limpia();
    }
    ASSERT_EQ(mensajes.size(), 2);
    EXPECT_TRUE(mensajes.at(0).contains(QStringLiteral("tabla_que_no_existe"))) << mensajes.at(0).toStdString();
    EXPECT_EQ(mensajes.at(1), mensajes.at(0));
    EXPECT_EQ(PQtransactionStatus(sesion().conexion), PQTRANS_IDLE);
}

} // namespace
} // namespace prueba_Proceso_largo
