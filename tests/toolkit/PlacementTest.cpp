// Placement: a window opens where the layout puts it when its whole frame fits the free area of
// the screen, else moved the least that makes it fit; boxes open centred. Where the player moved a
// window, it opens there next time, pulled back inside should that be off the screen.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormLoop.h"
#include "tests/DisplayWait.h"
#include "toolkit/Form.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Placement.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Points as a reader writes them, in the failures.
static void PrintTo(const QPoint& point, std::ostream* out) { *out << '(' << point.x() << ", " << point.y() << ')'; }

namespace tarnivel::toolkit {

static void PrintTo(Placer::Step step, std::ostream* out) {
    switch (step) {
    case Placer::Step::NotFramed: *out << "NotFramed"; return;
    case Placer::Step::Settled: *out << "Settled"; return;
    case Placer::Step::PlacedAgain: *out << "PlacedAgain"; return;
    case Placer::Step::PlayerMoved: *out << "PlayerMoved"; return;
    case Placer::Step::Ignored: *out << "Ignored"; return;
    }
}

namespace {

struct FitCase {
    const char* name;
    QRect frame;
    QRect area;
    QPoint expected;
};

// The case's name, not its bytes, in the test lists.
void PrintTo(const FitCase& row, std::ostream* out) { *out << row.name; }

class FitInside : public ::testing::TestWithParam<FitCase> {};

// Only the axes that stick out move, and only as far as needed.
TEST_P(FitInside, MovesTheLeastThatFits) {
    const FitCase& row = GetParam();
    EXPECT_EQ(fitInside(row.frame, row.area), row.expected) << row.name;
}

const QRect vga{0, 0, 640, 480};
const QRect belowTopPanel{0, 28, 1280, 996};

INSTANTIATE_TEST_SUITE_P(Cases, FitInside, ::testing::Values(
    FitCase{"Fits", {322, 295, 437, 293}, {0, 0, 1280, 1024}, {322, 295}},
    FitCase{"TouchesTheEdges", {0, 0, 640, 480}, vga, {0, 0}},
    FitCase{"OffTheRight", {627, 218, 185, 420}, vga, {455, 60}},
    FitCase{"OffTheBottomOnly", {100, 438, 169, 188}, vga, {100, 292}},
    FitCase{"OffBoth", {322, 295, 437, 293}, vga, {203, 187}},
    FitCase{"AboveAndLeft", {-50, -10, 100, 100}, belowTopPanel, {0, 28}},
    FitCase{"UnderATopPanel", {275, 10, 537, 377}, belowTopPanel, {275, 28}},
    FitCase{"TallerThanTheArea", {10, 100, 200, 600}, vga, {10, 0}},
    FitCase{"LargerThanTheArea", {322, 295, 874, 586}, {100, 50, 640, 480}, {100, 50}},
    FitCase{"AreaNotAtTheOrigin", {1900, 295, 437, 293}, {1280, 0, 1024, 768}, {1867, 295}}),
    [](const auto& info) { return std::string(info.param.name); });

// The placer's answers to the platform's reports, one opening at a time, with no window: a window
// of 200 x 100 inside a screen of 640 x 480. openbox draws 1 px borders and a 20 px caption.
const QMargins openbox{1, 20, 1, 1};
const QMargins unframed{};
using Step = Placer::Step;

struct Report {
    QPoint inner;        // the inner area's top-left, as the platform reports it
    QMargins margins;    // the frame's margins, as the platform reports them
    Step step;           // the placer's answer
    QPoint asksAgain{};  // PlacedAgain: the place asked for now
};

struct PlacerCase {
    const char* name;
    Placer::Where where;
    QPoint wanted;
    std::optional<QMargins> frameSeen;   // the frame seen round an earlier window, if any
    QPoint asks;                         // the opening's first request
    std::vector<Report> reports;
    QPoint wantedAfter;                  // where the window is wanted once they are all in
    std::optional<QPoint> reopenedAsks;  // the next opening's request, openbox's frame seen
};

void PrintTo(const PlacerCase& row, std::ostream* out) { *out << row.name; }

class PlacerSteps : public ::testing::TestWithParam<PlacerCase> {};

// The window manager's reports until the frame stands where it was put, and the moves after that:
// each report of a place asked for is the window manager's, and only a move to a place never asked
// for, once settled, is the player's, which the next opening keeps.
TEST_P(PlacerSteps, AnswersEachReportInTurn) {
    const PlacerCase& row = GetParam();
    const Placer::Room room{{200, 100}, vga};
    Placer placer(row.where, row.wanted);
    EXPECT_EQ(placer.open(room, row.frameSeen).asked(), row.asks);
    // Until a frame has been seen, the frame's place is asked for; after, the inner area's.
    EXPECT_EQ(placer.request().byInnerArea, row.frameSeen.has_value());
    for (std::size_t i = 0; i < row.reports.size(); ++i) {
        const Report& report = row.reports[i];
        SCOPED_TRACE("report " + std::to_string(i + 1));
        EXPECT_EQ(placer.reported(report.inner, report.margins, room), report.step);
        if (report.step == Step::PlacedAgain) {
            EXPECT_EQ(placer.request().asked(), report.asksAgain);
            EXPECT_TRUE(placer.request().byInnerArea);
        }
    }
    EXPECT_TRUE(placer.settled());
    EXPECT_EQ(placer.wanted(), row.wantedAfter);
    if (row.reopenedAsks) {
        EXPECT_EQ(placer.open(room, openbox).asked(), *row.reopenedAsks);
    }
}

const auto atWanted = Placer::Where::AtWanted;

INSTANTIATE_TEST_SUITE_P(Cases, PlacerSteps, ::testing::Values(
    PlacerCase{"FramedWhereAsked", atWanted, {100, 50}, openbox, {101, 70},
               {{{101, 70}, openbox, Step::Settled}},
               {100, 50}, QPoint{101, 70}},
    PlacerCase{"TheGuessedFrameIsTheOneDrawn", atWanted, {100, 50}, std::nullopt, {100, 50},
               {{{104, 73}, classicFrame, Step::Settled}},
               {100, 50}, std::nullopt},
    // Put where asked with other margins: asked again for the margins drawn, where it stands
    // already, so no move is to come; the window manager's echo of that is its own.
    PlacerCase{"ReckonedForAGuessedFrameAndStandingRight", atWanted, {100, 50}, std::nullopt, {100, 50},
               {{{101, 70}, openbox, Step::PlacedAgain, {101, 70}},
                {{101, 70}, openbox, Step::Ignored}},
               {100, 50}, QPoint{101, 70}},
    // Against the edges, the guessed frame is larger than the one drawn: placed again, further out.
    // The window manager's late answers to the first request, at its frame or taken as the inner
    // area, are not the player's.
    PlacerCase{"ReckonedForAGuessedFrameAgainstTheEdges", atWanted, {500, 400}, std::nullopt, {432, 353},
               {{{433, 373}, openbox, Step::PlacedAgain, {439, 379}},
                {{439, 379}, openbox, Step::Settled},
                {{433, 373}, openbox, Step::Ignored},
                {{432, 353}, openbox, Step::Ignored}},
               {500, 400}, QPoint{439, 379}},
    PlacerCase{"AnotherFrameThanTheOneSeenBefore", atWanted, {100, 50}, classicFrame, {104, 73},
               {{{104, 73}, openbox, Step::PlacedAgain, {101, 70}},
                {{101, 70}, openbox, Step::Settled}},
               {100, 50}, QPoint{101, 70}},
    PlacerCase{"ReportedBeforeItIsFramed", atWanted, {100, 50}, std::nullopt, {100, 50},
               {{{0, 0}, unframed, Step::NotFramed},
                {{104, 73}, classicFrame, Step::Settled}},
               {100, 50}, std::nullopt},
    // No window manager: the window stands where it was put, with no frame at all.
    PlacerCase{"NoWindowManager", atWanted, {100, 50}, std::nullopt, {100, 50},
               {{{100, 50}, unframed, Step::PlacedAgain, {100, 50}},
                {{100, 50}, unframed, Step::Ignored}},
               {100, 50}, std::nullopt},
    // Asked again at most twice, then the window stays where the window manager put it, this time.
    PlacerCase{"TheWindowManagerInsists", atWanted, {100, 50}, openbox, {101, 70},
               {{{151, 120}, openbox, Step::PlacedAgain, {101, 70}},
                {{151, 120}, openbox, Step::PlacedAgain, {101, 70}},
                {{151, 120}, openbox, Step::Settled},
                // A later report of the place it insisted on is still the window manager's.
                {{151, 120}, openbox, Step::Ignored}},
               {100, 50}, QPoint{101, 70}},
    PlacerCase{"ThePlayerMovesIt", atWanted, {100, 50}, openbox, {101, 70},
               {{{101, 70}, openbox, Step::Settled},
                {{301, 220}, openbox, Step::PlayerMoved}},
               {300, 200}, QPoint{301, 220}},
    PlacerCase{"ThePlayerMovesItPartlyOffTheScreen", atWanted, {100, 50}, openbox, {101, 70},
               {{{101, 70}, openbox, Step::Settled},
                {{601, 30}, openbox, Step::PlayerMoved}},
               {600, 10}, QPoint{439, 30}},
    // Other margins than the window settled with come from the window manager, not the player.
    PlacerCase{"OtherMarginsAfterSettling", atWanted, {100, 50}, openbox, {101, 70},
               {{{101, 70}, openbox, Step::Settled},
                {{300, 200}, unframed, Step::Ignored},
                {{304, 223}, classicFrame, Step::Ignored}},
               {100, 50}, QPoint{101, 70}},
    PlacerCase{"ABoxIsCentredAndKeepsNoMove", Placer::Where::Centred, {}, openbox, {220, 199},
               {{{220, 199}, openbox, Step::Settled},
                {{11, 30}, openbox, Step::Ignored}},
               {0, 0}, QPoint{220, 199}}),
    [](const auto& info) { return std::string(info.param.name); });

class PlacementTest : public ::testing::Test {
protected:
    void TearDown() override { MessageBox::setAnswerer({}); }

    // Positions are the display server's alone on Wayland; there a window opens where it puts it.
    static bool canPlace() { return windowsCanBePlaced(); }

    // Shown and exposed as a player first sees it.
    static ::testing::AssertionResult seen(QWidget* window) {
        ::testing::AssertionResult exposed = testing::waitForExposed(window);
        QCoreApplication::processEvents();
        return exposed;
    }

    static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // The frame the player sees, from the platform window: a widget's frameGeometry() may keep
    // the margins of a move made before the window manager framed it.
    static QRect frameOf(const QWidget& window) { return window.windowHandle()->frameGeometry(); }

    // A window manager frames a window, and may move it, a moment after it is exposed: the frame
    // is checked once it meets the condition, or after a bound.
    static ::testing::AssertionResult frameComes(const QWidget& window, const std::function<bool(QRect)>& condition,
                                                 const std::string& what = "its frame to meet the condition") {
        ::testing::AssertionResult met = testing::waitFor([&] { return condition(frameOf(window)); },
                                                          testing::nameOf(&window) + " " + what);
        const QRect frame = frameOf(window);
        if (!met) met << " (the frame: " << frame.x() << ',' << frame.y() << ' ' << frame.width() << 'x' << frame.height() << ')';
        return met;
    }
    static ::testing::AssertionResult frameAt(const QWidget& window, QPoint place) {
        return frameComes(window, [place](QRect frame) { return frame.topLeft() == place; },
                          "framed at " + std::to_string(place.x()) + ',' + std::to_string(place.y()));
    }

    // Moves the window the way a player's drag reaches the program: as the platform's report of
    // the frame at its new place, which comes a moment after it was asked for.
    static ::testing::AssertionResult playerMoves(Form& window, QPoint place) {
        // A player takes hold of a window once it stands framed at its place, never sooner.
        if (::testing::AssertionResult settled = testing::waitFor([&] { return window.isSettled(); },
                                                                  testing::nameOf(&window) + " to settle at its place");
            !settled) {
            return settled;
        }
        struct Reports : QObject {
            QPoint place;
            bool reported = false;
            bool eventFilter(QObject* watched, QEvent* event) override {
                if (event->type() == QEvent::Move)
                    reported = reported || static_cast<QWindow*>(watched)->frameGeometry().topLeft() == place;
                return false;
            }
        } reports;
        reports.place = place;
        window.windowHandle()->installEventFilter(&reports);
        window.move(place);
        ::testing::AssertionResult arrived = testing::waitFor([&] { return reports.reported; },
            "the report of " + testing::nameOf(&window) + "'s frame moved to " + std::to_string(place.x()) + ',' +
                std::to_string(place.y()));
        window.windowHandle()->removeEventFilter(&reports);
        return arrived;
    }

    // Opens form, runs inside() in its loop, and closes it.
    static void opened(Form& form, const std::function<void()>& inside) {
        testing::inLoop(&form, [&form] { form.openModal(); }, [&form, &inside] {
            inside();
            form.requestClose();
        });
    }
};

// A window that fits opens exactly at its layout position, every time.
TEST_F(PlacementTest, AWindowThatFitsOpensAtItsPosition) {
    if (!canPlace()) GTEST_SKIP() << "the display server places the windows";
    Form form(QStringLiteral("Fits"), {area().x() + 40, area().y() + 30}, {208, 127}, Form::Sizing::ToContent);
    const QPoint position = area().topLeft() + QPoint(40, 30);
    for (int opening = 0; opening < 2; ++opening) {
        opened(form, [&] {
            ASSERT_TRUE(seen(&form));
            EXPECT_TRUE(frameAt(form, position)) << frameOf(form).x() << "," << frameOf(form).y();
        });
    }
}

// Opened again and again, with a pass of the event loop between, as a quick player does, a
// window opens at its place every time: where it stood once is never taken for the player's.
TEST_F(PlacementTest, AWindowReopenedOpensAtTheSamePlaceEveryTime) {
    if (!canPlace()) GTEST_SKIP() << "the display server places the windows";
    const QPoint position = area().topLeft() + QPoint(40, 30);
    Form form(QStringLiteral("Again"), position, {208, 127}, Form::Sizing::ToContent);
    for (int opening = 0; opening < 20; ++opening) {
        opened(form, [&] {
            ASSERT_TRUE(seen(&form)) << "opening " << opening;
            EXPECT_TRUE(frameAt(form, position))
                << "opening " << opening << ": " << frameOf(form).x() << "," << frameOf(form).y();
        });
        QCoreApplication::processEvents();
    }
}

// Once one window has been framed, the frame drawn is known for the next: each opens reckoned
// for it, put in its place before it is shown, and never moved once it is seen. The first
// stands where it fits, so that the frame drawn leaves it where the guessed one put it; the
// next, against the screen's corner, reckoned for another frame, would first stand elsewhere.
TEST_F(PlacementTest, OnceAFrameHasBeenSeenTheNextWindowIsNeverMovedOnceSeen) {
    if (!canPlace()) GTEST_SKIP() << "the display server places the windows";
    const QPoint corner = area().bottomRight() - QPoint(50, 40);
    Form first(QStringLiteral("First"), area().topLeft() + QPoint(40, 30), {208, 127}, Form::Sizing::ToContent);
    opened(first, [&] {
        ASSERT_TRUE(seen(&first));
        ASSERT_TRUE(testing::waitFor([&] { return first.isSettled(); }, "the first window to settle"));
    });
    Form next(QStringLiteral("Next"), corner, {208, 127}, Form::Sizing::ToContent);
    // Where the platform window's inner area stands at each of its reports once it has been
    // exposed, taken before the placement hears of them: the application's filter comes first.
    next.winId();   // the platform window, to watch from its first report
    struct Places : QObject {
        QPointer<QWindow> handle;
        bool exposed = false;
        std::vector<QPoint> places;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (watched != handle) return false;
            if (event->type() == QEvent::Expose && handle->isExposed()) exposed = true;
            if (exposed && (event->type() == QEvent::Expose || event->type() == QEvent::Move)) {
                places.push_back(handle->geometry().topLeft());
            }
            return false;
        }
    } places;
    places.handle = next.windowHandle();
    qApp->installEventFilter(&places);
    QPoint settledAt;
    opened(next, [&] {
        ASSERT_TRUE(seen(&next));
        ASSERT_TRUE(testing::waitFor([&] { return next.isSettled(); }, "the next window to settle"));
        settledAt = next.windowHandle()->geometry().topLeft();
    });
    qApp->removeEventFilter(&places);
    ASSERT_FALSE(places.places.empty());
    for (const QPoint place : places.places) EXPECT_EQ(place, settledAt) << "the window stood elsewhere once seen";
}

// A window whose layout position lies off the screen opens whole, against the edges it crossed.
TEST_F(PlacementTest, AWindowOffTheScreenOpensWholeAgainstTheEdge) {
    if (!canPlace()) GTEST_SKIP() << "the display server places the windows";
    const QPoint offBottomRight = area().bottomRight() - QPoint(50, 40);
    Form form(QStringLiteral("Off"), offBottomRight, {208, 127}, Form::Sizing::ToContent);
    opened(form, [&] {
        ASSERT_TRUE(seen(&form));
        EXPECT_TRUE(frameComes(form, [](QRect frame) {
            return frame.right() == area().right() && frame.bottom() == area().bottom();
        })) << frameOf(form).right() << "," << frameOf(form).bottom();
        EXPECT_TRUE(area().contains(frameOf(form))) << frameOf(form).x() << "," << frameOf(form).y();
    });
}

// Where the player left a window it opens again; if that is off the screen, it comes back inside.
TEST_F(PlacementTest, KeepsWhereThePlayerMovedItInsideTheScreen) {
    if (!canPlace()) GTEST_SKIP() << "the display server places the windows";
    const QPoint layoutPlace = area().topLeft() + QPoint(10, 10);
    Form form(QStringLiteral("Moved"), layoutPlace, {208, 127}, Form::Sizing::ToContent);
    const QPoint playersPlace = area().topLeft() + QPoint(60, 70);
    opened(form, [&] {
        ASSERT_TRUE(seen(&form));
        ASSERT_TRUE(frameAt(form, layoutPlace));
        EXPECT_TRUE(playerMoves(form, playersPlace));
    });
    opened(form, [&] {
        ASSERT_TRUE(seen(&form));
        EXPECT_TRUE(frameAt(form, playersPlace)) << frameOf(form).x() << "," << frameOf(form).y();
    });
    const QPoint partlyOff = area().topRight() + QPoint(-100, 5);
    opened(form, [&] {
        ASSERT_TRUE(seen(&form));
        ASSERT_TRUE(frameAt(form, playersPlace));
        EXPECT_TRUE(playerMoves(form, partlyOff)) << frameOf(form).x() << "," << frameOf(form).y() << " inner " << form.windowHandle()->geometry().x() << "," << form.windowHandle()->geometry().y();
    });
    opened(form, [&] {
        ASSERT_TRUE(seen(&form));
        EXPECT_TRUE(frameComes(form, [&](QRect frame) {
            return frame.right() == area().right() && frame.top() == partlyOff.y();
        })) << frameOf(form).x() << "," << frameOf(form).y();
    });
}

// A box is centred on the screen as it is shown, wide enough for its caption, and its text is
// centred in it when it has no icon.
TEST_F(PlacementTest, ABoxIsCentredAndWideEnoughForItsCaption) {
    QRect frame;
    int labelAlignment = 0;
    int captionWidth = 0;
    MessageBox::setAnswerer([&](const QString&, MessageBox::Kind) {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(seen(box));
        // Centred once the window manager has framed it.
        if (canPlace()) {
            static_cast<void>(frameComes(*box, [](QRect shown) {
                return std::abs(shown.center().x() - area().center().x()) <= 1 &&
                       std::abs(shown.center().y() - area().center().y()) <= 1;
            }));
        }
        frame = frameOf(*box);
        labelAlignment = int(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->alignment());
        captionWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
    });
    MessageBox::show(QStringLiteral("Вы выиграли"));
    EXPECT_GE(frame.width(), captionWidth + 5 * 24);
    EXPECT_EQ(labelAlignment & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    if (!canPlace()) return;
    EXPECT_LE(std::abs(frame.center().x() - area().center().x()), 1);
    EXPECT_LE(std::abs(frame.center().y() - area().center().y()), 1);
}

}  // namespace
}  // namespace tarnivel::toolkit
