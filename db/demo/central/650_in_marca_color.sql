-- The clothing brand's colours, each tied to the company's active standard colour of its name. The
-- standard colours come with the commercial catalogues; those missing are made here.
DO $$
BEGIN
    IF to_regclass('gn_color') IS NULL THEN
        RETURN;
    END IF;
    EXECUTE $i$
        INSERT INTO GN_COLOR (CODIGO_EMPRESA, CODIGO_COLOR_STD, DESCRIPCION_COLOR_STD, ESTADO_COLOR_STD)
        SELECT 'TLE', n.codigo, n.nombre, 'A'
          FROM (VALUES ('NGR', 'Negro'), ('BCO', 'Blanco'), ('RJO', 'Rojo')) AS n(codigo, nombre)
         WHERE NOT EXISTS (SELECT FROM GN_COLOR g
                            WHERE g.CODIGO_EMPRESA = 'TLE' AND g.ESTADO_COLOR_STD = 'A'
                              AND upper(g.DESCRIPCION_COLOR_STD) LIKE upper(n.nombre) || '%')
        ON CONFLICT DO NOTHING $i$;
    EXECUTE $i$
        INSERT INTO IN_MARCA_COLOR (CODIGO_EMPRESA, CODIGO_MARCA, CODIGO_COLOR, DESCRIPCION_COLOR,
                                    DESCRIPCION_CORTA_COLOR, CODIGO_COLOR_STD, ESTADO_COLOR)
        SELECT DISTINCT ON (c.codigo) 'TLE', 'MOD', c.codigo, c.descripcion, c.corta, g.CODIGO_COLOR_STD, c.estado
          FROM (VALUES ('NE', 'Negro carbón', 'Negro', 'Negro', 'A'), ('BL', 'Blanco hueso', 'Blanco', 'Blanco', 'A'),
                       ('RO', 'Rojo vino', 'Vino', 'Rojo', 'I')) AS c(codigo, descripcion, corta, nombre, estado)
          JOIN GN_COLOR g ON g.CODIGO_EMPRESA = 'TLE' AND g.ESTADO_COLOR_STD = 'A'
                         AND upper(g.DESCRIPCION_COLOR_STD) LIKE upper(c.nombre) || '%'
         ORDER BY c.codigo, g.CODIGO_COLOR_STD
        ON CONFLICT DO NOTHING $i$;
END
$$;
