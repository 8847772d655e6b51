// Fuzz target: the acknowledged exchange of the command-line transfers, answered by arbitrary
// bytes arriving at arbitrary instants.
//
// Principle of operation: the input picks the step (a command or a query, its radio address and
// line rate), then becomes a script of arrivals: each some bytes after some delay from the write
// that went before.  Every step must end within its tries and their time limits, never claim an
// answer that no frame from the radio carried, and leave nothing growing without bound; the
// sanitizers catch everything else.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>

#include "civ/acknowledged_exchange/acknowledged_exchange.h"
#include "fuzz_require.h"
#include "port/frame_bytes.h"
#include "support/fake_serial_port.h"

using fuzz_checks::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const bool query = input.ConsumeBool();
  const std::uint8_t radio = input.ConsumeIntegralInRange<std::uint8_t>(0x01, 0xDF);
  const int baud = input.ConsumeBool() ? 9600 : 1200;
  const bool echo = input.ConsumeBool();

  sim::VirtualClock clock;
  clock.set_horizon(600 * sim::kSecond);
  testing_support::FakeSerialPort port(clock);
  port.set_echo(echo);
  // Each write is answered by the next arrivals of the script.
  port.set_responder([&](testing_support::FakeSerialPort& fake, const civ::Bytes&) {
    int arrivals = input.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < arrivals; ++i) {
      sim::Nanos delay = input.ConsumeIntegralInRange<sim::Nanos>(0, 300 * sim::kMillisecond);
      fake.deliver_in(delay, input.ConsumeBytesAsString(input.ConsumeIntegralInRange(0, 40)));
    }
  });

  civ::AcknowledgedExchange exchange(port, radio, baud);
  civ::StepOutcome outcome =
      query ? exchange.query(0x03, [](std::size_t length) { return length == 1 || length == 5; })
            : exchange.command(0x08, civ::Bytes(1, 0x05));
  require(port.writes().size() <= 1 + civ::kResends, "more tries than allowed");
  require(exchange.resends() <= civ::kResends, "resends counted past the limit");
  if (outcome.done() && query) {
    require(outcome.data.size() == 1 || outcome.data.size() == 5, "a reply of a refused length");
  }
  // Every try ends within its limits: the slowest turnaround, the line, waits for quiet.
  require(clock.now() < 30 * sim::kSecond, "a step that took too long");
  return 0;
}
