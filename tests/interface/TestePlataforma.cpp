// The rule that decides whether the window's icon goes to the display, with
// both of the display's request sizes passed in: Xvfb always has the
// big-requests extension, so a server without it is met only here.

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>

#include "IconeDaJanela.h"
#include "Plataforma.h"

namespace {

// The largest requests, in 4-byte units: the core protocol's, and the
// big-requests extension's as Xorg gives it (0 when the server lacks it).
const long NUCLEO = 65535;
const long ESTENDIDO = 4194303;
// The icon's header: the request's own fields take up to 64 units.
const std::size_t CABECALHO = 64;

struct CasoDoPedido {
    const char* nome;
    std::size_t valores;
    long estendido;
    bool cabe;
};
void PrintTo(const CasoDoPedido& c, std::ostream* os) { *os << c.nome; }

const CasoDoPedido CASOS[] = {
    {"IconeDoJogoSemExtensao", TAMANHO_DO_ICONE_DA_JANELA, 0, true},
    {"IconeDoJogoComExtensao", TAMANHO_DO_ICONE_DA_JANELA, ESTENDIDO, true},
    {"NoLimiteDoNucleoSemExtensao", NUCLEO - CABECALHO - 1, 0, true},
    {"UmAlemDoNucleoSemExtensao", NUCLEO - CABECALHO, 0, false},
    {"UmAlemDoNucleoComExtensao", NUCLEO - CABECALHO, ESTENDIDO, true},
    {"GrandeSemExtensao", 300000, 0, false},
    {"GrandeComExtensao", 300000, ESTENDIDO, true},
    {"NoLimiteDaExtensao", ESTENDIDO - CABECALHO - 1, ESTENDIDO, true},
    {"UmAlemDaExtensao", ESTENDIDO - CABECALHO, ESTENDIDO, false},
};

class IconeNoPedido : public testing::TestWithParam<CasoDoPedido> {};

TEST_P(IconeNoPedido, CabeOuNao) {
    const CasoDoPedido& c = GetParam();
    EXPECT_EQ(iconeCabeNumPedido(c.valores, c.estendido, NUCLEO), c.cabe)
        << c.valores << " values, largest request " << c.estendido << " (extended) and " << NUCLEO << " (core)";
}

INSTANTIATE_TEST_SUITE_P(Plataforma, IconeNoPedido, testing::ValuesIn(CASOS),
                         [](const testing::TestParamInfo<CasoDoPedido>& i) { return std::string(i.param.nome); });

}  // namespace
