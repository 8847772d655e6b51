#pragma once
// Server: shares one radio with every program of the station over Hamlib's network protocol.
//
// Principle of operation: one network thread (an Asio event loop) accepts clients and runs their
// sessions; the radio worker's thread owns the port.  Replies from the radio are posted back to
// the network thread, so the sessions and the command handler are only ever touched there.  A
// timer releases a transmitter keyed longer than the limit; another asks every tenth of a second
// whether a signal asked the program to stop, and then every client and the listening port are
// closed before the worker releases the transmitter and lets the radio go.
//
// Errors in this room: nothing is thrown out of it; a port that cannot be listened on gives false
// and one sentence, a radio that fails is a report to the client (timeout, rejected, not
// available) and one line on standard error.

#include <asio.hpp>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "serve/client_session.h"
#include "serve/command_handler.h"
#include "serve/radio_worker.h"

namespace serve {

struct ServerSettings {
  std::string address = "127.0.0.1";
  int port = 4532;
  std::chrono::seconds transmit_limit{180};
  bool verbose = false;  // a line for each client arriving and leaving
};

class Server {
 public:
  using Tell = std::function<void(const std::string& line)>;
  // tell: says a line on standard error (shared with the worker, so it keeps its own lock).
  Server(const ServerSettings& settings, const HandlerSettings& handler_settings,
         RadioWorker& worker, ServedState& state, Tell tell);
  // Starts listening; false, with one sentence in error, when the address cannot be listened on.
  bool listen(std::string& error);
  // The port it listens on (the one chosen by the system when asked for port 0).
  int port() const;
  // Serves until stop_signal() gives a signal, and gives that signal.
  int run(const std::function<int()>& stop_signal);

 private:
  void accept_next();
  void watch_for_stop(const std::function<int()>& stop_signal);
  void ask_radio(const RadioRequest& request, std::function<void(const RadioReply&)> done);
  void session_ended(int client, const std::string& reason);
  void keying_changed(bool keyed);
  void release(const std::optional<RadioRequest>& request, const std::string& why);
  void tell(const std::string& line);

  ServerSettings settings_;
  RadioWorker& worker_;
  CommandHandler handler_;
  Tell tell_;
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  asio::steady_timer stop_check_;
  asio::steady_timer transmit_timer_;
  std::map<int, std::shared_ptr<ClientSession>> sessions_;
  int next_client_ = 1;
  int stop_signal_ = 0;
};

}  // namespace serve
