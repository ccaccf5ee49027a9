// The table at the densities screens have (1, 2 and 3 device pixels to a
// CSS pixel): drawn sharp, as a screenshot of the page shows it, and a
// click still landing on the card under the pointer.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "ArquivoPng.h"
#include "PaginaAberta.h"
#include "Temporarios.h"

namespace {

const int LARGURA_DA_PAGINA = 900, ALTURA_DA_PAGINA = 800;

// Whether two colours differ by at most `tolerancia` in every channel.
bool perto(uint32_t a, uint32_t b, int tolerancia) { return pareceCor(a, b, tolerancia); }

// The sum of the channels' differences: how far apart two colours are.
int contraste(uint32_t a, uint32_t b) {
    int soma = 0;
    for (int deslocamento : {16, 8, 0})
        soma += std::abs(static_cast<int>((a >> deslocamento) & 0xFF) - static_cast<int>((b >> deslocamento) & 0xFF));
    return soma;
}

// How the screenshot shows the edges between the canvas's pixels along some
// of its rows: `bordas`, the edges of contrast between two neighbouring
// pixels of the game, and `borradas`, the device pixels near those edges
// that are like neither side (a blend). A sharp picture blends an edge
// over at most the one device pixel it crosses; the canvas stretched
// smoothly blends it over as many as the scale.
struct Bordas {
    int bordas = 0;
    int borradas = 0;
};

// Along the game's rows `linhas`, from column x0 to x1: `jogo` the game's
// pixels, `foto` the page's screenshot, the canvas's box starting at
// device pixel (esquerda, topo) with `porPixel` device pixels to a game
// pixel.
Bordas contaBordas(const Tela& jogo, const ImagemRgb& foto, double esquerda, double topo, double porPixel,
                   const std::vector<int>& linhas, int x0, int x1) {
    const int CONTRASTE_DE_BORDA = 120, TOLERANCIA = 28;
    Bordas b;
    for (int y : linhas) {
        for (int x = x0; x < x1; ++x)
            if (contraste(jogo.em(x, y), jogo.em(x + 1, y)) >= CONTRASTE_DE_BORDA) ++b.bordas;
        // The device row through the middle of the game's row.
        const int v = static_cast<int>(std::floor(topo + (y + 0.5) * porPixel));
        const int u0 = static_cast<int>(std::ceil(esquerda + x0 * porPixel)),
                  u1 = static_cast<int>(std::floor(esquerda + (x1 + 1) * porPixel));
        for (int u = u0; u < u1; ++u) {
            const double g = (u + 0.5 - esquerda) / porPixel;
            const int x = static_cast<int>(std::floor(g));
            // The game's pixel under the device pixel, and its neighbour on
            // the nearer side.
            const int vizinho = g - x < 0.5 ? x - 1 : x + 1;
            if (x < x0 || x > x1 || vizinho < 0 || vizinho >= jogo.largura) continue;
            const uint32_t a = jogo.em(x, y), c = jogo.em(vizinho, y);
            if (contraste(a, c) < CONTRASTE_DE_BORDA) continue;
            const uint32_t visto = foto.pixels[static_cast<size_t>(v) * foto.largura + u];
            if (!perto(visto, a, TOLERANCIA) && !perto(visto, c, TOLERANCIA)) ++b.borradas;
        }
    }
    return b;
}

// The page at each density in turn, each its own tab.
class Escalas : public Pagina {};

// At each density: the screenshot's card edges blended over at most about
// one device pixel each (card outlines, faces and pips of every column's
// top card), and a click on a card choosing that card, framed where it
// lies, and a second letting it go.
TEST_P(Escalas, NitidaECertaEmCadaDensidade) {
    // The browser names the picture's kind by the file's ending.
    const std::string modelo = arquivoTemporario("captura"), arquivo = modelo + ".png";
    std::remove(modelo.c_str());
    for (int escala : {1, 2, 3}) {
        SCOPED_TRACE("device pixels to a CSS pixel: " + std::to_string(escala));
        ASSERT_NO_FATAL_FAILURE(abreOJogo(LARGURA_DA_PAGINA, ALTURA_DA_PAGINA, false, escala));
        Tela jogo = navegador->fotografa();
        MesaLida mesa = reconhecedor.le(jogo);
        ASSERT_EQ(mesa.totalDeCartas(), 54) << mesa.texto();

        std::string caixa;
        ASSERT_TRUE(navegador->comando("retangulo", &caixa)) << navegador->erro();
        double x, y, l, a;
        std::istringstream(caixa) >> x >> y >> l >> a;
        ASSERT_TRUE(navegador->comando("captura " + arquivo)) << navegador->erro();
        ImagemRgb foto;
        std::string erro;
        ASSERT_TRUE(lePng(arquivo, LARGURA_DA_PAGINA * escala, ALTURA_DA_PAGINA * escala, foto, erro))
            << "the screenshot is not the page at this density: " << erro;
        std::remove(arquivo.c_str());

        Bordas b;
        for (int coluna = 0; coluna < NUM_COLUNAS; ++coluna) {
            const int n = static_cast<int>(mesa.colunas[coluna].size());
            const int x0 = X_PRIMEIRO_SLOT + PASSO_SLOT * coluna, topo = Y_COLUNAS + FAIXA_CARTA * (n - 1);
            std::vector<int> linhas;
            for (int dy = 8; dy < ALTURA_CARTA - 8; dy += 11) linhas.push_back(topo + dy);
            Bordas desta = contaBordas(jogo, foto, x * escala, y * escala, l * escala / LARGURA_JANELA, linhas, x0 - 3,
                                       x0 + LARGURA_CARTA + 2);
            b.bordas += desta.bordas;
            b.borradas += desta.borradas;
        }
        ASSERT_GT(b.bordas, 100) << "too few card edges to judge: " << b.bordas;
        EXPECT_LE(b.borradas, b.bordas + b.bordas / 5)
            << b.borradas << " blended device pixels at " << b.bordas << " card edges: the table is shown blurred";

        auto [xc, yc] = meioDoTopo(mesa, escala + 1);
        ASSERT_TRUE(navegador->clicaEEspera(xc, yc)) << navegador->recusa();
        Tela t = navegador->fotografa();
        EXPECT_EQ(lampadaSelecao(t), SELECIONADO) << "the click chose nothing";
        const int x0 = X_PRIMEIRO_SLOT + PASSO_SLOT * (escala + 1),
                  topo = Y_COLUNAS + FAIXA_CARTA * (int(mesa.colunas[escala + 1].size()) - 1);
        for (auto [dx, dy] :
             {std::pair{0, 0}, {LARGURA_CARTA - 1, 0}, {0, ALTURA_CARTA - 1}, {LARGURA_CARTA - 1, ALTURA_CARTA - 1}})
            EXPECT_EQ(t.em(x0 + dx, topo + dy), rgbDe(RGB_DESTAQUE)) << "not the card clicked: " << dx << "," << dy;
        ASSERT_TRUE(navegador->clicaEEspera(xc, yc)) << navegador->recusa();
        EXPECT_TRUE(esperaMesa(mesa.texto())) << "the second click did not let the card go";
    }
}

INSTANTIATE_TEST_SUITE_P(Navegadores, Escalas, testing::Values("chromium", "firefox"), nomeDoNavegador);

}  // namespace
