#include "civ/acknowledged_exchange/acknowledged_exchange.h"

#include <algorithm>

#include "port/frame_bytes.h"

namespace civ {

namespace {

constexpr int kBitsPerByte = 10;
// An OK or NG frame: FE FE E0 radio FB FD.
constexpr std::size_t kAcknowledgementBytes = 6;
// A query's reply: preamble, addresses, command, up to six data bytes, FD.
constexpr std::size_t kLongestReplyBytes = 12;
// Slack for the operating system's part in a wait (a scheduler tick, a USB adapter's latency).
constexpr std::int64_t kSlackNanos = 10'000'000;
// How long the line must stay silent before a step is sent again, in byte times, and at most how
// long that wait may last (a station that never stops talking).
constexpr std::int64_t kQuietBytes = 4;
constexpr std::int64_t kLongestQuietWaitNanos = 500'000'000;
// The pause before the nth resend, in byte times: n times this.
constexpr std::int64_t kBackOffBytes = 8;

}  // namespace

struct AcknowledgedExchange::Expectation {
  bool acknowledged = true;  // OK/NG; else a reply of the same command
  std::uint8_t command = 0;
  std::function<bool(std::size_t)> whole_length;
  std::size_t answer_bytes = kAcknowledgementBytes;
};

AcknowledgedExchange::AcknowledgedExchange(SerialPort& port, std::uint8_t radio_address, int baud)
    : port_(port), radio_(radio_address), baud_(baud > 0 ? baud : 1200) {}

StepOutcome AcknowledgedExchange::command(std::uint8_t command, const Bytes& data) {
  Expectation expected;
  expected.command = command;
  return step(command, data, expected);
}

StepOutcome AcknowledgedExchange::query(std::uint8_t command,
                                        std::function<bool(std::size_t)> whole_length) {
  Expectation expected;
  expected.acknowledged = false;
  expected.command = command;
  expected.whole_length = std::move(whole_length);
  expected.answer_bytes = kLongestReplyBytes;
  return step(command, {}, expected);
}

bool AcknowledgedExchange::stop_asked() const {
  return stop_check_ && stop_check_();
}

std::int64_t AcknowledgedExchange::byte_nanos() const {
  return kBitsPerByte * 1'000'000'000LL / baud_;
}

StepOutcome AcknowledgedExchange::step(std::uint8_t command, const Bytes& data,
                                       const Expectation& expected) {
  Bytes frame{static_cast<char>(kPreamble), static_cast<char>(kPreamble), static_cast<char>(radio_),
              static_cast<char>(kController), static_cast<char>(command)};
  frame += data;
  frame += static_cast<char>(kEndOfMessage);
  std::string trouble;
  for (int attempt = 0; attempt <= max_resends_; ++attempt) {
    if (stop_asked()) return {StepOutcome::Kind::kStopped, {}, {}};
    if (attempt > 0) ++resends_;
    Bytes reply;
    Heard heard = try_once(frame, expected, reply, trouble);
    if (heard == Heard::kAnswer) return {StepOutcome::Kind::kDone, reply, {}};
    if (heard == Heard::kRefusal) return {StepOutcome::Kind::kRefused, {}, {}};
    std::string failure = port_.failure();
    if (!failure.empty()) return {StepOutcome::Kind::kPortFailed, {}, failure};
    if (attempt < max_resends_) {
      if (stop_asked()) return {StepOutcome::Kind::kStopped, {}, {}};
      wait_for_quiet();
      back_off(attempt + 1);
    }
  }
  return {StepOutcome::Kind::kNoAnswer, {}, trouble};
}

AcknowledgedExchange::Heard AcknowledgedExchange::try_once(const Bytes& frame,
                                                           const Expectation& expected,
                                                           Bytes& reply, std::string& trouble) {
  // Listen before talking: a station still sending (a broadcast, another controller) is let finish.
  // What waits is from before this step: a late answer to an earlier try, a broadcast.
  const bool bytes_waited = port_.waiting() > 0;
  take_waiting();
  if (bytes_waited || scanner_.in_frame()) wait_for_quiet();
  hand_on_broadcasts();
  scanner_.clear();
  if (!port_.write(frame)) {
    trouble = "the device took no bytes";
    return Heard::kRetry;
  }
  if (watcher_) watcher_->sent(frame);
  const std::int64_t allowance =
      kSlowestTurnAroundNanos +
      static_cast<std::int64_t>(frame.size() + expected.answer_bytes + 2) * byte_nanos() +
      kSlackNanos;
  std::int64_t deadline = port_.now_nanos() + allowance;
  // Broadcasts and other stations' frames hold the line: the wait grows by their line time, but
  // never past twice the allowance, so a chattering radio cannot hold the step for ever.
  const std::int64_t latest = deadline + allowance;
  bool damaged = false;
  for (;;) {
    while (std::optional<ScannedFrame> scanned = scanner_.next()) {
      if (is_broadcast(*scanned) && broadcast_listener_) broadcast_listener_(scanned->body);
      if (scanned->kind == ScannedFrame::Kind::kFrame && scanned->to != kController &&
          scanned->from != kController) {
        if (watcher_) watcher_->heard(scanned->whole, "passed over: not for this program");
        deadline = std::min(
            latest, deadline + static_cast<std::int64_t>(scanned->whole.size()) * byte_nanos());
        continue;
      }
      Heard heard = look_at(*scanned, frame, expected, reply, trouble);
      if (heard == Heard::kRetry && scanned->kind == ScannedFrame::Kind::kDamaged) {
        // The answer may still follow the damage (noise before a reply): wait for it as long
        // as the line keeps talking, then send again.
        damaged = true;
        continue;
      }
      if (heard != Heard::kNothingYet) return heard;
    }
    std::int64_t until = deadline;
    if (damaged)
      until = std::min(deadline, port_.now_nanos() + kQuietBytes * byte_nanos() + kSlackNanos);
    // A line that never falls silent (a flood of bytes that make no frame) ends the wait at its
    // deadline all the same.
    if (port_.now_nanos() >= until || !wait_for_bytes(until)) {
      if (!damaged) trouble = "no answer";
      return Heard::kRetry;
    }
    scanner_.add(port_.read(port_.waiting()));
  }
}

AcknowledgedExchange::Heard AcknowledgedExchange::look_at(const ScannedFrame& frame,
                                                          const Bytes& sent,
                                                          const Expectation& expected, Bytes& reply,
                                                          std::string& trouble) {
  if (frame.kind == ScannedFrame::Kind::kJam) {
    trouble = "a jam code (FC): another station sent at the same time";
    if (watcher_) watcher_->heard(Bytes(1, static_cast<char>(kJamCode)), "jam");
    return Heard::kRetry;
  }
  if (frame.kind == ScannedFrame::Kind::kDamaged) {
    trouble = "a damaged frame";
    if (watcher_) watcher_->heard({}, "damaged frame");
    return Heard::kRetry;
  }
  // FE FE radio E0 body FD: the bus echo of what was sent.
  if (frame.from == kController) {
    if (frame.to == radio_ && frame.body == sent.substr(4, sent.size() - 5))
      return Heard::kNothingYet;
    trouble = "the frame's echo came back changed: a collision on the line";
    if (watcher_) watcher_->heard(frame.whole, "echo changed by a collision");
    return Heard::kRetry;
  }
  if (frame.from != radio_ || frame.body.empty()) {
    if (watcher_) watcher_->heard(frame.whole, "passed over: another radio");
    return Heard::kNothingYet;
  }
  auto command = static_cast<std::uint8_t>(frame.body[0]);
  if (frame.body.size() == 1 && command == kNak) {
    if (watcher_) watcher_->heard(frame.whole, "NG");
    return Heard::kRefusal;
  }
  if (expected.acknowledged && frame.body.size() == 1 && command == kAck) {
    if (watcher_) watcher_->heard(frame.whole, "OK");
    return Heard::kAnswer;
  }
  if (!expected.acknowledged && command == expected.command) {
    if (expected.whole_length && !expected.whole_length(frame.body.size() - 1)) {
      trouble = "a reply of the wrong length";
      if (watcher_) watcher_->heard(frame.whole, "reply of the wrong length");
      return Heard::kRetry;
    }
    if (watcher_) watcher_->heard(frame.whole, "reply");
    reply = frame.body.substr(1);
    return Heard::kAnswer;
  }
  // An answer to an earlier try that came late.
  if (watcher_) watcher_->heard(frame.whole, "passed over: not this step's answer");
  return Heard::kNothingYet;
}

void AcknowledgedExchange::back_off(int resend) {
  // Each resend waits longer, so that it does not fall into step with another station that
  // sends at a steady pace and meet the same collision every time.
  const std::int64_t until = port_.now_nanos() + resend * kBackOffBytes * byte_nanos();
  while (port_.now_nanos() < until && !stop_asked() && wait_for_bytes(until)) {
    take_waiting();
    hand_on_broadcasts();
  }
}

void AcknowledgedExchange::wait_for_quiet() {
  const std::int64_t give_up = port_.now_nanos() + kLongestQuietWaitNanos;
  for (;;) {
    std::int64_t until =
        std::min(give_up, port_.now_nanos() + kQuietBytes * byte_nanos() + kSlackNanos);
    if (stop_asked() || !wait_for_bytes(until) || port_.now_nanos() >= give_up) break;
    take_waiting();
  }
  take_waiting();
  hand_on_broadcasts();
  scanner_.clear();
}

void AcknowledgedExchange::listen(std::int64_t until_nanos) {
  // What has arrived already is heard first, so a listen that ends at once still hears it.
  take_waiting();
  hand_on_broadcasts();
  // Ends at the instant, or early when the wait is woken (no bytes came): there is work.
  while (port_.now_nanos() < until_nanos && port_.wait_for_arrival(until_nanos)) {
    take_waiting();
    hand_on_broadcasts();
  }
  hand_on_broadcasts();
}

bool AcknowledgedExchange::wait_for_bytes(std::int64_t until_nanos) {
  for (;;) {
    if (port_.wait_for_arrival(until_nanos)) return true;
    if (port_.now_nanos() >= until_nanos || !port_.failure().empty()) return false;
  }
}

void AcknowledgedExchange::take_waiting() {
  std::size_t waiting = port_.waiting();
  if (waiting > 0) scanner_.add(port_.read(waiting));
}

void AcknowledgedExchange::hand_on_broadcasts() {
  // Only complete frames are taken; a frame half heard stays in the scanner for the next look.
  while (std::optional<ScannedFrame> scanned = scanner_.next()) {
    if (is_broadcast(*scanned) && broadcast_listener_) broadcast_listener_(scanned->body);
  }
}

bool AcknowledgedExchange::is_broadcast(const ScannedFrame& frame) const {
  return frame.kind == ScannedFrame::Kind::kFrame && frame.to == kBroadcast &&
         frame.from == radio_ && !frame.body.empty();
}

}  // namespace civ
