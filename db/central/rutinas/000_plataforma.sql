-- Shared routines of the central database; its program users are qev_usuarios.
\set grupo_usuarios qev_usuarios
\ir ../../rutinas/plataforma.sql
\ir ../../rutinas/llaves.sql
