#include "selVENDEDOR_PV.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "Caja_codigo.h"
#include "Listas_PV.h"
#include "Filas_SQL.h"
#include "Manejo_SQL.h"
#include "Ayudas_forma.h"
#include "Pila_valores.h"

namespace {
using Campo = Forma_catalogo::Campo;

Forma_catalogo::Descripcion Descripcion_VENDEDOR_PV()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Vendedores");
    d.tabla = QStringLiteral("PV_VENDEDOR");
    d.proporcion = true;
    d.sinPermisos = true;
    Campo nombre = Campo_descripcion("NOMBRE_VENDEDOR");
    nombre.etiqueta = QStringLiteral("Nombre completo :");
    d.campos = {
        Campo_codigo("CODIGO_VENDEDOR"),
        nombre,
        {.columna = "USUARIO", .etiqueta = "Usuario :", .tipo = Campo::Login, .largo = 15, .titulo = "Usuario", .ancho = 1440},
    };
    return d;
}
} // namespace

selVENDEDOR_PV::selVENDEDOR_PV(QWidget* padre)
    : Forma_catalogo(QStringLiteral("selVENDEDOR_PV"), Descripcion_VENDEDOR_PV(), padre)
{
}

void selVENDEDOR_PV::Controles_propios(QGridLayout*)
{
    // The user's names and the list icon beside the login.
    USUARIO = qobject_cast<QLineEdit*>(control(QStringLiteral("USUARIO")));
    desUSUARIO = new QLabel(this);
    desUSUARIO->setObjectName(QStringLiteral("desUSUARIO"));
    desUSUARIO->setFrameShape(QFrame::StyledPanel);
    QLabel* conlis = Icono_lista(this);
    conlis->setObjectName(QStringLiteral("CONLIS"));
    if (QHBoxLayout* linea = campos()->linea(QStringLiteral("USUARIO"))) {
        linea->setStretch(0, 0);
        linea->addWidget(conlis);
        linea->addWidget(desUSUARIO, 1);
    }
    Caja_lista(USUARIO, {conlis, desUSUARIO}, [this] { Elige_usuario(); });
    connect(campos(), &Campos_forma::cambiado, this, [this](const QString& nombre) {
        if (nombre == QLatin1String("USUARIO"))
            Describe_usuario();
    });
}

void selVENDEDOR_PV::Describe_usuario()
{
    const QString login = campos()->valor(QStringLiteral("USUARIO"));
    QString nombres;
    if (!login.isEmpty()) {
        Sentencia_ligada sql;
        sql.agrega(QStringLiteral("Select APELLIDOS_USUARIO || ', ' || NOMBRES_USUARIO From PV_USUARIO Where USUARIO = ")
                   + sql.valor(login));
        nombres = sql.valor_unico();
    }
    desUSUARIO->setText(nombres);
}

void selVENDEDOR_PV::Elige_usuario()
{
    if (modo() == MODO_ELIMINAR || modo() == MODO_CONSULTAR || !USUARIO->isEnabled() || Solo_lectura(USUARIO))
        return;
    Lista_seleccion::muestra<lisUSUARIO_PV>();
    if (!Saca_valor().toBool())
        return;
    USUARIO->setText(Texto_de(Saca_valor()).trimmed());
}
