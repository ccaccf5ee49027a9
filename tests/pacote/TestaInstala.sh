#!/bin/sh
# The set-up script's decisions, without a real apt-get: run on a PATH that
# mirrors this machine's less the commands a case takes away, with the
# pkg-config modules a case hides, it must name exactly what is missing and
# fail without apt-get, stay silent when nothing is, and hand the right
# Debian packages to apt-get when there is one.
#   TestaInstala.sh scripts/instala
instala="$1"
[ -x "$instala" ] || { echo "usage: TestaInstala.sh PATH/TO/scripts/instala" >&2; exit 2; }
raiz=$(mktemp -d /tmp/paciencia-instala-XXXXXX)
trap 'rm -rf "$raiz"' EXIT
falhas=0

# A bin directory of symlinks to every command on PATH, earlier entries
# winning, less apt-get, sudo and the names given.
espelho() {
    dir="$raiz/bin"
    rm -rf "$dir"
    mkdir -p "$dir"
    inverso=""
    for d in $(echo "$PATH" | tr ':' ' '); do inverso="$d $inverso"; done
    for d in $inverso; do [ -d "$d" ] && cp -rsf "$d/." "$dir/" 2>/dev/null; done
    rm -f "$dir/apt-get" "$dir/sudo"
    for nome in "$@"; do rm -f "$dir/$nome"; done
}

# pkg-config's search path with the named modules' .pc files left out.
modulosSem() {
    pc="$raiz/pc"
    rm -rf "$pc"
    mkdir -p "$pc"
    for d in $(pkg-config --variable pc_path pkg-config | tr ':' ' '); do
        [ -d "$d" ] && cp -sf "$d"/*.pc "$pc/" 2>/dev/null
    done
    for m in "$@"; do rm -f "$pc/$m.pc"; done
    echo "$pc"
}

# One case: what the run must print on standard error (a grep pattern per
# word, ';'-separated) and must not, and its exit status.
confere() {
    caso="$1" esperado="$2" deve="$3" naoDeve="$4"
    if [ -n "$libdir" ]; then
        PATH="$raiz/bin" PKG_CONFIG_LIBDIR="$libdir" "$instala" >"$raiz/saida" 2>"$raiz/erros"
    else
        PATH="$raiz/bin" "$instala" >"$raiz/saida" 2>"$raiz/erros"
    fi
    st=$?
    antes=$falhas
    if [ "$st" != "$esperado" ]; then
        echo "FAIL $caso: exit $st, expected $esperado"; cat "$raiz/erros"; falhas=$((falhas + 1)); return
    fi
    IFS=';'
    for p in $deve; do
        grep -q -- "$p" "$raiz/erros" "$raiz/saida" "$raiz/apt" 2>/dev/null ||
            { echo "FAIL $caso: no '$p' in"; cat "$raiz/erros" "$raiz/saida"; falhas=$((falhas + 1)); }
    done
    for p in $naoDeve; do
        if grep -q -- "$p" "$raiz/erros" "$raiz/saida" "$raiz/apt" 2>/dev/null; then
            echo "FAIL $caso: '$p' named"; cat "$raiz/erros" "$raiz/saida"; falhas=$((falhas + 1))
        fi
    done
    unset IFS
    [ "$falhas" -eq "$antes" ] && echo "ok   $caso"
}

libdir=""
espelho
PATH="$raiz/bin" "$instala" >"$raiz/saida" 2>&1
if [ $? -ne 0 ] || [ -s "$raiz/saida" ]; then
    echo "FAIL nothing missing: not silent or not 0:"; cat "$raiz/saida"; falhas=$((falhas + 1))
else
    echo "ok   nothing missing: silent, exit 0"
fi

espelho lintian
confere "no lintian, no apt-get" 1 "command lintian;packages: lintian" "cmake;allegro;Installing"

espelho Xvfb xdotool
confere "no Xvfb nor xdotool" 1 "command Xvfb;command xdotool;xvfb xdotool" "lintian;cmake"

espelho
libdir=$(modulosSem allegro benchmark)
confere "no allegro, benchmark modules" 1 \
    "pkg-config module allegro;pkg-config module benchmark;liballegro4-dev;libbenchmark-dev" "gtest;cairo"

espelho pkg-config
libdir=""
confere "no pkg-config: every module missing" 1 "command pkg-config;module allegro;module cairo-ft" "lintian"

# With an apt-get (and sudo) that only log and then provide the command.
espelho lintian
cat >"$raiz/bin/apt-get" <<FIM
#!/bin/sh
echo "apt-get \$*" >>"$raiz/apt"
case "\$1" in install) printf '#!/bin/sh\n' >"$raiz/bin/lintian"; chmod +x "$raiz/bin/lintian" ;; esac
FIM
printf '#!/bin/sh\nexec "$@"\n' >"$raiz/bin/sudo"
chmod +x "$raiz/bin/apt-get" "$raiz/bin/sudo"
confere "apt-get installs what is missing" 0 "apt-get update;apt-get install.* lintian" "cmake;xvfb"

# The fonts, in a folder of their own: apt-get unpacks into it what the
# package holds on the release a case plays (package and file a line of
# $raiz/fornece). The condensed faces are in one package on one release
# and in another on the next.
fontes="$raiz/fontes"
espelho
cat >"$raiz/bin/apt-get" <<FIM
#!/bin/sh
echo "apt-get \$*" >>"$raiz/apt"
[ "\$1" = install ] || exit 0
for p in "\$@"; do
    grep "^\$p " "$raiz/fornece" | while read -r _ arquivo; do : >"$fontes/\$arquivo"; done
done
FIM
printf '#!/bin/sh\nexec "$@"\n' >"$raiz/bin/sudo"
chmod +x "$raiz/bin/apt-get" "$raiz/bin/sudo"
caso() {
    nome="$1" esperado="$2" deve="$3" naoDeve="$4"
    shift 4
    rm -rf "$fontes" "$raiz/apt"
    mkdir -p "$fontes"
    printf '%s\n' "$@" >"$raiz/fornece"
    PACIENCIA_DIRETORIOS_DE_FONTES="$fontes" confere "$nome" "$esperado" "$deve" "$naoDeve"
}
caso "fonts all in one package" 0 "install.* fonts-dejavu-core" "fonts-dejavu-extra;Still missing" \
    "fonts-dejavu-core DejaVuSans-Bold.ttf" "fonts-dejavu-core DejaVuSansCondensed-Bold.ttf" \
    "fonts-dejavu-core DejaVuSerif-Bold.ttf" "fonts-dejavu-core DejaVuSerifCondensed-Bold.ttf"
caso "condensed fonts in the other package" 0 \
    "install.* fonts-dejavu-core;install.* fonts-dejavu-extra" "Still missing" \
    "fonts-dejavu-core DejaVuSans-Bold.ttf" "fonts-dejavu-extra DejaVuSansCondensed-Bold.ttf" \
    "fonts-dejavu-core DejaVuSerif-Bold.ttf" "fonts-dejavu-extra DejaVuSerifCondensed-Bold.ttf"
caso "a font in no package" 1 \
    "fonts-dejavu-extra;Still missing after apt-get: font DejaVuSerifCondensed-Bold.ttf" \
    "font DejaVuSans-Bold;font DejaVuSansCondensed" \
    "fonts-dejavu-core DejaVuSans-Bold.ttf" "fonts-dejavu-extra DejaVuSansCondensed-Bold.ttf" \
    "fonts-dejavu-core DejaVuSerif-Bold.ttf"

[ "$falhas" -eq 0 ] || { echo "$falhas failure(s)"; exit 1; }
