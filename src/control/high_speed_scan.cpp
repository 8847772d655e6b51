#include "control/high_speed_scan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "civ/civ_frame.h"
#include "civ/commands.h"
#include "control/scan_rules.h"

namespace control {
namespace {

constexpr int kStatusRow = 2;
constexpr int kPauseRow = 3;
constexpr long kRefusedWriteTicks = 1;

struct ScanPlan {
  std::string left_edge;  // ten digits of hertz
  std::int32_t right_edge = 0;
  std::int32_t step = 0;
};

// Asks until the answer is empty or a plain decimal number of hertz that the scan counter holds;
// a refused answer is asked again as prompted entry does.  An empty answer stands for
// `empty_answer`, or gives nothing when that is empty too.
std::optional<std::string> ask_hertz(console::Console& console, std::string_view question,
                                     int decimals, std::string_view empty_answer = {}) {
  console.write_line(question);
  for (;;) {
    std::string answer = console.input_text("");
    if (answer.empty()) {
      if (empty_answer.empty()) return std::nullopt;
      answer = empty_answer;
    }
    if (std::optional<std::string> digits = hertz_digits(answer, decimals)) return digits;
    console.write_line("Redo from start");
  }
}

std::optional<ScanPlan> ask_plan(console::Console& console) {
  console.clear_screen();
  std::optional<std::string> left = ask_hertz(
      console, "PLEASE ENTER THE LEFT SCAN EDGE (BEGINNING FREQUENCY) IN MHz", kEdgeDecimals);
  if (!left) return std::nullopt;
  std::optional<std::string> right =
      ask_hertz(console, "PLEASE ENTER THE RIGHT SCAN EDGE (END FREQUENCY) IN MHz", kEdgeDecimals);
  if (!right) return std::nullopt;
  std::optional<std::string> step =
      ask_hertz(console, "PLEASE ENTER THE SCAN STEP IN KHz (DEFAULT=5 Khz, MIN=.0001 KHz)",
                kStepDecimals, kDefaultStepEntry);
  return ScanPlan{left_edge_text(*left), hertz_value(*right), hertz_value(*step)};
}

// The pause: the keys typed are thrown away, then one key decides.  False for ESC.
bool go_on_after_pause(console::Console& console) {
  console.flush_keys();
  console.position(kPauseRow, 1);
  console.write_line("HIT 'ESC' TO EXIT, ANYTHING ELSE TO CONTINUE");
  return console.wait_key() != console::key::kEscape;
}

// Row 2: the digits being sent and, in the next print zone, the joystick position.  The row is
// erased first, so a shorter frequency or position never leaves digits of the last one behind.
void show_status(console::Console& console, const std::string& shown, int joystick_position) {
  console.erase_row(kStatusRow);
  console.position(kStatusRow, 1);
  console.write_run_on(shown);
  console.zone_advance();
  console.write_number(joystick_position);
}

// The frame and its 0D, straight to the port: no pacing delay, no trace, no flush.  The write
// returns as soon as the frame before has left, so the next frame is made while this one is on
// the line and the frames follow each other with no gap.  A refused write is skipped, as every
// radio routine's is; the pass then waits a tick, so that a port that refuses at once (an adapter
// unplugged) does not turn the sweep into a busy loop.
void write_frame(console::Console& console, civ::Link& link, const civ::Bytes& frequency_data) {
  civ::SerialPort* port = link.port();
  civ::Bytes bytes = link.scan_frame(frequency_data);
  if (port == nullptr || !port->write_queued(bytes)) console.tick_wait(kRefusedWriteTicks);
}

void sweep(console::Console& console, civ::Link& link, const civ::RadioProfile& radio,
           console::Joystick& joystick, const ScanPlan& plan) {
  console.clear_screen();
  console.write_line("HIT ANY KEY TO PAUSE");
  std::string scan_digit_string = plan.left_edge;
  for (;;) {
    if (console.key_waiting() && !go_on_after_pause(console)) break;
    ScanFrameData packed = pack_scan_digits_least_significant_pair_first(
        scan_digit_string, civ::uses_short_frequency_form(radio));
    show_status(console, packed.shown, joystick.x_position());
    write_frame(console, link, packed.data);
    scan_digit_string =
        next_scan_digit_string(packed.counter, plan.step, plan.right_edge, plan.left_edge);
  }
  // The last frame leaves before menu 2 goes on, so that its echo arrives before the next
  // exchange's receive flush rather than into that exchange's reply.
  if (civ::SerialPort* port = link.port()) port->write({});
}

}  // namespace

void run_high_speed_scan(console::Console& console, civ::Link& link, const civ::RadioProfile& radio,
                         console::Joystick& joystick) {
  std::optional<ScanPlan> plan = ask_plan(console);
  if (!plan) return;
  sweep(console, link, radio, joystick, *plan);
}

}  // namespace control
