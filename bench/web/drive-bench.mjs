// Drives the browser build's benchmarks in a real browser and writes what it measured as JSON.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// node drive-bench.mjs frames BASE ROUNDS OUT.json
//     The start window's first painted frame in headless Chromium: BASE/game/ and BASE/bare/
//     loaded by turns, ROUNDS of each, every load in a fresh browser context (nothing cached),
//     with the files each page loaded.
// node drive-bench.mjs pace BASE chromium|firefox SECONDS OUT.json
//     BASE/pace/ (the game with its clock counted) played by real clicks: the start window and
//     then the main window untouched, MKT open, the lottery's box open, each SECONDS long, with
//     the ticks delivered and the browser's CPU time in each; then the tab hidden behind
//     another for SECONDS.
// node drive-bench.mjs idle BASE chromium|firefox SECONDS ROUNDS OUT.json
//     The browser's CPU with each page left alone, its opening SECONDS and the SECONDS after
//     (untouched below), in ROUNDS paired rounds: a page
//     that draws nothing (BASE/floor/, the browser's own floor), a page that only moves a bar
//     as the day bar moves (BASE/bar/, the floor of a window that changes), the bare window (BASE/bare/)
//     and the game (BASE/pace/), its start window and then its main window, each loaded afresh
//     in a tab of its own, the order turning from round to round, after an uncounted warm-up.
//
// puppeteer-core comes from the web tests' driver folder (tests/web/driver, `npm ci` there).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const driverDir = process.env.WEB_DRIVER_DIR ?? path.join(here, '../../tests/web/driver');
const puppeteer = (await import(pathToFileURL(
    createRequire(path.join(driverDir, 'package.json')).resolve('puppeteer-core')).href)).default;

const [mode, base, ...rest] = process.argv.slice(2);
const usage = () => {
    console.error('usage: drive-bench.mjs frames BASE ROUNDS OUT.json | ' +
                  'pace BASE chromium|firefox SECONDS OUT.json | ' +
                  'idle BASE chromium|firefox SECONDS ROUNDS OUT.json');
    process.exit(2);
};
if (!['frames', 'pace', 'idle'].includes(mode) || !base) usage();

const started = Date.now();
const note = (text) => console.error(`${((Date.now() - started) / 1000).toFixed(1)} ${text}`);
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Both browsers as the web tests start them: headless, no network but the page's, a profile of
// their own, a 1024 x 768 window; Chromium without puppeteer's switches against throttling.
async function launch(browserName) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), `bench-${browserName}-`));
    const options = browserName === 'firefox'
        ? { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
            userDataDir: profile, args: ['--width=1024', '--height=768'] }
        : { browser: 'chrome', executablePath: '/usr/bin/chromium', headless: true,
            userDataDir: profile,
            // puppeteer's defaults keep a hidden tab's timers and renderer at full speed, which
            // no player's browser does: a hidden tab is throttled as it would be.
            ignoreDefaultArgs: ['--disable-background-timer-throttling',
                                '--disable-backgrounding-occluded-windows',
                                '--disable-renderer-backgrounding'],
            args: [...(process.getuid() === 0 ? ['--no-sandbox'] : []), '--headless', '--disable-gpu',
                   '--disable-background-networking', '--disable-component-update', '--disable-sync',
                   '--no-first-run', '--window-size=1024,768'] };
    const browser = await puppeteer.launch(options);
    return { browser, profile, close: async () => {
        await browser.close();
        fs.rmSync(profile, { recursive: true, force: true });
    } };
}

// ---- the CPU time of the browser's processes, from /proc ----

const clockTicks = 100;   // USER_HZ, the unit of /proc's times on Linux
function processTable() {
    const table = new Map();
    for (const entry of fs.readdirSync('/proc')) {
        if (!/^\d+$/.test(entry)) continue;
        try {
            const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
            // The command may hold spaces and brackets: the fields start after its last ')'.
            const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
            // Chromium rewrites its helpers' command lines into one string; Firefox's content
            // processes end theirs with their kind (tab, gpu, socket, ...).
            const cmdline = fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8').replace(/\0/g, ' ').trim();
            const type = cmdline.match(/--type=(\S+)/)?.[1] ??
                         (/-contentproc/.test(cmdline) ? `content-${cmdline.split(' ').at(-1)}` : 'main');
            table.set(Number(entry), {
                parent: Number(fields[1]),
                // utime, stime, and the same of children already reaped
                ticks: Number(fields[11]) + Number(fields[12]) + Number(fields[13]) + Number(fields[14]),
                type,
            });
        } catch {}   // gone meanwhile
    }
    return table;
}
// Seconds of CPU of the browser and every process beneath it, by kind of process.
function browserCpu(rootPid) {
    const table = processTable();
    const inTree = (pid) => {
        for (let at = pid, hops = 0; at > 1 && hops < 64; at = table.get(at)?.parent ?? 0, ++hops) {
            if (at === rootPid) return true;
        }
        return false;
    };
    const byType = {};
    let total = 0;
    for (const [pid, info] of table) {
        if (!inTree(pid)) continue;
        const seconds = info.ticks / clockTicks;
        total += seconds;
        byType[info.type] = (byType[info.type] ?? 0) + seconds;
    }
    return { total, byType };
}
function cpuBetween(before, after, seconds) {
    const byType = {};
    for (const type of new Set([...Object.keys(before.byType), ...Object.keys(after.byType)])) {
        byType[type] = Number((((after.byType[type] ?? 0) - (before.byType[type] ?? 0)) / seconds).toFixed(5));
    }
    return { share_of_core: Number(((after.total - before.total) / seconds).toFixed(5)), by_process: byType };
}

// ---- first painted frame ----

// Injected before the page's own scripts. Qt's wasm platform draws a window by putImageData on
// the window's own canvas (class qt-window-content) from inside a requestAnimationFrame
// callback, and the browser paints that frame once the frame's callbacks have returned and its
// style and layout are done. So the first put on a Qt window's canvas that leaves the canvas's
// middle pixel opaque is the window's first content; it also resizes a hidden element, whose
// ResizeObserver is called in that same frame, after every animation-frame callback and the
// layout, just before the paint: that moment is the first painted frame. A message posted at
// the put (handled once the tasks queued before it have run) and the next animation frame's
// start are kept beside it.
const firstFrameProbe = `(() => {
    const context = CanvasRenderingContext2D.prototype;
    const put = context.putImageData;
    const frame = window.__benchFrame = { put: null, painted: null, idle: null, nextFrame: null, size: null };
    context.putImageData = function (...args) {
        put.apply(this, args);
        if (frame.put !== null || !this.canvas.classList.contains('qt-window-content')) return;
        const canvas = this.canvas;
        if (!canvas.width || !canvas.height) return;
        const middle = this.getImageData(canvas.width >> 1, canvas.height >> 1, 1, 1).data;
        if (middle[3] === 0) return;
        frame.put = performance.now();
        frame.size = [canvas.width, canvas.height];
        // Made only now: the page's document has no body yet when this script runs. A new
        // element's first observation comes in the rendering of the frame it was made in.
        const marker = document.createElement('div');
        marker.style.cssText = 'position:absolute;left:0;top:0;width:1px;height:1px;visibility:hidden';
        new ResizeObserver(() => { frame.painted ??= performance.now(); }).observe(marker);
        document.body.appendChild(marker);
        const channel = new MessageChannel();
        channel.port1.onmessage = () => { frame.idle = performance.now(); };
        channel.port2.postMessage(0);
        requestAnimationFrame(() => { frame.nextFrame = performance.now(); });
    };
})();`;

async function firstFrameOnce(browser, url) {
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.setViewport({ width: 1024, height: 768 });
        await page.setCacheEnabled(false);
        await page.evaluateOnNewDocument(firstFrameProbe);
        const loaded = [];
        // The files fetched from the server; Qt's window decorations come as data: URLs.
        page.on('requestfinished', (request) => {
            if (request.url().startsWith(base)) loaded.push(new URL(request.url()).pathname);
        });
        await page.goto(url);
        await page.waitForFunction(() => window.__benchFrame?.painted != null &&
                                          window.__benchFrame?.idle != null &&
                                          window.__benchFrame?.nextFrame != null,
                                   { timeout: 60000, polling: 50 });
        const frame = await page.evaluate(() => window.__benchFrame);
        return { ...frame, loaded };
    } finally {
        await context.close();
    }
}

async function frames(rounds, out) {
    const { browser, close } = await launch('chromium');
    const result = { browser: await browser.version(), rounds: [], loaded: {} };
    try {
        // A warm-up pair: the browser's own first start of a context is no part of either.
        for (const name of ['game', 'bare']) await firstFrameOnce(browser, `${base}/${name}/`);
        for (let round = 0; round < rounds; ++round) {
            // Each pair in turns, the game first in every other one.
            const order = round % 2 ? ['bare', 'game'] : ['game', 'bare'];
            const entry = {};
            for (const name of order) {
                const frame = await firstFrameOnce(browser, `${base}/${name}/`);
                entry[name] = { put_ms: frame.put, painted_ms: frame.painted, idle_ms: frame.idle,
                                next_frame_ms: frame.nextFrame, canvas: frame.size };
                result.loaded[name] = [...new Set(frame.loaded)];
            }
            note(`round ${round + 1}: game ${entry.game.painted_ms.toFixed(0)} ms, bare ${entry.bare.painted_ms.toFixed(0)} ms`);
            result.rounds.push(entry);
        }
    } finally {
        await close();
    }
    fs.writeFileSync(out, JSON.stringify(result, null, 2));
}

// ---- the game's pace by real clicks ----

async function pace(browserName, seconds, out) {
    const { browser, close } = await launch(browserName);
    const rootPid = browser.process().pid;
    const result = { browser: await browser.version(), span_seconds: seconds, spans: [], reports: [] };
    const lines = [];
    const waiters = [];
    const received = (text) => {
        const entry = { text, at: Date.now() };
        lines.push(entry);
        const report = text.match(/^pace: at ([\d.]+) ticks (\d+) wakings (\d+) top (\S+)/);
        if (report) result.reports.push({ ms: Number(report[1]), ticks: Number(report[2]), wakings: Number(report[3]),
                                          top: report[4], received: entry.at - started });
        for (const waiter of [...waiters]) {
            if (waiter.pattern.test(text)) {
                waiters.splice(waiters.indexOf(waiter), 1);
                waiter.resolve(entry);
            }
        }
    };
    const next = (pattern, wait = 30) => new Promise((resolve, reject) => {
        const waiter = { pattern, resolve };
        waiters.push(waiter);
        // The deadline keeps nothing alive once the run is over.
        setTimeout(() => {
            if (!waiters.includes(waiter)) return;
            waiters.splice(waiters.indexOf(waiter), 1);
            reject(new Error(`no line matching ${pattern} within ${wait} s`));
        }, wait * 1000).unref();
    });
    try {
        const page = await browser.newPage();
        await page.setViewport({ width: 1024, height: 768 });
        page.on('console', (message) => {
            for (const line of message.text().split('\n')) if (line.startsWith('pace:')) received(line);
        });
        page.on('pageerror', (error) => note(`page error: ${error.message}`));
        const screenLine = next(/^pace: screen /, 60);
        const startShown = next(/^pace: shown start/, 60);
        await page.goto(`${base}/pace/`);
        const [, sx, sy] = (await screenLine).text.match(/screen (-?\d+) (-?\d+)/);
        const screen = await page.evaluate(() => {
            const rect = document.getElementById('screen').getBoundingClientRect();
            return { left: rect.left, top: rect.top };
        });
        // The controls a window reported, in the page's pixels.
        const controls = (window) => {
            const found = {};
            for (const { text } of lines) {
                const match = text.match(new RegExp(`^pace: control ${window} (\\S+) (-?\\d+) (-?\\d+)$`));
                if (match) found[match[1]] = { x: screen.left + Number(match[2]) - Number(sx),
                                               y: screen.top + Number(match[3]) - Number(sy) };
            }
            return found;
        };
        const click = async (window, label) => {
            const at = controls(window)[label];
            if (!at) throw new Error(`no control ${label} in ${window}`);
            note(`click ${window} ${label} at ${at.x},${at.y}`);
            await page.mouse.click(at.x, at.y);
        };
        const visibility = () => page.evaluate(() => document.visibilityState);

        // One span: from one report of the game's to the first after SECONDS, so the ticks and
        // the program's own clock cover the same stretch; the browser's CPU over the same.
        const span = async (name, top) => {
            const from = await next(/^pace: at /, 10);
            const cpuFrom = browserCpu(rootPid);
            const shown = await visibility();
            await pause(seconds * 1000);
            const to = await next(/^pace: at /, 10);
            const cpuTo = browserCpu(rootPid);
            const [a, b] = [from, to].map((entry) => result.reports.find((r) => r.received === entry.at - started));
            const wall = (b.ms - a.ms) / 1000;
            const entry = { name, visibility: shown, seconds: Number(wall.toFixed(3)), ticks: b.ticks - a.ticks,
                            ticks_per_second: Number(((b.ticks - a.ticks) / wall).toFixed(3)),
                            wakings_per_second: Number(((b.wakings - a.wakings) / wall).toFixed(3)),
                            top_at_end: b.top, expected_top: top,
                            cpu: cpuBetween(cpuFrom, cpuTo, (to.at - from.at) / 1000) };
            note(`${name}: ${entry.ticks_per_second} ticks/s, CPU ${(100 * entry.cpu.share_of_core).toFixed(2)} % ` +
                 `(${shown}; top ${b.top})`);
            result.spans.push(entry);
            return entry;
        };

        await startShown;
        await pause(1000);
        await span('start_window', 'start');
        const mainShown = next(/^pace: shown main/);
        await click('start', 'ok');
        await mainShown;
        // Its first paint and the eight windows' first frames belong to the opening.
        await pause(1000);
        await span('main_window', 'main');
        const mktShown = next(/^pace: shown mkt/);
        await click('main', 'mkt');
        await mktShown;
        await pause(500);
        await span('mkt_dialog', 'mkt');
        // Escape closes a dialog as its close box does.
        await page.keyboard.press('Escape');
        await next(/^pace: at .* top main/, 10);
        const lottoShown = next(/^pace: shown lotto/);
        await click('main', 'lottery');
        await lottoShown;
        await pause(500);
        const boxShown = next(/^pace: shown box/);
        await click('lotto', 'start');
        await boxShown;
        await pause(500);
        await span('lottery_box', 'box');
        // The box (a winning draw has two, one after the other) and then back in the main window.
        for (let box = 0; box < 2; ++box) {
            const shownBefore = lines.filter((e) => e.text.startsWith('pace: shown box')).length;
            const nextBox = next(/^pace: shown box/, 3).catch(() => null);
            const boxControls = lines.filter((e) => e.text.startsWith('pace: control box ok'));
            const last = boxControls.at(-1).text.match(/(-?\d+) (-?\d+)$/);
            await page.mouse.click(screen.left + Number(last[1]) - Number(sx), screen.top + Number(last[2]) - Number(sy));
            if (!(await nextBox) && lines.filter((e) => e.text.startsWith('pace: shown box')).length === shownBefore) break;
        }
        await next(/^pace: at .* top main/, 10);

        // Hidden: another tab brought to the front for SECONDS. The game's reports go on coming,
        // as late as the browser lets its timers run, each with the program's own clock.
        const other = await browser.newPage();
        await other.goto('about:blank');
        await other.bringToFront();
        await pause(500);
        const hiddenFrom = Date.now() - started;
        const hiddenState = await visibility();
        const cpuFrom = browserCpu(rootPid);
        await pause(seconds * 1000);
        const cpuTo = browserCpu(rootPid);
        const hiddenTo = Date.now() - started;
        await page.bringToFront();
        const back = await next(/^pace: at /, 120);
        const before = result.reports.filter((r) => r.received <= hiddenFrom).at(-1);
        const during = result.reports.filter((r) => r.received > hiddenFrom && r.received <= hiddenTo);
        const after = result.reports.find((r) => r.received === back.at - started);
        // Per second of the program's clock while hidden, between reports.
        const series = [];
        let previous = before;
        for (const report of [...during, after]) {
            series.push({ seconds: Number(((report.ms - previous.ms) / 1000).toFixed(3)),
                          ticks: report.ticks - previous.ticks });
            previous = report;
        }
        const wall = (after.ms - before.ms) / 1000;
        const hidden = { name: 'hidden_tab', visibility: hiddenState, seconds: Number(wall.toFixed(3)),
                         ticks: after.ticks - before.ticks,
                         ticks_per_second: Number(((after.ticks - before.ticks) / wall).toFixed(3)),
                         reports_while_hidden: during.length, series,
                         cpu: cpuBetween(cpuFrom, cpuTo, (hiddenTo - hiddenFrom) / 1000) };
        note(`hidden (${hiddenState}): ${hidden.ticks_per_second} ticks/s over ${hidden.seconds} s, ` +
             `${during.length} reports while hidden`);
        result.spans.push(hidden);
        // A few seconds shown again: whether the clock resumes its pace.
        await pause(5000);
        const resumed = result.reports.filter((r) => r.received > back.at - started);
        if (resumed.length >= 2) {
            const [a, b] = [resumed[0], resumed.at(-1)];
            result.after_hidden_ticks_per_second = Number(((b.ticks - a.ticks) / ((b.ms - a.ms) / 1000)).toFixed(3));
        }
    } finally {
        await close();
    }
    fs.writeFileSync(out, JSON.stringify(result, null, 2));
}

// The browser's CPU over SECONDS, from three seconds on (a new tab's process settles first):
// the page in front left alone.
// Two spans of SECONDS, one after the other, from a second after the page showed what is
// measured: the opening, while the browser still compiles the module's busy functions a second
// time, optimised, on threads of its own (some 10 % of a core for 15 s after the game's start
// window shows, on a busy machine), and then the page as a player leaves it, settled. The
// budget is the settled span's; the opening is kept beside it.
async function untouched(rootPid, seconds) {
    await pause(1000);
    const opened = browserCpu(rootPid);
    await pause(seconds * 1000);
    const from = browserCpu(rootPid);
    await pause(seconds * 1000);
    return { ...cpuBetween(from, browserCpu(rootPid), seconds), opening: cpuBetween(opened, from, seconds) };
}

async function idle(browserName, seconds, rounds, out) {
    const { browser, close } = await launch(browserName);
    const rootPid = browser.process().pid;
    const result = { browser: await browser.version(), span_seconds: seconds, rounds: [] };
    const fresh = async () => {
        const page = await browser.newPage();
        await page.setViewport({ width: 1024, height: 768 });
        page.on('pageerror', (error) => note(`page error: ${error.message}`));
        return page;
    };
    const measure = {
        floor: async (entry) => {
            const page = await fresh();
            await page.goto(`${base}/floor/`);
            entry.floor = await untouched(rootPid, seconds);
            await page.close();
        },
        // The browser's floor for the main window: a canvas whose bar moves as the day bar does.
        bar: async (entry) => {
            const page = await fresh();
            await page.goto(`${base}/bar/`);
            entry.bar = await untouched(rootPid, seconds);
            await page.close();
        },
        bare: async (entry) => {
            const page = await fresh();
            await page.evaluateOnNewDocument(firstFrameProbe);
            await page.goto(`${base}/bare/`);
            await page.waitForFunction(() => window.__benchFrame?.painted != null, { timeout: 60000, polling: 50 });
            entry.bare = await untouched(rootPid, seconds);
            await page.close();
        },
        // The game's start window and then, o.k. clicked, its main window, the clock running.
        game: async (entry) => {
            const page = await fresh();
            const lines = [];
            const seen = (pattern) => lines.some((line) => pattern.test(line));
            page.on('console', (message) => {
                for (const line of message.text().split('\n')) if (line.startsWith('pace:')) lines.push(line);
            });
            const waitFor = async (pattern, what) => {
                for (let waited = 0; !seen(pattern); waited += 50) {
                    if (waited > 60000) throw new Error(`the game did not write ${what} within 60 s`);
                    await pause(50);
                }
            };
            await page.goto(`${base}/pace/`);
            await waitFor(/^pace: shown start/, 'that the start window showed');
            entry.start_window = await untouched(rootPid, seconds);
            const [, sx, sy] = lines.find((line) => /^pace: screen /.test(line)).match(/screen (-?\d+) (-?\d+)/);
            const [, ox, oy] = lines.filter((line) => /^pace: control start ok /.test(line)).at(-1)
                .match(/(-?\d+) (-?\d+)$/);
            const screen = await page.evaluate(() => {
                const rect = document.getElementById('screen').getBoundingClientRect();
                return { left: rect.left, top: rect.top };
            });
            await page.mouse.click(screen.left + Number(ox) - Number(sx), screen.top + Number(oy) - Number(sy));
            await waitFor(/^pace: shown main/, 'that the main window showed');
            entry.main_window = await untouched(rootPid, seconds);
            await page.close();
        },
    };
    const kinds = Object.keys(measure);
    try {
        // A warm-up, not counted: the browser's own work after its start is no page's.
        await measure.floor({});
        for (let round = 0; round < rounds; ++round) {
            const order = [...kinds.slice(round % kinds.length), ...kinds.slice(0, round % kinds.length)];
            const entry = { order };
            for (const kind of order) await measure[kind](entry);
            const share = (cpu) => `${(100 * cpu.share_of_core).toFixed(2)} %`;
            note(`round ${round + 1}: floor ${share(entry.floor)}, bar ${share(entry.bar)}, bare ${share(entry.bare)}, ` +
                 `start window ${share(entry.start_window)}, main window ${share(entry.main_window)}`);
            result.rounds.push(entry);
        }
    } finally {
        await close();
    }
    fs.writeFileSync(out, JSON.stringify(result, null, 2));
}

if (mode === 'frames') {
    const [rounds, out] = rest;
    if (!out) usage();
    await frames(Number(rounds), out);
} else if (mode === 'pace') {
    const [browserName, seconds, out] = rest;
    if (!out || !['chromium', 'firefox'].includes(browserName)) usage();
    await pace(browserName, Number(seconds), out);
} else {
    const [browserName, seconds, rounds, out] = rest;
    if (!out || !['chromium', 'firefox'].includes(browserName)) usage();
    await idle(browserName, Number(seconds), Number(rounds), out);
}
