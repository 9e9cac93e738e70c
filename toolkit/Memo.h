// A read-only, word-wrapped multi-line text box with a vertical scroll bar, whose cost to show
// a longer text does not grow with the text.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QString>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QTextLayout;

namespace tarnivel::toolkit {

// Made for a text that is one paragraph growing only at its end, shown from its first lines.
// So the box keeps its own wrapping: a longer text that continues the shown one wraps again
// only from the start of the last line, and a paint lays out only the visible lines.
class Memo : public QAbstractScrollArea {
public:
    enum class ScrollBar { Vertical, None };
    Memo(QWidget* parent, QRect geometry, ScrollBar scrollBar);
    ~Memo() override;

    // Shows the whole text from its first line; does nothing when the text is unchanged.
    void showText(std::string_view utf8);
    // The fixed lines of a text window.
    void setLines(const QStringList& lines);

    // The text shown; the lines of setLines are joined by line breaks.
    const QString& toPlainText() const { return text_; }

    // The text as wrapped to the box's width, one entry a line, without line breaks.
    int lineCount() const;
    QString line(int index) const;
    // The line shown at the top of the box.
    int firstVisibleLine() const;
    // The distance in pixels from one line's top to the next.
    int lineHeight() const;

    QString selectedText() const;
    void selectAll();
    // Puts the selected text on the clipboard.
    void copy() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The wrapping is kept for one width; a change of width or font makes it stale, and it is
    // redone in full when next needed.
    void ensureWrapped() const;
    void wrapFrom(std::size_t line) const;
    qsizetype nextLineStart(qsizetype start, qreal width) const;
    qreal advance(qsizetype from, qsizetype to) const;
    qreal wrapWidth() const;
    int wholeLinesShown() const;
    void updateScrollRange() const;
    void showFromTop();

    qsizetype lineEnd(std::size_t line) const;   // excludes the line break
    const QTextLayout& laidOut(int line) const;
    qsizetype positionAt(QPoint point) const;
    void extendSelection(QPoint point);
    void setSelectionClipboard() const;

    QString text_;
    // The text as UTF-8, while it came from showText, to recognise a longer text that merely
    // continues it.
    std::string utf8_;
    bool fromUtf8_ = false;

    mutable std::vector<qsizetype> lineStarts_;   // where each wrapped line begins in text_
    mutable qreal wrappedWidth_ = -1;             // the width lineStarts_ holds for; -1: stale
    // Widths of the words and runs of blanks met so far; a text that repeats a few sentences
    // keeps this small, and a full re-wrap then costs a lookup a word.
    mutable QHash<QString, qreal> advances_;
    // The lines painted lately, shaped, by where they start: the box shows the same first lines
    // after every append, so a paint only draws them.
    mutable std::unordered_map<qsizetype, std::unique_ptr<QTextLayout>> laidOut_;

    qsizetype anchor_ = 0, cursor_ = 0;   // the selection lies between them
    bool selecting_ = false;
};

}  // namespace tarnivel::toolkit
