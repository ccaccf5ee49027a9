// Allegro's BMP reader run over bytes already in memory, through a packfile
// whose calls read from a vector; and decoded pixels copied into a bitmap.

#include "BmpNoAllegro.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The bytes of a file already read, served to Allegro's reader as a packfile,
// so it reads exactly what was checked and never opens the path again.
struct Memoria {
    const std::vector<std::uint8_t>* bytes;
    std::size_t posicao;
};

// The packfile calls over a Memoria: reading, ungetting and skipping
// forward; writing fails.
int fechaMemoria(void*) { return 0; }
int proximoDaMemoria(void* dados) {
    Memoria& m = *static_cast<Memoria*>(dados);
    return m.posicao < m.bytes->size() ? (*m.bytes)[m.posicao++] : EOF;
}
int devolveNaMemoria(int c, void* dados) {
    Memoria& m = *static_cast<Memoria*>(dados);
    if (m.posicao == 0) return EOF;
    --m.posicao;
    return c;
}
long leDaMemoria(void* destino, long n, void* dados) {
    Memoria& m = *static_cast<Memoria*>(dados);
    std::size_t k = std::min(static_cast<std::size_t>(std::max(n, 0L)), m.bytes->size() - m.posicao);
    std::memcpy(destino, m.bytes->data() + m.posicao, k);
    m.posicao += k;
    return static_cast<long>(k);
}
int escreveNaMemoria(int, void*) { return EOF; }
long escreveBlocoNaMemoria(const void*, long, void*) { return 0; }
int avancaNaMemoria(void* dados, int deslocamento) {
    Memoria& m = *static_cast<Memoria*>(dados);
    if (deslocamento < 0 || static_cast<std::size_t>(deslocamento) > m.bytes->size() - m.posicao) return -1;
    m.posicao += deslocamento;
    return 0;
}
int fimDaMemoria(void* dados) {
    Memoria& m = *static_cast<Memoria*>(dados);
    return m.posicao >= m.bytes->size();
}
int erroDaMemoria(void*) { return 0; }

const PACKFILE_VTABLE LEITURA_DA_MEMORIA = {fechaMemoria,    proximoDaMemoria, devolveNaMemoria,
                                            leDaMemoria,     escreveNaMemoria, escreveBlocoNaMemoria,
                                            avancaNaMemoria, fimDaMemoria,     erroDaMemoria};

}  // namespace

BITMAP* carregaBmpDaMemoria(const std::vector<std::uint8_t>& bytes) {
    Memoria memoria{&bytes, 0};
    PACKFILE* pacote = pack_fopen_vtable(&LEITURA_DA_MEMORIA, &memoria);
    if (pacote == nullptr) return nullptr;
    BITMAP* imagem = load_bmp_pf(pacote, nullptr);
    pack_fclose(pacote);
    return imagem;
}

BITMAP* bitmapDosPixels(const ImagemRgb& imagem) {
    BITMAP* bitmap = create_bitmap_ex(32, imagem.largura, imagem.altura);
    if (bitmap == nullptr) return nullptr;
    const std::uint32_t* origem = imagem.pixels.data();
    for (int y = 0; y < imagem.altura; ++y) {
        std::uint32_t* linha = reinterpret_cast<std::uint32_t*>(bitmap->line[y]);
        for (int x = 0; x < imagem.largura; ++x, ++origem)
            linha[x] = static_cast<std::uint32_t>(makecol32(*origem >> 16 & 0xff, *origem >> 8 & 0xff, *origem & 0xff));
    }
    return bitmap;
}
