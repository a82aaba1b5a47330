-- The product's sub-code type, family, sub-family and brand now have their tables. Rows an
-- earlier version left may name codes those tables do not hold yet: the keys are then added
-- without checking the old rows (new and changed rows are checked) and the demo data checks
-- them once its catalogue rows are in.

ALTER TABLE IN_PRODUCTO
    ADD CONSTRAINT FK_IN_PRODUCTO_TIPO_SUBCODIGO FOREIGN KEY (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO)
        REFERENCES IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO) NOT VALID,
    ADD CONSTRAINT FK_IN_PRODUCTO_FAMILIA FOREIGN KEY (CODIGO_EMPRESA, CODIGO_FAMILIA)
        REFERENCES IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA) NOT VALID,
    ADD CONSTRAINT FK_IN_PRODUCTO_SUBFAMILIA FOREIGN KEY (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA)
        REFERENCES IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA) NOT VALID,
    ADD CONSTRAINT FK_IN_PRODUCTO_MARCA FOREIGN KEY (CODIGO_EMPRESA, CODIGO_MARCA)
        REFERENCES IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA) NOT VALID;

-- Where every row already has its catalogue rows (no products yet, say), the keys are checked now.
DO $$
DECLARE
    llave text;
BEGIN
    FOREACH llave IN ARRAY ARRAY['fk_in_producto_tipo_subcodigo', 'fk_in_producto_familia',
                                 'fk_in_producto_subfamilia', 'fk_in_producto_marca'] LOOP
        BEGIN
            EXECUTE format('ALTER TABLE IN_PRODUCTO VALIDATE CONSTRAINT %I', llave);
        EXCEPTION WHEN foreign_key_violation THEN
            RAISE NOTICE 'La llave % queda sin comprobar sobre las filas anteriores', llave;
        END;
    END LOOP;
END
$$;
