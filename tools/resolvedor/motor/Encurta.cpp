// The shortening pass: a found solution often parks a card and fetches it
// later, or moves it twice where once would do. Each edit is kept only when
// a replay on the compact table shows the sequence still wins.

#include "Encurta.h"

#include <unordered_map>

#include "Lances.h"
#include "Relogio.h"

namespace {

bool mesmaPilha(int tipoA, int indiceA, int tipoB, int indiceB) { return tipoA == tipoB && indiceA == indiceB; }

// Replays a candidate that shares its first `inicio` moves with the current
// sequence. Once it reaches a table the old sequence also reached at the same
// remaining length, the rest is the same and is known to win.
bool aindaGanha(const std::vector<Arranjo>& estados, const std::vector<Lance>& velhos, const std::vector<Lance>& novos,
                std::size_t inicio, std::size_t fimDaEdicao) {
    Arranjo a = estados[inicio];
    std::size_t diferenca = velhos.size() - novos.size();
    for (std::size_t k = inicio; k < novos.size(); ++k) {
        if (!aplicaLance(a, novos[k])) return false;
        if (k + 1 >= fimDaEdicao && a == estados[k + 1 + diferenca]) return true;
    }
    return ganho(a);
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

// Which pile of `para` plays the part of each pile of `de`, two tables that
// differ only in the order of their columns, cells and foundations: columns
// by their bottom card, cells by their card, foundations by their suit, and
// the empty ones in turn.
struct Correspondencia {
    int coluna[NUM_COLUNAS];
    int celula[NUM_CELULAS];
    int fundacao[NUM_FUNDACOES];
};

template <int N, typename Chave>
void emparelha(int saida[N], Chave chave, int vazio) {
    bool usado[N] = {};
    for (int k = 0; k < N; ++k) {
        saida[k] = -1;
        if (chave(true, k) == vazio) continue;
        for (int m = 0; m < N; ++m)
            if (!usado[m] && chave(false, m) == chave(true, k)) {
                saida[k] = m;
                usado[m] = true;
                break;
            }
    }
    for (int k = 0; k < N; ++k) {
        if (saida[k] >= 0) continue;
        for (int m = 0; m < N; ++m)
            if (!usado[m] && chave(false, m) == vazio) {
                saida[k] = m;
                usado[m] = true;
                break;
            }
    }
}

Correspondencia corresponde(const Arranjo& de, const Arranjo& para) {
    Correspondencia c;
    emparelha<NUM_COLUNAS>(
        c.coluna,
        [&](bool lado, int i) {
            const Arranjo& a = lado ? de : para;
            return a.tamanho[i] ? a.cartas[i][0] : -1;
        },
        -1);
    emparelha<NUM_CELULAS>(
        c.celula, [&](bool lado, int i) { return static_cast<int>((lado ? de : para).celulas[i]); }, VAZIO);
    emparelha<NUM_FUNDACOES>(
        c.fundacao, [&](bool lado, int i) { return static_cast<int>((lado ? de : para).naipeFundacao[i]); }, VAZIO);
    return c;
}

int traduzIndice(const Correspondencia& c, int tipo, int indice) {
    if (tipo == AREA_COLUNA) return c.coluna[indice];
    if (tipo == AREA_CELULA) return c.celula[indice];
    return c.fundacao[indice];
}

// Finds, for each table on the way, the single move that lands furthest
// ahead on a table the sequence reaches later (or a later repeat of the
// same table), and cuts the moves in between; the moves after the cut are
// renamed to the piles the shortcut left them on. estados holds the tables
// the sequence goes through, and is kept up to date.
bool atalhos(const Arranjo& inicio, std::vector<Lance>& lances, std::vector<Arranjo>& estados, double prazo) {
    bool cortou = false;
    std::vector<Lance> candidatos;
    // Each table's key, and the last place on the way where each key shows.
    std::unordered_map<std::uint64_t, std::size_t> adiante;
    std::vector<Estado> chaves;
    auto indexa = [&]() {
        adiante.clear();
        chaves.resize(estados.size());
        for (std::size_t j = 0; j < estados.size(); ++j) {
            chaves[j] = canoniza(estados[j]);
            adiante[chaves[j].espalha()] = j;
        }
    };
    indexa();
    for (std::size_t i = 0; i + 1 < estados.size(); ++i) {
        if (agora() > prazo) break;
        // The furthest table reached, with the move that reaches it (none
        // for a repeat of table i itself).
        std::size_t melhor = i + 1;
        bool semLance = false, comLance = false;
        Lance atalho{};
        auto considera = [&](const Estado& e, bool repete, const Lance& l) {
            auto achado = adiante.find(e.espalha());
            if (achado == adiante.end()) return;
            std::size_t j = achado->second;
            if (!(chaves[j] == e)) return;
            if (j > melhor || (repete && j >= melhor)) {
                melhor = j;
                semLance = repete;
                comLance = !repete;
                atalho = l;
            }
        };
        considera(chaves[i], true, atalho);
        // Each move here is one card or run taken elsewhere, with no moves
        // after it: its key follows from the table's, and only the move kept
        // is carried out.
        geraLances(estados[i], candidatos);
        for (const Lance& l : candidatos) considera(chaveDoLanceSimples(chaves[i], estados[i], l), false, l);
        if (!semLance && !comLance) continue;
        Arranjo chegada = estados[i];
        if (comLance && !aplicaLance(chegada, atalho)) continue;
        Correspondencia c = corresponde(estados[melhor], chegada);
        std::vector<Lance> novos(lances.begin(), lances.begin() + i);
        if (!semLance) novos.push_back(atalho);
        for (std::size_t k = melhor; k < lances.size(); ++k) {
            Lance l = lances[k];
            l.indiceOrigem = traduzIndice(c, l.tipoOrigem, l.indiceOrigem);
            l.indiceDestino = traduzIndice(c, l.tipoDestino, l.indiceDestino);
            novos.push_back(l);
        }
        std::vector<Arranjo> novosEstados;
        if (!reproduzNoModelo(inicio, novos, novosEstados) || !ganho(novosEstados.back())) continue;
        lances.swap(novos);
        estados.swap(novosEstados);
        indexa();
        cortou = true;
    }
    return cortou;
}

}  // namespace

std::vector<Lance> encurta(const Arranjo& inicio, std::vector<Lance> lances, double prazo) {
    std::vector<Arranjo> estados;
    std::vector<Edicao> candidatas;
    if (!reproduzNoModelo(inicio, lances, estados) || !ganho(estados.back())) return lances;
    bool melhorou = true;
    while (melhorou) {
        melhorou = atalhos(inicio, lances, estados, prazo);
        for (std::size_t i = 0; i < lances.size(); ++i) {
            if (agora() > prazo) return lances;
            edicoes(lances, i, candidatas);
            for (const Edicao& e : candidatas) {
                if (!aindaGanha(estados, lances, e.lances, i, e.fim)) continue;
                lances = e.lances;
                reproduzNoModelo(inicio, lances, estados);
                melhorou = true;
                break;
            }
        }
    }
    return lances;
}
