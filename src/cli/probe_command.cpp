/*
 * Probes a serial device, or the simulated bus, for radios. Each baud rate to try is crossed with
 * each CI-V address to try, and each address is asked for its frequency; an answer is followed by
 * a mode query and printed as one line on standard output. The rates and addresses come from the
 * options or from the union over the model table, and an address given on the command line is
 * tried first. A stop signal or a failing port ends the probe at once; a silent address is passed
 * over, and no answer at all is a failure with advice.
 */
#include "cli/probe_command.h"

#include <algorithm>
#include <csignal>
#include <vector>

#include "civ/commands.h"
#include "civ/frequency_digits.h"
#include "civ/mode_codec.h"
#include "cli/exit_status.h"
#include "cli/list_output.h"
#include "cli/list_source.h"
#include "cli/radio_session.h"

namespace cli {

namespace {

// Each rate any model lists, once, in ascending order: models with 1200 and 9600, and with 9600
// and 19200, give 1200, 9600, 19200.
std::vector<int> table_rates() {
  std::vector<int> rates;
  for (const civ::RadioModel& model : civ::radio_models()) {
    for (int rate : model.baud_rates) {
      if (std::find(rates.begin(), rates.end(), rate) == rates.end()) rates.push_back(rate);
    }
  }
  std::sort(rates.begin(), rates.end());
  return rates;
}

// The given address goes first so it is asked before the table's, and repeats are dropped, so an
// address also in the table is asked once. A bad address gives an empty list with error set.
std::vector<std::uint8_t> table_addresses(const std::string& extra, std::string& error) {
  std::vector<std::uint8_t> addresses;
  if (!extra.empty()) {
    std::optional<std::uint8_t> address = parse_civ_address(extra);
    if (!address) {
      error = "'" + extra + "' is no CI-V address: give 1 to 223, or 0x01 to 0xDF";
      return {};
    }
    addresses.push_back(*address);
  }
  for (const civ::RadioModel& model : civ::radio_models()) {
    if (std::find(addresses.begin(), addresses.end(), model.address) == addresses.end())
      addresses.push_back(model.address);
  }
  return addresses;
}

// "IC-275 at CI-V address 10h, 9600 baud: 145.000000 MHz FM"
std::string answer_line(std::uint8_t address, int rate, const civ::StepOutcome& frequency,
                        const civ::StepOutcome& mode) {
  const civ::RadioModel* model = civ::find_model_by_address(address);
  std::string line =
      model != nullptr ? std::string(model->model_name) : "a radio of no known model";
  line += " at CI-V address " + address_text(address) + ", " + std::to_string(rate) + " baud: ";
  std::optional<std::int64_t> hz = civ::frequency_hz_low_pair_first(frequency.data);
  // A reply with at most one data byte, or digits that do not decode, is shown as an empty memory
  // channel rather than a frequency.
  if (frequency.data.size() <= 1 || !hz) {
    line += "no frequency shown (an empty memory channel)";
  } else {
    line += megahertz(*hz);
  }
  // The mode is added only when its query finished.
  if (mode.done()) line += " " + *civ::decode_mode(mode.data).mode_text;
  return line;
}

}  // namespace

int probe_command(SubcommandDevices& devices, const ProbeOptions& options) {
  std::string error;
  // Checked before any port is opened: a probe that is not simulated needs a device name.
  if (!options.radio.simulate && options.radio.device.empty()) {
    print_failure(devices, "which serial device? name it with -r DEVICE (or use --simulate)");
    return kBadUsage;
  }
  std::vector<std::uint8_t> addresses = table_addresses(options.radio.address, error);
  // An empty list is taken as a bad address, with the reason that table_addresses set in error.
  if (addresses.empty()) {
    print_failure(devices, error);
    return kBadUsage;
  }
  // A speed given in the options narrows the search to that one rate.
  std::vector<int> rates =
      options.radio.speed > 0 ? std::vector<int>{options.radio.speed} : table_rates();
  // Without a port opener nothing can be probed; the command returns kFailed without a message.
  if (devices.ports == nullptr) return kFailed;
  // The progress line shows only at normal verbosity and on a terminal, so it never mixes into
  // piped error output or verbose frame output.
  ProgressLine progress(devices.err,
                        options.verbosity == Verbosity::kNormal && devices.err_is_terminal);
  FramePrinter frames(devices.err);
  auto stop = [&] { return devices.stop_signal && devices.stop_signal() != 0; };
  int found = 0;
  const std::string device = options.radio.simulate ? "the simulated bus" : options.radio.device;
  // A port is opened afresh for each rate, and one that cannot open ends the probe instead of
  // skipping that rate.
  for (int rate : rates) {
    std::unique_ptr<civ::SerialPort> port =
        options.radio.simulate ? devices.ports->open_simulated(rate, error)
                               : devices.ports->open(options.radio.device, rate, error);
    if (!port) {
      progress.clear();
      print_failure(devices, error + open_advice(options.radio.origin));
      return kFailed;
    }
    int asked = 0;
    for (std::uint8_t address : addresses) {
      progress.show(
          "asking address " + address_text(address) + " at " + std::to_string(rate) + " baud,",
          ++asked, static_cast<int>(addresses.size()));
      civ::AcknowledgedExchange exchange(*port, address, rate);
      // With resends off, each address is asked only once before the probe moves on.
      exchange.set_resends(0);
      exchange.set_stop_check(stop);
      if (options.verbosity == Verbosity::kVerbose) exchange.set_watcher(&frames);
      civ::StepOutcome frequency = exchange.query(civ::kReadFrequency, nullptr);
      if (frequency.kind == civ::StepOutcome::Kind::kStopped) {
        progress.clear();
        print_failure(devices, "stopped");
        int signal = devices.stop_signal();
        // If the signal has cleared by now, SIGINT is assumed, so the exit status is 130.
        return stopped_status(signal != 0 ? signal : SIGINT);
      }
      if (frequency.kind == civ::StepOutcome::Kind::kPortFailed) {
        progress.clear();
        print_failure(devices, "the serial device stopped working (" + frequency.trouble +
                                   "): check the cable and the device");
        return kFailed;
      }
      // Any other unfinished outcome means no usable answer at this address, and the next one is
      // asked.
      if (!frequency.done()) continue;
      civ::StepOutcome mode = exchange.query(civ::kReadMode, nullptr);
      progress.clear();
      // Each find is flushed at once so it shows before the remaining addresses are tried.
      devices.out << answer_line(address, rate, frequency, mode) << '\n' << std::flush;
      ++found;
    }
  }
  progress.clear();
  if (found == 0) {
    std::string tried;
    // The rates are joined as "9600 or 19200" for the message.
    for (int rate : rates) tried += (tried.empty() ? "" : " or ") + std::to_string(rate);
    print_failure(devices, "no radio answered on " + device +
                               origin_note(options.radio.origin, options.radio.simulate) + " at " +
                               tried +
                               " baud: check the cable, that the radio is on, and its CI-V "
                               "address and rate settings");
    return kFailed;
  }
  return finish_standard_output(devices);
}

}  // namespace cli
