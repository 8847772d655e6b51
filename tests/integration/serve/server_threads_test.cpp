// The whole server on its threads, with real sockets: a keyed transmitter is released when its
// client disconnects, when the transmit time limit passes and when the server is stopped, on a
// port that records its modem lines; a client that stops reading its answers is dropped while
// another is answered; a device that goes is a timeout for every client until it is back.

#include <gtest/gtest.h>

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "serve/radio_worker.h"
#include "serve/server.h"

namespace serve {
namespace {

using namespace std::chrono_literals;

// A line on which no radio ever answers, in real time, that records how its modem lines were set.
class RecordingPort : public civ::SerialPort {
 public:
  std::size_t waiting() override { return 0; }
  civ::Bytes read(std::size_t) override { return {}; }
  bool write(const civ::Bytes&) override { return !failed_; }
  void discard() override {}
  bool take_arrival_notice() override { return false; }
  bool wait_for_arrival(std::int64_t until_nanos) override {
    if (failed_) return false;
    std::unique_lock lock(mutex_);
    std::chrono::steady_clock::time_point until{std::chrono::nanoseconds(until_nanos)};
    woken_.wait_until(lock, until, [&] { return wake_; });
    wake_ = false;
    return false;
  }
  void wake_wait() override {
    std::lock_guard lock(mutex_);
    wake_ = true;
    woken_.notify_all();
  }
  bool wakes_waits() const override { return true; }
  std::string failure() override { return failed_ ? "/dev/ttyUSB0: unplugged" : ""; }
  // The device goes, as a USB adapter pulled out.
  void unplug() { failed_ = true; }
  bool set_modem_line(civ::ModemLine line, bool on) override {
    std::lock_guard lock(mutex_);
    changes_.push_back(std::string(line == civ::ModemLine::kRts ? "RTS " : "DTR ") +
                       (on ? "on" : "off"));
    return true;
  }
  std::vector<std::string> changes() {
    std::lock_guard lock(mutex_);
    return changes_;
  }
  // Waits (at most ten seconds) until the last change is this one.
  bool last_change_becomes(const std::string& change) {
    for (int i = 0; i < 1000; ++i) {
      std::vector<std::string> now = changes();
      if (!now.empty() && now.back() == change) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  bool wake_ = false;
  std::vector<std::string> changes_;
  std::atomic<bool> failed_{false};
};

// A server on a free port of the loopback address, its radio keyed by RTS, run on a thread.
struct RunningServer {
  explicit RunningServer(std::chrono::seconds transmit_limit = 180s,
                         RadioWorker::Reopen reopen = nullptr) {
    auto owned = std::make_unique<RecordingPort>();
    port = owned.get();
    RadioLine line{civ::find_model_by_name("IC-275"), 0x10, 9600, PttKeying::kRts};
    worker = std::make_unique<RadioWorker>(std::move(owned), line, state, std::move(reopen),
                                           [this](const std::string& said) { tell(said); });
    ServerSettings settings;
    settings.port = 0;
    settings.transmit_limit = transmit_limit;
    server =
        std::make_unique<Server>(settings, HandlerSettings{line.model, PttKeying::kRts, false},
                                 *worker, state, [this](const std::string& said) { tell(said); });
    std::string error;
    EXPECT_TRUE(server->listen(error)) << error;
    thread = std::thread([this] {
      status = server->run([this] { return stop_signal.load(); });
      worker->stop();
    });
  }
  ~RunningServer() { stop(15); }
  void stop(int signal) {
    stop_signal = signal;
    if (thread.joinable()) thread.join();
  }
  void tell(const std::string& said) {
    std::lock_guard lock(told_mutex);
    told.push_back(said);
  }

  ServedState state;
  RecordingPort* port = nullptr;
  std::unique_ptr<RadioWorker> worker;
  std::unique_ptr<Server> server;
  std::atomic<int> stop_signal{0};
  int status = -1;
  std::thread thread;
  // Waits (at most ten seconds) until the server has said something with these words.
  bool has_told(const std::string& words) {
    for (int i = 0; i < 1000; ++i) {
      {
        std::lock_guard lock(told_mutex);
        for (const std::string& said : told)
          if (said.find(words) != std::string::npos) return true;
      }
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  std::mutex told_mutex;
  std::vector<std::string> told;
};

struct Client {
  explicit Client(int port) : socket(io) {
    socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
  }
  std::string ask(const std::string& line) {
    asio::write(socket, asio::buffer(line));
    asio::streambuf answer;
    asio::read_until(socket, answer, '\n');
    return {asio::buffers_begin(answer.data()), asio::buffers_end(answer.data())};
  }
  asio::io_context io;
  asio::ip::tcp::socket socket;
};

TEST(ServerRelease, TheKeyingClientLeaving) {
  RunningServer running;
  {
    Client client(running.server->port());
    EXPECT_EQ(client.ask("T 1\n"), "RPRT 0\n");
    EXPECT_EQ(running.port->changes().back(), "RTS on");
  }
  EXPECT_TRUE(running.port->last_change_becomes("RTS off"));
}

TEST(ServerRelease, TheTransmitTimeLimit) {
  RunningServer running(1s);
  Client client(running.server->port());
  EXPECT_EQ(client.ask("T 1\n"), "RPRT 0\n");
  EXPECT_TRUE(running.port->last_change_becomes("RTS off"));
  EXPECT_EQ(client.ask("t\n"), "0\n");
}

TEST(ServerRelease, TheServerStoppedBySigterm) {
  RunningServer running;
  Client client(running.server->port());
  EXPECT_EQ(client.ask("T 1\n"), "RPRT 0\n");
  running.stop(15);
  EXPECT_EQ(running.status, 15);
  EXPECT_EQ(running.port->changes().back(), "RTS off");
  // The client's connection was closed.
  asio::error_code error;
  char byte;
  client.socket.read_some(asio::buffer(&byte, 1), error);
  EXPECT_TRUE(error);
}

TEST(ServerClients, OneThatDoesNotReadIsDroppedAndAnotherIsAnswered) {
  RunningServer running;
  Client stuck(running.server->port());
  Client reader(running.server->port());
  // A hundred thousand state dumps (seventy megabytes of answers) asked for and never read.
  std::string asks;
  for (int i = 0; i < 1000; ++i) asks += "\\dump_state\n";
  asio::error_code error;
  for (int i = 0; i < 100 && !error; ++i) asio::write(stuck.socket, asio::buffer(asks), error);
  EXPECT_EQ(reader.ask("\\get_powerstat\n"), "1\n");
  EXPECT_TRUE(running.has_told("dropped: it does not read its answers"));
  EXPECT_EQ(reader.ask("\\chk_vfo\n"), "0\n");
}

TEST(ServerDevice, ALostDeviceIsATimeoutForEveryClientUntilItIsBack) {
  std::atomic<int> reopened{0};
  RunningServer running(180s, [&](std::string&) -> std::unique_ptr<civ::SerialPort> {
    // The device is not there at the first look, and is at the second.
    if (++reopened < 2) return nullptr;
    return std::make_unique<RecordingPort>();
  });
  Client first(running.server->port());
  Client second(running.server->port());
  running.port->unplug();
  EXPECT_EQ(first.ask("F 145600000\n"), "RPRT -5\n");
  EXPECT_TRUE(running.has_told("the radio's device stopped working (/dev/ttyUSB0: unplugged)"));
  EXPECT_EQ(second.ask("T 1\n"), "RPRT -5\n");
  EXPECT_TRUE(running.has_told("the radio's device is back"));
  EXPECT_EQ(second.ask("T 1\n"), "RPRT 0\n");
  std::lock_guard lock(running.told_mutex);
  int said_gone = 0;
  for (const std::string& said : running.told)
    said_gone += said.find("stopped working") != std::string::npos;
  EXPECT_EQ(said_gone, 1);
}

}  // namespace
}  // namespace serve
