# Sourced by the scripts that run Windows programs: a private Wine prefix, quiet, made once. With NAMER_WINE_DPI
# set (144, 192 ...), a prefix of its own whose display has that many dots per inch.
export WINEDEBUG=-all
export WINEPREFIX=${WINEPREFIX:-${TMPDIR:-/tmp}/namer-wine-$(id -u)${NAMER_WINE_DPI:+-dpi$NAMER_WINE_DPI}}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    echo "wine: preparing the prefix $WINEPREFIX (once)"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w || true
fi
source "$(dirname "${BASH_SOURCE[0]}")/wine-desktop.sh"
