/*
 * Searches a record list by the text one column shows, and copies the list as tab-separated text.
 * Column, criteria and next row belong to the caller and come by reference, so a search goes on
 * where the last call stopped. For a new or edited search, values are exchanged with the dialog
 * through Apila_valor and Saca_valor. The criteria are then split into value, operation and case
 * flag, and Coincide_celda tests the rows in turn, with Numero_celda cleaning both sides in a
 * numeric column.
 */
#include "Busca_lista.h"

#include <QApplication>
#include <QClipboard>

#include "Dialogos.h"
#include "ListaRegistros.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Pila_valores.h"
#include "Valor_texto.h"
#include "frmBusqueda.h"

// Builds a plain decimal text: " 1,234.50 Kg" gives "1234.50", "+7" gives "7" and "12." gives
// "12".
QString Numero_celda(const QString& texto)
{
    QString numero;
    bool signo = false, punto = false, digitos = false;
    for (const QChar c : texto) {
        // A comma is skipped only after a digit, so ",5" stops at once and reads as 0.
        if (c.isSpace() || (c == QLatin1Char(',') && digitos))
            continue;
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && !signo && !digitos && !punto) {
            signo = true;
            if (c == QLatin1Char('-'))
                numero += c;
            continue;
        }
        if (c == QLatin1Char('.') && !punto) {
            punto = true;
            numero += c;
            continue;
        }
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digitos = true;
            numero += c;
            continue;
        }
        break;
    }
    if (!digitos)
        return QStringLiteral("0");
    if (numero.endsWith(QLatin1Char('.')))
        numero.chop(1);
    // Puts the missing zero before the point, after any minus: ".5" becomes "0.5" and "-.5"
    // becomes "-0.5".
    if (numero.startsWith(QLatin1String("-.")) || numero.startsWith(QLatin1Char('.')))
        numero.insert(numero.indexOf(QLatin1Char('.')), QLatin1Char('0'));
    return numero;
}

bool Coincide_celda(const QString& celda, const QString& valor, int operacion, bool distingueMayusculas, bool numerica)
{
    if (numerica) {
        const int r = Compara_decimal(Numero_celda(celda), Numero_celda(valor));
        switch (operacion) {
        case 0: return r < 0;
        case 1: return r <= 0;
        case 2: return r == 0;
        case 3: return r >= 0;
        case 4: return r > 0;
        default: return false;
        }
    }
    const QString c = distingueMayusculas ? celda : celda.toLower();
    const QString v = distingueMayusculas ? valor : valor.toLower();
    switch (operacion) {
    case 0: return c == v;
    // An empty value is contained in every cell, so it matches every row.
    case 1: return c.contains(v);
    default: return false;
    }
}

QString Texto_lista(const ListaRegistros* lista)
{
    if (!lista)
        return QString();
    const QList<int> orden = lista->ordenVisible();
    QStringList celdas;
    // Column numbers count from 1 and the model's sections from 0.
    for (int c : orden)
        celdas << lista->modelo()->headerData(c - 1, Qt::Horizontal).toString();
    QString texto = celdas.join(QLatin1Char('\t'));
    for (int f = 1; f <= lista->cuenta(); ++f) {
        celdas.clear();
        for (int c : orden)
            celdas << lista->texto(f, c);
        // The line break goes before each row, so the text does not end in one, and an empty list
        // gives its captions alone.
        texto += QStringLiteral("\r\n") + celdas.join(QLatin1Char('\t'));
    }
    return texto;
}

void Copia_lista_portapapeles(const ListaRegistros* lista)
{
    QClipboard* portapapeles = QApplication::clipboard();
    portapapeles->clear();
    portapapeles->setText(Texto_lista(lista));
}


void Busca_lista(int modo, const QList<ColumnaLista>& copia, ListaRegistros* lista, int& columna, QString& criterios,
                 int& siguiente)
{
    if (!lista)
        return;
    if (columna > lista->columnas()) {
        Copia_lista_portapapeles(lista);
        return;
    }
    if (columna < 1 || columna > copia.size())
        return;
    const ColumnaLista& definicion = copia.at(columna - 1);
    const bool numerica = definicion.esNumero();

    // BUSQUEDA_SIGUIENTE skips the dialog and goes on with the caller's criteria and next row.
    if (modo == BUSQUEDA_NUEVA || modo == BUSQUEDA_EDITA) {
        // A new search opens empty; a cancelled dialog leaves the window's criteria as they were.
        Apila_valor(modo == BUSQUEDA_NUEVA ? QString() : criterios);
        Apila_valor(numerica);
        frmBusqueda dialogo(lista->window());
        if (numerica)
            dialogo.preparaNumerica(definicion.largo + definicion.decimales + 1);
        else
            dialogo.preparaTexto();
        dialogo.agregaColumna(definicion.titulo, definicion.expresion);
        dialogos().ejecutaModal(dialogo);
        // The first value taken after the dialog tells whether to go on; only then are the
        // criteria taken.
        if (!Saca_valor().toBool())
            return;
        criterios = Saca_valor().toString();
        siguiente = 1;
    }
    if (siguiente < 1)
        siguiente = 1;

    lista->deselecciona();
    const QString valor = Parte_texto(criterios, 1, SEPARADOR_CRITERIO);
    const int operacion = int(Numero_inicial(Parte_texto(criterios, 2, SEPARADOR_CRITERIO)));
    const bool mayusculas = Numero_inicial(Parte_texto(criterios, 3, SEPARADOR_CRITERIO)) == 1;

    // At most two passes. With 10 rows and the last match in row 7, the search covers 8 to 10,
    // asks, then covers 1 to 10. A pass that began at row 1 has seen the whole list, so it ends
    // with the message instead of asking again. After a match in row 10 the next row is 11, and
    // the question comes at once.
    for (;;) {
        const int inicio = siguiente;
        for (int f = inicio; f <= lista->cuenta(); ++f) {
            if (Coincide_celda(lista->texto(f, columna), valor, operacion, mayusculas, numerica)) {
                lista->selecciona(f);
                lista->scrollTo(lista->modelo()->index(f - 1, 0));
                lista->setFocus();
                siguiente = f + 1;
                return;
            }
        }
        siguiente = 1;
        if (inicio <= 1) {
            Mensaje_error(QStringLiteral("No se encontro ningún registro que coincida con los criterios de búsqueda"));
            return;
        }
        if (Mensaje_confirmacion(QStringLiteral("Se llego al final de los registros. Desea iniciar nuevamente la "
                                                "búsqueda? ")) != RESPUESTA_SI) {
            lista->setFocus();
            return;
        }
    }
}
