-- What the inventory documents share: the working period, the movement types of the parameters,
-- the line save and the authorisation of a stock movement, and the origin of a movement.

-- The working period of inventory: with MES_TRABAJO and ANIO_TRABAJO set, a document's date lies
-- from that month's first day less HOLGURA_TRABAJO days to its last day plus them.
CREATE OR REPLACE FUNCTION in_periodo_inventario(codigo_empresa char, fecha timestamp) RETURNS void
    LANGUAGE plpgsql STABLE
AS $funcion$
#variable_conflict use_column
DECLARE
    mes     smallint;
    anio    smallint;
    holgura integer;
    desde   date;
    hasta   date;
BEGIN
    SELECT p.MES_TRABAJO, p.ANIO_TRABAJO, coalesce(p.HOLGURA_TRABAJO, 0) INTO mes, anio, holgura
      FROM IN_PARAMETRO p WHERE p.CODIGO_EMPRESA = in_periodo_inventario.codigo_empresa;
    IF mes IS NULL OR anio IS NULL OR in_periodo_inventario.fecha IS NULL THEN
        RETURN;
    END IF;
    desde := make_date(anio, mes, 1);
    hasta := (desde + interval '1 month')::date - 1 + holgura;
    desde := desde - holgura;
    IF in_periodo_inventario.fecha::date NOT BETWEEN desde AND hasta THEN
        RAISE EXCEPTION 'La fecha % está fuera del periodo de trabajo de inventario (% a %)',
              to_char(in_periodo_inventario.fecha, 'YYYY-MM-DD'), to_char(desde, 'YYYY-MM-DD'), to_char(hasta, 'YYYY-MM-DD')
              USING ERRCODE = 'P0001';
    END IF;
END
$funcion$;
COMMENT ON FUNCTION in_periodo_inventario(char, timestamp) IS
    'Refuses a date outside the inventory working period (month and year of IN_PARAMETRO, plus or minus its slack days)';

-- The movement type a parameter names, checked: set, active and of the direction its use needs.
CREATE OR REPLACE FUNCTION in_tipo_movimiento_parametro(codigo_empresa char, parametro text) RETURNS char(5)
    LANGUAGE plpgsql STABLE
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := in_tipo_movimiento_parametro.codigo_empresa;
    columna constant text := upper(btrim(in_tipo_movimiento_parametro.parametro));
    -- What each parameter is for, its tab of the parameters' form and the direction its use needs
    -- (plain expressions: no statement for the list).
    uso     constant text := CASE columna
                                 WHEN 'TMOV_SAL_TRASLADO' THEN 'salida por traslado entre bodegas'
                                 WHEN 'TMOV_ENT_TRASLADO' THEN 'entrada por traslado entre bodegas'
                                 WHEN 'TMOV_SAL_TOMA_FISICA' THEN 'salida por toma física de inventario'
                                 WHEN 'TMOV_ENT_TOMA_FISICA' THEN 'entrada por toma física de inventario'
                                 WHEN 'TMOV_INGRESO' THEN 'ingreso con costo'
                                 WHEN 'TMOV_INGRESO_BONO' THEN 'bonificación de ingreso con costo'
                                 WHEN 'SAL_VTA' THEN 'salidas por resumen diario de ventas'
                                 WHEN 'TMOV_SAL_FACT' THEN 'salida por factura'
                                 WHEN 'TMOV_ENT_ANUL_FACT' THEN 'entrada por anulación de factura'
                                 WHEN 'TMOV_ENT_DEVOL' THEN 'entrada por devolución'
                             END;
    pestana constant text := CASE WHEN columna IN ('SAL_VTA') THEN 'Registro ventas'
                                  WHEN columna IN ('TMOV_SAL_FACT', 'TMOV_ENT_ANUL_FACT', 'TMOV_ENT_DEVOL') THEN 'Facturación'
                                  ELSE 'Inventario' END;
    sentido constant char(1) := CASE WHEN columna IN ('TMOV_ENT_TRASLADO', 'TMOV_ENT_TOMA_FISICA', 'TMOV_INGRESO',
                                                      'TMOV_INGRESO_BONO', 'TMOV_ENT_ANUL_FACT', 'TMOV_ENT_DEVOL')
                                     THEN 'E' ELSE 'S' END;
    tipo    char(5);
    activo  boolean;
BEGIN
    IF uso IS NULL THEN
        RAISE EXCEPTION 'Parámetro de tipo de movimiento no válido: %', coalesce(in_tipo_movimiento_parametro.parametro, 'NULL')
              USING ERRCODE = 'P0001';
    END IF;
    -- The column of the list above and whether it names an active type of that direction, read by
    -- one statement whose plan the connection keeps (a dynamic one was parsed and planned at every
    -- call).
    SELECT x.tipo, t.CODIGO_TIPO_MOVIMIENTO IS NOT NULL INTO tipo, activo
      FROM (SELECT CASE columna
                       WHEN 'TMOV_SAL_TRASLADO' THEN i.TMOV_SAL_TRASLADO
                       WHEN 'TMOV_ENT_TRASLADO' THEN i.TMOV_ENT_TRASLADO
                       WHEN 'TMOV_SAL_TOMA_FISICA' THEN i.TMOV_SAL_TOMA_FISICA
                       WHEN 'TMOV_ENT_TOMA_FISICA' THEN i.TMOV_ENT_TOMA_FISICA
                       WHEN 'TMOV_INGRESO' THEN i.TMOV_INGRESO
                       WHEN 'TMOV_INGRESO_BONO' THEN i.TMOV_INGRESO_BONO
                       WHEN 'SAL_VTA' THEN r.SAL_VTA
                       WHEN 'TMOV_SAL_FACT' THEN f.TMOV_SAL_FACT
                       WHEN 'TMOV_ENT_ANUL_FACT' THEN f.TMOV_ENT_ANUL_FACT
                       WHEN 'TMOV_ENT_DEVOL' THEN f.TMOV_ENT_DEVOL
                   END AS tipo
              FROM (SELECT) v
              LEFT JOIN IN_PARAMETRO i ON pestana = 'Inventario' AND i.CODIGO_EMPRESA = empresa
              LEFT JOIN TMP_PARAMETRO r ON pestana = 'Registro ventas' AND r.CODIGO_EMPRESA = empresa
              LEFT JOIN FA_PARAMETRO f ON pestana = 'Facturación' AND f.CODIGO_EMPRESA = empresa) x
      LEFT JOIN IN_TIPO_MOVIMIENTO t ON t.CODIGO_EMPRESA = empresa AND t.CODIGO_TIPO_MOVIMIENTO = x.tipo
                                    AND t.ESTADO_TIPO_MOVIMIENTO = 'A' AND t.TIPO_MOVIMIENTO = sentido;
    IF tipo IS NULL OR NOT activo THEN
        RAISE EXCEPTION 'No se ha definido el tipo de movimiento de % en GENERALES --> PARAMETROS --> %', uso, pestana
              USING ERRCODE = 'P0001';
    END IF;
    RETURN tipo;
END
$funcion$;
COMMENT ON FUNCTION in_tipo_movimiento_parametro(char, text) IS
    'Movement type of a parameter (TMOV_*, SAL_VTA): refuses one not set, inactive or of the wrong direction';

-- The header of a movement: its date within the working period. Authorising and printing leave
-- the date alone and do not ask again. The period is looked at only where the company has one (a
-- set of movements written at once mostly meets none), and not while the end of day posts a till's
-- sales (their day is the sale's, which happened: GN_SINCRONIZACION_EN_CURSO).
CREATE OR REPLACE FUNCTION in_movimiento_enc_periodo() RETURNS trigger
    LANGUAGE plpgsql
AS $funcion$
BEGIN
    IF NEW.FECHA_MOVIMIENTO IS NOT NULL
       AND EXISTS (SELECT FROM IN_PARAMETRO p
                    WHERE p.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND p.MES_TRABAJO IS NOT NULL AND p.ANIO_TRABAJO IS NOT NULL)
       AND NOT EXISTS (SELECT FROM GN_SINCRONIZACION_EN_CURSO s WHERE s.TRANSACCION = pg_current_xact_id()) THEN
        PERFORM in_periodo_inventario(NEW.CODIGO_EMPRESA, NEW.FECHA_MOVIMIENTO);
    END IF;
    RETURN NEW;
END
$funcion$;
COMMENT ON FUNCTION in_movimiento_enc_periodo() IS 'Before a movement header is written: its date within the working period';

CREATE OR REPLACE TRIGGER TR_IN_MOVIMIENTO_ENC_PERIODO
    BEFORE INSERT OR UPDATE OF FECHA_MOVIMIENTO, FECHA_CONTABILIDAD, OBSERVACION ON IN_MOVIMIENTO_ENC
    FOR EACH ROW EXECUTE FUNCTION in_movimiento_enc_periodo();

-- Writes a line of a pending movement: the quantity goes to ENTRADA_UM or SALIDA_UM by the
-- movement's type; a line of the same location, product and unit is replaced. Its stock-unit
-- quantities and pending stock follow from the lines' triggers (an exit beyond the available
-- stock is refused there).
CREATE OR REPLACE PROCEDURE abc_in_movimiento_det(codigo_empresa char, codigo_bodega char, codigo_tipo_movimiento char,
                                                  numero_movimiento integer, codigo_ubica char, codigo_producto char,
                                                  codigo_um char, cantidad numeric)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := abc_in_movimiento_det.codigo_empresa;
    bodega  constant char(5) := abc_in_movimiento_det.codigo_bodega;
    tipo    constant char(5) := abc_in_movimiento_det.codigo_tipo_movimiento;
    numero  constant integer := abc_in_movimiento_det.numero_movimiento;
    sentido char(1);
BEGIN
    -- Run as the owner, as the income's lines are: the company and the right are checked here
    -- once, instead of by row security in every statement the line's triggers run.
    PERFORM qev_exige_empresa(empresa);
    PERFORM gn_exige_permiso('OPE');
    -- The engine trusts this setting from the owner's own routines only: a value the user set must
    -- not reach the line's triggers, which run as the owner here.
    PERFORM set_config('qev.permite_negativo', '0', true);
    IF abc_in_movimiento_det.cantidad IS NULL THEN
        RAISE EXCEPTION 'Debe indicar la cantidad' USING ERRCODE = 'P0001';
    END IF;
    IF abc_in_movimiento_det.cantidad < 0 THEN
        RAISE EXCEPTION 'La cantidad no puede ser negativa' USING ERRCODE = 'P0001';
    END IF;
    -- The header first, as the lines' guard takes it (the guard refuses a movement no longer pending).
    SELECT t.TIPO_MOVIMIENTO INTO sentido
      FROM IN_MOVIMIENTO_ENC e
      JOIN IN_TIPO_MOVIMIENTO t ON t.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND t.CODIGO_TIPO_MOVIMIENTO = e.CODIGO_TIPO_MOVIMIENTO
     WHERE e.CODIGO_EMPRESA = empresa AND e.CODIGO_BODEGA = bodega AND e.CODIGO_TIPO_MOVIMIENTO = tipo
       AND e.NUMERO_MOVIMIENTO = numero
       FOR NO KEY UPDATE OF e;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El movimiento % no existe', numero USING ERRCODE = 'P0001';
    END IF;
    IF coalesce(rtrim(abc_in_movimiento_det.codigo_ubica), '') = '' THEN
        RAISE EXCEPTION 'Debe indicar la ubicación' USING ERRCODE = 'P0001';
    END IF;
    IF NOT EXISTS (SELECT FROM IN_UBICACION u WHERE u.CODIGO_EMPRESA = empresa AND u.CODIGO_BODEGA = bodega
                      AND u.CODIGO_UBICA = abc_in_movimiento_det.codigo_ubica) THEN
        RAISE EXCEPTION 'La ubicación % no existe en la bodega %', coalesce(rtrim(abc_in_movimiento_det.codigo_ubica), ''),
              rtrim(bodega) USING ERRCODE = 'P0001';
    END IF;

    INSERT INTO IN_MOVIMIENTO_DET AS d (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,
                                        CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, SALIDA_UM)
    VALUES (empresa, bodega, tipo, numero, abc_in_movimiento_det.codigo_ubica, abc_in_movimiento_det.codigo_producto,
            abc_in_movimiento_det.codigo_um,
            CASE sentido WHEN 'E' THEN abc_in_movimiento_det.cantidad ELSE 0 END,
            CASE sentido WHEN 'S' THEN abc_in_movimiento_det.cantidad ELSE 0 END)
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM)
    DO UPDATE SET ENTRADA_UM = excluded.ENTRADA_UM, SALIDA_UM = excluded.SALIDA_UM;
END
$procedimiento$;
COMMENT ON PROCEDURE abc_in_movimiento_det(char, char, char, integer, char, char, char, numeric) IS
    'Writes (adds or replaces) a line of a pending stock movement';

-- Authorises a pending movement for a user with the right AUT, within the working period.
CREATE OR REPLACE PROCEDURE in_autoriza_movimiento(codigo_empresa char, codigo_bodega char, codigo_tipo_movimiento char,
                                                   numero_movimiento integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
#variable_conflict use_column
DECLARE
    fecha  timestamp;
    estado char(1);
BEGIN
    PERFORM qev_exige_empresa(in_autoriza_movimiento.codigo_empresa);
    PERFORM gn_exige_permiso('AUT');
    SELECT e.FECHA_MOVIMIENTO, e.ESTADO_MOVIMIENTO INTO fecha, estado FROM IN_MOVIMIENTO_ENC e
     WHERE e.CODIGO_EMPRESA = in_autoriza_movimiento.codigo_empresa AND e.CODIGO_BODEGA = in_autoriza_movimiento.codigo_bodega
       AND e.CODIGO_TIPO_MOVIMIENTO = in_autoriza_movimiento.codigo_tipo_movimiento
       AND e.NUMERO_MOVIMIENTO = in_autoriza_movimiento.numero_movimiento
       FOR UPDATE;
    -- A Null key names no movement either.
    IF NOT FOUND THEN
        RAISE EXCEPTION 'No existe el movimiento % en la bodega %', coalesce(in_autoriza_movimiento.numero_movimiento::text, ''),
              coalesce(rtrim(in_autoriza_movimiento.codigo_bodega), '') USING ERRCODE = 'P0001';
    END IF;
    IF estado IS DISTINCT FROM 'P' THEN
        RAISE EXCEPTION 'Se detectó que el movimiento % ya no está pendiente, IMPOSIBLE AUTORIZARLO',
              in_autoriza_movimiento.numero_movimiento USING ERRCODE = 'P0001';
    END IF;
    PERFORM in_periodo_inventario(in_autoriza_movimiento.codigo_empresa, fecha);
    PERFORM in_movimiento_aplica(in_autoriza_movimiento.codigo_empresa, in_autoriza_movimiento.codigo_bodega,
                                 in_autoriza_movimiento.codigo_tipo_movimiento, in_autoriza_movimiento.numero_movimiento);
END
$procedimiento$;
COMMENT ON PROCEDURE in_autoriza_movimiento(char, char, char, integer) IS
    'Authorises a pending stock movement (right AUT, working period)';

-- The origin of a movement, written by the routine that made it; the references are kept trimmed.
CREATE OR REPLACE FUNCTION in_referencia_agrega(codigo_empresa char, codigo_bodega char, codigo_tipo_movimiento char,
                                                numero_movimiento integer, tipo_referencia char,
                                                referencia1 text DEFAULT NULL, referencia2 text DEFAULT NULL,
                                                referencia3 text DEFAULT NULL, referencia4 text DEFAULT NULL,
                                                referencia5 text DEFAULT NULL) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
BEGIN
    INSERT INTO IN_MOVIMIENTO_REFERENCIA (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,
                                          TIPO_REFERENCIA, REFERENCIA1, REFERENCIA2, REFERENCIA3, REFERENCIA4, REFERENCIA5)
    VALUES (in_referencia_agrega.codigo_empresa, in_referencia_agrega.codigo_bodega,
            in_referencia_agrega.codigo_tipo_movimiento, in_referencia_agrega.numero_movimiento,
            in_referencia_agrega.tipo_referencia, btrim(in_referencia_agrega.referencia1),
            btrim(in_referencia_agrega.referencia2), btrim(in_referencia_agrega.referencia3),
            btrim(in_referencia_agrega.referencia4), btrim(in_referencia_agrega.referencia5));
END
$funcion$;
COMMENT ON FUNCTION in_referencia_agrega(char, char, char, integer, char, text, text, text, text, text) IS
    'Records the document a stock movement came from';
REVOKE ALL ON FUNCTION in_referencia_agrega(char, char, char, integer, char, text, text, text, text, text)
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- Describes the document a movement came from: its kind, then five titled references with their
-- descriptions. No row for an unknown movement.
CREATE OR REPLACE FUNCTION in_referencia_mov(codigo_empresa char, codigo_bodega char, codigo_tipo_movimiento char,
                                  numero_movimiento integer, resultado char DEFAULT 'P')
    RETURNS TABLE (tipo_origen varchar(80),
                   tit1 varchar(80), ref1 varchar(30), des1 varchar(80),
                   tit2 varchar(80), ref2 varchar(30), des2 varchar(80),
                   tit3 varchar(80), ref3 varchar(30), des3 varchar(80),
                   tit4 varchar(80), ref4 varchar(30), des4 varchar(80),
                   tit5 varchar(80), ref5 varchar(30), des5 varchar(80))
    LANGUAGE plpgsql STABLE
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := in_referencia_mov.codigo_empresa;
    r       record;
BEGIN
    IF in_referencia_mov.resultado IS DISTINCT FROM 'P' THEN
        RAISE EXCEPTION 'Tipo de resultado no válido: %', coalesce(in_referencia_mov.resultado, 'NULL') USING ERRCODE = 'P0001';
    END IF;
    SELECT f.TIPO_REFERENCIA, f.REFERENCIA1, f.REFERENCIA2, f.REFERENCIA3, f.REFERENCIA4, f.REFERENCIA5,
           (f.CODIGO_EMPRESA IS NOT NULL) AS con_origen
      INTO r
      FROM IN_MOVIMIENTO_ENC e
      LEFT JOIN IN_MOVIMIENTO_REFERENCIA f
        ON f.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND f.CODIGO_BODEGA = e.CODIGO_BODEGA
       AND f.CODIGO_TIPO_MOVIMIENTO = e.CODIGO_TIPO_MOVIMIENTO AND f.NUMERO_MOVIMIENTO = e.NUMERO_MOVIMIENTO
     WHERE e.CODIGO_EMPRESA = empresa AND e.CODIGO_BODEGA = in_referencia_mov.codigo_bodega
       AND e.CODIGO_TIPO_MOVIMIENTO = in_referencia_mov.codigo_tipo_movimiento
       AND e.NUMERO_MOVIMIENTO = in_referencia_mov.numero_movimiento;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    IF NOT r.con_origen THEN
        tipo_origen := 'Movimiento manual';
    ELSIF r.TIPO_REFERENCIA = 'IC' THEN
        tipo_origen := 'Ingreso con costo';
        tit1 := 'Sucursal';
        ref1 := r.REFERENCIA1;
        des1 := (SELECT s.NOMBRE_SUCURSAL FROM GN_SUCURSAL s WHERE s.CODIGO_EMPRESA = empresa AND s.CODIGO_SUCURSAL = r.REFERENCIA1);
        tit2 := 'Tipo de ingreso';
        ref2 := r.REFERENCIA2;
        des2 := (SELECT t.DESCRIPCION_TIPO_INGRESO FROM IN_TIPO_INGRESO t
                  WHERE t.CODIGO_EMPRESA = empresa AND t.CODIGO_TIPO_INGRESO = r.REFERENCIA2);
        tit3 := 'Número';
        ref3 := r.REFERENCIA3;
        SELECT 'Proveedor', i.CODIGO_PROVEEDOR::text, p.DESCRIPCION_PROVEEDOR INTO tit4, ref4, des4
          FROM IN_INGRESO_ENC i
          LEFT JOIN GN_PROVEEDOR p ON p.CODIGO_EMPRESA = i.CODIGO_EMPRESA AND p.CODIGO_PROVEEDOR = i.CODIGO_PROVEEDOR
         WHERE i.CODIGO_EMPRESA = empresa AND i.CODIGO_SUCURSAL = r.REFERENCIA1 AND i.CODIGO_TIPO_INGRESO = r.REFERENCIA2
           AND i.NUMERO_INGRESO::text = r.REFERENCIA3;
    ELSIF r.TIPO_REFERENCIA = 'TR' THEN
        tipo_origen := 'Traslado entre bodegas';
        tit1 := 'Bodega origen';
        ref1 := r.REFERENCIA1;
        des1 := (SELECT b.DESCRIPCION_BODEGA FROM IN_BODEGA b WHERE b.CODIGO_EMPRESA = empresa AND b.CODIGO_BODEGA = r.REFERENCIA1);
        tit2 := 'Número';
        ref2 := r.REFERENCIA2;
        SELECT 'Bodega destino', rtrim(t.BODEGA_DESTINO), b.DESCRIPCION_BODEGA INTO tit3, ref3, des3
          FROM IN_TRASLADO_BODEGA_ENC t
          LEFT JOIN IN_BODEGA b ON b.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND b.CODIGO_BODEGA = t.BODEGA_DESTINO
         WHERE t.CODIGO_EMPRESA = empresa AND t.CODIGO_BODEGA = r.REFERENCIA1 AND t.NUMERO_TRASLADO::text = r.REFERENCIA2;
    ELSIF r.TIPO_REFERENCIA = 'TO' THEN
        tipo_origen := 'Toma física';
        tit1 := 'Número';
        ref1 := r.REFERENCIA1;
        SELECT 'Fecha', to_char(t.FECHA_TOMA, 'DD/MM/YYYY'), 'Responsable', t.RESPONSABLE_TOMA INTO tit2, ref2, tit3, des3
          FROM IN_TOMA_FISICA_ENC t
         WHERE t.CODIGO_EMPRESA = empresa AND t.NUMERO_TOMA::text = r.REFERENCIA1;
    ELSIF r.TIPO_REFERENCIA = 'DE' THEN
        tipo_origen := 'Devolución de venta';
        tit1 := 'Sucursal';
        ref1 := r.REFERENCIA1;
        des1 := (SELECT s.NOMBRE_SUCURSAL FROM GN_SUCURSAL s WHERE s.CODIGO_EMPRESA = empresa AND s.CODIGO_SUCURSAL = r.REFERENCIA1);
        tit2 := 'Número';
        ref2 := r.REFERENCIA2;
        SELECT 'Cliente', d.CODIGO_CLIENTE::text, c.NOMBRE_CLIENTE INTO tit3, ref3, des3
          FROM FA_DEVOLUCION_ENC d
          LEFT JOIN GN_CLIENTE c ON c.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND c.CODIGO_CLIENTE = d.CODIGO_CLIENTE
         WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = r.REFERENCIA1 AND d.NUMERO_DEVOLUCION::text = r.REFERENCIA2;
    ELSE
        tipo_origen := CASE r.TIPO_REFERENCIA WHEN 'FA' THEN 'Factura'
                                              WHEN 'RV' THEN 'Resumen diario de ventas' END;
        ref1 := r.REFERENCIA1;
        ref2 := r.REFERENCIA2;
        ref3 := r.REFERENCIA3;
        ref4 := r.REFERENCIA4;
        ref5 := r.REFERENCIA5;
    END IF;
    RETURN NEXT;
END
$funcion$;
COMMENT ON FUNCTION in_referencia_mov(char, char, char, integer, char) IS
    'The document a stock movement came from: kind, references with titles and descriptions';
