// The status queries: the frequency query and the mode query, the only exchanges that wait for
// the radio.
//
// Principle of operation: a query arms the receiver, sends its frame and loops until the receiver
// has parsed a matching reply.  While neither a reply nor a failed pass has come, it sends the
// frame again after the retry wait; a failed pass starts it over, and so does a reply whose data
// cannot be what the radio sends (damaged on the line: see whole_reply.h).  Every send starts the
// frame parser afresh: the flush before it has thrown away the rest of anything seen only in part,
// so a half-seen frame (a lone FE after a late reply, the head of a reply cut short) can neither
// block the next reply nor be glued to it.  There is no time-out: the user's Escape, looked at once
// per turn and on each restart, is the way out of a silent radio.  Other keys stay waiting for the
// next entry.

#include "civ/commands.h"
#include "civ/frequency_codec.h"
#include "civ/mode_codec.h"
#include "civ/paced_link/link.h"
#include "civ/paced_link/query_abandoned.h"
#include "civ/paced_link/whole_reply.h"
#include "civ/radio_profile.h"

namespace civ {

struct Link::QueryKind {
  std::uint8_t command;
  std::string_view armed_trace;  // written each time the query arms the receiver
};

namespace {

constexpr std::string_view kFrequencyArmed = "COMPORT ON, R.FREQ";
constexpr std::string_view kModeArmed = "COMPORT ON, R.MODE";

}  // namespace

std::string Link::frequency_query() {
  query_exchange(QueryKind{kReadFrequency, kFrequencyArmed});
  disarm();
  trace_line("COMPORT IS OFF, R.FREQ");
  receive_.reply_expected = false;
  // Disarmed from here on: no pass can run at the remaining check points.
  current_.frequency_text =
      decode_frequency_low_pair_first(receive_.reply_data, frequency_bytes(radio_));
  ten_hertz_text_ = decode_frequency_to_ten_hertz(receive_.reply_data, frequency_bytes(radio_));
  receive_.reply_data.clear();
  return current_.frequency_text;
}

ModeAndFilter Link::mode_query() {
  query_exchange(QueryKind{kReadMode, kModeArmed});
  receive_.reply_expected = false;
  disarm();
  trace_line("COMPORT OFF, R.MODE");
  ModeReading reading = decode_mode(receive_.reply_data);
  if (reading.mode_text) current_.mode_text = *reading.mode_text;
  current_.bandwidth_code = reading.bandwidth_code;
  receive_.reply_data.clear();
  return {current_.mode_text, current_.bandwidth_code};
}

void Link::query_exchange(const QueryKind& kind) {
  for (;;) {
    arm();
    trace_line(kind.armed_trace);
    check_point();
    frame_.sub_command.clear();
    frame_.command = one_byte(kind.command);
    frame_.data.clear();
    check_point();
    receive_.reply_expected = true;
    receive_.reply_complete = false;
    check_point();
    check_point();
    receive_flush();
    forget_partial_reply();
    check_point();
    transmit_frame();
    wait_for_reply(kind);
    check_point();
    if (!receive_.receive_failure && !reply_is_whole(kind)) {
      trace_line("IS A DAMAGED PACKET");
      receive_.receive_failure = true;
    }
    if (!receive_.receive_failure) return;
    receive_.receive_failure = false;
    abandon_on_escape();
  }
}

void Link::wait_for_reply(const QueryKind& kind) {
  for (;;) {
    if (receive_.reply_complete || receive_.receive_failure) return;
    check_point();
    if (receive_.reply_complete || receive_.receive_failure) continue;
    show_port_failure();
    abandon_on_escape();
    host_.tick_wait(kRetryWaitTicks);
    // A reply that came during the wait is read here, before the re-send's flush would throw it
    // away; on a line without an echo no pass may have run since the write.
    check_point();
    send_query_frame(kind);
  }
}

void Link::send_query_frame(const QueryKind& kind) {
  receive_.reply_expected = true;
  arm();
  trace_line(kind.armed_trace);
  receive_flush();
  // A reply completed at the check point after the retry wait is kept: the re-send still goes
  // out, but the query ends with what was read.
  if (!receive_.reply_complete) forget_partial_reply();
  transmit_frame();
}

bool Link::reply_is_whole(const QueryKind& kind) {
  const Bytes& data = receive_.reply_data;
  if (kind.command == kReadFrequency)
    return is_whole_frequency_reply(data, frequency_bytes(radio_));
  if (!is_whole_mode_reply(data)) return false;
  if (data == one_byte(kNoMode)) return true;
  // A radio gives every mode reply in one form, with or without a filter byte.  A reply in the
  // other form may be one that lost a byte on the line: it is taken only once the next reply
  // agrees with it.
  std::size_t& form = mode_reply_length_[radio_.address];
  if (form == 0 || data.size() == form || data == unconfirmed_mode_reply_) {
    form = data.size();
    unconfirmed_mode_reply_.clear();
    return true;
  }
  unconfirmed_mode_reply_ = data;
  return false;
}

void Link::forget_partial_reply() {
  receive_.pending_input_text.clear();
  receive_.reply_data.clear();
  receive_.preamble_count = 0;
  receive_.parser_stage = ParserStage::kController;
}

void Link::show_port_failure() {
  if (port_ == nullptr || port_failure_shown_) return;
  std::string failure = port_->failure();
  if (failure.empty()) return;
  port_failure_shown_ = true;
  host_.port_gone(failure);
}

void Link::abandon_on_escape() {
  if (!host_.take_escape()) return;
  disarm();
  receive_.reply_expected = false;
  // Nothing of the abandoned exchange is left for the next query to finish.
  forget_partial_reply();
  throw QueryAbandoned();
}

}  // namespace civ
