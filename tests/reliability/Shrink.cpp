// Delta debugging over action lists: big cuts first, then single actions, then tick counts.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Shrink.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace tarnivel::reliability {
namespace {

std::string withoutNumbers(const std::string& text) {
    std::string kept;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-') kept += c;
    }
    return kept;
}

class Shrinker {
public:
    Shrinker(const std::string& rule, const Replay& replay, int replays)
        : rule_(rule), replay_(replay), left_(replays) {}

    bool stillFails(const std::vector<Action>& candidate) {
        if (left_ <= 0) return false;
        --left_;
        return sameRule(replay_(candidate), rule_);
    }

    bool exhausted() const { return left_ <= 0; }

private:
    const std::string& rule_;
    const Replay& replay_;
    int left_;
};

bool dropRuns(std::vector<Action>& actions, Shrinker& shrinker) {
    bool changed = false;
    for (std::size_t size = std::max<std::size_t>(actions.size() / 2, 1); !shrinker.exhausted(); size /= 2) {
        // Windows of `size` from the end backwards: a cut leaves the windows still to try in place.
        for (std::size_t end = actions.size(); end >= size && end > 0 && !shrinker.exhausted(); end -= size) {
            std::vector<Action> candidate = actions;
            candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(end - size),
                            candidate.begin() + static_cast<std::ptrdiff_t>(end));
            if (shrinker.stillFails(candidate)) {
                actions = std::move(candidate);
                changed = true;
            }
        }
        if (size == 1) break;
    }
    return changed;
}

// Hands each burst of ticks on to the burst `into` finds for it, which keeps the time that passes
// but needs one action less; `into` gives actions.size() where there is none.
template <typename Into>
bool handTicksOn(std::vector<Action>& actions, Shrinker& shrinker, Into into) {
    bool changed = false;
    for (std::size_t i = 0; i < actions.size() && !shrinker.exhausted();) {
        const std::size_t next = actions[i].kind == Kind::Ticks ? into(actions, i) : actions.size();
        if (next < actions.size()) {
            std::vector<Action> candidate = actions;
            candidate[next].value += candidate[i].value;
            candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(i));
            if (shrinker.stillFails(candidate)) {
                actions = std::move(candidate);
                changed = true;
                continue;
            }
        }
        ++i;
    }
    return changed;
}

// Two bursts side by side become one.
bool mergeTicks(std::vector<Action>& actions, Shrinker& shrinker) {
    return handTicksOn(actions, shrinker, [](const std::vector<Action>& list, std::size_t i) {
        return i + 1 < list.size() && list[i + 1].kind == Kind::Ticks ? i + 1 : list.size();
    });
}

// A burst goes to the next burst, past the presses between.
bool foldTicks(std::vector<Action>& actions, Shrinker& shrinker) {
    return handTicksOn(actions, shrinker, [](const std::vector<Action>& list, std::size_t i) {
        std::size_t next = i + 1;
        while (next < list.size() && list[next].kind != Kind::Ticks) ++next;
        return next;
    });
}

// Presses moved after the ticks that follow them let those ticks merge with the ones before.
// Pressing later may need more time first (the money the presses spent earned nothing
// meanwhile), so the ticks are also tried doubled; lowering the counts takes back what was not
// needed.
bool pressLater(std::vector<Action>& actions, Shrinker& shrinker) {
    bool changed = false;
    for (std::size_t ticks = 1; ticks < actions.size() && !shrinker.exhausted(); ++ticks) {
        if (actions[ticks].kind != Kind::Ticks || actions[ticks - 1].kind == Kind::Ticks) continue;
        std::size_t first = ticks - 1;   // the presses since the ticks before
        while (first > 0 && actions[first - 1].kind != Kind::Ticks) --first;
        if (first == 0) continue;
        for (const int factor : {1, 2}) {
            std::vector<Action> candidate = actions;
            const auto begin = candidate.begin();
            std::rotate(begin + static_cast<std::ptrdiff_t>(first), begin + static_cast<std::ptrdiff_t>(ticks),
                        begin + static_cast<std::ptrdiff_t>(ticks + 1));
            candidate[first].value *= factor;
            if (shrinker.stillFails(candidate)) {
                actions = std::move(candidate);
                changed = true;
                break;
            }
        }
    }
    return changed;
}

// The fewest ticks each burst can have, found by halving.
bool lowerTicks(std::vector<Action>& actions, Shrinker& shrinker) {
    bool changed = false;
    for (std::size_t i = 0; i < actions.size() && !shrinker.exhausted(); ++i) {
        if (actions[i].kind != Kind::Ticks) continue;
        int low = 0, high = actions[i].value;   // `high` fails, `low` is not known to
        while (high - low > 1 && !shrinker.exhausted()) {
            const int middle = low + (high - low) / 2;
            std::vector<Action> candidate = actions;
            candidate[i].value = middle;
            if (shrinker.stillFails(candidate)) {
                high = middle;
            } else {
                low = middle;
            }
        }
        if (high != actions[i].value) {
            actions[i].value = high;
            changed = true;
        }
    }
    return changed;
}

}  // namespace

bool sameRule(const std::string& a, const std::string& b) {
    return !a.empty() && !b.empty() && withoutNumbers(a) == withoutNumbers(b);
}

std::vector<Action> shrink(std::vector<Action> actions, const std::string& rule, const Replay& replay,
                           int replays) {
    Shrinker shrinker(rule, replay, replays);
    for (bool changed = true; changed && !shrinker.exhausted();) {
        changed = dropRuns(actions, shrinker);
        changed = foldTicks(actions, shrinker) || changed;
        changed = pressLater(actions, shrinker) || changed;
        changed = mergeTicks(actions, shrinker) || changed;
        changed = lowerTicks(actions, shrinker) || changed;
    }
    return actions;
}

std::string replayRules(const std::vector<Action>& actions,
                        const std::function<std::string(const GameState&)>& extraRule) {
    ModelPlayer player;
    player.extraRule = extraRule;
    ListSource source(actions);
    const std::optional<Failure> failure = player.play(source);
    return failure ? failure->rule : std::string();
}

std::string failureReport(std::uint64_t seed, const std::string& rule, const std::vector<Action>& shortest) {
    std::ostringstream out;
    out << "seed " << seed << ": " << rule << "\n"
        << "shortest action list (" << shortest.size() << " actions, from a fresh game): "
        << describe(shortest) << "\n"
        << "replay with TARNIVEL_SEED=" << seed;
    return out.str();
}

}  // namespace tarnivel::reliability
