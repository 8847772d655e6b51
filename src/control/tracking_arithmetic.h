#pragma once
// The arithmetic of two-radio tracking: how far the follower moves when the leader moved.
//
// Principle of operation: all values are MHz in double precision.  The leader's change is the
// absolute difference of its two readings; the follower's new value is that change added to or
// taken from the follower's last known value, in the leader's direction (forward) or against it
// (reverse).  The result is rounded to the whole hertz, the finest step a frequency text can
// carry: the difference of two readings is seldom exact in binary, and the set-frequency command
// cuts its decimals rather than rounding them, so 7.05 MHz plus a 10 kHz move would otherwise be
// sent as 7.059999 MHz.

namespace control {

enum class TrackingDirection { kForward, kReverse };

// The follower's new value after the leader went from leader_before to leader_now, in MHz to the
// nearest hertz.
double follower_value(double leader_before, double leader_now, double follower_last,
                      TrackingDirection direction);

}  // namespace control
