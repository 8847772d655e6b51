// The radio command set: the routines that change the radio's state.
//
// Principle of operation: each routine fills the frame fields and sends one frame as a send-only
// exchange; the radio's answer is never read and nothing is repeated.  A routine that has nothing
// valid to send (an empty frequency text, a mode or duplex mark outside its table, a channel
// outside the BCD table) returns at once and sends nothing, so a frame never carries what the
// previous one left in its fields.

#include "civ/bcd_table.h"
#include "civ/commands.h"
#include "civ/frequency_codec.h"
#include "civ/mode_codec.h"
#include "civ/paced_link/link.h"

namespace civ {

void Link::select_memory_channel(int channel) {
  auto data = encode_channel_high_pair_first(channel);
  if (!data) return;
  send_only_exchange(kSelectMemory, {}, *data);
}

void Link::set_frequency(std::string_view frequency_text) {
  current_.frequency_text = frequency_text;
  if (current_.frequency_text.empty()) return;
  auto data = encode_frequency_low_pair_first(current_.frequency_text, frequency_bytes(radio_));
  if (!data) return;
  send_only_exchange(kSetFrequencyTransceive, {}, *data);
}

void Link::set_mode(std::string_view mode_text) {
  current_.mode_text = mode_text;
  auto data = encode_mode(current_.mode_text, fm_is_one_mode_byte(radio_));
  if (!data) return;
  send_only_exchange(kSetModeTransceive, {}, *data);
}

void Link::send_chosen_mode(std::optional<std::string_view> chosen_mode_text) {
  std::string mode_text = chosen_mode_text ? std::string(*chosen_mode_text) : current_.mode_text;
  receive_.pending_input_text.clear();
  set_mode(mode_text);
}

void Link::take_channel_texts(std::string_view mode_text, std::string_view frequency_text) {
  current_.mode_text = mode_text;
  current_.frequency_text = frequency_text;
}

void Link::duplex(std::string_view mark) {
  std::uint8_t sub_command = 0;
  if (mark == "S" || mark.empty()) {
    sub_command = kDuplexOff;
  } else if (mark == "-") {
    sub_command = kDuplexMinus;
  } else if (mark == "+") {
    sub_command = kDuplexPlus;
  } else {
    return;
  }
  if (has_one_duplex_shift_code(radio_) && sub_command != kDuplexOff)
    sub_command = kOneDuplexShiftCode;
  trace_line("SENDING DUPLEX +/-/NONE");
  send_only_exchange(kDuplex, one_byte(sub_command));
}

void Link::memory_mode() {
  send_only_exchange(kSelectMemory);
}

void Link::memory_write() {
  send_only_exchange(kMemoryWrite);
}

void Link::memory_clear() {
  send_only_exchange(kMemoryClear);
}

void Link::restore() {
  set_mode(saved_.mode_text);
  set_frequency(saved_.frequency_text);
}

}  // namespace civ
