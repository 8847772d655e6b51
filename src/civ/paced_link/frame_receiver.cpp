// The frame receiver: arming, check points and the receive pass.
//
// Principle of operation: on the CI-V bus the controller hears its own frames, so what arrives
// after a query is its echo, the 0D the transmitter adds, and then the radio's reply.  A receive
// pass runs only at a check point, and only when bytes arrived while the receiver was armed.  It
// waits the settle wait for the rest of the exchange, reads everything waiting in one go, cuts the
// echo and anything before the reply frame away, turns away garbage, incomplete packets and
// transceive broadcasts, and feeds what is left to the frame parser.  Its outcome is told by the
// receive state's flags; the trace, when on, tells each step.

#include <algorithm>

#include "civ/commands.h"
#include "civ/paced_link/frame_parser.h"
#include "civ/paced_link/link.h"
#include "civ/trace_dump.h"

namespace civ {
namespace {

// The bytes that open every frame, and the 0D that ends the transmitter's frame before them.
const Bytes kPreamblePair = {static_cast<char>(kPreamble), static_cast<char>(kPreamble)};
const Bytes kEchoEndThenPreamble = {static_cast<char>(kCarriageReturn),
                                    static_cast<char>(kPreamble), static_cast<char>(kPreamble)};

bool begins_with(const Bytes& text, const Bytes& start) {
  return text.starts_with(start);
}

bool holds_byte(const Bytes& text, std::uint8_t byte) {
  return text.find(static_cast<char>(byte)) != Bytes::npos;
}

bool byte_at_is(const Bytes& text, std::size_t index, std::uint8_t byte) {
  return index < text.size() && static_cast<std::uint8_t>(text[index]) == byte;
}

// Keeps the reply frame: from the first FE FE up to its FD and one byte more.  S, the place of the
// preamble, is taken before the bytes ahead of it are dropped and E, the place of the FD, after; a
// frame that follows too much garbage keeps its whole tail.  False when there is no preamble.
bool cut_to_first_frame(Bytes& text) {
  std::size_t preamble = text.find(kPreamblePair);
  if (preamble == Bytes::npos) return false;
  std::size_t s = preamble + 1;
  text.erase(0, preamble);
  std::size_t end = text.find(static_cast<char>(kEndOfMessage));
  std::size_t e = end == Bytes::npos ? 0 : end + 1;
  if (s < e) text.resize(std::min(e + 1, text.size()));
  return true;
}

void strip_carriage_returns(Bytes& text) {
  while (!text.empty() && static_cast<std::uint8_t>(text.back()) == kCarriageReturn) {
    text.pop_back();
  }
  std::size_t first = 0;
  while (first < text.size() && static_cast<std::uint8_t>(text[first]) == kCarriageReturn) ++first;
  text.erase(0, first);
}

}  // namespace

void Link::arm() {
  // Bytes that arrived while the receiver was disarmed set no pending mark.
  if (port_ != nullptr) port_->take_arrival_notice();
  receive_.armed = true;
}

void Link::disarm() {
  receive_.armed = false;
}

void Link::check_point() {
  if (!receive_.armed) return;
  if (port_ != nullptr && port_->take_arrival_notice()) receive_.pending_mark = true;
  if (!receive_.pending_mark) return;
  receive_.pending_mark = false;
  receive_pass();
}

long Link::settle_wait_ticks() const {
  // A radio its table row marks slow (the IC-R71A) gets a pass that waits twice as long.
  long ticks = settings_.receive_settle_wait;
  if (answers_slowly(radio_)) ticks *= 2;
  // A shorter wait would read before the reply can have arrived whole, and the query would send
  // again for ever: the pass waits at least the reply's line time and the radio's turnaround.
  return std::max(ticks, reply_arrival_ticks());
}

long Link::reply_arrival_ticks() const {
  if (settings_.speed <= 0) return 0;
  // FE FE E0 <radio> <command> data FD, and the byte time of quiet the radio waits for first.
  long data_bytes =
      frame_.command == one_byte(kReadFrequency) ? frequency_bytes(radio_) : kLongestModeReplyData;
  long long bytes = 6 + data_bytes + 1;
  long long nanos = bytes * 10 * 1'000'000'000LL / settings_.speed + kTurnAroundNanos;
  // A wait of n ticks may end just after n - 1 of them have passed.
  return static_cast<long>((nanos + kTickNanos - 1) / kTickNanos) + 1;
}

void Link::receive_pass() {
  if (!receive_.reply_expected) {
    trace_line("F0 = 0, NOT AN EXPECTED PACKET.");
    return;
  }
  disarm();
  trace_line("COMPORT IS OFF, DATAIN");
  receive_.receive_failure = false;
  host_.tick_wait(settle_wait_ticks());
  if (take_receive_text() && cut_to_reply() && accept_reply()) parse_pending_input();
}

bool Link::take_receive_text() {
  std::size_t waiting = port_ != nullptr ? port_->waiting() : 0;
  if (waiting == 0) {
    trace_line("AT DATA IN, FALSE CALL");
    return false;
  }
  // A read that fails is a skipped step: the receive text stays as it was.
  Bytes bytes = port_->read(waiting);
  if (!bytes.empty()) receive_.receive_text = std::move(bytes);
  trace_dump_line("AT DATAIN BEGIN, RAW DATA ", receive_.receive_text);
  return true;
}

bool Link::cut_to_reply() {
  Bytes& text = receive_.receive_text;
  if (receive_.pending_input_text.empty() && text.find(kPreamblePair) == Bytes::npos) {
    trace_dump_line("AT DATAIN 1, IS A GARBAGE PACKET, ", text);
    receive_.receive_failure = true;
    return false;
  }
  if (begins_with(text, last_sent_.frame)) {
    text.erase(0, last_sent_.frame.size());
    trace_line("AT DATAIN, GOT RID OF TRANSMIT ECHO ");
    if (host_.trace()) trace_dump(text);
  }
  std::size_t echo_end = text.find(kEchoEndThenPreamble);
  if (echo_end != Bytes::npos) {
    text.erase(0, echo_end + 1);
    trace_dump_line("HAD A 'D' IN THE INPUT STRING, ", text);
  }
  if (!cut_to_first_frame(text)) {
    receive_.receive_failure = true;
    return false;
  }
  trace_dump_line("AT DATAIN 2, ", text);
  return true;
}

bool Link::accept_reply() {
  const Bytes& text = receive_.receive_text;
  // The refusal test runs only with the trace on; without it a refusal completes nothing in the
  // parser, and the query sends again all the same.
  if (host_.trace() && holds_byte(text, kNak)) {
    trace_line("IS A BAD ACKNOWLEGE");
    receive_.receive_failure = true;
    return false;
  }
  bool ends_in_end_byte = !text.empty() && static_cast<std::uint8_t>(text.back()) == kEndOfMessage;
  if (!last_sent_.frame.empty() && begins_with(text, last_sent_.frame) && !ends_in_end_byte) {
    trace_line("IS AN INCOMPLETE PACKET");
    receive_.pending_input_text = text;
    return false;
  }
  if (byte_at_is(text, 2, kBroadcast) || byte_at_is(text, 3, kBroadcast)) {
    trace_line("IS A 'TRANSCEIVE' PACKET, NOT REQUESTED");
    return false;
  }
  return true;
}

void Link::parse_pending_input() {
  strip_carriage_returns(receive_.receive_text);
  receive_.pending_input_text += receive_.receive_text;
  trace_dump_line("DATAIN, BEFORE PARSING LOOP, I$ = ", receive_.pending_input_text);
  feed_frame_parser(receive_, receive_.pending_input_text,
                    ReplyMatch{radio_.address, frame_.command});
  if (host_.trace()) {
    host_.trace_run_on("AT END OF DATAIN, MAY BE A GOOD PACKET, ");
    host_.trace_line("PACKET IN");
    trace_dump(receive_.reply_data);
  }
  receive_.pending_input_text.clear();
  receive_.receive_text.clear();
}

}  // namespace civ
