// Memo: a read-only text box that wraps and paints its text itself, so that a longer text
// costs no more to show than a short one.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Memo.h"

#include "toolkit/Controls.h"

#include <QAccessibleWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>

namespace tarnivel::toolkit {
namespace {

// A classic memo keeps its text a pixel from its border on every side; layouts made for it
// count on that width.
constexpr int margin = 1;
constexpr qsizetype advancesKept = 4096;  // the cache starts afresh beyond this many pieces
constexpr std::size_t linesKept = 64;      // and the shaped lines beyond this many

bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// A screen reader reads the box as a read-only text whose value is the whole text, as it reads
// any multi-line text box.
class MemoAccessible : public QAccessibleWidget {
public:
    explicit MemoAccessible(Memo* memo) : QAccessibleWidget(memo, QAccessible::EditableText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return static_cast<const Memo*>(widget())->toPlainText();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        return state;
    }
};

}  // namespace

Memo::Memo(QWidget* parent, QRect geometry, ScrollBar scrollBar) : QAbstractScrollArea(parent) {
    setGeometry(geometry);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(scrollBar == ScrollBar::Vertical ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(1);   // the bar counts lines
    viewport()->setCursor(Qt::IBeamCursor);
    // Without a meta-object of its own the box would be taken for a bare scroll area; a
    // registered interface is found before any factory is asked.
    QAccessible::registerAccessibleInterface(new MemoAccessible(this));
}

Memo::~Memo() = default;

void Memo::showText(std::string_view utf8) {
    if (fromUtf8_ && utf8 == utf8_) return;
    // A text that merely continues the shown one changes the wrapping of the last line only.
    const bool continues = fromUtf8_ && utf8.size() > utf8_.size() &&
                           utf8.substr(0, utf8_.size()) == utf8_ &&
                           !continuesCharacter(utf8[utf8_.size()]);
    if (continues) {
        const std::string_view tail = utf8.substr(utf8_.size());
        utf8_.append(tail);
        text_.append(QString::fromUtf8(tail.data(), static_cast<qsizetype>(tail.size())));
        if (wrappedWidth_ == wrapWidth()) {
            wrapFrom(lineStarts_.empty() ? 0 : lineStarts_.size() - 1);
            updateScrollRange();
        } else {
            wrappedWidth_ = -1;
        }
    } else {
        utf8_.assign(utf8);
        fromUtf8_ = true;
        text_ = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        wrappedWidth_ = -1;
        anchor_ = cursor_ = 0;
    }
    showFromTop();
}

void Memo::setLines(const QStringList& lines) {
    utf8_.clear();
    fromUtf8_ = false;
    text_ = lines.join(u'\n');
    wrappedWidth_ = -1;
    anchor_ = cursor_ = 0;
    showFromTop();
}

int Memo::lineCount() const {
    ensureWrapped();
    return static_cast<int>(lineStarts_.size());
}

QString Memo::line(int index) const {
    ensureWrapped();
    const auto at = static_cast<std::size_t>(index);
    if (index < 0 || at >= lineStarts_.size()) return {};
    return text_.mid(lineStarts_[at], lineEnd(at) - lineStarts_[at]);
}

int Memo::firstVisibleLine() const { return verticalScrollBar()->value(); }

QString Memo::selectedText() const {
    const qsizetype from = std::min(anchor_, cursor_), to = std::max(anchor_, cursor_);
    return text_.mid(from, to - from);
}

void Memo::selectAll() {
    anchor_ = 0;
    cursor_ = text_.size();
    setSelectionClipboard();
    viewport()->update();
}

void Memo::copy() const {
    if (anchor_ != cursor_) QGuiApplication::clipboard()->setText(selectedText());
}

qreal Memo::wrapWidth() const { return std::max(1, viewport()->width() - 2 * margin); }

// Lines stand the font's line spacing apart, in the whole pixels Qt rounds it to, which hold a
// line's ascent and descent. A line's height rounded up instead adds a pixel a line, and a text
// window's box, made to hold its lines, would then cut off its last.
int Memo::lineHeight() const { return std::max(1, QFontMetrics(font()).lineSpacing()); }

int Memo::wholeLinesShown() const {
    return std::max(1, (viewport()->height() - 2 * margin) / lineHeight());
}

void Memo::ensureWrapped() const {
    if (wrappedWidth_ == wrapWidth()) return;
    wrappedWidth_ = wrapWidth();
    lineStarts_.clear();
    wrapFrom(0);
    updateScrollRange();
}

void Memo::wrapFrom(std::size_t line) const {
    qsizetype start = line < lineStarts_.size() ? lineStarts_[line] : 0;
    lineStarts_.resize(std::min(line, lineStarts_.size()));
    const qsizetype end = text_.size();
    while (start < end) {
        lineStarts_.push_back(start);
        start = nextLineStart(start, wrappedWidth_);
    }
    if (end > 0 && text_[end - 1] == u'\n') lineStarts_.push_back(end);   // an empty last line
}

// Fills one line greedily from start: words stay whole, the blanks after a word hang at the
// line's end, and a word wider than the whole line is cut where the line is full. The result
// depends on the text from start onwards only, which is what lets an append re-wrap from the
// last line's start and agree with a wrap of the whole text.
qsizetype Memo::nextLineStart(qsizetype start, qreal width) const {
    const qsizetype end = text_.size();
    qreal filled = 0;
    qsizetype at = start;
    while (at < end) {
        if (text_[at] == u'\n') return at + 1;
        qsizetype wordEnd = at;
        while (wordEnd < end && text_[wordEnd] != u' ' && text_[wordEnd] != u'\n') ++wordEnd;
        qsizetype blanksEnd = wordEnd;
        while (blanksEnd < end && text_[blanksEnd] == u' ') ++blanksEnd;

        const qreal word = wordEnd > at ? advance(at, wordEnd) : 0;
        if (at > start && filled + word > width) return at;
        if (at == start && word > width) {
            qsizetype cut = at;
            qreal cutWidth = 0;
            while (cut < wordEnd) {
                const qsizetype next = cut + (text_[cut].isHighSurrogate() && cut + 1 < wordEnd ? 2 : 1);
                const qreal character = advance(cut, next);
                if (cut > at && cutWidth + character > width) return cut;
                cutWidth += character;
                cut = next;
            }
            filled = cutWidth;
        } else {
            filled += word;
        }
        if (blanksEnd > wordEnd) filled += advance(wordEnd, blanksEnd);
        at = blanksEnd;
    }
    return end;
}

qreal Memo::advance(qsizetype from, qsizetype to) const {
    const QString piece = text_.mid(from, to - from);
    const auto known = advances_.constFind(piece);
    if (known != advances_.constEnd()) return known.value();
    if (advances_.size() >= advancesKept) advances_.clear();
    const qreal width = QFontMetricsF(font()).horizontalAdvance(piece);
    advances_.insert(piece, width);
    return width;
}

void Memo::updateScrollRange() const {
    QScrollBar* bar = verticalScrollBar();
    const int shown = wholeLinesShown();
    bar->setRange(0, std::max(0, static_cast<int>(lineStarts_.size()) - shown));
    bar->setPageStep(shown);
}

void Memo::showFromTop() {
    if (isVisible()) ensureWrapped();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, text_);
        QAccessible::updateAccessibility(&changed);
    }
}

qsizetype Memo::lineEnd(std::size_t line) const {
    qsizetype end = line + 1 < lineStarts_.size() ? lineStarts_[line + 1] : text_.size();
    if (end > lineStarts_[line] && text_[end - 1] == u'\n') --end;
    return end;
}

const QTextLayout& Memo::laidOut(int index) const {
    const auto at = static_cast<std::size_t>(index);
    const qsizetype start = lineStarts_[at];
    const QString text = text_.mid(start, lineEnd(at) - start);
    if (laidOut_.size() >= linesKept && laidOut_.count(start) == 0) laidOut_.clear();
    std::unique_ptr<QTextLayout>& layout = laidOut_[start];
    if (!layout || layout->text() != text) {
        layout = std::make_unique<QTextLayout>(text, font());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout->setTextOption(option);
        layout->beginLayout();
        layout->createLine();
        layout->endLayout();
    }
    return *layout;
}

void Memo::paintEvent(QPaintEvent*) {
    ensureWrapped();
    QPainter painter(viewport());
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    painter.setPen(palette().color(group, QPalette::Text));
    const qsizetype from = std::min(anchor_, cursor_), to = std::max(anchor_, cursor_);
    const int height = lineHeight();
    const int count = static_cast<int>(lineStarts_.size());
    for (int index = firstVisibleLine(), top = margin;
         index < count && top < viewport()->height(); ++index, top += height) {
        QList<QTextLayout::FormatRange> selection;
        const qsizetype start = lineStarts_[static_cast<std::size_t>(index)];
        const qsizetype end = lineEnd(static_cast<std::size_t>(index));
        if (from < to && from < end && to > start) {
            QTextLayout::FormatRange range;
            range.start = static_cast<int>(std::max(from, start) - start);
            range.length = static_cast<int>(std::min(to, end) - start) - range.start;
            range.format.setBackground(palette().brush(group, QPalette::Highlight));
            range.format.setForeground(palette().brush(group, QPalette::HighlightedText));
            selection.append(range);
        }
        laidOut(index).draw(&painter, QPointF(margin, top), selection);
    }
    if (hasFocus()) drawFocusFrame(this, &painter, viewport()->rect());
}

void Memo::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    ensureWrapped();
    updateScrollRange();
}

void Memo::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        advances_.clear();
        laidOut_.clear();
        wrappedWidth_ = -1;
        if (isVisible()) ensureWrapped();
    }
    QAbstractScrollArea::changeEvent(event);
}

void Memo::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->key() == Qt::Key_Home) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    } else if (event->key() == Qt::Key_End) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    } else {
        QAbstractScrollArea::keyPressEvent(event);   // arrows and pages scroll; the rest goes on
    }
}

qsizetype Memo::positionAt(QPoint point) const {
    ensureWrapped();
    if (lineStarts_.empty()) return 0;
    const int last = static_cast<int>(lineStarts_.size()) - 1;
    const int row = point.y() < margin ? -1 : (point.y() - margin) / lineHeight();
    const int index = std::clamp(firstVisibleLine() + row, 0, last);
    const QTextLayout& layout = laidOut(index);
    const qsizetype start = lineStarts_[static_cast<std::size_t>(index)];
    if (layout.lineCount() == 0) return start;
    return start + layout.lineAt(0).xToCursor(point.x() - margin);
}

void Memo::extendSelection(QPoint point) {
    // Dragging past the top or the bottom scrolls the text along.
    if (point.y() < 0) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    if (point.y() > viewport()->height()) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    cursor_ = positionAt(point);
    viewport()->update();
}

void Memo::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    anchor_ = cursor_ = positionAt(event->position().toPoint());
    selecting_ = true;
    viewport()->update();
}

void Memo::mouseMoveEvent(QMouseEvent* event) {
    if (selecting_) extendSelection(event->position().toPoint());
}

void Memo::mouseReleaseEvent(QMouseEvent* event) {
    if (!selecting_ || event->button() != Qt::LeftButton) return;
    selecting_ = false;
    extendSelection(event->position().toPoint());
    setSelectionClipboard();
}

void Memo::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const qsizetype at = positionAt(event->position().toPoint());
    auto inWord = [this](qsizetype i) { return text_[i] != u' ' && text_[i] != u'\n'; };
    anchor_ = at;
    while (anchor_ > 0 && inWord(anchor_ - 1)) --anchor_;
    cursor_ = at;
    while (cursor_ < text_.size() && inWord(cursor_)) ++cursor_;
    setSelectionClipboard();
    viewport()->update();
}

void Memo::setSelectionClipboard() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (anchor_ != cursor_ && clipboard->supportsSelection()) {
        clipboard->setText(selectedText(), QClipboard::Selection);
    }
}

void Memo::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace tarnivel::toolkit
