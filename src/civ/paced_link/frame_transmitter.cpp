// The frame transmitter: every frame the program sends goes out here, after the pacing delay.
//
// Principle of operation: the frame is built from the frame fields, kept as the last sent frame
// (the receiver recognises the bus echo by it), and written after the pacing delay, followed by
// one 0D that lets the receiver cut its echo from the radio's reply.  Nothing is read back.  The
// step after the write is a check point, where the echo and a prompt reply start a receive pass.

#include <algorithm>

#include "civ/commands.h"
#include "civ/paced_link/link.h"
#include "civ/trace_dump.h"
#include "text/text.h"

namespace civ {

void Link::transmit_frame() {
  last_sent_.frame = build_frame(frame_, radio_.address);
  if (auto name = command_name(frame_.command, frame_.sub_command)) {
    last_sent_.command_name = std::string(*name);
  }
  pacing_wait();
  if (host_.trace()) {
    host_.trace_line("AT DATAOUT, OUTGOING PACKET = " + text::trim(last_sent_.command_name));
    trace_dump(last_sent_.frame);
  }
  write_to_port(last_sent_.frame + static_cast<char>(kCarriageReturn));
  check_point();
}

void Link::pacing_wait() {
  // Within the usual range the keys stay for the loop that sends the frame (the scan pauses on
  // any key); a longer wait is a wait for the radio like any other, and Escape abandons it.
  long delay = settings_.pacing_delay;
  host_.tick_wait(std::min(delay, kPacingKeysLeftTicks));
  for (long left = delay - kPacingKeysLeftTicks; left > 0; --left) {
    abandon_on_escape();
    host_.tick_wait(1);
  }
}

void Link::write_to_port(const Bytes& bytes) {
  // A port that is missing or refuses the bytes is a failed step: the flow goes on as if the frame
  // had gone out.
  if (port_ != nullptr) port_->write(bytes);
}

void Link::receive_flush() {
  if (port_ != nullptr) port_->discard();
}

void Link::send_only_exchange(std::uint8_t command, const Bytes& sub_command, const Bytes& data) {
  frame_.command = one_byte(command);
  frame_.sub_command = sub_command;
  frame_.data = data;
  receive_.reply_expected = false;
  receive_flush();
  transmit_frame();
}

Bytes Link::scan_frame(const Bytes& frequency_data) {
  frame_.command = one_byte(kSetFrequencyTransceive);
  frame_.sub_command.clear();
  frame_.data = frequency_data;
  return build_frame(frame_, radio_.address) + static_cast<char>(kCarriageReturn);
}

}  // namespace civ
