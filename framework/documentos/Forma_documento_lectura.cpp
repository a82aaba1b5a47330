// The document shown: the form cleared for it, its header (Encabezado_documento) and its lines read
// into the grid.
#include "Forma_documento.h"

#include <QComboBox>
#include <QLineEdit>

#include "Forma_documento_interno.h"
#include "Grid.h"
#include "Lectura_documento.h"
#include "ListaRegistros.h"
#include "Manejo_Listas.h"
#include "Manejo_combo.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Sesion.h"

using namespace Forma_documento_interno;

namespace {

// The header of `numero` read by the document's key and shown; nothing changes when the read fails.
void Lee_encabezado(Encabezado_documento* encabezado, const Lectura_documento* lectura, const QString& numero)
{
    Resultado rs;
    if (lectura->encabezado(numero, encabezado->columnas_lectura(), rs))
        encabezado->muestra(rs);
}

} // namespace

void Forma_documento::Limpiar()
{
    encabezado_->limpia(modo() == MODO_AGREGAR ? Vista_numero() : QString());
    lineas_->Limpiar_Det();
    lineas_->Vacia_lineas();
    encabezado_->campos()->limpia();
    lineas_->entrada()->primeraTecla = true;
}

void Forma_documento::Muestra_registro(int fila)
{
    fueraDeLista_.clear();
    if (fila == 0) {
        numeroLeido_.clear();
        Limpiar();
        return;
    }
    if (modo() != MODO_CONSULTAR && seleccion_->estado_fila() != d_.estadoEditable) {
        Mensaje_aviso(d_.avisoNoEditable);
        Pon_modo(MODO_CONSULTAR);
        Set_mantenimiento();
    } else if (modo() == MODO_AGREGAR) {
        // A row clicked while adding is the new document's model: the frame starts clean (the entry
        // boxes too, the number previewed again), then takes the model's date, remarks and lines.
        Limpiar();
    }
    numeroLeido_ = Registros->texto(fila, 1).trimmed();
    numeroLeido_.remove(QLatin1Char(','));
    if (modo() != MODO_AGREGAR)
        encabezado_->ponNumero(numeroLeido_);
    Lee_encabezado(encabezado_, lectura_, numeroLeido_);
    if (modo() == MODO_AGREGAR)
        encabezado_->estado()->setCurrentIndex(0);
    LeerDatos();
}

void Forma_documento::Muestra_numero(const QString& numero)
{
    numeroLeido_ = numero;
    encabezado_->ponNumero(numero);
    Lee_encabezado(encabezado_, lectura_, numero);
    LeerDatos();
}

bool Forma_documento::Fuera_de_lista() const
{
    return modo() == MODO_CONSULTAR && Registros->seleccionada() <= 0 && !fueraDeLista_.isEmpty()
        && encabezado_->numeroDocumento() == fueraDeLista_;
}

void Forma_documento::Conserva_documento(const QString& numero)
{
    if (!Columnas_propias())
        Datos_seleccion();
    Llena();
    Selecciona_item(Registros, numero, 0, true, QString());
    const int fila = Registros->seleccionada();
    if (fila > 0 && Registros->texto(fila, 1).trimmed().remove(QLatin1Char(',')) == numero) {
        Consulta_Registro();
        return;
    }
    Registros->deselecciona();
    Pon_modo(MODO_CONSULTAR);
    Set_mantenimiento();
    Muestra_numero(numero);
    fueraDeLista_ = numero;
    Marca_sin_cambios(Mantenimiento);
}

bool Forma_documento::Sin_documento(const QString& accion)
{
    if (Registros->cuenta() != 0 || Fuera_de_lista())
        return false;
    Mensaje_aviso(QStringLiteral("No existen registros para ") + accion);
    return true;
}

void Forma_documento::Consulta_elegido()
{
    if (!Fuera_de_lista())
        Consulta_Registro();
}

QList<Sentencia_ligada> Forma_documento::Lecturas_documento(const QString& numero)
{
    Q_UNUSED(numero);
    return {};
}

void Forma_documento::LeerDatos()
{
    lectura_->lineas();
    Tras_leer_lineas();
}
