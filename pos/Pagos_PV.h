#pragma once
// The till's payments tab: the sales documents' payments piece on the till's catalogues (PV_BANCO,
// PV_EMISOR_TC, PV_OTRO_TIPO_PAGO, PV_MONEDA), the customer's cheques by its tax number, goods taken
// back as "Mercadería ", and receipts and vouchers picked from their lists (lisRECIBO_PV,
// lisVALE_DEV_PV).
// Also the payment breakdown the till's invoice prints.
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "Pagos_documento.h"

class Forma_venta;

std::function<void(Pagos_documento::Descripcion&)> Pagos_PV(Forma_venta* forma);

// "EF:<cash> CH:<cheques> TC:<cards> MERC:<goods> " then "<NAME>:<amount> " per other type, by
// name: names upper-cased, equal names summed. Only amounts above 0, with two decimals and no
// separators, whatever their size.
QString Texto_pagos(const QString& efectivo, const QString& cheques, const QString& tarjetas, const QString& devolucion,
                    const QList<QPair<QString, QString>>& otros);
