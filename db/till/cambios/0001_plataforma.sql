-- Platform of the till database; its program users are qev_pv_usuarios. Its routines are in
-- rutinas/000_plataforma.sql.
\set grupo_usuarios qev_pv_usuarios
\ir ../../plataforma.sql
