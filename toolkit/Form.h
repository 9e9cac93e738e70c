// A top-level window: caption, screen position, outer size, and a modal loop whose close is
// deferred until control is back in that loop.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Placement.h"

#include <QWidget>

class QEventLoop;
class QMenuBar;
class QTimer;

namespace tarnivel::toolkit {

class Form : public QWidget {
public:
    // Outer sizes count the classic frame.
    static constexpr int frameWidth = classicFrame.left() + classicFrame.right();
    static constexpr int frameHeight = classicFrame.top() + classicFrame.bottom();

    enum class Sizing { ToContent, Free };

    Form(const QString& caption, QPoint screenPosition, QSize outerSize, Sizing sizing);

    // Where the controls go, at the positions of the layout. In a window with a menu bar the
    // bar takes its own height above this area.
    QWidget* area() const { return area_; }
    QMenuBar* addMenuBar();

    // Shows the window modally over the others and returns once it has closed.
    void openModal();
    // Shows the window as the application's main window and returns once it has closed.
    void run();

    // Asks the window to close. The close takes effect when control is back in this window's
    // own loop: after the asking handler has returned and every window or box opened above
    // this one has closed. The window is then hidden; its widgets, never destroyed, keep their
    // state for the next opening.
    void requestClose();
    // Escape, pressed alone where the control with the focus has no use for it, asks the
    // window to close as its close box does. Off unless set.
    void setClosesOnEscape(bool closes) { closesOnEscape_ = closes; }

    bool isOpen() const { return open_; }
    // Shown, framed and standing where it opens: what the player sees is final.
    bool isSettled() const { return open_ && isVisible() && placement_->settled(); }
    // Open, with a close asked for that has not taken effect yet.
    bool isClosing() const { return open_ && closeRequested_; }

protected:
    // Runs each time the window opens, before it is shown; not on mere focus changes.
    virtual void onOpening() {}

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void runLoop(Qt::WindowModality modality);

    QWidget* area_;
    QMenuBar* menuBar_ = nullptr;
    Placement* placement_;
    QTimer* closeWake_;
    QEventLoop* loop_ = nullptr;   // this window's loop while it runs
    bool open_ = false;
    bool closeRequested_ = false;
    bool closesOnEscape_ = false;
};

}  // namespace tarnivel::toolkit
