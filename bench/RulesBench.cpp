// The rules under Google Benchmark: one tick over a whole day cycle, connecting a subscriber
// with the log at three sizes, and a game of 1,000 days with no windows.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Clock.h"
#include "game/Entertainment.h"
#include "game/Equipment.h"
#include "game/GameState.h"
#include "game/JobLadder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using namespace tarnivel;

// Stands in for the windows: every box is dismissed and every window closed at once.
class NullHost final : public HostServices {
public:
    void showMessage(std::string_view) override {}
    void openDialog(Dialog) override {}
    void closeDialog(Dialog) override {}
    void closeGameWindow() override {}
};

constexpr std::int32_t moneyUnderWay = 1000, powerUnderWay = 60;

// A game some weeks in: a job, 120 subscribers, rating 4, a thousand dollars and strength to
// spare, so every tick takes the ordinary path and the payday one.
GameState gameUnderWay(HostServices& host) {
    GameState game;
    newGame(game);
    game.money = moneyUnderWay;
    game.salary = jobLadder[3].salary;
    game.switches = 20;
    game.clients = 120;
    game.power = powerUnderWay;
    tick(game, host);
    tick(game, host);
    return game;
}

// The mean of a tick is taken over whole day cycles, so the payday tick counts once in 999.
// Cash and strength are put back before each day, so that a long run stays a game some weeks
// in instead of piling up millions or starving to death.
void tickOverDayCycle(benchmark::State& state) {
    NullHost host;
    GameState game = gameUnderWay(host);
    for (auto _ : state) {
        game.money = moneyUnderWay;
        game.power = powerUnderWay;
        for (int i = 0; i < ticksPerDay; ++i) tick(game, host);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * ticksPerDay);   // an iteration is a day
}
BENCHMARK(tickOverDayCycle);

// Each click adds some 70 bytes; every 64 clicks the log goes back to its size, outside the
// clock, so the size holds for the whole run.
void connectClientAtLogSize(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    std::string filled;
    while (filled.size() < size) filled.append(clientMessage);
    filled.resize(size);
    NullHost host;
    GameState game = gameUnderWay(host);
    auto refill = [&] {
        game.log.clear();
        game.log.append(filled);
        game.money = std::numeric_limits<std::int32_t>::max();
        game.clients = 0;
        game.capacity = std::numeric_limits<std::int32_t>::max();
    };
    refill();
    int sinceRefill = 0;
    for (auto _ : state) {
        connectClient(game);
        if (++sinceRefill == 64) {
            state.PauseTiming();
            refill();
            sinceRefill = 0;
            state.ResumeTiming();
        }
    }
    state.SetLabel(std::to_string(size) + " bytes of log");
}
BENCHMARK(connectClientAtLogSize)->Arg(1 << 10)->Arg(100 << 10)->Arg(1 << 20);

// One day of a steady player: takes the best job open, buys a switch when the network is full,
// connects up to ten subscribers and rests when strength runs low.
void playOneDay(GameState& game, HostServices& host) {
    for (int level = static_cast<int>(jobLadder.size()); level >= 1; --level) {
        const auto index = static_cast<std::size_t>(level - 1);
        if (!game.jobEnabled[index]) continue;
        if (jobLadder[index].salary > game.salary) chooseJob(game, host, level);
        break;
    }
    if (game.clients >= game.capacity) buyEquipment(game, Equipment::Switch);
    for (int i = 0; i < 10; ++i) connectClient(game);
    while (game.power < 30 && game.money >= restList[2].price) buyRest(game, Rest::Large);
}

void headlessGameOf1000Days(benchmark::State& state) {
    std::size_t logSize = 0;
    for (auto _ : state) {
        NullHost host;
        GameState game;
        newGame(game);
        for (int day = 0; day < 1000; ++day) {
            for (int i = 0; i < ticksPerDay; ++i) tick(game, host);
            playOneDay(game, host);
        }
        logSize = game.log.text().size();
        benchmark::DoNotOptimize(game.money);
    }
    state.counters["log_bytes"] = static_cast<double>(logSize);
}
BENCHMARK(headlessGameOf1000Days)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
