// A held key on an X server reaches the program as one press, then presses marked as repeats,
// then one release.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Display.h"
#include "tests/ActiveWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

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

protected:
    void keyPressEvent(QKeyEvent* event) override { marks.push_back(event->isAutoRepeat()); }
    void keyReleaseEvent(QKeyEvent* event) override { marks.push_back(event->isAutoRepeat()); }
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
