// Broken and odd image files, one file at a time, for each of the 55 files
// the game reads: a file that cannot be used (missing, empty, truncated, not
// a BMP, smaller than the area drawn from it) is named exactly with its
// reason and nothing is dealt, and a larger image shows only its drawn area.

#include <allegro.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Figuras.h"
#include "InterfaceGrafica.h"
#include "MesaEmTexto.h"

namespace {

namespace fs = std::filesystem;

const char* const VENCEDOR = "winner.bmp";

// What is wrong with the file.
enum class Estrago { ausente, vazio, truncado, naoEhBmp, pequeno, estreito, baixo, grande };

const char* nomeDoEstrago(Estrago e) {
    switch (e) {
        case Estrago::ausente:
            return "Ausente";
        case Estrago::vazio:
            return "Vazio";
        case Estrago::truncado:
            return "Truncado";
        case Estrago::naoEhBmp:
            return "NaoEhBmp";
        case Estrago::pequeno:
            return "Pequeno";
        case Estrago::estreito:
            return "Estreito";
        case Estrago::baixo:
            return "Baixo";
        case Estrago::grande:
            return "Grande";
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
        for (Estrago e : estragos) v.push_back({a, e, a.substr(0, a.find('.')) + "_" + nomeDoEstrago(e)});
    return v;
}

// The banner, loaded as the game loop loads it.
BITMAP* carregaVencedor() { return carregaImagemDaMesa(VENCEDOR); }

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

struct Tamanho {
    int largura;
    int altura;
};

// The size of the image a damage writes in place of `arquivo`: far too
// small, one column short, one row short, or larger than its drawn area.
Tamanho tamanhoDoEstrago(Estrago e, const std::string& arquivo) {
    bool vencedor = arquivo == VENCEDOR;
    int largura = vencedor ? 448 : 71, altura = vencedor ? 230 : 96;
    switch (e) {
        case Estrago::pequeno:
            return vencedor ? Tamanho{100, 50} : Tamanho{30, 40};
        case Estrago::estreito:
            return {largura - 1, altura};
        case Estrago::baixo:
            return {largura, altura - 1};
        case Estrago::grande:
            return {largura + 9, altura + 14};
        default:
            return {0, 0};
    }
}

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
            case Estrago::ausente:
                fs::remove(caminho);
                break;
            case Estrago::vazio:
                std::ofstream(caminho, std::ios::trunc);
                break;
            case Estrago::truncado:
                std::ofstream(caminho, std::ios::binary | std::ios::trunc).write(bom.data(), bom.size() / 2);
                break;
            case Estrago::naoEhBmp:
                std::ofstream(caminho, std::ios::trunc) << "this is a text file, not a picture\n";
                break;
            case Estrago::pequeno:
            case Estrago::estreito:
            case Estrago::baixo:
            case Estrago::grande: {
                Tamanho t = tamanhoDoEstrago(c.estrago, c.arquivo);
                BITMAP* b = create_bitmap(t.largura, t.altura);
                // The image's own colour, and another beyond the drawn area.
                clear_to_color(b, corDoSobrante());
                rectfill(b, 0, 0, c.arquivo == VENCEDOR ? 447 : 70, c.arquivo == VENCEDOR ? 229 : 95, corDaImagem());
                ASSERT_EQ(save_bmp(caminho.c_str(), b, nullptr), 0);
                destroy_bitmap(b);
                break;
            }
        }
    }

    int corDoSobrante() const { return makecol(250, 250, 5); }
    int corDaImagem() const {
        if (GetParam().arquivo == VENCEDOR) return makecol(240, 30, 160);
        Carta c = cartaDoArquivo(GetParam().arquivo);
        return corDaCarta(c.getNumero(), c.getNaipe());
    }

    // Every pixel of the w x h area at (x, y): `cor` in its top-left
    // largura x altura corner, `fundo` in the rest. Empty when it holds.
    static std::string confereArea(BITMAP* b, int x, int y, int w, int h, int largura, int altura, int cor, int fundo) {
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
class ImagemGrande : public ImagensRuins {};

// How the reason given for each kind of damage to `arquivo` starts.
std::string motivoDoEstrago(Estrago e, const std::string& arquivo) {
    switch (e) {
        case Estrago::ausente:
            return "cannot open";
        case Estrago::vazio:
            return "not a BMP file";
        case Estrago::truncado:
            return "truncated";
        case Estrago::naoEhBmp:
            return "not a BMP file";
        case Estrago::pequeno:
        case Estrago::estreito:
        case Estrago::baixo: {
            Tamanho t = tamanhoDoEstrago(e, arquivo);
            return "image too small: " + std::to_string(t.largura) + " x " + std::to_string(t.altura) +
                   (arquivo == VENCEDOR ? "; the banner needs 448 x 230" : "; a card needs 71 x 96");
        }
        case Estrago::grande:
            break;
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
        BITMAP* banner = carregaImagemDaMesa(VENCEDOR, &motivo);
        EXPECT_EQ(banner, nullptr) << caminhoImagem(VENCEDOR) << " loaded as a " << banner->w << "x" << banner->h
                                   << " image";
        EXPECT_EQ(motivo.rfind(motivoDoEstrago(c.estrago, c.arquivo), 0), 0u) << motivo;
        if (banner) destroy_bitmap(banner);
        return;
    }
    EXPECT_FALSE(deu) << caminhoImagem(c.arquivo) << " was taken for a good image";
    EXPECT_EQ(falha, caminhoImagem(c.arquivo));
    EXPECT_EQ(motivo.rfind(motivoDoEstrago(c.estrago, c.arquivo), 0), 0u) << motivo;
    int dadas = 0;
    for (PilhaInter& coluna : colunas) dadas += coluna.getTamanho();
    EXPECT_EQ(dadas, 0) << "cards were dealt";
    recolhe(colunas);
}

INSTANTIATE_TEST_SUITE_P(Arquivos, ArquivoRuim,
                         testing::ValuesIn(casos({Estrago::ausente, Estrago::vazio, Estrago::truncado,
                                                  Estrago::naoEhBmp, Estrago::pequeno, Estrago::estreito,
                                                  Estrago::baixo})),
                         [](const testing::TestParamInfo<CasoImagem>& i) { return i.param.nome; });

// A larger image loads, cut down to its top-left 71 x 96 (or the banner's
// 448 x 230); drawn, that shows, and nothing of it beyond.
TEST_P(ImagemGrande, MostraSoAAreaDesenhada) {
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
        EXPECT_EQ(banner->w, 448);
        EXPECT_EQ(banner->h, 230);
        redesenha(buffer, tela, mesa.colunas, mesa.celulas, mesa.fundacoes, banner, true);
        EXPECT_EQ(confereArea(buffer, 126, 235, 448, 230, 448, 230, corDaImagem(), fundo), "");
        // The 9 columns and 14 rows beyond are never drawn.
        EXPECT_EQ(confereArea(buffer, 126 + 448, 235, 9, 244, 0, 0, fundo, fundo), "");
        EXPECT_EQ(confereArea(buffer, 126, 235 + 230, 448, 14, 0, 0, fundo, fundo), "");
        EXPECT_EQ(confereArea(tela, 126, 235, 448, 230, 448, 230, corDaImagem(), fundo), "");
        destroy_bitmap(banner);
    } else {
        // The large card alone in a column and in a cell.
        Carta grande;
        Carta carta;
        Valor procurada = valor(cartaDoArquivo(c.arquivo));
        for (PilhaInter& coluna : colunas) {
            PilhaInter resto;
            while (coluna.desempilha(carta)) {
                if (valor(carta) == procurada) grande = carta;
                resto.empilhaSempre(carta);
            }
            while (resto.desempilha(carta)) coluna.empilhaSempre(carta);
        }
        ASSERT_EQ(valor(grande), procurada);
        ASSERT_EQ(grande.getImagem()->w, 71);
        ASSERT_EQ(grande.getImagem()->h, 96);
        mesa.colunas[2].empilhaSempre(grande);
        mesa.celulas[1].empilha(grande);
        visual(buffer, mesa.colunas, mesa.celulas, mesa.fundacoes);
        const int cantos[][2] = {{25 + 81 * 2, 116}, {25 + 81, 10}};
        for (const auto& canto : cantos) {
            EXPECT_EQ(confereArea(buffer, canto[0], canto[1], 71, 96, 71, 96, corDaImagem(), fundo), "")
                << "at (" << canto[0] << ", " << canto[1] << ")";
            // The 9 columns and the rows beyond (up to the empty column
            // outline under the cell) are never drawn.
            EXPECT_EQ(confereArea(buffer, canto[0] + 71, canto[1], 9, 106, 0, 0, fundo, fundo), "");
            EXPECT_EQ(confereArea(buffer, canto[0], canto[1] + 96, 71, 10, 0, 0, fundo, fundo), "");
        }
    }
    recolhe(colunas);
    destroy_bitmap(buffer);
    destroy_bitmap(tela);
}

INSTANTIATE_TEST_SUITE_P(Arquivos, ImagemGrande, testing::ValuesIn(casos({Estrago::grande})),
                         [](const testing::TestParamInfo<CasoImagem>& i) { return i.param.nome; });

}  // namespace
