-- The login functions again: deleting a login also removes what it made for itself in this
-- database (large objects, its default privileges), which would otherwise keep it from being
-- dropped.
\set grupo_usuarios qev_usuarios
\ir ../logins.sql
