// The main game window: every value of the game, the clock, the event log and the commands.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/GameState.h"
#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/Memo.h"
#include "toolkit/Timer.h"

class QAction;
class QMenu;
class QMenuBar;

namespace tarnivel {

// The one game of the run; it lives from program start to end and is never replaced.
extern GameState gameState;

class TForm2 : public toolkit::Form {
public:
    TForm2();

    toolkit::Bevel *Bevel1, *Bevel2, *Bevel3, *Bevel4;
    toolkit::Image *Image1, *Image2, *Image3, *Image4;
    toolkit::ProgressBar *Bar1, *Bar2;
    toolkit::Label *Label2, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10,
        *Label11, *Label12;
    toolkit::Label *Label3, *Label1, *money1, *zar1, *client1, *abo1, *sv1, *power1, *re1, *max1;
    toolkit::Memo* Memo1;
    toolkit::Button *Button1, *Button2, *Button3, *Button4, *Button5, *Button6;
    QMenuBar* MainMenu1;
    QMenu *N1, *N3;
    QAction *HELP1, *N2, *N4, *N5;
    toolkit::Timer* Timer1;

    void FormActivate();
    void Timer1Timer();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Bar2MouseDown();
    void HELP1Click();
    void N2Click();
    void N4Click();
    void N5Click();

    // The window is a view of the game: these bring it up to date. The clock never touches
    // the log, so a tick redraws only the values.
    void showValues();
    void showState();

protected:
    void onOpening() override { FormActivate(); }

private:
    void buildMenu();
};

extern TForm2* Form2;

}  // namespace tarnivel
