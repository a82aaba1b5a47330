-- Shared routines of the till database; its program users are qev_pv_usuarios.
\set grupo_usuarios qev_pv_usuarios
\ir ../../rutinas/plataforma.sql
\ir ../../rutinas/llaves.sql
