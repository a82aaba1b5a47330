/*
 * Edits a free text template: Carga decodes the file into the editor when the form is built,
 * Agrega_caracter appends one character by its code, and Genera_archivo encodes the editor text
 * and writes it back. Line ends are CR LF in the file and text blocks in the editor, and the
 * Windows-1252 helpers convert the characters both ways. Nothing is saved on closing; only the
 * save action writes.
 */
#include "manETIQUETA_OTRAS.h"

#include <QAction>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>

#include "Archivo_etiqueta.h"
#include "Caja_codigo.h"
#include "Mensajes.h"
#include "Posicion_ventana.h"
#include "Teclado.h"
#include "Texto_1252.h"

namespace {
// One row of the legend: the mark as it is typed in the template, in ASCII, and its explanation,
// in UTF-8.
struct Nota {
    const char* valor;
    const char* descripcion;
};
const Nota NOTAS[] = {{"<DESCRIPCION>", "= Información del producto"},
                      {"<PRECIO>", "= Valor numérico del precio"},
                      {"<COD_BARRA>", "= Código de barras del producto"},
                      {"<CANTIDAD>", "= Cantidad de etiquetas a imprimir"}};
} // namespace

manETIQUETA_OTRAS::manETIQUETA_OTRAS(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("manETIQUETA_OTRAS"));
    setWindowTitle(QStringLiteral("Diseño etiqueta OTRAS IMPRESORAS"));
    // Closing destroys the form, so a pointer kept elsewhere is dead after Cierra, and a form that
    // will be closed must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);

    Opciones = new QToolBar(this);
    Opciones->setObjectName(QStringLiteral("Opciones"));
    Opciones->setToolButtonStyle(Qt::ToolButtonTextOnly);
    cmdADD = Opciones->addAction(QStringLiteral("&Agregar CHR  ->"));
    cmdADD->setObjectName(QStringLiteral("cmdADD"));
    connect(cmdADD, &QAction::triggered, this, &manETIQUETA_OTRAS::Agrega_caracter);

    Caracter = new QLineEdit(this);
    Caracter->setObjectName(QStringLiteral("Caracter"));
    Caracter->setMaxLength(10);
    // Room for ten digits, the maximum length, plus a few pixels for the frame.
    Caracter->setFixedWidth(Caracter->fontMetrics().horizontalAdvance(QLatin1Char('9')) * 10 + 12);
    Caja_numero(Caracter, ReglaNumero{});
    Caja_selecciona(Caracter);

    Archivo = new QPlainTextEdit(this);
    Archivo->setObjectName(QStringLiteral("Archivo"));
    // A line of the template is a line of the file, so it must not look broken in two.
    Archivo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Archivo->setMinimumSize(480, 240);

    Opciones2 = new QToolBar(this);
    Opciones2->setObjectName(QStringLiteral("Opciones2"));
    Opciones2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    cmdGENERAR = Opciones2->addAction(QStringLiteral("Genera&r archivo"));
    cmdGENERAR->setObjectName(QStringLiteral("cmdGENERAR"));
    connect(cmdGENERAR, &QAction::triggered, this, &manETIQUETA_OTRAS::Genera_archivo);

    auto* leyenda = new QGridLayout;
    // The bound is the number of rows in NOTAS; a row added there shows only if this grows with
    // it.
    for (int i = 0; i < 4; ++i) {
        auto* valor = new QLabel(QLatin1String(NOTAS[i].valor));
        valor->setObjectName(QStringLiteral("lblNOTA_VALOR_%1").arg(i));
        auto* descripcion = new QLabel(QString::fromUtf8(NOTAS[i].descripcion));
        descripcion->setObjectName(QStringLiteral("lblNOTA_DESC_%1").arg(i));
        leyenda->addWidget(valor, i, 0);
        leyenda->addWidget(descripcion, i, 1);
    }
    leyenda->setColumnStretch(1, 1);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Opciones);
    arriba->addWidget(Caracter);
    arriba->addStretch(1);
    auto* abajo = new QHBoxLayout;
    abajo->addLayout(leyenda, 1);
    abajo->addWidget(Opciones2, 0, Qt::AlignBottom);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->addLayout(arriba);
    capa->addWidget(Archivo, 1);
    capa->addLayout(abajo);

    // Esc closes at once; Enter and Tab stay with the template box.
    Instala_teclado(this, {nullptr, [this] { Cierra(); }, nullptr, nullptr});
    Mnemonicos(this);
    // Comes after the widgets are built because it fills Archivo.
    Carga();
}

void manETIQUETA_OTRAS::Carga()
{
    ruta_ = Ruta_etiqueta(ARCHIVO_OTRA);
    // A template that does not exist yet is normal: the editor stays empty and no message is
    // shown.
    if (!QFile::exists(ruta_))
        return;
    QList<QByteArray> lineas;
    QString causa;
    // On a read failure the user is told the cause and the editor stays empty.
    if (!Lee_lineas(ruta_, lineas, FinLinea::CRLF, &causa)) {
        Mensaje_no_leido(ruta_, causa);
        return;
    }
    // The lines are joined with a plain line feed, which the editor turns into blocks. The last
    // line gets one too, so "A", "B" becomes "A\nB\n" and the final line end survives a later
    // save.
    QString texto;
    for (const QByteArray& linea : std::as_const(lineas))
        texto += Texto_1252(linea) + QLatin1Char('\n');
    Archivo->setPlainText(texto);
}

void manETIQUETA_OTRAS::Agrega_caracter()
{
    const QString codigo = Caracter->text();
    if (codigo.isEmpty()) {
        Mensaje_error(QStringLiteral("Ingrese el numero de caracter que desea asignar."));
        Caracter->setFocus();
        return;
    }
    bool ok = false;
    // A 64-bit number holds any ten digits, so a large code such as 9999999999 converts and is
    // then refused by the range check.
    const qlonglong numero = codigo.toLongLong(&ok);
    // Must come before the cast to char below, which would otherwise keep only the low byte: 256
    // would turn into 0.
    if (!ok || numero < 1 || numero > 255) {
        Mensaje_error(QStringLiteral("El numero de caracter debe estar entre 1 y 255."));
        Caracter->setFocus();
        return;
    }
    // textCursor() gives a copy, so moving it does not move the visible caret until setTextCursor
    // hands it back.
    QTextCursor cursor = Archivo->textCursor();
    cursor.movePosition(QTextCursor::End);
    // The code is taken as a Windows-1252 byte: 241 is F1 hexadecimal and inserts "ñ". Code 10
    // starts a new line, which is saved as CR LF.
    cursor.insertText(Texto_1252(QByteArray(1, static_cast<char>(numero))));
    Archivo->setTextCursor(cursor);
}

bool manETIQUETA_OTRAS::Genera_archivo()
{
    // The raw text keeps every character as typed (a no-break space too); its blocks are the lines.
    QString texto = Archivo->document()->toRawText();
    texto.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    // A line broken with Shift+Enter is a separator inside one block, so it needs its own
    // replacement to become a line end in the file.
    texto.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    // Text that already ends in a line end gets no second one, so opening and saving again does
    // not make the file grow.
    if (!texto.endsWith(QStringLiteral("\r\n")))
        texto += QStringLiteral("\r\n");
    // The target comes from Ruta_etiqueta_propia, not from the path kept by Carga. The result is
    // what Graba_archivo returns.
    return Graba_archivo(Ruta_etiqueta_propia(ARCHIVO_OTRA), Bytes_1252(texto));
}

void manETIQUETA_OTRAS::Cierra()
{
    Cierra_ventana(this);
}
