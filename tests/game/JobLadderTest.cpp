// The twelve jobs: their texts and pay, the drain looked up by salary, and taking a job.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/JobLadder.h"

#include "FakeHost.h"
#include "StateSnapshot.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnivel {
namespace {

using testing::FakeHost;
using testing::firstDifference;

struct JobRow {
    int level;
    const char* caption;
    std::int32_t salary;
    const char* message;
};

const JobRow jobRows[] = {
    {1, "Киллер", 10, "Вы работаете киллером , и ваш зароботок на данный момент состовляет 10$ .  "},
    {2, "Оператор ПК набора", 30, "Вы работаете Оператором ПК , и ваш зароботок на данный момент состовляет 30$ .  "},
    {3, "Консультант", 40, "Вы работаете Консультантом , и ваш зароботок на данный момент состовляет 40$ .  "},
    // Latin "C" in the caption, Cyrillic "С" in the message.
    {4, "C" "борщик ПК", 50, "Вы работаете \u0421борщиком ПК , и ваш зароботок на данный момент состовляет 50$ .  "},
    {5, "Оптовик ПК", 70, "У вас свой частный Бизнес, который приносит вам 70$ .  "},
    {6, "Помощник Программиста", 80, "Вы работаете Помощником программиста, и ваш зароботок на данный момент состовляет 80$ .  "},
    {7, "Хакер", 100, "Вы работаете Хакером , и ваш зароботок на данный момент состовляет 100$ .  "},
    {8, "Программист", 120, "Вы работаете Программистои , и ваш зароботок на данный момент состовляет 120$ .  "},
    {9, "зам Admin", 150, "Вы работаете зам админом сети Vazuv , и ваш зароботок на данный момент состовляет 150$ .  "},
    {10, "Admin", 200, "Вы Admin Brenix , и ваш зароботок на данный момент состовляет 200$ .  "},
    {11, "Режиссер MGM", 400, "Вы Режиссер , и ваш зароботок на данный момент состовляет 400$ .  "},
    {12, "Tolvarn", 1000, "Вы написали Windows XP , и ваш зароботок на данный момент состовляет 1000$ .  "},
};

void PrintTo(const JobRow& row, std::ostream* out) { *out << "level " << row.level; }

class JobLadderRow : public ::testing::TestWithParam<JobRow> {};

// Each level has its exact caption, salary and message, and drains as much strength as its level.
TEST_P(JobLadderRow, HasItsTextsSalaryAndDrain) {
    const JobRow& row = GetParam();
    const Job& job = jobLadder.at(static_cast<std::size_t>(row.level - 1));
    EXPECT_EQ(job.caption, row.caption);
    EXPECT_EQ(job.salary, row.salary);
    EXPECT_EQ(job.message, row.message);
    EXPECT_EQ(dailyDrain(row.salary), row.level);
}

// Taking a job sets the salary, appends its message, asks the Work dialog to close and
// touches nothing else.
TEST_P(JobLadderRow, TakingItSetsTheSalaryLogsAndClosesTheDialog) {
    const JobRow& row = GetParam();
    GameState state;
    newGame(state);
    state.log.append("Приобретен свич на 8 человек !!!  ");
    GameState expected = state;
    expected.salary = row.salary;
    expected.log.append(row.message);
    FakeHost host;

    chooseJob(state, host, row.level);

    EXPECT_EQ(firstDifference(state, expected), "");
    EXPECT_EQ(host.calls, std::vector<std::string>{"close Work"});
}

INSTANTIATE_TEST_SUITE_P(AllLevels, JobLadderRow, ::testing::ValuesIn(jobRows),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The look-alike letters are told apart byte by byte: Latin C is 0x43, Cyrillic С is D0 A1.
TEST(JobLadder, AssemblerCaptionIsLatinAndItsMessageCyrillic) {
    EXPECT_EQ(jobLadder[3].caption.substr(0, 1), "\x43");
    EXPECT_EQ(jobLadder[3].message.substr(0, 26), "Вы работаете \xD0\xA1");
}

// A salary that no job pays drains nothing.
TEST(JobLadder, SalaryOfNoJobDrainsNothing) {
    for (std::int32_t salary : {0, 1, 9, 11, 20, 60, 999, 1001, -10,
                                std::numeric_limits<std::int32_t>::max(),
                                std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_EQ(dailyDrain(salary), 0) << salary;
    }
}

// The same job taken twice logs twice; going down the ladder lowers the salary again.
TEST(JobLadder, RetakingAndGoingDownOnlyChangeSalaryAndLog) {
    GameState state;
    newGame(state);
    FakeHost host;
    chooseJob(state, host, 7);
    chooseJob(state, host, 7);
    EXPECT_EQ(state.salary, 100);
    EXPECT_EQ(state.log.text(), std::string(jobRows[6].message) + jobRows[6].message);
    chooseJob(state, host, 1);
    EXPECT_EQ(state.salary, 10);
    EXPECT_EQ(dailyDrain(state.salary), 1);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"close Work", "close Work", "close Work"}));
}

// A level off the ladder is rejected before anything is changed or closed.
TEST(JobLadder, LevelOffTheLadderThrowsAndChangesNothing) {
    for (int level : {0, 13, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        GameState state;
        newGame(state);
        FakeHost host;
        chooseJob(state, host, 3);
        host.calls.clear();
        const GameState before = state;
        EXPECT_THROW(chooseJob(state, host, level), std::out_of_range) << level;
        EXPECT_EQ(firstDifference(state, before), "") << level;
        EXPECT_TRUE(host.calls.empty()) << level;
    }
}

}  // namespace
}  // namespace tarnivel
