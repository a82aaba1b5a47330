-- What the legal invoice prints (reports/Factura_*.rpt), from the till's own tables: the columns of
-- the central database's view of the same name, so the same report files print the till's
-- invoices. Company data come from the till's parameter row; the customer's from the sale.
-- COPIA marks every print after the first: CORR_IMPRESION counts the prints that went out, and the
-- form counts one when it reaches a printer or a file, after the report was read.
-- The names looked up by key are subqueries and the authorised range one lateral row, which the
-- planner weighs much faster than a join of every table; the invoice's own names (the currency's,
-- the salesman's) are joined to its one header row, read once for the invoice rather than once for
-- each of its lines. The sale's lines come from its read by key
-- (pv_factura_lee_lineas): the report's statement may keep its plan for the connection, and a join
-- planned while the day's lines were few would read every one of them at each print.

CREATE OR REPLACE VIEW FACTURA_IMPRESION WITH (security_invoker = true) AS
SELECT f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.CODIGO_SERIE, f.NUMERO_FACTURA,
       pa.NOMBRE_EMPRESA, pa.NIT_EMPRESA, pa.DIRECCION_SUCURSAL AS DIRECCION_EMPRESA, pa.TELEFONO_SUCURSAL AS TELEFONO_EMPRESA,
       pa.NOMBRE_SUCURSAL, pa.DIRECCION_SUCURSAL,
       rtrim(f.CODIGO_SERIE) || '-' || f.NUMERO_FACTURA AS DOCUMENTO,
       c.NUMERO_AUTORIZACION AS AUTORIZACION,
       c.NUMERO_INI || ' al ' || c.NUMERO_FIN AS RANGO,
       f.FECHA_FACTURA, f.ESTADO_FACTURA, f.CORR_IMPRESION,
       CASE WHEN coalesce(f.CORR_IMPRESION, 0) > 0 THEN 'COPIA' ELSE '' END AS COPIA,
       f.CODIGO_CLIENTE,
       coalesce(nullif(btrim(f.NIT_CLIENTE), ''), 'C/F')::varchar(25) AS NIT_CLIENTE,
       f.NOMBRE_FACTURA,
       coalesce(nullif(btrim(f.DIRECCION_FACTURA), ''), 'Ciudad')::varchar(80) AS DIRECCION_FACTURA,
       rtrim(f.CODIGO_VENDEDOR) || ': ' || coalesce(ve.NOMBRE_VENDEDOR, '') AS VENDEDOR,
       rtrim(f.CODIGO_MONEDA) AS CODIGO_MONEDA, mo.DESCRIPCION_MONEDA, mo.SIMBOLO,
       'Contado'::varchar(80) AS CONDICION,
       d.CORR_INGRESO,
       trim_scale(d.CANTIDAD_UM) AS CANTIDAD_UM, rtrim(d.CODIGO_UM) AS CODIGO_UM,
       rtrim(d.CODIGO_PRODUCTO) AS CODIGO_PRODUCTO,
       (SELECT p.DESCRIPCION_PRODUCTO FROM PV_PRODUCTO p
         WHERE p.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO) AS DESCRIPCION_PRODUCTO,
       d.PRECIO_UM_IVA, d.VALOR_TOTAL,
       f.MONTO_BRUTO, f.MONTO_DESCUENTO_P + f.MONTO_DESCUENTO_C AS MONTO_DESCUENTO, f.MONTO_NETO, f.MONTO_IVA,
       f.MONTO_TOTAL
  FROM PV_FACTURA_ENC f
  JOIN PV_PARAMETRO pa ON pa.CODIGO_EMPRESA = f.CODIGO_EMPRESA
  LEFT JOIN PV_MONEDA mo ON mo.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND mo.CODIGO_MONEDA = f.CODIGO_MONEDA
  LEFT JOIN PV_VENDEDOR ve ON ve.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND ve.CODIGO_VENDEDOR = f.CODIGO_VENDEDOR
  LEFT JOIN LATERAL (SELECT c.NUMERO_AUTORIZACION, c.NUMERO_INI, c.NUMERO_FIN FROM PV_SERIE_CORRELATIVO c
                      WHERE c.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND c.CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
                        AND c.CODIGO_SERIE = f.CODIGO_SERIE AND f.NUMERO_FACTURA BETWEEN c.NUMERO_INI AND c.NUMERO_FIN
                      ORDER BY c.SECUENCIA LIMIT 1) c ON true
  CROSS JOIN LATERAL pv_factura_lee_lineas(f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.SECUENCIA_INGRESO) d
 WHERE f.NUMERO_FACTURA IS NOT NULL;
COMMENT ON VIEW FACTURA_IMPRESION IS
    'Factura legal a imprimir desde la caja: una fila por línea, con las columnas de la vista central del mismo nombre.';

REVOKE ALL ON FACTURA_IMPRESION FROM PUBLIC;
GRANT SELECT ON FACTURA_IMPRESION TO qev_pv_usuarios, qev_administradores;
