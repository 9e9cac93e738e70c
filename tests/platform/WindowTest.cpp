// Hiding a window in step with the display, and leaving the program: under Wayland input that
// reaches a window while it waits to hide is dropped, the window is hidden whatever the loop it
// waits in does, and the program ends at once when it leaves.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/DisplayWait.h"
#include "platform/Display.h"
#include "platform/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

using tarnivel::platform::hideWindow;
using tarnivel::platform::isWayland;

// A window with one button, counting the presses of the button and the closes asked of it.
class Dialog : public QWidget {
public:
    Dialog() : QWidget(nullptr, Qt::Dialog), button(new QPushButton(QStringLiteral("OK"), this)) {
        resize(200, 100);
        button->setGeometry(50, 30, 100, 40);
        connect(button, &QPushButton::clicked, this, [this] { ++presses; });
    }
    void hideAsTheProgramDoes() {
        hideWindow(this, [this] {
            hide();
            destroy();
        });
    }
    QPushButton* button;
    int presses = 0;
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        QWidget::closeEvent(event);
    }
};

void postClick(QWidget* target) {
    const QPointF centre = QRectF(target->rect()).center();
    const QPointF global = target->mapToGlobal(centre);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QCoreApplication::postEvent(target, new QMouseEvent(type, centre, global, Qt::LeftButton,
                                                            type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                             : Qt::NoButton,
                                                            Qt::NoModifier));
    }
}

void postKey(QWidget* target, Qt::Key key) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QCoreApplication::postEvent(target, new QKeyEvent(type, key, Qt::NoModifier));
    }
}

// Under Wayland what the player does to a window that waits to hide, and a close asked of it, is
// dropped, as if the window were gone: a click, Space or Enter on its button, its close box. The
// events are posted before the hiding starts, so its wait is the first loop to deliver them: the
// update the wait waits for is posted behind them.
TEST(WindowTest, InputReachingAWindowThatWaitsToHideIsDropped) {
    if (!isWayland()) GTEST_SKIP() << "a window is hidden at once here: there is no wait to drop input in";
    const struct {
        const char* what;
        std::function<void(Dialog&)> post;
    } inputs[] = {
        {"a click on the button", [](Dialog& dialog) { postClick(dialog.button); }},
        {"Space on the button", [](Dialog& dialog) { postKey(dialog.button, Qt::Key_Space); }},
        {"Enter on the button", [](Dialog& dialog) { postKey(dialog.button, Qt::Key_Enter); }},
        {"the close box", [](Dialog& dialog) { QCoreApplication::postEvent(&dialog, new QCloseEvent); }},
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.what);
        Dialog dialog;
        dialog.button->setAutoDefault(true);
        dialog.show();
        ASSERT_TRUE(tarnivel::testing::waitForExposed(&dialog));
        // An update asked for as it was shown is delivered first, not inside the hiding.
        QCoreApplication::sendPostedEvents();
        input.post(dialog);
        dialog.hideAsTheProgramDoes();
        EXPECT_FALSE(dialog.isVisible());
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(dialog.presses, 0);
        EXPECT_EQ(dialog.closes, 0);
    }
}

// A loop started while the application's exit is pending returns at once; the window is hidden
// all the same, before the hiding returns.
TEST(WindowTest, AWindowIsHiddenThoughTheApplicationIsEnding) {
    Dialog dialog;
    dialog.show();
    ASSERT_TRUE(tarnivel::testing::waitForExposed(&dialog));
    bool hidden = false;
    QTimer::singleShot(0, &dialog, [&] {
        QCoreApplication::exit(0);
        dialog.hideAsTheProgramDoes();
        hidden = !dialog.isVisible();
    });
    // The exit pending is the application loop's, and ends with it.
    QCoreApplication::exec();
    EXPECT_TRUE(hidden);
}

// The program that LeavingUnderWaylandEndsTheProgramAtOnce starts: it makes the application, leaves it with
// status 5 and, were it to come back, would say so; its teardown says so too.
constexpr char leavingFlag[] = "--leave-with-5";

struct Teardown {
    ~Teardown() { std::fputs("teardown ran\n", stdout); }
};

int leaveWith5(int argc, char** argv) {
    static Teardown teardown;
    const auto application = tarnivel::platform::openApplication(argc, argv);
    std::fputs("left", stdout);
    const int status = tarnivel::platform::leaveApplication(5);
    std::fputs(" and came back", stdout);
    return status;
}

// Under Wayland the program ends at once as it leaves, with its status and with what it wrote
// out: neither the application's teardown nor the program's runs, since Qt's display teardown
// may wait for ever.
TEST(WindowTest, LeavingUnderWaylandEndsTheProgramAtOnce) {
    if (!isWayland()) GTEST_SKIP() << "the program ends at once only under Wayland";
    QProcess program;
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(leavingFlag)});
    ASSERT_TRUE(program.waitForFinished(30000)) << "waiting for the program to end; it wrote: "
                                                << program.readAllStandardOutput().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 5);
    EXPECT_EQ(program.readAllStandardOutput().toStdString(), "left");
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2 && std::strcmp(argv[1], leavingFlag) == 0) return leaveWith5(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const auto application = tarnivel::platform::openApplication(argc, argv);
    return tarnivel::platform::leaveApplication(RUN_ALL_TESTS());
}
