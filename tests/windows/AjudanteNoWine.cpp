// A Windows program the Wine tests run beside the game, to see the desktop
// as Windows programs see it:
//   ajudante caixa SECONDS        waits for a message box and prints its
//                                 title, then its text (UTF-8); exit 1 if
//                                 none came
//   ajudante isca X Y W H         opens a window of the game's class and
//                                 title, W x H at X, Y, until closed
//   ajudante minimiza             minimises the game's window
// Built with the mingw cross compiler by the host tree.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string utf8(const wchar_t* largo) {
    char estreito[4096];
    const int n = WideCharToMultiByte(CP_UTF8, 0, largo, -1, estreito, sizeof estreito, nullptr, nullptr);
    return n > 0 ? std::string(estreito) : "";
}

// The message box's text: the static control Windows gives the id 0xFFFF.
int caixa(int segundos) {
    for (int i = 0; i < segundos * 10; ++i) {
        HWND w = FindWindowW(L"#32770", nullptr);
        if (w) {
            wchar_t titulo[256] = L"", texto[2048] = L"";
            GetWindowTextW(w, titulo, 256);
            GetDlgItemTextW(w, 0xFFFF, texto, 2048);
            std::printf("%s\n%s\n", utf8(titulo).c_str(), utf8(texto).c_str());
            return 0;
        }
        Sleep(100);
    }
    return 1;
}

LRESULT CALLBACK trataIsca(HWND w, UINT m, WPARAM a, LPARAM b) {
    if (m == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(w, m, a, b);
}

// A window only the game's class and title make look like the game's (or,
// over the game, one that covers it).
int isca(int x, int y, int largura, int altura) {
    WNDCLASSW classe = {};
    classe.lpfnWndProc = trataIsca;
    classe.hInstance = GetModuleHandleW(nullptr);
    classe.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    classe.lpszClassName = L"AllegroWindow";
    RegisterClassW(&classe);
    HWND w = CreateWindowW(L"AllegroWindow", L"paciencia", WS_POPUP, x, y, largura, altura, nullptr, nullptr,
                           classe.hInstance, nullptr);
    ShowWindow(w, SW_SHOWNOACTIVATE);
    std::printf("ready\n");
    std::fflush(stdout);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 0;
}

// The game's window minimised, as its title bar's button does.
int minimiza() {
    HWND w = FindWindowW(L"AllegroWindow", L"paciencia");
    if (!w) return 1;
    ShowWindow(w, SW_MINIMIZE);
    return IsIconic(w) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "caixa") == 0) return caixa(std::atoi(argv[2]));
    if (argc == 6 && std::strcmp(argv[1], "isca") == 0)
        return isca(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    if (argc == 2 && std::strcmp(argv[1], "minimiza") == 0) return minimiza();
    std::fprintf(stderr, "usage: ajudante caixa SECONDS | isca X Y W H | minimiza\n");
    return 2;
}
