-- Helpers of the SQL checks, loaded by ./qev test before each file of db/tests/<database>/ in the
-- same transaction.

\set ON_ERROR_STOP 1

-- Fails the statement when the condition is false.
CREATE FUNCTION pg_temp.comprueba(condicion boolean, que text) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    IF condicion IS NOT TRUE THEN
        RAISE EXCEPTION 'Falló la comprobación: %', que;
    END IF;
END
$$;

-- The SQLSTATE of a statement expected to fail, or 'ok'.
CREATE FUNCTION pg_temp.estado_de(sentencia text) RETURNS text
    LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE sentencia;
    RETURN 'ok';
EXCEPTION WHEN OTHERS THEN
    RETURN SQLSTATE;
END
$$;

-- The SQLSTATE and message of a statement expected to fail, or 'ok'.
CREATE FUNCTION pg_temp.error_de(sentencia text) RETURNS text
    LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE sentencia;
    RETURN 'ok';
EXCEPTION WHEN OTHERS THEN
    RETURN SQLSTATE || ' ' || SQLERRM;
END
$$;

-- The first column of a statement's first row, as a number (Null for no row).
CREATE FUNCTION pg_temp.numero(sentencia text) RETURNS integer
    LANGUAGE plpgsql AS $$
DECLARE
    n integer;
BEGIN
    EXECUTE sentencia INTO n;
    RETURN n;
END
$$;
