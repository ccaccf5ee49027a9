// The two-click cycle on a back buffer and a stand-in screen: the first
// click frames a source and shows it at once, the second moves or cancels,
// and the next redraw shows exactly the new table.

#include <gtest/gtest.h>

#include <ostream>

#include "InterfaceGrafica.h"
#include "Quadros.h"

namespace {

struct CasoCiclo {
    const char* nome;
    const char* antes;
    Ponto primeiro;
    bool seleciona;
    Retangulo moldura;  // the frame the first click draws
    Ponto segundo;
    bool apaga;
    Retangulo apagado;   // the area the second click fills with the table colour
    const char* depois;  // nullptr: no pile changes
};

void PrintTo(const CasoCiclo& c, std::ostream* os) { *os << c.nome; }

// A table's text in the canonical form descreve gives.
std::string canonico(const char* texto) {
    Mesa m;
    monta(m, texto);
    return descreve(m);
}

// The picture at the start of a pass: table colour, idle lamps, every pile.
void pintaMesaInicial(BITMAP* destino, Mesa& m) {
    clear_to_color(destino, cores().mesa);
    rectfill(destino, 10, 680, 20, 690, cores().verde);
    rectfill(destino, 10, 660, 20, 670, cores().azul);
    pintaEsperado(destino, m);
}

class CicloDoClique : public testing::TestWithParam<CasoCiclo> {};

// Two clicks as the game loop hands them over, checked picture by picture:
// after the first, after the second, and after the next redraw.
TEST_P(CicloDoClique, SelecionaMoveERedesenha) {
    const CasoCiclo& c = GetParam();
    Mesa m;
    montaComImagens(m, c.antes);
    const std::string antes = descreve(m);

    // The game's first picture, in the buffer and on the screen.
    Quadro buffer, tela;
    clear_to_color(buffer, cores().mesa);
    lampadaOcupado(buffer, false);
    lampadaSelecao(buffer, false);
    redesenha(buffer, tela, m.colunas, m.celulas, m.fundacoes, nullptr, false);
    Quadro inicial;
    pintaMesaInicial(inicial, m);
    ASSERT_TRUE(mesmaImagem(tela, inicial));

    Selecao s;
    cicloDoClique(m.colunas, m.celulas, m.fundacoes, buffer, tela, c.primeiro.x, c.primeiro.y, s);
    EXPECT_EQ(descreve(m), antes) << "the first click changed a pile";
    EXPECT_EQ(s.selecionado, c.seleciona);
    if (!c.seleciona) {
        EXPECT_TRUE(mesmaImagem(buffer, inicial)) << "buffer after a first click that chose nothing";
        EXPECT_TRUE(mesmaImagem(tela, inicial)) << "screen after a first click that chose nothing";
        return;
    }
    Quadro emDestaque(inicial);
    rect(emDestaque, c.moldura.x0, c.moldura.y0, c.moldura.x1, c.moldura.y1, cores().amarelo);
    rectfill(emDestaque, 10, 660, 20, 670, cores().branco);
    EXPECT_TRUE(mesmaImagem(buffer, emDestaque)) << "buffer after the first click";
    EXPECT_TRUE(mesmaImagem(tela, emDestaque)) << "the screen must show the frame at once";

    cicloDoClique(m.colunas, m.celulas, m.fundacoes, buffer, tela, c.segundo.x, c.segundo.y, s);
    EXPECT_FALSE(s.selecionado);
    EXPECT_EQ(descreve(m), c.depois ? canonico(c.depois) : antes);
    Quadro aposMover(emDestaque);
    if (c.apaga) rectfill(aposMover, c.apagado.x0, c.apagado.y0, c.apagado.x1, c.apagado.y1, cores().mesa);
    rectfill(aposMover, 10, 660, 20, 670, cores().azul);
    EXPECT_TRUE(mesmaImagem(buffer, aposMover)) << "buffer after the second click";
    EXPECT_TRUE(mesmaImagem(tela, emDestaque)) << "the second click drew on the screen";

    // No trace of the frame or of the cards that left.
    redesenha(buffer, tela, m.colunas, m.celulas, m.fundacoes, nullptr, false);
    Quadro novaMesa;
    pintaMesaInicial(novaMesa, m);
    EXPECT_TRUE(mesmaImagem(tela, novaMesa)) << "screen after the next redraw";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CicloDoClique,
    testing::Values(
        CasoCiclo{"tres_cartas_para_outra_coluna",
                  "c0=1E 9P 8C 7E; c1=10C",
                  {50, 140},
                  true,
                  {25, 136, 95, 271},
                  {140, 150},
                  true,
                  {25, 136, 95, 271},
                  "c0=1E; c1=10C 9P 8C 7E"},
        CasoCiclo{"ultima_carta_deixa_a_coluna_vazia",
                  "c4=7E; c6=8C",
                  {380, 150},
                  true,
                  {349, 116, 419, 211},
                  {540, 150},
                  true,
                  {349, 116, 419, 211},
                  "c6=8C 7E"},
        CasoCiclo{"celula_para_coluna_vazia",
                  "c0=2E; k1=5O",
                  {140, 50},
                  true,
                  {106, 10, 176, 105},
                  {300, 150},
                  true,
                  {106, 10, 176, 105},
                  "c0=2E; c3=5O"},
        CasoCiclo{"celula_para_fundacao",
                  "k0=3C; f1=C3",
                  {50, 50},
                  true,
                  {25, 10, 95, 105},
                  {440, 50},
                  true,
                  {25, 10, 95, 105},
                  "f1=C4"},
        CasoCiclo{"coluna_para_celula",
                  "c2=4E 9C; k0=1O",
                  {200, 150},
                  true,
                  {187, 136, 257, 231},
                  {200, 50},
                  true,
                  {187, 136, 257, 231},
                  "c2=4E; k0=1O; k2=9C"},
        CasoCiclo{"topo_clicado_de_novo",
                  "c0=9P 8C",
                  {50, 150},
                  true,
                  {25, 136, 95, 231},
                  {50, 150},
                  true,
                  {25, 156, 95, 251},
                  nullptr},
        CasoCiclo{"celula_clicada_de_novo",
                  "k2=JV",
                  {200, 50},
                  true,
                  {187, 10, 257, 105},
                  {200, 50},
                  true,
                  {187, 10, 257, 105},
                  nullptr},
        CasoCiclo{"destino_recusa",
                  "c0=9P 8C; c1=9E",
                  {50, 120},
                  true,
                  {25, 116, 95, 231},
                  {140, 150},
                  true,
                  {25, 156, 95, 271},
                  nullptr},
        CasoCiclo{
            "segundo_clique_na_mesa", "c0=9P 8C", {50, 150}, true, {25, 136, 95, 231}, {650, 650}, false, {}, nullptr},
        CasoCiclo{"corrida_invalida", "c0=8P 7E", {50, 120}, false, {}, {}, false, {}, nullptr},
        CasoCiclo{"clique_na_mesa_vazia", "", {300, 300}, false, {}, {}, false, {}, nullptr}),
    NomeDoCaso());

}  // namespace
