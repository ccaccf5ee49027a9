// The page's hint, beside the table: the "Dica" control reads the canvas as
// it is shown and hands the picture to the hint's worker, which names the
// next move and how far the win is; the words appear under the control. A
// busy game (its lower lamp red) is looked at again for up to two seconds,
// as paciencia-resolve --janela does. The game itself is not touched: the
// hint only reads its picture. The answer's kind and the move's five
// numbers are kept on #textoDaDica (data-tipo, data-lance) for scripts
// (contrato.md lists them).
(function () {
    'use strict';

    var ESPERA_PELO_JOGO_MS = 2000;
    var INTERVALO_MS = 20;
    // How long after the game's first picture the worker is readied, out of
    // the way of the game's own start.
    var PREPARO_MS = 1000;

    var botao = document.getElementById('dica');
    var texto = document.getElementById('textoDaDica');
    var tela = document.getElementById('tela');
    if (!botao || !texto || !tela) return;

    var trabalho = null;
    var pedidos = 0;
    var copia = document.createElement('canvas');
    copia.width = tela.width;
    copia.height = tela.height;
    var contexto = copia.getContext('2d', { willReadFrequently: true });

    // The control answers only while the game runs, one request at a time.
    var pensando = false;
    function habilita() {
        botao.disabled = pensando || document.body.dataset.estado !== 'jogando';
    }

    function mostra(tipo, palavras, lance) {
        texto.dataset.tipo = tipo;
        texto.dataset.lance = lance || '-';
        texto.textContent = palavras;
        pensando = false;
        habilita();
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
        contexto.drawImage(tela, 0, 0);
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

    // Once the game is on the table (its first picture shown), the control
    // is enabled and the worker started and its module loaded, so that the
    // first press answers as quickly as the next; when the game ends, the
    // control is disabled again.
    var preparado = false;
    function aoMudarOEstado() {
        habilita();
        if (preparado || document.body.dataset.estado !== 'jogando') return;
        preparado = true;
        setTimeout(function () { trabalhador().postMessage({ prepara: true }); }, PREPARO_MS);
    }
    aoMudarOEstado();
    new MutationObserver(aoMudarOEstado).observe(document.body, { attributes: true, attributeFilter: ['data-estado'] });

    botao.addEventListener('click', function () {
        if (document.body.dataset.estado !== 'jogando') {
            mostra('semJogo', 'There is no game on the table to give a hint for.');
            return;
        }
        pensando = true;
        habilita();
        texto.dataset.tipo = 'pensando';
        texto.textContent = 'Looking at the table…';
        pede(performance.now());
    });
})();
