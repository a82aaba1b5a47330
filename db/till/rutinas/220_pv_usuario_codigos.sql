-- The authorisation codes of the till users are kept as salted hashes that the till users' group
-- cannot read; the sale asks these functions instead. A code is compared whole, as typed.

-- 'D': the code is the discount code of the session's own user row. 'A': the code is the
-- cancellation code of any user row. Anything else, or an empty code, is false.
CREATE OR REPLACE FUNCTION pv_codigo_valido(tipo text, codigo text) RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path = public, pg_temp
AS $funcion$
BEGIN
    IF pv_codigo_valido.codigo IS NULL OR pv_codigo_valido.codigo = '' THEN
        RETURN false;
    END IF;
    IF pv_codigo_valido.tipo = 'D' THEN
        RETURN EXISTS (SELECT
                         FROM PV_USUARIO u
                        WHERE u.USUARIO = session_user
                          AND u.CODIGO_DESCUENTO IS NOT NULL
                          AND u.CODIGO_DESCUENTO = crypt(pv_codigo_valido.codigo, u.CODIGO_DESCUENTO));
    ELSIF pv_codigo_valido.tipo = 'A' THEN
        RETURN EXISTS (SELECT
                         FROM PV_USUARIO u
                        WHERE u.CODIGO_ANULACION IS NOT NULL
                          AND u.CODIGO_ANULACION = crypt(pv_codigo_valido.codigo, u.CODIGO_ANULACION));
    END IF;
    RETURN false;
END
$funcion$;

COMMENT ON FUNCTION pv_codigo_valido(text, text) IS
    'D: the code is the session user''s discount code; A: the code is any user''s cancellation code';

-- Whether any till user has a cancellation code (else the sale asks a question instead).
CREATE OR REPLACE FUNCTION pv_existe_codigo_anulacion() RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path = public, pg_temp
    RETURN EXISTS (SELECT FROM PV_USUARIO u WHERE u.CODIGO_ANULACION IS NOT NULL);

COMMENT ON FUNCTION pv_existe_codigo_anulacion() IS 'True when some till user has a cancellation code';

-- The hash that is stored for a typed code: a new salt every time; Null for an empty code.
CREATE OR REPLACE FUNCTION pv_cifra_codigo(codigo text) RETURNS text
    LANGUAGE sql VOLATILE
    SET search_path = public, pg_temp
    RETURN CASE WHEN pv_cifra_codigo.codigo IS NULL OR pv_cifra_codigo.codigo = '' THEN NULL
                ELSE crypt(pv_cifra_codigo.codigo, gen_salt('bf', 8)) END;

COMMENT ON FUNCTION pv_cifra_codigo(text) IS 'Salted hash of an authorisation code; Null for an empty one';

REVOKE ALL ON FUNCTION pv_codigo_valido(text, text), pv_existe_codigo_anulacion(), pv_cifra_codigo(text)
    FROM PUBLIC, qev_pv_usuarios, qev_administradores;
GRANT EXECUTE ON FUNCTION pv_codigo_valido(text, text), pv_existe_codigo_anulacion() TO qev_pv_usuarios, qev_administradores;
GRANT EXECUTE ON FUNCTION pv_cifra_codigo(text) TO qev_administradores;
