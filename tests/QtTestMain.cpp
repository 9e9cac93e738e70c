// Runs a Qt test executable in one QApplication on the offscreen platform, clock by hand.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Display.h"
#include "toolkit/Application.h"
#include "toolkit/Timer.h"

#include <QApplication>
#include <gtest/gtest.h>

static QtMessageHandler standardHandler = nullptr;

// The offscreen platform warns at every window it cannot raise or hint; nothing to see.
static void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QStringLiteral("This plugin does not support"))) return;
    standardHandler(type, context, text);
}

int main(int argc, char** argv) {
    standardHandler = qInstallMessageHandler(quietHandler);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    // Made as the program makes it, so the tests see the text drawn as a player does.
    const auto application = tarnivel::platform::openApplication(argc, argv);
    tarnivel::toolkit::setUpApplication(QStringLiteral("Tests"));
    tarnivel::toolkit::Timer::setManual(true);
    return tarnivel::platform::leaveApplication(RUN_ALL_TESTS());
}
