-- Saves of a product and of its sub-codes, and the product's stock figures.

-- The product save. Mode 1 adds, 3 changes, 2 deletes the product with its units, their uses and
-- its picture (the product form deletes the other child rows first; a row left there refuses
-- the delete). The active cost is kept when none is passed (a user who may not see costs never
-- sends one back); PRODUCTO_COMPUESTO is 'N' for callers that do not pass it.
CREATE OR REPLACE PROCEDURE abc_in_producto(
    modo_abc                    integer,
    codigo_empresa              bpchar  DEFAULT NULL,
    codigo_producto             bpchar  DEFAULT NULL,
    descripcion_producto        varchar DEFAULT NULL,
    descripcion_corta_producto  varchar DEFAULT NULL,
    codigo_barras               varchar DEFAULT NULL,
    codigo_barras_subcodigo     bpchar  DEFAULT NULL,
    cod_producto_proveedor      varchar DEFAULT NULL,
    estado_producto             bpchar  DEFAULT NULL,
    codigo_tipo_subcodigo       bpchar  DEFAULT NULL,
    tipo_costo                  bpchar  DEFAULT NULL,
    costo_activo                numeric DEFAULT NULL,
    origen_producto             bpchar  DEFAULT NULL,
    sugerencia_compra           bpchar  DEFAULT NULL,
    tpo_tiempo_disponible       bpchar  DEFAULT NULL,
    min_tiempo_disponible       integer DEFAULT NULL,
    max_tiempo_disponible       integer DEFAULT NULL,
    exento_iva                  bpchar  DEFAULT NULL,
    descuento_producto          numeric DEFAULT NULL,
    codigo_tipo_prod            bpchar  DEFAULT NULL,
    codigo_familia              bpchar  DEFAULT NULL,
    codigo_subfamilia           bpchar  DEFAULT NULL,
    codigo_marca                bpchar  DEFAULT NULL,
    producto_compuesto          bpchar  DEFAULT 'N')
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM qev_exige_empresa(abc_in_producto.codigo_empresa);
    PERFORM gn_exige_permiso('ADM');
    -- A stored product's active cost and cost type are changed only with COS; a new product's
    -- active cost is part of adding it.
    IF abc_in_producto.modo_abc = 3 AND NOT gn_tiene_permiso('COS') AND EXISTS (
           SELECT FROM IN_PRODUCTO P
            WHERE P.CODIGO_EMPRESA = abc_in_producto.codigo_empresa AND P.CODIGO_PRODUCTO = abc_in_producto.codigo_producto
              AND (P.COSTO_ACTIVO IS DISTINCT FROM coalesce(abc_in_producto.costo_activo, P.COSTO_ACTIVO)
                   OR P.TIPO_COSTO IS DISTINCT FROM coalesce(abc_in_producto.tipo_costo, P.TIPO_COSTO))) THEN
        PERFORM gn_exige_permiso('COS');
    END IF;
    CASE abc_in_producto.modo_abc
    WHEN 1 THEN
        INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, DESCRIPCION_CORTA_PRODUCTO,
                                 CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR, ESTADO_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO,
                                 ORIGEN_PRODUCTO, SUGERENCIA_COMPRA, TPO_TIEMPO_DISPONIBLE, MIN_TIEMPO_DISPONIBLE,
                                 MAX_TIEMPO_DISPONIBLE, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO,
                                 CODIGO_BARRAS_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA,
                                 EXENTO_IVA, DESCUENTO_PRODUCTO, PRODUCTO_COMPUESTO)
        VALUES (abc_in_producto.codigo_empresa, abc_in_producto.codigo_producto,
                abc_in_producto.descripcion_producto, abc_in_producto.descripcion_corta_producto,
                abc_in_producto.codigo_barras, abc_in_producto.cod_producto_proveedor,
                coalesce(abc_in_producto.estado_producto, 'A'), coalesce(abc_in_producto.tipo_costo, 'P'),
                coalesce(abc_in_producto.costo_activo, 0), coalesce(abc_in_producto.origen_producto, 'N'),
                abc_in_producto.sugerencia_compra, abc_in_producto.tpo_tiempo_disponible,
                abc_in_producto.min_tiempo_disponible, abc_in_producto.max_tiempo_disponible,
                abc_in_producto.codigo_tipo_prod, abc_in_producto.codigo_tipo_subcodigo,
                coalesce(abc_in_producto.codigo_barras_subcodigo, 'N'), abc_in_producto.codigo_familia,
                abc_in_producto.codigo_subfamilia, abc_in_producto.codigo_marca,
                coalesce(abc_in_producto.exento_iva, 'N'), coalesce(abc_in_producto.descuento_producto, 0),
                coalesce(abc_in_producto.producto_compuesto, 'N'));
    WHEN 2 THEN
        PERFORM FROM IN_PRODUCTO P
          WHERE P.CODIGO_EMPRESA = abc_in_producto.codigo_empresa
            AND P.CODIGO_PRODUCTO = abc_in_producto.codigo_producto
            FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'No existe el registro que desea eliminar';
        END IF;
        DELETE FROM IN_PRODUCTO_UM_FUNCION F
         WHERE F.CODIGO_EMPRESA = abc_in_producto.codigo_empresa
           AND F.CODIGO_PRODUCTO = abc_in_producto.codigo_producto;
        DELETE FROM IN_PRODUCTO_UM U
         WHERE U.CODIGO_EMPRESA = abc_in_producto.codigo_empresa
           AND U.CODIGO_PRODUCTO = abc_in_producto.codigo_producto;
        DELETE FROM IN_PRODUCTO_IMAGEN I
         WHERE I.CODIGO_EMPRESA = abc_in_producto.codigo_empresa
           AND I.CODIGO_PRODUCTO = abc_in_producto.codigo_producto;
        DELETE FROM IN_PRODUCTO P
         WHERE P.CODIGO_EMPRESA = abc_in_producto.codigo_empresa
           AND P.CODIGO_PRODUCTO = abc_in_producto.codigo_producto;
    WHEN 3 THEN
        UPDATE IN_PRODUCTO P
           SET DESCRIPCION_PRODUCTO       = abc_in_producto.descripcion_producto,
               DESCRIPCION_CORTA_PRODUCTO = abc_in_producto.descripcion_corta_producto,
               CODIGO_BARRAS              = abc_in_producto.codigo_barras,
               COD_PRODUCTO_PROVEEDOR     = abc_in_producto.cod_producto_proveedor,
               ESTADO_PRODUCTO            = coalesce(abc_in_producto.estado_producto, P.ESTADO_PRODUCTO),
               TIPO_COSTO                 = coalesce(abc_in_producto.tipo_costo, P.TIPO_COSTO),
               COSTO_ACTIVO               = coalesce(abc_in_producto.costo_activo, P.COSTO_ACTIVO),
               ORIGEN_PRODUCTO            = coalesce(abc_in_producto.origen_producto, P.ORIGEN_PRODUCTO),
               SUGERENCIA_COMPRA          = abc_in_producto.sugerencia_compra,
               TPO_TIEMPO_DISPONIBLE      = abc_in_producto.tpo_tiempo_disponible,
               MIN_TIEMPO_DISPONIBLE      = abc_in_producto.min_tiempo_disponible,
               MAX_TIEMPO_DISPONIBLE      = abc_in_producto.max_tiempo_disponible,
               CODIGO_TIPO_PROD           = abc_in_producto.codigo_tipo_prod,
               CODIGO_TIPO_SUBCODIGO      = abc_in_producto.codigo_tipo_subcodigo,
               CODIGO_BARRAS_SUBCODIGO    = coalesce(abc_in_producto.codigo_barras_subcodigo, 'N'),
               CODIGO_FAMILIA             = abc_in_producto.codigo_familia,
               CODIGO_SUBFAMILIA          = abc_in_producto.codigo_subfamilia,
               CODIGO_MARCA               = abc_in_producto.codigo_marca,
               EXENTO_IVA                 = coalesce(abc_in_producto.exento_iva, 'N'),
               DESCUENTO_PRODUCTO         = coalesce(abc_in_producto.descuento_producto, 0),
               PRODUCTO_COMPUESTO         = coalesce(abc_in_producto.producto_compuesto, 'N')
         WHERE P.CODIGO_EMPRESA = abc_in_producto.codigo_empresa
           AND P.CODIGO_PRODUCTO = abc_in_producto.codigo_producto;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'No existe el registro que desea modificar';
        END IF;
    ELSE
        RAISE EXCEPTION 'Modo de mantenimiento no válido: %', abc_in_producto.modo_abc;
    END CASE;
END
$$;

-- The save of one sub-code, given by the codes of the levels its type uses (the others are not
-- passed). SUBCODIGO_PRODUCTO is the trimmed level codes joined; two sub-codes whose joined codes
-- meet (M+RJ and MR+J) are refused. Mode 1 adds the sub-code or, when it exists, keeps it with
-- the state sent; mode 2 deletes it. With CODIGO_BARRAS_SUBCODIGO 'S' the sub-code's barcode is
-- the product's barcode followed by the joined codes, unique in the company.
CREATE OR REPLACE PROCEDURE abc_in_producto_subcodigo(
    modo_abc                 integer,
    codigo_empresa           bpchar  DEFAULT NULL,
    codigo_producto          bpchar  DEFAULT NULL,
    subcodigo_n1             varchar DEFAULT NULL,
    subcodigo_n2             varchar DEFAULT NULL,
    subcodigo_n3             varchar DEFAULT NULL,
    subcodigo_n4             varchar DEFAULT NULL,
    subcodigo_n5             varchar DEFAULT NULL,
    estado_subcodigo         bpchar  DEFAULT 'A',
    codigo_barras            varchar DEFAULT NULL,
    codigo_barras_subcodigo  bpchar  DEFAULT 'N')
    LANGUAGE plpgsql AS $$
DECLARE
    n        text[];
    unido    text;
    nombre   text;
    barras   text;
    otro     record;
BEGIN
    n := ARRAY[nullif(btrim(abc_in_producto_subcodigo.subcodigo_n1), ''),
               nullif(btrim(abc_in_producto_subcodigo.subcodigo_n2), ''),
               nullif(btrim(abc_in_producto_subcodigo.subcodigo_n3), ''),
               nullif(btrim(abc_in_producto_subcodigo.subcodigo_n4), ''),
               nullif(btrim(abc_in_producto_subcodigo.subcodigo_n5), '')];
    unido := array_to_string(n, '');
    nombre := array_to_string(n, '.');
    IF unido = '' THEN
        RAISE EXCEPTION 'El subcódigo no tiene código en ningún nivel';
    END IF;

    IF abc_in_producto_subcodigo.modo_abc = 2 THEN
        DELETE FROM IN_PRODUCTO_SUBCODIGO S
         WHERE S.CODIGO_EMPRESA = abc_in_producto_subcodigo.codigo_empresa
           AND S.CODIGO_PRODUCTO = abc_in_producto_subcodigo.codigo_producto
           AND nullif(rtrim(S.SUBCODIGO_N1), '') IS NOT DISTINCT FROM n[1]
           AND nullif(rtrim(S.SUBCODIGO_N2), '') IS NOT DISTINCT FROM n[2]
           AND nullif(rtrim(S.SUBCODIGO_N3), '') IS NOT DISTINCT FROM n[3]
           AND nullif(rtrim(S.SUBCODIGO_N4), '') IS NOT DISTINCT FROM n[4]
           AND nullif(rtrim(S.SUBCODIGO_N5), '') IS NOT DISTINCT FROM n[5];
        IF NOT FOUND THEN
            RAISE EXCEPTION 'No existe el registro que desea eliminar';
        END IF;
        RETURN;
    ELSIF abc_in_producto_subcodigo.modo_abc <> 1 THEN
        RAISE EXCEPTION 'Modo de mantenimiento no válido: %', abc_in_producto_subcodigo.modo_abc;
    END IF;

    -- Another sub-code of the product with the same joined code but other levels.
    SELECT array_to_string(ARRAY[nullif(rtrim(S.SUBCODIGO_N1), ''), nullif(rtrim(S.SUBCODIGO_N2), ''),
                                 nullif(rtrim(S.SUBCODIGO_N3), ''), nullif(rtrim(S.SUBCODIGO_N4), ''),
                                 nullif(rtrim(S.SUBCODIGO_N5), '')], '.') AS nombre
      INTO otro
      FROM IN_PRODUCTO_SUBCODIGO S
     WHERE S.CODIGO_EMPRESA = abc_in_producto_subcodigo.codigo_empresa
       AND S.CODIGO_PRODUCTO = abc_in_producto_subcodigo.codigo_producto
       AND S.SUBCODIGO_PRODUCTO = unido
       FOR UPDATE;
    IF FOUND AND otro.nombre <> nombre THEN
        RAISE EXCEPTION 'El subcódigo % tiene el mismo código (%) que el subcódigo %; cambie uno de ellos',
                        nombre, unido, otro.nombre;
    END IF;

    IF abc_in_producto_subcodigo.codigo_barras_subcodigo = 'S' THEN
        barras := coalesce(rtrim(abc_in_producto_subcodigo.codigo_barras), '') || unido;
        SELECT rtrim(S.CODIGO_PRODUCTO) AS producto, S.SUBCODIGO_PRODUCTO AS subcodigo INTO otro
          FROM IN_PRODUCTO_SUBCODIGO S
         WHERE S.CODIGO_EMPRESA = abc_in_producto_subcodigo.codigo_empresa
           AND S.SUBCODIGO_BARRAS = barras
           AND NOT (S.CODIGO_PRODUCTO = abc_in_producto_subcodigo.codigo_producto AND S.SUBCODIGO_PRODUCTO = unido);
        IF FOUND THEN
            RAISE EXCEPTION 'El código de barras % del subcódigo % ya es del subcódigo % del producto %',
                            barras, nombre, rtrim(otro.subcodigo), otro.producto;
        END IF;
    END IF;

    INSERT INTO IN_PRODUCTO_SUBCODIGO AS S
           (CODIGO_EMPRESA, CODIGO_PRODUCTO, SUBCODIGO_PRODUCTO, SUBCODIGO_N1, SUBCODIGO_N2, SUBCODIGO_N3,
            SUBCODIGO_N4, SUBCODIGO_N5, ESTADO_SUBCODIGO, CODIGO_BARRAS, SUBCODIGO_BARRAS)
    VALUES (abc_in_producto_subcodigo.codigo_empresa, abc_in_producto_subcodigo.codigo_producto, unido,
            n[1], n[2], n[3], n[4], n[5], coalesce(abc_in_producto_subcodigo.estado_subcodigo, 'A'),
            abc_in_producto_subcodigo.codigo_barras, barras)
    ON CONFLICT ON CONSTRAINT PK_IN_PRODUCTO_SUBCODIGO DO UPDATE
       SET ESTADO_SUBCODIGO = EXCLUDED.ESTADO_SUBCODIGO,
           CODIGO_BARRAS    = EXCLUDED.CODIGO_BARRAS,
           SUBCODIGO_BARRAS = EXCLUDED.SUBCODIGO_BARRAS;
END
$$;
