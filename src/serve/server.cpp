/*
 * Runs the network side on one io_context. accept_next keeps re-arming the acceptor and gives each
 * new ClientSession hooks back into the server, and ask_radio hands requests to the worker and
 * posts the replies back onto io_. One timer watches for a stop signal and another caps transmit
 * time. sessions_ holds a shared_ptr to each session until the session ends or the server stops.
 * listen must succeed before run, and run returns once the stop check calls io_.stop().
 */
#include "serve/server.h"

namespace serve {

namespace {

// The longest time a stop signal waits before it is noticed.
constexpr std::chrono::milliseconds kStopCheckInterval{100};

}  // namespace

Server::Server(const ServerSettings& settings, const HandlerSettings& handler_settings,
               RadioWorker& worker, ServedState& state, Tell tell)
    : settings_(settings),
      worker_(worker),
      handler_(handler_settings, state),
      tell_(std::move(tell)),
      acceptor_(io_),
      stop_check_(io_),
      transmit_timer_(io_) {
  // The handler reports keying changes, which arm or cancel the transmit-limit timer.
  handler_.on_keying([this](bool keyed) { keying_changed(keyed); });
}

bool Server::listen(std::string& error) {
  const std::string where = settings_.address + ":" + std::to_string(settings_.port);
  asio::error_code code;
  asio::ip::address address = asio::ip::make_address(settings_.address, code);
  // Host names are not resolved; only a literal IPv4 or IPv6 address passes.
  if (code) {
    error = "cannot listen on " + settings_.address +
            ": not an IP address (give -T as 127.0.0.1, "
            "::1 or the address of one of this machine's interfaces)";
    return false;
  }
  asio::ip::tcp::endpoint endpoint(address, static_cast<unsigned short>(settings_.port));
  acceptor_.open(endpoint.protocol(), code);
  // Each step runs only while code is clear, so code holds the first failure, and the sentence
  // names it with the address and port.
  if (!code) acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true), code);
  if (!code) acceptor_.bind(endpoint, code);
  if (!code) acceptor_.listen(asio::socket_base::max_listen_connections, code);
  if (code) {
    error = "cannot listen on " + where + ": " + code.message() +
            (code == asio::error::address_in_use
                 ? " (another server, rigctld perhaps, holds the port: stop it or choose another "
                   "with -t)"
                 : "");
    return false;
  }
  return true;
}

int Server::port() const {
  asio::error_code code;
  // When listen asked for port 0, the port the system chose is read back here from the bound
  // endpoint.
  return acceptor_.local_endpoint(code).port();
}

int Server::run(const std::function<int()>& stop_signal) {
  accept_next();
  watch_for_stop(stop_signal);
  io_.run();
  // The signal stored by the stop check, or 0 if io_ ran out of work some other way.
  return stop_signal_;
}

void Server::accept_next() {
  acceptor_.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
    if (error) {
      // An accept error re-arms only while the acceptor is open; once the stop check closes it,
      // accepting ends here.
      if (acceptor_.is_open()) accept_next();
      return;
    }
    SessionHooks hooks;
    hooks.handler = &handler_;
    hooks.ask_radio = [this](const RadioRequest& request,
                             std::function<void(const RadioReply&)> done) {
      ask_radio(request, std::move(done));
    };
    hooks.ended = [this](int client, const std::string& reason) { session_ended(client, reason); };
    // Client ids start at 1 and only increase, so an id is never reused after its client leaves.
    auto session = std::make_shared<ClientSession>(std::move(socket), next_client_++, hooks);
    sessions_[session->id()] = session;
    if (settings_.verbose) tell("client " + session->peer() + " connected");
    session->start();
    // Re-arming after start lets the next client be accepted while this session runs.
    accept_next();
  });
}

void Server::watch_for_stop(const std::function<int()>& stop_signal) {
  stop_check_.expires_after(kStopCheckInterval);
  stop_check_.async_wait([this, stop_signal](const asio::error_code& error) {
    // An error means the wait was cancelled, and no further check is scheduled.
    if (error) return;
    int signal = stop_signal();
    if (signal == 0) {
      watch_for_stop(stop_signal);
      return;
    }
    stop_signal_ = signal;
    asio::error_code ignored;
    acceptor_.close(ignored);
    transmit_timer_.cancel();
    std::map<int, std::shared_ptr<ClientSession>> sessions;
    // The map is swapped out before the sessions are closed, so a session_ended reached during
    // close finds no entry.
    sessions.swap(sessions_);
    for (auto& [id, session] : sessions) session->close();
    // This makes io_.run() in run return, so run can hand back stop_signal_.
    io_.stop();
  });
}

void Server::ask_radio(const RadioRequest& request, std::function<void(const RadioReply&)> done) {
  // The worker calls back on its own thread; the answer is handled on the network thread.
  worker_.submit(request, [this, done = std::move(done)](const RadioReply& reply) {
    asio::post(io_, [done, reply] { done(reply); });
  });
}

void Server::session_ended(int client, const std::string& reason) {
  auto found = sessions_.find(client);
  // A client no longer in the map, for instance one swapped out by the stop check, is ignored, and
  // nothing is released for it.
  if (found == sessions_.end()) return;
  std::shared_ptr<ClientSession> session = found->second;
  sessions_.erase(found);
  // An ordinary departure is reported only in verbose mode; any other reason is always told.
  if (settings_.verbose || reason != "left") tell("client " + session->peer() + " " + reason);
  // release does nothing when client_left gives an empty optional.
  release(handler_.client_left(client), "its client left");
}

void Server::keying_changed(bool keyed) {
  // Unkeying cancels the limit. Keying again restarts the full limit from now, because
  // expires_after cancels the wait still pending.
  if (!keyed) {
    transmit_timer_.cancel();
    return;
  }
  transmit_timer_.expires_after(settings_.transmit_limit);
  transmit_timer_.async_wait([this](const asio::error_code& error) {
    // A cancelled wait, from unkeying, a release or a stop, does nothing.
    if (error) return;
    release(handler_.transmit_limit_reached(),
            "it was keyed for " + std::to_string(settings_.transmit_limit.count()) +
                " seconds, the transmit time limit");
  });
}

void Server::release(const std::optional<RadioRequest>& request, const std::string& why) {
  if (!request) return;
  // The limit timer is cancelled before the release request goes out, so it does not also fire
  // while the release is under way.
  transmit_timer_.cancel();
  ask_radio(*request, [this, why](const RadioReply& reply) {
    // Only kDone counts as released; a timeout or a rejection asks the operator to check the
    // radio.
    if (reply.report == Report::kDone)
      tell("transmitter released: " + why);
    else
      tell("could not release the transmitter (" + why + "): check the radio");
  });
}

void Server::tell(const std::string& line) {
  // With an empty tell function, every message is dropped.
  if (tell_) tell_(line);
}

}  // namespace serve
