// The invariants after every tick and the expected effect of each simple press.
#include "Invariants.h"

#include "game/Entertainment.h"
#include "game/Equipment.h"
#include "game/JobLadder.h"

#include <algorithm>
#include <sstream>

namespace tarnivel::reliability {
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

// A tick never writes the log; its length and last bytes show that cheaply at every tick.
bool sameLengthAndEnding(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    const std::size_t tail = std::min<std::size_t>(a.size(), 64);
    return a.compare(a.size() - tail, tail, b, b.size() - tail, tail) == 0;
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

Expected expectedAfter(const GameState& state, const Lottery& lottery, Press press, int value) {
    Expected expected{snapshot(state, lottery), false, {}};
    Snapshot& after = expected.after;
    const auto row = static_cast<std::size_t>(value);
    switch (press) {
    case Press::Connect:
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
        after.salary = jobLadder.at(row - 1).salary;
        expected.appends = jobLadder.at(row - 1).message;
        break;
    case Press::Equipment: {
        const EquipmentOffer& offer = equipmentList.at(row);
        if (state.money >= offer.price) {
            after.money -= offer.price;
            after.switches += offer.switches;
            expected.appends = offer.message;
        }
        break;
    }
    case Press::Rest: {
        const RestOffer& offer = restList.at(row);
        if (state.money >= offer.price) {
            after.money -= offer.price;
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

void InvariantCheck::startGame() {
    expectClear();
    rating_ = 0;
    jobs_ = {};
}

std::string InvariantCheck::afterTick(const GameState& s) {
    // Text is only made for a broken rule: this runs at every tick.
    const auto broken = [](auto&&... parts) {
        std::ostringstream out;
        (out << ... << parts);
        return out.str();
    };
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
    for (std::size_t k = 0; k < jobs_.size(); ++k) {
        if (jobs_[k] && !s.jobEnabled[k]) return broken("job ", k + 1, " closed again");
    }
    rating_ = s.rating;
    jobs_ = s.jobEnabled;
    return {};
}

std::string InvariantCheck::checkLog(const GameState& s) const {
    if (s.log.text() == log_) return {};
    const auto [mine, theirs] = std::mismatch(log_.begin(), log_.end(), s.log.text().begin(), s.log.text().end());
    std::ostringstream out;
    out << "log differs from the messages of the presses that succeeded at byte "
        << (mine - log_.begin()) << " (" << s.log.text().size() << " bytes, expected " << log_.size() << ")";
    return out.str();
}

std::string InvariantCheck::checkMoney(const GameState& s) {
    if (s.money >= 0) return {};
    return "money is " + std::to_string(s.money);
}

}  // namespace tarnivel::reliability
