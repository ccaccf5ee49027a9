// --janela on Windows: the game's window found among the desktop's
// top-level windows by its title, class and client size, and its client
// area copied through GDI into a 24-bit DIB section.

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <cwchar>
#include <vector>

#include "JanelaDoSistema.h"
#include "Leiaute.h"

namespace {

// The class Allegro registers for the game's window.
const wchar_t* const CLASSE_DA_JANELA = L"AllegroWindow";

// A window's text as UTF-8 (an empty string when it has none).
std::string textoDe(HWND w) {
    wchar_t largo[256];
    const int n = GetWindowTextW(w, largo, 256);
    if (n <= 0) return "";
    char estreito[768];
    const int m = WideCharToMultiByte(CP_UTF8, 0, largo, n, estreito, sizeof estreito, nullptr, nullptr);
    return m > 0 ? std::string(estreito, static_cast<std::size_t>(m)) : "";
}

// Whether a window bears the game's class and title.
bool doJogo(HWND w) {
    wchar_t classe[64];
    if (!GetClassNameW(w, classe, 64) || std::wcscmp(classe, CLASSE_DA_JANELA) != 0) return false;
    return textoDe(w) == NOME_DA_JANELA;
}

// The game's top-level windows: those shown at the game's size, and those
// minimised (which have no client area to measure).
struct Achadas {
    std::vector<HWND> visiveis;
    int minimizadas = 0;
    int escondidas = 0;
};

BOOL CALLBACK confere(HWND w, LPARAM dados) {
    Achadas& achadas = *reinterpret_cast<Achadas*>(dados);
    if (!doJogo(w)) return TRUE;
    if (IsIconic(w)) {
        ++achadas.minimizadas;
        return TRUE;
    }
    RECT r;
    if (!GetClientRect(w, &r) || r.right - r.left != LARGURA_JANELA || r.bottom - r.top != ALTURA_JANELA) return TRUE;
    if (IsWindowVisible(w)) achadas.visiveis.push_back(w);
    else ++achadas.escondidas;
    return TRUE;
}

// The game's client area on the screen.
RECT areaNaTela(HWND w) {
    POINT origem = {0, 0};
    ClientToScreen(w, &origem);
    return {origem.x, origem.y, origem.x + LARGURA_JANELA, origem.y + ALTURA_JANELA};
}

// Whether a shown window above the game's in the stacking order overlaps
// its table; `erro` then names it.
bool coberta(HWND janela, std::string& erro) {
    const RECT mesa = areaNaTela(janela);
    for (HWND w = GetWindow(janela, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) {
        RECT r, comum;
        if (!IsWindowVisible(w) || IsIconic(w) || !GetWindowRect(w, &r) || !IntersectRect(&comum, &r, &mesa)) continue;
        const std::string nome = textoDe(w);
        char id[32];
        std::snprintf(id, sizeof id, "%p", static_cast<void*>(w));
        erro = "the game window is covered by another window (" +
               (nome.empty() ? std::string(id) : "\"" + nome + "\"") + ", " + std::to_string(r.right - r.left) + " x " +
               std::to_string(r.bottom - r.top) + " at " + std::to_string(r.left) + ", " + std::to_string(r.top) +
               "); bring the game to the front";
        return true;
    }
    return false;
}

// The window's device context, given back when done.
struct ContextoDaJanela {
    HWND janela;
    HDC dc = GetDC(janela);
    ~ContextoDaJanela() {
        if (dc) ReleaseDC(janela, dc);
    }
};

// A 24-bit DIB section of the table's size, top row first, and a memory
// context it is selected into.
struct Copia {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ antigo = nullptr;
    const std::uint8_t* bits = nullptr;
    explicit Copia(HDC modelo) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = LARGURA_JANELA;
        info.bmiHeader.biHeight = -ALTURA_JANELA;  // negative: top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        void* dados = nullptr;
        dc = CreateCompatibleDC(modelo);
        bitmap = CreateDIBSection(modelo, &info, DIB_RGB_COLORS, &dados, nullptr, 0);
        bits = static_cast<const std::uint8_t*>(dados);
        if (dc && bitmap) antigo = SelectObject(dc, bitmap);
    }
    ~Copia() {
        if (antigo) SelectObject(dc, antigo);
        if (bitmap) DeleteObject(bitmap);
        if (dc) DeleteDC(dc);
    }
};

class JanelaWindows : public JanelaDoSistema {
public:
    explicit JanelaWindows(HWND achada) : janela(achada) {}

    // BitBlt from the window's own context: PrintWindow would ask the game
    // to draw, and a game busy with a click would keep the hint waiting.
    bool fotografa(ImagemRgb& tela, std::string& erro) override {
        ContextoDaJanela origem{janela};
        if (!origem.dc) {
            erro = "cannot read the game window's picture (no device context)";
            return false;
        }
        Copia copia(origem.dc);
        if (!copia.antigo || !copia.bits ||
            !BitBlt(copia.dc, 0, 0, LARGURA_JANELA, ALTURA_JANELA, origem.dc, 0, 0, SRCCOPY)) {
            erro = "cannot read the game window's picture (the copy through GDI failed)";
            return false;
        }
        GdiFlush();
        // Rows of blue, green, red bytes, each padded to four bytes.
        const std::size_t passo = (static_cast<std::size_t>(LARGURA_JANELA) * 3 + 3) & ~static_cast<std::size_t>(3);
        tela.largura = LARGURA_JANELA;
        tela.altura = ALTURA_JANELA;
        tela.oitoBitsPorCanal = true;
        tela.pixels.resize(static_cast<std::size_t>(LARGURA_JANELA) * ALTURA_JANELA);
        for (int y = 0; y < ALTURA_JANELA; ++y) {
            const std::uint8_t* linha = copia.bits + static_cast<std::size_t>(y) * passo;
            std::uint32_t* saida = tela.pixels.data() + static_cast<std::size_t>(y) * LARGURA_JANELA;
            for (int x = 0; x < LARGURA_JANELA; ++x, linha += 3)
                saida[x] = static_cast<std::uint32_t>(linha[2]) << 16 | static_cast<std::uint32_t>(linha[1]) << 8 |
                           linha[0];
        }
        return true;
    }

private:
    HWND janela;
};

}  // namespace

std::unique_ptr<JanelaDoSistema> achaJanelaDoJogo(std::string& erro) {
    Achadas achadas;
    EnumWindows(confere, reinterpret_cast<LPARAM>(&achadas));
    const std::size_t visiveis = achadas.visiveis.size();
    if (visiveis == 1) {
        if (coberta(achadas.visiveis.front(), erro)) return nullptr;
        return std::make_unique<JanelaWindows>(achadas.visiveis.front());
    }
    if (visiveis > 1) erro = std::to_string(visiveis) + " game windows are open on the desktop; close all but one";
    else if (achadas.minimizadas > 0) erro = "the game window is minimised on the desktop; restore it";
    else if (achadas.escondidas > 0) erro = "the game window is not shown on the desktop";
    else
        erro = std::string("no game window (a window named \"") + NOME_DA_JANELA +
               "\" of class AllegroWindow, 700 x 700) on the desktop";
    return nullptr;
}
