#pragma once
// The arithmetic of two-radio tracking: how far the follower moves when the leader moved.
//
// Principle of operation: all values are MHz in double precision.  The leader's change is the
// absolute difference of its two readings; the follower's new value is that change added to or
// taken from the follower's last known value, in the leader's direction (forward) or against it
// (reverse).  Nothing is rounded here; the set-frequency command decides which digits are sent.

namespace control {

enum class TrackingDirection { kForward, kReverse };

// The follower's new value after the leader went from leader_before to leader_now.
double follower_value(double leader_before, double leader_now, double follower_last,
                      TrackingDirection direction);

}  // namespace control
