// The lottery: a guess, a stake, and a fixed sequence of draws from 0 to 8.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/GameState.h"
#include "game/HostServices.h"

#include <cstdint>
#include <string_view>

namespace tarnivel {

struct Lottery { std::int32_t guess = 0, stake = 0, drawn = 0; std::uint32_t randSeed = 0; };

inline constexpr std::int32_t lotteryEntry = 50;     // dollars needed to open the dialog
inline constexpr std::int32_t lotteryPayout = 36;    // a hit pays this many stakes
inline constexpr int stakeMinimum = 1, stakeMaximum = 50;
inline constexpr std::int32_t guessMinimum = 0, guessMaximum = 10;
inline constexpr std::string_view winMessage = "Вы выиграли";
inline constexpr std::string_view drawnMessagePrefix = "Выпавшее число  - ";

void openLottery(const GameState&, HostServices&);          // opens only with 50 dollars or more
void activateLottery(Lottery&);                             // guess := 1, on every opening
void raiseGuess(Lottery&);
void lowerGuess(Lottery&);
void refreshStake(Lottery&, int sliderPosition);            // the display refresh's stake := slider
std::int32_t nextDraw(Lottery&);                            // 0..8
void drawLottery(GameState&, Lottery&, HostServices&);

}  // namespace tarnivel
