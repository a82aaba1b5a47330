/*
 * Asks for a value and a comparison to search one column of a list, and trades its data through
 * the shared value stack. The constructor builds the controls, takes the numeric flag and the
 * earlier criteria off the stack and fills the controls from them. The caller then picks the text
 * or number layout and adds the column's name. Buscar() packs the choices into one criteria text
 * and pushes it; done(), reached by accepting and rejecting alike, saves the position and pushes
 * the accepted flag on top.
 */
#include "frmBusqueda.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QAction>
#include <QVBoxLayout>

#include "Catalogo_iconos.h"
#include "Manejo_Texto.h"
#include "Manejo_combo.h"
#include "Pila_valores.h"
#include "Posicion_ventana.h"
#include "Sesion.h"
#include "Teclado.h"
#include "Valor_texto.h"

namespace {
const QString TITULO_BASE = QStringLiteral("Búsqueda sobre columna.: ");
} // namespace

frmBusqueda::frmBusqueda(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmBusqueda"));
    setWindowTitle(TITULO_BASE);
    // CustomizeWindowHint drops the default title bar buttons, and no close hint is added back, so
    // the user leaves by the toolbar or the keyboard.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    Frmfisico = new QGroupBox(QStringLiteral("Información general"), this);
    auto* tipo = new QLabel(QStringLiteral("Tipo de dato "), Frmfisico);
    tipo->setObjectName(QStringLiteral("TitTIPO"));
    lblTIPO = new QLabel(Frmfisico);
    lblTIPO->setObjectName(QStringLiteral("lblTIPO"));
    TitNOMBRE = new QLabel(QStringLiteral("Nombre físico "), Frmfisico);
    TitNOMBRE->setObjectName(QStringLiteral("TitNOMBRE"));
    lblNOMBRE = new QLabel(Frmfisico);
    lblNOMBRE->setObjectName(QStringLiteral("lblNOMBRE"));
    TitNOMBRE->hide();
    lblNOMBRE->hide();
    auto* fisico = new QGridLayout(Frmfisico);
    fisico->addWidget(tipo, 0, 0);
    fisico->addWidget(lblTIPO, 0, 1);
    fisico->addWidget(TitNOMBRE, 1, 0);
    fisico->addWidget(lblNOMBRE, 1, 1);

    tpoBUSCA_C = new QGroupBox(QStringLiteral("Operación a efectuar"), this);
    tpoBUSCA_C->setObjectName(QStringLiteral("tpoBUSCA_C"));
    auto* textos = new QVBoxLayout(tpoBUSCA_C);
    // The array index is the operation number written into the criteria text, so changing the
    // order would change what earlier criteria mean.
    C_Operacion[0] = new QRadioButton(QStringLiteral("Igual que ( = )"), tpoBUSCA_C);
    C_Operacion[1] = new QRadioButton(QStringLiteral("Buscar en el contenido"), tpoBUSCA_C);
    C_Mayusculas = new QCheckBox(QStringLiteral("&Diferenciar mayúsculas de minúsculas"), tpoBUSCA_C);
    C_Mayusculas->setObjectName(QStringLiteral("C_Mayusculas"));
    for (int i = 0; i < 2; ++i) {
        C_Operacion[i]->setObjectName(QStringLiteral("C_Operacion%1").arg(i));
        textos->addWidget(C_Operacion[i]);
    }
    textos->addWidget(C_Mayusculas);
    C_Operacion[1]->setChecked(true);
    tpoBUSCA_C->hide();

    tpoBUSCA_N = new QGroupBox(QStringLiteral("Operación a efectuar"), this);
    tpoBUSCA_N->setObjectName(QStringLiteral("tpoBUSCA_N"));
    auto* numeros = new QVBoxLayout(tpoBUSCA_N);
    // The same holds here: position 0 is "less than", 2 is "equal" and 4 is "greater than".
    const QStringList operaciones = {QStringLiteral("Menor que ( < )"), QStringLiteral("Menor o igual que ( <= )"),
                                     QStringLiteral("Igual que ( = )"), QStringLiteral("Mayor o igual que ( >= )"),
                                     QStringLiteral("Mayor que ( > )")};
    for (int i = 0; i < 5; ++i) {
        N_Operacion[i] = new QRadioButton(operaciones.at(i), tpoBUSCA_N);
        N_Operacion[i]->setObjectName(QStringLiteral("N_Operacion%1").arg(i));
        numeros->addWidget(N_Operacion[i]);
    }
    N_Operacion[2]->setChecked(true);
    tpoBUSCA_N->hide();

    lblVALOR = new QLabel(QStringLiteral("Valor a buscar "), this);
    lblVALOR->setObjectName(QStringLiteral("lblVALOR"));
    txtVALOR = new QLineEdit(this);
    txtVALOR->setObjectName(QStringLiteral("txtVALOR"));
    txtVALOR->installEventFilter(this);

    Botones = new QToolBar(this);
    Botones->setObjectName(QStringLiteral("Botones"));
    Botones->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Buscar_ = Botones->addAction(QStringLiteral("&Buscar"));
    Buscar_->setObjectName(QStringLiteral("Buscar"));
    Buscar_->setToolTip(QStringLiteral("Buscar en los registros la información ingresada"));
    Botones->addSeparator();
    Cancelar_ = Botones->addAction(QStringLiteral("&Cancelar"));
    Cancelar_->setObjectName(QStringLiteral("Cancelar"));
    Cancelar_->setToolTip(QStringLiteral("Regresar a la pantalla anterior"));
    connect(Buscar_, &QAction::triggered, this, &frmBusqueda::Buscar);
    connect(Cancelar_, &QAction::triggered, this, &frmBusqueda::Cancelar);
    Prepara_botones(Botones, 24);
    Mnemonicos(this);
    // The fifth member, modo, is left empty, so Enter is handled as in MODO_MODIFICAR and is not
    // held back.
    Instala_teclado(this, {[this] { Buscar(); }, [this] { Cancelar(); }, nullptr, nullptr});

    auto* operacion = new QHBoxLayout;
    operacion->addWidget(tpoBUSCA_C);
    operacion->addWidget(tpoBUSCA_N);
    auto* valor = new QHBoxLayout;
    valor->addWidget(lblVALOR);
    valor->addWidget(txtVALOR, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(Botones);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frmfisico);
    todo->addLayout(operacion);
    todo->addLayout(valor);
    todo->addLayout(pie);
    // At 15 twips per pixel this gives 333 by 241. It comes before Lee_posicion, which keeps the
    // current size where none was saved.
    resize(4995 / TWIPS_POR_PIXEL, 3615 / TWIPS_POR_PIXEL);
    // One remembered place for every column: the caption without the column's name.
    Lee_posicion(this, false, true);

    // Enter accepts (the dialog has no Consultar mode).
    aceptada_ = false;
    // The flag comes off first, so the caller must push the criteria before it.
    numerica_ = Saca_valor().toBool();
    criterios_ = Texto_de(Saca_valor());
    if (!criterios_.isEmpty()) {
        txtVALOR->setText(Parte_texto(criterios_, 1, SEPARADOR_CRITERIO));
        // For "abc¬ 1¬ 0" in a text search the value is "abc", operation 1 searches within the
        // content and 0 leaves the case box unticked. A number outside the group's range keeps the
        // default choice.
        const int op = int(Numero_inicial(Parte_texto(criterios_, 2, SEPARADOR_CRITERIO)));
        if (numerica_) {
            if (op >= 0 && op < 5)
                N_Operacion[op]->setChecked(true);
        } else {
            if (op >= 0 && op < 2)
                C_Operacion[op]->setChecked(true);
            C_Mayusculas->setChecked(Numero_inicial(Parte_texto(criterios_, 3, SEPARADOR_CRITERIO)) == 1);
        }
    }
}

// Both groups start hidden. Buscar() goes by numerica_ and not by the visible group, so the caller
// must choose the layout that matches the flag it pushed.
void frmBusqueda::preparaTexto()
{
    lblTIPO->setText(QStringLiteral("Alfanumérico"));
    tpoBUSCA_C->show();
    tpoBUSCA_N->hide();
}

void frmBusqueda::preparaNumerica(int largoMaximo)
{
    lblTIPO->setText(QStringLiteral("Numérico"));
    // At least one character stays allowed even for a length of zero or less. A value already
    // restored by the constructor is cut if it is longer.
    txtVALOR->setMaxLength(qMax(largoMaximo, 1));
    tpoBUSCA_N->show();
    tpoBUSCA_C->hide();
}

void frmBusqueda::agregaColumna(const QString& titulo, const QString& expresion)
{
    // Appends to the present caption, so a second call would leave both column names in it.
    setWindowTitle(windowTitle() + titulo);
    lblNOMBRE->setText(expresion);
}

void frmBusqueda::Buscar()
{
    int operacion = 0;
    if (numerica_) {
        for (int i = 0; i < 5; ++i)
            if (N_Operacion[i]->isChecked())
                operacion = i;
    } else {
        operacion = C_Operacion[0]->isChecked() ? 0 : 1;
    }
    // Value "12" with "greater or equal" gives "12¬ 3"; a text search adds a third part, as in
    // "abc¬ 1¬ 1" when case matters.
    criterios_ = txtVALOR->text() + SEPARADOR_CRITERIO + QLatin1Char(' ') + QString::number(operacion);
    if (!numerica_)
        criterios_ += SEPARADOR_CRITERIO + QLatin1Char(' ') + QString::number(C_Mayusculas->isChecked() ? 1 : 0);
    aceptada_ = true;
    // Must come before accept(), whose done() pushes the flag: the caller then pops the flag first
    // and finds the criteria beneath it. After a cancel there is just the flag.
    Apila_valor(criterios_);
    accept();
}

void frmBusqueda::Cancelar()
{
    reject();
}

void frmBusqueda::done(int resultado)
{
    // The guard keeps a repeated close from pushing a second flag, which would upset the stack for
    // its next user.
    if (!descargada_) {
        descargada_ = true;
        const QString titulo = windowTitle();
        // Graba_posicion names its section after the caption, and the constructor read the
        // position under the bare one. With the column's name still in it, the values would land
        // in a section that is not read back.
        setWindowTitle(TITULO_BASE);
        Graba_posicion(this);
        setWindowTitle(titulo);
        Apila_valor(aceptada_);
    }
    QDialog::done(resultado);
}

bool frmBusqueda::eventFilter(QObject* objeto, QEvent* evento)
{
    // A numeric search takes digits only, up to the length the column allows.
    if (objeto == txtVALOR && numerica_ && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString texto = tecla->text();
        // Keys such as Backspace and the arrows carry no printable character and pass through to
        // the edit box.
        if (texto.size() == 1 && texto.at(0).isPrint()) {
            QChar c = texto.at(0);
            Valida_numero(txtVALOR, c, 0);
            // Valida_numero refuses a character by making it null; returning true then stops the
            // key before the edit box gets it.
            if (c.isNull())
                return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
