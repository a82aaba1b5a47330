-- Logins of the till users: they join qev_pv_usuarios.
\set grupo_usuarios qev_pv_usuarios
\ir ../../rutinas/logins.sql
