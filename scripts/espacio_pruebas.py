#!/usr/bin/env python3
"""Puts each test file's code in a namespace of its own (prueba_<file>), so the test programs,
built as unity builds, never see two files' helpers collide. Idempotent: files already wrapped
are left alone. Usage: scripts/espacio_pruebas.py [files...] (default: every tests/test_*.cpp)."""
import glob
import re
import sys

def envuelve(ruta):
    texto = open(ruta, encoding='utf-8').read()
    nombre = re.sub(r'\W', '_', ruta.rsplit('/', 1)[-1][:-4].removeprefix('test_'))
    espacio = 'prueba_' + nombre
    if f'namespace {espacio} {{' in texto:
        return False
    lineas = texto.split('\n')
    # The moc's output of the file's own classes is included where it stands, outside the namespace.
    moc = [i for i, l in enumerate(lineas) if re.match(r'#include "[^"]+\.moc"', l)]
    incluye = [i for i, l in enumerate(lineas) if l.startswith('#include') and i not in moc]
    inicio = incluye[-1] + 1 if incluye else 0
    fin = len(lineas)
    while fin > inicio and lineas[fin - 1].strip() == '':
        fin -= 1
    lineas[fin:fin] = ['', f'}} // namespace {espacio}']
    for i in reversed(moc):
        lineas[i:i + 1] = [f'}} // namespace {espacio}', '', lineas[i], '', f'namespace {espacio} {{']
    lineas[inicio:inicio] = ['', f'namespace {espacio} {{']
    open(ruta, 'w', encoding='utf-8').write('\n'.join(lineas))
    return True

archivos = sys.argv[1:] or sorted(glob.glob('**/tests/test_*.cpp', recursive=True))
for archivo in archivos:
    if '/build/' in archivo or archivo.startswith('build/'):
        continue
    if envuelve(archivo):
        print(archivo)
