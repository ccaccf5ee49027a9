// The page's hint, beside the table: the "Dica" control reads the canvas as
// it is shown and hands the picture to the hint's worker, which names the
// next move and how far the win is; the words appear under the control. A
// busy game (its lower lamp red) is looked at again for up to two seconds,
// as paciencia-resolve --janela does. The game itself is not touched: the
// hint only reads its picture. The answer's kind and the move's five
// numbers are kept on #textoDaDica (data-tipo, data-lance) for scripts.
(function () {
    'use strict';

    var ESPERA_PELO_JOGO_MS = 2000;
    var INTERVALO_MS = 20;
    // How long after the game starts the worker is readied, out of the way
    // of the game's own start.
    var PREPARO_MS = 1000;

    var botao = document.getElementById('dica');
    var texto = document.getElementById('textoDaDica');
    var tela = document.getElementById('tela');
    if (!botao || !texto || !tela) return;

    var trabalho = null;
    var pedidos = 0;
    // The game's picture at its own size: the markup's, which the canvas has
    // until the game shows it k times larger to be sharp.
    var copia = document.createElement('canvas');
    copia.width = tela.width;
    copia.height = tela.height;
    var contexto = copia.getContext('2d', { willReadFrequently: true });

    function mostra(tipo, palavras, lance) {
        texto.dataset.tipo = tipo;
        texto.dataset.lance = lance || '-';
        texto.textContent = palavras;
        botao.disabled = false;
    }

    function trabalhador() {
        if (!trabalho) {
            trabalho = new Worker('trabalhoDaDica.js');
            trabalho.onerror = function () {
                trabalho = null;
                mostra('erro', 'The hint is not available: its worker could not start.');
            };
        }
        return trabalho;
    }

    // The canvas's pixels as it shows them now.
    function fotografa() {
        contexto.imageSmoothingEnabled = false;
        contexto.drawImage(tela, 0, 0, copia.width, copia.height);
        return contexto.getImageData(0, 0, copia.width, copia.height);
    }

    function pede(inicio) {
        var id = ++pedidos;
        var imagem = fotografa();
        var w = trabalhador();
        w.onmessage = function (evento) {
            if (evento.data.id !== id) return;
            var linhas = evento.data.texto.split('\n');
            var tipo = linhas.shift();
            var lance = linhas.shift();
            if (tipo === 'ocupado' && performance.now() - inicio < ESPERA_PELO_JOGO_MS) {
                setTimeout(function () { pede(inicio); }, INTERVALO_MS);
                return;
            }
            mostra(tipo, linhas.join('\n').trim(), lance);
        };
        w.postMessage({ id: id, largura: imagem.width, altura: imagem.height, pixels: imagem.data.buffer },
                      [imagem.data.buffer]);
    }

    // Once the game is on the table, the worker is started and its module
    // loaded, so that the first press answers as quickly as the next.
    function preparaQuandoJogar() {
        if (document.body.dataset.estado !== 'jogando') return false;
        setTimeout(function () { trabalhador().postMessage({ prepara: true }); }, PREPARO_MS);
        return true;
    }
    if (!preparaQuandoJogar()) {
        var observador = new MutationObserver(function () {
            if (preparaQuandoJogar()) observador.disconnect();
        });
        observador.observe(document.body, { attributes: true, attributeFilter: ['data-estado'] });
    }

    botao.addEventListener('click', function () {
        if (document.body.dataset.estado !== 'jogando') {
            mostra('semJogo', 'There is no game on the table to give a hint for.');
            return;
        }
        botao.disabled = true;
        texto.dataset.tipo = 'pensando';
        texto.textContent = 'Looking at the table…';
        pede(performance.now());
    });
})();
