// What the browser drivers share: each browser started headless with a profile of its own, a
// log with times, and the lines a program writes to the page's console, waited for in order.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const browserNames = ['chromium', 'firefox'];

// Debian's Chromium over CDP and Firefox ESR over WebDriver BiDi, headless, a window of
// 1024 x 768, no network but the page's; PREFIX names the profile's temporary folder.
export async function launchBrowser(browserName, prefix) {
    if (!browserNames.includes(browserName)) throw new Error(`no browser "${browserName}"`);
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

    add(text) {
        const entry = { text, at: Date.now(), index: this.lines.length };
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
