// The baseline beside which the game's start-up and memory are judged: one window, one label.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // As large as the start window's picture, so both put the same pixels on the screen.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    window.resize(429, 266);
    QLabel label(QStringLiteral("Baseline"), &window);
    label.move(160, 152);
    window.show();
    return application.exec();
}
