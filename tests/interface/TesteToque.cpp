// Which slot, pile and card band a pointer position chooses, as a source and
// as a destination; how a chosen run is checked, and how it is framed.

#include <gtest/gtest.h>

#include <ostream>

#include "InterfaceGrafica.h"
#include "Quadros.h"

namespace {

// Put in every out-parameter before a call, to see which ones it wrote.
const int NADA = -7;

// What a hit test should give: the result and the out-parameters afterwards
// (NADA for those the call must leave alone).
struct Esperado {
    bool acerta;
    int tipo, indice, quantidade;
};

const Esperado ERRA{false, NADA, NADA, NADA};
// A run found but refused: only tipo has been written.
const Esperado RECUSA{false, AREA_COLUNA, NADA, NADA};

Esperado origem(int tipo, int indice, int quantidade) { return {true, tipo, indice, quantidade}; }
Esperado destino(int tipo, int indice) { return {true, tipo, indice, NADA}; }

// One pointer position on one table. `slot` is the slot that x lies in
// (-1 between or beyond the slots), for the vertical tests on their own.
struct CasoToque {
    const char* nome;
    const char* mesa;
    int x, y, slot;
    Esperado esperado;
};

void PrintTo(const CasoToque& c, std::ostream* os) { *os << c.nome; }

// Compares what one call gave with what it should have given.
testing::AssertionResult confere(const char* chamada, bool acertou, int tipo, int indice, int quantidade,
                                 const Esperado& e) {
    if (acertou == e.acerta && tipo == e.tipo && indice == e.indice && quantidade == e.quantidade)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << chamada << " gave " << (acertou ? "hit" : "miss") << " tipo=" << tipo
                                       << " indice=" << indice << " quantidade=" << quantidade << "; expected "
                                       << (e.acerta ? "hit" : "miss") << " tipo=" << e.tipo << " indice=" << e.indice
                                       << " quantidade=" << e.quantidade << " (" << NADA << " = not written)";
}

// Column 0 holds 3 cards, 1 holds 6, 2 holds 8, 4 holds 1, 7 holds 2; 3, 5
// and 6 are empty. Every run on it is valid, so choosing a source with
// validation gives the same answer as the raw hit test.
const char* const MESA_DE_TOQUE =
    "c0=9P 8C 7E; c1=12C 11E 10O 9P 8C 7E; c2=12P 11C 10E 9O 8P 7C 6E 5O; c4=8O; c7=3E 2C;"
    " k1=5O; k3=JP; f0=E4; f3=C2";

// The validated choice and the highlighting choice both give what the case
// expects, nothing is drawn when nothing is chosen, and no pile changes.
void confereEscolha(const CasoToque& c) {
    const Esperado& e = c.esperado;
    Mesa m;
    montaComImagens(m, c.mesa);
    const std::string antes = descreve(m);

    int tipo = NADA, indice = NADA, quantidade = NADA;
    bool r = clicouCerto(m.colunas, m.celulas, c.x, c.y, tipo, indice, quantidade);
    EXPECT_TRUE(confere("clicouCerto", r, tipo, indice, quantidade, e));
    EXPECT_EQ(descreve(m), antes) << "after clicouCerto";

    Quadro quadro;
    tipo = indice = quantidade = NADA;
    r = destaca(m.colunas, m.celulas, quadro, c.x, c.y, tipo, indice, quantidade);
    EXPECT_TRUE(confere("destaca", r, tipo, indice, quantidade, e));
    if (!e.acerta) {
        EXPECT_TRUE(mesmaImagem(quadro, Quadro())) << "destaca drew with nothing chosen";
    }
    EXPECT_EQ(descreve(m), antes) << "after destaca";
}

class ToqueDeOrigem : public testing::TestWithParam<CasoToque> {};

// The raw source hit, its vertical test within the slot, the validated
// choice and the highlighting choice all agree.
TEST_P(ToqueDeOrigem, EscolheFaixaECarta) {
    const CasoToque& c = GetParam();
    const Esperado& e = c.esperado;
    Mesa m;
    montaComImagens(m, c.mesa);

    int tipo = NADA, indice = NADA, quantidade = NADA;
    bool r = clicouPosicao(m.colunas, m.celulas, c.x, c.y, tipo, indice, quantidade);
    EXPECT_TRUE(confere("clicouPosicao", r, tipo, indice, quantidade, e));
    if (c.slot >= 0) {
        tipo = quantidade = NADA;
        r = taNaPilha(m.colunas, m.celulas, c.y, tipo, c.slot, quantidade);
        EXPECT_TRUE(confere("taNaPilha", r, tipo, e.indice, quantidade, e));
    }
    confereEscolha(c);
}

INSTANTIATE_TEST_SUITE_P(Bandas, ToqueDeOrigem,
                         testing::Values(
                             // Slot edges, on the top card of column 0 and of column 7.
                             CasoToque{"x24_antes_do_slot0", MESA_DE_TOQUE, 24, 200, -1, ERRA},
                             CasoToque{"x25_slot0", MESA_DE_TOQUE, 25, 200, 0, origem(1, 0, 1)},
                             CasoToque{"x96_ainda_slot0", MESA_DE_TOQUE, 96, 200, 0, origem(1, 0, 1)},
                             CasoToque{"x97_entre_slots", MESA_DE_TOQUE, 97, 200, -1, ERRA},
                             CasoToque{"x105_entre_slots", MESA_DE_TOQUE, 105, 200, -1, ERRA},
                             CasoToque{"x591_antes_do_slot7", MESA_DE_TOQUE, 591, 200, -1, ERRA},
                             CasoToque{"x592_slot7", MESA_DE_TOQUE, 592, 200, 7, origem(1, 7, 1)},
                             CasoToque{"x663_ultimo_do_slot7", MESA_DE_TOQUE, 663, 200, 7, origem(1, 7, 1)},
                             CasoToque{"x664_depois_do_slot7", MESA_DE_TOQUE, 664, 200, -1, ERRA},
                             CasoToque{"x699_borda_direita", MESA_DE_TOQUE, 699, 200, -1, ERRA},
                             // Three cards: every boundary row.
                             CasoToque{"n3_y116_linha_de_cima", MESA_DE_TOQUE, 60, 116, 0, ERRA},
                             CasoToque{"n3_y117_tres", MESA_DE_TOQUE, 60, 117, 0, origem(1, 0, 3)},
                             CasoToque{"n3_y136_ainda_tres", MESA_DE_TOQUE, 60, 136, 0, origem(1, 0, 3)},
                             CasoToque{"n3_y137_duas", MESA_DE_TOQUE, 60, 137, 0, origem(1, 0, 2)},
                             CasoToque{"n3_y156_ainda_duas", MESA_DE_TOQUE, 60, 156, 0, origem(1, 0, 2)},
                             CasoToque{"n3_y157_topo", MESA_DE_TOQUE, 60, 157, 0, origem(1, 0, 1)},
                             CasoToque{"n3_y252_ultima_do_topo", MESA_DE_TOQUE, 60, 252, 0, origem(1, 0, 1)},
                             CasoToque{"n3_y253_abaixo", MESA_DE_TOQUE, 60, 253, 0, ERRA},
                             // Six and eight cards: only the top five can be picked.
                             CasoToque{"n6_y117_funda_demais", MESA_DE_TOQUE, 140, 117, 1, ERRA},
                             CasoToque{"n6_y135_funda_demais", MESA_DE_TOQUE, 140, 135, 1, ERRA},
                             CasoToque{"n6_y136_cinco", MESA_DE_TOQUE, 140, 136, 1, origem(1, 1, 5)},
                             CasoToque{"n6_y156_ainda_cinco", MESA_DE_TOQUE, 140, 156, 1, origem(1, 1, 5)},
                             CasoToque{"n6_y157_quatro", MESA_DE_TOQUE, 140, 157, 1, origem(1, 1, 4)},
                             CasoToque{"n6_y217_topo", MESA_DE_TOQUE, 140, 217, 1, origem(1, 1, 1)},
                             CasoToque{"n6_y312_ultima_do_topo", MESA_DE_TOQUE, 140, 312, 1, origem(1, 1, 1)},
                             CasoToque{"n6_y313_abaixo", MESA_DE_TOQUE, 140, 313, 1, ERRA},
                             CasoToque{"n8_y117_funda_demais", MESA_DE_TOQUE, 220, 117, 2, ERRA},
                             CasoToque{"n8_y175_funda_demais", MESA_DE_TOQUE, 220, 175, 2, ERRA},
                             CasoToque{"n8_y176_cinco", MESA_DE_TOQUE, 220, 176, 2, origem(1, 2, 5)},
                             CasoToque{"n8_y352_ultima_do_topo", MESA_DE_TOQUE, 220, 352, 2, origem(1, 2, 1)},
                             CasoToque{"n8_y353_abaixo", MESA_DE_TOQUE, 220, 353, 2, ERRA},
                             // One and two cards.
                             CasoToque{"n1_y117_topo", MESA_DE_TOQUE, 380, 117, 4, origem(1, 4, 1)},
                             CasoToque{"n1_y212_ultima_do_topo", MESA_DE_TOQUE, 380, 212, 4, origem(1, 4, 1)},
                             CasoToque{"n1_y213_abaixo", MESA_DE_TOQUE, 380, 213, 4, ERRA},
                             CasoToque{"n2_y136_duas", MESA_DE_TOQUE, 620, 136, 7, origem(1, 7, 2)},
                             CasoToque{"n2_y137_topo", MESA_DE_TOQUE, 620, 137, 7, origem(1, 7, 1)},
                             // Empty columns choose nothing.
                             CasoToque{"vazia_y117", MESA_DE_TOQUE, 300, 117, 3, ERRA},
                             CasoToque{"vazia_y150", MESA_DE_TOQUE, 450, 150, 5, ERRA},
                             CasoToque{"vazia_y211", MESA_DE_TOQUE, 540, 211, 6, ERRA},
                             // Top row: a free cell's card from y 10 to 106; foundations never.
                             CasoToque{"celula_y10", MESA_DE_TOQUE, 140, 10, 1, origem(2, 1, 1)},
                             CasoToque{"celula_y106", MESA_DE_TOQUE, 140, 106, 1, origem(2, 1, 1)},
                             CasoToque{"celula_y9_acima", MESA_DE_TOQUE, 140, 9, 1, ERRA},
                             CasoToque{"celula_y107_abaixo", MESA_DE_TOQUE, 140, 107, 1, ERRA},
                             CasoToque{"celula_y110_entre_fileiras", MESA_DE_TOQUE, 140, 110, 1, ERRA},
                             CasoToque{"celula_y116_entre_fileiras", MESA_DE_TOQUE, 140, 116, 1, ERRA},
                             CasoToque{"celula_x105_entre_slots", MESA_DE_TOQUE, 105, 50, -1, ERRA},
                             CasoToque{"celula_x106_borda", MESA_DE_TOQUE, 106, 50, 1, origem(2, 1, 1)},
                             CasoToque{"celula_x177_borda", MESA_DE_TOQUE, 177, 50, 1, origem(2, 1, 1)},
                             CasoToque{"celula_com_curinga", MESA_DE_TOQUE, 300, 50, 3, origem(2, 3, 1)},
                             CasoToque{"celula_vazia", MESA_DE_TOQUE, 60, 50, 0, ERRA},
                             CasoToque{"outra_celula_vazia", MESA_DE_TOQUE, 220, 50, 2, ERRA},
                             CasoToque{"fundacao_com_cartas", MESA_DE_TOQUE, 380, 50, 4, ERRA},
                             CasoToque{"ultima_fundacao_com_cartas", MESA_DE_TOQUE, 620, 50, 7, ERRA},
                             CasoToque{"coluna_y110_entre_fileiras", MESA_DE_TOQUE, 60, 110, 0, ERRA}),
                         NomeDoCaso());

class ToqueDeDestino : public testing::TestWithParam<CasoToque> {};

// The destination hit and its vertical test within the slot agree.
TEST_P(ToqueDeDestino, EscolhePilha) {
    const CasoToque& c = GetParam();
    const Esperado& e = c.esperado;
    Mesa m;
    montaComImagens(m, c.mesa);
    const std::string antes = descreve(m);

    int tipo = NADA, indice = NADA, semQuantidade = NADA;
    bool r = clicouPosicaoDenovo(m.colunas, m.celulas, m.fundacoes, c.x, c.y, tipo, indice);
    EXPECT_TRUE(confere("clicouPosicaoDenovo", r, tipo, indice, semQuantidade, e));

    if (c.slot >= 0) {
        tipo = NADA;
        r = taNaPilhaDenovo(m.colunas, m.celulas, m.fundacoes, c.y, tipo, c.slot);
        EXPECT_TRUE(confere("taNaPilhaDenovo", r, tipo, e.indice, semQuantidade, e));
    }
    EXPECT_EQ(descreve(m), antes);
}

INSTANTIATE_TEST_SUITE_P(Bandas, ToqueDeDestino,
                         testing::Values(
                             // Only a column's top card area counts: 96 + 20n to 192 + 20n.
                             CasoToque{"n3_y130_faixa_de_baixo", MESA_DE_TOQUE, 60, 130, 0, ERRA},
                             CasoToque{"n3_y155_faixa_de_baixo", MESA_DE_TOQUE, 60, 155, 0, ERRA},
                             CasoToque{"n3_y156_topo", MESA_DE_TOQUE, 60, 156, 0, destino(1, 0)},
                             CasoToque{"n3_y252_fim_do_topo", MESA_DE_TOQUE, 60, 252, 0, destino(1, 0)},
                             CasoToque{"n3_y253_abaixo", MESA_DE_TOQUE, 60, 253, 0, ERRA},
                             CasoToque{"n8_y255_faixa_de_baixo", MESA_DE_TOQUE, 220, 255, 2, ERRA},
                             CasoToque{"n8_y256_topo", MESA_DE_TOQUE, 220, 256, 2, destino(1, 2)},
                             CasoToque{"n8_y352_fim_do_topo", MESA_DE_TOQUE, 220, 352, 2, destino(1, 2)},
                             CasoToque{"n8_y353_abaixo", MESA_DE_TOQUE, 220, 353, 2, ERRA},
                             CasoToque{"n1_y117_topo", MESA_DE_TOQUE, 380, 117, 4, destino(1, 4)},
                             CasoToque{"n1_y212_fim_do_topo", MESA_DE_TOQUE, 380, 212, 4, destino(1, 4)},
                             CasoToque{"n1_y213_abaixo", MESA_DE_TOQUE, 380, 213, 4, ERRA},
                             // An empty column: y 117 to 192, the upper part of its outline.
                             CasoToque{"vazia_y116_linha_de_cima", MESA_DE_TOQUE, 300, 116, 3, ERRA},
                             CasoToque{"vazia_y117", MESA_DE_TOQUE, 300, 117, 3, destino(1, 3)},
                             CasoToque{"vazia_y192", MESA_DE_TOQUE, 450, 192, 5, destino(1, 5)},
                             CasoToque{"vazia_y193", MESA_DE_TOQUE, 450, 193, 5, ERRA},
                             CasoToque{"vazia_y200_dentro_do_contorno", MESA_DE_TOQUE, 540, 200, 6, ERRA},
                             // Cells, empty or not, are tipo 2; the foundations are tipo 3.
                             CasoToque{"celula_vazia_y10", MESA_DE_TOQUE, 60, 10, 0, destino(2, 0)},
                             CasoToque{"celula_cheia_y106", MESA_DE_TOQUE, 140, 106, 1, destino(2, 1)},
                             CasoToque{"celula3", MESA_DE_TOQUE, 339, 50, 3, destino(2, 3)},
                             CasoToque{"celula_y9_acima", MESA_DE_TOQUE, 60, 9, 0, ERRA},
                             CasoToque{"celula_y107_abaixo", MESA_DE_TOQUE, 60, 107, 0, ERRA},
                             CasoToque{"celula_y110_entre_fileiras", MESA_DE_TOQUE, 60, 110, 0, ERRA},
                             CasoToque{"celula_y116_entre_fileiras", MESA_DE_TOQUE, 140, 116, 1, ERRA},
                             CasoToque{"fundacao_slot4", MESA_DE_TOQUE, 349, 50, 4, destino(3, 0)},
                             CasoToque{"fundacao_slot6", MESA_DE_TOQUE, 540, 50, 6, destino(3, 2)},
                             CasoToque{"fundacao_slot7_canto", MESA_DE_TOQUE, 663, 10, 7, destino(3, 3)},
                             CasoToque{"fundacao_y110", MESA_DE_TOQUE, 540, 110, 6, ERRA},
                             CasoToque{"x664_depois_do_slot7", MESA_DE_TOQUE, 664, 50, -1, ERRA},
                             CasoToque{"x96_ainda_slot0", MESA_DE_TOQUE, 96, 200, 0, destino(1, 0)},
                             CasoToque{"x97_entre_slots", MESA_DE_TOQUE, 97, 200, -1, ERRA}),
                         NomeDoCaso());

class ValidacaoDaCorrida : public testing::TestWithParam<CasoToque> {};

// A chosen run counts only when each card fits on the one below it; the
// check puts the column back exactly as it was, accepted or not.
TEST_P(ValidacaoDaCorrida, AceitaOuRecusaSemMexer) { confereEscolha(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Corridas, ValidacaoDaCorrida,
                         testing::Values(
                             // 9P 7C 6E 5O on 1O: 7C does not fit on 9P, the cards above it do.
                             CasoToque{"segunda_nao_encaixa_na_mais_funda", "c0=1O 9P 7C 6E 5O", 60, 137, 0, RECUSA},
                             CasoToque{"as_tres_de_cima_servem", "c0=1O 9P 7C 6E 5O", 60, 157, 0, origem(1, 0, 3)},
                             CasoToque{"cinco_com_a_segunda_errada", "c0=1O 9P 7C 6E 5O", 60, 117, 0, RECUSA},
                             CasoToque{"a_de_cima_nao_encaixa", "c0=9P 8C 7E 6E", 60, 117, 0, RECUSA},
                             CasoToque{"duas_do_mesmo_grupo", "c0=8P 7E", 60, 117, 0, RECUSA},
                             CasoToque{"posto_que_sobe", "c0=7C 8P", 60, 117, 0, RECUSA},
                             CasoToque{"uma_carta_sempre_serve", "c0=8P 7E", 60, 137, 0, origem(1, 0, 1)},
                             CasoToque{"carta_de_baixo_nao_conta", "c0=5E 9P 8C 7E", 60, 137, 0, origem(1, 0, 3)},
                             CasoToque{"curinga_vermelho_no_meio", "c0=9P JV 2E", 60, 117, 0, origem(1, 0, 3)},
                             CasoToque{"curinga_preto_no_meio", "c0=5O JP 12C", 60, 117, 0, origem(1, 0, 3)},
                             CasoToque{"curinga_no_meio_sem_alternar", "c0=9P JV 2C", 60, 117, 0, RECUSA},
                             CasoToque{"curinga_sobre_o_mesmo_grupo", "c0=9C JV 8P", 60, 117, 0, RECUSA},
                             CasoToque{"curinga_no_fundo", "c0=JV 4E 3O", 60, 117, 0, origem(1, 0, 3)},
                             CasoToque{"curinga_no_topo", "c0=9P 8C JP", 60, 117, 0, origem(1, 0, 3)},
                             CasoToque{"cinco_de_uma_coluna_longa", "c5=12P 11C 10E 9O 8P 7C 6E 5O", 450, 176, 5,
                                       origem(1, 5, 5)},
                             CasoToque{"cinco_com_a_de_cima_errada", "c5=1E 1E 10E 9O 8P 7C 6C", 450, 156, 5, RECUSA},
                             CasoToque{"celula", "k2=7E", 200, 50, 2, origem(2, 2, 1)}),
                         NomeDoCaso());

// A frame and the table that the frame is drawn on.
struct CasoMoldura {
    const char* nome;
    const char* mesa;
    Ponto clique;
    bool desenha;
    Retangulo moldura;
};

void PrintTo(const CasoMoldura& c, std::ostream* os) { *os << c.nome; }

class MolduraDoDestaque : public testing::TestWithParam<CasoMoldura> {};

// destaca draws exactly the yellow frame and nothing else, and the frame lies
// on the outer edge pixels of the chosen cards, so drawing the table covers
// it completely.
TEST_P(MolduraDoDestaque, SoOContornoAmarelo) {
    const CasoMoldura& c = GetParam();
    Mesa m;
    montaComImagens(m, c.mesa);
    Quadro quadro, esperado;
    if (c.desenha) {
        const Retangulo& r = c.moldura;
        rect(esperado, r.x0, r.y0, r.x1, r.y1, cores().amarelo);
    }
    int tipo = NADA, indice = NADA, quantidade = NADA;
    EXPECT_EQ(destaca(m.colunas, m.celulas, quadro, c.clique.x, c.clique.y, tipo, indice, quantidade), c.desenha);
    EXPECT_TRUE(mesmaImagem(quadro, esperado));

    visual(quadro, m.colunas, m.celulas, m.fundacoes);
    Quadro mesa;
    pintaEsperado(mesa, m);
    EXPECT_TRUE(mesmaImagem(quadro, mesa)) << "the frame shows outside the cards";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, MolduraDoDestaque,
    testing::Values(CasoMoldura{"tres_de_cinco", "c2=1O 9P 8C 7E 6O", {200, 157}, true, {187, 156, 257, 291}},
                    CasoMoldura{"topo_de_duas", "c7=3E 2C", {620, 200}, true, {592, 136, 662, 231}},
                    CasoMoldura{
                        "cinco_de_oito", "c2=12P 11C 10E 9O 8P 7C 6E 5O", {200, 176}, true, {187, 176, 257, 351}},
                    CasoMoldura{"coluna_de_uma", "c0=JV", {30, 150}, true, {25, 116, 95, 211}},
                    CasoMoldura{"celula", "k1=5O", {140, 50}, true, {106, 10, 176, 105}},
                    CasoMoldura{"ultima_celula", "k3=JP; f0=E1", {300, 106}, true, {268, 10, 338, 105}},
                    CasoMoldura{"corrida_recusada", "c0=8P 7E", {60, 120}, false, {}},
                    CasoMoldura{"coluna_vazia", "c1=4C", {60, 150}, false, {}},
                    CasoMoldura{"fundacao", "f1=O3", {440, 50}, false, {}}),
    NomeDoCaso());

}  // namespace
