// The wait for a click with the platform's steps played by the test: a
// library whose input thread is late with a press made while the last click
// was handled (it catches up at the wait's first sleep unless the wait has
// it take the press in first), a press made during the wait, a held button,
// a window destroyed from outside, a signal and the close button.

#include <gtest/gtest.h>

#include <allegro.h>

#include <csignal>
#include <ostream>

#include "InterfaceGrafica.h"
#include "Plataforma.h"

namespace {

// What the test's library and display do; -1 for never.
struct Caso {
    const char* nome;
    bool pressaoAtrasada;   // a press of the click just handled, not yet taken in
    int pressaoNoDescanso;  // a press made while the wait sleeps its Nth time
    bool botaoSeguro;       // the left button held down throughout
    int janelaSomeNoDescanso;
    int fechaNoDescanso;  // the close button
    int sinal;            // a quit signal already received
    bool sai;             // what the wait ends with
    int maisDescansos;    // the most sleeps it may take
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

const Caso CASOS[] = {
    {"PressaoAtrasadaNaoConta", true, -1, false, -1, 5, 0, true, 5},
    {"PressaoNaEsperaConta", false, 3, false, -1, 6, 0, false, 3},
    {"BotaoSeguroConta", false, -1, true, -1, -1, 0, false, 0},
    {"JanelaPerdidaComBotaoSeguro", false, -1, true, 0, -1, 0, true, 0},
    {"JanelaPerdidaEsperando", false, -1, false, 3, -1, 0, true, 100},
    {"SinalComBotaoSeguro", false, -1, true, -1, -1, SIGTERM, true, 0},
    {"FecharSoSemBotao", false, -1, false, -1, 2, 0, true, 2},
};

// The state the steps below play on, reset for each case.
struct Mundo {
    Caso caso{};
    bool pendente = false;
    bool janela = true;
    int descansos = 0;
} mundo;

// The library takes in what the display sent, calling its callback.
void entregaPendente() {
    if (!mundo.pendente) return;
    mundo.pendente = false;
    aoMexerNoMouse(MOUSE_FLAG_LEFT_DOWN);
}

void recolhe() { entregaPendente(); }

bool janelaExiste() { return mundo.janela; }

// While the wait sleeps the library's late thread catches up, and the
// case's events happen.
void descansa(unsigned int) {
    ++mundo.descansos;
    entregaPendente();
    const Caso& c = mundo.caso;
    if (mundo.descansos == c.pressaoNoDescanso) aoMexerNoMouse(MOUSE_FLAG_LEFT_DOWN);
    if (mundo.descansos == c.janelaSomeNoDescanso) mundo.janela = false;
    if (mundo.descansos == c.fechaNoDescanso) fecha.store(1);
    // A wait that never ends is a failure, not a hang.
    if (mundo.descansos > 1000) fecha.store(1);
}

const PassosDaEspera PASSOS = {recolhe, janelaExiste, descansa};

class Espera : public testing::TestWithParam<Caso> {
protected:
    void TearDown() override {
        fecha.store(0);
        sinalDeSaida.store(0);
        mouse_b = 0;
    }
};

TEST_P(Espera, TerminaComoDeve) {
    const Caso& c = GetParam();
    mundo = Mundo();
    mundo.caso = c;
    mundo.pendente = c.pressaoAtrasada;
    mundo.janela = c.janelaSomeNoDescanso != 0;
    mouse_b = c.botaoSeguro ? 1 : 0;
    fecha.store(0);
    sinalDeSaida.store(c.sinal);
    bool sair = false;
    esperaClique(sair, PASSOS);
    EXPECT_EQ(sair, c.sai) << (c.sai ? "taken as a click" : "taken as a quit");
    EXPECT_LE(mundo.descansos, c.maisDescansos);
}

INSTANTIATE_TEST_SUITE_P(Interface, Espera, testing::ValuesIn(CASOS),
                         [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

}  // namespace
