-- The central database's schema for a fresh install: the inventory tables (in_): products, warehouses, stock, movements, costs, counts.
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

--
-- Name: in_cambio_existencia; Type: TYPE; Schema: public; Owner: -
--

CREATE TYPE public.in_cambio_existencia AS (
	codigo_bodega character(5),
	codigo_ubica character(10),
	codigo_producto character(30),
	cantidad_st numeric(18,5),
	pen_aut smallint,
	entsal smallint
);

--
-- Name: in_linea_movimiento; Type: TYPE; Schema: public; Owner: -
--

CREATE TYPE public.in_linea_movimiento AS (
	codigo_ubica character(10),
	codigo_producto character(30),
	codigo_um character(5),
	cantidad_um numeric(18,5)
);

--
-- Name: in_llave_movimiento; Type: TYPE; Schema: public; Owner: -
--

CREATE TYPE public.in_llave_movimiento AS (
	codigo_empresa character(5),
	codigo_bodega character(5),
	codigo_tipo_movimiento character(5),
	numero_movimiento integer
);

SET default_tablespace = '';

SET default_table_access_method = heap;

--
-- Name: in_bodega; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_bodega (
    codigo_empresa character(5) NOT NULL,
    codigo_bodega character(5) NOT NULL,
    descripcion_bodega character varying(80) NOT NULL,
    direccion_bodega character varying(80),
    telefono_bodega character varying(30),
    responsable_bodega character varying(80),
    ultimo_traslado integer DEFAULT 0 NOT NULL,
    codigo_barras character varying(30),
    estado_bodega character(1) DEFAULT 'A'::bpchar NOT NULL,
    bodega_para_facturar character(1) DEFAULT 'S'::bpchar NOT NULL,
    CONSTRAINT ck_in_bodega_estado CHECK ((estado_bodega = ANY (ARRAY['A'::bpchar, 'I'::bpchar]))),
    CONSTRAINT ck_in_bodega_para_facturar CHECK ((bodega_para_facturar = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_in_bodega_ultimo_traslado CHECK ((ultimo_traslado >= 0))
);

--
-- Name: TABLE in_bodega; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_bodega IS 'Bodegas de cada empresa: datos, último traslado de salida, código de barras, estado y uso de la mercadería.';

--
-- Name: in_bodega_producto; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_bodega_producto (
    codigo_empresa character(5) NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_producto character(30) NOT NULL,
    disponible_bp numeric(18,5) DEFAULT 0 NOT NULL,
    reserva_bp numeric(18,5) DEFAULT 0 NOT NULL,
    transito_bp numeric(18,5) DEFAULT 0 NOT NULL,
    costo_bp numeric(20,10) DEFAULT 0 NOT NULL,
    CONSTRAINT ck_in_bodega_producto_reserva CHECK ((reserva_bp >= (0)::numeric)),
    CONSTRAINT ck_in_bodega_producto_transito CHECK ((transito_bp >= (0)::numeric))
)
WITH (fillfactor='80');

--
-- Name: TABLE in_bodega_producto; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_bodega_producto IS 'Existencia de cada producto por bodega (suma de sus ubicaciones más el tránsito sin ubicación) y su costo promedio en la bodega.';

--
-- Name: in_bodega_sucursal; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_bodega_sucursal (
    codigo_empresa character(5) NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL
);

--
-- Name: TABLE in_bodega_sucursal; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_bodega_sucursal IS 'Sucursales cuyos documentos pueden utilizar la bodega.';

--
-- Name: in_correlativo_ingreso; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_correlativo_ingreso (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_tipo_ingreso character(5) NOT NULL,
    ultimo_num_ingreso integer DEFAULT 0 NOT NULL,
    CONSTRAINT ck_in_correlativo_ingreso_ultimo CHECK ((ultimo_num_ingreso >= 0))
);

--
-- Name: TABLE in_correlativo_ingreso; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_correlativo_ingreso IS 'Último número de ingreso con costo usado por sucursal y tipo de ingreso.';

--
-- Name: in_correlativo_movimiento; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_correlativo_movimiento (
    codigo_empresa character(5) NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_tipo_movimiento character(5) NOT NULL,
    ultimo_num_movimiento integer DEFAULT 0 NOT NULL,
    CONSTRAINT ck_in_correlativo_movimiento_ultimo CHECK ((ultimo_num_movimiento >= 0))
);

--
-- Name: TABLE in_correlativo_movimiento; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_correlativo_movimiento IS 'Último número de movimiento de inventario usado por bodega y tipo de movimiento.';

--
-- Name: in_costo_capa; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_costo_capa (
    codigo_empresa character(5) NOT NULL,
    codigo_producto character(30) NOT NULL,
    secuencia bigint NOT NULL,
    codigo_bodega character(5),
    codigo_tipo_movimiento character(5),
    numero_movimiento integer,
    codigo_ubica character(10),
    codigo_um character(5),
    fecha_capa timestamp(0) without time zone NOT NULL,
    cantidad_st numeric(18,5) NOT NULL,
    saldo_st numeric(18,5) NOT NULL,
    costo_unitario_st numeric(20,10) NOT NULL,
    CONSTRAINT ck_in_costo_capa_saldo CHECK (((saldo_st >= (0)::numeric) AND (saldo_st <= cantidad_st)))
);

--
-- Name: TABLE in_costo_capa; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_costo_capa IS 'Capas de costo de los productos PEPS y UEPS: cantidad que entró, saldo que queda y su costo por unidad de inventario.';

--
-- Name: in_costo_capa_consumo; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_costo_capa_consumo (
    codigo_empresa character(5) NOT NULL,
    codigo_producto character(30) NOT NULL,
    secuencia_consumo bigint NOT NULL,
    secuencia bigint,
    codigo_bodega character(5),
    codigo_tipo_movimiento character(5),
    numero_movimiento integer,
    codigo_ubica character(10),
    codigo_um character(5),
    cantidad_st numeric(18,5) NOT NULL,
    costo_unitario_st numeric(20,10) NOT NULL,
    devuelto_st numeric(18,5) DEFAULT 0 NOT NULL,
    CONSTRAINT ck_in_costo_capa_consumo_cantidad CHECK (((cantidad_st > (0)::numeric) AND (devuelto_st >= (0)::numeric) AND (devuelto_st <= cantidad_st)))
);

--
-- Name: TABLE in_costo_capa_consumo; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_costo_capa_consumo IS 'Lo que cada salida tomó de las capas de costo (capa nula: salida sin saldo que espera una entrada) y lo devuelto por su anulación.';

--
-- Name: in_costo_capa_consumo_secuencia_consumo_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.in_costo_capa_consumo ALTER COLUMN secuencia_consumo ADD GENERATED ALWAYS AS IDENTITY (
    SEQUENCE NAME public.in_costo_capa_consumo_secuencia_consumo_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);

--
-- Name: in_costo_capa_secuencia_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.in_costo_capa ALTER COLUMN secuencia ADD GENERATED ALWAYS AS IDENTITY (
    SEQUENCE NAME public.in_costo_capa_secuencia_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);

--
-- Name: in_familia; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_familia (
    codigo_empresa character(5) NOT NULL,
    codigo_familia character(5) NOT NULL,
    descripcion_familia character varying(80) NOT NULL,
    descripcion_corta_familia character varying(20),
    estado_familia character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_in_familia_estado CHECK ((estado_familia = ANY (ARRAY['A'::bpchar, 'I'::bpchar])))
);

--
-- Name: TABLE in_familia; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_familia IS 'Familias de producto de cada empresa.';

--
-- Name: in_ingreso_det; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_ingreso_det (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_tipo_ingreso character(5) NOT NULL,
    numero_ingreso integer NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_ubica character(10) NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_um character(5) NOT NULL,
    cantidad_producto_um numeric(15,5) DEFAULT 0 NOT NULL,
    cantidad_bonificada_um numeric(15,5) DEFAULT 0 NOT NULL,
    costo_unitario_compra numeric(20,10) DEFAULT 0 NOT NULL,
    total_linea_compra numeric(30,10) GENERATED ALWAYS AS (round((cantidad_producto_um * costo_unitario_compra), 10)) STORED,
    cantidad_st numeric(18,5) DEFAULT 0 NOT NULL,
    CONSTRAINT ck_in_ingreso_det_bonificada CHECK ((cantidad_bonificada_um >= (0)::numeric)),
    CONSTRAINT ck_in_ingreso_det_cantidad CHECK ((cantidad_producto_um >= (0)::numeric)),
    CONSTRAINT ck_in_ingreso_det_costo CHECK ((costo_unitario_compra >= (0)::numeric))
);

--
-- Name: TABLE in_ingreso_det; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_ingreso_det IS 'Líneas de los ingresos con costo: cantidad comprada y bonificada en la unidad de la línea, costo por unidad, total y cantidad en unidad de inventario.';

--
-- Name: in_ingreso_enc; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_ingreso_enc (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_tipo_ingreso character(5) NOT NULL,
    numero_ingreso integer NOT NULL,
    codigo_proveedor integer NOT NULL,
    fecha_ingreso timestamp(0) without time zone NOT NULL,
    fecha_contabilidad timestamp(0) without time zone,
    observacion character varying(80),
    estado_ingreso character(1) DEFAULT 'P'::bpchar NOT NULL,
    fecha_creacion timestamp(0) without time zone DEFAULT LOCALTIMESTAMP(0) NOT NULL,
    usuario_creacion character varying(15) DEFAULT (lower((SESSION_USER)::text))::character varying(15) NOT NULL,
    fecha_autorizo timestamp(0) without time zone,
    usuario_autorizo character varying(15),
    corr_impresion integer DEFAULT 0 NOT NULL,
    CONSTRAINT ck_in_ingreso_enc_estado CHECK ((estado_ingreso = ANY (ARRAY['P'::bpchar, 'A'::bpchar])))
);

--
-- Name: TABLE in_ingreso_enc; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_ingreso_enc IS 'Ingresos de mercadería con costo: P pendiente, A autorizado.';

--
-- Name: in_ingreso_referencia; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_ingreso_referencia (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_tipo_ingreso character(5) NOT NULL,
    numero_ingreso integer NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_tipo_movimiento character(5) NOT NULL,
    numero_movimiento integer NOT NULL
);

--
-- Name: TABLE in_ingreso_referencia; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_ingreso_referencia IS 'Movimientos de mercadería generados al autorizar cada ingreso con costo.';

--
-- Name: in_intercambio_importacion; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_intercambio_importacion (
    codigo_empresa character(5) NOT NULL,
    tipo_documento character(2) NOT NULL,
    clave_1 character varying(30) NOT NULL,
    clave_2 character varying(30) NOT NULL,
    clave_3 character varying(30) NOT NULL,
    id_archivo character varying(40) NOT NULL,
    fecha_importacion timestamp(0) without time zone DEFAULT LOCALTIMESTAMP(0) NOT NULL,
    usuario_importacion character varying(63) DEFAULT SESSION_USER NOT NULL,
    CONSTRAINT ck_in_intercambio_importacion_tipo CHECK ((tipo_documento = ANY (ARRAY['TM'::bpchar, 'IC'::bpchar, 'MI'::bpchar, 'TB'::bpchar])))
);

--
-- Name: TABLE in_intercambio_importacion; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_intercambio_importacion IS 'Archivos de intercambio cuyas lecturas se importaron en un documento: cuándo y quién.';

--
-- Name: in_kardex_linea; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_kardex_linea (
    codigo_empresa character(5) NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_tipo_movimiento character(5) NOT NULL,
    numero_movimiento integer NOT NULL,
    codigo_ubica character(10) NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_um character(5) NOT NULL,
    fecha_movimiento timestamp(0) without time zone NOT NULL,
    fecha_autorizo timestamp(0) without time zone,
    secuencia_autorizo bigint,
    existencia_empresa numeric,
    promedio_empresa numeric
);

--
-- Name: TABLE in_kardex_linea; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_kardex_linea IS 'Líneas autorizadas de los movimientos en el orden de sus fechas, con la existencia y el costo promedio de la empresa después de cada una.';

--
-- Name: in_marca; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_marca (
    codigo_empresa character(5) NOT NULL,
    codigo_marca character(5) NOT NULL,
    descripcion_marca character varying(80) NOT NULL,
    descripcion_corta_marca character varying(20),
    estado_marca character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_in_marca_estado CHECK ((estado_marca = ANY (ARRAY['A'::bpchar, 'I'::bpchar])))
);

--
-- Name: TABLE in_marca; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_marca IS 'Marcas de producto de cada empresa.';

--
-- Name: in_marca_color; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_marca_color (
    codigo_empresa character(5) NOT NULL,
    codigo_marca character(5) NOT NULL,
    codigo_color character(5) NOT NULL,
    descripcion_color character varying(80) NOT NULL,
    descripcion_corta_color character varying(20),
    codigo_color_std character(5) NOT NULL,
    estado_color character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_in_marca_color_estado CHECK ((estado_color = ANY (ARRAY['A'::bpchar, 'I'::bpchar])))
);

--
-- Name: TABLE in_marca_color; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_marca_color IS 'Colores de una marca, cada uno ligado a un color estándar de la empresa; los productos toman de aquí los niveles de color de sus subcódigos.';

--
-- Name: in_movimiento_det; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_movimiento_det (
    codigo_empresa character(5) NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_tipo_movimiento character(5) NOT NULL,
    numero_movimiento integer NOT NULL,
    codigo_ubica character(10) NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_um character(5) NOT NULL,
    entrada_um numeric(18,5) DEFAULT 0 NOT NULL,
    salida_um numeric(18,5) DEFAULT 0 NOT NULL,
    entrada_st numeric(18,5) DEFAULT 0 NOT NULL,
    salida_st numeric(18,5) DEFAULT 0 NOT NULL,
    costo_unitario_st numeric(20,10),
    costo_total_mov numeric(30,10),
    costo_promedio_st numeric(20,10),
    costo_promedio_bp numeric(20,10),
    fecha_movimiento timestamp(0) without time zone,
    CONSTRAINT ck_in_movimiento_det_entrada_um CHECK ((entrada_um >= (0)::numeric)),
    CONSTRAINT ck_in_movimiento_det_salida_um CHECK ((salida_um >= (0)::numeric))
);

--
-- Name: TABLE in_movimiento_det; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_movimiento_det IS 'Líneas de los movimientos de mercadería: cantidades en la unidad de la línea y en unidad de inventario, y costos al autorizar.';

--
-- Name: in_movimiento_enc; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_movimiento_enc (
    codigo_empresa character(5) NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_tipo_movimiento character(5) NOT NULL,
    numero_movimiento integer NOT NULL,
    fecha_movimiento timestamp(0) without time zone NOT NULL,
    fecha_contabilidad timestamp(0) without time zone,
    observacion character varying(80),
    estado_movimiento character(1) DEFAULT 'P'::bpchar NOT NULL,
    fecha_creacion timestamp(0) without time zone DEFAULT LOCALTIMESTAMP(0) NOT NULL,
    usuario_creacion character varying(15) DEFAULT (lower((SESSION_USER)::text))::character varying(15) NOT NULL,
    fecha_autorizo timestamp(0) without time zone,
    usuario_autorizo character varying(15),
    corr_impresion integer DEFAULT 0 NOT NULL,
    secuencia_autorizo bigint,
    CONSTRAINT ck_in_movimiento_enc_estado CHECK ((estado_movimiento = ANY (ARRAY['P'::bpchar, 'A'::bpchar])))
);

--
-- Name: TABLE in_movimiento_enc; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_movimiento_enc IS 'Movimientos de mercadería (entradas y salidas de bodega): P pendiente, A autorizado.';

--
-- Name: in_movimiento_referencia; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_movimiento_referencia (
    codigo_empresa character(5) NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_tipo_movimiento character(5) NOT NULL,
    numero_movimiento integer NOT NULL,
    tipo_referencia character(2) NOT NULL,
    referencia1 character varying(30),
    referencia2 character varying(30),
    referencia3 character varying(30),
    referencia4 character varying(30),
    referencia5 character varying(30),
    CONSTRAINT ck_in_movimiento_referencia_tipo CHECK ((tipo_referencia = ANY (ARRAY['FA'::bpchar, 'DE'::bpchar, 'IC'::bpchar, 'RV'::bpchar, 'TR'::bpchar, 'TO'::bpchar])))
);

--
-- Name: TABLE in_movimiento_referencia; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_movimiento_referencia IS 'Documento de origen de cada movimiento de mercadería (FA, DE, IC, RV, TR, TO) y sus referencias.';

--
-- Name: in_parametro; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_parametro (
    codigo_empresa character(5) NOT NULL,
    codigo_utiliza character(1) NOT NULL,
    informacion_contable character(1) NOT NULL,
    unidad_medida_st character(5) NOT NULL,
    tmov_sal_traslado character(5),
    tmov_ent_traslado character(5),
    tmov_sal_toma_fisica character(5),
    tmov_ent_toma_fisica character(5),
    tmov_ingreso character(5),
    tmov_ingreso_bono character(5),
    cant_base_de_precio character(1) NOT NULL,
    deduce_precio_um character(1) NOT NULL,
    sugiere_compra_diario character(1) NOT NULL,
    permite_costo_cero character(1) DEFAULT 'N'::bpchar NOT NULL,
    existencia_tf character(1) NOT NULL,
    mes_trabajo smallint,
    anio_trabajo smallint,
    holgura_trabajo smallint,
    CONSTRAINT ck_in_parametro_cant_base CHECK ((cant_base_de_precio = ANY (ARRAY['N'::bpchar, 'S'::bpchar]))),
    CONSTRAINT ck_in_parametro_codigo_utiliza CHECK ((codigo_utiliza = ANY (ARRAY['B'::bpchar, 'P'::bpchar, 'S'::bpchar]))),
    CONSTRAINT ck_in_parametro_contable CHECK ((informacion_contable = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_in_parametro_costo_cero CHECK ((permite_costo_cero = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_in_parametro_deduce CHECK ((deduce_precio_um = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_in_parametro_existencia_tf CHECK ((existencia_tf = ANY (ARRAY['I'::bpchar, 'F'::bpchar]))),
    CONSTRAINT ck_in_parametro_sugiere CHECK ((sugiere_compra_diario = ANY (ARRAY['S'::bpchar, 'N'::bpchar])))
);

--
-- Name: TABLE in_parametro; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_parametro IS 'Parámetros de inventario de cada empresa: código de producto a utilizar, unidad de stock, tipos de movimiento y periodo de trabajo.';

--
-- Name: in_producto; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_producto (
    codigo_empresa character(5) NOT NULL,
    codigo_producto character(30) NOT NULL,
    descripcion_producto character varying(80) NOT NULL,
    descripcion_corta_producto character varying(20),
    codigo_barras character varying(30),
    cod_producto_proveedor character varying(30),
    estado_producto character(1) DEFAULT 'A'::bpchar NOT NULL,
    tipo_costo character(1) DEFAULT 'P'::bpchar NOT NULL,
    costo_promedio numeric(20,10) DEFAULT 0 NOT NULL,
    costo_activo numeric(20,10) DEFAULT 0 NOT NULL,
    origen_producto character(1) DEFAULT 'N'::bpchar NOT NULL,
    sugerencia_compra character(1) NOT NULL,
    tpo_tiempo_disponible character(1),
    min_tiempo_disponible smallint,
    max_tiempo_disponible smallint,
    codigo_tipo_prod character(5) NOT NULL,
    codigo_tipo_subcodigo character(5) NOT NULL,
    codigo_barras_subcodigo character(1) DEFAULT 'N'::bpchar NOT NULL,
    codigo_familia character(5) NOT NULL,
    codigo_subfamilia character(5) NOT NULL,
    codigo_marca character(5) NOT NULL,
    exento_iva character(1),
    descuento_producto numeric(5,2),
    producto_compuesto character(1),
    CONSTRAINT ck_in_producto_barras_subcodigo CHECK ((codigo_barras_subcodigo = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_in_producto_compuesto CHECK ((producto_compuesto = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_in_producto_estado CHECK ((estado_producto = ANY (ARRAY['A'::bpchar, 'I'::bpchar]))),
    CONSTRAINT ck_in_producto_exento CHECK ((exento_iva = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_in_producto_max_tiempo CHECK (((max_tiempo_disponible >= 0) AND (max_tiempo_disponible <= 255))),
    CONSTRAINT ck_in_producto_min_tiempo CHECK (((min_tiempo_disponible >= 0) AND (min_tiempo_disponible <= 255))),
    CONSTRAINT ck_in_producto_origen CHECK ((origen_producto = ANY (ARRAY['N'::bpchar, 'I'::bpchar]))),
    CONSTRAINT ck_in_producto_sugerencia CHECK ((sugerencia_compra = ANY (ARRAY['E'::bpchar, 'P'::bpchar]))),
    CONSTRAINT ck_in_producto_tipo_costo CHECK ((tipo_costo = ANY (ARRAY['P'::bpchar, 'B'::bpchar, 'E'::bpchar, 'U'::bpchar, 'S'::bpchar]))),
    CONSTRAINT ck_in_producto_tpo_tiempo CHECK ((tpo_tiempo_disponible = ANY (ARRAY['D'::bpchar, 'M'::bpchar, 'A'::bpchar])))
);

--
-- Name: TABLE in_producto; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_producto IS 'Productos y servicios de cada empresa: códigos, costeo, sugerencia de compra y clasificación.';

--
-- Name: in_producto_asociado; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_producto_asociado (
    codigo_empresa character(5) NOT NULL,
    codigo_producto character(30) NOT NULL,
    producto_asociado character(30) NOT NULL,
    codigo_um character(5),
    cantidad_asociada numeric(15,5),
    CONSTRAINT ck_in_producto_asociado_cantidad CHECK ((cantidad_asociada > (0)::numeric)),
    CONSTRAINT ck_in_producto_asociado_otro CHECK ((producto_asociado <> codigo_producto))
);

--
-- Name: TABLE in_producto_asociado; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_producto_asociado IS 'Productos asociados a un producto (adicionales o componentes), con su unidad de medida y cantidad.';

--
-- Name: in_producto_imagen; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_producto_imagen (
    codigo_empresa character(5) NOT NULL,
    codigo_producto character(30) NOT NULL,
    tipo_archivo character(3) NOT NULL,
    imagen bytea
);

--
-- Name: TABLE in_producto_imagen; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_producto_imagen IS 'Imagen de un producto: tipo de archivo (JPG, GIF, BMP...) y sus bytes.';

--
-- Name: in_producto_proveedor; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_producto_proveedor (
    codigo_empresa character(5) NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_proveedor integer NOT NULL,
    minimo_compra numeric(15,5),
    multiplo_compra numeric(15,5),
    codigo_barras character varying(30),
    cod_producto_proveedor character varying(30),
    tpo_tiempo_entrega character(1) NOT NULL,
    tiempo_entrega smallint NOT NULL,
    fecha_ultima_compra timestamp(0) without time zone,
    relacion_vigente smallint NOT NULL,
    CONSTRAINT ck_in_producto_proveedor_minimo CHECK ((minimo_compra >= (0)::numeric)),
    CONSTRAINT ck_in_producto_proveedor_multiplo CHECK ((multiplo_compra >= (0)::numeric)),
    CONSTRAINT ck_in_producto_proveedor_tiempo CHECK (((tiempo_entrega >= 0) AND (tiempo_entrega <= 99))),
    CONSTRAINT ck_in_producto_proveedor_tpo_tiempo CHECK ((tpo_tiempo_entrega = ANY (ARRAY['D'::bpchar, 'M'::bpchar, 'A'::bpchar]))),
    CONSTRAINT ck_in_producto_proveedor_vigente CHECK ((relacion_vigente = ANY (ARRAY[0, 1])))
);

--
-- Name: TABLE in_producto_proveedor; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_producto_proveedor IS 'Condiciones de compra de un producto por proveedor: mínimo, múltiplo, códigos del proveedor y tiempo de entrega.';

--
-- Name: in_producto_subcodigo; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_producto_subcodigo (
    codigo_empresa character(5) NOT NULL,
    codigo_producto character(30) NOT NULL,
    subcodigo_producto character(25) NOT NULL,
    subcodigo_n1 character(5),
    subcodigo_n2 character(5),
    subcodigo_n3 character(5),
    subcodigo_n4 character(5),
    subcodigo_n5 character(5),
    estado_subcodigo character(1) DEFAULT 'A'::bpchar NOT NULL,
    codigo_barras character varying(30),
    subcodigo_barras character varying(60),
    CONSTRAINT ck_in_producto_subcodigo_estado CHECK ((estado_subcodigo = ANY (ARRAY['A'::bpchar, 'I'::bpchar])))
);

--
-- Name: TABLE in_producto_subcodigo; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_producto_subcodigo IS 'Subcódigos (variantes) de un producto: código de cada nivel, estado y códigos de barras.';

--
-- Name: in_producto_um; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_producto_um (
    codigo_empresa character(5) NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_um character(5) NOT NULL,
    descripcion_um character varying(80) NOT NULL,
    descripcion_corta_um character varying(20),
    factor_conversion numeric(15,5) NOT NULL,
    estado_um character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_in_producto_um_estado CHECK ((estado_um = ANY (ARRAY['A'::bpchar, 'I'::bpchar]))),
    CONSTRAINT ck_in_producto_um_factor CHECK ((factor_conversion >= (0)::numeric))
);

--
-- Name: TABLE in_producto_um; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_producto_um IS 'Unidades de medida de un producto y su factor de conversión a la unidad de stock.';

--
-- Name: in_producto_um_funcion; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_producto_um_funcion (
    codigo_empresa character(5) NOT NULL,
    codigo_producto character(30) NOT NULL,
    uso_um character(5) NOT NULL,
    codigo_um character(5) NOT NULL,
    CONSTRAINT ck_in_producto_um_funcion_uso CHECK ((uso_um = ANY (ARRAY['INVC'::bpchar, 'INVE'::bpchar, 'INVS'::bpchar, 'INVT'::bpchar, 'FACT'::bpchar, 'FACD'::bpchar])))
);

--
-- Name: TABLE in_producto_um_funcion; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_producto_um_funcion IS 'Unidad de medida que un producto propone por omisión para cada uso (compras, inventario, facturación, devoluciones).';

--
-- Name: in_saldo_periodo; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_saldo_periodo (
    codigo_empresa character(5) NOT NULL,
    codigo_producto character(30) NOT NULL,
    fecha_periodo date NOT NULL,
    codigo_bodega character(5) NOT NULL,
    existencia_st numeric NOT NULL,
    promedio_bodega numeric NOT NULL,
    con_promedio_bodega boolean NOT NULL,
    existencia_empresa numeric NOT NULL,
    promedio_empresa numeric NOT NULL,
    promedio_linea numeric,
    autorizo_linea timestamp(0) without time zone,
    secuencia_linea bigint,
    CONSTRAINT ck_in_saldo_periodo_mes CHECK ((fecha_periodo = (date_trunc('month'::text, (fecha_periodo)::timestamp with time zone))::date))
);

--
-- Name: TABLE in_saldo_periodo; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_saldo_periodo IS 'Existencia y costos promedio por producto y bodega al inicio de cada mes cerrado, punto de partida de los reportes de inventario.';

--
-- Name: in_secuencia_autorizo; Type: SEQUENCE; Schema: public; Owner: -
--

CREATE SEQUENCE public.in_secuencia_autorizo
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;

--
-- Name: in_subfamilia; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_subfamilia (
    codigo_empresa character(5) NOT NULL,
    codigo_familia character(5) NOT NULL,
    codigo_subfamilia character(5) NOT NULL,
    descripcion_subfamilia character varying(80) NOT NULL,
    descripcion_corta_subfamilia character varying(20),
    estado_subfamilia character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_in_subfamilia_estado CHECK ((estado_subfamilia = ANY (ARRAY['A'::bpchar, 'I'::bpchar])))
);

--
-- Name: TABLE in_subfamilia; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_subfamilia IS 'Subfamilias de cada familia de producto.';

--
-- Name: in_tipo_ingreso; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_tipo_ingreso (
    codigo_empresa character(5) NOT NULL,
    codigo_tipo_ingreso character(5) NOT NULL,
    descripcion_tipo_ingreso character varying(80) NOT NULL,
    estado_tipo_ingreso character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_in_tipo_ingreso_estado CHECK ((estado_tipo_ingreso = ANY (ARRAY['A'::bpchar, 'I'::bpchar])))
);

--
-- Name: TABLE in_tipo_ingreso; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_tipo_ingreso IS 'Tipos de ingreso de mercadería con costo (tipos de compra).';

--
-- Name: in_tipo_movimiento; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_tipo_movimiento (
    codigo_empresa character(5) NOT NULL,
    codigo_tipo_movimiento character(5) NOT NULL,
    descripcion_tipo_movimiento character varying(80) NOT NULL,
    descripcion_corta_tipo_movimiento character varying(20),
    tipo_movimiento character(1) NOT NULL,
    sugerencia_de_compra smallint NOT NULL,
    estado_tipo_movimiento character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_in_tipo_movimiento_estado CHECK ((estado_tipo_movimiento = ANY (ARRAY['A'::bpchar, 'I'::bpchar]))),
    CONSTRAINT ck_in_tipo_movimiento_sugerencia CHECK ((sugerencia_de_compra = ANY (ARRAY[0, 1]))),
    CONSTRAINT ck_in_tipo_movimiento_tipo CHECK ((tipo_movimiento = ANY (ARRAY['E'::bpchar, 'S'::bpchar])))
);

--
-- Name: TABLE in_tipo_movimiento; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_tipo_movimiento IS 'Tipos de movimiento de mercadería: E entrada o S salida de bodega.';

--
-- Name: in_tipo_producto; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_tipo_producto (
    codigo_empresa character(5) NOT NULL,
    codigo_tipo_prod character(5) NOT NULL,
    descripcion_tipo_prod character varying(80) NOT NULL,
    descripcion_corta_tipo_prod character varying(20),
    decimal_en_cantidad smallint DEFAULT 0 NOT NULL,
    decimal_en_precio smallint DEFAULT 2 NOT NULL,
    tipo_producto character(1) DEFAULT 'P'::bpchar NOT NULL,
    tipo_venta_producto character(1) DEFAULT 'N'::bpchar NOT NULL,
    estado_tipo_prod character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_in_tipo_producto_dec_cantidad CHECK (((decimal_en_cantidad >= 0) AND (decimal_en_cantidad <= 5))),
    CONSTRAINT ck_in_tipo_producto_dec_precio CHECK (((decimal_en_precio >= 0) AND (decimal_en_precio <= 5))),
    CONSTRAINT ck_in_tipo_producto_estado CHECK ((estado_tipo_prod = ANY (ARRAY['A'::bpchar, 'I'::bpchar]))),
    CONSTRAINT ck_in_tipo_producto_naturaleza CHECK ((tipo_producto = ANY (ARRAY['P'::bpchar, 'S'::bpchar]))),
    CONSTRAINT ck_in_tipo_producto_venta CHECK ((tipo_venta_producto = ANY (ARRAY['N'::bpchar, 'E'::bpchar])))
);

--
-- Name: TABLE in_tipo_producto; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_tipo_producto IS 'Tipos de producto: decimales de cantidad y precio, naturaleza (P producto, S servicio) y tipo de venta (N normal, E estacional).';

--
-- Name: in_tipo_subcodigo; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_tipo_subcodigo (
    codigo_empresa character(5) NOT NULL,
    codigo_tipo_subcodigo character(5) NOT NULL,
    descripcion_tipo_subcodigo character varying(80) NOT NULL,
    tipo_subcodigo character(2) NOT NULL,
    genero character(1),
    tpo_nivel1 character(1),
    nivel1 character(5),
    tpo_nivel2 character(1),
    nivel2 character(5),
    tpo_nivel3 character(1),
    nivel3 character(5),
    tpo_nivel4 character(1),
    nivel4 character(5),
    tpo_nivel5 character(1),
    nivel5 character(5),
    estado_tipo_subcodigo character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_in_tipo_subcodigo_estado CHECK ((estado_tipo_subcodigo = ANY (ARRAY['A'::bpchar, 'I'::bpchar]))),
    CONSTRAINT ck_in_tipo_subcodigo_genero CHECK ((genero = ANY (ARRAY['F'::bpchar, 'M'::bpchar, 'U'::bpchar, ' '::bpchar]))),
    CONSTRAINT ck_in_tipo_subcodigo_tipo CHECK ((tipo_subcodigo = ANY (ARRAY['NO'::bpchar, 'NS'::bpchar, 'CO'::bpchar]))),
    CONSTRAINT ck_in_tipo_subcodigo_tpo_nivel1 CHECK ((tpo_nivel1 = ANY (ARRAY['C'::bpchar, 'L'::bpchar, 'V'::bpchar]))),
    CONSTRAINT ck_in_tipo_subcodigo_tpo_nivel2 CHECK ((tpo_nivel2 = ANY (ARRAY['C'::bpchar, 'L'::bpchar, 'V'::bpchar]))),
    CONSTRAINT ck_in_tipo_subcodigo_tpo_nivel3 CHECK ((tpo_nivel3 = ANY (ARRAY['C'::bpchar, 'L'::bpchar, 'V'::bpchar]))),
    CONSTRAINT ck_in_tipo_subcodigo_tpo_nivel4 CHECK ((tpo_nivel4 = ANY (ARRAY['C'::bpchar, 'L'::bpchar, 'V'::bpchar]))),
    CONSTRAINT ck_in_tipo_subcodigo_tpo_nivel5 CHECK ((tpo_nivel5 = ANY (ARRAY['C'::bpchar, 'L'::bpchar, 'V'::bpchar])))
);

--
-- Name: TABLE in_tipo_subcodigo; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_tipo_subcodigo IS 'Tipos de subcódigo de producto: sin subcódigos, número de serie o compuestos de hasta cinco niveles.';

--
-- Name: in_tipo_valor; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_tipo_valor (
    codigo_empresa character(5) NOT NULL,
    codigo_tipo_valor character(5) NOT NULL,
    descripcion_tipo_valor character varying(80) NOT NULL,
    titulo_valor character varying(20) NOT NULL
);

--
-- Name: TABLE in_tipo_valor; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_tipo_valor IS 'Componentes de subcódigo: listas de valores de las que se forman los subcódigos de producto.';

--
-- Name: in_toma_fisica_bodega; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_toma_fisica_bodega (
    codigo_empresa character(5) NOT NULL,
    numero_toma integer NOT NULL,
    codigo_bodega character(5) NOT NULL
);

--
-- Name: TABLE in_toma_fisica_bodega; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_toma_fisica_bodega IS 'Bodegas que participan en cada toma física.';

--
-- Name: in_toma_fisica_det; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_toma_fisica_det (
    codigo_empresa character(5) NOT NULL,
    numero_toma integer NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_ubica character(10) NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_um character(5) NOT NULL,
    cantidad_fisca_um numeric(15,5) DEFAULT 0 NOT NULL,
    CONSTRAINT ck_in_toma_fisica_det_cantidad CHECK ((cantidad_fisca_um >= (0)::numeric))
);

--
-- Name: TABLE in_toma_fisica_det; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_toma_fisica_det IS 'Líneas contadas de cada toma física, por bodega, ubicación, producto y unidad de medida.';

--
-- Name: in_toma_fisica_enc; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_toma_fisica_enc (
    codigo_empresa character(5) NOT NULL,
    numero_toma integer NOT NULL,
    fecha_toma date NOT NULL,
    responsable_toma character varying(80),
    codigo_familia_i character(5),
    codigo_familia_f character(5),
    codigo_producto_i character varying(30),
    codigo_producto_f character varying(30),
    estado_toma character(1) DEFAULT 'P'::bpchar NOT NULL,
    valor_motivo character(5),
    obs_cancelacion character varying(80),
    corr_impresion integer DEFAULT 0 NOT NULL,
    fecha_creacion timestamp(0) without time zone DEFAULT LOCALTIMESTAMP(0) NOT NULL,
    usuario_creacion character varying(15) DEFAULT (lower((SESSION_USER)::text))::character varying(15) NOT NULL,
    fecha_autorizo timestamp(0) without time zone,
    usuario_autorizo character varying(15),
    fecha_anulacion timestamp(0) without time zone,
    usuario_anulacion character varying(15),
    CONSTRAINT ck_in_toma_fisica_enc_estado CHECK ((estado_toma = ANY (ARRAY['P'::bpchar, 'A'::bpchar, 'C'::bpchar]))),
    CONSTRAINT ck_in_toma_fisica_enc_numero CHECK ((numero_toma > 0))
);

--
-- Name: TABLE in_toma_fisica_enc; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_toma_fisica_enc IS 'Tomas físicas de inventario: P pendiente, A autorizada, C anulada.';

--
-- Name: in_toma_fisica_resultado; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_toma_fisica_resultado (
    codigo_empresa character(5) NOT NULL,
    numero_toma integer NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_ubica character(10) NOT NULL,
    codigo_producto character(30) NOT NULL,
    cantidad_contada numeric(18,5) DEFAULT 0 NOT NULL,
    cantidad_sistema numeric(18,5) DEFAULT 0 NOT NULL,
    diferencia numeric(18,5) DEFAULT 0 NOT NULL,
    costo_unitario numeric(20,10) DEFAULT 0 NOT NULL,
    valor_diferencia numeric(30,10) DEFAULT 0 NOT NULL
);

--
-- Name: TABLE in_toma_fisica_resultado; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_toma_fisica_resultado IS 'Resultado de cada toma física: cantidad contada, del sistema y diferencia en unidad de inventario, costo y valor.';

--
-- Name: in_traslado_bodega_det; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_traslado_bodega_det (
    codigo_empresa character(5) NOT NULL,
    codigo_bodega character(5) NOT NULL,
    numero_traslado integer NOT NULL,
    codigo_ubica character(10) NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_um character(5) NOT NULL,
    cantidad_traslado_um numeric(15,5) DEFAULT 0 NOT NULL,
    cantidad_traslado_st numeric(15,5) DEFAULT 0 NOT NULL,
    cantidad_recibida_um numeric(15,5) DEFAULT 0 NOT NULL,
    cantidad_recibida_st numeric(15,5) DEFAULT 0 NOT NULL,
    recepcion_activa_um numeric(15,5) DEFAULT 0 NOT NULL,
    ubica_destino character(10),
    CONSTRAINT ck_in_traslado_bodega_det_activa CHECK ((recepcion_activa_um >= (0)::numeric)),
    CONSTRAINT ck_in_traslado_bodega_det_cantidad CHECK ((cantidad_traslado_um >= (0)::numeric)),
    CONSTRAINT ck_in_traslado_bodega_det_recibida CHECK ((cantidad_recibida_um >= (0)::numeric)),
    CONSTRAINT ck_in_traslado_bodega_det_recibida_st CHECK ((cantidad_recibida_st >= (0)::numeric))
);

--
-- Name: TABLE in_traslado_bodega_det; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_traslado_bodega_det IS 'Líneas de los traslados entre bodegas: cantidad enviada, recibida y por recibir, ubicación de origen y de destino.';

--
-- Name: in_traslado_bodega_enc; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_traslado_bodega_enc (
    codigo_empresa character(5) NOT NULL,
    codigo_bodega character(5) NOT NULL,
    numero_traslado integer NOT NULL,
    bodega_destino character(5) NOT NULL,
    fecha_traslado timestamp(0) without time zone NOT NULL,
    fecha_contabilidad timestamp(0) without time zone,
    observacion_traslado character varying(255),
    estado_traslado character(1) DEFAULT 'P'::bpchar NOT NULL,
    fecha_creacion timestamp(0) without time zone DEFAULT LOCALTIMESTAMP(0) NOT NULL,
    usuario_creacion character varying(15) DEFAULT (lower((SESSION_USER)::text))::character varying(15) NOT NULL,
    fecha_salida timestamp(0) without time zone,
    usuario_salida character varying(15),
    fecha_completado timestamp(0) without time zone,
    valor_motivo character(5),
    obs_cancelacion character varying(80),
    CONSTRAINT ck_in_traslado_bodega_enc_estado CHECK ((estado_traslado = ANY (ARRAY['P'::bpchar, 'S'::bpchar, 'C'::bpchar, 'X'::bpchar]))),
    CONSTRAINT ck_in_traslado_bodega_enc_numero CHECK ((numero_traslado > 0))
);

--
-- Name: TABLE in_traslado_bodega_enc; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_traslado_bodega_enc IS 'Traslados de mercadería entre bodegas: P pendiente, S salida generada, C recepción completa, X cancelado.';

--
-- Name: in_traslado_bodega_mov; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_traslado_bodega_mov (
    codigo_empresa character(5) NOT NULL,
    codigo_bodega character(5) NOT NULL,
    numero_traslado integer NOT NULL,
    entrada_salida character(1) NOT NULL,
    bodega_movimiento character(5) NOT NULL,
    codigo_tipo_movimiento character(5) NOT NULL,
    numero_movimiento integer NOT NULL,
    CONSTRAINT ck_in_traslado_bodega_mov_es CHECK ((entrada_salida = ANY (ARRAY['S'::bpchar, 'E'::bpchar])))
);

--
-- Name: TABLE in_traslado_bodega_mov; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_traslado_bodega_mov IS 'Movimientos de mercadería generados por cada traslado: S su salida, E las entradas de recepción o anulación.';

--
-- Name: in_ubicacion; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_ubicacion (
    codigo_empresa character(5) NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_ubica character(10) NOT NULL,
    descripcion_ubica character varying(80) NOT NULL,
    codigo_barras character varying(30),
    estado_ubica character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_in_ubicacion_estado CHECK ((estado_ubica = ANY (ARRAY['A'::bpchar, 'I'::bpchar])))
);

--
-- Name: TABLE in_ubicacion; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_ubicacion IS 'Ubicaciones dentro de una bodega, con su código de barras opcional.';

--
-- Name: in_ubicacion_producto; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_ubicacion_producto (
    codigo_empresa character(5) NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_ubica character(10) NOT NULL,
    codigo_producto character(30) NOT NULL,
    disponible_up numeric(18,5) DEFAULT 0 NOT NULL,
    reserva_up numeric(18,5) DEFAULT 0 NOT NULL,
    transito_up numeric(18,5) DEFAULT 0 NOT NULL,
    CONSTRAINT ck_in_ubicacion_producto_reserva CHECK ((reserva_up >= (0)::numeric)),
    CONSTRAINT ck_in_ubicacion_producto_transito CHECK ((transito_up >= (0)::numeric))
)
WITH (fillfactor='80');

--
-- Name: TABLE in_ubicacion_producto; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_ubicacion_producto IS 'Existencia de cada producto por ubicación: disponible, reservada y en tránsito, en unidad de inventario.';

--
-- Name: in_valor_subcodigo; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.in_valor_subcodigo (
    codigo_empresa character(5) NOT NULL,
    codigo_tipo_valor character(5) NOT NULL,
    valor_subcodigo character(5) NOT NULL,
    secuencia_valor integer NOT NULL,
    descripcion_valor character varying(80) NOT NULL,
    estado_valor character(1) DEFAULT 'A'::bpchar NOT NULL,
    CONSTRAINT ck_in_valor_subcodigo_estado CHECK ((estado_valor = ANY (ARRAY['A'::bpchar, 'I'::bpchar]))),
    CONSTRAINT ck_in_valor_subcodigo_secuencia CHECK ((secuencia_valor > 0))
);

--
-- Name: TABLE in_valor_subcodigo; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.in_valor_subcodigo IS 'Valores de un componente de subcódigo, en el orden de su secuencia.';

--
-- Data for Name: in_bodega; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_bodega (codigo_empresa, codigo_bodega, descripcion_bodega, direccion_bodega, telefono_bodega, responsable_bodega, ultimo_traslado, codigo_barras, estado_bodega, bodega_para_facturar) FROM stdin;
\.

--
-- Data for Name: in_bodega_producto; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_bodega_producto (codigo_empresa, codigo_bodega, codigo_producto, disponible_bp, reserva_bp, transito_bp, costo_bp) FROM stdin;
\.

--
-- Data for Name: in_bodega_sucursal; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_bodega_sucursal (codigo_empresa, codigo_bodega, codigo_sucursal) FROM stdin;
\.

--
-- Data for Name: in_correlativo_ingreso; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_correlativo_ingreso (codigo_empresa, codigo_sucursal, codigo_tipo_ingreso, ultimo_num_ingreso) FROM stdin;
\.

--
-- Data for Name: in_correlativo_movimiento; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_correlativo_movimiento (codigo_empresa, codigo_bodega, codigo_tipo_movimiento, ultimo_num_movimiento) FROM stdin;
\.

--
-- Data for Name: in_costo_capa; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_costo_capa (codigo_empresa, codigo_producto, secuencia, codigo_bodega, codigo_tipo_movimiento, numero_movimiento, codigo_ubica, codigo_um, fecha_capa, cantidad_st, saldo_st, costo_unitario_st) FROM stdin;
\.

--
-- Data for Name: in_costo_capa_consumo; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_costo_capa_consumo (codigo_empresa, codigo_producto, secuencia_consumo, secuencia, codigo_bodega, codigo_tipo_movimiento, numero_movimiento, codigo_ubica, codigo_um, cantidad_st, costo_unitario_st, devuelto_st) FROM stdin;
\.

--
-- Data for Name: in_familia; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_familia (codigo_empresa, codigo_familia, descripcion_familia, descripcion_corta_familia, estado_familia) FROM stdin;
\.

--
-- Data for Name: in_ingreso_det; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_ingreso_det (codigo_empresa, codigo_sucursal, codigo_tipo_ingreso, numero_ingreso, codigo_bodega, codigo_ubica, codigo_producto, codigo_um, cantidad_producto_um, cantidad_bonificada_um, costo_unitario_compra, cantidad_st) FROM stdin;
\.

--
-- Data for Name: in_ingreso_enc; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_ingreso_enc (codigo_empresa, codigo_sucursal, codigo_tipo_ingreso, numero_ingreso, codigo_proveedor, fecha_ingreso, fecha_contabilidad, observacion, estado_ingreso, fecha_creacion, usuario_creacion, fecha_autorizo, usuario_autorizo, corr_impresion) FROM stdin;
\.

--
-- Data for Name: in_ingreso_referencia; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_ingreso_referencia (codigo_empresa, codigo_sucursal, codigo_tipo_ingreso, numero_ingreso, codigo_bodega, codigo_tipo_movimiento, numero_movimiento) FROM stdin;
\.

--
-- Data for Name: in_intercambio_importacion; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_intercambio_importacion (codigo_empresa, tipo_documento, clave_1, clave_2, clave_3, id_archivo, fecha_importacion, usuario_importacion) FROM stdin;
\.

--
-- Data for Name: in_kardex_linea; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_kardex_linea (codigo_empresa, codigo_bodega, codigo_tipo_movimiento, numero_movimiento, codigo_ubica, codigo_producto, codigo_um, fecha_movimiento, fecha_autorizo, secuencia_autorizo, existencia_empresa, promedio_empresa) FROM stdin;
\.

--
-- Data for Name: in_marca; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_marca (codigo_empresa, codigo_marca, descripcion_marca, descripcion_corta_marca, estado_marca) FROM stdin;
\.

--
-- Data for Name: in_marca_color; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_marca_color (codigo_empresa, codigo_marca, codigo_color, descripcion_color, descripcion_corta_color, codigo_color_std, estado_color) FROM stdin;
\.

--
-- Data for Name: in_movimiento_det; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_movimiento_det (codigo_empresa, codigo_bodega, codigo_tipo_movimiento, numero_movimiento, codigo_ubica, codigo_producto, codigo_um, entrada_um, salida_um, entrada_st, salida_st, costo_unitario_st, costo_total_mov, costo_promedio_st, costo_promedio_bp, fecha_movimiento) FROM stdin;
\.

--
-- Data for Name: in_movimiento_enc; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_movimiento_enc (codigo_empresa, codigo_bodega, codigo_tipo_movimiento, numero_movimiento, fecha_movimiento, fecha_contabilidad, observacion, estado_movimiento, fecha_creacion, usuario_creacion, fecha_autorizo, usuario_autorizo, corr_impresion, secuencia_autorizo) FROM stdin;
\.

--
-- Data for Name: in_movimiento_referencia; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_movimiento_referencia (codigo_empresa, codigo_bodega, codigo_tipo_movimiento, numero_movimiento, tipo_referencia, referencia1, referencia2, referencia3, referencia4, referencia5) FROM stdin;
\.

--
-- Data for Name: in_parametro; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_parametro (codigo_empresa, codigo_utiliza, informacion_contable, unidad_medida_st, tmov_sal_traslado, tmov_ent_traslado, tmov_sal_toma_fisica, tmov_ent_toma_fisica, tmov_ingreso, tmov_ingreso_bono, cant_base_de_precio, deduce_precio_um, sugiere_compra_diario, permite_costo_cero, existencia_tf, mes_trabajo, anio_trabajo, holgura_trabajo) FROM stdin;
\.

--
-- Data for Name: in_producto; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_producto (codigo_empresa, codigo_producto, descripcion_producto, descripcion_corta_producto, codigo_barras, cod_producto_proveedor, estado_producto, tipo_costo, costo_promedio, costo_activo, origen_producto, sugerencia_compra, tpo_tiempo_disponible, min_tiempo_disponible, max_tiempo_disponible, codigo_tipo_prod, codigo_tipo_subcodigo, codigo_barras_subcodigo, codigo_familia, codigo_subfamilia, codigo_marca, exento_iva, descuento_producto, producto_compuesto) FROM stdin;
\.

--
-- Data for Name: in_producto_asociado; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_producto_asociado (codigo_empresa, codigo_producto, producto_asociado, codigo_um, cantidad_asociada) FROM stdin;
\.

--
-- Data for Name: in_producto_imagen; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_producto_imagen (codigo_empresa, codigo_producto, tipo_archivo, imagen) FROM stdin;
\.

--
-- Data for Name: in_producto_proveedor; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_producto_proveedor (codigo_empresa, codigo_producto, codigo_proveedor, minimo_compra, multiplo_compra, codigo_barras, cod_producto_proveedor, tpo_tiempo_entrega, tiempo_entrega, fecha_ultima_compra, relacion_vigente) FROM stdin;
\.

--
-- Data for Name: in_producto_subcodigo; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_producto_subcodigo (codigo_empresa, codigo_producto, subcodigo_producto, subcodigo_n1, subcodigo_n2, subcodigo_n3, subcodigo_n4, subcodigo_n5, estado_subcodigo, codigo_barras, subcodigo_barras) FROM stdin;
\.

--
-- Data for Name: in_producto_um; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_producto_um (codigo_empresa, codigo_producto, codigo_um, descripcion_um, descripcion_corta_um, factor_conversion, estado_um) FROM stdin;
\.

--
-- Data for Name: in_producto_um_funcion; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_producto_um_funcion (codigo_empresa, codigo_producto, uso_um, codigo_um) FROM stdin;
\.

--
-- Data for Name: in_saldo_periodo; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_saldo_periodo (codigo_empresa, codigo_producto, fecha_periodo, codigo_bodega, existencia_st, promedio_bodega, con_promedio_bodega, existencia_empresa, promedio_empresa, promedio_linea, autorizo_linea, secuencia_linea) FROM stdin;
\.

--
-- Data for Name: in_subfamilia; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_subfamilia (codigo_empresa, codigo_familia, codigo_subfamilia, descripcion_subfamilia, descripcion_corta_subfamilia, estado_subfamilia) FROM stdin;
\.

--
-- Data for Name: in_tipo_ingreso; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_tipo_ingreso (codigo_empresa, codigo_tipo_ingreso, descripcion_tipo_ingreso, estado_tipo_ingreso) FROM stdin;
\.

--
-- Data for Name: in_tipo_movimiento; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_tipo_movimiento (codigo_empresa, codigo_tipo_movimiento, descripcion_tipo_movimiento, descripcion_corta_tipo_movimiento, tipo_movimiento, sugerencia_de_compra, estado_tipo_movimiento) FROM stdin;
\.

--
-- Data for Name: in_tipo_producto; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_tipo_producto (codigo_empresa, codigo_tipo_prod, descripcion_tipo_prod, descripcion_corta_tipo_prod, decimal_en_cantidad, decimal_en_precio, tipo_producto, tipo_venta_producto, estado_tipo_prod) FROM stdin;
\.

--
-- Data for Name: in_tipo_subcodigo; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_tipo_subcodigo (codigo_empresa, codigo_tipo_subcodigo, descripcion_tipo_subcodigo, tipo_subcodigo, genero, tpo_nivel1, nivel1, tpo_nivel2, nivel2, tpo_nivel3, nivel3, tpo_nivel4, nivel4, tpo_nivel5, nivel5, estado_tipo_subcodigo) FROM stdin;
\.

--
-- Data for Name: in_tipo_valor; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_tipo_valor (codigo_empresa, codigo_tipo_valor, descripcion_tipo_valor, titulo_valor) FROM stdin;
\.

--
-- Data for Name: in_toma_fisica_bodega; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_toma_fisica_bodega (codigo_empresa, numero_toma, codigo_bodega) FROM stdin;
\.

--
-- Data for Name: in_toma_fisica_det; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_toma_fisica_det (codigo_empresa, numero_toma, codigo_bodega, codigo_ubica, codigo_producto, codigo_um, cantidad_fisca_um) FROM stdin;
\.

--
-- Data for Name: in_toma_fisica_enc; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_toma_fisica_enc (codigo_empresa, numero_toma, fecha_toma, responsable_toma, codigo_familia_i, codigo_familia_f, codigo_producto_i, codigo_producto_f, estado_toma, valor_motivo, obs_cancelacion, corr_impresion, fecha_creacion, usuario_creacion, fecha_autorizo, usuario_autorizo, fecha_anulacion, usuario_anulacion) FROM stdin;
\.

--
-- Data for Name: in_toma_fisica_resultado; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_toma_fisica_resultado (codigo_empresa, numero_toma, codigo_bodega, codigo_ubica, codigo_producto, cantidad_contada, cantidad_sistema, diferencia, costo_unitario, valor_diferencia) FROM stdin;
\.

--
-- Data for Name: in_traslado_bodega_det; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_traslado_bodega_det (codigo_empresa, codigo_bodega, numero_traslado, codigo_ubica, codigo_producto, codigo_um, cantidad_traslado_um, cantidad_traslado_st, cantidad_recibida_um, cantidad_recibida_st, recepcion_activa_um, ubica_destino) FROM stdin;
\.

--
-- Data for Name: in_traslado_bodega_enc; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_traslado_bodega_enc (codigo_empresa, codigo_bodega, numero_traslado, bodega_destino, fecha_traslado, fecha_contabilidad, observacion_traslado, estado_traslado, fecha_creacion, usuario_creacion, fecha_salida, usuario_salida, fecha_completado, valor_motivo, obs_cancelacion) FROM stdin;
\.

--
-- Data for Name: in_traslado_bodega_mov; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_traslado_bodega_mov (codigo_empresa, codigo_bodega, numero_traslado, entrada_salida, bodega_movimiento, codigo_tipo_movimiento, numero_movimiento) FROM stdin;
\.

--
-- Data for Name: in_ubicacion; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_ubicacion (codigo_empresa, codigo_bodega, codigo_ubica, descripcion_ubica, codigo_barras, estado_ubica) FROM stdin;
\.

--
-- Data for Name: in_ubicacion_producto; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_ubicacion_producto (codigo_empresa, codigo_bodega, codigo_ubica, codigo_producto, disponible_up, reserva_up, transito_up) FROM stdin;
\.

--
-- Data for Name: in_valor_subcodigo; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.in_valor_subcodigo (codigo_empresa, codigo_tipo_valor, valor_subcodigo, secuencia_valor, descripcion_valor, estado_valor) FROM stdin;
\.

--
-- Name: in_costo_capa_consumo_secuencia_consumo_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.in_costo_capa_consumo_secuencia_consumo_seq', 1, false);

--
-- Name: in_costo_capa_secuencia_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.in_costo_capa_secuencia_seq', 1, false);

--
-- Name: in_secuencia_autorizo; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.in_secuencia_autorizo', 1, false);

--
-- Name: in_movimiento_det ck_in_movimiento_det_un_sentido; Type: CHECK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE public.in_movimiento_det
    ADD CONSTRAINT ck_in_movimiento_det_un_sentido CHECK (((entrada_um = (0)::numeric) OR (salida_um = (0)::numeric))) NOT VALID;

--
-- Name: in_bodega pk_in_bodega; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_bodega
    ADD CONSTRAINT pk_in_bodega PRIMARY KEY (codigo_empresa, codigo_bodega);

--
-- Name: in_bodega_producto pk_in_bodega_producto; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_bodega_producto
    ADD CONSTRAINT pk_in_bodega_producto PRIMARY KEY (codigo_empresa, codigo_bodega, codigo_producto);

--
-- Name: in_bodega_sucursal pk_in_bodega_sucursal; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_bodega_sucursal
    ADD CONSTRAINT pk_in_bodega_sucursal PRIMARY KEY (codigo_empresa, codigo_bodega, codigo_sucursal);

--
-- Name: in_correlativo_ingreso pk_in_correlativo_ingreso; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_correlativo_ingreso
    ADD CONSTRAINT pk_in_correlativo_ingreso PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_tipo_ingreso);

--
-- Name: in_correlativo_movimiento pk_in_correlativo_movimiento; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_correlativo_movimiento
    ADD CONSTRAINT pk_in_correlativo_movimiento PRIMARY KEY (codigo_empresa, codigo_bodega, codigo_tipo_movimiento);

--
-- Name: in_costo_capa pk_in_costo_capa; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_costo_capa
    ADD CONSTRAINT pk_in_costo_capa PRIMARY KEY (codigo_empresa, codigo_producto, secuencia);

--
-- Name: in_costo_capa_consumo pk_in_costo_capa_consumo; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_costo_capa_consumo
    ADD CONSTRAINT pk_in_costo_capa_consumo PRIMARY KEY (codigo_empresa, codigo_producto, secuencia_consumo);

--
-- Name: in_familia pk_in_familia; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_familia
    ADD CONSTRAINT pk_in_familia PRIMARY KEY (codigo_empresa, codigo_familia);

--
-- Name: in_ingreso_det pk_in_ingreso_det; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_ingreso_det
    ADD CONSTRAINT pk_in_ingreso_det PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_tipo_ingreso, numero_ingreso, codigo_bodega, codigo_ubica, codigo_producto, codigo_um);

--
-- Name: in_ingreso_enc pk_in_ingreso_enc; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_ingreso_enc
    ADD CONSTRAINT pk_in_ingreso_enc PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_tipo_ingreso, numero_ingreso);

--
-- Name: in_ingreso_referencia pk_in_ingreso_referencia; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_ingreso_referencia
    ADD CONSTRAINT pk_in_ingreso_referencia PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_tipo_ingreso, numero_ingreso, codigo_bodega, codigo_tipo_movimiento, numero_movimiento);

--
-- Name: in_intercambio_importacion pk_in_intercambio_importacion; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_intercambio_importacion
    ADD CONSTRAINT pk_in_intercambio_importacion PRIMARY KEY (codigo_empresa, tipo_documento, clave_1, clave_2, clave_3, id_archivo);

--
-- Name: in_kardex_linea pk_in_kardex_linea; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_kardex_linea
    ADD CONSTRAINT pk_in_kardex_linea PRIMARY KEY (codigo_empresa, codigo_bodega, codigo_tipo_movimiento, numero_movimiento, codigo_ubica, codigo_producto, codigo_um);

--
-- Name: in_marca pk_in_marca; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_marca
    ADD CONSTRAINT pk_in_marca PRIMARY KEY (codigo_empresa, codigo_marca);

--
-- Name: in_marca_color pk_in_marca_color; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_marca_color
    ADD CONSTRAINT pk_in_marca_color PRIMARY KEY (codigo_empresa, codigo_marca, codigo_color);

--
-- Name: in_movimiento_det pk_in_movimiento_det; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_movimiento_det
    ADD CONSTRAINT pk_in_movimiento_det PRIMARY KEY (codigo_empresa, codigo_bodega, codigo_tipo_movimiento, numero_movimiento, codigo_ubica, codigo_producto, codigo_um);

--
-- Name: in_movimiento_enc pk_in_movimiento_enc; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_movimiento_enc
    ADD CONSTRAINT pk_in_movimiento_enc PRIMARY KEY (codigo_empresa, codigo_bodega, codigo_tipo_movimiento, numero_movimiento);

--
-- Name: in_movimiento_referencia pk_in_movimiento_referencia; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_movimiento_referencia
    ADD CONSTRAINT pk_in_movimiento_referencia PRIMARY KEY (codigo_empresa, codigo_bodega, codigo_tipo_movimiento, numero_movimiento);

--
-- Name: in_parametro pk_in_parametro; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_parametro
    ADD CONSTRAINT pk_in_parametro PRIMARY KEY (codigo_empresa);

--
-- Name: in_producto pk_in_producto; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_producto
    ADD CONSTRAINT pk_in_producto PRIMARY KEY (codigo_empresa, codigo_producto);

--
-- Name: in_producto_asociado pk_in_producto_asociado; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_producto_asociado
    ADD CONSTRAINT pk_in_producto_asociado PRIMARY KEY (codigo_empresa, codigo_producto, producto_asociado);

--
-- Name: in_producto_imagen pk_in_producto_imagen; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_producto_imagen
    ADD CONSTRAINT pk_in_producto_imagen PRIMARY KEY (codigo_empresa, codigo_producto);

--
-- Name: in_producto_proveedor pk_in_producto_proveedor; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_producto_proveedor
    ADD CONSTRAINT pk_in_producto_proveedor PRIMARY KEY (codigo_empresa, codigo_producto, codigo_proveedor);

--
-- Name: in_producto_subcodigo pk_in_producto_subcodigo; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_producto_subcodigo
    ADD CONSTRAINT pk_in_producto_subcodigo PRIMARY KEY (codigo_empresa, codigo_producto, subcodigo_producto);

--
-- Name: in_producto_um pk_in_producto_um; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_producto_um
    ADD CONSTRAINT pk_in_producto_um PRIMARY KEY (codigo_empresa, codigo_producto, codigo_um);

--
-- Name: in_producto_um_funcion pk_in_producto_um_funcion; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_producto_um_funcion
    ADD CONSTRAINT pk_in_producto_um_funcion PRIMARY KEY (codigo_empresa, codigo_producto, uso_um);

--
-- Name: in_saldo_periodo pk_in_saldo_periodo; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_saldo_periodo
    ADD CONSTRAINT pk_in_saldo_periodo PRIMARY KEY (codigo_empresa, codigo_producto, fecha_periodo, codigo_bodega);

--
-- Name: in_subfamilia pk_in_subfamilia; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_subfamilia
    ADD CONSTRAINT pk_in_subfamilia PRIMARY KEY (codigo_empresa, codigo_familia, codigo_subfamilia);

--
-- Name: in_tipo_ingreso pk_in_tipo_ingreso; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_tipo_ingreso
    ADD CONSTRAINT pk_in_tipo_ingreso PRIMARY KEY (codigo_empresa, codigo_tipo_ingreso);

--
-- Name: in_tipo_movimiento pk_in_tipo_movimiento; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_tipo_movimiento
    ADD CONSTRAINT pk_in_tipo_movimiento PRIMARY KEY (codigo_empresa, codigo_tipo_movimiento);

--
-- Name: in_tipo_producto pk_in_tipo_producto; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_tipo_producto
    ADD CONSTRAINT pk_in_tipo_producto PRIMARY KEY (codigo_empresa, codigo_tipo_prod);

--
-- Name: in_tipo_subcodigo pk_in_tipo_subcodigo; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_tipo_subcodigo
    ADD CONSTRAINT pk_in_tipo_subcodigo PRIMARY KEY (codigo_empresa, codigo_tipo_subcodigo);

--
-- Name: in_tipo_valor pk_in_tipo_valor; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_tipo_valor
    ADD CONSTRAINT pk_in_tipo_valor PRIMARY KEY (codigo_empresa, codigo_tipo_valor);

--
-- Name: in_toma_fisica_bodega pk_in_toma_fisica_bodega; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_toma_fisica_bodega
    ADD CONSTRAINT pk_in_toma_fisica_bodega PRIMARY KEY (codigo_empresa, numero_toma, codigo_bodega);

--
-- Name: in_toma_fisica_det pk_in_toma_fisica_det; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_toma_fisica_det
    ADD CONSTRAINT pk_in_toma_fisica_det PRIMARY KEY (codigo_empresa, numero_toma, codigo_bodega, codigo_ubica, codigo_producto, codigo_um);

--
-- Name: in_toma_fisica_enc pk_in_toma_fisica_enc; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_toma_fisica_enc
    ADD CONSTRAINT pk_in_toma_fisica_enc PRIMARY KEY (codigo_empresa, numero_toma);

--
-- Name: in_toma_fisica_resultado pk_in_toma_fisica_resultado; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_toma_fisica_resultado
    ADD CONSTRAINT pk_in_toma_fisica_resultado PRIMARY KEY (codigo_empresa, numero_toma, codigo_bodega, codigo_ubica, codigo_producto);

--
-- Name: in_traslado_bodega_det pk_in_traslado_bodega_det; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_traslado_bodega_det
    ADD CONSTRAINT pk_in_traslado_bodega_det PRIMARY KEY (codigo_empresa, codigo_bodega, numero_traslado, codigo_ubica, codigo_producto, codigo_um);

--
-- Name: in_traslado_bodega_enc pk_in_traslado_bodega_enc; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_traslado_bodega_enc
    ADD CONSTRAINT pk_in_traslado_bodega_enc PRIMARY KEY (codigo_empresa, codigo_bodega, numero_traslado);

--
-- Name: in_traslado_bodega_mov pk_in_traslado_bodega_mov; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_traslado_bodega_mov
    ADD CONSTRAINT pk_in_traslado_bodega_mov PRIMARY KEY (codigo_empresa, codigo_bodega, numero_traslado, bodega_movimiento, codigo_tipo_movimiento, numero_movimiento);

--
-- Name: in_ubicacion pk_in_ubicacion; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_ubicacion
    ADD CONSTRAINT pk_in_ubicacion PRIMARY KEY (codigo_empresa, codigo_bodega, codigo_ubica);

--
-- Name: in_ubicacion_producto pk_in_ubicacion_producto; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_ubicacion_producto
    ADD CONSTRAINT pk_in_ubicacion_producto PRIMARY KEY (codigo_empresa, codigo_bodega, codigo_ubica, codigo_producto);

--
-- Name: in_valor_subcodigo pk_in_valor_subcodigo; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_valor_subcodigo
    ADD CONSTRAINT pk_in_valor_subcodigo PRIMARY KEY (codigo_empresa, codigo_tipo_valor, valor_subcodigo);

--
-- Name: in_producto_um_funcion uq_in_producto_um_funcion_um; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_producto_um_funcion
    ADD CONSTRAINT uq_in_producto_um_funcion_um UNIQUE (codigo_empresa, codigo_producto, codigo_um);

--
-- Name: ix_in_bodega_producto_producto; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_bodega_producto_producto ON public.in_bodega_producto USING btree (codigo_empresa, codigo_producto);

--
-- Name: ix_in_bodega_sucursal_sucursal; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_bodega_sucursal_sucursal ON public.in_bodega_sucursal USING btree (codigo_empresa, codigo_sucursal);

--
-- Name: ix_in_costo_capa_consumo_faltante; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_costo_capa_consumo_faltante ON public.in_costo_capa_consumo USING btree (codigo_empresa, codigo_producto, secuencia_consumo) WHERE (secuencia IS NULL);

--
-- Name: ix_in_costo_capa_consumo_movimiento; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_costo_capa_consumo_movimiento ON public.in_costo_capa_consumo USING btree (codigo_empresa, codigo_bodega, codigo_tipo_movimiento, numero_movimiento) WHERE (codigo_bodega IS NOT NULL);

--
-- Name: ix_in_costo_capa_movimiento; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_costo_capa_movimiento ON public.in_costo_capa USING btree (codigo_empresa, codigo_bodega, codigo_tipo_movimiento, numero_movimiento) WHERE (codigo_bodega IS NOT NULL);

--
-- Name: ix_in_costo_capa_saldo; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_costo_capa_saldo ON public.in_costo_capa USING btree (codigo_empresa, codigo_producto, secuencia) WHERE (saldo_st > (0)::numeric);

--
-- Name: ix_in_ingreso_det_producto; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_ingreso_det_producto ON public.in_ingreso_det USING btree (codigo_empresa, codigo_producto);

--
-- Name: ix_in_ingreso_enc_proveedor; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_ingreso_enc_proveedor ON public.in_ingreso_enc USING btree (codigo_empresa, codigo_proveedor);

--
-- Name: ix_in_ingreso_referencia_movimiento; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_ingreso_referencia_movimiento ON public.in_ingreso_referencia USING btree (codigo_empresa, codigo_bodega, codigo_tipo_movimiento, numero_movimiento);

--
-- Name: ix_in_kardex_linea_bodega; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_kardex_linea_bodega ON public.in_kardex_linea USING btree (codigo_empresa, codigo_bodega, fecha_movimiento);

--
-- Name: ix_in_kardex_linea_fecha; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_kardex_linea_fecha ON public.in_kardex_linea USING btree (codigo_empresa, fecha_movimiento);

--
-- Name: ix_in_kardex_linea_orden; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_kardex_linea_orden ON public.in_kardex_linea USING btree (codigo_empresa, codigo_producto, ((fecha_movimiento)::date), COALESCE(fecha_autorizo, 'infinity'::timestamp without time zone), COALESCE(secuencia_autorizo, '9223372036854775807'::bigint), fecha_movimiento, codigo_tipo_movimiento, numero_movimiento, codigo_bodega, codigo_ubica, codigo_um);

--
-- Name: ix_in_kardex_linea_producto; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_kardex_linea_producto ON public.in_kardex_linea USING btree (codigo_empresa, codigo_producto, fecha_movimiento);

--
-- Name: ix_in_movimiento_det_producto; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_movimiento_det_producto ON public.in_movimiento_det USING btree (codigo_empresa, codigo_producto, codigo_bodega, codigo_tipo_movimiento, numero_movimiento);

--
-- Name: ix_in_movimiento_det_producto_fecha; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_movimiento_det_producto_fecha ON public.in_movimiento_det USING btree (codigo_empresa, codigo_producto, fecha_movimiento);

--
-- Name: ix_in_movimiento_enc_fecha; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_movimiento_enc_fecha ON public.in_movimiento_enc USING btree (codigo_empresa, fecha_movimiento);

--
-- Name: ix_in_movimiento_enc_pendiente; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_movimiento_enc_pendiente ON public.in_movimiento_enc USING btree (codigo_empresa) WHERE (estado_movimiento = 'P'::bpchar);

--
-- Name: ix_in_movimiento_referencia_documento; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_movimiento_referencia_documento ON public.in_movimiento_referencia USING btree (codigo_empresa, tipo_referencia, referencia1, referencia2, referencia3);

--
-- Name: ix_in_producto_asociado_asociado; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_producto_asociado_asociado ON public.in_producto_asociado USING btree (codigo_empresa, producto_asociado);

--
-- Name: ix_in_producto_barras; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_producto_barras ON public.in_producto USING btree (codigo_empresa, codigo_barras);

--
-- Name: ix_in_producto_capas; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_producto_capas ON public.in_producto USING btree (codigo_empresa) WHERE (tipo_costo = ANY (ARRAY['E'::bpchar, 'U'::bpchar]));

--
-- Name: ix_in_producto_cod_proveedor; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_producto_cod_proveedor ON public.in_producto USING btree (codigo_empresa, cod_producto_proveedor);

--
-- Name: ix_in_producto_proveedor_barras; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_producto_proveedor_barras ON public.in_producto_proveedor USING btree (codigo_empresa, codigo_barras);

--
-- Name: ix_in_producto_proveedor_cod; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_producto_proveedor_cod ON public.in_producto_proveedor USING btree (codigo_empresa, cod_producto_proveedor);

--
-- Name: ix_in_saldo_periodo_fecha; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_saldo_periodo_fecha ON public.in_saldo_periodo USING btree (codigo_empresa, fecha_periodo);

--
-- Name: ix_in_toma_fisica_bodega_bodega; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_toma_fisica_bodega_bodega ON public.in_toma_fisica_bodega USING btree (codigo_empresa, codigo_bodega);

--
-- Name: ix_in_toma_fisica_det_producto; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_toma_fisica_det_producto ON public.in_toma_fisica_det USING btree (codigo_empresa, codigo_producto);

--
-- Name: ix_in_traslado_bodega_det_producto; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_traslado_bodega_det_producto ON public.in_traslado_bodega_det USING btree (codigo_empresa, codigo_producto);

--
-- Name: ix_in_traslado_bodega_enc_destino; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_traslado_bodega_enc_destino ON public.in_traslado_bodega_enc USING btree (codigo_empresa, bodega_destino, estado_traslado);

--
-- Name: ix_in_traslado_bodega_mov_movimiento; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_traslado_bodega_mov_movimiento ON public.in_traslado_bodega_mov USING btree (codigo_empresa, bodega_movimiento, codigo_tipo_movimiento, numero_movimiento);

--
-- Name: ix_in_ubicacion_barras; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_ubicacion_barras ON public.in_ubicacion USING btree (codigo_empresa, codigo_bodega, codigo_barras);

--
-- Name: ix_in_ubicacion_producto_producto; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_ubicacion_producto_producto ON public.in_ubicacion_producto USING btree (codigo_empresa, codigo_producto);

--
-- Name: ix_in_valor_subcodigo_secuencia; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_in_valor_subcodigo_secuencia ON public.in_valor_subcodigo USING btree (codigo_empresa, codigo_tipo_valor, secuencia_valor);

--
-- Name: ux_in_producto_subcodigo_barras; Type: INDEX; Schema: public; Owner: -
--

CREATE UNIQUE INDEX ux_in_producto_subcodigo_barras ON public.in_producto_subcodigo USING btree (codigo_empresa, subcodigo_barras);

--
-- Name: TABLE in_bodega; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE ON TABLE public.in_bodega TO qev_usuarios;
GRANT SELECT,INSERT,DELETE ON TABLE public.in_bodega TO qev_administradores;

--
-- Name: COLUMN in_bodega.codigo_empresa; Type: ACL; Schema: public; Owner: -
--

GRANT UPDATE(codigo_empresa) ON TABLE public.in_bodega TO qev_usuarios;
GRANT UPDATE(codigo_empresa) ON TABLE public.in_bodega TO qev_administradores;

--
-- Name: COLUMN in_bodega.codigo_bodega; Type: ACL; Schema: public; Owner: -
--

GRANT UPDATE(codigo_bodega) ON TABLE public.in_bodega TO qev_usuarios;
GRANT UPDATE(codigo_bodega) ON TABLE public.in_bodega TO qev_administradores;

--
-- Name: COLUMN in_bodega.descripcion_bodega; Type: ACL; Schema: public; Owner: -
--

GRANT UPDATE(descripcion_bodega) ON TABLE public.in_bodega TO qev_usuarios;
GRANT UPDATE(descripcion_bodega) ON TABLE public.in_bodega TO qev_administradores;

--
-- Name: COLUMN in_bodega.direccion_bodega; Type: ACL; Schema: public; Owner: -
--

GRANT UPDATE(direccion_bodega) ON TABLE public.in_bodega TO qev_usuarios;
GRANT UPDATE(direccion_bodega) ON TABLE public.in_bodega TO qev_administradores;

--
-- Name: COLUMN in_bodega.telefono_bodega; Type: ACL; Schema: public; Owner: -
--

GRANT UPDATE(telefono_bodega) ON TABLE public.in_bodega TO qev_usuarios;
GRANT UPDATE(telefono_bodega) ON TABLE public.in_bodega TO qev_administradores;

--
-- Name: COLUMN in_bodega.responsable_bodega; Type: ACL; Schema: public; Owner: -
--

GRANT UPDATE(responsable_bodega) ON TABLE public.in_bodega TO qev_usuarios;
GRANT UPDATE(responsable_bodega) ON TABLE public.in_bodega TO qev_administradores;

--
-- Name: COLUMN in_bodega.codigo_barras; Type: ACL; Schema: public; Owner: -
--

GRANT UPDATE(codigo_barras) ON TABLE public.in_bodega TO qev_usuarios;
GRANT UPDATE(codigo_barras) ON TABLE public.in_bodega TO qev_administradores;

--
-- Name: COLUMN in_bodega.estado_bodega; Type: ACL; Schema: public; Owner: -
--

GRANT UPDATE(estado_bodega) ON TABLE public.in_bodega TO qev_usuarios;
GRANT UPDATE(estado_bodega) ON TABLE public.in_bodega TO qev_administradores;

--
-- Name: COLUMN in_bodega.bodega_para_facturar; Type: ACL; Schema: public; Owner: -
--

GRANT UPDATE(bodega_para_facturar) ON TABLE public.in_bodega TO qev_usuarios;
GRANT UPDATE(bodega_para_facturar) ON TABLE public.in_bodega TO qev_administradores;

--
-- Name: COLUMN in_bodega_producto.codigo_empresa; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_empresa) ON TABLE public.in_bodega_producto TO qev_usuarios;
GRANT SELECT(codigo_empresa) ON TABLE public.in_bodega_producto TO qev_administradores;

--
-- Name: COLUMN in_bodega_producto.codigo_bodega; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_bodega) ON TABLE public.in_bodega_producto TO qev_usuarios;
GRANT SELECT(codigo_bodega) ON TABLE public.in_bodega_producto TO qev_administradores;

--
-- Name: COLUMN in_bodega_producto.codigo_producto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_producto) ON TABLE public.in_bodega_producto TO qev_usuarios;
GRANT SELECT(codigo_producto) ON TABLE public.in_bodega_producto TO qev_administradores;

--
-- Name: COLUMN in_bodega_producto.disponible_bp; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(disponible_bp) ON TABLE public.in_bodega_producto TO qev_usuarios;
GRANT SELECT(disponible_bp) ON TABLE public.in_bodega_producto TO qev_administradores;

--
-- Name: COLUMN in_bodega_producto.reserva_bp; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(reserva_bp) ON TABLE public.in_bodega_producto TO qev_usuarios;
GRANT SELECT(reserva_bp) ON TABLE public.in_bodega_producto TO qev_administradores;

--
-- Name: COLUMN in_bodega_producto.transito_bp; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(transito_bp) ON TABLE public.in_bodega_producto TO qev_usuarios;
GRANT SELECT(transito_bp) ON TABLE public.in_bodega_producto TO qev_administradores;

--
-- Name: TABLE in_bodega_sucursal; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_bodega_sucursal TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_bodega_sucursal TO qev_administradores;

--
-- Name: TABLE in_correlativo_ingreso; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT ON TABLE public.in_correlativo_ingreso TO qev_usuarios;
GRANT SELECT ON TABLE public.in_correlativo_ingreso TO qev_administradores;

--
-- Name: TABLE in_correlativo_movimiento; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT ON TABLE public.in_correlativo_movimiento TO qev_usuarios;
GRANT SELECT ON TABLE public.in_correlativo_movimiento TO qev_administradores;

--
-- Name: COLUMN in_costo_capa.codigo_empresa; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_empresa) ON TABLE public.in_costo_capa TO qev_usuarios;
GRANT SELECT(codigo_empresa) ON TABLE public.in_costo_capa TO qev_administradores;

--
-- Name: COLUMN in_costo_capa.codigo_producto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_producto) ON TABLE public.in_costo_capa TO qev_usuarios;
GRANT SELECT(codigo_producto) ON TABLE public.in_costo_capa TO qev_administradores;

--
-- Name: COLUMN in_costo_capa.secuencia; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(secuencia) ON TABLE public.in_costo_capa TO qev_usuarios;
GRANT SELECT(secuencia) ON TABLE public.in_costo_capa TO qev_administradores;

--
-- Name: COLUMN in_costo_capa.codigo_bodega; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_bodega) ON TABLE public.in_costo_capa TO qev_usuarios;
GRANT SELECT(codigo_bodega) ON TABLE public.in_costo_capa TO qev_administradores;

--
-- Name: COLUMN in_costo_capa.codigo_tipo_movimiento; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_tipo_movimiento) ON TABLE public.in_costo_capa TO qev_usuarios;
GRANT SELECT(codigo_tipo_movimiento) ON TABLE public.in_costo_capa TO qev_administradores;

--
-- Name: COLUMN in_costo_capa.numero_movimiento; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(numero_movimiento) ON TABLE public.in_costo_capa TO qev_usuarios;
GRANT SELECT(numero_movimiento) ON TABLE public.in_costo_capa TO qev_administradores;

--
-- Name: COLUMN in_costo_capa.codigo_ubica; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_ubica) ON TABLE public.in_costo_capa TO qev_usuarios;
GRANT SELECT(codigo_ubica) ON TABLE public.in_costo_capa TO qev_administradores;

--
-- Name: COLUMN in_costo_capa.codigo_um; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_um) ON TABLE public.in_costo_capa TO qev_usuarios;
GRANT SELECT(codigo_um) ON TABLE public.in_costo_capa TO qev_administradores;

--
-- Name: COLUMN in_costo_capa.fecha_capa; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(fecha_capa) ON TABLE public.in_costo_capa TO qev_usuarios;
GRANT SELECT(fecha_capa) ON TABLE public.in_costo_capa TO qev_administradores;

--
-- Name: COLUMN in_costo_capa.cantidad_st; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(cantidad_st) ON TABLE public.in_costo_capa TO qev_usuarios;
GRANT SELECT(cantidad_st) ON TABLE public.in_costo_capa TO qev_administradores;

--
-- Name: COLUMN in_costo_capa.saldo_st; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(saldo_st) ON TABLE public.in_costo_capa TO qev_usuarios;
GRANT SELECT(saldo_st) ON TABLE public.in_costo_capa TO qev_administradores;

--
-- Name: COLUMN in_costo_capa_consumo.codigo_empresa; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_empresa) ON TABLE public.in_costo_capa_consumo TO qev_usuarios;
GRANT SELECT(codigo_empresa) ON TABLE public.in_costo_capa_consumo TO qev_administradores;

--
-- Name: COLUMN in_costo_capa_consumo.codigo_producto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_producto) ON TABLE public.in_costo_capa_consumo TO qev_usuarios;
GRANT SELECT(codigo_producto) ON TABLE public.in_costo_capa_consumo TO qev_administradores;

--
-- Name: COLUMN in_costo_capa_consumo.secuencia_consumo; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(secuencia_consumo) ON TABLE public.in_costo_capa_consumo TO qev_usuarios;
GRANT SELECT(secuencia_consumo) ON TABLE public.in_costo_capa_consumo TO qev_administradores;

--
-- Name: COLUMN in_costo_capa_consumo.secuencia; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(secuencia) ON TABLE public.in_costo_capa_consumo TO qev_usuarios;
GRANT SELECT(secuencia) ON TABLE public.in_costo_capa_consumo TO qev_administradores;

--
-- Name: COLUMN in_costo_capa_consumo.codigo_bodega; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_bodega) ON TABLE public.in_costo_capa_consumo TO qev_usuarios;
GRANT SELECT(codigo_bodega) ON TABLE public.in_costo_capa_consumo TO qev_administradores;

--
-- Name: COLUMN in_costo_capa_consumo.codigo_tipo_movimiento; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_tipo_movimiento) ON TABLE public.in_costo_capa_consumo TO qev_usuarios;
GRANT SELECT(codigo_tipo_movimiento) ON TABLE public.in_costo_capa_consumo TO qev_administradores;

--
-- Name: COLUMN in_costo_capa_consumo.numero_movimiento; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(numero_movimiento) ON TABLE public.in_costo_capa_consumo TO qev_usuarios;
GRANT SELECT(numero_movimiento) ON TABLE public.in_costo_capa_consumo TO qev_administradores;

--
-- Name: COLUMN in_costo_capa_consumo.codigo_ubica; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_ubica) ON TABLE public.in_costo_capa_consumo TO qev_usuarios;
GRANT SELECT(codigo_ubica) ON TABLE public.in_costo_capa_consumo TO qev_administradores;

--
-- Name: COLUMN in_costo_capa_consumo.codigo_um; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_um) ON TABLE public.in_costo_capa_consumo TO qev_usuarios;
GRANT SELECT(codigo_um) ON TABLE public.in_costo_capa_consumo TO qev_administradores;

--
-- Name: COLUMN in_costo_capa_consumo.cantidad_st; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(cantidad_st) ON TABLE public.in_costo_capa_consumo TO qev_usuarios;
GRANT SELECT(cantidad_st) ON TABLE public.in_costo_capa_consumo TO qev_administradores;

--
-- Name: COLUMN in_costo_capa_consumo.devuelto_st; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(devuelto_st) ON TABLE public.in_costo_capa_consumo TO qev_usuarios;
GRANT SELECT(devuelto_st) ON TABLE public.in_costo_capa_consumo TO qev_administradores;

--
-- Name: SEQUENCE in_costo_capa_consumo_secuencia_consumo_seq; Type: ACL; Schema: public; Owner: -
--

GRANT ALL ON SEQUENCE public.in_costo_capa_consumo_secuencia_consumo_seq TO qev_usuarios;
GRANT ALL ON SEQUENCE public.in_costo_capa_consumo_secuencia_consumo_seq TO qev_administradores;

--
-- Name: SEQUENCE in_costo_capa_secuencia_seq; Type: ACL; Schema: public; Owner: -
--

GRANT ALL ON SEQUENCE public.in_costo_capa_secuencia_seq TO qev_usuarios;
GRANT ALL ON SEQUENCE public.in_costo_capa_secuencia_seq TO qev_administradores;

--
-- Name: TABLE in_familia; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_familia TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_familia TO qev_administradores;

--
-- Name: TABLE in_ingreso_det; Type: ACL; Schema: public; Owner: -
--

GRANT DELETE ON TABLE public.in_ingreso_det TO qev_usuarios;
GRANT DELETE ON TABLE public.in_ingreso_det TO qev_administradores;

--
-- Name: COLUMN in_ingreso_det.codigo_empresa; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_empresa) ON TABLE public.in_ingreso_det TO qev_usuarios;
GRANT SELECT(codigo_empresa) ON TABLE public.in_ingreso_det TO qev_administradores;

--
-- Name: COLUMN in_ingreso_det.codigo_sucursal; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_sucursal) ON TABLE public.in_ingreso_det TO qev_usuarios;
GRANT SELECT(codigo_sucursal) ON TABLE public.in_ingreso_det TO qev_administradores;

--
-- Name: COLUMN in_ingreso_det.codigo_tipo_ingreso; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_tipo_ingreso) ON TABLE public.in_ingreso_det TO qev_usuarios;
GRANT SELECT(codigo_tipo_ingreso) ON TABLE public.in_ingreso_det TO qev_administradores;

--
-- Name: COLUMN in_ingreso_det.numero_ingreso; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(numero_ingreso) ON TABLE public.in_ingreso_det TO qev_usuarios;
GRANT SELECT(numero_ingreso) ON TABLE public.in_ingreso_det TO qev_administradores;

--
-- Name: COLUMN in_ingreso_det.codigo_bodega; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_bodega) ON TABLE public.in_ingreso_det TO qev_usuarios;
GRANT SELECT(codigo_bodega) ON TABLE public.in_ingreso_det TO qev_administradores;

--
-- Name: COLUMN in_ingreso_det.codigo_ubica; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_ubica) ON TABLE public.in_ingreso_det TO qev_usuarios;
GRANT SELECT(codigo_ubica) ON TABLE public.in_ingreso_det TO qev_administradores;

--
-- Name: COLUMN in_ingreso_det.codigo_producto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_producto) ON TABLE public.in_ingreso_det TO qev_usuarios;
GRANT SELECT(codigo_producto) ON TABLE public.in_ingreso_det TO qev_administradores;

--
-- Name: COLUMN in_ingreso_det.codigo_um; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_um) ON TABLE public.in_ingreso_det TO qev_usuarios;
GRANT SELECT(codigo_um) ON TABLE public.in_ingreso_det TO qev_administradores;

--
-- Name: COLUMN in_ingreso_det.cantidad_producto_um; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(cantidad_producto_um) ON TABLE public.in_ingreso_det TO qev_usuarios;
GRANT SELECT(cantidad_producto_um) ON TABLE public.in_ingreso_det TO qev_administradores;

--
-- Name: COLUMN in_ingreso_det.cantidad_bonificada_um; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(cantidad_bonificada_um) ON TABLE public.in_ingreso_det TO qev_usuarios;
GRANT SELECT(cantidad_bonificada_um) ON TABLE public.in_ingreso_det TO qev_administradores;

--
-- Name: COLUMN in_ingreso_det.cantidad_st; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(cantidad_st) ON TABLE public.in_ingreso_det TO qev_usuarios;
GRANT SELECT(cantidad_st) ON TABLE public.in_ingreso_det TO qev_administradores;

--
-- Name: TABLE in_ingreso_enc; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,DELETE ON TABLE public.in_ingreso_enc TO qev_usuarios;
GRANT SELECT,DELETE ON TABLE public.in_ingreso_enc TO qev_administradores;

--
-- Name: COLUMN in_ingreso_enc.codigo_empresa; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_empresa) ON TABLE public.in_ingreso_enc TO qev_usuarios;
GRANT INSERT(codigo_empresa) ON TABLE public.in_ingreso_enc TO qev_administradores;

--
-- Name: COLUMN in_ingreso_enc.codigo_sucursal; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_sucursal) ON TABLE public.in_ingreso_enc TO qev_usuarios;
GRANT INSERT(codigo_sucursal) ON TABLE public.in_ingreso_enc TO qev_administradores;

--
-- Name: COLUMN in_ingreso_enc.codigo_tipo_ingreso; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_tipo_ingreso) ON TABLE public.in_ingreso_enc TO qev_usuarios;
GRANT INSERT(codigo_tipo_ingreso) ON TABLE public.in_ingreso_enc TO qev_administradores;

--
-- Name: COLUMN in_ingreso_enc.numero_ingreso; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(numero_ingreso) ON TABLE public.in_ingreso_enc TO qev_usuarios;
GRANT INSERT(numero_ingreso) ON TABLE public.in_ingreso_enc TO qev_administradores;

--
-- Name: COLUMN in_ingreso_enc.codigo_proveedor; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_proveedor),UPDATE(codigo_proveedor) ON TABLE public.in_ingreso_enc TO qev_usuarios;
GRANT INSERT(codigo_proveedor),UPDATE(codigo_proveedor) ON TABLE public.in_ingreso_enc TO qev_administradores;

--
-- Name: COLUMN in_ingreso_enc.fecha_ingreso; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(fecha_ingreso),UPDATE(fecha_ingreso) ON TABLE public.in_ingreso_enc TO qev_usuarios;
GRANT INSERT(fecha_ingreso),UPDATE(fecha_ingreso) ON TABLE public.in_ingreso_enc TO qev_administradores;

--
-- Name: COLUMN in_ingreso_enc.fecha_contabilidad; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(fecha_contabilidad),UPDATE(fecha_contabilidad) ON TABLE public.in_ingreso_enc TO qev_usuarios;
GRANT INSERT(fecha_contabilidad),UPDATE(fecha_contabilidad) ON TABLE public.in_ingreso_enc TO qev_administradores;

--
-- Name: COLUMN in_ingreso_enc.observacion; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(observacion),UPDATE(observacion) ON TABLE public.in_ingreso_enc TO qev_usuarios;
GRANT INSERT(observacion),UPDATE(observacion) ON TABLE public.in_ingreso_enc TO qev_administradores;

--
-- Name: COLUMN in_ingreso_enc.corr_impresion; Type: ACL; Schema: public; Owner: -
--

GRANT UPDATE(corr_impresion) ON TABLE public.in_ingreso_enc TO qev_usuarios;
GRANT UPDATE(corr_impresion) ON TABLE public.in_ingreso_enc TO qev_administradores;

--
-- Name: TABLE in_ingreso_referencia; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT ON TABLE public.in_ingreso_referencia TO qev_usuarios;
GRANT SELECT ON TABLE public.in_ingreso_referencia TO qev_administradores;

--
-- Name: TABLE in_intercambio_importacion; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_intercambio_importacion TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_intercambio_importacion TO qev_administradores;

--
-- Name: TABLE in_kardex_linea; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_kardex_linea TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_kardex_linea TO qev_administradores;

--
-- Name: TABLE in_marca; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_marca TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_marca TO qev_administradores;

--
-- Name: TABLE in_marca_color; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_marca_color TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_marca_color TO qev_administradores;

--
-- Name: TABLE in_movimiento_det; Type: ACL; Schema: public; Owner: -
--

GRANT DELETE ON TABLE public.in_movimiento_det TO qev_usuarios;
GRANT DELETE ON TABLE public.in_movimiento_det TO qev_administradores;

--
-- Name: COLUMN in_movimiento_det.codigo_empresa; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_empresa),INSERT(codigo_empresa) ON TABLE public.in_movimiento_det TO qev_usuarios;
GRANT SELECT(codigo_empresa),INSERT(codigo_empresa) ON TABLE public.in_movimiento_det TO qev_administradores;

--
-- Name: COLUMN in_movimiento_det.codigo_bodega; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_bodega),INSERT(codigo_bodega) ON TABLE public.in_movimiento_det TO qev_usuarios;
GRANT SELECT(codigo_bodega),INSERT(codigo_bodega) ON TABLE public.in_movimiento_det TO qev_administradores;

--
-- Name: COLUMN in_movimiento_det.codigo_tipo_movimiento; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_tipo_movimiento),INSERT(codigo_tipo_movimiento) ON TABLE public.in_movimiento_det TO qev_usuarios;
GRANT SELECT(codigo_tipo_movimiento),INSERT(codigo_tipo_movimiento) ON TABLE public.in_movimiento_det TO qev_administradores;

--
-- Name: COLUMN in_movimiento_det.numero_movimiento; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(numero_movimiento),INSERT(numero_movimiento) ON TABLE public.in_movimiento_det TO qev_usuarios;
GRANT SELECT(numero_movimiento),INSERT(numero_movimiento) ON TABLE public.in_movimiento_det TO qev_administradores;

--
-- Name: COLUMN in_movimiento_det.codigo_ubica; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_ubica),INSERT(codigo_ubica),UPDATE(codigo_ubica) ON TABLE public.in_movimiento_det TO qev_usuarios;
GRANT SELECT(codigo_ubica),INSERT(codigo_ubica),UPDATE(codigo_ubica) ON TABLE public.in_movimiento_det TO qev_administradores;

--
-- Name: COLUMN in_movimiento_det.codigo_producto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_producto),INSERT(codigo_producto),UPDATE(codigo_producto) ON TABLE public.in_movimiento_det TO qev_usuarios;
GRANT SELECT(codigo_producto),INSERT(codigo_producto),UPDATE(codigo_producto) ON TABLE public.in_movimiento_det TO qev_administradores;

--
-- Name: COLUMN in_movimiento_det.codigo_um; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_um),INSERT(codigo_um),UPDATE(codigo_um) ON TABLE public.in_movimiento_det TO qev_usuarios;
GRANT SELECT(codigo_um),INSERT(codigo_um),UPDATE(codigo_um) ON TABLE public.in_movimiento_det TO qev_administradores;

--
-- Name: COLUMN in_movimiento_det.entrada_um; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(entrada_um),INSERT(entrada_um),UPDATE(entrada_um) ON TABLE public.in_movimiento_det TO qev_usuarios;
GRANT SELECT(entrada_um),INSERT(entrada_um),UPDATE(entrada_um) ON TABLE public.in_movimiento_det TO qev_administradores;

--
-- Name: COLUMN in_movimiento_det.salida_um; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(salida_um),INSERT(salida_um),UPDATE(salida_um) ON TABLE public.in_movimiento_det TO qev_usuarios;
GRANT SELECT(salida_um),INSERT(salida_um),UPDATE(salida_um) ON TABLE public.in_movimiento_det TO qev_administradores;

--
-- Name: COLUMN in_movimiento_det.entrada_st; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(entrada_st) ON TABLE public.in_movimiento_det TO qev_usuarios;
GRANT SELECT(entrada_st) ON TABLE public.in_movimiento_det TO qev_administradores;

--
-- Name: COLUMN in_movimiento_det.salida_st; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(salida_st) ON TABLE public.in_movimiento_det TO qev_usuarios;
GRANT SELECT(salida_st) ON TABLE public.in_movimiento_det TO qev_administradores;

--
-- Name: COLUMN in_movimiento_det.fecha_movimiento; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(fecha_movimiento) ON TABLE public.in_movimiento_det TO qev_usuarios;
GRANT SELECT(fecha_movimiento) ON TABLE public.in_movimiento_det TO qev_administradores;

--
-- Name: TABLE in_movimiento_enc; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,DELETE ON TABLE public.in_movimiento_enc TO qev_usuarios;
GRANT SELECT,DELETE ON TABLE public.in_movimiento_enc TO qev_administradores;

--
-- Name: COLUMN in_movimiento_enc.codigo_empresa; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_empresa) ON TABLE public.in_movimiento_enc TO qev_usuarios;
GRANT INSERT(codigo_empresa) ON TABLE public.in_movimiento_enc TO qev_administradores;

--
-- Name: COLUMN in_movimiento_enc.codigo_bodega; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_bodega) ON TABLE public.in_movimiento_enc TO qev_usuarios;
GRANT INSERT(codigo_bodega) ON TABLE public.in_movimiento_enc TO qev_administradores;

--
-- Name: COLUMN in_movimiento_enc.codigo_tipo_movimiento; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_tipo_movimiento) ON TABLE public.in_movimiento_enc TO qev_usuarios;
GRANT INSERT(codigo_tipo_movimiento) ON TABLE public.in_movimiento_enc TO qev_administradores;

--
-- Name: COLUMN in_movimiento_enc.numero_movimiento; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(numero_movimiento) ON TABLE public.in_movimiento_enc TO qev_usuarios;
GRANT INSERT(numero_movimiento) ON TABLE public.in_movimiento_enc TO qev_administradores;

--
-- Name: COLUMN in_movimiento_enc.fecha_movimiento; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(fecha_movimiento),UPDATE(fecha_movimiento) ON TABLE public.in_movimiento_enc TO qev_usuarios;
GRANT INSERT(fecha_movimiento),UPDATE(fecha_movimiento) ON TABLE public.in_movimiento_enc TO qev_administradores;

--
-- Name: COLUMN in_movimiento_enc.fecha_contabilidad; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(fecha_contabilidad),UPDATE(fecha_contabilidad) ON TABLE public.in_movimiento_enc TO qev_usuarios;
GRANT INSERT(fecha_contabilidad),UPDATE(fecha_contabilidad) ON TABLE public.in_movimiento_enc TO qev_administradores;

--
-- Name: COLUMN in_movimiento_enc.observacion; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(observacion),UPDATE(observacion) ON TABLE public.in_movimiento_enc TO qev_usuarios;
GRANT INSERT(observacion),UPDATE(observacion) ON TABLE public.in_movimiento_enc TO qev_administradores;

--
-- Name: COLUMN in_movimiento_enc.corr_impresion; Type: ACL; Schema: public; Owner: -
--

GRANT UPDATE(corr_impresion) ON TABLE public.in_movimiento_enc TO qev_usuarios;
GRANT UPDATE(corr_impresion) ON TABLE public.in_movimiento_enc TO qev_administradores;

--
-- Name: TABLE in_movimiento_referencia; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT ON TABLE public.in_movimiento_referencia TO qev_usuarios;
GRANT SELECT ON TABLE public.in_movimiento_referencia TO qev_administradores;

--
-- Name: TABLE in_parametro; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_parametro TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_parametro TO qev_administradores;

--
-- Name: TABLE in_producto; Type: ACL; Schema: public; Owner: -
--

GRANT DELETE ON TABLE public.in_producto TO qev_usuarios;
GRANT DELETE ON TABLE public.in_producto TO qev_administradores;

--
-- Name: COLUMN in_producto.codigo_empresa; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_empresa),INSERT(codigo_empresa),UPDATE(codigo_empresa) ON TABLE public.in_producto TO qev_usuarios;
GRANT SELECT(codigo_empresa),INSERT(codigo_empresa),UPDATE(codigo_empresa) ON TABLE public.in_producto TO qev_administradores;

--
-- Name: COLUMN in_producto.codigo_producto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_producto),INSERT(codigo_producto),UPDATE(codigo_producto) ON TABLE public.in_producto TO qev_usuarios;
GRANT SELECT(codigo_producto),INSERT(codigo_producto),UPDATE(codigo_producto) ON TABLE public.in_producto TO qev_administradores;

--
-- Name: COLUMN in_producto.descripcion_producto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(descripcion_producto),INSERT(descripcion_producto),UPDATE(descripcion_producto) ON TABLE public.in_producto TO qev_usuarios;
GRANT SELECT(descripcion_producto),INSERT(descripcion_producto),UPDATE(descripcion_producto) ON TABLE public.in_producto TO qev_administradores;

--
-- Name: COLUMN in_producto.descripcion_corta_producto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(descripcion_corta_producto),INSERT(descripcion_corta_producto),UPDATE(descripcion_corta_producto) ON TABLE public.in_producto TO qev_usuarios;
GRANT SELECT(descripcion_corta_producto),INSERT(descripcion_corta_producto),UPDATE(descripcion_corta_producto) ON TABLE public.in_producto TO qev_administradores;

--
-- Name: COLUMN in_producto.codigo_barras; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_barras),INSERT(codigo_barras),UPDATE(codigo_barras) ON TABLE public.in_producto TO qev_usuarios;
GRANT SELECT(codigo_barras),INSERT(codigo_barras),UPDATE(codigo_barras) ON TABLE public.in_producto TO qev_administradores;

--
-- Name: COLUMN in_producto.cod_producto_proveedor; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(cod_producto_proveedor),INSERT(cod_producto_proveedor),UPDATE(cod_producto_proveedor) ON TABLE public.in_producto TO qev_usuarios;
GRANT SELECT(cod_producto_proveedor),INSERT(cod_producto_proveedor),UPDATE(cod_producto_proveedor) ON TABLE public.in_producto TO qev_administradores;

--
-- Name: COLUMN in_producto.estado_producto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(estado_producto),INSERT(estado_producto),UPDATE(estado_producto) ON TABLE public.in_producto TO qev_usuarios;
GRANT SELECT(estado_producto),INSERT(estado_producto),UPDATE(estado_producto) ON TABLE public.in_producto TO qev_administradores;

--
-- Name: COLUMN in_producto.tipo_costo; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(tipo_costo) ON TABLE public.in_producto TO qev_usuarios;
GRANT SELECT(tipo_costo) ON TABLE public.in_producto TO qev_administradores;

--
-- Name: COLUMN in_producto.origen_producto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(origen_producto),INSERT(origen_producto),UPDATE(origen_producto) ON TABLE public.in_producto TO qev_usuarios;
GRANT SELECT(origen_producto),INSERT(origen_producto),UPDATE(origen_producto) ON TABLE public.in_producto TO qev_administradores;

--
-- Name: COLUMN in_producto.sugerencia_compra; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(sugerencia_compra),INSERT(sugerencia_compra),UPDATE(sugerencia_compra) ON TABLE public.in_producto TO qev_usuarios;
GRANT SELECT(sugerencia_compra),INSERT(sugerencia_compra),UPDATE(sugerencia_compra) ON TABLE public.in_producto TO qev_administradores;

--
-- Name: COLUMN in_producto.tpo_tiempo_disponible; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(tpo_tiempo_disponible),INSERT(tpo_tiempo_disponible),UPDATE(tpo_tiempo_disponible) ON TABLE public.in_producto TO qev_usuarios;
GRANT SELECT(tpo_tiempo_disponible),INSERT(tpo_tiempo_disponible),UPDATE(tpo_tiempo_disponible) ON TABLE public.in_producto TO qev_administradores;

--
-- Name: COLUMN in_producto.min_tiempo_disponible; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(min_tiempo_disponible),INSERT(min_tiempo_disponible),UPDATE(min_tiempo_disponible) ON TABLE public.in_producto TO qev_usuarios;
GRANT SELECT(min_tiempo_disponible),INSERT(min_tiempo_disponible),UPDATE(min_tiempo_disponible) ON TABLE public.in_producto TO qev_administradores;

--
-- Name: COLUMN in_producto.max_tiempo_disponible; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(max_tiempo_disponible),INSERT(max_tiempo_disponible),UPDATE(max_tiempo_disponible) ON TABLE public.in_producto TO qev_usuarios;
GRANT SELECT(max_tiempo_disponible),INSERT(max_tiempo_disponible),UPDATE(max_tiempo_disponible) ON TABLE public.in_producto TO qev_administradores;

--
-- Name: COLUMN in_producto.codigo_tipo_prod; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_tipo_prod),INSERT(codigo_tipo_prod),UPDATE(codigo_tipo_prod) ON TABLE public.in_producto TO qev_usuarios;
GRANT SELECT(codigo_tipo_prod),INSERT(codigo_tipo_prod),UPDATE(codigo_tipo_prod) ON TABLE public.in_producto TO qev_administradores;

--
-- Name: COLUMN in_producto.codigo_tipo_subcodigo; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_tipo_subcodigo),INSERT(codigo_tipo_subcodigo),UPDATE(codigo_tipo_subcodigo) ON TABLE public.in_producto TO qev_usuarios;
GRANT SELECT(codigo_tipo_subcodigo),INSERT(codigo_tipo_subcodigo),UPDATE(codigo_tipo_subcodigo) ON TABLE public.in_producto TO qev_administradores;

--
-- Name: COLUMN in_producto.codigo_barras_subcodigo; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_barras_subcodigo),INSERT(codigo_barras_subcodigo),UPDATE(codigo_barras_subcodigo) ON TABLE public.in_producto TO qev_usuarios;
GRANT SELECT(codigo_barras_subcodigo),INSERT(codigo_barras_subcodigo),UPDATE(codigo_barras_subcodigo) ON TABLE public.in_producto TO qev_administradores;

--
-- Name: COLUMN in_producto.codigo_familia; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_familia),INSERT(codigo_familia),UPDATE(codigo_familia) ON TABLE public.in_producto TO qev_usuarios;
GRANT SELECT(codigo_familia),INSERT(codigo_familia),UPDATE(codigo_familia) ON TABLE public.in_producto TO qev_administradores;

--
-- Name: COLUMN in_producto.codigo_subfamilia; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_subfamilia),INSERT(codigo_subfamilia),UPDATE(codigo_subfamilia) ON TABLE public.in_producto TO qev_usuarios;
GRANT SELECT(codigo_subfamilia),INSERT(codigo_subfamilia),UPDATE(codigo_subfamilia) ON TABLE public.in_producto TO qev_administradores;

--
-- Name: COLUMN in_producto.codigo_marca; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_marca),INSERT(codigo_marca),UPDATE(codigo_marca) ON TABLE public.in_producto TO qev_usuarios;
GRANT SELECT(codigo_marca),INSERT(codigo_marca),UPDATE(codigo_marca) ON TABLE public.in_producto TO qev_administradores;

--
-- Name: COLUMN in_producto.exento_iva; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(exento_iva),INSERT(exento_iva),UPDATE(exento_iva) ON TABLE public.in_producto TO qev_usuarios;
GRANT SELECT(exento_iva),INSERT(exento_iva),UPDATE(exento_iva) ON TABLE public.in_producto TO qev_administradores;

--
-- Name: COLUMN in_producto.descuento_producto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(descuento_producto),INSERT(descuento_producto),UPDATE(descuento_producto) ON TABLE public.in_producto TO qev_usuarios;
GRANT SELECT(descuento_producto),INSERT(descuento_producto),UPDATE(descuento_producto) ON TABLE public.in_producto TO qev_administradores;

--
-- Name: COLUMN in_producto.producto_compuesto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(producto_compuesto),INSERT(producto_compuesto),UPDATE(producto_compuesto) ON TABLE public.in_producto TO qev_usuarios;
GRANT SELECT(producto_compuesto),INSERT(producto_compuesto),UPDATE(producto_compuesto) ON TABLE public.in_producto TO qev_administradores;

--
-- Name: TABLE in_producto_asociado; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_producto_asociado TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_producto_asociado TO qev_administradores;

--
-- Name: TABLE in_producto_imagen; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_producto_imagen TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_producto_imagen TO qev_administradores;

--
-- Name: TABLE in_producto_proveedor; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_producto_proveedor TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_producto_proveedor TO qev_administradores;

--
-- Name: TABLE in_producto_subcodigo; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_producto_subcodigo TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_producto_subcodigo TO qev_administradores;

--
-- Name: TABLE in_producto_um; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_producto_um TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_producto_um TO qev_administradores;

--
-- Name: TABLE in_producto_um_funcion; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_producto_um_funcion TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_producto_um_funcion TO qev_administradores;

--
-- Name: TABLE in_saldo_periodo; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_saldo_periodo TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_saldo_periodo TO qev_administradores;

--
-- Name: TABLE in_subfamilia; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_subfamilia TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_subfamilia TO qev_administradores;

--
-- Name: TABLE in_tipo_ingreso; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_tipo_ingreso TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_tipo_ingreso TO qev_administradores;

--
-- Name: TABLE in_tipo_movimiento; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_tipo_movimiento TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_tipo_movimiento TO qev_administradores;

--
-- Name: TABLE in_tipo_producto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_tipo_producto TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_tipo_producto TO qev_administradores;

--
-- Name: TABLE in_tipo_subcodigo; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_tipo_subcodigo TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_tipo_subcodigo TO qev_administradores;

--
-- Name: TABLE in_tipo_valor; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_tipo_valor TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_tipo_valor TO qev_administradores;

--
-- Name: TABLE in_toma_fisica_bodega; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_toma_fisica_bodega TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_toma_fisica_bodega TO qev_administradores;

--
-- Name: TABLE in_toma_fisica_det; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,DELETE ON TABLE public.in_toma_fisica_det TO qev_usuarios;
GRANT SELECT,DELETE ON TABLE public.in_toma_fisica_det TO qev_administradores;

--
-- Name: COLUMN in_toma_fisica_det.codigo_empresa; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_empresa) ON TABLE public.in_toma_fisica_det TO qev_usuarios;
GRANT INSERT(codigo_empresa) ON TABLE public.in_toma_fisica_det TO qev_administradores;

--
-- Name: COLUMN in_toma_fisica_det.numero_toma; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(numero_toma) ON TABLE public.in_toma_fisica_det TO qev_usuarios;
GRANT INSERT(numero_toma) ON TABLE public.in_toma_fisica_det TO qev_administradores;

--
-- Name: COLUMN in_toma_fisica_det.codigo_bodega; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_bodega) ON TABLE public.in_toma_fisica_det TO qev_usuarios;
GRANT INSERT(codigo_bodega) ON TABLE public.in_toma_fisica_det TO qev_administradores;

--
-- Name: COLUMN in_toma_fisica_det.codigo_ubica; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_ubica) ON TABLE public.in_toma_fisica_det TO qev_usuarios;
GRANT INSERT(codigo_ubica) ON TABLE public.in_toma_fisica_det TO qev_administradores;

--
-- Name: COLUMN in_toma_fisica_det.codigo_producto; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_producto) ON TABLE public.in_toma_fisica_det TO qev_usuarios;
GRANT INSERT(codigo_producto) ON TABLE public.in_toma_fisica_det TO qev_administradores;

--
-- Name: COLUMN in_toma_fisica_det.codigo_um; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_um) ON TABLE public.in_toma_fisica_det TO qev_usuarios;
GRANT INSERT(codigo_um) ON TABLE public.in_toma_fisica_det TO qev_administradores;

--
-- Name: COLUMN in_toma_fisica_det.cantidad_fisca_um; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(cantidad_fisca_um),UPDATE(cantidad_fisca_um) ON TABLE public.in_toma_fisica_det TO qev_usuarios;
GRANT INSERT(cantidad_fisca_um),UPDATE(cantidad_fisca_um) ON TABLE public.in_toma_fisica_det TO qev_administradores;

--
-- Name: TABLE in_toma_fisica_enc; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,DELETE ON TABLE public.in_toma_fisica_enc TO qev_usuarios;
GRANT SELECT,DELETE ON TABLE public.in_toma_fisica_enc TO qev_administradores;

--
-- Name: COLUMN in_toma_fisica_enc.codigo_empresa; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_empresa) ON TABLE public.in_toma_fisica_enc TO qev_usuarios;
GRANT INSERT(codigo_empresa) ON TABLE public.in_toma_fisica_enc TO qev_administradores;

--
-- Name: COLUMN in_toma_fisica_enc.numero_toma; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(numero_toma) ON TABLE public.in_toma_fisica_enc TO qev_usuarios;
GRANT INSERT(numero_toma) ON TABLE public.in_toma_fisica_enc TO qev_administradores;

--
-- Name: COLUMN in_toma_fisica_enc.fecha_toma; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(fecha_toma),UPDATE(fecha_toma) ON TABLE public.in_toma_fisica_enc TO qev_usuarios;
GRANT INSERT(fecha_toma),UPDATE(fecha_toma) ON TABLE public.in_toma_fisica_enc TO qev_administradores;

--
-- Name: COLUMN in_toma_fisica_enc.responsable_toma; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(responsable_toma),UPDATE(responsable_toma) ON TABLE public.in_toma_fisica_enc TO qev_usuarios;
GRANT INSERT(responsable_toma),UPDATE(responsable_toma) ON TABLE public.in_toma_fisica_enc TO qev_administradores;

--
-- Name: COLUMN in_toma_fisica_enc.codigo_familia_i; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_familia_i),UPDATE(codigo_familia_i) ON TABLE public.in_toma_fisica_enc TO qev_usuarios;
GRANT INSERT(codigo_familia_i),UPDATE(codigo_familia_i) ON TABLE public.in_toma_fisica_enc TO qev_administradores;

--
-- Name: COLUMN in_toma_fisica_enc.codigo_familia_f; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_familia_f),UPDATE(codigo_familia_f) ON TABLE public.in_toma_fisica_enc TO qev_usuarios;
GRANT INSERT(codigo_familia_f),UPDATE(codigo_familia_f) ON TABLE public.in_toma_fisica_enc TO qev_administradores;

--
-- Name: COLUMN in_toma_fisica_enc.codigo_producto_i; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_producto_i),UPDATE(codigo_producto_i) ON TABLE public.in_toma_fisica_enc TO qev_usuarios;
GRANT INSERT(codigo_producto_i),UPDATE(codigo_producto_i) ON TABLE public.in_toma_fisica_enc TO qev_administradores;

--
-- Name: COLUMN in_toma_fisica_enc.codigo_producto_f; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_producto_f),UPDATE(codigo_producto_f) ON TABLE public.in_toma_fisica_enc TO qev_usuarios;
GRANT INSERT(codigo_producto_f),UPDATE(codigo_producto_f) ON TABLE public.in_toma_fisica_enc TO qev_administradores;

--
-- Name: COLUMN in_toma_fisica_enc.corr_impresion; Type: ACL; Schema: public; Owner: -
--

GRANT UPDATE(corr_impresion) ON TABLE public.in_toma_fisica_enc TO qev_usuarios;
GRANT UPDATE(corr_impresion) ON TABLE public.in_toma_fisica_enc TO qev_administradores;

--
-- Name: COLUMN in_toma_fisica_resultado.codigo_empresa; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_empresa) ON TABLE public.in_toma_fisica_resultado TO qev_usuarios;
GRANT SELECT(codigo_empresa) ON TABLE public.in_toma_fisica_resultado TO qev_administradores;

--
-- Name: COLUMN in_toma_fisica_resultado.numero_toma; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(numero_toma) ON TABLE public.in_toma_fisica_resultado TO qev_usuarios;
GRANT SELECT(numero_toma) ON TABLE public.in_toma_fisica_resultado TO qev_administradores;

--
-- Name: COLUMN in_toma_fisica_resultado.codigo_bodega; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_bodega) ON TABLE public.in_toma_fisica_resultado TO qev_usuarios;
GRANT SELECT(codigo_bodega) ON TABLE public.in_toma_fisica_resultado TO qev_administradores;

--
-- Name: COLUMN in_toma_fisica_resultado.codigo_ubica; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_ubica) ON TABLE public.in_toma_fisica_resultado TO qev_usuarios;
GRANT SELECT(codigo_ubica) ON TABLE public.in_toma_fisica_resultado TO qev_administradores;

--
-- Name: COLUMN in_toma_fisica_resultado.codigo_producto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_producto) ON TABLE public.in_toma_fisica_resultado TO qev_usuarios;
GRANT SELECT(codigo_producto) ON TABLE public.in_toma_fisica_resultado TO qev_administradores;

--
-- Name: COLUMN in_toma_fisica_resultado.cantidad_contada; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(cantidad_contada) ON TABLE public.in_toma_fisica_resultado TO qev_usuarios;
GRANT SELECT(cantidad_contada) ON TABLE public.in_toma_fisica_resultado TO qev_administradores;

--
-- Name: COLUMN in_toma_fisica_resultado.cantidad_sistema; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(cantidad_sistema) ON TABLE public.in_toma_fisica_resultado TO qev_usuarios;
GRANT SELECT(cantidad_sistema) ON TABLE public.in_toma_fisica_resultado TO qev_administradores;

--
-- Name: COLUMN in_toma_fisica_resultado.diferencia; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(diferencia) ON TABLE public.in_toma_fisica_resultado TO qev_usuarios;
GRANT SELECT(diferencia) ON TABLE public.in_toma_fisica_resultado TO qev_administradores;

--
-- Name: TABLE in_traslado_bodega_det; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,DELETE ON TABLE public.in_traslado_bodega_det TO qev_usuarios;
GRANT SELECT,DELETE ON TABLE public.in_traslado_bodega_det TO qev_administradores;

--
-- Name: COLUMN in_traslado_bodega_det.codigo_empresa; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_empresa) ON TABLE public.in_traslado_bodega_det TO qev_usuarios;
GRANT INSERT(codigo_empresa) ON TABLE public.in_traslado_bodega_det TO qev_administradores;

--
-- Name: COLUMN in_traslado_bodega_det.codigo_bodega; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_bodega) ON TABLE public.in_traslado_bodega_det TO qev_usuarios;
GRANT INSERT(codigo_bodega) ON TABLE public.in_traslado_bodega_det TO qev_administradores;

--
-- Name: COLUMN in_traslado_bodega_det.numero_traslado; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(numero_traslado) ON TABLE public.in_traslado_bodega_det TO qev_usuarios;
GRANT INSERT(numero_traslado) ON TABLE public.in_traslado_bodega_det TO qev_administradores;

--
-- Name: COLUMN in_traslado_bodega_det.codigo_ubica; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_ubica) ON TABLE public.in_traslado_bodega_det TO qev_usuarios;
GRANT INSERT(codigo_ubica) ON TABLE public.in_traslado_bodega_det TO qev_administradores;

--
-- Name: COLUMN in_traslado_bodega_det.codigo_producto; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_producto) ON TABLE public.in_traslado_bodega_det TO qev_usuarios;
GRANT INSERT(codigo_producto) ON TABLE public.in_traslado_bodega_det TO qev_administradores;

--
-- Name: COLUMN in_traslado_bodega_det.codigo_um; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_um) ON TABLE public.in_traslado_bodega_det TO qev_usuarios;
GRANT INSERT(codigo_um) ON TABLE public.in_traslado_bodega_det TO qev_administradores;

--
-- Name: COLUMN in_traslado_bodega_det.cantidad_traslado_um; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(cantidad_traslado_um),UPDATE(cantidad_traslado_um) ON TABLE public.in_traslado_bodega_det TO qev_usuarios;
GRANT INSERT(cantidad_traslado_um),UPDATE(cantidad_traslado_um) ON TABLE public.in_traslado_bodega_det TO qev_administradores;

--
-- Name: COLUMN in_traslado_bodega_det.recepcion_activa_um; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(recepcion_activa_um),UPDATE(recepcion_activa_um) ON TABLE public.in_traslado_bodega_det TO qev_usuarios;
GRANT INSERT(recepcion_activa_um),UPDATE(recepcion_activa_um) ON TABLE public.in_traslado_bodega_det TO qev_administradores;

--
-- Name: COLUMN in_traslado_bodega_det.ubica_destino; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(ubica_destino),UPDATE(ubica_destino) ON TABLE public.in_traslado_bodega_det TO qev_usuarios;
GRANT INSERT(ubica_destino),UPDATE(ubica_destino) ON TABLE public.in_traslado_bodega_det TO qev_administradores;

--
-- Name: TABLE in_traslado_bodega_enc; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,DELETE ON TABLE public.in_traslado_bodega_enc TO qev_usuarios;
GRANT SELECT,DELETE ON TABLE public.in_traslado_bodega_enc TO qev_administradores;

--
-- Name: COLUMN in_traslado_bodega_enc.fecha_traslado; Type: ACL; Schema: public; Owner: -
--

GRANT UPDATE(fecha_traslado) ON TABLE public.in_traslado_bodega_enc TO qev_usuarios;
GRANT UPDATE(fecha_traslado) ON TABLE public.in_traslado_bodega_enc TO qev_administradores;

--
-- Name: COLUMN in_traslado_bodega_enc.fecha_contabilidad; Type: ACL; Schema: public; Owner: -
--

GRANT UPDATE(fecha_contabilidad) ON TABLE public.in_traslado_bodega_enc TO qev_usuarios;
GRANT UPDATE(fecha_contabilidad) ON TABLE public.in_traslado_bodega_enc TO qev_administradores;

--
-- Name: COLUMN in_traslado_bodega_enc.observacion_traslado; Type: ACL; Schema: public; Owner: -
--

GRANT UPDATE(observacion_traslado) ON TABLE public.in_traslado_bodega_enc TO qev_usuarios;
GRANT UPDATE(observacion_traslado) ON TABLE public.in_traslado_bodega_enc TO qev_administradores;

--
-- Name: TABLE in_traslado_bodega_mov; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT ON TABLE public.in_traslado_bodega_mov TO qev_usuarios;
GRANT SELECT ON TABLE public.in_traslado_bodega_mov TO qev_administradores;

--
-- Name: TABLE in_ubicacion; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_ubicacion TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_ubicacion TO qev_administradores;

--
-- Name: TABLE in_ubicacion_producto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT ON TABLE public.in_ubicacion_producto TO qev_usuarios;
GRANT SELECT ON TABLE public.in_ubicacion_producto TO qev_administradores;

--
-- Name: TABLE in_valor_subcodigo; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_valor_subcodigo TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.in_valor_subcodigo TO qev_administradores;
