-- Platform of the central database; its program users are qev_usuarios. Its routines are in
-- rutinas/000_plataforma.sql.
\set grupo_usuarios qev_usuarios
\ir ../../plataforma.sql
