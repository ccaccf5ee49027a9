// Every word the page shows, in each language it speaks, and the choice of
// one of them: the first of the browser's languages that the page knows,
// English when it knows none. Elements of the page with data-palavra="KEY"
// are given that word as the page starts; scripts ask
// Palavras.diz(KEY, arg0, arg1, ...), where {0}, {1}, ... stand for the
// arguments. The words of one language are kept next to their partner in
// the other, so a new text is added to both at once.
(function () {
    'use strict';

    var TEXTOS = {
        // The page.
        carregando: { en: 'Loading the game…', pt: 'Carregando o jogo…' },
        novoJogo: { en: 'New deal', pt: 'Novo jogo' },
        semWebAssembly: {
            en: 'This browser cannot run WebAssembly, which the game needs.',
            pt: 'Este navegador não roda WebAssembly, de que o jogo precisa.'
        },
        faltaArquivo: {
            en: 'The game could not be loaded: {0} is missing or unreadable on the server.',
            pt: 'O jogo não pôde ser carregado: {0} falta no servidor ou não pode ser lido.'
        },
        programaNaoRoda: {
            en: 'The game could not be loaded: paciencia.js could not be run.',
            pt: 'O jogo não pôde ser carregado: paciencia.js não pôde ser executado.'
        },
        jogoParou: { en: 'The game stopped.', pt: 'O jogo parou.' },
        jogoParouPor: { en: 'The game stopped: {0}', pt: 'O jogo parou: {0}' },
        estadoDeSaida: { en: '(exit status {0})', pt: '(estado de saída {0})' },
        jogoTerminou: { en: 'The game has ended.', pt: 'O jogo terminou.' },

        // The hint's control and its answers.
        dica: { en: 'Hint', pt: 'Dica' },
        pensando: { en: 'Looking at the table…', pt: 'Olhando a mesa…' },
        semJogo: {
            en: 'There is no game on the table to give a hint for.',
            pt: 'Não há jogo na mesa para dar uma dica.'
        },
        dicaIndisponivel: { en: 'The hint is not available: {0}.', pt: 'A dica não está disponível: {0}.' },
        trabalhoNaoComecou: { en: 'its worker could not start', pt: 'seu trabalhador não pôde começar' },
        moduloFalta: {
            en: 'paciencia-dica.js is missing or unreadable on the server',
            pt: 'paciencia-dica.js falta no servidor ou não pode ser lido'
        },
        moduloNaoComeca: { en: 'its module could not start', pt: 'seu módulo não pôde começar' },
        semMemoria: { en: 'no memory for the picture', pt: 'falta memória para a imagem' },
        ocupado: {
            en: 'The game is busy (its lower lamp is red); try again.',
            pt: 'O jogo está ocupado (sua lâmpada de baixo está vermelha); tente de novo.'
        },
        vencido: {
            en: 'The game is won: there is nothing left to play.',
            pt: 'O jogo está ganho: não resta nada a jogar.'
        },
        ilegivel: { en: 'The table cannot be read: {0}', pt: 'A mesa não pode ser lida: {0}' },
        perdido: {
            en: 'The game cannot be won any more: no sequence of moves wins from here.',
            pt: 'O jogo não pode mais ser ganho: nenhuma sequência de lances vence daqui.'
        },
        desistiu: {
            en: 'No way to win was found within the search\'s limits; the game may still be winnable.',
            pt: 'Nenhum caminho para a vitória foi achado dentro dos limites da busca; o jogo ainda pode ter ganho.'
        },
        erroDaDica: { en: 'The hint failed: {0}', pt: 'A dica falhou: {0}' },
        podeGanhar: {
            en: 'Can still be won: {0} to the end.',
            pt: 'Ainda pode ser ganho: {0} até o fim.'
        },
        umLance: { en: '1 move', pt: '1 lance' },
        lances: { en: '{0} moves', pt: '{0} lances' },
        proximo: { en: 'Next: {0}.', pt: 'Próximo: {0}.' },
        escolhidaVai: {
            en: 'The chosen cards move next; click only where they go: {0}.',
            pt: 'As cartas escolhidas são as próximas; clique só onde elas vão: {0}.'
        },
        cancelePrimeiro: {
            en: 'The chosen cards do not lead to the win now: cancel the choice with a click on an empty part of ' +
                'the table, then: {0}.',
            pt: 'As cartas escolhidas não levam à vitória agora: cancele a escolha com um clique numa parte vazia ' +
                'da mesa, e então: {0}.'
        },
        // A move: the cards, then where they go.
        paraCarta: { en: 'move {0} onto the {1}', pt: 'mova {0} sobre o {1}' },
        paraCelula: { en: 'move {0} to a free cell', pt: 'mova {0} para uma célula livre' },
        paraColunaVazia: { en: 'move {0} to an empty column', pt: 'mova {0} para uma coluna vazia' },
        paraFundacao: { en: 'move {0} to the foundation', pt: 'mova {0} para a fundação' },
        coringaVermelho: { en: 'red joker', pt: 'coringa vermelho' },
        coringaPreto: { en: 'black joker', pt: 'coringa preto' }
    };

    var CONHECIDOS = ['pt', 'en'];

    // The first of the browser's languages the page knows.
    function escolheIdioma() {
        var pedidos = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language]);
        for (var i = 0; i < pedidos.length; i++) {
            var base = String(pedidos[i] || '').toLowerCase().split(/[-_]/)[0];
            if (CONHECIDOS.indexOf(base) >= 0) return base;
        }
        return 'en';
    }

    var idioma = escolheIdioma();

    // The word KEY in the page's language, with {0}, {1}, ... filled in.
    function diz(chave) {
        var texto = TEXTOS[chave] ? TEXTOS[chave][idioma] : chave;
        var args = arguments;
        return texto.replace(/\{(\d)\}/g, function (todo, n) { return String(args[Number(n) + 1]); });
    }

    document.documentElement.lang = idioma;
    var marcados = document.querySelectorAll('[data-palavra]');
    for (var i = 0; i < marcados.length; i++) marcados[i].textContent = diz(marcados[i].dataset.palavra);

    window.Palavras = { idioma: idioma, diz: diz };
})();
