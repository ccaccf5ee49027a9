// The deal's and position's text form: written, read with errors that name
// the line and the token, and a move in words.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>

#include "Arranjo.h"
#include "PalavrasDoJogador.h"

namespace {

const char* const NOMES_DOS_POSTOS[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
const char LETRAS_DOS_NAIPES[] = {'E', 'P', 'C', 'O'};
const char* const NOME_CURINGA_VERMELHO = "JV";
const char* const NOME_CURINGA_PRETO = "JP";

// The rank a word names (0 for the ace), or -1.
int postoDoNome(const std::string& nome) {
    for (int i = 0; i <= NUMERO_MAIS_ALTO; ++i)
        if (nome == NOMES_DOS_POSTOS[i]) return i;
    return -1;
}

// The suit a one-letter word names, or -1.
int naipeDoNome(const std::string& nome) {
    if (nome.size() != 1) return -1;
    for (int i = 0; i < 4; ++i)
        if (nome[0] == LETRAS_DOS_NAIPES[i]) return i;
    return -1;
}

// The column a label "N:" names (N of one to three digits), or -1.
int colunaDoRotulo(const std::string& rotulo) {
    if (rotulo.size() < 2 || rotulo.size() > 4 || rotulo.back() != ':') return -1;
    int n = 0;
    for (std::size_t i = 0; i + 1 < rotulo.size(); ++i) {
        if (rotulo[i] < '0' || rotulo[i] > '9') return -1;
        n = n * 10 + (rotulo[i] - '0');
    }
    return n;
}

// The words of a line, split at white space.
std::vector<std::string> palavras(const std::string& linha) {
    std::istringstream s(linha);
    std::vector<std::string> v;
    std::string p;
    while (s >> p) v.push_back(p);
    return v;
}

// A token quoted for a message: control and non-ASCII bytes shown as \xNN,
// and a long token cut, so that hostile input cannot flood or garble the
// terminal.
std::string aspas(const std::string& s) {
    const std::size_t MAXIMO = 24;
    std::string q = "\"";
    for (std::size_t i = 0; i < s.size() && i < MAXIMO; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x7f) {
            q += static_cast<char>(c);
        } else {
            char hexa[8];
            std::snprintf(hexa, sizeof hexa, "\\x%02x", c);
            q += hexa;
        }
    }
    if (s.size() > MAXIMO) q += "...";
    return q + "\"";
}

}  // namespace

// A card as the text form writes it; a code outside the deck shows its raw
// rank and suit.
std::string nomeDaCarta(const Carta& carta) {
    int codigo = codigoDaCarta(carta);
    if (codigo < 0) return "(" + std::to_string(carta.getNumero()) + "," + std::to_string(carta.getNaipe()) + ")";
    if (codigo == CODIGO_CURINGA_VERMELHO) return NOME_CURINGA_VERMELHO;
    if (codigo == CODIGO_CURINGA_PRETO) return NOME_CURINGA_PRETO;
    return std::string(NOMES_DOS_POSTOS[numeroDoCodigo(codigo)]) + " " + LETRAS_DOS_NAIPES[naipeDoCodigo(codigo)];
}

// The columns, then the C: and F: lines when some slot holds a card.
std::string escreveDistribuicao(const Posicao& p) {
    bool comCelulas = false, comFundacoes = false;
    for (const auto& c : p.celulas) comCelulas = comCelulas || !c.empty();
    for (const auto& f : p.fundacoes) comFundacoes = comFundacoes || !f.empty();
    std::string s =
        "# Paciencia deal: one line per column, bottom card first.\n"
        "# Ranks A 2 3 4 5 6 7 8 9 10 J Q K, suits E P C O; jokers JV (red) and JP (black).\n";
    if (comCelulas || comFundacoes) s += "# C: the four free cells, F: each foundation's top card; - is empty.\n";
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        s += std::to_string(i) + ":";
        for (const Carta& c : p.colunas[i]) s += "  " + nomeDaCarta(c);
        s += "\n";
    }
    // Every slot is written, '-' when empty, so that a slot's place on the
    // line is its index.
    auto linhaDeTopos = [&s](const char* rotulo, const auto& pilhas) {
        s += rotulo;
        for (const auto& pilha : pilhas) s += "  " + (pilha.empty() ? std::string("-") : nomeDaCarta(pilha.back()));
        s += "\n";
    };
    if (comCelulas) linhaDeTopos("C:", p.celulas);
    if (comFundacoes) linhaDeTopos("F:", p.fundacoes);
    return s;
}

namespace {

const char* const ROTULO_CELULAS = "C:";
const char* const ROTULO_FUNDACOES = "F:";
const char* const VAGO = "-";

// Reads the text form line by line, keeping for every card where it was
// given, so that a card given twice names both places.
class Leitor {
public:
    bool le(const std::string& texto, Posicao& posicao, std::string& erro);

private:
    bool leLinha(const std::vector<std::string>& t);
    bool leColuna(const std::vector<std::string>& t);
    // Whether t starts the next column; else erro names what the label is.
    bool rotuloEsperado(const std::vector<std::string>& t);
    bool leCelulas(const std::vector<std::string>& t);
    bool leFundacoes(const std::vector<std::string>& t);
    // A foundation given by its top card at t[k]; moves k to its last token.
    bool leFundacao(const std::vector<std::string>& t, int fundacao, std::size_t& k);
    // The entries of a C: or F: line, one slot each in order, '-' for an
    // empty one; leSlot reads the card at t[k] into a slot. The line may come
    // once, with at most `vagas` entries.
    bool leSlots(const std::vector<std::string>& t, int& linhaDada, const char* quais, const char* quantas, int vagas,
                 const std::function<bool(int, std::size_t&)>& leSlot);
    // The card named at t[k] (a rank and a suit, or a joker); moves k to its
    // last token. -1 with erro set when it is no card.
    int leCarta(const std::vector<std::string>& t, std::size_t& k);
    // Records that the card was given here; false when it was given before.
    bool marca(int codigo, std::size_t token, const std::string& ondeAntes);
    std::string onde() const { return "line " + std::to_string(numeroDaLinha); }
    std::string ondeToken(const std::vector<std::string>& t, std::size_t k) const {
        return onde() + ", token " + std::to_string(k + 1) + " " + aspas(t[k]);
    }

    Posicao p;
    std::vector<int> linhaDaCarta = std::vector<int>(NUM_CARTAS, 0);
    std::vector<std::string> notaDaCarta = std::vector<std::string>(NUM_CARTAS);
    int numeroDaLinha = 0;
    int colunas = 0;
    int linhaDaColuna[NUM_COLUNAS] = {};
    int linhaDasCelulas = 0;
    int linhaDasFundacoes = 0;
    std::string erro;
};

int Leitor::leCarta(const std::vector<std::string>& t, std::size_t& k) {
    if (t[k] == NOME_CURINGA_VERMELHO) return CODIGO_CURINGA_VERMELHO;
    if (t[k] == NOME_CURINGA_PRETO) return CODIGO_CURINGA_PRETO;
    int posto = postoDoNome(t[k]);
    if (posto < 0) {
        erro = ondeToken(t, k) + ": not a rank (A, 2 to 10, J, Q, K) nor a joker (JV, JP)";
        if (t[k].size() > 1 && naipeDoNome(t[k].substr(t[k].size() - 1)) >= 0 &&
            postoDoNome(t[k].substr(0, t[k].size() - 1)) >= 0)
            erro += "; write the rank and the suit apart, as " +
                    aspas(t[k].substr(0, t[k].size() - 1) + " " + t[k].back());
        return -1;
    }
    if (k + 1 == t.size()) {
        erro = ondeToken(t, k) + ": the rank has no suit after it (E, P, C or O)";
        return -1;
    }
    ++k;
    int naipe = naipeDoNome(t[k]);
    if (naipe < 0) {
        erro = ondeToken(t, k) + ": not a suit (E, P, C or O) for the rank " + aspas(t[k - 1]);
        return -1;
    }
    return naipe * CARTAS_NO_NAIPE + posto;
}

bool Leitor::marca(int codigo, std::size_t token, const std::string& nota) {
    if (linhaDaCarta[codigo] != 0) {
        erro = onde() + ", token " + std::to_string(token + 1) + ": the card " +
               aspas(nomeDaCarta(cartaDoCodigo(codigo))) + " was already given on line " +
               std::to_string(linhaDaCarta[codigo]) + notaDaCarta[codigo];
        return false;
    }
    linhaDaCarta[codigo] = numeroDaLinha;
    notaDaCarta[codigo] = nota;
    return true;
}

bool Leitor::leColuna(const std::vector<std::string>& t) {
    if (!rotuloEsperado(t)) return false;
    std::vector<Carta>& coluna = p.colunas[colunas];
    for (std::size_t k = 1; k < t.size(); ++k) {
        const std::size_t primeiro = k;
        int codigo = leCarta(t, k);
        if (codigo < 0 || !marca(codigo, primeiro, "")) return false;
        if (static_cast<int>(coluna.size()) == PilhaInter::CAPACIDADE) {
            erro = onde() + ": column " + std::to_string(colunas) + " has more than 30 cards";
            return false;
        }
        coluna.push_back(cartaDoCodigo(codigo));
    }
    linhaDaColuna[colunas++] = numeroDaLinha;
    return true;
}

bool Leitor::leSlots(const std::vector<std::string>& t, int& linhaDada, const char* quais, const char* quantas,
                     int vagas, const std::function<bool(int, std::size_t&)>& leSlot) {
    if (linhaDada != 0) {
        erro = onde() + ": a second " + t[0] + " line (" + quais + " were given on line " + std::to_string(linhaDada) +
               ")";
        return false;
    }
    linhaDada = numeroDaLinha;
    int slot = 0;
    for (std::size_t k = 1; k < t.size(); ++k, ++slot) {
        if (slot == vagas) {
            erro = ondeToken(t, k) + ": a fifth entry; there are " + quantas;
            return false;
        }
        if (t[k] != VAGO && !leSlot(slot, k)) return false;
    }
    return true;
}

bool Leitor::rotuloEsperado(const std::vector<std::string>& t) {
    const std::string rotulo = std::to_string(colunas) + ":";
    if (colunas < NUM_COLUNAS && t[0] == rotulo) return true;
    const int dada = colunaDoRotulo(t[0]);
    if (t[0] == "c:" || t[0] == "f:") {
        erro = ondeToken(t, 0) +
               ": labels are in capitals: " + (t[0] == "c:" ? "C: for the free cells" : "F: for the foundations");
    } else if (dada >= NUM_COLUNAS) {
        erro = ondeToken(t, 0) + ": there is no column " + std::to_string(dada) +
               "; the 8 columns are labelled 0: to 7:";
    } else if (dada >= 0 && dada < colunas) {
        erro = ondeToken(t, 0) + ": column " + std::to_string(dada) + " was already given on line " +
               std::to_string(linhaDaColuna[dada]);
    } else if (colunas == NUM_COLUNAS) {
        erro = ondeToken(t, 0) + ": not a line label; after the 8 columns only C: (the free cells) and F: (the " +
               "foundations) may come";
    } else {
        erro = ondeToken(t, 0) + ": expected " + aspas(rotulo) + " to start column " + std::to_string(colunas) +
               " (or C: for the free cells, F: for the foundations)";
    }
    return false;
}

bool Leitor::leCelulas(const std::vector<std::string>& t) {
    return leSlots(t, linhaDasCelulas, "the free cells", "4 free cells of one card each", NUM_CELULAS,
                   [&](int celula, std::size_t& k) {
                       const std::size_t primeiro = k;
                       int codigo = leCarta(t, k);
                       if (codigo < 0 || !marca(codigo, primeiro, " (in cell " + std::to_string(celula) + ")"))
                           return false;
                       p.celulas[celula].push_back(cartaDoCodigo(codigo));
                       return true;
                   });
}

bool Leitor::leFundacoes(const std::vector<std::string>& t) {
    return leSlots(t, linhaDasFundacoes, "the foundations", "4 foundations", NUM_FUNDACOES,
                   [&](int fundacao, std::size_t& k) { return leFundacao(t, fundacao, k); });
}

bool Leitor::leFundacao(const std::vector<std::string>& t, int fundacao, std::size_t& k) {
    const std::size_t primeiro = k;
    int topo = leCarta(t, k);
    if (topo < 0) return false;
    if (codigoCuringa(topo)) {
        erro = ondeToken(t, primeiro) + ": a joker never goes on a foundation";
        return false;
    }
    // A foundation shown by its top card holds every lower rank of its
    // suit, and those cards can be nowhere else.
    const std::string contem = "foundation " + std::to_string(fundacao) + " holds " +
                               nomeDaCarta(cartaDoCodigo(topo - numeroDoCodigo(topo))) + " to " +
                               nomeDaCarta(cartaDoCodigo(topo));
    for (int codigo = topo - numeroDoCodigo(topo); codigo <= topo; ++codigo) {
        if (linhaDaCarta[codigo] != 0) {
            erro = onde() + ", token " + std::to_string(primeiro + 1) + ": " + contem + ", but the card " +
                   aspas(nomeDaCarta(cartaDoCodigo(codigo))) + " was already given on line " +
                   std::to_string(linhaDaCarta[codigo]) + notaDaCarta[codigo];
            return false;
        }
        marca(codigo, primeiro, " (" + contem + ")");
        p.fundacoes[fundacao].push_back(cartaDoCodigo(codigo));
    }
    return true;
}

bool Leitor::leLinha(const std::vector<std::string>& t) {
    if (t[0] == ROTULO_CELULAS) return leCelulas(t);
    if (t[0] == ROTULO_FUNDACOES) return leFundacoes(t);
    return leColuna(t);
}

// A byte-order mark at the start, as some editors save, is not a token;
// a # ends a line's content wherever it stands. A line ends at LF, CRLF or
// a lone CR (as old Mac editors save).
bool Leitor::le(const std::string& texto, Posicao& posicao, std::string& mensagem) {
    const std::string marca = "\xEF\xBB\xBF";
    const std::size_t comeco = texto.compare(0, marca.size(), marca) == 0 ? marca.size() : 0;
    for (std::size_t i = comeco; i < texto.size();) {
        const std::size_t fim = std::min(texto.find_first_of("\r\n", i), texto.size());
        const std::string linha = texto.substr(i, fim - i);
        i = fim + (texto.compare(fim, 2, "\r\n") == 0 ? 2 : 1);
        ++numeroDaLinha;
        std::vector<std::string> t = palavras(linha.substr(0, linha.find('#')));
        if (t.empty()) continue;
        if (!leLinha(t)) {
            mensagem = erro;
            return false;
        }
    }
    if (colunas < NUM_COLUNAS) {
        mensagem = "the deal has " + std::to_string(colunas) + " column" + (colunas == 1 ? "" : "s") +
                   "; it needs 8 (labelled 0: to 7:)";
        return false;
    }
    std::string faltam;
    int quantas = 0;
    for (int codigo = 0; codigo < NUM_CARTAS; ++codigo)
        if (linhaDaCarta[codigo] == 0) faltam += (quantas++ ? ", " : "") + nomeDaCarta(cartaDoCodigo(codigo));
    if (quantas > 0) {
        mensagem = "the deal lacks " + std::to_string(quantas) + " card" + (quantas == 1 ? "" : "s") + ": " + faltam;
        return false;
    }
    posicao = p;
    return true;
}

}  // namespace

// Parses with a fresh reader, so no state carries over between calls.
bool leDistribuicao(const std::string& texto, Posicao& posicao, std::string& erro) {
    Leitor leitor;
    return leitor.le(texto, posicao, erro);
}

// A move in words, places counted from 1 as a player sees them; the count is
// shown only when it is more than one card.
std::string descreveLance(const Lance& l) {
    std::string s = l.quantidade != 1 ? std::to_string(l.quantidade) + " cards from " : "from ";
    return s + nomeDoLugar(l.tipoOrigem, l.indiceOrigem) + " to " + nomeDoLugar(l.tipoDestino, l.indiceDestino);
}
