#include "cli/radio_session.h"

#include <cstdio>

#include "civ/commands.h"

namespace cli {

RadioSession::RadioSession(SubcommandDevices& devices, const RadioTarget& target,
                           Verbosity verbosity)
    : devices_(devices),
      target_(target),
      progress_(devices.err, verbosity == Verbosity::kNormal && devices.err_is_terminal),
      frame_printer_(devices.err),
      verbose_(verbosity == Verbosity::kVerbose) {}

RadioSession::~RadioSession() = default;

int RadioSession::stop_signal() const {
  return devices_.stop_signal ? devices_.stop_signal() : 0;
}

bool RadioSession::start(std::string& error) {
  if (devices_.ports == nullptr) {
    error = "no serial ports here";
    return false;
  }
  std::string why;
  port_ = target_.simulate ? devices_.ports->open_simulated(target_.speed, why)
                           : devices_.ports->open(target_.device, target_.speed, why);
  if (!port_) {
    error = why + open_advice(target_.origin);
    return false;
  }
  exchange_ = std::make_unique<civ::AcknowledgedExchange>(*port_, target_.address, target_.speed);
  if (verbose_) exchange_->set_watcher(&frame_printer_);
  exchange_->set_stop_check([this] { return stop_signal() != 0; });
  memories_ = std::make_unique<civ::MemoryChannels>(*exchange_, *target_.model);
  civ::MemoryResult shown = memories_->read_working();
  if (shown.outcome.kind == civ::StepOutcome::Kind::kStopped) return true;
  if (!shown.done()) {
    error = trouble(shown, std::nullopt);
    return false;
  }
  shown_read_ = true;
  shown_at_start_ = shown.content;
  return true;
}

void RadioSession::put_back() {
  if (!shown_read_) return;
  // A device that stopped working (unplugged, or a connection the server closed) cannot take the
  // settings back, and the failure that ended the transfer says so already: one message, not two.
  if (!port_->failure().empty()) return;
  // The stop signal has been seen already: putting the radio back goes on regardless.
  exchange_->set_stop_check(nullptr);
  // A radio that showed an empty memory channel at the start has no frequency to get back: it
  // is still taken out of memory mode, off the last channel touched.
  if (!shown_at_start_) {
    exchange_->command(civ::kSetVfo);
    return;
  }
  civ::MemoryResult result = memories_->set_working(*shown_at_start_);
  if (!result.done()) {
    progress_.clear();
    devices_.err << "tarnwell: could not put the " << target_.model->model_name << " back on "
                 << megahertz(shown_at_start_->frequency_hz) << " " << shown_at_start_->mode_text
                 << ": " << trouble(result, std::nullopt) << '\n';
  }
}

std::string RadioSession::trouble(const civ::MemoryResult& result,
                                  std::optional<int> channel) const {
  std::string where = result.step;
  if (channel) where += " of channel " + std::to_string(*channel);
  switch (result.outcome.kind) {
    case civ::StepOutcome::Kind::kPortFailed:
      return "the serial device stopped working (" + result.outcome.trouble + ") at " + where +
             " with the " + describe(target_) + ": check the cable and the device";
    case civ::StepOutcome::Kind::kRefused:
      return "the " + describe(target_) + " refused the " + where +
             " (NG): check the model (-m) and the address (-c)";
    case civ::StepOutcome::Kind::kStopped:
      return "stopped at " + where;
    default:
      return "no answer from the " + describe(target_) + " at " + where + " (" +
             result.outcome.trouble +
             "): check the cable, the rate (-s), the address (-c) and the radio's CI-V "
             "transceive switch";
  }
}

std::string megahertz(std::int64_t hz) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%06lld MHz", static_cast<long long>(hz / 1'000'000),
                static_cast<long long>(hz % 1'000'000));
  return text;
}

}  // namespace cli
