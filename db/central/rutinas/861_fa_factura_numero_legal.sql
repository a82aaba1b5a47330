-- An invoice that holds a number of its series' authorised ranges (a series numbered 'A' or 'T', or
-- a number a range of the series has already given) keeps it for life: it is cancelled, never deleted. The
-- refusal comes at the header save's delete (fa_factura_toma, whatever the invoice's state) and, for
-- every other delete whoever sends it (a statement, a cascade), from the trigger below; a pending
-- invoice's lines may still be deleted.
CREATE OR REPLACE FUNCTION fa_factura_exige_eliminable(encabezado FA_FACTURA_ENC) RETURNS void
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp
AS $funcion$
DECLARE
    e FA_FACTURA_ENC := fa_factura_exige_eliminable.encabezado;
BEGIN
    IF EXISTS (SELECT FROM GN_SERIE s
                WHERE s.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND s.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                  AND s.CODIGO_SERIE = e.CODIGO_SERIE AND s.TIPO_CORRELATIVO IN ('A', 'T'))
       OR EXISTS (SELECT FROM GN_SERIE_CORRELATIVO c
                   WHERE c.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND c.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                     AND c.CODIGO_SERIE = e.CODIGO_SERIE AND e.NUMERO_FACTURA BETWEEN c.NUMERO_INI AND c.NUMERO_ACT) THEN
        RAISE EXCEPTION 'La factura %-% tiene un número autorizado y no se puede eliminar; anúlela con su motivo',
              rtrim(e.CODIGO_SERIE), e.NUMERO_FACTURA USING ERRCODE = 'P0001';
    END IF;
END
$funcion$;
COMMENT ON FUNCTION fa_factura_exige_eliminable(FA_FACTURA_ENC) IS
    'Refuses the delete of an invoice that holds a number of its series'' authorised ranges';
REVOKE ALL ON FUNCTION fa_factura_exige_eliminable(FA_FACTURA_ENC) FROM PUBLIC, qev_usuarios, qev_administradores;

-- Named to fire before the guard's own delete trigger, so a posted or cancelled invoice is told the same.
CALL qev_registra_conserva_numero('FA_FACTURA_ENC', 'fa_factura',
    'Before an invoice is deleted: refused when it holds a number of its series'' authorised ranges');
