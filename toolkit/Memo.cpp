// Memo: the text box of the event log and of the text windows.
#include "toolkit/Memo.h"

#include <QScrollBar>

namespace tarnivel::toolkit {

Memo::Memo(QWidget* parent, QRect geometry, ScrollBar scrollBar) : QPlainTextEdit(parent) {
    setGeometry(geometry);
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(scrollBar == ScrollBar::Vertical ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // A classic memo keeps its text a pixel from the border; Qt's default margin of 4 px
    // would wrap the rules' longest lines.
    document()->setDocumentMargin(1);
}

void Memo::showText(std::string_view utf8) {
    if (utf8 == shown_) return;
    shown_.assign(utf8);
    setPlainText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    verticalScrollBar()->setValue(0);
}

void Memo::setLines(const QStringList& lines) {
    shown_.clear();
    setPlainText(lines.join(u'\n'));
}

}  // namespace tarnivel::toolkit
