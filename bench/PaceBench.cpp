// The game's real windows in-process, on the real clock: whether every tick arrives on time in
// play, inside the Work dialog and inside a message box, what the untouched game costs the
// machine, and what one click on "Подкл. клиента - 30$" costs as the log grows. JSON on stdout.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
//     pace_bench pace SECONDS     each of the three spans lasts SECONDS
//     pace_bench clicks COUNT     COUNT clicks at each log size
#include "FormLoop.h"
#include "PeakMemory.h"
#include "game/Equipment.h"
#include "platform/Display.h"
#include "toolkit/Timer.h"
#include "windows/Program.h"
#include "windows/Tarnivel1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace tarnivel;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Types a name, presses o.k. and runs inGame() inside the main window's loop; returns when
// the program has ended, which inGame() sees to.
void playGame(const std::function<void()>& inGame) {
    testing::inLoop(Form1, [] { Form1->run(); }, [&] {
        Form1->name->setText(QStringLiteral("Pace"));
        testing::inLoop(Form2, [] { Form1->SpeedButton1->click(); }, inGame);
    });
}

// ---- pace ----

// Every tick moves the day bar, so its changes are the ticks as the player sees them. The death
// tick shows the bar before its box opens and once more when the box is gone; the span of the
// box counts neither.
std::vector<Clock::time_point> ticks;

struct Span {
    const char* name;
    Clock::time_point from, to;
    double cpu = 0;
};

void printSpan(const Span& span, bool last) {
    const double seconds = std::chrono::duration<double>(span.to - span.from).count();
    const auto first = std::lower_bound(ticks.begin(), ticks.end(), span.from);
    const auto end = std::upper_bound(ticks.begin(), ticks.end(), span.to);
    // The gap that spans the opening counts too: the tick before the span is its start.
    const double longGapMs = 3.0 * toolkit::Timer::grantedPeriodMs;
    double worstGapMs = 0, worstGapAt = 0;   // where the worst gap ends, from the span's start
    int longGaps = 0;
    for (auto at = first == ticks.begin() ? first : first - 1; at != end && at + 1 != end; ++at) {
        const double gapMs = std::chrono::duration<double, std::milli>(at[1] - at[0]).count();
        longGaps += gapMs > longGapMs;
        if (gapMs <= worstGapMs) continue;
        worstGapMs = gapMs;
        worstGapAt = std::chrono::duration<double>(at[1] - span.from).count();
    }
    const auto count = static_cast<double>(end - first);
    const double granted = 1000.0 / toolkit::Timer::grantedPeriodMs;
    std::printf("    {\"name\": \"%s\", \"seconds\": %.3f, \"ticks\": %.0f, \"ticks_per_second\": %.3f, "
                "\"granted_per_second\": %.3f, \"share_of_granted\": %.4f, \"worst_gap_ms\": %.2f, "
                "\"worst_gap_at_s\": %.3f, \"gaps_over_3_periods\": %d, \"cpu_per_wall_second\": %.5f}%s\n",
                span.name, seconds, count, count / seconds, granted, count / seconds / granted,
                worstGapMs, worstGapAt, longGaps, span.cpu / seconds, last ? "" : ",");
}

int runPace(int seconds) {
    const int spanMs = seconds * 1000;
    std::vector<Span> spans;
    Clock::time_point started;
    double cpuAtStart = 0;
    auto begin = [&](const char* name) {
        spans.push_back({name, Clock::now(), {}, cpuSeconds()});
    };
    auto end = [&] {
        spans.back().to = Clock::now();
        spans.back().cpu = cpuSeconds() - spans.back().cpu;
    };

    QObject::connect(Form2->Bar1, &QProgressBar::valueChanged, [] { ticks.push_back(Clock::now()); });

    // The death box is the box to wait in: it opens inside a tick, where only the relay keeps
    // the clock going. Its span starts when it is shown and ends when its OK is pressed.
    struct BoxWatch : QObject {
        std::function<void()> shown;
        bool eventFilter(QObject* object, QEvent* event) override {
            if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(object) && shown) {
                auto once = std::move(shown);
                shown = nullptr;
                once();
            }
            return false;
        }
    } boxWatch;
    qApp->installEventFilter(&boxWatch);

    auto after = [](int ms, QObject* context, std::function<void()> then) {
        QTimer::singleShot(ms, Qt::PreciseTimer, context, std::move(then));
    };
    std::function<void()> inPlay, inWorkDialog, inMessageBox;
    inPlay = [&] {
        begin("play");
        after(spanMs, Form2, [&] {
            end();
            inWorkDialog();
        });
    };
    inWorkDialog = [&] {
        after(0, Form3, [&] {
            begin("work_dialog");
            after(spanMs, Form3, [&] {
                end();
                Form3->requestClose();
            });
        });
        Form2->Button1->click();   // returns when the dialog has closed
        inMessageBox();
    };
    inMessageBox = [&] {
        boxWatch.shown = [&] {
            begin("message_box");
            // Strength comes back at once, so that no second death box opens over this one
            // when it stays open a whole day.
            gameState.power = 50;
            after(spanMs, Form2, [&] {
                end();
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    box->button(QMessageBox::Ok)->click();
                }
            });
        };
        // The next tick finds the player exhausted at the check position.
        gameState.power = 0;
        gameState.dayBar = 1;
    };
    // The game window's first paint belongs to start-up, so play is timed from a second on.
    playGame([&] {
        after(1000, Form2, [&] {
            started = Clock::now();
            cpuAtStart = cpuSeconds();
            inPlay();
        });
    });
    const double wall = secondsSince(started);
    const double cpu = cpuSeconds() - cpuAtStart;

    std::printf("{\"mode\": \"pace\", \"granted_period_ms\": %d, \"game_days\": %.2f, "
                "\"cpu_per_wall_second\": %.5f, \"peak_kb\": %ld, \"spans\": [\n",
                toolkit::Timer::grantedPeriodMs, static_cast<double>(ticks.size()) / 999.0,
                cpu / wall, bench::peakResidentKb());
    for (std::size_t i = 0; i < spans.size(); ++i) printSpan(spans[i], i + 1 == spans.size());
    std::printf("]}\n");
    return spans.size() == 3 ? 0 : 1;
}

// ---- clicks ----

// One click on "Подкл. клиента - 30$": the handler, which appends to the log and shows it, and
// the box's paint that puts it on the screen. The log grows by clicks from empty to past the
// largest size, as in a long game, and every click is timed; before each, the loop runs and
// any paint it left pending is done, outside the clock.
struct Click {
    std::size_t logBytes;   // before the click
    double ms;
};

std::vector<Click> clickUntil(std::size_t bytes) {
    std::vector<Click> clicks;
    while (gameState.log.text().size() < bytes) {
        gameState.money = 1'000'000'000;   // the clicks never run out of cash or room
        gameState.switches = 1'000'000;
        gameState.capacity = 8'000'000;
        QApplication::processEvents();
        Form2->Memo1->repaint();
        const std::size_t before = gameState.log.text().size();
        const auto start = Clock::now();
        Form2->Button4->click();
        Form2->Memo1->repaint();
        clicks.push_back({before, std::chrono::duration<double, std::milli>(Clock::now() - start).count()});
    }
    return clicks;
}

void printClicks(const char* name, std::vector<Click>::const_iterator from,
                 std::vector<Click>::const_iterator to, bool last) {
    std::vector<double> ms;
    for (auto at = from; at != to; ++at) ms.push_back(at->ms);
    std::sort(ms.begin(), ms.end());
    const auto worst = std::max_element(from, to, [](const Click& a, const Click& b) { return a.ms < b.ms; });
    const auto over = std::count_if(ms.begin(), ms.end(), [](double t) { return t > 2.0; });
    std::printf("    {\"name\": \"%s\", \"clicks\": %zu, \"log_bytes_from\": %zu, \"log_bytes_to\": %zu, "
                "\"median_ms\": %.4f, \"p99_ms\": %.4f, \"max_ms\": %.4f, \"max_at_log_bytes\": %zu, "
                "\"over_2ms\": %td}%s\n",
                name, ms.size(), from->logBytes, (to - 1)->logBytes, ms[ms.size() / 2],
                ms[std::min(ms.size() - 1, ms.size() * 99 / 100)], ms.back(), worst->logBytes, over,
                last ? "" : ",");
}

int runClicks(int count) {
    const std::size_t sizes[] = {std::size_t{1} << 10, std::size_t{100} << 10, std::size_t{1} << 20};
    std::vector<Click> clicks;
    playGame([&] {
        for (const std::size_t bytes : sizes) {
            for (const Click& click : clickUntil(bytes)) clicks.push_back(click);
            const std::size_t reached = gameState.log.text().size();
            for (const Click& click : clickUntil(reached + 1 + static_cast<std::size_t>(count - 1) * clientMessage.size())) {
                clicks.push_back(click);
            }
        }
        Form2->N2->trigger();
    });
    std::printf("{\"mode\": \"clicks\", \"ranges\": [\n");
    for (const std::size_t bytes : sizes) {
        const auto from = std::find_if(clicks.cbegin(), clicks.cend(), [bytes](const Click& c) { return c.logBytes >= bytes; });
        const auto to = from + std::min<std::ptrdiff_t>(count, clicks.cend() - from);
        const std::string name = "at_" + std::to_string(bytes);
        printClicks(name.c_str(), from, to, false);
    }
    printClicks("all", clicks.cbegin(), clicks.cend(), true);
    std::printf("]}\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const int amount = argc > 2 ? std::atoi(argv[2]) : 0;
    if ((mode != "pace" && mode != "clicks") || amount <= 0) {
        std::fprintf(stderr, "usage: %s pace SECONDS | clicks COUNT\n", argv[0]);
        return 2;
    }
    const auto application = platform::openApplication(argc, argv);
    // As the program builds itself, the windows left to the benchmark to drive.
    setUpProgram();
    makeTheOtherWindows();
    const int result = mode == "pace" ? runPace(amount) : runClicks(amount);
    destroyForms();
    return result;
}
