// Loading the DejaVu faces from their files, once, for every drawing.

#include "Fontes.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

FT_Library bibliotecaFreeType() {
    static FT_Library biblioteca = nullptr;
    if (biblioteca == nullptr && FT_Init_FreeType(&biblioteca) != 0) biblioteca = nullptr;
    return biblioteca;
}

// cairo may keep a face past our last reference, so the FreeType face is
// released from cairo's own destroy hook.
const cairo_user_data_key_t chaveDaFace{};

void liberaFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

cairo_font_face_t* abreFace(const std::string& caminho, std::string* erro) {
    FT_Library biblioteca = bibliotecaFreeType();
    FT_Face face = nullptr;
    if (biblioteca == nullptr || FT_New_Face(biblioteca, caminho.c_str(), 0, &face) != 0) {
        if (erro) *erro = "cannot load the font " + caminho;
        return nullptr;
    }
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
    if (cairo_font_face_set_user_data(cf, &chaveDaFace, face, liberaFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(cf);
        FT_Done_Face(face);
        if (erro) *erro = "cairo cannot use the font " + caminho;
        return nullptr;
    }
    return cf;
}

// Selects the face and size, and moves to where the text's ink lands at the
// place asked for, squeezed sideways when it would be too wide.
void posiciona(cairo_t* cr, cairo_font_face_t* face, const std::string& texto, const Letreiro& onde) {
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, onde.tamanho);
    cairo_font_options_t* opcoes = cairo_font_options_create();
    cairo_font_options_set_antialias(opcoes, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_metrics(opcoes, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(opcoes, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, opcoes);
    cairo_font_options_destroy(opcoes);
    cairo_text_extents_t e;
    cairo_text_extents(cr, texto.c_str(), &e);
    double aperto = 1;
    if (onde.larguraMaxima > 0 && e.width > onde.larguraMaxima) aperto = onde.larguraMaxima / e.width;
    cairo_translate(cr, onde.x, onde.y);
    cairo_scale(cr, aperto, 1);
    cairo_move_to(cr, -e.x_bearing - e.width / 2, -e.y_bearing);
}

}  // namespace

Fontes::~Fontes() {
    for (cairo_font_face_t* f : {sansNegrito, condensadaNegrito, serifNegrito, serifCondensadaNegrito})
        if (f != nullptr) cairo_font_face_destroy(f);
}

bool Fontes::carrega(const std::string& diretorio, std::string* erro) {
    struct Arquivo {
        cairo_font_face_t** face;
        const char* nome;
    };
    for (Arquivo a : {Arquivo{&sansNegrito, "DejaVuSans-Bold.ttf"},
                      {&condensadaNegrito, "DejaVuSansCondensed-Bold.ttf"},
                      {&serifNegrito, "DejaVuSerif-Bold.ttf"},
                      {&serifCondensadaNegrito, "DejaVuSerifCondensed-Bold.ttf"}}) {
        *a.face = abreFace(diretorio + "/" + a.nome, erro);
        if (*a.face == nullptr) return false;
    }
    return true;
}

void escreve(cairo_t* cr, cairo_font_face_t* face, const std::string& texto, const Letreiro& onde) {
    cairo_save(cr);
    posiciona(cr, face, texto, onde);
    cairo_show_text(cr, texto.c_str());
    cairo_restore(cr);
}

void contornaTexto(cairo_t* cr, cairo_font_face_t* face, const std::string& texto, const Letreiro& onde) {
    cairo_save(cr);
    posiciona(cr, face, texto, onde);
    cairo_text_path(cr, texto.c_str());
    cairo_restore(cr);  // the path survives the restore, in device space
}
