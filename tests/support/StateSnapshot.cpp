// Snapshots of the game state and the first field in which two of them differ.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "StateSnapshot.h"

#include <algorithm>
#include <sstream>

namespace tarnivel::testing {
namespace {

// Flattens a game state and a lottery into one comparable value, then reports the first mismatch
// as text. Comparing two whole states goes through the snapshots first and looks at the log only
// when they agree. An empty string means no difference. The names here are matched by index with
// the shown texts that snapshot() collects, so both lists must keep the same order.
constexpr std::array<const char*, 9> shownNames{"Label1", "money1", "zar1", "client1", "abo1",
                                                "sv1",    "power1", "re1",  "max1"};

template <typename Value>
std::string differs(const char* name, const Value& actual, const Value& expected) {
    std::ostringstream out;
    out << std::boolalpha << name << " is " << actual << ", expected " << expected;
    return out.str();
}

// An array has no stream output, so differs() gets one digit per job, index 0 first: only the
// first open gives 100000000000.
std::string jobsText(const std::array<bool, 12>& jobs) {
    std::string text;
    for (bool open : jobs) text += open ? '1' : '0';
    return text;
}

}  // namespace

Snapshot snapshot(const GameState& s, const Lottery& lottery) {
    const ShownTexts& t = s.shown;
    // Filled by position: swapping two neighbouring integers would still compile but report them
    // under each other's names.
    return {s.day,    s.money,    s.salary, s.clients, s.fee, s.switches, s.power, s.rating,
            s.capacity, s.dayBar, s.dayBarEnabled, s.ratingBar,
            {t.Label1, t.money1, t.zar1, t.client1, t.abo1, t.sv1, t.power1, t.re1, t.max1},
            s.powerRed, s.jobEnabled, s.playerName, lottery.guess, lottery.stake};
}

// A field added to Snapshot needs a line here too, or two unequal snapshots could yield an empty
// string.
std::string firstDifference(const Snapshot& a, const Snapshot& e) {
// Each field by its own name, in the snapshot's order.
#define TARNIVEL_SAME(field) \
    if (a.field != e.field) return differs(#field, a.field, e.field)
    TARNIVEL_SAME(day);
    TARNIVEL_SAME(money);
    TARNIVEL_SAME(salary);
    TARNIVEL_SAME(clients);
    TARNIVEL_SAME(fee);
    TARNIVEL_SAME(switches);
    TARNIVEL_SAME(power);
    TARNIVEL_SAME(rating);
    TARNIVEL_SAME(capacity);
    TARNIVEL_SAME(dayBar);
    TARNIVEL_SAME(dayBarEnabled);
    TARNIVEL_SAME(ratingBar);
    for (std::size_t i = 0; i < a.shown.size(); ++i) {
        if (a.shown[i] != e.shown[i]) return differs(shownNames[i], a.shown[i], e.shown[i]);
    }
    TARNIVEL_SAME(powerRed);
    if (a.jobEnabled != e.jobEnabled) return differs("jobEnabled", jobsText(a.jobEnabled), jobsText(e.jobEnabled));
    TARNIVEL_SAME(playerName);
    TARNIVEL_SAME(guess);
    TARNIVEL_SAME(stake);
#undef TARNIVEL_SAME
    return {};
}

std::string firstDifference(const GameState& actual, const GameState& expected) {
    // Both sides take the default lottery, so guess and stake do not tell states apart here.
    std::string difference = firstDifference(snapshot(actual), snapshot(expected));
    if (!difference.empty() || actual.log.text() == expected.log.text()) return difference;
    const std::string& a = actual.log.text();
    const std::string& e = expected.log.text();
    // Stops at the shorter log's end: "ab" against "abc" differs at byte 2.
    const auto [mine, theirs] = std::mismatch(a.begin(), a.end(), e.begin(), e.end());
    std::ostringstream out;
    out << "log differs at byte " << (mine - a.begin()) << " (" << a.size() << " bytes, expected "
        << e.size() << ")";
    return out.str();
}

}  // namespace tarnivel::testing
