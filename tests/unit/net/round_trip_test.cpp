#include "net/round_trip.h"

#include <gtest/gtest.h>

namespace net {
namespace {

using std::chrono::milliseconds;

TEST(RoundTripEstimate, GraceFollowsTheMeasuredPathWithinItsCeiling) {
  RoundTripEstimate estimate(milliseconds(10));
  // Before any echo: the mean and twice its half as deviation.
  EXPECT_EQ(estimate.grace(), milliseconds(10) + 4 * milliseconds(5) + kWakeAllowance);

  // A path that turns slow lengthens the grace past the slow round trip.
  for (int i = 0; i < 20; ++i) estimate.add(milliseconds(80));
  EXPECT_GT(estimate.grace(), milliseconds(80));

  // A steady fast path brings it back down near its own round trip.
  for (int i = 0; i < 100; ++i) estimate.add(milliseconds(1));
  EXPECT_LT(estimate.grace(), milliseconds(5));
  EXPECT_GE(estimate.grace(), milliseconds(1));

  // One wild sample never makes a write wait past the ceiling.
  estimate.add(std::chrono::seconds(30));
  EXPECT_EQ(estimate.grace(), kLongestGrace);
}

}  // namespace
}  // namespace net
