-- The demo administrator's rights and company; its login is made by the set-up.
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO,
                        PERMITE_ADM, PERMITE_OPE, PERMITE_AUT, PERMITE_IMP, PERMITE_COS)
VALUES ('demo', 'Administrador', 'de Demostración', 1, 1, 1, 1, 1);

INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA)
VALUES ('demo', 'TLE');
