-- The till database's schema for a fresh install: the parameters (tm_).
-- Made by ./qev esquema from db/till/cambios; never edited by hand: a change is a new file
-- in db/till/cambios, then ./qev esquema (docs/ESQUEMA.md).

SET statement_timeout = 0;
SET lock_timeout = 0;
SET idle_in_transaction_session_timeout = 0;
SET client_encoding = 'UTF8';
SET standard_conforming_strings = on;
SELECT pg_catalog.set_config('search_path', '', false);
SET check_function_bodies = false;
SET xmloption = content;
SET client_min_messages = warning;
SET row_security = off;

SET default_tablespace = '';

SET default_table_access_method = heap;

--
-- Name: tm_parametro_trigger; Type: TABLE; Schema: public; Owner: -
--

CREATE UNLOGGED TABLE public.tm_parametro_trigger (
    id_tmp bigint NOT NULL,
    proceso_id integer NOT NULL,
    codigo1_tmp character(5),
    inicio_sesion timestamp with time zone NOT NULL
);

--
-- Name: TABLE tm_parametro_trigger; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.tm_parametro_trigger IS 'Parámetros que una conexión deja a los disparadores de la misma conexión.';

--
-- Name: tm_parametro_trigger_id_tmp_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.tm_parametro_trigger ALTER COLUMN id_tmp ADD GENERATED ALWAYS AS IDENTITY (
    SEQUENCE NAME public.tm_parametro_trigger_id_tmp_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);

--
-- Data for Name: tm_parametro_trigger; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tm_parametro_trigger (id_tmp, proceso_id, codigo1_tmp, inicio_sesion) FROM stdin;
\.

--
-- Name: tm_parametro_trigger_id_tmp_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.tm_parametro_trigger_id_tmp_seq', 1, false);

--
-- Name: tm_parametro_trigger pk_tm_parametro_trigger; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tm_parametro_trigger
    ADD CONSTRAINT pk_tm_parametro_trigger PRIMARY KEY (id_tmp);

--
-- Name: ix_tm_parametro_trigger_proceso; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_tm_parametro_trigger_proceso ON public.tm_parametro_trigger USING btree (proceso_id);

--
-- Name: TABLE tm_parametro_trigger; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_parametro_trigger TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_parametro_trigger TO qev_administradores;

--
-- Name: SEQUENCE tm_parametro_trigger_id_tmp_seq; Type: ACL; Schema: public; Owner: -
--

GRANT ALL ON SEQUENCE public.tm_parametro_trigger_id_tmp_seq TO qev_pv_usuarios;
GRANT ALL ON SEQUENCE public.tm_parametro_trigger_id_tmp_seq TO qev_administradores;
