// Ranges of one series written from many connections at once, on the till's database and on the
// central one: however the writers meet, the ranges of a series never overlap, and every writer
// refused is told so in words ("... se traslapa ..."), never with a bare key error.
#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <vector>

#include "ConexionPrueba.h"
#include "Derechos_prueba.h"
#include "Reporta_errores.h"
#include "Sesion.h"

namespace prueba_Traslapes_rangos {

namespace {

// One database's range writers.
struct Serie_de_prueba {
    const char* nombre;
    QString base;
    // Rows of the series and nothing else of its ranges (and the rights of the superuser, as which
    // the connections log in).
    std::string prepara;
    // The range save of the database and its parameter that leaves the last used number alone.
    const char* rutina;
    const char* sinActual;
    std::string cuenta;   // SELECT of the series' ranges that overlap another one, and of all of them

    // A range saved by its routine: mode 1 adds, mode 3 changes a stored one.
    QString guarda(int modo, int secuencia, int ini, int fin) const
    {
        return QStringLiteral("CALL %1(modo_abc => %2, codigo_empresa => 'TR1', codigo_sucursal => 'S1',"
                              " codigo_serie => 'T', secuencia => %3, numero_ini => %4, numero_fin => %5,"
                              " numero_autorizacion => 'TR-%3 del: 01/02/2026', %6 => 0)")
            .arg(QLatin1String(rutina))
            .arg(modo)
            .arg(secuencia)
            .arg(ini)
            .arg(fin)
            .arg(QLatin1String(sinActual));
    }
};

std::string Cuenta(const char* tabla)
{
    return std::string("SELECT (SELECT count(*) FROM ") + tabla + " a JOIN " + tabla
           + " b ON b.CODIGO_EMPRESA = a.CODIGO_EMPRESA AND b.CODIGO_SUCURSAL = a.CODIGO_SUCURSAL"
             " AND b.CODIGO_SERIE = a.CODIGO_SERIE AND b.SECUENCIA > a.SECUENCIA"
             " AND b.NUMERO_INI <= a.NUMERO_FIN AND b.NUMERO_FIN >= a.NUMERO_INI WHERE a.CODIGO_EMPRESA = 'TR1')"
             " || '/' || (SELECT count(*) FROM " + tabla + " WHERE CODIGO_EMPRESA = 'TR1')";
}

std::vector<Serie_de_prueba> Series()
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    return {
        {"caja", bd.punto_venta(),
         "DELETE FROM PV_SERIE_CORRELATIVO WHERE CODIGO_EMPRESA = 'TR1';"
         "INSERT INTO PV_SERIE VALUES ('TR1', 'S1', 'T', 'Carreras', 'A', NULL) ON CONFLICT DO NOTHING",
         "abc_pv_serie_correlativo", "cambia_numero_act", Cuenta("PV_SERIE_CORRELATIVO")},
        {"central", bd.central(),
         Sql_todos_los_derechos(QStringLiteral("qev_usuario()")).toStdString()
             + "DELETE FROM GN_SERIE_CORRELATIVO WHERE CODIGO_EMPRESA = 'TR1';"
         "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('TR1', 'Carreras', '1')"
         " ON CONFLICT DO NOTHING;"
         "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('TR1', 'S1', 'Una')"
         " ON CONFLICT DO NOTHING;"
         "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA)"
         " VALUES ('TR1', 'S1', 'T', 'Carreras', 'A', 'S') ON CONFLICT DO NOTHING",
         "abc_gn_serie_correlativo", "numero_act_cambiado", Cuenta("GN_SERIE_CORRELATIVO")},
    };
}

// Every connection runs its statement in a transaction of its own, all sent at once; each is
// committed as soon as its statement ends, so a writer waiting for another's lock goes on when
// that one commits. What each connection was told: empty when it committed.
std::vector<QString> A_la_vez(std::vector<std::unique_ptr<Conexion>>& conexiones, const std::vector<QString>& sentencias)
{
    std::vector<QString> mensajes(conexiones.size());
    std::vector<bool> pendiente(conexiones.size(), true);
    for (size_t i = 0; i < conexiones.size(); ++i)
        EXPECT_TRUE(conexiones[i]->envia("BEGIN; " + sentencias[i].toStdString()));
    for (size_t quedan = conexiones.size(); quedan > 0;) {
        for (size_t i = 0; i < conexiones.size(); ++i) {
            Conexion& c = *conexiones[i];
            if (!pendiente[i] || c.ocupada())
                continue;
            pendiente[i] = false;
            --quedan;
            if (!c.recibe() || !c.ejecuta("COMMIT")) {
                mensajes[i] = Mensaje_al_usuario(c);
                c.ejecuta("ROLLBACK");
            }
        }
    }
    return mensajes;
}

class TraslapesRangos : public ::testing::Test {
protected:
    static std::vector<std::unique_ptr<Conexion>> Conexiones(const QString& base, int cuantas)
    {
        std::vector<std::unique_ptr<Conexion>> c;
        for (int i = 0; i < cuantas; ++i)
            c.push_back(std::make_unique<Conexion>(base));
        return c;
    }
};

} // namespace

// Sixteen writers over the same numbers of one series: all adding a range, or one widening its
// stored range while fifteen add. One commits, the others are told of the overlap.
TEST_F(TraslapesRangos, DieciseisEscritoresDeUnaSerie)
{
    for (const Serie_de_prueba& s : Series()) {
        for (const bool ensancha : {false, true}) {
            SCOPED_TRACE(std::string(s.nombre) + (ensancha ? " uno ensancha" : " agregan"));
            Conexion vigia(s.base);
            ASSERT_TRUE(vigia.ejecuta(s.prepara)) << vigia.error;
            if (ensancha)
                ASSERT_TRUE(vigia.ejecuta(s.guarda(1, 1, 1000, 1009).toStdString())) << vigia.error;
            std::vector<QString> sentencias;
            for (int i = 1; i <= 16; ++i)
                sentencias.push_back(ensancha && i == 1 ? s.guarda(3, 1, 1000, 2000) : s.guarda(1, i, 1500 + i, 1600 + i));
            auto conexiones = Conexiones(s.base, 16);
            const std::vector<QString> mensajes = A_la_vez(conexiones, sentencias);
            int confirmadas = 0;
            for (const QString& m : mensajes) {
                if (m.isEmpty())
                    ++confirmadas;
                else
                    EXPECT_TRUE(m.contains(QStringLiteral("se traslapa"))) << m.toStdString();
            }
            EXPECT_EQ(confirmadas, 1);
            // The stored range widened, or one added (beside the stored one).
            const bool agrego = !(ensancha && mensajes[0].isEmpty());
            ASSERT_TRUE(vigia.ejecuta(s.cuenta)) << vigia.error;
            EXPECT_EQ(vigia.valor, "0/" + std::to_string((ensancha ? 1 : 0) + (agrego ? 1 : 0)));
        }
    }
}

// Two writers widen two ranges of a series into each other, round after round: each alone would
// be stored, never both.
TEST_F(TraslapesRangos, DosEnsanchanUnoHaciaOtro)
{
    for (const Serie_de_prueba& s : Series()) {
        SCOPED_TRACE(s.nombre);
        Conexion vigia(s.base);
        auto conexiones = Conexiones(s.base, 2);
        const std::vector<QString> sentencias{s.guarda(3, 1, 1, 160), s.guarda(3, 2, 140, 300)};
        for (int ronda = 0; ronda < 300; ++ronda) {
            SCOPED_TRACE(ronda);
            ASSERT_TRUE(vigia.ejecuta(s.prepara)) << vigia.error;
            ASSERT_TRUE(vigia.ejecuta(s.guarda(1, 1, 1, 100).toStdString() + ";" + s.guarda(1, 2, 201, 300).toStdString()))
                << vigia.error;
            const std::vector<QString> mensajes = A_la_vez(conexiones, ronda % 2 ? sentencias
                                                                                  : std::vector<QString>{sentencias[1], sentencias[0]});
            ASSERT_EQ(mensajes[0].isEmpty() + mensajes[1].isEmpty(), 1) << mensajes[0].toStdString() << mensajes[1].toStdString();
            for (const QString& m : mensajes)
                if (!m.isEmpty())
                    ASSERT_TRUE(m.contains(QStringLiteral("se traslapa"))) << m.toStdString();
            ASSERT_TRUE(vigia.ejecuta(s.cuenta)) << vigia.error;
            ASSERT_EQ(vigia.valor, "0/2");
        }
    }
}

} // namespace prueba_Traslapes_rangos
