/*
 * Moves the follower's last MHz value by the size of the leader's change, up or down by direction,
 * and rounds the result to whole hertz.
 */
#include "control/tracking_arithmetic.h"

#include <cmath>

namespace control {
namespace {

constexpr double kHertzPerMegahertz = 1e6;

}  // namespace

double follower_value(double leader_before, double leader_now, double follower_last,
                      TrackingDirection direction) {
  double change = std::fabs(leader_now - leader_before);
  bool leader_went_up = leader_now > leader_before;
  // Equal truths mean up: reverse tracking with a falling leader also raises the follower.
  bool follower_goes_up = leader_went_up == (direction == TrackingDirection::kForward);
  double value = follower_goes_up ? change + follower_last : follower_last - change;
  return std::round(value * kHertzPerMegahertz) / kHertzPerMegahertz;
}

}  // namespace control
