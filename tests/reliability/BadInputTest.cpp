// Bad input: any name is shown literally, and a failing handler leaves the game going on.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Whatever the player types as a name breaks no window, and shows as typed but on one line (its
// line breaks and control characters as blanks, which PlayTest checks character by character); a handler that fails shows its failure
// in the error box, and the state stays as the handler left it.
#include "ProgramFixture.h"

#include "game/Clock.h"
#include "game/JobLadder.h"
#include "toolkit/Guard.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Text.h"
#include "toolkit/Timer.h"
#include "windows/Host.h"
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
#include <QImage>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <new>
#include <stdexcept>

namespace tarnivel::testing {
namespace {

using toolkit::MessageBox;

const QString deathText = QStringLiteral("Ты умер от истощения сил !!!");

struct Name { const char* kind; QString text; };

QString repeated(const QString& piece, int length) {
    QString text;
    while (text.size() < length) text += piece;
    text.truncate(length);
    return text;
}

QString controlCharacters() {
    QString text = QStringLiteral("a");
    for (char16_t c = 1; c < 0x20; ++c) text += QChar(c);
    return text + QChar(0x7f) + QChar(0x85) + QChar(0x2028) + QChar(0x2029) + QStringLiteral("z");
}

// The names a player might type or paste, the bad ones above all.
std::vector<Name> nastyNames() {
    return {
        {"10,000 characters", repeated(QStringLiteral("Вася Pupkin "), 10'000)},
        {"10,000 characters without a break", repeated(QStringLiteral("Ж"), 10'000)},
        {"bold markup", QStringLiteral("<b>Vasya</b>")},
        {"a picture and a script", QStringLiteral("<img src=\"x.png\" onerror=\"alert(1)\"><script>alert(2)</script>")},
        {"a link", QStringLiteral("<a href=\"http://example.com/\">click</a>")},
        {"a table", QStringLiteral("<table><tr><td>1</td><td>2</td></tr></table>")},
        {"a huge font", QStringLiteral("<span style=\"font-size:300px\">BIG</span>")},
        {"rich text marker", QStringLiteral("<qt>rich</qt>")},
        {"entities", QStringLiteral("&lt;b&gt;&amp;&nbsp;&#x41;")},
        {"right to left, Arabic", QStringLiteral("مرحبا بالعالم")},
        {"right to left, Hebrew and digits", QStringLiteral("שלום 123 עולם")},
        {"right-to-left override", QStringLiteral("\u202Eevil.exe\u202C name")},
        {"direction marks", QStringLiteral("\u200F\u200Ename\u2067x\u2069")},
        {"emoji", QStringLiteral("😀🎮💾")},
        {"emoji joined", QStringLiteral("👨‍👩‍👧‍👦 🏳️‍🌈 👍🏽 🇷🇺 1️⃣")},
        {"combining marks", QStringLiteral("Z") + repeated(QStringLiteral("\u0301\u0336\u0489"), 300)},
        {"control characters", controlCharacters()},
        {"line breaks and tabs", QStringLiteral("one\ntwo\r\nthree\tfour")},
        {"a zero character", QStringLiteral("before") + QChar(0) + QStringLiteral("after")},
        {"zero widths and a byte order mark", QStringLiteral("\u200B\u200C\u200Dna\uFEFFme")},
        {"a leading byte order mark", QStringLiteral("\uFEFFname")},
        {"percent and printf", QStringLiteral("%s%n%d %1 %% {}")},
        {"empty", QString()},
        {"blanks only", QStringLiteral("   ")},
        {"private use and noncharacters", QStringLiteral("\uE000\uFDD0\uFFFE\uFFFF")},
        {"characters beyond the basic plane", QStringLiteral("𝔗𝔞𝔯𝔫𝔦𝔳𝔢𝔩 𠀋")},
    };
}

// Random names from every part of Unicode, lone surrogate halves left out: a player cannot
// type one, and UTF-8 cannot carry one.
QString randomName(QRandomGenerator& random) {
    QString text;
    const int length = static_cast<int>(random.bounded(1, 60));
    while (text.size() < length) {
        char32_t c = 0;
        switch (random.bounded(4)) {
        case 0: c = static_cast<char32_t>(random.bounded(0x20)); break;          // controls
        case 1: c = static_cast<char32_t>(random.bounded(0x20, 0x800)); break;   // Latin to Arabic
        case 2: c = static_cast<char32_t>(random.bounded(0x800, 0x10000)); break;
        default: c = static_cast<char32_t>(random.bounded(0x10000, 0x110000)); break;
        }
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        text += QString::fromUcs4(&c, 1);
    }
    return text;
}

class BadInputTest : public ProgramTest {
protected:
    // The place and size of every window and of every control in the main window.
    static std::vector<QRect> geometries() {
        std::vector<QRect> all;
        for (QWidget* form : std::initializer_list<QWidget*>{Form1, Form2, Form3, Form4, Form5, Form6, Form7, Form8, Form9}) {
            all.push_back(form->geometry());
        }
        for (QWidget* control : Form2->area()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control != Form2->Label3) all.push_back(control->geometry());
        }
        return all;
    }

    // What the next game is played in: a program started afresh, or the same windows again
    // over a fresh game, which leaves a name's traces in them for the next game to show.
    enum class Next { FreshProgram, SameWindows };

    // Starts a game under this name and plays a little in every window; the name must show as
    // it is, on one line. Returns where every window and control stood at the end, to compare with a game
    // under a plain name.
    std::vector<QRect> playUnder(const std::string& kind, const QString& name, Next next = Next::FreshProgram) {
        // What keys can type is typed into the name box, as the player would.
        const bool typeable = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
        if (typeable && !name.isEmpty()) {
            Form1->name->clear();
            QTest::keyClicks(Form1->name, name);
            EXPECT_EQ(Form1->name->text(), name) << kind;
        }
        std::vector<QRect> layout;
        const QString shown = toolkit::oneLine(name);
        playGame(name, [&] {
            EXPECT_EQ(Form2->Label3->text(), shown) << kind;
            EXPECT_EQ(Form2->Label3->textFormat(), Qt::PlainText) << kind;
            // However long, the name stays inside its frame, clear of the day bar and the log.
            EXPECT_TRUE(Form2->Bevel1->geometry().contains(Form2->Label3->geometry())) << kind;
            EXPECT_EQ(gameState.playerName, name.toStdString()) << kind;
            EXPECT_FALSE(Form2->grab().toImage().isNull()) << kind;   // it can be drawn
            within(Form3, [] { Form2->Button1->click(); }, [] { Form3->Button9->click(); });
            tick(5 * ticksPerDay + paydayPosition + 1);   // six paydays: 60 dollars
            withinThenCloseBox(Form4, [] { Form2->Button2->click(); }, [] { Form4->Button1->click(); });
            withinThenCloseBox(Form6, [] { Form2->Button3->click(); }, [] { tick(); });
            withinThenCloseBox(Form7, [] { Form2->HELP1->trigger(); }, [] { tick(); });
            within(Form9, [] { Form2->N5->trigger(); }, [] { Form9->Button1->click(); });
            Form2->Button4->click();
            tick(2);
            EXPECT_EQ(gameState.salary, 10) << kind;
            EXPECT_EQ(gameState.switches, 2) << kind;
            EXPECT_EQ(Form2->client1->text(), QStringLiteral("1")) << kind;
            EXPECT_EQ(Form2->Label3->text(), shown) << kind;
            EXPECT_TRUE(boxes.empty()) << kind << ": " << boxes.front().toStdString();
            layout = geometries();
            Form2->N2->trigger();
        });
        EXPECT_FALSE(Form1->isOpen()) << kind;
        if (next == Next::FreshProgram) {
            TearDown();
            SetUp();
        } else {
            gameState = GameState{};
            lottery = Lottery{};
        }
        return layout;
    }
};

// A name of 10,000 characters, markup, right-to-left text, emoji and control characters are
// shown literally in the main window and break none of the nine windows.
TEST_F(BadInputTest, NastyNamesAreShownLiterallyAndBreakNoWindow) {
    const std::vector<QRect> plain = playUnder("a plain name", QStringLiteral("Vasya"));
    for (const Name& name : nastyNames()) EXPECT_EQ(playUnder(name.kind, name.text), plain) << name.kind;
}

QtMessageHandler standardHandler = nullptr;

// Fonts without the tables of the scripts that random names draw from say so at every name.
void withoutFontWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QStringLiteral("OpenType support missing"))) return;
    standardHandler(type, context, text);
}

// The same for 300 random names drawn from the whole of Unicode, one game after another in the
// same windows.
TEST_F(BadInputTest, RandomNamesAreShownLiterallyAndBreakNoWindow) {
    standardHandler = qInstallMessageHandler(withoutFontWarnings);
    const std::vector<QRect> plain = playUnder("a plain name", QStringLiteral("Vasya"), Next::SameWindows);
    QRandomGenerator random(20040208);
    for (int i = 0; i < 300; ++i) {
        const QString name = randomName(random);
        EXPECT_EQ(playUnder("random name " + std::to_string(i), name, Next::SameWindows), plain) << i;
    }
    qInstallMessageHandler(standardHandler);
}

// The host of the windows, except that closing a dialog fails the way a full memo would.
class FailingClose final : public HostServices {
public:
    void showMessage(std::string_view text) override { host().showMessage(text); }
    void openDialog(Dialog dialog) override { host().openDialog(dialog); }
    void closeDialog(Dialog) override { throw std::runtime_error("Text exceeds memo capacity"); }
    void closeGameWindow() override { host().closeGameWindow(); }
};

// A job handler that fails after the salary and the log were written: the error box shows the
// failure with its full stop, what the handler did stays done, the step it did not reach (closing
// the dialog) stays undone, and the game goes on in the same dialog and after it.
TEST_F(BadInputTest, FailedHandlerLeavesStateAsItWasLeftAndTheGameGoesOn) {
    playThenQuit(QStringLiteral("Name..."), [&] {
        tick(3);
        within(Form3, [] { Form2->Button1->click(); }, [&] {
            FailingClose failing;
            toolkit::runGuarded([&] {
                chooseJob(gameState, failing, 1);
                Form2->showState();
            });
            EXPECT_EQ(boxes, std::vector<QString>{QStringLiteral("Text exceeds memo capacity.")});
            EXPECT_EQ(gameState.salary, 10);
            EXPECT_EQ(gameState.log.text(), jobLadder[0].message);
            EXPECT_NE(Form2->Memo1->toPlainText().toStdString(), gameState.log.text());   // showState was not reached
            tick(5);
            EXPECT_EQ(gameState.dayBar, 8);
            EXPECT_TRUE(Form3->isVisible());
            Form3->Button9->click();   // the real handler closes the dialog as ever
        });
        EXPECT_FALSE(Form3->isVisible());
        EXPECT_EQ(Form2->Memo1->toPlainText().toStdString(), gameState.log.text());
        tick();
        EXPECT_EQ(Form2->Bar1->value(), 9);
    });
}

// Failures of every sort, thrown from a timer event in the middle of the game and from inside a
// box already open: each shows its text in an error box with the game's title, as plain text,
// with a full stop only after a character that comes after "." in character order.
TEST_F(BadInputTest, FailuresOfEverySortAreShownAndTheClockGoesOn) {
    struct Thrown { const char* kind; std::function<void()> fail; QString shown; };
    const auto tooLong = [] { std::string().reserve(std::string().max_size() + 1); };
    QString tooLongText;
    try {
        tooLong();
    } catch (const std::length_error& error) {
        tooLongText = QString::fromUtf8(error.what()) + u'.';
    }
    const std::vector<Thrown> failures{
        {"a memo that is full", [] { throw std::runtime_error("Text exceeds memo capacity"); }, QStringLiteral("Text exceeds memo capacity.")},
        {"ends in !", [] { throw std::runtime_error("Disk full!"); }, QStringLiteral("Disk full!")},
        {"markup", [] { throw std::runtime_error("<b>bold</b>"); }, QStringLiteral("<b>bold</b>.")},
        {"Cyrillic", [] { throw std::runtime_error("Сбой"); }, QStringLiteral("Сбой.")},
        {"emoji", [] { throw std::runtime_error("💥"); }, QStringLiteral("💥.")},
        {"no memory", [] { throw std::bad_alloc(); }, QStringLiteral("std::bad_alloc.")},
        {"too long a string", tooLong, tooLongText},
        {"not an exception class", [] { throw 42; }, QStringLiteral("Unknown failure.")},
        {"empty", [] { throw std::runtime_error(""); }, QString()},
    };
    playGame(QStringLiteral("Name..."), [&] {
        std::vector<std::pair<QString, MessageBox::Kind>> shown;
        MessageBox::setAnswerer([&](const QString& text, MessageBox::Kind kind) {
            shown.emplace_back(text, kind);
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Tarnivel"));
            if (insideBox) insideBox(text);
        });
        for (const Thrown& thrown : failures) {
            shown.clear();
            const int barBefore = gameState.dayBar;
            toolkit::Timer failing(Form2, [&] {
                Form2->Timer1Timer();   // a whole tick happens first, and stays
                thrown.fail();
            });
            failing.setEnabled(true);
            failing.fire();
            ASSERT_EQ(shown.size(), 1u) << thrown.kind;
            EXPECT_EQ(shown[0].second, MessageBox::Kind::Error) << thrown.kind;
            EXPECT_EQ(shown[0].first, thrown.shown) << thrown.kind;
            EXPECT_EQ(gameState.dayBar, barBefore + 1) << thrown.kind;
            tick();
            EXPECT_EQ(Form2->Bar1->value(), barBefore + 2) << thrown.kind;
        }

        // A failure inside the death box opens its error box over it; the death box is still
        // there to be dismissed, and the game then ends as it always does.
        gameState.dayBar = deathCheckPosition - 1;
        tick();
        gameState.power = 0;
        shown.clear();
        insideBox = [&](const QString& text) {
            if (text != deathText) return;
            toolkit::Timer failing(Form2, [] { throw std::runtime_error("Inside the box"); });
            failing.setEnabled(true);
            failing.fire();
            EXPECT_EQ(MessageBox::openCount(), 1);
        };
        tick();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].first, deathText);
        EXPECT_EQ(shown[1], std::make_pair(QStringLiteral("Inside the box."), MessageBox::Kind::Error));
        EXPECT_TRUE(Form2->isOpen());   // closes once back in its own loop
    });
    EXPECT_FALSE(Form2->isOpen());
}

}  // namespace
}  // namespace tarnivel::testing
