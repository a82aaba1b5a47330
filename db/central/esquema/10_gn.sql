-- The central database's schema for a fresh install: the general tables (gn_): companies, branches, users, series, customers, suppliers, price lists.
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
-- Name: gn_banco; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_banco (
    codigo_empresa character(5) NOT NULL,
    codigo_banco character(5) NOT NULL,
    descripcion_banco character varying(80) NOT NULL,
    descripcion_corta_banco character varying(20),
    estado_banco character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_gn_banco_estado CHECK ((estado_banco = ANY (ARRAY['A'::bpchar, 'I'::bpchar])))
);

--
-- Name: TABLE gn_banco; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_banco IS 'Bancos de cada empresa.';

--
-- Name: gn_banco_cuenta; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_banco_cuenta (
    codigo_empresa character(5) NOT NULL,
    codigo_banco character(5) NOT NULL,
    codigo_cuenta character(5) NOT NULL,
    numero_cuenta character varying(20) NOT NULL,
    nombre_cuenta character varying(80) NOT NULL,
    codigo_moneda character(5) NOT NULL,
    tipo_cuenta_banco character(1) NOT NULL,
    estado_cuenta character(1) DEFAULT 'A'::bpchar NOT NULL,
    saldo_cuenta_banco numeric(19,4) DEFAULT 0 NOT NULL,
    CONSTRAINT ck_gn_banco_cuenta_estado CHECK ((estado_cuenta = ANY (ARRAY['A'::bpchar, 'I'::bpchar]))),
    CONSTRAINT ck_gn_banco_cuenta_tipo CHECK ((tipo_cuenta_banco = ANY (ARRAY['M'::bpchar, 'A'::bpchar])))
);

--
-- Name: TABLE gn_banco_cuenta; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_banco_cuenta IS 'Cuentas de la empresa en cada banco: M monetaria (cheques), A de ahorro.';

--
-- Name: gn_clase_cliente; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_clase_cliente (
    codigo_empresa character(5) NOT NULL,
    codigo_clase character(5) NOT NULL,
    descripcion_clase character varying(80) NOT NULL,
    descripcion_corta_clase character varying(20),
    estado_clase character(1) DEFAULT 'A'::bpchar NOT NULL,
    acepta_sobregiro character(1) DEFAULT 'N'::bpchar NOT NULL,
    acepta_morosidad character(1) DEFAULT 'N'::bpchar NOT NULL,
    acepta_cheque_rechazado character(1) DEFAULT 'N'::bpchar NOT NULL,
    CONSTRAINT ck_gn_clase_cliente_cheque CHECK ((acepta_cheque_rechazado = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_gn_clase_cliente_estado CHECK ((estado_clase = ANY (ARRAY['A'::bpchar, 'I'::bpchar]))),
    CONSTRAINT ck_gn_clase_cliente_morosidad CHECK ((acepta_morosidad = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_gn_clase_cliente_sobregiro CHECK ((acepta_sobregiro = ANY (ARRAY['S'::bpchar, 'N'::bpchar])))
);

--
-- Name: TABLE gn_clase_cliente; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_clase_cliente IS 'Clases de clientes de cada empresa y lo que aceptan al facturar.';

--
-- Name: gn_cliente; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_cliente (
    codigo_empresa character(5) NOT NULL,
    codigo_cliente integer NOT NULL,
    nombre_cliente character varying(80) NOT NULL,
    nombre_corto_cliente character varying(20),
    telefono_cliente character varying(30),
    fax_cliente character varying(30),
    direccion_cliente character varying(80),
    email_cliente character varying(80),
    website_cliente character varying(80),
    fecha_inicio_relacion timestamp(0) without time zone NOT NULL,
    limite_credito_cliente numeric(19,4) NOT NULL,
    saldo_cliente numeric(19,4) DEFAULT 0 NOT NULL,
    exento_iva character(1) NOT NULL,
    iva_en_precio character(1) NOT NULL,
    ubicacion_cliente character(1) NOT NULL,
    tipo_cliente character(1) NOT NULL,
    descuento_cliente numeric(6,3) DEFAULT 0 NOT NULL,
    codigo_clase character(5) NOT NULL,
    codigo_moneda character(5) NOT NULL,
    codigo_nivel_precio character(5),
    codigo_condicion character(5) NOT NULL,
    paga_en_cheques character(1) NOT NULL,
    estado_cliente character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_gn_cliente_cheques CHECK ((paga_en_cheques = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_gn_cliente_estado CHECK ((estado_cliente = ANY (ARRAY['A'::bpchar, 'I'::bpchar]))),
    CONSTRAINT ck_gn_cliente_exento CHECK ((exento_iva = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_gn_cliente_iva_precio CHECK ((iva_en_precio = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_gn_cliente_tipo CHECK ((tipo_cliente = ANY (ARRAY['I'::bpchar, 'E'::bpchar, 'G'::bpchar]))),
    CONSTRAINT ck_gn_cliente_ubicacion CHECK ((ubicacion_cliente = ANY (ARRAY['L'::bpchar, 'E'::bpchar])))
);

--
-- Name: TABLE gn_cliente; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_cliente IS 'Clientes de cada empresa: datos generales, crédito, categoría y condiciones de facturación.';

--
-- Name: gn_cliente_descuento; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_cliente_descuento (
    codigo_empresa character(5) NOT NULL,
    codigo_cliente integer NOT NULL,
    codigo_descuento character varying(80) NOT NULL,
    tipo_dispositivo character(1) NOT NULL,
    mano_huella character(1),
    dedo_huella character(1),
    descuento_cliente numeric(6,3) NOT NULL,
    estado_descuento character(1) NOT NULL,
    CONSTRAINT ck_gn_cliente_descuento_dedo CHECK ((dedo_huella = ANY (ARRAY['P'::bpchar, 'I'::bpchar, 'M'::bpchar, 'A'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_gn_cliente_descuento_estado CHECK ((estado_descuento = ANY (ARRAY['A'::bpchar, 'P'::bpchar]))),
    CONSTRAINT ck_gn_cliente_descuento_mano CHECK ((mano_huella = ANY (ARRAY['D'::bpchar, 'I'::bpchar]))),
    CONSTRAINT ck_gn_cliente_descuento_porcentaje CHECK (((descuento_cliente >= (0)::numeric) AND (descuento_cliente <= 999.999))),
    CONSTRAINT ck_gn_cliente_descuento_tipo CHECK ((tipo_dispositivo = ANY (ARRAY['B'::bpchar, 'H'::bpchar])))
);

--
-- Name: TABLE gn_cliente_descuento; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_cliente_descuento IS 'Dispositivos de descuento de un cliente: tarjetas (B) y huellas (H, con mano y dedo).';

--
-- Name: gn_cliente_dia_pago; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_cliente_dia_pago (
    codigo_empresa character(5) NOT NULL,
    codigo_cliente integer NOT NULL,
    dia_de_pago smallint NOT NULL,
    hora_inicio character varying(5),
    hora_final character varying(5),
    CONSTRAINT ck_gn_cliente_dia_pago_dia CHECK (((dia_de_pago >= 0) AND (dia_de_pago <= 6))),
    CONSTRAINT ck_gn_cliente_dia_pago_final CHECK (((hora_final)::text ~ '^([01][0-9]|2[0-3]):[0-5][0-9]$'::text)),
    CONSTRAINT ck_gn_cliente_dia_pago_inicio CHECK (((hora_inicio)::text ~ '^([01][0-9]|2[0-3]):[0-5][0-9]$'::text))
);

--
-- Name: TABLE gn_cliente_dia_pago; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_cliente_dia_pago IS 'Días de la semana (0 domingo a 6 sábado) en que paga un cliente, con su horario (HH:MM).';

--
-- Name: gn_cliente_empresa; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_cliente_empresa (
    codigo_empresa character(5) NOT NULL,
    codigo_cliente integer NOT NULL,
    sec_contacto smallint NOT NULL,
    nombre_contacto character varying(80) NOT NULL,
    telefono_contacto character varying(30),
    fax_contacto character varying(30),
    email_contacto character varying(80),
    puesto_contacto character varying(80),
    CONSTRAINT ck_gn_cliente_empresa_sec CHECK ((sec_contacto > 0))
);

--
-- Name: TABLE gn_cliente_empresa; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_cliente_empresa IS 'Contactos de un cliente empresa o entidad de gobierno, numerados desde 1.';

--
-- Name: gn_cliente_fecha; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_cliente_fecha (
    codigo_empresa character(5) NOT NULL,
    codigo_cliente integer NOT NULL,
    fecha_especial date NOT NULL,
    tipo_evento character(1) NOT NULL,
    motivo_especial character varying(100),
    CONSTRAINT ck_gn_cliente_fecha_evento CHECK ((tipo_evento = ANY (ARRAY['H'::bpchar, 'E'::bpchar, 'F'::bpchar, 'O'::bpchar])))
);

--
-- Name: TABLE gn_cliente_fecha; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_cliente_fecha IS 'Fechas importantes de un cliente persona: cumpleaños de hijos, cónyuge, familiares u otras.';

--
-- Name: gn_cliente_nit; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_cliente_nit (
    codigo_empresa character(5) NOT NULL,
    codigo_cliente integer NOT NULL,
    nit_cliente character varying(25) NOT NULL,
    nombre_factura character varying(80),
    direccion_factura character varying(80)
);

--
-- Name: TABLE gn_cliente_nit; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_cliente_nit IS 'N.I.T. bajo los que se puede facturar a un cliente, con el nombre y la dirección a imprimir.';

--
-- Name: gn_cliente_obs; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_cliente_obs (
    codigo_empresa character(5) NOT NULL,
    codigo_cliente integer NOT NULL,
    observacion_cliente text NOT NULL
);

--
-- Name: TABLE gn_cliente_obs; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_cliente_obs IS 'Observación de un cliente, texto con formato (HTML de Qt).';

--
-- Name: gn_cliente_omision; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_cliente_omision (
    codigo_empresa character(5) NOT NULL,
    limite_credito_cliente numeric(19,4),
    exento_iva character(1),
    iva_en_precio character(1),
    ubicacion_cliente character(1),
    tipo_cliente character(1),
    descuento_cliente numeric(6,3),
    codigo_clase character(5),
    codigo_moneda character(5),
    codigo_nivel_precio character(5),
    codigo_condicion character(5),
    paga_en_cheques character(1),
    genero_persona character(1),
    estado_civil character(1),
    CONSTRAINT ck_gn_cliente_omision_cheques CHECK ((paga_en_cheques = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_gn_cliente_omision_civil CHECK ((estado_civil = ANY (ARRAY['C'::bpchar, 'S'::bpchar, 'O'::bpchar]))),
    CONSTRAINT ck_gn_cliente_omision_exento CHECK ((exento_iva = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_gn_cliente_omision_genero CHECK ((genero_persona = ANY (ARRAY['M'::bpchar, 'F'::bpchar]))),
    CONSTRAINT ck_gn_cliente_omision_iva_precio CHECK ((iva_en_precio = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_gn_cliente_omision_tipo CHECK ((tipo_cliente = ANY (ARRAY['I'::bpchar, 'E'::bpchar, 'G'::bpchar]))),
    CONSTRAINT ck_gn_cliente_omision_ubicacion CHECK ((ubicacion_cliente = ANY (ARRAY['L'::bpchar, 'E'::bpchar])))
);

--
-- Name: TABLE gn_cliente_omision; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_cliente_omision IS 'Valores con los que empieza cada cliente nuevo de una empresa (una fila por empresa).';

--
-- Name: gn_cliente_persona; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_cliente_persona (
    codigo_empresa character(5) NOT NULL,
    codigo_cliente integer NOT NULL,
    genero_persona character(1),
    estado_civil character(1),
    fecha_nacimiento date,
    fecha_aniversario date,
    nombre_esposo character varying(80),
    CONSTRAINT ck_gn_cliente_persona_civil CHECK ((estado_civil = ANY (ARRAY['C'::bpchar, 'S'::bpchar, 'O'::bpchar]))),
    CONSTRAINT ck_gn_cliente_persona_genero CHECK ((genero_persona = ANY (ARRAY['M'::bpchar, 'F'::bpchar])))
);

--
-- Name: TABLE gn_cliente_persona; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_cliente_persona IS 'Datos personales de un cliente persona individual.';

--
-- Name: gn_cliente_vendedor; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_cliente_vendedor (
    codigo_empresa character(5) NOT NULL,
    codigo_cliente integer NOT NULL,
    codigo_vendedor character(5) NOT NULL
);

--
-- Name: TABLE gn_cliente_vendedor; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_cliente_vendedor IS 'Vendedores exclusivos de un cliente.';

--
-- Name: gn_color; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_color (
    codigo_empresa character(5) NOT NULL,
    codigo_color_std character(5) NOT NULL,
    descripcion_color_std character varying(80) NOT NULL,
    descripcion_corta_color_std character varying(20),
    estado_color_std character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_gn_color_estado CHECK ((estado_color_std = ANY (ARRAY['A'::bpchar, 'I'::bpchar])))
);

--
-- Name: TABLE gn_color; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_color IS 'Colores standard de cada empresa.';

--
-- Name: gn_condicion_pago; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_condicion_pago (
    codigo_empresa character(5) NOT NULL,
    codigo_condicion character(5) NOT NULL,
    descripcion_condicion character varying(80) NOT NULL,
    descripcion_corta_condicion character varying(20),
    dias_plazo integer NOT NULL,
    estado_condicion character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_gn_condicion_pago_dias CHECK (((dias_plazo >= 0) AND (dias_plazo <= 99999))),
    CONSTRAINT ck_gn_condicion_pago_estado CHECK ((estado_condicion = ANY (ARRAY['A'::bpchar, 'I'::bpchar])))
);

--
-- Name: TABLE gn_condicion_pago; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_condicion_pago IS 'Condiciones de pago de cada empresa; DIAS_PLAZO 0 es de contado.';

--
-- Name: gn_emisor_tc; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_emisor_tc (
    codigo_empresa character(5) NOT NULL,
    codigo_emisor character(5) NOT NULL,
    descripcion_emisor character varying(80) NOT NULL,
    descripcion_corta_emisor character varying(20),
    estado_emisor character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_gn_emisor_tc_estado CHECK ((estado_emisor = ANY (ARRAY['A'::bpchar, 'I'::bpchar])))
);

--
-- Name: TABLE gn_emisor_tc; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_emisor_tc IS 'Emisores de tarjetas de crédito de cada empresa.';

--
-- Name: gn_empresa; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_empresa (
    codigo_empresa character(5) NOT NULL,
    nombre_corto_empresa character varying(20),
    nombre_empresa character varying(80) NOT NULL,
    direccion_empresa character varying(80),
    nit_empresa character varying(15) NOT NULL,
    telefono_empresa character varying(30),
    estado_empresa character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_gn_empresa_estado CHECK ((estado_empresa = ANY (ARRAY['A'::bpchar, 'I'::bpchar])))
);

--
-- Name: TABLE gn_empresa; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_empresa IS 'Empresas que comparten la base central; toda llave de negocio empieza con CODIGO_EMPRESA.';

--
-- Name: gn_empresa_imagen; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_empresa_imagen (
    codigo_empresa character(5) NOT NULL,
    tipo_archivo character(3) NOT NULL,
    imagen bytea
);

--
-- Name: TABLE gn_empresa_imagen; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_empresa_imagen IS 'Logotipo de la empresa para documentos legales: tipo de archivo (JPG, BMP...) y sus bytes.';

--
-- Name: gn_impuesto; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_impuesto (
    codigo_empresa character(5) NOT NULL,
    codigo_impuesto character(5) NOT NULL,
    descripcion_impuesto character varying(80) NOT NULL,
    descripcion_corta_impuesto character varying(20),
    porcentaje_impuesto numeric(6,3) NOT NULL,
    estado_impuesto character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_gn_impuesto_estado CHECK ((estado_impuesto = ANY (ARRAY['A'::bpchar, 'I'::bpchar]))),
    CONSTRAINT ck_gn_impuesto_porcentaje CHECK ((porcentaje_impuesto > (0)::numeric))
);

--
-- Name: TABLE gn_impuesto; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_impuesto IS 'Impuestos de cada empresa; PORCENTAJE_IMPUESTO 12.000 es 12 %.';

--
-- Name: gn_lista_precio_det; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_lista_precio_det (
    codigo_empresa character(5) NOT NULL,
    codigo_lista character(5) NOT NULL,
    codigo_moneda character(5) NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_um character(5) NOT NULL,
    codigo_nivel_precio character(5) NOT NULL,
    precio_venta numeric(19,4) DEFAULT 0 NOT NULL,
    margen_ganancia numeric(5,2) DEFAULT 0 NOT NULL,
    CONSTRAINT ck_gn_lista_precio_det_margen CHECK ((margen_ganancia >= (0)::numeric)),
    CONSTRAINT ck_gn_lista_precio_det_precio CHECK ((precio_venta >= (0)::numeric))
);

--
-- Name: TABLE gn_lista_precio_det; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_lista_precio_det IS 'Precios de una lista: valor de venta o margen de utilidad por producto, unidad, moneda y nivel.';

--
-- Name: gn_lista_precio_enc; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_lista_precio_enc (
    codigo_empresa character(5) NOT NULL,
    codigo_lista character(5) NOT NULL,
    descripcion_lista character varying(80) NOT NULL,
    fecha_ini date NOT NULL,
    iva_en_precio character(1) DEFAULT 'S'::bpchar NOT NULL,
    valor_o_margen character(1) DEFAULT 'V'::bpchar NOT NULL,
    estado_lista character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_gn_lista_precio_enc_estado CHECK ((estado_lista = ANY (ARRAY['A'::bpchar, 'I'::bpchar]))),
    CONSTRAINT ck_gn_lista_precio_enc_iva CHECK ((iva_en_precio = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_gn_lista_precio_enc_valor CHECK ((valor_o_margen = ANY (ARRAY['V'::bpchar, 'M'::bpchar])))
);

--
-- Name: TABLE gn_lista_precio_enc; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_lista_precio_enc IS 'Listas de precio: vigencia, manejo de IVA y si los precios son valores o márgenes.';

--
-- Name: gn_lista_precio_sucursal; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_lista_precio_sucursal (
    codigo_empresa character(5) NOT NULL,
    codigo_lista character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL
);

--
-- Name: TABLE gn_lista_precio_sucursal; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_lista_precio_sucursal IS 'Sucursales que utilizan los precios de una lista.';

--
-- Name: gn_moneda; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_moneda (
    codigo_empresa character(5) NOT NULL,
    codigo_moneda character(5) NOT NULL,
    descripcion_moneda character varying(80) NOT NULL,
    descripcion_corta_moneda character varying(20),
    simbolo character varying(3) NOT NULL,
    tasa_equivalente_a_base numeric(13,7) NOT NULL,
    estado_moneda character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_gn_moneda_estado CHECK ((estado_moneda = ANY (ARRAY['A'::bpchar, 'I'::bpchar]))),
    CONSTRAINT ck_gn_moneda_tasa CHECK ((tasa_equivalente_a_base > (0)::numeric))
);

--
-- Name: TABLE gn_moneda; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_moneda IS 'Monedas de cada empresa y su tasa de cambio a la moneda base.';

--
-- Name: gn_motivo; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_motivo (
    codigo_empresa character(5) NOT NULL,
    tipo_motivo character(5) NOT NULL,
    valor_motivo character(5) NOT NULL,
    descripcion_motivo character varying(80) NOT NULL,
    estado_motivo character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_gn_motivo_estado CHECK ((estado_motivo = ANY (ARRAY['A'::bpchar, 'I'::bpchar]))),
    CONSTRAINT ck_gn_motivo_tipo CHECK ((tipo_motivo = ANY (ARRAY['TRASB'::bpchar, 'TOMAF'::bpchar, 'SOLVT'::bpchar, 'ANFAC'::bpchar, 'ANDEV'::bpchar, 'ESTME'::bpchar])))
);

--
-- Name: TABLE gn_motivo; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_motivo IS 'Motivos (clasificación de sucesos) de cada empresa, por tipo de suceso.';

--
-- Name: gn_nivel_precio; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_nivel_precio (
    codigo_empresa character(5) NOT NULL,
    codigo_nivel_precio character(5) NOT NULL,
    descripcion_nivel_precio character varying(80) NOT NULL,
    descripcion_corta_nivel character varying(20),
    jerarquia_nivel smallint NOT NULL,
    cantidad_inicial numeric(15,5),
    cantidad_final numeric(15,5),
    estado_nivel_precio character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_gn_nivel_precio_estado CHECK ((estado_nivel_precio = ANY (ARRAY['A'::bpchar, 'I'::bpchar]))),
    CONSTRAINT ck_gn_nivel_precio_jerarquia CHECK (((jerarquia_nivel >= 0) AND (jerarquia_nivel <= 255)))
);

--
-- Name: TABLE gn_nivel_precio; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_nivel_precio IS 'Niveles de precio de cada empresa, por jerarquía (menor = mejor) y rango de cantidades.';

--
-- Name: gn_otro_tipo_pago; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_otro_tipo_pago (
    codigo_empresa character(5) NOT NULL,
    codigo_tipo_pago character(5) NOT NULL,
    descripcion_tipo_pago character varying(80) NOT NULL,
    descripcion_corta_tipo_pago character varying(20),
    estado_tipo_pago character(1) DEFAULT 'A'::bpchar NOT NULL,
    tipo_col1 character(1) NOT NULL,
    titulo_col1 character varying(15) NOT NULL,
    tipo_col2 character(1),
    titulo_col2 character varying(15),
    tipo_col3 character(1),
    titulo_col3 character varying(15),
    tipo_col4 character(1),
    titulo_col4 character varying(15),
    tipo_pago_especial character(1),
    codigo_moneda character(5),
    CONSTRAINT ck_gn_otro_tipo_pago_especial CHECK ((tipo_pago_especial = ANY (ARRAY['M'::bpchar, 'R'::bpchar, 'V'::bpchar]))),
    CONSTRAINT ck_gn_otro_tipo_pago_estado CHECK ((estado_tipo_pago = ANY (ARRAY['A'::bpchar, 'I'::bpchar]))),
    CONSTRAINT ck_gn_otro_tipo_pago_tipo1 CHECK ((tipo_col1 = ANY (ARRAY['C'::bpchar, 'N'::bpchar, 'F'::bpchar]))),
    CONSTRAINT ck_gn_otro_tipo_pago_tipo2 CHECK ((tipo_col2 = ANY (ARRAY['C'::bpchar, 'N'::bpchar, 'F'::bpchar]))),
    CONSTRAINT ck_gn_otro_tipo_pago_tipo3 CHECK ((tipo_col3 = ANY (ARRAY['C'::bpchar, 'N'::bpchar, 'F'::bpchar]))),
    CONSTRAINT ck_gn_otro_tipo_pago_tipo4 CHECK ((tipo_col4 = ANY (ARRAY['C'::bpchar, 'N'::bpchar, 'F'::bpchar])))
);

--
-- Name: TABLE gn_otro_tipo_pago; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_otro_tipo_pago IS 'Otros tipos de pago: datos a solicitar, tipo especial (M otra moneda, R recibo, V vales) y moneda.';

--
-- Name: gn_parametro; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_parametro (
    codigo_empresa character(5) NOT NULL,
    moneda_base character(5) NOT NULL,
    moneda_dolar character(5) NOT NULL
);

--
-- Name: TABLE gn_parametro; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_parametro IS 'Parámetros generales de cada empresa: moneda base y moneda de comparación.';

--
-- Name: gn_proveedor; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_proveedor (
    codigo_empresa character(5) NOT NULL,
    codigo_proveedor integer NOT NULL,
    descripcion_proveedor character varying(80) NOT NULL,
    descripcion_corta_proveedor character varying(20),
    saldo_proveedor numeric(19,4) DEFAULT 0 NOT NULL,
    codigo_condicion character(5) NOT NULL,
    codigo_moneda character(5) NOT NULL,
    estado_proveedor character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_gn_proveedor_estado CHECK ((estado_proveedor = ANY (ARRAY['A'::bpchar, 'I'::bpchar])))
);

--
-- Name: TABLE gn_proveedor; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_proveedor IS 'Proveedores de cada empresa, con su saldo, condición de pago y moneda.';

--
-- Name: gn_punto_venta; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_punto_venta (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_punto_venta character(5) NOT NULL,
    tipo_punto_venta character(1) NOT NULL,
    codigo_serie character(3) NOT NULL,
    nombre_pc character varying(63) NOT NULL,
    responsable_punto_venta character varying(80) NOT NULL,
    estado_punto_venta character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_gn_punto_venta_estado CHECK ((estado_punto_venta = ANY (ARRAY['A'::bpchar, 'I'::bpchar]))),
    CONSTRAINT ck_gn_punto_venta_tipo CHECK ((tipo_punto_venta = ANY (ARRAY['P'::bpchar, 'F'::bpchar, 'A'::bpchar])))
);

--
-- Name: TABLE gn_punto_venta; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_punto_venta IS 'Puntos de venta (cajas) de cada sucursal: función P pedidos, F facturación, A ambos; serie de facturas y computadora asignada.';

--
-- Name: gn_punto_venta_cuadre; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_punto_venta_cuadre (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_punto_venta character(5) NOT NULL,
    codigo_moneda character(5) NOT NULL,
    correlativo_cuadre integer NOT NULL,
    fecha_liquidacion timestamp(0) without time zone NOT NULL,
    efectivo_reportado numeric(19,4) DEFAULT 0 NOT NULL,
    cheque_reportado numeric(19,4) DEFAULT 0 NOT NULL,
    tc_reportado numeric(19,4) DEFAULT 0 NOT NULL,
    otros_reportado numeric(19,4) DEFAULT 0 NOT NULL,
    efectivo_fisico numeric(19,4) DEFAULT 0 NOT NULL,
    cheque_fisico numeric(19,4) DEFAULT 0 NOT NULL,
    tc_fisico numeric(19,4) DEFAULT 0 NOT NULL,
    otros_fisico numeric(19,4) DEFAULT 0 NOT NULL,
    gastos_especiales_fisico numeric(19,4) DEFAULT 0 NOT NULL,
    observacion character varying(255),
    descuadre numeric(19,4) DEFAULT 0 NOT NULL,
    usuario_liquidacion character varying(15) NOT NULL,
    monto_recibo_dia numeric(19,4) DEFAULT 0 NOT NULL,
    id_caja uuid DEFAULT '00000000-0000-0000-0000-000000000000'::uuid NOT NULL
);

--
-- Name: TABLE gn_punto_venta_cuadre; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_punto_venta_cuadre IS 'Cuadres de caja de los puntos de venta recibidos en el fin de día, con los recibos del día en su moneda.';

--
-- Name: gn_punto_venta_deposito; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_punto_venta_deposito (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_punto_venta character(5) NOT NULL,
    codigo_moneda character(5) NOT NULL,
    correlativo_cuadre integer NOT NULL,
    fecha_liquidacion timestamp(0) without time zone NOT NULL,
    codigo_banco character(5) DEFAULT ' '::bpchar NOT NULL,
    codigo_cuenta character(5) DEFAULT ' '::bpchar NOT NULL,
    numero_boleta character varying(20) DEFAULT ' '::character varying NOT NULL,
    monto_efectivo numeric(19,4) DEFAULT 0 NOT NULL,
    monto_cheques_propios numeric(19,4) DEFAULT 0 NOT NULL,
    monto_cheques_otros numeric(19,4) DEFAULT 0 NOT NULL,
    total_deposito numeric(19,4) DEFAULT 0 NOT NULL,
    id_caja uuid DEFAULT '00000000-0000-0000-0000-000000000000'::uuid NOT NULL
);

--
-- Name: TABLE gn_punto_venta_deposito; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_punto_venta_deposito IS 'Depósito bancario de un cuadre de caja recibido en el fin de día.';

--
-- Name: gn_punto_venta_gaveta; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_punto_venta_gaveta (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_punto_venta character(5) NOT NULL,
    codigo_moneda character(5) NOT NULL,
    descripcion_caja character varying(80) NOT NULL,
    monto_inicial numeric(16,2) NOT NULL,
    CONSTRAINT ck_gn_punto_venta_gaveta_monto CHECK ((monto_inicial >= (0)::numeric))
);

--
-- Name: TABLE gn_punto_venta_gaveta; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_punto_venta_gaveta IS 'Gavetas de los puntos de venta que facturan: una por moneda, con su monto al iniciar el día.';

--
-- Name: gn_serie; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_serie (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_serie character(3) NOT NULL,
    descripcion_serie character varying(80) NOT NULL,
    tipo_correlativo character(1) NOT NULL,
    modulo_fa character(1) DEFAULT 'N'::bpchar NOT NULL,
    formato_fa character varying(80),
    cantidad_det_factura smallint,
    modulo_cc character(1) DEFAULT 'N'::bpchar NOT NULL,
    formato_cc character varying(80),
    estado_serie character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_gn_serie_codigo CHECK ((codigo_serie <> ''::bpchar)),
    CONSTRAINT ck_gn_serie_estado CHECK ((estado_serie = ANY (ARRAY['A'::bpchar, 'I'::bpchar]))),
    CONSTRAINT ck_gn_serie_lineas CHECK ((cantidad_det_factura >= 0)),
    CONSTRAINT ck_gn_serie_modulo_cc CHECK ((modulo_cc = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_gn_serie_modulo_fa CHECK ((modulo_fa = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_gn_serie_tipo CHECK ((tipo_correlativo = ANY (ARRAY['A'::bpchar, 'T'::bpchar, 'M'::bpchar])))
);

--
-- Name: TABLE gn_serie; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_serie IS 'Series de documentos por sucursal: tipo de correlativo, módulos que las usan y formato de impresión.';

--
-- Name: gn_serie_correlativo; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_serie_correlativo (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_serie character(3) NOT NULL,
    secuencia integer NOT NULL,
    numero_ini bigint NOT NULL,
    numero_fin bigint NOT NULL,
    numero_act bigint,
    aviso_cant_falta bigint DEFAULT 0 NOT NULL,
    numero_autorizacion character varying(50) NOT NULL,
    fecha_creacion timestamp(0) without time zone DEFAULT LOCALTIMESTAMP(0) NOT NULL,
    usuario_creacion character varying(63) DEFAULT SESSION_USER NOT NULL,
    estado_correlativo character(1) DEFAULT 'P'::bpchar NOT NULL,
    CONSTRAINT ck_gn_serie_correlativo_actual CHECK (((numero_act IS NULL) OR ((numero_act >= numero_ini) AND (numero_act <= numero_fin)))),
    CONSTRAINT ck_gn_serie_correlativo_estado CHECK ((estado_correlativo = ANY (ARRAY['P'::bpchar, 'A'::bpchar, 'C'::bpchar]))),
    CONSTRAINT ck_gn_serie_correlativo_rango CHECK ((numero_ini <= numero_fin)),
    CONSTRAINT ck_gn_serie_correlativo_secuencia CHECK ((secuencia > 0))
);

--
-- Name: TABLE gn_serie_correlativo; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_serie_correlativo IS 'Rangos autorizados de numeración de cada serie: números, autorización ("<número> del: DD/MM/AAAA") y estado P, A o C.';

--
-- Name: gn_sincronizacion_apartado; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_sincronizacion_apartado (
    carpeta text NOT NULL,
    id_lote character varying(80) NOT NULL,
    nombre_pc character varying(63) NOT NULL,
    fecha_apartado timestamp(0) without time zone NOT NULL,
    motivo text NOT NULL,
    estado_apartado character(1) DEFAULT 'E'::bpchar NOT NULL,
    usuario_descarte character varying(63),
    fecha_descarte timestamp(0) without time zone,
    CONSTRAINT ck_gn_sincronizacion_apartado_estado CHECK ((estado_apartado = ANY (ARRAY['E'::bpchar, 'D'::bpchar])))
);

--
-- Name: TABLE gn_sincronizacion_apartado; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_sincronizacion_apartado IS 'Lotes de fin de día apartados por la central: carpeta, lote, máquina, fecha y motivo; los que un administrador descartó.';

--
-- Name: gn_sincronizacion_clave; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_sincronizacion_clave (
    nombre_pc character varying(63) NOT NULL,
    clave bytea NOT NULL,
    fecha_registro timestamp(0) without time zone DEFAULT LOCALTIMESTAMP(0) NOT NULL,
    usuario_registro character varying(63) DEFAULT SESSION_USER NOT NULL,
    CONSTRAINT ck_gn_sincronizacion_clave_largo CHECK ((octet_length(clave) = 32)),
    CONSTRAINT ck_gn_sincronizacion_clave_nombre CHECK ((((nombre_pc)::text = upper(btrim((nombre_pc)::text))) AND ((nombre_pc)::text <> ''::text)))
);

--
-- Name: TABLE gn_sincronizacion_clave; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_sincronizacion_clave IS 'Clave de cada caja (por su máquina) con la que firma sus fines de día.';

--
-- Name: gn_sincronizacion_clave_historia; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_sincronizacion_clave_historia (
    id_registro bigint NOT NULL,
    nombre_pc character varying(63) NOT NULL,
    fecha_registro timestamp(0) without time zone DEFAULT LOCALTIMESTAMP(0) NOT NULL,
    usuario_registro character varying(63) DEFAULT SESSION_USER NOT NULL,
    avisado timestamp(0) without time zone
);

--
-- Name: TABLE gn_sincronizacion_clave_historia; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_sincronizacion_clave_historia IS 'Registros de la clave de fin de día de cada caja: máquina, usuario y fecha; cuándo lo dijo el fin de día.';

--
-- Name: gn_sincronizacion_clave_historia_id_registro_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.gn_sincronizacion_clave_historia ALTER COLUMN id_registro ADD GENERATED ALWAYS AS IDENTITY (
    SEQUENCE NAME public.gn_sincronizacion_clave_historia_id_registro_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);

--
-- Name: gn_sincronizacion_en_curso; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_sincronizacion_en_curso (
    transaccion xid8 NOT NULL
);

--
-- Name: TABLE gn_sincronizacion_en_curso; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_sincronizacion_en_curso IS 'Transacciones que registran ahora las ventas de un fin de día de caja.';

--
-- Name: gn_sincronizacion_hueco; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_sincronizacion_hueco (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_punto_venta character(5) NOT NULL,
    codigo_serie character(3) NOT NULL,
    numero_ini bigint NOT NULL,
    numero_fin bigint NOT NULL,
    nombre_pc character varying(63) NOT NULL,
    fecha_deteccion timestamp(0) without time zone DEFAULT LOCALTIMESTAMP(0) NOT NULL,
    CONSTRAINT ck_gn_sincronizacion_hueco_rango CHECK ((numero_ini <= numero_fin))
);

--
-- Name: TABLE gn_sincronizacion_hueco; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_sincronizacion_hueco IS 'Números de factura que una caja usó y la central no tiene, entre números que sí tiene de ese punto de venta y serie.';

--
-- Name: gn_sincronizacion_lote; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_sincronizacion_lote (
    id_lote uuid NOT NULL,
    nombre_pc character varying(63) NOT NULL,
    fecha_registro timestamp(0) without time zone DEFAULT LOCALTIMESTAMP(0) NOT NULL,
    usuario_registro character varying(63) DEFAULT SESSION_USER NOT NULL,
    filas jsonb DEFAULT '{}'::jsonb NOT NULL,
    id_caja uuid
);

--
-- Name: TABLE gn_sincronizacion_lote; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_sincronizacion_lote IS 'Lotes de fin de día registrados: máquina, fecha, usuario y filas por tabla.';

--
-- Name: gn_sucursal; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_sucursal (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    nombre_sucursal character varying(80) NOT NULL,
    nombre_corto_sucursal character varying(20),
    direccion_sucursal character varying(80),
    telefono_sucursal character varying(30),
    estado_sucursal character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_gn_sucursal_estado CHECK ((estado_sucursal = ANY (ARRAY['A'::bpchar, 'I'::bpchar])))
);

--
-- Name: TABLE gn_sucursal; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_sucursal IS 'Sucursales de cada empresa.';

--
-- Name: gn_usuario; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_usuario (
    usuario character varying(15) NOT NULL,
    nombres_usuario character varying(80) NOT NULL,
    apellidos_usuario character varying(80) NOT NULL,
    permite_adm smallint DEFAULT 0 NOT NULL,
    permite_ope smallint DEFAULT 0 NOT NULL,
    permite_aut smallint DEFAULT 0 NOT NULL,
    permite_imp smallint DEFAULT 0 NOT NULL,
    permite_cos smallint DEFAULT 0 NOT NULL,
    CONSTRAINT ck_gn_usuario_adm CHECK ((permite_adm = ANY (ARRAY[0, 1]))),
    CONSTRAINT ck_gn_usuario_aut CHECK ((permite_aut = ANY (ARRAY[0, 1]))),
    CONSTRAINT ck_gn_usuario_cos CHECK ((permite_cos = ANY (ARRAY[0, 1]))),
    CONSTRAINT ck_gn_usuario_imp CHECK ((permite_imp = ANY (ARRAY[0, 1]))),
    CONSTRAINT ck_gn_usuario_ope CHECK ((permite_ope = ANY (ARRAY[0, 1])))
);

--
-- Name: TABLE gn_usuario; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_usuario IS 'Usuarios del sistema (un registro por login de la base) y sus derechos PERMITE_<ADM|OPE|AUT|IMP|COS>.';

--
-- Name: gn_usuario_empresa; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_usuario_empresa (
    usuario character varying(15) NOT NULL,
    codigo_empresa character(5) NOT NULL
);

--
-- Name: TABLE gn_usuario_empresa; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_usuario_empresa IS 'Empresas en las que puede trabajar cada usuario.';

--
-- Name: gn_vendedor; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_vendedor (
    codigo_empresa character(5) NOT NULL,
    codigo_vendedor character(5) NOT NULL,
    nombre_vendedor character varying(80) NOT NULL,
    nombre_corto_vendedor character varying(20),
    estado_vendedor character(1) DEFAULT 'A'::bpchar NOT NULL,
    usuario character varying(15),
    CONSTRAINT ck_gn_vendedor_codigo CHECK ((codigo_vendedor <> ''::bpchar)),
    CONSTRAINT ck_gn_vendedor_estado CHECK ((estado_vendedor = ANY (ARRAY['A'::bpchar, 'I'::bpchar]))),
    CONSTRAINT ck_gn_vendedor_usuario CHECK (((usuario)::text = lower((usuario)::text)))
);

--
-- Name: TABLE gn_vendedor; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_vendedor IS 'Vendedores de cada empresa y el login con el que trabajan en el sistema.';

--
-- Name: gn_vendedor_familia_marca; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.gn_vendedor_familia_marca (
    codigo_empresa character(5) NOT NULL,
    codigo_vendedor character(5) NOT NULL,
    codigo_limitante character(5) NOT NULL,
    tipo_limitante character(1) NOT NULL,
    CONSTRAINT ck_gn_vendedor_familia_marca_tipo CHECK ((tipo_limitante = ANY (ARRAY['M'::bpchar, 'F'::bpchar])))
);

--
-- Name: TABLE gn_vendedor_familia_marca; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.gn_vendedor_familia_marca IS 'Exclusividad de venta de un vendedor: marcas (M) y familias (F) con las que trabaja.';

--
-- Data for Name: gn_banco; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_banco (codigo_empresa, codigo_banco, descripcion_banco, descripcion_corta_banco, estado_banco) FROM stdin;
\.

--
-- Data for Name: gn_banco_cuenta; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_banco_cuenta (codigo_empresa, codigo_banco, codigo_cuenta, numero_cuenta, nombre_cuenta, codigo_moneda, tipo_cuenta_banco, estado_cuenta, saldo_cuenta_banco) FROM stdin;
\.

--
-- Data for Name: gn_clase_cliente; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_clase_cliente (codigo_empresa, codigo_clase, descripcion_clase, descripcion_corta_clase, estado_clase, acepta_sobregiro, acepta_morosidad, acepta_cheque_rechazado) FROM stdin;
\.

--
-- Data for Name: gn_cliente; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_cliente (codigo_empresa, codigo_cliente, nombre_cliente, nombre_corto_cliente, telefono_cliente, fax_cliente, direccion_cliente, email_cliente, website_cliente, fecha_inicio_relacion, limite_credito_cliente, saldo_cliente, exento_iva, iva_en_precio, ubicacion_cliente, tipo_cliente, descuento_cliente, codigo_clase, codigo_moneda, codigo_nivel_precio, codigo_condicion, paga_en_cheques, estado_cliente) FROM stdin;
\.

--
-- Data for Name: gn_cliente_descuento; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_cliente_descuento (codigo_empresa, codigo_cliente, codigo_descuento, tipo_dispositivo, mano_huella, dedo_huella, descuento_cliente, estado_descuento) FROM stdin;
\.

--
-- Data for Name: gn_cliente_dia_pago; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_cliente_dia_pago (codigo_empresa, codigo_cliente, dia_de_pago, hora_inicio, hora_final) FROM stdin;
\.

--
-- Data for Name: gn_cliente_empresa; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_cliente_empresa (codigo_empresa, codigo_cliente, sec_contacto, nombre_contacto, telefono_contacto, fax_contacto, email_contacto, puesto_contacto) FROM stdin;
\.

--
-- Data for Name: gn_cliente_fecha; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_cliente_fecha (codigo_empresa, codigo_cliente, fecha_especial, tipo_evento, motivo_especial) FROM stdin;
\.

--
-- Data for Name: gn_cliente_nit; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_cliente_nit (codigo_empresa, codigo_cliente, nit_cliente, nombre_factura, direccion_factura) FROM stdin;
\.

--
-- Data for Name: gn_cliente_obs; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_cliente_obs (codigo_empresa, codigo_cliente, observacion_cliente) FROM stdin;
\.

--
-- Data for Name: gn_cliente_omision; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_cliente_omision (codigo_empresa, limite_credito_cliente, exento_iva, iva_en_precio, ubicacion_cliente, tipo_cliente, descuento_cliente, codigo_clase, codigo_moneda, codigo_nivel_precio, codigo_condicion, paga_en_cheques, genero_persona, estado_civil) FROM stdin;
\.

--
-- Data for Name: gn_cliente_persona; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_cliente_persona (codigo_empresa, codigo_cliente, genero_persona, estado_civil, fecha_nacimiento, fecha_aniversario, nombre_esposo) FROM stdin;
\.

--
-- Data for Name: gn_cliente_vendedor; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_cliente_vendedor (codigo_empresa, codigo_cliente, codigo_vendedor) FROM stdin;
\.

--
-- Data for Name: gn_color; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_color (codigo_empresa, codigo_color_std, descripcion_color_std, descripcion_corta_color_std, estado_color_std) FROM stdin;
\.

--
-- Data for Name: gn_condicion_pago; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_condicion_pago (codigo_empresa, codigo_condicion, descripcion_condicion, descripcion_corta_condicion, dias_plazo, estado_condicion) FROM stdin;
\.

--
-- Data for Name: gn_emisor_tc; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_emisor_tc (codigo_empresa, codigo_emisor, descripcion_emisor, descripcion_corta_emisor, estado_emisor) FROM stdin;
\.

--
-- Data for Name: gn_empresa; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_empresa (codigo_empresa, nombre_corto_empresa, nombre_empresa, direccion_empresa, nit_empresa, telefono_empresa, estado_empresa) FROM stdin;
\.

--
-- Data for Name: gn_empresa_imagen; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_empresa_imagen (codigo_empresa, tipo_archivo, imagen) FROM stdin;
\.

--
-- Data for Name: gn_impuesto; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_impuesto (codigo_empresa, codigo_impuesto, descripcion_impuesto, descripcion_corta_impuesto, porcentaje_impuesto, estado_impuesto) FROM stdin;
\.

--
-- Data for Name: gn_lista_precio_det; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_lista_precio_det (codigo_empresa, codigo_lista, codigo_moneda, codigo_producto, codigo_um, codigo_nivel_precio, precio_venta, margen_ganancia) FROM stdin;
\.

--
-- Data for Name: gn_lista_precio_enc; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_lista_precio_enc (codigo_empresa, codigo_lista, descripcion_lista, fecha_ini, iva_en_precio, valor_o_margen, estado_lista) FROM stdin;
\.

--
-- Data for Name: gn_lista_precio_sucursal; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_lista_precio_sucursal (codigo_empresa, codigo_lista, codigo_sucursal) FROM stdin;
\.

--
-- Data for Name: gn_moneda; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_moneda (codigo_empresa, codigo_moneda, descripcion_moneda, descripcion_corta_moneda, simbolo, tasa_equivalente_a_base, estado_moneda) FROM stdin;
\.

--
-- Data for Name: gn_motivo; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_motivo (codigo_empresa, tipo_motivo, valor_motivo, descripcion_motivo, estado_motivo) FROM stdin;
\.

--
-- Data for Name: gn_nivel_precio; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_nivel_precio (codigo_empresa, codigo_nivel_precio, descripcion_nivel_precio, descripcion_corta_nivel, jerarquia_nivel, cantidad_inicial, cantidad_final, estado_nivel_precio) FROM stdin;
\.

--
-- Data for Name: gn_otro_tipo_pago; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_otro_tipo_pago (codigo_empresa, codigo_tipo_pago, descripcion_tipo_pago, descripcion_corta_tipo_pago, estado_tipo_pago, tipo_col1, titulo_col1, tipo_col2, titulo_col2, tipo_col3, titulo_col3, tipo_col4, titulo_col4, tipo_pago_especial, codigo_moneda) FROM stdin;
\.

--
-- Data for Name: gn_parametro; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_parametro (codigo_empresa, moneda_base, moneda_dolar) FROM stdin;
\.

--
-- Data for Name: gn_proveedor; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_proveedor (codigo_empresa, codigo_proveedor, descripcion_proveedor, descripcion_corta_proveedor, saldo_proveedor, codigo_condicion, codigo_moneda, estado_proveedor) FROM stdin;
\.

--
-- Data for Name: gn_punto_venta; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_punto_venta (codigo_empresa, codigo_sucursal, codigo_punto_venta, tipo_punto_venta, codigo_serie, nombre_pc, responsable_punto_venta, estado_punto_venta) FROM stdin;
\.

--
-- Data for Name: gn_punto_venta_cuadre; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_punto_venta_cuadre (codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_moneda, correlativo_cuadre, fecha_liquidacion, efectivo_reportado, cheque_reportado, tc_reportado, otros_reportado, efectivo_fisico, cheque_fisico, tc_fisico, otros_fisico, gastos_especiales_fisico, observacion, descuadre, usuario_liquidacion, monto_recibo_dia, id_caja) FROM stdin;
\.

--
-- Data for Name: gn_punto_venta_deposito; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_punto_venta_deposito (codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_moneda, correlativo_cuadre, fecha_liquidacion, codigo_banco, codigo_cuenta, numero_boleta, monto_efectivo, monto_cheques_propios, monto_cheques_otros, total_deposito, id_caja) FROM stdin;
\.

--
-- Data for Name: gn_punto_venta_gaveta; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_punto_venta_gaveta (codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_moneda, descripcion_caja, monto_inicial) FROM stdin;
\.

--
-- Data for Name: gn_serie; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_serie (codigo_empresa, codigo_sucursal, codigo_serie, descripcion_serie, tipo_correlativo, modulo_fa, formato_fa, cantidad_det_factura, modulo_cc, formato_cc, estado_serie) FROM stdin;
\.

--
-- Data for Name: gn_serie_correlativo; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_serie_correlativo (codigo_empresa, codigo_sucursal, codigo_serie, secuencia, numero_ini, numero_fin, numero_act, aviso_cant_falta, numero_autorizacion, fecha_creacion, usuario_creacion, estado_correlativo) FROM stdin;
\.

--
-- Data for Name: gn_sincronizacion_apartado; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_sincronizacion_apartado (carpeta, id_lote, nombre_pc, fecha_apartado, motivo, estado_apartado, usuario_descarte, fecha_descarte) FROM stdin;
\.

--
-- Data for Name: gn_sincronizacion_clave; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_sincronizacion_clave (nombre_pc, clave, fecha_registro, usuario_registro) FROM stdin;
\.

--
-- Data for Name: gn_sincronizacion_clave_historia; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_sincronizacion_clave_historia (id_registro, nombre_pc, fecha_registro, usuario_registro, avisado) FROM stdin;
\.

--
-- Data for Name: gn_sincronizacion_en_curso; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_sincronizacion_en_curso (transaccion) FROM stdin;
\.

--
-- Data for Name: gn_sincronizacion_hueco; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_sincronizacion_hueco (codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_serie, numero_ini, numero_fin, nombre_pc, fecha_deteccion) FROM stdin;
\.

--
-- Data for Name: gn_sincronizacion_lote; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_sincronizacion_lote (id_lote, nombre_pc, fecha_registro, usuario_registro, filas, id_caja) FROM stdin;
\.

--
-- Data for Name: gn_sucursal; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_sucursal (codigo_empresa, codigo_sucursal, nombre_sucursal, nombre_corto_sucursal, direccion_sucursal, telefono_sucursal, estado_sucursal) FROM stdin;
\.

--
-- Data for Name: gn_usuario; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_usuario (usuario, nombres_usuario, apellidos_usuario, permite_adm, permite_ope, permite_aut, permite_imp, permite_cos) FROM stdin;
\.

--
-- Data for Name: gn_usuario_empresa; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_usuario_empresa (usuario, codigo_empresa) FROM stdin;
\.

--
-- Data for Name: gn_vendedor; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_vendedor (codigo_empresa, codigo_vendedor, nombre_vendedor, nombre_corto_vendedor, estado_vendedor, usuario) FROM stdin;
\.

--
-- Data for Name: gn_vendedor_familia_marca; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.gn_vendedor_familia_marca (codigo_empresa, codigo_vendedor, codigo_limitante, tipo_limitante) FROM stdin;
\.

--
-- Name: gn_sincronizacion_clave_historia_id_registro_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.gn_sincronizacion_clave_historia_id_registro_seq', 1, false);

--
-- Name: gn_serie_correlativo ex_gn_serie_correlativo_traslape; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_serie_correlativo
    ADD CONSTRAINT ex_gn_serie_correlativo_traslape EXCLUDE USING gist (codigo_empresa WITH =, codigo_sucursal WITH =, codigo_serie WITH =, int8range(numero_ini, numero_fin, '[]'::text) WITH &&) DEFERRABLE INITIALLY DEFERRED;

--
-- Name: gn_banco pk_gn_banco; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_banco
    ADD CONSTRAINT pk_gn_banco PRIMARY KEY (codigo_empresa, codigo_banco);

--
-- Name: gn_banco_cuenta pk_gn_banco_cuenta; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_banco_cuenta
    ADD CONSTRAINT pk_gn_banco_cuenta PRIMARY KEY (codigo_empresa, codigo_banco, codigo_cuenta);

--
-- Name: gn_clase_cliente pk_gn_clase_cliente; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_clase_cliente
    ADD CONSTRAINT pk_gn_clase_cliente PRIMARY KEY (codigo_empresa, codigo_clase);

--
-- Name: gn_cliente pk_gn_cliente; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente
    ADD CONSTRAINT pk_gn_cliente PRIMARY KEY (codigo_empresa, codigo_cliente);

--
-- Name: gn_cliente_descuento pk_gn_cliente_descuento; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente_descuento
    ADD CONSTRAINT pk_gn_cliente_descuento PRIMARY KEY (codigo_empresa, codigo_descuento);

--
-- Name: gn_cliente_dia_pago pk_gn_cliente_dia_pago; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente_dia_pago
    ADD CONSTRAINT pk_gn_cliente_dia_pago PRIMARY KEY (codigo_empresa, codigo_cliente, dia_de_pago);

--
-- Name: gn_cliente_empresa pk_gn_cliente_empresa; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente_empresa
    ADD CONSTRAINT pk_gn_cliente_empresa PRIMARY KEY (codigo_empresa, codigo_cliente, sec_contacto) DEFERRABLE;

--
-- Name: gn_cliente_fecha pk_gn_cliente_fecha; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente_fecha
    ADD CONSTRAINT pk_gn_cliente_fecha PRIMARY KEY (codigo_empresa, codigo_cliente, fecha_especial);

--
-- Name: gn_cliente_nit pk_gn_cliente_nit; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente_nit
    ADD CONSTRAINT pk_gn_cliente_nit PRIMARY KEY (codigo_empresa, codigo_cliente, nit_cliente);

--
-- Name: gn_cliente_obs pk_gn_cliente_obs; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente_obs
    ADD CONSTRAINT pk_gn_cliente_obs PRIMARY KEY (codigo_empresa, codigo_cliente);

--
-- Name: gn_cliente_omision pk_gn_cliente_omision; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente_omision
    ADD CONSTRAINT pk_gn_cliente_omision PRIMARY KEY (codigo_empresa);

--
-- Name: gn_cliente_persona pk_gn_cliente_persona; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente_persona
    ADD CONSTRAINT pk_gn_cliente_persona PRIMARY KEY (codigo_empresa, codigo_cliente);

--
-- Name: gn_cliente_vendedor pk_gn_cliente_vendedor; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente_vendedor
    ADD CONSTRAINT pk_gn_cliente_vendedor PRIMARY KEY (codigo_empresa, codigo_cliente, codigo_vendedor);

--
-- Name: gn_color pk_gn_color; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_color
    ADD CONSTRAINT pk_gn_color PRIMARY KEY (codigo_empresa, codigo_color_std);

--
-- Name: gn_condicion_pago pk_gn_condicion_pago; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_condicion_pago
    ADD CONSTRAINT pk_gn_condicion_pago PRIMARY KEY (codigo_empresa, codigo_condicion);

--
-- Name: gn_emisor_tc pk_gn_emisor_tc; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_emisor_tc
    ADD CONSTRAINT pk_gn_emisor_tc PRIMARY KEY (codigo_empresa, codigo_emisor);

--
-- Name: gn_empresa pk_gn_empresa; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_empresa
    ADD CONSTRAINT pk_gn_empresa PRIMARY KEY (codigo_empresa);

--
-- Name: gn_empresa_imagen pk_gn_empresa_imagen; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_empresa_imagen
    ADD CONSTRAINT pk_gn_empresa_imagen PRIMARY KEY (codigo_empresa);

--
-- Name: gn_impuesto pk_gn_impuesto; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_impuesto
    ADD CONSTRAINT pk_gn_impuesto PRIMARY KEY (codigo_empresa, codigo_impuesto);

--
-- Name: gn_lista_precio_det pk_gn_lista_precio_det; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_lista_precio_det
    ADD CONSTRAINT pk_gn_lista_precio_det PRIMARY KEY (codigo_empresa, codigo_lista, codigo_moneda, codigo_producto, codigo_um, codigo_nivel_precio);

--
-- Name: gn_lista_precio_enc pk_gn_lista_precio_enc; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_lista_precio_enc
    ADD CONSTRAINT pk_gn_lista_precio_enc PRIMARY KEY (codigo_empresa, codigo_lista);

--
-- Name: gn_lista_precio_sucursal pk_gn_lista_precio_sucursal; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_lista_precio_sucursal
    ADD CONSTRAINT pk_gn_lista_precio_sucursal PRIMARY KEY (codigo_empresa, codigo_lista, codigo_sucursal);

--
-- Name: gn_moneda pk_gn_moneda; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_moneda
    ADD CONSTRAINT pk_gn_moneda PRIMARY KEY (codigo_empresa, codigo_moneda);

--
-- Name: gn_motivo pk_gn_motivo; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_motivo
    ADD CONSTRAINT pk_gn_motivo PRIMARY KEY (codigo_empresa, tipo_motivo, valor_motivo);

--
-- Name: gn_nivel_precio pk_gn_nivel_precio; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_nivel_precio
    ADD CONSTRAINT pk_gn_nivel_precio PRIMARY KEY (codigo_empresa, codigo_nivel_precio);

--
-- Name: gn_otro_tipo_pago pk_gn_otro_tipo_pago; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_otro_tipo_pago
    ADD CONSTRAINT pk_gn_otro_tipo_pago PRIMARY KEY (codigo_empresa, codigo_tipo_pago);

--
-- Name: gn_parametro pk_gn_parametro; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_parametro
    ADD CONSTRAINT pk_gn_parametro PRIMARY KEY (codigo_empresa);

--
-- Name: gn_proveedor pk_gn_proveedor; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_proveedor
    ADD CONSTRAINT pk_gn_proveedor PRIMARY KEY (codigo_empresa, codigo_proveedor);

--
-- Name: gn_punto_venta pk_gn_punto_venta; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_punto_venta
    ADD CONSTRAINT pk_gn_punto_venta PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_punto_venta);

--
-- Name: gn_punto_venta_cuadre pk_gn_punto_venta_cuadre; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_punto_venta_cuadre
    ADD CONSTRAINT pk_gn_punto_venta_cuadre PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_moneda, correlativo_cuadre, id_caja);

--
-- Name: gn_punto_venta_deposito pk_gn_punto_venta_deposito; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_punto_venta_deposito
    ADD CONSTRAINT pk_gn_punto_venta_deposito PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_moneda, correlativo_cuadre, id_caja);

--
-- Name: gn_punto_venta_gaveta pk_gn_punto_venta_gaveta; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_punto_venta_gaveta
    ADD CONSTRAINT pk_gn_punto_venta_gaveta PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_moneda);

--
-- Name: gn_serie pk_gn_serie; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_serie
    ADD CONSTRAINT pk_gn_serie PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_serie);

--
-- Name: gn_serie_correlativo pk_gn_serie_correlativo; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_serie_correlativo
    ADD CONSTRAINT pk_gn_serie_correlativo PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_serie, secuencia) DEFERRABLE;

--
-- Name: gn_sincronizacion_apartado pk_gn_sincronizacion_apartado; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_sincronizacion_apartado
    ADD CONSTRAINT pk_gn_sincronizacion_apartado PRIMARY KEY (carpeta);

--
-- Name: gn_sincronizacion_clave pk_gn_sincronizacion_clave; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_sincronizacion_clave
    ADD CONSTRAINT pk_gn_sincronizacion_clave PRIMARY KEY (nombre_pc);

--
-- Name: gn_sincronizacion_clave_historia pk_gn_sincronizacion_clave_historia; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_sincronizacion_clave_historia
    ADD CONSTRAINT pk_gn_sincronizacion_clave_historia PRIMARY KEY (id_registro);

--
-- Name: gn_sincronizacion_en_curso pk_gn_sincronizacion_en_curso; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_sincronizacion_en_curso
    ADD CONSTRAINT pk_gn_sincronizacion_en_curso PRIMARY KEY (transaccion);

--
-- Name: gn_sincronizacion_hueco pk_gn_sincronizacion_hueco; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_sincronizacion_hueco
    ADD CONSTRAINT pk_gn_sincronizacion_hueco PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_serie, numero_ini);

--
-- Name: gn_sincronizacion_lote pk_gn_sincronizacion_lote; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_sincronizacion_lote
    ADD CONSTRAINT pk_gn_sincronizacion_lote PRIMARY KEY (id_lote);

--
-- Name: gn_sucursal pk_gn_sucursal; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_sucursal
    ADD CONSTRAINT pk_gn_sucursal PRIMARY KEY (codigo_empresa, codigo_sucursal);

--
-- Name: gn_usuario pk_gn_usuario; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_usuario
    ADD CONSTRAINT pk_gn_usuario PRIMARY KEY (usuario);

--
-- Name: gn_usuario_empresa pk_gn_usuario_empresa; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_usuario_empresa
    ADD CONSTRAINT pk_gn_usuario_empresa PRIMARY KEY (usuario, codigo_empresa);

--
-- Name: gn_vendedor pk_gn_vendedor; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_vendedor
    ADD CONSTRAINT pk_gn_vendedor PRIMARY KEY (codigo_empresa, codigo_vendedor);

--
-- Name: gn_vendedor_familia_marca pk_gn_vendedor_familia_marca; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_vendedor_familia_marca
    ADD CONSTRAINT pk_gn_vendedor_familia_marca PRIMARY KEY (codigo_empresa, codigo_vendedor, tipo_limitante, codigo_limitante);

--
-- Name: ix_gn_cliente_descuento_cliente; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_gn_cliente_descuento_cliente ON public.gn_cliente_descuento USING btree (codigo_empresa, codigo_cliente);

--
-- Name: ix_gn_lista_precio_det_um; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_gn_lista_precio_det_um ON public.gn_lista_precio_det USING btree (codigo_empresa, codigo_producto, codigo_um);

--
-- Name: ix_gn_sincronizacion_clave_historia_aviso; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_gn_sincronizacion_clave_historia_aviso ON public.gn_sincronizacion_clave_historia USING btree (id_registro) WHERE (avisado IS NULL);

--
-- Name: ux_gn_serie_correlativo_autorizacion; Type: INDEX; Schema: public; Owner: -
--

CREATE UNIQUE INDEX ux_gn_serie_correlativo_autorizacion ON public.gn_serie_correlativo USING btree ((
CASE
    WHEN (strpos((numero_autorizacion)::text, ' del'::text) > 0) THEN ("left"((numero_autorizacion)::text, (strpos((numero_autorizacion)::text, ' del'::text) - 1)))::character varying
    ELSE numero_autorizacion
END));

--
-- Name: TABLE gn_banco; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_banco TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_banco TO qev_administradores;

--
-- Name: TABLE gn_banco_cuenta; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_banco_cuenta TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_banco_cuenta TO qev_administradores;

--
-- Name: TABLE gn_clase_cliente; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_clase_cliente TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_clase_cliente TO qev_administradores;

--
-- Name: TABLE gn_cliente; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_cliente TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_cliente TO qev_administradores;

--
-- Name: TABLE gn_cliente_descuento; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_cliente_descuento TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_cliente_descuento TO qev_administradores;

--
-- Name: TABLE gn_cliente_dia_pago; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_cliente_dia_pago TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_cliente_dia_pago TO qev_administradores;

--
-- Name: TABLE gn_cliente_empresa; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_cliente_empresa TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_cliente_empresa TO qev_administradores;

--
-- Name: TABLE gn_cliente_fecha; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_cliente_fecha TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_cliente_fecha TO qev_administradores;

--
-- Name: TABLE gn_cliente_nit; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_cliente_nit TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_cliente_nit TO qev_administradores;

--
-- Name: TABLE gn_cliente_obs; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_cliente_obs TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_cliente_obs TO qev_administradores;

--
-- Name: TABLE gn_cliente_omision; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_cliente_omision TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_cliente_omision TO qev_administradores;

--
-- Name: TABLE gn_cliente_persona; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_cliente_persona TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_cliente_persona TO qev_administradores;

--
-- Name: TABLE gn_cliente_vendedor; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_cliente_vendedor TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_cliente_vendedor TO qev_administradores;

--
-- Name: TABLE gn_color; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_color TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_color TO qev_administradores;

--
-- Name: TABLE gn_condicion_pago; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_condicion_pago TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_condicion_pago TO qev_administradores;

--
-- Name: TABLE gn_emisor_tc; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_emisor_tc TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_emisor_tc TO qev_administradores;

--
-- Name: TABLE gn_empresa; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_empresa TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_empresa TO qev_administradores;

--
-- Name: TABLE gn_empresa_imagen; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_empresa_imagen TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_empresa_imagen TO qev_administradores;

--
-- Name: TABLE gn_impuesto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_impuesto TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_impuesto TO qev_administradores;

--
-- Name: TABLE gn_lista_precio_det; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_lista_precio_det TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_lista_precio_det TO qev_administradores;

--
-- Name: TABLE gn_lista_precio_enc; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_lista_precio_enc TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_lista_precio_enc TO qev_administradores;

--
-- Name: TABLE gn_lista_precio_sucursal; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_lista_precio_sucursal TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_lista_precio_sucursal TO qev_administradores;

--
-- Name: TABLE gn_moneda; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_moneda TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_moneda TO qev_administradores;

--
-- Name: TABLE gn_motivo; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_motivo TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_motivo TO qev_administradores;

--
-- Name: TABLE gn_nivel_precio; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_nivel_precio TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_nivel_precio TO qev_administradores;

--
-- Name: TABLE gn_otro_tipo_pago; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_otro_tipo_pago TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_otro_tipo_pago TO qev_administradores;

--
-- Name: TABLE gn_parametro; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_parametro TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_parametro TO qev_administradores;

--
-- Name: TABLE gn_proveedor; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_proveedor TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_proveedor TO qev_administradores;

--
-- Name: TABLE gn_punto_venta; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_punto_venta TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_punto_venta TO qev_administradores;

--
-- Name: TABLE gn_punto_venta_cuadre; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_punto_venta_cuadre TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_punto_venta_cuadre TO qev_administradores;

--
-- Name: TABLE gn_punto_venta_deposito; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_punto_venta_deposito TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_punto_venta_deposito TO qev_administradores;

--
-- Name: TABLE gn_punto_venta_gaveta; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_punto_venta_gaveta TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_punto_venta_gaveta TO qev_administradores;

--
-- Name: TABLE gn_serie; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_serie TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_serie TO qev_administradores;

--
-- Name: TABLE gn_serie_correlativo; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT ON TABLE public.gn_serie_correlativo TO qev_usuarios;
GRANT SELECT ON TABLE public.gn_serie_correlativo TO qev_administradores;

--
-- Name: TABLE gn_sincronizacion_apartado; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_sincronizacion_apartado TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_sincronizacion_apartado TO qev_administradores;

--
-- Name: TABLE gn_sincronizacion_clave; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_sincronizacion_clave TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_sincronizacion_clave TO qev_administradores;

--
-- Name: TABLE gn_sincronizacion_clave_historia; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_sincronizacion_clave_historia TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_sincronizacion_clave_historia TO qev_administradores;

--
-- Name: SEQUENCE gn_sincronizacion_clave_historia_id_registro_seq; Type: ACL; Schema: public; Owner: -
--

GRANT ALL ON SEQUENCE public.gn_sincronizacion_clave_historia_id_registro_seq TO qev_usuarios;
GRANT ALL ON SEQUENCE public.gn_sincronizacion_clave_historia_id_registro_seq TO qev_administradores;

--
-- Name: TABLE gn_sincronizacion_en_curso; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_sincronizacion_en_curso TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_sincronizacion_en_curso TO qev_administradores;

--
-- Name: TABLE gn_sincronizacion_hueco; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_sincronizacion_hueco TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_sincronizacion_hueco TO qev_administradores;

--
-- Name: TABLE gn_sincronizacion_lote; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_sincronizacion_lote TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_sincronizacion_lote TO qev_administradores;

--
-- Name: TABLE gn_sucursal; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_sucursal TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_sucursal TO qev_administradores;

--
-- Name: TABLE gn_usuario; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT ON TABLE public.gn_usuario TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_usuario TO qev_administradores;

--
-- Name: TABLE gn_usuario_empresa; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT ON TABLE public.gn_usuario_empresa TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_usuario_empresa TO qev_administradores;

--
-- Name: TABLE gn_vendedor; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_vendedor TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_vendedor TO qev_administradores;

--
-- Name: TABLE gn_vendedor_familia_marca; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_vendedor_familia_marca TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.gn_vendedor_familia_marca TO qev_administradores;
