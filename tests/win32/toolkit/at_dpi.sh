#!/usr/bin/env bash
# Runs a Windows program under Wine with the display at DPI dots per inch (144 is 150 %, 192 is 200 %), in a Wine
# prefix of its own beside the usual one, made on first use:   at_dpi.sh DPI program [arguments...]
set -euo pipefail
dpi=$1
shift
base=${WINEPREFIX:-${TMPDIR:-/tmp}/namer-wine-$(id -u)}
export NAMER_WINE_DPI=$dpi
export WINEPREFIX="${base%-dpi*}-dpi$dpi"
source "$(dirname "$0")/../../../scripts/wine-env.sh"
exec wine "$@"
