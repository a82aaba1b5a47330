-- Costs, counters and documents under the rights rule (050_derechos.sql).

-- Whether a statement runs as the owner (its routines, the set-up) or a superuser: the rules
-- below bind the users' own statements. In PL/pgSQL, whose plan is kept (a SQL function with a
-- sub-select is not inlined and is planned again at every call, which the documents' row triggers
-- pay per row); the owner, the routines' case, is answered without reading the catalog.
CREATE OR REPLACE FUNCTION qev_sentencia_del_sistema() RETURNS boolean
    LANGUAGE plpgsql STABLE
AS $funcion$
BEGIN
    IF current_user = 'qev_owner' THEN
        RETURN true;
    END IF;
    -- A plain save (rutinas/plataforma.sql) runs for the session's login: a superuser's.
    IF current_user = 'qev_escritura' THEN
        RETURN current_setting('is_superuser') = 'on';
    END IF;
    RETURN coalesce((SELECT r.rolsuper FROM pg_catalog.pg_roles r WHERE r.rolname = current_user), false);
END
$funcion$;
COMMENT ON FUNCTION qev_sentencia_del_sistema() IS 'Whether the statement runs as the owner or a superuser';

-- The masking views: the owner's (the cost columns are outside the users' grants), so they filter
-- the login's companies themselves, as the tables' row security does; the costs are Null without
-- COS. The right and the companies are read once per statement (each an InitPlan, not a test per
-- row). The movement lines' view carries the lines' quantities and date too, so that a read of
-- lines with their costs reads each line once, not the table and then the view by the line's key.
CREATE OR REPLACE VIEW IN_PRODUCTO_COSTO AS
SELECT p.CODIGO_EMPRESA, p.CODIGO_PRODUCTO,
       CASE WHEN (SELECT gn_tiene_permiso('COS')) THEN p.COSTO_PROMEDIO END AS COSTO_PROMEDIO,
       CASE WHEN (SELECT gn_tiene_permiso('COS')) THEN p.COSTO_ACTIVO END AS COSTO_ACTIVO
  FROM IN_PRODUCTO p
 WHERE (SELECT qev_empresas_usuario()) IS NULL OR p.CODIGO_EMPRESA = ANY ((SELECT qev_empresas_usuario())::bpchar[]);
COMMENT ON VIEW IN_PRODUCTO_COSTO IS 'Costos de cada producto; nulos sin el permiso COS.';

CREATE OR REPLACE VIEW IN_BODEGA_PRODUCTO_COSTO AS
SELECT b.CODIGO_EMPRESA, b.CODIGO_BODEGA, b.CODIGO_PRODUCTO,
       CASE WHEN (SELECT gn_tiene_permiso('COS')) THEN b.COSTO_BP END AS COSTO_BP
  FROM IN_BODEGA_PRODUCTO b
 WHERE (SELECT qev_empresas_usuario()) IS NULL OR b.CODIGO_EMPRESA = ANY ((SELECT qev_empresas_usuario())::bpchar[]);
COMMENT ON VIEW IN_BODEGA_PRODUCTO_COSTO IS 'Costo de cada producto en cada bodega; nulo sin el permiso COS.';

CREATE OR REPLACE VIEW IN_MOVIMIENTO_DET_COSTO AS
SELECT d.CODIGO_EMPRESA, d.CODIGO_BODEGA, d.CODIGO_TIPO_MOVIMIENTO, d.NUMERO_MOVIMIENTO, d.CODIGO_UBICA,
       d.CODIGO_PRODUCTO, d.CODIGO_UM,
       CASE WHEN (SELECT gn_tiene_permiso('COS')) THEN d.COSTO_UNITARIO_ST END AS COSTO_UNITARIO_ST,
       CASE WHEN (SELECT gn_tiene_permiso('COS')) THEN d.COSTO_TOTAL_MOV END AS COSTO_TOTAL_MOV,
       CASE WHEN (SELECT gn_tiene_permiso('COS')) THEN d.COSTO_PROMEDIO_ST END AS COSTO_PROMEDIO_ST,
       d.ENTRADA_UM, d.SALIDA_UM, d.ENTRADA_ST, d.SALIDA_ST, d.FECHA_MOVIMIENTO
  FROM IN_MOVIMIENTO_DET d
 WHERE (SELECT qev_empresas_usuario()) IS NULL OR d.CODIGO_EMPRESA = ANY ((SELECT qev_empresas_usuario())::bpchar[]);
COMMENT ON VIEW IN_MOVIMIENTO_DET_COSTO IS 'Costos de las líneas de movimiento; nulos sin el permiso COS.';

CREATE OR REPLACE VIEW IN_INGRESO_DET_COSTO AS
SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.CODIGO_TIPO_INGRESO, d.NUMERO_INGRESO, d.CODIGO_BODEGA,
       d.CODIGO_UBICA, d.CODIGO_PRODUCTO, d.CODIGO_UM,
       CASE WHEN (SELECT gn_tiene_permiso('COS')) THEN d.COSTO_UNITARIO_COMPRA END AS COSTO_UNITARIO_COMPRA,
       CASE WHEN (SELECT gn_tiene_permiso('COS')) THEN d.TOTAL_LINEA_COMPRA END AS TOTAL_LINEA_COMPRA
  FROM IN_INGRESO_DET d
 WHERE (SELECT qev_empresas_usuario()) IS NULL OR d.CODIGO_EMPRESA = ANY ((SELECT qev_empresas_usuario())::bpchar[]);
COMMENT ON VIEW IN_INGRESO_DET_COSTO IS 'Costos de las líneas de ingreso; nulos sin el permiso COS.';

REVOKE ALL ON IN_PRODUCTO_COSTO, IN_BODEGA_PRODUCTO_COSTO, IN_MOVIMIENTO_DET_COSTO, IN_INGRESO_DET_COSTO
    FROM PUBLIC, qev_usuarios, qev_administradores;
GRANT SELECT ON IN_PRODUCTO_COSTO, IN_BODEGA_PRODUCTO_COSTO, IN_MOVIMIENTO_DET_COSTO, IN_INGRESO_DET_COSTO
    TO qev_usuarios, qev_administradores;

-- The other views read as their reader, under its row security.
ALTER VIEW IN_PRODUCTO_EXISTENCIA SET (security_invoker = true);
ALTER VIEW IN_EXISTENCIA_FUENTE SET (security_invoker = true);

-- The warehouse and branch forms' counters: written only while they still hold the number the
-- form read (numero_leido; Null for a counter the form found missing, which is then added), under
-- the row's lock. Answers one row when written, none when it had moved meanwhile.
CREATE OR REPLACE FUNCTION in_fija_correlativo_es(codigo_empresa char, codigo_bodega char, codigo_tipo_movimiento char,
                                                  numero integer, numero_leido integer)
    RETURNS TABLE (escrito integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
BEGIN
    PERFORM qev_exige_empresa(in_fija_correlativo_es.codigo_empresa);
    PERFORM gn_exige_permiso('ADM');
    IF in_fija_correlativo_es.numero_leido IS NULL THEN
        RETURN QUERY
        INSERT INTO IN_CORRELATIVO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, ULTIMO_NUM_MOVIMIENTO)
        VALUES (in_fija_correlativo_es.codigo_empresa, in_fija_correlativo_es.codigo_bodega,
                in_fija_correlativo_es.codigo_tipo_movimiento, in_fija_correlativo_es.numero)
        ON CONFLICT DO NOTHING
        RETURNING 1;
    ELSE
        RETURN QUERY
        UPDATE IN_CORRELATIVO_MOVIMIENTO c SET ULTIMO_NUM_MOVIMIENTO = in_fija_correlativo_es.numero
         WHERE c.CODIGO_EMPRESA = in_fija_correlativo_es.codigo_empresa AND c.CODIGO_BODEGA = in_fija_correlativo_es.codigo_bodega
           AND c.CODIGO_TIPO_MOVIMIENTO = in_fija_correlativo_es.codigo_tipo_movimiento
           AND c.ULTIMO_NUM_MOVIMIENTO = in_fija_correlativo_es.numero_leido
        RETURNING 1;
    END IF;
END
$funcion$;
COMMENT ON FUNCTION in_fija_correlativo_es(char, char, char, integer, integer) IS
    'Sets a warehouse''s movement counter while it holds the number read; one row when written';

CREATE OR REPLACE FUNCTION in_fija_correlativo_ing(codigo_empresa char, codigo_sucursal char, codigo_tipo_ingreso char,
                                                   numero integer, numero_leido integer)
    RETURNS TABLE (escrito integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
BEGIN
    PERFORM qev_exige_empresa(in_fija_correlativo_ing.codigo_empresa);
    PERFORM gn_exige_permiso('ADM');
    IF in_fija_correlativo_ing.numero_leido IS NULL THEN
        RETURN QUERY
        INSERT INTO IN_CORRELATIVO_INGRESO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, ULTIMO_NUM_INGRESO)
        VALUES (in_fija_correlativo_ing.codigo_empresa, in_fija_correlativo_ing.codigo_sucursal,
                in_fija_correlativo_ing.codigo_tipo_ingreso, in_fija_correlativo_ing.numero)
        ON CONFLICT DO NOTHING
        RETURNING 1;
    ELSE
        RETURN QUERY
        UPDATE IN_CORRELATIVO_INGRESO c SET ULTIMO_NUM_INGRESO = in_fija_correlativo_ing.numero
         WHERE c.CODIGO_EMPRESA = in_fija_correlativo_ing.codigo_empresa AND c.CODIGO_SUCURSAL = in_fija_correlativo_ing.codigo_sucursal
           AND c.CODIGO_TIPO_INGRESO = in_fija_correlativo_ing.codigo_tipo_ingreso
           AND c.ULTIMO_NUM_INGRESO = in_fija_correlativo_ing.numero_leido
        RETURNING 1;
    END IF;
END
$funcion$;
COMMENT ON FUNCTION in_fija_correlativo_ing(char, char, char, integer, integer) IS
    'Sets a branch''s income counter while it holds the number read; one row when written';

-- numero_leido Null: the warehouse saved in this transaction (its counter is still 0).
CREATE OR REPLACE FUNCTION in_fija_correlativo_tras(codigo_empresa char, codigo_bodega char,
                                                    numero integer, numero_leido integer)
    RETURNS TABLE (escrito integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
BEGIN
    PERFORM qev_exige_empresa(in_fija_correlativo_tras.codigo_empresa);
    PERFORM gn_exige_permiso('ADM');
    RETURN QUERY
    UPDATE IN_BODEGA b SET ULTIMO_TRASLADO = in_fija_correlativo_tras.numero
     WHERE b.CODIGO_EMPRESA = in_fija_correlativo_tras.codigo_empresa AND b.CODIGO_BODEGA = in_fija_correlativo_tras.codigo_bodega
       AND b.ULTIMO_TRASLADO = coalesce(in_fija_correlativo_tras.numero_leido, 0)
    RETURNING 1;
END
$funcion$;
COMMENT ON FUNCTION in_fija_correlativo_tras(char, char, integer, integer) IS
    'Sets a warehouse''s transfer counter while it holds the number read; one row when written';

-- A document number drawn from a counter must have been handed out by it: a user's header whose
-- number exceeds its counter's last number is refused (documents of a kind without a counter row
-- are not drawn from one).
CREATE OR REPLACE FUNCTION in_movimiento_enc_numero() RETURNS trigger
    LANGUAGE plpgsql
AS $funcion$
DECLARE
    r record;
BEGIN
    IF qev_sentencia_del_sistema() THEN
        RETURN NULL;
    END IF;
    SELECT n.NUMERO_MOVIMIENTO AS numero, n.CODIGO_BODEGA AS codigo, n.CODIGO_TIPO_MOVIMIENTO AS tipo INTO r
      FROM nuevas n
      JOIN IN_CORRELATIVO_MOVIMIENTO c ON c.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND c.CODIGO_BODEGA = n.CODIGO_BODEGA
       AND c.CODIGO_TIPO_MOVIMIENTO = n.CODIGO_TIPO_MOVIMIENTO
     WHERE n.NUMERO_MOVIMIENTO > c.ULTIMO_NUM_MOVIMIENTO
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'El número % no fue asignado por el correlativo de bodega % y tipo %', r.numero, rtrim(r.codigo),
                        rtrim(r.tipo) USING ERRCODE = 'P0001';
    END IF;
    RETURN NULL;
END
$funcion$;
COMMENT ON FUNCTION in_movimiento_enc_numero() IS 'Refuses a user''s movement number its counter did not hand out';

-- The owner's routines take their numbers from the counters: the check, which lets them pass, is
-- not called for them.
CREATE OR REPLACE TRIGGER TR_IN_MOVIMIENTO_ENC_NUMERO AFTER INSERT ON IN_MOVIMIENTO_ENC
    REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT WHEN (current_user <> 'qev_owner') EXECUTE FUNCTION in_movimiento_enc_numero();

CREATE OR REPLACE FUNCTION in_ingreso_enc_numero() RETURNS trigger
    LANGUAGE plpgsql
AS $funcion$
DECLARE
    r record;
BEGIN
    IF qev_sentencia_del_sistema() THEN
        RETURN NULL;
    END IF;
    SELECT n.NUMERO_INGRESO AS numero, n.CODIGO_SUCURSAL AS codigo, n.CODIGO_TIPO_INGRESO AS tipo INTO r
      FROM nuevas n
      JOIN IN_CORRELATIVO_INGRESO c ON c.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND c.CODIGO_SUCURSAL = n.CODIGO_SUCURSAL
       AND c.CODIGO_TIPO_INGRESO = n.CODIGO_TIPO_INGRESO
     WHERE n.NUMERO_INGRESO > c.ULTIMO_NUM_INGRESO
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'El número % no fue asignado por el correlativo de sucursal % y tipo %', r.numero, rtrim(r.codigo),
                        rtrim(r.tipo) USING ERRCODE = 'P0001';
    END IF;
    RETURN NULL;
END
$funcion$;
COMMENT ON FUNCTION in_ingreso_enc_numero() IS 'Refuses a user''s income number its counter did not hand out';

CREATE OR REPLACE TRIGGER TR_IN_INGRESO_ENC_NUMERO AFTER INSERT ON IN_INGRESO_ENC
    REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT WHEN (current_user <> 'qev_owner') EXECUTE FUNCTION in_ingreso_enc_numero();

-- A header's print counter: a user's update of CORR_IMPRESION alone is the print, which needs IMP
-- or AUT (the print right after authorising) and raises it by one; any other update needs OPE.
-- (The registration's statement check of these headers covers inserts and deletes only.)
CREATE OR REPLACE FUNCTION in_documento_enc_derecho() RETURNS trigger
    LANGUAGE plpgsql
AS $funcion$
BEGIN
    IF qev_sentencia_del_sistema() THEN
        RETURN NEW;
    END IF;
    IF (to_jsonb(NEW) - 'corr_impresion') = (to_jsonb(OLD) - 'corr_impresion')
       AND NEW.CORR_IMPRESION IS DISTINCT FROM OLD.CORR_IMPRESION THEN
        IF NOT (gn_tiene_permiso('IMP') OR gn_tiene_permiso('AUT')) THEN
            PERFORM gn_exige_permiso('IMP');
        END IF;
        NEW.CORR_IMPRESION := coalesce(OLD.CORR_IMPRESION, 0) + 1;
    ELSE
        PERFORM gn_exige_permiso('OPE');
    END IF;
    RETURN NEW;
END
$funcion$;
COMMENT ON FUNCTION in_documento_enc_derecho() IS
    'A user''s update of a header: the print counter alone needs IMP or AUT and goes up by one; the rest OPE';
