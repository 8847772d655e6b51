/*
 * Turns each command read from a client into a Step: either an answer made at once from the
 * settings and ServedState, or a RadioRequest for the worker, whose reply finish turns into the
 * answer. Arguments are parsed and range-checked against the radio model before any request is
 * built, so a bad value becomes invalid or not available instead of a frame. It also remembers
 * which client keyed the transmitter, so client_left and transmit_limit_reached can give the unkey
 * request that release builds. finish expects the command that start turned into a request.
 */
#include "serve/command_handler.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "serve/dump_state.h"
#include "serve/hamlib_modes.h"

namespace serve {

namespace {

// Hamlib's VFO names that these radios have, and what selecting each sends.
struct VfoName {
  std::string_view name;
  VfoChoice choice;
};
// Several Hamlib names lead to one choice; set_vfo takes the first entry whose name matches
// exactly, case included.
constexpr auto kVfoNames = std::to_array<VfoName>({
    {"VFOA", VfoChoice::kVfoA},
    {"Main", VfoChoice::kVfoA},
    {"MainA", VfoChoice::kVfoA},
    {"VFOB", VfoChoice::kVfoB},
    {"MainB", VfoChoice::kVfoB},
    {"VFO", VfoChoice::kVfoMode},
    {"MEM", VfoChoice::kMemoryMode},
});
// Hamlib's other VFO names: real, but not on these radios.
constexpr auto kOtherVfoNames = std::to_array<std::string_view>(
    {"VFOC", "MainC", "Sub", "SubA", "SubB", "SubC", "TX", "RX", "None"});
// currVFO selects the VFO already in use, so setting it is answered done without a request and is
// let through even when read-only.
constexpr std::string_view kCurrentVfo = "currVFO";

// Accepts only a base-10 whole number that fills the text: "12" gives 12, while "12x", "" or a
// value beyond long long give nothing.
std::optional<long long> whole_number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return std::nullopt;
  return value;
}

// A frequency as Hamlib's clients write it: "145500000", "145500000.000000", "1.455e8".
std::optional<std::int64_t> frequency_hz(const std::string& text) {
  // strtod must use the whole text and give a finite value from 0 to 1e11. For example, "1.455e8"
  // gives 145500000, and a fraction is rounded to the nearest hertz, so "7074000.6" gives 7074001.
  if (text.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (errno != 0 || *end != '\0' || !std::isfinite(value) || value < 0 || value > 1e11)
    return std::nullopt;
  return static_cast<std::int64_t>(std::llround(value));
}

bool is_other_vfo(std::string_view name) {
  for (std::string_view other : kOtherVfoNames) {
    if (other == name) return true;
  }
  return false;
}

}  // namespace

CommandHandler::CommandHandler(const HandlerSettings& settings, ServedState& state)
    : settings_(settings), state_(state) {}

CommandHandler::Step CommandHandler::answer(Answer answer) const {
  Step step;
  step.answer = std::move(answer);
  return step;
}

CommandHandler::Step CommandHandler::ask(const RadioRequest& request) const {
  Step step;
  step.request = request;
  return step;
}

Answer CommandHandler::mode_answer(const std::string& mode_text) const {
  const HamlibMode* mode = hamlib_mode_for_text(mode_text);
  if (mode == nullptr) return {Report::kNotAvailable, {}};
  return {Report::kDone, {std::string(mode->hamlib_name), std::to_string(mode->passband_hz)}};
}

CommandHandler::Step CommandHandler::start(int client, const ReadCommand& read) {
  if (read.kind == ReadCommand::Kind::kUnknown) return answer({Report::kNotImplemented, {}});
  if (read.kind == ReadCommand::Kind::kTrouble) return answer({Report::kInvalid, {}});
  const ProtocolCommand& command = *read.command;
  // A set-VFO to currVFO changes nothing on the radio, so it is the one set command that read-only
  // allows.
  const bool is_current_vfo = command.served == Served::kSetVfo && read.arguments[0] == kCurrentVfo;
  if (settings_.read_only && command.is_set && !is_current_vfo)
    return answer({Report::kRejected, {}});
  switch (command.served) {
    case Served::kCheckVfo:
      return answer({Report::kDone, {"0"}});
    case Served::kDumpState:
      return answer(
          {Report::kDone, {dump_state(*settings_.model, settings_.keying != PttKeying::kNone)}});
    case Served::kQuit: {
      Step step = answer({Report::kDone, {}});
      step.quit = true;
      return step;
    }
    case Served::kGetPowerStatus:
      return answer({Report::kDone, {"1"}});
    case Served::kSetPowerStatus:
      return answer({Report::kNotAvailable, {}});
    case Served::kGetLockMode:
      return answer({Report::kDone, {"0"}});
    case Served::kSetLockMode: {
      std::optional<long long> locked = whole_number(read.arguments[0]);
      if (!locked || (*locked != 0 && *locked != 1)) return answer({Report::kInvalid, {}});
      // Since the lock is always reported as 0, asking for 0 is done and asking for 1 is not
      // available.
      return answer({*locked == 0 ? Report::kDone : Report::kNotAvailable, {}});
    }
    case Served::kGetFrequency:
      // The worker answers it, from the state when that is current: it hears first whatever
      // the radio has broadcast meanwhile.
      return ask(request_of(RadioRequest::Kind::kGetFrequency));
    case Served::kSetFrequency:
      return set_frequency(read);
    case Served::kGetMode:
      return ask(request_of(RadioRequest::Kind::kGetMode));
    case Served::kSetMode:
      return set_mode(read);
    case Served::kGetVfo:
      // Answered from the served state alone, with no request; when no VFO is recorded the answer
      // is not available.
      if (std::optional<std::string> vfo = state_.vfo()) return answer({Report::kDone, {*vfo}});
      return answer({Report::kNotAvailable, {}});
    case Served::kSetVfo:
      return set_vfo(read);
    case Served::kGetMemory:
      if (std::optional<int> channel = state_.memory())
        return answer({Report::kDone, {std::to_string(*channel)}});
      return answer({Report::kNotAvailable, {}});
    case Served::kSetMemory:
      return set_memory(read);
    case Served::kGetPtt:
      if (settings_.keying == PttKeying::kNone) return answer({Report::kNotAvailable, {}});
      return answer({Report::kDone, {state_.keyed() ? "1" : "0"}});
    case Served::kSetPtt: {
      Step step = set_ptt(read);
      // The client is recorded as the keyer before the radio answers; finish drops it when the
      // transmitter does not end up keyed.
      if (!step.answer && step.request.on) keyed_by_ = client;
      return step;
    }
    case Served::kGetSplit: {
      std::optional<bool> split = state_.split();
      if (!settings_.model->has_split || !split) return answer({Report::kNotAvailable, {}});
      // Split on is reported with VFOB as the transmit VFO, and off with VFOA.
      return answer({Report::kDone, {*split ? "1" : "0", *split ? "VFOB" : "VFOA"}});
    }
    case Served::kSetSplit:
      return set_split(read);
    case Served::kNotServed:
      return answer({Report::kNotAvailable, {}});
  }
  return answer({Report::kNotImplemented, {}});
}

CommandHandler::Step CommandHandler::set_frequency(const ReadCommand& read) const {
  std::optional<std::int64_t> hz = frequency_hz(read.arguments[0]);
  if (!hz) return answer({Report::kInvalid, {}});
  // A frequency outside the radio's bands is one it cannot tune.
  if (!civ::covers(*settings_.model, *hz)) return answer({Report::kNotAvailable, {}});
  RadioRequest request = request_of(RadioRequest::Kind::kSetFrequency);
  request.hz = *hz;
  return ask(request);
}

CommandHandler::Step CommandHandler::set_mode(const ReadCommand& read) const {
  const HamlibMode* mode = hamlib_mode_named(read.arguments[0]);
  std::optional<long long> passband = whole_number(read.arguments[1]);
  // The passband must be -1 or more, but it is not sent: the request carries only the mode.
  if (mode == nullptr || !passband || *passband < -1) return answer({Report::kInvalid, {}});
  bool radio_has_it = false;
  // The radio has the mode when any of the model's mode texts equals the Hamlib mode's text.
  for (std::string_view text : settings_.model->modes) radio_has_it |= text == mode->mode_text;
  if (!radio_has_it) return answer({Report::kNotAvailable, {}});
  RadioRequest request = request_of(RadioRequest::Kind::kSetMode);
  request.mode_text = std::string(mode->mode_text);
  return ask(request);
}

CommandHandler::Step CommandHandler::set_vfo(const ReadCommand& read) const {
  const std::string& name = read.arguments[0];
  if (name == kCurrentVfo) return answer({Report::kDone, {}});
  for (const VfoName& vfo : kVfoNames) {
    if (vfo.name != name) continue;
    RadioRequest request = request_of(RadioRequest::Kind::kSelectVfo);
    request.vfo = vfo.choice;
    return ask(request);
  }
  // Unknown names are invalid, while real Hamlib names these radios lack are not available.
  return answer({is_other_vfo(name) ? Report::kNotAvailable : Report::kInvalid, {}});
}

CommandHandler::Step CommandHandler::set_memory(const ReadCommand& read) const {
  std::optional<long long> channel = whole_number(read.arguments[0]);
  if (!channel || *channel < 0) return answer({Report::kInvalid, {}});
  // A channel number the radio does not have is one it cannot select.
  if (*channel > 9999 || !civ::has_channel(*settings_.model, static_cast<int>(*channel)))
    return answer({Report::kNotAvailable, {}});
  RadioRequest request = request_of(RadioRequest::Kind::kSelectMemory);
  request.channel = static_cast<int>(*channel);
  return ask(request);
}

CommandHandler::Step CommandHandler::set_ptt(const ReadCommand& read) const {
  // 0 off, 1 on, 2 on from the microphone, 3 on for data: these radios key one way.
  std::optional<long long> ptt = whole_number(read.arguments[0]);
  if (!ptt || *ptt < 0 || *ptt > 3) return answer({Report::kInvalid, {}});
  if (settings_.keying == PttKeying::kNone) return answer({Report::kNotAvailable, {}});
  RadioRequest request = request_of(RadioRequest::Kind::kSetPtt);
  // Each of 1, 2 and 3 keys the same way: "2" gives on = true.
  request.on = *ptt != 0;
  return ask(request);
}

CommandHandler::Step CommandHandler::set_split(const ReadCommand& read) const {
  std::optional<long long> split = whole_number(read.arguments[0]);
  if (!split || (*split != 0 && *split != 1)) return answer({Report::kInvalid, {}});
  if (!settings_.model->has_split) return answer({Report::kNotAvailable, {}});
  RadioRequest request = request_of(RadioRequest::Kind::kSetSplit);
  request.on = *split == 1;
  return ask(request);
}

Answer CommandHandler::finish(int client, const ReadCommand& read, const RadioReply& reply) {
  const Served served = read.command->served;
  if (served == Served::kSetPtt) {
    // After a successful PTT step the keyer is kept only while the state says keyed, and the
    // listener is told the new keyed state; after a failed one the keyer is dropped only if it is
    // this client and the transmitter is not keyed.
    if (reply.report == Report::kDone) {
      bool keyed = state_.keyed();
      if (!keyed) keyed_by_.reset();
      if (keying_listener_) keying_listener_(keyed);
    } else if (keyed_by_ == client && !state_.keyed()) {
      keyed_by_.reset();
    }
  }
  // Any other failure passes the reply's report through with no values.
  if (reply.report != Report::kDone) return {reply.report, {}};
  if (served == Served::kGetFrequency) return {Report::kDone, {std::to_string(reply.hz)}};
  if (served == Served::kGetMode) return mode_answer(reply.mode_text);
  return {Report::kDone, {}};
}

// Forgets the keyer at once, before the unkey is carried out, and always gives the unkey request.
std::optional<RadioRequest> CommandHandler::release() {
  keyed_by_.reset();
  RadioRequest request = request_of(RadioRequest::Kind::kSetPtt);
  request.on = false;
  return request;
}

// Only the client that keyed the transmitter gets an unkey when it leaves; others leave the
// transmitter as it is.
std::optional<RadioRequest> CommandHandler::client_left(int client) {
  if (keyed_by_ != client) return std::nullopt;
  return release();
}

std::optional<RadioRequest> CommandHandler::transmit_limit_reached() {
  // Nothing is asked when the state says the transmitter is already off.
  if (!state_.keyed()) return std::nullopt;
  return release();
}

}  // namespace serve
