#!/usr/bin/env bash
# Runs a Windows program under Wine for CTest: the console's \r\n line ends become
# \n (so that CTest reads test lists and output as on Linux), and the program's exit
# status is this script's. WINEPREFIX and friends come from the caller
# (tools/test.sh windows).
set -u
wine=${GRAVO_WINE64:-/usr/lib/wine/wine64}
"$wine" "$@" > >(tr -d '\r') 2> >(tr -d '\r' >&2)
status=$?
wait
exit $status
