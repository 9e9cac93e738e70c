// The bare window the browser build is judged beside: one window with one label, its own main.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The start window's size; a plain top-level window, as the start window is, which the wasm
    // platform opens over the whole screen.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(437, 293);
    QLabel label(QStringLiteral("Bare window"), &window);
    label.move(160, 152);
    window.show();
    return application.exec();
}
