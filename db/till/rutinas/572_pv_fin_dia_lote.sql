-- The end of day's set, made and recorded by the till database itself (the routines are listed in
-- 571_pv_fin_dia_firma.sql): what a set carries, its files' text, its manifest and the marks of its
-- rows once the centre answers that it posted it.
--
-- One view a file of the set, pv_fin_dia_<table>: the rows still to send, under the file's columns.
-- A sale still to send: counted by a till count, numbered, not yet marked. A cancelled one waits for
-- the count that takes its cancellation in (the money given back), and travels with it: the centre
-- undoes its stock and statistics in the same set that brings the refund. The rows of a child table
-- are a lateral subquery the planner may not flatten (OFFSET 0), so that it is never joined by
-- reading the whole table, which a till keeps for ever and the planner finds cheap while it is
-- small; the parents still to send come from their partial index. Goods taken back on a voucher
-- travel under the sequence year × 100000 + its number (the year of the extraction) with the
-- voucher's own number beside them in NUMERO_VALE, which is what the centre goes by; a voucher
-- travels once authorised, of a company whose till parameters its goods' rows take their currency from.

CREATE OR REPLACE VIEW pv_fin_dia_tm_fa_cliente (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA,
    DIRECCION_FACTURA, TELEFONO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, DESCUENTO_CLIENTE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO,
    PAGA_EN_CHEQUES) AS
SELECT CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA, TELEFONO_CLIENTE, EXENTO_IVA,
       IVA_EN_PRECIO, DESCUENTO_CLIENTE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, PAGA_EN_CHEQUES
  FROM PV_CLIENTE WHERE ACTUALIZAR_REGISTRO = 1;

-- The sales still to send.
CREATE OR REPLACE VIEW pv_fin_dia_ventas AS
SELECT e.* FROM PV_FACTURA_ENC e
 WHERE e.ACTUALIZADO_A_CENTRAL = 0 AND e.CODIGO_SERIE IS NOT NULL AND e.CORRELATIVO_CUADRE IS NOT NULL
   AND (e.ESTADO_FACTURA <> 'X' OR e.CORRELATIVO_CUADRE_ANUL IS NOT NULL);

CREATE OR REPLACE VIEW pv_fin_dia_tm_fa_factura_cheque (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BANCO,
    SERIE_CHEQUE, NUMERO_CHEQUE, FECHA_CHEQUE, MONTO_CHEQUE) AS
SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, d.CODIGO_BANCO, d.SERIE_CHEQUE, d.NUMERO_CHEQUE,
       d.FECHA_CHEQUE, d.MONTO_CHEQUE
  FROM pv_fin_dia_ventas e
 CROSS JOIN LATERAL (SELECT * FROM PV_FACTURA_CHEQUE h WHERE h.CODIGO_EMPRESA = e.CODIGO_EMPRESA
                        AND h.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND h.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO OFFSET 0) d;

CREATE OR REPLACE VIEW pv_fin_dia_tm_fa_factura_descuento (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO,
    CODIGO_DESCUENTO) AS
SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, d.CODIGO_DESCUENTO
  FROM pv_fin_dia_ventas e
 CROSS JOIN LATERAL (SELECT * FROM PV_FACTURA_DESCUENTO h WHERE h.CODIGO_EMPRESA = e.CODIGO_EMPRESA
                        AND h.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND h.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO OFFSET 0) d;

CREATE OR REPLACE VIEW pv_fin_dia_tm_fa_factura_det (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO,
    CODIGO_UM, CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, RESERVA_ST, PRECIO_UM, DESCUENTO_PRODUCTO, PRECIO_UM_NETO,
    PRECIO_UM_IVA, VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA, VALOR_TOTAL) AS
SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CORR_INGRESO,
       d.CANTIDAD_UM, d.CANTIDAD_ST, d.RESERVA_ST, d.PRECIO_UM, d.DESCUENTO_PRODUCTO, d.PRECIO_UM_NETO, d.PRECIO_UM_IVA,
       d.VALOR_BRUTO, d.VALOR_DESCUENTO_P, d.VALOR_DESCUENTO_C, d.VALOR_NETO, d.VALOR_IVA, d.VALOR_TOTAL
  FROM pv_fin_dia_ventas e
 CROSS JOIN LATERAL (SELECT * FROM PV_FACTURA_DET h WHERE h.CODIGO_EMPRESA = e.CODIGO_EMPRESA
                        AND h.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND h.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO OFFSET 0) d;

CREATE OR REPLACE VIEW pv_fin_dia_tm_fa_factura_det_subcodigo (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO,
    CODIGO_PRODUCTO, CODIGO_UM, SUBCODIGO_PRODUCTO, CANTIDAD_UM) AS
SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, d.CODIGO_PRODUCTO, d.CODIGO_UM, d.SUBCODIGO_PRODUCTO,
       d.CANTIDAD_UM
  FROM pv_fin_dia_ventas e
 CROSS JOIN LATERAL (SELECT * FROM PV_FACTURA_DET_SUBCODIGO h WHERE h.CODIGO_EMPRESA = e.CODIGO_EMPRESA
                        AND h.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND h.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO OFFSET 0) d;

-- The vouchers still to send.
CREATE OR REPLACE VIEW pv_fin_dia_vales AS
SELECT v.* FROM PV_VALE_DEV_ENC v
 WHERE v.ESTADO_VALE = 'A' AND v.ACTUALIZADO_A_CENTRAL = 0
   AND EXISTS (SELECT FROM PV_PARAMETRO q WHERE q.CODIGO_EMPRESA = v.CODIGO_EMPRESA);

CREATE OR REPLACE VIEW pv_fin_dia_tm_fa_factura_devolucion (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO,
    FECHA_DEVOLUCION, CODIGO_CLIENTE, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_NIVEL_PRECIO,
    CODIGO_MONEDA, CANTIDAD_UM, VALOR_MOTIVO, TASA_CLIENTE, TASA_MONEDA_BASE, TASA_DOLAR, PORCENTAJE_APLICADO,
    NUMERO_VALE) AS
SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, e.FECHA_FACTURA, e.CODIGO_CLIENTE, d.CODIGO_PRODUCTO,
       d.CODIGO_UM, d.CODIGO_BODEGA, d.CODIGO_UBICA, e.CODIGO_NIVEL_PRECIO, e.CODIGO_MONEDA, d.CANTIDAD_UM, d.VALOR_MOTIVO,
       e.TASA_CLIENTE, e.TASA_MONEDA_BASE, e.TASA_DOLAR, d.PORC_APLICABLE, CAST(NULL AS integer)
  FROM pv_fin_dia_ventas e
 CROSS JOIN LATERAL (SELECT * FROM PV_FACTURA_DEVOLUCION h WHERE h.CODIGO_EMPRESA = e.CODIGO_EMPRESA
                        AND h.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND h.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO OFFSET 0) d
 WHERE e.ESTADO_FACTURA <> 'X'
UNION ALL
SELECT l.CODIGO_EMPRESA, l.CODIGO_SUCURSAL, CAST(EXTRACT(YEAR FROM current_date) AS integer) * 100000 + l.NUMERO_VALE,
       v.FECHA_VALE, v.CODIGO_CLIENTE, l.CODIGO_PRODUCTO, l.CODIGO_UM, l.CODIGO_BODEGA, l.CODIGO_UBICA,
       (SELECT max(c.CODIGO_NIVEL_PRECIO) FROM PV_CLIENTE c WHERE c.CODIGO_EMPRESA = v.CODIGO_EMPRESA
           AND c.CODIGO_CLIENTE = v.CODIGO_CLIENTE), p.MONEDA_BASE, l.CANTIDAD_UM, l.VALOR_MOTIVO, 1, 1,
       CAST(1 / nullif(m.TASA_EQUIVALENTE_A_BASE, 0) AS numeric(13,7)), 100.0, l.NUMERO_VALE
  FROM pv_fin_dia_vales v
 CROSS JOIN LATERAL (SELECT * FROM PV_VALE_DEV_DET h WHERE h.CODIGO_EMPRESA = v.CODIGO_EMPRESA
                        AND h.CODIGO_SUCURSAL = v.CODIGO_SUCURSAL AND h.NUMERO_VALE = v.NUMERO_VALE OFFSET 0) l
  JOIN PV_PARAMETRO p ON p.CODIGO_EMPRESA = v.CODIGO_EMPRESA
  LEFT JOIN PV_MONEDA m ON m.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND m.CODIGO_MONEDA = p.MONEDA_DOLAR;

CREATE OR REPLACE VIEW pv_fin_dia_tm_fa_factura_devolucion_subcodigo (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO,
    FECHA_FACTURA, CODIGO_CLIENTE, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA, CODIGO_UBICA, SUBCODIGO_PRODUCTO,
    CANTIDAD_UM, NUMERO_VALE) AS
SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, e.FECHA_FACTURA, e.CODIGO_CLIENTE, d.CODIGO_PRODUCTO,
       d.CODIGO_UM, d.CODIGO_BODEGA, d.CODIGO_UBICA, d.SUBCODIGO_PRODUCTO, d.CANTIDAD_UM, CAST(NULL AS integer)
  FROM pv_fin_dia_ventas e
 CROSS JOIN LATERAL (SELECT * FROM PV_FACTURA_DEVOLUCION_SUBCODIGO h WHERE h.CODIGO_EMPRESA = e.CODIGO_EMPRESA
                        AND h.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND h.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO OFFSET 0) d
 WHERE e.ESTADO_FACTURA <> 'X'
UNION ALL
SELECT l.CODIGO_EMPRESA, l.CODIGO_SUCURSAL, CAST(EXTRACT(YEAR FROM current_date) AS integer) * 100000 + l.NUMERO_VALE,
       v.FECHA_VALE, v.CODIGO_CLIENTE, l.CODIGO_PRODUCTO, l.CODIGO_UM, l.CODIGO_BODEGA, l.CODIGO_UBICA,
       l.SUBCODIGO_PRODUCTO, l.CANTIDAD_UM, l.NUMERO_VALE
  FROM pv_fin_dia_vales v
 CROSS JOIN LATERAL (SELECT * FROM PV_VALE_DEV_DET_SUBCODIGO h WHERE h.CODIGO_EMPRESA = v.CODIGO_EMPRESA
                        AND h.CODIGO_SUCURSAL = v.CODIGO_SUCURSAL AND h.NUMERO_VALE = v.NUMERO_VALE OFFSET 0) l;

CREATE OR REPLACE VIEW pv_fin_dia_tm_fa_factura_enc (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA,
    CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA, ESTADO_FACTURA, USUARIO_CREACION, FECHA_CREACION, USUARIO_AUTORIZACION,
    FECHA_AUTORIZACION, PORCENTAJE_IVA, DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION, NIT_CLIENTE,
    CODIGO_CLIENTE, CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA, TASA_CLIENTE, TASA_MONEDA_BASE, TASA_DOLAR,
    MONTO_BRUTO, MONTO_DESCUENTO_P, MONTO_DESCUENTO_C, MONTO_NETO, MONTO_IVA, MONTO_TOTAL, MONTO_EFECTIVO, MONTO_CHEQUE,
    MONTO_TC, MONTO_OTROS, MONTO_DEVOLUCION, CORR_IMPRESION, VALOR_MOTIVO, OBS_CANCELACION, USUARIO_CANCELO,
    FECHA_CANCELO, NOMBRE_FACTURA, DIRECCION_FACTURA, CORRELATIVO_CUADRE) AS
SELECT e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.SECUENCIA_INGRESO, e.CODIGO_PUNTO_VENTA, e.CODIGO_SERIE, e.NUMERO_FACTURA,
       e.FECHA_FACTURA, e.ESTADO_FACTURA, e.USUARIO_CREACION, e.FECHA_CREACION, e.USUARIO_AUTORIZACION,
       e.FECHA_AUTORIZACION, e.PORCENTAJE_IVA, e.DESCUENTO_CLIENTE, e.DESCUENTO_DISPOSITIVO, e.DESCUENTO_TRANSACCION,
       e.NIT_CLIENTE, e.CODIGO_CLIENTE, e.CODIGO_NIVEL_PRECIO, e.CODIGO_VENDEDOR, e.CODIGO_MONEDA, e.TASA_CLIENTE,
       e.TASA_MONEDA_BASE, e.TASA_DOLAR, e.MONTO_BRUTO, e.MONTO_DESCUENTO_P, e.MONTO_DESCUENTO_C, e.MONTO_NETO, e.MONTO_IVA,
       e.MONTO_TOTAL, e.MONTO_EFECTIVO, e.MONTO_CHEQUE, e.MONTO_TC, e.MONTO_OTROS, e.MONTO_DEVOLUCION, e.CORR_IMPRESION,
       e.VALOR_MOTIVO, e.OBS_CANCELACION, e.USUARIO_CANCELO, e.FECHA_CANCELO, e.NOMBRE_FACTURA, e.DIRECCION_FACTURA,
       e.CORRELATIVO_CUADRE
  FROM pv_fin_dia_ventas e;

CREATE OR REPLACE VIEW pv_fin_dia_tm_fa_factura_obs (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO,
    OBSERVACION_FACTURA) AS
SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, d.OBSERVACION_FACTURA
  FROM pv_fin_dia_ventas e
 CROSS JOIN LATERAL (SELECT * FROM PV_FACTURA_OBS h WHERE h.CODIGO_EMPRESA = e.CODIGO_EMPRESA
                        AND h.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND h.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO OFFSET 0) d;

CREATE OR REPLACE VIEW pv_fin_dia_tm_fa_factura_otros (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_TIPO_PAGO,
    SECUENCIA_OTRO, LLAVE1, LLAVE2, LLAVE3, LLAVE4, MONTO_OTRO) AS
SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, d.CODIGO_TIPO_PAGO, d.SECUENCIA_OTRO, d.LLAVE1, d.LLAVE2,
       d.LLAVE3, d.LLAVE4, d.MONTO_OTRO
  FROM pv_fin_dia_ventas e
 CROSS JOIN LATERAL (SELECT * FROM PV_FACTURA_OTROS h WHERE h.CODIGO_EMPRESA = e.CODIGO_EMPRESA
                        AND h.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND h.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO OFFSET 0) d;

CREATE OR REPLACE VIEW pv_fin_dia_tm_fa_factura_reserva (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA,
    CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, RESERVA_UM, RESERVA_ST) AS
SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, d.CODIGO_BODEGA, d.CODIGO_UBICA, d.CODIGO_PRODUCTO,
       d.CODIGO_UM, d.RESERVA_UM, d.RESERVA_ST
  FROM pv_fin_dia_ventas e
 CROSS JOIN LATERAL (SELECT * FROM PV_FACTURA_RESERVA h WHERE h.CODIGO_EMPRESA = e.CODIGO_EMPRESA
                        AND h.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND h.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO OFFSET 0) d;

CREATE OR REPLACE VIEW pv_fin_dia_tm_fa_factura_reserva_subcodigo (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO,
    CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, SUBCODIGO_PRODUCTO, RESERVA_UM, RESERVA_ST) AS
SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, d.CODIGO_BODEGA, d.CODIGO_UBICA, d.CODIGO_PRODUCTO,
       d.CODIGO_UM, d.SUBCODIGO_PRODUCTO, d.RESERVA_UM, d.RESERVA_ST
  FROM pv_fin_dia_ventas e
 CROSS JOIN LATERAL (SELECT * FROM PV_FACTURA_RESERVA_SUBCODIGO h WHERE h.CODIGO_EMPRESA = e.CODIGO_EMPRESA
                        AND h.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND h.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO OFFSET 0) d;

CREATE OR REPLACE VIEW pv_fin_dia_tm_fa_factura_tc (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, NUMERO_TC,
    VENCIMIENTO_TC, CODIGO_EMISOR, NUMERO_AUTORIZACION, MONTO_TC) AS
SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, d.NUMERO_TC, d.VENCIMIENTO_TC, d.CODIGO_EMISOR,
       d.NUMERO_AUTORIZACION, d.MONTO_TC
  FROM pv_fin_dia_ventas e
 CROSS JOIN LATERAL (SELECT * FROM PV_FACTURA_TC h WHERE h.CODIGO_EMPRESA = e.CODIGO_EMPRESA
                        AND h.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND h.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO OFFSET 0) d;

-- The day's receipts of the count's own till, in the count's currency.
CREATE OR REPLACE VIEW pv_fin_dia_tm_fa_punto_venta_cuadre (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA,
    CODIGO_MONEDA, FECHA_LIQUIDACION, CORRELATIVO_CUADRE, EFECTIVO_REPORTADO, CHEQUE_REPORTADO, TC_REPORTADO,
    OTROS_REPORTADO, EFECTIVO_FISICO, CHEQUE_FISICO, TC_FISICO, OTROS_FISICO, GASTOS_ESPECIALES_FISICO, OBSERVACION,
    DESCUADRE, USUARIO_LIQUIDACION, MONTO_RECIBO_DIA) AS
SELECT c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL, c.CODIGO_PUNTO_VENTA, c.CODIGO_MONEDA, c.FECHA_LIQUIDACION,
       c.CORRELATIVO_CUADRE, c.EFECTIVO_REPORTADO, c.CHEQUE_REPORTADO, c.TC_REPORTADO, c.OTROS_REPORTADO,
       c.EFECTIVO_FISICO, c.CHEQUE_FISICO, c.TC_FISICO, c.OTROS_FISICO, c.GASTOS_ESPECIALES_FISICO, c.OBSERVACION,
       c.DESCUADRE, c.USUARIO_LIQUIDACION,
       coalesce((SELECT sum(r.MONTO_EFECTIVO + r.MONTO_CHEQUE + r.MONTO_TC + r.MONTO_OTROS)
                   FROM PV_RECIBO_CAJA_ENC r JOIN PV_FACTURA_ENC f ON f.CODIGO_EMPRESA = r.CODIGO_EMPRESA
                    AND f.CODIGO_SUCURSAL = r.CODIGO_SUCURSAL AND f.SECUENCIA_INGRESO = r.SECUENCIA_INGRESO_ORIGEN
                  WHERE r.CODIGO_EMPRESA = c.CODIGO_EMPRESA AND r.CODIGO_SUCURSAL = c.CODIGO_SUCURSAL
                    AND r.ESTADO_RECIBO = 'A' AND r.CORRELATIVO_CUADRE_REG = c.CORRELATIVO_CUADRE
                    AND f.CODIGO_MONEDA = c.CODIGO_MONEDA AND f.CODIGO_PUNTO_VENTA = c.CODIGO_PUNTO_VENTA), 0)
  FROM PV_PUNTO_VENTA_CUADRE c WHERE c.ACTUALIZADO_A_CENTRAL = 0;

CREATE OR REPLACE VIEW pv_fin_dia_tm_fa_punto_venta_deposito (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA,
    CODIGO_MONEDA, FECHA_LIQUIDACION, CORRELATIVO_CUADRE, CODIGO_BANCO, CODIGO_CUENTA, NUMERO_BOLETA, MONTO_EFECTIVO,
    MONTO_CHEQUES_PROPIOS, MONTO_CHEQUES_OTROS, TOTAL_DEPOSITO) AS
SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.CODIGO_PUNTO_VENTA, d.CODIGO_MONEDA, c.FECHA_LIQUIDACION,
       d.CORRELATIVO_CUADRE, d.CODIGO_BANCO, d.CODIGO_CUENTA, d.NUMERO_BOLETA, d.MONTO_EFECTIVO,
       d.MONTO_CHEQUES_PROPIOS, d.MONTO_CHEQUES_OTROS, d.TOTAL_DEPOSITO
  FROM PV_PUNTO_VENTA_CUADRE c
 CROSS JOIN LATERAL (SELECT * FROM PV_PUNTO_VENTA_DEPOSITO h WHERE h.CODIGO_EMPRESA = c.CODIGO_EMPRESA
                        AND h.CODIGO_SUCURSAL = c.CODIGO_SUCURSAL AND h.CODIGO_PUNTO_VENTA = c.CODIGO_PUNTO_VENTA
                        AND h.CODIGO_MONEDA = c.CODIGO_MONEDA AND h.CORRELATIVO_CUADRE = c.CORRELATIVO_CUADRE OFFSET 0) d
 WHERE c.ACTUALIZADO_A_CENTRAL = 0;

CREATE OR REPLACE VIEW pv_fin_dia_tm_fa_serie_correlativo (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA,
    NUMERO_INI, NUMERO_ACT, NUMERO_FIN, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, USUARIO_CREACION, FECHA_CREACION,
    ESTADO_CORRELATIVO) AS
SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_ACT, NUMERO_FIN, AVISO_CANT_FALTA,
       NUMERO_AUTORIZACION, USUARIO_CREACION, FECHA_CREACION, ESTADO_CORRELATIVO
  FROM PV_SERIE_CORRELATIVO;

-- The set's files in the order the centre loads them.
CREATE OR REPLACE FUNCTION pv_fin_dia_tablas() RETURNS text[]
    LANGUAGE sql IMMUTABLE
    RETURN ARRAY['TM_FA_CLIENTE', 'TM_FA_FACTURA_CHEQUE', 'TM_FA_FACTURA_DESCUENTO', 'TM_FA_FACTURA_DET',
                 'TM_FA_FACTURA_DET_SUBCODIGO', 'TM_FA_FACTURA_DEVOLUCION', 'TM_FA_FACTURA_DEVOLUCION_SUBCODIGO',
                 'TM_FA_FACTURA_ENC', 'TM_FA_FACTURA_OBS', 'TM_FA_FACTURA_OTROS', 'TM_FA_FACTURA_RESERVA',
                 'TM_FA_FACTURA_RESERVA_SUBCODIGO', 'TM_FA_FACTURA_TC', 'TM_FA_PUNTO_VENTA_CUADRE',
                 'TM_FA_PUNTO_VENTA_DEPOSITO', 'TM_FA_SERIE_CORRELATIVO'];
COMMENT ON FUNCTION pv_fin_dia_tablas() IS 'The tables of an end-of-day set, in the order the centre loads them';

-- A field of an exchange file as COPY writes it in its csv format: Null as nothing, a value quoted
-- when it is empty, holds a comma, a quote or a line break, or reads \. (its quotes doubled).
CREATE OR REPLACE FUNCTION pv_fin_dia_campo(valor text) RETURNS text
    LANGUAGE sql IMMUTABLE
    RETURN CASE WHEN valor IS NULL THEN ''
                WHEN valor = '' OR valor = '\.' OR valor ~ E'[,"\r\n]' THEN '"' || replace(valor, '"', '""') || '"'
                ELSE valor END;
COMMENT ON FUNCTION pv_fin_dia_campo(text) IS 'A field of an end-of-day exchange file, as COPY writes it in csv';

-- The text of the centre's answer about a set that its signature covers (the same at the centre).
CREATE OR REPLACE FUNCTION pv_fin_dia_texto_acuse(estado text, id text, maquina text, fecha text) RETURNS text
    LANGUAGE sql IMMUTABLE
    RETURN 'QEV_FIN_DIA_ACUSE' || chr(10) || coalesce(estado, '') || chr(10) || lower(coalesce(id, '')) || chr(10)
           || upper(btrim(coalesce(maquina, ''))) || chr(10) || coalesce(fecha, '') || chr(10);
COMMENT ON FUNCTION pv_fin_dia_texto_acuse(text, text, text, text) IS
    'The text of the centre''s answer about an end-of-day set that its signature covers';

-- The till's secret; an error that says how to make one when there is none.
CREATE OR REPLACE FUNCTION pv_fin_dia_clave() RETURNS bytea
    LANGUAGE plpgsql STABLE
    SET search_path = public, pg_temp
AS $funcion$
DECLARE
    clave bytea;
BEGIN
    SELECT c.CLAVE INTO clave FROM PV_SINCRONIZACION_CLAVE c;
    IF clave IS NULL THEN
        RAISE EXCEPTION 'Esta caja no tiene clave de fin de día: un administrador la crea con'
                        ' SELECT pv_clave_fin_dia_nueva() y la registra en la central' USING ERRCODE = 'P0001';
    END IF;
    RETURN clave;
END
$funcion$;
COMMENT ON FUNCTION pv_fin_dia_clave() IS 'The till''s end-of-day secret, for the routines that sign with it';

CREATE OR REPLACE FUNCTION pv_fin_dia_extrae(maquina text) RETURNS TABLE (archivo text, contenido text)
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER
    SET search_path = public, pg_temp
AS $funcion$
DECLARE
    clave   constant bytea := pv_fin_dia_clave();
    id      constant uuid := gen_random_uuid();
    texto   text;
    tabla   text;
    vista   regclass;
    campos  text;
    columnas text;
    cuenta  bigint;
    cuerpo  text;
    bytes   bytea;
BEGIN
    -- One snapshot for every file and for the keys recorded: the set is what the till held at one instant.
    IF current_setting('transaction_isolation') NOT IN ('repeatable read', 'serializable') THEN
        RAISE EXCEPTION 'El fin de día se extrae dentro de una transacción REPEATABLE READ' USING ERRCODE = 'P0001';
    END IF;
    IF coalesce(maquina, '') = '' OR length(maquina) > 63 OR maquina ~ '[[:cntrl:][:space:]]' THEN
        RAISE EXCEPTION 'El nombre de máquina % no es válido', coalesce(maquina, '') USING ERRCODE = 'P0001';
    END IF;
    texto := format(E'QEV_SYNC\t1\nid\t%s\ndireccion\tFIN_DIA\nmaquina\t%s\ncreado\t%s\ncaja\t%s\n', id, maquina,
                    to_char(clock_timestamp() AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"'), pv_instancia_caja())
        || coalesce((SELECT string_agg(format(E'sucursal\t%s\t%s\n', s.empresa, s.sucursal), '' ORDER BY s.empresa, s.sucursal)
                       FROM (SELECT rtrim(p.CODIGO_EMPRESA) AS empresa, rtrim(p.CODIGO_SUCURSAL) AS sucursal
                               FROM PV_PARAMETRO p) s), '');
    FOREACH tabla IN ARRAY pv_fin_dia_tablas() LOOP
        vista := format('pv_fin_dia_%s', lower(tabla))::regclass;
        -- Each value by its type's output function, as COPY writes it (a char(n) keeps its blanks).
        SELECT string_agg(format($$pv_fin_dia_campo(CASE WHEN %1$I IS NOT NULL THEN format('%%s', %1$I) END)$$, a.attname),
                          $$ || ',' || $$ ORDER BY a.attnum),
               upper(string_agg(a.attname, ',' ORDER BY a.attnum))
          INTO campos, columnas
          FROM pg_catalog.pg_attribute a
         WHERE a.attrelid = vista AND a.attnum > 0 AND NOT a.attisdropped;
        EXECUTE format($$SELECT coalesce(string_agg(%s || chr(10), ''), ''), count(*) FROM %s$$, campos, vista)
           INTO cuerpo, cuenta;
        cuerpo := columnas || chr(10) || cuerpo;
        bytes := convert_to(cuerpo, 'UTF8');
        texto := texto || format(E'archivo\t%s\t%s\t%s\t%s\t%s\n', tabla, columnas, cuenta, octet_length(bytes),
                                 encode(sha256(bytes), 'hex'));
        archivo := tabla;
        contenido := cuerpo;
        RETURN NEXT;
    END LOOP;
    -- What the set carries, to be marked sent once the centre posted it: its sales in the state they
    -- travel in, its counts, its customers as they travel and its vouchers by their own number.
    INSERT INTO PV_SINCRONIZACION_LOTE (ID_LOTE, MAQUINA, CAJA, MANIFIESTO, FILAS)
    VALUES (id, maquina, pv_instancia_caja(), texto, jsonb_build_object(
        'facturas', (SELECT coalesce(jsonb_agg(jsonb_build_object('codigo_empresa', v.CODIGO_EMPRESA,
                                                                  'codigo_sucursal', v.CODIGO_SUCURSAL,
                                                                  'secuencia_ingreso', v.SECUENCIA_INGRESO,
                                                                  'estado_factura', v.ESTADO_FACTURA)), '[]')
                       FROM pv_fin_dia_tm_fa_factura_enc v),
        'cuadres', (SELECT coalesce(jsonb_agg(jsonb_build_object('codigo_empresa', v.CODIGO_EMPRESA,
                                                                 'codigo_sucursal', v.CODIGO_SUCURSAL,
                                                                 'codigo_punto_venta', v.CODIGO_PUNTO_VENTA,
                                                                 'codigo_moneda', v.CODIGO_MONEDA,
                                                                 'correlativo_cuadre', v.CORRELATIVO_CUADRE)), '[]')
                      FROM pv_fin_dia_tm_fa_punto_venta_cuadre v),
        'clientes', (SELECT coalesce(jsonb_agg(to_jsonb(v)), '[]') FROM pv_fin_dia_tm_fa_cliente v),
        'vales', (SELECT coalesce(jsonb_agg(DISTINCT jsonb_build_object('codigo_empresa', v.CODIGO_EMPRESA,
                                                                        'codigo_sucursal', v.CODIGO_SUCURSAL,
                                                                        'numero_vale', v.NUMERO_VALE)), '[]')
                    FROM pv_fin_dia_tm_fa_factura_devolucion v WHERE v.NUMERO_VALE IS NOT NULL)));
    archivo := 'FIN_DIA';
    contenido := texto || E'firma\t' || encode(hmac(convert_to(texto, 'UTF8'), clave, 'sha256'), 'hex') || chr(10);
    RETURN NEXT;
END
$funcion$;
COMMENT ON FUNCTION pv_fin_dia_extrae(text) IS
    'The end-of-day set of the rows still to send (its files, then its signed manifest), recorded in PV_SINCRONIZACION_LOTE';

CREATE OR REPLACE FUNCTION pv_fin_dia_manifiesto(id text) RETURNS text
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path = public, pg_temp
AS $funcion$
DECLARE
    texto text;
BEGIN
    IF coalesce(id, '') !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
        RETURN NULL;
    END IF;
    SELECT l.MANIFIESTO INTO texto FROM PV_SINCRONIZACION_LOTE l WHERE l.ID_LOTE = id::uuid AND l.ESTADO_LOTE = 'E';
    IF texto IS NULL THEN
        RETURN NULL;
    END IF;
    RETURN texto || E'firma\t' || encode(hmac(convert_to(texto, 'UTF8'), pv_fin_dia_clave(), 'sha256'), 'hex') || chr(10);
END
$funcion$;
COMMENT ON FUNCTION pv_fin_dia_manifiesto(text) IS
    'The manifest this till recorded for an end-of-day set still waiting, signed by its secret now';

CREATE OR REPLACE FUNCTION pv_fin_dia_acuse(id text, estado text, maquina text, fecha text, firma text) RETURNS text
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER
    SET search_path = public, pg_temp
AS $funcion$
DECLARE
    clave  bytea;
    lote   uuid;
    estado_lote char(1);
    llevadas jsonb;
BEGIN
    SELECT c.CLAVE INTO clave FROM PV_SINCRONIZACION_CLAVE c;
    IF clave IS NULL OR estado IS NULL OR estado NOT IN ('REGISTRADO', 'APARTADO')
       OR lower(coalesce(firma, '')) <> encode(hmac(convert_to(pv_fin_dia_texto_acuse(estado, id, maquina, fecha), 'UTF8'),
                                                    clave, 'sha256'), 'hex') THEN
        RETURN NULL;
    END IF;
    IF estado = 'APARTADO' THEN
        RETURN 'APARTADO';
    END IF;
    IF coalesce(id, '') ~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
        SELECT l.ID_LOTE, l.ESTADO_LOTE, l.FILAS INTO lote, estado_lote, llevadas
          FROM PV_SINCRONIZACION_LOTE l WHERE l.ID_LOTE = id::uuid FOR UPDATE;
    END IF;
    IF lote IS NULL THEN
        RETURN 'AJENO';
    END IF;
    IF estado_lote = 'R' THEN
        RETURN 'REGISTRADO';
    END IF;
    -- An invoice cancelled or changed since it was sent keeps its mark 0 and travels again; so does a
    -- customer changed since.
    UPDATE PV_FACTURA_ENC e SET ACTUALIZADO_A_CENTRAL = 1
      FROM jsonb_populate_recordset(NULL::PV_FACTURA_ENC, llevadas -> 'facturas') t
     WHERE e.ACTUALIZADO_A_CENTRAL = 0 AND e.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
       AND e.SECUENCIA_INGRESO = t.SECUENCIA_INGRESO AND e.ESTADO_FACTURA = t.ESTADO_FACTURA;
    UPDATE PV_PUNTO_VENTA_CUADRE c SET ACTUALIZADO_A_CENTRAL = 1
      FROM jsonb_populate_recordset(NULL::PV_PUNTO_VENTA_CUADRE, llevadas -> 'cuadres') t
     WHERE c.ACTUALIZADO_A_CENTRAL = 0 AND c.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND c.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
       AND c.CODIGO_PUNTO_VENTA = t.CODIGO_PUNTO_VENTA AND c.CODIGO_MONEDA = t.CODIGO_MONEDA
       AND c.CORRELATIVO_CUADRE = t.CORRELATIVO_CUADRE;
    UPDATE PV_CLIENTE c SET ACTUALIZAR_REGISTRO = 0
      FROM jsonb_populate_recordset(NULL::PV_CLIENTE, llevadas -> 'clientes') t
     WHERE c.ACTUALIZAR_REGISTRO = 1 AND c.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND c.NIT_CLIENTE = t.NIT_CLIENTE
       AND c.CODIGO_CLIENTE = t.CODIGO_CLIENTE
       AND (c.NOMBRE_FACTURA, c.DIRECCION_FACTURA, c.TELEFONO_CLIENTE, c.EXENTO_IVA, c.IVA_EN_PRECIO,
            c.DESCUENTO_CLIENTE, c.CODIGO_MONEDA, c.CODIGO_NIVEL_PRECIO, c.PAGA_EN_CHEQUES)
           IS NOT DISTINCT FROM (t.NOMBRE_FACTURA, t.DIRECCION_FACTURA, t.TELEFONO_CLIENTE, t.EXENTO_IVA,
            t.IVA_EN_PRECIO, t.DESCUENTO_CLIENTE, t.CODIGO_MONEDA, t.CODIGO_NIVEL_PRECIO, t.PAGA_EN_CHEQUES);
    UPDATE PV_VALE_DEV_ENC v SET ACTUALIZADO_A_CENTRAL = 1
     WHERE v.ACTUALIZADO_A_CENTRAL = 0 AND v.ESTADO_VALE = 'A'
       AND EXISTS (SELECT FROM jsonb_to_recordset(llevadas -> 'vales')
                               AS t(codigo_empresa text, codigo_sucursal text, numero_vale integer)
                    WHERE t.numero_vale = v.NUMERO_VALE AND t.codigo_empresa::bpchar = v.CODIGO_EMPRESA
                      AND t.codigo_sucursal::bpchar = v.CODIGO_SUCURSAL);
    UPDATE PV_SINCRONIZACION_LOTE l SET ESTADO_LOTE = 'R', FECHA_REGISTRO = localtimestamp(0) WHERE l.ID_LOTE = lote;
    RETURN 'REGISTRADO';
END
$funcion$;
COMMENT ON FUNCTION pv_fin_dia_acuse(text, text, text, text, text) IS
    'The centre''s answer about an end-of-day set, checked by its signature; a posted set''s recorded rows marked sent';

REVOKE ALL ON FUNCTION pv_fin_dia_tablas(), pv_fin_dia_campo(text), pv_fin_dia_texto_acuse(text, text, text, text),
    pv_fin_dia_clave(), pv_fin_dia_extrae(text), pv_fin_dia_manifiesto(text),
    pv_fin_dia_acuse(text, text, text, text, text) FROM PUBLIC, qev_pv_usuarios, qev_administradores;
GRANT EXECUTE ON FUNCTION pv_fin_dia_extrae(text), pv_fin_dia_manifiesto(text),
    pv_fin_dia_acuse(text, text, text, text, text) TO qev_administradores;

-- The views are read by the routines above only.
DO $$
DECLARE
    v text;
BEGIN
    FOR v IN SELECT c.relname FROM pg_catalog.pg_class c
              WHERE c.relnamespace = 'public'::regnamespace AND c.relkind = 'v' AND c.relname LIKE 'pv\_fin\_dia\_%' LOOP
        EXECUTE format('REVOKE ALL ON %I FROM PUBLIC, qev_pv_usuarios, qev_administradores', v);
    END LOOP;
END
$$;

-- Nobody but the owner reads or writes the recorded sets: the routines above do.
CALL qev_registra_derechos('PV_SINCRONIZACION_LOTE', NULL, 'R');
REVOKE ALL ON PV_SINCRONIZACION_LOTE FROM PUBLIC, qev_pv_usuarios, qev_administradores;
