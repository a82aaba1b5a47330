-- The save of a till customer. Like the sale, an add or a change marks the row for the
-- synchroniser (ACTUALIZAR_REGISTRO = 1); the caller never passes the mark. Invoker's rights:
-- the table's own right (a till user row) is checked by its statement trigger, what the login
-- may write by pv_cliente_caja below.
CREATE OR REPLACE PROCEDURE abc_pv_cliente(
    modo_abc            integer,
    codigo_empresa      bpchar  DEFAULT NULL,
    nit_cliente         varchar DEFAULT NULL,
    codigo_cliente      integer DEFAULT NULL,
    nombre_factura      varchar DEFAULT NULL,
    direccion_factura   varchar DEFAULT NULL,
    telefono_cliente    varchar DEFAULT NULL,
    exento_iva          bpchar  DEFAULT NULL,
    iva_en_precio       bpchar  DEFAULT NULL,
    descuento_cliente   numeric DEFAULT NULL,
    codigo_moneda       bpchar  DEFAULT NULL,
    codigo_nivel_precio bpchar  DEFAULT NULL,
    paga_en_cheques     bpchar  DEFAULT NULL)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
BEGIN
    CASE abc_pv_cliente.modo_abc
    WHEN 1 THEN
        INSERT INTO public.pv_cliente (codigo_empresa, nit_cliente, codigo_cliente, nombre_factura, direccion_factura,
                                       telefono_cliente, exento_iva, iva_en_precio, descuento_cliente, codigo_moneda,
                                       codigo_nivel_precio, paga_en_cheques, actualizar_registro)
        VALUES (abc_pv_cliente.codigo_empresa, abc_pv_cliente.nit_cliente, coalesce(abc_pv_cliente.codigo_cliente, 0),
                abc_pv_cliente.nombre_factura, abc_pv_cliente.direccion_factura, abc_pv_cliente.telefono_cliente,
                abc_pv_cliente.exento_iva, abc_pv_cliente.iva_en_precio, abc_pv_cliente.descuento_cliente,
                abc_pv_cliente.codigo_moneda, abc_pv_cliente.codigo_nivel_precio, abc_pv_cliente.paga_en_cheques, 1);
    WHEN 2 THEN
        DELETE FROM public.pv_cliente c
         WHERE c.codigo_empresa = abc_pv_cliente.codigo_empresa AND c.nit_cliente = abc_pv_cliente.nit_cliente
           AND c.codigo_cliente = coalesce(abc_pv_cliente.codigo_cliente, 0);
        IF NOT FOUND THEN
            RAISE EXCEPTION 'No existe el registro que desea eliminar';
        END IF;
    WHEN 3 THEN
        UPDATE public.pv_cliente c
           SET nombre_factura = abc_pv_cliente.nombre_factura, direccion_factura = abc_pv_cliente.direccion_factura,
               telefono_cliente = abc_pv_cliente.telefono_cliente, exento_iva = abc_pv_cliente.exento_iva,
               iva_en_precio = abc_pv_cliente.iva_en_precio, descuento_cliente = abc_pv_cliente.descuento_cliente,
               codigo_moneda = abc_pv_cliente.codigo_moneda, codigo_nivel_precio = abc_pv_cliente.codigo_nivel_precio,
               paga_en_cheques = abc_pv_cliente.paga_en_cheques, actualizar_registro = 1
         WHERE c.codigo_empresa = abc_pv_cliente.codigo_empresa AND c.nit_cliente = abc_pv_cliente.nit_cliente
           AND c.codigo_cliente = coalesce(abc_pv_cliente.codigo_cliente, 0);
        IF NOT FOUND THEN
            RAISE EXCEPTION 'No existe el registro que desea modificar';
        END IF;
    ELSE
        RAISE EXCEPTION 'Modo de mantenimiento no válido: %', abc_pv_cliente.modo_abc;
    END CASE;
END
$procedimiento$;

COMMENT ON PROCEDURE abc_pv_cliente(integer, bpchar, varchar, integer, varchar, varchar, varchar, bpchar, bpchar,
                                    numeric, bpchar, bpchar, bpchar)
    IS 'Adds (1), deletes (2) or changes (3) a till customer; adds and changes mark it for the synchroniser';
REVOKE ALL ON PROCEDURE abc_pv_cliente(integer, bpchar, varchar, integer, varchar, varchar, varchar, bpchar, bpchar,
                                       numeric, bpchar, bpchar, bpchar) FROM PUBLIC;
GRANT EXECUTE ON PROCEDURE abc_pv_cliente(integer, bpchar, varchar, integer, varchar, varchar, varchar, bpchar, bpchar,
                                          numeric, bpchar, bpchar, bpchar) TO qev_pv_usuarios, qev_administradores;
-- Run as the plain saves' role, like the generated ones (rutinas/plataforma.sql): it deletes the
-- customer, which the cashiers may not (a DELETE grant would let them lock the table).
GRANT CREATE ON SCHEMA public TO qev_escritura;
ALTER PROCEDURE abc_pv_cliente(integer, bpchar, varchar, integer, varchar, varchar, varchar, bpchar, bpchar,
                               numeric, bpchar, bpchar, bpchar) OWNER TO qev_escritura;
REVOKE CREATE ON SCHEMA public FROM qev_escritura;

-- What a login writes in the till's customers (tr_pv_copia, before each row), the sale's own
-- writes kept where the start of day loads them:
--   * the customer's discount is given or changed only by a login that may grant one
--     (pv_otorga_descuentos: a discount code of its own, or an administrator): a new customer
--     otherwise takes the one of the company's new-customer defaults, as the customers form and
--     the sale send it;
--   * on a till the start of day has loaded (pv_escribe_catalogos), a till user adds a customer
--     with the defaults' commercial values but the price level (the sale's new customer) and
--     changes only the name, address and telephone printed on invoices, marking the row for the
--     day-end; nothing else changes and nothing is deleted but by an administrator.
CREATE OR REPLACE FUNCTION pv_cliente_caja() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = public, pg_temp
AS $funcion$
DECLARE
    o PV_CLIENTE_OMISION;
BEGIN
    IF qev_es_administrador() THEN
        RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'DELETE' THEN
        PERFORM pv_exige_catalogos(TG_TABLE_NAME);
        RETURN OLD;
    END IF;
    IF TG_OP = 'INSERT' THEN
        SELECT * INTO o FROM PV_CLIENTE_OMISION c WHERE c.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA;
        IF coalesce(NEW.DESCUENTO_CLIENTE, 0) <> coalesce(o.DESCUENTO_CLIENTE, 0) AND NOT pv_otorga_descuentos() THEN
            RAISE EXCEPTION 'Un cliente nuevo tiene el descuento de las características de los nuevos clientes (% %%): solo un usuario con código de descuento puede darle otro.',
                  trim_scale(coalesce(o.DESCUENTO_CLIENTE, 0));
        END IF;
        IF (NEW.EXENTO_IVA, NEW.IVA_EN_PRECIO, NEW.PAGA_EN_CHEQUES, NEW.CODIGO_MONEDA)
           IS DISTINCT FROM (o.EXENTO_IVA, o.IVA_EN_PRECIO, o.PAGA_EN_CHEQUES, o.CODIGO_MONEDA)
           AND NOT pv_escribe_catalogos() THEN
            RAISE EXCEPTION 'Un cliente nuevo de esta caja toma las características de los nuevos clientes: solo el sincronizador o un administrador puede darle otras.';
        END IF;
        RETURN NEW;
    END IF;
    IF NEW.DESCUENTO_CLIENTE IS DISTINCT FROM OLD.DESCUENTO_CLIENTE AND NOT pv_otorga_descuentos() THEN
        RAISE EXCEPTION 'Solo un usuario con código de descuento puede cambiar el descuento del cliente.';
    END IF;
    IF ((to_jsonb(NEW) - ARRAY['nombre_factura', 'direccion_factura', 'telefono_cliente', 'actualizar_registro'])
        IS DISTINCT FROM (to_jsonb(OLD) - ARRAY['nombre_factura', 'direccion_factura', 'telefono_cliente', 'actualizar_registro'])
        OR NEW.ACTUALIZAR_REGISTRO < OLD.ACTUALIZAR_REGISTRO) THEN
        PERFORM pv_exige_catalogos(TG_TABLE_NAME);
    END IF;
    RETURN NEW;
END
$funcion$;

COMMENT ON FUNCTION pv_cliente_caja() IS
    'Row trigger of the till''s customers: discounts only from a login that may grant them; on a loaded till, the sale''s own writes only';
REVOKE ALL ON FUNCTION pv_cliente_caja() FROM PUBLIC, qev_pv_usuarios, qev_administradores;

CREATE OR REPLACE TRIGGER tr_pv_copia BEFORE INSERT OR UPDATE OR DELETE ON PV_CLIENTE FOR EACH ROW
    WHEN (current_user <> 'qev_owner' AND current_setting('is_superuser') <> 'on')
    EXECUTE FUNCTION pv_cliente_caja();
