// The HELP window's layout and the rules it shows.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Unit7.h"

#include "windows/TextWindow.h"

namespace tarnivel {

using namespace toolkit;

TForm7* Form7 = nullptr;

TForm7::TForm7() : Form(QStringLiteral("HELP"), {432, 316}, {249, 228}, Sizing::ToContent) {
    Bevel1 = new Bevel(area(), {0, 0, 241, 201}, Bevel::Look::Raised);
    // Lines ending in a blank keep it.
    Memo1 = fixedText(this, {8, 8, 225, 185}, {
        QStringLiteral("**********Help Tarnivel**************"),
        QString(),
        QStringLiteral("ПРАВИЛА:"),
        QStringLiteral("1. Работа не волк в лес не убежит, "),
        QStringLiteral("чем лучше работа тем больше зарплата."),
        QStringLiteral("2. Один СВИЧ поддерживает 8 человек"),
        QStringLiteral("3. Каждый абонент приносит прибыли 3 $"),
        QStringLiteral("4. Можно попытать счастья сыграв в "),
        QStringLiteral("ЛОТЕРЕЮ"),
        QStringLiteral("5. Пополнить силы можно в Развлечениях"),
        QString(),
        QStringLiteral("!!! Warning !!!"),
        QStringLiteral("Если закончатся силы ты проиграл !!!"),
        QStringLiteral("Следи за состоянием СИЛЫ"),
    });
}

}  // namespace tarnivel
