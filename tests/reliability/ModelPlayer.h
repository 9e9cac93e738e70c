// A player of the rules alone, pressing only what the windows would let a player press.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The clock runs inside every dialog and message box, and the invariants are checked after
// every tick and every press.
#pragma once

#include "Invariants.h"

#include "game/GameState.h"
#include "game/HostServices.h"
#include "game/Lottery.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnivel::reliability {

// Where the player is: the main window, one of its dialogs, or a message box over them.
enum class Place { Main, Work, MKT, Cool, Lotto, TextWindow, Box };

enum class Kind : std::uint8_t {
    Ticks,                                                  // value: how many
    OpenWork, OpenMKT, OpenCool, OpenLotto, OpenText,       // the main window's buttons and menu
    Connect, Clear, RatingHint, Exit,
    Job,                                                    // Work: value is the level, 1..12
    Equipment,                                              // MKT: value is the row, 0..3
    Rest,                                                   // Cool: value is the row, 0..2
    GuessUp, GuessDown, Slider, Start,                      // Лото: Slider's value is 1..50
    Refresh,                                                // the lottery dialog's own timer
    Close,                                                  // the dialog's close box, a box's OK
};
inline constexpr int kindCount = static_cast<int>(Kind::Close) + 1;

struct Action {
    Kind kind;
    int value = 0;
    bool operator==(const Action&) const = default;
};

std::string describe(const Action&);
std::string describe(const std::vector<Action>&);

// What the player sees when choosing the next action.
struct View {
    Place place;
    const GameState& state;
    const Lottery& lottery;
    int slider;      // where the lottery's slider stands; it keeps its place between openings
    int boxDepth;    // message boxes open, one inside the other
    std::uint64_t game;   // counts the games played, this one included
};

class ActionSource {
public:
    virtual ~ActionSource() = default;
    // The next action, or nothing when the player is done.
    virtual std::optional<Action> next(const View&) = 0;
};

// Plays a fixed list; what is not possible where the player then is, is skipped.
class ListSource final : public ActionSource {
public:
    explicit ListSource(const std::vector<Action>& actions) : actions_(actions) {}
    std::optional<Action> next(const View&) override;

private:
    const std::vector<Action>& actions_;
    std::size_t at_ = 0;
};

struct Failure {
    std::string rule;          // what broke
    std::size_t actionIndex;   // in the failing game's action list
};

struct PlayFigures {
    std::uint64_t actions = 0, ticks = 0, games = 0, deathBoxes = 0, boxes = 0, lotteryWins = 0,
                  skipped = 0;
    int deepestBox = 0, highestRating = 0;
};

class ModelPlayer {
public:
    ModelPlayer();
    ~ModelPlayer();

    // Plays until the source runs dry or a rule breaks. A game lasts until its window would
    // close (death or "Выход"); the next action starts a fresh game, as a fresh run would.
    std::optional<Failure> play(ActionSource&);

    const PlayFigures& figures() const { return figures_; }
    // The actions of the game being played, or of the one that failed, from its start.
    const std::vector<Action>& gameActions() const { return gameActions_; }

    // A rule of the test's own on top of the invariants, checked after every tick: a planted
    // fault shows that a failure is found and shrunk. Returns what broke, or empty.
    std::function<std::string(const GameState&)> extraRule;

    // Play stops once the clock has ticked this often, so that no input runs for long.
    std::uint64_t tickLimit = ~std::uint64_t{0};

    // Message boxes deeper than this are dismissed at once, to bound the model's own stack.
    static constexpr int deepestModelBox = 256;

private:
    class Host;
    struct Broken { std::string rule; };

    std::optional<Action> take(Place);
    void playGame();
    void runDialog(Dialog);
    void runBox(std::string_view text);
    void runTicks(int count, bool inMainWindow);
    void pressIn(Place, const Action&);
    void pressChecked(Press, int value, const std::function<void()>& handler);
    void start();
    void check(const std::string& broken);

    std::unique_ptr<Host> host_;
    ActionSource* source_ = nullptr;
    bool exhausted_ = false;
    GameState state_;
    Lottery lottery_;
    int slider_ = 1;
    InvariantCheck invariants_;
    bool gameClosing_ = false;
    std::optional<Dialog> closingDialog_;
    int boxDepth_ = 0, tickDepth_ = 0;
    std::int64_t tickIncome_ = 0;                 // money the outermost ticks brought
    std::vector<std::string> boxesOutsideTicks_;  // boxes opened by a press, not by the clock
    std::vector<Action> gameActions_;
    std::uint64_t gameNumber_ = 0;
    PlayFigures figures_;
};

}  // namespace tarnivel::reliability
