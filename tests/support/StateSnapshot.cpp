// Snapshots of the game state and the first field in which two of them differ.
#include "StateSnapshot.h"

#include <algorithm>
#include <sstream>

namespace tarnivel::testing {
namespace {

constexpr std::array<const char*, 9> shownNames{"Label1", "money1", "zar1", "client1", "abo1",
                                                "sv1",    "power1", "re1",  "max1"};

template <typename Value>
std::string differs(const char* name, const Value& actual, const Value& expected) {
    std::ostringstream out;
    out << std::boolalpha << name << " is " << actual << ", expected " << expected;
    return out.str();
}

std::string jobsText(const std::array<bool, 12>& jobs) {
    std::string text;
    for (bool open : jobs) text += open ? '1' : '0';
    return text;
}

}  // namespace

Snapshot snapshot(const GameState& s, const Lottery& lottery) {
    const ShownTexts& t = s.shown;
    return {s.day,    s.money,    s.salary, s.clients, s.fee, s.switches, s.power, s.rating,
            s.capacity, s.dayBar, s.dayBarEnabled, s.ratingBar,
            {t.Label1, t.money1, t.zar1, t.client1, t.abo1, t.sv1, t.power1, t.re1, t.max1},
            s.powerRed, s.jobEnabled, s.playerName, lottery.guess, lottery.stake};
}

std::string firstDifference(const Snapshot& a, const Snapshot& e) {
    if (a.day != e.day) return differs("day", a.day, e.day);
    if (a.money != e.money) return differs("money", a.money, e.money);
    if (a.salary != e.salary) return differs("salary", a.salary, e.salary);
    if (a.clients != e.clients) return differs("clients", a.clients, e.clients);
    if (a.fee != e.fee) return differs("fee", a.fee, e.fee);
    if (a.switches != e.switches) return differs("switches", a.switches, e.switches);
    if (a.power != e.power) return differs("power", a.power, e.power);
    if (a.rating != e.rating) return differs("rating", a.rating, e.rating);
    if (a.capacity != e.capacity) return differs("capacity", a.capacity, e.capacity);
    if (a.dayBar != e.dayBar) return differs("dayBar", a.dayBar, e.dayBar);
    if (a.dayBarEnabled != e.dayBarEnabled) return differs("dayBarEnabled", a.dayBarEnabled, e.dayBarEnabled);
    if (a.ratingBar != e.ratingBar) return differs("ratingBar", a.ratingBar, e.ratingBar);
    for (std::size_t i = 0; i < a.shown.size(); ++i) {
        if (a.shown[i] != e.shown[i]) return differs(shownNames[i], a.shown[i], e.shown[i]);
    }
    if (a.powerRed != e.powerRed) return differs("powerRed", a.powerRed, e.powerRed);
    if (a.jobEnabled != e.jobEnabled) return differs("jobEnabled", jobsText(a.jobEnabled), jobsText(e.jobEnabled));
    if (a.playerName != e.playerName) return differs("playerName", a.playerName, e.playerName);
    if (a.guess != e.guess) return differs("guess", a.guess, e.guess);
    if (a.stake != e.stake) return differs("stake", a.stake, e.stake);
    return {};
}

std::string firstDifference(const GameState& actual, const GameState& expected) {
    std::string difference = firstDifference(snapshot(actual), snapshot(expected));
    if (!difference.empty() || actual.log.text() == expected.log.text()) return difference;
    const std::string& a = actual.log.text();
    const std::string& e = expected.log.text();
    const auto [mine, theirs] = std::mismatch(a.begin(), a.end(), e.begin(), e.end());
    std::ostringstream out;
    out << "log differs at byte " << (mine - a.begin()) << " (" << a.size() << " bytes, expected "
        << e.size() << ")";
    return out.str();
}

}  // namespace tarnivel::testing
