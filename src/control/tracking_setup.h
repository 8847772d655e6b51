#pragma once
// The set-up dialogues of two-radio tracking: two radios from the radio model menu, the polling
// speed and the tracking direction.
//
// Principle of operation: each radio choice runs the radio model menu, which fills the radio
// profile; the address it leaves there is kept as that radio's address.  RETURN at either choice
// ends the set-up.  The speed menu is shown again on a cleared screen until 1, 2 or 3 is typed;
// the direction menu is printed again below until 1 or 2 is typed.

#include <cstdint>
#include <optional>

#include "control/radio_control.h"
#include "control/tracking_arithmetic.h"

namespace control {

// Clock ticks between two passes of the loop, for the speeds 1, 2 and 3.
inline constexpr long kSlowPollingTicks = 90;
inline constexpr long kMediumPollingTicks = 18;
inline constexpr long kFastPollingTicks = 1;

// A radio the set-up chose: the model the link speaks to it by (the special entry's number for a
// special radio) and its address.
struct ChosenRadio {
  int model_number = 0;
  std::uint8_t address = 0;
};

struct TrackingPlan {
  ChosenRadio radio_1;
  ChosenRadio radio_2;
  long polling_delay = kSlowPollingTicks;
  TrackingDirection direction = TrackingDirection::kForward;
};

// Runs the set-up up to "SET THE INITIAL RADIO FREQUENCIES AND HIT A KEY" and its key, and prints
// "HIT ANY KEY TO EXIT THE SCAN LOOP"; nothing when the user declined a radio choice.
std::optional<TrackingPlan> tracking_setup(RadioControl& control);

}  // namespace control
