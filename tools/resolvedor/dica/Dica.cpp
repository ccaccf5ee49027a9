// The hint: the way kept from the last hint, or a fresh one; with cards
// already chosen, the search's first move when it moves them, else each
// destination of theirs tried in turn, else a cancel first.

#include "Dica.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "Plural.h"
#include "TrilhaDaDica.h"

namespace {

bool daEscolha(const Lance& l, const Escolha& e) {
    return l.tipoOrigem == e.tipo && l.indiceOrigem == e.indice && l.quantidade == e.quantidade;
}

// Every move the chosen cards could make, foundations first (they only
// help), then columns, then cells.
std::vector<Lance> lancesDaEscolha(const Escolha& e) {
    std::vector<Lance> lances;
    lances.reserve(NUM_FUNDACOES + NUM_COLUNAS + NUM_CELULAS);
    for (int i = 0; i < NUM_FUNDACOES; ++i) lances.push_back({e.tipo, e.indice, e.quantidade, AREA_FUNDACAO, i});
    for (int i = 0; i < NUM_COLUNAS; ++i) lances.push_back({e.tipo, e.indice, e.quantidade, AREA_COLUNA, i});
    for (int i = 0; i < NUM_CELULAS; ++i) lances.push_back({e.tipo, e.indice, e.quantidade, AREA_CELULA, i});
    return lances;
}

// The search's figures over two searches, the second's moves after `l`.
Resultado soma(const Resultado& antes, const Lance& l, Resultado depois) {
    depois.lances.insert(depois.lances.begin(), l);
    depois.lancesSemEncurtar += 1;
    depois.nos += antes.nos;
    depois.expandidos += antes.expandidos;
    depois.segundos += antes.segundos;
    depois.segundosDaBusca += antes.segundosDaBusca;
    depois.cpu += antes.cpu;
    depois.cpuDaBusca += antes.cpuDaBusca;
    depois.memoriaPico = std::max(depois.memoriaPico, antes.memoriaPico);
    return depois;
}

// The way the hints have given so far, and where the table shown lies on it.
struct Caminho {
    TrilhaDaDica trilha;            // from the first table of the way to the win
    std::vector<Arranjo> posicoes;  // the tables it goes through
    std::size_t aqui = 0;           // the table shown is posicoes[aqui]
    bool naTrilha = false;          // false: the way starts afresh at the table shown

    // The moves still planned from the table shown, and the tables they go
    // through.
    std::vector<Lance> resto() const {
        return std::vector<Lance>(trilha.lances.begin() + static_cast<std::ptrdiff_t>(aqui), trilha.lances.end());
    }
    std::vector<Arranjo> tabelasDoResto() const {
        return std::vector<Arranjo>(posicoes.begin() + static_cast<std::ptrdiff_t>(aqui), posicoes.end());
    }
    // The most moves a new plan from here may take: the rest planned, or
    // anything at a fresh start.
    std::size_t teto() const {
        return naTrilha ? trilha.lances.size() - aqui : std::numeric_limits<std::size_t>::max();
    }

    // Whether `plano` from the table shown keeps the way's word: a winning
    // sequence (the replay's `deste`, from the table shown), once cut of its
    // loops, of at most `maximo` moves, that comes back to no table played
    // before this one. Cut, in `plano` and `deste`, when so.
    bool serve(std::vector<Lance>& plano, std::vector<Arranjo>& deste, std::size_t maximo) const {
        if (deste.size() != plano.size() + 1) return false;
        semVoltas(plano, deste);
        if (plano.size() > maximo) return false;
        if (!naTrilha) return true;
        const std::vector<Arranjo> jogadas(posicoes.begin(), posicoes.begin() + static_cast<std::ptrdiff_t>(aqui));
        for (const Arranjo& a : deste)
            if (ondeEsta(jogadas, a) < jogadas.size()) return false;
        return true;
    }
};

// The way kept in the memory, when the table shown lies on it.
Caminho caminhoGuardado(MemoriaDaDica* memoria, const Posicao& posicao) {
    Caminho c;
    std::string texto, erro;
    Arranjo atual;
    if (!memoria || !memoria->le(texto) || !arranjoDaPosicao(posicao, atual, erro) ||
        !leTrilha(texto, c.trilha, c.posicoes, erro))
        return Caminho();
    c.aqui = ondeEsta(c.posicoes, atual);
    // The won table itself is never shown: the banner covers it.
    c.naTrilha = c.aqui + 1 < c.posicoes.size();
    return c.naTrilha ? c : Caminho();
}

// Keeps the way given: the part played so far, then the plan from here.
void guarda(MemoriaDaDica* memoria, const Caminho& c, const Posicao& posicao, const std::vector<Lance>& plano,
            Dica& d) {
    if (!memoria) return;
    TrilhaDaDica nova;
    nova.inicio = c.naTrilha ? c.trilha.inicio : posicao;
    if (c.naTrilha)
        nova.lances.assign(c.trilha.lances.begin(), c.trilha.lances.begin() + static_cast<std::ptrdiff_t>(c.aqui));
    nova.lances.insert(nova.lances.end(), plano.begin(), plano.end());
    if (nova.lances.size() > MAX_LANCES_DA_TRILHA) return;
    std::string erro;
    if (!memoria->grava(escreveTrilha(nova), erro)) d.erroDaMemoria = erro;
}

}  // namespace

Dica calculaDica(const Posicao& posicao, const Escolha& escolha, const Limites& limites, MemoriaDaDica* memoria) {
    const auto inicio = std::chrono::steady_clock::now();
    Dica d;
    d.resultado = resolve(posicao, limites, &d.tabelas);
    const Desfecho fresca = d.resultado.desfecho;
    if (fresca == Desfecho::POSICAO_INVALIDA || fresca == Desfecho::ERRO_INTERNO) return d;

    // The way given so far stands unless the fresh answer is shorter.
    const Caminho caminho = caminhoGuardado(memoria, posicao);
    if (caminho.naTrilha) {
        std::vector<Lance> nova = d.resultado.lances;
        std::vector<Arranjo> tabelasDaNova = d.tabelas;
        const bool melhor = fresca == Desfecho::RESOLVIDO && caminho.serve(nova, tabelasDaNova, caminho.teto() - 1);
        if (fresca == Desfecho::SEM_SOLUCAO) {
            d.resultado.desfecho = Desfecho::ERRO_INTERNO;
            d.resultado.motivo = "internal error: the search finds no win from a table the last hint's moves win from";
            return d;
        }
        d.resultado.desfecho = Desfecho::RESOLVIDO;
        d.resultado.motivo.clear();
        d.resultado.lances = melhor ? nova : caminho.resto();
        d.tabelas = melhor ? tabelasDaNova : caminho.tabelasDoResto();
        d.mantida = !melhor;
    } else if (fresca == Desfecho::RESOLVIDO) {
        caminho.serve(d.resultado.lances, d.tabelas, caminho.teto());
    } else {
        return d;
    }
    // A won table has no next move.
    if (d.resultado.lances.empty()) return d;
    if (!escolha.ativa || daEscolha(d.resultado.lances.front(), escolha)) {
        if (escolha.ativa) d.caso = CasoDaDica::DA_ESCOLHA;
        guarda(memoria, caminho, posicao, d.resultado.lances, d);
        return d;
    }

    // The way goes on with another move; one of the chosen cards' own may
    // still win, no longer, and saves the player the cancel.
    bool achouMasNaoServe = false, desistiu = false;
    Mesa mostrada;
    montaMesa(posicao, mostrada);
    for (const Lance& l : lancesDaEscolha(escolha)) {
        Limites resto = limites;
        resto.maxSegundos -= std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        if (resto.maxSegundos <= 0) {
            desistiu = true;
            break;
        }
        Mesa depois = mostrada;
        if (depois.aplica(l) == Efeito::RECUSADO) continue;
        std::vector<Arranjo> tabelasDepois;
        Resultado r = resolve(posicaoDaMesa(depois), resto, &tabelasDepois);
        // A fault of the search is reported, whatever the move.
        if (r.desfecho == Desfecho::ERRO_INTERNO) {
            d.resultado = r;
            return d;
        }
        desistiu = desistiu || r.desfecho == Desfecho::DESISTIU;
        if (r.desfecho != Desfecho::RESOLVIDO) continue;
        Resultado comEla = soma(d.resultado, l, r);
        tabelasDepois.insert(tabelasDepois.begin(), d.tabelas.front());
        if (caminho.serve(comEla.lances, tabelasDepois, caminho.teto()) && daEscolha(comEla.lances.front(), escolha)) {
            d.caso = CasoDaDica::DA_ESCOLHA;
            d.resultado = comEla;
            d.tabelas = tabelasDepois;
            d.mantida = false;
            guarda(memoria, caminho, posicao, d.resultado.lances, d);
            return d;
        }
        achouMasNaoServe = true;
    }
    d.caso = CasoDaDica::CANCELA;
    d.porQue = achouMasNaoServe ? PorQueCancela::NAO_APROXIMA
               : desistiu       ? PorQueCancela::NAO_ACHOU
                                : PorQueCancela::NENHUM_VENCE;
    guarda(memoria, caminho, posicao, d.resultado.lances, d);
    return d;
}

std::string cabecalhoDaDica(const Dica& d, const Escolha& e, bool todos) {
    const std::string lugar = " (" + lugarDaEscolha(e) + ")";
    const bool uma = e.quantidade == 1;
    const std::string escolhidas = uma ? "the chosen card" + lugar
                                       : "the " + std::to_string(e.quantidade) + " chosen cards" + lugar;
    std::string s;
    if (d.caso == CasoDaDica::CANCELA) {
        const std::string ela = uma ? "it" : "them";
        std::string porQue;
        switch (d.porQue) {
            case PorQueCancela::NENHUM_VENCE:
                porQue = "no move of " + ela + " keeps the game winnable";
                break;
            case PorQueCancela::NAO_ACHOU:
                porQue = "no winning move of " + ela + " was found within the limits";
                break;
            case PorQueCancela::NAO_APROXIMA:
                porQue = "no move of " + ela + " found brings the win closer than the way already given";
                break;
        }
        s = (uma ? "a card is chosen" : std::to_string(e.quantidade) + " cards are chosen") + lugar + " and " + porQue +
            ": cancel the choice with a click on an empty part of the table (e.g. at " +
            std::to_string(X_CLIQUE_QUE_CANCELA) + ", " + std::to_string(Y_CLIQUE_QUE_CANCELA) + "), then:\n";
    }
    s += "can still be won: " + contagem(d.resultado.lances.size(), "move") + " to the end";
    if (d.caso == CasoDaDica::DA_ESCOLHA)
        s += std::string(todos ? "; the first" : "; the next") + " moves " + escolhidas +
             "; its first click is made, so click only the destination:\n";
    else s += todos ? ":\n" : "; the next:\n";
    return s;
}

std::string textoDaDica(const Dica& d, const Escolha& e, bool todos, Naipes naipes) {
    return cabecalhoDaDica(d, e, todos) +
           linhasDosLances(d.tabelas, d.resultado.lances, todos ? d.resultado.lances.size() : 1, naipes);
}

std::string palavrasDaDica(const Dica& d, const Escolha& e) {
    const Resultado& r = d.resultado;
    switch (r.desfecho) {
        case Desfecho::RESOLVIDO:
            if (r.lances.empty()) return "The game is won: there is nothing left to play.";
            // The tables the move goes through say which cards of a run
            // that only partly fits stay behind.
            return cabecalhoDaDica(d, e, false) +
                   lanceParaOJogador(d.tabelas[0], &d.tabelas[1], r.lances.front(), Naipes::SINAIS);
        case Desfecho::SEM_SOLUCAO:
        case Desfecho::DESISTIU:
            return fraseDoDesfecho(r.desfecho, r.motivo, true);
        case Desfecho::POSICAO_INVALIDA:
            return "The table read is not a valid one: " + r.motivo;
        case Desfecho::ERRO_INTERNO:
            break;
    }
    return r.motivo;
}
