// What the browser drivers share: each browser started headless with a profile of its own, a
// log with times, and the lines a program writes to the page's console, waited for in order.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const browserNames = ['chromium', 'firefox', 'webkit'];

// Debian's Chromium over CDP and Firefox ESR over WebDriver BiDi, headless, a window of
// 1024 x 768, no network but the page's; PREFIX names the profile's temporary folder. WebKitGTK's
// MiniBrowser is driven by classic WebDriver (webkitSession below); BROWSERLOG, if given, is the
// file the output of WebKitWebDriver and MiniBrowser goes to (the page's console does not).
export async function launchBrowser(browserName, prefix, browserLog) {
    if (!browserNames.includes(browserName)) throw new Error(`no browser "${browserName}"`);
    if (browserName === 'webkit') return webkitSession(browserLog);
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), `${prefix}-${browserName}-`));
    const options = browserName === 'firefox'
        ? { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
            userDataDir: profile, args: ['--width=1024', '--height=768'] }
        : { browser: 'chrome', executablePath: '/usr/bin/chromium', headless: true,
            userDataDir: profile,
            args: [...(process.getuid() === 0 ? ['--no-sandbox'] : []), '--headless', '--disable-gpu',
                   '--disable-background-networking', '--disable-component-update', '--disable-sync',
                   '--no-first-run', '--window-size=1024,768'] };
    let browser;
    try {
        browser = await puppeteer.launch(options);
    } catch (error) {
        fs.rmSync(profile, { recursive: true, force: true });
        throw error;
    }
    return {
        browser,
        async close() {
            try { await browser.close(); } finally { fs.rmSync(profile, { recursive: true, force: true }); }
        },
    };
}

// A log file whose every line carries the seconds since it was opened; also echoed to stdout
// unless quiet.
export function openLog(file, { quiet = false } = {}) {
    const stream = fs.createWriteStream(file);
    const started = Date.now();
    const note = (text) => {
        const line = `${((Date.now() - started) / 1000).toFixed(3)} ${text}`;
        stream.write(line + '\n');
        if (!quiet) console.log(line);
    };
    note.end = () => new Promise((resolve) => stream.end(resolve));
    return note;
}

// The lines a program wrote, each with the time it came. Two ways to wait: next() reads on in
// order from a cursor, as a player reads a record (a line that came before the wait is not
// lost); after() waits for the first matching line from now on.
export class Lines {
    constructor() {
        this.lines = [];
        this.cursor = 0;
        this.waiters = [];
    }

    // AT: when the line came, if known better than now (a line read later than it was written).
    add(text, at = Date.now()) {
        const entry = { text, at, index: this.lines.length };
        this.lines.push(entry);
        for (const waiter of [...this.waiters]) waiter.check();
        return entry;
    }

    // The first line at or after index FROM that matches, or failure after SECONDS.
    find(pattern, from, seconds) {
        return new Promise((resolve, reject) => {
            const waiter = {
                check: () => {
                    for (let i = waiter.from; i < this.lines.length; ++i) {
                        if (pattern.test(this.lines[i].text)) {
                            this.drop(waiter);
                            resolve(this.lines[i]);
                            return;
                        }
                    }
                    waiter.from = this.lines.length;
                },
                from,
            };
            waiter.timer = setTimeout(() => {
                this.drop(waiter);
                const last = this.lines.slice(-3).map((entry) => entry.text).join(' / ');
                reject(new Error(`no line matching ${pattern} within ${seconds} s (last: ${last})`));
            }, seconds * 1000);
            this.waiters.push(waiter);
            waiter.check();
        });
    }

    drop(waiter) {
        clearTimeout(waiter.timer);
        const at = this.waiters.indexOf(waiter);
        if (at >= 0) this.waiters.splice(at, 1);
    }

    // The next line after the cursor that matches, skipping those before it.
    async next(pattern, seconds = 20) {
        const entry = await this.find(pattern, this.cursor, seconds);
        this.cursor = entry.index + 1;
        return entry;
    }

    // The first line from now on that matches; the cursor stays.
    after(pattern, seconds = 20) { return this.find(pattern, this.lines.length, seconds); }

    // A line already received that matches, else the next one; the cursor stays.
    seen(pattern, seconds = 20) { return this.find(pattern, 0, seconds); }

    // The lines from index FROM up to (not including) index TO.
    between(from, to = this.lines.length) { return this.lines.slice(from, to); }
}

// A port nobody listens on now.
function freePort() {
    return new Promise((resolve, reject) => {
        const server = net.createServer();
        server.on('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

// Until CHECK() holds, or failure naming WHAT after SECONDS.
async function until(check, what, seconds) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
        try {
            if (await check()) return;
        } catch {}
        if (Date.now() > deadline) throw new Error(`${what} within ${seconds} s`);
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
}

const webkitBinary = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// The keys the drivers name as puppeteer does, as the code points WebDriver's key actions give
// them; any other key is named by the one character it types.
const webdriverKeys = {
    Backspace: '\uE003', Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A',
    Escape: '\uE00C', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
    Delete: '\uE017', F1: '\uE031', F2: '\uE032',
};
function webdriverKey(name) {
    if (webdriverKeys[name]) return webdriverKeys[name];
    if ([...name].length !== 1) throw new Error(`no WebDriver key for "${name}"`);
    return name;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// What the session's poll reads from the page each time: the lines it logged since (kept by the
// page in window.probeLines, see tests/web/play-hooks.js) and the files it has fetched since,
// which the page's resource timing lists once each has come. That list is in the order the
// fetches began, and one that began early may come in after others: each entry is told by its
// file and start, not by its place.
const readPage = `
    const lines = (window.probeLines || []).splice(0);
    const seen = window.tarnivelRequestsSeen ??= new Set();
    const requests = [];
    for (const entry of performance.getEntriesByType('resource')) {
        const key = entry.name + ' ' + entry.startTime;
        if (seen.has(key)) continue;
        seen.add(key);
        requests.push(entry.name);
    }
    return { lines, requests };`;

// WebKitGTK's MiniBrowser, on an X server of its own, driven through WebKitWebDriver by classic
// WebDriver, whose actions give real pointer and key input. What the drivers use of a puppeteer
// page is offered over it, one page at a time in the browser's one window: goto, evaluate,
// $eval, $$eval, waitForFunction (polled), mouse (move, down, up, click), keyboard (down, up,
// press, type: each character by a key action of its own), setViewport (the window sized so
// that the page gets the size asked for), screenshot, url, and the browser's new windows as
// targets. What classic WebDriver has not:
// - the page's console: the page keeps what it logs in window.probeLines, with the time it
//   logged it, read here every 100 ms and before each input (flushLines), so that every line
//   the page wrote before an action is known to come before it;
// - scripts run before the page's own (evaluateOnNewDocument): given to the page in its
//   address, as "before" parameters that the page's first script runs (tests/web/play-hooks.js;
//   "keep-lines" asks it to keep its lines);
// - the page's requests: read from its resource timing, each once it has come;
// - touch: WebKitWebDriver 2.50 takes a touch pointer's actions but the page gets them as a
//   mouse's (pointerType "mouse"), so touchscreen.tap fails rather than pass a click off as a tap;
// - a device pixel ratio other than the screen's, and touch emulation (setViewport fails).
// The processes are ended by close().
async function webkitSession(browserLog) {
    const children = [];
    const end = () => { for (const child of children.reverse()) child.kill(); };
    try {
        // Room for the largest page the drivers ask for (1280 x 1024) and the browser's bar, in
        // the screen's top left corner: the X server's own pointer, which stays at the screen's
        // middle, then lies outside the browser's window, whose page would otherwise see it move
        // under the pointer as the window is sized anew.
        const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '2800x2400x24', '-nolisten', 'tcp'],
                           { stdio: ['ignore', 'pipe', 'ignore'] });
        children.push(xvfb);
        const display = await new Promise((resolve, reject) => {
            xvfb.stdout.once('data', (data) => resolve(String(data).trim()));
            xvfb.once('exit', () => reject(new Error('Xvfb did not start')));
        });
        const port = await freePort();
        const output = browserLog ? fs.openSync(browserLog, 'w') : 'ignore';
        const driver = spawn('WebKitWebDriver', [`--port=${port}`],
                             { stdio: ['ignore', output, output], env: { ...process.env, DISPLAY: `:${display}` } });
        if (browserLog) fs.closeSync(output);
        children.push(driver);
        const base = `http://127.0.0.1:${port}`;
        await until(async () => (await fetch(`${base}/status`)).ok, 'WebKitWebDriver did not answer', 20);
        const raw = async (method, where, body) => {
            const response = await fetch(`${base}${where}`, {
                method, headers: { 'content-type': 'application/json' },
                body: body === undefined ? undefined : JSON.stringify(body),
            });
            const answer = await response.json();
            if (!response.ok) throw new Error(`WebDriver ${method} ${where}: ${JSON.stringify(answer.value)}`);
            return answer.value;
        };
        // Every command goes to the window WebDriver has current, the game's, except while a
        // look into another window (exclusively) has switched to it: such a look waits for the
        // commands under way and holds back new ones until it has switched back.
        let underWay = 0, alone = null, drained = null;
        const call = async (...request) => {
            while (alone) await alone;
            underWay += 1;
            try {
                return await raw(...request);
            } finally {
                underWay -= 1;
                if (!underWay) drained?.();
            }
        };
        const exclusively = async (look) => {
            while (alone) await alone;
            let release;
            alone = new Promise((resolve) => { release = resolve; });
            try {
                while (underWay) await new Promise((resolve) => { drained = resolve; });
                drained = null;
                return await look();
            } finally {
                alone = null;
                release();
            }
        };
        const created = await call('POST', '/session', { capabilities: { alwaysMatch: {
            browserName: 'MiniBrowser',
            'webkitgtk:browserOptions': { binary: webkitBinary, args: ['--automation'] },
        } } });
        const session = `/session/${created.sessionId}`;
        const home = await call('GET', `${session}/window`);
        const execute = (script, args = []) => call('POST', `${session}/execute/sync`, { script, args });
        const actions = (list) => call('POST', `${session}/actions`, { actions: list });
        // The browser's bar and borders around the page, measured once.
        let chrome = null;

        // Another window of the browser (a link opened beside the page), looked at by its address.
        const inWindow = (handle, command) => exclusively(async () => {
            await raw('POST', `${session}/window`, { handle });
            try {
                return await command();
            } finally {
                await raw('POST', `${session}/window`, { handle: home });
            }
        });
        const target = (handle, address) => ({
            url: () => address,
            async page() {
                return { close: () => inWindow(handle, () => raw('DELETE', `${session}/window`)) };
            },
        });

        let open = null;
        const newPage = () => {
            if (open) throw new Error('one page at a time in WebKit');
            const listeners = { console: [], pageerror: [], request: [] };
            const emit = (kind, value) => { for (const listener of listeners[kind]) listener(value); };
            const before = [];
            let polling = null, closed = false, lastFailure = '', reading = Promise.resolve();
            let pointer = { x: 0, y: 0 };
            const readOnce = async () => {
                try {
                    const { lines, requests } = await execute(readPage);
                    lastFailure = '';
                    for (const { text, at } of lines) {
                        if (text.startsWith('pageerror: ')) {
                            emit('pageerror', new Error(text.slice('pageerror: '.length)));
                            continue;
                        }
                        // As a console message: its kind, and its text as written.
                        const error = text.startsWith('error: ');
                        const written = error ? text.slice('error: '.length) : text;
                        emit('console', { text: () => written, type: () => (error ? 'error' : 'log'), at: () => at });
                    }
                    for (const address of requests) emit('request', { url: () => address });
                } catch (error) {
                    // Said once, as the page's console would say it: a page that no longer
                    // answers is a failure to read, not silence.
                    const text = `error: WebDriver: ${error.message}`;
                    if (text !== lastFailure) {
                        lastFailure = text;
                        emit('console', { text: () => text, type: () => 'error', at: () => Date.now() });
                    }
                }
            };
            // One read at a time, in order, so that lines come in the order the page wrote them.
            const read = () => (reading = reading.then(readOnce));
            const poll = async () => {
                while (!closed) {
                    await read();
                    await sleep(100);
                }
            };
            const pointerActions = (list) => actions([{
                type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: list }]);
            const moveTo = (x, y) => {
                pointer = { x: Math.round(x), y: Math.round(y) };
                return { type: 'pointerMove', duration: 0, origin: 'viewport', ...pointer };
            };
            const keyActions = (list) => actions([{ type: 'key', id: 'keyboard', actions: list }]);
            const press = (key) => [{ type: 'keyDown', value: key }, { type: 'keyUp', value: key }];
            const page = {
                on(kind, listener) {
                    if (!listeners[kind]) throw new Error(`no "${kind}" events from a WebKit page`);
                    listeners[kind].push(listener);
                },
                async setViewport({ width, height, deviceScaleFactor = 1, hasTouch = false }) {
                    if (deviceScaleFactor !== 1 || hasTouch) {
                        throw new Error('classic WebDriver emulates neither a device pixel ratio nor touch');
                    }
                    chrome ??= await execute('return { width: outerWidth - innerWidth, height: outerHeight - innerHeight };');
                    await call('POST', `${session}/window/rect`, { width: width + chrome.width, height: height + chrome.height });
                    await until(async () => {
                        const size = await execute('return [innerWidth, innerHeight];');
                        return size[0] === width && size[1] === height;
                    }, `the page not ${width} x ${height}`, 10);
                },
                async evaluateOnNewDocument(fn, ...args) {
                    before.push(`(${fn})(...${JSON.stringify(args)});`);
                },
                async goto(url) {
                    const address = new URL(url);
                    address.searchParams.append('keep-lines', '');
                    for (const script of before) address.searchParams.append('before', script);
                    await call('POST', `${session}/url`, { url: address.href });
                    polling ??= poll();
                },
                async url() { return call('GET', `${session}/url`); },
                // Every line the page has written so far, read.
                flushLines: read,
                async evaluate(fn, ...args) {
                    return execute(`return (${fn}).apply(null, arguments);`, args);
                },
                async $eval(selector, fn, ...args) {
                    return execute(`const element = document.querySelector(arguments[0]);
                        if (!element) throw new Error('no element ' + arguments[0]);
                        return (${fn}).apply(null, [element, ...[...arguments].slice(1)]);`, [selector, ...args]);
                },
                async $$eval(selector, fn, ...args) {
                    return execute(`return (${fn}).apply(null,
                        [[...document.querySelectorAll(arguments[0])], ...[...arguments].slice(1)]);`, [selector, ...args]);
                },
                // Asked every 50 ms; what the drivers wait for stays so once it is so.
                async waitForFunction(fn, { timeout = 30000 } = {}, ...args) {
                    const deadline = Date.now() + timeout;
                    for (;;) {
                        if (await page.evaluate(fn, ...args)) return;
                        if (Date.now() > deadline) throw new Error(`not so within ${timeout} ms: ${fn}`);
                        await sleep(50);
                    }
                },
                mouse: {
                    async move(x, y, { steps = 1 } = {}) {
                        const from = pointer, moves = [];
                        for (let i = 1; i <= steps; ++i) {
                            moves.push(moveTo(from.x + (x - from.x) * i / steps, from.y + (y - from.y) * i / steps));
                        }
                        await pointerActions(moves);
                    },
                    async down() { await pointerActions([{ type: 'pointerDown', button: 0 }]); },
                    async up() { await pointerActions([{ type: 'pointerUp', button: 0 }]); },
                    async click(x, y, { count = 1 } = {}) {
                        const list = [moveTo(x, y)];
                        for (let i = 0; i < count; ++i) list.push({ type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 });
                        await pointerActions(list);
                    },
                },
                // Keys stay down from one call to the next (Shift held for a Tab) until up().
                keyboard: {
                    async down(name) { await keyActions([{ type: 'keyDown', value: webdriverKey(name) }]); },
                    async up(name) { await keyActions([{ type: 'keyUp', value: webdriverKey(name) }]); },
                    async press(name) { await keyActions(press(webdriverKey(name))); },
                    async type(text) { await keyActions([...text].flatMap(press)); },
                },
                touchscreen: {
                    async tap() {
                        throw new Error('WebKitWebDriver gives a touch pointer\'s actions to the page as a mouse\'s');
                    },
                },
                async screenshot({ path: file, encoding } = {}) {
                    const shot = await call('GET', `${session}/screenshot`);
                    if (file) fs.writeFileSync(file, Buffer.from(shot, 'base64'));
                    return encoding === 'base64' ? shot : Buffer.from(shot, 'base64');
                },
                browser: () => browser,
                // The page left: its poll ended, any key or button let go, the game's page
                // replaced by a blank one so that nothing of it runs on into the next page.
                async close() {
                    closed = true;
                    await polling;
                    open = null;
                    await call('DELETE', `${session}/actions`).catch(() => {});
                    await call('POST', `${session}/url`, { url: 'about:blank' });
                },
            };
            open = page;
            return page;
        };
        const browser = {
            async version() { return `MiniBrowser (WebKitGTK) ${created.capabilities.browserVersion}`; },
            async newPage() { return newPage(); },
            async pages() { return open ? [open] : []; },
            // A window of the browser other than the game's whose target PREDICATE takes, looked
            // for every 200 ms.
            async waitForTarget(predicate, { timeout = 30000 } = {}) {
                const deadline = Date.now() + timeout;
                for (;;) {
                    const handles = await call('GET', `${session}/window/handles`);
                    for (const handle of handles.filter((handle) => handle !== home)) {
                        const address = await inWindow(handle, () => raw('GET', `${session}/url`));
                        if (predicate(target(handle, address))) return target(handle, address);
                    }
                    if (Date.now() > deadline) throw new Error(`no window such that ${predicate} within ${timeout} ms`);
                    await sleep(200);
                }
            },
        };
        return {
            browser,
            async close() {
                if (open) await open.close().catch(() => {});
                try { await call('DELETE', session); } catch {}
                end();
            },
        };
    } catch (error) {
        end();
        throw error;
    }
}
