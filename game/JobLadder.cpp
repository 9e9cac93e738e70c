// The job ladder's table and taking a job.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/JobLadder.h"

#include <stdexcept>

namespace tarnivel {

// The level-4 caption starts with a Latin "C", its message with a Cyrillic "С"; the level-8
// message reads "Программистои". Both are the game's own texts and stay as they are.
const std::array<Job, 12> jobLadder{{
    {"Киллер", 10, "Вы работаете киллером , и ваш зароботок на данный момент состовляет 10$ .  "},
    {"Оператор ПК набора", 30, "Вы работаете Оператором ПК , и ваш зароботок на данный момент состовляет 30$ .  "},
    {"Консультант", 40, "Вы работаете Консультантом , и ваш зароботок на данный момент состовляет 40$ .  "},
    {"Cборщик ПК", 50, "Вы работаете Сборщиком ПК , и ваш зароботок на данный момент состовляет 50$ .  "},
    {"Оптовик ПК", 70, "У вас свой частный Бизнес, который приносит вам 70$ .  "},
    {"Помощник Программиста", 80, "Вы работаете Помощником программиста, и ваш зароботок на данный момент состовляет 80$ .  "},
    {"Хакер", 100, "Вы работаете Хакером , и ваш зароботок на данный момент состовляет 100$ .  "},
    {"Программист", 120, "Вы работаете Программистои , и ваш зароботок на данный момент состовляет 120$ .  "},
    {"зам Admin", 150, "Вы работаете зам админом сети Vazuv , и ваш зароботок на данный момент состовляет 150$ .  "},
    {"Admin", 200, "Вы Admin Brenix , и ваш зароботок на данный момент состовляет 200$ .  "},
    {"Режиссер MGM", 400, "Вы Режиссер , и ваш зароботок на данный момент состовляет 400$ .  "},
    {"Tolvarn", 1000, "Вы написали Windows XP , и ваш зароботок на данный момент состовляет 1000$ .  "},
}};

// The drain is looked up by salary, not by a stored level; no two jobs share a salary.
std::int32_t dailyDrain(std::int32_t salary) {
    for (std::size_t index = 0; index < jobLadder.size(); ++index) {
        if (jobLadder[index].salary == salary) return static_cast<std::int32_t>(index + 1);
    }
    return 0;
}

void chooseJob(GameState& state, HostServices& host, int level) {
    if (level < 1 || level > static_cast<int>(jobLadder.size())) {
        throw std::out_of_range("no job on level " + std::to_string(level));
    }
    const Job& job = jobLadder[static_cast<std::size_t>(level - 1)];
    state.salary = job.salary;
    state.log.append(job.message);
    host.closeDialog(Dialog::Work);
}

}  // namespace tarnivel
