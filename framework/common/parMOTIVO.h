#pragma once
// The cancellation-reason dialog: before a document is cancelled the user picks one of the active
// reasons of the document's type and may add a comment.
//
// The caller pushes the keep-apostrophes flag, then the reason type ("TRASB", "TOMAF", "SOLVT",
// "ANFAC", "ANDEV"), shows it with Lista_seleccion::muestra<parMOTIVO>() and pops the OK flag;
// only when it is True does it pop the comment (0 to 80 characters), then the reason code.
// Enter accepts whatever the mode of the form that opened it.
#include "Lista_seleccion.h"

class QLineEdit;

class parMOTIVO : public Lista_seleccion {
public:
    parMOTIVO();
    void Llena_Motivo() { Llena(); }
    QLineEdit* comentario() const { return OBS; }
    // The text a reason type adds to the caption; empty for any other type.
    static QString Texto_tipo(const QString& tipo);

protected:
    // A dialog of the same kind on another reason table: its name, its table, the condition on the
    // reasons it offers beside the type.
    parMOTIVO(const QString& nombre, const QString& tabla, const Condicion& activos);
    void tomaArgumentos() override;
    QString textoTitulo() const override { return Texto_tipo(tipo_); }
    bool alCerrar() override;
    void alDescargar() override;

private:
    QLineEdit* OBS;
    QString tipo_;
    bool conservaApostrofes_ = true;
};
