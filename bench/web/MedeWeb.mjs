// The web build measured side by side with the bare page (the same port,
// the same canvas, filled once), in Chromium and Firefox:
//   - bytes sent: everything a first visit fetches (the page, the module,
//     the data, the service worker's copies), gzip-compressed as the server
//     sends it;
//   - the first picture after navigation, median over several fresh loads;
//   - the CPU the waiting page costs, from the browser's threads' CPU time
//     (/proc/PID/task/TID/schedstat, in nanoseconds) over --segundos, the
//     game's page, the bare page and a blank tab each in a browser of its
//     own;
//   - the page's hint: from the press of Dica to its words on the page,
//     over fresh deals (each a new load of the page, its worker readied);
//   - a slow phone (Chromium only: CPU x6, 1.6 Mbit/s down, 750 kbit/s up,
//     150 ms latency over the DevTools protocol): the bytes sent before
//     the first picture and its time, on a first visit from a host that
//     compresses (gzip) and from one that compresses nothing, and on the
//     next visit, from the service worker.
//
// node MedeWeb.mjs --piloto DIR --site DIR --nu DIR [--vezes N] [--segundos S]
//                  [--dicas N] [--lentas N] [--navegadores chromium,firefox]
//                  [--medidas bytes,imagem,cpu,dica] [--janela 0|1]
//
// The browsers run headless unless --janela 1: then with a window, on the X
// display DISPLAY names, or on an Xvfb of the benchmark's own when none is
// set (a browser with a window paints as a player's does; headless it
// skips the compositor).

import { spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const opcoes = {
    vezes: '7', segundos: '20', navegadores: 'chromium,firefox', dicas: '15', medidas: 'bytes,imagem,cpu,dica',
    janela: '0', lentas: '3',
};
for (let i = 2; i < process.argv.length; i += 2) {
    const nome = process.argv[i].replace(/^--/, '');
    if (!(nome in { piloto: 1, site: 1, nu: 1, ...opcoes }) || process.argv[i + 1] === undefined) {
        console.error(`MedeWeb.mjs: unknown or incomplete option ${process.argv[i]}`);
        process.exit(2);
    }
    opcoes[nome] = process.argv[i + 1];
}
for (const o of ['piloto', 'site', 'nu'])
    if (!opcoes[o]) {
        console.error(`MedeWeb.mjs: --${o} DIR is needed`);
        process.exit(2);
    }
const vezes = Number(opcoes.vezes), segundos = Number(opcoes.segundos), dicas = Number(opcoes.dicas);
const lentas = Number(opcoes.lentas);
if (!(vezes >= 1 && segundos > 0 && dicas >= 1 && lentas >= 1)) {
    console.error('MedeWeb.mjs: --vezes, --segundos, --dicas and --lentas must be positive');
    process.exit(2);
}
const MEDIDAS = ['bytes', 'imagem', 'cpu', 'dica'];
const medidas = new Set(opcoes.medidas.split(','));
for (const m of medidas)
    if (!MEDIDAS.includes(m)) {
        console.error(`MedeWeb.mjs: unknown measure ${m} (known: ${MEDIDAS.join(', ')})`);
        process.exit(2);
    }
if (opcoes.janela !== '0' && opcoes.janela !== '1') {
    console.error('MedeWeb.mjs: --janela takes 0 or 1');
    process.exit(2);
}
const comJanela = opcoes.janela === '1';

const { abreNavegador } = await import(pathToFileURL(path.join(opcoes.piloto, 'piloto.mjs')).href);
const { serve } = await import(pathToFileURL(path.join(opcoes.piloto, 'servidor.mjs')).href);
const leiaute = leLeiaute(path.join(path.dirname(new URL(import.meta.url).pathname), '../../src/Leiaute.h'));

// The lamp's place and the ready colour, from the game's own layout file.
function leLeiaute(arquivo) {
    const texto = readFileSync(arquivo, 'utf8');
    const numero = (nome) => Number(new RegExp(`\\b${nome}\\s*=\\s*(\\d+)`).exec(texto)[1]);
    const cor = (nome) => new RegExp(`\\b${nome}\\{(\\d+),\\s*(\\d+),\\s*(\\d+)\\}`).exec(texto).slice(1).map(Number);
    return {
        x: numero('X_LAMPADAS') + (numero('LADO_LAMPADA') >> 1),
        y: numero('Y_LAMPADA_OCUPADO') + (numero('LADO_LAMPADA') >> 1),
        pronto: cor('RGB_PRONTO'),
    };
}

// Run in the page before its own scripts: notes when the canvas first
// shows the picture that counts (the game's green busy lamp; for the bare
// page, its fill), looking once a frame.
function marcaPrimeiraImagem(x, y, cor) {
    const copia = document.createElement('canvas');
    copia.width = 1;
    copia.height = 1;
    const ctx = copia.getContext('2d', { willReadFrequently: true });
    const olha = () => {
        const tela = document.getElementById('tela');
        if (tela && tela.width > 0) {
            ctx.clearRect(0, 0, 1, 1);
            // The canvas holds each of the game's pixels as a square of k x k.
            const k = tela.width / 700;
            ctx.drawImage(tela, x * k, y * k, 1, 1, 0, 0, 1, 1);
            const d = ctx.getImageData(0, 0, 1, 1).data;
            const pronta = cor ? d[0] === cor[0] && d[1] === cor[1] && d[2] === cor[2] : d[3] !== 0;
            if (pronta) {
                window.__primeiraImagem = performance.now();
                return;
            }
        }
        requestAnimationFrame(olha);
    };
    requestAnimationFrame(olha);
}

async function esperaPrimeiraImagem(pagina) {
    await pagina.waitForFunction(() => window.__primeiraImagem !== undefined, { timeout: 30000, polling: 50 });
    return await pagina.evaluate(() => window.__primeiraImagem);
}

// Throttles a Chromium page as a slow phone: CPU x6, 1.6 Mbit/s down,
// 750 kbit/s up, 150 ms latency.
async function comoTelefoneLento(pagina) {
    const cdp = await pagina.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 6 });
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
        { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 });
}

// The first picture's time on the machine's clock (ms since the epoch), to
// set against the server's log.
const instanteDaPrimeiraImagem = (pagina) => pagina.evaluate(() => performance.timeOrigin + window.__primeiraImagem);

// A slow phone's visits (Chromium): a first visit in a fresh context, then
// once the service worker has the site, a second. For each, the first
// picture's time after navigation and the bytes the server sent for the
// requests that came before it.
async function visitasLentas(comprime) {
    const servidor = await serve(opcoes.site, 0, { comprime });
    const { navegador, fecha } = await abreNavegador('chromium');
    const r = { primeira: [], segunda: [], bytes: [] };
    try {
        for (let i = 0; i < lentas; ++i) {
            const contexto = await navegador.createBrowserContext();
            try {
                const pagina = await contexto.newPage();
                await pagina.setViewport({ width: 360, height: 740, hasTouch: true, isMobile: true });
                await comoTelefoneLento(pagina);
                await pagina.evaluateOnNewDocument(marcaPrimeiraImagem, leiaute.x, leiaute.y, leiaute.pronto);
                servidor.zeraEnviados();
                await pagina.goto(servidor.url + 'index.html', { waitUntil: 'load', timeout: 60000 });
                r.primeira.push(await esperaPrimeiraImagem(pagina));
                const instante = await instanteDaPrimeiraImagem(pagina);
                r.bytes.push(servidor.enviados().filter((e) => e.chegada <= instante).reduce((s, e) => s + e.bytes, 0));
                await pagina.waitForFunction(() => navigator.serviceWorker.controller !== null,
                    { timeout: 120000, polling: 100 });
                // The worker's install over, its cache whole.
                await pagina.evaluate(() => navigator.serviceWorker.ready);
                await pagina.reload({ waitUntil: 'load', timeout: 60000 });
                r.segunda.push(await esperaPrimeiraImagem(pagina));
            } finally {
                await contexto.close().catch(() => {});
            }
        }
    } finally {
        await fecha();
        await servidor.fecha();
    }
    return r;
}

// One fresh load (a new private context: nothing cached, no service worker)
// of `site`; the first picture's time after navigation, in ms.
async function umCarregamento(navegador, servidor, ehJogo, largura = 900, altura = 800) {
    const contexto = await navegador.createBrowserContext();
    try {
        const pagina = await contexto.newPage();
        await pagina.setViewport({ width: largura, height: altura });
        await pagina.evaluateOnNewDocument(marcaPrimeiraImagem, leiaute.x, leiaute.y, ehJogo ? leiaute.pronto : null);
        await pagina.goto(servidor.url + 'index.html', { waitUntil: 'load', timeout: 30000 });
        return { pagina, contexto, ms: await esperaPrimeiraImagem(pagina) };
    } catch (e) {
        await contexto.close().catch(() => {});
        throw e;
    }
}

// CPU time (ns) of every thread of the process tree under `raiz`: the
// whole browser, and its pages' processes alone (Chromium's renderers,
// Firefox's tab processes).
function cpuDaArvore(raiz) {
    const filhos = new Map();
    for (const nome of readdirSync('/proc')) {
        if (!/^\d+$/.test(nome)) continue;
        try {
            const stat = readFileSync(`/proc/${nome}/stat`, 'utf8');
            const pai = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
            if (!filhos.has(pai)) filhos.set(pai, []);
            filhos.get(pai).push(Number(nome));
        } catch {}
    }
    const total = { todo: 0, paginas: 0 };
    const pendentes = [raiz];
    while (pendentes.length) {
        const pid = pendentes.pop();
        pendentes.push(...(filhos.get(pid) || []));
        try {
            // Chromium rewrites its children's command lines as one string.
            const linha = readFileSync(`/proc/${pid}/cmdline`, 'utf8').replace(/\0/g, ' ').trim();
            const pagina = /--type=renderer\b/.test(linha) || /-contentproc\b.*\btab$/.test(linha);
            for (const tid of readdirSync(`/proc/${pid}/task`)) {
                const ns = Number(readFileSync(`/proc/${pid}/task/${tid}/schedstat`, 'utf8').split(' ')[0]);
                total.todo += ns;
                if (pagina) total.paginas += ns;
            }
        } catch {}
    }
    return total;
}

const mediana = (v) => {
    const s = [...v].sort((a, b) => a - b);
    return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const espera = (ms) => new Promise((r) => setTimeout(r, ms));

// Everything a first visit fetches, as sent; and the site's files gzipped
// one by one, for comparison.
async function bytesEnviados(qual) {
    const servidor = await serve(opcoes.site);
    const { navegador, fecha } = await abreNavegador(qual, { janela: comJanela });
    try {
        const pagina = await navegador.newPage();
        await pagina.setExtraHTTPHeaders({ 'Accept-Encoding': 'gzip' }).catch(() => {});
        await pagina.evaluateOnNewDocument(marcaPrimeiraImagem, leiaute.x, leiaute.y, leiaute.pronto);
        await pagina.goto(servidor.url + 'index.html', { waitUntil: 'load', timeout: 30000 });
        await esperaPrimeiraImagem(pagina);
        const instante = await instanteDaPrimeiraImagem(pagina);
        // The service worker's copies are fetched after the first picture.
        await pagina.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready).catch(() => {});
        await espera(2000);
        return servidor.enviados().map((e) => ({ ...e, antes: e.chegada <= instante }));
    } finally {
        await fecha();
        await servidor.fecha();
    }
}

// The first picture of the game and of the bare page, loaded in turn.
async function primeiraImagem(qual) {
    const jogo = await serve(opcoes.site), nu = await serve(opcoes.nu);
    const { navegador, fecha } = await abreNavegador(qual, { janela: comJanela });
    const tempos = { jogo: [], nu: [] };
    try {
        // One load of each first, not counted: the browser's own start-up.
        for (let i = 0; i <= vezes; ++i)
            for (const [nome, servidor] of [['jogo', jogo], ['nu', nu]]) {
                const r = await umCarregamento(navegador, servidor, nome === 'jogo');
                await r.contexto.close();
                if (i > 0) tempos[nome].push(r.ms);
            }
    } finally {
        await fecha();
        await jogo.fecha();
        await nu.fecha();
    }
    return tempos;
}

// A site of one empty page, served as the game's is: the blank tab.
function siteEmBranco() {
    const dir = mkdtempSync(path.join(tmpdir(), 'paciencia-em-branco-'));
    writeFileSync(path.join(dir, 'index.html'), '<!DOCTYPE html>\n<html lang="en"><title>blank</title></html>\n');
    return dir;
}

// The CPU share of one core the browser uses while the page waits, each
// page in a browser of its own, measured after it settled; with no site, a
// blank tab.
async function cpuEmEspera(qual, site, ehJogo) {
    const branco = site ? null : siteEmBranco();
    const servidor = await serve(site || branco);
    const { navegador, fecha } = await abreNavegador(qual, { janela: comJanela });
    try {
        let contexto;
        if (site) contexto = (await umCarregamento(navegador, servidor, ehJogo)).contexto;
        else {
            contexto = await navegador.createBrowserContext();
            const pagina = await contexto.newPage();
            await pagina.setViewport({ width: 900, height: 800 });
            await pagina.goto(servidor.url + 'index.html', { waitUntil: 'load', timeout: 30000 });
        }
        // The browser's own start-up work settles first.
        await espera(5000);
        const raiz = navegador.process().pid;
        const antes = cpuDaArvore(raiz), t0 = process.hrtime.bigint();
        await espera(segundos * 1000);
        const depois = cpuDaArvore(raiz), t1 = process.hrtime.bigint();
        await contexto.close();
        const parte = (a, b) => (100 * (b - a)) / Number(t1 - t0);
        return { todo: parte(antes.todo, depois.todo), paginas: parte(antes.paginas, depois.paginas) };
    } finally {
        await fecha();
        await servidor.fecha();
        if (branco) rmSync(branco, { recursive: true, force: true });
    }
}

// An Xvfb of the benchmark's own, for browsers with a window when no
// display is named; its number once it is ready.
async function abreXvfb() {
    const x = spawn('Xvfb', ['-displayfd', '3', '-noreset', '-nolisten', 'tcp', '-screen', '0', '1280x1024x24'],
        { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    const numero = await new Promise((pronto, falhou) => {
        let lido = '';
        x.on('error', falhou);
        x.on('exit', (estado) => falhou(new Error(`Xvfb ended (status ${estado})`)));
        x.stdio[3].on('data', (d) => {
            lido += d;
            if (lido.includes('\n')) pronto(lido.trim());
        });
    });
    x.removeAllListeners('exit');
    return { numero, fecha: () => x.kill() };
}

// The hint on fresh deals: each a new load of the page; once its worker is
// readied (a few seconds after the first picture), Dica is pressed and the
// time to its words is taken in the page.
async function tempoDaDica(qual) {
    const servidor = await serve(opcoes.site);
    const { navegador, fecha } = await abreNavegador(qual, { janela: comJanela });
    const tempos = [];
    try {
        const pagina = await navegador.newPage();
        await pagina.setViewport({ width: 1000, height: 760 });
        for (let i = 0; i < dicas; ++i) {
            await pagina.goto(servidor.url + 'index.html', { waitUntil: 'load', timeout: 30000 });
            await pagina.waitForFunction(() => document.body.dataset.estado === 'jogando', { timeout: 30000 });
            await espera(3000);
            const r = await pagina.evaluate(() => new Promise((pronto) => {
                const texto = document.getElementById('textoDaDica');
                const inicio = performance.now();
                const observador = new MutationObserver(() => {
                    if (texto.dataset.tipo === 'pensando') return;
                    observador.disconnect();
                    pronto({ ms: performance.now() - inicio, tipo: texto.dataset.tipo });
                });
                observador.observe(texto, { attributes: true, childList: true, characterData: true, subtree: true });
                document.getElementById('dica').click();
            }));
            if (r.tipo !== 'dica') console.log(`  deal ${i + 1}: the hint answered ${r.tipo}`);
            tempos.push(r.ms);
        }
    } finally {
        await fecha();
        await servidor.fecha();
    }
    return tempos;
}

const kB = (b) => (b / 1000).toFixed(1);
let xvfb = null;
if (comJanela && !process.env.DISPLAY) {
    xvfb = await abreXvfb();
    process.env.DISPLAY = `:${xvfb.numero}`;
}
console.log(`web build: ${opcoes.site} against the bare page ${opcoes.nu}; browsers ` +
    (comJanela ? `with a window on ${process.env.DISPLAY}` : 'headless'));
try {
    for (const qual of opcoes.navegadores.split(',')) await medeNo(qual);
} finally {
    if (xvfb) xvfb.fecha();
}

if (opcoes.navegadores.split(',').includes('chromium')) {
    console.log(`\n== chromium as a slow phone (CPU x6, 1.6 Mbit/s, 150 ms), median of ${lentas} first visits`);
    for (const [comprime, nome, meta] of [[true, 'host that compresses (gzip)', 250], [false, 'host that compresses nothing', 600]]) {
        const r = await visitasLentas(comprime);
        console.log(`${nome}: before the first picture ${kB(mediana(r.bytes))} kB (goal <= ${meta} kB); first picture ` +
            `${mediana(r.primeira).toFixed(0)} ms${comprime ? '' : ' (goal <= 4000)'}; next visit, from the service ` +
            `worker, ${mediana(r.segunda).toFixed(0)} ms (goal <= 700)`);
        console.log(`  first visits: ${r.primeira.map((v) => v.toFixed(0)).join(' ')}; next: ` +
            `${r.segunda.map((v) => v.toFixed(0)).join(' ')}; bytes: ${r.bytes.map(kB).join(' ')}`);
    }
}
process.exit(0);

async function medeNo(qual) {
    console.log(`\n== ${qual}`);
    if (medidas.has('bytes')) {
        const respostas = await bytesEnviados(qual);
        // A 304 (not modified) sends no body.
        const enviados = respostas.filter((e) => e.bytes > 0);
        const porArquivo = new Map();
        for (const e of enviados) porArquivo.set(e.nome, (porArquivo.get(e.nome) || 0) + e.bytes);
        const total = enviados.reduce((s, e) => s + e.bytes, 0);
        const umaVez = [...porArquivo.keys()].reduce((s, nome) => s + enviados.find((e) => e.nome === nome).bytes, 0);
        const daDica = [...porArquivo.keys()].filter((n) => /dica/i.test(n))
            .reduce((s, nome) => s + enviados.find((e) => e.nome === nome).bytes, 0);
        console.log(`bytes sent (gzip), each file the page needs once: ${kB(umaVez)} kB, of which the hint's ` +
            `${kB(daDica)} kB; the game alone ${kB(umaVez - daDica)} kB (goal <= 250 kB)`);
        const antes = enviados.filter((e) => e.antes).reduce((s, e) => s + e.bytes, 0);
        console.log(`  sent before the first picture: ${kB(antes)} kB (goal <= 250 kB)`);
        console.log(`  on the wire in a first visit: ${kB(total)} kB in ${enviados.length} responses with a body, ` +
            `${respostas.length - enviados.length} not modified (the service worker fetches its copies afresh)`);
        for (const [nome, bytes] of [...porArquivo].sort((a, b) => b[1] - a[1])) {
            const vezes = enviados.filter((e) => e.nome === nome).length;
            console.log(`  ${kB(bytes / vezes).padStart(8)} kB  ${nome}${vezes > 1 ? `  (sent ${vezes} times)` : ''}`);
        }
    }

    if (medidas.has('imagem')) {
        const t = await primeiraImagem(qual);
        const mj = mediana(t.jogo), mn = mediana(t.nu);
        console.log(`first picture after navigation, median of ${vezes} fresh loads:`);
        console.log(`  game ${mj.toFixed(0)} ms   bare page ${mn.toFixed(0)} ms   ratio ${(mj / mn).toFixed(2)} (goal <= 1.5)`);
        console.log(`  game runs: ${t.jogo.map((v) => v.toFixed(0)).join(' ')}`);
        console.log(`  bare runs: ${t.nu.map((v) => v.toFixed(0)).join(' ')}`);
    }

    if (medidas.has('cpu')) {
        const cj = [], cn = [], cb = [];
        for (let i = 0; i < 3; ++i) {
            cj.push(await cpuEmEspera(qual, opcoes.site, true));
            cn.push(await cpuEmEspera(qual, opcoes.nu, false));
            cb.push(await cpuEmEspera(qual, null, false));
        }
        console.log(`CPU of the waiting page over ${segundos} s, median of ${cj.length} (% of one core):`);
        for (const [parte, nome] of [['todo', 'whole browser'], ['paginas', "page's process"]]) {
            const dj = mediana(cj.map((c) => c[parte])), dn = mediana(cn.map((c) => c[parte]));
            const db = mediana(cb.map((c) => c[parte]));
            const mostra = (v) => v.map((c) => c[parte].toFixed(2)).join(' ');
            console.log(`  ${nome.padEnd(15)} game ${dj.toFixed(2)} %   bare page ${dn.toFixed(2)} %   ` +
                `blank tab ${db.toFixed(2)} %   game - blank ${(dj - db).toFixed(2)} % (goal <= 1)`);
            console.log(`  ${''.padEnd(15)} runs: game ${mostra(cj)}, bare ${mostra(cn)}, blank ${mostra(cb)}`);
        }
    }

    if (medidas.has('dica')) {
        const td = await tempoDaDica(qual);
        const ordenados = [...td].sort((a, b) => a - b);
        console.log(`the hint, press to words, median of ${td.length} fresh deals: ${mediana(td).toFixed(0)} ms ` +
            `(goal < 100 ms); fastest ${ordenados[0].toFixed(0)}, slowest ${ordenados.at(-1).toFixed(0)}`);
    }
}
