// The clock tick: twelve steps in a fixed order, where later steps see what earlier ones did.
#include "game/Clock.h"

#include "game/Counter.h"
#include "game/Equipment.h"
#include "game/JobLadder.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace tarnivel {
namespace {

constexpr std::int32_t feePerClient = 3;
constexpr std::int32_t redStrength = 12;
constexpr std::int32_t daysInWeek = 7;
constexpr std::int32_t lowestRating = 1, highestRating = 12;

// Subscribers needed for ratings 2 to 12.
constexpr std::array<std::int32_t, 11> ratingThresholds{
    10, 30, 100, 150, 200, 300, 500, 700, 1000, 1500, 2500};

// The level whose job a rating label's text opens: the text must be exactly the decimal text
// of a level from 2 to 12. At most one of the eleven texts can match, so the one that does is
// read off the text itself instead of comparing with each in turn.
int levelOpenedBy(std::string_view text) {
    if (text.size() == 1 && text[0] >= '2' && text[0] <= '9') return text[0] - '0';
    if (text.size() == 2 && text[0] == '1' && text[1] >= '0' && text[1] <= '2') {
        return 10 + (text[1] - '0');
    }
    return 0;
}

// A label's text comes back to the decimal text of its value.
[[gnu::noinline]] void rewrite(std::string& text, std::int32_t value) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.assign(digits, static_cast<std::size_t>(end - digits));
}

// The decimal digits of 0 to 99, two by two.
constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Rewrites a label's text only when its value changed: most ticks change only the day bar.
// The digits are checked against the text from its end as they come, two at a time, so the
// usual unchanged label costs neither a buffer nor a call: nine of these are most of a tick.
inline void show(std::string& text, std::int32_t value) {
    const bool negative = value < 0;
    std::uint32_t rest = negative ? 0u - static_cast<std::uint32_t>(value)
                                  : static_cast<std::uint32_t>(value);
    const char* const first = text.data();
    const char* unread = first + text.size();
    bool same = true;
    do {
        if (rest >= 10) {
            const char* pair = digitPairs + 2 * (rest % 100);
            rest /= 100;
            same = unread - first >= 2 && unread[-1] == pair[1] && unread[-2] == pair[0];
            unread -= 2;
        } else {
            same = unread != first && *--unread == static_cast<char>('0' + rest);
            rest = 0;
        }
    } while (same && rest != 0);
    if (same && (negative ? unread == first + 1 && *first == '-' : unread == first)) return;
    rewrite(text, value);
}

}  // namespace

// The host may run whole ticks inside showMessage on this same state: every step reads its
// fields afresh, and nothing read before the death box is trusted after it.
void tick(GameState& state, HostServices& host) {
    state.ratingBar = std::clamp<int>(state.rating, lowestRating, highestRating);   // 1

    state.powerRed = state.power <= redStrength;                                      // 2

    if (const int level = levelOpenedBy(state.shown.re1); level != 0) {             // 3
        state.jobEnabled[static_cast<std::size_t>(level - 1)] = true;
    }

    // The bar moves off the check position before the box opens, so the ticks that run
    // inside the box do not die again; a box left open a whole day would.
    if (state.power <= 0 && state.dayBar == deathCheckPosition) {                     // 4
        state.dayBar += 1;
        state.dayBarEnabled = false;
        host.showMessage(deathMessage);
        host.closeGameWindow();
    }

    for (std::size_t k = 0; k < ratingThresholds.size(); ++k) {                       // 5
        if (state.clients >= ratingThresholds[k]) state.rating = static_cast<std::int32_t>(k + 2);
    }

    state.fee = multiplyCounter(feePerClient, state.clients);                         // 6

    if (state.day == daysInWeek + 1) state.day = 1;                                   // 7

    state.dayBar += 1;                                                                // 8
    if (state.dayBar == ticksPerDay) {
        state.dayBar = 0;
        state.day += 1;
    }

    show(state.shown.Label1, state.day);                                              // 9
    show(state.shown.money1, state.money);
    show(state.shown.zar1, state.salary);
    show(state.shown.client1, state.clients);
    show(state.shown.abo1, state.fee);
    show(state.shown.sv1, state.switches);
    show(state.shown.power1, state.power);
    show(state.shown.re1, state.rating);
    show(state.shown.max1, state.capacity);

    state.rating = std::clamp(state.rating, lowestRating, highestRating);             // 10

    state.capacity = multiplyCounter(clientsPerSwitch, state.switches);               // 11

    if (state.dayBar == paydayPosition) {                                             // 12
        state.money = addCounter(state.money, state.salary);
        state.money = addCounter(state.money, multiplyCounter(feePerClient, state.clients));
        state.power = subtractCounter(state.power, dailyDrain(state.salary));
    }
}

}  // namespace tarnivel
