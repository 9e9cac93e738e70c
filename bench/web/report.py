#!/usr/bin/env python3
# The "Browser" section of docs/performance.md, written from the browser bench's results in
# place of the last one: the budgets met or missed, how each figure is measured, the others.
# Run by scripts/bench --web (scripts/lib/web-bench.sh): report.py RESULTS TARGET SITES
# QT_VERSION VERSIONS.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
import datetime, json, os, statistics, subprocess, sys

results, target, sites, qt_version, versions = sys.argv[1:6]
def load(name):
    with open(f"{results}/{name}.json") as f:
        return json.load(f)
frames = load("frames")
# The module for browsers without JSPI, where the bench built it.
frames_asyncify = load("frames-asyncify") if os.path.exists(f"{results}/frames-asyncify.json") else None
idles = {b: load(f"idle-{b}") for b in ("chromium", "firefox")}
paces = {b: load(f"pace-{b}") for b in ("chromium", "firefox")}
with open(f"{results}/parts.tsv") as f:
    parts = [line.rstrip("\n").split("\t") for line in f]

# What a static server sends for each file the page loaded: gzip -6 of it. FOLDER: where the
# sites of that run lie under the server's root.
def wire(site, run=frames, folder=""):
    files = []
    for url in run["loaded"][site]:
        if not url.startswith(f"/{folder}{site}/"): continue   # not from the server
        name = url.split("/")[-1] or "index.html"
        path = os.path.join(sites, folder, site, name)
        raw = os.path.getsize(path)
        gz = len(subprocess.run(["gzip", "-6", "-n", "-c", path], capture_output=True, check=True).stdout)
        files.append((name, raw, gz))
    return sorted(files)
game_files, bare_files = wire("game"), wire("bare")
game_gz, bare_gz = sum(f[2] for f in game_files), sum(f[2] for f in bare_files)

rounds = frames["rounds"]
def med(key, site, rounds=rounds):
    return statistics.median(r[site][key] for r in rounds)
def paired(key, rounds=rounds):
    return statistics.median(r["game"][key] / r["bare"][key] for r in rounds)
painted = paired("painted_ms")

rows = []
def row(figure, budget, measured, met):
    rows.append(f"| {figure} | {budget} | {measured} | {'met' if met else '**missed**'} |")
kib = lambda n: f"{n / 1024:.0f} KiB"
row("bytes over the wire, gzip -6 of each file the page loads", "≤ 1.5 × bare window",
    f"{game_gz / bare_gz:.2f} × ({kib(game_gz)} against {kib(bare_gz)})", game_gz <= 1.5 * bare_gz)
row("first painted frame of the start window, headless Chromium", "≤ 1.30 × bare window",
    f"{painted:.2f} × (medians {med('painted_ms', 'game'):.0f} ms and {med('painted_ms', 'bare'):.0f} ms, "
    f"{len(rounds)} paired rounds)", painted <= 1.30)
if frames_asyncify:
    a_game, a_bare = wire("game", frames_asyncify, "asyncify/"), wire("bare", frames_asyncify, "asyncify/")
    a_game_gz, a_bare_gz = sum(f[2] for f in a_game), sum(f[2] for f in a_bare)
    a_rounds = frames_asyncify["rounds"]
    a_painted = paired("painted_ms", a_rounds)
    row("without JSPI (asyncify): bytes over the wire, as above", "≤ 1.5 × bare window (asyncify)",
        f"{a_game_gz / a_bare_gz:.2f} × ({kib(a_game_gz)} against {kib(a_bare_gz)})", a_game_gz <= 1.5 * a_bare_gz)
    row("without JSPI (asyncify): first painted frame, as above", "≤ 1.30 × bare window (asyncify)",
        f"{a_painted:.2f} × (medians {med('painted_ms', 'game', a_rounds):.0f} ms and "
        f"{med('painted_ms', 'bare', a_rounds):.0f} ms, {len(a_rounds)} paired rounds)", a_painted <= 1.30)
period_per_second = 1000 / 16
# The untouched pages' CPU: the median of the paired rounds, each page's own.
def idle_median(browser, kind):
    return statistics.median(r[kind]["share_of_core"] for r in idles[browser]["rounds"])
pct = lambda share: f"{100 * share:.2f} %"
for browser, pace in paces.items():
    spans = {s["name"]: s for s in pace["spans"]}
    n, secs = len(idles[browser]["rounds"]), idles[browser]["span_seconds"]
    for name, label in (("start_window", "the start window"), ("main_window", "the main window")):
        cpu = idle_median(browser, name)
        row(f"CPU untouched, {label}, {browser} (all its processes)", "≤ 3 % of one core",
            f"{pct(cpu)}, settled, median of {n} paired rounds of {secs:.0f} s (nothing drawn "
            f"{pct(idle_median(browser, 'floor'))}, a bar moving alone {pct(idle_median(browser, 'bar'))}, "
            f"bare window {pct(idle_median(browser, 'bare'))})",
            cpu <= 0.03)
    for name, label in (("main_window", "in the main window"), ("mkt_dialog", "inside MKT"),
                        ("lottery_box", "inside the lottery's box")):
        s = spans[name]
        share = s["ticks_per_second"] / period_per_second
        row(f"ticks delivered {label}, {browser}", f"≥ 98 % of {period_per_second:.1f}/s",
            f"{100 * share:.2f} % ({s['ticks_per_second']:.2f}/s, {s['ticks']} ticks in {s['seconds']:.1f} s; "
            f"the timers woken {s.get('wakings_per_second', float('nan')):.1f} times a second)",
            share >= 0.98 and s["top_at_end"] == s["expected_top"])

others = []
for browser, pace in paces.items():
    spans = {s["name"]: s for s in pace["spans"]}
    h = spans["hidden_tab"]
    per = [p["ticks"] / p["seconds"] for p in h["series"] if p["seconds"] > 0]
    others.append(f"| ticks while the tab is hidden (document.visibilityState {h['visibility']}), {browser} | "
                  f"{h['ticks_per_second']:.2f}/s over {h['seconds']:.0f} s ({100 * h['ticks_per_second'] / period_per_second:.1f} %); "
                  f"{h['reports_while_hidden']} of the program's one-second reports arrived while hidden; "
                  f"between reports {min(per):.1f} to {max(per):.1f} ticks/s; "
                  f"shown again, {pace.get('after_hidden_ticks_per_second', float('nan')):.2f}/s |")
    others.append(f"| CPU while hidden, {browser} | {100 * h['cpu']['share_of_core']:.2f} % |")
    for name, label in (("mkt_dialog", "MKT open"), ("lottery_box", "the lottery's box open")):
        others.append(f"| CPU with {label}, {browser} | {100 * spans[name]['cpu']['share_of_core']:.2f} % |")
    for name, label in (("start_window", "the start window"), ("main_window", "the main window")):
        others.append(f"| CPU in {label} over the pace's span, {browser} | {pct(spans[name]['cpu']['share_of_core'])} "
                      f"over {spans[name]['seconds']:.0f} s |")
    untouched = idles[browser]["rounds"]
    for kind, label in (("floor", "the page that draws nothing"), ("bar", "the page whose bar moves alone"),
                        ("bare", "the bare window"), ("start_window", "the start window"),
                        ("main_window", "the main window")):
        each = " · ".join(pct(r[kind]["share_of_core"]) for r in untouched)
        others.append(f"| CPU untouched, {label}, {browser}, round by round | {each} |")
        if all("opening" in r[kind] for r in untouched):
            each = " · ".join(pct(r[kind]["opening"]["share_of_core"]) for r in untouched)
            others.append(f"| CPU in the opening span before it, {label}, {browser}, round by round | {each} |")
    for kind, label in (("floor", "the page that draws nothing"), ("bar", "the page whose bar moves alone"),
                        ("bare", "the bare window"), ("start_window", "the start window"),
                        ("main_window", "the main window")):
        # By kind of process, the medians of the rounds.
        kinds = sorted({k for r in untouched for k in r[kind]["by_process"]})
        split = {k: statistics.median(r[kind]["by_process"].get(k, 0) for r in untouched) for k in kinds}
        text = ", ".join(f"{k} {pct(v)}" for k, v in sorted(split.items(), key=lambda kv: -kv[1]) if v >= 0.0005)
        others.append(f"| CPU untouched by process, {label}, {browser} | {text} |")
others.append(f"| the Qt window's content handed to its canvas (first put) | medians "
              f"{med('put_ms', 'game'):.0f} ms and {med('put_ms', 'bare'):.0f} ms: {paired('put_ms'):.2f} × |")
others.append(f"| the main thread free again after that first put (a message posted there handled) | medians "
              f"{med('idle_ms', 'game'):.0f} ms and {med('idle_ms', 'bare'):.0f} ms: {paired('idle_ms'):.2f} × |")
others.append(f"| the next animation frame after that | medians {med('next_frame_ms', 'game'):.0f} ms and "
              f"{med('next_frame_ms', 'bare'):.0f} ms: {paired('next_frame_ms'):.2f} × |")
files = " · ".join(f"{n} {kib(r)} → {kib(g)}" for n, r, g in game_files)
others.append(f"| the game's files, raw → gzip -6 | {files} |")
files = " · ".join(f"{n} {kib(r)} → {kib(g)}" for n, r, g in bare_files)
others.append(f"| the bare window's files, raw → gzip -6 | {files} |")

now = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
busy_rows = "\n".join(f"| {name} | {wait} | {busy} % |" for name, wait, busy in parts)
section = f"""## Browser

Written by `scripts/bench --web` on {now}, on the machine above. Qt {qt_version} for WebAssembly,
static, built by `scripts/web` ({versions}); {frames['browser']} and
{paces['firefox']['browser']}, both headless, a 1024 × 768 window, the pages served from
127.0.0.1 by Python's `http.server`. The bare window is one Qt Widgets window with one label
(`bench/web/BareWindow.cpp`), with its own main, against the same Qt, linked with the game's
options (`-sJSPI`, its stack, memory that grows) and shown on the game's own page. The clock runs
at {16} ms, {period_per_second:.1f} ticks a second. How each wait for a quiet machine ended, and
how busy the machine's cores were while the part ran:

| part | wait for a quiet machine | cores busy while it ran |
|---|---|---|
{busy_rows}

| figure | budget | measured | |
|---|---|---|---|
""" + "\n".join(rows) + """

How each is measured (`bench/web/drive-bench.mjs` drives the browsers through puppeteer-core):

- Bytes: every file the page loaded (its requests as the browser finished them: the page,
  Qt's loader, the module's JavaScript and WebAssembly, the icon), each compressed by
  `gzip -6`, as a static server that compresses sends it; the sum for the game's page and for
  the bare window's.
- First painted frame: each page loaded in a fresh browser context (nothing cached, the module
  downloaded and compiled afresh), the game and the bare window by turns, the first of each
  pair changing from round to round after a warm-up pair; the median of the rounds' ratios. A
  script injected before the page's own (`evaluateOnNewDocument`) wraps the 2D canvas's
  `putImageData`, with which Qt's wasm platform hands a window's pixels to that window's own
  canvas, from inside an animation frame's callback. The first such call on a Qt window's canvas
  (class `qt-window-content`) that leaves the canvas's middle pixel opaque is the window's first
  content. It also resizes a hidden element, whose `ResizeObserver` the browser calls in that
  same frame after every animation-frame callback and the layout, right before the paint: that
  moment, since navigation start, is the first painted frame. Neither the paint timings
  (`first-contentful-paint` fires for the page's own line of text) nor the largest-contentful-paint
  entries (which leave canvases out) see a Qt window, and sampling the canvas every frame would
  cost the page the reads it measures.
- CPU: the user and system time of the browser and every process beneath it, from `/proc`, over
  the span, as a share of one core. Untouched: in each paired round, in one browser, a page that
  draws nothing (`bench/web/floor.html`, the browser's own floor), a page that only moves a bar
  on a canvas of the main window's size, a pixel every seven ticks from an animation frame, as
  Qt's platform puts the day bar's change (`bench/web/bar.html`, the floor of a window whose
  content moves), the bare window and the game
  (`web_pace_bench`), each loaded afresh in a tab of its own and left alone, the start window
  and then the main window (o.k. clicked, the clock running, the day bar moving); the order
  turns from round to round; the median of the rounds. Each page is measured over two spans of
  the same length, one after the other, from a second after the page showed it: the opening,
  while the browser compiles the module's busy functions once more, optimised, on threads of
  its own (which ends within some 20 s), and then the page settled, as a player leaves it, which
  is the figure the budget is for; the openings are under "Other figures". The pace's spans
  below measure the same over their own stretch.
- Ticks: `web_pace_bench` is the game's program (`bench/WebPaceBench.cpp`, linked as the game
  is) that counts the main window's day bar's moves, one a tick, and writes the count each
  second with the program's own clock on the console. Each span runs from one such line to the
  first after 60 s. MKT opens by a click on "МКТ", the lottery by a click on "Лотерея" and its
  box by a click on "Старт" in it, each at the place the program wrote; the bench keeps the
  player in cash, so that the lottery opens. Escape closes MKT.
- Hidden tab: after the box is closed, a second tab is brought to the front for 60 s; the
  ticks from the last report before to the first after it, by the program's clock.
""".replace("{16}", "16") + """
Other figures:

| figure | measured |
|---|---|
""" + "\n".join(others) + "\n"
try:
    with open(target) as f:
        text = f.read()
except FileNotFoundError:
    text = "# Performance\n"
head = text.partition("\n## Browser\n")[0].rstrip("\n")
# What the figures were found to mean, kept by hand beside the bench, after this run's figures.
with open(f"{os.path.dirname(os.path.abspath(__file__))}/Findings.md") as f:
    findings = "".join(line for line in f if not line.startswith("<!--")).strip("\n")
with open(target, "w") as f:
    f.write(head + "\n\n" + section + "\n" + findings + "\n")
print("\n".join(rows))
