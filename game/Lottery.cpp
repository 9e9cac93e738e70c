// The lottery's guess arrows, stake, draw generator and payout.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Lottery.h"

#include "game/Counter.h"

#include <string>

namespace tarnivel {

void openLottery(const GameState& state, HostServices& host) {
    if (state.money >= lotteryEntry) host.openDialog(Dialog::Lotto);
}

void activateLottery(Lottery& lottery) { lottery.guess = 1; }

void raiseGuess(Lottery& lottery) {
    if (lottery.guess < guessMaximum) lottery.guess += 1;
}

void lowerGuess(Lottery& lottery) {
    if (lottery.guess > guessMinimum) lottery.guess -= 1;
}

void refreshStake(Lottery& lottery, int sliderPosition) { lottery.stake = sliderPosition; }

// A linear congruential generator that starts from 0 in every run, so every run draws the
// same sequence; the draw scales the 32-bit seed into 0..8 by the top half of a 64-bit product.
std::int32_t nextDraw(Lottery& lottery) {
    lottery.randSeed = lottery.randSeed * 134775813u + 1u;
    return static_cast<std::int32_t>((std::uint64_t{lottery.randSeed} * 9u) >> 32);
}

// The prize is added before the first box, the stake taken after the second. Ticks run while
// the boxes are open, so money is read afresh after each.
void drawLottery(GameState& state, Lottery& lottery, HostServices& host) {
    lottery.drawn = nextDraw(lottery);
    if (lottery.guess == lottery.drawn) {
        state.money = addCounter(state.money, multiplyCounter(lotteryPayout, lottery.stake));
        host.showMessage(winMessage);
    }
    host.showMessage(std::string(drawnMessagePrefix) + std::to_string(lottery.drawn));
    state.money = subtractCounter(state.money, lottery.stake);
    host.closeDialog(Dialog::Lotto);
}

}  // namespace tarnivel
