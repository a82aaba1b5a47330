#!/bin/sh
# The compiler launcher of the build trees: ccache, so a clone of the checkout in another folder
# builds from the same cache. CMake's batch files of a unity build include their sources by absolute
# path, which would make every batch a miss in another folder; each batch is compiled from a copy
# beside it that includes them by paths relative to itself.
# Usage: compilador_cache.sh SOURCE_ROOT COMPILER ARGS...
raiz=$1
shift
lote=
for argumento; do
    case $argumento in
        */Unity/unity_*_cxx.cxx) lote=$argumento ;;
    esac
done
if [ -z "$lote" ]; then
    exec ccache "$@"
fi
carpeta=$(dirname "$lote")
relativo=${lote%.cxx}.rel.cxx
prefijo=$(realpath --relative-to="$carpeta" "$raiz") || exit 1
# Rewritten only when it differs, so its time stamp follows the batch's contents.
sed "s|^#include \"$raiz/|#include \"$prefijo/|" "$lote" >"$relativo.$$" || exit 1
if cmp -s "$relativo.$$" "$relativo"; then
    rm -f "$relativo.$$"
else
    mv -f "$relativo.$$" "$relativo"
fi
primero=1
for argumento; do
    if [ "$primero" = 1 ]; then
        set --
        primero=0
    fi
    if [ "$argumento" = "$lote" ]; then
        set -- "$@" "$relativo"
    else
        set -- "$@" "$argumento"
    fi
done
exec ccache "$@"
