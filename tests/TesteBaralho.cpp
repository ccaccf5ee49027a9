// Building the deck from the image files, and what happens when one is
// missing or unreadable.

#include <allegro.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ctime>
#include <set>
#include <vector>

#include "Figuras.h"
#include "InterfaceGrafica.h"
#include "MesaEmTexto.h"

namespace {

class IniciaCartas : public testing::Test {
protected:
    void SetUp() override {
        iniciaAllegroSemJanela();
        gravaCartas(dir.caminho());
    }
    DiretorioTemporario dir;
    PilhaInter colunas[NUM_COLUNAS];
};

TEST(NomesDasImagens, LetrasECaminhos) {
    EXPECT_EQ(naipe(0), "E");
    EXPECT_EQ(naipe(1), "P");
    EXPECT_EQ(naipe(2), "C");
    EXPECT_EQ(naipe(3), "O");
    EXPECT_EQ(naipe(4), "J");
    EXPECT_EQ(naipe(9), "");
    EXPECT_EQ(arquivoDaCarta(Carta(0, ESPADAS, nullptr)), "E1.bmp");
    EXPECT_EQ(arquivoDaCarta(Carta(12, OUROS, nullptr)), "O13.bmp");
    EXPECT_EQ(arquivoDaCarta(Carta(9, PAUS, nullptr)), "P10.bmp");
    EXPECT_EQ(arquivoDaCarta(carta(CURINGA_V)), "J14.bmp");
    EXPECT_EQ(arquivoDaCarta(carta(CURINGA_P)), "J15.bmp");
#ifdef _WIN32
    EXPECT_EQ(caminhoImagem("winner.bmp"), "Cartas\\winner.bmp");
#else
    EXPECT_EQ(caminhoImagem("winner.bmp"), "Cartas/winner.bmp");
#endif
}

// The deal holds each of the 54 cards once, 7,7,7,7,7,7,6,6, and every card
// carries the image of its own file.
TEST_F(IniciaCartas, DistribuiOBaralhoComAsImagens) {
    std::string falha = "nada";
    ASSERT_TRUE(iniciaCartas(colunas, &falha));
    EXPECT_EQ(falha, "nada");
    const int tamanhos[NUM_COLUNAS] = {7, 7, 7, 7, 7, 7, 6, 6};
    std::set<Valor> vistos;
    std::set<BITMAP*> imagens;
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        EXPECT_EQ(colunas[i].getTamanho(), tamanhos[i]);
        Carta c;
        PilhaInter tmp;
        while (colunas[i].desempilha(c)) {
            ASSERT_NE(c.getImagem(), nullptr);
            EXPECT_EQ(getpixel(c.getImagem(), 0, 0), corDaCarta(c.getNumero(), c.getNaipe()));
            vistos.insert(valor(c));
            imagens.insert(c.getImagem());
            tmp.empilhaSempre(c);
        }
    }
    EXPECT_EQ(vistos.size(), 54u);
    EXPECT_EQ(imagens.size(), 54u);
    EXPECT_TRUE(vistos.count(CURINGA_V));
    EXPECT_TRUE(vistos.count(CURINGA_P));
    for (BITMAP* imagem : imagens) destroy_bitmap(imagem);
}

// The deal is shuffled, and seeded with the time it is made: it is the
// seeded deal of one of the seconds the call took, so no two games started
// in different seconds are alike and no game is the unshuffled deck.
TEST_F(IniciaCartas, EmbaralhadoComOHorario) {
    std::time_t antes = std::time(nullptr);
    ASSERT_TRUE(iniciaCartas(colunas));
    std::time_t depois = std::time(nullptr);

    std::vector<std::vector<Valor>> dada;
    std::set<BITMAP*> imagens;
    for (PilhaInter& coluna : colunas) {
        dada.push_back(conteudo(coluna));
        Carta c;
        while (coluna.desempilha(c)) imagens.insert(c.getImagem());
    }
    for (BITMAP* imagem : imagens) destroy_bitmap(imagem);

    auto distribuicao = [](bool embaralhada, unsigned semente) {
        Carta baralho[NUM_CARTAS];
        criaBaralho(baralho);
        if (embaralhada) embaralha(baralho, NUM_CARTAS, semente);
        PilhaInter feitas[NUM_COLUNAS];
        distribui(baralho, feitas);
        std::vector<std::vector<Valor>> v;
        for (PilhaInter& coluna : feitas) v.push_back(conteudo(coluna));
        return v;
    };
    EXPECT_NE(dada, distribuicao(false, 0)) << "the deck was dealt unshuffled";
    bool deUmSegundo = false;
    for (std::time_t t = antes; t <= depois; ++t)
        deUmSegundo = deUmSegundo || dada == distribuicao(true, static_cast<unsigned>(t));
    EXPECT_TRUE(deUmSegundo) << "the deal is not the one seeded with the time it was made";
}

// A missing, empty or foreign file stops the deal: nothing is dealt and the
// caller learns which file failed.
TEST_F(IniciaCartas, ImagemQueNaoCarregaENomeada) {
    struct Caso {
        const char* arquivo;
        const char* conteudo;
    };  // nullptr: removed
    for (Caso c : {Caso{"P7.bmp", nullptr},
                   {"E1.bmp", nullptr},
                   {"J15.bmp", nullptr},
                   {"O13.bmp", ""},
                   {"C4.bmp", "not an image at all"}}) {
        gravaCartas(dir.caminho());
        std::string caminho = "Cartas/" + std::string(c.arquivo);
        if (c.conteudo) std::ofstream(caminho, std::ios::trunc) << c.conteudo;
        else std::filesystem::remove(caminho);
        std::string falha;
        EXPECT_FALSE(iniciaCartas(colunas)) << c.arquivo;
        EXPECT_FALSE(iniciaCartas(colunas, &falha)) << c.arquivo;
        EXPECT_EQ(falha, caminhoImagem(c.arquivo));
        for (PilhaInter& coluna : colunas) EXPECT_TRUE(coluna.vazio()) << c.arquivo;
    }
}

}  // namespace
