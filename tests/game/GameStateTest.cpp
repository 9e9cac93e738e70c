// The event log and the new-game reset.
#include "game/GameState.h"

#include <gtest/gtest.h>

namespace tarnivel {
namespace {

// Messages follow each other with nothing in between, trailing blanks included.
TEST(EventLog, AppendsBackToBackWithNothingBetween) {
    EventLog log;
    log.append("Приобретен свич на 8 человек !!!  ");
    EXPECT_EQ(log.text(), "Приобретен свич на 8 человек !!!  ");
    log.append("К вам подключился новый Клиент !!!!!!  ");
    EXPECT_EQ(log.text(), "Приобретен свич на 8 человек !!!  К вам подключился новый Клиент !!!!!!  ");
    log.clear();
    EXPECT_EQ(log.text(), "");
    log.clear();
    EXPECT_EQ(log.text(), "");
}

}  // namespace
}  // namespace tarnivel
