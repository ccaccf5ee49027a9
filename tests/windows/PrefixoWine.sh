#!/bin/sh
# The Wine prefix of one test run: made fresh under a new scratch directory
# before the Windows tests, and removed after them.
#   PrefixoWine.sh cria ARQUIVO     makes it, writes its path into ARQUIVO
#   PrefixoWine.sh remove ARQUIVO   ends its processes and removes it
set -u
acao="${1:-}" arquivo="${2:-}"
[ -n "$arquivo" ] || { echo "usage: PrefixoWine.sh cria|remove FILE" >&2; exit 2; }
# No debugging chatter, and no offer to fetch Mono or Gecko, which the game
# does not use.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
case "$acao" in
    cria)
        rm -f "$arquivo"
        raiz=$(mktemp -d "${TMPDIR:-/tmp}/paciencia-wine-XXXXXX") || exit 1
        export WINEPREFIX="$raiz/prefixo"
        # wineboot has no display to use here: it needs none.
        if ! DISPLAY= wineboot -i >"$raiz/wineboot.log" 2>&1; then
            echo "wineboot -i failed:" >&2; cat "$raiz/wineboot.log" >&2
            rm -rf "$raiz"; exit 1
        fi
        wineserver -w
        [ -d "$WINEPREFIX/drive_c/windows" ] || {
            echo "wineboot left no prefix in $WINEPREFIX" >&2; cat "$raiz/wineboot.log" >&2; exit 1; }
        echo "$WINEPREFIX" >"$arquivo"
        echo "Wine prefix: $WINEPREFIX"
        ;;
    remove)
        [ -f "$arquivo" ] || exit 0
        WINEPREFIX=$(cat "$arquivo")
        export WINEPREFIX
        case "$WINEPREFIX" in */paciencia-wine-*/prefixo) ;; *) echo "not a test prefix: $WINEPREFIX" >&2; exit 1 ;; esac
        wineserver -k 2>/dev/null
        wineserver -w 2>/dev/null
        rm -rf "${WINEPREFIX%/prefixo}" "$arquivo"
        ;;
    *) echo "usage: PrefixoWine.sh cria|remove FILE" >&2; exit 2 ;;
esac
