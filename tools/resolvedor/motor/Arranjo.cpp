// The compact table: card codes, a position turned into an arrangement and
// back, and the canonical key that makes equal tables one entry.

#include "Arranjo.h"

#include <cstring>
#include <vector>

#include "Resolvedor.h"

namespace {

// Marks a code as seen and fails with erro naming the place on a code of -1 (no card of the deck)
// or a repeat; codes from codigoDaCarta run from -1 to 53.
bool adiciona(std::vector<bool>& visto, int codigo, std::string& erro, const std::string& onde) {
    if (codigo < 0) {
        erro = onde + " holds a card that is not in the deck";
        return false;
    }
    if (visto[codigo]) {
        erro = onde + " repeats the card " + nomeDaCarta(cartaDoCodigo(codigo));
        return false;
    }
    visto[codigo] = true;
    return true;
}

}  // namespace

// An ordinary card's code is naipe * 13 + numero, so suit 2, rank 4 gives 30; jokers match only
// with their exact rank and suit pair, and anything else gives -1.
int codigoDaCarta(const Carta& carta) {
    int numero = carta.getNumero(), naipe = carta.getNaipe();
    if (naipe >= ESPADAS && naipe <= OUROS && numero >= 0 && numero <= NUMERO_MAIS_ALTO)
        return naipe * CARTAS_NO_NAIPE + numero;
    if (numero == NUMERO_CURINGA_VERMELHO && naipe == NAIPE_CURINGA_VERMELHO) return CODIGO_CURINGA_VERMELHO;
    if (numero == NUMERO_CURINGA_PRETO && naipe == NAIPE_CURINGA_PRETO) return CODIGO_CURINGA_PRETO;
    return -1;
}

// The inverse of codigoDaCarta: code 30 splits by 13 into rank 4 of suit 2, and codes 52 and 53
// give back the jokers.
Carta cartaDoCodigo(int codigo) {
    if (codigo == CODIGO_CURINGA_VERMELHO) return Carta(NUMERO_CURINGA_VERMELHO, NAIPE_CURINGA_VERMELHO, nullptr);
    if (codigo == CODIGO_CURINGA_PRETO) return Carta(NUMERO_CURINGA_PRETO, NAIPE_CURINGA_PRETO, nullptr);
    return Carta(numeroDoCodigo(codigo), naipeDoCodigo(codigo), nullptr);
}

// Byte comparison holds only because every Arranjo starts from arranjoVazio, which zeroes padding
// and the slots above each column's top.
bool Arranjo::operator==(const Arranjo& outro) const { return std::memcmp(this, &outro, sizeof(Arranjo)) == 0; }

Arranjo arranjoVazio() {
    Arranjo a;
    // Zeroing the whole struct first clears padding, unused card slots, sizes and heights; only
    // cells and foundation suits are then set to VAZIO.
    std::memset(&a, 0, sizeof a);
    std::memset(a.celulas, VAZIO, sizeof a.celulas);
    std::memset(a.naipeFundacao, VAZIO, sizeof a.naipeFundacao);
    return a;
}

// Fills columns, then cells, then foundations, and stops at the first broken rule with erro set,
// leaving arranjo partly filled; one shared visto catches a card that appears in two piles.
bool arranjoDaPosicao(const Posicao& posicao, Arranjo& arranjo, std::string& erro) {
    arranjo = arranjoVazio();
    std::vector<bool> visto(NUM_CARTAS, false);
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        const std::vector<Carta>& coluna = posicao.colunas[i];
        std::string onde = "column " + std::to_string(i);
        // Checked before any card is written, since cartas[i] holds only CARTAS_NA_COLUNA codes.
        if (static_cast<int>(coluna.size()) > CARTAS_NA_COLUNA) {
            erro = onde + " holds more than 30 cards";
            return false;
        }
        for (std::size_t k = 0; k < coluna.size(); ++k) {
            int codigo = codigoDaCarta(coluna[k]);
            if (!adiciona(visto, codigo, erro, onde)) return false;
            arranjo.cartas[i][k] = static_cast<std::uint8_t>(codigo);
        }
        arranjo.tamanho[i] = static_cast<std::uint8_t>(coluna.size());
    }
    for (int i = 0; i < NUM_CELULAS; ++i) {
        const std::vector<Carta>& celula = posicao.celulas[i];
        std::string onde = "cell " + std::to_string(i);
        if (celula.size() > 1) {
            erro = onde + " holds more than one card";
            return false;
        }
        if (celula.empty()) continue;
        int codigo = codigoDaCarta(celula[0]);
        if (!adiciona(visto, codigo, erro, onde)) return false;
        arranjo.celulas[i] = static_cast<std::uint8_t>(codigo);
    }
    for (int i = 0; i < NUM_FUNDACOES; ++i) {
        const std::vector<Carta>& fundacao = posicao.fundacoes[i];
        std::string onde = "foundation " + std::to_string(i);
        if (fundacao.empty()) continue;
        // The first card sets the suit; card k must then be rank k of it, so a suit-1 foundation
        // of three cards must be codes 13, 14 and 15. The joker test comes first because
        // naipeDoCodigo of 52 or 53 is 4.
        int naipe = fundacao[0].getNaipe();
        for (std::size_t k = 0; k < fundacao.size(); ++k) {
            int codigo = codigoDaCarta(fundacao[k]);
            if (!adiciona(visto, codigo, erro, onde)) return false;
            if (codigoCuringa(codigo) || naipeDoCodigo(codigo) != naipe ||
                numeroDoCodigo(codigo) != static_cast<int>(k)) {
                erro = onde + " is not ranks 0, 1, 2, ... of one suit";
                return false;
            }
        }
        // Only suit and height are kept; the cards follow from them.
        arranjo.naipeFundacao[i] = static_cast<std::uint8_t>(naipe);
        arranjo.alturaFundacao[i] = static_cast<std::uint8_t>(fundacao.size());
    }
    return true;
}

// Foundations come back as ranks 0 up to height - 1 of their suit, which is all arranjoDaPosicao
// accepts.
Posicao posicaoDoArranjo(const Arranjo& a) {
    Posicao p;
    for (int i = 0; i < NUM_COLUNAS; ++i)
        for (int k = 0; k < a.tamanho[i]; ++k) p.colunas[i].push_back(cartaDoCodigo(a.cartas[i][k]));
    for (int i = 0; i < NUM_CELULAS; ++i)
        if (a.celulas[i] != VAZIO) p.celulas[i].push_back(cartaDoCodigo(a.celulas[i]));
    for (int i = 0; i < NUM_FUNDACOES; ++i)
        for (int k = 0; k < a.alturaFundacao[i]; ++k) p.fundacoes[i].push_back(Carta(k, a.naipeFundacao[i], nullptr));
    return p;
}

// Indexed by suit rather than by slot; a suit with no foundation stays at 0.
void alturasPorNaipe(const Arranjo& a, int alturas[4]) {
    for (int n = 0; n < 4; ++n) alturas[n] = 0;
    for (int i = 0; i < NUM_FUNDACOES; ++i)
        if (a.naipeFundacao[i] != VAZIO) alturas[a.naipeFundacao[i]] = a.alturaFundacao[i];
}

// An empty foundation has height 0, so every slot must hold a full suit.
bool ganho(const Arranjo& a) {
    for (int i = 0; i < NUM_FUNDACOES; ++i)
        if (a.alturaFundacao[i] != CARTAS_NA_FUNDACAO) return false;
    return true;
}

// Heights 13, 5, 0 and 0 leave 52 - 18 = 34 cards out.
int cartasForaDaFundacao(const Arranjo& a) {
    int fora = 4 * CARTAS_NO_NAIPE;
    for (int i = 0; i < NUM_FUNDACOES; ++i) fora -= a.alturaFundacao[i];
    return fora;
}

// onde[c] records what card c lies on: another card's code, NO_FUNDO for a column's bottom,
// NA_CELULA, NA_FUNDACAO, or AUSENTE for a card on no pile. No pile index enters, which is why
// reordering piles leaves the key unchanged.
Estado canoniza(const Arranjo& a) {
    std::uint8_t onde[NUM_CARTAS];
    std::memset(onde, AUSENTE, sizeof onde);
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        const std::uint8_t* coluna = a.cartas[i];
        for (int k = 0; k < a.tamanho[i]; ++k)
            onde[coluna[k]] = k == 0 ? static_cast<std::uint8_t>(NO_FUNDO) : coluna[k - 1];
    }
    for (int j = 0; j < NUM_CELULAS; ++j)
        if (a.celulas[j] != VAZIO) onde[a.celulas[j]] = NA_CELULA;
    for (int f = 0; f < NUM_FUNDACOES; ++f)
        for (int k = 0; k < a.alturaFundacao[f]; ++k) onde[a.naipeFundacao[f] * CARTAS_NO_NAIPE + k] = NA_FUNDACAO;

    // Four cards of six bits in every three bytes; the last two cards fill
    // a byte and a half.
    static_assert(NUM_CARTAS % 4 == 2 && Estado::TAMANHO == NUM_CARTAS / 4 * 3 + 2, "key layout");
    Estado e;
    std::uint8_t* saida = e.bytes;
    int c = 0;
    // Packs four six-bit values into 24 bits, highest first: values 1, 2, 3, 4 give 0x420C4,
    // written as bytes 0x04, 0x20 and 0xC4.
    for (; c + 4 <= NUM_CARTAS; c += 4) {
        std::uint32_t quatro = (static_cast<std::uint32_t>(onde[c]) << 18) | (onde[c + 1] << 12) | (onde[c + 2] << 6) |
                               onde[c + 3];
        *saida++ = static_cast<std::uint8_t>(quatro >> 16);
        *saida++ = static_cast<std::uint8_t>(quatro >> 8);
        *saida++ = static_cast<std::uint8_t>(quatro);
    }
    // The last two values make 12 bits, whose low nibble lands in the top of the final byte; the
    // final byte's low four bits stay zero, so equal tables give equal bytes for memcmp and
    // espalha.
    std::uint32_t resto = (static_cast<std::uint32_t>(onde[c]) << 6) | onde[c + 1];
    *saida++ = static_cast<std::uint8_t>(resto >> 4);
    *saida = static_cast<std::uint8_t>(resto << 4);
    return e;
}

// Rebuilds by links: each card lying on another is recorded in acima of the card beneath it, and
// each column is walked up from its bottom card. Bottoms and cells are met in code order, so piles
// come out sorted by code.
Arranjo representa(const Estado& e) {
    Arranjo a = arranjoVazio();
    std::uint8_t acima[NUM_CARTAS];
    std::memset(acima, VAZIO, sizeof acima);
    std::uint8_t fundos[NUM_COLUNAS];
    int colunas = 0, celula = 0;
    int alturas[4] = {0, 0, 0, 0};
    // Each card as its six bits are read: what lies on what, the columns'
    // bottom cards and the cells in the order of the codes, the foundations'
    // heights.
    auto poe = [&](int carta, int onde) {
        // A value below NUM_CARTAS is the card beneath, so carta becomes the one above it.
        if (onde < NUM_CARTAS) {
            acima[onde] = static_cast<std::uint8_t>(carta);
        } else if (onde == NO_FUNDO) {
            if (colunas < NUM_COLUNAS) fundos[colunas++] = static_cast<std::uint8_t>(carta);
        } else if (onde == NA_CELULA) {
            if (celula < NUM_CELULAS) a.celulas[celula++] = static_cast<std::uint8_t>(carta);
        } else if (onde == NA_FUNDACAO && !codigoCuringa(carta)) {
            // Counting works as a height because a foundation holds exactly ranks 0 up to its
            // height - 1.
            ++alturas[naipeDoCodigo(carta)];
        }
    };
    const std::uint8_t* entrada = e.bytes;
    int c = 0;
    for (; c + 4 <= NUM_CARTAS; c += 4, entrada += 3) {
        std::uint32_t quatro = (static_cast<std::uint32_t>(entrada[0]) << 16) | (entrada[1] << 8) | entrada[2];
        for (int k = 0; k < 4; ++k) poe(c + k, (quatro >> (18 - 6 * k)) & 0x3f);
    }
    std::uint32_t resto = (static_cast<std::uint32_t>(entrada[0]) << 4) | (entrada[1] >> 4);
    poe(c, resto >> 6);
    poe(c + 1, resto & 0x3f);

    for (int coluna = 0; coluna < colunas; ++coluna) {
        int n = 0;
        // Stops at VAZIO, the top of the column, or at capacity if the links run on.
        for (int x = fundos[coluna]; x != VAZIO && n < CARTAS_NA_COLUNA; x = acima[x])
            a.cartas[coluna][n++] = static_cast<std::uint8_t>(x);
        a.tamanho[coluna] = static_cast<std::uint8_t>(n);
    }
    int slot = 0;
    // Fills slots in suit order and skips empty suits; unused slots keep VAZIO and height 0 from
    // arranjoVazio.
    for (int n = 0; n < 4; ++n) {
        if (alturas[n] == 0) continue;
        a.naipeFundacao[slot] = static_cast<std::uint8_t>(n);
        a.alturaFundacao[slot] = static_cast<std::uint8_t>(alturas[n]);
        ++slot;
    }
    return a;
}
