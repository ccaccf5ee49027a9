// The deal's text form: what it writes reads back the same, and each kind
// of malformed text is refused with a message naming the line and token.

#include <gtest/gtest.h>

#include <sstream>

#include "Apoio.h"
#include "Arranjo.h"
#include "MesaDaCorridaDividida.h"
#include "MesaEmTexto.h"
#include "Reproducao.h"
#include "PalavrasDoJogador.h"
#include "Resolvedor.h"

namespace {

// One suit per pair of columns, jokers at the end of column 7; the comment
// makes column i sit on line i + 2.
const char* const LINHAS_BASE[] = {
    "0: A E  2 E  3 E  4 E  5 E  6 E  7 E", "1: 8 E  9 E  10 E  J E  Q E  K E",
    "2: A P  2 P  3 P  4 P  5 P  6 P  7 P", "3: 8 P  9 P  10 P  J P  Q P  K P",
    "4: A C  2 C  3 C  4 C  5 C  6 C  7 C", "5: 8 C  9 C  10 C  J C  Q C  K C",
    "6: A O  2 O  3 O  4 O  5 O  6 O  7 O", "7: 8 O  9 O  10 O  J O  Q O  K O  JV  JP",
};

// The base text with column `coluna` replaced by `nova` (nullptr drops it);
// `extra`, when given, is appended as a further line.
std::string texto(int coluna = -1, const char* nova = nullptr, const char* extra = nullptr) {
    std::string t = "# a deal for the tests\n";
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        // Only the chosen column is swapped or dropped; each other column keeps its place, so
        // dropping one shifts every later line up by one.
        if (i != coluna) t += std::string(LINHAS_BASE[i]) + "\n";
        else if (nova) t += std::string(nova) + "\n";
    }
    if (extra) t += std::string(extra) + "\n";
    return t;
}

// Blank lines, a whitespace-only line and comment lines before and after the columns are all
// skipped by the reader.
TEST(LeDistribuicao, AceitaABaseComComentarioELinhasEmBranco) {
    Posicao p;
    std::string erro;
    ASSERT_TRUE(leDistribuicao("\n" + texto() + "\n   \n# end\n", p, erro)) << erro;
    EXPECT_EQ(p.colunas[1].size(), 6u);
    // Ranks count from 0 with A as 0, so the third card of column 1, "10 E", reads as rank 9.
    EXPECT_EQ(valor(p.colunas[1][2]), (Valor{9, ESPADAS}));
    // JV and JP are the seventh and eighth cards of column 7, indices 6 and 7, after its six
    // suited cards.
    EXPECT_EQ(valor(p.colunas[7][6]), CURINGA_V);
    EXPECT_EQ(valor(p.colunas[7][7]), CURINGA_P);
    EXPECT_EQ(valor(p.colunas[3][3]), (Valor{10, PAUS})) << "J P is the jack of P, not a joker";
}

// Column 6 is left as a bare label, and a blank line is appended at the end; both must be
// accepted.
TEST(LeDistribuicao, ColunaVaziaETamanhosLivres) {
    Posicao p;
    std::string erro;
    std::string t = texto(6, "6:", "");
    // Only the last column's line begins with "7: ", so this prepends column 6's seven cards to it
    // and the deal still holds all 54 cards.
    t.replace(t.find("7: "), 3, "7: A O  2 O  3 O  4 O  5 O  6 O  7 O  ");
    ASSERT_TRUE(leDistribuicao(t, p, erro)) << erro;
    EXPECT_TRUE(p.colunas[6].empty());
    // Seven moved cards plus the eight already there (8 O to K O, JV, JP) give 15, so the reader
    // does not fix column lengths.
    EXPECT_EQ(p.colunas[7].size(), 15u);
}

// Texts as people write them, each read as the same table as the plain one
// beside it: a comment after the content, a byte-order mark at the start,
// Windows line ends.
struct CasoEscrito {
    // nome becomes the test name; escrito is the text as a person might write it, and simples is
    // the plain text it must equal.
    const char* nome;
    std::string escrito, simples;
};
// gtest calls this to print a parameter, so failures show the case name instead of the whole text.
void PrintTo(const CasoEscrito& c, std::ostream* os) { *os << c.nome; }

// A position around the README's own example lines: 7 O and JV in cells 0
// and 2, A E to 3 E and A O on foundations 0 and 3.
const std::string COLUNAS_DO_EXEMPLO = "0: 4 E  5 E  6 E  7 E\n1: 8 E  9 E  10 E  J E  Q E  K E\n" +
                                       std::string(LINHAS_BASE[2]) + "\n" + LINHAS_BASE[3] + "\n" + LINHAS_BASE[4] +
                                       "\n" + LINHAS_BASE[5] + "\n6: 2 O  3 O  4 O  5 O  6 O\n" +
                                       "7: 8 O  9 O  10 O  J O  Q O  K O  JP\n";
// Built once before the tests run: every '\n' of the base text becomes "\r\n"; the byte-order mark
// is added only by the case that uses it.
const std::string COM_CRLF = [] {
    std::string t;
    for (char c : texto()) t += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return t;
}();

// Each escrito is compared with its simples: the README case with indentation, inline comments and
// '-' slots; a '#' glued to a card; a label followed only by a comment, which reads as if the line
// were absent; and a byte-order mark before a comment line, before the first label, or with CRLF
// ends.
const CasoEscrito ESCRITOS[] = {
    {"ExemploDoReadme",
     COLUNAS_DO_EXEMPLO + "    C:  7 O  -  JV  -        # the free cells 0 to 3 in order; - is an empty cell\n" +
         "    F:  3 E  -  -  A O       # foundations 0 to 3, each by its top card; - is empty\n",
     COLUNAS_DO_EXEMPLO + "C: 7 O - JV -\nF: 3 E - - A O\n"},
    {"ComentarioColadoNaCarta", texto(0, "0: A E  2 E  3 E  4 E  5 E  6 E  7 E# seven"), texto()},
    {"ComentarioDepoisDaColuna", texto(2, "2: A P  2 P  3 P  4 P  5 P  6 P  7 P   # 8 P is on line 5"), texto()},
    {"SoUmComentarioDepoisDoRotulo", texto(-1, nullptr, "C: # none yet"), texto()},
    {"MarcaDeOrdemDosBytes", "\xEF\xBB\xBF" + texto(), texto()},
    {"MarcaAntesDaPrimeiraColuna", "\xEF\xBB\xBF" + texto().substr(texto().find('\n') + 1), texto()},
    {"FinsDeLinhaDoWindows", "\xEF\xBB\xBF" + COM_CRLF, texto()},
};

class TextoEscrito : public ::testing::TestWithParam<CasoEscrito> {};

// Both tables are compared through their written text, so any difference the writer shows fails
// the test; the plain text is read first so that a failure there is reported as its own.
TEST_P(TextoEscrito, LidoComoOSimples) {
    Posicao escrito, simples;
    std::string erro;
    ASSERT_TRUE(leDistribuicao(GetParam().simples, simples, erro)) << "the plain text: " << erro;
    ASSERT_TRUE(leDistribuicao(GetParam().escrito, escrito, erro)) << erro;
    EXPECT_EQ(escreveDistribuicao(escrito), escreveDistribuicao(simples));
}

// The generator names each instance after nome, which gtest accepts only as letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Texto, TextoEscrito, ::testing::ValuesIn(ESCRITOS),
                         [](const ::testing::TestParamInfo<CasoEscrito>& i) { return std::string(i.param.nome); });

// The README's example is what the tests read.
TEST(LePosicao, ExemploDoReadmeNasCelulasENasFundacoes) {
    Posicao p;
    std::string erro;
    ASSERT_TRUE(leDistribuicao(ESCRITOS[0].escrito, p, erro)) << erro;
    // The C: line "7 O - JV -" fills cells 0 and 2 only; 7 O reads as rank 6 because ranks count
    // from 0.
    ASSERT_EQ(p.celulas[0].size(), 1u);
    EXPECT_EQ(valor(p.celulas[0][0]), (Valor{6, OUROS}));
    ASSERT_EQ(p.celulas[2].size(), 1u);
    EXPECT_EQ(valor(p.celulas[2][0]), CURINGA_V);
    // A foundation given by its top card "3 E" holds A E, 2 E and 3 E, three cards; "A O" gives
    // one.
    EXPECT_EQ(p.fundacoes[0].size(), 3u);
    ASSERT_EQ(p.fundacoes[3].size(), 1u);
    EXPECT_EQ(valor(p.fundacoes[3][0]), (Valor{0, OUROS}));
}

struct CasoSemente {
    const char* nome;
    // The seed handed to distribuicaoDaSemente.
    unsigned semente;
};
void PrintTo(const CasoSemente& c, std::ostream* os) { *os << c.nome; }

class IdaEVolta : public ::testing::TestWithParam<CasoSemente> {};

TEST_P(IdaEVolta, EscreveELeAMesmaDistribuicao) {
    // A seeded deal is written, read back, and then compared column by column and card by card.
    Posicao original = distribuicaoDaSemente(GetParam().semente), lida;
    std::string erro, escrito = escreveDistribuicao(original);
    ASSERT_TRUE(leDistribuicao(escrito, lida, erro)) << erro << "\n" << escrito;
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        ASSERT_EQ(lida.colunas[i].size(), original.colunas[i].size()) << "column " << i;
        for (std::size_t k = 0; k < lida.colunas[i].size(); ++k)
            EXPECT_EQ(valor(lida.colunas[i][k]), valor(original.colunas[i][k])) << "column " << i << " card " << k;
    }
    // Writing what was read must give the same text, so the written form is stable across a round
    // trip.
    EXPECT_EQ(escreveDistribuicao(lida), escrito);
}

// 4000000000 is above 2^31 − 1, so one seed does not fit a signed 32-bit int.
INSTANTIATE_TEST_SUITE_P(Texto, IdaEVolta,
                         ::testing::Values(CasoSemente{"Semente1", 1}, CasoSemente{"Semente77", 77},
                                           CasoSemente{"Semente4000000000", 4000000000u}),
                         [](const ::testing::TestParamInfo<CasoSemente>& i) { return std::string(i.param.nome); });

struct CasoRecusa {
    const char* nome;
    // The whole input handed to leDistribuicao.
    std::string texto;
    const char* esperado;  // a piece the message must contain
};
void PrintTo(const CasoRecusa& c, std::ostream* os) { *os << c.nome; }

const CasoRecusa RECUSAS[] = {
    {"RotuloForaDeOrdem", texto(0, "1: A E  2 E  3 E  4 E  5 E  6 E  7 E"), "line 2, token 1 \"1:\": expected \"0:\""},
    {"RotuloSemDoisPontos", texto(2, "2 A P  2 P  3 P  4 P  5 P  6 P  7 P"), "line 4, token 1 \"2\": expected \"2:\""},
    {"PostoDesconhecido", texto(1, "1: 8 E  9 E  11 E  J E  Q E  K E"), "line 3, token 6 \"11\": not a rank"},
    {"PostoEmMinuscula", texto(0, "0: a E  2 E  3 E  4 E  5 E  6 E  7 E"), "line 2, token 2 \"a\": not a rank"},
    {"NaipeDesconhecido", texto(4, "4: A C  2 C  3 X  4 C  5 C  6 C  7 C"),
     "line 6, token 7 \"X\": not a suit (E, P, C or O) for the rank \"3\""},
    {"NaipeDeDuasLetras", texto(4, "4: A C  2 C  3 CC  4 C  5 C  6 C  7 C"), "line 6, token 7 \"CC\": not a suit"},
    {"PostoSemNaipeNoFim", texto(5, "5: 8 C  9 C  10 C  J C  Q C  K"),
     "line 7, token 12 \"K\": the rank has no suit after it"},
    {"CartaColada", texto(3, "3: 8P  9 P  10 P  J P  Q P  K P"),
     "line 5, token 2 \"8P\": not a rank (A, 2 to 10, J, Q, K) nor a joker (JV, JP); write the rank and the suit "
     "apart, as \"8 P\""},
    {"CuringaDesconhecido", texto(7, "7: 8 O  9 O  10 O  J O  Q O  K O  JV  JX"),
     "line 9, token 15 \"JX\": not a rank"},
    {"CartaRepetida", texto(6, "6: A O  2 O  3 O  4 O  5 O  6 O  A E"),
     "line 8, token 14: the card \"A E\" was already given on line 2"},
    {"CuringaRepetido", texto(6, "6: A O  2 O  3 O  4 O  5 O  6 O  7 O  JP"),
     "line 9, token 15: the card \"JP\" was already given on line 8"},
    {"FaltaUmaCarta", texto(6, "6: A O  2 O  3 O  4 O  5 O  6 O"), "the deal lacks 1 card: 7 O"},
    {"FaltamOsCuringas", texto(7, "7: 8 O  9 O  10 O  J O  Q O  K O"), "the deal lacks 2 cards: JV, JP"},
    {"FaltaUmaColuna", texto(7), "the deal has 7 columns; it needs 8"},
    // A line out of place is named for what it is.
    {"NonaColuna", texto(-1, nullptr, "8: "),
     "line 10, token 1 \"8:\": there is no column 8; the 8 columns are labelled 0: to 7:"},
    {"ColunaDezNoMeio", texto(3, "10: 8 P  9 P  10 P  J P  Q P  K P"),
     "line 5, token 1 \"10:\": there is no column 10; the 8 columns are labelled 0: to 7:"},
    {"ColunaRepetida", texto(-1, nullptr, "3: "), "line 10, token 1 \"3:\": column 3 was already given on line 5"},
    {"FundacoesEmMinuscula", texto(-1, nullptr, "f: 3 E"),
     "line 10, token 1 \"f:\": labels are in capitals: F: for the foundations"},
    {"CelulasEmMinuscula", texto(-1, nullptr, "c: -"),
     "line 10, token 1 \"c:\": labels are in capitals: C: for the free cells"},
    {"MinusculaEntreAsColunas", texto(2, "f: 3 E"),
     "line 4, token 1 \"f:\": labels are in capitals: F: for the foundations"},
    {"TextoDepoisDaSetima", texto(-1, nullptr, "fim do jogo"),
     "line 10, token 1 \"fim\": not a line label; after the 8 columns only C: (the free cells) and F: (the "
     "foundations) may come"},
    {"TextoVazio", "", "the deal has 0 columns; it needs 8"},
    // Only the first bytes of the text may be a byte-order mark.
    {"MarcaDeOrdemNoMeio",
     texto(3,
           "\xEF\xBB\xBF"
           "3: 8 P  9 P  10 P  J P  Q P  K P"),
     "line 5, token 1"},
    {"ComentarioCortaACarta", texto(5, "5: 8 C  9 C  10 C  J C  Q C  K# C"),
     "line 7, token 12 \"K\": the rank has no suit after it"},
    {"ColunaComMaisDeTrinta",
     "0: A E 2 E 3 E 4 E 5 E 6 E 7 E 8 E 9 E 10 E J E Q E K E A P 2 P 3 P 4 P 5 P 6 P 7 P 8 P 9 P 10 P J P Q P K P "
     "A C 2 C 3 C 4 C 5 C\n1:\n2:\n3:\n4:\n5:\n6:\n7:\n",
     "line 1: column 0 has more than 30 cards"},
};

// A game in progress: a position whose cells and foundations hold cards.
// Columns 0 and 1 lose their first cards to the foundations and cells.
const std::string COLUNAS_DA_POSICAO =
    "0: 4 E  5 E  6 E  7 E\n"
    "1: 8 E  9 E  10 E  J E  Q E\n" +
    std::string(LINHAS_BASE[2]) + "\n" + LINHAS_BASE[3] + "\n" + LINHAS_BASE[4] + "\n" + LINHAS_BASE[5] + "\n" +
    LINHAS_BASE[6] + "\n" + LINHAS_BASE[7] + "\n";
std::string posicao(const char* celulas, const char* fundacoes, const char* depois = "") {
    return COLUNAS_DA_POSICAO + celulas + "\n" + fundacoes + "\n" + depois;
}

const CasoRecusa RECUSAS_DE_POSICAO[] = {
    {"CelulaComCartaRepetida", posicao("C: K E  - 7 E -", "F: 3 E"),
     "line 9, token 5: the card \"7 E\" was already given on line 1"},
    {"FundacaoComCartaDaColuna", posicao("C: K E", "F: 4 E"),
     "line 10, token 2: foundation 0 holds A E to 4 E, but the card \"4 E\" was already given on line 1"},
    {"ColunaComCartaDaFundacaoNomeiaAFundacao", "F: 4 E\n" + COLUNAS_DA_POSICAO + "C: K E\n",
     "line 2, token 2: the card \"4 E\" was already given on line 1 (foundation 0 holds A E to 4 E)"},
    {"DuasFundacoesDoMesmoNaipe", posicao("C: K E", "F: 3 E  2 E"),
     "line 10, token 4: foundation 1 holds A E to 2 E, but the card \"A E\" was already given on line 10 "
     "(foundation 0 holds A E to 3 E)"},
    {"CuringaNaFundacao", posicao("C: K E", "F: 3 E  JV"),
     "line 10, token 4 \"JV\": a joker never goes on a foundation"},
    {"QuintaCelula", posicao("C: K E  -  -  -  A C", "F: 3 E"),
     "line 9, token 7 \"A\": a fifth entry; there are 4 free cells"},
    {"DuasCartasNumaCelula", posicao("C: K E  -  -  - JV", "F: 3 E"), "line 9, token 7 \"JV\": a fifth entry"},
    {"QuintaFundacao", posicao("C: K E", "F: 3 E - - - -"),
     "line 10, token 7 \"-\": a fifth entry; there are 4 foundations"},
    {"SegundaLinhaDeCelulas", posicao("C: K E", "F: 3 E", "C: -\n"),
     "line 11: a second C: line (the free cells were "
     "given on line 9)"},
    {"SegundaLinhaDeFundacoes", posicao("C: K E", "F: 3 E", "F: -\n"), "line 11: a second F: line"},
    {"NaipeErradoNaCelula", posicao("C: K X", "F: 3 E"), "line 9, token 3 \"X\": not a suit"},
    {"FundacaoSemNaipe", posicao("C: K E", "F: 3"), "line 10, token 2 \"3\": the rank has no suit after it"},
    {"FaltaACartaDaCelula", posicao("C: -", "F: 3 E"), "the deal lacks 1 card: K E"},
    {"FaltaOPeDaFundacao", posicao("C: K E", "F: 2 E"), "the deal lacks 1 card: 3 E"},
};

// Read back the same: cells and foundations given as written, in any place
// among the column lines, with '-' for an empty slot and fewer than four
// entries leaving the rest empty.
TEST(LePosicao, CelulasEFundacoesLidasComoEscritas) {
    Posicao p;
    std::string erro;
    // The F: line comes before the columns and the C: line after them; the reader accepts both
    // places.
    ASSERT_TRUE(leDistribuicao("F: 3 E\n" + COLUNAS_DA_POSICAO + "C: -  K E\n", p, erro)) << erro;
    EXPECT_TRUE(p.celulas[0].empty());
    ASSERT_EQ(p.celulas[1].size(), 1u);
    // The cell's K E is rank 12; "-" leaves cell 0 empty, and cells 2 and 3, not written, stay
    // empty.
    EXPECT_EQ(valor(p.celulas[1][0]), (Valor{12, ESPADAS}));
    EXPECT_TRUE(p.celulas[2].empty() && p.celulas[3].empty());
    ASSERT_EQ(p.fundacoes[0].size(), 3u);
    // The top card 3 E stands for A E, 2 E and 3 E, stored from the bottom in that order.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(valor(p.fundacoes[0][k]), (Valor{k, ESPADAS}));
    EXPECT_TRUE(p.fundacoes[1].empty());
    ASSERT_EQ(p.colunas[0].size(), 4u);
    EXPECT_EQ(valor(p.colunas[0][0]), (Valor{3, ESPADAS}));

    const std::string escrito = escreveDistribuicao(p);
    // The writer pads cells and foundations to four entries with '-' and separates entries by two
    // spaces.
    EXPECT_NE(escrito.find("\nC:  -  K E  -  -\n"), std::string::npos) << escrito;
    EXPECT_NE(escrito.find("\nF:  3 E  -  -  -\n"), std::string::npos) << escrito;
    Posicao lida;
    ASSERT_TRUE(leDistribuicao(escrito, lida, erro)) << erro << "\n" << escrito;
    EXPECT_EQ(escreveDistribuicao(lida), escrito);
    // The position read back is handed to the solver, which must report it solved.
    EXPECT_EQ(resolve(lida).desfecho, Desfecho::RESOLVIDO);
}

// A fresh deal writes no cell or foundation line.
TEST(LePosicao, DistribuicaoNaoEscreveCelulasNemFundacoes) {
    const std::string escrito = escreveDistribuicao(distribuicaoDaSemente(5));
    // Empty cells and foundations write no label at all; a card such as "10 C" never has a colon
    // after its suit, so the search cannot match a card.
    EXPECT_EQ(escrito.find("C:"), std::string::npos) << escrito;
    EXPECT_EQ(escrito.find("F:"), std::string::npos) << escrito;
}

// Foundations written by their top cards, the kings included.
TEST(LePosicao, FundacoesCheiasIdaEVolta) {
    Posicao p;
    std::string erro;
    // Only the two jokers stay in columns; the four kings claim all 52 suited cards, so nothing is
    // missing.
    ASSERT_TRUE(leDistribuicao("0: JV\n1:\n2: JP\n3:\n4:\n5:\n6:\n7:\nF: K O  K C  K P  K E\n", p, erro)) << erro;
    // Each foundation holds A to K, 13 cards.
    for (int i = 0; i < NUM_FUNDACOES; ++i) ASSERT_EQ(p.fundacoes[i].size(), 13u) << i;
    // Foundations keep the order of the F: line: foundation 0 takes suit O, written first, and
    // foundation 3 takes suit E.
    EXPECT_EQ(valor(p.fundacoes[0].back()), (Valor{12, OUROS}));
    EXPECT_EQ(valor(p.fundacoes[3].back()), (Valor{12, ESPADAS}));
    EXPECT_NE(escreveDistribuicao(p).find("F:  K O  K C  K P  K E\n"), std::string::npos);
}

class TextoMalFormado : public ::testing::TestWithParam<CasoRecusa> {};

TEST_P(TextoMalFormado, RecusaComMensagemQueApontaOErro) {
    Posicao p;
    // A card placed beforehand, so the checks below can see whether the refused read touched p.
    p.colunas[0].push_back(Carta(3, COPAS, nullptr));
    std::string erro;
    // Every case must fail, and its message must contain the expected piece.
    EXPECT_FALSE(leDistribuicao(GetParam().texto, p, erro));
    EXPECT_NE(erro.find(GetParam().esperado), std::string::npos) << "message was: " << erro;
    // A refused text leaves the caller's position alone.
    ASSERT_EQ(p.colunas[0].size(), 1u);
    EXPECT_EQ(valor(p.colunas[0][0]), (Valor{3, COPAS}));
}

// The same test runs on both tables, with instance names prefixed Texto and Posicao.
INSTANTIATE_TEST_SUITE_P(Texto, TextoMalFormado, ::testing::ValuesIn(RECUSAS),
                         [](const ::testing::TestParamInfo<CasoRecusa>& i) { return std::string(i.param.nome); });
INSTANTIATE_TEST_SUITE_P(Posicao, TextoMalFormado, ::testing::ValuesIn(RECUSAS_DE_POSICAO),
                         [](const ::testing::TestParamInfo<CasoRecusa>& i) { return std::string(i.param.nome); });

TEST(DescreveLance, NomeiaAreasIndicesEQuantidade) {
    // A Lance lists origin area, origin index, card count, destination area and destination index.
    // Indices count from 0 but are shown from 1, and a count of 1 is left out of the words.
    EXPECT_EQ(descreveLance({AREA_COLUNA, 3, 2, AREA_COLUNA, 5}), "2 cards from column 4 to column 6");
    EXPECT_EQ(descreveLance({AREA_CELULA, 1, 1, AREA_FUNDACAO, 0}), "from free cell 2 to foundation 1");
    EXPECT_EQ(descreveLance({AREA_COLUNA, 7, 1, AREA_CELULA, 3}), "from column 8 to free cell 4");
}

// A player's words: the cards moved, named as the screen shows them, and
// the places counted from 1 from the left.
TEST(LanceParaOJogador, CartasELugaresComoOJogadorVe) {
    // Codes: suit (spades, clubs, hearts, diamonds) times 13 plus rank; 52
    // and 53 the red and the black joker.
    auto cartas = [](std::initializer_list<int> codigos) {
        std::vector<Carta> v;
        // cartaDoCodigo turns each code into a card by the scheme described above.
        for (int c : codigos) v.push_back(cartaDoCodigo(c));
        return v;
    };
    Posicao p;
    // Column 0 holds three cards, so one move can carry several and the words name each.
    p.colunas[0] = cartas({12, 26 + 11, 13 + 10});  // K♠ Q♥ J♣
    p.colunas[2] = cartas({52});
    p.colunas[3] = cartas({26 + 9});  // 10♥
    p.colunas[4] = cartas({53});
    p.colunas[5] = cartas({13 + 6});  // 7♣
    p.celulas[1] = cartas({39 + 5});  // 6♦
    p.celulas[3] = cartas({26 + 8});  // 9♥
    p.fundacoes[1] = cartas({26});    // A♥
    struct Caso {
        Lance lance;
        const char* sinais;
        const char* letras;
    };
    // Each case gives the expected words with suit signs and with suit letters; jokers read the
    // same in both.
    const Caso casos[] = {
        {{AREA_CELULA, 1, 1, AREA_COLUNA, 5},
         "6\u2666 from free cell 2 to column 6",
         "6D from free cell 2 to column 6"},
        {{AREA_COLUNA, 0, 3, AREA_COLUNA, 7},
         "K\u2660 Q\u2665 J\u2663 from column 1 to column 8",
         "KS QH JC from column 1 to column 8"},
        {{AREA_COLUNA, 3, 1, AREA_FUNDACAO, 1},
         "10\u2665 from column 4 to foundation 2",
         "10H from column 4 to foundation 2"},
        {{AREA_COLUNA, 2, 1, AREA_CELULA, 0},
         "red joker from column 3 to free cell 1",
         "red joker from column 3 to free cell 1"},
        {{AREA_COLUNA, 4, 1, AREA_CELULA, 2},
         "black joker from column 5 to free cell 3",
         "black joker from column 5 to free cell 3"},
        {{AREA_CELULA, 3, 1, AREA_FUNDACAO, 3},
         "9\u2665 from free cell 4 to foundation 4",
         "9H from free cell 4 to foundation 4"},
    };
    for (const Caso& c : casos) {
        // Failures are labelled with the move's plain description, since one loop checks several
        // moves.
        SCOPED_TRACE(descreveLance(c.lance));
        EXPECT_EQ(lanceParaOJogador(p, c.lance, Naipes::SINAIS), c.sinais);
        EXPECT_EQ(lanceParaOJogador(p, c.lance, Naipes::LETRAS), c.letras);
    }
    // The lines: the game's five numbers, then the words, each on the table
    // the moves before it left.
    EXPECT_EQ(linhasDosLances(p,
                              {{AREA_CELULA, 1, 1, AREA_COLUNA, 5},
                               {AREA_COLUNA, 5, 2, AREA_CELULA, 0},
                               {AREA_COLUNA, 5, 1, AREA_CELULA, 0}},
                              3, Naipes::LETRAS),
              "   1  2 1 1 1 5  6D from free cell 2 to column 6\n"
              "   2  1 5 2 2 0  7C 6D from column 6 to free cell 1\n")
        << "the refused second move ends the lines";
}

// A run onto a column of 29 cards lays its deepest card only: the words
// name the card that goes and the card that stays, on the table the game
// made; a move refused names the cards chosen.
TEST(LanceParaOJogador, CorridaDivididaDizQuaisVaoEQuaisFicam) {
    Mesa m;
    // The table is built from MESA_DA_CORRIDA_DIVIDIDA and converted to a Posicao, the form the
    // word functions take.
    monta(m, MESA_DA_CORRIDA_DIVIDIDA);
    const Posicao p = posicaoDaMesa(m);
    struct Caso {
        Lance lance;
        const char* letras;
    };
    // Moving 8H 7C onto column 0, which holds 29 cards, would pass 30, so only 8H goes and the
    // words say that 7C stays. The same two cards sent to a free cell move together.
    const Caso casos[] = {
        {{AREA_COLUNA, 1, 2, AREA_COLUNA, 0},
         "8H from column 2 to column 1, which then holds 30 cards; 7C stay in column 2"},
        {{AREA_COLUNA, 1, 1, AREA_COLUNA, 0}, "7C from column 2 to column 1"},
        {{AREA_COLUNA, 1, 2, AREA_CELULA, 0}, "8H 7C from column 2 to free cell 1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(descreveLance(c.lance));
        EXPECT_EQ(lanceParaOJogador(p, c.lance, Naipes::LETRAS), c.letras);
    }
    // After the first move 7C is still in column 2, so the second move finds it there and its line
    // names it.
    EXPECT_EQ(linhasDosLances(p, {{AREA_COLUNA, 1, 2, AREA_COLUNA, 0}, {AREA_COLUNA, 1, 1, AREA_CELULA, 1}}, 2,
                              Naipes::LETRAS),
              "   1  1 1 2 1 0  8H from column 2 to column 1, which then holds 30 cards; 7C stay in column 2\n"
              "   2  1 1 1 2 1  7C from column 2 to free cell 2\n");
}

TEST(NomeDaCarta, PostosNaipesECuringas) {
    // Rank 0 is written A, 9 as 10 and 12 as K; rank 10 is J, set apart from the joker JP by the
    // space.
    EXPECT_EQ(nomeDaCarta(Carta(0, ESPADAS, nullptr)), "A E");
    EXPECT_EQ(nomeDaCarta(Carta(9, COPAS, nullptr)), "10 C");
    EXPECT_EQ(nomeDaCarta(Carta(12, OUROS, nullptr)), "K O");
    EXPECT_EQ(nomeDaCarta(Carta(10, PAUS, nullptr)), "J P");
    // Jokers are written as one token with no suit after them.
    EXPECT_EQ(nomeDaCarta(Carta(NUMERO_CURINGA_VERMELHO, NAIPE_CURINGA_VERMELHO, nullptr)), "JV");
    EXPECT_EQ(nomeDaCarta(Carta(NUMERO_CURINGA_PRETO, NAIPE_CURINGA_PRETO, nullptr)), "JP");
}

}  // namespace
