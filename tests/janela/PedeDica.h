#ifndef PEDEDICA_H
#define PEDEDICA_H

// The real paciencia-resolve --janela run against a test's X server, its
// status, output and messages kept.

#include <string>

#include "Comando.h"
#include "ServidorX.h"
#include "Temporarios.h"

struct Resposta {
    int status = -1;
    std::string saida;
    std::string erros;
};

// The cache the tool keeps its hints' way in: one for the test program, so
// that hints follow each other as a player's do, and no test touches the
// user's own.
inline const std::string& cacheDasDicas() {
    static PastaTemporaria pasta("dica-cache");
    return pasta.caminho();
}

// Runs the tool from the game's directory, so that it finds ./Cartas by
// itself, with the tests' hint cache and the suits by their signs; `ambiente`
// goes before the command, `fonte` names where the table is read from.
inline Resposta rodaFerramenta(const std::string& ambiente, const std::string& fonte, const std::string& opcoes) {
    const std::string arquivoErros = arquivoTemporario("dica-erros");
    const std::string comando = "cd '" PACIENCIA_DIR_JOGO "' && " + ambiente + "XDG_CACHE_HOME='" + cacheDasDicas() +
                                "' '" + FERRAMENTA_RESOLVE + "' " + fonte + " --naipes sinais " + opcoes + " 2>'" +
                                arquivoErros + "'";
    Saida s = executaComando(comando);
    Resposta r;
    r.status = s.status;
    r.saida = s.texto;
    r.erros = leERemove(arquivoErros);
    return r;
}

// Runs the tool with --janela on the test's display, from the game's
// directory so that it finds ./Cartas by itself; the suits by their signs.
inline Resposta pedeDica(const ServidorX& servidor, const std::string& opcoes) {
    return rodaFerramenta("DISPLAY='" + servidor.nome() + "' ", "--janela", opcoes);
}

// The same tool with --imagem on a PNG file, from the game's directory and
// with the same cache as pedeDica.
inline Resposta pedeDicaDaImagem(const std::string& arquivo, const std::string& opcoes) {
    return rodaFerramenta("", "--imagem '" + arquivo + "'", opcoes);
}

#endif
