// The log box: where its lines break, that a longer log wraps the same whether it grew a message
// at a time or came whole, that every change shows the text from its first line, and clearing.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Memo.h"

#include "tests/ShownWidget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarnivel::toolkit {
namespace {

// Messages as the game appends them: most end in two blanks, the rating hint in none, so the
// next message sticks to its "!!!".
const std::vector<std::string> messages{
    "Вы работаете Киллером, и ваш зароботок на данный момент состовляет 10$ .  ",
    "К вам подключился новый Клиент !!!!!!  ",
    "Чем больше рейтинг, тем больше возможностей найти хорошую рабрту !!!",
    "Приобретен свич на 8 человек !!!  ",
    "Приобретен слабый сервак , который заменяет 10 свичей  ",
    "К вам подключился новый Клиент !!!!!!  ",
};

std::string logOf(int count) {
    std::string log;
    for (int i = 0; i < count; ++i) log += messages[static_cast<std::size_t>(i) % messages.size()];
    return log;
}

// A box as the main window has it (337 wide), or narrower, shown so it has its real size.
testing::ShownWidget<Memo> shownMemo(int width, int height = 81) {
    testing::ShownWidget<Memo> memo(new Memo(nullptr, QRect(0, 0, width, height), Memo::ScrollBar::Vertical));
    memo->show();
    return memo;
}

QStringList linesOf(const Memo& memo) {
    QStringList lines;
    for (int i = 0; i < memo.lineCount(); ++i) lines.append(memo.line(i));
    return lines;
}

QString firstWord(const QString& line) { return line.section(u' ', 0, 0); }

QString withoutTrailingBlanks(QString line) {
    while (line.endsWith(u' ')) line.chop(1);
    return line;
}

qreal widthOf(const Memo& memo, const QString& text) {
    return QFontMetricsF(memo.font()).horizontalAdvance(text);
}

// Lines break after blanks, never inside a word that fits, and as late as the width allows:
// every line fits the box, and no line could have taken the word that starts the next one.
TEST(MemoTest, LinesBreakAfterBlanksAndAsLateAsTheyFit) {
    const QString log = QString::fromStdString(logOf(12));
    for (const int width : {337, 200, 120}) {
        SCOPED_TRACE(width);
        const auto memo = shownMemo(width);
        memo->showText(log.toStdString());
        const QStringList lines = linesOf(*memo);
        ASSERT_GT(lines.size(), 3);
        EXPECT_EQ(lines.join(QString()), log);   // nothing lost, nothing put between

        qreal widestFit = 0;
        qreal narrowestOverflow = 1e9;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i];
            widestFit = std::max(widestFit, widthOf(*memo, withoutTrailingBlanks(line)));
            if (i + 1 == lines.size()) break;
            EXPECT_TRUE(line.endsWith(u' ')) << line.toStdString();
            EXPECT_FALSE(lines[i + 1].startsWith(u' ')) << lines[i + 1].toStdString();
            narrowestOverflow = std::min(narrowestOverflow, widthOf(*memo, line + firstWord(lines[i + 1])));
        }
        EXPECT_LE(widestFit, memo->viewport()->width());
        EXPECT_LT(widestFit, narrowestOverflow);
    }
}

// A word wider than the whole box is cut where the box is full, one piece a line.
TEST(MemoTest, AWordWiderThanTheBoxIsCutWhereTheBoxIsFull) {
    const auto memo = shownMemo(120);
    const QString word(60, u'Ш');
    memo->showText(QStringLiteral("a %1 b").arg(word).toStdString());
    const QStringList lines = linesOf(*memo);
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.first(), QStringLiteral("a "));
    EXPECT_EQ(lines.last().right(2), QStringLiteral(" b"));
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        EXPECT_LE(widthOf(*memo, lines[i]), memo->viewport()->width());
        EXPECT_GT(widthOf(*memo, lines[i] + lines[i + 1].front()), widthOf(*memo, lines[1]));
    }
    EXPECT_EQ(lines.join(QString()), QStringLiteral("a %1 b").arg(word));
}

// A log that grew one message at a time is wrapped exactly as the same log shown whole, in
// boxes wide and so narrow that words are cut.
TEST(MemoTest, AppendingWrapsAsTheWholeTextWould) {
    for (const int width : {337, 120, 60}) {
        SCOPED_TRACE(width);
        const auto growing = shownMemo(width);
        for (int count = 1; count <= 14; ++count) {
            const std::string log = logOf(count);
            growing->showText(log);
            const auto whole = shownMemo(width);
            whole->showText(log);
            ASSERT_EQ(linesOf(*growing), linesOf(*whole)) << "after message " << count;
        }
    }
}

// Every change, a longer log, a different one or a text window's lines, shows the text from
// its first line, wherever the player had scrolled to.
TEST(MemoTest, EveryChangeShowsTheTextFromItsFirstLine) {
    const auto memo = shownMemo(337);
    memo->showText(logOf(20));
    const std::vector<std::function<void()>> changes{
        [&] { memo->showText(logOf(21)); },
        [&] { memo->showText(messages[1] + logOf(20)); },
        [&] { memo->setLines(QString::fromStdString(logOf(20)).split(u'!')); },
        [&] { memo->showText(logOf(30)); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
        ASSERT_GT(memo->firstVisibleLine(), 0);
        changes[i]();
        EXPECT_EQ(memo->firstVisibleLine(), 0);
    }
}

// Clearing empties the box; the next message after it, and a log after a text window's lines,
// start afresh instead of being added to what was there.
TEST(MemoTest, ClearingEmptiesTheBoxAndTheNextTextStartsAfresh) {
    const auto memo = shownMemo(337);
    memo->showText(logOf(20));
    memo->showText("");
    EXPECT_EQ(memo->lineCount(), 0);
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0);

    memo->showText(messages[0]);
    EXPECT_EQ(memo->toPlainText().toStdString(), messages[0]);
    memo->showText("");
    memo->showText("");
    EXPECT_EQ(memo->lineCount(), 0);

    memo->setLines({QStringLiteral("ПРАВИЛА:"), QString(), QStringLiteral("1. Работа")});
    EXPECT_EQ(linesOf(*memo), (QStringList{QStringLiteral("ПРАВИЛА:"), QString(), QStringLiteral("1. Работа")}));
    memo->showText(messages[1]);
    EXPECT_EQ(memo->toPlainText().toStdString(), messages[1]);
}

// The player scrolls down to the newest message by keyboard or wheel; the last line can be
// brought into view and no further.
TEST(MemoTest, KeyboardAndWheelScrollToTheNewestMessage) {
    const auto memo = shownMemo(337);
    memo->showText(logOf(20));
    memo->setFocus();
    const int page = memo->verticalScrollBar()->pageStep();
    const int last = memo->verticalScrollBar()->maximum();
    ASSERT_GT(page, 1);
    EXPECT_EQ(last, memo->lineCount() - page);

    const struct {
        Qt::Key key;
        int firstLine;
    } rows[] = {{Qt::Key_Down, 1}, {Qt::Key_PageDown, 1 + page}, {Qt::Key_Up, page},
                {Qt::Key_End, last}, {Qt::Key_Down, last}, {Qt::Key_Home, 0}};
    for (const auto& row : rows) {
        QTest::keyClick(memo.get(), row.key);
        EXPECT_EQ(memo->firstVisibleLine(), row.firstLine) << QKeySequence(row.key).toString().toStdString();
    }

    QWheelEvent wheel(QPointF(20, 20), memo->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(memo->viewport(), &wheel);
    EXPECT_GT(memo->firstVisibleLine(), 0);
}

// A double click takes a word, a drag takes the text across the lines it wraps over, and a
// copy puts the selection on the clipboard as the log has it.
TEST(MemoTest, SelectsAndCopiesTheText) {
    const auto memo = shownMemo(337);
    const std::string log = logOf(3);
    memo->showText(log);
    const int lineHeight = QFontMetrics(memo->font()).height();

    QTest::mouseDClick(memo->viewport(), Qt::LeftButton, {}, QPoint(4, lineHeight / 2));
    EXPECT_EQ(memo->selectedText(), QStringLiteral("Вы"));

    // From the first line's start to the third's: the second line's trailing blank may hang
    // past the box's edge, where a drag along that line would not reach it.
    QTest::mousePress(memo->viewport(), Qt::LeftButton, {}, QPoint(0, lineHeight / 2));
    QTest::mouseMove(memo->viewport(), QPoint(0, lineHeight * 5 / 2));
    QTest::mouseRelease(memo->viewport(), Qt::LeftButton, {}, QPoint(0, lineHeight * 5 / 2));
    const QString dragged = memo->selectedText();
    EXPECT_EQ(dragged, memo->line(0) + memo->line(1));

    memo->setFocus();
    QTest::keyClick(memo.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), log);
}

}  // namespace
}  // namespace tarnivel::toolkit
