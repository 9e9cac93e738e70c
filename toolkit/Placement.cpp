// Placement: every window and box opens with its whole frame on the screen.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Placement.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace tarnivel::toolkit {
namespace {

// The frame the window manager last drew round one of our windows. All our windows have the same
// decorations, so once one has been framed, the others' frames are known before they are mapped.
std::optional<QMargins> seenFrame;

int fitAxis(int start, int length, int areaStart, int areaLength) {
    if (length >= areaLength) return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

QScreen* screenFor(QRect frame) {
    if (QScreen* screen = QGuiApplication::screenAt(frame.center())) return screen;
    if (QScreen* screen = QGuiApplication::screenAt(frame.topLeft())) return screen;
    return QGuiApplication::primaryScreen();
}

}  // namespace

QPoint fitInside(QRect frame, QRect area) {
    return {fitAxis(frame.x(), frame.width(), area.x(), area.width()),
            fitAxis(frame.y(), frame.height(), area.y(), area.height())};
}

bool windowsCanBePlaced() {
    // A Wayland client neither learns nor chooses where its windows are.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

Placement::Placement(QWidget* window, Where where, QPoint wanted)
    : QObject(window), window_(window), where_(where), wanted_(wanted), placed_(wanted) {}

void Placement::shown() {
    if (!windowsCanBePlaced()) return;
    if (where_ == Where::Centred) {
        const QWidget* beneath = QApplication::activeWindow();
        boxScreen_ = beneath && beneath != window_ ? beneath->screen() : QGuiApplication::primaryScreen();
    }
    place(seenFrame.value_or(classicFrame), seenFrame.has_value());
    // The real frame is known once the window manager has framed the window, by its first
    // exposure; should it differ from the guess, the window moves to its place for the real one.
    if (QWindow* handle = window_->windowHandle(); handle && !watching_) {
        handle->installEventFilter(this);
        watching_ = true;
    }
}

void Placement::hidden() {
    // Anywhere else than where it was put, the player has moved it: that is where it goes next.
    if (where_ == Where::AtWanted && window_->pos() != placed_) wanted_ = window_->pos();
}

bool Placement::eventFilter(QObject* watched, QEvent* event) {
    auto* handle = static_cast<QWindow*>(watched);
    if (event->type() == QEvent::Expose && handle->isExposed()) {
        handle->removeEventFilter(this);
        watching_ = false;
        seenFrame = handle->frameMargins();
        place(*seenFrame, true);
    }
    return false;
}

void Placement::place(QMargins margins, bool marginsKnown) {
    const QSize frameSize = window_->size().grownBy(margins);
    QRect frame(wanted_, frameSize);
    QRect area;
    if (where_ == Where::Centred) {
        if (!boxScreen_) return;
        area = boxScreen_->availableGeometry();
        frame.moveTopLeft({area.x() + (area.width() - frameSize.width()) / 2,
                           area.y() + (area.height() - frameSize.height()) / 2});
    } else {
        const QScreen* screen = screenFor(frame);
        if (!screen) return;
        area = screen->availableGeometry();
    }
    // Scaled, the frame's margins come rounded to whole points and the frame may reach a device
    // pixel further than they say: a point of room against the far edges keeps it on the screen.
    if (window_->devicePixelRatioF() != 1.0) area.adjust(0, 0, -1, -1);
    placed_ = fitInside(frame, area);
    if (!marginsKnown) {
        // Before any frame has been seen, the window manager puts the frame where it is asked.
        window_->move(placed_);
        return;
    }
    // Once a frame has been seen, the inner area is placed from its margins: Qt may take a frame
    // position for an inner one then, and the window would open off by its frame.
    const QRect inner(placed_ + QPoint(margins.left(), margins.top()), window_->size());
    // A window opening again where it was keeps the rule of its last placing, with its frame
    // (move()) at its first opening, and Qt then reckons the frame's place from margins it may
    // not know again yet: under openbox 9 windows in 36 reopened off by its frame, and none in
    // 60 once its inner area is set afresh. Setting the same area again is ignored (2 in 20
    // still off), so it is set through a neighbouring one.
    if (QWindow* handle = window_->windowHandle(); handle && handle->geometry() == inner) {
        handle->setGeometry(inner.translated(1, 0));
        handle->setGeometry(inner);
    }
    if (window_->geometry() != inner) window_->setGeometry(inner);
}

}  // namespace tarnivel::toolkit
