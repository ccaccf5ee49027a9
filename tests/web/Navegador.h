#ifndef NAVEGADOR_H
#define NAVEGADOR_H

// The web tests' harness: the game's site served on 127.0.0.1 and opened in
// a real browser (headless Chromium or Firefox, or WebKit), through the driver
// piloto.mjs, with the clicks, taps and keys a player makes and pictures of
// the canvas. Canvas coordinates throughout (0..699), whatever the page's
// scale.

#include <sys/types.h>

#include <string>

#include "ServidorX.h"

class Navegador {
public:
    // Starts the driver, serves `site` and opens `qual` ("chromium",
    // "firefox" or "webkit") with a fresh profile, its language `idioma`.
    // `pronto()` says whether it all worked; `erro()` says what failed.
    Navegador(const std::string& qual, const std::string& site, const std::string& idioma = "en-US");
    ~Navegador();
    Navegador(const Navegador&) = delete;
    Navegador& operator=(const Navegador&) = delete;

    bool pronto() const { return vivo && falha.empty(); }
    const std::string& erro() const { return falha; }
    // Why the last clicaEEspera was not taken.
    const std::string& recusa() const { return ultimaRecusa; }
    const std::string& endereco() const { return url; }

    // One command of piloto.mjs; its answer after "ok", or false with the
    // answer kept in erro().
    bool comando(const std::string& linha, std::string* resposta = nullptr, int segundos = 90);

    // A new tab of `largura` x `altura` CSS pixels on `caminho` of the site;
    // `toque`: a phone's touch screen; `escala`: device pixels to a CSS pixel.
    bool abre(int largura, int altura, bool toque = false, const std::string& caminho = "index.html", int escala = 1);
    // Waits for the page's state (carregando, jogando, terminou, erro);
    // the state it reached.
    std::string espera(const std::string& estado, int segundos = 30);
    // Waits for the game's first picture: state jogando, the busy lamp green.
    bool esperaPrimeiraImagem(int segundos = 30);
    Tela fotografa();
    uint32_t pixel(int x, int y);
    // A button pressed and released (botao 0 left, 1 middle, 2 right).
    void aperta(int x, int y, int botao = 0);
    void solta(int botao = 0);
    // A click (or with `dedo`, a finger's tap) of 60 ms that the game takes
    // up: the busy lamp seen red, then green, and the game back in its wait.
    // False when the game did not react.
    bool clicaEEspera(int x, int y, bool dedo = false);
    void tecla(const std::string& nome);
    std::string texto(const std::string& seletor);
    std::string dado(const std::string& nome);
    // Saves a screenshot of the page (PNG).
    void captura(const std::string& arquivo);

private:
    pid_t pid = -1;
    int entrada = -1;
    int saida = -1;
    bool vivo = false;
    std::string falha;
    std::string url;
    std::string pendente;
    std::string arquivoDaFoto;
    std::string ultimaRecusa;
};

#endif
