-- The till database's schema for a fresh install: the foreign keys between the tables above.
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

--
-- Name: pv_factura_cheque fk_pv_factura_cheque_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_factura_cheque
    ADD CONSTRAINT fk_pv_factura_cheque_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, secuencia_ingreso) REFERENCES public.pv_factura_enc(codigo_empresa, codigo_sucursal, secuencia_ingreso) ON DELETE CASCADE;

--
-- Name: pv_factura_descuento fk_pv_factura_descuento_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_factura_descuento
    ADD CONSTRAINT fk_pv_factura_descuento_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, secuencia_ingreso) REFERENCES public.pv_factura_enc(codigo_empresa, codigo_sucursal, secuencia_ingreso) ON DELETE CASCADE;

--
-- Name: pv_factura_det fk_pv_factura_det_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_factura_det
    ADD CONSTRAINT fk_pv_factura_det_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, secuencia_ingreso) REFERENCES public.pv_factura_enc(codigo_empresa, codigo_sucursal, secuencia_ingreso) ON DELETE CASCADE;

--
-- Name: pv_factura_det_subcodigo fk_pv_factura_det_subcodigo_det; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_factura_det_subcodigo
    ADD CONSTRAINT fk_pv_factura_det_subcodigo_det FOREIGN KEY (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_producto, codigo_um) REFERENCES public.pv_factura_det(codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_producto, codigo_um) ON DELETE CASCADE;

--
-- Name: pv_factura_devolucion fk_pv_factura_devolucion_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_factura_devolucion
    ADD CONSTRAINT fk_pv_factura_devolucion_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, secuencia_ingreso) REFERENCES public.pv_factura_enc(codigo_empresa, codigo_sucursal, secuencia_ingreso) ON DELETE CASCADE;

--
-- Name: pv_factura_devolucion_subcodigo fk_pv_factura_devolucion_subcodigo_dev; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_factura_devolucion_subcodigo
    ADD CONSTRAINT fk_pv_factura_devolucion_subcodigo_dev FOREIGN KEY (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_producto, codigo_um, codigo_bodega, codigo_ubica) REFERENCES public.pv_factura_devolucion(codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_producto, codigo_um, codigo_bodega, codigo_ubica) ON DELETE CASCADE;

--
-- Name: pv_factura_obs fk_pv_factura_obs_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_factura_obs
    ADD CONSTRAINT fk_pv_factura_obs_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, secuencia_ingreso) REFERENCES public.pv_factura_enc(codigo_empresa, codigo_sucursal, secuencia_ingreso) ON DELETE CASCADE;

--
-- Name: pv_factura_otros fk_pv_factura_otros_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_factura_otros
    ADD CONSTRAINT fk_pv_factura_otros_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, secuencia_ingreso) REFERENCES public.pv_factura_enc(codigo_empresa, codigo_sucursal, secuencia_ingreso) ON DELETE CASCADE;

--
-- Name: pv_factura_reserva fk_pv_factura_reserva_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_factura_reserva
    ADD CONSTRAINT fk_pv_factura_reserva_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, secuencia_ingreso) REFERENCES public.pv_factura_enc(codigo_empresa, codigo_sucursal, secuencia_ingreso) ON DELETE CASCADE;

--
-- Name: pv_factura_reserva_subcodigo fk_pv_factura_reserva_subcodigo_reserva; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_factura_reserva_subcodigo
    ADD CONSTRAINT fk_pv_factura_reserva_subcodigo_reserva FOREIGN KEY (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_bodega, codigo_ubica, codigo_producto, codigo_um) REFERENCES public.pv_factura_reserva(codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_bodega, codigo_ubica, codigo_producto, codigo_um) ON DELETE CASCADE;

--
-- Name: pv_factura_tc fk_pv_factura_tc_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_factura_tc
    ADD CONSTRAINT fk_pv_factura_tc_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, secuencia_ingreso) REFERENCES public.pv_factura_enc(codigo_empresa, codigo_sucursal, secuencia_ingreso) ON DELETE CASCADE;

--
-- Name: pv_punto_venta_cuadre_otros fk_pv_punto_venta_cuadre_otros_cuadre; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_punto_venta_cuadre_otros
    ADD CONSTRAINT fk_pv_punto_venta_cuadre_otros_cuadre FOREIGN KEY (codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_moneda, correlativo_cuadre) REFERENCES public.pv_punto_venta_cuadre(codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_moneda, correlativo_cuadre);

--
-- Name: pv_punto_venta_deposito fk_pv_punto_venta_deposito_cuadre; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_punto_venta_deposito
    ADD CONSTRAINT fk_pv_punto_venta_deposito_cuadre FOREIGN KEY (codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_moneda, correlativo_cuadre) REFERENCES public.pv_punto_venta_cuadre(codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_moneda, correlativo_cuadre);

--
-- Name: pv_recibo_caja_cheque fk_pv_recibo_caja_cheque_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_recibo_caja_cheque
    ADD CONSTRAINT fk_pv_recibo_caja_cheque_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_recibo) REFERENCES public.pv_recibo_caja_enc(codigo_empresa, codigo_sucursal, numero_recibo) ON DELETE CASCADE;

--
-- Name: pv_recibo_caja_otros fk_pv_recibo_caja_otros_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_recibo_caja_otros
    ADD CONSTRAINT fk_pv_recibo_caja_otros_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_recibo) REFERENCES public.pv_recibo_caja_enc(codigo_empresa, codigo_sucursal, numero_recibo) ON DELETE CASCADE;

--
-- Name: pv_recibo_caja_tc fk_pv_recibo_caja_tc_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_recibo_caja_tc
    ADD CONSTRAINT fk_pv_recibo_caja_tc_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_recibo) REFERENCES public.pv_recibo_caja_enc(codigo_empresa, codigo_sucursal, numero_recibo) ON DELETE CASCADE;

--
-- Name: pv_vale_dev_det fk_pv_vale_dev_det_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_vale_dev_det
    ADD CONSTRAINT fk_pv_vale_dev_det_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_vale) REFERENCES public.pv_vale_dev_enc(codigo_empresa, codigo_sucursal, numero_vale) ON DELETE CASCADE;

--
-- Name: pv_vale_dev_det_subcodigo fk_pv_vale_dev_det_subcodigo_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_vale_dev_det_subcodigo
    ADD CONSTRAINT fk_pv_vale_dev_det_subcodigo_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_vale) REFERENCES public.pv_vale_dev_enc(codigo_empresa, codigo_sucursal, numero_vale) ON DELETE CASCADE;
