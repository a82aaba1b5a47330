-- The sales' routines; their users are qev_pv_usuarios.
\set grupo_usuarios qev_pv_usuarios
-- Arithmetic of a sales line, shared with the central database.
\ir ../../rutinas/ventas.sql
-- The registration of the sales-document kinds, shared with the central database.
\ir ../../rutinas/documentos.sql
