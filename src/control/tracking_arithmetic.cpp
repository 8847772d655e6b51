#include "control/tracking_arithmetic.h"

#include <cmath>

namespace control {

double follower_value(double leader_before, double leader_now, double follower_last,
                      TrackingDirection direction) {
  double change = std::fabs(leader_now - leader_before);
  bool leader_went_up = leader_now > leader_before;
  bool follower_goes_up = leader_went_up == (direction == TrackingDirection::kForward);
  return follower_goes_up ? change + follower_last : follower_last - change;
}

}  // namespace control
