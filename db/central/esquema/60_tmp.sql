-- The central database's schema for a fresh install: the work tables of reports and sales records (tmp_).
-- Made by ./qev esquema from db/central/cambios; never edited by hand: a change is a new file
-- in db/central/cambios, then ./qev esquema (docs/ESQUEMA.md).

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
-- Name: tmp_corr_hoja_vta; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.tmp_corr_hoja_vta (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_nivel_precio character(5),
    ultima_hoja_ctrl integer DEFAULT 0 NOT NULL,
    CONSTRAINT ck_tmp_corr_hoja_vta_ultima CHECK ((ultima_hoja_ctrl >= 0))
);

--
-- Name: TABLE tmp_corr_hoja_vta; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.tmp_corr_hoja_vta IS 'Correlativo de hojas de control de venta de cada sucursal y el nivel de precio de su registro de ventas.';

--
-- Name: tmp_hoja_ctrl_det; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.tmp_hoja_ctrl_det (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    fecha_venta date NOT NULL,
    secuencia integer NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_um character(5) NOT NULL,
    codigo_vendedor character(5) NOT NULL,
    cantidad_venta_um numeric(15,5) NOT NULL,
    cantidad_st numeric(15,5) DEFAULT 0 NOT NULL,
    precio_venta numeric(19,4) DEFAULT 0 NOT NULL,
    valor_bruto numeric(19,4) DEFAULT 0 NOT NULL,
    valor_descuento numeric(19,4) DEFAULT 0 NOT NULL,
    valor_neto numeric(19,4) DEFAULT 0 NOT NULL,
    valor_iva numeric(19,4) DEFAULT 0 NOT NULL,
    total_linea numeric(19,4) DEFAULT 0 NOT NULL,
    costo_st numeric(20,10) DEFAULT 0 NOT NULL,
    CONSTRAINT ck_tmp_hoja_ctrl_det_cantidad CHECK ((cantidad_venta_um > (0)::numeric)),
    CONSTRAINT ck_tmp_hoja_ctrl_det_secuencia CHECK ((secuencia > 0))
)
WITH (fillfactor='50');

--
-- Name: TABLE tmp_hoja_ctrl_det; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.tmp_hoja_ctrl_det IS 'Líneas del registro diario de ventas: producto, unidad, vendedor y cantidad, con su precio y valores en moneda base.';

--
-- Name: tmp_hoja_ctrl_enc; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.tmp_hoja_ctrl_enc (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    fecha_venta date NOT NULL,
    codigo_bodega character(5) NOT NULL,
    obs_dia character varying(255),
    estado_venta character(1) DEFAULT 'P'::bpchar NOT NULL,
    tasa_dolar numeric(13,7) NOT NULL,
    mnt_efectivo numeric(19,4) DEFAULT 0 NOT NULL,
    mnt_cheque numeric(19,4) DEFAULT 0 NOT NULL,
    mnt_tc numeric(19,4) DEFAULT 0 NOT NULL,
    mnt_gasto numeric(19,4) DEFAULT 0 NOT NULL,
    mnt_anticipo numeric(19,4) DEFAULT 0 NOT NULL,
    mnt_otro numeric(19,4) DEFAULT 0 NOT NULL,
    total_mnt numeric(19,4) GENERATED ALWAYS AS ((((((mnt_efectivo + mnt_cheque) + mnt_tc) + mnt_gasto) + mnt_anticipo) + mnt_otro)) STORED,
    total_det numeric(19,4) DEFAULT 0 NOT NULL,
    sobra_falta numeric(19,4) GENERATED ALWAYS AS (((((((mnt_efectivo + mnt_cheque) + mnt_tc) + mnt_gasto) + mnt_anticipo) + mnt_otro) - total_det)) STORED,
    corr_impresion integer DEFAULT 0 NOT NULL,
    version_registro integer DEFAULT 1 NOT NULL,
    usuario_autorizacion character varying(15),
    fecha_autorizacion timestamp(0) without time zone,
    CONSTRAINT ck_tmp_hoja_ctrl_enc_estado CHECK ((estado_venta = ANY (ARRAY['P'::bpchar, 'A'::bpchar]))),
    CONSTRAINT ck_tmp_hoja_ctrl_enc_montos CHECK (((mnt_efectivo >= (0)::numeric) AND (mnt_cheque >= (0)::numeric) AND (mnt_tc >= (0)::numeric) AND (mnt_gasto >= (0)::numeric) AND (mnt_anticipo >= (0)::numeric) AND (mnt_otro >= (0)::numeric))),
    CONSTRAINT ck_tmp_hoja_ctrl_enc_tasa CHECK ((tasa_dolar > (0)::numeric))
);

--
-- Name: TABLE tmp_hoja_ctrl_enc; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.tmp_hoja_ctrl_enc IS 'Registro diario de ventas: un día de ventas de una sucursal, su desglose de caja y sus totales (P pendiente, A autorizado).';

--
-- Name: tmp_hoja_ctrl_num; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.tmp_hoja_ctrl_num (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    fecha_venta date NOT NULL,
    hoja_control integer NOT NULL,
    CONSTRAINT ck_tmp_hoja_ctrl_num_hoja CHECK ((hoja_control > 0))
);

--
-- Name: TABLE tmp_hoja_ctrl_num; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.tmp_hoja_ctrl_num IS 'Hojas de control de venta utilizadas en un día del registro de ventas.';

--
-- Name: tmp_parametro; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.tmp_parametro (
    codigo_empresa character(5) NOT NULL,
    sal_vta character(5) NOT NULL,
    vendedor_registro character(5),
    cliente_registro integer
);

--
-- Name: TABLE tmp_parametro; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.tmp_parametro IS 'Parámetros del registro diario de ventas de cada empresa.';

--
-- Data for Name: tmp_corr_hoja_vta; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tmp_corr_hoja_vta (codigo_empresa, codigo_sucursal, codigo_nivel_precio, ultima_hoja_ctrl) FROM stdin;
\.

--
-- Data for Name: tmp_hoja_ctrl_det; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tmp_hoja_ctrl_det (codigo_empresa, codigo_sucursal, fecha_venta, secuencia, codigo_producto, codigo_um, codigo_vendedor, cantidad_venta_um, cantidad_st, precio_venta, valor_bruto, valor_descuento, valor_neto, valor_iva, total_linea, costo_st) FROM stdin;
\.

--
-- Data for Name: tmp_hoja_ctrl_enc; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tmp_hoja_ctrl_enc (codigo_empresa, codigo_sucursal, fecha_venta, codigo_bodega, obs_dia, estado_venta, tasa_dolar, mnt_efectivo, mnt_cheque, mnt_tc, mnt_gasto, mnt_anticipo, mnt_otro, total_det, corr_impresion, version_registro, usuario_autorizacion, fecha_autorizacion) FROM stdin;
\.

--
-- Data for Name: tmp_hoja_ctrl_num; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tmp_hoja_ctrl_num (codigo_empresa, codigo_sucursal, fecha_venta, hoja_control) FROM stdin;
\.

--
-- Data for Name: tmp_parametro; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tmp_parametro (codigo_empresa, sal_vta, vendedor_registro, cliente_registro) FROM stdin;
\.

--
-- Name: tmp_corr_hoja_vta pk_tmp_corr_hoja_vta; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tmp_corr_hoja_vta
    ADD CONSTRAINT pk_tmp_corr_hoja_vta PRIMARY KEY (codigo_empresa, codigo_sucursal);

--
-- Name: tmp_hoja_ctrl_det pk_tmp_hoja_ctrl_det; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tmp_hoja_ctrl_det
    ADD CONSTRAINT pk_tmp_hoja_ctrl_det PRIMARY KEY (codigo_empresa, codigo_sucursal, fecha_venta, secuencia) DEFERRABLE;

--
-- Name: tmp_hoja_ctrl_enc pk_tmp_hoja_ctrl_enc; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tmp_hoja_ctrl_enc
    ADD CONSTRAINT pk_tmp_hoja_ctrl_enc PRIMARY KEY (codigo_empresa, codigo_sucursal, fecha_venta);

--
-- Name: tmp_hoja_ctrl_num pk_tmp_hoja_ctrl_num; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tmp_hoja_ctrl_num
    ADD CONSTRAINT pk_tmp_hoja_ctrl_num PRIMARY KEY (codigo_empresa, codigo_sucursal, fecha_venta, hoja_control);

--
-- Name: tmp_parametro pk_tmp_parametro; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tmp_parametro
    ADD CONSTRAINT pk_tmp_parametro PRIMARY KEY (codigo_empresa);

--
-- Name: tmp_hoja_ctrl_num uq_tmp_hoja_ctrl_num_hoja; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tmp_hoja_ctrl_num
    ADD CONSTRAINT uq_tmp_hoja_ctrl_num_hoja UNIQUE (codigo_empresa, codigo_sucursal, hoja_control);

--
-- Name: ix_tmp_corr_hoja_vta_nivel; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_tmp_corr_hoja_vta_nivel ON public.tmp_corr_hoja_vta USING btree (codigo_empresa, codigo_nivel_precio);

--
-- Name: ix_tmp_hoja_ctrl_det_um; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_tmp_hoja_ctrl_det_um ON public.tmp_hoja_ctrl_det USING btree (codigo_empresa, codigo_producto, codigo_um);

--
-- Name: ix_tmp_hoja_ctrl_det_vendedor; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_tmp_hoja_ctrl_det_vendedor ON public.tmp_hoja_ctrl_det USING btree (codigo_empresa, codigo_vendedor);

--
-- Name: ix_tmp_hoja_ctrl_enc_bodega; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_tmp_hoja_ctrl_enc_bodega ON public.tmp_hoja_ctrl_enc USING btree (codigo_empresa, codigo_bodega);

--
-- Name: ix_tmp_hoja_ctrl_enc_fecha; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_tmp_hoja_ctrl_enc_fecha ON public.tmp_hoja_ctrl_enc USING btree (codigo_empresa, fecha_venta);

--
-- Name: TABLE tmp_corr_hoja_vta; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tmp_corr_hoja_vta TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tmp_corr_hoja_vta TO qev_administradores;

--
-- Name: TABLE tmp_hoja_ctrl_det; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT,DELETE,UPDATE ON TABLE public.tmp_hoja_ctrl_det TO qev_usuarios;
GRANT INSERT,DELETE,UPDATE ON TABLE public.tmp_hoja_ctrl_det TO qev_administradores;

--
-- Name: COLUMN tmp_hoja_ctrl_det.codigo_empresa; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_empresa) ON TABLE public.tmp_hoja_ctrl_det TO qev_usuarios;
GRANT SELECT(codigo_empresa) ON TABLE public.tmp_hoja_ctrl_det TO qev_administradores;

--
-- Name: COLUMN tmp_hoja_ctrl_det.codigo_sucursal; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_sucursal) ON TABLE public.tmp_hoja_ctrl_det TO qev_usuarios;
GRANT SELECT(codigo_sucursal) ON TABLE public.tmp_hoja_ctrl_det TO qev_administradores;

--
-- Name: COLUMN tmp_hoja_ctrl_det.fecha_venta; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(fecha_venta) ON TABLE public.tmp_hoja_ctrl_det TO qev_usuarios;
GRANT SELECT(fecha_venta) ON TABLE public.tmp_hoja_ctrl_det TO qev_administradores;

--
-- Name: COLUMN tmp_hoja_ctrl_det.secuencia; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(secuencia) ON TABLE public.tmp_hoja_ctrl_det TO qev_usuarios;
GRANT SELECT(secuencia) ON TABLE public.tmp_hoja_ctrl_det TO qev_administradores;

--
-- Name: COLUMN tmp_hoja_ctrl_det.codigo_producto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_producto) ON TABLE public.tmp_hoja_ctrl_det TO qev_usuarios;
GRANT SELECT(codigo_producto) ON TABLE public.tmp_hoja_ctrl_det TO qev_administradores;

--
-- Name: COLUMN tmp_hoja_ctrl_det.codigo_um; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_um) ON TABLE public.tmp_hoja_ctrl_det TO qev_usuarios;
GRANT SELECT(codigo_um) ON TABLE public.tmp_hoja_ctrl_det TO qev_administradores;

--
-- Name: COLUMN tmp_hoja_ctrl_det.codigo_vendedor; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_vendedor) ON TABLE public.tmp_hoja_ctrl_det TO qev_usuarios;
GRANT SELECT(codigo_vendedor) ON TABLE public.tmp_hoja_ctrl_det TO qev_administradores;

--
-- Name: COLUMN tmp_hoja_ctrl_det.cantidad_venta_um; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(cantidad_venta_um) ON TABLE public.tmp_hoja_ctrl_det TO qev_usuarios;
GRANT SELECT(cantidad_venta_um) ON TABLE public.tmp_hoja_ctrl_det TO qev_administradores;

--
-- Name: COLUMN tmp_hoja_ctrl_det.cantidad_st; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(cantidad_st) ON TABLE public.tmp_hoja_ctrl_det TO qev_usuarios;
GRANT SELECT(cantidad_st) ON TABLE public.tmp_hoja_ctrl_det TO qev_administradores;

--
-- Name: COLUMN tmp_hoja_ctrl_det.precio_venta; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(precio_venta) ON TABLE public.tmp_hoja_ctrl_det TO qev_usuarios;
GRANT SELECT(precio_venta) ON TABLE public.tmp_hoja_ctrl_det TO qev_administradores;

--
-- Name: COLUMN tmp_hoja_ctrl_det.valor_bruto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(valor_bruto) ON TABLE public.tmp_hoja_ctrl_det TO qev_usuarios;
GRANT SELECT(valor_bruto) ON TABLE public.tmp_hoja_ctrl_det TO qev_administradores;

--
-- Name: COLUMN tmp_hoja_ctrl_det.valor_descuento; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(valor_descuento) ON TABLE public.tmp_hoja_ctrl_det TO qev_usuarios;
GRANT SELECT(valor_descuento) ON TABLE public.tmp_hoja_ctrl_det TO qev_administradores;

--
-- Name: COLUMN tmp_hoja_ctrl_det.valor_neto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(valor_neto) ON TABLE public.tmp_hoja_ctrl_det TO qev_usuarios;
GRANT SELECT(valor_neto) ON TABLE public.tmp_hoja_ctrl_det TO qev_administradores;

--
-- Name: COLUMN tmp_hoja_ctrl_det.valor_iva; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(valor_iva) ON TABLE public.tmp_hoja_ctrl_det TO qev_usuarios;
GRANT SELECT(valor_iva) ON TABLE public.tmp_hoja_ctrl_det TO qev_administradores;

--
-- Name: COLUMN tmp_hoja_ctrl_det.total_linea; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(total_linea) ON TABLE public.tmp_hoja_ctrl_det TO qev_usuarios;
GRANT SELECT(total_linea) ON TABLE public.tmp_hoja_ctrl_det TO qev_administradores;

--
-- Name: TABLE tmp_hoja_ctrl_enc; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tmp_hoja_ctrl_enc TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tmp_hoja_ctrl_enc TO qev_administradores;

--
-- Name: TABLE tmp_hoja_ctrl_num; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tmp_hoja_ctrl_num TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tmp_hoja_ctrl_num TO qev_administradores;

--
-- Name: TABLE tmp_parametro; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tmp_parametro TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tmp_parametro TO qev_administradores;
