-- The save of a till customer. Like the sale, an add or a change marks the row for the
-- synchroniser (ACTUALIZAR_REGISTRO = 1); the caller never passes the mark. Invoker's rights:
-- the table's own right (a till user row) is checked by its statement trigger.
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
    LANGUAGE plpgsql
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
