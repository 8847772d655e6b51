// Micro-benchmarks of the CI-V link: building frames and parsing replies in a receive pass.

#include <benchmark/benchmark.h>

#include <limits>

#include "app/console_link_host.h"
#include "civ/civ_frame.h"
#include "civ/commands.h"
#include "civ/frequency_codec.h"
#include "civ/paced_link/frame_parser.h"
#include "civ/paced_link/link.h"
#include "console/console.h"
#include "sim/scripted_terminal.h"
#include "sim/virtual_clock.h"
#include "support/link_access.h"

namespace {

// A port that holds one exchange: the echo of the frequency query, its 0D and the reply.
class ExchangePort : public civ::SerialPort {
 public:
  void load(const civ::Bytes& bytes) {
    buffer_ = bytes;
    arrived_ = true;
  }
  std::size_t waiting() override { return buffer_.size(); }
  civ::Bytes read(std::size_t n) override {
    civ::Bytes taken = buffer_.substr(0, n);
    buffer_.erase(0, taken.size());
    return taken;
  }
  bool write(const civ::Bytes&) override { return true; }
  void discard() override { buffer_.clear(); }
  bool take_arrival_notice() override {
    bool arrived = arrived_;
    arrived_ = false;
    return arrived;
  }

 private:
  civ::Bytes buffer_;
  bool arrived_ = false;
};

const civ::Bytes kQueryEcho = {'\xFE', '\xFE', '\x10', '\xE0', '\x03', '\xFD', '\x0D'};
const civ::Bytes kReply = {'\xFE', '\xFE', '\xE0', '\x10', '\x03', '\x00',
                           '\x00', '\x50', '\x45', '\x01', '\xFD'};

void BM_BuildSetFrequencyFrame(benchmark::State& state) {
  for (auto _ : state) {
    civ::CivFrame frame{civ::one_byte(civ::kSetFrequencyTransceive), {}, {}};
    frame.data = *civ::encode_frequency_low_pair_first("145.5", civ::kUsualFrequencyBytes);
    civ::Bytes bytes = civ::build_frame(frame, 0x10);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_BuildSetFrequencyFrame);

void BM_ReceivePassParsesAReply(benchmark::State& state) {
  sim::VirtualClock clock;
  // Each pass waits its settle time (at least a tick) in virtual time: the millions of passes of a
  // full run go far past the hour that stops a test's flow that waits for ever.
  clock.set_horizon(std::numeric_limits<sim::Nanos>::max());
  sim::ScriptedTerminal terminal(clock);
  console::Console console(terminal, clock);
  civ::RadioProfile radio{3, "IC-275", 0x10, 99, "IC-275.DAT"};
  civ::LinkSettings settings{2, 9600};
  settings.receive_settle_wait = 0;
  app::ConsoleLinkHost host(console);
  civ::Link link(host, radio, settings);
  ExchangePort port;
  link.set_port(&port);
  inside(link).frame.command = civ::one_byte(civ::kReadFrequency);
  inside(link).last_sent.frame = civ::Bytes(kQueryEcho.begin(), kQueryEcho.end() - 1);
  const civ::Bytes exchange = kQueryEcho + kReply;
  for (auto _ : state) {
    inside(link).receive.reply_expected = true;
    inside(link).receive.reply_complete = false;
    inside(link).receive.reply_data.clear();
    link.arm();
    port.load(exchange);
    link.check_point();
    benchmark::DoNotOptimize(inside(link).receive.reply_complete);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * exchange.size()));
}
BENCHMARK(BM_ReceivePassParsesAReply);

void BM_FrameParserThroughput(benchmark::State& state) {
  civ::Bytes text;
  while (text.size() < 4096) text += kReply;
  const civ::Bytes command = civ::one_byte(civ::kReadFrequency);
  for (auto _ : state) {
    civ::ReceiveState receive;
    civ::feed_frame_parser(receive, text, civ::ReplyMatch{0x10, command});
    benchmark::DoNotOptimize(receive.reply_data);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_FrameParserThroughput);

}  // namespace

BENCHMARK_MAIN();
