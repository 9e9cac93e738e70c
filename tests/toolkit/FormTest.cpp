// Forms: a close asked for takes effect only back in the window's own loop; windows are hidden,
// not destroyed; the opening hook runs once per opening; a modal window belongs to the one beneath.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormLoop.h"
#include "tests/DisplayWait.h"
#include "toolkit/Form.h"
#include "toolkit/MessageBox.h"

#include "platform/Window.h"
#include "tests/ActiveWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tarnivel::toolkit {
namespace {

using testing::inLoop;

class CountingForm : public Form {
public:
    CountingForm() : Form(QStringLiteral("Test"), {10, 10}, {208, 127}, Sizing::ToContent) {}
    int openings = 0;
    bool closesAsItOpens = false;

protected:
    void onOpening() override {
        ++openings;
        if (closesAsItOpens) requestClose();
    }
};

// What an X window manager reads of a window: one property as xprop prints it.
QString xProperty(const QWidget& window, const char* name) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window.winId()), QString::fromLatin1(name)});
    if (!xprop.waitForFinished(5000)) return {};
    return QString::fromLatin1(xprop.readAllStandardOutput()).trimmed();
}

// The window a window is transient for, as the X server holds it; none where it has no owner.
std::optional<WId> xTransientFor(const QWidget& window) {
    const QString line = xProperty(window, "WM_TRANSIENT_FOR");
    const qsizetype hash = line.indexOf(QLatin1Char('#'));
    if (hash < 0) return std::nullopt;
    bool read = false;
    const WId owner = line.mid(hash + 1).trimmed().toULongLong(&read, 16);
    return read ? std::optional<WId>(owner) : std::nullopt;
}

bool xDialog(const QWidget& window) {
    return xProperty(window, "_NET_WM_WINDOW_TYPE").contains(QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG"));
}

bool onX11() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

// What the X server holds of a window once the window manager may have seen it.
struct XWindow {
    std::optional<WId> transientFor;
    bool dialog = false;
};

XWindow xWindowOf(QWidget& window) {
    EXPECT_TRUE(tarnivel::testing::waitForExposed(&window)) << window.windowTitle().toStdString();
    return {xTransientFor(window), xDialog(window)};
}

class FormTest : public ::testing::Test {
protected:
    void TearDown() override { MessageBox::setAnswerer({}); }
    CountingForm outer, inner;
};

// The outer size counts the classic frame; a window sized to its content cannot be resized.
TEST_F(FormTest, ClientAreaIsOuterSizeLessTheFrame) {
    EXPECT_EQ(outer.size(), QSize(200, 100));
    EXPECT_EQ(outer.minimumSize(), outer.maximumSize());
}

// A window opened modally, and a message box, are dialogs transient for the window they open
// over; the window manager keeps them with it. The window a program runs in belongs to none.
TEST_F(FormTest, ModalWindowsAndBoxesBelongToTheWindowBeneathOnX11) {
    if (!onX11()) GTEST_SKIP() << "window ownership is read from the X server";
    XWindow running, modal, box;
    QWidget* boxWindow = nullptr;
    MessageBox::setAnswerer([&](const QString&, MessageBox::Kind) {
        boxWindow = QApplication::activeModalWidget();
        if (boxWindow) box = xWindowOf(*boxWindow);
    });
    inLoop(&outer, [&] { outer.run(); }, [&] {
        running = xWindowOf(outer);
        EXPECT_TRUE(testing::waitForActive(&outer));
        inLoop(&inner, [&] { inner.openModal(); }, [&] {
            modal = xWindowOf(inner);
            EXPECT_TRUE(testing::waitForActive(&inner));
            MessageBox::show(QStringLiteral("over the modal window"));
            // Asked for while it is open: the ids are those of this opening's windows.
            EXPECT_EQ(box.transientFor, std::optional<WId>(inner.winId()));
            inner.requestClose();
        });
        EXPECT_EQ(modal.transientFor, std::optional<WId>(outer.winId()));
        outer.requestClose();
    });
    EXPECT_EQ(running.transientFor, std::nullopt);
    EXPECT_FALSE(running.dialog);
    EXPECT_TRUE(modal.dialog);
    ASSERT_NE(boxWindow, nullptr);
    EXPECT_TRUE(box.dialog);
}

// Minimised, a modal window takes the window beneath along, so the player never faces a window
// shown but blocked by one out of sight; and shown again, the window beneath brings it back.
TEST_F(FormTest, AModalWindowIsMinimisedAndRestoredWithTheWindowBeneathOnX11) {
    if (!onX11()) GTEST_SKIP() << "Wayland has no minimised state to read; offscreen has no window manager";
    const auto minimised = [](const QWidget& window) {
        return bool(window.windowHandle()->windowStates() & Qt::WindowMinimized);
    };
    inLoop(&outer, [&] { outer.run(); }, [&] {
        EXPECT_TRUE(testing::waitForActive(&outer));
        inLoop(&inner, [&] { inner.openModal(); }, [&] {
            EXPECT_TRUE(testing::waitForActive(&inner));
            // As the minimise box does: the window manager is asked to minimise this window.
            inner.showMinimized();
            EXPECT_TRUE(testing::waitFor([&] { return minimised(inner) && minimised(outer); },
                                         "both windows to be minimised"))
                << "minimised: modal " << minimised(inner) << ", beneath " << minimised(outer);
            outer.showNormal();
            EXPECT_TRUE(testing::waitFor([&] {
                return !minimised(inner) && !minimised(outer) && inner.windowHandle()->isExposed();
            }, "both windows to be shown again"))
                << "minimised: modal " << minimised(inner) << ", beneath " << minimised(outer);
            inner.requestClose();
        });
        outer.requestClose();
    });
}

// A handler that asks for the close and then opens a box leaves the window open until the box
// is dismissed and the handler has returned.
TEST_F(FormTest, CloseWaitsForTheAskingHandlerAndItsBoxes) {
    bool visibleDuringBox = false;
    bool visibleAfterBox = false;
    MessageBox::setAnswerer([&](const QString&, MessageBox::Kind) { visibleDuringBox = outer.isVisible(); });
    inLoop(&outer, [&] { outer.openModal(); }, [&] {
        outer.requestClose();
        MessageBox::show(QStringLiteral("still here"));
        visibleAfterBox = outer.isVisible();
    });
    EXPECT_TRUE(visibleDuringBox);
    EXPECT_TRUE(visibleAfterBox);
    EXPECT_FALSE(outer.isVisible());
    EXPECT_FALSE(outer.isOpen());
}

// A close asked for from a window opened above takes effect once that window has closed.
TEST_F(FormTest, CloseOfALowerWindowWaitsForTheWindowAbove) {
    bool outerOpenAfterInnerClosed = false;
    inLoop(&outer, [&] { outer.openModal(); }, [&] {
        inLoop(&inner, [&] { inner.openModal(); }, [&] {
            outer.requestClose();
            inner.requestClose();
        });
        outerOpenAfterInnerClosed = outer.isVisible();
    });
    EXPECT_TRUE(outerOpenAfterInnerClosed);
    EXPECT_FALSE(outer.isVisible());
}

// A close asked for while the window opens, before its loop runs, is kept: the window closes
// as soon as it has opened.
TEST_F(FormTest, ACloseAskedForAsTheWindowOpensIsKept) {
    outer.closesAsItOpens = true;
    outer.openModal();
    EXPECT_EQ(outer.openings, 1);
    EXPECT_FALSE(outer.isVisible());
    EXPECT_FALSE(outer.isOpen());
}

// Escape asks a window that closes on it to close only when pressed alone: with Ctrl, Alt, Shift
// or Meta held it is another command, and the window stays. The keypad's flag is no modifier.
TEST_F(FormTest, OnlyEscapeAloneClosesTheWindow) {
    const struct {
        const char* held;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    } presses[] = {
        {"Ctrl", Qt::ControlModifier, false},
        {"Alt", Qt::AltModifier, false},
        {"Shift", Qt::ShiftModifier, false},
        {"Meta", Qt::MetaModifier, false},
        {"Ctrl+Shift", Qt::ControlModifier | Qt::ShiftModifier, false},
        {"Alt on the keypad", Qt::AltModifier | Qt::KeypadModifier, false},
        {"nothing", Qt::NoModifier, true},
        {"the keypad's flag alone", Qt::KeypadModifier, true},
    };
    outer.setClosesOnEscape(true);
    for (const auto& press : presses) {
        const bool opened = inLoop(&outer, [&] { outer.openModal(); }, [&] {
            QTest::keyClick(&outer, Qt::Key_Escape, press.modifiers);
            EXPECT_EQ(outer.isClosing(), press.closes) << "Escape with " << press.held << " held";
            if (!outer.isClosing()) outer.requestClose();
        });
        EXPECT_TRUE(opened) << press.held;
    }
}

// The close box asks like any handler; the window is then hidden, keeps its controls' state,
// and runs its opening hook again on the next opening only: not when the keyboard comes back
// to it from a window opened over it, which hands the keyboard back as it closes.
TEST_F(FormTest, CloseBoxHidesAndTheWindowKeepsItsState) {
    auto* box = new QCheckBox(outer.area());
    ASSERT_TRUE(inLoop(&outer, [&] { outer.openModal(); }, [&] {
        box->setChecked(true);
        outer.close();
        EXPECT_TRUE(outer.isVisible());
    }));
    EXPECT_FALSE(outer.isVisible());
    inLoop(&outer, [&] { outer.openModal(); }, [&] {
        EXPECT_TRUE(box->isChecked());
        EXPECT_TRUE(testing::waitForActive(&outer));
        inLoop(&inner, [&] { inner.openModal(); }, [&] {
            EXPECT_TRUE(testing::waitForActive(&inner));
            inner.requestClose();
        });
        EXPECT_TRUE(testing::waitForActive(&outer));
        EXPECT_EQ(QApplication::activeWindow(), &outer);
        outer.requestClose();
    });
    EXPECT_EQ(outer.openings, 2);
    EXPECT_EQ(inner.openings, 1);
}

// A window opened again the moment it closed, with no pass of the event loop between, is shown
// and gets the keyboard every time, and hands it back to the window beneath as it closes.
TEST_F(FormTest, AWindowReopenedAtOnceIsShownAndGetsTheKeyboard) {
    ASSERT_TRUE(inLoop(&outer, [&] { outer.openModal(); }, [&] {
        ASSERT_TRUE(testing::waitForActive(&outer));
        for (int opening = 0; opening < 20; ++opening) {
            const bool opened = inLoop(&inner, [&] { inner.openModal(); }, [&] {
                EXPECT_TRUE(tarnivel::testing::waitForExposed(&inner)) << "opening " << opening;
                EXPECT_TRUE(testing::waitForActive(&inner)) << "opening " << opening;
                inner.requestClose();
            });
            EXPECT_TRUE(opened) << "opening " << opening;
        }
        EXPECT_TRUE(testing::waitForActive(&outer));
        outer.requestClose();
    }));
    EXPECT_EQ(inner.openings, 20);
}

// A box the clock opens while a closing dialog waits for the display to hide it belongs to the
// window beneath the dialog, which stays, and keeps it while the dialog goes under it. (Under
// Wayland; elsewhere a dialog hides at once as it closes.) Each closing follows a frame drawn,
// so the wait lasts until the compositor answers it; the clock, ticking meanwhile, opens a box.
TEST_F(FormTest, ABoxTheClockOpensAsADialogClosesBelongsToTheWindowBeneath) {
    if (QGuiApplication::platformName() != QStringLiteral("wayland")) {
        GTEST_SKIP() << "a dialog hides at once here: nothing opens while it waits";
    }
    struct Opening {
        bool ownedByTheWindowBeneath = false;
        bool dialogWent = false;
        bool ownerStayed = false;
    };
    std::vector<Opening> openings;
    MessageBox::setAnswerer([&](const QString&, MessageBox::Kind) {
        QWidget* box = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMessageBox*>(window) && window->isVisible()) box = window;
        }
        ASSERT_NE(box, nullptr);
        const QPointer<QWindow> owner = box->windowHandle()->transientParent();
        Opening opening{owner && owner == outer.windowHandle()};
        // Read as a player reads it: the box stays open until the dialog beneath has gone.
        opening.dialogWent = QTest::qWaitFor([&] { return !inner.isVisible(); }, testing::displayWaitMs);
        opening.ownerStayed = owner && owner->isVisible() && box->windowHandle()->transientParent() == owner;
        openings.push_back(opening);
    });
    QTimer clock;
    clock.setInterval(1);
    QObject::connect(&clock, &QTimer::timeout, [&] {
        if (inner.windowHandle() && platform::isHiding(inner.windowHandle()) && MessageBox::openCount() == 0) {
            MessageBox::show(QStringLiteral("the clock's box"));
        }
    });
    clock.start();
    inLoop(&outer, [&] { outer.run(); }, [&] {
        ASSERT_TRUE(testing::waitForActive(&outer));
        for (int closing = 0; closing < 20 && openings.empty(); ++closing) {
            inLoop(&inner, [&] { inner.openModal(); }, [&] {
                ASSERT_TRUE(testing::waitForExposed(&inner));
                inner.repaint();
                inner.requestClose();
            });
        }
        outer.requestClose();
    });
    clock.stop();
    ASSERT_FALSE(openings.empty()) << "no box opened while the dialog waited to hide, in 20 closings";
    for (const Opening& opening : openings) {
        EXPECT_TRUE(opening.ownedByTheWindowBeneath) << "the box belongs to another window than the one beneath";
        EXPECT_TRUE(opening.dialogWent) << "waiting for the dialog to hide under the box";
        EXPECT_TRUE(opening.ownerStayed) << "the box lost its owner";
    }
}

}  // namespace
}  // namespace tarnivel::toolkit
