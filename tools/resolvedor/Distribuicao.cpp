// Positions to and from the core's piles and the deal's text form.

#include <sstream>

#include "Tabuleiro.h"

namespace {

const char* const NOMES_DOS_POSTOS[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
const char LETRAS_DOS_NAIPES[] = {'E', 'P', 'C', 'O'};
const char* const NOME_CURINGA_VERMELHO = "JV";
const char* const NOME_CURINGA_PRETO = "JP";

int postoDoNome(const std::string& nome) {
    for (int i = 0; i <= NUMERO_MAIS_ALTO; ++i)
        if (nome == NOMES_DOS_POSTOS[i]) return i;
    return -1;
}

int naipeDoNome(const std::string& nome) {
    if (nome.size() != 1) return -1;
    for (int i = 0; i < 4; ++i)
        if (nome[0] == LETRAS_DOS_NAIPES[i]) return i;
    return -1;
}

std::vector<std::string> palavras(const std::string& linha) {
    std::istringstream s(linha);
    std::vector<std::string> v;
    std::string p;
    while (s >> p) v.push_back(p);
    return v;
}

std::string aspas(const std::string& s) { return "\"" + s + "\""; }

const char* nomeDaArea(int tipo) {
    switch (tipo) {
        case AREA_COLUNA: return "column";
        case AREA_CELULA: return "cell";
        case AREA_FUNDACAO: return "foundation";
    }
    return "area?";
}

}  // namespace

// Columns and foundations are read by popping a copy of each pile and inserting every popped card
// at the front, so each vector runs from the bottom card up. Cells are popped for real and the
// card is pushed straight back, which leaves the caller's cell as it was; only the top card is
// read, which is all of a cell built as Pilha(1).
Posicao posicaoDasPilhas(PilhaInter* colunas, Pilha* celulas, PilhaDef* fundacoes) {
    Posicao p;
    Carta c;
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        PilhaInter copia = colunas[i];
        while (copia.desempilha(c)) p.colunas[i].insert(p.colunas[i].begin(), c);
    }
    for (int i = 0; i < NUM_CELULAS; ++i)
        if (celulas[i].desempilha(c)) {
            p.celulas[i].push_back(c);
            celulas[i].empilha(c);
        }
    for (int i = 0; i < NUM_FUNDACOES; ++i) {
        PilhaDef copia = fundacoes[i];
        while (copia.desempilha(c)) p.fundacoes[i].insert(p.fundacoes[i].begin(), c);
    }
    return p;
}

// Appends to the piles it is given, so they are expected empty; it returns false at the first
// refusal and leaves the piles partly filled. Columns take every card through empilhaSempre, while
// cells and foundations go through empilha and can refuse.
bool montaPilhas(const Posicao& p, PilhaInter* colunas, Pilha* celulas, PilhaDef* fundacoes) {
    for (int i = 0; i < NUM_COLUNAS; ++i)
        for (const Carta& c : p.colunas[i])
            if (!colunas[i].empilhaSempre(c)) return false;
    for (int i = 0; i < NUM_CELULAS; ++i)
        for (const Carta& c : p.celulas[i])
            if (!celulas[i].empilha(c)) return false;
    for (int i = 0; i < NUM_FUNDACOES; ++i)
        for (const Carta& c : p.fundacoes[i])
            if (!fundacoes[i].empilha(c)) return false;
    return true;
}

// Shuffles with the process's own generator and takes no lock; the cells and foundations it
// returns are empty.
Posicao distribuicaoDaSemente(unsigned semente) {
    Carta baralho[NUM_CARTAS];
    criaBaralho(baralho);
    embaralha(baralho, NUM_CARTAS, semente);
    PilhaInter colunas[NUM_COLUNAS];
    distribui(baralho, colunas);
    Pilha celulas[NUM_CELULAS]{Pilha(1), Pilha(1), Pilha(1), Pilha(1)};
    PilhaDef fundacoes[NUM_FUNDACOES];
    return posicaoDasPilhas(colunas, celulas, fundacoes);
}

// Cards with no code print their raw fields as "(numero,naipe)". For example, code 35 gives rank
// 35 % 13 = 9 and suit 35 / 13 = 2, so it prints "10 C".
std::string nomeDaCarta(const Carta& carta) {
    int codigo = codigoDaCarta(carta);
    if (codigo < 0) return "(" + std::to_string(carta.getNumero()) + "," + std::to_string(carta.getNaipe()) + ")";
    if (codigo == CODIGO_CURINGA_VERMELHO) return NOME_CURINGA_VERMELHO;
    if (codigo == CODIGO_CURINGA_PRETO) return NOME_CURINGA_PRETO;
    return std::string(NOMES_DOS_POSTOS[numeroDoCodigo(codigo)]) + " " + LETRAS_DOS_NAIPES[naipeDoCodigo(codigo)];
}

// Writes the columns only, with a line such as "0:  A E  JV"; cells and foundations are dropped,
// so the text round-trips only a table where they are empty.
std::string escreveDistribuicao(const Posicao& p) {
    std::string s =
        "# Paciencia deal: one line per column, bottom card first.\n"
        "# Ranks A 2 3 4 5 6 7 8 9 10 J Q K, suits E P C O; jokers JV (red) and JP (black).\n";
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        s += std::to_string(i) + ":";
        for (const Carta& c : p.colunas[i]) s += "  " + nomeDaCarta(c);
        s += "\n";
    }
    return s;
}

bool leDistribuicao(const std::string& texto, Posicao& posicao, std::string& erro) {
    Posicao p;
    // Indexed by card code; zero means the card is not seen yet, since line numbers start at 1.
    std::vector<int> linhaDaCarta(NUM_CARTAS, 0);
    std::istringstream entrada(texto);
    std::string linha;
    int numeroDaLinha = 0, colunas = 0;
    while (std::getline(entrada, linha)) {
        ++numeroDaLinha;
        std::vector<std::string> t = palavras(linha);
        // Blank lines and lines whose first token starts with '#' are skipped but still counted,
        // so error messages give the line number in the text.
        if (t.empty() || t[0][0] == '#') continue;
        const std::string onde = "line " + std::to_string(numeroDaLinha);
        if (colunas == NUM_COLUNAS) {
            erro = onde + ": a ninth column; a deal has 8 (labelled 0: to 7:)";
            return false;
        }
        const std::string rotulo = std::to_string(colunas) + ":";
        if (t[0] != rotulo) {
            erro = onde + ", token 1 " + aspas(t[0]) + ": expected " + aspas(rotulo) + " to start column " +
                   std::to_string(colunas);
            return false;
        }
        std::vector<Carta>& coluna = p.colunas[colunas];
        // A rank takes two tokens, the rank and then its suit, and k moves past both. A joker
        // takes one. `primeiro` keeps the card's first token so that a duplicate is reported where
        // its name starts.
        for (std::size_t k = 1; k < t.size(); ++k) {
            const std::size_t primeiro = k;
            const std::string ondeToken = onde + ", token " + std::to_string(k + 1) + " " + aspas(t[k]);
            int codigo;
            if (t[k] == NOME_CURINGA_VERMELHO) {
                codigo = CODIGO_CURINGA_VERMELHO;
            } else if (t[k] == NOME_CURINGA_PRETO) {
                codigo = CODIGO_CURINGA_PRETO;
            } else {
                int posto = postoDoNome(t[k]);
                if (posto < 0) {
                    erro = ondeToken + ": not a rank (A, 2 to 10, J, Q, K) nor a joker (JV, JP)";
                    // Catches a rank glued to its suit: "QO" ends in the suit letter O and starts
                    // with the rank Q, so the message suggests "Q O".
                    if (t[k].size() > 1 && naipeDoNome(t[k].substr(t[k].size() - 1)) >= 0 &&
                        postoDoNome(t[k].substr(0, t[k].size() - 1)) >= 0)
                        erro += "; write the rank and the suit apart, as " +
                                aspas(t[k].substr(0, t[k].size() - 1) + " " + t[k].back());
                    return false;
                }
                // The suit must be on the same line as its rank; the column's line ends here.
                if (k + 1 == t.size()) {
                    erro = ondeToken + ": the rank has no suit after it (E, P, C or O)";
                    return false;
                }
                ++k;
                int naipe = naipeDoNome(t[k]);
                if (naipe < 0) {
                    erro = onde + ", token " + std::to_string(k + 1) + " " + aspas(t[k]) +
                           ": not a suit (E, P, C or O) for the rank " + aspas(t[k - 1]);
                    return false;
                }
                // Same layout as the header's codes: the rank "10" (index 9) with suit C (index 2)
                // gives 2 * 13 + 9 = 35.
                codigo = naipe * CARTAS_NO_NAIPE + posto;
            }
            const std::string nome = nomeDaCarta(cartaDoCodigo(codigo));
            if (linhaDaCarta[codigo] != 0) {
                erro = onde + ", token " + std::to_string(primeiro + 1) + ": the card " + aspas(nome) +
                       " was already given on line " +
                       std::to_string(linhaDaCarta[codigo]);
                return false;
            }
            linhaDaCarta[codigo] = numeroDaLinha;
            // Checked after the duplicate test, so a card repeated in an overfull column is
            // reported as a duplicate.
            if (static_cast<int>(coluna.size()) == PilhaInter::CAPACIDADE) {
                erro = onde + ": column " + std::to_string(colunas) + " has more than 30 cards";
                return false;
            }
            coluna.push_back(cartaDoCodigo(codigo));
        }
        ++colunas;
    }
    if (colunas < NUM_COLUNAS) {
        erro = "the deal has " + std::to_string(colunas) + " column" + (colunas == 1 ? "" : "s") +
               "; it needs 8 (labelled 0: to 7:)";
        return false;
    }
    std::string faltam;
    int quantas = 0;
    // Missing cards are listed in code order: each suit from A to K in E, P, C, O order, then the
    // jokers.
    for (int codigo = 0; codigo < NUM_CARTAS; ++codigo)
        if (linhaDaCarta[codigo] == 0) {
            faltam += (quantas++ ? ", " : "") + nomeDaCarta(cartaDoCodigo(codigo));
        }
    if (quantas > 0) {
        erro = "the deal lacks " + std::to_string(quantas) + " card" + (quantas == 1 ? "" : "s") + ": " + faltam;
        return false;
    }
    // The caller's position is written only once every check has passed.
    posicao = p;
    return true;
}

// A single card leaves out the count. For example, column 3 moving 2 cards to foundation 1 reads
// "column 3, 2 cards -> foundation 1".
std::string descreveLance(const Lance& l) {
    std::string s = std::string(nomeDaArea(l.tipoOrigem)) + " " + std::to_string(l.indiceOrigem);
    if (l.quantidade != 1) s += ", " + std::to_string(l.quantidade) + " cards";
    return s + " -> " + nomeDaArea(l.tipoDestino) + " " + std::to_string(l.indiceDestino);
}
