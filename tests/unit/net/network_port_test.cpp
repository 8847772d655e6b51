// The network serial ports against small servers on 127.0.0.1: the raw TCP port, the Telnet port
// with the COM port option, and every way a connection fails.

// libtelnet.h uses size_t without including its header.
#include <cstddef>
// clang-format off
#include <libtelnet.h>
// clang-format on

#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "civ/radio_profile.h"
#include "net/com_port_negotiation.h"
#include "net/network_ports.h"
#include "support/bytes.h"
#include "unit/net/loopback_server.h"

namespace net {
namespace {

using testing::LoopbackServer;
using testing::ServerSide;
using testing_support::hex;
using testing_support::pairs;

const NetworkLimits kShortLimits{std::chrono::milliseconds(300), std::chrono::milliseconds(300)};

// Waits (in real time, bounded) until a condition holds; the tests assert on the condition only.
bool eventually(const std::function<bool()>& condition) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return condition();
}

// Reads from the port until it has given count bytes (or the wait runs out).
civ::Bytes read_bytes(civ::SerialPort& port, std::size_t count) {
  civ::Bytes got;
  eventually([&] {
    got += port.read(count - got.size());
    return got.size() >= count;
  });
  return got;
}

std::unique_ptr<NetworkSerialPort> open_address(const std::string& text, std::string& error,
                                                int speed = 9600) {
  DeviceAddress address;
  if (!parse_device_address(text, address, error)) return nullptr;
  return open_network_port(address, speed, kShortLimits, error);
}

// Plays the bus on the server side: every byte the client sends comes back as its echo.
void echo_bytes(ServerSide& side, std::size_t count) {
  std::size_t echoed = 0;
  while (echoed < count) {
    civ::Bytes got = side.receive();
    if (got.empty()) return;
    side.send(got);
    echoed += got.size();
  }
}

TEST(RawTcpPort, CarriesTheBytesBothWaysAndDropsWhatCameBeforeTheFirstWrite) {
  std::promise<void> banner_sent;
  LoopbackServer server([&](ServerSide& side) {
    side.send("ser2net port 2000 device /dev/ttyUSB0\r\n");
    banner_sent.set_value();
    echo_bytes(side, 7);
    side.send(hex("FE FE E0 10 03 FF FF FF FF FF FD"));
    side.await_close();
  });
  std::string error;
  auto port = open_address(server.address("tcp:"), error);
  ASSERT_NE(port, nullptr) << error;
  banner_sent.get_future().wait();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the banner reaches the socket
  EXPECT_EQ(port->waiting(), 0u);

  ASSERT_TRUE(port->write(hex("FE FE 10 E0 03 FD 0D")));
  EXPECT_EQ(pairs(read_bytes(*port, 7 + 11)),
            "FE FE 10 E0 03 FD 0D FE FE E0 10 03 FF FF FF FF FF FD");
  EXPECT_TRUE(port->take_arrival_notice());
  EXPECT_EQ(port->failure(), "");
}

// A server slow to open its device greets after the first frame has gone, but still ahead of
// the line: its banner, here shaped like the radio's frequency reply, must not be taken as one.
// When the first echo never comes, what arrived is let through as it is.
TEST(RawTcpPort, ABannerAfterTheFirstWriteIsDroppedUpToTheEcho) {
  struct Row {
    const char* name;
    bool echo;
    const char* read;
  };
  const Row rows[] = {
      {"echo after the banner", true, "FE FE 10 E0 03 FD FE FE E0 10 03 00 00 00 45 01 FD"},
      {"no echo", false, "0D 0A FE FE E0 10 03 00 00 00 46 01 FD FE FE E0 10 03 00 00 00 45 01 FD"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LoopbackServer server([&](ServerSide& side) {
      civ::Bytes frame = side.receive();
      side.send("\r\n" + hex("FE FE E0 10 03 00 00 00 46 01 FD"));
      if (row.echo) side.send(frame);
      side.send(hex("FE FE E0 10 03 00 00 00 45 01 FD"));
      side.await_close();
    });
    std::string error;
    auto port = open_address(server.address("tcp:"), error);
    ASSERT_NE(port, nullptr) << error;
    ASSERT_TRUE(port->write(hex("FE FE 10 E0 03 FD")));
    civ::Bytes wanted = hex(row.read);
    EXPECT_EQ(pairs(read_bytes(*port, wanted.size())), row.read);
    EXPECT_EQ(port->waiting(), 0u);  // nothing else, the greeting least of all
  }
}

TEST(RawTcpPort, AnEchoLaterThanTheGraceLengthensTheGrace) {
  constexpr int kWrites = 3;
  LoopbackServer server([&](ServerSide& side) {
    for (int i = 0; i < kWrites; ++i) {
      civ::Bytes got = side.receive();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a slow network
      side.send(got);
    }
    side.await_close();
  });
  std::string error;
  auto port = open_address(server.address("tcp:"), error);
  ASSERT_NE(port, nullptr) << error;
  EXPECT_LT(port->echo_grace(), std::chrono::milliseconds(50));  // loopback: a quick handshake
  for (int i = 0; i < kWrites; ++i) {
    ASSERT_TRUE(port->write(hex("FE FE 10 E0 03 FD")));
    EXPECT_EQ(pairs(read_bytes(*port, 6)), "FE FE 10 E0 03 FD");
  }
  EXPECT_GE(port->echo_grace(), std::chrono::milliseconds(100));
}

TEST(RawTcpPort, AServerClosingMidTransferFailsTheWritesAndSaysWhere) {
  LoopbackServer server([&](ServerSide& side) { echo_bytes(side, 6); });
  std::string error;
  std::string address = server.address("tcp:");
  auto port = open_address(address, error);
  ASSERT_NE(port, nullptr) << error;
  ASSERT_TRUE(port->write(hex("FE FE 10 E0 03 FD")));
  ASSERT_TRUE(eventually([&] { return !port->failure().empty(); }));
  EXPECT_EQ(port->failure(), address + ": the server closed the connection");
  EXPECT_FALSE(port->write(hex("FE FE 10 E0 03 FD")));
  EXPECT_EQ(pairs(port->read(100)), "FE FE 10 E0 03 FD");  // what came before is kept
}

TEST(NetworkConnect, RefusedAndSilentHostsAreNamedWithoutHanging) {
  int closed_port = 0;
  {
    LoopbackServer gone(nullptr);
    closed_port = gone.port();
  }
  LoopbackServer full(nullptr, 0);
  full.fill_backlog();  // the next connection gets no answer, as from a host that is down
  struct Row {
    const char* name;
    std::string address;
    const char* reason;
  };
  const Row rows[] = {
      {"nobody listens", "tcp:127.0.0.1:" + std::to_string(closed_port), "refused"},
      {"nobody listens, rfc2217", "rfc2217://127.0.0.1:" + std::to_string(closed_port), "refused"},
      {"no answer", full.address("tcp:"), "did not answer in time"},
      {"unknown host", "tcp:no-such-host.invalid:4000", "cannot find the host"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string error;
    EXPECT_EQ(open_address(row.address, error), nullptr);
    EXPECT_EQ(error.rfind("cannot open " + row.address + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(row.reason), std::string::npos) << error;
  }
}

TEST(NetworkConnect, ReachesAnIpv6LiteralInBrackets) {
  int listener = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in6 address{};
  address.sin6_family = AF_INET6;
  address.sin6_addr = in6addr_loopback;
  if (listener < 0 ||
      ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    if (listener >= 0) ::close(listener);
    GTEST_SKIP() << "no IPv6 loopback on this machine";
  }
  ::listen(listener, 1);
  socklen_t size = sizeof address;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
  std::string error;
  auto port = open_address("tcp:[::1]:" + std::to_string(ntohs(address.sin6_port)), error);
  EXPECT_NE(port, nullptr) << error;  // the kernel takes the connection into the backlog
  port.reset();
  ::close(listener);
}

// The server's side of Telnet, kept by libtelnet as a real server would keep it.
class TelnetServer {
 public:
  // com_port: whether this server takes the COM port option.
  TelnetServer(ServerSide& side, bool com_port) : side_(side) {
    options_[0] = {TELNET_TELOPT_BINARY, TELNET_WILL, TELNET_DO};
    options_[1] = {kComPortOption, TELNET_WONT,
                   static_cast<unsigned char>(com_port ? TELNET_DO : TELNET_DONT)};
    options_[2] = {-1, 0, 0};
    telnet_ = ::telnet_init(options_, &TelnetServer::on_event, 0, this);
  }
  ~TelnetServer() { ::telnet_free(telnet_); }

  // Reads until the client has sent this many COM port commands (or goes quiet).
  void receive_commands(std::size_t count) {
    while (commands.size() < count) {
      civ::Bytes got = side_.receive();
      if (got.empty()) return;
      ::telnet_recv(telnet_, got.data(), got.size());
    }
  }
  void reply(const civ::Bytes& body) {
    ::telnet_subnegotiation(telnet_, kComPortOption, body.data(), body.size());
  }
  // Reads until this many data bytes have come (or the client goes quiet).
  void receive_data(std::size_t count) {
    while (data.size() < count) {
      civ::Bytes got = side_.receive();
      if (got.empty()) return;
      ::telnet_recv(telnet_, got.data(), got.size());
    }
  }
  void send_data(const civ::Bytes& data) { ::telnet_send(telnet_, data.data(), data.size()); }
  void offer_com_port() { ::telnet_negotiate(telnet_, TELNET_DO, kComPortOption); }

  std::vector<civ::Bytes> commands;  // the COM port subnegotiations received
  civ::Bytes data;

 private:
  static void on_event(telnet_t*, telnet_event_t* event, void* self) {
    auto* server = static_cast<TelnetServer*>(self);
    if (event->type == TELNET_EV_SEND) server->side_.send({event->data.buffer, event->data.size});
    if (event->type == TELNET_EV_DATA) server->data.append(event->data.buffer, event->data.size);
    if (event->type == TELNET_EV_SUBNEGOTIATION && event->sub.telopt == kComPortOption)
      server->commands.emplace_back(event->sub.buffer, event->sub.size);
  }
  ServerSide& side_;
  telnet_telopt_t options_[3];
  telnet_t* telnet_ = nullptr;
};

constexpr std::size_t kCommandsSent = 7;  // baud, data size, parity, stop size, three controls

// Answers every command as RFC 2217 servers do (command + 100, the value set), with this rate.
void answer_commands(TelnetServer& telnet, std::uint32_t baud) {
  for (const civ::Bytes& command : telnet.commands) {
    civ::Bytes answer = command;
    answer[0] = static_cast<char>(command[0] + kServerReplyOffset);
    if (command[0] == 1) {
      answer = hex("65") + civ::Bytes{static_cast<char>(baud >> 24), static_cast<char>(baud >> 16),
                                      static_cast<char>(baud >> 8), static_cast<char>(baud)};
    }
    telnet.reply(answer);
  }
}

TEST(Rfc2217Port, NegotiatesTheLineAndPassesDataWithFfOnce) {
  std::vector<civ::Bytes> commands;
  civ::Bytes frame_at_server;
  LoopbackServer server([&](ServerSide& side) {
    TelnetServer telnet(side, true);
    telnet.offer_com_port();
    telnet.receive_commands(kCommandsSent);
    commands = telnet.commands;
    answer_commands(telnet, 9600);
    telnet.receive_data(7);
    frame_at_server = telnet.data;
    // The bus echo of the frame, then an empty channel's answer: Telnet doubles each FF.
    telnet.send_data(telnet.data);
    telnet.send_data(hex("FE FE E0 10 03 FF FF FF FF FF FD"));
    side.await_close();
  });
  std::string error;
  auto port = open_address(server.address("rfc2217://"), error);
  ASSERT_NE(port, nullptr) << error;
  ASSERT_TRUE(port->write(hex("FE FE 10 E0 03 FD 0D")));
  EXPECT_EQ(pairs(read_bytes(*port, 7 + 11)),
            "FE FE 10 E0 03 FD 0D FE FE E0 10 03 FF FF FF FF FF FD");
  EXPECT_EQ(port->waiting(), 0u);  // nothing else: no negotiation bytes, no second FF
  EXPECT_EQ(port->failure(), "");
  port.reset();  // the server sees the close and ends

  EXPECT_EQ(pairs(frame_at_server), "FE FE 10 E0 03 FD 0D");
  std::vector<std::string> sent;
  for (const civ::Bytes& command : commands) sent.push_back(pairs(command));
  EXPECT_EQ(sent, (std::vector<std::string>{"01 00 00 25 80", "02 08", "03 01", "04 01", "05 01",
                                            "05 08", "05 0C"}));
}

TEST(Rfc2217Port, AServerThatCannotSetTheLineIsNamedWithTheReason) {
  struct Row {
    const char* name;
    std::function<void(ServerSide&)> script;
    const char* reason;
  };
  const Row rows[] = {
      {"another rate",
       [](ServerSide& side) {
         TelnetServer telnet(side, true);
         telnet.offer_com_port();
         telnet.receive_commands(kCommandsSent);
         answer_commands(telnet, 1200);
         side.await_close();
       },
       "the server refused 9600 baud (it answered 1200)"},
      {"another rate, and no answer to the rest",
       [](ServerSide& side) {
         TelnetServer telnet(side, true);
         telnet.offer_com_port();
         telnet.receive_commands(kCommandsSent);
         telnet.reply(hex("65 00 00 04 B0"));
         side.await_close();
       },
       "the server refused 9600 baud (it answered 1200)"},
      {"seven data bits",
       [](ServerSide& side) {
         TelnetServer telnet(side, true);
         telnet.offer_com_port();
         telnet.receive_commands(kCommandsSent);
         telnet.commands[1] = hex("02 07");
         answer_commands(telnet, 9600);
         side.await_close();
       },
       "cannot set 8 data bits"},
      {"no COM port option",
       [](ServerSide& side) {
         TelnetServer telnet(side, false);
         telnet.receive_commands(1);  // answers the offer with DONT, then waits
       },
       "does not offer the COM port option"},
      {"silent server", [](ServerSide& side) { side.await_close(); }, "did not answer"},
      {"closes at once", [](ServerSide&) {}, "the server closed the connection"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LoopbackServer server(row.script);
    std::string error;
    std::string address = server.address("rfc2217://");
    EXPECT_EQ(open_address(address, error), nullptr);
    EXPECT_EQ(error.rfind("cannot open " + address + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(row.reason), std::string::npos) << error;
  }
}

// Stands in for the termios opener: records what it was asked for.
class RecordingOpener : public civ::SerialPortOpener {
 public:
  std::unique_ptr<civ::SerialPort> open(const civ::LinkSettings& settings,
                                        std::string& error) override {
    ports.push_back(settings.port_number);
    error = "local";
    return nullptr;
  }
  std::vector<int> ports;
};

TEST(AddressPortOpener, SendsPathsToTheLocalOpenerAndAddressesToTheNetwork) {
  LoopbackServer server([](ServerSide& side) { side.await_close(); });
  RecordingOpener local;
  AddressPortOpener opener("/dev/ttyUSB0", server.address("tcp:"), local, kShortLimits);
  civ::LinkSettings settings;
  settings.speed = 9600;
  std::string error;

  settings.port_number = 1;
  EXPECT_EQ(opener.open(settings, error), nullptr);
  EXPECT_EQ(error, "local");
  settings.port_number = 2;
  EXPECT_NE(opener.open(settings, error), nullptr);
  EXPECT_EQ(local.ports, std::vector<int>{1});

  AddressPortOpener malformed("tcp:pi", "/dev/ttyS1", local, kShortLimits);
  settings.port_number = 1;
  EXPECT_EQ(malformed.open(settings, error), nullptr);
  EXPECT_NE(error.find("tcp:pi"), std::string::npos) << error;
  EXPECT_EQ(local.ports, std::vector<int>{1});  // a malformed address is never taken as a path
}

}  // namespace
}  // namespace net
