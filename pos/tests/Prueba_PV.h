#pragma once
// Fixture for the till's tests: SQL run as superuser on the till's database, and the login to it as
// the program's administrator or as a cashier.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QStringList>

#include <utility>

#include "ListaRegistros.h"
#include "Programa.h"
#include "PruebaForma.h"
#include "PruebaRecorrido.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "parMOTIVO_PV.h"
#include "parPWD_PV.h"

// The till's demo rows of the files named (in db/demo/till) over its emptied tables, this computer
// as the demo's point CAJ01: SQL to run as superuser on the till's database; empty when a file is
// missing.
inline QString Demo_PV(const QStringList& archivos)
{
    QString sql = QStringLiteral(
        "TRUNCATE PV_PARAMETRO, PV_PARAMETRO_LOCAL, PV_MONEDA, PV_SERIE, PV_SERIE_CORRELATIVO, PV_PUNTO_VENTA,"
        " PV_PUNTO_VENTA_GAVETA, PV_USUARIO, PV_BANCO, PV_BANCO_CUENTA, PV_MOTIVO, PV_VENDEDOR, PV_OTRO_TIPO_PAGO,"
        " PV_NIVEL_PRECIO, PV_PRODUCTO, PV_PRODUCTO_UM, PV_BODEGA, PV_UBICACION, PV_LISTA_PRECIO, PV_CLIENTE,"
        " PV_CLIENTE_OMISION, PV_EMISOR_TC, PV_PRODUCTO_ASOCIADO, PV_CLIENTE_DESCUENTO, PV_BODEGA_PRODUCTO,"
        " PV_UBICACION_PRODUCTO, PV_FACTURA_ENC CASCADE;");
    const QString carpeta = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/db/demo/till/");
    for (const QString& nombre : archivos) {
        QFile archivo(carpeta + nombre);
        if (!archivo.open(QIODevice::ReadOnly))
            return QString();
        sql += QString::fromUtf8(archivo.readAll());
    }
    return sql + QStringLiteral("UPDATE PV_PUNTO_VENTA SET NOMBRE_PC = '%1' WHERE CODIGO_PUNTO_VENTA = 'CAJ01';").arg(Nombre_PC());
}

// The two dialogs of a sale's cancellation answered as the cashier answers them: a till user's
// cancellation code, then the first reason and a comment.
inline void Responde_anulacion(const QString& clave, const QString& comentario)
{
    guion().modales << [clave](QDialog& d) {
        auto& pwd = static_cast<parPWD_PV&>(d);
        pwd.clave()->setText(clave);
        pwd.botonAceptar()->trigger();
    };
    guion().modales << [comentario](QDialog& d) {
        auto& l = static_cast<parMOTIVO_PV&>(d);
        l.lista()->selecciona(1);
        l.comentario()->setText(comentario);
        l.botonAceptar()->trigger();
    };
}

class PruebaPV : public PruebaForma {
protected:
    // Runs SQL on the till's database; fails the test on error.
    static void Datos(const QString& sql)
    {
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql, BaseDatosPrueba::instancia().punto_venta()));
    }
    static QString Valor(const QString& sql)
    {
        return BaseDatosPrueba::instancia().valorSuperusuario(sql, BaseDatosPrueba::instancia().punto_venta());
    }
    // Connects through the till's data source as the program's administrator.
    void Conecta_PV()
    {
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        ASSERT_TRUE(conecta(bd.administrador(), bd.contrasenaAdministrador(), QStringLiteral("QEV_PV")));
    }
    // Connects as a cashier: a till login with its till user row and no other right, as the till's
    // users work every day; with `catalogos`, the right to keep the till's own catalogues too.
    void Conecta_cajero(bool catalogos = false)
    {
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        static const QString cajero = bd.creaLogin(QStringLiteral("caja"), {QStringLiteral("qev_pv_usuarios")},
                                                   QStringLiteral("clave de caja"));
        Datos(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_FAC, PERMITE_CAT)"
                             " VALUES ('%1', 'Cajero', 'De turno', 1, %2)"
                             " ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_CAT = excluded.PERMITE_CAT")
                  .arg(cajero, catalogos ? QStringLiteral("1") : QStringLiteral("0")));
        ASSERT_TRUE(conecta(cajero, QStringLiteral("clave de caja"), QStringLiteral("QEV_PV")));
    }
};

// The sale form walked through the menu: the demo's sale rows over the till's catalogue, the login
// (the program's administrator) as the salesperson V01, then the rows a test changes (`extra`); the
// menu's form forgotten at the end.
class PruebaVentaPV : public PruebaRecorrido {
protected:
    explicit PruebaVentaPV(QString extra = QString())
        : PruebaRecorrido(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta")), extra_(std::move(extra))
    {
    }

    void SetUp() override
    {
        PruebaRecorrido::SetUp();
        if (HasFatalFailure())
            return;
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        QString sql = Demo_PV({QStringLiteral("100_pv_demo.sql"), QStringLiteral("400_pv_catalogos_demo.sql"),
                               QStringLiteral("500_pv_venta_demo.sql")});
        ASSERT_FALSE(sql.isEmpty()) << "db/demo/till";
        sql += QStringLiteral("UPDATE PV_VENDEDOR SET USUARIO = '%1' WHERE CODIGO_VENDEDOR = 'V01';")
                   .arg(bd.administrador().toLower())
               + extra_;
        ASSERT_TRUE(bd.superusuario(sql, bd.punto_venta()));
        ASSERT_TRUE(conecta(bd.administrador(), bd.contrasenaAdministrador(), QStringLiteral("QEV_PV")));
    }

    void TearDown() override
    {
        formaPrincipal() = nullptr;
        PruebaRecorrido::TearDown();
    }

private:
    QString extra_;
};
