// Message boxes under a held key: the key's first press closes the box on top, and the repeats
// that go on to the box beneath close nothing.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/MessageBox.h"

#include "tests/ActiveWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace tarnivel::toolkit {
namespace {

class MessageBoxTest : public ::testing::Test {
protected:
    void TearDown() override { MessageBox::setAnswerer({}); }
};

// Escape, Return and Enter each close a box at their press. Held on a box open over another,
// the key closes the top box; its repeats, which then reach the box beneath, leave that box
// open, and a new press closes it.
TEST_F(MessageBoxTest, AHeldKeyClosesOnlyTheTopBox) {
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        bool topClosed = false, beneathStayed = false, beneathClosedByANewPress = false;
        MessageBox::setAnswerer([&](const QString& text, MessageBox::Kind) {
            QWidget* const box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(testing::waitForActive(box));
            if (text == QStringLiteral("top")) {
                QTest::keyPress(box->windowHandle(), key);
                topClosed = !box->isVisible();
                return;
            }
            QWidget* const focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            MessageBox::show(QStringLiteral("top"));
            for (int repeat = 0; repeat < 3; ++repeat) {
                QKeyEvent held(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(focus, &held);
            }
            beneathStayed = box->isVisible();
            QTest::keyRelease(box->windowHandle(), key);
            QTest::keyPress(box->windowHandle(), key);
            beneathClosedByANewPress = !box->isVisible();
        });
        MessageBox::show(QStringLiteral("beneath"));
        EXPECT_TRUE(topClosed);
        EXPECT_TRUE(beneathStayed);
        EXPECT_TRUE(beneathClosedByANewPress);
    }
}

}  // namespace
}  // namespace tarnivel::toolkit
