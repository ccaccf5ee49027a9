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

# One case: what the run (with the groups in $grupos) must print on
# standard error (a grep pattern per word, ';'-separated) and must not, and
# its exit status.
confere() {
    caso="$1" esperado="$2" deve="$3" naoDeve="$4"
    # shellcheck disable=SC2086 # the groups are words
    if [ -n "$libdir" ]; then
        PATH="$raiz/bin" PKG_CONFIG_LIBDIR="$libdir" "$instala" $grupos >"$raiz/saida" 2>"$raiz/erros"
    else
        PATH="$raiz/bin" "$instala" $grupos >"$raiz/saida" 2>"$raiz/erros"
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
grupos=""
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

# The groups, without apt-get: each asks for its own needs and those of
# the groups it builds on, never for another's. apt-cache knows no source
# package, as on a machine without deb-src entries.
espelho cmake Xvfb emcc lintian apt-cache
cat >"$raiz/bin/apt-cache" <<FIM
#!/bin/sh
exit 0
FIM
chmod +x "$raiz/bin/apt-cache"
rm -f "$raiz/apt"
# A line: the groups (- for none), what must be named, what must not.
while IFS='|' read -r grupos deve naoDeve; do
    [ "$grupos" = - ] && grupos=""
    confere "groups ${grupos:-(none)}" 1 "$deve" "$naoDeve"
done <<FIM
jogo|command cmake;cmake|xvfb;command Xvfb;emcc;lintian;source package;Installing
foto|command cmake;command Xvfb;xvfb|emcc;lintian;source package
web|command cmake;command emcc;emscripten;source package allegro4.4|Xvfb;lintian
tudo|command cmake;command Xvfb;command emcc;source package allegro4.4;command lintian;lintian|Installing
-|command cmake;command Xvfb;command emcc;source package allegro4.4;command lintian|Installing
fuzz|command cmake;command Xvfb;command emcc;command lintian|Installing
foto web|command cmake;command Xvfb;command emcc;source package|Installing;lintian
FIM

# What only the workshop needs keeps no player from the game (no apt-cache,
# so no source package either).
espelho lintian emcc node Xvfb xdotool wine chromium firefox-esr x86_64-w64-mingw32-gcc-posix apt-cache
PATH="$raiz/bin" "$instala" jogo >"$raiz/saida" 2>&1
if [ $? -ne 0 ] || [ -s "$raiz/saida" ]; then
    echo "FAIL jogo without the workshop: not silent or not 0:"; cat "$raiz/saida"; falhas=$((falhas + 1))
else
    echo "ok   jogo without the workshop: silent, exit 0"
fi

grupos=xadrez
confere "an unknown group" 2 "usage: scripts/instala" "Missing;Installing"

# The deb-src entry, with an apt-get and sudo that only log, and an
# apt-cache that knows Allegro's source once the entry is there (written to
# a scratch place): the web build adds it, the game alone never does.
espelho apt-cache
entrada="$raiz/fontes-do-apt/paciencia-fontes"
mkdir -p "${entrada%/*}"
cat >"$raiz/bin/apt-get" <<FIM
#!/bin/sh
echo "apt-get \$*" >>"$raiz/apt"
FIM
cat >"$raiz/bin/apt-cache" <<FIM
#!/bin/sh
[ "\$1" = showsrc ] && { [ -s "$entrada.sources" ] || [ -s "$entrada.list" ]; } && echo "Package: \$2"
exit 0
FIM
printf '#!/bin/sh\nexec "$@"\n' >"$raiz/bin/sudo"
chmod +x "$raiz/bin/apt-get" "$raiz/bin/apt-cache" "$raiz/bin/sudo"
for grupos in jogo foto; do
    rm -f "$raiz/apt"
    PACIENCIA_ENTRADA_DE_FONTES="$entrada" confere "$grupos: no deb-src entry added" 0 "" "Adding deb-src;apt-get"
    ! ls "$entrada".* >/dev/null 2>&1 || { echo "FAIL $grupos: the entry was written"; falhas=$((falhas + 1)); }
done
grupos=web
rm -f "$raiz/apt" "$entrada".*
PACIENCIA_ENTRADA_DE_FONTES="$entrada" confere "web: the deb-src entry added" 0 \
    "Adding deb-src entries to $entrada;apt-get update" "Still missing;apt-get install"
grep -qs '^Types: deb-src$\|^deb-src ' "$entrada".* ||
    { echo "FAIL web: no deb-src line in the entry written:"; cat "$entrada".*; falhas=$((falhas + 1)); }

[ "$falhas" -eq 0 ] || { echo "$falhas failure(s)"; exit 1; }
