-- The till's product lookup in one call: what the cashier typed or scanned, by the code the till
-- uses (PV_PARAMETRO.CODIGO_UTILIZA: 'S' the product code, 'B' the barcode, anything else or no row
-- the supplier's code; several products: the last in code order), with the product's description,
-- quantity decimals, its unit when it has exactly one, and its associated products (one row each,
-- in the associated product's order; a product without any gives one row with them Null).
--
--   SELECT * FROM pv_busca_producto(codigo_empresa, codigo)   no row: no such product

-- One query, which the planner puts in place of the call in the caller's statement: the till's
-- parameter is read once, in it, and no routine runs per scan.
CREATE OR REPLACE FUNCTION pv_busca_producto(codigo_empresa bpchar, codigo varchar)
    RETURNS TABLE (codigo_producto text, descripcion_producto varchar, decimales_cantidad integer, codigo_um text,
                   producto_asociado text, um_asociada text, cantidad_asociada numeric)
    LANGUAGE sql STABLE
AS $funcion$
SELECT rtrim(p.CODIGO_PRODUCTO), p.DESCRIPCION_PRODUCTO, p.DECIMALES_CANTIDAD::integer,
       (SELECT CASE WHEN count(*) = 1 THEN min(rtrim(u.CODIGO_UM)) END
          FROM (SELECT x.CODIGO_UM FROM PV_PRODUCTO_UM x
                 WHERE x.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND x.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO LIMIT 2) u),
       rtrim(s.PRODUCTO_ASOCIADO), rtrim(s.CODIGO_UM), s.CANTIDAD_ASOCIADA
  FROM PV_PRODUCTO p
  LEFT JOIN PV_PRODUCTO_ASOCIADO s ON s.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND s.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO
 WHERE p.CODIGO_EMPRESA = pv_busca_producto.codigo_empresa
   AND p.CODIGO_PRODUCTO = (
       SELECT CASE rtrim(a.CODIGO_UTILIZA)
              WHEN 'S' THEN (SELECT b.CODIGO_PRODUCTO FROM PV_PRODUCTO b
                              WHERE b.CODIGO_EMPRESA = pv_busca_producto.codigo_empresa
                                AND b.CODIGO_PRODUCTO = pv_busca_producto.codigo)
              WHEN 'B' THEN (SELECT b.CODIGO_PRODUCTO FROM PV_PRODUCTO b
                              WHERE b.CODIGO_EMPRESA = pv_busca_producto.codigo_empresa
                                AND b.CODIGO_BARRAS = pv_busca_producto.codigo
                              ORDER BY b.CODIGO_PRODUCTO DESC LIMIT 1)
              ELSE (SELECT b.CODIGO_PRODUCTO FROM PV_PRODUCTO b
                     WHERE b.CODIGO_EMPRESA = pv_busca_producto.codigo_empresa
                       AND b.COD_PRODUCTO_PROVEEDOR = pv_busca_producto.codigo
                     ORDER BY b.CODIGO_PRODUCTO DESC LIMIT 1) END
         FROM (SELECT) uno
         LEFT JOIN PV_PARAMETRO a ON a.CODIGO_EMPRESA = pv_busca_producto.codigo_empresa)
 ORDER BY s.PRODUCTO_ASOCIADO
$funcion$;
COMMENT ON FUNCTION pv_busca_producto(bpchar, varchar) IS
    'The till''s product for a typed or scanned code, with its description, quantity decimals, only unit and associated products';
