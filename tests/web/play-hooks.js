// The first script of screen_play's test page, for a driver that can neither hear the page's
// console nor run a script before the page's own (classic WebDriver, in WebKit); it does nothing
// unless the page's address asks.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// "keep-lines": what the page logs is kept in window.probeLines, with when, for the driver to
// read: warnings and errors marked "error: ", a failure nothing caught "pageerror: " (a rejection
// the page's own handler takes as the program's end, not). Each "before" parameter: a script run
// here, in its order, before the page's own scripts. The page is served on 127.0.0.1 to the
// tests alone; the players' page has no such script.
(() => {
    const query = new URLSearchParams(location.search);
    if (!query.has('keep-lines')) return;
    const lines = window.probeLines = [];
    const keep = (text) => lines.push({ text, at: Date.now() });
    for (const [kind, mark] of [['log', ''], ['info', ''], ['warn', 'error: '], ['error', 'error: ']]) {
        const write = console[kind].bind(console);
        console[kind] = (...parts) => { keep(mark + parts.join(' ')); write(...parts); };
    }
    addEventListener('error', (event) => keep('pageerror: ' + event.message));
    // Once every handler has had it: the page's own may take it (preventDefault).
    addEventListener('unhandledrejection', (event) => setTimeout(() => {
        if (!event.defaultPrevented) keep('pageerror: ' + event.reason);
    }));
    for (const script of query.getAll('before')) (0, eval)(script);
})();
