/*
 * Walks the user through a till count in three steps: money counted, bank deposit, and the range
 * of invoices covered. The three grids share one layout, with captions in column 1 and one column
 * per drawer currency from column 2, so column c belongs to entry c - 2 of the drawer list.
 * Changes in the count flow into the deposit, and every step is checked before it is left and
 * again before confirming. Confirming sends all columns as one JSON text to a database function
 * and prints with the number it returns. In reprint mode the count and deposit cells are locked, a
 * stored count is loaded by its number, and confirming only prints.
 */
#include "parCUADRE_PV.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Catalogo_iconos.h"
#include "Configuracion_ini.h"
#include "Configuracion_usuario.h"
#include "Filas_SQL.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Manejo_Reportes.h"
#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Pila_valores.h"
#include "Posicion_ventana.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"
#include "Teclado.h"
#include "Valores_SQL.h"
#include "Ventanas_programa.h"
#include "frmMenu_PV.h"

namespace {
const QString DINERO = QStringLiteral("###,###,###,###,##0.00");
const QString SOLO_CONSULTA = QStringLiteral("Solo puede consultar la información");

// FISICO rows before the other payment types, DEPOSITO and FACTURAS rows.
enum { F_EFECTIVO = 2, F_CHEQUES = 3, F_TARJETAS = 4 };
// Grid rows count from 1 and row 1 holds the currency headings, so data begins at 2. These numbers
// follow the order of the deposit captions in Define_Grid, which are placed at 2 + i, and
// D_EFECTIVO to D_TOTAL must stay consecutive because a loop there fills that range.
enum { D_BANCO = 2, D_CUENTA = 3, D_BOLETA = 4, D_EFECTIVO = 5, D_PROPIOS = 6, D_AJENOS = 7, D_TOTAL = 8, D_FORMATO = 9 };

// An amount cell as exact decimal text: empty is 0.
QString Monto(const Grid* g, int col, int fila)
{
    // Group separators are dropped so the decimal functions get plain digits: "1,250.50" becomes
    // "1250.50". Amounts stay text all the way, which avoids binary rounding.
    QString t = g->texto(col, fila).trimmed();
    t.remove(QLatin1Char(','));
    return t.isEmpty() ? QStringLiteral("0") : t;
}

QString Resta(const QString& a, const QString& b)
{
    // Subtracts by flipping the sign of b and adding: 800 less "300" is 800 plus "-300", and a
    // "-300" loses its sign and is added.
    const QString menos = b.startsWith(QLatin1Char('-')) ? b.mid(1) : QStringLiteral("-") + b;
    return Suma_decimal(a, menos);
}

QString Dos(const QString& n)
{
    return Redondea_decimal(n, 2);
}

ModeloGrid::Columna Celda(ModeloGrid::TipoCelda tipo, int largo = 0)
{
    ColumnaGrid d;
    // The letter lets Ajuste_celda build the base settings; the type is then set again on the
    // result, so the requested one holds whatever was derived from the letter.
    d.tipo = tipo == ModeloGrid::Estatico ? QStringLiteral("L")
           : tipo == ModeloGrid::Combo    ? QStringLiteral("C")
                                          : QStringLiteral("T");
    d.largo = QString::number(largo);
    ModeloGrid::Columna c = Ajuste_celda(d);
    c.tipo = tipo;
    return c;
}

// A static cell: "2" centred, "1" right-aligned; bold for the currency headings.
ModeloGrid::Columna Estatica(const QString& alineacion, bool negrita)
{
    ModeloGrid::Columna c = Celda(ModeloGrid::Estatico);
    c.definicion.alineacion = alineacion;
    c.definicion.negrita = negrita;
    return c;
}

// The code part of a cell ("<code>: <text>"), trimmed.
QString Codigo(const Grid* g, int col, int fila)
{
    // "01: Banco" gives "01". A text without a colon comes back whole, and an empty cell gives an
    // empty code, which the checks treat as nothing chosen.
    return g->texto(col, fila).section(QLatin1Char(':'), 0, 0).trimmed();
}
} // namespace

parCUADRE_PV::parCUADRE_PV(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("parCUADRE_PV"));
    // Qt deletes the window once its close is accepted, so nothing may keep using a pointer to it
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cuadre de cajas"));
    // The mode comes from the caller through Saca_valor and may be text or a number. As text,
    // everything except "C" means reprint; as a number, only the value Reimpresion does.
    const QVariant modo = Saca_valor();
    reimpresion_ = modo.typeId() == QMetaType::QString ? modo.toString().trimmed() != QLatin1String("C")
                                                       : modo.toInt() == Reimpresion;
    // The keys of every statement, fixed now: a change of the selectors leaves this count alone.
    empresa_ = servicios().ID_EMPRESA();
    sucursal_ = servicios().ID_SUCURSAL();
    if (auto* menu = qobject_cast<frmMenu_PV*>(formaPrincipal().data()))
        punto_ = menu->ID_PUNTO_VENTA();

    auto* capa = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    // The mode's picture at the top left: the count's tool or the reprint's.
    const char* dibujos[] = {"B_CUADRE", "B_CUADRE_IMP"};
    for (int i = 0; i < 2; ++i) {
        auto* icono = new QLabel(this);
        icono->setObjectName(QStringLiteral("Icono_Modalidad_%1").arg(i));
        icono->setPixmap(Icono(QString::fromLatin1(dibujos[i])).pixmap(32, 32));
        icono->setVisible(i == (reimpresion_ ? 1 : 0));
        arriba->addWidget(icono);
    }
    lblCORRELATIVO = new QLabel(QStringLiteral("Correlativo de cuadre :"), this);
    lblCORRELATIVO->setObjectName(QStringLiteral("lblCORRELATIVO"));
    Etiqueta_campo(lblCORRELATIVO);
    CORRELATIVO = new QComboBox(this);
    CORRELATIVO->setObjectName(QStringLiteral("CORRELATIVO"));
    QFont grande = CORRELATIVO->font();
    grande.setPointSize(12);
    CORRELATIVO->setFont(grande);
    CORRELATIVO->setMinimumContentsLength(10);
    arriba->addWidget(lblCORRELATIVO);
    arriba->addWidget(CORRELATIVO);
    arriba->addStretch(1);
    capa->addLayout(arriba);
    // The selector is built in both modes but shown, and filled by LeeSettings, only for a
    // reprint.
    lblCORRELATIVO->setVisible(reimpresion_);
    CORRELATIVO->setVisible(reimpresion_);

    PASOS = new QStackedWidget(this);
    PASOS->setObjectName(QStringLiteral("PASOS"));
    const QString anterior = QStringLiteral("<-- &Anterior");
    // The third text is null because it is put together in the loop from the caption of the back
    // button without its "&", so the instruction and the button cannot drift apart.
    const char* textos[] = {
        "Cuente el dinero, vouchers, etc. que posee en cada gaveta de la caja registradora;    Ingrese los valores "
        "correspondientes como se solicita a continuación, debe  tomar  en  cuenta  que  cada  moneda (Quetzales, Dólares, "
        "etc.) se ingresan por separado.      Recuerde  que  los gastos especiales deben estar amparados por facturas o "
        "comprobantes.",
        "Generar depósito bancario por cuadre de caja; revise que los valores sugeridos estén correctos  ( Debe tomar en "
        "cuenta que del monto en efectivo ingresada en el  PASO  1  se descuenta  el  monto con el que   debe iniciar la "
        "caja cada día).",
        nullptr,
    };
    // Holds the addresses of the members, so the loop can create each grid and store it in its own
    // pointer.
    Grid** grids[] = {&FISICO, &DEPOSITO, &FACTURAS};
    const char* nombres[] = {"FISICO", "DEPOSITO", "FACTURAS"};
    for (int i = 0; i < 3; ++i) {
        auto* marco = new QWidget(PASOS);
        marco->setObjectName(QStringLiteral("PASOS_%1").arg(i + 1));
        auto* v = new QVBoxLayout(marco);
        auto* titulo = new QLabel(QStringLiteral("Paso %1").arg(i + 1), marco);
        QFont negrita = titulo->font();
        negrita.setBold(true);
        titulo->setFont(negrita);
        v->addWidget(titulo);
        QString texto = textos[i] ? QString::fromUtf8(textos[i])
                                  : QStringLiteral("Confirme el cuadre de caja; debe estar seguro de los valores ingresados, "
                                                   "puede revisar los valores utilizando el botón \"")
                                        + QString(anterior).remove(QLatin1Char('&'))
                                        + QStringLiteral("\", al confirmar los datos ingresados no podrá modificar ningún valor.  "
                                                         "A continuación se muestran las facturas que se toman en cuenta para el cuadre.");
        auto* instruccion = new QLabel(texto, marco);
        instruccion->setWordWrap(true);
        v->addWidget(instruccion);
        Grid* g = new Grid(marco);
        g->setObjectName(QString::fromLatin1(nombres[i]));
        *grids[i] = g;
        v->addWidget(g, 1);
        // The toolbar with the confirm action sits on the third page alone, the only step from
        // which Confirma goes ahead.
        if (i == 2) {
            Botones = new QToolBar(marco);
            Botones->setObjectName(QStringLiteral("Botones"));
            Botones->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            aceptar = Botones->addAction(QStringLiteral("Acepta&r"));
            aceptar->setObjectName(QStringLiteral("Aceptar"));
            aceptar->setToolTip(QStringLiteral("Confirmar los valores de cuadre de caja"));
            connect(aceptar, &QAction::triggered, this, [this] { Confirma(); });
            v->addWidget(Botones);
        }
        PASOS->addWidget(marco);
    }
    capa->addWidget(PASOS, 1);

    auto* abajo = new QHBoxLayout;
    cmdANTERIOR = new QPushButton(anterior, this);
    cmdANTERIOR->setObjectName(QStringLiteral("cmdANTERIOR"));
    cmdSIGUIENTE = new QPushButton(QStringLiteral("&Siguiente -->"), this);
    cmdSIGUIENTE->setObjectName(QStringLiteral("cmdSIGUIENTE"));
    cmdCANCELAR = new QPushButton(QStringLiteral("Cance&lar"), this);
    cmdCANCELAR->setObjectName(QStringLiteral("cmdCANCELAR"));
    for (QPushButton* b : {cmdANTERIOR, cmdSIGUIENTE, cmdCANCELAR}) {
        b->setAutoDefault(false);
        abajo->addWidget(b);
    }
    abajo->insertStretch(0, 1);
    capa->addLayout(abajo);
    cmdANTERIOR->setEnabled(false);
    connect(cmdANTERIOR, &QPushButton::clicked, this, [this] { Anterior(); });
    connect(cmdSIGUIENTE, &QPushButton::clicked, this, [this] { Siguiente(); });
    connect(cmdCANCELAR, &QPushButton::clicked, this, [this] { Cierra_ventana(this); });
    Mnemonicos(this);
    Instala_teclado(this, {[this] {
                               if (paso() == 3)
                                   Confirma();
                           },
                           [this] { Cierra_ventana(this); }, {}, {}});

    Prepara_botones(Botones, 24);
    Titulo_forma(this, QString());
    // Order matters from here: the grids and their lists must exist before LeeSettings can select
    // remembered entries, and the size is measured last, on finished columns and rows.
    Define_Grid();
    LeeSettings();
    Ajusta_tamano();
    // The activated signal fires on a user's choice and not on changes made by code. On the third
    // step the invoice range is fetched again too, or it would still show the previously chosen
    // count.
    connect(CORRELATIVO, &QComboBox::activated, this, [this] {
        Carga_cuadre();
        if (paso() == 3)
            Datos_Facturas();
    });
}

int parCUADRE_PV::paso() const
{
    // Pages are numbered from 0 in the stack and from 1 everywhere else in this class.
    return PASOS->currentIndex() + 1;
}

void parCUADRE_PV::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // A window can be shown many times; restoring the position only on the first show keeps a
    // later one from moving it back.
    if (!posicionLeida_) {
        posicionLeida_ = true;
        Lee_posicion(this, true, false);
    }
}

void parCUADRE_PV::closeEvent(QCloseEvent* evento)
{
    // Nothing here asks whether the count was confirmed, so the bank, account and format choices
    // are remembered after a cancelled count as well.
    Graba_posicion(this);
    GrabaSettings();
    QWidget::closeEvent(evento);
}

QString parCUADRE_PV::Moneda(int col) const
{
    // The heading "USD - Dólar" gives "USD". This is the currency key of the statements for a
    // column, so row 1 must keep the form "code - description" and the code itself must hold no
    // dash.
    return FISICO->texto(col, 1).section(QLatin1Char('-'), 0, 0).trimmed();
}

QString parCUADRE_PV::Seccion(int col) const
{
    // Names the settings of one currency: title "Cuadre de cajas" with column USD gives "Cuadre de
    // cajas-USD". Reading and saving must see the same window title, or the remembered values are
    // not found.
    return windowTitle() + QStringLiteral("-") + Moneda(col);
}

void parCUADRE_PV::Define_Grid()
{
    // Each row becomes one grid column. The inner join leaves out a drawer whose currency has no
    // row in PV_MONEDA for the company. The opening amount is read as text to keep it exact.
    const QList<QStringList> gavetas = Lee_filas(Sentencia_ligada{QStringLiteral("Select rtrim(M.CODIGO_MONEDA) || ' - ' || M.DESCRIPCION_MONEDA, G.MONTO_INICIAL::text"
                       "  From PV_PUNTO_VENTA_GAVETA G"
                       "  Join PV_MONEDA M On M.CODIGO_EMPRESA = G.CODIGO_EMPRESA And M.CODIGO_MONEDA = G.CODIGO_MONEDA"
                       " Where G.CODIGO_EMPRESA = $1 And G.CODIGO_SUCURSAL = $2 And G.CODIGO_PUNTO_VENTA = $3"
                       " Order By G.CODIGO_MONEDA"), {empresa_, sucursal_, punto_}});
    tipos_ = Lee_filas(Sentencia_ligada{QStringLiteral("Select rtrim(CODIGO_TIPO_PAGO), coalesce(DESCRIPCION_CORTA_TIPO_PAGO, ' ')"
                                      "  From PV_OTRO_TIPO_PAGO Where CODIGO_EMPRESA = $1 Order By CODIGO_TIPO_PAGO"), {empresa_}});
    bancos_.clear();
    for (const QStringList& b : Lee_filas(Sentencia_ligada{QStringLiteral("Select rtrim(CODIGO_BANCO), DESCRIPCION_BANCO From PV_BANCO"
                                                         " Where CODIGO_EMPRESA = $1 Order By CODIGO_BANCO"), {empresa_}}))
        bancos_ << b.value(0) + QStringLiteral(": ") + b.value(1);
    formatos_.clear();
    const QStringList archivos = QDir(Ruta_reportes())
                                     .entryList({QStringLiteral("Deposito_Monetario_*.rpt")}, QDir::Files, QDir::Name);
    // Cuts the four characters of ".rpt" off each file name, so the entry is the report name
    // followed by a space, which is trimmed again before printing.
    for (const QString& a : archivos)
        formatos_ << a.left(a.size() - 4) + QStringLiteral(" ");
    // A blank entry closes the list; choosing it means no deposit slip is printed for that
    // currency.
    formatos_ << QStringLiteral("   ");

    const int n = int(tipos_.size());
    // Four other payment types give 7 + 4 = 11 and keep the normal width; a fifth gives 12 and
    // narrows the currency columns of the count to 18.
    const bool angosto = 7 + n > 11;
    // The column definitions are collected by calls that name no grid, so leftovers must be
    // cleared first and the set must be complete before Configura_grid applies it to the three
    // grids.
    Limpia_columnas_grid();
    const QColor fondo = palette().color(QPalette::Base);
    Define_columna_grid(QStringLiteral(" "), QStringLiteral("32"), false, QStringLiteral("T"), false, QStringLiteral("45"),
                        QStringLiteral("0"), false, true, QString(), QString(), false, false, fondo, false);
    iniciales_.clear();
    for (const QStringList& g : gavetas) {
        Define_columna_grid(g.value(0), QStringLiteral("20"), false, QStringLiteral("N"), false, QStringLiteral("10"),
                            QStringLiteral("2"), false, false, QString(), QString(), false, true, fondo, false);
        // Filled in step with the columns, so the opening amount of column c is entry c - 2.
        // Skipping a drawer here would shift every later amount to the wrong currency.
        iniciales_ << g.value(1);
    }
    for (Grid* g : {FISICO, DEPOSITO, FACTURAS}) {
        Configura_grid(g, QStringLiteral("parCUADRE_PV"), false, false, true, false, false, true, true, 0);
        g->fijaPrimeraColumna(true);
    }
    // One heading, four fixed rows, n payment types and two closing rows. With n = 3 that makes
    // 10: the types take rows 6 to 8, leaving 9 and 10 for special expenses and remarks.
    FISICO->ponFilas(7 + n);
    DEPOSITO->ponFilas(9);
    FACTURAS->ponFilas(3);
    const QStringList fisico = {QStringLiteral(" Monto en efectivo :"), QStringLiteral(" Monto en cheques :"),
                                QStringLiteral(" Monto en tarjetas de crédito :"), QStringLiteral(" Monto en otros tipos de pago :")};
    for (int i = 0; i < fisico.size(); ++i)
        FISICO->ponTexto(1, 2 + i, fisico.at(i));
    for (int i = 0; i < n; ++i)
        FISICO->ponTexto(1, 6 + i, QStringLiteral("          ") + tipos_.at(i).value(0) + QStringLiteral(": ")
                                       + tipos_.at(i).value(1));
    FISICO->ponTexto(1, filaGastos(), QStringLiteral(" Gastos especiales :"));
    FISICO->ponTexto(1, filaObservacion(), QStringLiteral(" Observaciones :"));
    const QStringList deposito = {QStringLiteral(" Banco :"), QStringLiteral(" Cuenta :"), QStringLiteral(" # Boleta :"),
                                  QStringLiteral(" Valor en efectivo :"), QStringLiteral(" Valor en cheques propios :"),
                                  QStringLiteral(" Valor en cheques ajenos :"), QStringLiteral(" Total :"),
                                  QStringLiteral(" Formato de impresión de boleta :")};
    for (int i = 0; i < deposito.size(); ++i)
        DEPOSITO->ponTexto(1, 2 + i, deposito.at(i));
    FACTURAS->ponTexto(1, 2, QStringLiteral("Factura inicial :"));
    FACTURAS->ponTexto(1, 3, QStringLiteral("Factura final :"));

    const QColor gris(0xF5, 0xF5, 0xF5);
    for (int c = 2; c <= FISICO->columnas(); ++c) {
        const QString titulo = gavetas.value(c - 2).value(0);
        for (Grid* g : {FISICO, DEPOSITO, FACTURAS}) {
            // The heading goes into all three grids so that a column means the same currency on
            // each step; it is locked because Moneda reads the code back from it.
            g->modelo()->ponAjuste(c, 1, Estatica(QStringLiteral("2"), true));
            g->ponTexto(c, 1, titulo);
            g->modelo()->ponBloqueo(c, 1, true);
        }
        for (int f : {2, 3}) {
            FACTURAS->modelo()->ponAjuste(c, f, Estatica(QStringLiteral("1"), false));
            FACTURAS->modelo()->ponBloqueo(c, f, true);
        }
        for (int f = 2; f <= 4; ++f)
            FISICO->ponTexto(c, f, QStringLiteral("0.00"));
        FISICO->ponTexto(c, 5, QStringLiteral("0.00"));
        // With other payment types defined, row 5 is their computed total and must not be typed
        // over. Without any, it stays open as the only place to enter such an amount.
        if (n > 0)
            FISICO->modelo()->ponBloqueo(c, 5, true);
        for (int i = 0; i < n; ++i) {
            FISICO->ponTexto(c, 6 + i, QStringLiteral("0.00"));
            FISICO->modelo()->ponFondo(c, 6 + i, gris);
        }
        FISICO->ponTexto(c, filaGastos(), QStringLiteral("0.00"));
        // The column is defined as numeric, so the remarks row needs a text cell of its own,
        // limited to 255 characters.
        FISICO->modelo()->ponAjuste(c, filaObservacion(), Celda(ModeloGrid::Texto, 255));
        if (angosto)
            FISICO->ponAnchoColumna(c, 18);

        // Bank, account, slip number and format replace the column's numeric type cell by cell;
        // the amount rows in between keep it.
        DEPOSITO->modelo()->ponAjuste(c, D_BANCO, Celda(ModeloGrid::Combo));
        DEPOSITO->modelo()->ponElementos(c, D_BANCO, bancos_);
        DEPOSITO->modelo()->ponAjuste(c, D_CUENTA, Celda(ModeloGrid::Combo));
        DEPOSITO->modelo()->ponAjuste(c, D_BOLETA, Celda(ModeloGrid::Texto, 20));
        // Cash and total are derived by Cambio_fisico and Suma_deposito. The lock is on typing;
        // code still writes these cells.
        DEPOSITO->modelo()->ponBloqueo(c, D_EFECTIVO, true);
        DEPOSITO->modelo()->ponBloqueo(c, D_TOTAL, true);
        // Starts from a copy of the column's own settings so that only the bold face changes and
        // the total keeps its number format.
        ModeloGrid::Columna total = DEPOSITO->modelo()->columna(c);
        total.definicion.negrita = true;
        DEPOSITO->modelo()->ponAjuste(c, D_TOTAL, total);
        DEPOSITO->modelo()->ponAjuste(c, D_FORMATO, Celda(ModeloGrid::Combo));
        DEPOSITO->modelo()->ponElementos(c, D_FORMATO, formatos_);
        for (int f = D_EFECTIVO; f <= D_TOTAL; ++f)
            DEPOSITO->ponTexto(c, f, QStringLiteral("0.00"));
        // The change signals are not connected yet, so the derived deposit amounts are worked out
        // by direct calls.
        Cambio_fisico(c, F_EFECTIVO);
        Cambio_fisico(c, F_CHEQUES);
    }

    // Connected after the grids are filled, so writing the initial texts above does not run these
    // handlers.
    connect(FISICO, &Grid::cambio, this, [this](int c, int f) { Cambio_fisico(c, f); });
    connect(DEPOSITO, &Grid::cambiaCombo, this, [this](int c, int f) {
        if (f == D_BANCO)
            Cambio_banco(c);
    });
    connect(DEPOSITO, &Grid::modoEdicion, this, [this](int c, int f, int modo, bool) {
        if (modo == 0)
            Divide_cheques(c, f);
    });
    connect(DEPOSITO, &Grid::cambio, this, [this](int c, int f) {
        if (f == D_BANCO)
            Cambio_banco(c);
        else if (f == D_PROPIOS || f == D_AJENOS)
            Divide_cheques(c, f);
    });
}

// The deposit keeps in step with the count: cash to deposit is the counted cash less the drawer's
// opening amount (never below 0), every counted cheque is at first someone else's, and the other
// types add up into their total.
void parCUADRE_PV::Cambio_fisico(int col, int fila)
{
    if (col < 2)
        return;
    // Counted 1500 with an opening amount of 500 gives 1000.00 to deposit; counted 300 gives -200
    // and is written as 0.00. A column without an opening amount is treated as opening with 0.
    if (fila == F_EFECTIVO) {
        const QString resto = Resta(Monto(FISICO, col, F_EFECTIVO), iniciales_.value(col - 2, QStringLiteral("0")));
        DEPOSITO->ponTexto(col, D_EFECTIVO, Dos(Compara_decimal(resto, QStringLiteral("0")) > 0 ? resto : QStringLiteral("0")));
    } else if (fila == F_CHEQUES) {
        // Own cheques already entered are kept: 800 counted with 300 own leaves 500.00 of others.
        // If the count drops below the own cheques the result is negative, and Revisa_paso refuses
        // it on the deposit step.
        DEPOSITO->ponTexto(col, D_AJENOS, Dos(Resta(Monto(FISICO, col, F_CHEQUES), Monto(DEPOSITO, col, D_PROPIOS))));
    } else if (fila >= 6 && fila < filaGastos()) {
        // Adds all the type rows afresh instead of applying a difference, so the total is right
        // however often and in whatever order the cells change.
        QString suma = QStringLiteral("0");
        for (int f = 6; f < filaGastos(); ++f)
            suma = Suma_decimal(suma, Monto(FISICO, col, f));
        FISICO->ponTexto(col, filaOtrosTotal(), Dos(suma));
    }
    // Cards and special expenses reach this line without touching the deposit amounts, so the
    // total is simply written again.
    Suma_deposito(col);
}

// Own and other cheques always add up to the counted cheques: the one not edited takes the rest.
void parCUADRE_PV::Divide_cheques(int col, int fila)
{
    if (col < 2 || (fila != D_PROPIOS && fila != D_AJENOS))
        return;
    // With 800 counted, typing 300 as own puts 500.00 in others. Typing 900 puts -100.00 there; it
    // is not corrected here but stopped by Revisa_paso.
    const int otra = fila == D_PROPIOS ? D_AJENOS : D_PROPIOS;
    DEPOSITO->ponTexto(col, otra, Dos(Resta(Monto(FISICO, col, F_CHEQUES), Monto(DEPOSITO, col, fila))));
    Suma_deposito(col);
}

void parCUADRE_PV::Suma_deposito(int col)
{
    QString total = Monto(DEPOSITO, col, D_EFECTIVO);
    total = Suma_decimal(total, Monto(DEPOSITO, col, D_PROPIOS));
    total = Suma_decimal(total, Monto(DEPOSITO, col, D_AJENOS));
    DEPOSITO->ponTexto(col, D_TOTAL, Dos(total));
}

// The accounts of the chosen bank in the column's currency; the first one chosen.
void parCUADRE_PV::Cambio_banco(int col)
{
    // Without a bank no query runs, and the empty list below clears both the choices and the
    // account shown, so an account of the former bank cannot remain.
    QStringList cuentas;
    const QString banco = Codigo(DEPOSITO, col, D_BANCO);
    if (!banco.isEmpty())
        for (const QStringList& c : Lee_filas(Sentencia_ligada{QStringLiteral("Select rtrim(CODIGO_CUENTA), NUMERO_CUENTA From PV_BANCO_CUENTA"
                                                             " Where CODIGO_EMPRESA = $1 And CODIGO_BANCO = $2"
                                                             "   And CODIGO_MONEDA = $3 Order By CODIGO_CUENTA"), {empresa_, banco, Moneda(col)}}))
            cuentas << c.value(0) + QStringLiteral(": ") + c.value(1);
    DEPOSITO->modelo()->ponElementos(col, D_CUENTA, cuentas);
    // value(0) on an empty list yields an empty text, so a bank without accounts in this currency
    // leaves the cell blank and the check on step two asks for one.
    DEPOSITO->ponTexto(col, D_CUENTA, cuentas.value(0));
}

void parCUADRE_PV::LeeSettings()
{
    if (reimpresion_) {
        CORRELATIVO->clear();
        for (const QString& n : Primeras(Lee_filas(Sentencia_ligada{QStringLiteral("Select Distinct CORRELATIVO_CUADRE::text From PV_PUNTO_VENTA_CUADRE"
                                                                  " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2"
                                                                  "   And CODIGO_PUNTO_VENTA = $3 Order By 1 Desc"), {empresa_, sucursal_, punto_}})))
            CORRELATIVO->addItem(n);
        // Starts with no count selected, so nothing is loaded until the user picks one.
        CORRELATIVO->setCurrentIndex(-1);
        // Only these two grids need locking here, as the invoice cells are locked in both modes.
        // Carga_cuadre can still write the stored values, since a lock does not stop code.
        for (Grid* g : {FISICO, DEPOSITO}) {
            for (int c = 1; c <= g->columnas(); ++c)
                for (int f = 1; f <= g->filas(); ++f)
                    g->modelo()->ponBloqueo(c, f, true);
            g->setToolTip(SOLO_CONSULTA);
        }
    }
    // Bank, then its accounts, then the account: Cambio_banco fills the account list and picks its
    // first entry, so an account restored earlier would be overwritten.
    for (int c = 2; c <= DEPOSITO->columnas(); ++c) {
        const QString s = Seccion(c);
        Busca_combo_celda(DEPOSITO, Lee_config(s, QStringLiteral("BANCO")).toString(), c, D_BANCO);
        Cambio_banco(c);
        Busca_combo_celda(DEPOSITO, Lee_config(s, QStringLiteral("CTA")).toString(), c, D_CUENTA);
        Busca_combo_celda(DEPOSITO, Lee_config(s, QStringLiteral("FORMATO")).toString(), c, D_FORMATO);
    }
}

void parCUADRE_PV::GrabaSettings()
{
    // Bank and account are saved by code alone, so a changed name or account number does not break
    // the match next time; the format has no such code and is saved as its whole text.
    for (int c = 2; c <= DEPOSITO->columnas(); ++c) {
        const QString s = Seccion(c);
        Graba_config(s, QStringLiteral("BANCO"), Codigo(DEPOSITO, c, D_BANCO));
        Graba_config(s, QStringLiteral("CTA"), Codigo(DEPOSITO, c, D_CUENTA));
        Graba_config(s, QStringLiteral("FORMATO"), DEPOSITO->texto(c, D_FORMATO));
    }
}

void parCUADRE_PV::Ajusta_tamano()
{
    // Takes the widest and tallest of the three grids and gives all of them the same minimum, so
    // the window does not need to change size between steps.
    int ancho = 0, alto = 0;
    for (Grid* g : {FISICO, DEPOSITO, FACTURAS}) {
        ancho = std::max(ancho, g->horizontalHeader()->length() + 2 * g->frameWidth()
                                    + g->verticalScrollBar()->sizeHint().width());
        alto = std::max(alto, g->verticalHeader()->length() + g->horizontalHeader()->sizeHint().height() + 2 * g->frameWidth()
                                  + g->horizontalScrollBar()->sizeHint().height());
    }
    // Limits the grids to nine tenths of the usable width and half its height: 1920 by 1040 allows
    // 1728 by 520. With no screen reported, the measured size stands.
    const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    if (pantalla) {
        const QRect zona = pantalla->availableGeometry();
        ancho = std::min(ancho, zona.width() * 9 / 10);
        alto = std::min(alto, zona.height() / 2);
    }
    for (Grid* g : {FISICO, DEPOSITO, FACTURAS})
        g->setMinimumSize(ancho, alto);
}

void parCUADRE_PV::Siguiente()
{
    // What is typed in a cell still being edited counts (a button pressed by its key or a click
    // that took no focus from the cell left it in the editor).
    if (!Termina_ediciones(this))
        return;
    // A step is left only with its values right: the count's, then the deposit's.
    if (!reimpresion_ && !Revisa_paso(paso()))
        return;
    // Reached only after the checks, so a refused step leaves both buttons as they were.
    cmdANTERIOR->setEnabled(true);
    if (paso() == 1) {
        PASOS->setCurrentIndex(1);
    } else if (paso() == 2) {
        PASOS->setCurrentIndex(2);
        cmdSIGUIENTE->setEnabled(false);
        // Fetched on each arrival at the last step, so going back and forward picks up invoices
        // issued in between.
        Datos_Facturas();
    }
}

// Going back checks nothing, so wrong values never trap the user on a step. Falla uses this too,
// which keeps the two buttons in line with the page it lands on.
void parCUADRE_PV::Anterior()
{
    cmdSIGUIENTE->setEnabled(true);
    if (paso() == 3) {
        PASOS->setCurrentIndex(1);
    } else if (paso() == 2) {
        PASOS->setCurrentIndex(0);
        cmdANTERIOR->setEnabled(false);
    }
}

void parCUADRE_PV::Confirma()
{
    // The keyboard handler and the toolbar both lead here, so the step is checked again. A cell
    // still in its editor must be closed first, or its value would be missing from the checks and
    // the data sent.
    if (paso() != 3 || !Termina_ediciones(this))
        return;
    // What is missing is asked for before the question, on its step.
    if (!reimpresion_ && (!Revisa_paso(1) || !Revisa_paso(2)))
        return;
    const QString pregunta = QStringLiteral("Esta seguro de ")
                             + (reimpresion_ ? QStringLiteral("reimprimir el cuadre de caja") : QStringLiteral("cuadrar la caja con estos valores"))
                             + QStringLiteral("?");
    // Any answer other than 6 ends here with nothing stored or printed.
    if (Mensaje_confirmacion(pregunta) != 6)
        return;
    // A reprint leaves the window open for another number.
    if (reimpresion_) {
        Solo_Imprime();
        return;
    }
    // The window closes only when the count was stored; on failure it stays open with everything
    // typed.
    if (Cuadre_Caja()) {
        Mensaje_aviso(QStringLiteral("Cuadre realizado con éxito"));
        Cierra_ventana(this);
    }
}

void parCUADRE_PV::Datos_Facturas()
{
    for (int c = 2; c <= FACTURAS->columnas(); ++c) {
        QList<QStringList> filas;
        // A new count takes invoices in state F or X that carry no count number yet. An aggregate
        // without grouping returns one row even when no invoice matches, so both cells are
        // rewritten in that case too.
        if (!reimpresion_)
            filas = Lee_filas(Sentencia_ligada{QStringLiteral("Select min(NUMERO_FACTURA)::text, max(NUMERO_FACTURA)::text From PV_FACTURA_ENC"
                                             " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2 And CODIGO_PUNTO_VENTA = $3"
                                             "   And CODIGO_MONEDA = $4 And ESTADO_FACTURA In ('F', 'X')"
                                             "   And CORRELATIVO_CUADRE Is Null"), {empresa_, sucursal_, punto_, Moneda(c)}});
        else if (!CORRELATIVO->currentText().trimmed().isEmpty())
            filas = Lee_filas(Sentencia_ligada{QStringLiteral("Select FACTURA_INICIAL::text, FACTURA_FINAL::text From PV_PUNTO_VENTA_CUADRE"
                                             " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2 And CODIGO_PUNTO_VENTA = $3"
                                             "   And CODIGO_MONEDA = $4 And CORRELATIVO_CUADRE = $5::integer"), {empresa_, sucursal_, punto_, Moneda(c), CORRELATIVO->currentText().trimmed()}});
        // In reprint mode with no number chosen no query ran, and the cells are left as they are.
        if (filas.isEmpty())
            continue;
        FACTURAS->ponTexto(c, 2, filas.first().value(0));
        FACTURAS->ponTexto(c, 3, filas.first().value(1));
    }
}

bool parCUADRE_PV::Falla(int pasoDestino, Grid* grid, int fila, int col, const QString& mensaje)
{
    // Goes back through Anterior one page at a time: a fault of step 1 found while confirming on
    // step 3 passes through step 2. The page must be showing before its grid can take the focus.
    // It never moves forward.
    while (paso() > pasoDestino)
        Anterior();
    grid->setFocus();
    Mensaje_error(mensaje);
    Ubica_celda(grid, fila, col);
    // Always false, so a check can report and refuse in a single return statement.
    return false;
}

bool parCUADRE_PV::Revisa_paso(int paso)
{
    // The parameter hides the method paso() in this function, which lets Confirma check steps 1
    // and 2 while page 3 is showing. The last step has no values of its own to check.
    if (paso != 1 && paso != 2)
        return true;
    for (int c = 2; c <= FISICO->columnas(); ++c) {
        // The column's physical total; a deposit is due when it is above zero.
        QString fisico = QStringLiteral("0");
        // Runs from cash to the total of other types. The single types are left out because that
        // total already contains them; adding them would count them twice. Special expenses are
        // added after the loop.
        for (int f = F_EFECTIVO; f <= filaOtrosTotal(); ++f)
            fisico = Suma_decimal(fisico, Monto(FISICO, c, f));
        fisico = Suma_decimal(fisico, Monto(FISICO, c, filaGastos()));
        if (paso == 1) {
            // Zero is accepted, for a currency without sales; only a negative total is refused.
            if (Compara_decimal(fisico, QStringLiteral("0")) < 0)
                return Falla(1, FISICO, F_EFECTIVO, c, QStringLiteral("Debe ingresar los valores resultado de las ventas (físicos)"));
            continue;
        }
        // A currency that counts to zero needs no bank, account or slip number. The sign checks
        // further down apply to every column all the same.
        const bool debe = Compara_decimal(fisico, QStringLiteral("0")) > 0;
        if (debe && Codigo(DEPOSITO, c, D_BANCO).isEmpty())
            return Falla(2, DEPOSITO, D_BANCO, c, QStringLiteral("Ingrese el banco al que depositará el dinero del cuadre"));
        if (debe && Codigo(DEPOSITO, c, D_CUENTA).isEmpty())
            return Falla(2, DEPOSITO, D_CUENTA, c, QStringLiteral("Ingrese la cuenta bancaria a la que depositará el dinero del cuadre"));
        if (debe && DEPOSITO->texto(c, D_BOLETA).trimmed().isEmpty())
            return Falla(2, DEPOSITO, D_BOLETA, c, QStringLiteral("Ingrese el número de boleta de depósito"));
        // Own cheques are below zero when the others typed exceed those counted, so the cursor
        // goes to the others' cell, where the correction belongs. The next check is its mirror
        // image.
        if (Compara_decimal(Monto(DEPOSITO, c, D_PROPIOS), QStringLiteral("0")) < 0)
            return Falla(2, DEPOSITO, D_AJENOS, c,
                         QStringLiteral("El valor de los cheques ajenos es superior al monto indicado en cheques, CORRIJA LOS VALORES PARA CONTINUAR"));
        if (Compara_decimal(Monto(DEPOSITO, c, D_AJENOS), QStringLiteral("0")) < 0)
            return Falla(2, DEPOSITO, D_PROPIOS, c,
                         QStringLiteral("El valor de los cheques propios es superior al monto indicado en cheques, CORRIJA LOS VALORES PARA CONTINUAR"));
        if (Compara_decimal(Monto(DEPOSITO, c, D_EFECTIVO), QStringLiteral("0")) < 0)
            return Falla(2, DEPOSITO, D_EFECTIVO, c,
                         QStringLiteral("El efectivo a depositar no puede ser negativo, POR FAVOR VERIFIQUE LOS VALORES ANTES DE CONTINUAR"));
        if (Compara_decimal(Monto(DEPOSITO, c, D_TOTAL), QStringLiteral("0")) < 0)
            return Falla(2, DEPOSITO, D_TOTAL, c,
                         QStringLiteral("El total del depósito no puede ser negativo, POR FAVOR VERIFIQUE LOS VALORES ANTES DE CONTINUAR"));
        // Only counted cash is deposited.
        if (Compara_decimal(Monto(DEPOSITO, c, D_EFECTIVO), Monto(FISICO, c, F_EFECTIVO)) > 0)
            return Falla(2, DEPOSITO, D_EFECTIVO, c,
                         QStringLiteral("El efectivo a depositar (%1) es mayor que el efectivo contado (%2) en la moneda %3, CORRIJA LOS VALORES PARA CONTINUAR")
                             .arg(Dos(Monto(DEPOSITO, c, D_EFECTIVO)), Dos(Monto(FISICO, c, F_EFECTIVO)), Moneda(c).trimmed()));
    }
    return true;
}

bool parCUADRE_PV::Cuadre_Caja()
{
    const int n = int(tipos_.size());
    // Checked here as well, so no caller can store a count that skips the rules of either step.
    if (!Revisa_paso(1) || !Revisa_paso(2))
        return false;
    // One object per currency. Amounts go in as text, not as JSON numbers, which Qt would hold as
    // doubles. The key names are read by pv_confirma_cuadre, so renaming one means changing the
    // database function too.
    QJsonArray columnas;
    for (int c = 2; c <= FISICO->columnas(); ++c) {
        QJsonObject o;
        o[QStringLiteral("moneda")] = Moneda(c);
        o[QStringLiteral("efectivo")] = Monto(FISICO, c, F_EFECTIVO);
        o[QStringLiteral("cheques")] = Monto(FISICO, c, F_CHEQUES);
        o[QStringLiteral("tarjetas")] = Monto(FISICO, c, F_TARJETAS);
        o[QStringLiteral("otros_total")] = Monto(FISICO, c, filaOtrosTotal());
        QJsonObject otros;
        // Keyed by payment type code and sent for each type, zero amounts included, so the set of
        // keys depends on the types defined and not on what was typed.
        for (int i = 0; i < n; ++i)
            otros[tipos_.at(i).value(0)] = Monto(FISICO, c, 6 + i);
        o[QStringLiteral("otros")] = otros;
        o[QStringLiteral("gastos")] = Monto(FISICO, c, filaGastos());
        o[QStringLiteral("observacion")] = FISICO->texto(c, filaObservacion());
        o[QStringLiteral("banco")] = Codigo(DEPOSITO, c, D_BANCO);
        o[QStringLiteral("cuenta")] = Codigo(DEPOSITO, c, D_CUENTA);
        o[QStringLiteral("boleta")] = DEPOSITO->texto(c, D_BOLETA).trimmed();
        o[QStringLiteral("deposito_efectivo")] = Monto(DEPOSITO, c, D_EFECTIVO);
        o[QStringLiteral("cheques_propios")] = Monto(DEPOSITO, c, D_PROPIOS);
        o[QStringLiteral("cheques_ajenos")] = Monto(DEPOSITO, c, D_AJENOS);
        o[QStringLiteral("total_deposito")] = Monto(DEPOSITO, c, D_TOTAL);
        columnas.append(o);
    }
    // One statement, one transaction: the database refuses what it must and reports it.
    Resultado rs;
    const QString json = QString::fromUtf8(QJsonDocument(columnas).toJson(QJsonDocument::Compact));
    // All currencies go in a single call, so they are stored together or not at all. Anything but
    // a returned row counts as failure and nothing is printed.
    if (Sentencia_ligada{QStringLiteral("Select pv_confirma_cuadre($1, $2, $3, $4::jsonb)::text"), {empresa_, sucursal_, punto_, json}}.lee(rs)
        != Lectura::Filas)
        return false;
    const QString numero = rs.texto(1);
    // Printed after the commit: a failed print leaves the count stored and reprintable.
    Lote_impresion lote;
    // Passed by reference through all columns, so that Boleta_Deposito knows whether an earlier
    // currency already printed a slip.
    bool impresa = false;
    for (int c = 2; c <= DEPOSITO->columnas(); ++c)
        Boleta_Deposito(c, impresa, numero);
    Imprime_Cuadre(numero);
    return true;
}

void parCUADRE_PV::Imprime_Cuadre(const QString& numero)
{
    // The parameter list is shared by the reports, so it is sized before its entries are written
    // and built anew for each print; a deposit slip printed just before leaves five entries
    // behind.
    Dimensiona_parametros(4);
    QStringList& p = Parametros_reporte().lista;
    p[0] = QStringLiteral("_empresa=") + Texto_SQL(empresa_);
    p[1] = QStringLiteral("_sucursal=") + Texto_SQL(sucursal_);
    p[2] = QStringLiteral("_punto_venta=") + Texto_SQL(punto_);
    p[3] = QStringLiteral("_correlativo=") + Numero_SQL(numero);
    Imprime_reporte(QStringLiteral("PV_Cuadre_Caja"), QString(), QStringLiteral("Respaldo de cuadre de caja"), QStringLiteral("I"),
                    QString(), QStringLiteral("V"));
}

void parCUADRE_PV::Boleta_Deposito(int columna, bool& impresa, const QString& numero)
{
    const QString formato = DEPOSITO->texto(columna, D_FORMATO).section(QLatin1Char(':'), 0, 0).trimmed();
    // Leaves before touching the flag, so a currency without a slip does not count as printed.
    if (formato.isEmpty())
        return;
    // The first slip prints without a notice, and later ones first ask for the right form in the
    // printer. With formats set, blank and set in three columns, only the third shows the message.
    if (impresa)
        Mensaje_aviso(QStringLiteral("Revise que la boleta de depósito para el banco: ") + DEPOSITO->texto(columna, D_BANCO).toUpper()
                      + QStringLiteral(", se encuentre LISTA en la impresora; Si esta ya esta lista la boleta presione el botón"));
    else
        impresa = true;
    // One parameter more than the count report: the currency, since each slip covers a single
    // column.
    Dimensiona_parametros(5);
    QStringList& p = Parametros_reporte().lista;
    p[0] = QStringLiteral("_empresa=") + Texto_SQL(empresa_);
    p[1] = QStringLiteral("_sucursal=") + Texto_SQL(sucursal_);
    p[2] = QStringLiteral("_punto_venta=") + Texto_SQL(punto_);
    p[3] = QStringLiteral("_moneda=") + Texto_SQL(Moneda(columna));
    p[4] = QStringLiteral("_correlativo=") + Numero_SQL(numero);
    Imprime_reporte(formato, QString(), QStringLiteral("Depósito monetario"), QStringLiteral("I"), QString(), QStringLiteral("V"));
}

void parCUADRE_PV::Solo_Imprime()
{
    // The number comes from the selector instead of from a new count; slips and report then follow
    // in the same order as after confirming.
    const QString numero = CORRELATIVO->currentText().trimmed();
    Lote_impresion lote;
    bool impresa = false;
    for (int c = 2; c <= DEPOSITO->columnas(); ++c)
        Boleta_Deposito(c, impresa, numero);
    Imprime_Cuadre(numero);
}

void parCUADRE_PV::Carga_cuadre()
{
    const QString numero = CORRELATIVO->currentText().trimmed();
    if (numero.isEmpty())
        return;
    for (int c = 2; c <= FISICO->columnas(); ++c) {
        // The order matches $1 to $5 in the three queries below. The number is bound as text,
        // hence the cast to integer in the statements.
        const QList<QVariant> llave = {empresa_, sucursal_, punto_, Moneda(c), numero};
        const QList<QStringList> cuadre = Lee_filas(Sentencia_ligada{QStringLiteral("Select EFECTIVO_FISICO::text, CHEQUE_FISICO::text, TC_FISICO::text, GASTOS_ESPECIALES_FISICO::text,"
                           "       coalesce(OBSERVACION, '')"
                           "  From PV_PUNTO_VENTA_CUADRE Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2"
                           "   And CODIGO_PUNTO_VENTA = $3 And CODIGO_MONEDA = $4 And CORRELATIVO_CUADRE = $5::integer"), llave});
        if (!cuadre.isEmpty()) {
            const QStringList& r = cuadre.first();
            FISICO->ponTexto(c, F_EFECTIVO, Dos(r.value(0)));
            FISICO->ponTexto(c, F_CHEQUES, Dos(r.value(1)));
            FISICO->ponTexto(c, F_TARJETAS, Dos(r.value(2)));
            FISICO->ponTexto(c, filaGastos(), Dos(r.value(3)));
            FISICO->ponTexto(c, filaObservacion(), r.value(4));
            QHash<QString, QString> otros;
            for (const QStringList& o : Lee_filas(Sentencia_ligada{QStringLiteral("Select rtrim(CODIGO_TIPO_PAGO), MONTO_FISICO::text"
                                                                 "  From PV_PUNTO_VENTA_CUADRE_OTROS Where CODIGO_EMPRESA = $1"
                                                                 "   And CODIGO_SUCURSAL = $2 And CODIGO_PUNTO_VENTA = $3"
                                                                 "   And CODIGO_MONEDA = $4 And CORRELATIVO_CUADRE = $5::integer"), llave}))
                otros.insert(o.value(0), o.value(1));
            // Shows the types currently defined; one with no stored row for this count gets 0.00,
            // so figures of a count loaded earlier do not remain.
            for (int i = 0; i < tipos_.size(); ++i)
                FISICO->ponTexto(c, 6 + i, Dos(otros.value(tipos_.at(i).value(0), QStringLiteral("0"))));
            // The total of the other types is not among the columns read, so it is worked out from
            // the rows just filled; row 6 stands for any of them.
            if (!tipos_.isEmpty())
                Cambio_fisico(c, 6);
        }
        const QList<QStringList> deposito = Lee_filas(Sentencia_ligada{QStringLiteral("Select rtrim(CODIGO_BANCO), rtrim(CODIGO_CUENTA), NUMERO_BOLETA, MONTO_EFECTIVO::text,"
                           "       MONTO_CHEQUES_PROPIOS::text, MONTO_CHEQUES_OTROS::text, TOTAL_DEPOSITO::text"
                           "  From PV_PUNTO_VENTA_DEPOSITO Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2"
                           "   And CODIGO_PUNTO_VENTA = $3 And CODIGO_MONEDA = $4 And CORRELATIVO_CUADRE = $5::integer"), llave});
        if (deposito.isEmpty())
            continue;
        const QStringList& d = deposito.first();
        // The account list depends on the bank, so it is refilled between the two selections;
        // otherwise the stored account would be looked up among those of another bank.
        Busca_combo_celda(DEPOSITO, d.value(0), c, D_BANCO);
        Cambio_banco(c);
        Busca_combo_celda(DEPOSITO, d.value(1), c, D_CUENTA);
        DEPOSITO->ponTexto(c, D_BOLETA, d.value(2).trimmed());
        // Written after the count, because Cambio_fisico recalculates deposit cells. What was
        // stored must win over what today's opening amount would give.
        DEPOSITO->ponTexto(c, D_EFECTIVO, Dos(d.value(3)));
        DEPOSITO->ponTexto(c, D_PROPIOS, Dos(d.value(4)));
        DEPOSITO->ponTexto(c, D_AJENOS, Dos(d.value(5)));
        DEPOSITO->ponTexto(c, D_TOTAL, Dos(d.value(6)));
    }
}
