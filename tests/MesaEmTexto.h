#ifndef MESAEMTEXTO_H
#define MESAEMTEXTO_H

// A whole table (the rules' Mesa) written as short text, so that move cases
// read as one line each.
//
//   "c0=9P 8C 7E; k1=5O; f2=C3"
//
// cN is column N bottom first, kN free cell N, fN foundation N holding the
// first ranks of a suit (C3: ranks 0, 1, 2 of hearts). A card is its rank
// number 0..12 followed by E, P, C or O; JV and JP are the red and the
// black joker.

#include <sstream>
#include <string>

#include "Apoio.h"
#include "Mesa.h"

inline int naipeDaLetra(char c) {
    switch (c) {
        case 'E':
            return ESPADAS;
        case 'P':
            return PAUS;
        case 'C':
            return COPAS;
        case 'O':
            return OUROS;
    }
    return -1;
}

inline Valor leValor(const std::string& t) {
    if (t == "JV") return CURINGA_V;
    if (t == "JP") return CURINGA_P;
    return {std::stoi(t.substr(0, t.size() - 1)), naipeDaLetra(t.back())};
}

inline std::string escreveValor(Valor v) {
    if (v == CURINGA_V) return "JV";
    if (v == CURINGA_P) return "JP";
    return std::to_string(v.numero) + "EPCO"[v.naipe];
}

inline void monta(Mesa& m, const std::string& texto) {
    std::stringstream entradas(texto);
    std::string entrada;
    while (std::getline(entradas, entrada, ';')) {
        size_t igual = entrada.find('=');
        if (igual == std::string::npos) continue;
        std::string nome = entrada.substr(0, igual);
        nome.erase(0, nome.find_first_not_of(' '));
        int i = nome[1] - '0';
        std::stringstream cartas(entrada.substr(igual + 1));
        std::string t;
        while (cartas >> t) {
            if (nome[0] == 'c') m.colunas[i].empilhaSempre(carta(leValor(t)));
            if (nome[0] == 'k') m.celulas[i].empilha(carta(leValor(t)));
            if (nome[0] == 'f') enche(m.fundacoes[i], naipeDaLetra(t[0]), std::stoi(t.substr(1)));
        }
    }
}

// The canonical text of a table, in the same notation; empty piles are left out.
inline std::string descreve(Mesa& m) {
    std::string s;
    auto junta = [&s](const std::string& nome, const std::string& cartas) {
        if (cartas.empty()) return;
        if (!s.empty()) s += "; ";
        s += nome + "=" + cartas;
    };
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        std::string cartas;
        for (Valor v : conteudo(m.colunas[i])) cartas += (cartas.empty() ? "" : " ") + escreveValor(v);
        junta("c" + std::to_string(i), cartas);
    }
    for (int i = 0; i < NUM_CELULAS; ++i)
        for (Valor v : conteudo(m.celulas[i])) junta("k" + std::to_string(i), escreveValor(v));
    for (int i = 0; i < NUM_FUNDACOES; ++i) {
        std::vector<Valor> f = conteudo(m.fundacoes[i]);
        if (!f.empty()) junta("f" + std::to_string(i), std::string(1, "EPCO"[f[0].naipe]) + std::to_string(f.size()));
    }
    return s;
}

#endif
