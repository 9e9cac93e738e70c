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
#include <QSize>

#include <optional>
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

// False where the display server alone decides where windows go (the platform says): placement
// then leaves the windows alone.
bool windowsCanBePlaced();

// Where one window's frame goes, opening after opening, reckoned from what it is told alone: the
// window's size, the free area, the frame a window manager was last seen to draw, and the
// platform's reports of the frame. It reads no window, screen or clock.
//
// An opening asks for a place and is settled once the window manager has framed the window and
// the frame stands where it was put; until then every report is the window manager's, and one
// that leaves the frame elsewhere, or framed otherwise than reckoned, is answered by asking
// again, a few times at most. Once settled, a report of a place never asked for is the player's
// move, and only the player's moves change where the window opens next.
class Placer {
public:
    enum class Where {
        AtWanted,   // the frame's top-left at the wanted place, or the nearest that fits
        Centred,    // the frame centred in the free area
    };

    // What a place is reckoned in.
    struct Room {
        QSize window;   // the window's inner size
        QRect area;     // the free area the whole frame must lie in
    };

    // A place asked of the window system.
    struct Request {
        QPoint frame;        // the frame's top-left
        QMargins margins;    // the frame margins that place was reckoned for
        // Before any frame has been seen, a window manager puts the frame where it is asked.
        // Once one has been seen, the inner area is asked for from the margins: Qt may take a
        // frame position for an inner one then, and the window would open off by its frame.
        bool byInnerArea;

        QRect inner(QSize window) const { return {frame + QPoint(margins.left(), margins.top()), window}; }
        QPoint asked() const { return byInnerArea ? frame + QPoint(margins.left(), margins.top()) : frame; }
    };

    enum class Step {
        NotFramed,     // reported before the window manager framed it: nothing to do yet
        Settled,       // the frame stands where it was put, or where the window manager insists
        PlacedAgain,   // framed elsewhere or otherwise: request() is the new place to ask for
        PlayerMoved,   // settled, and moved to a place never asked for: the window opens there next
        Ignored,       // settled, and the window manager's late answer to an earlier request
    };

    // Placings of one opening, the first included, before the window manager has its way.
    static constexpr int mostPlacings = 3;

    explicit Placer(Where where, QPoint wanted = {}) : where_(where), wanted_(wanted) {}

    // Begins an opening. frameSeen: the frame a window manager last drew round one of our
    // windows, if any has been seen; all have the same decorations.
    const Request& open(Room room, std::optional<QMargins> frameSeen);
    // The platform reports the frame where it now is: the inner area's top-left and the margins.
    // room is reckoned for those margins; it is read only to place the window again.
    Step reported(QPoint inner, QMargins margins, Room room);

    // The last place asked for.
    const Request& request() const { return request_; }
    bool settled() const { return settled_; }
    Where where() const { return where_; }
    // Where the frame's top-left is wanted: the layout's place until the player moves the window.
    QPoint wanted() const { return wanted_; }

private:
    void place(Room room, QMargins margins, bool marginsKnown);
    bool standsAsPlaced(QPoint frame, QMargins margins) const {
        return frame == request_.frame && margins == request_.margins;
    }
    Step settle(QMargins margins);
    bool asked(QPoint frame, QPoint inner) const;
    // The steps of reported(), in the order it takes them.
    Step reportedOnceSettled(QPoint frame, QPoint inner, QMargins margins);
    bool playersMove(QPoint frame, QPoint inner, QMargins margins) const;
    bool framed(QPoint frame, QMargins margins) const;
    Step giveWay(QPoint frame, QMargins margins);
    Step placeAgain(QPoint frame, QMargins margins, Room room);

    Where where_;
    QPoint wanted_;
    Request request_{};
    std::vector<QPoint> asked_;   // the places this opening asked for, frame or inner
    QMargins settledMargins_;     // the frame margins the window settled with
    int placings_ = 0;
    bool settled_ = false;
};

// Keeps one top-level window inside its screen, by a Placer fed from the window's platform
// window. The window calls shown() from its non-spontaneous show event (the window is not
// mapped yet).
class Placement : public QObject {
public:
    using Where = Placer::Where;

    // window owns the placement. AtWanted: the frame's top-left goes to wanted where the screen
    // has room for it, and where the player last left the window once it has been moved.
    // Centred: the frame is centred in the free area of the screen of the window it opens over.
    Placement(QWidget* window, Where where, QPoint wanted = {});

    void shown();
    // Framed where it was put, or where the window manager insisted: a move now is the
    // player's. Always so where the display server places the windows.
    bool settled() const { return placer_.settled() || !windowsCanBePlaced(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The room for a frame of the margins given at the place it is wanted.
    Placer::Room roomFor(QMargins margins) const;
    void ask(const Placer::Request& request);
    // The platform reported the shown window's frame where it now is.
    void reported(const QWindow& handle);

    QWidget* window_;
    Placer placer_;
    QPointer<QScreen> boxScreen_;   // centred boxes: the screen of the window beneath
    QPointer<QWindow> watched_;
};

}  // namespace tarnivel::toolkit
