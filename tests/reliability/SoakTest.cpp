// A soak through the real windows: a million ticks with every window and button in random use.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The main window's clock ticks while a random player opens and closes every window and presses
// every button, with boxes left open over boxes; every rule is checked after every tick and
// every press, and the heap must stay flat.
#include "Environment.h"
#include "HeapInUse.h"
#include "Invariants.h"
#include "ProgramFixture.h"
#include "RandomPlayer.h"

#include "toolkit/Text.h"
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
#include <QTest>

#include <deque>
#include <iostream>

namespace tarnivel::reliability {
namespace {

using toolkit::qt;

class SoakTest : public testing::ProgramTest {
protected:
    // Plays games one after the other, each in a fresh program, until the clock has ticked
    // `ticks` times in all.
    void soak(std::uint64_t seed, std::uint64_t ticks);

    std::string broken;                  // the first rule that broke
    std::uint64_t ticked = 0, presses = 0, games = 0, dialogs = 0, boxesShown = 0;
    int deepestBox = 0;
    std::vector<std::size_t> heapSamples;   // bytes in use, one per sample

private:
    void playOneGame();
    void loop(Place place);
    void act(Place place, const Action& action);
    void openDialog(toolkit::Form* form, QWidget* button, Place place);
    void openByAction(toolkit::Form* form, QAction* action, Place place);
    void pressF1();
    void leave(toolkit::Form* form);
    void press(Press kind, int value, const std::function<void()>& click);
    void fire();
    void check(const std::string& rule);
    void sampleHeap();
    bool over() const { return !broken.empty() || ticked >= target_; }

    std::unique_ptr<RandomPlayer> player_;
    InvariantCheck invariants_;
    std::uint64_t target_ = 0, seed_ = 0, nextSample_ = 0;
    int boxDepth_ = 0;
    bool closing_ = false;               // the open dialog was asked to close by its handler
    std::deque<std::string> recent_;     // the last actions, for the report
};

void SoakTest::check(const std::string& rule) {
    if (rule.empty() || !broken.empty()) return;
    std::string last;
    for (const std::string& action : recent_) last += action + ", ";
    broken = "seed " + std::to_string(seed_) + ", game " + std::to_string(games) + ", tick " +
             std::to_string(ticked) + ": " + rule + "\nlast actions: " + last;
}

// One event of the main window's clock, then what the rules and the window must show.
void SoakTest::fire() {
    Form2->Timer1->fire();
    ++ticked;
    check(invariants_.afterTick(gameState));
    const ShownTexts& shown = gameState.shown;
    const std::pair<toolkit::Label*, const std::string*> labels[] = {
        {Form2->Label1, &shown.Label1}, {Form2->money1, &shown.money1}, {Form2->zar1, &shown.zar1},
        {Form2->client1, &shown.client1}, {Form2->abo1, &shown.abo1}, {Form2->sv1, &shown.sv1},
        {Form2->power1, &shown.power1}, {Form2->re1, &shown.re1}, {Form2->max1, &shown.max1}};
    for (const auto& [label, text] : labels) {
        if (label->text() != qt(*text)) check("a value label shows " + label->text().toStdString() + ", not " + *text);
    }
    if (Form2->Bar1->value() != gameState.dayBar) check("the day bar is not at " + std::to_string(gameState.dayBar));
    for (std::size_t k = 0; k < 12; ++k) {
        if (Form3->byLevel[k]->isEnabled() != gameState.jobEnabled[k]) check("job button " + std::to_string(k + 1) + " disagrees with its job");
    }
}

// A press whose effect is known beforehand, through its real button.
void SoakTest::press(Press kind, int value, const std::function<void()>& click) {
    const Expected expected = expectedAfter(gameState, lottery, kind, value);
    click();
    ++presses;
    check(firstDifference(snapshot(gameState, lottery), expected.after));
    if (expected.clearsLog) invariants_.expectClear();
    invariants_.expectAppend(expected.appends);
    check(invariants_.checkLog(gameState));
    if (Form2->Memo1->toPlainText() != qt(gameState.log.text())) check("the log box does not show the log");
}

void SoakTest::openDialog(toolkit::Form* form, QWidget* button, Place place) {
    ++dialogs;
    within(form, [button] { QTest::mouseClick(button, Qt::LeftButton); }, [this, form, place] {
        if (!form->isVisible()) check("a dialog did not open");
        loop(place);
        leave(form);
    });
    closing_ = false;   // what closed was the dialog
    if (form->isVisible()) check("a dialog stayed open");
}

// F1 works while the main window is active.
void SoakTest::pressF1() {
    if (QApplication::activeWindow() != Form2) {
        openByAction(Form7, Form2->HELP1, Place::TextWindow);
        return;
    }
    ++dialogs;
    within(Form7, [] { QTest::keyClick(Form2, Qt::Key_F1); }, [this] {
        loop(Place::TextWindow);
        leave(Form7);
    });
    closing_ = false;
}

void SoakTest::openByAction(toolkit::Form* form, QAction* action, Place place) {
    ++dialogs;
    within(form, [action] { action->trigger(); }, [this, form, place] {
        loop(place);
        leave(form);
    });
    closing_ = false;
}

// The player leaves a window that is still open when they are done with it, or when the soak
// is over, by its close box. A window whose handler should have closed it is left alone, for
// the fixture to report.
void SoakTest::leave(toolkit::Form* form) {
    if (!closing_ && form->isOpen() && !form->isClosing()) form->close();
}

// The loop of one window or box: the player acts until they leave it, the game ends or the
// soak is over.
void SoakTest::loop(Place place) {
    closing_ = false;
    while (!over()) {
        if (place == Place::Main) {
            if (!gameState.dayBarEnabled) return;   // dead: the window closes
            if (ticked >= nextSample_) {
                sampleHeap();
                nextSample_ += 50'000;
            }
        }
        const std::optional<Action> action =
            player_->next(View{place, gameState, lottery, Form5->Bar3->value(), boxDepth_, games});
        if (!action || action->kind == Kind::Close) {
            if (place == Place::TextWindow && Form9->isVisible()) Form9->Button1->click();   // "o.k"
            return;
        }
        recent_.push_back(describe(*action));
        if (recent_.size() > 40) recent_.pop_front();
        act(place, *action);
        if (closing_) return;   // a job taken, a draw made, "Выход": the loop ends now
    }
}

void SoakTest::act(Place place, const Action& action) {
    const int value = action.value;
    switch (action.kind) {
    case Kind::Ticks:
        // Once the death box is dismissed the main window closes: its clock delivers no more.
        for (int i = 0; i < value && !over(); ++i) {
            if (place == Place::Main && !gameState.dayBarEnabled) break;
            fire();
        }
        break;
    case Kind::Refresh: Form5->Timer1->fire(); break;
    case Kind::OpenWork: openDialog(Form3, Form2->Button1, Place::Work); break;
    case Kind::OpenMKT: openDialog(Form4, Form2->Button2, Place::MKT); break;
    case Kind::OpenCool: openDialog(Form6, Form2->Button3, Place::Cool); break;
    case Kind::OpenLotto:
        if (gameState.money >= lotteryEntry) {
            openDialog(Form5, Form2->Button5, Place::Lotto);
        } else {
            Form2->Button5->click();
            if (Form5->isVisible()) check("the lottery opened with " + std::to_string(gameState.money) + " dollars");
        }
        break;
    case Kind::OpenText:
        switch (presses % 4) {
        case 0: openByAction(Form7, Form2->HELP1, Place::TextWindow); break;
        case 1: pressF1(); break;
        case 2: openByAction(Form8, Form2->N4, Place::TextWindow); break;
        default: openByAction(Form9, Form2->N5, Place::TextWindow); break;
        }
        ++presses;
        break;
    case Kind::Connect: press(Press::Connect, 0, [] { Form2->Button4->click(); }); break;
    case Kind::Clear: press(Press::Clear, 0, [] { Form2->Button6->click(); }); break;
    case Kind::RatingHint:
        press(Press::RatingHint, 0, [] { QTest::mouseClick(Form2->Bar2, Qt::LeftButton); });
        break;
    case Kind::Exit:
        if (presses % 2 == 0) Form2->N2->trigger(); else Form2->close();   // "Выход" or the close box
        closing_ = true;
        break;
    case Kind::Job:
        // A closed job's button does nothing when clicked.
        for (toolkit::Button* button : Form3->byLevel) {
            if (button->isEnabled()) continue;
            const Snapshot before = snapshot(gameState, lottery);
            QTest::mouseClick(button, Qt::LeftButton);
            if (!(snapshot(gameState, lottery) == before)) check("a closed job's button did something");
            break;
        }
        press(Press::Job, value, [value] { Form3->byLevel[static_cast<std::size_t>(value - 1)]->click(); });
        closing_ = true;
        break;
    case Kind::Equipment: {
        QPushButton* buttons[] = {Form4->Button1, Form4->Button2, Form4->Button3, Form4->Button4};
        press(Press::Equipment, value, [&] { buttons[value]->click(); });
        break;
    }
    case Kind::Rest: {
        QPushButton* buttons[] = {Form6->Button1, Form6->Button2, Form6->Button3};
        press(Press::Rest, value, [&] { buttons[value]->click(); });
        break;
    }
    case Kind::GuessUp: press(Press::GuessUp, 0, [] { Form5->Button1->click(); }); break;
    case Kind::GuessDown: press(Press::GuessDown, 0, [] { Form5->Button2->click(); }); break;
    case Kind::Slider: Form5->Bar3->setValue(value); break;
    case Kind::Start: {
        const std::int32_t before = gameState.money;
        Form5->Button3->click();
        ++presses;
        if (gameState.money < 0 || (gameState.money < before - stakeMaximum)) check("the draw took more than the stake");
        closing_ = true;
        break;
    }
    case Kind::Close: break;
    }
    check(InvariantCheck::checkMoney(gameState));
}

// Bytes in use on the heap, with the log emptied first: the log may grow without end, nothing
// else may.
void SoakTest::sampleHeap() {
    press(Press::Clear, 0, [] { Form2->Button6->click(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The log's text is gone but its buffer stays, in the rules and again in the log box.
    heapSamples.push_back(heapInUse() - 2 * gameState.log.text().capacity());
}

void SoakTest::playOneGame() {
    ++games;
    invariants_.startGame();
    boxes.clear();
    playGame(QStringLiteral("Soak"), [this] {
        loop(Place::Main);
        leave(Form2);
    });
    if (Form2->isOpen() || Form1->isOpen()) check("the program did not end with its game");
}

void SoakTest::soak(std::uint64_t seed, std::uint64_t ticks) {
    seed_ = seed;
    target_ = ticks;
    player_ = std::make_unique<RandomPlayer>(seed, ~std::uint64_t{0});
    insideBox = [this](const QString&) {
        boxes.clear();   // the fixture keeps every box's text; a soak would see that grow
        ++boxesShown;
        ++boxDepth_;
        deepestBox = std::max(deepestBox, boxDepth_);
        loop(Place::Box);
        --boxDepth_;
        closing_ = false;   // the box closes, not the window beneath it
    };
    while (!over()) {
        playOneGame();
        closing_ = false;
        // The next game is a fresh run of the program.
        TearDown();
        SetUp();
    }
}

// A million ticks with every rule kept, and the heap flat: once the first 150,000 ticks have
// warmed Qt's caches, no sample lies more than 1 MiB above the lowest; a leak of a few hundred
// bytes a dialog or a box would pass that by the end.
TEST_F(SoakTest, MillionTicksThroughTheWindows) {
    const std::uint64_t ticks = fromEnvironment("TARNIVEL_SOAK_TICKS", 1'000'000);
    soak(fromEnvironment("TARNIVEL_SEED", 20040208), ticks);
    ASSERT_TRUE(broken.empty()) << broken;
    std::cout << "ticks " << ticked << ", presses " << presses << ", games " << games << ", dialogs "
              << dialogs << ", boxes " << boxesShown << ", deepest box " << deepestBox << "\n";
    std::cout << "heap in use (KiB):";
    for (std::size_t bytes : heapSamples) std::cout << ' ' << bytes / 1024;
    std::cout << "\n";
    EXPECT_GE(ticked, ticks);
    if (ticks >= 1'000'000) {
        EXPECT_GE(games, 3u);
        EXPECT_GE(dialogs, 1000u);
        EXPECT_GE(deepestBox, 2);
    }
    ASSERT_GE(heapSamples.size(), 6u);
    const std::size_t settled = *std::min_element(heapSamples.begin() + 3, heapSamples.end());
    const std::size_t highest = *std::max_element(heapSamples.begin() + 3, heapSamples.end());
    EXPECT_LE(highest - settled, std::size_t{1} << 20) << "the heap grew by " << (highest - settled) / 1024 << " KiB";
}

}  // namespace
}  // namespace tarnivel::reliability
