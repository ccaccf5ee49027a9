// The hint's Web Worker: loads the hint module (paciencia-dica.js, built
// from the solver, with the same recognition as paciencia-resolve --janela)
// on the first request and keeps it, and the way its hints gave, for the
// page's life. Each message is a picture of the canvas; each answer, the
// module's JSON text (DicaNaPagina.cpp), or when the module cannot be had,
// {"tipo": "indisponivel", "motivo": the key of the page's words why}. A
// message { prepara: true } only loads it all, so the first hint is quick.
// The module's functions it calls are listed in contrato.md.
'use strict';

var modulo = null;

// The module, loaded once. Its card images are the game's own package,
// which the page has already fetched (or the service worker keeps),
// inflated here as the page does (cartas.js).
function carregaModulo() {
    if (!modulo) {
        modulo = new Promise(function (pronto, falha) {
            try {
                importScripts('cartas.js', 'paciencia-dica.js');
            } catch (e) {
                falha(new Error('moduloFalta'));
                return;
            }
            pronto();
        }).then(function () {
            return fetch(CARTAS_COMPRIMIDAS).then(function (resposta) {
                if (!resposta.ok) throw new Error(CARTAS_COMPRIMIDAS + ' is missing on the server');
                return resposta.arrayBuffer();
            }, function () {
                throw new Error(CARTAS_COMPRIMIDAS + ' could not be fetched');
            }).then(inflaCartas);
        }).then(function (cartas) {
            return criaDica({
                getPreloadedPackage: function () { return cartas; },
                print: function () {},
                printErr: function (t) { console.warn('hint: ' + t); }
            }).catch(function (e) {
                console.warn('hint: the module could not start: ' + e);
                throw new Error('moduloNaoComeca');
            });
        });
        modulo.catch(function () { modulo = null; });
    }
    return modulo;
}

self.onmessage = function (evento) {
    var pedido = evento.data;
    // Asked ahead of any hint: the module started and the card images read.
    if (pedido.prepara) {
        carregaModulo().then(function (m) { m._dicaDaTela(0, 0, 0); }, function () {});
        return;
    }
    carregaModulo().then(function (m) {
        var pixels = new Uint8Array(pedido.pixels);
        var lugar = m._malloc(pixels.length);
        if (!lugar) throw new Error('semMemoria');
        var texto;
        try {
            m.HEAPU8.set(pixels, lugar);
            texto = m.UTF8ToString(m._dicaDaTela(lugar, pedido.largura, pedido.altura));
        } finally {
            m._free(lugar);
        }
        self.postMessage({ id: pedido.id, texto: texto });
    }).catch(function (e) {
        self.postMessage({ id: pedido.id, texto: JSON.stringify({ tipo: 'indisponivel', motivo: String(e && e.message || e) }) });
    });
};
