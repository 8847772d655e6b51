/*
 * Serves one radio over the network until a stop signal. The target and the keying method are
 * checked before the port is opened. A RadioWorker owns the port and is given the opener so it can
 * open it again. The Server takes client connections, sharing the ServedState and the tell
 * function with the worker. The worker is stopped on every path after it is built, whether
 * listening failed or the server returned.
 */
#include "cli/serve_command.h"

#include <mutex>

#include "cli/exit_status.h"
#include "cli/list_source.h"
#include "serve/radio_worker.h"
#include "serve/server.h"

namespace cli {

namespace {

// How the transmitter is keyed: as asked, or by the radio's own command where it has one.
std::optional<serve::PttKeying> keying(const std::string& ptt, const civ::RadioModel& model) {
  // With no --ptt, models with a transmit command key by CI-V; all others are not keyed at all.
  if (ptt.empty()) return model.has_ptt_command ? serve::PttKeying::kCiv : serve::PttKeying::kNone;
  if (ptt == "civ") return serve::PttKeying::kCiv;
  if (ptt == "rts") return serve::PttKeying::kRts;
  if (ptt == "dtr") return serve::PttKeying::kDtr;
  if (ptt == "none") return serve::PttKeying::kNone;
  // Any other text, "RTS" in capitals included, is refused by the caller as bad usage.
  return std::nullopt;
}

bool is_loopback(const std::string& address) {
  return address == "::1" || address.rfind("127.", 0) == 0;
}

}  // namespace

int serve_command(SubcommandDevices& devices, const ServeOptions& options) {
  std::string error;
  std::optional<RadioTarget> target = resolve_target(options.radio, error);
  if (!target) {
    print_failure(devices, error);
    return kBadUsage;
  }
  std::optional<serve::PttKeying> ptt = keying(options.ptt, *target->model);
  if (!ptt) {
    print_failure(devices, "--ptt is civ, rts, dtr or none, not '" + options.ptt + "'");
    return kBadUsage;
  }
  // An explicit --ptt civ on a model without the command is not refused: it becomes kNone, with a
  // warning.
  if (*ptt == serve::PttKeying::kCiv && !target->model->has_ptt_command) {
    devices.err << "tarnwell: the " << target->model->model_name
                << " has no transmit command: a client's T 1 is answered \"not available\" "
                   "(--ptt rts or dtr keys it by a modem line)\n";
    ptt = serve::PttKeying::kNone;
  }
  if (devices.ports == nullptr) {
    print_failure(devices, "no serial ports here");
    return kFailed;
  }

  // The lock makes each line written through tell come out whole, whether the worker or the server
  // writes it.
  std::mutex tell_lock;
  auto tell = [&](const std::string& line) {
    std::lock_guard lock(tell_lock);
    devices.err << "tarnwell: " << line << std::endl;
  };
  RadioPorts& ports = *devices.ports;
  // The target is captured as a copy and the ports by reference, so the opener can still be used
  // while the worker runs.
  auto open_port = [&ports, target = *target](std::string& why) {
    return target.simulate ? ports.open_simulated(target.speed, why)
                           : ports.open(target.device, target.speed, why);
  };
  // A first open failing here is reported with the same advice as read and write, before any
  // thread or socket exists.
  std::unique_ptr<civ::SerialPort> port = open_port(error);
  if (!port) {
    print_failure(devices, error + open_advice(target->origin));
    return kFailed;
  }

  serve::ServedState state;
  serve::RadioLine line{target->model, target->address, target->speed, *ptt};
  serve::RadioWorker worker(std::move(port), line, state, open_port, tell);
  serve::ServerSettings server_settings;
  // The one name the listening address may be given by: this machine's own.
  const std::string address = options.address == "localhost" ? "127.0.0.1" : options.address;
  server_settings.address = address;
  server_settings.port = options.port;
  server_settings.transmit_limit = std::chrono::seconds(options.transmit_limit_seconds);
  server_settings.verbose = options.verbose;
  serve::HandlerSettings handler_settings{target->model, *ptt, options.read_only};
  serve::Server server(server_settings, handler_settings, worker, state, tell);
  if (!server.listen(error)) {
    // The worker already exists, so it is stopped before the failure is returned.
    worker.stop();
    print_failure(devices, error);
    return kFailed;
  }
  // The warning is given even without --verbose, on every address other than a loopback one.
  if (!is_loopback(address)) {
    tell("listening on " + address + ":" + std::to_string(server.port()) +
         ": the protocol has no authentication, so anyone who reaches this port can tune and "
         "key the radio");
  }
  if (options.verbose) {
    tell("serving the " + describe(*target) + " on " + address + ":" +
         std::to_string(server.port()));
  }
  // With no stop signal provided, the server gets a check that always returns 0.
  int signal = server.run(devices.stop_signal ? devices.stop_signal : [] { return 0; });
  worker.stop();
  // A nonzero signal gives its stopped status; a server that returned without one ends with kDone.
  return signal != 0 ? stopped_status(signal) : kDone;
}

}  // namespace cli
