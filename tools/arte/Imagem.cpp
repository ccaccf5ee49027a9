// Writing cairo surfaces as BMP, PNG, ICO and the window icon's C++ source.

#include "Imagem.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Little-endian writers: BMP and ICO headers are little-endian everywhere.
void poe16(std::vector<std::uint8_t>& v, unsigned valor) {
    v.push_back(valor & 0xff);
    v.push_back((valor >> 8) & 0xff);
}

void poe32(std::vector<std::uint8_t>& v, std::uint32_t valor) {
    poe16(v, valor & 0xffff);
    poe16(v, valor >> 16);
}

// The 40-byte BITMAPINFOHEADER shared by BMP files and ICO entries.
void poeCabecalhoDib(std::vector<std::uint8_t>& v, int largura, int altura, int bits, std::uint32_t bytesDaImagem) {
    poe32(v, 40);
    poe32(v, static_cast<std::uint32_t>(largura));
    poe32(v, static_cast<std::uint32_t>(altura));
    poe16(v, 1);     // planes
    poe16(v, bits);  // bits per pixel
    poe32(v, 0);     // BI_RGB: no compression
    poe32(v, bytesDaImagem);
    poe32(v, 2835);  // 72 dpi, in pixels per metre
    poe32(v, 2835);
    poe32(v, 0);
    poe32(v, 0);
}

// The pixel (x, y) of an ARGB32 or RGB24 surface, as cairo stores it.
std::uint32_t pixel(cairo_surface_t* s, int x, int y) {
    const unsigned char* dados = cairo_image_surface_get_data(s);
    std::uint32_t p;
    std::memcpy(&p, dados + y * cairo_image_surface_get_stride(s) + 4 * x, 4);
    return p;
}

// Un-premultiplies one channel: cairo keeps colour multiplied by alpha,
// files keep it straight.
std::uint8_t direto(std::uint32_t canal, std::uint32_t alfa) {
    if (alfa == 0) return 0;
    return static_cast<std::uint8_t>((canal * 255 + alfa / 2) / alfa);
}

bool gravaBytes(const std::vector<std::uint8_t>& bytes, const std::string& caminho, std::string* erro) {
    std::ofstream arquivo(caminho, std::ios::binary | std::ios::trunc);
    if (arquivo) arquivo.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (arquivo) arquivo.close();
    if (!arquivo) {
        if (erro) *erro = "cannot write " + caminho + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

cairo_status_t juntaBytes(void* destino, const unsigned char* dados, unsigned int n) {
    auto* v = static_cast<std::vector<std::uint8_t>*>(destino);
    v->insert(v->end(), dados, dados + n);
    return CAIRO_STATUS_SUCCESS;
}

// One ICO entry as a DIB: BGRA rows bottom-up, then the 1-bit AND mask that
// marks fully transparent pixels for readers that ignore alpha.
std::vector<std::uint8_t> dibDoIcone(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int lado = cairo_image_surface_get_width(s);
    const int bytesDaMascara = (lado + 31) / 32 * 4;
    std::vector<std::uint8_t> v;
    poeCabecalhoDib(v, lado, 2 * lado, 32, lado * lado * 4 + bytesDaMascara * lado);
    for (int y = lado - 1; y >= 0; --y) {
        for (int x = 0; x < lado; ++x) {
            std::uint32_t p = pixel(s, x, y), a = p >> 24;
            v.push_back(direto(p & 0xff, a));
            v.push_back(direto((p >> 8) & 0xff, a));
            v.push_back(direto((p >> 16) & 0xff, a));
            v.push_back(static_cast<std::uint8_t>(a));
        }
    }
    for (int y = lado - 1; y >= 0; --y) {
        std::vector<std::uint8_t> linha(bytesDaMascara, 0);
        for (int x = 0; x < lado; ++x)
            if ((pixel(s, x, y) >> 24) == 0) linha[x / 8] = static_cast<std::uint8_t>(linha[x / 8] | (0x80 >> (x % 8)));
        v.insert(v.end(), linha.begin(), linha.end());
    }
    return v;
}

}  // namespace

bool gravaBmp(cairo_surface_t* superficie, const std::string& caminho, std::string* erro) {
    cairo_surface_flush(superficie);
    const int largura = cairo_image_surface_get_width(superficie);
    const int altura = cairo_image_surface_get_height(superficie);
    const int bytesDaLinha = (3 * largura + 3) / 4 * 4;  // rows pad to 4 bytes
    const std::uint32_t bytesDaImagem = bytesDaLinha * altura;
    std::vector<std::uint8_t> v;
    v.push_back('B');
    v.push_back('M');
    poe32(v, 14 + 40 + bytesDaImagem);
    poe32(v, 0);
    poe32(v, 14 + 40);
    poeCabecalhoDib(v, largura, altura, 24, bytesDaImagem);
    for (int y = altura - 1; y >= 0; --y) {
        for (int x = 0; x < largura; ++x) {
            std::uint32_t p = pixel(superficie, x, y);
            v.push_back(p & 0xff);
            v.push_back((p >> 8) & 0xff);
            v.push_back((p >> 16) & 0xff);
        }
        v.resize(v.size() + bytesDaLinha - 3 * largura, 0);
    }
    return gravaBytes(v, caminho, erro);
}

std::vector<std::uint8_t> pngEmMemoria(cairo_surface_t* superficie) {
    std::vector<std::uint8_t> v;
    if (cairo_surface_write_to_png_stream(superficie, juntaBytes, &v) != CAIRO_STATUS_SUCCESS) v.clear();
    return v;
}

bool gravaPng(cairo_surface_t* superficie, const std::string& caminho, std::string* erro) {
    std::vector<std::uint8_t> v = pngEmMemoria(superficie);
    if (v.empty()) {
        if (erro) *erro = "cairo cannot encode " + caminho + " as PNG";
        return false;
    }
    return gravaBytes(v, caminho, erro);
}

bool gravaIco(const std::vector<cairo_surface_t*>& superficies, const std::string& caminho, std::string* erro) {
    std::vector<std::vector<std::uint8_t>> entradas;
    for (cairo_surface_t* s : superficies) {
        entradas.push_back(cairo_image_surface_get_width(s) >= 256 ? pngEmMemoria(s) : dibDoIcone(s));
        if (entradas.back().empty()) {
            if (erro) *erro = "cairo cannot encode an icon entry for " + caminho;
            return false;
        }
    }
    std::vector<std::uint8_t> v;
    poe16(v, 0);
    poe16(v, 1);  // type 1: icon
    poe16(v, static_cast<unsigned>(superficies.size()));
    std::uint32_t deslocamento = 6 + 16 * static_cast<std::uint32_t>(superficies.size());
    for (std::size_t i = 0; i < superficies.size(); ++i) {
        const int lado = cairo_image_surface_get_width(superficies[i]);
        const auto byteDoLado = static_cast<std::uint8_t>(lado >= 256 ? 0 : lado);  // 0 stands for 256
        v.push_back(byteDoLado);
        v.push_back(byteDoLado);
        v.push_back(0);  // no palette
        v.push_back(0);
        poe16(v, 1);
        poe16(v, 32);
        poe32(v, static_cast<std::uint32_t>(entradas[i].size()));
        poe32(v, deslocamento);
        deslocamento += static_cast<std::uint32_t>(entradas[i].size());
    }
    for (const auto& e : entradas) v.insert(v.end(), e.begin(), e.end());
    return gravaBytes(v, caminho, erro);
}

bool gravaIconeDaJanela(const std::vector<cairo_surface_t*>& superficies, const std::string& caminho,
                        std::string* erro) {
    std::ostringstream fonte;
    fonte << "// Written by paciencia_arte from the icon it draws; do not edit.\n"
             "#include \"IconeDaJanela.h\"\n\n"
             "const std::uint32_t ICONE_DA_JANELA[] = {\n";
    std::size_t quantos = 0;
    auto poe = [&](std::uint32_t valor) {
        fonte << "0x" << std::hex << valor << std::dec << (++quantos % 8 ? "u," : "u,\n");
    };
    for (cairo_surface_t* s : superficies) {
        cairo_surface_flush(s);
        const int lado = cairo_image_surface_get_width(s);
        poe(static_cast<std::uint32_t>(lado));
        poe(static_cast<std::uint32_t>(lado));
        for (int y = 0; y < lado; ++y)
            for (int x = 0; x < lado; ++x) {
                std::uint32_t p = pixel(s, x, y), a = p >> 24;
                poe(a << 24 | std::uint32_t(direto((p >> 16) & 0xff, a)) << 16 |
                    std::uint32_t(direto((p >> 8) & 0xff, a)) << 8 | direto(p & 0xff, a));
            }
    }
    fonte << "};\nconst std::size_t TAMANHO_DO_ICONE_DA_JANELA = " << quantos << ";\n";
    const std::string texto = fonte.str();
    return gravaBytes(std::vector<std::uint8_t>(texto.begin(), texto.end()), caminho, erro);
}
