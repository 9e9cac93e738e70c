// The controls the windows are built from, each placed at its layout position and size.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>

#include "toolkit/Picture.h"

#include <functional>

namespace tarnivel::toolkit {

// A label. Its text is always plain: nothing it shows is read as markup.
class Label : public QLabel {
public:
    Label(QWidget* parent, QPoint position, const QString& caption, const QFont& font);
    // Sets the caption only when it differs, so an unchanged label is not repainted.
    void setCaption(const QString& caption);
    // Draws the caption in this colour instead of the window-text colour.
    void setTextColour(const QColor& colour);
    // A value label is read out after the label that names it, with a blank between; its
    // accessible name follows every caption change, so a screen reader is told each new value.
    void setHeading(const QString& heading);

private:
    void nameAfterHeading();
    QString heading_;
};

class Button : public QPushButton {
public:
    Button(QWidget* parent, QRect geometry, const QString& caption);
    Button(QWidget* parent, QRect geometry, const QString& caption, const QFont& font);
    // Connects the click to a handler, through the failure guard.
    void onClick(std::function<void()> handler);

protected:
    // Enter presses the button that has the focus, as Space does; either key only alone, not
    // with Ctrl, Alt, Shift or Meta held.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

// A flat button showing a picture; it takes no keyboard focus.
class SpeedButton : public QPushButton {
public:
    SpeedButton(QWidget* parent, QRect geometry, const QString& picture);
    void onClick(std::function<void()> handler);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Picture picture_;
};

// A one-line edit box. Its text is selected when the focus enters it from the keyboard or as its
// window opens, so what is typed replaces it.
class Edit : public QLineEdit {
public:
    Edit(QWidget* parent, QRect geometry, const QString& text, const QFont& font);
    void setTextIfChanged(const QString& text);
    // Centres the text in the whole width inside the frame, for a box barely wider than its text.
    void centreInWholeWidth();

protected:
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool selectAtFocus_ = false;   // the window has just opened
};

// The style's dotted focus frame, drawn just inside a text box that shows no caret.
void drawFocusFrame(const QWidget* box, QPainter* painter, const QRect& inside);

// A window's menu bar: the menu colour across the window's whole width, whatever the window's
// own colour, and a line beneath it.
class MenuBar : public QMenuBar {
public:
    explicit MenuBar(QWidget* window);
    // One pixel taller than its items, for the line.
    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A progress bar drawn flat and smooth: a sunken well filled from the left.
class ProgressBar : public QProgressBar {
public:
    ProgressBar(QWidget* parent, QRect geometry, int minimum, int maximum);
    // A press of any mouse button runs the handler, through the failure guard.
    void onMouseDown(std::function<void()> handler);
    // The bar's accessible name, made by the caller from the position and the maximum and
    // made again at every move: a percentage means nothing on a range that starts at 1.
    using Naming = std::function<QString(int position, int maximum)>;
    void nameByPosition(Naming naming);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void nameAfterPosition();
    int filledWidth() const;
    std::function<void()> mouseDown_;
    Naming naming_;
    // A bar with more positions than pixels moves its fill only every few positions; it is
    // repainted only when the fill it shows would change.
    int paintedWidth_ = -1;
};

// A vertical slider with its minimum at the top and a tick mark at every value on its right.
class Slider : public QSlider {
public:
    Slider(QWidget* parent, QRect geometry, int minimum, int maximum, int pageStep);
};

// A frame drawn inside a window: a sunken or raised box, or a raised double line.
class Bevel : public QFrame {
public:
    enum class Look { Sunken, Raised, RaisedDoubleLine };
    Bevel(QWidget* parent, QRect geometry, Look look);
};

// A picture from our resources, drawn at the screen's pixel density.
class Image : public QWidget {
public:
    enum class Fit { Stretch, TopLeft };
    Image(QWidget* parent, QRect geometry, const QString& picture, Fit fit);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Picture picture_;
    Fit fit_;
    QPixmap rendered_;   // the picture at the current size and pixel density
};

}  // namespace tarnivel::toolkit
