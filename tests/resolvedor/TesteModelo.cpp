// The solver searches on a compact table of its own; these tests hold its
// rules equal to the game's piles: the column and foundation pushes for
// every pair of cards, and every move of the two clicks on many positions
// against moveCartas itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

#include "Resolvedor.h"
#include "Tabuleiro.h"

namespace {

const int TODAS = NUM_CARTAS;

// A column holding only `baixo`, asked whether it takes `cima`.
TEST(RegrasDoModelo, EmpilharNaColunaComoAPilhaInter) {
    for (int baixo = 0; baixo < TODAS; ++baixo)
        for (int cima = 0; cima < TODAS; ++cima) {
            PilhaInter coluna;
            coluna.empilhaSempre(cartaDoCodigo(baixo));
            EXPECT_EQ(aceita(baixo, cima), coluna.empilha(cartaDoCodigo(cima)))
                << nomeDaCarta(cartaDoCodigo(cima)) << " on " << nomeDaCarta(cartaDoCodigo(baixo));
        }
}

// Every foundation the game can hold (empty, or ranks 0 to h-1 of a suit,
// built through its own push), asked whether it takes each card.
TEST(RegrasDoModelo, SubirNaFundacaoComoAPilhaDef) {
    for (int naipe = 0; naipe < 4; ++naipe) {
        PilhaDef fundacao;
        for (int altura = 0; altura <= CARTAS_NA_FUNDACAO; ++altura) {
            for (int codigo = 0; codigo < TODAS; ++codigo) {
                PilhaDef copia = fundacao;
                EXPECT_EQ(sobe(altura ? naipe : VAZIO, altura, codigo), copia.empilha(cartaDoCodigo(codigo)))
                    << nomeDaCarta(cartaDoCodigo(codigo)) << " on " << altura << " cards of suit " << naipe;
            }
            if (altura < CARTAS_NA_FUNDACAO) {
                ASSERT_TRUE(fundacao.empilha(Carta(altura, naipe, nullptr)));
            }
        }
    }
}

// Every move the two clicks could name, and some they cannot (areas and
// indices out of range, no card, six cards).
std::vector<Lance> todosOsLances(bool foraDosLimites) {
    std::vector<Lance> todos;
    int tipoMin = foraDosLimites ? 0 : 1, tipoMax = foraDosLimites ? 4 : 3;
    int indiceMin = foraDosLimites ? -1 : 0, indiceMax = foraDosLimites ? 8 : 7;
    int quantidadeMin = foraDosLimites ? 0 : 1;
    for (int to = tipoMin; to <= tipoMax; ++to)
        for (int io = indiceMin; io <= indiceMax; ++io)
            for (int q = quantidadeMin; q <= MAX_CORRIDA + 1; ++q)
                for (int td = tipoMin; td <= tipoMax; ++td)
                    for (int id = indiceMin; id <= indiceMax; ++id) todos.push_back({to, io, q, td, id});
    return todos;
}

std::string textoDoLance(const Lance& l) {
    return std::to_string(l.tipoOrigem) + " " + std::to_string(l.indiceOrigem) + " " + std::to_string(l.quantidade) +
           " " + std::to_string(l.tipoDestino) + " " + std::to_string(l.indiceDestino);
}

// Whether two clicks can name the move: a cell's card, or a column's top
// cards each accepted on the one below, five at most; then a real pile.
bool clicavel(const Arranjo& a, const Lance& l) {
    const bool destino = (l.tipoDestino == AREA_COLUNA && l.indiceDestino >= 0 && l.indiceDestino < NUM_COLUNAS) ||
                         (l.tipoDestino != AREA_COLUNA && l.tipoDestino >= AREA_CELULA &&
                          l.tipoDestino <= AREA_FUNDACAO && l.indiceDestino >= 0 && l.indiceDestino < NUM_CELULAS);
    if (!destino) return false;
    if (l.tipoOrigem == AREA_CELULA) return l.indiceOrigem >= 0 && l.indiceOrigem < NUM_CELULAS && l.quantidade == 1;
    if (l.tipoOrigem != AREA_COLUNA || l.indiceOrigem < 0 || l.indiceOrigem >= NUM_COLUNAS) return false;
    const int n = a.tamanho[l.indiceOrigem];
    if (l.quantidade < 1 || l.quantidade > MAX_CORRIDA || l.quantidade > n) return false;
    for (int k = n - l.quantidade + 1; k < n; ++k)
        if (!aceita(a.cartas[l.indiceOrigem][k - 1], a.cartas[l.indiceOrigem][k])) return false;
    return true;
}

// Tries every move on the game's piles and on the compact table. For moves
// two clicks can name they must make the same table, taken or refused (a
// split run is refused by moveCartas and still changes the table, and the
// compact rules take it); for the others they must agree on which moves
// are taken and what each makes. The generator must offer only moves that
// change the table, and leave out one that does only when it gives the same
// canonical table as the start or as a move it does offer.
void comparaComAsPilhas(const Arranjo& a, const std::vector<Lance>& todos, Tabuleiro& t, int& tomados) {
    t.carrega(a);
    std::vector<Lance> gerados;
    geraLances(a, gerados);
    std::set<std::vector<std::uint8_t>> alcancados;
    auto chave = [](const Arranjo& x) {
        Estado e = canoniza(x);
        return std::vector<std::uint8_t>(e.bytes, e.bytes + Estado::TAMANHO);
    };
    alcancados.insert(chave(a));
    for (const Lance& l : gerados) {
        Arranjo b = a;
        ASSERT_TRUE(aplicaLance(b, l)) << "generated but refused: " << textoDoLance(l);
        ASSERT_TRUE(t.aplica(l) || !(t.getArranjo() == a))
            << "generated but moveCartas changes nothing: " << textoDoLance(l);
        t.restaura();
        alcancados.insert(chave(b));
    }
    for (const Lance& l : todos) {
        Arranjo b = a;
        bool noModelo = aplicaLance(b, l);
        bool nasPilhas = t.aplica(l);
        Arranjo feito = t.getArranjo();
        t.restaura();
        const std::string onde = textoDoLance(l) + " on " + escreveDistribuicao(posicaoDoArranjo(a));
        if (clicavel(a, l)) {
            ASSERT_TRUE(b == feito) << onde << " made another table than moveCartas, taken or refused";
            ASSERT_EQ(noModelo, nasPilhas || !(feito == a)) << onde;
        } else {
            ASSERT_EQ(noModelo, nasPilhas) << onde;
        }
        if (!noModelo) {
            ASSERT_TRUE(b == a) << "a refused move changed the table: " << textoDoLance(l);
            continue;
        }
        ++tomados;
        ASSERT_TRUE(b == feito) << textoDoLance(l) << " made another table than moveCartas";
        ASSERT_TRUE(alcancados.count(chave(b)))
            << "taken by moveCartas, not offered, and not redundant: " << textoDoLance(l);
    }
}

// Random tables reached by playing random offered moves through the piles
// from seeded deals, preferring foundation moves so that the foundations
// fill too.
std::vector<Arranjo> mesasSorteadas(int sementes, int passos, int intervalo) {
    std::vector<Arranjo> mesas;
    std::mt19937 sorte(12345);
    Tabuleiro t;
    std::vector<Lance> lances;
    for (int s = 1; s <= sementes; ++s) {
        Arranjo a;
        std::string erro;
        if (!arranjoDaPosicao(distribuicaoDaSemente(s), a, erro)) continue;
        for (int p = 0; p < passos; ++p) {
            if (p % intervalo == 0) mesas.push_back(a);
            geraLances(a, lances);
            if (lances.empty()) break;
            Lance l = lances[sorte() % lances.size()];
            for (const Lance& m : lances)
                if (m.tipoDestino == AREA_FUNDACAO && sorte() % 2) l = m;
            t.carrega(a);
            if (!t.aplica(l) && t.getArranjo() == a) break;
            a = t.getArranjo();
        }
    }
    return mesas;
}

TEST(LancesDoModelo, IguaisAMoveCartasEmMesasSorteadas) {
    std::vector<Lance> validos = todosOsLances(false), extremos = todosOsLances(true);
    std::vector<Arranjo> mesas = mesasSorteadas(16, 240, 8);
    ASSERT_GE(mesas.size(), 400u);
    Tabuleiro t;
    int tomados = 0, comFundacao = 0;
    for (std::size_t k = 0; k < mesas.size(); ++k) {
        comFundacao += cartasForaDaFundacao(mesas[k]) < 40;
        comparaComAsPilhas(mesas[k], k % 16 == 0 ? extremos : validos, t, tomados);
        if (HasFatalFailure()) return;
    }
    // The walk really reaches tables with foundations under way.
    EXPECT_GT(comFundacao, 40);
    EXPECT_GT(tomados, 5000);
}

// Tables the walk hardly reaches: a column near its capacity of 30, empty
// columns and cells beside full ones, jokers on jokers. Laid by hand (the
// deal reader wants the whole deck), with the 7 of O in cell 1.
std::vector<Arranjo> mesasDeBorda() {
    const char* const mesas[] = {
        // 29 cards under a black 9: an 8 fits once, a run of two splits.
        "0: 2 E 3 E 4 E 5 E 6 E 7 E 8 E 10 E J E Q E K E A P 2 P 3 P 4 P 5 P 6 P 5 O 8 P 9 P 10 P J P Q P K P "
        "A C 2 C 3 C 4 C 9 E\n1: 8 C 7 P\n2: 8 O\n3: JV JP\n4: A E\n5: 5 C\n6:\n7: 6 C",
        "0: JV\n1: JP\n2: A E\n3:\n4: K O Q P J O\n5:\n6: 2 E\n7: 10 P",
    };
    std::vector<Arranjo> arranjos;
    for (const char* texto : mesas) {
        Posicao p;
        std::string erro;
        std::istringstream linhas(texto);
        std::string linha;
        for (int i = 0; std::getline(linhas, linha) && i < NUM_COLUNAS; ++i) {
            std::istringstream palavras(linha.substr(linha.find(':') + 1));
            std::string posto, naipe;
            while (palavras >> posto) {
                if (posto == "JV" || posto == "JP") {
                    p.colunas[i].push_back(
                        cartaDoCodigo(posto == "JV" ? CODIGO_CURINGA_VERMELHO : CODIGO_CURINGA_PRETO));
                    continue;
                }
                palavras >> naipe;
                const std::string postos[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
                int numero = static_cast<int>(std::find(postos, postos + 13, posto) - postos);
                p.colunas[i].push_back(Carta(numero, static_cast<int>(std::string("EPCO").find(naipe)), nullptr));
            }
        }
        p.celulas[1].push_back(Carta(6, OUROS, nullptr));
        Arranjo a;
        if (arranjoDaPosicao(p, a, erro)) arranjos.push_back(a);
        else ADD_FAILURE() << erro << " in " << texto;
    }
    return arranjos;
}

TEST(LancesDoModelo, IguaisAMoveCartasNosCasosDeBorda) {
    std::vector<Lance> extremos = todosOsLances(true);
    Tabuleiro t;
    int tomados = 0;
    for (const Arranjo& a : mesasDeBorda()) {
        comparaComAsPilhas(a, extremos, t, tomados);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(tomados, 20);
}

// A table written with its columns and cells sorted and its foundations by
// suit: what the key must tell apart, made without the key.
std::string formaOrdenada(const Arranjo& a) {
    Posicao p = posicaoDoArranjo(a);
    std::vector<std::string> colunas, celulas;
    for (const auto& coluna : p.colunas) {
        std::string s;
        for (const Carta& c : coluna) s += nomeDaCarta(c) + ",";
        colunas.push_back(s);
    }
    for (const auto& celula : p.celulas) celulas.push_back(celula.empty() ? "" : nomeDaCarta(celula[0]));
    std::sort(colunas.begin(), colunas.end());
    std::sort(celulas.begin(), celulas.end());
    int alturas[4];
    alturasPorNaipe(a, alturas);
    std::string s;
    for (const std::string& c : colunas) s += c + "|";
    for (const std::string& c : celulas) s += c + "|";
    for (int h : alturas) s += std::to_string(h) + "|";
    return s;
}

// The key forgets the order of the piles and nothing else: shuffled columns,
// cells and foundations give the same key; a card moved gives another;
// tables of the walks tell apart exactly as their sorted forms do; a table
// rebuilt from its key has the same key.
TEST(ChaveDoModelo, SoEsqueceAOrdemDasPilhas) {
    std::vector<Arranjo> mesas = mesasSorteadas(8, 240, 6);
    std::mt19937 sorte(7);
    std::set<std::vector<std::uint8_t>> chaves;
    std::set<std::string> formas;
    for (const Arranjo& a : mesas) {
        Estado e = canoniza(a);
        ASSERT_TRUE(canoniza(representa(e)) == e);
        ASSERT_EQ(formaOrdenada(representa(e)), formaOrdenada(a));
        Posicao p = posicaoDoArranjo(a), embaralhada = p;
        std::shuffle(embaralhada.colunas.begin(), embaralhada.colunas.end(), sorte);
        std::shuffle(embaralhada.celulas.begin(), embaralhada.celulas.end(), sorte);
        std::shuffle(embaralhada.fundacoes.begin(), embaralhada.fundacoes.end(), sorte);
        Arranjo b;
        std::string erro;
        ASSERT_TRUE(arranjoDaPosicao(embaralhada, b, erro)) << erro;
        ASSERT_TRUE(canoniza(b) == e);
        chaves.insert(std::vector<std::uint8_t>(e.bytes, e.bytes + Estado::TAMANHO));
        formas.insert(formaOrdenada(a));
        // The top card of a column laid on another non-empty column.
        for (int i = 0; i < NUM_COLUNAS; ++i) {
            int j = (i + 1 + sorte() % 7) % NUM_COLUNAS;
            if (p.colunas[i].empty() || p.colunas[j].empty()) continue;
            Posicao outra = p;
            outra.colunas[j].push_back(outra.colunas[i].back());
            outra.colunas[i].pop_back();
            Arranjo d;
            ASSERT_TRUE(arranjoDaPosicao(outra, d, erro)) << erro;
            EXPECT_FALSE(canoniza(d) == e);
            break;
        }
    }
    EXPECT_EQ(chaves.size(), formas.size());
    EXPECT_GT(formas.size(), mesas.size() / 2);
}

// The key and the estimate the search makes for a child from its parent's
// are the child's own, made whole: for every offered move of the walks'
// tables, with the safe foundation moves after it and without them, from
// the tables as they are and as rebuilt from their keys (as the search
// holds them); the edge tables too, for the split run.
TEST(ChaveDoModelo, OFilhoFeitoDoPaiEOFilhoInteiro) {
    std::vector<Arranjo> mesas = mesasSorteadas(8, 240, 3);
    for (const Arranjo& a : mesasDeBorda()) mesas.push_back(a);
    std::vector<Lance> lances;
    int filhos = 0, comAutomaticos = 0;
    for (const Arranjo& original : mesas)
        for (const Arranjo& pai : {original, representa(canoniza(original))}) {
            const Estado chave = canoniza(pai);
            PartesDaEstimativa partes;
            partesDaEstimativa(pai, partes);
            ASSERT_EQ(partes.total, estimativa(pai));
            geraLances(pai, lances);
            for (const Lance& l : lances)
                for (bool automaticos : {false, true}) {
                    Arranjo filho = pai;
                    ASSERT_TRUE(aplicaLance(filho, l));
                    if (automaticos) comAutomaticos += aplicaAutomaticos(filho, nullptr) > 0;
                    const std::string onde = textoDoLance(l) + (automaticos ? " and the safe foundation moves" : "") +
                                             " on " + escreveDistribuicao(posicaoDoArranjo(pai));
                    ASSERT_TRUE(chaveDoFilho(chave, pai, l, filho) == canoniza(filho)) << onde;
                    ASSERT_EQ(estimativaDoFilho(partes, pai, l, filho), estimativa(filho)) << onde;
                    ++filhos;
                }
        }
    EXPECT_GT(filhos, 10000);
    EXPECT_GT(comAutomaticos, 100);
}

// The search looks for safe foundation moves after a move only where the
// move can have made one: on the walks' tables with none left, after every
// offered move, the same moves as a look at every card, and the same table.
TEST(LancesDoModelo, AutomaticosAposUmLanceComoNaMesaToda) {
    std::vector<Arranjo> mesas = mesasSorteadas(8, 240, 3);
    std::vector<Lance> lances;
    int filhos = 0, comAutomaticos = 0;
    for (Arranjo pai : mesas) {
        aplicaAutomaticos(pai, nullptr);
        geraLances(pai, lances);
        for (const Lance& l : lances) {
            Arranjo todo = pai;
            ASSERT_TRUE(aplicaLance(todo, l));
            Arranjo apos = todo;
            const int feitos = aplicaAutomaticos(todo, nullptr);
            ASSERT_EQ(aplicaAutomaticosApos(apos, l), feitos)
                << textoDoLance(l) << " on " << escreveDistribuicao(posicaoDoArranjo(pai));
            ASSERT_TRUE(apos == todo) << textoDoLance(l) << " on " << escreveDistribuicao(posicaoDoArranjo(pai));
            comAutomaticos += feitos > 0 && l.tipoDestino != AREA_FUNDACAO;
            ++filhos;
        }
    }
    EXPECT_GT(filhos, 5000);
    EXPECT_GT(comAutomaticos, 50);
}

// A simple move's child is never made by the search: its key and estimate
// come from the parent's. On the walks' tables with no safe foundation move
// left, for every offered move, with the safe moves after it and without:
// a move called simple leaves the child the safe moves do not touch, with
// the key and the estimate of the child made whole.
TEST(LancesDoModelo, LanceSimplesComoOFilhoFeito) {
    std::vector<Arranjo> mesas = mesasSorteadas(8, 240, 3);
    std::vector<Lance> lances;
    int simples = 0, naoSimples = 0;
    for (Arranjo pai : mesas) {
        aplicaAutomaticos(pai, nullptr);
        const Estado chave = canoniza(pai);
        PartesDaEstimativa partes;
        partesDaEstimativa(pai, partes);
        geraLances(pai, lances);
        for (const Lance& l : lances)
            for (bool automaticos : {false, true}) {
                if (!lanceSimples(pai, partes, l, automaticos)) {
                    ++naoSimples;
                    continue;
                }
                Arranjo filho = pai;
                ASSERT_TRUE(aplicaLance(filho, l));
                const std::string onde = textoDoLance(l) + (automaticos ? " with" : " without") +
                                         " the safe foundation moves on " + escreveDistribuicao(posicaoDoArranjo(pai));
                if (automaticos) {
                    ASSERT_EQ(aplicaAutomaticos(filho, nullptr), 0) << onde;
                }
                ASSERT_TRUE(chaveDoLanceSimples(chave, pai, l) == canoniza(filho)) << onde;
                ASSERT_EQ(estimativaDoLanceSimples(partes, pai, l), estimativa(filho)) << onde;
                ++simples;
            }
    }
    EXPECT_GT(simples, 5000);
    EXPECT_GT(naoSimples, 100);
}

}  // namespace

namespace {

// The solutions the solver returns, replayed move by move on the compact
// table and on the game's piles: the same table after every move.
TEST(LancesDoModelo, SolucoesPassamPelasMesmasMesas) {
    for (unsigned semente : {1u, 2u, 7u}) {
        Posicao p = distribuicaoDaSemente(semente);
        Resultado r = resolve(p);
        ASSERT_EQ(r.desfecho, Desfecho::RESOLVIDO) << r.motivo;
        Arranjo a;
        std::string erro;
        ASSERT_TRUE(arranjoDaPosicao(p, a, erro)) << erro;
        std::vector<Arranjo> noModelo, nasPilhas;
        ASSERT_TRUE(reproduzNoModelo(a, r.lances, noModelo));
        ASSERT_TRUE(reproduzNasPilhas(a, r.lances, nasPilhas));
        ASSERT_EQ(noModelo.size(), nasPilhas.size());
        for (std::size_t k = 0; k < noModelo.size(); ++k)
            ASSERT_TRUE(noModelo[k] == nasPilhas[k]) << "seed " << semente << ", after move " << k;
        EXPECT_TRUE(ganho(noModelo.back()));
    }
}

}  // namespace
