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

// WebKitGTK's MiniBrowser, on an X server of its own (Xvfb, 1024 x 768), driven through
// WebKitWebDriver by classic WebDriver, whose actions give real pointer and key input. What the
// drivers use of a puppeteer page is offered over it: goto, evaluate, mouse.click, screenshot,
// and the page's console, which classic WebDriver cannot hear: the page keeps what it logs in
// window.probeLines, with the time it logged it, read here every 100 ms. The processes are ended by close().
async function webkitSession(browserLog) {
    const children = [];
    const end = () => { for (const child of children.reverse()) child.kill(); };
    try {
        const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1024x768x24', '-nolisten', 'tcp'],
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
        const call = async (method, where, body) => {
            const response = await fetch(`${base}${where}`, {
                method, headers: { 'content-type': 'application/json' },
                body: body === undefined ? undefined : JSON.stringify(body),
            });
            const answer = await response.json();
            if (!response.ok) throw new Error(`WebDriver ${method} ${where}: ${JSON.stringify(answer.value)}`);
            return answer.value;
        };
        const created = await call('POST', '/session', { capabilities: { alwaysMatch: {
            browserName: 'MiniBrowser',
            'webkitgtk:browserOptions': { binary: webkitBinary, args: ['--automation'] },
        } } });
        const session = `/session/${created.sessionId}`;
        const listeners = { console: [], pageerror: [] };
        let polling = null, closed = false, lastFailure = '';
        const poll = async () => {
            while (!closed) {
                try {
                    const lines = await call('POST', `${session}/execute/sync`, {
                        script: 'return (window.probeLines || []).splice(0);', args: [] });
                    for (const { text, at } of lines) {
                        const type = text.startsWith('error: ') ? 'error' : 'log';
                        for (const listener of listeners.console) {
                            listener({ text: () => text, type: () => type, at: () => at });
                        }
                    }
                } catch (error) {
                    // Said once, as the page's console would say it: a page that no longer
                    // answers is a failure to read, not silence.
                    const text = `error: WebDriver: ${error.message}`;
                    if (text !== lastFailure) {
                        lastFailure = text;
                        for (const listener of listeners.console) {
                            listener({ text: () => text, type: () => 'error', at: () => Date.now() });
                        }
                    }
                }
                await new Promise((resolve) => setTimeout(resolve, 100));
            }
        };
        const page = {
            on(kind, listener) { listeners[kind]?.push(listener); },
            async setViewport({ width, height }) {
                await call('POST', `${session}/window/rect`, { width, height });
            },
            async evaluateOnNewDocument() { throw new Error('classic WebDriver has no scripts run before the page'); },
            async goto(url) {
                await call('POST', `${session}/url`, { url });
                polling ??= poll();
            },
            async evaluate(fn) {
                return call('POST', `${session}/execute/sync`, { script: `return (${fn})();`, args: [] });
            },
            mouse: {
                async click(x, y) {
                    await call('POST', `${session}/actions`, { actions: [{
                        type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
                        actions: [{ type: 'pointerMove', duration: 0, origin: 'viewport',
                                    x: Math.round(x), y: Math.round(y) },
                                  { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }],
                    }] });
                    await call('DELETE', `${session}/actions`);
                },
            },
            async screenshot({ path: file }) {
                fs.writeFileSync(file, Buffer.from(await call('GET', `${session}/screenshot`), 'base64'));
            },
        };
        const browser = {
            async version() { return `MiniBrowser (WebKitGTK) ${created.capabilities.browserVersion}`; },
            async newPage() { return page; },
            async pages() { return [page]; },
        };
        return {
            browser,
            async close() {
                closed = true;
                await polling;
                try { await call('DELETE', session); } catch {}
                end();
            },
        };
    } catch (error) {
        end();
        throw error;
    }
}
