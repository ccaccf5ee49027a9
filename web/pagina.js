// The page around the game: starts it on the canvas, keeps
// document.body.dataset.estado (carregando, jogando, terminou, erro) and
// the text of #mensagem up to date, offers a new deal (#novoJogo, which
// reloads the page: the game deals once a run) when the game ends, and says
// on the page what failed: no WebAssembly, a file of the game missing, a
// message from the game with its exit status. It fetches the game's code
// and images itself, as soon as it runs, and hands them to the game; on a
// first visit it leaves copies for the service worker that keeps the site
// for playing offline, which it registers once the game runs, so that
// nothing is downloaded twice.
(function () {
    'use strict';

    var corpo = document.body;
    var mensagem = document.getElementById('mensagem');
    var novoJogo = document.getElementById('novoJogo');
    var tela = document.getElementById('tela');
    var diz = window.Palavras.diz;

    // The last message the game gave, shown with its exit status.
    var mensagemDoJogo = '';
    // Set once the page has said how the run ended: later news is ignored.
    var fim = false;
    // The service worker's registration, once it is known.
    var registro = null;

    // Shows the state, its text, and the new-deal button or not.
    function mostra(estado, texto, comNovoJogo) {
        corpo.dataset.estado = estado;
        mensagem.textContent = texto;
        novoJogo.hidden = !comNovoJogo;
    }

    // Says what failed, once.
    function falha(texto) {
        if (fim) return;
        fim = true;
        mostra('erro', texto, true);
    }

    // What a failure to load names: the file of the game it was about (the
    // loader's words for the code: "wasm"; for the images: their file).
    function arquivoQueFaltou(motivo) {
        var texto = String(motivo || '');
        if (texto.indexOf('paciencia.data') >= 0) return 'paciencia.data';
        if (/wasm/i.test(texto)) return 'paciencia.wasm';
        return '';
    }

    function aoFalharACarga(motivo) {
        var arquivo = arquivoQueFaltou(motivo);
        if (arquivo) falha(diz('faltaArquivo', arquivo));
        else falha(diz('jogoParouPor', motivo));
    }

    // A new deal is a new run: the page again. A new version of the site
    // waiting to take over does so first, now that nothing of the old one
    // is running.
    novoJogo.addEventListener('click', function () {
        if (registro && registro.waiting && navigator.serviceWorker.controller) {
            navigator.serviceWorker.addEventListener('controllerchange', function () { location.reload(); });
            registro.waiting.postMessage('assume');
            return;
        }
        location.reload();
    });

    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
        falha(diz('semWebAssembly'));
        return;
    }

    // Service workers run only on secure origins (https, or this machine).
    var comServico = 'serviceWorker' in navigator && window.isSecureContext && 'caches' in window;
    // The cache the service worker takes this visit's downloads from
    // (servico.js, which deletes it once it has its own).
    var CACHE_DA_CARGA = 'paciencia-carga';

    // The game's files, fetched at once: the bytes for the game, and on a
    // first visit (no service worker yet) a copy for the worker.
    function baixa(nome) {
        return fetch(nome).then(function (resposta) {
            if (!resposta.ok) throw new Error(nome + ' (HTTP ' + resposta.status + ')');
            var copia = comServico && !navigator.serviceWorker.controller ? resposta.clone() : null;
            return resposta.arrayBuffer().then(function (bytes) {
                if (!copia) return bytes;
                return caches.open(CACHE_DA_CARGA).then(function (cache) {
                    return cache.put(nome, copia);
                }).then(function () { return bytes; }, function () { return bytes; });
            });
        }, function () {
            throw new Error(nome + ' (no answer)');
        });
    }

    function registraServico() {
        if (!comServico) return;
        navigator.serviceWorker.register('servico.js').then(function (r) { registro = r; }, function (erro) {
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
        onRuntimeInitialized: function () {
            if (!fim) mostra('jogando', '', false);
            registraServico();
        },
        onExit: function (estado) {
            if (fim) return;
            fim = true;
            corpo.dataset.saida = String(estado);
            if (estado === 0) {
                mostra('terminou', diz('jogoTerminou'), true);
            } else {
                mostra('erro', (mensagemDoJogo || diz('jogoParou')) + '\n' + diz('estadoDeSaida', estado), true);
            }
        },
        onAbort: function (motivo) { aoFalharACarga(motivo); }
    };

    // The game's script runs once all three files are here (the image data
    // is asked of getPreloadedPackage at once, as the script starts), from
    // the bytes fetched.
    Promise.all([baixa('paciencia.wasm'), baixa('paciencia.data'), baixa('paciencia.js')]).then(function (arquivos) {
        Module.wasmBinary = arquivos[0];
        Module.getPreloadedPackage = function () { return arquivos[1]; };
        var programa = document.createElement('script');
        programa.src = URL.createObjectURL(new Blob([arquivos[2]], { type: 'text/javascript' }));
        programa.onerror = function () {
            falha(diz('programaNaoRoda'));
        };
        corpo.appendChild(programa);
    }, function (erro) {
        falha(diz('faltaArquivo', erro.message));
    });
})();
