// WebKit for the web tests: WebKitGTK's MiniBrowser, which has no headless
// mode, on a private Xvfb, driven by WebKitWebDriver over plain W3C
// WebDriver (HTTP and JSON, node's fetch). It offers the few methods of
// puppeteer's Browser and Page that piloto.mjs uses, so each test case runs
// the same in all three engines. What this driver cannot do, and how it is
// worked around here:
// - No WebDriver BiDi, so no console or network events, nor scripts run
//   before the page's own: what a test needs to know from the page it reads
//   from the page itself, and hooks are set once each page has loaded.
// - Touch actions arrive as mouse events: a finger is played by
//   script-made PointerEvents of type touch on the element under it (the
//   port takes pointer events), so real touch input in WebKit is not
//   covered by these tests.
// - A right-button release arrives as a mouseup with no pointerup.
// - No device emulation: a phone's viewport is only the window's size, and
//   MiniBrowser's window is never narrower than its toolbar (447 px here):
//   a narrower viewport asked for is that narrowest one.

import { spawn, execFileSync } from 'node:child_process';
import { createServer } from 'node:net';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

const MINIBROWSER = process.env.PACIENCIA_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const DRIVER = process.env.PACIENCIA_WEBKITWEBDRIVER || 'WebKitWebDriver';

// The WebDriver names of the keys the tests press.
const TECLAS = { Escape: '\uE00C', Enter: '\uE007', Tab: '\uE004', Space: ' ' };

// The X servers and drivers started, ended with this process whatever
// way it ends (a test killed while its browser starts included).
const filhos = new Set();
process.on('exit', () => {
    for (const f of filhos) f.kill('SIGKILL');
});

// A child of this process, remembered until it ends.
function lanca(comando, args, opcoes) {
    const f = spawn(comando, args, opcoes);
    filhos.add(f);
    f.once('exit', () => filhos.delete(f));
    f.once('error', () => filhos.delete(f));
    return f;
}

// A free TCP port on 127.0.0.1 for the driver.
function portaLivre() {
    return new Promise((pronto, falha) => {
        const s = createServer();
        s.once('error', falha);
        s.listen(0, '127.0.0.1', () => {
            const { port } = s.address();
            s.close(() => pronto(port));
        });
    });
}

// A private X server; resolves to { display, fecha }. Xvfb picks a free
// display itself and names it on the descriptor given (-displayfd).
function abreXvfb() {
    const x = lanca('Xvfb', ['-displayfd', '3', '-noreset', '-nolisten', 'tcp', '-screen', '0', '1920x1080x24'],
        { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    return new Promise((pronto, falha) => {
        let lido = '';
        const limite = setTimeout(() => { x.kill('SIGKILL'); falha(new Error('Xvfb named no display in 10 s')); }, 10000);
        x.once('error', (e) => { clearTimeout(limite); falha(new Error(`cannot start Xvfb: ${e.message}`)); });
        x.once('exit', (codigo) => { clearTimeout(limite); falha(new Error(`Xvfb ended (status ${codigo})`)); });
        x.stdio[3].on('data', (d) => {
            lido += d;
            if (!/\n/.test(lido)) return;
            clearTimeout(limite);
            x.removeAllListeners('exit');
            pronto({ display: ':' + lido.trim(), fecha: () => encerra(x) });
        });
    });
}

// Ends a child: TERM, then KILL after a second.
function encerra(filho) {
    if (filho.exitCode !== null || filho.signalCode !== null) return Promise.resolve();
    return new Promise((pronto) => {
        const forca = setTimeout(() => filho.kill('SIGKILL'), 1000);
        filho.once('exit', () => { clearTimeout(forca); pronto(); });
        filho.kill('SIGTERM');
    });
}

// One WebDriver request; the answer's value, or an Error with the driver's
// message.
async function pede(base, metodo, caminho, corpo) {
    const r = await fetch(base + caminho, {
        method: metodo,
        headers: corpo ? { 'Content-Type': 'application/json; charset=utf-8' } : {},
        body: corpo ? JSON.stringify(corpo) : undefined,
    });
    const texto = await r.text();
    let json;
    try {
        json = JSON.parse(texto);
    } catch {
        throw new Error(`WebDriver ${metodo} ${caminho}: HTTP ${r.status}, not JSON`);
    }
    const v = json && json.value;
    if (!r.ok || (v && typeof v === 'object' && v.error))
        throw new Error(`WebDriver ${metodo} ${caminho}: ${(v && (v.error + ': ' + v.message)) || r.status}`);
    return v;
}

// The environment for a browser in language `idioma` (a locale's name,
// e.g. pt_BR): WebKitGTK takes its language from the C library's locale,
// which must exist, so it is compiled into a folder of this run's own
// (LOCPATH), with nothing installed on the machine. Resolves to the
// variables and the folder.
function ambienteDoIdioma(idioma) {
    if (!/^[a-z]{2,3}_[A-Z]{2}$/.test(idioma)) throw new Error(`not a locale name: ${idioma}`);
    const dir = mkdtempSync(path.join(tmpdir(), 'paciencia-locale-'));
    try {
        execFileSync('localedef', ['-i', idioma, '-c', '-f', 'UTF-8', path.join(dir, `${idioma}.UTF-8`)],
            { stdio: 'ignore', timeout: 120000 });
    } catch (e) {
        // localedef warns with status 1 and still writes the locale.
        if (e.status !== 1) {
            rmSync(dir, { recursive: true, force: true });
            throw new Error(`localedef could not make ${idioma}.UTF-8 (${e.message})`);
        }
    }
    return { variaveis: { LOCPATH: dir, LC_ALL: `${idioma}.UTF-8`, LANGUAGE: idioma }, dir };
}

// Starts Xvfb, the driver and MiniBrowser (a fresh, ephemeral profile of
// its automation session). `idioma`: the browser's language, as a locale's
// name (e.g. pt_BR).
export async function abreWebKit(idioma) {
    // US English needs no locale of its own: in the C locale WebKitGTK
    // names no language ("C"), which the page takes as English, as it
    // would an unknown language; compiling one costs seconds on a loaded
    // machine.
    const lingua = idioma && idioma !== 'en_US' ? ambienteDoIdioma(idioma) : null;
    const tiraLingua = () => { if (lingua) rmSync(lingua.dir, { recursive: true, force: true }); };
    let x;
    try {
        x = await abreXvfb();
    } catch (e) {
        tiraLingua();
        throw e;
    }
    const porta = await portaLivre();
    const ambiente = { ...process.env, DISPLAY: x.display, ...(lingua ? lingua.variaveis : {}) };
    const driver = lanca(DRIVER, [`--port=${porta}`, '--host=127.0.0.1'], { env: ambiente, stdio: 'ignore' });
    const fechaTudo = async () => {
        await encerra(driver);
        await x.fecha();
        tiraLingua();
    };
    const base = `http://127.0.0.1:${porta}`;
    let sessao;
    try {
        await new Promise((pronto, falha) => {
            driver.once('error', (e) => falha(new Error(`cannot start ${DRIVER}: ${e.message}`)));
            driver.once('spawn', pronto);
        });
        // The driver listens a moment after it starts.
        const limite = Date.now() + 10000;
        for (;;) {
            try {
                await pede(base, 'GET', '/status');
                break;
            } catch (e) {
                if (Date.now() > limite) throw new Error(`${DRIVER} did not answer in 10 s`);
                await new Promise((r) => setTimeout(r, 100));
            }
        }
        sessao = await pede(base, 'POST', '/session', {
            capabilities: { alwaysMatch: {
                browserName: 'MiniBrowser',
                'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
            } },
        });
    } catch (e) {
        await fechaTudo();
        throw e;
    }
    const s = `/session/${sessao.sessionId}`;
    const wd = (metodo, caminho, corpo) => pede(base, metodo, s + caminho, corpo);
    await wd('POST', '/timeouts', { script: 120000, pageLoad: 30000 });
    const pagina = new PaginaWebKit(wd);
    let fechado = false;
    return {
        versao: 'WebKitGTK ' + sessao.capabilities.browserVersion,
        navegador: {
            newPage: async () => pagina,
            version: async () => 'WebKitGTK/' + sessao.capabilities.browserVersion,
            close: async () => {
                if (fechado) return;
                fechado = true;
                await wd('DELETE', '').catch(() => {});
                await fechaTudo();
            },
        },
    };
}

// The one window of the session, as puppeteer's Page for piloto.mjs.
class PaginaWebKit {
    constructor(wd) {
        this.wd = wd;
        this.ponto = { x: 0, y: 0 };
        const p = this;
        this.mouse = {
            async move(x, y) {
                p.ponto = { x, y };
                await p.ponteiro([{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' }]);
            },
            async down(o = {}) { await p.ponteiro([{ type: 'pointerDown', button: BOTAO[o.button || 'left'] }]); },
            async up(o = {}) { await p.ponteiro([{ type: 'pointerUp', button: BOTAO[o.button || 'left'] }]); },
            // The whole click in one request, timed by the browser: three
            // round trips of the driver on a loaded machine can hold the
            // button past the game's repeat.
            async click(x, y, o = {}) {
                p.ponto = { x, y };
                const botao = BOTAO[o.button || 'left'];
                await p.ponteiro([{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
                    { type: 'pointerDown', button: botao }, { type: 'pause', duration: o.delay || 0 },
                    { type: 'pointerUp', button: botao }]);
            },
        };
        this.touchscreen = {
            async touchStart(x, y) {
                p.ponto = { x, y };
                await p.evaluate(dedo, 'pointerdown', x, y);
            },
            async touchEnd() { await p.evaluate(dedo, 'pointerup', p.ponto.x, p.ponto.y); },
        };
        this.keyboard = {
            async press(nome, o = {}) {
                const valor = TECLAS[nome] || (nome.length === 1 ? nome : null);
                if (!valor) throw new Error(`no WebDriver key for ${nome}`);
                await p.wd('POST', '/actions', { actions: [{ type: 'key', id: 'teclado', actions: [
                    { type: 'keyDown', value: valor }, { type: 'pause', duration: o.delay || 0 },
                    { type: 'keyUp', value: valor }] }] });
            },
        };
    }

    async ponteiro(acoes) {
        await this.wd('POST', '/actions', { actions: [{ type: 'pointer', id: 'rato', parameters: { pointerType: 'mouse' },
            actions: acoes }] });
    }

    // A viewport of that size: the window made larger by what its frame
    // takes, checked once more since the frame may change with the size; no
    // narrower than the window can be.
    async setViewport({ width, height }) {
        let medida = [];
        for (let vez = 0; vez < 3; ++vez) {
            medida = await this.evaluate(() => [innerWidth, innerHeight, outerWidth, outerHeight]);
            const [l, a, ol, oa] = medida;
            if (l === width && a === height) return;
            await this.wd('POST', '/window/rect', { width: width + (ol - l), height: height + (oa - a) });
        }
        const [l, a] = await this.evaluate(() => [innerWidth, innerHeight]);
        if (a !== height || l < width || (l > width && l !== medida[0]))
            throw new Error(`the viewport is ${l} x ${a}, not ${width} x ${height}`);
    }

    // No script can run before a page's own here: the hooks asked for run
    // as soon as each page has loaded, so they miss what came before.
    async evaluateOnNewDocument(funcao) {
        (this.ganchos = this.ganchos || []).push(funcao);
    }
    async depoisDaCarga() {
        for (const g of this.ganchos || []) await this.evaluate(g);
    }
    async goto(url) {
        await this.wd('POST', '/url', { url });
        await this.depoisDaCarga();
    }
    async reload() {
        await this.wd('POST', '/refresh', {});
        await this.depoisDaCarga();
    }

    // Runs `funcao` (its source, with JSON arguments; or a script's text)
    // in the page and resolves to what it returns or resolves to; what it
    // throws is thrown.
    async evaluate(funcao, ...args) {
        if (typeof funcao === 'string') return this.executa(`${funcao}\n;return null;`, []);
        return this.executa(`return (${funcao.toString()}).apply(null, args);`, args);
    }

    async $eval(seletor, funcao, ...args) {
        return this.executa(`const e = document.querySelector(args[0]);
            if (!e) throw new Error('no element ' + args[0]);
            return (${funcao.toString()}).apply(null, [e].concat(args.slice(1)));`, [seletor, ...args]);
    }

    async executa(corpo, args) {
        const script = `const fim = arguments[arguments.length - 1];
            const args = Array.prototype.slice.call(arguments, 0, -1);
            Promise.resolve().then(() => { ${corpo} }).then(
                (v) => fim({ valor: v === undefined ? null : v }),
                (e) => fim({ erro: String((e && e.message) || e) }));`;
        const r = await this.wd('POST', '/execute/async', { script, args });
        if (r && r.erro !== undefined) throw new Error(r.erro);
        return r ? r.valor : null;
    }

    async waitForFunction(funcao, { timeout = 30000, polling = 50 } = {}, ...args) {
        const limite = Date.now() + timeout;
        for (;;) {
            const v = await this.evaluate(funcao, ...args);
            if (v) return v;
            if (Date.now() > limite) throw new Error(`waiting failed: ${timeout} ms exceeded`);
            await new Promise((r) => setTimeout(r, polling));
        }
    }

    async click(seletor) {
        const e = await this.wd('POST', '/element', { using: 'css selector', value: seletor });
        const id = e[Object.keys(e).find((k) => k.startsWith('element-'))];
        await this.wd('POST', `/element/${id}/click`, {});
    }

    async screenshot({ path }) {
        writeFileSync(path, Buffer.from(await this.wd('GET', '/screenshot'), 'base64'));
    }
}

const BOTAO = { left: 0, middle: 1, right: 2 };

// In the page: a finger's pointer event at (x, y) on the element there, as
// a touch screen sends it.
function dedo(tipo, x, y) {
    const alvo = document.elementFromPoint(x, y) || document.body;
    alvo.dispatchEvent(new PointerEvent(tipo, {
        bubbles: true, cancelable: true, composed: true, pointerId: 2, pointerType: 'touch', isPrimary: true,
        clientX: x, clientY: y, button: 0, buttons: tipo === 'pointerdown' ? 1 : 0, width: 10, height: 10,
        pressure: tipo === 'pointerdown' ? 0.5 : 0,
    }));
}
