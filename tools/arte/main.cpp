// Draws the game's 55 images (54 card faces and the victory banner) as BMP
// files, the application icon as PNGs in nine sizes and one ICO, the
// window's icon as C++ source for the game, and a contact sheet showing all
// of them.
//
//   paciencia_arte --fontes DIR --cartas DIR --icones DIR [--folha FILE.png]
//                  [--icone-da-janela FILE.cpp]

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "Aplicacao.h"
#include "Desenho.h"
#include "Fontes.h"
#include "Imagem.h"
#include "Leiaute.h"

namespace {

// The icon's sizes, from the build (PACIENCIA_LADOS_DO_ICONE), which also
// installs them and names them in the tests.
const int LADOS_DO_ICONE[] = {PACIENCIA_LADOS_DO_ICONE};
// The sizes a web app manifest names (a phone's home screen and its splash
// screen): PNGs only, larger than an ICO holds; also from the build.
const int LADOS_DO_ICONE_DA_PAGINA[] = {PACIENCIA_LADOS_DO_ICONE_DA_PAGINA};
// The window icon carries the sizes a title bar or task bar shows; the
// larger ones come from the desktop entry's icon.
const int MAIOR_LADO_NA_JANELA = 64;

// A drawn image and the name it is shown under on the contact sheet.
struct Desenhada {
    cairo_surface_t* superficie;
    std::string nome;
};

int falha(const std::string& mensagem) {
    std::fprintf(stderr, "paciencia_arte: %s\n", mensagem.c_str());
    return 1;
}

// A fresh surface with a cairo context already on it, handed to `desenho`.
template <typename Desenho>
cairo_surface_t* desenha(cairo_format_t formato, int largura, int altura, Desenho desenho) {
    cairo_surface_t* s = cairo_image_surface_create(formato, largura, altura);
    cairo_t* cr = cairo_create(s);
    desenho(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

bool criaDiretorio(const std::string& caminho, std::string* erro) {
    std::error_code ec;
    std::filesystem::create_directories(caminho, ec);
    if (ec) *erro = "cannot create the directory " + caminho + ": " + ec.message();
    return !ec;
}

// The contact sheet: the four suits a row each, then the jokers and the
// banner, then the icon sizes over a chequer that shows their transparency.
cairo_surface_t* montaFolha(const Fontes& fontes, const std::vector<Desenhada>& cartas, const Desenhada& vencedor,
                            const std::vector<Desenhada>& icones) {
    const int margem = 14, folga = 10, legenda = 15;
    const int largura = 2 * margem + 13 * 71 + 12 * folga;
    const int alturaDasLinhas = 4 * (96 + legenda + folga) + (230 + legenda + folga) + 256 + legenda;
    const int altura = 2 * margem + alturaDasLinhas;
    return desenha(CAIRO_FORMAT_RGB24, largura, altura, [&](cairo_t* cr) {
        usaCor(cr, COR_MESA);  // the cards as they look on the game's table
        cairo_paint(cr);
        auto poe = [&](const Desenhada& d, double x, double y) {
            cairo_set_source_surface(cr, d.superficie, x, y);
            cairo_paint(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            escreve(cr, fontes.getCondensadaNegrito(), d.nome,
                    Letreiro{x + cairo_image_surface_get_width(d.superficie) / 2.0,
                             y + cairo_image_surface_get_height(d.superficie) + 4, 9});
        };
        double y = margem;
        for (int linha = 0; linha < 4; ++linha, y += 96 + legenda + folga)
            for (int i = 0; i < 13; ++i) poe(cartas[13 * linha + i], margem + i * (71 + folga), y);
        poe(cartas[52], margem, y);
        poe(cartas[53], margem + 71 + folga, y);
        poe(vencedor, margem + 3 * (71 + folga), y);
        y += 230 + legenda + folga;
        double x = margem;
        for (const Desenhada& d : icones) {
            int lado = cairo_image_surface_get_width(d.superficie);
            for (int cy = 0; cy < lado; cy += 8)
                for (int cx = 0; cx < lado; cx += 8) {
                    double tom = ((cx + cy) / 8) % 2 ? 0.80 : 0.93;
                    cairo_set_source_rgb(cr, tom, tom, tom);
                    cairo_rectangle(cr, x + cx, y + cy, std::min(8, lado - cx), std::min(8, lado - cy));
                    cairo_fill(cr);
                }
            poe(d, x, y);
            x += lado + folga;
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> opcoes;
    for (int i = 1; i + 1 < argc; i += 2) opcoes[argv[i]] = argv[i + 1];
    if (argc % 2 != 1 || !opcoes.count("--fontes") || !opcoes.count("--cartas") || !opcoes.count("--icones"))
        return falha(
            "usage: paciencia_arte --fontes DIR --cartas DIR --icones DIR [--folha FILE.png] "
            "[--icone-da-janela FILE.cpp]");
    for (const auto& [opcao, valor] : opcoes)
        if (opcao != "--fontes" && opcao != "--cartas" && opcao != "--icones" && opcao != "--folha" &&
            opcao != "--icone-da-janela")
            return falha("unknown option " + opcao);

    std::string erro;
    Fontes fontes;
    if (!fontes.carrega(opcoes["--fontes"], &erro)) return falha(erro);
    const std::string dirCartas = opcoes["--cartas"], dirIcones = opcoes["--icones"];
    if (!criaDiretorio(dirCartas, &erro) || !criaDiretorio(dirIcones, &erro)) return falha(erro);

    // The card faces, in the deck's own order and under the names the game asks for.
    std::vector<Desenhada> cartas;
    Carta baralho[NUM_CARTAS];
    criaBaralho(baralho);
    for (const Carta& c : baralho) {
        cairo_surface_t* s = desenha(CAIRO_FORMAT_RGB24, LARGURA_CARTA, ALTURA_CARTA,
                                     [&](cairo_t* cr) { desenhaCarta(cr, fontes, c.getNumero(), c.getNaipe()); });
        std::string nome = arquivoDaCarta(c);
        cartas.push_back({s, nome});
        if (!gravaBmp(s, dirCartas + "/" + nome, &erro)) return falha(erro);
    }
    Desenhada vencedor{desenha(CAIRO_FORMAT_RGB24, LARGURA_VENCEDOR, ALTURA_VENCEDOR,
                               [&](cairo_t* cr) { desenhaVencedor(cr, fontes); }),
                       "winner.bmp"};
    if (!gravaBmp(vencedor.superficie, dirCartas + "/winner.bmp", &erro)) return falha(erro);

    std::vector<Desenhada> icones;
    std::vector<cairo_surface_t*> superficiesDosIcones;
    for (int lado : LADOS_DO_ICONE) {
        cairo_surface_t* s = desenha(CAIRO_FORMAT_ARGB32, lado, lado, [&](cairo_t* cr) { desenhaIcone(cr, lado); });
        std::string nome = "paciencia-" + std::to_string(lado) + ".png";
        icones.push_back({s, std::to_string(lado) + " px"});
        superficiesDosIcones.push_back(s);
        if (!gravaPng(s, dirIcones + "/" + nome, &erro)) return falha(erro);
    }
    if (!gravaIco(superficiesDosIcones, dirIcones + "/paciencia.ico", &erro)) return falha(erro);
    for (int lado : LADOS_DO_ICONE_DA_PAGINA) {
        cairo_surface_t* s = desenha(CAIRO_FORMAT_ARGB32, lado, lado, [&](cairo_t* cr) { desenhaIcone(cr, lado); });
        bool gravou = gravaPng(s, dirIcones + "/paciencia-" + std::to_string(lado) + ".png", &erro);
        cairo_surface_destroy(s);
        if (!gravou) return falha(erro);
    }
    if (opcoes.count("--icone-da-janela")) {
        std::vector<cairo_surface_t*> naJanela;
        for (cairo_surface_t* s : superficiesDosIcones)
            if (cairo_image_surface_get_width(s) <= MAIOR_LADO_NA_JANELA) naJanela.push_back(s);
        if (!gravaIconeDaJanela(naJanela, opcoes["--icone-da-janela"], &erro)) return falha(erro);
    }

    if (opcoes.count("--folha")) {
        cairo_surface_t* folha = montaFolha(fontes, cartas, vencedor, icones);
        bool gravou = gravaPng(folha, opcoes["--folha"], &erro);
        cairo_surface_destroy(folha);
        if (!gravou) return falha(erro);
    }

    for (Desenhada& d : cartas) cairo_surface_destroy(d.superficie);
    for (Desenhada& d : icones) cairo_surface_destroy(d.superficie);
    cairo_surface_destroy(vencedor.superficie);
    return 0;
}
