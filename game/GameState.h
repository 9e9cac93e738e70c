// The one record of everything the game knows during a run, its event log and the new-game reset.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarnivel {

// What each value label of the main window displays; "?" until the first tick.
struct ShownTexts {
    std::string Label1{"?"}, money1{"?"}, zar1{"?"}, client1{"?"}, abo1{"?"},
                sv1{"?"}, power1{"?"}, re1{"?"}, max1{"?"};
};

// One running text: messages carry their own separators, so nothing is put between them
// and no line break is ever inserted.
class EventLog {
public:
    void append(std::string_view message);
    void clear();
    const std::string& text() const;

private:
    std::string text_;
};

struct GameState {
    std::int32_t day = 0, money = 0, salary = 0, clients = 0, fee = 0,
                 switches = 0, power = 0, rating = 0, capacity = 0;
    int dayBar = 0;               // 0..998
    bool dayBarEnabled = true;
    int ratingBar = 1;            // 1..12
    ShownTexts shown;
    bool powerRed = false;
    std::array<bool, 12> jobEnabled{true};   // [level - 1]
    std::string playerName = "Name";
    EventLog log;
};

// Runs once, when the main window opens; rating and capacity stay 0 until the clock ticks.
void newGame(GameState&);

// The rating bar's hint message.
void appendRatingHint(GameState&);

inline constexpr std::string_view ratingHint =
    "Чем больше рейтинг, тем больше возможностей найти хорошую рабрту !!!";

}  // namespace tarnivel
