-- The off-line exchange: the products an export writes into a file, the checks of a file's readings
-- against a document and the import of those readings into the document's lines.

-- The active products of a company with every identifier the counting staff may scan (product
-- code, barcode, supplier codes, sub-code barcodes), into this connection's rows of
-- TM_IN_TOMA_FISICA (its earlier rows deleted first). An identifier two products share stays with
-- the first in that order, then by product code. Suggested unit: the product's unit for counts
-- ('INVT'), else its only unit, else the company's stock unit; decimals those of its type.
CREATE OR REPLACE PROCEDURE in_fisico_exporta(codigo_empresa char)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := in_fisico_exporta.codigo_empresa;
BEGIN
    PERFORM qev_exige_empresa(empresa);
    DELETE FROM TM_IN_TOMA_FISICA t WHERE t.PROCESO_ID = pg_backend_pid();
    INSERT INTO TM_IN_TOMA_FISICA (PROCESO_ID, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO,
                                   CODIGO_IDENTIFICADOR, UNIDAD_SUGERIDA, DECIMALES)
    WITH activos AS (
        SELECT p.CODIGO_PRODUCTO, p.DESCRIPCION_PRODUCTO, p.CODIGO_BARRAS, p.COD_PRODUCTO_PROVEEDOR, p.CODIGO_TIPO_PROD
          FROM IN_PRODUCTO p
         WHERE p.CODIGO_EMPRESA = empresa AND p.ESTADO_PRODUCTO = 'A'
    ), identificadores AS (
        SELECT a.CODIGO_PRODUCTO, rtrim(a.CODIGO_PRODUCTO) AS identificador, 1 AS orden FROM activos a
        UNION ALL
        SELECT a.CODIGO_PRODUCTO, btrim(a.CODIGO_BARRAS), 2 FROM activos a
        UNION ALL
        SELECT a.CODIGO_PRODUCTO, btrim(a.COD_PRODUCTO_PROVEEDOR), 3 FROM activos a
        UNION ALL
        SELECT a.CODIGO_PRODUCTO, btrim(v.COD_PRODUCTO_PROVEEDOR), 3
          FROM activos a
          JOIN IN_PRODUCTO_PROVEEDOR v ON v.CODIGO_EMPRESA = empresa AND v.CODIGO_PRODUCTO = a.CODIGO_PRODUCTO
        UNION ALL
        SELECT a.CODIGO_PRODUCTO, btrim(s.SUBCODIGO_BARRAS), 4
          FROM activos a
          JOIN IN_PRODUCTO_SUBCODIGO s ON s.CODIGO_EMPRESA = empresa AND s.CODIGO_PRODUCTO = a.CODIGO_PRODUCTO
    ), unicos AS (
        SELECT DISTINCT ON (i.identificador) i.CODIGO_PRODUCTO, i.identificador
          FROM identificadores i
         WHERE coalesce(i.identificador, '') <> ''
         ORDER BY i.identificador, i.orden, i.CODIGO_PRODUCTO
    )
    SELECT pg_backend_pid(), a.CODIGO_PRODUCTO, a.DESCRIPCION_PRODUCTO, u.identificador,
           coalesce(f.CODIGO_UM,
                    (SELECT min(m.CODIGO_UM) FROM IN_PRODUCTO_UM m
                      WHERE m.CODIGO_EMPRESA = empresa AND m.CODIGO_PRODUCTO = a.CODIGO_PRODUCTO
                     HAVING count(*) = 1),
                    r.UNIDAD_MEDIDA_ST),
           t.DECIMAL_EN_CANTIDAD
      FROM unicos u
      JOIN activos a ON a.CODIGO_PRODUCTO = u.CODIGO_PRODUCTO
      LEFT JOIN IN_PRODUCTO_UM_FUNCION f
             ON f.CODIGO_EMPRESA = empresa AND f.CODIGO_PRODUCTO = a.CODIGO_PRODUCTO AND f.USO_UM = 'INVT'
      LEFT JOIN IN_TIPO_PRODUCTO t ON t.CODIGO_EMPRESA = empresa AND t.CODIGO_TIPO_PROD = a.CODIGO_TIPO_PROD
      LEFT JOIN IN_PARAMETRO r ON r.CODIGO_EMPRESA = empresa;
END
$procedimiento$;
COMMENT ON PROCEDURE in_fisico_exporta(char) IS
    'Fills this connection''s TM_IN_TOMA_FISICA with the company''s active products and their identifiers';

-- How messages name a document: "toma física 15", "ingreso 02/CO/7", "movimiento B1/EN/3",
-- "traslado B1/12".
CREATE OR REPLACE FUNCTION in_intercambio_documento(tipo_documento char, clave_1 text, clave_2 text, clave_3 text)
    RETURNS text LANGUAGE sql IMMUTABLE SET search_path = public, pg_temp
AS $funcion$
    SELECT CASE tipo_documento
               WHEN 'TM' THEN 'toma física ' || btrim(clave_1)
               WHEN 'IC' THEN 'ingreso ' || concat_ws('/', btrim(clave_1), btrim(clave_2), btrim(clave_3))
               WHEN 'MI' THEN 'movimiento ' || concat_ws('/', btrim(clave_1), btrim(clave_2), btrim(clave_3))
               WHEN 'TB' THEN 'traslado ' || concat_ws('/', btrim(clave_1), btrim(clave_2))
           END
$funcion$;
COMMENT ON FUNCTION in_intercambio_documento(char, text, text, text) IS 'A document as the exchange''s messages name it';

-- The warehouses whose readings a document takes: a count its warehouses, an income those of its
-- branch, a movement or transfer its own warehouse.
CREATE OR REPLACE FUNCTION in_intercambio_bodegas(codigo_empresa char, tipo_documento char, clave_1 text, clave_2 text)
    RETURNS SETOF text LANGUAGE plpgsql STABLE SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
BEGIN
    IF in_intercambio_bodegas.tipo_documento = 'IC' THEN
        RETURN QUERY SELECT rtrim(b.CODIGO_BODEGA) FROM IN_BODEGA_SUCURSAL b
                      WHERE b.CODIGO_EMPRESA = in_intercambio_bodegas.codigo_empresa
                        AND b.CODIGO_SUCURSAL = in_intercambio_bodegas.clave_1;
    ELSIF in_intercambio_bodegas.tipo_documento IN ('MI', 'TB') THEN
        RETURN NEXT btrim(in_intercambio_bodegas.clave_1);
    ELSIF in_intercambio_bodegas.tipo_documento = 'TM' THEN
        RETURN QUERY SELECT rtrim(b.CODIGO_BODEGA) FROM IN_TOMA_FISICA_BODEGA b
                      WHERE b.CODIGO_EMPRESA = in_intercambio_bodegas.codigo_empresa
                        AND b.NUMERO_TOMA = btrim(in_intercambio_bodegas.clave_1)::integer;
    END IF;
END
$funcion$;
COMMENT ON FUNCTION in_intercambio_bodegas(char, char, text, text) IS 'The warehouses whose readings a document takes';

-- The first reading of `lecturas` (a JSON array of {"b", "u", "p", "m", "c"}: warehouse, location,
-- product, unit, quantity as text) that the document cannot take, as "Lectura b/u/p/m: reason";
-- Null when every one may be imported. `nuevos` ([{"p", "m"}]) are the products the file created
-- off-line and each of their units: a reading of one of them is taken when its unit is one of them.
CREATE OR REPLACE FUNCTION in_intercambio_revisa(codigo_empresa char, tipo_documento char, clave_1 text, clave_2 text,
                                                 clave_3 text, lecturas jsonb, nuevos jsonb DEFAULT '[]')
    RETURNS text LANGUAGE plpgsql STABLE SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := in_intercambio_revisa.codigo_empresa;
    l record;
    motivo text;
BEGIN
    PERFORM qev_exige_empresa(empresa);
    FOR l IN SELECT btrim(e.v->>'b') AS b, btrim(e.v->>'u') AS u, btrim(e.v->>'p') AS p, btrim(e.v->>'m') AS m,
                    btrim(e.v->>'c') AS c
               FROM jsonb_array_elements(in_intercambio_revisa.lecturas) WITH ORDINALITY AS e(v, n)
              ORDER BY e.n
    LOOP
        motivo := CASE
            WHEN l.c IS NULL OR l.c !~ '^[0-9]+(\.[0-9]{1,5})?$' THEN
                'la cantidad debe ser un número mayor o igual a cero con cinco decimales a lo sumo'
            WHEN NOT EXISTS (SELECT FROM in_intercambio_bodegas(empresa, in_intercambio_revisa.tipo_documento,
                                                                in_intercambio_revisa.clave_1, in_intercambio_revisa.clave_2) d
                              WHERE d = l.b) THEN
                'la bodega no es del documento'
            WHEN NOT EXISTS (SELECT FROM IN_UBICACION u WHERE u.CODIGO_EMPRESA = empresa AND u.CODIGO_BODEGA = l.b
                                AND u.CODIGO_UBICA = l.u) THEN
                'la ubicación no existe en la bodega'
            WHEN EXISTS (SELECT FROM IN_PRODUCTO p WHERE p.CODIGO_EMPRESA = empresa AND p.CODIGO_PRODUCTO = l.p) THEN
                CASE WHEN NOT EXISTS (SELECT FROM IN_PRODUCTO_UM m WHERE m.CODIGO_EMPRESA = empresa
                                         AND m.CODIGO_PRODUCTO = l.p AND m.CODIGO_UM = l.m) THEN
                         'la unidad no es del producto'
                END
            WHEN NOT EXISTS (SELECT FROM jsonb_to_recordset(in_intercambio_revisa.nuevos) AS n(p text, m text)
                              WHERE btrim(n.p) = l.p) THEN
                'el producto no existe'
            WHEN NOT EXISTS (SELECT FROM jsonb_to_recordset(in_intercambio_revisa.nuevos) AS n(p text, m text)
                              WHERE btrim(n.p) = l.p AND btrim(n.m) = l.m) THEN
                'la unidad no es del producto'
        END;
        IF motivo IS NOT NULL THEN
            RETURN format('Lectura %s/%s/%s/%s: %s', l.b, l.u, l.p, l.m, motivo);
        END IF;
    END LOOP;
    -- A count takes only the products of its family and product ranges (as its completion reads
    -- them); products not yet in the master are left to their registration.
    IF in_intercambio_revisa.tipo_documento = 'TM' THEN
        SELECT string_agg('    --> ' || x.p, E'\r' ORDER BY x.p) INTO motivo
          FROM (SELECT DISTINCT btrim(e.v->>'p') AS p FROM jsonb_array_elements(in_intercambio_revisa.lecturas) e(v)) x
          JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = empresa AND p.CODIGO_PRODUCTO = x.p
          JOIN IN_TOMA_FISICA_ENC t ON t.CODIGO_EMPRESA = empresa AND t.NUMERO_TOMA = btrim(in_intercambio_revisa.clave_1)::integer
         WHERE NOT ((t.CODIGO_FAMILIA_I IS NULL OR p.CODIGO_FAMILIA >= t.CODIGO_FAMILIA_I)
                    AND (t.CODIGO_FAMILIA_F IS NULL OR p.CODIGO_FAMILIA <= t.CODIGO_FAMILIA_F)
                    AND (coalesce(t.CODIGO_PRODUCTO_I, '') = '' OR p.CODIGO_PRODUCTO >= t.CODIGO_PRODUCTO_I::char(30))
                    AND (coalesce(t.CODIGO_PRODUCTO_F, '') = '' OR p.CODIGO_PRODUCTO <= t.CODIGO_PRODUCTO_F::char(30)));
        IF motivo IS NOT NULL THEN
            RETURN 'Se detectó que algunos de los productos a importar tienen conflicto con las condiciones de la toma '
                   'física, cambie las condiciones de la toma o elimine del archivo a importar los siguientes productos: '
                   || E'\r' || motivo;
        END IF;
    END IF;
    RETURN NULL;
END
$funcion$;
COMMENT ON FUNCTION in_intercambio_revisa(char, char, text, text, text, jsonb, jsonb) IS
    'The first reading of an exchange file a document cannot take, or Null';

-- When the file `id_archivo` was imported into the document already: the message that refuses to
-- add it again; Null otherwise.
CREATE OR REPLACE FUNCTION in_intercambio_importado(codigo_empresa char, tipo_documento char, clave_1 text, clave_2 text,
                                                    clave_3 text, id_archivo text)
    RETURNS text LANGUAGE sql STABLE SET search_path = public, pg_temp
AS $funcion$
    SELECT format('Las lecturas de este archivo ya se importaron en %s el %s por %s; para importarlas de nuevo '
                  'reemplace los detalles',
                  in_intercambio_documento(i.TIPO_DOCUMENTO, i.CLAVE_1, i.CLAVE_2, i.CLAVE_3),
                  to_char(i.FECHA_IMPORTACION, 'DD/MM/YYYY HH24:MI'), i.USUARIO_IMPORTACION)
      FROM IN_INTERCAMBIO_IMPORTACION i
     WHERE i.CODIGO_EMPRESA = $1 AND i.TIPO_DOCUMENTO = $2 AND i.CLAVE_1 = coalesce(btrim($3), '')
       AND i.CLAVE_2 = coalesce(btrim($4), '') AND i.CLAVE_3 = coalesce(btrim($5), '') AND i.ID_ARCHIVO = $6
$funcion$;
COMMENT ON FUNCTION in_intercambio_importado(char, char, text, text, text, text) IS
    'The refusal of a file already imported into the document, or Null';

-- Whether the document has lines (the import asks then whether to replace or add).
CREATE OR REPLACE FUNCTION in_intercambio_tiene_lineas(codigo_empresa char, tipo_documento char, clave_1 text,
                                                       clave_2 text, clave_3 text)
    RETURNS boolean LANGUAGE plpgsql STABLE SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := in_intercambio_tiene_lineas.codigo_empresa;
    c1 constant text := btrim(in_intercambio_tiene_lineas.clave_1);
    c2 constant text := btrim(in_intercambio_tiene_lineas.clave_2);
    c3 constant text := btrim(in_intercambio_tiene_lineas.clave_3);
    hay boolean := false;
BEGIN
    CASE in_intercambio_tiene_lineas.tipo_documento
    WHEN 'IC' THEN
        hay := EXISTS (SELECT FROM IN_INGRESO_DET d WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = c1
                          AND d.CODIGO_TIPO_INGRESO = c2 AND d.NUMERO_INGRESO = c3::integer);
    WHEN 'MI' THEN
        hay := EXISTS (SELECT FROM IN_MOVIMIENTO_DET d WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_BODEGA = c1
                          AND d.CODIGO_TIPO_MOVIMIENTO = c2 AND d.NUMERO_MOVIMIENTO = c3::integer);
    WHEN 'TB' THEN
        hay := EXISTS (SELECT FROM IN_TRASLADO_BODEGA_DET d WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_BODEGA = c1
                          AND d.NUMERO_TRASLADO = c2::integer);
    WHEN 'TM' THEN
        hay := EXISTS (SELECT FROM IN_TOMA_FISICA_DET d WHERE d.CODIGO_EMPRESA = empresa AND d.NUMERO_TOMA = c1::integer);
    ELSE
        hay := false;
    END CASE;
    RETURN hay;
END
$funcion$;
COMMENT ON FUNCTION in_intercambio_tiene_lineas(char, char, text, text, text) IS 'Whether a document has lines';

-- Imports the readings of an exchange file into a pending count, income, movement or transfer, in the
-- caller's transaction: the document locked and still pending, every reading checked, the lines
-- deleted first when `reemplaza` is 1 (otherwise a file already imported is refused), one write
-- per warehouse, location, product and unit with the quantity read added to the line's, and the
-- file recorded. An income's lines keep their cost and bonus; a transfer's line its destination
-- location, else the destination warehouse's only active location. A count is then completed
-- with the stock it did not count.
CREATE OR REPLACE PROCEDURE in_intercambio_importa(codigo_empresa char, tipo_documento char, clave_1 text, clave_2 text,
                                                   clave_3 text, reemplaza integer, id_archivo text, lecturas jsonb)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := in_intercambio_importa.codigo_empresa;
    tipo    constant char(2) := in_intercambio_importa.tipo_documento;
    c1      constant text := coalesce(btrim(in_intercambio_importa.clave_1), '');
    c2      constant text := coalesce(btrim(in_intercambio_importa.clave_2), '');
    c3      constant text := coalesce(btrim(in_intercambio_importa.clave_3), '');
    documento constant text := in_intercambio_documento(tipo, c1, c2, c3);
    estado  char(1);
    destino IN_TRASLADO_BODEGA_ENC.BODEGA_DESTINO%TYPE;
    unica   IN_UBICACION.CODIGO_UBICA%TYPE;
    motivo  text;
    l record;
    actual numeric;
    guardado IN_TRASLADO_BODEGA_DET.UBICA_DESTINO%TYPE;
BEGIN
    PERFORM qev_exige_empresa(empresa);
    PERFORM gn_exige_permiso('OPE');
    IF tipo NOT IN ('TM', 'IC', 'MI', 'TB') THEN
        RAISE EXCEPTION 'Tipo de documento no válido: %', coalesce(tipo, '') USING ERRCODE = 'P0001';
    END IF;
    IF coalesce(btrim(in_intercambio_importa.id_archivo), '') = '' THEN
        RAISE EXCEPTION 'El archivo no tiene identificación' USING ERRCODE = 'P0001';
    END IF;

    -- The header locked first, as the lines' guard takes it; a document authorised meanwhile waits
    -- for this transaction or has already left the pending state.
    IF tipo = 'TM' THEN
        estado := in_toma_fisica_bloquea(empresa, c1::integer, false, false);
    ELSIF tipo = 'IC' THEN
        SELECT e.ESTADO_INGRESO INTO estado FROM IN_INGRESO_ENC e
         WHERE e.CODIGO_EMPRESA = empresa AND e.CODIGO_SUCURSAL = c1 AND e.CODIGO_TIPO_INGRESO = c2
           AND e.NUMERO_INGRESO = c3::integer
           FOR NO KEY UPDATE;
    ELSIF tipo = 'MI' THEN
        SELECT e.ESTADO_MOVIMIENTO INTO estado FROM IN_MOVIMIENTO_ENC e
         WHERE e.CODIGO_EMPRESA = empresa AND e.CODIGO_BODEGA = c1 AND e.CODIGO_TIPO_MOVIMIENTO = c2
           AND e.NUMERO_MOVIMIENTO = c3::integer
           FOR NO KEY UPDATE;
    ELSE
        SELECT e.ESTADO_TRASLADO, e.BODEGA_DESTINO INTO estado, destino FROM IN_TRASLADO_BODEGA_ENC e
         WHERE e.CODIGO_EMPRESA = empresa AND e.CODIGO_BODEGA = c1 AND e.NUMERO_TRASLADO = c2::integer
           FOR NO KEY UPDATE;
    END IF;
    IF estado IS NULL THEN
        RAISE EXCEPTION 'No existe el documento %', documento USING ERRCODE = 'P0001';
    END IF;
    IF estado IS DISTINCT FROM 'P' THEN
        RAISE EXCEPTION 'Se detectó que el documento % ya no está pendiente, IMPOSIBLE IMPORTAR LA INFORMACION', documento
              USING ERRCODE = 'P0001';
    END IF;

    IF in_intercambio_importa.reemplaza IS DISTINCT FROM 1 THEN
        motivo := in_intercambio_importado(empresa, tipo, c1, c2, c3, in_intercambio_importa.id_archivo);
        IF motivo IS NOT NULL THEN
            RAISE EXCEPTION '%', motivo USING ERRCODE = 'P0001';
        END IF;
    END IF;
    motivo := in_intercambio_revisa(empresa, tipo, c1, c2, c3, in_intercambio_importa.lecturas);
    IF motivo IS NOT NULL THEN
        RAISE EXCEPTION '%', motivo USING ERRCODE = 'P0001';
    END IF;

    IF in_intercambio_importa.reemplaza = 1 THEN
        IF tipo = 'TM' THEN
            DELETE FROM IN_TOMA_FISICA_DET d WHERE d.CODIGO_EMPRESA = empresa AND d.NUMERO_TOMA = c1::integer;
        ELSIF tipo = 'IC' THEN
            DELETE FROM IN_INGRESO_DET d WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = c1
               AND d.CODIGO_TIPO_INGRESO = c2 AND d.NUMERO_INGRESO = c3::integer;
        ELSIF tipo = 'MI' THEN
            DELETE FROM IN_MOVIMIENTO_DET d WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_BODEGA = c1
               AND d.CODIGO_TIPO_MOVIMIENTO = c2 AND d.NUMERO_MOVIMIENTO = c3::integer;
        ELSE
            DELETE FROM IN_TRASLADO_BODEGA_DET d WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_BODEGA = c1
               AND d.NUMERO_TRASLADO = c2::integer;
        END IF;
    END IF;

    IF tipo = 'TB' THEN
        SELECT min(u.CODIGO_UBICA) INTO unica FROM IN_UBICACION u
         WHERE u.CODIGO_EMPRESA = empresa AND u.CODIGO_BODEGA = destino AND u.ESTADO_UBICA = 'A'
        HAVING count(*) = 1;
    END IF;

    -- One write per key, the readings of a key added up (codes compare without their padding). The
    -- codes go to the line procedures whole: a code longer than its column is refused there, never
    -- cut to another one.
    FOR l IN SELECT btrim(e.v->>'b') AS b, btrim(e.v->>'u') AS u, btrim(e.v->>'p') AS p, btrim(e.v->>'m') AS m,
                    sum(btrim(e.v->>'c')::numeric) AS c, min(e.n) AS n
               FROM jsonb_array_elements(in_intercambio_importa.lecturas) WITH ORDINALITY AS e(v, n)
              GROUP BY 1, 2, 3, 4
              ORDER BY 6
    LOOP
        IF tipo = 'TM' THEN
            SELECT d.CANTIDAD_FISCA_UM INTO actual FROM IN_TOMA_FISICA_DET d
             WHERE d.CODIGO_EMPRESA = empresa AND d.NUMERO_TOMA = c1::integer AND d.CODIGO_BODEGA = l.b
               AND d.CODIGO_UBICA = l.u AND d.CODIGO_PRODUCTO = l.p AND d.CODIGO_UM = l.m;
            CALL abc_in_toma_fisica_det(codigo_empresa => empresa, numero_toma => c1::integer, codigo_bodega => l.b::bpchar,
                                        codigo_ubica => l.u::bpchar, codigo_producto => l.p::bpchar,
                                        codigo_um => l.m::bpchar, cantidad_fisca_um => coalesce(actual, 0) + l.c);
        ELSIF tipo = 'IC' THEN
            SELECT d.CANTIDAD_PRODUCTO_UM INTO actual FROM IN_INGRESO_DET d
             WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = c1 AND d.CODIGO_TIPO_INGRESO = c2
               AND d.NUMERO_INGRESO = c3::integer AND d.CODIGO_BODEGA = l.b AND d.CODIGO_UBICA = l.u
               AND d.CODIGO_PRODUCTO = l.p AND d.CODIGO_UM = l.m;
            CALL abc_in_ingreso_det(codigo_empresa => empresa, codigo_sucursal => c1::bpchar,
                                    codigo_tipo_ingreso => c2::bpchar, numero_ingreso => c3::integer,
                                    codigo_bodega => l.b::bpchar, codigo_ubica => l.u::bpchar,
                                    codigo_producto => l.p::bpchar, codigo_um => l.m::bpchar,
                                    cantidad_producto_um => coalesce(actual, 0) + l.c,
                                    cantidad_bonificada_um => NULL, costo_unitario_compra => NULL);
        ELSIF tipo = 'MI' THEN
            SELECT d.ENTRADA_UM + d.SALIDA_UM INTO actual FROM IN_MOVIMIENTO_DET d
             WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_BODEGA = c1 AND d.CODIGO_TIPO_MOVIMIENTO = c2
               AND d.NUMERO_MOVIMIENTO = c3::integer AND d.CODIGO_UBICA = l.u AND d.CODIGO_PRODUCTO = l.p
               AND d.CODIGO_UM = l.m;
            CALL abc_in_movimiento_det(codigo_empresa => empresa, codigo_bodega => c1::bpchar,
                                       codigo_tipo_movimiento => c2::bpchar, numero_movimiento => c3::integer,
                                       codigo_ubica => l.u::bpchar, codigo_producto => l.p::bpchar,
                                       codigo_um => l.m::bpchar, cantidad => coalesce(actual, 0) + l.c);
        ELSE
            actual := NULL;
            guardado := NULL;
            SELECT d.CANTIDAD_TRASLADO_UM, d.UBICA_DESTINO INTO actual, guardado FROM IN_TRASLADO_BODEGA_DET d
             WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_BODEGA = c1 AND d.NUMERO_TRASLADO = c2::integer
               AND d.CODIGO_UBICA = l.u AND d.CODIGO_PRODUCTO = l.p AND d.CODIGO_UM = l.m;
            CALL abc_in_traslado_bodega_det(codigo_empresa => empresa, codigo_bodega => c1::bpchar,
                                            numero_traslado => c2::integer, codigo_ubica => l.u::bpchar,
                                            codigo_producto => l.p::bpchar, codigo_um => l.m::bpchar,
                                            cantidad_traslado_um => coalesce(actual, 0) + l.c,
                                            ubica_destino => CASE WHEN guardado IS NULL THEN unica END);
        END IF;
        actual := NULL;
    END LOOP;
    IF tipo = 'TM' THEN
        CALL in_comp_toma_fisica(empresa, c1::integer);
    END IF;

    INSERT INTO IN_INTERCAMBIO_IMPORTACION (CODIGO_EMPRESA, TIPO_DOCUMENTO, CLAVE_1, CLAVE_2, CLAVE_3, ID_ARCHIVO)
    VALUES (empresa, tipo, c1, c2, c3, btrim(in_intercambio_importa.id_archivo))
    ON CONFLICT (CODIGO_EMPRESA, TIPO_DOCUMENTO, CLAVE_1, CLAVE_2, CLAVE_3, ID_ARCHIVO)
    DO UPDATE SET FECHA_IMPORTACION = localtimestamp(0), USUARIO_IMPORTACION = session_user;
END
$procedimiento$;
COMMENT ON PROCEDURE in_intercambio_importa(char, char, text, text, text, integer, text, jsonb) IS
    'Imports the readings of an exchange file into a pending count, income, movement or transfer';
