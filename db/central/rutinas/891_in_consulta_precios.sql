-- Prices of one product for the product inquiry, as two result sets read in one batch: the value
-- columns (one per currency the branch's list in force prices, the base currency first) and the
-- prices by unit and level, each as fa_precios gives it for one unit of that unit, with the level
-- taken as given (no quantity: the level is never chosen by quantity). A price fa_precios refuses
-- is left out. A Null product, or a branch without a list in force, gives no rows.

-- The currencies of the branch's list in force, each with its column caption.
CREATE OR REPLACE FUNCTION in_consulta_precios_monedas(codigo_empresa bpchar, codigo_sucursal bpchar)
    RETURNS TABLE (codigo_moneda char(5), columna varchar(80), orden bigint)
    LANGUAGE sql STABLE
    SET search_path = public, pg_temp
AS $funcion$
    SELECT m.CODIGO_MONEDA,
           (rtrim(m.CODIGO_MONEDA) || ': ' || coalesce(nullif(m.DESCRIPCION_CORTA_MONEDA, ''), m.DESCRIPCION_MONEDA))::varchar(80),
           row_number() OVER (ORDER BY m.CODIGO_MONEDA IS DISTINCT FROM g.MONEDA_BASE, m.CODIGO_MONEDA)
      FROM (SELECT e.CODIGO_LISTA
              FROM GN_LISTA_PRECIO_ENC e
              JOIN GN_LISTA_PRECIO_SUCURSAL s ON s.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND s.CODIGO_LISTA = e.CODIGO_LISTA
             WHERE e.CODIGO_EMPRESA = in_consulta_precios_monedas.codigo_empresa
               AND s.CODIGO_SUCURSAL = in_consulta_precios_monedas.codigo_sucursal
               AND e.ESTADO_LISTA = 'A' AND e.FECHA_INI <= localtimestamp + interval '1 day'
             ORDER BY e.FECHA_INI DESC, e.CODIGO_LISTA
             LIMIT 1) l
      JOIN GN_MONEDA m ON m.CODIGO_EMPRESA = in_consulta_precios_monedas.codigo_empresa
       AND EXISTS (SELECT FROM GN_LISTA_PRECIO_DET d
                    WHERE d.CODIGO_EMPRESA = m.CODIGO_EMPRESA AND d.CODIGO_LISTA = l.CODIGO_LISTA
                      AND d.CODIGO_MONEDA = m.CODIGO_MONEDA)
      LEFT JOIN GN_PARAMETRO g ON g.CODIGO_EMPRESA = m.CODIGO_EMPRESA
$funcion$;
ALTER FUNCTION in_consulta_precios_monedas(bpchar, bpchar) OWNER TO qev_owner;
REVOKE ALL ON FUNCTION in_consulta_precios_monedas(bpchar, bpchar) FROM PUBLIC, qev_usuarios, qev_administradores;
COMMENT ON FUNCTION in_consulta_precios_monedas(bpchar, bpchar) IS
    'Currencies the branch''s price list in force prices, with their column captions, the base currency first';

CREATE OR REPLACE FUNCTION in_consulta_precios_columnas(codigo_empresa bpchar, codigo_sucursal bpchar,
                                                        codigo_producto bpchar, codigo_bodega bpchar)
    RETURNS TABLE (columna varchar(80))
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
BEGIN
    PERFORM qev_exige_empresa(in_consulta_precios_columnas.codigo_empresa);
    IF in_consulta_precios_columnas.codigo_producto IS NULL THEN
        RETURN;
    END IF;
    RETURN QUERY
        SELECT c.columna
          FROM in_consulta_precios_monedas(in_consulta_precios_columnas.codigo_empresa,
                                           in_consulta_precios_columnas.codigo_sucursal) c
         ORDER BY c.orden;
END
$funcion$;
ALTER FUNCTION in_consulta_precios_columnas(bpchar, bpchar, bpchar, bpchar) OWNER TO qev_owner;
REVOKE ALL ON FUNCTION in_consulta_precios_columnas(bpchar, bpchar, bpchar, bpchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION in_consulta_precios_columnas(bpchar, bpchar, bpchar, bpchar) TO qev_usuarios, qev_administradores;
COMMENT ON FUNCTION in_consulta_precios_columnas(bpchar, bpchar, bpchar, bpchar) IS
    'Value columns of the product inquiry''s prices: one per currency of the branch''s list in force';

CREATE OR REPLACE FUNCTION in_consulta_precios(codigo_empresa bpchar, codigo_sucursal bpchar,
                                               codigo_producto bpchar, codigo_bodega bpchar)
    RETURNS TABLE (unidad char(5), nivel char(5), columna varchar(80), precio numeric(19,4))
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa  constant char(5) := in_consulta_precios.codigo_empresa;
    producto constant char(30) := in_consulta_precios.codigo_producto;
    unidades char(5)[];
    costo    numeric;
BEGIN
    PERFORM qev_exige_empresa(empresa);
    IF producto IS NULL THEN
        RETURN;
    END IF;
    SELECT array_agg(u.CODIGO_UM ORDER BY u.FACTOR_CONVERSION, u.CODIGO_UM) INTO unidades
      FROM IN_PRODUCTO_UM u
     WHERE u.CODIGO_EMPRESA = empresa AND u.CODIGO_PRODUCTO = producto AND u.ESTADO_UM = 'A';
    IF unidades IS NULL THEN
        RETURN;
    END IF;
    -- A product costed by warehouse is priced by a margin list from its cost in the given one.
    SELECT CASE WHEN p.TIPO_COSTO = 'B' AND in_consulta_precios.codigo_bodega IS NOT NULL THEN
                    coalesce((SELECT b.COSTO_BP FROM IN_BODEGA_PRODUCTO b
                               WHERE b.CODIGO_EMPRESA = empresa AND b.CODIGO_BODEGA = in_consulta_precios.codigo_bodega
                                 AND b.CODIGO_PRODUCTO = producto), 0) END
      INTO costo
      FROM IN_PRODUCTO p
     WHERE p.CODIGO_EMPRESA = empresa AND p.CODIGO_PRODUCTO = producto;

    RETURN QUERY
        SELECT unidades[f.i], v.CODIGO_NIVEL_PRECIO, c.columna, f.precio::numeric(19,4)
          FROM in_consulta_precios_monedas(empresa, in_consulta_precios.codigo_sucursal) c
         CROSS JOIN (SELECT n.CODIGO_NIVEL_PRECIO,
                            row_number() OVER (ORDER BY n.JERARQUIA_NIVEL, n.CODIGO_NIVEL_PRECIO) AS orden
                       FROM GN_NIVEL_PRECIO n
                      WHERE n.CODIGO_EMPRESA = empresa AND n.ESTADO_NIVEL_PRECIO = 'A') v
         CROSS JOIN LATERAL fa_precios(empresa, in_consulta_precios.codigo_sucursal, c.codigo_moneda, v.CODIGO_NIVEL_PRECIO,
                                       array_fill(producto::bpchar, ARRAY[cardinality(unidades)]), unidades::bpchar[],
                                       array_fill(NULL::numeric, ARRAY[cardinality(unidades)]),
                                       array_fill(costo, ARRAY[cardinality(unidades)])) f
         WHERE f.error IS NULL AND f.precio IS NOT NULL
         ORDER BY f.i, v.orden, c.orden;
END
$funcion$;
ALTER FUNCTION in_consulta_precios(bpchar, bpchar, bpchar, bpchar) OWNER TO qev_owner;
REVOKE ALL ON FUNCTION in_consulta_precios(bpchar, bpchar, bpchar, bpchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION in_consulta_precios(bpchar, bpchar, bpchar, bpchar) TO qev_usuarios, qev_administradores;
COMMENT ON FUNCTION in_consulta_precios(bpchar, bpchar, bpchar, bpchar) IS
    'Prices of a product for the inquiry: by active unit and level (hierarchy order) and currency column, a refused price left out';
