#!/usr/bin/env bash
# The listing of what the generators made in the test templates (written by ./qev test) against its
# checked-in copy, db/generados.txt: a trigger or routine made, changed or gone fails until the copy
# says so.
#
#   generados.sh CHECKED_IN WRITTEN
set -euo pipefail

guardado=$1
escrito=$2
if [ ! -f "$escrito" ]; then
    echo "generados: $escrito is missing (./qev test writes it); skipped" >&2
    exit 77
fi
if diff -u --label db/generados.txt --label "catalogue of the test templates" "$guardado" "$escrito"; then
    echo "generados: the catalogue holds what db/generados.txt lists ($(wc -l <"$escrito") lines)"
    exit 0
fi
echo "generados: the generators made something else than db/generados.txt lists (diff above); when it is" \
     "what they should make: cp $escrito $guardado" >&2
exit 1
