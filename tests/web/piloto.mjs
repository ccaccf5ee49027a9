// Drives one headless browser (Chromium over the DevTools protocol, Firefox
// over WebDriver BiDi, both through puppeteer-core) on the game's page, for
// the tests and the benchmark. Reads one command a line on standard input
// and answers one line on standard output: "ok ..." or "erro <why>".
// Coordinates are the canvas's own (0..699), mapped onto the canvas as the
// page shows it, however scaled.
//
// Commands:
//   serve DIR                  serves DIR on 127.0.0.1; answers the address
//   oculta NOME                that file of the site answers 404 from now on
//   corta                      stops the server (the network cut)
//   abre chromium|firefox      starts the browser, fresh profile
//   pagina L A TOQUE CAMINHO [ESCALA]  a new tab L x A CSS pixels (TOQUE 1:
//                              a phone's touch screen), ESCALA device pixels
//                              to a CSS pixel (1 unless told), opened on the
//                              site's CAMINHO
//   lento N                    the page's CPU slowed N times (Chromium only:
//                              answers "sem" elsewhere)
//   recarrega                  reloads the page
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
//   fecha                      closes the browser and the server

import { launch } from 'puppeteer-core';
import { mkdtempSync, rmSync, writeFileSync, accessSync, constants } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import readline from 'node:readline';

import { serve } from './servidor.mjs';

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
// `janela` (then on the X display DISPLAY names); `fecha` closes it and
// removes the profile.
export async function abreNavegador(nome, { janela = false } = {}) {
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
    } else {
        opcoes.args = [
            '--disable-gpu', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync',
        ];
        // Chromium refuses to start its sandbox as root.
        if (process.getuid && process.getuid() === 0) opcoes.args.push('--no-sandbox');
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
    async serve(dir) {
        servidor = await serve(dir);
        return servidor.url;
    },
    async oculta(nome) { servidor.oculta(nome); },
    async corta() { await servidor.corta(); },
    async abre(nome) {
        ({ navegador, perfil } = await abreNavegador(nome));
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
        await pagina.goto(servidor.url + (caminho || ''), { waitUntil: 'load', timeout: 30000 });
    },
    async lento(vezes) {
        if (qual !== 'chromium') return 'sem';
        const sessao = await pagina.createCDPSession();
        await sessao.send('Emulation.setCPUThrottlingRate', { rate: Number(vezes) });
        return 'com';
    },
    async recarrega() { await pagina.reload({ waitUntil: 'load', timeout: 30000 }); },
    async espera(estado, segundos) {
        try {
            await pagina.waitForFunction((e) => document.body && document.body.dataset.estado === e,
                { timeout: Number(segundos) * 1000, polling: 20 }, estado);
        } catch {}
        return await pagina.evaluate(() => (document.body && document.body.dataset.estado) || '-');
    },
    async controlado(segundos) {
        await pagina.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null,
            { timeout: Number(segundos) * 1000, polling: 50 });
    },
    async dado(nome) {
        return await pagina.evaluate((n) => document.body.dataset[n] ?? '-', nome);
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
        const p = Buffer.from(await pagina.evaluate(pixelsDoCanvas, Number(x), Number(y), 1, 1), 'base64');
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
            await pagina.mouse.move(p.x, p.y);
            await pagina.mouse.down();
            await new Promise((r) => setTimeout(r, 60));
            await pagina.mouse.up();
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
