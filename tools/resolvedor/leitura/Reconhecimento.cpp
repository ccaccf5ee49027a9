// Recognising the table on a picture of the window, slot by slot, and the
// cards chosen on it, with the layout numbers the game draws with.

#include "Reconhecimento.h"

#include <algorithm>
#include <cstdlib>

#include "Arranjo.h"
#include "Leiaute.h"

namespace {

// How far a channel may stray from the image: a 16-bit screen keeps 5 bits
// of red and blue, about 8 steps of 255 apart.
const int TOLERANCIA = 16;
// The share of the banner's pixels that must show for the game to count as won.
const double PARTE_DO_VENCEDOR = 0.9;
// The share of a card's pixels below its top band that must show for it to
// count as mostly shown.
const double PARTE_DA_CARTA = 0.99;

std::uint32_t empacota(const Rgb& c) {
    return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 |
           static_cast<std::uint32_t>(c.b);
}

// The squared distance of two colours, or -1 when a channel strays past the
// tolerance.
long distancia(std::uint32_t a, std::uint32_t b) {
    long soma = 0;
    for (int desloca = 0; desloca <= 16; desloca += 8) {
        const long d = static_cast<long>((a >> desloca) & 0xff) - static_cast<long>((b >> desloca) & 0xff);
        if (d > TOLERANCIA || d < -TOLERANCIA) return -1;
        soma += d * d;
    }
    return soma;
}

bool parecidos(std::uint32_t a, std::uint32_t b) { return distancia(a, b) >= 0; }

std::uint32_t pixel(const ImagemRgb& imagem, int x, int y) {
    return imagem.pixels[static_cast<std::size_t>(y) * imagem.largura + x];
}

// How far the picture is from rows [de, ate) of a card image drawn with its
// top-left corner at (x, y), summed over the pixels both hold; -1 when any
// pixel strays past the tolerance, except that the outer edge of the card
// may carry the yellow frame of a chosen source.
long distanciaDaCarta(const ImagemRgb& tela, const ImagemRgb& carta, int x, int y, int de, int ate) {
    const std::uint32_t amarelo = empacota(RGB_DESTAQUE);
    const int largura = std::min<int>(LARGURA_CARTA, carta.largura);
    ate = std::min<int>({ate, carta.altura, tela.altura - y});
    if (x < 0 || y < 0 || x + largura > tela.largura || ate <= de) return -1;
    long soma = 0;
    for (int dy = de; dy < ate; ++dy)
        for (int dx = 0; dx < largura; ++dx) {
            const std::uint32_t visto = pixel(tela, x + dx, y + dy);
            const long d = distancia(visto, pixel(carta, dx, dy));
            if (d >= 0) {
                soma += d;
                continue;
            }
            const bool borda = dx == 0 || dx == LARGURA_CARTA - 1 || dy == 0 || dy == ALTURA_CARTA - 1;
            if (!borda || !parecidos(visto, amarelo)) return -1;
        }
    return soma;
}

long distanciaDaFaixa(const ImagemRgb& tela, const ImagemRgb& carta, int x, int y) {
    return distanciaDaCarta(tela, carta, x, y, 0, FAIXA_CARTA);
}

bool mostraInteira(const ImagemRgb& tela, const ImagemRgb& carta, int x, int y) {
    return distanciaDaCarta(tela, carta, x, y, 0, ALTURA_CARTA) >= 0;
}

// Whether most of a card image shows at (x, y), below its top band: a card
// only partly spoilt, not another card drawn over its lower part (which
// would cover all but a band of it).
bool quaseInteira(const ImagemRgb& tela, const ImagemRgb& carta, int x, int y) {
    const int largura = std::min<int>(LARGURA_CARTA, carta.largura);
    const int ate = std::min<int>({ALTURA_CARTA, carta.altura, tela.altura - y});
    if (x < 0 || y < 0 || x + largura > tela.largura || ate <= FAIXA_CARTA) return false;
    long iguais = 0;
    for (int dy = FAIXA_CARTA; dy < ate; ++dy)
        for (int dx = 0; dx < largura; ++dx) iguais += parecidos(pixel(tela, x + dx, y + dy), pixel(carta, dx, dy));
    return static_cast<double>(iguais) >= PARTE_DA_CARTA * largura * (ate - FAIXA_CARTA);
}

// The card whose top band shows at (x, y), the nearest when several come
// within the tolerance; -1 when none does.
int cartaNaFaixa(const ImagemRgb& tela, const ImagensDoJogo& imagens, int x, int y) {
    int melhor = -1;
    long menor = 0;
    for (int codigo = 0; codigo < NUM_CARTAS; ++codigo) {
        const long d = distanciaDaFaixa(tela, imagens.cartas[codigo], x, y);
        if (d >= 0 && (melhor < 0 || d < menor)) melhor = codigo, menor = d;
    }
    return melhor;
}

// Whether two card images have the same top band, pixel for pixel.
bool faixasIguais(const ImagemRgb& a, const ImagemRgb& b) {
    for (int y = 0; y < FAIXA_CARTA; ++y)
        for (int x = 0; x < LARGURA_CARTA; ++x)
            if (pixel(a, x, y) != pixel(b, x, y)) return false;
    return true;
}

// An empty slot: the outline the game draws around it, the table inside.
bool slotVazio(const ImagemRgb& tela, int x, int y, const Rgb& contorno) {
    return parecidos(pixel(tela, x, y), empacota(contorno)) &&
           parecidos(pixel(tela, x + LARGURA_CARTA - 1, y + ALTURA_CARTA - 1), empacota(contorno)) &&
           parecidos(pixel(tela, x + LARGURA_CARTA / 2, y + ALTURA_CARTA / 2), empacota(RGB_MESA));
}

std::string ponto(int x, int y) { return " (at " + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Reads one slot of the top row: a card, or empty. False with erro otherwise.
bool leSlotDeCima(const ImagemRgb& tela, const ImagensDoJogo& imagens, int x, const Rgb& contorno,
                  const std::string& nome, int& codigo, std::string& erro) {
    codigo = cartaNaFaixa(tela, imagens, x, Y_LINHA_DE_CIMA);
    if (codigo >= 0 && mostraInteira(tela, imagens.cartas[codigo], x, Y_LINHA_DE_CIMA)) return true;
    codigo = -1;
    if (slotVazio(tela, x, Y_LINHA_DE_CIMA, contorno)) return true;
    erro = nome + ponto(x, Y_LINHA_DE_CIMA) + " shows no card of the game's images";
    return false;
}

// A column's 30th card lies at the window's bottom edge, which shows only
// its top rows: too few to tell the cards apart, enough to see that a card
// lies there and not the rest of the 29th.
const int Y_TRIGESIMA = Y_COLUNAS + FAIXA_CARTA * (PilhaInter::CAPACIDADE - 1);

// Reads a column band by band. The column ends where the card last read
// shows whole, since any card above it would cover its lower part; when a
// band also passes for another card's top (plain artwork), the nearer
// reading wins. A 30th card cut off by the window's edge is left to the
// caller (`oculta`), who knows it by elimination.
bool leColuna(const ImagemRgb& tela, const ImagensDoJogo& imagens, int i, std::vector<int>& cartas, bool& oculta,
              std::string& erro) {
    oculta = false;
    const int x = X_PRIMEIRO_SLOT + PASSO_SLOT * i;
    const std::string nome = nomeDoLugar(AREA_COLUNA, i);
    if (slotVazio(tela, x, Y_COLUNAS, RGB_CONTORNO_COLUNA) && cartaNaFaixa(tela, imagens, x, Y_COLUNAS) < 0)
        return true;
    for (int k = 0; k < PilhaInter::CAPACIDADE; ++k) {
        const int y = Y_COLUNAS + FAIXA_CARTA * k;
        const int codigo = y + FAIXA_CARTA <= tela.altura ? cartaNaFaixa(tela, imagens, x, y) : -1;
        if (k > 0) {
            const ImagemRgb& anterior = imagens.cartas[cartas.back()];
            const int yAnterior = y - FAIXA_CARTA;
            if (mostraInteira(tela, anterior, x, yAnterior) &&
                (codigo < 0 || distanciaDaCarta(tela, anterior, x, yAnterior, FAIXA_CARTA, 2 * FAIXA_CARTA) <=
                                   distanciaDaFaixa(tela, imagens.cartas[codigo], x, y)))
                return true;
        }
        if (y + FAIXA_CARTA > tela.altura && k == PilhaInter::CAPACIDADE - 1 && y < tela.altura) {
            oculta = true;
            return true;
        }
        if (y + FAIXA_CARTA > tela.altura) {
            erro = nome + " runs past the window's bottom edge: its card " + std::to_string(k + 1) + " cannot be read";
            return false;
        }
        if (codigo < 0) {
            // Below a card that is not shown whole, a band that shows no
            // card is most likely that card's own lower part, spoilt: name it.
            const int falho = k > 0 && quaseInteira(tela, imagens.cartas[cartas.back()], x, y - FAIXA_CARTA) ? k - 1
                                                                                                             : k;
            erro = nome + ", card " + std::to_string(falho + 1) + ponto(x, Y_COLUNAS + FAIXA_CARTA * falho) +
                   " shows no card of the game's images";
            return false;
        }
        cartas.push_back(codigo);
    }
    const int y = Y_COLUNAS + FAIXA_CARTA * (PilhaInter::CAPACIDADE - 1);
    if (mostraInteira(tela, imagens.cartas[cartas.back()], x, y)) return true;
    erro = nome + ": its top card" + ponto(x, y) + " is not shown whole";
    return false;
}

// The banner: most of its pixels shown where the game puts it.
bool vencedorMostrado(const ImagemRgb& tela, const ImagemRgb& vencedor) {
    const int largura = std::min<int>(LARGURA_VENCEDOR, vencedor.largura);
    const int altura = std::min<int>(ALTURA_VENCEDOR, vencedor.altura);
    if (largura <= 0 || altura <= 0) return false;
    long iguais = 0;
    for (int y = 0; y < altura; ++y)
        for (int x = 0; x < largura; ++x)
            iguais += parecidos(pixel(tela, X_VENCEDOR + x, Y_VENCEDOR + y), pixel(vencedor, x, y));
    return static_cast<double>(iguais) >= PARTE_DO_VENCEDOR * largura * altura;
}

// Whether the yellow frame the game draws around chosen cards shows from
// (x, de) to (x + LARGURA_CARTA - 1, ate): its whole outline yellow (as far
// as the window reaches), and its top edge not just the picture of `carta`,
// the deepest card it frames.
bool molduraMostrada(const ImagemRgb& tela, const ImagemRgb& carta, int x, int de, int ate) {
    const std::uint32_t amarelo = empacota(RGB_DESTAQUE);
    const int direita = x + LARGURA_CARTA - 1;
    if (de >= tela.altura) return false;
    const int fim = std::min(ate, tela.altura - 1);
    bool soAArte = true;
    for (int xx = x; xx <= direita; ++xx) {
        if (!parecidos(pixel(tela, xx, de), amarelo)) return false;
        if (fim == ate && !parecidos(pixel(tela, xx, ate), amarelo)) return false;
        if (!parecidos(pixel(carta, xx - x, 0), amarelo)) soAArte = false;
    }
    for (int y = de; y <= fim; ++y)
        if (!parecidos(pixel(tela, x, y), amarelo) || !parecidos(pixel(tela, direita, y), amarelo)) return false;
    return !soAArte;
}

// The choice the picture shows: none when the selection lamp is blue; when
// it is white, the one yellow frame around a cell's card or a column's top
// cards (up to the longest run a click can choose).
bool leEscolha(const ImagemRgb& tela, const ImagensDoJogo& imagens, const Posicao& p, Escolha& escolha,
               std::string& erro) {
    const int xl = X_LAMPADAS + LADO_LAMPADA / 2, yl = Y_LAMPADA_SELECAO + LADO_LAMPADA / 2;
    const std::uint32_t lampada = pixel(tela, xl, yl);
    escolha = Escolha();
    if (parecidos(lampada, empacota(RGB_SEM_SELECAO))) return true;
    if (!parecidos(lampada, empacota(RGB_SELECIONADO))) {
        erro = "the selection lamp" + ponto(xl, yl) + " is neither white nor blue";
        return false;
    }
    std::vector<Escolha> achadas;
    for (int i = 0; i < NUM_CELULAS; ++i)
        if (!p.celulas[i].empty() &&
            molduraMostrada(tela, imagens.cartas[codigoDaCarta(p.celulas[i][0])], X_PRIMEIRO_SLOT + PASSO_SLOT * i,
                            Y_LINHA_DE_CIMA, Y_LINHA_DE_CIMA + ALTURA_CARTA - 1))
            achadas.push_back({true, AREA_CELULA, i, 1});
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        const int n = static_cast<int>(p.colunas[i].size());
        for (int q = 1; q <= std::min<int>(n, MAX_CORRIDA); ++q)
            if (molduraMostrada(tela, imagens.cartas[codigoDaCarta(p.colunas[i][n - q])],
                                X_PRIMEIRO_SLOT + PASSO_SLOT * i, Y_COLUNAS + FAIXA_CARTA * (n - q),
                                Y_COLUNAS + ALTURA_CARTA - 1 + FAIXA_CARTA * (n - 1)))
                achadas.push_back({true, AREA_COLUNA, i, q});
    }
    if (achadas.size() == 1) {
        escolha = achadas[0];
        return true;
    }
    if (achadas.empty()) {
        erro = "the selection lamp is white, but no yellow frame shows around chosen cards";
    } else {
        erro = std::to_string(achadas.size()) + " yellow frames show:";
        for (const Escolha& e : achadas)
            erro += " " + lugarDaEscolha(e) + " (" + std::to_string(e.quantidade) +
                    (e.quantidade == 1 ? " card)" : " cards)");
        erro += "; the game draws one";
    }
    return false;
}

// Puts the 30th card of column i, cut off by the window's edge, in its
// place: the one card not seen elsewhere, whose top rows show there.
bool poeAOculta(const ImagemRgb& tela, const ImagensDoJogo& imagens, int i, std::vector<std::string>& onde, Posicao& p,
                std::string& erro) {
    const int x = X_PRIMEIRO_SLOT + PASSO_SLOT * i;
    const std::string nome = nomeDoLugar(AREA_COLUNA, i);
    int achada = -1, faltam = 0;
    for (int codigo = 0; codigo < NUM_CARTAS; ++codigo)
        if (onde[codigo].empty()) achada = codigo, ++faltam;
    if (faltam != 1) {
        erro = nome + " shows a 30th card at the window's bottom edge" + ponto(x, Y_TRIGESIMA) + ", and " +
               std::to_string(faltam) + " cards are shown nowhere else: it cannot be told which";
        return false;
    }
    if (distanciaDaCarta(tela, imagens.cartas[achada], x, Y_TRIGESIMA, 0, ALTURA_CARTA) < 0) {
        erro = nome + ", card 30" + ponto(x, Y_TRIGESIMA) + " does not show the top of " +
               nomeDaCarta(cartaDoCodigo(achada)) + ", the one card shown nowhere else";
        return false;
    }
    onde[achada] = nome;
    p.colunas[i].push_back(cartaDoCodigo(achada));
    return true;
}

}  // namespace

bool carregaImagensDoJogo(const std::string& diretorio, ImagensDoJogo& imagens, std::string& erro) {
    for (int codigo = 0; codigo < NUM_CARTAS; ++codigo) {
        const std::string caminho = diretorio + "/" + arquivoDaCarta(cartaDoCodigo(codigo));
        std::string motivo;
        if (!leBmp(caminho, imagens.cartas[codigo], motivo)) {
            erro = "cannot read the card image " + caminho + ": " + motivo;
            return false;
        }
        if (imagens.cartas[codigo].largura < LARGURA_CARTA || imagens.cartas[codigo].altura < FAIXA_CARTA) {
            erro = "the card image " + caminho + " is smaller than the band a covered card shows (71 x 20)";
            return false;
        }
    }
    const std::string caminho = diretorio + "/winner.bmp";
    std::string motivo;
    if (!leBmp(caminho, imagens.vencedor, motivo)) {
        erro = "cannot read the banner image " + caminho + ": " + motivo;
        return false;
    }
    // A covered card shows only its top band: two equal bands could not be
    // told apart on the screen.
    for (int a = 0; a < NUM_CARTAS; ++a)
        for (int b = a + 1; b < NUM_CARTAS; ++b) {
            if (faixasIguais(imagens.cartas[a], imagens.cartas[b])) {
                erro = "the card images " + arquivoDaCarta(cartaDoCodigo(a)) + " and " +
                       arquivoDaCarta(cartaDoCodigo(b)) + " in " + diretorio +
                       " have the same top band; covered cards could not be told apart";
                return false;
            }
        }
    return true;
}

bool jogoPronto(const ImagemRgb& tela) {
    const int x = X_LAMPADAS + LADO_LAMPADA / 2, y = Y_LAMPADA_OCUPADO + LADO_LAMPADA / 2;
    return tela.largura > x && tela.altura > y && parecidos(pixel(tela, x, y), empacota(RGB_PRONTO));
}

bool jogoVencido(const ImagemRgb& tela, const ImagensDoJogo& imagens) {
    return tela.largura >= LARGURA_JANELA && tela.altura >= ALTURA_JANELA && vencedorMostrado(tela, imagens.vencedor);
}

bool reconheceMesa(const ImagemRgb& tela, const ImagensDoJogo& imagens, Posicao& posicao, Escolha& escolha,
                   std::string& erro) {
    if (tela.largura < LARGURA_JANELA || tela.altura < ALTURA_JANELA ||
        tela.pixels.size() < static_cast<std::size_t>(tela.largura) * tela.altura) {
        erro = "the window's picture is " + std::to_string(tela.largura) + " x " + std::to_string(tela.altura) +
               ", not 700 x 700";
        return false;
    }
    if (vencedorMostrado(tela, imagens.vencedor)) {
        erro = "the game is won: the banner is shown";
        return false;
    }
    Posicao p;
    std::vector<std::string> onde(NUM_CARTAS);
    // Records where a card was seen; false when it was already seen elsewhere.
    auto marca = [&](int codigo, const std::string& lugar) {
        if (onde[codigo].empty()) {
            onde[codigo] = lugar;
            return true;
        }
        erro = "the card " + nomeDaCarta(cartaDoCodigo(codigo)) + " shows twice: in " + onde[codigo] + " and in " +
               lugar;
        return false;
    };
    int comOculta = -1;  // the column whose 30th card the edge cuts off
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        std::vector<int> cartas;
        bool oculta = false;
        if (!leColuna(tela, imagens, i, cartas, oculta, erro)) return false;
        if (oculta) comOculta = i;
        for (int codigo : cartas) {
            if (!marca(codigo, nomeDoLugar(AREA_COLUNA, i))) return false;
            p.colunas[i].push_back(cartaDoCodigo(codigo));
        }
    }
    for (int i = 0; i < NUM_CELULAS; ++i) {
        const std::string nome = nomeDoLugar(AREA_CELULA, i);
        int codigo;
        if (!leSlotDeCima(tela, imagens, X_PRIMEIRO_SLOT + PASSO_SLOT * i, RGB_CONTORNO_CELULA, nome, codigo, erro))
            return false;
        if (codigo < 0) continue;
        if (!marca(codigo, nome)) return false;
        p.celulas[i].push_back(cartaDoCodigo(codigo));
    }
    for (int i = 0; i < NUM_FUNDACOES; ++i) {
        const std::string nome = nomeDoLugar(AREA_FUNDACAO, i);
        int topo;
        if (!leSlotDeCima(tela, imagens, X_PRIMEIRA_FUNDACAO + PASSO_SLOT * i, RGB_CONTORNO_FUNDACAO, nome, topo, erro))
            return false;
        if (topo < 0) continue;
        if (codigoCuringa(topo)) {
            erro = nome + " shows a joker";
            return false;
        }
        for (int codigo = topo - numeroDoCodigo(topo); codigo <= topo; ++codigo) {
            if (!marca(codigo, nome)) return false;
            p.fundacoes[i].push_back(cartaDoCodigo(codigo));
        }
    }
    // With 54 cards only one column can hold 30; its last card is the one
    // card shown nowhere else, when the rows the edge leaves of it are that
    // card's top.
    if (comOculta >= 0 && !poeAOculta(tela, imagens, comOculta, onde, p, erro)) return false;
    std::string faltam;
    for (int codigo = 0; codigo < NUM_CARTAS; ++codigo)
        if (onde[codigo].empty()) faltam += (faltam.empty() ? "" : ", ") + nomeDaCarta(cartaDoCodigo(codigo));
    if (!faltam.empty()) {
        erro = "cards shown nowhere: " + faltam;
        return false;
    }
    if (!leEscolha(tela, imagens, p, escolha, erro)) return false;
    posicao = p;
    return true;
}
