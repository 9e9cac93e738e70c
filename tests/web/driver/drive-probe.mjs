// Drives the nested-loop probe in a real browser: opens each level by a real click, looks at
// the clock inside it, closes them again, and writes what happened and a screenshot of each.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// node drive-probe.mjs URL chromium|firefox|webkit OUTDIR [click|auto|deep:N] [no-jspi]
// Exit status 0 when every level opened, the clock ran inside each and all closed in order.
// With "no-jspi", WebAssembly.Suspending and WebAssembly.promising are taken away before the
// page's first script runs, as in a browser that has no JSPI; the files are named with "-nojspi".
import fs from 'node:fs';
import path from 'node:path';
import { Lines, launchBrowser, openLog } from './session.mjs';

const args = process.argv.slice(2);
const withoutJspi = args.includes('no-jspi');
const [url, browserName, outDir, mode = 'click'] = args.filter((arg) => arg !== 'no-jspi');
if (!url || !browserName || !outDir) {
    console.error('usage: drive-probe.mjs URL chromium|firefox|webkit OUTDIR [click|auto|deep:N] [no-jspi]');
    process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
// Every file this run writes begins with this.
const stem = `${browserName}${withoutJspi ? '-nojspi' : ''}`;
const note = openLog(path.join(outDir, `${stem}-${mode.replace(':', '-')}.log`));

const lines = new Lines();   // every probe line, with the time it came
// The first line from now on that matches, or failure after the deadline.
const next = (pattern, seconds = 20) => lines.after(pattern, seconds);
// A line already received that matches, else the next one.
const seen = (pattern, seconds = 20) => lines.seen(pattern, seconds);

const results = { browser: browserName, jspi: !withoutJspi, mode, levels: [], failures: [] };
let session, browser;
try {
    session = await launchBrowser(browserName, 'probe', path.join(outDir, `${stem}-${mode.replace(':', '-')}-browser.log`));
    browser = session.browser;
    results.version = await browser.version();
    note(`browser ${results.version}`);
    const page = await browser.newPage();
    await page.setViewport({ width: 1024, height: 768 });
    if (withoutJspi) {
        await page.evaluateOnNewDocument(() => {
            delete WebAssembly.Suspending;
            delete WebAssembly.promising;
        });
    }
    page.on('console', (message) => {
        const text = message.text();
        note(`console.${message.type()}: ${text}`);
        for (const line of text.split('\n')) {
            if (line.startsWith('probe:')) lines.add(line, message.at?.());
        }
    });
    page.on('pageerror', (error) => {
        note(`pageerror: ${error.message}`);
        results.failures.push(`page error: ${error.message}`);
    });

    const startedLine = next(/^probe: started/, 60);
    const loadStart = Date.now();
    const deep = mode.startsWith('deep:') ? Number(mode.slice(5)) : 0;
    await page.goto(mode === 'auto' ? `${url}?auto` : deep ? `${url}?auto&deep=${deep}` : url);
    const first = await startedLine;
    const [, sx, sy] = first.text.match(/screen (-?\d+) (-?\d+) (\d+) (\d+)/);
    const screen = await page.evaluate(() => {
        const rect = document.getElementById('screen').getBoundingClientRect();
        return { left: rect.left, top: rect.top };
    });
    const toPage = (x, y) => ({ x: screen.left + (x - Number(sx)), y: screen.top + (y - Number(sy)) });

    // The buttons of a level, from the lines that follow its "shown" line.
    async function shown(name, seconds = 20) {
        const entry = await seen(new RegExp(`^probe: shown ${name} depth`), seconds);
        // Its button lines are printed right after it, in the same call.
        await new Promise((resolve) => setTimeout(resolve, 100));
        const buttons = {};
        for (const later of lines.between(entry.index + 1)) {
            const match = later.text.match(new RegExp(`^probe: button ${name} (.+) (-?\\d+) (-?\\d+)$`));
            if (match) buttons[match[1]] = toPage(Number(match[2]), Number(match[3]));
        }
        const depth = Number(entry.text.match(/depth (\d+)/)[1]);
        const shot = path.join(outDir, `${stem}-${mode.replace(':', '-')}-${results.levels.length + 1}-${name.replace(/ /g, '-')}.png`);
        // Give the compositor a frame or two to draw the window before the picture.
        await new Promise((resolve) => setTimeout(resolve, 300));
        await page.screenshot({ path: shot });
        results.levels.push({ name, depth, shot, seconds: (entry.at - loadStart) / 1000 });
        note(`level ${name} at depth ${depth}: ${shot}`);
        return buttons;
    }
    async function click(buttons, label) {
        const at = buttons[label];
        if (!at) throw new Error(`no button "${label}" among ${Object.keys(buttons).join(', ')}`);
        note(`click "${label}" at ${at.x.toFixed(0)},${at.y.toFixed(0)}`);
        await page.mouse.click(at.x, at.y);
    }
    // The clock's pace while the level at DEPTH waits: ticks per second over about a second.
    async function pace(depth) {
        const a = await next(new RegExp(`^probe: tick \\d+ depth ${depth}$`), 10);
        const b = await next(new RegExp(`^probe: tick \\d+ depth ${depth}$`), 10);
        const ticks = Number(b.text.split(' ')[2]) - Number(a.text.split(' ')[2]);
        const perSecond = ticks / ((b.at - a.at) / 1000);
        note(`clock at depth ${depth}: ${perSecond.toFixed(1)} ticks/s`);
        (results.pace ??= {})[depth] = Number(perSecond.toFixed(1));
        return perSecond;
    }

    if (mode === 'click') {
        let buttons = await shown('start', 60);
        await click(buttons, 'Open main');
        buttons = await shown('main');
        await pace(2);
        await click(buttons, 'Open dialog');
        const dialog = await shown('dialog');
        await pace(3);
        await click(dialog, 'Arm clock box');
        await seen(/^probe: armed/, 5);
        await click(dialog, 'Open box');
        // The clock's box follows within a second: the pace over the box is taken after it.
        buttons = await shown('box');
        const clockBox = await shown('clock box 1', 10);
        await pace(5);
        await click(clockBox, 'OK');
        await seen(/^probe: returned clock box 1 depth 4/, 5);
        await pace(4);
        await click(buttons, 'OK');
        await seen(/^probe: returned box depth 3/, 5);
        await click(dialog, 'Close');
        await seen(/^probe: returned dialog depth 2/, 5);
        const main = (await seen(/^probe: shown main/)) && await buttonsOf('main');
        await pace(2);
        await click(main, 'Close');
        await seen(/^probe: returned main depth 1/, 5);
        const start = await buttonsOf('start');
        await click(start, 'Close');
    } else if (deep) {
        // Stacked boxes come and go faster than pictures: only the deepest is taken.
        const deepest = await seen(/^probe: deepest/, 60 + deep);
        note(`stacked: ${deepest.text}`);
        results.deepest = deepest.text;
        await page.screenshot({ path: path.join(outDir, `${stem}-${mode.replace(':', '-')}-deepest.png`) });
    } else {
        for (const name of ['start', 'main', 'dialog', 'box', 'clock box 1', 'clock box 2']) {
            await shown(name, 30);
        }
    }
    const done = await seen(/^probe: done/, 30 + deep);
    note(`finished: ${done.text}`);

    // The order in which the loops returned: innermost first, each at the depth beneath it.
    results.returns = lines.lines.filter((e) => e.text.startsWith('probe: returned')).map((e) => e.text);
    results.done = done.text;
    await new Promise((resolve) => setTimeout(resolve, 300));
    await page.screenshot({ path: path.join(outDir, `${stem}-${mode.replace(':', '-')}-end.png`) });

    // Buttons of a level already shown, by its last "shown" line.
    async function buttonsOf(name) {
        const entries = lines.lines.filter((e) => e.text.startsWith(`probe: button ${name} `));
        const buttons = {};
        for (const entry of entries) {
            const match = entry.text.match(new RegExp(`^probe: button ${name} (.+) (-?\\d+) (-?\\d+)$`));
            buttons[match[1]] = toPage(Number(match[2]), Number(match[3]));
        }
        return buttons;
    }
} catch (error) {
    results.failures.push(String(error.message ?? error));
    note(`FAILED: ${error.message ?? error}`);
} finally {
    if (browser) {
        try {
            const pages = await browser.pages();
            if (pages.length) await pages[pages.length - 1].screenshot({ path: path.join(outDir, `${stem}-${mode.replace(':', '-')}-last.png`) });
        } catch {}
    }
    if (session) await session.close();
    fs.writeFileSync(path.join(outDir, `${stem}-${mode.replace(':', '-')}.json`), JSON.stringify(results, null, 2));
    await note.end();
}
process.exit(results.failures.length ? 1 : 0);
