// One best-first search: expanding positions in the order of their f,
// storing each canonical state once, and walking the path back to real moves.

#include "Busca.h"

#include <algorithm>

#include "Lances.h"
#include "Relogio.h"

namespace {

// A restart adds up to this much to a child's f, from the child's hash, so
// that nearly equal children also come out in another order.
const int RUIDO_DA_REINICIADA = 2;
// How many expansions pass between looks at the clock.
const int EXPANSOES_POR_CONSULTA = 64;

// The next number of a xorshift generator: cheap, and the same on every
// machine, so a restart's order is the same on every run.
std::uint64_t proximoSorteio(std::uint64_t& x) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
}

}  // namespace

// Children are pruned when they cannot win under the ceiling or were seen
// before; a win is returned as soon as it is stored.
Fim Busca::executa(std::int64_t maxNos, std::size_t maxBytes, double prazo) {
    tabela.reserva(static_cast<std::size_t>(std::max<std::int64_t>(maxNos, 0)));
    Arranjo raiz = inicio;
    int feitos = automaticos ? aplicaAutomaticos(raiz, nullptr) : 0;
    alvo = guarda(canoniza(raiz), SEM_PAI, feitos);
    if (ganho(raiz)) return Fim::ACHOU;
    fila.poe(0, alvo);
    // What the search holds with its first position stored is the least any
    // search holds: over the limit, it cannot even start.
    pico = bytes();
    if (pico > maxBytes) return Fim::LIMITE_MEMORIA;

    std::vector<Lance> lances;
    std::uint32_t atual;
    while (fila.tira(atual)) {
        if (++expandidos % EXPANSOES_POR_CONSULTA == 0) {
            if (agora() > prazo) return Fim::LIMITE_TEMPO;
            pico = std::max(pico, bytes());
            if (pico > maxBytes) return Fim::LIMITE_MEMORIA;
        }
        const No no = nos[atual];
        const Arranjo pai = representa(no.estado);
        PartesDaEstimativa partes;
        partesDaEstimativa(pai, partes);
        geraLances(pai, lances);
        if (sorte) embaralhaLances(lances, atual);
        // First every child is made and its slot in the table fetched ahead,
        // so that the table's cache misses overlap; then they are looked up
        // and stored in the moves' order.
        // Only ever grown: shrinking and growing again would clear each child.
        if (filhos.size() < lances.size()) filhos.resize(lances.size());
        std::size_t feitosOuFalha = 0;
        bool falhou = false;
        const int foraDoPai = cartasForaDaFundacao(pai);
        for (; feitosOuFalha < lances.size(); ++feitosOuFalha) {
            const Lance& l = lances[feitosOuFalha];
            Filho& filho = filhos[feitosOuFalha];
            // Most children need not be made: their key follows from the
            // parent's, and their estimate too once they prove new.
            filho.simples = lanceSimples(pai, partes, l, automaticos);
            if (filho.simples) {
                filho.passos = no.passos + 1;
                filho.podado = filho.passos + foraDoPai >= teto;
                if (filho.podado) continue;
                filho.estado = chaveDoLanceSimples(no.estado, pai, l);
                filho.espalhado = filho.estado.espalha();
                tabela.antecipa(filho.espalhado);
                continue;
            }
            filho.arranjo = pai;
            if (!aplicaLance(filho.arranjo, l)) {
                falhou = true;
                break;
            }
            filho.passos = no.passos + 1;
            // The parent had none left: only what the move changed can give one.
            if (automaticos) filho.passos += aplicaAutomaticosApos(filho.arranjo, l);
            // Each card still out needs one more move: no way under the ceiling.
            filho.podado = filho.passos + cartasForaDaFundacao(filho.arranjo) >= teto;
            if (filho.podado) continue;
            filho.estado = chaveDoFilho(no.estado, pai, l, filho.arranjo);
            filho.espalhado = filho.estado.espalha();
            tabela.antecipa(filho.espalhado);
        }
        for (std::size_t k = 0; k < feitosOuFalha; ++k) {
            const Filho& filho = filhos[k];
            if (filho.podado) continue;
            const std::uint64_t h = filho.espalhado;
            bool achou;
            std::size_t slot = tabela.procura(filho.estado, h, nos, achou);
            if (achou) continue;
            if (static_cast<std::int64_t>(nos.tamanho()) >= maxNos) return Fim::LIMITE_NOS;
            std::uint32_t indice = guarda(filho.estado, atual, filho.passos);
            tabela.grava(slot, h, indice, nos);
            // A simple move puts nothing up: its child wins no more than its parent did.
            if (!filho.simples && ganho(filho.arranjo)) {
                alvo = indice;
                return Fim::ACHOU;
            }
            const int estimada = filho.simples ? estimativaDoLanceSimples(partes, pai, lances[k])
                                               : estimativaDoFilho(partes, pai, lances[k], filho.arranjo);
            int f = pesos.caminho * filho.passos + pesos.estimativa * estimada;
            if (sorte) f += static_cast<int>(((h ^ sorte) * 0xbf58476d1ce4e5b9ull) >> 40) % (RUIDO_DA_REINICIADA + 1);
            fila.poe(f, indice);
        }
        if (falhou) return Fim::ERRO;
    }
    return Fim::ESGOTOU;
}

// Each step tries the real table's moves (with the automatic ones after) until
// one gives the next stored state. A simple move's key follows from the
// table's own, so only the move whose key matches is carried out.
bool Busca::caminho(std::vector<Lance>& saida) const {
    std::vector<std::uint32_t> trilha;
    for (std::uint32_t i = alvo; i != SEM_PAI; i = nos[i].pai) trilha.push_back(i);
    saida.clear();
    Arranjo real = inicio;
    if (automaticos) aplicaAutomaticos(real, &saida);
    std::vector<Lance> lances, feitos;
    Estado chave = canoniza(real);
    for (std::size_t k = trilha.size() - 1; k-- > 0;) {
        const Estado& proximo = nos[trilha[k]].estado;
        geraLances(real, lances);
        PartesDaEstimativa partes;
        partesDaEstimativa(real, partes);
        bool casou = false;
        for (const Lance& l : lances) {
            if (lanceSimples(real, partes, l, automaticos) && !(chaveDoLanceSimples(chave, real, l) == proximo))
                continue;
            Arranjo filho = real;
            feitos.assign(1, l);
            if (!aplicaLance(filho, l)) continue;
            if (automaticos) aplicaAutomaticos(filho, &feitos);
            if (chaveDoFilho(chave, real, l, filho) == proximo) {
                real = filho;
                chave = proximo;
                saida.insert(saida.end(), feitos.begin(), feitos.end());
                casou = true;
                break;
            }
        }
        if (!casou) return false;
    }
    return true;
}

// Seeded from the search's own seed and the node, so a node's order is the
// same whenever it is expanded.
void Busca::embaralhaLances(std::vector<Lance>& lances, std::uint32_t no) const {
    std::uint64_t x = sorte ^ ((no + 1ull) * 0x9e3779b97f4a7c15ull);
    for (std::size_t k = lances.size(); k > 1; --k) std::swap(lances[k - 1], lances[proximoSorteio(x) % k]);
}

// A node records its state, its parent and how many moves led to it.
std::uint32_t Busca::guarda(const Estado& e, std::uint32_t pai, int passos) {
    No no;
    no.estado = e;
    no.pai = pai;
    no.passos = static_cast<std::uint16_t>(passos);
    return nos.adiciona(no);
}
