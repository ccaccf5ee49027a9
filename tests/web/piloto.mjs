// Drives one browser on the game's page, for the tests and the benchmark:
// headless Chromium over the DevTools protocol and Firefox over WebDriver
// BiDi, both through puppeteer-core, or WebKit (WebKitGTK's MiniBrowser on
// a private Xvfb) over plain W3C WebDriver (webkit.mjs, which says what that
// driver cannot do). Reads one command a line on standard input
// and answers one line on standard output: "ok ..." or "erro <why>".
// Coordinates are the canvas's own (0..699), mapped onto the canvas as the
// page shows it, however scaled.
//
// Commands:
//   serve DIR [COMO...]        serves DIR on 127.0.0.1 (a server already
//                              running stops first); answers the address.
//                              COMO: cru (never gzip), csp (a strict
//                              Content-Security-Policy), gzcodificado (.gz
//                              files sent as Content-Encoding: gzip)
//   raiz DIR                   the server serves DIR from now on
//   oculta NOME                that file of the site answers 404 from now on
//   retem NOME / libera        that file's answers wait / are let go
//   corta                      stops the server (the network cut)
//   abre NAVEGADOR [IDIOMA]    starts chromium, firefox or webkit with a
//                              fresh profile, in language IDIOMA (e.g. pt-BR)
//   pagina L A TOQUE CAMINHO [ESCALA]  a new tab L x A CSS pixels (TOQUE 1:
//                              a phone's touch screen), ESCALA device pixels
//                              to a CSS pixel (1 unless told), opened on the
//                              site's CAMINHO
//   lento N                    the page's CPU slowed N times (Chromium only:
//                              answers "sem" elsewhere)
//   recarrega                  reloads the page
//   navega CAMINHO             the tab goes to the site's CAMINHO
//   avalia EXPRESSAO           the rest of the line evaluated in the page
//                              (awaited), its value as JSON; the page's
//                              content-security-policy violations are
//                              kept in window.__violacoes
//   espera ESTADO SEG          waits for body's data-estado; answers it
//   controlado SEG             waits for a service worker to control the page
//   dado NOME                  body's data-NOME ("-" when unset)
//   texto SELETOR              the element's text on one line ("-" if none)
//   clicavel SELETOR           clicks that element (a page control)
//   atributo SELETOR NOME      the element's data-NOME ("-" when unset)
//   estilo SELETOR PROP        the element's computed style PROP
//   visivel SELETOR            sim when the element is shown, else nao
//   foto ARQUIVO               the canvas's 700 x 700 pixels, RGB, to ARQUIVO
//   pixel X Y                  one pixel as RRGGBB
//   aperta X Y BOTAO / solta BOTAO   a button (0 left, 1 middle, 2 right)
//   encosta X Y / levanta      a finger touches the screen there / lifts
//   toques X:Y:MS:PAUSA,...    taps, one after the other: each held MS ms,
//                              then PAUSA ms before the next touches
//   escala                     the canvas's width and height in pixels, its
//                              box's width on the page and the density
//   clicaEEspera X Y rato|dedo a click (or a finger's tap) of 60 ms that the
//                              game takes up: the busy lamp red, then green
//                              again and the game back in its wait; erro when
//                              not taken
//   tecla NOME                 a key pressed and released (e.g. Escape)
//   lampada X Y OCUPADO PRONTO the busy lamp's middle and its two colours
//   observa X Y MS             the times (ms) the pixel changed while watched
//   retangulo                  the canvas's box on the page and the window's size
//   captura ARQUIVO            a PNG screenshot of the page as shown
//   caixas SELETOR             the boxes of the elements that match, in the
//                              canvas's coordinates: "x y l a" each, split
//                              by ";" ("-" when none is shown)
//   dicaOcupada X Y            a click at (x, y), and the page's hint pressed
//                              as soon as the busy lamp is red; erro when
//                              it was never red
//   lingua                     the page's language (html's lang)
//   axe                        axe-core's check of the page: "-" or the
//                              violations, "rule: targets" split by ";"
//   fecha                      closes the browser and the server

import { launch } from 'puppeteer-core';
import { mkdtempSync, rmSync, writeFileSync, readFileSync, accessSync, constants } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { createRequire } from 'node:module';

import { serve } from './servidor.mjs';
import { abreWebKit } from './webkit.mjs';

let servidor = null;
let navegador = null;
let pagina = null;
let perfil = null;
let qual = null;

// The browser's executable: PACIENCIA_CHROMIUM / PACIENCIA_FIREFOX when set,
// else the first of the usual names on PATH.
export function achaNavegador(nome) {
    const variavel = nome === 'firefox' ? 'PACIENCIA_FIREFOX' : 'PACIENCIA_CHROMIUM';
    if (process.env[variavel]) return process.env[variavel];
    const nomes = nome === 'firefox' ? ['firefox-esr', 'firefox'] : ['chromium', 'chromium-browser', 'google-chrome'];
    for (const dir of (process.env.PATH || '').split(':'))
        for (const n of nomes) {
            const caminho = path.join(dir || '.', n);
            try {
                accessSync(caminho, constants.X_OK);
                return caminho;
            } catch {}
        }
    throw new Error(`no ${nome} on PATH (set ${variavel})`);
}

// Starts Chromium or Firefox with a profile of its own, headless unless
// `janela` (then on the X display DISPLAY names), or WebKit; `idioma`, the
// browser's language (e.g. pt-BR; its own default when unset). `fecha`
// closes it and removes the profile.
export async function abreNavegador(nome, { idioma, janela = false } = {}) {
    if (nome === 'webkit') {
        const w = await abreWebKit(idioma && idioma.replace('-', '_'));
        return { navegador: w.navegador, perfil: null, fecha: () => w.navegador.close() };
    }
    if (nome !== 'chromium' && nome !== 'firefox') throw new Error(`unknown browser ${nome}`);
    const dir = mkdtempSync(path.join(tmpdir(), `paciencia-${nome}-`));
    const opcoes = {
        executablePath: achaNavegador(nome),
        headless: !janela,
        userDataDir: dir,
        protocolTimeout: 60000,
    };
    if (nome === 'firefox') {
        opcoes.browser = 'firefox';
        opcoes.extraPrefsFirefox = {
            // The page's service worker must work on http://127.0.0.1.
            'dom.serviceWorkers.enabled': true,
            'dom.serviceWorkers.testing.enabled': true,
        };
        if (idioma) opcoes.extraPrefsFirefox['intl.accept_languages'] = idioma;
    } else {
        opcoes.args = [
            '--disable-gpu', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync',
        ];
        // Chromium refuses to start its sandbox as root.
        if (process.getuid && process.getuid() === 0) opcoes.args.push('--no-sandbox');
        if (idioma) opcoes.args.push(`--lang=${idioma}`, `--accept-lang=${idioma}`);
    }
    let b;
    try {
        b = await launch(opcoes);
    } catch (e) {
        rmSync(dir, { recursive: true, force: true });
        throw e;
    }
    const fecha = async () => {
        await b.close().catch(() => {});
        rmSync(dir, { recursive: true, force: true });
    };
    return { navegador: b, perfil: dir, fecha };
}

// Where canvas point (x, y) lies on the page.
async function noPagina(x, y) {
    const r = await pagina.$eval('#tela', (c) => {
        const b = c.getBoundingClientRect();
        return { x: b.left, y: b.top, l: b.width, a: b.height };
    });
    return { x: r.x + (Number(x) + 0.5) * r.l / 700, y: r.y + (Number(y) + 0.5) * r.a / 700 };
}

// The canvas's pixels as the page drew them, through a scratch canvas so
// that whatever context the game's canvas has is not touched.
function pixelsDoCanvas(x0, y0, l, a) {
    const tela = document.getElementById('tela');
    const copia = document.createElement('canvas');
    copia.width = 700;
    copia.height = 700;
    const ctx = copia.getContext('2d', { willReadFrequently: true });
    ctx.imageSmoothingEnabled = false;
    ctx.drawImage(tela, 0, 0, 700, 700);
    const d = ctx.getImageData(x0, y0, l, a).data;
    let s = '';
    for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
    return btoa(s);
}

const BOTOES = ['left', 'middle', 'right'];

// pagina.evaluate, tried again while the page is between two documents (a
// reload the page makes itself, such as a new release taking over).
async function avaliaEntreCargas(...args) {
    for (let vez = 0; ; ++vez) {
        try {
            return await pagina.evaluate(...args);
        } catch (e) {
            if (vez >= 100 || !/context|destroyed|navigat|detached|discarded/i.test(String(e.message || e))) throw e;
            await new Promise((r) => setTimeout(r, 100));
        }
    }
}

// The busy lamp's middle and colours, set by `lampada` (the test knows the
// game's layout; the driver does not).
let lampada = null;

// In the page: waits until the pixel at (x, y) is `cor` (0xRRGGBB) and at
// least `minimoMs` have passed; false after `limiteMs`.
function esperaCorNaPagina(x, y, cor, minimoMs, limiteMs) {
    const tela = document.getElementById('tela');
    const copia = document.createElement('canvas');
    copia.width = 1;
    copia.height = 1;
    const ctx = copia.getContext('2d', { willReadFrequently: true });
    const inicio = performance.now();
    let vista = false;
    return new Promise((pronto) => {
        const olha = () => {
            // The canvas holds each of the game's pixels as a square of k x k.
            const k = tela.width / 700;
            ctx.drawImage(tela, x * k, y * k, 1, 1, 0, 0, 1, 1);
            const d = ctx.getImageData(0, 0, 1, 1).data;
            vista = vista || ((d[0] << 16) | (d[1] << 8) | d[2]) === cor;
            const agora = performance.now() - inicio;
            if (vista && agora >= minimoMs) pronto(true);
            else if (agora > limiteMs) pronto(false);
            else setTimeout(olha, 2);
        };
        olha();
    });
}

const comandos = {
    async serve(dir, ...como) {
        if (servidor) await servidor.fecha();
        servidor = await serve(dir, 0, {
            comprime: !como.includes('cru'), csp: como.includes('csp'), gzCodificado: como.includes('gzcodificado'),
        });
        return servidor.url;
    },
    async raiz(dir) { servidor.raiz(dir); },
    async oculta(nome) { servidor.oculta(nome); },
    async retem(nome) { servidor.retem(nome); },
    async libera() { servidor.libera(); },
    async corta() { await servidor.corta(); },
    async abre(nome, idioma) {
        ({ navegador, perfil } = await abreNavegador(nome, { idioma }));
        qual = nome;
        return (await navegador.version()).replace(/\s+/g, ' ');
    },
    async pagina(l, a, toque, caminho, escala) {
        pagina = await navegador.newPage();
        const telefone = toque === '1';
        await pagina.setViewport({
            width: Number(l), height: Number(a), hasTouch: telefone, isMobile: telefone,
            deviceScaleFactor: Number(escala || 1),
        });
        await pagina.evaluateOnNewDocument(() => {
            window.__violacoes = [];
            document.addEventListener('securitypolicyviolation', (e) => {
                window.__violacoes.push(e.violatedDirective + ' ' + e.blockedURI);
            });
        });
        await pagina.goto(servidor.url + (caminho || ''), { waitUntil: 'load', timeout: 30000 });
    },
    async lento(vezes) {
        if (qual !== 'chromium') return 'sem';
        const sessao = await pagina.createCDPSession();
        await sessao.send('Emulation.setCPUThrottlingRate', { rate: Number(vezes) });
        return 'com';
    },
    async recarrega() { await pagina.reload({ waitUntil: 'load', timeout: 30000 }); },
    async navega(caminho) { await pagina.goto(servidor.url + caminho, { waitUntil: 'load', timeout: 30000 }); },
    async avalia(...partes) {
        const valor = await avaliaEntreCargas(`(async () => (${partes.join(' ')}))()`);
        return JSON.stringify(valor === undefined ? null : valor);
    },
    async espera(estado, segundos) {
        try {
            await pagina.waitForFunction((e) => document.body && document.body.dataset.estado === e,
                { timeout: Number(segundos) * 1000, polling: 20 }, estado);
        } catch {}
        return await avaliaEntreCargas(() => (document.body && document.body.dataset.estado) || '-');
    },
    async controlado(segundos) {
        await pagina.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null,
            { timeout: Number(segundos) * 1000, polling: 50 });
    },
    async dado(nome) {
        return await avaliaEntreCargas((n) => document.body.dataset[n] ?? '-', nome);
    },
    async texto(seletor) {
        const t = await pagina.evaluate((s) => {
            const e = document.querySelector(s);
            return e ? e.textContent : null;
        }, seletor);
        return t === null ? '-' : t.replace(/\s+/g, ' ').trim();
    },
    async clicavel(seletor) { await pagina.click(seletor); },
    async atributo(seletor, nome) {
        return await pagina.evaluate((s, n) => {
            const e = document.querySelector(s);
            return (e && e.dataset[n]) || '-';
        }, seletor, nome);
    },
    async estilo(seletor, propriedade) {
        return await pagina.$eval(seletor, (e, p) => getComputedStyle(e).getPropertyValue(p), propriedade);
    },
    async visivel(seletor) {
        return await pagina.evaluate((s) => {
            const e = document.querySelector(s);
            if (!e) return 'nao';
            const r = e.getBoundingClientRect();
            const st = getComputedStyle(e);
            return r.width > 0 && r.height > 0 && st.visibility !== 'hidden' && !e.hidden ? 'sim' : 'nao';
        }, seletor);
    },
    async foto(arquivo) {
        const b64 = await pagina.evaluate(pixelsDoCanvas, 0, 0, 700, 700);
        writeFileSync(arquivo, Buffer.from(b64, 'base64'));
    },
    async pixel(x, y) {
        const p = Buffer.from(await avaliaEntreCargas(pixelsDoCanvas, Number(x), Number(y), 1, 1), 'base64');
        return p.toString('hex').toUpperCase();
    },
    async aperta(x, y, botao) {
        const p = await noPagina(x, y);
        await pagina.mouse.move(p.x, p.y);
        await pagina.mouse.down({ button: BOTOES[Number(botao)] });
    },
    async solta(botao) { await pagina.mouse.up({ button: BOTOES[Number(botao)] }); },
    async encosta(x, y) {
        const p = await noPagina(x, y);
        await pagina.touchscreen.touchStart(p.x, p.y);
    },
    async levanta() { await pagina.touchscreen.touchEnd(); },
    async toques(lista) {
        const toques = lista.split(',').map((t) => t.split(':').map(Number));
        const pontos = [];
        for (const [x, y] of toques) pontos.push(await noPagina(x, y));
        for (let i = 0; i < toques.length; ++i) {
            await pagina.touchscreen.touchStart(pontos[i].x, pontos[i].y);
            await new Promise((r) => setTimeout(r, toques[i][2]));
            await pagina.touchscreen.touchEnd();
            await new Promise((r) => setTimeout(r, toques[i][3]));
        }
    },
    async escala() {
        return (await pagina.$eval('#tela', (c) =>
            [c.width, c.height, c.getBoundingClientRect().width, window.devicePixelRatio])).join(' ');
    },
    async lampada(x, y, ocupado, pronto) {
        lampada = { x: Number(x), y: Number(y), ocupado: parseInt(ocupado, 16), pronto: parseInt(pronto, 16) };
    },
    async clicaEEspera(x, y, modo) {
        if (!lampada) throw new Error('no lampada given');
        const p = await noPagina(x, y);
        // Watched from before the press: a slow game may light it late, and
        // the button is not held on meanwhile (held, the click would repeat).
        const vigia = pagina.evaluate(esperaCorNaPagina, lampada.x, lampada.y, lampada.ocupado, 0, 3000);
        if (modo === 'dedo') {
            await pagina.touchscreen.touchStart(p.x, p.y);
            await new Promise((r) => setTimeout(r, 60));
            await pagina.touchscreen.touchEnd();
        } else {
            await pagina.mouse.click(p.x, p.y, { delay: 60 });
        }
        if (!(await vigia)) throw new Error('the game did not take the click (no busy lamp)');
        if (!(await pagina.evaluate(esperaCorNaPagina, lampada.x, lampada.y, lampada.pronto, 0, 5000)))
            throw new Error('the game stayed busy');
        // The second pause and the redraw follow before the game waits again.
        await new Promise((r) => setTimeout(r, 130));
    },
    async tecla(nome) { await pagina.keyboard.press(nome, { delay: 60 }); },
    async observa(x, y, ms) {
        const trocas = await pagina.evaluate(async (x, y, ms) => {
            const tela = document.getElementById('tela');
            const copia = document.createElement('canvas');
            copia.width = 1;
            copia.height = 1;
            const ctx = copia.getContext('2d', { willReadFrequently: true });
            const le = () => {
                const k = tela.width / 700;
                ctx.drawImage(tela, x * k, y * k, 1, 1, 0, 0, 1, 1);
                const d = ctx.getImageData(0, 0, 1, 1).data;
                return (d[0] << 16) | (d[1] << 8) | d[2];
            };
            const inicio = performance.now();
            const vistas = [];
            let antes = le();
            while (performance.now() - inicio < ms) {
                await new Promise((r) => setTimeout(r, 2));
                const agora = le();
                if (agora !== antes) vistas.push(Math.round(performance.now() - inicio));
                antes = agora;
            }
            return vistas;
        }, Number(x), Number(y), Number(ms));
        return trocas.join(' ') || '-';
    },
    async retangulo() {
        const r = await pagina.$eval('#tela', (c) => {
            const b = c.getBoundingClientRect();
            return [b.left, b.top, b.width, b.height, window.innerWidth, window.innerHeight,
                document.documentElement.scrollWidth, document.documentElement.scrollHeight];
        });
        return r.map((v) => v.toFixed(1)).join(' ');
    },
    async captura(arquivo) { await pagina.screenshot({ path: arquivo }); },
    async caixas(seletor) {
        const caixas = await pagina.evaluate((s) => {
            const t = document.getElementById('tela').getBoundingClientRect();
            const k = 700 / t.width;
            return Array.from(document.querySelectorAll(s)).map((e) => e.getBoundingClientRect())
                .filter((r) => r.width > 0 && r.height > 0)
                .map((r) => [(r.left - t.left) * k, (r.top - t.top) * k, r.width * k, r.height * k]);
        }, seletor);
        return caixas.map((c) => c.map((v) => v.toFixed(1)).join(' ')).join(';') || '-';
    },
    async dicaOcupada(x, y) {
        if (!lampada) throw new Error('no lampada given');
        const p = await noPagina(x, y);
        // Watched in the page from before the press, and pressed in the
        // same turn of its script that sees the lamp red, so the game cannot
        // finish in between (a round trip of a driver can outlast the
        // click's pauses).
        const vigia = pagina.evaluate((x, y, cor, limiteMs) => {
            const copia = document.createElement('canvas');
            copia.width = copia.height = 1;
            const ctx = copia.getContext('2d', { willReadFrequently: true });
            const inicio = performance.now();
            return new Promise((pronto) => {
                const olha = () => {
                    ctx.drawImage(document.getElementById('tela'), x, y, 1, 1, 0, 0, 1, 1);
                    const d = ctx.getImageData(0, 0, 1, 1).data;
                    if (((d[0] << 16) | (d[1] << 8) | d[2]) === cor) {
                        document.getElementById('dica').click();
                        pronto(true);
                    } else if (performance.now() - inicio > limiteMs) pronto(false);
                    else setTimeout(olha, 1);
                };
                olha();
            });
        }, lampada.x, lampada.y, lampada.ocupado, 3000);
        await pagina.mouse.move(p.x, p.y);
        await pagina.mouse.down();
        await pagina.mouse.up();
        if (!(await vigia)) throw new Error('the game did not take the click (no busy lamp)');
    },
    async lingua() { return await pagina.evaluate(() => document.documentElement.lang || '-'); },
    async axe() {
        const fonte = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
        // Its source run as the driver's own script, which the page's
        // content security policy does not govern.
        if (!(await pagina.evaluate(() => Boolean(window.axe)))) await pagina.evaluate(`${fonte}\n;undefined`);
        const violacoes = await pagina.evaluate(async () => {
            const r = await window.axe.run(document, { resultTypes: ['violations'] });
            return r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
        });
        return violacoes.join('; ') || '-';
    },
    async fecha() { await fechaTudo(); },
};

async function fechaTudo() {
    if (navegador) await navegador.close().catch(() => {});
    navegador = null;
    if (servidor) await servidor.fecha();
    servidor = null;
    if (perfil) rmSync(perfil, { recursive: true, force: true });
    perfil = null;
}

// One command at a time, in order.
async function principal() {
    const linhas = readline.createInterface({ input: process.stdin });
    for await (const linha of linhas) {
        const [nome, ...args] = linha.trim().split(/\s+/);
        if (!nome) continue;
        const comando = comandos[nome];
        let resposta;
        if (!comando) resposta = `erro unknown command ${nome}`;
        else {
            try {
                const r = await comando(...args);
                resposta = r === undefined ? 'ok' : `ok ${r}`;
            } catch (e) {
                resposta = `erro ${qual || ''} ${nome}: ${String(e.message || e).split('\n')[0]}`;
            }
        }
        process.stdout.write(resposta + '\n');
        if (nome === 'fecha') break;
    }
    await fechaTudo();
    process.exit(0);
}

if (process.argv[1] && process.argv[1].endsWith('piloto.mjs')) principal();
