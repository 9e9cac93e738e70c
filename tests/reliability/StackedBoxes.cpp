// How many death boxes, each open inside the loop of the one before, the program survives.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The program as it ships (runProgram, on the real clock) with a player who starts, has no
// strength left and walks away. Each game day is fast-forwarded, so a new box opens every few
// ticks instead of every 999; what each box costs the stack and the heap is the same either way.
//
//   stacked_boxes [--boxes N] [--require M]
//
// Opens N boxes (until the stack gives out, when N is 0) and prints a line per hundred boxes.
// With --require, it then reckons from the stack room left whether M boxes would fit, and exits
// with status 0 when they would and new threads still get the usual stack.
#include "HeapInUse.h"

#include "game/Clock.h"
#include "game/GameState.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Timer.h"
#include "windows/Program.h"
#include "windows/Tarnivel1.h"
#include "windows/Unit2.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using tarnivel::Form1;
using tarnivel::Form2;
using tarnivel::gameState;
using tarnivel::toolkit::MessageBox;

long boxesWanted = 0, boxesRequired = 0;
std::uintptr_t stackTop = 0;          // where main() found the stack
std::uintptr_t stackAtFirstBox = 0;
std::size_t heapAtFirstBox = 0;
int deepest = 0;

// The frame itself, not a local: the sanitizer may keep locals on a stack of its own.
[[gnu::noinline]] std::uintptr_t stackHere() {
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

// How far down the main thread's stack may grow: the limit, or the next mapping below it less
// the kernel's guard gap, whichever comes first.
std::uintptr_t stackFloor() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    std::uintptr_t below = 0, stackStart = 0;
    while (std::getline(maps, line)) {
        std::uintptr_t start = 0, end = 0;
        if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR, &start, &end) != 2) continue;
        if (line.find("[stack]") != std::string::npos) {
            stackStart = start;
            break;
        }
        below = end;
    }
    constexpr std::uintptr_t guardGap = 256 * 4096;
    rlimit limit{};
    getrlimit(RLIMIT_STACK, &limit);
    std::uintptr_t floor = stackStart ? below + guardGap : 0;
    if (limit.rlim_cur != RLIM_INFINITY && stackTop > limit.rlim_cur) {
        floor = std::max<std::uintptr_t>(floor, stackTop - limit.rlim_cur);
    }
    return floor;
}

void report(int boxes) {
    const std::uintptr_t used = stackTop - stackHere();
    const double perBox = boxes > 1 ? double(stackAtFirstBox - stackHere()) / (boxes - 1) : 0.0;
    const double heapPerBox = boxes > 1 ? (double(tarnivel::reliability::heapInUse()) - double(heapAtFirstBox)) / (boxes - 1) : 0.0;
    std::printf("boxes %d  stack %.1f MiB  per box %.0f bytes of stack, %.0f of heap\n", boxes,
                used / 1048576.0, perBox, heapPerBox);
    std::fflush(stdout);
}

// The default stack of new threads, which the program keeps at the usual size.
std::size_t threadStackSize() {
    pthread_attr_t threads;
    std::size_t size = 0;
    if (pthread_getattr_default_np(&threads) == 0) {
        pthread_attr_getstacksize(&threads, &size);
        pthread_attr_destroy(&threads);
    }
    return size;
}

void finish(int boxes) {
    if (boxes % 100 != 0) report(boxes);
    const double perBox = double(stackAtFirstBox - stackHere()) / (boxes - 1);
    const std::uintptr_t room = stackHere() - stackFloor();
    const long more = static_cast<long>(double(room) / perBox);
    std::printf("stack room left %.1f MiB: about %ld boxes in all would fit\n", room / 1048576.0, boxes + more);
    if (boxesRequired > 0) {
        std::printf("%s %ld boxes, %.1f hours at %d ms a tick\n",
                    boxes + more >= boxesRequired ? "survives" : "does NOT survive", boxesRequired,
                    boxesRequired * 999.0 * tarnivel::toolkit::Timer::grantedPeriodMs / 3.6e6,
                    tarnivel::toolkit::Timer::grantedPeriodMs);
    }
    const std::size_t threads = threadStackSize();
    std::printf("new threads get %.1f MiB of stack\n", threads / 1048576.0);
    std::fflush(stdout);
    const bool fits = boxesRequired == 0 || boxes + more >= boxesRequired;
    // Dismissing thousands of boxes one by one would only measure the way back.
    std::_Exit(fits && threads <= (std::size_t{8} << 20) ? 0 : 1);
}

// Runs every few milliseconds at whatever depth the boxes have reached; it opens no loop itself.
void walkAway() {
    if (!Form2 || !Form2->isOpen()) return;
    gameState.power = std::min(gameState.power, 0);   // strength ran out
    const int boxes = MessageBox::openCount();
    if (boxes > deepest) {
        deepest = boxes;
        if (boxes == 1) {
            stackAtFirstBox = stackHere();
            heapAtFirstBox = tarnivel::reliability::heapInUse();
        }
        if (boxes % 100 == 0) report(boxes);
        if (boxesWanted > 0 && boxes >= boxesWanted) finish(boxes);
    }
    // The rest of the game day passes at once; the death check comes at the bar's position 1.
    if (gameState.dayBar > 2 && gameState.dayBar < tarnivel::paydayPosition - 1) {
        gameState.dayBar = tarnivel::paydayPosition - 1;
    }
}

QtMessageHandler standardHandler = nullptr;

// The offscreen platform warns at every box it cannot hint; thousands of boxes, nothing to see.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QStringLiteral("This plugin does not support"))) return;
    standardHandler(type, context, text);
}

// Presses o.k. with the mouse, a press and a release, as the player does: input the program
// sees as such, so the windows it makes after the start window's first frame are there for it.
void pressOk() {
    QWidget* ok = Form1->SpeedButton1;
    const QPointF centre = QRectF(ok->rect()).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent press(type, centre, ok->mapToGlobal(centre), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ok, &press);
    }
}

// Called by QApplication's constructor inside runProgram: presses o.k. once the start window's
// loop runs, then keeps the player away.
void startPlayer() {
    standardHandler = qInstallMessageHandler(quietHandler);
    QTimer::singleShot(0, pressOk);
    auto* away = new QTimer(QCoreApplication::instance());
    away->setTimerType(Qt::PreciseTimer);
    QObject::connect(away, &QTimer::timeout, walkAway);
    away->start(4);
}

#if !defined(__SANITIZE_ADDRESS__)   // the sanitizer reports an overflow itself
// When the stack gives out, says how far it got, from a stack of its own.
void overflowed(int) {
    char text[64];
    int length = 0;
    for (const char* c = "stack overflow at box "; *c; ++c) text[length++] = *c;
    char digits[12];
    int count = 0;
    for (int n = deepest; count == 0 || n > 0; n /= 10) digits[count++] = static_cast<char>('0' + n % 10);
    while (count > 0) text[length++] = digits[--count];
    text[length++] = '\n';
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, text, static_cast<std::size_t>(length));
    std::_Exit(2);
}

void catchOverflow() {
    static char ownStack[1 << 16];
    stack_t alternate{};
    alternate.ss_sp = ownStack;
    alternate.ss_size = sizeof ownStack;
    sigaltstack(&alternate, nullptr);
    struct sigaction action{};
    action.sa_handler = overflowed;
    action.sa_flags = SA_ONSTACK;
    sigaction(SIGSEGV, &action, nullptr);
}
#else
void catchOverflow() {}
#endif

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startPlayer)

int main(int argc, char** argv) {
    stackTop = stackHere();
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--boxes") == 0) boxesWanted = std::atol(argv[i + 1]);
        if (std::strcmp(argv[i], "--require") == 0) boxesRequired = std::atol(argv[i + 1]);
    }
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    catchOverflow();
    return tarnivel::runProgram(argc, argv);
}
