-- The demo's program users of company TLE (their logins are made by the set-up): ana works the
-- documents (OPE), beto keeps the catalogues and sees and changes costs (ADM, COS).
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO,
                        PERMITE_ADM, PERMITE_OPE, PERMITE_AUT, PERMITE_IMP, PERMITE_COS)
VALUES ('ana', 'Ana', 'de Demostración', 0, 1, 0, 0, 0),
       ('beto', 'Beto', 'de Demostración', 1, 0, 0, 0, 1);

INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA)
VALUES ('ana', 'TLE'), ('beto', 'TLE');
