// Plays screen_play's page in a real browser by mouse and keys, as the desktop's Screens.sh does
// on an X server, and writes a picture of every window, box and menu as it opens, cropped to its
// frame; the Linux pictures of the same moments come from Screens.sh.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// node screenshots.mjs URL chromium|firefox OUTDIR
// Writes OUTDIR/NN-TITLE.png (cropped), OUTDIR/full/NN-TITLE.png (the whole page) and
// OUTDIR/record.txt (screen_play's record); exit status 0 when the game was played to its end.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [url, browserName, outDir] = process.argv.slice(2);
if (!url || !['chromium', 'firefox'].includes(browserName) || !outDir) {
    console.error('usage: screenshots.mjs URL chromium|firefox OUTDIR');
    process.exit(2);
}
// The Linux pictures' screen.
const viewport = { width: 1280, height: 1024 };
fs.mkdirSync(path.join(outDir, 'full'), { recursive: true });
const recordFile = fs.createWriteStream(path.join(outDir, 'record.txt'));

const profile = fs.mkdtempSync(path.join(os.tmpdir(), `shots-${browserName}-`));
const size = `${viewport.width},${viewport.height}`;
const launch = browserName === 'firefox'
    ? { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
        userDataDir: profile, args: [`--width=${viewport.width}`, `--height=${viewport.height}`] }
    : { browser: 'chrome', executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
        args: [...(process.getuid() === 0 ? ['--no-sandbox'] : []), '--headless', '--disable-gpu',
               '--disable-background-networking', '--disable-component-update', '--disable-sync',
               '--no-first-run', '--hide-scrollbars', `--window-size=${size}`] };

// screen_play's record, a line an event, as it comes on the console.
const lines = [];
let used = 0;   // lines already waited for
const waiters = [];
function received(text) {
    lines.push(text);
    recordFile.write(text + '\n');
    for (const waiter of [...waiters]) waiter.check();
}
// The next record line after those already used that matches, as Screens.sh's `next`.
function next(pattern, seconds = 30) {
    return new Promise((resolve, reject) => {
        const waiter = {
            check() {
                for (let i = used; i < lines.length; ++i) {
                    if (pattern.test(lines[i])) {
                        used = i + 1;
                        waiters.splice(waiters.indexOf(waiter), 1);
                        clearTimeout(waiter.timer);
                        resolve(lines[i]);
                        return;
                    }
                }
            },
        };
        waiter.timer = setTimeout(() => {
            waiters.splice(waiters.indexOf(waiter), 1);
            reject(new Error(`no record line matching ${pattern} within ${seconds} s; last: ${lines.slice(-3).join(' / ')}`));
        }, seconds * 1000);
        waiters.push(waiter);
        waiter.check();
    });
}
// A record line's fields: name=x,y ones as points, the rest by place.
function fieldsOf(line) {
    const fields = {};
    for (const part of line.split('|')) {
        const match = part.match(/^(.*)=(-?\d+),(-?\d+)(?:,(\d+)x(\d+))?$/);
        if (match) fields[match[1]] = { x: Number(match[2]), y: Number(match[3]),
                                        width: Number(match[4] ?? 0), height: Number(match[5] ?? 0) };
        const sized = part.match(/^size=(\d+)x(\d+)$/);
        if (sized) fields.size = { width: Number(sized[1]), height: Number(sized[2]) };
    }
    return fields;
}

let browser;
let page;
let shot = 0;
let current = null;   // the fields of the window last opened
let main = null;
let status = 0;

// The page's frames drawn: Qt's wasm platform paints on the browser's animation frame.
async function drawn() {
    await page.evaluate(() => new Promise((resolve) =>
        requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame(resolve)))));
}
// The window's frame on the page: the qt-window element of Qt's screen whose title bar names it,
// else the frame the record gives.
async function frameOf(title, fields) {
    const found = await page.evaluate((title) => {
        const root = document.getElementById('qt-shadow-container')?.shadowRoot;
        if (!root) return null;
        const windows = [...root.querySelectorAll('.qt-window')].filter((element) =>
            element.querySelector('.window-name')?.textContent === title &&
            getComputedStyle(element).display !== 'none' && getComputedStyle(element).visibility !== 'hidden');
        const element = windows.at(-1);
        if (!element) return null;
        const box = element.getBoundingClientRect();
        const close = element.querySelector('.title-bar .action-button:last-child, .title-bar .image-button:last-child');
        const closeBox = close?.getBoundingClientRect();
        return { x: box.left, y: box.top, width: box.width, height: box.height,
                 inactive: element.classList.contains('inactive'),
                 close: closeBox ? { x: closeBox.left + closeBox.width / 2, y: closeBox.top + closeBox.height / 2 } : null };
    }, title);
    return found ?? { ...fields.frame, close: null };
}
async function picture(name, clip) {
    shot += 1;
    const file = `${String(shot).padStart(2, '0')}-${name.replace(/ /g, '-')}.png`;
    await drawn();
    await page.screenshot({ path: path.join(outDir, 'full', file) });
    const box = {
        x: Math.max(0, Math.floor(clip.x)), y: Math.max(0, Math.floor(clip.y)),
    };
    box.width = Math.min(viewport.width, Math.ceil(clip.x + clip.width)) - box.x;
    box.height = Math.min(viewport.height, Math.ceil(clip.y + clip.height)) - box.y;
    await page.screenshot({ path: path.join(outDir, file), clip: box });
    console.log(`${path.join(outDir, file)} ${box.width}x${box.height}+${box.x}+${box.y}`);
}
// opened TITLE: waits for the window, pictures it cropped to its frame; it becomes `current`.
async function opened(title) {
    const line = await next(new RegExp(`^window\\|${title}\\|`));
    current = fieldsOf(line);
    current.title = title;
    current.frameBox = await frameOf(title, current);
    await picture(title, current.frameBox);
    // A window that opened beneath the one it opened over, out of the keyboard's reach, is
    // brought up as a player would, by a click on its caption's left end.
    if (current.frameBox.inactive) {
        console.log(`${title} opened inactive: its caption clicked`);
        await page.mouse.click(current.frameBox.x + 30, current.frameBox.y + 12);
        await drawn();
    }
    return current;
}
async function press(name, of = current) {
    const at = of[name];
    if (!at) throw new Error(`no ${name} in ${of.title}`);
    await page.mouse.click(of.origin.x + at.x, of.origin.y + at.y);
}
// choose MENU ITEM: the main window's menu opened by mouse, pictured, and an item clicked.
async function choose(menu, item, pictured = false) {
    await press(`menu:${menu}`, main);
    const line = await next(new RegExp(`^menu\\|${menu}\\|`));
    const items = fieldsOf(line);
    if (pictured) {
        // The main window with the menu over it.
        const frame = main.frameBox;
        const menuBottom = Math.max(...Object.values(items).map((p) => p.y)) + 16;
        await picture(`menu-${menu}`, { x: frame.x, y: frame.y, width: frame.width,
                                         height: Math.max(frame.height, menuBottom - frame.y) });
    }
    const at = items[item];
    await page.mouse.click(at.x, at.y);
}
// The title bar's close box, which Qt's wasm platform draws in HTML.
async function closeBox(title) {
    const frame = await frameOf(title, current);
    if (!frame.close) throw new Error(`no close box on ${title}`);
    await page.mouse.click(frame.close.x, frame.close.y);
    await next(new RegExp(`^closed\\|${title}$`));
}

try {
    browser = await puppeteer.launch(launch);
    console.log(`browser ${await browser.version()}`);
    page = await browser.newPage();
    await page.setViewport(viewport);
    page.on('console', (message) => {
        for (const line of message.text().split('\n')) {
            if (/^(window|menu|closed|day|focus|released)\|/.test(line)) received(line);
            else if (line.startsWith('tarnivel:')) console.log(line);
        }
    });
    page.on('pageerror', (error) => { console.log(`page error: ${error.message}`); status = 1; });
    await page.goto(url);

    await opened('Enter our name');
    await press('Name');
    await page.keyboard.down('Control');
    await page.keyboard.press('a');
    await page.keyboard.up('Control');
    // The selection made before the name is typed over it.
    await next(/^released\|Control$/);
    await page.keyboard.type('Vasya', { delay: 20 });
    await press('o.k.');
    main = await opened('Tarnivel Beta version');

    await press('Работа', main);
    await opened('Work');
    await press('Киллер');
    await next(/^closed\|Work$/);

    // Five paydays make the 50 dollars the lottery asks for.
    let day = '';
    for (let i = 0; i < 6; ++i) {
        await page.evaluate(() => window.tarnivelInstance._screen_play_day());
        day = await next(/^day\|/);
    }
    if (!/money=(5\d|[6-9]\d)$/.test(day)) throw new Error(`after six days: ${day}`);
    await press('Лотерея', main);
    await opened('Лото');
    await press('<');
    await press('Старт');
    await opened('Tarnivel');
    await press('OK');
    await opened('Tarnivel');
    await press('OK');
    await next(/^closed\|Лото$/);

    await press('МКТ', main);
    await opened('MKT');
    await closeBox('MKT');
    await press('Развлечение', main);
    await opened('Cool');
    await press('20 $');
    await closeBox('Cool');

    await choose('Фаил', 'HELP', true);
    await opened('HELP');
    await closeBox('HELP');
    await choose('Справка', 'О игре', true);
    await opened('О игре');
    await closeBox('О игре');
    await choose('Справка', 'О создателе');
    await opened('О создателе');
    await press('o.k');
    await next(/^closed\|О создателе$/);

    // The days run on until the strength is gone.
    await page.evaluate(() => window.tarnivelInstance._screen_play_run_on());
    await opened('Tarnivel');
    await press('OK');
    await next(/^closed\|Tarnivel Beta version$/);
} catch (error) {
    console.log(`FAILED: ${error.message ?? error}`);
    status = 1;
    try { await page?.screenshot({ path: path.join(outDir, 'full', 'failure.png') }); } catch {}
} finally {
    if (browser) await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
    recordFile.end();
}
process.exit(status);
