// Broken and odd image files, one file at a time, for each of the 55 files
// the game reads: a file that cannot be used is named exactly, nothing is
// dealt, and an image smaller than its drawn area shows only its own pixels.

#include <allegro.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Figuras.h"
#include "InterfaceGrafica.h"
#include "Mesa.h"

namespace {

namespace fs = std::filesystem;

const char* const VENCEDOR = "winner.bmp";

// What is wrong with the file.
enum class Estrago { ausente, vazio, truncado, naoEhBmp, pequeno };

const char* nomeDoEstrago(Estrago e) {
    switch (e) {
        case Estrago::ausente: return "Ausente";
        case Estrago::vazio: return "Vazio";
        case Estrago::truncado: return "Truncado";
        case Estrago::naoEhBmp: return "NaoEhBmp";
        case Estrago::pequeno: return "Pequeno";
    }
    return "";
}

struct CasoImagem {
    std::string arquivo;  // a name inside Cartas
    Estrago estrago;
    std::string nome;
};

void PrintTo(const CasoImagem& c, std::ostream* os) { *os << c.nome; }

// The 55 file names times the given kinds of damage.
std::vector<CasoImagem> casos(std::initializer_list<Estrago> estragos) {
    std::vector<std::string> arquivos;
    Carta baralho[NUM_CARTAS];
    criaBaralho(baralho);
    for (const Carta& c : baralho) arquivos.push_back(arquivoDaCarta(c));
    arquivos.push_back(VENCEDOR);
    std::vector<CasoImagem> v;
    for (const std::string& a : arquivos)
        for (Estrago e : estragos)
            v.push_back({a, e, a.substr(0, a.find('.')) + "_" + nomeDoEstrago(e)});
    return v;
}

// The banner, loaded as the game loop loads it.
BITMAP* carregaVencedor() { return carregaImagem(VENCEDOR); }

// The card a file name belongs to.
Carta cartaDoArquivo(const std::string& arquivo) {
    Carta baralho[NUM_CARTAS];
    criaBaralho(baralho);
    for (const Carta& c : baralho)
        if (arquivoDaCarta(c) == arquivo) return c;
    return Carta();
}

// Releases the images of a deal and empties the columns.
void recolhe(PilhaInter* colunas) {
    Carta c;
    for (int i = 0; i < NUM_COLUNAS; ++i)
        while (colunas[i].desempilha(c)) destroy_bitmap(c.getImagem());
}

const int LARGURA_PEQUENA_CARTA = 30, ALTURA_PEQUENA_CARTA = 40;
const int LARGURA_PEQUENO_VENCEDOR = 100, ALTURA_PEQUENO_VENCEDOR = 50;

class ImagensRuins : public testing::TestWithParam<CasoImagem> {
protected:
    void SetUp() override {
        iniciaAllegroSemJanela();
        gravaCartas(dir.caminho());
        estraga(GetParam());
    }

    // Spoils the one file of the case, leaving the other 54 good.
    void estraga(const CasoImagem& c) {
        std::string caminho = "Cartas/" + c.arquivo;
        std::vector<char> bom;
        {
            std::ifstream entrada(caminho, std::ios::binary);
            bom.assign(std::istreambuf_iterator<char>(entrada), {});
        }
        ASSERT_GT(bom.size(), 100u);
        switch (c.estrago) {
            case Estrago::ausente: fs::remove(caminho); break;
            case Estrago::vazio: std::ofstream(caminho, std::ios::trunc); break;
            case Estrago::truncado:
                std::ofstream(caminho, std::ios::binary | std::ios::trunc).write(bom.data(), bom.size() / 2);
                break;
            case Estrago::naoEhBmp:
                std::ofstream(caminho, std::ios::trunc) << "this is a text file, not a picture\n";
                break;
            case Estrago::pequeno: {
                bool vencedor = c.arquivo == VENCEDOR;
                BITMAP* b = create_bitmap(vencedor ? LARGURA_PEQUENO_VENCEDOR : LARGURA_PEQUENA_CARTA,
                                          vencedor ? ALTURA_PEQUENO_VENCEDOR : ALTURA_PEQUENA_CARTA);
                clear_to_color(b, corDoPequeno());
                ASSERT_EQ(save_bmp(caminho.c_str(), b, nullptr), 0);
                destroy_bitmap(b);
                break;
            }
        }
    }

    int corDoPequeno() const {
        if (GetParam().arquivo == VENCEDOR) return makecol(240, 30, 160);
        Carta c = cartaDoArquivo(GetParam().arquivo);
        return corDaCarta(c.getNumero(), c.getNaipe());
    }

    // Every pixel of the w x h area at (x, y): `cor` in its top-left
    // largura x altura corner, `fundo` in the rest. Empty when it holds.
    static std::string confereArea(BITMAP* b, int x, int y, int w, int h, int largura, int altura, int cor,
                                   int fundo) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                int esperada = i < largura && j < altura ? cor : fundo;
                int achada = getpixel(b, x + i, y + j);
                if (achada != esperada)
                    return "pixel (" + std::to_string(x + i) + ", " + std::to_string(y + j) + ") is " +
                           std::to_string(achada) + ", expected " + std::to_string(esperada);
            }
        return "";
    }

    DiretorioTemporario dir;
    PilhaInter colunas[NUM_COLUNAS];
};

class ArquivoRuim : public ImagensRuins {};
class ImagemPequena : public ImagensRuins {};

// How the reason given for each kind of damage starts.
std::string motivoDoEstrago(Estrago e) {
    switch (e) {
        case Estrago::ausente: return "cannot open";
        case Estrago::vazio: return "not a BMP file";
        case Estrago::truncado: return "truncated";
        case Estrago::naoEhBmp: return "not a BMP file";
        case Estrago::pequeno: break;
    }
    return "";
}

// A card file that cannot be used stops the deal with its own path and the
// reason; a banner that cannot be used does not load, while the 54 cards
// still do.
TEST_P(ArquivoRuim, ENomeadoENadaEDistribuido) {
    const CasoImagem& c = GetParam();
    std::string falha = "none", motivo = "none";
    bool deu = iniciaCartas(colunas, &falha, &motivo);
    if (c.arquivo == VENCEDOR) {
        ASSERT_TRUE(deu) << "failed on " << falha;
        recolhe(colunas);
        BITMAP* banner = carregaImagem(VENCEDOR, &motivo);
        EXPECT_EQ(banner, nullptr) << caminhoImagem(VENCEDOR) << " loaded as a " << banner->w << "x" << banner->h
                                   << " image";
        EXPECT_EQ(motivo.rfind(motivoDoEstrago(c.estrago), 0), 0u) << motivo;
        if (banner) destroy_bitmap(banner);
        return;
    }
    EXPECT_FALSE(deu) << caminhoImagem(c.arquivo) << " was taken for a good image";
    EXPECT_EQ(falha, caminhoImagem(c.arquivo));
    EXPECT_EQ(motivo.rfind(motivoDoEstrago(c.estrago), 0), 0u) << motivo;
    int dadas = 0;
    for (PilhaInter& coluna : colunas) dadas += coluna.getTamanho();
    EXPECT_EQ(dadas, 0) << "cards were dealt";
    recolhe(colunas);
}

INSTANTIATE_TEST_SUITE_P(Arquivos, ArquivoRuim,
                         testing::ValuesIn(casos({Estrago::ausente, Estrago::vazio, Estrago::truncado,
                                                  Estrago::naoEhBmp})),
                         [](const testing::TestParamInfo<CasoImagem>& i) { return i.param.nome; });

// A small image loads; drawn, it covers only its own pixels and the rest of
// the card's 71 x 96 area (or the banner's 448 x 230) keeps what was there.
TEST_P(ImagemPequena, MostraSoOsProprios) {
    const CasoImagem& c = GetParam();
    const int fundo = makecol(7, 7, 7);
    BITMAP* buffer = create_bitmap(700, 700);
    BITMAP* tela = create_bitmap(700, 700);
    clear_to_color(buffer, fundo);
    std::string falha;
    ASSERT_TRUE(iniciaCartas(colunas, &falha)) << "failed on " << falha;
    Mesa mesa;
    if (c.arquivo == VENCEDOR) {
        BITMAP* banner = carregaVencedor();
        ASSERT_NE(banner, nullptr);
        redesenha(buffer, tela, mesa.colunas, mesa.celulas, mesa.fundacoes, banner, true);
        EXPECT_EQ(confereArea(buffer, 126, 235, 448, 230, LARGURA_PEQUENO_VENCEDOR, ALTURA_PEQUENO_VENCEDOR,
                              corDoPequeno(), fundo),
                  "");
        EXPECT_EQ(confereArea(tela, 126, 235, 448, 230, LARGURA_PEQUENO_VENCEDOR, ALTURA_PEQUENO_VENCEDOR,
                              corDoPequeno(), fundo),
                  "");
        destroy_bitmap(banner);
    } else {
        // The small card alone in a column and in a cell.
        Carta pequena;
        Carta carta;
        Valor procurada = valor(cartaDoArquivo(c.arquivo));
        for (PilhaInter& coluna : colunas) {
            PilhaInter resto;
            while (coluna.desempilha(carta)) {
                if (valor(carta) == procurada) pequena = carta;
                resto.empilhaSempre(carta);
            }
            while (resto.desempilha(carta)) coluna.empilhaSempre(carta);
        }
        ASSERT_EQ(valor(pequena), procurada);
        ASSERT_EQ(pequena.getImagem()->w, LARGURA_PEQUENA_CARTA);
        mesa.colunas[2].empilhaSempre(pequena);
        mesa.celulas[1].empilha(pequena);
        visual(buffer, mesa.colunas, mesa.celulas, mesa.fundacoes);
        EXPECT_EQ(confereArea(buffer, 25 + 81 * 2, 116, 71, 96, LARGURA_PEQUENA_CARTA, ALTURA_PEQUENA_CARTA,
                              corDoPequeno(), fundo),
                  "")
            << "in column 2";
        EXPECT_EQ(confereArea(buffer, 25 + 81, 10, 71, 96, LARGURA_PEQUENA_CARTA, ALTURA_PEQUENA_CARTA,
                              corDoPequeno(), fundo),
                  "")
            << "in cell 1";
    }
    recolhe(colunas);
    destroy_bitmap(buffer);
    destroy_bitmap(tela);
}

INSTANTIATE_TEST_SUITE_P(Arquivos, ImagemPequena, testing::ValuesIn(casos({Estrago::pequeno})),
                         [](const testing::TestParamInfo<CasoImagem>& i) { return i.param.nome; });

}  // namespace
