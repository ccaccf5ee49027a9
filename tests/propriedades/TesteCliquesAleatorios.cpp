// Random play: many games, each a long run of clicks anywhere and in any
// order through the game's own click cycle, with every click checked against
// the model (Partida.h). A failure names the game's seed and the click.

#include <gtest/gtest.h>

#include <random>

#include "Figuras.h"
#include "Partida.h"

namespace {

using modelo::Escolha;
using modelo::Partida;
using modelo::Retrato;
using modelo::TipoDeMesa;

// Where the player clicks next: mostly where something is (card bands, top
// cards, cells and foundations, the edges of the slots), sometimes anywhere,
// sometimes the same place again (a held button), and sometimes a move that
// does something, so that games get far (full foundations, long columns).
class Jogador {
public:
    explicit Jogador(unsigned semente) : g(semente) {}

    void sorteia(Partida& p, int& x, int& y) {
        Retrato r = p.retrato();
        int tipo = numero(100);
        if (tipo < 30 && util(p, r, x, y)) {
        } else if (tipo < 40) {
            x = ultimoX;
            y = ultimoY;
        } else if (tipo < 55) {
            x = numero(700);
            y = numero(700);
        } else {
            int s = numero(8);
            x = modelo::xSlot(s) + numero(72);
            int n = r.colunas[s].n;
            int onde = numero(4);
            if (onde == 0) {
                // The band of the k-th card from the top, on or beside its edges.
                int k = 1 + numero(std::min(n, 6) + 1);
                const int desvios[] = {-1, 0, 1, 10, 19, 20, 21};
                y = 116 + 20 * (n - k) + (k == 1 ? numero(99) - 1 : desvios[numero(7)]);
            } else if (onde == 1) {
                y = 96 + 20 * n + numero(99) - 1;  // a destination's top card
            } else if (onde == 2) {
                y = 8 + numero(101);  // the top row
            } else {
                const int bordas[] = {9, 10, 105, 106, 107, 110, 116, 117, 211, 212};
                y = bordas[numero(10)];
            }
            if (numero(4) == 0) {
                const int lados[] = {-1, 0, 1, 70, 71, 72, 73};
                x = modelo::xSlot(s) + lados[numero(7)];
            }
            x = std::clamp(x, 0, 699);
            y = std::clamp(y, 0, 699);
        }
        ultimoX = x;
        ultimoY = y;
    }

private:
    int numero(int n) { return static_cast<int>(g() % static_cast<unsigned>(n)); }

    // A click that takes part in a move that changes the table: a source
    // with somewhere to go, then such a destination, foundations first.
    bool util(Partida& p, const Retrato& r, int& x, int& y) {
        const Selecao& s = p.getSelecao();
        if (s.selecionado) {
            Escolha o{s.tipoOrigem, s.indiceOrigem, s.quantidade}, d;
            if (!destinoUtil(r, o, d)) return false;
            ponto(r, d, x, y);
            return true;
        }
        for (int tentativa = 0; tentativa < 12; ++tentativa) {
            Escolha o;
            int i = numero(12);
            if (i < 8) {
                int n = r.colunas[i].n;
                if (n == 0) continue;
                o = {AREA_COLUNA, i, 1 + numero(std::min(n, 5))};
                if (!modelo::corridaValida(r.colunas[i], o.quantidade)) continue;
            } else {
                if (r.celulas[i - 8].n == 0) continue;
                o = {AREA_CELULA, i - 8, 1};
            }
            Escolha d;
            if (!destinoUtil(r, o, d)) continue;
            ponto(r, o, x, y);
            return true;
        }
        return false;
    }

    bool destinoUtil(const Retrato& r, const Escolha& o, Escolha& d) {
        for (int i = 0; i < NUM_FUNDACOES; ++i)
            if (modelo::aceita(r, o, d = {AREA_FUNDACAO, i, 0})) return true;
        for (int tentativa = 0; tentativa < 12; ++tentativa) {
            int i = numero(12);
            d = i < 8 ? Escolha{AREA_COLUNA, i, 0} : Escolha{AREA_CELULA, i - 8, 0};
            if (modelo::aceita(r, o, d)) return true;
        }
        return false;
    }

    // The middle of what a choice names on the screen.
    void ponto(const Retrato& r, const Escolha& e, int& x, int& y) {
        int slot = e.tipo == AREA_FUNDACAO ? e.indice + 4 : e.indice;
        x = modelo::xSlot(slot) + 35;
        int n = r.colunas[e.indice].n;
        if (e.tipo != AREA_COLUNA) y = 50;
        else if (e.quantidade == 0) y = 146 + 20 * n;        // a destination: the top card
        else if (e.quantidade == 1) y = 146 + 20 * (n - 1);  // the top card's middle
        else y = 126 + 20 * (n - e.quantidade);              // a deeper card's band
        y = std::min(y, 699);
    }

    std::mt19937 g;
    int ultimoX = 0, ultimoY = 0;
};

struct CasoAleatorio {
    const char* nome;
    TipoDeMesa tipo;
    unsigned primeiraSemente;
    int partidas;
    int cliques;
};

void PrintTo(const CasoAleatorio& c, std::ostream* os) { *os << c.nome; }

class CliquesAleatorios : public testing::TestWithParam<CasoAleatorio> {
protected:
    void SetUp() override { iniciaAllegroSemJanela(); }
};

// Every click keeps all 54 cards on the table once each, the piles within
// their limits and rules, the first click without effect on the piles, and
// the second click to exactly the legal move (or nothing); every redraw
// shows the piles and draws nothing outside the back buffer.
TEST_P(CliquesAleatorios, NenhumaCartaSePerdeNenhumaPilhaSeCorrompe) {
    const CasoAleatorio& caso = GetParam();
    long escolhas = 0, movimentos = 0;
    int maiorColuna = 0, vitorias = 0;
    for (int i = 0; i < caso.partidas; ++i) {
        unsigned semente = caso.primeiraSemente + i;
        SCOPED_TRACE(std::string(modelo::nome(caso.tipo)) + " table, seed " + std::to_string(semente));
        Partida partida(caso.tipo, semente, i % 64 == 0);
        Jogador jogador(semente * 2654435761u);
        int semDesenho = 0;
        for (int c = 0; c < caso.cliques; ++c) {
            // The game redraws before every click while no source is
            // chosen; drawing costs more than all the rest, so only now and then here.
            if (!partida.getSelecao().selecionado && ++semDesenho >= 32) {
                semDesenho = 0;
                std::string f = partida.redesenha();
                ASSERT_TRUE(f.empty()) << "redraw before click " << c << ": " << f;
            }
            int x, y;
            jogador.sorteia(partida, x, y);
            std::string f = partida.clica(x, y);
            ASSERT_TRUE(f.empty()) << "click " << c << ": " << f;
        }
        std::string f = partida.redesenha(true);
        ASSERT_TRUE(f.empty()) << "last redraw: " << f;
        const Partida::Alcance& a = partida.getAlcance();
        escolhas += a.escolhas;
        movimentos += a.movimentos;
        maiorColuna = std::max(maiorColuna, a.maiorColuna);
        vitorias += a.venceu;
    }
    // The clicks must have played, not only missed.
    long total = static_cast<long>(caso.partidas) * caso.cliques;
    EXPECT_GT(escolhas, total / 5);
    EXPECT_GT(movimentos, total / 40);
    if (caso.tipo == TipoDeMesa::colunasLongas) {
        EXPECT_GE(maiorColuna, 28);
        EXPECT_GT(vitorias, 0);
    }
    std::printf("%ld clicks: %ld sources chosen, %ld moves, longest column %d, %d games won\n", total, escolhas,
                movimentos, maiorColuna, vitorias);
}

INSTANTIATE_TEST_SUITE_P(Mesas, CliquesAleatorios,
                         testing::Values(CasoAleatorio{"Distribuidas", TipoDeMesa::distribuida, 1, 300, 600},
                                         CasoAleatorio{"ColunasLongas", TipoDeMesa::colunasLongas, 1, 200, 600}),
                         [](const testing::TestParamInfo<CasoAleatorio>& i) { return i.param.nome; });

}  // namespace
