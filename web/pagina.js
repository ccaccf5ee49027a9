// The page around the game: starts it on the canvas, keeps
// document.body.dataset.estado (carregando, jogando, terminou, erro) and
// the text of #mensagem up to date, shows the download's progress
// (#progresso), offers a new deal at any time (#novoJogo, which reloads the
// page: the game deals once a run; it asks first when a game has been
// touched), and says on the page what failed: no WebAssembly, a file of the
// game missing, a message from the game with its exit status. It fetches
// the game's code and images itself, as soon as it runs, and hands them to
// the game; on a first visit it leaves copies for the service worker that
// keeps the site for playing offline, which it registers once the first
// picture is shown, so that nothing is downloaded twice or before the table.
// A new release's worker waits until the next deal or load, and the page
// says it is ready (body's data-versao-nova). The names shared with the
// game are listed in contrato.md.
(function () {
    'use strict';

    var corpo = document.body;
    var mensagem = document.getElementById('mensagem');
    var progresso = document.getElementById('progresso');
    var novoJogo = document.getElementById('novoJogo');
    var confirma = document.getElementById('confirma');
    var versaoNova = document.getElementById('versaoNova');
    var tela = document.getElementById('tela');
    var diz = window.Palavras.diz;

    // The last message the game gave, shown with its exit status.
    var mensagemDoJogo = '';
    // Set once the page has said how the run ended: later news is ignored.
    var fim = false;
    // Whether the player has touched the table: a new deal then asks first.
    var mexeu = false;
    // The service worker's registration, once it is known.
    var registro = null;

    // Shows the state and its text; the new deal is offered once the game
    // has run or failed.
    function mostra(estado, texto) {
        corpo.dataset.estado = estado;
        mensagem.textContent = texto;
        novoJogo.hidden = estado === 'carregando';
    }

    // Says what failed, once.
    function falha(texto) {
        if (fim) return;
        fim = true;
        mostra('erro', texto);
    }

    // What a failure to load names: the file of the game it was about (the
    // loader's words for the code: "wasm"; for the images: their file).
    function arquivoQueFaltou(motivo) {
        var texto = String(motivo || '');
        if (texto.indexOf('paciencia.data') >= 0) return CARTAS_COMPRIMIDAS;
        if (/wasm/i.test(texto)) return 'paciencia.wasm';
        return '';
    }

    function aoFalharACarga(motivo) {
        var arquivo = arquivoQueFaltou(motivo);
        if (arquivo) falha(diz('faltaArquivo', arquivo));
        else falha(diz('jogoParouPor', motivo));
    }

    // Shows that a new release is there for the next deal.
    function mostraVersaoNova() {
        corpo.dataset.versaoNova = 'pronta';
        versaoNova.hidden = false;
    }

    // Whether the page asked a new release to take over, and whether a
    // worker controlled it before.
    var pediu = false;
    var tinhaControle = 'serviceWorker' in navigator && !!navigator.serviceWorker.controller;
    // A new release took over: asked, the page loads again, all of it that
    // release's. Unasked (a page of the old one was closing as this one
    // loaded, or another tab dealt anew), the page loads again while it is
    // still loading, so it never mixes two releases, and once the game runs
    // it keeps it and says the new one is there. A first visit's worker
    // taking the page is no new release.
    if ('serviceWorker' in navigator) {
        navigator.serviceWorker.addEventListener('controllerchange', function () {
            if (pediu || (tinhaControle && corpo.dataset.estado === 'carregando')) location.reload();
            else if (tinhaControle) mostraVersaoNova();
            tinhaControle = true;
        });
    }

    // Hands the page over to a waiting new release. When it cannot take
    // over (it failed), `seNao` runs.
    function assume(esperando, seNao) {
        pediu = true;
        esperando.addEventListener('statechange', function () {
            if (esperando.state !== 'redundant') return;
            pediu = false;
            seNao();
        });
        esperando.postMessage('assume');
    }

    // A new deal is a new run: the page again, a waiting release first.
    function novaPartida() {
        if (registro && registro.waiting && navigator.serviceWorker.controller) {
            assume(registro.waiting, function () { location.reload(); });
            return;
        }
        location.reload();
    }

    novoJogo.addEventListener('click', function () {
        if (corpo.dataset.estado === 'jogando' && mexeu) {
            confirma.hidden = false;
            return;
        }
        novaPartida();
    });
    document.getElementById('confirmaSim').addEventListener('click', novaPartida);
    document.getElementById('confirmaNao').addEventListener('click', function () { confirma.hidden = true; });
    tela.addEventListener('pointerdown', function () { mexeu = true; });

    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
        falha(diz('semWebAssembly'));
        return;
    }

    // How long after the first picture the service worker is registered.
    var ESPERA_PELO_SERVICO_MS = 2000;
    // Service workers run only on secure origins (https, or this machine).
    var comServico = 'serviceWorker' in navigator && window.isSecureContext && 'caches' in window;
    // The cache the service worker takes this visit's downloads from
    // (servico.js, which deletes it once it has its own): this site's, named
    // with its address, as another site on the same origin has its own.
    var CACHE_DA_CARGA = 'paciencia ' + new URL('./', location.href).href + ' carga';

    // The download's progress: the share of each of the game's files had,
    // by its bytes (a file the host compresses as it sends tells only its
    // compressed size: it counts once it is whole).
    var ARQUIVOS_DO_JOGO = ['paciencia.wasm', CARTAS_COMPRIMIDAS];
    var partes = {};
    function avanca(nome, parte) {
        partes[nome] = Math.min(parte, 1);
        var soma = 0;
        for (var i = 0; i < ARQUIVOS_DO_JOGO.length; ++i) soma += partes[ARQUIVOS_DO_JOGO[i]] || 0;
        progresso.value = soma / ARQUIVOS_DO_JOGO.length;
    }

    // A file's bytes, read as they arrive for the progress bar.
    function leComProgresso(nome, resposta) {
        var tamanho = Number(resposta.headers.get('Content-Length')) || 0;
        var porBytes = tamanho > 0 && !resposta.headers.get('Content-Encoding');
        if (!resposta.body || !resposta.body.getReader) {
            return resposta.arrayBuffer().then(function (bytes) {
                avanca(nome, 1);
                return bytes;
            });
        }
        var leitor = resposta.body.getReader();
        var pedacos = [];
        var chegado = 0;
        function le() {
            return leitor.read().then(function (r) {
                if (r.done) {
                    avanca(nome, 1);
                    var bytes = new Uint8Array(chegado);
                    for (var i = 0, p = 0; i < pedacos.length; p += pedacos[i].length, ++i) bytes.set(pedacos[i], p);
                    return bytes.buffer;
                }
                pedacos.push(r.value);
                chegado += r.value.length;
                if (porBytes) avanca(nome, chegado / tamanho);
                return le();
            });
        }
        return le();
    }

    // A file of the game: its bytes, and on a first visit (no service
    // worker yet) a copy for the worker.
    function baixa(nome) {
        return fetch(nome).then(function (resposta) {
            if (!resposta.ok) throw new Error(nome + ' (HTTP ' + resposta.status + ')');
            var copia = comServico && !navigator.serviceWorker.controller ? resposta.clone() : null;
            return leComProgresso(nome, resposta).then(function (bytes) {
                if (!copia) return bytes;
                return caches.open(CACHE_DA_CARGA).then(function (cache) {
                    return cache.put(nome, copia);
                }).then(function () { return bytes; }, function () { return bytes; });
            });
        }, function () {
            throw new Error(nome + ' (no answer)');
        });
    }

    // Says when a new release has been fetched whole and waits to take over.
    function avisaQuandoPronta(esperando) {
        if (!esperando || !navigator.serviceWorker.controller) return;
        var mostraPronta = function () {
            if (esperando.state === 'installed') mostraVersaoNova();
        };
        mostraPronta();
        esperando.addEventListener('statechange', mostraPronta);
    }

    function registraServico() {
        if (!comServico) return;
        navigator.serviceWorker.register('servico.js').then(function (r) {
            registro = r;
            avisaQuandoPronta(r.waiting || r.installing);
            r.addEventListener('updatefound', function () { avisaQuandoPronta(r.installing); });
            // A new release is looked for at each start, and when a page
            // left open (an installed app) is shown again.
            r.update().catch(function () {});
            document.addEventListener('visibilitychange', function () {
                if (document.visibilityState === 'visible') r.update().catch(function () {});
            });
        }, function (erro) {
            console.warn('no offline copy of the site: ' + erro);
        });
    }

    // The image data's loader fails by throwing in its own event handler;
    // the game, by an error out of its code (a fault in it, or out of
    // memory).
    window.addEventListener('error', function (e) {
        aoFalharACarga(e.message);
    });
    window.addEventListener('unhandledrejection', function (e) {
        aoFalharACarga(e.reason && (e.reason.message || e.reason));
    });

    window.Module = {
        canvas: tela,
        print: function (texto) { console.log(texto); },
        printErr: function (texto) { console.error(texto); },
        // Called by the game with each message it gives the player.
        mensagemDoJogo: function (texto) { mensagemDoJogo = texto; },
        // Called by the port when the canvas first shows the game. The
        // service worker's install (the site's files fetched and checked)
        // waits a little more, out of the way of the player's first moves.
        primeiraImagem: function () {
            if (!fim) mostra('jogando', '');
            setTimeout(registraServico, ESPERA_PELO_SERVICO_MS);
        },
        onExit: function (estado) {
            if (fim) return;
            fim = true;
            corpo.dataset.saida = String(estado);
            if (estado === 0) {
                mostra('terminou', diz('jogoTerminou'));
            } else {
                mostra('erro', (mensagemDoJogo || diz('jogoParou')) + '\n' + diz('estadoDeSaida', estado));
            }
        },
        onAbort: function (motivo) { aoFalharACarga(motivo); }
    };

    // The game's script (a file of the site, which a strict content
    // security policy allows) runs once its code and images are here: the
    // image data is asked of getPreloadedPackage at once, as it starts.
    function comeca() {
        Promise.all([baixa(ARQUIVOS_DO_JOGO[0]), baixa(ARQUIVOS_DO_JOGO[1]).then(inflaCartas)]).then(function (arquivos) {
            Module.wasmBinary = arquivos[0];
            Module.getPreloadedPackage = function () { return arquivos[1]; };
            var programa = document.createElement('script');
            programa.src = 'paciencia.js';
            programa.onerror = function () {
                falha(diz('faltaArquivo', 'paciencia.js'));
            };
            corpo.appendChild(programa);
        }, function (erro) {
            if (/damaged|DecompressionStream/.test(erro.message)) falha('The game could not be loaded: ' + erro.message + '.');
            else falha(diz('faltaArquivo', erro.message));
        });
    }

    // A release that has been fetched whole and waits takes over before
    // anything of this one starts: a reload plays the new one.
    if (comServico && navigator.serviceWorker.controller) {
        navigator.serviceWorker.getRegistration().then(function (r) {
            if (r && r.waiting) assume(r.waiting, comeca);
            else comeca();
        }, comeca);
    } else {
        comeca();
    }
})();
