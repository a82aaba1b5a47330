#pragma once
// The inventory reports' forms: the kardex, the inventory value at a date and the prices by
// branch. The kardex and the value first run their report routine, which writes this connection's
// rows, and print those rows; the prices print by their selection alone.
#include "Forma_reporte.h"

class repKARDEX : public Forma_reporte {
    Q_OBJECT
public:
    explicit repKARDEX(QWidget* padre = nullptr);

protected:
    void Imprime_miembro() override;
};

class repVALOR_INV : public Forma_reporte {
    Q_OBJECT
public:
    explicit repVALOR_INV(QWidget* padre = nullptr);

protected:
    void Imprime_miembro() override;
};

class repPRECIO_SUCURSAL : public Forma_reporte {
    Q_OBJECT
public:
    explicit repPRECIO_SUCURSAL(QWidget* padre = nullptr);
    // The selection formula of the criteria given.
    QString Seleccion() const;

protected:
    void Imprime_miembro() override;
    void Al_cargar() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The dotted frame around the validity box while it has the focus.
    QWidget* Focus = nullptr;
};
