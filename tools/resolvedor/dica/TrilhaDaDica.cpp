// The hints' kept way: cut of its loops, and written and read as text, then
// replayed through the game's moves.

#include "TrilhaDaDica.h"

#include <sstream>

namespace {

// The text form opens with this line; leTrilha refuses any text whose first line differs.
const char* const PRIMEIRA_LINHA = "paciencia-resolve hint 1";
const char* const LINHA_DOS_LANCES = "moves:";

}  // namespace

// Needs `posicoes` to hold one table more than `lances`, the start first. Example: tables A B C B
// D under moves m1 to m4 keep m1 and m2, cut back to m1 when B comes again, then keep m4, leaving
// m1 m4 and tables A B D.
void semVoltas(std::vector<Lance>& lances, std::vector<Arranjo>& posicoes) {
    std::vector<Lance> saida;
    std::vector<Arranjo> vistas{posicoes.front()};
    for (std::size_t k = 0; k < lances.size(); ++k) {
        const std::size_t j = ondeEsta(vistas, posicoes[k + 1]);
        if (j < vistas.size()) {
            // Back at a table seen before: the moves since are a loop.
            saida.resize(j);
            vistas.resize(j + 1);
        } else {
            saida.push_back(lances[k]);
            vistas.push_back(posicoes[k + 1]);
        }
    }
    lances = saida;
    posicoes = vistas;
}

// Finds the first equal table by a linear scan, so duplicates answer with their earliest index.
std::size_t ondeEsta(const std::vector<Arranjo>& posicoes, const Arranjo& tabela) {
    for (std::size_t i = 0; i < posicoes.size(); ++i)
        if (posicoes[i] == tabela) return i;
    return posicoes.size();
}

std::string escreveTrilha(const TrilhaDaDica& t) {
    std::string s = std::string(PRIMEIRA_LINHA) + "\n" + escreveDistribuicao(t.inicio) + LINHA_DOS_LANCES + "\n";
    for (const Lance& l : t.lances)
        s += std::to_string(l.tipoOrigem) + " " + std::to_string(l.indiceOrigem) + " " + std::to_string(l.quantidade) +
             " " + std::to_string(l.tipoDestino) + " " + std::to_string(l.indiceDestino) + "\n";
    return s;
}

bool leTrilha(const std::string& texto, TrilhaDaDica& t, std::vector<Arranjo>& posicoes, std::string& erro) {
    std::istringstream linhas(texto);
    std::string linha;
    if (!std::getline(linhas, linha) || linha != PRIMEIRA_LINHA) {
        erro = "not a kept hint";
        return false;
    }
    std::string tabela;
    while (std::getline(linhas, linha) && linha != LINHA_DOS_LANCES) tabela += linha + "\n";
    if (linha != LINHA_DOS_LANCES) {
        erro = "no moves line";
        return false;
    }
    if (!leDistribuicao(tabela, t.inicio, erro)) return false;
    t.lances.clear();
    while (std::getline(linhas, linha)) {
        // Checked before each push, so a line past the limit is refused rather than read.
        if (t.lances.size() == MAX_LANCES_DA_TRILHA) {
            erro = "more than " + std::to_string(MAX_LANCES_DA_TRILHA) + " moves";
            return false;
        }
        std::istringstream campos(linha);
        Lance l;
        std::string resto;
        // A sixth field, or any trailing text, makes the line fail as well.
        if (!(campos >> l.tipoOrigem >> l.indiceOrigem >> l.quantidade >> l.tipoDestino >> l.indiceDestino) ||
            (campos >> resto)) {
            erro = "a move line is not five numbers: " + linha.substr(0, 40);
            return false;
        }
        t.lances.push_back(l);
    }
    if (!reproduz(t.inicio, t.lances, posicoes, erro)) return false;
    // ondeEsta answers the first index, so any other index means the table came earlier too;
    // callers can then rely on ondeEsta for a table's one place.
    for (std::size_t k = 1; k < posicoes.size(); ++k)
        if (ondeEsta(posicoes, posicoes[k]) != k) {
            erro = "a table comes twice";
            return false;
        }
    if (!ganho(posicoes.back())) {
        erro = "the moves do not win";
        return false;
    }
    return true;
}
