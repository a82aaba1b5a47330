-- Deleting a goods-income type: only its counters still at 0 go with it. The counters are the
-- database's: the trigger writes them as their owner, for a delete the user's rights allowed.

CREATE OR REPLACE FUNCTION in_tipo_ingreso_elimina_correlativos() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    sucursal text;
    numero   integer;
BEGIN
    -- Locked first: no income takes a number between the check and the delete.
    PERFORM FROM IN_CORRELATIVO_INGRESO
      WHERE CODIGO_EMPRESA = OLD.CODIGO_EMPRESA AND CODIGO_TIPO_INGRESO = OLD.CODIGO_TIPO_INGRESO
        FOR UPDATE;
    SELECT rtrim(CODIGO_SUCURSAL), ULTIMO_NUM_INGRESO INTO sucursal, numero
      FROM IN_CORRELATIVO_INGRESO
     WHERE CODIGO_EMPRESA = OLD.CODIGO_EMPRESA AND CODIGO_TIPO_INGRESO = OLD.CODIGO_TIPO_INGRESO
       AND ULTIMO_NUM_INGRESO > 0
     ORDER BY CODIGO_SUCURSAL
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'No se puede eliminar el tipo de ingreso %: la sucursal % ya utilizó sus correlativos (último número %).',
                        rtrim(OLD.CODIGO_TIPO_INGRESO), sucursal, numero
              USING ERRCODE = 'P0001';
    END IF;
    DELETE FROM IN_CORRELATIVO_INGRESO
     WHERE CODIGO_EMPRESA = OLD.CODIGO_EMPRESA AND CODIGO_TIPO_INGRESO = OLD.CODIGO_TIPO_INGRESO;
    RETURN OLD;
END
$$;
COMMENT ON FUNCTION in_tipo_ingreso_elimina_correlativos() IS
    'Before a goods-income type is deleted: refuses when a branch''s counter of it is above 0, else deletes its counters';

CREATE OR REPLACE TRIGGER TR_IN_TIPO_INGRESO_CORRELATIVOS BEFORE DELETE ON IN_TIPO_INGRESO
    FOR EACH ROW EXECUTE FUNCTION in_tipo_ingreso_elimina_correlativos();
