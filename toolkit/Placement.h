// Where a top-level window opens: wholly inside the free area of its screen, as near as can be to
// where it is wanted, so no window the player must use ever opens out of reach.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <vector>

class QScreen;
class QWidget;
class QWindow;

namespace tarnivel::toolkit {

// The classic frame the layout's outer sizes count: 4 px borders and a 19 px caption. Until a
// window manager has framed one of our windows, it stands in for the real frame.
inline constexpr QMargins classicFrame{4, 4 + 19, 4, 4};

// The top-left corner nearest to frame's own that puts the whole frame inside area; on an axis
// where the frame is larger than the area, the area's start, so the caption bar stays in reach.
QPoint fitInside(QRect frame, QRect area);

// False where the display server alone decides where windows go (Wayland): placement then
// leaves the windows alone.
bool windowsCanBePlaced();

// Keeps one top-level window inside its screen. The window calls shown() from its
// non-spontaneous show event (the window is not mapped yet).
//
// The window is settled once the window manager has framed it and the frame stands where it was
// put; until then every move is the window manager's, and one that leaves the frame elsewhere is
// answered by placing the window again. Only a later move to a place never asked for is the
// player's, and only the player's moves change where the window opens next.
class Placement : public QObject {
public:
    enum class Where { AtWanted, Centred };

    // window owns the placement. AtWanted: the frame's top-left goes to wanted where the screen
    // has room for it, and where the player last left the window once it has been moved.
    // Centred: the frame is centred in the free area of the screen of the window it opens over.
    Placement(QWidget* window, Where where, QPoint wanted = {});

    void shown();
    // Framed where it was put, or where the window manager insisted: a move now is the
    // player's. Always so where the display server places the windows.
    bool settled() const { return settled_ || !windowsCanBePlaced(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Moves the window to its place for the frame margins given, known or guessed.
    void place(QMargins margins, bool marginsKnown);
    // The platform reported the shown window's frame where it now is.
    void reported(const QWindow& handle);
    // Whether this opening asked for a frame or an inner area at either place.
    bool asked(QPoint frame, QPoint inner) const;

    QWidget* window_;
    Where where_;
    QPoint wanted_;
    QPoint placed_;                 // where this opening put the frame's top-left
    QMargins placedFor_;            // the frame margins that place was reckoned for
    QPointer<QScreen> boxScreen_;   // centred boxes: the screen of the window beneath
    std::vector<QPoint> asked_;     // the places this opening asked for, frame or inner
    QPointer<QWindow> watched_;
    bool settled_ = false;
    int placings_ = 0;              // placings this opening, the first included
};

}  // namespace tarnivel::toolkit
