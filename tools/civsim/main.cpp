// civsim: a simulated CI-V bus on a pseudo-terminal.  Prints the slave side's path on the first
// line of standard output, serves the bus in real time, works the radios by hand from lines on
// standard input, and ends cleanly on SIGINT or SIGTERM.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "civsim/pty_bus_server.h"
#include "civsim/signal_line_reader.h"
#include "civsim_options.h"
#include "platform/pty_pair.h"
#include "sim/channel_fill.h"
#include "sim/demo_bus.h"
#include "sim/hand_commands.h"
#include "sim/line_trace.h"
#include "sim/radio.h"

namespace {

// Puts the radios of the options on the bus with their channels, and the trace when asked for
// (flush_trace then prints what it holds back); gives false and says why for a channel that no
// radio on the bus can hold.
bool set_up_bus(sim::Bus& bus, const civsim::Options& options, std::function<void()>& flush_trace,
                std::string& error) {
  std::vector<std::uint8_t> addresses = options.radios;
  if (addresses.empty()) addresses = sim::model_addresses();
  addresses.insert(addresses.end(), options.fill.begin(), options.fill.end());
  for (std::uint8_t address : addresses) {
    if (bus.radio(address) != nullptr) continue;
    sim::Radio& radio = bus.add_radio(address);
    radio.set_baud(options.baud);
    if (!options.blank) sim::load_demo_channels(radio);
    radio.set_transceive(options.transceive);
    if (options.silent_unknown)
      radio.faults().unknown_commands = sim::UnknownCommandReply::kSilence;
  }
  for (const auto& [address, baud] : options.radio_bauds) {
    sim::Radio* radio = bus.radio(address);
    if (radio == nullptr) {
      error = "--radio-baud names no radio on the bus (" + sim::radio_station_name(address) + ")";
      return false;
    }
    radio->set_baud(baud);
  }
  // Filled first, so that a --channel given as well still holds its own values.
  for (std::uint8_t address : options.fill) sim::fill_every_channel(*bus.radio(address));
  for (const civsim::ChannelLoad& load : options.channels) {
    sim::Radio* radio = bus.radio(load.address);
    if (radio == nullptr || !sim::has_channel(radio->traits(), load.channel)) {
      error =
          "no radio on the bus has channel " + std::to_string(load.channel) + " at that address";
      return false;
    }
    radio->set_channel(load.channel, load.setting);
  }
  if (options.trace) {
    auto print = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    flush_trace = sim::attach_line_trace(bus, print);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  civsim::Options options;
  std::string error;
  if (!civsim::parse_options(arguments, options, error)) {
    std::fprintf(stderr, "civsim: %s\n%s", error.c_str(), civsim::usage_text().c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", civsim::usage_text().c_str());
    return 0;
  }
  try {
    civsim::SignalLineReader input(0);  // before the server's thread, which inherits the mask
    civsim::PtyBusServer server(platform::PtyPair(), options.baud);
    bool ready = true;
    std::function<void()> flush_trace = [] {};
    server.with_bus([&](sim::Bus& bus) { ready = set_up_bus(bus, options, flush_trace, error); });
    if (!ready) {
      std::fprintf(stderr, "civsim: %s\n", error.c_str());
      return 2;
    }
    std::printf("%s\n", server.slave_path().c_str());
    std::fflush(stdout);
    server.start();

    std::string line;
    for (;;) {
      civsim::SignalLineReader::Event event = input.next(line);
      if (event == civsim::SignalLineReader::Event::kSignal) break;
      if (event == civsim::SignalLineReader::Event::kEndOfInput) continue;  // serve on
      if (line == "quit") break;
      std::string reply;
      if (line == "line") {
        // How the controller set the line (its speed, data bits, parity, stop bits, flow).
        std::printf("line %s\n", server.line_settings().c_str());
        std::fflush(stdout);
        continue;
      }
      server.with_bus([&](sim::Bus& bus) { reply = sim::run_hand_command(bus, line); });
      std::fputs(reply.c_str(), stdout);
      std::fflush(stdout);
    }
    server.stop();
    server.with_bus([&](sim::Bus&) { flush_trace(); });
  } catch (const platform::PtyError& failure) {
    std::fprintf(stderr, "civsim: %s\n", failure.what());
    return 1;
  }
  return 0;
}
