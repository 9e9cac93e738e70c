// What a screen reader announces for each control, read through QAccessible as it reads them.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFixture.h"

#include "game/Clock.h"
#include "game/JobLadder.h"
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

#include <QAccessible>
#include <QMenuBar>
#include <QTest>

namespace tarnivel::testing {
namespace {

QString announced(QObject* control, QAccessible::Text text = QAccessible::Name) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face ? face->text(text) : QStringLiteral("<no accessible interface>");
}

using AccessibilityTest = ProgramTest;

// No control is left for a screen reader to call a bare "button" or "label"; the bevels are
// drawing only and hold nothing.
TEST_F(AccessibilityTest, EveryControlOfEveryWindowHasAName) {
    const std::vector<toolkit::Form*> forms{Form1, Form2, Form3, Form4, Form5,
                                            Form6, Form7, Form8, Form9};
    for (toolkit::Form* form : forms) {
        const auto controls = form->area()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        ASSERT_FALSE(controls.isEmpty());
        for (QWidget* control : controls) {
            if (dynamic_cast<toolkit::Bevel*>(control)) continue;
            EXPECT_FALSE(announced(control).isEmpty())
                << form->windowTitle().toStdString() << ": " << control->metaObject()->className()
                << " at " << control->x() << ", " << control->y();
        }
    }
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(Form2->MainMenu1);
    ASSERT_EQ(menu->childCount(), 2);
    EXPECT_EQ(menu->child(0)->text(QAccessible::Name), QStringLiteral("Фаил"));
    EXPECT_EQ(menu->child(1)->text(QAccessible::Name), QStringLiteral("Справка"));
}

// Controls without a caption of their own are named for what they are; buttons keep theirs.
TEST_F(AccessibilityTest, FixedNamesOfPicturesBoxesAndButtons) {
    const struct {
        QWidget* control;
        QString name;
    } rows[] = {
        {Form1->SpeedButton1, QStringLiteral("o.k.")},
        {Form1->name, QStringLiteral("Name")},
        {Form1->Image1, QStringLiteral("Tarnivel")},
        {Form2->Image1, QStringLiteral("Утро")},
        {Form2->Image3, QStringLiteral("День")},
        {Form2->Image2, QStringLiteral("Ночь")},
        {Form2->Memo1, QStringLiteral("Почта")},
        {Form2->Button4, QStringLiteral("Подкл. клиента - 30$")},
        {Form2->Button6, QStringLiteral("Очистить")},
        {Form5->Edit1, QStringLiteral("Число")},
        {Form5->Bar3, QStringLiteral("СТАВКА")},
        {Form5->Button3, QStringLiteral("Старт")},
        {Form7->Memo1, QStringLiteral("HELP")},
        {Form8->Memo1, QStringLiteral("О игре")},
        {Form9->Memo1, QStringLiteral("О создателе")},
        {Form9->Button1, QStringLiteral("o.k")},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(announced(row.control), row.name) << row.name.toStdString();
    }
    // A job button reads its caption from the ladder, in the ladder's order top to bottom.
    for (std::size_t i = 0; i < jobLadder.size(); ++i) {
        EXPECT_EQ(announced(Form3->byLevel[i]), toolkit::qt(jobLadder[i].caption));
    }
    // The price alone does not say what a rest buys.
    EXPECT_EQ(announced(Form6->Button1, QAccessible::Description), QStringLiteral("+2 силы"));
    EXPECT_EQ(announced(Form6->Button3, QAccessible::Description), QStringLiteral("+15 силы"));
}

// A value label is read with its heading, and its name follows the value shown tick by tick.
TEST_F(AccessibilityTest, ValueLabelsAreReadWithHeadingAndCurrentValue) {
    playThenQuit(QStringLiteral("Vasya"), [] {
        const struct {
            toolkit::Label* value;
            QString heading;
        } rows[] = {
            {Form2->Label1, QStringLiteral("День :")},  {Form2->money1, QStringLiteral("Money :")},
            {Form2->zar1, QStringLiteral("Зарплата :")}, {Form2->client1, QStringLiteral("Клиенты :")},
            {Form2->abo1, QStringLiteral("Абон плата :")}, {Form2->sv1, QStringLiteral("Свичи :")},
            {Form2->power1, QStringLiteral("Силы :")},  {Form2->re1, QStringLiteral("Рейтинг :")},
            {Form2->max1, QStringLiteral("MAX Clients")},
        };
        for (const auto& row : rows) EXPECT_EQ(announced(row.value), row.heading + QStringLiteral(" ?"));
        EXPECT_EQ(announced(Form2->Label3), QStringLiteral("Vasya"));

        tick();
        EXPECT_EQ(announced(Form2->money1), QStringLiteral("Money : 0"));
        EXPECT_EQ(announced(Form2->power1), QStringLiteral("Силы : 50"));

        within(Form3, [] { Form2->Button1->click(); }, [] { Form3->Button9->click(); });
        tick(5 * ticksPerDay);
        EXPECT_EQ(announced(Form2->money1), QStringLiteral("Money : 50"));
        for (const auto& row : rows) {
            EXPECT_EQ(announced(row.value), row.heading + u' ' + row.value->text());
        }
    });
}

// A bar is read by its meaning and position; a percentage would misstate a range from 1 to 12.
TEST_F(AccessibilityTest, BarsAreReadWithMeaningAndPosition) {
    playThenQuit(QStringLiteral("Vasya"), [] {
        EXPECT_EQ(announced(Form2->Bar1), QStringLiteral("Время суток : 0 из 999"));
        EXPECT_EQ(announced(Form2->Bar2), QStringLiteral("Рейтинг : 1 из 12"));
        tick(500);
        EXPECT_EQ(announced(Form2->Bar1), QStringLiteral("Время суток : 500 из 999"));
        Form2->Bar2->setValue(7);
        EXPECT_EQ(announced(Form2->Bar2), QStringLiteral("Рейтинг : 7 из 12"));
    });
}

// The log is read by its heading, and its text is what the box shows.
TEST_F(AccessibilityTest, LogIsReadAsMailWithItsText) {
    playThenQuit(QStringLiteral("Vasya"), [] {
        QTest::mouseClick(Form2->Bar2, Qt::LeftButton);   // the rating hint
        EXPECT_EQ(announced(Form2->Memo1), QStringLiteral("Почта"));
        EXPECT_EQ(announced(Form2->Memo1, QAccessible::Value).toStdString(), gameState.log.text());
        EXPECT_FALSE(gameState.log.text().empty());
    });
}

// Lottery: the stake is read as "СТАВКА n" by the number beside the slider, whose value is the stake.
TEST_F(AccessibilityTest, LotteryStakeIsReadWithItsHeading) {
    Form5->Bar3->setValue(7);
    Form5->Timer1->fire();
    EXPECT_EQ(announced(Form5->Label1), QStringLiteral("СТАВКА 7"));
    EXPECT_EQ(announced(Form5->Bar3, QAccessible::Value), QStringLiteral("7"));
}

}  // namespace
}  // namespace tarnivel::testing
