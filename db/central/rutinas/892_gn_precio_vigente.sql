-- The prices in force of every branch, as the till gets them at the start of day: the branch's
-- list in force (the one fa_precios takes: active, assigned to the branch, the latest FECHA_INI up
-- to a day ahead, then the first code), each of its rows priced; a margin list's row priced from
-- the product's cost by gn_precio_margen, the formula fa_precios applies. A margin row without a
-- cost or rate gives no price (Null).

-- A margin row's price: the cost (base currency, stock unit) times the row unit's factor, plus the
-- margin, converted to the row's currency, rounded to the product type's price decimals.
CREATE OR REPLACE FUNCTION gn_precio_margen(costo numeric, factor numeric, margen numeric, tasa_base numeric,
                                            tasa numeric, decimales integer) RETURNS numeric
    LANGUAGE sql IMMUTABLE
AS $funcion$
    SELECT CASE WHEN costo > 0 AND factor IS NOT NULL AND tasa > 0
                THEN round(costo * factor * (1 + margen / 100) * coalesce(tasa_base, 1) / tasa, decimales) END
$funcion$;
COMMENT ON FUNCTION gn_precio_margen(numeric, numeric, numeric, numeric, numeric, integer) IS
    'Price of a margin list row from the cost, the unit factor, the margin and the currency rates';

CREATE OR REPLACE VIEW GN_PRECIO_VIGENTE_V AS
SELECT s.CODIGO_EMPRESA, s.CODIGO_SUCURSAL, l.CODIGO_LISTA, l.IVA_EN_PRECIO, l.VALOR_O_MARGEN, d.CODIGO_MONEDA,
       d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CODIGO_NIVEL_PRECIO,
       CASE WHEN l.VALOR_O_MARGEN = 'M'
            THEN gn_precio_margen(CASE WHEN p.TIPO_COSTO = 'S' THEN p.COSTO_ACTIVO ELSE p.COSTO_PROMEDIO END,
                                  u.FACTOR_CONVERSION, d.MARGEN_GANANCIA, mb.TASA_EQUIVALENTE_A_BASE,
                                  m.TASA_EQUIVALENTE_A_BASE, least(coalesce(t.DECIMAL_EN_PRECIO, 5), 4))
            ELSE d.PRECIO_VENTA END AS PRECIO_VENTA
  FROM GN_SUCURSAL s
 CROSS JOIN LATERAL (SELECT e.CODIGO_LISTA, e.IVA_EN_PRECIO, e.VALOR_O_MARGEN
                       FROM GN_LISTA_PRECIO_ENC e
                       JOIN GN_LISTA_PRECIO_SUCURSAL ls ON ls.CODIGO_EMPRESA = e.CODIGO_EMPRESA
                                                       AND ls.CODIGO_LISTA = e.CODIGO_LISTA
                      WHERE e.CODIGO_EMPRESA = s.CODIGO_EMPRESA AND ls.CODIGO_SUCURSAL = s.CODIGO_SUCURSAL
                        AND e.ESTADO_LISTA = 'A' AND e.FECHA_INI <= localtimestamp + interval '1 day'
                      ORDER BY e.FECHA_INI DESC, e.CODIGO_LISTA
                      LIMIT 1) l
  JOIN GN_LISTA_PRECIO_DET d ON d.CODIGO_EMPRESA = s.CODIGO_EMPRESA AND d.CODIGO_LISTA = l.CODIGO_LISTA
  JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
  LEFT JOIN IN_TIPO_PRODUCTO t ON t.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND t.CODIGO_TIPO_PROD = p.CODIGO_TIPO_PROD
  LEFT JOIN IN_PRODUCTO_UM u ON u.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
                            AND u.CODIGO_UM = d.CODIGO_UM
  LEFT JOIN GN_PARAMETRO g ON g.CODIGO_EMPRESA = s.CODIGO_EMPRESA
  LEFT JOIN GN_MONEDA m ON m.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND m.CODIGO_MONEDA = d.CODIGO_MONEDA
  LEFT JOIN GN_MONEDA mb ON mb.CODIGO_EMPRESA = s.CODIGO_EMPRESA AND mb.CODIGO_MONEDA = g.MONEDA_BASE;
COMMENT ON VIEW GN_PRECIO_VIGENTE_V IS
    'Precios vigentes de cada sucursal: la lista vigente, sus márgenes ya convertidos en precio desde el costo.';
-- It reads costs: the synchroniser's administrators only.
REVOKE ALL ON GN_PRECIO_VIGENTE_V FROM PUBLIC, qev_usuarios;
GRANT SELECT ON GN_PRECIO_VIGENTE_V TO qev_administradores;
