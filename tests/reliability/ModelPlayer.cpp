// The model player: the windows' nesting of loops, played over the rules with a host of its own.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModelPlayer.h"

#include "game/Clock.h"
#include "game/Entertainment.h"
#include "game/Equipment.h"
#include "game/JobLadder.h"

#include <algorithm>
#include <sstream>

namespace tarnivel::reliability {
namespace {

constexpr std::array<const char*, kindCount> kindNames{
    "Ticks", "OpenWork", "OpenMKT", "OpenCool", "OpenLotto", "OpenText", "Connect", "Clear",
    "RatingHint", "Exit", "Job", "Equipment", "Rest", "GuessUp", "GuessDown", "Slider", "Start",
    "Refresh", "Close"};

bool hasValue(Kind kind) {
    return kind == Kind::Ticks || kind == Kind::Job || kind == Kind::Equipment ||
           kind == Kind::Rest || kind == Kind::Slider;
}

Place placeOf(Dialog dialog) {
    switch (dialog) {
    case Dialog::Work: return Place::Work;
    case Dialog::MKT: return Place::MKT;
    case Dialog::Lotto: return Place::Lotto;
    case Dialog::Cool: return Place::Cool;
    case Dialog::Help:
    case Dialog::AboutGame:
    case Dialog::AboutCreator: return Place::TextWindow;
    }
    return Place::TextWindow;
}

// What each window lets the player press: a job's button only while the job is open, the
// lottery's controls only in its dialog; the clock and the lottery's own timer run everywhere.
bool allowed(Place place, const Action& action, const GameState& state) {
    const int value = action.value;
    switch (action.kind) {
    case Kind::Ticks:
    case Kind::Refresh: return true;
    case Kind::OpenWork:
    case Kind::OpenMKT:
    case Kind::OpenCool:
    case Kind::OpenLotto:
    case Kind::OpenText:
    case Kind::Connect:
    case Kind::Clear:
    case Kind::RatingHint:
    case Kind::Exit: return place == Place::Main;
    case Kind::Job:
        return place == Place::Work && value >= 1 && value <= 12 &&
               state.jobEnabled[static_cast<std::size_t>(value - 1)];
    case Kind::Equipment: return place == Place::MKT && value >= 0 && value <= 3;
    case Kind::Rest: return place == Place::Cool && value >= 0 && value <= 2;
    case Kind::GuessUp:
    case Kind::GuessDown:
    case Kind::Start: return place == Place::Lotto;
    case Kind::Slider: return place == Place::Lotto && value >= stakeMinimum && value <= stakeMaximum;
    case Kind::Close: return false;   // a dialog's or a box's own loop takes it
    }
    return false;
}

}  // namespace

std::string describe(const Action& action) {
    std::string text = kindNames.at(static_cast<std::size_t>(action.kind));
    if (hasValue(action.kind)) text += ' ' + std::to_string(action.value);
    return text;
}

std::string describe(const std::vector<Action>& actions) {
    std::string text;
    for (const Action& action : actions) {
        if (!text.empty()) text += ", ";
        text += describe(action);
    }
    return text;
}

std::optional<Action> ListSource::next(const View&) {
    if (at_ == actions_.size()) return std::nullopt;
    return actions_[at_++];
}

// The windows' host, played by the model: a box and a dialog each run a loop of the player's
// actions, with the clock going on inside; closes take effect once back in that loop.
class ModelPlayer::Host final : public HostServices {
public:
    explicit Host(ModelPlayer& player) : player_(player) {}
    void showMessage(std::string_view text) override { player_.runBox(text); }
    void openDialog(Dialog dialog) override { player_.runDialog(dialog); }
    void closeDialog(Dialog dialog) override { player_.closingDialog_ = dialog; }
    void closeGameWindow() override { player_.gameClosing_ = true; }

private:
    ModelPlayer& player_;
};

ModelPlayer::ModelPlayer() : host_(std::make_unique<Host>(*this)) {}

ModelPlayer::~ModelPlayer() = default;

std::optional<Failure> ModelPlayer::play(ActionSource& source) {
    source_ = &source;
    exhausted_ = false;
    try {
        while (!exhausted_) playGame();
    } catch (const Broken& broken) {
        return Failure{broken.rule, gameActions_.size() - 1};
    }
    return std::nullopt;
}

void ModelPlayer::check(const std::string& broken) {
    if (!broken.empty()) throw Broken{broken};
}

std::optional<Action> ModelPlayer::take(Place place) {
    if (exhausted_) return std::nullopt;
    std::optional<Action> action = source_->next(View{place, state_, lottery_, slider_, boxDepth_, gameNumber_});
    if (!action) {
        exhausted_ = true;
        return std::nullopt;
    }
    if (gameActions_.empty()) ++figures_.games;   // a game counts once it is played
    gameActions_.push_back(*action);
    ++figures_.actions;
    return action;
}

// One run of the program: a fresh state, the start window's o.k., and the main window's loop
// until it closes.
void ModelPlayer::playGame() {
    state_ = GameState{};
    lottery_ = Lottery{};
    slider_ = 1;
    gameClosing_ = false;
    gameActions_.clear();
    newGame(state_);
    invariants_.startGame();
    ++gameNumber_;
    while (!gameClosing_) {
        const std::optional<Action> action = take(Place::Main);
        if (!action) return;
        pressIn(Place::Main, *action);
    }
}

void ModelPlayer::runDialog(Dialog dialog) {
    const Place place = placeOf(dialog);
    if (dialog == Dialog::Lotto) {
        activateLottery(lottery_);
        refreshStake(lottery_, slider_);
    }
    closingDialog_.reset();
    while (closingDialog_ != dialog) {
        const std::optional<Action> action = take(place);
        if (!action || action->kind == Kind::Close) break;
        pressIn(place, *action);
    }
    closingDialog_.reset();
}

void ModelPlayer::runBox(std::string_view text) {
    ++figures_.boxes;
    ++boxDepth_;
    figures_.deepestBox = std::max(figures_.deepestBox, boxDepth_);
    if (tickDepth_ == 0) boxesOutsideTicks_.emplace_back(text);
    if (text == deathMessage) {
        ++figures_.deathBoxes;
        if (state_.power > 0) check("the death box opened with strength " + std::to_string(state_.power));
        if (state_.dayBar != deathCheckPosition + 1 || state_.dayBarEnabled) {
            check("the death box opened with the day bar at " + std::to_string(state_.dayBar) +
                  (state_.dayBarEnabled ? ", enabled" : ", disabled"));
        }
    }
    while (boxDepth_ <= deepestModelBox) {
        const std::optional<Action> action = take(Place::Box);
        if (!action || action->kind == Kind::Close) break;
        pressIn(Place::Box, *action);
    }
    --boxDepth_;
}

void ModelPlayer::runTicks(int count, bool inMainWindow) {
    for (int i = 0; i < count; ++i) {
        // Once a box that asked it to close is dismissed, the main window closes: its clock
        // delivers nothing more there. Dialogs and boxes still open keep the clock going.
        if (inMainWindow && gameClosing_) return;
        if (figures_.ticks >= tickLimit) {
            exhausted_ = true;
            return;
        }
        const std::int32_t before = state_.money;
        ++tickDepth_;
        tick(state_, *host_);
        --tickDepth_;
        ++figures_.ticks;
        if (tickDepth_ == 0) tickIncome_ += state_.money - before;
        check(invariants_.afterTick(state_));
        if (extraRule) check(extraRule(state_));
        figures_.highestRating = std::max(figures_.highestRating, state_.rating);
    }
}

// The press's whole effect is predicted beforehand and compared afterwards, field by field.
void ModelPlayer::pressChecked(Press press, int value, const std::function<void()>& handler) {
    const Expected expected = expectedAfter(state_, lottery_, press, value);
    handler();
    const std::string difference = firstDifference(snapshot(state_, lottery_), expected.after);
    if (!difference.empty()) check("after " + describe(gameActions_.back()) + ": " + difference);
    if (expected.clearsLog) invariants_.expectClear();
    invariants_.expectAppend(expected.appends);
    check(invariants_.checkLog(state_));
}

// "Старт": the draw, its one or two boxes with the clock running inside, and the stake taken.
void ModelPlayer::start() {
    const std::int64_t before = state_.money;
    const std::int32_t stake = lottery_.stake, guess = lottery_.guess;
    Lottery predicted = lottery_;
    const std::int32_t drawn = nextDraw(predicted);
    const bool hit = guess == drawn;
    boxesOutsideTicks_.clear();
    tickIncome_ = 0;
    drawLottery(state_, lottery_, *host_);

    std::vector<std::string> boxes;
    if (hit) boxes.emplace_back(winMessage);
    boxes.push_back(std::string(drawnMessagePrefix) + std::to_string(drawn));
    if (boxesOutsideTicks_ != boxes) check("the draw of " + std::to_string(drawn) + " showed other boxes");
    // The prize is the stake at the press; the lottery's own timer goes on refreshing the stake
    // from the slider while the boxes are open, and the stake taken is the one after them.
    const std::int64_t expected = before + (hit ? lotteryPayout * stake : 0) - lottery_.stake + tickIncome_;
    if (state_.money != expected) {
        check("after the draw money is " + std::to_string(state_.money) + ", expected " +
              std::to_string(expected));
    }
    if (closingDialog_ != Dialog::Lotto) check("the draw did not close the lottery dialog");
    if (hit) ++figures_.lotteryWins;
}

void ModelPlayer::pressIn(Place place, const Action& action) {
    if (!allowed(place, action, state_)) {
        ++figures_.skipped;
        return;
    }
    const int value = action.value;
    switch (action.kind) {
    case Kind::Ticks:
        runTicks(value, place == Place::Main);
        break;
    case Kind::Refresh: refreshStake(lottery_, slider_); break;
    case Kind::OpenWork: host_->openDialog(Dialog::Work); break;
    case Kind::OpenMKT: host_->openDialog(Dialog::MKT); break;
    case Kind::OpenCool: host_->openDialog(Dialog::Cool); break;
    case Kind::OpenText: host_->openDialog(Dialog::Help); break;
    case Kind::OpenLotto: openLottery(state_, *host_); break;   // opens only with 50 dollars
    case Kind::Connect: pressChecked(Press::Connect, 0, [this] { connectClient(state_); }); break;
    case Kind::Clear: pressChecked(Press::Clear, 0, [this] { state_.log.clear(); }); break;
    case Kind::RatingHint: pressChecked(Press::RatingHint, 0, [this] { appendRatingHint(state_); }); break;
    case Kind::Exit: host_->closeGameWindow(); break;
    case Kind::Job:
        pressChecked(Press::Job, value, [this, value] { chooseJob(state_, *host_, value); });
        if (closingDialog_ != Dialog::Work) check("taking a job did not close the Work dialog");
        break;
    case Kind::Equipment:
        pressChecked(Press::Equipment, value, [this, value] { buyEquipment(state_, static_cast<Equipment>(value)); });
        break;
    case Kind::Rest:
        pressChecked(Press::Rest, value, [this, value] { buyRest(state_, static_cast<Rest>(value)); });
        break;
    case Kind::GuessUp: pressChecked(Press::GuessUp, 0, [this] { raiseGuess(lottery_); }); break;
    case Kind::GuessDown: pressChecked(Press::GuessDown, 0, [this] { lowerGuess(lottery_); }); break;
    case Kind::Slider: slider_ = value; break;
    case Kind::Start: start(); break;
    case Kind::Close: break;   // the loops handle it
    }
    check(InvariantCheck::checkMoney(state_));
}

}  // namespace tarnivel::reliability
