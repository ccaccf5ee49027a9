// A small static web server for the game's site, on 127.0.0.1 only: the
// MIME types a browser needs (application/wasm for the module), gzip when the
// browser asks for it (unless told not to, as some hosts do) and
// Last-Modified with its 304 answers, a folder's address without its slash
// redirected to the folder, as a host would send them; optionally a strict
// Content-Security-Policy on every answer; and switches to hide files, to
// serve another folder from now on (a new release) or to stop answering, so
// tests can take parts of the site away or cut the network. Also runs alone:
// node servidor.mjs DIR [PORT].

import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const TIPOS = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.ico': 'image/x-icon',
    '.svg': 'image/svg+xml',
    '.txt': 'text/plain; charset=utf-8',
};

// What gzip shrinks; the rest (PNG) is already compressed.
const COMPRIMIVEIS = new Set(['.html', '.js', '.mjs', '.css', '.json', '.webmanifest', '.wasm', '.data', '.svg', '.txt', '.ico']);

// The strict policy a careful host may send: scripts only from the site's
// own files (WebAssembly compiled from them), no inline code, no blob: URLs.
export const CSP_ESTRITA = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; " +
    "img-src 'self'; connect-src 'self'; worker-src 'self'; manifest-src 'self'; object-src 'none'; " +
    "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

// Serves `raiz` on 127.0.0.1 at `porta` (0: any free one); `opcoes.comprime`
// false: never gzip; `opcoes.csp`: send CSP_ESTRITA; `opcoes.gzCodificado`:
// a .gz file is sent as its content gzip-encoded (as Apache's AddEncoding
// does). Resolves to { porta, url, oculta(nome), retem(nome), libera(),
// raiz(dir), corta(), fecha(), enviados() }: oculta makes a file answer 404,
// retem holds that file's answers until libera, raiz serves another folder
// from now on,
// corta stops the server and drops its connections (the network cut),
// enviados lists what was sent, with the bytes on the wire and when each
// request came (Date.now()).
export async function serve(raiz, porta = 0, opcoes = {}) {
    let base = path.resolve(raiz);
    const comprime = opcoes.comprime !== false;
    const ocultos = new Set();
    const retidos = new Set();
    let liberacao = null, libera = () => {};
    const novaLiberacao = () => { liberacao = new Promise((pronto) => { libera = pronto; }); };
    novaLiberacao();
    const enviados = [];
    const conexoes = new Set();

    const servidor = createServer(async (pedido, resposta) => {
        try {
            const chegada = Date.now();
            const url = new URL(pedido.url, 'http://127.0.0.1');
            let nome = decodeURIComponent(url.pathname);
            if (nome.endsWith('/')) nome += 'index.html';
            const arquivo = path.resolve(base, '.' + nome);
            if (arquivo !== base && !arquivo.startsWith(base + path.sep)) return falha(resposta, 403);
            if (ocultos.has(path.basename(arquivo))) return falha(resposta, 404);
            if (retidos.has(path.basename(arquivo))) await liberacao;
            const info = await stat(arquivo).catch(() => null);
            // A folder named without its slash: moved for good, as hosts
            // answer, for a day (so that the browser keeps the way offline).
            if (info && info.isDirectory() && !nome.endsWith('/')) {
                resposta.writeHead(301, {
                    Location: url.pathname + '/' + url.search, 'Content-Length': 0, 'Cache-Control': 'max-age=86400',
                });
                resposta.end();
                enviados.push({ nome, bytes: 0, chegada });
                return;
            }
            if (!info || !info.isFile()) return falha(resposta, 404);
            const extensao = path.extname(arquivo).toLowerCase();
            const modificado = new Date(Math.floor(info.mtimeMs / 1000) * 1000);
            const cabecalhos = {
                'Content-Type': TIPOS[extensao] || 'application/octet-stream',
                'Cache-Control': 'no-cache',
                'Last-Modified': modificado.toUTCString(),
            };
            if (opcoes.csp) cabecalhos['Content-Security-Policy'] = CSP_ESTRITA;
            if (opcoes.gzCodificado && extensao === '.gz') {
                cabecalhos['Content-Type'] = 'application/octet-stream';
                cabecalhos['Content-Encoding'] = 'gzip';
            }
            const desde = Date.parse(String(pedido.headers['if-modified-since'] || ''));
            if (!Number.isNaN(desde) && modificado.getTime() <= desde) {
                resposta.writeHead(304, cabecalhos);
                resposta.end();
                enviados.push({ nome, bytes: 0, chegada });
                return;
            }
            let corpo = await readFile(arquivo);
            const aceita = String(pedido.headers['accept-encoding'] || '');
            if (comprime && COMPRIMIVEIS.has(extensao) && /\bgzip\b/.test(aceita)) {
                corpo = gzipSync(corpo, { level: 9 });
                cabecalhos['Content-Encoding'] = 'gzip';
                cabecalhos.Vary = 'Accept-Encoding';
            }
            cabecalhos['Content-Length'] = corpo.length;
            resposta.writeHead(200, cabecalhos);
            resposta.end(pedido.method === 'HEAD' ? undefined : corpo);
            enviados.push({ nome, bytes: corpo.length, chegada });
        } catch (erro) {
            falha(resposta, 500);
        }
    });
    servidor.on('connection', (c) => {
        conexoes.add(c);
        c.on('close', () => conexoes.delete(c));
    });
    await new Promise((pronto, erro) => {
        servidor.once('error', erro);
        servidor.listen(porta, '127.0.0.1', pronto);
    });
    const escolhida = servidor.address().port;
    let aberto = true;
    const corta = () => {
        if (!aberto) return Promise.resolve();
        aberto = false;
        const fim = new Promise((pronto) => servidor.close(() => pronto()));
        for (const c of conexoes) c.destroy();
        return fim;
    };
    return {
        porta: escolhida,
        url: `http://127.0.0.1:${escolhida}/`,
        oculta: (nome) => ocultos.add(nome),
        raiz: (dir) => { base = path.resolve(dir); },
        retem: (nome) => retidos.add(nome),
        libera: () => {
            retidos.clear();
            libera();
            novaLiberacao();
        },
        enviados: () => enviados.slice(),
        zeraEnviados: () => { enviados.length = 0; },
        corta,
        fecha: corta,
    };
}

function falha(resposta, codigo) {
    resposta.writeHead(codigo, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-cache' });
    resposta.end(`${codigo}\n`);
}

// Alone: serves DIR until stopped.
if (import.meta.url === pathToFileURL(process.argv[1] || '').href) {
    const [raiz, porta] = process.argv.slice(2);
    if (!raiz) {
        console.error('usage: node servidor.mjs DIR [PORT]');
        process.exit(2);
    }
    const info = await stat(raiz).catch(() => null);
    if (!info || !info.isDirectory()) {
        console.error(`servidor.mjs: ${raiz}: not a directory`);
        process.exit(1);
    }
    const s = await serve(raiz, Number(porta || 0)).catch((e) => {
        console.error(`servidor.mjs: cannot listen on 127.0.0.1:${porta || 0}: ${e.message}`);
        process.exit(1);
    });
    console.log(s.url);
}
