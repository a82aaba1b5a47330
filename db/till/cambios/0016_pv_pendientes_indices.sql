-- What the end of day still has to send, found through partial indexes on the rows not yet sent:
-- sent sales, counts and vouchers are kept for ever, so without them each extraction (and its
-- marking afterwards) read every sale the till ever made. The children of a sale are then read by
-- their keys, which start with the sale's.

CREATE INDEX IF NOT EXISTS IX_PV_FACTURA_ENC_PENDIENTE ON PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO)
    WHERE ACTUALIZADO_A_CENTRAL = 0;
CREATE INDEX IF NOT EXISTS IX_PV_PUNTO_VENTA_CUADRE_PENDIENTE ON PV_PUNTO_VENTA_CUADRE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA,
                                                                        CODIGO_MONEDA, CORRELATIVO_CUADRE)
    WHERE ACTUALIZADO_A_CENTRAL = 0;
CREATE INDEX IF NOT EXISTS IX_PV_VALE_DEV_ENC_PENDIENTE ON PV_VALE_DEV_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE)
    WHERE ACTUALIZADO_A_CENTRAL = 0;
CREATE INDEX IF NOT EXISTS IX_PV_CLIENTE_ACTUALIZAR ON PV_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE)
    WHERE ACTUALIZAR_REGISTRO = 1;
