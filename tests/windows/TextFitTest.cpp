// Every text the windows and the message boxes show stands whole inside its control, in the
// control's own font, as the player sees it.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFixture.h"
#include "tests/DisplayWait.h"

#include "game/Clock.h"
#include "game/Lottery.h"
#include "toolkit/Memo.h"
#include "toolkit/Text.h"
#include "windows/Tarnivel1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"
#include "windows/Unit6.h"
#include "windows/Unit7.h"
#include "windows/Unit8.h"
#include "windows/Unit9.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>
#include <QtMath>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarnivel::testing {
namespace {

using TextFitTest = ProgramTest;

// Qt fills a control's style options in a protected member; these reach it from outside.
struct ButtonOptions : QPushButton {
    using QPushButton::initStyleOption;
};
struct EditOptions : QLineEdit {
    using QLineEdit::initStyleOption;
};

// Qt sets an edit box's line this far inside the box's contents on either side.
constexpr int editTextMargin = 2;
// A Memo keeps its text a pixel inside its viewport on every side.
constexpr int memoMargin = 1;

// The names the windows give their controls, for the failure messages.
using Names = std::map<const QWidget*, std::string>;

Names controlNames() {
    const std::vector<std::pair<const QWidget*, const char*>> rows{
        {Form1->name, "name"},
        {Form2->Label1, "Label1"}, {Form2->Label2, "Label2"}, {Form2->Label3, "Label3"},
        {Form2->Label4, "Label4"}, {Form2->Label5, "Label5"}, {Form2->Label6, "Label6"},
        {Form2->Label7, "Label7"}, {Form2->Label8, "Label8"}, {Form2->Label9, "Label9"},
        {Form2->Label10, "Label10"}, {Form2->Label11, "Label11"}, {Form2->Label12, "Label12"},
        {Form2->money1, "money1"}, {Form2->zar1, "zar1"}, {Form2->client1, "client1"},
        {Form2->abo1, "abo1"}, {Form2->sv1, "sv1"}, {Form2->power1, "power1"},
        {Form2->re1, "re1"}, {Form2->max1, "max1"}, {Form2->Memo1, "Memo1"},
        {Form2->Button1, "Button1"}, {Form2->Button2, "Button2"}, {Form2->Button3, "Button3"},
        {Form2->Button4, "Button4"}, {Form2->Button5, "Button5"}, {Form2->Button6, "Button6"},
        {Form3->Button1, "Button1"}, {Form3->Button2, "Button2"}, {Form3->Button3, "Button3"},
        {Form3->Button4, "Button4"}, {Form3->Button5, "Button5"}, {Form3->Button6, "Button6"},
        {Form3->Button7, "Button7"}, {Form3->Button8, "Button8"}, {Form3->Button9, "Button9"},
        {Form3->Button10, "Button10"}, {Form3->Button11, "Button11"}, {Form3->Button12, "Button12"},
        {Form4->Label1, "Label1"}, {Form4->Button1, "Button1"}, {Form4->Button2, "Button2"},
        {Form4->Button3, "Button3"}, {Form4->Button4, "Button4"},
        {Form5->Button1, "Button1"}, {Form5->Button2, "Button2"}, {Form5->Button3, "Button3"},
        {Form5->Edit1, "Edit1"}, {Form5->Label1, "Label1"}, {Form5->Label2, "Label2"},
        {Form6->Button1, "Button1"}, {Form6->Button2, "Button2"}, {Form6->Button3, "Button3"},
        {Form6->Label1, "Label1"}, {Form6->Label2, "Label2"}, {Form6->Label3, "Label3"},
        {Form7->Memo1, "Memo1"}, {Form8->Memo1, "Memo1"}, {Form9->Memo1, "Memo1"},
        {Form9->Button1, "Button1"},
    };
    return Names(rows.begin(), rows.end());
}

// A control the windows do not name (a message box's own) goes by its kind.
std::string nameOf(const QWidget* control, const Names& names) {
    const auto found = names.find(control);
    return found != names.end() ? found->second : control->metaObject()->className();
}

std::string quoted(const QString& text) { return '"' + text.toStdString() + '"'; }

// A text where its control lays it out, and the part of the control it must keep within.
struct TextLayout {
    QString text;
    QRect box;
    QRect room;
};

// A label draws its text aligned inside its contents less its margin, wrapped to their width
// where it wraps. A button centres its caption in its contents inside its frame, where the
// style keeps its button margin clear at the ends; the layout's 17-pixel "Очистить" gives a
// row of text no more room than the contents' height. An edit box sets its line at its
// alignment inside its contents, less the text margins and Qt's own.
std::optional<TextLayout> layoutOf(const QWidget* control) {
    const QFontMetrics metrics(control->font());
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        const int margin = label->margin();
        const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        int flags = int(QStyle::visualAlignment(label->layoutDirection(), label->alignment())) |
                    Qt::TextExpandTabs;
        if (label->wordWrap()) flags |= Qt::TextWordWrap;
        return TextLayout{label->text(), metrics.boundingRect(room, flags, label->text()), room};
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        QStyleOptionButton option;
        (button->*&ButtonOptions::initStyleOption)(&option);
        const QStyle* style = button->style();
        const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        const QRect room = contents.adjusted(margin / 2, 0, -(margin - margin / 2), 0);
        const QRect box = metrics.boundingRect(contents, Qt::AlignCenter | Qt::TextShowMnemonic,
                                               button->text());
        return TextLayout{button->text(), box, room};
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        QStyleOptionFrame option;
        (edit->*&EditOptions::initStyleOption)(&option);
        const QRect room = edit->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                               .marginsRemoved(edit->textMargins())
                               .adjusted(editTextMargin, 0, -editTextMargin, 0);
        const QSize line(metrics.horizontalAdvance(edit->text()), metrics.height());
        const QRect box = QStyle::alignedRect(edit->layoutDirection(), edit->alignment(), line, room);
        return TextLayout{edit->text(), box, room};
    }
    return std::nullopt;
}

// A rectangle of a control in its window's coordinates, cut to what its parents show of it.
QRect shownPart(const QWidget* control, const QRect& rect) {
    const QWidget* window = control->window();
    QRect shown(control->mapTo(window, rect.topLeft()), rect.size());
    for (const QWidget* parent = control->parentWidget(); parent && parent != window;
         parent = parent->parentWidget()) {
        shown &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
    }
    return shown & window->rect();
}

// How a label's, button's or edit box's text runs out of what the player sees of its room.
void addOverflow(const QWidget* control, const std::string& where, std::vector<std::string>& unseen) {
    const std::optional<TextLayout> layout = layoutOf(control);
    if (!layout || layout->text.isEmpty()) return;
    const QRect box(control->mapTo(control->window(), layout->box.topLeft()), layout->box.size());
    const QRect room = shownPart(control, layout->room);
    const int across = std::max(0, room.left() - box.left()) + std::max(0, box.right() - room.right());
    const int down = std::max(0, room.top() - box.top()) + std::max(0, box.bottom() - room.bottom());
    if (across == 0 && down == 0) return;
    unseen.push_back(where + ' ' + quoted(layout->text) + " overflows the " +
                     std::to_string(room.width()) + " x " + std::to_string(room.height()) +
                     " px inside it by " + std::to_string(across) + " px across and " +
                     std::to_string(down) + " px down");
}

// A line's width as drawn: the blanks that end it hang past the row's end.
int drawnWidth(const QFontMetricsF& metrics, QString line) {
    while (line.endsWith(u' ')) line.chop(1);
    return qCeil(metrics.horizontalAdvance(line));
}

// How a text box hides any of its text. A text window's box, which has no scroll bar, keeps
// each line of its text on one row and shows every row at once; the log scrolls, and its
// last row scrolls into view.
void addUnseenLines(toolkit::Memo* memo, const std::string& where, std::vector<std::string>& unseen) {
    const int rows = memo->lineCount();
    QScrollBar* bar = memo->verticalScrollBar();
    const int shown = bar->pageStep();
    if (memo->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) {
        bar->setValue(bar->maximum());
        const int reached = memo->firstVisibleLine() + shown;
        bar->setValue(0);
        if (reached < rows) {
            unseen.push_back(where + " scrolls down to row " + std::to_string(reached) + " of its " +
                             std::to_string(rows));
        }
        return;
    }
    const QFontMetricsF metrics(memo->font());
    const int rowWidth = memo->viewport()->width() - 2 * memoMargin;
    int row = 0;
    for (const QString& line : memo->toPlainText().split(u'\n')) {
        // A wrapped line takes rows that join up to it again, its blanks hanging at their ends.
        QString joined = memo->line(row++);
        if (joined.size() >= line.size()) continue;
        while (joined.size() < line.size() && row < rows) joined += memo->line(row++);
        unseen.push_back(where + " wraps " + quoted(line) + ", " +
                         std::to_string(drawnWidth(metrics, line) - rowWidth) +
                         " px wider than its rows of " + std::to_string(rowWidth) + " px");
    }
    if (rows > shown || bar->maximum() > 0) {
        const int below = rows * memo->lineHeight() + 2 * memoMargin - memo->viewport()->height();
        unseen.push_back(where + " shows " + std::to_string(shown) + " of its " + std::to_string(rows) +
                         " rows: from " + quoted(memo->line(shown)) + " on, its text runs " +
                         std::to_string(below) + " px below the box");
    }
}

// What does not show of the texts in a window or a message box, each named by its caption and
// the control's name.
std::vector<std::string> unseenTextsIn(const QWidget* window, const Names& names) {
    const std::string caption = (qobject_cast<const QMessageBox*>(window) ? "message box " : "window ") +
                                quoted(window->windowTitle()) + ", ";
    std::vector<std::string> unseen;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const std::string where = caption + nameOf(control, names);
        if (auto* memo = dynamic_cast<toolkit::Memo*>(control)) {
            addUnseenLines(memo, where, unseen);
        } else {
            addOverflow(control, where, unseen);
        }
    }
    return unseen;
}

void expectAllShown(const QWidget* window, const Names& names) {
    for (const std::string& unseen : unseenTextsIn(window, names)) ADD_FAILURE() << unseen;
}

// Every label, button and text box of the nine windows shows its whole text, in the states the
// game puts them in: the main window before and after the clock's first tick and with a log
// longer than its box, the lottery at every number and every stake. The text windows show all
// their lines at once, the last included.
TEST_F(TextFitTest, EveryWindowShowsEachOfItsTextsWhole) {
    const Names names = controlNames();
    const std::vector<toolkit::Form*> forms{Form1, Form2, Form3, Form4, Form5,
                                            Form6, Form7, Form8, Form9};
    for (toolkit::Form* form : forms) {
        withinThenCloseBox(form, [form] { form->run(); }, [&] {
            ASSERT_TRUE(tarnivel::testing::waitForExposed(form));
            expectAllShown(form, names);
            if (form == Form2) {
                tick();
                for (int press = 0; press < 10; ++press) Form2->Bar2MouseDown();
                ASSERT_GT(Form2->Memo1->verticalScrollBar()->maximum(), 0);   // the log scrolls
                expectAllShown(form, names);
            }
            if (form == Form5) {
                for (int guess = guessMinimum; guess <= guessMaximum; ++guess) {
                    lottery.guess = guess;
                    Form5->Timer1Timer();
                    expectAllShown(form, names);
                }
                for (int stake = stakeMinimum; stake <= stakeMaximum; ++stake) {
                    Form5->Bar3->setValue(stake);
                    Form5->Timer1Timer();
                    expectAllShown(form, names);
                }
            }
        });
    }
}

// The lottery's two boxes after a hit and the death box show their whole text and their button.
TEST_F(TextFitTest, MessageBoxesShowTheirWholeText) {
    const Names names = controlNames();
    const QString death = toolkit::qt(deathMessage);
    insideBox = [&](const QString& text) {
        const auto* box = qobject_cast<const QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << text.toStdString();
        expectAllShown(box, names);
    };
    playGame(QStringLiteral("Name..."), [&] {
        gameState.money = 500;
        within(Form5, [] { Form2->Button5->click(); }, [] {
            Lottery next = lottery;
            lottery.guess = nextDraw(next);   // a hit
            Form5->Button3->click();
        });
        gameState.power = 0;
        const auto dead = [&] { return std::find(boxes.begin(), boxes.end(), death) != boxes.end(); };
        for (int i = 0; i < 2 * ticksPerDay && !dead(); ++i) tick();
    });
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], toolkit::qt(winMessage));
    EXPECT_TRUE(boxes[1].startsWith(toolkit::qt(drawnMessagePrefix))) << boxes[1].toStdString();
    EXPECT_EQ(boxes[2], death);
}

}  // namespace
}  // namespace tarnivel::testing
