-- Logins of the program users of the central database: they join qev_usuarios.
\set grupo_usuarios qev_usuarios
\ir ../../rutinas/logins.sql
