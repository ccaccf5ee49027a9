// The table read back off a picture of the window: tables drawn by the
// game's own drawing code on memory bitmaps, with the game's generated card
// images and with plain-coloured ones, chosen sources framed, a 16-bit
// screen, and pictures that show no known card, a card twice, or the banner.

#include <allegro.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <memory>

#include "Comando.h"
#include "Escolhas.h"
#include "Figuras.h"
#include "GravaPng.h"
#include "InterfaceGrafica.h"
#include "MesaEmTexto.h"
#include "PalavrasDoJogador.h"
#include "Reconhecimento.h"
#include "Tabuleiro.h"
#include "Temporarios.h"
#include "MesaQueVoltava.h"

namespace {

class AllegroSemJanela : public testing::Environment {
public:
    void SetUp() override { iniciaAllegroSemJanela(); }
};
testing::Environment* const ambiente = testing::AddGlobalTestEnvironment(new AllegroSemJanela);

// The images of a Cartas directory twice: as Allegro bitmaps for the game's
// drawing code, and as the tool loads them.
struct Artes {
    BITMAP* cartas[NUM_CARTAS] = {};
    BITMAP* vencedor = nullptr;
    ImagensDoJogo imagens;
    std::string erro;

    explicit Artes(const std::string& diretorio) {
        for (int c = 0; c < NUM_CARTAS; ++c) {
            cartas[c] = load_bmp((diretorio + "/" + arquivoDaCarta(cartaDoCodigo(c))).c_str(), nullptr);
            if (!cartas[c]) erro = "cannot load " + arquivoDaCarta(cartaDoCodigo(c));
        }
        vencedor = load_bmp((diretorio + "/winner.bmp").c_str(), nullptr);
        if (!vencedor) erro = "cannot load winner.bmp";
        if (erro.empty()) carregaImagensDoJogo(diretorio, imagens, erro);
    }
    ~Artes() {
        for (BITMAP* b : cartas)
            if (b) destroy_bitmap(b);
        if (vencedor) destroy_bitmap(vencedor);
    }
};

// The generated artwork of the build, and plain-coloured fixture cards.
Artes& artesGeradas() {
    static Artes a(DIR_CARTAS_GERADAS);
    return a;
}
Artes& artesLisas() {
    static std::unique_ptr<Artes> a;
    if (!a) {
        PastaTemporaria pasta("artes-lisas");
        gravaCartas(pasta.caminho());
        a = std::make_unique<Artes>(pasta.caminho() + "/Cartas");
    }
    return *a;
}

// A position laid on piles whose cards carry the artwork's images.
void montaComImagens(const Posicao& posicao, Artes& artes, Mesa& m) {
    Posicao p = posicao;
    auto poe = [&artes](std::vector<Carta>& pilha) {
        for (Carta& c : pilha) c.setImagem(artes.cartas[codigoDaCarta(c)]);
    };
    for (auto& c : p.colunas) poe(c);
    for (auto& c : p.celulas) poe(c);
    for (auto& f : p.fundacoes) poe(f);
    ASSERT_TRUE(montaMesa(p, m));
}

// A 16-bit screen: each pixel through a 5-6-5 pixel and back.
std::uint32_t dezesseisBits(int r, int g, int b) {
    unsigned long p = static_cast<unsigned long>(r >> 3) << 11 | static_cast<unsigned long>(g >> 2) << 5 |
                      static_cast<unsigned long>(b >> 3);
    return rgbDoPixel(p, 0xF800, 0x07E0, 0x001F);
}

ImagemRgb comoImagem(BITMAP* b, bool de16Bits) {
    ImagemRgb t;
    t.largura = b->w;
    t.altura = b->h;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            int p = getpixel(b, x, y);
            t.pixels.push_back(de16Bits ? dezesseisBits(getr(p), getg(p), getb(p))
                                        : static_cast<std::uint32_t>(getr(p) << 16 | getg(p) << 8 | getb(p)));
        }
    return t;
}

// A deal with `n` cards gathered on column 0 from the ends of the others:
// past 25 cards the top card runs off the window's bottom edge.
Posicao colunaLonga(std::size_t n) {
    Posicao p = distribuicaoDaSemente(5);
    for (int i = 1; p.colunas[0].size() < n; i = i % 7 + 1)
        if (!p.colunas[i].empty()) {
            p.colunas[0].push_back(p.colunas[i].back());
            p.colunas[i].pop_back();
        }
    return p;
}

// The deal of a seed after the first `lances` moves of its solution.
Posicao partida(unsigned semente, int lances) {
    Posicao p = distribuicaoDaSemente(semente);
    Resultado r = resolve(p);
    EXPECT_EQ(r.desfecho, Desfecho::RESOLVIDO);
    Mesa m;
    montaMesa(p, m);
    for (int k = 0; k < lances && k < static_cast<int>(r.lances.size()); ++k) {
        const Lance& l = r.lances[k];
        EXPECT_TRUE(moveCartas(m.colunas, m.celulas, m.fundacoes, l.tipoOrigem, l.indiceOrigem, l.quantidade,
                               l.tipoDestino, l.indiceDestino));
    }
    return posicaoDaMesa(m);
}

enum class Escolhe { NENHUMA, CARTA_DE_CIMA, CORRIDA, CELULA };

// Frames a source the way a first click does: the longest run on a column
// top (or its top card), or the first cell that holds a card. `feita` is
// what the game's hit test chose.
void escolhe(Mesa& m, BITMAP* tela, Escolhe escolha, Escolha& feita) {
    int& tipo = feita.tipo;
    int& indice = feita.indice;
    int& quantidade = feita.quantidade;
    feita.ativa = escolha != Escolhe::NENHUMA;
    for (int i = 0; i < NUM_COLUNAS && (escolha == Escolhe::CARTA_DE_CIMA || escolha == Escolhe::CORRIDA); ++i) {
        const int n = m.colunas[i].getTamanho(), x = X_PRIMEIRO_SLOT + PASSO_SLOT * i + 35;
        if (n == 0) continue;
        if (escolha == Escolhe::CARTA_DE_CIMA) {
            ASSERT_TRUE(destaca(m.colunas, m.celulas, tela, x, Y_COLUNAS + FAIXA_CARTA * (n - 1) + 50, tipo, indice,
                                quantidade));
            return;
        }
        for (int q = std::min(n, 5); q >= 2; --q)
            if (destaca(m.colunas, m.celulas, tela, x, Y_COLUNAS + FAIXA_CARTA * (n - q) + 10, tipo, indice,
                        quantidade))
                return;
    }
    for (int i = 0; i < NUM_CELULAS && escolha == Escolhe::CELULA; ++i)
        if (!m.celulas[i].vazio()) {
            ASSERT_TRUE(destaca(m.colunas, m.celulas, tela, X_PRIMEIRO_SLOT + PASSO_SLOT * i + 35, 58, tipo, indice,
                                quantidade));
            return;
        }
    ASSERT_EQ(escolha, Escolhe::NENHUMA) << "nothing to choose on this table";
}

// A picture of the table as the game draws it.
struct Quadro {
    BITMAP* b = create_bitmap(LARGURA_JANELA, ALTURA_JANELA);
    Quadro() { clear_to_color(b, makecol(RGB_MESA.r, RGB_MESA.g, RGB_MESA.b)); }
    ~Quadro() { destroy_bitmap(b); }
};

// Draws the table with a choice made on it; the choice the game made.
Escolha desenha(Quadro& q, Mesa& m, Escolhe escolha) {
    Escolha feita;
    visual(q.b, m.colunas, m.celulas, m.fundacoes);
    escolhe(m, q.b, escolha, feita);
    lampadaOcupado(q.b, false);
    lampadaSelecao(q.b, escolha != Escolhe::NENHUMA);
    return feita;
}

struct CasoLeitura {
    const char* nome;
    bool lisas;
    unsigned semente;
    int lances;
    Escolhe escolha;
    bool de16Bits;
    std::size_t colunaLonga = 0;  // when not 0: colunaLonga(n) instead of the seed
};
void PrintTo(const CasoLeitura& c, std::ostream* os) { *os << c.nome; }

const CasoLeitura LEITURAS[] = {
    {"Distribuida", false, 7, 0, Escolhe::NENHUMA, false},
    {"MeioDaPartida", false, 7, 30, Escolhe::NENHUMA, false},
    {"QuaseGanha", false, 7, 80, Escolhe::NENHUMA, false},
    {"CartaDeCimaEscolhida", false, 7, 30, Escolhe::CARTA_DE_CIMA, false},
    {"CorridaEscolhida", false, 11, 40, Escolhe::CORRIDA, false},
    {"CelulaEscolhida", false, 7, 30, Escolhe::CELULA, false},
    {"DezesseisBits", false, 7, 30, Escolhe::NENHUMA, true},
    {"DezesseisBitsComCorrida", false, 11, 40, Escolhe::CORRIDA, true},
    {"ColunaDe25", false, 0, 0, Escolhe::NENHUMA, false, 25},
    {"ColunaDe29CortadaPelaBorda", false, 0, 0, Escolhe::CARTA_DE_CIMA, true, 29},
    // The window shows only the top rows of a 30th card: it is the one card
    // shown nowhere else.
    {"ColunaDe30", false, 0, 0, Escolhe::NENHUMA, false, 30},
    {"ColunaDe30ComACartaDeCimaEscolhida", false, 0, 0, Escolhe::CARTA_DE_CIMA, true, 30},
    {"ColunaDe30ComCorridaEscolhida", false, 0, 0, Escolhe::CORRIDA, false, 30},
    {"ColunaDe30ArteLisa", true, 0, 0, Escolhe::NENHUMA, false, 30},
    {"ArteLisa", true, 7, 30, Escolhe::CORRIDA, false},
    {"ArteLisaDistribuida", true, 9, 0, Escolhe::NENHUMA, false},
};

class Leitura : public ::testing::TestWithParam<CasoLeitura> {};

TEST_P(Leitura, LeAPosicaoDesenhada) {
    const CasoLeitura& c = GetParam();
    Artes& artes = c.lisas ? artesLisas() : artesGeradas();
    ASSERT_EQ(artes.erro, "");
    Mesa m;
    montaComImagens(c.colunaLonga ? colunaLonga(c.colunaLonga) : partida(c.semente, c.lances), artes, m);
    Quadro q;
    const Escolha feita = desenha(q, m, c.escolha);
    Posicao lida;
    Escolha vista;
    std::string erro;
    ASSERT_TRUE(reconheceMesa(comoImagem(q.b, c.de16Bits), artes.imagens, lida, vista, erro)) << erro;
    EXPECT_EQ(vista.ativa, feita.ativa);
    if (feita.ativa) {
        EXPECT_EQ(vista.tipo, feita.tipo);
        EXPECT_EQ(vista.indice, feita.indice);
        EXPECT_EQ(vista.quantidade, feita.quantidade);
    }
    EXPECT_EQ(escreveDistribuicao(lida), escreveDistribuicao(posicaoDaMesa(m)));
}

INSTANTIATE_TEST_SUITE_P(Reconhecimento, Leitura, ::testing::ValuesIn(LEITURAS),
                         [](const ::testing::TestParamInfo<CasoLeitura>& i) { return std::string(i.param.nome); });

// Thirty cards reach below the window, and the 30th is known only by
// elimination: with another card gone from the table, or with the rows
// below the 29th left as the 29th's own (no 30th card), it is not taken.
TEST(Leitura, TrigesimaCartaSoPorEliminacao) {
    Artes& artes = artesGeradas();
    struct Caso {
        const char* nome;
        std::size_t cartas;
        bool tiraOutra;
        bool apagaABorda;  // the rows below the 29th card painted the table's colour
        const char* esperado;
    };
    const Caso casos[] = {
        {"OutraCartaFalta", 30, true, false,
         "column 1 shows a 30th card at the window's bottom edge (at 25, 696), and 2 cards are shown nowhere else"},
        {"SemTrigesimaCartaFaltaUma", 29, true, false, "cards shown nowhere: "},
        {"BordaSemOTopoDaQueFalta", 30, false, true, "column 1, card 30 (at 25, 696) does not show the top of "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Posicao p = colunaLonga(c.cartas);
        if (c.tiraOutra) p.colunas[3].pop_back();
        Mesa m;
        montaComImagens(p, artes, m);
        Quadro q;
        desenha(q, m, Escolhe::NENHUMA);
        if (c.apagaABorda)
            rectfill(q.b, X_PRIMEIRO_SLOT, ALTURA_JANELA - 4, X_PRIMEIRO_SLOT + LARGURA_CARTA - 1, ALTURA_JANELA - 1,
                     makecol(RGB_MESA.r, RGB_MESA.g, RGB_MESA.b));
        Posicao lida;
        Escolha escolha;
        std::string erro;
        EXPECT_FALSE(reconheceMesa(comoImagem(q.b, false), artes.imagens, lida, escolha, erro));
        EXPECT_NE(erro.find(c.esperado), std::string::npos) << erro;
    }
}

// Pictures that must be refused, each with what names the fault.
struct CasoRecusa {
    const char* nome;
    void (*estraga)(Quadro&, Mesa&, Artes&);
    const char* esperado;
};
void PrintTo(const CasoRecusa& c, std::ostream* os) { *os << c.nome; }

int corEstranha() { return makecol(255, 0, 255); }

const CasoRecusa RECUSAS[] = {
    {"Vencedor",
     [](Quadro& q, Mesa&, Artes& a) {
         blit(a.vencedor, q.b, 0, 0, X_VENCEDOR, Y_VENCEDOR, LARGURA_VENCEDOR, ALTURA_VENCEDOR);
     },
     "the game is won: the banner is shown"},
    {"FaixaCoberta",
     [](Quadro& q, Mesa&, Artes&) {
         rectfill(q.b, 25 + 81 * 3 + 20, 116 + 20 + 5, 25 + 81 * 3 + 40, 116 + 20 + 10, corEstranha());
     },
     "column 4, card 2 (at 268, 136) shows no card of the game's images"},
    {"CartaDeCimaCoberta",
     [](Quadro& q, Mesa& m, Artes&) {
         const int n = m.colunas[5].getTamanho();
         rectfill(q.b, 25 + 81 * 5 + 20, 116 + 20 * (n - 1) + 60, 25 + 81 * 5 + 40, 116 + 20 * (n - 1) + 70,
                  corEstranha());
     },
     "column 6, card "},
    {"CelulaCoberta", [](Quadro& q, Mesa&, Artes&) { rectfill(q.b, 30, 40, 60, 60, corEstranha()); },
     "free cell 1 (at 25, 10) shows no card of the game's images"},
    {"FundacaoCoberta", [](Quadro& q, Mesa&, Artes&) { rectfill(q.b, 349 + 81 * 2, 10, 349 + 81 * 2 + 70, 105, 0); },
     "foundation 3 (at 511, 10) shows no card"},
    {"CartaDuasVezes",
     [](Quadro& q, Mesa& m, Artes& a) {
         Carta c;
         m.colunas[0].desempilha(c);
         m.colunas[0].empilhaSempre(c);
         const int n = m.colunas[6].getTamanho();
         blit(a.cartas[codigoDaCarta(c)], q.b, 0, 0, 25 + 81 * 6, 116 + 20 * (n - 1), 71, 96);
     },
     "shows twice: in column 1 and in column 7"},
    {"CartaEmLugarNenhum",
     [](Quadro& q, Mesa& m, Artes&) {
         Carta c;
         m.colunas[2].desempilha(c);
         clear_to_color(q.b, makecol(RGB_MESA.r, RGB_MESA.g, RGB_MESA.b));
         visual(q.b, m.colunas, m.celulas, m.fundacoes);
         m.colunas[2].empilhaSempre(c);
     },
     "cards shown nowhere: "},
    {"CuringaNaFundacao",
     [](Quadro& q, Mesa&, Artes& a) { blit(a.cartas[CODIGO_CURINGA_PRETO], q.b, 0, 0, 349 + 81 * 3, 10, 71, 96); },
     "foundation 4 shows a joker"},
    {"LampadaBrancaSemMoldura", [](Quadro& q, Mesa&, Artes&) { lampadaSelecao(q.b, true); },
     "the selection lamp is white, but no yellow frame shows around chosen cards"},
    {"LampadaDeOutraCor",
     [](Quadro& q, Mesa&, Artes&) {
         rectfill(q.b, X_LAMPADAS, Y_LAMPADA_SELECAO, X_LAMPADAS + LADO_LAMPADA - 1,
                  Y_LAMPADA_SELECAO + LADO_LAMPADA - 1, corEstranha());
     },
     "the selection lamp (at 15, 665) is neither white nor blue"},
    {"DuasMolduras",
     [](Quadro& q, Mesa& m, Artes&) {
         for (int i : {2, 6}) {
             int tipo, indice, quantidade;
             const int n = m.colunas[i].getTamanho();
             destaca(m.colunas, m.celulas, q.b, 25 + 81 * i + 35, 116 + 20 * (n - 1) + 50, tipo, indice, quantidade);
         }
         lampadaSelecao(q.b, true);
     },
     "2 yellow frames show: column 3 (1 card) column 7 (1 card); the game draws one"},
};

class Recusa : public ::testing::TestWithParam<CasoRecusa> {};

TEST_P(Recusa, NomeiaOLugar) {
    Artes& artes = artesGeradas();
    ASSERT_EQ(artes.erro, "");
    Mesa m;
    montaComImagens(partida(7, 30), artes, m);
    Quadro q;
    desenha(q, m, Escolhe::NENHUMA);
    GetParam().estraga(q, m, artes);
    Posicao lida;
    Escolha escolha;
    std::string erro;
    EXPECT_FALSE(reconheceMesa(comoImagem(q.b, false), artes.imagens, lida, escolha, erro));
    EXPECT_NE(erro.find(GetParam().esperado), std::string::npos) << erro;
}

INSTANTIATE_TEST_SUITE_P(Reconhecimento, Recusa, ::testing::ValuesIn(RECUSAS),
                         [](const ::testing::TestParamInfo<CasoRecusa>& i) { return std::string(i.param.nome); });

// One pixel changed in column 1 of a dealt table (7 cards) names the card
// it spoils, columns and cards counted from 1: in a covered card's band,
// in the top card's band, or below it, down to its bottom edge.
struct CasoPixel {
    const char* nome;
    int carta;  // which card of the column, from 1
    int dy;     // the row within it
};
void PrintTo(const CasoPixel& c, std::ostream* os) { *os << c.nome; }

const CasoPixel PIXELS[] = {
    {"CartaDeCimaNoMeio", 7, 60},  {"CartaDeCimaNaFaixa", 7, 10},  {"CartaDeCimaLogoAbaixoDaFaixa", 7, 21},
    {"CartaDeCimaNaBorda", 7, 95}, {"CartaCobertaNaFaixa", 3, 10}, {"PrimeiraCarta", 1, 5},
};

class PixelMudado : public ::testing::TestWithParam<CasoPixel> {};

TEST_P(PixelMudado, NomeiaACartaEstragada) {
    Artes& artes = artesGeradas();
    ASSERT_EQ(artes.erro, "");
    Mesa m;
    montaComImagens(partida(7, 0), artes, m);
    ASSERT_EQ(m.colunas[0].getTamanho(), 7);
    Quadro q;
    desenha(q, m, Escolhe::NENHUMA);
    const int y = 116 + 20 * (GetParam().carta - 1);
    putpixel(q.b, 25 + 35, y + GetParam().dy, corEstranha());
    Posicao lida;
    Escolha escolha;
    std::string erro;
    EXPECT_FALSE(reconheceMesa(comoImagem(q.b, false), artes.imagens, lida, escolha, erro));
    EXPECT_EQ(erro, "column 1, card " + std::to_string(GetParam().carta) + " (at 25, " + std::to_string(y) +
                        ") shows no card of the game's images");
}

INSTANTIATE_TEST_SUITE_P(Reconhecimento, PixelMudado, ::testing::ValuesIn(PIXELS),
                         [](const ::testing::TestParamInfo<CasoPixel>& i) { return std::string(i.param.nome); });

// The reader's tolerance, pinned at its edge: every pixel of one slot moved,
// channel by channel, as far from the card's picture as a screen of that
// depth can show while still within 16 steps of 255 (read), or as little
// as it can show past them (refused, with the slot named).

// The channel value nearest the edge of the tolerance, on a channel of
// `bits` bits read back to 8: the farthest from `v` within 16 when `dentro`,
// else the nearest beyond 16.
int naBorda(int v, int bits, bool dentro) {
    const int niveis = (1 << bits) - 1;
    int melhor = -1;
    for (int k = 0; k <= niveis; ++k) {
        const int lido = (k * 255 + niveis / 2) / niveis, d = std::abs(lido - v);
        if (dentro ? d > 16 : d <= 16) continue;
        if (melhor < 0 || (dentro ? d > std::abs(melhor - v) : d < std::abs(melhor - v))) melhor = lido;
    }
    return melhor;
}

struct CasoTolerancia {
    const char* nome;
    bool de16Bits;
    bool dentro;
    bool cartaDeCima;  // the whole top card of column 5, else the band of column 3's second card
};
void PrintTo(const CasoTolerancia& c, std::ostream* os) { *os << c.nome; }

const CasoTolerancia TOLERANCIAS[] = {
    {"FaixaDentro", false, true, false},           {"FaixaFora", false, false, false},
    {"FaixaDentro16Bits", true, true, false},      {"FaixaFora16Bits", true, false, false},
    {"CartaDeCimaDentro", false, true, true},      {"CartaDeCimaFora", false, false, true},
    {"CartaDeCimaDentro16Bits", true, true, true}, {"CartaDeCimaFora16Bits", true, false, true},
};

class Tolerancia : public ::testing::TestWithParam<CasoTolerancia> {};

TEST_P(Tolerancia, NaBorda) {
    const CasoTolerancia& c = GetParam();
    Artes& artes = artesGeradas();
    ASSERT_EQ(artes.erro, "");
    Mesa m;
    montaComImagens(partida(7, 30), artes, m);
    Quadro q;
    desenha(q, m, Escolhe::NENHUMA);
    const int coluna = c.cartaDeCima ? 5 : 3;
    const int n = m.colunas[coluna].getTamanho();
    const int x0 = X_PRIMEIRO_SLOT + PASSO_SLOT * coluna;
    const int y0 = c.cartaDeCima ? Y_COLUNAS + FAIXA_CARTA * (n - 1) : Y_COLUNAS + FAIXA_CARTA;
    const int altura = c.cartaDeCima ? ALTURA_CARTA : FAIXA_CARTA;
    ASSERT_GE(n, 2);
    ImagemRgb tela = comoImagem(q.b, c.de16Bits);
    const int bits[3] = {c.de16Bits ? 5 : 8, c.de16Bits ? 6 : 8, c.de16Bits ? 5 : 8};
    for (int y = y0; y < y0 + altura; ++y)
        for (int x = x0; x < x0 + LARGURA_CARTA; ++x) {
            const int p = getpixel(q.b, x, y);
            const int r = naBorda(getr(p), bits[0], c.dentro), g = naBorda(getg(p), bits[1], c.dentro),
                      b = naBorda(getb(p), bits[2], c.dentro);
            tela.pixels[static_cast<std::size_t>(y) * tela.largura + x] = static_cast<std::uint32_t>(r << 16 | g << 8 |
                                                                                                     b);
        }
    Posicao lida;
    Escolha escolha;
    std::string erro;
    const bool leu = reconheceMesa(tela, artes.imagens, lida, escolha, erro);
    if (c.dentro) {
        ASSERT_TRUE(leu) << erro;
        EXPECT_EQ(escreveDistribuicao(lida), escreveDistribuicao(posicaoDaMesa(m)));
    } else {
        EXPECT_FALSE(leu);
        const std::string lugar = "column " + std::to_string(coluna) + ", card " +
                                  std::to_string(c.cartaDeCima ? n : 2) + " (at " + std::to_string(x0) + ", " +
                                  std::to_string(y0) + ") shows no card of the game's images";
        EXPECT_NE(erro.find(lugar), std::string::npos) << erro;
    }
}

INSTANTIATE_TEST_SUITE_P(Reconhecimento, Tolerancia, ::testing::ValuesIn(TOLERANCIAS),
                         [](const ::testing::TestParamInfo<CasoTolerancia>& i) { return std::string(i.param.nome); });
// The busy lamp tells a table being redrawn from one waiting for a click.
TEST(Reconhecimento, LampadaDeOcupado) {
    Quadro q;
    lampadaOcupado(q.b, true);
    EXPECT_FALSE(jogoPronto(comoImagem(q.b, false)));
    lampadaOcupado(q.b, false);
    EXPECT_TRUE(jogoPronto(comoImagem(q.b, false)));
    EXPECT_TRUE(jogoPronto(comoImagem(q.b, true)));
}

TEST(Reconhecimento, ImagemDoTamanhoErrado) {
    ImagemRgb pequena;
    pequena.largura = 500;
    pequena.altura = 500;
    pequena.pixels.assign(500 * 500, 0);
    Posicao p;
    Escolha escolha;
    std::string erro;
    EXPECT_FALSE(reconheceMesa(pequena, artesGeradas().imagens, p, escolha, erro));
    EXPECT_NE(erro.find("500 x 500, not 700 x 700"), std::string::npos) << erro;
}

// Cartas directories the tool cannot work with, named with the file at fault.
TEST(CarregaImagens, RecusaFaltaFaixasIguaisEImagensPequenas) {
    struct Caso {
        const char* nome;
        int largura, altura;
        const char* copia;  // a file copied over E1.bmp, or null
        const char* apaga;  // a file removed, or null
        const char* esperado;
    };
    const Caso casos[] = {
        {"Falta", 71, 96, nullptr, "O12.bmp", "cannot read the card image "},
        {"FaltaOVencedor", 71, 96, nullptr, "winner.bmp", "cannot read the banner image "},
        {"FaixasIguais", 71, 96, "E2.bmp", nullptr, "the card images E1.bmp and E2.bmp in "},
        {"MenorQueAFaixa", 71, 19, nullptr, nullptr, "is smaller than the band a covered card shows"},
        {"Aceita", 71, 96, nullptr, nullptr, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaTemporaria pasta("cartas");
        const std::string& dir = pasta.caminho();
        gravaCartas(dir, c.largura, c.altura);
        if (c.copia)
            std::filesystem::copy_file(dir + "/Cartas/" + c.copia, dir + "/Cartas/E1.bmp",
                                       std::filesystem::copy_options::overwrite_existing);
        if (c.apaga) std::filesystem::remove(dir + "/Cartas/" + c.apaga);
        ImagensDoJogo imagens;
        std::string erro;
        EXPECT_EQ(carregaImagensDoJogo(dir + "/Cartas", imagens, erro), *c.esperado == '\0') << erro;
        EXPECT_NE(erro.find(c.esperado), std::string::npos) << erro;
    }
}

// Pixels of 16-, 15- and 24-bit visuals, each channel scaled from its width.
TEST(RgbDoPixel, MascarasDeCadaProfundidade) {
    struct Caso {
        unsigned long pixel, r, g, b;
        std::uint32_t esperado;
    };
    const Caso casos[] = {
        {0xF800, 0xF800, 0x07E0, 0x001F, 0xFF0000},         {0x07E0, 0xF800, 0x07E0, 0x001F, 0x00FF00},
        {0x001F, 0xF800, 0x07E0, 0x001F, 0x0000FF},         {0xFFFF, 0xF800, 0x07E0, 0x001F, 0xFFFFFF},
        {0x8410, 0xF800, 0x07E0, 0x001F, 0x848284},         {0x7C00, 0x7C00, 0x03E0, 0x001F, 0xFF0000},
        {0x03E0, 0x7C00, 0x03E0, 0x001F, 0x00FF00},         {0x12B964, 0xFF0000, 0x00FF00, 0x0000FF, 0x12B964},
        {0x64B912, 0x0000FF, 0x00FF00, 0xFF0000, 0x12B964}, {0x1234, 0, 0, 0, 0},
    };
    for (const Caso& c : casos) EXPECT_EQ(rgbDoPixel(c.pixel, c.r, c.g, c.b), c.esperado) << std::hex << c.pixel;
}

// --imagem: the tool itself, run on PNG files of tables the game's drawing
// code drew, with the build's generated card images and a cache of its own.
struct PeloArquivo {
    PastaTemporaria pasta{"imagem"};
    std::string png(const std::string& nome) const { return pasta.caminho() + "/" + nome; }

    // The tool on a picture file; its status, output and messages.
    // `antes` goes before the command (a timeout for a file that could stall it).
    Saida dica(const std::string& arquivo, const std::string& opcoes = "", const std::string& antes = "") const {
        return executaComando("XDG_CACHE_HOME='" + pasta.caminho() + "/cache' " + antes +
                              "'" FERRAMENTA_RESOLVE "' --imagem '" + arquivo +
                              "' --cartas '" DIR_CARTAS_GERADAS "' --naipes letras --mostra " + opcoes + " 2>&1");
    }
};

// A table drawn by the game's code, written as a PNG file.
void gravaMesa(const Posicao& p, Escolhe escolha, const std::string& arquivo,
               VarianteDoPng variante = VarianteDoPng::RGB8) {
    Mesa m;
    montaComImagens(p, artesGeradas(), m);
    Quadro q;
    desenha(q, m, escolha);
    const ImagemRgb t = comoImagem(q.b, false);
    ASSERT_TRUE(gravaPng(arquivo, t.largura, t.altura, t.pixels, variante)) << arquivo;
}

// The hint without its last line (the search's figures, which vary).
std::string semNumeros(const std::string& saida) {
    const std::size_t fim = saida.rfind("nodes: ");
    return fim == std::string::npos ? saida : saida.substr(0, fim);
}

// Every variant screenshot tools save reads as the same table, and gives
// the same hint, chosen cards included.
TEST(PelaImagem, VariantesDoPngDaoAMesmaDica) {
    ASSERT_EQ(artesGeradas().erro, "");
    for (Escolhe escolha : {Escolhe::NENHUMA, Escolhe::CORRIDA}) {
        PeloArquivo f;
        const Posicao p = partida(11, 40);
        gravaMesa(p, escolha, f.png("rgb.png"));
        const Saida rgb = f.dica(f.png("rgb.png"));
        ASSERT_EQ(rgb.status, 0) << rgb.texto;
        EXPECT_EQ(rgb.texto.rfind(escreveDistribuicao(p) + "\n", 0), 0u) << rgb.texto;
        EXPECT_EQ(rgb.texto.find("chosen") != std::string::npos, escolha == Escolhe::CORRIDA) << rgb.texto;
        for (VarianteDoPng v : {VarianteDoPng::RGBA8, VarianteDoPng::RGB16, VarianteDoPng::ENTRELACADA}) {
            SCOPED_TRACE("variant " + std::to_string(static_cast<int>(v)));
            gravaMesa(p, escolha, f.png("variante.png"), v);
            const Saida outra = f.dica(f.png("variante.png"));
            EXPECT_EQ(outra.status, 0) << outra.texto;
            EXPECT_EQ(semNumeros(outra.texto), semNumeros(rgb.texto));
        }
    }
}

// The PNG file of a drawn table with its bytes changed by `muda`.
std::string pngMudado(const PeloArquivo& f, const std::string& nome, void (*muda)(std::string& bytes)) {
    gravaMesa(partida(7, 10), Escolhe::NENHUMA, f.png("bom.png"));
    std::ifstream e(f.png("bom.png"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(e)), std::istreambuf_iterator<char>());
    muda(bytes);
    std::ofstream(f.png(nome), std::ios::binary) << bytes;
    return f.png(nome);
}

// An IHDR chunk claiming w x h pixels, with its CRC right.
std::string cabecalhoPng(std::uint32_t w, std::uint32_t h) {
    std::string c = "IHDR";
    for (std::uint32_t v : {w, h})
        for (int k = 3; k >= 0; --k) c += static_cast<char>(v >> (8 * k));
    c += std::string("\x08\x02\x00\x00\x00", 5);
    const std::uint32_t crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(c.data()), static_cast<uInt>(c.size())));
    std::string s = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\x00\x00\x00\x0d", 4) + c;
    for (int k = 3; k >= 0; --k) s += static_cast<char>(crc >> (8 * k));
    return s;
}

// A chunk of type `tipo` holding `dados`, with its length and CRC.
std::string pedacoPng(const std::string& tipo, const std::string& dados) {
    std::string s;
    for (int k = 3; k >= 0; --k) s += static_cast<char>(dados.size() >> (8 * k));
    const std::string corpo = tipo + dados;
    const std::uint32_t crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(corpo.data()), static_cast<uInt>(corpo.size())));
    s += corpo;
    for (int k = 3; k >= 0; --k) s += static_cast<char>(crc >> (8 * k));
    return s;
}

// A 700 x 700 RGB picture whose image data holds `linhas` rows of black
// (each its filter byte and 2100 bytes), followed, when `lixo`, by bytes
// that are no compressed data: a reader that inflated past the rows it
// needs would stumble on them and say so.
std::string pngDeLinhas(int linhas, bool lixo) {
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, 9), Z_OK);
    const std::string linha(1 + 700 * 3, '\0');
    std::string comprimido;
    std::vector<unsigned char> saida(1 << 16);
    for (int i = 0; i < linhas; ++i) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(linha.data()));
        z.avail_in = static_cast<uInt>(linha.size());
        const int fim = i + 1 < linhas ? Z_NO_FLUSH : lixo ? Z_SYNC_FLUSH : Z_FINISH;
        do {
            z.next_out = saida.data();
            z.avail_out = static_cast<uInt>(saida.size());
            deflate(&z, fim);
            comprimido.append(reinterpret_cast<char*>(saida.data()), saida.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    if (lixo) comprimido += std::string(4096, '\xff');
    return cabecalhoPng(700, 700) + pedacoPng("IDAT", comprimido) + pedacoPng("IEND", "");
}

// Files that are no picture of the window: a clear message naming the file
// and what is wrong, status 3, nothing on standard output, and no crash
// (the sanitizer build runs these too).
TEST(PelaImagem, ArquivosHostis) {
    PeloArquivo f;
    struct Caso {
        const char* nome;
        std::string arquivo;
        std::string mensagem;
    };
    std::ofstream(f.png("texto.png")) << "0:  6 E  8 E\n";
    std::ofstream(f.png("enorme.png"), std::ios::binary) << cabecalhoPng(60000, 60000);
    {
        std::ofstream grande(f.png("grande.png"), std::ios::binary);
        grande << std::string("\x89PNG\r\n\x1a\n", 8) << std::string(9u << 20, '\0');
    }
    const Posicao p = partida(7, 10);
    std::vector<std::uint32_t> pequena(700 * 699, 0x006400);
    ASSERT_TRUE(gravaPng(f.png("pequena.png"), 700, 699, pequena));
    // Image data that does not fill the declared rows exactly, one row
    // short or one too many, or that inflates far past them (a zlib bomb:
    // here the read must end right after the rows, before the garbage).
    std::ofstream(f.png("curta.png"), std::ios::binary) << pngDeLinhas(699, false);
    std::ofstream(f.png("longa.png"), std::ios::binary) << pngDeLinhas(701, false);
    std::ofstream(f.png("bomba.png"), std::ios::binary) << pngDeLinhas(800, true);
    std::ofstream(f.png("certa.png"), std::ios::binary) << pngDeLinhas(700, false);
    const std::string fifo = f.png("fifo.png");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A table that cannot be recognised: one pixel of its top card spoilt.
    {
        Mesa m;
        montaComImagens(partida(7, 0), artesGeradas(), m);
        Quadro q;
        desenha(q, m, Escolhe::NENHUMA);
        putpixel(q.b, 25 + 35, 116 + 20 * 6 + 60, corEstranha());
        const ImagemRgb t = comoImagem(q.b, false);
        ASSERT_TRUE(gravaPng(f.png("estragada.png"), t.largura, t.altura, t.pixels));
    }
    gravaMesa(p, Escolhe::NENHUMA, f.png("cinza.png"), VarianteDoPng::CINZA);
    gravaMesa(p, Escolhe::NENHUMA, f.png("paleta.png"), VarianteDoPng::PALETA);
    const Caso casos[] = {
        {"NaoEPng", f.png("texto.png"), "texto.png is not a PNG file"},
        {"Ausente", f.png("nada.png"), "cannot read " + f.png("nada.png") + ": No such file or directory"},
        {"Pasta", f.pasta.caminho(), f.pasta.caminho() + " is a directory, not a picture file"},
        {"Fifo", fifo, "fifo.png is a FIFO, not a picture file"},
        {"UmaLinhaAMenos", f.png("curta.png"),
         "curta.png: damaged PNG: its image data does not fill exactly the rows it declares"},
        {"UmaLinhaAMais", f.png("longa.png"),
         "longa.png: damaged PNG: its image data does not fill exactly the rows it declares"},
        {"BombaParaLogoAposAsLinhas", f.png("bomba.png"),
         "bomba.png: damaged PNG: its image data does not fill exactly the rows it declares"},
        {"LinhasCertasMasSemJogo", f.png("certa.png"), "certa.png: the picture shows no game waiting for a click"},
        {"MesaQueNaoSeReconhece", f.png("estragada.png"),
         "paciencia-resolve: " + f.png("estragada.png") +
             ": column 1, card 7 (at 25, 236) shows no card of the game's images"},
        {"Cortado", pngMudado(f, "cortado.png", [](std::string& b) { b.resize(b.size() / 2); }),
         "cortado.png: damaged PNG"},
        {"DadosEstragados",
         pngMudado(f, "estragado.png",
                   [](std::string& b) {
                       for (std::size_t i = 200; i < b.size() - 20; i += 97) b[i] = static_cast<char>(b[i] ^ 0x5a);
                   }),
         "estragado.png: damaged PNG"},
        {"DimensoesEnormes", f.png("enorme.png"), "the picture is 60000 x 60000; the game's window is 700 x 700"},
        {"ArquivoGrande", f.png("grande.png"), "grande.png is larger than 8 MB"},
        {"TamanhoErrado", f.png("pequena.png"), "the picture is 700 x 699; the game's window is 700 x 700"},
        {"Cinza", f.png("cinza.png"), "cinza.png: the picture shows no game waiting for a click"},
        {"PaletaSemAsCores", f.png("paleta.png"), "paleta.png: "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Saida s = f.dica(c.arquivo, "", "timeout 60 ");
        EXPECT_EQ(s.status, 3) << s.texto;
        EXPECT_EQ(s.texto.rfind("paciencia-resolve: ", 0), 0u) << s.texto;
        EXPECT_NE(s.texto.find(c.mensagem), std::string::npos) << s.texto;
        EXPECT_EQ(s.texto.find("can still be won"), std::string::npos) << s.texto;
    }
}

// The table the search once answered with 71 moves and, one move on, with
// 114 whose first move undid the first: hint after hint from pictures, the
// tool called afresh each time, the way only gets shorter and no table
// comes twice, to the win.
TEST(PelaImagem, DicaAposDicaSemVoltarAUmaMesa) {
    const char* const texto = MESA_QUE_VOLTAVA;
    Posicao p;
    std::string erro;
    ASSERT_TRUE(leDistribuicao(texto, p, erro)) << erro;
    PeloArquivo f;
    std::set<std::string> vistas{escreveDistribuicao(p)};
    std::size_t antes = 1000;
    std::string restantesACadaDica;
    for (int vez = 1;; ++vez) {
        ASSERT_LT(vez, 200) << "no end in sight";
        SCOPED_TRACE("hint " + std::to_string(vez));
        gravaMesa(p, Escolhe::NENHUMA, f.png("mesa.png"));
        const Saida s = f.dica(f.png("mesa.png"));
        ASSERT_EQ(s.status, 0) << s.texto;
        const std::size_t em = s.texto.find("can still be won: ");
        ASSERT_NE(em, std::string::npos) << s.texto;
        const std::size_t restantes = std::stoul(s.texto.substr(em + 18));
        EXPECT_LT(restantes, antes) << s.texto;
        antes = restantes;
        restantesACadaDica += " " + std::to_string(restantes);
        std::istringstream linha(s.texto.substr(s.texto.find('\n', em) + 1));
        int numero;
        Lance l;
        ASSERT_TRUE(linha >> numero >> l.tipoOrigem >> l.indiceOrigem >> l.quantidade >> l.tipoDestino >>
                    l.indiceDestino)
            << s.texto;
        std::string palavras;
        std::getline(linha, palavras);
        EXPECT_EQ(palavras, "  " + lanceParaOJogador(p, l, Naipes::LETRAS));
        ASSERT_TRUE(aplicaLance(p, l)) << s.texto;
        if (restantes == 1) break;
        ASSERT_TRUE(vistas.insert(escreveDistribuicao(p)).second) << "back at a table played before:\n" << s.texto;
    }
    std::cout << vistas.size() << " hints to the win; moves left at each:" << restantesACadaDica << "\n";
}

}  // namespace
