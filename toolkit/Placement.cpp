// Placement: every window and box opens with its whole frame on the screen.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Placement.h"

#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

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

bool windowsCanBePlaced() { return platform::canPlaceWindows(); }

const Placer::Request& Placer::open(Room room, std::optional<QMargins> frameSeen) {
    settled_ = false;
    placings_ = 0;
    asked_.clear();
    place(room, frameSeen.value_or(classicFrame), frameSeen.has_value());
    return request_;
}

Placer::Step Placer::reported(QPoint inner, QMargins margins, Room room) {
    const QPoint frame = inner - QPoint(margins.left(), margins.top());
    if (settled_) return reportedOnceSettled(frame, inner, margins);
    if (!framed(frame, margins)) return Step::NotFramed;
    if (standsAsPlaced(frame, margins)) return settle(margins);
    if (placings_ >= mostPlacings) return giveWay(frame, margins);
    return placeAgain(frame, margins, room);
}

Placer::Step Placer::reportedOnceSettled(QPoint frame, QPoint inner, QMargins margins) {
    if (!playersMove(frame, inner, margins)) return Step::Ignored;
    wanted_ = frame;
    return Step::PlayerMoved;
}

bool Placer::playersMove(QPoint frame, QPoint inner, QMargins margins) const {
    // A window manager answers each of our requests in turn, so a report of a place we asked
    // for, or of other margins, is the window manager's. Anything else is the player's move;
    // only a window that opens where it is wanted keeps it.
    return where_ == Where::AtWanted && margins == settledMargins_ && !asked(frame, inner);
}

bool Placer::framed(QPoint frame, QMargins margins) const {
    // Null margins before the frame is drawn, unless there is no window manager and the window
    // already stands in place.
    return !margins.isNull() || frame == request_.frame;
}

Placer::Step Placer::giveWay(QPoint frame, QMargins margins) {
    // The window manager insists on another place: that is where the window stays this time,
    // and its later reports of that place are its own, not the player's moves.
    asked_.push_back(frame);
    return settle(margins);
}

Placer::Step Placer::placeAgain(QPoint frame, QMargins margins, Room room) {
    // Reckoned for a guessed frame, or put elsewhere: placed again for the frame drawn. A window
    // already standing where it is placed now hears of no move to come, so it is settled at
    // once; the answer is still PlacedAgain, since the frame drawn is new to the caller.
    place(room, margins, true);
    if (standsAsPlaced(frame, margins)) settle(margins);
    return Step::PlacedAgain;
}

void Placer::place(Room room, QMargins margins, bool marginsKnown) {
    ++placings_;
    const QSize frameSize = room.window.grownBy(margins);
    QRect frame(wanted_, frameSize);
    if (where_ == Where::Centred) {
        frame.moveTopLeft({room.area.x() + (room.area.width() - frameSize.width()) / 2,
                           room.area.y() + (room.area.height() - frameSize.height()) / 2});
    }
    request_ = {fitInside(frame, room.area), margins, marginsKnown};
    asked_.push_back(request_.asked());
}

Placer::Step Placer::settle(QMargins margins) {
    settled_ = true;
    settledMargins_ = margins;
    return Step::Settled;
}

bool Placer::asked(QPoint frame, QPoint inner) const {
    return std::any_of(asked_.begin(), asked_.end(), [&](QPoint place) { return place == frame || place == inner; });
}

Placement::Placement(QWidget* window, Where where, QPoint wanted)
    : QObject(window), window_(window), placer_(where, wanted) {}

void Placement::shown() {
    if (!windowsCanBePlaced()) return;
    if (placer_.where() == Where::Centred) {
        const QWidget* beneath = QApplication::activeWindow();
        boxScreen_ = beneath && beneath != window_ ? beneath->screen() : QGuiApplication::primaryScreen();
    }
    ask(placer_.open(roomFor(seenFrame.value_or(classicFrame)), seenFrame));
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

void Placement::reported(const QWindow& handle) {
    // Frames are reckoned from the platform window's own margins: a widget's frameGeometry()
    // keeps the margins of its last move, which may have come before the window was framed.
    const QMargins margins = handle.frameMargins();
    switch (placer_.reported(handle.geometry().topLeft(), margins, roomFor(margins))) {
    case Placer::Step::PlacedAgain:
        seenFrame = margins;
        ask(placer_.request());
        break;
    case Placer::Step::Settled:
        seenFrame = margins;
        break;
    case Placer::Step::NotFramed:
    case Placer::Step::PlayerMoved:
    case Placer::Step::Ignored:
        break;
    }
}

Placer::Room Placement::roomFor(QMargins margins) const {
    const QSize window = window_->size();
    const QRect frame(placer_.wanted(), window.grownBy(margins));
    const QScreen* screen = placer_.where() != Where::Centred ? screenFor(frame)
                            : boxScreen_ ? boxScreen_.data() : QGuiApplication::primaryScreen();
    // With no screen there is nothing to fit the frame in: it goes where it is wanted.
    if (!screen) return {window, frame};
    QRect area = screen->availableGeometry();
    // Scaled, the frame's margins come rounded to whole points and the frame may reach a device
    // pixel further than they say: a point of room against the far edges keeps it on the screen.
    if (window_->devicePixelRatioF() != 1.0) area.adjust(0, 0, -1, -1);
    return {window, area};
}

void Placement::ask(const Placer::Request& request) {
    if (!request.byInnerArea) {
        window_->move(request.frame);
        return;
    }
    const QRect inner = request.inner(window_->size());
    if (window_->geometry() != inner) window_->setGeometry(inner);
}

}  // namespace tarnivel::toolkit
