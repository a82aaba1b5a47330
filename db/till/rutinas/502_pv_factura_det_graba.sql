-- The sale form's line save: the line saved as abc_pv_factura_det saves it, then the line as it was
-- stored, in the columns of the form's lines grid (with the product's quantity and price decimals),
-- and the header's six totals over its lines as they stand now (the header is locked by the line
-- save, so they are what the commit writes), so the form shows them without reading the order again.
--
--   SELECT * FROM pv_factura_det_graba(codigo_empresa, codigo_sucursal, secuencia_ingreso,
--            codigo_producto, codigo_um, cantidad_um, corr_ingreso, descuento_producto)
--        the refusals are abc_pv_factura_det's.
-- As the owner, like that save: the line comes back from its write (pv_factura_det_escribe), not
-- read again, with the product's description and decimals as its pricing read them, and the totals
-- are the other lines' sums, which the writer read under the header's lock, plus the line's own. It reads by key (enable_seqscan off), as the line save does: its plans
-- are kept for the connection, and one made while the lines' table was small would read it whole
-- as it grows.

CREATE OR REPLACE FUNCTION pv_factura_det_graba(
        codigo_empresa     bpchar,
        codigo_sucursal    bpchar,
        secuencia_ingreso  integer,
        codigo_producto    bpchar,
        codigo_um          bpchar,
        cantidad_um        numeric,
        corr_ingreso       integer DEFAULT NULL,
        descuento_producto numeric DEFAULT NULL)
    RETURNS TABLE (cantidad_um_ numeric, codigo_um_ text, codigo_producto_ text, descripcion_producto varchar,
                   precio_um_iva numeric, valor_total numeric, pendiente_st numeric, precio_um numeric,
                   descuento_producto_ numeric, precio_um_neto numeric, valor_bruto numeric, valor_descuento_p numeric,
                   valor_descuento_c numeric, valor_neto numeric, valor_iva numeric, cantidad_st numeric,
                   reserva_st numeric, corr_ingreso_ integer, decimales_cantidad integer, decimales_precio integer,
                   monto_bruto numeric, monto_descuento_p numeric, monto_descuento_c numeric, monto_neto numeric,
                   monto_iva numeric, monto_total numeric)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp SET enable_seqscan = off
AS $funcion$
#variable_conflict use_column
DECLARE
    w record;
    M PV_FACTURA_DET;
    O numeric[];
    D integer[];
BEGIN
    w := pv_factura_det_escribe(pv_factura_det_graba.codigo_empresa, pv_factura_det_graba.codigo_sucursal,
                                pv_factura_det_graba.secuencia_ingreso, pv_factura_det_graba.codigo_producto,
                                pv_factura_det_graba.codigo_um, pv_factura_det_graba.cantidad_um,
                                pv_factura_det_graba.descuento_producto);
    M := w.linea;
    O := w.otras;
    D := w.decimales;
    RETURN QUERY
    SELECT M.CANTIDAD_UM, rtrim(M.CODIGO_UM), rtrim(M.CODIGO_PRODUCTO), w.descripcion, M.PRECIO_UM_IVA,
           M.VALOR_TOTAL, M.CANTIDAD_ST - M.RESERVA_ST, M.PRECIO_UM, M.DESCUENTO_PRODUCTO, M.PRECIO_UM_NETO,
           M.VALOR_BRUTO, M.VALOR_DESCUENTO_P, M.VALOR_DESCUENTO_C, M.VALOR_NETO, M.VALOR_IVA, M.CANTIDAD_ST,
           M.RESERVA_ST, M.CORR_INGRESO, coalesce(D[1], 5), coalesce(D[2], 5), O[1] + coalesce(M.VALOR_BRUTO, 0),
           O[2] + coalesce(M.VALOR_DESCUENTO_P, 0), O[3] + coalesce(M.VALOR_DESCUENTO_C, 0),
           O[4] + coalesce(M.VALOR_NETO, 0), O[5] + coalesce(M.VALOR_IVA, 0), O[6] + coalesce(M.VALOR_TOTAL, 0);
END
$funcion$;
COMMENT ON FUNCTION pv_factura_det_graba(bpchar, bpchar, integer, bpchar, bpchar, numeric, integer, numeric) IS
    'Till sale line save (abc_pv_factura_det) that hands back the line as stored, in the sale form''s grid columns';
