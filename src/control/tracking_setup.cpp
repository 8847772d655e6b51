/*
 * Builds a TrackingPlan from four dialogues: two radio choices through the radio model menu, then
 * the polling speed and the tracking direction. The model menu writes into the one shared radio
 * profile, so each choice copies its model and address out before the next choice overwrites them.
 * A declined radio returns nothing at once, before the speed or the direction is asked.
 */
#include "control/tracking_setup.h"

#include <string_view>

namespace control {
namespace {

// The model and address the radio model menu leaves in the profile, or nothing when the user
// declined.
std::optional<ChosenRadio> choose_radio(RadioControl& control, std::string_view request) {
  control.console.clear_screen_guarded();
  control.console.write_line(request);
  if (!control.radio_model_menu(control.radio)) return std::nullopt;
  return ChosenRadio{control.radio.model_number, control.radio.address};
}

long ask_polling_delay(console::Console& console) {
  for (;;) {
    console.clear_screen_guarded();
    console.write_line("SELECT A SPEED FOR POLLING THE RADIOS");
    console.write_line();
    console.write_line("1.  SLOW, ABOUT ONCE EVERY 5 SECONDS");
    console.write_line("2.  MEDIUM, ABOUT ONCE A SECOND");
    console.write_line("3.  FAST, ABOUT ONCE EVERY 1/18 OF A SECOND");
    console.write_line();
    switch (console.input_number("")) {
      case 1:
        // The tick counts set the loop's wait per pass: 90 ticks for about five seconds, 18 for
        // about one, as the menu lines say.
        return kSlowPollingTicks;
      case 2:
        return kMediumPollingTicks;
      case 3:
        return kFastPollingTicks;
    }
  }
}

TrackingDirection ask_direction(console::Console& console) {
  for (;;) {
    console.write_line();
    console.write_line("1.  FORWARD RADIO TRACKING");
    console.write_line("2.  REVERSE RADIO TRACKING");
    console.write_line();
    console.write_line("SELECT ONE NUMBER");
    switch (console.input_number("")) {
      case 1:
        return TrackingDirection::kForward;
      case 2:
        return TrackingDirection::kReverse;
    }
  }
}

}  // namespace

std::optional<TrackingPlan> tracking_setup(RadioControl& control) {
  TrackingPlan plan;
  std::optional<ChosenRadio> first = choose_radio(control, "SELECT A RADIO.  HIT 'RETURN' TO EXIT");
  if (!first) return std::nullopt;
  std::optional<ChosenRadio> second =
      choose_radio(control, "SELECT ANOTHER RADIO.  HIT 'RETURN' TO EXIT");
  if (!second) return std::nullopt;
  plan.radio_1 = *first;
  plan.radio_2 = *second;
  plan.polling_delay = ask_polling_delay(control.console);
  plan.direction = ask_direction(control.console);

  console::Console& console = control.console;
  console.write_line();
  console.write_line("SET THE INITIAL RADIO FREQUENCIES AND HIT A KEY");
  // run_tracking reads both radios as soon as this returns, so the frequencies set before this key
  // become the starting values that changes are measured from.
  console.wait_key();
  console.write_line();
  console.write_line("HIT ANY KEY TO EXIT THE SCAN LOOP");
  return plan;
}

}  // namespace control
