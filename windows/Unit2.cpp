// The main game window's layout and handlers.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Unit2.h"

#include "game/Clock.h"
#include "game/Equipment.h"
#include "game/Lottery.h"
#include "toolkit/Application.h"
#include "toolkit/Guard.h"
#include "toolkit/Text.h"
#include "windows/Host.h"
#include "windows/Unit3.h"

#include <QAction>
#include <QMenuBar>

namespace tarnivel {

using namespace toolkit;

GameState gameState;
TForm2* Form2 = nullptr;

namespace {
// Headings and values, bold 16 px. Set in Liberation Sans, "Силы :" would run to within a pixel
// of its value; half a pixel less between letters leaves every heading a blank's width of gap
// and moves nothing.
QFont headingsAndValues() {
    QFont font = fontOfPixels(16, true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    return font;
}
const QFont valueFont = headingsAndValues();
// The main window's own background, the pale green of banknotes, where every other window
// keeps the system's grey.
const QColor moneyGreen{192, 220, 192};

// A bar is read by what it shows and where it stands ("Рейтинг : 3 из 12").
ProgressBar::Naming readAs(const QString& meaning) {
    return [meaning](int position, int maximum) {
        return QStringLiteral("%1 : %2 из %3").arg(meaning, QString::number(position), QString::number(maximum));
    };
}
}

TForm2::TForm2()
    : Form(QStringLiteral("Tarnivel Beta version"), {275, 252}, {537, 377}, Sizing::Free) {
    QPalette green = palette();
    green.setColor(QPalette::Window, moneyGreen);
    setPalette(green);
    setAutoFillBackground(true);
    buildMenu();

    QWidget* at = area();
    // Frames first, so the labels and pictures inside them are drawn over them.
    Bevel1 = new Bevel(at, {8, 8, 161, 105}, Bevel::Look::RaisedDoubleLine);
    Bevel2 = new Bevel(at, {8, 128, 161, 49}, Bevel::Look::Sunken);
    Bevel3 = new Bevel(at, {8, 184, 161, 81}, Bevel::Look::Sunken);
    Bevel4 = new Bevel(at, {8, 280, 161, 33}, Bevel::Look::Sunken);

    Image1 = new Image(at, {16, 40, 49, 25}, QStringLiteral(":/morning.svg"), Image::Fit::Stretch);
    Image3 = new Image(at, {64, 40, 49, 25}, QStringLiteral(":/day.svg"), Image::Fit::Stretch);
    Image2 = new Image(at, {112, 40, 49, 25}, QStringLiteral(":/night.svg"), Image::Fit::Stretch);
    Image4 = new Image(at, {384, 184, 129, 137}, QStringLiteral(":/logo.svg"), Image::Fit::TopLeft);
    Bar1 = new ProgressBar(at, {16, 64, 145, 17}, 0, 999);

    Label3 = new Label(at, {16, 16}, QStringLiteral("Name"), valueFont);
    // However long the name, it stays on one line inside its frame instead of running over the
    // day bar and the log's heading; a line break in it is shown as a blank (showValues).
    Label3->setMaximumSize(145, Label3->height());
    Label2 = new Label(at, {16, 88}, QStringLiteral("День :"), valueFont);
    Label1 = new Label(at, {72, 88}, QStringLiteral("?"), valueFont);
    Label4 = new Label(at, {16, 128}, QStringLiteral("Money :"), valueFont);
    money1 = new Label(at, {88, 128}, QStringLiteral("?"), valueFont);
    Label5 = new Label(at, {16, 152}, QStringLiteral("Зарплата :"), valueFont);
    zar1 = new Label(at, {120, 152}, QStringLiteral("?"), valueFont);
    Label6 = new Label(at, {16, 192}, QStringLiteral("Клиенты :"), valueFont);
    client1 = new Label(at, {112, 192}, QStringLiteral("?"), valueFont);
    Label7 = new Label(at, {16, 216}, QStringLiteral("Абон плата :"), valueFont);
    abo1 = new Label(at, {128, 216}, QStringLiteral("?"), valueFont);
    Label8 = new Label(at, {16, 240}, QStringLiteral("Свичи :"), valueFont);
    sv1 = new Label(at, {88, 240}, QStringLiteral("?"), valueFont);
    Label9 = new Label(at, {16, 288}, QStringLiteral("Силы :"), valueFont);
    power1 = new Label(at, {72, 288}, QStringLiteral("?"), valueFont);
    Label11 = new Label(at, {368, 128}, QStringLiteral("Рейтинг :"), valueFont);
    re1 = new Label(at, {448, 128}, QStringLiteral("?"), valueFont);
    Label12 = new Label(at, {360, 8}, QStringLiteral("MAX Clients"), valueFont);
    max1 = new Label(at, {472, 8}, QStringLiteral("?"), valueFont);
    Label10 = new Label(at, {176, 8}, QStringLiteral("Почта :"), fontOfPixels(19, true));

    Memo1 = new Memo(at, {176, 32, 337, 81}, Memo::ScrollBar::Vertical);
    QPalette tooltip = Memo1->palette();
    tooltip.setColor(QPalette::Base, tooltipBackground);
    Memo1->setPalette(tooltip);

    Button6 = new Button(at, {440, 112, 73, 17}, QStringLiteral("Очистить"));
    Bar2 = new ProgressBar(at, {368, 152, 145, 19}, 1, 12);
    Button1 = new Button(at, {192, 128, 161, 25}, QStringLiteral("Работа"));
    Button4 = new Button(at, {192, 160, 161, 25}, QStringLiteral("Подкл. клиента - 30$"));
    Button3 = new Button(at, {192, 208, 161, 25}, QStringLiteral("Развлечение"));
    Button5 = new Button(at, {192, 240, 161, 25}, QStringLiteral("Лотерея"));
    Button2 = new Button(at, {192, 288, 161, 25}, QStringLiteral("МКТ"));

    // A screen reader reads each value with its heading, the bars and pictures by what they
    // show, and the log by its heading without the colon.
    Label1->setHeading(Label2->text());
    money1->setHeading(Label4->text());
    zar1->setHeading(Label5->text());
    client1->setHeading(Label6->text());
    abo1->setHeading(Label7->text());
    sv1->setHeading(Label8->text());
    power1->setHeading(Label9->text());
    re1->setHeading(Label11->text());
    max1->setHeading(Label12->text());
    Bar1->nameByPosition(readAs(QStringLiteral("Время суток")));
    Bar2->nameByPosition(readAs(QStringLiteral("Рейтинг")));
    Memo1->setAccessibleName(QStringLiteral("Почта"));
    Image1->setAccessibleName(QStringLiteral("Утро"));
    Image3->setAccessibleName(QStringLiteral("День"));
    Image2->setAccessibleName(QStringLiteral("Ночь"));
    Image4->setAccessibleName(QStringLiteral("Tarnivel"));

    setTabOrder(Memo1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, Button5);
    setTabOrder(Button5, Button4);
    setTabOrder(Button4, Button6);

    Button1->onClick([this] { Button1Click(); });
    Button2->onClick([this] { Button2Click(); });
    Button3->onClick([this] { Button3Click(); });
    Button4->onClick([this] { Button4Click(); });
    Button5->onClick([this] { Button5Click(); });
    Button6->onClick([this] { Button6Click(); });
    Bar2->onMouseDown([this] { Bar2MouseDown(); });

    Timer1 = new Timer(this, [this] { Timer1Timer(); });   // enabled when the game starts
}

void TForm2::buildMenu() {
    MainMenu1 = addMenuBar();
    N1 = MainMenu1->addMenu(QStringLiteral("Фаил"));
    HELP1 = N1->addAction(QStringLiteral("HELP"));
    HELP1->setShortcut(QKeySequence(Qt::Key_F1));
    HELP1->setShortcutContext(Qt::WindowShortcut);   // F1 works wherever the focus is
    HELP1->setAutoRepeat(false);                     // a held F1 opens the rules once
    N2 = N1->addAction(QStringLiteral("Выход"));
    N3 = MainMenu1->addMenu(QStringLiteral("Справка"));
    N4 = N3->addAction(QStringLiteral("О игре"));
    N5 = N3->addAction(QStringLiteral("О создателе"));
    // The menus belong to the window, so their shortcuts work while the menus are closed.
    addAction(HELP1);

    connect(HELP1, &QAction::triggered, this, guarded([this] { HELP1Click(); }));
    connect(N2, &QAction::triggered, this, guarded([this] { N2Click(); }));
    connect(N4, &QAction::triggered, this, guarded([this] { N4Click(); }));
    connect(N5, &QAction::triggered, this, guarded([this] { N5Click(); }));
}

void TForm2::FormActivate() {
    newGame(gameState);
    Memo1->setFocus();
    showState();
}

void TForm2::Timer1Timer() {
    tick(gameState, host());
    showValues();
    Form3->showJobs();
}

void TForm2::Button1Click() { host().openDialog(Dialog::Work); }

void TForm2::Button2Click() { host().openDialog(Dialog::MKT); }

void TForm2::Button3Click() { host().openDialog(Dialog::Cool); }

void TForm2::Button4Click() {
    connectClient(gameState);
    showState();
}

void TForm2::Button5Click() { openLottery(gameState, host()); }

void TForm2::Button6Click() {
    gameState.log.clear();
    showState();
}

void TForm2::Bar2MouseDown() {
    appendRatingHint(gameState);
    showState();
}

void TForm2::HELP1Click() { host().openDialog(Dialog::Help); }

void TForm2::N2Click() { host().closeGameWindow(); }

void TForm2::N4Click() { host().openDialog(Dialog::AboutGame); }

void TForm2::N5Click() { host().openDialog(Dialog::AboutCreator); }

void TForm2::showValues() {
    const ShownTexts& shown = gameState.shown;
    Label3->setCaption(oneLine(qt(gameState.playerName)));
    Label1->setCaption(qt(shown.Label1));
    money1->setCaption(qt(shown.money1));
    zar1->setCaption(qt(shown.zar1));
    client1->setCaption(qt(shown.client1));
    abo1->setCaption(qt(shown.abo1));
    sv1->setCaption(qt(shown.sv1));
    power1->setCaption(qt(shown.power1));
    re1->setCaption(qt(shown.re1));
    max1->setCaption(qt(shown.max1));
    power1->setTextColour(gameState.powerRed ? QColor(Qt::red) : windowText);
    Bar1->setValue(gameState.dayBar);
    Bar1->setEnabled(gameState.dayBarEnabled);
    Bar2->setValue(gameState.ratingBar);
}

void TForm2::showState() {
    showValues();
    Memo1->showText(gameState.log.text());
}

}  // namespace tarnivel
