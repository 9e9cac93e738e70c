// The event log and the new-game reset.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GameState.h"

namespace tarnivel {

void EventLog::append(std::string_view message) { text_.append(message); }

void EventLog::clear() { text_.clear(); }

const std::string& EventLog::text() const { return text_; }

void newGame(GameState& state) {
    state.day = 1;
    state.money = 0;
    state.salary = 0;
    state.clients = 0;
    state.fee = 0;
    state.switches = 1;
    state.power = 50;
    state.log.clear();
}

void appendRatingHint(GameState& state) { state.log.append(ratingHint); }

}  // namespace tarnivel
