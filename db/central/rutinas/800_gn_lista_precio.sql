-- The price-list save and the guard that keeps one list in force per branch and start date.

-- Mode 1 adds the list, 2 deletes it (the form deletes its branches and prices first), 3 changes
-- it; the start date and the kind of prices are fixed once the list exists.
CREATE OR REPLACE PROCEDURE abc_gn_lista_precio_enc(
    modo_abc           integer,
    codigo_empresa     bpchar  DEFAULT NULL,
    codigo_lista       bpchar  DEFAULT NULL,
    descripcion_lista  varchar DEFAULT NULL,
    fecha_ini          date    DEFAULT NULL,
    iva_en_precio      bpchar  DEFAULT NULL,
    valor_o_margen     bpchar  DEFAULT NULL,
    estado_lista       bpchar  DEFAULT NULL)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    fecha_guardada  date;
    tipo_guardado   bpchar;
BEGIN
    CASE abc_gn_lista_precio_enc.modo_abc
    WHEN 1 THEN
        INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI,
                                         IVA_EN_PRECIO, VALOR_O_MARGEN, ESTADO_LISTA)
        VALUES (abc_gn_lista_precio_enc.codigo_empresa, abc_gn_lista_precio_enc.codigo_lista,
                abc_gn_lista_precio_enc.descripcion_lista, abc_gn_lista_precio_enc.fecha_ini,
                abc_gn_lista_precio_enc.iva_en_precio, abc_gn_lista_precio_enc.valor_o_margen,
                coalesce(abc_gn_lista_precio_enc.estado_lista, 'A'));
    WHEN 2 THEN
        DELETE FROM GN_LISTA_PRECIO_ENC L
         WHERE L.CODIGO_EMPRESA = abc_gn_lista_precio_enc.codigo_empresa
           AND L.CODIGO_LISTA = abc_gn_lista_precio_enc.codigo_lista;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'No existe el registro que desea eliminar';
        END IF;
    WHEN 3 THEN
        SELECT L.FECHA_INI, L.VALOR_O_MARGEN INTO fecha_guardada, tipo_guardado
          FROM GN_LISTA_PRECIO_ENC L
         WHERE L.CODIGO_EMPRESA = abc_gn_lista_precio_enc.codigo_empresa
           AND L.CODIGO_LISTA = abc_gn_lista_precio_enc.codigo_lista
           FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'No existe el registro que desea modificar';
        END IF;
        IF abc_gn_lista_precio_enc.fecha_ini IS DISTINCT FROM fecha_guardada THEN
            RAISE EXCEPTION 'No se puede cambiar la fecha de vigencia de una lista de precios existente.'
                  USING ERRCODE = 'P0001';
        END IF;
        IF abc_gn_lista_precio_enc.valor_o_margen IS DISTINCT FROM tipo_guardado THEN
            RAISE EXCEPTION 'No se puede cambiar si los precios son valores o márgenes en una lista existente.'
                  USING ERRCODE = 'P0001';
        END IF;
        UPDATE GN_LISTA_PRECIO_ENC L
           SET DESCRIPCION_LISTA = abc_gn_lista_precio_enc.descripcion_lista,
               IVA_EN_PRECIO     = abc_gn_lista_precio_enc.iva_en_precio,
               ESTADO_LISTA      = coalesce(abc_gn_lista_precio_enc.estado_lista, L.ESTADO_LISTA)
         WHERE L.CODIGO_EMPRESA = abc_gn_lista_precio_enc.codigo_empresa
           AND L.CODIGO_LISTA = abc_gn_lista_precio_enc.codigo_lista;
    ELSE
        RAISE EXCEPTION 'Modo de mantenimiento no válido: %', abc_gn_lista_precio_enc.modo_abc;
    END CASE;
END
$$;
COMMENT ON PROCEDURE abc_gn_lista_precio_enc IS
    'Adds, deletes or changes a price-list header; the start date and the kind of prices stay as added';
-- Run as the plain saves' role, like the generated ones (rutinas/plataforma.sql): it deletes the
-- header, which the users may not (a DELETE grant would let them lock the table).
GRANT CREATE ON SCHEMA public TO qev_escritura;
ALTER PROCEDURE abc_gn_lista_precio_enc OWNER TO qev_escritura;
REVOKE CREATE ON SCHEMA public FROM qev_escritura;

-- Two active lists of one branch with the same start date leave the price in force undecided.
-- Checked at commit, with the branch's row locked, so two sessions cannot both commit a tie.
CREATE OR REPLACE FUNCTION gn_lista_precio_revisa_empate(empresa bpchar, lista bpchar, sucursal bpchar)
    RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    otra   text;
    fecha  date;
BEGIN
    -- NO KEY UPDATE: it waits for another tie check of the branch, not for the key locks that
    -- the branch rows' inserts hold.
    PERFORM FROM GN_SUCURSAL S
      WHERE S.CODIGO_EMPRESA = empresa AND S.CODIGO_SUCURSAL = sucursal
        FOR NO KEY UPDATE;
    SELECT rtrim(O.CODIGO_LISTA), O.FECHA_INI INTO otra, fecha
      FROM GN_LISTA_PRECIO_ENC L
      JOIN GN_LISTA_PRECIO_ENC O
        ON O.CODIGO_EMPRESA = L.CODIGO_EMPRESA AND O.FECHA_INI = L.FECHA_INI
       AND O.CODIGO_LISTA <> L.CODIGO_LISTA AND O.ESTADO_LISTA = 'A'
      JOIN GN_LISTA_PRECIO_SUCURSAL B
        ON B.CODIGO_EMPRESA = O.CODIGO_EMPRESA AND B.CODIGO_LISTA = O.CODIGO_LISTA
       AND B.CODIGO_SUCURSAL = sucursal
     WHERE L.CODIGO_EMPRESA = empresa AND L.CODIGO_LISTA = lista AND L.ESTADO_LISTA = 'A'
       AND EXISTS (SELECT FROM GN_LISTA_PRECIO_SUCURSAL M
                    WHERE M.CODIGO_EMPRESA = empresa AND M.CODIGO_LISTA = lista
                      AND M.CODIGO_SUCURSAL = sucursal)
     ORDER BY O.CODIGO_LISTA
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'Ya existe la lista % vigente desde % para la sucursal %.',
                        otra, to_char(fecha, 'DD/MM/YYYY'), rtrim(sucursal)
              USING ERRCODE = 'P0001';
    END IF;
END
$$;
COMMENT ON FUNCTION gn_lista_precio_revisa_empate(bpchar, bpchar, bpchar) IS
    'Refuses an active list ticked for a branch when another active list of that branch has the same start date';

CREATE OR REPLACE FUNCTION gn_lista_precio_sucursal_empate() RETURNS trigger
    LANGUAGE plpgsql AS $$
BEGIN
    PERFORM gn_lista_precio_revisa_empate(NEW.CODIGO_EMPRESA, NEW.CODIGO_LISTA, NEW.CODIGO_SUCURSAL);
    RETURN NULL;
END
$$;

CREATE OR REPLACE FUNCTION gn_lista_precio_enc_empate() RETURNS trigger
    LANGUAGE plpgsql AS $$
DECLARE
    sucursal bpchar;
BEGIN
    FOR sucursal IN
        SELECT B.CODIGO_SUCURSAL FROM GN_LISTA_PRECIO_SUCURSAL B
         WHERE B.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND B.CODIGO_LISTA = NEW.CODIGO_LISTA
         ORDER BY B.CODIGO_SUCURSAL
    LOOP
        PERFORM gn_lista_precio_revisa_empate(NEW.CODIGO_EMPRESA, NEW.CODIGO_LISTA, sucursal);
    END LOOP;
    RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS TR_GN_LISTA_PRECIO_SUCURSAL_EMPATE ON GN_LISTA_PRECIO_SUCURSAL;
CREATE CONSTRAINT TRIGGER TR_GN_LISTA_PRECIO_SUCURSAL_EMPATE
    AFTER INSERT OR UPDATE ON GN_LISTA_PRECIO_SUCURSAL
    DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION gn_lista_precio_sucursal_empate();

DROP TRIGGER IF EXISTS TR_GN_LISTA_PRECIO_ENC_EMPATE ON GN_LISTA_PRECIO_ENC;
CREATE CONSTRAINT TRIGGER TR_GN_LISTA_PRECIO_ENC_EMPATE
    AFTER UPDATE OF FECHA_INI, ESTADO_LISTA ON GN_LISTA_PRECIO_ENC
    DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION gn_lista_precio_enc_empate();
