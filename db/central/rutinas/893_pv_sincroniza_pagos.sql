-- Before an end-of-day set is posted: its payments are never negative (a till whose database let
-- one in, or a set written by hand). The first such row stops the set, named with its document
-- and the amount; the posting's transaction is rolled back whole (PV_SincronizaFactura calls it
-- first).
CREATE OR REPLACE FUNCTION pv_sincroniza_exige_pagos() RETURNS void
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp
AS $funcion$
DECLARE
    r record;
BEGIN
    SELECT p.que, p.monto, p.CODIGO_SUCURSAL, p.SECUENCIA_INGRESO, e.CODIGO_SERIE, e.NUMERO_FACTURA INTO r
      FROM (SELECT 'el efectivo' AS que, t.MONTO_EFECTIVO AS monto, t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL,
                   t.SECUENCIA_INGRESO FROM TM_FA_FACTURA_ENC t WHERE t.MONTO_EFECTIVO < 0
            UNION ALL
            SELECT 'un cheque', t.MONTO_CHEQUE, t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL, t.SECUENCIA_INGRESO
              FROM TM_FA_FACTURA_CHEQUE t WHERE t.MONTO_CHEQUE < 0
            UNION ALL
            SELECT 'una tarjeta', t.MONTO_TC, t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL, t.SECUENCIA_INGRESO
              FROM TM_FA_FACTURA_TC t WHERE t.MONTO_TC < 0
            UNION ALL
            SELECT 'otro tipo de pago', t.MONTO_OTRO, t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL, t.SECUENCIA_INGRESO
              FROM TM_FA_FACTURA_OTROS t WHERE t.MONTO_OTRO < 0) p
      LEFT JOIN TM_FA_FACTURA_ENC e ON e.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = p.CODIGO_SUCURSAL
                                   AND e.SECUENCIA_INGRESO = p.SECUENCIA_INGRESO
     ORDER BY p.CODIGO_EMPRESA, p.CODIGO_SUCURSAL, p.SECUENCIA_INGRESO, p.que
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'La transacción % de la sucursal % (factura %) trae un pago negativo en % (%); no se registra el lote de %',
              r.SECUENCIA_INGRESO, rtrim(r.CODIGO_SUCURSAL),
              coalesce(rtrim(r.CODIGO_SERIE) || '-' || r.NUMERO_FACTURA, 'sin número'), r.que, trim_scale(r.monto),
              pv_sincroniza_maquina()
              USING ERRCODE = 'P0001';
    END IF;
END
$funcion$;
COMMENT ON FUNCTION pv_sincroniza_exige_pagos() IS
    'End of day: refuses a set that carries a negative payment, naming its document';
REVOKE ALL ON FUNCTION pv_sincroniza_exige_pagos() FROM PUBLIC, qev_usuarios, qev_administradores;
