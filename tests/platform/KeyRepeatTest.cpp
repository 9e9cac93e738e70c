// A held key on an X server reaches the program as one press, then presses marked as repeats,
// then one release.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/DisplayWait.h"
#include "platform/Display.h"
#include "tests/ActiveWindow.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using tarnivel::testing::waitForActive;

// A window that keeps the repeat mark of every key event reaching it, press or release.
class KeyTaker : public QWidget {
public:
    KeyTaker() {
        setFocusPolicy(Qt::StrongFocus);
        resize(120, 80);
    }
    std::vector<bool> marks;
    int releases = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override { marks.push_back(event->isAutoRepeat()); }
    void keyReleaseEvent(QKeyEvent* event) override {
        marks.push_back(event->isAutoRepeat());
        ++releases;
    }
};

// A key event as the X server's connection hands it over: its key code, 0 for one the program
// made itself, and whether Qt marked it as a repeat already.
struct Key {
    QEvent::Type type;
    quint32 code;
    bool markedByQt = false;
};
constexpr QEvent::Type press = QEvent::KeyPress, release = QEvent::KeyRelease;

void send(QWidget& window, const Key& key) {
    QKeyEvent event(key.type, Qt::Key_A, Qt::NoModifier, key.code, 0, 0, QString(), key.markedByQt);
    QApplication::sendEvent(window.windowHandle(), &event);
}

// The X server's own events, sent to the program through its connection, so that Qt takes them
// as it takes a held key's: offered to the shortcuts first, then as key events.
class XServer {
public:
    XServer() : connection_(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection()) {}

    // The key code the server gives a key symbol, 0 for none.
    xcb_keycode_t codeOf(xcb_keysym_t symbol) const {
        const xcb_setup_t* const setup = xcb_get_setup(connection_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
            xcb_get_keyboard_mapping_reply(connection_,
                xcb_get_keyboard_mapping(connection_, setup->min_keycode, std::uint8_t(count)), nullptr),
            &std::free);
        if (!mapping) return 0;
        const xcb_keysym_t* const symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
        const int perCode = mapping->keysyms_per_keycode;
        for (int i = 0; i < count * perCode; ++i) {
            if (symbols[i] == symbol) return xcb_keycode_t(setup->min_keycode + i / perCode);
        }
        return 0;
    }

    void sends(const QWidget& window, QEvent::Type type, xcb_keycode_t code) const {
        xcb_key_press_event_t event{};
        event.response_type = type == QEvent::KeyPress ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
        event.detail = code;
        event.root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        event.event = xcb_window_t(window.winId());
        event.same_screen = 1;
        xcb_send_event(connection_, 0, event.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_flush(connection_);
    }

private:
    xcb_connection_t* const connection_;
};

class KeyRepeatTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            GTEST_SKIP() << "repeats are marked as such by the platform itself";
        }
        window.show();
        ASSERT_TRUE(waitForActive(&window));
    }
    KeyTaker window;
};

// Each case leaves every key up.
TEST_F(KeyRepeatTest, APressOfAKeyThatIsDownIsARepeat) {
    const struct {
        std::string what;
        std::vector<Key> keys;
        std::vector<bool> marks;
    } cases[] = {
        {"a held key's presses after the first", {{press, 38}, {press, 38}, {press, 38}, {release, 38}},
         {false, true, true, false}},
        {"a press after the release is a new one", {{press, 38}, {release, 38}, {press, 38}, {release, 38}},
         {false, false, false, false}},
        {"another key pressed meanwhile leaves the first down",
         {{press, 38}, {press, 50}, {press, 38}, {release, 50}, {release, 38}},
         {false, false, true, false, false}},
        {"a repeat Qt marked stays one", {{press, 38}, {press, 38, true}, {release, 38}},
         {false, true, false}},
        {"the program's own events, without a key code, stay as they are",
         {{press, 0}, {press, 0}, {release, 0}}, {false, false, false}},
    };
    for (const auto& c : cases) {
        window.marks.clear();
        for (const Key& key : c.keys) send(window, key);
        EXPECT_EQ(window.marks, c.marks) << c.what;
    }
}

// A held key whose presses a shortcut takes fires the shortcut once where it does not repeat,
// on each press where it does, whether a QShortcut or a window's QAction.
TEST_F(KeyRepeatTest, AHeldKeyFiresAShortcutThatDoesNotRepeatOnce) {
    const XServer server;
    const xcb_keycode_t f1 = server.codeOf(0xffbe);   // XK_F1
    ASSERT_NE(f1, 0) << "the server has no F1";
    const struct {
        std::string what;
        bool action;
        bool repeats;
        int fired;
    } cases[] = {
        {"a shortcut that does not repeat", false, false, 1},
        {"a shortcut that repeats", false, true, 4},
        {"an action that does not repeat", true, false, 1},
        {"an action that repeats", true, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int fired = 0;
        QShortcut shortcut(QKeySequence(Qt::Key_F1), &window);
        QAction action(QStringLiteral("F1"), &window);
        if (c.action) {
            shortcut.setEnabled(false);
            action.setShortcut(QKeySequence(Qt::Key_F1));
            action.setAutoRepeat(c.repeats);
            window.addAction(&action);
            QObject::connect(&action, &QAction::triggered, [&] { ++fired; });
        } else {
            shortcut.setAutoRepeat(c.repeats);
            QObject::connect(&shortcut, &QShortcut::activated, [&] { ++fired; });
        }
        window.releases = 0;
        for (int press = 0; press < 4; ++press) server.sends(window, QEvent::KeyPress, f1);
        server.sends(window, QEvent::KeyRelease, f1);
        EXPECT_TRUE(tarnivel::testing::waitFor([&] { return window.releases == 1; }, "the key's release"));
        EXPECT_EQ(fired, c.fired);
        window.removeAction(&action);
    }
}

// A key let go while another window had the keyboard sends its release there: once the
// keyboard is back, the server has the key up, and its next press is a new one.
TEST_F(KeyRepeatTest, AKeyLetGoUnseenIsUpOnceTheKeyboardComesBack) {
    send(window, {press, 38});
    KeyTaker other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(waitForActive(&other));
    window.activateWindow();
    ASSERT_TRUE(waitForActive(&window));
    send(window, {press, 38});
    send(window, {release, 38});
    EXPECT_EQ(window.marks, (std::vector<bool>{false, false, false}));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    const auto application = tarnivel::platform::openApplication(argc, argv);
    return tarnivel::platform::leaveApplication(RUN_ALL_TESTS());
}
