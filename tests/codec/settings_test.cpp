/*
 * Pins the values a default-constructed RepeaterSettings holds, which matter to code that sets
 * only a few fields and leaves the others as they are.
 */
#include "codec/settings.h"

#include <gtest/gtest.h>

namespace ventrel {
namespace {

TEST(RepeaterSettingsTest, DefaultsAreTheWindowsInitialState) {
  const RepeaterSettings s;
  EXPECT_FALSE(s.beaconAtivo);
  EXPECT_EQ(s.indicativo, "");
  EXPECT_EQ(s.intervaloMin, 10);
  EXPECT_EQ(s.tonalidadeCW, 5);  // 900 Hz
  EXPECT_EQ(s.velocidadeCW, 2);  // Média
  EXPECT_EQ(s.beep, 1);          // Bip 1
  EXPECT_EQ(s.totSeg, 180);
  EXPECT_FALSE(s.beepRotativo);
  EXPECT_EQ(s.rabichoMs, 800);
}

}  // namespace
}  // namespace ventrel
