// The fill of a record list against the bare SELECT of the same rows through libpq, measured in
// one process on 100 000 rows of a real table. The goal: the fill takes at most 1.25 times as long
// (the list keeps the raw rows and formats a cell only when it is shown). The table is registered
// under the rights rule beside 100 000 rows of another company: the list is filled as a program
// user of one company (row security), the bare SELECT is the superuser's.
//
// Run by ./qev bench, on the throwaway server it starts (bench_comun.h).
#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>
#include <vector>

#include <libpq-fe.h>

#include "ListaRegistros.h"
#include "Manejo_Listas.h"
#include "Sesion.h"
#include "bench_comun.h"

namespace {

constexpr int FILAS = 100000;
constexpr int VUELTAS = 5;

// The columns of a typical catalogue list: code, name, an amount, a date and the state.
void Declara()
{
    Limpia_columnas();
    Agrega_columna(QStringLiteral("RTrim(codigo)"), QStringLiteral("Código"), 1000, 0, QStringLiteral("C"), 10, 0);
    Agrega_columna(QStringLiteral("nombre"), QStringLiteral("Nombre"), 3360, 0, QStringLiteral("C"), 60, 0);
    Agrega_columna(QStringLiteral("saldo"), QStringLiteral("Saldo"), 1500, 1, QStringLiteral("N"), 12, 2);
    Agrega_columna(QStringLiteral("fecha"), QStringLiteral("Fecha"), 1200, 0, QStringLiteral("C"), 10, 0);
    Agrega_columna(QStringLiteral("Case estado When 'A' Then 'A: Activa' Else 'I: Inactiva' End"),
                   QStringLiteral("Estado"), 1200, 0, QStringLiteral("C"), 12, 0);
    Orden_lista() = QStringLiteral("1");
}

const char* CONSULTA = "Select RTrim(codigo), nombre, saldo, fecha, "
                       "Case estado When 'A' Then 'A: Activa' Else 'I: Inactiva' End  From bench_lista"
                       " Where codigo_empresa = 'BEA' Order By 1";

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    if (!Servidor_bench())
        return 2;
    PGconn* directa = Conecta_bench();
    if (!directa)
        return 1;
    const QByteArray datos = QStringLiteral(
        "SET client_min_messages = warning;"
        "DROP TABLE IF EXISTS bench_lista;"
        "DELETE FROM qev_derecho WHERE tabla = 'bench_lista';"
        "DELETE FROM GN_USUARIO WHERE USUARIO = 'bench_lista_usr';"
        "DELETE FROM GN_EMPRESA WHERE CODIGO_EMPRESA IN ('BEA', 'BEB');"
        "DROP ROLE IF EXISTS bench_lista_usr;"
        "CREATE ROLE bench_lista_usr IN ROLE qev_usuarios;"
        "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('BEA', 'A', '1'), ('BEB', 'B', '2');"
        "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('bench_lista_usr', 'B', 'L');"
        "INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('bench_lista_usr', 'BEA');"
        "CREATE TABLE bench_lista (codigo_empresa char(5) NOT NULL, codigo char(10) NOT NULL, nombre varchar(60) NOT NULL,"
        " saldo numeric(19,4), fecha timestamp(0), estado char(1) NOT NULL, PRIMARY KEY (codigo_empresa, codigo));"
        "ALTER TABLE bench_lista OWNER TO qev_owner;"
        "GRANT SELECT ON bench_lista TO qev_usuarios;"
        "CALL qev_registra_derechos('bench_lista', 'ADM', 'D');"
        "INSERT INTO bench_lista SELECT e, lpad(i::text, 10, '0'), 'Cliente número ' || i || ' de la lista de prueba',"
        " (i * 37 % 1000003) / 7.0, timestamp '2020-01-01' + (i % 1500) * interval '1 day',"
        " CASE WHEN i % 9 = 0 THEN 'I' ELSE 'A' END FROM generate_series(1, %1) AS i, unnest(ARRAY['BEA', 'BEB']) AS e;"
        "ANALYZE bench_lista;").arg(FILAS).toUtf8();
    if (!Ejecuta(directa, datos.constData()))
        return 1;

    Sesion& s = sesion();
    s.conexion = Conecta_bench();
    if (!s.conexion)
        return 1;
    s.patronFecha = QStringLiteral("DD/MM/YYYY");
    // The program user of company BEA: its rows only, by the table's policy.
    if (!Ejecuta(s.conexion, "SET SESSION AUTHORIZATION bench_lista_usr"))
        return 1;

    ListaRegistros lista;
    QList<ColumnaLista> copia;
    Declara();
    Define_columnas(&lista);

    std::vector<double> libpq, llenado;
    QElapsedTimer reloj;
    for (int vuelta = 0; vuelta <= VUELTAS; ++vuelta) {
        reloj.start();
        PGresult* r = PQexec(directa, CONSULTA);
        qint64 bytes = 0;
        const int n = PQntuples(r), columnas = PQnfields(r);
        for (int f = 0; f < n; ++f)
            for (int c = 0; c < columnas; ++c)
                bytes += PQgetlength(r, f, c) + (PQgetvalue(r, f, c)[0] != 0);
        PQclear(r);
        const double bruto = reloj.nsecsElapsed() / 1e6;
        if (n != FILAS || bytes == 0) {
            std::fprintf(stderr, "bench: the SELECT gave %d rows\n", n);
            return 1;
        }

        Declara();
        reloj.start();
        Llena_lista(&lista, QStringLiteral("bench_lista"), QStringLiteral("codigo_empresa = 'BEA'"), copia);
        const double lista_ms = reloj.nsecsElapsed() / 1e6;
        if (lista.cuenta() != FILAS) {
            std::fprintf(stderr, "bench: the list holds %d rows\n", lista.cuenta());
            return 1;
        }
        if (vuelta > 0) {   // the first round only warms the server's and the process's caches
            libpq.push_back(bruto);
            llenado.push_back(lista_ms);
        }
    }
    const double bruto = Mediana(libpq), lleno = Mediana(llenado);
    QTextStream salida(stdout);
    salida << "Llena_lista, " << FILAS << " filas (mediana de " << VUELTAS << " vueltas)\n"
           << "  SELECT por libpq:  " << QString::number(bruto, 'f', 1) << " ms\n"
           << "  Llena_lista:       " << QString::number(lleno, 'f', 1) << " ms\n"
           << "  relación:          " << QString::number(lleno / bruto, 'f', 2) << " (meta: 1.25 o menos)\n";
    salida.flush();
    Informa_razon("bench_Llena_lista", QStringLiteral("%1 rows, Llena_lista / bare SELECT").arg(FILAS), lleno, bruto, 1.25, true,
                  VUELTAS);

    s.cierraConexion();
    Ejecuta(directa, "DROP TABLE bench_lista; DELETE FROM qev_derecho WHERE tabla = 'bench_lista';"
                     "DELETE FROM GN_USUARIO WHERE USUARIO = 'bench_lista_usr';"
                     "DELETE FROM GN_EMPRESA WHERE CODIGO_EMPRESA IN ('BEA', 'BEB'); DROP ROLE bench_lista_usr");
    PQfinish(directa);
    return 0;
}
