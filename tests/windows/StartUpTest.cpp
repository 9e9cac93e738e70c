// The program's start as the player meets it: the start window first, the other eight windows
// right behind it, before any click or key can reach one.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormLoop.h"
#include "tests/DisplayWait.h"

#include "game/GameState.h"
#include "windows/Program.h"
#include "windows/Tarnivel1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"
#include "windows/Unit6.h"
#include "windows/Unit7.h"
#include "windows/Unit8.h"
#include "windows/Unit9.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>

namespace tarnivel::testing {
namespace {

// Whether all nine windows exist and the lottery's display refresh runs.
bool allNineReady() {
    for (const toolkit::Form* form : {static_cast<toolkit::Form*>(Form1), static_cast<toolkit::Form*>(Form2),
                                      static_cast<toolkit::Form*>(Form3), static_cast<toolkit::Form*>(Form4),
                                      static_cast<toolkit::Form*>(Form5), static_cast<toolkit::Form*>(Form6),
                                      static_cast<toolkit::Form*>(Form7), static_cast<toolkit::Form*>(Form8),
                                      static_cast<toolkit::Form*>(Form9)}) {
        if (!form) return false;
    }
    return Form5->Timer1->isEnabled();
}

// Calls look() when the next event of the given type reaches the object, before it acts on it.
class Watch : public QObject {
public:
    Watch(QObject* object, QEvent::Type type, std::function<void()> look)
        : object_(object), type_(type), look_(std::move(look)) {
        object->installEventFilter(this);
    }
    ~Watch() override { object_->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (target == object_ && event->type() == type_ && look_) std::exchange(look_, nullptr)();
        return false;
    }

private:
    QObject* object_;
    QEvent::Type type_;
    std::function<void()> look_;
};

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        gameState = GameState{};
        lottery = Lottery{};
        setUpProgram();
    }
    void TearDown() override { destroyForms(); }

    // Opens the start window and closes it again once inside() has run in its loop.
    static void withStartWindow(const std::function<void()>& inside) {
        inLoop(Form1, [] { Form1->run(); }, [&] {
            inside();
            Form1->close();
        });
    }
};

// The start window paints its first frame before the other windows are made, and they are all
// there, the lottery's refresh running, once that frame is out.
TEST_F(StartUpTest, TheOtherWindowsFollowTheStartWindowsFirstFrame) {
    EXPECT_FALSE(allNineReady());
    bool readyAtFirstPaint = true;
    Watch paint(Form1, QEvent::Paint, [&] { readyAtFirstPaint = allNineReady(); });
    withStartWindow([&] {
        ASSERT_TRUE(tarnivel::testing::waitForExposed(Form1));
        ASSERT_TRUE(QTest::qWaitFor(allNineReady));
    });
    EXPECT_FALSE(readyAtFirstPaint);
    EXPECT_TRUE(allNineReady());
}

// A key already waiting when the start window opens, before its first frame, finds all nine
// windows made: nothing the player does can reach a window that is not there yet.
TEST_F(StartUpTest, AnInputEventQueuedBeforeTheStartWindowIsShownFindsAllNine) {
    bool delivered = false, readyOnArrival = false;
    Watch key(Form1->name, QEvent::KeyPress, [&] {
        delivered = true;
        readyOnArrival = allNineReady();
    });
    QCoreApplication::postEvent(Form1->name, new QKeyEvent(QEvent::KeyPress, Qt::Key_V, Qt::NoModifier,
                                                           QStringLiteral("V")));
    ASSERT_FALSE(Form1->isVisible());
    withStartWindow([&] { ASSERT_TRUE(QTest::qWaitFor([&] { return delivered; })); });
    EXPECT_TRUE(readyOnArrival);
}

// The pointer resting where the start window opens brings the window an enter event, and maybe
// moves, before its first frame: neither can press anything, so the other windows still wait
// for that frame.
TEST_F(StartUpTest, ThePointerOverTheOpeningStartWindowDoesNotHoldUpItsFirstFrame) {
    const QPointF inside(Form1->width() / 2.0, Form1->height() / 2.0);
    for (auto* event : std::initializer_list<QEvent*>{
             new QEnterEvent(inside, inside, inside),
             new QMouseEvent(QEvent::MouseMove, inside, inside, Qt::NoButton, Qt::NoButton, Qt::NoModifier)}) {
        QCoreApplication::postEvent(Form1, event);
    }
    bool pointerFirst = false, readyAtFirstPaint = true;
    Watch enter(Form1, QEvent::Enter, [&] { pointerFirst = true; });
    Watch paint(Form1, QEvent::Paint, [&] { readyAtFirstPaint = allNineReady(); });
    withStartWindow([&] {
        ASSERT_TRUE(tarnivel::testing::waitForExposed(Form1));
        ASSERT_TRUE(QTest::qWaitFor(allNineReady));
    });
    ASSERT_TRUE(pointerFirst) << "the enter event came after the first frame";
    EXPECT_FALSE(readyAtFirstPaint);
}

// The program's own start-up gives the application and the start window the game's icon, by the
// time the start window's first frame is out.
TEST_F(StartUpTest, TheStartUpSetsTheWindowIcon) {
    // The icon is the application's: cleared of what earlier tests in this program set.
    QApplication::setWindowIcon(QIcon());
    const QImage icon = toolkit::pictureIcon(QStringLiteral(":/icon.svg")).pixmap(32).toImage();
    ASSERT_FALSE(icon.isNull());
    withStartWindow([&] {
        ASSERT_TRUE(tarnivel::testing::waitForExposed(Form1));
        ASSERT_TRUE(QTest::qWaitFor(allNineReady));
        EXPECT_EQ(QApplication::windowIcon().pixmap(32).toImage(), icon);
        EXPECT_EQ(Form1->windowIcon().pixmap(32).toImage(), icon);
        EXPECT_EQ(Form1->windowHandle()->icon().pixmap(32).toImage(), icon);
    });
}

}  // namespace
}  // namespace tarnivel::testing
