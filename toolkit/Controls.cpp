// The controls: placement, plain text, guarded handlers, and the few that draw themselves.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Controls.h"

#include "toolkit/Guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <qdrawutil.h>
#include <QStyleOption>
#include <QStyleOptionButton>

namespace tarnivel::toolkit {
namespace {

// QProgressBar::setValue repaints at once wherever it reckons that its own paint event would draw
// the fill anew: from the groove the style gives and the value that its paint event last drew.
// Our bars paint themselves, so that value is never recorded, and the reckoning says "repaint"
// at every position: at every chunk's worth in Qt 6.4, at every pixel's worth in Qt 6.8. An
// empty groove makes both versions' reckoning say "no"; ProgressBar repaints when its fill
// changes instead.
class SelfPaintedBarStyle : public QProxyStyle {
public:
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override {
        if (element == SE_ProgressBarGroove) return {};
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

QStyle* selfPaintedBarStyle() {
    static QPointer<SelfPaintedBarStyle> style;
    if (!style) {
        style = new SelfPaintedBarStyle;
        style->setParent(qApp);   // one for the application's life, like its own style
    }
    return style;
}

}  // namespace

void drawFocusFrame(const QWidget* box, QPainter* painter, const QRect& inside) {
    QStyleOptionFocusRect frame;
    frame.initFrom(box);
    frame.rect = inside;
    frame.backgroundColor = box->palette().color(QPalette::Base);
    box->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter, box);
}

Label::Label(QWidget* parent, QPoint position, const QString& caption, const QFont& font)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setFont(font);
    move(position);
    setText(caption);
    adjustSize();
}

void Label::setCaption(const QString& caption) {
    if (caption == text()) return;
    setText(caption);
    adjustSize();   // labels size themselves to their caption
    nameAfterHeading();
}

void Label::setHeading(const QString& heading) {
    heading_ = heading;
    nameAfterHeading();
}

void Label::nameAfterHeading() {
    if (!heading_.isEmpty()) setAccessibleName(heading_ + u' ' + text());
}

void Label::setTextColour(const QColor& colour) {
    QPalette colours = palette();
    if (colours.color(QPalette::WindowText) == colour) return;
    colours.setColor(QPalette::WindowText, colour);
    setPalette(colours);
}

Button::Button(QWidget* parent, QRect geometry, const QString& caption)
    : QPushButton(caption, parent) {
    setGeometry(geometry);
    // Enter presses the focused button below, as Space does; a default button of its window,
    // which Qt would draw with a thicker frame, none of the windows has.
    setAutoDefault(false);
}

Button::Button(QWidget* parent, QRect geometry, const QString& caption, const QFont& font)
    : Button(parent, geometry, caption) {
    setFont(font);
}

void Button::onClick(std::function<void()> handler) {
    connect(this, &QPushButton::clicked, this, guarded(std::move(handler)));
}

namespace {
bool isEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}
bool isSpace(const QKeyEvent* event) {
    return event->key() == Qt::Key_Space || event->key() == Qt::Key_Select;
}
// Only the key alone presses a button; with Ctrl, Alt, Shift or Meta held it is the window's.
bool isPlain(const QKeyEvent* event) {
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
}  // namespace

// As with Space: the key pushes the button down and its release clicks it, once however long
// the key is held; a focus lost in between lets it up without a click. The release lets the
// button up whatever modifier has been pressed since, as Qt's Space does.
void Button::keyPressEvent(QKeyEvent* event) {
    if ((isEnter(event) || isSpace(event)) && !isPlain(event)) return event->ignore();
    if (!isEnter(event)) return QPushButton::keyPressEvent(event);
    if (!event->isAutoRepeat()) setDown(true);
    event->accept();
}

void Button::keyReleaseEvent(QKeyEvent* event) {
    if (!isEnter(event)) return QPushButton::keyReleaseEvent(event);
    event->accept();
    if (event->isAutoRepeat() || !isDown()) return;
    setDown(false);
    click();
}

SpeedButton::SpeedButton(QWidget* parent, QRect geometry, const QString& picture)
    : QPushButton(parent), picture_(picture) {
    setGeometry(geometry);
    setFocusPolicy(Qt::NoFocus);
    setFlat(true);
    setAutoDefault(false);
}

void SpeedButton::onClick(std::function<void()> handler) {
    connect(this, &QPushButton::clicked, this, guarded(std::move(handler)));
}

void SpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect box = rect();
    if (isDown() || underMouse()) {
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = box;
        frame.lineWidth = 1;
        frame.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
    }
    // The picture is centred; what does not fit is cut off, as on a flat picture button.
    QSizeF size = picture_.defaultSize();
    QPointF corner((box.width() - size.width()) / 2.0, (box.height() - size.height()) / 2.0);
    if (isDown()) corner += QPointF(1, 1);
    painter.setClipRect(box.adjusted(1, 1, -1, -1));
    picture_.render(painter, QRectF(corner, size));
}

Edit::Edit(QWidget* parent, QRect geometry, const QString& text, const QFont& font)
    : QLineEdit(text, parent) {
    setGeometry(geometry);
    setFont(font);
}

void Edit::setTextIfChanged(const QString& newText) {
    if (newText != text()) setText(newText);
}

void Edit::centreInWholeWidth() {
    // Qt keeps a margin of 2 px on either side of a line's text inside the frame; a number in
    // a narrow box needs every pixel the frame leaves.
    constexpr int qtMargin = 2;
    setTextMargins(-qtMargin, 0, -qtMargin, 0);
    setAlignment(Qt::AlignCenter);
}

void Edit::showEvent(QShowEvent* event) {
    QLineEdit::showEvent(event);
    selectAtFocus_ = true;
}

// Qt selects the text when Tab brings the focus; an edit box selects it as well when the focus
// comes with its window's opening, never when a click places the caret.
void Edit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (selectAtFocus_ && event->reason() != Qt::MouseFocusReason) selectAll();
    selectAtFocus_ = false;
}

// A read-only box shows no caret, so it shows the focus by the style's focus frame instead.
void Edit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!isReadOnly() || !hasFocus()) return;
    QPainter painter(this);
    drawFocusFrame(this, &painter, contentsRect().adjusted(1, 1, -1, -1));
}

MenuBar::MenuBar(QWidget* window) : QMenuBar(window) {
    // The bar keeps the system's colours, not those of the window it stands in.
    setPalette(QApplication::palette());
    setAutoFillBackground(true);
}

QSize MenuBar::sizeHint() const { return QMenuBar::sizeHint() + QSize(0, 1); }

int MenuBar::heightForWidth(int width) const { return QMenuBar::heightForWidth(width) + 1; }

void MenuBar::paintEvent(QPaintEvent* event) {
    QMenuBar::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}

ProgressBar::ProgressBar(QWidget* parent, QRect geometry, int minimum, int maximum)
    : QProgressBar(parent) {
    setGeometry(geometry);
    setRange(minimum, maximum);
    setValue(minimum);
    setTextVisible(false);
    setFocusPolicy(Qt::NoFocus);
    setStyle(selfPaintedBarStyle());
    connect(this, &QProgressBar::valueChanged, this, [this] {
        if (filledWidth() != paintedWidth_) update();
    });
}

void ProgressBar::onMouseDown(std::function<void()> handler) { mouseDown_ = std::move(handler); }

void ProgressBar::nameByPosition(Naming naming) {
    if (!naming_) {
        connect(this, &QProgressBar::valueChanged, this, [this] { nameAfterPosition(); });
    }
    naming_ = std::move(naming);
    nameAfterPosition();
}

void ProgressBar::nameAfterPosition() {
    if (naming_) setAccessibleName(naming_(value(), maximum()));
}

void ProgressBar::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (mouseDown_) runGuarded(mouseDown_);
}

int ProgressBar::filledWidth() const {
    const int span = maximum() - minimum();
    if (span <= 0) return 0;
    const int inside = width() - 2;
    return static_cast<int>(static_cast<long long>(inside) * (value() - minimum()) / span);
}

void ProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect well = rect();
    qDrawShadePanel(&painter, well, palette(), true, 1);
    const QRect inside = well.adjusted(1, 1, -1, -1);
    const int filled = filledWidth();
    paintedWidth_ = filled;
    if (filled <= 0) return;
    const QColor fill = isEnabled() ? palette().color(QPalette::Highlight)
                                    : palette().color(QPalette::Disabled, QPalette::WindowText);
    painter.fillRect(QRect(inside.topLeft(), QSize(filled, inside.height())), fill);
}

Slider::Slider(QWidget* parent, QRect geometry, int minimum, int maximum, int pageStep)
    : QSlider(Qt::Vertical, parent) {
    setGeometry(geometry);
    setRange(minimum, maximum);
    setSingleStep(1);
    setPageStep(pageStep);
    setTickPosition(QSlider::TicksRight);
    setTickInterval(1);
    // The minimum stands at the top, and Down and Page Down move the thumb down, towards
    // the maximum, as on a classic vertical track bar.
    setInvertedAppearance(true);
    setInvertedControls(true);
}

Bevel::Bevel(QWidget* parent, QRect geometry, Look look) : QFrame(parent) {
    setGeometry(geometry);
    switch (look) {
    case Look::Sunken: setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    case Look::Raised: setFrameStyle(QFrame::Panel | QFrame::Raised); break;
    case Look::RaisedDoubleLine: setFrameStyle(QFrame::Box | QFrame::Raised); break;
    }
    setLineWidth(1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

Image::Image(QWidget* parent, QRect geometry, const QString& picture, Fit fit)
    : QWidget(parent), picture_(picture), fit_(fit) {
    setGeometry(geometry);
}

void Image::paintEvent(QPaintEvent*) {
    const qreal density = devicePixelRatioF();
    const QRectF target = fit_ == Fit::Stretch ? QRectF(rect())
                                               : QRectF(QPointF(0, 0), picture_.defaultSize());
    QPainter painter(this);
    if (picture_.isBitmapAt(target.size(), density)) {
        // Pixels rendered ahead are copied as they are: a cache would only hold them twice.
        rendered_ = QPixmap();
        picture_.render(painter, target);
        return;
    }
    const QSize pixels = (QSizeF(size()) * density).toSize();
    if (rendered_.size() != pixels || rendered_.devicePixelRatio() != density) {
        rendered_ = QPixmap(pixels);
        rendered_.setDevicePixelRatio(density);
        rendered_.fill(Qt::transparent);
        QPainter canvas(&rendered_);
        picture_.render(canvas, target);
    }
    painter.drawPixmap(0, 0, rendered_);
}

}  // namespace tarnivel::toolkit
