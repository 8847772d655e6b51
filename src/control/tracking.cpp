#include "control/tracking.h"

#include <optional>
#include <string>
#include <string_view>

#include "civ/paced_link/query_abandoned.h"
#include "control/tracking_setup.h"
#include "text/numbers.h"

namespace control {
namespace {

// What the loop knows of one radio.
struct TrackedRadio {
  ChosenRadio chosen;
  std::string_view name;        // "RADIO 1" in the trace lines
  std::string text;             // the last frequency text the query gave, as given
  std::optional<double> value;  // the last known frequency; nothing until one was read
};

// The frequency a text holds, or nothing for a text without a number (the dash text of a radio
// that reports no frequency).
std::optional<double> frequency_in(const std::string& text) {
  text::NumberScan scan = text::scan_number(text);
  if (!scan.has_digits) return std::nullopt;
  return scan.value;
}

class Tracker {
 public:
  Tracker(RadioControl& control, const TrackingPlan& plan)
      : console_(control.console), link_(control.link), radio_(control.radio), plan_(plan) {
    radio_1_.chosen = plan.radio_1;
    radio_1_.name = "RADIO 1";
    radio_2_.chosen = plan.radio_2;
    radio_2_.name = "RADIO 2";
  }

  // The starting readings of both radios; nothing of them is shown.
  void start() {
    for (TrackedRadio* radio : {&radio_1_, &radio_2_}) {
      read(*radio, "MENU 2, CT16 EMULATOR, READING FREQUENCY");
      radio->value = frequency_in(radio->text);
    }
  }

  // One pass; false when a key ended the loop.
  bool pass() {
    if (console_.poll_key() >= 0) return false;
    console_.tick_wait(plan_.polling_delay);
    if (follow(radio_1_, radio_2_)) return true;
    follow(radio_2_, radio_1_);
    return true;
  }

 private:
  // The link speaks to the radio it addresses by that radio's model; the profile's name, channels
  // and data file stay those of the radio chosen last.
  void address(const TrackedRadio& radio) {
    radio_.model_number = radio.chosen.model_number;
    radio_.address = radio.chosen.address;
  }

  void trace(std::string_view text) {
    if (console_.trace()) console_.write_line(text);
  }

  // "MENU 2, RADIO 1, READING FREQUENCY"
  static std::string trace_text(const TrackedRadio& radio, std::string_view what) {
    return "MENU 2, " + std::string(radio.name) + ", " + std::string(what);
  }

  // Addresses the radio and reads its frequency text.
  void read(TrackedRadio& radio, std::string_view trace_line) {
    address(radio);
    trace(trace_line);
    radio.text = link_.frequency_query();
  }

  // Reads the leader; when it moved, sets the follower by the same change.  True when the leader
  // moved, which ends the pass.
  bool follow(TrackedRadio& leader, TrackedRadio& follower) {
    read(leader, trace_text(leader, "READING FREQUENCY"));
    std::optional<double> now = frequency_in(leader.text);
    if (!now) return false;
    if (!leader.value) {
      // The first frequency the radio reports is where it starts, not a change.
      leader.value = now;
      return false;
    }
    if (*now == *leader.value) return false;

    double before = *leader.value;
    leader.value = now;
    if (!follower.value) return true;  // the follower's frequency is unknown: nothing to add to
    double target = follower_value(before, *now, *follower.value, plan_.direction);
    if (target <= 0) return true;  // no frequency a radio can be set to

    address(follower);
    std::string target_text = text::number_to_plain_text(target);
    trace(trace_text(follower, "SETTING FREQUENCY"));
    link_.set_frequency(target_text);
    read(follower, trace_text(follower, "READING FREQUENCY"));
    if (std::optional<double> read_back = frequency_in(follower.text)) follower.value = read_back;
    console_.write_line("RADIO 1 = " + radio_1_.text + ", RADIO 2 = " + radio_2_.text);
    return true;
  }

  console::Console& console_;
  civ::Link& link_;
  civ::RadioProfile& radio_;
  TrackingPlan plan_;
  TrackedRadio radio_1_;
  TrackedRadio radio_2_;
};

}  // namespace

void run_tracking(RadioControl& control) {
  std::optional<TrackingPlan> plan = tracking_setup(control);
  if (!plan) return;
  Tracker tracker(control, *plan);
  try {
    tracker.start();
    while (tracker.pass()) {
    }
  } catch (const civ::QueryAbandoned&) {
    // Escape while a radio did not answer ends the loop like any key.
  }
}

}  // namespace control
