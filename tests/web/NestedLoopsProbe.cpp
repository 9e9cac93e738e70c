// A probe of nested modal loops in a browser: windows opened one over another, each waiting in
// a loop of its own while a 16 ms clock ticks, and boxes the clock opens from inside its tick.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The levels, as the game nests them: the start window's loop runs from main(); over it the
// main window (with the clock), over that a dialog, over that a message box; the clock opens a
// box of its own inside whichever level is on top, and a second one over the first, as the
// game's death boxes stack. Every step can be taken by a click on the window's button, or, with
// "auto" on the command line (or in the page's query), by a timer, so the probe runs by itself;
// "deep N" with it stacks N clock boxes, one over another, before they all close again.
//
// What the driver reads is written to standard output, which the page's console receives, one
// "probe:" line an event:
//   probe: started auto A screen X Y W H dpr R  Qt's screen, in its own pixels
//   probe: shown NAME depth D ticks N window X Y W H    a window is up, and where
//   probe: button NAME TEXT X Y                  the centre of one of its buttons, on the screen
//   probe: tick N depth D                        every 30th tick, with the loops running
//   probe: returned NAME depth D ticks N         a loop has returned to its caller
//   probe: done ticks N                          main() is about to return
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

bool automatic = false;
int loopDepth = 0;        // loops running now, main()'s first included
long ticks = 0;       // the clock's ticks so far
long boxAtTick = -1;  // the tick at which the clock opens its next box, or none
int clockBoxes = 0;   // the clock's boxes opened so far

void say(const char* format, auto... values) {
    std::printf(format, values...);
    std::printf("\n");
    std::fflush(stdout);
}

QLabel* tickLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName("ticks");
    label->setMinimumWidth(200);
    return label;
}

// Every label that shows the clock, in every open level.
std::vector<QPointer<QLabel>> clockLabels;

// A window is up: its place, and the centre of each of its buttons, in the screen's pixels
// as Qt's screen counts them, for the driver's clicks.
void reportShown(const char* name, QWidget* window) {
    const QRect frame = window->frameGeometry();
    say("probe: shown %s depth %d ticks %ld window %d %d %d %d", name, loopDepth, ticks, frame.x(),
        frame.y(), frame.width(), frame.height());
    for (const QPushButton* button : window->findChildren<QPushButton*>()) {
        const QPoint centre = button->mapToGlobal(button->rect().center());
        say("probe: button %s %s %d %d", name, qPrintable(button->text().remove('&')),
            centre.x(), centre.y());
    }
}

// A window's own loop, as the game's windows run theirs: shown modal, waiting in a QEventLoop
// until its button or the clock asks it to close. A close asked while a loop above it runs is
// seen only once that loop has returned.
class Level : public QWidget {
public:
    Level(const char* name, const char* buttonText, Qt::WindowModality modality)
        : name_(name), modality_(modality) {
        setWindowTitle(name);
        // The wasm platform opens every other top-level window full screen (its ShowIsFullScreen
        // hint); a dialog's frame and size are kept, as on the desktop.
        setWindowFlag(Qt::Dialog);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QString::fromLatin1(name), this));
        auto* ticksShown = tickLabel(this);
        clockLabels.push_back(ticksShown);
        layout->addWidget(ticksShown);
        button_ = new QPushButton(QString::fromLatin1(buttonText), this);
        button_->setObjectName("next");
        layout->addWidget(button_);
        closeButton_ = new QPushButton(QStringLiteral("Close"), this);
        closeButton_->setObjectName("close");
        layout->addWidget(closeButton_);
        connect(closeButton_, &QPushButton::clicked, this, [this] { requestClose(); });
    }

    QPushButton* button() const { return button_; }
    QPushButton* closeButton() const { return closeButton_; }

    void requestClose() {
        closeRequested_ = true;
        if (loop_) loop_->quit();
    }

    void run(QPoint where) {
        setWindowModality(modality_);
        move(where);
        show();
        activateWindow();
        ++loopDepth;
        // Once the window is laid out and placed on the page, where the driver can see it.
        QTimer::singleShot(300, this, [this] { reportShown(name_, this); });
        QEventLoop loop;
        if (!closeRequested_) {
            loop_ = &loop;
            loop.exec();
            loop_ = nullptr;
        }
        --loopDepth;
        hide();
        say("probe: returned %s depth %d ticks %ld", name_, loopDepth, ticks);
        closeRequested_ = false;
    }

private:
    const char* name_;
    Qt::WindowModality modality_;
    QPushButton* button_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QEventLoop* loop_ = nullptr;
    bool closeRequested_ = false;
};

// A message box as the game opens one: exec(), application modal, plain text.
void openBox(const char* name, const QString& text) {
    QMessageBox box;
    box.setWindowTitle(QString::fromLatin1(name));
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    QPointer<QLabel> shown = tickLabel(&box);
    clockLabels.push_back(shown);
    box.layout()->addWidget(shown);
    // Shown, a box the clock opens over another box is stacked beneath it on the wasm
    // platform, out of the player's reach: it is raised once its loop runs.
    QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
    });
    QTimer::singleShot(300, &box, [&box, name] {
        reportShown(name, &box);
    });
    ++loopDepth;
    box.exec();
    --loopDepth;
    say("probe: returned %s depth %d ticks %ld", name, loopDepth, ticks);
}

// The game's clock: a 16 ms timer whose handler may open a box and wait in it. Qt does not
// deliver a timer's event again while its handler runs, so a relay at the next depth carries
// the ticks for as long as the handler's loops run, and it may open a box too.
class Clock {
public:
    explicit Clock(std::function<void()> onTick) : onTick_(std::move(onTick)) {}

    void start() { relay(0)->start(); }
    void stop() {
        for (auto& timer : relays_) timer->stop();
    }

private:
    QTimer* relay(std::size_t level) {
        while (relays_.size() <= level) {
            auto timer = std::make_unique<QTimer>();
            timer->setTimerType(Qt::PreciseTimer);
            timer->setInterval(16);
            const std::size_t at = relays_.size();
            QObject::connect(timer.get(), &QTimer::timeout, [this, at] { deliver(at); });
            relays_.push_back(std::move(timer));
        }
        return relays_[level].get();
    }

    void deliver(std::size_t level) {
        relay(level + 1)->start();
        onTick_();
        relays_[level + 1]->stop();
    }

    std::function<void()> onTick_;
    std::vector<std::unique_ptr<QTimer>> relays_;
};

int deepest = 0;   // with "deep N": the clock's boxes stacked N deep

std::function<void()> afterClockBoxes;   // with "deep N": what follows once all have closed

// Closes the box on top, if the clock opened it.
void closeTopClockBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box && box->windowTitle().startsWith(QStringLiteral("clock box"))) {
        box->button(QMessageBox::Ok)->click();
    }
}

void tick() {
    ++ticks;
    if (ticks % 30 == 0) say("probe: tick %ld depth %d", ticks, loopDepth);
    const QString shown = QStringLiteral("ticks: %1").arg(ticks);
    for (const auto& label : clockLabels) {
        if (label) label->setText(shown);
    }
    if (boxAtTick >= 0 && ticks >= boxAtTick) {
        boxAtTick = -1;
        ++clockBoxes;
        const QByteArray name = QByteArray("clock box ") + QByteArray::number(clockBoxes);
        // With "deep N", each clock box asks for the next over it until N are open, as a
        // player who walks away gets one death box a day; then the innermost closes, and
        // each beneath it in turn.
        if (deepest > 0) {
            if (clockBoxes < deepest) {
                boxAtTick = ticks + 2;
            } else {
                say("probe: deepest %d depth %d", clockBoxes, loopDepth + 1);
                QTimer::singleShot(200, closeTopClockBox);
            }
        } else if (automatic) {
            // In auto mode the first clock box asks for a second one over it; each closes
            // itself a while later.
            if (clockBoxes == 1) boxAtTick = ticks + 60;
            QTimer::singleShot(clockBoxes == 1 ? 2000 : 800, [] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    box->button(QMessageBox::Ok)->click();
                }
            });
        }
        const int opened = clockBoxes;
        openBox(name.constData(), QStringLiteral("Opened by the clock at tick %1").arg(ticks));
        if (deepest > 0) {
            // Each returned box closes the next beneath it; the first, the level beneath.
            if (opened > 1) {
                QTimer::singleShot(20, closeTopClockBox);
            } else if (afterClockBoxes) {
                QTimer::singleShot(20, afterClockBoxes);
            }
        }
    }
}

// In auto mode each level takes its next step by itself after a while.
void later(int ms, std::function<void()> step) {
    if (automatic) QTimer::singleShot(ms, std::move(step));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "auto") == 0) automatic = true;
        if (qstrcmp(argv[i], "deep") == 0 && i + 1 < argc) deepest = std::atoi(argv[++i]);
    }
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    say("probe: started auto %d screen %d %d %d %d dpr %g", automatic ? 1 : 0, screen.x(),
        screen.y(), screen.width(), screen.height(),
        QGuiApplication::primaryScreen()->devicePixelRatio());

    Level start("start", "Open main", Qt::NonModal);
    Level mainWindow("main", "Open dialog", Qt::ApplicationModal);
    Level dialog("dialog", "Open box", Qt::ApplicationModal);
    Clock clock(tick);

    QObject::connect(start.button(), &QPushButton::clicked, [&] {
        clock.start();
        later(1500, [&] { mainWindow.button()->click(); });
        mainWindow.run(QPoint(60, 120));
        clock.stop();
        later(300, [&] { start.requestClose(); });
    });
    QObject::connect(mainWindow.button(), &QPushButton::clicked, [&] {
        later(1500, [&] { dialog.button()->click(); });
        dialog.run(QPoint(120, 260));
        later(300, [&] { mainWindow.requestClose(); });
    });
    QObject::connect(dialog.button(), &QPushButton::clicked, [&] {
        // The box's button arms the clock: the clock's box opens over this one.
        QTimer::singleShot(0, [] {
            if (automatic || deepest > 0) boxAtTick = ticks + 90;
        });
        // The deferred close: asked of the dialog while boxes are open over it, it is done
        // only once they have returned.
        const auto closeDialogAndBox = [&] {
            dialog.requestClose();
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->button(QMessageBox::Ok)->click();
            }
        };
        if (deepest > 0) {
            afterClockBoxes = closeDialogAndBox;
        } else {
            later(5000, closeDialogAndBox);
        }
        openBox("box", QStringLiteral("A box over the dialog"));
    });
    // Without auto, the clock's box comes from a click on the dialog, before the box over it
    // is opened: it opens a second later, over that box.
    auto* arm = new QPushButton(QStringLiteral("Arm clock box"), &dialog);
    arm->setObjectName("arm");
    dialog.layout()->addWidget(arm);
    QObject::connect(arm, &QPushButton::clicked, [] {
        boxAtTick = ticks + 60;
        say("probe: armed at %ld for %ld", ticks, boxAtTick);
    });

    later(1500, [&] { start.button()->click(); });
    start.run(QPoint(20, 20));
    say("probe: done ticks %ld clock boxes %d", ticks, clockBoxes);
    return 0;
}
