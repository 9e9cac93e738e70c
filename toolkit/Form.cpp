// Form: geometry from the layout tables, kept on the screen, and the deferred-close modal loop.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Form.h"

#include "platform/Frame.h"
#include "platform/Window.h"
#include "toolkit/Beneath.h"
#include "toolkit/Controls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace tarnivel::toolkit {

Form::Form(const QString& caption, QPoint screenPosition, QSize outerSize, Sizing sizing)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      area_(new QWidget(this)),
      placement_(new Placement(this, Placement::Where::AtWanted, screenPosition)),
      closeWake_(new QTimer(this)) {
    // Coarse and longer than 20 ms, Windows sends it as timer messages of the system's own, not
    // as posted events; it repeats, so one taken by a loop running inside leaves the next.
    closeWake_->setInterval(25);
    closeWake_->setTimerType(Qt::CoarseTimer);
    setWindowTitle(caption);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(area_, 1);

    const QSize client = outerSize - QSize(frameWidth, frameHeight);
    if (sizing == Sizing::ToContent) {
        // A window sized to its content keeps that size when its border is dragged, and offers
        // no maximise.
        setFixedSize(client);
        platform::keepSizeFixed(this);
    } else {
        resize(client);
    }
    move(screenPosition);
}

QMenuBar* Form::addMenuBar() {
    if (!menuBar_) {
        menuBar_ = new MenuBar(this);
        layout()->setMenuBar(menuBar_);
    }
    return menuBar_;
}

void Form::openModal() { runLoop(Qt::ApplicationModal); }

void Form::run() { runLoop(Qt::NonModal); }

void Form::requestClose() {
    closeRequested_ = true;
    if (!loop_) return;
    loop_->quit();
    // The quit wakes the loop should it be waiting. Qt's Windows event dispatcher loses that
    // wake-up where the asking handler goes on to run events itself (a box it opens and closes,
    // a key a test sends): the loop would then wait for whatever message comes next, with the
    // clock stopped or no other timer running, for ever. A timer's messages cannot be lost so,
    // and this one ticks only until the loop has returned.
    closeWake_->start();
}

void Form::closeEvent(QCloseEvent* event) {
    // The close box asks like any handler does; the loop does the hiding.
    event->ignore();
    if (open_) requestClose();
}

// A held Escape's repeats are not a second press: the first press closes the box or window
// above, and its repeats would go on to close the one beneath.
void Form::keyPressEvent(QKeyEvent* event) {
    const bool alone = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!closesOnEscape_ || event->key() != Qt::Key_Escape || !alone) {
        return QWidget::keyPressEvent(event);
    }
    event->accept();
    if (open_ && !event->isAutoRepeat()) requestClose();
}

void Form::showEvent(QShowEvent* event) {
    // Every opening, not a restore from the task bar: the window opens whole on its screen.
    if (!event->spontaneous()) placement_->shown();
    QWidget::showEvent(event);
}

void Form::runLoop(Qt::WindowModality modality) {
    if (open_) return;
    open_ = true;
    closeRequested_ = false;
    const QPointer<QWindow> beneath = windowBeneath();
    onOpening();
    setWindowModality(modality);
    if (modality != Qt::NonModal) keepWith(this, beneath);
    // Shown at its size and place: show() would open a window that is no dialog over the whole
    // screen where the platform says windows open so (the browser's does).
    setVisible(true);
    activateWindow();
    // A loop's quit() is seen only once control is back in that loop: after the handler that
    // asked, and every loop it opened, have returned. exec() forgets a quit() asked before it
    // starts, so a close asked for while the window was opening is kept by the flag alone.
    QEventLoop loop;
    if (!closeRequested_) {
        loop_ = &loop;
        loop.exec();
        loop_ = nullptr;
        closeWake_->stop();
    }
    // Hidden as the display needs it: under Wayland once its last frame has been answered.
    // The platform's window goes with the hiding, the widgets stay: an X window manager may
    // still be letting go of a window as it is mapped again, and then leaves it unframed, not
    // shown or out of the keyboard's reach. Each opening so maps a window of its own. Nothing
    // runs between the two, since an activation that reaches the hidden window moves its
    // focus off the control it reopens on.
    platform::hideWindow(this, [this] {
        hide();
        destroy();
    });
    open_ = false;
    // The window it opened over gets the keyboard back, even where no window manager
    // hands it on.
    if (beneath && beneath->isVisible()) beneath->requestActivate();
}

}  // namespace tarnivel::toolkit
