// Memory pictures for the drawing tests and their pixel comparison.

#include "Quadros.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

#include "Figuras.h"

namespace {

// How much larger than the copied area a fixture image is.
const int MARGEM_DA_IMAGEM = 4;

// Starts Allegro once for the whole test program, before any test runs.
class AllegroSemJanela : public testing::Environment {
public:
    // Google Test calls SetUp once, before the first test, so every test can rely on Allegro being
    // started.
    void SetUp() override { iniciaAllegroSemJanela(); }
};

// Registering from a namespace-scope initialiser runs before main; Google Test takes ownership of
// the environment, and the stored pointer only forces the call.
testing::Environment* const ambiente = testing::AddGlobalTestEnvironment(new AllegroSemJanela);

// A colour as (r,g,b) text for failure messages.
std::string textoDaCor(int cor) {
    std::ostringstream s;
    s << "(" << getr(cor) << "," << getg(cor) << "," << getb(cor) << ")";
    return s.str();
}

}  // namespace

const Cores& cores() {
    // The values follow the field order of Cores, from mesa through intocado and foraDaCarta;
    // being a function-local static, they are computed on the first call, which must come after
    // Allegro has set its colour depth.
    static const Cores c{makecol(0, 185, 100), makecol(0, 255, 255), makecol(100, 100, 100), makecol(255, 255, 255),
                         makecol(255, 255, 0), makecol(0, 0, 255),   makecol(255, 0, 0),     makecol(0, 255, 0),
                         makecol(1, 2, 3),     makecol(255, 0, 255)};
    return c;
}

// Filling with `intocado` means any pixel a drawing call writes differs from the background.
Quadro::Quadro(int largura, int altura) : Quadro(largura, altura, cores().intocado) {}

Quadro::Quadro(int largura, int altura, int cor) : bitmap(create_bitmap(largura, altura)) {
    clear_to_color(bitmap, cor);
}

// A deep copy: a new bitmap of the same size receives every pixel of `outro`.
Quadro::Quadro(const Quadro& outro) : bitmap(create_bitmap(outro.bitmap->w, outro.bitmap->h)) {
    blit(outro.bitmap, bitmap, 0, 0, 0, 0, bitmap->w, bitmap->h);
}

// Each Quadro owns its bitmap exclusively; assignment is deleted, so no two objects destroy the
// same bitmap.
Quadro::~Quadro() { destroy_bitmap(bitmap); }

namespace {

// The fixture images, made once per card and shared by every table like the
// game's own; released at exit, before Allegro shuts down.
struct ImagensDasCartas {
    std::map<Valor, BITMAP*> porValor;
    ~ImagensDasCartas() {
        for (auto& par : porValor) destroy_bitmap(par.second);
    }
};

}  // namespace

BITMAP* imagemDaCarta(Valor v) {
    static ImagensDasCartas imagens;
    // operator[] inserts a null pointer for a new value, and assigning through the reference fills
    // that map entry.
    BITMAP*& imagem = imagens.porValor[v];
    if (imagem == nullptr) {
        // A 75 x 100 bitmap whose inclusive rectangle 0..70 by 0..95 (71 x 96) is the card,
        // leaving a four-pixel margin on the right and bottom.
        imagem = create_bitmap(71 + MARGEM_DA_IMAGEM, 96 + MARGEM_DA_IMAGEM);
        clear_to_color(imagem, cores().foraDaCarta);
        rectfill(imagem, 0, 0, 70, 95, corDaCarta(v.numero, v.naipe));
    }
    return imagem;
}

namespace {

// Gives every card of every pile its fixture image, order unchanged.
void poeImagens(Mesa& m) {
    Carta c;
    for (PilhaInter& coluna : m.colunas) {
        // Popping everything into `temporaria` reverses the column, and popping it back restores
        // the original order.
        PilhaInter temporaria;
        while (coluna.desempilha(c)) temporaria.empilhaSempre(c);
        while (temporaria.desempilha(c)) {
            c.setImagem(imagemDaCarta(valor(c)));
            coluna.empilhaSempre(c);
        }
    }
    for (Pilha& celula : m.celulas) {
        // Only the top card of a cell gets an image.
        if (celula.desempilha(c)) {
            c.setImagem(imagemDaCarta(valor(c)));
            celula.empilha(c);
        }
    }
    for (PilhaDef& fundacao : m.fundacoes) {
        // The vector holds the cards top first; pushing from its end puts them back bottom first,
        // in their original order.
        std::vector<Carta> cartas;
        while (fundacao.desempilha(c)) cartas.push_back(c);
        for (auto i = cartas.rbegin(); i != cartas.rend(); ++i) {
            i->setImagem(imagemDaCarta(valor(*i)));
            fundacao.empilha(*i);
        }
    }
}

}  // namespace

void montaComImagens(Mesa& m, const std::string& texto) {
    monta(m, texto);
    poeImagens(m);
}

void pintaEsperado(BITMAP* destino, Mesa& m) {
    const Cores& k = cores();
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        // For example, column 2 is at x = 187, and its third card fills rows 156 to 251.
        int x = 25 + 81 * i;
        std::vector<Valor> cartas = conteudo(m.colunas[i]);
        if (cartas.empty()) rect(destino, x, 116, x + 70, 211, k.ciano);
        for (size_t p = 0; p < cartas.size(); ++p) {
            int y = 116 + 20 * static_cast<int>(p);
            rectfill(destino, x, y, x + 70, y + 95, corDaCarta(cartas[p].numero, cartas[p].naipe));
        }
    }
    for (int i = 0; i < NUM_CELULAS; ++i) {
        int x = 25 + 81 * i;
        std::vector<Valor> carta = conteudo(m.celulas[i]);
        if (carta.empty()) rect(destino, x, 10, x + 70, 105, k.cinza);
        else rectfill(destino, x, 10, x + 70, 105, corDaCarta(carta[0].numero, carta[0].naipe));
    }
    for (int i = 0; i < NUM_FUNDACOES; ++i) {
        // Only a foundation's top card is painted.
        int x = 349 + 81 * i;
        if (m.fundacoes[i].vazio()) {
            rect(destino, x, 10, x + 70, 105, k.branco);
        } else {
            Carta topo = m.fundacoes[i].getETopo();
            rectfill(destino, x, 10, x + 70, 105, corDaCarta(topo.getNumero(), topo.getNaipe()));
        }
    }
}

testing::AssertionResult mesmaImagem(BITMAP* obtido, BITMAP* esperado) {
    // Sizes are compared first, so the pixel loop never reads outside `esperado`.
    if (obtido->w != esperado->w || obtido->h != esperado->h)
        return testing::AssertionFailure()
               << "sizes differ: " << obtido->w << "x" << obtido->h << " against " << esperado->w << "x" << esperado->h;
    int diferentes = 0;
    // The box starts inverted, so the first differing pixel sets all four corners.
    Retangulo caixa{obtido->w, obtido->h, -1, -1};
    std::ostringstream primeiros;
    for (int y = 0; y < obtido->h; ++y) {
        for (int x = 0; x < obtido->w; ++x) {
            int a = getpixel(obtido, x, y), e = getpixel(esperado, x, y);
            if (a == e) continue;
            // Every difference is counted, but only the first four are described.
            if (diferentes < 4)
                primeiros << " (" << x << "," << y << ") is " << textoDaCor(a) << " not " << textoDaCor(e) << ";";
            ++diferentes;
            caixa = {std::min(caixa.x0, x), std::min(caixa.y0, y), std::max(caixa.x1, x), std::max(caixa.y1, y)};
        }
    }
    if (diferentes == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << diferentes << " pixels differ, within (" << caixa.x0 << "," << caixa.y0
                                       << ")-(" << caixa.x1 << "," << caixa.y1 << "):" << primeiros.str();
}
