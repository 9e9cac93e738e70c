// The invariants after every tick and the expected effect of each simple press.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Invariants.h"

#include "game/Entertainment.h"
#include "game/Equipment.h"
#include "game/JobLadder.h"

#include <algorithm>
#include <sstream>

namespace tarnivel::reliability {
namespace {

// A tick never writes the log; its length and last bytes show that cheaply at every tick.
bool sameLengthAndEnding(const std::string& a, const std::string& b) {
    // Equal sizes make the one tail length valid for both strings. A change further back than 64
    // bytes that keeps the length passes here; checkLog compares the whole text.
    if (a.size() != b.size()) return false;
    const std::size_t tail = std::min<std::size_t>(a.size(), 64);
    return a.compare(a.size() - tail, tail, b, b.size() - tail, tail) == 0;
}

}  // namespace

// Starts from a snapshot taken before the press and alters only what the press should change, so a
// refused purchase expects the old figures and no new log text. The value counts from 1 for a job
// but from 0 for an equipment or rest row; the other presses ignore it.
Expected expectedAfter(const GameState& state, const Lottery& lottery, Press press, int value) {
    Expected expected{snapshot(state, lottery), false, {}};
    Snapshot& after = expected.after;
    const auto row = static_cast<std::size_t>(value);
    switch (press) {
    case Press::Connect:
        // Money equal to the price is enough, but clients must be strictly below capacity, or the
        // new one would break the limit that afterTick checks.
        if (state.money >= clientPrice && state.clients < state.capacity) {
            after.money -= clientPrice;
            after.clients += 1;
            expected.appends = clientMessage;
        }
        break;
    case Press::Clear:
        expected.clearsLog = true;
        break;
    case Press::RatingHint:
        expected.appends = ratingHint;
        break;
    case Press::Job:
        // The new salary replaces the old one, and no price or rating is tested here.
        after.salary = jobLadder.at(row - 1).salary;
        expected.appends = jobLadder.at(row - 1).message;
        break;
    case Press::Equipment: {
        const EquipmentOffer& offer = equipmentList.at(row);
        if (state.money >= offer.price) {
            after.money -= offer.price;
            // Only the switches rise here; the rule of 8 capacity per switch is checked in
            // afterTick.
            after.switches += offer.switches;
            expected.appends = offer.message;
        }
        break;
    }
    case Press::Rest: {
        const RestOffer& offer = restList.at(row);
        if (state.money >= offer.price) {
            after.money -= offer.price;
            // A rest adds strength without an upper limit and, unlike the other purchases, expects
            // no log message.
            after.power += offer.strength;
        }
        break;
    }
    case Press::GuessUp:
        after.guess = std::min(lottery.guess + 1, guessMaximum);
        break;
    case Press::GuessDown:
        after.guess = std::max(lottery.guess - 1, guessMinimum);
        break;
    }
    return expected;
}

// Must run before each new game, or the last game's rating and open jobs would make the fresh
// state look like a fall. A remembered rating of 0 lies below the lowest valid one, so the first
// tick passes that comparison.
void InvariantCheck::startGame() {
    expectClear();
    rating_ = 0;
    jobs_ = {};
}

// Returns the first broken rule, or an empty string when all hold. The rating and jobs are
// remembered only after a tick that passes, and the next tick is compared with them.
std::string InvariantCheck::afterTick(const GameState& s) {
    // Text is only made for a broken rule: this runs at every tick.
    const auto broken = [](auto&&... parts) {
        std::ostringstream out;
        (out << ... << parts);
        return out.str();
    };
    // Both sides are widened before multiplying, so a huge client count cannot overflow and hide a
    // wrong fee.
    if (std::int64_t{s.fee} != 3 * std::int64_t{s.clients}) {
        return broken("fee is ", s.fee, " with ", s.clients, " clients, not 3 per client");
    }
    if (std::int64_t{s.capacity} != 8 * std::int64_t{s.switches}) {
        return broken("capacity is ", s.capacity, " with ", s.switches, " switches, not 8 per switch");
    }
    if (s.rating < 1 || s.rating > 12) return broken("rating is ", s.rating, ", outside 1 to 12");
    if (s.rating < rating_) return broken("rating fell from ", rating_, " to ", s.rating);
    if (s.clients > s.capacity) return broken("clients ", s.clients, " above capacity ", s.capacity);
    if (s.money < 0) return broken("money is ", s.money);
    if (s.dayBar < 0 || s.dayBar > 998) return broken("day bar at ", s.dayBar);
    if (!sameLengthAndEnding(s.log.text(), log_)) return broken("the tick changed the log");
    // Jobs may open at any tick but never close. The message adds 1 because jobs are numbered from
    // 1.
    for (std::size_t k = 0; k < jobs_.size(); ++k) {
        if (jobs_[k] && !s.jobEnabled[k]) return broken("job ", k + 1, " closed again");
    }
    rating_ = s.rating;
    jobs_ = s.jobEnabled;
    return {};
}

std::string InvariantCheck::checkLog(const GameState& s) const {
    if (s.log.text() == log_) return {};
    // Both ends are given, so the search stops at the shorter text: if one log is the start of the
    // other, the reported byte is the shorter length.
    const auto [mine, theirs] = std::mismatch(log_.begin(), log_.end(), s.log.text().begin(), s.log.text().end());
    std::ostringstream out;
    out << "log differs from the messages of the presses that succeeded at byte "
        << (mine - log_.begin()) << " (" << s.log.text().size() << " bytes, expected " << log_.size() << ")";
    return out.str();
}

// Tests the same lower bound as afterTick but needs no remembered state, so it does not depend on
// a tick having run.
std::string InvariantCheck::checkMoney(const GameState& s) {
    if (s.money >= 0) return {};
    return "money is " + std::to_string(s.money);
}

}  // namespace tarnivel::reliability
