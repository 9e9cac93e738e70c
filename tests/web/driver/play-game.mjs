// Plays the game's page in a real browser by real mouse clicks, taps and key presses at the places
// its record gives, with the game's clock asked a day at a time, case by case, each in a fresh run.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// node play-game.mjs URL chromium|firefox|webkit OUTDIR [no-jspi] [CASE...]
// URL is screen_play's page, whose console carries its record: one line an event, fields split
// by "|". Writes OUTDIR/play-BROWSER.json and .log, and a picture of any case that failed.
// With "no-jspi", WebAssembly.Suspending and WebAssembly.promising are taken away before each
// page's first script runs, as in a browser without JSPI, so that the page plays the module that
// waits by asyncify; the files are named play-BROWSER-nojspi. WebKit (WebKitGTK's MiniBrowser,
// see session.mjs) has no JSPI of its own and plays that module anyway; the cases it cannot be
// driven through are skipped there, each by a line saying why. Exit status 0 when every case
// that ran passed.
import fs from 'node:fs';
import path from 'node:path';
import { Lines, launchBrowser, openLog } from './session.mjs';

const args = process.argv.slice(2);
const withoutJspi = args.includes('no-jspi');
const [url, browserName, outDir, ...only] = args.filter((arg) => arg !== 'no-jspi');
if (!url || !browserName || !outDir) {
    console.error('usage: play-game.mjs URL chromium|firefox|webkit OUTDIR [no-jspi] [CASE...]');
    process.exit(2);
}
const stem = `play-${browserName}${withoutJspi ? '-nojspi' : ''}`;
fs.mkdirSync(outDir, { recursive: true });
const note = openLog(path.join(outDir, `${stem}.log`));
// Whether the page has JSPI, and so loads the module that waits by it.
const hasJspi = !withoutJspi && browserName !== 'webkit';

const startTitle = 'Enter our name';
const mainTitle = 'Tarnivel Beta version';
const boxTitle = 'Tarnivel';
const deathText = 'Ты умер от истощения сил !!!';
const winText = 'Вы выиграли';
const drawnText = (number) => `Выпавшее число  - ${number}`;
// The main window's keyboard order, from the log it opens on.
const mainOrder = ['Почта', 'Работа', 'МКТ', 'Развлечение', 'Лотерея', 'Подкл. клиента - 30$', 'Очистить'];
const playerName = 'Вася Пупкин';

class Failure extends Error {}
function check(condition, text) {
    if (!condition) throw new Failure(text);
}
const escapeRegExp = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// One window's record line: where its inside begins on the page and where its controls are.
// A menu's items are given on the screen, which is the page. The record counts device pixels,
// the page's mouse CSS pixels: RATIO of the one to the other.
class Shown {
    constructor(entry, ratio = 1) {
        this.entry = entry;
        const fields = entry.text.split('|');
        this.kind = fields[0];
        this.title = fields[1];
        this.controls = new Map();
        let originX = 0, originY = 0, from = 2;
        if (this.kind === 'window') {
            [originX, originY] = fields[3].replace(/^origin=/, '').split(',').map(Number);
            from = 4;
        }
        for (const field of fields.slice(from)) {
            if (field.startsWith('text=')) {
                this.text = field.slice(5);
                continue;
            }
            const match = field.match(/^(.*)=(-?\d+),(-?\d+)$/);
            if (match) {
                this.controls.set(match[1], { x: (originX + Number(match[2])) / ratio,
                                              y: (originY + Number(match[3])) / ratio });
            }
        }
    }

    at(name) {
        const place = this.controls.get(name);
        check(place, `no "${name}" in ${this.title} (${[...this.controls.keys()].join(', ')})`);
        return place;
    }
}

// One run of the program in one page: what the player does and what the record says back.
// Every wait is for a record line, from the last action on unless told, with a deadline.
class Game {
    constructor(page, record) {
        this.page = page;
        this.record = record;
        this.from = 0;        // where the lines that follow the last action begin
        this.days = [];
        this.main = null;
        this.ratio = 1;       // the page's device pixels to a CSS pixel
    }

    // Where the lines that follow an action begin: after every line the page wrote before it
    // (a driver that reads the page's lines by polling has read them all first).
    async mark() {
        await this.page.flushLines?.();
        this.from = this.record.lines.length;
        return this.from;
    }
    line(pattern, { from = this.from, seconds = 20 } = {}) { return this.record.find(pattern, from, seconds); }

    async opened(title, options) {
        return new Shown(await this.line(new RegExp(`^window\\|${escapeRegExp(title)}\\|`), options), this.ratio);
    }
    closed(title, options) { return this.line(new RegExp(`^closed\\|${escapeRegExp(title)}$`), options); }
    focus(title, name, options) {
        return this.line(new RegExp(`^focus\\|${escapeRegExp(title)}\\|${escapeRegExp(name)}$`), options);
    }
    // The next focus line after the last action, whichever it names.
    async anyFocus(options) {
        const entry = await this.line(/^focus\|/, options);
        const [, title, name] = entry.text.split('|');
        return { title, name, entry };
    }
    // A key let go once the program has done what the key does.
    released(name, options) { return this.line(new RegExp(`^released\\|${escapeRegExp(name)}$`), options); }

    async press(shown, name) {
        const at = shown.at(name);
        await this.mark();
        note(`click "${name}" in ${shown.title} at ${at.x},${at.y}`);
        await this.page.mouse.click(at.x, at.y);
    }
    // A finger's tap where a control lies: a touch pressed and lifted at one place.
    async tap(shown, name) {
        const at = shown.at(name);
        await this.mark();
        note(`tap "${name}" in ${shown.title} at ${at.x},${at.y}`);
        await this.page.touchscreen.tap(at.x, at.y);
    }
    // A key pressed and let go alone; its name as the browser knows it ("Escape", "Tab").
    async key(name, { shift = false } = {}) {
        await this.mark();
        note(`key ${shift ? 'Shift+' : ''}${name}`);
        if (shift) await this.page.keyboard.down('Shift');
        await this.page.keyboard.press(name);
        if (shift) await this.page.keyboard.up('Shift');
    }
    async type(text) {
        await this.mark();
        note(`type "${text}"`);
        await this.page.keyboard.type(text);
    }
    // The close box in a window's title bar, which the page draws: clicked where it lies.
    async closeBox(title) {
        const at = await this.page.evaluate((wanted) => {
            const all = (root) => [...root.querySelectorAll('*')].flatMap(
                (element) => [element, ...(element.shadowRoot ? all(element.shadowRoot) : [])]);
            const window = all(document).find((element) => /^qt-window-\d/.test(element.id) &&
                element.style.display !== 'none' &&
                element.querySelector('.window-name')?.textContent === wanted);
            const buttons = [...(window?.querySelectorAll('.title-bar .image-button') ?? [])]
                .map((button) => button.getBoundingClientRect()).filter((rect) => rect.width > 0);
            const rect = buttons.at(-1);
            return rect && { x: Math.round(rect.x + rect.width / 2), y: Math.round(rect.y + rect.height / 2) };
        }, title);
        check(at, `no close box on ${title}`);
        await this.mark();
        note(`click the close box of ${title} at ${at.x},${at.y}`);
        await this.page.mouse.click(at.x, at.y);
    }
    // A menu of the main window opened by a click, then one of its items clicked.
    async choose(menu, item) {
        await this.press(this.main, `menu:${menu}`);
        const shown = new Shown(await this.line(new RegExp(`^menu\\|${escapeRegExp(menu)}\\|`)), this.ratio);
        await this.press(shown, item);
    }

    // One game day, run by the program's own timer: inside whatever loop waits now.
    async day() {
        await this.mark();
        await this.page.evaluate(() => window.tarnivelInstance._screen_play_day());
        const entry = await this.line(/^day\|/);
        const day = {};
        for (const field of entry.text.split('|').slice(2)) {
            const at = field.indexOf('=');
            day[field.slice(0, at)] = field.slice(at + 1);
        }
        for (const number of ['power', 'clients', 'money']) day[number] = Number(day[number]);
        day.number = Number(entry.text.split('|')[1]);
        day.entry = entry;
        this.days.push(day);
        return day;
    }
    async daysUntil(wanted, most = 80) {
        for (let i = 0; i < most; ++i) {
            const day = await this.day();
            if (wanted(day)) return day;
        }
        throw new Failure(`not so after ${most} days: ${this.days.at(-1)?.entry.text}`);
    }
    async runOn() {
        await this.mark();
        await this.page.evaluate(() => window.tarnivelInstance._screen_play_run_on());
    }

    // The start window, a name typed into it, o.k.: the main window.
    async start(name = playerName) {
        const start = await this.opened(startTitle, { from: 0, seconds: 60 });
        await this.focus(startTitle, 'Name', { from: 0 });
        // The name box opens with its text selected: typing replaces it.
        await this.type(name);
        await this.press(start, 'o.k.');
        this.main = await this.opened(mainTitle);
        await this.focus(mainTitle, 'Почта');
        return start;
    }
    async takeJob(job = 'Киллер') {
        await this.press(this.main, 'Работа');
        const work = await this.opened('Work');
        await this.press(work, job);
        await this.closed('Work');
    }
    async moneyForTheLottery() {
        await this.takeJob();
        return this.daysUntil((day) => day.money >= 50);
    }
    async openLottery() {
        await this.press(this.main, 'Лотерея');
        return this.opened('Лото');
    }

    // The program has ended, well: its last windows closed, the page says so.
    async ended(from) {
        const exit = await this.line(/^exit\|/, { from });
        check(exit.text === 'exit|0|false', `the program ended with ${exit.text}`);
        await this.line(/^tarnivel: Игра окончена/, { from });
        const state = await this.page.$eval('#state', (element) => element.textContent);
        check(state.includes('Игра окончена'), `the page says "${state}"`);
    }

    // Record lines matching the patterns appear in this order from FROM on.
    async inOrder(patterns, from) {
        const found = [];
        for (const pattern of patterns) {
            found.push(await this.line(pattern, { from: found.length ? found.at(-1).index + 1 : from, seconds: 10 }));
        }
        return found;
    }
    // No record line in [from, to) matches.
    none(pattern, from, to, what) {
        const hit = this.record.between(from, to).find((entry) => pattern.test(entry.text));
        check(!hit, `${what}: "${hit?.text}"`);
    }
}

// How each dialog and text window is opened from the main window.
const openers = {
    Work: (game) => game.press(game.main, 'Работа'),
    MKT: (game) => game.press(game.main, 'МКТ'),
    'Лото': (game) => game.press(game.main, 'Лотерея'),
    Cool: (game) => game.press(game.main, 'Развлечение'),
    HELP: (game) => game.choose('Фаил', 'HELP'),
    'О игре': (game) => game.choose('Справка', 'О игре'),
    'О создателе': (game) => game.choose('Справка', 'О создателе'),
};
const dialogs = Object.keys(openers);

// The player's strength run down to nothing by days one at a time, then DIALOG opened, BOX
// opened in it by the steps given (or none), and one more day asked: the death box opens in the
// innermost loop. Everything closes innermost first; the windows beneath close only once the
// loops above them have returned, and the program ends after.
async function deathInside(game, { dialog, inner }) {
    await game.start();
    await game.takeJob();
    const last = await game.daysUntil((day) => day.power <= 0);
    check(last.power === 0, `strength ran to ${last.power}`);
    const opened = await game.mark();
    await openers[dialog](game);
    const shown = await game.opened(dialog);
    const levels = [startTitle, mainTitle, dialog];
    let box = null;
    if (inner) {
        box = await inner(game, shown);
        levels.push(boxTitle);
    }
    await game.mark();
    await game.page.evaluate(() => window.tarnivelInstance._screen_play_day());
    const death = await game.opened(boxTitle);
    check(death.text === deathText, `the clock's box says "${death.text}"`);
    levels.push(boxTitle);
    game.none(new RegExp(`^closed\\|`), opened, death.entry.index, 'a window closed before the death box');
    await game.page.screenshot({ path: path.join(outDir, `${stem}-death-in-${dialog}.png`) });
    note(`${levels.length} levels: ${levels.join(' → ')}`);

    await game.press(death, 'OK');
    const boxClosed = await game.closed(boxTitle);
    if (box) {
        // The box beneath the death box has the keyboard back and is still open.
        await game.line(new RegExp(`^focus\\|${boxTitle}\\|OK$`), { from: boxClosed.index });
        await game.press(box, 'OK');
        await game.closed(boxTitle);
    } else {
        // The dialog beneath is still open, has the keyboard back, and closes by its close box.
        await game.line(new RegExp(`^focus\\|${escapeRegExp(dialog)}\\|`), { from: boxClosed.index });
        game.none(/^closed\|/, boxClosed.index + 1, undefined, 'closed as the death box closed');
        await game.closeBox(dialog);
    }
    const [dialogClosed] = await game.inOrder([
        new RegExp(`^closed\\|${escapeRegExp(dialog)}$`),
        new RegExp(`^closed\\|${escapeRegExp(mainTitle)}$`),
        new RegExp(`^closed\\|${escapeRegExp(startTitle)}$`),
        /^exit\|/,
    ], boxClosed.index + 1);
    await game.ended(dialogClosed.index);
    return { levels: levels.length };
}

// The lottery's box: the stake taken, Старт, the box that says what was drawn.
async function lotteryBox(game, lotto) {
    await game.press(lotto, 'Старт');
    const box = await game.opened(boxTitle);
    check(box.text === drawnText(0), `the lottery's box says "${box.text}"`);
    return box;
}

// Each dialog, text window and a box open while a day is asked: the day runs there, in its loop.
async function clockInEveryWindow(game) {
    await game.start();
    await game.moneyForTheLottery();
    const counted = [];
    for (const title of dialogs) {
        await openers[title](game);
        await game.opened(title);
        const before = game.days.length;
        await game.day();
        check(game.days.length === before + 1, `no day inside ${title}`);
        await game.key('Escape');
        await game.closed(title);
        counted.push(title);
    }
    const lotto = await game.openLottery();
    await lotteryBox(game, lotto);
    await game.day();
    await game.key('Escape');
    await game.inOrder([new RegExp(`^closed\\|${boxTitle}$`), /^closed\|Лото$/], game.from);
    counted.push('box');
    return { windows: counted };
}

// Escape, pressed alone, closes the four dialogs, the text windows and a box as their close box
// or OK does, and neither the start window nor the main window. The key's release line comes
// once the program has handled the press; a window that closes on the key has closed by then,
// so a window that has not closed by then stays. (In the browsers the release of the Escape
// that closes the lottery's box, and with it the dialog, comes only after the main window has
// the keyboard back, even after later keys: the box is waited for by its closing alone.)
async function escapeCloses(game) {
    const escape = async (title, closes, { release = true } = {}) => {
        await game.key('Escape');
        if (closes && !release) return game.closed(title, { seconds: 5 });
        const released = await game.released('Esc');
        const closing = new RegExp(`^closed\\|${escapeRegExp(title)}$`);
        if (closes) {
            const closed = await game.closed(title, { seconds: 5 });
            check(closed.index < released.index, `${title} closed only after Escape's release was handled`);
        } else {
            game.none(closing, game.from, released.index + 1, `Escape closed ${title}`);
        }
    };
    const start = await game.opened(startTitle, { from: 0, seconds: 60 });
    await game.focus(startTitle, 'Name', { from: 0 });
    await escape(startTitle, false);
    await game.type(playerName);
    await game.press(start, 'o.k.');
    game.main = await game.opened(mainTitle);
    await game.focus(mainTitle, 'Почта');
    await escape(mainTitle, false);
    await game.moneyForTheLottery();
    for (const title of dialogs) {
        await openers[title](game);
        await game.opened(title);
        await escape(title, true);
    }
    const lotto = await game.openLottery();
    await lotteryBox(game, lotto);
    await escape(boxTitle, true, { release: false });
    await game.closed('Лото');
    // Still there, both: a day runs and the main window takes a click.
    await game.day();
    await openers.MKT(game);
    await game.opened('MKT');
    return { closed: [...dialogs, boxTitle], stayed: [startTitle, mainTitle] };
}

// F1 opens the rules from the main window wherever its focus is: on the log, on a button.
async function f1OpensHelp(game) {
    await game.start();
    const from = [];
    for (const tabs of [0, 1, mainOrder.length - 1]) {
        for (let i = 0; i < tabs; ++i) {
            await game.key('Tab');
            await game.focus(mainTitle, mainOrder[i + 1]);
        }
        await game.key('F1');
        await game.opened('HELP');
        await game.key('Escape');
        await game.closed('HELP');
        const back = await game.anyFocus();
        check(back.title === mainTitle && back.name === mainOrder[tabs],
              `after HELP the focus went to ${back.title}|${back.name}, not back to ${mainOrder[tabs]}`);
        from.push(mainOrder[tabs]);
        // Back on the log for the next row: Tab on round the ring.
        for (let i = tabs; i > 0 && i < mainOrder.length; ++i) {
            await game.key('Tab');
            await game.focus(mainTitle, mainOrder[(i + 1) % mainOrder.length]);
        }
    }
    return { from };
}

// Tab and Shift+Tab go round a window's keyboard order, which each window opens on the first of.
async function tabOrder(game) {
    const ring = async (title, order) => {
        for (let i = 1; i <= order.length; ++i) {
            await game.key('Tab');
            const got = await game.anyFocus();
            check(got.title === title && got.name === order[i % order.length],
                  `Tab ${i} in ${title}: ${got.title}|${got.name}, not ${order[i % order.length]}`);
        }
        await game.key('Tab', { shift: true });
        const back = await game.anyFocus();
        check(back.name === order.at(-1), `Shift+Tab in ${title}: ${back.name}, not ${order.at(-1)}`);
    };
    await game.start();
    await ring(mainTitle, mainOrder);
    await game.moneyForTheLottery();
    const rings = { [mainTitle]: mainOrder };
    // The dialogs' orders: MKT the switch, then the servers top to bottom; Cool by price, top to
    // bottom; Лото from the number box on.
    const byHeight = (shown, names) => names.sort((a, b) => shown.at(a).y - shown.at(b).y);
    const table = [
        { title: 'MKT', order: (shown) => {
            const names = [...shown.controls.keys()];
            const switchName = names.find((name) => name.startsWith('Свич'));
            return [switchName, ...byHeight(shown, names.filter((name) => name !== switchName))];
        } },
        { title: 'Cool', order: (shown) => byHeight(shown, [...shown.controls.keys()]) },
        { title: 'Лото', order: () => ['Число', '>', '<', 'Старт', 'СТАВКА'] },
    ];
    for (const { title, order } of table) {
        const opening = await game.mark();
        await openers[title](game);
        const shown = await game.opened(title);
        const names = order(shown);
        await game.focus(title, names[0], { from: opening });
        await ring(title, names);
        await game.key('Escape');
        await game.closed(title);
        rings[title] = names;
    }
    return { rings };
}

// The lottery's boxes: the first draw is 0, so 0 wins, then the second, 0 again, loses at 1;
// a win adds 36 stakes before its two boxes, every play takes the stake after them.
async function lotteryBoxes(game) {
    await game.start();
    let money = (await game.moneyForTheLottery()).money;
    const plays = [];
    for (const { lower, boxes, gain } of [
        { lower: 1, boxes: [winText, drawnText(0)], gain: 36 - 1 },
        { lower: 0, boxes: [drawnText(0)], gain: -1 },
    ]) {
        const lotto = await game.openLottery();
        for (let i = 0; i < lower; ++i) await game.press(lotto, '<');
        await game.press(lotto, 'Старт');
        const said = [];
        for (const text of boxes) {
            const box = await game.opened(boxTitle);
            said.push(box.text);
            check(box.text === text, `box ${said.length} says "${box.text}", not "${text}"`);
            await game.press(box, 'OK');
            await game.closed(boxTitle);
        }
        const closed = await game.closed('Лото');
        game.none(new RegExp(`^window\\|${boxTitle}\\|`), game.from, closed.index, 'a box too many');
        const day = await game.day();
        // One payday of the job's 10 dollars on top.
        check(day.money === money + gain + 10, `money ${day.money} after the play, not ${money + gain + 10}`);
        money = day.money;
        plays.push({ boxes: said, money });
    }
    return { plays };
}

// The keyboard once a box has closed, by a click on its OK or by Escape: the window beneath
// has it back, and Tab moves on there.
async function keysAfterABox(game) {
    await game.start();
    await game.takeJob();
    await game.daysUntil((day) => day.money >= 60);   // two plays at a dollar each
    const rows = [];
    for (const close of ['Escape', 'click']) {
        const lotto = await game.openLottery();
        const box = await lotteryBox(game, lotto);
        if (close === 'click') await game.press(box, 'OK'); else await game.key('Escape');
        await game.closed('Лото');
        const back = await game.line(/^focus\|Tarnivel Beta version\|Лотерея$/);
        await game.key('Tab');
        const moved = await game.line(/^focus\|/, { seconds: 5 }).catch(() => null);
        check(moved?.text === `focus|${mainTitle}|Подкл. клиента - 30$`,
              `Tab after the box closed by ${close}: ${moved ? moved.text : 'no focus line'}`);
        // Back onto the lottery's button for the next row.
        await game.key('Tab', { shift: true });
        await game.focus(mainTitle, 'Лотерея');
        rows.push(close);
        check(back, 'no focus back');
    }
    return { closedBy: rows };
}

// The keyboard once the death box over a dialog has closed, by a click on its OK or by Escape:
// the dialog beneath has it back, and Escape closes the dialog; the game ends after.
async function keysAfterTheDeathBox(game, close) {
    await game.start();
    await game.takeJob();
    await game.daysUntil((day) => day.power <= 0);
    await openers.Cool(game);
    await game.opened('Cool');
    await game.mark();
    await game.page.evaluate(() => window.tarnivelInstance._screen_play_day());
    const death = await game.opened(boxTitle);
    if (close === 'click') await game.press(death, 'OK'); else await game.key('Escape');
    const closed = await game.closed(boxTitle);
    await game.line(/^focus\|Cool\|/, { from: closed.index });
    await game.key('Escape');
    const cool = await game.closed('Cool', { seconds: 5 }).catch(() => null);
    check(cool, `Escape in Cool after the death box closed by ${close} closed nothing`);
    await game.ended(cool.index);
    return { closedBy: close };
}

// A whole game: a Cyrillic name, the job, the days on until the death box; its OK ends it.
async function wholeGame(game) {
    await game.start();
    const first = await game.day();
    check(first.name === playerName, `the game has the name "${first.name}"`);
    await game.takeJob();
    await game.runOn();
    const death = await game.opened(boxTitle, { seconds: 60 });
    check(death.text === deathText, `the box says "${death.text}"`);
    await game.press(death, 'OK');
    const closed = await game.closed(boxTitle);
    await game.inOrder([new RegExp(`^closed\\|${mainTitle}$`), new RegExp(`^closed\\|${startTitle}$`)],
                       closed.index);
    await game.ended(closed.index);
    const bar = await barWhole(game.page, 'the game-over line');
    return { bar, name: first.name, days: game.record.lines.filter((entry) => entry.text.startsWith('day|')).length };
}

// The page's bar at each of these sizes: all it says and every link inside it, the bar inside
// the page and above the game's screen, nothing in it scrolled away or cut off, each link the
// topmost element at its middle. The page is left at the drivers' size after.
const pageSizes = [[640, 480], [800, 600], [1024, 768], [1280, 1024]];
async function barWhole(page, what) {
    const heights = {};
    try {
        for (const [width, height] of pageSizes) {
            await page.setViewport({ width, height });
            const { faults, barHeight } = await page.evaluate(() => {
                const faults = [];
                const bar = document.getElementById('about');
                const box = bar.getBoundingClientRect();
                const within = (rect, outer) => rect.left >= outer.left - 0.5 && rect.right <= outer.right + 0.5 &&
                    rect.top >= outer.top - 0.5 && rect.bottom <= outer.bottom + 0.5;
                const shown = (rect) => `${rect.left.toFixed(1)},${rect.top.toFixed(1)} ${rect.width.toFixed(1)}x${rect.height.toFixed(1)}`;
                if (!within(box, { left: 0, top: 0, right: innerWidth, bottom: innerHeight })) {
                    faults.push(`the bar at ${shown(box)} leaves the page`);
                }
                if (bar.scrollHeight > bar.clientHeight || bar.scrollWidth > bar.clientWidth) {
                    faults.push(`the bar holds ${bar.scrollWidth}x${bar.scrollHeight} and shows ${bar.clientWidth}x${bar.clientHeight}`);
                }
                const screen = document.getElementById('screen').getBoundingClientRect();
                if (screen.top < box.bottom - 0.5) faults.push(`the screen begins at ${screen.top}, within the bar`);
                for (const part of bar.querySelectorAll('span, a')) {
                    for (const rect of part.getClientRects()) {
                        if (!within(rect, box)) faults.push(`"${part.textContent.slice(0, 40)}" at ${shown(rect)} out of the bar`);
                    }
                }
                for (const link of bar.querySelectorAll('a')) {
                    const rect = link.getBoundingClientRect();
                    const top = document.elementFromPoint(rect.left + rect.width / 2, rect.top + rect.height / 2);
                    if (!rect.width || top !== link) faults.push(`the link "${link.textContent}" is under ${top?.tagName ?? 'nothing'}`);
                }
                return { faults, barHeight: box.height };
            });
            check(!faults.length, `${what} at ${width} x ${height}: ${faults.join('; ')}`);
            heights[width] = barHeight;
        }
    } finally {
        await page.setViewport({ width: 1024, height: 768 });
    }
    note(`${what}: the bar's height by the page's width ${JSON.stringify(heights)}`);
    return heights;
}

// One window of the game as the page draws it, found by its caption: its frame, its title bar
// and whether the bar shows a maximise box (the image button before the close box, which Qt's
// platform hides where the window is not to be maximised).
async function framed(page, title) {
    const parts = await page.evaluate((wanted) => {
        globalThis.tarnivelFrame ??= (caption) => {
            const tree = document.getElementById('qt-shadow-container')?.shadowRoot;
            return [...(tree?.querySelectorAll('.qt-window') ?? [])].find((element) =>
                element.style.display !== 'none' && element.querySelector('.window-name')?.textContent === caption);
        };
        const frame = globalThis.tarnivelFrame(wanted);
        if (!frame) return null;
        const plain = (rect) => ({ left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom });
        const buttons = [...frame.querySelectorAll('.title-bar .image-button')];
        return {
            frame: plain(frame.getBoundingClientRect()),
            caption: plain(frame.querySelector('.title-bar').getBoundingClientRect()),
            maximiseBox: buttons.length >= 2 && buttons.at(-2).getBoundingClientRect().width > 0,
            maximised: frame.classList.contains('maximized'),
            screen: plain(document.getElementById('screen').getBoundingClientRect()),
        };
    }, title);
    check(parts, `no window "${title}" on the page`);
    return parts;
}
const sameRect = (a, b) => ['left', 'top', 'right', 'bottom'].every((side) => Math.abs(a[side] - b[side]) <= 1);
const rectText = (rect) => `${Math.round(rect.left)},${Math.round(rect.top)}-${Math.round(rect.right)},${Math.round(rect.bottom)}`;
// What the page has answered after an action: a condition on the page, waited for.
async function until(page, what, condition, arg, seconds = 10) {
    try {
        await page.waitForFunction(condition, { timeout: seconds * 1000, polling: 'raf' }, arg);
    } catch {
        throw new Failure(`not so within ${seconds} s: ${what}`);
    }
}

// Only a window whose size is free offers a maximise box, as on the desktop: the main window,
// not the start window nor a dialog. A double-click on a fixed window's caption, which Qt's
// platform takes for a maximising, leaves it at its size and place.
async function maximiseBoxes(game) {
    const rows = {};
    await game.opened(startTitle, { from: 0, seconds: 60 });
    rows[startTitle] = (await framed(game.page, startTitle)).maximiseBox;
    await game.start();
    rows[mainTitle] = (await framed(game.page, mainTitle)).maximiseBox;
    let glimpse = null;
    for (const title of ['Work', 'MKT']) {
        await openers[title](game);
        await game.opened(title);
        const before = await framed(game.page, title);
        rows[title] = before.maximiseBox;
        if (title === 'Work') glimpse = await doubleClickCaption(game, title, before);
        await game.key('Escape');
        await game.closed(title);
    }
    const wanted = { [startTitle]: false, [mainTitle]: true, Work: false, MKT: false };
    for (const [title, box] of Object.entries(wanted)) {
        check(rows[title] === box, `${title} ${rows[title] ? 'offers' : 'lacks'} a maximise box`);
    }
    return { boxes: rows, framesMaximised: glimpse };
}
// The caption double-clicked; the page's frame of the window, watched for the class Qt's
// platform gives a maximised window, is back where it was once it has lost that class again.
// Returns how many of the page's frames it stayed maximised for: what a player may glimpse.
async function doubleClickCaption(game, title, before) {
    await game.page.evaluate((wanted) => {
        const frame = globalThis.tarnivelFrame(wanted);
        const seen = globalThis.tarnivelMaximised = [];
        let frames = 0;
        const count = () => { frames += 1; requestAnimationFrame(count); };
        requestAnimationFrame(count);
        new MutationObserver(() => {
            const now = frame.classList.contains('maximized');
            if (now !== (seen.at(-1)?.maximised ?? false)) seen.push({ maximised: now, frame: frames });
        }).observe(frame, { attributes: true, attributeFilter: ['class'] });
    }, title);
    const { caption } = before;
    const at = { x: Math.round((caption.left + caption.right) / 2), y: Math.round((caption.top + caption.bottom) / 2) };
    note(`double-click the caption of ${title} at ${at.x},${at.y}`);
    await game.page.mouse.click(at.x, at.y, { count: 2 });
    await until(game.page, `${title} maximised by Qt's platform and put back`,
                () => globalThis.tarnivelMaximised.length >= 2);
    const after = await framed(game.page, title);
    check(sameRect(after.frame, before.frame),
          `${title} at ${rectText(after.frame)} after the double-click, not ${rectText(before.frame)}`);
    check(!after.maximiseBox && !after.maximised, `${title} left maximised or offering a maximise box`);
    const seen = await game.page.evaluate(() => globalThis.tarnivelMaximised);
    const frames = seen[1].frame - seen[0].frame;
    note(`${title} maximised for ${frames} of the page's frames`);
    return frames;
}

// The start window dragged by its caption as far as the page goes each way: the point it is held
// by stays on the game's screen, the rest of the window may leave it (save at the top, where the
// caption stops at the screen's edge), and by that point it is dragged back to where it was.
async function captionStaysOnPage(game) {
    await game.opened(startTitle, { from: 0, seconds: 60 });
    const page = game.page;
    const home = await framed(page, startTitle);
    const { caption, screen } = home;
    const middle = Math.round((caption.top + caption.bottom) / 2);
    const centre = Math.round((caption.left + caption.right) / 2);
    const view = await page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
    const drag = async (from, to) => {
        note(`drag ${startTitle} from ${from.x},${from.y} to ${to.x},${to.y}`);
        await page.mouse.move(from.x, from.y);
        await page.mouse.down();
        await page.mouse.move(to.x, to.y, { steps: 8 });
        await page.mouse.up();
    };
    const rows = [];
    for (const { toward, hold, to, left } of [
        { toward: 'left', hold: { x: Math.round(caption.right) - 60, y: middle }, to: { x: 0, y: middle },
          left: (frame) => frame.left < screen.left },
        { toward: 'right', hold: { x: Math.round(caption.left) + 40, y: middle }, to: { x: view.width - 1, y: middle },
          left: (frame) => frame.right > screen.right },
        { toward: 'up', hold: { x: centre, y: middle }, to: { x: centre, y: 0 },
          left: () => false },
        { toward: 'down', hold: { x: centre, y: middle }, to: { x: centre, y: view.height - 1 },
          left: (frame) => frame.bottom > screen.bottom },
    ]) {
        await drag(hold, to);
        await until(page, `${startTitle} moved ${toward}`, ([title, was]) => {
            const now = globalThis.tarnivelFrame(title).getBoundingClientRect();
            return Math.abs(now.left - was.left) > 1 || Math.abs(now.top - was.top) > 1;
        }, [startTitle, home.frame]);
        const moved = await framed(page, startTitle);
        // Where the held point is now, the window having moved under it.
        const held = { x: hold.x + moved.frame.left - home.frame.left, y: hold.y + moved.frame.top - home.frame.top };
        const onScreen = held.x >= screen.left - 1 && held.x <= screen.right + 1 && held.y >= screen.top - 1 && held.y <= screen.bottom + 1;
        check(onScreen, `dragged ${toward}, the caption's held point went to ${held.x},${held.y}, off the screen ${rectText(screen)}`);
        check(moved.caption.top >= screen.top - 1, `dragged ${toward}, the caption's top at ${moved.caption.top}, above the screen`);
        const leaves = left(moved.frame);
        if (toward !== 'up') check(leaves, `dragged ${toward}, the window stayed within the screen at ${rectText(moved.frame)}`);
        rows.push({ toward, frame: rectText(moved.frame) });
        await drag({ x: Math.round(held.x), y: Math.round(held.y) }, hold);
        await until(page, `${startTitle} dragged back from ${toward}`, ([title, was]) => {
            const now = globalThis.tarnivelFrame(title).getBoundingClientRect();
            return ['left', 'top', 'right', 'bottom'].every((side) => Math.abs(now[side] - was[side]) <= 1);
        }, [startTitle, home.frame]);
    }
    // It still takes the keyboard: the name typed and o.k. clicked open the main window.
    await game.start();
    return { moves: rows };
}

// The page's links open beside the game, in tabs of their own, by a click each; the game's
// tab stays where it is and the game runs on in it.
async function waitForTab(game, href) {
    const tab = await game.page.browser().waitForTarget((target) => target.url() === href, { timeout: 20000 })
        .catch(() => { throw new Failure(`no tab opened on ${href}`); });
    const opened = await tab.page().catch(() => null);
    await opened?.close().catch(() => {});
    return href;
}
async function linksOpenBeside(game) {
    await game.start();
    const links = await game.page.$$eval('#about a', (all) => all.map((link) => {
        const rect = link.getBoundingClientRect();
        return { href: link.href, x: Math.round(rect.x + rect.width / 2), y: Math.round(rect.y + rect.height / 2) };
    }));
    check(links.length === 3, `${links.length} links on the page`);
    const home = await game.page.url();
    const opened = [];
    for (const link of links) {
        const tab = waitForTab(game, link.href);
        note(`click the link to ${link.href} at ${link.x},${link.y}`);
        await game.page.mouse.click(link.x, link.y);
        opened.push(await tab);
    }
    const now = await game.page.url();
    check(now === home, `the game's tab went to ${now}`);
    const day = await game.day();
    await openers.MKT(game);
    await game.opened('MKT');
    return { opened, dayAfter: day.number };
}

// F2 takes the keyboard from the game to the page's links, where Tab goes along them and the
// game hears nothing; Enter opens a link beside the game; F2 again gives the keyboard back to
// the game where it was: Tab there moves on from the control it had left.
async function keysToTheLinks(game) {
    await game.start();
    const names = await game.page.$$eval('#about a', (all) => all.map((link) => link.textContent));
    const focused = (name) => until(game.page, `the keyboard on the link "${name}"`,
                                    (wanted) => document.activeElement?.textContent === wanted, name, 5);
    const left = await game.mark();
    await game.key('F2');
    await focused(names[0]);
    for (const name of names.slice(1)) {
        await game.key('Tab');
        await focused(name);
    }
    game.none(/^focus\|/, left, game.record.lines.length, 'a key on the page\'s links reached the game');
    const href = await game.page.evaluate(() => document.activeElement.href);
    const tab = waitForTab(game, href);
    await game.key('Enter');
    await tab;
    await game.key('F2');
    await until(game.page, 'the keyboard off the links', () => !document.getElementById('about').contains(document.activeElement), null, 5);
    await game.key('Tab');
    const moved = await game.anyFocus();
    check(moved.title === mainTitle && moved.name === mainOrder[1],
          `Tab after F2 back: ${moved.title}|${moved.name}, not ${mainOrder[1]}`);
    return { links: names };
}

// While the module comes and compiles, a line over the screen says, in Russian and in English,
// how much of it has come; it goes as the start window shows, before the program's record of
// it, and does not come back. Chromium's line is throttled by its DevTools protocol to
// loadingRate bytes a second, its cache off (the module the cases before loaded would come from
// the cache, unthrottled), so that the line is seen counting; Firefox's is not.
const loadingRate = 4e6;
async function watchLoading(page, browser) {
    if (browser === 'chromium') {
        const devtools = await page.createCDPSession();
        await devtools.send('Network.enable');
        await devtools.send('Network.setCacheDisabled', { cacheDisabled: true });
        await devtools.send('Network.emulateNetworkConditions', {
            offline: false, latency: 20, downloadThroughput: loadingRate, uploadThroughput: loadingRate });
    }
    await page.evaluateOnNewDocument(() => {
        document.addEventListener('DOMContentLoaded', () => {
            const line = document.getElementById('loading');
            let last = null;
            const report = () => {
                const now = line.hidden ? 'loading|hidden' : `loading|${line.textContent}`;
                if (now !== last) console.log(last = now);
            };
            new MutationObserver(report).observe(line, { attributes: true, childList: true, characterData: true, subtree: true });
            report();
        });
    });
}
async function loadingSaysHowMuch(game) {
    const start = await game.opened(startTitle, { from: 0, seconds: 90 });
    const lines = game.record.between(0, start.entry.index + 1).filter((entry) => /^loading\|/.test(entry.text));
    const said = lines.map((entry) => entry.text.slice(8));
    check(said.length && said.at(-1) === 'hidden', `the line before the start window: ${said.at(-1) ?? 'never shown'}`);
    const shown = said.slice(0, -1);
    check(shown.length, 'no loading line shown');
    for (const text of shown) {
        check(/[а-яё]/i.test(text) && /Loading the game|loaded/.test(text), `not in Russian and English: "${text}"`);
    }
    const counts = shown.map((text) => Number((text.match(/([\d.]+) (of [\d.]+ )?MB/) ?? [])[1]));
    for (let i = 1; i < counts.length; ++i) {
        check(counts[i] >= counts[i - 1], `the count went back: "${shown[i - 1]}", then "${shown[i]}"`);
    }
    const total = Number((shown.find((text) => / of /.test(text))?.match(/of ([\d.]+) MB/) ?? [])[1]);
    if (browserName === 'chromium') {
        const counting = shown.filter((text) => / of /.test(text));
        check(counting.length >= 3, `the line counted ${counting.length} times on a throttled line: ${shown.join(' / ')}`);
        check(/loaded, the game is starting/.test(shown.at(-1)) && counts.at(-1) === total,
              `the last line before the window: "${shown.at(-1)}"`);
        // Throttled indeed: the count took at least half the time the rate allows for the whole.
        const counted = (lines.at(-2).at - lines[0].at) / 1000;
        check(counted >= total * 1e6 / loadingRate / 2, `the whole ${total} MB counted in ${counted} s`);
        note(`${total} MB counted in ${counted.toFixed(1)} s, ${counting.length} lines`);
    }
    // Once gone, gone: the game played on a little, the line never back.
    await game.start();
    await game.day();
    game.none(/^loading\|(?!hidden)/, start.entry.index, game.record.lines.length, 'the loading line came back');
    return { lines: shown.length, first: shown[0], last: shown.at(-1), totalMegabytes: total };
}

// Each window's picture on the page is its canvas's own pixels, one for one, at every device
// pixel ratio a browser gives: the canvas as large on the page as its backing store over the
// ratio and on whole device pixels, so that the browser draws it without resampling it, which
// softens every line and letter. Put to the proof by a screenshot of the page against the
// canvas's own pixels, with the program's drawing held meanwhile (holdDrawing), so that both
// show the same moment whatever the program draws.
async function holdDrawing(page) {
    await page.evaluateOnNewDocument(() => {
        const put = CanvasRenderingContext2D.prototype.putImageData;
        const held = [];
        let holding = false;
        CanvasRenderingContext2D.prototype.putImageData = function (...args) {
            if (!holding) return put.apply(this, args);
            held.push([this, args]);
        };
        // Held, each drawing is done in its order once let go: the image a drawing puts has
        // the program's latest pixels by then.
        globalThis.tarnivelHoldDrawing = (hold) => {
            holding = hold;
            if (!hold) held.splice(0).forEach(([context, args]) => put.apply(context, args));
        };
    });
}
async function pictureOf(page, title) {
    await page.evaluate(() => globalThis.tarnivelHoldDrawing(true));
    try {
        const shot = await page.screenshot({ encoding: 'base64' });
        return await page.evaluate(async (wanted, shot) => {
            const canvas = globalThis.tarnivelFrame(wanted).querySelector('canvas');
            const own = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            const image = new Image();
            image.src = `data:image/png;base64,${shot}`;
            await image.decode();
            const page = new OffscreenCanvas(image.naturalWidth, image.naturalHeight).getContext('2d');
            page.drawImage(image, 0, 0);
            const ratio = devicePixelRatio;
            const rect = canvas.getBoundingClientRect();
            const at = { x: rect.left * ratio, y: rect.top * ratio };
            const shown = page.getImageData(Math.round(at.x), Math.round(at.y), canvas.width, canvas.height).data;
            // Where the program leaves a pixel of its backing store not wholly painted, the
            // page shows it over the window's background.
            const frame = globalThis.tarnivelFrame(wanted);
            const under = getComputedStyle(frame).backgroundColor.match(/\d+/g).map(Number);
            let differing = 0, most = 0;
            const where = { left: Infinity, top: Infinity, right: -1, bottom: -1 };
            for (let i = 0; i < own.length; i += 4) {
                const alpha = own[i + 3] / 255;
                const off = Math.max(...[0, 1, 2].map((c) =>
                    Math.abs(own[i + c] * alpha + under[c] * (1 - alpha) - shown[i + c])));
                // A blend may round either way.
                if (off > (alpha < 1 ? 1 : 0)) {
                    differing += 1;
                    const x = (i / 4) % canvas.width, y = Math.floor(i / 4 / canvas.width);
                    Object.assign(where, { left: Math.min(where.left, x), top: Math.min(where.top, y),
                                           right: Math.max(where.right, x), bottom: Math.max(where.bottom, y) });
                }
                most = Math.max(most, Math.round(off));
            }
            return { ratio, at, size: { width: rect.width * ratio, height: rect.height * ratio },
                     backing: { width: canvas.width, height: canvas.height },
                     pixels: own.length / 4, differing, most, where };
        }, title, shot);
    } finally {
        await page.evaluate(() => globalThis.tarnivelHoldDrawing(false));
    }
}
async function sharpAtRatio(game, ratio) {
    game.ratio = await game.page.evaluate(() => devicePixelRatio);
    check(game.ratio === ratio, `the page's device pixel ratio is ${game.ratio}, not ${ratio}`);
    const pictured = {};
    const picture = async (title) => {
        await framed(game.page, title);
        // The record has a window once it is on the screen, which may be before Qt has drawn it.
        await until(game.page, `${title} drawn`, (wanted) => {
            const canvas = globalThis.tarnivelFrame(wanted)?.querySelector('canvas');
            const pixels = canvas && new Uint32Array(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data.buffer);
            return pixels?.some((pixel) => pixel !== pixels[0]);
        }, title);
        const got = await pictureOf(game.page, title);
        const whole = (value) => Math.abs(value - Math.round(value)) < 0.02;
        const faults = [];
        if (got.differing) {
            faults.push(`${got.differing} of ${got.pixels} pixels on the screen are not the canvas's ` +
                        `(by up to ${got.most} of 255, within ${rectText(got.where)} of it)`);
        }
        if (Math.abs(got.size.width - got.backing.width) >= 0.05 || Math.abs(got.size.height - got.backing.height) >= 0.05) {
            faults.push(`the canvas is ${got.size.width} x ${got.size.height} device pixels on the page for a ` +
                        `backing store of ${got.backing.width} x ${got.backing.height}`);
        }
        if (!whole(got.at.x) || !whole(got.at.y)) faults.push(`the canvas lies at ${got.at.x},${got.at.y}, between device pixels`);
        check(!faults.length, `${title} at ${ratio}: ${faults.join('; ')}`);
        pictured[title] = `${got.backing.width}x${got.backing.height} at ${Math.round(got.at.x)},${Math.round(got.at.y)}`;
    };
    await game.opened(startTitle, { from: 0, seconds: 60 });
    await picture(startTitle);
    await game.start();
    await picture(mainTitle);
    await game.moneyForTheLottery();
    for (const title of dialogs) {
        await openers[title](game);
        await game.opened(title);
        await picture(title);
        await game.key('Escape');
        await game.closed(title);
    }
    const lotto = await game.openLottery();
    await lotteryBox(game, lotto);
    await picture(boxTitle);
    await game.page.screenshot({ path: path.join(outDir, `${stem}-at-ratio-${ratio}.png`) });
    return { ratio, pictured };
}
const ratios = [1, 1.25, 1.5, 1.75, 2];

// Every window opens where it goes and stays there: the page's frame of each, looked at in
// every frame the page draws from its first, never moves before the player moves it, and lies
// where the program's record says. (Qt's platform measures a window's frame from the page's
// layout: one measured while hidden as none places the window its caption's height too high and
// its border's width too far left, until it is placed again once shown.)
async function watchPlaces(page) {
    await page.evaluateOnNewDocument(() => {
        const places = globalThis.tarnivelPlaces = [];
        const last = new Map();
        let frame = 0;
        const look = () => {
            frame += 1;
            const tree = document.getElementById('qt-shadow-container')?.shadowRoot;
            for (const element of tree?.querySelectorAll('.qt-window') ?? []) {
                if (element.style.display !== 'block') {
                    last.delete(element);
                    continue;
                }
                const rect = element.getBoundingClientRect();
                const was = last.get(element);
                if (was && was.left === rect.left && was.top === rect.top) continue;
                const place = { title: element.querySelector('.window-name')?.textContent, left: rect.left,
                                top: rect.top, frame, first: !was };
                places.push(place);
                last.set(element, place);
            }
            requestAnimationFrame(look);
        };
        requestAnimationFrame(look);
    });
}
async function windowsOpenInPlace(game) {
    const opened = [await game.opened(startTitle, { from: 0, seconds: 60 })];
    await game.start();
    opened.push(game.main);
    for (const title of ['MKT', 'Cool', 'О игре']) {
        await openers[title](game);
        opened.push(await game.opened(title));
        await framed(game.page, title);
        await game.key('Escape');
        await game.closed(title);
    }
    // Once more, as it was closed: placed from its first frame again.
    await openers.MKT(game);
    opened.push(await game.opened('MKT'));
    await framed(game.page, 'MKT');
    const places = await game.page.evaluate(() => globalThis.tarnivelPlaces);
    const rows = [];
    for (const shown of opened) {
        const [x, y] = shown.entry.text.split('|').find((field) => field.startsWith('frame=')).slice(6).split(',').map(Number);
        const at = places.filter((place) => place.title === shown.title);
        const openings = at.filter((place) => place.first);
        const opening = openings[rows.filter((row) => row.title === shown.title).length];
        check(opening, `${shown.title} never seen on the page`);
        // Its places until it opens again.
        const after = at.slice(at.indexOf(opening) + 1);
        const next = after.findIndex((place) => place.first);
        const moves = next < 0 ? after : after.slice(0, next);
        check(!moves.length, `${shown.title} showed at ${opening.left},${opening.top} and moved to ` +
              moves.map((place) => `${place.left},${place.top} in frame ${place.frame - opening.frame}`).join(', '));
        check(Math.abs(opening.left - x) <= 0.5 && Math.abs(opening.top - y) <= 0.5,
              `${shown.title} showed at ${opening.left},${opening.top}, its frame is at ${x},${y}`);
        rows.push({ title: shown.title, at: `${opening.left},${opening.top}` });
    }
    return { windows: rows };
}

// A tap is a click, by touch input: the browser's own touch pointers (every pointer the page
// saw pressed is counted by its type), not a mouse. The name box is the start window's one
// control and keeps the game's focus, so the keyboard is taken out of the game first, by a tap
// on the page's bar, as a player hides a phone's keyboard. A tap in the name box then gives the
// keyboard back to the element Qt takes keys through, a text field (where a phone raises its
// keyboard), and what is typed goes into the name, wherever the tap put the cursor in the text
// the box opens with. A tap on o.k. starts the game with that name; taps on the main window's
// button and in the dialog it opens press them.
async function watchPointers(page) {
    await page.evaluateOnNewDocument(() => {
        const pressed = globalThis.tarnivelPointers = {};
        addEventListener('pointerdown', (event) => {
            pressed[event.pointerType] = (pressed[event.pointerType] ?? 0) + 1;
        }, { capture: true });
        // The element that has the keyboard, inside shadow trees too.
        globalThis.tarnivelKeysAt = () => {
            let element = document.activeElement;
            while (element?.shadowRoot?.activeElement) element = element.shadowRoot.activeElement;
            if (element && 'data-qinputcontext' in element) return 'game';
            return element ? `${element.localName}${element.id ? '#' + element.id : ''}` : 'none';
        };
    });
}
async function tapsAreClicks(game) {
    const keysAt = (wanted) => until(game.page, `the keyboard ${wanted === 'game' ? 'in' : 'out of'} the game`,
        (wanted) => (globalThis.tarnivelKeysAt() === 'game') === (wanted === 'game'), wanted, 5);
    const start = await game.opened(startTitle, { from: 0, seconds: 60 });
    await game.focus(startTitle, 'Name', { from: 0 });
    await keysAt('game');
    const bar = await game.page.$eval('#about span[lang="en"]', (element) => {
        const rect = element.getBoundingClientRect();
        return { x: Math.round(rect.x + rect.width / 2), y: Math.round(rect.y + rect.height / 2) };
    });
    note(`tap the page's bar at ${bar.x},${bar.y}`);
    await game.page.touchscreen.tap(bar.x, bar.y);
    await keysAt('page');
    const away = await game.page.evaluate(() => globalThis.tarnivelKeysAt());
    await game.tap(start, 'Name');
    await keysAt('game');
    await game.type(playerName);
    await game.tap(start, 'o.k.');
    game.main = await game.opened(mainTitle);
    const first = await game.day();
    const opening = 'Name...';
    const at = first.name.indexOf(playerName);
    check(at >= 0 && first.name.slice(0, at) + first.name.slice(at + playerName.length) === opening,
          `typed "${playerName}" after a tap in a name box that said "${opening}"; the game has "${first.name}"`);
    await game.tap(game.main, 'Работа');
    const work = await game.opened('Work');
    await game.tap(work, 'Киллер');
    await game.closed('Work');
    const pointers = await game.page.evaluate(() => globalThis.tarnivelPointers);
    check(Object.keys(pointers).join() === 'touch' && pointers.touch === 5,
          `the page saw these pointers pressed: ${JSON.stringify(pointers)}, not 5 touches`);
    const touchPoints = await game.page.evaluate(() => navigator.maxTouchPoints);
    return { name: first.name, cursorAt: at, keysAfterTheBar: away, pointers, touchPoints };
}

const cases = [
    { name: 'whole-game', play: wholeGame },
    { name: 'death-in-dialog', play: (game) => deathInside(game, { dialog: 'Cool' }) },
    { name: 'death-over-lottery-box',
      play: (game) => deathInside(game, { dialog: 'Лото', inner: (g, lotto) => lotteryBox(g, lotto) }) },
    { name: 'clock-in-every-window', play: clockInEveryWindow },
    { name: 'escape-closes', play: escapeCloses },
    { name: 'f1-opens-help', play: f1OpensHelp },
    { name: 'tab-order', play: tabOrder },
    { name: 'lottery-boxes', play: lotteryBoxes },
    { name: 'keys-after-a-box', play: keysAfterABox },
    { name: 'keys-after-the-death-box-by-escape', play: (game) => keysAfterTheDeathBox(game, 'Escape') },
    { name: 'keys-after-the-death-box-by-click', play: (game) => keysAfterTheDeathBox(game, 'click') },
    { name: 'maximise-boxes', play: maximiseBoxes },
    { name: 'caption-stays-on-the-page', play: captionStaysOnPage },
    { name: 'windows-open-in-place', before: watchPlaces, play: windowsOpenInPlace },
    ...ratios.map((ratio) => ({
        name: `sharp-at-ratio-${ratio}`,
        ...(ratio === 1 ? {} : { skipIn: { webkit: 'classic WebDriver cannot set the device pixel ratio (the page has the screen\'s, 1)' } }),
        before: async (page) => {
            await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: ratio });
            await holdDrawing(page);
        },
        play: (game) => sharpAtRatio(game, ratio) })),
    // Emulated touch: Chromium is told by its DevTools protocol that it has a touch screen, and
    // puppeteer's taps are touch events there; over WebDriver BiDi (Firefox) they are a touch
    // pointer's actions, which need nothing set first.
    { name: 'taps-are-clicks',
      skipIn: { webkit: 'WebKitWebDriver 2.50 takes a touch pointer\'s actions but the page gets them as a mouse\'s (pointerType "mouse")' },
      before: async (page) => {
          if (browserName === 'chromium') await page.setViewport({ width: 1024, height: 768, hasTouch: true });
          await watchPointers(page);
      },
      play: tapsAreClicks },
    { name: 'links-open-beside-the-game', play: linksOpenBeside },
    { name: 'f2-to-the-links-and-back', play: keysToTheLinks },
    { name: 'loading-says-how-much', before: (page) => watchLoading(page, browserName), play: loadingSaysHowMuch },
    // Each page loads one module and its script, the one for how the browser can wait: this
    // run's, and with JSPI taken away the other, whose start is not waited for (a run with
    // JSPI may have no other module staged).
    ...[{ name: 'loads-one-module', jspi: hasJspi },
        ...(hasJspi ? [{ name: 'loads-one-module-without-jspi', jspi: false }] : [])].map((entry) => ({
        name: entry.name,
        before: (page, record) => watchRequests(page, record, entry.jspi === hasJspi),
        play: (game) => loadsOneModule(game, entry.jspi) })),
    // A browser without WebAssembly: the page says so in its line and starts nothing.
    { name: 'no-webassembly-says-so-in-one-line',
      before: (page) => page.evaluateOnNewDocument(() => { delete window.WebAssembly; }),
      play: async (game) => {
          const said = await game.record.find(/^tarnivel: /, 0, 20);
          check(/WebAssembly/.test(said.text), `the page said: ${said.text}`);
          const started = await game.page.evaluate(() => typeof window.tarnivelInstance);
          check(started === 'undefined', `the program started all the same (${started})`);
          const bar = await barWhole(game.page, 'the no-WebAssembly line');
          // A failure's text comes from the browser, as long as it likes.
          await game.page.evaluate(() => say('Игра прервалась. The game stopped: ' +
              'RuntimeError: '.padEnd(400, 'a long message from the browser ')));
          const failure = await barWhole(game.page, 'a long failure line');
          return { said: said.text, bar, failure };
      } },
];

// The game's files the page asks for, each as a "request|FILE" line of RECORD. AS_RUN: the page
// has JSPI as the run has it, or (false) JSPI is taken away on top of the run's own.
async function watchRequests(page, record, asRun) {
    if (!asRun) {
        await page.evaluateOnNewDocument(() => {
            delete WebAssembly.Suspending;
            delete WebAssembly.promising;
        });
    }
    page.on('request', (request) => {
        const file = new URL(request.url()).pathname.split('/').pop();
        if (/^screen_play.*\.(js|wasm)$/.test(file)) record.add(`request|${file}`);
    });
}
async function loadsOneModule(game, jspi) {
    const stem = jspi ? 'screen_play' : 'screen_play-asyncify';
    const wanted = [`${stem}.js`, `${stem}.wasm`];
    if (jspi === hasJspi) await game.opened(startTitle, { from: 0, seconds: 90 });
    else for (const file of wanted) await game.line(new RegExp(`^request\\|${escapeRegExp(file)}$`), { from: 0 });
    const asked = game.record.lines.filter((entry) => entry.text.startsWith('request|')).map((entry) => entry.text.slice(8));
    check(JSON.stringify([...asked].sort()) === JSON.stringify(wanted.sort()),
          `asked for ${asked.join(', ') || 'nothing'}, not ${wanted.join(' and ')}`);
    return { asked };
}

// What the page says of itself after a failure, or that it does not answer: its main thread
// busy, the program's included.
async function pageState(page) {
    const asked = page.evaluate(() => JSON.stringify({
        readyState: document.readyState,
        state: document.getElementById('state')?.textContent ?? null,
        program: typeof window.tarnivelInstance,
        windows: document.getElementById('screen')?.shadowRoot?.querySelectorAll('.qt-window').length ?? null,
    }));
    const deadline = new Promise((resolve) => setTimeout(() => resolve('no answer within 5 s'), 5000));
    return Promise.race([asked, deadline]).catch((error) => `not asked: ${error.message}`);
}

// Firefox's WebDriver BiDi reports a rejected promise as a page error even where the page's
// handler has taken it (preventDefault on its unhandledrejection event), as the page takes the
// program's end waiting by asyncify: emscripten rejects a promise of its own with the program's
// ExitStatus, an object, which Firefox reports as "uncaught exception: Object". (Chromium
// reports no taken rejection.) So each rejection the page took is said on its console, and as
// many page errors in Firefox's words for an object are those, not errors.
async function sayTakenRejections(page) {
    await page.evaluateOnNewDocument(() => {
        addEventListener('unhandledrejection', (event) => setTimeout(() => {
            if (!event.defaultPrevented) return;
            const reason = event.reason;
            console.log(`rejection-taken|${reason instanceof Error ? 'error' : typeof reason}|${reason?.name}`);
        }));
    });
}
// The page errors of a case, less those that were rejections the page took.
async function pageErrorsOf(page, record, errors) {
    if (browserName !== 'firefox') return errors;
    // The page's timers due by now have run and what they said has come: it comes before this
    // answer, over the one connection.
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve)));
    let taken = record.lines.filter((entry) => /^rejection-taken\|object\|ExitStatus$/.test(entry.text)).length;
    return errors.filter((error) => !(error === 'uncaught exception: Object' && taken-- > 0));
}

const results = { browser: browserName, jspi: hasJspi, url, cases: [], skipped: [], failures: [] };
let session;
const runStarted = Date.now();
try {
    session = await launchBrowser(browserName, 'play', path.join(outDir, `${stem}-browser.log`));
    results.version = await session.browser.version();
    note(`browser ${results.version}`);
    for (const entry of cases) {
        if (only.length && !only.includes(entry.name)) continue;
        const skip = entry.skipIn?.[browserName];
        if (skip) {
            results.skipped.push({ name: entry.name, reason: skip });
            note(`skip ${entry.name} in ${browserName}: ${skip}`);
            continue;
        }
        const started = Date.now();
        const outcome = { name: entry.name, passed: false };
        const page = await session.browser.newPage();
        const record = new Lines();
        try {
            await page.setViewport({ width: 1024, height: 768 });
            if (withoutJspi) {
                await page.evaluateOnNewDocument(() => {
                    delete WebAssembly.Suspending;
                    delete WebAssembly.promising;
                });
            }
            page.on('console', (message) => {
                for (const text of message.text().split('\n')) {
                    record.add(text);
                    note(`${entry.name}| ${text}`);
                }
            });
            const pageErrors = [];
            page.on('pageerror', (error) => {
                record.add(`pageerror|${error.message}`);
                note(`${entry.name}| page error: ${error.message}`);
                pageErrors.push(error.message);
            });
            if (browserName === 'firefox') await sayTakenRejections(page);
            note(`case ${entry.name}`);
            if (entry.before) await entry.before(page, record);
            await page.goto(url);
            const game = new Game(page, record);
            outcome.details = await entry.play(game);
            const errors = await pageErrorsOf(page, record, pageErrors);
            outcome.pageError = errors[0];
            check(!errors.length, `page error: ${errors.join(' / ')}`);
            outcome.passed = true;
        } catch (error) {
            outcome.failure = String(error.message ?? error);
            outcome.page = await pageState(page);
            note(`${entry.name}| the page: ${outcome.page}`);
            results.failures.push(`${entry.name}: ${outcome.failure}`);
            note(`FAILED ${entry.name}: ${outcome.failure}`);
            try { await page.screenshot({ path: path.join(outDir, `${stem}-${entry.name}-failed.png`) }); } catch {}
        } finally {
            outcome.seconds = Number(((Date.now() - started) / 1000).toFixed(2));
            outcome.lines = record.lines.length;
            results.cases.push(outcome);
            note(`${outcome.passed ? 'ok  ' : 'FAIL'} ${entry.name} (${outcome.seconds} s)`);
            await page.close().catch(() => {});
        }
    }
    if (!results.cases.length && !results.skipped.length) results.failures.push(`no case named ${only.join(', ')}`);
} catch (error) {
    results.failures.push(String(error.message ?? error));
    note(`FAILED: ${error.message ?? error}`);
} finally {
    if (session) await session.close().catch(() => {});
    results.seconds = Number(((Date.now() - runStarted) / 1000).toFixed(2));
    fs.writeFileSync(path.join(outDir, `${stem}.json`), JSON.stringify(results, null, 2));
    await note.end();
}
process.exit(results.failures.length ? 1 : 0);
