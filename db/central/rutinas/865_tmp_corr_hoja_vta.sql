-- The control-sheet counters of the branches and the price level of their sales register.
--
--   CALL abc_tmp_corr_hoja_vta(modo_abc, codigo_empresa, codigo_sucursal, codigo_nivel_precio,
--            ultima_hoja_ctrl, ultima_hoja_leida DEFAULT NULL)                          ADM
--        2 deletes the branch's row; 1 and 3 alike update it, or insert it when missing. The
--        counter of an existing row is written only when the number read (ultima_hoja_leida) is
--        still the stored one, or the number sent is. The level is required when the company
--        does not price by quantity.
--
-- Guard: a counter never goes below the greatest sheet the branch has recorded.

CREATE OR REPLACE PROCEDURE abc_tmp_corr_hoja_vta(modo_abc integer, codigo_empresa bpchar, codigo_sucursal bpchar,
                                                  codigo_nivel_precio bpchar DEFAULT NULL, ultima_hoja_ctrl integer DEFAULT NULL,
                                                  ultima_hoja_leida integer DEFAULT NULL)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
#variable_conflict use_column
DECLARE
    empresa  constant char(5) := abc_tmp_corr_hoja_vta.codigo_empresa;
    sucursal constant char(5) := abc_tmp_corr_hoja_vta.codigo_sucursal;
    nivel    constant char(5) := nullif(btrim(abc_tmp_corr_hoja_vta.codigo_nivel_precio), '');
    base_q   char(1);
    guardada integer;
BEGIN
    PERFORM qev_exige_empresa(empresa);
    PERFORM gn_exige_permiso('ADM');
    PERFORM qev_exige_modo_abc(abc_tmp_corr_hoja_vta.modo_abc);
    IF abc_tmp_corr_hoja_vta.modo_abc = 2 THEN
        DELETE FROM TMP_CORR_HOJA_VTA c WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_SUCURSAL = sucursal;
        RETURN;
    END IF;
    IF sucursal IS NULL THEN
        RAISE EXCEPTION 'Debe indicar la sucursal' USING ERRCODE = 'P0001';
    END IF;
    SELECT p.CANT_BASE_DE_PRECIO INTO base_q FROM IN_PARAMETRO p WHERE p.CODIGO_EMPRESA = empresa;
    IF base_q = 'N' AND nivel IS NULL THEN
        RAISE EXCEPTION 'Se detectó que el nivel de precio no está en función de CANTIDAD DE VENTA, por lo que debe definir el nivel de la sucursal'
              USING ERRCODE = 'P0001';
    END IF;
    IF abc_tmp_corr_hoja_vta.ultima_hoja_ctrl IS NULL THEN
        RAISE EXCEPTION 'Debe indicar la última hoja de control utilizada' USING ERRCODE = 'P0001';
    END IF;
    SELECT c.ULTIMA_HOJA_CTRL INTO guardada FROM TMP_CORR_HOJA_VTA c
     WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_SUCURSAL = sucursal FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        INSERT INTO TMP_CORR_HOJA_VTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_NIVEL_PRECIO, ULTIMA_HOJA_CTRL)
        VALUES (empresa, sucursal, nivel, abc_tmp_corr_hoja_vta.ultima_hoja_ctrl);
        RETURN;
    END IF;
    IF guardada IS DISTINCT FROM abc_tmp_corr_hoja_vta.ultima_hoja_leida
       AND guardada IS DISTINCT FROM abc_tmp_corr_hoja_vta.ultima_hoja_ctrl THEN
        RAISE EXCEPTION 'El correlativo de hojas de la sucursal % cambió mientras se editaba (ahora %), vuelva a leerlo',
              rtrim(sucursal), guardada USING ERRCODE = 'P0001';
    END IF;
    UPDATE TMP_CORR_HOJA_VTA c SET CODIGO_NIVEL_PRECIO = nivel, ULTIMA_HOJA_CTRL = abc_tmp_corr_hoja_vta.ultima_hoja_ctrl
     WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_SUCURSAL = sucursal;
END
$procedimiento$;
COMMENT ON PROCEDURE abc_tmp_corr_hoja_vta(integer, bpchar, bpchar, bpchar, integer, integer) IS
    'Adds, changes or deletes the control-sheet counter and price level of a branch''s sales register';

CREATE OR REPLACE FUNCTION tmp_corr_hoja_vta_guarda() RETURNS trigger
    LANGUAGE plpgsql SET search_path = public, pg_temp
AS $funcion$
DECLARE
    mayor integer;
BEGIN
    SELECT max(n.HOJA_CONTROL) INTO mayor FROM TMP_HOJA_CTRL_NUM n
     WHERE n.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND n.CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL;
    IF mayor IS NOT NULL AND NEW.ULTIMA_HOJA_CTRL < mayor THEN
        RAISE EXCEPTION 'La última hoja de control no puede ser menor que %, ya utilizada en la sucursal %', mayor,
              rtrim(NEW.CODIGO_SUCURSAL) USING ERRCODE = 'P0001';
    END IF;
    RETURN NEW;
END
$funcion$;
COMMENT ON FUNCTION tmp_corr_hoja_vta_guarda() IS
    'Before a sheet counter is written: never below the greatest sheet its branch has recorded';
-- The sheets are taken from the counter (tmp_toma_hoja records the number it raised it to), so a
-- counter that only rises, on its own branch, stays at or above every sheet recorded: a sheet
-- taken pays no read of the branch's sheets. A new row, a counter set lower and a row moved to
-- another branch are checked.
CREATE OR REPLACE TRIGGER TR_TMP_CORR_HOJA_VTA_GUARDA
    BEFORE INSERT ON TMP_CORR_HOJA_VTA
    FOR EACH ROW EXECUTE FUNCTION tmp_corr_hoja_vta_guarda();
CREATE OR REPLACE TRIGGER TR_TMP_CORR_HOJA_VTA_GUARDA_CAMBIO
    BEFORE UPDATE ON TMP_CORR_HOJA_VTA
    FOR EACH ROW WHEN (NEW.ULTIMA_HOJA_CTRL < OLD.ULTIMA_HOJA_CTRL OR NEW.CODIGO_EMPRESA <> OLD.CODIGO_EMPRESA
                       OR NEW.CODIGO_SUCURSAL <> OLD.CODIGO_SUCURSAL)
    EXECUTE FUNCTION tmp_corr_hoja_vta_guarda();
