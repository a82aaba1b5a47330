#include "Parametros_sistema.h"

#include <QRegularExpression>
#include <functional>

#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Sesion.h"

namespace {

Columna_parametro Texto(const char* columna, const char* control = nullptr)
{
    return {QLatin1String(columna), QLatin1String(control ? control : columna), false};
}

Columna_parametro Numero(const char* columna, const char* control = nullptr)
{
    return {QLatin1String(columna), QLatin1String(control ? control : columna), true};
}

// Codes are never read as dates: written as typed.
QString Literal(const Columna_parametro& c, const QString& valor)
{
    return c.numero ? Numero_SQL(valor) : Texto_SQL(valor);
}

// Runs the statements in one transaction; a failure undoes them all.
bool En_transaccion(const QList<std::function<void()>>& sentencias)
{
    if (!Inicia_transaccion())
        return false;
    for (const auto& sentencia : sentencias) {
        sentencia();
        if (!Ejecuta_SQL()) {
            Revierte_transaccion();
            return false;
        }
    }
    return Confirma_transaccion();
}

} // namespace

const QList<Tabla_parametro>& Tablas_parametros()
{
    static const QList<Tabla_parametro> tablas = {
        {QStringLiteral("GN_PARAMETRO"), {Texto("MONEDA_BASE"), Texto("MONEDA_DOLAR")}},
        {QStringLiteral("IN_PARAMETRO"),
         {Texto("CODIGO_UTILIZA"), Texto("INFORMACION_CONTABLE"), Texto("UNIDAD_MEDIDA_ST"), Texto("TMOV_SAL_TRASLADO"),
          Texto("TMOV_ENT_TRASLADO"), Texto("TMOV_SAL_TOMA_FISICA"), Texto("TMOV_ENT_TOMA_FISICA"), Texto("TMOV_INGRESO"),
          Texto("TMOV_INGRESO_BONO"), Texto("CANT_BASE_DE_PRECIO"), Texto("DEDUCE_PRECIO_UM"),
          Texto("SUGIERE_COMPRA_DIARIO"), Texto("PERMITE_COSTO_CERO"), Texto("EXISTENCIA_TF"), Numero("MES_TRABAJO"),
          Numero("ANIO_TRABAJO"), Numero("HOLGURA_TRABAJO")}},
        {QStringLiteral("TMP_PARAMETRO"),
         {Texto("SAL_VTA"), Texto("VENDEDOR_REGISTRO", "CODIGO_VENDEDOR"), Numero("CLIENTE_REGISTRO", "CODIGO_CLIENTE")}},
        {QStringLiteral("FA_PARAMETRO"),
         {Texto("IMPUESTO_IVA"), Texto("DESPACHO_AUTOMATICO"), Numero("MES_TRABAJO", "MES_TRABAJO_FAC"),
          Numero("ANIO_TRABAJO", "ANIO_TRABAJO_FAC"), Numero("HOLGURA_TRABAJO", "HOLGURA_TRABAJO_FAC"),
          Texto("INFORMACION_CONTABLE", "INFORMACION_CONTABLE_FA"), Texto("TMOV_SAL_FACT"), Texto("TMOV_ENT_ANUL_FACT"),
          Texto("TMOV_ENT_DEVOL"), Texto("COSTO_A_DEVOLVER"), Texto("TIPO_INGRESO_DEVOL"),
          Numero("PROV_INGRESO_DEVOL"), Texto("FACTURA_EN_DEVOLUCION"), Numero("PORCENTAJE_DEVOLUCION"),
          Texto("PORCENTAJE_OPCIONAL"), Texto("DATOS_TC_OPCIONAL")}},
    };
    return tablas;
}

bool Lee_parametro(const Tabla_parametro& tabla, const QString& empresa, Fila_parametro& fila)
{
    fila.clear();
    for (int i = 0; i < tabla.columnas.size(); ++i)
        Agrega_SQL((i == 0 ? QStringLiteral("Select ") : QStringLiteral("     , ")) + tabla.columnas.at(i).columna);
    Agrega_SQL(QStringLiteral("  From ") + tabla.tabla);
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Texto_SQL(empresa));
    if (!Abre_consulta(QString()))
        return false;
    if (sesion().rs.filas() == 0)
        return true;
    for (int i = 0; i < tabla.columnas.size(); ++i)
        fila.insert(tabla.columnas.at(i).columna, Valor_campo(i + 1).trimmed());
    return true;
}

bool Graba_parametros(const QString& empresa, const QList<Fila_parametro>& filas)
{
    const QList<Tabla_parametro>& tablas = Tablas_parametros();
    QList<std::function<void()>> sentencias;
    for (int t = 0; t < tablas.size(); ++t) {
        const Tabla_parametro& tabla = tablas.at(t);
        const Fila_parametro fila = filas.value(t);
        sentencias << [&tabla, fila, empresa] {
            QStringList columnas{QStringLiteral("CODIGO_EMPRESA")};
            QStringList valores{Texto_SQL(empresa)};
            QStringList cambios;
            for (const Columna_parametro& c : tabla.columnas) {
                columnas << c.columna;
                valores << Literal(c, fila.value(c.columna));
                cambios << c.columna + QStringLiteral(" = EXCLUDED.") + c.columna;
            }
            Agrega_SQL(QStringLiteral("INSERT INTO ") + tabla.tabla + QStringLiteral(" (") + columnas.join(QStringLiteral(", "))
                       + QLatin1Char(')'));
            Agrega_SQL(QStringLiteral("VALUES (") + valores.join(QStringLiteral(", ")) + QLatin1Char(')'));
            Agrega_SQL(QStringLiteral("ON CONFLICT (CODIGO_EMPRESA) DO UPDATE"));
            Agrega_SQL(QStringLiteral("   SET ") + cambios.join(QStringLiteral(", ")));
        };
    }
    return En_transaccion(sentencias);
}

QString Revisa_periodo(const QString& mes, const QString& anio, const QString& holgura, int* campo)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,4}$"));
    auto fuera = [](const QString& texto, int minimo, int maximo) {
        return !texto.isEmpty() && (!digitos.match(texto).hasMatch() || texto.toInt() < minimo || texto.toInt() > maximo);
    };
    auto falla = [campo](int n, const QString& mensaje) {
        if (campo)
            *campo = n;
        return mensaje;
    };
    if (fuera(mes.trimmed(), 1, 12))
        return falla(0, QStringLiteral("El mes de trabajo debe ser un número del 1 al 12."));
    if (fuera(anio.trimmed(), 2000, 2099))
        return falla(1, QStringLiteral("El año de trabajo debe ser un número del 2000 al 2099."));
    if (fuera(holgura.trimmed(), 0, 9999))
        return falla(2, QStringLiteral("Los días de holgura deben ser un número entero, sin signo ni decimales."));
    return QString();
}

bool Copia_periodo(const QString& empresa, const QString& mes, const QString& anio, const QString& holgura)
{
    QList<std::function<void()>> sentencias;
    for (const QString& tabla : {QStringLiteral("IN_PARAMETRO"), QStringLiteral("FA_PARAMETRO")})
        sentencias << [=] {
            Agrega_SQL(QStringLiteral("Update ") + tabla);
            Agrega_SQL(QStringLiteral("   Set MES_TRABAJO     = ") + Numero_SQL(mes.trimmed()));
            Agrega_SQL(QStringLiteral("     , ANIO_TRABAJO    = ") + Numero_SQL(anio.trimmed()));
            Agrega_SQL(QStringLiteral("     , HOLGURA_TRABAJO = ") + Numero_SQL(holgura.trimmed()));
            Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Texto_SQL(empresa));
        };
    return En_transaccion(sentencias);
}
