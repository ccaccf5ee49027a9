// The card images' package (the game's file system of images), kept in the
// site gzip-compressed as paciencia.data.gz and inflated here, for the game's
// page and the hint's worker alike (a script of the page; importScripts in
// the worker). A host that sends the file as "Content-Encoding: gzip" hands
// it over already inflated: bytes that do not start as gzip are the package.
(function (escopo) {
    'use strict';

    escopo.CARTAS_COMPRIMIDAS = 'paciencia.data.gz';

    // The package's bytes from the file's bytes (an ArrayBuffer).
    escopo.inflaCartas = function (bytes) {
        var inicio = new Uint8Array(bytes, 0, Math.min(2, bytes.byteLength));
        if (inicio.length < 2 || inicio[0] !== 0x1f || inicio[1] !== 0x8b) return Promise.resolve(bytes);
        if (typeof DecompressionStream !== 'function')
            return Promise.reject(new Error('this browser cannot inflate the card images (no DecompressionStream)'));
        var fluxo = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
        return new Response(fluxo).arrayBuffer().catch(function () {
            throw new Error(escopo.CARTAS_COMPRIMIDAS + ' is damaged');
        });
    };
})(self);
