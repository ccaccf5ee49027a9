// The application icon: nine PNG sizes for the icon theme and one ICO that
// holds all nine, and two larger PNGs for the web page's manifest, each with
// a transparent outside and an opaque middle.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Arquivos.h"

namespace {

const std::vector<int> LADOS = {256, 128, 96, 72, 64, 48, 32, 24, 16};
const std::vector<int> LADOS_DA_PAGINA = {512, 192};

std::string caminhoDoPng(int lado) {
    return std::string(ICONES_GERADOS) + "/paciencia-" + std::to_string(lado) + ".png";
}

// Alpha of a pixel of a cairo ARGB32 surface.
int alfa(cairo_surface_t* s, int x, int y) {
    std::uint32_t p;
    std::memcpy(&p, cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + 4 * x, 4);
    return p >> 24;
}

}  // namespace

class IconePng : public testing::TestWithParam<int> {};

// Each size is a square 8-bit RGBA PNG of its own size.
TEST_P(IconePng, TemOLadoEAlfa) {
    std::vector<std::uint8_t> bytes = leBytes(caminhoDoPng(GetParam()));
    CabecalhoPng c;
    ASSERT_TRUE(leCabecalhoPng(bytes, 0, c)) << caminhoDoPng(GetParam());
    EXPECT_EQ(c.largura, std::uint32_t(GetParam()));
    EXPECT_EQ(c.altura, std::uint32_t(GetParam()));
    EXPECT_EQ(c.bits, 8);
    EXPECT_EQ(c.tipoDeCor, 6);  // RGBA
}

// The corners are see-through and the middle solid, so the icon sits on
// any desktop background.
TEST_P(IconePng, FundoTransparenteEMeioOpaco) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(caminhoDoPng(GetParam()).c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    const int lado = GetParam();
    EXPECT_EQ(alfa(s, 0, 0), 0);
    EXPECT_EQ(alfa(s, lado - 1, lado - 1), 0);
    EXPECT_EQ(alfa(s, lado / 2, lado / 2), 255);
    cairo_surface_destroy(s);
}

// Each case named by its side, e.g. Lado256.
std::string nomeDoLado(const testing::TestParamInfo<int>& caso) { return "Lado" + std::to_string(caso.param); }

INSTANTIATE_TEST_SUITE_P(Tamanhos, IconePng, testing::ValuesIn(LADOS), nomeDoLado);
INSTANTIATE_TEST_SUITE_P(DaPagina, IconePng, testing::ValuesIn(LADOS_DA_PAGINA), nomeDoLado);

// The ICO directory lists the nine sizes once each at 32 bits per pixel;
// every entry lies inside the file and its image data (PNG or DIB) agrees
// with the directory about its size.
TEST(IconeIco, GuardaOsNoveTamanhos) {
    std::vector<std::uint8_t> v = leBytes(std::string(ICONES_GERADOS) + "/paciencia.ico");
    ASSERT_GE(v.size(), 6u);
    EXPECT_EQ(le16(v, 0), 0u);
    EXPECT_EQ(le16(v, 2), 1u);  // an icon, not a cursor
    const std::size_t n = le16(v, 4);
    ASSERT_EQ(n, LADOS.size());
    ASSERT_GE(v.size(), 6 + 16 * n);
    std::multiset<int> lados;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t e = 6 + 16 * i;
        const int lado = v[e] == 0 ? 256 : v[e];
        SCOPED_TRACE("entry of " + std::to_string(lado) + " px");
        lados.insert(lado);
        EXPECT_EQ(v[e + 1], v[e]);  // square
        EXPECT_EQ(le16(v, e + 4), 1u);
        EXPECT_EQ(le16(v, e + 6), 32u);
        const std::uint32_t tamanho = le32(v, e + 8), inicio = le32(v, e + 12);
        ASSERT_LE(std::size_t(inicio) + tamanho, v.size());
        CabecalhoPng png;
        if (leCabecalhoPng(v, inicio, png)) {
            EXPECT_EQ(png.largura, std::uint32_t(lado));
            EXPECT_EQ(png.altura, std::uint32_t(lado));
            EXPECT_EQ(png.tipoDeCor, 6);
        } else {
            // A DIB: its height counts the colour rows and the mask rows.
            EXPECT_EQ(le32(v, inicio), 40u);
            EXPECT_EQ(le32(v, inicio + 4), std::uint32_t(lado));
            EXPECT_EQ(le32(v, inicio + 8), std::uint32_t(2 * lado));
            EXPECT_EQ(le16(v, inicio + 14), 32u);
            const std::uint32_t mascara = (lado + 31) / 32 * 4 * lado;
            EXPECT_EQ(tamanho, 40 + 4u * lado * lado + mascara);
            // Bottom-up rows: the first pixel is the bottom-left corner,
            // transparent, and its mask bit says so; the middle is opaque.
            EXPECT_EQ(v[inicio + 40 + 3], 0);
            EXPECT_EQ(v[inicio + 40 + 4 * lado * lado] & 0x80, 0x80);
            const std::size_t meio = inicio + 40 + 4 * (lado / 2 * lado + lado / 2);
            EXPECT_EQ(v[meio + 3], 255);
        }
    }
    EXPECT_EQ(lados, std::multiset<int>(LADOS.begin(), LADOS.end()));
}
