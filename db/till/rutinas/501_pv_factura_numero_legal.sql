-- A till document that holds an invoice number of the series' authorised ranges keeps it for life:
-- it is cancelled, never deleted. The refusal comes at the header save's delete (whatever the
-- document's state; a line's delete says it is no longer pending) and, for every other delete
-- whoever sends it, from the trigger
-- below; a pending order (no number yet) is deleted as before.
CREATE OR REPLACE FUNCTION pv_factura_exige_eliminable(encabezado PV_FACTURA_ENC) RETURNS void
    LANGUAGE plpgsql IMMUTABLE SET search_path = public, pg_temp
AS $funcion$
BEGIN
    IF (pv_factura_exige_eliminable.encabezado).NUMERO_FACTURA IS NOT NULL THEN
        RAISE EXCEPTION 'La factura %-% tiene un número autorizado y no se puede eliminar; anúlela con su motivo',
              rtrim((pv_factura_exige_eliminable.encabezado).CODIGO_SERIE),
              (pv_factura_exige_eliminable.encabezado).NUMERO_FACTURA USING ERRCODE = 'P0001';
    END IF;
END
$funcion$;
COMMENT ON FUNCTION pv_factura_exige_eliminable(PV_FACTURA_ENC) IS
    'Refuses the delete of a till document that holds an invoice number';
REVOKE ALL ON FUNCTION pv_factura_exige_eliminable(PV_FACTURA_ENC) FROM PUBLIC, qev_pv_usuarios, qev_administradores;

-- Named to fire before the guard's own delete trigger, so the message says what to do.
CALL qev_registra_conserva_numero('PV_FACTURA_ENC', 'pv_factura',
    'Before a till document is deleted: refused when it holds an invoice number', 'OLD.NUMERO_FACTURA IS NOT NULL');
