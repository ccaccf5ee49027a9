#ifndef ARTE_FONTES_H
#define ARTE_FONTES_H

// The DejaVu faces the artwork is lettered with, loaded from their files so
// that every machine draws the same glyphs (no font substitution).

#include <cairo.h>

#include <string>

class Fontes {
public:
    Fontes() = default;
    ~Fontes();
    Fontes(const Fontes&) = delete;
    Fontes& operator=(const Fontes&) = delete;

    // Loads the faces from a directory holding the DejaVu TrueType files.
    // On failure *erro names the file and the result is false.
    bool carrega(const std::string& diretorio, std::string* erro);

    cairo_font_face_t* getSansNegrito() const { return sansNegrito; }
    cairo_font_face_t* getCondensadaNegrito() const { return condensadaNegrito; }
    cairo_font_face_t* getSerifNegrito() const { return serifNegrito; }
    cairo_font_face_t* getSerifCondensadaNegrito() const { return serifCondensadaNegrito; }

private:
    cairo_font_face_t* sansNegrito = nullptr;
    cairo_font_face_t* condensadaNegrito = nullptr;
    cairo_font_face_t* serifNegrito = nullptr;
    cairo_font_face_t* serifCondensadaNegrito = nullptr;
};

// Where a line of text goes: its ink is centred on x, its ink top lies at y,
// and it is squeezed sideways when wider than larguraMaxima (0: never).
struct Letreiro {
    double x;
    double y;
    double tamanho;
    double larguraMaxima = 0;
};

// Fills the text at the place given, in the current source colour.
void escreve(cairo_t* cr, cairo_font_face_t* face, const std::string& texto, const Letreiro& onde);

// Adds the text's outline to the current path instead, for strokes and
// shadows.
void contornaTexto(cairo_t* cr, cairo_font_face_t* face, const std::string& texto, const Letreiro& onde);

#endif
