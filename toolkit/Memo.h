// A read-only, word-wrapped multi-line text box with a vertical scroll bar.
#pragma once

#include <QPlainTextEdit>

#include <string>
#include <string_view>

namespace tarnivel::toolkit {

class Memo : public QPlainTextEdit {
public:
    enum class ScrollBar { Vertical, None };
    Memo(QWidget* parent, QRect geometry, ScrollBar scrollBar);

    // Shows the whole text from its first line; does nothing when the text is unchanged.
    void showText(std::string_view utf8);
    // The fixed lines of a text window.
    void setLines(const QStringList& lines);

private:
    std::string shown_;
};

}  // namespace tarnivel::toolkit
