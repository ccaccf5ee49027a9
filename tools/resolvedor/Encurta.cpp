// The shortening pass: a found solution often parks a card and fetches it
// later, or moves it twice where once would do. Each edit is kept only when
// a replay through moveCartas shows the sequence still wins.

#include <memory>

#include "Tabuleiro.h"

namespace {

bool mesmaPilha(int tipoA, int indiceA, int tipoB, int indiceB) { return tipoA == tipoB && indiceA == indiceB; }

// Replays a candidate that shares its first `inicio` moves with the current
// sequence. Once it reaches a table the old sequence also reached at the same
// remaining length, the rest is the same and is known to win.
bool aindaGanha(Tabuleiro& t, const std::vector<Arranjo>& estados, const std::vector<Lance>& velhos,
                const std::vector<Lance>& novos, std::size_t inicio, std::size_t fimDaEdicao) {
    t.carrega(estados[inicio]);
    std::size_t diferenca = velhos.size() - novos.size();
    for (std::size_t k = inicio; k < novos.size(); ++k) {
        if (!t.aplica(novos[k])) return false;
        if (k + 1 >= fimDaEdicao && t.getArranjo() == estados[k + 1 + diferenca]) return true;
    }
    return ganho(t.getArranjo());
}

// The next move after i that touches the pile move i put cards on, or -1.
int proximoNaPilha(const std::vector<Lance>& lances, std::size_t i) {
    const Lance& l = lances[i];
    for (std::size_t j = i + 1; j < lances.size(); ++j) {
        const Lance& m = lances[j];
        if (mesmaPilha(m.tipoOrigem, m.indiceOrigem, l.tipoDestino, l.indiceDestino) ||
            mesmaPilha(m.tipoDestino, m.indiceDestino, l.tipoDestino, l.indiceDestino))
            return static_cast<int>(j);
    }
    return -1;
}

// Candidate edits for move i, shortest first. Each is a whole new sequence
// plus the index after which it agrees with the old one again.
struct Edicao {
    std::vector<Lance> lances;
    std::size_t fim;
};

void edicoes(const std::vector<Lance>& v, std::size_t i, std::vector<Edicao>& saida) {
    saida.clear();
    const Lance& l = v[i];
    int j = proximoNaPilha(v, i);
    if (j >= 0 && mesmaPilha(v[j].tipoOrigem, v[j].indiceOrigem, l.tipoDestino, l.indiceDestino) &&
        v[j].quantidade == l.quantidade) {
        const Lance& m = v[j];
        if (mesmaPilha(m.tipoDestino, m.indiceDestino, l.tipoOrigem, l.indiceOrigem)) {
            // There and back again: drop both.
            Edicao e{v, static_cast<std::size_t>(j) - 1};
            e.lances.erase(e.lances.begin() + j);
            e.lances.erase(e.lances.begin() + i);
            saida.push_back(e);
        } else {
            Lance direto{l.tipoOrigem, l.indiceOrigem, l.quantidade, m.tipoDestino, m.indiceDestino};
            // The cards wait at their source and go straight on later...
            Edicao tarde{v, static_cast<std::size_t>(j)};
            tarde.lances[j] = direto;
            tarde.lances.erase(tarde.lances.begin() + i);
            saida.push_back(tarde);
            // ...or go straight on at once.
            Edicao cedo{v, static_cast<std::size_t>(j)};
            cedo.lances[i] = direto;
            cedo.lances.erase(cedo.lances.begin() + j);
            saida.push_back(cedo);
        }
    }
    Edicao sem{v, i};
    sem.lances.erase(sem.lances.begin() + i);
    saida.push_back(sem);
}

}  // namespace

std::vector<Lance> encurta(const Arranjo& inicio, std::vector<Lance> lances, double prazo) {
    std::unique_ptr<Tabuleiro> t(new Tabuleiro);
    std::vector<Arranjo> estados;
    std::vector<Edicao> candidatas;
    if (!reproduz(inicio, lances, estados) || !ganho(estados.back())) return lances;
    bool melhorou = true;
    while (melhorou) {
        melhorou = false;
        for (std::size_t i = 0; i < lances.size(); ++i) {
            if (agora() > prazo) return lances;
            edicoes(lances, i, candidatas);
            for (const Edicao& e : candidatas) {
                if (!aindaGanha(*t, estados, lances, e.lances, i, e.fim)) continue;
                lances = e.lances;
                reproduz(inicio, lances, estados);
                melhorou = true;
                break;
            }
        }
    }
    return lances;
}
