// The 55 generated images as the game loads them: names, sizes, the shape of
// a card face, the covered band that tells cards apart, and the game's own
// loading of a damaged copy of the directory.

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "Aplicacao.h"
#include "Figuras.h"
#include "InterfaceGrafica.h"

namespace fs = std::filesystem;

namespace {

// One card of the deck and the file that shows it.
struct CartaGerada {
    int numero;
    int naipe;
    std::string arquivo;
};

std::vector<CartaGerada> cartasDoBaralho() {
    Carta baralho[NUM_CARTAS];
    criaBaralho(baralho);
    std::vector<CartaGerada> cartas;
    for (const Carta& c : baralho) cartas.push_back({c.getNumero(), c.getNaipe(), arquivoDaCarta(c)});
    return cartas;
}

std::string nomeDoCaso(const std::string& arquivo) { return arquivo.substr(0, arquivo.find('.')); }

std::string caminhoGerado(const std::string& arquivo) { return std::string(CARTAS_GERADAS) + "/" + arquivo; }

// Loads a generated image the way the game does, after the depth is set.
BITMAP* carrega(const std::string& arquivo) {
    iniciaAllegroSemJanela();
    return load_bmp(caminhoGerado(arquivo).c_str(), nullptr);
}

int corDaMesa() { return makecol(0, 185, 100); }

// The 71 x 20 band a covered card shows, as pixel values.
std::vector<int> faixaVisivel(BITMAP* imagem) {
    std::vector<int> faixa;
    for (int y = 0; y < FAIXA_CARTA; ++y)
        for (int x = 0; x < LARGURA_CARTA; ++x) faixa.push_back(getpixel(imagem, x, y));
    return faixa;
}

void PrintTo(const CartaGerada& c, std::ostream* os) { *os << c.arquivo; }

}  // namespace

class CartaDoBaralho : public testing::TestWithParam<CartaGerada> {};

// Each face exists, loads at the game's 32 bits per pixel and has exactly
// the drawn card area.
TEST_P(CartaDoBaralho, CarregaComOTamanhoDaCarta) {
    ASSERT_TRUE(fs::exists(caminhoGerado(GetParam().arquivo)));
    BITMAP* imagem = carrega(GetParam().arquivo);
    ASSERT_NE(imagem, nullptr);
    EXPECT_EQ(imagem->w, LARGURA_CARTA);
    EXPECT_EQ(imagem->h, ALTURA_CARTA);
    EXPECT_EQ(bitmap_color_depth(imagem), 32);
    destroy_bitmap(imagem);
}

// Rounded corners show the table through them; the border is dark, the
// margin white and the middle holds a picture, not table green.
TEST_P(CartaDoBaralho, TemAFormaDeUmaCarta) {
    BITMAP* imagem = carrega(GetParam().arquivo);
    ASSERT_NE(imagem, nullptr);
    const int w = LARGURA_CARTA - 1, h = ALTURA_CARTA - 1;
    for (auto [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}})
        EXPECT_EQ(getpixel(imagem, x, y), corDaMesa()) << "corner " << x << "," << y;
    for (auto [x, y] : {std::pair{0, 48}, {w, 48}, {35, 0}, {35, h}})
        EXPECT_LT(getr(getpixel(imagem, x, y)), 128) << "border " << x << "," << y;
    for (auto [x, y] : {std::pair{4, 40}, {4, 56}, {w - 4, 40}, {w - 4, 56}}) {
        int cor = getpixel(imagem, x, y);
        EXPECT_GE(getr(cor) + getg(cor) + getb(cor), 3 * 240) << "margin " << x << "," << y;
    }
    EXPECT_NE(getpixel(imagem, LARGURA_CARTA / 2, ALTURA_CARTA / 2), corDaMesa());
    destroy_bitmap(imagem);
}

namespace {

// The ink of a card's corner index: inside the border's rounding, left of
// the pips and pictures, within the covered band. Each pixel is read as ink
// laid over the white card: how much ink (1 for a full pixel of a dark ink),
// and how red it is (its red above its least channel, over that channel's
// distance from white: 0.8 for the red suits' ink at any coverage, 0 for
// the black suits' grey).
struct TintaDoIndice {
    double tinta = 0;
    double menosVermelha = 1, maisVermelha = 0;
};

TintaDoIndice tintaDoIndice(BITMAP* imagem) {
    TintaDoIndice t;
    for (int y = 3; y < FAIXA_CARTA; ++y)
        for (int x = 3; x < 15; ++x) {
            int cor = getpixel(imagem, x, y);
            int r = getr(cor), menor = std::min({r, getg(cor), getb(cor)});
            if (255 - menor < 24) continue;  // white, or a trace of anti-aliasing
            t.tinta += (255 - menor) / 245.0;
            double vermelhidao = double(r - menor) / (255 - menor);
            t.menosVermelha = std::min(t.menosVermelha, vermelhidao);
            t.maisVermelha = std::max(t.maisVermelha, vermelhidao);
        }
    return t;
}

// The median ink of the deck's indices.
double tintaMediana() {
    static const double mediana = [] {
        std::vector<double> tintas;
        for (const CartaGerada& c : cartasDoBaralho()) {
            BITMAP* imagem = carrega(c.arquivo);
            if (!imagem) continue;
            tintas.push_back(tintaDoIndice(imagem).tinta);
            destroy_bitmap(imagem);
        }
        std::sort(tintas.begin(), tintas.end());
        return tintas.empty() ? 0.0 : tintas[tintas.size() / 2];
    }();
    return mediana;
}

}  // namespace

// The corner index carries the colour of the card's group, every pixel of
// it: red ink for hearts, diamonds and the red joker, and no red at all for
// the black cards. And it is there: no index has less than a third of the
// ink of the deck's median one. The bound is on the deck's own ink, so a
// face of the fonts drawn a pixel thinner, which thins every index alike,
// does not move it; a missing or half-drawn index does.
TEST_P(CartaDoBaralho, IndiceNaCorDoGrupo) {
    BITMAP* imagem = carrega(GetParam().arquivo);
    ASSERT_NE(imagem, nullptr);
    TintaDoIndice t = tintaDoIndice(imagem);
    destroy_bitmap(imagem);
    if (grupoPreto(GetParam().naipe)) EXPECT_LT(t.maisVermelha, 0.1) << "red in a black card's index";
    else EXPECT_GT(t.menosVermelha, 0.5) << "grey or black in a red card's index";
    EXPECT_GT(t.tinta, tintaMediana() / 3) << "the deck's median index has " << tintaMediana();
}

INSTANTIATE_TEST_SUITE_P(Baralho, CartaDoBaralho, testing::ValuesIn(cartasDoBaralho()),
                         [](const testing::TestParamInfo<CartaGerada>& i) { return nomeDoCaso(i.param.arquivo); });

// The banner exists at its drawn size and fits the table: its corners are
// table green, its middle is not.
TEST(Vencedor, CarregaComOTamanhoDoBanner) {
    ASSERT_TRUE(fs::exists(caminhoGerado("winner.bmp")));
    BITMAP* imagem = carrega("winner.bmp");
    ASSERT_NE(imagem, nullptr);
    EXPECT_EQ(imagem->w, LARGURA_VENCEDOR);
    EXPECT_EQ(imagem->h, ALTURA_VENCEDOR);
    EXPECT_EQ(bitmap_color_depth(imagem), 32);
    EXPECT_EQ(getpixel(imagem, 0, 0), corDaMesa());
    EXPECT_EQ(getpixel(imagem, LARGURA_VENCEDOR - 1, ALTURA_VENCEDOR - 1), corDaMesa());
    EXPECT_NE(getpixel(imagem, LARGURA_VENCEDOR / 2, ALTURA_VENCEDOR / 2), corDaMesa());
    destroy_bitmap(imagem);
}

// Every card can be told from its covered band alone: any two bands differ,
// and in enough pixels that the difference is a drawn one, not a stray
// pixel of anti-aliasing.
TEST(FaixaVisivel, DistingueTodasAsCartas) {
    const int minimoDePixelsDiferentes = 20;
    std::vector<CartaGerada> cartas = cartasDoBaralho();
    std::vector<std::vector<int>> faixas;
    for (const CartaGerada& c : cartas) {
        BITMAP* imagem = carrega(c.arquivo);
        ASSERT_NE(imagem, nullptr) << c.arquivo;
        faixas.push_back(faixaVisivel(imagem));
        destroy_bitmap(imagem);
    }
    for (std::size_t i = 0; i < faixas.size(); ++i)
        for (std::size_t j = i + 1; j < faixas.size(); ++j) {
            int diferentes = 0;
            for (std::size_t k = 0; k < faixas[i].size(); ++k) diferentes += faixas[i][k] != faixas[j][k];
            EXPECT_GE(diferentes, minimoDePixelsDiferentes)
                << cartas[i].arquivo << " and " << cartas[j].arquivo << " differ in " << diferentes
                << " pixels of their covered band";
        }
}

// ---- The game's loader on a copy of the generated directory ----

namespace {

// How a file of the copy is spoilt.
enum class Dano { Removido, Vazio, Truncado, Estranho };

struct CasoDeDano {
    const char* nome;
    const char* arquivo;
    Dano dano;
};

void estraga(const std::string& caminho, Dano dano) {
    switch (dano) {
        case Dano::Removido:
            fs::remove(caminho);
            break;
        case Dano::Vazio:
            std::ofstream(caminho, std::ios::trunc);
            break;
        case Dano::Truncado:
            fs::resize_file(caminho, 20);
            break;
        case Dano::Estranho:
            std::ofstream(caminho, std::ios::trunc) << "GIF89a not a bitmap";
            break;
    }
}

void PrintTo(const CasoDeDano& c, std::ostream* os) { *os << c.nome; }

}  // namespace

class CopiaDasCartas : public testing::Test {
protected:
    void SetUp() override {
        iniciaAllegroSemJanela();
        fs::copy(CARTAS_GERADAS, dir.caminho() + "/Cartas", fs::copy_options::recursive);
    }
    DiretorioTemporario dir;
    PilhaInter colunas[NUM_COLUNAS];
};

// The generated directory is all the game needs: the 54 cards are dealt,
// each with a 71 x 96 image of its own.
TEST_F(CopiaDasCartas, DaAsCartasComAsImagensGeradas) {
    std::string falhou;
    ASSERT_TRUE(iniciaCartas(colunas, &falhou)) << falhou;
    int total = 0;
    std::vector<BITMAP*> imagens;
    for (PilhaInter& coluna : colunas) {
        Carta c;
        while (coluna.desempilha(c)) {
            ASSERT_NE(c.getImagem(), nullptr);
            EXPECT_EQ(c.getImagem()->w, LARGURA_CARTA);
            EXPECT_EQ(c.getImagem()->h, ALTURA_CARTA);
            imagens.push_back(c.getImagem());
            ++total;
        }
    }
    EXPECT_EQ(total, NUM_CARTAS);
    for (BITMAP* b : imagens) destroy_bitmap(b);
}

class ArquivoEstragado : public CopiaDasCartas, public testing::WithParamInterface<CasoDeDano> {};

// One spoilt file stops the deal, and the loader names exactly that file.
TEST_P(ArquivoEstragado, ENomeadoPeloCarregador) {
    estraga(dir.caminho() + "/Cartas/" + GetParam().arquivo, GetParam().dano);
    std::string falhou;
    EXPECT_FALSE(iniciaCartas(colunas, &falhou));
    EXPECT_EQ(falhou, caminhoImagem(GetParam().arquivo));
    for (PilhaInter& coluna : colunas) EXPECT_TRUE(coluna.vazio());
}

INSTANTIATE_TEST_SUITE_P(Cartas, ArquivoEstragado,
                         testing::Values(CasoDeDano{"PrimeiraCartaRemovida", "E1.bmp", Dano::Removido},
                                         CasoDeDano{"CartaDoMeioRemovida", "P7.bmp", Dano::Removido},
                                         CasoDeDano{"CuringaVermelhoRemovido", "J14.bmp", Dano::Removido},
                                         CasoDeDano{"CuringaPretoTruncado", "J15.bmp", Dano::Truncado},
                                         CasoDeDano{"ReiVazio", "O13.bmp", Dano::Vazio},
                                         CasoDeDano{"DamaQueNaoEBmp", "C12.bmp", Dano::Estranho}),
                         [](const testing::TestParamInfo<CasoDeDano>& i) { return std::string(i.param.nome); });
