#pragma once
// ClientSession: one client of the server on its TCP connection.
//
// Principle of operation: bytes read from the socket go to the command reader; its commands are
// handled one at a time, so each client is answered in its own order.  While a command waits for
// the radio nothing more is read from the client, so what it sends ahead waits in the socket, not
// in memory.  Answers are written in order; a client whose unread answers back up past a limit
// has stopped reading and is dropped, as is one that keeps sending what is not the protocol.
// It lives on the network thread; a reply from the radio worker is posted to it there.

#include <asio.hpp>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "serve/command_handler.h"
#include "serve/command_reader.h"

namespace serve {

// Answers a client may leave unread before it is dropped.
inline constexpr std::size_t kBacklogLimit = 64 * 1024;
// Troubled or unknown commands in a row after which a client is dropped.
inline constexpr int kGarbageLimit = 8;

struct SessionHooks {
  CommandHandler* handler = nullptr;
  // Sends a request to the radio worker; the reply comes back on the network thread.
  std::function<void(const RadioRequest&, std::function<void(const RadioReply&)>)> ask_radio;
  // The session has ended, with the reason ("left", "dropped: ...").
  std::function<void(int client, const std::string& reason)> ended;
};

class ClientSession : public std::enable_shared_from_this<ClientSession> {
 public:
  ClientSession(asio::ip::tcp::socket socket, int id, SessionHooks hooks);
  void start();
  // Closes the connection (the server is ending).
  void close();
  int id() const { return id_; }
  const std::string& peer() const { return peer_; }

 private:
  void read_more();
  void handle_commands();
  void handle(const ReadCommand& read);
  void answered(const ReadCommand& read, const Answer& answer);
  void send(std::string text);
  void write_next();
  void end(const std::string& reason);

  asio::ip::tcp::socket socket_;
  int id_;
  SessionHooks hooks_;
  std::string peer_;
  CommandReader reader_;
  std::array<char, 4096> input_{};
  std::deque<std::string> output_;
  std::size_t output_bytes_ = 0;
  bool writing_ = false;
  bool waiting_for_radio_ = false;
  bool reading_ = false;
  bool close_after_output_ = false;
  bool ended_ = false;
  int garbage_in_a_row_ = 0;
};

}  // namespace serve
