-- Salespeople: the plain save, and the check of their brand and family rows.

CALL qev_registra_abc('GN_VENDEDOR',
    'CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR, NOMBRE_CORTO_VENDEDOR, ESTADO_VENDEDOR, USUARIO');

-- A limiting code is a brand (M) or a family (F) of the salesperson's company. The catalogues are
-- read when a row is written, so they need not exist when this file is applied.
CREATE OR REPLACE FUNCTION gn_vendedor_familia_marca_valida() RETURNS trigger
    LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.TIPO_LIMITANTE = 'M' THEN
        PERFORM FROM IN_MARCA
          WHERE CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND CODIGO_MARCA = NEW.CODIGO_LIMITANTE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'No existe la marca: %', rtrim(NEW.CODIGO_LIMITANTE) USING ERRCODE = 'P0001';
        END IF;
    ELSE
        PERFORM FROM IN_FAMILIA
          WHERE CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND CODIGO_FAMILIA = NEW.CODIGO_LIMITANTE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'No existe la familia: %', rtrim(NEW.CODIGO_LIMITANTE) USING ERRCODE = 'P0001';
        END IF;
    END IF;
    RETURN NEW;
END
$$;
COMMENT ON FUNCTION gn_vendedor_familia_marca_valida() IS
    'Before a salesperson''s limiting row is written: its code must be a brand (M) or a family (F) of the company';

CREATE OR REPLACE TRIGGER TR_GN_VENDEDOR_FAMILIA_MARCA_VALIDA
    BEFORE INSERT OR UPDATE ON GN_VENDEDOR_FAMILIA_MARCA
    FOR EACH ROW EXECUTE FUNCTION gn_vendedor_familia_marca_valida();
