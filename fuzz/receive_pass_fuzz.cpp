// Fuzz target: the frame receiver (check points and the receive pass) and the frame parser, fed
// arbitrary byte streams with arbitrary flags, arming, parser places and sent frames, and whole
// queries answered by arbitrary bytes.
//
// Principle of operation: the input is read as a script of steps: bytes arrive on a scripted port
// (a few or a flood), check points and passes run, the receiver is armed or disarmed, its flags,
// the parser's place, the last sent frame, the radio's address and the trace switch change, the
// parser is fed directly with any reply match, or a query runs against replies taken from the
// input until an Escape pressed at a set virtual instant.  After every step the receive state must
// hold its bounds; a breach aborts, and the sanitizers catch everything else.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "civ/paced_link/frame_parser.h"
#include "civ/paced_link/query_abandoned.h"
#include "support/link_fixture.h"

namespace {

enum class Step {
  kArrive,
  kFlood,
  kCheckPoint,
  kReceivePass,
  kArm,
  kDisarm,
  kSetFlags,
  kSetParserPlace,
  kSetLastSent,
  kSetCommand,
  kSetRadio,
  kSetSettleWait,
  kToggleTrace,
  kFeedParser,
  kQuery,
  kMaxValue = kQuery,
};

// A pass never takes more than the port holds, and what it keeps between passes stays bounded.
constexpr std::size_t kPendingInputBound = 2 * civ::kReceiveBufferLimit;

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "bound broken: %s\n", what);
  std::abort();
}

void check_bounds(testing_support::LinkFixture& f) {
  const civ::ReceiveState& r = inside(f.link).receive;
  require(r.reply_data.size() <= civ::kReplyDataLimit, "reply data");
  require(r.receive_text.size() <= civ::kReceiveBufferLimit, "receive text");
  require(r.pending_input_text.size() <= kPendingInputBound, "pending input text");
  require(r.preamble_count >= 0 && r.preamble_count <= 2, "preamble count");
  require(f.port.waiting() <= civ::kReceiveBufferLimit, "receive buffer");
}

civ::Bytes flood(FuzzedDataProvider& input) {
  civ::Bytes pattern = input.ConsumeRandomLengthString(16);
  if (pattern.empty()) pattern = "\xFE";
  std::size_t length = input.ConsumeIntegralInRange<std::size_t>(0, kPendingInputBound);
  civ::Bytes bytes;
  bytes.reserve(length);
  while (bytes.size() < length) bytes += pattern;
  return bytes;
}

// A query answered, write by write, with bytes from the input; Escape ends it at the latest
// after a few dozen ticks, since a query never gives up by itself.
void run_query(testing_support::LinkFixture& f, FuzzedDataProvider& input) {
  bool frequency = input.ConsumeBool();
  f.port.set_echo(input.ConsumeBool());
  long escape_after = input.ConsumeIntegralInRange<long>(1, 40);
  f.vc.terminal.press_at(f.vc.clock.now() + escape_after * sim::kTickNanos, console::key::kEscape);
  f.port.set_responder([&input](testing_support::FakeSerialPort& port, const civ::Bytes&) {
    sim::Nanos delay = input.ConsumeIntegralInRange<sim::Nanos>(0, 8 * sim::kTickNanos);
    port.deliver_in(delay, input.ConsumeRandomLengthString(64));
  });
  try {
    if (frequency) {
      f.link.frequency_query();
    } else {
      f.link.mode_query();
    }
  } catch (const civ::QueryAbandoned&) {
  }
  f.port.set_responder(nullptr);
  // Replies still on their way arrive now, with nobody waiting for them.
  f.vc.clock.advance_by(10 * sim::kTickNanos);
  f.vc.console.flush_keys();
}

void run_step(testing_support::LinkFixture& f, FuzzedDataProvider& input) {
  civ::ReceiveState& r = inside(f.link).receive;
  switch (input.ConsumeEnum<Step>()) {
    case Step::kArrive:
      f.port.arrive(input.ConsumeRandomLengthString(256));
      return;
    case Step::kFlood:
      f.port.arrive(flood(input));
      return;
    case Step::kCheckPoint:
      f.link.check_point();
      return;
    case Step::kReceivePass:
      inside(f.link).receive_pass();
      return;
    case Step::kArm:
      f.link.arm();
      return;
    case Step::kDisarm:
      f.link.disarm();
      return;
    case Step::kSetFlags:
      r.reply_expected = input.ConsumeBool();
      r.reply_complete = input.ConsumeBool();
      r.receive_failure = input.ConsumeBool();
      r.pending_mark = input.ConsumeBool();
      return;
    case Step::kSetParserPlace:
      r.preamble_count = input.ConsumeIntegralInRange(0, 2);
      r.parser_stage =
          input.PickValueInArray({civ::ParserStage::kController, civ::ParserStage::kRadioAddress,
                                  civ::ParserStage::kCommand, civ::ParserStage::kData});
      return;
    case Step::kSetLastSent:
      inside(f.link).last_sent.frame = input.ConsumeRandomLengthString(24);
      return;
    case Step::kSetCommand:
      inside(f.link).frame.command = input.ConsumeRandomLengthString(3);
      return;
    case Step::kSetRadio: {
      const std::uint8_t kAddresses[] = {0x10, 0x1A, 0x04, 0x2E,
                                         input.ConsumeIntegral<std::uint8_t>()};
      // A special radio: the link speaks to it as the model at its address, if any.
      f.radio.model_number = civ::kSpecialModelNumber;
      f.radio.address = input.PickValueInArray(kAddresses);
      return;
    }
    case Step::kSetSettleWait:
      f.settings.receive_settle_wait = input.ConsumeIntegralInRange(0, 8);
      return;
    case Step::kToggleTrace:
      f.vc.console.set_trace(!f.vc.console.trace());
      return;
    case Step::kFeedParser: {
      civ::Bytes command = input.ConsumeRandomLengthString(2);
      civ::ReplyMatch match{input.ConsumeIntegral<std::uint8_t>(), command};
      civ::feed_frame_parser(r, input.ConsumeRandomLengthString(256), match);
      return;
    }
    case Step::kQuery:
      run_query(f, input);
      return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  testing_support::LinkFixture f;
  // Virtual time may run long in a long script; the clock's horizon guards tests, not this.
  f.vc.clock.set_horizon(std::numeric_limits<sim::Nanos>::max() / 2);
  while (input.remaining_bytes() > 0) {
    run_step(f, input);
    check_bounds(f);
  }
  return 0;
}
