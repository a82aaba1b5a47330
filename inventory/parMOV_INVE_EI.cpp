/*
 * Exports the readings of one inventory document to an exchange file, or imports such a file into
 * it. The constructor takes document and direction from the value stack, and Aceptar runs one of
 * the two ways. An import that meets unknown products stops, lists them in a grid and stays open;
 * Agregar creates the ticked ones and runs Aceptar again from the start. Closing the dialog pushes
 * one success flag for the caller. The window title doubles as the settings section, so it must be
 * set before a folder is looked up.
 */
#include "parMOV_INVE_EI.h"

#include <QAction>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Catalogo_iconos.h"
#include "Configuracion_usuario.h"
#include "Dialogos.h"
#include "Interaccion.h"
#include "Manejo_SQL.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Permiso_usuario.h"
#include "Pila_valores.h"
#include "Resultado.h"
#include "Servicios.h"

namespace {

// One caption per grid column, in the order of the column constants, since Nuevos_productos
// indexes this list with them. "Cod." is completed there with the use of the code, for instance
// "Cod.Barras".
const char* const CAPTIONS[] = {" ", "Cant.", "Cod.Prod", "Descripción", "Cod.", "Tipo costo", "Costo unitario",
                                "Tipo producto", "Tipo subcódigo", "Familia", "Sub-Familia", "Marca"};

// A failed statement gives an empty list, the same as a query without rows.
QStringList Lista(const QString& sql, const QList<QVariant>& valores)
{
    Resultado rs;
    return Sentencia_ligada{sql, valores, &rs}.ejecuta() ? Items_codigo(rs, true) : QStringList();
}

// A factor typed for a unit: a number above 0 with at most five decimals.
bool Factor_valido(const QString& texto)
{
    const QString t = texto.trimmed();
    if (!Es_numero(t) || t.startsWith(QLatin1Char('-')) || Compara_decimal(t, QStringLiteral("0")) <= 0)
        return false;
    // Counts the characters after the point: "0.12345" has its point at 1 and size 7, so 7 - 1 - 1
    // = 5 passes, while "0.123456" gives 6 and is refused. Without a point there is nothing to
    // count.
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    return punto < 0 || t.size() - punto - 1 <= 5;
}

// Registra tests the first letter of the word returned, so the words for 'B' and 'P' must keep
// their initials. An unknown code is returned unchanged.
QString Uso_palabra(const QString& codigo)
{
    if (codigo == QLatin1String("B"))
        return QStringLiteral("Barras");
    if (codigo == QLatin1String("P"))
        return QStringLiteral("Proveedor");
    if (codigo == QLatin1String("S"))
        return QStringLiteral("Sistema");
    return codigo;
}

// The window's title by direction, which is also the section of its remembered folder.
QString Titulo(bool exporta)
{
    return (exporta ? QStringLiteral("Exportación para") : QStringLiteral("Importación de"))
        + QStringLiteral(" movimientos de productos - parMOV_INVE_EI");
}

// The folder remembered under a section (the user's home when none).
QString Carpeta(const QString& seccion)
{
    const QString carpeta = Lee_config(seccion, QStringLiteral("ARCHIVO"), QDir::homePath()).toString();
    // A setting stored empty does not bring in the default above, so it is replaced here as well.
    return carpeta.isEmpty() ? QDir::homePath() : carpeta;
}

} // namespace

parMOV_INVE_EI::parMOV_INVE_EI(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("parMOV_INVE_EI"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The stack gives back the last value pushed first: direction, key 4, keys 3, 2 and 1, then
    // the document type. The unused key has to be popped too, or the values after it would shift
    // by one place.
    direccion_ = Texto_de(Saca_valor()).trimmed().toUpper();
    Saca_valor();   // key 4, never used
    documento_.clave3 = Texto_de(Saca_valor());
    documento_.clave2 = Texto_de(Saca_valor());
    documento_.clave1 = Texto_de(Saca_valor());
    documento_.tipo = Texto_de(Saca_valor()).trimmed().toUpper();
    valido_ = Documento_valido();
    const bool exporta = direccion_ == QLatin1String("E");
    // Must come before Nombre_propuesto is called below, because Seccion reads the title to find
    // the remembered folder.
    setWindowTitle(Titulo(exporta));

    auto* capa = new QVBoxLayout(this);
    auto* linea = new QGridLayout;
    lblARCHIVO = new QLabel(QStringLiteral("Archivo ")
                                + (exporta ? QStringLiteral("a ser creado como resultado")
                                           : QStringLiteral("que contiene datos a ser importados"))
                                + QStringLiteral(" :"),
                            this);
    lblARCHIVO->setObjectName(QStringLiteral("lblARCHIVO"));
    ARCHIVO = new QLineEdit(this);
    ARCHIVO->setObjectName(QStringLiteral("ARCHIVO"));
    ARCHIVO->setMaxLength(200);
    cmdDIALOG = new QPushButton(QStringLiteral("..."), this);
    cmdDIALOG->setObjectName(QStringLiteral("cmdDIALOG"));
    linea->addWidget(lblARCHIVO, 0, 0, 1, 2);
    linea->addWidget(ARCHIVO, 1, 0);
    linea->addWidget(cmdDIALOG, 1, 1);
    capa->addLayout(linea);
    connect(cmdDIALOG, &QPushButton::clicked, this, &parMOV_INVE_EI::Examinar);

    frmNUEVOS = new QGroupBox(QStringLiteral("Nuevos productos generados en movimiento :"), this);
    frmNUEVOS->setObjectName(QStringLiteral("frmNUEVOS"));
    auto* nuevos = new QVBoxLayout(frmNUEVOS);
    NEW_PROD = new QTableWidget(0, COLUMNAS, frmNUEVOS);
    NEW_PROD->setObjectName(QStringLiteral("NEW_PROD"));
    NEW_PROD->verticalHeader()->hide();
    cmdAGREGAR = new QPushButton(QStringLiteral("&Agregar"), frmNUEVOS);
    cmdAGREGAR->setObjectName(QStringLiteral("cmdAGREGAR"));
    nuevos->addWidget(NEW_PROD, 1);
    nuevos->addWidget(cmdAGREGAR, 0, Qt::AlignRight);
    capa->addWidget(frmNUEVOS, 1);
    // Hidden until an import finds products that do not exist yet; Nuevos_productos shows it.
    frmNUEVOS->hide();
    connect(cmdAGREGAR, &QPushButton::clicked, this, &parMOV_INVE_EI::Agregar);

    const BarraAceptar botones = Crea_botones_aceptar(this, QStringLiteral("Grabar los parámetros"),
                                                      QStringLiteral("Regresar a pantalla anterior"));
    Prepara_botones(botones.barra, 24);
    aceptar_ = botones.aceptar;
    cancelar_ = botones.cancelar;
    capa->addWidget(botones.barra);
    connect(aceptar_, &QAction::triggered, this, &parMOV_INVE_EI::Aceptar);
    connect(cancelar_, &QAction::triggered, this, &QDialog::reject);

    Pon_archivo(Nombre_propuesto());
    // A constructor cannot refuse to open the window, so the controls are disabled here and exec
    // closes it at once.
    if (!valido_) {
        ARCHIVO->setEnabled(false);
        cmdDIALOG->setEnabled(false);
        aceptar_->setEnabled(false);
        Mensaje_error(QStringLiteral("No se indicó el documento a exportar o importar, IMPOSIBLE CONTINUAR"));
    }
}

// The number of keys required depends on the type: "TM" needs the first, "TB" the first two, "IC"
// and "MI" all three. A key of blanks counts as missing, and other types or directions are
// refused.
bool parMOV_INVE_EI::Documento_valido() const
{
    if (direccion_ != QLatin1String("E") && direccion_ != QLatin1String("I"))
        return false;
    const auto hay = [](const QString& clave) { return !clave.trimmed().isEmpty(); };
    if (documento_.tipo == QLatin1String("TM"))
        return hay(documento_.clave1);
    if (documento_.tipo == QLatin1String("TB"))
        return hay(documento_.clave1) && hay(documento_.clave2);
    if (documento_.tipo == QLatin1String("IC") || documento_.tipo == QLatin1String("MI"))
        return hay(documento_.clave1) && hay(documento_.clave2) && hay(documento_.clave3);
    return false;
}

int parMOV_INVE_EI::exec()
{
    // Without its document the dialog is closed as soon as it is shown (its message said why).
    if (!valido_) {
        // Goes through done instead of just returning, so the caller still finds the flag it
        // expects on the stack.
        done(Rejected);
        return result();
    }
    return QDialog::exec();
}

// Export and import have different titles, so each remembers its own folder.
QString parMOV_INVE_EI::Seccion() const
{
    return windowTitle();
}

// The whole path in view, its folder first: the box grows to hold it (within most of the screen)
// and shows its beginning when it still does not fit.
void parMOV_INVE_EI::Pon_archivo(const QString& ruta)
{
    ARCHIVO->setText(ruta);
    ARCHIVO->setToolTip(ruta);
    const QMargins margen = ARCHIVO->textMargins() + ARCHIVO->contentsMargins();
    // The text's width plus margins and four average characters of slack, then limited to three
    // quarters of the screen: on one 1920 wide, to 1440.
    int ancho = ARCHIVO->fontMetrics().horizontalAdvance(ruta) + margen.left() + margen.right()
        + 4 * ARCHIVO->fontMetrics().averageCharWidth();
    if (const QScreen* pantalla = screen())
        ancho = std::min(ancho, pantalla->availableGeometry().width() * 3 / 4);
    // The box only grows; a shorter path later keeps the width already reached.
    if (ancho > ARCHIVO->minimumWidth()) {
        ARCHIVO->setMinimumWidth(ancho);
        adjustSize();
    }
    ARCHIVO->setCursorPosition(0);
}

// The file name follows from company, document type and keys, so export and import of the same
// document arrive at the same name. An export proposes it in its own folder whether the file
// exists or not. An import tries its own folder, then the export's, and falls back to its own path
// when neither holds the file.
QString parMOV_INVE_EI::Nombre_propuesto() const
{
    const QString nombre = Nombre_archivo_intercambio(documento_.tipo, servicios().ID_EMPRESA(), documento_.clave1,
                                                      documento_.clave2, documento_.clave3);
    const QString propio = QDir(Carpeta(Seccion())).filePath(nombre);
    if (direccion_ == QLatin1String("E") || QFileInfo::exists(propio))
        return propio;
    // An import proposes the file the export of the document wrote, when it is not in the
    // import's own folder.
    const QString exportado = QDir(Carpeta(Titulo(true))).filePath(nombre);
    return QFileInfo::exists(exportado) ? exportado : propio;
}

void parMOV_INVE_EI::Examinar()
{
    const bool exporta = direccion_ == QLatin1String("E");
    const QString filtro = QString::fromLatin1(FILTRO_INTERCAMBIO);
    // Asks again until the file chosen has the exchange extension, in upper or lower case, or the
    // user cancels; cancelling leaves the path as it was.
    for (;;) {
        const QString carpeta = QFileInfo(ARCHIVO->text().trimmed()).absolutePath();
        const QString elegido = (exporta ? dialogos().archivoGuardar(this, windowTitle(), filtro, carpeta)
                                         : dialogos().archivoAbrir(this, windowTitle(), filtro, carpeta))
                                    .trimmed();
        if (elegido.isEmpty()) {
            ARCHIVO->setFocus();
            return;
        }
        if (!elegido.endsWith(QLatin1String(EXTENSION_INTERCAMBIO), Qt::CaseInsensitive)) {
            Mensaje_error(QStringLiteral("El archivo que ha seleccionado NO CORRESPONDE con el formato indicado, por favor "
                                         "utilize un archivo que corresponda al formato soportado"));
            continue;
        }
        const QString nuevaCarpeta = QFileInfo(elegido).absolutePath();
        // Saved before the path is set: for an export only the folder of the choice counts, and
        // Nombre_propuesto reads it back from the settings to put the standard file name in it. An
        // import keeps the very file chosen.
        Graba_config(Seccion(), QStringLiteral("ARCHIVO"), nuevaCarpeta);
        Pon_archivo(exporta ? Nombre_propuesto() : elegido);
        return;
    }
}

void parMOV_INVE_EI::Aceptar()
{
    if (!valido_)
        return;
    const bool hecho = direccion_ == QLatin1String("E") ? Exporta() : Importa();
    if (hecho) {
        // Set before accept, because accept leads to done, which pushes this flag. When the work
        // did not finish the dialog is not accepted here, so the user can correct and try again.
        ok_ = true;
        accept();
    }
}

bool parMOV_INVE_EI::Exporta()
{
    const QString ruta = ARCHIVO->text().trimmed();
    if (ruta.isEmpty()) {
        Mensaje_error(QStringLiteral("Debe indicar el archivo a crear"));
        ARCHIVO->setFocus();
        return false;
    }
    if (QFileInfo::exists(ruta)) {
        // Stays empty when the old file cannot be opened or counted; the question is then asked
        // without the number of readings.
        QString contenido;
        Archivo_intercambio viejo;
        QList<QStringList> filas;
        if (viejo.abre(ruta) == Estado_intercambio::Correcto
            && viejo.consulta(QStringLiteral("SELECT count(*) FROM LECTURA_PRODUCTO"), {}, filas) && !filas.isEmpty())
            contenido = QStringLiteral(" y contiene ") + filas.at(0).at(0) + QStringLiteral(" lecturas");
        // Closed before the question, so this object no longer holds the file when the export
        // creates it anew.
        viejo.cierra();
        if (Mensaje_confirmacion(QStringLiteral("Se detectó que el archivo: ") + ruta + QStringLiteral(", ya existe")
                                 + contenido
                                 + QStringLiteral("! Desea eliminar la información del archivo y crear uno nuevo?"))
            != RESPUESTA_SI) {
            // Declining closes the dialog as cancelled; the false returned keeps Aceptar from
            // accepting it afterwards.
            reject();
            return false;
        }
    }
    if (!Exporta_intercambio(servicios().ID_EMPRESA(), documento_, ruta))
        return false;
    // The path may have been typed by hand, so the folder is remembered here too, once the export
    // has succeeded.
    Graba_config(Seccion(), QStringLiteral("ARCHIVO"), QFileInfo(ruta).absolutePath());
    Mensaje_aviso(QStringLiteral("Se generó correctamente el archivo para ") + Palabras_exportacion(documento_.tipo)
                  + QStringLiteral(".\nArchivo: ") + QDir::toNativeSeparators(QFileInfo(ruta).absoluteFilePath()));
    return true;
}

// Checks run from reading the file to looking for new products, and the readings are imported
// last, so a false from an earlier step leaves the document's lines as they were. The variable ok
// tells a failed check apart from its answer.
bool parMOV_INVE_EI::Importa()
{
    const QString ruta = ARCHIVO->text().trimmed();
    const QString empresa = servicios().ID_EMPRESA();
    Contenido_intercambio contenido;
    if (!Lee_intercambio(ruta, empresa, documento_, contenido)) {
        ARCHIVO->setFocus();
        return false;
    }
    bool ok = true;
    // Two different results: ok false means the check itself could not be done, while a text is
    // the reason why the readings are not accepted.
    const QString motivo = Revisa_lecturas(empresa, documento_, contenido, ok);
    if (!ok)
        return false;
    if (!motivo.isEmpty()) {
        Mensaje_error(motivo);
        return false;
    }
    // Accumulating is the starting answer: a document without lines is not asked about and goes on
    // as if No had been pressed.
    int respuesta = RESPUESTA_NO;
    const bool lineas = Tiene_lineas(empresa, documento_, ok);
    if (!ok)
        return false;
    if (lineas) {
        respuesta = Mensaje_confirmacion(QStringLiteral("Se detectó que ya posee información en ") + Palabras_documento(documento_.tipo)
                                             + QStringLiteral(", DESEA REEMPLAZAR LOS DETALLES EXISTENTES (Presione Yes/Si); "
                                                              "DESEA ACUMULAR LA INFORMACION (Presione No); NO DESEA IMPORTAR "
                                                              "LOS DATOS (Presione Cancel)"),
                                         true);
        // Yes replaces and No accumulates; anything else, such as Cancel, abandons the import
        // without closing the dialog.
        if (respuesta != RESPUESTA_SI && respuesta != RESPUESTA_NO)
            return false;
    }
    // Only accumulating could add the same file's readings twice, so the file's identity is looked
    // up just in that case; replacing skips it.
    if (respuesta == RESPUESTA_NO) {
        const QString importado = Ya_importado(empresa, documento_, contenido.identidad.id_archivo, ok);
        if (!ok)
            return false;
        if (!importado.isEmpty()) {
            Mensaje_error(importado);
            return false;
        }
    }
    if (!Nuevos_productos(contenido))
        return false;
    return Importa_lecturas(empresa, documento_, respuesta == RESPUESTA_SI, contenido);
}

// Returns true when there is nothing to create and the import may go on. Otherwise it fills the
// grid and returns false, which is no failure: it holds the import back until the user has dealt
// with the products.
bool parMOV_INVE_EI::Nuevos_productos(const Contenido_intercambio& contenido)
{
    unidades_.clear();
    if (contenido.nuevos.isEmpty()) {
        NEW_PROD->setRowCount(0);
        frmNUEVOS->hide();
        return true;
    }
    // Rows already listed keep what the user typed; rows of products no longer new go.
    QHash<QString, int> listados;
    // Runs from the last row up, because removing a row moves those below it and a forward loop
    // would skip one.
    for (int fila = NEW_PROD->rowCount() - 1; fila >= 0; --fila) {
        const QString codigo = NEW_PROD->item(fila, CODIGO)->text();
        const bool sigue = std::any_of(contenido.nuevos.cbegin(), contenido.nuevos.cend(),
                                       [&codigo](const Producto_nuevo& n) { return n.codigo == codigo; });
        if (!sigue)
            NEW_PROD->removeRow(fila);
    }
    // Row numbers are noted only now, after the removals, so they match the grid's present rows.
    for (int fila = 0; fila < NEW_PROD->rowCount(); ++fila)
        listados.insert(NEW_PROD->item(fila, CODIGO)->text(), fila);
    const QString empresa = servicios().ID_EMPRESA();
    Resultado rs;
    // Emptied first: without a parameter row the caption stays "Cod." and no stock unit is known.
    usoCodigo_.clear();
    unidadStock_.clear();
    if (Sentencia_ligada{QStringLiteral("SELECT CODIGO_UTILIZA, UNIDAD_MEDIDA_ST FROM IN_PARAMETRO WHERE CODIGO_EMPRESA = $1"),
                         {empresa}, &rs}.ejecuta()
        && !rs.eof()) {
        usoCodigo_ = Uso_palabra(rs.texto(1).trimmed());
        unidadStock_ = rs.texto(2).trimmed();
    }
    QStringList captions;
    for (const char* c : CAPTIONS)
        captions << QString::fromUtf8(c);
    captions[IDENTIFICADOR] += usoCodigo_;
    NEW_PROD->setHorizontalHeaderLabels(captions);

    const QStringList tiposCosto{QStringLiteral("P: Promedio"), QStringLiteral("S: Último costo/ Estándar"),
                                 QStringLiteral("E: Peps"), QStringLiteral("U: Ueps"), QStringLiteral("B: Bodega")};
    // Table and column names cannot be bound as parameters, so they are put into the text from the
    // literals of the calls below; the company is bound as $1.
    const auto activos = [&empresa](const char* tabla, const char* codigo, const char* descripcion, const char* estado) {
        return Lista(QStringLiteral("SELECT %1, %2 FROM %3 WHERE CODIGO_EMPRESA = $1 AND %4 = 'A' ORDER BY 1")
                         .arg(QLatin1String(codigo), QLatin1String(descripcion), QLatin1String(tabla), QLatin1String(estado)),
                     {empresa});
    };
    const QStringList tipos = activos("IN_TIPO_PRODUCTO", "CODIGO_TIPO_PROD", "DESCRIPCION_TIPO_PROD", "ESTADO_TIPO_PROD");
    const QStringList subcodigos =
        activos("IN_TIPO_SUBCODIGO", "CODIGO_TIPO_SUBCODIGO", "DESCRIPCION_TIPO_SUBCODIGO", "ESTADO_TIPO_SUBCODIGO");
    const QStringList familias = activos("IN_FAMILIA", "CODIGO_FAMILIA", "DESCRIPCION_FAMILIA", "ESTADO_FAMILIA");
    const QStringList marcas = activos("IN_MARCA", "CODIGO_MARCA", "DESCRIPCION_MARCA", "ESTADO_MARCA");

    const auto combo = [this](int fila, int columna, const QStringList& items) {
        auto* c = new QComboBox(NEW_PROD);
        c->addItems(items);
        // Adding items to an empty combo selects the first one; -1 undoes that, so the user has to
        // choose and no product gets a type or family by default.
        c->setCurrentIndex(-1);
        NEW_PROD->setCellWidget(fila, columna, c);
        return c;
    };
    const auto texto = [this](int fila, int columna, const QString& valor, bool editable) {
        auto* item = new QTableWidgetItem(valor);
        if (!editable)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        NEW_PROD->setItem(fila, columna, item);
    };
    for (const Producto_nuevo& n : contenido.nuevos) {
        // Refreshed for rows already listed too, because Registra takes from here the units whose
        // factors it asks for.
        unidades_.insert(n.codigo, n.unidades);
        if (listados.contains(n.codigo)) {
            // Just the quantity follows the file again; description, cost and choices stay as the
            // user left them.
            NEW_PROD->item(listados.value(n.codigo), CANTIDAD)->setText(n.cantidad);
            continue;
        }
        const int fila = NEW_PROD->rowCount();
        NEW_PROD->insertRow(fila);
        auto* marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        marca->setBackground(QColor(0xC0, 0xC0, 0xC0));
        // A product without readings is only marked in the file unless the user ticks it.
        marca->setCheckState(Compara_decimal(n.cantidad, QStringLiteral("0")) == 0 ? Qt::Unchecked : Qt::Checked);
        NEW_PROD->setItem(fila, MARCA, marca);
        texto(fila, CANTIDAD, n.cantidad, false);
        texto(fila, CODIGO, n.codigo, false);
        texto(fila, DESCRIPCION, n.descripcion, true);
        texto(fila, IDENTIFICADOR, n.identificador, false);
        combo(fila, TIPO_COSTO, tiposCosto);
        texto(fila, COSTO, QStringLiteral("0"), true);
        combo(fila, TIPO_PRODUCTO, tipos);
        combo(fila, TIPO_SUBCODIGO, subcodigos);
        QComboBox* familia = combo(fila, FAMILIA, familias);
        QComboBox* subfamilia = combo(fila, SUBFAMILIA, {});
        combo(fila, MARCA_PRODUCTO, marcas);
        // The sub-families depend on the family, so a change of family empties and reloads them
        // and leaves none chosen; otherwise a sub-family of the previous family could remain. With
        // the sub-family combo as context, the connection ends when that combo is destroyed.
        connect(familia, &QComboBox::currentIndexChanged, subfamilia, [familia, subfamilia, empresa] {
            subfamilia->clear();
            subfamilia->addItems(Lista(QStringLiteral("SELECT CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA FROM IN_SUBFAMILIA"
                                                      " WHERE CODIGO_EMPRESA = $1 AND CODIGO_FAMILIA = $2"
                                                      " AND ESTADO_SUBFAMILIA = 'A' ORDER BY 1"),
                                       {empresa, Codigo_item(familia->currentText())}));
            subfamilia->setCurrentIndex(-1);
        });
    }
    frmNUEVOS->show();
    Mensaje_aviso(QStringLiteral("Se detectó que el movimiento que esta importando tiene nuevos productos, por favor agrege los "
                                 "productos correspondientes con las caracteristicas que necesite."));
    NEW_PROD->setFocus();
    // Stops Importa before the readings are written; Agregar starts the import again.
    return false;
}

// A combo gives the code of its current item and a plain cell its text, both trimmed. A cell with
// neither reads as empty, so the checks in Agregar can treat the columns alike.
QString parMOV_INVE_EI::Celda(int fila, int columna) const
{
    if (auto* c = qobject_cast<QComboBox*>(NEW_PROD->cellWidget(fila, columna)))
        return Codigo_item(c->currentText()).trimmed();
    const QTableWidgetItem* item = NEW_PROD->item(fila, columna);
    return item ? item->text().trimmed() : QString();
}

// Works in two passes: the first checks the ticked rows and marks the unticked ones without
// quantity in the file, the second creates the products. If both get through, the import is run
// again from the beginning.
void parMOV_INVE_EI::Agregar()
{
    if (!Confirma_permiso(QStringLiteral("ADM")))
        return;
    const QString ruta = ARCHIVO->text().trimmed();
    const auto celda = [this](int fila, int columna) { return Celda(fila, columna); };
    const auto marcada = [this](int fila) { return NEW_PROD->item(fila, MARCA)->checkState() == Qt::Checked; };
    // Checks first: nothing is created while a ticked row lacks a value.
    for (int fila = 0; fila < NEW_PROD->rowCount(); ++fila) {
        // An unticked row with quantity 0 is only marked in the file as registered; an unticked
        // row with a quantity is passed over.
        if (!marcada(fila)) {
            if (Compara_decimal(celda(fila, CANTIDAD), QStringLiteral("0")) == 0 && !Marca_producto_registrado(ruta, celda(fila, CODIGO)))
                return;
            continue;
        }
        for (int c : {CODIGO, DESCRIPCION, IDENTIFICADOR, TIPO_COSTO, TIPO_PRODUCTO, TIPO_SUBCODIGO, FAMILIA, SUBFAMILIA,
                      MARCA_PRODUCTO})
            if (celda(fila, c).isEmpty()) {
                Mensaje_error(QStringLiteral("No puede dejar de ingresar valor en: ")
                              + NEW_PROD->horizontalHeaderItem(c)->text());
                NEW_PROD->setCurrentCell(fila, c);
                NEW_PROD->setFocus();
                return;
            }
        // Only cost type "S" carries a typed cost, which must be above 0. With another type the
        // cell is put back to 0: 12.50 typed beside "P" is stored as 0.
        if (celda(fila, TIPO_COSTO) != QLatin1String("S")) {
            NEW_PROD->item(fila, COSTO)->setText(QStringLiteral("0"));
        } else if (!Es_numero(celda(fila, COSTO)) || Compara_decimal(celda(fila, COSTO), QStringLiteral("0")) <= 0) {
            Mensaje_error(QStringLiteral("Debe ingresar el valor del del costo"));
            NEW_PROD->setCurrentCell(fila, COSTO);
            NEW_PROD->setFocus();
            return;
        }
    }
    // Stops at the first row that fails. Rows created before it have been unticked by Registra, so
    // pressing the button again does not create them twice.
    for (int fila = 0; fila < NEW_PROD->rowCount(); ++fila)
        if (marcada(fila) && !Registra(fila, ruta)) {
            NEW_PROD->setCurrentCell(fila, CODIGO);
            NEW_PROD->setFocus();
            return;
        }
    frmNUEVOS->hide();
    Aceptar();
}

// Creates one product with its units of measure and then marks it in the exchange file. False
// means that something failed; a product put off by cancelling a factor returns true.
bool parMOV_INVE_EI::Registra(int fila, const QString& ruta)
{
    const auto celda = [this, fila](int columna) { return Celda(fila, columna); };
    const QString codigo = celda(CODIGO);
    // The factors are asked before anything is written; Cancel leaves the product for later.
    QList<QPair<QString, QString>> factores;
    for (const QString& unidad : unidades_.value(codigo)) {
        // The stock unit is not asked for: it is the base of the conversion and is inserted below
        // with factor 1.
        if (unidad == unidadStock_)
            continue;
        QString factor;
        // An invalid factor brings the same question again; only a valid one or Cancel ends the
        // loop.
        for (;;) {
            bool aceptado = false;
            factor = interaccion()
                         .entrada(QStringLiteral("Complete la información..."),
                                  QStringLiteral("Ingrese el factor de conversión para la unidad de medida: ") + unidad
                                      + QStringLiteral(" del producto: ") + codigo,
                                  QString(), &aceptado)
                         .trimmed();
            // True lets Agregar go on with the next row. Nothing was written and the row stays
            // ticked.
            if (!aceptado)
                return true;
            if (Factor_valido(factor))
                break;
        }
        factores << qMakePair(unidad, factor);
    }
    const QString empresa = servicios().ID_EMPRESA();
    const QString identificador = celda(IDENTIFICADOR);
    // The file's identifier is stored as bar code or as supplier's code according to the company's
    // use of it. With "Barras" it goes to the bar code and the supplier's code is null; with
    // "Sistema" both are null.
    const QVariant barras = usoCodigo_.startsWith(QLatin1Char('B')) ? QVariant(identificador) : QVariant();
    const QVariant proveedor = usoCodigo_.startsWith(QLatin1Char('P')) ? QVariant(identificador) : QVariant();
    const QString descripcion = celda(DESCRIPCION);
    Transaccion t;
    // Product and units share one transaction, and each step runs only if the previous ones
    // succeeded, so confirma is not reached with a unit missing. Parameter $13, the short
    // description, is the first 20 characters of the description.
    bool ok = t.abierta()
              && Sentencia_ligada{
                  QStringLiteral("CALL abc_in_producto(modo_abc => 1, codigo_empresa => $1, codigo_producto => $2,"
                                 " descripcion_producto => $3, descripcion_corta_producto => $13,"
                                 " codigo_barras => $4, codigo_barras_subcodigo => 'N', cod_producto_proveedor => $5,"
                                 " estado_producto => 'A', tipo_costo => $6, costo_activo => $7::numeric,"
                                 " codigo_tipo_prod => $8, codigo_tipo_subcodigo => $9, codigo_familia => $10,"
                                 " codigo_subfamilia => $11, codigo_marca => $12, origen_producto => 'N',"
                                 " sugerencia_compra => 'P', exento_iva => 'N', descuento_producto => 0)"),
                  {empresa, codigo, descripcion, barras, proveedor, celda(TIPO_COSTO), celda(COSTO), celda(TIPO_PRODUCTO),
                   celda(TIPO_SUBCODIGO), celda(FAMILIA), celda(SUBFAMILIA), celda(MARCA_PRODUCTO), descripcion.left(20)}}.ejecuta();
    const QString inserta = QStringLiteral("INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM,"
                                           " DESCRIPCION_CORTA_UM, FACTOR_CONVERSION, ESTADO_UM)"
                                           " VALUES ($1, $2, $3, $4, $4, $5::numeric, 'A')");
    ok = ok && Sentencia_ligada{inserta, {empresa, codigo, unidadStock_, QStringLiteral("Unidad Stock"), QStringLiteral("1")}}.ejecuta();
    for (const auto& [unidad, factor] : std::as_const(factores))
        ok = ok && Sentencia_ligada{inserta, {empresa, codigo, unidad, QStringLiteral("** Importada **"), factor}}.ejecuta();
    if (!ok || !t.confirma())
        return false;
    // Unticked only after the commit, so a failed product stays selected for another try. The file
    // is marked last for the same reason: it must not show as registered a product that was not
    // created.
    NEW_PROD->item(fila, MARCA)->setCheckState(Qt::Unchecked);
    return Marca_producto_registrado(ruta, codigo);
}

// Enter accepts from the dialog itself; with Shift held the key goes to QDialog's own handling.
void parMOV_INVE_EI::keyPressEvent(QKeyEvent* evento)
{
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && !(evento->modifiers() & Qt::ShiftModifier)) {
        evento->accept();
        Aceptar();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Accepting, rejecting and the early exit in exec all end here, so the caller can count on one
// flag on the stack. The guard keeps a second call from pushing another, which would shift the
// values the caller pops next.
void parMOV_INVE_EI::done(int resultado)
{
    if (!flagPuesto_) {
        flagPuesto_ = true;
        Apila_valor(ok_);
    }
    QDialog::done(resultado);
}
