#!/bin/sh
# Peak memory of the game when one card image is hostile: E1.bmp holds an
# RLE8 header of 23000 x 23000 pixels in a 1 kB file (every other image is a
# plain 24-bit BMP). Each game given is started in a scratch directory under
# a private Xvfb, for at most $SEGUNDOS seconds (default 60); the line printed per game is its
# peak resident set (from /usr/bin/time), its exit status and what it said.
#
#   bench/imagens/mede-memoria.sh build/paciencia [other/paciencia ...]
set -e
[ $# -ge 1 ] || { echo "usage: $0 GAME [GAME...]" >&2; exit 2; }

raiz=$(mktemp -d /tmp/paciencia-memoria-XXXXXX)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$raiz"' EXIT

# Plain images: the 54 cards at 71 x 96 and the banner at 448 x 230.
mkdir "$raiz/Cartas"
perl -e '
    sub bmp24 { my ($nome, $w, $h, $r, $g, $b) = @_;
        my $linha = (pack("C3", $b, $g, $r) x $w) . ("\0" x ((4 - ($w * 3) % 4) % 4));
        my $dados = $linha x $h;
        open(my $f, ">", $nome) or die "$nome: $!"; binmode $f;
        print $f pack("A2 V v v V V l l v v V V l l V V", "BM", 54 + length $dados, 0, 0, 54,
                      40, $w, $h, 1, 24, 0, length $dados, 2835, 2835, 0, 0), $dados; }
    my $n = 0;
    for my $naipe (qw(E P C O)) { bmp24("$ARGV[0]/$naipe$_.bmp", 71, 96, 20 * $_, 60, 200) for 1 .. 13 }
    bmp24("$ARGV[0]/J14.bmp", 71, 96, 250, 0, 0);
    bmp24("$ARGV[0]/J15.bmp", 71, 96, 0, 0, 0);
    bmp24("$ARGV[0]/winner.bmp", 448, 230, 250, 200, 0);
    # The hostile card: two palette colours, then only an end-of-bitmap mark.
    open(my $f, ">", "$ARGV[0]/E1.bmp") or die; binmode $f;
    my $cabeca = pack("A2 V v v V V l l v v V V l l V V", "BM", 1024, 0, 0, 62,
                      40, 23000, 23000, 1, 8, 1, 2, 2835, 2835, 2, 0) . pack("V V", 0, 0xFFFFFF);
    print $f $cabeca, "\0\1", "\0" x (1024 - 2 - length $cabeca);
' "$raiz/Cartas"

n=90
while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -noreset -screen 0 800x800x24 >/dev/null 2>&1 &
xvfb=$!
sleep 2

for jogo in "$@"; do
    jogo=$(readlink -f "$jogo")
    rm -rf "$raiz/jogo" && mkdir "$raiz/jogo" && cp -r "$raiz/Cartas" "$raiz/jogo/"
    status=0
    (cd "$raiz/jogo" && DISPLAY=":$n" /usr/bin/time -f "%M" -o "$raiz/tempo" \
        timeout "${SEGUNDOS:-60}" "$jogo" 2>"$raiz/erros") || status=$?
    echo "$jogo: peak $(tail -1 "$raiz/tempo") kB, exit $status, said: $(head -1 "$raiz/erros")"
done
