// Placement: every window and box opens with its whole frame on the screen.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Placement.h"

#include "platform/Display.h"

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
    return !platform::isWayland();
}

Placement::Placement(QWidget* window, Where where, QPoint wanted)
    : QObject(window), window_(window), where_(where), wanted_(wanted), placed_(wanted) {}

void Placement::shown() {
    if (!windowsCanBePlaced()) return;
    if (where_ == Where::Centred) {
        const QWidget* beneath = QApplication::activeWindow();
        boxScreen_ = beneath && beneath != window_ ? beneath->screen() : QGuiApplication::primaryScreen();
    }
    settled_ = false;
    placings_ = 0;
    asked_.clear();
    place(seenFrame.value_or(classicFrame), seenFrame.has_value());
    // Each opening may bring a new platform window; the frame is reported on it.
    if (QWindow* handle = window_->windowHandle(); handle && handle != watched_) {
        if (watched_) watched_->removeEventFilter(this);
        handle->installEventFilter(this);
        watched_ = handle;
    }
}

bool Placement::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose || event->type() == QEvent::Move) {
        const auto* handle = static_cast<const QWindow*>(watched);
        // The platform has already taken the new state when the event comes.
        if (handle->isVisible() && handle->isExposed()) reported(*handle);
    }
    return false;
}

bool Placement::asked(QPoint frame, QPoint inner) const {
    return std::any_of(asked_.begin(), asked_.end(), [&](QPoint place) { return place == frame || place == inner; });
}

void Placement::reported(const QWindow& handle) {
    // Frames are reckoned from the platform window's own margins: a widget's frameGeometry()
    // keeps the margins of its last move, which may have come before the window was framed.
    const QMargins margins = handle.frameMargins();
    const QPoint inner = handle.geometry().topLeft();
    const QPoint frame = inner - QPoint(margins.left(), margins.top());
    if (settled_) {
        // A window manager answers each of our requests in turn, so a report of a place we
        // asked for, or of other margins, is the window manager's. Anything else is the
        // player's move: the window opens there from now on.
        if (where_ == Where::AtWanted && margins == placedFor_ && !asked(frame, inner)) {
            wanted_ = frame;
            placed_ = frame;
        }
        return;
    }
    // Not framed yet, unless there is no window manager and the window already stands in place.
    if (margins.isNull() && frame != placed_) return;
    seenFrame = margins;
    if (frame == placed_ && margins == placedFor_) {
        settled_ = true;
        return;
    }
    // Reckoned for a guessed frame, or put elsewhere: placed again for the frame drawn. Should the
    // window manager insist on another place, that is where the window stays this time.
    constexpr int mostPlacings = 3;
    if (placings_ < mostPlacings) {
        place(margins, true);
        // A window already standing where it is placed now hears of no move to come.
        settled_ = frame == placed_ && margins == placedFor_;
        return;
    }
    settled_ = true;
    placed_ = frame;
    placedFor_ = margins;
}

void Placement::place(QMargins margins, bool marginsKnown) {
    ++placings_;
    placedFor_ = margins;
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
        asked_.push_back(placed_);
        window_->move(placed_);
        return;
    }
    // Once a frame has been seen, the inner area is placed from its margins: Qt may take a frame
    // position for an inner one then, and the window would open off by its frame.
    const QRect inner(placed_ + QPoint(margins.left(), margins.top()), window_->size());
    asked_.push_back(inner.topLeft());
    if (window_->geometry() != inner) window_->setGeometry(inner);
}

}  // namespace tarnivel::toolkit
