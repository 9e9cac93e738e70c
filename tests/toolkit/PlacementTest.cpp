// Placement: a window opens where the layout puts it when its whole frame fits the free area of
// the screen, else moved the least that makes it fit; boxes open centred. Where the player moved a
// window, it opens there next time, pulled back inside should that be off the screen.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Form.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Placement.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tarnivel::toolkit {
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

class PlacementTest : public ::testing::Test {
protected:
    void TearDown() override { MessageBox::setAnswerer({}); }

    // Positions are the display server's alone on Wayland; there a window opens where it puts it.
    static bool canPlace() { return windowsCanBePlaced(); }

    // Shown and exposed as a player first sees it, its frame known.
    static bool seen(QWidget* window) {
        if (!QTest::qWaitForWindowExposed(window)) return false;
        QCoreApplication::processEvents();
        return true;
    }

    static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // Opens form, runs inside() in its loop, and closes it.
    static void opened(Form& form, const std::function<void()>& inside) {
        QTimer::singleShot(0, &form, [&form, inside] {
            inside();
            form.requestClose();
        });
        form.openModal();
    }
};

// A window that fits opens exactly at its layout position, every time.
TEST_F(PlacementTest, AWindowThatFitsOpensAtItsPosition) {
    if (!canPlace()) GTEST_SKIP() << "the display server places the windows";
    Form form(QStringLiteral("Fits"), {area().x() + 40, area().y() + 30}, {208, 127}, Form::Sizing::ToContent);
    for (int opening = 0; opening < 2; ++opening) {
        opened(form, [&] {
            ASSERT_TRUE(seen(&form));
            // A window manager frames the window a moment after it is exposed; the frame it
            // draws is what must stand at the position.
            const QPoint position = area().topLeft() + QPoint(40, 30);
            static_cast<void>(QTest::qWaitFor([&] { return form.frameGeometry().topLeft() == position; }, 2000));
            EXPECT_EQ(form.frameGeometry().topLeft(), position);
        });
    }
}

// A window whose layout position lies off the screen opens whole, against the edges it crossed.
TEST_F(PlacementTest, AWindowOffTheScreenOpensWholeAgainstTheEdge) {
    if (!canPlace()) GTEST_SKIP() << "the display server places the windows";
    const QPoint offBottomRight = area().bottomRight() - QPoint(50, 40);
    Form form(QStringLiteral("Off"), offBottomRight, {208, 127}, Form::Sizing::ToContent);
    opened(form, [&] {
        ASSERT_TRUE(seen(&form));
        EXPECT_TRUE(area().contains(form.frameGeometry())) << form.frameGeometry().x() << "," << form.frameGeometry().y();
        EXPECT_EQ(form.frameGeometry().right(), area().right());
        EXPECT_EQ(form.frameGeometry().bottom(), area().bottom());
    });
}

// Where the player left a window it opens again; if that is off the screen, it comes back inside.
TEST_F(PlacementTest, KeepsWhereThePlayerMovedItInsideTheScreen) {
    if (!canPlace()) GTEST_SKIP() << "the display server places the windows";
    // Known flaw: under openbox a window opened again the moment it was closed is now and then
    // (1 run in 25 to 1 in 4 here) not exposed at all within five seconds. The screens of
    // Screens.sh, where a player's pace opens the windows, check the same rule on X.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "openbox does not always show a window reopened at once";
    Form form(QStringLiteral("Moved"), {area().x() + 10, area().y() + 10}, {208, 127}, Form::Sizing::ToContent);
    // The window system moves a window a moment after it is asked to.
    const auto movedTo = [&form](QPoint place) {
        return QTest::qWaitFor([&] { return form.frameGeometry().topLeft() == place; }, 2000);
    };
    const QPoint playersPlace = area().topLeft() + QPoint(60, 70);
    opened(form, [&] {
        ASSERT_TRUE(seen(&form));
        form.move(playersPlace);
        EXPECT_TRUE(movedTo(playersPlace));
    });
    opened(form, [&] {
        ASSERT_TRUE(seen(&form));
        EXPECT_TRUE(movedTo(playersPlace)) << form.frameGeometry().x() << "," << form.frameGeometry().y();
    });
    const QPoint partlyOff = area().topRight() + QPoint(-20, 5);
    opened(form, [&] {
        ASSERT_TRUE(seen(&form));
        form.move(partlyOff);
        EXPECT_TRUE(movedTo(partlyOff));
    });
    opened(form, [&] {
        ASSERT_TRUE(seen(&form));
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const QRect frame = form.frameGeometry();
            return frame.right() == area().right() && frame.top() == partlyOff.y();
        }, 2000)) << form.frameGeometry().x() << "," << form.frameGeometry().y();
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
        frame = box->frameGeometry();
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
