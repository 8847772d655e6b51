// The follower's new value in two-radio tracking, forward and reverse, in double precision.

#include <gtest/gtest.h>

#include "control/tracking_arithmetic.h"
#include "text/numbers.h"

namespace control {
namespace {

TEST(TrackingArithmetic, TheLeadersChangeMovesTheFollowerFromItsLastValue) {
  struct Row {
    const char* name;
    double leader_before, leader_now, follower_last;
    TrackingDirection direction;
    const char* sent;  // the frequency text the set-frequency command is given
  } rows[] = {
      {"up, forward", 145.0, 145.01, 435.0, TrackingDirection::kForward, "435.01"},
      {"up, reverse", 145.0, 145.01, 435.0, TrackingDirection::kReverse, "434.99"},
      {"down, forward", 435.0, 434.995, 145.0, TrackingDirection::kForward, "144.995"},
      {"down, reverse", 435.0, 434.995, 145.0, TrackingDirection::kReverse, "145.005"},
      {"from the follower's last value", 145.0100, 145.0200, 435.0100, TrackingDirection::kForward,
       "435.02"},
      // Differences of readings are not exact in binary; the value is kept to the whole hertz.
      {"an HF follower", 145.0, 145.01, 7.05, TrackingDirection::kForward, "7.06"},
      {"a follower below 1 MHz", 145.01, 144.995, 0.005, TrackingDirection::kReverse, ".02"},
      {"a 1 Hz radio leading", 14.25, 14.250001, 435.0, TrackingDirection::kForward, "435.000001"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    double value =
        follower_value(row.leader_before, row.leader_now, row.follower_last, row.direction);
    EXPECT_EQ(text::number_to_plain_text(value), row.sent);
  }
  // Nothing keeps the value above zero; the loop decides what to do with it.
  EXPECT_EQ(
      text::number_to_plain_text(follower_value(145.0, 145.01, 0.005, TrackingDirection::kReverse)),
      "-.005");
}

}  // namespace
}  // namespace control
