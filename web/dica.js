// The page's hint, beside the table: the hint control reads the canvas as
// it is shown and hands the picture to the hint's worker, which answers with
// the hint's facts (its kind, the next move, its cards and where they go,
// and their boxes on the canvas); the page says them in its own words
// (palavras.js) under the control, and for a few seconds outlines the cards
// to move and their destination over the canvas. A busy game (its lower
// lamp red) is looked at again for up to two seconds, as paciencia-resolve
// --janela does. The game itself is not touched: the hint only reads its
// picture. The answer's kind and the move's five numbers are kept on
// #textoDaDica (data-tipo, data-lance) for scripts; the outlines are
// #contornosDaDica's children, the cards' first (.origem), then .destino
// (contrato.md lists them).
(function () {
    'use strict';

    var ESPERA_PELO_JOGO_MS = 2000;
    var INTERVALO_MS = 20;
    // How long after the game's first picture the worker is readied, out of
    // the way of the game's own start.
    var PREPARO_MS = 1000;
    // How long the outlines stay on the table.
    var CONTORNOS_MS = 4000;
    // The canvas's own size, which the boxes are given in.
    var LADO = 700;

    var botao = document.getElementById('dica');
    var texto = document.getElementById('textoDaDica');
    var tela = document.getElementById('tela');
    if (!botao || !texto || !tela) return;
    var diz = window.Palavras.diz;

    var trabalho = null;
    var pedidos = 0;
    // The game's picture at its own size: the markup's, which the canvas has
    // until the game shows it k times larger to be sharp.
    var copia = document.createElement('canvas');
    copia.width = tela.width;
    copia.height = tela.height;
    var contexto = copia.getContext('2d', { willReadFrequently: true });

    // The outlines' layer, laid over the canvas wherever the page puts it;
    // clicks go through it to the table.
    var camada = document.createElement('div');
    camada.id = 'contornosDaDica';
    camada.setAttribute('aria-hidden', 'true');
    camada.hidden = true;
    document.body.appendChild(camada);
    var apaga = null;

    function cobreATela() {
        var r = tela.getBoundingClientRect();
        camada.style.left = r.left + 'px';
        camada.style.top = r.top + 'px';
        camada.style.width = r.width + 'px';
        camada.style.height = r.height + 'px';
    }
    window.addEventListener('resize', function () { if (!camada.hidden) cobreATela(); });

    function tiraContornos() {
        clearTimeout(apaga);
        camada.hidden = true;
        camada.textContent = '';
    }

    // Outlines each box ([x, y, width, height] on the canvas), the first
    // as the cards to move, the last as their destination.
    function contorna(caixas) {
        tiraContornos();
        if (!caixas || !caixas.length) return;
        for (var i = 0; i < caixas.length; i++) {
            var c = caixas[i];
            var e = document.createElement('div');
            e.className = i === caixas.length - 1 ? 'destino' : 'origem';
            e.style.left = (100 * c[0] / LADO) + '%';
            e.style.top = (100 * c[1] / LADO) + '%';
            e.style.width = (100 * c[2] / LADO) + '%';
            e.style.height = (100 * c[3] / LADO) + '%';
            camada.appendChild(e);
        }
        cobreATela();
        camada.hidden = false;
        apaga = setTimeout(tiraContornos, CONTORNOS_MS);
    }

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

    function nomeDaCarta(c) {
        return c === 'coringaVermelho' || c === 'coringaPreto' ? diz(c) : c;
    }

    // The move in the page's words: its cards, then where they go.
    function palavrasDoLance(r) {
        var cartas = r.cartas.map(nomeDaCarta).join(' ');
        var d = r.destino;
        if (d.carta) return diz('paraCarta', cartas, nomeDaCarta(d.carta));
        if (d.area === 'celula') return diz('paraCelula', cartas);
        if (d.area === 'fundacao') return diz('paraFundacao', cartas);
        return diz('paraColunaVazia', cartas);
    }

    // The worker's answer in the page's words.
    function palavrasDa(r) {
        switch (r.tipo) {
            case 'dica':
            case 'destino':
            case 'cancela':
                var quantos = r.lances === 1 ? diz('umLance') : diz('lances', r.lances);
                var lance = palavrasDoLance(r);
                var resto = r.tipo === 'dica' ? diz('proximo', lance)
                          : r.tipo === 'destino' ? diz('escolhidaVai', lance) : diz('cancelePrimeiro', lance);
                return diz('podeGanhar', quantos) + '\n' + resto;
            case 'ocupado': return diz('ocupado');
            case 'vencido': return diz('vencido');
            case 'ilegivel': return diz('ilegivel', r.motivo);
            case 'perdido': return diz('perdido');
            case 'desistiu': return diz('desistiu');
            case 'indisponivel': return diz('dicaIndisponivel', diz(r.motivo));
            default: return diz('erroDaDica', r.motivo);
        }
    }

    function responde(r) {
        mostra(r.tipo === 'indisponivel' ? 'erro' : r.tipo, palavrasDa(r), r.lance ? r.lance.join(' ') : '-');
        if (r.caixas) contorna(r.caixas);
    }

    function trabalhador() {
        if (!trabalho) {
            trabalho = new Worker('trabalhoDaDica.js');
            trabalho.onerror = function () {
                trabalho = null;
                responde({ tipo: 'indisponivel', motivo: 'trabalhoNaoComecou' });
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
            var r;
            try {
                r = JSON.parse(evento.data.texto);
            } catch (e) {
                r = { tipo: 'erro', motivo: String(evento.data.texto).slice(0, 200) };
            }
            if (r.tipo === 'ocupado' && performance.now() - inicio < ESPERA_PELO_JOGO_MS) {
                setTimeout(function () { pede(inicio); }, INTERVALO_MS);
                return;
            }
            responde(r);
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
        tiraContornos();
        if (document.body.dataset.estado !== 'jogando') {
            mostra('semJogo', diz('semJogo'));
            return;
        }
        pensando = true;
        habilita();
        texto.dataset.tipo = 'pensando';
        texto.textContent = diz('pensando');
        pede(performance.now());
    });
})();
