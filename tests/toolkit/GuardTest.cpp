// The failure guard: a handler's exception is shown in an error box and the program goes on.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Application.h"
#include "toolkit/Guard.h"
#include "toolkit/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <stdexcept>

namespace tarnivel::toolkit {
namespace {

// A full stop is added when the text's last character comes after "." in character order.
TEST(GuardTest, FullStopRule) {
    const struct { const char* text; const char* shown; } cases[] = {
        {"Text exceeds memo capacity", "Text exceeds memo capacity."},
        {"Disk full!", "Disk full!"},
        {"Done.", "Done."},
        {"Code 42", "Code 42."},
        {"Сбой", "Сбой."},
        {"", ""},
        {"x)", "x)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureText(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
    }
}

// The error box has the application's title, the error icon and the failure's text; the
// handler's changes made before the throw stay, and what follows the guard runs.
TEST(GuardTest, FailureIsShownAndTheProgramGoesOn) {
    std::vector<QString> shown;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool iconDrawn = false;
    MessageBox::setAnswerer([&](const QString& text, MessageBox::Kind kind) {
        EXPECT_EQ(kind, MessageBox::Kind::Error);
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            caption = box->windowTitle();
            icon = box->icon();
            iconDrawn = !box->iconPixmap().isNull();
        }
        shown.push_back(text);
    });
    int changes = 0;
    runGuarded([&] {
        ++changes;
        throw std::runtime_error("Text exceeds memo capacity");
    });
    runGuarded([&] { ++changes; });
    MessageBox::setAnswerer({});
    EXPECT_EQ(shown, std::vector<QString>{QStringLiteral("Text exceeds memo capacity.")});
    EXPECT_FALSE(applicationTitle().isEmpty());
    EXPECT_EQ(caption, applicationTitle());   // the title the application was set up with
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_TRUE(iconDrawn);
    EXPECT_EQ(changes, 2);
}

// Boxes show their text as plain text with one OK button and no icon.
TEST(GuardTest, MessageBoxShowsPlainText) {
    QMessageBox* seen = nullptr;
    Qt::TextFormat format = Qt::RichText;
    QMessageBox::Icon icon = QMessageBox::Critical;
    int buttons = 0;
    MessageBox::setAnswerer([&](const QString&, MessageBox::Kind) {
        seen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!seen) return;
        format = seen->textFormat();
        icon = seen->icon();
        buttons = static_cast<int>(seen->buttons().size());
    });
    MessageBox::show(QStringLiteral("<b>x</b>"));
    MessageBox::setAnswerer({});
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, 1);
}

}  // namespace
}  // namespace tarnivel::toolkit
